// Percentile levels (black, middle and white points at shares of the
// luminance histogram) and the manual white balance of a picked colour.
#pragma once

#include <cstdint>

#include "engine/control_view.h"
#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

enum { kPercentileRowShadows, kPercentileRowMidtones, kPercentileRowHighlights, kPercentileRowBlend,
       kPercentileRowAreas };
enum { kWhitebalanceRowColour, kWhitebalanceRowBlend, kWhitebalanceRowAreas };

// The controls of a MP_calcPixelWhitebalance record by name, for callers
// outside the driver.
class MP_WhitebalanceControls : public MP_ControlView
{
public:
    using MP_ControlView::MP_ControlView;
    float *colour() const { return row(kWhitebalanceRowColour); }
    float *combo() const { return row(kWhitebalanceRowBlend); }
    float *areas() const { return row(kWhitebalanceRowAreas); }
};

// The first bin (0..65535) of a cumulative 65536-bin histogram whose count
// reaches trunc(pixels * fraction), with pixels taken in single precision.
// The threshold is limited to 0..count (count = the exact number of pixels,
// which the last bin holds), so a level is always found: above 2^24 pixels
// the float product can exceed the count.
int MP_PercentileLevel(const uint64_t *cumulative, uint64_t count, float fraction);

// Both return 0. percentbwpoint reads the whole source before it writes.
int MP_calcPixelpercentbwpoint(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                               int dstBytesPerPixel, Params *params);
int MP_calcPixelWhitebalance(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                             int dstBytesPerPixel, Params *params);

// The dispatcher table rows of this family.
MP_KernelRows MP_PercentileLevelRows();
