// What the texture overlay operators share: reading a texture slot (its
// depth and size from the engine, a wrong depth counts as empty), the slot
// and control values with their limits, the hue, saturation and value
// recolouring of a texture colour, and the spline table workers of rows 3
// and 7.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/engine_buffers.h"
#include "engine/lookup_tables.h"
#include "engine/pixel_math.h"
#include "operators/color_look_support.h"
#include "operators/lut_workers.h"
#include "operators/operator_frame.h"

// A control value limited to 0..1; NaN gives `fallback` (the catalogue
// default), so no count, slot, loop or rectangle ever comes from a wild value.
inline float MP_OverlayUnit(float v, float fallback)
{
    if (std::isnan(v))
        return fallback;
    return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
}

// The slot of a texture slider: first + trunc(p (last - first) + 0.05).
inline int MP_OverlaySlot(float p, int first, int last)
{
    return first + int(p * float(last - first) + 0.05f);
}

// A texture slot as the overlay reads it: its pixels when the slot holds a
// block of the expected depth (3 or 6 bytes per pixel) at least minWidth x
// minHeight texels, else null (the operator then counts the slot as empty).
struct MP_OverlayTexture
{
    const void *data = nullptr;
    int width = 0, height = 0;
    const uint8_t *bytes() const { return static_cast<const uint8_t *>(data); }
    const uint16_t *words() const { return static_cast<const uint16_t *>(data); }
};

inline MP_OverlayTexture MP_ReadOverlayTexture(int slot, int bytesPerPixel, int minWidth = 1, int minHeight = 1)
{
    MP_OverlayTexture t;
    const MP_TextureSlot texture = MP_WaitForTexture(slot);
    const void *data = texture.data;
    const int w = texture.width, h = texture.height;
    if (!data || texture.bytesPerPixel != bytesPerPixel || w < minWidth || h < minHeight || w <= 0 ||
        h <= 0)
        return t;
    t.data = data;
    t.width = w;
    t.height = h;
    return t;
}

// ---- Recolouring of a texture colour ------------------------------------------------
// Hue, saturation and value of the colour (a grey gets S = 0.001 / V, black
// stays black), the saturation moved by `saturation` and kept within
// 0.001..1, the hue turned by `hueTurns` whole turns times 360 degrees and
// wrapped once, and back with sectors of 0.016666666.
inline void MP_RecolourTexel(const float *t, float hueTurns, float saturation, float *o)
{
    const MP_HSV c = MP_OP_ToHSV(t[0], t[1], t[2]);
    const float v = c.v < 1.0f ? c.v : 1.0f;
    const float s = MP_OP_LimitSaturation(c.s + saturation);
    float h = c.h + hueTurns * 360.0f;
    if (h < 0.0f)
        h += 360.0f;
    if (h >= 360.0f)
        h -= 360.0f;
    o[0] = t[0];
    o[1] = t[1];
    o[2] = t[2];
    MP_OP_FromHSV(o, h, s, v);
}

// The light textures' variant: recoloured, and with a raised saturation the
// bright parts keep their own colour (mixed back by their mean, 0.33333).
inline void MP_RecolourLight(const float *t, float hueTurns, float saturation, float *o)
{
    MP_RecolourTexel(t, hueTurns, saturation, o);
    if (saturation > 0.0f) {
        const float mu = (t[0] + t[1] + t[2]) * 0.33333f;
        for (int k = 0; k < 3; ++k)
            o[k] = o[k] * (1.0f - mu) + mu * t[k];
    }
}

// ---- Tables -------------------------------------------------------------------------

// MP_splineLut from the spline of the kernel's row Row.
template <int Row>
inline void MP_calcSplineLutRow_Worker(TaskFuncParams t)
{
    MP_SplineRowTable(t.params->p[Row], MP_splineLut, t.first, t.end);
}

// MP_workLut (the curve table) from the spline of the kernel's row Row.
template <int Row>
inline void MP_calcWorkLutRow_Worker(TaskFuncParams t)
{
    MP_SplineRowTable(t.params->p[Row], MP_workLut, t.first, t.end);
}

// Progress at a fraction of the dispatcher's range.
inline void MP_OverlayProgress(float fraction)
{
    MP_OP_ReportProgress(fraction, 1.0f);
}

// A spline table index from a 0..1 value: trunc(65535 v) & 0xFFFF.
inline int MP_OverlayIndex(float v)
{
    return MP_OP_WrapIndex(65535.0f * v);
}

// The head of a job block from the combo row (no areas prepared).
inline SMTLaunchBlock MP_OverlayFrame(int width, int height, const uint16_t *src, uint16_t *dst,
                                      const Params *params, int comboRow)
{
    int mode;
    float opacity;
    MP_OP_ReadCombo(params, comboRow, &mode, &opacity);
    return SMTLaunchBlock{width, height, src, dst, mode, opacity};
}

// The rows of a pointwise overlay worker. The job block (Job, passed through
// TaskFuncParams::work) starts with its frame head; Op::effect(job, params,
// x, y, s, o, e, masked) fills the effect colour e of pixel (x, y) from its
// samples s and their floats o. The plain worker stores e limited to 0..1;
// the masked one composes e with blend, opacity and area weight.
template <class Job, class Op, bool Masked>
void MP_OverlayRows(TaskFuncParams t)
{
    const Job &job = *static_cast<const Job *>(t.work);
    const Params *p = t.params;
    MP_OP_ForEachPixel(t, job.frame, [&](int x, int y, const uint16_t *s, uint16_t *d) {
        const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
        float e[3];
        Op::effect(job, p, x, y, s, o, e, Masked);
        if (!Masked) {
            for (int k = 0; k < 3; ++k)
                d[k] = MP_ToU16Clamped(e[k]);
            return;
        }
        float c[3];
        MP_OP_ComposeMasked(c, o, e, x, y, job.frame, p);
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16(c[k]);
    });
}
