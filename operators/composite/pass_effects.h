// Iterative neighbourhood effects run as whole-image passes between two
// private images: the abstract painting (colours pulled along a fixed
// priority plane) and the dissolve (pixels replaced by random neighbours).
#pragma once

#include <cstdint>

#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

enum { kPointilizeRowBrush, kPointilizeRowSmoothing, kPointilizeRowCombo, kPointilizeRowAreas };
enum { kDissolveRowRadius, kDissolveRowRandom, kDissolveRowSmoothing, kDissolveRowCombo, kDissolveRowAreas };

// Both return -1 (target untouched) when a private buffer cannot be had, else 0.
int MP_calcPixelPointilize(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                           int dstBytesPerPixel, Params *params);
int MP_calcPixelDissolve(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                         int dstBytesPerPixel, Params *params);

// Pass counts: trunc(psf^2 * 49 v + 1) and trunc(49 v psf + 1), limited to 1..50.
int MP_PointilizePasses(float brush, float previewScale);
int MP_DissolvePasses(float radius, float previewScale);

// The dispatcher table rows of this family.
MP_KernelRows MP_PassEffectRows();
