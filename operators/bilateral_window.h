// The sampling window of the weighted-window operators: the rows -r..r and
// the columns -lx[ky]..lx[ky] of each row, every step-th offset, clipped to
// the image (rows always, columns unless in panorama mode, where they wrap).
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/gauss_kernel_table.h"
#include "engine/params.h"
#include "engine/pixel_math.h"
#include "operators/rgb48_lanes.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#endif

// The first and last row offsets ky0, ky1 the window of row y visits (every
// step-th from ky0): clipped to the image, in panorama mode from the top row.
inline void MP_BilateralWindowRows(int y, int height, int radius, int step, bool pano, int *first, int *last)
{
    int ky0 = -radius;
    if (pano) {
        if (y - radius < 0)
            ky0 = -y;  // not on the step grid
    } else if (y + ky0 < 0) {
        ky0 += ((-y - ky0 + step - 1) / step) * step;
    }
    *first = ky0;
    *last = y + radius >= height - 1 ? height - 1 - y : radius;
}

// Calls sample(kernelRow, kx, column, row) for every visited offset (kx, ky)
// of the window of pixel (x, y); kernelRow points at W(ky, 0) of the spatial
// weight table. Half-widths beyond the table's 500 columns are limited to it.
// The first visited column of a clipped row is found by arithmetic, so a
// pixel far enough from the left and right edges (the middle column zone)
// pays nothing for the clipping.
template <class SampleFn>
inline void MP_VisitBilateralWindow(int x, int y, int width, int height, int radius, int step, const Params *p,
                                    bool pano, SampleFn &&sample)
{
    int ky0, ky1;
    MP_BilateralWindowRows(y, height, radius, step, pano, &ky0, &ky1);
    for (int ky = ky0; ky <= ky1; ky += step) {
        const int hw = std::min<int>(std::max<int>(p->lx[MP_GAUSS_KERNEL_HALF + ky], 0), MP_GAUSS_KERNEL_HALF);
        const float *kernel = MP_GaussKernelRow(ky);
        const int row = y + ky;
        if (pano) {
            for (int kx = -hw; kx <= hw; kx += step)
                sample(kernel, kx, ((x + kx) % width + width) % width, row);
        } else {
            int kx0 = -hw;
            if (x + kx0 < 0)
                kx0 += ((-x - kx0 + step - 1) / step) * step;
            const int kx1 = x + hw >= width - 1 ? width - 1 - x : hw;
            for (int kx = kx0; kx <= kx1; kx += step)
                sample(kernel, kx, x + kx, row);
        }
    }
}

// Bilateral sums over the window of (x, y): every visited pixel weighs
// g = W(ky, kx) * range(d), d = l1 - l0 its luminance difference to the
// centre's l0, luminances read from a plane of one 16-bit value per pixel
// (width values a row). The range weight is the operator's own table.

// The weights and the weighted luminances (16-bit units).
struct MP_BilateralLuminanceSums
{
    float w, l;
};

template <class RangeFn>
inline MP_BilateralLuminanceSums MP_SumBilateralLuminance(int x, int y, int width, int height, int radius, int step,
                                                          const Params *p, bool pano, const uint16_t *luminance,
                                                          int l0, RangeFn &&range)
{
    MP_BilateralLuminanceSums s{0.0f, 0.0f};
    MP_VisitBilateralWindow(x, y, width, height, radius, step, p, pano,
                            [&](const float *kernel, int kx, int col, int row) {
                                const int l1 = luminance[int64_t(row) * width + col];
                                const float g = kernel[kx] * range(l1 - l0);
                                s.w += g;
                                s.l += g * float(l1);
                            });
    return s;
}

// The weights and the weighted colours (16-bit units) of the RGB48 image
// rgb; extra(g, d) adds an operator's own sums of the same sample.
struct MP_BilateralColourSums
{
    float w, c[3];
};

template <class RangeFn, class ExtraFn>
inline MP_BilateralColourSums MP_SumBilateralColours(int x, int y, int width, int height, int radius, int step,
                                                     const Params *p, bool pano, const uint16_t *luminance,
                                                     const uint16_t *rgb, int l0, RangeFn &&range, ExtraFn &&extra)
{
    MP_BilateralColourSums s{0.0f, {0.0f, 0.0f, 0.0f}};
    MP_VisitBilateralWindow(x, y, width, height, radius, step, p, pano,
                            [&](const float *kernel, int kx, int col, int row) {
                                const int64_t i = int64_t(row) * width + col;
                                const int d = int(luminance[i]) - l0;
                                const float g = kernel[kx] * range(d);
                                const uint16_t *c1 = rgb + i * 3;
                                s.w += g;
                                s.c[0] += g * float(c1[0]);
                                s.c[1] += g * float(c1[1]);
                                s.c[2] += g * float(c1[2]);
                                extra(g, d);
                            });
    return s;
}

template <class RangeFn>
inline MP_BilateralColourSums MP_SumBilateralColours(int x, int y, int width, int height, int radius, int step,
                                                     const Params *p, bool pano, const uint16_t *luminance,
                                                     const uint16_t *rgb, int l0, RangeFn &&range)
{
    return MP_SumBilateralColours(x, y, width, height, radius, step, p, pano, luminance, rgb, l0, range,
                                  [](float, int) {});
}

