// Comic style: lines in a chosen colour where the luminance of the
// neighbourhood differs much from the pixel's own, drawn over the flattened
// mean colour of the neighbourhood, solarised and posterised.
#pragma once

#include <cstdint>

#include "engine/kernel_declaration.h"
#include "engine/params.h"

enum { kComicRowRadius, kComicRowLineWidth, kComicRowSolarise, kComicRowSteps, kComicRowColour, kComicRowCombo,
       kComicRowAreas };

// Returns -1 with the target untouched when the luminance plane or the
// scratch buffer cannot be had; runs in place (the result is built in the
// scratch buffer and copied).
int MP_calcPixelComicPaint(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                           int dstBytesPerPixel, Params *params);

MP_KernelRows MP_ComicPaintRows();
