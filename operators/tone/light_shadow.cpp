// Light and shadow operators. The highlight table lives in MP_workLut and the
// shadow table in MP_splineLut; every driver fills both in its own table phase.
#include "operators/tone/light_shadow.h"

#include <cmath>

#include "engine/engine_settings.h"
#include "engine/lookup_tables.h"
#include "engine/mp_types.h"
#include "operators/lut_workers.h"
#include "operators/operator_frame.h"

namespace {


struct LightShadowJob
{
    SMTLaunchBlock frame;
    float highlightClip;  // hl: luminance above it is scaled down to it
    float shadowClip;     // sh: luminance below it becomes black
    float highlightExp;   // a (the highlight table uses a * a)
    float shadowExp;      // s
    // ColorLightShadow: the two logarithmic curve exponents and their
    // normalising factors 1 / (ln 2)^e.
    float highlightSatExp, shadowSatExp;
    float highlightSatFactor, shadowSatFactor;
};

LightShadowJob g_job;

inline float &H(int i) { return MP_workLut[i]; }
inline float &S(int i) { return MP_splineLut[i]; }

const int kLast = MP_TABLE_SIZE - 1;

// ---- LightShadow tables -----------------------------------------------------------
// Powers in double precision, rounded to single before clamping.

inline void lightShadowEntries(const LightShadowJob &job, int i, float *h, float *s)
{
    const float x = float(i) * MP_INV65535;
    const float aa = job.highlightExp * job.highlightExp;
    *h = MP_ClampUnit(float(std::pow(double(x), double(aa))));
    const float xs = x * 0.999f + 0.001f;
    *s = MP_ClampUnit(float(std::pow(double(xs), double(job.shadowExp))));
}

// Fractions 0..1, read by the masked workers.
void MP_calcPixelLightShadow_LutWorker(TaskFuncParams t)
{
    const LightShadowJob &job = *static_cast<const LightShadowJob *>(t.work);
    for (int i = t.first; i < t.end; ++i)
        lightShadowEntries(job, i, &H(i), &S(i));
}

// Pre-multiplied by 65535, read by the plain workers.
void MP_calcPixelLightShadow_LutWorker65535(TaskFuncParams t)
{
    const LightShadowJob &job = *static_cast<const LightShadowJob *>(t.work);
    for (int i = t.first; i < t.end; ++i) {
        float h, s;
        lightShadowEntries(job, i, &h, &s);
        H(i) = h * 65535.0f;
        S(i) = s * 65535.0f;
    }
}

// ---- LightShadow rows ----------------------------------------------------------------

// Steps of one pixel in the value scale `unit` (65535 for 16-bit values held as
// floats, 1 for fractions); lum is the luminance 0..1 taken before clipping.
template <bool Clip>
inline void lightShadowPixel(float *c, float lum, float unit, const LightShadowJob &job)
{
    if (Clip) {
        if (lum > job.highlightClip) {
            const float f = job.highlightClip / lum;
            c[0] *= f;
            c[1] *= f;
            c[2] *= f;
        }
        if (lum < job.shadowClip)
            c[0] = c[1] = c[2] = 0.0f;
    }
    const float q = lum * lum;
    for (int k = 0; k < 3; ++k)
        c[k] = q * H(MP_ClampIndex(c[k] * (65535.0f / unit), kLast)) + (1.0f - q) * c[k];
    const float t = (1.0f - lum) * 0.5f;
    for (int k = 0; k < 3; ++k)
        c[k] = t * S(MP_ClampIndex(c[k] * (65535.0f / unit), kLast)) + (1.0f - t) * c[k];
}

// The plain rows compute lightShadowPixel (unit 65535) in staged runs over
// channel planes (see MP_OP_RUN); every value is the same float as there.
template <bool Clip>
void lightShadowPlain(TaskFuncParams t)
{
    const LightShadowJob &job = *static_cast<const LightShadowJob *>(t.work);
    const Params *p = t.params;
    const float lr = p->lumr, lg = p->lumg, lb = p->lumb;
    const float hl = job.highlightClip, sh = job.shadowClip;
    const int w = job.frame.width;
    MP_OP_Planes c;
    float lum[MP_OP_RUN], tab[MP_OP_RUN];
    int index[MP_OP_RUN];
    for (int y = t.first; y < t.end; ++y) {
        const uint16_t *srow = job.frame.src + int64_t(y) * w * 3;
        uint16_t *drow = job.frame.dst + int64_t(y) * w * 3;
        for (int x0 = 0; x0 < w; x0 += MP_OP_RUN) {
            const int n = w - x0 < MP_OP_RUN ? w - x0 : MP_OP_RUN;
            MP_OP_LoadUnitPlanes(srow + int64_t(x0) * 3, n, c);
            for (int i = 0; i < MP_OP_RUN; ++i)
                lum[i] = (c[0][i] * lr + c[1][i] * lg + c[2][i] * lb) * MP_INV65535;
            if (Clip) {
                for (int i = 0; i < MP_OP_RUN; ++i) {
                    const float f = hl / lum[i];
                    const bool above = lum[i] > hl, below = lum[i] < sh;
                    for (int k = 0; k < 3; ++k)
                        c[k][i] = MP_OP_Select(below, 0.0f, MP_OP_Select(above, c[k][i] * f, c[k][i]));
                }
            }
            // Both table steps: c = u T(trunc(c)) + (1 - u) c, with u = lum^2
            // for the highlight table, (1 - lum) / 2 for the shadow table.
            for (int step = 0; step < 2; ++step) {
                const float *table = step == 0 ? MP_workLut : MP_splineLut;
                for (int k = 0; k < 3; ++k) {
                    float *ck = c[k];
                    for (int i = 0; i < MP_OP_RUN; ++i)
                        index[i] = MP_OP_IndexOf(ck[i]);
                    MP_OP_Gather(table, index, tab);
                    if (step == 0) {
                        for (int i = 0; i < MP_OP_RUN; ++i) {
                            const float q = lum[i] * lum[i];
                            ck[i] = q * tab[i] + (1.0f - q) * ck[i];
                        }
                    } else {
                        for (int i = 0; i < MP_OP_RUN; ++i) {
                            const float u = (1.0f - lum[i]) * 0.5f;
                            ck[i] = u * tab[i] + (1.0f - u) * ck[i];
                        }
                    }
                }
            }
            // With luminance weights that sum to 1 every mix stays in range; the
            // limit only guards records with other weights.
            for (int k = 0; k < 3; ++k)
                for (int i = 0; i < MP_OP_RUN; ++i)
                    c[k][i] = MP_OP_LimitUnits(c[k][i]);
            MP_OP_StoreUnitPlanes(drow + int64_t(x0) * 3, n, c);
        }
    }
}

template <bool Clip>
void lightShadowMasked(TaskFuncParams t)
{
    const LightShadowJob &job = *static_cast<const LightShadowJob *>(t.work);
    const Params *p = t.params;
    MP_OP_MaskedRows<MP_WRITE_CLAMPED>(t, job.frame, [&](const uint16_t *, const float *o, float *e) {
        e[0] = o[0];
        e[1] = o[1];
        e[2] = o[2];
        const float lum = o[0] * p->lumr + o[1] * p->lumg + o[2] * p->lumb;
        lightShadowPixel<Clip>(e, lum, 1.0f, job);
    });
}

void MP_calcPixelLightShadow_Worker(TaskFuncParams t)
{
    lightShadowPlain<true>(t);
}

void MP_calcPixelLightShadow_LayerWorker(TaskFuncParams t)
{
    lightShadowMasked<true>(t);
}

void MP_calcPixelLightShadow_WithBuffers_Worker(TaskFuncParams t)
{
    lightShadowPlain<false>(t);
}

void MP_calcPixelLightShadow_WithBuffers_LayerWorker(TaskFuncParams t)
{
    lightShadowMasked<false>(t);
}

int runLightShadow(int width, int height, uint16_t *src, uint16_t *dst, Params *p, MP_TaskFunc plain,
                   MP_TaskFunc masked)
{
    const SMTLaunchBlock frame = MP_OP_PrepareFrame(width, height, src, dst, p, kLightShadowRowCombo,
                                                    KernelName::MP_calcPixelLightShadow);
    const bool useMasked = MP_OP_UseMasked(frame, p);

    g_job.frame = frame;
    g_job.highlightClip = p->p[kLightShadowRowHighlightClip][0] * 0.5f + 0.5f;
    g_job.shadowClip = p->p[kLightShadowRowShadowClip][0] * 0.5f;
    // 1 at the neutral 0.5, 0.05 at full "brighter", 1.95 at full "darker".
    g_job.highlightExp = (1.0f - p->p[kLightShadowRowHighlights][0]) * 1.9f + 0.05f;
    g_job.shadowExp = (1.0f - p->p[kLightShadowRowShadows][0]) * 1.9f + 0.05f;

    const TaskFuncParams tfp = MP_OP_Task(p, &g_job);
    MP_OP_RunTable(useMasked ? MP_calcPixelLightShadow_LutWorker : MP_calcPixelLightShadow_LutWorker65535, tfp);
    MP_OP_RunPixelRows(plain, masked, tfp, g_job.frame);
    return MP_SUCCESS;
}

// ---- ColorLightShadow ---------------------------------------------------------------

// Curve exponent of a slider: 0.025 at 0, 1.3 at the default 0.5, 6.25 at 1.
inline float saturationExponent(float slider)
{
    return MP_LogPowExponent(0.99f * slider + 0.01f);
}

// Both tables as fractions: (ln(1 + x))^e / (ln 2)^e, each step in single precision.
void MP_calcPixelColorLightShadow_LutWorker(TaskFuncParams t)
{
    const LightShadowJob &job = *static_cast<const LightShadowJob *>(t.work);
    for (int i = t.first; i < t.end; ++i) {
        H(i) = MP_LogPowLevel(i, job.highlightSatExp, job.highlightSatFactor);
        S(i) = MP_LogPowLevel(i, job.shadowSatExp, job.shadowSatFactor);
    }
}

// Effect colour of one pixel, clamped to 0..1. The table values are rescaled
// to the pixel's channel sum, so only the balance of the channels changes;
// the weight grows from 0 at mid-grey to 1 at black and white.
inline void colorLightShadowPixel(const uint16_t *s, int64_t wr, int64_t wg, int64_t wb, float *out)
{
    const int64_t y = MP_ShiftRightFloor(s[0] * wr + s[1] * wg + s[2] * wb, 14);
    const float xr = MP_ToFloat(s[0]), xg = MP_ToFloat(s[1]), xb = MP_ToFloat(s[2]);
    const float sumX = xb + (xg + xr);
    float w;
    const float *table;
    if (y < 32767) {
        w = 2.0f * (0.5f - float(y) * MP_INV65535);
        table = MP_splineLut;
    } else {
        w = 2.0f * (float(y) * MP_INV65535 - 0.5f);
        table = MP_workLut;
    }
    const float tr = table[s[0]], tg = table[s[1]], tb = table[s[2]];
    const float sumT = tb + (tr + tg);
    const float f = sumT > 0.0f ? w * (sumX / sumT) : w;
    const float x[3] = {xr, xg, xb};
    const float tc[3] = {tr, tg, tb};
    for (int k = 0; k < 3; ++k)
        out[k] = MP_ClampUnit(tc[k] * f + (1.0f - w) * x[k]);
}

void MP_calcPixelColorLightShadow_Worker(TaskFuncParams t)
{
    const LightShadowJob &job = *static_cast<const LightShadowJob *>(t.work);
    const Params *p = t.params;
    const int64_t wr = MP_Weight14(p->lumr), wg = MP_Weight14(p->lumg), wb = MP_Weight14(p->lumb);
    MP_OP_PlainRows<MP_WRITE_TRUNC>(t, job.frame, [&](const uint16_t *s, const float *, float *e) {
        colorLightShadowPixel(s, wr, wg, wb, e);
    });
}

void MP_calcPixelColorLightShadow_LayerWorker(TaskFuncParams t)
{
    const LightShadowJob &job = *static_cast<const LightShadowJob *>(t.work);
    const Params *p = t.params;
    const int64_t wr = MP_Weight14(p->lumr), wg = MP_Weight14(p->lumg), wb = MP_Weight14(p->lumb);
    MP_OP_MaskedRows<MP_WRITE_CLAMPED>(t, job.frame, [&](const uint16_t *s, const float *, float *e) {
        colorLightShadowPixel(s, wr, wg, wb, e);
    });
}

} // namespace

