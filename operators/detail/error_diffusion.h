// Artefact reduction and Floyd-Steinberg dithering. Both end in one
// sequential error-diffusion pass on the calling thread that quantises an
// image to L levels and spreads each pixel's scaled error to its right and
// lower neighbours. RemoveArtifacts first smooths flat areas with a
// multi-scale mean; DitherFS quantises the image as it is. Both take their
// input from the target buffer (the source argument is not read).
#pragma once

#include <cstdint>

#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

// Control rows, in catalogue order.
enum { kArtifactRowCorrection, kArtifactRowSpread, kArtifactRowDither, kArtifactRowCombo, kArtifactRowAreas };
enum { kDitherRowIntensity, kDitherRowCombo, kDitherRowAreas };

// Quantisation levels of a dither slider p: (1 - p^0.001) * span + (65535 -
// span), 65535 at 0 and 65535 - span at 1 (span 65503 for DitherFS, 65521
// for RemoveArtifacts). Limited to that range, so that a preset value
// outside the slider (or NaN) still gives a level count.
float MP_DitherLevels(float p, float span);

// What one error-diffusion pass works on.
struct MP_DiffusionPass
{
    int width, height;
    uint16_t *target;          // RGB48: the input colours, overwritten with the result
    uint16_t *quantised;       // RGB48: the image quantised; receives the errors (see quantisedRows)
    const uint16_t *flatness;  // per-pixel modulation of the errors, or null: the target's own channel
    float levels;              // L
    int errorScale;            // E
    int blendMode;
    float opacity;
    int areaRow;
    // When set, quantised holds two rows only and starts as the target: the
    // pass copies each target row into it before the row above passes its
    // errors down.
    bool quantisedRows = false;
};

// The pass, rows top to bottom, each left to right: every channel of
// quantised becomes trunc(s L) / L, its error trunc((s - q) E) goes to the
// right (7), lower left (3), lower (5) and lower right (1) neighbour in
// sixteenths of M e / 128 (M the neighbour's modulation; 11-bit shift), and
// the target gets the quantised colour through blend mode, opacity and area
// weight. A pixel of area weight 0 keeps its colour and passes no error on.
void MP_OP_ErrorDiffusion(const MP_DiffusionPass &pass, const Params *params);

// Return -1 (target untouched) when an image of the run cannot be had, else 0.
int MP_calcPixelRemoveArtifacts(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                                int dstBytesPerPixel, Params *params);
int MP_calcPixelDitherFS(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                         int dstBytesPerPixel, Params *params);

MP_KernelRows MP_ErrorDiffusionRows();
