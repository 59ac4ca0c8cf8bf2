// Wave distortion and warp streaks, single precision. Tables: the curve in
// MP_splineLut, the wave sine in MP_workLut and cosine in MP_auxLUT.
#include "operators/geometry/wave_warp.h"

#include <algorithm>
#include <cmath>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "engine/kernel_names.h"
#include "operators/geometry/inverse_mapping.h"
#include "operators/lut_workers.h"

namespace {

constexpr float kTwoPi = 6.2831855f;

struct WaveJob
{
    SMTLaunchBlock frame;
    float fx, fy, ax, ay, zf;
    float Kx, Ky;  // table index factors of the two base waves
    // The first displacement of each pixel depends on x + y (horizontal) or
    // y - x (vertical) alone: its term per diagonal, the same float product
    // the pixel would compute. sum[x + y], diff[y - x + width - 1].
    std::vector<float> sum, diff;
};

struct WarpJob
{
    SMTLaunchBlock frame;
    float Lw, glow, cx, cy;
};

WaveJob g_wave;
WarpJob g_warp;

// Wave table index of argument t at factor K = k / 2pi * 65535.
inline int waveIndex(float t, float K)
{
    return MP_OP_TruncToInt(t * K) & 0xFFFF;
}

// Effect colour of WaveDistort at (x, y) on the 0..1 scale, each channel at
// most 1; black outside the source.
inline void waveEffect(const WaveJob &j, const Params *p, int x, int y, float Kx, float Ky, float e[3])
{
    const float W = float(j.frame.width), H = float(j.frame.height);
    const float A = p->anim_count;
    const float fx = float(x), fy = float(y);
    const float X0 = fx + j.sum[size_t(x + y)];
    const float sx = ((X0 * (1.0f / W) - 0.5f) * j.zf + 0.5f) * W;
    const float Y0 = fy + j.diff[size_t(y - x + j.frame.width - 1)];
    const float sy = ((Y0 * (1.0f / H) - 0.5f) * j.zf + 0.5f) * H;
    if (!MP_OP_Inside(sx, sy, W, H)) {
        e[0] = e[1] = e[2] = 0.0f;
        return;
    }
    MP_float3 c;
    MP_tex2D16intBilinear(&c, sx, sy, j.frame.width, j.frame.height, j.frame.src);
    const float L = c.x * p->lumr + c.y * p->lumg + c.z * p->lumb;
    const float X1 = fx + 0.1f * W * L, Y1 = fy - 0.1f * H * L;
    const float X2 = X1 + 1.5f * j.ax * W * MP_workLut[waveIndex(X1 + Y1 + 2.1f * A, 3.0f * Kx)];
    const float sx2 = ((X2 * (1.0f / W) - 0.5f) * j.zf + 0.5f) * W;
    const float Y2 = Y1 + 1.5f * j.ay * H * MP_auxLUT[waveIndex((Y1 - X1) - 2.5f * A, 3.0f * Ky)];
    const float sy2 = ((Y2 * (1.0f / H) - 0.5f) * j.zf + 0.5f) * H;
    const float c1 = MP_auxLUT[waveIndex((sy2 - sx2) + 1.9f * A, 2.1f * Ky)];
    const float s1 = MP_workLut[waveIndex((sx2 + sy2) - 1.3f * A, 1.7f * Kx)];
    const float u = 1.0f - 0.5f * std::fabs(s1 + c1);
    const float k = 0.5f * ((u * u) * (u * u)) + 0.001f;
    // Luminance weights that sum above 1 could index past the curve: limited.
    const float v = MP_splineLut[MP_OP_IndexOf(L * 65535.0f)];
    const float ch[3] = {c.x, c.y, c.z};
    // a < 1 ? a : 1 is fmin(a, 1) (NaN gives 1), without the library call.
    for (int i = 0; i < 3; ++i) {
        const float a = ch[i] * (1.0f - v) + ch[i] * (1.0f + k) * v;
        e[i] = a < 1.0f ? a : 1.0f;
    }
}

#if defined(__x86_64__) || defined(__i386__)
#define TV_WAVE_WIDE 1

// waveIndex in eight lanes: the same product, MP_OP_TruncToInt's range test
// (outside it, and for NaN, the index is 0) and the same mask.
__attribute__((target("avx2"))) inline __m256i waveIndex8(__m256 t, __m256 K)
{
    const __m256 v = _mm256_mul_ps(t, K);
    const __m256 in = _mm256_and_ps(_mm256_cmp_ps(v, _mm256_set1_ps(-2147483520.0f), _CMP_GT_OQ),
                                    _mm256_cmp_ps(v, _mm256_set1_ps(2147483520.0f), _CMP_LT_OQ));
    return _mm256_and_si256(_mm256_and_si256(_mm256_cvttps_epi32(v), _mm256_castps_si256(in)),
                            _mm256_set1_epi32(0xFFFF));
}

// waveEffect of the eight pixels x0 .. x0 + 7 of row y (x0 + 8 <= width), one
// pixel per lane: every lane takes the scalar form's float operations in the
// scalar form's order (separate multiplies and adds, no fused step) and the
// same table entries; the bilinear reads are the scalar integer reads. e[i][l]
// is channel i of pixel x0 + l.
__attribute__((target("avx2"))) void waveEffect8(const WaveJob &j, const Params *p, int x0, int y, float e[3][8])
{
    const int w = j.frame.width;
    const float W = float(w), H = float(j.frame.height);
    const float A = p->anim_count;
    const __m256 vW = _mm256_set1_ps(W), vH = _mm256_set1_ps(H);
    const __m256 invW = _mm256_set1_ps(1.0f / W), invH = _mm256_set1_ps(1.0f / H);
    const __m256 half = _mm256_set1_ps(0.5f), one = _mm256_set1_ps(1.0f), zf = _mm256_set1_ps(j.zf);
    const __m256 fx = _mm256_cvtepi32_ps(_mm256_add_epi32(_mm256_set1_epi32(x0), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)));
    const __m256 fy = _mm256_set1_ps(float(y));
    const __m256 X0 = _mm256_add_ps(fx, _mm256_loadu_ps(j.sum.data() + (x0 + y)));
    const __m256 sx = _mm256_mul_ps(_mm256_add_ps(_mm256_mul_ps(_mm256_sub_ps(_mm256_mul_ps(X0, invW), half), zf), half), vW);
    const __m256 diff = _mm256_permutevar8x32_ps(_mm256_loadu_ps(j.diff.data() + (y - x0 + w - 1 - 7)),
                                                 _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0));
    const __m256 Y0 = _mm256_add_ps(fy, diff);
    const __m256 sy = _mm256_mul_ps(_mm256_add_ps(_mm256_mul_ps(_mm256_sub_ps(_mm256_mul_ps(Y0, invH), half), zf), half), vH);
    const __m256 zero = _mm256_setzero_ps();
    const __m256 inside = _mm256_and_ps(_mm256_and_ps(_mm256_cmp_ps(sx, zero, _CMP_GE_OQ), _mm256_cmp_ps(sx, vW, _CMP_LT_OQ)),
                                        _mm256_and_ps(_mm256_cmp_ps(sy, zero, _CMP_GE_OQ), _mm256_cmp_ps(sy, vH, _CMP_LT_OQ)));
    const int in = _mm256_movemask_ps(inside);
    if (in == 0) {
        for (int i = 0; i < 3; ++i)
            for (int l = 0; l < 8; ++l)
                e[i][l] = 0.0f;
        return;
    }
    alignas(32) float px[8], py[8], ch[3][8];
    _mm256_store_ps(px, sx);
    _mm256_store_ps(py, sy);
    for (int l = 0; l < 8; ++l) {
        if (in & (1 << l)) {
            int v[3];
            MP_OP_ReadBilinearInside(j.frame, px[l], py[l], v);
            for (int i = 0; i < 3; ++i)
                ch[i][l] = float(v[i]) * mp_sampling::kInv65535;
        } else {
            ch[0][l] = ch[1][l] = ch[2][l] = 0.0f;
        }
    }
    const __m256 cr = _mm256_load_ps(ch[0]), cg = _mm256_load_ps(ch[1]), cb = _mm256_load_ps(ch[2]);
    const __m256 L = _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(cr, _mm256_set1_ps(p->lumr)), _mm256_mul_ps(cg, _mm256_set1_ps(p->lumg))),
                                   _mm256_mul_ps(cb, _mm256_set1_ps(p->lumb)));
    const __m256 X1 = _mm256_add_ps(fx, _mm256_mul_ps(_mm256_set1_ps(0.1f * W), L));
    const __m256 Y1 = _mm256_sub_ps(fy, _mm256_mul_ps(_mm256_set1_ps(0.1f * H), L));
    const __m256 sinX = _mm256_i32gather_ps(MP_workLut, waveIndex8(_mm256_add_ps(_mm256_add_ps(X1, Y1), _mm256_set1_ps(2.1f * A)), _mm256_set1_ps(3.0f * j.Kx)), 4);
    const __m256 X2 = _mm256_add_ps(X1, _mm256_mul_ps(_mm256_set1_ps(1.5f * j.ax * W), sinX));
    const __m256 sx2 = _mm256_mul_ps(_mm256_add_ps(_mm256_mul_ps(_mm256_sub_ps(_mm256_mul_ps(X2, invW), half), zf), half), vW);
    const __m256 cosY = _mm256_i32gather_ps(MP_auxLUT, waveIndex8(_mm256_sub_ps(_mm256_sub_ps(Y1, X1), _mm256_set1_ps(2.5f * A)), _mm256_set1_ps(3.0f * j.Ky)), 4);
    const __m256 Y2 = _mm256_add_ps(Y1, _mm256_mul_ps(_mm256_set1_ps(1.5f * j.ay * H), cosY));
    const __m256 sy2 = _mm256_mul_ps(_mm256_add_ps(_mm256_mul_ps(_mm256_sub_ps(_mm256_mul_ps(Y2, invH), half), zf), half), vH);
    const __m256 c1 = _mm256_i32gather_ps(MP_auxLUT, waveIndex8(_mm256_add_ps(_mm256_sub_ps(sy2, sx2), _mm256_set1_ps(1.9f * A)), _mm256_set1_ps(2.1f * j.Ky)), 4);
    const __m256 s1 = _mm256_i32gather_ps(MP_workLut, waveIndex8(_mm256_sub_ps(_mm256_add_ps(sx2, sy2), _mm256_set1_ps(1.3f * A)), _mm256_set1_ps(1.7f * j.Kx)), 4);
    const __m256 absMask = _mm256_castsi256_ps(_mm256_set1_epi32(0x7FFFFFFF));
    const __m256 u = _mm256_sub_ps(one, _mm256_mul_ps(half, _mm256_and_ps(_mm256_add_ps(s1, c1), absMask)));
    const __m256 uu = _mm256_mul_ps(u, u);
    const __m256 k = _mm256_add_ps(_mm256_mul_ps(half, _mm256_mul_ps(uu, uu)), _mm256_set1_ps(0.001f));
    // MP_OP_IndexOf: below 0 and NaN give 0, above 65535 gives 65535.
    const __m256 Ls = _mm256_mul_ps(L, _mm256_set1_ps(65535.0f));
    const __m256 pos = _mm256_and_ps(Ls, _mm256_cmp_ps(Ls, zero, _CMP_GT_OQ));
    const __m256 top = _mm256_set1_ps(65535.0f);
    const __m256 lim = _mm256_blendv_ps(top, pos, _mm256_cmp_ps(pos, top, _CMP_LT_OQ));
    const __m256 v = _mm256_i32gather_ps(MP_splineLut, _mm256_cvttps_epi32(lim), 4);
    const __m256 keep = _mm256_sub_ps(one, v), lift = _mm256_add_ps(one, k);
    const __m256 cs[3] = {cr, cg, cb};
    for (int i = 0; i < 3; ++i) {
        const __m256 a = _mm256_add_ps(_mm256_mul_ps(cs[i], keep), _mm256_mul_ps(_mm256_mul_ps(cs[i], lift), v));
        const __m256 m = _mm256_blendv_ps(one, a, _mm256_cmp_ps(a, one, _CMP_LT_OQ));
        _mm256_storeu_ps(e[i], _mm256_and_ps(m, inside));
    }
}
const bool g_waveWide = __builtin_cpu_supports("avx2") != 0;
#else
const bool g_waveWide = false;
#endif

