// Radius rule of the weighted-window operators.
#include "operators/bilateral_window.h"

#include "engine/kernel_footprint.h"
#include "operators/operator_frame.h"

MP_WindowRadius MP_WindowRadiusOf(float slider, Params *p)
{
    const float r0f = p->previewscalingfactor * (slider * 500.0f) * p->unit_kernel_multiplier;
    // Limited to the 500 offsets of the spatial weight table and lx.
    const int r0 = int(MP_Limit(r0f, 0.0f, float(MP_GAUSS_KERNEL_HALF)));
    const int step = MP_calcLoopstep(p->loopstep, r0, p);
    return MP_WindowRadius{std::min(std::max(r0 - r0 % step, 1), MP_GAUSS_KERNEL_HALF), step};
}
