// The soft family's shared frame and its six members. Plane values are 0..32767
// (32767 = 1) in signed 16-bit, as the signed box blur wants them.
#include "operators/tone/soft_family.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "engine/box_blur.h"
#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/lookup_tables.h"
#include "engine/mp_types.h"
#include "operators/lut_workers.h"
#include "engine/kept_block.h"
#include "operators/operator_frame.h"
#include "operators/rgb48_lanes.h"

namespace {

// Used as a template argument, so each member gets its own copy of softEffect, the pixel workers
// and runSoft. runSoft also chooses the plane worker, the mask-table worker and the number of
// planes from it.
enum Member { kContrast, kLumContrast, kDetail, kContour, kRGB, kBorder };

// What the workers of one run read through t.work. runSoft sets the frame, strength, mask row,
// plane and weights. The driver must set mix, pow and edges before it calls runSoft, which leaves
// those three as they are.
struct SoftJob
{
    // Because source and target are the same pixels, neighbourhood reads of the image have to end
    // before the pixel pass starts to write.
    SMTLaunchBlock frame;  // source and target both the target image
    float s;               // strength
    int splineRow;
    int16_t *plane;        // width x height (three planes one after another for kRGB)
    int64_t wr, wg, wb;    // trunc(lum * 16384)
    float mix;             // LuminanceContrast: c = sqrt(p0)
    int edges[4];          // Borderlight: left, right, top, bottom, 0..32767
    SMTPowerLutFields pow; // LuminanceContrast: exponent of the power table
};

// One instance for the whole family, next to the equally shared tables MP_splineLut and
// MP_workLut, so two runs must not overlap in time.
SoftJob g_soft;

// 1/32767 in single precision.
const float kPlaneScale = 1.0f / 32767.0f;

// A mask-table index trunc(x) taken modulo 65536; x is never negative here,
// and values past the int range (weights above 1) are limited first.
inline int maskIndex(float x)
{
    // The mask wraps instead of limiting: 65535 stays 65535, while 65540, possible when the
    // weights add up to more than 1, becomes 4. The limit of 2^30 keeps the float inside the range
    // the conversion can represent.
    return int(int64_t(MP_Limit(x, 0.0f, 1073741824.0f)) & 0xFFFF);
}

// The soft-contrast gain A of a pixel of luminance t against the plane value w.
inline float softGain(float t, float w, float absS)
{
    // An overlay of t with w: a product below 0.5, a screen from 0.5 up. A plane value of 0.5
    // gives o = t on both sides, so mid grey in the plane means no change.
    const float o = t < 0.5f ? 2.0f * t * w : 1.0f - 2.0f * (1.0f - t) * (1.0f - w);
    // o / t turns the overlay into a factor, and 0.001 keeps black from dividing by zero. With t =
    // 0.25, w = 0.75 and absS = 1, o is 0.375 and the gain about 1.49. An absS above 1
    // extrapolates past the overlay.
    const float a = (1.0f - absS) + absS * o / (t + 0.001f);
    // Extrapolation can go below zero: t = 0.25, w = 0.25 and absS = 4 give about -3 + 1.99, which
    // is limited to 0 so that no channel changes sign.
    return a < 0.0f ? 0.0f : a;
}

// Fills the entries [first, end) of the mask curve. softEffect looks up its mask weight m there,
// so the table has to be complete before the pixel pass.
void MP_calcSoftMaskLut_Worker(TaskFuncParams t)
{
    const SoftJob &job = *static_cast<const SoftJob *>(t.work);
    MP_SplineRowTable(t.params->p[job.splineRow], MP_splineLut, t.first, t.end);
}

void MP_calcSoftPowLut_Worker(TaskFuncParams t)
{
    // MP_calcPowLut_Worker takes its own block as work, not a SoftJob. The task is therefore
    // copied with its range unchanged and only the work pointer redirected to the pow member.
    const SoftJob &job = *static_cast<const SoftJob *>(t.work);
    TaskFuncParams inner = t;
    inner.work = const_cast<SMTPowerLutFields *>(&job.pow);
    MP_calcPowLut_Worker(inner);
}

// Half the 14-bit luminance (0..32767), inverted for a negative strength
// unless told otherwise.
void MP_calcSoftLuminancePlane_Worker(TaskFuncParams t)
{
    const SoftJob &job = *static_cast<const SoftJob *>(t.work);
    // softEffect uses only the size of the strength for the overlay members, so the sign takes
    // effect here, through the inverted plane. i5 is 1 for the detail member, whose formula uses
    // the signed strength itself.
    const bool invert = job.s < 0.0f && t.i5 == 0;
    const int w = job.frame.width;
    for (int y = t.first; y < t.end; ++y) {
        const uint16_t *s = job.frame.src + int64_t(y) * w * 3;
        int16_t *p = job.plane + int64_t(y) * w;
        for (int x = 0; x < w; ++x, s += 3) {
            // A 16-bit sample times a 14-bit weight, shifted by 15, leaves 15 bits: white with
            // weights adding up to 16384 gives 65535 * 16384 >> 15 = 32767. The limits catch
            // weights that add up to more than 1 or are negative, which would not fit the plane.
            const int64_t l = std::min<int64_t>(
                std::max<int64_t>(MP_ShiftRightFloor(job.wr * s[0] + job.wg * s[1] + job.wb * s[2], 15), 0), 32767);
            p[x] = int16_t(invert ? 32767 - l : l);
        }
    }
}

// Sign of the mean brightness difference to the 7 x 7 neighbours (window
// cut at the image edges): from running sums of (R + 2G + B) >> 2.
void MP_calcSoftContourPlane_Worker(TaskFuncParams t)
{
    const SoftJob &job = *static_cast<const SoftJob *>(t.work);
    const int w = job.frame.width, h = job.frame.height;
    // Running sums along the row, with one extra entry so that a window starting at x = 0 needs no
    // special case. The vector is local to the task, so parallel bands do not share it.
    std::vector<int64_t> col(size_t(w) + 1);
    auto bright = [&](int x, int y) {
        const uint16_t *p = job.frame.src + (int64_t(y) * w + x) * 3;
        return int64_t((int(p[0]) + 2 * int(p[1]) + int(p[2])) >> 2);
    };
    for (int y = t.first; y < t.end; ++y) {
        // The window reaches three rows beyond the band on either side. That works although the
        // image is edited in place, because this pass writes only the plane.
        const int y0 = std::max(0, y - 3), y1 = std::min(h - 1, y + 3);
        // col[x + 1] - col[x0] = the window's column sums from x0 to x.
        col[0] = 0;
        // Summing each column once per row costs up to 7 reads per pixel; the window then comes
        // from a single subtraction instead of up to 49 reads.
        for (int x = 0; x < w; ++x) {
            int64_t c = 0;
            for (int yy = y0; yy <= y1; ++yy)
                c += bright(x, yy);
            col[size_t(x) + 1] = col[size_t(x)] + c;
        }
        int16_t *p = job.plane + int64_t(y) * w;
        for (int x = 0; x < w; ++x) {
            const int x0 = std::max(0, x - 3), x1 = std::min(w - 1, x + 3);
            // The neighbours without the pixel itself: 7 * 7 - 1 = 48 inside the image, 4 * 4 - 1
            // = 15 in a corner of a large one, and 0 for an image of one pixel.
            const int64_t n = int64_t(x1 - x0 + 1) * (y1 - y0 + 1) - 1;
            const int64_t b = bright(x, y);
            const int64_t others = col[size_t(x1) + 1] - col[size_t(x0)] - b;
            // n * b - others is the sum of the differences b - neighbour, without a loop over the
            // window.
            const int64_t sum = n * b - others;
            // The division truncates towards zero, so a mean difference of less than one level
            // counts as equal: with 48 neighbours a sum of 47 or -47 gives 0. The test on n covers
            // the image of a single pixel.
            const int64_t d = n > 0 ? sum / n : 0;
            // Three plane levels result: darker 1, equal 16384, brighter 32767. A negative
            // strength mirrors them to 32766, 16383 and 0. Equal stays at mid grey in both cases,
            // where softGain is close to 1.
            const int dp = d < 0 ? -16383 : (d > 0 ? 16383 : 0);
            p[x] = int16_t(job.s < 0.0f ? 16383 - dp : dp + 16384);
        }
    }
}

void MP_calcSoftRGBPlanes_Worker(TaskFuncParams t)
{
    const SoftJob &job = *static_cast<const SoftJob *>(t.work);
    const int w = job.frame.width;
    const int64_t n = int64_t(w) * job.frame.height;
    for (int y = t.first; y < t.end; ++y) {
        const uint16_t *s = job.frame.src + int64_t(y) * w * 3;
        for (int x = 0; x < w; ++x, s += 3) {
            const int64_t i = int64_t(y) * w + x;
            for (int k = 0; k < 3; ++k) {
                // Halving brings 65535 to 32767, the largest value the signed plane can hold. The
                // channels are stored as separate planes, n values apart, so that each can be
                // blurred on its own.
                const int v = s[k] >> 1;
                job.plane[k * n + i] = int16_t(job.s < 0.0f ? 32767 - v : v);
            }
        }
    }
}

void MP_calcBorderlightPlane_Worker(TaskFuncParams t)
{
    const SoftJob &job = *static_cast<const SoftJob *>(t.work);
    const int w = job.frame.width, h = job.frame.height;
    for (int y = t.first; y < t.end; ++y) {
        int16_t *p = job.plane + int64_t(y) * w;
        // The top and bottom rows take their value over the full width, so the corners belong to
        // them and not to the sides. In an image one row high the top value wins.
        if (y == 0 || y == h - 1) {
            std::fill(p, p + w, int16_t(job.edges[y == 0 ? 2 : 3]));
            continue;
        }
        // The inside starts at mid grey, which leaves pixels nearly unchanged. The blur that
        // follows carries the edge values inwards and makes the light fade with distance.
        std::fill(p, p + w, int16_t(16384));
        p[0] = int16_t(job.edges[0]);
        p[w - 1] = int16_t(job.edges[1]);
    }
}

void MP_calcBorderlightMaskLut_Worker(TaskFuncParams t)
{
    MP_SplineRowTable(t.params->p[kBorderlightRowMask], MP_splineLut, t.first, t.end);
}

// The effect colour e of one pixel (channels o in 0..1, samples c), for the
// plain path when Plain is set (the members whose plain path works on the
// 16-bit values write through u instead: *u >= 0 then).
template <Member M, bool Plain>
inline void softEffect(const SoftJob &job, const Params *p, int64_t i, const uint16_t *c, const float *o, float *e,
                       float *u)
{
    // The sign is dropped because the plane was already inverted for a negative strength. Only the
    // detail member goes back to job.s.
    const float absS = std::fabs(job.s);
    *u = -1.0f;
    // A result comes back in one of two ways. A branch that sets *u gives a common factor for the
    // samples and leaves e alone; a branch that fills e leaves *u at -1, which tells plainWorker
    // to write e.
    switch (M) {
    case kContrast: {
        const float w = float(job.plane[i]) * kPlaneScale;
        float t;
        if (Plain)
            t = (p->lumr * float(c[0]) + p->lumg * float(c[1]) + p->lumb * float(c[2])) * MP_INV65535;
        else
            t = p->lumr * o[0] + p->lumg * o[1] + p->lumb * o[2];
        const float a = softGain(t, w, absS);
        const float m = MP_splineLut[maskIndex(t * 65535.0f)];
        // The mask mixes the factor 1 with the gain: m = 0.25 and a = 2 give 1.25, so a sample of
        // 40000 becomes 50000. One factor for the three channels keeps their ratios until one
        // reaches the limit.
        if (Plain) {
            *u = 1.0f - m + m * a;
        } else {
            for (int k = 0; k < 3; ++k)
                e[k] = m * std::min(a * o[k], 1.0f) + (1.0f - m) * o[k];
        }
        break;
    }
    case kLumContrast: {
        const float w = float(job.plane[i]) * kPlaneScale;
        const float t = p->lumr * o[0] + p->lumg * o[1] + p->lumb * o[2];
        const float a = softGain(t, w, absS);
        const float m = MP_splineLut[maskIndex(t * 65535.0f)];
        for (int k = 0; k < 3; ++k) {
            const float x = MP_ClampUnit(a * o[k]);
            // The brightened value goes through the power table and is weighted by the mask. The
            // next line screens it over the original, so with y in 0..1 the result is not darker
            // than o; mix then fades from the original (0) to the full effect (1).
            const float y = MP_workLut[maskIndex(x * 65535.0f)] * m + o[k] * (1.0f - m);
            const float z = 1.0f - (1.0f - y) * (1.0f - o[k]);
            e[k] = job.mix * z + o[k] * (1.0f - job.mix);
        }
        break;
    }
    // Here the gain is the root of pixel luminance over blurred luminance. With t = 0.5 and w =
    // 0.25 it is about 1.41 for d = 1 and 0.59 for d = -1, so a positive d strengthens the
    // difference from the surroundings and a negative d reduces it. d = 0 gives exactly 1.
    case kDetail: {
        const float w = float(job.plane[i]) * kPlaneScale;
        const float d = job.s;
        if (Plain) {
            const float yl = p->lumr * float(c[0]) + p->lumg * float(c[1]) + p->lumb * float(c[2]);
            const float m = MP_splineLut[maskIndex(yl)];
            const float t = yl * MP_INV65535;
            const float g = std::sqrt(t / (w + 0.001f)) * d + (1.0f - d);
            *u = m * g + (1.0f - m);
        } else {
            const float t = p->lumr * o[0] + p->lumg * o[1] + p->lumb * o[2];
            const float m = MP_splineLut[maskIndex(t * 65535.0f)];
            const float g = std::sqrt(t / (w + 0.001f)) * d + (1.0f - d);
            for (int k = 0; k < 3; ++k)
                e[k] = m * MP_ClampUnit(o[k] * g) + (1.0f - m) * o[k];
        }
        break;
    }
    case kContour: {
        const float w = float(job.plane[i]) * kPlaneScale;
        // The same 1-2-1 weights as in the contour plane, not the luminance weights from the
        // parameters.
        const float t = (o[0] + 2.0f * o[1] + o[2]) * 0.25f;
        const float a = softGain(t, w, absS);
        const float m = MP_splineLut[maskIndex(t * 65535.0f)];
        for (int k = 0; k < 3; ++k)
            e[k] = m * std::min(a * o[k], 1.0f) + (1.0f - m) * o[k];
        break;
    }
    case kRGB: {
        const int64_t n = int64_t(job.frame.width) * job.frame.height;
        // One mask weight from the channel mean serves the three channels, while each gets its own
        // gain from its own plane. The factor 0.3333 puts white at index 65528, just below the end
        // of the table.
        const float m = MP_splineLut[maskIndex((o[0] + o[1] + o[2]) * 0.3333f * 65535.0f)];
        for (int k = 0; k < 3; ++k) {
            const float w = float(job.plane[k * n + i]) * kPlaneScale;
            const float x = std::min(softGain(o[k], w, absS) * o[k], 1.0f);
            e[k] = m * x + (1.0f - m) * o[k];
        }
        break;
    }
    // Brightness is the plain mean of the channels here. In the plane, mid grey means no light, so
    // the effect is strong only where the blurred edge values reach.
    case kBorder: {
        const float w = float(job.plane[i]) * kPlaneScale;
        float t;
        if (Plain)
            t = float(int(c[0]) + int(c[1]) + int(c[2])) * 0.33333f * MP_INV65535;
        else
            t = (o[0] + o[1] + o[2]) * 0.33333f;
        const float a = softGain(t, w, absS);
        const float m = MP_splineLut[maskIndex(t * 65535.0f)];
        if (Plain) {
            *u = 1.0f - m + m * a;
        } else {
            for (int k = 0; k < 3; ++k)
                e[k] = m * std::min(a * o[k], 1.0f) + (1.0f - m) * o[k];
        }
        break;
    }
    }
}

#if defined(__x86_64__) || defined(__i386__)
// The plain detail member for the pixels [0, 8k) of a row that fit, eight to
// AVX2 lanes, with the single-pixel operations in the same order (the limits
// as maxps/minps with the scalar operand order, the exact square root, the
// curve gathered); returns the first pixel not done. A factor u below 0 or
// NaN writes 0 there, which is also what the product c u gives after the
// limit, so every lane takes the product.
__attribute__((target("avx2"))) int detailPlainRun8(const SoftJob &job, const Params *p, int64_t at,
                                                    const uint16_t *s, uint16_t *d, int w)
{
    // Eight pixels are 24 interleaved samples, handled as three groups of eight. Each index vector
    // repeats a pixel's factor for its channels: the first group is R0 G0 B0 R1 G1 B1 R2 G2 and so
    // takes factors 0 0 0 1 1 1 2 2.
    const __m256i spread[3] = {_mm256_setr_epi32(0, 0, 0, 1, 1, 1, 2, 2), _mm256_setr_epi32(2, 3, 3, 3, 4, 4, 4, 5),
                               _mm256_setr_epi32(5, 5, 6, 6, 6, 7, 7, 7)};
    const __m256 lr = _mm256_set1_ps(p->lumr), lg = _mm256_set1_ps(p->lumg), lb = _mm256_set1_ps(p->lumb);
    const __m256 zero = _mm256_setzero_ps(), one = _mm256_set1_ps(1.0f), top = _mm256_set1_ps(65535.0f);
    const __m256 far = _mm256_set1_ps(1073741824.0f), dv = _mm256_set1_ps(job.s);
    const __m256 keep = _mm256_sub_ps(one, dv);
    int x = 0;
    // Only full groups of eight are done: a row of 21 pixels stops at 16, and a row narrower than
    // 8 does nothing.
    for (; x + 8 <= w; x += 8) {
        const uint16_t *px = s + 3 * x;
        __m128i r16, g16, b16;
        MP_SplitRgb48x8(px, &r16, &g16, &b16);
        const __m256 fr = _mm256_cvtepi32_ps(_mm256_cvtepu16_epi32(r16));
        const __m256 fg = _mm256_cvtepi32_ps(_mm256_cvtepu16_epi32(g16));
        const __m256 fb = _mm256_cvtepi32_ps(_mm256_cvtepu16_epi32(b16));
        const __m256 wv = _mm256_mul_ps(
            _mm256_cvtepi32_ps(_mm256_cvtepi16_epi32(
                _mm_loadu_si128(reinterpret_cast<const __m128i *>(job.plane + at + x)))),
            _mm256_set1_ps(kPlaneScale));
        const __m256 yl = _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(lr, fr), _mm256_mul_ps(lg, fg)),
                                        _mm256_mul_ps(lb, fb));
        // The vector form of maskIndex. maxps returns its second operand for NaN, so such a lane
        // reads entry 0 instead of an address outside the table.
        const __m256i mi = _mm256_and_si256(_mm256_cvttps_epi32(_mm256_min_ps(_mm256_max_ps(yl, zero), far)),
                                            _mm256_set1_epi32(0xFFFF));
        const __m256 m = _mm256_i32gather_ps(MP_splineLut, mi, 4);
        const __m256 tt = _mm256_mul_ps(yl, _mm256_set1_ps(MP_INV65535));
        const __m256 g = _mm256_add_ps(
            _mm256_mul_ps(_mm256_sqrt_ps(_mm256_div_ps(tt, _mm256_add_ps(wv, _mm256_set1_ps(0.001f)))), dv), keep);
        const __m256 u = _mm256_add_ps(_mm256_mul_ps(m, g), _mm256_sub_ps(one, m));
        __m256i q[3];
        // The three groups are loaded and computed before the first store, which the in-place edit
        // needs: the stores below overwrite the same 24 samples.
        for (int k = 0; k < 3; ++k) {
            const __m256 o = _mm256_cvtepi32_ps(
                _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(px + 8 * k))));
            const __m256 e = _mm256_mul_ps(o, _mm256_permutevar8x32_ps(u, spread[k]));
            q[k] = _mm256_cvttps_epi32(_mm256_min_ps(_mm256_max_ps(e, zero), top));
        }
        // 0..65535 in every lane: the unsigned saturating pack keeps each value.
        const __m256i p01 = _mm256_permute4x64_epi64(_mm256_packus_epi32(q[0], q[1]), 0xD8);
        // The pack works inside each 128-bit half and leaves the quarters as q0, q1, q0, q1. The
        // permutation 0xD8 (0, 2, 1, 3) puts them back in sample order. For this last group only
        // the low half counts, so exactly 24 samples are written.
        const __m256i p2 = _mm256_permute4x64_epi64(_mm256_packus_epi32(q[2], q[2]), 0xD8);
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(d + 3 * x), p01);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(d + 3 * x + 16), _mm256_castsi256_si128(p2));
    }
    return x;
}
#endif

