// The frame every image operator driver shares: the job block, the
// thread-pool phases (banded rows, plain rows, 65536-entry tables,
// distance-kernel rows), progress, combo controls, the per-pixel composition
// of the masked workers and the shared work tables. The sample conversions
// and scalar rules are the engine's (engine/pixel_math.h).
//
// One driver runs at a time (the engine lock is held by the dispatcher), so
// the job blocks and tables here are plain globals: a driver writes them
// before a phase starts, its workers only read them.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/area_weighting.h"
#include "engine/blend_modes.h"
#include "engine/lookup_tables.h"
#include "engine/params.h"
#include "engine/pixel_math.h"
#include "engine/thread_pool.h"

// ---- Job block ----------------------------------------------------------------

// Common head of every family's job block (each family keeps its own static
// block that starts with or contains one of these and passes it through
// TaskFuncParams::work).
struct SMTLaunchBlock
{
    int width, height;
    const uint16_t *src;  // RGB48; may equal dst
    uint16_t *dst;        // RGB48
    int blendMode;
    float opacity;        // 0..1 (the control holds percent)
};

// Fields of the two shared power-table workers (lut_workers.h). The table
// phase passes a pointer to one of these (usually a member of the family's
// job block) in TaskFuncParams::work.
struct SMTPowerLutFields
{
    float logPowExponent;  // e of b * ln(1 + x)^e
    float logPowFactor;    // b of b * ln(1 + x)^e
    float powExponent;     // e of x^e
};

// ---- Shared work tables ---------------------------------------------------------
// The spline table and the curve table are the engine's MP_splineLut and
// MP_workLut (engine/lookup_tables.h). These four are the further shared tables
// of the operator families; whoever reads one fills it in its own run first.
extern float MP_powerLUT[MP_TABLE_SIZE];
extern float MP_auxLUT[MP_TABLE_SIZE];
extern int32_t MP_intLUT[MP_TABLE_SIZE];
extern int32_t MP_intLUT2[MP_TABLE_SIZE];
// A third float table beside MP_powerLUT and MP_auxLUT.
extern float MP_auxLUT2[MP_TABLE_SIZE];
// The signed table: index d in -65536..65535 at MP_signedLUT[MP_TABLE_SIZE + d]
// (MP_SignedAt). Used for functions of the difference of two 16-bit values.
extern float MP_signedLUT[2 * MP_TABLE_SIZE];
inline float MP_SignedAt(int d)
{
    return MP_signedLUT[MP_TABLE_SIZE + d];
}

// ---- Phases -------------------------------------------------------------------

enum MP_ProgressCadence {
    MP_PROGRESS_EVERY_BAND,
    MP_PROGRESS_EVERY_4TH,  // after bands 0, 4, 8, ...
    MP_PROGRESS_EVERY_8TH,  // after bands 0, 8, 16, ...
    MP_PROGRESS_NEVER
};

// Banded row phase: B = max(1, trunc(h / (rows T))) bands of n = T stripes
// (rows = 64, or 16 for the operators with short bands); stripe (i, j) ends
// at floor((i n + j + 1) h / (n B)); empty stripes are not submitted; waits
// after every band, then reports progress with the band's end row per
// cadence. tfp.first/end are set per stripe.
void MP_OP_RunBandedRows(MP_TaskFunc worker, TaskFuncParams tfp, int height, MP_ProgressCadence cadence,
                         int rowsPerStripe = 64);

// Runs pieces band by band through the pool's piece bands (bandStarts holds
// bands + 1 entries) and, after each band, reports the progress
// bandEnds[band] of height per cadence.
void MP_OP_RunPieceBandsWithProgress(MP_TaskFunc worker, const TaskFuncParams &tfp, const MP_RowPiece *pieces,
                                     const int *bandStarts, const int *bandEnds, int bands, int height,
                                     MP_ProgressCadence cadence = MP_PROGRESS_EVERY_BAND);

// Column-band phase of the tiled patch operators: the columns in `bands`
// bands, each cut into thread count runs of neighbouring columns (i0/i1) and
// each run into four pieces of rows in whole tiles of tileRows (first/end);
// tfp.i4 is 1. Every piece is queued at once in band order, so no thread
// idles at the end of a band; the progress is reported as each band's last
// piece finishes, and an abort skips the pieces not yet started.
void MP_OP_RunColumnBands(MP_TaskFunc worker, const TaskFuncParams &tfp, int width, int height, int bands,
                          int tileRows);

