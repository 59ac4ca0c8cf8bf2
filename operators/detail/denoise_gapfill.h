// Gap-fill denoise: pixels whose 3 x 3 luminance spread is small but not
// negligible are replaced by a mix of the window's per-channel median and
// mean, over several iterations with falling threshold and mean share; flat
// areas and real edges stay. Blend mode, opacity and areas apply once at the
// end through the row-5 merge worker, which other operators submit as well.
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

// What MP_calcLayerMergeRow5_Worker reads through TaskFuncParams::work.
struct MP_MergeRow5Work
{
    int width, height;
    const uint16_t *source;  // the unprocessed pixels, RGB48
    const uint16_t *effect;  // RGB48
    uint16_t *target;        // RGB48; may be the source or the effect image
    int blendMode;
    float opacity;           // 0..1
};

// Row worker, rows [first, end): the effect over the source by blend mode and
// opacity, weighted by the area weight of row 5 when the record's
// geometry_needed is set (MP_prepareGeometryMethod with row 5 must have run
// for that record). Each pixel's inputs are read before it is written.
void MP_calcLayerMergeRow5_Worker(TaskFuncParams t);

// The iteration count of an "Iterationen" slider value: trunc(v * 9 + 0.1) + 1,
// limited to 1..10.
int MP_GapfillIterations(float slider);

// The dispatcher table rows of this family.
MP_KernelRows MP_DeNoiseGapfillRows();
