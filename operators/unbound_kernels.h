// Kernels whose names reach the engine without a CPU driver: the 3D effects,
// which run elsewhere.
#pragma once

#include "engine/kernel_declaration.h"

// The 3D effect names: no CPU driver, never CPU-only.
MP_KernelRows MP_3DEffectRows();
