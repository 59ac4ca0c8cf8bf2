// HD luminance denoise. The whole source goes into a float RGBL plane (the
// engine's scratch block) before any target pixel is written, and the denoise
// workers read only that plane, so the drivers run in place. MP_workLut holds
// the similarity table exp(-(i/65535)^2 / h^2), MP_splineLut the mask curve.
// The masked operator denoises into an intermediate image and mixes it into
// the target through a detail mask of the source luminance.
#include "operators/detail/denoise_hd.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <vector>

#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/huge_pages.h"
#include "engine/float_planes.h"
#include "engine/lookup_tables.h"
#include "engine/mask_maps.h"
#include "engine/mp_types.h"
#include "engine/spline_curves.h"
#include "operators/lut_workers.h"
#include "operators/mask_blend.h"
#include "operators/operator_frame.h"
#include "operators/patch_window.h"

namespace {

const int kMaxPatchRadius = 5;
const int kMaxSearchRadius = 40;

struct HDOperator
{
    const char *kernel;
    int splineRow, comboRow, areaRow;
    int patchRadius[10];
    int searchOffset;  // R = q + searchOffset
    int bandFactor;
};

const HDOperator kLumHD = {KernelName::MP_calcPixelDeNoiseLumHD, kLumHDRowMask, kLumHDRowCombo, kLumHDRowAreas,
                           {1, 1, 2, 2, 2, 2, 2, 2, 2, 2}, 1, 1};
const HDOperator kLumIterHD = {KernelName::MP_calcPixelDeNoiseLumIterHD, kLumIterHDRowMask, kLumIterHDRowCombo,
                               kLumIterHDRowAreas, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 5};
const HDOperator kLumUHD = {KernelName::MP_calcPixelDeNoiseLumUHD, kLumUHDRowMask, kLumUHDRowCombo,
                            kLumUHDRowAreas, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2}, 11, 5};
const HDOperator kMaskLumHD = {KernelName::MP_calcPixelMaskDeNoiseLumHD, kMaskLumHDRowMask, kMaskLumHDRowCombo,
                               kMaskLumHDRowAreas, {1, 1, 2, 2, 2, 2, 2, 2, 2, 2}, 1, 1};

struct HDJob
{
    SMTLaunchBlock frame;
    MP_PatchPlanes planes;  // W x H each: R, G, B and (luminance operators) L
    int patchRadius, searchRadius;
    float h;
    int splineRow, areaRow;
    MP_PatchLaneTaps taps;  // the unclipped patch of the interior pixels
    MP_PatchLanes wv[61];   // its taps, each in every lane
    MP_PatchLaneWindow window;
};

// The job's lane patch and window for its radii and width W.
void prepareLanes(HDJob &job, int W)
{
    job.taps = MP_PatchLaneTapsOf(job.patchRadius, W);
    for (int t = 0; t < job.taps.n; ++t)
        job.wv[t] = MP_SplatLanes(job.taps.w[t]);
    MP_PatchLaneWindowOf(job.searchRadius, W, job.window);
}

// Tests and the benchmark switch the interior path off to compare it with
// the general one.
bool g_interiorPath = true;

// Quality index q = trunc(slider * 9 + 0.1), limited to 0..9 (NaN gives 0).
int qualityIndex(float slider)
{
    return int(MP_Limit(slider * 9.0f + 0.1f, 0.0f, 9.0f));
}

// The similarity table exp(-x^2 / h^2) of this operator's description. The
// HD sharpening walks the same window (operators/patch_window.h) but fills
// its table as exp(-c x^2) with c = 1 / h^2, as its own description asks:
// the two tables may differ in the last bit and stay each operator's own.
void MP_calcDeNoiseHDWeightLut_Worker(TaskFuncParams t)
{
    const HDJob &job = *static_cast<const HDJob *>(t.work);
    const float hh = job.h * job.h;
    MP_SplineRowTable(t.params->p[job.splineRow], MP_splineLut, t.first, t.end);
    for (int i = t.first; i < t.end; ++i) {
        const float x = float(i) / 65535.0f;
        MP_workLut[i] = std::exp(-(x * x) / hh);
    }
}

// The planes of the job from the source, rows [first, end).
void MP_calcDeNoiseHDPlanes_Worker(TaskFuncParams t)
{
    const HDJob &job = *static_cast<const HDJob *>(t.work);
    MP_PatchPlaneWork w{job.frame.width, job.frame.src,
                        {const_cast<float *>(job.planes.c[0]), const_cast<float *>(job.planes.c[1]),
                         const_cast<float *>(job.planes.c[2])},
                        const_cast<float *>(job.planes.l), t.params->lumr, t.params->lumg, t.params->lumb};
    MP_FillPatchPlanes(w, t.first, t.end);
}

