// The tone-mapping pass of the iterative tone mapping: the Fattal gain at the
// fixed exponent 1/16, looked up by the local mean, on buffers of the caller.
#pragma once

#include <cstdint>

#include "engine/params.h"
#include "operators/tone/tone_mapping_frame.h"  // the control rows kTMRow...

// One pass from src into dst (they may be the same image) with the rows of
// the tone-mapping frame; strength s = p[kTMRowStrength][0] x 0.999 + 0.001.
// plane: width x height values, overwritten. second: width x height x 3
// values, neither read nor written but required. Allocates no image and
// reports no progress. 0; -1 when plane or second is null (target
// untouched); MP_ABORTED when the abort flag cut the pass short.
int MP_calcPixelTMcore_WithBuffers(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                                   int dstBytesPerPixel, Params *params, uint16_t *plane, uint16_t *second);
