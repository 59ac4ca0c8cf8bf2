// The kernel names of every operator: one constant per name for callers
// (KernelName::MP_calcPixelSharpen), and the lists of the CPU operator names
// bound by the dispatcher table (whether or not their driver is linked yet)
// and of the 3D effect names that reach the engine but have no CPU driver.
// Every name is written once, in engine/kernel_name_list.h.
#pragma once

// The number of names of each kind, counted from the one list.
namespace KernelNameCount {
inline constexpr int cpu = 0
#define MP_CPU_KERNEL(name) +1
#define MP_3D_KERNEL(name)
#include "engine/kernel_name_list.h"
#undef MP_CPU_KERNEL
#undef MP_3D_KERNEL
    ;
inline constexpr int threeD = 0
#define MP_CPU_KERNEL(name)
#define MP_3D_KERNEL(name) +1
#include "engine/kernel_name_list.h"
#undef MP_CPU_KERNEL
#undef MP_3D_KERNEL
    ;
} // namespace KernelNameCount

#define MP_CPU_KERNEL_COUNT (KernelNameCount::cpu)
#define MP_3D_KERNEL_COUNT (KernelNameCount::threeD)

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
