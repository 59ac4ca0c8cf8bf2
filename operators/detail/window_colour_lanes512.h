// Colour window sums of whole rows with sixteen pixels side by side in
// AVX-512 lanes, for processors that have it (chosen at run time). Each lane
// takes the samples of its own pixel's window in the order the scalar walk
// (MP_VisitBilateralWindow) visits them and applies the same single
// precision operations, without fused multiply-add, so every sum equals the
// one the scalar walk builds. A column outside the image weighs exactly +0
// in its lane (its samples read as 0): adding +0 leaves a sum of
// non-negative terms as it is, which is what the scalar walk does by not
// visiting the column.
#pragma once

#include <algorithm>
#include <cstdint>

#include "operators/bilateral_window.h"
#include "operators/detail/denoise_color_lanes.h"
#include "operators/rgb48_lanes16.h"

// The sums of a row, one array a sum (x at 0 .. width - 1): the weights, the
// weighted red, green and blue (16-bit units) and, where asked for, the
// weighted distances g |d|.
struct MP_ColourSumPlanes
{
    float *w, *r, *g, *b, *d;
};

#if defined(MP_BILATERAL_AVX2)

// GCC 12's AVX-512 headers leave their undefined start values to warnings
// that mean nothing here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

// The colour sums of the 16 pixels x .. x + 15 of row y with the range
// weights of a table (table[d] the weight of d = l1 - l0, d in
// -65535..65535), and with Distance the sums of g * float(|d|). With Clip
// (outside panorama mode) lanes whose column lies outside the row weigh +0;
// without it the run's windows must lie inside the row. The red, green and
// blue words of the sixteen neighbours are picked from the 96 bytes of
// their samples by one word permutation each, zero-extended to 32 bits by
// its mask.
template <bool Distance, bool Clip>
__attribute__((target("avx512f,avx512bw"))) inline void
MP_SumTableColoursRun16(int x, int y, int width, int height, int radius, int step, const Params *p, bool pano,
                        const uint16_t *luminance, const uint16_t *rgb, const float *table,
                        const MP_ColourSumPlanes &out)
{
    // Lane j (two words) takes word 3 j + c of the 48; its upper word is 0.
    alignas(64) static const uint16_t kPick[3][32] = {
        {0, 0, 3, 0, 6, 0, 9, 0, 12, 0, 15, 0, 18, 0, 21, 0, 24, 0, 27, 0, 30, 0, 33, 0, 36, 0, 39, 0, 42, 0, 45, 0},
        {1, 0, 4, 0, 7, 0, 10, 0, 13, 0, 16, 0, 19, 0, 22, 0, 25, 0, 28, 0, 31, 0, 34, 0, 37, 0, 40, 0, 43, 0, 46, 0},
        {2, 0, 5, 0, 8, 0, 11, 0, 14, 0, 17, 0, 20, 0, 23, 0, 26, 0, 29, 0, 32, 0, 35, 0, 38, 0, 41, 0, 44, 0, 47, 0}};
    const __m512i pickR = _mm512_load_si512(kPick[0]), pickG = _mm512_load_si512(kPick[1]),
                  pickB = _mm512_load_si512(kPick[2]);
    const __mmask32 low = 0x55555555u;
    const __m512i lane = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m512i l0 = _mm512_cvtepu16_epi32(
        _mm256_loadu_si256(reinterpret_cast<const __m256i *>(luminance + int64_t(y) * width + x)));
    __m512 sw = _mm512_setzero_ps(), sr = _mm512_setzero_ps(), sg = _mm512_setzero_ps(), sb = _mm512_setzero_ps();
    __m512 sd = _mm512_setzero_ps();
    const int64_t total = int64_t(width) * height;
    int ky0, ky1;
    MP_BilateralWindowRows(y, height, radius, step, pano, &ky0, &ky1);
    for (int ky = ky0; ky <= ky1; ky += step) {
        const int hw = std::min<int>(std::max<int>(p->lx[MP_GAUSS_KERNEL_HALF + ky], 0), MP_GAUSS_KERNEL_HALF);
        const float *kernel = MP_GaussKernelRow(ky);
        const int64_t rowStart = int64_t(y + ky) * width;
        for (int kx = -hw; kx <= hw; kx += step) {
            const int first = x + kx;  // the column of lane 0
            const int64_t i = rowStart + first;
            const uint16_t *lp = luminance + i, *cp = rgb + i * 3;
            alignas(64) uint16_t el[16], ec[48];
            __mmask16 inside = 0xFFFF;
            if (Clip && (first < 0 || first + 15 > width - 1)) {
                if (first + 15 < 0 || first > width - 1)
                    continue;
                inside = _mm512_cmpge_epi32_mask(_mm512_add_epi32(lane, _mm512_set1_epi32(first)),
                                                 _mm512_setzero_si512()) &
                         _mm512_cmplt_epi32_mask(_mm512_add_epi32(lane, _mm512_set1_epi32(first)),
                                                 _mm512_set1_epi32(width));
                // A lane outside the row reads a pixel of the row before or
                // after, which its zero weight leaves out; only a read past
                // either end of the image takes copies.
                if (i < 0 || i + 16 > total) {
                    for (int j = 0; j < 16; ++j) {
                        const bool in = first + j >= 0 && first + j <= width - 1;
                        el[j] = in ? lp[j] : 0;
                        for (int k = 0; k < 3; ++k)
                            ec[3 * j + k] = in ? cp[3 * j + k] : 0;
                    }
                    lp = el;
                    cp = ec;
                }
            }
            const __m512i v = _mm512_cvtepu16_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(lp)));
            const __m512i d = _mm512_sub_epi32(v, l0);
            __m512 g = _mm512_mul_ps(_mm512_set1_ps(kernel[kx]), _mm512_i32gather_ps(d, table, 4));
            if (Clip)
                g = _mm512_maskz_mov_ps(inside, g);
            const __m512i A = _mm512_loadu_si512(cp);
            const __m512i B = _mm512_castsi256_si512(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(cp + 32)));
            const __m512 cr = _mm512_cvtepi32_ps(_mm512_maskz_permutex2var_epi16(low, A, pickR, B));
            const __m512 cg = _mm512_cvtepi32_ps(_mm512_maskz_permutex2var_epi16(low, A, pickG, B));
            const __m512 cb = _mm512_cvtepi32_ps(_mm512_maskz_permutex2var_epi16(low, A, pickB, B));
            sw = _mm512_add_ps(sw, g);
            if (Distance)
                sd = _mm512_add_ps(sd, _mm512_mul_ps(g, _mm512_cvtepi32_ps(_mm512_abs_epi32(d))));
            sr = _mm512_add_ps(sr, _mm512_mul_ps(g, cr));
            sg = _mm512_add_ps(sg, _mm512_mul_ps(g, cg));
            sb = _mm512_add_ps(sb, _mm512_mul_ps(g, cb));
        }
    }
    _mm512_storeu_ps(out.w + x, sw);
    _mm512_storeu_ps(out.r + x, sr);
    _mm512_storeu_ps(out.g + x, sg);
    _mm512_storeu_ps(out.b + x, sb);
    if (Distance)
        _mm512_storeu_ps(out.d + x, sd);
}
#pragma GCC diagnostic pop

