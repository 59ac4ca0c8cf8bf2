// Adaptive gradient sharpening. The gradient window sums come from per-row
// column sums of the smoothed plane and their running totals: every sum is
// an integer below 2^24, so the totals equal the single-precision sums of the
// window cell by cell.
#include "operators/detail/gradient_sharpen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/area_weighting.h"
#include "engine/blend_modes.h"
#include "engine/box_blur.h"
#include "engine/engine_buffers.h"
#include "engine/mp_types.h"
#include "engine/pixel_sampling.h"
#include "operators/operator_frame.h"

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define MP_GRADSHARP_LANES 1
#include <immintrin.h>

#include "operators/rgb48_lanes.h"
#endif

namespace {

const int kMaxLineSamples = 256;
// 200 / 65535 in single precision.
const float kGradientScale = 0.0030518044f;

struct GradSharpJob
{
    SMTLaunchBlock frame;      // src: the source; dst: the scratch image
    const uint16_t *lum;       // L
    const uint16_t *smooth;    // Ls
    int radius;                // r
    int half;                  // hw
    float strength;            // K
    float artifacts, noise, colour;
};

GradSharpJob g_job;

// Per-row column sums of Ls above (up) and below (down) row y within hw rows,
// and the prefix totals over x of up, down and up + centre + down.
struct RowSums
{
    // Column sums below 2^31; their running totals wrap modulo 2^32, and a
    // window's total (a difference of two, below 2^31) comes out exact.
    std::vector<int32_t> up, down;
    std::vector<uint32_t> pu, pd, pt;
    int last = -1;  // the row up and down were last made for

    // Moves up and down from row - 1 to row: exact integer sums, the same as
    // summing the rows afresh.
    bool slide(const GradSharpJob &job, int y)
    {
        if (last < 0 || y != last + 1)
            return false;
        const int w = job.frame.width, h = job.frame.height, hw = job.half;
        const uint16_t *enter = job.smooth + int64_t(y - 1) * w;  // joins up
        const uint16_t *leave = y - 1 - hw >= 0 ? job.smooth + int64_t(y - 1 - hw) * w : nullptr;
        int32_t *u = up.data();
        if (leave)
            for (int x = 0; x < w; ++x)
                u[x] += int32_t(enter[x]) - int32_t(leave[x]);
        else
            for (int x = 0; x < w; ++x)
                u[x] += enter[x];
        const uint16_t *gone = job.smooth + int64_t(y) * w;  // leaves down
        const uint16_t *join = y + hw <= h - 1 ? job.smooth + int64_t(y + hw) * w : nullptr;
        int32_t *dn = down.data();
        if (join)
            for (int x = 0; x < w; ++x)
                dn[x] += int32_t(join[x]) - int32_t(gone[x]);
        else
            for (int x = 0; x < w; ++x)
                dn[x] -= gone[x];
        return true;
    }

    void compute(const GradSharpJob &job, int y)
    {
        if (!slide(job, y))
            sums(job, y);
        last = y;
        prefix(job, y);
    }

    void sums(const GradSharpJob &job, int y)
    {
        const int w = job.frame.width, h = job.frame.height, hw = job.half;
        up.assign(size_t(w), 0);
        down.assign(size_t(w), 0);
        for (int yy = std::max(0, y - hw); yy < y; ++yy) {
            const uint16_t *row = job.smooth + int64_t(yy) * w;
            for (int x = 0; x < w; ++x)
                up[x] += row[x];
        }
        for (int yy = y + 1; yy <= std::min(h - 1, y + hw); ++yy) {
            const uint16_t *row = job.smooth + int64_t(yy) * w;
            for (int x = 0; x < w; ++x)
                down[x] += row[x];
        }
    }

