// Blur-kernel deblurring. Per pass: a 16-bit plane of the working image (the
// target) and its detail map, the similarity of the plane to itself shifted
// by every (i, j) with |i|, |j| <= r on a grid of reference points, the blur
// kernel cut from it, and the correction pass. All kernel storage is
// 101 x 101 cells; cell (i, j) lies at (i + 50) * 101 + j + 50.
#include "operators/detail/kernel_deblur.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/area_weighting.h"
#include "engine/core_progress.h"
#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/kernel_footprint.h"
#include "engine/mask_maps.h"
#include "engine/mp_types.h"
#include "engine/spline_curves.h"
#include "operators/operator_frame.h"

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define MP_DEBLUR_LANES 1
#include <immintrin.h>

#include "operators/rgb48_lanes.h"
#endif

namespace {

const int kMax = MP_DEBLUR_KMAX;
const int kSide = 2 * kMax + 1;
const int kCells = kSide * kSide;
// Pixels farther than kMax from every edge need no clipping of kernel cells.
const int kInner = kMax;
const int kThresholdSteps = 200;

inline int cellIndex(int i, int j)
{
    return (i + kMax) * kSide + j + kMax;
}

struct DeblurJob
{
    int width, height;
    int radius;            // r of the pass
    int sampleStep;        // s of the similarity grid
    float type;            // t: 0 luminance differences, 1 detail differences
    float strength;        // N
    float damping;         // c
    int channel;           // plane channel of the colour variant; -1 for luminance
    uint16_t *image;       // the working image (the target)
    const uint16_t *source;
    uint16_t *plane;
    uint16_t *detail;
    float *similarity;
    int32_t *kernel;
    int32_t *rowFirst, *rowLast;  // per kernel row i at i + kMax
    int rowLo, rowHi;             // first and last kernel row with a weight
    bool floatRows;               // total kernel weight above 65535
    // Lane form of the kernel: per kernel row i (at i + kMax) pairCount[]
    // words from pairs + pairStart[], each the cells (j, j + 1) from rowFirst
    // on as two 16-bit weights (the cell past rowLast weighs 0), and the
    // row's weight rowWeight[].
    uint32_t *pairs;
    int32_t *pairStart, *pairCount, *rowWeight;
    // When not null, the correction also writes the plane of the next pass
    // (the same channel or the luminance of the corrected rows) here.
    uint16_t *nextPlane;
};

DeblurJob g_job;

// Colour variant: the plane is one channel of the working image.
void MP_calcChannelPlane_Worker(TaskFuncParams t)
{
    const DeblurJob &job = *static_cast<const DeblurJob *>(t.work);
    const int w = job.width;
    for (int y = t.first; y < t.end; ++y) {
        const uint16_t *s = job.source + int64_t(y) * w * 3 + job.channel;
        uint16_t *d = job.plane + int64_t(y) * w;
        for (int x = 0; x < w; ++x)
            d[x] = s[3 * x];
    }
}

// NW[v] = (1 - nr) + nr sqrt(v / 65535) into the shared work table.
void MP_calcNoiseWeightLut_Worker(TaskFuncParams t)
{
    const float nr = *static_cast<const float *>(t.work);
    for (int v = t.first; v < t.end; ++v)
        MP_workLut[v] = (1.0f - nr) + nr * std::sqrt(float(v) * MP_INV65535);
}

// Similarity rows [first, end] (both included): for each shift (i, j),
// 1 - sqrt(mean of d^2) over the reference grid, d the plane difference.
template <int Kind>  // 0 luminance, 1 detail, 2 both by type
void estimateRows(const TaskFuncParams &t, const DeblurJob &job)
{
    const int w = job.width, h = job.height, r = job.radius, s = job.sampleStep;
    const int hx = w / 2 - r - 1, hy = h / 2 - r - 1;
    const int nx = hx >= 0 ? (2 * hx) / s + 1 : 0;
    const int ny = hy >= 0 ? (2 * hy) / s + 1 : 0;
    const float den = std::max(0.001f, float(int64_t(nx) * ny));
    const float tt = job.type;
    for (int i = t.first; i <= t.end; ++i) {
        for (int j = -r; j <= r; ++j) {
            float D = 0.0f;
            for (int b = 0; b < ny; ++b) {
                const int y = h / 2 - hy + b * s;
                const int64_t at = int64_t(y) * w, shifted = int64_t(y + i) * w + j;
                for (int a = 0; a < nx; ++a) {
                    const int x = w / 2 - hx + a * s;
                    float d;
                    if (Kind == 0) {
                        d = float(int(job.plane[shifted + x]) - int(job.plane[at + x])) / 65535.0f;
                    } else if (Kind == 1) {
                        d = float(int(job.detail[shifted + x]) - int(job.detail[at + x])) / 65535.0f;
                    } else {
                        const float dl = float(int(job.plane[shifted + x]) - int(job.plane[at + x]));
                        const float dd = float(int(job.detail[shifted + x]) - int(job.detail[at + x]));
                        d = ((1.0f - tt) * dl + tt * dd) / 65535.0f;
                    }
                    D += d * d;
                }
            }
            job.similarity[cellIndex(i, j)] = 1.0f - std::sqrt(D / den);
        }
    }
}

void MP_calcBlurKernelEstimate_Worker(TaskFuncParams t)
{
    const DeblurJob &job = *static_cast<const DeblurJob *>(t.work);
    if (job.type < 0.001f)
        estimateRows<0>(t, job);
    else if (job.type > 0.999f)
        estimateRows<1>(t, job);
    else
        estimateRows<2>(t, job);
}

// The correction of one pixel from its kernel sum S and weight: every channel
// (or the variant's channel) of the working image scaled by the gain g.
template <bool RGB>
inline void correctPixel(const DeblurJob &job, uint16_t *px, float S, int64_t wsum, int M, int dm)
{
    const float ratio = S / (float(M + 1) * float(wsum));
    const float g0 = 1.0f - job.strength * (ratio - 1.0f);
    const float n = MP_workLut[dm];
    const float g1 = n * g0 + (1.0f - n);
    float a = 1.0f - std::fabs((g1 - 1.0f) * float(M) / 65535.0f);
    a = a * a;
    a = a * a;
    a = a * a;
    a = a * a;
    const float K = job.damping * a + (1.0f - job.damping);
    float g = g1 * K + (1.0f - K);
    if (g < 0.0f)
        g = 0.0f;
    if (RGB) {
        px[job.channel] = MP_UnitsToU16(std::min(65535.0f, g * float(px[job.channel])));
    } else {
        for (int k = 0; k < 3; ++k)
            px[k] = MP_UnitsToU16(std::min(65535.0f, g * float(px[k])));
    }
}

// Kernel sums of a run of MP_OP_RUN pixels of row y starting at column x0,
// all at least kInner + 1 columns from either edge: per kernel cell, the run
// adds its products (integer sums, so the order of the additions does not
// matter; with float rows each kernel row's integer sums are added in row
// order). The loops over a run have a fixed length, so they become vector code.
inline void runSums(const DeblurJob &job, int y, int x0, int i0, int i1, float *S)
{
    const int w = job.width;
    uint32_t acc[MP_OP_RUN];
    float facc[MP_OP_RUN];
    for (int k = 0; k < MP_OP_RUN; ++k) {
        acc[k] = 0u;
        facc[k] = 0.0f;
    }
    for (int i = i0; i <= i1; ++i) {
        const uint16_t *row = job.plane + int64_t(y + i) * w + x0;
        for (int j = job.rowFirst[i + kMax]; j <= job.rowLast[i + kMax]; ++j) {
            const uint32_t k = uint32_t(job.kernel[cellIndex(i, j)]);
            if (k == 0)
                continue;
            const uint16_t *l = row + j;
            for (int x = 0; x < MP_OP_RUN; ++x)
                acc[x] += k * uint32_t(l[x]);
        }
        if (job.floatRows) {
            for (int x = 0; x < MP_OP_RUN; ++x) {
                facc[x] += float(acc[x]);
                acc[x] = 0u;
            }
        }
    }
    for (int x = 0; x < MP_OP_RUN; ++x)
        S[x] = job.floatRows ? facc[x] : float(acc[x]);
}

#ifdef MP_DEBLUR_LANES
bool hasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2") != 0;
    return has;
}

