// Local white balance. In place the result is built in the engine's scratch
// block and copied into the target. Tables: MP_workLut
// holds the square (i c)^2, the range weights below, the spatial weight table.
#include "operators/colour/local_whitebalance.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/gauss_kernel_table.h"
#include "engine/lookup_tables.h"
#include "engine/mp_types.h"
#include "engine/spline_curves.h"
#include "operators/bilateral_window.h"
#include "operators/operator_frame.h"
#include "operators/rgb48_lanes.h"

namespace {

struct LocalWBJob
{
    SMTLaunchBlock frame;  // dst = the scratch block
    int radius, step;
    float strength;        // s = slider * 0.45
    const uint16_t *luminance;
    MP_GaussKernelWork kernel;
};

LocalWBJob g_job;

// Range weight of a signed luminance difference d in -65536..65535, stored
// at d + 65536: 1 / (a c + 0.001) with a = d, or -d - 1 below 0 (the linear
// rule MP_LinearRangeWeight(d, kRangeOffset)).
const float kRangeOffset = 0.001f;
float g_rangeWeight[2 * MP_TABLE_SIZE];

const int kLast = MP_TABLE_SIZE - 1;

void MP_calcPixelLocalWhitebalance_LutWorker(TaskFuncParams t)
{
    for (int i = t.first; i < t.end; ++i) {
        const float x = float(i) * MP_INV65535;
        MP_workLut[i] = x * x;
        const float w = 1.0f / (x + kRangeOffset);
        g_rangeWeight[i + MP_TABLE_SIZE] = w;
        g_rangeWeight[-1 - i + MP_TABLE_SIZE] = w;
    }
}

// Effect colour of a pixel from its floats o and its window sums; false for
// an empty window (no weight at all), where the pixel stays as it is.
inline bool effect(const LocalWBJob &job, const MP_BilateralColourSums &sums, const float *o, float *e)
{
    const float sw = sums.w, sr = sums.c[0], sg = sums.c[1], sb = sums.c[2];
    if (!(sw > 0.0f))
        return false;
    const float inv = MP_INV65535 / sw;
    float a[3] = {MP_workLut[MP_ClampIndex(sr * inv * 65535.0f, kLast)],
                  MP_workLut[MP_ClampIndex(sg * inv * 65535.0f, kLast)],
                  MP_workLut[MP_ClampIndex(sb * inv * 65535.0f, kLast)]};
    const float v = std::max(a[0], std::max(a[1], a[2]));
    for (int k = 0; k < 3; ++k)
        a[k] = v > 0.0f ? a[k] / v : 0.0f;
    const float big = 1.0f + (a[0] + a[1] + a[2]) * 0.33333f;
    const float s = job.strength;
    for (int k = 0; k < 3; ++k) {
        const float q = big - a[k];
        e[k] = o[k] * (1.0f - s + s * (q * q));
    }
    return true;
}

#if defined(MP_BILATERAL_AVX2)
// The plain effect of the eight pixels s[0 .. 23] from their window sums,
// one pixel to a lane: the operations of effect() and MP_ToU16Clamped in the
// same order (the limits as maxps/minps with the scalar operand order, the
// squares gathered, the last product in double precision), the channel
// factors then interleaved as the samples are. False, with nothing written,
// when a window is empty: those pixels go one at a time.
__attribute__((target("avx2"))) bool plainPixels8(const LocalWBJob &job, const uint16_t *s, uint16_t *d,
                                                  const MP_BilateralColourSums *sums)
{
    const float *base = reinterpret_cast<const float *>(sums);
    const __m256i stride = _mm256_setr_epi32(0, 4, 8, 12, 16, 20, 24, 28);
    const __m256 sw = _mm256_i32gather_ps(base, stride, 4);
    const __m256 zero = _mm256_setzero_ps(), one = _mm256_set1_ps(1.0f);
    if (_mm256_movemask_ps(_mm256_cmp_ps(sw, zero, _CMP_GT_OQ)) != 0xFF)
        return false;
    const __m256 inv = _mm256_div_ps(_mm256_set1_ps(MP_INV65535), sw);
    const __m256 last = _mm256_set1_ps(float(kLast)), units = _mm256_set1_ps(65535.0f);
    __m256 a[3];
    for (int k = 0; k < 3; ++k) {
        const __m256 c = _mm256_i32gather_ps(base + 1 + k, stride, 4);
        const __m256 x = _mm256_mul_ps(_mm256_mul_ps(c, inv), units);
        a[k] = _mm256_i32gather_ps(MP_workLut, _mm256_cvttps_epi32(_mm256_min_ps(_mm256_max_ps(x, zero), last)), 4);
    }
    const __m256 v = _mm256_max_ps(_mm256_max_ps(a[2], a[1]), a[0]);
    const __m256 some = _mm256_cmp_ps(v, zero, _CMP_GT_OQ);
    for (int k = 0; k < 3; ++k)
        a[k] = _mm256_and_ps(some, _mm256_div_ps(a[k], v));
    const __m256 big = _mm256_add_ps(one, _mm256_mul_ps(_mm256_add_ps(_mm256_add_ps(a[0], a[1]), a[2]),
                                                        _mm256_set1_ps(0.33333f)));
    const __m256 st = _mm256_set1_ps(job.strength);
    const __m256 keep = _mm256_sub_ps(one, st);
    __m256 m[3];
    for (int k = 0; k < 3; ++k) {
        const __m256 q = _mm256_sub_ps(big, a[k]);
        m[k] = _mm256_add_ps(keep, _mm256_mul_ps(st, _mm256_mul_ps(q, q)));
    }
    // Sample 8 g + j belongs to pixel (8 g + j) / 3, channel (8 g + j) % 3.
    const __m256i spread[3] = {_mm256_setr_epi32(0, 0, 0, 1, 1, 1, 2, 2), _mm256_setr_epi32(2, 3, 3, 3, 4, 4, 4, 5),
                               _mm256_setr_epi32(5, 5, 6, 6, 6, 7, 7, 7)};
    __m256 f[3];
    f[0] = _mm256_blend_ps(_mm256_blend_ps(_mm256_permutevar8x32_ps(m[0], spread[0]),
                                           _mm256_permutevar8x32_ps(m[1], spread[0]), 0x92),
                           _mm256_permutevar8x32_ps(m[2], spread[0]), 0x24);
    f[1] = _mm256_blend_ps(_mm256_blend_ps(_mm256_permutevar8x32_ps(m[0], spread[1]),
                                           _mm256_permutevar8x32_ps(m[1], spread[1]), 0x24),
                           _mm256_permutevar8x32_ps(m[2], spread[1]), 0x49);
    f[2] = _mm256_blend_ps(_mm256_blend_ps(_mm256_permutevar8x32_ps(m[0], spread[2]),
                                           _mm256_permutevar8x32_ps(m[1], spread[2]), 0x49),
                           _mm256_permutevar8x32_ps(m[2], spread[2]), 0x92);
    const __m256 toUnit = _mm256_set1_ps(MP_INV65535);
    const __m256d full = _mm256_set1_pd(65535.0);
    __m256i q[3];
    for (int g = 0; g < 3; ++g) {
        const __m256 o = _mm256_mul_ps(
            _mm256_cvtepi32_ps(_mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(s + 8 * g)))),
            toUnit);
        const __m256 e = _mm256_min_ps(_mm256_max_ps(_mm256_mul_ps(o, f[g]), zero), one);
        const __m128i lo = _mm256_cvttpd_epi32(_mm256_mul_pd(_mm256_cvtps_pd(_mm256_castps256_ps128(e)), full));
        const __m128i hi = _mm256_cvttpd_epi32(_mm256_mul_pd(_mm256_cvtps_pd(_mm256_extractf128_ps(e, 1)), full));
        q[g] = _mm256_set_m128i(hi, lo);
    }
    MP_StoreRgb48x8(d, q);
    return true;
}
#endif

