// Erosion, dilation and doubling. Erode and Dilate iterate on a private
// working copy and its luminance plane; Doppler reads the source and its
// plane. The main passes alternate between the engine's scratch image and
// the working copy and never write the image they read, so the runs work in
// place; the last result is copied (or merged) into the target, or written
// there directly when it shares no byte with the pass's input.
#include "operators/detail/morphology.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "operators/lut_workers.h"
#include "operators/operator_frame.h"
#include "operators/rgb48_lanes.h"
#include "operators/rgb48_lanes16.h"
#include "operators/row_levels.h"

namespace {

// The main passes use bands of 16 T rows.
const int kShortBandRows = 16;
// Doppler's window half-size is limited by its worker.
const int kDopplerMaxRadius = 20;

struct MorphJob
{
    SMTLaunchBlock frame;     // src: the working copy (Erode, Dilate) or the source; dst: the scratch image
    const uint16_t *plane;    // 16-bit luminance of frame.src
    int radius;               // 1 (Erode, Dilate) or q (Doppler)
    float weights[3][3];      // Erode, Dilate: W(kx, ky) at [ky + 1][kx + 1]
    float spread;             // Doppler: P
    float flatness;           // Doppler: Q
    uint16_t *channels[3];    // Doppler: the source's channels as planes
    float *floats[4];         // Doppler in 16 lanes: the plane and the three channels as floats
    bool pano;
    int passes;               // Erode, Dilate: q
    int32_t planeWeights[3];  // Erode, Dilate: the luminance map's 14-bit weights
    bool planeInLanes;        // Erode, Dilate: their sums are exact in 32 bits
    uint16_t *out;            // Erode, Dilate: the last pass's image
};

MorphJob g_job;

// Column x + k of a window, wrapped around the width in panorama mode.
inline int wrapColumn(int x, int width)
{
    const int m = x % width;
    return m < 0 ? m + width : m;
}

// The lane helpers below are always inlined: their vectors never cross a call.
#pragma GCC diagnostic ignored "-Wpsabi"
typedef float MorphLanes __attribute__((vector_size(32)));
typedef int32_t MorphInts __attribute__((vector_size(32)));
typedef uint16_t MorphShorts __attribute__((vector_size(16)));
#define MORPH_ALWAYS __attribute__((always_inline))

// One row of an Erode/Dilate pass level (the source is level 0): its RGB48
// samples, its 16-bit luminance plane row, its channels as floats, its
// pixels' float luminance indices and the mask curve at them.
struct MorphRow
{
    const uint16_t *rgb;
    uint16_t *plane;
    float *ch;       // R, G, B: w floats each
    int32_t *index;  // trunc(lumr R + lumg G + lumb B), limited to 0..65535
    float *spline;   // MP_splineLut[index]
};

// Erode (Darker) or Dilate: the weighted mean of the window positions whose
// plane value lies below (above) the pixel's float luminance, mixed in by the
// mask curve. One pixel: its window's positions rows first, then columns;
// rows[0..2] are the rows y - 1 .. y + 1 (null outside the image). The
// samples are read as the rows' channel floats (each a sample converted, so
// the same values); the three results go to d.
template <bool Darker>
inline __attribute__((always_inline)) void morphPixel(const MorphJob &job, const Params *p,
                                                      const MorphRow *const *rows, int w, int x, uint16_t *d)
{
    const float *own = rows[1]->ch;
    const float R = own[x], G = own[w + x], B = own[2 * w + x];
    const int i0 = MP_TruncClamp(p->lumr * R + p->lumg * G + p->lumb * B, 0, 65535);
    float u = 0.0f, sr = 0.0f, sg = 0.0f, sb = 0.0f;
    int x0 = x - 1, x1 = x + 1;
    if (!job.pano) {
        x0 = std::max(0, x0);
        x1 = std::min(w - 1, x1);
    }
    const bool inner = x0 >= 0 && x1 < w;
    for (int k = 0; k < 3; ++k) {
        if (!rows[k])
            continue;
        const float *wrow = job.weights[k];
        const uint16_t *prow = rows[k]->plane;
        const float *ch = rows[k]->ch;
        for (int xx = x0; xx <= x1; ++xx) {
            const int cx = inner ? xx : wrapColumn(xx, w);
            const int l = prow[cx];
            // A position that does not count adds +0 (the same sums
            // as leaving it out, without a branch on image data).
            const float wt = MP_OP_Select(Darker ? l < i0 : l > i0, wrow[xx - x + 1], 0.0f);
            u += wt;
            sr += wt * ch[cx];
            sg += wt * ch[w + cx];
            sb += wt * ch[2 * w + cx];
        }
    }
    if (u > 0.0f) {
        const float k = MP_splineLut[i0];
        const float inv = 1.0f - k;
        d[0] = MP_UnitsToU16(k * (sr / u) + inv * R);
        d[1] = MP_UnitsToU16(k * (sg / u) + inv * G);
        d[2] = MP_UnitsToU16(k * (sb / u) + inv * B);
    } else {
        d[0] = uint16_t(R);
        d[1] = uint16_t(G);
        d[2] = uint16_t(B);
    }
}

// The plane value, the channel floats, the luminance index and the curve
// value of pixel x of row r from its samples px, as morphFillRow makes them.
inline __attribute__((always_inline)) void morphFillPixel(const Params *p, int w, MorphRow &r, int x,
                                                          const uint16_t *px)
{
    const int64_t wr = MP_Weight14(p->lumr), wg = MP_Weight14(p->lumg), wb = MP_Weight14(p->lumb);
    const int64_t v = MP_ShiftRightFloor(wr * px[0] + wg * px[1] + wb * px[2], 14);
    r.plane[x] = uint16_t(std::clamp<int64_t>(v, 0, 65535));
    const float R = float(px[0]), G = float(px[1]), B = float(px[2]);
    r.ch[x] = R;
    r.ch[w + x] = G;
    r.ch[2 * w + x] = B;
    r.index[x] = MP_TruncClamp(p->lumr * R + p->lumg * G + p->lumb * B, 0, 65535);
    r.spline[x] = MP_splineLut[r.index[x]];
}

// Stores eight RGB48 pixels from their red, green and blue values (32-bit
// lanes in 0..65535, pixel order): narrowed to words (exact there), then
// each output third picks its words. Only moves bytes.
inline __attribute__((always_inline)) void morphStoreRgb48x8(uint16_t *d, MorphInts r, MorphInts g, MorphInts b)
{
    const MorphShorts R = __builtin_convertvector(r, MorphShorts), G = __builtin_convertvector(g, MorphShorts),
                      B = __builtin_convertvector(b, MorphShorts);
    // Red and green first (0..7 red, 8..15 green), then blue (8..15) into the gaps.
    const MorphShorts o0 = __builtin_shufflevector(__builtin_shufflevector(R, G, 0, 8, 0, 1, 9, 0, 2, 10), B,
                                                   0, 1, 8, 3, 4, 9, 6, 7);
    const MorphShorts o1 = __builtin_shufflevector(__builtin_shufflevector(R, G, 0, 3, 11, 0, 4, 12, 0, 5), B,
                                                   10, 1, 2, 11, 4, 5, 12, 7);
    const MorphShorts o2 = __builtin_shufflevector(__builtin_shufflevector(R, G, 13, 0, 6, 14, 0, 7, 15, 0), B,
                                                   0, 13, 2, 3, 14, 5, 6, 15);
    std::memcpy(d, &o0, sizeof o0);
    std::memcpy(d + 8, &o1, sizeof o1);
    std::memcpy(d + 16, &o2, sizeof o2);
}

// Lanes of N floats, ints and words (N = 8 or 16).
typedef float MorphLanes16 __attribute__((vector_size(64)));
typedef int32_t MorphInts16 __attribute__((vector_size(64)));
typedef uint16_t MorphShorts16 __attribute__((vector_size(32)));
template <int N>
struct MorphVec;
template <>
struct MorphVec<8>
{
    typedef MorphLanes F;
    typedef MorphInts I;
    typedef MorphShorts S;
};
template <>
struct MorphVec<16>
{
    typedef MorphLanes16 F;
    typedef MorphInts16 I;
    typedef MorphShorts16 S;
};

template <class V>
inline __attribute__((always_inline)) V morphSplat(float v)
{
    V r;
    for (int i = 0; i < int(sizeof(V) / sizeof(float)); ++i)
        r[i] = v;
    return r;
}

// Sixteen RGB48 pixels from their red, green and blue values (32-bit lanes
// in 0..65535, pixel order): narrowed to words (exact there), then the 48
// samples picked in order from the three. Only moves bytes.
inline __attribute__((always_inline)) void morphStoreRgb48x16(uint16_t *d, MorphInts16 r, MorphInts16 g,
                                                              MorphInts16 b)
{
    const MorphShorts16 R = __builtin_convertvector(r, MorphShorts16), G = __builtin_convertvector(g, MorphShorts16),
                        B = __builtin_convertvector(b, MorphShorts16);
    // Red 0..15, green 16..31, blue 32..47.
    const auto RG = __builtin_shufflevector(R, G, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                                            20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31);
    const auto BB = __builtin_shufflevector(B, B, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                                            20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31);
    const auto o0 = __builtin_shufflevector(RG, BB, 0, 16, 32, 1, 17, 33, 2, 18, 34, 3, 19, 35, 4, 20, 36, 5, 21, 37,
                                            6, 22, 38, 7, 23, 39, 8, 24, 40, 9, 25, 41, 10, 26);
    const auto o1 = __builtin_shufflevector(RG, BB, 42, 11, 27, 43, 12, 28, 44, 13, 29, 45, 14, 30, 46, 15, 31, 47);
    static_assert(sizeof o0 == 64 && sizeof o1 == 32, "48 samples");
    std::memcpy(d, &o0, sizeof o0);
    std::memcpy(d + 32, &o1, sizeof o1);
}

// One output row from the rows above, at and below it (rows[k] null outside
// the image): the first and last column one pixel at a time; the columns
// between N pixels side by side, each lane adding its window's positions in
// morphPixel's order (a position that does not count adds +0 there too),
// over the rows' channel planes. Wide: the samples are stored in lanes too.
// With next (Wide only), the row is a pass level's ring row that the next
// level reads: instead of its samples it gets what morphFillRow would make
// of them, computed in the lanes (the plane's weighted sum exact in 32 bits,
// see morphFillRun8) except the curve values, which morphSplineRun fills
// after the row.
template <bool Darker, int N, bool Wide>
inline __attribute__((always_inline)) void morphRowBody(const MorphJob &job, const Params *p,
                                                        const MorphRow *const *rows, int w, uint16_t *drow,
                                                        MorphRow *next = nullptr)
{
    typedef typename MorphVec<N>::F MorphLanes;
    typedef typename MorphVec<N>::I MorphInts;
    typedef typename MorphVec<N>::S MorphShorts;
    auto morphEdgePixel = [&](int x) MORPH_ALWAYS {
        if (!next) {
            morphPixel<Darker>(job, p, rows, w, x, drow + int64_t(x) * 3);
            return;
        }
        uint16_t px[3];
        morphPixel<Darker>(job, p, rows, w, x, px);
        morphFillPixel(p, w, *next, x, px);
    };
    if (w < 3 + N) {
        for (int x = 0; x < w; ++x)
            morphEdgePixel(x);
        return;
    }
    const MorphRow &own = *rows[1];
    morphEdgePixel(0);
    morphEdgePixel(w - 1);
    const int k0 = rows[0] ? 0 : 1, k1 = rows[2] ? 2 : 1;
    for (int xs = 1; xs < w - 1; xs += N) {
        const int x = std::min(xs, w - 1 - N);  // the last N end at column w - 2
        MorphInts i0;
        std::memcpy(&i0, own.index + x, sizeof i0);
        const MorphLanes zero = morphSplat<MorphLanes>(0.0f);
        MorphLanes u = zero, sr = zero, sg = zero, sb = zero;
#pragma GCC unroll 3
        for (int r = k0; r <= k1; ++r) {
            const float *wrow = job.weights[r];
            const uint16_t *prow = rows[r]->plane;
            const float *ch = rows[r]->ch;
#pragma GCC unroll 3
            for (int k = 0; k < 3; ++k) {
                const int c = x - 1 + k;
                MorphShorts ls;
                std::memcpy(&ls, prow + c, sizeof ls);
                const MorphInts l = __builtin_convertvector(ls, MorphInts);
                const MorphInts counts = Darker ? (l < i0) : (l > i0);
                const float wk = wrow[k];
                const MorphLanes wv = morphSplat<MorphLanes>(wk);
                const MorphLanes wt = counts ? wv : zero;
                MorphLanes rr, gg, bb;
                std::memcpy(&rr, ch + c, sizeof rr);
                std::memcpy(&gg, ch + w + c, sizeof gg);
                std::memcpy(&bb, ch + 2 * w + c, sizeof bb);
                u = u + wt;
                sr = sr + wt * rr;
                sg = sg + wt * gg;
                sb = sb + wt * bb;
            }
        }
        // Per lane morphPixel's mix (the same operations in the same order),
        // or the pixel's own samples where no position counted.
        MorphLanes kk, R, G, B;
        std::memcpy(&kk, own.spline + x, sizeof kk);
        std::memcpy(&R, own.ch + x, sizeof R);
        std::memcpy(&G, own.ch + w + x, sizeof G);
        std::memcpy(&B, own.ch + 2 * w + x, sizeof B);
        const MorphLanes one = morphSplat<MorphLanes>(1.0f);
        const MorphLanes inv = one - kk;
        const MorphLanes lo = zero, hi = morphSplat<MorphLanes>(65535.0f);
        // MP_UnitsToU16: limited to 0 .. 65535 (NaN to 0), truncated.
        auto units = [&](MorphLanes v) MORPH_ALWAYS {
            const MorphLanes a = v > lo ? v : lo;
            return __builtin_convertvector(a < hi ? a : hi, MorphInts);
        };
        const MorphInts counted = u > zero;
        const MorphInts mr = units(kk * (sr / u) + inv * R), mg = units(kk * (sg / u) + inv * G),
                        mb = units(kk * (sb / u) + inv * B);
        if (Wide) {
            // The samples' floats are whole numbers: converted back exactly.
            const MorphInts kr = __builtin_convertvector(R, MorphInts), kg = __builtin_convertvector(G, MorphInts),
                            kb = __builtin_convertvector(B, MorphInts);
            const MorphInts vr = counted ? mr : kr, vg = counted ? mg : kg, vb = counted ? mb : kb;
            if (next) {
                const MorphLanes fr = __builtin_convertvector(vr, MorphLanes),
                                 fg = __builtin_convertvector(vg, MorphLanes),
                                 fb = __builtin_convertvector(vb, MorphLanes);
                std::memcpy(next->ch + x, &fr, sizeof fr);
                std::memcpy(next->ch + w + x, &fg, sizeof fg);
                std::memcpy(next->ch + 2 * w + x, &fb, sizeof fb);
                const MorphInts sum = vr * job.planeWeights[0] + vg * job.planeWeights[1] + vb * job.planeWeights[2];
                const MorphInts lv = sum >> 14, ilo = lv - lv, ihi = ilo + 65535;
                const MorphInts pl = lv > ilo ? (lv < ihi ? lv : ihi) : ilo;
                const MorphShorts plw = __builtin_convertvector(pl, MorphShorts);
                std::memcpy(next->plane + x, &plw, sizeof plw);
                const MorphLanes l = morphSplat<MorphLanes>(p->lumr) * fr + morphSplat<MorphLanes>(p->lumg) * fg +
                                     morphSplat<MorphLanes>(p->lumb) * fb;
                const MorphInts index = units(l);
                std::memcpy(next->index + x, &index, sizeof index);
                continue;
            }
            if constexpr (N == 16) {
                morphStoreRgb48x16(drow + 3 * x, vr, vg, vb);
                continue;
            }
            for (int half = 0; half < N / 8; ++half) {
                ::MorphInts hr, hg, hb;
                std::memcpy(&hr, reinterpret_cast<const int32_t *>(&vr) + 8 * half, sizeof hr);
                std::memcpy(&hg, reinterpret_cast<const int32_t *>(&vg) + 8 * half, sizeof hg);
                std::memcpy(&hb, reinterpret_cast<const int32_t *>(&vb) + 8 * half, sizeof hb);
                morphStoreRgb48x8(drow + 3 * (x + 8 * half), hr, hg, hb);
            }
            continue;
        }
        int32_t outR[N], outG[N], outB[N], use[N];
        std::memcpy(outR, &mr, sizeof outR);
        std::memcpy(outG, &mg, sizeof outG);
        std::memcpy(outB, &mb, sizeof outB);
        std::memcpy(use, &counted, sizeof use);
        for (int k = 0; k < N; ++k) {
            const int px = x + k;
            const uint16_t *s = own.rgb + 3 * px;
            uint16_t *d = drow + 3 * px;
            if (use[k]) {
                d[0] = uint16_t(outR[k]);
                d[1] = uint16_t(outG[k]);
                d[2] = uint16_t(outB[k]);
            } else {
                d[0] = s[0];
                d[1] = s[1];
                d[2] = s[2];
            }
        }
    }
}

// The plane row, the float channels, the luminance indices and the mask
// curve at them of a row whose samples are in r.rgb. The plane is the engine's luminance map
// (14-bit weights, floor shift, limited to 0..65535), as
// MP_OP_FillLuminancePlane fills it.
inline __attribute__((always_inline)) void morphFillRow(const Params *p, int w, MorphRow &r, int x = 0)
{
    const int64_t wr = MP_Weight14(p->lumr), wg = MP_Weight14(p->lumg), wb = MP_Weight14(p->lumb);
    for (; x < w; ++x) {
        const uint16_t *px = r.rgb + 3 * x;
        const int64_t v = MP_ShiftRightFloor(wr * px[0] + wg * px[1] + wb * px[2], 14);
        r.plane[x] = uint16_t(std::clamp<int64_t>(v, 0, 65535));
        const float R = float(px[0]), G = float(px[1]), B = float(px[2]);
        r.ch[x] = R;
        r.ch[w + x] = G;
        r.ch[2 * w + x] = B;
        r.index[x] = MP_TruncClamp(p->lumr * R + p->lumg * G + p->lumb * B, 0, 65535);
        r.spline[x] = MP_splineLut[r.index[x]];
    }
}

#if defined(__x86_64__) || defined(__i386__)
// morphFillRow for the pixels [x, x + 8k) that fit, eight to AVX2 lanes; the
// first pixel not done is returned. The plane's weighted sum is exact in
// 32-bit lanes while the weights' magnitudes add up to less than 2^15
// (65535 times that stays below 2^31), else nothing is done here; the
// arithmetic shift is the floor shift. The float channels are the samples
// converted, the index the same single precision sum, limited as
// MP_TruncClamp limits it (NaN and everything at or below 0 to 0), the curve
// value the table's entry there.
__attribute__((target("avx2"))) int morphFillRun8(const Params *p, int w, MorphRow &r)
{
    const int64_t wr = MP_Weight14(p->lumr), wg = MP_Weight14(p->lumg), wb = MP_Weight14(p->lumb);
    if (std::abs(wr) + std::abs(wg) + std::abs(wb) >= (int64_t(1) << 15))
        return 0;
    const __m256i iwr = _mm256_set1_epi32(int32_t(wr)), iwg = _mm256_set1_epi32(int32_t(wg)),
                  iwb = _mm256_set1_epi32(int32_t(wb));
    const __m256 lr = _mm256_set1_ps(p->lumr), lg = _mm256_set1_ps(p->lumg), lb = _mm256_set1_ps(p->lumb);
    const __m256 zero = _mm256_setzero_ps(), top = _mm256_set1_ps(65535.0f);
    const __m256i ilo = _mm256_setzero_si256(), ihi = _mm256_set1_epi32(65535);
    int x = 0;
    for (; x + 8 <= w; x += 8) {
        __m128i r16, g16, b16;
        MP_SplitRgb48x8(r.rgb + 3 * x, &r16, &g16, &b16);
        const __m256i R = _mm256_cvtepu16_epi32(r16), G = _mm256_cvtepu16_epi32(g16),
                      Bl = _mm256_cvtepu16_epi32(b16);
        const __m256i sum = _mm256_add_epi32(_mm256_add_epi32(_mm256_mullo_epi32(iwr, R), _mm256_mullo_epi32(iwg, G)),
                                             _mm256_mullo_epi32(iwb, Bl));
        const __m256i v = _mm256_min_epi32(_mm256_max_epi32(_mm256_srai_epi32(sum, 14), ilo), ihi);
        const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi32(v, v), 0xD8);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(r.plane + x), _mm256_castsi256_si128(packed));
        const __m256 fr = _mm256_cvtepi32_ps(R), fg = _mm256_cvtepi32_ps(G), fb = _mm256_cvtepi32_ps(Bl);
        _mm256_storeu_ps(r.ch + x, fr);
        _mm256_storeu_ps(r.ch + w + x, fg);
        _mm256_storeu_ps(r.ch + 2 * w + x, fb);
        const __m256 l = _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(lr, fr), _mm256_mul_ps(lg, fg)),
                                       _mm256_mul_ps(lb, fb));
        const __m256i index = _mm256_cvttps_epi32(_mm256_min_ps(_mm256_max_ps(l, zero), top));
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(r.index + x), index);
        _mm256_storeu_ps(r.spline + x, _mm256_i32gather_ps(MP_splineLut, index, 4));
    }
    return x;
}

