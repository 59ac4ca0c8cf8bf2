// Histogram view: the luminance and colour histograms of an RGB48 image drawn
// into an ARGB32 buffer, and the line primitive its curves use.
#pragma once

#include <cstdint>

// Draws the histogram of a sparse sample of the imageW x imageH RGB48 image
// into the outW x outH area of out (row pitch in pixels): background 0xFF202020,
// dotted grid 0xFF606060, the luminance histogram as a grey ramp, the colour
// histograms as additive tints above it and the curves of the shown histograms
// on top; one bin per output column. fullGrid 1 draws every grid line, else
// only the frame. Returns 0; -2 when there is no image (the background and grid
// are still drawn) or no area to draw into (null out, an empty area or a pitch
// shorter than a row; nothing drawn); -1 when the working arrays cannot be had.
// Areas under 5 pixels in a side are drawn with grid steps of 1.
int MP_UI_calcHistogram(const uint16_t *image, uint32_t *out, int pitch, int imageW, int imageH, int outW,
                        int outH, int showLuminance, int showRed, int showGreen, int showBlue, int cumulative,
                        int fullGrid);

// A line of trunc(length) unit steps from (x0, y0) towards (x1, y1), each step
// setting the pixel at the middle of its unit (at most height steps; pixels
// outside width x height are skipped); colour 0xFF000000 | r << 16 | g << 8 | b
// with each channel taken modulo 256. A line shorter than one pixel draws
// nothing, except one of length 0, which sets its start pixel (its length
// counts as 1); a non-finite coordinate draws nothing. 0, or -2 for a null out.
int MP_UI_DrawLineARGB32(uint32_t *out, int pitch, int width, int height, float x0, float y0, float x1, float y1,
                         int r, int g, int b);