// The diagonal terms of the first displacement: for d = x + y the term
// ax * W * sin(...) and for d = y - x the term ay * H * cos(...), written
// exactly as the per-pixel expression (float(x + y) and float(y - x) are the
// same floats for every pixel of a diagonal).
void waveDiagonals(WaveJob &j, float A)
{
    const int w = j.frame.width, h = j.frame.height;
    const float W = float(w), H = float(h);
    const size_t n = size_t(std::max(0, w + h - 1));
    j.sum.resize(n);
    j.diff.resize(n);
    for (int d = 0; d < w + h - 1; ++d)
        j.sum[size_t(d)] = j.ax * W * MP_workLut[waveIndex(float(d) + 5.0f * A, j.Kx)];
    for (int d = -(w - 1); d < h; ++d)
        j.diff[size_t(d + w - 1)] = j.ay * H * MP_auxLUT[waveIndex(float(d) - 6.7f * A, j.Ky)];
}

// One effect pixel e written to d over its source pixel s.
template <bool Masked>
inline void storeEffectPixel(const SMTLaunchBlock &frame, const Params *p, int x, int y, const uint16_t *s,
                             uint16_t *d, const float e[3])
{
    if (Masked) {
        const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
        float c[3];
        MP_OP_ComposeMasked(c, o, e, x, y, frame, p);
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16Clamped(c[k]);
    } else {
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16Clamped(e[k]);
    }
}

