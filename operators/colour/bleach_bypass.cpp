// Bleach bypass and Sin City: a table phase into the two work tables, then
// one banded row phase.
#include "operators/colour/bleach_bypass.h"

#include <algorithm>
#include <cmath>

#include "engine/engine_settings.h"
#include "engine/lookup_tables.h"
#include "engine/kernel_names.h"
#include "engine/mp_types.h"
#include "engine/spline_curves.h"
#include "operators/color_look_support.h"
#include "operators/colour/look_lanes.h"
#include "operators/lut_workers.h"
#include "operators/operator_frame.h"

namespace {

// ---- Bleach bypass ------------------------------------------------------------------

struct BleachJob
{
    SMTLaunchBlock frame;
    float heights[6];  // the S curve at x = 0, 0.2, .., 1
    float keep;        // k = 1 - desaturation
};

// Refilled by every bleach launch and reached by the workers through t.work. This job and the two
// shared work tables hold one launch at a time, so another launch must not start before both
// phases of the first have ended.
BleachJob g_bleach;

// MP_workLut: the gain S(x) / x of the S curve (entry 0 divides by the step of
// entry 1); MP_splineLut: the mask curve of row 2.
void MP_calcBleachBypassLut_Worker(TaskFuncParams t)
{
    const BleachJob &job = *static_cast<const BleachJob *>(t.work);
    const float *y = job.heights;
    // The knots and the heights pair up by position. The loop below divides in place, so the curve
    // values for this range have to be in the table first.
    MP_cubicSplineLUT(t.first, t.end, MP_workLut, 0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f, y[0], y[1], y[2], y[3], y[4],
                      y[5]);
    // Dividing by the level turns the curve into a factor for the channels: where S(0.2) = 0.04
    // the entry is 0.2. With the plain index, entry 0 would be 0 / 0; the substituted step gives a
    // gain of 0, as the curve starts at height 0.
    for (int i = t.first; i < t.end; ++i)
        MP_workLut[i] = MP_workLut[i] / (float(i > 0 ? i : 1) * MP_INV65535);
    MP_SplineRowTable(t.params->p[kBleachRowMask], MP_splineLut, t.first, t.end);
}

#if MP_LOOK_X86
// bleachRows in groups of eight pixels; returns the pixels done.
MP_LOOK_AVX2_ROW int bleachWide(const uint16_t *s, uint16_t *d, int w, float lr, float lg, float lb, float k)
{
    using namespace mp_look;
    const __m256 vr = _mm256_set1_ps(lr), vg = _mm256_set1_ps(lg), vb = _mm256_set1_ps(lb);
    const __m256 vk = _mm256_set1_ps(k), vk1 = _mm256_set1_ps(1.0f - k), one = _mm256_set1_ps(1.0f);
    const __m256 top = _mm256_set1_ps(65535.0f);
    int x = 0;
    // Only full groups of eight are taken. Up to seven pixels at the end of w stay undone, and the
    // caller learns where to go on from the returned count.
    for (; x + 8 <= w; x += 8) {
        __m256 v0, v1, v2;
        load8(s + int64_t(x) * 3, 1.0f, v0, v1, v2);
        const __m256 l = _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(vr, v0), _mm256_mul_ps(vg, v1)), _mm256_mul_ps(vb, v2));
        // A gather does not check its indices, so the luminance is bounded by the last table entry
        // before the conversion. Weights that sum to more than 1 would otherwise read past the
        // tables.
        const __m256i index = _mm256_cvttps_epi32(limit(l, 65535.0f));
        const __m256 g = _mm256_i32gather_ps(MP_workLut, index, 4);
        const __m256 m = _mm256_i32gather_ps(MP_splineLut, index, 4);
        // e < 65535 ? e : 65535 (a NaN gives 65535, as min's second operand).
        const __m256 q0 = _mm256_min_ps(_mm256_mul_ps(v0, g), top);
        const __m256 q1 = _mm256_min_ps(_mm256_mul_ps(v1, g), top);
        const __m256 q2 = _mm256_min_ps(_mm256_mul_ps(v2, g), top);
        const __m256 a = _mm256_mul_ps(
            vk1, _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(vr, q0), _mm256_mul_ps(vg, q1)), _mm256_mul_ps(vb, q2)));
        const __m256 im = _mm256_sub_ps(one, m);
        // Same operations in the same order as the last loop of the scalar run. Regrouping the
        // terms here alone could round differently and make pixels depend on whether they fell
        // into a group of eight.
        const __m256 e0 = limit(_mm256_add_ps(_mm256_mul_ps(v0, im), _mm256_mul_ps(m, _mm256_add_ps(_mm256_mul_ps(vk, q0), a))), 65535.0f);
        const __m256 e1 = limit(_mm256_add_ps(_mm256_mul_ps(v1, im), _mm256_mul_ps(m, _mm256_add_ps(_mm256_mul_ps(vk, q1), a))), 65535.0f);
        const __m256 e2 = limit(_mm256_add_ps(_mm256_mul_ps(v2, im), _mm256_mul_ps(m, _mm256_add_ps(_mm256_mul_ps(vk, q2), a))), 65535.0f);
        store8(d + int64_t(x) * 3, _mm256_cvttps_epi32(e0), _mm256_cvttps_epi32(e1), _mm256_cvttps_epi32(e2));
    }
    return x;
}
#endif

