// The kernel names of every operator: the CPU operators bound by the
// dispatcher table (whether or not their driver is linked yet) and the 3D
// effect names that reach the engine but have no CPU driver.
#pragma once

#define MP_CPU_KERNEL_COUNT 284
#define MP_3D_KERNEL_COUNT 11

// Grouped by operator family; the order carries no meaning.
extern const char *const MP_CpuKernelNames[MP_CPU_KERNEL_COUNT];
extern const char *const MP_3DKernelNames[MP_3D_KERNEL_COUNT];