    void prefix(const GradSharpJob &job, int y)
    {
        const int w = job.frame.width;
        pu.resize(size_t(w) + 1);
        pd.resize(size_t(w) + 1);
        pt.resize(size_t(w) + 1);
        pu[0] = pd[0] = pt[0] = 0;
        const uint16_t *centre = job.smooth + int64_t(y) * w;
        for (int x = 0; x < w; ++x) {
            pu[x + 1] = pu[x] + uint32_t(up[x]);
            pd[x + 1] = pd[x] + uint32_t(down[x]);
            pt[x + 1] = pt[x] + uint32_t(up[x] + int32_t(centre[x]) + down[x]);
        }
    }
};

// The window total p[a] - p[b] of running totals that wrap modulo 2^32.
inline int64_t span(const std::vector<uint32_t> &p, int a, int b)
{
    return int64_t(int32_t(p[size_t(a)] - p[size_t(b)]));
}

inline float luminance(const Params *p, const float *c)
{
    return p->lumr * c[0] + p->lumg * c[1] + p->lumb * c[2];
}

// The shift (ax, ay) of pixel (x, y) from its gradient window.
inline void gradientShift(const GradSharpJob &job, const RowSums &rs, int x, int y, float &ax, float &ay)
{
    const int w = job.frame.width, h = job.frame.height, hw = job.half;
    const int x0 = std::max(0, x - hw), x1 = std::min(w - 1, x + hw);
    const int nUp = y - std::max(0, y - hw), nDown = std::min(h - 1, y + hw) - y;
    const int64_t cols = x1 - x0 + 1, rows = nUp + nDown + 1;
    const int64_t bc = job.smooth[int64_t(y) * w + x];
    // Sums of (Bc - Ls) over the rows above minus those below, and over the
    // columns left minus those right.
    const int64_t gyUp = bc * nUp * cols - span(rs.pu, x1 + 1, x0);
    const int64_t gyDown = bc * nDown * cols - span(rs.pd, x1 + 1, x0);
    const int64_t gxLeft = bc * (x - x0) * rows - span(rs.pt, x, x0);
    const int64_t gxRight = bc * (x1 - x) * rows - span(rs.pt, x1 + 1, x + 1);
    const float gy = float(gyUp - gyDown), gx = float(gxLeft - gxRight);

    const float K = job.strength;
    const float f = kGradientScale / float(cols * rows) * float(job.radius) * K;
    ax = gx * f;
    ay = gy * f;
}

// The clamped result colour out of pixel (x, y) with source colour c0.
inline void sharpenPixel(const GradSharpJob &job, const Params *p, const RowSums &rs, int x, int y, const float *c0,
                         float *out)
{
    const int w = job.frame.width, h = job.frame.height;
    const float K = job.strength;
    float ax, ay;
    gradientShift(job, rs, x, y, ax, ay);
    const float lambda = std::sqrt((2.0f * ax) * (2.0f * ax) + (2.0f * ay) * (2.0f * ay));
    const int n = MP_GradientSharpenLineSamples(lambda);
    const float fx = float(x), fy = float(y);
    float p1x = fx - ax, p1y = fy - ay, p2x = fx - ay, p2y = fy + ax;
    const float s1x = ((fx + ax) - p1x) / float(n), s1y = ((fy + ay) - p1y) / float(n);
    const float s2x = ((fx + ay) - p2x) / float(n), s2y = ((fy - ax) - p2y) / float(n);
    int sr = 0, sg = 0, sb = 0;
    for (int k = 0; k <= n; ++k) {
        MP_tex2D16intBilinearAddInt(p1x, p1y, w, h, job.frame.src, &sr, &sg, &sb);
        MP_tex2D16intBilinearAddInt(p2x, p2y, w, h, job.frame.src, &sr, &sg, &sb);
        p1x += s1x;
        p1y += s1y;
        p2x += s2x;
        p2y += s2y;
    }
    const float count = float(2 * n + 2);
    const float mean[3] = {float(sr) / 65535.0f / count, float(sg) / 65535.0f / count,
                           float(sb) / 65535.0f / count};
    float sharp[3];
    for (int k = 0; k < 3; ++k)
        sharp[k] = c0[k] - K * (mean[k] - c0[k]);

    // Noise: mean absolute luminance difference over the 5 x 5 window.
    const int lc = job.lum[int64_t(y) * w + x];
    int64_t dsum = 0;
    int cells = 0;
    for (int v = std::max(0, y - 2); v <= std::min(h - 1, y + 2); ++v) {
        const uint16_t *row = job.lum + int64_t(v) * w;
        for (int u = std::max(0, x - 2); u <= std::min(w - 1, x + 2); ++u) {
            dsum += std::abs(lc - int(row[u]));
            ++cells;
        }
    }
    const float d = (float(dsum) / float(cells)) / 65535.0f;
    const float V = (std::sqrt(d) - 1.0f) * job.noise + 1.0f;
    float s1[3];
    for (int k = 0; k < 3; ++k)
        s1[k] = V * sharp[k] + (1.0f - V) * c0[k];

    const float beta = 1.0f - std::fabs(luminance(p, s1) - float(lc) / 65535.0f);
    const float a = beta * beta * beta * job.artifacts + (1.0f - job.artifacts);
    float s2[3];
    for (int k = 0; k < 3; ++k)
        s2[k] = a * s1[k] + (1.0f - a) * c0[k];

    const float norm2 = c0[0] * c0[0] + c0[1] * c0[1] + c0[2] * c0[2];
    float u[3] = {0.57735f, 0.57735f, 0.57735f};
    if (norm2 > 0.0f) {
        const float len = std::sqrt(norm2);
        for (int k = 0; k < 3; ++k)
            u[k] = c0[k] / len;
    }
    const float Ln = luminance(p, s2);
    float Lu = luminance(p, u);
    if (!(Lu > 0.0f))
        Lu = 0.001f;
    const float fc = job.colour;
    for (int k = 0; k < 3; ++k)
        out[k] = MP_Limit(u[k] * (Ln / Lu * fc) + s2[k] * (1.0f - fc), 0.0f, 1.0f);
}


// The plain worker's pixel (x, y).
inline void plainPixel(const GradSharpJob &job, const Params *p, const RowSums &rs, int x, int y)
{
    const int w = job.frame.width;
    const uint16_t *s = job.frame.src + (int64_t(y) * w + x) * 3;
    uint16_t *d = job.frame.dst + (int64_t(y) * w + x) * 3;
    const float c0[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
    float out[3];
    sharpenPixel(job, p, rs, x, y, c0, out);
    for (int k = 0; k < 3; ++k)
        d[k] = MP_ToU16(out[k]);
}

#ifdef MP_GRADSHARP_LANES
bool hasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2") != 0;
    return has;
}

// Sample vector o (samples 8o .. 8o + 7) of eight interleaved pixels out of
// their red, green and blue lanes.
template <int O>
__attribute__((target("avx2"))) inline __m256i interleave(__m256i r, __m256i g, __m256i b)
{
    const __m256i pix = O == 0 ? _mm256_setr_epi32(0, 0, 0, 1, 1, 1, 2, 2)
                               : O == 1 ? _mm256_setr_epi32(2, 3, 3, 3, 4, 4, 4, 5)
                                        : _mm256_setr_epi32(5, 5, 6, 6, 6, 7, 7, 7);
    const __m256i pr = _mm256_permutevar8x32_epi32(r, pix), pg = _mm256_permutevar8x32_epi32(g, pix),
                  pb = _mm256_permutevar8x32_epi32(b, pix);
    const __m256i rg = _mm256_blend_epi32(pr, pg, O == 0 ? 0x92 : O == 1 ? 0x24 : 0x49);
    return _mm256_blend_epi32(rg, pb, O == 0 ? 0x24 : O == 1 ? 0x49 : 0x92);
}

// A coordinate's integer parts and 14-bit weight as splitClamped takes them.
__attribute__((target("avx2"))) inline void splitLanes(__m256 v, int size, __m256i &a, __m256i &b, __m256i &f)
{
    const __m256 lim = _mm256_set1_ps(1073741824.0f);
    v = _mm256_and_ps(v, _mm256_cmp_ps(v, v, _CMP_ORD_Q));  // NaN reads as 0
    v = _mm256_min_ps(_mm256_max_ps(v, _mm256_sub_ps(_mm256_setzero_ps(), lim)), lim);
    const __m256i i = _mm256_cvttps_epi32(v);
    f = _mm256_cvttps_epi32(_mm256_mul_ps(_mm256_sub_ps(v, _mm256_cvtepi32_ps(i)), _mm256_set1_ps(16384.0f)));
    const __m256i last = _mm256_set1_epi32(size - 1);
    a = _mm256_min_epi32(_mm256_max_epi32(i, _mm256_setzero_si256()), last);
    b = _mm256_min_epi32(_mm256_add_epi32(a, _mm256_set1_epi32(1)), last);
}

// (f1 * q1 + (16384 - f1) * q0) >> 14 for weights in 0..16384: every product
// and sum stays below 2^31, so these are the 64-bit steps' values.
__attribute__((target("avx2"))) inline __m256i lerpLanes(__m256i q0, __m256i q1, __m256i f1, __m256i f0)
{
    return _mm256_srai_epi32(_mm256_add_epi32(_mm256_mullo_epi32(f1, q1), _mm256_mullo_epi32(f0, q0)), 14);
}

// Adds the bilinear reads at (px, py) of the active lanes to the sums;
// false when an active lane has a negative weight (a position left of or
// above the image), which the lanes do not take.
__attribute__((target("avx2"), always_inline)) inline bool addSampleLanes(const GradSharpJob &job, __m256 px, __m256 py,
                                                          __m256i active, __m256i sum[3])
{
    const int w = job.frame.width, h = job.frame.height;
    __m256i xa, xb, fx, ya, yb, fy;
    splitLanes(px, w, xa, xb, fx);
    splitLanes(py, h, ya, yb, fy);
    const __m256i negative = _mm256_and_si256(_mm256_or_si256(fx, fy), active);
    if (_mm256_movemask_ps(_mm256_castsi256_ps(negative)) != 0)
        return false;
    // Word indices (row w + column) 3, all below 2^31.
    const __m256i pitch = _mm256_set1_epi32(3 * w);
    const __m256i rowA = _mm256_mullo_epi32(ya, pitch), rowB = _mm256_mullo_epi32(yb, pitch);
    const __m256i colA = _mm256_add_epi32(_mm256_add_epi32(xa, xa), xa), colB = _mm256_add_epi32(_mm256_add_epi32(xb, xb), xb);
    const __m256i i00 = _mm256_add_epi32(rowA, colA), i01 = _mm256_add_epi32(rowB, colA);
    const __m256i i10 = _mm256_add_epi32(rowA, colB), i11 = _mm256_add_epi32(rowB, colB);
    const int *base = reinterpret_cast<const int *>(job.frame.src);
    const __m256i one = _mm256_set1_epi32(1), low = _mm256_set1_epi32(0xFFFF);
    // Per corner: red and green words from one read, blue from the next.
    __m256i c[4][3];
    const __m256i idx[4] = {i00, i01, i10, i11};
    for (int k = 0; k < 4; ++k) {
        const __m256i rg = _mm256_i32gather_epi32(base, idx[k], 2);
        const __m256i gb = _mm256_i32gather_epi32(base, _mm256_add_epi32(idx[k], one), 2);
        c[k][0] = _mm256_and_si256(rg, low);
        c[k][1] = _mm256_srli_epi32(rg, 16);
        c[k][2] = _mm256_srli_epi32(gb, 16);
    }
    const __m256i full = _mm256_set1_epi32(16384);
    const __m256i gy = _mm256_sub_epi32(full, fy), gx = _mm256_sub_epi32(full, fx);
    for (int ch = 0; ch < 3; ++ch) {
        const __m256i left = lerpLanes(c[0][ch], c[1][ch], fy, gy);
        const __m256i right = lerpLanes(c[2][ch], c[3][ch], fy, gy);
        sum[ch] = _mm256_add_epi32(sum[ch], _mm256_and_si256(lerpLanes(left, right, fx, gx), active));
    }
    return true;
}

// Eight running totals from p[i] on.
__attribute__((target("avx2"))) inline __m256i at(const std::vector<uint32_t> &p, int i)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p.data() + i));
}

