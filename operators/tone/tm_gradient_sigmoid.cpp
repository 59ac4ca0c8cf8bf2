// The constant-gradient, sigmoid and mean-gradient tone-mapping operators on
// the tone-mapping frame. Each multiplies the tone-compressed colour by one
// gain g for all three channels.
#include "operators/tone/tm_gradient_sigmoid.h"

#include <cmath>

#include "engine/lookup_tables.h"
#include "operators/tone/tone_mapping_frame.h"

namespace {

inline void scale(const TMPixel &px, float g, float *e)
{
    // One factor for all three channels keeps their ratios, so the gain changes brightness and not
    // hue.
    for (int k = 0; k < 3; ++k)
        e[k] = px.color0b[k] * g;
}

// g = (1 - s) + s (q + (1 - q) 0.75 / (mean + 0.01)), q the fourth root of
// lumdist (each root rounded to single precision).
struct ConstGradLumOp
{
    static constexpr TMSums kSums{true, true, false, false, false};
    static constexpr bool kL0FromColour = false;
    static int maskIndex(const TMPixel &px, bool) { return px.L0; }
    // The bracket blends from 0.75 / (mean + 0.01) in flat regions to 1 in strongly textured ones.
    // With s = 0.5, mean 0.24 and lumdist 0.0625, q is 0.5, the bracket is 0.5 + 0.5 x 3 = 2 and g
    // = 1.5. At a mean of 0.74 the quotient is 1, so g is 1 whatever lumdist is. The 0.01 limits
    // the quotient to 75 at mean 0.
    static void gain(const TMPixel &px, const TMWorkBlock &b, float *e)
    {
        const float s = b.strength;
        // Two square roots stand in for a power call with exponent 1/4. They need lumdist >= 0, as
        // a negative value would give a NaN gain.
        const float q = std::sqrt(std::sqrt(px.lumdist));
        scale(px, (1.0f - s) + s * (q + (1.0f - q) * 0.75f / (px.lumsum + 0.01f)), e);
    }
};

// A sigmoid of the signed difference against log2(1 + lum0) (entry 0 of
// MP_log2Table is 0.001, not 0).
struct SigmoidOp
{
    // The first flag is off because this gain uses the signed difference sdist and not the local
    // mean lumsum.
    static constexpr TMSums kSums{false, true, true, false, false};
    static constexpr bool kL0FromColour = false;
    static int maskIndex(const TMPixel &px, bool) { return px.L0; }
    static void gain(const TMPixel &px, const TMWorkBlock &b, float *e)
    {
        const float s = b.strength;
        const float *c = px.color0b;
        // The 0.001 keeps len above 0.03, so 1 / len stays finite for black. Multiplied by the
        // colour, 0.5 (1 / len + 1) is the average of the nearly unit-length colour and the colour
        // itself.
        const float len = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2] + 0.001f);
        const float t = MP_log2Table[px.L0];
        // The bracket shifts x by the pixel's own brightness: with sdist 0, x falls from about 4
        // at level 0 to -4 at full level, where t is 1. It crosses 0 at t = 0.5, which is lum0 of
        // about 0.41.
        const float x = 16.0f * px.sdist - (8.0f * t - 4.0f);
        // At x = 0 the exponential is 1 and the factor 0.5 cancels the sum 1 + 1. At lum0 = 0 the
        // whole second term vanishes and g is 1 - s.
        scale(px, (1.0f - s) + s * 0.5f * (1.0f / len + 1.0f) * px.lum0 * (1.0f + std::exp(x)), e);
    }
};

// The power table P[i] = (i / 65535)^(1 - s/2) of lummeangrad lives in the
// work table.
inline float P(int i) { return MP_workLut[i]; }

// g = (1 - s) + s (1 / (mean + 0.01) +- P[|sdist|]), + where the pixel is at
// least as bright as its weighted surroundings.
struct LumMeanGradOp
{
    static constexpr TMSums kSums{true, true, true, false, false};
    static constexpr bool kL0FromColour = false;
    static int maskIndex(const TMPixel &px, bool) { return px.L0; }
    // With s = 0.5, mean 0.24 and |sdist| = 0.0625, a is 4 and P is about 0.0625^0.75 = 0.125, so
    // g is about 2.56 for a brighter pixel and 2.44 for a darker one. P[0] is 0, so the two
    // branches meet at sdist 0 without a jump.
    static void gain(const TMPixel &px, const TMWorkBlock &b, float *e)
    {
        const float s = b.strength;
        const float a = 1.0f / (px.lumsum + 0.01f);
        // The table is indexed by magnitude only; the sign of sdist is applied in the next
        // statement.
        const float pk = P(MP_TM_Index(std::fabs(px.sdist)));
        scale(px, (1.0f - s) + s * (px.sdist >= 0.0f ? a + pk : a - pk), e);
    }
};

// Range weights, mask curve and P for the strength of the work block.
void MP_calcTMlummeangradLut_Worker(TaskFuncParams t)
{
    const TMWorkBlock &b = *static_cast<const TMWorkBlock *>(t.work);
    // This worker takes the place of MP_calcTMLut_Worker in lut[0], so it has to fill the range
    // weights and the mask curve as well as P.
    MP_TM_RangeWeights(t.first, t.end);
    MP_TM_MaskCurve(t.params, t.first, t.end);
    // A control from 0 to 1 gives s from 0.001 to 1.001 and an exponent from 0.9995 down to
    // 0.4995. It must stay positive for P[0] to be 0.
    const float x = 1.0f - b.strength / 2.0f;
    // Each call writes just the entries from t.first up to but not including t.end, so calls on
    // separate ranges never touch the same entry.
    for (int i = t.first; i < t.end; ++i)
        MP_workLut[i] = std::pow(float(i) * MP_INV65535, x);
}

