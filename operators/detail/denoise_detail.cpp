// Colour clouds, banding and flatten. Colour clouds and banding read
// neighbouring source colours and write the target directly when it lies
// apart from the source, else build their result in the scratch image;
// flatten reads only the plane around a pixel and writes the target. Tables:
// MP_splineLut (mask curve), the window range weights 1 / (d / 65535 + 0.01)
// and the detail curve P in MP_workLut.
#include "operators/detail/denoise_detail.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "operators/bilateral_window.h"
#include "operators/detail/denoise_color_lanes.h"
#include "operators/detail/window_colour_lanes512.h"
#include "operators/lut_workers.h"
#include "operators/operator_frame.h"
#include "operators/rgb48_lanes.h"
#include "operators/row_pieces.h"

namespace {

// The member picks the curve exponent in the table worker, and it selects between the clouds and
// banding mixes inside the shared bilateral workers. Flatten has pixel workers of its own and uses
// the value only in the table phase.
enum class Member { Clouds, Banding, Flatten };

// Everything one run's workers need besides Params. The entry functions fill it completely before
// any task starts, and the workers then reach it through t.work as const, so no locking is needed
// while rows run in parallel.
struct DetailJob
{
    SMTLaunchBlock frame;
    int radius, step;
    float strength;
    // One 16-bit luminance per pixel, width * height in row order. It points into the engine's
    // scratch block, so the job does not own it and it is good only for the current run.
    const uint16_t *luminance;
    bool pano;
    Member member;
    MP_GaussKernelWork kernel;
};

// All three entry points share this one job and overwrite it at the start, so a run has to finish
// before the next one begins.
DetailJob g_job;

// The range weight and float(|d|) of each |d|, side by side for the window
// walk of colour clouds and banding (the distance sum is the walk's extra
// sum).
alignas(64) float g_rangeDistance[2 * 65536];

// Detail curves: the exponent's constants are single-precision values used in
// double precision; colour clouds squares the rounded power and rounds again.
void MP_calcDetailDenoiseLut_Worker(TaskFuncParams t)
{
    const DetailJob &job = *static_cast<const DetailJob *>(t.work);
    MP_SplineRowTable(t.params->p[kDetailDenoiseRowMask], MP_splineLut, t.first, t.end);
    const double s = job.strength;
    double e;
    // A larger exponent lowers P for every ratio below 1 and so smooths more. At s = 1 clouds gets
    // e = 2 and the later squaring makes it act as 4, while banding and flatten get 1.5. For k =
    // 16384, a ratio of about 0.25, that gives P of about 0.004 for clouds and 0.125 for the other
    // two.
    switch (job.member) {
    case Member::Clouds: e = double(0.05f) + double(1.95f) * s; break;
    case Member::Banding: e = double(0.05f) + double(1.45f) * s; break;
    default: e = double(0.01f) + double(1.49f) * s; break;
    }
    // Flatten counts each window sample equally, so it needs neither the range weights nor the
    // paired table.
    if (job.member != Member::Flatten) {
        MP_FillWindowRangeWeights(t.first, t.end, 0.01);
        for (int k = t.first; k < t.end; ++k) {
            // This must come after the fill above, since it copies the weights just made for this
            // slice. Zero difference sits at index 65536 of the window table. The pair for k = 0
            // is therefore (100, 0), and for k = 65535 it is about (0.99, 65535).
            g_rangeDistance[2 * k] = MP_windowRangeTable[65536 + k];
            g_rangeDistance[2 * k + 1] = float(k);
        }
    }
    // Entry 0 is 0 for a positive exponent, so a window without luminance variation takes the
    // smoothed value entirely. The top entry is about 1, which keeps the pixel as it was.
    for (int k = t.first; k < t.end; ++k) {
        float pk = float(std::pow(double(k) * (1.0 / 65535.0), e));
        if (job.member == Member::Clouds)
            pk = pk * pk;
        MP_workLut[k] = pk;
    }
}
// The names each member's table phase runs under.
void MP_calcColorCloudsLut_Worker(TaskFuncParams t) { MP_calcDetailDenoiseLut_Worker(t); }
void MP_calcDeNoiseBandingLut_Worker(TaskFuncParams t) { MP_calcDetailDenoiseLut_Worker(t); }
void MP_calcDeNoiseFlattenLut_Worker(TaskFuncParams t) { MP_calcDetailDenoiseLut_Worker(t); }

// Raw sums, not yet divided: g is the total weight, d the weighted absolute luminance distance and
// c the weighted colours in 16-bit units. A g of zero means that no sample was found, so check it
// before forming 1 / g.
struct WindowSums
{
    float g, d, c[3];
};

// Bilateral sums of colour clouds and banding around (x, y), centre l0.
inline WindowSums bilateralSums(const DetailJob &job, const Params *p, int x, int y, int l0)
{
    const int w = job.frame.width;
    const uint16_t *src = job.frame.src;
    WindowSums a{0.0f, 0.0f, {0.0f, 0.0f, 0.0f}};
    // The helper returns the weight and colour sums, and the callback adds the distance sum during
    // the same walk. The distance is made absolute so that brighter and darker neighbours do not
    // cancel: +100 and -100 at equal weight g add 200 g, not 0.
    const MP_BilateralColourSums sums = MP_SumBilateralColours(
        x, y, w, job.frame.height, job.radius, job.step, p, job.pano, job.luminance, src, l0, MP_WindowRangeWeight,
        [&](float g, int dl) { a.d += g * float(dl < 0 ? -dl : dl); });
    a.g = sums.w;
    a.c[0] = sums.c[0];
    a.c[1] = sums.c[1];
    a.c[2] = sums.c[2];
    return a;
}

// p = P[trunc(min(D / G * 32, 65535))].
inline float detailWeight(const WindowSums &a)
{
    // Needs a.g above zero. A mean distance of 100 units reads entry 3200. From about 2048 units
    // on the product reaches the limit, so any stronger variation uses the last entry and the
    // pixel is kept.
    return MP_workLut[MP_ClampIndex(std::min(a.d * (1.0f / a.g) * 32.0f, 65535.0f), 65535)];
}

#if defined(MP_BILATERAL_AVX2)
// The plain pixels x .. x + 7 of a row from their sum planes, one pixel to a
// lane: the operations of the single-pixel code below in the same order (the
// limits as minps/maxps with the scalar operand order, the tables gathered).
// False, with nothing written, when a window is empty: those pixels go one
// at a time.
template <bool Clouds>
__attribute__((target("avx2"))) bool detailPixels8(const Params *p, const uint16_t *luminance, const uint16_t *s,
                                                   uint16_t *d, const MP_BilateralSumPlanes &sums, int x)
{
    const __m256 g = _mm256_loadu_ps(sums.w + x);
    const __m256 zero = _mm256_setzero_ps(), one = _mm256_set1_ps(1.0f), top = _mm256_set1_ps(65535.0f);
    // All eight lanes must hold a positive weight. The ordered compare is also false for NaN,
    // which matches the scalar test !(a.g > 0.0f), so both paths treat the same pixels as empty.
    if (_mm256_movemask_ps(_mm256_cmp_ps(g, zero, _CMP_GT_OQ)) != 0xFF)
        return false;
    // The reciprocal is taken once and multiplied in, as in the scalar code. Dividing each sum by
    // g directly could round differently, and then a pixel's result would depend on which path
    // handled it.
    const __m256 ig = _mm256_div_ps(one, g);
    const __m256 ratio = _mm256_mul_ps(_mm256_mul_ps(_mm256_loadu_ps(sums.q + x), ig), _mm256_set1_ps(32.0f));
    const __m256i at = _mm256_cvttps_epi32(MP_Limit8(_mm256_min_ps(top, ratio), zero, top));
    const __m256 pw = _mm256_i32gather_ps(MP_workLut, at, 4);
    // The centre values are zero-extended 16-bit words, so as gather indices they stay within
    // 0..65535 without a further limit.
    const __m256i l0 = _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(luminance + x)));
    const __m256 v = _mm256_i32gather_ps(MP_splineLut, l0, 4);
    const __m256 c[3] = {_mm256_loadu_ps(sums.r + x), _mm256_loadu_ps(sums.g + x), _mm256_loadu_ps(sums.b + x)};
    __m128i w[3];
    MP_SplitRgb48x8(s, &w[0], &w[1], &w[2]);
    __m256 o[3];
    for (int k = 0; k < 3; ++k)
        o[k] = MP_WordsToFloat8(w[k]);
    if (Clouds) {
        const __m256 fa = _mm256_mul_ps(ig, _mm256_sub_ps(one, pw));
        __m256 ec[3];
        for (int k = 0; k < 3; ++k)
            ec[k] = _mm256_add_ps(_mm256_mul_ps(c[k], fa), _mm256_mul_ps(o[k], pw));
        const __m256 lum = _mm256_add_ps(
            _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(_mm256_set1_ps(p->lumr), ec[0]),
                                        _mm256_mul_ps(_mm256_set1_ps(p->lumg), ec[1])),
                          _mm256_mul_ps(_mm256_set1_ps(p->lumb), ec[2])),
            _mm256_set1_ps(0.001f));
        // The luminance ratio and the mask value are folded into one factor for the mixed colour,
        // and the original pixel gets the remaining 1 - v. The limit to 0..65535 comes only after
        // both parts are added.
        const __m256 qv = _mm256_mul_ps(_mm256_div_ps(_mm256_cvtepi32_ps(l0), lum), v);
        const __m256 keep = _mm256_sub_ps(one, v);
        for (int k = 0; k < 3; ++k)
            w[k] = MP_PackWords8(_mm256_cvttps_epi32(
                MP_Limit8(_mm256_add_ps(_mm256_mul_ps(ec[k], qv), _mm256_mul_ps(o[k], keep)), zero, top)));
    } else {
        // The mask is folded into both factors, whose shares add up to 1. With pw = 0.25 and v =
        // 0.5 the window mean gets 0.75 * 0.5 = 0.375 and the pixel gets 0.125 + 0.5 = 0.625.
        const __m256 fa = _mm256_mul_ps(_mm256_mul_ps(ig, _mm256_sub_ps(one, pw)), v);
        const __m256 fb = _mm256_add_ps(_mm256_mul_ps(pw, v), _mm256_sub_ps(one, v));
        for (int k = 0; k < 3; ++k)
            w[k] = MP_PackWords8(_mm256_cvttps_epi32(
                MP_Limit8(_mm256_add_ps(_mm256_mul_ps(c[k], fa), _mm256_mul_ps(o[k], fb)), zero, top)));
    }
    MP_JoinRgb48x8(w[0], w[1], w[2], d);
    return true;
}
#endif

