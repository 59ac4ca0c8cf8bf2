// Whole-image utilities of the computation core: in-place mirror and flip,
// luminance and colour statistics, white-balance gains of a colour
// temperature, megapixel and box fitting, adaptive luminance weights and the
// accumulation of frames for stacking.
#pragma once

#include <cstdint>

// In place: reverses the pixel order of every row (RGB48, 3 x uint16 per pixel).
void MP_MT_MirrorRGB48Buffer(uint16_t *image, int width, int height);
// In place: reverses the row order (RGB48).
void MP_MT_FlipRGB48Buffer(uint16_t *image, int width, int height);
// As above, one byte per pixel.
void MP_MT_MirrorGrey8Buffer(uint8_t *bitmap, int width, int height);
void MP_MT_FlipGrey8Buffer(uint8_t *bitmap, int width, int height);

// Mean colour of the border strips of an ARGB32 preview (0xAARRGGBB words).
// Null out-pointers are skipped. Without any sample (null preview, or one under
// 25 pixels in both directions) the outputs are black.
void MP_UI_GetAverageBorderColor(int width, int height, const uint32_t *argb,
                                 uint8_t *red, uint8_t *green, uint8_t *blue);

// Mean luminance 0..1 over every 4th pixel of every 4th row; 0 for a null or empty image.
// onThePool: the sampled rows are summed on the worker threads (a caller
// that may start pool tasks); the same float either way.
float MP_UI_GetAverageLuminance(float width, float height, const uint16_t *image, bool onThePool = false);
// Mean luminance 0..1 over every pixel; 0 for a null image.
float MP_UI_GetAverageLuminanceFull(float width, float height, const uint16_t *image);
// The same on the thread pool; 0 when its partial sums cannot be allocated.
float MP_MT_GetAverageLuminance(float width, float height, const uint16_t *image);
// Smallest and largest luminance 0..1; null out-pointers skipped.
void MP_UI_GetMinMaxLuminance(float width, float height, const uint16_t *image, float *minLum, float *maxLum);

// White-balance gains (0..1, squared) of a colour temperature in kelvin; null out-pointers skipped.
void GetRGBFromTemperatur(float kelvin, float *red, float *green, float *blue);
// Grey-world mean colour 0..1 of every 4th pixel of every 4th row. Null
// out-pointers are skipped; a null or empty image gives 0, 0, 0.
void MP_GetAverageColor(float width, float height, const uint16_t *image, float *red, float *green, float *blue);

// Fits width x height into megapixels (millions of pixels); ratio may be null.
// Stores the ratio, clamped to 0..1, as the exposure-series scaling factor.
void MP_UI_CalcMaxMegapixelSize(float width, float height, float megapixels,
                                float *newWidth, float *newHeight, float *ratio);

// 17 %, 50 % and 95 % luminance percentiles (0..1) and a bitmap (width x height
// bytes) that is 1 where a pixel reaches the 95 % bin. Null percentile pointers
// skipped; a null bitmap is not written; a null image gives 0 percentiles.
void MP_UI_CalcLuminancePercentileBitmap(const uint16_t *image, uint8_t *bitmap, int width, int height,
                                         float *p17, float *p50, float *p95);

// Derives luminance weights from the image's mid tones and stores them as the
// engine's luminance weights.
void MP_UI_SetAdaptiveLuminanceWeights(const uint16_t *image, int width, int height, int multithreaded);

// sums[i] += frame[i] for width x height x 3 values; returns 0, or -2 for a
// null buffer.
int MP_MT_AccumulateRGB48Frame(int width, int height, int32_t *sums, const uint16_t *frame);
// The same for rows rowStep bytes apart, row 0 at firstRow: a negative step
// reads a bottom-up picture (a FreeImage bitmap's last row first).
int MP_MT_AccumulateRGB48Rows(int width, int height, int32_t *sums, const uint16_t *firstRow, int64_t rowStep);
// mean[i] = sums[i] / frames for width x height x 3 values, the sums read as
// unsigned; returns 0, or -2 for a null buffer (nothing is written for no
// frames or no pixels).
int MP_MT_MeanOfRGB48Sums(int width, int height, const int32_t *sums, unsigned int frames, uint16_t *mean);

// Fits the box to the source's aspect ratio without ever scaling up. True when
// a box was given (a side > 0). When the source reaches the box in both sides
// the box shrinks to the source's aspect; otherwise it becomes the source size.
bool FitSizeToBox(int *boxWidth, int *boxHeight, int sourceWidth, int sourceHeight);
