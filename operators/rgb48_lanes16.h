// Sixteen RGB48 pixels to and from float or 32-bit channel lanes, for the
// AVX-512 row workers.
#pragma once

#include <cstdint>

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
// Whether this processor runs the functions below (AVX-512 F and BW).
inline bool MP_HasRgb48Lanes16()
{
    static const bool has = __builtin_cpu_supports("avx512f") != 0 && __builtin_cpu_supports("avx512bw") != 0;
    return has;
}

// MP_Limit(x, lo, hi) lane by lane: maxps then minps with the scalar operand
// order (a NaN gives lo).
__attribute__((target("avx512f"))) inline __m512 MP_Limit16(__m512 x, __m512 lo, __m512 hi)
{
    return _mm512_min_ps(_mm512_max_ps(x, lo), hi);
}

// MP_ToU16Clamped of sixteen values, in 32-bit lanes: limited to 0..1 (NaN
// gives 0), times 65535 in double, truncated.
__attribute__((target("avx512f"))) inline __m512i MP_ToU16Clamped16(__m512 x)
{
    const __m512 lim = MP_Limit16(x, _mm512_setzero_ps(), _mm512_set1_ps(1.0f));
    const __m512d k = _mm512_set1_pd(65535.0);
    const __m256i lo = _mm512_cvttpd_epi32(_mm512_mul_pd(_mm512_cvtps_pd(_mm512_castps512_ps256(lim)), k));
    const __m256i hi = _mm512_cvttpd_epi32(
        _mm512_mul_pd(_mm512_cvtps_pd(_mm256_castpd_ps(_mm512_extractf64x4_pd(_mm512_castps_pd(lim), 1))), k));
    return _mm512_inserti64x4(_mm512_castsi256_si512(lo), hi, 1);
}

// The same as sixteen words.
__attribute__((target("avx512f"))) inline __m256i MP_ToU16Words16(__m512 x)
{
    return _mm512_cvtepi32_epi16(MP_ToU16Clamped16(x));
}

// The red, green and blue words of the sixteen RGB48 pixels at px as
// sixteen 32-bit lanes each in pixel order: one masked word permutation
// each over the 96 bytes. Only moves bytes.
__attribute__((target("avx512f,avx512bw"))) inline void MP_SplitRgb48x16(const uint16_t *px, __m512i *r, __m512i *g,
                                                                         __m512i *b)
{
    // Lane j (two words) takes word 3 j + c of the 48; its upper word is 0.
    alignas(64) static const uint16_t kPick[3][32] = {
        {0, 0, 3, 0, 6, 0, 9, 0, 12, 0, 15, 0, 18, 0, 21, 0, 24, 0, 27, 0, 30, 0, 33, 0, 36, 0, 39, 0, 42, 0, 45, 0},
        {1, 0, 4, 0, 7, 0, 10, 0, 13, 0, 16, 0, 19, 0, 22, 0, 25, 0, 28, 0, 31, 0, 34, 0, 37, 0, 40, 0, 43, 0, 46, 0},
        {2, 0, 5, 0, 8, 0, 11, 0, 14, 0, 17, 0, 20, 0, 23, 0, 26, 0, 29, 0, 32, 0, 35, 0, 38, 0, 41, 0, 44, 0, 47, 0}};
    const __mmask32 low = 0x55555555u;
    const __m512i A = _mm512_loadu_si512(px);
    const __m512i B = _mm512_castsi256_si512(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(px + 32)));
    *r = _mm512_maskz_permutex2var_epi16(low, A, _mm512_load_si512(kPick[0]), B);
    *g = _mm512_maskz_permutex2var_epi16(low, A, _mm512_load_si512(kPick[1]), B);
    *b = _mm512_maskz_permutex2var_epi16(low, A, _mm512_load_si512(kPick[2]), B);
}

// Stores sixteen RGB48 pixels, in order, from their red, green and blue
// words.
__attribute__((target("avx512f,avx512bw"))) inline void MP_StoreRgb48x16(uint16_t *d, __m256i r, __m256i g, __m256i b)
{
    // Word w of the sixteen pixels is channel w % 3 of pixel w / 3: red and
    // green from the first operand, blue from the second.
    alignas(64) static const uint16_t order[48] = {
        0,  16, 32, 1,  17, 33, 2,  18, 34, 3,  19, 35, 4,  20, 36, 5,  21, 37, 6,  22, 38, 7,  23, 39,
        8,  24, 40, 9,  25, 41, 10, 26, 42, 11, 27, 43, 12, 28, 44, 13, 29, 45, 14, 30, 46, 15, 31, 47};
    const __m512i rg = _mm512_inserti64x4(_mm512_castsi256_si512(r), g, 1);
    const __m512i bl = _mm512_castsi256_si512(b);
    _mm512_storeu_si512(d, _mm512_permutex2var_epi16(rg, _mm512_load_si512(order), bl));
    _mm256_storeu_si256(reinterpret_cast<__m256i *>(d + 32),
                        _mm512_castsi512_si256(_mm512_permutex2var_epi16(
                            rg, _mm512_castsi256_si512(_mm256_load_si256(reinterpret_cast<const __m256i *>(order + 32))),
                            bl)));
}

// The same from 32-bit lanes in 0..65535.
__attribute__((target("avx512f,avx512bw"))) inline void MP_JoinRgb48x16(const __m512i *r, const __m512i *g,
                                                                        const __m512i *b, uint16_t *d)
{
    MP_StoreRgb48x16(d, _mm512_cvtepi32_epi16(*r), _mm512_cvtepi32_epi16(*g), _mm512_cvtepi32_epi16(*b));
}
#pragma GCC diagnostic pop
#endif
