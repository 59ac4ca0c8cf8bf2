// Stripe workers of the composite operators.
#include "operators/composite_workers.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

int32_t MP_flattenWeightLut[65536];

namespace {

const SMTCompositeJob &jobOf(const TaskFuncParams &t)
{
    return *static_cast<const SMTCompositeJob *>(t.work);
}

void mergeRows(TaskFuncParams t)
{
    const SMTCompositeJob &job = jobOf(t);
    const SMTLaunchBlock &b = job.frame;
    const int w = b.width;
    for (int y = t.first; y < t.end; ++y) {
        const int64_t row = int64_t(y) * w * 3;
        const uint16_t *s = b.src + row;
        const uint16_t *l = job.layer + row;
        uint16_t *d = b.dst + row;
        for (int x = 0; x < w; ++x, s += 3, l += 3, d += 3) {
            // Both inputs are read before the output is written (in place).
            const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
            const float e[3] = {MP_ToFloat(l[0]), MP_ToFloat(l[1]), MP_ToFloat(l[2])};
            float c[3];
            MP_OP_ComposeMasked(c, o, e, x, y, b, t.params);
            for (int k = 0; k < 3; ++k)
                d[k] = MP_ToU16Clamped(c[k]);
        }
    }
}

} // namespace

void MP_calcLayerMergeRow2_Worker(TaskFuncParams t) { mergeRows(t); }
void MP_calcLayerMergeRow2B_Worker(TaskFuncParams t) { mergeRows(t); }
void MP_calcLayerMergeRow3_Worker(TaskFuncParams t) { mergeRows(t); }
void MP_calcLayerMergeRow4_Worker(TaskFuncParams t) { mergeRows(t); }
void MP_calcLayerMergeRow8_Worker(TaskFuncParams t) { mergeRows(t); }
void MP_calcLayerMergeRow9_Worker(TaskFuncParams t) { mergeRows(t); }
void MP_calcLayerMergeRow10_Worker(TaskFuncParams t) { mergeRows(t); }

// The areas row the name gives.
const int kRow5Areas = 5;

void MP_calcLayerMergeRow5_Worker(TaskFuncParams t)
{
    const MP_MergeRow5Work *w = static_cast<const MP_MergeRow5Work *>(t.work);
    const Params *p = t.params;
    if (!w || !p || !w->source || !w->effect || !w->target)
        return;
    const bool geometry = p->geometry_needed != 0;
    for (int y = t.first; y < t.end; ++y)
        for (int x = 0; x < w->width; ++x) {
            const int64_t at = (int64_t(y) * w->width + x) * 3;
            const float o[3] = {MP_ToFloat(w->source[at]), MP_ToFloat(w->source[at + 1]),
                                MP_ToFloat(w->source[at + 2])};
            const float e[3] = {MP_ToFloat(w->effect[at]), MP_ToFloat(w->effect[at + 1]),
                                MP_ToFloat(w->effect[at + 2])};
            float g = 1.0f;
            float c[3] = {o[0], o[1], o[2]};
            if (geometry)
                g = MP_calcGeometryMethodOpacity(x, y, w->width, w->height, kRow5Areas, p);
            if (g > 0.0f) {
                MP_calcLayerMethodOpacity(c, o[0], o[1], o[2], e[0], e[1], e[2], w->blendMode, w->opacity);
                if (g < 1.0f)
                    for (int k = 0; k < 3; ++k)
                        c[k] = g * c[k] + (1.0f - g) * o[k];
            }
            for (int k = 0; k < 3; ++k)
                w->target[at + k] = MP_ToU16Clamped(c[k]);
        }
}

