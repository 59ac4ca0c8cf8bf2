// Oil paint: a pixel brighter or darker than most of its neighbourhood takes
// the neighbourhood's mean colour; one in the middle of its brightness range
// keeps its own.
#pragma once

#include <cstdint>

#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

// Control rows, in catalogue order.
enum { kOilpaintRowRadius, kOilpaintRowCombo, kOilpaintRowAreas };

// Reads lx of the record as the run-kernel entry filled it. Returns -1
// (target untouched) when the scratch image cannot be had, else 0. Runs in
// place. A pixel whose window holds no sample keeps its value.
int MP_calcPixelOilpaint(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                         int dstBytesPerPixel, Params *params);

MP_KernelRows MP_OilpaintRows();
