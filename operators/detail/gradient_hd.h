// Gradient HD sharpening and softening: the local luminance gradient of every
// pixel becomes a weight plane; the local-contrast operator runs on the whole
// image into a private image (strongly raised for sharpening, lowered for
// softening), and that image is blended into the source by the weight.
#pragma once

#include <cstdint>

#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

// Control rows of both, in catalogue order.
enum { kGradientRowRadius, kGradientRowContours, kGradientRowStrength, kGradientRowQuality, kGradientRowMask,
       kGradientRowCombo, kGradientRowAreas };

// Both rewrite the caller's record for their local-contrast step and restore
// it in full afterwards. They return -1 with the target untouched and the
// record as it came when a plane cannot be had or the local-contrast step
// fails, else 0. Both run in place.
int MP_calcPixelGradientHDSharpen(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                                  int dstBytesPerPixel, Params *params);
int MP_calcPixelGradientSoften(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                               int dstBytesPerPixel, Params *params);

MP_KernelRows MP_GradientHDRows();
