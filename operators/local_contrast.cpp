// Local contrast. The neighbourhood is read from a 16-bit luminance plane in
// the engine's scratch block and each worker reads the source only at the
// pixel it writes, so the driver runs in place. Tables: MP_splineLut (mask
// curve), MP_powerLUT (x^(1 + 4x)), the range weights below and the spatial
// weight table.
#include "operators/local_contrast.h"

#include <algorithm>
#include <cmath>

#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/gauss_kernel_table.h"
#include "engine/kernel_footprint.h"
#include "engine/lookup_tables.h"
#include "engine/mp_types.h"
#include "engine/spline_curves.h"
#include "operators/bilateral_window.h"
#include "operators/lut_workers.h"
#include "operators/operator_frame.h"

namespace {

// What the table and pixel workers of one run share through TaskFuncParams::work. The driver fills
// it before the passes that read it, and the workers treat it as const. There is one instance per
// program, as with the lookup tables, so two runs must not overlap.
struct LocalContrastJob
{
    SMTLaunchBlock frame;
    int radius;  // r, a multiple of the step, 1..500
    int step;    // s
    float strength;
    const uint16_t *luminance;
    MP_GaussKernelWork kernel;
};

LocalContrastJob g_job;

// Range weight of a signed luminance difference d in -65536..65535, stored
// at d + 65536: 1 / (a / 65535 + 0.01) with a = d, or -d - 1 below 0.
float g_rangeWeight[2 * MP_TABLE_SIZE];

// The difference of two 16-bit values lies in -65535..65535, so the shifted index stays inside the
// table. Differences of 0 and -1 both give 1 / 0.01 = 100, while 65535 gives 1 / 1.01, about 0.99:
// similar neighbours dominate the mean.
inline float rangeWeight(int d)
{
    return g_rangeWeight[d + MP_TABLE_SIZE];
}

const int kLast = MP_TABLE_SIZE - 1;

// Fills four table parts from one index range. Each i touches only its own entries, so separate
// slices of 0..65535 never write the same element.
void MP_calcPixelLocalContrast_LutWorker(TaskFuncParams t)
{
    MP_SplineRowTable(t.params->p[kLocalContrastRowMask], MP_splineLut, t.first, t.end);
    for (int i = t.first; i < t.end; ++i) {
        const float x = float(i) * MP_INV65535;
        // The exponent rises from 1 at x = 0 to 5 at x = 1, so both ends stay fixed and the middle
        // is damped: 0.5 becomes 0.5^3 = 0.125.
        MP_powerLUT[i] = std::pow(x, 1.0f + 4.0f * x);
        const float w = 1.0f / (x + 0.01f);
        g_rangeWeight[i + MP_TABLE_SIZE] = w;
        // Mirror entry for negative differences: i = 0 lands on index 65535 (d = -1) and i = 65535
        // on index 0 (d = -65536), so the two halves meet without a gap.
        g_rangeWeight[-1 - i + MP_TABLE_SIZE] = w;
    }
}

// Sums of the bilateral window of (x, y): *sw the weights, *sl the weighted
// luminances.
inline void windowSums(const LocalContrastJob &job, const Params *p, bool pano, int x, int y, float *sw, float *sl)
{
    const int w = job.frame.width;
    const int l0 = job.luminance[int64_t(y) * w + x];
    float accW = 0.0f, accL = 0.0f;
    MP_VisitBilateralWindow(x, y, w, job.frame.height, job.radius, job.step, p, pano,
                            [&](const float *kernel, int kx, int col, int row) {
                                const int l1 = job.luminance[int64_t(row) * w + col];
                                // The product of spatial and range weight makes the window
                                // bilateral: a near pixel across a strong edge still counts
                                // little, which keeps the mean on the centre pixel's side of the
                                // edge.
                                const float g = kernel[kx] * rangeWeight(l1 - l0);
                                accW += g;
                                accL += float(l1) * g;
                            });
    *sw = accW;
    *sl = accL;
}

// Pass without areas or layer blending, computed in 16-bit units throughout.
void MP_calcPixelLocalContrast_PlainWorker(TaskFuncParams t)
{
    const LocalContrastJob &job = *static_cast<const LocalContrastJob *>(t.work);
    const Params *p = t.params;
    const bool pano = MP_UI_GetPanoramaMode() != 0;
    const float k = job.strength;
    MP_OP_ForEachPixel(t, job.frame, [&](int x, int y, const uint16_t *s, uint16_t *d) {
        float sw, sl;
        windowSums(job, p, pano, x, y, &sw, &sl);
        // Copied before the first write, because s and d are the same memory when the driver runs
        // in place.
        const uint16_t c[3] = {s[0], s[1], s[2]};
        if (!(sw > 0.0f)) {
            // Empty window: nothing to compare with, the pixel stays.
            d[0] = c[0];
            d[1] = c[1];
            d[2] = c[2];
            return;
        }
        const int l0 = job.luminance[int64_t(y) * job.frame.width + x];
        const float mean = sl / sw;
        const float diff = float(l0) - mean;
        // The table works on 0..1, hence the factor 65535 back to units. With l0 = 40000, mean =
        // 30000 and k = 1 the index is 10000, pw is about 3174, l1 about 43174 and the ratio about
        // 1.078.
        const float pw = MP_powerLUT[MP_ClampIndex(std::fabs(diff), kLast)] * k * 65535.0f;
        // The offset points away from the mean; a negative k turns it round and pulls the pixel
        // towards the mean.
        const float l1 = float(l0) >= mean ? float(l0) + pw : float(l0) - pw;
        // The small addend keeps the division finite for a black pixel and corresponds to the
        // 0.001 of the masked pass.
        const float ratio = l1 / (float(l0) + 65.536f);
        const float v = MP_splineLut[l0];
        // The mask curve at the pixel's own luminance fades the factor towards 1, so v = 0 leaves
        // the pixel unscaled. The lower limit of 0 stops a strong negative offset from turning
        // channels negative.
        const float f = std::max(ratio * v + (1.0f - v), 0.0f);
        for (int i = 0; i < 3; ++i)
            d[i] = MP_UnitsToU16(float(c[i]) * f);
    });
}

// Same computation in 0..1 floats, with the layer blend and the area weight added.
void MP_calcPixelLocalContrast_MaskedWorker(TaskFuncParams t)
{
    const LocalContrastJob &job = *static_cast<const LocalContrastJob *>(t.work);
    const Params *p = t.params;
    const bool pano = MP_UI_GetPanoramaMode() != 0;
    const float k = job.strength;
    const SMTLaunchBlock &b = job.frame;
    MP_OP_ForEachPixel(t, b, [&](int x, int y, const uint16_t *s, uint16_t *d) {
        const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
        float g = 1.0f;
        if (p->geometry_needed != 0)
            g = MP_calcGeometryMethodOpacity(x, y, b.width, b.height, kLocalContrastRowAreas, p);
        float sw = 0.0f, sl = 0.0f;
        // The window is the costly part, so it is summed only where the area weight lets the
        // result show.
        if (g > 0.0f)
            windowSums(job, p, pano, x, y, &sw, &sl);
        // Outside the areas or with an empty window the source is still written out, since dst may
        // be a separate image. The negated tests also catch NaN.
        if (!(g > 0.0f) || !(sw > 0.0f)) {
            for (int i = 0; i < 3; ++i)
                d[i] = MP_ToU16(o[i]);
            return;
        }
        const int lum = job.luminance[int64_t(y) * b.width + x];
        const float l0 = MP_ToFloat(uint16_t(lum));
        // The luminance sum is in 16-bit units while the weights have no unit, so only sl is
        // scaled down.
        const float mn = (sl / 65535.0f) / sw;
        const float diff = l0 - mn;
        const float pw = MP_powerLUT[MP_ClampIndex(std::fabs(diff) * 65535.0f, kLast)] * k;
        const float l1 = diff >= 0.0f ? l0 + pw : l0 - pw;
        const float ratio = l1 / (l0 + 0.001f);
        const float v = MP_splineLut[lum];
        float e[3], c[3];
        // Here the scaled channel is limited to 0..1 before the mask curve mixes it with the
        // original, so the layer blend receives no overshoot from the ratio.
        for (int i = 0; i < 3; ++i)
            e[i] = MP_ClampUnit(o[i] * ratio) * v + o[i] * (1.0f - v);
        MP_calcLayerMethodOpacity(c, o[0], o[1], o[2], e[0], e[1], e[2], b.blendMode, b.opacity);
        // The area weight acts after the blend mode, fading the finished layer into the original.
        if (g < 1.0f)
            for (int i = 0; i < 3; ++i)
                c[i] = g * c[i] + (1.0f - g) * o[i];
        for (int i = 0; i < 3; ++i)
            d[i] = MP_ToU16Clamped(c[i]);
    });
}

} // namespace

