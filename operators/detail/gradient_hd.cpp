// Gradient HD sharpening and softening: the gradient weight plane
// (operators/gradient_window.h), the local-contrast image, and the blend of
// that image into the source by the weight.
#include "operators/detail/gradient_hd.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#endif

#include "engine/core_progress.h"
#include "engine/engine_settings.h"
#include "engine/kernel_footprint.h"
#include "engine/mp_types.h"
#include "operators/gradient_window.h"
#include "operators/named_controls.h"
#include "operators/operator_frame.h"
#include "operators/rgb48_lanes.h"

namespace {

// Upper limit of the gradient window's radius in pixels, whatever the slider and scale factors
// give.
const int kHalf = 500;

// Shared by sharpening and softening. The planes belong to runGradient, which frees them once the
// rows are done; the workers only read them.
struct GradientJob
{
    SMTLaunchBlock frame;      // dst: the target
    // 1.0 corresponds to 16384 in the fixed-point blend.
    float strength;            // s
    const uint16_t *weight;    // weight plane
    const uint16_t *contrast;  // local-contrast image
};

GradientJob g_job;

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define MP_GRADIENT_AVX2 1
// The processor is asked once and the answer kept. blendPixels8 is compiled for AVX2 regardless of
// the rest of the file, so it may only be called after this returned true.
bool hasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2") != 0;
    return has;
}
#endif

#if defined(MP_GRADIENT_AVX2)
// The plain blend of the eight pixels at i .. i + 7 for a strength st of at
// most 16384: then c <= 16383, and lc c + s (16384 - c) < 2^30 is the exact
// 64-bit sum, at or above 0, in 32-bit lanes.
__attribute__((target("avx2"))) void blendPixels8(const GradientJob &job, int st, int64_t i)
{
    const __m256i wt = _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(job.weight + i)));
    // Share of the contrast image per pixel, in 1/16384. Dropping two bits brings the weight to 14
    // bits: weight 65535 becomes 16383, and with st = 8192 the share is 8191.
    const __m256i c = _mm256_srli_epi32(_mm256_mullo_epi32(_mm256_set1_epi32(st), _mm256_srli_epi32(wt, 2)), 14);
    const __m256i rest = _mm256_sub_epi32(_mm256_set1_epi32(16384), c);
    // Eight RGB pixels are 24 samples in three vectors, so each pixel's share is repeated three
    // times. Pixel 2 straddles the first two vectors and pixel 5 the last two, which is why the
    // indices 2 and 5 are split.
    const __m256i spread[3] = {_mm256_setr_epi32(0, 0, 0, 1, 1, 1, 2, 2), _mm256_setr_epi32(2, 3, 3, 3, 4, 4, 4, 5),
                               _mm256_setr_epi32(5, 5, 6, 6, 6, 7, 7, 7)};
    const uint16_t *s = job.frame.src + i * 3;
    const uint16_t *lc = job.contrast + i * 3;
    // All three results are computed before anything is stored, so source and target may be the
    // same image.
    __m256i q[3];
    for (int k = 0; k < 3; ++k) {
        const __m256i vs = _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(s + 8 * k)));
        const __m256i vl = _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(lc + 8 * k)));
        const __m256i ck = _mm256_permutevar8x32_epi32(c, spread[k]);
        const __m256i rk = _mm256_permutevar8x32_epi32(rest, spread[k]);
        q[k] = _mm256_srli_epi32(_mm256_add_epi32(_mm256_mullo_epi32(vl, ck), _mm256_mullo_epi32(vs, rk)), 14);
    }
    MP_StoreRgb48x8(job.frame.dst + i * 3, q);
}
#endif

// The plain blend of the pixel at i, strength st in 1/16384.
inline void blendPixel(const GradientJob &job, int64_t st, int64_t i)
{
    const int64_t c = (st * (job.weight[i] >> 2)) >> 14;
    const uint16_t *s = job.frame.src + i * 3;
    const uint16_t *lc = job.contrast + i * 3;
    uint16_t *d = job.frame.dst + i * 3;
    // With st above 16384 the share can exceed 16384, and the source then counts negatively. The
    // blend shoots past the contrast image, so the sum needs 64 bits and the clamp.
    for (int k = 0; k < 3; ++k)
        d[k] = uint16_t(std::clamp<int64_t>((lc[k] * c + s[k] * (16384 - c)) >> 14, 0, 65535));
}

