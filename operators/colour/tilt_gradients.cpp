// Line gradients. The distance of a pixel (x/W, y/H) to the infinite line
// through the row's two points, in normalised coordinates.
#include "operators/colour/tilt_gradients.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/engine_buffers.h"
#include "engine/pixel_sampling.h"

#include "engine/kernel_names.h"
#include "engine/lookup_tables.h"
#include "engine/mp_types.h"
#include "engine/pixel_math.h"
#include "operators/color_look_support.h"
#include "operators/line_distance.h"
#include "operators/lut_workers.h"
#include "operators/operator_frame.h"

namespace {

// ---- Fog ----------------------------------------------------------------------------

struct TiltFogJob
{
    SMTLaunchBlock frame;
    // Set once per call from the frame size and the line row, then called per pixel with x and y.
    MP_LineDistance line;
    float k, density, structure, colour[3];
    // Borrowed from the texture slot; nothing here frees it.
    const void *tex;
    int tw, th, texBytes;  // texBytes 3 (8-bit RGB) or 6 (16-bit RGB)
};

TiltFogJob g_fog;

// The fog amount f of a pixel; lum on the 0..1 scale.
inline float fogAmount(const TiltFogJob &j, int x, int y, float lum)
{
    // t grows with the distance and stops at 1, where the factor 1 - t * t below removes the fog.
    // With k = 2 a distance of 0.125 gives t = 0.5 and keeps 75 %; from 0.25 on there is none.
    const float t = std::min(1.0f, 2.0f * j.line(x, y) * j.k);
    // Stretches the texture once over the frame: x = 500 of 1000 in a texture 512 wide reads at
    // 256.
    const float tx = float(x) * float(j.tw) / float(j.frame.width);
    const float ty = float(y) * float(j.th) / float(j.frame.height);
    // The slot is read by its own bytes per pixel, so a 16-bit block is
    // never taken for an 8-bit one (or read past its end).
    const float tex = j.texBytes == 6
                          ? MP_tex2D16intBilinearSeemlessG(tx, ty, j.tw, j.th, static_cast<const uint16_t *>(j.tex))
                          : MP_tex2D8intBilinearSeemlessG(tx, ty, j.tw, j.th, static_cast<const uint8_t *>(j.tex));
    // The last factor thins the fog over bright pixels: at structure 1 a white pixel gets none, at
    // 0 brightness plays no part.
    return tex * (1.0f - t * t) * j.density * (1.0f - lum * j.structure);
}

void MP_calcPixelTiltFog_Worker(TaskFuncParams t)
{
    const TiltFogJob &j = *static_cast<const TiltFogJob *>(t.work);
    const Params *p = t.params;
    MP_OP_ForEachPixel(t, j.frame, [&](int x, int y, const uint16_t *s, uint16_t *d) {
        // Divided back to fractions because fogAmount expects 0..1, whereas the mix below stays in
        // 16-bit levels.
        const float lum = (p->lumr * float(s[0]) + p->lumg * float(s[1]) + p->lumb * float(s[2])) / 65535.0f;
        const float f = fogAmount(j, x, y, lum);
        for (int c = 0; c < 3; ++c)
            d[c] = MP_UnitsToU16(f * j.colour[c] * 65535.0f + (1.0f - f) * float(s[c]));
    });
}

void MP_calcPixelTiltFog_LayerWorker(TaskFuncParams t)
{
    const TiltFogJob &j = *static_cast<const TiltFogJob *>(t.work);
    const Params *p = t.params;
    MP_OP_ForEachPixel(t, j.frame, [&](int x, int y, const uint16_t *s, uint16_t *d) {
        const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
        // The source is already in fractions here, so the luminance needs no division and the fog
        // colour no scaling.
        const float f = fogAmount(j, x, y, p->lumr * o[0] + p->lumg * o[1] + p->lumb * o[2]);
        float e[3], c[3];
        for (int k = 0; k < 3; ++k)
            e[k] = f * j.colour[k] + (1.0f - f) * o[k];
        // Takes x and y as well as the colours, as the mix depends on the position; the clamp to
        // 16 bits follows only after it.
        MP_OP_ComposeMasked(c, o, e, x, y, j.frame, p);
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16Clamped(c[k]);
    });
}

// ---- Colour gradient -----------------------------------------------------------------

struct TiltColorJob
{
    SMTLaunchBlock frame;
    MP_LineDistance line;
    float band, intensity, tint[3];
};

// Filled by MP_calcPixelTiltColor before the rows start; the workers only read it.
TiltColorJob g_color;

// c (and the result) in the units of the worker: 16-bit levels (scale 65535)
// or fractions (scale 1).
inline void tiltColor(const TiltColorJob &j, const Params *p, int x, int y, const float *c, float scale, float *out)
{
    // The opposite of the fog: M is 0 on the line and grows to 1 away from it. As band is twice
    // the width control, a width of 0.5 at distance 0.25 gives M = 0.5.
    const float M = std::min(1.0f, 2.0f * j.band * j.line(x, y));
    const float lum = (p->lumr * c[0] + p->lumg * c[1] + p->lumb * c[2]) / scale;
    float t[3];
    // Mixes the source with the tint scaled by the source luminance, so dark pixels take on a dark
    // tint.
    for (int k = 0; k < 3; ++k)
        t[k] = j.tint[k] * scale * M * lum + c[k] * (1.0f - M);
    const float lum2 = (p->lumr * t[0] + p->lumg * t[1] + p->lumb * t[2]) / scale;
    // Pulls the brightness back towards that of the source: at intensity 1, lum = 0.4 and lum2 =
    // 0.2 give q = 0.4 / 0.201, about 1.99. At intensity 0 q is 1. The 0.001 keeps the divisor
    // above 0 when the mixed colour is black.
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
        // Scale 1 makes the same function work in fractions, ready for the compose step.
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
    MP_LineDistance line;
    SMTPowerLutFields pow;  // powExponent = g
    float softness;         // (2 p + 1) / 2, applied to dist^2
};

TiltGammaJob g_gamma;

// The plain worker's integer table: level 0 maps like level 1.
void MP_calcTiltGammaIntLut_Worker(TaskFuncParams t)
{
    const float g = static_cast<const TiltGammaJob *>(t.work)->pow.powExponent;
    // Example for g = 0.5: level 16384 is 0.25 of full scale, its root 0.5, and the entry 32767
    // after truncation.
    for (int i = t.first; i < t.end; ++i)
        MP_intLUT[i] = MP_TruncClamp(std::pow(float(std::max(1, i)) / 65535.0f, g) * 65535.0f, 0, 65535);
}

void MP_calcTiltGammaPow_Worker(TaskFuncParams t)
{
    // Works on a copy of the task, so that only the work pointer changes: MP_calcPowLut_Worker
    // gets the embedded power fields, while the band and the parameters stay those of this task.
    TaskFuncParams u = t;
    u.work = &static_cast<TiltGammaJob *>(t.work)->pow;
    MP_calcPowLut_Worker(u);
}

inline float gammaWeight(const TiltGammaJob &j, int x, int y)
{
    // Squaring first makes the base non-negative for the power. As softness is (2 p + 1) / 2, the
    // weight equals the distance to the power 2 p + 1: at distance 0.5 it is 0.5 for p = 0 and
    // 0.125 for p = 1. Distances above 1 are capped.
    const float d = j.line(x, y);
    return std::min(1.0f, std::pow(d * d, j.softness));
}

void MP_calcPixelTiltGamma_Worker(TaskFuncParams t)
{
    const TiltGammaJob &j = *static_cast<const TiltGammaJob *>(t.work);
    MP_OP_ForEachPixel(t, j.frame, [&](int x, int y, const uint16_t *s, uint16_t *d) {
        // The two weights add up to 16384, so the mix stays between its two 16-bit inputs and
        // needs no clamp. With w16 = 4096, a table value of 30000 and a source of 20000 give
        // 22500.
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
        // Reads the float table MP_workLut, not the MP_intLUT of the plain worker, so the matching
        // table phase must have run.
        for (int k = 0; k < 3; ++k)
            e[k] = w * MP_workLut[MP_ClampIndex(o[k] * 65535.0f, 65535)] + (1.0f - w) * o[k];
        MP_OP_ComposeMasked(c, o, e, x, y, j.frame, t.params);
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16Clamped(c[k]);
    });
}

} // namespace

