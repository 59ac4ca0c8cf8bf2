// Gradation curves: a six-point spline (or the ten-point luminance curve) is
// turned into a gain table in the engine's scratch block; every channel of a
// pixel is then multiplied by the gain found at the pixel's luminance.
#include "operators/tone/gradation_curves.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "engine/engine_buffers.h"
#include "engine/lookup_tables.h"
#include "engine/mp_types.h"
#include "engine/spline_curves.h"
#include "operators/lut_workers.h"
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
    return MP_ClampIndex(y, MP_TABLE_SIZE - 1);
}

// Y' from the 0..1 floats; the index is trunc(Y' * 65535) clamped to the table.
inline int lumIndexFloat(const float *o, const Params *p)
{
    const float y = p->lumr * o[0] + p->lumg * o[1] + p->lumb * o[2];
    return MP_ClampIndex(y * 65535.0f, MP_TABLE_SIZE - 1);
}

// Spline of a Params row into [first, end) of table, then curve values to
// gains. reciprocal: multiply by 1 / x instead of dividing by x.
inline void splineGains(const float *v, float *table, int first, int end, bool reciprocal)
{
    MP_SplineRowTable(v, table, first, end);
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
    splineGains(t.params->p[kCurveRowCurve], job.gain, t.first, t.end, false);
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
    MP_OP_ForEachPixel(t, job.frame, [&](int, int, const uint16_t *s, uint16_t *d) {
        const float g = job.gain[lumIndexUnits(s, t.params)];
        const float r = float(s[0]) * g, gg = float(s[1]) * g, b = float(s[2]) * g;
        d[0] = MP_UnitsToU16(minf(r, 65535.0f));
        d[1] = MP_UnitsToU16(minf(gg, 65535.0f));
        d[2] = MP_UnitsToU16(minf(b, 65535.0f));
    });
}

#if defined(__x86_64__) || defined(__i386__)
// The same pass eight pixels at a time: luminance, index, gain and products
// are the scalar floats in the scalar order (products and sums of two, no
// fused steps), the limits take NaN to 0 as MP_Limit does, and the tail of a
// row goes through the scalar pixel.
__attribute__((target("avx2"))) void gainRowsUnitsWide(const TaskFuncParams &t)
{
    const GradationJob &job = *static_cast<const GradationJob *>(t.work);
    const int w = job.frame.width;
    const __m128 one = _mm_set1_ps(1.0f);
    const __m256 kr = _mm256_set1_ps(t.params->lumr), kg = _mm256_set1_ps(t.params->lumg),
                 kb = _mm256_set1_ps(t.params->lumb);
    const __m256 zero = _mm256_setzero_ps(), top = _mm256_set1_ps(65535.0f);
    for (int y = t.first; y < t.end; ++y) {
        const uint16_t *s = job.frame.src + int64_t(y) * w * 3;
        uint16_t *d = job.frame.dst + int64_t(y) * w * 3;
        int x = 0;
        for (; x + 8 <= w; x += 8, s += 24, d += 24) {
            __m128 a, b, c, r0, g0, b0, r1, g1, b1;
            MP_OP_LoadTwelve(s, one, a, b, c);
            MP_OP_SplitFour(a, b, c, r0, g0, b0);
            MP_OP_LoadTwelve(s + 12, one, a, b, c);
            MP_OP_SplitFour(a, b, c, r1, g1, b1);
            const __m256 R = _mm256_set_m128(r1, r0), G = _mm256_set_m128(g1, g0), B = _mm256_set_m128(b1, b0);
            const __m256 lum = _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(kr, R), _mm256_mul_ps(kg, G)),
                                             _mm256_mul_ps(kb, B));
            const __m256i index = _mm256_cvttps_epi32(_mm256_min_ps(_mm256_max_ps(lum, zero), top));
            const __m256 gain = _mm256_i32gather_ps(job.gain, index, 4);
            const __m256 outR = _mm256_min_ps(_mm256_max_ps(_mm256_mul_ps(R, gain), zero), top);
            const __m256 outG = _mm256_min_ps(_mm256_max_ps(_mm256_mul_ps(G, gain), zero), top);
            const __m256 outB = _mm256_min_ps(_mm256_max_ps(_mm256_mul_ps(B, gain), zero), top);
            MP_OP_JoinFour(_mm256_castps256_ps128(outR), _mm256_castps256_ps128(outG), _mm256_castps256_ps128(outB),
                           a, b, c);
            MP_OP_StoreTwelve(d, _mm_cvttps_epi32(a), _mm_cvttps_epi32(b), _mm_cvttps_epi32(c));
            MP_OP_JoinFour(_mm256_extractf128_ps(outR, 1), _mm256_extractf128_ps(outG, 1),
                           _mm256_extractf128_ps(outB, 1), a, b, c);
            MP_OP_StoreTwelve(d + 12, _mm_cvttps_epi32(a), _mm_cvttps_epi32(b), _mm_cvttps_epi32(c));
        }
        for (; x < w; ++x, s += 3, d += 3) {
            const float g = job.gain[lumIndexUnits(s, t.params)];
            const float r = float(s[0]) * g, gg = float(s[1]) * g, b = float(s[2]) * g;
            d[0] = MP_UnitsToU16(minf(r, 65535.0f));
            d[1] = MP_UnitsToU16(minf(gg, 65535.0f));
            d[2] = MP_UnitsToU16(minf(b, 65535.0f));
        }
    }
}
#endif

