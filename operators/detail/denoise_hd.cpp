// HD luminance denoise. The whole source goes into a float RGBL plane (the
// engine's scratch block) before any target pixel is written, and the denoise
// workers read only that plane, so the drivers run in place. MP_workLut holds
// the similarity table exp(-(i/65535)^2 / h^2), MP_splineLut the mask curve.
// The masked operator denoises into an intermediate image and mixes it into
// the target through a detail mask of the source luminance.
#include "operators/detail/denoise_hd.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/float_planes.h"
#include "engine/lookup_tables.h"
#include "engine/mask_maps.h"
#include "engine/mp_types.h"
#include "engine/spline_curves.h"
#include "operators/lut_workers.h"
#include "operators/mask_blend.h"
#include "operators/operator_frame.h"
#include "operators/patch_window.h"

namespace {

const int kMaxPatchRadius = 5;
const int kMaxSearchRadius = 40;

struct HDOperator
{
    const char *kernel;
    int splineRow, comboRow, areaRow;
    int patchRadius[10];
    int searchOffset;  // R = q + searchOffset
    int bandFactor;
};

const HDOperator kLumHD = {KernelName::MP_calcPixelDeNoiseLumHD, kLumHDRowMask, kLumHDRowCombo, kLumHDRowAreas,
                           {1, 1, 2, 2, 2, 2, 2, 2, 2, 2}, 1, 1};
const HDOperator kLumIterHD = {KernelName::MP_calcPixelDeNoiseLumIterHD, kLumIterHDRowMask, kLumIterHDRowCombo,
                               kLumIterHDRowAreas, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 5};
const HDOperator kLumUHD = {KernelName::MP_calcPixelDeNoiseLumUHD, kLumUHDRowMask, kLumUHDRowCombo,
                            kLumUHDRowAreas, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2}, 11, 5};
const HDOperator kMaskLumHD = {KernelName::MP_calcPixelMaskDeNoiseLumHD, kMaskLumHDRowMask, kMaskLumHDRowCombo,
                               kMaskLumHDRowAreas, {1, 1, 2, 2, 2, 2, 2, 2, 2, 2}, 1, 1};

struct HDJob
{
    SMTLaunchBlock frame;
    const float *plane;  // W x H x 4
    const float *lum;    // W x H: the plane's luminances, packed for the interior path
    int patchRadius, searchRadius;
    float h;
    int splineRow, areaRow;
};

HDJob g_job;

// Tests and the benchmark switch the interior path off to compare it with
// the general one.
bool g_interiorPath = true;

// Quality index q = trunc(slider * 9 + 0.1), limited to 0..9 (NaN gives 0).
int qualityIndex(float slider)
{
    return int(MP_Limit(slider * 9.0f + 0.1f, 0.0f, 9.0f));
}

// The similarity table exp(-x^2 / h^2) of this operator's description. The
// HD sharpening walks the same window (operators/patch_window.h) but fills
// its table as exp(-c x^2) with c = 1 / h^2, as its own description asks:
// the two tables may differ in the last bit and stay each operator's own.
void MP_calcDeNoiseHDWeightLut_Worker(TaskFuncParams t)
{
    const HDJob &job = *static_cast<const HDJob *>(t.work);
    const float hh = job.h * job.h;
    MP_SplineRowTable(t.params->p[job.splineRow], MP_splineLut, t.first, t.end);
    for (int i = t.first; i < t.end; ++i) {
        const float x = float(i) / 65535.0f;
        MP_workLut[i] = std::exp(-(x * x) / hh);
    }
}

// The mask mix of the candidate sums into res.
inline void mixResult(const float *self, float sw, float sr, float sg, float sb, float *res)
{
    // The pixel itself is a candidate of weight 1, so sw >= 1.
    const float v = MP_splineLut[MP_ClampIndex(self[3] * 65535.0f, MP_TABLE_SIZE - 1)];
    const float f = v / sw;
    res[0] = self[0] * (1.0f - v) + f * sr;
    res[1] = self[1] * (1.0f - v) + f * sg;
    res[2] = self[2] * (1.0f - v) + f * sb;
}

