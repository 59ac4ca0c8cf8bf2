// Min-max denoise. The neighbourhood is read from a 16-bit luminance plane,
// which has its place in the engine's scratch block: when the target shares
// no byte with the source and the run is plain, each task makes the plane
// rows it needs in a small ring of its own instead; otherwise the whole plane
// is made first, and the workers read the source only at the pixel they
// write, so the operator runs in place without a result copy.
// MP_workLut holds the ratio table 1/9 / (L + 0.001), MP_splineLut the mask.
#include "operators/detail/denoise_minmax.h"

#include <algorithm>
#include <cmath>
#include <vector>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/lookup_tables.h"
#include "engine/mp_types.h"
#include "engine/spline_curves.h"
#include "operators/lut_workers.h"
#include "operators/neighbour_window.h"
#include "operators/operator_frame.h"
#include "operators/rgb48_lanes.h"

namespace {

// The factor's terms that depend on the strength s only: e = s^0.25 and
// k = (1 - s^4) 10 + 1, the powers in double precision, kept in single
// precision.
struct MinMaxTerms
{
    float e, k;
};

MinMaxTerms minMaxTerms(float s)
{
    const float d = float(std::pow(double(s), 4.0));
    const float e = float(std::pow(double(s), 0.25));
    return MinMaxTerms{e, (1.0f - d) * 10.0f + 1.0f};
}

inline float minMaxFactor(int l0, int mn, int mx, int64_t sum, const MinMaxTerms &c, const float *ratioTable)
{
    if (l0 == 0 || mn == mx)
        return 1.0f;
    const float q = std::min(1.0f, float(mx - mn) * MP_INV65535 * c.k);
    const float ratio = ratioTable[l0] * float(sum);
    return 1.0f - c.e + c.e * (q + ratio * (1.0f - q));
}

struct MinMaxJob
{
    SMTLaunchBlock frame;
    MinMaxTerms terms;            // of s = p^0.25 * 0.99
    const uint16_t *luminance;    // width x height, or null: each task makes its rows
    bool rowsAtOnce;              // a row may be read whole before it is written
};

MinMaxJob g_job;

void MP_calcMinMaxLut_Worker(TaskFuncParams t)
{
    MP_SplineRowTable(t.params->p[kMinMaxRowMask], MP_splineLut, t.first, t.end);
    for (int i = t.first; i < t.end; ++i)
        MP_workLut[i] = 0.111111f / (float(i) + 0.001f);
}

// Factor F of the pixel at column x, with the mask curve applied; rows[0..2]
// are the plane rows of its window (the image's rows y - 1, y, y + 1, the
// edge row repeated outside the image).
inline float rowFactor(const MinMaxJob &job, const uint16_t *const *rows, int w, bool pano, int x)
{
    const int cols[3] = {MP_NeighbourColumn(x, -1, w, pano), x, MP_NeighbourColumn(x, 1, w, pano)};
    int mn = 65535, mx = 0;
    int64_t sum = 0;
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k) {
            const int l = rows[i][cols[k]];
            mn = std::min(mn, l);
            mx = std::max(mx, l);
            sum += l;
        }
    const int l0 = rows[1][x];
    const float b = minMaxFactor(l0, mn, mx, sum, job.terms, MP_workLut);
    const float z = MP_splineLut[l0];
    return b * z + (1.0f - z);
}

inline void plainPixel(const MinMaxJob &job, const uint16_t *const *rows, int w, bool pano, int x,
                       const uint16_t *srow, uint16_t *drow)
{
    const float f = rowFactor(job, rows, w, pano, x);
    const uint16_t *s = srow + int64_t(x) * 3;
    uint16_t *d = drow + int64_t(x) * 3;
    const uint16_t c[3] = {s[0], s[1], s[2]};
    for (int k = 0; k < 3; ++k)
        d[k] = MP_UnitsToU16(float(c[k]) * f);
}

// The plane row of the RGB48 row px: the engine's luminance map (14-bit
// weights, floor shift, limited to 0..65535), as MP_OP_FillLuminancePlane
// fills it.
inline void planeRow(const Params *p, int w, const uint16_t *px, uint16_t *out, int x = 0)
{
    const int64_t wr = MP_Weight14(p->lumr), wg = MP_Weight14(p->lumg), wb = MP_Weight14(p->lumb);
    for (; x < w; ++x) {
        const int64_t v = MP_ShiftRightFloor(wr * px[3 * x] + wg * px[3 * x + 1] + wb * px[3 * x + 2], 14);
        out[x] = uint16_t(std::clamp<int64_t>(v, 0, 65535));
    }
}

