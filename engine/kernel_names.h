// The kernel names of every operator: one constant per name for callers
// (KernelName::MP_calcPixelSharpen), and the lists of the CPU operator names
// bound by the dispatcher table (whether or not their driver is linked yet)
// and of the 3D effect names that reach the engine but have no CPU driver.
// Every name is written once, in engine/kernel_name_list.h.
#pragma once

#define MP_CPU_KERNEL_COUNT 284
#define MP_3D_KERNEL_COUNT 11

// A misspelt constant does not compile, where a misspelt string literal would
// silently run nothing (an unknown name is not an error).
namespace KernelName {
#define MP_CPU_KERNEL(name) inline constexpr char name[] = #name;
#define MP_3D_KERNEL(name) inline constexpr char name[] = #name;
#include "engine/kernel_name_list.h"
#undef MP_CPU_KERNEL
#undef MP_3D_KERNEL
} // namespace KernelName

// Grouped by operator family; the order carries no meaning.
extern const char *const MP_CpuKernelNames[MP_CPU_KERNEL_COUNT];
extern const char *const MP_3DKernelNames[MP_3D_KERNEL_COUNT];