#if defined(TV_WAVE_WIDE)
// MP_ToU16Clamped of eight lanes: the same limits (NaN gives 0), the product
// in double and the truncation.
__attribute__((target("avx2"))) inline void waveToU16(const float *e, int out[8])
{
    const __m256 c = _mm256_min_ps(_mm256_max_ps(_mm256_loadu_ps(e), _mm256_setzero_ps()), _mm256_set1_ps(1.0f));
    const __m256d k = _mm256_set1_pd(65535.0);
    const __m128i lo = _mm256_cvttpd_epi32(_mm256_mul_pd(_mm256_cvtps_pd(_mm256_castps256_ps128(c)), k));
    const __m128i hi = _mm256_cvttpd_epi32(_mm256_mul_pd(_mm256_cvtps_pd(_mm256_extractf128_ps(c, 1)), k));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(out), lo);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(out + 4), hi);
}
#endif

// The stripe in column tiles, each tile row by row: the source reads of a
// row follow a slanted line, and the next row's line lies next to it, so a
// tile's reads stay in the core's cache from one row to the next.
template <bool Masked>
void MP_calcPixelWaveDistort_Worker(TaskFuncParams t)
{
    const WaveJob &j = *static_cast<const WaveJob *>(t.work);
    const float Kx = j.Kx, Ky = j.Ky;
    const int w = j.frame.width;
    constexpr int kTile = 512;
    for (int xt = 0; xt < w; xt += kTile) {
        const int xe = std::min(w, xt + kTile);
        for (int y = t.first; y < t.end; ++y) {
            const uint16_t *s = j.frame.src + int64_t(y) * w * 3;
            uint16_t *d = j.frame.dst + int64_t(y) * w * 3;
            int x = xt;
#if defined(TV_WAVE_WIDE)
            if (g_waveWide) {
                for (; x + 8 <= xe; x += 8) {
                    float e8[3][8];
                    waveEffect8(j, t.params, x, y, e8);
                    if (Masked) {
                        for (int l = 0; l < 8; ++l) {
                            const float e[3] = {e8[0][l], e8[1][l], e8[2][l]};
                            storeEffectPixel<true>(j.frame, t.params, x + l, y, s + int64_t(x + l) * 3,
                                                   d + int64_t(x + l) * 3, e);
                        }
                    } else {
                        int v[3][8];
                        for (int k = 0; k < 3; ++k)
                            waveToU16(e8[k], v[k]);
                        uint16_t *q = d + int64_t(x) * 3;
                        for (int l = 0; l < 8; ++l, q += 3) {
                            q[0] = uint16_t(v[0][l]);
                            q[1] = uint16_t(v[1][l]);
                            q[2] = uint16_t(v[2][l]);
                        }
                    }
                }
            }
#endif
            for (; x < xe; ++x) {
                float e[3];
                waveEffect(j, t.params, x, y, Kx, Ky, e);
                storeEffectPixel<Masked>(j.frame, t.params, x, y, s + int64_t(x) * 3, d + int64_t(x) * 3, e);
            }
        }
    }
}
void MP_calcPixelWaveDistort_PlainWorker(TaskFuncParams t) { MP_calcPixelWaveDistort_Worker<false>(t); }
void MP_calcPixelWaveDistort_LayerWorker(TaskFuncParams t) { MP_calcPixelWaveDistort_Worker<true>(t); }