// Kernel sums of row y for the columns [xa, xb) (xb - xa >= 16, every kernel
// cell of those pixels inside the image) into S[x], sixteen pixels at a time.
// Each pair of cells (j, j + 1) is one multiply-add of 16-bit words: the plane
// words less 32768 as signed words times the two weights, and the row's
// weight times 32768 added back, so every kernel row's sum is the exact
// integer the scalar walk adds (modulo 2^32 as there). With float rows each
// row's integer sum is converted and added in row order, as runSums does; a
// row with no weight adds nothing there either. Reads reach one word past
// the last cell of a row, which weighs 0 (the plane has spare words at its
// end).
__attribute__((target("avx2"))) void laneRowSums(const DeblurJob &job, int y, int i0, int i1, int xa, int xb,
                                                 float *S)
{
    const int w = job.width;
    const __m256i flip = _mm256_set1_epi16(int16_t(-32768));
    const __m256i low16 = _mm256_set1_epi32(0xFFFF);
    const __m256 two16 = _mm256_set1_ps(65536.0f);
    for (int x0 = xa; x0 < xb; x0 += 16) {
        const int x = std::min(x0, xb - 16);
        __m256i acc0 = _mm256_setzero_si256(), acc1 = _mm256_setzero_si256();
        __m256 f0 = _mm256_setzero_ps(), f1 = _mm256_setzero_ps();
        for (int i = i0; i <= i1; ++i) {
            const int np = job.pairCount[i + kMax];
            if (np == 0)
                continue;
            const uint32_t *kp = job.pairs + job.pairStart[i + kMax];
            const uint16_t *l = job.plane + int64_t(y + i) * w + x + job.rowFirst[i + kMax];
            __m256i r0 = _mm256_setzero_si256(), r1 = _mm256_setzero_si256();
            for (int q = 0; q < np; ++q, l += 2) {
                const __m256i a = _mm256_xor_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(l)), flip);
                const __m256i b =
                    _mm256_xor_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(l + 1)), flip);
                const __m256i k = _mm256_set1_epi32(int(kp[q]));
                r0 = _mm256_add_epi32(r0, _mm256_madd_epi16(_mm256_unpacklo_epi16(a, b), k));
                r1 = _mm256_add_epi32(r1, _mm256_madd_epi16(_mm256_unpackhi_epi16(a, b), k));
            }
            const __m256i bias = _mm256_set1_epi32(32768 * job.rowWeight[i + kMax]);
            if (job.floatRows) {
                // A row's sum is below 101 * 255 * 65535 < 2^31.
                f0 = _mm256_add_ps(f0, _mm256_cvtepi32_ps(_mm256_add_epi32(r0, bias)));
                f1 = _mm256_add_ps(f1, _mm256_cvtepi32_ps(_mm256_add_epi32(r1, bias)));
            } else {
                acc0 = _mm256_add_epi32(acc0, _mm256_add_epi32(r0, bias));
                acc1 = _mm256_add_epi32(acc1, _mm256_add_epi32(r1, bias));
            }
        }
        if (!job.floatRows) {
            // float(u) of the unsigned sums: both halves convert exactly, so
            // their sum rounds once, as the scalar conversion does.
            f0 = _mm256_add_ps(_mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_srli_epi32(acc0, 16)), two16),
                               _mm256_cvtepi32_ps(_mm256_and_si256(acc0, low16)));
            f1 = _mm256_add_ps(_mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_srli_epi32(acc1, 16)), two16),
                               _mm256_cvtepi32_ps(_mm256_and_si256(acc1, low16)));
        }
        // f0 holds pixels 0-3 and 8-11, f1 pixels 4-7 and 12-15.
        _mm256_storeu_ps(S + x, _mm256_permute2f128_ps(f0, f1, 0x20));
        _mm256_storeu_ps(S + x + 8, _mm256_permute2f128_ps(f0, f1, 0x31));
    }
}