#if defined(MP_BILATERAL_AVX2)
// detailPixels8 for the sixteen pixels x .. x + 15 in AVX-512 lanes (the
// same operations per lane).
// (GCC 12's AVX-512 headers leave their undefined start values to warnings
// that mean nothing here.)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
template <bool Clouds>
__attribute__((target("avx512f,avx512bw"))) bool detailPixels16(const Params *p, const uint16_t *luminance,
                                                                const uint16_t *s, uint16_t *d,
                                                                const MP_BilateralSumPlanes &sums, int x)
{
    const __m512 g = _mm512_loadu_ps(sums.w + x);
    const __m512 zero = _mm512_setzero_ps(), one = _mm512_set1_ps(1.0f), top = _mm512_set1_ps(65535.0f);
    // One empty window among the sixteen rejects the whole group. The caller then tries the first
    // eight of them with detailPixels8 before it falls back to a single pixel.
    if (_mm512_cmp_ps_mask(g, zero, _CMP_GT_OQ) != 0xFFFF)
        return false;
    const __m512 ig = _mm512_div_ps(one, g);
    const __m512 ratio = _mm512_mul_ps(_mm512_mul_ps(_mm512_loadu_ps(sums.q + x), ig), _mm512_set1_ps(32.0f));
    const __m512i at = _mm512_cvttps_epi32(MP_Limit16(_mm512_min_ps(top, ratio), zero, top));
    // The AVX-512 gather takes the index first and the table second, the reverse of the AVX2
    // intrinsic used in detailPixels8.
    const __m512 pw = _mm512_i32gather_ps(at, MP_workLut, 4);
    const __m512i l0 = _mm512_cvtepu16_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(luminance + x)));
    const __m512 v = _mm512_i32gather_ps(l0, MP_splineLut, 4);
    const __m512 c[3] = {_mm512_loadu_ps(sums.r + x), _mm512_loadu_ps(sums.g + x), _mm512_loadu_ps(sums.b + x)};
    // Here the split yields 32-bit lanes, which convert to float directly and go back to the join
    // unpacked. The eight-pixel version holds 16-bit words and has to widen and pack them.
    __m512i w[3];
    MP_SplitRgb48x16(s, &w[0], &w[1], &w[2]);
    __m512 o[3];
    for (int k = 0; k < 3; ++k)
        o[k] = _mm512_cvtepi32_ps(w[k]);
    if (Clouds) {
        const __m512 fa = _mm512_mul_ps(ig, _mm512_sub_ps(one, pw));
        __m512 ec[3];
        for (int k = 0; k < 3; ++k)
            ec[k] = _mm512_add_ps(_mm512_mul_ps(c[k], fa), _mm512_mul_ps(o[k], pw));
        const __m512 lum = _mm512_add_ps(
            _mm512_add_ps(_mm512_add_ps(_mm512_mul_ps(_mm512_set1_ps(p->lumr), ec[0]),
                                        _mm512_mul_ps(_mm512_set1_ps(p->lumg), ec[1])),
                          _mm512_mul_ps(_mm512_set1_ps(p->lumb), ec[2])),
            _mm512_set1_ps(0.001f));
        const __m512 qv = _mm512_mul_ps(_mm512_div_ps(_mm512_cvtepi32_ps(l0), lum), v);
        const __m512 keep = _mm512_sub_ps(one, v);
        for (int k = 0; k < 3; ++k)
            w[k] = _mm512_cvttps_epi32(
                MP_Limit16(_mm512_add_ps(_mm512_mul_ps(ec[k], qv), _mm512_mul_ps(o[k], keep)), zero, top));
    } else {
        const __m512 fa = _mm512_mul_ps(_mm512_mul_ps(ig, _mm512_sub_ps(one, pw)), v);
        const __m512 fb = _mm512_add_ps(_mm512_mul_ps(pw, v), _mm512_sub_ps(one, v));
        for (int k = 0; k < 3; ++k)
            w[k] = _mm512_cvttps_epi32(
                MP_Limit16(_mm512_add_ps(_mm512_mul_ps(c[k], fa), _mm512_mul_ps(o[k], fb)), zero, top));
    }
    MP_JoinRgb48x16(&w[0], &w[1], &w[2], d);
    return true;
}
#pragma GCC diagnostic pop
#endif