// Piece j of n of a range of `total`: [trunc(total (j / n)), trunc(total
// ((j + 1) / n))) with the fractions in single precision, limited to
// 0..total (the column stripes and bands of a few operators).
inline void MP_OP_FloatSplit(int total, int n, int j, int *first, int *end)
{
    const float t = float(total), fn = float(n);
    *first = std::max(0, int(t * (float(j) / fn)));
    *end = std::min(total, int(t * (float(j + 1) / fn)));
}

// Row phase without bands: n = T stripes, stripe j ending at
// trunc((j + 1) h / n); empty stripes skipped; one wait; no progress.
void MP_OP_RunRows(MP_TaskFunc worker, TaskFuncParams tfp, int height);

// The 16-bit luminance plane (width x height) of an RGB48 image with the
// record's luminance weights, as one row phase of the engine's worker.
void MP_OP_FillLuminancePlane(int width, int height, uint16_t *image, uint16_t *plane, Params *params);

// The unit luminance plane: one float per pixel, ((wr R + wg G + wb B) >> 14)
// times MP_INV65535 with the record's 14-bit luminance weights. The row
// worker reads an MP_UnitLuminanceWork through TaskFuncParams::work.
struct MP_UnitLuminanceWork
{
    int width;
    const uint16_t *src;  // RGB48
    float *plane;         // width x height
};
void MP_calcUnitLuminance_Worker(TaskFuncParams t);
// The whole plane of an image as one row phase of that worker.
void MP_OP_FillUnitLuminancePlane(int width, int height, const uint16_t *image, float *plane, Params *params);

// Table phase: T slices of [0, entries), slice k ending at trunc(k entries / T);
// every slice is submitted (a worker given an empty range does nothing); one wait.
void MP_OP_RunTable(MP_TaskFunc worker, TaskFuncParams tfp, int entries = MP_TABLE_SIZE);

// Kernel-table phase: rows -m .. m in T contiguous slices, slice k ending at row
// trunc(k (2m + 1) / T) - m INCLUDED; tfp.first = first row, tfp.end = last row
// (both included); empty slices skipped; one wait. m < 0 runs nothing.
void MP_OP_RunKernelTable(MP_TaskFunc worker, TaskFuncParams tfp, int m);

// Reports rowsDone / height * span + offset (single precision) for the progress
// range the dispatcher stored, to its stage. height <= 0 counts as complete.
void MP_OP_ReportProgress(float rowsDone, float height);

// ---- Controls -----------------------------------------------------------------

// Combo row: mode = trunc(p[row][0]) (NaN or out-of-range values give 0),
// opacity = p[row][1] * 0.01.
void MP_OP_ReadCombo(const Params *p, int row, int *mode, float *opacity);

// True when the masked worker must run: mode > 0, opacity < 1 or areas set.
bool MP_OP_UseMasked(int mode, float opacity, const Params *p);

// The preview's scale of sizes: Params::previewscalingfactor, or 1 when it is
// not in 0 < s <= 1.
inline float MP_OP_PreviewScale(const Params *p)
{
    const float s = p->previewscalingfactor;
    return (s > 0.0f && s <= 1.0f) ? s : 1.0f;
}

// A slider value as 0..1 (the catalogue's range); NaN gives `nan`.
inline float MP_OP_UnitValue(float v, float nan)
{
    if (std::isnan(v))
        return nan;
    return MP_ClampUnit(v);
}

// ---- Per-pixel composition of a masked worker ---------------------------------

