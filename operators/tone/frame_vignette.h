// Frame, vignette and centre exposure: per-pixel operators whose effect
// depends on the pixel's position in the whole image.
#pragma once

#include <cstdint>

#include "engine/control_view.h"
#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

enum { kBorderRowRounding, kBorderRowWidth, kBorderRowColour, kBorderRowBlend, kBorderRowAreas };
enum {
    kVignetteRowIntensity,
    kVignetteRowSharpness,
    kVignetteRowAspect,
    kVignetteRowPosition,
    kVignetteRowTint,
    kVignetteRowBlend,
    kVignetteRowAreas
};
enum {
    kCenterLightRowCentre,
    kCenterLightRowEdges,
    kCenterLightRowAspect,
    kCenterLightRowPosition,
    kCenterLightRowBlend,
    kCenterLightRowAreas
};

// The controls of a MP_calcPixelVignette record by name, for callers
// outside the driver.
class MP_VignetteControls : public MP_ControlView
{
public:
    using MP_ControlView::MP_ControlView;
    float &intensity() const { return value(kVignetteRowIntensity); }
    float &sharpness() const { return value(kVignetteRowSharpness); }
    float &aspect() const { return value(kVignetteRowAspect); }
    float *position() const { return row(kVignetteRowPosition); }
    float *tint() const { return row(kVignetteRowTint); }
    float *combo() const { return row(kVignetteRowBlend); }
    float *areas() const { return row(kVignetteRowAreas); }
};

// All return 0 and may run in place. Positions are fractions of the image
// passed in, so they must see the whole image, never a row stripe.
int MP_calcPixelBorder(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                       int dstBytesPerPixel, Params *params);
int MP_calcPixelVignette(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                         int dstBytesPerPixel, Params *params);
int MP_calcPixelCenterLight(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                            int dstBytesPerPixel, Params *params);

// The dispatcher table rows of this family.
MP_KernelRows MP_FrameVignetteRows();
