// Moon and glass pane:
//   moon   a shaded moon disc of a chosen phase, tint and halo, rendered from
//          the moon picture (slot 1, 8-bit RGB) into a light layer that is
//          added to the photograph; in panorama mode it wraps around the width;
//   glass  the photograph seen through structured glass: a tiled RGB48 relief
//          (slot 2) displaces it and shades it towards a light.
// Both return -1 with the target untouched when their slot holds no texture
// of that form or the scratch buffer is missing; both run in place.
#pragma once

#include <cstdint>

#include "engine/kernel_declaration.h"
#include "engine/params.h"

enum { kMoonRowSize, kMoonRowPhase, kMoonRowIntensity, kMoonRowColour, kMoonRowGlow, kMoonRowPosition,
       kMoonRowCombo, kMoonRowAreas };
enum { kGlassRowStructure, kGlassRowRefraction, kGlassRowLight, kGlassRowCombo, kGlassRowAreas };

constexpr int kMoonSlot = 1;
constexpr int kGlassSlot = 2;

int MP_calcPixelMoon(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                     int dstBytesPerPixel, Params *params);
int MP_calcPixelGlasStruct(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                           int dstBytesPerPixel, Params *params);

MP_KernelRows MP_MoonGlassRows();
