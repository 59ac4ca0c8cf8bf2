// The detail-adaptive denoisers: how much the luminance varies around each
// pixel becomes a weight P through a power curve set by the strength, and a
// smoothed estimate of the pixel is mixed with the pixel itself by P, so
// that flat areas are smoothed and textured ones keep their detail.
// Colour clouds: the bilateral mean colour rescaled to the pixel's own
// luminance; banding: the bilateral mean colour itself; flatten: the pixel
// scaled by the window's plain mean luminance over its own.
#pragma once

#include <cstdint>

#include "engine/control_view.h"
#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

// Control rows of the three, in catalogue order.
enum { kDetailDenoiseRowRadius, kDetailDenoiseRowStrength, kDetailDenoiseRowMask, kDetailDenoiseRowCombo,
       kDetailDenoiseRowAreas };

// The controls of a record of the colour-cloud, banding and flattening denoise
// by name, for callers outside the driver.
class MP_DetailDenoiseControls : public MP_ControlView
{
public:
    using MP_ControlView::MP_ControlView;
    float &radius() const { return value(kDetailDenoiseRowRadius); }
    float &strength() const { return value(kDetailDenoiseRowStrength); }
    float *mask() const { return row(kDetailDenoiseRowMask); }
    float *combo() const { return row(kDetailDenoiseRowCombo); }
    float *areas() const { return row(kDetailDenoiseRowAreas); }
};

// Read lx / lx_max as the run-kernel entry filled them. Return -1 (target
// untouched) when a plane or the scratch image cannot be had, else 0. All
// run in place; a pixel whose window holds no sample keeps its value.
int MP_calcPixelColorClouds(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                            int dstBytesPerPixel, Params *params);
int MP_calcPixelDeNoiseBanding(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                               int dstBytesPerPixel, Params *params);
int MP_calcPixelDeNoiseFlatten(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                               int dstBytesPerPixel, Params *params);

MP_KernelRows MP_DetailDenoiseRows();
