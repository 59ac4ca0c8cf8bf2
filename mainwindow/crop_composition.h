// The crop of the image writer: the crop record's rectangle in pixels, the
// subtitle raster and the composition of text, shadow and background box
// into the cropped copy.
#pragma once

#include <cstdint>

#include "formats/image_file_writer.h"
#include "mainwindow/crop_data.h"

struct CropRectangle
{
    int left, top, right, bottom;  // pixels; right and bottom exclusive
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

// The crop record's rectangle in pixels, reshaped about its centre to the
// record's aspect ratio when one is set and pushed back inside the image.
CropRectangle CropRectangleInPixels(const SCropData &crop, int width, int height);

// The raster size for a subtitle over a crop of cropWidth x cropHeight: both
// halved until each side is at most 32767 and the squared width at most
// 536,870,911; *factor is the resulting scale (1, 2, 4, ...).
void SubtitleRasterSize(int cropWidth, int cropHeight, int *rasterWidth, int *rasterHeight, int *factor);

// The crop of image with its subtitle burnt in, as a new RGB48 buffer of
// crop.width() x crop.height() (std::malloc; the caller frees it). Null when
// a buffer could not be allocated.
uint16_t *ComposeCropWithSubtitle(const uint16_t *image, int width, int height, const CropRectangle &crop,
                                  const SCropData &cropData, const SubtitlePainter &painter);

// The writer's composer for a crop record: the crop with its subtitle
// (Unchanged for a rectangle under a pixel, OutOfMemory when the copy cannot
// be allocated). It keeps the pointer and reads the record when the writer
// runs; null composes nothing.
ImageComposer CropComposer(const SCropData *crop, SubtitlePainter painter = GetSubtitlePainter());
