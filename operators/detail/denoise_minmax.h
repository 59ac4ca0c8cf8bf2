// Min-max denoise: each pixel's luminance pulled toward the mean luminance of
// its 3 x 3 neighbourhood by one factor on all three channels, strongly where
// the neighbourhood's luminance range is small, not at all across edges.
#pragma once

#include <cstdint>

#include "engine/control_view.h"
#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

// Control rows of MP_calcPixelDeNoiseMinMax, in catalogue order.
enum { kMinMaxRowStrength, kMinMaxRowMask, kMinMaxRowCombo, kMinMaxRowAreas };

// The controls of a MP_calcPixelDeNoiseMinMax record by name, for callers
// outside the driver.
class MP_DeNoiseMinMaxControls : public MP_ControlView
{
public:
    using MP_ControlView::MP_ControlView;
    float &strength() const { return value(kMinMaxRowStrength); }
    float *mask() const { return row(kMinMaxRowMask); }
    float *combo() const { return row(kMinMaxRowCombo); }
    float *areas() const { return row(kMinMaxRowAreas); }
};

// Returns -1 (target untouched) when the scratch block for the luminance
// plane cannot be had, else 0. May run in place.
int MP_calcPixelDeNoiseMinMax(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                              int dstBytesPerPixel, Params *params);

// The min-max factor of one pixel: l0 its luminance, mn / mx / sum the
// minimum, maximum and sum of the nine window luminances, s the strength.
// ratioTable[l0] must hold 0.111111 / (l0 + 0.001).
float MP_MinMaxFactor(int l0, int mn, int mx, int64_t sum, float s, const float *ratioTable);

// The dispatcher table rows of this family.
MP_KernelRows MP_DeNoiseMinMaxRows();