// morphFillRun8 sixteen pixels at a time in AVX-512 lanes: the same integer
// and float operations per pixel. GCC 12's AVX-512 headers start some
// conversions from an undefined vector, which -Wuninitialized and
// -Wmaybe-uninitialized report in every caller.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
__attribute__((target("avx512f,avx512vl,avx512dq,avx512bw"))) int morphFillRun16(const Params *p, int w,
                                                                                 MorphRow &r)
{
    const int64_t wr = MP_Weight14(p->lumr), wg = MP_Weight14(p->lumg), wb = MP_Weight14(p->lumb);
    if (std::abs(wr) + std::abs(wg) + std::abs(wb) >= (int64_t(1) << 15))
        return 0;
    const __m512i iwr = _mm512_set1_epi32(int32_t(wr)), iwg = _mm512_set1_epi32(int32_t(wg)),
                  iwb = _mm512_set1_epi32(int32_t(wb));
    const __m512 lr = _mm512_set1_ps(p->lumr), lg = _mm512_set1_ps(p->lumg), lb = _mm512_set1_ps(p->lumb);
    const __m512 zero = _mm512_setzero_ps(), top = _mm512_set1_ps(65535.0f);
    const __m512i ilo = _mm512_setzero_si512(), ihi = _mm512_set1_epi32(65535);
    int x = 0;
    for (; x + 16 <= w; x += 16) {
        __m128i r0, g0, b0, r1, g1, b1;
        MP_SplitRgb48x8(r.rgb + 3 * x, &r0, &g0, &b0);
        MP_SplitRgb48x8(r.rgb + 3 * x + 24, &r1, &g1, &b1);
        const __m512i R = _mm512_cvtepu16_epi32(_mm256_inserti128_si256(_mm256_castsi128_si256(r0), r1, 1)),
                      G = _mm512_cvtepu16_epi32(_mm256_inserti128_si256(_mm256_castsi128_si256(g0), g1, 1)),
                      Bl = _mm512_cvtepu16_epi32(_mm256_inserti128_si256(_mm256_castsi128_si256(b0), b1, 1));
        const __m512i sum = _mm512_add_epi32(_mm512_add_epi32(_mm512_mullo_epi32(iwr, R), _mm512_mullo_epi32(iwg, G)),
                                             _mm512_mullo_epi32(iwb, Bl));
        const __m512i v = _mm512_min_epi32(_mm512_max_epi32(_mm512_srai_epi32(sum, 14), ilo), ihi);
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(r.plane + x), _mm512_cvtepi32_epi16(v));
        const __m512 fr = _mm512_cvtepi32_ps(R), fg = _mm512_cvtepi32_ps(G), fb = _mm512_cvtepi32_ps(Bl);
        _mm512_storeu_ps(r.ch + x, fr);
        _mm512_storeu_ps(r.ch + w + x, fg);
        _mm512_storeu_ps(r.ch + 2 * w + x, fb);
        const __m512 l = _mm512_add_ps(_mm512_add_ps(_mm512_mul_ps(lr, fr), _mm512_mul_ps(lg, fg)),
                                       _mm512_mul_ps(lb, fb));
        const __m512i index = _mm512_cvttps_epi32(_mm512_min_ps(_mm512_max_ps(l, zero), top));
        _mm512_storeu_si512(r.index + x, index);
        _mm512_storeu_ps(r.spline + x, _mm512_i32gather_ps(index, MP_splineLut, 4));
    }
    return x;
}

