// Mask map helpers: luminance plane, blur, normalise, invert, intersect, mask
// preview, blend through a mask and the detail map.
#include "engine/mask_maps.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "engine/box_blur.h"
#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "engine/pixel_math.h"
#include "engine/spline_curves.h"
#include "engine/thread_pool.h"

namespace {

// Arguments of the row workers of one helper call (lives on the caller's
// stack until every stripe is done).
struct MapWork
{
    int width = 0;
    int height = 0;
    uint16_t *map = nullptr;
    const uint16_t *other = nullptr;  // criterion map, mask or snapshot
    uint16_t *image = nullptr;
    int value = 0;                    // opacity, minimum
    int range = 0;                    // maximum - minimum
    const uint16_t *stretched = nullptr;  // stretch result by value - minimum, or null
    uint16_t *stripeMin = nullptr;
    uint16_t *stripeMax = nullptr;
    // Detail map: from the luminance plane, or (luminance null) from the
    // RGB48 image, each stripe making the luminance of its rows and the one
    // above and below itself.
    const uint16_t *luminance = nullptr;
    const uint16_t *source = nullptr;
    uint16_t *luminanceOut = nullptr;  // from the image: the stripe's own luminance rows stored here, or null
    float floor = 0.0f;
    float bias = 0.0f;
    float sign = 1.0f;
    bool panorama = false;
    float exponent = 1.0f;
    // Banded blur.
    int kernelSize = 0;
    int passes = 0;
    std::atomic<bool> failed{false};
};

// Stripe k (1-based) of n ends at row trunc(k * rows / n); empty stripes are
// skipped. Field i4 carries the stripe's 0-based number.
void submitStripes(MP_TaskFunc worker, MapWork *work, Params *params, int rows, int n)
{
    n = std::max(1, n);
    TaskFuncParams t{};
    t.params = params;
    t.work = work;
    int start = 0;
    for (int k = 1; k <= n; ++k) {
        const int end = std::min(rows, int(int64_t(k) * rows / n));
        if (end <= start)
            continue;
        t.first = start;
        t.end = end;
        t.i4 = k - 1;
        MP_MT_SubmitTask(worker, t);
        start = end;
    }
}

void runStripes(MP_TaskFunc worker, MapWork *work, Params *params, int rows, int n)
{
    submitStripes(worker, work, params, rows, n);
    MP_MT_WaitForTasks();
}

// Submits the companion's tasks of one phase, if any.
void submitCompanion(const MP_DetailMaskCompanion *c, void (*MP_DetailMaskCompanion::*which)(void *))
{
    if (c && c->*which)
        (c->*which)(c->context);
}

size_t rowOffset(const MapWork *w, int y)
{
    return size_t(y) * size_t(w->width);
}

void minMaxWorker(TaskFuncParams t)
{
    MapWork *w = static_cast<MapWork *>(t.work);
    uint16_t lo = 65535;
    uint16_t hi = 0;
    const uint16_t *v = w->map + rowOffset(w, t.first);
    const size_t n = rowOffset(w, t.end) - rowOffset(w, t.first);
    for (size_t i = 0; i < n; ++i) {
        lo = std::min(lo, v[i]);
        hi = std::max(hi, v[i]);
    }
    w->stripeMin[t.i4] = lo;
    w->stripeMax[t.i4] = hi;
}

void stretchWorker(TaskFuncParams t)
{
    MapWork *w = static_cast<MapWork *>(t.work);
    uint16_t *v = w->map + rowOffset(w, t.first);
    const size_t n = rowOffset(w, t.end) - rowOffset(w, t.first);
    if (w->stretched) {
        // Every value lies between the map's minimum and maximum.
        for (size_t i = 0; i < n; ++i)
            v[i] = w->stretched[v[i] - w->value];
        return;
    }
    for (size_t i = 0; i < n; ++i)
        v[i] = MP_NormalizedMapValue(v[i], w->value, w->value + w->range);
}

void invertWorker(TaskFuncParams t)
{
    MapWork *w = static_cast<MapWork *>(t.work);
    uint16_t *v = w->map + rowOffset(w, t.first);
    const size_t n = rowOffset(w, t.end) - rowOffset(w, t.first);
    for (size_t i = 0; i < n; ++i)
        v[i] = uint16_t(~v[i]);
}

void intersectWorker(TaskFuncParams t)
{
    MapWork *w = static_cast<MapWork *>(t.work);
    uint16_t *m = w->map + rowOffset(w, t.first);
    const uint16_t *c = w->other + rowOffset(w, t.first);
    const size_t n = rowOffset(w, t.end) - rowOffset(w, t.first);
    for (size_t i = 0; i < n; ++i)
        m[i] = std::min(m[i], c[i]);
}

void previewWorker(TaskFuncParams t)
{
    MapWork *w = static_cast<MapWork *>(t.work);
    const int64_t o = w->value;
    for (int y = t.first; y < t.end; ++y) {
        uint16_t *px = w->image + rowOffset(w, y) * 3;
        const uint16_t *m = w->other + rowOffset(w, y);
        for (int x = 0; x < w->width; ++x) {
            for (int c = 0; c < 3; ++c) {
                const int64_t v = (o * m[x] + int64_t(px[3 * x + c]) * (16384 - o)) >> 14;
                // Through a float 0..1 and back, as the preview always did: a
                // value may lose one unit here.
                const float f = float(v) / 65535.0f;
                px[3 * x + c] = uint16_t(MP_TruncClamp(f * 65535.0f, 0, 65535));
            }
        }
    }
}

void blendThroughWorker(TaskFuncParams t)
{
    MapWork *w = static_cast<MapWork *>(t.work);
    for (int y = t.first; y < t.end; ++y) {
        uint16_t *px = w->image + rowOffset(w, y) * 3;
        const uint16_t *s = w->other + rowOffset(w, y) * 3;
        const uint16_t *m = w->map + rowOffset(w, y);
        for (int x = 0; x < w->width; ++x) {
            const uint32_t a = m[x] >> 2;
            for (int c = 0; c < 3; ++c)
                px[3 * x + c] = uint16_t((px[3 * x + c] * a + s[3 * x + c] * (16384u - a)) >> 14);
        }
    }
}

// ---- Detail map ---------------------------------------------------------------

// The detail curve table: process-wide, kept between calls. Its values are
// 16-bit, so it keeps them in 16 bits (half the cache of 32-bit slots); one
// entry more at the end lets a 32-bit gather at the last index stay inside.
std::vector<uint16_t> &detailTable()
{
    static std::vector<uint16_t> table(MP_DETAIL_TABLE_SIZE + 1, 0);
    return table;
}

// The exponent the table was last built for (none yet: not a number).
float g_detailTableExponent = std::nanf("");

void detailTableWorker(TaskFuncParams t)
{
    const MapWork *w = static_cast<const MapWork *>(t.work);
    std::vector<uint16_t> &table = detailTable();
    for (int a = t.first; a < t.end; ++a) {
        const float v = float(std::pow(double(a) / double(MP_DETAIL_TABLE_SIZE), double(w->exponent)));
        table[size_t(a)] = uint16_t(MP_TruncClamp(65535.0f * v, 0, 65535));
    }
}

// Builds the table for w->exponent unless it holds that one already (the
// table depends on the exponent only). A build the abort flag cut short
// (its stripes not queued) leaves the table marked as holding none.
void ensureDetailTable(MapWork *w, Params *params)
{
    if (w->exponent == g_detailTableExponent)
        return;
    g_detailTableExponent = std::nanf("");
    runStripes(detailTableWorker, w, params, MP_DETAIL_TABLE_SIZE, MP_MT_ThreadCount());
    if (MP_UI_GetAbort() == 0)
        g_detailTableExponent = w->exponent;
}

// D / (65535.00002^2 W) and the index are formed in double: the sums of
// squared 16-bit differences exceed float's exact range.
const double kDetailNorm = 65535.00002 * 65535.00002;

// The map value of an inner pixel of an unbiased map from the weighted sum d
// of its nine squared differences to their mean (weights 1 2 1 / 2 4 2 /
// 1 2 1, total 16).
inline uint16_t innerDetailValue(const std::vector<uint16_t> &table, double f, double d)
{
    const double q = (f + (1.0 - f) * d / (kDetailNorm * 16.0)) * double(MP_DETAIL_TABLE_SIZE);
    const int64_t idx = int64_t(q) % MP_DETAIL_TABLE_SIZE;
    return table[size_t(idx)];
}

// The map value of the inner pixel x of a row (up, mid and down the
// luminance rows around it), the nine values summed and weighed in the
// order of the general loop.
inline uint16_t innerDetailPixel(const uint16_t *up, const uint16_t *mid, const uint16_t *down, int x,
                                 const std::vector<uint16_t> &table, double f)
{
    const double v[9] = {double(up[x - 1]),   double(up[x]),   double(up[x + 1]),
                         double(mid[x - 1]),  double(mid[x]),  double(mid[x + 1]),
                         double(down[x - 1]), double(down[x]), double(down[x + 1])};
    double mean = 0.0;
    for (int i = 0; i < 9; ++i)
        mean += v[i];
    mean /= 9.0;
    static const double kW[9] = {1, 2, 1, 2, 4, 2, 1, 2, 1};
    double d = 0.0;
    for (int i = 0; i < 9; ++i)
        d += kW[i] * (mean - v[i]) * (mean - v[i]);
    return innerDetailValue(table, f, d);
}

#if defined(__x86_64__) || defined(__i386__)
// Inner pixels x .. xEnd - 1 of an inner row, four at a time in AVX2 lanes:
// each lane takes the scalar loop's operations in the same order (sum of the
// nine values, the division by 9, the weighted squares added one by one, the
// index expression), no fused multiply-add, so every word equals its result.
// Returns the first pixel left to the scalar loop.
__attribute__((target("avx2"))) inline __m256d load4(const uint16_t *p)
{
    return _mm256_cvtepi32_pd(_mm_cvtepu16_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(p))));
}

