// Window sums of colour denoise and detail restoration for whole rows, with
// runs of pixels summed side by side in AVX2 lanes. Each lane takes the
// samples of its own pixel's window in the order the scalar walk
// (MP_VisitBilateralWindow) visits them and applies the same single
// precision operations, without fused multiply-add, so every sum equals the
// one the scalar walk builds. A column outside the image weighs exactly 0 in
// its lane: adding 0 leaves a sum of non-negative terms as it is, which is
// what the scalar walk does by not visiting the column.
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/lookup_tables.h"
#include "engine/pixel_math.h"
#include "operators/bilateral_window.h"
#include "operators/rgb48_lanes.h"

// The kernel weight sum and the weighted distance sum of one pixel of
// detail restoration.
struct MP_WindowDistanceSums
{
    float w, d;
};

// Scalar sums of pixel (x, y): w = sum of W(ky, kx), d = sum of W(ky, kx) *
// |l0 - l1| over the window, luminances from the plane.
inline MP_WindowDistanceSums MP_SumWindowDistance(int x, int y, int width, int height, int radius, int step,
                                                  const Params *p, bool pano, const uint16_t *luminance, int l0)
{
    float sg = 0.0f, sd = 0.0f;
    MP_VisitBilateralWindow(x, y, width, height, radius, step, p, pano,
                            [&](const float *kernel, int kx, int col, int row) {
                                const int dl = l0 - luminance[int64_t(row) * width + col];
                                sg += kernel[kx];
                                sd += kernel[kx] * float(dl < 0 ? -dl : dl);
                            });
    return MP_WindowDistanceSums{sg, sd};
}

// The colour sums of a row, one array a sum: w[x] the weights of pixel x,
// c[k][x] its weighted colour k (16-bit units).
struct MP_ColourSumRows
{
    float *w, *c[3];
};

// Whether lane run [x, x + n) of a row needs lanes masked at some window
// column: a window of any of its pixels reaches left of column 0 or right of
// the last column.
inline bool MP_RunNeedsClip(int x, int n, int width, int widest, int right)
{
    return !(x - widest >= 0 && x + n - 1 + right <= width - 1);
}

#if defined(MP_BILATERAL_AVX2)

// Lane mask of the columns first .. first + 7 that lie inside 0 .. width - 1.
__attribute__((target("avx2"))) inline __m256i MP_LanesInside8(int first, int width)
{
    const __m256i col = _mm256_add_epi32(_mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7), _mm256_set1_epi32(first));
    return _mm256_and_si256(_mm256_cmpgt_epi32(col, _mm256_set1_epi32(-1)),
                            _mm256_cmpgt_epi32(_mm256_set1_epi32(width), col));
}