// Curve of row 5 into MP_splineLut, then sine and cosine (period 65535
// entries) into MP_workLut and MP_auxLUT.
void MP_calcWaveDistortLut_Worker(TaskFuncParams t)
{
    MP_calcSplineLutRow5_Worker(t);
    const int first = std::max(0, t.first), end = std::min(MP_TABLE_SIZE, t.end);
    for (int i = first; i < end; ++i) {
        const double a = double(float(i) * (1.0f / 65535.0f) * kTwoPi);
        MP_workLut[i] = float(std::sin(a));
        MP_auxLUT[i] = float(std::cos(a));
    }
}

// The path sums of L pixels side by side: each pixel's walk is a chain of
// dependent float steps, so walking several at once keeps the unit busy. The
// steps of every pixel are its own, in its own order: the same sums as one
// pixel at a time.
template <int L>
inline void warpWalk(const WarpJob &j, float *px, float *py, const float *step, int from, int to,
                     int (*sum)[3])
{
    const int w = j.frame.width, h = j.frame.height;
    const float xc = j.cx, yc = j.cy;
    for (int i = from; i < to; ++i)
        for (int l = 0; l < L; ++l) {
            // The path runs from the pixel towards the centre inside the
            // image; the limits only guard the reads.
            const int ix = std::min(std::max(int(px[l]), 0), w - 1), iy = std::min(std::max(int(py[l]), 0), h - 1);
            const uint16_t *q = j.frame.src + (int64_t(iy) * w + ix) * 3;
            sum[l][0] += q[0];
            sum[l][1] += q[1];
            sum[l][2] += q[2];
            px[l] = px[l] + (xc - px[l]) * step[l];
            py[l] = py[l] + (yc - py[l]) * step[l];
        }
}

