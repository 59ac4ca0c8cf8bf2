// Iterative denoise: the variance denoise over the whole image, then passes of
// the min-max rule with a strength falling linearly from pass to pass; blend
// mode, opacity and areas act once at the end through the layer merge.
#pragma once

#include <cstdint>

#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

// Control rows of MP_calcPixelDeNoiseIterative, in catalogue order.
enum { kIterativeRowRadius, kIterativeRowIterations, kIterativeRowSharpness, kIterativeRowMask,
       kIterativeRowCombo, kIterativeRowAreas };

// Passes n = trunc(p * 9 + 1), limited to 1..10.
int MP_DeNoiseIterativePasses(float slider);

// -1 (target untouched) when the working block or the variance stage's
// memory cannot be had, else 0. May run in place.
int MP_calcPixelDeNoiseIterative(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                                 int dstBytesPerPixel, Params *params);

// The dispatcher table rows of this family.
MP_KernelRows MP_DeNoiseIterativeRows();