int MP_calcPixelTiltFog(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    // Maps a type of 0..1 to slots 520..527. The 0.05 keeps a value just below a whole step from
    // being truncated to the slot before: 3/7 gives 3.05 and so slot 523.
    const int slot = kTiltFogFirstSlot + MP_TruncClamp(7.0f * params->p[kTiltFogRowType][0] + 0.05f, 0, 7);
    const MP_TextureSlot texture = MP_WaitForTexture(slot);
    const void *tex = texture.data;
    const int tw = texture.width, th = texture.height;
    const int bytes = texture.bytesPerPixel;
    // Tested before g_fog is touched; fogAmount treats anything but 6 bytes as 8-bit RGB, so other
    // formats must stop here.
    if (!tex || tw <= 0 || th <= 0 || (bytes != 3 && bytes != 6)) {
        // No fog texture: the image passes unchanged rather than leaving the
        // target unwritten.
        if (src != dst)
            std::memcpy(dst, src, size_t(width) * size_t(height) * 6);
        return MP_SUCCESS;
    }
    g_fog.frame = MP_OP_PrepareFrame(width, height, src, dst, params, kTiltFogRowBlend, KernelName::MP_calcPixelTiltFog);
    g_fog.line.set(width, height, params->p[kTiltFogRowLine]);
    // Width 0 gives k = 4, so the fog ends at distance 0.125; width 1 gives k = 0, and distance no
    // longer thins it.
    g_fog.k = 4.0f - 4.0f * params->p[kTiltFogRowWidth][0];
    g_fog.density = params->p[kTiltFogRowDensity][0];
    g_fog.structure = params->p[kTiltFogRowStructure][0];
    for (int c = 0; c < 3; ++c)
        g_fog.colour[c] = params->p[kTiltFogRowColour][2 + c];
    g_fog.tex = tex;
    g_fog.tw = tw;
    g_fog.th = th;
    g_fog.texBytes = bytes;
    MP_OP_RunLookRows(MP_calcPixelTiltFog_Worker, MP_calcPixelTiltFog_LayerWorker, MP_OP_Task(params, &g_fog),
                      g_fog.frame, MP_PROGRESS_EVERY_8TH);
    return MP_SUCCESS;
}

