// Negative, sepia, posterize and sigmoid: one banded row phase each, sepia and
// posterize after a table phase into MP_workLut, sigmoid after a table phase
// of its own per-level curves.
#include "operators/colour/simple_looks.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/lookup_tables.h"
#include "engine/kernel_names.h"
#include "engine/mp_types.h"
#include "engine/pixel_math.h"
#include "operators/color_look_support.h"
#include "operators/lut_workers.h"
#include "operators/operator_frame.h"
#include "operators/colour/look_lanes.h"
#include "operators/colour/popart.h"

namespace {

// (wr R + wg G + wb B) >> 14, limited to a table index.
inline int lumIndex14(const uint16_t *s, int64_t wr, int64_t wg, int64_t wb)
{
    // The sum is taken in 64 bits, so negative or large weights cannot overflow it, and the result
    // is limited after the shift because it indexes 65536-entry tables. With weights summing to
    // 20000, a white pixel gives 65535 * 20000 >> 14 = 79998, which is cut to 65535; a negative
    // sum becomes 0.
    const int64_t l = MP_ShiftRightFloor(s[0] * wr + s[1] * wg + s[2] * wb, 14);
    return int(l < 0 ? 0 : (l > 65535 ? 65535 : l));
}

// ---- Negative -----------------------------------------------------------------------

SMTLaunchBlock g_negative;

void MP_calcPixelNegative_PlainWorker(TaskFuncParams t)
{
    const SMTLaunchBlock &b = *static_cast<const SMTLaunchBlock *>(t.work);
    MP_OP_ForEachPixel(t, b, [](int, int, const uint16_t *s, uint16_t *d) {
        // A 16-bit value subtracted from 65535 stays within 0..65535, so the cast drops nothing
        // and no clamp is needed: 1000 becomes 64535, and a second pass gives 1000 back.
        d[0] = uint16_t(65535 - s[0]);
        d[1] = uint16_t(65535 - s[1]);
        d[2] = uint16_t(65535 - s[2]);
    });
}

void MP_calcPixelNegative_MaskedWorker(TaskFuncParams t)
{
    const SMTLaunchBlock &b = *static_cast<const SMTLaunchBlock *>(t.work);
    // The lambda delivers only the full effect e for the source fractions o; mixing it with the
    // source and writing the pixel is left to MP_OP_MaskedRows.
    MP_OP_MaskedRows<MP_WRITE_TRUNC>(t, b, [](const uint16_t *, const float *o, float *e) {
        e[0] = 1.0f - o[0];
        e[1] = 1.0f - o[1];
        e[2] = 1.0f - o[2];
    });
}

// ---- Sepia --------------------------------------------------------------------------

struct SepiaJob
{
    SMTLaunchBlock frame;
    float tint[3];  // tR, tG, tB (they average 1)
};

// MP_calcPixelSepia fills this before it starts a phase, and the workers only read it through
// t.work.
SepiaJob g_sepia;

// The mask weight of every level in 14-bit fixed point, as the plain worker
// takes it from the mask curve, and the same weights as 32-bit integers for
// the fast runs (used when every weight lies in 0..16384).
int64_t g_sepiaWeight[MP_TABLE_SIZE];
// A negative weight wraps to a huge value here, so this copy may be read only while
// g_sepiaUnitWeights is true.
uint32_t g_sepiaWeight32[MP_TABLE_SIZE];
// Set between the table phase and the row phase, since it needs the finished g_sepiaWeight and
// sepiaRows reads it to choose its path.
bool g_sepiaUnitWeights = false;

// Evaluates the mask curve for the levels first..end into MP_workLut, then converts those same
// entries. A band touches nothing outside its own range, so bands need no order among themselves.
// The masked worker reads the float table, the plain worker the fixed-point ones.
void MP_calcPixelSepia_LutWorker(TaskFuncParams t)
{
    MP_SplineRowTable(t.params->p[kSepiaRowMask], MP_workLut, t.first, t.end);
    for (int i = t.first; i < t.end; ++i) {
        g_sepiaWeight[i] = MP_Weight14(MP_workLut[i]);
        g_sepiaWeight32[i] = uint32_t(g_sepiaWeight[i]);
    }
}

#if MP_LOOK_X86
// min((((l k) >> 14) m + (16384 - m) v) >> 14, 65535) in unsigned 32-bit lanes.
MP_LOOK_AVX2 __m256i sepiaChannel(__m256i v, __m256i l, __m256i m, __m256i inv, __m256i k)
{
    // With l <= 65535 and k <= 32767 the first product is at most 2147385345, and its shifted
    // value at most 131066. The two mask weights add up to 16384, so the final sum stays below
    // 2^32. The caller must have checked these ranges, because the lanes wrap silently.
    const __m256i tone = _mm256_mullo_epi32(_mm256_srli_epi32(_mm256_mullo_epi32(l, k), 14), m);
    const __m256i sum = _mm256_add_epi32(tone, _mm256_mullo_epi32(inv, v));
    return _mm256_min_epu32(_mm256_srli_epi32(sum, 14), _mm256_set1_epi32(65535));
}

// The fast runs of sepiaRows in groups of eight pixels (the same 32-bit
// integers); returns the pixels done.
MP_LOOK_AVX2_ROW int sepiaWide(const uint16_t *s, uint16_t *d, int w, int64_t wr, int64_t wg, int64_t wb,
                               const uint32_t *k)
{
    using namespace mp_look;
    // The narrowing to int is exact only because sepiaRows calls this under fastRuns, where
    // weights and tints lie in 0..32767.
    const __m256i ir = _mm256_set1_epi32(int(wr)), ig = _mm256_set1_epi32(int(wg)), ib = _mm256_set1_epi32(int(wb));
    const __m256i k0 = _mm256_set1_epi32(int(k[0])), k1 = _mm256_set1_epi32(int(k[1])), k2 = _mm256_set1_epi32(int(k[2]));
    const __m256i unit = _mm256_set1_epi32(16384);
    const int *weights = reinterpret_cast<const int *>(g_sepiaWeight32);
    int x = 0;
    // Only whole groups of eight are handled: a row of 20 pixels returns 16 and leaves 4 to the
    // caller.
    for (; x + 8 <= w; x += 8) {
        __m256i r, g, b;
        load8(s + int64_t(x) * 3, r, g, b);
        const __m256i l = lumIndex(r, g, b, ir, ig, ib);
        // The index lanes were limited to the table by lumIndex, and weights up to 16384 read the
        // same as signed or unsigned integers.
        const __m256i m = _mm256_i32gather_epi32(weights, l, 4);
        const __m256i inv = _mm256_sub_epi32(unit, m);
        // All three channels of the group are loaded before anything is stored, which is what lets
        // s and d be the same row.
        store8(d + int64_t(x) * 3, sepiaChannel(r, l, m, inv, k0), sepiaChannel(g, l, m, inv, k1),
               sepiaChannel(b, l, m, inv, k2));
    }
    return x;
}
#endif

// Gives each row first to sepiaWide and the remaining pixels to the run lambda, which has a 32-bit
// loop for full runs and a 64-bit loop for short runs or unusual weights. The three paths compute
// the same integers, so a change to the formula in one must be made in the others, or pixels would
// differ by their position in the row.
template <bool Wide>
MP_LOOK_BODY void sepiaRows(TaskFuncParams t)
{
    const SepiaJob &job = *static_cast<const SepiaJob *>(t.work);
    const Params *p = t.params;
    const int64_t wr = MP_Weight14(p->lumr), wg = MP_Weight14(p->lumg), wb = MP_Weight14(p->lumb);
    // 16383 here, not 16384.
    const int64_t k[3] = {MP_FixedPointWeight(job.tint[0], 16383.0f), MP_FixedPointWeight(job.tint[1], 16383.0f),
                          MP_FixedPointWeight(job.tint[2], 16383.0f)};
    // Tints of 0..32767, luminance weights summing to at most 32767 and mask
    // weights of 0..16384 keep every product and sum within 0..2^32: the
    // same integers in 32 bits, loops the compiler vectorizes.
    const bool fastRuns = g_sepiaUnitWeights && k[0] >= 0 && k[0] <= 32767 && k[1] >= 0 && k[1] <= 32767 &&
                          k[2] >= 0 && k[2] <= 32767 && wr >= 0 && wg >= 0 && wb >= 0 && wr + wg + wb <= 32767;
    // These casts are meaningful only under fastRuns; out-of-range values wrap here, but then
    // neither 32-bit path is entered.
    const uint32_t lr32 = uint32_t(wr), lg32 = uint32_t(wg), lb32 = uint32_t(wb);
    const uint32_t kk[3] = {uint32_t(k[0]), uint32_t(k[1]), uint32_t(k[2])};
    const uint32_t k0 = kk[0], k1 = kk[1], k2 = kk[2];
    const SMTLaunchBlock &b = job.frame;
    MP_LookRowRuns<Wide>(
        t, b,
        [&](const uint16_t *s, uint16_t *d, int w) MP_LOOK_ALWAYS {
            // Reporting 0 pixels done hands the whole row to the run lambda below.
            return MP_LOOK_WIDE_ROW(fastRuns ? sepiaWide(s, d, w, wr, wg, wb, kk) : 0);
        },
        [&](const uint16_t *r, uint16_t *o, int n) MP_LOOK_ALWAYS {
            // Full runs only, so that the loops have a fixed length; the shorter end of a row
            // takes the 64-bit path.
            if (fastRuns && n == MP_OP_RUN) {
                uint32_t l32[MP_OP_RUN], m32[MP_OP_RUN];
                uint16_t out[3 * MP_OP_RUN];
                for (int i = 0; i < MP_OP_RUN; ++i) {
                    // Weights summing to at most 32767 keep this below 2^31, yet the shifted value
                    // can reach 131066, hence the limit before it is used as an index.
                    const uint32_t q = (uint32_t(r[3 * i]) * lr32 + uint32_t(r[3 * i + 1]) * lg32 +
                                        uint32_t(r[3 * i + 2]) * lb32) >> 14;
                    l32[i] = q < 65535u ? q : 65535u;
                }
                // The table reads stand in a loop of their own, which leaves the loops before and
                // after with plain arithmetic.
                for (int i = 0; i < MP_OP_RUN; ++i)
                    m32[i] = g_sepiaWeight32[l32[i]];
                for (int i = 0; i < MP_OP_RUN; ++i) {
                    const uint32_t l = l32[i], m = m32[i], inv = 16384u - m;
                    // Example: l = 20000, k0 = 16384, m = 8192 and a channel of 30000 give (20000
                    // * 8192 + 8192 * 30000) >> 14 = 25000, halfway between the toned and the
                    // source value.
                    const uint32_t v0 = (((l * k0) >> 14) * m + inv * uint32_t(r[3 * i])) >> 14;
                    const uint32_t v1 = (((l * k1) >> 14) * m + inv * uint32_t(r[3 * i + 1])) >> 14;
                    const uint32_t v2 = (((l * k2) >> 14) * m + inv * uint32_t(r[3 * i + 2])) >> 14;
                    // A tint above 1 can lift the toned value past 16 bits, so the limit has to
                    // come before the cast.
                    out[3 * i] = uint16_t(v0 < 65535u ? v0 : 65535u);
                    out[3 * i + 1] = uint16_t(v1 < 65535u ? v1 : 65535u);
                    out[3 * i + 2] = uint16_t(v2 < 65535u ? v2 : 65535u);
                }
                // The results are collected locally and copied once, so no store through o can
                // disturb pixels of r still to be read when both are the same row.
                std::memcpy(o, out, sizeof out);
                return;
            }
            // The general path: signed 64-bit values hold negative weights and mask weights above
            // 16384, which the 32-bit loops cannot. Only the first n entries are filled and read.
            int64_t l[MP_OP_RUN], m[MP_OP_RUN];
            for (int i = 0; i < n; ++i) {
                l[i] = lumIndex14(r + 3 * i, wr, wg, wb);
                m[i] = g_sepiaWeight[l[i]];
            }
            for (int i = 0; i < n; ++i)
                for (int c = 0; c < 3; ++c) {
                    // Both shifts round down, also for negative values, and the limit comes last.
                    // With l = 65535, k = 16383 and a full weight of 16384 the result is 65531,
                    // slightly below white.
                    const int64_t v =
                        MP_ShiftRightFloor(MP_ShiftRightFloor(l[i] * k[c], 14) * m[i] + (16384 - m[i]) * r[3 * i + c], 14);
                    o[3 * i + c] = uint16_t(v < 0 ? 0 : (v > 65535 ? 65535 : v));
                }
        });
}

MP_LOOK_WIDE_WORKER(MP_calcPixelSepia_PlainWorker, sepiaRows)

void MP_calcPixelSepia_MaskedWorker(TaskFuncParams t)
{
    const SepiaJob &job = *static_cast<const SepiaJob *>(t.work);
    const Params *p = t.params;
    MP_OP_MaskedRows<MP_WRITE_TRUNC>(t, job.frame, [&](const uint16_t *, const float *o, float *e) {
        const float l = p->lumr * o[0] + p->lumg * o[1] + p->lumb * o[2];
        // Uses the float curve directly, without the 14-bit rounding of the plain worker.
        const float m = MP_workLut[MP_OP_WrapIndex(l * 65535.0f)];
        // The tone replaces the source in proportion to m: l = 0.5, m = 0.25, tint 1.2 and a
        // channel of 0.4 give 0.15 + 0.3 = 0.45.
        for (int c = 0; c < 3; ++c)
            e[c] = l * m * job.tint[c] + o[c] * (1.0f - m);
    });
}

// ---- Posterize ---------------------------------------------------------------------

struct PosterizeJob
{
    SMTLaunchBlock frame;
    float step;  // q, the luminance step 0.005 .. 0.302
};

// The table phase is handed only the step, the row phase the whole job.
PosterizeJob g_poster;

#if MP_LOOK_X86
// posterizeRows in groups of eight pixels, where the luminance index is exact
// in 32 bits; returns the pixels done.
MP_LOOK_AVX2_ROW int posterizeWide(const uint16_t *s, uint16_t *d, int w, int64_t wr, int64_t wg, int64_t wb)
{
    using namespace mp_look;
    // For weights where 32 bits would not be exact, returning 0 leaves the row to the run lambda
    // and its 64-bit index.
    if (!lumIndex32Exact(wr, wg, wb))
        return 0;
    const __m256i ir = _mm256_set1_epi32(int(wr)), ig = _mm256_set1_epi32(int(wg)), ib = _mm256_set1_epi32(int(wb));
    int x = 0;
    for (; x + 8 <= w; x += 8) {
        __m256i r, g, b;
        load8(s + int64_t(x) * 3, r, g, b);
        // The table holds one gain per luminance level. Multiplying r, g and b by the same gain
        // keeps their ratios until one of them reaches the limit.
        const __m256 m = _mm256_i32gather_ps(MP_workLut, lumIndex(r, g, b, ir, ig, ib), 4);
        const __m256 e0 = limit(_mm256_mul_ps(_mm256_cvtepi32_ps(r), m), 65535.0f);
        const __m256 e1 = limit(_mm256_mul_ps(_mm256_cvtepi32_ps(g), m), 65535.0f);
        const __m256 e2 = limit(_mm256_mul_ps(_mm256_cvtepi32_ps(b), m), 65535.0f);
        // The conversion truncates, so 1234.9 is stored as 1234; the products were limited to
        // 65535 beforehand to fit the 16-bit store.
        store8(d + int64_t(x) * 3, _mm256_cvttps_epi32(e0), _mm256_cvttps_epi32(e1), _mm256_cvttps_epi32(e2));
    }
    return x;
}
#endif

template <bool Wide>
MP_LOOK_BODY void posterizeRows(TaskFuncParams t)
{
    const PosterizeJob &job = *static_cast<const PosterizeJob *>(t.work);
    const Params *p = t.params;
    const int64_t wr = MP_Weight14(p->lumr), wg = MP_Weight14(p->lumg), wb = MP_Weight14(p->lumb);
    const SMTLaunchBlock &b = job.frame;
    // Runs of pixels in staged loops: the table indices, the gains, then the
    // products as per pixel.
    MP_LookRowRuns<Wide>(
        t, b,
        [&](const uint16_t *s, uint16_t *d, int w) MP_LOOK_ALWAYS {
            return MP_LOOK_WIDE_ROW(posterizeWide(s, d, w, wr, wg, wb));
        },
        [&](const uint16_t *r, uint16_t *d, int n) MP_LOOK_ALWAYS {
            int index[MP_OP_RUN];
            for (int i = 0; i < n; ++i)
                index[i] = lumIndex14(r + 3 * i, wr, wg, wb);
            // MP_OP_Gather takes the index array without a count, so the unused entries of a short
            // run get a valid index. What they produce is dropped, as the store writes n pixels.
            for (int i = n; i < MP_OP_RUN; ++i)
                index[i] = 0;
            float g[MP_OP_RUN];
            MP_OP_Gather(MP_workLut, index, g);
            MP_OP_Planes v, out;
            MP_OP_LoadUnitPlanes(r, n, v);
            for (int c = 0; c < 3; ++c)
                for (int i = 0; i < MP_OP_RUN; ++i)
                    out[c][i] = MP_OP_LimitUnits(v[c][i] * g[i]);
            MP_OP_StoreUnitPlanes(d, n, out);
        });
}

MP_LOOK_WIDE_WORKER(MP_calcPixelPosterize_PlainWorker, posterizeRows)

void MP_calcPixelPosterize_MaskedWorker(TaskFuncParams t)
{
    const PosterizeJob &job = *static_cast<const PosterizeJob *>(t.work);
    const Params *p = t.params;
    const int64_t wr = MP_Weight14(p->lumr), wg = MP_Weight14(p->lumg), wb = MP_Weight14(p->lumb);
    MP_OP_MaskedRows<MP_WRITE_TRUNC>(t, job.frame, [&](const uint16_t *s, const float *, float *e) {
        // The index comes from the 16-bit source exactly as in posterizeRows, so both workers pick
        // the same gain. Folding MP_INV65535 into it takes the channels straight from levels to
        // fractions.
        const float g = MP_workLut[lumIndex14(s, wr, wg, wb)] * MP_INV65535;
        for (int c = 0; c < 3; ++c) {
            const float v = float(s[c]) * g;
            // Written so that a NaN fails the comparison and becomes 1.
            e[c] = v < 1.0f ? v : 1.0f;
        }
    });
}

// ---- Sigmoid -----------------------------------------------------------------------

struct SigmoidJob
{
    SMTLaunchBlock frame;
    // A value of 0.5 gives exponent 1 and leaves the level as it is; a value of 1 gives 0.5, which
    // lifts 0.25 to 0.5 before the curve is applied.
    float exponent[3];   // p = 1.5 - value
    float steepness[3];  // k = 3 * spread + 1
};

// Both table phases and both row workers receive this job, so it must be complete before the first
// table runs.
SigmoidJob g_sigmoid;

// The curve of each channel at every 16-bit level. The result of a level
// depends on nothing but the level, so a table gives the same bytes as the
// per-pixel powers and exponentials, at a fraction of the cost.
float g_sigmoidCurve[3][MP_TABLE_SIZE];

void MP_calcPixelSigmoidColor_LutWorker(TaskFuncParams t)
{
    const SigmoidJob &job = *static_cast<const SigmoidJob *>(t.work);
    for (int c = 0; c < 3; ++c) {
        const float p = job.exponent[c], k = job.steepness[c];
        // These are the logistic values at z = -1 and z = 1. Subtracting lo and dividing by hi -
        // lo stretches the curve so that black stays 0 and white stays 1.
        const float lo = 1.0f / (1.0f + std::exp(k));
        const float hi = 1.0f / (1.0f + std::exp(-k));
        for (int i = t.first; i < t.end; ++i) {
            const float xp = std::pow(MP_ToFloat(uint16_t(i)), p);
            // Centres the curve on xp = 0.5. With k = 4, xp = 0.25 gives z = -0.5 and a logistic
            // value of 0.119, which the stretch turns into about 0.105.
            const float z = 2.0f * xp - 1.0f;
            g_sigmoidCurve[c][i] = (1.0f / (1.0f + std::exp(-k * z)) - lo) / (hi - lo);
        }
    }
}

// The plain worker's bytes per level: clamped, as a steepness of 0 (a
// control below its range) divides 0 by 0.
uint16_t g_sigmoidLevels[3][MP_TABLE_SIZE];

// Reads g_sigmoidCurve, so the curve phase must have finished first.
void MP_calcPixelSigmoidColor_LevelWorker(TaskFuncParams t)
{
    for (int c = 0; c < 3; ++c)
        for (int i = t.first; i < t.end; ++i)
            g_sigmoidLevels[c][i] = MP_ToU16Clamped(g_sigmoidCurve[c][i]);
}

void MP_calcPixelSigmoidColor_PlainWorker(TaskFuncParams t)
{
    const SigmoidJob &job = *static_cast<const SigmoidJob *>(t.work);
    MP_OP_ApplyChannelTables(job.frame, g_sigmoidLevels, t.first, t.end);
}

void MP_calcPixelSigmoidColor_MaskedWorker(TaskFuncParams t)
{
    const SigmoidJob &job = *static_cast<const SigmoidJob *>(t.work);
    // Takes the unclamped float curve, because the byte levels are not built when the masked path
    // runs.
    MP_OP_MaskedRows<MP_WRITE_TRUNC>(t, job.frame, [&](const uint16_t *s, const float *, float *e) {
        for (int c = 0; c < 3; ++c)
            e[c] = g_sigmoidCurve[c][s[c]];
    });
}

} // namespace

