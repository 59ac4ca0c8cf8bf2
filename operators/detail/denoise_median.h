// Median denoise: each pixel mixed with the per-channel median of its 3 x 3
// neighbourhood, limited to chosen tones by a luminance mask curve.
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/control_view.h"
#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

// Control rows of MP_calcPixelDeNoiseMedian, in catalogue order.
enum { kMedianRowStrength, kMedianRowMask, kMedianRowCombo, kMedianRowAreas };

// The controls of a MP_calcPixelDeNoiseMedian record by name, for callers
// outside the driver.
class MP_DeNoiseMedianControls : public MP_ControlView
{
public:
    using MP_ControlView::MP_ControlView;
    float &strength() const { return value(kMedianRowStrength); }
    float *mask() const { return row(kMedianRowMask); }
    float *combo() const { return row(kMedianRowCombo); }
    float *areas() const { return row(kMedianRowAreas); }
};

// Strength 0..1 (1 = the full median). Returns -1 (target untouched) when the
// scratch image cannot be allocated, else 0. May run in place.
int MP_calcPixelDeNoiseMedian(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                              int dstBytesPerPixel, Params *params);

// Median of nine samples (reading order of a 3 x 3 window) by the fixed
// nineteen-step exchange network; v is reordered, v[4] ends up the median.
inline uint16_t MP_Median9(uint16_t *v)
{
    auto sort2 = [](uint16_t &a, uint16_t &b) {
        const uint16_t lo = std::min(a, b);
        b = std::max(a, b);
        a = lo;
    };
    sort2(v[1], v[2]); sort2(v[4], v[5]); sort2(v[7], v[8]);
    sort2(v[0], v[1]); sort2(v[3], v[4]); sort2(v[6], v[7]);
    sort2(v[1], v[2]); sort2(v[4], v[5]); sort2(v[7], v[8]);
    sort2(v[0], v[3]); sort2(v[5], v[8]); sort2(v[4], v[7]);
    sort2(v[3], v[6]); sort2(v[1], v[4]); sort2(v[2], v[5]);
    sort2(v[4], v[7]); sort2(v[4], v[2]); sort2(v[6], v[4]);
    sort2(v[4], v[2]);
    return v[4];
}

// The dispatcher table rows of this family.
MP_KernelRows MP_DeNoiseMedianRows();