template <bool Wide>
MP_LOOK_BODY void bleachRows(TaskFuncParams t)
{
    const BleachJob &job = *static_cast<const BleachJob *>(t.work);
    const Params *p = t.params;
    const float k = job.keep, lr = p->lumr, lg = p->lumg, lb = p->lumb;
    const SMTLaunchBlock &b = job.frame;
    // Runs of pixels in staged loops: the same floats in the same order as
    // per pixel, the limits as selects.
    MP_LookRowRuns<Wide>(
        t, b,
        [&](const uint16_t *s, uint16_t *d, int w) MP_LOOK_ALWAYS {
            return MP_LOOK_WIDE_ROW(bleachWide(s, d, w, lr, lg, lb, k));
        },
        [&](const uint16_t *s, uint16_t *d, int n) MP_LOOK_ALWAYS {
            MP_OP_Planes v, out;
            MP_OP_LoadUnitPlanes(s, n, v);
            // The arithmetic loops cover the full MP_OP_RUN even when n is smaller; n reaches only
            // the load and the store. Lanes past n therefore still go through the table lookups,
            // but their results are not meant for the row.
            int index[MP_OP_RUN];
            float g[MP_OP_RUN], m[MP_OP_RUN];
            for (int i = 0; i < MP_OP_RUN; ++i)
                index[i] = MP_OP_IndexOf(lr * v[0][i] + lg * v[1][i] + lb * v[2][i]);
            MP_OP_Gather(MP_workLut, index, g);
            MP_OP_Gather(MP_splineLut, index, m);
            MP_OP_Planes q;
            for (int c = 0; c < 3; ++c)
                for (int i = 0; i < MP_OP_RUN; ++i) {
                    const float e = v[c][i] * g[i];
                    // Capped before the luminance below is taken, so a channel that the gain
                    // drives past white counts only as white in the grey share. A NaN fails the
                    // comparison and also becomes 65535, matching the wide row.
                    q[c][i] = e < 65535.0f ? e : 65535.0f;
                }
            // Grey share of the desaturation, equal for the three channels. With q = (40000,
            // 20000, 20000), a luminance of 24000 and k = 0.75, a is 6000 and the pixel becomes
            // (36000, 21000, 21000).
            float a[MP_OP_RUN];
            for (int i = 0; i < MP_OP_RUN; ++i)
                a[i] = (1.0f - k) * (lr * q[0][i] + lg * q[1][i] + lb * q[2][i]);
            // The mask value m, looked up by the source luminance, fades the whole effect: 0 gives
            // back the source and 1 the full bleach.
            for (int c = 0; c < 3; ++c)
                for (int i = 0; i < MP_OP_RUN; ++i)
                    out[c][i] = MP_OP_LimitUnits(v[c][i] * (1.0f - m[i]) + m[i] * (k * q[c][i] + a[i]));
            MP_OP_StoreUnitPlanes(d, n, out);
        });
}

