// Gaussian smoothing and aura, on the engine's multi-pass box blur of the RGB48
// image with a blur size relative to the image's smaller side. The aura
// screens the blur over a darkened copy and stretches the result to full range
// with the automatic black and white point.
#pragma once

#include <cstdint>

#include "engine/control_view.h"
#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

// Control rows, in catalogue order.
enum { kGaussSmoothRowRadius, kGaussSmoothRowCombo, kGaussSmoothRowAreas };
enum { kGaussAuraRowRadius, kGaussAuraRowIntensity, kGaussAuraRowDarken, kGaussAuraRowCombo, kGaussAuraRowAreas };

// The controls of a MP_calcPixelGaussSmooth record by name, for callers
// outside the driver.
class MP_GaussSmoothControls : public MP_ControlView
{
public:
    using MP_ControlView::MP_ControlView;
    float &radius() const { return value(kGaussSmoothRowRadius); }
    float *combo() const { return row(kGaussSmoothRowCombo); }
    float *areas() const { return row(kGaussSmoothRowAreas); }
};

// The controls of a MP_calcPixelGaussAura record by name, for callers
// outside the driver.
class MP_GaussAuraControls : public MP_ControlView
{
public:
    using MP_ControlView::MP_ControlView;
    float &radius() const { return value(kGaussAuraRowRadius); }
    float &intensity() const { return value(kGaussAuraRowIntensity); }
    float &darken() const { return value(kGaussAuraRowDarken); }
    float *combo() const { return row(kGaussAuraRowCombo); }
    float *areas() const { return row(kGaussAuraRowAreas); }
};

// Blur size k = trunc(float(p^1.3) * min(width, height) * 0.48), limited
// before the int conversion.
int MP_GaussBlurSize(float slider, int width, int height);

// -1 (target untouched) when the blurred image cannot be had or the blur fails.
int MP_calcPixelGaussSmooth(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                            int dstBytesPerPixel, Params *params);

// passes = box-blur passes (the dispatcher passes 4). REWRITES the caller's
// record on success: rows 0..10 cleared, then row 0 = (0, 100) and row 1 = the
// area row 4 as passed; lummin / lummax = the luminance range of the aura
// result before its black and white point step. On -1 (no blurred image, blur
// failed) the target and the record are untouched.
int MP_calcPixelGaussAura(int passes, int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                          int dstBytesPerPixel, Params *params);
// The same on the caller's blurred image and temporary (width x height RGB48
// each); -1 when either is null.
int MP_calcPixelGaussAura_WithBuffers(int passes, int width, int height, uint16_t *src, uint16_t *dst,
                                      int srcBytesPerPixel, int dstBytesPerPixel, Params *params, uint16_t *blurred,
                                      uint16_t *temp);

// The dispatcher table rows of this family.
MP_KernelRows MP_GaussSmoothRows();