#if defined(__x86_64__) || defined(__i386__)
// planeRow for the pixels [0, 8k) that fit, eight to AVX2 lanes; the first
// pixel not done is returned. The weighted sum is exact in 32-bit lanes while
// the weights' magnitudes add up to less than 2^15, else nothing is done
// here; the arithmetic shift is the floor shift.
__attribute__((target("avx2"))) int planeRun8(const Params *p, int w, const uint16_t *px, uint16_t *out)
{
    const int64_t wr = MP_Weight14(p->lumr), wg = MP_Weight14(p->lumg), wb = MP_Weight14(p->lumb);
    if (std::abs(wr) + std::abs(wg) + std::abs(wb) >= (int64_t(1) << 15))
        return 0;
    const __m256i iwr = _mm256_set1_epi32(int32_t(wr)), iwg = _mm256_set1_epi32(int32_t(wg)),
                  iwb = _mm256_set1_epi32(int32_t(wb));
    const __m256i ilo = _mm256_setzero_si256(), ihi = _mm256_set1_epi32(65535);
    int x = 0;
    for (; x + 8 <= w; x += 8) {
        __m128i r16, g16, b16;
        MP_SplitRgb48x8(px + 3 * x, &r16, &g16, &b16);
        const __m256i R = _mm256_cvtepu16_epi32(r16), G = _mm256_cvtepu16_epi32(g16),
                      B = _mm256_cvtepu16_epi32(b16);
        const __m256i sum = _mm256_add_epi32(_mm256_add_epi32(_mm256_mullo_epi32(iwr, R), _mm256_mullo_epi32(iwg, G)),
                                             _mm256_mullo_epi32(iwb, B));
        const __m256i v = _mm256_min_epi32(_mm256_max_epi32(_mm256_srai_epi32(sum, 14), ilo), ihi);
        const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi32(v, v), 0xD8);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + x), _mm256_castsi256_si128(packed));
    }
    return x;
}

// plainPixel for the columns [1, 1 + 8k) that fit below w - 1, eight pixels
// side by side (every window there lies inside the row); the first column not
// done is returned. Minimum, maximum and sum are exact integers; each lane
// then takes minMaxFactor's and rowFactor's float operations in their order
// (the black and flat windows select 1), and each sample is multiplied by
// its pixel's factor and limited as MP_UnitsToU16 limits it.
__attribute__((target("avx2"))) int plainRun8(const MinMaxJob &job, const uint16_t *const *rows, int w,
                                              const uint16_t *srow, uint16_t *drow)
{
    const __m256 one = _mm256_set1_ps(1.0f), inv = _mm256_set1_ps(MP_INV65535), kk = _mm256_set1_ps(job.terms.k),
                 e = _mm256_set1_ps(job.terms.e), keep = _mm256_sub_ps(one, e), zero = _mm256_setzero_ps(),
                 top = _mm256_set1_ps(65535.0f);
    const __m256i spread0 = _mm256_setr_epi32(0, 0, 0, 1, 1, 1, 2, 2),
                  spread1 = _mm256_setr_epi32(2, 3, 3, 3, 4, 4, 4, 5),
                  spread2 = _mm256_setr_epi32(5, 5, 6, 6, 6, 7, 7, 7);
    int x = 1;
    for (; x + 8 <= w - 1; x += 8) {
        __m128i mn = _mm_set1_epi16(-1), mx = _mm_setzero_si128();
        __m256i sum = _mm256_setzero_si256();
        for (int i = 0; i < 3; ++i)
            for (int k = -1; k <= 1; ++k) {
                const __m128i l = _mm_loadu_si128(reinterpret_cast<const __m128i *>(rows[i] + x + k));
                mn = _mm_min_epu16(mn, l);
                mx = _mm_max_epu16(mx, l);
                sum = _mm256_add_epi32(sum, _mm256_cvtepu16_epi32(l));
            }
        const __m128i l016 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(rows[1] + x));
        const __m256i l0 = _mm256_cvtepu16_epi32(l016);
        const __m256i plain = _mm256_cvtepi16_epi32(
            _mm_or_si128(_mm_cmpeq_epi16(l016, _mm_setzero_si128()), _mm_cmpeq_epi16(mn, mx)));
        const __m256 range = _mm256_cvtepi32_ps(_mm256_cvtepu16_epi32(_mm_sub_epi16(mx, mn)));
        const __m256 q = _mm256_min_ps(_mm256_mul_ps(_mm256_mul_ps(range, inv), kk), one);
        const __m256 ratio = _mm256_mul_ps(_mm256_i32gather_ps(MP_workLut, l0, 4), _mm256_cvtepi32_ps(sum));
        const __m256 b = _mm256_add_ps(keep, _mm256_mul_ps(e, _mm256_add_ps(q, _mm256_mul_ps(ratio, _mm256_sub_ps(one, q)))));
        const __m256 bb = _mm256_blendv_ps(b, one, _mm256_castsi256_ps(plain));
        const __m256 z = _mm256_i32gather_ps(MP_splineLut, l0, 4);
        const __m256 f = _mm256_add_ps(_mm256_mul_ps(bb, z), _mm256_sub_ps(one, z));
        // The 24 samples of the eight pixels in order, each times its pixel's factor.
        const uint16_t *s = srow + 3 * x;
        const __m256i s01 = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(s));
        const __m128i s2 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + 16));
        const __m256 v[3] = {_mm256_cvtepi32_ps(_mm256_cvtepu16_epi32(_mm256_castsi256_si128(s01))),
                             _mm256_cvtepi32_ps(_mm256_cvtepu16_epi32(_mm256_extracti128_si256(s01, 1))),
                             _mm256_cvtepi32_ps(_mm256_cvtepu16_epi32(s2))};
        const __m256 fs[3] = {_mm256_permutevar8x32_ps(f, spread0), _mm256_permutevar8x32_ps(f, spread1),
                              _mm256_permutevar8x32_ps(f, spread2)};
        __m256i out[3];
        for (int k = 0; k < 3; ++k)
            out[k] = _mm256_cvttps_epi32(_mm256_min_ps(_mm256_max_ps(_mm256_mul_ps(v[k], fs[k]), zero), top));
        MP_StoreRgb48x8(drow + 3 * x, out);
    }
    return x;
}
#endif