// Colour clouds and banding, plain (16-bit units, centre from the plane).
void bilateralPlain(TaskFuncParams t)
{
    const DetailJob &job = *static_cast<const DetailJob *>(t.work);
    const Params *p = t.params;
    const bool clouds = job.member == Member::Clouds;
    const SMTLaunchBlock &b = job.frame;
    const int w = b.width;
    // Both reaches depend only on the radius, the step and the parameters, not on the row, so they
    // are worked out once for all rows of this call.
    const int widest = MP_WindowMaxHalfWidth(job.radius, p);
    const int right = MP_WindowRightReach(job.radius, job.step, p);
#if defined(MP_BILATERAL_AVX2)
    // The sixteen-pixel path also requires the AVX2 check to pass, so switching off the
    // eight-pixel path switches off both.
    const bool wide = MP_BilateralHasAvx2(), wider = wide && MP_HasRgb48Lanes16();
#endif
    // The window sums of a row first, one plane each (neighbours share a
    // walk): sixteen pixels in lanes on AVX-512 processors, else eight on
    // AVX2 ones with the distance sum g |d| as the extra sum of the pairs'
    // second halves, float(|d|). Then each pixel from its own sums, sixteen
    // or eight at a time where it can.
    const size_t n = size_t(std::max(w, 0));
    // One allocation holds the five planes back to back and serves every row of this call, so its
    // contents belong to the current y only. Each call has its own, which keeps parallel workers
    // apart.
    std::vector<float> planes(n * 5u);
    const MP_BilateralSumPlanes sums{planes.data(), planes.data() + n, planes.data() + 2 * n, planes.data() + 3 * n,
                                     planes.data() + 4 * n};
    for (int y = t.first; y < t.end; ++y) {
        const auto range = [](int dl) { return MP_WindowRangeWeight(dl); };
        // The sixteen-lane walk reports false when it does not handle the row, and the walk over
        // the paired table then fills the same five planes. The code below need not know which one
        // ran. The table pointer is moved to its centre so that a signed difference can index it.
        if (!MP_SumTableColoursRow16<true>(y, w, b.height, job.radius, job.step, p, job.pano, job.luminance, b.src,
                                           widest, right, MP_windowRangeTable + 65536, range,
                                           MP_ColourSumPlanes{sums.w, sums.r, sums.g, sums.b, sums.q}))
            MP_SumTableRangeColoursPowerRow(y, w, b.height, job.radius, job.step, p, job.pano, job.luminance, b.src,
                                            widest, g_rangeDistance, range, sums);
        // The cast comes first so that the product is formed in 64 bits. An image of 30000 by
        // 30000 has 2.7 billion colour words, more than an int can hold.
        const uint16_t *s = b.src + int64_t(y) * w * 3;
        uint16_t *d = b.dst + int64_t(y) * w * 3;
        const uint16_t *centre = job.luminance + int64_t(y) * w;
        // The loop has no increment of its own, so each branch has to advance x by what it wrote.
        // With w = 29 and no empty window the steps are 16, then 8, then five single pixels. After
        // a single pixel the wide paths are tried again from the next x.
        for (int x = 0; x < w;) {
#if defined(MP_BILATERAL_AVX2)
            if (wider && x + 16 <= w &&
                (clouds ? detailPixels16<true>(p, centre, s + 3 * x, d + 3 * x, sums, x)
                        : detailPixels16<false>(p, centre, s + 3 * x, d + 3 * x, sums, x))) {
                x += 16;
                continue;
            }
            if (wide && x + 8 <= w &&
                (clouds ? detailPixels8<true>(p, centre, s + 3 * x, d + 3 * x, sums, x)
                        : detailPixels8<false>(p, centre, s + 3 * x, d + 3 * x, sums, x))) {
                x += 8;
                continue;
            }
#endif
            const uint16_t *sx = s + 3 * x;
            uint16_t *dx = d + 3 * x;
            const int l0 = centre[x];
            const WindowSums a{sums.w[x], sums.q[x], {sums.r[x], sums.g[x], sums.b[x]}};
            // From here on x names the next pixel, so whatever belongs to the current one has to
            // be fetched above. Advancing this early also covers the continue below.
            ++x;
            // An empty window copies the pixel instead of skipping it, because the target may be a
            // separate image or the scratch image, which does not yet hold the source value.
            if (!(a.g > 0.0f)) {
                dx[0] = sx[0], dx[1] = sx[1], dx[2] = sx[2];
                continue;
            }
            const float pw = detailWeight(a);
            const float v = MP_splineLut[l0];
            const float ig = 1.0f / a.g;
            if (clouds) {
                float ec[3];
                for (int k = 0; k < 3; ++k)
                    ec[k] = a.c[k] * (ig * (1.0f - pw)) + float(sx[k]) * pw;
                // This ratio brings the mixed colour back to the centre's luminance. With l0 =
                // 30000 and a mixed luminance of 20000, q is 1.5; at v = 0.5 the result is 0.75 of
                // the mixed colour plus 0.5 of the pixel. The 0.001 keeps a black mixture from
                // dividing by zero.
                const float q = float(l0) / (p->lumr * ec[0] + p->lumg * ec[1] + p->lumb * ec[2] + 0.001f);
                for (int k = 0; k < 3; ++k)
                    dx[k] = MP_UnitsToU16(ec[k] * (q * v) + float(sx[k]) * (1.0f - v));
            } else {
                for (int k = 0; k < 3; ++k)
                    dx[k] = MP_UnitsToU16(a.c[k] * (ig * (1.0f - pw) * v) + float(sx[k]) * (pw * v + (1.0f - v)));
            }
        }
    }
}

