// Luminance equalisation operators.
#include "operators/tone/luminance_equalise.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/box_blur.h"
#include "engine/huge_pages.h"
#include "engine/kernel_names.h"
#include "engine/mp_types.h"
#include "operators/composite_runner.h"
#include "operators/composite_workers.h"
#include "operators/tone/auto_levels.h"
#include "operators/tone/gradation_curves.h"
#include "operators/tone/soft_family.h"

namespace {

// Flattening, histogram equalisation and the dynamic curves are assembled here from kernels that
// exist elsewhere; the code mostly computes their control rows and orders the steps. Flattening
// and the single dynamic curve hand a list of steps to the composite runner, the double one drives
// its passes by hand on a private image, and equalisation bends one curve and passes it to the
// curve driver. The flatten job and its planes are file-level state that the entry sets up for its
// row workers.
SMTCompositeJob g_flattenJob;

// The flatness and grey planes and the blur's temporary plane, kept for the
// next run (like the job, one run at a time): fresh pages cost about as much
// as the pass that first writes them. On huge pages, grown when a larger
// image needs more.
std::unique_ptr<uint16_t, MP_FreeDeleter> g_flattenPlanes;
size_t g_flattenPlaneBytes = 0;

// Returns a block of at least the given number of bytes, or null when it cannot be had. The block
// only grows and is not cleared, so it holds whatever the last run left in it.
uint16_t *flattenPlanes(size_t bytes)
{
    if (g_flattenPlaneBytes < bytes) {
        // The old block goes first, so the two never take up memory together. The size drops to 0
        // with it: if the allocation then fails, the next call tries again instead of taking the
        // null pointer for a block that is large enough.
        g_flattenPlanes.reset();
        g_flattenPlaneBytes = 0;
        g_flattenPlanes.reset(static_cast<uint16_t *>(MP_AllocHugeBlock(bytes, MP_HUGE_PAGE_BYTES)));
        if (g_flattenPlanes)
            g_flattenPlaneBytes = bytes;
    }
    return g_flattenPlanes.get();
}

// Overwrites row 0 of the record with the curve. Row 0 is also where the dynamic operators keep
// their intensity, so callers pass values they read beforehand.
void setDynamicCurve(Params &p, float intensity, float compression)
{
    float y[6];
    MP_DynamicLuminanceCurve(intensity, compression, y);
    MP_SetCurveY(p, 0, y[0], y[1], y[2], y[3], y[4], y[5]);
}

} // namespace

void MP_DynamicLuminanceCurve(float intensity, float compression, float y[6])
{
    // d runs from -1 to 1 for an intensity of 0 to 1 and lifts or lowers the inner points; k is
    // its size times the compression and draws them towards the middle. Intensity 0.5 makes both 0
    // and gives the identity curve whatever the compression. Intensity 0.75 with compression 0.5
    // gives d = 0.5 and k = 0.25, hence the inner points 0.32, 0.525, 0.675 and 0.83.
    const float d = 2.0f * (intensity - 0.5f);
    const float k = 2.0f * std::fabs(intensity - 0.5f) * compression;
    y[0] = 0.0f;
    y[5] = 1.0f;
    if (d < 0.0f) {
        y[1] = 0.2f + 0.16f * k + 0.15f * d;
        y[2] = 0.4f + 0.08f * k + 0.24f * d;
        y[3] = 0.6f - 0.08f * k + 0.26f * d;
        y[4] = 0.8f - 0.16f * k + 0.19f * d;
    } else {
        y[1] = 0.2f + 0.16f * k + 0.16f * d;
        y[2] = 0.4f + 0.08f * k + 0.21f * d;
        y[3] = 0.6f - 0.08f * k + 0.19f * d;
        y[4] = 0.8f - 0.16f * k + 0.14f * d;
    }
}

