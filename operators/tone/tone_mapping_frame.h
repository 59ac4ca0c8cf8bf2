// The frame of the local tone-mapping operators: work block, run tables,
// table workers, the per-pixel finishing steps, the three row-worker variants
// (templates over an operator's gain) and the driver sequence they share.
//
// Every frame operator compares each pixel with an edge-aware (bilateral)
// mean of its neighbourhood, taken on a 16-bit luminance plane; the operator
// supplies only its gain. One tone-mapping run at a time (the engine lock):
// the work block and the tables are plain globals.
//
// Precision: sums, means, gains and finishing steps in single precision, the
// neighbourhood sums in visiting order (rows top to bottom, columns left to
// right), so the bytes never depend on the thread count. Table levels are
// i x MP_INV65535 as in every family's tables; indexes taken from floats use
// the exact product with 65535 (MP_TM_Index).
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/area_weighting.h"
#include "engine/blend_modes.h"
#include "engine/control_view.h"
#include "engine/kernel_footprint.h"
#include "engine/lookup_tables.h"
#include "engine/params.h"
#include "engine/pixel_math.h"
#include "engine/thread_pool.h"
#include "operators/operator_frame.h"

// Control rows of every tone-mapping operator, in catalogue order.
enum {
    kTMRowRadius,            // radius fraction 0..1 of MP_MAX_TM_KERNELSIZE
    kTMRowStrength,          // "Intensität"; its mapping to the strength is per operator
    kTMRowLightCompression,  // "Lichtkompression" 0..1
    kTMRowMacroDetail,       // hidden, no effect
    kTMRowMicroDetail,       // hidden, no effect
    kTMRowMask,              // "Maskierung": six spline points over the pixel's luminance
    kTMRowCombo,             // blend mode, opacity in percent
    kTMRowAreas              // area list
};

// The controls of a tone-mapping record by name, for callers outside the drivers.
class MP_ToneMappingControls : public MP_ControlView
{
public:
    using MP_ControlView::MP_ControlView;
    float &radius() const { return value(kTMRowRadius); }
    float &strength() const { return value(kTMRowStrength); }
    float &lightCompression() const { return value(kTMRowLightCompression); }
    float &macroDetail() const { return value(kTMRowMacroDetail); }
    float &microDetail() const { return value(kTMRowMicroDetail); }
    float *mask() const { return row(kTMRowMask); }
    float *combo() const { return row(kTMRowCombo); }
    float *areas() const { return row(kTMRowAreas); }
};

#define MP_MAX_TM_KERNELSIZE 500
#define MP_TM_DAMPBRIGHTNESS 0.7f

// ---- Work block and tables ------------------------------------------------------

struct TMWorkBlock
{
    int width;
    int height;
    int radius;          // effective radius after trimming, 1..500
    int step;            // sampling step of the neighbourhood loops, >= 1
    float gaussScale;    // c of the spatial weight table
    float strength;      // per operator
    float licomp;        // p[kTMRowLightCompression][0]
    float opacity;       // layeropa 0..1
    int layerType;       // blend mode
    const uint16_t *source;  // RGB48
    uint16_t *target;        // RGB48 the workers write (the result image or the caller's target)
    const uint16_t *plane;   // luminance plane, rows back to back
    // Read by the workers besides the fields above.
    int panorama;        // 1: neighbourhoods wrap around horizontally
    int edgeProtect;     // tmedgeprotectmul >= 0.001
};

extern TMWorkBlock MP_tmWorkBlock;

// The spatial weights are the engine's MP_gaussKernelTable (rows and columns
// -r..r filled by every run). 1 / (i / 65535 + 0.001), entry 0 = 1000: the range weight of a luminance
// difference i. Filled by the table phase of every run.
extern float MP_rangeWeightTable[MP_TABLE_SIZE];

// The mask curve of row kTMRowMask lives in the engine's spline table, an
// operator's gain table (or lummeangrad's power table) in its work table.
inline float MP_TM_Mask(int i) { return MP_splineLut[i]; }
inline float &MP_TM_Gain(int i) { return MP_workLut[i]; }

// ---- Index rules ----------------------------------------------------------------

