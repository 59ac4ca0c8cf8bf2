// Local contour and colour contrast, the two plainest users of the bilateral
// window: each pixel's luminance (local contour) or colour (colour contrast)
// pushed away from the edge-preserving local mean of its neighbourhood.
#pragma once

#include <cstdint>

#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

// Control rows of both, in catalogue order.
enum { kLocalContourRowRadius, kLocalContourRowStrength, kLocalContourRowMask, kLocalContourRowCombo,
       kLocalContourRowAreas };
enum { kColorContrastRowRadius, kColorContrastRowStrength, kColorContrastRowMask, kColorContrastRowCombo,
       kColorContrastRowAreas };

// Read lx / lx_max of the record as the run-kernel entry filled them. Return
// -1 (target untouched) when a plane or the scratch image cannot be had,
// else 0. Both run in place. A pixel whose window holds no sample keeps its
// value.
int MP_calcPixelLocalContour(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                             int dstBytesPerPixel, Params *params);
int MP_calcPixelColorContrast(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                              int dstBytesPerPixel, Params *params);

MP_KernelRows MP_LocalContourRows();
