// The edge enhancers: each pixel's luminance compared with a luminance-
// weighted neighbourhood (the bilateral window) to strengthen macro and micro
// detail (Enhance, under a mask curve), the same only for hues near a tint
// (ColorEnhance), or to push the pixel away from an edge-preserving local
// mean (ArtworkEnhance).
#pragma once

#include <cstdint>

#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

// Control rows, in catalogue order.
enum { kEnhanceRowRadius, kEnhanceRowMacro, kEnhanceRowMicro, kEnhanceRowMask, kEnhanceRowCombo, kEnhanceRowAreas };
enum { kColorEnhanceRowRadius, kColorEnhanceRowMacro, kColorEnhanceRowMicro, kColorEnhanceRowTint,
       kColorEnhanceRowCombo, kColorEnhanceRowAreas };
enum { kArtworkEnhanceRowRadius, kArtworkEnhanceRowDetail, kArtworkEnhanceRowCombo, kArtworkEnhanceRowAreas };

// Read lx / lx_max of the record as the run-kernel entry filled them. Return
// -1 (target untouched) when the luminance plane cannot be had, else 0. All
// three run in place (neighbours are read from the plane only). A pixel whose
// window holds no sample keeps its value.
int MP_calcPixelEnhance(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                        int dstBytesPerPixel, Params *params);
int MP_calcPixelColorEnhance(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                             int dstBytesPerPixel, Params *params);
int MP_calcPixelArtworkEnhance(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                               int dstBytesPerPixel, Params *params);

MP_KernelRows MP_EdgeEnhanceRows();
