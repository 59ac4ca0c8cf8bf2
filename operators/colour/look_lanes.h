// Wide lanes for the plain row workers of the colour looks: the same row body
// compiled twice, once for the base instruction set and once for AVX2, the
// latter chosen at run time where the processor has it. The body's loops do
// the same integer and float operations per pixel in the same order either
// way (the build never contracts to FMA, and AVX2 alone brings none), so the
// bytes do not depend on which copy runs.
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/thread_pool.h"
#include "operators/operator_frame.h"

#if defined(__x86_64__) || defined(__i386__)
#define MP_LOOK_X86 1
#define MP_LOOK_HAS_AVX2() (__builtin_cpu_supports("avx2") != 0)
#else
#define MP_LOOK_X86 0
#define MP_LOOK_HAS_AVX2() false
#endif

// Defines `void Name(TaskFuncParams)` running `Body<Wide>(t)`, a function
// template marked MP_LOOK_BODY so that it is compiled into each copy; Wide is
// true in the AVX2 copy, where the body may take whole groups of eight pixels
// with the helpers below.
#define MP_LOOK_BODY __attribute__((always_inline)) inline

#define MP_LOOK_WIDE_WORKER(Name, Body)                                                                        \
    void Name##Base(TaskFuncParams t) { Body<false>(t); }                                                      \
    __attribute__((target("avx2"))) void Name##Wide(TaskFuncParams t) { Body<true>(t); }                      \
    void Name(TaskFuncParams t)                                                                                \
    {                                                                                                          \
        static const bool wide = MP_LOOK_HAS_AVX2();                                                           \
        wide ? Name##Wide(t) : Name##Base(t);                                                                  \
    }

// For the lambdas a body hands to MP_LookRowRuns: inlined into each copy.
#define MP_LOOK_ALWAYS __attribute__((always_inline))

// The wide row call of a body (an AVX2 row function, returning the first
// column it left), or 0 where there is no AVX2.
#if MP_LOOK_X86
#define MP_LOOK_WIDE_ROW(call) (call)
#else
#define MP_LOOK_WIDE_ROW(call) 0
#endif

// The rows [first, end) of the block b as a row body walks them: in the
// AVX2 copy wide(s, d, w) first takes what it can of the row at s (source)
// and d (target) and returns the first column it left; the rest goes to
// run(s, d, n) in runs of MP_OP_RUN pixels (the last n = what is left), s and
// d at the run's first pixel.
template <bool Wide, typename WideRow, typename Run>
MP_LOOK_BODY void MP_LookRowRuns(const TaskFuncParams &t, const SMTLaunchBlock &b, WideRow &&wide, Run &&run)
{
    const int w = b.width;
    for (int y = t.first; y < t.end; ++y) {
        const uint16_t *s = b.src + int64_t(y) * w * 3;
        uint16_t *d = b.dst + int64_t(y) * w * 3;
        int x0 = 0;
        if constexpr (Wide)
            x0 = wide(s, d, w);
        for (int x = x0; x < w; x += MP_OP_RUN)
            run(s + int64_t(x) * 3, d + int64_t(x) * 3, std::min(MP_OP_RUN, w - x));
    }
}

#if MP_LOOK_X86
#include <immintrin.h>

#include <cstdint>

// ---- Eight pixels at a time in AVX2 registers -------------------------------------
// The helpers below only run inside the AVX2 copies (they carry the target
// themselves, so they inline there and nowhere else).

#define MP_LOOK_AVX2 __attribute__((target("avx2"), always_inline)) inline
// A row function built on them: an ordinary call from the body, once a row.
#define MP_LOOK_AVX2_ROW __attribute__((target("avx2")))

