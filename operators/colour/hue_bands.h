// Hue band operators: six bands (red, yellow, green, cyan, blue, violet), each
// with its own hue rotation (HueShift) or exposure (HueExpose). Hue and
// saturation are measured on the squared channels.
#pragma once

#include <cstdint>

#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

enum { kHueBandRowRed, kHueBandRowYellow, kHueBandRowGreen, kHueBandRowCyan, kHueBandRowBlue,
       kHueBandRowViolet, kHueBandRowBlend, kHueBandRowAreas };

// Both return 0 and may run in place.
int MP_calcPixelHueShift(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                         int dstBytesPerPixel, Params *params);
int MP_calcPixelHueExpose(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                          int dstBytesPerPixel, Params *params);

// The dispatcher table rows of this family.
MP_KernelRows MP_HueBandRows();
