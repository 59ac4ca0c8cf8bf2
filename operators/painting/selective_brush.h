// The selective painter's brush and whole-mask operations: an edge-aware
// stamp of up to 1024 x 1024 pixels around the cursor, its application to a
// 16-bit mask in five paint kinds, tinted ARGB32 overlays of masks and stamps,
// and erode, dilate and blur of a whole mask.
//
// Masks are width * height uint16 values, rows without gaps (0 unselected,
// 65535 fully selected); images are RGB48. The stamp lives in one engine
// buffer of 1024 x 1024 values whose pixel (512, 512) is the brush centre; a
// paint call applies the stamp computed last. Every entry holds the engine
// lock, so one brush operation runs at a time.
#pragma once

#include <cstdint>

enum { kBrushRayCast = 1, kBrushFill = 2 };
constexpr int kBrushSide = 1024;

// Computes the stamp at image position (x, y). size is the brush diameter /
// 1024 (0..1), opacity, edgeDetect and softness 0..1; values outside are
// limited to 0..1 (NaN counts as 0). 0; -2 for a null image; -7 for an image
// side below 1 (the stamp is then left as it is).
int MP_UI_CalcBrush(int mode, int x, int y, int width, int height, const uint16_t *image, float size,
                    float opacity, float edgeDetect, float softness);
// The stamp buffer (kBrushSide * kBrushSide values).
uint16_t *MP_UI_GetBrushBuffer();

// The stamp centred on mask pixel (x, y), applied twice: raising towards 65535
// (Add), lowering towards 0 (Sub), or towards a level (the clip kinds, which
// never lower a value above it, or raise one below it). Null masks and empty
// sizes change nothing.
void MP_UI_PaintAdd(int x, int y, int width, int height, uint16_t *mask);
void MP_UI_PaintSub(int x, int y, int width, int height, uint16_t *mask);
void MP_UI_PaintAddClip(int x, int y, int width, int height, uint16_t *mask, int level);
void MP_UI_PaintSubClip(int x, int y, int width, int height, uint16_t *mask, int level);
// Pulls mask values under the stamp towards their local mean.
void MP_UI_PaintSmooth(int x, int y, int width, int height, uint16_t *mask);

// Renders mask rectangle [left, right) x [top, bottom) as ARGB32 (0xAARRGGBB)
// into output pixel (X - left, Y - top) at the given stride (pixels); the
// rectangle is clipped to the mask and to the output. The value's high byte
// picks a ramp entry 255 * (i / 255)^gamma, tinted by red, green, blue;
// alphaFromValue gives it that alpha, otherwise it is opaque.
void MP_UI_RenderMaskOverlay(int maskWidth, int maskHeight, int left, int top, int right, int bottom,
                             int outputStride, int outputHeight, const uint16_t *mask, uint32_t *output,
                             int alphaFromValue, float gamma, int red, int green, int blue);

// size * min(1, sqrt(width * height / 24,000,000)).
float MP_UI_ScaleBrushSize(float size, int width, int height);

// Each pass moves every value towards the weighted mean of its lower (erode)
// or higher (dilate) neighbours. 0; -2 null mask; -7 a side below 1; -1 no
// scratch block.
int MP_MT_CalcSPGrey16Erode(int passes, int width, int height, uint16_t *mask);
int MP_MT_CalcSPGrey16Dilate(int passes, int width, int height, uint16_t *mask);
// Box blur of the mask in place, normal or strong. 0; -7 a side below 1;
// -2 null mask; the blur's own status otherwise.
int MP_MT_CalcSPGrey16Blur(int strong, int width, int height, uint16_t *mask);
