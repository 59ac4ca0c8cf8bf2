// Black and white points: each channel stretched linearly between a black
// and a white level (fractions 0..1 in lummin / lummax) through a 16-bit table
// per level held in the engine's shared scratch block.
#pragma once

#include <cstdint>

#include "engine/control_view.h"
#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

// Stretch between lummin and lummax as the caller set them; no controls, no
// blend, no areas. Returns -1 (target untouched) when the scratch block
// cannot be had, else 0.
int MP_calcPixelbwpoint(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                        int dstBytesPerPixel, Params *params);

// Control rows of MP_calcPixelmanualbwpoint, in catalogue order.
enum { kManualBWRowBlack, kManualBWRowWhite, kManualBWRowCombo, kManualBWRowAreas };

// The controls of a MP_calcPixelmanualbwpoint record by name, for callers
// outside the driver.
class MP_ManualBWPointControls : public MP_ControlView
{
public:
    using MP_ControlView::MP_ControlView;
    float &black() const { return value(kManualBWRowBlack); }
    float &white() const { return value(kManualBWRowWhite); }
    float *combo() const { return row(kManualBWRowCombo); }
    float *areas() const { return row(kManualBWRowAreas); }
};

// Black point and white point (sliders), combo, areas.
// Writes the levels it uses into lummin / lummax. Returns -1 (image
// untouched) when the scratch block cannot be had, else 0.
int MP_calcPixelmanualbwpoint(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                              int dstBytesPerPixel, Params *params);

// Control rows of MP_calcPixelautomaticbwpoint, in catalogue order.
enum { kAutoBWRowCombo, kAutoBWRowAreas };

// Stretch between lummin and lummax as the caller set them; combo, areas. Returns -1 (image untouched) when the scratch block cannot be
// had, else 0.
int MP_calcPixelautomaticbwpoint(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                                 int dstBytesPerPixel, Params *params);

// Control rows of MP_calcPixelManualRGBpoint, in catalogue order: the dark
// and light point of channel c are rows kRGBPointRowDark(c) and
// kRGBPointRowLight(c).
enum { kRGBPointRowRedDark, kRGBPointRowRedLight, kRGBPointRowGreenDark, kRGBPointRowGreenLight,
       kRGBPointRowBlueDark, kRGBPointRowBlueLight, kRGBPointRowCombo, kRGBPointRowAreas };
constexpr int kRGBPointRowDark(int channel) { return kRGBPointRowRedDark + 2 * channel; }
constexpr int kRGBPointRowLight(int channel) { return kRGBPointRowRedLight + 2 * channel; }

// Dark and light point of red, green, blue (sliders), combo, areas. Leaves the blue pair in lummin / lummax. Returns -1 (image
// untouched) when the scratch block cannot be had, else 0.
int MP_calcPixelManualRGBpoint(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                               int dstBytesPerPixel, Params *params);

// The dispatcher table rows of this family.
MP_KernelRows MP_BWPointRows();
