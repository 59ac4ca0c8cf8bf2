// Stripe workers of the composite operators: the layer merge (one body under
// every geometry-row name), the integer weighted mix, the per-task channel
// histograms and the three steps of the luminance flattening. The drivers
// that submit them fill one SMTCompositeJob and pass it through
// TaskFuncParams::work.
#pragma once

#include <cstdint>

#include "engine/thread_pool.h"
#include "operators/operator_frame.h"

struct SMTCompositeJob
{
    SMTLaunchBlock frame;     // width, height, source (base), target, blend mode, opacity
    const uint16_t *layer;    // RGB48 effect image (merge, mix); the blurred flatness plane (flatten mix)
    uint32_t *histograms;     // eight histograms of 65536 counters (channel histogram worker)
    uint16_t *grey;           // grey plane, width x height (flatness and flatten mix)
    float mixExponent;        // exponent of the flatten mix
};

// Layer merge of rows [first, end): the effect (layer) over the base (source)
// by blend mode, opacity and the area weight of the geometry row the driver
// prepared, written as trunc(c * 65535) into the target. Source and target may
// be the same buffer; the layer must be a separate one. The area weights come
// from the driver's MP_prepareGeometryMethod, whatever the name's row number:
// all names below are one body. The row-5 merge below reads its own work
// block.
void MP_calcLayerMergeRow2_Worker(TaskFuncParams t);
void MP_calcLayerMergeRow2B_Worker(TaskFuncParams t);
void MP_calcLayerMergeRow3_Worker(TaskFuncParams t);
void MP_calcLayerMergeRow4_Worker(TaskFuncParams t);
void MP_calcLayerMergeRow8_Worker(TaskFuncParams t);
void MP_calcLayerMergeRow9_Worker(TaskFuncParams t);
void MP_calcLayerMergeRow10_Worker(TaskFuncParams t);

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

// target = (b * layer + (16384 - b) * source) >> 14 per channel with
// b = trunc(opacity * 16384); blend mode and areas are not read.
void MP_calcWeightedMix_Worker(TaskFuncParams t);

// Histogram number t.i4 (0..7): zeroed, then one count per channel value of
// rows [first, end) of the source.
void MP_calcChannelHistogram_Worker(TaskFuncParams t);

// Flatness weight (into the target field, a 16-bit plane) and grey value S / 3
// (into grey) of rows [first, end) from the 7 x 7 window of channel sums.
void MP_calcFlattenLuminanceFlatness_Worker(TaskFuncParams t);

// The flatten weight table: 65536 entries of 0..16383 around the base
// luminance, read by MP_calcFlattenLuminanceMix_Worker.
void MP_calcPixelFlattenLuminance_WeightLut(float baseLuminance, float strength, float smoothing);
extern int32_t MP_flattenWeightLut[65536];

// Rewrites the effect image (target field) in place for rows [first, end):
// source and powered effect mixed by the blurred flatness (layer field) and
// the weight table at the grey value.
void MP_calcFlattenLuminanceMix_Worker(TaskFuncParams t);