// The curve values of row r at its indices, sixteen at a time; the first
// pixel not done is returned.
__attribute__((target("avx512f,avx512vl,avx512dq,avx512bw"))) int morphSplineRun16(int w, MorphRow &r)
{
    int x = 0;
    for (; x + 16 <= w; x += 16)
        _mm512_storeu_ps(r.spline + x, _mm512_i32gather_ps(_mm512_loadu_si512(r.index + x), MP_splineLut, 4));
    return x;
}
#pragma GCC diagnostic pop

// morphSplineRun16 eight at a time in AVX2 lanes.
__attribute__((target("avx2"))) int morphSplineRun8(int w, MorphRow &r)
{
    int x = 0;
    for (; x + 8 <= w; x += 8)
        _mm256_storeu_ps(r.spline + x, _mm256_i32gather_ps(MP_splineLut,
                                                           _mm256_loadu_si256(reinterpret_cast<const __m256i *>(r.index + x)), 4));
    return x;
}
#endif

// Ring of rows per pass level: four rows, enough for the next level's window
// (rows r - 1 .. r + 1) and the row after it.
const int kRingRows = 4;

// Erode/Dilate's fused passes for the output rows [first, end): every pass
// level streams its rows through a ring, level k computing the rows
// [first - (q - k), end + (q - k)) within the image that level k + 1 reads,
// and the last level writing job.out. Each row is the function of the
// level below it that the separate passes compute, so the bytes do not
// depend on how the rows are cut into tasks.
template <bool Darker, bool Wide, int N = 8>
inline __attribute__((always_inline)) void morphStreamBody(TaskFuncParams t)
{
    const MorphJob &job = *static_cast<const MorphJob *>(t.work);
    const Params *p = t.params;
    const int w = job.frame.width, h = job.frame.height, q = job.passes;
    // Per level 0 .. q - 1: kRingRows rows of plane (2 bytes), channels (12),
    // indices (4) and curve values (4) per pixel; levels 1 .. q - 1 also their
    // samples (6).
    thread_local std::vector<uint8_t> storage;
    const size_t rowBytes = size_t(w) * 28u + 64u;
    storage.resize(size_t(q) * kRingRows * rowBytes);
    MorphRow ring[10][kRingRows];
    for (int k = 0; k < q; ++k)
        for (int i = 0; i < kRingRows; ++i) {
            uint8_t *b = storage.data() + (size_t(k) * kRingRows + i) * rowBytes;
            MorphRow &r = ring[k][i];
            r.ch = reinterpret_cast<float *>(b);
            r.index = reinterpret_cast<int32_t *>(b + size_t(w) * 12u);
            r.spline = reinterpret_cast<float *>(b + size_t(w) * 16u);
            r.plane = reinterpret_cast<uint16_t *>(b + size_t(w) * 20u);
            r.rgb = reinterpret_cast<uint16_t *>(b + size_t(w) * 22u);
        }
    MP_StreamRowLevels(t.first, t.end, h, q, kRingRows, [&](int k, int y) __attribute__((always_inline)) {
        if (k == 0)
            ring[0][y % kRingRows].rgb = job.frame.src + int64_t(y) * w * 3;
        if (k > 0) {
            uint16_t *out = k == q ? job.out + int64_t(y) * w * 3
                                   : const_cast<uint16_t *>(ring[k][y % kRingRows].rgb);
            const MorphRow *rows[3] = {y > 0 ? &ring[k - 1][(y - 1) % kRingRows] : nullptr,
                                       &ring[k - 1][y % kRingRows],
                                       y + 1 < h ? &ring[k - 1][(y + 1) % kRingRows] : nullptr};
#if defined(__x86_64__) || defined(__i386__)
            if (Wide && k < q && job.planeInLanes) {
                MorphRow &r = ring[k][y % kRingRows];
                morphRowBody<Darker, N, Wide>(job, p, rows, w, out, &r);
                for (int x = N == 16 ? morphSplineRun16(w, r) : morphSplineRun8(w, r); x < w; ++x)
                    r.spline[x] = MP_splineLut[r.index[x]];
                return;
            }
#endif
            morphRowBody<Darker, N, Wide>(job, p, rows, w, out);
        }
        if (k < q) {
#if defined(__x86_64__) || defined(__i386__)
            if (Wide) {
                MorphRow &r = ring[k][y % kRingRows];
                morphFillRow(p, w, r, N == 16 ? morphFillRun16(p, w, r) : morphFillRun8(p, w, r));
                return;
            }
#endif
            morphFillRow(p, w, ring[k][y % kRingRows]);
        }
    });
}

