// Rescaling of a freshly loaded bitmap to the import size of the RAW import
// options (the exposure series' RescaleBitmap).
#pragma once

#include <QSize>
#include <QString>

#include "formats/freeimage.h"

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

#include "formats/jpeg_streamed_load.h"

// RescaleBitmap's size and filter for factor -1 and no forced size, as the
// import options stand now (read them on the GUI thread; the result may be
// used on any thread).
SStreamedScale ImportScaleOfOptions();

// RescaleBitmap for a bitmap that came from the file at the working size
// already (resized from a picture of size `from` with filter): kept when
// RescaleBitmap would give it that size with that filter; else released, and
// the file at path loaded afresh through FreeImage (turned by its EXIF
// orientation where the options say so) and rescaled. Null when that fails.
FIBITMAP *RescalePrescaledBitmap(FIBITMAP *bitmap, const QSize &from, FREE_IMAGE_FILTER filter, const QString &path,
                                 float factor, int width, int height);
