// Line gradients. The distance of a pixel (x/W, y/H) to the infinite line
// through the row's two points, in normalised coordinates.
#include "operators/tilt_gradients.h"

#include <algorithm>
#include <cmath>

#include "engine/kernel_names.h"
#include "engine/lookup_tables.h"
#include "engine/mp_types.h"
#include "engine/pixel_math.h"
#include "operators/color_look_support.h"
#include "operators/lut_workers.h"
#include "operators/operator_frame.h"

namespace {

// Holds the line in the form the distance needs: image size, first point, direction and squared
// length. The set method has to run before the first distance is asked for, and again when the
// image size or the row changes.
struct LineDistance
{
    float W, H, x1, y1, dx, dy, L2;
    void set(int w, int h, const float *row)
    {
        W = float(w);
        H = float(h);
        x1 = row[0];
        y1 = row[1];
        dx = row[2] - row[0];
        dy = row[3] - row[1];
        L2 = dx * dx + dy * dy;
        // Two equal points give a squared length of 0, which would divide by zero below. With dx =
        // dy = 0 the projection is then 0 for any non-zero L2, so the distance becomes the one to
        // that single point and the gradient turns circular in normalised coordinates. Written as
        // a negation, the test also catches NaN.
        if (!(L2 > 0.0f))
            L2 = 0.001f;
    }
    // Projects the pixel onto the direction (l is the position along it, not limited to 0..1,
    // hence the infinite line) and measures what is left over. For the points (0, 0.5) and (1,
    // 0.5), a pixel at y = H / 4 has l = ux, ex = 0, ey = -0.25 and so the distance 0.25.
    float operator()(int x, int y) const
    {
        const float ux = float(x) / W - x1, uy = float(y) / H - y1;
        const float l = (dx * ux + dy * uy) / L2;
        const float ex = ux - l * dx, ey = uy - l * dy;
        return std::sqrt(ex * ex + ey * ey);
    }
};

// ---- Colour gradient -----------------------------------------------------------------

struct TiltColorJob
{
    SMTLaunchBlock frame;
    LineDistance line;
    float band, intensity, tint[3];
};

TiltColorJob g_color;

// c (and the result) in the units of the worker: 16-bit levels (scale 65535)
// or fractions (scale 1).
inline void tiltColor(const TiltColorJob &j, const Params *p, int x, int y, const float *c, float scale, float *out)
{
    // Blend weight: 0 on the line, rising linearly to 1. The band already holds twice the width
    // control, so a width of 0.5 reaches the full effect at distance 0.5, and a larger width
    // reaches it nearer the line.
    const float M = std::min(1.0f, 2.0f * j.band * j.line(x, y));
    const float lum = (p->lumr * c[0] + p->lumg * c[1] + p->lumb * c[2]) / scale;
    float t[3];
    // The tinted side is the tint times the pixel's luminance; lum is a fraction, so scale brings
    // it back to the units of c.
    for (int k = 0; k < 3; ++k)
        t[k] = j.tint[k] * scale * M * lum + c[k] * (1.0f - M);
    const float lum2 = (p->lumr * t[0] + p->lumg * t[1] + p->lumb * t[2]) / scale;
    // Pulls the result back to the luminance it had before tinting: intensity 0 gives q = 1,
    // intensity 1 nearly the full ratio. With lum = 0.4 and lum2 = 0.2, q is about 1.99. The 0.001
    // keeps the division finite for black pixels.
    const float q = (1.0f - j.intensity) + j.intensity * lum / (lum2 + 0.001f);
    for (int k = 0; k < 3; ++k)
        out[k] = std::min(scale, t[k] * q);
}

void MP_calcPixelTiltColor_Worker(TaskFuncParams t)
{
    const TiltColorJob &j = *static_cast<const TiltColorJob *>(t.work);
    MP_OP_ForEachPixel(t, j.frame, [&](int x, int y, const uint16_t *s, uint16_t *d) {
        const float c[3] = {float(s[0]), float(s[1]), float(s[2])};
        float o[3];
        tiltColor(j, t.params, x, y, c, 65535.0f, o);
        for (int k = 0; k < 3; ++k)
            d[k] = MP_UnitsToU16(o[k]);
    });
}

void MP_calcPixelTiltColor_LayerWorker(TaskFuncParams t)
{
    const TiltColorJob &j = *static_cast<const TiltColorJob *>(t.work);
    MP_OP_ForEachPixel(t, j.frame, [&](int x, int y, const uint16_t *s, uint16_t *d) {
        const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
        float e[3], c[3];
        tiltColor(j, t.params, x, y, o, 1.0f, e);
        MP_OP_ComposeMasked(c, o, e, x, y, j.frame, t.params);
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16Clamped(c[k]);
    });
}

// ---- Brightness gradient -------------------------------------------------------------

struct TiltGammaJob
{
    SMTLaunchBlock frame;
    LineDistance line;
    SMTPowerLutFields pow;  // powExponent = g
    float softness;         // (2 p + 1) / 2, applied to dist^2
};

TiltGammaJob g_gamma;

// The plain worker's integer table: level 0 maps like level 1.
void MP_calcTiltGammaIntLut_Worker(TaskFuncParams t)
{
    // Holding the base at 1 or more keeps 0 out of the power, so black is lifted too: with
    // exponent 0.1, levels 0 and 1 both map to about 21600.
    const float g = static_cast<const TiltGammaJob *>(t.work)->pow.powExponent;
    for (int i = t.first; i < t.end; ++i)
        MP_intLUT[i] = MP_TruncClamp(std::pow(float(std::max(1, i)) / 65535.0f, g) * 65535.0f, 0, 65535);
}

// The shared table worker expects the power fields themselves as its work pointer, so the task is
// copied and redirected to them, keeping its index range.
void MP_calcTiltGammaPow_Worker(TaskFuncParams t)
{
    TaskFuncParams u = t;
    u.work = &static_cast<TiltGammaJob *>(t.work)->pow;
    MP_calcPowLut_Worker(u);
}

// The distance raised to 2 p + 1, limited to 1: at distance 0.5, p = 0 gives 0.5 and p = 1 gives
// 0.125, a flatter start near the line.
inline float gammaWeight(const TiltGammaJob &j, int x, int y)
{
    const float d = j.line(x, y);
    return std::min(1.0f, std::pow(d * d, j.softness));
}

void MP_calcPixelTiltGamma_Worker(TaskFuncParams t)
{
    const TiltGammaJob &j = *static_cast<const TiltGammaJob *>(t.work);
    MP_OP_ForEachPixel(t, j.frame, [&](int x, int y, const uint16_t *s, uint16_t *d) {
        // Weight in 14-bit fixed point. Both shares add up to 16384, so the shifted sum stays
        // within 0..65535: w16 = 8192 between 40000 and 20000 gives 30000.
        const int64_t w16 = MP_TruncClamp(gammaWeight(j, x, y) * 16384.0f, 0, 16384);
        for (int k = 0; k < 3; ++k)
            d[k] = uint16_t((w16 * MP_intLUT[s[k]] + (16384 - w16) * s[k]) >> 14);
    });
}

void MP_calcPixelTiltGamma_LayerWorker(TaskFuncParams t)
{
    const TiltGammaJob &j = *static_cast<const TiltGammaJob *>(t.work);
    MP_OP_ForEachPixel(t, j.frame, [&](int x, int y, const uint16_t *s, uint16_t *d) {
        const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
        const float w = gammaWeight(j, x, y);
        float e[3], c[3];
        for (int k = 0; k < 3; ++k)
            e[k] = w * MP_workLut[MP_ClampIndex(o[k] * 65535.0f, 65535)] + (1.0f - w) * o[k];
        MP_OP_ComposeMasked(c, o, e, x, y, j.frame, t.params);
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16Clamped(c[k]);
    });
}

} // namespace