// Table index of a patch distance: floor(65535 D / Wt), at most 65535 (D and
// Wt are never negative, so the floor is a truncation).
inline int weightIndex(float d, float wt)
{
    return MP_ClampIndex(std::floor(65535.0f * d / wt), MP_TABLE_SIZE - 1);
}

// Interior pixels (every candidate and its whole patch inside the image):
// the same sums as the general path, term by term in the same order, so the
// same bytes. The patch is never clipped, so Wt is one sum for all
// candidates; the pixel's own patch is read once; the distances of four
// neighbouring candidates are summed side by side (each lane adds its own
// terms in the general path's order); then the weights are looked up and
// the colour sums built in candidate order.
inline void denoisePixelInterior(const HDJob &job, int x, int y, float *res)
{
    const int W = job.frame.width, K = job.patchRadius, R = job.searchRadius;
    const float *lum = job.lum;
    const MP_PatchTapTable &tt = MP_PatchTaps();
    float tw[(2 * kMaxPatchRadius + 1) * (2 * kMaxPatchRadius + 1)];
    float own[(2 * kMaxPatchRadius + 1) * (2 * kMaxPatchRadius + 1)];
    int64_t at[(2 * kMaxPatchRadius + 1) * (2 * kMaxPatchRadius + 1)];
    int n = 0;
    float wt = 0.0f;
    for (int dy = -K; dy <= K; ++dy) {
        const int m = K - std::abs(dy);
        for (int dx = -m; dx <= m; ++dx, ++n) {
            tw[n] = tt.w[dy + MP_PATCH_MAX_RADIUS][dx + MP_PATCH_MAX_RADIUS];
            own[n] = lum[int64_t(y + dy) * W + x + dx];
            at[n] = int64_t(dy) * W + dx;
            wt += tw[n];
        }
    }
    int index[(2 * kMaxSearchRadius + 1) * (2 * kMaxSearchRadius + 1)];
    int count = 0;
    for (int cy = y - R; cy <= y + R; ++cy) {
        const int l = R - std::abs(cy - y);
        const float *row = lum + int64_t(cy) * W;
        int cx = x - l;
#if defined(__SSE2__)
        const __m128 wt4 = _mm_set1_ps(wt);
        const __m128 scale = _mm_set1_ps(65535.0f);
        for (; cx + 3 <= x + l; cx += 4) {
            __m128 d = _mm_setzero_ps();
            for (int t = 0; t < n; ++t) {
                const __m128 diff = _mm_sub_ps(_mm_loadu_ps(row + cx + at[t]), _mm_set1_ps(own[t]));
                d = _mm_add_ps(d, _mm_mul_ps(_mm_set1_ps(tw[t]), _mm_mul_ps(diff, diff)));
            }
            const __m128 x4 = _mm_min_ps(_mm_div_ps(_mm_mul_ps(scale, d), wt4), scale);
            _mm_storeu_si128(reinterpret_cast<__m128i *>(index + count), _mm_cvttps_epi32(x4));
            count += 4;
        }
#endif
        for (; cx <= x + l; ++cx) {
            float d = 0.0f;
            for (int t = 0; t < n; ++t) {
                const float diff = row[cx + at[t]] - own[t];
                d += tw[t] * (diff * diff);
            }
            index[count++] = weightIndex(d, wt);
        }
    }
    float sw = 0.0f, sr = 0.0f, sg = 0.0f, sb = 0.0f;
    count = 0;
    for (int cy = y - R; cy <= y + R; ++cy) {
        const int l = R - std::abs(cy - y);
        const float *c = job.plane + (int64_t(cy) * W + (x - l)) * 4;
        for (int cx = x - l; cx <= x + l; ++cx, c += 4) {
            const float cw = MP_workLut[index[count++]];
            sw += cw;
            sr += cw * c[0];
            sg += cw * c[1];
            sb += cw * c[2];
        }
    }
    mixResult(job.plane + (int64_t(y) * W + x) * 4, sw, sr, sg, sb, res);
}

