// Local contour (straight into the target: it reads neighbours only from the
// luminance plane) and colour contrast (it reads neighbouring source colours:
// straight into a target apart from the source, else into the scratch image,
// copied at the end). Tables: MP_splineLut (mask
// curve), the window range weights 1 / (d / 65535 + 0.01), MP_powerLUT (colour
// contrast's s x^(1 + 4x)) and the spatial weight table.
#include "operators/detail/local_contour.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "operators/bilateral_window.h"
#include "operators/contrast_window.h"
#include "operators/detail/denoise_color_lanes.h"
#include "operators/detail/window_colour_lanes512.h"
#include "operators/lut_workers.h"
#include "operators/operator_frame.h"
#include "operators/row_pieces.h"

namespace {

// Settings of one run. The entry points fill it completely before a worker starts, and the workers
// reach it through t.work as const, so tasks running side by side can read it without locking.
struct ContourJob
{
    SMTLaunchBlock frame;  // dst: the target (contour) or the scratch image (contrast)
    int radius, step;
    // Signed and zero at the neutral control value: (p - 0.5) * 3 for the contour, (p - 0.25) * 8
    // for the contrast.
    float strength;
    // One word per pixel, row after row without padding. It points into the block from
    // MP_GetBuffer and is not owned here.
    const uint16_t *luminance;
    bool pano;
    MP_GaussKernelWork kernel;
};

// Both operators share this one job and overwrite it at the start of a run, as they do the lookup
// tables, so two runs must not overlap.
ContourJob g_job;

// Here t.first and t.end are table indices, not rows. A task writes just its own slice, so the
// slices can be filled in parallel, but the tables must be complete before a pixel worker starts.
void MP_calcLocalContourLut_Worker(TaskFuncParams t)
{
    MP_SplineRowTable(t.params->p[kLocalContourRowMask], MP_splineLut, t.first, t.end);
    // The 0.01 bounds the weight where the luminances are equal: d = 0 gives 100, d = 65535 about
    // 0.99. Similar neighbours therefore dominate the mean, which keeps it from mixing the two
    // sides of a strong edge.
    MP_FillWindowRangeWeights(t.first, t.end, 0.01);
}

// The masked path reads the range-weight table of the local-contrast window.
void MP_calcLocalContourMaskedLut_Worker(TaskFuncParams t)
{
    // The masked pixel worker still looks up MP_splineLut, so the plain tables are built here too.
    MP_calcLocalContourLut_Worker(t);
    MP_calcLocalContrastRangeWeights(t.first, t.end);
}

// Adds the deviation curve to the contour tables. The strength is baked into the entries, so the
// job's strength must be set before this runs and the table is good for that run alone.
void MP_calcColorContrastLut_Worker(TaskFuncParams t)
{
    const ContourJob &job = *static_cast<const ContourJob *>(t.work);
    MP_calcLocalContourLut_Worker(t);
    for (int k = t.first; k < t.end; ++k) {
        const float x = float(k * (1.0 / 65535.0));
        // The exponent grows with x, so small deviations stay nearly linear while middle ones are
        // damped. With strength 2, x = 0.5 gives 2 * 0.5^3 = 0.25 and x = 1 gives 2.
        MP_powerLUT[k] = job.strength * std::pow(x, 1.0f + 4.0f * x);
    }
}

// ---- Local contour ---------------------------------------------------------------

// Effect colour at (x, y); false when the window is empty.
inline bool contourEffect(const ContourJob &job, const MP_BilateralLuminanceSums &sums, int x, int y, const float *o,
                          float *e)
{
    // The gain comes from the distance between the pixel's luminance and its window mean, and is
    // shared by the three channels. Example: luminance 0.5, mean 0.48 and strength 0.3 give a =
    // 0.02 * 20 * 0.3 = 0.12, so a channel at 0.5 becomes 0.5 + 0.12 * 0.25 = 0.53.
    const int w = job.frame.width;
    const int l0 = job.luminance[int64_t(y) * w + x];
    const float sa = sums.l, sg = sums.w;
    // Written as a negated test so that a NaN weight is refused along with zero. It also guards
    // the division below; e is left unset, so the caller must not read it after false.
    if (!(sg > 0.0f))
        return false;
    const float mu = (sa * MP_INV65535) / sg;
    // The absolute value drops the side of the edge: a positive strength brightens both the
    // lighter and the darker side, a negative one darkens both.
    const float a = std::fabs(float(l0) * MP_INV65535 - mu) * 20.0f * job.strength;
    const float v = MP_splineLut[l0];
    for (int k = 0; k < 3; ++k) {
        // The square spares dark channels, and black stays black. The limit comes before the mask
        // mix, so an overshoot cannot leak into pixels with a partial mask value.
        const float ce = MP_ClampUnit(o[k] + a * (o[k] * o[k]));
        e[k] = o[k] * (1.0f - v) + ce * v;
    }
    return true;
}

// Handles rows t.first to t.end - 1 in two steps: the window sums of a whole row, then the colours
// from them. It is for runs without masking, since it applies no area opacity and no blend.
void MP_calcPixelLocalContour_PlainWorker(TaskFuncParams t)
{
    const ContourJob &job = *static_cast<const ContourJob *>(t.work);
    const Params *p = t.params;
    const SMTLaunchBlock &b = job.frame;
    const int w = b.width;
    const int widest = MP_WindowMaxHalfWidth(job.radius, p);
    // One row of sums, reused for the rows of this task. The max keeps a negative width from
    // turning into a huge unsigned size.
    std::vector<MP_BilateralLuminanceSums> sums(size_t(std::max(w, 0)));
    for (int y = t.first; y < t.end; ++y) {
        // The window sums of the row first (neighbours share a walk).
        MP_SumBilateralLuminanceRow(y, w, b.height, job.radius, job.step, p, job.pano, job.luminance, widest,
                                    [](int d) { return MP_WindowRangeWeight(d); }, sums.data());
        const uint16_t *s = b.src + int64_t(y) * w * 3;
        uint16_t *d = b.dst + int64_t(y) * w * 3;
        for (int x = 0; x < w; ++x, s += 3, d += 3) {
            const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
            float e[3];
            if (!contourEffect(job, sums[size_t(x)], x, y, o, e)) {
                // The source words are copied as they are, with no trip through float.
                d[0] = s[0], d[1] = s[1], d[2] = s[2];  // empty window
                continue;
            }
            for (int k = 0; k < 3; ++k)
                d[k] = MP_ToU16Clamped(e[k]);
        }
    }
}

// ---- Colour contrast ----------------------------------------------------------------

// Effect colour at (x, y) with the centre luminance l0 (table index) and ln
// (0..1); false when the window is empty.
inline bool contrastEffect(const ContourJob &job, const MP_BilateralColourSums &sums, int l0, float ln,
                           const float *o, float *e)
{
    // Moves the luminance towards the channel's window mean, adds the curved deviation, and scales
    // the channel by the result over ln. Example with strength 3.5, ln = 0.4, o = 0.5, mean 0.4: q
    // = 0.5, the deviation 0.1 gives 3.5 * 0.1^1.4 = 0.139, b = 0.2 + 0.2 + 0.139 = 0.539, and ce
    // = 0.5 * 0.539 / 0.401 = 0.672.
    const float sg = sums.w;
    const float *sc = sums.c;
    if (!(sg > 0.0f))
        return false;
    const float q = job.strength / 7.0f;
    // One factor both divides by the weight and brings the sums from 0..65535 to 0..1, so the
    // channels share a single division.
    const float f = (1.0f / sg) * MP_INV65535;
    const float v = MP_splineLut[l0];
    for (int k = 0; k < 3; ++k) {
        const float mu = sc[k] * f;
        const float dc = o[k] - mu;
        // The table holds magnitudes only; the sign of dc is put back in the next line. The index
        // is limited because a lookup past 65535 would leave the table.
        const float pk = MP_powerLUT[MP_ClampIndex(std::fabs(dc) * 65535.0f, 65535)];
        const float b = ln * (1.0f - q) + mu * q + (dc >= 0.0f ? pk : -pk);
        // The 0.001 keeps the divisor above zero for a black pixel. b can be negative or large, so
        // the quotient is limited before it is mixed by the mask.
        const float ce = MP_ClampUnit(o[k] * b / (ln + 0.001f));
        e[k] = o[k] * (1.0f - v) + ce * v;
    }
    return true;
}

// Walks the window for this single pixel instead of reading sums prepared for a row. The layer
// worker uses it, as it can then skip the walk for pixels outside the areas.
inline bool contrastEffect(const ContourJob &job, const Params *p, int x, int y, int l0, float ln, const float *o,
                           float *e)
{
    const MP_BilateralColourSums sums =
        MP_SumBilateralColours(x, y, job.frame.width, job.frame.height, job.radius, job.step, p, job.pano,
                               job.luminance, job.frame.src, l0, MP_WindowRangeWeight);
    return contrastEffect(job, sums, l0, ln, o, e);
}

#if defined(MP_BILATERAL_AVX2)
// The plain pixels x .. x + 7 of a row from their sum planes, one pixel to a
// lane: the operations of contrastEffect in the same order (the limits as
// maxps/minps with the scalar operand order, the tables gathered, -pk by its
// sign bit). False, with nothing written, when a window is empty: those
// pixels go one at a time.
__attribute__((target("avx2"))) bool contrastPixels8(const ContourJob &job, const uint16_t *luminance,
                                                     const uint16_t *s, uint16_t *d, const MP_ColourSumRows &rows,
                                                     int x)
{
    const __m256 zero = _mm256_setzero_ps(), one = _mm256_set1_ps(1.0f), inv = _mm256_set1_ps(MP_INV65535);
    const __m256 sg = _mm256_loadu_ps(rows.w + x);
    // All eight lanes must pass. The ordered compare is false for NaN, which matches the negated
    // test of the scalar code.
    if (_mm256_movemask_ps(_mm256_cmp_ps(sg, zero, _CMP_GT_OQ)) != 0xFF)
        return false;
    // -0.0f has just the sign bit set: andnot with it gives the absolute value, xor with it the
    // negation.
    const __m256 sign = _mm256_set1_ps(-0.0f), top = _mm256_set1_ps(65535.0f);
    const __m256 q = _mm256_set1_ps(job.strength / 7.0f);
    const __m256 f = _mm256_mul_ps(_mm256_div_ps(one, sg), inv);
    // Reads exactly eight words, so the caller must ensure x + 8 <= width; near the end of the
    // plane a longer read would leave it.
    const __m256i l0 = _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(luminance + x)));
    const __m256 v = _mm256_i32gather_ps(MP_splineLut, l0, 4);
    const __m256 ln = _mm256_mul_ps(_mm256_cvtepi32_ps(l0), inv);
    // The terms that do not depend on the channel are taken out of the loop. The sum for b keeps
    // the scalar grouping, (ln * (1 - q) + mu * q) + pk, because another grouping could round
    // differently.
    const __m256 lnq = _mm256_mul_ps(ln, _mm256_sub_ps(one, q));
    const __m256 den = _mm256_add_ps(ln, _mm256_set1_ps(0.001f));
    const __m256 keep = _mm256_sub_ps(one, v);
    __m128i w[3];
    MP_SplitRgb48x8(s, &w[0], &w[1], &w[2]);
    for (int k = 0; k < 3; ++k) {
        const __m256 o = _mm256_mul_ps(MP_WordsToFloat8(w[k]), inv);
        const __m256 mu = _mm256_mul_ps(_mm256_loadu_ps(rows.c[k] + x), f);
        const __m256 dc = _mm256_sub_ps(o, mu);
        // The limit comes before the conversion so that each gathered index lies in 0..65535.
        // Truncation, not rounding, picks the entry.
        const __m256i at =
            _mm256_cvttps_epi32(MP_Limit8(_mm256_mul_ps(_mm256_andnot_ps(sign, dc), top), zero, top));
        const __m256 pk = _mm256_i32gather_ps(MP_powerLUT, at, 4);
        // The blend takes pk where dc >= 0 and the negated value elsewhere, so a deviation of
        // exactly zero counts as positive, as in the scalar code.
        const __m256 spk = _mm256_blendv_ps(_mm256_xor_ps(pk, sign), pk, _mm256_cmp_ps(dc, zero, _CMP_GE_OQ));
        const __m256 b = _mm256_add_ps(_mm256_add_ps(lnq, _mm256_mul_ps(mu, q)), spk);
        const __m256 ce = MP_Limit8(_mm256_div_ps(_mm256_mul_ps(o, b), den), zero, one);
        w[k] = MP_PackWords8(MP_ToU16Clamped8(_mm256_add_ps(_mm256_mul_ps(o, keep), _mm256_mul_ps(ce, v))));
    }
    MP_JoinRgb48x8(w[0], w[1], w[2], d);
    return true;
}
#endif

