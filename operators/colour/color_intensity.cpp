// Colour intensity and vibrance: each channel of the lifted colour goes through
// b * ln(1 + x)^e (MP_workLut), the channel sum is restored, and the result is
// faded in by the mask curve of row 1 over luminance (MP_splineLut).
#include "operators/colour/color_intensity.h"

#include <cmath>

#include "engine/lookup_tables.h"
#include "engine/mp_types.h"
#include "operators/lut_workers.h"
#include "operators/operator_frame.h"

namespace {

// Combo and area rows of both operators.
const int kComboRow = kIntensityRowCombo;

struct ColorIntensityJob
{
    SMTLaunchBlock frame;
    SMTPowerLutFields curve;  // e and b of the log-power table
    float exponent;           // e again, for the vibrance weight
};

ColorIntensityJob g_job;

// The per-pixel values both operators share.
struct LiftedPixel
{
    float o[3];  // source lifted to 0.001 + 0.999 x: the pixel's source colour from here on
    float n[3];  // curve-adjusted colour with the channel sum of o
    float m;     // mask value at the luminance
};

inline float lift(uint16_t v)
{
    return 0.001f + 0.999f * MP_ToFloat(v);
}

// MP_auxLUT[v] = the curve at the lifted level v, so that the pixel loop reads
// it with the sample as index (the lift and the index clamp depend on the level
// only). Runs after the curve table MP_workLut is complete.
void MP_calcLiftedCurveLut_Worker(TaskFuncParams t)
{
    for (int i = t.first; i < t.end; ++i)
        MP_auxLUT[i] = MP_workLut[MP_ClampIndex(lift(uint16_t(i)) * 65535.0f, MP_TABLE_SIZE - 1)];
}

inline void liftAndAdjust(const uint16_t *s, const Params *p, LiftedPixel &px)
{
    for (int c = 0; c < 3; ++c)
        px.o[c] = lift(s[c]);
    const float r = px.o[0], g = px.o[1], b = px.o[2];
    const float l = g * p->lumg + r * p->lumr + b * p->lumb;

    float a[3];
    for (int c = 0; c < 3; ++c)
        a[c] = MP_auxLUT[s[c]];
    const float sumA = a[0] + a[1] + a[2];
    const float k = sumA > 0.0f ? (r + g + b) / sumA : 1.0f;
    for (int c = 0; c < 3; ++c) {
        const float v = a[c] * k;
        px.n[c] = v < 1.0f ? v : 1.0f;  // min(1, v); a NaN product counts as 1
    }
    // The luminance weights come from the caller's record: an index from a
    // float is always clamped to the table.
    px.m = MP_splineLut[MP_ClampIndex(l * 65535.0f, MP_TABLE_SIZE - 1)];
}

inline float intensityEffect(const LiftedPixel &px, int c)
{
    return px.m * px.n[c] + (1.0f - px.m) * px.o[c];
}

// Share of the effect a pixel gets: small for saturated colours and for hues
// near skin tones (30 degrees).
inline float vibranceWeight(const float *o, float e)
{
    const float r = o[0], g = o[1], b = o[2];
    // Plain comparisons instead of std::fmax/fmin (library calls here): the
    // lifted channels are never NaN and never zero, where the two could differ.
    const float mx = r > (g > b ? g : b) ? r : (g > b ? g : b);
    const float mn = r < (g < b ? g : b) ? r : (g < b ? g : b);
    float span = mx - mn;
    if (!(span > 0.0f))
        span = 0.001f;
    float t = 0.0f, h = 0.0f;
    if (mx != 0.0f) {
        t = span / mx;
        float q;
        if (mx == r)
            q = (g - b) / span;
        else if (mx == g)
            q = (b - r) / span + 2.0f;
        else
            q = (r - g) / span + 4.0f;
        h = 60.0f * q;
        if (h < 0.0f)
            h += 360.0f;
    }
    if (e >= 0.5f) {
        const float dist = h >= 30.0f ? std::fabs(210.0f - h) / 180.0f : (h + 150.0f) / 180.0f;
        return 1.0f - (std::sqrt(dist) + t) * 0.5f;
    }
    return 1.0f - (0.6f * (t * t) + 0.4f * e);
}

// ---- Plain workers in staged runs ------------------------------------------------
// The plain workers compute liftAndAdjust and intensityEffect MP_OP_RUN pixels at
// a time in stages (see MP_OP_RUN): every value is the same float as there.

// One run: the lifted source o and the intensity effect of every channel.
struct IntensityRun
{
    MP_OP_Planes o;
    MP_OP_Planes effect;
};

MP_OP_INLINE void intensityRun(const uint16_t *s, int n, const Params *p, IntensityRun &r)
{
    MP_OP_Planes a;
    float k[MP_OP_RUN], m[MP_OP_RUN];
    int index[MP_OP_RUN];
    MP_OP_LoadPlanes(s, n, r.o);
    MP_OP_GatherPlanes(s, n, MP_auxLUT, a);
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < MP_OP_RUN; ++i)
            r.o[c][i] = 0.001f + 0.999f * r.o[c][i];
    const float lr = p->lumr, lg = p->lumg, lb = p->lumb;
    const float *o0 = r.o[0], *o1 = r.o[1], *o2 = r.o[2];
    for (int i = 0; i < MP_OP_RUN; ++i) {
        const float sumA = a[0][i] + a[1][i] + a[2][i];
        k[i] = MP_OP_Select(sumA > 0.0f, (o0[i] + o1[i] + o2[i]) / sumA, 1.0f);
        index[i] = MP_OP_IndexOf((o1[i] * lg + o0[i] * lr + o2[i] * lb) * 65535.0f);
    }
    MP_OP_Gather(MP_splineLut, index, m);
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < MP_OP_RUN; ++i) {
            const float v = a[c][i] * k[i];
            const float nc = v < 1.0f ? v : 1.0f;
            r.effect[c][i] = m[i] * nc + (1.0f - m[i]) * r.o[c][i];
        }
}