// The widest half-width the window of radius r reads (lx limited to 0..500
// as above).
inline int MP_WindowMaxHalfWidth(int radius, const Params *p)
{
    int widest = 0;
    for (int ky = -radius; ky <= radius; ++ky)
        widest = std::max(widest, std::min<int>(std::max<int>(p->lx[MP_GAUSS_KERNEL_HALF + ky], 0), MP_GAUSS_KERNEL_HALF));
    return widest;
}

// True when the windows of the n pixels x .. x + n - 1 of a row need no
// column clipping or wrapping: then pixel x + j visits exactly the columns of
// pixel x moved by j, in the same order, and one walk can serve all n (their
// samples share cache lines).
inline bool MP_WindowRunInside(int x, int n, int width, int widest)
{
    return x - widest >= 0 && x + n - 1 + widest <= width - 1;
}

// The last column offset any row of the window visits: -hw plus the steps
// that fit into 2 hw. A row visits no column right of it, so where the step
// is wide this lies well left of the widest half-width.
inline int MP_WindowRightReach(int radius, int step, const Params *p)
{
    int reach = 0;
    for (int ky = -radius; ky <= radius; ++ky) {
        const int hw = std::min<int>(std::max<int>(p->lx[MP_GAUSS_KERNEL_HALF + ky], 0), MP_GAUSS_KERNEL_HALF);
        reach = std::max(reach, -hw + (2 * hw / step) * step);
    }
    return reach;
}

// MP_WindowRunInside with the reach to the right taken from the visited
// columns (right = MP_WindowRightReach): where x - widest >= 0, pixel x + j
// clips no visited column as long as its last one lies inside the row.
inline bool MP_WindowRunInside(int x, int n, int width, int widest, int right)
{
    return x - widest >= 0 && x + n - 1 + right <= width - 1;
}

// The sums of the n = N pixels x .. x + N - 1 of row y in one walk of the
// window: only where MP_WindowRunInside(x, N, ...) holds, so that pixel x + j
// visits the columns of pixel x moved by j in the same order (in panorama
// mode too: no column wraps there) and each sum is
// built exactly as MP_SumBilateralLuminance builds it alone.
template <int N, class RangeFn>
inline void MP_SumBilateralLuminanceRun(int x, int y, int width, int height, int radius, int step, const Params *p,
                                        bool pano, const uint16_t *luminance, RangeFn &&range, MP_BilateralLuminanceSums *s)
{
    const uint16_t *centre = luminance + int64_t(y) * width + x;
    int l0[N];
    float w[N], l[N];
    for (int k = 0; k < N; ++k) {
        l0[k] = centre[k];
        w[k] = 0.0f;
        l[k] = 0.0f;
    }
    MP_VisitBilateralWindow(x, y, width, height, radius, step, p, pano,
                            [&](const float *kernel, int kx, int col, int row) {
                                const uint16_t *l1 = luminance + int64_t(row) * width + col;
                                const float gk = kernel[kx];
                                for (int k = 0; k < N; ++k) {
                                    const float g = gk * range(int(l1[k]) - l0[k]);
                                    w[k] += g;
                                    l[k] += g * float(l1[k]);
                                }
                            });
    for (int k = 0; k < N; ++k)
        s[k] = MP_BilateralLuminanceSums{w[k], l[k]};
}

// MP_SumBilateralLuminance for every pixel of row y into out[0 .. width - 1]
// (the same values); widest = MP_WindowMaxHalfWidth(radius, p).
template <class RangeFn>
inline void MP_SumBilateralLuminanceRow(int y, int width, int height, int radius, int step, const Params *p,
                                        bool pano, const uint16_t *luminance, int widest, RangeFn &&range,
                                        MP_BilateralLuminanceSums *out)
{
    const int right = MP_WindowRightReach(radius, step, p);
    constexpr int kRun = 8;
    const uint16_t *centre = luminance + int64_t(y) * width;
    for (int x = 0; x < width;) {
        if (MP_WindowRunInside(x, kRun, width, widest, right)) {
            MP_SumBilateralLuminanceRun<kRun>(x, y, width, height, radius, step, p, pano, luminance, range, out + x);
            x += kRun;
        } else {
            out[x] = MP_SumBilateralLuminance(x, y, width, height, radius, step, p, pano, luminance, centre[x], range);
            ++x;
        }
    }
}

// MP_SumBilateralLuminanceRow with the range weight of the local contrast
// family, 1 / (a * MP_INV65535 + constant) in single precision with a = d,
// or -d - 1 below 0. Where eight neighbouring windows lie inside the row the
// eight pixels are summed side by side in vector lanes, with the same single
// precision operations in the same order for each pixel, so every sum equals
// the one the scalar walk builds.
inline float MP_LinearRangeWeight(int d, float constant)
{
    const int a = d >= 0 ? d : -d - 1;
    return 1.0f / (float(a) * MP_INV65535 + constant);
}

