// Resampling of a source rectangle of an RGB48 image (or a 16-bit plane) onto a
// whole target image: row copy, bilinear (14-bit fixed point) or box averaging.
//
// Every entry takes the same eleven arguments, sizes and rectangle as floats:
// target width, target height, target pitch (pixels per target row), source
// width, source height, the source rectangle x0, y0 (inclusive) to x1, y1 (far
// edge) in source pixels, then the source and the target buffer. Target pixel
// (i, t) samples source position (x0 + i * stepX, y0 + t * stepY) with
// step = float((x1 - x0) / target size); there is no half-pixel offset.
#pragma once

#include <cstdint>

// Chooses the method: a row copy when the target size equals the rectangle,
// bilinear when the reduction is below 2 in either direction, else box averaging.
void MP_UI_zoomPreviewPicture(float targetWidth, float targetHeight, float targetPitch, float sourceWidth,
                              float sourceHeight, float x0, float y0, float x1, float y1, const uint16_t *source,
                              uint16_t *target);
// The same choice and the same pixels, target rows split over the thread pool.
void MP_MT_zoomPreviewPicture(float targetWidth, float targetHeight, float targetPitch, float sourceWidth,
                              float sourceHeight, float x0, float y0, float x1, float y1, const uint16_t *source,
                              uint16_t *target);
// The same pixels as MP_MT_zoomPreviewPicture; box averages are added up
// through per-row column sums, which reads the source once per target row
// (large reductions of a whole image, such as the detail estimate's).
void MP_MT_zoomPreviewPictureByColumns(float targetWidth, float targetHeight, float targetPitch,
                                       float sourceWidth, float sourceHeight, float x0, float y0, float x1,
                                       float y1, const uint16_t *source, uint16_t *target);
// The eleven arguments of one resampling.
struct MP_ZoomRequest
{
    float targetWidth, targetHeight, targetPitch, sourceWidth, sourceHeight, x0, y0, x1, y1;
    const uint16_t *source;
    uint16_t *target;
};
// MP_MT_zoomPreviewPictureByColumns for each of count requests (the targets
// apart from each other and from the sources), the box averages of all in
// one phase of the thread pool: several reductions of one image at the cost
// of one hand-over.
void MP_MT_zoomPreviewPicturesByColumns(const MP_ZoomRequest *requests, int count);

// The methods themselves. Each does nothing for a null buffer or a target width
// or height <= 0.
void MP_copyRectRGB48(float targetWidth, float targetHeight, float targetPitch, float sourceWidth,
                      float sourceHeight, float x0, float y0, float x1, float y1, const uint16_t *source,
                      uint16_t *target);
void MP_zoomBilinearRGB48(float targetWidth, float targetHeight, float targetPitch, float sourceWidth,
                          float sourceHeight, float x0, float y0, float x1, float y1, const uint16_t *source,
                          uint16_t *target);
void MP_zoomAreaRGB48(float targetWidth, float targetHeight, float targetPitch, float sourceWidth,
                      float sourceHeight, float x0, float y0, float x1, float y1, const uint16_t *source,
                      uint16_t *target);
void MP_MT_zoomBilinearRGB48(float targetWidth, float targetHeight, float targetPitch, float sourceWidth,
                             float sourceHeight, float x0, float y0, float x1, float y1, const uint16_t *source,
                             uint16_t *target);
void MP_MT_zoomAreaRGB48(float targetWidth, float targetHeight, float targetPitch, float sourceWidth,
                         float sourceHeight, float x0, float y0, float x1, float y1, const uint16_t *source,
                         uint16_t *target);

// Bilinear on one-channel 16-bit planes (always bilinear), over the thread pool.
void MP_MT_ZoomGrey16Buffer(float targetWidth, float targetHeight, float targetPitch, float sourceWidth,
                            float sourceHeight, float x0, float y0, float x1, float y1, const uint16_t *source,
                            uint16_t *target);