template <bool Darker>
void morphStreamBase(TaskFuncParams t)
{
    morphStreamBody<Darker, false>(t);
}

template <bool Darker>
__attribute__((target("avx2"))) void morphStreamWide(TaskFuncParams t)
{
    morphStreamBody<Darker, true>(t);
}

#if defined(__x86_64__) || defined(__i386__)
// Sixteen pixels side by side in AVX-512 lanes: the same operations per lane.
template <bool Darker>
__attribute__((target("avx512f,avx512vl,avx512dq,avx512bw"))) void morphStreamWide16(TaskFuncParams t)
{
    morphStreamBody<Darker, true, 16>(t);
}
#endif

template <bool Darker>
void morphStream(TaskFuncParams t)
{
#if defined(__x86_64__) || defined(__i386__)
    static const bool wide = __builtin_cpu_supports("avx2");
    static const bool wide16 = wide && __builtin_cpu_supports("avx512f") != 0 &&
                               __builtin_cpu_supports("avx512vl") != 0 && __builtin_cpu_supports("avx512dq") != 0 &&
                               __builtin_cpu_supports("avx512bw") != 0;
#else
    const bool wide = false;
#endif
#if defined(__x86_64__) || defined(__i386__)
    if (wide16) {
        morphStreamWide16<Darker>(t);
        return;
    }
#endif
    wide ? morphStreamWide<Darker>(t) : morphStreamBase<Darker>(t);
}

