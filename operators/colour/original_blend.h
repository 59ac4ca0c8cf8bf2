// Original blend (brings the unprocessed image back into the working image)
// and colour mix (a chosen colour mixed in at each pixel's luminance).
#pragma once

#include <cstdint>

#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

enum { kOriginalBlendRowStrength, kOriginalBlendRowMask, kOriginalBlendRowBlend, kOriginalBlendRowAreas };
enum { kColorMixRowStrength, kColorMixRowColour, kColorMixRowBlend, kColorMixRowAreas };

// src = the unprocessed image, dst = the working image, which is read and
// rewritten in place. Returns 0.
int MP_calcPixelOriginalBlend(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                              int dstBytesPerPixel, Params *params);
// Returns 0; may run in place.
int MP_calcPixelColorMix(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                         int dstBytesPerPixel, Params *params);

// The dispatcher table rows of this family.
MP_KernelRows MP_OriginalBlendRows();
