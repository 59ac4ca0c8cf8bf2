// Erosion, dilation and doubling. Erode and Dilate replace each pixel, up to
// ten times over, by the weighted mean of those 3 x 3 neighbours that are
// darker (Erode) or brighter (Dilate) than it; Doppler takes the mean of a
// larger square weighted by how far each neighbour's luminance lies from the
// pixel's, which doubles edges. All three build their result in a scratch
// image, so source and target may be one buffer.
#pragma once

#include <cstdint>

#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

// Control rows, in catalogue order (the same for all three).
enum { kMorphRowQuality, kMorphRowSharpness, kMorphRowMask, kMorphRowCombo, kMorphRowAreas };

// Quality q = trunc(p * 9 + 1.01), 1..10 (a preset value outside the slider,
// or NaN, gives the nearest end, NaN the first).
int MP_MorphologyQuality(float p);

// Return -1 (target untouched) when a plane or image cannot be had, else 0.
int MP_calcPixelErode(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                      int dstBytesPerPixel, Params *params);
int MP_calcPixelDilate(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                       int dstBytesPerPixel, Params *params);
int MP_calcPixelDoppler(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                        int dstBytesPerPixel, Params *params);

MP_KernelRows MP_MorphologyRows();