void MP_calcPixelErode_Worker(TaskFuncParams t) { morphStream<true>(t); }
void MP_calcPixelDilate_Worker(TaskFuncParams t) { morphStream<false>(t); }

#if defined(__x86_64__) || defined(__i386__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
// Doppler's window sums of 16 neighbouring pixels from column x whose
// windows lie inside the row, one pixel a lane: each lane adds the window
// positions in the single-pixel loop's order (rows, then columns) with the
// same products (no fused multiply-add), so its float sums are that loop's.
// E: the pixels' luminances; D, S: their weight sums and channel sums.
__attribute__((target("avx512f,avx512bw,avx512vl"))) void dopplerLanes16(const MorphJob &job, const float *g,
                                                                           int y, int x, const int *E, float *D,
                                                                           float *S0, float *S1, float *S2)
{
    const int w = job.frame.width, h = job.frame.height, r = job.radius, side = 2 * r + 1;
    const int y0 = std::max(0, y - r), y1 = std::min(h - 1, y + r);
    // |l1 - E| of integers below 2^24 is the same in float.
    const __m512 e = _mm512_cvtepi32_ps(_mm512_loadu_si512(E));
    __m512 d = _mm512_setzero_ps(), sr = d, sg = d, sb = d;
    for (int yy = y0; yy <= y1; ++yy) {
        const float *grow = g + (yy - y + r) * side + r;
        const int64_t row = int64_t(yy) * w + x;
        for (int kx = -r; kx <= r; ++kx) {
            const __m512 gk = _mm512_set1_ps(grow[kx]);
            const int64_t at = row + kx;
            const __m512 nv = _mm512_mul_ps(_mm512_abs_ps(_mm512_sub_ps(_mm512_loadu_ps(job.floats[0] + at), e)), gk);
            d = _mm512_add_ps(d, nv);
            sr = _mm512_add_ps(sr, _mm512_mul_ps(nv, _mm512_loadu_ps(job.floats[1] + at)));
            sg = _mm512_add_ps(sg, _mm512_mul_ps(nv, _mm512_loadu_ps(job.floats[2] + at)));
            sb = _mm512_add_ps(sb, _mm512_mul_ps(nv, _mm512_loadu_ps(job.floats[3] + at)));
        }
    }
    _mm512_storeu_ps(D, d);
    _mm512_storeu_ps(S0, sr);
    _mm512_storeu_ps(S1, sg);
    _mm512_storeu_ps(S2, sb);
}

