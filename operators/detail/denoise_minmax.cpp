// Min-max denoise. The neighbourhood is read from a 16-bit luminance plane in
// the engine's scratch block; the workers read the source only at the pixel
// they write, so the operator runs in place without a result copy.
// MP_workLut holds the ratio table 1/9 / (L + 0.001), MP_splineLut the mask.
#include "operators/detail/denoise_minmax.h"

#include <algorithm>
#include <cmath>

#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/lookup_tables.h"
#include "engine/mp_types.h"
#include "engine/spline_curves.h"
#include "operators/lut_workers.h"
#include "operators/neighbour_window.h"
#include "operators/operator_frame.h"

namespace {

struct MinMaxJob
{
    SMTLaunchBlock frame;
    float strength;               // s = p^0.25 * 0.99
    const uint16_t *luminance;    // width x height
};

MinMaxJob g_job;

void MP_calcMinMaxLut_Worker(TaskFuncParams t)
{
    MP_SplineRowTable(t.params->p[kMinMaxRowMask], MP_splineLut, t.first, t.end);
    for (int i = t.first; i < t.end; ++i)
        MP_workLut[i] = 0.111111f / (float(i) + 0.001f);
}

// Factor F of pixel (x, y) with the mask curve applied.
inline float pixelFactor(const MinMaxJob &job, bool pano, int x, int y)
{
    const int w = job.frame.width;
    const MP_WindowRange range =
        MP_RangeOfWindow(job.luminance, w, MP_Window3x3Of(x, y, w, job.frame.height, pano));
    const int l0 = job.luminance[int64_t(y) * w + x];
    const float b = MP_MinMaxFactor(l0, range.min, range.max, range.sum, job.strength, MP_workLut);
    const float z = MP_splineLut[l0];
    return b * z + (1.0f - z);
}

void MP_calcPixelDeNoiseMinMax_PlainWorker(TaskFuncParams t)
{
    const MinMaxJob &job = *static_cast<const MinMaxJob *>(t.work);
    const bool pano = MP_UI_GetPanoramaMode() != 0;
    MP_OP_ForEachPixel(t, job.frame, [&](int x, int y, const uint16_t *s, uint16_t *d) {
        const float f = pixelFactor(job, pano, x, y);
        const uint16_t c[3] = {s[0], s[1], s[2]};
        for (int k = 0; k < 3; ++k)
            d[k] = MP_UnitsToU16(float(c[k]) * f);
    });
}

void MP_calcPixelDeNoiseMinMax_MaskedWorker(TaskFuncParams t)
{
    const MinMaxJob &job = *static_cast<const MinMaxJob *>(t.work);
    const Params *p = t.params;
    const bool pano = MP_UI_GetPanoramaMode() != 0;
    MP_OP_ForEachPixel(t, job.frame, [&](int x, int y, const uint16_t *s, uint16_t *d) {
        const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
        float c[3];
        float e[3] = {o[0], o[1], o[2]};
        // Outside every area the composition returns o whatever e is: the
        // window is not read there.
        const bool inside =
            p->geometry_needed == 0 ||
            MP_calcGeometryMethodOpacity(x, y, job.frame.width, job.frame.height, 1, p) > 0.0f;
        if (inside) {
            const float f = pixelFactor(job, pano, x, y);
            for (int k = 0; k < 3; ++k)
                e[k] = o[k] * f;
        }
        MP_OP_ComposeMasked(c, o, e, x, y, job.frame, p);
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16Clamped(c[k]);
    });
}

} // namespace

float MP_MinMaxFactor(int l0, int mn, int mx, int64_t sum, float s, const float *ratioTable)
{
    if (l0 == 0 || mn == mx)
        return 1.0f;
    // Powers in double precision, kept in single precision.
    const float d = float(std::pow(double(s), 4.0));
    const float e = float(std::pow(double(s), 0.25));
    const float k = (1.0f - d) * 10.0f + 1.0f;
    const float q = std::min(1.0f, float(mx - mn) * MP_INV65535 * k);
    const float ratio = ratioTable[l0] * float(sum);
    return 1.0f - e + e * (q + ratio * (1.0f - q));
}

int MP_calcPixelDeNoiseMinMax(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    // p^0.25 in single precision; a negative strength counts as 0 (no NaN).
    const float s = std::pow(std::max(params->p[kMinMaxRowStrength][0], 0.0f), 0.25f) * 0.99f;
    uint16_t *plane = static_cast<uint16_t *>(
        MP_GetBuffer(uint64_t(std::max(width, 0)) * uint64_t(std::max(height, 0)) * 2u));
    if (!plane)
        return MP_OUTOFMEMORY;
    g_job.frame = MP_OP_PrepareFrame(width, height, src, dst, params, kMinMaxRowCombo,
                                     KernelName::MP_calcPixelDeNoiseMinMax);
    g_job.strength = s;
    g_job.luminance = plane;

    MP_OP_FillLuminancePlane(width, height, src, plane, params);

    const TaskFuncParams tfp = MP_OP_Task(params, &g_job);
    MP_OP_RunTable(MP_calcMinMaxLut_Worker, tfp);
    MP_OP_RunBandedRows(MP_OP_UseMasked(g_job.frame, params) ? MP_calcPixelDeNoiseMinMax_MaskedWorker
                                                             : MP_calcPixelDeNoiseMinMax_PlainWorker,
                        tfp, height, MP_PROGRESS_EVERY_8TH);
    return MP_SUCCESS;
}

MP_KernelRows MP_DeNoiseMinMaxRows()
{
    static constexpr MP_NeutralCondition kNeutralDeNoiseMinMax[] = {MP_AtMost(0, 0.001f), MP_AtMost(2, 0.001f)};
    static constexpr MP_KernelControl kControlsDeNoiseMinMax[] = {
        MP_Slider("Schärfe", 0, 100, 0.5f),
        MP_Curve("Maskierung", MP_CurveMasking),
        MP_Combo(),
        MP_Areas(),
    };
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelDeNoiseMinMax).neutralWhen(kNeutralDeNoiseMinMax).haloOf(MP_HaloConstant(1))
            .spline(1).areas(kMinMaxRowAreas).controls(kControlsDeNoiseMinMax),
    };
    return MP_DeclarationsOf(declarations);
}
