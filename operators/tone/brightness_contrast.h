// Exposure operators: brightness, contrast and gamma under a luminance mask
// curve; highlight recovery steered by a blurred luminance plane; highlight
// protection that compresses bright pixels towards their channel mean.
#pragma once

#include <cstdint>

#include "engine/control_view.h"
#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

// Control rows of MP_calcPixelBasicTools, in catalogue order.
enum { kBasicToolsRowBrightness, kBasicToolsRowContrast, kBasicToolsRowGamma, kBasicToolsRowMask,
       kBasicToolsRowCombo, kBasicToolsRowAreas };

// The controls of a MP_calcPixelBasicTools record by name, for callers
// outside the driver.
class MP_BasicToolsControls : public MP_ControlView
{
public:
    using MP_ControlView::MP_ControlView;
    float &brightness() const { return value(kBasicToolsRowBrightness); }
    float &contrast() const { return value(kBasicToolsRowContrast); }
    float &gamma() const { return value(kBasicToolsRowGamma); }
    float *mask() const { return row(kBasicToolsRowMask); }
    float *combo() const { return row(kBasicToolsRowCombo); }
    float *areas() const { return row(kBasicToolsRowAreas); }
};

// Control rows of MP_calcPixelHighlightRecover, in catalogue order.
enum { kHighlightRecoverRowStrength, kHighlightRecoverRowSmoothing, kHighlightRecoverRowContrast, kHighlightRecoverRowCombo, kHighlightRecoverRowAreas };

// The controls of a MP_calcPixelHighlightRecover record by name, for callers
// outside the driver.
class MP_HighlightRecoverControls : public MP_ControlView
{
public:
    using MP_ControlView::MP_ControlView;
    float &strength() const { return value(kHighlightRecoverRowStrength); }
    float &smoothing() const { return value(kHighlightRecoverRowSmoothing); }
    float &contrast() const { return value(kHighlightRecoverRowContrast); }
    float *combo() const { return row(kHighlightRecoverRowCombo); }
    float *areas() const { return row(kHighlightRecoverRowAreas); }
};

// Control rows of MP_calcPixelHighlightProtect, in catalogue order.
enum { kHighlightProtectRowPasses, kHighlightProtectRowStrength, kHighlightProtectRowColour, kHighlightProtectRowCombo, kHighlightProtectRowAreas };

// Sliders brightness, contrast, gamma; mask spline, combo, areas. Always 0.
// May run in place.
int MP_calcPixelBasicTools(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                           int dstBytesPerPixel, Params *params);
// Sliders strength, smoothing, tone exponent; combo, areas.
// Reads and writes the TARGET only (src is not read). 0, or -1 when its
// memory cannot be had (target untouched).
int MP_calcPixelHighlightRecover(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                                 int dstBytesPerPixel, Params *params);
// Sliders passes, strength, colour; combo, areas. Always 0.
int MP_calcPixelHighlightProtect(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                                 int dstBytesPerPixel, Params *params);

// The dispatcher table rows of this family.
MP_KernelRows MP_BrightnessContrastRows();