#if defined(MP_BILATERAL_AVX2)
// contrastPixels8 for the sixteen pixels x .. x + 15 in AVX-512 lanes (the
// same operations per lane; -pk by flipping the sign bit).
// (GCC 12's AVX-512 headers leave their undefined start values to warnings
// that mean nothing here.)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
__attribute__((target("avx512f,avx512bw"))) bool contrastPixels16(const ContourJob &job, const uint16_t *luminance,
                                                                  const uint16_t *s, uint16_t *d,
                                                                  const MP_ColourSumRows &rows, int x)
{
    const __m512 zero = _mm512_setzero_ps(), one = _mm512_set1_ps(1.0f), inv = _mm512_set1_ps(MP_INV65535);
    const __m512 sg = _mm512_loadu_ps(rows.w + x);
    // The compare yields one bit per pixel, so 0xFFFF means that all sixteen windows have weight.
    // Otherwise the caller retries with eight lanes, then with one pixel.
    if (_mm512_cmp_ps_mask(sg, zero, _CMP_GT_OQ) != 0xFFFF)
        return false;
    // Kept as integers because the xor on float vectors of this width needs AVX512DQ, which the
    // target attribute does not name.
    const __m512i sign = _mm512_set1_epi32(int(0x80000000u));
    const __m512 top = _mm512_set1_ps(65535.0f);
    const __m512 q = _mm512_set1_ps(job.strength / 7.0f);
    const __m512 f = _mm512_mul_ps(_mm512_div_ps(one, sg), inv);
    const __m512i l0 = _mm512_cvtepu16_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(luminance + x)));
    // The index comes before the table here, the reverse of the argument order of the AVX2 gather
    // above.
    const __m512 v = _mm512_i32gather_ps(l0, MP_splineLut, 4);
    const __m512 ln = _mm512_mul_ps(_mm512_cvtepi32_ps(l0), inv);
    const __m512 lnq = _mm512_mul_ps(ln, _mm512_sub_ps(one, q));
    const __m512 den = _mm512_add_ps(ln, _mm512_set1_ps(0.001f));
    const __m512 keep = _mm512_sub_ps(one, v);
    __m512i w[3];
    MP_SplitRgb48x16(s, &w[0], &w[1], &w[2]);
    for (int k = 0; k < 3; ++k) {
        // The split into sixteen already delivers 32-bit lanes, so they convert directly; the
        // eight-pixel version has 16-bit words and must widen them first.
        const __m512 o = _mm512_mul_ps(_mm512_cvtepi32_ps(w[k]), inv);
        const __m512 mu = _mm512_mul_ps(_mm512_loadu_ps(rows.c[k] + x), f);
        const __m512 dc = _mm512_sub_ps(o, mu);
        const __m512i at = _mm512_cvttps_epi32(MP_Limit16(_mm512_mul_ps(_mm512_abs_ps(dc), top), zero, top));
        const __m512 pk = _mm512_i32gather_ps(at, MP_powerLUT, 4);
        const __m512 npk = _mm512_castsi512_ps(_mm512_xor_si512(_mm512_castps_si512(pk), sign));
        // A set mask bit selects the last argument, so pk goes to the lanes with dc >= 0 and npk
        // to the others.
        const __m512 spk = _mm512_mask_blend_ps(_mm512_cmp_ps_mask(dc, zero, _CMP_GE_OQ), npk, pk);
        const __m512 b = _mm512_add_ps(_mm512_add_ps(lnq, _mm512_mul_ps(mu, q)), spk);
        const __m512 ce = MP_Limit16(_mm512_div_ps(_mm512_mul_ps(o, b), den), zero, one);
        w[k] = MP_ToU16Clamped16(_mm512_add_ps(_mm512_mul_ps(o, keep), _mm512_mul_ps(ce, v)));
    }
    MP_JoinRgb48x16(&w[0], &w[1], &w[2], d);
    return true;
}
#pragma GCC diagnostic pop
#endif