__attribute__((target("avx2"))) int detailRowWide(const uint16_t *up, const uint16_t *mid, const uint16_t *down,
                                                  uint16_t *out, int x, int xEnd,
                                                  const std::vector<uint16_t> &table, double f)
{
    const __m256d nine = _mm256_set1_pd(9.0);
    const __m256d oneMinusF = _mm256_set1_pd(1.0 - f);
    const __m256d vf = _mm256_set1_pd(f);
    const __m256d scale = _mm256_set1_pd(kDetailNorm * 16.0);
    const __m256d size = _mm256_set1_pd(double(MP_DETAIL_TABLE_SIZE));
    static const double kW[9] = {1, 2, 1, 2, 4, 2, 1, 2, 1};
    for (; x + 4 <= xEnd; x += 4) {
        const __m256d v[9] = {load4(up + x - 1),   load4(up + x),   load4(up + x + 1),
                              load4(mid + x - 1),  load4(mid + x),  load4(mid + x + 1),
                              load4(down + x - 1), load4(down + x), load4(down + x + 1)};
        __m256d mean = _mm256_setzero_pd();
        for (int i = 0; i < 9; ++i)
            mean = _mm256_add_pd(mean, v[i]);
        mean = _mm256_div_pd(mean, nine);
        __m256d d = _mm256_setzero_pd();
        for (int i = 0; i < 9; ++i) {
            const __m256d diff = _mm256_sub_pd(mean, v[i]);
            d = _mm256_add_pd(d, _mm256_mul_pd(_mm256_mul_pd(_mm256_set1_pd(kW[i]), diff), diff));
        }
        const __m256d q = _mm256_mul_pd(_mm256_add_pd(vf, _mm256_div_pd(_mm256_mul_pd(oneMinusF, d), scale)), size);
        alignas(32) double qs[4];
        _mm256_store_pd(qs, q);
        for (int k = 0; k < 4; ++k) {
            const int64_t idx = int64_t(qs[k]) % MP_DETAIL_TABLE_SIZE;
            out[x + k] = table[size_t(idx)];
        }
    }
    return x;
}

bool detailRowsWide()
{
    static const bool wide = __builtin_cpu_supports("avx2");
    return wide;
}

