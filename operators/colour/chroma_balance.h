// Chroma balance: a few iterations pull the strongest channels of each pixel
// down while keeping its luminance, then a logarithmic tone curve that keeps
// the channel sum.
#pragma once

#include <cstdint>

#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

// Control rows of MP_calcPixelBalanceChroma, in catalogue order.
enum { kBalanceChromaRowStrength, kBalanceChromaRowIterations, kBalanceChromaRowMask, kBalanceChromaRowCombo,
       kBalanceChromaRowAreas };

// Iterations n = trunc(p * 19 + 0.1) + 1, limited to 1..20.
int MP_BalanceChromaIterations(float slider);

// Always 0. May run in place.
int MP_calcPixelBalanceChroma(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                              int dstBytesPerPixel, Params *params);

// The dispatcher table rows of this family.
MP_KernelRows MP_BalanceChromaRows();
