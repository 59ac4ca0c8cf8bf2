// Polygonize ("Polygonize"): a grid of vertices, each pulled to the strongest
// edge of its cell, cut into triangles (or quadrilaterals) filled with the
// mean colour of the pixels they cover; similar polygons may merge, the
// photograph's brightness may come back into the flat areas, the borders may
// be outlined and a wax relief laid over the result. Returns -1 with the
// target untouched when its working data cannot be had; runs in place.
#pragma once

#include <cstdint>

#include "engine/kernel_declaration.h"
#include "engine/params.h"

enum { kPolyRowRadius, kPolyRowFineness, kPolyRowRelief, kPolyRowCorners, kPolyRowOutline, kPolyRowTexture,
       kPolyRowDissolve, kPolyRowOutlineColour, kPolyRowCombo, kPolyRowAreas };

// Cells on the longer side: trunc(float(p^2) 195 + 5) with p limited to
// 0..1, so 5..200.
int MP_PolygonizeCells(float fineness);

int MP_calcPixelPolygonize(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                           int dstBytesPerPixel, Params *params);

MP_KernelRows MP_PolygonizeRows();