// Sums a row into planes, then turns them into colours with the widest step that fits. The lane
// versions and the scalar tail read the same planes, so a pixel can be handled by either.
void MP_calcPixelColorContrast_PlainWorker(TaskFuncParams t)
{
    const ContourJob &job = *static_cast<const ContourJob *>(t.work);
    const Params *p = t.params;
    const SMTLaunchBlock &b = job.frame;
    const int w = b.width;
    const int widest = MP_WindowMaxHalfWidth(job.radius, p);
    const int right = MP_WindowRightReach(job.radius, job.step, p);
#if defined(MP_BILATERAL_AVX2)
    // The sixteen-pixel path is tried only where AVX2 is present too, since the loop falls back to
    // eight pixels when sixteen do not fit or hold an empty window.
    const bool wide = MP_BilateralHasAvx2(), wider = wide && MP_HasRgb48Lanes16();
#endif
    // The window sums of a row first, one plane each (neighbours share a
    // walk; sixteen pixels in lanes on AVX-512 processors, else eight on
    // AVX2 ones), then each pixel from its own sums, sixteen or eight at a
    // time where it can.
    const size_t n = size_t(std::max(w, 0));
    // Four planes in one allocation: the weights, then the three colour sums. With width 100 the
    // weights take entries 0..99 and the first colour 100..199.
    std::vector<float> planes(n * 4u);
    const MP_ColourSumRows rows{planes.data(), {planes.data() + n, planes.data() + 2 * n, planes.data() + 3 * n}};
    // A second view of the same storage in the form the sixteen-lane walk takes. Whichever walk
    // fills the row, the code below reads it through rows.
    const MP_ColourSumPlanes sums{rows.w, rows.c[0], rows.c[1], rows.c[2], nullptr};
    for (int y = t.first; y < t.end; ++y) {
        const auto range = [](int d) { return MP_WindowRangeWeight(d); };
        // A false result means the row was not summed this way, and the other walk then has to
        // fill the planes before they are read.
        if (!MP_SumTableColoursRow16<false>(y, w, b.height, job.radius, job.step, p, job.pano, job.luminance, b.src,
                                            widest, right, MP_windowRangeTable + 65536, range, sums))
            MP_SumTableColoursRow(y, w, b.height, job.radius, job.step, p, job.pano, job.luminance, b.src, widest,
                                  right, MP_windowRangeTable + 65536, range, rows);
        const uint16_t *s = b.src + int64_t(y) * w * 3;
        uint16_t *d = b.dst + int64_t(y) * w * 3;
        const uint16_t *centre = job.luminance + int64_t(y) * w;
        // x advances by 16, 8 or 1: a width of 30 goes as 16, 8 and six single pixels. An empty
        // window holds up only its surroundings: with one at x = 10 and both lane widths
        // available, 0..7 go as eight, 8, 9 and 10 singly, and sixteen are tried again from 11.
        for (int x = 0; x < w;) {
#if defined(MP_BILATERAL_AVX2)
            if (wider && x + 16 <= w && contrastPixels16(job, centre, s + 3 * x, d + 3 * x, rows, x)) {
                x += 16;
                continue;
            }
            if (wide && x + 8 <= w && contrastPixels8(job, centre, s + 3 * x, d + 3 * x, rows, x)) {
                x += 8;
                continue;
            }
#endif
            const uint16_t *sx = s + 3 * x;
            uint16_t *dx = d + 3 * x;
            const float o[3] = {MP_ToFloat(sx[0]), MP_ToFloat(sx[1]), MP_ToFloat(sx[2])};
            const int l0 = centre[x];
            // Hides the plane view of the same name: from here on, sums means the values of this
            // one pixel.
            const MP_BilateralColourSums sums{rows.w[x], {rows.c[0][x], rows.c[1][x], rows.c[2][x]}};
            // Stepped here so that the empty-window exit below advances as well. After this line x
            // names the next pixel, so the rest must use sx, dx, l0 and sums.
            ++x;
            float e[3];
            if (!contrastEffect(job, sums, l0, float(l0) * MP_INV65535, o, e)) {
                dx[0] = sx[0], dx[1] = sx[1], dx[2] = sx[2];
                continue;
            }
            for (int k = 0; k < 3; ++k)
                dx[k] = MP_ToU16Clamped(e[k]);
        }
    }
}

