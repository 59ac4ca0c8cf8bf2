// Helpers the colour-look families share: safe table indices, hue wraps, the
// HSV pair of the hue and saturation operators (steps of 0.016666666, a
// single wrap of the hue) and the pixel phase with a chosen progress cadence.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/lookup_tables.h"
#include "operators/operator_frame.h"

// trunc(x) & 0xFFFF: the low 16 bits of a float index, as the table lookups
// of these operators take them. NaN and values beyond the int range (which
// only wild weights or controls produce) read entry 0 instead of reaching the
// int conversion.
inline int MP_OP_WrapIndex(float x)
{
    if (!(x > -2147483520.0f && x < 2147483520.0f))
        return 0;
    return int(x) & 0xFFFF;
}

// A hue in degrees brought into 0..360 by adding or subtracting 360 while it
// lies outside. Far-out values (a control of 1e30) first take the remainder,
// so the loop ends; NaN and infinities become 0. Within a few turns the steps
// are the plain additions, so ordinary hues keep their exact bytes.
inline float MP_OP_WrapHueLoop(float h)
{
    if (!(h - h == 0.0f))
        return 0.0f;
    if (std::fabs(h) > 3600.0f)
        h = std::fmod(h, 360.0f);
    while (h < 0.0f)
        h += 360.0f;
    while (h >= 360.0f)
        h -= 360.0f;
    return h;
}

// The pixel phase of a pointwise operator with its progress cadence: the
// masked worker when b's blend, opacity or areas ask for it, else the plain one.
inline void MP_OP_RunLookRows(MP_TaskFunc plain, MP_TaskFunc masked, TaskFuncParams tfp, const SMTLaunchBlock &b,
                              MP_ProgressCadence cadence)
{
    MP_OP_RunBandedRows(MP_OP_UseMasked(b, tfp.params) ? masked : plain, tfp, b.height, cadence);
}

// ---- HSV of the hue and saturation operators (channels 0..1, hue in degrees) --

struct MP_HSV
{
    float h, s, v;
};

// max/min of three, comparisons as written (the first operand wins ties).
inline float MP_OP_Max3(float a, float b, float c)
{
    const float m = a > b ? a : b;
    return m > c ? m : c;
}

inline float MP_OP_Min3(float a, float b, float c)
{
    const float m = a < b ? a : b;
    return m < c ? m : c;
}

// To HSV: a zero span counts as 0.001, so a grey gets S = 0.001 / V and H = 0;
// black gives H = S = V = 0. Ties go to red, then green.
inline MP_HSV MP_OP_ToHSV(float r, float g, float b)
{
    const float mx = MP_OP_Max3(r, g, b);
    const float mn = MP_OP_Min3(r, g, b);
    float d = mx - mn;
    if (!(d > 0.0f))
        d = 0.001f;
    if (mx == 0.0f)
        return MP_HSV{0.0f, 0.0f, 0.0f};
    float h;
    if (r == mx)
        h = 60.0f * ((g - b) / d);
    else if (g == mx)
        h = 60.0f * ((b - r) / d + 2.0f);
    else
        h = 60.0f * ((r - g) / d + 4.0f);
    if (h < 0.0f)
        h += 360.0f;
    return MP_HSV{h, d / mx, mx};
}

// Back to RGB with the hue brought into range by one addition or subtraction
// of 360. A sector outside 0..5 (a hue several turns away, or NaN) leaves out
// untouched: the caller fills it with the pixel's own colour first.
inline void MP_OP_FromHSV(float *out, float h, float s, float v)
{
    if (s == 0.0f) {
        out[0] = out[1] = out[2] = v;
        return;
    }
    if (h < 0.0f)
        h += 360.0f;
    if (h >= 360.0f)
        h -= 360.0f;
    const float x = h * 0.016666666f;
    const float fi = std::floor(x);
    if (!(fi >= 0.0f && fi <= 5.0f))
        return;
    const int i = int(fi);
    const float f = x - fi;
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (i) {
    case 0: out[0] = v; out[1] = t; out[2] = p; break;
    case 1: out[0] = q; out[1] = v; out[2] = p; break;
    case 2: out[0] = p; out[1] = v; out[2] = t; break;
    case 3: out[0] = p; out[1] = q; out[2] = v; break;
    case 4: out[0] = t; out[1] = p; out[2] = v; break;
    default: out[0] = v; out[1] = p; out[2] = q; break;
    }
}

// A shifted saturation kept within 0.001 .. 1.
inline float MP_OP_LimitSaturation(float s)
{
    if (s > 1.0f)
        s = 1.0f;
    if (s < 0.001f)
        s = 0.001f;
    return s;
}

// ---- Per-channel level tables ----------------------------------------------------

// Plain apply of three 65536-level tables (one per channel) to rows
// [first, end): for operators whose plain result of a sample depends on its
// level and channel only, the table holds exactly the bytes the per-pixel
// arithmetic would write.
inline void MP_OP_ApplyChannelTables(const SMTLaunchBlock &b, const uint16_t (*tables)[MP_TABLE_SIZE], int first,
                                     int end)
{
    const uint16_t *t0 = tables[0], *t1 = tables[1], *t2 = tables[2];
    const int64_t begin = int64_t(first) * b.width * 3;
    const int64_t stop = int64_t(end) * b.width * 3;
    const uint16_t *s = b.src;
    uint16_t *d = b.dst;
    for (int64_t i = begin; i < stop; i += 3) {
        const uint16_t r = s[i], g = s[i + 1], bl = s[i + 2];
        d[i] = t0[r];
        d[i + 1] = t1[g];
        d[i + 2] = t2[bl];
    }
}
