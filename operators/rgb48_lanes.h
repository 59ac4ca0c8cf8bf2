// Eight interleaved RGB48 pixels split into their red, green and blue words,
// for the AVX2 row workers.
#pragma once

#include <cstdint>

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>

// The eight red, green and blue words of the 48 bytes at px, each as eight
// 16-bit lanes in pixel order. Only moves bytes.
__attribute__((target("avx2"))) inline void MP_SplitRgb48x8(const uint16_t *px, __m128i *r, __m128i *g, __m128i *b)
{
    // Byte picks of each colour from the three 16-byte thirds (-1: none).
    const __m128i rA = _mm_setr_epi8(0, 1, 6, 7, 12, 13, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
    const __m128i rB = _mm_setr_epi8(-1, -1, -1, -1, -1, -1, 2, 3, 8, 9, 14, 15, -1, -1, -1, -1);
    const __m128i rC = _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 4, 5, 10, 11);
    const __m128i gA = _mm_setr_epi8(2, 3, 8, 9, 14, 15, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
    const __m128i gB = _mm_setr_epi8(-1, -1, -1, -1, -1, -1, 4, 5, 10, 11, -1, -1, -1, -1, -1, -1);
    const __m128i gC = _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0, 1, 6, 7, 12, 13);
    const __m128i bA = _mm_setr_epi8(4, 5, 10, 11, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
    const __m128i bB = _mm_setr_epi8(-1, -1, -1, -1, 0, 1, 6, 7, 12, 13, -1, -1, -1, -1, -1, -1);
    const __m128i bC = _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 2, 3, 8, 9, 14, 15);
    const __m128i *c = reinterpret_cast<const __m128i *>(px);
    const __m128i A = _mm_loadu_si128(c), B = _mm_loadu_si128(c + 1), C = _mm_loadu_si128(c + 2);
    *r = _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(A, rA), _mm_shuffle_epi8(B, rB)), _mm_shuffle_epi8(C, rC));
    *g = _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(A, gA), _mm_shuffle_epi8(B, gB)), _mm_shuffle_epi8(C, gC));
    *b = _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(A, bA), _mm_shuffle_epi8(B, bB)), _mm_shuffle_epi8(C, bC));
}

// Stores 24 samples of eight RGB48 pixels, in order, from three vectors of
// eight 32-bit values each in 0..65535 (the unsigned saturating pack keeps
// every such value).
__attribute__((target("avx2"))) inline void MP_StoreRgb48x8(uint16_t *d, const __m256i q[3])
{
    const __m256i p01 = _mm256_permute4x64_epi64(_mm256_packus_epi32(q[0], q[1]), 0xD8);
    const __m256i p2 = _mm256_permute4x64_epi64(_mm256_packus_epi32(q[2], q[2]), 0xD8);
    _mm256_storeu_si256(reinterpret_cast<__m256i *>(d), p01);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(d + 16), _mm256_castsi256_si128(p2));
}
#endif