namespace mp_look {

// Byte shuffles between 8 RGB48 pixels (three 16-byte chunks) and one
// register of eight 16-bit samples per channel.
struct Shuffles
{
    int8_t load[3][3][16];   // [channel][chunk]
    int8_t store[3][3][16];  // [chunk][channel]
};

constexpr Shuffles makeShuffles()
{
    Shuffles t{};
    for (int c = 0; c < 3; ++c)
        for (int k = 0; k < 3; ++k)
            for (int j = 0; j < 16; ++j) {
                const int p = 6 * (j / 2) + 2 * c + (j & 1);  // byte of sample j/2 of channel c
                t.load[c][k][j] = int8_t(p >= 16 * k && p < 16 * k + 16 ? p - 16 * k : -128);
                const int q = 16 * k + j;  // output byte
                const int pixel = q / 6, channel = (q % 6) / 2;
                t.store[k][c][j] = int8_t(channel == c ? 2 * pixel + (q & 1) : -128);
            }
    return t;
}

alignas(16) inline constexpr Shuffles kShuffles = makeShuffles();

MP_LOOK_AVX2 __m128i shuffle(__m128i v, const int8_t *mask)
{
    return _mm_shuffle_epi8(v, _mm_load_si128(reinterpret_cast<const __m128i *>(mask)));
}

// The 8 pixels at s as one vector of eight 32-bit samples per channel.
MP_LOOK_AVX2 void load8(const uint16_t *s, __m256i &r, __m256i &g, __m256i &b)
{
    const __m128i a0 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s));
    const __m128i a1 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + 8));
    const __m128i a2 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + 16));
    __m256i *out[3] = {&r, &g, &b};
    for (int c = 0; c < 3; ++c) {
        const __m128i v = _mm_or_si128(_mm_or_si128(shuffle(a0, kShuffles.load[c][0]), shuffle(a1, kShuffles.load[c][1])),
                                       shuffle(a2, kShuffles.load[c][2]));
        *out[c] = _mm256_cvtepu16_epi32(v);
    }
}

// The same as floats float(v) * scale (exact conversion, one multiply).
MP_LOOK_AVX2 void load8(const uint16_t *s, float scale, __m256 &r, __m256 &g, __m256 &b)
{
    __m256i ri, gi, bi;
    load8(s, ri, gi, bi);
    const __m256 k = _mm256_set1_ps(scale);
    r = _mm256_mul_ps(_mm256_cvtepi32_ps(ri), k);
    g = _mm256_mul_ps(_mm256_cvtepi32_ps(gi), k);
    b = _mm256_mul_ps(_mm256_cvtepi32_ps(bi), k);
}

// Eight 32-bit values 0..65535 as eight 16-bit samples.
MP_LOOK_AVX2 __m128i pack16(__m256i v)
{
    const __m256i p = _mm256_packus_epi32(v, v);
    return _mm256_castsi256_si128(_mm256_permute4x64_epi64(p, 0x08));
}

// Writes 8 pixels from three vectors of 32-bit samples in 0..65535.
MP_LOOK_AVX2 void store8(uint16_t *d, __m256i r, __m256i g, __m256i b)
{
    const __m128i v[3] = {pack16(r), pack16(g), pack16(b)};
    for (int k = 0; k < 3; ++k) {
        const __m128i o = _mm_or_si128(_mm_or_si128(shuffle(v[0], kShuffles.store[k][0]), shuffle(v[1], kShuffles.store[k][1])),
                                       shuffle(v[2], kShuffles.store[k][2]));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(d + 8 * k), o);
    }
}

// MP_ToU16 of eight floats in 0..1: trunc(double(x) * 65535).
MP_LOOK_AVX2 __m256i toU16(__m256 x)
{
    const __m256d k = _mm256_set1_pd(65535.0);
    const __m128i lo = _mm256_cvttpd_epi32(_mm256_mul_pd(_mm256_cvtps_pd(_mm256_castps256_ps128(x)), k));
    const __m128i hi = _mm256_cvttpd_epi32(_mm256_mul_pd(_mm256_cvtps_pd(_mm256_extractf128_ps(x, 1)), k));
    return _mm256_set_m128i(hi, lo);
}

// x > 0 ? x : 0, then a < hi ? a : hi (NaN gives 0): MP_OP_LimitUnit and
// MP_OP_LimitUnits.
MP_LOOK_AVX2 __m256 limit(__m256 x, float hi)
{
    return _mm256_min_ps(_mm256_max_ps(x, _mm256_setzero_ps()), _mm256_set1_ps(hi));
}

// The 14-bit luminance index of eight pixels, ((wr R + wg G + wb B) >> 14)
// limited to 65535, in 32-bit lanes: exact for the weights lumIndex32Exact
// accepts, whose sums stay below 2^31.
inline bool lumIndex32Exact(int64_t wr, int64_t wg, int64_t wb)
{
    return wr >= 0 && wg >= 0 && wb >= 0 && wr + wg + wb <= 32767;
}

MP_LOOK_AVX2 __m256i lumIndex(__m256i r, __m256i g, __m256i b, __m256i wr, __m256i wg, __m256i wb)
{
    const __m256i sum = _mm256_add_epi32(_mm256_add_epi32(_mm256_mullo_epi32(r, wr), _mm256_mullo_epi32(g, wg)),
                                         _mm256_mullo_epi32(b, wb));
    return _mm256_min_epi32(_mm256_srli_epi32(sum, 14), _mm256_set1_epi32(65535));
}

} // namespace mp_look
#endif
