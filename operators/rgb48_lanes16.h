// Sixteen RGB48 pixels from float channel lanes, for the AVX-512 row
// workers.
#pragma once

#include <cstdint>

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
// MP_ToU16Clamped of sixteen values: limited to 0..1 (NaN gives 0, as the
// scalar min/max order does), times 65535 in double, truncated.
__attribute__((target("avx512f,avx512bw,avx512vl,avx512dq"))) inline __m256i MP_ToU16Clamped16(__m512 e)
{
    const __m512d scale = _mm512_set1_pd(65535.0);
    e = _mm512_min_ps(_mm512_max_ps(e, _mm512_setzero_ps()), _mm512_set1_ps(1.0f));
    const __m256i lo = _mm512_cvttpd_epi32(_mm512_mul_pd(_mm512_cvtps_pd(_mm512_castps512_ps256(e)), scale));
    const __m256i hi = _mm512_cvttpd_epi32(
        _mm512_mul_pd(_mm512_cvtps_pd(_mm256_castpd_ps(_mm512_extractf64x4_pd(_mm512_castps_pd(e), 1))), scale));
    return _mm512_cvtepi32_epi16(_mm512_inserti64x4(_mm512_castsi256_si512(lo), hi, 1));
}

// Stores sixteen RGB48 pixels, in order, from their red, green and blue
// words.
__attribute__((target("avx512f,avx512bw,avx512vl"))) inline void MP_StoreRgb48x16(uint16_t *d, __m256i r, __m256i g,
                                                                                   __m256i b)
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
#pragma GCC diagnostic pop
#endif
