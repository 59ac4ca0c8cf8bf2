// The CPU dispatcher: kernel name -> driver, through the installed table.
#include "engine/kernel_dispatcher.h"

#include <cstring>

#include "engine/mp_types.h"
#include "engine/run_kernel.h"

namespace {
// Written once at start-up (GUI thread) before any run; read by runs.
const MP_KernelTableRow *g_rows = nullptr;
int g_rowCount = 0;
} // namespace

// Keeps the pointer, not a copy, so the rows must outlive every lookup. A null table forces the
// count to 0, which stops MP_FindKernel from reading through it.
void MP_SetKernelTable(const MP_KernelTableRow *rows, int count)
{
    g_rows = rows;
    g_rowCount = rows ? count : 0;
}

const MP_KernelTableRow *MP_GetKernelTable(int *count)
{
    if (count)
        *count = g_rowCount;
    return g_rows;
}

// Linear scan in table order: with a duplicate name the first row wins. Each row needs a non-null
// name, since strcmp reads it.
const MP_KernelTableRow *MP_FindKernel(const char *kernelName)
{
    if (!kernelName)
        return nullptr;
    for (int i = 0; i < g_rowCount; ++i) {
        if (std::strcmp(g_rows[i].name, kernelName) == 0)
            return &g_rows[i];
    }
    return nullptr;
}

MP_KernelDriver MP_DriverOf(const char *kernelName)
{
    const MP_KernelTableRow *row = MP_FindKernel(kernelName);
    return row ? row->driver : nullptr;
}

int MP_RunKernelDriver(const char *kernelName, int width, int height, uint16_t *src, uint16_t *dst,
                       int srcBytesPerPixel, int dstBytesPerPixel, Params *params)
{
    const MP_KernelTableRow *row = MP_FindKernel(kernelName);
    // The status cannot tell an unknown name, or a row with neither driver, from a finished run; a
    // caller that must know asks MP_FindKernel first.
    if (!row)
        return MP_SUCCESS;
    // Tested first, so the leading form wins if a row sets both pointers.
    if (row->driverLead)
        return row->driverLead(row->lead, width, height, src, dst, srcBytesPerPixel, dstBytesPerPixel, params);
    if (row->driver)
        return row->driver(width, height, src, dst, srcBytesPerPixel, dstBytesPerPixel, params);
    return MP_SUCCESS;
}

int MP_UI_ExecuteKernelCPU(const char *kernelName, int width, int height, uint16_t *src, uint16_t *dst,
                           int srcBytesPerPixel, int dstBytesPerPixel, Params *params,
                           int progressId, float progressOffset, float progressSpan)
{
    // Only the place differs from the default options. Going through MP_RunKernel matters: calling
    // MP_RunKernelDriver directly would run on an uncompleted record, without the neutral and
    // abort checks.
    MP_RunOptions cpu;
    cpu.place = MP_RunPlace::CPU;
    return MP_RunKernel(kernelName, width, height, src, dst, srcBytesPerPixel, dstBytesPerPixel, params,
                        progressId, progressOffset, progressSpan, cpu);
}