void MP_calcWeightedMix_Worker(TaskFuncParams t)
{
    const SMTCompositeJob &job = jobOf(t);
    const SMTLaunchBlock &b = job.frame;
    const int64_t bw = MP_Weight14(b.opacity);
    const int64_t begin = int64_t(t.first) * b.width * 3, stop = int64_t(t.end) * b.width * 3;
    for (int64_t i = begin; i < stop; ++i) {
        const int64_t v = MP_ShiftRightFloor(bw * job.layer[i] + (16384 - bw) * b.src[i], 14);
        // Opacities outside 0..1 extrapolate: limited to the sample range.
        b.dst[i] = uint16_t(std::min<int64_t>(std::max<int64_t>(v, 0), 65535));
    }
}

void MP_calcChannelHistogram_Worker(TaskFuncParams t)
{
    const SMTCompositeJob &job = jobOf(t);
    if (t.i4 < 0 || t.i4 > 7)
        return;
    uint32_t *h = job.histograms + size_t(t.i4) * 65536;
    std::memset(h, 0, 65536 * sizeof(uint32_t));
    const int64_t begin = int64_t(t.first) * job.frame.width * 3, stop = int64_t(t.end) * job.frame.width * 3;
    for (int64_t i = begin; i < stop; ++i)
        ++h[job.frame.src[i]];
}

namespace {

// The sums R + G + B of rows [y0, y1] of the image, a row of width values
// each.
void channelSums(const uint16_t *src, int w, int y0, int y1, int32_t *out)
{
    for (int y = y0; y <= y1; ++y) {
        const uint16_t *p = src + int64_t(y) * w * 3;
        int32_t *o = out + int64_t(y - y0) * w;
        for (int x = 0; x < w; ++x, p += 3)
            o[x] = int32_t(p[0]) + int32_t(p[1]) + int32_t(p[2]);
    }
}

// The flatness weight and the grey value of a pixel from its window sum of
// |S - s| (sum) over n positions.
inline void flatnessOf(int64_t sum, int n, int s, uint16_t *weight, uint16_t *grey)
{
    // (sum / 3) an integer division, / n a float one; n >= 1 (the pixel itself).
    float m = ((float(sum / 3) / float(n)) * MP_INV65535 - 0.025f) / 0.975f;
    m = MP_ClampUnit(m);
    const float v = MP_ClampUnit(2.0f * std::sqrt(m));
    *weight = MP_ToU16(1.0f - v);
    *grey = uint16_t(s / 3);
}

typedef int32_t FlatLanes __attribute__((vector_size(32)));

#if defined(__x86_64__) || defined(__i386__)
// Eight pixels whose 7 columns lie inside the row, in AVX2 lanes: the window
// sums over `rows` rows of the channel sums (q points at column x - 3 of the
// first row, stride w; each lane's sum is at most 49 * 3 * 65535 < 2^24),
// then flatnessOf per lane. trunc(x / 3) of an integer x below 2^24 is exact
// in single precision (the quotient is at most 1/4 off, and a third away
// from the next integer unless x / 3 is one), every later step is the scalar
// float operation in the scalar order, and the sample is trunc(double(x) *
// 65535) as MP_ToU16 makes it.
__attribute__((target("avx2"))) void flatnessEightWide(const int32_t *centre, const int32_t *q, int64_t stride,
                                                       int rows, float n, uint16_t *weight, uint16_t *grey)
{
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(centre));
    __m256i sum = _mm256_setzero_si256();
    for (int r = 0; r < rows; ++r, q += stride) {
        __m256i a = _mm256_abs_epi32(_mm256_sub_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(q)), s));
