// Colour palette and spectrum: eight colour bands, each raising or lowering
// the saturation of the pixels near it; the spectrum also lowers the value by
// half the change.
#pragma once

#include <cstdint>

#include "engine/control_view.h"
#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

enum { kPaletteRowRed, kPaletteRowOrange, kPaletteRowYellow, kPaletteRowGreen, kPaletteRowSkyBlue,
       kPaletteRowRoyalBlue, kPaletteRowPurple, kPaletteRowMagenta, kPaletteRowBlend, kPaletteRowAreas };

// The controls of a MP_calcPixelColorPalette record by name, for callers
// outside the driver.
class MP_ColorPaletteControls : public MP_ControlView
{
public:
    using MP_ControlView::MP_ControlView;
    float &red() const { return value(kPaletteRowRed); }
    float &orange() const { return value(kPaletteRowOrange); }
    float &yellow() const { return value(kPaletteRowYellow); }
    float &green() const { return value(kPaletteRowGreen); }
    float &skyBlue() const { return value(kPaletteRowSkyBlue); }
    float &royalBlue() const { return value(kPaletteRowRoyalBlue); }
    float &purple() const { return value(kPaletteRowPurple); }
    float &magenta() const { return value(kPaletteRowMagenta); }
    float *combo() const { return row(kPaletteRowBlend); }
    float *areas() const { return row(kPaletteRowAreas); }
};

// Both return 0 and may run in place. ColorSpectrum (internal, no catalogue
// entry) reads the same rows.
int MP_calcPixelColorPalette(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                             int dstBytesPerPixel, Params *params);
int MP_calcPixelColorSpectrum(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                              int dstBytesPerPixel, Params *params);

// The dispatcher table rows of this family.
MP_KernelRows MP_ColorPaletteRows();
