// The control rows of every kernel of the operator catalogue
// (resources/operators/PPOperators.xml), generated from it at build time by
// resources/operators/make_catalogue_controls.cpp: one array
// CatalogueControls::<kernel> per kernel, in the catalogue's row order. The
// dispatch table attaches them to the kernels' declarations.
#pragma once

#include "engine/kernel_declaration.h"

struct MP_ControlRows
{
    const MP_KernelControl *rows = nullptr;
    int count = 0;
};

// The catalogue's controls of a kernel (whole-string, case-sensitive); none
// for a kernel without an entry or without controls.
MP_ControlRows MP_CatalogueControls(const char *kernelName);
