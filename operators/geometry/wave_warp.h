// Wave distortion (crossing sine and cosine waves with crest highlights that
// move with the animation counter) and warp streaks towards a centre, both
// shaped by a curve over the pixel's luminance.
#pragma once

#include <cstdint>

#include "engine/control_view.h"
#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

// Control rows, in catalogue order.
enum { kWaveRowFreqH, kWaveRowFreqV, kWaveRowAmpH, kWaveRowAmpV, kWaveRowZoom, kWaveRowReflection, kWaveRowCombo,
       kWaveRowAreas };
enum { kWarpRowLength, kWarpRowGlow, kWarpRowCentre, kWarpRowMask, kWarpRowCombo, kWarpRowAreas };

// The controls of a MP_calcPixelWarp record by name, for callers
// outside the driver.
class MP_WarpControls : public MP_ControlView
{
public:
    using MP_ControlView::MP_ControlView;
    float &length() const { return value(kWarpRowLength); }
    float &glow() const { return value(kWarpRowGlow); }
    float *centre() const { return row(kWarpRowCentre); }
    float *mask() const { return row(kWarpRowMask); }
    float *combo() const { return row(kWarpRowCombo); }
    float *areas() const { return row(kWarpRowAreas); }
};

// Both return -1 (target untouched) when the scratch image cannot be had,
// else 0; both run in place and need the whole image in one call.
int MP_calcPixelWaveDistort(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                            int dstBytesPerPixel, Params *params);
// Warp's centre is limited to the image on both sides (a position left of or
// above the image reads its first column or row). The OpenCL twin of the same
// name evaluates the curve from its points instead of the table.
int MP_calcPixelWarp(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                     int dstBytesPerPixel, Params *params);

MP_KernelRows MP_WaveWarpRows();
