// Greyscale, colour filter, under-water and solarize: per-pixel looks in one
// banded row phase each, no tables and no scratch memory.
#include "operators/colour/greyscale_filters.h"

#include <cmath>

#include "engine/kernel_names.h"
#include "engine/mp_types.h"
#include "operators/color_look_support.h"
#include "operators/operator_frame.h"

namespace {

// ---- Greyscale ------------------------------------------------------------------

struct GreyscaleJob
{
    SMTLaunchBlock frame;
    float share[7];  // red, yellow, green, cyan, blue, violet, red again (at 360 degrees)
};

// Filled by MP_calcPixelGreyscale before its rows start, then only read by the workers, which
// reach it through t.work. There is a single instance, so calls of this operator must not overlap.
// g_filter, g_water and g_solarize follow the same pattern.
GreyscaleJob g_grey;

// Grey value in the units of R, G, B (16-bit levels in both workers).
inline float greyOf(float R, float G, float B, const float *share)
{
    const float m = (R + G + B) * 0.3333f;
    const float mx = MP_OP_Max3(R, G, B);
    const float mn = MP_OP_Min3(R, G, B);
    float span = mx - mn;
    // A grey pixel has span 0. The floor keeps the divisions below finite, and since its channel
    // differences are 0 it gets hue 0 and a saturation of at most 0.001.
    if (!(span > 0.0f))
        span = 0.001f;
    float h = 0.0f, sat = 0.0f;
    // Black skips this block: its saturation stays 0 and its mean is 0, so the result is 0.
    if (mx > 0.0f) {
        sat = span / mx;
        float q;
        // Ties go to red first, then green. Full yellow (R = G, B = 0) takes the red branch with q
        // = 1, which is hue 60.
        if (mx == R)
            q = (G - B) / span;
        else if (mx == G)
            q = (B - R) / span + 2.0f;
        else
            q = (R - G) / span + 4.0f;
        h = 60.0f * q;
        // Reds that lean to blue come out negative: R = 1, G = 0, B = 0.5 gives q = -0.5, so -30
        // becomes 330.
        if (h < 0.0f)
            h += 360.0f;
    }
    // Sector j of the hue: [60 j, 60 (j + 1)); a hue rounded up to 360 takes
    // the last sector, whose right anchor is red again.
    int j = 0;
    // The bound j < 5 also keeps share[j + 1] inside the seven entries.
    while (j < 5 && h >= 60.0f * float(j + 1))
        ++j;
    // Linear mix of the two nearest anchors; the last factor is 1/60. Hue 90 lands in sector 1 and
    // takes half of yellow and half of green.
    const float s = (share[j] * (60.0f * float(j + 1) - h) + share[j + 1] * (h - 60.0f * float(j))) * 0.016666668f;
    // Saturation decides how much the share counts: a grey keeps its mean m whatever the controls
    // say, a pure red becomes share[0] * m.
    return (s * sat + (1.0f - sat)) * m;
}

void MP_calcPixelGreyscale_Worker(TaskFuncParams t)
{
    const GreyscaleJob &job = *static_cast<const GreyscaleJob *>(t.work);
    MP_OP_ForEachPixel(t, job.frame, [&](int, int, const uint16_t *s, uint16_t *d) {
        // v is computed from all three source channels before any is written, which running in
        // place depends on.
        const uint16_t v = MP_UnitsToU16(greyOf(float(s[0]), float(s[1]), float(s[2]), job.share));
        d[0] = d[1] = d[2] = v;
    });
}

void MP_calcPixelGreyscale_LayerWorker(TaskFuncParams t)
{
    const GreyscaleJob &job = *static_cast<const GreyscaleJob *>(t.work);
    MP_OP_MaskedRows<MP_WRITE_TRUNC>(t, job.frame, [&](const uint16_t *s, const float *, float *e) {
        // The clamp matters: full yellow has a mean of about 43686, and a share of 2 lifts that to
        // about 87371, or 1.33 in unit scale.
        const float g = MP_ClampUnit(greyOf(float(s[0]), float(s[1]), float(s[2]), job.share) * MP_INV65535);
        e[0] = e[1] = e[2] = g;
    });
}

// ---- Colour filter --------------------------------------------------------------

struct ColorFilterJob
{
    SMTLaunchBlock frame;
    float filter[3];  // Fr, Fg, Fb
    float keep;       // k = 1 - bleach
};

ColorFilterJob g_filter;

// Anchors 60 degrees apart, starting at red. The blocked channels are 0.1 and not 0, so at
// intensity 0.25, where the anchor is used as it is, they still carry a little weight.
const float kFilterAnchors[6][3] = {
    {1.0f, 0.1f, 0.1f}, {1.0f, 1.0f, 0.1f}, {0.1f, 1.0f, 0.1f},
    {0.1f, 1.0f, 1.0f}, {0.1f, 0.1f, 1.0f}, {1.0f, 0.1f, 1.0f},
};

// The filter colour of a hue control and an intensity control. The anchor
// index is taken modulo 6 into 0..5 whatever the control holds: a negative or
// huge hue (or NaN, read as 0) never indexes outside the wheel.
void filterColour(float hueControl, float intensityControl, float *f)
{
    float h = hueControl * 6.0f;
    // The difference is NaN for infinities as well as for NaN, so both become 0 before the
    // conversion to int.
    if (!(h - h == 0.0f))
        h = 0.0f;
    h = std::fmod(h, 6.0f);  // exact: keeps trunc(h) mod 6 and the fraction
    const int n = int(h);
    // Hue 0.25 gives h = 1.5: anchor 1 (yellow) and anchor 2 (green) in equal parts, so the base
    // colour is (0.55, 1, 0.1). Hue 1 gives h = 6, which fmod folds back to red.
    const float frac = h - std::floor(h);
    const int a0 = ((n % 6) + 6) % 6;
    const int a1 = (a0 + 1) % 6;
    const float o = intensityControl * 4.0f;
    for (int c = 0; c < 3; ++c) {
        const float base = frac * kFilterAnchors[a1][c] + (1.0f - frac) * kFilterAnchors[a0][c];
        // Intensity 0 gives 0.5 in every channel, an even weighting; 0.25 (o = 1) gives the anchor
        // colour itself. Beyond that the line extrapolates: at intensity 1 an anchor value of 1
        // becomes 2.5 and 0.1 becomes -1.1, so blocked colours count against the brightness.
        f[c] = (1.0f - o) * 0.5f + o * base;
    }
}

// One pixel in units of full scale `full` (65535 for the plain worker, 1 for
// the masked one); out is limited to 0..full.
inline void filterPixel(const float *x, const ColorFilterJob &job, float full, float *out)
{
    const float fr = job.filter[0], fg = job.filter[1], fb = job.filter[2];
    float div = fr + fg + fb;
    if (!(div > 0.0f))
        div = 1.0f;
    // Brightness seen through the filter, as a weighted mean. With the plain red anchor (1, 0.1,
    // 0.1) a pure red gives 1 / 1.2 = 0.83 of full scale and a pure green 0.08. It can be negative
    // when weights are; the limit on out takes care of that.
    float db = (x[1] * fg + x[0] * fr + x[2] * fb) / div;
    if (db > full)
        db = full;
    float m = (x[0] + x[1] + x[2]) * 0.33333f;
    // Avoids dividing by 0 for a black pixel.
    if (!(m >= 0.001f))
        m = 0.001f;
    // With k = 1 the pixel keeps its channel ratios and is scaled so that its mean becomes db.
    // With k = 0 every channel is db, a plain grey.
    const float k = job.keep;
    for (int c = 0; c < 3; ++c)
        out[c] = MP_Limit(db * (1.0f - k) + x[c] * (db / m) * k, 0.0f, full);
}

void MP_calcPixelColorFilter_Worker(TaskFuncParams t)
{
    const ColorFilterJob &job = *static_cast<const ColorFilterJob *>(t.work);
    MP_OP_ForEachPixel(t, job.frame, [&](int, int, const uint16_t *s, uint16_t *d) {
        const float x[3] = {float(s[0]), float(s[1]), float(s[2])};
        float out[3];
        // The result goes to a local array first because s and d may be the same pixel. It is
        // already within 0..65535, so the cast below only drops the fraction.
        filterPixel(x, job, 65535.0f, out);
        for (int c = 0; c < 3; ++c)
            d[c] = uint16_t(int(out[c]));
    });
}

void MP_calcPixelColorFilter_LayerWorker(TaskFuncParams t)
{
    const ColorFilterJob &job = *static_cast<const ColorFilterJob *>(t.work);
    MP_OP_MaskedRows<MP_WRITE_TRUNC>(t, job.frame,
                                     [&](const uint16_t *, const float *o, float *e) { filterPixel(o, job, 1.0f, e); });
}

// ---- Under water ------------------------------------------------------------------

struct UnderWaterJob
{
    SMTLaunchBlock frame;
    float depth;
};

UnderWaterJob g_water;

// 14-bit channel factors of row y: red fades first, green from depth 0.25,
// blue from depth 0.5.
inline void waterFactors(int y, const UnderWaterJob &job, int64_t *f)
{
    // The row position adds from 0 at the top to almost 0.2 at the bottom, so lower rows look
    // deeper. y must therefore count from the top of the full image, not from the top of the band.
    const float r = float(y) / float(job.frame.height) * 0.2f + job.depth;
    const float starts[3] = {0.0f, 0.25f, 0.5f};
    // At depth 0.3 the top row keeps about 0.55 of red, 0.925 of green and all of blue. Red is
    // gone once r reaches about 0.67.
    for (int c = 0; c < 3; ++c)
        f[c] = 16384 - MP_Weight14(MP_Limit((r - starts[c]) * 1.5f, 0.0f, 1.0f));
}

void MP_calcPixelUnderWater_Worker(TaskFuncParams t)
{
    const UnderWaterJob &job = *static_cast<const UnderWaterJob *>(t.work);
    const int w = job.frame.width;
    for (int y = t.first; y < t.end; ++y) {
        int64_t f[3];
        waterFactors(y, job, f);
        // The offset is widened to 64 bits before multiplying, so large images do not overflow
        // int.
        const uint16_t *s = job.frame.src + int64_t(y) * w * 3;
        uint16_t *d = job.frame.dst + int64_t(y) * w * 3;
        for (int i = 0; i < 3 * w; i += 3)
            for (int c = 0; c < 3; ++c)
                d[i + c] = uint16_t((f[c] * s[i + c]) >> 14);
    }
}

void MP_calcPixelUnderWater_LayerWorker(TaskFuncParams t)
{
    const UnderWaterJob &job = *static_cast<const UnderWaterJob *>(t.work);
    // No row has index -1, so the first pixel of the task fills f before it is read. After that f
    // is recomputed only when the row changes.
    int factorRow = -1;
    int64_t f[3];
    MP_OP_ForEachPixel(t, job.frame, [&](int x, int y, const uint16_t *s, uint16_t *d) {
        if (y != factorRow) {
            waterFactors(y, job, f);
            factorRow = y;
        }
        const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
        float e[3], c[3];
        // Uses the same integer product as the plain worker, so the effect colour matches it
        // before blending.
        for (int k = 0; k < 3; ++k)
            e[k] = float((f[k] * s[k]) >> 14) * MP_INV65535;
        MP_OP_ComposeMasked(c, o, e, x, y, job.frame, t.params);
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16(c[k]);
    });
}

// ---- Solarize ----------------------------------------------------------------------

struct SolarizeJob
{
    SMTLaunchBlock frame;
    float strength;  // K = row 0 * 5 + 0.999
};

SolarizeJob g_solarize;

inline void solarizePixel(const float *o, const Params *p, float k, float *e)
{
    const float r = o[0], g = o[1], b = o[2];
    const float l = g * p->lumg + r * p->lumr + b * p->lumb;
    float bright = k * l;
    // Folds the brightness into 0..2. Two subtractions are enough for the control's range: K is at
    // most 5.999, and for a luminance of 1 that leaves 1.999.
    for (int i = 0; i < 2 && bright >= 2.0f; ++i)
        bright -= 2.0f;
    // Black, or a brightness that folds to exactly 0, keeps its colour; this also keeps a black
    // pixel away from the division by mx.
    if (bright > 0.0f && l > 0.0f) {
        const float n = 1.0f / std::sqrt(r * r + g * g + b * b + 0.001f);
        const float nr = r * n, ng = g * n, nb = b * n;
        // A triangle wave: brightness rises up to 1 and falls again up to 2, so 1.5 gives 0.5.
        const float t = bright > 1.0f ? 2.0f - bright : bright;
        const float mx = MP_OP_Max3(nr, ng, nb);
        // The scale n cancels out, so the largest channel becomes t and the others keep their
        // ratio to it: (0.5, 0.25, 0) with t = 0.8 gives (0.8, 0.4, 0).
        e[0] = nr * t / mx;
        e[1] = ng * t / mx;
        e[2] = nb * t / mx;
    } else {
        e[0] = r;
        e[1] = g;
        e[2] = b;
    }
}

// Clamped writes: a strength far beyond the control's range folds to a
// negative brightness, and wild weights can make the largest channel 0.
void MP_calcPixelColorSolarize_Worker(TaskFuncParams t)
{
    const SolarizeJob &job = *static_cast<const SolarizeJob *>(t.work);
    MP_OP_PlainRows<MP_WRITE_CLAMPED>(t, job.frame, [&](const uint16_t *, const float *o, float *e) {
        solarizePixel(o, t.params, job.strength, e);
    });
}

void MP_calcPixelColorSolarize_LayerWorker(TaskFuncParams t)
{
    const SolarizeJob &job = *static_cast<const SolarizeJob *>(t.work);
    MP_OP_MaskedRows<MP_WRITE_TRUNC>(t, job.frame, [&](const uint16_t *, const float *o, float *e) {
        solarizePixel(o, t.params, job.strength, e);
    });
}

} // namespace