// c = result colour of pixel (x, y) from the original o and the effect e:
// area weight (when geometry_needed is set; weight <= 0 gives o itself), blend
// mode and opacity with clamping, then the weighted mix with o when the weight
// is below 1. The caller writes MP_ToU16 of each channel of c.
inline void MP_OP_ComposeMasked(float *c, const float *o, const float *e, int x, int y,
                                const SMTLaunchBlock &b, const Params *p)
{
    float w = 1.0f;
    if (p->geometry_needed != 0) {
        w = MP_calcGeometryMethodOpacity(x, y, b.width, b.height, 1, p);
        if (!(w > 0.0f)) {
            c[0] = o[0];
            c[1] = o[1];
            c[2] = o[2];
            return;
        }
    }
    MP_calcLayerMethodOpacity(c, o[0], o[1], o[2], e[0], e[1], e[2], b.blendMode, b.opacity);
    if (w < 1.0f) {
        const float inv = 1.0f - w;
        c[0] = w * c[0] + inv * o[0];
        c[1] = w * c[1] + inv * o[1];
        c[2] = w * c[2] + inv * o[2];
    }
}

// Writes n pixels of a run of window results to d: outside the geometry areas
// of row areaRow the original o, where the window held no sample (ok false)
// the exact source samples s, else the effect e (composed with o when
// masked), clamped when written.
template <bool Masked, int N>
inline void MP_OP_WriteWindowRun(const uint16_t *s, uint16_t *d, int n, int x, int y, const SMTLaunchBlock &b,
                                 int areaRow, const Params *p, const float (&o)[N][3], const float (&e)[N][3],
                                 const bool (&ok)[N])
{
    for (int j = 0; j < n; ++j, s += 3, d += 3) {
        if (Masked && p->geometry_needed != 0 &&
            !(MP_calcGeometryMethodOpacity(x + j, y, b.width, b.height, areaRow, p) > 0.0f)) {
            for (int k = 0; k < 3; ++k)
                d[k] = MP_ToU16(o[j][k]);
            continue;
        }
        if (!ok[j]) {
            d[0] = s[0], d[1] = s[1], d[2] = s[2];
            continue;
        }
        float c[3] = {e[j][0], e[j][1], e[j][2]};
        if (Masked)
            MP_OP_ComposeMasked(c, o[j], e[j], x + j, y, b, p);
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16Clamped(c[k]);
    }
}

// ---- Row skeletons of the per-pixel workers ------------------------------------

// Calls pixel(x, y, s, d) for every pixel of rows [t.first, t.end) of b; s and
// d point at the pixel's three source and target samples. Row offsets are 64
// bits wide (width * height * 3 can pass 2^31).
template <class PixelFn>
inline void MP_OP_ForEachPixel(const TaskFuncParams &t, const SMTLaunchBlock &b, PixelFn &&pixel)
{
    const int w = b.width;
    for (int y = t.first; y < t.end; ++y) {
        const uint16_t *s = b.src + int64_t(y) * w * 3;
        uint16_t *d = b.dst + int64_t(y) * w * 3;
        for (int x = 0; x < w; ++x, s += 3, d += 3)
            pixel(x, y, s, d);
    }
}

// How a worker turns its 0..1 result into samples.
enum MP_WriteRule {
    MP_WRITE_TRUNC,    // MP_ToU16: the result is known to lie in 0..1
    MP_WRITE_CLAMPED   // MP_ToU16Clamped
};

template <MP_WriteRule R>
inline uint16_t MP_OP_Write(float x)
{
    return R == MP_WRITE_CLAMPED ? MP_ToU16Clamped(x) : MP_ToU16(x);
}

// Plain worker: o = the source pixel as 0..1 floats, effect(s, o, e) fills the
// effect colour e, which is written by rule R. The source is read before the
// target is written, so it may run in place.
template <MP_WriteRule R, class EffectFn>
inline void MP_OP_PlainRows(const TaskFuncParams &t, const SMTLaunchBlock &b, EffectFn &&effect)
{
    MP_OP_ForEachPixel(t, b, [&](int, int, const uint16_t *s, uint16_t *d) {
        const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
        float e[3];
        effect(s, o, e);
        for (int k = 0; k < 3; ++k)
            d[k] = MP_OP_Write<R>(e[k]);
    });
}

// Masked worker: as MP_OP_PlainRows, with e composed over o by
// MP_OP_ComposeMasked before it is written.
template <MP_WriteRule R, class EffectFn>
inline void MP_OP_MaskedRows(const TaskFuncParams &t, const SMTLaunchBlock &b, EffectFn &&effect)
{
    MP_OP_ForEachPixel(t, b, [&](int x, int y, const uint16_t *s, uint16_t *d) {
        const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
        float e[3], c[3];
        effect(s, o, e);
        MP_OP_ComposeMasked(c, o, e, x, y, b, t.params);
        for (int k = 0; k < 3; ++k)
            d[k] = MP_OP_Write<R>(c[k]);
    });
}