template <Member M>
void plainWorker(TaskFuncParams t)
{
    const SoftJob &job = *static_cast<const SoftJob *>(t.work);
    const int w = job.frame.width;
#if defined(__x86_64__) || defined(__i386__)
    // Asked once per template instance and then reused, since the answer cannot change while the
    // program runs.
    static const bool wide = __builtin_cpu_supports("avx2") != 0;
    // Valid for the current row only. It is set again at x = 0, so this relies on the pixels of a
    // row being visited from x = 0 upwards within one task.
    int done = 0;  // the pixels of the row already written
#endif
    MP_OP_ForEachPixel(t, job.frame, [&](int x, int y, const uint16_t *s, uint16_t *d) {
#if defined(__x86_64__) || defined(__i386__)
        if (M == kDetail && wide) {
            if (x == 0)
                done = detailPlainRun8(job, t.params, int64_t(y) * w, s, d, w);
            if (x < done)
                return;
        }
#endif
        // A copy of the samples, because s and d can point to the same pixel and the loop below
        // writes one channel after another.
        const uint16_t c[3] = {s[0], s[1], s[2]};
        const float o[3] = {MP_ToFloat(c[0]), MP_ToFloat(c[1]), MP_ToFloat(c[2])};
        // The zeros matter: when a detail factor falls below 0, the test on u below chooses e,
        // which that branch did not fill, and the pixel becomes black.
        float e[3] = {0.0f, 0.0f, 0.0f}, u;
        softEffect<M, true>(job, t.params, int64_t(y) * w + x, c, o, e, &u);
        for (int k = 0; k < 3; ++k)
            d[k] = u >= 0.0f ? MP_UnitsToU16(float(c[k]) * u) : MP_ToU16Clamped(e[k]);
    });
}

