// Gradation curves: a six-point spline (or the ten-point luminance curve) is
// turned into a gain table in the engine's scratch block; every channel of a
// pixel is then multiplied by the gain found at the pixel's luminance.
#include "operators/gradation_curves.h"

#include "engine/area_weighting.h"
#include "engine/engine_buffers.h"
#include "engine/lookup_tables.h"
#include "engine/mp_types.h"
#include "engine/spline_curves.h"
#include "operators/operator_frame.h"

namespace {

struct GradationJob
{
    SMTLaunchBlock frame;
    // One gain table of 65536 floats, or three after one another (red,
    // green, blue) for the per-channel curves.
    float *gain;
};

GradationJob g_job;

// NaN-preserving minimum: the clamped conversions afterwards turn NaN into 0.
inline float minf(float v, float limit)
{
    return limit < v ? limit : v;
}

// Y in 16-bit units from the samples; the index is trunc(Y) clamped to the
// table (weights that sum to more than 1 must not wrap a bright pixel round
// to a dark gain).
inline int lumIndexUnits(const uint16_t *s, const Params *p)
{
    const float y = p->lumr * float(s[0]) + p->lumg * float(s[1]) + p->lumb * float(s[2]);
    return MP_OP_ClampIndex(y, MP_TABLE_SIZE - 1);
}

// Y' from the 0..1 floats; the index is trunc(Y' * 65535) clamped to the table.
inline int lumIndexFloat(const float *o, const Params *p)
{
    const float y = p->lumr * o[0] + p->lumg * o[1] + p->lumb * o[2];
    return MP_OP_ClampIndex(y * 65535.0f, MP_TABLE_SIZE - 1);
}

// A value in 16-bit units to a sample: truncation, limited to 0..65535, NaN to 0.
inline uint16_t unitsToU16(float v)
{
    if (!(v > 0.0f))
        return 0;
    if (v >= 65535.0f)
        return 65535;
    return uint16_t(int(v));
}

// Spline of a Params row into [first, end) of table, then curve values to
// gains. reciprocal: multiply by 1 / x instead of dividing by x.
inline void splineGains(const float *v, float *table, int first, int end, bool reciprocal)
{
    MP_cubicSplineLUT(first, end, table, v[0], v[2], v[4], v[6], v[8], v[10], v[1], v[3], v[5], v[7], v[9],
                      v[11]);
    for (int i = first; i < end; ++i) {
        if (i == 0) {
            table[0] = 0.0f;
            continue;
        }
        const float x = float(i) * MP_INV65535;
        table[i] = reciprocal ? table[i] * (1.0f / x) : table[i] / x;
    }
}

void MP_calcPixelGradationLagrange_LutWorker(TaskFuncParams t)
{
    const GradationJob &job = *static_cast<const GradationJob *>(t.work);
    splineGains(t.params->p[0], job.gain, t.first, t.end, false);
}

void MP_calcPixelColorGradation_LutWorker(TaskFuncParams t)
{
    const GradationJob &job = *static_cast<const GradationJob *>(t.work);
    for (int c = 0; c < 3; ++c)
        splineGains(t.params->p[c], job.gain + c * MP_TABLE_SIZE, t.first, t.end, true);
}

// Plain pass of the single-curve operators, in 16-bit units.
inline void gainRowsUnits(const TaskFuncParams &t)
{
    const GradationJob &job = *static_cast<const GradationJob *>(t.work);
    const int w = job.frame.width;
    for (int y = t.first; y < t.end; ++y) {
        const uint16_t *s = job.frame.src + int64_t(y) * w * 3;
        uint16_t *d = job.frame.dst + int64_t(y) * w * 3;
        for (int x = 0; x < w; ++x, s += 3, d += 3) {
            const float g = job.gain[lumIndexUnits(s, t.params)];
            const float r = float(s[0]) * g, gg = float(s[1]) * g, b = float(s[2]) * g;
            d[0] = unitsToU16(minf(r, 65535.0f));
            d[1] = unitsToU16(minf(gg, 65535.0f));
            d[2] = unitsToU16(minf(b, 65535.0f));
        }
    }
}

void MP_calcPixelGradationLagrange_PlainWorker(TaskFuncParams t)
{
    gainRowsUnits(t);
}

void MP_calcPixelLogGradationLagrange_PlainWorker(TaskFuncParams t)
{
    gainRowsUnits(t);
}

// Masked pass of the single-curve operators (geometry row comes with the
// prepared area list).
void maskedSingleGain(const TaskFuncParams &t)
{
    const GradationJob &job = *static_cast<const GradationJob *>(t.work);
    const int w = job.frame.width;
    for (int y = t.first; y < t.end; ++y) {
        const uint16_t *s = job.frame.src + int64_t(y) * w * 3;
        uint16_t *d = job.frame.dst + int64_t(y) * w * 3;
        for (int x = 0; x < w; ++x, s += 3, d += 3) {
            const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
            const float g = job.gain[lumIndexFloat(o, t.params)];
            const float e[3] = {minf(o[0] * g, 1.0f), minf(o[1] * g, 1.0f), minf(o[2] * g, 1.0f)};
            float c[3];
            MP_OP_ComposeMasked(c, o, e, x, y, job.frame, t.params);
            for (int k = 0; k < 3; ++k)
                d[k] = MP_ToU16(c[k]);
        }
    }
}

void MP_calcPixelGradationLagrange_MaskedWorker(TaskFuncParams t)
{
    maskedSingleGain(t);
}

void MP_calcPixelAdjustLuminance_MaskedWorker(TaskFuncParams t)
{
    maskedSingleGain(t);
}

void MP_calcPixelAdjustLuminance_PlainWorker(TaskFuncParams t)
{
    const GradationJob &job = *static_cast<const GradationJob *>(t.work);
    const int w = job.frame.width;
    for (int y = t.first; y < t.end; ++y) {
        const uint16_t *s = job.frame.src + int64_t(y) * w * 3;
        uint16_t *d = job.frame.dst + int64_t(y) * w * 3;
        for (int x = 0; x < w; ++x, s += 3, d += 3) {
            const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
            const float g = job.gain[lumIndexFloat(o, t.params)];
            for (int k = 0; k < 3; ++k)
                d[k] = MP_ToU16Clamped(minf(o[k] * g, 1.0f));
        }
    }
}

void MP_calcPixelColorGradation_PlainWorker(TaskFuncParams t)
{
    const GradationJob &job = *static_cast<const GradationJob *>(t.work);
    const int w = job.frame.width;
    for (int y = t.first; y < t.end; ++y) {
        const uint16_t *s = job.frame.src + int64_t(y) * w * 3;
        uint16_t *d = job.frame.dst + int64_t(y) * w * 3;
        for (int x = 0; x < w; ++x, s += 3, d += 3) {
            const int i = lumIndexUnits(s, t.params);
            for (int k = 0; k < 3; ++k) {
                const float v = float(s[k]) * job.gain[k * MP_TABLE_SIZE + i];
                d[k] = unitsToU16(minf(v, 65535.0f));
            }
        }
    }
}

void MP_calcPixelColorGradation_MaskedWorker(TaskFuncParams t)
{
    const GradationJob &job = *static_cast<const GradationJob *>(t.work);
    const int w = job.frame.width;
    for (int y = t.first; y < t.end; ++y) {
        const uint16_t *s = job.frame.src + int64_t(y) * w * 3;
        uint16_t *d = job.frame.dst + int64_t(y) * w * 3;
        for (int x = 0; x < w; ++x, s += 3, d += 3) {
            const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
            const int i = lumIndexFloat(o, t.params);
            float e[3], c[3];
            for (int k = 0; k < 3; ++k)
                e[k] = minf(o[k] * job.gain[k * MP_TABLE_SIZE + i], 1.0f);
            MP_OP_ComposeMasked(c, o, e, x, y, job.frame, t.params);
            for (int k = 0; k < 3; ++k)
                d[k] = MP_ToU16(c[k]);
        }
    }
}

void squareRow(Params *p, int row)
{
    for (int k = 0; k < 12; ++k)
        p->p[row][k] = p->p[row][k] * p->p[row][k];
}

// GradationLagrange and its logarithmic form after the squaring.
int runSingleCurve(int width, int height, uint16_t *src, uint16_t *dst, Params *p, MP_TaskFunc plain)
{
    const int comboRow = 1;
    int mode;
    float opacity;
    MP_OP_ReadCombo(p, comboRow, &mode, &opacity);
    float *gain = static_cast<float *>(MP_GetBuffer(uint64_t(MP_TABLE_SIZE) * sizeof(float)));
    if (!gain)
        return MP_OUTOFMEMORY;
    MP_prepareGeometryMethod(width, height, comboRow + 1, p);

    g_job.frame = SMTLaunchBlock{width, height, src, dst, mode, opacity};
    g_job.gain = gain;
    TaskFuncParams tfp{};
    tfp.params = p;
    tfp.work = &g_job;
    MP_OP_RunTable(MP_calcPixelGradationLagrange_LutWorker, tfp);
    MP_OP_RunBandedRows(MP_OP_UseMasked(mode, opacity, p) ? MP_calcPixelGradationLagrange_MaskedWorker : plain,
                        tfp, height, MP_PROGRESS_EVERY_8TH);
    return MP_SUCCESS;
}

int runColorCurves(int width, int height, uint16_t *src, uint16_t *dst, Params *p)
{
    const int comboRow = 3;
    int mode;
    float opacity;
    MP_OP_ReadCombo(p, comboRow, &mode, &opacity);
    // Red, green and blue gains one after the other (786,432 bytes).
    float *gain = static_cast<float *>(MP_GetBuffer(3 * uint64_t(MP_TABLE_SIZE) * sizeof(float)));
    if (!gain)
        return MP_OUTOFMEMORY;
    MP_prepareGeometryMethod(width, height, comboRow + 1, p);

    g_job.frame = SMTLaunchBlock{width, height, src, dst, mode, opacity};
    g_job.gain = gain;
    TaskFuncParams tfp{};
    tfp.params = p;
    tfp.work = &g_job;
    MP_OP_RunTable(MP_calcPixelColorGradation_LutWorker, tfp);
    MP_OP_RunBandedRows(MP_OP_UseMasked(mode, opacity, p) ? MP_calcPixelColorGradation_MaskedWorker
                                                          : MP_calcPixelColorGradation_PlainWorker,
                        tfp, height, MP_PROGRESS_EVERY_8TH);
    return MP_SUCCESS;
}

} // namespace

