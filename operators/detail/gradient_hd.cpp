// Gradient HD sharpening and softening. The gradient weights D1[i] =
// sign(i) r / (|i| + 1) and D2 = |D1| are kept for every offset the window
// reads (lx comes from the engine's untrimmed halo and may reach past r). The
// power curve x^k lives in MP_workLut during the gradient pass.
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
#include "operators/tone/local_contrast.h"
#include "operators/operator_frame.h"
#include "operators/rgb48_lanes.h"

namespace {

const int kHalf = 500;

struct GradientJob
{
    SMTLaunchBlock frame;      // dst: the target in the final pass
    int radius;
    float exponent;            // k
    float strength;            // s
    const float *luminance;    // float plane 0..1
    uint16_t *weight;          // weight plane
    const uint16_t *contrast;  // local-contrast image
    bool soften;
};

GradientJob g_job;
inline float d1(int i) { return MP_KernelWeight(i); }
inline float d2(int i) { return MP_KernelAbsWeight(i); }

void MP_calcGradientPowLut_Worker(TaskFuncParams t)
{
    const GradientJob &job = *static_cast<const GradientJob *>(t.work);
    for (int i = t.first; i < t.end; ++i)
        MP_workLut[i] = std::pow(float(i) * MP_INV65535, job.exponent);
}

// The weight of one pixel from its two window sums.
template <bool Soften>
inline uint16_t gradientWeight(float sx, float ax, float sy, float ay)
{
    const float gx = ax > 0.0f ? 5.0f * sx / ax : sx;
    const float gy = ay > 0.0f ? 5.0f * sy / ay : sy;
    const float g = std::min(1.0f, std::fabs(gx) + std::fabs(gy));
    const float idx = Soften ? 65535.0f * (1.0f - g) : 65535.0f * g;
    return uint16_t(MP_TruncClamp(65535.0f * MP_workLut[MP_ClampIndex(idx, 65535)], 0, 65535));
}

// The window sums of pixel (x, y), columns clipped to the image.
inline void gradientSums(const GradientJob &job, const Params *p, int x, int y, float *sxOut, float *axOut,
                         float *syOut, float *ayOut)
{
    const int w = job.frame.width, h = job.frame.height, r = job.radius;
    // The centre's luminance from the same plane as its neighbours', so
    // that a flat area has no gradient at all (a float luminance of
    // the pixel differs from the 14-bit plane by a constant, which
    // the border-clipped windows turn into a gradient).
    const float l0 = job.luminance[int64_t(y) * w + x];
    float sx = 0.0f, ax = 0.0f, sy = 0.0f, ay = 0.0f;
    const int dy0 = std::max(-r, -y), dy1 = std::min(r, h - 1 - y);
    for (int dy = dy0; dy <= dy1; ++dy) {
        const int hw = std::min<int>(std::max<int>(p->lx[kHalf + dy], 0), kHalf);
        const int dx0 = std::max(-hw, -x), dx1 = std::min(hw, w - 1 - x);
        const float *row = job.luminance + int64_t(y + dy) * w + x;
        const float wy = d1(dy);
        float rowx = 0.0f, rowa = 0.0f, rowy = 0.0f;
        for (int dx = dx0; dx <= dx1; ++dx) {
            const float d = l0 - row[dx];
            rowx += d1(dx) * d;
            rowa += d2(dx);
            rowy += wy * d;
        }
        sx += rowx;
        ax += rowa;
        sy += rowy;
        if (dx1 >= dx0)
            ay += float(dx1 - dx0 + 1) * d2(dy);
    }
    *sxOut = sx;
    *axOut = ax;
    *syOut = sy;
    *ayOut = ay;
}

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define MP_GRADIENT_AVX2 1
bool hasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2") != 0;
    return has;
}

