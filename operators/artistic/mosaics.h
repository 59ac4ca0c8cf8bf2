// Operators that rebuild the picture from small pieces:
//   photo mosaic   the picture's own N x N rectangles, shrunk to tiles in
//                  toned and flipped variants, laid as the best-matching
//                  tile of every block and tinted towards its colour;
//   theme mosaic   the same with the 36 pictures of a theme texture;
//   bubble tea     one lit, circular bubble per grid cell, sized by the
//                  cell's brightness.
// All three return -1 with the target untouched when a buffer or the theme
// texture is missing, and run in place.
#pragma once

#include <cstdint>

#include "engine/kernel_declaration.h"
#include "engine/params.h"

// Photo mosaic ("Didu Mosaik").
enum { kDiduRowFineness, kDiduRowCuts, kDiduRowTint, kDiduRowCombo, kDiduRowAreas };
// Theme mosaic ("Didu Themen-Mosaik").
enum { kThemeRowType, kThemeRowFineness, kThemeRowTint, kThemeRowCombo, kThemeRowAreas };
// Bubble tea ("Bubble-Tea").
enum { kBubbleRowGrid, kBubbleRowStructure, kBubbleRowLight, kBubbleRowCombo, kBubbleRowAreas };

// Theme pictures (RGB48, a 6 x 6 grid of pictures each); the slider reaches
// 540..542.
constexpr int kThemeFirstSlot = 540, kThemeLastSlot = 542;

int MP_calcPixelDiduMosaik(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                           int dstBytesPerPixel, Params *params);
int MP_calcPixelThemeMosaik(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                            int dstBytesPerPixel, Params *params);
int MP_calcPixelBubble(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                       int dstBytesPerPixel, Params *params);

MP_KernelRows MP_MosaicRows();
