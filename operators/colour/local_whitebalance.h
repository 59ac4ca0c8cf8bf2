// Local white balance: the bilateral mean colour around each pixel is taken
// as the local light colour and divided out with a square-law correction.
#pragma once

#include <cstdint>

#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

// Control rows of MP_calcPixelLocalWhitebalance, in catalogue order.
enum { kLocalWBRowRadius, kLocalWBRowStrength, kLocalWBRowCombo, kLocalWBRowAreas };

// Reads lx of the record as the run-kernel entry filled it. Returns -1
// (target untouched) when the scratch block or the luminance plane cannot be
// had, else 0. May run in place.
int MP_calcPixelLocalWhitebalance(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                                  int dstBytesPerPixel, Params *params);

// The dispatcher table rows of this family.
MP_KernelRows MP_LocalWhitebalanceRows();
