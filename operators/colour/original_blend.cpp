// Original blend and colour mix: one banded row phase each (original blend
// with its mask-curve table first), no scratch memory.
#include "operators/colour/original_blend.h"

#include <algorithm>

#include "engine/lookup_tables.h"
#include "engine/kernel_names.h"
#include "engine/mp_types.h"
#include "operators/color_look_support.h"
#include "operators/colour/look_lanes.h"
#include "operators/lut_workers.h"
#include "operators/operator_frame.h"

namespace {

// ---- Original blend -----------------------------------------------------------

struct OriginalBlendJob
{
    SMTLaunchBlock frame;
    float strength;  // g = row 0 * 2 - 1: 1 returns to the source, -1 moves away from it
};

// Filled by MP_calcPixelOriginalBlend before its workers start; they only read it, so it serves
// one run at a time.
OriginalBlendJob g_blend;

// The effect is written as T + M g (S - T), the reduced form of
// M (g S + (1 - g) T) + (1 - M) T: with S = T (or g = 0) it gives T exactly,
// which the long form does not in single precision.
#if MP_LOOK_X86
// originalBlendRows in groups of eight pixels; returns the pixels done.
MP_LOOK_AVX2_ROW int originalBlendWide(const uint16_t *s, uint16_t *d, int w, float lr, float lg, float lb, float g)
{
    using namespace mp_look;
    const __m256 vr = _mm256_set1_ps(lr), vg = _mm256_set1_ps(lg), vb = _mm256_set1_ps(lb), vs = _mm256_set1_ps(g);
    int x = 0;
    // Whole groups only. For w = 21 it handles 16 pixels and returns 16, leaving five undone.
    for (; x + 8 <= w; x += 8) {
        __m256 t0, t1, t2, s0, s1, s2;
        // Scale 1 keeps the values in 0..65535 units, so the luminance can index the curve
        // directly and the limits below are 65535 rather than 1. The target is loaded first
        // because it is an input as well as the output.
        load8(d + int64_t(x) * 3, 1.0f, t0, t1, t2);
        load8(s + int64_t(x) * 3, 1.0f, s0, s1, s2);
        // Green, red, then blue, as in the staged loop: float addition is not associative, so
        // another order could change the last bit and make the two paths differ.
        const __m256 l = _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(t1, vg), _mm256_mul_ps(t0, vr)), _mm256_mul_ps(t2, vb));
        // Limited before the lookup so the index cannot run past entry 65535; the 4 is the size of
        // a float in bytes.
        const __m256 m = _mm256_i32gather_ps(MP_splineLut, _mm256_cvttps_epi32(limit(l, 65535.0f)), 4);
        const __m256 mg = _mm256_mul_ps(m, vs);
        // A negative g pushes the target away from the source and can leave the range. With T =
        // 60000, S = 20000, m = 1 and g = -1 the sum is 100000, limited to 65535; with g = 0.5 it
        // is 40000.
        const __m256 e0 = limit(_mm256_add_ps(t0, _mm256_mul_ps(mg, _mm256_sub_ps(s0, t0))), 65535.0f);
        const __m256 e1 = limit(_mm256_add_ps(t1, _mm256_mul_ps(mg, _mm256_sub_ps(s1, t1))), 65535.0f);
        const __m256 e2 = limit(_mm256_add_ps(t2, _mm256_mul_ps(mg, _mm256_sub_ps(s2, t2))), 65535.0f);
        store8(d + int64_t(x) * 3, _mm256_cvttps_epi32(e0), _mm256_cvttps_epi32(e1), _mm256_cvttps_epi32(e2));
    }
    return x;
}
#endif

template <bool Wide>
MP_LOOK_BODY void originalBlendRows(TaskFuncParams t)
{
    const OriginalBlendJob &job = *static_cast<const OriginalBlendJob *>(t.work);
    const Params *p = t.params;
    const float g = job.strength, lr = p->lumr, lg = p->lumg, lb = p->lumb;
    const SMTLaunchBlock &b = job.frame;
    // Runs of pixels in staged loops, the same floats in the same order as
    // per pixel. Each run is read whole before it is written (in place too).
    MP_LookRowRuns<Wide>(
        t, b,
        [&](const uint16_t *s, uint16_t *d, int w) MP_LOOK_ALWAYS {
            return MP_LOOK_WIDE_ROW(originalBlendWide(s, d, w, lr, lg, lb, g));
        },
        [&](const uint16_t *s, uint16_t *d, int n) MP_LOOK_ALWAYS {
            // T is the working image, S the unprocessed one. The loops run over all MP_OP_RUN
            // lanes whatever n is; n is given only to the loads and the store.
            MP_OP_Planes T, S, out;
            MP_OP_LoadUnitPlanes(d, n, T);
            MP_OP_LoadUnitPlanes(s, n, S);
            int index[MP_OP_RUN];
            float m[MP_OP_RUN];
            for (int i = 0; i < MP_OP_RUN; ++i)
                index[i] = MP_OP_IndexOf(T[1][i] * lg + T[0][i] * lr + T[2][i] * lb);
            MP_OP_Gather(MP_splineLut, index, m);
            for (int c = 0; c < 3; ++c)
                for (int i = 0; i < MP_OP_RUN; ++i)
                    out[c][i] = MP_OP_LimitUnits(T[c][i] + m[i] * g * (S[c][i] - T[c][i]));
            MP_OP_StoreUnitPlanes(d, n, out);
        });
}