// ---- Staged pixel runs ------------------------------------------------------------
// The fast plain workers take a row MP_OP_RUN pixels at a time in stages: each
// stage is a loop over the whole run without branches, which the compiler turns
// into vector code, or a run of independent table reads. A run past the end of
// the row is padded with black, and only its real pixels are written. Every
// stage computes the same floats, in the same order, as the per-pixel form.

constexpr int MP_OP_RUN = 64;

// A plain worker whose stages are worth wider vectors is built twice: for
// processors with AVX2 (eight lanes a stage) and for any other, and the
// program takes the one the processor runs when it loads. The build never
// fuses a multiply and an add (and AVX2 alone has no fused form), so both
// compute the same floats. The stages' helpers and lambdas are inlined into
// the worker (MP_OP_INLINE, MP_OP_ALWAYS), or they would keep the plain form.
// GCC on x86-64 only; other builds have the one form.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define MP_OP_WIDE_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define MP_OP_WIDE_CLONES
#endif
#define MP_OP_INLINE inline __attribute__((always_inline))
#define MP_OP_ALWAYS __attribute__((always_inline))

// MP_Limit(x, 0, 1) and MP_ClampIndex(v, 65535) as plain selects: the same
// results (max first, then min; NaN gives 0), in a form that vectorizes.
inline float MP_OP_LimitUnit(float x)
{
    const float a = x > 0.0f ? x : 0.0f;
    return a < 1.0f ? a : 1.0f;
}

// c ? a : b with both a and b computed: a bit mask instead of a branch, so
// that the compiler neither moves a division into one arm (where, keeping
// floating-point traps exact, it may no longer vectorize the loop) nor
// branches.
inline float MP_OP_Select(bool c, float a, float b)
{
    uint32_t ua, ub;
    std::memcpy(&ua, &a, sizeof ua);
    std::memcpy(&ub, &b, sizeof ub);
    const uint32_t m = 0u - uint32_t(c);
    const uint32_t r = (ua & m) | (ub & ~m);
    float out;
    std::memcpy(&out, &r, sizeof out);
    return out;
}

// MP_Limit(x, 0, 65535), the limit of MP_UnitsToU16.
inline float MP_OP_LimitUnits(float x)
{
    const float a = x > 0.0f ? x : 0.0f;
    return a < 65535.0f ? a : 65535.0f;
}

inline int MP_OP_IndexOf(float v)
{
    const float a = v > 0.0f ? v : 0.0f;
    return int(a < 65535.0f ? a : 65535.0f);
}

// v[i] = sqrt(v[i]) over a run (correctly rounded, as std::sqrt). Written
// with the vector instruction where there is one: the library call behind
// std::sqrt (it may set errno) keeps the compiler from vectorizing the loop.
inline void MP_OP_SqrtRun(float *v)
{
#if defined(__SSE2__)
    for (int i = 0; i < MP_OP_RUN; i += 4)
        _mm_storeu_ps(v + i, _mm_sqrt_ps(_mm_loadu_ps(v + i)));
#else
    for (int i = 0; i < MP_OP_RUN; ++i)
        v[i] = std::sqrt(v[i]);
#endif
}

// A run as three channel planes: c[k][i] is channel k of pixel i.
typedef float MP_OP_Planes[3][MP_OP_RUN];

#if defined(__SSE2__)
// Four pixels as the three vectors they occupy in image order (a = r0 g0 b0
// r1, b = g1 b1 r2 g2, c = b2 r3 g3 b3) to and from one vector per channel.
inline void MP_OP_SplitFour(__m128 a, __m128 b, __m128 c, __m128 &r, __m128 &g, __m128 &bl)
{
    r = _mm_shuffle_ps(a, _mm_shuffle_ps(b, c, _MM_SHUFFLE(0, 1, 0, 2)), _MM_SHUFFLE(2, 0, 3, 0));
    g = _mm_shuffle_ps(_mm_shuffle_ps(a, b, _MM_SHUFFLE(0, 0, 1, 1)), _mm_shuffle_ps(b, c, _MM_SHUFFLE(2, 2, 3, 3)),
                       _MM_SHUFFLE(2, 0, 2, 0));
    bl = _mm_shuffle_ps(_mm_shuffle_ps(a, b, _MM_SHUFFLE(1, 1, 2, 2)), _mm_shuffle_ps(c, c, _MM_SHUFFLE(3, 3, 0, 0)),
                        _MM_SHUFFLE(2, 0, 2, 0));
}

