// The composite runner and the pieces the composites share.
#include "operators/composite_runner.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core_progress.h"
#include "engine/engine_settings.h"
#include "engine/kernel_properties.h"
#include "engine/mp_types.h"
#include "engine/run_kernel.h"
#include "operators/composite_workers.h"

namespace {

// The workers get a pointer to these blocks, and every merge or mix overwrites the one it uses. A
// new merge may therefore start only when the previous one has finished.
SMTCompositeJob g_mergeJob;
MP_MergeRow5Work g_mergeRow5;
MP_MergeWork g_mergeWork;

// The merge worker of the geometry row and its work block (every one of them
// computes the same pixels; the names say which row a composite merges by).
void runMerge(int geometryRow, const SMTLaunchBlock &frame, const uint16_t *second, Params *params)
{
    // The job block and the row 3 worker are the starting choice; the cases replace the worker,
    // and rows 5, 6 and 7 also need a block of another layout. Worker and block must be changed
    // together, since the worker receives the block as an untyped pointer.
    void *work = &g_mergeJob;
    MP_TaskFunc worker = MP_calcLayerMergeRow3_Worker;
    g_mergeJob = SMTCompositeJob{};
    g_mergeJob.frame = frame;
    g_mergeJob.layer = second;
    switch (geometryRow) {
    case 2: worker = MP_calcLayerMergeRow2_Worker; break;
    case 3: worker = MP_calcLayerMergeRow3_Worker; break;
    case 4: worker = MP_calcLayerMergeRow4_Worker; break;
    case 8: worker = MP_calcLayerMergeRow8_Worker; break;
    case 9: worker = MP_calcLayerMergeRow9_Worker; break;
    case 5:
        g_mergeRow5 = MP_MergeRow5Work{frame.width, frame.height, frame.src, second, frame.dst, frame.blendMode,
                                       frame.opacity};
        work = &g_mergeRow5;
        worker = MP_calcLayerMergeRow5_Worker;
        break;
    default:
        // Geometry rows without a case of their own, 6 among them, end here and use the row 6
        // worker; 7 shares the block but has its own worker.
        g_mergeWork = MP_MergeWork{frame, second, geometryRow};
        work = &g_mergeWork;
        worker = geometryRow == 7 ? MP_calcLayerMergeRow7_Worker : MP_calcLayerMergeRow6_Worker;
        break;
    }
    MP_OP_RunBandedRows(worker, MP_OP_Task(params, work), frame.height, MP_PROGRESS_NEVER);
}

} // namespace

MP_PrivateImage MP_AllocPrivateImage(int width, int height, int bytesPerPixel)
{
    // At least 6 bytes are reserved per pixel, room for three 16-bit channels, even if the
    // caller's format is smaller: 100 x 100 pixels at 4 bytes still get 60000 bytes.
    const size_t n = MP_PixelCount(width, height) * size_t(std::max(bytesPerPixel, 6));
    // malloc(0) may return null, so an empty image asks for 6 bytes and null keeps its one
    // meaning, no memory.
    return MP_PrivateImage(static_cast<uint16_t *>(std::malloc(n ? n : 6)));
}

MP_KeptImage MP_TakeKeptImage(int width, int height, int bytesPerPixel)
{
    // The slot is static so that the block outlives the run and the next composite can take it
    // again.
    static MP_KeptSlot slot;
    return MP_TakeKeptBlock<uint16_t>(slot, MP_PixelCount(width, height) * size_t(std::max(bytesPerPixel, 6)));
}

void MP_DivideProgress(int n)
{
    // Only the span shrinks; the offset stays at the start of the first share. A span of 0.9
    // divided by 3 becomes 0.3.
    if (n > 0)
        MP_SetProgressRange(MP_GetProgressId(), MP_GetProgressOffset(), MP_GetProgressSpan() / float(n));
}

void MP_AdvanceShare()
{
    // The stored span is the step width, so the range must have been divided first. From offset 0
    // and span 0.3 the calls lead to 0.3, then 0.6.
    MP_SetProgressRange(MP_GetProgressId(), MP_GetProgressOffset() + MP_GetProgressSpan(), MP_GetProgressSpan());
}

int MP_RunStepDriver(const char *kernel, int width, int height, const uint16_t *src, uint16_t *dst,
                     int srcBytesPerPixel, int dstBytesPerPixel, Params *params, int scaledWidths)
{
    MP_RunOptions step;
    step.place = MP_RunPlace::CPU;
    // Later steps read the private image, whose content is undefined until a step has written it,
    // so a step must run even when its controls are neutral.
    step.skipNeutral = false;
    step.record = MP_RunRecord::AsGiven;
    step.scaledWidths = scaledWidths;
    // Drivers take a non-const source; none writes it when it differs from dst.
    const int status = MP_RunKernel(kernel, width, height, const_cast<uint16_t *>(src), dst, srcBytesPerPixel,
                                    dstBytesPerPixel, params, MP_GetProgressId(), MP_GetProgressOffset(),
                                    MP_GetProgressSpan(), step);
    // Only a success is turned into MP_ABORTED; a driver's own failure code passes through
    // unchanged.
    return status == MP_SUCCESS && MP_UI_GetAbort() == 1 ? MP_ABORTED : status;
}

