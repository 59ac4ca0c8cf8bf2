// The check that the helpers of the tests and benchmarks make before they run
// a kernel by name. The run-kernel entry takes an unknown name for "nothing to
// do" (stored presets rely on that), so a misspelt name would run nothing and
// its test or benchmark would pass; here it stops the program instead.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/kernel_names.h"

namespace kernelcheck {

// Whether the name is one of the engine's kernel names (CPU or 3D).
inline bool isKernelName(const char *name)
{
    if (!name)
        return false;
    for (const char *n : MP_CpuKernelNames)
        if (std::strcmp(n, name) == 0)
            return true;
    for (const char *n : MP_3DKernelNames)
        if (std::strcmp(n, name) == 0)
            return true;
    return false;
}

// Returns the name when it is a kernel name; otherwise says so on stderr and
// aborts the test or benchmark program.
inline const char *requireKernelName(const char *name)
{
    if (!isKernelName(name)) {
        std::fprintf(stderr, "\"%s\" is not a kernel name: the run would do nothing\n", name ? name : "(null)");
        std::fflush(stderr);
        std::abort();
    }
    return name;
}

} // namespace kernelcheck
