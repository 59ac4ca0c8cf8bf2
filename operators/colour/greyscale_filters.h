// Greyscale and colour filters: hue-weighted black and white, a coloured lens
// filter, the depth look of water and a hue-keeping solarisation.
#pragma once

#include <cstdint>

#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

// Control rows of each operator, in catalogue order.
enum { kGreyscaleRowRed, kGreyscaleRowYellow, kGreyscaleRowGreen, kGreyscaleRowCyan, kGreyscaleRowBlue,
       kGreyscaleRowViolet, kGreyscaleRowBlend, kGreyscaleRowAreas };
enum { kColorFilterRowHue, kColorFilterRowIntensity, kColorFilterRowBleach, kColorFilterRowBlend,
       kColorFilterRowAreas };
enum { kUnderWaterRowDepth, kUnderWaterRowBlend, kUnderWaterRowAreas };
enum { kSolarizeRowStrength, kSolarizeRowBlend, kSolarizeRowAreas };

// All four return 0 (nothing is allocated) and may run in place.
int MP_calcPixelGreyscale(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                          int dstBytesPerPixel, Params *params);
int MP_calcPixelColorFilter(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                            int dstBytesPerPixel, Params *params);
int MP_calcPixelUnderWater(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                           int dstBytesPerPixel, Params *params);
int MP_calcPixelColorSolarize(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                              int dstBytesPerPixel, Params *params);

// The dispatcher table rows of this family.
MP_KernelRows MP_GreyscaleFilterRows();