// The window sums of a row come first (neighbouring pixels share one walk of
// the window), then each pixel from its own sums.
template <bool Masked>
void rows(TaskFuncParams t)
{
    const LocalWBJob &job = *static_cast<const LocalWBJob *>(t.work);
    const SMTLaunchBlock &b = job.frame;
    const Params *p = t.params;
    const bool pano = MP_UI_GetPanoramaMode() != 0;
    const int w = b.width;
    const int widest = MP_WindowMaxHalfWidth(job.radius, p);
    std::vector<MP_BilateralColourSums> sums(size_t(std::max(w, 0)));
#if defined(MP_BILATERAL_AVX2)
    const bool avx2 = MP_BilateralHasAvx2();
#endif
    for (int y = t.first; y < t.end; ++y) {
        MP_SumLinearRangeColoursRow(y, w, b.height, job.radius, job.step, p, pano, job.luminance, b.src, widest,
                                    kRangeOffset, [](int d) { return g_rangeWeight[d + MP_TABLE_SIZE]; },
                                    sums.data());
        const uint16_t *s = b.src + int64_t(y) * w * 3;
        uint16_t *d = b.dst + int64_t(y) * w * 3;
        int x = 0;
#if defined(MP_BILATERAL_AVX2)
        if (!Masked && avx2)
            for (; x + 8 <= w && plainPixels8(job, s, d, sums.data() + x); x += 8, s += 24, d += 24) {
            }
#endif
        for (; x < w; ++x, s += 3, d += 3) {
            const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
            float e[3], c[3];
            if (Masked && p->geometry_needed != 0 &&
                !(MP_calcGeometryMethodOpacity(x, y, w, b.height, 1, p) > 0.0f)) {
                for (int k = 0; k < 3; ++k)
                    d[k] = MP_ToU16(o[k]);
                continue;
            }
            if (!effect(job, sums[size_t(x)], o, e)) {
                d[0] = s[0];
                d[1] = s[1];
                d[2] = s[2];
                continue;
            }
            if (Masked) {
                MP_OP_ComposeMasked(c, o, e, x, y, b, p);
                for (int k = 0; k < 3; ++k)
                    d[k] = MP_ToU16Clamped(c[k]);
            } else {
                for (int k = 0; k < 3; ++k)
                    d[k] = MP_ToU16Clamped(e[k]);
            }
        }
    }
}

