// Neon light: a mask of how close each pixel's hue is to a glow colour,
// blurred widely; the image darkened by a power curve and the glow colour
// added in proportion to the blurred mask.
#pragma once

#include <cstdint>

#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

// Control rows, in catalogue order.
enum { kNeonRowStrength, kNeonRowSoftness, kNeonRowDarken, kNeonRowColor, kNeonRowCombo, kNeonRowAreas };

// The blur kernel size of the mask: max(max(w, h) * softness * 0.48 - 1, 2),
// the product rounded to single precision.
float MP_NeonLightBlurSize(int width, int height, float softness);

// Returns -1 (target untouched) when the mask block cannot be had or the
// mask blur fails, else 0. Runs in place.
int MP_calcPixelNeonLight(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                          int dstBytesPerPixel, Params *params);

MP_KernelRows MP_NeonLightRows();
