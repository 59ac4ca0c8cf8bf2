// Colour denoise and detail restoration, both in row pieces, their luminance
// planes in the engine's scratch block. Colour denoise builds its result
// there too when it runs in place; otherwise both write the target directly.
// Tables: MP_splineLut (mask curve), the window
// range weights 1 / (d / 65535 + 0.001) (colour denoise) and the spatial
// weight table.
#include "operators/detail/denoise_color.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "engine/thread_pool.h"
#include "operators/bilateral_window.h"
#include "operators/detail/denoise_color_lanes.h"
#include "operators/lut_workers.h"
#include "operators/operator_frame.h"
#include "operators/rgb48_lanes.h"
#include "operators/row_pieces.h"

namespace {

struct ColorJob
{
    SMTLaunchBlock frame;      // src: unprocessed input, dst: the scratch image
    const uint16_t *processed; // detail restoration: the target as it came in
    int radius, step;
    float strength;
    const uint16_t *luminance;
    bool pano;
    MP_GaussKernelWork kernel;
};

ColorJob g_job;

void MP_calcDeNoiseColorLut_Worker(TaskFuncParams t)
{
    MP_SplineRowTable(t.params->p[kDeNoiseColorRowMask], MP_splineLut, t.first, t.end);
    MP_FillWindowRangeWeights(t.first, t.end, 0.001);
}

// Rows [t.first, t.end) taken remainder by remainder modulo the step: row
// y's window reads the rows y + ky, ky a multiple of the step from -r (away
// from the top edge), so rows of the same remainder share all but one of
// them and those stay in the cache. Each row's bytes do not depend on when
// it is done.
template <class RowFn>
void forEachRowByRemainder(const TaskFuncParams &t, int step, RowFn &&row)
{
    const int classes = std::max(1, std::min(step, t.end - t.first));
    for (int c = 0; c < classes; ++c)
        for (int y = t.first + c; y < t.end; y += classes)
            row(y);
}

#if defined(MP_BILATERAL_AVX2)
// p->lumr * a + p->lumg * b + p->lumb * c lane by lane, in that order.
__attribute__((target("avx2"))) inline __m256 weightedLuminance8(const Params *p, __m256 a, __m256 b, __m256 c)
{
    return _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(_mm256_set1_ps(p->lumr), a),
                                       _mm256_mul_ps(_mm256_set1_ps(p->lumg), b)),
                         _mm256_mul_ps(_mm256_set1_ps(p->lumb), c));
}

// True when all eight weight sums are above 0 (false for NaN as well).
__attribute__((target("avx2"))) inline bool allPositive8(__m256 w)
{
    return _mm256_movemask_ps(_mm256_cmp_ps(w, _mm256_setzero_ps(), _CMP_GT_OQ)) == 0xFF;
}

// The plain colour denoise of the eight pixels x .. x + 7 of a row (source
// samples at sp, centre luminances at lum, their sums at entry x of sums),
// one to a lane: the same single precision operations in the same order as
// the scalar pixel, the limits as maxps/minps with its operand order. False,
// with nothing written, when a window is empty: those pixels go one at a
// time.
__attribute__((target("avx2"))) bool colorPixels8(const ColorJob &job, const Params *p, const uint16_t *sp,
                                                  const uint16_t *lum, const MP_ColourSumRows &sums, int x,
                                                  uint16_t *d)
{
    const __m256 sg = _mm256_loadu_ps(sums.w + x);
    if (!allPositive8(sg))
        return false;
    const __m256 one = _mm256_set1_ps(1.0f), zero = _mm256_setzero_ps();
    const __m256 ig = _mm256_div_ps(one, sg);
    __m256 mu[3];
    for (int k = 0; k < 3; ++k)
        mu[k] = _mm256_mul_ps(_mm256_loadu_ps(sums.c[k] + x), ig);
    const __m256i l0 = _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(lum)));
    const __m256 q = _mm256_div_ps(_mm256_cvtepi32_ps(l0),
                                   _mm256_add_ps(weightedLuminance8(p, mu[0], mu[1], mu[2]), _mm256_set1_ps(0.001f)));
    const __m256 v = _mm256_i32gather_ps(MP_splineLut, l0, 4);
    const __m256 s = _mm256_set1_ps(job.strength);
    const __m256 a = _mm256_mul_ps(_mm256_mul_ps(v, s), q);
    const __m256 b = _mm256_add_ps(_mm256_mul_ps(v, _mm256_sub_ps(one, s)), _mm256_sub_ps(one, v));
    __m128i c16[3];
    MP_SplitRgb48x8(sp, &c16[0], &c16[1], &c16[2]);
    const __m256 top = _mm256_set1_ps(65535.0f);
    __m128i out[3];
    for (int k = 0; k < 3; ++k) {
        const __m256 e = _mm256_add_ps(_mm256_mul_ps(mu[k], a), _mm256_mul_ps(MP_WordsToFloat8(c16[k]), b));
        out[k] = MP_PackWords8(_mm256_cvttps_epi32(MP_Limit8(e, zero, top)));
    }
    MP_JoinRgb48x8(out[0], out[1], out[2], d);
    return true;
}
#endif