int MP_calcPixelLocalContrast(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    const MP_WindowRadius wr = MP_WindowRadiusOf(params->p[kLocalContrastRowRadius][0], params);
    const int r = wr.radius, step = wr.step;
    // Slider 0.25 is neutral: 0 gives -1.25, which flattens contrast, and 1 gives 3.75.
    const float strength = (params->p[kLocalContrastRowStrength][0] - 0.25f) * 5.0f;

    // Two bytes per pixel. Negative sizes are raised to 0 first, as they would otherwise become
    // huge unsigned numbers.
    uint16_t *plane = static_cast<uint16_t *>(
        MP_GetBuffer(uint64_t(std::max(width, 0)) * uint64_t(std::max(height, 0)) * 2u));
    if (!plane)
        return MP_OUTOFMEMORY;
    g_job.frame = MP_OP_PrepareFrame(width, height, src, dst, params, kLocalContrastRowCombo,
                                     KernelName::MP_calcPixelLocalContrast);
    g_job.radius = r;
    g_job.step = step;
    g_job.strength = strength;
    g_job.luminance = plane;

    // Must be complete before any row is written: in place, the rows overwrite the source from
    // which neighbours' luminance is taken.
    MP_OP_FillLuminancePlane(width, height, src, plane, params);

    // lx comes from the untrimmed halo and may reach past r: the table is
    // filled for every column the window reads.
    g_job.kernel.radius = r;
    // At least r columns, at most what the kernel table can hold.
    g_job.kernel.columns = std::min(std::max<int>(params->lx_max, r), MP_GAUSS_KERNEL_HALF);
    g_job.kernel.factor = MP_GaussKernelFactor(r);
    MP_OP_RunKernelTable(MP_calcGaussKernelTable_Worker, MP_OP_Task(params, &g_job.kernel), r);

    // The tables have to be filled before the banded rows start, since both pixel workers read
    // them.
    const TaskFuncParams tfp = MP_OP_Task(params, &g_job);
    MP_OP_RunTable(MP_calcPixelLocalContrast_LutWorker, tfp);
    MP_OP_RunBandedRows(MP_OP_UseMasked(g_job.frame, params) ? MP_calcPixelLocalContrast_MaskedWorker
                                                             : MP_calcPixelLocalContrast_PlainWorker,
                        tfp, height, MP_PROGRESS_EVERY_BAND);
    return MP_SUCCESS;
}

MP_KernelRows MP_LocalContrastRows()
{
    static const MP_KernelTableRow rows[] = {
        MP_KERNEL_ROW(MP_calcPixelLocalContrast),
    };
    return MP_RowsOf(rows);
}
