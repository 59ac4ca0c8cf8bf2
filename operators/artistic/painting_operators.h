// Painting operators that rebuild the picture from regions or from its edges:
//   brush drawing    patches grown by colour from seeds laid out in rings
//                    from the centre, each painted in its mean colour;
//   baroque painting patches grown by small luminance steps, painted in their
//                    mean colour, then lit by the wax painting in place;
//   light painting   the coloured edges of the photograph made to glow on
//                    black by a stack of ever more blurred copies.
// All three return -1 with the target untouched when a buffer cannot be had,
// and run in place.
#pragma once

#include <cstdint>

#include "engine/kernel_declaration.h"
#include "engine/params.h"

// Brush drawing ("Pinselzeichnung").
enum { kPaintingRowBrush, kPaintingRowSharpness, kPaintingRowCombo, kPaintingRowAreas };
// Baroque painting ("Barock Gemälde").
enum { kOelbildRowRelief, kOelbildRowBrush, kOelbildRowSharpness, kOelbildRowLight, kOelbildRowCombo,
       kOelbildRowAreas };
// Light painting ("Lichtzeichnung").
enum { kLightPaintRowIntensity, kLightPaintRowContrast, kLightPaintRowSaturation, kLightPaintRowSmoothing,
       kLightPaintRowBlend, kLightPaintRowCombo, kLightPaintRowAreas };

// The deepest growth of a patch: "Pinsel" at 100 % and full size.
constexpr int kPaintingMaxDepth = 1001;

// The growth limit of a patch for a "Pinsel" value and preview scale:
// trunc(s^2 (p^1.2 1000) + 1), both limited to 0..1, so 1..1001.
int MP_PaintingGrowthLimit(float brush, float previewScale);

int MP_calcPixelPainting(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                         int dstBytesPerPixel, Params *params);
int MP_calcPixelOelbild(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                        int dstBytesPerPixel, Params *params);
int MP_calcPixelLightPaint(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                           int dstBytesPerPixel, Params *params);

MP_KernelRows MP_PaintingRows();
