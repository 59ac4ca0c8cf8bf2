// Mirrors about a vertical or horizontal axis, and the kaleidoscope: N
// passes that keep the brighter of the picture and a copy turned by one fold,
// then a black/white stretch.
#pragma once

#include <cstdint>

#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

// Rows of both mirrors.
enum { kMirrorRowDirection, kMirrorRowPosition, kMirrorRowCombo, kMirrorRowAreas };
enum { kKaleidoRowCorners, kKaleidoRowTwist, kKaleidoRowZoom, kKaleidoRowContrast, kKaleidoRowCentre,
       kKaleidoRowCombo, kKaleidoRowAreas };

// All return -1 (target untouched) when the scratch or a private image cannot
// be had, else 0. Source and target may be the same image.
int MP_calcPixelHorMirror(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                          int dstBytesPerPixel, Params *params);
int MP_calcPixelVerMirror(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                          int dstBytesPerPixel, Params *params);
int MP_calcPixelKaleidoskop(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                            int dstBytesPerPixel, Params *params);

// The fold count of an "Ecken" value: trunc(13 v + 3.051), limited to 3..16.
int MP_KaleidoskopFolds(float corners);

// The dispatcher table rows of this family.
MP_KernelRows MP_MirrorRows();