int MP_calcPixelGreyscale(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    g_grey.frame =
        MP_OP_PrepareFrame(width, height, src, dst, params, kGreyscaleRowBlend, KernelName::MP_calcPixelGreyscale);
    // Needs the six colour rows to be consecutive and in the order of share. A control at 0.5
    // gives share 1, the plain mean.
    for (int k = 0; k < 6; ++k)
        g_grey.share[k] = params->p[kGreyscaleRowRed + k][0] * 2.0f;
    // Must follow the loop, since it copies the red share just read.
    g_grey.share[6] = g_grey.share[0];
    MP_OP_RunLookRows(MP_calcPixelGreyscale_Worker, MP_calcPixelGreyscale_LayerWorker, MP_OP_Task(params, &g_grey),
                      g_grey.frame, MP_PROGRESS_EVERY_4TH);
    return MP_SUCCESS;
}

int MP_calcPixelColorFilter(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    g_filter.frame =
        MP_OP_PrepareFrame(width, height, src, dst, params, kColorFilterRowBlend, KernelName::MP_calcPixelColorFilter);
    filterColour(params->p[kColorFilterRowHue][0], params->p[kColorFilterRowIntensity][0], g_filter.filter);
    g_filter.keep = 1.0f - params->p[kColorFilterRowBleach][0];
    MP_OP_RunLookRows(MP_calcPixelColorFilter_Worker, MP_calcPixelColorFilter_LayerWorker,
                      MP_OP_Task(params, &g_filter), g_filter.frame, MP_PROGRESS_EVERY_4TH);
    return MP_SUCCESS;
}