// Defines the plain worker under this name from bleachRows; the launch below hands it to the row
// phase.
MP_LOOK_WIDE_WORKER(MP_calcPixelBleachBypass_PlainWorker, bleachRows)

void MP_calcPixelBleachBypass_MaskedWorker(TaskFuncParams t)
{
    const BleachJob &job = *static_cast<const BleachJob *>(t.work);
    const Params *p = t.params;
    const float k = job.keep;
    // Same formula as the plain rows but on 0..1 channels, so the luminance is scaled by 65535 for
    // the lookup and the cap on q is 1. The lambda only produces the effect colour; it takes no
    // account of blend or areas itself.
    MP_OP_MaskedRows<MP_WRITE_TRUNC>(t, job.frame, [&](const uint16_t *, const float *o, float *e) {
        const int i = MP_OP_WrapIndex((p->lumr * o[0] + p->lumg * o[1] + p->lumb * o[2]) * 65535.0f);
        float q[3];
        for (int c = 0; c < 3; ++c) {
            const float x = o[c] * MP_workLut[i];
            q[c] = x < 1.0f ? x : 1.0f;
        }
        const float m = MP_splineLut[i];
        const float a = (1.0f - k) * (p->lumr * q[0] + p->lumg * q[1] + p->lumb * q[2]);
        for (int c = 0; c < 3; ++c)
            e[c] = m * (k * q[c] + a) + (1.0f - m) * o[c];
    });
}

// ---- Sin City ------------------------------------------------------------------------

struct SinCityJob
{
    SMTLaunchBlock frame;
    float exponent;  // 3: LogT = factor * ln(1 + x)^3
    float factor;    // 1 / ln(2)^3
    // Key colour as read from the params; keyDirection makes the unit vector from it.
    float key[3];
};

SinCityJob g_sin;

// MP_workLut: the gradation curve of row 0; MP_splineLut: LogT.
void MP_calcSinCityLut_Worker(TaskFuncParams t)
{
    const SinCityJob &job = *static_cast<const SinCityJob *>(t.work);
    // The two tables are indexed differently: the gradation curve by the luminance of a pixel,
    // LogT by one channel at a time.
    MP_SplineRowTable(t.params->p[kSinCityRowCurve], MP_workLut, t.first, t.end);
    for (int i = t.first; i < t.end; ++i)
        MP_splineLut[i] = MP_LogPowLevel(i, job.exponent, job.factor);
}

// The grey value y of the gradation curve, the log colour w and the
// distance d of the pixel's colour direction from the key direction.
inline void sinCityParts(const float *o, const float *key, const Params *p, float *y, float *w, float *d)
{
    *y = MP_workLut[MP_OP_WrapIndex((p->lumr * o[0] + p->lumg * o[1] + p->lumb * o[2]) * 65535.0f)];
    // The offset keeps the length above zero for black, which then points along the grey axis like
    // any neutral pixel. keyDirection adds the same offset, so a pixel equal to the key has
    // distance 0.
    const float a[3] = {o[0] + 0.001f, o[1] + 0.001f, o[2] + 0.001f};
    const float inv = 1.0f / std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
    float l[3];
    for (int c = 0; c < 3; ++c)
        l[c] = MP_splineLut[MP_OP_WrapIndex(o[c] * 65535.0f)];
    const float n = l[0] + l[1] + l[2];
    // Rescales the log channels to the channel sum of the source, which raises saturation at equal
    // sum: (0.5, 0.25, 0.25) gives logs of about (0.200, 0.033, 0.033), u of about 3.75 and a
    // colour near (0.75, 0.125, 0.125). Black has n = 0 and takes 1 to avoid the division.
    const float u = n > 0.0f ? (o[0] + o[1] + o[2]) / n : 1.0f;
    float dist = 0.0f;
    for (int c = 0; c < 3; ++c) {
        const float v = l[c] * u;
        // The rescaling can overshoot: (1, 0.5, 0.5) puts red at about 1.43. The cap then gives up
        // the equal sum for that pixel.
        w[c] = v < 1.0f ? v : 1.0f;
        dist += std::fabs(key[c] - a[c] * inv);
    }
    *d = dist * 0.333333f;
}