// The distance sums of the 16 pixels x .. x + 15 of row y (l0 their centre
// luminances, 16 values): eight lanes to a register. With Clip (outside
// panorama mode) lanes whose column lies outside the row weigh 0; without
// it the run's windows must lie inside the row (MP_WindowRunInside).
template <bool Clip>
__attribute__((target("avx2"))) inline void MP_SumWindowDistanceRun16(int x, int y, int width, int height,
                                                                      int radius, int step, const Params *p,
                                                                      bool pano, const uint16_t *luminance,
                                                                      const int *l0, MP_WindowDistanceSums *s)
{
    const __m256i l0a = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(l0));
    const __m256i l0b = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(l0 + 8));
    __m256 wa = _mm256_setzero_ps(), wb = _mm256_setzero_ps(), da = _mm256_setzero_ps(), db = _mm256_setzero_ps();
    int ky0, ky1;
    MP_BilateralWindowRows(y, height, radius, step, pano, &ky0, &ky1);
    for (int ky = ky0; ky <= ky1; ky += step) {
        const int hw = std::min<int>(std::max<int>(p->lx[MP_GAUSS_KERNEL_HALF + ky], 0), MP_GAUSS_KERNEL_HALF);
        const float *kernel = MP_GaussKernelRow(ky);
        const uint16_t *row = luminance + int64_t(y + ky) * width;
        for (int kx = -hw; kx <= hw; kx += step) {
            const int first = x + kx;  // the column of lane 0
            const uint16_t *l1 = row + first;
            alignas(32) uint16_t edge[16];
            bool clipped = false;
            if (Clip && (first < 0 || first + 15 > width - 1)) {
                if (first + 15 < 0 || first > width - 1)
                    continue;
                for (int j = 0; j < 16; ++j)
                    edge[j] = first + j >= 0 && first + j <= width - 1 ? row[first + j] : 0;
                l1 = edge;
                clipped = true;
            }
            const __m256i va = _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(l1)));
            const __m256i vb = _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(l1 + 8)));
            const __m256 fa = _mm256_cvtepi32_ps(_mm256_abs_epi32(_mm256_sub_epi32(l0a, va)));
            const __m256 fb = _mm256_cvtepi32_ps(_mm256_abs_epi32(_mm256_sub_epi32(l0b, vb)));
            __m256 ga = _mm256_set1_ps(kernel[kx]), gb = ga;
            if (Clip && clipped) {
                ga = _mm256_and_ps(ga, _mm256_castsi256_ps(MP_LanesInside8(first, width)));
                gb = _mm256_and_ps(gb, _mm256_castsi256_ps(MP_LanesInside8(first + 8, width)));
            }
            wa = _mm256_add_ps(wa, ga);
            wb = _mm256_add_ps(wb, gb);
            da = _mm256_add_ps(da, _mm256_mul_ps(ga, fa));
            db = _mm256_add_ps(db, _mm256_mul_ps(gb, fb));
        }
    }
    // Interleave w and d of each pixel.
    float *out = reinterpret_cast<float *>(s);
    static_assert(sizeof(MP_WindowDistanceSums) == 2 * sizeof(float), "two floats a pixel");
    const __m256 lo0 = _mm256_unpacklo_ps(wa, da), hi0 = _mm256_unpackhi_ps(wa, da);
    const __m256 lo1 = _mm256_unpacklo_ps(wb, db), hi1 = _mm256_unpackhi_ps(wb, db);
    _mm256_storeu_ps(out, _mm256_permute2f128_ps(lo0, hi0, 0x20));
    _mm256_storeu_ps(out + 8, _mm256_permute2f128_ps(lo0, hi0, 0x31));
    _mm256_storeu_ps(out + 16, _mm256_permute2f128_ps(lo1, hi1, 0x20));
    _mm256_storeu_ps(out + 24, _mm256_permute2f128_ps(lo1, hi1, 0x31));
}

// The colour sums of the 8 pixels x .. x + 7 of row y with the range weights
// of a table (table[d] the weight of d = l1 - l0, d in -65535..65535): as
// MP_SumBilateralColours of each pixel. With Clip (outside panorama mode)
// lanes whose column lies outside the row weigh 0; without it the run's
// windows must lie inside the row.
template <bool Clip>
__attribute__((target("avx2"))) inline void MP_SumTableColoursRun8(int x, int y, int width, int height, int radius,
                                                                   int step, const Params *p, bool pano,
                                                                   const uint16_t *luminance, const uint16_t *rgb,
                                                                   const float *table, const MP_ColourSumRows &s)
{
    const __m256i l0 = _mm256_cvtepu16_epi32(
        _mm_loadu_si128(reinterpret_cast<const __m128i *>(luminance + int64_t(y) * width + x)));
    __m256 sw = _mm256_setzero_ps(), sr = _mm256_setzero_ps(), sg = _mm256_setzero_ps(), sb = _mm256_setzero_ps();
    int ky0, ky1;
    MP_BilateralWindowRows(y, height, radius, step, pano, &ky0, &ky1);
    for (int ky = ky0; ky <= ky1; ky += step) {
        const int hw = std::min<int>(std::max<int>(p->lx[MP_GAUSS_KERNEL_HALF + ky], 0), MP_GAUSS_KERNEL_HALF);
        const float *kernel = MP_GaussKernelRow(ky);
        const int64_t rowStart = int64_t(y + ky) * width;
        for (int kx = -hw; kx <= hw; kx += step) {
            const int first = x + kx;  // the column of lane 0
            const uint16_t *lp = luminance + rowStart + first, *cp = rgb + (rowStart + first) * 3;
            alignas(32) uint16_t el[8], ec[24];
            bool clipped = false;
            if (Clip && (first < 0 || first + 7 > width - 1)) {
                if (first + 7 < 0 || first > width - 1)
                    continue;
                for (int j = 0; j < 8; ++j) {
                    const bool in = first + j >= 0 && first + j <= width - 1;
                    el[j] = in ? lp[j] : 0;
                    for (int k = 0; k < 3; ++k)
                        ec[3 * j + k] = in ? cp[3 * j + k] : 0;
                }
                lp = el;
                cp = ec;
                clipped = true;
            }
            const __m256i v = _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(lp)));
            const __m256i d = _mm256_sub_epi32(v, l0);
            __m256 g = _mm256_mul_ps(_mm256_set1_ps(kernel[kx]), _mm256_i32gather_ps(table, d, 4));
            if (Clip && clipped)
                g = _mm256_and_ps(g, _mm256_castsi256_ps(MP_LanesInside8(first, width)));
            __m128i r16, g16, b16;
            MP_SplitRgb48x8(cp, &r16, &g16, &b16);
            sw = _mm256_add_ps(sw, g);
            sr = _mm256_add_ps(sr, _mm256_mul_ps(g, _mm256_cvtepi32_ps(_mm256_cvtepu16_epi32(r16))));
            sg = _mm256_add_ps(sg, _mm256_mul_ps(g, _mm256_cvtepi32_ps(_mm256_cvtepu16_epi32(g16))));
            sb = _mm256_add_ps(sb, _mm256_mul_ps(g, _mm256_cvtepi32_ps(_mm256_cvtepu16_epi32(b16))));
        }
    }
    _mm256_storeu_ps(s.w + x, sw);
    _mm256_storeu_ps(s.c[0] + x, sr);
    _mm256_storeu_ps(s.c[1] + x, sg);
    _mm256_storeu_ps(s.c[2] + x, sb);
}