// Colour clouds and banding, masked (0..1 units, centre from the pixel).
void bilateralLayer(TaskFuncParams t)
{
    const DetailJob &job = *static_cast<const DetailJob *>(t.work);
    const Params *p = t.params;
    const bool clouds = job.member == Member::Clouds;
    MP_OP_ForEachPixel(t, job.frame, [&](int x, int y, const uint16_t *s, uint16_t *d) {
        const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
        // Pixels outside the areas are settled before the window walk, which is the costly part.
        // They still have to be written, for the target may not hold the source yet.
        if (p->geometry_needed != 0 &&
            !(MP_calcGeometryMethodOpacity(x, y, job.frame.width, job.frame.height, kDetailDenoiseRowAreas, p) > 0.0f)) {
            for (int k = 0; k < 3; ++k)
                d[k] = MP_ToU16(o[k]);
            return;
        }
        const float ln = p->lumr * o[0] + p->lumg * o[1] + p->lumb * o[2];
        // Only the centre comes from the pixel itself; its neighbours are still read from the
        // luminance plane. The clamp keeps the index within the range that the weight and mask
        // tables cover.
        const int l0 = MP_ClampIndex(65535.0f * ln, 65535);
        const WindowSums a = bilateralSums(job, p, x, y, l0);
        if (!(a.g > 0.0f)) {
            d[0] = s[0], d[1] = s[1], d[2] = s[2];
            return;
        }
        const float pw = detailWeight(a);
        const float v = MP_splineLut[l0];
        // One factor turns the colour sums into a mean and brings it from 16-bit units to 0..1.
        // With g = 4 and a sum of 131070 the mean is 32767.5, which becomes 0.5.
        const float f = (1.0f / a.g) * MP_INV65535;
        float ec[3], e[3], c[3];
        for (int k = 0; k < 3; ++k)
            ec[k] = a.c[k] * (f * (1.0f - pw)) + o[k] * pw;
        if (clouds) {
            const float q = ln / (p->lumr * ec[0] + p->lumg * ec[1] + p->lumb * ec[2] + 0.001f);
            // The rescaled colour is limited to 1 before the mask mix, whereas the plain worker
            // limits after it. For ec * q = 1.2, o = 0.6 and v = 0.5 this gives 0.5 + 0.3 = 0.8;
            // limiting afterwards would give 0.9.
            for (int k = 0; k < 3; ++k)
                e[k] = std::min(ec[k] * q, 1.0f) * v + o[k] * (1.0f - v);
        } else {
            // No limit is needed here, because ec is a blend of two colours that already lie
            // within 0..1 and is not rescaled.
            for (int k = 0; k < 3; ++k)
                e[k] = ec[k] * v + o[k] * (1.0f - v);
        }
        MP_OP_ComposeMasked(c, o, e, x, y, job.frame, p);
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16Clamped(c[k]);
    });
}

