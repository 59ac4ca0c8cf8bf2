// Local contrast: each pixel's luminance pushed away from (or towards) the
// bilateral mean luminance of its circular neighbourhood, all three channels
// scaled by the resulting ratio so that the hue stays.
#pragma once

#include <cstdint>

#include "engine/control_view.h"
#include "engine/kernel_dispatcher.h"
#include "engine/params.h"
#include "engine/thread_pool.h"
#include "operators/operator_frame.h"

// Control rows of MP_calcPixelLocalContrast, in catalogue order.
enum { kLocalContrastRowRadius, kLocalContrastRowStrength, kLocalContrastRowMask, kLocalContrastRowCombo,
       kLocalContrastRowAreas };

// The controls of a MP_calcPixelLocalContrast record by name, for callers
// outside the driver.
class MP_LocalContrastControls : public MP_ControlView
{
public:
    using MP_ControlView::MP_ControlView;
    float &radius() const { return value(kLocalContrastRowRadius); }
    float &strength() const { return value(kLocalContrastRowStrength); }
    float *mask() const { return row(kLocalContrastRowMask); }
    float *combo() const { return row(kLocalContrastRowCombo); }
    float *areas() const { return row(kLocalContrastRowAreas); }
};

// Reads lx / lx_max of the record as the run-kernel entry filled them.
// Returns -1 (target untouched) when the scratch block for the luminance
// plane cannot be had, else 0. May run in place.
int MP_calcPixelLocalContrast(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                              int dstBytesPerPixel, Params *params);

// Local contrast confined by a detail mask: the mask comes from the
// luminance of a min-max-denoised copy of the source (smoothed, biased,
// inverted as the controls say) and scales the curve weight of every pixel;
// optionally it is shown over the result. The strength reaches 15 at the
// slider's end. Returns -1 (target untouched) when a buffer cannot be had or
// the denoised copy cannot be made, else 0. May run in place.
enum { kMaskLocalContrastRowRadius, kMaskLocalContrastRowStrength, kMaskLocalContrastRowDetails,
       kMaskLocalContrastRowSmooth, kMaskLocalContrastRowAddLuminance, kMaskLocalContrastRowInvert,
       kMaskLocalContrastRowShow, kMaskLocalContrastRowMask, kMaskLocalContrastRowCombo,
       kMaskLocalContrastRowAreas };
int MP_calcPixelMaskLocalContrast(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                                  int dstBytesPerPixel, Params *params);
// Its strength k of a "Stärke" slider value s: with b = s - 0.25, 5 b up to
// b = 0, else 15 (b / 0.75)^0.75.
float MP_MaskLocalContrastStrength(float slider);

// The dispatcher table rows of this family.
MP_KernelRows MP_LocalContrastRows();