int MP_calcPixelUnderWater(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    g_water.frame =
        MP_OP_PrepareFrame(width, height, src, dst, params, kUnderWaterRowBlend, KernelName::MP_calcPixelUnderWater);
    g_water.depth = params->p[kUnderWaterRowDepth][0];
    MP_OP_RunLookRows(MP_calcPixelUnderWater_Worker, MP_calcPixelUnderWater_LayerWorker,
                      MP_OP_Task(params, &g_water), g_water.frame, MP_PROGRESS_EVERY_8TH);
    return MP_SUCCESS;
}

int MP_calcPixelColorSolarize(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    g_solarize.frame =
        MP_OP_PrepareFrame(width, height, src, dst, params, kSolarizeRowBlend, KernelName::MP_calcPixelColorSolarize);
    // At control 0, K is 0.999, so a luminance up to 1 stays on the rising side and nothing is
    // inverted. At 1, K is 5.999 and the tones pass through almost three full waves.
    g_solarize.strength = params->p[kSolarizeRowStrength][0] * 5.0f + 0.999f;
    MP_OP_RunLookRows(MP_calcPixelColorSolarize_Worker, MP_calcPixelColorSolarize_LayerWorker,
                      MP_OP_Task(params, &g_solarize), g_solarize.frame, MP_PROGRESS_EVERY_8TH);
    return MP_SUCCESS;
}

MP_KernelRows MP_GreyscaleFilterRows()
{
    // Each result depends on its own pixel alone, hence the halo of 0. Under water also needs the
    // row's place in the full height, hence its whole-image flag.
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelGreyscale).haloOf(MP_HaloConstant(0)).areas(kGreyscaleRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelColorFilter).haloOf(MP_HaloConstant(0)).areas(kColorFilterRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelUnderWater).haloOf(MP_HaloConstant(0)).areas(kUnderWaterRowAreas)
            .with(MP_KernelWholeImage),
        MP_KERNEL_DECLARATION(MP_calcPixelColorSolarize).haloOf(MP_HaloConstant(0)).areas(kSolarizeRowAreas),
    };
    return MP_DeclarationsOf(declarations);
}
