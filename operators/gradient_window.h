// The gradient weight plane of the gradient operators: the local luminance
// gradient of every pixel of a unit luminance plane over a window of the
// record's half-widths, bent by a power curve.
#pragma once

#include <cstdint>

#include "engine/params.h"
#include "operators/operator_frame.h"

// Per pixel trunc(65535 c(min(1, |gx| + |gy|))) with c(x) = x^exponent, or
// c(1 - g) with soften, over the window of the radius (1..499) and the
// record's half-widths lx; gx and gy are the window's gradient sums scaled by
// 5 over the weight sums. Fills MP_workLut and the two kernel weight tables;
// a banded phase with the given progress cadence.
void MP_GradientWeightPlane(int width, int height, const float *luminance, uint16_t *weight, int radius,
                            float exponent, bool soften, Params *params, MP_ProgressCadence progress);

// The plane as the sharpening builds it, the radius limited to 1..499, no
// progress.
void MP_GradientEdgeMap(int width, int height, const float *luminance, uint16_t *map, int radius, float exponent,
                        Params *params);
