// Light overlays that place an 8-bit light texture into a full-size light
// layer and add it to the photo:
//   glow           a glow texture, turned, scaled and centred at a position;
//   light frame    a frame of light stretched over the whole picture;
//   light leak     an exposure fault stretched over the whole picture;
//       the three tint the layer, add it through a luminance mask curve
//       and then add it once more blurred, as an aura;
//   spot           a spot lamp shaped by a power curve, turned about its
//                  pivot on a square canvas, tinted with a colour;
//   firework       a turned burst with a fixed-seed jitter, recoloured and
//                  added three times (sharp, then twice blurred).
// An empty slot or one of the wrong depth returns -1 with the target
// untouched. All run in place.
#pragma once

#include <cstdint>

#include "engine/kernel_declaration.h"
#include "engine/params.h"

enum { kGlowRowType, kGlowRowSize, kGlowRowAngle, kGlowRowIntensity, kGlowRowHue, kGlowRowSaturation,
       kGlowRowPosition, kGlowRowMask, kGlowRowCombo, kGlowRowAreas };
// The light frame and the light leak.
enum { kLightFrameRowType, kLightFrameRowSize, kLightFrameRowAngle, kLightFrameRowIntensity, kLightFrameRowAura, kLightFrameRowHue,
       kLightFrameRowSaturation, kLightFrameRowMask, kLightFrameRowCombo, kLightFrameRowAreas };
enum { kSpotRowType, kSpotRowSize, kSpotRowAngle, kSpotRowIntensity, kSpotRowSharpness, kSpotRowPosition,
       kSpotRowColour, kSpotRowCombo, kSpotRowAreas };
enum { kFireworkRowType, kFireworkRowSize, kFireworkRowAngle, kFireworkRowIntensity, kFireworkRowHue,
       kFireworkRowSaturation, kFireworkRowRandom, kFireworkRowPosition, kFireworkRowCombo, kFireworkRowAreas };

// The spot canvas: a square of this side, the texture's last texel at
// kSpotFit - 1; a larger texture is scaled to fit kSpotFit texels.
constexpr int kSpotCanvas = 1174;
constexpr int kSpotFit = 1099;

int MP_calcPixelStructureGlow(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                              int dstBytesPerPixel, Params *params);
int MP_calcPixelLightBorder(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                            int dstBytesPerPixel, Params *params);
int MP_calcPixelFaultExposure(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                              int dstBytesPerPixel, Params *params);
int MP_calcPixelStructureSpot(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                              int dstBytesPerPixel, Params *params);
int MP_calcPixelStructureFirework(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                                  int dstBytesPerPixel, Params *params);

MP_KernelRows MP_LightOverlayRows();
