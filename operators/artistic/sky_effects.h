// Sky and landscape effects: the starry sky and the mirror below a horizon,
// the rainbow arc and the polar-light curtains.
#pragma once

#include <cstdint>

#include "engine/kernel_declaration.h"
#include "engine/params.h"

// Stars control rows (the catalogue lists the colour before the position;
// the rows follow the kinds).
enum {
    kStarsRowDensity = 0,    // "Dichte"
    kStarsRowSize = 1,       // "Größe"
    kStarsRowSharpness = 2,  // "Himmelschärfe"
    kStarsRowHorizon = 3,    // "Horizont" (x, y)
    kStarsRowSky = 4,        // "Himmelfarbe" (r, g, b in entries 2..4)
    kStarsRowCombo = 5,
    kStarsRowAreas = 6,
};

// Reflection control rows.
enum {
    kReflectionRowIntensity = 0,  // "Intensität"
    kReflectionRowAngle = 1,      // "Winkel"
    kReflectionRowRipple = 2,     // "Brechung"
    kReflectionRowHorizon = 3,    // "Horizont" (x, y)
    kReflectionRowCombo = 4,
    kReflectionRowAreas = 5,
};

// Rainbow control rows.
enum {
    kRainbowRowIntensity = 0,  // "Intensität"
    kRainbowRowRadius = 1,     // "Radius"
    kRainbowRowWidth = 2,      // "Breite"
    kRainbowRowLeft = 3,       // "Bogen links"
    kRainbowRowRight = 4,      // "Bogen rechts"
    kRainbowRowPosition = 5,   // "Position" (x, y)
    kRainbowRowCombo = 6,
    kRainbowRowAreas = 7,
};

// Polar light control rows.
enum {
    kPolarRowIntensity = 0,    // "Intensität"
    kPolarRowHeight = 1,       // "Höhe"
    kPolarRowFluctuation = 2,  // "Fluktuation"
    kPolarRowVariant = 3,      // "Variante"
    kPolarRowLine = 4,         // "Position" (x1, y1, x2, y2)
    kPolarRowColour = 5,       // "Farbton" (r, g, b in entries 2..4)
    kPolarRowCombo = 6,
    kPolarRowAreas = 7,
};

int MP_calcPixelStars(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                      int dstBytesPerPixel, Params *params);
int MP_calcPixelReflection(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                           int dstBytesPerPixel, Params *params);
int MP_calcPixelRegenbogen(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                           int dstBytesPerPixel, Params *params);
int MP_calcPixelPolarLight(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                           int dstBytesPerPixel, Params *params);

MP_KernelRows MP_SkyEffectRows();
