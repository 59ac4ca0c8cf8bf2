// Per-channel levels: a black point, gamma and white point for each of red,
// green and blue (RGB transform), and a per-channel stretch between two
// percentile levels of the channel's histogram (weighted channels). Both
// build the effect in a private image and merge it with the source when blend
// mode, opacity or areas ask for it.
#pragma once

#include <cstdint>

#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

// Control rows of MP_calcPixelRGBTransform, in catalogue order.
enum { kRGBTransformRowRedBlack, kRGBTransformRowRedGamma, kRGBTransformRowRedWhite,
       kRGBTransformRowGreenBlack, kRGBTransformRowGreenGamma, kRGBTransformRowGreenWhite,
       kRGBTransformRowBlueBlack, kRGBTransformRowBlueGamma, kRGBTransformRowBlueWhite,
       kRGBTransformRowCombo, kRGBTransformRowAreas };

// Control rows of MP_calcPixelWeighedRGB, in catalogue order.
enum { kWeighedRGBRowRed, kWeighedRGBRowGreen, kWeighedRGBRowBlue, kWeighedRGBRowCombo, kWeighedRGBRowAreas };

// The gamma exponent of a gamma slider: 1 at 0.5, 1.99 at 0 and 0.01 at 1.
float MP_RGBTransformGamma(float slider);

// Both return -1 (target untouched) when the private image cannot be had,
// else 0. May run in place.
int MP_calcPixelRGBTransform(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                             int dstBytesPerPixel, Params *params);
int MP_calcPixelWeighedRGB(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                           int dstBytesPerPixel, Params *params);

// The dispatcher table rows of this family.
MP_KernelRows MP_RGBLevelRows();
