// Colour denoise and detail restoration, both with a short neighbourhood
// sampled every fourth pixel. Colour denoise replaces each pixel's chroma by
// the bilateral mean colour rescaled to its own luminance. Detail restoration
// reads the unprocessed image (source) and the processed one (target) and,
// where the processed image has detail, moves each pixel towards the
// unprocessed image's luminance.
#pragma once

#include <cstdint>

#include "engine/control_view.h"
#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

// Control rows, in catalogue order (detail restoration has no area element;
// its geometry row 4 holds no areas).
enum { kDeNoiseColorRowRadius, kDeNoiseColorRowStrength, kDeNoiseColorRowMask, kDeNoiseColorRowCombo,
       kDeNoiseColorRowAreas };
enum { kRecoverRowRadius, kRecoverRowStrength, kRecoverRowMask, kRecoverRowCombo, kRecoverRowAreas };

// The controls of a MP_calcPixelDeNoiseColor record by name, for callers
// outside the driver.
class MP_DeNoiseColorControls : public MP_ControlView
{
public:
    using MP_ControlView::MP_ControlView;
    float &radius() const { return value(kDeNoiseColorRowRadius); }
    float &strength() const { return value(kDeNoiseColorRowStrength); }
    float *mask() const { return row(kDeNoiseColorRowMask); }
    float *combo() const { return row(kDeNoiseColorRowCombo); }
    float *areas() const { return row(kDeNoiseColorRowAreas); }
};

// Radius and step of both from scaled = slider * 50 / 3 (colour denoise, the
// product first) or slider * 50, in double: r0 = trunc(scaled * scale *
// unit) at most 500, r = r0 - r0 mod 4, step 4; r0 below 4 gives r = 1 and
// step 1.
struct MP_QuarterRadius
{
    int radius;
    int step;
};
MP_QuarterRadius MP_QuarterRadiusOf(double scaled, const Params *p);

// Return -1 (target untouched) when the plane or the scratch image cannot be
// had, else 0. Colour denoise runs in place; detail restoration needs the
// processed image in dst and the unprocessed one in src (the same buffer for
// both leaves the image unchanged up to the conversion).
int MP_calcPixelDeNoiseColor(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                             int dstBytesPerPixel, Params *params);
int MP_calcPixelDeNoiseRecover(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                               int dstBytesPerPixel, Params *params);

MP_KernelRows MP_DeNoiseColorRows();