bool hasAvx512Vnni()
{
    static const bool has = __builtin_cpu_supports("avx512f") != 0 && __builtin_cpu_supports("avx512bw") != 0 &&
                            __builtin_cpu_supports("avx512vnni") != 0;
    return has;
}

// GCC 12's AVX-512 headers start some conversions from an undefined vector
// and warn about it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
// laneRowSums 32 pixels at a time (xb - xa >= 32): the same pairs of cells,
// each one fused multiply-add of 16-bit words into 32-bit sums (integer, so
// exact), and the unsigned sums converted as the scalar conversion does.
__attribute__((target("avx512f,avx512bw,avx512vnni"))) void laneRowSums32(const DeblurJob &job, int y, int i0,
                                                                          int i1, int xa, int xb, float *S)
{
    const int w = job.width;
    const __m512i flip = _mm512_set1_epi16(int16_t(-32768));
    // Unpacking gives pixels 0-3, 8-11, 16-19, 24-27 (lo) and 4-7, 12-15,
    // 20-23, 28-31 (hi); these pick them back into order.
    const __m512i order0 = _mm512_setr_epi32(0, 1, 2, 3, 16, 17, 18, 19, 4, 5, 6, 7, 20, 21, 22, 23);
    const __m512i order1 = _mm512_setr_epi32(8, 9, 10, 11, 24, 25, 26, 27, 12, 13, 14, 15, 28, 29, 30, 31);
    for (int x0 = xa; x0 < xb; x0 += 32) {
        const int x = std::min(x0, xb - 32);
        __m512i acc0 = _mm512_setzero_si512(), acc1 = _mm512_setzero_si512();
        __m512 f0 = _mm512_setzero_ps(), f1 = _mm512_setzero_ps();
        for (int i = i0; i <= i1; ++i) {
            const int np = job.pairCount[i + kMax];
            if (np == 0)
                continue;
            const uint32_t *kp = job.pairs + job.pairStart[i + kMax];
            const uint16_t *l = job.plane + int64_t(y + i) * w + x + job.rowFirst[i + kMax];
            __m512i r0 = _mm512_setzero_si512(), r1 = _mm512_setzero_si512();
            for (int q = 0; q < np; ++q, l += 2) {
                const __m512i a = _mm512_xor_si512(_mm512_loadu_si512(l), flip);
                const __m512i b = _mm512_xor_si512(_mm512_loadu_si512(l + 1), flip);
                const __m512i k = _mm512_set1_epi32(int(kp[q]));
                r0 = _mm512_dpwssd_epi32(r0, _mm512_unpacklo_epi16(a, b), k);
                r1 = _mm512_dpwssd_epi32(r1, _mm512_unpackhi_epi16(a, b), k);
            }
            const __m512i bias = _mm512_set1_epi32(32768 * job.rowWeight[i + kMax]);
            if (job.floatRows) {
                f0 = _mm512_add_ps(f0, _mm512_cvtepi32_ps(_mm512_add_epi32(r0, bias)));
                f1 = _mm512_add_ps(f1, _mm512_cvtepi32_ps(_mm512_add_epi32(r1, bias)));
            } else {
                acc0 = _mm512_add_epi32(acc0, _mm512_add_epi32(r0, bias));
                acc1 = _mm512_add_epi32(acc1, _mm512_add_epi32(r1, bias));
            }
        }
        if (!job.floatRows) {
            f0 = _mm512_cvtepu32_ps(acc0);
            f1 = _mm512_cvtepu32_ps(acc1);
        }
        _mm512_storeu_ps(S + x, _mm512_permutex2var_ps(f0, order0, f1));
        _mm512_storeu_ps(S + x + 16, _mm512_permutex2var_ps(f0, order1, f1));
    }
}
#pragma GCC diagnostic pop