// gradientSums for the 16 pixels x .. x + 15 of row y, one to a lane, whose
// windows all lie inside the image's columns: the same single precision
// operations per lane in the same order (no fused multiply-add). The column
// sums ax and ay are the same for all of them and come from the caller.
__attribute__((target("avx2"))) void gradientSums16(const GradientJob &job, const Params *p, int x, int y,
                                                      float *sx, float *sy)
{
    const int w = job.frame.width, h = job.frame.height, r = job.radius;
    const float *centre = job.luminance + int64_t(y) * w + x;
    const __m256 l0a = _mm256_loadu_ps(centre), l0b = _mm256_loadu_ps(centre + 8);
    __m256 sxa = _mm256_setzero_ps(), sxb = _mm256_setzero_ps(), sya = _mm256_setzero_ps(),
           syb = _mm256_setzero_ps();
    const int dy0 = std::max(-r, -y), dy1 = std::min(r, h - 1 - y);
    for (int dy = dy0; dy <= dy1; ++dy) {
        const int hw = std::min<int>(std::max<int>(p->lx[kHalf + dy], 0), kHalf);
        const float *row = job.luminance + int64_t(y + dy) * w + x;
        const __m256 wy = _mm256_set1_ps(d1(dy));
        __m256 rxa = _mm256_setzero_ps(), rxb = _mm256_setzero_ps(), rya = _mm256_setzero_ps(),
               ryb = _mm256_setzero_ps();
        for (int dx = -hw; dx <= hw; ++dx) {
            const __m256 k = _mm256_set1_ps(d1(dx));
            const __m256 da = _mm256_sub_ps(l0a, _mm256_loadu_ps(row + dx));
            const __m256 db = _mm256_sub_ps(l0b, _mm256_loadu_ps(row + dx + 8));
            rxa = _mm256_add_ps(rxa, _mm256_mul_ps(k, da));
            rxb = _mm256_add_ps(rxb, _mm256_mul_ps(k, db));
            rya = _mm256_add_ps(rya, _mm256_mul_ps(wy, da));
            ryb = _mm256_add_ps(ryb, _mm256_mul_ps(wy, db));
        }
        sxa = _mm256_add_ps(sxa, rxa);
        sxb = _mm256_add_ps(sxb, rxb);
        sya = _mm256_add_ps(sya, rya);
        syb = _mm256_add_ps(syb, ryb);
    }
    _mm256_storeu_ps(sx, sxa);
    _mm256_storeu_ps(sx + 8, sxb);
    _mm256_storeu_ps(sy, sya);
    _mm256_storeu_ps(sy + 8, syb);
}

// gradientWeight for eight pixels with the same column sums ax and ay, one
// to a lane: the same single precision operations (the limits as
// minps/maxps with the scalar operand order, the curve gathered).
template <bool Soften>
__attribute__((target("avx2"))) void gradientWeights8(const float *sx, float ax, const float *sy, float ay,
                                                        uint16_t *out)
{
    const __m256 five = _mm256_set1_ps(5.0f), one = _mm256_set1_ps(1.0f), zero = _mm256_setzero_ps();
    const __m256 top = _mm256_set1_ps(65535.0f);
    const __m256 magnitude = _mm256_castsi256_ps(_mm256_set1_epi32(0x7fffffff));
    __m256 gx = _mm256_loadu_ps(sx), gy = _mm256_loadu_ps(sy);
    if (ax > 0.0f)
        gx = _mm256_div_ps(_mm256_mul_ps(five, gx), _mm256_set1_ps(ax));
    if (ay > 0.0f)
        gy = _mm256_div_ps(_mm256_mul_ps(five, gy), _mm256_set1_ps(ay));
    const __m256 g = _mm256_min_ps(_mm256_add_ps(_mm256_and_ps(gx, magnitude), _mm256_and_ps(gy, magnitude)), one);
    const __m256 idx = _mm256_mul_ps(top, Soften ? _mm256_sub_ps(one, g) : g);
    const __m256i at = _mm256_cvttps_epi32(_mm256_min_ps(_mm256_max_ps(idx, zero), top));
    const __m256 v = _mm256_mul_ps(top, _mm256_i32gather_ps(MP_workLut, at, 4));
    const __m256i w = _mm256_cvttps_epi32(_mm256_min_ps(_mm256_max_ps(v, zero), top));
    const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi32(w, w), 0xD8);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(out), _mm256_castsi256_si128(packed));
}
#endif