#if defined(__SSE2__)
inline void MP_SumLinearRangeLuminanceRun8(int x, int y, int width, int height, int radius, int step,
                                           const Params *p, bool pano, const uint16_t *luminance, float constant,
                                           MP_BilateralLuminanceSums *s)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i centre = _mm_loadu_si128(reinterpret_cast<const __m128i *>(luminance + int64_t(y) * width + x));
    const __m128i l0lo = _mm_unpacklo_epi16(centre, zero), l0hi = _mm_unpackhi_epi16(centre, zero);
    const __m128 one = _mm_set1_ps(1.0f), inv = _mm_set1_ps(MP_INV65535), c = _mm_set1_ps(constant);
    __m128 wlo = _mm_setzero_ps(), whi = _mm_setzero_ps(), llo = _mm_setzero_ps(), lhi = _mm_setzero_ps();
    MP_VisitBilateralWindow(x, y, width, height, radius, step, p, pano,
                            [&](const float *kernel, int kx, int col, int row) {
                                const __m128i v = _mm_loadu_si128(
                                    reinterpret_cast<const __m128i *>(luminance + int64_t(row) * width + col));
                                const __m128i vlo = _mm_unpacklo_epi16(v, zero), vhi = _mm_unpackhi_epi16(v, zero);
                                __m128i dlo = _mm_sub_epi32(vlo, l0lo), dhi = _mm_sub_epi32(vhi, l0hi);
                                dlo = _mm_xor_si128(dlo, _mm_srai_epi32(dlo, 31));
                                dhi = _mm_xor_si128(dhi, _mm_srai_epi32(dhi, 31));
                                const __m128 rlo =
                                    _mm_div_ps(one, _mm_add_ps(_mm_mul_ps(_mm_cvtepi32_ps(dlo), inv), c));
                                const __m128 rhi =
                                    _mm_div_ps(one, _mm_add_ps(_mm_mul_ps(_mm_cvtepi32_ps(dhi), inv), c));
                                const __m128 gk = _mm_set1_ps(kernel[kx]);
                                const __m128 glo = _mm_mul_ps(gk, rlo), ghi = _mm_mul_ps(gk, rhi);
                                wlo = _mm_add_ps(wlo, glo);
                                whi = _mm_add_ps(whi, ghi);
                                llo = _mm_add_ps(llo, _mm_mul_ps(glo, _mm_cvtepi32_ps(vlo)));
                                lhi = _mm_add_ps(lhi, _mm_mul_ps(ghi, _mm_cvtepi32_ps(vhi)));
                            });
    alignas(16) float w[8], l[8];
    _mm_store_ps(w, wlo);
    _mm_store_ps(w + 4, whi);
    _mm_store_ps(l, llo);
    _mm_store_ps(l + 4, lhi);
    for (int k = 0; k < 8; ++k)
        s[k] = MP_BilateralLuminanceSums{w[k], l[k]};
}
#endif

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define MP_BILATERAL_AVX2 1
// As MP_SumLinearRangeLuminanceRun8 for the 16 pixels x .. x + 15, eight
// lanes to a register (the same operations per lane, no fused multiply-add),
// for processors with AVX2. The window is walked as MP_VisitBilateralWindow
// walks an unclipped run: rows ky0..ky1, columns -hw..hw, every step-th.
// With ClipLeft (outside panorama mode, for a run whose windows may reach
// past the left edge but whose last visited columns lie inside) lane j
// leaves out the columns left of the image, as the clipped walk of its
// pixel does: an offset no lane can use is skipped, and where only some
// can, the others weigh 0, which leaves their sums as they are.
template <bool ClipLeft = false>
__attribute__((target("avx2"))) inline void MP_SumLinearRangeLuminanceRun16(
    int x, int y, int width, int height, int radius, int step, const Params *p, bool pano, const uint16_t *luminance,
    float constant, MP_BilateralLuminanceSums *s)
{
    const __m256i laneA = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i laneB = _mm256_setr_epi32(8, 9, 10, 11, 12, 13, 14, 15);
    const __m256 one = _mm256_set1_ps(1.0f), inv = _mm256_set1_ps(MP_INV65535), c = _mm256_set1_ps(constant);
    const uint16_t *centre = luminance + int64_t(y) * width + x;
    const __m256i l0a = _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(centre)));
    const __m256i l0b = _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(centre + 8)));
    __m256 wa = _mm256_setzero_ps(), wb = _mm256_setzero_ps(), la = _mm256_setzero_ps(), lb = _mm256_setzero_ps();
    int ky0, ky1;
    MP_BilateralWindowRows(y, height, radius, step, pano, &ky0, &ky1);
    for (int ky = ky0; ky <= ky1; ky += step) {
        const int hw = std::min<int>(std::max<int>(p->lx[MP_GAUSS_KERNEL_HALF + ky], 0), MP_GAUSS_KERNEL_HALF);
        const float *kernel = MP_GaussKernelRow(ky);
        const uint16_t *row = luminance + int64_t(y + ky) * width + x;
        for (int kx = -hw; kx <= hw; kx += step) {
            const uint16_t *l1 = row + kx;
            alignas(32) uint16_t edge[16];
            const int first = x + kx;  // the column of lane 0
            if (ClipLeft && first < 0) {
                if (first + 15 < 0)
                    continue;
                for (int j = 0; j < 16; ++j)
                    edge[j] = first + j >= 0 ? l1[j] : 0;
                l1 = edge;
            }
            const __m256i va = _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(l1)));
            const __m256i vb = _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(l1 + 8)));
            __m256i da = _mm256_sub_epi32(va, l0a), db = _mm256_sub_epi32(vb, l0b);
            da = _mm256_xor_si256(da, _mm256_srai_epi32(da, 31));
            db = _mm256_xor_si256(db, _mm256_srai_epi32(db, 31));
            const __m256 ra = _mm256_div_ps(one, _mm256_add_ps(_mm256_mul_ps(_mm256_cvtepi32_ps(da), inv), c));
            const __m256 rb = _mm256_div_ps(one, _mm256_add_ps(_mm256_mul_ps(_mm256_cvtepi32_ps(db), inv), c));
            const __m256 gk = _mm256_set1_ps(kernel[kx]);
            __m256 ga = _mm256_mul_ps(gk, ra), gb = _mm256_mul_ps(gk, rb);
            if (ClipLeft && first < 0) {
                // Lane j reads column first + j: inside from 0 on.
                const __m256i f = _mm256_set1_epi32(first), before = _mm256_set1_epi32(-1);
                ga = _mm256_and_ps(ga, _mm256_castsi256_ps(_mm256_cmpgt_epi32(_mm256_add_epi32(laneA, f), before)));
                gb = _mm256_and_ps(gb, _mm256_castsi256_ps(_mm256_cmpgt_epi32(_mm256_add_epi32(laneB, f), before)));
            }
            wa = _mm256_add_ps(wa, ga);
            wb = _mm256_add_ps(wb, gb);
            la = _mm256_add_ps(la, _mm256_mul_ps(ga, _mm256_cvtepi32_ps(va)));
            lb = _mm256_add_ps(lb, _mm256_mul_ps(gb, _mm256_cvtepi32_ps(vb)));
        }
    }
    alignas(32) float w[16], l[16];
    _mm256_store_ps(w, wa);
    _mm256_store_ps(w + 8, wb);
    _mm256_store_ps(l, la);
    _mm256_store_ps(l + 8, lb);
    for (int k = 0; k < 16; ++k)
        s[k] = MP_BilateralLuminanceSums{w[k], l[k]};
}

