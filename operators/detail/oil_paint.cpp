// Oil paint. Brightness is the integer channel sum R + G + B (not a weighted
// luminance); the decision uses integer sums and counts only. The result is
// built in the scratch image when in place (the window reads neighbouring
// source colours) and copied at the end; with two buffers it is written
// straight into the target.
#include "operators/detail/oil_paint.h"

#include <cstring>

#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "operators/bilateral_window.h"
#include "operators/operator_frame.h"

namespace {

struct OilJob
{
    SMTLaunchBlock frame;  // dst: the scratch image in place, else the target
    int radius, step;
    bool pano;
    int widest;  // widest half-width of the window
};

OilJob g_job;

// Pixels of one walk: 4 where their windows need no column clipping, else 1.
constexpr int kRun = 4;

// Window sums of the N pixels x .. x + N - 1 of row y: channel sums, the
// number of positions g and, per pixel, the number j[i] darker than it. N > 1
// only where MP_WindowRunInside holds.
template <int N>
inline void oilSums(const OilJob &job, const Params *p, int x, int y, const int *b0, int64_t (*sum)[3], int *g,
                    int *j)
{
    const int w = job.frame.width;
    const uint16_t *src = job.frame.src;
    for (int i = 0; i < N; ++i) {
        sum[i][0] = sum[i][1] = sum[i][2] = 0;
        j[i] = 0;
    }
    int count = 0;
    MP_VisitBilateralWindow(x, y, w, job.frame.height, job.radius, job.step, p, job.pano,
                            [&](const float *, int, int col, int row) {
                                const uint16_t *c = src + (int64_t(row) * w + col) * 3;
                                for (int i = 0; i < N; ++i, c += 3) {
                                    sum[i][0] += c[0];
                                    sum[i][1] += c[1];
                                    sum[i][2] += c[2];
                                    j[i] += (c[0] + c[1] + c[2]) < b0[i];
                                }
                                ++count;
                            });
    *g = count;
}

template <bool Masked>
void oilRows(TaskFuncParams t)
{
    const OilJob &job = *static_cast<const OilJob *>(t.work);
    const Params *p = t.params;
    const int w = job.frame.width;
    for (int y = t.first; y < t.end; ++y) {
        for (int x = 0; x < w;) {
            const bool run = MP_WindowRunInside(x, kRun, w, job.widest);
            const int n = run ? kRun : 1;
            const uint16_t *s = job.frame.src + (int64_t(y) * w + x) * 3;
            uint16_t *d = job.frame.dst + (int64_t(y) * w + x) * 3;
            int b0[kRun], j[kRun], g = 0;
            int64_t sum[kRun][3];
            for (int i = 0; i < n; ++i)
                b0[i] = s[3 * i] + s[3 * i + 1] + s[3 * i + 2];
            if (run)
                oilSums<kRun>(job, p, x, y, b0, sum, &g, j);
            else
                oilSums<1>(job, p, x, y, b0, sum, &g, j);
            for (int i = 0; i < n; ++i, s += 3, d += 3) {
                if (Masked && p->geometry_needed != 0 &&
                    !(MP_calcGeometryMethodOpacity(x + i, y, w, job.frame.height, kOilpaintRowAreas, p) > 0.0f)) {
                    for (int k = 0; k < 3; ++k)
                        d[k] = MP_ToU16(MP_ToFloat(s[k]));
                    continue;
                }
                // An empty window (possible when the column grid misses the
                // pixel's own column) keeps the pixel; so does the middle of
                // the brightness range.
                const bool mean = g > 0 && (j[i] >= (3 * g) / 4 || j[i] <= g / 4);
                if (!Masked) {
                    if (!mean) {
                        d[0] = s[0], d[1] = s[1], d[2] = s[2];
                        continue;
                    }
                    const float f = 1.0f / float(g);
                    for (int k = 0; k < 3; ++k)
                        d[k] = MP_UnitsToU16(float(sum[i][k]) * f);
                    continue;
                }
                const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
                float e[3], c[3];
                for (int k = 0; k < 3; ++k)
                    e[k] = mean ? float(sum[i][k]) * MP_INV65535 / float(g) : o[k];
                MP_OP_ComposeMasked(c, o, e, x + i, y, job.frame, p);
                for (int k = 0; k < 3; ++k)
                    d[k] = MP_ToU16Clamped(c[k]);
            }
            x += n;
        }
    }
}

} // namespace

int MP_calcPixelOilpaint(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    const MP_WindowRadius wr = MP_WindowRadiusOf(params->p[kOilpaintRowRadius][0], params);
    const size_t bytes = MP_PixelCount(width, height) * 6u;
    const bool inPlace = src == dst;
    uint16_t *scratch = inPlace ? static_cast<uint16_t *>(MP_GetBuffer(bytes)) : dst;
    if (!scratch)
        return MP_OUTOFMEMORY;
    g_job.frame = MP_OP_PrepareFrame(width, height, src, scratch, params, kOilpaintRowCombo,
                                     KernelName::MP_calcPixelOilpaint);
    g_job.radius = wr.radius;
    g_job.step = wr.step;
    g_job.pano = MP_UI_GetPanoramaMode() != 0;
    g_job.widest = MP_WindowMaxHalfWidth(wr.radius, params);
    MP_OP_RunBandedRows(MP_OP_UseMasked(g_job.frame, params) ? oilRows<true> : oilRows<false>,
                        MP_OP_Task(params, &g_job), height, MP_PROGRESS_EVERY_BAND);
    if (inPlace)
        std::memcpy(dst, scratch, bytes);
    return MP_SUCCESS;
}

MP_KernelRows MP_OilpaintRows()
{
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelOilpaint).deviceDisabled(41).haloOf(MP_HaloScaledControl(500.0f))
            .areas(kOilpaintRowAreas),
    };
    return MP_DeclarationsOf(declarations);
}
