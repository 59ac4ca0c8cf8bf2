// Saturation operators over a logarithmic power curve: colour intensity
// (curve on every channel, channel sum kept) and vibrance (the same, weighted
// towards unsaturated colours away from skin tones), both faded in by a
// luminance mask curve.
#pragma once

#include <cstdint>

#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

// Row 0 strength slider, row 1 mask spline, row 2 combo, row 3 areas.
// Always 0 (nothing is allocated). May run in place.
int MP_calcPixelColorIntensity(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                               int dstBytesPerPixel, Params *params);
int MP_calcPixelColorVibrance(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                              int dstBytesPerPixel, Params *params);

// The dispatcher table rows of this family.
MP_KernelRows MP_ColorIntensityRows();