#if defined(__SSE2__)
// max(v, 0), then min(v, m), lane by lane (v = INT_MIN for a position that is
// no number, as the scalar conversion gives, becomes 0).
inline __m128i warpLimit(__m128i v, __m128i m)
{
    v = _mm_and_si128(v, _mm_cmpgt_epi32(v, _mm_setzero_si128()));
    const __m128i over = _mm_cmpgt_epi32(v, m);
    return _mm_or_si128(_mm_and_si128(over, m), _mm_andnot_si128(over, v));
}

// Four paths with the positions in one vector each: the same float steps
// (subtract, multiply, add, each rounded as in the scalar form) and the same
// truncations.
template <>
inline void warpWalk<4>(const WarpJob &j, float *px, float *py, const float *step, int from, int to,
                        int (*sum)[3])
{
    const int w = j.frame.width;
    const __m128 xc = _mm_set1_ps(j.cx), yc = _mm_set1_ps(j.cy), st = _mm_loadu_ps(step);
    const __m128i wm = _mm_set1_epi32(w - 1), hm = _mm_set1_epi32(j.frame.height - 1);
    __m128 x = _mm_loadu_ps(px), y = _mm_loadu_ps(py);
    alignas(16) int ix[4], iy[4];
    for (int i = from; i < to; ++i) {
        _mm_store_si128(reinterpret_cast<__m128i *>(ix), warpLimit(_mm_cvttps_epi32(x), wm));
        _mm_store_si128(reinterpret_cast<__m128i *>(iy), warpLimit(_mm_cvttps_epi32(y), hm));
        for (int l = 0; l < 4; ++l) {
            const uint16_t *q = j.frame.src + (int64_t(iy[l]) * w + ix[l]) * 3;
            sum[l][0] += q[0];
            sum[l][1] += q[1];
            sum[l][2] += q[2];
        }
        x = _mm_add_ps(x, _mm_mul_ps(_mm_sub_ps(xc, x), st));
        y = _mm_add_ps(y, _mm_mul_ps(_mm_sub_ps(yc, y), st));
    }
    _mm_storeu_ps(px, x);
    _mm_storeu_ps(py, y);
}
#endif

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define TV_WARP_WIDE 1

