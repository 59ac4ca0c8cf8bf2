// Artefact reduction and Floyd-Steinberg dithering. The diffusion pass
// carries errors from pixel to pixel, so it runs on the calling thread alone;
// RemoveArtifacts' smoothing pass before it runs on the thread pool.
#include "operators/detail/error_diffusion.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/area_weighting.h"
#include "engine/blend_modes.h"
#include "engine/core_progress.h"
#include "engine/engine_buffers.h"
#include "engine/mp_types.h"
#include "operators/operator_frame.h"

namespace {

// Brightness of a pixel from its 16-bit channel sum: (R + G + B) / (3 * 65535),
// as the single-precision constant.
const float kBrightnessScale = 5.085832e-6f;
// Largest spread (levels k = 0 .. 10 at most: U = 2^k - 1 <= 2^9).
const int kMaxSpread = 9;

struct ArtifactJob
{
    int width, height;
    const uint16_t *input;    // the target buffer, not yet written
    uint16_t *filtered;       // F
    uint16_t *flatness;       // Fl
    float *bright;            // b of every input pixel
    uint16_t *planes[3];      // the input's channels, one plane each
    int levels;               // levels k = 0 .. levels - 1 of every pixel
    float N;                  // samples over all levels
    float S;                  // sum of the level weights
    float levelWeights[kMaxSpread + 2];  // wl[k]
};

ArtifactJob g_artifacts;

// Sampling step of a level of half size U: 1 below 4, then the largest power
// of two not above U / 2 (2 from 4, 4 from 8, ... 256 from 512).
inline int levelStep(int U)
{
    int v = 1;
    for (int lim = 4; lim <= 512 && U >= lim; lim *= 2)
        v *= 2;
    return v;
}

// Brightness plane and channel planes of rows [first, end).
void MP_calcArtifactPlanes_Worker(TaskFuncParams t)
{
    const ArtifactJob &job = *static_cast<const ArtifactJob *>(t.work);
    const int64_t w = job.width;
    for (int64_t i = t.first * w; i < t.end * w; ++i) {
        const uint16_t *px = job.input + i * 3;
        job.bright[i] = float(int(px[0]) + int(px[1]) + int(px[2])) * kBrightnessScale;
        job.planes[0][i] = px[0];
        job.planes[1][i] = px[1];
        job.planes[2][i] = px[2];
    }
}

const int kArtifactRun = MP_OP_RUN;

// Rows [first, end) of F and Fl, MP_OP_RUN pixels of a row at a time (a run
// past the row's end reads clamped columns and writes only its real pixels):
// for each sample position in the order of the description (levels, rows,
// then columns) the run's pixels add their sample, so every pixel's float
// sums take their additions in the same order as one pixel alone would. The
// loops over a whole run have a fixed length and no branch, so they become
// vector code.
void MP_calcPixelRemoveArtifacts_Worker(TaskFuncParams t)
{
    const ArtifactJob &job = *static_cast<const ArtifactJob *>(t.work);
    const int w = job.width, h = job.height;
    float b0[kArtifactRun], P[kArtifactRun], mean[3][kArtifactRun], d[kArtifactRun];
    int32_t sums[3][kArtifactRun];
    int cols[kArtifactRun];
    for (int y = t.first; y < t.end; ++y) {
        for (int x0 = 0; x0 < w; x0 += kArtifactRun) {
            const int n = std::min(kArtifactRun, w - x0);
            const float *brow = job.bright + int64_t(y) * w;
            for (int i = 0; i < kArtifactRun; ++i) {
                b0[i] = brow[std::min(x0 + i, w - 1)];
                P[i] = 0.0f;
                mean[0][i] = mean[1][i] = mean[2][i] = 0.0f;
            }
            for (int k = 0; k < job.levels; ++k) {
                const int U = (1 << k) - 1;
                const int V = levelStep(U);
                const int count = 2 * U / V + 1;
                for (int c = 0; c < 3; ++c)
                    for (int i = 0; i < kArtifactRun; ++i)
                        sums[c][i] = 0;
                const bool inside = x0 - U >= 0 && x0 + kArtifactRun - 1 + U < w;
                for (int a = 0; a < count; ++a) {
                    const int64_t row = int64_t(std::clamp(y - U + a * V, 0, h - 1)) * w;
                    const float *br = job.bright + row;
                    const uint16_t *pr = job.planes[0] + row, *pg = job.planes[1] + row, *pb = job.planes[2] + row;
                    for (int bc = 0; bc < count; ++bc) {
                        const int off = -U + bc * V;
                        if (inside) {
                            const float *bs = br + x0 + off;
                            const uint16_t *rs = pr + x0 + off, *gs = pg + x0 + off, *bls = pb + x0 + off;
                            for (int i = 0; i < kArtifactRun; ++i)
                                d[i] = bs[i] - b0[i];
                            for (int i = 0; i < kArtifactRun; ++i)
                                P[i] = P[i] + d[i] * d[i];
                            for (int i = 0; i < kArtifactRun; ++i) {
                                sums[0][i] += rs[i];
                                sums[1][i] += gs[i];
                                sums[2][i] += bls[i];
                            }
                        } else {
                            for (int i = 0; i < kArtifactRun; ++i)
                                cols[i] = std::clamp(x0 + i + off, 0, w - 1);
                            for (int i = 0; i < kArtifactRun; ++i) {
                                const float dd = br[cols[i]] - b0[i];
                                P[i] = P[i] + dd * dd;
                                sums[0][i] += pr[cols[i]];
                                sums[1][i] += pg[cols[i]];
                                sums[2][i] += pb[cols[i]];
                            }
                        }
                    }
                }
                const float f = job.levelWeights[k] / float(count * count);
                for (int c = 0; c < 3; ++c)
                    for (int i = 0; i < kArtifactRun; ++i)
                        mean[c][i] += f * float(sums[c][i]);
            }
            for (int i = 0; i < n; ++i) {
                const int64_t at = int64_t(y) * w + x0 + i;
                const float v = P[i] / job.N;
                job.flatness[at] = MP_UnitsToU16((1.0f - v) * 65535.0f);
                const float W = std::min(1.5f * std::sqrt(v), 1.0f);
                const uint16_t *c = job.input + at * 3;
                uint16_t *out = job.filtered + at * 3;
                for (int ch = 0; ch < 3; ++ch)
                    out[ch] = MP_UnitsToU16(W * float(c[ch]) + (1.0f - W) * (mean[ch][i] / job.S));
            }
        }
    }
}

// value + add, limited to 65535. An add is never negative, so the order in
// which a value takes its additions does not change it.
inline void addError(uint16_t *v, int64_t add)
{
    *v = uint16_t(std::min<int64_t>(int64_t(*v) + add, 65535));
}

// Everything a quantised channel value s (16 bits) decides on its own, from
// the pass's own float expressions: its level q = trunc(s L) / L, its scaled
// error e, and the target value q gives when no blend mode, opacity or area
// weight changes it.
struct DiffusionTables
{
    float q[65536];
    int32_t e[65536];
    uint32_t packed[65536];  // e << 16 | plain target value, for E <= 65535 (e <= E)
};

DiffusionTables g_diffusionTables;

// One row of the pass: the target row y and the quantised rows y and y + 1
// (null below the last row).
struct DiffusionRow
{
    int y;
    uint16_t *trow, *tnext, *qrow, *qnext;
    const uint16_t *frow, *fnext;
};

// Row y, left to right, with blend mode, opacity and area weights: the
// sequential walk as described.
void diffuseRow(const MP_DiffusionPass &pass, const Params *params, bool areas, const DiffusionRow &row)
{
    const DiffusionTables &tab = g_diffusionTables;
    const int w = pass.width, h = pass.height, y = row.y;
    uint16_t *trow = row.trow, *qrow = row.qrow, *tnext = row.tnext, *qnext = row.qnext;
    const uint16_t *frow = row.frow, *fnext = row.fnext;
    for (int x = 0; x < w; ++x) {
        uint16_t *t = trow + int64_t(x) * 3;
        const float c[3] = {MP_ToFloat(t[0]), MP_ToFloat(t[1]), MP_ToFloat(t[2])};
        float wt = 1.0f;
        if (areas) {
            wt = MP_calcGeometryMethodOpacity(x, y, w, h, pass.areaRow, params);
            if (!(wt > 0.0f)) {
                for (int k = 0; k < 3; ++k)
                    t[k] = MP_ToU16(c[k]);
                continue;
            }
        }
        float q[3];
        for (int k = 0; k < 3; ++k) {
            uint16_t *qv = qrow + int64_t(x) * 3 + k;
            q[k] = tab.q[*qv];
            const int e = tab.e[*qv];
            if (e == 0)
                continue;
            // M of a neighbour: its flatness, or its own unprocessed value
            // of this channel (the target there is not yet written).
            auto M = [&](const uint16_t *tr, const uint16_t *fr, int xx) -> int64_t {
                return fr ? fr[xx] : tr[int64_t(xx) * 3 + k];
            };
            if (x < w - 1)
                addError(qv + 3, MP_ShiftRightFloor(M(trow, frow, x + 1) * e * 7, 11));
            if (qnext) {
                uint16_t *qb = qnext + int64_t(x) * 3 + k;
                if (x >= 1)
                    addError(qb - 3, MP_ShiftRightFloor(M(tnext, fnext, x - 1) * e * 3, 11));
                addError(qb, MP_ShiftRightFloor(M(tnext, fnext, x) * e * 5, 11));
                if (x < w - 1)
                    addError(qb + 3, MP_ShiftRightFloor(M(tnext, fnext, x + 1) * e, 11));
            }
        }
        float r[3];
        MP_calcLayerMethodOpacity(r, c[0], c[1], c[2], q[0], q[1], q[2], pass.blendMode, pass.opacity);
        for (int k = 0; k < 3; ++k)
            t[k] = MP_ToU16Clamped(wt * r[k] + (1.0f - wt) * c[k]);
    }
}

// Row y of the plain pass (blend mode 0, full opacity, no areas): the weight
// 1 makes 1 r + 0 c = r = MP_ClampUnit(q), a function of the quantised value
// read from the table, so no float is left. The same values as diffuseRow;
// a pixel's quantised value comes from its left neighbour's addition in a
// register instead of through memory, and an error of 0 adds 0 instead of
// being skipped (which leaves every value as it is).
template <bool Flat>
void diffusePlainRow(const MP_DiffusionPass &pass, const DiffusionRow &row)
{
    const uint32_t *packed = g_diffusionTables.packed;
    const int w = pass.width;
    uint16_t *trow = row.trow, *qrow = row.qrow, *tnext = row.tnext, *qnext = row.qnext;
    const uint16_t *frow = row.frow, *fnext = row.fnext;
    auto add = [](uint16_t *v, int64_t a) {
        const int64_t s = std::min<int64_t>(int64_t(*v) + a, 65535);
        *v = uint16_t(s);
        return int(s);
    };
    int cur[3] = {qrow[0], qrow[1], qrow[2]};
    for (int x = 0; x < w; ++x) {
        uint16_t *t = trow + int64_t(x) * 3;
        uint16_t *qv = qrow + int64_t(x) * 3;
        const bool right = x < w - 1;
        for (int k = 0; k < 3; ++k) {
            const uint32_t te = packed[cur[k]];
            const int64_t e = te >> 16;
            if (right) {
                const int64_t m = Flat ? frow[x + 1] : t[3 + k];
                cur[k] = add(qv + 3 + k, MP_ShiftRightFloor(m * e * 7, 11));
            }
            if (qnext) {
                uint16_t *qb = qnext + int64_t(x) * 3 + k;
                const uint16_t *tb = tnext + int64_t(x) * 3 + k;
                if (x >= 1)
                    add(qb - 3, MP_ShiftRightFloor(int64_t(Flat ? fnext[x - 1] : tb[-3]) * e * 3, 11));
                add(qb, MP_ShiftRightFloor(int64_t(Flat ? fnext[x] : tb[0]) * e * 5, 11));
                if (right)
                    add(qb + 3, MP_ShiftRightFloor(int64_t(Flat ? fnext[x + 1] : tb[3]) * e, 11));
            }
            t[k] = uint16_t(te);
        }
    }
}

} // namespace