void MP_CompositeMergeOrCopy(int width, int height, const uint16_t *src, uint16_t *dst, const uint16_t *result,
                             int dstBytesPerPixel, Params *params, const char *kernel, int comboRow)
{
    const SMTLaunchBlock head =
        MP_OP_PrepareFrame(width, height, const_cast<uint16_t *>(src), dst, params, comboRow, kernel);
    // The frame must be prepared before this test, as both the choice and the merge depend on it.
    if (MP_OP_UseMasked(head, params)) {
        runMerge(MP_UI_GetKernelGeometryIndex(kernel), head, result, params);
    } else if (result != dst) {
        const size_t bytes = MP_PixelCount(width, height) * size_t(dstBytesPerPixel);
        // The row copy is used only for 6-byte pixels in separate buffers; memmove covers the
        // other formats and copes with overlap.
        if (dstBytesPerPixel == 6 && MP_OP_Apart(dst, result, bytes))
            MP_OP_CopyRows(dst, result, width, height);
        else
            std::memmove(dst, result, bytes);
    }
}

void MP_CompositeMergeOrMix(int width, int height, const uint16_t *src, uint16_t *dst, const uint16_t *result,
                            Params *params, const SMTLaunchBlock &head)
{
    if (params->geometry_needed != 0 || head.blendMode != 0) {
        runMerge(2, head, result, params);
        return;
    }
    g_mergeJob = SMTCompositeJob{};
    // Size and buffers come from the arguments; only blend mode and opacity are taken from head.
    g_mergeJob.frame = SMTLaunchBlock{width, height, src, dst, head.blendMode, head.opacity};
    g_mergeJob.layer = result;
    MP_OP_RunBandedRows(MP_calcWeightedMix_Worker, MP_OP_Task(params, &g_mergeJob), height, MP_PROGRESS_NEVER);
}

int MP_RunComposite(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                    int dstBytesPerPixel, Params *params, const MP_CompositePlan &plan,
                    const std::vector<MP_CompositeStep> &steps)
{
    MP_KeptImage priv = MP_TakeKeptImage(width, height, dstBytesPerPixel);
    if (!priv)
        return MP_OUTOFMEMORY;
    // Steps overwrite rows freely in this copy, while the final merge still needs the caller's
    // combo and areas unchanged.
    std::unique_ptr<Params> copy(new Params(*params));
    MP_DivideProgress(plan.shares);
    const uint16_t *input = src;
    for (const MP_CompositeStep &step : steps) {
        if (step.enabled) {
            // Without freshCopy a step inherits every row the earlier steps wrote, not the
            // caller's values.
            if (step.freshCopy)
                *copy = *params;
            if (step.kernel) {
                const int g = MP_UI_GetKernelGeometryIndex(step.kernel);
                // The combo row is taken to sit directly before the geometry row, so geometry row
                // 4 resets row 3 to 0 and 100. The lower bound keeps g - 1 from going negative
                // when there is no such row.
                if (g >= 1 && g < MP_MAX_PARAMETER) {
                    copy->p[g - 1][0] = 0.0f;
                    copy->p[g - 1][1] = 100.0f;
                    std::fill(std::begin(copy->p[g]), std::end(copy->p[g]), 0.0f);
                }
            }
            if (step.rows) {
                MP_NamedControls controls(*copy, step.kernel);
                step.rows(controls);
                // This is checked before the driver runs, so a misnamed control never produces an
                // image from half-set rows.
                if (!controls.complete())
                    return MP_OUTOFMEMORY;
            }
            int status;
            if (step.custom)
                status = step.custom(input, priv.get(), *copy);
            else
                status = MP_RunStepDriver(step.kernel, width, height, input, priv.get(), srcBytesPerPixel,
                                          dstBytesPerPixel, copy.get(), step.kernelWidths);
            // A step that fails leaves a half-built image: the run ends there.
            if (status == MP_OUTOFMEMORY)
                return MP_OUTOFMEMORY;
            // So does an abort: the step may not have run at all.
            if (MP_UI_GetAbort() == 1)
                return MP_ABORTED;
            // From the first step that is not passive, input and output are the same private
            // image. A passive step at the start leaves input at src, because nothing has been
            // written yet.
            if (!step.passive)
                input = priv.get();
        }
        // With 0 shares the span is still the whole range, and advancing by it would push the
        // offset past the end.
        if (plan.shares > 0 && step.share)
            MP_AdvanceShare();
    }
    // This is the only place where dst is written, so each early return above leaves the target as
    // it was. The caller's record is used here, not the steps' copy.
    MP_CompositeMergeOrCopy(width, height, src, dst, input, dstBytesPerPixel, params, plan.kernel, plan.comboRow);
    return MP_SUCCESS;
}