// Eight paths at once on AVX2 processors: the positions step in eight lanes
// with the same rounded subtract, multiply and add (no fused step), the
// truncations and limits as above, and each lane's three samples are read as
// one 64-bit word and summed in 32-bit lanes (sums stay below 2^26). A word
// that would reach past the image's last sample (the path on the very last
// pixel) is read sample by sample instead. Returns false where pixel indices
// do not fit 32 bits; the caller then walks in fours.
__attribute__((target("avx2"))) bool warpWalk8(const WarpJob &j, float *px, float *py, const float *step, int from,
                                             int to, int (*sum)[3])
{
    const int w = j.frame.width, h = j.frame.height;
    if (int64_t(w) * h > 0x7FFFFFFF / 3)
        return false;
    const int lastPixel = w * h - 1;
    const uint16_t *src = j.frame.src;
    const __m256 xc = _mm256_set1_ps(j.cx), yc = _mm256_set1_ps(j.cy), st = _mm256_loadu_ps(step);
    const __m256i wm = _mm256_set1_epi32(w - 1), hm = _mm256_set1_epi32(h - 1), wv = _mm256_set1_epi32(w);
    const __m256i last = _mm256_set1_epi32(lastPixel), zero = _mm256_setzero_si256();
    __m256 x = _mm256_loadu_ps(px), y = _mm256_loadu_ps(py);
    __m128i acc[8];
    for (int l = 0; l < 8; ++l)
        acc[l] = _mm_setzero_si128();
    alignas(32) int idx[8];
    for (int i = from; i < to; ++i) {
        const __m256i ix = _mm256_min_epi32(_mm256_max_epi32(_mm256_cvttps_epi32(x), zero), wm);
        const __m256i iy = _mm256_min_epi32(_mm256_max_epi32(_mm256_cvttps_epi32(y), zero), hm);
        const __m256i n = _mm256_add_epi32(_mm256_mullo_epi32(iy, wv), ix);
        _mm256_store_si256(reinterpret_cast<__m256i *>(idx), _mm256_add_epi32(n, _mm256_add_epi32(n, n)));
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(n, last)) == 0) {
            for (int l = 0; l < 8; ++l)
                acc[l] = _mm_add_epi32(acc[l], _mm_cvtepu16_epi32(_mm_loadl_epi64(
                                                   reinterpret_cast<const __m128i *>(src + idx[l]))));
        } else {
            for (int l = 0; l < 8; ++l) {
                const uint16_t *q = src + idx[l];
                acc[l] = _mm_add_epi32(acc[l], _mm_setr_epi32(q[0], q[1], q[2], 0));
            }
        }
        x = _mm256_add_ps(x, _mm256_mul_ps(_mm256_sub_ps(xc, x), st));
        y = _mm256_add_ps(y, _mm256_mul_ps(_mm256_sub_ps(yc, y), st));
    }
    _mm256_storeu_ps(px, x);
    _mm256_storeu_ps(py, y);
    for (int l = 0; l < 8; ++l) {
        alignas(16) int a[4];
        _mm_store_si128(reinterpret_cast<__m128i *>(a), acc[l]);
        sum[l][0] += a[0];
        sum[l][1] += a[1];
        sum[l][2] += a[2];
    }
    return true;
}
#endif

