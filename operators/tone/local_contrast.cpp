// Local contrast. The neighbourhood is read from a 16-bit luminance plane in
// the engine's scratch block and each worker reads the source only at the
// pixel it writes, so the driver runs in place. Tables: MP_splineLut (mask
// curve), MP_powerLUT (x^(1 + 4x)), the range weights below and the spatial
// weight table.
#include "operators/tone/local_contrast.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "engine/core_progress.h"
#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/gauss_kernel_table.h"
#include "engine/kernel_footprint.h"
#include "engine/lookup_tables.h"
#include "engine/mask_maps.h"
#include "engine/mp_types.h"
#include "engine/spline_curves.h"
#include "operators/bilateral_window.h"
#include "operators/contrast_window.h"
#include "operators/lut_workers.h"
#include "operators/mask_blend.h"
#include "operators/named_controls.h"
#include "operators/operator_frame.h"
#include "operators/rgb48_lanes.h"

namespace {

struct LocalContrastJob
{
    SMTLaunchBlock frame;
    int radius;  // r, a multiple of the step, 1..500
    int step;    // s
    float strength;
    const uint16_t *luminance;
    const uint16_t *detailMask;  // scales the curve weight; null: none
    int splineRow, areaRow;
    MP_GaussKernelWork kernel;
};

LocalContrastJob g_job;

const int kLast = MP_TABLE_SIZE - 1;

void MP_calcPixelLocalContrast_LutWorker(TaskFuncParams t)
{
    const LocalContrastJob &job = *static_cast<const LocalContrastJob *>(t.work);
    MP_SplineRowTable(t.params->p[job.splineRow], MP_splineLut, t.first, t.end);
    for (int i = t.first; i < t.end; ++i) {
        const float x = float(i) * MP_INV65535;
        MP_powerLUT[i] = std::pow(x, 1.0f + 4.0f * x);
    }
    MP_calcLocalContrastRangeWeights(t.first, t.end);
}

// The curve weight of a pixel: the spline at its luminance, scaled by the
// detail mask when there is one (mask / 65535, single precision).
inline float curveWeight(const LocalContrastJob &job, int l0, int64_t at)
{
    const float v = MP_splineLut[l0];
    return job.detailMask ? v * float(job.detailMask[at]) / 65535.0f : v;
}

inline void windowSums(const LocalContrastJob &job, const Params *p, bool pano, int x, int y, float *sw, float *sl)
{
    MP_ContrastWindowSums(job.luminance, job.frame.width, job.frame.height, job.radius, job.step, p, pano, x, y, sw,
                          sl);
}

// The window sums of every pixel of the worker's rows, one row at a time:
// pixel(x, y, s, d, sums) finishes each pixel from its own sums.
template <class PixelFn>
void forEachPixelWithSums(const TaskFuncParams &t, const SMTLaunchBlock &b, const uint16_t *luminance, int radius,
                          int step, PixelFn &&pixel)
{
    const Params *p = t.params;
    const bool pano = MP_UI_GetPanoramaMode() != 0;
    const int w = b.width;
    const int widest = MP_WindowMaxHalfWidth(radius, p);
    std::vector<MP_BilateralLuminanceSums> sums(size_t(std::max(w, 0)));
    for (int y = t.first; y < t.end; ++y) {
        MP_SumLinearRangeLuminanceRow(y, w, b.height, radius, step, p, pano, luminance, widest, MP_kContrastRangeOffset,
                                      sums.data());
        const uint16_t *s = b.src + int64_t(y) * w * 3;
        uint16_t *d = b.dst + int64_t(y) * w * 3;
        for (int x = 0; x < w; ++x, s += 3, d += 3)
            pixel(x, y, s, d, sums[size_t(x)]);
    }
}

// The plain effect of one pixel from its window sums.
inline void plainPixel(const LocalContrastJob &job, int64_t at, const uint16_t *s, uint16_t *d,
                       const MP_BilateralLuminanceSums &ws)
{
    const float k = job.strength;
    const float sw = ws.w, sl = ws.l;
    const uint16_t c[3] = {s[0], s[1], s[2]};
    if (!(sw > 0.0f)) {
        // Empty window: nothing to compare with, the pixel stays.
        d[0] = c[0];
        d[1] = c[1];
        d[2] = c[2];
        return;
    }
    const int l0 = job.luminance[at];
    const float mean = sl / sw;
    const float diff = float(l0) - mean;
    const float pw = MP_powerLUT[MP_ClampIndex(std::fabs(diff), kLast)] * k * 65535.0f;
    const float l1 = float(l0) >= mean ? float(l0) + pw : float(l0) - pw;
    const float ratio = l1 / (float(l0) + 65.536f);
    const float v = curveWeight(job, l0, at);
    const float f = std::max(ratio * v + (1.0f - v), 0.0f);
    for (int i = 0; i < 3; ++i)
        d[i] = MP_UnitsToU16(float(c[i]) * f);
}

#if defined(MP_BILATERAL_AVX2)
// plainPixel for the eight pixels x .. x + 7 of a row, one to a lane: the
// same single precision operations in the same order (the limits as
// maxps/minps with the scalar operand order, the tables gathered), the
// factor then spread over the 24 interleaved samples. False, with nothing
// written, when a window is empty: those pixels go one at a time.
__attribute__((target("avx2"))) bool plainPixels8(const LocalContrastJob &job, int64_t at, const uint16_t *s,
                                                  uint16_t *d, const MP_BilateralLuminanceSums *ws)
{
    const float *f2 = reinterpret_cast<const float *>(ws);
    const __m256 a = _mm256_loadu_ps(f2), b = _mm256_loadu_ps(f2 + 8);
    // w0 w1 w4 w5 | w2 w3 w6 w7 after the shuffle, put in order by the permute.
    const __m256 sw = _mm256_castpd_ps(
        _mm256_permute4x64_pd(_mm256_castps_pd(_mm256_shuffle_ps(a, b, 0x88)), 0xD8));
    const __m256 sl = _mm256_castpd_ps(
        _mm256_permute4x64_pd(_mm256_castps_pd(_mm256_shuffle_ps(a, b, 0xDD)), 0xD8));
    const __m256 zero = _mm256_setzero_ps();
    if (_mm256_movemask_ps(_mm256_cmp_ps(sw, zero, _CMP_GT_OQ)) != 0xFF)
        return false;
    const __m256i l0i = _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(job.luminance + at)));
    const __m256 l0 = _mm256_cvtepi32_ps(l0i);
    const __m256 mean = _mm256_div_ps(sl, sw);
    const __m256 diff = _mm256_sub_ps(l0, mean);
    const __m256 absDiff = _mm256_and_ps(diff, _mm256_castsi256_ps(_mm256_set1_epi32(0x7fffffff)));
    const __m256i idx = _mm256_cvttps_epi32(
        _mm256_min_ps(_mm256_max_ps(absDiff, zero), _mm256_set1_ps(float(kLast))));
    const __m256 pw = _mm256_mul_ps(_mm256_mul_ps(_mm256_i32gather_ps(MP_powerLUT, idx, 4),
                                                  _mm256_set1_ps(job.strength)),
                                    _mm256_set1_ps(65535.0f));
    const __m256 up = _mm256_cmp_ps(l0, mean, _CMP_GE_OQ);
    const __m256 l1 = _mm256_blendv_ps(_mm256_sub_ps(l0, pw), _mm256_add_ps(l0, pw), up);
    const __m256 ratio = _mm256_div_ps(l1, _mm256_add_ps(l0, _mm256_set1_ps(65.536f)));
    __m256 v = _mm256_i32gather_ps(MP_splineLut, l0i, 4);
    if (job.detailMask) {
        const __m256 m = _mm256_cvtepi32_ps(
            _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(job.detailMask + at))));
        v = _mm256_div_ps(_mm256_mul_ps(v, m), _mm256_set1_ps(65535.0f));
    }
    const __m256 one = _mm256_set1_ps(1.0f);
    const __m256 f = _mm256_max_ps(zero, _mm256_add_ps(_mm256_mul_ps(ratio, v), _mm256_sub_ps(one, v)));
    // The factor of each of the 24 samples: pixel k's at 3k, 3k + 1, 3k + 2.
    const __m256i spread[3] = {_mm256_setr_epi32(0, 0, 0, 1, 1, 1, 2, 2), _mm256_setr_epi32(2, 3, 3, 3, 4, 4, 4, 5),
                               _mm256_setr_epi32(5, 5, 6, 6, 6, 7, 7, 7)};
    const __m256 top = _mm256_set1_ps(65535.0f);
    __m256i q[3];
    for (int g = 0; g < 3; ++g) {
        const __m256 c = _mm256_cvtepi32_ps(
            _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(s + 8 * g))));
        const __m256 e = _mm256_mul_ps(c, _mm256_permutevar8x32_ps(f, spread[g]));
        q[g] = _mm256_cvttps_epi32(_mm256_min_ps(_mm256_max_ps(e, zero), top));
    }
    MP_StoreRgb48x8(d, q);
    return true;
}
#endif

