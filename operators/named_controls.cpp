// Named access to another kernel's record through the installed declarations.
#include "operators/named_controls.h"

#include "engine/kernel_declaration.h"
#include "engine/kernel_dispatcher.h"
#include "engine/kernel_properties.h"
#include "engine/mp_types.h"

// Turns control names into rows of one record, then runs the kernel's driver on that record. The
// lookups by name, combo and areas all end in this range check, which hands out a scratch row for
// an index outside 0..MP_MAX_PARAMETER - 1, so callers can write without testing a pointer.
float *MP_NamedControls::rowOrScratch(int r)
{
    if (r >= 0 && r < MP_MAX_PARAMETER)
        return MP_ControlView::row(r);
    // Nothing sets this back to true: one miss keeps the driver from running.
    m_complete = false;
    return m_scratch;
}

float *MP_NamedControls::row(const char *control)
{
    return rowOrScratch(MP_KernelControlRowNamed(m_kernel, control));
}

float *MP_NamedControls::combo()
{
    return rowOrScratch(MP_KernelControlRow(m_kernel, MP_ControlKind::Combo));
}

float *MP_NamedControls::areas()
{
    return rowOrScratch(MP_UI_GetKernelGeometryIndex(m_kernel));
}

int MP_RunNamedDriver(MP_NamedControls &record, int width, int height, uint16_t *src, uint16_t *dst,
                      int srcBytesPerPixel, int dstBytesPerPixel)
{
    const MP_KernelDriver driver = MP_DriverOf(record.kernel());
    if (!driver || !record.complete())
        return MP_OUTOFMEMORY;
    return driver(width, height, src, dst, srcBytesPerPixel, dstBytesPerPixel, &record.record());
}
