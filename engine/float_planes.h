// Float planes of RGB48 images for the patch-based operators: four floats
// per pixel (red, green, blue as 0..1 and the luminance with the record's
// weights), rows without gaps.
#pragma once

#include <cstdint>

#include "engine/thread_pool.h"

// What MP_calcFloatRGBLPlane_Worker reads through TaskFuncParams::work.
struct MP_FloatPlaneWork
{
    int width;
    const uint16_t *image;  // RGB48
    float *plane;           // width x height x 4 (RGBL) or 3 (RGB) floats
};

// Row worker, rows [first, end): r' = r c, g' = g c, b' = b c (c = 1/65535 in
// single precision) and lumr r' + lumg g' + lumb b' from TaskFuncParams::params.
void MP_calcFloatRGBLPlane_Worker(TaskFuncParams t);

// Row worker, rows [first, end): three floats per pixel, r c, g c, b c;
// reads nothing of the record.
void MP_calcFloatRGBPlane_Worker(TaskFuncParams t);