// The mask mix of the candidate sums into res; self is the pixel's colour
// and luminance.
inline void mixResult(const float *self, float sw, float sr, float sg, float sb, float *res)
{
    // The pixel itself is a candidate of weight 1, so sw >= 1.
    const float v = MP_splineLut[MP_ClampIndex(self[3] * 65535.0f, MP_TABLE_SIZE - 1)];
    const float f = v / sw;
    res[0] = self[0] * (1.0f - v) + f * sr;
    res[1] = self[1] * (1.0f - v) + f * sg;
    res[2] = self[2] * (1.0f - v) + f * sb;
}

// The mask mix of eight pixels from plane index p0 on from their candidate
// sums, into res[0..7].
MP_LANES_INLINE void mixLanes(const HDJob &job, int64_t p0, MP_PatchLanes sw, MP_PatchLanes sr, MP_PatchLanes sg,
                              MP_PatchLanes sb, float (*res)[3])
{
    float w[8], r[8], g[8], b[8];
    std::memcpy(w, &sw, sizeof w);
    std::memcpy(r, &sr, sizeof r);
    std::memcpy(g, &sg, sizeof g);
    std::memcpy(b, &sb, sizeof b);
    for (int k = 0; k < MP_PATCH_LANES; ++k) {
        const int64_t at = p0 + k;
        const float self[4] = {job.planes.c[0][at], job.planes.c[1][at], job.planes.c[2][at], job.planes.l[at]};
        mixResult(self, w[k], r[k], g[k], b[k], res[k]);
    }
}

// Denoised colour of (x, y) by the general walk: the patches clipped to the
// image. For a pixel whose window and patches lie inside the image the walk
// adds the same terms in the same order as the lanes below.
inline void denoisePixel(const HDJob &job, int x, int y, float *res)
{
    const int W = job.frame.width;
    const MP_PatchWindowSums sums = MP_SumPatchWindowPlanar(job.planes, W, job.frame.height, x, y,
                                                            job.patchRadius, job.searchRadius, MP_workLut);
    const int64_t at = int64_t(y) * W + x;
    const float self[4] = {job.planes.c[0][at], job.planes.c[1][at], job.planes.c[2][at], job.planes.l[at]};
    mixResult(self, sums.w, sums.r, sums.g, sums.b, res);
}

// The table index of eight distances d: floor(65535 d / Wt), at most 65535.
MP_LANES_INLINE MP_PatchLaneInts tableIndex(const HDJob &job, MP_PatchLanes d)
{
    const MP_PatchLanes scale = MP_SplatLanes(65535.0f), wt = MP_SplatLanes(job.taps.sum);
    MP_PatchLanes q = (scale * d) / wt;
    q = q < scale ? q : scale;
    return __builtin_convertvector(q, MP_PatchLaneInts);
}

// Eight interior pixels from (x, y) on, one per lane: the patch is never
// clipped, so Wt is one sum for all candidates; each candidate's distance
// is its taps in walk order, its table index floor(65535 D / Wt) at most
// 65535, and the colour sums run in candidate order.
template <bool Wide, int N>
MP_LANES_INLINE void denoiseLanes(const HDJob &job, int x, int y, float (*res)[3])
{
    const int64_t p0 = int64_t(y) * job.frame.width + x;
    const MP_PatchLaneTaps &taps = job.taps;
    MP_PatchLanes own[61];
    MP_PatchLaneOwn(job.planes.l, p0, taps, own);
    MP_PatchLanes sw = MP_SplatLanes(0.0f), sr = sw, sg = sw, sb = sw;
    for (int c = 0; c < job.window.n; ++c) {
        const int64_t co = job.window.off[c];
        const MP_PatchLanes d = MP_PatchLaneDistance<N>(job.planes.l, p0, co, taps, job.wv, own);
        const MP_PatchLanes cw = MP_LookupLanes<Wide>(MP_workLut, tableIndex(job, d));
        sw = sw + cw;
        sr = sr + cw * MP_LoadLanes(job.planes.c[0] + p0 + co);
        sg = sg + cw * MP_LoadLanes(job.planes.c[1] + p0 + co);
        sb = sb + cw * MP_LoadLanes(job.planes.c[2] + p0 + co);
    }
    mixLanes(job, p0, sw, sr, sg, sb, res);
}

// The written pixel (x, y) from its denoised colour res.
template <bool Masked>
MP_LANES_INLINE void writePixel(const HDJob &job, const Params *p, int x, int y, const float *res)
{
    const int W = job.frame.width, H = job.frame.height;
    const int64_t at = int64_t(y) * W + x;
    const float o[3] = {job.planes.c[0][at], job.planes.c[1][at], job.planes.c[2][at]};
    uint16_t *d = job.frame.dst + at * 3;
    if (!Masked) {
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16Clamped(res[k]);
        return;
    }
    float g = 1.0f;
    if (p->geometry_needed != 0)
        g = MP_calcGeometryMethodOpacity(x, y, W, H, job.areaRow, p);
    if (!(g > 0.0f)) {
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16Clamped(o[k]);
        return;
    }
    float c[3];
    MP_calcLayerMethodOpacity(c, o[0], o[1], o[2], res[0], res[1], res[2], job.frame.blendMode, job.frame.opacity);
    for (int k = 0; k < 3; ++k)
        d[k] = MP_ToU16Clamped(g * c[k] + (1.0f - g) * o[k]);
}

