// Brightness/contrast/gamma, highlight recovery and highlight protection.
#include "operators/tone/brightness_contrast.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/box_blur.h"
#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/lookup_tables.h"
#include "engine/mp_types.h"
#include "operators/lut_workers.h"
#include "operators/operator_frame.h"

namespace {

// ============================================================================
// Brightness, contrast, gamma

struct BasicToolsJob
{
    SMTLaunchBlock frame;
    SMTPowerLutFields power;  // powExponent = gamma exponent e
    float brightness;         // beta
    float contrast;           // kappa
};

BasicToolsJob g_basic;

// Effect of one pixel: P = MP_workLut (power curve), M = MP_splineLut (mask).
// The mask value enters twice, in c2 and in c3.
inline void basicToolsEffect(const float *o, float *e, const BasicToolsJob &job, const Params *p)
{
    const float y = p->lumr * o[0] + p->lumg * o[1] + p->lumb * o[2];
    const float f = MP_splineLut[MP_ClampIndex(y * 65535.0f, MP_TABLE_SIZE - 1)];
    const float off = f * job.brightness;
    for (int k = 0; k < 3; ++k) {
        const float c = o[k];
        const float c1 = 0.5f + job.contrast * ((c + off) - 0.5f);
        // NaN becomes 0 so that no later index or conversion sees it.
        const float c2 = MP_ClampUnit(f * c1 + (1.0f - f) * c);
        e[k] = f * MP_workLut[MP_ClampIndex(c2 * 65535.0f, MP_TABLE_SIZE - 1)] + (1.0f - f) * c;
    }
}

// The plain worker computes basicToolsEffect and the clamped write in stages
// over runs of MP_OP_RUN pixels: each stage is a short loop without branches
// (the compiler turns it into vector code) or a run of independent table
// reads, instead of one pixel's chain of dependent reads after another.
// Every value is the same float as in basicToolsEffect.
MP_OP_WIDE_CLONES void MP_calcPixelBasicTools_Worker(TaskFuncParams t)
{
    const BasicToolsJob &job = *static_cast<const BasicToolsJob *>(t.work);
    const Params *p = t.params;
    const float lr = p->lumr, lg = p->lumg, lb = p->lumb;
    const float beta = job.brightness, kappa = job.contrast;
    const int w = job.frame.width;
    MP_OP_Planes o, e;
    float f[MP_OP_RUN];
    int index[MP_OP_RUN];
    for (int y = t.first; y < t.end; ++y) {
        const uint16_t *srow = job.frame.src + int64_t(y) * w * 3;
        uint16_t *drow = job.frame.dst + int64_t(y) * w * 3;
        for (int x0 = 0; x0 < w; x0 += MP_OP_RUN) {
            const int n = w - x0 < MP_OP_RUN ? w - x0 : MP_OP_RUN;
            MP_OP_LoadPlanes(srow + int64_t(x0) * 3, n, o);
            for (int i = 0; i < MP_OP_RUN; ++i)
                index[i] = MP_OP_IndexOf((lr * o[0][i] + lg * o[1][i] + lb * o[2][i]) * 65535.0f);
            MP_OP_Gather(MP_splineLut, index, f);
            for (int k = 0; k < 3; ++k) {
                const float *c = o[k];
                float *ek = e[k];
                // Two loops: merged, the compiler turns the limits into branches.
                for (int i = 0; i < MP_OP_RUN; ++i) {
                    const float c1 = 0.5f + kappa * ((c[i] + f[i] * beta) - 0.5f);
                    ek[i] = MP_OP_LimitUnit(f[i] * c1 + (1.0f - f[i]) * c[i]);
                }
                for (int i = 0; i < MP_OP_RUN; ++i)
                    index[i] = MP_OP_IndexOf(ek[i] * 65535.0f);
                MP_OP_Gather(MP_workLut, index, ek);
                for (int i = 0; i < MP_OP_RUN; ++i)
                    ek[i] = MP_OP_LimitUnit(f[i] * ek[i] + (1.0f - f[i]) * c[i]);
            }
            MP_OP_StorePlanes(drow + int64_t(x0) * 3, n, e);
        }
    }
}

void MP_calcPixelBasicTools_LayerWorker(TaskFuncParams t)
{
    const BasicToolsJob &job = *static_cast<const BasicToolsJob *>(t.work);
    MP_OP_MaskedRows<MP_WRITE_TRUNC>(t, job.frame, [&](const uint16_t *, const float *o, float *e) {
        basicToolsEffect(o, e, job, t.params);
    });
}

// ============================================================================
// Highlight recovery (14-bit fixed point, 16384 = 1)

struct HighlightRecoverJob
{
    SMTLaunchBlock frame;  // src and dst are both the target image
    float toneExponent;    // gamma of the tone table
    int strength;          // s = trunc(S * 16384), limited to 0..16384
    uint16_t *work;        // working RGB48 image (scratch block)
    uint16_t *plane;       // luminance plane
};

HighlightRecoverJob g_recover;

// Tone table TL = MP_intLUT and square table TS = MP_intLUT2, both
// trunc(float(x^k) * 65535), x = i / 65535.
void MP_calcPixelHighlightRecover_LutWorker(TaskFuncParams t)
{
    const HighlightRecoverJob &job = *static_cast<const HighlightRecoverJob *>(t.work);
    for (int i = t.first; i < t.end; ++i) {
        const float x = float(i) * MP_INV65535;
        // A tone exponent below 0 (slider outside its range) would make
        // entry 0 infinite: the clamped conversion keeps the plane 16-bit.
        MP_intLUT[i] = MP_ToU16Clamped(std::pow(x, job.toneExponent));
        MP_intLUT2[i] = MP_ToU16Clamped(std::pow(x, 2.0f));
    }
}

void MP_calcPixelHighlightRecover_LuminanceWorker(TaskFuncParams t)
{
    const HighlightRecoverJob &job = *static_cast<const HighlightRecoverJob *>(t.work);
    const int w = job.frame.width;
    const int64_t kr = MP_Weight14(t.params->lumr), kg = MP_Weight14(t.params->lumg), kb = MP_Weight14(t.params->lumb);
    for (int y = t.first; y < t.end; ++y) {
        const uint16_t *s = job.work + int64_t(y) * w * 3;
        uint16_t *l = job.plane + int64_t(y) * w;
        for (int x = 0; x < w; ++x, s += 3) {
            // Weights that do not sum to 1 could leave 0..65535: the index is
            // clamped to the table.
            int64_t v = kr * s[0] + kg * s[1] + kb * s[2];
            v = v < 0 ? 0 : (v >> 14);
            if (v > MP_TABLE_SIZE - 1)
                v = MP_TABLE_SIZE - 1;
            l[x] = uint16_t(MP_intLUT[v]);
        }
    }
}

// In place on the working image: darken towards the squared value where the
// blurred luminance is bright, by the square root of the pixel's brightness.
void MP_calcPixelHighlightRecover_Worker(TaskFuncParams t)
{
    const HighlightRecoverJob &job = *static_cast<const HighlightRecoverJob *>(t.work);
    const int w = job.frame.width;
    const int32_t s = job.strength;
    for (int y = t.first; y < t.end; ++y) {
        uint16_t *px = job.work + int64_t(y) * w * 3;
        const uint16_t *bl = job.plane + int64_t(y) * w;
        for (int x = 0; x < w; ++x, px += 3) {
            const int32_t a = (int32_t(bl[x]) * s) >> 16;
            const int32_t m = (int32_t(px[0]) + 2 * int32_t(px[1]) + int32_t(px[2])) >> 2;
            const int32_t h = int32_t(MP_Weight14(MP_sqrtTable[m]));
            for (int k = 0; k < 3; ++k) {
                const int32_t v = px[k];
                const int32_t tt = (a * MP_intLUT2[v] + (16384 - a) * v) >> 14;
                px[k] = uint16_t((h * tt + (16384 - h) * v) >> 14);
            }
        }
    }
}

// Final layer pass: the target is the original (the frame's source and
// target are both the target image), the working image the effect.
void MP_calcPixelHighlightRecover_LayerWorker(TaskFuncParams t)
{
    const HighlightRecoverJob &job = *static_cast<const HighlightRecoverJob *>(t.work);
    MP_OP_MaskedRows<MP_WRITE_TRUNC>(t, job.frame, [&](const uint16_t *s, const float *, float *e) {
        const uint16_t *e16 = job.work + (s - job.frame.src);  // the same pixel in the working image
        for (int k = 0; k < 3; ++k)
            e[k] = MP_ToFloat(e16[k]);
    });
}

// ============================================================================
// Highlight protection

struct HighlightProtectJob
{
    SMTLaunchBlock frame;
    SMTPowerLutFields curve;  // log-power table L = MP_workLut
    float strength;           // S
};

HighlightProtectJob g_protect;

void MP_calcPixelHighlightProtect_LayerWorker(TaskFuncParams t)
{
    const HighlightProtectJob &job = *static_cast<const HighlightProtectJob *>(t.work);
    const Params *p = t.params;
    MP_OP_MaskedRows<MP_WRITE_TRUNC>(t, job.frame, [&](const uint16_t *, const float *o, float *e) {
        const float r = o[0], g = o[1], b = o[2];
        const float lum = p->lumr * r + p->lumg * g + p->lumb * b;
        e[0] = r;
        e[1] = g;
        e[2] = b;
        if (lum > 0.0f && lum < 1.0f) {
            const float y3 = lum * lum * lum;
            const float n = job.strength * y3;
            const float dsum = (1.0f - r) + (1.0f - g) + (1.0f - b);
            float mu;
            if (dsum > 0.0f) {
                mu = r * ((1.0f - r) / dsum) + g * ((1.0f - g) / dsum) + b * ((1.0f - b) / dsum);
            } else {
                // All three channels at full scale (weights summing below
                // 1): equal shares, the limit of the ratios, so mu = 1.
                mu = (r + g + b) / 3.0f;
            }
            const float amp = mu * n / lum + 1.0f - n;
            float l[3];
            for (int k = 0; k < 3; ++k)
                l[k] = MP_workLut[MP_ClampIndex(o[k] * 65535.0f, MP_TABLE_SIZE - 1)];
            const float sl = l[0] + l[1] + l[2];
            const float v = sl > 0.0f ? (r + g + b) / sl : 1.0f;
            for (int k = 0; k < 3; ++k) {
                const float pv = l[k] * v;
                const float pc = 1.0f < pv ? 1.0f : pv;
                e[k] = y3 * pc + (1.0f - y3) * amp * o[k];
            }
        }
    });
}

} // namespace