// Rows of a plain worker: finish(run, target, n) turns a computed run into n
// pixels of the target.
template <class Finish>
MP_OP_INLINE void intensityRows(const TaskFuncParams &t, Finish &&finish)
{
    const ColorIntensityJob &job = *static_cast<const ColorIntensityJob *>(t.work);
    const int w = job.frame.width;
    IntensityRun run;
    for (int y = t.first; y < t.end; ++y) {
        const uint16_t *srow = job.frame.src + int64_t(y) * w * 3;
        uint16_t *drow = job.frame.dst + int64_t(y) * w * 3;
        for (int x0 = 0; x0 < w; x0 += MP_OP_RUN) {
            const int n = w - x0 < MP_OP_RUN ? w - x0 : MP_OP_RUN;
            intensityRun(srow + int64_t(x0) * 3, n, t.params, run);
            finish(run, drow + int64_t(x0) * 3, n);
        }
    }
}

MP_OP_WIDE_CLONES void MP_calcPixelColorIntensity_Worker(TaskFuncParams t)
{
    intensityRows(t, [](IntensityRun &run, uint16_t *d, int n) MP_OP_ALWAYS {
        for (int c = 0; c < 3; ++c)
            for (int i = 0; i < MP_OP_RUN; ++i)
                run.effect[c][i] = MP_OP_LimitUnit(run.effect[c][i]);
        MP_OP_StorePlanes(d, n, run.effect);
    });
}

// The masked workers compose over the lifted source px.o, not over the
// plain source, so they cannot use MP_OP_MaskedRows.
void MP_calcPixelColorIntensity_LayerWorker(TaskFuncParams t)
{
    const ColorIntensityJob &job = *static_cast<const ColorIntensityJob *>(t.work);
    LiftedPixel px;
    MP_OP_ForEachPixel(t, job.frame, [&](int x, int y, const uint16_t *s, uint16_t *d) {
        liftAndAdjust(s, t.params, px);
        float e[3], c[3];
        for (int k = 0; k < 3; ++k)
            e[k] = intensityEffect(px, k);
        MP_OP_ComposeMasked(c, px.o, e, x, y, job.frame, t.params);
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16(c[k]);
    });
}

// vibranceWeight over a run, as selects: every branch's value is computed and
// the one the branch would take is kept. Where the branches divide by the same
// value, the dividend is chosen first and divided once (the same quotient).
MP_OP_INLINE void vibranceWeights(const MP_OP_Planes o, float e, float *wt)
{
    const float *r = o[0], *g = o[1], *b = o[2];
    float t[MP_OP_RUN], h[MP_OP_RUN];
    for (int i = 0; i < MP_OP_RUN; ++i) {
        const float gb = g[i] > b[i] ? g[i] : b[i], gbMin = g[i] < b[i] ? g[i] : b[i];
        const float mx = r[i] > gb ? r[i] : gb;
        const float mn = r[i] < gbMin ? r[i] : gbMin;
        const float d = mx - mn;
        const float span = MP_OP_Select(d > 0.0f, d, 0.001f);
        // The hue sector: (g - b) / span if red is the largest channel, (b -
        // r) / span + 2 if green is, (r - g) / span + 4 otherwise.
        const bool red = mx == r[i], green = mx == g[i];
        const float num = MP_OP_Select(red, g[i] - b[i], MP_OP_Select(green, b[i] - r[i], r[i] - g[i]));
        const float quotient = num / span;
        const float q = MP_OP_Select(red, quotient, quotient + MP_OP_Select(green, 2.0f, 4.0f));
        const float h0 = 60.0f * q;
        const float h1 = MP_OP_Select(h0 < 0.0f, h0 + 360.0f, h0);
        const bool some = mx != 0.0f;
        t[i] = MP_OP_Select(some, span / mx, 0.0f);
        h[i] = MP_OP_Select(some, h1, 0.0f);
    }
    if (e >= 0.5f) {
        float dist[MP_OP_RUN];
        for (int i = 0; i < MP_OP_RUN; ++i)
            dist[i] = MP_OP_Select(h[i] >= 30.0f, std::fabs(210.0f - h[i]), h[i] + 150.0f) / 180.0f;
        MP_OP_SqrtRun(dist);
        for (int i = 0; i < MP_OP_RUN; ++i)
            wt[i] = 1.0f - (dist[i] + t[i]) * 0.5f;
    } else {
        for (int i = 0; i < MP_OP_RUN; ++i)
            wt[i] = 1.0f - (0.6f * (t[i] * t[i]) + 0.4f * e);
    }
}