// Tiles of interior pixels (operators/patch_window.h): each offset pair of
// the window weighed once, the terms of denoiseLanes in its order.
constexpr int kTileRows = 16, kTileCols = 64;
// The three-channel denoise takes tiles twice as tall: the rows its weight
// planes add above a tile weigh less.
constexpr int kRGBTileRows = 32;
// Rows per piece of the three-channel denoise: whole tile rows.
constexpr int kRowPieceRows = kRGBTileRows;

// The table weights of every later offset of the window over the tile
// [ty0, ty1) x [tx0, tx1) of the plane (see MP_PatchTileOffsetWeights).
template <int N>
MP_LANES_INLINE void tileOffsetWeights(const HDJob &job, const float *plane, const MP_PatchTile<kMaxSearchRadius> &tile,
                                       int ty0, int ty1, int tx0, int tx1)
{
    MP_PatchTileOffsetWeights<N, kTileCols + 2 * kMaxSearchRadius>(
        plane, job.frame.width, job.searchRadius, job.patchRadius, job.window.n, tile.wx, tile.wy, tile.taps, job.wv,
        ty0, ty1, tx0, tx1, tile.squares, tile.SW, tile.weights, tile.planeSize, tile.WW, MP_workLut,
        [&](MP_PatchLanes d) MP_LANES_ALWAYS { return tableIndex(job, d); });
}

// The plain (unmasked) written pixels of eight interior pixels from (x, y)
// on from their candidate sums: mixResult and MP_ToU16Clamped lane by lane.
template <bool Wide>
MP_LANES_INLINE void writeLumLanes(const HDJob &job, int x, int y, MP_PatchLanes sw, MP_PatchLanes sr,
                                   MP_PatchLanes sg, MP_PatchLanes sb)
{
    const int64_t at = int64_t(y) * job.frame.width + x;
    const MP_PatchLanes c0 = MP_LoadLanes(job.planes.c[0] + at), c1 = MP_LoadLanes(job.planes.c[1] + at),
                        c2 = MP_LoadLanes(job.planes.c[2] + at);
    const MP_PatchLanes v = MP_LookupLanes<Wide>(
        MP_splineLut,
        MP_ClampIndexLanes(MP_LoadLanes(job.planes.l + at) * MP_SplatLanes(65535.0f), MP_TABLE_SIZE - 1));
    const MP_PatchLanes f = v / sw, keep = MP_SplatLanes(1.0f) - v;
    MP_StoreRGB48Lanes(job.frame.dst + at * 3, c0 * keep + f * sr, c1 * keep + f * sg, c2 * keep + f * sb);
}

// The luminance denoise of a tile of interior pixels. Direct: the tile's
// pixels are written (plain) instead of their results returned in res.
template <bool Wide, int N, bool Direct = false>
MP_LANES_INLINE void denoiseTileLum(const HDJob &job, int ty0, int ty1, int tx0, int tx1, float (*res)[3])
{
    const int TW = tx1 - tx0;
    MP_PatchLumTile<Wide, N, kMaxSearchRadius, kTileCols>(
        job.planes, job.frame.width, job.searchRadius, job.patchRadius, job.window.n, job.wv, ty0, ty1, tx0, tx1,
        MP_workLut, [&](MP_PatchLanes d) MP_LANES_ALWAYS { return tableIndex(job, d); },
        [&](int y, int x, int, MP_PatchLanes sw, MP_PatchLanes sr, MP_PatchLanes sg, MP_PatchLanes sb)
            MP_LANES_ALWAYS {
                if (Direct) {
                    writeLumLanes<Wide>(job, x, y, sw, sr, sg, sb);
                    return;
                }
                mixLanes(job, int64_t(y) * job.frame.width + x, sw, sr, sg, sb,
                         res + size_t(y - ty0) * TW + (x - tx0));
            });
}

// Column task: columns [i0, i1), rows [first, end), row by row so that the
// rows the windows read stay in the cache. Each pixel depends only on the
// planes. Interior pixels go in tiles, or eight at a time.
template <bool Masked, bool Wide, int N>
MP_LANES_INLINE void columnsBody(TaskFuncParams t)
{
    const HDJob &job = *static_cast<const HDJob *>(t.work);
    const Params *p = t.params;
    MP_PatchColumnTask<Masked, kTileRows, kTileCols>(
        t.i0, t.i1, t.first, t.end, job.frame.width, job.frame.height, job.searchRadius + job.patchRadius,
        g_interiorPath, g_interiorPath,
        [&](int iy0, int iy1, int tx0, int tx1) MP_LANES_ALWAYS {
            denoiseTileLum<Wide, N, true>(job, iy0, iy1, tx0, tx1, nullptr);
        },
        [&](int iy0, int iy1, int tx0, int tx1, float (*res)[3]) MP_LANES_ALWAYS {
            denoiseTileLum<Wide, N>(job, iy0, iy1, tx0, tx1, res);
        },
        [&](int start, int y, float (*res)[3]) MP_LANES_ALWAYS { denoiseLanes<Wide, N>(job, start, y, res); },
        [&](int x, int y, float *res) MP_LANES_ALWAYS { denoisePixel(job, x, y, res); },
        [&](int x, int y, const float *res) MP_LANES_ALWAYS { writePixel<Masked>(job, p, x, y, res); });
}

