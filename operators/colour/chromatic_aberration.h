// Chromatic aberration correction: pixels whose colour differs strongly from
// the colours of their (luminance-weighted) neighbourhood are pulled toward
// their own luminance, which greys out colour fringes.
#pragma once

#include <cstdint>

#include "engine/control_view.h"
#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

// Control rows of MP_calcPixelChromaticAberration, in catalogue order.
enum { kCARowRadius, kCARowStrength, kCARowCombo, kCARowAreas };

// The controls of a MP_calcPixelChromaticAberration record by name, for callers
// outside the driver.
class MP_ChromaticAberrationControls : public MP_ControlView
{
public:
    using MP_ControlView::MP_ControlView;
    float &radius() const { return value(kCARowRadius); }
    float &strength() const { return value(kCARowStrength); }
    float *combo() const { return row(kCARowCombo); }
    float *areas() const { return row(kCARowAreas); }
};

// Reads lx / lx_max of the record as the run-kernel entry filled them.
// Returns -1 (target untouched) when the scratch block cannot be had, else 0.
// May run in place.
int MP_calcPixelChromaticAberration(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                                    int dstBytesPerPixel, Params *params);

// The dispatcher table rows of this family.
MP_KernelRows MP_ChromaticAberrationRows();