template <Member M>
void maskedWorker(TaskFuncParams t)
{
    const SoftJob &job = *static_cast<const SoftJob *>(t.work);
    const int w = job.frame.width;
    MP_OP_ForEachPixel(t, job.frame, [&](int x, int y, const uint16_t *s, uint16_t *d) {
        const uint16_t c[3] = {s[0], s[1], s[2]};
        const float o[3] = {MP_ToFloat(c[0]), MP_ToFloat(c[1]), MP_ToFloat(c[2])};
        float e[3] = {0.0f, 0.0f, 0.0f}, u, out[3];
        // With Plain off each branch fills e, so u is not looked at here. MP_OP_ComposeMasked then
        // combines the original o and the effect e for this position into out.
        softEffect<M, false>(job, t.params, int64_t(y) * w + x, c, o, e, &u);
        MP_OP_ComposeMasked(out, o, e, x, y, job.frame, t.params);
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16Clamped(out[k]);
    });
}

// Kernel size K = 2 trunc(max(w, h) f / 2); slider values beyond any image
// are limited before the int conversion (NaN gives 0).
int kernelSizeOf(int width, int height, float f)
{
    // The truncation before doubling keeps the size even: a 4000 x 3000 image with f = 0.125 gives
    // 2 * 250 = 500. Where the product stays below 1, the size is 0.
    return 2 * MP_TruncClamp(MP_fmax(float(width), float(height)) * f * 0.5f, 0, 1 << 20);
}