inline void MP_OP_JoinFour(__m128 r, __m128 g, __m128 bl, __m128 &a, __m128 &b, __m128 &c)
{
    a = _mm_shuffle_ps(_mm_shuffle_ps(r, g, _MM_SHUFFLE(0, 0, 0, 0)), _mm_shuffle_ps(bl, r, _MM_SHUFFLE(1, 1, 0, 0)),
                       _MM_SHUFFLE(2, 0, 2, 0));
    b = _mm_shuffle_ps(_mm_shuffle_ps(g, bl, _MM_SHUFFLE(1, 1, 1, 1)), _mm_shuffle_ps(r, g, _MM_SHUFFLE(2, 2, 2, 2)),
                       _MM_SHUFFLE(2, 0, 2, 0));
    c = _mm_shuffle_ps(_mm_shuffle_ps(bl, r, _MM_SHUFFLE(3, 3, 2, 2)), _mm_shuffle_ps(g, bl, _MM_SHUFFLE(3, 3, 3, 3)),
                       _MM_SHUFFLE(2, 0, 2, 0));
}

// Twelve samples as exact int32 -> float values times scale.
inline void MP_OP_LoadTwelve(const uint16_t *s, __m128 scale, __m128 &a, __m128 &b, __m128 &c)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i x0 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s));
    const __m128i x1 = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(s + 8));
    a = _mm_mul_ps(_mm_cvtepi32_ps(_mm_unpacklo_epi16(x0, zero)), scale);
    b = _mm_mul_ps(_mm_cvtepi32_ps(_mm_unpackhi_epi16(x0, zero)), scale);
    c = _mm_mul_ps(_mm_cvtepi32_ps(_mm_unpacklo_epi16(x1, zero)), scale);
}

// Twelve int32 values 0..65535 stored as 16-bit samples (the signed pack
// works on values moved down by 32768).
inline void MP_OP_StoreTwelve(uint16_t *d, __m128i a, __m128i b, __m128i c)
{
    const __m128i bias = _mm_set1_epi32(32768);
    const __m128i flip = _mm_set1_epi16(-32768);
    const __m128i lo = _mm_xor_si128(_mm_packs_epi32(_mm_sub_epi32(a, bias), _mm_sub_epi32(b, bias)), flip);
    const __m128i hi = _mm_xor_si128(_mm_packs_epi32(_mm_sub_epi32(c, bias), _mm_sub_epi32(c, bias)), flip);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(d), lo);
    _mm_storel_epi64(reinterpret_cast<__m128i *>(d + 8), hi);
}

// trunc(double(x) * 65535) of four floats (MP_ToU16 before its 16-bit cast).
inline __m128i MP_OP_ToU16Four(__m128 x)
{
    const __m128d k = _mm_set1_pd(65535.0);
    const __m128i lo = _mm_cvttpd_epi32(_mm_mul_pd(_mm_cvtps_pd(x), k));
    const __m128i hi = _mm_cvttpd_epi32(_mm_mul_pd(_mm_cvtps_pd(_mm_movehl_ps(x, x)), k));
    return _mm_unpacklo_epi64(lo, hi);
}
#endif

