// Gap-fill denoise: pixels whose 3 x 3 luminance spread is small but not
// negligible are replaced by a mix of the window's per-channel median and
// mean, over several iterations with falling threshold and mean share; flat
// areas and real edges stay. Blend mode, opacity and areas apply once at the
// end through the row-5 merge worker (operators/composite_workers.h).
#pragma once

#include <cstdint>

#include "engine/kernel_dispatcher.h"
#include "engine/params.h"
#include "engine/thread_pool.h"

// Control rows, in catalogue order; the area row has no catalogue control
// (callers that want areas fill it).
enum { kGapfillRowThreshold, kGapfillRowIterations, kGapfillRowSmooth, kGapfillRowMask, kGapfillRowCombo,
       kGapfillRowAreas };

// Returns -1 (target untouched) when its work images or its luminance plane
// cannot be had, else 0. Source and target may be the same image.
int MP_calcPixelDeNoiseGapfill(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                               int dstBytesPerPixel, Params *params);

// The iteration count of an "Iterationen" slider value: trunc(v * 9 + 0.1) + 1,
// limited to 1..10.
int MP_GapfillIterations(float slider);

// The dispatcher table rows of this family.
MP_KernelRows MP_DeNoiseGapfillRows();