// trunc(x * 65535) & 0xFFFF, the index rule of the 65536-entry tables. The
// product is the exact one (double), so a level that went through
// MP_ToFloat comes back as itself or one lower, as in MP_ToU16. The wrap of
// values from 65536 up is intended (edge protection at strengths above 1);
// NaN and negative values give 0 and huge ones are limited before the
// conversion.
inline int MP_TM_Index(float x)
{
    double v = double(x) * 65535.0;
    if (!(v > 0.0))
        return 0;
    if (v > 16777215.0)
        v = 16777215.0;
    return int(v) & 0xFFFF;
}

// trunc(v) & 0xFFFF for a value already in 16-bit units, same guards.
inline int MP_TM_Wrap16(float v)
{
    if (!(v > 0.0f))
        return 0;
    if (v > 16777215.0f)
        v = 16777215.0f;
    return int(v) & 0xFFFF;
}

// ---- Per-pixel functions ----------------------------------------------------------

// Tone compression of the light parts: above the luminance 1 - v the colour
// moves towards MP_powTable (built for licomp) in proportion to how far above.
inline void MP_calcTMtonecompression(float *out, const float *color0, float lum0, float licomp)
{
    const float v = licomp * 0.99f + 0.01f;
    const float g = lum0 - (1.0f - v);
    if (g > 0.0f) {
        const float s = g / v;
        for (int k = 0; k < 3; ++k)
            out[k] = s * MP_powTable[MP_TM_Index(color0[k])] + (1.0f - s) * color0[k];
    } else {
        out[0] = color0[0];
        out[1] = color0[1];
        out[2] = color0[2];
    }
}

// Brightness damping and dark compression in one step (colore is changed):
// near black and white (t -> 1) the tone-compressed colour wins, and a bright
// effect is damped by 1 - damp x its luminance.
inline void MP_calcTMdampdarkcompression(const float *color0b, float *colore, float lumr, float lumg, float lumb,
                                         float damp, float lum0)
{
    const float a = (0.5f - lum0) * 2.0f;
    const float a3 = a * a * a;
    const float t = a3 * a3;
    const float u = 1.0f - t;
    const float q = MP_Limit(lumr * colore[0] + lumg * colore[1] + lumb * colore[2], 0.0f, 1.0f);
    const float v = 1.0f - damp * q;
    const float keep = t + u * (1.0f - v);
    const float take = u * v;
    for (int k = 0; k < 3; ++k)
        colore[k] = color0b[k] * keep + colore[k] * take;
}

// Edge protection: where the neighbourhood differs much from the pixel
// (lumdist large) the tone-compressed colour comes back.
inline void MP_calcTMedgeprotect(const float *color0b, float *colore, float lumdist, float strength)
{
    const float e = MP_edgeProtectTable[MP_TM_Index(lumdist * strength)];
    for (int k = 0; k < 3; ++k)
        colore[k] = e * colore[k] + (1.0f - e) * color0b[k];
}

// ---- Table workers (slices of MP_OP_RunTable; params and MP_tmWorkBlock) ----------

void MP_calcTMRangeWeightLut_Worker(TaskFuncParams t);
void MP_calcTMSplineLut_Worker(TaskFuncParams t);
// Range weights and mask curve in one pass (the square roots are the engine's
// MP_sqrtTable, built at start-up with the same values).
void MP_calcTMLut_Worker(TaskFuncParams t);

// Entry i of the range weight table and of the mask curve of a record.
void MP_TM_RangeWeights(int first, int end);
void MP_TM_MaskCurve(const Params *p, int first, int end);

// ---- Neighbourhood sums -------------------------------------------------------------

// What one pixel of a frame operator knows when its gain is taken.
struct TMPixel
{
    float color0[3];   // source colour 0..1
    float color0b[3];  // after tone compression
    float lum0;        // the pixel's luminance 0..1
    int L0;            // the same in 16-bit units (the range-weight reference)
    float lumsum;      // bilateral local mean 0..1
    float lumdist;     // mean absolute luminance difference 0..1
    float sdist;       // mean signed difference L0 - L1, -1..1
    float lumdet;      // signed square-root sum / weight sum
    float colora[3];   // local mean colour 0..1
    float sumW;        // raw weight sum
    float sumL;        // raw luminance sum (16-bit units times weights)
};

// Which sums an operator keeps; every operator keeps the weight sum.
struct TMSums
{
    bool lum, dist, sign, root, colour;
};