#endif

// The colour sums of every pixel of row y into out (entries 0 .. width - 1),
// the range weights from a table: range(d) must be table[d]; with Distance
// out.d gets the distance sums too. Sixteen pixels at a time on AVX-512
// processors (the last run of the row overlaps the one before where the
// width is no multiple of 16: those pixels get the same sums again), also
// where their windows reach past the left or right edge outside panorama
// mode; the others one at a time. False, with nothing written, where these
// lanes are missing: the caller takes its other path.
template <bool Distance, class RangeFn>
inline bool MP_SumTableColoursRow16(int y, int width, int height, int radius, int step, const Params *p, bool pano,
                                    const uint16_t *luminance, const uint16_t *rgb, int widest, int right,
                                    const float *table, RangeFn &&range, const MP_ColourSumPlanes &out)
{
    constexpr int kRun = 16;
#if defined(MP_BILATERAL_AVX2)
    if (!MP_HasRgb48Lanes16() || width < kRun)
        return false;
    const uint16_t *centre = luminance + int64_t(y) * width;
    for (int x = 0; x < width;) {
        const int at = std::min(x, width - kRun);
        if (!MP_RunNeedsClip(at, kRun, width, widest, right)) {
            MP_SumTableColoursRun16<Distance, false>(at, y, width, height, radius, step, p, pano, luminance, rgb,
                                                     table, out);
            x = at + kRun;
            continue;
        }
        if (!pano) {
            MP_SumTableColoursRun16<Distance, true>(at, y, width, height, radius, step, p, pano, luminance, rgb,
                                                    table, out);
            x = at + kRun;
            continue;
        }
        float sum = 0.0f;
        const MP_BilateralColourSums one =
            MP_SumBilateralColours(x, y, width, height, radius, step, p, pano, luminance, rgb, centre[x], range,
                                   [&](float g, int d) { sum += g * float(d < 0 ? -d : d); });
        out.w[x] = one.w;
        out.r[x] = one.c[0];
        out.g[x] = one.c[1];
        out.b[x] = one.c[2];
        if (Distance)
            out.d[x] = sum;
        ++x;
    }
    return true;
#else
    (void)y, (void)width, (void)height, (void)radius, (void)step, (void)p, (void)pano, (void)luminance, (void)rgb;
    (void)widest, (void)right, (void)table, (void)range, (void)out;
    return false;
#endif
}