int MP_calcPixelTiltColor(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    g_color.frame =
        MP_OP_PrepareFrame(width, height, src, dst, params, kTiltColorRowBlend, KernelName::MP_calcPixelTiltColor);
    g_color.line.set(width, height, params->p[kTiltColorRowLine]);
    g_color.band = 2.0f * params->p[kTiltColorRowWidth][0];
    g_color.intensity = params->p[kTiltColorRowIntensity][0];
    // The tint starts at the third value of its row, as the fog colour does.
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
    // Brightness 0.5 gives b = 1, which changes nothing; 1 gives 0.1 and brightens. Exponents
    // above 1 are cubed, so 0 gives 1.9 cubed, about 6.86, and darkens much more strongly. The two
    // halves meet at 1, without a jump.
    const float b = (1.0f - params->p[kTiltGammaRowBrightness][0]) * 1.8f + 0.1f;
    g_gamma.pow.powExponent = b > 1.0f ? b * b * b : b;
    g_gamma.softness = (2.0f * params->p[kTiltGammaRowSoftness][0] + 1.0f) / 2.0f;
    const TaskFuncParams tfp = MP_OP_Task(params, &g_gamma);
    // Decided once and used for both phases, because each row worker depends on its own table: the
    // layer worker on MP_workLut, the plain one on MP_intLUT.
    const bool masked = MP_OP_UseMasked(g_gamma.frame, params);
    MP_OP_RunTable(masked ? MP_calcTiltGammaPow_Worker : MP_calcTiltGammaIntLut_Worker, tfp);
    MP_OP_RunBandedRows(masked ? MP_calcPixelTiltGamma_LayerWorker : MP_calcPixelTiltGamma_Worker, tfp, height,
                        MP_PROGRESS_EVERY_8TH);
    return MP_SUCCESS;
}

MP_KernelRows MP_TiltGradientRows()
{
    // Pixels read no neighbours, hence halo 0, but the line distance and the fog texture position
    // are taken from the frame's full size, so a partial frame would move both.
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelTiltFog).haloOf(MP_HaloConstant(0)).areas(kTiltFogRowAreas)
            .with(MP_KernelWholeImage),
        MP_KERNEL_DECLARATION(MP_calcPixelTiltColor).haloOf(MP_HaloConstant(0)).areas(kTiltColorRowAreas)
            .with(MP_KernelWholeImage),
        MP_KERNEL_DECLARATION(MP_calcPixelTiltGamma).haloOf(MP_HaloConstant(0)).areas(kTiltGammaRowAreas)
            .with(MP_KernelWholeImage),
    };
    return MP_DeclarationsOf(declarations);
}
