// Work block, radius rule and launch phases of the HDR weight operators.
#include "exposure/hdr_weight_frame.h"

#include "engine/kernel_footprint.h"
#include "engine/mp_types.h"
#include "operators/operator_frame.h"

// Holds the one work block the HDR weight workers read, derives kernel radius and sampling step
// from the radius control, and starts the table, row and band phases, so a driver must fill the
// block before its first launch.
HDRWeightWorkBlock MP_hdrWorkBlock;

void MP_HDR_RadiusAndStep(const Params *p, float radiusControl, int *radius, int *step)
{
    const float r = radiusControl * float(MP_MAX_HDR_KERNELSIZE) * p->previewscalingfactor * p->unit_kernel_multiplier;
    // The spatial table and lx hold 500 rows either side.
    int k = MP_TruncClamp(r, 0, MP_MAX_KERNEL_HEIGHT);
    const int s = MP_calcLoopstep(p->loopstep, k, const_cast<Params *>(p));
    // With k = 7 and s = 3 this gives 6; k = 2 gives 0, raised to 1 below.
    k -= k % s;
    if (k < 1)
        k = 1;
    *radius = k;
    *step = s;
}

void MP_HDR_RunTable(MP_TaskFunc worker, Params *p)
{
    MP_OP_RunTable(worker, MP_OP_Task(p, &MP_hdrWorkBlock));
}

void MP_HDR_RunPlane(MP_TaskFunc worker, Params *p, int height)
{
    MP_OP_RunRows(worker, MP_OP_Task(p, &MP_hdrWorkBlock), height);
}

void MP_HDR_RunBands(MP_TaskFunc worker, Params *p, int height)
{
    MP_OP_RunBandedRows(worker, MP_OP_Task(p, &MP_hdrWorkBlock), height, MP_PROGRESS_NEVER);
}

int MP_HDR_Status()
{
    return MP_UI_GetAbort() != 0 ? MP_ABORTED : MP_SUCCESS;
}