void MP_calcPixelGradientHDSharpen_PlainWorker(TaskFuncParams t)
{
    const GradientJob &job = *static_cast<const GradientJob *>(t.work);
    // Strength 0.5 becomes 8192. The upper limit equals a strength of 64.
    const int64_t st = MP_TruncClamp(job.strength * 16384.0f, 0, 1 << 20);
    const int w = job.frame.width;
#if defined(MP_GRADIENT_AVX2)
    // Beyond 16384 the 32-bit lanes could no longer hold the sums, so stronger settings take the
    // scalar loop below.
    if (hasAvx2() && st <= 16384) {
        for (int y = t.first; y < t.end; ++y) {
            int x = 0;
            // Batches stay inside the row: at width 21 they cover pixels 0 to 15, and the scalar
            // loop does 16 to 20. Both round alike, so no seam shows between them.
            for (; x + 8 <= w; x += 8)
                blendPixels8(job, int(st), int64_t(y) * w + x);
            for (; x < w; ++x)
                blendPixel(job, st, int64_t(y) * w + x);
        }
        return;
    }
#endif
    for (int y = t.first; y < t.end; ++y)
        for (int x = 0; x < w; ++x)
            blendPixel(job, st, int64_t(y) * w + x);
}

// Float version of the blend for masked runs. The result is an effect that MP_OP_ComposeMasked
// lays over the source, and the clamp comes only after that.
void MP_calcPixelGradientHDSharpen_LayerWorker(TaskFuncParams t)
{
    const GradientJob &job = *static_cast<const GradientJob *>(t.work);
    const Params *p = t.params;
    MP_OP_ForEachPixel(t, job.frame, [&](int x, int y, const uint16_t *s, uint16_t *d) {
        const int64_t i = int64_t(y) * job.frame.width + x;
        const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
        // Weight 32768 at strength 0.5 gives about 0.25. Above strength 1 the share may pass 1,
        // and e then runs beyond the contrast image.
        const float u = float(job.weight[i]) * MP_INV65535 * job.strength;
        const uint16_t *lc = job.contrast + i * 3;
        float e[3], c[3];
        for (int k = 0; k < 3; ++k)
            e[k] = u * MP_ToFloat(lc[k]) + (1.0f - u) * o[k];
        MP_OP_ComposeMasked(c, o, e, x, y, job.frame, p);
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16Clamped(c[k]);
    });
}