float MP_DitherLevels(float p, float span)
{
    const float L = (1.0f - std::pow(p, 0.001f)) * span + (65535.0f - span);
    return MP_Limit(L, 65535.0f - span, 65535.0f);
}

void MP_OP_ErrorDiffusion(const MP_DiffusionPass &pass, const Params *params)
{
    const int w = pass.width, h = pass.height;
    if (w <= 0 || h <= 0)
        return;
    const float L = pass.levels;
    const float invL = 1.0f / L;
    const float E = float(pass.errorScale);
    DiffusionTables &tab = g_diffusionTables;
    for (int v = 0; v < 65536; ++v) {
        const float s = MP_ToFloat(uint16_t(v));
        const int l = MP_TruncClamp(s * L, 0, 65535);
        const float q = float(l) * invL;
        const int e = std::max(0, MP_TruncClamp((s - q) * E, 0, 1 << 20));
        tab.q[v] = q;
        tab.e[v] = e;
        tab.packed[v] = uint32_t(std::min(e, 65535)) << 16 | MP_ToU16Clamped(MP_ClampUnit(q));
    }
    const bool areas = params->geometry_needed != 0;
    // e <= E, as 0 <= s - q <= 1: the table holds it in 16 bits.
    const bool plain = !areas && pass.blendMode <= 0 && !(pass.opacity < 1.0f) && pass.errorScale >= 0 &&
                       pass.errorScale <= 65535;
    const int64_t stride = int64_t(w) * 3;
    const int id = MP_GetProgressId();
    const float offset = MP_GetProgressOffset(), span = MP_GetProgressSpan();
    if (pass.quantisedRows)
        std::memcpy(pass.quantised, pass.target, size_t(stride) * sizeof(uint16_t));
    for (int y = 0; y < h; ++y) {
        DiffusionRow row;
        row.y = y;
        row.trow = pass.target + y * stride;
        row.tnext = y + 1 < h ? row.trow + stride : nullptr;
        if (pass.quantisedRows) {
            // Two rows in turn: row y + 1 starts as the target's, still unwritten.
            row.qrow = pass.quantised + (y & 1) * stride;
            row.qnext = y + 1 < h ? pass.quantised + ((y + 1) & 1) * stride : nullptr;
            if (row.qnext)
                std::memcpy(row.qnext, row.tnext, size_t(stride) * sizeof(uint16_t));
        } else {
            row.qrow = pass.quantised + y * stride;
            row.qnext = y + 1 < h ? row.qrow + stride : nullptr;
        }
        row.frow = pass.flatness ? pass.flatness + int64_t(y) * w : nullptr;
        row.fnext = row.frow && y + 1 < h ? row.frow + w : nullptr;
        if (plain && pass.flatness)
            diffusePlainRow<true>(pass, row);
        else if (plain)
            diffusePlainRow<false>(pass, row);
        else
            diffuseRow(pass, params, areas, row);
        if (y % 1024 == 0)
            MP_ReportCoreProgress(id, ((float(y) / float(h)) * 0.3f + 0.7f) * span + offset);
    }
}

