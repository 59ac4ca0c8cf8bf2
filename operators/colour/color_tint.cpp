// Colour tint and red eyes: per-pixel operators in one banded row phase
// (colour tint after its mask-curve table).
#include "operators/colour/color_tint.h"

#include <algorithm>

#include "engine/lookup_tables.h"
#include "engine/kernel_names.h"
#include "engine/mp_types.h"
#include "engine/pixel_math.h"
#include "operators/color_look_support.h"
#include "operators/colour/look_lanes.h"
#include "operators/lut_workers.h"
#include "operators/operator_frame.h"

namespace {

// ---- Colour tint ------------------------------------------------------------------

struct ColorTintJob
{
    // Filled by MP_calcPixelColorTint before the workers run; they only read it.
    SMTLaunchBlock frame;
    // With mask value m, a pixel moves towards white by the share a * m.
    float amount;  // a, the bleach
};

ColorTintJob g_tint;

// The mask curve of row 1 into the curve table MP_workLut.
void MP_calcSplineLutRow1B_Worker(TaskFuncParams t)
{
    // Fills just the entries from t.first up to t.end, so the table can be built in separate
    // ranges.
    MP_SplineRowTable(t.params->p[kColorTintRowMask], MP_workLut, t.first, t.end);
}

#if MP_LOOK_X86
// colorTintRows in groups of eight pixels, where the luminance index is exact
// in 32 bits; returns the pixels done.
MP_LOOK_AVX2_ROW int colorTintWide(const uint16_t *s, uint16_t *d, int w, int64_t wr, int64_t wg, int64_t wb, float a)
{
    using namespace mp_look;
    // Returning 0 reports no pixels done, which leaves the whole row to the staged loop with its
    // 64-bit luminance sum.
    if (!lumIndex32Exact(wr, wg, wb))
        return 0;
    const __m256i ir = _mm256_set1_epi32(int(wr)), ig = _mm256_set1_epi32(int(wg)), ib = _mm256_set1_epi32(int(wb));
    const __m256 va = _mm256_set1_ps(a * 65535.0f), va1 = _mm256_set1_ps(1.0f - a), one = _mm256_set1_ps(1.0f);
    int x = 0;
    // Whole groups of eight only: a row of 20 pixels returns 16 and leaves 4 for the staged loop.
    for (; x + 8 <= w; x += 8) {
        __m256i r, g, b;
        load8(s + int64_t(x) * 3, r, g, b);
        // The scale of 4 is the size of a float in bytes, so the indices count table entries. They
        // must lie inside the table, as the gather does no bounds check.
        const __m256 m = _mm256_i32gather_ps(MP_workLut, lumIndex(r, g, b, ir, ig, ib), 4);
        const __m256 h = _mm256_mul_ps(va, m);
        // Equals 1 - a * m. With a = 0.5 and m = 0.5 it is 0.75 and h is 16383.75, so level 20000
        // becomes 31383.75 and is stored as 31383.
        const __m256 sc = _mm256_add_ps(_mm256_mul_ps(m, va1), _mm256_sub_ps(one, m));
        const __m256 e0 = limit(_mm256_add_ps(_mm256_mul_ps(_mm256_cvtepi32_ps(r), sc), h), 65535.0f);
        const __m256 e1 = limit(_mm256_add_ps(_mm256_mul_ps(_mm256_cvtepi32_ps(g), sc), h), 65535.0f);
        const __m256 e2 = limit(_mm256_add_ps(_mm256_mul_ps(_mm256_cvtepi32_ps(b), sc), h), 65535.0f);
        // The conversion drops the fraction instead of rounding, so the limit to 65535 has to come
        // before it.
        store8(d + int64_t(x) * 3, _mm256_cvttps_epi32(e0), _mm256_cvttps_epi32(e1), _mm256_cvttps_epi32(e2));
    }
    return x;
}
#endif

// Gives MP_LookRowRuns two ways to do the same work: a whole-row callable using the eight-pixel
// groups and a callable for runs of at most MP_OP_RUN pixels. Both must compute the same result,
// or the image would change where one hands over to the other.
template <bool Wide>
MP_LOOK_BODY void colorTintRows(TaskFuncParams t)
{
    const ColorTintJob &job = *static_cast<const ColorTintJob *>(t.work);
    const Params *p = t.params;
    const int64_t wr = MP_Weight14(p->lumr), wg = MP_Weight14(p->lumg), wb = MP_Weight14(p->lumb);
    const float a = job.amount;
    const SMTLaunchBlock &b = job.frame;
    // Runs of pixels in staged loops: the table indices first, then the same
    // floats in the same order as per pixel.
    MP_LookRowRuns<Wide>(
        t, b,
        [&](const uint16_t *s, uint16_t *d, int w) MP_LOOK_ALWAYS {
            return MP_LOOK_WIDE_ROW(colorTintWide(s, d, w, wr, wg, wb, a));
        },
        [&](const uint16_t *r, uint16_t *d, int n) MP_LOOK_ALWAYS {
            int index[MP_OP_RUN];
            for (int i = 0; i < n; ++i) {
                // The shift by 14 removes the scale of the weights: when they sum to 16384, a grey
                // of level 30000 gives index 30000.
                const int64_t l = MP_ShiftRightFloor(r[3 * i] * wr + r[3 * i + 1] * wg + r[3 * i + 2] * wb, 14);
                index[i] = int(l < 0 ? 0 : (l > 65535 ? 65535 : l));  // weights that do not sum to 1
            }
            // MP_OP_Gather receives the full index array, so the unused tail of a short run must
            // hold valid entries; 0 is one.
            for (int i = n; i < MP_OP_RUN; ++i)
                index[i] = 0;
            float m[MP_OP_RUN];
            MP_OP_Gather(MP_workLut, index, m);
            MP_OP_Planes v, out;
            MP_OP_LoadUnitPlanes(r, n, v);
            for (int i = 0; i < MP_OP_RUN; ++i) {
                // The product a * 65535 is grouped first, as in va of colorTintWide, so that both
                // paths round alike.
                const float h = (a * 65535.0f) * m[i];
                const float sc = m[i] * (1.0f - a) + (1.0f - m[i]);
                for (int c = 0; c < 3; ++c)
                    out[c][i] = MP_OP_LimitUnits(v[c][i] * sc + h);
            }
            // Passing n keeps the padded tail of a short run out of the destination.
            MP_OP_StoreUnitPlanes(d, n, out);
        });
}

MP_LOOK_WIDE_WORKER(MP_calcPixelColorTint_Worker, colorTintRows)

void MP_calcPixelColorTint_LayerWorker(TaskFuncParams t)
{
    const ColorTintJob &job = *static_cast<const ColorTintJob *>(t.work);
    const Params *p = t.params;
    const float a = job.amount;
    MP_OP_MaskedRows<MP_WRITE_TRUNC>(t, job.frame, [&](const uint16_t *, const float *o, float *e) {
        // Works on 0..1 fractions with the float weights, unlike the 14-bit sum of the plain rows,
        // and so needs scaling to 16-bit levels before the table lookup.
        const float lum = o[0] * p->lumr + o[1] * p->lumg + o[2] * p->lumb;
        const float m = MP_workLut[MP_ClampIndex(lum * 65535.0f, MP_TABLE_SIZE - 1)];
        // The same mix as colorTintRows with white at 1. For a = 0.5, m = 0.5 and a channel of 0.2
        // it gives 0.5 * 0.6 + 0.5 * 0.2 = 0.4.
        for (int c = 0; c < 3; ++c)
            e[c] = m * (o[c] * (1.0f - a) + a) + (1.0f - m) * o[c];
    });
}

// ---- Red eyes -----------------------------------------------------------------------

struct RedEyesJob
{
    SMTLaunchBlock frame;
    // The ratio of red to the mean of green and blue above which red is reduced. Correction 0
    // gives 5, 0.8 gives 1 and 1 gives 0.
    float threshold;  // t = (1 - correction) * 5
};

// Rewritten by each MP_calcPixelRedEyes call, so calls must not overlap.
RedEyesJob g_eyes;

// The corrected red, in the units of r, g, b (16-bit levels or fractions: the
// ratio is the same).
inline float correctedRed(float r, float g, float b, float threshold)
{
    // Mean of green and blue, used both as the reference for the ratio and as the level red is
    // pulled towards.
    float f = (b + g) * 0.5f;
    // Without this, a pixel that has neither green nor blue would divide by zero.
    if (f <= 0.0f)
        f = 0.001f;
    const float ratio = r / f;
    if (ratio > threshold) {
        // Ramps from 0 at the threshold to 1 at 4/3 above it, so there is no visible step where
        // the correction sets in. With threshold 2, red 30000 and green and blue 10000, the ratio
        // is 3, h is 0.75 and red becomes 7500 + 7500 = 15000.
        float h = (ratio - threshold) * 0.75f;
        if (h > 1.0f)
            h = 1.0f;
        r = r * (1.0f - h) + h * (b + g) * 0.5f;
    }
    return r;
}

#if MP_LOOK_X86
// redEyesRows in groups of eight pixels; returns the pixels done.
MP_LOOK_AVX2_ROW int redEyesWide(const uint16_t *s, uint16_t *d, int w, float th)
{
    using namespace mp_look;
    // No luminance weights are involved, so this path needs no exactness test like the one in
    // colorTintWide.
    const __m256 vth = _mm256_set1_ps(th), half = _mm256_set1_ps(0.5f), one = _mm256_set1_ps(1.0f);
    const __m256 small = _mm256_set1_ps(0.001f), zero = _mm256_setzero_ps(), q = _mm256_set1_ps(0.75f);
    int x = 0;
    for (; x + 8 <= w; x += 8) {
        __m256i ri, gi, bi;
        load8(s + int64_t(x) * 3, ri, gi, bi);
        const __m256 r = _mm256_cvtepi32_ps(ri), g = _mm256_cvtepi32_ps(gi), bl = _mm256_cvtepi32_ps(bi);
        const __m256 sum = _mm256_add_ps(bl, g);
        const __m256 mean = _mm256_mul_ps(sum, half);
        // Takes 0.001 in the lanes whose mean is zero, before the division below.
        const __m256 f = _mm256_blendv_ps(mean, small, _mm256_cmp_ps(mean, zero, _CMP_LE_OQ));
        const __m256 ratio = _mm256_div_ps(r, f);
        // Negative in lanes below the threshold. That is harmless because the last blend keeps the
        // original red there.
        __m256 h = _mm256_mul_ps(_mm256_sub_ps(ratio, vth), q);
        h = _mm256_blendv_ps(h, one, _mm256_cmp_ps(h, one, _CMP_GT_OQ));
        const __m256 mixed = _mm256_add_ps(_mm256_mul_ps(r, _mm256_sub_ps(one, h)), _mm256_mul_ps(_mm256_mul_ps(h, sum), half));
        // Both outcomes are computed for all eight lanes and the comparison picks one per lane,
        // matching the branch in correctedRed.
        const __m256 e0 = limit(_mm256_blendv_ps(r, mixed, _mm256_cmp_ps(ratio, vth, _CMP_GT_OQ)), 65535.0f);
        // Green and blue go back as the integers that were loaded, without a trip through floats.
        store8(d + int64_t(x) * 3, _mm256_cvttps_epi32(e0), gi, bi);
    }
    return x;
}
#endif

template <bool Wide>
MP_LOOK_BODY void redEyesRows(TaskFuncParams t)
{
    const RedEyesJob &job = *static_cast<const RedEyesJob *>(t.work);
    const float th = job.threshold;
    const SMTLaunchBlock &b = job.frame;
    // Runs of pixels in staged loops: correctedRed with both arms computed
    // and selected, the same floats in the same order.
    MP_LookRowRuns<Wide>(
        t, b,
        [&](const uint16_t *s, uint16_t *d, int w) MP_LOOK_ALWAYS {
            return MP_LOOK_WIDE_ROW(redEyesWide(s, d, w, th));
        },
        [&](const uint16_t *s, uint16_t *d, int n) MP_LOOK_ALWAYS {
            MP_OP_Planes v, out;
            MP_OP_LoadUnitPlanes(s, n, v);
            // Covers the full MP_OP_RUN whatever n is, giving the loop a fixed length; the store
            // below takes n.
            for (int i = 0; i < MP_OP_RUN; ++i) {
                const float r = v[0][i], g = v[1][i], bl = v[2][i];
                const float half = (bl + g) * 0.5f;
                const float f = MP_OP_Select(half <= 0.0f, 0.001f, half);
                const float ratio = r / f;
                float h = (ratio - th) * 0.75f;
                h = MP_OP_Select(h > 1.0f, 1.0f, h);
                const float mixed = r * (1.0f - h) + h * (bl + g) * 0.5f;
                // Below the threshold h is negative and mixed is meaningless, so the selection
                // must use ratio > th and not h.
                out[0][i] = MP_OP_LimitUnits(MP_OP_Select(ratio > th, mixed, r));
                out[1][i] = g;
                out[2][i] = bl;
            }
            MP_OP_StoreUnitPlanes(d, n, out);
        });
}

MP_LOOK_WIDE_WORKER(MP_calcPixelRedEyes_Worker, redEyesRows)

void MP_calcPixelRedEyes_LayerWorker(TaskFuncParams t)
{
    const RedEyesJob &job = *static_cast<const RedEyesJob *>(t.work);
    MP_OP_MaskedRows<MP_WRITE_TRUNC>(t, job.frame, [&](const uint16_t *, const float *o, float *e) {
        // Only red changes; the effect still needs all three channels, so green and blue are
        // copied.
        e[0] = correctedRed(o[0], o[1], o[2], job.threshold);
        e[1] = o[1];
        e[2] = o[2];
    });
}

} // namespace

