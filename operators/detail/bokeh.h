// Bokeh blur and bokeh light: a brightness-weighted blur of a downscaled copy
// of the image through an aperture shape taken from a texture slot, scaled
// back up (the blur replaces the image, the light is screened over it).
#pragma once

#include <cstdint>

#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

enum {
    kBokehRowType,
    kBokehRowBlur,
    kBokehRowAngle,
    kBokehRowGlow,
    kBokehRowSaturation,
    kBokehRowPrecision,
    kBokehRowBlend,
    kBokehRowAreas
};

// Aperture texture slots (16-bit RGB; 8-bit slots are read as 8-bit).
constexpr int kBokehFirstSlot = 68, kBokehLastSlot = 99;
constexpr int kBokehLightFirstSlot = 660, kBokehLightLastSlot = 677;

// Both return 0, or -1 with the target untouched when the slot is empty, the
// downscaled image would have no pixel (an image under about 3 pixels on a
// side) or memory is short. They may run in place.
int MP_calcPixelBokehBlur(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                          int dstBytesPerPixel, Params *params);
int MP_calcPixelBokehLight(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                           int dstBytesPerPixel, Params *params);

MP_KernelRows MP_BokehRows();
