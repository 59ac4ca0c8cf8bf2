// Automatic levels from the image's value distribution: the weighted black
// and white point (a stretch between two levels of the histogram of all
// channel values) and the automatic RGB transformation (per-channel black
// and white points and gammas searched until each channel's median nears a
// target brightness).
#pragma once

#include <cstdint>

#include "engine/control_view.h"
#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

enum { kWeighedBWRowSpread, kWeighedBWRowCombo, kWeighedBWRowAreas };
enum { kAutoRGBRowBrightness, kAutoRGBRowIterations, kAutoRGBRowCombo, kAutoRGBRowAreas };

// The controls of a MP_calcPixelWeighedBW record by name, for callers
// outside the driver.
class MP_WeighedBWControls : public MP_ControlView
{
public:
    using MP_ControlView::MP_ControlView;
    float &spread() const { return value(kWeighedBWRowSpread); }
    float *combo() const { return row(kWeighedBWRowCombo); }
    float *areas() const { return row(kWeighedBWRowAreas); }
};

// Writes its black and white points into lummin / lummax of the record it
// receives. Both return -1 (target untouched) when their memory cannot be had
// or a step fails, else 0.
int MP_calcPixelWeighedBW(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                          int dstBytesPerPixel, Params *params);
int MP_calcPixelAutoRGBTransform(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                                 int dstBytesPerPixel, Params *params);

// The number of RGB transformations of an "Iterationen" value: 5 + trunc(6 v),
// limited to 5..11.
int MP_AutoRGBIterations(float slider);

// The dispatcher table rows of this family.
MP_KernelRows MP_AutoLevelRows();