// Rows of colour denoise: the window sums of a row first (in lanes where
// the processor allows), then each pixel from its mean colour. The window
// reads only the source and the plane, so dst may be the target itself
// unless the run is in place.
template <bool Masked>
void colorRows(TaskFuncParams t)
{
    const ColorJob &job = *static_cast<const ColorJob *>(t.work);
    const Params *p = t.params;
    const int w = job.frame.width;
    const float s = job.strength;
    const int widest = MP_WindowMaxHalfWidth(job.radius, p);
    const int right = MP_WindowRightReach(job.radius, job.step, p);
    const float *table = MP_windowRangeTable + 65536;
    const size_t n = size_t(std::max(w, 0));
    std::vector<float> buffer(4 * n);
    const MP_ColourSumRows sums{buffer.data(), {buffer.data() + n, buffer.data() + 2 * n, buffer.data() + 3 * n}};
#if defined(MP_BILATERAL_AVX2)
    const bool avx2 = !Masked && MP_BilateralHasAvx2();
#endif
    int y = 0;
    // One pixel of row y.
    auto pixel = [&](int x) {
        const int64_t i = int64_t(y) * w + x;
        const uint16_t *sp = job.frame.src + i * 3;
        uint16_t *d = job.frame.dst + i * 3;
        const int l0 = job.luminance[i];
        const float v = MP_splineLut[l0];
        // Mean colour (16-bit units) of the window; an empty window leaves
        // the pixel as it is.
        const float sg = sums.w[x];
        float mu[3];
        if (!Masked) {
            if (!(sg > 0.0f)) {
                d[0] = sp[0], d[1] = sp[1], d[2] = sp[2];
                return;
            }
            const float ig = 1.0f / sg;
            for (int k = 0; k < 3; ++k)
                mu[k] = sums.c[k][x] * ig;
            const float q = float(l0) / (p->lumr * mu[0] + p->lumg * mu[1] + p->lumb * mu[2] + 0.001f);
            for (int k = 0; k < 3; ++k)
                d[k] = MP_UnitsToU16(mu[k] * (v * s * q) + float(sp[k]) * (v * (1.0f - s) + (1.0f - v)));
            return;
        }
        const float o[3] = {MP_ToFloat(sp[0]), MP_ToFloat(sp[1]), MP_ToFloat(sp[2])};
        if (p->geometry_needed != 0 &&
            !(MP_calcGeometryMethodOpacity(x, y, w, job.frame.height, kDeNoiseColorRowAreas, p) > 0.0f)) {
            for (int k = 0; k < 3; ++k)
                d[k] = MP_ToU16(o[k]);
            return;
        }
        if (!(sg > 0.0f)) {
            d[0] = sp[0], d[1] = sp[1], d[2] = sp[2];
            return;
        }
        const float ig = 1.0f / sg;
        for (int k = 0; k < 3; ++k)
            mu[k] = sums.c[k][x] * ig;
        for (int k = 0; k < 3; ++k)
            mu[k] *= MP_INV65535;
        const float q = (float(l0) * MP_INV65535) / (p->lumr * mu[0] + p->lumg * mu[1] + p->lumb * mu[2] + 0.001f);
        float e[3], c[3];
        for (int k = 0; k < 3; ++k)
            e[k] = std::min(s * q * mu[k] + (1.0f - s) * o[k], 1.0f) * v + o[k] * (1.0f - v);
        MP_OP_ComposeMasked(c, o, e, x, y, job.frame, p);
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16Clamped(c[k]);
    };
    forEachRowByRemainder(t, job.step, [&](int row) {
        y = row;
        MP_SumTableColoursRow(y, w, job.frame.height, job.radius, job.step, p, job.pano, job.luminance,
                              job.frame.src, widest, right, table, MP_WindowRangeWeight, sums);
        int x = 0;
#if defined(MP_BILATERAL_AVX2)
        if (avx2) {
            const int64_t at = int64_t(y) * w;
            for (; x + 8 <= w; x += 8)
                if (!colorPixels8(job, p, job.frame.src + (at + x) * 3, job.luminance + at + x, sums, x,
                                  job.frame.dst + (at + x) * 3))
                    for (int i = x; i < x + 8; ++i)
                        pixel(i);
        }
#endif
        for (; x < w; ++x)
            pixel(x);
    });
}

