// Pop-art (tiled copies with their own hue rotation, posterised) and
// psychedelic (hue rotation growing with the distance from mid-grey), and the
// posterise table worker they share with Posterize.
#pragma once

#include <cstdint>

#include "engine/kernel_dispatcher.h"
#include "engine/params.h"
#include "engine/thread_pool.h"

enum { kPopartRowCount, kPopartRowHue, kPopartRowSaturation, kPopartRowSpread, kPopartRowSteps, kPopartRowBlend,
       kPopartRowAreas };
enum { kPsychoRowHue, kPsychoRowSaturation, kPsychoRowSpread, kPsychoRowMask, kPsychoRowBlend, kPsychoRowAreas };

// Posterise factors into MP_workLut for entries [first, end): entry 0 = 0,
// entry i = ((x - fmod(x, u)) / x) * 0.99 + 0.005 with x = i / 65535, so that
// x times its entry snaps down to a multiple of u. TaskFuncParams::work points
// at the step u (a float).
void MP_calcPosterizeLut_Worker(TaskFuncParams t);

// Both build the result in the engine's scratch block and copy it into dst,
// so they may run in place. 0 on success, -1 when the scratch block cannot be
// had (dst untouched).
int MP_calcPixelPopart(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                       int dstBytesPerPixel, Params *params);
int MP_calcPixelPsycho(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                       int dstBytesPerPixel, Params *params);

// The dispatcher table rows of this family.
MP_KernelRows MP_PopartRows();
