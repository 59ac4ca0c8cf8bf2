// Bleach bypass (S-curve as a luminance gain, partial desaturation) and the
// two Sin City looks (black and white except near a key colour, or the
// reverse).
#pragma once

#include <cstdint>

#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

enum { kBleachRowStrength, kBleachRowDesaturation, kBleachRowMask, kBleachRowBlend, kBleachRowAreas };
enum { kSinCityRowCurve, kSinCityRowKey, kSinCityRowBlend, kSinCityRowAreas };

// All three return 0 and may run in place.
int MP_calcPixelBleachBypass(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                             int dstBytesPerPixel, Params *params);
int MP_calcPixelSinCity(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                        int dstBytesPerPixel, Params *params);
int MP_calcPixelInvSinCity(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                           int dstBytesPerPixel, Params *params);

// The dispatcher table rows of this family.
MP_KernelRows MP_BleachBypassRows();
