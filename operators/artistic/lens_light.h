// The light of a bright source shining into the lens: the lens flare (twenty
// elements along the axis through the picture centre) and the lens glow (the
// two central elements at the source).
#pragma once

#include <cstdint>

#include "engine/kernel_declaration.h"
#include "engine/params.h"

// Control rows of both operators.
enum {
    kFlareRowIntensity = 0,  // "Intensität"
    kFlareRowSize = 1,       // "Größe"
    kFlareRowShape = 2,      // "Form"
    kFlareRowRays = 3,       // "Strahlen"
    kFlareRowRayStrength = 4,// "Stärke"
    kFlareRowSource = 5,     // "Lichtquelle" (x, y)
    kFlareRowTint = 6,       // "Farbton" (r, g, b in entries 2..4)
    kFlareRowCombo = 7,
    kFlareRowAreas = 8,
};

int MP_calcPixelLensFlare(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                          int dstBytesPerPixel, Params *params);
int MP_calcPixelLensGlow(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                         int dstBytesPerPixel, Params *params);

MP_KernelRows MP_LensLightRows();
