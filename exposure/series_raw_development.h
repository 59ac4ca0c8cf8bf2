// Where the series' RAW development finds the selective painter's effect
// masks, which must follow the image's geometric change. The painter's layer
// installs the source; without one there are no masks.
#pragma once

#include <cstdint>
#include <functional>

#include "exposure/raw_module_data.h"

struct SRawEffectMasks
{
    int width = 0;
    int height = 0;
    // One 16-bit value per pixel each; null where a mask does not exist.
    uint16_t *masks[14] = {};
};

void SetRawEffectMaskSource(std::function<SRawEffectMasks()> source);
SRawEffectMasks RawEffectMasks();

// Runs the geometry step of the chain on one buffer: with mode 1 the mask
// (one value per pixel) is spread as grey into rgbScratch (width x height x 3
// values), transformed there and written back from the red channel; any
// other mode transforms rgbScratch itself. Nothing happens for a null mask.
// seriesWidth/-Height give the preview scaling factor. Returns the kernel's
// status (0 also when nothing ran).
int CalcRAWGeometryOnMask(const SRawModuleValueBlock &values, int seriesWidth, int seriesHeight, int width,
                          int height, uint16_t *mask, uint16_t *rgbScratch, int mode);