// These four names do not choose the arithmetic: job.member does. An entry function must therefore
// pass a member that matches the workers it names.
void MP_calcPixelColorClouds_PlainWorker(TaskFuncParams t) { bilateralPlain(t); }
void MP_calcPixelColorClouds_LayerWorker(TaskFuncParams t) { bilateralLayer(t); }
void MP_calcPixelDeNoiseBanding_PlainWorker(TaskFuncParams t) { bilateralPlain(t); }
void MP_calcPixelDeNoiseBanding_LayerWorker(TaskFuncParams t) { bilateralLayer(t); }

// Flatten: the factor f = p + (1 - p) mu / (ln + 0.001) of (x, y) from the
// window's sample count n, the sum of |l0 - l1| and the sum of l1 (integers,
// so their order does not matter); false when the window is empty.
struct FlattenSums
{
    // The sums are 64-bit because a signed 32-bit one could overflow from 32769 full-scale samples
    // on.
    int64_t n, sa, sb;
};

inline FlattenSums flattenSums(const DetailJob &job, const Params *p, int x, int y, int l0)
{
    const int w = job.frame.width;
    FlattenSums s{0, 0, 0};
    // The visitor's weight and distance arguments are ignored, so this is a plain count and a
    // plain mean.
    MP_VisitBilateralWindow(x, y, w, job.frame.height, job.radius, job.step, p, job.pano,
                            [&](const float *, int, int col, int row) {
                                const int l1 = job.luminance[int64_t(row) * w + col];
                                ++s.n;
                                s.sa += l0 > l1 ? l0 - l1 : l1 - l0;
                                s.sb += l1;
                            });
    return s;
}

