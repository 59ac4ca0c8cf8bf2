// Keystone and edge stretch, logarithmic perspective with zoom, and a
// wrap-around offset: inverse mappings over the whole image.
#pragma once

#include <cstdint>

#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

// Control rows, in catalogue order.
enum { kTrapezRowTopBottom, kTrapezRowLeftRight, kTrapezRowStretchV, kTrapezRowStretchH, kTrapezRowCombo,
       kTrapezRowAreas };
enum { kPerspectiveRowVertical, kPerspectiveRowHorizontal, kPerspectiveRowZoom, kPerspectiveRowCentre,
       kPerspectiveRowCombo, kPerspectiveRowAreas };
enum { kOffsetRowHorizontal, kOffsetRowVertical, kOffsetRowCombo, kOffsetRowAreas };

// All return -1 (target untouched) when the scratch image cannot be had, else
// 0; all run in place and need the whole image in one call.
int MP_calcPixelTrapez(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                       int dstBytesPerPixel, Params *params);
int MP_calcPixelPerspective(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                            int dstBytesPerPixel, Params *params);
int MP_calcPixelOffset(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                       int dstBytesPerPixel, Params *params);

MP_KernelRows MP_KeystoneMappingRows();
