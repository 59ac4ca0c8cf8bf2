// Filtered resizing of FreeImage bitmaps on the engine's thread pool, giving
// the same pixels as FreeImage_Rescale with the same filter.
#pragma once

#include <FreeImage.h>

// A new width x height bitmap (pixels only, no metadata) of a 24- or 32-bit
// standard bitmap or an RGB16 / RGBA16 one, filtered as FreeImage_Rescale
// filters it (two separable passes, the first one rounded to the sample
// type), with row bands run on the thread pool. Null when the bitmap is of
// another type, either size is not positive or memory runs out: the caller
// then takes FreeImage_Rescale.
FIBITMAP *ResizeBitmapBanded(FIBITMAP *source, int width, int height, FREE_IMAGE_FILTER filter);
