// The intense and gradient-luminance tone-mapping operators on the
// tone-mapping frame.
#include "operators/tone/tm_intense_gradlum.h"

#include <cmath>

#include "operators/tone/tone_mapping_frame.h"

namespace {

// Scales the colour to the level 0.6 s + 0.15 and raises each channel to
// 1.5 - lum0; the neighbourhood only feeds edge protection. Three power calls.
struct IntenseOp
{
    // Neither lumsum nor sdist enters this gain, so the first and third flags are off.
    static constexpr TMSums kSums{false, true, false, false, false};
    static constexpr bool kL0FromColour = false;
    static int maskIndex(const TMPixel &px, bool) { return px.L0; }
    // There is no (1 - s) blend with the input here, so even a control of 0 changes the image: the
    // level is then about 0.15. With s = 0.5, lum0 = 0.5 and a channel of 0.5, q is 0.9, the
    // exponent is 1 and the result is 0.45.
    static void gain(const TMPixel &px, const TMWorkBlock &b, float *e)
    {
        const float s = b.strength;
        // The test avoids dividing by 0. A black pixel gets q = 0 and exponent 1.5, and 0 to that
        // power stays 0.
        const float q = px.lum0 > 0.0f ? (s * 0.4f + 0.1f) / px.lum0 * 1.5f : 0.0f;
        // The exponent passes 1 at lum0 = 0.5: darker pixels get a larger one, which spreads the
        // channels apart, and brighter pixels a smaller one, which draws them together.
        const float x = 1.5f - px.lum0;
        for (int k = 0; k < 3; ++k)
            e[k] = std::pow(px.color0b[k] * q, x);
    }
};

// Mixes two gains by v: 1 / len, which brings the colour to about unit length, and a gain that
// pulls lum0 towards 0.74.
struct GradLumOp
{
    static constexpr TMSums kSums{true, true, false, false, false};
    static constexpr bool kL0FromColour = false;
    // The plain and layer workers read the mask curve at trunc(lum0 x 65535),
    // one level below L0 for about half of the levels; the 3x3 worker at L0.
    static int maskIndex(const TMPixel &px, bool w3x3) { return w3x3 ? px.L0 : MP_TM_Index(px.lum0); }
    // With tm = 0.5, lum0 = 0.24, lumsum = 0.5, lumdist = 0.25 and len = 0.4, a is 4, v is 0.5 and
    // g is 0.5 / 0.4 + 2 x 0.5 = 2.25. Where lumdist is 0, v is 0 and just the second gain of 2
    // remains.
    static void gain(const TMPixel &px, const TMWorkBlock &b, float *e)
    {
        const float *c = px.color0b;
        // The factor 0.99 keeps 1 - tm positive at a control of 1, where s is 1.001 and tm about
        // 0.991.
        const float tm = b.strength * 0.99f;
        // The 0.01 limits a to 100 for a black pixel.
        const float a = 1.0f / (px.lum0 + 0.01f);
        const float v = px.lumsum * a * px.lumdist;  // not clamped: v > 1 favours the unit colour
        const float len = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2] + 0.001f);
        const float g = v / len + (tm * 0.75f * a + (1.0f - tm)) * (1.0f - v);
        for (int k = 0; k < 3; ++k)
            e[k] = c[k] * g;
    }
};

void MP_calcPixelTMintense_LayerWorker(TaskFuncParams t) { MP_TM_NeighbourhoodRows<IntenseOp, true>(t); }
void MP_calcPixelTMintense_Worker(TaskFuncParams t) { MP_TM_NeighbourhoodRows<IntenseOp, false>(t); }
void MP_calcPixelTMintense_Worker3x3(TaskFuncParams t) { MP_TM_Rows3x3<IntenseOp>(t, MP_TM_Gauss3x3()); }

void MP_calcPixelTMgradlum_LayerWorker(TaskFuncParams t) { MP_TM_NeighbourhoodRows<GradLumOp, true>(t); }
void MP_calcPixelTMgradlum_Worker(TaskFuncParams t) { MP_TM_NeighbourhoodRows<GradLumOp, false>(t); }
void MP_calcPixelTMgradlum_Worker3x3(TaskFuncParams t) { MP_TM_Rows3x3<GradLumOp>(t, MP_TM_Gauss3x3()); }

// Common set-up of both operators. The table worker is fixed because neither gain reads a table of
// its own.
int runDirect(const char *kernel, int width, int height, uint16_t *src, uint16_t *dst, Params *params,
              MP_TaskFunc layer, MP_TaskFunc plain, MP_TaskFunc w3x3)
{
    TMDriverSetup setup{};
    setup.kernel = kernel;
    setup.strength = params->p[kTMRowStrength][0] + 0.001f;
    setup.gaussian = false;
    // In this arrangement the luminance plane has to fit in the scratch block; if it does not, the
    // driver returns -1 before the target is changed.
    setup.arrangement = MP_TM_DIRECT;
    setup.lut[0] = MP_calcTMLut_Worker;
    setup.layer = layer;
    setup.plain = plain;
    setup.w3x3 = w3x3;
    return MP_TM_RunDriver(width, height, src, dst, params, setup);
}

} // namespace

int MP_calcPixelTMintense(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runDirect(KernelName::MP_calcPixelTMintense, width, height, src, dst, params,
                     MP_calcPixelTMintense_LayerWorker, MP_calcPixelTMintense_Worker,
                     MP_calcPixelTMintense_Worker3x3);
}

int MP_calcPixelTMgradlum(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runDirect(KernelName::MP_calcPixelTMgradlum, width, height, src, dst, params,
                     MP_calcPixelTMgradlum_LayerWorker, MP_calcPixelTMgradlum_Worker,
                     MP_calcPixelTMgradlum_Worker3x3);
}

MP_KernelRows MP_TMIntenseGradLumRows()
{
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelTMintense).twin().runs(MP_CpuRule::DeviceUnlessPreSmooth)
            .haloOf(MP_HaloScaledControl(500.0f)).spline(kTMRowMask).areas(kTMRowAreas)
            .with(MP_KernelToneMapping),
        MP_KERNEL_DECLARATION(MP_calcPixelTMgradlum).twin().deviceDisabled(6).haloOf(MP_HaloScaledControl(500.0f))
            .spline(kTMRowMask).areas(kTMRowAreas).with(MP_KernelToneMapping | MP_KernelLoopstep09),
    };
    return MP_DeclarationsOf(declarations);
}