// Blurs one plane: seamless in panorama mode (unless plainOnly), with the
// caller's scratch when given. Returns the blur's status.
int blurPlane(int k, int passes, int width, int height, int16_t *plane, int16_t *scratch, bool plainOnly)
{
    // The seamless blur takes its settings as a control record, so a cleared Params is built with
    // just size and passes. The size is at most 2^21 and survives the conversion to float exactly.
    // The scratch plane is not used on this path.
    if (!plainOnly && MP_UI_GetPanoramaMode() != 0) {
        Params bp;
        std::memset(&bp, 0, sizeof(bp));
        bp.p[kBlurRowSize][0] = float(k);
        bp.p[kBlurRowPasses][0] = float(passes);
        return MP_BlurShortBufferSeamless(width, height, plane, plane, 2, 2, &bp);
    }
    if (scratch)
        return MP_MT_BlurShortBufferKernelSizeWithTemp(k, passes, width, height, plane, plane, 2, 2, scratch);
    return MP_MT_BlurShortBufferKernelSize(k, passes, width, height, plane, plane, 2, 2);
}

// What differs between the members in one run. The sign of strength decides whether the plane is
// inverted, and fraction goes through kernelSizeOf to become the blur size in pixels.
struct SoftSetup
{
    Member member;
    const char *kernel;
    int comboRow;
    int splineRow;
    float fraction;  // blur size as a fraction of the larger side
    float strength;
    int passes;
};