int MP_calcPixelRemoveArtifacts(int width, int height, uint16_t *, uint16_t *dst, int, int, Params *params)
{
    const float c = 1.0f - params->p[kArtifactRowCorrection][0];
    const int d = MP_TruncClamp(MP_Limit(params->p[kArtifactRowSpread][0] * 8.0f + 1.0f, 1.0f, float(kMaxSpread)), 1, kMaxSpread);
    const float L = MP_DitherLevels(params->p[kArtifactRowDither][0], 65521.0f);
    const size_t pixels = MP_PixelCount(width, height);
    // One scratch block holds F, Fl and the input as a brightness plane and
    // three channel planes (so that the smoothing pass reads neighbours as
    // runs): 18 bytes per pixel. The engine keeps the block between runs, so a
    // run does not fault in fresh pages.
    uint8_t *block = static_cast<uint8_t *>(MP_GetBuffer(uint64_t(pixels) * 18u));
    if (!block)
        return MP_OUTOFMEMORY;
    float *bright = reinterpret_cast<float *>(block);
    uint16_t *filtered = reinterpret_cast<uint16_t *>(block + pixels * 4u);
    uint16_t *planes = filtered + pixels * 3u;
    uint16_t *flatness = planes + pixels * 3u;
    const SMTLaunchBlock frame = MP_OP_PrepareFrame(width, height, dst, dst, params, kArtifactRowCombo,
                                                    KernelName::MP_calcPixelRemoveArtifacts);
    g_artifacts.width = width;
    g_artifacts.height = height;
    g_artifacts.input = dst;
    g_artifacts.filtered = filtered;
    g_artifacts.flatness = flatness;
    g_artifacts.bright = bright;
    for (int k = 0; k < 3; ++k)
        g_artifacts.planes[k] = planes + pixels * size_t(k);
    // Levels U = 2^k - 1 while U <= 2^d and U < width; the same for every pixel.
    const float e = 1.0f + 8.0f * c;
    int levels = 0;
    float N = 0.0f, S = 0.0f;
    for (int k = 0; k <= kMaxSpread + 1; ++k) {
        const int U = (1 << k) - 1;
        if (U > (1 << d) || U >= width)
            break;
        const int count = 2 * U / levelStep(U) + 1;
        g_artifacts.levelWeights[k] = std::pow(1.0f - float(k) / float(2 * d + 1), e);
        N += float(count * count);
        S += g_artifacts.levelWeights[k];
        ++levels;
    }
    g_artifacts.levels = levels;
    g_artifacts.N = N;
    g_artifacts.S = S;
    MP_OP_RunRows(MP_calcArtifactPlanes_Worker, MP_OP_Task(params, &g_artifacts), height);

    // The first pass reports within the first 70 % of the progress range.
    const int id = MP_GetProgressId();
    const float offset = MP_GetProgressOffset(), span = MP_GetProgressSpan();
    MP_SetProgressRange(id, offset, span * 0.7f);
    MP_OP_RunBandedRows(MP_calcPixelRemoveArtifacts_Worker, MP_OP_Task(params, &g_artifacts), height,
                        MP_PROGRESS_EVERY_BAND);
    MP_SetProgressRange(id, offset, span);

    const MP_DiffusionPass pass{width, height, dst, filtered, flatness, L, 128,
                                frame.blendMode, frame.opacity, kArtifactRowAreas};
    MP_OP_ErrorDiffusion(pass, params);
    return MP_SUCCESS;
}

