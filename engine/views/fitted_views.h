// Fitted views of the tool windows: an image (or a texture) scaled into a view
// with its aspect ratio kept and centred, margins in the UI background colour.
// The crop window's view, the geometry painter's view and texture thumbnails.
// Views are opaque ARGB32 (0xAARRGGBB) with a row pitch equal to their width.
// Each returns 1 when it drew and 0 otherwise.
#pragma once

#include <cstdint>

// Fitted rectangle in view pixels: left and top inclusive, right and bottom
// exclusive. Empty (all 0) for a view or an image without pixels.
struct MP_FitRect
{
    int left, top, right, bottom;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

// The integer fit shared by the crop, geometry, texture and compare views.
MP_FitRect MP_FitImageIntoView(int viewW, int viewH, int imageW, int imageH);

// Writes left/viewW, top/viewH, right/viewW, bottom/viewH of the integer fit
// (each output skipped when its pointer is null; all 0 for an empty view).
// Returns 1.
int MP_UI_CalcFitRect(int viewW, int viewH, int imageW, int imageH, float *left, float *top, float *right,
                      float *bottom);
// The same with the floating-point fit. Returns 1.
int MP_UI_CalcFitRectF(int viewW, int viewH, int imageW, int imageH, float *left, float *top, float *right,
                       float *bottom);

// The crop window's view. The crop rectangle is relative to the image (0..1).
// When outLeft, outTop and outRight are all given, only the outputs are
// written (where the image lies in the view, relative to the view); otherwise
// the view is drawn (the image inside the crop, dimmed grey outside) and any
// given output is written too. Returns 1; 0 when out or image is null (every
// given output then becomes -1) or the view has no pixels.
int MP_UI_CalcCropView(int viewW, int viewH, uint32_t *out, int imageW, int imageH, const uint16_t *image,
                       float cropLeft, float cropTop, float cropRight, float cropBottom, float *outLeft,
                       float *outTop, float *outRight, float *outBottom);

// The same view in two layers, for a crop that changes while the image and
// the view stay: colour holds every fitted pixel as the view draws it inside
// the crop, grey every one as it draws it outside; the margins are the
// background in both. Returns 1; 0 for a null buffer or image, or a view
// without pixels.
int MP_UI_CalcCropViewLayers(int viewW, int viewH, uint32_t *colour, uint32_t *grey, int imageW, int imageH,
                             const uint16_t *image);
// The view MP_UI_CalcCropView draws for the crop rectangle, composed from
// layers of the same view and image sizes without reading the image: the
// same pixels. Returns 1; 0 for a null buffer or a view without pixels.
int MP_UI_ComposeCropView(int viewW, int viewH, uint32_t *out, const uint32_t *colour, const uint32_t *grey,
                          int imageW, int imageH, float cropLeft, float cropTop, float cropRight, float cropBottom);

// The geometry painter's view: the image at half brightness, dimmed further by
// the opacity, with the painted areas (32 areas of 8 words, areaWords of them
// read, at most 256) lifted towards grey 127. Without areas (null) the plain
// image. Returns 0 while a calculation runs, for a null buffer, an empty view
// or when the area tables cannot be had; else 1.
int MP_UI_CalcGeometryView(int viewW, int viewH, uint32_t *out, int imageW, int imageH, const uint16_t *image,
                           const float *areas, int areaWords, float opacity);

// Texture slot 0..1023 fitted into the view, drawn by the slot's kind (see the
// .cpp). Returns 0 for a null out, a slot above 1023, an empty slot or an
// empty view (the view is then left untouched); else 1.
int MP_UI_CalcTextureThumbnail(int viewW, int viewH, uint32_t *out, unsigned slot);
