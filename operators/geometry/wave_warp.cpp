// Wave distortion and warp streaks, single precision. Tables: the curve in
// MP_splineLut, the wave sine in MP_workLut and cosine in MP_auxLUT.
#include "operators/geometry/wave_warp.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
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
    const float X0 = fx + j.ax * W * MP_workLut[waveIndex(float(x + y) + 5.0f * A, Kx)];
    const float sx = ((X0 * (1.0f / W) - 0.5f) * j.zf + 0.5f) * W;
    const float Y0 = fy + j.ay * H * MP_auxLUT[waveIndex(float(y - x) - 6.7f * A, Ky)];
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
    for (int i = 0; i < 3; ++i)
        e[i] = std::fmin(ch[i] * (1.0f - v) + ch[i] * (1.0f + k) * v, 1.0f);
}

template <bool Masked>
void MP_calcPixelWaveDistort_Worker(TaskFuncParams t)
{
    const WaveJob &j = *static_cast<const WaveJob *>(t.work);
    const float Kx = j.fx / float(j.frame.width) / kTwoPi * 65535.0f;
    const float Ky = j.fy / float(j.frame.height) / kTwoPi * 65535.0f;
    MP_OP_ForEachPixel(t, j.frame, [&](int x, int y, const uint16_t *s, uint16_t *d) {
        float e[3];
        waveEffect(j, t.params, x, y, Kx, Ky, e);
        if (Masked) {
            const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
            float c[3];
            MP_OP_ComposeMasked(c, o, e, x, y, j.frame, t.params);
            for (int k = 0; k < 3; ++k)
                d[k] = MP_ToU16Clamped(c[k]);
        } else {
            for (int k = 0; k < 3; ++k)
                d[k] = MP_ToU16Clamped(e[k]);
        }
    });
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
                if (Masked) {
                    float c[3];
                    MP_OP_ComposeMasked(c, o, e, x, y, j.frame, p);
                    for (int k = 0; k < 3; ++k)
                        d[k] = MP_ToU16Clamped(c[k]);
                } else {
                    for (int k = 0; k < 3; ++k)
                        d[k] = MP_ToU16Clamped(e[k]);
                }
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
    static constexpr MP_KernelControl kControlsWaveDistort[] = {
        MP_Slider("horizontal Frequenz", 1, 100, 0.3f),
        MP_Slider("vertikal Frequenz", 1, 100, 0.3f),
        MP_Slider("horizontal Amplitude", 1, 30, 0.3f),
        MP_Slider("vertikal Amplitude", 1, 30, 0.3f),
        MP_Slider("Zoom", 100, 200, 0.0f),
        MP_Curve("Wellenreflektion", MP_CurveMasking),
        MP_Combo(),
        MP_Areas(),
    };
    static constexpr MP_KernelControl kControlsWarp[] = {
        MP_Slider("Länge", 1, 100, 0.5f),
        MP_Slider("Leuchten", 0, 100, 0.8f),
        MP_Position("Zentrum", 0.5f, 0.5f),
        MP_Curve("Maskierung", MP_CurveMasking),
        MP_Combo(),
        MP_Areas(),
    };
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelWaveDistort).haloOf(MP_HaloConstant(0)).spline(5).areas(kWaveRowAreas)
            .with(MP_KernelWholeImage).controls(kControlsWaveDistort),
        MP_KERNEL_DECLARATION(MP_calcPixelWarp).twin().runs(MP_CpuRule::Device).haloOf(MP_HaloScaledControl(500.0f))
            .spline(3).areas(kWarpRowAreas).with(MP_KernelWholeImage).controls(kControlsWarp),
    };
    return MP_DeclarationsOf(declarations);
}