void MP_calcPixelLocalContrast_PlainWorker(TaskFuncParams t)
{
    const LocalContrastJob &job = *static_cast<const LocalContrastJob *>(t.work);
    const Params *p = t.params;
    const SMTLaunchBlock &b = job.frame;
    const bool pano = MP_UI_GetPanoramaMode() != 0;
    const int w = b.width;
    const int widest = MP_WindowMaxHalfWidth(job.radius, p);
#if defined(MP_BILATERAL_AVX2)
    const bool avx2 = MP_BilateralHasAvx2();
#endif
    std::vector<MP_BilateralLuminanceSums> sums(size_t(std::max(w, 0)));
    // Row y's window reads the rows y + ky, ky a multiple of the step from
    // -r (away from the top edge): rows of the same remainder modulo the
    // step share all but one of them. The rows are taken remainder by
    // remainder so that those stay in the cache; each row's bytes do not
    // depend on when it is done.
    const int classes = std::max(1, std::min(job.step, t.end - t.first));
    for (int c = 0; c < classes; ++c)
    for (int y = t.first + c; y < t.end; y += classes) {
        MP_SumLinearRangeLuminanceRow(y, w, b.height, job.radius, job.step, p, pano, job.luminance, widest,
                                      MP_kContrastRangeOffset, sums.data());
        const int64_t row = int64_t(y) * w;
        const uint16_t *s = b.src + row * 3;
        uint16_t *d = b.dst + row * 3;
        int x = 0;
#if defined(MP_BILATERAL_AVX2)
        if (avx2)
            for (; x + 8 <= w; x += 8)
                if (!plainPixels8(job, row + x, s + 3 * x, d + 3 * x, sums.data() + x))
                    for (int i = x; i < x + 8; ++i)
                        plainPixel(job, row + i, s + 3 * i, d + 3 * i, sums[size_t(i)]);
#endif
        for (; x < w; ++x)
            plainPixel(job, row + x, s + 3 * x, d + 3 * x, sums[size_t(x)]);
    }
}

