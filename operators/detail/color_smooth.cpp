// Colour and sky smoothing. The main pass reads neighbouring source colours,
// so a target that overlaps the source is written through the scratch image.
// Tables: the difference power P in MP_workLut, the range weights
// 1 / (d / 65535 + 0.05) and the hue weight (i / 65535)^24 in MP_splineLut.
#include "operators/detail/color_smooth.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "operators/bilateral_window.h"
#include "operators/operator_frame.h"

namespace {

struct SmoothJob
{
    SMTLaunchBlock frame;
    int radius, step;
    float exponent;
    float target[3];  // unit vector of the target colour + 0.001
    const uint16_t *luminance;
    bool pano;
    MP_GaussKernelWork kernel;
};

SmoothJob g_job;

// The range weight and the difference power of each |d|, side by side for
// the window walk (copies of the two tables' entries).
alignas(64) float g_rangePower[2 * 65536];

void MP_calcColorSmoothLut_Worker(TaskFuncParams t)
{
    const SmoothJob &job = *static_cast<const SmoothJob *>(t.work);
    MP_FillWindowRangeWeights(t.first, t.end, double(0.05f));
    for (int d = t.first; d < t.end; ++d) {
        const float x = float(double(d) * (1.0 / 65535.0));
        MP_workLut[d] = std::pow(x, job.exponent);
        MP_splineLut[d] = std::pow(x, 24.0f);
        g_rangePower[2 * d] = MP_windowRangeTable[65536 + d];
        g_rangePower[2 * d + 1] = MP_workLut[d];
    }
}

// The effect colour from the window sums of (x, y) (sg the weights, a the
// colours in 16-bit units, sq the power sum); false when the window is empty.
inline bool finishEffect(const SmoothJob &job, float sg, const float *a, float sq, const float *o, bool sky,
                         float *e)
{
    if (!(sg > 0.0f))
        return false;
    const float k = 1.0f / sg;
    const float dd = k * sq;  // share of the unsmoothed colour
    const float u = (k * MP_INV65535) * (1.0f - dd);
    const float ah[3] = {a[0] + 0.001f, a[1] + 0.001f, a[2] + 0.001f};
    const float il = 1.0f / std::sqrt(ah[0] * ah[0] + ah[1] * ah[1] + ah[2] * ah[2]);
    const float s = std::fabs(job.target[0] - ah[0] * il) + std::fabs(job.target[1] - ah[1] * il) +
                    std::fabs(job.target[2] - ah[2] * il);
    const int i = sky ? MP_TruncClamp((3.0f - s) * 21845.0f, -(1 << 30), 1 << 30)
                      : MP_TruncClamp((1.0f - s * 0.33333f) * 65535.0f, -(1 << 30), 1 << 30);
    const float h = MP_splineLut[i & 0xFFFF];
    for (int c = 0; c < 3; ++c) {
        const float cs = u * a[c] + dd * o[c];
        e[c] = cs * h + o[c] * (1.0f - h);
    }
    return true;
}

// Effect colour of (x, y); sky selects the hue index of sky smoothing. False
// when the window is empty.
inline bool smoothEffect(const SmoothJob &job, const Params *p, int x, int y, const float *o, bool sky, float *e)
{
    const int w = job.frame.width;
    const uint16_t *src = job.frame.src;
    const int l0 = job.luminance[int64_t(y) * w + x];
    float sq = 0.0f;
    const MP_BilateralColourSums sums = MP_SumBilateralColours(
        x, y, w, job.frame.height, job.radius, job.step, p, job.pano, job.luminance, src, l0, MP_WindowRangeWeight,
        [&](float g, int dl) { sq += g * MP_workLut[dl < 0 ? -dl : dl]; });
    return finishEffect(job, sums.w, sums.c, sq, o, sky, e);
}

#if defined(MP_BILATERAL_AVX2)
// finishEffect and the clamped write of the eight pixels s[0 .. 23] into
// d[0 .. 23], one pixel to a lane with the same single precision operations
// in the same order (square root and quotients are correctly rounded in
// lanes as well; the write's product is exact in double). False, with
// nothing written, when one of the eight windows is empty.
template <bool Sky>
__attribute__((target("avx2"))) bool finishPixels8(const SmoothJob &job, const uint16_t *s, uint16_t *d,
                                                   const MP_BilateralSumPlanes &sums, int x)
{
    const __m256 sg = _mm256_loadu_ps(sums.w + x);
    const __m256 zero = _mm256_setzero_ps(), one = _mm256_set1_ps(1.0f);
    if (_mm256_movemask_ps(_mm256_cmp_ps(sg, zero, _CMP_GT_OQ)) != 0xFF)
        return false;
    const __m256 a[3] = {_mm256_loadu_ps(sums.r + x), _mm256_loadu_ps(sums.g + x), _mm256_loadu_ps(sums.b + x)};
    const __m256 k = _mm256_div_ps(one, sg);
    const __m256 dd = _mm256_mul_ps(k, _mm256_loadu_ps(sums.q + x));
    const __m256 u = _mm256_mul_ps(_mm256_mul_ps(k, _mm256_set1_ps(MP_INV65535)), _mm256_sub_ps(one, dd));
    const __m256 tiny = _mm256_set1_ps(0.001f);
    const __m256 ah[3] = {_mm256_add_ps(a[0], tiny), _mm256_add_ps(a[1], tiny), _mm256_add_ps(a[2], tiny)};
    const __m256 n2 = _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(ah[0], ah[0]), _mm256_mul_ps(ah[1], ah[1])),
                                    _mm256_mul_ps(ah[2], ah[2]));
    const __m256 il = _mm256_div_ps(one, _mm256_sqrt_ps(n2));
    const __m256 magnitude = _mm256_castsi256_ps(_mm256_set1_epi32(0x7FFFFFFF));
    __m256 sum = zero;
    for (int c = 0; c < 3; ++c) {
        const __m256 t = _mm256_and_ps(magnitude, _mm256_sub_ps(_mm256_set1_ps(job.target[c]),
                                                                _mm256_mul_ps(ah[c], il)));
        sum = c == 0 ? t : _mm256_add_ps(sum, t);
    }
    const __m256 v = Sky ? _mm256_mul_ps(_mm256_sub_ps(_mm256_set1_ps(3.0f), sum), _mm256_set1_ps(21845.0f))
                         : _mm256_mul_ps(_mm256_sub_ps(one, _mm256_mul_ps(sum, _mm256_set1_ps(0.33333f))),
                                         _mm256_set1_ps(65535.0f));
    // MP_TruncClamp to -2^30 .. 2^30, then the low 16 bits: both limits and
    // NaN give index 0, every value strictly between them its truncation.
    const __m256 inside = _mm256_and_ps(_mm256_cmp_ps(v, _mm256_set1_ps(-1073741824.0f), _CMP_GT_OQ),
                                        _mm256_cmp_ps(v, _mm256_set1_ps(1073741824.0f), _CMP_LT_OQ));
    const __m256i i = _mm256_and_si256(_mm256_and_si256(_mm256_cvttps_epi32(v), _mm256_castps_si256(inside)),
                                       _mm256_set1_epi32(0xFFFF));
    const __m256 h = _mm256_i32gather_ps(MP_splineLut, i, 4);
    const __m256 rest = _mm256_sub_ps(one, h);
    __m256i o16[3];
    MP_SplitRgb48x8Wide(s, &o16[0], &o16[1], &o16[2]);
    const __m256d scale = _mm256_set1_pd(65535.0);
    __m256i q[3];
    for (int c = 0; c < 3; ++c) {
        const __m256 o = _mm256_mul_ps(_mm256_cvtepi32_ps(o16[c]), _mm256_set1_ps(MP_INV65535));
        const __m256 cs = _mm256_add_ps(_mm256_mul_ps(u, a[c]), _mm256_mul_ps(dd, o));
        const __m256 e = _mm256_add_ps(_mm256_mul_ps(cs, h), _mm256_mul_ps(o, rest));
        const __m256 l = _mm256_min_ps(_mm256_max_ps(e, zero), one);  // MP_Limit: NaN gives 0
        const __m128i lo = _mm256_cvttpd_epi32(_mm256_mul_pd(_mm256_cvtps_pd(_mm256_castps256_ps128(l)), scale));
        const __m128i hi = _mm256_cvttpd_epi32(_mm256_mul_pd(_mm256_cvtps_pd(_mm256_extractf128_ps(l, 1)), scale));
        q[c] = _mm256_set_m128i(hi, lo);
    }
    // Back to sample order: sample 8 g + j is channel (8 g + j) % 3 of pixel
    // (8 g + j) / 3.
    const __m256i spread[3] = {_mm256_setr_epi32(0, 0, 0, 1, 1, 1, 2, 2), _mm256_setr_epi32(2, 3, 3, 3, 4, 4, 4, 5),
                               _mm256_setr_epi32(5, 5, 6, 6, 6, 7, 7, 7)};
    __m256i samples[3];
    samples[0] = _mm256_blend_epi32(_mm256_blend_epi32(_mm256_permutevar8x32_epi32(q[0], spread[0]),
                                                       _mm256_permutevar8x32_epi32(q[1], spread[0]), 0x92),
                                    _mm256_permutevar8x32_epi32(q[2], spread[0]), 0x24);
    samples[1] = _mm256_blend_epi32(_mm256_blend_epi32(_mm256_permutevar8x32_epi32(q[0], spread[1]),
                                                       _mm256_permutevar8x32_epi32(q[1], spread[1]), 0x24),
                                    _mm256_permutevar8x32_epi32(q[2], spread[1]), 0x49);
    samples[2] = _mm256_blend_epi32(_mm256_blend_epi32(_mm256_permutevar8x32_epi32(q[0], spread[2]),
                                                       _mm256_permutevar8x32_epi32(q[1], spread[2]), 0x49),
                                    _mm256_permutevar8x32_epi32(q[2], spread[2]), 0x92);
    MP_StoreRgb48x8(d, samples);
    return true;
}
#endif

