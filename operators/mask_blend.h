// The detail-mask merge: an effect image blended over its source pixel by
// pixel with a 16-bit mask and a boost, in integer arithmetic. The masked
// HD denoise and the masked HD sharpen submit this one worker.
#pragma once

#include <cstdint>

#include "engine/thread_pool.h"

// What MP_calcMaskBlend_Worker reads through TaskFuncParams::work.
struct MP_MaskBlendWork
{
    int width;
    const uint16_t *source;  // RGB48
    uint16_t *target;        // RGB48; may be the source or the effect image
    const uint16_t *effect;  // RGB48
    const uint16_t *mask;    // width x height values
    float boost;             // 1 .. 1.75 in the callers; above 1 extrapolates past the effect
};

// Row worker, rows [first, end), every column: with s = trunc(boost * 256)
// and k = (mask * s) >> 10 (14-bit units), each channel becomes
// source + floor((effect - source) * k / 2^14), limited to 0..65535. A mask
// of 0 keeps the source. Each pixel's inputs are read before it is written.
void MP_calcMaskBlend_Worker(TaskFuncParams t);