// GCC 12's AVX-512 headers start some conversions from an undefined vector,
// which -Wuninitialized and -Wmaybe-uninitialized report in every caller.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#define TV_DETAIL_512 __attribute__((target("avx512f,avx512dq,avx512vl,avx512bw")))

// Sixteen values from p on, widened to 32 bits, and eight, widened to 64.
TV_DETAIL_512 inline __m512i detailLoad16(const uint16_t *p)
{
    return _mm512_cvtepu16_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(p)));
}
TV_DETAIL_512 inline __m512i detailLoad8(const uint16_t *p)
{
    return _mm512_cvtepu16_epi64(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p)));
}

// The row sums of sixteen pixels from x on: of the three values around each
// (s), of them weighted 1 2 1 (w), and of their squares weighted 1 2 1 (q0
// for the first eight pixels, q1 for the next eight), all exact integers.
struct DetailRowSums
{
    __m512i s, w, q0, q1;
};
TV_DETAIL_512 inline DetailRowSums detailRowSums(const uint16_t *row, int x)
{
    DetailRowSums r;
    const __m512i a = detailLoad16(row + x - 1), b = detailLoad16(row + x), c = detailLoad16(row + x + 1);
    r.s = _mm512_add_epi32(_mm512_add_epi32(a, b), c);
    r.w = _mm512_add_epi32(r.s, b);
    for (int h = 0; h < 2; ++h) {
        const __m512i l = detailLoad8(row + x - 1 + 8 * h), m = detailLoad8(row + x + 8 * h),
                      n = detailLoad8(row + x + 1 + 8 * h);
        const __m512i q = _mm512_add_epi64(_mm512_add_epi64(_mm512_mul_epu32(l, l), _mm512_mul_epu32(n, n)),
                                           _mm512_slli_epi64(_mm512_mul_epu32(m, m), 1));
        (h ? r.q1 : r.q0) = q;
    }
    return r;
}

// Inner pixels x .. xEnd - 1 of the inner rows 0 .. rows - 1, sixteen at a
// time in AVX-512 lanes; returns the first pixel left to the scalar loop (the
// same for every row). The luminance row above row i starts at
// up + i * stride, the row's map values at out + i * stride. Each block of
// sixteen columns walks down the rows, so every luminance row's sums are
// formed once and used by the three map rows that read it.
//
// The scalar loop forms q = (f + (1 - f) d / (16 N)) 2^19 in double from
// d = sum w (mean - v)^2, and only the whole part of q is used. With the
// nine values v, their sum S, B = sum w v and A = sum w v^2 (w: 1 2 1 /
// 2 4 2 / 1 2 1, 16 in all), 81 d = 81 A - 18 S B + 16 S^2 = 81 A - S T,
// T = 18 B - 16 S, exactly, in integers: A < 2^37 and S T < 2^45 (T is at
// least 2 S, as B is at least S). The lanes form q from A and S T with a
// handful of double roundings, within 2^-28 of the exact value of the
// scalar expression, which itself lies within 2^-29 of it: where q - 2^-16
// and q + 2^-16 have the same whole part, that is the scalar loop's index.
// Sixteen pixels with any lane nearer to an integer take the scalar loop.
// f in 0 .. 0.5 keeps every q below 2^18 + 2^18 (d / 16 is below N), so the
// index needs no remainder.
TV_DETAIL_512 int detailBlock512(const uint16_t *up, uint16_t *out, size_t stride, int rows, int x, int xEnd,
                                 const std::vector<uint16_t> &table, double f)
{
    if (!(f >= 0.0 && f <= 0.5))
        return x;
    const double size = double(MP_DETAIL_TABLE_SIZE);
    const double k = (1.0 - f) * size / (kDetailNorm * 16.0 * 81.0);
    const double margin = 1.0 / 65536.0;
    const __m512d below = _mm512_set1_pd(f * size - margin), above = _mm512_set1_pd(f * size + margin);
    const __m512d kv = _mm512_set1_pd(k), k81 = _mm512_set1_pd(81.0 * k);
    const uint16_t *entries = table.data();
    for (; rows > 0 && x + 16 <= xEnd; x += 16) {
        DetailRowSums u = detailRowSums(up, x), m = detailRowSums(up + stride, x);
        for (int i = 0; i < rows; ++i) {
            const uint16_t *down = up + size_t(i + 2) * stride;
            const DetailRowSums d = detailRowSums(down, x);
            const __m512i S = _mm512_add_epi32(_mm512_add_epi32(u.s, m.s), d.s);
            const __m512i B = _mm512_add_epi32(_mm512_add_epi32(u.w, _mm512_slli_epi32(m.w, 1)), d.w);
            const __m512i T = _mm512_sub_epi32(_mm512_add_epi32(_mm512_slli_epi32(B, 4), _mm512_slli_epi32(B, 1)),
                                               _mm512_slli_epi32(S, 4));
            __m256i low[2], high[2];
#pragma GCC unroll 2
            for (int h = 0; h < 2; ++h) {
                const __m512i A = _mm512_add_epi64(
                    _mm512_add_epi64(h ? u.q1 : u.q0, _mm512_slli_epi64(h ? m.q1 : m.q0, 1)), h ? d.q1 : d.q0);
                const __m512i Sh =
                    _mm512_cvtepu32_epi64(h ? _mm512_extracti64x4_epi64(S, 1) : _mm512_castsi512_si256(S));
                const __m512i Th =
                    _mm512_cvtepu32_epi64(h ? _mm512_extracti64x4_epi64(T, 1) : _mm512_castsi512_si256(T));
                // q - f 2^19: k (81 A - S T), both products exact in double.
                const __m512d p = _mm512_sub_pd(_mm512_mul_pd(k81, _mm512_cvtepi64_pd(A)),
                                                _mm512_mul_pd(kv, _mm512_cvtepi64_pd(_mm512_mul_epu32(Sh, Th))));
                low[h] = _mm512_cvttpd_epi32(_mm512_add_pd(below, p));
                high[h] = _mm512_cvttpd_epi32(_mm512_add_pd(above, p));
            }
            const __m512i lo = _mm512_inserti64x4(_mm512_castsi256_si512(low[0]), low[1], 1);
            const __m512i hi = _mm512_inserti64x4(_mm512_castsi256_si512(high[0]), high[1], 1);
            uint16_t *o = out + size_t(i) * stride;
            if (_mm512_cmpneq_epi32_mask(lo, hi) == 0) {
                // 32 bits from each 16-bit entry on; the narrowing keeps the entry.
                const __m512i v = _mm512_i32gather_epi32(hi, entries, 2);
                _mm256_storeu_si256(reinterpret_cast<__m256i *>(o + x), _mm512_cvtepi32_epi16(v));
            } else {
                const uint16_t *a = up + size_t(i) * stride;
                for (int j = 0; j < 16; ++j)
                    o[x + j] = innerDetailPixel(a, a + stride, down, x + j, table, f);
            }
            u = m;
            m = d;
        }
    }
    return x;
}