// The contrast with areas, masks or blending, one pixel at a time. It reads neighbours from
// job.frame.src while writing d, so the two images must not overlap.
void MP_calcPixelColorContrast_LayerWorker(TaskFuncParams t)
{
    const ContourJob &job = *static_cast<const ContourJob *>(t.work);
    const Params *p = t.params;
    MP_OP_ForEachPixel(t, job.frame, [&](int x, int y, const uint16_t *s, uint16_t *d) {
        const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
        // Tested before the window walk, which is the costly part: a pixel with zero opacity never
        // needs its neighbours.
        if (p->geometry_needed != 0 &&
            !(MP_calcGeometryMethodOpacity(x, y, job.frame.width, job.frame.height, kColorContrastRowAreas, p) > 0.0f)) {
            for (int k = 0; k < 3; ++k)
                d[k] = MP_ToU16(o[k]);
            return;
        }
        // The centre luminance from the pixel itself, not from the plane.
        const float ln = p->lumr * o[0] + p->lumg * o[1] + p->lumb * o[2];
        // The weighted sum is not sure to stay within 0..1, so the index is limited before it
        // reaches the tables; ln itself stays unlimited.
        const int l0 = MP_ClampIndex(65535.0f * ln, 65535);
        float e[3], c[3];
        if (!contrastEffect(job, p, x, y, l0, ln, o, e)) {
            d[0] = s[0], d[1] = s[1], d[2] = s[2];
            return;
        }
        // The effect is composed with the original first and limited to the 16-bit range only on
        // writing.
        MP_OP_ComposeMasked(c, o, e, x, y, job.frame, p);
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16Clamped(c[k]);
    });
}

} // namespace