// Denoised colour of (x, y) (before the mask mix is left to the caller): the
// weighted candidate sums of the general path.
inline void denoisePixel(const HDJob &job, int x, int y, float *res)
{
    {
        const int reach = job.searchRadius + job.patchRadius;
        if (g_interiorPath && job.lum && x - reach >= 0 && x + reach < job.frame.width && y - reach >= 0 &&
            y + reach < job.frame.height) {
            denoisePixelInterior(job, x, y, res);
            return;
        }
    }
    const int W = job.frame.width;
    const MP_PatchWindowSums sums = MP_SumPatchWindow(job.plane, W, job.frame.height, x, y, job.patchRadius,
                                                      job.searchRadius, MP_workLut);
    mixResult(job.plane + (int64_t(y) * W + x) * 4, sums.w, sums.r, sums.g, sums.b, res);
}

// The plane's luminances packed into their own plane, rows [first, end).
void packLuminance(TaskFuncParams t)
{
    const HDJob &job = *static_cast<const HDJob *>(t.work);
    const int64_t w = job.frame.width;
    float *lum = const_cast<float *>(job.lum);
    for (int64_t i = t.first * w; i < t.end * w; ++i)
        lum[i] = job.plane[i * 4 + 3];
}

// Column task: columns i0, i0 + step, ... below i1, every row.
template <bool Masked>
void columns(TaskFuncParams t)
{
    const HDJob &job = *static_cast<const HDJob *>(t.work);
    const Params *p = t.params;
    const int W = job.frame.width, H = job.frame.height;
    const int step = std::max(t.i4, 1);
    // Each pixel depends only on the planes, so the task's columns are taken
    // row by row: the rows its windows read stay in the cache.
    for (int y = 0; y < H; ++y) {
        for (int x = t.i0; x < t.i1; x += step) {
            const float *o = job.plane + (int64_t(y) * W + x) * 4;
            uint16_t *d = job.frame.dst + (int64_t(y) * W + x) * 3;
            float res[3];
            if (!Masked) {
                denoisePixel(job, x, y, res);
                for (int k = 0; k < 3; ++k)
                    d[k] = MP_ToU16Clamped(res[k]);
                continue;
            }
            float g = 1.0f;
            if (p->geometry_needed != 0)
                g = MP_calcGeometryMethodOpacity(x, y, W, H, job.areaRow, p);
            if (!(g > 0.0f)) {
                for (int k = 0; k < 3; ++k)
                    d[k] = MP_ToU16Clamped(o[k]);
                continue;
            }
            denoisePixel(job, x, y, res);
            float c[3];
            MP_calcLayerMethodOpacity(c, o[0], o[1], o[2], res[0], res[1], res[2], job.frame.blendMode,
                                      job.frame.opacity);
            for (int k = 0; k < 3; ++k)
                d[k] = MP_ToU16Clamped(g * c[k] + (1.0f - g) * o[k]);
        }
    }
}

void MP_calcDeNoiseLumHD_Patch5_Worker(TaskFuncParams t) { columns<false>(t); }
void MP_calcDeNoiseLumHD_Patch13_Worker(TaskFuncParams t) { columns<false>(t); }
void MP_calcDeNoiseLumHD_Patch5Masked_Worker(TaskFuncParams t) { columns<true>(t); }
void MP_calcDeNoiseLumHD_Patch13Masked_Worker(TaskFuncParams t) { columns<true>(t); }

