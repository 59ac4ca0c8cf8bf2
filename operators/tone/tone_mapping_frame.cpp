// Tables, table workers and the driver sequence of the tone-mapping frame.
#include "operators/tone/tone_mapping_frame.h"

#include <cstdlib>
#include <cstring>

#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "engine/spline_curves.h"
#include "operators/lut_workers.h"

// Runs a local tone-mapping operator from its radius to the finished image. The driver takes a
// luminance plane of the source, fills the weight, mask, power and edge-protection tables, and
// then starts one row worker over the bands. Workers get their settings through the global work
// block and read the global tables, so both must be complete before the rows start, and two runs
// must not overlap.
TMWorkBlock MP_tmWorkBlock;
float MP_rangeWeightTable[MP_TABLE_SIZE];

int MP_TM_Radius(const Params *p)
{
    // A slider at 0.5 gives 250 pixels at full size and 125 in a half-size preview with a unit
    // multiplier of 1, so the preview covers the same part of the picture.
    const float r = p->previewscalingfactor * (p->p[kTMRowRadius][0] * float(MP_MAX_TM_KERNELSIZE)) *
                    p->unit_kernel_multiplier;
    // The spatial table and lx span 500 rows either side.
    return MP_TruncClamp(r, 0, MP_MAX_KERNEL_HEIGHT);
}

void MP_MT_calcTMGaussKernelTable(int radius, float gaussScale)
{
    MP_tmWorkBlock.radius = radius;
    MP_tmWorkBlock.gaussScale = gaussScale;
    MP_GaussKernelWork work{radius, radius, gaussScale};  // the phase waits before returning
    MP_OP_RunKernelTable(MP_calcGaussKernelTable_Worker, MP_OP_Task(nullptr, &work), radius);
}

void MP_MT_calcTMLuminancePlane(int width, int height, uint16_t *src, uint16_t *plane, Params *p)
{
    MP_OP_FillLuminancePlane(width, height, src, plane, p);
}

void MP_TM_RangeWeights(int first, int end)
{
    // Equal luminances weigh 1000 and a full-range difference about 1, which is what makes the
    // mean respect edges. Only first..end - 1 is written, so slices can be filled in parallel.
    for (int i = first; i < end; ++i)
        MP_rangeWeightTable[i] = i == 0 ? 1000.0f : 1.0f / (float(i) * MP_INV65535 + MP_EPSILON);
}

void MP_TM_MaskCurve(const Params *p, int first, int end)
{
    MP_SplineRowTable(p->p[kTMRowMask], MP_splineLut, first, end);
}

void MP_calcTMRangeWeightLut_Worker(TaskFuncParams t)
{
    MP_TM_RangeWeights(t.first, t.end);
}

void MP_calcTMSplineLut_Worker(TaskFuncParams t)
{
    MP_TM_MaskCurve(t.params, t.first, t.end);
}

void MP_calcTMLut_Worker(TaskFuncParams t)
{
    MP_TM_RangeWeights(t.first, t.end);
    MP_TM_MaskCurve(t.params, t.first, t.end);
}