// One plain output row from its window's plane rows.
template <bool Wide>
inline __attribute__((always_inline)) void plainRow(const MinMaxJob &job, const uint16_t *const *rows, int w,
                                                    bool pano, const uint16_t *srow, uint16_t *drow)
{
    int x = 0;
#if defined(__x86_64__) || defined(__i386__)
    if (Wide && job.rowsAtOnce && w >= 3) {
        plainPixel(job, rows, w, pano, 0, srow, drow);
        x = plainRun8(job, rows, w, srow, drow);
    }
#endif
    for (; x < w; ++x)
        plainPixel(job, rows, w, pano, x, srow, drow);
}

template <bool Wide>
inline __attribute__((always_inline)) void plainRows(TaskFuncParams t)
{
    const MinMaxJob &job = *static_cast<const MinMaxJob *>(t.work);
    const bool pano = MP_UI_GetPanoramaMode() != 0;
    const int w = job.frame.width, h = job.frame.height;
    if (job.luminance) {
        for (int y = t.first; y < t.end; ++y) {
            const uint16_t *rows[3] = {job.luminance + int64_t(std::max(y - 1, 0)) * w,
                                       job.luminance + int64_t(y) * w,
                                       job.luminance + int64_t(std::min(y + 1, h - 1)) * w};
            plainRow<Wide>(job, rows, w, pano, job.frame.src + int64_t(y) * w * 3, job.frame.dst + int64_t(y) * w * 3);
        }
        return;
    }
    // Plane row r in ring slot r % 3, made once the rows before it are.
    thread_local std::vector<uint16_t> ring;
    ring.resize(size_t(w) * 3u);
    int next = std::max(t.first - 1, 0);
    for (int y = t.first; y < t.end; ++y) {
        const int y0 = std::max(y - 1, 0), y2 = std::min(y + 1, h - 1);
        for (; next <= y2; ++next) {
            const uint16_t *px = job.frame.src + int64_t(next) * w * 3;
            uint16_t *out = ring.data() + size_t(next % 3) * w;
#if defined(__x86_64__) || defined(__i386__)
            if (Wide) {
                planeRow(t.params, w, px, out, planeRun8(t.params, w, px, out));
                continue;
            }
#endif
            planeRow(t.params, w, px, out);
        }
        const uint16_t *rows[3] = {ring.data() + size_t(y0 % 3) * w, ring.data() + size_t(y % 3) * w,
                                   ring.data() + size_t(y2 % 3) * w};
        plainRow<Wide>(job, rows, w, pano, job.frame.src + int64_t(y) * w * 3, job.frame.dst + int64_t(y) * w * 3);
    }
}