// The float plane, the tables and the denoise phase into out (the target, or
// the masked operator's intermediate image). plane (W x H x 20 bytes: the
// RGBL records, then the packed luminances) null takes the engine's scratch
// block.
int runLumHD(const HDOperator &op, int width, int height, uint16_t *src, uint16_t *out, Params *params,
             float *plane = nullptr)
{
    const float psf = params->previewscalingfactor;
    const float n = params->p[kLumHDRowSharpness][0] * params->p[kLumHDRowSharpness][0] * psf;
    // A scale above 1 would take the root of a negative number: limited to 0.
    const float h = 0.09f * n * (1.0f - std::sqrt(std::max(1.0f - psf, 0.0f))) + 0.000001f;
    const int q = qualityIndex(params->p[kLumHDRowQuality][0]);
    const int K = std::min(std::max(op.patchRadius[q], 0), kMaxPatchRadius);
    const int R = std::min(std::max(q + op.searchOffset, 0), kMaxSearchRadius);

    if (!plane) {
        const uint64_t pixels = uint64_t(std::max(width, 0)) * uint64_t(std::max(height, 0));
        plane = static_cast<float *>(MP_GetBuffer(pixels * 20u));
    }
    if (!plane)
        return MP_OUTOFMEMORY;
    g_job.frame = MP_OP_PrepareFrame(width, height, src, out, params, op.comboRow, op.kernel);
    g_job.plane = plane;
    g_job.lum = plane + MP_PixelCount(width, height) * 4;
    g_job.patchRadius = K;
    g_job.searchRadius = R;
    g_job.h = h;
    g_job.splineRow = op.splineRow;
    g_job.areaRow = op.areaRow;

    const TaskFuncParams tfp = MP_OP_Task(params, &g_job);
    MP_OP_RunTable(MP_calcDeNoiseHDWeightLut_Worker, tfp);
    MP_FloatPlaneWork fp{width, src, plane};
    MP_OP_RunRows(MP_calcFloatRGBLPlane_Worker, MP_OP_Task(params, &fp), height);
    MP_OP_RunRows(packLuminance, tfp, height);

    const bool masked = MP_OP_UseMasked(g_job.frame, params);
    MP_TaskFunc worker = K <= 1 ? (masked ? MP_calcDeNoiseLumHD_Patch5Masked_Worker : MP_calcDeNoiseLumHD_Patch5_Worker)
                                : (masked ? MP_calcDeNoiseLumHD_Patch13Masked_Worker
                                          : MP_calcDeNoiseLumHD_Patch13_Worker);
    const int threads = std::max(1, MP_UI_GetThreadCount());
    const int stripes = threads;  // stripe multiplier 1
    const int base = width / (64 * threads);
    const int bands = std::max(1, op.bandFactor * base);
    for (int k = 0; k < bands; ++k) {
        const int x0 = std::max(0, int(int64_t(width) * k / bands));
        const int x1 = std::min(width, int(int64_t(width) * (k + 1) / bands));
        if (x1 > x0) {
            TaskFuncParams t = tfp;
            for (int s = 0; s < stripes; ++s) {
                t.i0 = x0 + s;
                t.i1 = x1;
                t.i4 = stripes;
                MP_MT_SubmitTask(worker, t);
            }
            MP_MT_WaitForTasks();
        }
        MP_OP_ReportProgress(float(k + 1), float(bands));
    }
    return MP_SUCCESS;
}

// ---- Chrominance: every channel compared and averaged on its own ------------

// Result colour of (x, y) from the float RGB plane (3 floats per pixel); l0 is
// the pixel's luminance for the mask curve.
inline void denoisePixelRGB(const HDJob &job, const Params *p, int x, int y, float *res)
{
    const int W = job.frame.width;
    const float *self = job.plane + (int64_t(y) * W + x) * 3;
    const MP_PatchWindowChannelSums sums = MP_SumPatchWindowChannels(job.plane, W, job.frame.height, x, y,
                                                                     job.patchRadius, job.searchRadius, MP_workLut);
    const float *sw = sums.w, *sc = sums.c;
    const float l0 = p->lumr * self[0] + p->lumg * self[1] + p->lumb * self[2];
    const float v = MP_splineLut[MP_ClampIndex(l0 * 65535.0f, MP_TABLE_SIZE - 1)];
    for (int c = 0; c < 3; ++c)
        res[c] = self[c] * (1.0f - v) + v * (sc[c] / sw[c]);
}

