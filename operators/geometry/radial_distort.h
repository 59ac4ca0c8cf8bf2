// Playful radial distortions about a centre: airbag (a cushion), twirl (a
// swirl inside a circle) and magnet (pull or push inside a circle).
#pragma once

#include <cstdint>

#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

// Control rows, in catalogue order.
enum { kAirbagRowDistortion, kAirbagRowZoom, kAirbagRowPosition, kAirbagRowCombo, kAirbagRowAreas };
enum { kTwirlRowSize, kTwirlRowTwist, kTwirlRowZoom, kTwirlRowCentre, kTwirlRowCombo, kTwirlRowAreas };
enum { kMagnetRowStrength, kMagnetRowSize, kMagnetRowZoom, kMagnetRowCentre, kMagnetRowCombo, kMagnetRowAreas };

// All return -1 (target untouched) when the scratch image cannot be had, else
// 0; all run in place and need the whole image in one call.
int MP_calcPixelAirbag(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                       int dstBytesPerPixel, Params *params);
int MP_calcPixelTwirl(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                      int dstBytesPerPixel, Params *params);
int MP_calcPixelMagnet(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                       int dstBytesPerPixel, Params *params);

MP_KernelRows MP_RadialDistortRows();