inline bool MP_BilateralHasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2") != 0;
    return has;
}
#endif

inline void MP_SumLinearRangeLuminanceRow(int y, int width, int height, int radius, int step, const Params *p,
                                          bool pano, const uint16_t *luminance, int widest, float constant,
                                          MP_BilateralLuminanceSums *out)
{
    const int right = MP_WindowRightReach(radius, step, p);
    const auto range = [constant](int d) { return MP_LinearRangeWeight(d, constant); };
    constexpr int kRun = 8;
    const uint16_t *centre = luminance + int64_t(y) * width;
#if defined(MP_BILATERAL_AVX2)
    const bool avx2 = MP_BilateralHasAvx2();
#endif
    for (int x = 0; x < width;) {
#if defined(MP_BILATERAL_AVX2)
        if (avx2 && MP_WindowRunInside(x, 16, width, widest, right)) {
            MP_SumLinearRangeLuminanceRun16(x, y, width, height, radius, step, p, pano, luminance, constant, out + x);
            x += 16;
            continue;
        }
        if (avx2 && !pano && x - widest < 0 && x + 15 + right <= width - 1) {
            MP_SumLinearRangeLuminanceRun16<true>(x, y, width, height, radius, step, p, pano, luminance, constant,
                                                  out + x);
            x += 16;
            continue;
        }
#endif
        if (MP_WindowRunInside(x, kRun, width, widest, right)) {
#if defined(__SSE2__)
            MP_SumLinearRangeLuminanceRun8(x, y, width, height, radius, step, p, pano, luminance, constant, out + x);
#else
            MP_SumBilateralLuminanceRun<kRun>(x, y, width, height, radius, step, p, pano, luminance, range, out + x);
#endif
            x += kRun;
        } else {
            out[x] = MP_SumBilateralLuminance(x, y, width, height, radius, step, p, pano, luminance, centre[x], range);
            ++x;
        }
    }
}

// The colour sums of the N pixels x .. x + N - 1 of row y in one walk, under
// the same condition as MP_SumBilateralLuminanceRun; each equals
// MP_SumBilateralColours of its pixel (without extra sums).
template <int N, class RangeFn>
inline void MP_SumBilateralColoursRun(int x, int y, int width, int height, int radius, int step, const Params *p,
                                      bool pano, const uint16_t *luminance, const uint16_t *rgb, RangeFn &&range,
                                      MP_BilateralColourSums *s)
{
    const uint16_t *centre = luminance + int64_t(y) * width + x;
    int l0[N];
    float w[N], r[N], g[N], b[N];
    for (int k = 0; k < N; ++k) {
        l0[k] = centre[k];
        w[k] = r[k] = g[k] = b[k] = 0.0f;
    }
    MP_VisitBilateralWindow(x, y, width, height, radius, step, p, pano,
                            [&](const float *kernel, int kx, int col, int row) {
                                const int64_t i = int64_t(row) * width + col;
                                const uint16_t *l1 = luminance + i;
                                const uint16_t *c1 = rgb + i * 3;
                                const float gk = kernel[kx];
                                for (int k = 0; k < N; ++k, c1 += 3) {
                                    const float gw = gk * range(int(l1[k]) - l0[k]);
                                    w[k] += gw;
                                    r[k] += gw * float(c1[0]);
                                    g[k] += gw * float(c1[1]);
                                    b[k] += gw * float(c1[2]);
                                }
                            });
    for (int k = 0; k < N; ++k)
        s[k] = MP_BilateralColourSums{w[k], {r[k], g[k], b[k]}};
}

