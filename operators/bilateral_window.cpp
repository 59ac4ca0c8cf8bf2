// Radius rule of the weighted-window operators.
#include "operators/bilateral_window.h"

#include "engine/kernel_footprint.h"
#include "operators/operator_frame.h"

// Holds the weights of one offset at a time, so another offset needs a refill before the sums read
// it.
float MP_windowRangeTable[2 * 65536];
float MP_signedRangeTable[2 * 65536];

MP_WindowRadius MP_WindowRadiusOf(float slider, Params *p, float factor)
{
    const float r0f = p->previewscalingfactor * (slider * factor) * p->unit_kernel_multiplier;
    // Limited to the 500 offsets of the spatial weight table and lx.
    const int r0 = int(MP_Limit(r0f, 0.0f, float(MP_GAUSS_KERNEL_HALF)));
    const int step = MP_calcLoopstep(p->loopstep, r0, p);
    // Radius 47 with step 4 becomes 44; radius 3 would become 0 and is raised to 1, which keeps
    // the divisor 2 r^2 of the kernel factor above zero.
    return MP_WindowRadius{std::min(std::max(r0 - r0 % step, 1), MP_GAUSS_KERNEL_HALF), step};
}

void MP_FillWindowKernel(int radius, Params *p, MP_GaussKernelWork *work)
{
    work->radius = radius;
    work->columns = std::min(std::max<int>(p->lx_max, radius), MP_GAUSS_KERNEL_HALF);
    work->factor = MP_GaussKernelFactor(radius);
    MP_OP_RunKernelTable(MP_calcGaussKernelTable_Worker, MP_OP_Task(p, work), radius);
}

void MP_FillWindowRangeWeights(int first, int end, double offset)
{
    for (int d = first; d < end; ++d) {
        const float w = float(1.0 / (double(d) * (1.0 / 65535.0) + offset));
        // At d = 0 both writes hit entry 65536; slices with disjoint ranges touch disjoint
        // entries.
        MP_windowRangeTable[65536 + d] = w;
        MP_windowRangeTable[65536 - d] = w;
    }
}

void MP_FillSignedRangeWeights(int first, int end, float constant)
{
    for (int i = first; i < end; ++i) {
        const float w = 1.0f / (float(i) / 65535.0f + constant);
        MP_signedRangeTable[65536 + i] = w;
        // The mirror starts one entry below the centre: i = 4 fills entry 65531, read for d = -5.
        MP_signedRangeTable[65535 - i] = w;
    }
}