MP_PATCH_LANE_ENTRY(columns, columnsBody, HDJob)

void MP_calcDeNoiseLumHD_Patch5_Worker(TaskFuncParams t)
{
    columns<false>(t);
}
void MP_calcDeNoiseLumHD_Patch13_Worker(TaskFuncParams t)
{
    columns<false>(t);
}
void MP_calcDeNoiseLumHD_Patch5Masked_Worker(TaskFuncParams t)
{
    columns<true>(t);
}
void MP_calcDeNoiseLumHD_Patch13Masked_Worker(TaskFuncParams t)
{
    columns<true>(t);
}

// The planes, the tables and the denoise phase into out (the target, or the
// masked operator's intermediate image). planes (W x H x 16 bytes: R, G, B,
// L) null takes the engine's scratch block.
int runLumHD(const HDOperator &op, int width, int height, uint16_t *src, uint16_t *out, Params *params,
             float *planes = nullptr)
{
    const float psf = params->previewscalingfactor;
    const float n = params->p[kLumHDRowSharpness][0] * params->p[kLumHDRowSharpness][0] * psf;
    // A scale above 1 would take the root of a negative number: limited to 0.
    const float h = 0.09f * n * (1.0f - std::sqrt(std::max(1.0f - psf, 0.0f))) + 0.000001f;
    const int q = qualityIndex(params->p[kLumHDRowQuality][0]);
    const int K = std::min(std::max(op.patchRadius[q], 0), kMaxPatchRadius);
    const int R = std::min(std::max(q + op.searchOffset, 0), kMaxSearchRadius);

    const size_t pixels = MP_PixelCount(width, height);
    if (!planes)
        planes = static_cast<float *>(MP_GetBuffer(uint64_t(pixels) * 16u));
    if (!planes)
        return MP_OUTOFMEMORY;
    HDJob job{};
    job.frame = MP_OP_PrepareFrame(width, height, src, out, params, op.comboRow, op.kernel);
    job.planes = MP_PatchPlanes{{planes, planes + pixels, planes + 2 * pixels}, planes + 3 * pixels};
    job.patchRadius = K;
    job.searchRadius = R;
    job.h = h;
    job.splineRow = op.splineRow;
    job.areaRow = op.areaRow;
    prepareLanes(job, width);

    const TaskFuncParams tfp = MP_OP_Task(params, &job);
    MP_OP_RunTable(MP_calcDeNoiseHDWeightLut_Worker, tfp);
    MP_OP_RunRows(MP_calcDeNoiseHDPlanes_Worker, tfp, height);

    const bool masked = MP_OP_UseMasked(job.frame, params);
    MP_TaskFunc worker = K <= 1 ? (masked ? MP_calcDeNoiseLumHD_Patch5Masked_Worker : MP_calcDeNoiseLumHD_Patch5_Worker)
                                : (masked ? MP_calcDeNoiseLumHD_Patch13Masked_Worker
                                          : MP_calcDeNoiseLumHD_Patch13_Worker);
    const int bands = std::max(1, op.bandFactor * (width / (64 * MP_MT_ThreadCount())));
    // Every pixel depends on the planes only, so the cut does not change a
    // byte.
    MP_OP_RunColumnBands(worker, tfp, width, height, bands, kTileRows);
    return MP_SUCCESS;
}

// ---- Chrominance: every channel compared and averaged on its own ------------

// The mask mix of a pixel's channel sums; self is the pixel's colour.
inline void mixChannels(const Params *p, const float *self, const float *sw, const float *sc, float *res)
{
    const float l0 = p->lumr * self[0] + p->lumg * self[1] + p->lumb * self[2];
    const float v = MP_splineLut[MP_ClampIndex(l0 * 65535.0f, MP_TABLE_SIZE - 1)];
    for (int c = 0; c < 3; ++c)
        res[c] = self[c] * (1.0f - v) + v * (sc[c] / sw[c]);
}

// Result colour of (x, y) by the general walk over the colour planes.
inline void denoisePixelRGB(const HDJob &job, const Params *p, int x, int y, float *res)
{
    const int W = job.frame.width;
    const int64_t at = int64_t(y) * W + x;
    const float self[3] = {job.planes.c[0][at], job.planes.c[1][at], job.planes.c[2][at]};
    const MP_PatchWindowChannelSums sums = MP_SumPatchWindowChannelsPlanar(
        job.planes, W, job.frame.height, x, y, job.patchRadius, job.searchRadius, MP_workLut);
    mixChannels(p, self, sums.w, sums.c, res);
}

