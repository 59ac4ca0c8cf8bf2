// Light and shadow: power curves for highlights and shadows, weighted by the
// pixel's luminance (with optional clipping), and a saturation change of
// highlights and shadows that keeps each pixel's channel sum.
#pragma once

#include <cstdint>

#include "engine/control_view.h"
#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

// Control rows of MP_calcPixelLightShadow, in catalogue order.
enum { kLightShadowRowHighlightClip, kLightShadowRowShadowClip, kLightShadowRowHighlights, kLightShadowRowShadows,
       kLightShadowRowCombo, kLightShadowRowAreas };

// The controls of a MP_calcPixelLightShadow record by name, for callers
// outside the driver.
class MP_LightShadowControls : public MP_ControlView
{
public:
    using MP_ControlView::MP_ControlView;
    float &highlightClip() const { return value(kLightShadowRowHighlightClip); }
    float &shadowClip() const { return value(kLightShadowRowShadowClip); }
    float &highlights() const { return value(kLightShadowRowHighlights); }
    float &shadows() const { return value(kLightShadowRowShadows); }
    float *combo() const { return row(kLightShadowRowCombo); }
    float *areas() const { return row(kLightShadowRowAreas); }
};

// Control rows of MP_calcPixelColorLightShadow, in catalogue order.
enum { kColorLightShadowRowHighlights, kColorLightShadowRowShadows, kColorLightShadowRowCombo,
       kColorLightShadowRowAreas };

// The controls of a MP_calcPixelColorLightShadow record by name, for callers
// outside the driver.
class MP_ColorLightShadowControls : public MP_ControlView
{
public:
    using MP_ControlView::MP_ControlView;
    float &highlights() const { return value(kColorLightShadowRowHighlights); }
    float &shadows() const { return value(kColorLightShadowRowShadows); }
    float *combo() const { return row(kColorLightShadowRowCombo); }
    float *areas() const { return row(kColorLightShadowRowAreas); }
};

// Sliders highlight clip, shadow clip, highlights, shadows; combo; areas.
// Always 0 (nothing is allocated). May run in place.
int MP_calcPixelLightShadow(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                            int dstBytesPerPixel, Params *params);

// The same operator without clipping (the two clip rows have no effect), for
// callers with scratch buffers of their own. The two scratch pointers are only
// tested: when either is null nothing is written. Neither is read nor written
// otherwise, and nothing is allocated. Always 0.
int MP_calcPixelLightShadow_WithBuffers(int width, int height, uint16_t *src, uint16_t *dst,
                                        int srcBytesPerPixel, int dstBytesPerPixel, Params *params,
                                        uint16_t *scratch1, uint16_t *scratch2);

// Sliders highlight colouring, shadow colouring; combo; areas. Always 0. May run in place.
int MP_calcPixelColorLightShadow(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                                 int dstBytesPerPixel, Params *params);

// The dispatcher table rows of this family.
MP_KernelRows MP_LightShadowRows();