int MP_calcPixelTiltColor(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    g_color.frame =
        MP_OP_PrepareFrame(width, height, src, dst, params, kTiltColorRowBlend, KernelName::MP_calcPixelTiltColor);
    g_color.line.set(width, height, params->p[kTiltColorRowLine]);
    g_color.band = 2.0f * params->p[kTiltColorRowWidth][0];
    g_color.intensity = params->p[kTiltColorRowIntensity][0];
    // The colour sits in columns 2 to 4 of its row.
    for (int c = 0; c < 3; ++c)
        g_color.tint[c] = params->p[kTiltColorRowTint][2 + c];
    MP_OP_RunLookRows(MP_calcPixelTiltColor_Worker, MP_calcPixelTiltColor_LayerWorker, MP_OP_Task(params, &g_color),
                      g_color.frame, MP_PROGRESS_EVERY_8TH);
    return MP_SUCCESS;
}

int MP_calcPixelTiltGamma(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    g_gamma.frame =
        MP_OP_PrepareFrame(width, height, src, dst, params, kTiltGammaRowBlend, KernelName::MP_calcPixelTiltGamma);
    g_gamma.line.set(width, height, params->p[kTiltGammaRowLine]);
    // A brightness of 0.5 gives exponent 1, which changes nothing; 1 gives 0.1 (brighter) and 0
    // gives 1.9 cubed, about 6.86 (darker). Both branches meet at 1, so the control has no jump
    // there.
    const float b = (1.0f - params->p[kTiltGammaRowBrightness][0]) * 1.8f + 0.1f;
    g_gamma.pow.powExponent = b > 1.0f ? b * b * b : b;
    g_gamma.softness = (2.0f * params->p[kTiltGammaRowSoftness][0] + 1.0f) / 2.0f;
    const TaskFuncParams tfp = MP_OP_Task(params, &g_gamma);
    // Decided once for both runs below, because table and row worker must match: the plain worker
    // reads MP_intLUT, the masked one MP_workLut. The table has to be filled before the rows
    // start.
    const bool masked = MP_OP_UseMasked(g_gamma.frame, params);
    MP_OP_RunTable(masked ? MP_calcTiltGammaPow_Worker : MP_calcTiltGammaIntLut_Worker, tfp);
    MP_OP_RunBandedRows(masked ? MP_calcPixelTiltGamma_LayerWorker : MP_calcPixelTiltGamma_Worker, tfp, height,
                        MP_PROGRESS_EVERY_8TH);
    return MP_SUCCESS;
}

MP_KernelRows MP_TiltGradientRows()
{
    static const MP_KernelTableRow rows[] = {
        MP_KERNEL_ROW(MP_calcPixelTiltColor),
        MP_KERNEL_ROW(MP_calcPixelTiltGamma),
    };
    return MP_RowsOf(rows);
}