// Walks lanes [0, g) of a group from step 0 to their own step counts n: all
// side by side up to the shortest, then each alone.
template <int L>
void warpWalkGroup(const WarpJob &j, float *px, float *py, const float *step, const int *n, int g, int (*sum)[3])
{
    int common = 0;
    if (g == L) {
        common = n[0];
        for (int l = 1; l < L; ++l)
            common = std::min(common, n[l]);
        bool done = false;
#if defined(TV_WARP_WIDE)
        if constexpr (L == 8)
            done = warpWalk8(j, px, py, step, 0, common, sum);
#endif
        if (!done) {
            for (int l = 0; l < L; l += 4)
                warpWalk<4>(j, px + l, py + l, step + l, 0, common, sum + l);
        }
    }
    for (int l = 0; l < g; ++l)
        warpWalk<1>(j, px + l, py + l, step + l, common, n[l], sum + l);
}

template <bool Masked, int kLanes>
void MP_calcPixelWarp_Worker(TaskFuncParams t)
{
    const WarpJob &j = *static_cast<const WarpJob *>(t.work);
    const Params *p = t.params;
    const int w = j.frame.width, h = j.frame.height;
    const float W = float(w), H = float(h);
    const float xc = j.cx, yc = j.cy;
    const int len = std::max(1, MP_OP_TruncToInt(j.Lw));
    const float D = std::sqrt(W * W + H * H);
    const float F = float(len) * std::pow(1.0f / D, 0.6f);
    const float step0 = 0.003f * float(len);
    const float gl = j.glow;
    // Column tiles of the stripe, one after the other: the paths of a tile's
    // pixels run close together towards the centre, so the samples they read
    // stay in the core's cache from one row of the tile to the next.
    constexpr int kTile = 16 * kLanes;
    for (int xt = 0; xt < w; xt += kTile)
    for (int y = t.first; y < t.end; ++y) {
        const uint16_t *srow = j.frame.src + int64_t(y) * w * 3;
        uint16_t *drow = j.frame.dst + int64_t(y) * w * 3;
        for (int x0 = xt; x0 < std::min(w, xt + kTile); x0 += kLanes) {
            const int g = std::min(kLanes, w - x0);
            int n[kLanes], sum[kLanes][3] = {};
            float px[kLanes], py[kLanes], step[kLanes];
            for (int l = 0; l < g; ++l) {
                const int x = x0 + l;
                const float dx = xc - float(x), dy = yc - float(y);
                n[l] = std::max(1, MP_OP_TruncToInt(std::pow(dx * dx + dy * dy, 0.3f) * F));
                step[l] = step0 / float(n[l]);
                px[l] = float(x);
                py[l] = float(y);
            }
            warpWalkGroup<kLanes>(j, px, py, step, n, g, sum);
            for (int l = 0; l < g; ++l) {
                const int x = x0 + l;
                const uint16_t *s = srow + int64_t(x) * 3;
                uint16_t *d = drow + int64_t(x) * 3;
                const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
                const float L0 = o[0] * p->lumr + o[1] * p->lumg + o[2] * p->lumb;
                const float scale = (1.0f / 65535.0f) / float(n[l]);
                const float v = MP_splineLut[MP_OP_TruncToInt(L0 * 65535.0f) & 0xFFFF];
                float e[3];
                for (int k = 0; k < 3; ++k) {
                    const float a = float(sum[l][k]) * scale;
                    const float q = std::fmin(1.0f, (a * a + o[k] * o[k]) * 0.707f);
                    const float a2 = q * gl + a * (1.0f - gl);
                    e[k] = a2 * v + o[k] * (1.0f - v);
                }
                storeEffectPixel<Masked>(j.frame, p, x, y, s, d, e);
            }
        }
    }
}
#if defined(TV_WARP_WIDE)
const bool g_warpWide = __builtin_cpu_supports("avx2") != 0;
#else
const bool g_warpWide = false;
#endif
void MP_calcPixelWarp_PlainWorker(TaskFuncParams t)
{
    g_warpWide ? MP_calcPixelWarp_Worker<false, 8>(t) : MP_calcPixelWarp_Worker<false, 4>(t);
}
void MP_calcPixelWarp_LayerWorker(TaskFuncParams t)
{
    g_warpWide ? MP_calcPixelWarp_Worker<true, 8>(t) : MP_calcPixelWarp_Worker<true, 4>(t);
}

