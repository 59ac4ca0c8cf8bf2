// Local-mean tone mapping: four operators that turn the bilateral local mean
// of the tone-mapping frame into a gain (ratio to the mean colour, ratio of
// logarithms, linear ratio with a detail term, power of a ratio).
#pragma once

#include <cstdint>

#include "engine/kernel_dispatcher.h"
#include "engine/params.h"
#include "operators/tone/tone_mapping_frame.h"  // the control rows kTMRow...

// Drivers (rows as in the tone-mapping frame): 0, -1 when a buffer cannot be
// had (target untouched), MP_ABORTED when the engine's abort flag cut the run
// short. Source and target may be the same image.
int MP_calcPixelTMmeandiff(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                           int dstBytesPerPixel, Params *params);
int MP_calcPixelTMmeanlog(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                          int dstBytesPerPixel, Params *params);
int MP_calcPixelTMmeanlin(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                          int dstBytesPerPixel, Params *params);
int MP_calcPixelTMmeanexp(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                          int dstBytesPerPixel, Params *params);

// Strength of "Intensität" for meandiff (0.99 x p + 0.01) and for the other
// three (p + 0.001).
inline float MP_TM_MeanDiffStrength(const Params *p)
{
    return 0.99f * p->p[kTMRowStrength][0] + 0.01f;
}
inline float MP_TM_OffsetStrength(const Params *p)
{
    return p->p[kTMRowStrength][0] + 0.001f;
}

// The dispatcher table rows of this family.
MP_KernelRows MP_TMLocalMeanRows();
