// The frame of the HDR weight operators: the work block, the control rows,
// the common terms (weight power, edge exponent, day/night term, radius and
// step), the output encoding of a weight map and the disc and cross
// footprints. Each operator turns one RGB48 exposure into a weight map of one
// unsigned 16-bit value per pixel (value v = weight v / 65535).
//
// One operator of the family runs at a time (the engine lock): the work
// block and the tables are plain globals. Precision: table entries and
// per-pixel terms in single precision; i / 65535 is i times the double
// constant 1/65535, rounded to single precision.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/engine_settings.h"
#include "engine/lookup_tables.h"
#include "engine/params.h"
#include "engine/pixel_math.h"
#include "engine/thread_pool.h"

#define MP_MAX_HDR_KERNELSIZE 50
#define HDR_WEIGHT_POWER 3.0f
#define MP_HDR_MUL 65534.0
#define MP_HDR_ADD 1.0

// Control rows of the exposure-weight operators (pointwise, neighbourhood, detail).
enum {
    kHDRRowRadius,     // 0..1 of MP_MAX_HDR_KERNELSIZE
    kHDRRowEdge,       // edge exponent control: bp = (1 - p) x 1.99 + 0.001
    kHDRRowWeight,     // exposure weight 0..1, 0.5 neutral
    kHDRRowDayNight,   // day/night preference dn
    kHDRRowUnused,
    kHDRRowExponent    // luminance exponent (1 = linear)
};

// Control rows of the focus-stacking operators.
enum {
    kFocusRowRadius = 0,     // radius as above; also corrects the threshold
    kFocusRowStrength = 2,   // weight strength, as kHDRRowWeight
    kFocusRowThreshold = 3   // threshold control
};

// Control rows of the weight-map smoothing.
enum {
    kSmoothRowRadius,  // total radius in pixels
    kSmoothRowPasses   // number of passes
};

struct HDRWeightWorkBlock
{
    int width;
    int height;
    int radius;          // k after the step rounding, >= 1
    int step;            // sampling step s of the neighbourhood operators
    uint16_t constant;   // averaging operator's map value
    float dn;            // day/night preference
    float wp;            // weight power
    float bp;            // edge exponent
    float threshold;     // focus stacking
    float exponent;      // p[kHDRRowExponent][0]
    const uint16_t *source;  // RGB48
    uint16_t *target;        // weight map
    void *planeA;            // the operator's planes
    void *planeB;
    const uint16_t *table16; // 16-bit table in output encoding
    const float *tableQ;     // the log operator's 524288-entry table
};

extern HDRWeightWorkBlock MP_hdrWorkBlock;

// ---- Common terms -------------------------------------------------------------------

// i / 65535 as the family forms it: i times the double constant, in single precision.
inline float MP_HDR_Unit(int i)
{
    return float(double(i) * (1.0 / 65535.0));
}

// wp = (2 p)^3: 0.5 gives 1, 0 gives 0, 1 gives 8.
inline float MP_HDR_WeightPower(float p)
{
    return MP_pow(2.0f * p, HDR_WEIGHT_POWER);
}

// bp = (1 - p) x 1.99 + 0.001, 0.001 .. 1.991 for p in 0..1.
inline float MP_HDR_EdgeExponent(float p)
{
    return (1.0f - p) * 1.99f + 0.001f;
}

// A weight in 0..1 stored as trunc(w x 65534 + 1): 1..65535, never 0. The
// weight is limited to 0..1 first (NaN counts as 0).
inline uint16_t MP_HDR_Encode(float w)
{
    return uint16_t(int(double(MP_ClampUnit(w)) * MP_HDR_MUL + MP_HDR_ADD));
}

// Kernel radius k = trunc(p x 50 x previewscalingfactor x unit_kernel_multiplier),
// limited to the 500 rows of the spatial table and lx; then the step s and k
// reduced to a multiple of s, at least 1.
void MP_HDR_RadiusAndStep(const Params *p, float radiusControl, int *radius, int *step);

// Fixed-point luminance index (R wr + G wg + B wb) >> 14 with wx = trunc(lumx
// x one) (one = 16383 or 16384). Weights that sum to more than 1 can give more
// than 65535: callers mask or clamp as their operator says.
struct MP_HDR_LumWeights
{
    int64_t r, g, b;
};