// The single-curve pass, in lanes where the processor has them.
void gainRowsUnitsBest(const TaskFuncParams &t)
{
#if defined(__x86_64__) || defined(__i386__)
    static const bool wide = __builtin_cpu_supports("avx2");
    if (wide) {
        gainRowsUnitsWide(t);
        return;
    }
#endif
    gainRowsUnits(t);
}

void MP_calcPixelGradationLagrange_PlainWorker(TaskFuncParams t)
{
    gainRowsUnitsBest(t);
}

void MP_calcPixelLogGradationLagrange_PlainWorker(TaskFuncParams t)
{
    gainRowsUnitsBest(t);
}

// Masked pass of the single-curve operators (geometry row comes with the
// prepared area list).
// Effect of the single-curve operators on 0..1 floats.
inline void singleGainEffect(const GradationJob &job, const Params *p, const float *o, float *e)
{
    const float g = job.gain[lumIndexFloat(o, p)];
    for (int k = 0; k < 3; ++k)
        e[k] = minf(o[k] * g, 1.0f);
}

void maskedSingleGain(const TaskFuncParams &t)
{
    const GradationJob &job = *static_cast<const GradationJob *>(t.work);
    MP_OP_MaskedRows<MP_WRITE_TRUNC>(t, job.frame, [&](const uint16_t *, const float *o, float *e) {
        singleGainEffect(job, t.params, o, e);
    });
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
    MP_OP_PlainRows<MP_WRITE_CLAMPED>(t, job.frame, [&](const uint16_t *, const float *o, float *e) {
        singleGainEffect(job, t.params, o, e);
    });
}

void MP_calcPixelColorGradation_PlainWorker(TaskFuncParams t)
{
    const GradationJob &job = *static_cast<const GradationJob *>(t.work);
    MP_OP_ForEachPixel(t, job.frame, [&](int, int, const uint16_t *s, uint16_t *d) {
        const int i = lumIndexUnits(s, t.params);
        for (int k = 0; k < 3; ++k) {
            const float v = float(s[k]) * job.gain[k * MP_TABLE_SIZE + i];
            d[k] = MP_UnitsToU16(minf(v, 65535.0f));
        }
    });
}

void MP_calcPixelColorGradation_MaskedWorker(TaskFuncParams t)
{
    const GradationJob &job = *static_cast<const GradationJob *>(t.work);
    MP_OP_MaskedRows<MP_WRITE_TRUNC>(t, job.frame, [&](const uint16_t *, const float *o, float *e) {
        const int i = lumIndexFloat(o, t.params);
        for (int k = 0; k < 3; ++k)
            e[k] = minf(o[k] * job.gain[k * MP_TABLE_SIZE + i], 1.0f);
    });
}

void squareRow(Params *p, int row)
{
    for (int k = 0; k < 12; ++k)
        p->p[row][k] = p->p[row][k] * p->p[row][k];
}

// The spline-curve operators: `curves` gain tables (1, or 3 for red, green
// and blue one after the other) in the scratch block, filled by lutWorker,
// then the pixel phase.
int runGainCurves(const char *kernel, int width, int height, uint16_t *src, uint16_t *dst, Params *p, int comboRow,
                  int curves, MP_TaskFunc lutWorker, MP_TaskFunc plain, MP_TaskFunc masked)
{
    float *gain = static_cast<float *>(MP_GetBuffer(uint64_t(curves) * MP_TABLE_SIZE * sizeof(float)));
    if (!gain)
        return MP_OUTOFMEMORY;
    g_job.frame = MP_OP_PrepareFrame(width, height, src, dst, p, comboRow, kernel);
    g_job.gain = gain;
    const TaskFuncParams tfp = MP_OP_Task(p, &g_job);
    MP_OP_RunTable(lutWorker, tfp);
    MP_OP_RunPixelRows(plain, masked, tfp, g_job.frame);
    return MP_SUCCESS;
}

// GradationLagrange and its logarithmic form after the squaring.
int runSingleCurve(const char *kernel, int width, int height, uint16_t *src, uint16_t *dst, Params *p,
                   MP_TaskFunc plain)
{
    return runGainCurves(kernel, width, height, src, dst, p, 1, 1, MP_calcPixelGradationLagrange_LutWorker, plain,
                         MP_calcPixelGradationLagrange_MaskedWorker);
}