// The common run: job fields, tables, plane, blur, then the pixel pass. The order is fixed, since
// each stage reads what the one before it left behind. The effect is written to the image only in
// the last pass, so a failed blur returns before that. plane must hold width x height values, or
// three times that for kRGB.
template <Member M>
int runSoft(const SoftSetup &st, int width, int height, uint16_t *dst, Params *params, int16_t *plane,
            int16_t *scratch, MP_ProgressCadence cadence = MP_PROGRESS_EVERY_8TH)
{
    const SMTLaunchBlock head = MP_OP_PrepareFrame(width, height, dst, dst, params, st.comboRow, st.kernel);
    g_soft.frame = head;
    g_soft.s = st.strength;
    g_soft.splineRow = st.splineRow;
    g_soft.plane = plane;
    g_soft.wr = MP_Weight14(params->lumr);
    g_soft.wg = MP_Weight14(params->lumg);
    g_soft.wb = MP_Weight14(params->lumb);
    TaskFuncParams tfp = MP_OP_Task(params, &g_soft);
    if (M == kLumContrast)
        MP_OP_RunTable(MP_calcSoftPowLut_Worker, tfp);
    MP_OP_RunTable(M == kBorder ? MP_calcBorderlightMaskLut_Worker : MP_calcSoftMaskLut_Worker, tfp);

    switch (M) {
    case kContour:
        MP_OP_RunBandedRows(MP_calcSoftContourPlane_Worker, tfp, height, MP_PROGRESS_NEVER);
        break;
    case kRGB:
        MP_OP_RunBandedRows(MP_calcSoftRGBPlanes_Worker, tfp, height, MP_PROGRESS_NEVER);
        break;
    case kBorder:
        // One task for all rows.
        tfp.first = 0;
        tfp.end = height;
        // Submitted directly, so the wait is needed: the blur must not start on a half-filled
        // plane.
        MP_MT_SubmitTask(MP_calcBorderlightPlane_Worker, tfp);
        MP_MT_WaitForTasks();
        // tfp is used again for the pixel pass, so the row range of this single task is taken out.
        tfp.first = tfp.end = 0;
        break;
    default: {
        // The flag goes into a copy, so that i5 stays unchanged in the task the pixel pass uses.
        TaskFuncParams plainPlane = tfp;
        plainPlane.i5 = M == kDetail ? 1 : 0;  // SoftDetail's plane is never inverted
        MP_OP_RunBandedRows(MP_calcSoftLuminancePlane_Worker, plainPlane, height, MP_PROGRESS_NEVER);
        break;
    }
    }

    const int k = kernelSizeOf(width, height, st.fraction);
    const int64_t n = int64_t(MP_PixelCount(width, height));
    // The planes are blurred one after another, which is why a single scratch plane is enough for
    // three.
    for (int i = 0; i < (M == kRGB ? 3 : 1); ++i) {
        // An unblurred plane would pass for a result: a failed blur fails the run.
        if (blurPlane(k, st.passes, width, height, plane + i * n, scratch, M == kBorder) != MP_SUCCESS)
            return MP_OUTOFMEMORY;
    }
    MP_OP_RunBandedRows(MP_OP_UseMasked(head, params) ? maskedWorker<M> : plainWorker<M>, tfp, height, cadence);
    return MP_SUCCESS;
}