void MP_calcPixelLocalWhitebalance_Worker(TaskFuncParams t) { rows<false>(t); }
void MP_calcPixelLocalWhitebalance_LayerWorker(TaskFuncParams t) { rows<true>(t); }

} // namespace

int MP_calcPixelLocalWhitebalance(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    const MP_WindowRadius wr = MP_WindowRadiusOf(params->p[kLocalWBRowRadius][0], params);
    const size_t pixels = size_t(std::max(width, 0)) * size_t(std::max(height, 0));
    // The workers read the source around each pixel: a target that shares
    // no byte with it is written directly, else a scratch image after the
    // luminance plane, copied at the end. Both lie in the engine's scratch
    // block, which it keeps between runs: no fresh pages per run.
    const bool direct = MP_OP_Apart(src, dst, pixels * 6u);
    uint16_t *block = static_cast<uint16_t *>(MP_GetBuffer(uint64_t(std::max<size_t>(pixels, 1)) * (direct ? 2u : 8u)));
    if (!block)
        return MP_OUTOFMEMORY;
    uint16_t *plane = block;
    uint16_t *scratch = direct ? dst : block + pixels;

    g_job.frame = MP_OP_PrepareFrame(width, height, src, scratch, params, kLocalWBRowCombo,
                                     KernelName::MP_calcPixelLocalWhitebalance);
    g_job.radius = wr.radius;
    g_job.step = wr.step;
    g_job.strength = params->p[kLocalWBRowStrength][0] * 0.45f;
    g_job.luminance = plane;

    MP_OP_FillLuminancePlane(width, height, src, plane, params);

    // lx comes from the untrimmed halo and may reach past the radius: the
    // table is filled for every column the window reads.
    g_job.kernel.radius = wr.radius;
    g_job.kernel.columns = std::min(std::max<int>(params->lx_max, wr.radius), MP_GAUSS_KERNEL_HALF);
    g_job.kernel.factor = MP_GaussKernelFactor(wr.radius);
    MP_OP_RunKernelTable(MP_calcGaussKernelTable_Worker, MP_OP_Task(params, &g_job.kernel), wr.radius);

    const TaskFuncParams tfp = MP_OP_Task(params, &g_job);
    MP_OP_RunTable(MP_calcPixelLocalWhitebalance_LutWorker, tfp);
    MP_OP_RunBandedRows(MP_OP_UseMasked(g_job.frame, params) ? MP_calcPixelLocalWhitebalance_LayerWorker
                                                             : MP_calcPixelLocalWhitebalance_Worker,
                        tfp, height, MP_PROGRESS_EVERY_BAND);
    if (!direct)
        MP_OP_CopyRows(dst, scratch, width, height);
    return MP_SUCCESS;
}

MP_KernelRows MP_LocalWhitebalanceRows()
{
    static constexpr MP_NeutralCondition kNeutralLocalWhitebalance[] = {
        MP_AtMost(1, 0.001f), MP_AtMost(2, 0.001f),
    };
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelLocalWhitebalance).deviceDisabled(36).neutralWhen(kNeutralLocalWhitebalance)
            .haloOf(MP_HaloScaledControl(500.0f)).areas(kLocalWBRowAreas),
    };
    return MP_DeclarationsOf(declarations);
}
