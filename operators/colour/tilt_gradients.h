// Line gradients: colour and brightness that grow with the distance from a
// line dragged over the image.
#pragma once

#include <cstdint>

#include "engine/control_view.h"
#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

enum {
    kTiltFogRowType,
    kTiltFogRowWidth,
    kTiltFogRowDensity,
    kTiltFogRowStructure,
    kTiltFogRowLine,
    kTiltFogRowColour,
    kTiltFogRowBlend,
    kTiltFogRowAreas
};
enum { kTiltColorRowWidth, kTiltColorRowIntensity, kTiltColorRowLine, kTiltColorRowTint, kTiltColorRowBlend,
       kTiltColorRowAreas };
enum { kTiltGammaRowBrightness, kTiltGammaRowSoftness, kTiltGammaRowLine, kTiltGammaRowBlend, kTiltGammaRowAreas };

// The controls of a MP_calcPixelTiltGamma record by name, for callers
// outside the driver.
class MP_TiltGammaControls : public MP_ControlView
{
public:
    using MP_ControlView::MP_ControlView;
    float &brightness() const { return value(kTiltGammaRowBrightness); }
    float &softness() const { return value(kTiltGammaRowSoftness); }
    float *line() const { return row(kTiltGammaRowLine); }
    float *combo() const { return row(kTiltGammaRowBlend); }
    float *areas() const { return row(kTiltGammaRowAreas); }
};

// The fog texture slots.
constexpr int kTiltFogFirstSlot = 520, kTiltFogLastSlot = 527;

// All return 0 and may run in place; the line is in fractions of the whole
// image, so they never run on row stripes.
int MP_calcPixelTiltFog(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                        int dstBytesPerPixel, Params *params);
int MP_calcPixelTiltColor(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                          int dstBytesPerPixel, Params *params);
int MP_calcPixelTiltGamma(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                          int dstBytesPerPixel, Params *params);

MP_KernelRows MP_TiltGradientRows();