int MP_calcPixelFlattenLuminance(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                                 int dstBytesPerPixel, Params *params)
{
    const float a = params->p[kFlattenRowStrength][0];
    const float g = params->p[kFlattenRowSmoothing][0];
    // Brightness 0 gives an exponent of 1.95, 0.5 gives 1 and 1 gives 0.05, so the exponent stays
    // positive over the slider's range.
    const float gammaExp = (1.0f - params->p[kFlattenRowBrightness][0]) * 1.9f + 0.05f;
    const float *base = params->p[kFlattenRowBase];
    // Luminance of the base colour, whose channels sit in entries 2 to 4 of its row, with the same
    // weights as the record's.
    const float L0 = params->lumr * base[2] + params->lumg * base[3] + params->lumb * base[4];
    const size_t pixels = MP_PixelCount(width, height);
    // Three planes of one 16-bit value per pixel. At least one pixel is asked for, because a
    // request of 0 bytes on the first run would return null and pass for a failed allocation.
    uint16_t *planes = flattenPlanes(std::max<size_t>(pixels, 1) * 3 * sizeof(uint16_t));
    if (!planes)
        return MP_OUTOFMEMORY;
    uint16_t *flat = planes, *grey = planes + pixels, *blurTemp = planes + 2 * pixels;
    std::vector<MP_CompositeStep> steps(3);
    steps[0].kernel = KernelName::MP_calcPixelColorIntensity;
    steps[0].rows = [&](MP_NamedControls &ctl) {
        // Strength 0 sets 0.25 here and strength 1 sets 0; the mask curve is held flat at 1.
        ctl.value("Stärke") = 0.25f - 0.25f * a;
        MP_SetCurveY(ctl.row("Maskierung"), 1, 1, 1, 1, 1, 1);
    };
    steps[1].kernel = KernelName::MP_calcPixelSoftDetail;
    steps[1].rows = [&](Params &p) {
        p.p[kSoftDetailRowSmoothing][0] = g;
        p.p[kSoftDetailRowDetails][0] = 0.0f;
        MP_SetCurveY(p, kSoftDetailRowMask, 1, 1, 1, 1, 1, 1);
    };
    steps[2].share = false;
    // The image pointer handed in is not used: both row passes read the caller's src. The order
    // matters, since the flatness plane has to be filled and blurred before the mix takes it as
    // its layer.
    steps[2].custom = [&](const uint16_t *, uint16_t *out, Params &p) {
        // Starts from an empty job so that no pointer or exponent of an earlier run is carried
        // over.
        g_flattenJob = SMTCompositeJob{};
        g_flattenJob.frame = SMTLaunchBlock{width, height, src, flat, 0, 1.0f};
        g_flattenJob.grey = grey;
        MP_OP_RunBandedRows(MP_calcFlattenLuminanceFlatness_Worker, MP_OP_Task(&p, &g_flattenJob), height,
                            MP_PROGRESS_NEVER);
        // Size 2 in 2 passes: two passes of radius 1 whether the radius is
        // split evenly or portioned, so the form with the kept temporary
        // plane makes the same passes.
        MP_MT_BlurUnsignedShortBufferKernelSizeWithTemp(2, 2, width, height, flat, flat, 2, 2, blurTemp);
        MP_calcPixelFlattenLuminance_WeightLut(L0, a, g);
        // Same source, but the target changes from the flatness plane to the step's output, and
        // the plane becomes an input.
        g_flattenJob.frame = SMTLaunchBlock{width, height, src, out, 0, 1.0f};
        g_flattenJob.layer = flat;
        g_flattenJob.mixExponent = gammaExp;
        MP_OP_RunBandedRows(MP_calcFlattenLuminanceMix_Worker, MP_OP_Task(&p, &g_flattenJob), height,
                            MP_PROGRESS_NEVER);
        return MP_SUCCESS;
    };
    const MP_CompositePlan plan{KernelName::MP_calcPixelFlattenLuminance, kFlattenRowCombo, 2};
    return MP_RunComposite(width, height, src, dst, srcBytesPerPixel, dstBytesPerPixel, params, plan, steps);
}

int MP_calcPixelHistogramEqualize(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                                  int dstBytesPerPixel, Params *params)
{
    // Read before the curve is stored, because the curve replaces this very row.
    const float s = params->p[kHistEqualRowStrength][0];
    std::vector<uint32_t> H(16384);
    MP_SampledLuminanceHistogram(width, height, src, params, H.data());
    // Running sum from bin 10 to bin 16374, in place. Bins 0 to 9 and those above 16374 stay out
    // of it, so large black or burnt-out areas do not bend the curve.
    for (int i = 10; i <= 16373; ++i)
        H[size_t(i) + 1] += H[size_t(i)];
    const uint32_t total = H[16374];
    // Without counts in bins 10..16374 (an almost black or white image) the
    // fractions are undefined: the identity curve then.
    auto c = [&](int i) { return total ? float(H[size_t(i)]) / float(total) : float(i) / 16384.0f; };
    float y[6] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
    if (total) {
        // Each inner point moves from the identity towards the cumulative share at its own x (bin
        // 3276 is about 0.2 of 16384). At full strength the outer two cover 35 % of the way and
        // the middle two 70 %: a share of 0.6 at x = 0.2 lifts y[1] from 0.2 to 0.34.
        y[1] = 0.2f - 0.35f * s * (0.2f - c(3276));
        y[2] = 0.4f - 0.7f * s * (0.4f - c(6553));
        y[3] = 0.6f - 0.7f * s * (0.6f - c(9830));
        y[4] = 0.8f - 0.35f * s * (0.8f - c(13107));
    }
    // The curve goes into the caller's own row 0: the curve driver reads it there.
    MP_SetCurveY(*params, kHistEqualRowStrength, y[0], y[1], y[2], y[3], y[4], y[5]);
    return MP_RunStepDriver(KernelName::MP_calcPixelGradationLagrange, width, height, src, dst, srcBytesPerPixel,
                            dstBytesPerPixel, params);
}