// correctPixel for the eight pixels x .. x + 7 of a row, one to a lane: the
// same single-precision operations in the same order, no fused multiply-add.
template <bool RGB>
__attribute__((target("avx2"), always_inline)) inline void correctPixels8(const DeblurJob &job, uint16_t *img, int x, const float *S,
                                                    float fw, const uint16_t *lrow, const uint16_t *drow)
{
    const __m256 one = _mm256_set1_ps(1.0f), zero = _mm256_setzero_ps(), top = _mm256_set1_ps(65535.0f);
    const __m256i M = _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(lrow + x)));
    const __m256i dm = _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(drow + x)));
    const __m256 Mf = _mm256_cvtepi32_ps(M);
    const __m256 M1 = _mm256_cvtepi32_ps(_mm256_add_epi32(M, _mm256_set1_epi32(1)));
    const __m256 ratio = _mm256_div_ps(_mm256_loadu_ps(S + x), _mm256_mul_ps(M1, _mm256_set1_ps(fw)));
    const __m256 g0 = _mm256_sub_ps(one, _mm256_mul_ps(_mm256_set1_ps(job.strength), _mm256_sub_ps(ratio, one)));
    const __m256 n = _mm256_i32gather_ps(MP_workLut, dm, 4);
    const __m256 g1 = _mm256_add_ps(_mm256_mul_ps(n, g0), _mm256_sub_ps(one, n));
    const __m256 t = _mm256_div_ps(_mm256_mul_ps(_mm256_sub_ps(g1, one), Mf), top);
    __m256 a = _mm256_sub_ps(one, _mm256_andnot_ps(_mm256_set1_ps(-0.0f), t));
    a = _mm256_mul_ps(a, a);
    a = _mm256_mul_ps(a, a);
    a = _mm256_mul_ps(a, a);
    a = _mm256_mul_ps(a, a);
    const __m256 K = _mm256_add_ps(_mm256_mul_ps(_mm256_set1_ps(job.damping), a), _mm256_set1_ps(1.0f - job.damping));
    // g < 0 becomes 0; NaN and -0 stay, as with the scalar test.
    const __m256 g = _mm256_max_ps(zero, _mm256_add_ps(_mm256_mul_ps(g1, K), _mm256_sub_ps(one, K)));
    // Lane k's gain for the samples 3k .. 3k + 2 of the eight interleaved
    // pixels; the colour variant's other channels take the gain 1, which
    // gives back every 16-bit value unchanged.
    __m256 gs[3] = {_mm256_permutevar8x32_ps(g, _mm256_setr_epi32(0, 0, 0, 1, 1, 1, 2, 2)),
                    _mm256_permutevar8x32_ps(g, _mm256_setr_epi32(2, 3, 3, 3, 4, 4, 4, 5)),
                    _mm256_permutevar8x32_ps(g, _mm256_setr_epi32(5, 5, 6, 6, 6, 7, 7, 7))};
    uint16_t *px = img + int64_t(x) * 3;
    __m256i q[3];
    for (int k = 0; k < 3; ++k) {
        __m256 gk = gs[k];
        if (RGB) {
            // Sample 8k + m is channel (8k + m) % 3.
            const __m256i ch = _mm256_setr_epi32((8 * k) % 3, (8 * k + 1) % 3, (8 * k + 2) % 3, (8 * k + 3) % 3,
                                                 (8 * k + 4) % 3, (8 * k + 5) % 3, (8 * k + 6) % 3, (8 * k + 7) % 3);
            const __m256 mine = _mm256_castsi256_ps(_mm256_cmpeq_epi32(ch, _mm256_set1_epi32(job.channel)));
            gk = _mm256_blendv_ps(one, gk, mine);
        }
        q[k] = _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(px + 8 * k)));
        // min(65535, v) (NaN to 65535), then MP_UnitsToU16.
        __m256 v = _mm256_min_ps(_mm256_mul_ps(gk, _mm256_cvtepi32_ps(q[k])), top);
        v = _mm256_min_ps(_mm256_max_ps(v, zero), top);
        q[k] = _mm256_cvttps_epi32(v);
    }
    MP_StoreRgb48x8(px, q);
}

// correctPixels8 over the pixels [x0, x1) of a row, eight at a time
// (x1 - x0 a multiple of 8).
template <bool RGB>
__attribute__((target("avx2"))) void correctRun(const DeblurJob &job, uint16_t *img, int x0, int x1, const float *S,
                                                float fw, const uint16_t *lrow, const uint16_t *drow)
{
    for (int x = x0; x < x1; x += 8)
        correctPixels8<RGB>(job, img, x, S, fw, lrow, drow);
}