MP_LOOK_WIDE_WORKER(MP_calcPixelOriginalBlend_Worker, originalBlendRows)

// Composes relative to the working image: the target pixel is the source
// colour of the blend, opacity and area steps.
void MP_calcPixelOriginalBlend_LayerWorker(TaskFuncParams t)
{
    const OriginalBlendJob &job = *static_cast<const OriginalBlendJob *>(t.work);
    const Params *p = t.params;
    const float g = job.strength;
    // Works in 0..1 floats, unlike the plain path, so the luminance is scaled back by 65535 for
    // the table lookup. T is copied out before d is written, since composing still needs the old
    // target.
    MP_OP_ForEachPixel(t, job.frame, [&](int x, int y, const uint16_t *s, uint16_t *d) {
        const float T[3] = {MP_ToFloat(d[0]), MP_ToFloat(d[1]), MP_ToFloat(d[2])};
        const float l = T[1] * p->lumg + T[0] * p->lumr + T[2] * p->lumb;
        const float m = MP_splineLut[MP_OP_WrapIndex(l * 65535.0f)];
        float e[3], c[3];
        for (int k = 0; k < 3; ++k)
            e[k] = T[k] + m * g * (MP_ToFloat(s[k]) - T[k]);
        MP_OP_ComposeMasked(c, T, e, x, y, job.frame, p);
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16(c[k]);
    });
}

// ---- Colour mix -------------------------------------------------------------------

struct ColorMixJob
{
    SMTLaunchBlock frame;
    float strength;   // m
    float colour[3];  // cr, cg, cb
    float factor;     // q = m / (luminance of the colour + 0.001)
};

// Filled by MP_calcPixelColorMix before its workers start and only read by them.
ColorMixJob g_mix;

inline void mixPixel(const float *o, const ColorMixJob &job, const Params *p, float *e)
{
    const float v = job.factor * (o[1] * p->lumg + o[0] * p->lumr + o[2] * p->lumb);
    const float keep = 1.0f - job.strength;
    for (int c = 0; c < 3; ++c)
        e[c] = MP_Limit(job.colour[c] * v + keep * o[c], 0.0f, 1.0f);
}

#if MP_LOOK_X86
// colorMixRows in groups of eight pixels; returns the pixels done.
MP_LOOK_AVX2_ROW int colorMixWide(const uint16_t *s, uint16_t *d, int w, float lr, float lg, float lb, float q,
                              float keep, const float *col)
{
    using namespace mp_look;
    const __m256 vr = _mm256_set1_ps(lr), vg = _mm256_set1_ps(lg), vb = _mm256_set1_ps(lb);
    const __m256 vq = _mm256_set1_ps(q), vkeep = _mm256_set1_ps(keep);
    const __m256 c0 = _mm256_set1_ps(col[0]), c1 = _mm256_set1_ps(col[1]), c2 = _mm256_set1_ps(col[2]);
    int x = 0;
    for (; x + 8 <= w; x += 8) {
        __m256 o0, o1, o2;
        // Unit floats here, unlike originalBlendWide, so the limits below are 1 and toU16 scales
        // the result back for the store.
        load8(s + int64_t(x) * 3, MP_INV65535, o0, o1, o2);
        const __m256 v = _mm256_mul_ps(
            vq, _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(o1, vg), _mm256_mul_ps(o0, vr)), _mm256_mul_ps(o2, vb)));
        const __m256 e0 = limit(_mm256_add_ps(_mm256_mul_ps(c0, v), _mm256_mul_ps(vkeep, o0)), 1.0f);
        const __m256 e1 = limit(_mm256_add_ps(_mm256_mul_ps(c1, v), _mm256_mul_ps(vkeep, o1)), 1.0f);
        const __m256 e2 = limit(_mm256_add_ps(_mm256_mul_ps(c2, v), _mm256_mul_ps(vkeep, o2)), 1.0f);
        store8(d + int64_t(x) * 3, toU16(e0), toU16(e1), toU16(e2));
    }
    return x;
}
#endif

