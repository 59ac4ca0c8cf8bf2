// Geometric corrections of RAW development on an RGB48 image by inverse
// mapping: lens distortion, logarithmic perspective, rotation and zoom,
// keystones, edge stretches, aspect and shift, sampled bilinearly (black
// outside the source), with an optional automatic zoom that keeps every
// border pixel inside the picture. Internal: no catalogue entry; it needs
// the whole image in one call.
#pragma once

#include <cstdint>

#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

// Rows of the record the RAW chain fills (all neutral at 0.5 except zoom and
// automatic zoom, neutral at 0).
enum {
    kRawGeoRowLens,         // p[0][0]: lens distortion (skipped at exactly 0.5)
    kRawGeoRowVertical,     // p[1][0]: vertical perspective
    kRawGeoRowHorizontal,   // p[2][0]: horizontal perspective
    kRawGeoRowRotation,     // p[3][0]: rotation, 0..1 for +20..-20 degrees
    kRawGeoRowZoom,         // p[4][0]: zoom added to 1 (or to the fitted zoom)
    kRawGeoRowAspect,       // p[5][0]: aspect 0.8..1.2
    kRawGeoRowShift,        // p[6][0], p[6][1]: shift, up to 20 % of the size
    kRawGeoRowCentre,       // p[7][0], p[7][1]: centre as fractions of the size
    kRawGeoRowAutoZoom,     // p[8][0]: on when its integer part is not 0
    kRawGeoRowKeystone      // p[9][0..3]: vertical, horizontal keystone; vertical, horizontal stretch
};

// Returns -1 (target untouched) when the scratch image cannot be had, else
// 0. Pixels are RGB48 whatever the byte widths say; runs in place.
int MP_calcPixelRAWGeometry(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                            int dstBytesPerPixel, Params *params);

MP_KernelRows MP_RAWGeometryRows();
