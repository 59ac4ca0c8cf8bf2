// HD sharpening (non-local means): every pixel's non-local-means estimate -
// the mean of the pixels of a diamond search window, each weighted by how
// alike the small patch around it is to the pixel's own patch - and the pixel
// pushed away from it. The chrominance sharpener weighs each channel on its
// own; the luminance sharpeners (HD and UHD, differing in their quality
// tables) weigh all three channels by the luminance patches and push 1.2
// times as far; the masked one confines the luminance sharpening to a detail
// mask of the image.
#pragma once

#include <cstdint>

#include "engine/control_view.h"
#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

// Control rows, in catalogue order.
enum { kHDSharpenRowStrength, kHDSharpenRowQuality, kHDSharpenRowMask, kHDSharpenRowCombo, kHDSharpenRowAreas };
enum { kMaskHDRowStrength, kMaskHDRowQuality, kMaskHDRowDetails, kMaskHDRowSmooth, kMaskHDRowAddLuminance,
       kMaskHDRowInvert, kMaskHDRowShow, kMaskHDRowMask, kMaskHDRowCombo, kMaskHDRowAreas };

// The controls of a MP_calcPixelHDLumSharpen record by name, for callers
// outside the driver.
class MP_HDSharpenControls : public MP_ControlView
{
public:
    using MP_ControlView::MP_ControlView;
    float &strength() const { return value(kHDSharpenRowStrength); }
    float &quality() const { return value(kHDSharpenRowQuality); }
    float *mask() const { return row(kHDSharpenRowMask); }
    float *combo() const { return row(kHDSharpenRowCombo); }
    float *areas() const { return row(kHDSharpenRowAreas); }
};

// Patch radius K and search radius L of a kernel at a quality slider value;
// {0, 0} for other names.
struct MP_HDSharpenShape
{
    int patchRadius;
    int searchRadius;
};
MP_HDSharpenShape MP_HDSharpenShapeOf(const char *kernelName, float qualitySlider);

// Each returns -1 (target untouched) when a buffer cannot be had, else 0.
// Source and target may be the same image.
int MP_calcPixelHDSharpen(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                          int dstBytesPerPixel, Params *params);
int MP_calcPixelHDLumSharpen(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                             int dstBytesPerPixel, Params *params);
int MP_calcPixelUHDLumSharpen(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                              int dstBytesPerPixel, Params *params);
int MP_calcPixelMaskHDLumSharpen(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                                 int dstBytesPerPixel, Params *params);

// One channel of the result before the mask curve's weight v mixes it in:
// c0 + gain (c0 - estimate), gain 1 (chrominance) or 1.2 (luminance, as
// res + 0.2 (res - c0) with res = 2 c0 - estimate); then res v + c0 (1 - v).
float MP_HDSharpenOutput(float c0, float estimate, float v, bool luminance);

// Test hook: false makes every pixel take the general (clipped) estimate, so
// that the interior shortcut can be compared with it. Default true.
void MP_HDSharpenUseInteriorPath(bool on);

MP_KernelRows MP_HDSharpenRows();
