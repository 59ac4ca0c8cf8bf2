// Exposure changes of a whole image (internal kernels without controls in the
// catalogue; callers fill the rows themselves).
#pragma once

#include <cstdint>

#include "engine/control_view.h"
#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

enum { kSyntheticExposeRowChange };
enum { kReExposeRowFrom, kReExposeRowTo };

// The controls of a MP_calcPixelReExposePicture record by name, for its callers.
class MP_ReExposeControls : public MP_ControlView
{
public:
    using MP_ControlView::MP_ControlView;
    float &from() const { return value(kReExposeRowFrom); }
    float &to() const { return value(kReExposeRowTo); }
};

// Row kSyntheticExposeRowChange: exposure change 0..1 (0.5 leaves the image
// as it is, above brightens, below darkens). A common factor from a power curve of the pixel's luminance
// plus an offset, on all three channels. Always returns 0.
int MP_calcPixelSyntheticExposePicture(int width, int height, uint16_t *src, uint16_t *dst,
                                       int srcBytesPerPixel, int dstBytesPerPixel, Params *params);

// Row kReExposeRowFrom: exposure value the image has now, kReExposeRowTo:
// the wanted one (0..1, 0.5 normal). Every channel goes through x^(((1.5 - row1) / (1.5 - row0))^1.3).
// Returns 0, or -1 (target untouched) when its table cannot be allocated.
int MP_calcPixelReExposePicture(int width, int height, uint16_t *src, uint16_t *dst,
                                int srcBytesPerPixel, int dstBytesPerPixel, Params *params);

// The dispatcher table rows of this family.
MP_KernelRows MP_ReExposureRows();
