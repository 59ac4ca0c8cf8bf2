// The name lists, built from the one list of kernel names.
#include "engine/kernel_names.h"

// Both arrays include the same name list, with one macro giving an entry and the other expanding
// to nothing, so their entries point at the KernelName constants in list order.
const char *const MP_CpuKernelNames[] = {
#define MP_CPU_KERNEL(name) KernelName::name,
#define MP_3D_KERNEL(name)
#include "engine/kernel_name_list.h"
#undef MP_CPU_KERNEL
#undef MP_3D_KERNEL
};

const char *const MP_3DKernelNames[] = {
#define MP_CPU_KERNEL(name)
#define MP_3D_KERNEL(name) KernelName::name,
#include "engine/kernel_name_list.h"
#undef MP_CPU_KERNEL
#undef MP_3D_KERNEL
};

static_assert(sizeof(MP_CpuKernelNames) / sizeof(MP_CpuKernelNames[0]) == MP_CPU_KERNEL_COUNT);
static_assert(sizeof(MP_3DKernelNames) / sizeof(MP_3DKernelNames[0]) == MP_3D_KERNEL_COUNT);