int MP_calcPixelBasicTools(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    const float p0 = params->p[kBasicToolsRowBrightness][0], p1 = params->p[kBasicToolsRowContrast][0],
                p2 = params->p[kBasicToolsRowGamma][0];
    const float beta = (p0 - 0.5f) * 2.0f;
    const float kappa = p1 * 2.0f;
    // p2 = 0.5 gives e = 1, p2 = 0 gives 1.995^2, p2 = 1 gives 0.005.
    const float g = (1.0f - p2) * 1.99f + 0.005f;
    const float e = g >= 1.0f ? g * g : g;
    g_basic.frame = MP_OP_PrepareFrame(width, height, src, dst, params, kBasicToolsRowCombo,
                                       KernelName::MP_calcPixelBasicTools);
    g_basic.power.powExponent = e;
    g_basic.brightness = beta;
    g_basic.contrast = kappa;

    const TaskFuncParams tables = MP_OP_Task(params, &g_basic.power);
    MP_OP_RunTable(MP_calcPowLut_Worker, tables);
    MP_OP_RunTable(MP_calcSplineLutRow3_Worker, tables);
    MP_OP_RunPixelRows(MP_calcPixelBasicTools_Worker, MP_calcPixelBasicTools_LayerWorker,
                       MP_OP_Task(params, &g_basic), g_basic.frame);
    return MP_SUCCESS;
}

