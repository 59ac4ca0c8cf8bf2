// Colour palette and spectrum: one banded row phase, no tables. This HSV
// round trip divides by 60 (the hue operators multiply by 0.016666666), so it
// keeps its own.
#include "operators/colour/color_palette.h"

#include <cmath>

#include "engine/engine_settings.h"
#include "engine/kernel_names.h"
#include "engine/mp_types.h"
#include "operators/color_look_support.h"
#include "operators/operator_frame.h"

namespace {

// One record serves both operators. runPalette fills it before any worker starts, and the workers
// only read it through t.work.
struct PaletteJob
{
    SMTLaunchBlock frame;
    // A slider at 0.5 gives 0 and leaves its band inactive; 0 gives -1 and 1 gives +1.
    float strength[8];  // beta = 2 * slider - 1
};

// Each runPalette call overwrites this single instance, so two calls must not overlap.
PaletteJob g_palette;

// Indexed like strength[], so the order has to follow the rows from kPaletteRowRed to
// kPaletteRowMagenta.
const float kBandColours[8][3] = {
    {1.0f, 0.01f, 0.01f}, {1.0f, 0.5f, 0.01f}, {1.0f, 1.0f, 0.01f}, {0.01f, 1.0f, 0.01f},
    {0.01f, 1.0f, 1.0f},  {0.01f, 0.01f, 1.0f}, {1.0f, 0.01f, 1.0f}, {1.0f, 0.05f, 0.5f},
};
// A higher exponent narrows the band: a closeness of 0.9 still weighs 0.81 with exponent 2 but
// only about 0.28 with 12.
const int kBandExponents[8] = {4, 12, 12, 3, 7, 2, 12, 12};

struct BandVectors
{
    float m[8][3];
};

// Built once per worker call rather than per pixel, since the directions are the same for the
// whole image.
inline BandVectors bandVectors()
{
    BandVectors v;
    for (int k = 0; k < 8; ++k) {
        v.m[k][0] = kBandColours[k][0];
        v.m[k][1] = kBandColours[k][1];
        v.m[k][2] = kBandColours[k][2];
        MP_normalize3(v.m[k][0], v.m[k][1], v.m[k][2]);
    }
    return v;
}

template <bool Spectrum>
inline void palettePixel(const float *x, const PaletteJob &job, const BandVectors &bands, float *out)
{
    const float r = x[0], g = x[1], b = x[2];
    // The offset keeps the length above zero, so a black pixel gets the grey direction instead of
    // a division by zero.
    const float u[3] = {r + 0.001f, g + 0.001f, b + 0.001f};
    const float inv = 1.0f / std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
    const float n[3] = {u[0] * inv, u[1] * inv, u[2] * inv};
    float change = 0.0f;
    for (int k = 0; k < 8; ++k) {
        // Both vectors have unit length and no negative parts, so d is at most about 2.41 and a
        // stays between about 0.19 and 1; the powers below are therefore positive.
        const float d = std::fabs(n[0] - bands.m[k][0]) + std::fabs(n[1] - bands.m[k][1]) +
                        std::fabs(n[2] - bands.m[k][2]);
        const float a = 1.0f - d * 0.3333f;
        float w = a;
        // Starts at 1 because w already holds the first power.
        for (int j = 1; j < kBandExponents[k]; ++j)
            w *= a;
        // The weights are not normalised, so neighbouring bands that both match a pixel add up.
        change += job.strength[k] * w;
    }

    const float v = MP_OP_Max3(r, g, b);
    float delta = v - MP_OP_Min3(r, g, b);
    // A grey pixel would divide by zero in the hue. With 0.001 a grey of 0.5 enters as hue 0 with
    // s = 0.002.
    if (!(delta > 0.0f))
        delta = 0.001f;
    float h = 0.0f, s = 0.0f;
    // Black keeps h = s = 0, which avoids dividing by v.
    if (v > 0.0f) {
        s = delta / v;
        if (v == r)
            h = 60.0f * ((g - b) / delta);
        else if (v == g)
            h = 60.0f * ((b - r) / delta + 2.0f);
        else
            h = 60.0f * ((r - g) / delta + 4.0f);
        // Negative only when red is largest and blue exceeds green: (1, 0, 0.5) gives -30, which
        // becomes 330.
        if (h < 0.0f)
            h += 360.0f;
    }
    // The square root damps the change near grey: s = 0.25 with change 0.2 gives 0.25 + 0.5 * 0.2
    // = 0.35.
    const float s2 = MP_OP_LimitSaturation(s + std::sqrt(s) * change);
    float v2 = v;
    if (Spectrum) {
        // A negative change raises the value, hence the upper limit as well as the lower one.
        v2 = v - 0.5f * change;
        if (v2 > 1.0f)
            v2 = 1.0f;
        if (v2 < 0.001f)
            v2 = 0.001f;
    }
    const float fi = std::floor(h / 60.0f);
    // A hue that rounds up to 360 (sector 6) keeps the pixel's colour.
    if (!(fi >= 0.0f && fi <= 5.0f)) {
        out[0] = r;
        out[1] = g;
        out[2] = b;
        return;
    }
    // Position within the 60-degree sector; t rises with it while q falls. For h = 30 with v2 = s2
    // = 1, f is 0.5, p is 0 and t is 0.5, giving (1, 0.5, 0).
    const float f = h / 60.0f - fi;
    const float p = v2 * (1.0f - s2);
    const float q = v2 * (1.0f - s2 * f);
    const float t = v2 * (1.0f - s2 * (1.0f - f));
    switch (int(fi)) {
    case 0: out[0] = v2; out[1] = t; out[2] = p; break;
    case 1: out[0] = q; out[1] = v2; out[2] = p; break;
    case 2: out[0] = p; out[1] = v2; out[2] = t; break;
    case 3: out[0] = p; out[1] = q; out[2] = v2; break;
    case 4: out[0] = t; out[1] = p; out[2] = v2; break;
    default: out[0] = v2; out[1] = p; out[2] = q; break;
    }
}

// Clamped plain writes: a NaN control reaches the result.
template <bool Spectrum>
void plainWorker(TaskFuncParams t)
{
    const PaletteJob &job = *static_cast<const PaletteJob *>(t.work);
    const BandVectors bands = bandVectors();
    MP_OP_PlainRows<MP_WRITE_CLAMPED>(t, job.frame, [&](const uint16_t *, const float *o, float *e) {
        palettePixel<Spectrum>(o, job, bands, e);
    });
}

template <bool Spectrum>
void maskedWorker(TaskFuncParams t)
{
    const PaletteJob &job = *static_cast<const PaletteJob *>(t.work);
    const BandVectors bands = bandVectors();
    MP_OP_MaskedRows<MP_WRITE_TRUNC>(t, job.frame, [&](const uint16_t *, const float *o, float *e) {
        palettePixel<Spectrum>(o, job, bands, e);
    });
}

void MP_calcPixelColorPalette_PlainWorker(TaskFuncParams t) { plainWorker<false>(t); }
void MP_calcPixelColorPalette_MaskedWorker(TaskFuncParams t) { maskedWorker<false>(t); }
void MP_calcPixelColorSpectrum_PlainWorker(TaskFuncParams t) { plainWorker<true>(t); }
void MP_calcPixelColorSpectrum_MaskedWorker(TaskFuncParams t) { maskedWorker<true>(t); }

int runPalette(int width, int height, uint16_t *src, uint16_t *dst, Params *params, const char *kernel,
               MP_TaskFunc plain, MP_TaskFunc masked)
{
    g_palette.frame = MP_OP_PrepareFrame(width, height, src, dst, params, kPaletteRowBlend, kernel);
    // Relies on the eight colour rows being consecutive in the enum.
    for (int k = 0; k < 8; ++k)
        g_palette.strength[k] = 2.0f * params->p[kPaletteRowRed + k][0] - 1.0f;
    MP_OP_RunLookRows(plain, masked, MP_OP_Task(params, &g_palette), g_palette.frame, MP_PROGRESS_EVERY_4TH);
    return MP_SUCCESS;
}

} // namespace