// The correction of row y with the lanes: kernel sums of the columns
// [r, width - r) by laneRowSums, the others by the clipped scalar walk.
template <bool Masked, bool RGB>
void laneCorrectionRow(const DeblurJob &job, const Params *p, int y, int i0, int i1, int64_t wUsed, float *S)
{
    const int w = job.width, h = job.height, r = job.radius;
    const int xa = r, xb = w - r;
    uint16_t *img = job.image + int64_t(y) * w * 3;
    const uint16_t *lrow = job.plane + int64_t(y) * w;
    const uint16_t *drow = job.detail + int64_t(y) * w;
    if (xb - xa >= 32 && hasAvx512Vnni())
        laneRowSums32(job, y, i0, i1, xa, xb, S);
    else
        laneRowSums(job, y, i0, i1, xa, xb, S);
    const bool areas = Masked && p->geometry_needed != 0;
    for (int x = 0; x < w; ++x) {
        float sum;
        int64_t wsum;
        if (x >= xa && x < xb) {
            if (!areas && x + 8 <= xb) {
                const int x1 = x + (xb - x) / 8 * 8;
                if (wUsed > 0)
                    correctRun<RGB>(job, img, x, x1, S, float(wUsed), lrow, drow);
                x = x1 - 1;
                continue;
            }
            sum = S[x];
            wsum = wUsed;
        } else {
            uint32_t si = 0;
            float sf = 0.0f;
            wsum = 0;
            for (int i = i0; i <= i1; ++i) {
                const int j0 = std::max(job.rowFirst[i + kMax], -x);
                const int j1 = std::min(job.rowLast[i + kMax], w - 1 - x);
                const uint16_t *row = job.plane + int64_t(y + i) * w + x;
                uint32_t rs = 0;
                for (int j = j0; j <= j1; ++j) {
                    const int32_t k = job.kernel[cellIndex(i, j)];
                    rs += uint32_t(k) * uint32_t(row[j]);
                    wsum += k;
                }
                if (job.floatRows)
                    sf += float(rs);
                else
                    si += rs;
            }
            sum = job.floatRows ? sf : float(si);
        }
        if (areas && MP_calcGeometryMethodOpacity(x, y, w, h, kDeblurRowAreas, p) < 0.001f)
            continue;
        if (wsum <= 0)
            continue;
        correctPixel<RGB>(job, img + int64_t(x) * 3, sum, wsum, lrow[x], drow[x]);
    }
}
#endif

// Row y of the next pass's plane out of the corrected row, while it is still
// in the cache: the channel, or the luminance with the plane fill's words.
template <bool RGB>
void nextPlaneRow(const TaskFuncParams &t, const DeblurJob &job, int y)
{
    if (!job.nextPlane)
        return;
    const int w = job.width;
    if (RGB) {
        const uint16_t *s = job.image + int64_t(y) * w * 3 + job.channel;
        uint16_t *d = job.nextPlane + int64_t(y) * w;
        for (int x = 0; x < w; ++x)
            d[x] = s[3 * x];
        return;
    }
    MP_LuminanceWork lw{};
    lw.width = w;
    lw.height = job.height;
    lw.image = job.image;
    lw.luminance = job.nextPlane;
    TaskFuncParams row = t;
    row.first = y;
    row.end = y + 1;
    row.work = &lw;
    MP_calcLuminanceMapWide_Worker(row);
}

// Correction rows [first, end). Pixels 50 < x < width - 50 take their kernel
// sums by runs (runSums); the others clip each kernel row to the image.
template <bool Masked, bool RGB>
void correctionRows(TaskFuncParams t)
{
    const DeblurJob &job = *static_cast<const DeblurJob *>(t.work);
    const Params *p = t.params;
    const int w = job.width, h = job.height;
    // Row weights W_i: a table of the task's own, on the stack.
    int64_t W[kSide];
    for (int i = job.rowLo; i <= job.rowHi; ++i) {
        int64_t sum = 0;
        for (int j = job.rowFirst[i + kMax]; j <= job.rowLast[i + kMax]; ++j)
            sum += job.kernel[cellIndex(i, j)];
        W[i + kMax] = sum;
    }
    const int xa = kInner + 1, xb = w - kInner;  // inner columns [xa, xb)
    float S[MP_OP_RUN];
#ifdef MP_DEBLUR_LANES
    const bool lanes = hasAvx2() && w - 2 * job.radius >= 16;
    std::vector<float> laneSums(lanes ? size_t(w) : 0u);
#endif
    for (int y = t.first; y < t.end; ++y) {
        const int i0 = std::max(job.rowLo, -y), i1 = std::min(job.rowHi, h - 1 - y);
        int64_t wUsed = 0;
        for (int i = i0; i <= i1; ++i)
            wUsed += W[i + kMax];
#ifdef MP_DEBLUR_LANES
        if (lanes) {
            laneCorrectionRow<Masked, RGB>(job, p, y, i0, i1, wUsed, laneSums.data());
            nextPlaneRow<RGB>(t, job, y);
            continue;
        }
#endif
        uint16_t *img = job.image + int64_t(y) * w * 3;
        const uint16_t *lrow = job.plane + int64_t(y) * w;
        const uint16_t *drow = job.detail + int64_t(y) * w;
        auto finish = [&](int x, float sum, int64_t wsum) {
            if (Masked && p->geometry_needed != 0 &&
                MP_calcGeometryMethodOpacity(x, y, w, h, kDeblurRowAreas, p) < 0.001f)
                return;
            // An empty kernel footprint keeps the pixel.
            if (wsum <= 0)
                return;
            correctPixel<RGB>(job, img + int64_t(x) * 3, sum, wsum, lrow[x], drow[x]);
        };
        // Inner columns by runs; the last run is moved back to end at xb.
        int done = xa;
        if (xb - xa >= MP_OP_RUN) {
            for (int x0 = xa; done < xb; x0 += MP_OP_RUN) {
                const int start = std::min(x0, xb - MP_OP_RUN);
                runSums(job, y, start, i0, i1, S);
                for (int x = done; x < start + MP_OP_RUN; ++x)
                    finish(x, S[x - start], wUsed);
                done = start + MP_OP_RUN;
            }
        }
        for (int x = 0; x < w; ++x) {
            if (x >= xa && x < done)
                continue;
            uint32_t si = 0;
            float sf = 0.0f;
            int64_t wsum = 0;
            const bool inner = x >= xa && x < xb;
            for (int i = i0; i <= i1; ++i) {
                const int j0 = inner ? job.rowFirst[i + kMax] : std::max(job.rowFirst[i + kMax], -x);
                const int j1 = inner ? job.rowLast[i + kMax] : std::min(job.rowLast[i + kMax], w - 1 - x);
                const uint16_t *row = job.plane + int64_t(y + i) * w + x;
                uint32_t rs = 0;
                for (int j = j0; j <= j1; ++j) {
                    const int32_t k = job.kernel[cellIndex(i, j)];
                    rs += uint32_t(k) * uint32_t(row[j]);
                    wsum += k;
                }
                if (job.floatRows)
                    sf += float(rs);
                else
                    si += rs;
            }
            finish(x, job.floatRows ? sf : float(si), inner ? wUsed : wsum);
        }
        nextPlaneRow<RGB>(t, job, y);
    }
}