// The planes of the drivers below and the blur's scratch plane after them,
// kept between runs: fresh pages cost about as much as the passes that fill
// them.
MP_KeptSlot g_softPlanes;

// Gets one block for the planes plus the scratch plane behind them: with three planes of n values
// it holds 4n, and the scratch starts at 3n. The block has to stay alive until runSoft returns,
// because g_soft.plane points into it.
template <Member M>
int runWithHeapPlane(const SoftSetup &st, int width, int height, uint16_t *dst, Params *params, int planes = 1)
{
    const size_t n = MP_PixelCount(width, height);
    // At least one value is requested, so an empty image does not ask for a block of zero bytes.
    auto block = MP_TakeKeptBlock<int16_t>(g_softPlanes, std::max<size_t>(n * size_t(planes + 1), 1) * sizeof(int16_t));
    if (!block)
        return MP_OUTOFMEMORY;
    // The blur with the scratch plane given makes the same passes as the one
    // that allocates its own.
    return runSoft<M>(st, width, height, dst, params, block.get(), block.get() + n * size_t(planes));
}

// Shared by both soft-contrast entry points, so they cannot drift apart. The strength slider maps
// 0..1 to -4..4; at 0.5 it gives 0, where softGain returns 1. The blur covers up to a quarter of
// the larger side.
SoftSetup contrastSetup(const Params *p)
{
    return SoftSetup{kContrast, KernelName::MP_calcPixelSoftContrast, kSoftContrastRowCombo, kSoftContrastRowMask,
                     p->p[kSoftContrastRowSmoothing][0] * 0.25f, p->p[kSoftContrastRowStrength][0] * 8.0f - 4.0f, 2};
}