void MP_calcPixelDeNoiseColor_PlainWorker(TaskFuncParams t) { colorRows<false>(t); }
void MP_calcPixelDeNoiseColor_LayerWorker(TaskFuncParams t) { colorRows<true>(t); }

// ---- Detail restoration -----------------------------------------------------------

// Luminance of the processed pixel pc (0..1).
inline float processedLuminance(const Params *p, const float *pc)
{
    return p->lumr * pc[0] + p->lumg * pc[1] + p->lumb * pc[2];
}

// Effect colour of a pixel with the processed pixel pc, the unprocessed uc
// and its window sums; false when the window is empty.
inline bool recoverEffect(const ColorJob &job, const Params *p, const float *pc, const float *uc, int l0,
                          const MP_WindowDistanceSums &ws, float *e)
{
    const float hl = processedLuminance(p, pc);
    const float sg = ws.w, sd = ws.d;
    if (!(sg > 0.0f))
        return false;
    const float detail = MP_Limit(sd * ((1.0f / sg) * MP_INV65535) * 4.0f, 0.0f, 1.0f) * job.strength;
    const float ul = p->lumr * uc[0] + p->lumg * uc[1] + p->lumb * uc[2];
    const float ratio = hl > 0.0f ? ul / hl : ul;
    const float v = MP_splineLut[l0];
    for (int k = 0; k < 3; ++k) {
        const float kk = pc[k] * detail;
        const float ec = std::min(pc[k] * (1.0f - kk) + kk * (ratio * pc[k]), 1.0f);
        e[k] = v * ec + pc[k] * (1.0f - v);
    }
    return true;
}

#if defined(MP_BILATERAL_AVX2)
// The eight processed pixels at pp as three colour lanes of 0..1 floats.
__attribute__((target("avx2"))) inline void unitColours8(const uint16_t *pp, __m256 *c)
{
    __m128i c16[3];
    MP_SplitRgb48x8(pp, &c16[0], &c16[1], &c16[2]);
    const __m256 inv = _mm256_set1_ps(MP_INV65535);
    for (int k = 0; k < 3; ++k)
        c[k] = _mm256_mul_ps(MP_WordsToFloat8(c16[k]), inv);
}

// The centre luminances MP_ClampIndex(65535 hl, 65535) of the eight
// processed pixels at pp into l0.
__attribute__((target("avx2"))) void recoverCentres8(const Params *p, const uint16_t *pp, int *l0)
{
    __m256 pc[3];
    unitColours8(pp, pc);
    const __m256 hl = weightedLuminance8(p, pc[0], pc[1], pc[2]);
    const __m256i l = _mm256_cvttps_epi32(
        MP_Limit8(_mm256_mul_ps(_mm256_set1_ps(65535.0f), hl), _mm256_setzero_ps(), _mm256_set1_ps(65535.0f)));
    _mm256_storeu_si256(reinterpret_cast<__m256i *>(l0), l);
}

