// Combined pre-pass. In place the result goes into the scratch image and is
// copied to the target at the end, so the 3 x 3 window never reads a written
// pixel; with two buffers it is written straight into the target.
// Arithmetic is single precision throughout, the window luminance 14-bit
// fixed point with weights trunc(lum * 16383).
#include "operators/tone/combined_prepass.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "operators/operator_frame.h"

namespace {

struct PrePassJob
{
    SMTLaunchBlock frame;  // dst: the scratch image in place, else the target
    float amount;          // a
    float dark;            // s
    float white[3];        // wr, wg, wb
};

PrePassJob g_job;

void MP_calcPixelCombinedPrePass_Worker(TaskFuncParams t)
{
    const PrePassJob &job = *static_cast<const PrePassJob *>(t.work);
    const Params *p = t.params;
    const int w = job.frame.width, h = job.frame.height;
    const bool pano = MP_UI_GetPanoramaMode() != 0;
    const float a = job.amount;
    const bool smooth = a >= 0.0f;  // NaN skips too
    const float e4 = smooth ? std::pow(a, 4.0f) : 0.0f;
    const float e1 = smooth ? std::pow(a, 0.25f) : 0.0f;
    const float spread = (1.0f - e4) * 10.0f + 1.0f;
    const float s = job.dark;
    // Equal white values mean no correction: (3 * 0.33333 + 1) - 1 would
    // lower every channel by one level, so the gains are skipped then.
    const bool gains = !(job.white[0] == job.white[1] && job.white[1] == job.white[2]);
    const float g0 = (job.white[0] + job.white[1] + job.white[2]) * 0.33333f + 1.0f;
    const float gain[3] = {g0 - job.white[0], g0 - job.white[1], g0 - job.white[2]};
    const float *m1 = p->p[kPrePassRowToXyz];
    const float *m2 = p->p[kPrePassRowFromXyz];
    const int lr = int(p->lumr * 16383.0f), lg = int(p->lumg * 16383.0f), lb = int(p->lumb * 16383.0f);
    const float fr = p->lumr, fg = p->lumg, fb = p->lumb;
    const uint16_t *src = job.frame.src;

    // Per task: the window luminances of the three rows around y, then per
    // column their sum, count, minimum and maximum over those rows; the 3 x 3
    // window is then three neighbouring columns (wrapped in panorama mode).
    const int wp = w + 2;  // one padding column either side
    std::vector<int> colSum(wp), colMin(wp), colMax(wp), lum(size_t(w) * 3);
    int cachedRows[3] = {-1, -1, -1};
    for (int y = t.first; y < t.end; ++y) {
        const int y0 = std::max(0, y - 1), y1 = std::min(h - 1, y + 1);
        const int rows = y1 - y0 + 1;
        uint16_t *d = job.frame.dst + int64_t(y) * w * 3;
        if (smooth) {
            const int *lrow[3];
            for (int yy = y0; yy <= y1; ++yy) {
                int *slot = &lum[size_t(yy % 3) * w];
                if (cachedRows[yy % 3] != yy) {
                    const uint16_t *q = src + int64_t(yy) * w * 3;
                    for (int x = 0; x < w; ++x, q += 3)
                        slot[x] = MP_ShiftRightFloor(lr * q[0] + lg * q[1] + lb * q[2], 14);
                    cachedRows[yy % 3] = yy;
                }
                lrow[yy - y0] = slot;
            }
            for (int x = 0; x < w; ++x) {
                int sum = 0, lo = 65535, hi = 0;
                for (int r = 0; r < rows; ++r) {
                    const int v = lrow[r][x];
                    sum += v;
                    lo = std::min(lo, v);
                    hi = std::max(hi, v);
                }
                colSum[x + 1] = sum;
                colMin[x + 1] = lo;
                colMax[x + 1] = hi;
            }
            // Outside columns: the wrapped column, or nothing (empty column).
            colSum[0] = pano ? colSum[w] : 0;
            colMin[0] = pano ? colMin[w] : 65535;
            colMax[0] = pano ? colMax[w] : 0;
            colSum[w + 1] = pano ? colSum[1] : 0;
            colMin[w + 1] = pano ? colMin[1] : 65535;
            colMax[w + 1] = pano ? colMax[1] : 0;
        }
        for (int x = 0; x < w; ++x, d += 3) {
            const uint16_t *c0 = src + (int64_t(y) * w + x) * 3;
            float R = float(c0[0]), G = float(c0[1]), B = float(c0[2]);
            if (smooth) {
                const int l0 = int(65535.0f * ((R * fr + G * fg + B * fb) / 65535.0f));
                // A one-pixel-wide image in panorama mode sees its column three times.
                const int cols = pano ? 3 : 1 + (x > 0) + (x < w - 1);
                const int count = cols * rows;
                const int sum = colSum[x] + colSum[x + 1] + colSum[x + 2];
                const int lo = std::min(colMin[x], std::min(colMin[x + 1], colMin[x + 2]));
                const int hi = std::max(colMax[x], std::max(colMax[x + 1], colMax[x + 2]));
                if (hi - lo >= 1) {
                    const float F = 1.0f - std::fmin(float(hi - lo) / 65535.0f * spread, 1.0f);
                    const float H = (float(sum) / float(count) / 65535.0f) / (float(l0) / 65535.0f + 0.001f);
                    R = e1 * (F * (H * R) + (1.0f - F) * R) + (1.0f - e1) * R;
                    G = e1 * (F * (H * G) + (1.0f - F) * G) + (1.0f - e1) * G;
                    B = e1 * (F * (H * B) + (1.0f - F) * B) + (1.0f - e1) * B;
                }
            }
            // The dark step adds I l on the 0..1 scale to a 16-bit channel:
            // it pulls a dark pixel towards black (l = 0.25 keeps 75 %).
            const float l = (R * fr + G * fg + B * fb) / 65535.0f;
            if (l < 0.5f) {
                const float i = (2.0f * (0.5f - l)) * (2.0f * (0.5f - l));
                R = (1.0f - s) * R + s * ((1.0f - i) * R + i * l);
                G = (1.0f - s) * G + s * ((1.0f - i) * G + i * l);
                B = (1.0f - s) * B + s * ((1.0f - i) * B + i * l);
            }
            if (gains) {
                R *= gain[0];
                G *= gain[1];
                B *= gain[2];
            }
            const float X = m1[0] * R + m1[1] * G + m1[2] * B;
            const float Y = m1[3] * R + m1[4] * G + m1[5] * B;
            const float Z = m1[6] * R + m1[7] * G + m1[8] * B;
            d[0] = MP_UnitsToU16(m2[0] * X + m2[1] * Y + m2[2] * Z);
            d[1] = MP_UnitsToU16(m2[3] * X + m2[4] * Y + m2[5] * Z);
            d[2] = MP_UnitsToU16(m2[6] * X + m2[7] * Y + m2[8] * Z);
        }
    }
}

} // namespace

int MP_calcPixelCombinedPrePass(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    const size_t bytes = MP_PixelCount(width, height) * 6u;
    const bool inPlace = src == dst;
    uint16_t *scratch = inPlace ? static_cast<uint16_t *>(MP_GetBuffer(bytes)) : dst;
    if (!scratch)
        return MP_OUTOFMEMORY;
    g_job.frame = MP_OP_PlainFrame(width, height, src, scratch);
    g_job.amount = params->p[kPrePassRowSmoothing][0];
    g_job.dark = params->p[kPrePassRowDark][0];
    for (int k = 0; k < 3; ++k)
        g_job.white[k] = params->p[kPrePassRowWhite][k];
    MP_OP_RunBandedRows(MP_calcPixelCombinedPrePass_Worker, MP_OP_Task(params, &g_job), height, MP_PROGRESS_NEVER);
    if (inPlace)
        std::memcpy(dst, scratch, bytes);
    return MP_SUCCESS;
}

MP_KernelRows MP_CombinedPrePassRows()
{
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelCombinedPrePass).haloOf(MP_HaloConstant(2)),
    };
    return MP_DeclarationsOf(declarations);
}
