// Oil paint. Brightness is the integer channel sum R + G + B (not a weighted
// luminance); the decision uses integer sums and counts only. The result is
// built in the scratch image (the window reads neighbouring source colours)
// and copied at the end.
#include "operators/oil_paint.h"

#include <cstring>

#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "operators/bilateral_window.h"
#include "operators/operator_frame.h"

namespace {

// Replaces a pixel by the mean colour of its window when its channel sum ranks near the bottom or
// top of the sums found there, and keeps it otherwise. The driver fills one shared job block, runs
// banded row workers that read the source and write a scratch image, and copies the scratch to dst
// after the last band. The template flag chooses between a plain path and one that applies areas,
// blend mode and opacity.
struct OilJob
{
    SMTLaunchBlock frame;  // dst: the scratch image
    int radius, step;
    bool pano;
};

OilJob g_job;

template <bool Masked>
void oilRows(TaskFuncParams t)
{
    const OilJob &job = *static_cast<const OilJob *>(t.work);
    const Params *p = t.params;
    const int w = job.frame.width;
    const uint16_t *src = job.frame.src;
    MP_OP_ForEachPixel(t, job.frame, [&](int x, int y, const uint16_t *s, uint16_t *d) {
        // Outside the areas the window scan is skipped. The negated test sends a NaN weight here
        // as well.
        if (Masked && p->geometry_needed != 0 &&
            !(MP_calcGeometryMethodOpacity(x, y, w, job.frame.height, kOilpaintRowAreas, p) > 0.0f)) {
            for (int k = 0; k < 3; ++k)
                d[k] = MP_ToU16(MP_ToFloat(s[k]));
            return;
        }
        const int b0 = s[0] + s[1] + s[2];
        // 64 bits, because a 32-bit sum could overflow once a window holds more than 32768 samples
        // of 65535.
        int64_t sum[3] = {0, 0, 0};
        int g = 0, j = 0;
        MP_VisitBilateralWindow(x, y, w, job.frame.height, job.radius, job.step, p, job.pano,
                                [&](const float *, int, int col, int row) {
                                    const uint16_t *c = src + (int64_t(row) * w + col) * 3;
                                    sum[0] += c[0];
                                    sum[1] += c[1];
                                    sum[2] += c[2];
                                    // The comparison is strict, so equal sums do not count: a flat
                                    // window gives j = 0 and takes the mean.
                                    j += (c[0] + c[1] + c[2]) < b0;
                                    ++g;
                                });
        // An empty window (possible when the column grid misses the pixel's
        // own column) keeps the pixel; so does the middle of the range.
        if (g == 0 || !(j >= (3 * g) / 4 || j <= g / 4)) {
            if (!Masked) {
                d[0] = s[0], d[1] = s[1], d[2] = s[2];
                return;
            }
            const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
            float c[3];
            // The original stands in for the effect too, so blend mode and opacity still act on a
            // kept pixel.
            MP_OP_ComposeMasked(c, o, o, x, y, job.frame, p);
            for (int k = 0; k < 3; ++k)
                d[k] = MP_ToU16Clamped(c[k]);
            return;
        }
        if (!Masked) {
            const float f = 1.0f / float(g);
            for (int k = 0; k < 3; ++k)
                d[k] = MP_UnitsToU16(float(sum[k]) * f);
            return;
        }
        const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
        float e[3], c[3];
        // The composition works on 0..1 colours, so the mean is scaled here, while the plain path
        // stays in 16-bit units.
        for (int k = 0; k < 3; ++k)
            e[k] = float(sum[k]) * MP_INV65535 / float(g);
        MP_OP_ComposeMasked(c, o, e, x, y, job.frame, p);
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16Clamped(c[k]);
    });
}

} // namespace

int MP_calcPixelOilpaint(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    const MP_WindowRadius wr = MP_WindowRadiusOf(params->p[kOilpaintRowRadius][0], params);
    const size_t bytes = MP_PixelCount(width, height) * 6u;
    uint16_t *scratch = static_cast<uint16_t *>(MP_GetBuffer(bytes));
    if (!scratch)
        return MP_OUTOFMEMORY;
    g_job.frame = MP_OP_PrepareFrame(width, height, src, scratch, params, kOilpaintRowCombo,
                                     KernelName::MP_calcPixelOilpaint);
    g_job.radius = wr.radius;
    g_job.step = wr.step;
    g_job.pano = MP_UI_GetPanoramaMode() != 0;
    MP_OP_RunBandedRows(MP_OP_UseMasked(g_job.frame, params) ? oilRows<true> : oilRows<false>,
                        MP_OP_Task(params, &g_job), height, MP_PROGRESS_EVERY_BAND);
    // The workers have finished reading src by now, so dst may be the same image.
    std::memcpy(dst, scratch, bytes);
    return MP_SUCCESS;
}

MP_KernelRows MP_OilpaintRows()
{
    static const MP_KernelTableRow rows[] = {
        MP_KERNEL_ROW(MP_calcPixelOilpaint),
    };
    return MP_RowsOf(rows);
}
