// Rescaling of a freshly loaded bitmap to the import size of the RAW import
// options (the exposure series' RescaleBitmap).
#pragma once

#include <FreeImage.h>

// The scale percentage (an area, 100 as a host's filter plug-in) and filter of
// the import options, times factor when factor > 0; sizes under 500.25 on a
// side are raised until the smaller side is 500.25, sizes over 12 megapixels
// shrink in 0.5 % steps; a positive forced width and height replace the
// result. Returns the rescaled bitmap (the source is released, its metadata
// copied) or the given one when nothing changed or the rescale failed.
FIBITMAP *RescaleBitmap(FIBITMAP *bitmap, float factor, int width, int height);

// The size RescaleBitmap would give a width x height bitmap, before truncation.
void RescaleBitmapSize(int bitmapWidth, int bitmapHeight, float factor, int width, int height, float *outWidth,
                       float *outHeight);

#include "exposure/jpeg_streamed_load.h"

// RescaleBitmap's size and filter for factor -1 and no forced size, as the
// import options stand now (read them on the GUI thread; the result may be
// used on any thread).
SStreamedScale ImportScaleOfOptions();

// RescaleBitmap, taking prescaled (a resize of bitmap made while loading with
// filter) when it has the size and filter RescaleBitmap would give; else it
// is released and bitmap rescaled here.
FIBITMAP *RescaleBitmap(FIBITMAP *bitmap, FIBITMAP *prescaled, FREE_IMAGE_FILTER prescaledFilter, float factor,
                        int width, int height);
