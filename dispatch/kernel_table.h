// The dispatch table binding kernel names to the drivers of every family.
#pragma once

#include "engine/kernel_declaration.h"

// Installs every family's kernel declarations (the engine's property index)
// and the rows of those with a driver into the CPU dispatcher. Called once by
// start-up (and by test programs that run real drivers by name).
void MP_InstallKernelTable();
// Every declaration of every family, in the table's order (for checks of the
// declarations; the same list MP_InstallKernelTable installs).
const MP_KernelDeclaration *MP_AllKernelDeclarations(int *count);