// gradientShift of the pixels x .. x + 7 of row y, whose windows have all
// their 2 hw + 1 columns: every product and window total is an integer below
// 2^31, so 32-bit lanes hold the 64-bit values and convert alike.
__attribute__((target("avx2"))) void gradientShifts8(const GradSharpJob &job, const RowSums &rs, int x, int y,
                                                    float f, float *axRow, float *ayRow)
{
    const int w = job.frame.width, h = job.frame.height, hw = job.half;
    const int nUp = y - std::max(0, y - hw), nDown = std::min(h - 1, y + hw) - y;
    const int cols = 2 * hw + 1, rows = nUp + nDown + 1;
    const __m256i bc =
        _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(job.smooth + int64_t(y) * w + x)));
    const __m256i gyUp = _mm256_sub_epi32(_mm256_mullo_epi32(bc, _mm256_set1_epi32(nUp * cols)),
                                          _mm256_sub_epi32(at(rs.pu, x + hw + 1), at(rs.pu, x - hw)));
    const __m256i gyDown = _mm256_sub_epi32(_mm256_mullo_epi32(bc, _mm256_set1_epi32(nDown * cols)),
                                            _mm256_sub_epi32(at(rs.pd, x + hw + 1), at(rs.pd, x - hw)));
    const __m256i side = _mm256_mullo_epi32(bc, _mm256_set1_epi32(hw * rows));
    const __m256i gxLeft = _mm256_sub_epi32(side, _mm256_sub_epi32(at(rs.pt, x), at(rs.pt, x - hw)));
    const __m256i gxRight = _mm256_sub_epi32(side, _mm256_sub_epi32(at(rs.pt, x + hw + 1), at(rs.pt, x + 1)));
    const __m256 fv = _mm256_set1_ps(f);
    _mm256_storeu_ps(axRow + x, _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_sub_epi32(gxLeft, gxRight)), fv));
    _mm256_storeu_ps(ayRow + x, _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_sub_epi32(gyUp, gyDown)), fv));
}

