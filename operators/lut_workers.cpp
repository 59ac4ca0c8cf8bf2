// Shared spline and power table workers.
#include "operators/lut_workers.h"

#include <cmath>

#include "engine/lookup_tables.h"
#include "engine/spline_curves.h"
#include "operators/operator_frame.h"

// Splits the interleaved pairs into six x followed by six y, the argument order of the spline
// routine. All twelve values go along with every slice.
void MP_SplineRowTable(const float *v, float *table, int first, int end)
{
    MP_cubicSplineLUT(first, end, table, v[0], v[2], v[4], v[6], v[8], v[10], v[1], v[3], v[5], v[7], v[9],
                      v[11]);
}

namespace {

// Every row worker writes the same MP_splineLut, so a table must be used up before another row's
// curve is built.
void splineRow(const TaskFuncParams &t, int row)
{
    MP_SplineRowTable(t.params->p[row], MP_splineLut, t.first, t.end);
}

} // namespace

void MP_calcSplineLutRow1_Worker(TaskFuncParams t)
{
    splineRow(t, 1);
}

void MP_calcSplineLutRow2_Worker(TaskFuncParams t)
{
    splineRow(t, 2);
}

void MP_calcSplineLutRow3_Worker(TaskFuncParams t)
{
    splineRow(t, 3);
}

void MP_calcSplineLutRow5_Worker(TaskFuncParams t)
{
    splineRow(t, 5);
}

// For a positive exponent entry 0 is 0, as ln(1) = 0. With e = 2 the factor is about 2.081 and x =
// 0.5 gives about 0.342.
void MP_calcLogPowLut_Worker(TaskFuncParams t)
{
    const SMTPowerLutFields *f = static_cast<const SMTPowerLutFields *>(t.work);
    const float e = f->logPowExponent;
    const float b = f->logPowFactor;
    for (int i = t.first; i < t.end; ++i)
        MP_workLut[i] = MP_LogPowLevel(i, e, b);
}

// An exponent of 0 makes every entry 1, entry 0 included.
void MP_calcPowLut_Worker(TaskFuncParams t)
{
    const SMTPowerLutFields *f = static_cast<const SMTPowerLutFields *>(t.work);
    const float e = f->powExponent;
    for (int i = t.first; i < t.end; ++i)
        MP_workLut[i] = std::pow(float(i) * MP_INV65535, e);
}

void MP_calcLightPowLut_Worker(TaskFuncParams t)
{
    const SMTPowerLutFields *f = static_cast<const SMTPowerLutFields *>(t.work);
    const float e = f->powExponent;
    // Lifts the curve's top above 1 for positive exponents: e = 2 ends at about 2, so readers must
    // limit the result themselves.
    const float gain = e * 0.5f + 1.0f;
    for (int i = t.first; i < t.end; ++i)
        MP_workLut[i] = float(std::pow(double(float(i) * MP_INV65535), double(e))) * gain;
}
