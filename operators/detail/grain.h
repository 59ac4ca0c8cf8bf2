// Film grain: smoothed hashed noise (AddGrain), noise built over scales from
// coarse to fine (FractalGrain) and seven planes of grain stamped from a grain
// texture with a tint (AnalogGrain). The same grain value is added to the
// channels through a mask curve over luminance.
#pragma once

#include <cstdint>

#include "engine/control_view.h"
#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

// Control rows, in catalogue order.
enum { kAddGrainRowAmount, kAddGrainRowSmoothing, kAddGrainRowMask, kAddGrainRowCombo, kAddGrainRowAreas };
enum { kFractalGrainRowIso, kFractalGrainRowVariant, kFractalGrainRowIterations, kFractalGrainRowMask,
       kFractalGrainRowCombo, kFractalGrainRowAreas };
enum { kAnalogGrainRowType, kAnalogGrainRowIso, kAnalogGrainRowSize, kAnalogGrainRowVariant, kAnalogGrainRowMask,
       kAnalogGrainRowTint, kAnalogGrainRowCombo, kAnalogGrainRowAreas };

// The controls of a MP_calcPixelAddGrain record by name, for callers
// outside the driver.
class MP_AddGrainControls : public MP_ControlView
{
public:
    using MP_ControlView::MP_ControlView;
    float &amount() const { return value(kAddGrainRowAmount); }
    float &smoothing() const { return value(kAddGrainRowSmoothing); }
    float *mask() const { return row(kAddGrainRowMask); }
    float *combo() const { return row(kAddGrainRowCombo); }
    float *areas() const { return row(kAddGrainRowAreas); }
};

// Texture slots of the grain textures (64 x 64, 16-bit RGB; the green channel is read).
#define MP_GRAIN_TEXTURE_FIRST 900
#define MP_GRAIN_TEXTURE_LAST 917

// The seed FractalGrain and AnalogGrain start their draws from.
#define MP_GRAIN_SEED 0x12345678

// AddGrain's hashed noise value of pixel (x, y) before the blur, for the
// amplitude a and the engine seed: in -a .. a - 1.
int MP_AddGrainNoise(int x, int y, int amplitude, uint32_t seed);

// All three return -1 (target untouched) when a buffer or (AnalogGrain) the
// grain texture is missing, else 0. AddGrain reads the engine seed and leaves
// it; the other two reset it to MP_GRAIN_SEED and leave it advanced by their
// draws (17367 and 14).
int MP_calcPixelAddGrain(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                         int dstBytesPerPixel, Params *params);
int MP_calcPixelFractalGrain(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                             int dstBytesPerPixel, Params *params);
int MP_calcPixelAnalogGrain(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                            int dstBytesPerPixel, Params *params);

// The dispatcher table rows of this family.
MP_KernelRows MP_GrainRows();