// trunc(65535 x) of eight floats already limited to 0..1, in double
// precision as MP_ToU16 takes it.
__attribute__((target("avx2"))) inline __m256i unitToU16Lanes(__m256 x)
{
    const __m256d k = _mm256_set1_pd(65535.0);
    const __m128i lo = _mm256_cvttpd_epi32(_mm256_mul_pd(_mm256_cvtps_pd(_mm256_castps256_ps128(x)), k));
    const __m128i hi = _mm256_cvttpd_epi32(_mm256_mul_pd(_mm256_cvtps_pd(_mm256_extractf128_ps(x, 1)), k));
    return _mm256_setr_m128i(lo, hi);
}

__attribute__((target("avx2"))) inline __m256 lumLanes(const Params *p, const __m256 c[3])
{
    return _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(_mm256_set1_ps(p->lumr), c[0]),
                                       _mm256_mul_ps(_mm256_set1_ps(p->lumg), c[1])),
                         _mm256_mul_ps(_mm256_set1_ps(p->lumb), c[2]));
}

// sharpenPixel and the plain write for the pixels x .. x + 7 of row y
// (2 <= x, x + 7 <= width - 3), one to a lane, with their shifts ax, ay: the
// same single-precision operations in the same order, no fused multiply-add,
// and the integer sums of the line reads and the noise window. False, with
// nothing written, when a read has a negative weight.
__attribute__((target("avx2"))) bool sharpenPixels8(const GradSharpJob &job, const Params *p, int x, int y,
                                                    const float *axRow, const float *ayRow)
{
    const int w = job.frame.width, h = job.frame.height;
    const __m256 one = _mm256_set1_ps(1.0f), zero = _mm256_setzero_ps();
    const __m256 ax = _mm256_loadu_ps(axRow + x), ay = _mm256_loadu_ps(ayRow + x);
    const __m256 fx = _mm256_cvtepi32_ps(_mm256_add_epi32(_mm256_set1_epi32(x), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)));
    const __m256 fy = _mm256_set1_ps(float(y));
    const __m256 two = _mm256_set1_ps(2.0f);
    const __m256 tx = _mm256_mul_ps(two, ax), ty = _mm256_mul_ps(two, ay);
    const __m256 lambda = _mm256_sqrt_ps(_mm256_add_ps(_mm256_mul_ps(tx, tx), _mm256_mul_ps(ty, ty)));
    const __m256i n = _mm256_cvttps_epi32(
        _mm256_min_ps(_mm256_max_ps(_mm256_sqrt_ps(lambda), one), _mm256_set1_ps(float(kMaxLineSamples))));
    const __m256 nf = _mm256_cvtepi32_ps(n);
    __m256 p1x = _mm256_sub_ps(fx, ax), p1y = _mm256_sub_ps(fy, ay);
    __m256 p2x = _mm256_sub_ps(fx, ay), p2y = _mm256_add_ps(fy, ax);
    const __m256 s1x = _mm256_div_ps(_mm256_sub_ps(_mm256_add_ps(fx, ax), p1x), nf);
    const __m256 s1y = _mm256_div_ps(_mm256_sub_ps(_mm256_add_ps(fy, ay), p1y), nf);
    const __m256 s2x = _mm256_div_ps(_mm256_sub_ps(_mm256_add_ps(fx, ay), p2x), nf);
    const __m256 s2y = _mm256_div_ps(_mm256_sub_ps(_mm256_sub_ps(fy, ax), p2y), nf);
    alignas(32) int nl[8];
    _mm256_store_si256(reinterpret_cast<__m256i *>(nl), n);
    const int nmax = *std::max_element(nl, nl + 8);
    __m256i sum[3] = {_mm256_setzero_si256(), _mm256_setzero_si256(), _mm256_setzero_si256()};
    for (int k = 0; k <= nmax; ++k) {
        const __m256i active = _mm256_cmpgt_epi32(n, _mm256_set1_epi32(k - 1));  // k <= n
        if (!addSampleLanes(job, p1x, p1y, active, sum) || !addSampleLanes(job, p2x, p2y, active, sum))
            return false;
        p1x = _mm256_add_ps(p1x, s1x);
        p1y = _mm256_add_ps(p1y, s1y);
        p2x = _mm256_add_ps(p2x, s2x);
        p2y = _mm256_add_ps(p2y, s2y);
    }
    const __m256 count = _mm256_cvtepi32_ps(_mm256_add_epi32(_mm256_add_epi32(n, n), _mm256_set1_epi32(2)));
    const __m256 inv = _mm256_set1_ps(MP_INV65535), top = _mm256_set1_ps(65535.0f);
    const uint16_t *s = job.frame.src + int64_t(y) * w * 3 + int64_t(x) * 3;
    __m128i cr, cg, cb;
    MP_SplitRgb48x8(s, &cr, &cg, &cb);
    const __m256 c0[3] = {_mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_cvtepu16_epi32(cr)), inv),
                          _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_cvtepu16_epi32(cg)), inv),
                          _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_cvtepu16_epi32(cb)), inv)};
    const __m256 K = _mm256_set1_ps(job.strength);
    __m256 sharp[3];
    for (int k = 0; k < 3; ++k) {
        const __m256 mean = _mm256_div_ps(_mm256_div_ps(_mm256_cvtepi32_ps(sum[k]), top), count);
        sharp[k] = _mm256_sub_ps(c0[k], _mm256_mul_ps(K, _mm256_sub_ps(mean, c0[k])));
    }

    // Noise: the 5 x 5 window's absolute differences as integers.
    const __m256i lc = _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(job.lum + int64_t(y) * w + x)));
    __m256i dsum = _mm256_setzero_si256();
    const int v0 = std::max(0, y - 2), v1 = std::min(h - 1, y + 2);
    for (int v = v0; v <= v1; ++v) {
        const uint16_t *row = job.lum + int64_t(v) * w + x - 2;
        for (int u = 0; u < 5; ++u) {
            const __m256i l = _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(row + u)));
            dsum = _mm256_add_epi32(dsum, _mm256_abs_epi32(_mm256_sub_epi32(lc, l)));
        }
    }
    const __m256 d = _mm256_div_ps(_mm256_div_ps(_mm256_cvtepi32_ps(dsum), _mm256_set1_ps(float((v1 - v0 + 1) * 5))), top);
    const __m256 V = _mm256_add_ps(_mm256_mul_ps(_mm256_sub_ps(_mm256_sqrt_ps(d), one), _mm256_set1_ps(job.noise)), one);
    const __m256 V1 = _mm256_sub_ps(one, V);
    __m256 s1[3];
    for (int k = 0; k < 3; ++k)
        s1[k] = _mm256_add_ps(_mm256_mul_ps(V, sharp[k]), _mm256_mul_ps(V1, c0[k]));

    const __m256 sign = _mm256_set1_ps(-0.0f);
    const __m256 beta =
        _mm256_sub_ps(one, _mm256_andnot_ps(sign, _mm256_sub_ps(lumLanes(p, s1), _mm256_div_ps(_mm256_cvtepi32_ps(lc), top))));
    const __m256 a = _mm256_add_ps(_mm256_mul_ps(_mm256_mul_ps(_mm256_mul_ps(beta, beta), beta), _mm256_set1_ps(job.artifacts)),
                                   _mm256_set1_ps(1.0f - job.artifacts));
    const __m256 a1 = _mm256_sub_ps(one, a);
    __m256 s2[3];
    for (int k = 0; k < 3; ++k)
        s2[k] = _mm256_add_ps(_mm256_mul_ps(a, s1[k]), _mm256_mul_ps(a1, c0[k]));

    const __m256 norm2 = _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(c0[0], c0[0]), _mm256_mul_ps(c0[1], c0[1])),
                                       _mm256_mul_ps(c0[2], c0[2]));
    const __m256 some = _mm256_cmp_ps(norm2, zero, _CMP_GT_OQ);
    const __m256 len = _mm256_sqrt_ps(norm2);
    __m256 u[3];
    for (int k = 0; k < 3; ++k)
        u[k] = _mm256_blendv_ps(_mm256_set1_ps(0.57735f), _mm256_div_ps(c0[k], len), some);
    const __m256 Ln = lumLanes(p, s2);
    __m256 Lu = lumLanes(p, u);
    Lu = _mm256_blendv_ps(_mm256_set1_ps(0.001f), Lu, _mm256_cmp_ps(Lu, zero, _CMP_GT_OQ));
    const __m256 fc = _mm256_set1_ps(job.colour), fc1 = _mm256_set1_ps(1.0f - job.colour);
    const __m256 gain = _mm256_mul_ps(_mm256_div_ps(Ln, Lu), fc);
    __m256i q[3];
    for (int k = 0; k < 3; ++k) {
        const __m256 o = _mm256_add_ps(_mm256_mul_ps(u[k], gain), _mm256_mul_ps(s2[k], fc1));
        q[k] = unitToU16Lanes(_mm256_min_ps(_mm256_max_ps(o, zero), one));
    }
    const __m256i out[3] = {interleave<0>(q[0], q[1], q[2]), interleave<1>(q[0], q[1], q[2]),
                            interleave<2>(q[0], q[1], q[2])};
    MP_StoreRgb48x8(job.frame.dst + int64_t(y) * w * 3 + int64_t(x) * 3, out);
    return true;
}
#endif