// Tiles of interior pixels for the three-channel denoise. A candidate's
// distance for one channel, sum over the taps of w (I[p + o + t] - I[p + t])^2,
// is the same float sum for the pixel p and offset o as for the pixel p + o
// and offset -o: the differences are each other's negatives, so their squares
// are equal, and the taps are added in the same order. A tile therefore
// computes the table weights of the offsets after the window's centre only,
// over the tile and the tile moved back by the offset, and takes the earlier
// offsets' weights from those at p + o. Per offset it first squares the
// differences once, then sums them tap by tap: the same terms in the same
// order as denoiseLanesRGB did, so every pixel gets its bytes.

// Direct: the tile's pixels are written (plain, mixChannels and
// MP_ToU16Clamped lane by lane) instead of their results returned in res.
template <bool Wide, int N, bool Direct = false>
MP_LANES_INLINE void denoiseTileRGB(const HDJob &job, const Params *p, int ty0, int ty1, int tx0, int tx1,
                                    float (*res)[3])
{
    const int W = job.frame.width;
    const int R = job.searchRadius, K = job.patchRadius;
    const int n = job.window.n, centre = n / 2;
    const int TW = tx1 - tx0;
    // Weight planes: rows ty0 - R .., columns tx0 - R ..; squares: K more
    // on every side.
    const MP_PatchTile<kMaxSearchRadius> tile(R, K, n, ty0, ty1, tx0, tx1);
    const int WW = tile.WW;
    const size_t planeSize = tile.planeSize;
    const int *wx = tile.wx, *wy = tile.wy;
    float sumW[3][kRGBTileRows * kTileCols], sumC[3][kRGBTileRows * kTileCols];
    // Columns [x0, x1) in steps of eight, the last eight ending at x1.
    auto lanesOf = [](int x0, int x1, auto &&body) MP_LANES_ALWAYS {
        for (int xs = x0; xs < x1; xs += MP_PATCH_LANES)
            body(std::min(xs, x1 - MP_PATCH_LANES));
    };
    // The pixel itself: distance 0, index 0.
    const MP_PatchLanes zero = MP_SplatLanes(0.0f);
    const MP_PatchLanes self = MP_LookupLanes<Wide>(MP_workLut, tableIndex(job, zero));
    // The runs of eight of a row, the last ending at tx1.
    int runX[kTileCols / MP_PATCH_LANES + 1];
    int runs = 0;
    for (int xs = tx0; xs < tx1; xs += MP_PATCH_LANES)
        runX[runs++] = std::min(xs, tx1 - MP_PATCH_LANES);
    // Per candidate: where its weight lies from the weight planes' row and
    // column of the pixel (before the centre: the weight of the offset -o
    // at p + o), and its sample from the pixel.
    thread_local std::vector<int64_t> wOff, pOff;
    wOff.resize(size_t(n));
    pOff.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        pOff[i] = int64_t(wy[i]) * W + wx[i];
        wOff[i] = i < centre ? int64_t(n - 2 - i - centre) * int64_t(planeSize) + int64_t(wy[i]) * WW + wx[i]
                             : int64_t(std::max(i - centre - 1, 0)) * int64_t(planeSize);
    }
    // One channel after the other (its weight planes stay in the cache):
    // first the weights of every later offset, then the channel's sums.
    for (int c = 0; c < 3; ++c) {
        const float *plane = job.planes.c[c];
        tileOffsetWeights<N>(job, plane, tile, ty0, ty1, tx0, tx1);
        // Four runs of eight side by side (a row's last runs repeat its
        // last eight), each lane adding its candidates in window order.
        for (int y = ty0; y < ty1; ++y) {
            const float *wrow = tile.weights + size_t(y - (ty0 - R)) * WW - (tx0 - R);
            const float *prow = plane + int64_t(y) * W;
            for (int j = 0; j < runs; j += 4) {
                int xg[4];
                const float *wg[4], *pg[4];
#pragma GCC unroll 4
                for (int g = 0; g < 4; ++g) {
                    xg[g] = runX[std::min(j + g, runs - 1)];
                    wg[g] = wrow + xg[g];
                    pg[g] = prow + xg[g];
                }
                MP_PatchLanes sw[4], sc[4];
#pragma GCC unroll 4
                for (int g = 0; g < 4; ++g)
                    sw[g] = zero, sc[g] = zero;
                auto add = [&](int64_t wo, int64_t po) MP_LANES_ALWAYS {
#pragma GCC unroll 4
                    for (int g = 0; g < 4; ++g) {
                        const MP_PatchLanes cw = MP_LoadLanes(wg[g] + wo);
                        sw[g] = sw[g] + cw;
                        sc[g] = sc[g] + cw * MP_LoadLanes(pg[g] + po);
                    }
                };
                for (int i = 0; i < centre; ++i)
                    add(wOff[i], pOff[i]);
#pragma GCC unroll 4
                for (int g = 0; g < 4; ++g) {
                    sw[g] = sw[g] + self;
                    sc[g] = sc[g] + self * MP_LoadLanes(pg[g]);
                }
                for (int i = centre + 1; i < n; ++i)
                    add(wOff[i], pOff[i]);
#pragma GCC unroll 4
                for (int g = 0; g < 4; ++g) {
                    const size_t k = size_t(y - ty0) * TW + size_t(xg[g] - tx0);
                    std::memcpy(sumW[c] + k, &sw[g], sizeof sw[g]);
                    std::memcpy(sumC[c] + k, &sc[g], sizeof sc[g]);
                }
            }
        }
    }
    if (Direct) {
        const MP_PatchLanes lr = MP_SplatLanes(p->lumr), lg = MP_SplatLanes(p->lumg), lb = MP_SplatLanes(p->lumb);
        const MP_PatchLanes one = MP_SplatLanes(1.0f), top = MP_SplatLanes(65535.0f);
        for (int y = ty0; y < ty1; ++y)
            lanesOf(tx0, tx1, [&](int x) MP_LANES_ALWAYS {
                const int64_t at = int64_t(y) * W + x;
                const size_t k = size_t(y - ty0) * TW + size_t(x - tx0);
                MP_PatchLanes own[3], out[3];
                for (int c = 0; c < 3; ++c)
                    own[c] = MP_LoadLanes(job.planes.c[c] + at);
                const MP_PatchLanes l0 = lr * own[0] + lg * own[1] + lb * own[2];
                const MP_PatchLanes v =
                    MP_LookupLanes<Wide>(MP_splineLut, MP_ClampIndexLanes(l0 * top, MP_TABLE_SIZE - 1));
                for (int c = 0; c < 3; ++c)
                    out[c] = own[c] * (one - v) + v * (MP_LoadLanes(sumC[c] + k) / MP_LoadLanes(sumW[c] + k));
                MP_StoreRGB48Lanes(job.frame.dst + at * 3, out[0], out[1], out[2]);
            });
        return;
    }
    for (int y = ty0; y < ty1; ++y)
        for (int x = tx0; x < tx1; ++x) {
            const int64_t at = int64_t(y) * W + x;
            const size_t k = size_t(y - ty0) * TW + size_t(x - tx0);
            const float own[3] = {job.planes.c[0][at], job.planes.c[1][at], job.planes.c[2][at]};
            const float kw[3] = {sumW[0][k], sumW[1][k], sumW[2][k]}, kc[3] = {sumC[0][k], sumC[1][k], sumC[2][k]};
            mixChannels(p, own, kw, kc, res[k]);
        }
}

