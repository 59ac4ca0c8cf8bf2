// Sharpen: each pixel's colour scaled by a gain that pushes its luminance away
// from the middle of its 3 x 3 neighbourhood's luminance range, weighted by
// the neighbourhood's contrast and mixed in through the mask curve. The
// sharpening sub-step of the chain's finishing stage uses the same
// neighbourhood in 16-bit values, without contrast weight and curve.
#pragma once

#include <cstdint>

#include "engine/control_view.h"
#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

// Control rows of MP_calcPixelSharpen, in catalogue order.
enum { kSharpenRowStrength, kSharpenRowMask, kSharpenRowCombo, kSharpenRowAreas };

// The controls of a MP_calcPixelSharpen record by name, for callers outside
// the driver.
class MP_SharpenControls : public MP_ControlView
{
public:
    using MP_ControlView::MP_ControlView;
    float &strength() const { return value(kSharpenRowStrength); }
    float *mask() const { return row(kSharpenRowMask); }
    float *combo() const { return row(kSharpenRowCombo); }
    float *areas() const { return row(kSharpenRowAreas); }
};
// Rows of MP_calcPixelSubSharpen (set by the chain): strength, range weight
// 0..1, areas.
enum { kSubSharpenRowStrength, kSubSharpenRowRange, kSubSharpenRowAreas };

// The controls of a MP_calcPixelSubSharpen record by name, for its callers.
class MP_SubSharpenControls : public MP_ControlView
{
public:
    using MP_ControlView::MP_ControlView;
    float &strength() const { return value(kSubSharpenRowStrength); }
    float &range() const { return value(kSubSharpenRowRange); }
    float *areas() const { return row(kSubSharpenRowAreas); }
};

// Both return -1 (target untouched) when the luminance plane cannot be had,
// else 0; both run in place.
int MP_calcPixelSharpen(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                        int dstBytesPerPixel, Params *params);
int MP_calcPixelSubSharpen(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                           int dstBytesPerPixel, Params *params);

// The gain of Sharpen for a pixel of luminance y (16-bit) with the
// neighbourhood extremes mn, mx and strength s: 1 when mx = mn.
float MP_SharpenGain(int y, int mn, int mx, float s);

// The gain of the sub-step for a pixel of luminance y (16-bit) with the
// neighbourhood extremes mn, mx, strength s and range weight k; at least 0.
float MP_SubSharpenGain(int y, int mn, int mx, float s, float k);

MP_KernelRows MP_SharpenRows();
