// Hue band operators: six bands (red, yellow, green, cyan, blue, violet), each
// with its own hue rotation (HueShift) or exposure (HueExpose). Hue and
// saturation are measured on the squared channels.
#pragma once

#include <cstdint>

#include "engine/control_view.h"
#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

enum { kHueBandRowRed, kHueBandRowYellow, kHueBandRowGreen, kHueBandRowCyan, kHueBandRowBlue,
       kHueBandRowViolet, kHueBandRowBlend, kHueBandRowAreas };

// The controls of a MP_calcPixelHueShift record by name, for callers
// outside the driver.
class MP_HueShiftControls : public MP_ControlView
{
public:
    using MP_ControlView::MP_ControlView;
    float &red() const { return value(kHueBandRowRed); }
    float &yellow() const { return value(kHueBandRowYellow); }
    float &green() const { return value(kHueBandRowGreen); }
    float &cyan() const { return value(kHueBandRowCyan); }
    float &blue() const { return value(kHueBandRowBlue); }
    float &violet() const { return value(kHueBandRowViolet); }
    float *combo() const { return row(kHueBandRowBlend); }
    float *areas() const { return row(kHueBandRowAreas); }
};

// Both return 0 and may run in place.
int MP_calcPixelHueShift(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                         int dstBytesPerPixel, Params *params);
int MP_calcPixelHueExpose(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                          int dstBytesPerPixel, Params *params);

// The dispatcher table rows of this family.
MP_KernelRows MP_HueBandRows();
