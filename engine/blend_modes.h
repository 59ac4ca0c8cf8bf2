// The 47 blend modes that combine an operator's effect colour with the
// original pixel, and the final per-pixel composition (blend, opacity, clamp).
// Colours are floats, nominally 0..1 (16-bit value / 65535). Everything here
// is inline because most operator workers call it once per pixel.
#pragma once

#include <cmath>

#include "engine/params.h"  // MP_EPSILON
#include "engine/pixel_math.h"

// Mode numbers of the blend selector; 0 and anything outside 1..47 mean
// "effect unchanged".
#define MP_LAYERMETHOD_COUNT 47

namespace mp_blend_detail {

inline float maxf(float a, float b) { return a > b ? a : b; }
inline float minf(float a, float b) { return a < b ? a : b; }

inline float mixf(float a, float b, float t) { return a + (b - a) * t; }

// Vivid light of one channel; hard mix thresholds it.
inline float vividLight(float o, float e)
{
    if (o <= 0.5f)
        return 1.0f - (1.0f - e) / (2.0f * o + MP_EPSILON);
    return e / (2.0f * (1.0f - o) + MP_EPSILON);
}

} // namespace mp_blend_detail

// Writes the blend of original o and effect e for the given mode to out[0..2].
// No opacity and no clamping: modes such as linear burn or divide may leave
// 0..1 here.
inline void MP_calcLayerMethod(float *out, float o_r, float o_g, float o_b, float e_r, float e_g,
                               float e_b, int mode)
{
    using namespace mp_blend_detail;
    const float o[3] = {o_r, o_g, o_b};
    const float e[3] = {e_r, e_g, e_b};
    const float eps = MP_EPSILON;

    switch (mode) {
    case 1:  // lighten
        for (int c = 0; c < 3; ++c)
            out[c] = maxf(o[c], e[c]);
        return;
    case 2:  // darken
        for (int c = 0; c < 3; ++c)
            out[c] = minf(o[c], e[c]);
        return;
    case 3:  // multiply
        for (int c = 0; c < 3; ++c)
            out[c] = o[c] * e[c];
        return;
    case 4:  // average
        for (int c = 0; c < 3; ++c)
            out[c] = (o[c] + e[c]) / 2.0f;
        return;
    case 5:  // length
        for (int c = 0; c < 3; ++c)
            out[c] = std::sqrt(o[c] * e[c] * (o[c] + e[c]) / 2.0f);
        return;
    case 6:  // double distance
        for (int c = 0; c < 3; ++c)
            out[c] = o[c] + 2.0f * (e[c] - o[c]);
        return;
    case 7:  // difference
        for (int c = 0; c < 3; ++c)
            out[c] = std::fabs(e[c] - o[c]);
        return;
    case 8:  // negation
        for (int c = 0; c < 3; ++c)
            out[c] = 1.0f - std::fabs(1.0f - e[c] - o[c]);
        return;
    case 9:  // screen
        for (int c = 0; c < 3; ++c)
            out[c] = 1.0f - (1.0f - o[c]) * (1.0f - e[c]);
        return;
    case 10:  // exclusion
        for (int c = 0; c < 3; ++c)
            out[c] = o[c] + e[c] - 2.0f * o[c] * e[c];
        return;
    case 11:  // square divide
        for (int c = 0; c < 3; ++c)
            out[c] = o[c] <= e[c] ? o[c] * o[c] / (e[c] + eps) : e[c] * e[c] / (o[c] + eps);
        return;
    case 12:  // soft light; a negative effect counts as 0
        for (int c = 0; c < 3; ++c) {
            const float f = e[c] < 0.0f ? 0.0f : e[c];
            if (o[c] <= 0.5f)
                out[c] = f + (2.0f * o[c] - 1.0f) * (f - f * f);
            else
                out[c] = f + (2.0f * o[c] - 1.0f) * (std::sqrt(f) - f);
        }
        return;
    case 13:  // hard light
        for (int c = 0; c < 3; ++c)
            out[c] = o[c] <= 0.5f ? 2.0f * o[c] * e[c] : 1.0f - 2.0f * (1.0f - o[c]) * (1.0f - e[c]);
        return;
    case 14:  // colour dodge
        for (int c = 0; c < 3; ++c)
            out[c] = e[c] / (1.0f - o[c] + eps);
        return;
    case 15:  // colour burn
        for (int c = 0; c < 3; ++c)
            out[c] = 1.0f - (1.0f - e[c]) / (o[c] + eps);
        return;
    case 16:  // linear dodge
        for (int c = 0; c < 3; ++c)
            out[c] = o[c] + e[c];
        return;
    case 17:  // linear burn
        for (int c = 0; c < 3; ++c)
            out[c] = o[c] + e[c] - 1.0f;
        return;
    case 18:  // linear light
        for (int c = 0; c < 3; ++c)
            out[c] = e[c] + 2.0f * o[c] - 1.0f;
        return;
    case 19:  // vivid light
        for (int c = 0; c < 3; ++c)
            out[c] = vividLight(o[c], e[c]);
        return;
    case 20:  // pin light
        for (int c = 0; c < 3; ++c) {
            const float lo = 2.0f * o[c] - 1.0f;
            const float hi = 2.0f * o[c];
            out[c] = e[c] < lo ? lo : (e[c] > hi ? hi : e[c]);
        }
        return;
    case 21:  // hard mix
        for (int c = 0; c < 3; ++c)
            out[c] = vividLight(o[c], e[c]) < 0.5f ? 0.0f : 1.0f;
        return;
    case 22:  // reflect
        for (int c = 0; c < 3; ++c)
            out[c] = e[c] * e[c] / (1.0f - o[c] + eps);
        return;
    case 23:  // glow
        for (int c = 0; c < 3; ++c)
            out[c] = o[c] * o[c] / (maxf(1.0f - e[c], 0.0f) + eps);
        return;
    case 24:  // phoenix
        for (int c = 0; c < 3; ++c)
            out[c] = minf(o[c], e[c]) - maxf(o[c], e[c]) + 1.0f;
        return;
    case 25:  // divide
        for (int c = 0; c < 3; ++c)
            out[c] = e[c] / (o[c] + eps);
        return;
    case 26:  // cubic
        for (int c = 0; c < 3; ++c)
            out[c] = std::sqrt(o[c] * o[c] * o[c] + e[c] * e[c] * e[c]);
        return;
    case 27:  // Euclidean
        for (int c = 0; c < 3; ++c)
            out[c] = std::sqrt((o[c] * o[c] + e[c] * e[c]) / 2.0f);
        return;
    case 28: {  // colour expand
        const float me = (e_r + e_g + e_b) * 0.333f;
        for (int c = 0; c < 3; ++c)
            out[c] = e[c] - (me - o[c]) / 2.0f;
        return;
    }
    case 29: {  // colour compress
        const float me = (e_r + e_g + e_b) * 0.333f;
        for (int c = 0; c < 3; ++c)
            out[c] = e[c] + (me - o[c]) / 2.0f;
        return;
    }
    case 30: {  // overlay by effect brightness (this mode alone averages with 0.33333)
        const float me = (e_r + e_g + e_b) * 0.33333f;
        for (int c = 0; c < 3; ++c)
            out[c] = me < 0.5f ? 2.0f * o[c] * e[c] : 1.0f - 2.0f * (1.0f - o[c]) * (1.0f - e[c]);
        return;
    }
    case 31:  // inverse add
        for (int c = 0; c < 3; ++c)
            out[c] = o[c] + e[c] * (1.0f - e[c]);
        return;
    case 32:
    case 33:
    case 34:
    case 35:
    case 36:
    case 43:
    case 44: {  // mixes of o and e by the original's brightness or colourfulness
        const float mo = (o_r + o_g + o_b) * 0.333f;
        float t;
        switch (mode) {
        case 32:  // shadows dominate
            t = 1.0f - mo;
            break;
        case 33:  // midtones dominate
            t = 1.0f - 2.0f * std::fabs(0.5f - mo);
            break;
        case 34:  // highlights dominate
            t = mo;
            break;
        case 35: {  // greys dominate
            const float s = (std::fabs(mo - o_r) + std::fabs(mo - o_g) + std::fabs(mo - o_b)) * 0.333f;
            const float g = 1.0f - s;
            t = g * g * g * g;
            break;
        }
        case 36: {  // colours dominate
            const float s = (std::fabs(mo - o_r) + std::fabs(mo - o_g) + std::fabs(mo - o_b)) * 0.333f;
            t = std::pow(s, 0.25f);
            break;
        }
        case 43:  // dark areas squared
            t = (1.0f - mo) * (1.0f - mo);
            break;
        default:  // 44, bright areas squared
            t = mo * mo;
            break;
        }
        for (int c = 0; c < 3; ++c)
            out[c] = mixf(o[c], e[c], t);
        return;
    }
    case 37:  // red channel only
        out[0] = e_r; out[1] = o_g; out[2] = o_b;
        return;
    case 38:  // green channel only
        out[0] = o_r; out[1] = e_g; out[2] = o_b;
        return;
    case 39:  // blue channel only
        out[0] = o_r; out[1] = o_g; out[2] = e_b;
        return;
    case 40:  // no red channel
        out[0] = o_r; out[1] = e_g; out[2] = e_b;
        return;
    case 41:  // no green channel
        out[0] = e_r; out[1] = o_g; out[2] = e_b;
        return;
    case 42:  // no blue channel
        out[0] = e_r; out[1] = e_g; out[2] = o_b;
        return;
    case 45:  // clipped add
        for (int c = 0; c < 3; ++c)
            out[c] = minf(o[c] + e[c], 1.0f);
        return;
    case 46: {  // clipped add by darkness
        const float mo = (o_r + o_g + o_b) * 0.333f;
        for (int c = 0; c < 3; ++c)
            out[c] = minf(o[c] + e[c] * (1.0f - mo), 1.0f);
        return;
    }
    case 47:  // add difference
        for (int c = 0; c < 3; ++c)
            out[c] = minf(e[c] + std::fabs(e[c] - o[c]), 1.0f);
        return;
    default:  // 0 and unknown modes: the effect as it is
        out[0] = e_r;
        out[1] = e_g;
        out[2] = e_b;
        return;
    }
}

// The final pixel of most operators: blend (mode > 0), mix with the original
// by opacity (0..1) when it is below 1, clamp every channel to 0..1.
inline void MP_calcLayerMethodOpacity(float *out, float o_r, float o_g, float o_b, float e_r,
                                      float e_g, float e_b, int mode, float opacity)
{
    float r[3] = {e_r, e_g, e_b};
    if (mode > 0)
        MP_calcLayerMethod(r, o_r, o_g, o_b, e_r, e_g, e_b, mode);
    if (opacity < 1.0f) {
        const float inv = 1.0f - opacity;
        r[0] = opacity * r[0] + inv * o_r;
        r[1] = opacity * r[1] + inv * o_g;
        r[2] = opacity * r[2] + inv * o_b;
    }
    // NaN (possible from the square roots and divisions of some modes when an
    // operator hands in out-of-range effect values) becomes 0 here.
    out[0] = MP_ClampUnit(r[0]);
    out[1] = MP_ClampUnit(r[1]);
    out[2] = MP_ClampUnit(r[2]);
}