void MP_calcPixelLocalContrast_MaskedWorker(TaskFuncParams t)
{
    const LocalContrastJob &job = *static_cast<const LocalContrastJob *>(t.work);
    const Params *p = t.params;
    const float k = job.strength;
    const SMTLaunchBlock &b = job.frame;
    forEachPixelWithSums(t, b, job.luminance, job.radius, job.step,
                         [&](int x, int y, const uint16_t *s, uint16_t *d, const MP_BilateralLuminanceSums &ws) {
        const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
        float g = 1.0f;
        if (p->geometry_needed != 0)
            g = MP_calcGeometryMethodOpacity(x, y, b.width, b.height, job.areaRow, p);
        const float sw = ws.w, sl = ws.l;
        if (!(g > 0.0f) || !(sw > 0.0f)) {
            for (int i = 0; i < 3; ++i)
                d[i] = MP_ToU16(o[i]);
            return;
        }
        const int lum = job.luminance[int64_t(y) * b.width + x];
        const float l0 = MP_ToFloat(uint16_t(lum));
        const float mn = (sl / 65535.0f) / sw;
        const float diff = l0 - mn;
        const float pw = MP_powerLUT[MP_ClampIndex(std::fabs(diff) * 65535.0f, kLast)] * k;
        const float l1 = diff >= 0.0f ? l0 + pw : l0 - pw;
        const float ratio = l1 / (l0 + 0.001f);
        const float v = curveWeight(job, lum, int64_t(y) * b.width + x);
        float e[3], c[3];
        for (int i = 0; i < 3; ++i)
            e[i] = MP_ClampUnit(o[i] * ratio) * v + o[i] * (1.0f - v);
        MP_ContrastBlend(c, o, e, g, b);
        for (int i = 0; i < 3; ++i)
            d[i] = MP_ToU16Clamped(c[i]);
    });
}

