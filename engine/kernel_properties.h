// Per-kernel properties that the run-kernel entry and the post-processing
// chain look up by kernel name before an operator runs, read from the kernel
// declarations installed at start-up (engine/kernel_declaration.h). Names are compared
// as whole, case-sensitive strings; a name without a row (or a null name)
// gets each lookup's default: effect 1, flags 0, halo 500, indexes -1,
// loop step factor 1.0, HD pack factor 0.
//
// A null Params record is read as if every control were NaN: no run is
// skipped as neutral, control-dependent halos give the default 500 and the
// pack size falls to its smallest class.
#pragma once

#include <vector>

#include "engine/kernel_declaration.h"
#include "engine/params.h"

// 0 when the operator's controls are at their neutral values (the run is
// skipped and the output left untouched), else 1.
int MP_UI_KernelHasEffect(const char *kernelName, const Params *params);
// 1 and *value when the neutral rule of the kernel names the first value of
// the control row: a value inside the rule's bounds (0 for "at most",
// 1 for "at least", the middle of a range, the centre of a "near"); 0 when
// no rule names the row.
int MP_KernelNeutralControl(const char *kernelName, int row, float *value);
// 1 when the operator must run on the whole image at once (no OpenCL stripes).
int MP_UI_KernelNeedsWholeImage(const char *kernelName);
// 1 when the device program leaves the kernel out (a CL_DISABLE_ switch).
int MP_UI_KernelIsDeviceDisabled(const char *kernelName);
// The kernels the device program leaves out, in the order their switches are
// put in front of the program text.
std::vector<const char *> MP_DeviceDisabledKernelNames();
// 1 when the operator must run on the CPU dispatcher. Kernels declared with
// MP_CpuRule::StoredFlag answer with their stored CPU flag; the 3D names and
// unknown names give 0.
int MP_UI_KernelIsCPUOnly(const char *kernelName);
int MP_UI_IsMaskKernel(const char *kernelName);
int MP_UI_IsToneMappingKernel(const char *kernelName);
int MP_UI_IsOriginalBlendKernel(const char *kernelName);
// Halo in rows, before the unit kernel multiplier is applied; 0 .. 2^20.
int MP_UI_GetKernelHalo(const char *kernelName, const Params *params);
// Control row holding the six spline control points (values 0..11), or -1.
int MP_UI_GetKernelSplineIndex(const char *kernelName);
// Control row holding the operator's list of areas, or -1.
int MP_UI_GetKernelGeometryIndex(const char *kernelName);
// Row of the nth control (0 = the first) of a kind among the kernel's
// declared controls, or -1.
int MP_KernelControlRow(const char *kernelName, MP_ControlKind kind, int nth = 0);
// Row of the kernel's declared control of that name (the catalogue's name,
// whole-string and case-sensitive), or -1; the first of several of one name.
// The combo and areas rows have no name: an empty name gives -1.
int MP_KernelControlRowNamed(const char *kernelName, const char *controlName);
// 0.9 for the kernels declared with MP_KernelLoopstep09, 1.0 otherwise.
float MP_UI_GetKernelLoopstepFactor(const char *kernelName);
// Work-pack factor of the HD denoise/sharpen kernels, 0 for other names.
int MP_UI_GetHDKernelPackFactor(const char *kernelName, const Params *params);
// Pixels per OpenCL work pack: MP_UI_GetMaxPixelPerKernelPack() x 2..256.
int MP_UI_GetKernelPackPixels(const char *kernelName, const Params *params);

// The stored "send to the CPU" flags of the kernels that "kernel.ini" keeps
// (all 0 at program start; loaded from the file or measured at start-up).
// Only kernels declared with MP_CpuRule::StoredFlag follow theirs; the others
// keep a flag but run where their rule says. Any non-zero flag is stored as 1.
// The kernels with a stored flag, in the order "kernel.ini" keeps them.
std::vector<const char *> MP_StoredCPUFlagKernelNames();
// Setter: 0 on success, -1 for a name without a stored flag (nothing stored).
int MP_UI_SetKernelCPUOnlyFlag(const char *kernelName, unsigned flag);
// Getter: the stored flag 0/1, or -1 for a name without a stored flag.
int MP_UI_GetKernelCPUOnlyFlag(const char *kernelName);
