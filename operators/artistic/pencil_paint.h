// Pencil drawing: the mean difference of the neighbourhood's luminances
// against the pixel's own becomes a dark line on white paper, faded into the
// photograph through the masking curve over the luminance; the colour pencil
// draws its lines in the pixel's own colour.
#pragma once

#include <cstdint>

#include "engine/control_view.h"
#include "engine/kernel_declaration.h"
#include "engine/params.h"

// Control rows.
constexpr int kPencilRowWidth = 0;     // "Linienstärke"
constexpr int kPencilRowHardness = 1;  // "Linienhärte"
constexpr int kPencilRowMask = 2;      // "Maskierung" spline
constexpr int kPencilRowCombo = 3;
constexpr int kPencilRowAreas = 4;

// The controls of a MP_calcPixelPencilPaint record by name, for callers
// outside the driver.
class MP_PencilPaintControls : public MP_ControlView
{
public:
    using MP_ControlView::MP_ControlView;
    float &width() const { return value(kPencilRowWidth); }
    float &hardness() const { return value(kPencilRowHardness); }
    float *mask() const { return row(kPencilRowMask); }
    float *combo() const { return row(kPencilRowCombo); }
    float *areas() const { return row(kPencilRowAreas); }
};

// Neighbourhood radius at full size, before the preview scale and the unit
// kernel multiplier.
constexpr float kPencilRadius = 25.0f;

int MP_calcPixelPencilPaint(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                            int dstBytesPerPixel, Params *params);

int MP_calcPixelColorPencilPaint(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                                 int dstBytesPerPixel, Params *params);

MP_KernelRows MP_PencilPaintRows();