template <bool Wide>
MP_LOOK_BODY void colorMixRows(TaskFuncParams t)
{
    const ColorMixJob &job = *static_cast<const ColorMixJob *>(t.work);
    const Params *p = t.params;
    // Copied into locals once per band; keep is the share of the original pixel that remains, the
    // complement of the strength.
    const float lr = p->lumr, lg = p->lumg, lb = p->lumb, q = job.factor, keep = 1.0f - job.strength;
    const float col[3] = {job.colour[0], job.colour[1], job.colour[2]};
    const SMTLaunchBlock &b = job.frame;
    // mixPixel over runs of pixels in staged loops: the same floats in the
    // same order, the limits as selects.
    MP_LookRowRuns<Wide>(
        t, b,
        [&](const uint16_t *s, uint16_t *d, int w) MP_LOOK_ALWAYS {
            return MP_LOOK_WIDE_ROW(colorMixWide(s, d, w, lr, lg, lb, q, keep, col));
        },
        [&](const uint16_t *s, uint16_t *d, int n) MP_LOOK_ALWAYS {
            MP_OP_Planes o, out;
            MP_OP_LoadPlanes(s, n, o);
            // v is computed once per pixel from all three source channels before any output
            // channel is formed, and the store follows the whole run, so working in place is
            // possible.
            for (int i = 0; i < MP_OP_RUN; ++i) {
                const float v = q * (o[1][i] * lg + o[0][i] * lr + o[2][i] * lb);
                for (int c = 0; c < 3; ++c)
                    out[c][i] = MP_OP_LimitUnit(col[c] * v + keep * o[c][i]);
            }
            MP_OP_StorePlanes(d, n, out);
        });
}

MP_LOOK_WIDE_WORKER(MP_calcPixelColorMix_Worker, colorMixRows)

void MP_calcPixelColorMix_LayerWorker(TaskFuncParams t)
{
    const ColorMixJob &job = *static_cast<const ColorMixJob *>(t.work);
    // Only the effect is supplied here; mixPixel gets the original pixel as o and returns the
    // unmasked result in e.
    MP_OP_MaskedRows<MP_WRITE_TRUNC>(
        t, job.frame, [&](const uint16_t *, const float *o, float *e) { mixPixel(o, job, t.params, e); });
}

} // namespace

int MP_calcPixelOriginalBlend(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    g_blend.frame = MP_OP_PrepareFrame(width, height, src, dst, params, kOriginalBlendRowBlend,
                                       KernelName::MP_calcPixelOriginalBlend);
    // The control's midpoint is neutral: 0.5 gives 0 and leaves the target as it is, 0.75 gives
    // 0.5 (halfway to the source where the mask is 1), and 0 gives -1.
    g_blend.strength = params->p[kOriginalBlendRowStrength][0] * 2.0f - 1.0f;
    const TaskFuncParams tfp = MP_OP_Task(params, &g_blend);
    // The curve table must be complete before the row phase, because both row workers look up
    // their mask in MP_splineLut.
    MP_OP_RunTable(MP_calcSplineLutRow1_Worker, tfp);
    MP_OP_RunLookRows(MP_calcPixelOriginalBlend_Worker, MP_calcPixelOriginalBlend_LayerWorker, tfp, g_blend.frame,
                      MP_PROGRESS_EVERY_8TH);
    return MP_SUCCESS;
}

int MP_calcPixelColorMix(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    g_mix.frame =
        MP_OP_PrepareFrame(width, height, src, dst, params, kColorMixRowBlend, KernelName::MP_calcPixelColorMix);
    const Params *p = params;
    // The colour's components start at index 2 of its row.
    float cr = p->p[kColorMixRowColour][2], cg = p->p[kColorMixRowColour][3], cb = p->p[kColorMixRowColour][4];
    // Black has no hue to scale, so equal channels stand in and the mix heads for a grey of the
    // pixel's luminance. Written as a negated comparison so that a NaN component also lands here.
    if (!(cr * cr + cg * cg + cb * cb > 0.0f))
        cr = cg = cb = 0.57734996f;
    g_mix.strength = p->p[kColorMixRowStrength][0];
    g_mix.colour[0] = cr;
    g_mix.colour[1] = cg;
    g_mix.colour[2] = cb;
    // Dividing by the colour's own luminance makes dark and bright versions of a colour mix in at
    // nearly the same brightness. The 0.001 keeps the division finite for very dark colours at
    // little cost elsewhere: a luminance of 0.5 still reaches 0.5 / 0.501 = 99.8 %.
    g_mix.factor = g_mix.strength / (cg * p->lumg + cr * p->lumr + cb * p->lumb + 0.001f);
    MP_OP_RunLookRows(MP_calcPixelColorMix_Worker, MP_calcPixelColorMix_LayerWorker, MP_OP_Task(params, &g_mix),
                      g_mix.frame, MP_PROGRESS_EVERY_8TH);
    return MP_SUCCESS;
}

MP_KernelRows MP_OriginalBlendRows()
{
    // At strength 0 the factor is 0 and keep is 1, so mixPixel returns the pixel itself.
    static constexpr MP_NeutralCondition kNeutralColorMix[] = {MP_AtMost(0, 0.0f), MP_AtMost(2, 0.001f)};
    // spline(1) has to agree with kOriginalBlendRowMask and with the row 1 table worker that
    // MP_calcPixelOriginalBlend runs. Static storage lets the table outlive the call.
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelOriginalBlend).haloOf(MP_HaloConstant(0)).spline(1)
            .areas(kOriginalBlendRowAreas).with(MP_KernelOriginalBlend),
        MP_KERNEL_DECLARATION(MP_calcPixelColorMix).neutralWhen(kNeutralColorMix).haloOf(MP_HaloConstant(0))
            .areas(kColorMixRowAreas),
    };
    return MP_DeclarationsOf(declarations);
}
