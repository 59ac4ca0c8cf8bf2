// Texture-driven drawing:
//   brush strokes  layer after layer of brush textures stamped on a jittered
//                  grid, each painted in the mean source colour under it,
//                  optionally lit by the wax painting afterwards;
//   chalk drawing  the edges of a denoised copy widened into chalk strokes,
//                  roughened by a grain texture and coloured with the
//                  bleached hue of the picture on a board colour.
// Both return -1 with the target untouched when their texture slot is empty
// (or not of the expected depth) or a buffer cannot be had, and run in place.
#pragma once

#include <cstdint>

#include "engine/kernel_declaration.h"
#include "engine/params.h"

// Brush strokes ("Pinselstriche").
enum { kBrushRowType, kBrushRowLayers, kBrushRowSize, kBrushRowOpacity, kBrushRowRandom, kBrushRowRelief,
       kBrushRowPosition, kBrushRowCombo, kBrushRowAreas };
// Chalk drawing ("Kreidezeichnung").
enum { kChalkRowType, kChalkRowDetails, kChalkRowFineness, kChalkRowBleach, kChalkRowBlend, kChalkRowBoard,
       kChalkRowCombo, kChalkRowAreas };

// Brush textures (RGB48) and chalk grain textures (8-bit RGB).
constexpr int kBrushFirstSlot = 440, kBrushLastSlot = 471;
constexpr int kChalkFirstSlot = 510, kChalkLastSlot = 513;

int MP_calcPixelPaintbrush(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                           int dstBytesPerPixel, Params *params);
int MP_calcPixelChalkPaint(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                           int dstBytesPerPixel, Params *params);

MP_KernelRows MP_BrushStrokeRows();