bool detailRows512()
{
    static const bool wide = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
                             __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512bw");
    return wide;
}

// The smallest and largest of n values, 16 at a time.
__attribute__((target("avx2"))) void extremesWide(const uint16_t *v, size_t n, uint16_t &lo, uint16_t &hi)
{
    __m256i a = _mm256_set1_epi16(short(lo)), b = _mm256_set1_epi16(short(hi));
    size_t i = 0;
    for (; i + 16 <= n; i += 16) {
        const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(v + i));
        a = _mm256_min_epu16(a, x);
        b = _mm256_max_epu16(b, x);
    }
    alignas(32) uint16_t la[16], lb[16];
    _mm256_store_si256(reinterpret_cast<__m256i *>(la), a);
    _mm256_store_si256(reinterpret_cast<__m256i *>(lb), b);
    for (int k = 0; k < 16; ++k) {
        lo = std::min(lo, la[k]);
        hi = std::max(hi, lb[k]);
    }
    for (; i < n; ++i) {
        lo = std::min(lo, v[i]);
        hi = std::max(hi, v[i]);
    }
}
#endif

#if defined(__x86_64__) || defined(__i386__)
// Luminance of n RGB48 pixels eight at a time in AVX-512 lanes: the 64-bit
// products and sums, the floor shift and the limits of the scalar worker.
TV_DETAIL_512 size_t luminance512(const uint16_t *px, uint16_t *out, size_t n, int64_t wr, int64_t wg, int64_t wb)
{
    // R of the eight pixels to words 0..7, G to 8..15, B to 16..23.
    static const uint16_t kOrder[32] = {0, 3, 6, 9,  12, 15, 18, 21, 1, 4, 7, 10, 13, 16, 19, 22,
                                        2, 5, 8, 11, 14, 17, 20, 23, 0, 0, 0, 0,  0,  0,  0,  0};
    const __m512i order = _mm512_loadu_si512(kOrder);
    const __m512i r = _mm512_set1_epi64(wr), g = _mm512_set1_epi64(wg), b = _mm512_set1_epi64(wb);
    const __m512i zero = _mm512_setzero_si512(), top = _mm512_set1_epi64(65535);
    size_t i = 0;
    if (wr >= 0 && wg >= 0 && wb >= 0 && wr + wg + wb < 32768) {
        // Weights that keep every sum below 65536 * 32768 = 2^31: sixteen
        // pixels at a time in 32-bit lanes, the sums non-negative, so the
        // shift is the floor.
        static const uint16_t kRG[32] = {0,  3,  6,  9,  12, 15, 18, 21, 24, 27, 30, 33, 36, 39, 42, 45,
                                         1,  4,  7,  10, 13, 16, 19, 22, 25, 28, 31, 34, 37, 40, 43, 46};
        static const uint16_t kB[32] = {2,  5,  8,  11, 14, 17, 20, 23, 26, 29, 32, 35, 38, 41, 44, 47,
                                        2,  5,  8,  11, 14, 17, 20, 23, 26, 29, 32, 35, 38, 41, 44, 47};
        const __m512i rg = _mm512_loadu_si512(kRG), bb = _mm512_loadu_si512(kB);
        const __m512i r32 = _mm512_set1_epi32(int(wr)), g32 = _mm512_set1_epi32(int(wg)),
                      b32 = _mm512_set1_epi32(int(wb)), top32 = _mm512_set1_epi32(65535);
        for (; i + 16 <= n; i += 16) {
            const __m512i first = _mm512_loadu_si512(px + 3 * i);
            const __m512i rest = _mm512_maskz_loadu_epi16(0xFFFF, px + 3 * i + 32);
            const __m512i vrg = _mm512_permutex2var_epi16(first, rg, rest);
            const __m512i vb = _mm512_permutex2var_epi16(first, bb, rest);
            const __m512i cr = _mm512_cvtepu16_epi32(_mm512_castsi512_si256(vrg));
            const __m512i cg = _mm512_cvtepu16_epi32(_mm512_extracti64x4_epi64(vrg, 1));
            const __m512i cb = _mm512_cvtepu16_epi32(_mm512_castsi512_si256(vb));
            const __m512i sum = _mm512_add_epi32(_mm512_add_epi32(_mm512_mullo_epi32(r32, cr),
                                                                  _mm512_mullo_epi32(g32, cg)),
                                                 _mm512_mullo_epi32(b32, cb));
            const __m512i v = _mm512_min_epu32(_mm512_srli_epi32(sum, 14), top32);
            _mm256_storeu_si256(reinterpret_cast<__m256i *>(out + i), _mm512_cvtepi32_epi16(v));
        }
    }
    for (; i + 8 <= n; i += 8) {
        const __m512i v = _mm512_permutexvar_epi16(order, _mm512_maskz_loadu_epi16(0x00FFFFFF, px + 3 * i));
        const __m512i cr = _mm512_cvtepu16_epi64(_mm512_castsi512_si128(v));
        const __m512i cg = _mm512_cvtepu16_epi64(_mm512_extracti32x4_epi32(v, 1));
        const __m512i cb = _mm512_cvtepu16_epi64(_mm512_extracti32x4_epi32(v, 2));
        __m512i sum = _mm512_add_epi64(_mm512_add_epi64(_mm512_mullo_epi64(r, cr), _mm512_mullo_epi64(g, cg)),
                                       _mm512_mullo_epi64(b, cb));
        sum = _mm512_min_epi64(_mm512_max_epi64(_mm512_srai_epi64(sum, 14), zero), top);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), _mm512_cvtepi64_epi16(sum));
    }
    return i;
}
#pragma GCC diagnostic pop
#endif

