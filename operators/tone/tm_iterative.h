// Iterative tone mapping: a mild tone-mapping pass and a soft local-contrast
// pass repeated a few times, each on the previous result, then masked and
// blended against the source once. CPU only.
#pragma once

#include <cstdint>

#include "engine/kernel_dispatcher.h"
#include "engine/params.h"
#include "operators/tone/tone_mapping_frame.h"  // the control rows kTMRow...

// The shared routine: brillance 1 runs the soft-contrast pass, contrast 1 the
// soft-detail pass after each tone-mapping pass. 0; -1 (MP_OUTOFMEMORY) when
// a buffer cannot be had (nothing computed, target and progress range
// untouched); MP_ABORTED when the abort flag cut the run short (target
// untouched). The caller's record is read only, apart from its area list,
// which is prepared in place. May run in place.
int MP_calcIterativeTM(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                       int dstBytesPerPixel, Params *params, int brillance, int contrast);

int MP_calcPixelTMitercontrast(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                               int dstBytesPerPixel, Params *params);
int MP_calcPixelTMiterbrillance(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                                int dstBytesPerPixel, Params *params);

// Step weight K = min(1, c / (0.25 n)) of the tone-mapping pass (c = 0.4
// for the contrast variant, 0.25 for brillance) and the soft pass's strength
// control for s' = p[kTMRowStrength][0] x 0.99 + 0.01.
float MP_TMiterStepWeight(bool brillance, int iterations);
float MP_TMiterSoftStrength(bool brillance, float strengthControl, int iterations);
// The soft pass's radius control in iteration i (0 .. n-1) of the n the
// engine's settings give: multiplier x ((i + 1) / n)^exponent, with the
// engine's multiplier 3.0 and exponent 1.0 (1.5 and 3.0 for n = 2).
float MP_TMiterSoftRadius(int iteration);

MP_KernelRows MP_TMIterativeRows();
