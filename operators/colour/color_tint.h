// Colour tint (bleach towards white under a luminance mask curve) and red
// eyes (red pulled to the green-blue mean where it dominates).
#pragma once

#include <cstdint>

#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

enum { kColorTintRowBleach, kColorTintRowMask, kColorTintRowBlend, kColorTintRowAreas };
enum { kRedEyesRowCorrection, kRedEyesRowBlend, kRedEyesRowAreas };

// Both return 0 and may run in place.
int MP_calcPixelColorTint(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                          int dstBytesPerPixel, Params *params);
int MP_calcPixelRedEyes(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                        int dstBytesPerPixel, Params *params);

// The dispatcher table rows of this family.
MP_KernelRows MP_ColorTintRows();