template <bool Masked>
void gradientSharpenRows(TaskFuncParams t)
{
    const GradSharpJob &job = *static_cast<const GradSharpJob *>(t.work);
    const Params *p = t.params;
    const SMTLaunchBlock &b = job.frame;
    const int w = b.width;
    RowSums rs;
#ifdef MP_GRADSHARP_LANES
    const bool lanes = !Masked && hasAvx2() && w >= 12;
    std::vector<float> axRow(lanes ? size_t(w) : 0u), ayRow(lanes ? size_t(w) : 0u);
#endif
    for (int y = t.first; y < t.end; ++y) {
        rs.compute(job, y);
        const uint16_t *s = b.src + int64_t(y) * w * 3;
        uint16_t *d = b.dst + int64_t(y) * w * 3;
#ifdef MP_GRADSHARP_LANES
        int laneEnd = 0;  // pixels [2, laneEnd) taken by the lanes
        if (lanes) {
            // Columns [hw, w - hw) have full gradient windows.
            const int hw = job.half, h = b.height;
            const int nUp = y - std::max(0, y - hw), nDown = std::min(h - 1, y + hw) - y;
            const int64_t cols = 2 * hw + 1, rows = nUp + nDown + 1;
            const float f = kGradientScale / float(cols * rows) * float(job.radius) * job.strength;
            int x = 2;
            for (; x < std::min(hw, w - 2); ++x)
                gradientShift(job, rs, x, y, axRow[size_t(x)], ayRow[size_t(x)]);
            for (; x + 8 <= w - hw && x + 8 <= w - 2; x += 8)
                gradientShifts8(job, rs, x, y, f, axRow.data(), ayRow.data());
            for (; x < w - 2; ++x)
                gradientShift(job, rs, x, y, axRow[size_t(x)], ayRow[size_t(x)]);
            laneEnd = 2;
            for (; laneEnd + 8 <= w - 2; laneEnd += 8)
                if (!sharpenPixels8(job, p, laneEnd, y, axRow.data(), ayRow.data()))
                    for (int x = laneEnd; x < laneEnd + 8; ++x)
                        plainPixel(job, p, rs, x, y);
        }
#endif
        for (int x = 0; x < w; ++x, s += 3, d += 3) {
#ifdef MP_GRADSHARP_LANES
            if (x >= 2 && x < laneEnd)
                continue;
#endif
            const float c0[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
            float wt = 1.0f;
            if (Masked && p->geometry_needed != 0) {
                wt = MP_calcGeometryMethodOpacity(x, y, b.width, b.height, kGradSharpRowAreas, p);
                if (!(wt > 0.0f)) {
                    for (int k = 0; k < 3; ++k)
                        d[k] = MP_ToU16(c0[k]);
                    continue;
                }
            }
            float out[3];
            sharpenPixel(job, p, rs, x, y, c0, out);
            if (Masked) {
                float c[3];
                MP_calcLayerMethodOpacity(c, c0[0], c0[1], c0[2], out[0], out[1], out[2], b.blendMode, b.opacity);
                if (wt < 1.0f)
                    for (int k = 0; k < 3; ++k)
                        c[k] = wt * c[k] + (1.0f - wt) * c0[k];
                for (int k = 0; k < 3; ++k)
                    d[k] = MP_ToU16Clamped(c[k]);
            } else {
                for (int k = 0; k < 3; ++k)
                    d[k] = MP_ToU16(out[k]);
            }
        }
    }
}

void MP_calcPixelGradientSharpen_PlainWorker(TaskFuncParams t) { gradientSharpenRows<false>(t); }
void MP_calcPixelGradientSharpen_LayerWorker(TaskFuncParams t) { gradientSharpenRows<true>(t); }

} // namespace

