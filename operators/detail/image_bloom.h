// Image bloom: each pixel's colour moved towards a brightened, tinted mean
// luminance of its neighbourhood that keeps more of the pixel's own colour
// the brighter it is, mixed with the source through a curve over luminance.
#pragma once

#include <cstdint>

#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

// Control rows, in catalogue order.
enum { kBloomRowRadius, kBloomRowStrength, kBloomRowTemperature, kBloomRowMask, kBloomRowCombo, kBloomRowAreas };

// Reads lx of the record as the run-kernel entry filled it. Returns -1
// (target untouched) when its memory cannot be had, else 0. Runs in place.
// A pixel whose window holds no sample keeps its value.
int MP_calcPixelImageBloom(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                           int dstBytesPerPixel, Params *params);

MP_KernelRows MP_ImageBloomRows();