int MP_calcPixelNegative(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    g_negative =
        MP_OP_PrepareFrame(width, height, src, dst, params, kNegativeRowBlend, KernelName::MP_calcPixelNegative);
    // Negative needs no table, so the rows start at once; the frame itself serves as the job.
    MP_OP_RunLookRows(MP_calcPixelNegative_PlainWorker, MP_calcPixelNegative_MaskedWorker,
                      MP_OP_Task(params, &g_negative), g_negative, MP_PROGRESS_EVERY_8TH);
    return MP_SUCCESS;
}

int MP_calcPixelSepia(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    g_sepia.frame = MP_OP_PrepareFrame(width, height, src, dst, params, kSepiaRowBlend, KernelName::MP_calcPixelSepia);
    // The colour starts at the third value of its row.
    const float *c = params->p[kSepiaRowTint] + 2;
    // Removing the mean and adding 1 keeps the hue but not the brightness of the tint: (0.9, 0.6,
    // 0.3) becomes (1.3, 1.0, 0.7). Colours within 0..1 give tints of at most 1.67, about 27305 in
    // fixed point and so within the fast path's 32767.
    const float m = (c[0] + c[1] + c[2]) / 3.0f;
    for (int k = 0; k < 3; ++k)
        g_sepia.tint[k] = c[k] - m + 1.0f;
    const TaskFuncParams tfp = MP_OP_Task(params, &g_sepia);
    MP_OP_RunTable(MP_calcPixelSepia_LutWorker, tfp);
    // Needs the complete table, and must precede the rows. A single weight outside 0..16384 sends
    // every row down the 64-bit path.
    g_sepiaUnitWeights = std::all_of(g_sepiaWeight, g_sepiaWeight + MP_TABLE_SIZE,
                                     [](int64_t m) { return m >= 0 && m <= 16384; });
    MP_OP_RunLookRows(MP_calcPixelSepia_PlainWorker, MP_calcPixelSepia_MaskedWorker, tfp, g_sepia.frame,
                      MP_PROGRESS_EVERY_8TH);
    return MP_SUCCESS;
}