// Red, green and blue gains (786,432 bytes).
int runColorCurves(const char *kernel, int width, int height, uint16_t *src, uint16_t *dst, Params *p)
{
    return runGainCurves(kernel, width, height, src, dst, p, kColorCurveRowCombo, 3, MP_calcPixelColorGradation_LutWorker,
                         MP_calcPixelColorGradation_PlainWorker, MP_calcPixelColorGradation_MaskedWorker);
}

} // namespace

int MP_calcPixelGradationLagrange(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runSingleCurve(KernelName::MP_calcPixelGradationLagrange, width, height, src, dst, params,
                          MP_calcPixelGradationLagrange_PlainWorker);
}

int MP_calcPixelLogGradationLagrange(int width, int height, uint16_t *src, uint16_t *dst, int, int,
                                     Params *params)
{
    // The caller's record keeps the squared values after the call.
    squareRow(params, 0);
    return runSingleCurve(KernelName::MP_calcPixelLogGradationLagrange, width, height, src, dst, params,
                          MP_calcPixelLogGradationLagrange_PlainWorker);
}

int MP_calcPixelAdjustLuminance(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    const int comboRow = kAdjustLuminanceRowCombo;
    float ys[10];
    ys[0] = 0.0f;
    for (int k = 0; k < 8; ++k)
        ys[k + 1] = params->p[kAdjustLuminanceRowFirstSlider + k][0];
    ys[9] = 1.0f;
    static const float xs[10] = {0.0f,       0.11111111f, 0.22222222f, 0.33333334f, 0.44444445f,
                                 0.5555556f, 0.6666667f,  0.7777778f,  0.8888889f,  1.0f};
    float *gain = static_cast<float *>(MP_GetBuffer(uint64_t(MP_TABLE_SIZE) * sizeof(float)));
    if (!gain)
        return MP_OUTOFMEMORY;
    const SMTLaunchBlock frame = MP_OP_PrepareFrame(width, height, src, dst, params, comboRow,
                                                    KernelName::MP_calcPixelAdjustLuminance);

    // The curve is built on the calling thread: 65536 values at k / 65535.
    MP_naturalSplineTable(0.0f, 1.0f, MP_TABLE_SIZE - 1, gain, 10, xs, ys);
    gain[0] = 0.0f;
    for (int i = 1; i < MP_TABLE_SIZE; ++i)
        gain[i] = gain[i] / (float(i) * MP_INV65535);

    g_job.frame = frame;
    g_job.gain = gain;
    MP_OP_RunPixelRows(MP_calcPixelAdjustLuminance_PlainWorker, MP_calcPixelAdjustLuminance_MaskedWorker,
                       MP_OP_Task(params, &g_job), g_job.frame);
    return MP_SUCCESS;
}

int MP_calcPixelColorGradation(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runColorCurves(KernelName::MP_calcPixelColorGradation, width, height, src, dst, params);
}

int MP_calcPixelLogColorGradation(int width, int height, uint16_t *src, uint16_t *dst, int, int,
                                  Params *params)
{
    // The caller's record keeps the squared values after the call.
    for (int row = 0; row < 3; ++row)
        squareRow(params, row);
    return runColorCurves(KernelName::MP_calcPixelLogColorGradation, width, height, src, dst, params);
}

MP_KernelRows MP_GradationCurveRows()
{
    static constexpr MP_NeutralCondition kNeutralGradationLagrange[] = {
        MP_PairNear(0, 0, 1, 0.001f), MP_PairNear(0, 2, 3, 0.001f), MP_PairNear(0, 4, 5, 0.001f),
        MP_PairNear(0, 6, 7, 0.001f), MP_PairNear(0, 8, 9, 0.001f), MP_PairNear(0, 10, 11, 0.001f),
        MP_AtMost(1, 0.001f),
    };
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelGradationLagrange).neutralWhen(kNeutralGradationLagrange).spline(kCurveRowCurve)
            .areas(kCurveRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelLogGradationLagrange).neutralWhen(kNeutralGradationLagrange)
            .haloOf(MP_HaloConstant(0)).spline(kCurveRowCurve).areas(kCurveRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelAdjustLuminance).haloOf(MP_HaloConstant(0)).areas(kAdjustLuminanceRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelColorGradation).haloOf(MP_HaloConstant(0)).spline(kColorCurveRowRed)
            .areas(kColorCurveRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelLogColorGradation).haloOf(MP_HaloConstant(0)).spline(kColorCurveRowRed)
            .areas(kColorCurveRowAreas),
    };
    return MP_DeclarationsOf(declarations);
}