// With pw = 0.2, mu = 0.3 and ln = 0.199 the ratio is 0.3 / 0.2 = 1.5 and f = 0.2 + 0.8 * 1.5 =
// 1.4. When the function returns false, *f is left unset and the caller must not read it.
inline bool flattenFactor(const FlattenSums &s, float ln, float *f)
{
    if (s.n == 0)
        return false;
    const float u = MP_INV65535 / float(s.n);
    // Since u already divides by 65535, the constant amounts to 16 times the mean distance in
    // 16-bit units. Four samples with sa = 400 have a mean of 100 and read entry 1600; the index
    // reaches its limit at a mean of about 4096.
    const float pw = MP_workLut[MP_ClampIndex(std::min(float(s.sa) * u * 1048560.0f, 65535.0f), 65535)];
    const float mu = u * float(s.sb);
    *f = pw + (1.0f - pw) * mu / (ln + 0.001f);
    return true;
}

// The masked worker uses this form, with one walk for each pixel. It takes ln beside l0 because l0
// is the clamped integer index, while the division uses the unrounded luminance.
inline bool flattenFactor(const DetailJob &job, const Params *p, int x, int y, int l0, float ln, float *f)
{
    return flattenFactor(flattenSums(job, p, x, y, l0), ln, f);
}

#if defined(MP_BILATERAL_AVX2)
// The flatten sums of the 8 pixels x .. x + 7 of row y (centres from the
// plane) in one walk, where MP_WindowRunInside holds: a row's sums in 32-bit
// lanes (at most 1001 samples of 65535), added to 64-bit lanes after it.
__attribute__((target("avx2"))) void flattenRun8(const DetailJob &job, const Params *p, int x, int y,
                                                 FlattenSums *out)
{
    const int w = job.frame.width;
    const uint16_t *lum = job.luminance;
    const __m256i l0 = _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(lum + int64_t(y) * w + x)));
    __m256i saLo = _mm256_setzero_si256(), saHi = _mm256_setzero_si256();
    __m256i sbLo = _mm256_setzero_si256(), sbHi = _mm256_setzero_si256();
    int64_t n = 0;
    int ky0, ky1;
    MP_BilateralWindowRows(y, job.frame.height, job.radius, job.step, job.pano, &ky0, &ky1);
    for (int ky = ky0; ky <= ky1; ky += job.step) {
        // The lx table is centred, so a negative ky indexes it too. The lower limit keeps the
        // column loop from being empty, and the upper one bounds the samples in a row, on which
        // the 32-bit row sums rely.
        const int hw = std::min<int>(std::max<int>(p->lx[MP_GAUSS_KERNEL_HALF + ky], 0), MP_GAUSS_KERNEL_HALF);
        const uint16_t *row = lum + int64_t(y + ky) * w + x;
        __m256i sa = _mm256_setzero_si256(), sb = _mm256_setzero_si256();
        // Columns start at -hw and move by the step, so the centre column is not necessarily
        // sampled: hw = 4 with step 2 visits -4, -2, 0, 2, 4, but hw = 5 visits -5, -3, -1, 1, 3,
        // 5.
        for (int kx = -hw; kx <= hw; kx += job.step) {
            const __m256i v = _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(row + kx)));
            sa = _mm256_add_epi32(sa, _mm256_abs_epi32(_mm256_sub_epi32(v, l0)));
            sb = _mm256_add_epi32(sb, v);
            // One count serves all eight pixels, because their windows have the same shape and
            // none is cut off at the side.
            ++n;
        }
        // Sign extension is harmless here: a row sum is at most 1001 * 65535, about 65.6 million,
        // and so never negative as a 32-bit integer.
        saLo = _mm256_add_epi64(saLo, _mm256_cvtepi32_epi64(_mm256_castsi256_si128(sa)));
        saHi = _mm256_add_epi64(saHi, _mm256_cvtepi32_epi64(_mm256_extracti128_si256(sa, 1)));
        sbLo = _mm256_add_epi64(sbLo, _mm256_cvtepi32_epi64(_mm256_castsi256_si128(sb)));
        sbHi = _mm256_add_epi64(sbHi, _mm256_cvtepi32_epi64(_mm256_extracti128_si256(sb, 1)));
    }
    alignas(32) int64_t a[8], b[8];
    _mm256_store_si256(reinterpret_cast<__m256i *>(a), saLo);
    _mm256_store_si256(reinterpret_cast<__m256i *>(a + 4), saHi);
    _mm256_store_si256(reinterpret_cast<__m256i *>(b), sbLo);
    _mm256_store_si256(reinterpret_cast<__m256i *>(b + 4), sbHi);
    for (int k = 0; k < 8; ++k)
        out[k] = FlattenSums{n, a[k], b[k]};
}
#endif

