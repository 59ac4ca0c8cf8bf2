// White correction and tone calibration: per-channel and luminance tone
// curves built from the sliders (around the median luminance, or around a
// reference colour) and applied by the curve operators.
#pragma once

#include <cstdint>

#include "engine/control_view.h"
#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

enum { kBWCorrRowWhite, kBWCorrRowWhiteCyan, kBWCorrRowWhiteMagenta, kBWCorrRowWhiteYellow, kBWCorrRowBlack,
       kBWCorrRowBlackCyan, kBWCorrRowBlackMagenta, kBWCorrRowBlackYellow, kBWCorrRowCombo, kBWCorrRowAreas };
enum { kToneCalRowRed, kToneCalRowGreen, kToneCalRowBlue, kToneCalRowLuminance, kToneCalRowSmoothing,
       kToneCalRowDisplay, kToneCalRowColour, kToneCalRowCombo, kToneCalRowAreas };

// The controls of a MP_calcPixelBWcorrection record by name, for callers
// outside the driver.
class MP_BWCorrectionControls : public MP_ControlView
{
public:
    using MP_ControlView::MP_ControlView;
    float &white() const { return value(kBWCorrRowWhite); }
    float &whiteCyan() const { return value(kBWCorrRowWhiteCyan); }
    float &whiteMagenta() const { return value(kBWCorrRowWhiteMagenta); }
    float &whiteYellow() const { return value(kBWCorrRowWhiteYellow); }
    float &black() const { return value(kBWCorrRowBlack); }
    float &blackCyan() const { return value(kBWCorrRowBlackCyan); }
    float &blackMagenta() const { return value(kBWCorrRowBlackMagenta); }
    float &blackYellow() const { return value(kBWCorrRowBlackYellow); }
    float *combo() const { return row(kBWCorrRowCombo); }
    float *areas() const { return row(kBWCorrRowAreas); }
};

// Both return -1 (target untouched, the end of the progress range reported)
// when their memory cannot be had or a curve step fails, else 0.
int MP_calcPixelBWcorrection(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                             int dstBytesPerPixel, Params *params);
int MP_calcPixelToneCalibrate(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                              int dstBytesPerPixel, Params *params);

// The tone calibration curve of deviation d (-1..1) around reference k with
// smoothing s: six points x[], y[].
void MP_ToneCalibrateCurve(float d, float k, float s, float x[6], float y[6]);

// The dispatcher table rows of this family.
MP_KernelRows MP_ToneCalibrationRows();
