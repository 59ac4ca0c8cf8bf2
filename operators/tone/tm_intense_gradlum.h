// Intense and gradient-luminance tone mapping: a common luminance level with
// a per-channel power, and a luminance-normalising gain that turns towards
// the unit colour where the surroundings are bright and contrasted.
#pragma once

#include <cstdint>

#include "engine/kernel_dispatcher.h"
#include "engine/params.h"
#include "operators/tone/tone_mapping_frame.h"  // the control rows kTMRow...

// Rows as in the tone-mapping frame; strength s = p[kTMRowStrength][0] +
// 0.001. 0, -1 when the scratch block cannot hold the luminance plane (target
// untouched), MP_ABORTED when the abort flag cut the run short. May run in
// place.
int MP_calcPixelTMintense(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                          int dstBytesPerPixel, Params *params);
int MP_calcPixelTMgradlum(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                          int dstBytesPerPixel, Params *params);

// The dispatcher table rows of this family.
MP_KernelRows MP_TMIntenseGradLumRows();