// The details slider maps to -1..1 with 0.5 neutral. The added 0.01 keeps a small blur at
// smoothing 0, because with no blur the plane would equal the pixel's own luminance and leave no
// detail to change.
SoftSetup detailSetup(const Params *p)
{
    return SoftSetup{kDetail, KernelName::MP_calcPixelSoftDetail, kSoftDetailRowCombo, kSoftDetailRowMask,
                     p->p[kSoftDetailRowSmoothing][0] * 0.25f + 0.01f, p->p[kSoftDetailRowDetails][0] * 2.0f - 1.0f,
                     2};
}

} // namespace

// The source argument is ignored: the effect reads and writes dst, which must already hold the
// image.
int MP_calcPixelSoftContrast(int width, int height, uint16_t *, uint16_t *dst, int, int, Params *params)
{
    return runWithHeapPlane<kContrast>(contrastSetup(params), width, height, dst, params);
}

int MP_calcPixelSoftContrast_WithBuffers(int width, int height, uint16_t *, uint16_t *dst, int, int, Params *params,
                                         int16_t *plane, void *second, int16_t *scratch)
{
    // A null scratch would leave the plane unblurred and pass as a result.
    if (!plane || !second || !scratch)
        return MP_OUTOFMEMORY;
    // The caller keeps ownership of the buffers; plane needs room for width x height values and is
    // overwritten.
    return runSoft<kContrast>(contrastSetup(params), width, height, dst, params, plane, scratch);
}

int MP_calcPixelLuminanceContrast(int width, int height, uint16_t *, uint16_t *dst, int, int, Params *params)
{
    const float p0 = params->p[kLuminanceContrastRowStrength][0];
    const float b = (1.0f - params->p[kLuminanceContrastRowBrightness][0]) * 2.0f;
    // Runs from 0 at slider 0 to -2 at slider 1. It is not positive within the slider range, so
    // the plane is inverted as soon as the effect is on.
    const float s = (1.0f - p0) * 2.0f - 2.0f;
    // The two pieces meet at exponent 1 for slider 0.5. Slider 1 gives 0.1, which brightens, and
    // slider 0 gives 8, which darkens.
    g_soft.pow.powExponent = b <= 1.0f ? 0.9f * b + 0.1f : b * b * b;
    // This equals the root of p0: a strength of 0.25 gives 0.5, and 0 leaves the original colours.
    // It is stored ahead of the run because runSoft does not set it.
    g_soft.mix = std::pow(-s * 0.5f, 0.5f);
    const SoftSetup st{kLumContrast, KernelName::MP_calcPixelLuminanceContrast, kLuminanceContrastRowCombo,
                       kLuminanceContrastRowMask, (params->p[kLuminanceContrastRowDetails][0] + 0.001f) * 0.25f, s, 3};
    return runWithHeapPlane<kLumContrast>(st, width, height, dst, params);
}

int MP_calcPixelSoftDetail(int width, int height, uint16_t *, uint16_t *dst, int, int, Params *params)
{
    return runWithHeapPlane<kDetail>(detailSetup(params), width, height, dst, params);
}

int MP_calcPixelSoftDetail_WithBuffers(int width, int height, uint16_t *, uint16_t *dst, int, int, Params *params,
                                       int16_t *plane, void *second, int16_t *scratch)
{
    // Preset to the failure code, so missing buffers skip the run but still reach the closing
    // progress report.
    int status = MP_OUTOFMEMORY;
    if (plane && second && scratch) {
        // No per-band progress: only the end of the stage below.
        const SoftSetup st = detailSetup(params);
        status = runSoft<kDetail>(st, width, height, dst, params, plane, scratch, MP_PROGRESS_NEVER);
    }
    MP_OP_ReportProgress(1.0f, 1.0f);
    return status;
}

