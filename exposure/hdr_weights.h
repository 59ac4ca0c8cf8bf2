// The HDR weight operators: per-exposure weight maps (pointwise, edge-aware
// neighbourhood and detail weights), focus-stacking sharpness maps and the
// smoothing of a weight map. Every driver takes the common driver form; the
// source is an RGB48 exposure (the smoothing: a weight map) and the target a
// weight map of width x height unsigned 16-bit values. The two bytes-per-pixel
// arguments are not read. Results: 0, -1 (MP_OUTOFMEMORY; the map untouched)
// or MP_ABORTED when the engine's abort flag cut the run short. The targets
// of the RGB48-source operators must not be their source.
#pragma once

#include <cstdint>

#include "engine/kernel_dispatcher.h"
#include "engine/params.h"
#include "exposure/hdr_weight_frame.h"  // the control rows

#define MP_HDR_DRIVER(name) \
    int name(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel, int dstBytesPerPixel, \
             Params *params)

// Pointwise weights.
MP_HDR_DRIVER(MP_calcPixelHDRaverage);
MP_HDR_DRIVER(MP_calcPixelFastHDRentropy);
MP_HDR_DRIVER(MP_calcPixelFastHDRmaxentropy);
MP_HDR_DRIVER(MP_calcPixelFastHDRabsdist);
MP_HDR_DRIVER(MP_calcPixelFastHDRrgbabsdist);
MP_HDR_DRIVER(MP_calcPixelFastHDRrgrbgb);
MP_HDR_DRIVER(MP_calcPixelFastHDRdistance);

// Edge-aware neighbourhood weights.
MP_HDR_DRIVER(MP_calcPixelHDRlinear);
MP_HDR_DRIVER(MP_calcPixelHDRlumrgb);
MP_HDR_DRIVER(MP_calcPixelHDRloglinear);
MP_HDR_DRIVER(MP_calcPixelHDRquadriclinear);
MP_HDR_DRIVER(MP_calcPixelHDRsatlig);
MP_HDR_DRIVER(MP_calcPixelHDRlumentropy);

// Detail weights.
MP_HDR_DRIVER(MP_calcPixelHDRdetail);
MP_HDR_DRIVER(MP_calcPixelHDRrgbdetail);

// Focus-stacking weights.
MP_HDR_DRIVER(MP_calcPixelHDRfocusstacklin);
MP_HDR_DRIVER(MP_calcPixelHDRfocusstacklum);
MP_HDR_DRIVER(MP_calcPixelHDRfocusstackrgb);
MP_HDR_DRIVER(MP_calcPixelHDRfocusstackvar);
MP_HDR_DRIVER(MP_calcPixelHDRfocusstackmse);
MP_HDR_DRIVER(MP_calcPixelHDRfocusstackmce);
MP_HDR_DRIVER(MP_calcPixelHDRfocusstackpyramidmse);
MP_HDR_DRIVER(MP_calcPixelHDRfocusstackpyramidmce);

// Weight-map smoothing: source and target are weight maps and may be the same
// map; n = trunc(p[kSmoothRowPasses][0]) passes of radius
// trunc(p[kSmoothRowRadius][0] / p[kSmoothRowPasses][0]), each pass on the
// previous result. Single-threaded and re-entrant.
MP_HDR_DRIVER(MP_calcPixelHDRlinBlurHorVer);

#undef MP_HDR_DRIVER

// The focus-stacking threshold for an image of width x height (factor f and
// size exponent x of the operator).
float MP_HDR_FocusThreshold(const Params *p, int width, int height, float f, float x);

// 1 for the kernels that write a one-channel weight map of an RGB48 source
// (all of the family but the smoothing).
int MP_IsHDRWeightMapKernel(const char *kernelName);

// 1 for every kernel of the family, the smoothing included.
int MP_IsHDRWeightFamilyKernel(const char *kernelName);

// The dispatcher table rows of the family.
MP_KernelRows MP_HDRWeightRows();
