// Hue, saturation and exposure in the HSV model: over the whole image under
// a luminance mask curve (HSL), or only near a target colour (AdjustHSL).
#pragma once

#include <cstdint>

#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

enum { kHSLRowHue, kHSLRowSaturation, kHSLRowValue, kHSLRowMask, kHSLRowBlend, kHSLRowAreas };
enum { kAdjustHSLRowHue, kAdjustHSLRowSaturation, kAdjustHSLRowValue, kAdjustHSLRowTolerance,
       kAdjustHSLRowTarget, kAdjustHSLRowBlend, kAdjustHSLRowAreas };

// Both return 0 and may run in place.
int MP_calcPixelHSL(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                    int dstBytesPerPixel, Params *params);
int MP_calcPixelAdjustHSL(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                          int dstBytesPerPixel, Params *params);

// The dispatcher table rows of this family.
MP_KernelRows MP_HueSaturationRows();
