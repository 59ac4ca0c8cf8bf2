// Averaging denoise: each pixel blended with the mean of its 3 x 3
// neighbourhood, held back where the neighbours' luminance differs from its
// own. DeNoiseAverage weighs the eight differences by a power curve and has a
// mask curve, blend and areas; SubDeNoiseAverage (internal, run by the
// post-processing chain between sharpening steps) compares the pixel with a
// blend of itself and the mean luminance and has only areas.
#pragma once

#include <cstdint>

#include "engine/control_view.h"
#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

// Control rows of MP_calcPixelDeNoiseAverage, in catalogue order.
enum { kAverageRowSharpness, kAverageRowMask, kAverageRowCombo, kAverageRowAreas };
// Rows of MP_calcPixelSubDeNoiseAverage as its caller fills them.
enum { kSubAverageRowStrength, kSubAverageRowMeanWeight, kSubAverageRowAreas };

// The controls of a MP_calcPixelSubDeNoiseAverage record by name, for its callers.
class MP_SubDeNoiseAverageControls : public MP_ControlView
{
public:
    using MP_ControlView::MP_ControlView;
    float &strength() const { return value(kSubAverageRowStrength); }
    float &meanWeight() const { return value(kSubAverageRowMeanWeight); }
    float *areas() const { return row(kSubAverageRowAreas); }
};

// Both return -1 (target untouched) when the engine's scratch block cannot be
// had, else 0. Both may run in place.
int MP_calcPixelDeNoiseAverage(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                               int dstBytesPerPixel, Params *params);
int MP_calcPixelSubDeNoiseAverage(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                                  int dstBytesPerPixel, Params *params);

// The dispatcher table rows of this family.
MP_KernelRows MP_DeNoiseAverageRows();