MP_OP_WIDE_CLONES void MP_calcPixelColorVibrance_Worker(TaskFuncParams t)
{
    const float e = static_cast<const ColorIntensityJob *>(t.work)->exponent;
    intensityRows(t, [e](IntensityRun &run, uint16_t *d, int n) MP_OP_ALWAYS {
        float share[MP_OP_RUN];
        vibranceWeights(run.o, e, share);
        for (int i = 0; i < MP_OP_RUN; ++i)
            share[i] = float(share[i] * 65535.0f);
        for (int c = 0; c < 3; ++c)
            for (int i = 0; i < MP_OP_RUN; ++i)
                run.effect[c][i] =
                    MP_OP_LimitUnits(share[i] * run.effect[c][i] + run.o[c][i] * (65535.0f - share[i]));
        MP_OP_StoreUnitPlanes(d, n, run.effect);
    });
}

void MP_calcPixelColorVibrance_LayerWorker(TaskFuncParams t)
{
    const ColorIntensityJob &job = *static_cast<const ColorIntensityJob *>(t.work);
    LiftedPixel px;
    MP_OP_ForEachPixel(t, job.frame, [&](int x, int y, const uint16_t *s, uint16_t *d) {
        liftAndAdjust(s, t.params, px);
        const float wt = vibranceWeight(px.o, job.exponent);
        float e[3], c[3];
        for (int k = 0; k < 3; ++k)
            e[k] = wt * intensityEffect(px, k) + (1.0f - wt) * px.o[k];
        MP_OP_ComposeMasked(c, px.o, e, x, y, job.frame, t.params);
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16(c[k]);
    });
}

// The frame shared by both drivers; only the row workers differ.
int runColorIntensity(const char *kernel, int width, int height, uint16_t *src, uint16_t *dst, Params *p,
                      MP_TaskFunc plain, MP_TaskFunc masked)
{
    const float e = MP_LogPowExponent(p->p[kIntensityRowStrength][0]);
    const float b = MP_LogPowFactor(e);

    g_job.frame = MP_OP_PrepareFrame(width, height, src, dst, p, kComboRow, kernel);
    g_job.curve.logPowExponent = e;
    g_job.curve.logPowFactor = b;
    g_job.exponent = e;

    const TaskFuncParams tables = MP_OP_Task(p, &g_job.curve);
    MP_OP_RunTable(MP_calcLogPowLut_Worker, tables);
    MP_OP_RunTable(MP_calcLiftedCurveLut_Worker, tables);
    MP_OP_RunTable(MP_calcSplineLutRow1_Worker, tables);
    MP_OP_RunPixelRows(plain, masked, MP_OP_Task(p, &g_job), g_job.frame);
    return MP_SUCCESS;
}

} // namespace

int MP_calcPixelColorIntensity(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runColorIntensity(KernelName::MP_calcPixelColorIntensity, width, height, src, dst, params,
                             MP_calcPixelColorIntensity_Worker, MP_calcPixelColorIntensity_LayerWorker);
}

int MP_calcPixelColorVibrance(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runColorIntensity(KernelName::MP_calcPixelColorVibrance, width, height, src, dst, params,
                             MP_calcPixelColorVibrance_Worker, MP_calcPixelColorVibrance_LayerWorker);
}

MP_KernelRows MP_ColorIntensityRows()
{
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelColorIntensity).storedCpuFlag(2).deviceDisabled(35)
            .haloOf(MP_HaloConstant(0)).spline(1).areas(kIntensityRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelColorVibrance).haloOf(MP_HaloConstant(0)).spline(kIntensityRowMask)
            .areas(kIntensityRowAreas),
    };
    return MP_DeclarationsOf(declarations);
}