#endif

#if defined(MP_BILATERAL_AVX2)

// The inverse of MP_SplitRgb48x8: eight red, green and blue words stored as
// 24 interleaved samples at d. Only moves bytes.
__attribute__((target("avx2"))) inline void MP_JoinRgb48x8(__m128i r, __m128i g, __m128i b, uint16_t *d)
{
    // Byte picks of output third T from colour c: sample s = 8 T + i takes
    // word s / 3 of colour s % 3.
    const __m128i rA = _mm_setr_epi8(0, 1, -1, -1, -1, -1, 2, 3, -1, -1, -1, -1, 4, 5, -1, -1);
    const __m128i gA = _mm_setr_epi8(-1, -1, 0, 1, -1, -1, -1, -1, 2, 3, -1, -1, -1, -1, 4, 5);
    const __m128i bA = _mm_setr_epi8(-1, -1, -1, -1, 0, 1, -1, -1, -1, -1, 2, 3, -1, -1, -1, -1);
    const __m128i rB = _mm_setr_epi8(-1, -1, 6, 7, -1, -1, -1, -1, 8, 9, -1, -1, -1, -1, 10, 11);
    const __m128i gB = _mm_setr_epi8(-1, -1, -1, -1, 6, 7, -1, -1, -1, -1, 8, 9, -1, -1, -1, -1);
    const __m128i bB = _mm_setr_epi8(4, 5, -1, -1, -1, -1, 6, 7, -1, -1, -1, -1, 8, 9, -1, -1);
    const __m128i rC = _mm_setr_epi8(-1, -1, -1, -1, 12, 13, -1, -1, -1, -1, 14, 15, -1, -1, -1, -1);
    const __m128i gC = _mm_setr_epi8(10, 11, -1, -1, -1, -1, 12, 13, -1, -1, -1, -1, 14, 15, -1, -1);
    const __m128i bC = _mm_setr_epi8(-1, -1, 10, 11, -1, -1, -1, -1, 12, 13, -1, -1, -1, -1, 14, 15);
    __m128i *o = reinterpret_cast<__m128i *>(d);
    _mm_storeu_si128(o, _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(r, rA), _mm_shuffle_epi8(g, gA)),
                                     _mm_shuffle_epi8(b, bA)));
    _mm_storeu_si128(o + 1, _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(r, rB), _mm_shuffle_epi8(g, gB)),
                                         _mm_shuffle_epi8(b, bB)));
    _mm_storeu_si128(o + 2, _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(r, rC), _mm_shuffle_epi8(g, gC)),
                                         _mm_shuffle_epi8(b, bC)));
}

// Eight 32-bit values in 0..65535 as eight 16-bit words in lane order.
__attribute__((target("avx2"))) inline __m128i MP_PackWords8(__m256i v)
{
    return _mm256_castsi256_si128(_mm256_permute4x64_epi64(_mm256_packus_epi32(v, v), 0xD8));
}

// The eight 16-bit words at w as floats (exact).
__attribute__((target("avx2"))) inline __m256 MP_WordsToFloat8(__m128i w)
{
    return _mm256_cvtepi32_ps(_mm256_cvtepu16_epi32(w));
}

