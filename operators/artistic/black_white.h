// Adaptive black and white: each pixel becomes white where its luminance
// reaches a percentile ("Weißpunkt") of the 8-bit luminance histogram of its
// neighbourhood (sampled on a grid of the engine's loop step), black
// otherwise, mixed with the source through a luminance mask curve. Returns -1
// with the target untouched when the scratch buffer is missing; runs in
// place; in panorama mode the neighbourhood wraps around the width.
#pragma once

#include <cstdint>

#include "engine/kernel_declaration.h"
#include "engine/params.h"

enum { kBlackWhiteRowRadius, kBlackWhiteRowWhitePoint, kBlackWhiteRowMask, kBlackWhiteRowCombo,
       kBlackWhiteRowAreas };

// The radius at full size: "Radius" 1 gives 500 pixels.
constexpr float kBlackWhiteMaxRadius = 500.0f;

int MP_calcPixelBlackWhite(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                           int dstBytesPerPixel, Params *params);

MP_KernelRows MP_BlackWhiteRows();