// Limits a centre coordinate to 0 .. size - 1 (NaN to 0); inside positions
// keep their fraction.
float limitCentre(float c, int size)
{
    if (!(c >= 0.0f))
        return 0.0f;
    return c >= float(size) ? float(size - 1) : c;
}

} // namespace

int MP_calcPixelWaveDistort(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    WaveJob &j = g_wave;
    return MP_OP_RunScratchRows(j, width, height, src, dst, params, kWaveRowCombo, KernelName::MP_calcPixelWaveDistort,
                                MP_PROGRESS_EVERY_4TH, MP_calcPixelWaveDistort_PlainWorker,
                                MP_calcPixelWaveDistort_LayerWorker, [&](const TaskFuncParams &tfp) {
                                    MP_OP_RunTable(MP_calcWaveDistortLut_Worker, tfp);
                                    j.fx = params->p[kWaveRowFreqH][0] * 3.0f * kTwoPi;
                                    j.fy = params->p[kWaveRowFreqV][0] * 3.0f * kTwoPi;
                                    j.ax = 0.1f * params->p[kWaveRowAmpH][0];
                                    j.ay = 0.1f * params->p[kWaveRowAmpV][0];
                                    j.zf = 1.0f / (params->p[kWaveRowZoom][0] + 1.0f);
                                    j.Kx = j.fx / float(width) / kTwoPi * 65535.0f;
                                    j.Ky = j.fy / float(height) / kTwoPi * 65535.0f;
                                    waveDiagonals(j, params->anim_count);
                                });
}

int MP_calcPixelWarp(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    WarpJob &j = g_warp;
    return MP_OP_RunScratchRows(j, width, height, src, dst, params, kWarpRowCombo, KernelName::MP_calcPixelWarp,
                                MP_PROGRESS_EVERY_BAND, MP_calcPixelWarp_PlainWorker, MP_calcPixelWarp_LayerWorker,
                                [&](const TaskFuncParams &tfp) {
                                    MP_OP_RunTable(MP_calcSplineLutRow3_Worker, tfp);
                                    j.Lw = params->p[kWarpRowLength][0] * 500.0f + 1.0f;
                                    j.glow = params->p[kWarpRowGlow][0];
                                    j.cx = limitCentre(params->p[kWarpRowCentre][0] * float(width), width);
                                    j.cy = limitCentre(params->p[kWarpRowCentre][1] * float(height), height);
                                });
}

MP_KernelRows MP_WaveWarpRows()
{
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelWaveDistort).haloOf(MP_HaloConstant(0)).spline(5).areas(kWaveRowAreas)
            .with(MP_KernelWholeImage),
        MP_KERNEL_DECLARATION(MP_calcPixelWarp).twin().runs(MP_CpuRule::Device).haloOf(MP_HaloScaledControl(500.0f))
            .spline(3).areas(kWarpRowAreas).with(MP_KernelWholeImage),
    };
    return MP_DeclarationsOf(declarations);
}
