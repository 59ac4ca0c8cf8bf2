// Local mesh alignment: a grid of patch searches against the reference map,
// a smoothed field of offsets, and a piecewise affine warp over the grid's
// triangles. Result codes, scratch block and scores as the global searches
// (alignment_search.h).
#pragma once

#include <cstdint>

// patchFactor c: patch half-size 10 + 54c (at most 64); radiusFactor d: search
// radius 4 + 1 % of the mean side times d; gridSpacing g in pixels; match
// fraction m of the patch samples a candidate must beat (0.8 .. 1).
int AlignDetail(uint8_t *scratch, const uint16_t *master, uint16_t *image, int width, int height, int interpolation,
                float patchFactor, float radiusFactor, int gridSpacing, float match, float *before, float *after,
                const uint8_t *reference);
// The fine form: c = 0, d = 0, g = 10, m = 0.9.
int AlignMikro(uint8_t *scratch, const uint16_t *master, uint16_t *image, int width, int height, int interpolation,
               float *before, float *after, const uint8_t *reference);