#pragma GCC unroll 6
        for (int k = 1; k < 7; ++k)
            a = _mm256_add_epi32(
                a, _mm256_abs_epi32(_mm256_sub_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(q + k)), s)));
        sum = _mm256_add_epi32(sum, a);
    }
    const __m256 three = _mm256_set1_ps(3.0f), zero = _mm256_setzero_ps(), unit = _mm256_set1_ps(1.0f);
    const __m256 third = _mm256_round_ps(_mm256_div_ps(_mm256_cvtepi32_ps(sum), three), _MM_FROUND_TO_ZERO);
    __m256 m = _mm256_mul_ps(_mm256_div_ps(third, _mm256_set1_ps(n)), _mm256_set1_ps(MP_INV65535));
    m = _mm256_div_ps(_mm256_sub_ps(m, _mm256_set1_ps(0.025f)), _mm256_set1_ps(0.975f));
    m = _mm256_min_ps(_mm256_max_ps(m, zero), unit);
    __m256 v = _mm256_mul_ps(_mm256_set1_ps(2.0f), _mm256_sqrt_ps(m));
    v = _mm256_min_ps(_mm256_max_ps(v, zero), unit);
    const __m256 x = _mm256_sub_ps(unit, v);
    const __m256d k = _mm256_set1_pd(65535.0);
    const __m128i lo = _mm256_cvttpd_epi32(_mm256_mul_pd(_mm256_cvtps_pd(_mm256_castps256_ps128(x)), k));
    const __m128i hi = _mm256_cvttpd_epi32(_mm256_mul_pd(_mm256_cvtps_pd(_mm256_extractf128_ps(x, 1)), k));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(weight), _mm_packus_epi32(lo, hi));
    const __m256i g = _mm256_cvttps_epi32(_mm256_div_ps(_mm256_cvtepi32_ps(s), three));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(grey),
                     _mm_packus_epi32(_mm256_castsi256_si128(g), _mm256_extracti128_si256(g, 1)));
}
#endif

// The rows [first, end): the sums of the rows they read first (integers, so
// any order gives the same), then eight pixels at a time whose 7 columns lie
// inside the row, one per lane (Wide: in AVX2 lanes, window and weight).
template <bool Wide>
__attribute__((always_inline)) inline void flatnessRows(const SMTCompositeJob &job, int first, int end)
{
    const int w = job.frame.width, h = job.frame.height;
    const int r0 = std::max(0, first - 3), r1 = std::min(h - 1, end - 1 + 3);
    if (first >= end || w <= 0)
        return;
    // Each pool thread keeps its row sums between tasks: a fresh block of
    // this size would come as fresh pages every time.
    thread_local std::vector<int32_t> sums;
    sums.resize(std::max(sums.size(), size_t(r1 - r0 + 1) * size_t(w)));
    channelSums(job.frame.src, w, r0, r1, sums.data());
    for (int y = first; y < end; ++y) {
        const int y0 = std::max(0, y - 3), y1 = std::min(h - 1, y + 3);
        const int32_t *row = sums.data() + int64_t(y - r0) * w;
        const int64_t at = int64_t(y) * w;
        int x = 0;
        auto single = [&](int px) {
            const int s = row[px];
            int64_t sum = 0;
            int n = 0;
            for (int yy = y0; yy <= y1; ++yy) {
                const int32_t *q = sums.data() + int64_t(yy - r0) * w;
                for (int xx = std::max(0, px - 3); xx <= std::min(w - 1, px + 3); ++xx) {
                    sum += std::abs(q[xx] - s);
                    ++n;
                }
            }
            flatnessOf(sum, n, s, job.frame.dst + at + px, job.grey + at + px);
        };
        for (; x < std::min(3, w); ++x)
            single(x);
        const int n = 7 * (y1 - y0 + 1);
        // Each lane's sum is at most 49 * 3 * 65535: no overflow.
        for (; x + 8 + 3 <= w; x += 8) {
#if defined(__x86_64__) || defined(__i386__)
            if constexpr (Wide) {
                flatnessEightWide(row + x, sums.data() + int64_t(y0 - r0) * w + x - 3, w, y1 - y0 + 1, float(n),
                                  job.frame.dst + at + x, job.grey + at + x);
                continue;
            }
#endif
            FlatLanes s;
            std::memcpy(&s, row + x, sizeof s);
            FlatLanes acc = s - s;
            for (int yy = y0; yy <= y1; ++yy) {
                const int32_t *q = sums.data() + int64_t(yy - r0) * w + x - 3;
                for (int k = 0; k < 7; ++k) {
                    FlatLanes v;
                    std::memcpy(&v, q + k, sizeof v);
                    const FlatLanes d = v - s;
                    acc += d < 0 ? -d : d;
                }
            }
            int32_t a[8], c[8];
            std::memcpy(a, &acc, sizeof a);
            std::memcpy(c, &s, sizeof c);
            for (int k = 0; k < 8; ++k)
                flatnessOf(a[k], n, c[k], job.frame.dst + at + x + k, job.grey + at + x + k);
        }
        for (; x < w; ++x)
            single(x);
    }
}

