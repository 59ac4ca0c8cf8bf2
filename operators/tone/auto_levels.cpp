// Weighted black/white point and automatic RGB transformation.
#include "operators/tone/auto_levels.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core_progress.h"
#include "engine/kernel_names.h"
#include "engine/mp_types.h"
#include "operators/composite_runner.h"
#include "operators/composite_workers.h"
#include "operators/tone/rgb_levels.h"

namespace {

SMTCompositeJob g_histogramJob;

// The first level whose running sum reaches k; 65536 when none does.
int firstLevelReaching(const uint32_t *cumulative, double k)
{
    // A k of 0 is met at level 0 even if that level is empty. This happens for the black point of
    // images under 400 pixels, where 0.25 % truncates to 0.
    for (int v = 0; v < 65536; ++v)
        if (double(cumulative[v]) >= k)
            return v;
    return 65536;
}

// Turns counts into running sums in place, so h[65535] becomes the total. Run it once per count; a
// second run would sum the sums.
void accumulate(uint32_t *h)
{
    for (int v = 1; v < 65536; ++v)
        h[v] += h[v - 1];
}

} // namespace

int MP_AutoRGBIterations(float slider)
{
    return 5 + MP_TruncClamp(6.0f * slider, 0, 6);
}

// Counts all three channels into one histogram, reads the two points off its running sum and
// leaves the stretch itself to the MP_calcPixelbwpoint step.
int MP_calcPixelWeighedBW(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                          int dstBytesPerPixel, Params *params)
{
    const float s = params->p[kWeighedBWRowSpread][0];
    // Share of samples allowed below the black point, growing with the square of the control: 0
    // gives 0.00005, 0.2 gives about 0.01, 1 gives about 0.25. The white end uses a quarter of it.
    const float m = MP_Limit(0.25f * s * s + 0.00005f, 0.0f, 1.0f);
    std::unique_ptr<uint32_t, MP_FreeDeleter> histograms(
        static_cast<uint32_t *>(std::malloc(size_t(8) * 65536 * sizeof(uint32_t))));
    if (!histograms)
        return MP_OUTOFMEMORY;
    // Exactly eight tasks whatever the thread count; every one clears its block.
    g_histogramJob = SMTCompositeJob{};
    g_histogramJob.frame = MP_OP_PlainFrame(width, height, src, nullptr);
    g_histogramJob.histograms = histograms.get();
    TaskFuncParams tfp = MP_OP_Task(params, &g_histogramJob);
    int previous = 0;
    for (int i = 0; i < 8; ++i) {
        tfp.first = previous;
        tfp.end = std::min(height, int(float(i + 1) * 0.125f * float(height)));
        // Each slice starts where the previous one ended, so no row is counted twice or left out.
        // Low images give empty slices (height 4 ends them at 0, 1, 1, 2, 2, 3, 3, 4); these are
        // still submitted, because their blocks must be cleared before they are added up.
        tfp.end = std::max(tfp.end, tfp.first);
        tfp.i4 = i;
        previous = tfp.end;
        MP_MT_SubmitTask(MP_calcChannelHistogram_Worker, tfp);
    }
    MP_MT_WaitForTasks();
    uint32_t *h0 = histograms.get();
    for (int i = 1; i < 8; ++i) {
        const uint32_t *hi = h0 + size_t(i) * 65536;
        for (int v = 0; v < 65536; ++v)
            h0[v] += hi[v];
    }
    // Fractions in single precision, as the levels are compared with them.
    const float q = float(1.0 / (3.0 * double(width) * double(height)));
    float black = 0.0f, white = 1.0f;
    bool whiteSet = false;
    uint64_t sum = 0;
    for (int v = 0; v < 65536; ++v) {
        sum += h0[v];
        const float f = float(sum) * q;
        // Ends at the last level whose running share is still within m. Empty levels count too: if
        // the first samples lie at level 100 and make up more than m, black becomes level 99.
        if (f <= m)
            black = float(v) / 65535.0f;
        // Only the first crossing counts, hence the flag; without it white would move on to the
        // top level.
        if (!whiteSet && f > 1.0f - 0.25f * m) {
            white = float(v) / 65535.0f;
            whiteSet = true;
        }
    }
    MP_OP_ReportProgress(0.5f, 1.0f);
    const SMTLaunchBlock head =
        MP_OP_PrepareFrame(width, height, src, dst, params, kWeighedBWRowCombo, KernelName::MP_calcPixelWeighedBW);
    // The points must be in the record before the step driver runs, as the record carries them to
    // the step.
    params->lummin = black;
    params->lummax = white;
    int status;
    // With a mask the stretch goes to a private image, so the target is first written by the
    // merge, and only after the step has succeeded.
    if (MP_OP_UseMasked(head, params)) {
        MP_PrivateImage priv = MP_AllocPrivateImage(width, height, dstBytesPerPixel);
        if (!priv)
            return MP_OUTOFMEMORY;
        status = MP_RunStepDriver(KernelName::MP_calcPixelbwpoint, width, height, src, priv.get(), srcBytesPerPixel,
                                  dstBytesPerPixel, params);
        if (status == MP_SUCCESS)
            MP_CompositeMergeOrMix(width, height, src, dst, priv.get(), params, head);
    } else {
        status = MP_RunStepDriver(KernelName::MP_calcPixelbwpoint, width, height, src, dst, srcBytesPerPixel,
                                  dstBytesPerPixel, params);
    }
    MP_OP_ReportProgress(1.0f, 1.0f);
    return status == MP_OUTOFMEMORY ? MP_OUTOFMEMORY : MP_SUCCESS;
}

