// The soft family: each member compares every pixel with a heavily blurred
// 15-bit plane derived from the image (blur size a fraction of the image's
// size) and turns the comparison into a gain weighted by a mask curve over
// brightness. Members: soft contrast, luminance contrast, soft detail, soft
// contour, intense glow (per-channel soft contrast) and border light.
//
// Every member takes its input from the TARGET and writes the result back
// into it: the source argument is not read. Callers pass the same image
// twice, or a target that already holds the image to work on.
#pragma once

#include <cstdint>

#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

// Control rows, in catalogue order.
enum { kSoftContrastRowSmoothing, kSoftContrastRowStrength, kSoftContrastRowMask, kSoftContrastRowCombo,
       kSoftContrastRowAreas };
enum { kLuminanceContrastRowStrength, kLuminanceContrastRowDetails, kLuminanceContrastRowBrightness,
       kLuminanceContrastRowMask, kLuminanceContrastRowCombo, kLuminanceContrastRowAreas };
enum { kSoftDetailRowSmoothing, kSoftDetailRowDetails, kSoftDetailRowMask, kSoftDetailRowCombo,
       kSoftDetailRowAreas };
enum { kSoftContourRowSmoothing, kSoftContourRowStrength, kSoftContourRowMask, kSoftContourRowCombo,
       kSoftContourRowAreas };
enum { kSoftRGBContrastRowSmoothing, kSoftRGBContrastRowGlow, kSoftRGBContrastRowMask, kSoftRGBContrastRowCombo,
       kSoftRGBContrastRowAreas };
enum { kBorderlightRowSmoothing, kBorderlightRowStrength, kBorderlightRowLeft, kBorderlightRowRight,
       kBorderlightRowTop, kBorderlightRowBottom, kBorderlightRowMask, kBorderlightRowCombo, kBorderlightRowAreas };

// The drivers return 0, or -1 with the target untouched when the plane memory
// cannot be had or the blur of the plane fails.
int MP_calcPixelSoftContrast(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                             int dstBytesPerPixel, Params *params);
int MP_calcPixelLuminanceContrast(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                                  int dstBytesPerPixel, Params *params);
int MP_calcPixelSoftDetail(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                           int dstBytesPerPixel, Params *params);
int MP_calcPixelSoftContour(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                            int dstBytesPerPixel, Params *params);
int MP_calcPixelSoftRGBContrast(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                                int dstBytesPerPixel, Params *params);
int MP_calcPixelSoftBorderlight(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                                int dstBytesPerPixel, Params *params);

// The same operators with caller-owned buffers (the iterative tone mapping):
// plane = width x height signed 16-bit values, second = only tested for null,
// scratch = the blur's temporary of width x height 16-bit values. -1 with
// nothing done when plane, second or scratch is null; nothing is allocated.
// SoftDetail's variant reports the end of its progress stage on every return.
int MP_calcPixelSoftContrast_WithBuffers(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                                         int dstBytesPerPixel, Params *params, int16_t *plane, void *second,
                                         int16_t *scratch);
int MP_calcPixelSoftDetail_WithBuffers(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                                       int dstBytesPerPixel, Params *params, int16_t *plane, void *second,
                                       int16_t *scratch);

// The dispatcher table rows of this family.
MP_KernelRows MP_SoftFamilyRows();
