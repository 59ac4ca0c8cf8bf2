// Blur-kernel deblurring. Both operators estimate the blur kernel from the
// image itself (how similar the luminance, or one channel, is to itself
// shifted by every (dx, dy) within the kernel radius) and apply one
// multiplicative correction step with it, on a sequence of radii from coarse
// to fine. KernelSharpen scales all three channels by a gain taken from the
// luminance; KernelRGBSharpen runs the whole sequence once per channel.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

// Control rows, in catalogue order (both operators).
enum {
    kDeblurRowShake,
    kDeblurRowType,
    kDeblurRowStrength,
    kDeblurRowFineness,
    kDeblurRowQuality,
    kDeblurRowArtifacts,
    kDeblurRowNoise,
    kDeblurRowCombo,
    kDeblurRowAreas
};

// Largest kernel half-size: all kernel storage is 101 x 101 cells.
constexpr int MP_DEBLUR_KMAX = 50;

// The radii trunc(R) of the passes, coarse to fine: R runs R0, R0 q, R0 q^2,
// ... (single precision) while the next value is at least 1.4, and a radius
// equal to the one before it is skipped. R0 = 49 shake psf + 1 and q = 0.6
// fineness + 0.2 are limited to 1..50 and 0.2..0.8 (what the sliders give), so
// a preset value past a slider can neither outgrow the kernel storage nor
// keep the sequence from ending.
std::vector<int> MP_KernelSharpenRadii(float shake, float fineness, float previewScale);

// Return -1 (target untouched) when a buffer cannot be had, else 0. Both run
// in place.
int MP_calcPixelKernelSharpen(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                              int dstBytesPerPixel, Params *params);
int MP_calcPixelKernelRGBSharpen(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                                 int dstBytesPerPixel, Params *params);

MP_KernelRows MP_KernelDeblurRows();