template <bool RGB>
void plainWorker(TaskFuncParams t) { correctionRows<false, RGB>(t); }
template <bool RGB>
void layerWorker(TaskFuncParams t) { correctionRows<true, RGB>(t); }

void MP_calcPixelKernelSharpen_PlainWorker(TaskFuncParams t) { plainWorker<false>(t); }
void MP_calcPixelKernelSharpen_LayerWorker(TaskFuncParams t) { layerWorker<false>(t); }
void MP_calcPixelKernelRGBSharpen_PlainWorker(TaskFuncParams t) { plainWorker<true>(t); }
void MP_calcPixelKernelRGBSharpen_LayerWorker(TaskFuncParams t) { layerWorker<true>(t); }

struct FreeDeleter
{
    void operator()(void *p) const { std::free(p); }
};
template <class T>
using HeapBuffer = std::unique_ptr<T[], FreeDeleter>;
template <class T>
HeapBuffer<T> heapBuffer(size_t count)
{
    return HeapBuffer<T>(static_cast<T *>(std::malloc(std::max<size_t>(count, 1) * sizeof(T))));
}

// Similarity rows -r..r in M = max(1, trunc((2r + 1) / T)) bands of T tasks
// with inclusive ranges, each band waited for.
void runEstimate(Params *params, int r)
{
    const int T = std::max(1, MP_UI_GetThreadCount());
    const int rows = 2 * r + 1;
    const int M = std::max(1, rows / T);
    TaskFuncParams tfp = MP_OP_Task(params, &g_job);
    int start = -r;
    for (int n = 0; n < M; ++n) {
        for (int k = 1; k <= T; ++k) {
            const int end = std::min(r, -r + int(int64_t(n * T + k) * rows / (int64_t(M) * T)));
            if (end < start)
                continue;
            tfp.first = start;
            tfp.end = end;
            MP_MT_SubmitTask(MP_calcBlurKernelEstimate_Worker, tfp);
            start = end + 1;
        }
        MP_MT_WaitForTasks();
    }
}

// Normalises, sharpens and thresholds the similarity into the integer kernel
// and its row extents; returns the number of cells kept.
int buildKernel(int r, float exponent, float keptArea)
{
    float *cell = g_job.similarity;
    float lo = 1.0f, hi = 0.0f;
    for (int i = -r; i <= r; ++i)
        for (int j = -r; j <= r; ++j) {
            const float v = cell[cellIndex(i, j)];
            if (v < lo && v > 0.0f)
                lo = v;
            if (v > hi)
                hi = v;
        }
    float range = hi - lo;
    if (!(range > 0.0f))
        range = 1.0f;
    for (int i = -r; i <= r; ++i)
        for (int j = -r; j <= r; ++j) {
            float &v = cell[cellIndex(i, j)];
            // Cells below lo (a similarity of 0 or less) count as 0: no
            // negative base reaches the fractional power.
            v = std::pow(std::max(0.0f, (v - lo) / range), exponent);
        }
    const float total = float((2 * r + 1) * (2 * r + 1));
    float tau = 1.0f;
    int kept = 0;
    for (int step = 0; step < kThresholdSteps; ++step) {
        tau = 0.95f * tau;
        kept = 0;
        for (int i = -r; i <= r; ++i)
            for (int j = -r; j <= r; ++j)
                kept += cell[cellIndex(i, j)] >= tau;
        if (float(kept) / total >= keptArea)
            break;
    }
    g_job.rowLo = r + 1;
    g_job.rowHi = -r - 1;
    for (int i = -r; i <= r; ++i) {
        int first = r, last = -r;
        for (int j = -r; j <= r; ++j) {
            float &v = cell[cellIndex(i, j)];
            if (!(v >= tau))
                v = 0.0f;
            const int k = MP_TruncClamp(255.0f * v, 0, 255);
            g_job.kernel[cellIndex(i, j)] = k;
            if (k > 0) {
                first = std::min(first, j);
                last = std::max(last, j);
            }
        }
        g_job.rowFirst[i + kMax] = first;
        g_job.rowLast[i + kMax] = last;
        if (first <= last) {
            g_job.rowLo = std::min(g_job.rowLo, i);
            g_job.rowHi = std::max(g_job.rowHi, i);
        }
    }
    return kept;
}