// MP_SumBilateralColours (without extra sums) for every pixel of row y into
// out[0 .. width - 1]; widest = MP_WindowMaxHalfWidth(radius, p).
template <class RangeFn>
inline void MP_SumBilateralColoursRow(int y, int width, int height, int radius, int step, const Params *p, bool pano,
                                      const uint16_t *luminance, const uint16_t *rgb, int widest, RangeFn &&range,
                                      MP_BilateralColourSums *out)
{
    const int right = MP_WindowRightReach(radius, step, p);
    constexpr int kRun = 4;
    const uint16_t *centre = luminance + int64_t(y) * width;
    for (int x = 0; x < width;) {
        if (MP_WindowRunInside(x, kRun, width, widest, right)) {
            MP_SumBilateralColoursRun<kRun>(x, y, width, height, radius, step, p, pano, luminance, rgb, range, out + x);
            x += kRun;
        } else {
            out[x] =
                MP_SumBilateralColours(x, y, width, height, radius, step, p, pano, luminance, rgb, centre[x], range);
            ++x;
        }
    }
}

#if defined(MP_BILATERAL_AVX2)
// Writes the sums of eight pixels, one to a lane of each register, as eight
// MP_BilateralColourSums in pixel order (a transpose: the values move, none
// is computed).
__attribute__((target("avx2"))) inline void MP_StoreColourSums8(__m256 w, __m256 r, __m256 g, __m256 b,
                                                                 MP_BilateralColourSums *s)
{
    static_assert(sizeof(MP_BilateralColourSums) == 4 * sizeof(float), "four floats a pixel");
    const __m256 t0 = _mm256_unpacklo_ps(w, r), t1 = _mm256_unpackhi_ps(w, r);
    const __m256 t2 = _mm256_unpacklo_ps(g, b), t3 = _mm256_unpackhi_ps(g, b);
    const __m256 u0 = _mm256_shuffle_ps(t0, t2, 0x44), u1 = _mm256_shuffle_ps(t0, t2, 0xEE);
    const __m256 u2 = _mm256_shuffle_ps(t1, t3, 0x44), u3 = _mm256_shuffle_ps(t1, t3, 0xEE);
    float *out = reinterpret_cast<float *>(s);
    _mm256_storeu_ps(out, _mm256_permute2f128_ps(u0, u1, 0x20));
    _mm256_storeu_ps(out + 8, _mm256_permute2f128_ps(u2, u3, 0x20));
    _mm256_storeu_ps(out + 16, _mm256_permute2f128_ps(u0, u1, 0x31));
    _mm256_storeu_ps(out + 24, _mm256_permute2f128_ps(u2, u3, 0x31));
}
#endif

#if defined(MP_BILATERAL_AVX2)
// The colour sums of the 8 pixels x .. x + 7 of row y with the linear range
// rule (as MP_SumLinearRangeLuminanceRun16 for luminance): one pixel to a
// lane, the RGB samples of the eight neighbours split into three registers.
// Each sum equals MP_SumBilateralColours of its pixel with that rule.
// With a table (table[d] the weight of the signed difference d, d in
// -65535..65535) the weights are read from it instead.
// With Distance, distance[k] also gets the sum of g * |d| of pixel x + k.
// With ClipLeft, the columns left of the image are left out lane by lane as
// in MP_SumLinearRangeLuminanceRun16<true>.
template <bool Distance = false, bool ClipLeft = false>
__attribute__((target("avx2"))) inline void MP_SumRangeColoursRun8(
    int x, int y, int width, int height, int radius, int step, const Params *p, bool pano, const uint16_t *luminance,
    const uint16_t *rgb, float constant, const float *table, MP_BilateralColourSums *s, float *distance = nullptr)
{
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256 one = _mm256_set1_ps(1.0f), inv = _mm256_set1_ps(MP_INV65535), c = _mm256_set1_ps(constant);
    const __m256i l0 = _mm256_cvtepu16_epi32(
        _mm_loadu_si128(reinterpret_cast<const __m128i *>(luminance + int64_t(y) * width + x)));
    __m256 sw = _mm256_setzero_ps(), sr = _mm256_setzero_ps(), sg = _mm256_setzero_ps(), sb = _mm256_setzero_ps();
    __m256 sd = _mm256_setzero_ps();
    int ky0, ky1;
    MP_BilateralWindowRows(y, height, radius, step, pano, &ky0, &ky1);
    for (int ky = ky0; ky <= ky1; ky += step) {
        const int hw = std::min<int>(std::max<int>(p->lx[MP_GAUSS_KERNEL_HALF + ky], 0), MP_GAUSS_KERNEL_HALF);
        const float *kernel = MP_GaussKernelRow(ky);
        const int64_t rowStart = int64_t(y + ky) * width + x;
        for (int kx = -hw; kx <= hw; kx += step) {
            const int64_t i = rowStart + kx;
            const uint16_t *lp = luminance + i, *cp = rgb + i * 3;
            alignas(32) uint16_t el[8], ec[24];
            const int first = x + kx;  // the column of lane 0
            if (ClipLeft && first < 0) {
                if (first + 7 < 0)
                    continue;
                for (int j = 0; j < 8; ++j) {
                    const bool in = first + j >= 0;
                    el[j] = in ? lp[j] : 0;
                    for (int k = 0; k < 3; ++k)
                        ec[3 * j + k] = in ? cp[3 * j + k] : 0;
                }
                lp = el;
                cp = ec;
            }
            const __m256i v = _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(lp)));
            const __m256i d = _mm256_sub_epi32(v, l0);
            __m256 range;
            if (table) {
                range = _mm256_i32gather_ps(table, d, 4);
            } else {
                const __m256i a = _mm256_xor_si256(d, _mm256_srai_epi32(d, 31));
                range = _mm256_div_ps(one, _mm256_add_ps(_mm256_mul_ps(_mm256_cvtepi32_ps(a), inv), c));
            }
            __m256 g = _mm256_mul_ps(_mm256_set1_ps(kernel[kx]), range);
            if (ClipLeft && first < 0)
                g = _mm256_and_ps(g, _mm256_castsi256_ps(_mm256_cmpgt_epi32(
                                         _mm256_add_epi32(lane, _mm256_set1_epi32(first)), _mm256_set1_epi32(-1))));
            __m128i r16, g16, b16;
            MP_SplitRgb48x8(cp, &r16, &g16, &b16);
            sw = _mm256_add_ps(sw, g);
            if (Distance)
                sd = _mm256_add_ps(sd, _mm256_mul_ps(g, _mm256_cvtepi32_ps(_mm256_abs_epi32(d))));
            sr = _mm256_add_ps(sr, _mm256_mul_ps(g, _mm256_cvtepi32_ps(_mm256_cvtepu16_epi32(r16))));
            sg = _mm256_add_ps(sg, _mm256_mul_ps(g, _mm256_cvtepi32_ps(_mm256_cvtepu16_epi32(g16))));
            sb = _mm256_add_ps(sb, _mm256_mul_ps(g, _mm256_cvtepi32_ps(_mm256_cvtepu16_epi32(b16))));
        }
    }
    MP_StoreColourSums8(sw, sr, sg, sb, s);
    if (Distance)
        _mm256_storeu_ps(distance, sd);
}
#endif

