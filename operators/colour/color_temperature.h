// Light-colour operators: colour temperature (three per-channel power curves
// from one temperature slider) and time of day (black-body tint, brightness
// and contrast curves of a chosen hour), each faded in by a luminance mask
// curve.
#pragma once

#include <cstdint>

#include "engine/control_view.h"
#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

// Control rows of MP_calcPixelColorTemperature, in catalogue order.
enum { kTemperatureRowTemperature, kTemperatureRowMask, kTemperatureRowCombo, kTemperatureRowAreas };

// The controls of a MP_calcPixelColorTemperature record by name, for callers
// outside the driver.
class MP_ColorTemperatureControls : public MP_ControlView
{
public:
    using MP_ControlView::MP_ControlView;
    float &temperature() const { return value(kTemperatureRowTemperature); }
    float *mask() const { return row(kTemperatureRowMask); }
    float *combo() const { return row(kTemperatureRowCombo); }
    float *areas() const { return row(kTemperatureRowAreas); }
};

// Control rows of MP_calcPixelDaytime, in catalogue order.
enum { kDaytimeRowHour, kDaytimeRowMask, kDaytimeRowCombo, kDaytimeRowAreas };
// Both drivers share the family's mask and combo rows.
static_assert(int(kDaytimeRowMask) == int(kTemperatureRowMask) && int(kDaytimeRowCombo) == int(kTemperatureRowCombo),
              "the light-colour operators share their mask and combo rows");

// Slider temperature (0.35385185 neutral), mask spline, combo, areas.
// Always 0 (nothing is allocated). May run in place.
int MP_calcPixelColorTemperature(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                                 int dstBytesPerPixel, Params *params);

// Slider 0 hour (0..1 over 0..24 h), row 1 mask spline, combo row 2, areas
// row 3. Always 0. May run in place (the mean luminance is measured before
// any pixel is written).
int MP_calcPixelDaytime(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                        int dstBytesPerPixel, Params *params);

// The dispatcher table rows of this family.
MP_KernelRows MP_ColorTemperatureRows();
