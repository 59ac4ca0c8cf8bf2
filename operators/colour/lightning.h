// Lightning: a random bolt with branches along a line, added to the image
// with a glow ("Aura") made by blurring the bolt's light.
#pragma once

#include <cstdint>

#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

enum {
    kFlashRowWidth,
    kFlashRowEnergy,
    kFlashRowBranching,
    kFlashRowAura,
    kFlashRowDynamics,
    kFlashRowVariation,
    kFlashRowLine,
    kFlashRowTint,
    kFlashRowBlend,
    kFlashRowAreas
};

// Returns 0, or -1 with the target untouched when the light buffer or the
// intermediate image cannot be had. May run in place. The bolt draws from
// the engine's global random sequence (re-seeded on every run), and the line
// is a fraction of the image passed in: never run on row stripes.
int MP_calcPixelFlash(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                      int dstBytesPerPixel, Params *params);

MP_KernelRows MP_LightningRows();