// The window sums of a row first (neighbours share a walk, in lanes where
// the processor has AVX2), then each pixel from its own sums, eight at a
// time where it can.
template <bool Sky>
void plainRows(TaskFuncParams t)
{
    const SmoothJob &job = *static_cast<const SmoothJob *>(t.work);
    const Params *p = t.params;
    const SMTLaunchBlock &b = job.frame;
    const int w = b.width;
    const int widest = MP_WindowMaxHalfWidth(job.radius, p);
#if defined(MP_BILATERAL_AVX2)
    const bool wide = MP_BilateralHasAvx2();
#endif
    std::vector<float> planes(size_t(std::max(w, 0)) * 5u);
    const size_t n = size_t(std::max(w, 0));
    const MP_BilateralSumPlanes sums{planes.data(), planes.data() + n, planes.data() + 2 * n, planes.data() + 3 * n,
                                     planes.data() + 4 * n};
    for (int y = t.first; y < t.end; ++y) {
        const uint16_t *srow = b.src + int64_t(y) * w * 3;
        uint16_t *drow = b.dst + int64_t(y) * w * 3;
        MP_SumTableRangeColoursPowerRow(y, w, b.height, job.radius, job.step, p, job.pano, job.luminance, b.src,
                                        widest, g_rangePower, [](int dl) { return MP_WindowRangeWeight(dl); },
                                        sums);
        for (int x = 0; x < w;) {
#if defined(MP_BILATERAL_AVX2)
            if (wide && x + 8 <= w && finishPixels8<Sky>(job, srow + 3 * x, drow + 3 * x, sums, x)) {
                x += 8;
                continue;
            }
#endif
            // One at a time: the row's tail, or a group of eight with an
            // empty window.
            const int end = std::min(w, x + 8);
            for (; x < end; ++x) {
                const uint16_t *s = srow + 3 * x;
                uint16_t *d = drow + 3 * x;
                const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
                float e[3];
                const float a[3] = {sums.r[x], sums.g[x], sums.b[x]};
                if (!finishEffect(job, sums.w[x], a, sums.q[x], o, Sky, e)) {
                    d[0] = s[0], d[1] = s[1], d[2] = s[2];
                    continue;
                }
                for (int k = 0; k < 3; ++k)
                    d[k] = MP_ToU16Clamped(e[k]);
            }
        }
    }
}

