// The relief operators: the luminance read as a height field, its slope over
// the relief window lit by a point light.
//   light tuner   Gaussian slope, gentle relighting of the colour;
//   wax painting  slope weighted 1 / (|offset| + 1), ten times, embossed;
//   foil          the wax light factor as a grey sheen every channel is
//                 raised to;
//   reflector     light of a colour added where the relief faces it, in
//                 proportion to the pixel's luminance;
//   soft relief   the slope of a blurred luminance, forty times, the shaded
//                 colour toned towards a colour at its own luminance.
// All five return -1 with the target untouched when the scratch buffer (or
// the soft relief's plane) cannot be had, and run in place.
#pragma once

#include <cstdint>

#include "engine/control_view.h"
#include "engine/kernel_declaration.h"
#include "engine/params.h"

// Light tuner, wax painting and foil.
enum { kReliefRowRadius, kReliefRowSharpness, kReliefRowPosition, kReliefRowCombo, kReliefRowAreas };

// The controls of a the light tuner, wax painting and foil record by name, for callers
// outside the driver.
class MP_ReliefControls : public MP_ControlView
{
public:
    using MP_ControlView::MP_ControlView;
    float &radius() const { return value(kReliefRowRadius); }
    float &sharpness() const { return value(kReliefRowSharpness); }
    float *position() const { return row(kReliefRowPosition); }
    float *combo() const { return row(kReliefRowCombo); }
    float *areas() const { return row(kReliefRowAreas); }
};

// Photo reflector.
enum { kReflectorRowPosition, kReflectorRowColour, kReflectorRowCombo, kReflectorRowAreas };
// Soft relief.
enum { kSoftReliefRowRadius, kSoftReliefRowSharpness, kSoftReliefRowSmoothing, kSoftReliefRowToning,
       kSoftReliefRowLight, kSoftReliefRowTone, kSoftReliefRowCombo, kSoftReliefRowAreas };

// The reflector's window radius at full size, before the preview scale and
// the unit kernel multiplier.
constexpr float kReflectorRadius = 25.0f;

int MP_calcPixelLightTuner(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                           int dstBytesPerPixel, Params *params);
// Also run directly by other drivers on their own image (in place), with a
// copy of their record whose rows 0 to 4 they rewrote; a caller that passes
// another radius than the engine's refills lx first.
int MP_calcPixelWaxPaint(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                         int dstBytesPerPixel, Params *params);
int MP_calcPixelPlastics(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                         int dstBytesPerPixel, Params *params);
int MP_calcPixelAddReflector(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                             int dstBytesPerPixel, Params *params);
int MP_calcPixelSoftRelief(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                           int dstBytesPerPixel, Params *params);

MP_KernelRows MP_ReliefRows();