// The plain detail restoration of eight pixels (processed samples at pp,
// unprocessed at up, centres l0, sums ws), one to a lane with the scalar
// operations in their order; the per-pixel factors are then spread over the
// 24 interleaved samples. False, with nothing written, when a window is
// empty.
__attribute__((target("avx2"))) bool recoverPixels8(const ColorJob &job, const Params *p, const uint16_t *pp,
                                                    const uint16_t *up, const int *l0,
                                                    const MP_WindowDistanceSums *ws, uint16_t *d)
{
    const float *f2 = reinterpret_cast<const float *>(ws);
    const __m256 a = _mm256_loadu_ps(f2), b = _mm256_loadu_ps(f2 + 8);
    // w0 w1 w4 w5 | w2 w3 w6 w7 after the shuffle, put in order by the permute.
    const __m256 sg = _mm256_castpd_ps(_mm256_permute4x64_pd(_mm256_castps_pd(_mm256_shuffle_ps(a, b, 0x88)), 0xD8));
    const __m256 sd = _mm256_castpd_ps(_mm256_permute4x64_pd(_mm256_castps_pd(_mm256_shuffle_ps(a, b, 0xDD)), 0xD8));
    if (!allPositive8(sg))
        return false;
    const __m256 one = _mm256_set1_ps(1.0f), zero = _mm256_setzero_ps(), inv = _mm256_set1_ps(MP_INV65535);
    __m256 pc[3], uc[3];
    unitColours8(pp, pc);
    unitColours8(up, uc);
    const __m256 hl = weightedLuminance8(p, pc[0], pc[1], pc[2]);
    const __m256 detail = _mm256_mul_ps(
        MP_Limit8(_mm256_mul_ps(_mm256_mul_ps(sd, _mm256_mul_ps(_mm256_div_ps(one, sg), inv)), _mm256_set1_ps(4.0f)),
                  zero, one),
        _mm256_set1_ps(job.strength));
    const __m256 ul = weightedLuminance8(p, uc[0], uc[1], uc[2]);
    const __m256 ratio = _mm256_blendv_ps(ul, _mm256_div_ps(ul, hl), _mm256_cmp_ps(hl, zero, _CMP_GT_OQ));
    const __m256 v = _mm256_i32gather_ps(MP_splineLut, _mm256_loadu_si256(reinterpret_cast<const __m256i *>(l0)), 4);
    // The factor of each of the 24 samples: pixel k's at 3k, 3k + 1, 3k + 2.
    const __m256i spread[3] = {_mm256_setr_epi32(0, 0, 0, 1, 1, 1, 2, 2), _mm256_setr_epi32(2, 3, 3, 3, 4, 4, 4, 5),
                               _mm256_setr_epi32(5, 5, 6, 6, 6, 7, 7, 7)};
    __m256i q[3];
    for (int g = 0; g < 3; ++g) {
        const __m256 c = _mm256_mul_ps(
            MP_WordsToFloat8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(pp + 8 * g))), inv);
        const __m256 dg = _mm256_permutevar8x32_ps(detail, spread[g]);
        const __m256 rg = _mm256_permutevar8x32_ps(ratio, spread[g]);
        const __m256 vg = _mm256_permutevar8x32_ps(v, spread[g]);
        const __m256 kk = _mm256_mul_ps(c, dg);
        const __m256 ec =
            _mm256_min_ps(one, _mm256_add_ps(_mm256_mul_ps(c, _mm256_sub_ps(one, kk)),
                                             _mm256_mul_ps(kk, _mm256_mul_ps(rg, c))));
        q[g] = MP_ToU16Clamped8(_mm256_add_ps(_mm256_mul_ps(vg, ec), _mm256_mul_ps(c, _mm256_sub_ps(one, vg))));
    }
    MP_StoreRgb48x8(d, q);
    return true;
}
#endif