// lo and hi widened by the n values from v on.
void extremes(const uint16_t *v, size_t n, uint16_t &lo, uint16_t &hi)
{
#if defined(__x86_64__) || defined(__i386__)
    if (detailRowsWide()) {
        extremesWide(v, n, lo, hi);
        return;
    }
#endif
    for (size_t i = 0; i < n; ++i) {
        lo = std::min(lo, v[i]);
        hi = std::max(hi, v[i]);
    }
}

void detailWorker(TaskFuncParams t)
{
    const MapWork *w = static_cast<const MapWork *>(t.work);
    const std::vector<uint16_t> &table = detailTable();
    const int width = w->width;
    const int height = w->height;
    // The luminance rows the stripe reads: [lumFrom, lumEnd).
    const int lumFrom = std::max(0, t.first - 1), lumEnd = std::min(height, t.end + 1);
    thread_local std::vector<uint16_t> ownRows;
    const uint16_t *luminance = w->luminance;
    if (!luminance) {
        ownRows.resize(size_t(lumEnd - lumFrom) * size_t(width));
        MP_LuminanceWork lw{};
        lw.width = width;
        lw.height = lumEnd - lumFrom;
        lw.image = const_cast<uint16_t *>(w->source) + size_t(lumFrom) * size_t(width) * 3;  // only read
        lw.luminance = ownRows.data();
        TaskFuncParams rows = t;
        rows.work = &lw;
        rows.first = 0;
        rows.end = lumEnd - lumFrom;
        MP_calcLuminanceMapWide_Worker(rows);
        if (w->luminanceOut)
            std::copy(ownRows.begin() + ptrdiff_t(size_t(t.first - lumFrom) * size_t(width)),
                      ownRows.begin() + ptrdiff_t(size_t(t.end - lumFrom) * size_t(width)),
                      w->luminanceOut + size_t(t.first) * size_t(width));
    }
    auto lumRow = [&](int y) {
        return luminance ? luminance + size_t(y) * size_t(width) : ownRows.data() + size_t(y - lumFrom) * size_t(width);
    };
    static const int kWeight[3][3] = {{1, 2, 1}, {2, 4, 2}, {1, 2, 1}};
    const double norm = kDetailNorm;
    const double f = double(w->floor);
    const bool biased = w->bias != 0.0f || w->sign < 0.0f;
    // Inner pixels of inner rows: all nine neighbours exist, so the sums
    // below are those of the general loop, in the same order, without its
    // edge tests. (The sum of nine 16-bit values is exact in double, as the
    // general loop's running sum is.) The widest lanes take all the stripe's
    // inner rows at once; the luminance rows lie width apart either way.
    const int innerFrom = std::max(t.first, 1), innerEnd = std::min(t.end, height - 1);
    int lanesEnd = 1;
#if defined(__x86_64__) || defined(__i386__)
    if (!biased && innerEnd > innerFrom && detailRows512())
        lanesEnd = detailBlock512(lumRow(innerFrom - 1), w->map + size_t(innerFrom) * size_t(width), size_t(width),
                                  innerEnd - innerFrom, 1, width - 1, table, f);
#endif
    for (int y = t.first; y < t.end; ++y) {
        const bool innerRow = !biased && y >= innerFrom && y < innerEnd;
        if (innerRow) {
            const uint16_t *up = lumRow(y - 1);
            const uint16_t *mid = lumRow(y);
            const uint16_t *down = lumRow(y + 1);
            uint16_t *out = w->map + size_t(y) * size_t(width);
            int x = lanesEnd;
#if defined(__x86_64__) || defined(__i386__)
            if (detailRowsWide())
                x = detailRowWide(up, mid, down, out, x, width - 1, table, f);
#endif
            for (; x < width - 1; ++x)
                out[x] = innerDetailPixel(up, mid, down, x, table, f);
        }
        // An inner row leaves only its two end pixels to this loop.
        for (int x = 0; x < width; x = innerRow && x == 0 ? std::max(1, width - 1) : x + 1) {
            const bool edgeColumn = (x == 0 || x == width - 1) && !w->panorama;
            double values[9];
            int weights[9];
            int count = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                int ny = y + dy;
                if (edgeColumn) {
                    if (ny < 0 || ny >= height)
                        continue;
                } else {
                    ny = std::clamp(ny, 0, height - 1);
                }
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = x + dx;
                    if (nx < 0 || nx >= width) {
                        if (!w->panorama)
                            continue;
                        nx = ((nx % width) + width) % width;
                    }
                    values[count] = double(lumRow(ny)[nx]);
                    weights[count] = kWeight[dy + 1][dx + 1];
                    ++count;
                }
            }
            double mean = 0.0;
            for (int i = 0; i < count; ++i)
                mean += values[i];
            mean /= double(count);
            double d = 0.0;
            int wsum = 0;
            for (int i = 0; i < count; ++i) {
                d += double(weights[i]) * (mean - values[i]) * (mean - values[i]);
                wsum += weights[i];
            }
            const double q = (f + (1.0 - f) * d / (norm * double(wsum))) * double(MP_DETAIL_TABLE_SIZE);
            const int64_t idx = int64_t(q) % MP_DETAIL_TABLE_SIZE;
            int value = int(table[size_t(idx)]);
            const size_t at = size_t(y) * size_t(width) + size_t(x);
            if (w->bias != 0.0f || w->sign < 0.0f) {
                value = MP_AddLuminanceBias(value, w->bias, lumRow(y)[x]);
                if (w->sign < 0.0f)
                    value = 65535 - value;
            }
            w->map[at] = uint16_t(std::min(value, 65535));
        }
        if (w->stripeMin) {
            // The extremes of the row just made, while it is in the cache.
            uint16_t lo = w->stripeMin[t.i4], hi = w->stripeMax[t.i4];
            extremes(w->map + size_t(y) * size_t(width), size_t(width), lo, hi);
            w->stripeMin[t.i4] = lo;
            w->stripeMax[t.i4] = hi;
        }
    }
}

