// Light and shadow: power curves for highlights and shadows, weighted by the
// pixel's luminance (with optional clipping), and a saturation change of
// highlights and shadows that keeps each pixel's channel sum.
#pragma once

#include <cstdint>

#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

// Sliders 0 highlight clip, 1 shadow clip, 2 highlights, 3 shadows; combo row
// 4, areas row 5. Always 0 (nothing is allocated). May run in place.
int MP_calcPixelLightShadow(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                            int dstBytesPerPixel, Params *params);

// The same operator without clipping (rows 0 and 1 have no effect), for
// callers with scratch buffers of their own. The two scratch pointers are only
// tested: when either is null nothing is written. Neither is read nor written
// otherwise, and nothing is allocated. Always 0.
int MP_calcPixelLightShadow_WithBuffers(int width, int height, uint16_t *src, uint16_t *dst,
                                        int srcBytesPerPixel, int dstBytesPerPixel, Params *params,
                                        uint16_t *scratch1, uint16_t *scratch2);

// Sliders 0 highlight colouring, 1 shadow colouring; combo row 2, areas row 3.
// Always 0. May run in place.
int MP_calcPixelColorLightShadow(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                                 int dstBytesPerPixel, Params *params);

// The dispatcher table rows of this family.
MP_KernelRows MP_LightShadowRows();