// Accumulators of one pixel, in single precision and in visiting order.
struct TMAccumulator
{
    float w = 0.0f, l = 0.0f, d = 0.0f, s = 0.0f, t = 0.0f, r = 0.0f, g = 0.0f, b = 0.0f;
};

template <class Op>
inline void MP_TM_AddSample(TMAccumulator &a, int L0, int L1, float spatial, const uint16_t *rgb)
{
    const int d = L0 - L1;
    const int ad = d < 0 ? -d : d;
    const float weight = spatial * MP_rangeWeightTable[ad];
    a.w += weight;
    if (Op::kSums.lum)
        a.l += weight * float(L1);
    if (Op::kSums.dist)
        a.d += weight * float(ad);
    if (Op::kSums.sign)
        a.s += weight * float(d);
    if (Op::kSums.root)
        a.t += float((d > 0) - (d < 0)) * MP_sqrtTable[ad] * weight;
    if (Op::kSums.colour) {
        a.r += weight * float(rgb[0]);
        a.g += weight * float(rgb[1]);
        a.b += weight * float(rgb[2]);
    }
}

// Means of the sums; false for an empty neighbourhood (no weight).
inline bool MP_TM_Means(const TMAccumulator &a, TMPixel &px)
{
    if (!(a.w > 0.0f))
        return false;
    const float k = (1.0f / a.w) * MP_INV65535;
    px.sumW = a.w;
    px.sumL = a.l;
    px.lumsum = a.l * k;
    px.lumdist = a.d * k;
    px.sdist = a.s * k;
    px.lumdet = a.t / a.w;
    px.colora[0] = a.r * k;
    px.colora[1] = a.g * k;
    px.colora[2] = a.b * k;
    return true;
}

// ---- Finishing steps ----------------------------------------------------------------

// Steps 1 to 5 of every variant: tone compression, the operator's gain,
// damping and dark compression, edge protection, mask curve. maskIndex is
// the level at which the mask curve is read.
template <class Op>
inline void MP_TM_Finish(TMPixel &px, const TMWorkBlock &b, const Params *p, int maskIndex, float *colore)
{
    MP_calcTMtonecompression(px.color0b, px.color0, px.lum0, b.licomp);
    Op::gain(px, b, colore);
    MP_calcTMdampdarkcompression(px.color0b, colore, p->lumr, p->lumg, p->lumb, MP_TM_DAMPBRIGHTNESS, px.lum0);
    if (b.edgeProtect)
        MP_calcTMedgeprotect(px.color0b, colore, px.lumdist, b.strength);
    const float v = MP_TM_Mask(maskIndex);
    for (int k = 0; k < 3; ++k)
        colore[k] = v * colore[k] + (1.0f - v) * px.color0[k];
}

// The pixel's colour and own luminance: from the plane, or (fromColour) from
// its float colour with the record's weights, L0 = trunc(lum0 x
// 65535) limited to the 16-bit range.
inline void MP_TM_PixelStart(TMPixel &px, const uint16_t *s, int planeValue, const Params *p, bool fromColour)
{
    px.color0[0] = MP_ToFloat(s[0]);
    px.color0[1] = MP_ToFloat(s[1]);
    px.color0[2] = MP_ToFloat(s[2]);
    if (fromColour) {
        px.lum0 = px.color0[0] * p->lumr + px.color0[1] * p->lumg + px.color0[2] * p->lumb;
        px.L0 = MP_TruncClamp(double(px.lum0) * 65535.0, 0, 65535);
    } else {
        px.L0 = planeValue;
        px.lum0 = MP_ToFloat(uint16_t(planeValue));
    }
}

// ---- Row workers ----------------------------------------------------------------------