// The float colours c and the luminance index E of the 16 pixels from pixel
// index at, as the single-pixel loop makes them: c = sample * MP_INV65535,
// E = MP_TruncClamp(65535 (lumr c0 + lumg c1 + lumb c2), 0, 65535) (the
// maximum with 0 first turns NaN into 0, as MP_TruncClamp does).
__attribute__((target("avx512f,avx512bw,avx512vl"))) void dopplerColours16(const MorphJob &job, const Params *p,
                                                                             int64_t at, float *c0, float *c1,
                                                                             float *c2, int *E)
{
    const __m512 inv = _mm512_set1_ps(MP_INV65535);
    __m512 c[3];
    float *out[3] = {c0, c1, c2};
    for (int k = 0; k < 3; ++k) {
        c[k] = _mm512_mul_ps(_mm512_loadu_ps(job.floats[k + 1] + at), inv);
        _mm512_storeu_ps(out[k], c[k]);
    }
    const __m512 lum = _mm512_add_ps(
        _mm512_add_ps(_mm512_mul_ps(_mm512_set1_ps(p->lumr), c[0]), _mm512_mul_ps(_mm512_set1_ps(p->lumg), c[1])),
        _mm512_mul_ps(_mm512_set1_ps(p->lumb), c[2]));
    const __m512 v = _mm512_min_ps(_mm512_max_ps(_mm512_mul_ps(_mm512_set1_ps(65535.0f), lum), _mm512_setzero_ps()),
                                   _mm512_set1_ps(65535.0f));
    _mm512_storeu_si512(E, _mm512_cvttps_epi32(v));
}

// The plain result of 16 pixels from their colours, luminance indices and
// sums, as the single-pixel loop makes it, written to d.
__attribute__((target("avx512f,avx512bw,avx512vl,avx512dq"))) void
dopplerPlain16(const float *c0, const float *c1, const float *c2, const int *E, const float *D, const float *S0,
               const float *S1, const float *S2, uint16_t *d)
{
    const __m512 J = _mm512_i32gather_ps(_mm512_loadu_si512(E), MP_splineLut, 4);
    const __m512 rest = _mm512_sub_ps(_mm512_set1_ps(1.0f), J);
    const __m512 dv = _mm512_loadu_ps(D);
    const __mmask16 some = _mm512_cmp_ps_mask(dv, _mm512_setzero_ps(), _CMP_GT_OQ);
    const float *cs[3] = {c0, c1, c2}, *ss[3] = {S0, S1, S2};
    __m256i q[3];
    for (int k = 0; k < 3; ++k) {
        const __m512 c = _mm512_loadu_ps(cs[k]);
        const __m512 mean = _mm512_mask_blend_ps(
            some, c, _mm512_div_ps(_mm512_div_ps(_mm512_loadu_ps(ss[k]), dv), _mm512_set1_ps(65535.0f)));
        q[k] = MP_ToU16Words16(_mm512_add_ps(_mm512_mul_ps(J, mean), _mm512_mul_ps(rest, c)));
    }
    MP_StoreRgb48x16(d, q[0], q[1], q[2]);
}
#pragma GCC diagnostic pop
#endif

// Doppler: per task the weight square g(kx, ky), then per pixel the mean of
// the window weighted by |l1 - E| g, mixed in by the mask curve.
template <bool Masked>
void dopplerRows(TaskFuncParams t)
{
    const MorphJob &job = *static_cast<const MorphJob *>(t.work);
    const Params *p = t.params;
    const int w = job.frame.width, h = job.frame.height;
    const int r = job.radius;
    const int side = 2 * r + 1;
    float g[(2 * kDopplerMaxRadius + 1) * (2 * kDopplerMaxRadius + 1)];
    const float P2 = job.spread * job.spread;
    for (int ky = -r; ky <= r; ++ky)
        for (int kx = -r; kx <= r; ++kx)
            g[(ky + r) * side + kx + r] =
                job.flatness * std::exp(-float(kx * kx + ky * ky) / P2) + (1.0f - job.flatness);
    // Runs of MP_OP_RUN pixels whose windows lie inside the row take their
    // sums lane by lane over the channel planes: each lane adds the window
    // positions in the order of the single-pixel loop (rows, then columns),
    // so its float sums are the same; the fixed-length loops become vector
    // code. Other pixels take the single-pixel loop.
    const int R = MP_OP_RUN;
    float Dv[R], Sv[3][R];
    int Ev[R];
#if defined(__x86_64__) || defined(__i386__)
    const bool lanes16 = job.floats[0] != nullptr;
#endif
    for (int y = t.first; y < t.end; ++y) {
        const int y0 = std::max(0, y - r), y1 = std::min(h - 1, y + r);
        const uint16_t *srow = job.frame.src + int64_t(y) * w * 3;
        uint16_t *drow = job.frame.dst + int64_t(y) * w * 3;
        for (int xs = 0; xs < w; xs += R) {
            const int n = std::min(R, w - xs);
            // The window sums of pixel xs + i, one position after the other.
            auto single = [&](int i) {
                const int x = xs + i, E = Ev[i];
                int x0 = x - r, x1 = x + r;
                if (!job.pano) {
                    x0 = std::max(0, x0);
                    x1 = std::min(w - 1, x1);
                }
                const bool inner = x0 >= 0 && x1 < w;
                float D = 0.0f, sr = 0.0f, sg = 0.0f, sb = 0.0f;
                for (int yy = y0; yy <= y1; ++yy) {
                    const float *grow = g + (yy - y + r) * side + r;
                    const uint16_t *prow = job.plane + int64_t(yy) * w;
                    const uint16_t *irow = job.frame.src + int64_t(yy) * w * 3;
                    for (int xx = x0; xx <= x1; ++xx) {
                        const int cx = inner ? xx : wrapColumn(xx, w);
                        const int l1 = prow[cx];
                        // A position equal to E adds 0 * g = +0: the same
                        // sums as leaving it out, without a branch.
                        const float nn = float(std::abs(l1 - E)) * grow[xx - x];
                        const uint16_t *q = irow + int64_t(cx) * 3;
                        D += nn;
                        sr += nn * float(q[0]);
                        sg += nn * float(q[1]);
                        sb += nn * float(q[2]);
                    }
                }
                Dv[i] = D;
                Sv[0][i] = sr;
                Sv[1][i] = sg;
                Sv[2][i] = sb;
            };
            float cv[3][R];
            int i0 = 0;
#if defined(__x86_64__) || defined(__i386__)
            if (lanes16)
                for (; i0 + 16 <= n; i0 += 16)
                    dopplerColours16(job, p, int64_t(y) * w + xs + i0, cv[0] + i0, cv[1] + i0, cv[2] + i0, Ev + i0);
#endif
            for (int i = i0; i < n; ++i) {
                const uint16_t *s = srow + int64_t(xs + i) * 3;
                for (int k = 0; k < 3; ++k)
                    cv[k][i] = MP_ToFloat(s[k]);
                Ev[i] = MP_TruncClamp(65535.0f * (p->lumr * cv[0][i] + p->lumg * cv[1][i] + p->lumb * cv[2][i]), 0,
                                      65535);
            }
#if defined(__x86_64__) || defined(__i386__)
            if (lanes16) {
                // Groups of 16 pixels whose windows lie inside the row in
                // lanes, the others one by one below.
                int from = 0;
                while (from < n) {
                    const int x = xs + from;
                    if (from + 16 <= n && x - r >= 0 && x + 15 + r < w) {
                        dopplerLanes16(job, g, y, x, Ev + from, Dv + from, Sv[0] + from, Sv[1] + from,
                                       Sv[2] + from);
                        from += 16;
                    } else {
                        single(from);
                        ++from;
                    }
                }
            } else
#endif
            if (n == R && xs - r >= 0 && xs + R - 1 + r < w) {
                for (int i = 0; i < R; ++i)
                    Dv[i] = Sv[0][i] = Sv[1][i] = Sv[2][i] = 0.0f;
                for (int yy = y0; yy <= y1; ++yy) {
                    const float *grow = g + (yy - y + r) * side + r;
                    const int64_t row = int64_t(yy) * w + xs;
                    for (int kx = -r; kx <= r; ++kx) {
                        const float gk = grow[kx];
                        const uint16_t *pl = job.plane + row + kx;
                        const uint16_t *pr = job.channels[0] + row + kx, *pg = job.channels[1] + row + kx,
                                       *pb = job.channels[2] + row + kx;
                        float nv[R];
                        for (int i = 0; i < R; ++i)
                            nv[i] = float(std::abs(int(pl[i]) - Ev[i])) * gk;
                        for (int i = 0; i < R; ++i) {
                            Dv[i] += nv[i];
                            Sv[0][i] += nv[i] * float(pr[i]);
                            Sv[1][i] += nv[i] * float(pg[i]);
                            Sv[2][i] += nv[i] * float(pb[i]);
                        }
                    }
                }
            } else {
                for (int i = 0; i < n; ++i)
                    single(i);
            }
            int done = 0;
#if defined(__x86_64__) || defined(__i386__)
            if (lanes16 && !Masked)
                for (; done + 16 <= n; done += 16)
                    dopplerPlain16(cv[0] + done, cv[1] + done, cv[2] + done, Ev + done, Dv + done, Sv[0] + done,
                                   Sv[1] + done, Sv[2] + done, drow + int64_t(xs + done) * 3);
#endif
            for (int i = done; i < n; ++i) {
                const int x = xs + i;
                const float c[3] = {cv[0][i], cv[1][i], cv[2][i]};
                float mean[3] = {c[0], c[1], c[2]};
                if (Dv[i] > 0.0f)
                    for (int k = 0; k < 3; ++k)
                        mean[k] = Sv[k][i] / Dv[i] / 65535.0f;
                const float J = MP_splineLut[Ev[i]];
                float e[3];
                for (int k = 0; k < 3; ++k)
                    e[k] = J * mean[k] + (1.0f - J) * c[k];
                uint16_t *d = drow + int64_t(x) * 3;
                if (!Masked) {
                    for (int k = 0; k < 3; ++k)
                        d[k] = MP_ToU16Clamped(e[k]);
                    continue;
                }
                float out[3];
                MP_OP_ComposeMasked(out, c, e, x, y, job.frame, p);
                for (int k = 0; k < 3; ++k)
                    d[k] = MP_ToU16Clamped(out[k]);
            }
        }
    }
}

