// Focus and tilt-shift blur: a sharp zone (round about a centre, or a band
// along a line) and a blur that fades in away from it.
#pragma once

#include <cstdint>

#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

enum { kFocusBlurRowSoftness, kFocusBlurRowRadius, kFocusBlurRowCentre, kFocusBlurRowBlend, kFocusBlurRowAreas };
enum {
    kTiltShiftRowRadius,
    kTiltShiftRowWidth,
    kTiltShiftRowColour,
    kTiltShiftRowLine,
    kTiltShiftRowBlend,
    kTiltShiftRowAreas
};

// Both return 0, or -1 (target untouched) when the scratch image or Focus's
// luminance plane cannot be had. They may run in place. The centre and the
// line are fractions of the image passed in: never run on row stripes.
int MP_calcPixelFocus(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                      int dstBytesPerPixel, Params *params);
int MP_calcPixelTiltShift(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                          int dstBytesPerPixel, Params *params);

MP_KernelRows MP_FocusBlurRows();
