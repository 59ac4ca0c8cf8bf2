// The CPU dispatcher: runs an operator's driver by its kernel name.
#pragma once

#include <cstdint>
#include "engine/params.h"

// The common driver form.
typedef int (*MP_KernelDriver)(int width, int height, uint16_t *src, uint16_t *dst,
                               int srcBytesPerPixel, int dstBytesPerPixel, Params *params);
// The form of MP_calcPixelGaussAura, called with a leading 4.
typedef int (*MP_KernelDriverLead)(int lead, int width, int height, uint16_t *src, uint16_t *dst,
                                   int srcBytesPerPixel, int dstBytesPerPixel, Params *params);

struct MP_KernelTableRow
{
    const char *name;
    MP_KernelDriver driver;          // null when driverLead is used
    MP_KernelDriverLead driverLead;  // drivers with a leading integer
    int lead;                        // the leading integer passed to driverLead
};

// The table is defined above the operator families (engine/dispatch) and
// installed explicitly at start-up; tests may install a table of their own.
void MP_SetKernelTable(const MP_KernelTableRow *rows, int count);
// The installed rows and their number (for checks of the table's names).
const MP_KernelTableRow *MP_GetKernelTable(int *count);
// Row for a name (whole-string, case-sensitive comparison), or null.
const MP_KernelTableRow *MP_FindKernel(const char *kernelName);

// Stores the progress range, returns -2 for null images, calls the driver of
// kernelName and returns its status; a name without a row returns 0 and
// leaves dst untouched.
int MP_UI_ExecuteKernelCPU(const char *kernelName, int width, int height, uint16_t *src, uint16_t *dst,
                           int srcBytesPerPixel, int dstBytesPerPixel, Params *params,
                           int progressId, float progressOffset, float progressSpan);