void MP_SetCurve(float *row, const float x[6], const float y[6])
{
    for (int k = 0; k < 6; ++k) {
        row[2 * k] = x[k];
        row[2 * k + 1] = y[k];
    }
}

void MP_SetCurvePoints(float *row, std::initializer_list<float> xy)
{
    int k = 0;
    // Values beyond the twelfth are dropped; with a shorter list the rest of the row keeps its old
    // content.
    for (float v : xy)
        if (k < 12)
            row[k++] = v;
}

void MP_SetCurveY(float *row, float y0, float y1, float y2, float y3, float y4, float y5)
{
    const float x[6] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
    const float y[6] = {y0, y1, y2, y3, y4, y5};
    MP_SetCurve(row, x, y);
}

namespace {

// The sampled rows y0, y0 + 3, ... below y1 counted into bins (not cleared).
void sampledLuminanceRows(int width, int y0, int y1, const uint16_t *src, int64_t kr, int64_t kg, int64_t kb,
                          uint32_t *bins)
{
    // y0 must be a multiple of 3, or a piece would sample other rows than a single pass over the
    // image does.
    for (int y = y0; y < y1; y += 3) {
        const uint16_t *row = src + int64_t(y) * width * 3;
        for (int x = 0; x < width; x += 3) {
            const uint16_t *s = row + x * 3;
            // Weights summing above 1 (presets) would pass the last bin.
            const int64_t bin = (int64_t(s[1]) * kg + int64_t(s[2]) * kb + int64_t(s[0]) * kr) >> 16;
            // With a total weight of 16383, full white gives 65535 * 16383 >> 16 = 16382, inside
            // the table; the clamp matters only for weights outside the normal range.
            ++bins[std::clamp<int64_t>(bin, 0, 16383)];
        }
    }
}

} // namespace

int64_t MP_SampledLuminanceHistogram(int width, int height, const uint16_t *src, const Params *params,
                                     uint32_t bins[16384])
{
    std::memset(bins, 0, 16384 * sizeof(uint32_t));
    const int64_t kr = int64_t(params->lumr * 16383.0f), kg = int64_t(params->lumg * 16383.0f),
                  kb = int64_t(params->lumb * 16383.0f);
    if (width <= 0 || height <= 0)
        return 0;
    // Rounding up counts the last partial group: a height of 10 samples rows 0, 3, 6 and 9, and
    // (10 + 2) / 3 = 4.
    const int sampledRows = (height + 2) / 3, sampledColumns = (width + 2) / 3;
    const int pieces = std::min(MP_MT_ThreadCount(), sampledRows);
    // Below 65536 samples one thread does the work. An image of 768 x 768 has 256 x 256 samples
    // and just reaches the threaded branch.
    if (pieces <= 1 || int64_t(sampledRows) * sampledColumns < (int64_t(1) << 16)) {
        sampledLuminanceRows(width, 0, height, src, kr, kg, kb, bins);
    } else {
        // Pieces of sampled rows count into bins of their own; the counts are
        // integers, so their sum is the same whatever the pieces. A piece the
        // pool skips (abort) leaves its bins at 0.
        std::vector<uint32_t> local(size_t(pieces) * 16384, 0u);
        MP_MT_RunRange(0, pieces, [&](int first, int end) {
            for (int k = first; k < end; ++k) {
                // Each piece ends where the next begins, so no sampled row is missed or counted
                // twice: 10 rows in 4 pieces split at 0, 2, 5, 7 and 10.
                const int r0 = int(int64_t(k) * sampledRows / pieces), r1 = int(int64_t(k + 1) * sampledRows / pieces);
                // Multiplying by 3 turns sampled rows back into image rows. The end can overshoot,
                // as 3 * 4 = 12 for a height of 10, hence the limit.
                sampledLuminanceRows(width, 3 * r0, std::min(height, 3 * r1), src, kr, kg, kb,
                                     local.data() + size_t(k) * 16384);
            }
        });
        for (int k = 0; k < pieces; ++k) {
            const uint32_t *h = local.data() + size_t(k) * 16384;
            for (int i = 0; i < 16384; ++i)
                bins[i] += h[i];
        }
    }
    // The count comes from the sampling grid, not from the bins, so after an abort it can exceed
    // their sum.
    return int64_t(sampledRows) * sampledColumns;
}