int MP_calcPixelColorPalette(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runPalette(width, height, src, dst, params, KernelName::MP_calcPixelColorPalette,
                      MP_calcPixelColorPalette_PlainWorker, MP_calcPixelColorPalette_MaskedWorker);
}

int MP_calcPixelColorSpectrum(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runPalette(width, height, src, dst, params, KernelName::MP_calcPixelColorSpectrum,
                      MP_calcPixelColorSpectrum_PlainWorker, MP_calcPixelColorSpectrum_MaskedWorker);
}

MP_KernelRows MP_ColorPaletteRows()
{
    // The window around 0.5 keeps each strength within 0.002 of zero; row 8 is kPaletteRowBlend.
    static constexpr MP_NeutralCondition kNeutralColorPalette[] = {
        MP_InRange(0, 7, 0.499f, 0.501f), MP_AtMost(8, 0.001f),
    };
    // A halo of 0 fits because palettePixel reads nothing but its own pixel.
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelColorPalette).neutralWhen(kNeutralColorPalette).haloOf(MP_HaloConstant(0))
            .areas(kPaletteRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelColorSpectrum).neutralWhen(kNeutralColorPalette).haloOf(MP_HaloConstant(0))
            .areas(kPaletteRowAreas),
    };
    return MP_DeclarationsOf(declarations);
}
