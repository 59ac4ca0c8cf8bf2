// Area weighting of operators: up to 32 soft superelliptic areas of one
// parameter row confine an operator (additive areas let it act, subtractive
// ones hold it back). The CPU path prepares lookup tables once per run and
// then asks for the weight of each pixel.
//
// Area k of the row is p[row][8k .. 8k+7]: type (0 unused, 1 additive,
// 2 subtractive), x radius and y radius (fractions of width and height),
// hardness, shape, strength, centre x and centre y (fractions).
#pragma once

#include "engine/params.h"

// Prepares the engine's area tables for params->p[row] of a width x height
// image and fills geometry_needed (number of areas with a non-zero type),
// geometry_addidx/addam and geometry_subidx/subam of the record.
//
// The area row itself is left as the caller wrote it: the converted values
// (pixel units, exponents) are kept in the engine's own prepared list. So
// preparing the same record again - a preview run followed by the full run -
// gives the same areas as preparing it once.
//
// Returns MP_SUCCESS; MP_ZEROPOINTER for a null record or a row outside the
// record (geometry_needed becomes 0); MP_NORESOLUTION for an empty image;
// MP_OUTOFMEMORY when the tables cannot grow. After a failure no area list is prepared and the weight is 0
// everywhere, so an operator that weights by it leaves the image as it was.
// Runs thread-pool phases: call it from the calculating thread, before a
// driver queues its own tasks.
int MP_prepareGeometryMethod(int width, int height, int row, Params *params);

// Weight 0..1 of the last prepared area list at pixel (x, y) of the prepared
// image: the largest additive falloff covering the pixel (1 when the list has
// no additive area, 0 when none covers it) minus the largest subtractive one;
// below MP_GEOMETRY_LOW_CLIPPING it is 0. width, height and row are accepted
// for the callers' convenience and not used: the weight always comes from the
// prepared list. Coordinates outside the prepared image are clamped to its
// border. Read-only: safe from any number of workers.
float MP_calcGeometryMethodOpacity(int x, int y, int width, int height, int row, const Params *params);

// out = weight * e + (1 - weight) * o per channel, no clamping.
inline void MP_calcGeometryMethodBlend(float *out, float o_r, float o_g, float o_b, float e_r,
                                       float e_g, float e_b, float weight)
{
    const float inv = 1.0f - weight;
    out[0] = weight * e_r + inv * o_r;
    out[1] = weight * e_g + inv * o_g;
    out[2] = weight * e_b + inv * o_b;
}

// Grows the tables for a width x height image (never shrinks them). Called by
// the preparation; returns MP_SUCCESS or MP_OUTOFMEMORY (old tables kept).
int MP_allocGeometryBuffers(int width, int height);
// Releases every area table (engine initialisation and release).
void MP_freeGeometryBuffers();
