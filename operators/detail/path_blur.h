// Directional and radial path blurs. DirBlur averages each pixel's colour
// along a straight path through it, parallel to a drawn line and a quarter
// as long, with an optional glow; DirSharpen pushes the pixel away from that
// path's mean to undo motion blur; RadialBlur averages along an arc of the
// circle around the image centre. Results are built in a scratch image, so
// source and target may be one buffer.
#pragma once

#include <cstdint>

#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

// Control rows, in catalogue order.
enum { kDirRowStrength, kDirRowLine, kDirRowMask, kDirRowCombo, kDirRowAreas };
enum { kRadialRowLength, kRadialRowAngle, kRadialRowCombo, kRadialRowAreas };

// Samples along RadialBlur's arc: trunc(p * 200 * psf), limited to 0..200
// (a preset value past the slider, or NaN, gives an end of that range).
int MP_RadialBlurSampleCount(float p, float previewScale);

// Samples along the direction path of DirBlur and DirSharpen for a path of
// pixel length len0 and at most maxlen samples: ceil(len / step) with
// step = max(1, trunc(max(len0 - 1000, 0)^0.125)), len = max(1, min(len0, maxlen)).
int MP_DirPathSampleCount(int len0, int maxlen);

// DirBlur and DirSharpen sum their paths from shared sample offsets where
// every pixel's path has the same step, with the bytes of the per-pixel walk;
// off, every pixel walks its own path (for the test that compares the two).
// On by default.
void MP_SetDirPathOffsets(bool enabled);

// Return -1 (nothing written) when the scratch image cannot be had, else 0.
int MP_calcPixelDirBlur(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                        int dstBytesPerPixel, Params *params);
int MP_calcPixelDirSharpen(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                           int dstBytesPerPixel, Params *params);
int MP_calcPixelRadialBlur(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                           int dstBytesPerPixel, Params *params);

MP_KernelRows MP_PathBlurRows();