// Kernel table, curve and power tables, then the banded main phase over the
// job's luminance plane (and detail mask).
void runLocalContrastPhases(int height, Params *params)
{
    const int r = g_job.radius;
    // lx comes from the untrimmed halo and may reach past r: the table is
    // filled for every column the window reads.
    g_job.kernel.radius = r;
    g_job.kernel.columns = std::min(std::max<int>(params->lx_max, r), MP_GAUSS_KERNEL_HALF);
    g_job.kernel.factor = MP_GaussKernelFactor(r);
    MP_OP_RunKernelTable(MP_calcGaussKernelTable_Worker, MP_OP_Task(params, &g_job.kernel), r);

    const TaskFuncParams tfp = MP_OP_Task(params, &g_job);
    MP_OP_RunBandedRows(MP_OP_UseMasked(g_job.frame, params) ? MP_calcPixelLocalContrast_MaskedWorker
                                                             : MP_calcPixelLocalContrast_PlainWorker,
                        tfp, height, MP_PROGRESS_EVERY_BAND);
}

} // namespace

int MP_calcPixelLocalContrast(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    const MP_WindowRadius wr = MP_WindowRadiusOf(params->p[kLocalContrastRowRadius][0], params);
    const float strength = (params->p[kLocalContrastRowStrength][0] - 0.25f) * 5.0f;

    uint16_t *plane = static_cast<uint16_t *>(
        MP_GetBuffer(uint64_t(std::max(width, 0)) * uint64_t(std::max(height, 0)) * 2u));
    if (!plane)
        return MP_OUTOFMEMORY;
    g_job.frame = MP_OP_PrepareFrame(width, height, src, dst, params, kLocalContrastRowCombo,
                                     KernelName::MP_calcPixelLocalContrast);
    g_job.radius = wr.radius;
    g_job.step = wr.step;
    g_job.strength = strength;
    g_job.luminance = plane;
    g_job.detailMask = nullptr;
    g_job.splineRow = kLocalContrastRowMask;
    g_job.areaRow = kLocalContrastRowAreas;

    MP_OP_FillLuminancePlane(width, height, src, plane, params);
    MP_OP_RunTable(MP_calcPixelLocalContrast_LutWorker, MP_OP_Task(params, &g_job));
    runLocalContrastPhases(height, params);
    return MP_SUCCESS;
}

// ---- Local contrast through a detail mask --------------------------------------

namespace {

struct MaskBuffers
{
    uint16_t *mask = nullptr, *copy = nullptr, *luminance = nullptr;
    ~MaskBuffers()
    {
        std::free(mask);
        std::free(copy);
        std::free(luminance);
    }
};

// The min-max denoise of the source into copy, with the record's rows
// replaced by the fixed controls of the mask source.
int minMaxCopy(int width, int height, uint16_t *src, uint16_t *copy, const Params *params)
{
    Params mm = *params;
    MP_NamedControls minMax(mm, KernelName::MP_calcPixelDeNoiseMinMax);
    minMax.value("Schärfe") = 0.5f;
    float *mask = minMax.row("Maskierung");
    for (int k = 0; k < 6; ++k) {
        mask[2 * k] = 0.2f * float(k);
        mask[2 * k + 1] = 1.0f;
    }
    minMax.combo()[0] = 0.0f;
    minMax.combo()[1] = 100.0f;
    std::fill(minMax.areas(), minMax.areas() + MP_MAX_PARAMETERSETS, 0.0f);
    const int id = MP_GetProgressId();
    const float offset = MP_GetProgressOffset(), span = MP_GetProgressSpan();
    MP_SetProgressRange(id, offset, span / 10.0f);
    const int status = MP_RunNamedDriver(minMax, width, height, src, copy, 6, 6);
    MP_SetProgressRange(id, offset, span);
    return status;
}

} // namespace

