// Sixteen RGB48 pixels from float or 32-bit channel lanes, for the AVX-512
// row workers.
#pragma once

#include <cstdint>

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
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