// Bands of the blurred map: the blur of the band's rows from the stretched
// map (the stretch computed from w->value and w->range), and their extremes.
void blurBandWorker(TaskFuncParams t)
{
    MapWork *w = static_cast<MapWork *>(t.work);
    const int status = MP_BlurUnsignedShortRowsKernelSize(w->kernelSize, w->passes, w->width, w->height, w->other,
                                                          w->value, w->range, w->map, t.first, t.end);
    if (status != MP_SUCCESS) {
        w->failed.store(true);
        return;
    }
    uint16_t lo = 65535, hi = 0;
    extremes(w->map + rowOffset(w, t.first), rowOffset(w, t.end) - rowOffset(w, t.first), lo, hi);
    w->stripeMin[t.i4] = lo;
    w->stripeMax[t.i4] = hi;
}

void tableWorker(TaskFuncParams t)
{
    MapWork *w = static_cast<MapWork *>(t.work);
    uint16_t *v = w->map + rowOffset(w, t.first);
    const size_t n = rowOffset(w, t.end) - rowOffset(w, t.first);
    for (size_t i = 0; i < n; ++i)
        v[i] = w->stretched[v[i]];
}

// The normalisation's table over the whole 16-bit range (a flat map: every
// value as it is), each value complemented when invert is set. The quotient
// (v - mn) 16383 / (mx - mn) as in MP_BlurUnsignedShortRowsKernelSize's
// stretch: the double product (n + 1/2) / range truncated, the same integer.
void finalTable(int mn, int mx, int invert, uint16_t *table)
{
    const double inv = mx > mn ? 1.0 / double(mx - mn) : 0.0;
    for (int v = 0; v < 65536; ++v) {
        int u = v;
        if (mx > mn && v >= mn && v <= mx)
            u = 4 * int32_t((double((v - mn) * 16383) + 0.5) * inv);
        table[v] = uint16_t(invert ? ~uint16_t(u) : uint16_t(u));
    }
}

} // namespace

void MP_MT_CalcLuminanceMap(const uint16_t *source, const uint16_t *smoothed, uint16_t *map, int width, int height,
                            Params *params)
{
    if (!source || !map || !params || width <= 0 || height <= 0)
        return;
    MP_LuminanceWork work{};
    work.width = width;
    work.height = height;
    work.image = const_cast<uint16_t *>(source);  // only read by the luminance worker
    work.luminance = map;
    work.companion = smoothed;
    TaskFuncParams t{};
    t.params = params;
    t.work = &work;
    MP_MT_RunStripes(MP_calcLuminanceMap_Worker, t, height);
}

void MP_BlurUnsignedShortBuffer(uint16_t *map, int width, int height, float radius)
{
    MP_BlurUnsignedShortBufferWithTemp(map, width, height, radius, nullptr);
}

void MP_BlurUnsignedShortBufferWithTemp(uint16_t *map, int width, int height, float radius, uint16_t *temp)
{
    if (!map || !(radius >= 1.0f))  // NaN blurs nothing either
        return;
    const int passes = radius > 1.0f ? 2 : 1;
    const int size = MP_TruncClamp(radius, 0, 1 << 20);
    if (MP_UI_GetPanoramaMode()) {
        Params p;
        std::memset(&p, 0, sizeof(p));
        p.p[kBlurRowSize][0] = radius;
        p.p[kBlurRowPasses][0] = float(passes);
        MP_BlurUnsignedShortBufferSeamless(width, height, map, map, 2, 2, &p);
    } else if (temp) {
        MP_MT_BlurUnsignedShortBufferKernelSizeWithTemp(size, passes, width, height, map, map, 2, 2, temp);
    } else {
        MP_MT_BlurUnsignedShortBufferKernelSize(size, passes, width, height, map, map, 2, 2);
    }
}

void MP_MT_NormalizeUnsignedShortBuffer(uint16_t *map, int width, int height, Params *params)
{
    if (!map || width <= 0 || height <= 0)
        return;
    const int n = std::min(MP_MT_ThreadCount(), 32);
    std::vector<uint16_t> lo(size_t(n), 65535);
    std::vector<uint16_t> hi(size_t(n), 0);
    MapWork w;
    w.width = width;
    w.height = height;
    w.map = map;
    w.stripeMin = lo.data();
    w.stripeMax = hi.data();
    runStripes(minMaxWorker, &w, params, height, n);
    const int mn = *std::min_element(lo.begin(), lo.end());
    const int mx = *std::max_element(hi.begin(), hi.end());
    if (mx <= mn)
        return;
    w.value = mn;
    w.range = mx - mn;
    // A map of many more pixels than values takes each value's result from a
    // table of the same expression: one division per value, not per pixel.
    std::vector<uint16_t> stretched;
    if (int64_t(width) * int64_t(height) > 4 * int64_t(w.range + 1)) {
        stretched.resize(size_t(w.range) + 1);
        for (int d = 0; d <= w.range; ++d)
            stretched[size_t(d)] = MP_NormalizedMapValue(d, 0, w.range);
        w.stretched = stretched.data();
    }
    runStripes(stretchWorker, &w, params, height, MP_MT_ThreadCount());
}

void MP_MT_InvertUnsignedShortBuffer(uint16_t *map, int width, int height, int invert, Params *params)
{
    if (!map || !invert || width <= 0 || height <= 0)
        return;
    MapWork w;
    w.width = width;
    w.map = map;
    runStripes(invertWorker, &w, params, height, MP_MT_ThreadCount());
}

void MP_MT_IntersectMask(uint16_t *mask, const uint16_t *criterion, int width, int height, Params *params)
{
    if (!mask || !criterion || width <= 0 || height <= 0)
        return;
    MapWork w;
    w.width = width;
    w.map = mask;
    w.other = criterion;
    runStripes(intersectWorker, &w, params, height, MP_MT_ThreadCount());
}

void MP_MT_BlendMaskPreview(uint16_t *image, const uint16_t *mask, int width, int height, int opacity,
                            Params *params)
{
    if (!image || !mask || opacity <= 2 || width <= 0 || height <= 0)
        return;
    MapWork w;
    w.width = width;
    w.image = image;
    w.other = mask;
    w.value = std::min(opacity, 16384);
    runStripes(previewWorker, &w, params, height, MP_MT_ThreadCount());
}