template <bool Masked>
MP_LANES_INLINE void writePixelRGB(const HDJob &job, const Params *p, int x, int y, float g, const float *res)
{
    const int W = job.frame.width;
    const int64_t at = int64_t(y) * W + x;
    const float o[3] = {job.planes.c[0][at], job.planes.c[1][at], job.planes.c[2][at]};
    uint16_t *d = job.frame.dst + at * 3;
    float out[3] = {res[0], res[1], res[2]};
    if (Masked) {
        float c[3];
        MP_calcLayerMethodOpacity(c, o[0], o[1], o[2], res[0], res[1], res[2], job.frame.blendMode,
                                  job.frame.opacity);
        for (int k = 0; k < 3; ++k)
            out[k] = g * c[k] + (1.0f - g) * o[k];
    }
    for (int k = 0; k < 3; ++k)
        d[k] = MP_ToU16Clamped(out[k]);
}

// Row task: rows [first, end). The interior pixels (whose window and
// patches lie inside the image) go in tiles of up to kRGBTileRows x kTileCols,
// the others one by one through the general walk.
template <bool Masked, bool Wide, int N>
MP_LANES_INLINE void rgbRowsBody(TaskFuncParams t)
{
    const HDJob &job = *static_cast<const HDJob *>(t.work);
    const Params *p = t.params;
    const int W = job.frame.width, H = job.frame.height;
    const int reach = job.searchRadius + job.patchRadius;
    const int a = reach, b = W - reach;
    // Outside the areas (weight 0) the pixel keeps its colour.
    auto weightAt = [&](int x, int y) MP_LANES_ALWAYS {
        return Masked && p->geometry_needed != 0 ? MP_calcGeometryMethodOpacity(x, y, W, H, job.areaRow, p) : 1.0f;
    };
    auto keep = [&](int x, int y) MP_LANES_ALWAYS {
        const int64_t at = int64_t(y) * W + x;
        uint16_t *d = job.frame.dst + at * 3;
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16Clamped(job.planes.c[k][at]);
    };
    MP_PatchTiledBands<Masked, kRGBTileRows, kTileCols>(
        0, W, t.first, t.end, W, H, reach, true,
        [&](int iy0, int iy1, int tx0, int tx1) MP_LANES_ALWAYS {
            denoiseTileRGB<Wide, N, true>(job, p, iy0, iy1, tx0, tx1, nullptr);
        },
        [&](int iy0, int iy1, int tx0, int tx1, float (*res)[3]) MP_LANES_ALWAYS {
            denoiseTileRGB<Wide, N>(job, p, iy0, iy1, tx0, tx1, res);
        },
        [&](int x, int y, const float *res) MP_LANES_ALWAYS {
            const float g = weightAt(x, y);
            if (g > 0.0f)
                writePixelRGB<Masked>(job, p, x, y, g, res);
            else
                keep(x, y);
        },
        [&](int y, bool rowTiled) MP_LANES_ALWAYS {
            for (int x = 0; x < W; ++x) {
                if (rowTiled && x >= a && x < b) {
                    x = b - 1;
                    continue;
                }
                const float g = weightAt(x, y);
                if (!(g > 0.0f)) {
                    keep(x, y);
                    continue;
                }
                float one[3];
                denoisePixelRGB(job, p, x, y, one);
                writePixelRGB<Masked>(job, p, x, y, g, one);
            }
        });
}