// Colour survives only close to the key. Three squarings make q = (1 - d)^8, so d = 0 keeps the
// full log colour, d = 0.1 keeps about 43 percent and d = 0.5 about 0.4 percent, the rest being
// the grey y.
inline void sinCityEffect(const float *o, const float *key, const Params *p, float *e)
{
    float y, w[3], d;
    sinCityParts(o, key, p, &y, w, &d);
    float q = 1.0f - d;
    q = q * q;
    q = q * q;
    q = q * q;
    for (int c = 0; c < 3; ++c)
        e[c] = (1.0f - q) * y + q * w[c];
}

// The reverse mix: q now weighs the grey, so colours near the key lose their colour and distant
// ones keep it. Two squarings give a fourth power, a softer falloff than in sinCityEffect.
inline void invSinCityEffect(const float *o, const float *key, const Params *p, float *e)
{
    float y, w[3], d;
    sinCityParts(o, key, p, &y, w, &d);
    // Distances up to 1/6 count as 0 and turn fully grey; d = 0.5 gives dd = 0.4 and a grey share
    // of about 0.13. Without the floor, d = 0 would give q = 1.2^4, about 2.07, and a negative
    // colour weight.
    float dd = 1.2f * d - 0.2f;
    if (dd < 0.0f)
        dd = 0.0f;
    float q = 1.0f - dd;
    q = q * q;
    q = q * q;
    for (int c = 0; c < 3; ++c)
        e[c] = q * y + (1.0f - q) * w[c];
}

// Unit direction of the key, so that brightness drops out of the comparison. Each worker call
// computes it once for its rows, leaving the shared job unchanged.
inline void keyDirection(const SinCityJob &job, float *k)
{
    k[0] = job.key[0] + 0.001f;
    k[1] = job.key[1] + 0.001f;
    k[2] = job.key[2] + 0.001f;
    MP_normalize3(k[0], k[1], k[2]);
}

// Clamped writes: the gradation curve may leave 0..1.
void MP_calcPixelSinCity_PlainWorker(TaskFuncParams t)
{
    const SinCityJob &job = *static_cast<const SinCityJob *>(t.work);
    float k[3];
    keyDirection(job, k);
    MP_OP_PlainRows<MP_WRITE_CLAMPED>(
        t, job.frame, [&](const uint16_t *, const float *o, float *e) { sinCityEffect(o, k, t.params, e); });
}

void MP_calcPixelSinCity_MaskedWorker(TaskFuncParams t)
{
    const SinCityJob &job = *static_cast<const SinCityJob *>(t.work);
    float k[3];
    keyDirection(job, k);
    MP_OP_MaskedRows<MP_WRITE_TRUNC>(
        t, job.frame, [&](const uint16_t *, const float *o, float *e) { sinCityEffect(o, k, t.params, e); });
}

// Writes are clamped here for the same reason as in the other plain worker: y comes straight from
// the gradation curve.
void MP_calcPixelInvSinCity_PlainWorker(TaskFuncParams t)
{
    const SinCityJob &job = *static_cast<const SinCityJob *>(t.work);
    float k[3];
    keyDirection(job, k);
    MP_OP_PlainRows<MP_WRITE_CLAMPED>(t, job.frame, [&](const uint16_t *, const float *o, float *e) {
        invSinCityEffect(o, k, t.params, e);
    });
}

void MP_calcPixelInvSinCity_MaskedWorker(TaskFuncParams t)
{
    const SinCityJob &job = *static_cast<const SinCityJob *>(t.work);
    float k[3];
    keyDirection(job, k);
    MP_OP_MaskedRows<MP_WRITE_TRUNC>(t, job.frame, [&](const uint16_t *, const float *o, float *e) {
        invSinCityEffect(o, k, t.params, e);
    });
}