template <bool Masked>
void rgbRows(TaskFuncParams t)
{
    const HDJob &job = *static_cast<const HDJob *>(t.work);
    const Params *p = t.params;
    const int W = job.frame.width, H = job.frame.height;
    for (int y = t.first; y < t.end; ++y) {
        for (int x = 0; x < W; ++x) {
            const float *o = job.plane + (int64_t(y) * W + x) * 3;
            uint16_t *d = job.frame.dst + (int64_t(y) * W + x) * 3;
            float res[3];
            float g = 1.0f;
            if (Masked && p->geometry_needed != 0)
                g = MP_calcGeometryMethodOpacity(x, y, W, H, job.areaRow, p);
            if (!(g > 0.0f)) {
                for (int k = 0; k < 3; ++k)
                    d[k] = MP_ToU16Clamped(o[k]);
                continue;
            }
            denoisePixelRGB(job, p, x, y, res);
            if (Masked) {
                float c[3];
                MP_calcLayerMethodOpacity(c, o[0], o[1], o[2], res[0], res[1], res[2], job.frame.blendMode,
                                          job.frame.opacity);
                for (int k = 0; k < 3; ++k)
                    res[k] = g * c[k] + (1.0f - g) * o[k];
            }
            for (int k = 0; k < 3; ++k)
                d[k] = MP_ToU16Clamped(res[k]);
        }
    }
}

void MP_calcDeNoiseHD_Worker(TaskFuncParams t) { rgbRows<false>(t); }
void MP_calcDeNoiseHD_MaskedWorker(TaskFuncParams t) { rgbRows<true>(t); }

} // namespace

// ---- Masked luminance denoise: the denoise mixed in through a detail mask --

int MP_calcPixelMaskDeNoiseLumHD(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    const float boost = params->p[kMaskLumHDRowSharpness][0] * 0.75f + 1.0f;
    const MP_DetailMaskControls controls = MP_ReadDetailMaskControls(params, kMaskLumHDRowDetails);

    const size_t pixels = MP_PixelCount(width, height);
    float *plane = static_cast<float *>(std::malloc(std::max<size_t>(pixels * 20u, 1)));
    uint16_t *effect = static_cast<uint16_t *>(std::malloc(std::max<size_t>(pixels * 6u, 1)));
    if (!plane || !effect) {
        std::free(plane);
        std::free(effect);
        return MP_OUTOFMEMORY;
    }
    runLumHD(kMaskLumHD, width, height, src, effect, params, plane);
    std::free(plane);

    uint16_t *luminance = static_cast<uint16_t *>(std::malloc(std::max<size_t>(pixels * 2u, 1)));
    uint16_t *mask = static_cast<uint16_t *>(std::malloc(std::max<size_t>(pixels * 2u, 1)));
    if (!luminance || !mask) {
        std::free(effect);
        std::free(luminance);
        std::free(mask);
        return MP_OUTOFMEMORY;
    }
    // The source is still unwritten here (the denoise went into the effect).
    MP_OP_FillLuminancePlane(width, height, src, luminance, params);
    MP_BuildDetailMask(controls, width, height, luminance, mask, params);

    MP_MaskBlendWork blend{width, src, dst, effect, mask, boost};
    MP_OP_RunBandedRows(MP_calcMaskBlend_Worker, MP_OP_Task(params, &blend), height, MP_PROGRESS_NEVER);

    // MP_splineLut still holds the row-7 curve of the table phase.
    MP_ShowDetailMask(controls, width, height, dst, luminance, mask, kMaskLumHDRowAreas, params);
    std::free(effect);
    std::free(luminance);
    std::free(mask);
    return MP_SUCCESS;
}

void MP_SetDeNoiseLumHDInteriorPath(bool enabled)
{
    g_interiorPath = enabled;
}

