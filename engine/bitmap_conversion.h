// Multithreaded conversions between FreeImage bitmaps and the engine's RGB48
// buffers. FreeImage stores the bottom row first and the engine the top row
// first: bitmap row y is buffer row height - 1 - y in every direction.
#pragma once

#include <cmath>
#include <cstdint>

#include <FreeImage.h>

#include "engine/pixel_math.h"

// FIT_RGB16 bitmap -> RGB48: each row copied as width * 6 bytes (rows pitch bytes apart).
void MP_MT_CopyFreeImageRGB16ToRGB48(int width, int height, FIBITMAP *bitmap, int pitch, uint16_t *target);

// 24- or 32-bit standard bitmap (bytes blue, green, red[, alpha]) -> RGB48;
// each byte is shifted left by 8, so 255 becomes 65280.
void MP_MT_ConvertFreeImageBitmapToRGB48(int width, int height, FIBITMAP *bitmap, int pitch, uint16_t *target);

// FIT_RGBF bitmap -> RGB48 with the range stretched so that the smallest value
// becomes 0 and the largest 65535. Negative values, -Inf and NaN are first set to
// 0 in the bitmap itself; +Inf is left in place and comes out as 65535.
void MP_MT_ConvertFreeImageRGBFToRGB48(int width, int height, FIBITMAP *bitmap, int pitch, uint16_t *target);

// The range stretch of float bitmaps: the smallest sample becomes 0, the
// largest 65535, through the exponent 1 / (gamma + add), add = log(log(range) + 1)
// for ranges above 1 and 0 otherwise.
struct MP_FloatStretch
{
    float minValue;
    float range;  // largest - smallest, 0.001 when all samples are equal
    float exponent;
};

// Finds the stretch of a float bitmap from the first colourSamples floats of
// every samplesPerPixel (rows pitch bytes apart), with the gamma of the
// settings store, and prints the range to standard output. Negative samples,
// -Inf and NaN are set to 0 in the bitmap itself; +Inf stays out of the search.
MP_FloatStretch MP_FindFloatStretch(FIBITMAP *bitmap, int width, int height, int pitch, int samplesPerPixel,
                                    int colourSamples);

// One sample through the stretch: trunc(q^exponent * 65535) for q = (v - min) / range,
// 0 for q <= 0 (and NaN), at most 65535 (+Inf).
inline uint16_t MP_StretchFloatSample(const MP_FloatStretch &s, float v)
{
    const float q = (v - s.minValue) / s.range;
    return uint16_t(MP_TruncClamp(q > 0.0f ? std::pow(q, s.exponent) * 65535.0f : 0.0f, 0, 65535));
}

// RGB48 -> FIT_RGBF bitmap: each channel becomes (v / 65535)^gamma, gamma = MP_UI_GetGamma().
void MP_MT_ConvertRGB48ToFreeImageRGBF(int width, int height, FIBITMAP *bitmap, const uint16_t *source);
