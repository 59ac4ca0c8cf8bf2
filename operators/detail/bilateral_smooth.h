// Operators on bilateral window means: each pixel's neighbourhood averaged with
// a Gaussian of the distance times a range weight of the luminance difference.
// Channel smoothing (a share per channel), edge-preserving smoothing (an edge
// measure decides the share), veiling glare removal (channels pushed away from
// the mean by a power curve) and the variance denoise (edge measure with a
// sharpness exponent on a small radius).
#pragma once

#include <cstdint>

#include "engine/kernel_dispatcher.h"
#include "engine/params.h"
#include "engine/thread_pool.h"

// Control rows, in catalogue order.
enum { kChannelSmoothRowRadius, kChannelSmoothRowRed, kChannelSmoothRowGreen, kChannelSmoothRowBlue,
       kChannelSmoothRowCombo, kChannelSmoothRowAreas };
enum { kImageSmoothRowRadius, kImageSmoothRowSharpness, kImageSmoothRowMask, kImageSmoothRowCombo,
       kImageSmoothRowAreas };
enum { kVeilingGlareRowRadius, kVeilingGlareRowStrength, kVeilingGlareRowMask, kVeilingGlareRowCombo,
       kVeilingGlareRowAreas };
enum { kVarianceRowRadius, kVarianceRowSharpness, kVarianceRowMask, kVarianceRowCombo, kVarianceRowAreas };

// The largest radius of the variance denoise, in pixels.
#define MP_MAX_DN_KERNELSIZE 50

// All four build their result in the engine's scratch block and copy it into
// the target: they run in place. -1 (target untouched) when the luminance
// plane or the scratch block cannot be had, else 0. A pixel whose window
// weights sum to 0 keeps its value.
int MP_calcPixelChannelSmooth(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                              int dstBytesPerPixel, Params *params);
int MP_calcPixelImageSmooth(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                            int dstBytesPerPixel, Params *params);
int MP_calcPixelVeilingGlare(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                             int dstBytesPerPixel, Params *params);
int MP_calcPixelDeNoiseVariance(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                                int dstBytesPerPixel, Params *params);

// The variance denoise's radius for a record: trunc(radius control * 50 * scaling *
// unit), limited to 1..50.
int MP_DeNoiseVarianceRadius(const Params *p);

// The dispatcher table rows of this family.
MP_KernelRows MP_BilateralSmoothRows();