void MP_calcPixelColorSmooth_PlainWorker(TaskFuncParams t) { plainRows<false>(t); }
void MP_calcPixelSkySmooth_PlainWorker(TaskFuncParams t) { plainRows<true>(t); }

// Shared by both operators: the hue index of colour smoothing.
void MP_calcPixelColorSmooth_LayerWorker(TaskFuncParams t)
{
    const SmoothJob &job = *static_cast<const SmoothJob *>(t.work);
    const Params *p = t.params;
    MP_OP_ForEachPixel(t, job.frame, [&](int x, int y, const uint16_t *s, uint16_t *d) {
        const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
        if (p->geometry_needed != 0 &&
            !(MP_calcGeometryMethodOpacity(x, y, job.frame.width, job.frame.height, kColorSmoothRowAreas, p) > 0.0f)) {
            for (int k = 0; k < 3; ++k)
                d[k] = MP_ToU16(o[k]);
            return;
        }
        float e[3], c[3];
        if (!smoothEffect(job, p, x, y, o, false, e)) {
            d[0] = s[0], d[1] = s[1], d[2] = s[2];
            return;
        }
        MP_OP_ComposeMasked(c, o, e, x, y, job.frame, p);
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16Clamped(c[k]);
    });
}

int runSmooth(const char *kernel, MP_TaskFunc plain, int width, int height, uint16_t *src, uint16_t *dst,
              Params *params)
{
    const MP_WindowRadius wr = MP_WindowRadiusOf(params->p[kColorSmoothRowRadius][0], params);
    const size_t pixels = MP_PixelCount(width, height);
    // The workers read only the source and the plane: a target that shares
    // no byte with the source is written directly, else the scratch image,
    // copied at the end. Scratch image and plane lie in the engine's scratch
    // block, which it keeps between runs: no fresh pages per run.
    const bool direct = MP_OP_Apart(src, dst, pixels * 6u);
    uint16_t *block = static_cast<uint16_t *>(MP_GetBuffer(uint64_t(pixels) * 8u));
    if (!block)
        return MP_OUTOFMEMORY;
    uint16_t *scratch = direct ? dst : block;
    uint16_t *plane = block + pixels * 3u;
    g_job.frame = MP_OP_PrepareFrame(width, height, src, scratch, params, kColorSmoothRowCombo, kernel);
    g_job.radius = wr.radius;
    g_job.step = wr.step;
    g_job.exponent = (params->p[kColorSmoothRowSharpness][0] * 0.999f + 0.001f) * 2.0f;
    const float *colour = params->p[kColorSmoothRowColor];
    float tr = colour[2] + 0.001f, tg = colour[3] + 0.001f, tb = colour[4] + 0.001f;
    MP_normalize3(tr, tg, tb);
    g_job.target[0] = tr;
    g_job.target[1] = tg;
    g_job.target[2] = tb;
    g_job.luminance = plane;
    g_job.pano = MP_UI_GetPanoramaMode() != 0;
    MP_FillWindowKernel(wr.radius, params, &g_job.kernel);
    const TaskFuncParams tfp = MP_OP_Task(params, &g_job);
    MP_OP_RunTable(MP_calcColorSmoothLut_Worker, tfp);
    MP_OP_FillLuminancePlane(width, height, src, plane, params);
    MP_OP_RunBandedRows(MP_OP_UseMasked(g_job.frame, params) ? MP_calcPixelColorSmooth_LayerWorker : plain, tfp,
                        height, MP_PROGRESS_EVERY_BAND);
    if (!direct)
        MP_OP_CopyRows(dst, scratch, width, height);
    return MP_SUCCESS;
}

} // namespace

int MP_calcPixelColorSmooth(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runSmooth(KernelName::MP_calcPixelColorSmooth, MP_calcPixelColorSmooth_PlainWorker, width, height, src,
                     dst, params);
}

int MP_calcPixelSkySmooth(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runSmooth(KernelName::MP_calcPixelSkySmooth, MP_calcPixelSkySmooth_PlainWorker, width, height, src, dst,
                     params);
}

MP_KernelRows MP_ColorSmoothRows()
{
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelColorSmooth).deviceDisabled(24).haloOf(MP_HaloScaledControl(500.0f))
            .areas(kColorSmoothRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelSkySmooth).deviceDisabled(23).haloOf(MP_HaloScaledControl(500.0f))
            .areas(kColorSmoothRowAreas),
    };
    return MP_DeclarationsOf(declarations);
}