int MP_GradientSharpenRadius(float p, float previewScale)
{
    return 1 + MP_TruncClamp(24.0f * p * previewScale, 0, 24);
}

int MP_GradientSharpenSmoothSize(int width, float p)
{
    const int sp = MP_TruncClamp(p * 100.0f, 0, 100);
    return std::max(3, MP_TruncClamp(float(width) * 0.75f * float(sp) / 100.0f, 0, 1 << 30));
}

int MP_GradientSharpenLineSamples(float lambda)
{
    return MP_TruncClamp(MP_Limit(std::sqrt(lambda), 1.0f, float(kMaxLineSamples)), 1, kMaxLineSamples);
}

int MP_calcPixelGradientSharpen(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    const size_t pixels = MP_PixelCount(width, height);
    // Apart from the source the result goes straight to the target.
    const bool apart = MP_OP_Apart(src, dst, pixels * 6u);
    // Scratch image, the planes L and Ls and the blur's temporary plane in the
    // engine's scratch block, which it keeps between runs: 10 bytes per pixel,
    // 12 in place, where the scratch image cannot lend its room to the blur.
    uint16_t *scratch = static_cast<uint16_t *>(MP_GetBuffer(uint64_t(pixels) * (apart ? 10u : 12u)));
    if (!scratch)
        return MP_OUTOFMEMORY;
    uint16_t *lum = scratch + pixels * 3u;
    uint16_t *smooth = lum + pixels;
    uint16_t *blurTemp = apart ? scratch : smooth + pixels;
    const SMTLaunchBlock frame = MP_OP_PrepareFrame(width, height, src, dst, params, kGradSharpRowCombo,
                                                    KernelName::MP_calcPixelGradientSharpen);
    MP_OP_FillLuminancePlane(width, height, src, lum, params);
    const int size = MP_GradientSharpenSmoothSize(width, params->p[kGradSharpRowSmoothing][0]);
    const int passes = 3;
    // Ls = L blurred in place. With a size that the passes divide, the blur
    // with a given temporary plane runs the same passes (passes x size /
    // passes) and needs no fresh block.
    std::memcpy(smooth, lum, pixels * 2u);
    const int blurred =
        size % passes == 0
            ? MP_MT_BlurUnsignedShortBufferKernelSizeWithTemp(size, passes, width, height, smooth, smooth, 2, 2,
                                                              blurTemp)
            : MP_MT_BlurUnsignedShortBufferKernelSize(size, passes, width, height, smooth, smooth, 2, 2);
    if (blurred == MP_OUTOFMEMORY)
        return MP_OUTOFMEMORY;

    g_job.frame = SMTLaunchBlock{width, height, src, apart ? dst : scratch, frame.blendMode, frame.opacity};
    g_job.lum = lum;
    g_job.smooth = smooth;
    g_job.radius = MP_GradientSharpenRadius(params->p[kGradSharpRowRadius][0], params->previewscalingfactor);
    g_job.half = std::max(1, g_job.radius / 2);
    g_job.strength = 4.0f * std::sqrt(params->p[kGradSharpRowStrength][0]);
    g_job.artifacts = params->p[kGradSharpRowArtifacts][0];
    g_job.noise = params->p[kGradSharpRowNoise][0];
    g_job.colour = params->p[kGradSharpRowColor][0];
    MP_OP_RunBandedRows(MP_OP_UseMasked(frame, params) ? MP_calcPixelGradientSharpen_LayerWorker
                                                       : MP_calcPixelGradientSharpen_PlainWorker,
                        MP_OP_Task(params, &g_job), height, MP_PROGRESS_EVERY_BAND);
    if (!apart)
        std::memcpy(dst, scratch, pixels * 6u);
    return MP_SUCCESS;
}

MP_KernelRows MP_GradientSharpenRows()
{
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelGradientSharpen).haloOf(MP_HaloConstant(25)).areas(kGradSharpRowAreas)
            .with(MP_KernelWholeImage),
    };
    return MP_DeclarationsOf(declarations);
}