// The contour with area opacity and blending. It takes its own job type with the area row in it
// and reads nothing from g_job; the caller must have filled the luminance plane, the mask curve
// and the range weights of the contrast window.
void MP_calcPixelLocalContour_MaskedWorker(TaskFuncParams t)
{
    const MP_LocalContourJob &job = *static_cast<const MP_LocalContourJob *>(t.work);
    const Params *p = t.params;
    const bool pano = MP_UI_GetPanoramaMode() != 0;
    const SMTLaunchBlock &b = job.frame;
    const float k = job.strength;
    MP_OP_ForEachPixel(t, b, [&](int x, int y, const uint16_t *s, uint16_t *d) {
        const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
        // Without areas the opacity is full, so the test below then depends on the window weight
        // alone.
        float g = 1.0f;
        if (p->geometry_needed != 0)
            g = MP_calcGeometryMethodOpacity(x, y, b.width, b.height, job.areaRow, p);
        const int64_t at = int64_t(y) * b.width + x;
        const int lum = job.luminance[at];
        // Both start at zero because the walk is skipped outside the areas.
        float sw = 0.0f, sl = 0.0f;
        if (g > 0.0f)
            MP_ContrastWindowSums(job.luminance, b.width, b.height, job.radius, job.step, p, pano, x, y, &sw, &sl);
        // Outside every area, or an empty window: the pixel stays.
        if (!(g > 0.0f) || !(sw > 0.0f)) {
            for (int i = 0; i < 3; ++i)
                d[i] = MP_ToU16(o[i]);
            return;
        }
        const float mn = (sl / 65535.0f) / sw;
        const float l0 = float(lum) / 65535.0f;
        // The same gain as in contourEffect, with the luminance taken from the plane.
        const float f = 20.0f * k * std::fabs(l0 - mn);
        const float v = MP_splineLut[lum];
        float e[3], c[3];
        for (int i = 0; i < 3; ++i)
            e[i] = MP_ClampUnit(o[i] + f * (o[i] * o[i])) * v + o[i] * (1.0f - v);
        // The opacity found above is handed on, so it is not worked out twice for a pixel.
        MP_ContrastBlend(c, o, e, g, b);
        for (int i = 0; i < 3; ++i)
            d[i] = MP_ToU16Clamped(c[i]);
    });
}

