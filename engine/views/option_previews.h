// Small preview pictures of the option windows: calculation-quality shape,
// optimisation curve, colour wheels, colour-temperature bar and the style
// colour field, plus the colour wheel's two mappings. Outputs are opaque ARGB32
// words (0xAARRGGBB) with a row pitch in pixels; float channels 0..1 become
// bytes by truncation, trunc(255 * c).
#pragma once

#include <cstdint>

// Colour of a wheel position (x, y in 0..1, centre 0.5, 0.5): white in the
// centre, red at the top, saturated and dark towards the rim, black outside.
// Outputs 0..1; the pointers are not checked.
void MP_UI_ColorWheelPosToRGB(float x, float y, float *r, float *g, float *b);
// The wheel position whose colour is nearest to (r, g, b): a coarse search on
// a 4-step grid of 1/256 positions, then a fine one around its best.
void MP_UI_ColorWheelRGBToPos(float r, float g, float b, float *x, float *y);

// Superellipse of exponent 2 / quality on 0xFF2E2E2E with white axes. 0 / -2.
int MP_UI_DrawQualityPreview(uint32_t *out, int width, int height, int pitch, float quality);
// Grey columns under the curve 1 - f^exponent. 0 / -2.
int MP_UI_DrawOptimizeCurve(uint32_t *out, int width, int height, int pitch, float exponent);
// The colour wheel over the whole view. 0 / -2.
int MP_UI_DrawColorWheel(uint32_t *out, int width, int height, int pitch);
// The wheel turned grey with the luminance weights (clamped to a byte). 0 / -2.
int MP_UI_DrawColorWheelLuminance(uint32_t *out, int width, int height, int pitch, float wr, float wg, float wb);
// White-balance colours from t0 to t1 kelvin across the bar with a marker at
// the relative position marker; returns the temperature at the marker,
// t0 + marker * (t1 - t0), or -2.0 for a null buffer.
float MP_UI_DrawColorTemperatureScale(uint32_t *out, int width, int height, int pitch,
                                      float t0, float t1, float marker);
// The field of interface colours with a 7 x 7 marker; returns the field colour
// under the marker as 0xRRGGBB, 0x5F5F5F when out is null or the marker lies
// outside the field.
uint32_t MP_UI_DrawStyleColorField(uint32_t *out, int width, int height, int pitch,
                                   float markerX, float markerY, int bright);
// The relative position in a width x height field whose colour is nearest to
// colour (0xRRGGBB); (0.5, 0.5) when nothing is nearer than the start distance.
// Nothing happens when x or y is null.
void MP_UI_FindStyleColorPosition(int width, int height, uint32_t colour, int bright, float *x, float *y);
