// Kernels whose names reach the engine without a CPU driver: the artistic
// operators whose drivers are not written yet, and the 3D effects, which run
// elsewhere. Their properties are declared here until a driver takes them
// over into its family's file.
#pragma once

#include "engine/kernel_declaration.h"

// Artistic operators without a driver yet (the dispatcher runs nothing for them).
MP_KernelRows MP_UndrivenArtisticRows();
// The 3D effect names: no CPU driver, never CPU-only.
MP_KernelRows MP_3DEffectRows();