void MP_MT_BlendThroughMask(int width, int height, const uint16_t *snapshot, uint16_t *image, const uint16_t *mask)
{
    if (!snapshot || !image || !mask || width <= 0 || height <= 0)
        return;
    MapWork w;
    w.width = width;
    w.image = image;
    w.other = snapshot;
    w.map = const_cast<uint16_t *>(mask);  // only read
    runStripes(blendThroughWorker, &w, nullptr, height, MP_MT_ThreadCount());
}

void MP_MT_CalcDetailMap(float strength, float bias, float sign, bool rebuild, int jobCount, int width, int height,
                         const uint16_t *luminance, uint16_t *map, Params *params)
{
    MP_MT_CalcDetailMapWithExtremes(strength, bias, sign, rebuild, jobCount, width, height, luminance, map, params,
                                    nullptr, nullptr);
}

namespace {

// MP_MT_CalcDetailMapWithExtremes of the luminance plane, or (luminance null)
// of the image's, each stripe then storing its luminance rows into
// luminanceOut.
void calcDetailMap(float strength, float bias, float sign, bool rebuild, int jobCount, int width, int height,
                   const uint16_t *luminance, const uint16_t *source, uint16_t *luminanceOut, uint16_t *map,
                   Params *params, int *least, int *greatest)
{
    if (least)
        *least = 65535;
    if (greatest)
        *greatest = 0;
    if ((!luminance && (!source || !luminanceOut)) || !map || width <= 0 || height <= 0)
        return;
    float s = strength;
    MapWork w;
    if (rebuild) {
        s = 0.99f * s;
        w.exponent = 0.8f - 0.799f * std::sqrt(std::max(0.0f, s));
        ensureDetailTable(&w, params);
    }
    w.floor = ((1.0f - s) * 0.99f + 0.01f) * 0.0001f;
    w.bias = bias;
    w.sign = sign;
    w.width = width;
    w.height = height;
    w.luminance = luminance;
    w.source = source;
    w.luminanceOut = luminance ? nullptr : luminanceOut;
    w.map = map;
    w.panorama = MP_UI_GetPanoramaMode() != 0;
    const bool extremes = least || greatest;
    std::vector<uint16_t> lo(extremes ? size_t(std::max(1, jobCount)) : 0, 65535);
    std::vector<uint16_t> hi(lo.size(), 0);
    if (extremes) {
        w.stripeMin = lo.data();
        w.stripeMax = hi.data();
    }
    runStripes(detailWorker, &w, params, height, jobCount);
    if (least && !lo.empty())
        *least = *std::min_element(lo.begin(), lo.end());
    if (greatest && !hi.empty())
        *greatest = *std::max_element(hi.begin(), hi.end());
}

} // namespace

void MP_MT_CalcDetailMapWithExtremes(float strength, float bias, float sign, bool rebuild, int jobCount, int width,
                                     int height, const uint16_t *luminance, uint16_t *map, Params *params,
                                     int *least, int *greatest)
{
    calcDetailMap(strength, bias, sign, rebuild, jobCount, width, height, luminance, nullptr, nullptr, map, params,
                  least, greatest);
}

void MP_MT_CalcDetailMapFromImage(float strength, float bias, float sign, bool rebuild, int jobCount, int width,
                                  int height, const uint16_t *image, uint16_t *luminance, uint16_t *map,
                                  Params *params, int *least, int *greatest)
{
    if (MP_UI_GetPanoramaMode()) {
        MP_MT_CalcLuminanceMap(image, nullptr, luminance, width, height, params);
        MP_MT_CalcDetailMapWithExtremes(strength, bias, sign, rebuild, jobCount, width, height, luminance, map,
                                        params, least, greatest);
        return;
    }
    calcDetailMap(strength, bias, sign, rebuild, jobCount, width, height, nullptr, image, luminance, map, params,
                  least, greatest);
}

int MP_AddLuminanceBias(int value, float bias, int luminance)
{
    if (bias > 0.0f)
        value += MP_TruncClamp(bias * float(2 * std::max(0, luminance - 32768)), -65536, 65536);
    else if (bias < 0.0f)
        value += MP_TruncClamp(bias * float(2 * std::min(32767, luminance) - 65534), -65536, 65536);
    return value >= 65536 ? 65535 : value;
}