// Returns MP_OUTOFMEMORY before the job or the target is touched. Otherwise the order is fixed:
// job, luminance plane, kernel, tables, then pixels.
int MP_calcPixelLocalContour(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    const MP_WindowRadius wr = MP_WindowRadiusOf(params->p[kLocalContourRowRadius][0], params);
    uint16_t *plane = static_cast<uint16_t *>(MP_GetBuffer(uint64_t(MP_PixelCount(width, height)) * 2u));
    if (!plane)
        return MP_OUTOFMEMORY;
    g_job.frame = MP_OP_PrepareFrame(width, height, src, dst, params, kLocalContourRowCombo,
                                     KernelName::MP_calcPixelLocalContour);
    g_job.radius = wr.radius;
    g_job.step = wr.step;
    // A control value of 0.5 gives 0, 0.7 gives 0.6 and 0.3 gives -0.6.
    g_job.strength = (params->p[kLocalContourRowStrength][0] - 0.5f) * 3.0f;
    g_job.luminance = plane;
    g_job.pano = MP_UI_GetPanoramaMode() != 0;
    // Must finish before the first target row is written: when the target is the source, a plane
    // filled later would hold luminances of finished pixels.
    MP_OP_FillLuminancePlane(width, height, src, plane, params);
    MP_FillWindowKernel(wr.radius, params, &g_job.kernel);
    const TaskFuncParams tfp = MP_OP_Task(params, &g_job);
    if (!MP_OP_UseMasked(g_job.frame, params)) {
        MP_OP_RunTable(MP_calcLocalContourLut_Worker, tfp);
        MP_OP_RunBandedRows(MP_calcPixelLocalContour_PlainWorker, tfp, height, MP_PROGRESS_EVERY_BAND);
        return MP_SUCCESS;
    }
    MP_OP_RunTable(MP_calcLocalContourMaskedLut_Worker, tfp);
    // This job lies on the stack, so the banded run has to be over before the function returns.
    MP_LocalContourJob masked{g_job.frame, wr.radius, wr.step, g_job.strength, plane, kLocalContourRowAreas};
    MP_OP_RunBandedRows(MP_calcPixelLocalContour_MaskedWorker, MP_OP_Task(params, &masked), height,
                        MP_PROGRESS_EVERY_BAND);
    return MP_SUCCESS;
}

