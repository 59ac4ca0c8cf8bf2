// Averaging denoise. Both drivers build the result in the engine's scratch
// block (read only the source) and copy it into the target, so they run in
// place. MP_workLut holds the weight curve, MP_splineLut the mask curve.
#include "operators/detail/denoise_average.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/area_weighting.h"
#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/lookup_tables.h"
#include "engine/mp_types.h"
#include "operators/lut_workers.h"
#include "operators/neighbour_window.h"
#include "operators/operator_frame.h"

namespace {

// Both drivers fill the single g_job and then start workers that reach it read-only through
// t.work, so two runs that overlap would overwrite each other's settings. Workers read pixels from
// frame.src and write to the scratch block in frame.dst. The target changes only in the final
// copy, which is why a window can still read unprocessed neighbours when source and target are the
// same image.
struct AverageJob
{
    SMTLaunchBlock frame;  // dst = the scratch block
    float sharpness;       // s of DeNoiseAverage
    // Share of the window mean in the mix. It may exceed 1, in which case the pixel's own share
    // turns negative.
    float meanWeight;      // u of SubDeNoiseAverage
    float strength;        // w of SubDeNoiseAverage
};

AverageJob g_job;

// Highest index into the lookup tables; the centre luminance is clamped to it before use as a
// subscript.
const int kLast = MP_TABLE_SIZE - 1;

// trunc(w * 16383): the 16383/16384-scaled luminance weights of these
// workers (the engine's MP_Weight14 uses 16384). NaN counts as 0.
inline int64_t weight16383(float w)
{
    // A weight of 0.3 gives 4914.9 and is stored as 4914.
    const float v = w * 16383.0f;
    if (!(v == v))
        return 0;
    // The limit comes before the cast because converting an out-of-range float to an integer is
    // undefined.
    return int64_t(MP_Limit(v, -1073741824.0f, 1073741824.0f));
}

struct LumWeights
{
    int64_t r, g, b;
    explicit LumWeights(const Params *p)
        : r(weight16383(p->lumr)), g(weight16383(p->lumg)), b(weight16383(p->lumb))
    {
    }
    // Because the weights are truncated and scaled by 16383 but shifted by 14 bits, white comes
    // out slightly low: 0.25, 0.5 and 0.25 become 4095, 8191 and 4095, and 65535 gives 65523.
    int64_t of(const uint16_t *px) const { return MP_ShiftRightFloor(r * px[0] + g * px[1] + b * px[2], 14); }
};

// ---- DeNoiseAverage ------------------------------------------------------------

// MP_workLut[k] = (k c)^(s + 0.005), the power in double precision.
void MP_calcAveragePowLut_Worker(TaskFuncParams t)
{
    const AverageJob &job = *static_cast<const AverageJob *>(t.work);
    // The added 0.005 keeps the exponent above 0 at sharpness 0, so entry 0 stays 0 instead of
    // pow(0, 0) = 1. Entry 1 is then already about 0.946, so even tiny differences hold the pixel
    // back, while a larger sharpness lowers the entries and lets more of the mean in.
    const double e = double(job.sharpness + 0.005f);
    for (int k = t.first; k < t.end; ++k)
        MP_workLut[k] = float(std::pow(double(float(k) * MP_INV65535), e));
}

// Effect colour e of pixel (x, y) with the mask curve applied (steps up to the
// mask mix), from its floats o.
inline void averageEffect(const SMTLaunchBlock &b, const Params *p, const LumWeights &lw, bool pano, int x, int y,
                          const float *o, float *e)
{
    const int w = b.width;
    // The centre luminance is computed in float with the unscaled weights, the neighbours' in
    // integers by LumWeights, so even a flat window can show a small difference (about 12 for
    // white with weights 0.25, 0.5, 0.25).
    const float lcf = 65535.0f * (p->lumr * o[0] + p->lumg * o[1] + p->lumb * o[2]);
    const int lc = MP_ClampIndex(lcf, kLast);
    const MP_Window3x3 win = MP_Window3x3Of(x, y, w, b.height, pano);
    const int *rows = win.rows, *cols = win.cols;
    float weights = 0.0f;
    int64_t sum[3] = {0, 0, 0};
    for (int r = 0; r < 3; ++r) {
        const uint16_t *row = b.src + int64_t(rows[r]) * w * 3;
        for (int k = 0; k < 3; ++k) {
            const uint16_t *px = row + cols[k] * 3;
            // The centre is part of the colour sum, so the mean is over nine samples although only
            // eight differences are weighed.
            sum[0] += px[0];
            sum[1] += px[1];
            sum[2] += px[2];
            if (r == 1 && k == 1)
                continue;  // the centre has no weight of its own
            const int64_t d = std::llabs(int64_t(lc) - lw.of(px));
            // The mask confines the subscript to 0..65535; a larger difference wraps round rather
            // than stopping at the last entry.
            weights += MP_workLut[d & 0xFFFF];
        }
    }
    // Dividing eight weights by nine caps the pixel's own share at 8/9 for a non-negative
    // sharpness, so at least 1/9 of the mean gets in before the mask curve.
    const float keep = weights * (1.0f / 9.0f);
    // Folds three steps into one factor: the mean's share, the division by nine samples and the
    // scaling from 16-bit units to the 0..1 range of o.
    const float meanFactor = (1.0f - keep) * (1.0f / (9.0f * 65535.0f));
    // The mask curve is looked up at the centre luminance; where it is 0 the pixel keeps its
    // original colour.
    const float z = MP_splineLut[lc];
    for (int k = 0; k < 3; ++k) {
        const float v = float(sum[k]) * meanFactor + o[k] * keep;
        e[k] = z * v + (1.0f - z) * o[k];
    }
}

void MP_calcPixelDeNoiseAverage_PlainWorker(TaskFuncParams t)
{
    const AverageJob &job = *static_cast<const AverageJob *>(t.work);
    const Params *p = t.params;
    const LumWeights lw(p);
    const bool pano = MP_UI_GetPanoramaMode() != 0;
    MP_OP_ForEachPixel(t, job.frame, [&](int x, int y, const uint16_t *s, uint16_t *d) {
        const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
        float e[3];
        averageEffect(job.frame, p, lw, pano, x, y, o, e);
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16Clamped(e[k]);
    });
}

void MP_calcPixelDeNoiseAverage_MaskedWorker(TaskFuncParams t)
{
    const AverageJob &job = *static_cast<const AverageJob *>(t.work);
    const Params *p = t.params;
    const LumWeights lw(p);
    const bool pano = MP_UI_GetPanoramaMode() != 0;
    MP_OP_ForEachPixel(t, job.frame, [&](int x, int y, const uint16_t *s, uint16_t *d) {
        const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
        float e[3], c[3];
        averageEffect(job.frame, p, lw, pano, x, y, o, e);
        MP_OP_ComposeMasked(c, o, e, x, y, job.frame, p);
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16Clamped(c[k]);
    });
}

// ---- SubDeNoiseAverage ---------------------------------------------------------

// Result of one pixel before truncation, per channel, in 16-bit units. The
// window leaves out the columns (rows in panorama mode) that lie outside the
// image; the other direction repeats the edge (wraps in panorama mode).
inline void subAverageEffect(const SMTLaunchBlock &b, const LumWeights &lw, float u, float w, int64_t e14,
                             bool pano, int x, int y, const uint16_t *s, float *out)
{
    const int width = b.width, height = b.height;
    int64_t sum[3] = {0, 0, 0};
    // Counts the samples really taken: 9 inside the image, 6 at an edge whose outside samples are
    // left out. The centre is always among them, so the divisions by n are defined.
    int n = 0;
    for (int dy = -1; dy <= 1; ++dy) {
        int yy = y + dy;
        if (yy < 0 || yy >= height) {
            if (pano)
                continue;
            yy = std::min(std::max(yy, 0), height - 1);
        }
        const uint16_t *row = b.src + int64_t(yy) * width * 3;
        for (int dx = -1; dx <= 1; ++dx) {
            int xx = x + dx;
            if (xx < 0 || xx >= width) {
                if (!pano)
                    continue;
                // The width is added first because % keeps the sign of a negative operand: -1 in a
                // row of 100 becomes 99.
                xx = (xx + width) % width;
            }
            const uint16_t *px = row + int64_t(xx) * 3;
            sum[0] += px[0];
            sum[1] += px[1];
            sum[2] += px[2];
            ++n;
        }
    }
    const int64_t lc = lw.of(s);
    const int64_t lm = MP_ShiftRightFloor((lw.r * sum[0] + lw.g * sum[1] + lw.b * sum[2]) / n, 14);
    // Negative when u > 1 (the chain's last passes): floor shift.
    const int64_t lb = MP_ShiftRightFloor((16384 - e14) * lc + e14 * lm, 14);
    const int64_t d = std::llabs(lc - lb / n);
    const float q = 1.0f / float(n);
    const float pshare = float(d) * q * MP_INV65535;
    const float meanFactor = w * (u * q * (1.0f - pshare));
    // This factor and n times meanFactor add up to 1, so a flat window keeps its colour whatever u
    // and w are. With w = 1, u = 1 and pshare = 0.1 the mean gets 0.9 and the pixel 0.1; with u =
    // 1.5 and pshare = 0 they get 1.5 and -0.5.
    const float keepFactor = (1.0f - w) + w * (pshare + (1.0f - u) * (1.0f - pshare));
    for (int k = 0; k < 3; ++k)
        out[k] = float(sum[k]) * meanFactor + float(s[k]) * keepFactor;
}

template <bool Masked>
void subAverageRows(TaskFuncParams t)
{
    const AverageJob &job = *static_cast<const AverageJob *>(t.work);
    const Params *p = t.params;
    const LumWeights lw(p);
    const bool pano = MP_UI_GetPanoramaMode() != 0;
    const float u = job.meanWeight, w = job.strength;
    const float e14f = u * 16384.0f;
    // The mean weight in 14-bit fixed point: 1 becomes 16384, and 1.5 becomes 24576, which leaves
    // the pixel -8192.
    const int64_t e14 = int64_t(MP_Limit(e14f, -1073741824.0f, 1073741824.0f));
    MP_OP_ForEachPixel(t, job.frame, [&](int x, int y, const uint16_t *s, uint16_t *d) {
        float r[3];
        float g = 1.0f;
        if (Masked && p->geometry_needed != 0) {
            g = MP_calcGeometryMethodOpacity(x, y, job.frame.width, job.frame.height, 1, p);
            // Outside the areas (or for a NaN opacity) the source is still written out, since
            // copyResult later copies the whole scratch block over the target.
            if (!(g > 0.0f)) {
                d[0] = s[0];
                d[1] = s[1];
                d[2] = s[2];
                return;
            }
        }
        subAverageEffect(job.frame, lw, u, w, e14, pano, x, y, s, r);
        for (int k = 0; k < 3; ++k) {
            const float v = g < 1.0f ? float(s[k]) * (1.0f - g) + g * r[k] : r[k];
            // With u above 1 the mix extrapolates past the window mean: limit
            // to the 16-bit range.
            d[k] = MP_UnitsToU16(v);
        }
    });
}

void MP_calcPixelSubDeNoiseAverage_PlainWorker(TaskFuncParams t) { subAverageRows<false>(t); }
void MP_calcPixelSubDeNoiseAverage_MaskedWorker(TaskFuncParams t) { subAverageRows<true>(t); }

// The scratch block of width x height RGB48 pixels, or null.
uint16_t *scratchImage(int width, int height)
{
    // Six bytes a pixel, multiplied in 64 bits so that large images do not overflow; a negative
    // dimension counts as 0.
    return static_cast<uint16_t *>(MP_GetBuffer(uint64_t(std::max(width, 0)) * uint64_t(std::max(height, 0)) * 6u));
}

void copyResult(uint16_t *dst, const uint16_t *scratch, int width, int height)
{
    const size_t bytes = size_t(std::max(width, 0)) * size_t(std::max(height, 0)) * 6u;
    if (bytes > 0)
        std::memcpy(dst, scratch, bytes);
}

} // namespace

