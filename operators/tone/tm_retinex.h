// Multi-scale Retinex with colour restoration: the log of each pixel against
// the log of a cascade of recursive Gaussian blurs (per colour channel, or of
// one luminance plane), weighted by a colour-restoration term, stretched to
// 16 bits through a fixed window and mixed with the source through a mask
// curve. Runs on the CPU only.
#pragma once

#include <cstdint>

#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

// Control rows, in catalogue order.
enum {
    kRetinexRowRadius,          // scale count (colour) or base-size factor (luminance)
    kRetinexRowStrength,        // "Intensität": mask gain
    kRetinexRowLightCompression,// "Lichtkompression": dynamic D of the window
    kRetinexRowMacroDetail,     // hidden, not read
    kRetinexRowMicroDetail,     // hidden, not read
    kRetinexRowMask,            // "Maskierung": spline over the pixel's channel mean
    kRetinexRowCombo,           // blend mode, opacity in percent
    kRetinexRowAreas            // area list
};

// Drivers: 0; -1 (MP_OUTOFMEMORY) when a buffer of the run or of the core
// cannot be had (target untouched); MP_ABORTED when the abort flag cut the
// run short. May run in place.
int MP_calcPixelRetinex(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                        int dstBytesPerPixel, Params *params);
int MP_calcPixelLumRetinex(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                           int dstBytesPerPixel, Params *params);

// What a run reads of its controls: scale count n, base-size factor f (1 for
// the colour operator), mask gain m and dynamic D.
struct MP_RetinexSettings
{
    int scales;
    float f, m, dynamic;
};
MP_RetinexSettings MP_calcRetinexSettings(const Params *params, bool luminance);

// Recursive Gaussian (Young and van Vliet) coefficients of one sigma.
struct MP_GaussIIRCoefficients
{
    float B, b0, b1, b2, b3;
};
MP_GaussIIRCoefficients MP_calcGaussIIRCoefficients(float sigma);

// One line of length samples, stride floats apart (1: a contiguous row),
// from in to out (they may be the same); forward and backward are work
// buffers of length + 3 floats each. Edges repeat the end samples.
void MP_GaussIIRColumn(const float *in, float *out, float *forward, float *backward, int length, int64_t stride,
                       const MP_GaussIIRCoefficients &c);
inline void MP_GaussIIRLine(const float *in, float *out, float *forward, float *backward, int length,
                            const MP_GaussIIRCoefficients &c)
{
    MP_GaussIIRColumn(in, out, forward, backward, length, 1, c);
}

// sigma[i] = ((i + 1) / n)² (k / 2) + 2 for i = 0 .. n - 1 (n limited to 1..16).
void MP_calcRetinexScales(float *sigmas, int n, int k);

// Base size k of the colour core (f = 1) and of the luminance core:
// trunc(max(width, height) f / 20) limited to 20..250.
int MP_RetinexBaseSize(int width, int height, float f);

// The cores: the Retinex result of an RGB48 source (width x height x 3
// samples) with dynamic D and the scale request n; progress between offset
// and offset + span on the stored stage. False when a buffer is missing
// (nothing computed).
bool MP_MT_MultiScaleRetinex(const uint16_t *src, uint16_t *result, int width, int height, float dynamic,
                             int scales);
bool MP_MT_MultiScaleRetinexLum(float f, const uint16_t *src, uint16_t *result, int width, int height,
                                float dynamic, int scales, const Params *params);

MP_KernelRows MP_TMRetinexRows();