// Correction bands: B' = max(1, 2 trunc(h / (64 T))), each split into T row
// stripes; progress after each band through report(end).
template <class ReportFn>
void runCorrection(Params *params, MP_TaskFunc worker, ReportFn &&report)
{
    const int h = g_job.height;
    const int T = std::max(1, MP_UI_GetThreadCount());
    const int bands = std::max(1, 2 * (h / (64 * T)));
    TaskFuncParams tfp = MP_OP_Task(params, &g_job);
    for (int b = 0; b < bands; ++b) {
        const int bs = int(int64_t(h) * b / bands), be = int(int64_t(h) * (b + 1) / bands);
        for (int k = 0; k < T; ++k) {
            const int s = bs + int(int64_t(be - bs) * k / T), e = bs + int(int64_t(be - bs) * (k + 1) / T);
            if (e <= s)
                continue;
            tfp.first = s;
            tfp.end = e;
            tfp.i4 = k;
            MP_MT_SubmitTask(worker, tfp);
        }
        MP_MT_WaitForTasks();
        report(be);
    }
}

int runDeblur(int width, int height, uint16_t *src, uint16_t *dst, Params *params, bool rgb)
{
    const Params saved = *params;
    const float psf = saved.previewscalingfactor;
    const std::vector<int> radii =
        MP_KernelSharpenRadii(saved.p[kDeblurRowShake][0], saved.p[kDeblurRowFineness][0], psf);
    const float type = saved.p[kDeblurRowType][0];
    const float exponent = ((1.0f - type) * 3.0f + 1.0f) * 0.5f + 1.0f;
    const float quality = saved.p[kDeblurRowQuality][0];
    const float keptArea = 0.2f * quality * quality + 0.05f;
    const float E = float(radii.size());
    float noise = saved.p[kDeblurRowNoise][0];
    int mode;
    float opacity;
    MP_OP_ReadCombo(&saved, kDeblurRowCombo, &mode, &opacity);

    const int T = std::max(1, MP_UI_GetThreadCount());
    const size_t pixels = MP_PixelCount(width, height);
    HeapBuffer<uint16_t> weight = rgb ? HeapBuffer<uint16_t>() : heapBuffer<uint16_t>(pixels * 3);
    HeapBuffer<float> similarity = heapBuffer<float>(kCells);
    HeapBuffer<int32_t> kernel = heapBuffer<int32_t>(kCells);
    HeapBuffer<int32_t> rowFirst = heapBuffer<int32_t>(kSide);
    HeapBuffer<int32_t> rowLast = heapBuffer<int32_t>(kSide);
    HeapBuffer<uint32_t> pairs = heapBuffer<uint32_t>(kSide * (kSide + 1) / 2);
    HeapBuffer<int32_t> pairInfo = heapBuffer<int32_t>(3 * kSide);
    // The engine's kept scratch block holds the untouched image, the two
    // planes (this pass's and the next one's, each with 16 spare words at its
    // end for the lanes' reads past a row's last kernel cell) and the detail
    // map.
    const size_t planeWords = pixels + 16u;
    uint16_t *original = static_cast<uint16_t *>(MP_GetBuffer((uint64_t(pixels) * 4u + uint64_t(planeWords) * 2u) * 2u));
    uint16_t *planes[2] = {original ? original + pixels * 3u : nullptr,
                           original ? original + pixels * 3u + planeWords : nullptr};
    uint16_t *detail = original ? planes[1] + planeWords : nullptr;
    if (original) {
        std::fill(planes[0] + pixels, planes[0] + planeWords, uint16_t(0));
        std::fill(planes[1] + pixels, planes[1] + planeWords, uint16_t(0));
    }
    if ((!rgb && !weight) || !similarity || !kernel || !rowFirst || !rowLast ||
        !pairs || !pairInfo || !original)
        return MP_OUTOFMEMORY;

    int sampleDivisor = 53;
    MP_GetKernelSharpenParams(nullptr, &sampleDivisor);
    g_job = DeblurJob{};
    g_job.width = width;
    g_job.height = height;
    g_job.sampleStep = std::max(1, std::min(width, height) / std::max(1, sampleDivisor));
    g_job.type = type;
    g_job.strength = E > 0.0f ? 15.0f * saved.p[kDeblurRowStrength][0] / E : 0.0f;
    g_job.damping = saved.p[kDeblurRowArtifacts][0];
    g_job.image = dst;
    g_job.source = dst;
    g_job.plane = planes[0];
    g_job.detail = detail;
    g_job.similarity = similarity.get();
    g_job.kernel = kernel.get();
    g_job.rowFirst = rowFirst.get();
    g_job.rowLast = rowLast.get();
    g_job.pairs = pairs.get();
    g_job.pairStart = pairInfo.get();
    g_job.pairCount = pairInfo.get() + kSide;
    g_job.rowWeight = pairInfo.get() + 2 * kSide;

    MP_OP_RunTable(MP_calcNoiseWeightLut_Worker, MP_OP_Task(params, &noise));
    // The untouched image is only read by the final blend.
    *params = saved;
    MP_prepareGeometryMethod(width, height, kDeblurRowAreas, params);
    const bool blend = MP_OP_UseMasked(mode, opacity, params);
    *params = saved;
    const size_t bytes = pixels * 6u;
    if (blend)
        std::memcpy(original, src, bytes);
    if (dst != src)
        std::memcpy(dst, src, bytes);
    const bool smoothed = MP_UI_GetPreSmoothFlags() > 0;

    const int id = MP_GetProgressId();
    const float offset = MP_GetProgressOffset(), span = MP_GetProgressSpan();
    const int channels = rgb ? 3 : 1;
    for (int ch = 0; ch < channels; ++ch) {
        g_job.channel = rgb ? ch : -1;
        int J = 0;
        bool planeReady = false;  // the last correction wrote this pass's plane
        for (const int radius : radii) {
            ++J;
            const int r = std::min(std::max(1, radius), std::min(width / 4, height / 4));
            g_job.radius = r;
            uint16_t *const plane = g_job.plane;
            if (!planeReady) {
                if (rgb) {
                    MP_OP_RunRows(MP_calcChannelPlane_Worker, MP_OP_Task(params, &g_job), height);
                } else {
                    if (!smoothed) {
                        // No pre-smoothing weights: the plain luminance plane, with the same words.
                        MP_OP_FillLuminancePlane(width, height, dst, plane, params);
                    } else {
                        MP_calcPrecalcSmooth(saved.p[kDeblurRowShake][0], dst, weight.get(), width, height, 6, 6);
                        MP_LuminanceWork lw{};
                        lw.width = width;
                        lw.height = height;
                        lw.image = dst;
                        lw.luminance = plane;
                        lw.companion = weight.get();
                        MP_OP_RunRows(MP_calcLuminanceMap_Worker, MP_OP_Task(params, &lw), height);
                    }
                }
            }
            MP_MT_CalcDetailMap(0.5f, 0.0f, 1.0f, J == 1 && ch == 0, T, width, height, plane, detail,
                                params);
            std::fill(similarity.get(), similarity.get() + kCells, 0.0f);
            runEstimate(params, r);
            const int kept = buildKernel(r, exponent, keptArea);
            int64_t total = 0;
            for (int i = -r; i <= r; ++i)
                for (int j = -r; j <= r; ++j)
                    total += kernel[cellIndex(i, j)];
            g_job.floatRows = total > 65535;
            int nPairs = 0;
            for (int i = -r; i <= r; ++i) {
                const int first = g_job.rowFirst[i + kMax], last = g_job.rowLast[i + kMax];
                g_job.pairStart[i + kMax] = nPairs;
                g_job.pairCount[i + kMax] = first <= last ? (last - first + 2) / 2 : 0;
                int32_t weight = 0;
                for (int j = first; j <= last; j += 2) {
                    const uint32_t k0 = uint32_t(kernel[cellIndex(i, j)]);
                    const uint32_t k1 = j + 1 <= last ? uint32_t(kernel[cellIndex(i, j + 1)]) : 0u;
                    pairs[nPairs++] = k0 | (k1 << 16);
                    weight += int32_t(k0 + k1);
                }
                g_job.rowWeight[i + kMax] = weight;
            }

            *params = saved;
            MP_prepareGeometryMethod(width, height, kDeblurRowAreas, params);
            if (kept <= 1)
                continue;
            const bool areas = params->geometry_needed != 0;
            MP_TaskFunc worker = rgb ? (areas ? MP_calcPixelKernelRGBSharpen_LayerWorker
                                              : MP_calcPixelKernelRGBSharpen_PlainWorker)
                                     : (areas ? MP_calcPixelKernelSharpen_LayerWorker
                                              : MP_calcPixelKernelSharpen_PlainWorker);
            const float fh = float(height);
            // Without pre-smoothing the next pass of the same channel takes
            // its plane from the correction.
            g_job.nextPlane = !smoothed && J < int(radii.size()) ? (plane == planes[0] ? planes[1] : planes[0])
                                                                  : nullptr;
            runCorrection(params, worker, [&](int end) {
                const float e = float(end);
                const float done = rgb ? (float(ch) + float(J - 1) / E + e / (E * fh)) / 3.0f
                                       : (float(J - 1) + e / fh) / E;
                MP_ReportCoreProgress(id, offset + span * done);
            });
            planeReady = g_job.nextPlane != nullptr;
            if (planeReady)
                g_job.plane = g_job.nextPlane;
            g_job.nextPlane = nullptr;
        }
    }

    *params = saved;
    MP_prepareGeometryMethod(width, height, kDeblurRowAreas, params);
    if (blend) {
        MP_MergeWork merge{SMTLaunchBlock{width, height, original, dst, mode, opacity}, dst, kDeblurRowAreas};
        MP_OP_RunBandedRows(MP_calcLayerMerge_Worker, MP_OP_Task(params, &merge), height, MP_PROGRESS_NEVER);
    }
    return MP_SUCCESS;
}

} // namespace

