// The tone-mapping core routine on the tone-mapping frame.
#include "operators/tone/tm_core.h"

#include <cmath>

#include "operators/tone/tone_mapping_frame.h"

namespace {

struct CoreOp
{
    static constexpr TMSums kSums{true, true, false, false, false};
    static constexpr bool kL0FromColour = true;
    static int maskIndex(const TMPixel &px, bool) { return px.L0; }
    static void gain(const TMPixel &px, const TMWorkBlock &, float *e)
    {
        const float g = MP_TM_Gain(MP_TM_Index(px.lumsum));
        for (int k = 0; k < 3; ++k)
            e[k] = px.color0b[k] * g;
    }
};

// Range weights, mask curve and the gain over the local mean x = i / 65535:
// G[0] = 1 - s, G[i] = (x / s)^(1/16) s² / x + (1 - s), the Fattal gain at
// the exponent 1/16.
void MP_calcTMcoreLut_Worker(TaskFuncParams t)
{
    const TMWorkBlock &b = *static_cast<const TMWorkBlock *>(t.work);
    MP_TM_RangeWeights(t.first, t.end);
    MP_TM_MaskCurve(t.params, t.first, t.end);
    const float s = b.strength;
    for (int i = t.first; i < t.end; ++i) {
        if (i == 0) {
            MP_TM_Gain(0) = 1.0f - s;
            continue;
        }
        const float x = float(i) * MP_INV65535;
        MP_TM_Gain(i) = std::pow(x / s, 0.0625f) * (s * s) / x + (1.0f - s);
    }
}

void MP_calcPixelTMcore_LayerWorker(TaskFuncParams t) { MP_TM_NeighbourhoodRows<CoreOp, true>(t); }
void MP_calcPixelTMcore_Worker(TaskFuncParams t) { MP_TM_NeighbourhoodRows<CoreOp, false>(t); }
// Fixed spatial weights: 1 at the centre, exp(-1/65535) and exp(-2/65535)
// (as the decimals 0.999985 and 0.999969) at the sides and corners.
void MP_calcPixelTMcore_Worker3x3(TaskFuncParams t)
{
    MP_TM_Rows3x3<CoreOp>(t, TM3x3Weights{1.0f, 0.999985f, 0.999969f});
}

} // namespace

int MP_calcPixelTMcore_WithBuffers(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params,
                                   uint16_t *plane, uint16_t *second)
{
    TMDriverSetup setup{};
    setup.strength = params->p[kTMRowStrength][0] * 0.999f + 0.001f;
    setup.gaussian = false;
    setup.arrangement = MP_TM_CALLER;
    setup.callerPlane = plane;
    setup.callerSecond = second;
    setup.lut[0] = MP_calcTMcoreLut_Worker;
    setup.layer = MP_calcPixelTMcore_LayerWorker;
    setup.plain = MP_calcPixelTMcore_Worker;
    setup.w3x3 = MP_calcPixelTMcore_Worker3x3;
    return MP_TM_RunDriver(width, height, src, dst, params, setup);
}
