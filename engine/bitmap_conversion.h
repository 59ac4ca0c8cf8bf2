// Multithreaded conversions between FreeImage bitmaps and the engine's RGB48
// buffers. FreeImage stores the bottom row first and the engine the top row
// first: bitmap row y is buffer row height - 1 - y in every direction.
#pragma once

#include <cstdint>

#include <FreeImage.h>

// FIT_RGB16 bitmap -> RGB48: each row copied as width * 6 bytes (rows pitch bytes apart).
void MP_MT_CopyFreeImageRGB16ToRGB48(int width, int height, FIBITMAP *bitmap, int pitch, uint16_t *target);

// 24- or 32-bit standard bitmap (bytes blue, green, red[, alpha]) -> RGB48;
// each byte is shifted left by 8, so 255 becomes 65280.
void MP_MT_ConvertFreeImageBitmapToRGB48(int width, int height, FIBITMAP *bitmap, int pitch, uint16_t *target);

// FIT_RGBF bitmap -> RGB48 with the range stretched so that the smallest value
// becomes 0 and the largest 65535. Negative values, -Inf and NaN are first set to
// 0 in the bitmap itself; +Inf is left in place and comes out as 65535.
void MP_MT_ConvertFreeImageRGBFToRGB48(int width, int height, FIBITMAP *bitmap, int pitch, uint16_t *target);

// RGB48 -> FIT_RGBF bitmap: each channel becomes (v / 65535)^gamma, gamma = MP_UI_GetGamma().
void MP_MT_ConvertRGB48ToFreeImageRGBF(int width, int height, FIBITMAP *bitmap, const uint16_t *source);