int MP_calcPixelColorTint(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    g_tint.frame =
        MP_OP_PrepareFrame(width, height, src, dst, params, kColorTintRowBlend, KernelName::MP_calcPixelColorTint);
    // At 0 the scale is 1 and the offset 0, leaving pixels as they are; at 1 a full mask gives
    // white.
    g_tint.amount = params->p[kColorTintRowBleach][0];
    const TaskFuncParams tfp = MP_OP_Task(params, &g_tint);
    // Must come before the row phase, whose workers read the mask from MP_workLut.
    MP_OP_RunTable(MP_calcSplineLutRow1B_Worker, tfp);
    MP_OP_RunLookRows(MP_calcPixelColorTint_Worker, MP_calcPixelColorTint_LayerWorker, tfp, g_tint.frame,
                      MP_PROGRESS_EVERY_8TH);
    return MP_SUCCESS;
}

int MP_calcPixelRedEyes(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    g_eyes.frame =
        MP_OP_PrepareFrame(width, height, src, dst, params, kRedEyesRowBlend, KernelName::MP_calcPixelRedEyes);
    // Set before the launch because the workers read it from g_eyes. This operator has no table
    // phase.
    g_eyes.threshold = (1.0f - params->p[kRedEyesRowCorrection][0]) * 5.0f;
    MP_OP_RunLookRows(MP_calcPixelRedEyes_Worker, MP_calcPixelRedEyes_LayerWorker, MP_OP_Task(params, &g_eyes),
                      g_eyes.frame, MP_PROGRESS_EVERY_8TH);
    return MP_SUCCESS;
}

MP_KernelRows MP_ColorTintRows()
{
    static constexpr MP_NeutralCondition kNeutralColorTint[] = {MP_AtMost(0, 0.001f), MP_AtMost(2, 0.001f)};
    static constexpr MP_NeutralCondition kNeutralRedEyes[] = {MP_AtMost(0, 0.001f), MP_AtMost(1, 0.001f)};
    // Both operators read only the pixel they write, hence the halo of 0. The spline index 1 is
    // the mask row that MP_calcSplineLutRow1B_Worker turns into a table.
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelColorTint).neutralWhen(kNeutralColorTint).haloOf(MP_HaloConstant(0))
            .spline(1).areas(kColorTintRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelRedEyes).neutralWhen(kNeutralRedEyes).haloOf(MP_HaloConstant(0))
            .areas(kRedEyesRowAreas),
    };
    return MP_DeclarationsOf(declarations);
}