int MP_calcPixelSoftContour(int width, int height, uint16_t *, uint16_t *dst, int, int, Params *params)
{
    const SoftSetup st{kContour, KernelName::MP_calcPixelSoftContour, kSoftContourRowCombo, kSoftContourRowMask,
                       params->p[kSoftContourRowSmoothing][0] * 0.05f + 0.05f,
                       params->p[kSoftContourRowStrength][0] * 6.0f - 3.0f, 2};
    return runWithHeapPlane<kContour>(st, width, height, dst, params);
}

int MP_calcPixelSoftRGBContrast(int width, int height, uint16_t *, uint16_t *dst, int, int, Params *params)
{
    // The glow slider gives a strength of 0..2 without a negative half, so within its range the
    // planes are not inverted. The 3 passed below makes room for one plane per channel.
    const SoftSetup st{kRGB, KernelName::MP_calcPixelSoftRGBContrast, kSoftRGBContrastRowCombo,
                       kSoftRGBContrastRowMask, params->p[kSoftRGBContrastRowSmoothing][0] * 0.025f + 0.005f,
                       params->p[kSoftRGBContrastRowGlow][0] * 2.0f, 2};
    return runWithHeapPlane<kRGB>(st, width, height, dst, params, 3);
}

int MP_calcPixelSoftBorderlight(int width, int height, uint16_t *, uint16_t *dst, int, int, Params *params)
{
    const float s = params->p[kBorderlightRowStrength][0] * 8.0f - 4.0f;
    int16_t *plane = static_cast<int16_t *>(MP_GetBuffer(uint64_t(MP_PixelCount(width, height)) * 2u));
    if (!plane)
        return MP_OUTOFMEMORY;
    for (int e = 0; e < 4; ++e) {
        // The slider is reversed: 1 gives 0, 0.5 gives 16383 (about neutral) and 0 gives 32767.
        // The value is mirrored for a negative strength, as in the other planes. Adding e relies
        // on the control rows following the order left, right, top, bottom.
        const int v = MP_TruncClamp((1.0f - params->p[kBorderlightRowLeft + e][0]) * 32767.0f, 0, 32767);
        g_soft.edges[e] = s < 0.0f ? 32767 - v : v;
    }
    const SoftSetup st{kBorder, KernelName::MP_calcPixelSoftBorderlight, kBorderlightRowCombo, kBorderlightRowMask,
                       params->p[kBorderlightRowSmoothing][0] * 0.25f + 0.05f, s, 2};
    // No scratch is passed, so blurPlane takes the variant without one. It also skips the seamless
    // blur for this member, even in panorama mode.
    return runSoft<kBorder>(st, width, height, dst, params, plane, nullptr);
}

MP_KernelRows MP_SoftFamilyRows()
{
    // Serves both soft contrast and soft detail, because 0.5 is the point where both strength
    // formulas give 0: 0.5 * 8 - 4 and 0.5 * 2 - 1.
    static constexpr MP_NeutralCondition kNeutralSoftContrast[] = {
        MP_Near(1, 0.5f, 0.001f), MP_AtMost(3, 0.001f),
    };
    // The glow formula has no offset, so its neutral point is 0 instead of 0.5.
    static constexpr MP_NeutralCondition kNeutralSoftRGBContrast[] = {
        MP_Near(1, 0.0f, 0.001f), MP_AtMost(3, 0.001f),
    };
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelSoftContrast).neutralWhen(kNeutralSoftContrast).haloOf(MP_HaloConstant(0))
            .spline(2).areas(kSoftContrastRowAreas).with(MP_KernelReadsTarget),
        MP_KERNEL_DECLARATION(MP_calcPixelLuminanceContrast).haloOf(MP_HaloConstant(0)).spline(3)
            .areas(kLuminanceContrastRowAreas).with(MP_KernelReadsTarget),
        MP_KERNEL_DECLARATION(MP_calcPixelSoftDetail).neutralWhen(kNeutralSoftContrast).haloOf(MP_HaloConstant(0))
            .spline(2).areas(kSoftDetailRowAreas).with(MP_KernelReadsTarget),
        MP_KERNEL_DECLARATION(MP_calcPixelSoftContour).haloOf(MP_HaloConstant(0)).spline(2)
            .areas(kSoftContourRowAreas).with(MP_KernelReadsTarget),
        MP_KERNEL_DECLARATION(MP_calcPixelSoftRGBContrast).neutralWhen(kNeutralSoftRGBContrast)
            .haloOf(MP_HaloConstant(0)).spline(2).areas(kSoftRGBContrastRowAreas).with(MP_KernelReadsTarget),
        MP_KERNEL_DECLARATION(MP_calcPixelSoftBorderlight).haloOf(MP_HaloConstant(0)).spline(2)
            .areas(kBorderlightRowAreas).with(MP_KernelReadsTarget),
    };
    return MP_DeclarationsOf(declarations);
}
