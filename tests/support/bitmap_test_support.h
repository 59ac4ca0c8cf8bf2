// Helpers of the image tests: the engine set up once and small images made
// and written with FreeImage.
#pragma once

#include <QString>

#include <FreeImage.h>

#include <functional>

namespace exptest {

// MP_UI_Init (4 threads), the full kernel table, CPU runs only; once per process.
void initEngine();

// A FreeImage bitmap of the type (FIT_BITMAP with bpp 8/24/32) whose every
// sample is value(x, y, channel), written bottom row first as FreeImage keeps it,
// so that (x, y) here is the pixel's position counted from the top.
FIBITMAP *makeBitmap(FREE_IMAGE_TYPE type, int width, int height, int bpp,
                     const std::function<double(int x, int y, int channel)> &value);

// Writes the bitmap (and releases it); false when FreeImage cannot.
bool saveBitmap(FIBITMAP *bitmap, FREE_IMAGE_FORMAT fif, const QString &path, int flags = 0);

// Same size, type and pixels (every scan line's bytes).
bool samePixels(FIBITMAP *a, FIBITMAP *b);

} // namespace exptest