// Fixes each channel's black and white point from the source once, then searches its gamma by
// halving steps: transform, measure the median, correct, repeat.
int MP_calcPixelAutoRGBTransform(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                                 int dstBytesPerPixel, Params *params)
{
    // On the scale of histogram levels, since it is compared with a median level: 0.5 gives 32768.
    const int target = MP_TruncClamp(params->p[kAutoRGBRowBrightness][0] * 65536.0f, 0, 65536);
    const int iterations = MP_AutoRGBIterations(params->p[kAutoRGBRowIterations][0]);
    std::unique_ptr<uint32_t, MP_FreeDeleter> memory(
        static_cast<uint32_t *>(std::malloc(size_t(3) * 65536 * sizeof(uint32_t))));
    if (!memory)
        return MP_OUTOFMEMORY;
    uint32_t *H[3] = {memory.get(), memory.get() + 65536, memory.get() + 2 * 65536};
    std::memset(memory.get(), 0, size_t(3) * 65536 * sizeof(uint32_t));
    const size_t pixels = MP_PixelCount(width, height);
    for (size_t i = 0; i < pixels; ++i)
        for (int c = 0; c < 3; ++c)
            ++H[c][src[3 * i + c]];
    for (int c = 0; c < 3; ++c)
        accumulate(H[c]);
    // Pixel counts for the two ends, 0.25 % and 99.999 %: a 1000 x 1000 image gives about 2500 and
    // 999990.
    const double low = std::trunc(double(width) * 0.0025 * double(height));
    const double high = std::trunc(double(height) * (double(width) * 0.99999));
    float black[3], white[3], gamma[3], step[3];
    for (int c = 0; c < 3; ++c) {
        black[c] = float(firstLevelReaching(H[c], low)) * MP_INV65535;
        white[c] = float(firstLevelReaching(H[c], high)) * MP_INV65535;
        // Starting at 0.5 with steps of 0.25, 0.125 and so on, the gamma stays strictly between 0
        // and 1, for example 0.5, 0.75, 0.625.
        gamma[c] = 0.5f;
        step[c] = 0.25f;
    }
    std::vector<MP_CompositeStep> steps(static_cast<size_t>(iterations));
    for (MP_CompositeStep &st : steps) {
        st.kernel = KernelName::MP_calcPixelRGBTransform;
        // Captures the locals by reference: gamma and step carry the search from one iteration to
        // the next, so the steps must run in order and before this function returns.
        st.custom = [&](const uint16_t *, uint16_t *out, Params &q) {
            for (int c = 0; c < 3; ++c) {
                q.p[kRGBTransformRowRedBlack + 3 * c][0] = black[c];
                q.p[kRGBTransformRowRedGamma + 3 * c][0] = gamma[c];
                q.p[kRGBTransformRowRedWhite + 3 * c][0] = white[c];
            }
            // Every iteration starts again from the source.
            const int status = MP_RunStepDriver(KernelName::MP_calcPixelRGBTransform, width, height, src, out,
                                                srcBytesPerPixel, dstBytesPerPixel, &q);
            if (status != MP_SUCCESS)  // out of memory or aborted: nothing to measure
                return status;
            // The source counts are no longer needed once the end points are known, so their
            // memory is used again.
            std::memset(memory.get(), 0, size_t(3) * 65536 * sizeof(uint32_t));
            int64_t n = 0;
            // Every second pixel of every second row is enough for a median; n counts the samples
            // taken, 9 for a 5 x 5 image.
            for (int y = 0; y < height; y += 2)
                for (int x = 0; x < width; x += 2, ++n) {
                    const uint16_t *p = out + (int64_t(y) * width + x) * 3;
                    for (int c = 0; c < 3; ++c)
                        ++H[c][p[c]];
                }
            for (int c = 0; c < 3; ++c) {
                accumulate(H[c]);
                const int median = firstLevelReaching(H[c], std::trunc(double(n) * 0.5));
                // A median above the target lowers the gamma, any other raises it, equality
                // included.
                gamma[c] += target < median ? -step[c] : step[c];
                step[c] *= 0.5f;
            }
            return MP_SUCCESS;
        };
    }
    // The gammas computed after the last measurement are not applied.
    const MP_CompositePlan plan{KernelName::MP_calcPixelAutoRGBTransform, kAutoRGBRowCombo, iterations};
    return MP_RunComposite(width, height, src, dst, srcBytesPerPixel, dstBytesPerPixel, params, plan, steps);
}

MP_KernelRows MP_AutoLevelRows()
{
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelWeighedBW).haloOf(MP_HaloConstant(0)).areas(kWeighedBWRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelAutoRGBTransform).haloOf(MP_HaloConstant(0)).areas(kAutoRGBRowAreas),
    };
    return MP_DeclarationsOf(declarations);
}