int MP_calcPixelLightShadow(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runLightShadow(width, height, src, dst, params, MP_calcPixelLightShadow_Worker,
                          MP_calcPixelLightShadow_LayerWorker);
}

int MP_calcPixelLightShadow_WithBuffers(int width, int height, uint16_t *src, uint16_t *dst, int, int,
                                        Params *params, uint16_t *scratch1, uint16_t *scratch2)
{
    if (!scratch1 || !scratch2)
        return MP_SUCCESS;
    return runLightShadow(width, height, src, dst, params, MP_calcPixelLightShadow_WithBuffers_Worker,
                          MP_calcPixelLightShadow_WithBuffers_LayerWorker);
}

int MP_calcPixelColorLightShadow(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    g_job.frame = MP_OP_PrepareFrame(width, height, src, dst, params, kColorLightShadowRowCombo,
                                     KernelName::MP_calcPixelColorLightShadow);
    const float eh = saturationExponent(params->p[kColorLightShadowRowHighlights][0]);
    const float es = saturationExponent(params->p[kColorLightShadowRowShadows][0]);
    g_job.highlightSatExp = eh;
    g_job.shadowSatExp = es;
    g_job.highlightSatFactor = MP_LogPowFactor(eh);
    g_job.shadowSatFactor = MP_LogPowFactor(es);

    const TaskFuncParams tfp = MP_OP_Task(params, &g_job);
    MP_OP_RunTable(MP_calcPixelColorLightShadow_LutWorker, tfp);
    MP_OP_RunPixelRows(MP_calcPixelColorLightShadow_Worker, MP_calcPixelColorLightShadow_LayerWorker, tfp,
                       g_job.frame);
    return MP_SUCCESS;
}

MP_KernelRows MP_LightShadowRows()
{
    static constexpr MP_NeutralCondition kNeutralLightShadow[] = {
        MP_AtLeast(kLightShadowRowHighlightClip, 0.999f), MP_AtMost(kLightShadowRowShadowClip, 0.001f),
        MP_InRange(kLightShadowRowHighlights, kLightShadowRowShadows, 0.499f, 0.501f),
        MP_AtMost(kLightShadowRowCombo, 0.001f),
    };
    static constexpr MP_NeutralCondition kNeutralColorLightShadow[] = {
        MP_InRange(kColorLightShadowRowHighlights, kColorLightShadowRowShadows, 0.499f, 0.501f),
        MP_AtMost(kColorLightShadowRowCombo, 0.001f),
    };
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelLightShadow).neutralWhen(kNeutralLightShadow).haloOf(MP_HaloConstant(0))
            .areas(kLightShadowRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelColorLightShadow).neutralWhen(kNeutralColorLightShadow)
            .haloOf(MP_HaloConstant(0)).areas(kColorLightShadowRowAreas),
    };
    return MP_DeclarationsOf(declarations);
}