template <bool Soften>
void gradientRows(TaskFuncParams t)
{
    const GradientJob &job = *static_cast<const GradientJob *>(t.work);
    const Params *p = t.params;
    const int w = job.frame.width, h = job.frame.height, r = job.radius;
#if defined(MP_GRADIENT_AVX2)
    const bool avx2 = hasAvx2();
    // The widest row of the window: pixels at least that far from both
    // side edges read whole rows.
    int widest = 0;
    for (int dy = -r; dy <= r; ++dy)
        widest = std::max(widest, std::min<int>(std::max<int>(p->lx[kHalf + dy], 0), kHalf));
#endif
    for (int y = t.first; y < t.end; ++y) {
        uint16_t *out = job.weight + int64_t(y) * w;
        int x = 0;
#if defined(MP_GRADIENT_AVX2)
        if (avx2 && widest + 16 + widest <= w) {
            for (; x < widest; ++x) {
                float sx, ax, sy, ay;
                gradientSums(job, p, x, y, &sx, &ax, &sy, &ay);
                out[x] = gradientWeight<Soften>(sx, ax, sy, ay);
            }
            // The column sums of an unclipped window, added as the pixel
            // walk adds them.
            float ax = 0.0f, ay = 0.0f;
            const int dy0 = std::max(-r, -y), dy1 = std::min(r, h - 1 - y);
            for (int dy = dy0; dy <= dy1; ++dy) {
                const int hw = std::min<int>(std::max<int>(p->lx[kHalf + dy], 0), kHalf);
                float rowa = 0.0f;
                for (int dx = -hw; dx <= hw; ++dx)
                    rowa += d2(dx);
                ax += rowa;
                ay += float(2 * hw + 1) * d2(dy);
            }
            float sx[16], sy[16];
            for (; x + 16 + widest <= w; x += 16) {
                gradientSums16(job, p, x, y, sx, sy);
                gradientWeights8<Soften>(sx, ax, sy, ay, out + x);
                gradientWeights8<Soften>(sx + 8, ax, sy + 8, ay, out + x + 8);
            }
        }
#endif
        for (; x < w; ++x) {
            float sx, ax, sy, ay;
            gradientSums(job, p, x, y, &sx, &ax, &sy, &ay);
            out[x] = gradientWeight<Soften>(sx, ax, sy, ay);
        }
    }
}

void MP_calcPixelGradientHDSharpen_MainWorker(TaskFuncParams t) { gradientRows<false>(t); }
void MP_calcPixelGradientSoften_MainWorker(TaskFuncParams t) { gradientRows<true>(t); }

#if defined(MP_GRADIENT_AVX2)
// The plain blend of the eight pixels at i .. i + 7 for a strength st of at
// most 16384: then c <= 16383, and lc c + s (16384 - c) < 2^30 is the exact
// 64-bit sum, at or above 0, in 32-bit lanes.
__attribute__((target("avx2"))) void blendPixels8(const GradientJob &job, int st, int64_t i)
{
    const __m256i wt = _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(job.weight + i)));
    const __m256i c = _mm256_srli_epi32(_mm256_mullo_epi32(_mm256_set1_epi32(st), _mm256_srli_epi32(wt, 2)), 14);
    const __m256i rest = _mm256_sub_epi32(_mm256_set1_epi32(16384), c);
    const __m256i spread[3] = {_mm256_setr_epi32(0, 0, 0, 1, 1, 1, 2, 2), _mm256_setr_epi32(2, 3, 3, 3, 4, 4, 4, 5),
                               _mm256_setr_epi32(5, 5, 6, 6, 6, 7, 7, 7)};
    const uint16_t *s = job.frame.src + i * 3;
    const uint16_t *lc = job.contrast + i * 3;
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
    for (int k = 0; k < 3; ++k)
        d[k] = uint16_t(std::clamp<int64_t>((lc[k] * c + s[k] * (16384 - c)) >> 14, 0, 65535));
}

