// Local contrast: each pixel's luminance pushed away from (or towards) the
// bilateral mean luminance of its circular neighbourhood, all three channels
// scaled by the resulting ratio so that the hue stays.
#pragma once

#include <cstdint>

#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

// Control rows of MP_calcPixelLocalContrast, in catalogue order.
enum { kLocalContrastRowRadius, kLocalContrastRowStrength, kLocalContrastRowMask, kLocalContrastRowCombo,
       kLocalContrastRowAreas };

// Reads lx / lx_max of the record as the run-kernel entry filled them.
// Returns -1 (target untouched) when the scratch block for the luminance
// plane cannot be had, else 0. May run in place.
int MP_calcPixelLocalContrast(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                              int dstBytesPerPixel, Params *params);

// The dispatcher table rows of this family.
MP_KernelRows MP_LocalContrastRows();