// The rows below: runs of eight pixels whose windows lie inside the image
// side by side on AVX2 processors, the range weight computed by the linear
// rule (table null) or gathered from the table; every other pixel, and every
// pixel elsewhere, one at a time.
template <class RangeFn>
inline void MP_SumRangeColoursRowBy(int y, int width, int height, int radius, int step, const Params *p, bool pano,
                                    const uint16_t *luminance, const uint16_t *rgb, int widest, float constant,
                                    const float *table, RangeFn &&range, MP_BilateralColourSums *out)
{
    const int right = MP_WindowRightReach(radius, step, p);
#if defined(MP_BILATERAL_AVX2)
    if (MP_BilateralHasAvx2()) {
        const uint16_t *centre = luminance + int64_t(y) * width;
        for (int x = 0; x < width;) {
            if (MP_WindowRunInside(x, 8, width, widest, right)) {
                MP_SumRangeColoursRun8<>(x, y, width, height, radius, step, p, pano, luminance, rgb, constant, table,
                                         out + x);
                x += 8;
            } else if (!pano && x - widest < 0 && x + 7 + right <= width - 1) {
                MP_SumRangeColoursRun8<false, true>(x, y, width, height, radius, step, p, pano, luminance, rgb,
                                                    constant, table, out + x);
                x += 8;
            } else {
                out[x] = MP_SumBilateralColours(x, y, width, height, radius, step, p, pano, luminance, rgb, centre[x],
                                                range);
                ++x;
            }
        }
        return;
    }
#endif
    (void)constant;
    (void)table;
    MP_SumBilateralColoursRow(y, width, height, radius, step, p, pano, luminance, rgb, widest, range, out);
}

// MP_SumBilateralColoursRow for an operator whose range weight follows the
// linear rule: range(d) must equal MP_LinearRangeWeight(d, constant) (the
// operator's table of it serves the pixels summed one at a time).
template <class RangeFn>
inline void MP_SumLinearRangeColoursRow(int y, int width, int height, int radius, int step, const Params *p,
                                        bool pano, const uint16_t *luminance, const uint16_t *rgb, int widest,
                                        float constant, RangeFn &&range, MP_BilateralColourSums *out)
{
    MP_SumRangeColoursRowBy(y, width, height, radius, step, p, pano, luminance, rgb, widest, constant, nullptr,
                            range, out);
}

// The window sums of the pixels of a row, one plane each (x at 0 .. width -
// 1): the weights, the red, green and blue sums (16-bit units) and an extra
// sum of the operator's.
struct MP_BilateralSumPlanes
{
    float *w, *r, *g, *b, *q;
};

#if defined(MP_BILATERAL_AVX2)
// The red, green and blue words of the eight RGB48 pixels at px as eight
// 32-bit lanes each in pixel order (the words of MP_SplitRgb48x8, widened):
// two overlapping 32-byte loads, the words picked within each half and
// zero-filled above. Only moves bytes.
__attribute__((target("avx2"))) inline void MP_SplitRgb48x8Wide(const uint16_t *px, __m256i *r, __m256i *g,
                                                                 __m256i *b)
{
    // P holds words 0..15, Q words 8..23 (pixel j: words 3 j .. 3 j + 2);
    // the low half of each output takes pixels 0..3, the high half 4..7.
    const __m256i P = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(px));
    const __m256i Q = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(px + 8));
    const __m256i rP = _mm256_setr_epi8(0, 1, -1, -1, 6, 7, -1, -1, 12, 13, -1, -1, -1, -1, -1, -1, 8, 9, -1, -1, 14,
                                        15, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
    const __m256i rQ = _mm256_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 2, 3, -1, -1, -1, -1, -1, -1,
                                        -1, -1, -1, -1, 4, 5, -1, -1, 10, 11, -1, -1);
    const __m256i gP = _mm256_setr_epi8(2, 3, -1, -1, 8, 9, -1, -1, 14, 15, -1, -1, -1, -1, -1, -1, 10, 11, -1, -1, -1,
                                        -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
    const __m256i gQ = _mm256_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 4, 5, -1, -1, -1, -1, -1, -1, 0,
                                        1, -1, -1, 6, 7, -1, -1, 12, 13, -1, -1);
    const __m256i bP = _mm256_setr_epi8(4, 5, -1, -1, 10, 11, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 12, 13, -1, -1,
                                        -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
    const __m256i bQ = _mm256_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, 0, 1, -1, -1, 6, 7, -1, -1, -1, -1, -1, -1, 2,
                                        3, -1, -1, 8, 9, -1, -1, 14, 15, -1, -1);
    *r = _mm256_or_si256(_mm256_shuffle_epi8(P, rP), _mm256_shuffle_epi8(Q, rQ));
    *g = _mm256_or_si256(_mm256_shuffle_epi8(P, gP), _mm256_shuffle_epi8(Q, gQ));
    *b = _mm256_or_si256(_mm256_shuffle_epi8(P, bP), _mm256_shuffle_epi8(Q, bQ));
}

