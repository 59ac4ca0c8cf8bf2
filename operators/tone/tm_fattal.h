// Fattal-style local tone mapping: a gain that pulls the local mean towards
// the strength level, with an exponent that grows with the local contrast.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/kernel_dispatcher.h"
#include "engine/params.h"
#include "operators/tone/tone_mapping_frame.h"  // the control rows kTMRow...

// Rows as in the tone-mapping frame; strength s = p[kTMRowStrength][0] +
// 0.001. 0, -1 when the luminance plane cannot be allocated (target
// untouched), MP_ABORTED when the abort flag cut the run short. May run in
// place.
int MP_calcPixelTMfattal(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                         int dstBytesPerPixel, Params *params);

// The gain g = (1 - s) + s v with v = (m / s)^x (s / m), v = 0 for a mean m <= 0.
inline float MP_TM_FattalGain(float mean, float exponent, float s)
{
    const float v = mean > 0.0f ? std::pow(mean / s, exponent) * (s / mean) : 0.0f;
    return (1.0f - s) + s * v;
}

// The dispatcher table rows of this family.
MP_KernelRows MP_TMFattalRows();