MP_PATCH_LANE_ENTRY(rgbRows, rgbRowsBody, HDJob)

void MP_calcDeNoiseHD_Worker(TaskFuncParams t)
{
    rgbRows<false>(t);
}
void MP_calcDeNoiseHD_MaskedWorker(TaskFuncParams t)
{
    rgbRows<true>(t);
}

// ---- Row pieces: one tile row of rows per piece ------------------------------

// The pool's threads and the calling thread take the pieces as they come
// free, in four bands with the progress reported after each, so that no
// thread waits long for a slow piece.
void runRowPieces(MP_TaskFunc worker, const TaskFuncParams &tfp, int height)
{
    if (height <= 0)
        return;
    const int pieces = (height + kRowPieceRows - 1) / kRowPieceRows;
    const int bands = std::min(4, pieces);
    std::vector<MP_RowPiece> list;
    std::vector<int> bandStarts, bandEnds;
    for (int b = 0; b < bands; ++b) {
        bandStarts.push_back(int(list.size()));
        for (int i = b * pieces / bands; i < (b + 1) * pieces / bands; ++i)
            list.push_back(MP_RowPiece{i * kRowPieceRows, std::min(height, (i + 1) * kRowPieceRows)});
        bandEnds.push_back(list.back().end);
    }
    bandStarts.push_back(int(list.size()));
    MP_OP_RunPieceBandsWithProgress(worker, tfp, list.data(), bandStarts.data(), bandEnds.data(), bands, height);
}

} // namespace

// ---- Masked luminance denoise: the denoise mixed in through a detail mask --

int MP_calcPixelMaskDeNoiseLumHD(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    const float boost = params->p[kMaskLumHDRowSharpness][0] * 0.75f + 1.0f;
    const MP_DetailMaskControls controls = MP_ReadDetailMaskControls(params, kMaskLumHDRowDetails);

    const size_t pixels = MP_PixelCount(width, height);
    float *plane = static_cast<float *>(MP_AllocHugeBlock(std::max<size_t>(pixels * 16u, 1), MP_HUGE_PAGE_BYTES));
    uint16_t *effect = static_cast<uint16_t *>(
        MP_AllocHugeBlock(std::max<size_t>(pixels * 6u, 1), MP_HUGE_PAGE_BYTES));
    if (!plane || !effect) {
        std::free(plane);
        std::free(effect);
        return MP_OUTOFMEMORY;
    }
    runLumHD(kMaskLumHD, width, height, src, effect, params, plane);
    std::free(plane);

    uint16_t *luminance = static_cast<uint16_t *>(
        MP_AllocHugeBlock(std::max<size_t>(pixels * 2u, 1), MP_HUGE_PAGE_BYTES));
    uint16_t *mask = static_cast<uint16_t *>(MP_AllocHugeBlock(std::max<size_t>(pixels * 2u, 1), MP_HUGE_PAGE_BYTES));
    if (!luminance || !mask) {
        std::free(effect);
        std::free(luminance);
        std::free(mask);
        return MP_OUTOFMEMORY;
    }
    // The source is still unwritten here (the denoise went into the effect).
    MP_OP_FillLuminancePlane(width, height, src, luminance, params);
    MP_BuildDetailMask(controls, width, height, luminance, mask, params);

    MP_MaskBlendWork blend{width, src, dst, effect, mask, boost};
    MP_OP_RunBandedRows(MP_calcMaskBlend_Worker, MP_OP_Task(params, &blend), height, MP_PROGRESS_NEVER);

    // MP_splineLut still holds the row-7 curve of the table phase.
    MP_ShowDetailMask(controls, width, height, dst, luminance, mask, kMaskLumHDRowAreas, params);
    std::free(effect);
    std::free(luminance);
    std::free(mask);
    return MP_SUCCESS;
}

