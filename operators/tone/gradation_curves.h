// Tone curves over luminance applied as gains: the curve S becomes the table
// G(x) = S(x) / x, and every channel of a pixel is multiplied by the gain at
// the pixel's luminance, so the channel ratios stay.
#pragma once

#include <cstdint>

#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

// Control rows of MP_calcPixelGradationLagrange and its logarithmic form.
enum { kCurveRowCurve, kCurveRowCombo, kCurveRowAreas };
// Control rows of MP_calcPixelAdjustLuminance: eight sliders, then combo and areas.
enum { kAdjustLuminanceRowFirstSlider, kAdjustLuminanceRowCombo = kAdjustLuminanceRowFirstSlider + 8,
       kAdjustLuminanceRowAreas };
// Control rows of MP_calcPixelColorGradation and its logarithmic form.
enum { kColorCurveRowRed, kColorCurveRowGreen, kColorCurveRowBlue, kColorCurveRowCombo, kColorCurveRowAreas };

// Six-point curve in row kCurveRowCurve, then combo and areas. 0, or -1
// without the scratch block (target untouched).
int MP_calcPixelGradationLagrange(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                                  int dstBytesPerPixel, Params *params);
// As above after squaring the twelve values of row 0 IN the caller's record.
int MP_calcPixelLogGradationLagrange(int width, int height, uint16_t *src, uint16_t *dst,
                                     int srcBytesPerPixel, int dstBytesPerPixel, Params *params);
// Ten-point curve whose eight inner heights are the sliders of rows 0..7;
// combo row 8, areas row 9.
int MP_calcPixelAdjustLuminance(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                                int dstBytesPerPixel, Params *params);
// One curve per channel in rows 0, 1, 2 (red, green, blue), all looked up at
// the pixel's luminance; combo row 3, areas row 4.
int MP_calcPixelColorGradation(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                               int dstBytesPerPixel, Params *params);
// As above after squaring the 36 values of rows 0..2 IN the caller's record.
int MP_calcPixelLogColorGradation(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                                  int dstBytesPerPixel, Params *params);

// The dispatcher table rows of this family.
MP_KernelRows MP_GradationCurveRows();