namespace {

// MP_MT_BuildDetailMaskInBands; with luminance null the banded steps from
// the RGB48 source instead (spare non-null, no panorama mode).
void buildDetailMaskInBands(float strength, float bias, float smooth, int invert, int width, int height,
                            const uint16_t *luminance, const uint16_t *source, uint16_t *spare, uint16_t *mask,
                            uint16_t *last, Params *params, MP_DetailMaskLast *form,
                            const MP_DetailMaskCompanion *companion)
{
    // The steps one by one leave a complete mask: last is every value as it is.
    if (form)
        *form = MP_DetailMaskLast{};
    // Below radius 1 nothing is blurred, and a normalised map normalised
    // again keeps its values: one normalisation then.
    const bool blur = smooth >= 1.0f;
    if (!spare || MP_UI_GetPanoramaMode() != 0) {
        submitCompanion(companion, &MP_DetailMaskCompanion::withMap);
        submitCompanion(companion, &MP_DetailMaskCompanion::withBlur);
        MP_MT_WaitForTasks();
        MP_MT_CalcDetailMap(strength, bias, 1.0f, true, std::max(1, MP_UI_GetThreadCount()), width, height,
                            luminance, mask, params);
        if (smooth >= 0.001f) {
            MP_MT_NormalizeUnsignedShortBuffer(mask, width, height, params);
            MP_BlurUnsignedShortBuffer(mask, width, height, smooth);
        }
        MP_MT_NormalizeUnsignedShortBuffer(mask, width, height, params);
        MP_MT_InvertUnsignedShortBuffer(mask, width, height, invert, params);
        if (last)
            for (int v = 0; v < 65536; ++v)
                last[v] = uint16_t(v);
        return;
    }
    // The detail map (into spare when it is blurred next) and its extremes;
    // stripes of a few rows each, so that a busy thread holds up little.
    const int stripes = std::min(std::max(1, height / 8), 256);
    std::vector<uint16_t> lo(size_t(stripes), 65535), hi(size_t(stripes), 0);
    uint16_t *detail = blur ? spare : mask;
    {
        float s = 0.99f * strength;
        MapWork w;
        w.exponent = 0.8f - 0.799f * std::sqrt(std::max(0.0f, s));
        ensureDetailTable(&w, params);
        w.floor = ((1.0f - s) * 0.99f + 0.01f) * 0.0001f;
        w.bias = bias;
        w.sign = 1.0f;
        w.width = width;
        w.height = height;
        w.luminance = luminance;
        w.source = source;
        w.map = detail;
        w.panorama = false;
        w.stripeMin = lo.data();
        w.stripeMax = hi.data();
        // The companion's tasks first: the detail stripes are short and
        // fill the phase's end.
        submitCompanion(companion, &MP_DetailMaskCompanion::withMap);
        if (!blur)
            submitCompanion(companion, &MP_DetailMaskCompanion::withBlur);
        submitStripes(detailWorker, &w, params, height, stripes);
        MP_MT_WaitForTasks();
    }
    int mn = *std::min_element(lo.begin(), lo.end());
    int mx = *std::max_element(hi.begin(), hi.end());
    if (blur) {
        // The blur makes the first normalisation of the values it reads (a
        // flat map stays as it is: range 0).
        MapWork w;
        if (mx > mn) {
            w.value = mn;
            w.range = mx - mn;
        }
        w.kernelSize = MP_TruncClamp(smooth, 0, 1 << 20);
        w.passes = smooth > 1.0f ? 2 : 1;
        w.width = width;
        w.height = height;
        w.other = detail;
        w.map = mask;
        std::fill(lo.begin(), lo.end(), uint16_t(65535));
        std::fill(hi.begin(), hi.end(), uint16_t(0));
        w.stripeMin = lo.data();
        w.stripeMax = hi.data();
        submitCompanion(companion, &MP_DetailMaskCompanion::withBlur);
        submitStripes(blurBandWorker, &w, params, height, std::min(std::max(1, height / 32), 256));
        MP_MT_WaitForTasks();
        if (w.failed.load()) {
            // No band buffers: the whole-plane steps from the detail map.
            if (mx > mn)
                for (size_t i = 0, n = size_t(width) * size_t(height); i < n; ++i)
                    mask[i] = uint16_t(4 * ((detail[i] - mn) * 16383 / (mx - mn)));
            else
                std::memcpy(mask, detail, size_t(width) * size_t(height) * sizeof(uint16_t));
            MP_BlurUnsignedShortBuffer(mask, width, height, smooth);
            MP_MT_NormalizeUnsignedShortBuffer(mask, width, height, params);
            MP_MT_InvertUnsignedShortBuffer(mask, width, height, invert, params);
            if (last)
                for (int v = 0; v < 65536; ++v)
                    last[v] = uint16_t(v);
            return;
        }
        mn = *std::min_element(lo.begin(), lo.end());
        mx = *std::max_element(hi.begin(), hi.end());
    }
    // The last normalisation and the inversion: a table, applied here or by
    // the caller.
    std::vector<uint16_t> own;
    if (!last) {
        own.resize(65536);
        last = own.data();
    }
    finalTable(mn, mx, invert, last);
    if (form) {
        form->from = mn;
        form->range = mx > mn ? mx - mn : 0;
        form->invert = invert != 0;
    }
    if (!own.empty()) {
        MapWork w;
        w.width = width;
        w.map = mask;
        w.stretched = last;
        runStripes(tableWorker, &w, params, height, MP_MT_ThreadCount());
    }
}

} // namespace

void MP_MT_BuildDetailMaskInBands(float strength, float bias, float smooth, int invert, int width, int height,
                                  const uint16_t *luminance, uint16_t *spare, uint16_t *mask, uint16_t *last,
                                  Params *params, MP_DetailMaskLast *form)
{
    if (!luminance || !mask || width <= 0 || height <= 0)
        return;
    buildDetailMaskInBands(strength, bias, smooth, invert, width, height, luminance, nullptr, spare, mask, last,
                           params, form, nullptr);
}

bool MP_MT_BuildDetailMaskFromImageInBands(float strength, float bias, float smooth, int invert, int width,
                                           int height, const uint16_t *image, uint16_t *spare, uint16_t *mask,
                                           uint16_t *last, Params *params, MP_DetailMaskLast *form,
                                           const MP_DetailMaskCompanion *companion)
{
    if (!image || !spare || !mask || !params || width <= 0 || height <= 0 || MP_UI_GetPanoramaMode() != 0)
        return false;
    buildDetailMaskInBands(strength, bias, smooth, invert, width, height, nullptr, image, spare, mask, last, params,
                           form, companion);
    return true;
}

void MP_calcLuminanceMapWide_Worker(TaskFuncParams t)
{
    const MP_LuminanceWork *w = static_cast<const MP_LuminanceWork *>(t.work);
    const Params *p = t.params;
#if defined(__x86_64__) || defined(__i386__)
    if (w && p && w->image && w->luminance && !(w->companion && MP_UI_GetPreSmoothFlags() > 0) && detailRows512()) {
        const int64_t wr = MP_Weight14(p->lumr), wg = MP_Weight14(p->lumg), wb = MP_Weight14(p->lumb);
        for (int y = t.first; y < t.end; ++y) {
            const size_t row = size_t(y) * size_t(w->width);
            const uint16_t *px = w->image + row * 3;
            uint16_t *out = w->luminance + row;
            const size_t done = luminance512(px, out, size_t(w->width), wr, wg, wb);
            for (size_t x = done; x < size_t(w->width); ++x) {
                const int64_t v = MP_ShiftRightFloor(wr * px[3 * x] + wg * px[3 * x + 1] + wb * px[3 * x + 2], 14);
                out[x] = uint16_t(std::clamp<int64_t>(v, 0, 65535));
            }
        }
        return;
    }
#endif
    MP_calcLuminanceMap_Worker(t);
}
