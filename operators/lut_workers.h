// Table workers shared by many operators: the six-point spline of a control
// row and two power curves, each filling entries [first, end) of a
// 65536-entry table (run them with MP_OP_RunTable). Entry i stands for the
// level x = i * MP_INV65535.
#pragma once

#include "engine/thread_pool.h"

// MP_splineLut from the spline of Params row 1 / 2 / 3 (x at the even, y at
// the odd elements 0..11); read from TaskFuncParams::params.
void MP_calcSplineLutRow1_Worker(TaskFuncParams t);
void MP_calcSplineLutRow2_Worker(TaskFuncParams t);
void MP_calcSplineLutRow3_Worker(TaskFuncParams t);

// MP_workLut: b * ln(1 + x)^e, with e and b from the SMTPowerLutFields that
// TaskFuncParams::work points at (logPowExponent, logPowFactor).
void MP_calcLogPowLut_Worker(TaskFuncParams t);

// MP_workLut: x^e, with e = SMTPowerLutFields::powExponent from
// TaskFuncParams::work.
void MP_calcPowLut_Worker(TaskFuncParams t);
