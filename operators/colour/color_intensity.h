// Saturation operators over a logarithmic power curve: colour intensity
// (curve on every channel, channel sum kept) and vibrance (the same, weighted
// towards unsaturated colours away from skin tones), both faded in by a
// luminance mask curve.
#pragma once

#include <cstdint>

#include "engine/control_view.h"
#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

// Control rows of both operators, in catalogue order.
enum { kIntensityRowStrength, kIntensityRowMask, kIntensityRowCombo, kIntensityRowAreas };

// The controls of a record of MP_calcPixelColorIntensity and MP_calcPixelColorVibrance
// by name, for callers outside the driver.
class MP_ColorIntensityControls : public MP_ControlView
{
public:
    using MP_ControlView::MP_ControlView;
    float &strength() const { return value(kIntensityRowStrength); }
    float *mask() const { return row(kIntensityRowMask); }
    float *combo() const { return row(kIntensityRowCombo); }
    float *areas() const { return row(kIntensityRowAreas); }
};

// Strength slider, mask spline, combo, areas. Always 0 (nothing is
// allocated). May run in place.
int MP_calcPixelColorIntensity(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                               int dstBytesPerPixel, Params *params);
int MP_calcPixelColorVibrance(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                              int dstBytesPerPixel, Params *params);

// The dispatcher table rows of this family.
MP_KernelRows MP_ColorIntensityRows();
