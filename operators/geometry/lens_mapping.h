// Lens correction (barrel and pincushion) and chromatic shift: radial
// resampling about the image centre, the radial factor centred on a position.
#pragma once

#include <cstdint>

#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

// Control rows, in catalogue order.
enum { kLensRowStrength, kLensRowPosition, kLensRowCombo, kLensRowAreas };
enum { kChromMoveRowDiffraction, kChromMoveRowRed, kChromMoveRowGreen, kChromMoveRowBlue, kChromMoveRowPosition,
       kChromMoveRowCombo, kChromMoveRowAreas };

// Both return -1 (target untouched) when the scratch image cannot be had,
// else 0; both run in place and need the whole image in one call.
int MP_calcPixelLensCorrection(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                               int dstBytesPerPixel, Params *params);
int MP_calcPixelChromaticMove(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                              int dstBytesPerPixel, Params *params);

MP_KernelRows MP_LensMappingRows();
