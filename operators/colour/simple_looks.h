// Simple looks: negative, sepia toning, posterize and a per-channel sigmoid.
#pragma once

#include <cstdint>

#include "engine/control_view.h"
#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

enum { kNegativeRowBlend, kNegativeRowAreas };
enum { kSepiaRowMask, kSepiaRowTint, kSepiaRowBlend, kSepiaRowAreas };
enum { kPosterizeRowSteps, kPosterizeRowBlend, kPosterizeRowAreas };
enum { kSigmoidRowRed, kSigmoidRowRedSpread, kSigmoidRowGreen, kSigmoidRowGreenSpread, kSigmoidRowBlue,
       kSigmoidRowBlueSpread, kSigmoidRowBlend, kSigmoidRowAreas };

// The controls of a MP_calcPixelSepia record by name, for callers
// outside the driver.
class MP_SepiaControls : public MP_ControlView
{
public:
    using MP_ControlView::MP_ControlView;
    float *mask() const { return row(kSepiaRowMask); }
    float *tint() const { return row(kSepiaRowTint); }
    float *combo() const { return row(kSepiaRowBlend); }
    float *areas() const { return row(kSepiaRowAreas); }
};

// All four return 0 and may run in place.
int MP_calcPixelNegative(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                         int dstBytesPerPixel, Params *params);
int MP_calcPixelSepia(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                      int dstBytesPerPixel, Params *params);
int MP_calcPixelPosterize(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                          int dstBytesPerPixel, Params *params);
int MP_calcPixelSigmoidColor(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                             int dstBytesPerPixel, Params *params);

// The dispatcher table rows of this family.
MP_KernelRows MP_SimpleLookRows();
