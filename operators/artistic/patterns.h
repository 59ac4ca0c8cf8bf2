// Drawn patterns over the photograph: the halftone screen of darkening dots
// and the eightfold symmetric line ornament.
#pragma once

#include <cstdint>

#include "engine/kernel_declaration.h"
#include "engine/params.h"

// Halftone control rows.
enum {
    kHalftoneRowSize = 0,       // "Größe"
    kHalftoneRowIntensity = 1,  // "Intensität"
    kHalftoneRowSharpness = 2,  // "Schärfe"
    kHalftoneRowCombo = 3,
    kHalftoneRowAreas = 4,
};

// Ornament control rows.
enum {
    kOrnamentRowLength = 0,      // "Länge"
    kOrnamentRowRadius = 1,      // "Radius"
    kOrnamentRowExtent = 2,      // "Ausdehnung"
    kOrnamentRowRays = 3,        // "Strahlen"
    kOrnamentRowFluctuation = 4, // "Fluktuation"
    kOrnamentRowAttraction = 5,  // "Anziehung"
    kOrnamentRowVariant = 6,     // "Zufall"
    kOrnamentRowColour = 7,      // "Farbe" (r, g, b in entries 2..4)
    kOrnamentRowCombo = 8,
    kOrnamentRowAreas = 9,
};

// Entries of the ornament's private radius and attraction tables; the step
// count of a ray never exceeds it.
constexpr int kOrnamentTableSize = 100000;

int MP_calcPixelHalftone(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                         int dstBytesPerPixel, Params *params);
int MP_calcPixelOrnament(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                         int dstBytesPerPixel, Params *params);

MP_KernelRows MP_PatternRows();