// Builds the weight plane, has the local-contrast operator write a private image, then blends that
// into the source by weight. The target is written only in the last step, so the source is still
// intact there when both are the same image.
int runGradient(bool soften, int width, int height, uint16_t *src, uint16_t *dst, int bytesIn, int bytesOut,
                Params *params)
{
    const float psf = params->previewscalingfactor, unit = params->unit_kernel_multiplier;
    // Slider 0.4 with both factors at 1 gives 20 pixels. A small slider that truncates to 0 still
    // gets a radius of 1.
    const int r = std::min(
        std::max(1, MP_TruncClamp(double(params->p[kGradientRowRadius][0]) * 50.0 * psf * unit, 0, kHalf)), kHalf);
    // The contour control runs in opposite directions: at 0 sharpening gets c = 0.75 and softening
    // 0, at 1 the other way round.
    const float c = soften ? params->p[kGradientRowContours][0] * 0.75f
                           : (1.0f - params->p[kGradientRowContours][0]) * 0.75f;
    // Ranges from 0.001 at c = 0 to 2.251 at c = 0.75. The small addend keeps it above zero.
    const float k = float(double(c) * double(c)) * 4.0f + 0.001f;
    const float s = params->p[kGradientRowStrength][0];
    // Copied out because the local-contrast step writes its own controls over the same record
    // before it needs this row.
    float spline[MP_MAX_PARAMETERSETS];
    std::memcpy(spline, params->p[kGradientRowMask], sizeof spline);

    const size_t pixels = MP_PixelCount(width, height);
    float *lum = static_cast<float *>(std::malloc(std::max<size_t>(pixels * 4u, 1)));
    uint16_t *weight = static_cast<uint16_t *>(std::malloc(std::max<size_t>(pixels * 2u, 1)));
    uint16_t *contrast = static_cast<uint16_t *>(std::malloc(std::max<size_t>(pixels * 6u, 1)));
    if (!lum || !weight || !contrast) {
        std::free(lum);
        std::free(weight);
        std::free(contrast);
        return MP_OUTOFMEMORY;
    }
    // The whole record is saved, since the step below changes more than a few rows. Allocating it
    // before any work means that a failure here leaves the record unchanged.
    Params *saved = static_cast<Params *>(std::malloc(sizeof(Params)));
    if (!saved) {
        std::free(lum);
        std::free(weight);
        std::free(contrast);
        return MP_OUTOFMEMORY;
    }
    std::memcpy(saved, params, sizeof(Params));

    MP_OP_FillUnitLuminancePlane(width, height, src, lum, params);
    // The weight plane reports over the first half of the caller's progress range and the local
    // contrast over the second. An offset of 20 and a span of 60 become 20 to 50, then 50 to 80.
    const float span = MP_GetProgressSpan() * 0.5f;
    MP_SetProgressRange(MP_GetProgressId(), MP_GetProgressOffset(), span);
    MP_GradientWeightPlane(width, height, lum, weight, r, k, soften, params, MP_PROGRESS_EVERY_BAND);
    MP_SetProgressRange(MP_GetProgressId(), MP_GetProgressOffset() + span, span);
    // Only the weight plane needs the luminance, so it is released before the local-contrast step
    // claims its own memory.
    std::free(lum);

    // The local-contrast step on the caller's record, restored right after.
    MP_NamedControls step(*params, KernelName::MP_calcPixelLocalContrast);
    step.value("Radius") = 0.1f;
    MP_calcKernelWidths(MP_TruncClamp(double(psf) * 50.00000074505806 * double(unit), 0, 1 << 20), params);
    // Here the two operators part: softening blends towards a local-contrast image made at 0,
    // sharpening towards one made at 1.
    step.value("Stärke") = soften ? 0.0f : 1.0f;
    std::memcpy(step.row("Maskierung"), spline, sizeof spline);
    // The caller's combo and areas are left out here. They are applied once, in the final blend,
    // from the restored record.
    std::memset(step.combo(), 0, MP_MAX_PARAMETERSETS * sizeof(float));
    step.combo()[1] = 100.0f;
    std::memset(step.areas(), 0, MP_MAX_PARAMETERSETS * sizeof(float));
    const int lc = MP_RunNamedDriver(step, width, height, src, contrast, bytesIn, bytesOut);
    // Restored before the result is checked, so the failure path hands the caller's record back as
    // well.
    std::memcpy(params, saved, sizeof(Params));
    std::free(saved);
    if (lc != MP_SUCCESS) {
        // Nothing to blend: the private image was never written.
        std::free(weight);
        std::free(contrast);
        return MP_OUTOFMEMORY;
    }

    // Must follow the restore: before it the combo row would still hold the values of the
    // local-contrast step.
    g_job.frame = MP_OP_PrepareFrame(width, height, src, dst, params, kGradientRowCombo,
                                     soften ? KernelName::MP_calcPixelGradientSoften
                                            : KernelName::MP_calcPixelGradientHDSharpen);
    g_job.strength = s;
    g_job.weight = weight;
    g_job.contrast = contrast;
    const TaskFuncParams tfp = MP_OP_Task(params, &g_job);
    // The same workers serve softening, since the direction is already contained in the two
    // planes.
    MP_OP_RunBandedRows(MP_OP_UseMasked(g_job.frame, params) ? MP_calcPixelGradientHDSharpen_LayerWorker
                                                             : MP_calcPixelGradientHDSharpen_PlainWorker,
                        tfp, height, MP_PROGRESS_NEVER);
    std::free(weight);
    std::free(contrast);
    return MP_SUCCESS;
}

} // namespace

int MP_calcPixelGradientHDSharpen(int width, int height, uint16_t *src, uint16_t *dst, int bytesIn, int bytesOut,
                                  Params *params)
{
    return runGradient(false, width, height, src, dst, bytesIn, bytesOut, params);
}

int MP_calcPixelGradientSoften(int width, int height, uint16_t *src, uint16_t *dst, int bytesIn, int bytesOut,
                               Params *params)
{
    return runGradient(true, width, height, src, dst, bytesIn, bytesOut, params);
}

// The halo factor 50 matches the factor that runGradient puts on the radius slider; change both
// together. Unlike the Gaussian operators, these are not marked as needing the whole image.
MP_KernelRows MP_GradientHDRows()
{
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelGradientHDSharpen).haloOf(MP_HaloScaledControl(50.0f)).spline(4)
            .areas(kGradientRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelGradientSoften).haloOf(MP_HaloScaledControl(50.0f)).spline(4)
            .areas(kGradientRowAreas),
    };
    return MP_DeclarationsOf(declarations);
}