int MP_calcPixelDitherFS(int width, int height, uint16_t *, uint16_t *dst, int, int, Params *params)
{
    const float L = MP_DitherLevels(params->p[kDitherRowIntensity][0], 65503.0f);
    // The quantised image is the target's copy taking the errors; a pixel
    // only passes errors to its own row and the next, so two rows of it do.
    uint16_t *rows = static_cast<uint16_t *>(MP_GetBuffer(uint64_t(std::max(width, 0)) * 12u));
    if (!rows)
        return MP_OUTOFMEMORY;
    const SMTLaunchBlock frame =
        MP_OP_PrepareFrame(width, height, dst, dst, params, kDitherRowCombo, KernelName::MP_calcPixelDitherFS);
    MP_DiffusionPass pass{width, height, dst, rows, nullptr, L, 512,
                          frame.blendMode, frame.opacity, kDitherRowAreas};
    pass.quantisedRows = true;
    MP_OP_ErrorDiffusion(pass, params);
    return MP_SUCCESS;
}

MP_KernelRows MP_ErrorDiffusionRows()
{
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelRemoveArtifacts).haloOf(MP_HaloConstant(0)).areas(kArtifactRowAreas)
            .with(MP_KernelReadsTarget),
        MP_KERNEL_DECLARATION(MP_calcPixelDitherFS).haloOf(MP_HaloConstant(0)).areas(kDitherRowAreas)
            .with(MP_KernelReadsTarget),
    };
    return MP_DeclarationsOf(declarations);
}