// The colour sums of the 8 pixels x .. x + 7 of row y with a range weight
// that depends on |d| only, d the signed difference, and the extra sum of
// g * power(|d|), stored at x .. x + 7 of the row's sum planes. Both come
// from one table of pairs: pairs[2 a] the range weight, pairs[2 a + 1] the
// power of the difference a = |d| (0..65535), read by one 64-bit gather per
// pair. Each sum equals MP_SumBilateralColours of its pixel with an extra
// sum adding g * power(|d|), built in the same order (one pixel to a lane,
// no fused multiply-add). Without Clip the windows of the run must lie
// inside the row (MP_WindowRunInside). With Clip (outside panorama mode,
// x + 7 <= width - 1) they may reach past either edge: an offset no lane
// can use is skipped, and where only some lanes can, the others weigh
// exactly 0 (whatever finite samples they read), which leaves their sums as
// they are; lane j thus visits the columns the clipped walk of its pixel
// visits, in the same order.
template <bool Clip>
__attribute__((target("avx2"))) inline void MP_SumTableColoursPowerRun8(
    int x, int y, int width, int height, int radius, int step, const Params *p, bool pano, const uint16_t *luminance,
    const uint16_t *rgb, const float *pairs, const MP_BilateralSumPlanes &out)
{
    const long long *pair = reinterpret_cast<const long long *>(pairs);
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i l0 = _mm256_cvtepu16_epi32(
        _mm_loadu_si128(reinterpret_cast<const __m128i *>(luminance + int64_t(y) * width + x)));
    __m256 sw = _mm256_setzero_ps(), sr = _mm256_setzero_ps(), sg = _mm256_setzero_ps(), sb = _mm256_setzero_ps();
    __m256 sq = _mm256_setzero_ps();
    int ky0, ky1;
    MP_BilateralWindowRows(y, height, radius, step, pano, &ky0, &ky1);
    for (int ky = ky0; ky <= ky1; ky += step) {
        const int hw = std::min<int>(std::max<int>(p->lx[MP_GAUSS_KERNEL_HALF + ky], 0), MP_GAUSS_KERNEL_HALF);
        const float *kernel = MP_GaussKernelRow(ky);
        const int64_t rowStart = int64_t(y + ky) * width + x;
        for (int kx = -hw; kx <= hw; kx += step) {
            const int64_t i = rowStart + kx;
            const uint16_t *lp = luminance + i, *cp = rgb + i * 3;
            alignas(32) uint16_t el[8], ec[24];
            const int first = x + kx;  // the column of lane 0
            const bool edge = Clip && (first < 0 || first + 7 > width - 1);
            if (edge) {
                if (first + 7 < 0 || first > width - 1)
                    continue;
                // A lane outside the row reads a pixel of the row before or
                // after, which its zero weight leaves out; only a read past
                // either end of the image takes copies.
                if (i < 0 || i + 8 > int64_t(height) * width) {
                    for (int j = 0; j < 8; ++j) {
                        const bool in = first + j >= 0 && first + j <= width - 1;
                        el[j] = in ? lp[j] : 0;
                        for (int k = 0; k < 3; ++k)
                            ec[3 * j + k] = in ? cp[3 * j + k] : 0;
                    }
                    lp = el;
                    cp = ec;
                }
            }
            const __m256i v = _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(lp)));
            const __m256i d = _mm256_sub_epi32(v, l0);
            // Lanes 0, 1, 4, 5 in the first gather, 2, 3, 6, 7 in the second:
            // the even floats of the two are then the weights in lane order,
            // the odd ones the powers.
            const __m256i a = _mm256_permute4x64_epi64(_mm256_abs_epi32(d), 0xD8);
            const __m256 p0 = _mm256_castsi256_ps(_mm256_i32gather_epi64(pair, _mm256_castsi256_si128(a), 8));
            const __m256 p1 = _mm256_castsi256_ps(_mm256_i32gather_epi64(pair, _mm256_extracti128_si256(a, 1), 8));
            __m256 g = _mm256_mul_ps(_mm256_set1_ps(kernel[kx]), _mm256_shuffle_ps(p0, p1, 0x88));
            if (edge) {
                const __m256i col = _mm256_add_epi32(lane, _mm256_set1_epi32(first));
                const __m256i in = _mm256_andnot_si256(_mm256_cmpgt_epi32(col, _mm256_set1_epi32(width - 1)),
                                                       _mm256_cmpgt_epi32(col, _mm256_set1_epi32(-1)));
                g = _mm256_and_ps(g, _mm256_castsi256_ps(in));
            }
            __m256i r32, g32, b32;
            MP_SplitRgb48x8Wide(cp, &r32, &g32, &b32);
            sw = _mm256_add_ps(sw, g);
            sr = _mm256_add_ps(sr, _mm256_mul_ps(g, _mm256_cvtepi32_ps(r32)));
            sg = _mm256_add_ps(sg, _mm256_mul_ps(g, _mm256_cvtepi32_ps(g32)));
            sb = _mm256_add_ps(sb, _mm256_mul_ps(g, _mm256_cvtepi32_ps(b32)));
            sq = _mm256_add_ps(sq, _mm256_mul_ps(g, _mm256_shuffle_ps(p0, p1, 0xDD)));
        }
    }
    _mm256_storeu_ps(out.w + x, sw);
    _mm256_storeu_ps(out.r + x, sr);
    _mm256_storeu_ps(out.g + x, sg);
    _mm256_storeu_ps(out.b + x, sb);
    _mm256_storeu_ps(out.q + x, sq);
}
#endif

