// The local-mean tone-mapping operators: their gains, the meanlog gain
// table and their drivers on the tone-mapping frame.
#include "operators/tone/tm_local_mean.h"

#include <cmath>

#include "engine/lookup_tables.h"
#include "operators/tone/tone_mapping_frame.h"

namespace {

// Ratio of the pixel's luminance to the local mean, applied to the local mean
// colour (normalised by the fourth root of its channel product).
struct MeanDiffOp
{
    static constexpr TMSums kSums{true, true, false, false, true};
    static constexpr bool kL0FromColour = false;
    static int maskIndex(const TMPixel &px, bool) { return px.L0; }
    static void gain(const TMPixel &px, const TMWorkBlock &b, float *e)
    {
        const float *ca = px.colora;
        const float v = 1.0f / std::sqrt(std::sqrt(ca[0] * ca[1] * ca[2] + 0.001f));
        const float g = b.strength * (px.lum0 + 0.001f) / (px.lumsum + 0.001f);
        for (int k = 0; k < 3; ++k)
            e[k] = g * v * ca[k] + (1.0f - b.strength) * px.color0b[k];
    }
};

// Ratio of logarithms, looked up by the local mean in 16-bit units.
struct MeanLogOp
{
    static constexpr TMSums kSums{true, true, false, false, false};
    static constexpr bool kL0FromColour = false;
    static int maskIndex(const TMPixel &px, bool) { return px.L0; }
    static void gain(const TMPixel &px, const TMWorkBlock &, float *e)
    {
        const float q = MP_TM_Gain(MP_TM_Wrap16(px.sumL / px.sumW));
        for (int k = 0; k < 3; ++k)
            e[k] = q * px.color0b[k];
    }
};

// Linear ratio of the luminance to the mean less its signed detail term.
struct MeanLinOp
{
    static constexpr TMSums kSums{true, true, false, true, false};
    static constexpr bool kL0FromColour = false;
    static int maskIndex(const TMPixel &px, bool) { return px.L0; }
    static void gain(const TMPixel &px, const TMWorkBlock &b, float *e)
    {
        const float *c = px.color0b;
        const float m = MP_Limit(px.lumsum - px.lumdet, 0.0f, 1.0f);
        const float len = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2] + 0.001f);
        const float M = b.strength * (px.lum0 + 1.0f) / (len * (m + 1.0f)) + (1.0f - b.strength);
        for (int k = 0; k < 3; ++k)
            e[k] = M * c[k];
    }
};

// Power of the ratio of the (lifted) luminance to the mean; one power call.
struct MeanExpOp
{
    static constexpr TMSums kSums{true, true, false, false, false};
    static constexpr bool kL0FromColour = false;
    static int maskIndex(const TMPixel &px, bool) { return px.L0; }
    static void gain(const TMPixel &px, const TMWorkBlock &b, float *e)
    {
        const float s = 0.999f * b.strength;
        const float q = px.lumsum <= 0.0f ? 1.0f : std::pow((px.lum0 + s) * 0.75f / px.lumsum, 1.5f * s);
        for (int k = 0; k < 3; ++k)
            e[k] = q * px.color0b[k];
    }
};

// ---- Table workers ------------------------------------------------------------------

// Range weights, mask curve and the meanlog gain
// (log2(1 + s) / log2(1 + i / 65535))^s with s = 0.999 x strength, taken as
// the numerator's power over the entry's power.
void MP_calcTMmeanlogLut_Worker(TaskFuncParams t)
{
    const TMWorkBlock &b = *static_cast<const TMWorkBlock *>(t.work);
    MP_TM_RangeWeights(t.first, t.end);
    MP_TM_MaskCurve(t.params, t.first, t.end);
    const float s = 0.999f * b.strength;
    const float num = std::pow(MP_log2Table[MP_TM_Index(s)], s);
    for (int i = t.first; i < t.end; ++i)
        MP_TM_Gain(i) = num / std::pow(MP_log2Table[i], s);
}

// ---- Row workers ----------------------------------------------------------------------

void MP_calcPixelTMmeandiff_LayerWorker(TaskFuncParams t) { MP_TM_NeighbourhoodRows<MeanDiffOp, true>(t); }
void MP_calcPixelTMmeandiff_Worker(TaskFuncParams t) { MP_TM_NeighbourhoodRows<MeanDiffOp, false>(t); }
void MP_calcPixelTMmeandiff_Worker3x3(TaskFuncParams t) { MP_TM_Rows3x3<MeanDiffOp>(t, MP_TM_Gauss3x3()); }

void MP_calcPixelTMmeanlog_LayerWorker(TaskFuncParams t) { MP_TM_NeighbourhoodRows<MeanLogOp, true>(t); }
void MP_calcPixelTMmeanlog_Worker(TaskFuncParams t) { MP_TM_NeighbourhoodRows<MeanLogOp, false>(t); }
void MP_calcPixelTMmeanlog_Worker3x3(TaskFuncParams t) { MP_TM_Rows3x3<MeanLogOp>(t, MP_TM_Gauss3x3()); }