// Prepares job, tables and luminance plane, then runs one of the two pixel workers. A failed
// allocation returns before the target is written.
int MP_calcPixelColorContrast(int width, int height, uint16_t *src, uint16_t *dst, int, int bytesOut,
                              Params *params)
{
    const MP_WindowRadius wr = MP_WindowRadiusOf(params->p[kColorContrastRowRadius][0], params);
    const size_t pixels = MP_PixelCount(width, height);
    // The workers read only the source and its luminance plane: a target
    // that shares no byte with the source is written directly, else a
    // scratch image after the plane, copied at the end. Both lie in the
    // engine's scratch block, which it keeps between runs.
    const bool direct = MP_OP_Apart(src, dst, pixels * 6u);
    // At least six bytes per pixel are reserved even for a smaller bytesOut. For a million pixels
    // that means 2 million bytes for the plane and, if not direct, 6 million or more for the
    // image.
    const size_t imageBytes = direct ? 0 : pixels * size_t(std::max(bytesOut, 6));
    uint16_t *plane = static_cast<uint16_t *>(MP_GetBuffer(uint64_t(pixels) * 2u + imageBytes));
    if (!plane)
        return MP_OUTOFMEMORY;
    // The pointer counts words, so adding pixels skips exactly the two bytes per pixel of the
    // plane.
    uint16_t *scratch = direct ? dst : plane + pixels;
    g_job.frame = MP_OP_PrepareFrame(width, height, src, scratch, params, kColorContrastRowCombo,
                                     KernelName::MP_calcPixelColorContrast);
    g_job.radius = wr.radius;
    g_job.step = wr.step;
    // A control value of 0.25 gives 0, 0.5 gives 2 and 0 gives -2. It has to be set before the
    // table run below, which multiplies it into MP_powerLUT.
    g_job.strength = (params->p[kColorContrastRowStrength][0] - 0.25f) * 8.0f;
    g_job.luminance = plane;
    g_job.pano = MP_UI_GetPanoramaMode() != 0;
    MP_FillWindowKernel(wr.radius, params, &g_job.kernel);
    const TaskFuncParams tfp = MP_OP_Task(params, &g_job);
    MP_OP_RunTable(MP_calcColorContrastLut_Worker, tfp);
    MP_OP_FillLuminancePlane(width, height, src, plane, params);
    MP_OP_RunRowPieces(MP_OP_UseMasked(g_job.frame, params) ? MP_calcPixelColorContrast_LayerWorker
                                                            : MP_calcPixelColorContrast_PlainWorker,
                       tfp, height);
    if (!direct)
        MP_OP_CopyRows(dst, scratch, width, height);
    return MP_SUCCESS;
}

// Declares both operators for the dispatcher. The arrays are static, so they outlive the call. The
// neutral values 0.5 and 0.25 are those at which the strength formulas above give zero; a change
// to one needs the same change to the other.
MP_KernelRows MP_LocalContourRows()
{
    static constexpr MP_NeutralCondition kNeutralLocalContour[] = {
        MP_Near(1, 0.5f, 0.001f), MP_AtMost(3, 0.001f),
    };
    static constexpr MP_NeutralCondition kNeutralColorContrast[] = {
        MP_Near(1, 0.25f, 0.001f), MP_AtMost(3, 0.001f),
    };
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelLocalContour).deviceDisabled(28).neutralWhen(kNeutralLocalContour)
            .haloOf(MP_HaloScaledControl(500.0f)).spline(2).areas(kLocalContourRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelColorContrast).deviceDisabled(27).neutralWhen(kNeutralColorContrast)
            .haloOf(MP_HaloScaledControl(500.0f)).spline(2).areas(kColorContrastRowAreas),
    };
    return MP_DeclarationsOf(declarations);
}