int MP_calcPixelPosterize(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    const float s = params->p[kPosterizeRowSteps][0];
    g_poster.frame =
        MP_OP_PrepareFrame(width, height, src, dst, params, kPosterizeRowBlend, KernelName::MP_calcPixelPosterize);
    // The step shrinks as the control grows: 0 gives 0.302, 0.5 gives 0.1535 and 1 gives 0.005.
    g_poster.step = (0.3f - s * 0.3f) * 0.99f + 0.005f;
    // The work pointer is the address of the step alone, not of the job. The table must be ready
    // before the rows, since both row workers take their gains from it.
    MP_OP_RunTable(MP_calcPosterizeLut_Worker, MP_OP_Task(params, &g_poster.step));
    MP_OP_RunLookRows(MP_calcPixelPosterize_PlainWorker, MP_calcPixelPosterize_MaskedWorker,
                      MP_OP_Task(params, &g_poster), g_poster.frame, MP_PROGRESS_EVERY_4TH);
    return MP_SUCCESS;
}

int MP_calcPixelSigmoidColor(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    g_sigmoid.frame =
        MP_OP_PrepareFrame(width, height, src, dst, params, kSigmoidRowBlend, KernelName::MP_calcPixelSigmoidColor);
    for (int c = 0; c < 3; ++c) {
        // The stride of 2 relies on the enum listing value and spread alternately for red, green
        // and blue.
        g_sigmoid.exponent[c] = 1.5f - params->p[kSigmoidRowRed + 2 * c][0];
        g_sigmoid.steepness[c] = 3.0f * params->p[kSigmoidRowRedSpread + 2 * c][0] + 1.0f;
    }
    const TaskFuncParams tfp = MP_OP_Task(params, &g_sigmoid);
    MP_OP_RunTable(MP_calcPixelSigmoidColor_LutWorker, tfp);
    // Only the plain worker reads the level table, so the masked path skips it. This test has to
    // agree with the choice of worker made in MP_OP_RunLookRows, or the plain worker would use
    // levels from an earlier call.
    if (!MP_OP_UseMasked(g_sigmoid.frame, params))
        MP_OP_RunTable(MP_calcPixelSigmoidColor_LevelWorker, tfp);
    MP_OP_RunLookRows(MP_calcPixelSigmoidColor_PlainWorker, MP_calcPixelSigmoidColor_MaskedWorker, tfp,
                      g_sigmoid.frame, MP_PROGRESS_EVERY_8TH);
    return MP_SUCCESS;
}

MP_KernelRows MP_SimpleLookRows()
{
    // A halo of 0 fits because each output pixel depends on its own source pixel and on tables.
    // The spline row 0 of sepia is kSepiaRowMask, the one its table phase evaluates.
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelNegative).haloOf(MP_HaloConstant(0)).areas(kNegativeRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelSepia).haloOf(MP_HaloConstant(0)).spline(0).areas(kSepiaRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelPosterize).haloOf(MP_HaloConstant(0)).areas(kPosterizeRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelSigmoidColor).haloOf(MP_HaloConstant(0)).areas(kSigmoidRowAreas),
    };
    return MP_DeclarationsOf(declarations);
}