int MP_calcPixelHighlightRecover(int width, int height, uint16_t *, uint16_t *dst, int, int, Params *params)
{
    // Nothing to process. (Without this the status of an empty image would
    // depend on whether the engine happens to hold a scratch block.)
    if (width <= 0 || height <= 0)
        return MP_SUCCESS;

    const float strength = params->p[kHighlightRecoverRowStrength][0];
    const float q = params->p[kHighlightRecoverRowSmoothing][0] * params->p[kHighlightRecoverRowSmoothing][0] * 0.15f + 0.001f;
    const float gamma = params->p[kHighlightRecoverRowContrast][0] + 1.0f;

    const uint64_t pixels = uint64_t(width) * uint64_t(height);
    uint16_t *plane = static_cast<uint16_t *>(std::malloc(pixels * sizeof(uint16_t)));
    uint16_t *work = static_cast<uint16_t *>(MP_GetBuffer(pixels * 3 * sizeof(uint16_t)));
    if (!plane || !work) {
        std::free(plane);
        return MP_OUTOFMEMORY;
    }
    g_recover.frame = MP_OP_PrepareFrame(width, height, dst, dst, params, kHighlightRecoverRowCombo,
                                         KernelName::MP_calcPixelHighlightRecover);
    g_recover.toneExponent = gamma;
    // Beyond 0..1 the 14-bit mix weight would leave 0..16384 and the
    // products their 31 bits.
    g_recover.strength = MP_TruncClamp(strength * 16384.0f, 0, 16384);
    g_recover.work = work;
    g_recover.plane = plane;

    const TaskFuncParams tfp = MP_OP_Task(params, &g_recover);
    MP_OP_RunTable(MP_calcPixelHighlightRecover_LutWorker, tfp);

    std::memcpy(work, dst, pixels * 3 * sizeof(uint16_t));

    const int kernel = 2 * MP_TruncOrZero(MP_fmax(float(width), float(height)) * q * 0.5f);
    for (int pass = 1; pass <= 4; ++pass) {
        MP_OP_RunBandedRows(MP_calcPixelHighlightRecover_LuminanceWorker, tfp, height, MP_PROGRESS_NEVER);
        int blurStatus;
        if (MP_UI_GetPanoramaMode() != 0) {
            // The seamless blur reads only its kernel size and pass count.
            static Params blurParams;
            blurParams.p[kBlurRowSize][0] = float(kernel);
            blurParams.p[kBlurRowPasses][0] = 2.0f;
            blurStatus = MP_BlurUnsignedShortBufferSeamless(width, height, plane, plane, 2, 2, &blurParams);
        } else {
            blurStatus = MP_MT_BlurUnsignedShortBufferKernelSize(kernel, 2, width, height, plane, plane, 2, 2);
        }
        if (blurStatus == MP_OUTOFMEMORY) {
            // The target has not been written yet: report the failure rather
            // than recover from an unblurred plane.
            std::free(plane);
            return MP_OUTOFMEMORY;
        }
        MP_OP_RunBandedRows(MP_calcPixelHighlightRecover_Worker, tfp, height, MP_PROGRESS_NEVER);
        MP_OP_ReportProgress(float(pass) * 0.25f, 1.0f);
    }

    if (MP_OP_UseMasked(g_recover.frame, params))
        MP_OP_RunBandedRows(MP_calcPixelHighlightRecover_LayerWorker, tfp, height, MP_PROGRESS_NEVER);
    else
        std::memcpy(dst, work, pixels * 3 * sizeof(uint16_t));

    std::free(plane);
    return MP_SUCCESS;
}

