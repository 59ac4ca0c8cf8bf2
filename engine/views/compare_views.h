// Compare views: two images of one size split along a line in one fitted view
// (with grey, gamma and a hatched luminance band), the luminance scale beside
// it, and the super-resolution compare of a zoomed region of two images of
// different sizes. Views are opaque ARGB32 with a row pitch of their width.
#pragma once

#include <cstdint>

// Two images of imageW x imageH fitted into the view (margins in the UI
// background colour), the first left of / above the split line through
// (x1, y1) and (x2, y2) (relative to the fitted image), the second from it on.
// gammaA / gammaB show an image through the gamma display table; swap
// exchanges the images with their flags; zoneMode 1..3 hatches a luminance
// band between low and high (relative); colour 0 shows grey. Returns 1; 0
// for a null buffer, an empty view or image, or when the split table cannot
// be allocated.
int MP_UI_CalcCompareView(int viewW, int viewH, uint32_t *out, int imageW, int imageH, const uint16_t *imageA,
                          const uint16_t *imageB, int gammaA, int gammaB, float x1, float y1, float x2, float y2,
                          int swap, float low, float high, int zoneMode, int colour);

// The luminance ramp with ticks and the chosen band hatched diagonally
// (period 6, shifted by phase). Returns 1; 0 for a null buffer or a width or
// height below 1.
int MP_UI_DrawLuminanceScale(int width, int height, uint32_t *out, float low, float high, int zoneMode, int phase);

// The super-resolution compare window's record, owned by the caller. Stays in
// memory only (native widths).
struct SRCompareViewRecord
{
    int32_t reserved[3];           // not read
    const uint16_t *image1;        // RGB48
    int width1, height1;
    const uint16_t *image2;        // RGB48
    int width2, height2;
    uint32_t *out;                 // ARGB32, row pitch outW
    int outW, outH;
    int split;                     // split column
    float y0, x0, y1, x1;          // viewed region, relative to both images
    int mode;                      // 0..3, see the .cpp
    int interpolation;             // 1 bilinear, else nearest
};

// Draws the region of the two images, split at column split (modes 0 and 1)
// or side by side (modes 2 and 3). 0; -2 for a null record, output or image,
// or an empty image or output (nothing drawn). Other modes draw nothing.
int MP_UI_CalcSRCompareView(const SRCompareViewRecord *record);