int MP_calcPixelDeNoiseAverage(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    const float s = params->p[kAverageRowSharpness][0];
    uint16_t *scratch = scratchImage(width, height);
    // Leaves before g_job, the tables or the target have been touched.
    if (!scratch)
        return MP_OUTOFMEMORY;
    g_job.frame = MP_OP_PrepareFrame(width, height, src, scratch, params, kAverageRowCombo,
                                     KernelName::MP_calcPixelDeNoiseAverage);
    g_job.sharpness = s;
    const TaskFuncParams tfp = MP_OP_Task(params, &g_job);
    // Both tables must be filled before the rows run, and the power curve needs g_job.sharpness
    // set first.
    MP_OP_RunTable(MP_calcAveragePowLut_Worker, tfp);
    MP_OP_RunTable(MP_calcSplineLutRow1_Worker, tfp);
    MP_OP_RunBandedRows(MP_OP_UseMasked(g_job.frame, params) ? MP_calcPixelDeNoiseAverage_MaskedWorker
                                                             : MP_calcPixelDeNoiseAverage_PlainWorker,
                        tfp, height, MP_PROGRESS_EVERY_4TH);
    copyResult(dst, scratch, width, height);
    return MP_SUCCESS;
}

int MP_calcPixelSubDeNoiseAverage(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    const float w = params->p[kSubAverageRowStrength][0];
    const float u = params->p[kSubAverageRowMeanWeight][0];
    // Runs before geometry_needed chooses the worker below and before the masked rows ask for
    // opacities.
    MP_prepareGeometryMethod(width, height, kSubAverageRowAreas, params);
    uint16_t *scratch = scratchImage(width, height);
    if (!scratch)
        return MP_OUTOFMEMORY;
    // This operator uses neither lookup table, so no table pass precedes its rows.
    g_job.frame = MP_OP_PlainFrame(width, height, src, scratch);
    g_job.meanWeight = u;
    g_job.strength = w;
    const TaskFuncParams tfp = MP_OP_Task(params, &g_job);
    MP_OP_RunBandedRows(params->geometry_needed != 0 ? MP_calcPixelSubDeNoiseAverage_MaskedWorker
                                                     : MP_calcPixelSubDeNoiseAverage_PlainWorker,
                        tfp, height, MP_PROGRESS_EVERY_8TH);
    copyResult(dst, scratch, width, height);
    return MP_SUCCESS;
}

MP_KernelRows MP_DeNoiseAverageRows()
{
    static constexpr MP_NeutralCondition kNeutralDeNoiseAverage[] = {
        MP_AtMost(0, 0.001f), MP_AtMost(2, 0.001f),
    };
    // The arrays are static so that they outlive the call that returns rows made from them.
    // spline(1) is kAverageRowMask, the row from which the driver builds the mask curve, so
    // reordering the enum affects both places.
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelDeNoiseAverage).neutralWhen(kNeutralDeNoiseAverage)
            .haloOf(MP_HaloConstant(2)).spline(1).areas(kAverageRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelSubDeNoiseAverage).haloOf(MP_HaloConstant(2)),
    };
    return MP_DeclarationsOf(declarations);
}