// The source's channels as three planes (Doppler's runs read them).
#if defined(__x86_64__) || defined(__i386__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
// The float planes of pixels [from, end) for the 16-lane runs: the
// luminance plane's and the source's channels' samples, exactly.
__attribute__((target("avx512f,avx512bw,avx512vl"))) void dopplerFloatPlanes(const MorphJob &job, int64_t from,
                                                                               int64_t end)
{
    alignas(64) static const uint16_t picks[3][32] = {
        {0, 3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 33, 36, 39, 42, 45},
        {1, 4, 7, 10, 13, 16, 19, 22, 25, 28, 31, 34, 37, 40, 43, 46},
        {2, 5, 8, 11, 14, 17, 20, 23, 26, 29, 32, 35, 38, 41, 44, 47}};
    int64_t i = from;
    for (; i + 16 <= end; i += 16) {
        const uint16_t *q = job.frame.src + i * 3;
        const __m512i a = _mm512_loadu_si512(q);
        const __m512i b = _mm512_castsi256_si512(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(q + 32)));
        for (int k = 0; k < 3; ++k) {
            const __m512i words = _mm512_permutex2var_epi16(a, _mm512_load_si512(picks[k]), b);
            _mm512_storeu_ps(job.floats[k + 1] + i,
                             _mm512_cvtepi32_ps(_mm512_cvtepu16_epi32(_mm512_castsi512_si256(words))));
        }
        _mm512_storeu_ps(job.floats[0] + i, _mm512_cvtepi32_ps(_mm512_cvtepu16_epi32(
                                                _mm256_loadu_si256(reinterpret_cast<const __m256i *>(job.plane + i)))));
    }
    for (; i < end; ++i) {
        job.floats[0][i] = float(job.plane[i]);
        for (int k = 0; k < 3; ++k)
            job.floats[k + 1][i] = float(job.frame.src[i * 3 + k]);
    }
}
#pragma GCC diagnostic pop
#endif

void MP_calcDopplerPlanes_Worker(TaskFuncParams t)
{
    const MorphJob &job = *static_cast<const MorphJob *>(t.work);
    if (job.floats[0]) {
#if defined(__x86_64__) || defined(__i386__)
        dopplerFloatPlanes(job, int64_t(t.first) * job.frame.width, int64_t(t.end) * job.frame.width);
#endif
        return;
    }
    const int64_t w = job.frame.width;
    for (int64_t i = t.first * w; i < t.end * w; ++i)
        for (int k = 0; k < 3; ++k)
            job.channels[k][i] = job.frame.src[i * 3 + k];
}

void MP_calcPixelDoppler_PlainWorker(TaskFuncParams t) { dopplerRows<false>(t); }
void MP_calcPixelDoppler_LayerWorker(TaskFuncParams t) { dopplerRows<true>(t); }