void MP_calcPixelDeNoiseFlatten_PlainWorker(TaskFuncParams t)
{
    const DetailJob &job = *static_cast<const DetailJob *>(t.work);
    const Params *p = t.params;
    const int w = job.frame.width;
#if defined(MP_BILATERAL_AVX2)
    const bool avx2 = MP_BilateralHasAvx2();
#endif
    const int widest = MP_WindowMaxHalfWidth(job.radius, p);
    const int right = MP_WindowRightReach(job.radius, job.step, p);
    std::vector<FlattenSums> sums(size_t(std::max(w, 0)));
    MP_OP_ForEachPixel(t, job.frame, [&](int x, int y, const uint16_t *s, uint16_t *d) {
        const uint16_t *centre = job.luminance + int64_t(y) * w;
        // This relies on each row being visited from x = 0 upwards within one call. The buffer
        // holds a single row, so a visit that began in mid-row would use sums of another row.
        if (x == 0) {
            // The window sums of the row first (neighbours share a walk).
            for (int i = 0; i < w;) {
#if defined(MP_BILATERAL_AVX2)
                // Near the left and right edges the windows do not lie wholly inside the row, so
                // pixels there go one at a time until a run of eight fits. Both branches give the
                // same integers.
                if (avx2 && MP_WindowRunInside(i, 8, w, widest, right)) {
                    flattenRun8(job, p, i, y, sums.data() + i);
                    i += 8;
                    continue;
                }
#endif
                sums[size_t(i)] = flattenSums(job, p, i, y, centre[i]);
                ++i;
            }
        }
        const int l0 = centre[x];
        float f;
        if (!flattenFactor(sums[size_t(x)], float(l0) * MP_INV65535, &f)) {
            d[0] = s[0], d[1] = s[1], d[2] = s[2];
            return;
        }
        const float v = MP_splineLut[l0];
        // All three channels get the same factor, which keeps their ratios unless one reaches the
        // limit. With f = 1.4 and v = 0.5 the factor is 1.2, and 20000 becomes 24000.
        for (int k = 0; k < 3; ++k)
            d[k] = MP_UnitsToU16(float(s[k]) * ((1.0f - v) + f * v));
    });
}

void MP_calcPixelDeNoiseFlatten_LayerWorker(TaskFuncParams t)
{
    const DetailJob &job = *static_cast<const DetailJob *>(t.work);
    const Params *p = t.params;
    MP_OP_ForEachPixel(t, job.frame, [&](int x, int y, const uint16_t *s, uint16_t *d) {
        const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
        if (p->geometry_needed != 0 &&
            !(MP_calcGeometryMethodOpacity(x, y, job.frame.width, job.frame.height, kDetailDenoiseRowAreas, p) > 0.0f)) {
            for (int k = 0; k < 3; ++k)
                d[k] = MP_ToU16(o[k]);
            return;
        }
        const float ln = p->lumr * o[0] + p->lumg * o[1] + p->lumb * o[2];
        const int l0 = MP_ClampIndex(65535.0f * ln, 65535);
        float f;
        if (!flattenFactor(job, p, x, y, l0, ln, &f)) {
            d[0] = s[0], d[1] = s[1], d[2] = s[2];
            return;
        }
        const float v = MP_splineLut[l0];
        float e[3], c[3];
        // The scaled colour is limited to 1 before composing, so the masked composition does not
        // receive a value above full scale.
        for (int k = 0; k < 3; ++k)
            e[k] = std::min(o[k] * ((1.0f - v) + f * v), 1.0f);
        MP_OP_ComposeMasked(c, o, e, x, y, job.frame, p);
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16Clamped(c[k]);
    });
}