int MP_TM_RunDriver(int width, int height, uint16_t *src, uint16_t *dst, Params *p, const TMDriverSetup &setup)
{
    const bool callerBuffers = setup.callerPlane && setup.callerSecond;
    // An empty image counts as done, except that a caller arrangement lacking its buffers still
    // reports the missing memory.
    if (width <= 0 || height <= 0)  // nothing to map
        return setup.arrangement == MP_TM_CALLER && !callerBuffers ? MP_OUTOFMEMORY : MP_SUCCESS;
    int r = MP_TM_Radius(p);
    SMTLaunchBlock frame;
    if (setup.kernel) {
        frame = MP_OP_PrepareFrame(width, height, src, dst, p, kTMRowCombo, setup.kernel);
    } else {
        // The core pass has no kernel name; its areas are in the row of
        // every tone-mapping kernel.
        frame = MP_OP_PlainFrame(width, height, src, dst);
        MP_OP_ReadCombo(p, kTMRowCombo, &frame.blendMode, &frame.opacity);
        MP_prepareGeometryMethod(width, height, kTMRowAreas, p);
    }
    const int step = MP_calcLoopstep(p->loopstep, r, p);
    // Trimming to a multiple of the step lets rows counted from -r land on the centre row: r = 50
    // with step 4 becomes 48. A radius smaller than the step drops to 0 and is raised to 1, which
    // also keeps the divisions by r² below defined.
    r -= r % step;
    if (r < 1)
        r = 1;
    const float r2 = float(r) * float(r);
    const float c = setup.gaussian ? 65535.0f / (2.0f * r2) : 1.0f / r2;

    // Buffers first: a run that cannot have them changes nothing.
    const size_t pixels = MP_PixelCount(width, height);
    uint16_t *plane = nullptr;
    uint16_t *result = nullptr;
    // Holds only what malloc gave this run; the scratch block and a caller's plane are never freed
    // here.
    void *owned = nullptr;
    switch (setup.arrangement) {
    case MP_TM_RESULT:
        // Rows go to a separate image, so an in-place run does not feed mapped colours into the
        // neighbourhood sums of later pixels.
        result = static_cast<uint16_t *>(MP_GetBuffer(uint64_t(pixels) * 6));
        owned = std::malloc(pixels * 2);
        plane = static_cast<uint16_t *>(owned);
        break;
    case MP_TM_DIRECT:
        plane = static_cast<uint16_t *>(MP_GetBuffer(uint64_t(pixels) * 2));
        break;
    case MP_TM_OWN_PLANE:
        owned = std::malloc(pixels * 2);
        plane = static_cast<uint16_t *>(owned);
        break;
    case MP_TM_CALLER:
        plane = callerBuffers ? setup.callerPlane : nullptr;
        break;
    }
    if (!plane || (setup.arrangement == MP_TM_RESULT && !result)) {
        std::free(owned);
        return MP_OUTOFMEMORY;
    }

    MP_MT_calcTMLuminancePlane(width, height, src, plane, p);
    MP_MT_calcTMGaussKernelTable(r, c);

    TMWorkBlock &b = MP_tmWorkBlock;
    b.strength = setup.strength;  // some table workers read it
    const TaskFuncParams tfp = MP_OP_Task(p, &b);
    for (MP_TaskFunc lut : setup.lut)
        if (lut)
            MP_OP_RunTable(lut, tfp);
    // The table phases above ran before this point, so a table worker finds only this run's
    // radius, gaussScale and strength in the block.
    b.licomp = p->p[kTMRowLightCompression][0];
    MP_calcPowTable(b.licomp);
    MP_calcTMedgeprotectTable(p->tmedgeprotectexp, p->tmedgeprotectmul);

    b.width = width;
    b.height = height;
    b.radius = r;
    b.step = step;
    b.gaussScale = c;
    b.opacity = frame.opacity;
    b.layerType = frame.blendMode;
    b.source = src;
    b.target = result ? result : dst;
    b.plane = plane;
    b.panorama = MP_UI_GetPanoramaMode() != 0 ? 1 : 0;
    b.edgeProtect = p->tmedgeprotectmul >= 0.001f ? 1 : 0;

    MP_TaskFunc worker = setup.plain;
    // Blending or areas take precedence over radius 1, because the 3x3 worker handles neither.
    if (MP_OP_UseMasked(frame, p))
        worker = setup.layer;
    else if (r == 1)
        worker = setup.w3x3;
    MP_OP_RunBandedRows(worker, tfp, height,
                        setup.arrangement == MP_TM_CALLER ? MP_PROGRESS_NEVER : MP_PROGRESS_EVERY_BAND);

    // A cancelled run queued only part of its pieces (or none): its tables
    // or rows are incomplete, so it never reports success.
    if (MP_UI_GetAbort() != 0) {
        std::free(owned);
        return MP_ABORTED;
    }
    // Copied only after the abort check, so a cancelled run of this arrangement leaves the target
    // untouched.
    if (result)
        std::memcpy(dst, result, pixels * 6);
    std::free(owned);
    return MP_SUCCESS;
}
