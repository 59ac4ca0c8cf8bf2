// Colour intensity and vibrance: each channel of the lifted colour goes through
// b * ln(1 + x)^e (MP_workLut), the channel sum is restored, and the result is
// faded in by the mask curve of row 1 over luminance (MP_splineLut).
#include "operators/color_intensity.h"

#include <cmath>

#include "engine/area_weighting.h"
#include "engine/lookup_tables.h"
#include "engine/mp_types.h"
#include "operators/lut_workers.h"
#include "operators/operator_frame.h"

namespace {

// Combo and area rows of both operators.
const int kComboRow = 2;
const int kGeometryRow = 3;

struct ColorIntensityJob
{
    SMTLaunchBlock frame;
    SMTPowerLutFields curve;  // e and b of the log-power table
    float exponent;           // e again, for the vibrance weight
};

ColorIntensityJob g_job;

// A value in 16-bit units (already scaled by 65535) to a sample: truncation,
// limited to 0..65535, NaN to 0.
inline uint16_t unitsToU16(float v)
{
    if (!(v > 0.0f))
        return 0;
    if (v >= 65535.0f)
        return 65535;
    return uint16_t(int(v));
}

// The per-pixel values both operators share.
struct LiftedPixel
{
    float o[3];  // source lifted to 0.001 + 0.999 x: the pixel's source colour from here on
    float n[3];  // curve-adjusted colour with the channel sum of o
    float m;     // mask value at the luminance
};

inline void liftAndAdjust(const uint16_t *s, const Params *p, LiftedPixel &px)
{
    for (int c = 0; c < 3; ++c)
        px.o[c] = 0.001f + 0.999f * MP_ToFloat(s[c]);
    const float r = px.o[0], g = px.o[1], b = px.o[2];
    const float l = g * p->lumg + r * p->lumr + b * p->lumb;

    float a[3];
    for (int c = 0; c < 3; ++c)
        a[c] = MP_workLut[MP_OP_ClampIndex(px.o[c] * 65535.0f, MP_TABLE_SIZE - 1)];
    const float sumA = a[0] + a[1] + a[2];
    const float k = sumA > 0.0f ? (r + g + b) / sumA : 1.0f;
    for (int c = 0; c < 3; ++c) {
        const float v = a[c] * k;
        px.n[c] = v < 1.0f ? v : 1.0f;  // min(1, v); a NaN product counts as 1
    }
    // The luminance weights come from the caller's record: an index from a
    // float is always clamped to the table.
    px.m = MP_splineLut[MP_OP_ClampIndex(l * 65535.0f, MP_TABLE_SIZE - 1)];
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
    const float mx = std::fmax(r, std::fmax(g, b));
    const float mn = std::fmin(r, std::fmin(g, b));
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

void MP_calcPixelColorIntensity_Worker(TaskFuncParams t)
{
    const ColorIntensityJob &job = *static_cast<const ColorIntensityJob *>(t.work);
    const int w = job.frame.width;
    LiftedPixel px;
    for (int y = t.first; y < t.end; ++y) {
        const uint16_t *s = job.frame.src + int64_t(y) * w * 3;
        uint16_t *d = job.frame.dst + int64_t(y) * w * 3;
        for (int x = 0; x < w; ++x, s += 3, d += 3) {
            liftAndAdjust(s, t.params, px);
            for (int c = 0; c < 3; ++c)
                d[c] = MP_ToU16Clamped(intensityEffect(px, c));
        }
    }
}

void MP_calcPixelColorIntensity_LayerWorker(TaskFuncParams t)
{
    const ColorIntensityJob &job = *static_cast<const ColorIntensityJob *>(t.work);
    const int w = job.frame.width;
    LiftedPixel px;
    for (int y = t.first; y < t.end; ++y) {
        const uint16_t *s = job.frame.src + int64_t(y) * w * 3;
        uint16_t *d = job.frame.dst + int64_t(y) * w * 3;
        for (int x = 0; x < w; ++x, s += 3, d += 3) {
            liftAndAdjust(s, t.params, px);
            float e[3], c[3];
            for (int k = 0; k < 3; ++k)
                e[k] = intensityEffect(px, k);
            MP_OP_ComposeMasked(c, px.o, e, x, y, job.frame, t.params);
            for (int k = 0; k < 3; ++k)
                d[k] = MP_ToU16(c[k]);
        }
    }
}

void MP_calcPixelColorVibrance_Worker(TaskFuncParams t)
{
    const ColorIntensityJob &job = *static_cast<const ColorIntensityJob *>(t.work);
    const int w = job.frame.width;
    LiftedPixel px;
    for (int y = t.first; y < t.end; ++y) {
        const uint16_t *s = job.frame.src + int64_t(y) * w * 3;
        uint16_t *d = job.frame.dst + int64_t(y) * w * 3;
        for (int x = 0; x < w; ++x, s += 3, d += 3) {
            liftAndAdjust(s, t.params, px);
            const float share = float(vibranceWeight(px.o, job.exponent) * 65535.0f);
            for (int c = 0; c < 3; ++c)
                d[c] = unitsToU16(share * intensityEffect(px, c) + px.o[c] * (65535.0f - share));
        }
    }
}

void MP_calcPixelColorVibrance_LayerWorker(TaskFuncParams t)
{
    const ColorIntensityJob &job = *static_cast<const ColorIntensityJob *>(t.work);
    const int w = job.frame.width;
    LiftedPixel px;
    for (int y = t.first; y < t.end; ++y) {
        const uint16_t *s = job.frame.src + int64_t(y) * w * 3;
        uint16_t *d = job.frame.dst + int64_t(y) * w * 3;
        for (int x = 0; x < w; ++x, s += 3, d += 3) {
            liftAndAdjust(s, t.params, px);
            const float wt = vibranceWeight(px.o, job.exponent);
            float e[3], c[3];
            for (int k = 0; k < 3; ++k)
                e[k] = wt * intensityEffect(px, k) + (1.0f - wt) * px.o[k];
            MP_OP_ComposeMasked(c, px.o, e, x, y, job.frame, t.params);
            for (int k = 0; k < 3; ++k)
                d[k] = MP_ToU16(c[k]);
        }
    }
}

// The frame shared by both drivers; only the row workers differ.
int runColorIntensity(int width, int height, uint16_t *src, uint16_t *dst, Params *p, MP_TaskFunc plain,
                      MP_TaskFunc masked)
{
    // e runs 0..1.25 over the lower half of the slider and 1.25..6.25 over the
    // upper half (e = 1 at 0.4).
    const float s = p->p[0][0];
    const float e = s < 0.5f ? 10.0f * (s * 0.25f) : 10.0f * (s - 0.375f);
    const float b = 1.0f / std::pow(std::log(2.0f), e);

    int mode;
    float opacity;
    MP_OP_ReadCombo(p, kComboRow, &mode, &opacity);
    // Before any job field is written: the area preparation runs its own
    // phases through the thread pool.
    MP_prepareGeometryMethod(width, height, kGeometryRow, p);

    g_job.frame = SMTLaunchBlock{width, height, src, dst, mode, opacity};
    g_job.curve.logPowExponent = e;
    g_job.curve.logPowFactor = b;
    g_job.exponent = e;

    TaskFuncParams tfp{};
    tfp.params = p;
    tfp.work = &g_job.curve;
    MP_OP_RunTable(MP_calcLogPowLut_Worker, tfp);
    MP_OP_RunTable(MP_calcSplineLutRow1_Worker, tfp);

    tfp.work = &g_job;
    MP_OP_RunBandedRows(MP_OP_UseMasked(mode, opacity, p) ? masked : plain, tfp, height, MP_PROGRESS_EVERY_8TH);
    return MP_SUCCESS;
}

} // namespace

int MP_calcPixelColorIntensity(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runColorIntensity(width, height, src, dst, params, MP_calcPixelColorIntensity_Worker,
                             MP_calcPixelColorIntensity_LayerWorker);
}

int MP_calcPixelColorVibrance(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runColorIntensity(width, height, src, dst, params, MP_calcPixelColorVibrance_Worker,
                             MP_calcPixelColorVibrance_LayerWorker);
}