void MP_calcPixelGradientHDSharpen_PlainWorker(TaskFuncParams t)
{
    const GradientJob &job = *static_cast<const GradientJob *>(t.work);
    const int64_t st = MP_TruncClamp(job.strength * 16384.0f, 0, 1 << 20);
    const int w = job.frame.width;
#if defined(MP_GRADIENT_AVX2)
    if (hasAvx2() && st <= 16384) {
        for (int y = t.first; y < t.end; ++y) {
            int x = 0;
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

void MP_calcPixelGradientHDSharpen_LayerWorker(TaskFuncParams t)
{
    const GradientJob &job = *static_cast<const GradientJob *>(t.work);
    const Params *p = t.params;
    MP_OP_ForEachPixel(t, job.frame, [&](int x, int y, const uint16_t *s, uint16_t *d) {
        const int64_t i = int64_t(y) * job.frame.width + x;
        const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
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

// D1[i] = sign(i) r / (|i| + 1) and D2 = |D1| for every offset the window
// reads (up to max(r, lx_max)); 0 beyond.
void fillGradientWeights(int r, const Params *params)
{
    const int cols = std::min(std::max<int>(r, params->lx_max), kHalf);
    for (int i = -kHalf; i <= kHalf; ++i) {
        const float v = std::abs(i) <= cols ? MP_sign(float(i)) * float(r) / float(std::abs(i) + 1) : 0.0f;
        MP_KernelWeightLut[i + kHalf] = v;
        MP_KernelAbsWeightLut[i + kHalf] = std::fabs(v);
    }
}

int runGradient(bool soften, int width, int height, uint16_t *src, uint16_t *dst, int bytesIn, int bytesOut,
                Params *params)
{
    const float psf = params->previewscalingfactor, unit = params->unit_kernel_multiplier;
    const int r = std::min(
        std::max(1, MP_TruncClamp(double(params->p[kGradientRowRadius][0]) * 50.0 * psf * unit, 0, kHalf)), kHalf);
    const float c = soften ? params->p[kGradientRowContours][0] * 0.75f
                           : (1.0f - params->p[kGradientRowContours][0]) * 0.75f;
    const float k = float(double(c) * double(c)) * 4.0f + 0.001f;
    const float s = params->p[kGradientRowStrength][0];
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
    Params *saved = static_cast<Params *>(std::malloc(sizeof(Params)));
    if (!saved) {
        std::free(lum);
        std::free(weight);
        std::free(contrast);
        return MP_OUTOFMEMORY;
    }
    std::memcpy(saved, params, sizeof(Params));

    g_job.frame = MP_OP_PlainFrame(width, height, src, dst);
    g_job.radius = r;
    g_job.exponent = k;
    g_job.strength = s;
    g_job.luminance = lum;
    g_job.weight = weight;
    g_job.contrast = contrast;
    g_job.soften = soften;
    TaskFuncParams tfp = MP_OP_Task(params, &g_job);
    MP_OP_RunTable(MP_calcGradientPowLut_Worker, tfp);
    MP_OP_FillUnitLuminancePlane(width, height, src, lum, params);
    fillGradientWeights(r, params);

    const float span = MP_GetProgressSpan() * 0.5f;
    MP_SetProgressRange(MP_GetProgressId(), MP_GetProgressOffset(), span);
    MP_OP_RunBandedRows(soften ? MP_calcPixelGradientSoften_MainWorker : MP_calcPixelGradientHDSharpen_MainWorker,
                        tfp, height, MP_PROGRESS_EVERY_BAND);
    MP_SetProgressRange(MP_GetProgressId(), MP_GetProgressOffset() + span, span);
    std::free(lum);

    // The local-contrast step on the caller's record, restored right after.
    params->p[kLocalContrastRowRadius][0] = 0.1f;
    MP_calcKernelWidths(MP_TruncClamp(double(psf) * 50.00000074505806 * double(unit), 0, 1 << 20), params);
    params->p[kLocalContrastRowStrength][0] = soften ? 0.0f : 1.0f;
    std::memcpy(params->p[kLocalContrastRowMask], spline, sizeof spline);
    std::memset(params->p[kLocalContrastRowCombo], 0, sizeof params->p[kLocalContrastRowCombo]);
    params->p[kLocalContrastRowCombo][1] = 100.0f;
    std::memset(params->p[kLocalContrastRowAreas], 0, sizeof params->p[kLocalContrastRowAreas]);
    const int lc = MP_calcPixelLocalContrast(width, height, src, contrast, bytesIn, bytesOut, params);
    std::memcpy(params, saved, sizeof(Params));
    std::free(saved);
    if (lc != MP_SUCCESS) {
        // Nothing to blend: the private image was never written.
        std::free(weight);
        std::free(contrast);
        return MP_OUTOFMEMORY;
    }

    g_job.frame = MP_OP_PrepareFrame(width, height, src, dst, params, kGradientRowCombo,
                                     soften ? KernelName::MP_calcPixelGradientSoften
                                            : KernelName::MP_calcPixelGradientHDSharpen);
    tfp = MP_OP_Task(params, &g_job);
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

void MP_GradientEdgeMap(int width, int height, const float *luminance, uint16_t *map, int radius, float exponent,
                        Params *params)
{
    g_job.frame = MP_OP_PlainFrame(width, height, nullptr, nullptr);
    g_job.radius = std::min(std::max(radius, 1), kHalf - 1);
    g_job.exponent = exponent;
    g_job.luminance = luminance;
    g_job.weight = map;
    g_job.soften = false;
    const TaskFuncParams tfp = MP_OP_Task(params, &g_job);
    MP_OP_RunTable(MP_calcGradientPowLut_Worker, tfp);
    fillGradientWeights(g_job.radius, params);
    MP_OP_RunBandedRows(MP_calcPixelGradientHDSharpen_MainWorker, tfp, height, MP_PROGRESS_NEVER);
}