int runBilateral(Member member, const char *kernel, MP_TaskFunc lut, MP_TaskFunc plain, MP_TaskFunc layer,
                 int width, int height, uint16_t *src, uint16_t *dst, Params *params)
{
    const MP_WindowRadius wr = MP_WindowRadiusOf(params->p[kDetailDenoiseRowRadius][0], params);
    const size_t pixels = MP_PixelCount(width, height);
    // The workers read only the source and its luminance plane: a target
    // that shares no byte with the source is written directly, else a
    // scratch image after the plane, copied at the end. Both lie in the
    // engine's scratch block, which it keeps between runs: no fresh pages
    // per run.
    const bool direct = MP_OP_Apart(src, dst, pixels * 6u);
    // The plane takes 2 bytes a pixel and the scratch image another 6. A million pixels need 2 MB
    // when writing directly and 8 MB otherwise. A failed request returns before anything is
    // written to the target.
    uint16_t *block = static_cast<uint16_t *>(MP_GetBuffer(uint64_t(pixels) * (direct ? 2u : 8u)));
    if (!block)
        return MP_OUTOFMEMORY;
    uint16_t *plane = block;
    uint16_t *scratch = direct ? dst : block + pixels;
    g_job.frame = MP_OP_PrepareFrame(width, height, src, scratch, params, kDetailDenoiseRowCombo, kernel);
    g_job.radius = wr.radius;
    g_job.step = wr.step;
    g_job.strength = params->p[kDetailDenoiseRowStrength][0];
    g_job.luminance = plane;
    g_job.pano = MP_UI_GetPanoramaMode() != 0;
    g_job.member = member;
    MP_OP_FillLuminancePlane(width, height, src, plane, params);
    MP_FillWindowKernel(wr.radius, params, &g_job.kernel);
    const TaskFuncParams tfp = MP_OP_Task(params, &g_job);
    // The luminance plane and the kernel are ready by now, and the tables have to be complete
    // before the pixel pass, whose workers read entries from the whole range and not just from one
    // slice.
    MP_OP_RunTable(lut, tfp);
    MP_OP_RunRowPieces(MP_OP_UseMasked(g_job.frame, params) ? layer : plain, tfp, height);
    // The copy waits until all rows are done, since neighbouring rows still read source colours
    // that an earlier write would have changed.
    if (!direct)
        MP_OP_CopyRows(dst, scratch, width, height);
    return MP_SUCCESS;
}

} // namespace

// The two unnamed arguments are the bytes per pixel. They are ignored because the workers step
// through both images at three 16-bit words a pixel.
int MP_calcPixelColorClouds(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runBilateral(Member::Clouds, KernelName::MP_calcPixelColorClouds, MP_calcColorCloudsLut_Worker,
                        MP_calcPixelColorClouds_PlainWorker, MP_calcPixelColorClouds_LayerWorker, width, height, src,
                        dst, params);
}

int MP_calcPixelDeNoiseBanding(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runBilateral(Member::Banding, KernelName::MP_calcPixelDeNoiseBanding, MP_calcDeNoiseBandingLut_Worker,
                        MP_calcPixelDeNoiseBanding_PlainWorker, MP_calcPixelDeNoiseBanding_LayerWorker, width, height,
                        src, dst, params);
}

int MP_calcPixelDeNoiseFlatten(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    const MP_WindowRadius wr = MP_WindowRadiusOf(params->p[kDetailDenoiseRowRadius][0], params, 50.0f);
    // Only the plane is needed, even when source and target are the same image: neighbours are
    // read from the plane, and each pixel's colours are read before that pixel is written.
    uint16_t *plane = static_cast<uint16_t *>(MP_GetBuffer(uint64_t(MP_PixelCount(width, height)) * 2u));
    if (!plane)
        return MP_OUTOFMEMORY;
    // Unlike runBilateral, this path leaves g_job.kernel unfilled, so the flatten workers must not
    // start to use it without a fill here.
    g_job.frame = MP_OP_PrepareFrame(width, height, src, dst, params, kDetailDenoiseRowCombo,
                                     KernelName::MP_calcPixelDeNoiseFlatten);
    g_job.radius = wr.radius;
    g_job.step = wr.step;
    g_job.strength = params->p[kDetailDenoiseRowStrength][0];
    g_job.luminance = plane;
    g_job.pano = MP_UI_GetPanoramaMode() != 0;
    g_job.member = Member::Flatten;
    MP_OP_FillLuminancePlane(width, height, src, plane, params);
    const TaskFuncParams tfp = MP_OP_Task(params, &g_job);
    MP_OP_RunTable(MP_calcDeNoiseFlattenLut_Worker, tfp);
    MP_OP_RunBandedRows(MP_OP_UseMasked(g_job.frame, params) ? MP_calcPixelDeNoiseFlatten_LayerWorker
                                                             : MP_calcPixelDeNoiseFlatten_PlainWorker,
                        tfp, height, MP_PROGRESS_EVERY_BAND);
    return MP_SUCCESS;
}

MP_KernelRows MP_DetailDenoiseRows()
{
    // Static storage keeps the declarations alive after the return, so the returned rows may refer
    // to them. The spline and areas entries name the same control rows that the workers read for
    // the mask table and the area opacity.
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelColorClouds).twin().runs(MP_CpuRule::Device)
            .haloOf(MP_HaloScaledControl(500.0f)).spline(kDetailDenoiseRowMask).areas(kDetailDenoiseRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelDeNoiseBanding).twin().runs(MP_CpuRule::Device)
            .haloOf(MP_HaloScaledControl(500.0f)).spline(kDetailDenoiseRowMask).areas(kDetailDenoiseRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelDeNoiseFlatten).deviceDisabled(25).haloOf(MP_HaloScaledControl(50.0f))
            .spline(kDetailDenoiseRowMask).areas(kDetailDenoiseRowAreas),
    };
    return MP_DeclarationsOf(declarations);
}
