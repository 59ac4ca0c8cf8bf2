// HD luminance denoise (non-local means): every pixel becomes a weighted mean
// of the colours in a diamond search window, each candidate weighted by how
// similar the luminance patch around it is to the pixel's own patch, mixed
// with the source by a luminance mask curve. Three operators share the
// workers and differ in their quality tables, control rows and band count.
#pragma once

#include <cstdint>

#include "engine/control_view.h"
#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

// Control rows, in catalogue order.
enum { kLumHDRowSharpness, kLumHDRowQuality, kLumHDRowMask, kLumHDRowCombo, kLumHDRowAreas };
enum { kLumIterHDRowSharpness, kLumIterHDRowQuality, kLumIterHDRowIterations, kLumIterHDRowMask,
       kLumIterHDRowCombo, kLumIterHDRowAreas };
enum { kDeNoiseHDRowSharpness, kDeNoiseHDRowQuality, kDeNoiseHDRowMask, kDeNoiseHDRowCombo, kDeNoiseHDRowAreas };
enum { kLumUHDRowSharpness, kLumUHDRowQuality, kLumUHDRowMask, kLumUHDRowCombo, kLumUHDRowAreas };
enum { kMaskLumHDRowSharpness, kMaskLumHDRowQuality, kMaskLumHDRowDetails, kMaskLumHDRowSmooth,
       kMaskLumHDRowAddLuminance, kMaskLumHDRowInvert, kMaskLumHDRowShow, kMaskLumHDRowMask, kMaskLumHDRowCombo,
       kMaskLumHDRowAreas };

// The controls of the HD, HD luminance and UHD luminance denoise records by
// name (their rows coincide), for callers outside the drivers.
class MP_LumHDControls : public MP_ControlView
{
public:
    using MP_ControlView::MP_ControlView;
    float &sharpness() const { return value(kLumHDRowSharpness); }
    float &quality() const { return value(kLumHDRowQuality); }
    float *mask() const { return row(kLumHDRowMask); }
    float *combo() const { return row(kLumHDRowCombo); }
    float *areas() const { return row(kLumHDRowAreas); }
};
static_assert(int(kLumUHDRowSharpness) == int(kLumHDRowSharpness) &&
                  int(kLumUHDRowQuality) == int(kLumHDRowQuality) && int(kLumUHDRowCombo) == int(kLumHDRowCombo) &&
                  int(kDeNoiseHDRowCombo) == int(kLumHDRowCombo),
              "the HD denoise records share their rows");

// The controls of the iterating HD luminance denoise record by name.
class MP_LumIterHDControls : public MP_ControlView
{
public:
    using MP_ControlView::MP_ControlView;
    float &sharpness() const { return value(kLumIterHDRowSharpness); }
    float &quality() const { return value(kLumIterHDRowQuality); }
    float &iterations() const { return value(kLumIterHDRowIterations); }
    float *mask() const { return row(kLumIterHDRowMask); }
    float *combo() const { return row(kLumIterHDRowCombo); }
    float *areas() const { return row(kLumIterHDRowAreas); }
};

// Patch radius K and search radius R of a kernel at a quality slider value;
// {0, 0} for other kernel names.
struct MP_HDDenoiseShape
{
    int patchRadius;
    int searchRadius;
};
MP_HDDenoiseShape MP_DeNoiseLumHDShape(const char *kernelName, float qualitySlider);

// Each returns -1 (target untouched) when the float plane cannot be had,
// else 0. Source and target may be the same image.
int MP_calcPixelDeNoiseLumHD(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                             int dstBytesPerPixel, Params *params);
int MP_calcPixelDeNoiseLumIterHD(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                                 int dstBytesPerPixel, Params *params);
int MP_calcPixelDeNoiseLumUHD(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                              int dstBytesPerPixel, Params *params);

// HD chrominance denoise: the same scheme with each channel compared and
// averaged on its own (controls as MP_calcPixelDeNoiseLumHD). Returns -1
// (target untouched) when the float plane cannot be had, else 0.
int MP_calcPixelDeNoiseHD(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                          int dstBytesPerPixel, Params *params);

// Masked HD luminance denoise: the luminance denoise into an intermediate
// image, mixed into the target through the detail mask of the source
// luminance (smoothed, biased, inverted as the controls say), with
// "Schärfe" also boosting the mix up to 1.75 times; optionally the mask is
// shown over the result. Returns -1 (target untouched) when a buffer cannot
// be had, else 0. Source and target may be the same image.
int MP_calcPixelMaskDeNoiseLumHD(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                                 int dstBytesPerPixel, Params *params);

// Interior pixels of the luminance operators take a faster path with the
// general path's bytes; off, every pixel takes the general path (for the
// tests and the benchmark that compare the two). On by default.
void MP_SetDeNoiseLumHDInteriorPath(bool enabled);

// The dispatcher table rows of this family.
MP_KernelRows MP_DeNoiseLumHDRows();
