// Luminance equalisation: flattening of even areas near a base grey, a tone
// curve bent towards the image's cumulative luminance, and the dynamic
// brightness curves (once, or twice for the finishing stage) followed by a
// black/white stretch.
#pragma once

#include <cstdint>

#include "engine/control_view.h"
#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

enum { kFlattenRowStrength, kFlattenRowSmoothing, kFlattenRowBrightness, kFlattenRowBase, kFlattenRowCombo,
       kFlattenRowAreas };
enum { kHistEqualRowStrength, kHistEqualRowCombo, kHistEqualRowAreas };
// Also the rows of MP_calcPixelDoubleDynamicLuminance.
enum { kDynLumRowIntensity, kDynLumRowCompression, kDynLumRowCombo, kDynLumRowAreas };

// The controls of a MP_calcPixelDynamicLuminance record by name, for callers
// outside the driver.
class MP_DynamicLuminanceControls : public MP_ControlView
{
public:
    using MP_ControlView::MP_ControlView;
    float &intensity() const { return value(kDynLumRowIntensity); }
    float &compression() const { return value(kDynLumRowCompression); }
    float *combo() const { return row(kDynLumRowCombo); }
    float *areas() const { return row(kDynLumRowAreas); }
};

// All return -1 (target untouched) when their memory cannot be had or a step
// fails, else 0. HistogramEqualize writes its curve into row 0 of the record
// it receives.
int MP_calcPixelFlattenLuminance(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                                 int dstBytesPerPixel, Params *params);
int MP_calcPixelHistogramEqualize(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                                  int dstBytesPerPixel, Params *params);
int MP_calcPixelDynamicLuminance(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                                 int dstBytesPerPixel, Params *params);
int MP_calcPixelDoubleDynamicLuminance(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                                       int dstBytesPerPixel, Params *params);

// The six y values of the dynamic brightness curve at x = 0, 0.2, ..., 1.
void MP_DynamicLuminanceCurve(float intensity, float compression, float y[6]);

// The dispatcher table rows of this family.
MP_KernelRows MP_LuminanceEqualiseRows();
