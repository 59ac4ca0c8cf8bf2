// The CPU dispatcher: runs an operator's driver by its kernel name.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/kernel_names.h"
#include "engine/kernel_declaration.h"
#include "engine/params.h"

struct MP_KernelTableRow
{
    const char *name;
    MP_KernelDriver driver;          // null when driverLead is used
    MP_KernelDriverLead driverLead;  // drivers with a leading integer
    int lead;                        // the leading integer passed to driverLead
};

// A row written once from the driver's name: the kernel name constant and the
// driver function of the same name (a driver without a name does not compile).
#define MP_KERNEL_ROW(driver) MP_KernelTableRow{KernelName::driver, driver, nullptr, 0}
#define MP_KERNEL_ROW_LEAD(driver, lead) MP_KernelTableRow{KernelName::driver, nullptr, driver, lead}

// The table is defined above the operator families (dispatch/) and
// installed explicitly at start-up; tests may install a table of their own.
void MP_SetKernelTable(const MP_KernelTableRow *rows, int count);
// The installed rows and their number (for checks of the table's names).
const MP_KernelTableRow *MP_GetKernelTable(int *count);
// Row for a name (whole-string, case-sensitive comparison), or null.
const MP_KernelTableRow *MP_FindKernel(const char *kernelName);

// The driver bound to kernelName in the installed table, or null for a name
// without a row (or one whose driver takes a leading integer). For a driver
// that runs another family's kernel on a record it filled itself, exactly as
// a direct call would: no record completion, no neutral skip, the progress
// range as it stands.
MP_KernelDriver MP_DriverOf(const char *kernelName);

// Calls the driver of kernelName on the record as it stands and returns its
// status; a name without a row returns 0 and leaves dst untouched. Only the
// run-kernel entry calls it, after completing the record under the engine lock.
int MP_RunKernelDriver(const char *kernelName, int width, int height, uint16_t *src, uint16_t *dst,
                       int srcBytesPerPixel, int dstBytesPerPixel, Params *params);

// The run-kernel entry on the CPU (MP_RunKernel with MP_RunPlace::CPU): stores
// the progress range, returns -2 for null images or a null record, returns 0
// with dst untouched for neutral controls or a set abort flag, completes the
// record and calls the driver of kernelName; a name without a row returns 0
// and leaves dst untouched.
int MP_UI_ExecuteKernelCPU(const char *kernelName, int width, int height, uint16_t *src, uint16_t *dst,
                           int srcBytesPerPixel, int dstBytesPerPixel, Params *params,
                           int progressId, float progressOffset, float progressSpan);
