// Pictures computed instead of filtered: the Mandelbrot set in a tint, and
// the image reduced to two-to-one blocks in the sixteen C64 colours.
#pragma once

#include <cstdint>

#include "engine/kernel_declaration.h"
#include "engine/params.h"

// Mandelbrot control rows.
constexpr int kMandelRowIterations = 0;  // "Iterationen"
constexpr int kMandelRowZoom = 1;        // "Zoom"
constexpr int kMandelRowOffset = 2;      // "FarbOffset"
constexpr int kMandelRowPosition = 3;    // "Position" (x, y)
constexpr int kMandelRowTint = 4;        // "Farbton" (r, g, b in entries 2..4)
constexpr int kMandelRowCombo = 5;
constexpr int kMandelRowAreas = 6;
constexpr int kMandelMaxIterations = 10000;

// C64 control rows.
constexpr int kC64RowRaster = 0;  // "Raster"
constexpr int kC64RowCombo = 1;
constexpr int kC64RowAreas = 2;

int MP_calcPixelMandelbrot(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                           int dstBytesPerPixel, Params *params);
int MP_calcPixelC64(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                    int dstBytesPerPixel, Params *params);

MP_KernelRows MP_GeneratedPictureRows();