// Rows of detail restoration, written straight into the target: a pixel
// reads the target (the processed image) only at itself, and the window
// only the plane. The centre luminances of a row are taken from the
// processed pixels before any of them is written.
template <bool Masked>
void recoverRows(TaskFuncParams t)
{
    const ColorJob &job = *static_cast<const ColorJob *>(t.work);
    const Params *p = t.params;
    const int w = job.frame.width;
    const int widest = MP_WindowMaxHalfWidth(job.radius, p);
    const int right = MP_WindowRightReach(job.radius, job.step, p);
    std::vector<int> centre(size_t(std::max(w, 0)));
    std::vector<MP_WindowDistanceSums> sums(size_t(std::max(w, 0)));
#if defined(MP_BILATERAL_AVX2)
    const bool avx2 = MP_BilateralHasAvx2();
#endif
    int y = 0;
    // One pixel of row y.
    auto pixel = [&](int x) {
        const int64_t i = (int64_t(y) * w + x) * 3;
        const uint16_t *pp = job.processed + i;
        const uint16_t *up = job.frame.src + i;
        uint16_t *d = job.frame.dst + i;
        const float pc[3] = {MP_ToFloat(pp[0]), MP_ToFloat(pp[1]), MP_ToFloat(pp[2])};
        const float uc[3] = {MP_ToFloat(up[0]), MP_ToFloat(up[1]), MP_ToFloat(up[2])};
        float e[3], c[3];
        if (Masked && p->geometry_needed != 0 &&
            !(MP_calcGeometryMethodOpacity(x, y, w, job.frame.height, kRecoverRowAreas, p) > 0.0f)) {
            for (int k = 0; k < 3; ++k)
                d[k] = MP_ToU16(pc[k]);
            return;
        }
        if (!recoverEffect(job, p, pc, uc, centre[size_t(x)], sums[size_t(x)], e)) {
            d[0] = pp[0], d[1] = pp[1], d[2] = pp[2];
            return;
        }
        if (Masked) {
            MP_OP_ComposeMasked(c, pc, e, x, y, job.frame, p);
            for (int k = 0; k < 3; ++k)
                d[k] = MP_ToU16Clamped(c[k]);
        } else {
            for (int k = 0; k < 3; ++k)
                d[k] = MP_ToU16Clamped(e[k]);
        }
    };
    forEachRowByRemainder(t, job.step, [&](int row) {
        y = row;
        const int64_t at = int64_t(y) * w * 3;
        const uint16_t *prow = job.processed + at;
        int x = 0;
#if defined(MP_BILATERAL_AVX2)
        if (avx2)
            for (; x + 8 <= w; x += 8)
                recoverCentres8(p, prow + 3 * x, centre.data() + x);
#endif
        for (; x < w; ++x) {
            const float pc[3] = {MP_ToFloat(prow[3 * x]), MP_ToFloat(prow[3 * x + 1]), MP_ToFloat(prow[3 * x + 2])};
            centre[size_t(x)] = MP_ClampIndex(65535.0f * processedLuminance(p, pc), 65535);
        }
        MP_SumWindowDistanceRow(y, w, job.frame.height, job.radius, job.step, p, job.pano, job.luminance,
                                centre.data(), widest, right, sums.data());
        x = 0;
#if defined(MP_BILATERAL_AVX2)
        if (avx2 && !Masked)
            for (; x + 8 <= w; x += 8)
                if (!recoverPixels8(job, p, prow + 3 * x, job.frame.src + at + 3 * x, centre.data() + x,
                                    sums.data() + x, job.frame.dst + at + 3 * x))
                    for (int i = x; i < x + 8; ++i)
                        pixel(i);
#endif
        for (; x < w; ++x)
            pixel(x);
    });
}

void MP_calcPixelDeNoiseRecover_PlainWorker(TaskFuncParams t) { recoverRows<false>(t); }
void MP_calcPixelDeNoiseRecover_LayerWorker(TaskFuncParams t) { recoverRows<true>(t); }

// The luminance plane in the engine's scratch block, and behind it, when
// image is set, an RGB48 image; null when the block cannot be had.
uint16_t *obtain(int width, int height, uint16_t **image)
{
    const size_t pixels = MP_PixelCount(width, height);
    uint16_t *block = static_cast<uint16_t *>(MP_GetBuffer(std::max<size_t>(pixels * (image ? 8u : 2u), 1)));
    if (block && image)
        *image = block + pixels;
    return block;
}

} // namespace

