// The pre-pass every opened exposure goes through: a 3 x 3 edge-preserving
// luminance smoothing, a darkening of dark areas, white-balance gains and
// two 3 x 3 colour matrices (input space to XYZ, XYZ to the working space),
// in one pass over an RGB48 image. Internal: no catalogue entry.
#pragma once

#include <cstdint>

#include "engine/control_view.h"
#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

// Rows of the record the exposure preparation fills, with the values of each
// row they use.
enum {
    kPrePassRowSmoothing,  // [0]: amount a, negative (or NaN) = off
    kPrePassRowDark,       // [0]: dark-area weight s, 0 = off
    kPrePassRowWhite,      // [0..2]: white values wr, wg, wb
    kPrePassRowToXyz,      // [0..8]: input space to XYZ, row-major
    kPrePassRowFromXyz     // [0..8]: XYZ to the working space, row-major
};

// The controls of a MP_calcPixelCombinedPrePass record by name, for its callers.
class MP_PrePassControls : public MP_ControlView
{
public:
    using MP_ControlView::MP_ControlView;
    float &smoothing() const { return value(kPrePassRowSmoothing); }
    float &darkWeight() const { return value(kPrePassRowDark); }
    float *white() const { return row(kPrePassRowWhite); }
    float *toXyz() const { return row(kPrePassRowToXyz); }
    float *fromXyz() const { return row(kPrePassRowFromXyz); }
};

// Returns -1 (target untouched) when the scratch image cannot be had, else
// 0. Pixels are RGB48 whatever the byte widths say; runs in place. The
// panorama mode wraps the 3 x 3 window across the left and right edges.
int MP_calcPixelCombinedPrePass(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                                int dstBytesPerPixel, Params *params);

MP_KernelRows MP_CombinedPrePassRows();