void MP_calcPixelTMmeanlin_LayerWorker(TaskFuncParams t) { MP_TM_NeighbourhoodRows<MeanLinOp, true>(t); }
void MP_calcPixelTMmeanlin_Worker(TaskFuncParams t) { MP_TM_NeighbourhoodRows<MeanLinOp, false>(t); }
void MP_calcPixelTMmeanlin_Worker3x3(TaskFuncParams t) { MP_TM_Rows3x3<MeanLinOp>(t, MP_TM_Gauss3x3()); }

void MP_calcPixelTMmeanexp_LayerWorker(TaskFuncParams t) { MP_TM_NeighbourhoodRows<MeanExpOp, true>(t); }
void MP_calcPixelTMmeanexp_Worker(TaskFuncParams t) { MP_TM_NeighbourhoodRows<MeanExpOp, false>(t); }
void MP_calcPixelTMmeanexp_Worker3x3(TaskFuncParams t) { MP_TM_Rows3x3<MeanExpOp>(t, MP_TM_Gauss3x3()); }

} // namespace

int MP_calcPixelTMmeandiff(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    TMDriverSetup setup{};
    setup.kernel = KernelName::MP_calcPixelTMmeandiff;
    setup.strength = MP_TM_MeanDiffStrength(params);
    setup.gaussian = false;
    // The colour sums read the neighbours' source colours: the result goes
    // through the scratch image, so the run may be in place.
    setup.arrangement = MP_TM_RESULT;
    setup.lut[0] = MP_calcTMRangeWeightLut_Worker;
    setup.lut[1] = MP_calcTMSplineLut_Worker;
    setup.layer = MP_calcPixelTMmeandiff_LayerWorker;
    setup.plain = MP_calcPixelTMmeandiff_Worker;
    setup.w3x3 = MP_calcPixelTMmeandiff_Worker3x3;
    return MP_TM_RunDriver(width, height, src, dst, params, setup);
}

// The other three read from the source only the pixel they write, so they
// may run in place although they write the target directly.
namespace {

int runDirectMean(int width, int height, uint16_t *src, uint16_t *dst, Params *params, const char *kernel,
                  MP_TaskFunc lut, MP_TaskFunc layer, MP_TaskFunc plain, MP_TaskFunc w3x3)
{
    TMDriverSetup setup{};
    setup.kernel = kernel;
    setup.strength = MP_TM_OffsetStrength(params);
    setup.gaussian = true;
    setup.arrangement = MP_TM_DIRECT;
    setup.lut[0] = lut;
    setup.layer = layer;
    setup.plain = plain;
    setup.w3x3 = w3x3;
    return MP_TM_RunDriver(width, height, src, dst, params, setup);
}

} // namespace

int MP_calcPixelTMmeanlog(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runDirectMean(width, height, src, dst, params, KernelName::MP_calcPixelTMmeanlog,
                         MP_calcTMmeanlogLut_Worker, MP_calcPixelTMmeanlog_LayerWorker, MP_calcPixelTMmeanlog_Worker,
                         MP_calcPixelTMmeanlog_Worker3x3);
}

int MP_calcPixelTMmeanlin(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runDirectMean(width, height, src, dst, params, KernelName::MP_calcPixelTMmeanlin, MP_calcTMLut_Worker,
                         MP_calcPixelTMmeanlin_LayerWorker, MP_calcPixelTMmeanlin_Worker,
                         MP_calcPixelTMmeanlin_Worker3x3);
}

int MP_calcPixelTMmeanexp(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runDirectMean(width, height, src, dst, params, KernelName::MP_calcPixelTMmeanexp, MP_calcTMLut_Worker,
                         MP_calcPixelTMmeanexp_LayerWorker, MP_calcPixelTMmeanexp_Worker,
                         MP_calcPixelTMmeanexp_Worker3x3);
}

MP_KernelRows MP_TMLocalMeanRows()
{
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelTMmeandiff).twin().deviceDisabled(4).haloOf(MP_HaloScaledControl(500.0f))
            .spline(kTMRowMask).areas(kTMRowAreas).with(MP_KernelToneMapping | MP_KernelLoopstep09),
        MP_KERNEL_DECLARATION(MP_calcPixelTMmeanlog).twin().deviceDisabled(1).haloOf(MP_HaloScaledControl(500.0f))
            .spline(kTMRowMask).areas(kTMRowAreas).with(MP_KernelToneMapping | MP_KernelLoopstep09),
        MP_KERNEL_DECLARATION(MP_calcPixelTMmeanlin).twin().deviceDisabled(5).haloOf(MP_HaloScaledControl(500.0f))
            .spline(kTMRowMask).areas(kTMRowAreas).with(MP_KernelToneMapping | MP_KernelLoopstep09),
        MP_KERNEL_DECLARATION(MP_calcPixelTMmeanexp).twin().deviceDisabled(2).haloOf(MP_HaloScaledControl(500.0f))
            .spline(kTMRowMask).areas(kTMRowAreas).with(MP_KernelToneMapping | MP_KernelLoopstep09),
    };
    return MP_DeclarationsOf(declarations);
}