int MP_calcPixelDynamicLuminance(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                                 int dstBytesPerPixel, Params *params)
{
    const float intensity = params->p[kDynLumRowIntensity][0];
    const float compression = params->p[kDynLumRowCompression][0];
    std::vector<MP_CompositeStep> steps(2);
    // First the curve, then a black/white stretch with its spread at 0. The lambda uses the
    // captured sliders, as the curve lands in the row number of the intensity.
    steps[0].kernel = KernelName::MP_calcPixelGradationLagrange;
    steps[0].rows = [&](Params &p) { setDynamicCurve(p, intensity, compression); };
    steps[1].kernel = KernelName::MP_calcPixelWeighedBW;
    steps[1].freshCopy = true;
    steps[1].rows = [](Params &p) { p.p[kWeighedBWRowSpread][0] = 0.0f; };
    const MP_CompositePlan plan{KernelName::MP_calcPixelDynamicLuminance, kDynLumRowCombo, 0};
    return MP_RunComposite(width, height, src, dst, srcBytesPerPixel, dstBytesPerPixel, params, plan, steps);
}

int MP_calcPixelDoubleDynamicLuminance(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                                       int dstBytesPerPixel, Params *params)
{
    const float intensity = params->p[kDynLumRowIntensity][0];
    const float compression = params->p[kDynLumRowCompression][0];
    // Every intermediate result goes here, so the target is not written until the last stage.
    MP_KeptImage priv = MP_TakeKeptImage(width, height, dstBytesPerPixel);
    if (!priv)
        return MP_OUTOFMEMORY;
    std::unique_ptr<Params> copy(new Params(*params));
    // Sets the curve and replaces blend and areas by 0 to 100 and zeros: the caller's own blend
    // must act once on the finished result, not in each pass.
    auto curveRows = [&](Params &p) {
        setDynamicCurve(p, intensity, compression);
        p.p[kCurveRowCombo][0] = 0.0f;
        p.p[kCurveRowCombo][1] = 100.0f;
        std::fill(std::begin(p.p[kCurveRowAreas]), std::end(p.p[kCurveRowAreas]), 0.0f);
    };
    for (int pass = 0; pass < 2; ++pass) {
        *copy = *params;
        // The record was just reset from the caller's, so nothing the previous pass wrote into it
        // carries over. Pass 0 reads the source, pass 1 curves the private image in place.
        curveRows(*copy);
        const int status = MP_RunStepDriver(KernelName::MP_calcPixelGradationLagrange, width, height,
                                            pass == 0 ? src : priv.get(), priv.get(), srcBytesPerPixel,
                                            dstBytesPerPixel, copy.get());
        if (status == MP_OUTOFMEMORY || status == MP_ABORTED)
            return status;
    }
    // Whether the stretch goes straight into the target: decided on the
    // caller's own combo and areas.
    const SMTLaunchBlock head = MP_OP_PrepareFrame(width, height, src, dst, params, kDynLumRowCombo,
                                                   KernelName::MP_calcPixelDoubleDynamicLuminance);
    const bool masked = MP_OP_UseMasked(head, params);
    *copy = *params;
    copy->p[kWeighedBWRowSpread][0] = 0.0f;
    copy->p[kWeighedBWRowCombo][0] = 0.0f;
    copy->p[kWeighedBWRowCombo][1] = 100.0f;
    std::fill(std::begin(copy->p[kWeighedBWRowAreas]), std::end(copy->p[kWeighedBWRowAreas]), 0.0f);
    // With no mask there is nothing to merge, so the stretch writes straight into the target and
    // saves a copy.
    if (!masked)
        return MP_RunStepDriver(KernelName::MP_calcPixelWeighedBW, width, height, priv.get(), dst, srcBytesPerPixel,
                                dstBytesPerPixel, copy.get()) == MP_OUTOFMEMORY
                   ? MP_OUTOFMEMORY
                   : MP_SUCCESS;
    // With a mask the stretch stays in the private image: the merge still needs the untouched
    // source, which may be the same buffer as the target.
    const int stretched = MP_RunStepDriver(KernelName::MP_calcPixelWeighedBW, width, height, priv.get(), priv.get(),
                                           srcBytesPerPixel, dstBytesPerPixel, copy.get());
    if (stretched == MP_OUTOFMEMORY || stretched == MP_ABORTED)
        return stretched;
    // The stretch prepared areas of its own: the caller's are prepared again.
    MP_CompositeMergeOrCopy(width, height, src, dst, priv.get(), dstBytesPerPixel, params,
                            KernelName::MP_calcPixelDoubleDynamicLuminance, kDynLumRowCombo);
    return MP_SUCCESS;
}

MP_KernelRows MP_LuminanceEqualiseRows()
{
    // Static, so the table outlives the call. The double variant shares the row layout of the
    // single one and therefore names the same areas row.
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelFlattenLuminance).haloOf(MP_HaloConstant(0)).areas(kFlattenRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelHistogramEqualize).haloOf(MP_HaloConstant(0)).areas(kHistEqualRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelDynamicLuminance).haloOf(MP_HaloConstant(0)).areas(kDynLumRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelDoubleDynamicLuminance).haloOf(MP_HaloConstant(0)).areas(kDynLumRowAreas),
    };
    return MP_DeclarationsOf(declarations);
}