int MP_calcPixelGradationLagrange(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runSingleCurve(width, height, src, dst, params, MP_calcPixelGradationLagrange_PlainWorker);
}

int MP_calcPixelLogGradationLagrange(int width, int height, uint16_t *src, uint16_t *dst, int, int,
                                     Params *params)
{
    // The caller's record keeps the squared values after the call.
    squareRow(params, 0);
    return runSingleCurve(width, height, src, dst, params, MP_calcPixelLogGradationLagrange_PlainWorker);
}

int MP_calcPixelAdjustLuminance(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    const int comboRow = 8;
    float ys[10];
    ys[0] = 0.0f;
    for (int k = 0; k < 8; ++k)
        ys[k + 1] = params->p[k][0];
    ys[9] = 1.0f;
    static const float xs[10] = {0.0f,       0.11111111f, 0.22222222f, 0.33333334f, 0.44444445f,
                                 0.5555556f, 0.6666667f,  0.7777778f,  0.8888889f,  1.0f};
    int mode;
    float opacity;
    MP_OP_ReadCombo(params, comboRow, &mode, &opacity);
    float *gain = static_cast<float *>(MP_GetBuffer(uint64_t(MP_TABLE_SIZE) * sizeof(float)));
    if (!gain)
        return MP_OUTOFMEMORY;
    MP_prepareGeometryMethod(width, height, comboRow + 1, params);

    // The curve is built on the calling thread: 65536 values at k / 65535.
    MP_naturalSplineTable(0.0f, 1.0f, MP_TABLE_SIZE - 1, gain, 10, xs, ys);
    gain[0] = 0.0f;
    for (int i = 1; i < MP_TABLE_SIZE; ++i)
        gain[i] = gain[i] / (float(i) * MP_INV65535);

    g_job.frame = SMTLaunchBlock{width, height, src, dst, mode, opacity};
    g_job.gain = gain;
    TaskFuncParams tfp{};
    tfp.params = params;
    tfp.work = &g_job;
    MP_OP_RunBandedRows(MP_OP_UseMasked(mode, opacity, params) ? MP_calcPixelAdjustLuminance_MaskedWorker
                                                               : MP_calcPixelAdjustLuminance_PlainWorker,
                        tfp, height, MP_PROGRESS_EVERY_8TH);
    return MP_SUCCESS;
}

int MP_calcPixelColorGradation(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runColorCurves(width, height, src, dst, params);
}

int MP_calcPixelLogColorGradation(int width, int height, uint16_t *src, uint16_t *dst, int, int,
                                  Params *params)
{
    // The caller's record keeps the squared values after the call.
    for (int row = 0; row < 3; ++row)
        squareRow(params, row);
    return runColorCurves(width, height, src, dst, params);
}
