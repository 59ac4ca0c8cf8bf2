// Per-channel colour operators: a power curve per channel (channel gamma and
// the opposing-colour balance) and the pairwise mixing of channels.
#pragma once

#include <cstdint>

#include "engine/control_view.h"
#include "engine/kernel_dispatcher.h"
#include "engine/params.h"
#include "engine/thread_pool.h"

// Exponents of the three channel power tables (MP_calcChannelPowLut_Worker).
// The table phase passes a pointer to one of these in TaskFuncParams::work.
struct SMTChannelPowFields
{
    float eR, eG, eB;
};

// An exponent of the channel power tables held to 0..4 (NaN passes).
inline float MP_LimitChannelPowExponent(float e)
{
    if (e < 0.0f)
        return 0.0f;
    if (e > 4.0f)
        return 4.0f;
    return e;
}

// Entries [first, end) of three power tables, x = i / 65535 in double
// precision: MP_workLut = x^eR, MP_splineLut = x^eG, MP_powerLUT = x^eB, each
// stored in single precision. An exponent of 0 gives 1 everywhere (entry 0
// included).
void MP_calcChannelPowLut_Worker(TaskFuncParams t);

// Control rows of the three operators, in catalogue order: three sliders, then
// combo and areas.
enum { kGammaColorRowRed, kGammaColorRowGreen, kGammaColorRowBlue, kGammaColorRowCombo, kGammaColorRowAreas };
enum { kColorBalanceRowCyanRed, kColorBalanceRowMagentaGreen, kColorBalanceRowYellowBlue, kColorBalanceRowCombo,
       kColorBalanceRowAreas };
enum { kColorExchangeRowRedGreen, kColorExchangeRowRedBlue, kColorExchangeRowGreenBlue, kColorExchangeRowCombo,
       kColorExchangeRowAreas };

// The controls of a MP_calcPixelColorBalance record by name, for callers
// outside the driver.
class MP_ColorBalanceControls : public MP_ControlView
{
public:
    using MP_ControlView::MP_ControlView;
    float &cyanRed() const { return value(kColorBalanceRowCyanRed); }
    float &magentaGreen() const { return value(kColorBalanceRowMagentaGreen); }
    float &yellowBlue() const { return value(kColorBalanceRowYellowBlue); }
    float *combo() const { return row(kColorBalanceRowCombo); }
    float *areas() const { return row(kColorBalanceRowAreas); }
};

// The family's drivers share one frame; their combo rows agree.
static_assert(int(kGammaColorRowCombo) == int(kColorBalanceRowCombo) &&
                  int(kGammaColorRowCombo) == int(kColorExchangeRowCombo),
              "the channel-mixing operators share one combo row");

// Sliders 0..2 red, green, blue gamma (0.5 neutral); combo row 3, areas row 4.
// Always 0 (nothing is allocated). May run in place.
int MP_calcPixelGammaColor(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                           int dstBytesPerPixel, Params *params);
// Sliders 0..2 cyan-red, magenta-green, yellow-blue (0.5 neutral); combo row 3,
// areas row 4. Always 0. May run in place.
int MP_calcPixelColorBalance(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                             int dstBytesPerPixel, Params *params);
// Sliders 0..2 red-green, red-blue, green-blue mixing (0 neutral); combo row 3,
// areas row 4. Always 0. May run in place.
int MP_calcPixelColorExchange(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                              int dstBytesPerPixel, Params *params);

// The dispatcher table rows of this family.
MP_KernelRows MP_ChannelMixingRows();
