// Stencil (clone) painting: round patches copied from a source to a target
// position with a soft edge, the best-match search for a stencil's source and
// the local-variation view of the stencil painter.
//
// Positions are relative (x to the width, y to the height, 0..1); a radius is
// relative to the shorter image side. Images are RGB48, rows without gaps.
#pragma once

#include <cstdint>

// Blends every stencil whose four coordinates lie within 0..1 into dst,
// copying from src; dst may be src (later stencils then see earlier ones).
// Does nothing when an array is null.
void MP_StencilPaint(int count, const float *targetX, const float *targetY, const float *radius,
                     const float *sourceX, const float *sourceY, int width, int height, uint16_t *dst,
                     const uint16_t *src);

// Searches the source position of stencil `index` whose rim best matches the
// rim around its target, keeping clear of every stencil's target disc.
// 0 found; -1 memory short (outputs -1, -1); -2 a null pointer (outputs
// untouched); -3 target outside 0..1, index outside 0..count - 1 or no free
// candidate (outputs -1, -1). Prints one timing line except for -2. The
// result does not depend on the thread count: equal errors go to the
// candidate first in row order. A found position maps back to its pixel
// through trunc(width * x), trunc(height * y).
int MP_StencilFindBestMatch(float scale, int count, int index, const float *targetX, const float *targetY,
                            const float *radius, int width, int height, const uint16_t *image, float *sourceX,
                            float *sourceY);

// The local variation (structure) of src written into dst (may be src), then
// stretched to the full range. Null images leave everything unchanged.
void MP_StencilCalcVariation(float intensity, int width, int height, const uint16_t *src, uint16_t *dst);

// Sets the map byte of every pixel of the disc to 1. 0, or -2 for a null map.
int MP_StencilMarkDisc(float x, float y, float radius, int width, int height, uint8_t *map);
// One stencil blended from its source disc onto its target disc. 0, or -2
// for a null image.
int MP_StencilBlendDisc(float targetX, float targetY, float radius, float sourceX, float sourceY, int width,
                        int height, uint16_t *dst, const uint16_t *src);