MP_HDDenoiseShape MP_DeNoiseLumHDShape(const char *kernelName, float qualitySlider)
{
    const HDOperator *ops[] = {&kLumHD, &kLumIterHD, &kLumUHD};
    const int q = qualityIndex(qualitySlider);
    for (const HDOperator *op : ops)
        if (kernelName && std::strcmp(kernelName, op->kernel) == 0)
            return MP_HDDenoiseShape{op->patchRadius[q], q + op->searchOffset};
    return MP_HDDenoiseShape{0, 0};
}

int MP_calcPixelDeNoiseLumHD(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runLumHD(kLumHD, width, height, src, dst, params);
}

int MP_calcPixelDeNoiseLumIterHD(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runLumHD(kLumIterHD, width, height, src, dst, params);
}

int MP_calcPixelDeNoiseLumUHD(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runLumHD(kLumUHD, width, height, src, dst, params);
}

int MP_calcPixelDeNoiseHD(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    const float psf = params->previewscalingfactor;
    const float n = params->p[kDeNoiseHDRowSharpness][0] * params->p[kDeNoiseHDRowSharpness][0] * psf;
    // A scale above 1 would take the root of a negative number: limited to 0.
    const float h = 0.27f * n * (1.0f - std::sqrt(std::max(1.0f - psf, 0.0f))) + 0.000001f;
    const int q = qualityIndex(params->p[kDeNoiseHDRowQuality][0]);

    const uint64_t pixels = uint64_t(std::max(width, 0)) * uint64_t(std::max(height, 0));
    float *plane = static_cast<float *>(MP_GetBuffer(pixels * 12u));
    if (!plane)
        return MP_OUTOFMEMORY;
    g_job.frame = MP_OP_PrepareFrame(width, height, src, dst, params, kDeNoiseHDRowCombo,
                                     KernelName::MP_calcPixelDeNoiseHD);
    g_job.plane = plane;
    g_job.lum = nullptr;
    g_job.patchRadius = kLumHD.patchRadius[q];
    g_job.searchRadius = q + 1;
    g_job.h = h;
    g_job.splineRow = kDeNoiseHDRowMask;
    g_job.areaRow = kDeNoiseHDRowAreas;

    const TaskFuncParams tfp = MP_OP_Task(params, &g_job);
    MP_OP_RunTable(MP_calcDeNoiseHDWeightLut_Worker, tfp);
    MP_FloatPlaneWork fp{width, src, plane};
    MP_OP_RunRows(MP_calcFloatRGBPlane_Worker, MP_OP_Task(params, &fp), height);

    MP_TaskFunc worker = MP_OP_UseMasked(g_job.frame, params) ? MP_calcDeNoiseHD_MaskedWorker : MP_calcDeNoiseHD_Worker;
    // Row bands four times as many as the frame's: B = max(1, trunc(H / (16 T))).
    const int threads = std::max(1, MP_UI_GetThreadCount());
    const int stripes = threads;
    const int bands = std::max(1, height / (16 * threads));
    int start = 0;
    for (int k = 0; k < bands; ++k) {
        // Each band's stripes end at the band's own end, so the last stripe of
        // the last band reaches the bottom row whatever H / B leaves over.
        const int64_t bandStart = int64_t(k) * height / bands;
        const int64_t bandEnd = int64_t(k + 1) * height / bands;
        for (int i = 1; i <= stripes; ++i) {
            const int64_t e = bandStart + int64_t(i) * (bandEnd - bandStart) / stripes;
            if (e > start) {
                TaskFuncParams t = tfp;
                t.first = start;
                t.end = int(e);
                MP_MT_SubmitTask(worker, t);
                start = int(e);
            }
        }
        MP_MT_WaitForTasks();
        if (q >= 5 || k % 4 == 0)
            MP_OP_ReportProgress(float(start), float(height));
    }
    return MP_SUCCESS;
}