__attribute__((target("avx2"))) void flatnessRowsWide(const SMTCompositeJob &job, int first, int end)
{
    flatnessRows<true>(job, first, end);
}

void flatnessRowsBase(const SMTCompositeJob &job, int first, int end)
{
    flatnessRows<false>(job, first, end);
}

// pow(v / 65535, ex) * 65535 truncated to 0..65535 for every 16-bit v: the
// mix's per-sample value, built once per exponent.
struct PowTable
{
    std::mutex lock;
    std::atomic<uint64_t> key{0};  // 2^32 + the exponent's bits once filled
    int32_t v[65536];
};

const int32_t *powTableOf(float ex)
{
    static PowTable table;
    uint32_t bits;
    std::memcpy(&bits, &ex, sizeof bits);
    const uint64_t key = (uint64_t(1) << 32) | bits;
    if (table.key.load(std::memory_order_acquire) == key)
        return table.v;
    std::lock_guard<std::mutex> guard(table.lock);
    if (table.key.load(std::memory_order_relaxed) != key) {
        for (int i = 0; i < 65536; ++i)
            table.v[i] = MP_TruncClamp(std::pow(float(i) / 65535.0f, ex) * 65535.0f, 0, 65535);
        table.key.store(key, std::memory_order_release);
    }
    return table.v;
}

} // namespace

void MP_calcFlattenLuminanceFlatness_Worker(TaskFuncParams t)
{
    const SMTCompositeJob &job = jobOf(t);
#if defined(__x86_64__) || defined(__i386__)
    static const bool wide = __builtin_cpu_supports("avx2");
#else
    const bool wide = false;
#endif
    wide ? flatnessRowsWide(job, t.first, t.end) : flatnessRowsBase(job, t.first, t.end);
}

void MP_calcPixelFlattenLuminance_WeightLut(float baseLuminance, float strength, float smoothing)
{
    const float w0 = 0.1f + 0.15f * smoothing;
    for (int i = 0; i < 65536; ++i) {
        const float d = std::min(std::fabs(baseLuminance - float(i) / 65535.0f), w0);
        const float q = w0 != 0.0f ? 1.0f - d / w0 : 0.0f;
        const float v = 16383.0f * MP_ClampUnit(std::sqrt(std::max(q, 0.0f))) * strength;
        MP_flattenWeightLut[i] = MP_TruncClamp(v, 0, 16383);
    }
}

