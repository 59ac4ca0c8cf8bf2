// Luminance planes of RGB48 images and the tone-curve splines: the six-point
// natural cubic spline of a curve control (coefficients for the device
// kernels, 65536-entry tables, single values) and a general n-point natural
// spline sampled into a table.
#pragma once

#include <cstdint>

#include "engine/params.h"
#include "engine/thread_pool.h"

// Work block of the two luminance workers; the launching operator fills it.
struct MP_LuminanceWork
{
    int width;
    int height;
    uint16_t *image;            // RGB48; read by the luminance worker, changed in place by add-luminance
    uint16_t *luminance;        // 16-bit luminance plane, width x height
    const uint16_t *mask;       // 16-bit mask plane (add-luminance)
    const uint16_t *companion;  // optional RGB48 channel weights of the pre-smoothing, or null
    int amount;                 // mixing amount, 14-bit fixed point (16384 = 1)
    int geometryRow;            // the operator's area row, for the area weight
};

// Row worker: luminance plane of rows [first, end). Normally
// (wr R + wg G + wb B) >> 14 with w = trunc(lum * 16384) from the record; with
// a companion image and pre-smoothing flags above 0, (R R' + G G' + B B') >> 15.
// Results outside 0..65535 (weights that do not sum to 1) are clamped.
void MP_calcLuminanceMap_Worker(TaskFuncParams t);

// Row worker: mixes the grey value (mask * curve(luminance)) into the image in
// place with the work block's amount, weighted by the area weight when the
// record's geometry_needed is set. The curve is MP_splineLut.
void MP_calcAddLuminance_Worker(TaskFuncParams t);

// Natural cubic spline through (x1, y1) .. (x6, y6) with the outer knots forced
// to -0.01 and 1.01 (x1 and x6 are not read): fills a, b, c, d and xp of the
// record. Two equal knots do not divide by zero: a zero knot step counts as
// 0.001.
void MP_calcSplineCoefficients(float x1, float x2, float x3, float x4, float x5, float x6, float y1,
                               float y2, float y3, float y4, float y5, float y6, Params *params);

// Table entries [first, end) of the same curve at i / 65535, clamped to 0..1
// (NaN counts as 0). Safe to call concurrently on disjoint ranges.
void MP_cubicSplineLUT(int first, int end, float *table, float x1, float x2, float x3, float x4,
                       float x5, float x6, float y1, float y2, float y3, float y4, float y5, float y6);

// The curve's value at x; clamped to 0..1 only when clamp is non-zero.
float MP_cubicSpline(float x, float x1, float x2, float x3, float x4, float x5, float x6, float y1,
                     float y2, float y3, float y4, float y5, float y6, int clamp);

// Writes count + 1 values of the natural cubic spline through the n points
// (xs ascending) at x0, x0 + step, ... with step = (x1 - x0) * (1 / count);
// negative values become 0. Positions before xs[0] use the first segment;
// positions at or beyond the last point take the last point's value.
// n = 1 gives that point's value everywhere; n < 1 or null points give zeros.
void MP_naturalSplineTable(float x0, float x1, int count, float *table, int n, const float *xs,
                           const float *ys);