MP_KernelRows MP_DeNoiseLumHDRows()
{
    static constexpr MP_KernelControl kControlsDeNoiseLumHD[] = {
        MP_Slider("Schärfe", 0, 100, 0.3f),
        MP_Slider("Qualität", 1, 10, 0.223f),
        MP_Curve("Maskierung", MP_CurveMasking),
        MP_Combo(),
        MP_Areas(),
    };
    static constexpr MP_KernelControl kControlsDeNoiseLumIterHD[] = {
        MP_Slider("Schärfe", 0, 1000, 0.3f),
        MP_Slider("Qualität", 1, 10, 0.223f),
        MP_Slider("Iterationen", 1, 200, 0.05f),
        MP_Curve("Maskierung", MP_CurveMasking),
        MP_Combo(),
        MP_Areas(),
    };
    static constexpr MP_KernelControl kControlsDeNoiseLumUHD[] = {
        MP_Slider("Schärfe", 0, 100, 0.3f),
        MP_Slider("Qualität", 11, 20, 0.5f),
        MP_Curve("Maskierung", MP_CurveMasking),
        MP_Combo(),
        MP_Areas(),
    };
    static constexpr MP_KernelControl kControlsDeNoiseHD[] = {
        MP_Slider("Schärfe", 0, 100, 0.3f),
        MP_Slider("Qualität", 1, 10, 0.223f),
        MP_Curve("Maskierung", MP_CurveMasking),
        MP_Combo(),
        MP_Areas(),
    };
    static constexpr MP_KernelControl kControlsMaskDeNoiseLumHD[] = {
        MP_Slider("Schärfe", 0, 100, 0.3f),
        MP_Slider("Qualität", 1, 10, 0.223f),
        MP_Slider("Details", 0, 100, 0.5f),
        MP_Slider("Maske glätten", 0, 50, 0.1f),
        MP_Slider("Luminanz addieren", -100, 100, 0.5f),
        MP_Slider("Maske invertieren", 0, 1, 1.0f),
        MP_Slider("Maske anzeigen", 0, 100, 0.0f),
        MP_Curve("Maskierung", MP_CurveMasking),
        MP_Combo(),
        MP_Areas(),
    };
    // The packed kernels keep their quality level where the packing reads it.
    static_assert(int(kLumHDRowQuality) == MP_HDPackLevelRow && int(kLumIterHDRowQuality) == MP_HDPackLevelRow &&
                      int(kDeNoiseHDRowQuality) == MP_HDPackLevelRow,
                  "quality level rows");
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelDeNoiseLumHD).twin().runs(MP_CpuRule::StoredFlag).storedCpuFlag(6)
            .haloOf(MP_HaloConstant(80)).spline(kLumHDRowMask).areas(kLumHDRowAreas).packs(MP_HDPack::ByLevel)
            .controls(kControlsDeNoiseLumHD),
        MP_KERNEL_DECLARATION(MP_calcPixelDeNoiseLumIterHD).deviceDisabled(39).haloOf(MP_HaloConstant(80))
            .spline(kLumIterHDRowMask)
            .areas(kLumIterHDRowAreas).packs(MP_HDPack::ByLevel).controls(kControlsDeNoiseLumIterHD),
        MP_KERNEL_DECLARATION(MP_calcPixelDeNoiseLumUHD).deviceDisabled(38).haloOf(MP_HaloConstant(80))
            .spline(kLumUHDRowMask)
            .areas(kLumUHDRowAreas).packs(MP_HDPack::Two).controls(kControlsDeNoiseLumUHD),
        MP_KERNEL_DECLARATION(MP_calcPixelDeNoiseHD).deviceDisabled(40).haloOf(MP_HaloConstant(80))
            .spline(kDeNoiseHDRowMask)
            .areas(kDeNoiseHDRowAreas).packs(MP_HDPack::ByLevel).controls(kControlsDeNoiseHD),
        MP_KERNEL_DECLARATION(MP_calcPixelMaskDeNoiseLumHD).haloOf(MP_HaloConstant(80)).spline(kMaskLumHDRowMask)
            .areas(kMaskLumHDRowAreas)
            .controls(kControlsMaskDeNoiseLumHD),
    };
    return MP_DeclarationsOf(declarations);
}
