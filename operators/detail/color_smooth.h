// Colour and sky smoothing: an edge-preserving (bilateral) average that is
// let through only where the window's mean colour has the hue of a target
// colour. Sky smoothing is the same operator with a sky-blue target, a
// smaller hidden radius and a gentler hue index.
#pragma once

#include <cstdint>

#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

// Control rows of both, in catalogue order.
enum { kColorSmoothRowRadius, kColorSmoothRowSharpness, kColorSmoothRowColor, kColorSmoothRowCombo,
       kColorSmoothRowAreas };

// Read lx / lx_max as the run-kernel entry filled them. Return -1 (target
// untouched) when the plane or the scratch image cannot be had, else 0. Both
// run in place; a pixel whose window holds no sample keeps its value.
int MP_calcPixelColorSmooth(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                            int dstBytesPerPixel, Params *params);
int MP_calcPixelSkySmooth(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                          int dstBytesPerPixel, Params *params);

MP_KernelRows MP_ColorSmoothRows();