// The n pixels at s as floats float(v) * scale (scale MP_INV65535 gives
// MP_ToFloat, 1 the 16-bit units); planes padded with 0.
inline void MP_OP_LoadScaledPlanes(const uint16_t *s, int n, float scale, MP_OP_Planes c)
{
#if defined(__SSE2__)
    if (n == MP_OP_RUN) {
        const __m128 k = _mm_set1_ps(scale);
        for (int i = 0; i < MP_OP_RUN; i += 4) {
            __m128 a, b, cc, r, g, bl;
            MP_OP_LoadTwelve(s + 3 * i, k, a, b, cc);
            MP_OP_SplitFour(a, b, cc, r, g, bl);
            _mm_storeu_ps(c[0] + i, r);
            _mm_storeu_ps(c[1] + i, g);
            _mm_storeu_ps(c[2] + i, bl);
        }
        return;
    }
#endif
    for (int i = 0; i < n; ++i) {
        c[0][i] = float(s[3 * i]) * scale;
        c[1][i] = float(s[3 * i + 1]) * scale;
        c[2][i] = float(s[3 * i + 2]) * scale;
    }
    for (int k = 0; k < 3; ++k)
        for (int i = n; i < MP_OP_RUN; ++i)
            c[k][i] = 0.0f;
}

// The n pixels at s as 0..1 floats (MP_ToFloat); planes padded with 0.
inline void MP_OP_LoadPlanes(const uint16_t *s, int n, MP_OP_Planes c)
{
    MP_OP_LoadScaledPlanes(s, n, MP_INV65535, c);
}

// The n pixels at s as floats in 16-bit units (float(v), the same as float(v)
// * 1); planes padded with 0.
inline void MP_OP_LoadUnitPlanes(const uint16_t *s, int n, MP_OP_Planes c)
{
    MP_OP_LoadScaledPlanes(s, n, 1.0f, c);
}

// The channel values of a run gathered from a 65536-entry table, indexed by
// the n source samples at s; padded with 0.
inline void MP_OP_GatherPlanes(const uint16_t *s, int n, const float *table, MP_OP_Planes c)
{
    for (int i = 0; i < n; ++i) {
        c[0][i] = table[s[3 * i]];
        c[1][i] = table[s[3 * i + 1]];
        c[2][i] = table[s[3 * i + 2]];
    }
    for (int k = 0; k < 3; ++k)
        for (int i = n; i < MP_OP_RUN; ++i)
            c[k][i] = 0.0f;
}

// table[index[i]] for a whole run (independent reads).
inline void MP_OP_Gather(const float *table, const int *index, float *out)
{
    for (int i = 0; i < MP_OP_RUN; ++i)
        out[i] = table[index[i]];
}

// Writes the first n pixels of planes already limited to 0..1 as MP_ToU16 does.
inline void MP_OP_StorePlanes(uint16_t *d, int n, const MP_OP_Planes c)
{
    uint16_t out[3 * MP_OP_RUN];
#if defined(__SSE2__)
    for (int i = 0; i < MP_OP_RUN; i += 4) {
        __m128 a, b, cc;
        MP_OP_JoinFour(_mm_loadu_ps(c[0] + i), _mm_loadu_ps(c[1] + i), _mm_loadu_ps(c[2] + i), a, b, cc);
        MP_OP_StoreTwelve(out + 3 * i, MP_OP_ToU16Four(a), MP_OP_ToU16Four(b), MP_OP_ToU16Four(cc));
    }
#else
    for (int i = 0; i < MP_OP_RUN; ++i)
        for (int k = 0; k < 3; ++k)
            out[3 * i + k] = MP_ToU16(c[k][i]);
#endif
    std::memcpy(d, out, size_t(n) * 3 * sizeof(uint16_t));
}

// Writes the first n pixels of planes already limited to 0..65535, truncated
// as MP_UnitsToU16 does.
inline void MP_OP_StoreUnitPlanes(uint16_t *d, int n, const MP_OP_Planes c)
{
    uint16_t out[3 * MP_OP_RUN];
#if defined(__SSE2__)
    for (int i = 0; i < MP_OP_RUN; i += 4) {
        __m128 a, b, cc;
        MP_OP_JoinFour(_mm_loadu_ps(c[0] + i), _mm_loadu_ps(c[1] + i), _mm_loadu_ps(c[2] + i), a, b, cc);
        MP_OP_StoreTwelve(out + 3 * i, _mm_cvttps_epi32(a), _mm_cvttps_epi32(b), _mm_cvttps_epi32(cc));
    }
#else
    for (int i = 0; i < MP_OP_RUN; ++i)
        for (int k = 0; k < 3; ++k)
            out[3 * i + k] = uint16_t(int(c[k][i]));
#endif
    std::memcpy(d, out, size_t(n) * 3 * sizeof(uint16_t));
}

