// What a run takes for a value of its record that is no finite number. A
// damaged preset or project can carry NaN or an infinity in any control, and
// one such value can turn a whole picture black or white; the run-kernel
// entry replaces them before anything else reads the record.
#pragma once

#include "engine/params.h"

// The value a non-finite control value p[row][index] of the kernel becomes:
// the default of the control in the kernel's declaration, which holds the
// controls of its operator catalogue entry (slider default, position, line
// and colour values, combo mode 0 at opacity 100, no areas; a curve takes
// the first preset of its family, the diagonal for gradation curves and the
// flat curve at 1 for masking curves). Where the declaration has no such
// control, or no declarations are installed, the control's neutral value:
// the identity for the colour matrices of the internal colour kernels, the
// value the kernel's neutral rule gives for p[row][0], else 0.
float MP_KernelControlFallback(const char *kernelName, int row, int index);

// Replaces in place every non-finite control value of the record by
// MP_KernelControlFallback, and every non-finite header field a caller sets
// by the engine's default: the engine's luminance weights, lummin 0, lummax
// 1, previewscalingfactor 1 and the engine's kernel exponent. The fields the
// run-kernel entry fills itself are left to it. Returns how many values were
// replaced; a null record replaces nothing.
int MP_ReplaceNonFiniteValues(const char *kernelName, Params *params);
