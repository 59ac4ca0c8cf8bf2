// The position picker's view (points, lines, three-point shapes, tone curves
// and colours drawn over the image) and its drawing primitives for RGB48
// buffers: one-pixel, translucent and three-pixel lines, square markers, the
// dotted grid and the curve plot.
#pragma once

#include <cstdint>

// Composes the picker's canvas in the engine's scratch block and converts it
// into out (viewW x viewH, row pitch viewW, opaque). values holds the
// parameter (relative positions 0..1): position x, y; line x1, y1, x2, y2;
// three points x1 .. y3; curve six control points x0, y0 .. x5, y5; colour
// x, y (wheel position), r, g, b. The mode flags choose what is drawn.
// Returns 0; -2 when out is null, the view has no pixels, the scratch block
// cannot be had, or a mode is set without values.
int MP_UI_CalcPositionPickerView(int imageW, int imageH, const uint16_t *image, int viewW, int viewH,
                                 uint32_t *out, const float *values, uint16_t bgR, uint16_t bgG, uint16_t bgB,
                                 int fillBackground, int drawImage, int positionMode, int lineMode,
                                 int triangleMode, int curveMode, int colourMode, int positionKind,
                                 int curveKind, int diagonal);

// Lines of trunc(length) unit steps, each setting the pixel at the middle of
// its step (truncated toward zero); row pitch = width. A line shorter than one
// pixel draws nothing, one of length 0 its start pixel; a non-finite
// coordinate or length draws nothing. 0, or -2 for a null buffer.
int MP_UI_DrawLineRGB48(uint16_t *buffer, int width, int height, float x0, float y0, float x1, float y1,
                        uint16_t r, uint16_t g, uint16_t b);
// Each channel becomes trunc(opacity * c + (1 - opacity) * old), held in 0..65535.
int MP_UI_DrawLineRGB48Blend(uint16_t *buffer, int width, int height, float x0, float y0, float x1, float y1,
                             uint16_t r, uint16_t g, uint16_t b, float opacity);
// Sets the 3 x 3 pixels around every step.
int MP_UI_DrawThickLineRGB48(uint16_t *buffer, int width, int height, float x0, float y0, float x1, float y1,
                             uint16_t r, uint16_t g, uint16_t b);

// Square of half size half around (x, y), x held in 1 .. width - 2 and y in
// 1 .. height - 2: outline 0x3FFF, inside 0xFFFF in all channels; pixels
// outside the buffer are skipped. Nothing for a null buffer.
void MP_UI_DrawMarkerSquare(int x, int y, int width, int height, int pitch, int half, uint16_t *buffer);
// The same mixed in: (a * v + old * (256 - a)) >> 8 with a = trunc(opacity * 256), a held in 0..256.
void MP_UI_DrawMarkerSquareBlend(int x, int y, int width, int height, int pitch, int half, uint16_t *buffer,
                                 float opacity);

// Dotted grid of divisions + 1 rows (from the bottom) and columns, every other
// pixel from 0: the buffer's outer rows and columns become 0xBFFF, inner ones
// are lightened to old / 2 + 24575.625. Nothing for a null buffer or
// divisions < 1.
void MP_UI_DrawPickerGrid(uint16_t *buffer, int width, int height, int pitch, int divisions);

// Tone-curve plot: grid of 5 divisions, the spline through the six control
// points (x0, y0 .. x5, y5) three rows thick (blue where below 0, orange where
// above 1, tinted by kind), and blended markers at the points. 0, or -2 for a
// null buffer or null points.
int MP_UI_DrawCurveView(uint16_t *buffer, int width, int height, int pitch, const float *points, int kind);
