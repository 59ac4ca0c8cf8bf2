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
// Other types, and bitmaps without pixels, leave the target untouched and
// return false (as does a bitmap that cannot be widened to 24 bits); true
// when the target was filled.
bool own_FreeImage_ConvertToRGB16(FIBITMAP *bitmap, uint16_t *target, bool multithreaded);
// True for a bitmap with pixels of a type the conversion above reads.
bool IsRGB48Convertible(FIBITMAP *bitmap);
// What a conversion of a bitmap of the type leaves behind besides the pixels
// (the engine's float-image flag, the format services' luminance weights);
// own_FreeImage_ConvertToRGB16 ends with it, and a caller that reads such a
// bitmap's pixels itself calls it in its place.
void FinishBitmapConversion(FREE_IMAGE_TYPE type);