// Plain apply of one 65536-level table to every sample of rows [first, end).
void MP_OP_ApplyTable(const SMTLaunchBlock &b, const uint16_t *table, int first, int end);

// ---- Driver steps -----------------------------------------------------------------

// Reads the combo row, prepares the areas of the kernel's geometry row (from
// the property table) and returns the head of the job block. Call it before a job block is written: the area
// preparation runs phases of its own on the thread pool.
SMTLaunchBlock MP_OP_PrepareFrame(int width, int height, uint16_t *src, uint16_t *dst, Params *p, int comboRow,
                                  const char *kernelName);

// A head without blend or areas (mode 0, opacity 1).
inline SMTLaunchBlock MP_OP_PlainFrame(int width, int height, const uint16_t *src, uint16_t *dst)
{
    return SMTLaunchBlock{width, height, src, dst, 0, 1.0f};
}

inline bool MP_OP_UseMasked(const SMTLaunchBlock &b, const Params *p)
{
    return MP_OP_UseMasked(b.blendMode, b.opacity, p);
}

// True when the two blocks of `bytes` bytes share no byte.
inline bool MP_OP_Apart(const void *a, const void *b, size_t bytes)
{
    const uintptr_t x = reinterpret_cast<uintptr_t>(a), y = reinterpret_cast<uintptr_t>(b);
    return x >= y ? x - y >= bytes : y - x >= bytes;
}

// Copies a width x height RGB48 image in row pieces on the pool.
inline void MP_OP_CopyRows(uint16_t *dst, const uint16_t *src, int width, int height)
{
    const size_t row = size_t(width) * 3u;
    MP_MT_RunRange(0, height, [&](int first, int end) {
        std::memcpy(dst + size_t(first) * row, src + size_t(first) * row, size_t(end - first) * row * sizeof(uint16_t));
    });
}

// Task parameters of a phase: the record and the job block.
inline TaskFuncParams MP_OP_Task(Params *p, void *work)
{
    TaskFuncParams tfp{};
    tfp.params = p;
    tfp.work = work;
    return tfp;
}

// ---- Merge of a privately computed image (composite drivers) -------------------

// What the merge workers read through TaskFuncParams::work: the frame's
// source (unprocessed input), the second image (the private result), the
// target, blend mode and opacity, and the geometry row whose areas weigh it.
struct MP_MergeWork
{
    SMTLaunchBlock frame;
    const uint16_t *second;  // RGB48
    int geometryRow;
};

// Row worker: per pixel the area weight w of the geometry row (when areas are
// set; w <= 0 writes the source pixel), the blend of source and second image
// by mode and opacity, mixed with the source by w, written truncated.
void MP_calcLayerMerge_Worker(TaskFuncParams t);
// The same worker under the names of its geometry rows (the row comes from
// the work block; the names say which row a composite sets).
inline void MP_calcLayerMergeRow6_Worker(TaskFuncParams t) { MP_calcLayerMerge_Worker(t); }
inline void MP_calcLayerMergeRow7_Worker(TaskFuncParams t) { MP_calcLayerMerge_Worker(t); }

// The pixel phase of a pointwise operator: the masked worker when b's blend,
// opacity or areas ask for it, otherwise the plain one; banded rows with
// progress after every 8th band.
void MP_OP_RunPixelRows(MP_TaskFunc plain, MP_TaskFunc masked, TaskFuncParams tfp, const SMTLaunchBlock &b);

// Banded column phase: the band count comes from the height as for the row
// phase (B = max(1, trunc(h / (64 T)))), but bands and stripes cut the image
// into column ranges: band b, stripe j = 1..T ends at column trunc(j w / (T B)
// + b w / B), at most w, and starts where the previous stripe ended; empty
// stripes are not submitted. The range travels in tfp.i0 (first column) and
// tfp.i1 (end column, exclusive); each worker takes every row of its columns.
// Waits after every band and reports progress with the band's end column over
// the width per cadence.
void MP_OP_RunBandedColumns(MP_TaskFunc worker, TaskFuncParams tfp, int width, int height,
                            MP_ProgressCadence cadence);
