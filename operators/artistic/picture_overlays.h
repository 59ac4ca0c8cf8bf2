// Texture overlays that lay a picture of the texture table over the photo:
//   toning       a turned colour texture, recoloured, carries the photo's
//                luminance, shadows and lights pulled towards mid grey;
//   cubes        the photo rebuilt from shaded cube sprites in staggered rows;
//   dust         specks of 128 x 128 dust tiles stamped at a fixed-seed
//                pattern of up to 128 centres;
//   light        a recoloured light texture added, then the luminance range
//                stretched to full scale (the record is rewritten for it);
//   double       a second picture (or a reduced copy of the photo itself)
//                mixed in by a curve over the luminance;
//   film frame   a frame picture multiplied into the photo.
// An empty slot, a slot of the wrong depth or a too small cube sheet (under
// 50 x 498) or dust texture (under 512 x 512) returns -1 with the target
// untouched. All run in place.
#pragma once

#include <cstdint>

#include "engine/kernel_declaration.h"
#include "engine/params.h"

enum { kToneRowType, kToneRowIntensity, kToneRowAngle, kToneRowHue, kToneRowSaturation, kToneRowShadows,
       kToneRowLights, kToneRowMask, kToneRowCombo, kToneRowAreas };
enum { kCubifyRowSize, kCubifyRowTransparency, kCubifyRowGap, kCubifyRowMask, kCubifyRowCombo, kCubifyRowAreas };
enum { kDustRowType, kDustRowDensity, kDustRowSize, kDustRowIntensity, kDustRowRandom, kDustRowPosition,
       kDustRowCombo, kDustRowAreas };
enum { kLightRowType, kLightRowIntensity, kLightRowHue, kLightRowSaturation, kLightRowPosition, kLightRowMask,
       kLightRowCombo, kLightRowAreas };
enum { kDoubleRowType, kDoubleRowIntensity, kDoubleRowContrast, kDoubleRowSaturation, kDoubleRowPosition,
       kDoubleRowMask, kDoubleRowCombo, kDoubleRowAreas };
enum { kFilmframeRowType, kFilmframeRowIntensity, kFilmframeRowCombo, kFilmframeRowAreas };

// Texture slots.
constexpr int kCubeSheetSlot = 3;
constexpr int kCubeSheetMinWidth = 50, kCubeSheetMinHeight = 498;
constexpr int kDustMinSide = 512;
constexpr int kDoubleSelfSlot = 280;

// The zoom of the toning texture at rotation value r = 1 - "Winkel": 0.95 at
// multiples of 90 degrees down to 0.525 at 45 degrees between them.
float MP_ToneZoom(float rotation);

// Half the side of a cube box at size step a and gap g.
constexpr int MP_CubeHalfBox(int a, int gap) { return gap + 2 * a + 1; }

// The size step and gap that draw the cubes of (a, gap) on a preview of that
// scale (0 < scale <= 1): the step times the scale, rounded (smaller where it
// would not fit the scaled box), at least 1, and the gap that brings the box
// nearest to the full box times the scale. Scale 1 keeps both.
void MP_CubeStepsAtScale(int a, int gap, float scale, int *scaledA, int *scaledGap);

int MP_calcPixelStructureTone(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                              int dstBytesPerPixel, Params *params);
int MP_calcPixelCubify(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                       int dstBytesPerPixel, Params *params);
int MP_calcPixelStructureDust(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                              int dstBytesPerPixel, Params *params);
// Leaves the record rewritten for the level stretch it runs last.
int MP_calcPixelStructureLight(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                               int dstBytesPerPixel, Params *params);
// "Typ" at its first entry writes an 8-bit reduction of the image into the
// slot's own block.
int MP_calcPixelStructureDouble(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                                int dstBytesPerPixel, Params *params);
int MP_calcPixelStructureFilmframe(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                                   int dstBytesPerPixel, Params *params);

MP_KernelRows MP_PictureOverlayRows();