float MP_MaskLocalContrastStrength(float slider)
{
    const float b = slider - 0.25f;
    return b <= 0.0f ? 5.0f * b : 15.0f * std::pow(b / 0.75f, 0.75f);
}

int MP_calcPixelMaskLocalContrast(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    const MP_WindowRadius wr = MP_WindowRadiusOf(params->p[kMaskLocalContrastRowRadius][0], params);
    const float strength = MP_MaskLocalContrastStrength(params->p[kMaskLocalContrastRowStrength][0]);
    const MP_DetailMaskControls controls = MP_ReadDetailMaskControls(params, kMaskLocalContrastRowDetails);

    const size_t pixels = MP_PixelCount(width, height);
    MaskBuffers buf;
    buf.mask = static_cast<uint16_t *>(std::malloc(std::max<size_t>(pixels * 2u, 1)));
    buf.copy = static_cast<uint16_t *>(std::malloc(std::max<size_t>(pixels * 6u, 1)));
    if (!buf.mask || !buf.copy)
        return MP_OUTOFMEMORY;
    // Without its denoised copy there is no mask to confine the contrast to:
    // the target stays as it is.
    if (minMaxCopy(width, height, src, buf.copy, params) != MP_SUCCESS)
        return MP_OUTOFMEMORY;
    MP_UI_FreeBuffer();
    buf.luminance = static_cast<uint16_t *>(std::malloc(std::max<size_t>(pixels * 2u, 1)));
    if (!buf.luminance)
        return MP_OUTOFMEMORY;

    g_job.radius = wr.radius;
    g_job.step = wr.step;
    g_job.strength = strength;
    g_job.luminance = buf.luminance;
    g_job.detailMask = buf.mask;
    g_job.splineRow = kMaskLocalContrastRowMask;
    g_job.areaRow = kMaskLocalContrastRowAreas;
    MP_OP_RunTable(MP_calcPixelLocalContrast_LutWorker, MP_OP_Task(params, &g_job));
    MP_OP_FillLuminancePlane(width, height, buf.copy, buf.luminance, params);
    std::free(buf.copy);
    buf.copy = nullptr;
    const int id = MP_GetProgressId();
    const float offset = MP_GetProgressOffset(), span = MP_GetProgressSpan();
    MP_ReportCoreProgress(id, offset + 0.2f * span);

    MP_BuildDetailMask(controls, width, height, buf.luminance, buf.mask, params);

    // The area preparation runs phases of its own, so the frame is set up
    // before the kernel table; the main phase reports over the second half.
    g_job.frame = MP_OP_PrepareFrame(width, height, src, dst, params, kMaskLocalContrastRowCombo,
                                     KernelName::MP_calcPixelMaskLocalContrast);
    MP_ReportCoreProgress(id, offset + 0.5f * span);
    MP_SetProgressRange(id, offset + 0.5f * span, 0.5f * span);
    runLocalContrastPhases(height, params);

    // MP_splineLut still holds the row-7 curve of the table phase.
    MP_ShowDetailMask(controls, width, height, dst, buf.luminance, buf.mask, kMaskLocalContrastRowAreas, params);
    return MP_SUCCESS;
}

MP_KernelRows MP_LocalContrastRows()
{
    static constexpr MP_NeutralCondition kNeutralLocalContrast[] = {
        MP_Near(1, 0.25f, 0.001f), MP_AtMost(3, 0.001f),
    };
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelLocalContrast).twin().runs(MP_CpuRule::DeviceUnlessPreSmooth)
            .neutralWhen(kNeutralLocalContrast).haloOf(MP_HaloScaledControl(500.0f)).spline(2)
            .areas(kLocalContrastRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelMaskLocalContrast).haloOf(MP_HaloScaledControl(500.0f)).spline(2)
            .areas(kMaskLocalContrastRowAreas),
    };
    return MP_DeclarationsOf(declarations);
}
