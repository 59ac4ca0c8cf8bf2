// Conversion of every pixel through two 3 x 3 matrices: row
// kConversionRowToXYZ of p (source space -> XYZ, row-major in elements 0..8)
// and row kConversionRowFromXYZ (XYZ -> output space).
#pragma once

#include <cstdint>

#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

enum { kConversionRowToXYZ = 3, kConversionRowFromXYZ = 4 };

// Fixed point (coefficients x 1024); reads only those two rows; always 0.
int MP_calcPixelColorSpaceConversion(int width, int height, uint16_t *src, uint16_t *dst,
                                     int srcBytesPerPixel, int dstBytesPerPixel, Params *params);

// The dispatcher table rows of this family.
MP_KernelRows MP_ColorSpaceConversionRows();
