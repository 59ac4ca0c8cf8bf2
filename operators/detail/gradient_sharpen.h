// Adaptive gradient sharpening: an unsharp mask whose blur follows the
// image's structure. For each pixel the gradient of a strongly smoothed
// luminance decides two short lines of samples through it, one along the
// gradient and one across it, as long as the gradient is strong; the pixel is
// pushed away from their mean, and noise, artefact and colour corrections
// limit the effect. The result is built in a scratch image.
#pragma once

#include <cstdint>

#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

// Control rows, in catalogue order.
enum {
    kGradSharpRowRadius,
    kGradSharpRowStrength,
    kGradSharpRowSmoothing,
    kGradSharpRowArtifacts,
    kGradSharpRowNoise,
    kGradSharpRowColor,
    kGradSharpRowCombo,
    kGradSharpRowAreas
};

// Radius r = 1 + trunc(24 p psf), 1..25.
int MP_GradientSharpenRadius(float p, float previewScale);
// Smoothing kernel size max(3, trunc(width * 0.75 * sp / 100)) with the
// percentage sp = trunc(p * 100), 0..100.
int MP_GradientSharpenSmoothSize(int width, float p);
// Samples per line for a line of length lambda: trunc(sqrt(lambda)), at least
// 1 and at most 256 (more than any slider setting asks; a preset's 1e30 or NaN
// strength would otherwise become the loop count).
int MP_GradientSharpenLineSamples(float lambda);

// Returns -1 (nothing written) when the scratch image, a plane or the
// smoothing's memory cannot be had, else 0.
int MP_calcPixelGradientSharpen(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                                int dstBytesPerPixel, Params *params);

MP_KernelRows MP_GradientSharpenRows();