// MP_SumBilateralColours for every pixel of row y into the sum planes (x at
// 0 .. width - 1) with the range weights and powers of a table of pairs
// (range(d) must be pairs[2 |d|]) and q[x] the extra sum of
// g * pairs[2 |d| + 1] over the window of pixel x. On AVX2 processors eight
// pixels go side by side in lanes (MP_SumTableColoursPowerRun8), also where
// their windows reach past the left or right edge outside panorama mode; the
// others one at a time.
template <class RangeFn>
inline void MP_SumTableRangeColoursPowerRow(int y, int width, int height, int radius, int step, const Params *p,
                                            bool pano, const uint16_t *luminance, const uint16_t *rgb, int widest,
                                            const float *pairs, RangeFn &&range, const MP_BilateralSumPlanes &out)
{
    const int right = MP_WindowRightReach(radius, step, p);
#if defined(MP_BILATERAL_AVX2)
    const bool avx2 = MP_BilateralHasAvx2();
#else
    const bool avx2 = false;
#endif
    const uint16_t *centre = luminance + int64_t(y) * width;
    for (int x = 0; x < width;) {
#if defined(MP_BILATERAL_AVX2)
        if (avx2 && MP_WindowRunInside(x, 8, width, widest, right)) {
            MP_SumTableColoursPowerRun8<false>(x, y, width, height, radius, step, p, pano, luminance, rgb, pairs,
                                               out);
            x += 8;
            continue;
        }
        if (avx2 && !pano && x + 8 <= width) {
            MP_SumTableColoursPowerRun8<true>(x, y, width, height, radius, step, p, pano, luminance, rgb, pairs,
                                              out);
            x += 8;
            continue;
        }
#endif
        (void)avx2;
        float sum = 0.0f;
        const MP_BilateralColourSums c =
            MP_SumBilateralColours(x, y, width, height, radius, step, p, pano, luminance, rgb, centre[x], range,
                                   [&](float g, int d) { sum += g * pairs[2 * (d < 0 ? -d : d) + 1]; });
        out.w[x] = c.w;
        out.r[x] = c.c[0];
        out.g[x] = c.c[1];
        out.b[x] = c.c[2];
        out.q[x] = sum;
        ++x;
    }
}

// Radius and step of a radius slider: r0 = trunc(scale * (slider * factor) *
// unit), limited to 0..500 (NaN gives 0); the step from the loop step rule;
// r reduced to a multiple of the step, then at least 1. The weighted-window
// operators use factor 500, the short-radius ones 50.
struct MP_WindowRadius
{
    int radius;
    int step;
};
MP_WindowRadius MP_WindowRadiusOf(float slider, Params *p, float factor = 500.0f);

// The kernel-table phase of a windowed operator: W(dy, dx) for rows -r..r and
// every column the window reads (lx comes from the engine's untrimmed halo and
// may reach past r), with the factor 65535 / (2 r^2). work must stay alive
// until the phase has finished (it returns after the wait).
void MP_FillWindowKernel(int radius, Params *p, MP_GaussKernelWork *work);

// The range weights of the windowed operators, indexed by the signed
// luminance difference d = l1 - l0 (-65535..65535) at d + 65536:
// float(1 / (|d| (1/65535) + offset)), the quotient in double.
extern float MP_windowRangeTable[2 * 65536];
inline float MP_WindowRangeWeight(int d)
{
    return MP_windowRangeTable[d + 65536];
}
// Entries |d| in [first, end) (a table-phase slice) for the given offset.
void MP_FillWindowRangeWeights(int first, int end, double offset);

// The range weights of the bilateral means with a signed-difference rule:
// 1 / (a / 65535 + constant) in single precision for d = l1 - l0
// (-65535..65535) at d + 65536, with a = d, or -d - 1 below 0 (d = -1 weighs
// as d = 0).
extern float MP_signedRangeTable[2 * 65536];
inline float MP_SignedRangeWeight(int d)
{
    return MP_signedRangeTable[d + 65536];
}
// Entries a in [first, end) (a table-phase slice) and their mirrors.
void MP_FillSignedRangeWeights(int first, int end, float constant);
