// Conversion of a loaded FreeImage bitmap of any supported type into an RGB48
// buffer (top row first; FreeImage keeps the bottom row first).
#pragma once

#include <cstdint>

#include <FreeImage.h>

// Fills width * height RGB48 pixels of target from the bitmap:
// - standard bitmaps: each 8-bit channel v becomes v << 8 (palette, grey and
//   16-bit bitmaps are first converted to 24 bits);
// - FIT_UINT16: the grey value in all three channels; FIT_RGB16, FIT_RGBA16:
//   the colour channels copied, alpha dropped;
// - FIT_FLOAT, FIT_RGBAF: stretched from the smallest to the largest sample with
//   the exponent 1 / (gamma + add); negative samples are set to 0 in the bitmap;
// - FIT_RGBF: stretched the same way when multithreaded; single-threaded each
//   channel is only raised to 1 / gamma.
// Other types, and bitmaps without pixels, leave the target untouched.
void own_FreeImage_ConvertToRGB16(FIBITMAP *bitmap, uint16_t *target, bool multithreaded);
