// JPEG files decoded with the system's libjpeg directly, resized to the
// working size on the pool while the rows come in.
#pragma once

#include <QString>

#include <functional>

#include <FreeImage.h>

// The size a freshly loaded width x height bitmap is resized to, and how.
struct SStreamedScale
{
    // False when the bitmap keeps its size; else the new size in *w, *h.
    std::function<bool(int width, int height, int *w, int *h)> sizeFor;
    FREE_IMAGE_FILTER filter = FILTER_CATMULLROM;
};

// The bitmap FreeImage_Load(FIF_JPEG, path, JPEG_ACCURATE | JPEG_EXIFROTATE)
// gives (the same pixels and metadata), decoded here for a plain 3-channel
// file whose EXIF orientation, if any, is upright. While the rows come in,
// the pool resizes them as ResizeBitmapBanded would into *scaled (null when
// scale says the size stays). Null, with *scaled null, for every file this
// path does not take or that makes the decoder warn or fail: the caller then
// loads it through FreeImage, which reports as it always does.
FIBITMAP *LoadJpegStreamed(const QString &path, const SStreamedScale &scale, FIBITMAP **scaled);
