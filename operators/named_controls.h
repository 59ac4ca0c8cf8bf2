// Another kernel's record, filled by the names its declaration gives its
// controls (the catalogue's names): an operator that runs a kernel of another
// family names the kernel and its controls, never the other family's rows.
#pragma once

#include <cstdint>

#include "engine/control_view.h"
#include "engine/params.h"

class MP_NamedControls : public MP_ControlView
{
public:
    MP_NamedControls(Params &record, const char *kernel) : MP_ControlView(record), m_kernel(kernel) {}

    const char *kernel() const { return m_kernel; }
    // The first value and the whole row of the control of that name.
    float &value(const char *control) { return row(control)[0]; }
    float *row(const char *control);
    // The blend mode and opacity row, and the areas row.
    float *combo();
    float *areas();
    // False once a name had no row in the kernel's declaration: what was
    // written for it went to a scratch row, and the record is not the one
    // asked for.
    bool complete() const { return m_complete; }

    // Steps that fill rows of their own family take the record itself.
    operator Params &() const { return record(); }

private:
    float *rowOrScratch(int r);

    const char *m_kernel;
    bool m_complete = true;
    float m_scratch[MP_MAX_PARAMETERSETS] = {};
};

// Runs the driver bound to the record's kernel (MP_DriverOf) on the record as
// the caller filled it, exactly as a direct call of that driver would, and
// returns its status; -1 with dst untouched when no driver is bound to the
// name or the record is not complete.
int MP_RunNamedDriver(MP_NamedControls &record, int width, int height, uint16_t *src, uint16_t *dst,
                      int srcBytesPerPixel, int dstBytesPerPixel);