// Common launch of both looks, which differ only in the kernel name and the workers passed in.
// They share g_sin and the two tables, so their launches must not overlap either.
int runSinCity(int width, int height, uint16_t *src, uint16_t *dst, Params *params, const char *kernel,
               MP_TaskFunc plain, MP_TaskFunc masked)
{
    g_sin.frame = MP_OP_PrepareFrame(width, height, src, dst, params, kSinCityRowBlend, kernel);
    g_sin.exponent = 3.0f;
    // The factor normalises LogT to 1 at full level: ln(2)^3 is about 0.333, so the factor is
    // about 3.003 and white maps to white.
    const float ln2 = std::log(2.0f);
    const float cube = ln2 * ln2 * ln2;
    g_sin.factor = 1.0f / cube;
    // The three key channels sit in columns 2 to 4 of the key row.
    for (int c = 0; c < 3; ++c)
        g_sin.key[c] = params->p[kSinCityRowKey][2 + c];
    const TaskFuncParams tfp = MP_OP_Task(params, &g_sin);
    // The row workers read both tables, so the table phase has to come before the pixel phase.
    MP_OP_RunTable(MP_calcSinCityLut_Worker, tfp);
    MP_OP_RunLookRows(plain, masked, tfp, g_sin.frame, MP_PROGRESS_EVERY_8TH);
    return MP_SUCCESS;
}

} // namespace

int MP_calcPixelBleachBypass(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    g_bleach.frame =
        MP_OP_PrepareFrame(width, height, src, dst, params, kBleachRowBlend, KernelName::MP_calcPixelBleachBypass);
    // Strength 0 gives exponent 1 and knots on the straight line, so the gain stays about 1 and
    // only the desaturation acts. Strength 1 gives exponent 2 and the heights 0, 0.04, 0.16, 0.84,
    // 0.96, 1.
    const float e = params->p[kBleachRowStrength][0] + 1.0f;
    const float y1 = MP_pow(0.2f, e), y2 = MP_pow(0.4f, e);
    // The upper half mirrors the lower one around (0.5, 0.5), so shadows are pulled down by as
    // much as highlights are raised.
    const float heights[6] = {0.0f, y1, y2, 1.0f - y2, 1.0f - y1, 1.0f};
    for (int k = 0; k < 6; ++k)
        g_bleach.heights[k] = heights[k];
    g_bleach.keep = 1.0f - params->p[kBleachRowDesaturation][0];
    const TaskFuncParams tfp = MP_OP_Task(params, &g_bleach);
    // The job must be complete by now: the table phase reads the heights, and the rows read keep
    // and both tables.
    MP_OP_RunTable(MP_calcBleachBypassLut_Worker, tfp);
    MP_OP_RunLookRows(MP_calcPixelBleachBypass_PlainWorker, MP_calcPixelBleachBypass_MaskedWorker, tfp,
                      g_bleach.frame, MP_PROGRESS_EVERY_4TH);
    return MP_SUCCESS;
}

int MP_calcPixelSinCity(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runSinCity(width, height, src, dst, params, KernelName::MP_calcPixelSinCity, MP_calcPixelSinCity_PlainWorker,
                      MP_calcPixelSinCity_MaskedWorker);
}

int MP_calcPixelInvSinCity(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runSinCity(width, height, src, dst, params, KernelName::MP_calcPixelInvSinCity,
                      MP_calcPixelInvSinCity_PlainWorker, MP_calcPixelInvSinCity_MaskedWorker);
}

MP_KernelRows MP_BleachBypassRows()
{
    // A halo of 0 fits these kernels because every output pixel depends on its own source pixel
    // alone. The literal 2 in the first entry is the value of kBleachRowMask and has to follow it
    // if the rows are reordered.
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelBleachBypass).haloOf(MP_HaloConstant(0)).spline(2).areas(kBleachRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelSinCity).haloOf(MP_HaloConstant(0)).areas(kSinCityRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelInvSinCity).haloOf(MP_HaloConstant(0)).areas(kSinCityRowAreas),
    };
    return MP_DeclarationsOf(declarations);
}