namespace {

// One pixel of the flatten mix.
inline void flattenMixPixel(const SMTCompositeJob &job, const int32_t *power, int64_t i)
{
    const int l = job.layer[i] >> 2, o = 16384 - l;
    const int h = MP_flattenWeightLut[job.grey[i]], m = 16384 - h;
    const uint16_t *a = job.frame.src + i * 3;
    uint16_t *bp = job.frame.dst + i * 3;
    for (int k = 0; k < 3; ++k) {
        const int p = power[bp[k]];
        const int inner = MP_ShiftRightFloor(o * int(a[k]) + l * p, 14);
        bp[k] = uint16_t(MP_ShiftRightFloor(m * int(a[k]) + h * inner, 14));
    }
}

void flattenMixRowsBase(const SMTCompositeJob &job, const int32_t *power, int first, int end)
{
    const int w = job.frame.width;
    for (int y = first; y < end; ++y)
        for (int x = 0; x < w; ++x)
            flattenMixPixel(job, power, int64_t(y) * w + x);
}

#if defined(__x86_64__) || defined(__i386__)
// Eight pixels (24 samples) at a time in 32-bit lanes. Every product and sum
// is an integer below 2^31 (weights o + l = m + h = 16384 times samples up to
// 65535), all of them non-negative, so the lanes give the scalar words.
__attribute__((target("avx2"))) void flattenMixRowsWide(const SMTCompositeJob &job, const int32_t *power, int first,
                                                        int end)
{
    const int w = job.frame.width;
    const __m256i one = _mm256_set1_epi32(16384);
    // The pixel of each sample of the three vectors of eight samples.
    const __m256i spread[3] = {_mm256_setr_epi32(0, 0, 0, 1, 1, 1, 2, 2), _mm256_setr_epi32(2, 3, 3, 3, 4, 4, 4, 5),
                               _mm256_setr_epi32(5, 5, 6, 6, 6, 7, 7, 7)};
    for (int y = first; y < end; ++y) {
        const int64_t row = int64_t(y) * w;
        int x = 0;
        for (; x + 8 <= w; x += 8) {
            const int64_t i = row + x;
            const __m256i l = _mm256_srli_epi32(
                _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(job.layer + i))), 2);
            const __m256i g = _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(job.grey + i)));
            const __m256i h = _mm256_i32gather_epi32(MP_flattenWeightLut, g, 4);
            const uint16_t *a = job.frame.src + i * 3;
            uint16_t *bp = job.frame.dst + i * 3;
            __m256i out[3];
            for (int v = 0; v < 3; ++v) {
                const __m256i lv = _mm256_permutevar8x32_epi32(l, spread[v]);
                const __m256i hv = _mm256_permutevar8x32_epi32(h, spread[v]);
                const __m256i av =
                    _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(a + 8 * v)));
                const __m256i bv =
                    _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(bp + 8 * v)));
                const __m256i pv = _mm256_i32gather_epi32(power, bv, 4);
                const __m256i inner = _mm256_srai_epi32(
                    _mm256_add_epi32(_mm256_mullo_epi32(_mm256_sub_epi32(one, lv), av), _mm256_mullo_epi32(lv, pv)),
                    14);
                out[v] = _mm256_srai_epi32(
                    _mm256_add_epi32(_mm256_mullo_epi32(_mm256_sub_epi32(one, hv), av), _mm256_mullo_epi32(hv, inner)),
                    14);
            }
            // Values 0..65535: the unsigned pack keeps them; it packs within
            // 128-bit halves, so the quarters are put back in order.
            const __m256i p01 = _mm256_permute4x64_epi64(_mm256_packus_epi32(out[0], out[1]), 0xD8);
            const __m256i p2 = _mm256_permute4x64_epi64(_mm256_packus_epi32(out[2], out[2]), 0xD8);
            _mm256_storeu_si256(reinterpret_cast<__m256i *>(bp), p01);
            _mm_storeu_si128(reinterpret_cast<__m128i *>(bp + 16), _mm256_castsi256_si128(p2));
        }
        for (; x < w; ++x)
            flattenMixPixel(job, power, row + x);
    }
}
#endif

} // namespace

void MP_calcFlattenLuminanceMix_Worker(TaskFuncParams t)
{
    const SMTCompositeJob &job = jobOf(t);
    const int32_t *power = powTableOf(job.mixExponent);
#if defined(__x86_64__) || defined(__i386__)
    static const bool wide = __builtin_cpu_supports("avx2");
    if (wide) {
        flattenMixRowsWide(job, power, t.first, t.end);
        return;
    }
#endif
    flattenMixRowsBase(job, power, t.first, t.end);
}