void MP_calcPixelTMconstgradlum_LayerWorker(TaskFuncParams t) { MP_TM_NeighbourhoodRows<ConstGradLumOp, true>(t); }
void MP_calcPixelTMconstgradlum_Worker(TaskFuncParams t) { MP_TM_NeighbourhoodRows<ConstGradLumOp, false>(t); }
void MP_calcPixelTMconstgradlum_Worker3x3(TaskFuncParams t) { MP_TM_Rows3x3<ConstGradLumOp>(t, MP_TM_Gauss3x3()); }

void MP_calcPixelTMsigmoid_LayerWorker(TaskFuncParams t) { MP_TM_NeighbourhoodRows<SigmoidOp, true>(t); }
void MP_calcPixelTMsigmoid_Worker(TaskFuncParams t) { MP_TM_NeighbourhoodRows<SigmoidOp, false>(t); }
void MP_calcPixelTMsigmoid_Worker3x3(TaskFuncParams t) { MP_TM_Rows3x3<SigmoidOp>(t, MP_TM_Gauss3x3()); }

void MP_calcPixelTMlummeangrad_LayerWorker(TaskFuncParams t) { MP_TM_NeighbourhoodRows<LumMeanGradOp, true>(t); }
void MP_calcPixelTMlummeangrad_Worker(TaskFuncParams t) { MP_TM_NeighbourhoodRows<LumMeanGradOp, false>(t); }
void MP_calcPixelTMlummeangrad_Worker3x3(TaskFuncParams t) { MP_TM_Rows3x3<LumMeanGradOp>(t, MP_TM_Gauss3x3()); }

// Common set-up of the three operators. They differ only in the kernel name, the table worker and
// the three pixel workers; the driver's result is passed on unchanged.
int runDirect(const char *kernel, int width, int height, uint16_t *src, uint16_t *dst, Params *params,
              MP_TaskFunc lut, MP_TaskFunc layer, MP_TaskFunc plain, MP_TaskFunc w3x3)
{
    TMDriverSetup setup{};
    setup.kernel = kernel;
    setup.strength = params->p[kTMRowStrength][0] + 0.001f;
    setup.gaussian = false;
    setup.arrangement = MP_TM_DIRECT;
    setup.lut[0] = lut;
    setup.layer = layer;
    setup.plain = plain;
    setup.w3x3 = w3x3;
    return MP_TM_RunDriver(width, height, src, dst, params, setup);
}

} // namespace

int MP_calcPixelTMconstgradlum(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runDirect(KernelName::MP_calcPixelTMconstgradlum, width, height, src, dst, params,
                     MP_calcTMLut_Worker, MP_calcPixelTMconstgradlum_LayerWorker, MP_calcPixelTMconstgradlum_Worker,
                     MP_calcPixelTMconstgradlum_Worker3x3);
}

int MP_calcPixelTMsigmoid(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runDirect(KernelName::MP_calcPixelTMsigmoid, width, height, src, dst, params,
                     MP_calcTMLut_Worker, MP_calcPixelTMsigmoid_LayerWorker, MP_calcPixelTMsigmoid_Worker,
                     MP_calcPixelTMsigmoid_Worker3x3);
}

int MP_calcPixelTMlummeangrad(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    // The pixel workers of this operator read P from MP_workLut, so it needs its own table worker.
    // With MP_calcTMLut_Worker nothing here would fill P for the current strength.
    return runDirect(KernelName::MP_calcPixelTMlummeangrad, width, height, src, dst, params,
                     MP_calcTMlummeangradLut_Worker, MP_calcPixelTMlummeangrad_LayerWorker,
                     MP_calcPixelTMlummeangrad_Worker, MP_calcPixelTMlummeangrad_Worker3x3);
}

MP_KernelRows MP_TMGradientSigmoidRows()
{
    // The row constants given to spline and areas must agree with the control rows of the frame.
    // The sigmoid entry is the one without MP_KernelLoopstep09.
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelTMconstgradlum).twin().deviceDisabled(7)
            .haloOf(MP_HaloScaledControl(500.0f)).spline(kTMRowMask).areas(kTMRowAreas)
            .with(MP_KernelToneMapping | MP_KernelLoopstep09),
        MP_KERNEL_DECLARATION(MP_calcPixelTMsigmoid).twin().deviceDisabled(3).haloOf(MP_HaloScaledControl(500.0f))
            .spline(kTMRowMask).areas(kTMRowAreas).with(MP_KernelToneMapping),
        MP_KERNEL_DECLARATION(MP_calcPixelTMlummeangrad).twin().deviceDisabled(8).haloOf(MP_HaloScaledControl(500.0f))
            .spline(kTMRowMask).areas(kTMRowAreas).with(MP_KernelToneMapping | MP_KernelLoopstep09),
    };
    return MP_DeclarationsOf(declarations);
}