// Plain (Layer = false) and layer variants: the bilateral mean over the
// footprint of Params::lx with the work block's step, trimmed at the top,
// bottom and (panorama off) side edges, wrapped around horizontally with
// panorama on.
template <class Op, bool Layer>
void MP_TM_NeighbourhoodRows(TaskFuncParams t)
{
    const TMWorkBlock &b = *static_cast<const TMWorkBlock *>(t.work);
    const Params *p = t.params;
    const int w = b.width, h = b.height, r = b.radius, step = b.step;
    const bool areas = Layer && p->geometry_needed != 0;
    for (int y = t.first; y < t.end; ++y) {
        const int64_t row = int64_t(y) * w;
        const uint16_t *srow = b.source + row * 3;
        uint16_t *drow = b.target + row * 3;
        const uint16_t *prow0 = b.plane + row;
        int ky0, ky1 = r;
        if (y + r >= h - 1)
            ky1 = h - 1 - y;
        if (b.panorama) {
            ky0 = y - r < 0 ? -y : -r;
        } else {
            ky0 = -r;
            if (y + ky0 < 0)
                ky0 += ((-y - ky0 + step - 1) / step) * step;  // raised by step while above the image
        }
        for (int x = 0; x < w; ++x) {
            const uint16_t *s = srow + 3 * x;
            uint16_t *d = drow + 3 * x;
            float a = 1.0f;
            if (areas) {
                a = MP_calcGeometryMethodOpacity(x, y, w, h, kTMRowAreas, p);
                if (!(a > 0.0f)) {
                    for (int k = 0; k < 3; ++k)
                        d[k] = MP_ToU16(MP_ToFloat(s[k]));
                    continue;
                }
            }
            TMPixel px;
            MP_TM_PixelStart(px, s, prow0[x], p, Op::kL0FromColour);
            TMAccumulator acc;
            if (Op::kSums.colour)
                acc.r = acc.g = acc.b = 0.01f;
            const int L0 = px.L0;
            for (int ky = ky0; ky <= ky1; ky += step) {
                // The footprint never reaches beyond the spatial table of this run.
                int n = p->lx[MP_MAX_KERNEL_HEIGHT + ky];
                n = n < 0 ? 0 : (n > r ? r : n);
                const int64_t sampleRow = int64_t(y + ky) * w;
                const uint16_t *prow = b.plane + sampleRow;
                const uint16_t *crow = b.source + sampleRow * 3;
                const float *g = MP_GaussKernelRow(ky);
                if (!b.panorama) {
                    int kx0 = -n;
                    if (x + kx0 < 0)
                        kx0 += ((-x - kx0 + step - 1) / step) * step;
                    const int kx1 = x + n >= w - 1 ? w - 1 - x : n;
                    for (int kx = kx0; kx <= kx1; kx += step)
                        MP_TM_AddSample<Op>(acc, L0, prow[x + kx], g[kx], crow + 3 * (x + kx));
                } else {
                    for (int kx = -n; kx <= n; kx += step) {
                        int col = (x + kx) % w;
                        if (col < 0)
                            col += w;
                        MP_TM_AddSample<Op>(acc, L0, prow[col], g[kx], crow + 3 * col);
                    }
                }
            }
            if (!MP_TM_Means(acc, px)) {
                // Nothing sampled (a step wider than a one-pixel image): keep the pixel.
                d[0] = s[0];
                d[1] = s[1];
                d[2] = s[2];
                continue;
            }
            float e[3];
            MP_TM_Finish<Op>(px, b, p, Op::maskIndex(px, false), e);
            if (Layer) {
                float c[3];
                MP_calcLayerMethodOpacity(c, px.color0[0], px.color0[1], px.color0[2], e[0], e[1], e[2],
                                          b.layerType, b.opacity);
                if (a < 1.0f)
                    MP_calcGeometryMethodBlend(c, px.color0[0], px.color0[1], px.color0[2], c[0], c[1], c[2], a);
                for (int k = 0; k < 3; ++k)
                    d[k] = MP_ToU16Clamped(c[k]);
            } else {
                for (int k = 0; k < 3; ++k)
                    d[k] = MP_ToU16Clamped(e[k]);
            }
        }
    }
}

// Spatial weights of the 3x3 variant: centre, side and corner.
struct TM3x3Weights
{
    float centre, side, corner;
};

inline TM3x3Weights MP_TM_Gauss3x3()
{
    return TM3x3Weights{MP_GaussKernelRow(0)[0], MP_GaussKernelRow(-1)[0], MP_GaussKernelRow(-1)[-1]};
}

