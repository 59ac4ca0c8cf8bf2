// The fusion record of an exposure series, the 32-bit float fusion that the
// high-dynamic-range writers read, and the dynamics curve of the merge
// settings.
#pragma once

#include "formats/freeimage.h"

#include <cstdint>

#include "exposure/CExposureSeries.h"

// Filled by the caller after zero-filling it; it owns none of the buffers.
// Entries are the active exposures in list order; an entry whose image or
// maps are null takes no part in the float fusion.
struct SFusionData
{
    int width;
    int height;
    uint16_t *image[MAX_SERIES_IMAGES];        // RGB48
    uint16_t *weightMap[MAX_SERIES_IMAGES];    // one value per pixel; weight = value / 65535
    int16_t *deghostMap[MAX_SERIES_IMAGES];    // one signed correction per pixel, 0 = none
    int synthetic[MAX_SERIES_IMAGES];
    float globalWeight[MAX_SERIES_IMAGES];
    float avgLuminance[MAX_SERIES_IMAGES];     // 0..1
    uint16_t *reference;                       // the image the merge copies
    uint16_t *target;                          // the working image the merge fills
    float previewScaling;                      // 1.0 for the full size
    FIBITMAP *floatImage;                      // FIT_RGBF, width x height; null when none
};

// Fuses rows firstRow..lastRow-1 of the record's entries into its float image:
// per pixel the entries are weighted by weight map + 2 * difference curve of
// the de-ghost correction; where no entry has a positive weight every entry
// counts with weight 1. The fused values are stretched so that the darkest
// pixel mean of the rows becomes 0 and the brightest 1 (left unstretched when
// all means are equal) and raised to the engine's gamma. Reports core progress
// on the stage every 128 rows. Returns MP_SUCCESS; MP_ZEROPOINTER for a null
// record or float image, or a float image that is not FIT_RGBF of the
// record's size; MP_OUTOFMEMORY when the row scratch cannot be allocated (the
// float image is then untouched).
int MP_UI_CreateHDRFloatImage(SFusionData *data, int firstRow, int lastRow, int progressStage);

// Steepness, offset and the curve's values at x = -5 and x = 5 for the
// dynamics value (0..1).
void MP_CalcSigmoidParameters(float dynamics, float *steepness, float *offset, float *low, float *high);

// Draws the dynamics curve (grid, grey ramp under the curve) into width x
// height ARGB pixels whose rows are stride pixels apart. 0, or MP_ZEROPOINTER
// when argb is null.
int MP_UI_DrawSigmoidCurve(uint32_t *argb, int width, int height, int stride, float dynamics);
