// The Fattal tone-mapping operator on the tone-mapping frame.
#include "operators/tone/tm_fattal.h"

#include <cmath>

#include "operators/tone/tone_mapping_frame.h"

namespace {

// The exponent is lumdist + 0.05: flat regions map their mean to the
// strength level, textured ones stay closer to gain 1.
struct FattalOp
{
    // The flags must match what gain reads: in the operators shown, the first is set where gain
    // uses lumsum and the third where it uses sdist.
    static constexpr TMSums kSums{true, true, false, false, false};
    static constexpr bool kL0FromColour = true;
    static int maskIndex(const TMPixel &px, bool) { return px.L0; }
    static void gain(const TMPixel &px, const TMWorkBlock &b, float *e)
    {
        // The added 0.05 keeps the exponent above 0 where lumdist is 0. With s = 0.5 and a mean of
        // 0.25, a flat pixel gets v = 0.5^0.05 x 2 = 1.93 and g = 1.47; at lumdist 0.95 the
        // exponent is 1, so v and g are 1 for every positive mean.
        const float g = MP_TM_FattalGain(px.lumsum, px.lumdist + 0.05f, b.strength);
        for (int k = 0; k < 3; ++k)
            e[k] = px.color0b[k] * g;
    }
};

void MP_calcPixelTMfattal_LayerWorker(TaskFuncParams t) { MP_TM_NeighbourhoodRows<FattalOp, true>(t); }
void MP_calcPixelTMfattal_Worker(TaskFuncParams t) { MP_TM_NeighbourhoodRows<FattalOp, false>(t); }
void MP_calcPixelTMfattal_Worker3x3(TaskFuncParams t) { MP_TM_Rows3x3<FattalOp>(t, MP_TM_Gauss3x3()); }

} // namespace

int MP_calcPixelTMfattal(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    TMDriverSetup setup{};
    setup.kernel = KernelName::MP_calcPixelTMfattal;
    // The offset keeps s above 0 when the control is 0. The gain divides the mean by s and
    // multiplies by s, so s = 0 would give infinity times 0, which is not a number.
    setup.strength = params->p[kTMRowStrength][0] + 0.001f;
    setup.gaussian = false;
    setup.arrangement = MP_TM_OWN_PLANE;
    setup.lut[0] = MP_calcTMLut_Worker;
    setup.layer = MP_calcPixelTMfattal_LayerWorker;
    setup.plain = MP_calcPixelTMfattal_Worker;
    setup.w3x3 = MP_calcPixelTMfattal_Worker3x3;
    return MP_TM_RunDriver(width, height, src, dst, params, setup);
}

MP_KernelRows MP_TMFattalRows()
{
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelTMfattal).twin().deviceDisabled(0).haloOf(MP_HaloScaledControl(500.0f))
            .spline(kTMRowMask).areas(kTMRowAreas).with(MP_KernelToneMapping | MP_KernelLoopstep09),
    };
    return MP_DeclarationsOf(declarations);
}