// 3x3 variant (radius 1, no blend, full opacity, no areas): the full 3 x 3
// block, edge rows and (panorama off) edge columns repeated, columns wrapped
// with panorama on. The colour sums start at 0. Each column index is taken
// per pixel, so a one-pixel-wide image needs no special case.
template <class Op>
void MP_TM_Rows3x3(TaskFuncParams t, const TM3x3Weights &sw)
{
    const TMWorkBlock &b = *static_cast<const TMWorkBlock *>(t.work);
    const Params *p = t.params;
    const int w = b.width, h = b.height;
    for (int y = t.first; y < t.end; ++y) {
        const int rows[3] = {y > 0 ? y - 1 : 0, y, y + 1 < h ? y + 1 : h - 1};
        const int64_t row = int64_t(y) * w;
        const uint16_t *srow = b.source + row * 3;
        uint16_t *drow = b.target + row * 3;
        for (int x = 0; x < w; ++x) {
            int xm = x - 1, xp = x + 1;
            if (b.panorama) {
                xm = ((xm % w) + w) % w;
                xp = xp % w;
            } else {
                xm = xm < 0 ? 0 : xm;
                xp = xp > w - 1 ? w - 1 : xp;
            }
            const int cols[3] = {xm, x, xp};
            const uint16_t *s = srow + 3 * x;
            TMPixel px;
            MP_TM_PixelStart(px, s, b.plane[row + x], p, false);
            TMAccumulator acc;
            for (int i = 0; i < 3; ++i) {
                const uint16_t *prow = b.plane + int64_t(rows[i]) * w;
                const uint16_t *crow = b.source + int64_t(rows[i]) * w * 3;
                for (int j = 0; j < 3; ++j) {
                    const float g = (i == 1 && j == 1) ? sw.centre : ((i == 1 || j == 1) ? sw.side : sw.corner);
                    MP_TM_AddSample<Op>(acc, px.L0, prow[cols[j]], g, crow + 3 * cols[j]);
                }
            }
            uint16_t *d = drow + 3 * x;
            if (!MP_TM_Means(acc, px)) {
                d[0] = s[0];
                d[1] = s[1];
                d[2] = s[2];
                continue;
            }
            float e[3];
            MP_TM_Finish<Op>(px, b, p, Op::maskIndex(px, true), e);
            for (int k = 0; k < 3; ++k)
                d[k] = MP_ToU16Clamped(e[k]);
        }
    }
}

// ---- Driver ---------------------------------------------------------------------------

// Where a run's luminance plane and result live.
enum TMArrangement {
    MP_TM_RESULT,      // result image = scratch block, plane allocated; result copied into the target
    MP_TM_DIRECT,      // plane = scratch block; workers write the target
    MP_TM_OWN_PLANE,   // plane allocated for the run; workers write the target
    MP_TM_CALLER       // plane from the caller; workers write the target; no progress
};

struct TMDriverSetup
{
    const char *kernel;          // the kernel name (its geometry row), null for the core pass
    float strength;              // the operator's strength (stored before the table phase)
    bool gaussian;               // spatial weight exp(-(kx² + ky²) / 2r²) instead of the standard one
    TMArrangement arrangement;
    MP_TaskFunc lut[2];          // table phases in order (null: none)
    MP_TaskFunc layer, plain, w3x3;
    uint16_t *callerPlane;       // MP_TM_CALLER only
    const void *callerSecond;    // MP_TM_CALLER only: must not be null
};

// The frame's driver sequence: radius, areas, step, buffers, luminance plane,
// spatial table, table phases, power and edge-protection tables, variant,
// banded rows with progress, result copy. Returns MP_SUCCESS,
// MP_OUTOFMEMORY / -1 (a buffer missing; the target untouched) or
// MP_ABORTED when the engine's abort flag cut the run short (the direct
// arrangements may then have written part of the target).
int MP_TM_RunDriver(int width, int height, uint16_t *src, uint16_t *dst, Params *p, const TMDriverSetup &setup);

// r = trunc(previewscalingfactor x (p0 x 500) x unit_kernel_multiplier) in
// float in that order, limited to 0..500.
int MP_TM_Radius(const Params *p);

// Fills MP_gaussKernelTable rows and columns -r..r with scale c.
void MP_MT_calcTMGaussKernelTable(int radius, float gaussScale);
// The luminance plane of an RGB48 image, (wr R + wg G + wb B) >> 14 with
// 14-bit weights of the record.
void MP_MT_calcTMLuminancePlane(int width, int height, uint16_t *src, uint16_t *plane, Params *p);