void MP_SetDeNoiseLumHDInteriorPath(bool enabled)
{
    g_interiorPath = enabled;
}

MP_HDDenoiseShape MP_DeNoiseLumHDShape(const char *kernelName, float qualitySlider)
{
    const HDOperator *ops[] = {&kLumHD, &kLumIterHD, &kLumUHD};
    const int q = qualityIndex(qualitySlider);
    for (const HDOperator *op : ops)
        if (kernelName && std::strcmp(kernelName, op->kernel) == 0)
            return MP_HDDenoiseShape{op->patchRadius[q], q + op->searchOffset};
    return MP_HDDenoiseShape{0, 0};
}

int MP_calcPixelDeNoiseLumHD(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runLumHD(kLumHD, width, height, src, dst, params);
}

int MP_calcPixelDeNoiseLumIterHD(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runLumHD(kLumIterHD, width, height, src, dst, params);
}

int MP_calcPixelDeNoiseLumUHD(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runLumHD(kLumUHD, width, height, src, dst, params);
}

int MP_calcPixelDeNoiseHD(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    const float psf = params->previewscalingfactor;
    const float n = params->p[kDeNoiseHDRowSharpness][0] * params->p[kDeNoiseHDRowSharpness][0] * psf;
    // A scale above 1 would take the root of a negative number: limited to 0.
    const float h = 0.27f * n * (1.0f - std::sqrt(std::max(1.0f - psf, 0.0f))) + 0.000001f;
    const int q = qualityIndex(params->p[kDeNoiseHDRowQuality][0]);

    const size_t pixels = MP_PixelCount(width, height);
    float *plane = static_cast<float *>(MP_GetBuffer(uint64_t(pixels) * 12u));
    if (!plane)
        return MP_OUTOFMEMORY;
    HDJob job{};
    job.frame = MP_OP_PrepareFrame(width, height, src, dst, params, kDeNoiseHDRowCombo,
                                     KernelName::MP_calcPixelDeNoiseHD);
    job.planes = MP_PatchPlanes{{plane, plane + pixels, plane + 2 * pixels}, nullptr};
    job.patchRadius = kLumHD.patchRadius[q];
    job.searchRadius = q + 1;
    job.h = h;
    job.splineRow = kDeNoiseHDRowMask;
    job.areaRow = kDeNoiseHDRowAreas;
    prepareLanes(job, width);

    const TaskFuncParams tfp = MP_OP_Task(params, &job);
    MP_OP_RunTable(MP_calcDeNoiseHDWeightLut_Worker, tfp);
    MP_OP_RunRows(MP_calcDeNoiseHDPlanes_Worker, tfp, height);

    MP_TaskFunc worker = MP_OP_UseMasked(job.frame, params) ? MP_calcDeNoiseHD_MaskedWorker : MP_calcDeNoiseHD_Worker;
    // Every pixel depends on the planes only, so the pieces' cut and order
    // do not change a byte.
    runRowPieces(worker, tfp, height);
    return MP_SUCCESS;
}

MP_KernelRows MP_DeNoiseLumHDRows()
{
    // The packed kernels keep their quality level where the packing reads it.
    static_assert(int(kLumHDRowQuality) == MP_HDPackLevelRow && int(kLumIterHDRowQuality) == MP_HDPackLevelRow &&
                      int(kDeNoiseHDRowQuality) == MP_HDPackLevelRow,
                  "quality level rows");
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelDeNoiseLumHD).twin().runs(MP_CpuRule::StoredFlag).storedCpuFlag(6)
            .haloOf(MP_HaloConstant(80)).spline(kLumHDRowMask).areas(kLumHDRowAreas).packs(MP_HDPack::ByLevel),
        MP_KERNEL_DECLARATION(MP_calcPixelDeNoiseLumIterHD).deviceDisabled(39).haloOf(MP_HaloConstant(80))
            .spline(kLumIterHDRowMask)
            .areas(kLumIterHDRowAreas).packs(MP_HDPack::ByLevel),
        MP_KERNEL_DECLARATION(MP_calcPixelDeNoiseLumUHD).deviceDisabled(38).haloOf(MP_HaloConstant(80))
            .spline(kLumUHDRowMask)
            .areas(kLumUHDRowAreas).packs(MP_HDPack::Two),
        MP_KERNEL_DECLARATION(MP_calcPixelDeNoiseHD).deviceDisabled(40).haloOf(MP_HaloConstant(80))
            .spline(kDeNoiseHDRowMask)
            .areas(kDeNoiseHDRowAreas).packs(MP_HDPack::ByLevel),
        MP_KERNEL_DECLARATION(MP_calcPixelMaskDeNoiseLumHD).haloOf(MP_HaloConstant(80)).spline(kMaskLumHDRowMask)
            .areas(kMaskLumHDRowAreas),
    };
    return MP_DeclarationsOf(declarations);
}
