// Chromatic aberration correction: pixels whose colour differs strongly from
// the colours of their (luminance-weighted) neighbourhood are pulled toward
// their own luminance, which greys out colour fringes.
#pragma once

#include <cstdint>

#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

// Control rows of MP_calcPixelChromaticAberration, in catalogue order.
enum { kCARowRadius, kCARowStrength, kCARowCombo, kCARowAreas };

// Reads lx / lx_max of the record as the run-kernel entry filled them.
// Returns -1 (target untouched) when the scratch block cannot be had, else 0.
// May run in place.
int MP_calcPixelChromaticAberration(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                                    int dstBytesPerPixel, Params *params);

// The dispatcher table rows of this family.
MP_KernelRows MP_ChromaticAberrationRows();
