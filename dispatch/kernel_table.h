// The dispatch table binding kernel names to the drivers of every family.
#pragma once

// Installs the full table into the CPU dispatcher. Called once by start-up
// (and by test programs that run real drivers by name).
void MP_InstallKernelTable();