inline MP_HDR_LumWeights MP_HDR_Weights(const Params *p, float one)
{
    return MP_HDR_LumWeights{MP_FixedPointWeight(p->lumr, one), MP_FixedPointWeight(p->lumg, one),
                             MP_FixedPointWeight(p->lumb, one)};
}

inline int64_t MP_HDR_Lum(const uint16_t *px, const MP_HDR_LumWeights &w)
{
    return MP_ShiftRightFloor(int64_t(px[0]) * w.r + int64_t(px[1]) * w.g + int64_t(px[2]) * w.b, 14);
}

// The index limited to a 65536-entry table.
inline int MP_HDR_LumClamped(const uint16_t *px, const MP_HDR_LumWeights &w)
{
    const int64_t v = MP_HDR_Lum(px, w);
    return int(v < 0 ? 0 : (v > 65535 ? 65535 : v));
}

// ---- Footprints ---------------------------------------------------------------------

// Disc of radius k around (x, y): row offsets from max(-k, -y) to
// min(k, h - 1 - y), column offsets from max(-lx, -x) to min(lx, w - 1 - x),
// both by step; clipped at the border. fn(xx, yy, ky, kx).
template <class Fn>
inline void MP_HDR_ForDisc(int x, int y, int w, int h, int k, int step, const Params *p, Fn &&fn)
{
    const int ky0 = std::max(-k, -y), ky1 = std::min(k, h - 1 - y);
    for (int ky = ky0; ky <= ky1; ky += step) {
        int n = p->lx[MP_MAX_KERNEL_HEIGHT + ky];
        n = n < 0 ? 0 : (n > k ? k : n);
        const int kx0 = std::max(-n, -x), kx1 = std::min(n, w - 1 - x);
        for (int kx = kx0; kx <= kx1; kx += step)
            fn(x + kx, y + ky, ky, kx);
    }
}

// The four cross neighbours (up, down, left, right) of (x, y) as pixel
// indexes, each coordinate clamped into the image.
inline void MP_HDR_Cross(int x, int y, int w, int h, int64_t *n)
{
    const int64_t row = int64_t(y) * w;
    n[0] = int64_t(y > 0 ? y - 1 : 0) * w + x;
    n[1] = int64_t(y + 1 < h ? y + 1 : h - 1) * w + x;
    n[2] = row + (x > 0 ? x - 1 : 0);
    n[3] = row + (x + 1 < w ? x + 1 : w - 1);
}

// Row sums of a float plane: p2(x) = p1(x) + p1(x+1) + p1(x+2) + p1(x+3)
// where the four lie in the row (only a speed-up of the disc sums).
inline void MP_HDR_RowSums(const float *p1, float *p2, int w, int64_t row)
{
    for (int x = 0; x + 3 < w; ++x)
        p2[row + x] = p1[row + x] + p1[row + x + 1] + p1[row + x + 2] + p1[row + x + 3];
}

// Sum of a float plane over every pixel of the disc of radius k (step 1),
// runs of four through the row sums; *count receives the pixels summed.
inline float MP_HDR_DiscSum(const float *p1, const float *p2, int x, int y, int w, int h, int k, const Params *p,
                            int *count)
{
    float e = 0.0f;
    int n = 0;
    const int ky0 = std::max(-k, -y), ky1 = std::min(k, h - 1 - y);
    for (int ky = ky0; ky <= ky1; ++ky) {
        int m = p->lx[MP_MAX_KERNEL_HEIGHT + ky];
        m = m < 0 ? 0 : (m > k ? k : m);
        const int x0 = x + std::max(-m, -x), x1 = x + std::min(m, w - 1 - x);
        const int64_t r = int64_t(y + ky) * w;
        n += x1 - x0 + 1;
        int xx = x0;
        for (; xx + 3 <= x1; xx += 4)
            e += p2[r + xx];
        for (; xx <= x1; ++xx)
            e += p1[r + xx];
    }
    if (count)
        *count = n;
    return e;
}

// ---- Phases --------------------------------------------------------------------------

// Table phase over 65536 entries, plane phase over all rows, band phase over
// all rows (bands of about 64 rows per thread, no progress); each waits.
void MP_HDR_RunTable(MP_TaskFunc worker, Params *p);
void MP_HDR_RunPlane(MP_TaskFunc worker, Params *p, int height);
void MP_HDR_RunBands(MP_TaskFunc worker, Params *p, int height);

// MP_SUCCESS, or MP_ABORTED when the engine's abort flag cut the phases short
// (the map then holds whatever the skipped rows held before).
int MP_HDR_Status();