std::vector<int> MP_KernelSharpenRadii(float shake, float fineness, float previewScale)
{
    const float R0 = MP_Limit(49.0f * shake * previewScale + 1.0f, 1.0f, float(kMax));
    const float q = MP_Limit(0.6f * fineness + 0.2f, 0.2f, 0.8f);
    std::vector<int> radii;
    float R = R0;
    int previous = -1;
    for (;;) {
        const int r = int(R);
        if (r != previous && r >= 1)
            radii.push_back(r);
        previous = r;
        const float next = R * q;
        if (!(next >= 1.4f))
            break;
        R = next;
    }
    return radii;
}

int MP_calcPixelKernelSharpen(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runDeblur(width, height, src, dst, params, false);
}

int MP_calcPixelKernelRGBSharpen(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runDeblur(width, height, src, dst, params, true);
}

MP_KernelRows MP_KernelDeblurRows()
{
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelKernelSharpen).haloOf(MP_HaloConstant(25)).areas(kDeblurRowAreas)
            .with(MP_KernelWholeImage),
        MP_KERNEL_DECLARATION(MP_calcPixelKernelRGBSharpen).haloOf(MP_HaloConstant(25)).areas(kDeblurRowAreas)
            .with(MP_KernelWholeImage),
    };
    return MP_DeclarationsOf(declarations);
}
