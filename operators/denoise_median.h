// Median denoise: each pixel mixed with the per-channel median of its 3 x 3
// neighbourhood, limited to chosen tones by a luminance mask curve.
#pragma once

#include <cstdint>

#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

// Control rows of MP_calcPixelDeNoiseMedian, in catalogue order.
enum { kMedianRowStrength, kMedianRowMask, kMedianRowCombo, kMedianRowAreas };

// Strength 0..1 (1 = the full median). Returns -1 (target untouched) when the
// scratch image cannot be allocated, else 0. May run in place.
int MP_calcPixelDeNoiseMedian(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                              int dstBytesPerPixel, Params *params);

// The dispatcher table rows of this family.
MP_KernelRows MP_DeNoiseMedianRows();