void plainRowsBase(TaskFuncParams t) { plainRows<false>(t); }

#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx2"))) void plainRowsWide(TaskFuncParams t) { plainRows<true>(t); }
#endif

void MP_calcPixelDeNoiseMinMax_PlainWorker(TaskFuncParams t)
{
#if defined(__x86_64__) || defined(__i386__)
    static const bool wide = __builtin_cpu_supports("avx2");
    if (wide) {
        plainRowsWide(t);
        return;
    }
#endif
    plainRowsBase(t);
}

void MP_calcPixelDeNoiseMinMax_MaskedWorker(TaskFuncParams t)
{
    const MinMaxJob &job = *static_cast<const MinMaxJob *>(t.work);
    const Params *p = t.params;
    const bool pano = MP_UI_GetPanoramaMode() != 0;
    const int w = job.frame.width, h = job.frame.height;
    MP_OP_ForEachPixel(t, job.frame, [&](int x, int y, const uint16_t *s, uint16_t *d) {
        const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
        float c[3];
        float e[3] = {o[0], o[1], o[2]};
        // Outside every area the composition returns o whatever e is: the
        // window is not read there.
        const bool inside =
            p->geometry_needed == 0 ||
            MP_calcGeometryMethodOpacity(x, y, job.frame.width, job.frame.height, 1, p) > 0.0f;
        if (inside) {
            const uint16_t *rows[3] = {job.luminance + int64_t(std::max(y - 1, 0)) * w,
                                       job.luminance + int64_t(y) * w,
                                       job.luminance + int64_t(std::min(y + 1, h - 1)) * w};
            const float f = rowFactor(job, rows, w, pano, x);
            for (int k = 0; k < 3; ++k)
                e[k] = o[k] * f;
        }
        MP_OP_ComposeMasked(c, o, e, x, y, job.frame, p);
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16Clamped(c[k]);
    });
}

} // namespace

float MP_MinMaxFactor(int l0, int mn, int mx, int64_t sum, float s, const float *ratioTable)
{
    return minMaxFactor(l0, mn, mx, sum, minMaxTerms(s), ratioTable);
}

int MP_calcPixelDeNoiseMinMax(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    // p^0.25 in single precision; a negative strength counts as 0 (no NaN).
    const float s = std::pow(std::max(params->p[kMinMaxRowStrength][0], 0.0f), 0.25f) * 0.99f;
    uint16_t *plane = static_cast<uint16_t *>(
        MP_GetBuffer(uint64_t(std::max(width, 0)) * uint64_t(std::max(height, 0)) * 2u));
    if (!plane)
        return MP_OUTOFMEMORY;
    g_job.frame = MP_OP_PrepareFrame(width, height, src, dst, params, kMinMaxRowCombo,
                                     KernelName::MP_calcPixelDeNoiseMinMax);
    g_job.terms = minMaxTerms(s);
    const bool masked = MP_OP_UseMasked(g_job.frame, params);
    // A plain run into a target apart from the source makes its plane rows
    // as it goes (the block stays untouched); otherwise the whole plane is
    // made first.
    const bool streamed = !masked && MP_OP_Apart(src, dst, MP_PixelCount(width, height) * 6u);
    g_job.luminance = streamed ? nullptr : plane;
    // In place a worker reads a pixel's samples just before it writes them;
    // a target that overlaps the source elsewhere keeps that order pixel by
    // pixel.
    g_job.rowsAtOnce = streamed || src == dst;

    if (!streamed)
        MP_OP_FillLuminancePlane(width, height, src, plane, params);

    const TaskFuncParams tfp = MP_OP_Task(params, &g_job);
    MP_OP_RunTable(MP_calcMinMaxLut_Worker, tfp);
    MP_OP_RunBandedRows(masked ? MP_calcPixelDeNoiseMinMax_MaskedWorker : MP_calcPixelDeNoiseMinMax_PlainWorker, tfp,
                        height, MP_PROGRESS_EVERY_8TH);
    return MP_SUCCESS;
}

MP_KernelRows MP_DeNoiseMinMaxRows()
{
    static constexpr MP_NeutralCondition kNeutralDeNoiseMinMax[] = {MP_AtMost(0, 0.001f), MP_AtMost(2, 0.001f)};
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelDeNoiseMinMax).neutralWhen(kNeutralDeNoiseMinMax).haloOf(MP_HaloConstant(1))
            .spline(1).areas(kMinMaxRowAreas),
    };
    return MP_DeclarationsOf(declarations);
}
