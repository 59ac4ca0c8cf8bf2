// Combined pre-pass. The result goes into the scratch image and is copied to
// the target at the end, so the 3 x 3 window never reads a written pixel.
// Arithmetic is single precision throughout, the window luminance 14-bit
// fixed point with weights trunc(lum * 16383).
#include "operators/combined_prepass.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "operators/operator_frame.h"

namespace {

struct PrePassJob
{
    SMTLaunchBlock frame;  // dst: the scratch image
    float amount;          // a
    float dark;            // s
    float white[3];        // wr, wg, wb
};

// Filled before the bands start and only read by the worker.
PrePassJob g_job;

// Each pixel passes through four steps in a fixed order: smoothing towards the window mean, the
// dark step, the white gains and the two matrices. Bands read the source and write only their own
// rows of the scratch image, so neighbouring bands do not affect each other.
void MP_calcPixelCombinedPrePass_Worker(TaskFuncParams t)
{
    const PrePassJob &job = *static_cast<const PrePassJob *>(t.work);
    const Params *p = t.params;
    const int w = job.frame.width, h = job.frame.height;
    const bool pano = MP_UI_GetPanoramaMode() != 0;
    const float a = job.amount;
    const bool smooth = a >= 0.0f;  // NaN skips too
    // e1 is the strength of the smoothing, and spread decides how fast contrast switches it off.
    // An amount of 0.5 gives e4 = 0.0625, e1 about 0.84 and spread 10.375; an amount of 1 gives
    // spread 1, so stronger edges are smoothed too.
    const float e4 = smooth ? std::pow(a, 4.0f) : 0.0f;
    const float e1 = smooth ? std::pow(a, 0.25f) : 0.0f;
    const float spread = (1.0f - e4) * 10.0f + 1.0f;
    const float s = job.dark;
    // Equal white values mean no correction: (3 * 0.33333 + 1) - 1 would
    // lower every channel by one level, so the gains are skipped then.
    const bool gains = !(job.white[0] == job.white[1] && job.white[1] == job.white[2]);
    // Each gain is 1 plus the mean minus the channel's own white value: (0.6, 0.3, 0.3) gives
    // about (0.8, 1.1, 1.1), lowering the strongest channel.
    const float g0 = (job.white[0] + job.white[1] + job.white[2]) * 0.33333f + 1.0f;
    const float gain[3] = {g0 - job.white[0], g0 - job.white[1], g0 - job.white[2]};
    const float *m1 = p->p[kPrePassRowToXyz];
    const float *m2 = p->p[kPrePassRowFromXyz];
    const int lr = int(p->lumr * 16383.0f), lg = int(p->lumg * 16383.0f), lb = int(p->lumb * 16383.0f);
    const float fr = p->lumr, fg = p->lumg, fb = p->lumb;
    const uint16_t *src = job.frame.src;

    for (int y = t.first; y < t.end; ++y) {
        // The window shrinks at the top and bottom edges, in panorama mode too; only columns wrap
        // around.
        const int y0 = std::max(0, y - 1), y1 = std::min(h - 1, y + 1);
        uint16_t *d = job.frame.dst + int64_t(y) * w * 3;
        for (int x = 0; x < w; ++x, d += 3) {
            const uint16_t *c0 = src + (int64_t(y) * w + x) * 3;
            float R = float(c0[0]), G = float(c0[1]), B = float(c0[2]);
            if (smooth) {
                const int l0 = int(65535.0f * ((R * fr + G * fg + B * fb) / 65535.0f));
                int sum = 0, count = 0, lo = 65535, hi = 0;
                for (int yy = y0; yy <= y1; ++yy) {
                    const uint16_t *row = src + int64_t(yy) * w * 3;
                    for (int dx = -1; dx <= 1; ++dx) {
                        int xx = x + dx;
                        if (xx < 0 || xx >= w) {
                            if (!pano)
                                continue;
                            // The remainder of a negative number is negative in C++, so w is added
                            // before the second one: -1 in a width of 100 becomes 99.
                            xx = (xx % w + w) % w;
                        }
                        const uint16_t *q = row + int64_t(xx) * 3;
                        const int lq = MP_ShiftRightFloor(lr * q[0] + lg * q[1] + lb * q[2], 14);
                        sum += lq;
                        ++count;
                        lo = std::min(lo, lq);
                        hi = std::max(hi, lq);
                    }
                }
                // A window of equal luminance skips the mix, so its pixels pick up no rounding.
                // The centre pixel is in every window, so count is at least 1 below.
                if (hi - lo >= 1) {
                    // F falls from near 1 in flat areas to 0 at edges: a range of 10 % of full
                    // scale with spread 5 gives 0.5.
                    const float F = 1.0f - std::fmin(float(hi - lo) / 65535.0f * spread, 1.0f);
                    // The window mean over the pixel's own luminance. Multiplying all three
                    // channels by it moves the brightness but keeps the colour; the 0.001 avoids a
                    // division by 0 at black.
                    const float H = (float(sum) / float(count) / 65535.0f) / (float(l0) / 65535.0f + 0.001f);
                    float *c[3] = {&R, &G, &B};
                    for (float *v : c)
                        *v = e1 * (F * (H * *v) + (1.0f - F) * *v) + (1.0f - e1) * *v;
                }
            }
            // The dark step adds I l on the 0..1 scale to a 16-bit channel:
            // it pulls a dark pixel towards black (l = 0.25 keeps 75 %).
            const float l = (R * fr + G * fg + B * fb) / 65535.0f;
            if (l < 0.5f) {
                // The weight is 1 at black and falls to 0 at l = 0.5, so pixels on either side of
                // the threshold join without a step.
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
            // Both matrices are stored row by row. No limit is applied between them, so values
            // outside 16 bits survive until the final conversion.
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
    uint16_t *scratch = static_cast<uint16_t *>(MP_GetBuffer(bytes));
    // Returns before g_job or the target is touched, so a failed allocation leaves dst as it was.
    if (!scratch)
        return MP_OUTOFMEMORY;
    g_job.frame = MP_OP_PlainFrame(width, height, src, scratch);
    g_job.amount = params->p[kPrePassRowSmoothing][0];
    g_job.dark = params->p[kPrePassRowDark][0];
    for (int k = 0; k < 3; ++k)
        g_job.white[k] = params->p[kPrePassRowWhite][k];
    MP_OP_RunBandedRows(MP_calcPixelCombinedPrePass_Worker, MP_OP_Task(params, &g_job), height, MP_PROGRESS_NEVER);
    // Must wait until all bands are done: when src and dst are the same image, an earlier copy
    // would change pixels that a window still reads.
    std::memcpy(dst, scratch, bytes);
    return MP_SUCCESS;
}

MP_KernelRows MP_CombinedPrePassRows()
{
    static const MP_KernelTableRow rows[] = {
        MP_KERNEL_ROW(MP_calcPixelCombinedPrePass),
    };
    return MP_RowsOf(rows);
}
