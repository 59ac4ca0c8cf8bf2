// Table workers shared by many operators: the six-point spline of a control
// row and two power curves, each filling entries [first, end) of a
// 65536-entry table (run them with MP_OP_RunTable). Entry i stands for the
// level x = i * MP_INV65535.
#pragma once

#include <cmath>

#include "engine/thread_pool.h"
#include "operators/operator_frame.h"

// ---- The log-power curve b * ln(1 + x)^e --------------------------------------

// Exponent e of a curve control s: 10 * s / 4 below 0.5 (0 .. 1.25), 10 *
// (s - 0.375) from there (1.25 .. 6.25 at s = 1); e = 1 at s = 0.4.
inline float MP_LogPowExponent(float s)
{
    return s < 0.5f ? 10.0f * (s * 0.25f) : 10.0f * (s - 0.375f);
}

// b = 1 / ln(2)^e, so that the curve maps x = 1 to 1.
inline float MP_LogPowFactor(float e)
{
    return 1.0f / std::pow(std::log(2.0f), e);
}

// The curve at level i (x = i * MP_INV65535), every step in single precision.
inline float MP_LogPowLevel(int i, float e, float b)
{
    const float l = std::log(1.0f + float(i) * MP_INV65535);
    return std::pow(l, e) * b;
}

// Entries [first, end) of table from the six-point spline of one Params row
// (x at the even, y at the odd elements 0..11).
void MP_SplineRowTable(const float *row, float *table, int first, int end);

// MP_splineLut from the spline of Params row 1 / 2 / 3 / 5 (x at the even, y at
// the odd elements 0..11); read from TaskFuncParams::params.
void MP_calcSplineLutRow1_Worker(TaskFuncParams t);
void MP_calcSplineLutRow2_Worker(TaskFuncParams t);
void MP_calcSplineLutRow3_Worker(TaskFuncParams t);
void MP_calcSplineLutRow5_Worker(TaskFuncParams t);

// MP_workLut: b * ln(1 + x)^e, with e and b from the SMTPowerLutFields that
// TaskFuncParams::work points at (logPowExponent, logPowFactor).
void MP_calcLogPowLut_Worker(TaskFuncParams t);

// MP_workLut: x^e, with e = SMTPowerLutFields::powExponent from
// TaskFuncParams::work.
void MP_calcPowLut_Worker(TaskFuncParams t);

// MP_workLut: the light power curve of the relief shading, entry a =
// float(pow(double(x), e)) * (e * 0.5 + 1) with x = a * MP_INV65535 and e =
// SMTPowerLutFields::powExponent from TaskFuncParams::work.
void MP_calcLightPowLut_Worker(TaskFuncParams t);