MP_QuarterRadius MP_QuarterRadiusOf(double scaled, const Params *p)
{
    const double r0d = scaled * double(p->previewscalingfactor) * double(p->unit_kernel_multiplier);
    const int r0 = MP_TruncClamp(r0d, 0, 500);
    const int r = r0 - r0 % 4;
    if (r < 1)
        return MP_QuarterRadius{1, 1};
    return MP_QuarterRadius{r, 4};
}

int MP_calcPixelDeNoiseColor(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    // p * 50 / 3, the product first.
    const MP_QuarterRadius qr =
        MP_QuarterRadiusOf(double(params->p[kDeNoiseColorRowRadius][0]) * 50.0 / 3.0, params);
    // The window reads the source around each pixel: a run in place builds
    // its result in the scratch block and copies it over at the end.
    const bool inPlace = src == dst;
    uint16_t *scratch = nullptr;
    uint16_t *plane = obtain(width, height, inPlace ? &scratch : nullptr);
    if (!plane)
        return MP_OUTOFMEMORY;
    g_job.frame = MP_OP_PrepareFrame(width, height, src, inPlace ? scratch : dst, params, kDeNoiseColorRowCombo,
                                     KernelName::MP_calcPixelDeNoiseColor);
    g_job.radius = qr.radius;
    g_job.step = qr.step;
    g_job.strength = params->p[kDeNoiseColorRowStrength][0];
    g_job.luminance = plane;
    g_job.pano = MP_UI_GetPanoramaMode() != 0;
    MP_OP_FillLuminancePlane(width, height, src, plane, params);
    MP_FillWindowKernel(qr.radius, params, &g_job.kernel);
    TaskFuncParams tfp = MP_OP_Task(params, &g_job);
    MP_OP_RunTable(MP_calcDeNoiseColorLut_Worker, tfp);

    const MP_TaskFunc worker = MP_OP_UseMasked(g_job.frame, params) ? MP_calcPixelDeNoiseColor_LayerWorker
                                                                    : MP_calcPixelDeNoiseColor_PlainWorker;
    MP_OP_RunRowPieces(worker, tfp, height);
    if (inPlace)
        std::memcpy(dst, scratch, MP_PixelCount(width, height) * 6u);
    return MP_SUCCESS;
}

int MP_calcPixelDeNoiseRecover(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    const MP_QuarterRadius qr = MP_QuarterRadiusOf(double(params->p[kRecoverRowRadius][0]) * 50.0, params);
    // Each pixel reads the target only at itself: the result goes straight
    // into it.
    uint16_t *plane = obtain(width, height, nullptr);
    if (!plane)
        return MP_OUTOFMEMORY;
    g_job.frame = MP_OP_PrepareFrame(width, height, src, dst, params, kRecoverRowCombo,
                                     KernelName::MP_calcPixelDeNoiseRecover);
    g_job.processed = dst;
    g_job.radius = qr.radius;
    g_job.step = qr.step;
    g_job.strength = params->p[kRecoverRowStrength][0];
    g_job.luminance = plane;
    g_job.pano = MP_UI_GetPanoramaMode() != 0;
    MP_FillWindowKernel(qr.radius, params, &g_job.kernel);
    MP_OP_FillLuminancePlane(width, height, dst, plane, params);  // of the processed image
    const TaskFuncParams tfp = MP_OP_Task(params, &g_job);
    MP_OP_RunTable(MP_calcSplineLutRow2_Worker, tfp);
    MP_OP_RunRowPieces(MP_OP_UseMasked(g_job.frame, params) ? MP_calcPixelDeNoiseRecover_LayerWorker
                                                      : MP_calcPixelDeNoiseRecover_PlainWorker,
                 tfp, height);
    return MP_SUCCESS;
}

MP_KernelRows MP_DeNoiseColorRows()
{
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelDeNoiseColor).deviceDisabled(26).haloOf(MP_HaloScaledControl(50.0f / 3.0f))
            .spline(2).areas(kDeNoiseColorRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelDeNoiseRecover).haloOf(MP_HaloScaledControl(50.0f)).spline(2)
            .areas(kRecoverRowAreas).with(MP_KernelOriginalBlend),
    };
    return MP_DeclarationsOf(declarations);
}