int MP_calcPixelHighlightProtect(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    // "Iteration" shows 1..10; a record outside that range (or NaN) is held
    // to it so that the colour exponent below stays real.
    const float pv = params->p[kHighlightProtectRowPasses][0] * 9.0f + 1.0f;
    int passes = pv >= 1.0f ? (pv < 10.0f ? int(pv) : 10) : 1;
    const float c = float(std::sqrt(double(20 - passes) / 20.0));
    const float e = MP_LogPowExponent(c * 0.45f * params->p[kHighlightProtectRowColour][0] + 0.25f);
    const float b = MP_LogPowFactor(e);

    g_protect.frame = MP_OP_PrepareFrame(width, height, src, dst, params, kHighlightProtectRowCombo,
                                         KernelName::MP_calcPixelHighlightProtect);
    g_protect.curve.logPowExponent = e;
    g_protect.curve.logPowFactor = b;
    g_protect.strength = params->p[kHighlightProtectRowStrength][0];

    MP_OP_RunTable(MP_calcLogPowLut_Worker, MP_OP_Task(params, &g_protect.curve));
    const TaskFuncParams tfp = MP_OP_Task(params, &g_protect);
    for (int pass = 0; pass < passes; ++pass) {
        MP_OP_RunBandedRows(MP_calcPixelHighlightProtect_LayerWorker, tfp, height, MP_PROGRESS_NEVER);
        // Every later pass works on the previous pass's result, with separate
        // buffers as in place (each pixel is read before it is written).
        g_protect.frame.src = dst;
    }
    return MP_SUCCESS;
}

MP_KernelRows MP_BrightnessContrastRows()
{
    static constexpr MP_NeutralCondition kNeutralBasicTools[] = {
        MP_InRange(kBasicToolsRowBrightness, kBasicToolsRowGamma, 0.499f, 0.501f),
        MP_AtMost(kBasicToolsRowCombo, 0.001f),
    };
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelBasicTools).neutralWhen(kNeutralBasicTools).haloOf(MP_HaloConstant(0))
            .spline(kBasicToolsRowMask).areas(kBasicToolsRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelHighlightRecover).haloOf(MP_HaloConstant(0)).areas(kHighlightRecoverRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelHighlightProtect).haloOf(MP_HaloConstant(0)).areas(kHighlightProtectRowAreas),
    };
    return MP_DeclarationsOf(declarations);
}