int runErodeDilate(int width, int height, uint16_t *src, uint16_t *dst, Params *params, const char *kernel,
                   MP_TaskFunc worker)
{
    const int q = MP_MorphologyQuality(params->p[kMorphRowQuality][0]);
    const float sharp = 0.98f * params->p[kMorphRowSharpness][0];
    const size_t pixels = MP_PixelCount(width, height);
    const size_t bytes = pixels * 6u;
    const SMTLaunchBlock frame = MP_OP_PrepareFrame(width, height, src, dst, params, kMorphRowCombo, kernel);
    const bool masked = MP_OP_UseMasked(frame, params);
    // The passes run fused, row by row, each task streaming its rows through
    // all q of them; the last pass writes the target directly when it is
    // plain and the target shares no byte with the source, else the engine's
    // scratch block (kept between runs), merged or copied at the end.
    const bool direct = !masked && MP_OP_Apart(src, dst, bytes);
    uint16_t *out = direct ? dst : static_cast<uint16_t *>(MP_GetBuffer(uint64_t(std::max<size_t>(bytes, 1))));
    if (!out)
        return MP_OUTOFMEMORY;

    g_job.frame = MP_OP_PlainFrame(width, height, src, out);
    g_job.out = out;
    g_job.passes = q;
    g_job.radius = 1;
    {
        const int64_t wr = MP_Weight14(params->lumr), wg = MP_Weight14(params->lumg), wb = MP_Weight14(params->lumb);
        g_job.planeInLanes = std::abs(wr) + std::abs(wg) + std::abs(wb) < (int64_t(1) << 15);
        g_job.planeWeights[0] = g_job.planeInLanes ? int32_t(wr) : 0;
        g_job.planeWeights[1] = g_job.planeInLanes ? int32_t(wg) : 0;
        g_job.planeWeights[2] = g_job.planeInLanes ? int32_t(wb) : 0;
    }
    g_job.pano = MP_UI_GetPanoramaMode() != 0;
    const float spread = (2.0f * sharp + 1.0f) / 2.0f;
    for (int ky = -1; ky <= 1; ++ky)
        for (int kx = -1; kx <= 1; ++kx)
            g_job.weights[ky + 1][kx + 1] = std::exp(-float(kx * kx + ky * ky) * spread);
    const TaskFuncParams tfp = MP_OP_Task(params, &g_job);
    MP_OP_RunTable(MP_calcSplineLutRow2_Worker, tfp);

    MP_RunRowLevelGroups(worker, tfp, height, q);

    if (masked) {
        MP_MergeWork merge{SMTLaunchBlock{width, height, src, dst, frame.blendMode, frame.opacity}, out,
                           kMorphRowAreas};
        MP_OP_RunBandedRows(MP_calcLayerMerge_Worker, MP_OP_Task(params, &merge), height, MP_PROGRESS_NEVER);
    } else if (out != dst) {
        MP_OP_CopyRows(dst, out, width, height);
    }
    return MP_SUCCESS;
}

} // namespace

int MP_MorphologyQuality(float p)
{
    return MP_TruncClamp(MP_Limit(p * 9.0f + 1.01f, 1.0f, 10.0f), 1, 10);
}

int MP_calcPixelErode(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runErodeDilate(width, height, src, dst, params, KernelName::MP_calcPixelErode, MP_calcPixelErode_Worker);
}

int MP_calcPixelDilate(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runErodeDilate(width, height, src, dst, params, KernelName::MP_calcPixelDilate,
                          MP_calcPixelDilate_Worker);
}

int MP_calcPixelDoppler(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    const int q = MP_MorphologyQuality(params->p[kMorphRowQuality][0]);
    const float s = params->p[kMorphRowSharpness][0];
    const size_t pixels = MP_PixelCount(width, height);
#if defined(__x86_64__) || defined(__i386__)
    static const bool lanes16 = __builtin_cpu_supports("avx512f") != 0 && __builtin_cpu_supports("avx512bw") != 0 &&
                                __builtin_cpu_supports("avx512vl") != 0 && __builtin_cpu_supports("avx512dq") != 0;
#else
    const bool lanes16 = false;
#endif
    // The rows go straight into the target when it shares no byte with the
    // source, else into a scratch image, copied at the end. In the engine's
    // scratch block: that image (6 bytes per pixel), the luminance plane (2)
    // and the source's three channels as planes (6), or, for the 16-lane
    // runs, the plane and the channels as floats (16).
    const bool direct = MP_OP_Apart(src, dst, pixels * 6u);
    const size_t imageBytes = direct ? 0 : pixels * 6u;
    const size_t restAt = (imageBytes + pixels * 2u + 63u) & ~size_t(63);
    uint8_t *block =
        static_cast<uint8_t *>(MP_GetBuffer(uint64_t(restAt + pixels * (lanes16 ? 16u : 6u))));
    if (!block)
        return MP_OUTOFMEMORY;
    uint16_t *scratch = reinterpret_cast<uint16_t *>(block);
    uint16_t *plane = reinterpret_cast<uint16_t *>(block + imageBytes);
    const SMTLaunchBlock frame =
        MP_OP_PrepareFrame(width, height, src, dst, params, kMorphRowCombo, KernelName::MP_calcPixelDoppler);
    g_job.frame = SMTLaunchBlock{width, height, src, direct ? dst : scratch, frame.blendMode, frame.opacity};
    g_job.plane = plane;
    g_job.radius = std::clamp(q, 0, kDopplerMaxRadius);
    g_job.spread = float(q) * (0.5f * s + 0.5f);
    g_job.flatness = std::pow(s, 0.75f);
    g_job.pano = MP_UI_GetPanoramaMode() != 0;
    for (int k = 0; k < 4; ++k)
        g_job.floats[k] = lanes16 ? reinterpret_cast<float *>(block + restAt) + pixels * size_t(k) : nullptr;
    for (int k = 0; k < 3; ++k)
        g_job.channels[k] = lanes16 ? nullptr : reinterpret_cast<uint16_t *>(block + restAt) + pixels * size_t(k);
    MP_OP_FillLuminancePlane(width, height, src, plane, params);
    const TaskFuncParams tfp = MP_OP_Task(params, &g_job);
    MP_OP_RunRows(MP_calcDopplerPlanes_Worker, tfp, height);
    MP_OP_RunTable(MP_calcSplineLutRow2_Worker, tfp);
    MP_OP_RunBandedRows(MP_OP_UseMasked(frame, params) ? MP_calcPixelDoppler_LayerWorker
                                                       : MP_calcPixelDoppler_PlainWorker,
                        tfp, height, q > 4 ? MP_PROGRESS_EVERY_4TH : MP_PROGRESS_EVERY_8TH, kShortBandRows);
    if (!direct)
        MP_OP_CopyRows(dst, scratch, width, height);
    return MP_SUCCESS;
}

MP_KernelRows MP_MorphologyRows()
{
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelErode).haloOf(MP_HaloConstant(10)).spline(kMorphRowMask).areas(kMorphRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelDilate).haloOf(MP_HaloConstant(10)).spline(kMorphRowMask).areas(kMorphRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelDoppler).haloOf(MP_HaloConstant(10)).spline(kMorphRowMask).areas(kMorphRowAreas),
    };
    return MP_DeclarationsOf(declarations);
}