// MP_Limit(x, lo, hi) lane by lane: maxps then minps with the scalar operand
// order (a NaN gives lo).
__attribute__((target("avx2"))) inline __m256 MP_Limit8(__m256 x, __m256 lo, __m256 hi)
{
    return _mm256_min_ps(_mm256_max_ps(x, lo), hi);
}

// MP_ToU16Clamped lane by lane: the limited value times 65535 in double,
// truncated.
__attribute__((target("avx2"))) inline __m256i MP_ToU16Clamped8(__m256 x)
{
    const __m256 lim = MP_Limit8(x, _mm256_setzero_ps(), _mm256_set1_ps(1.0f));
    const __m256d k = _mm256_set1_pd(65535.0);
    const __m128i lo = _mm256_cvttpd_epi32(_mm256_mul_pd(_mm256_cvtps_pd(_mm256_castps256_ps128(lim)), k));
    const __m128i hi = _mm256_cvttpd_epi32(_mm256_mul_pd(_mm256_cvtps_pd(_mm256_extractf128_ps(lim, 1)), k));
    return _mm256_inserti128_si256(_mm256_castsi128_si256(lo), hi, 1);
}

#endif

// Distance sums of every pixel of row y into out[0 .. width - 1]; l0[x] the
// centre luminance of pixel x (the operator's own, not necessarily the
// plane's value). widest = MP_WindowMaxHalfWidth, right =
// MP_WindowRightReach of the window. In panorama mode the pixels whose
// windows wrap go one at a time.
inline void MP_SumWindowDistanceRow(int y, int width, int height, int radius, int step, const Params *p, bool pano,
                                    const uint16_t *luminance, const int *l0, int widest, int right,
                                    MP_WindowDistanceSums *out)
{
    constexpr int kRun = 16;
#if defined(MP_BILATERAL_AVX2)
    const bool avx2 = MP_BilateralHasAvx2() && width >= kRun;
#else
    const bool avx2 = false;
#endif
    for (int x = 0; x < width;) {
#if defined(MP_BILATERAL_AVX2)
        if (avx2) {
            // The last run ends at the last column (it may overlap the one
            // before: those pixels get the same sums again).
            const int at = std::min(x, width - kRun);
            if (!MP_RunNeedsClip(at, kRun, width, widest, right)) {
                MP_SumWindowDistanceRun16<false>(at, y, width, height, radius, step, p, pano, luminance, l0 + at,
                                                 out + at);
                x = at + kRun;
                continue;
            }
            if (!pano) {
                MP_SumWindowDistanceRun16<true>(at, y, width, height, radius, step, p, pano, luminance, l0 + at,
                                                out + at);
                x = at + kRun;
                continue;
            }
        }
#endif
        out[x] = MP_SumWindowDistance(x, y, width, height, radius, step, p, pano, luminance, l0[x]);
        ++x;
    }
}

// Colour sums of every pixel of row y into out (entries 0 .. width - 1), the
// range weights from a table: range(d) must be table[d].
template <class RangeFn>
inline void MP_SumTableColoursRow(int y, int width, int height, int radius, int step, const Params *p, bool pano,
                                  const uint16_t *luminance, const uint16_t *rgb, int widest, int right,
                                  const float *table, RangeFn &&range, const MP_ColourSumRows &out)
{
    constexpr int kRun = 8;
#if defined(MP_BILATERAL_AVX2)
    const bool avx2 = MP_BilateralHasAvx2() && width >= kRun;
#else
    const bool avx2 = false;
    (void)table;
#endif
    const uint16_t *centre = luminance + int64_t(y) * width;
    for (int x = 0; x < width;) {
#if defined(MP_BILATERAL_AVX2)
        if (avx2) {
            const int at = std::min(x, width - kRun);
            if (!MP_RunNeedsClip(at, kRun, width, widest, right)) {
                MP_SumTableColoursRun8<false>(at, y, width, height, radius, step, p, pano, luminance, rgb, table,
                                              out);
                x = at + kRun;
                continue;
            }
            if (!pano) {
                MP_SumTableColoursRun8<true>(at, y, width, height, radius, step, p, pano, luminance, rgb, table,
                                             out);
                x = at + kRun;
                continue;
            }
        }
#endif
        const MP_BilateralColourSums one =
            MP_SumBilateralColours(x, y, width, height, radius, step, p, pano, luminance, rgb, centre[x], range);
        out.w[x] = one.w;
        for (int k = 0; k < 3; ++k)
            out.c[k][x] = one.c[k];
        ++x;
    }
}
