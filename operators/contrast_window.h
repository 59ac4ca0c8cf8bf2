// The bilateral window of the local-contrast operators over a 16-bit
// luminance plane: the range weight of a luminance difference, kept in one
// table, and the window's sums at a pixel.
#pragma once

#include <cstdint>

#include "engine/lookup_tables.h"
#include "engine/params.h"
#include "operators/bilateral_window.h"
#include "operators/operator_frame.h"

// The constant c of the range weight 1 / (a / 65535 + c)
// (MP_LinearRangeWeight(d, MP_kContrastRangeOffset), which the row sums compute).
constexpr float MP_kContrastRangeOffset = 0.01f;

// Range weight of a signed luminance difference d in -65536..65535, stored
// at d + 65536: 1 / (a / 65535 + 0.01) with a = d, or -d - 1 below 0.
extern float MP_contrastRangeWeights[2 * MP_TABLE_SIZE];

inline float MP_ContrastRangeWeight(int d)
{
    return MP_contrastRangeWeights[d + MP_TABLE_SIZE];
}

// Entries [first, end) of the range-weight table for the luminance
// differences d = a and d = -1 - a.
void MP_calcLocalContrastRangeWeights(int first, int end);

// Sums of the bilateral window of (x, y) over a luminance plane: *sw the
// weights, *sl the weighted luminances.
inline void MP_ContrastWindowSums(const uint16_t *luminance, int w, int h, int radius, int step, const Params *p,
                                  bool pano, int x, int y, float *sw, float *sl)
{
    const int l0 = luminance[int64_t(y) * w + x];
    const MP_BilateralLuminanceSums sums =
        MP_SumBilateralLuminance(x, y, w, h, radius, step, p, pano, luminance, l0, MP_ContrastRangeWeight);
    const float accW = sums.w, accL = sums.l;
    *sw = accW;
    *sl = accL;
}

// The result c of a window pixel from its original o and its effect e: the
// frame's blend mode and opacity, then the mix with o by the area weight g
// when that is below 1.
inline void MP_ContrastBlend(float *c, const float *o, const float *e, float g, const SMTLaunchBlock &b)
{
    MP_calcLayerMethodOpacity(c, o[0], o[1], o[2], e[0], e[1], e[2], b.blendMode, b.opacity);
    if (g < 1.0f)
        for (int i = 0; i < 3; ++i)
            c[i] = g * c[i] + (1.0f - g) * o[i];
}
