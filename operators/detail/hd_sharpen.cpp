// HD sharpening. The whole source goes into a float plane (RGB or RGBL)
// before any target pixel is written and the workers read only that plane,
// so the drivers run in place. MP_workLut holds the similarity table
// exp(-c (i / 65535)^2), c = 1 / h^2, MP_splineLut the mask curve.
//
// Every pixel whose patches and window lie inside the image takes the
// interior path: patch weights normalised once per task and scaled by 65535,
// so that a candidate's distance is directly its table index, and (luminance)
// all distances of the window first, then one table read per candidate. Its
// sums run in another order than the general path's, so the two may differ in
// the last bit of a float.
#include "operators/detail/hd_sharpen.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/float_planes.h"
#include "engine/kernel_footprint.h"
#include "engine/lookup_tables.h"
#include "engine/mask_maps.h"
#include "engine/mp_types.h"
#include "engine/spline_curves.h"
#include "operators/cache_prefetch.h"
#include "operators/lut_workers.h"
#include "operators/mask_blend.h"
#include "operators/operator_frame.h"
#include "operators/patch_window.h"

namespace {

const int kMaxPatch = 5;    // luminance workers accept K up to 5
const int kMaxSearch = 40;  // and L up to 40 (3281 candidates)
const int kMaxPatchPoints = 2 * kMaxPatch * (kMaxPatch + 1) + 1;

std::atomic<bool> g_interior{true};

struct HDJob
{
    SMTLaunchBlock frame;  // dst: the target (or the masked operator's intermediate image)
    MP_PatchPlanes planes; // W x H each: R, G, B and (luminance) L
    int K, L;
    float h;
    int splineRow;
    int areaRow;
    float gain;            // 1 (chrominance) or 1.2 (luminance): out = c0 + gain (c0 - estimate)
    MP_PatchLaneTaps taps; // the unclipped patch; the lanes use wn below
    float wn[61];          // its taps normalised to sum 65535, as Patch
    MP_PatchLanes wv[61];  // wn, each in every lane
    MP_PatchLaneWindow window;
    // The masked sharpening mixes each written pixel straight into the
    // target through its mask (MP_MaskBlendPixel); null: written as it is.
    const uint16_t *blendMask = nullptr;
    const uint16_t *blendLast = nullptr;  // the mask of a value v is blendLast[v]
    const uint16_t *blendSource = nullptr;
    int64_t blendScale = 0;
    bool blendLanes = false;  // the lane mix of writeLumLanes applies
    MP_DetailMaskLast blendForm;  // blendLast as numbers, for the lanes
    double blendInv = 0.0;        // 1 / blendForm.range
};

// Writes the sharpened pixel e (RGB48) at plane index at.
inline void storeLum(const HDJob &job, int64_t at, const uint16_t *e)
{
    uint16_t *d = job.frame.dst + at * 3;
    if (job.blendMask) {
        MP_MaskBlendPixel(job.blendLast[job.blendMask[at]], job.blendScale, job.blendSource + at * 3, e, d);
        return;
    }
    d[0] = e[0];
    d[1] = e[1];
    d[2] = e[2];
}

int qualityIndex(float slider)
{
    return int(MP_Limit(slider * 9.0f + 0.1f, 0.0f, 9.0f));
}

const int kHDPatch[10] = {1, 1, 2, 2, 2, 2, 2, 2, 2, 2};

// The similarity table exp(-c x^2), c = 1 / h^2 in single precision, as this
// operator is described; the HD denoise walks the same window with its own
// table exp(-x^2 / h^2) (see operators/patch_window.h).
void MP_calcHDWeightLut_Worker(TaskFuncParams t)
{
    const HDJob &job = *static_cast<const HDJob *>(t.work);
    const float c = 1.0f / (job.h * job.h);
    for (int i = t.first; i < t.end; ++i) {
        const float x = float(i) / 65535.0f;
        MP_workLut[i] = std::exp(-c * (x * x));
    }
    MP_SplineRowTable(t.params->p[job.splineRow], MP_splineLut, t.first, t.end);
}
// The names of the table phase for the curve rows 2 and 7 (the row comes
// from the job).
void MP_calcHDWeightLutRow2_Worker(TaskFuncParams t) { MP_calcHDWeightLut_Worker(t); }
void MP_calcHDWeightLutRow7_Worker(TaskFuncParams t) { MP_calcHDWeightLut_Worker(t); }

inline float tap(int dx, int dy)
{
    return MP_PatchTap(dx, dy);
}

// The patch of radius K as offsets into a plane of width W, with weights
// normalised to sum 65535.
struct Patch
{
    int n = 0;
    int64_t off[kMaxPatchPoints];
    float wn[kMaxPatchPoints];
    Patch(int K, int W)
    {
        float sum = 0.0f;
        for (int dy = -K; dy <= K; ++dy)
            for (int dx = -(K - std::abs(dy)); dx <= K - std::abs(dy); ++dx)
                sum += tap(dx, dy);
        for (int dy = -K; dy <= K; ++dy)
            for (int dx = -(K - std::abs(dy)); dx <= K - std::abs(dy); ++dx) {
                off[n] = int64_t(dy) * W + dx;
                wn[n] = tap(dx, dy) * 65535.0f / sum;
                ++n;
            }
    }
};

inline float weightOf(float d)
{
    return MP_workLut[MP_ClampIndex(d, 65535)];
}

inline bool interior(const HDJob &job, int x, int y)
{
    const int r = job.K + job.L;
    return g_interior.load(std::memory_order_relaxed) && x - r >= 0 && x + r <= job.frame.width - 1 && y - r >= 0 &&
           y + r <= job.frame.height - 1;
}

// Sets the lane patch and window of the job for K, L and width W.
void prepareLanes(HDJob &job, int W)
{
    job.taps = MP_PatchLaneTapsOf(job.K, W);
    const Patch patch(job.K, W);
    for (int i = 0; i < patch.n; ++i) {
        job.wn[i] = patch.wn[i];
        job.wv[i] = MP_SplatLanes(patch.wn[i]);
    }
    MP_PatchLaneWindowOf(job.L, W, job.window);
}

// The planes of the job from the source, rows [first, end).
void MP_calcHDSharpenPlanes_Worker(TaskFuncParams t)
{
    const HDJob &job = *static_cast<const HDJob *>(t.work);
    MP_PatchPlaneWork w{job.frame.width, job.frame.src,
                        {const_cast<float *>(job.planes.c[0]), const_cast<float *>(job.planes.c[1]),
                         const_cast<float *>(job.planes.c[2])},
                        const_cast<float *>(job.planes.l), t.params->lumr, t.params->lumg, t.params->lumb};
    MP_FillPatchPlanes(w, t.first, t.end);
}

inline void colourAt(const HDJob &job, int64_t at, float *c)
{
    c[0] = job.planes.c[0][at];
    c[1] = job.planes.c[1][at];
    c[2] = job.planes.c[2][at];
    if (job.planes.l)
        c[3] = job.planes.l[at];
}

// ---- Luminance estimate (one weight per candidate) --------------------------------

// General path: patches clipped to the image, the window trimmed so that
// every candidate's patch lies inside it.
inline void lumEstimateGeneral(const HDJob &job, int x, int y, float *est)
{
    const MP_PatchWindowSums s =
        MP_SumPatchWindowPlanar(job.planes, job.frame.width, job.frame.height, x, y, job.K, job.L, MP_workLut);
    const float f = 1.0f / s.w;  // the pixel itself has weight 1
    est[0] = s.r * f;
    est[1] = s.g * f;
    est[2] = s.b * f;
}

// Interior path: all distances of the window first, then the table reads.
inline void lumEstimateInterior(const HDJob &job, int x, int y, float *est)
{
    const MP_PatchLaneTaps &patch = job.taps;
    const int64_t p0 = int64_t(y) * job.frame.width + x;
    const float *lum = job.planes.l + p0;
    float own[kMaxPatchPoints];
    for (int o = 0; o < patch.n; ++o)
        own[o] = lum[patch.off[o]];
    float sw = 0.0f, sr = 0.0f, sg = 0.0f, sb = 0.0f;
    for (int n = 0; n < job.window.n; ++n) {
        const int64_t co = job.window.off[n];
        float d = 0.0f;
        for (int o = 0; o < patch.n; ++o) {
            const float diff = lum[co + patch.off[o]] - own[o];
            d += job.wn[o] * (diff * diff);
        }
        const float cw = weightOf(d);
        sw += cw;
        sr += cw * job.planes.c[0][p0 + co];
        sg += cw * job.planes.c[1][p0 + co];
        sb += cw * job.planes.c[2][p0 + co];
    }
    const float f = 1.0f / sw;
    est[0] = sr * f;
    est[1] = sg * f;
    est[2] = sb * f;
}

// The table index of eight distances d (never negative): d, at most 65535.
MP_LANES_INLINE MP_PatchLaneInts tableIndex(MP_PatchLanes d)
{
    const MP_PatchLanes top = MP_SplatLanes(65535.0f);
    d = d < top ? d : top;
    return __builtin_convertvector(d, MP_PatchLaneInts);
}

// The interior path for eight pixels from (x, y) on, one per lane: each
// lane the terms of lumEstimateInterior in its order.
template <bool Wide, int N>
MP_LANES_INLINE void lumEstimateLanes(const HDJob &job, int x, int y, float (*est)[3])
{
    const int64_t p0 = int64_t(y) * job.frame.width + x;
    MP_PatchLanes own[61];
    MP_PatchLaneOwn(job.planes.l, p0, job.taps, own);
    MP_PatchLanes sw = MP_SplatLanes(0.0f), sr = sw, sg = sw, sb = sw;
    for (int n = 0; n < job.window.n; ++n) {
        const int64_t co = job.window.off[n];
        const MP_PatchLanes d = MP_PatchLaneDistance<N>(job.planes.l, p0, co, job.taps, job.wv, own);
        const MP_PatchLanes cw = MP_LookupLanes<Wide>(MP_workLut, tableIndex(d));
        sw = sw + cw;
        sr = sr + cw * MP_LoadLanes(job.planes.c[0] + p0 + co);
        sg = sg + cw * MP_LoadLanes(job.planes.c[1] + p0 + co);
        sb = sb + cw * MP_LoadLanes(job.planes.c[2] + p0 + co);
    }
    const MP_PatchLanes f = MP_SplatLanes(1.0f) / sw;
    const MP_PatchLanes er = sr * f, eg = sg * f, eb = sb * f;
    float r[8], g[8], b[8];
    std::memcpy(r, &er, sizeof r);
    std::memcpy(g, &eg, sizeof g);
    std::memcpy(b, &eb, sizeof b);
    for (int k = 0; k < MP_PATCH_LANES; ++k) {
        est[k][0] = r[k];
        est[k][1] = g[k];
        est[k][2] = b[k];
    }
}

// Tiles of interior pixels, for search radii up to kTileMaxSearch
// (operators/patch_window.h): the estimate of lumEstimateLanes with each
// offset pair weighed once.
constexpr int kTileRows = 16, kTileCols = 64, kTileMaxSearch = 10;

// The plain (unmasked) written pixels of eight interior pixels from (x, y)
// on from their estimates: lumResult and MP_ToU16Clamped lane by lane.
// Lanes before first were written already (a row's last eight overlap the
// eight before them): the mix into the target reads the source pixel, so
// they are not written twice where target and source are one image.
template <bool Wide>
MP_LANES_INLINE void writeLumLanes(const HDJob &job, int x, int y, MP_PatchLanes er, MP_PatchLanes eg,
                                   MP_PatchLanes eb, int first)
{
    const int64_t at = int64_t(y) * job.frame.width + x;
    const MP_PatchLanes c0 = MP_LoadLanes(job.planes.c[0] + at), c1 = MP_LoadLanes(job.planes.c[1] + at),
                        c2 = MP_LoadLanes(job.planes.c[2] + at);
    // MP_TruncClamp(l 65535, 0, 2^30) & 0xFFFF: NaN and values at or below
    // 0 give 0, values from 2^30 up 2^30.
    const MP_PatchLanes l = MP_LoadLanes(job.planes.l + at) * MP_SplatLanes(65535.0f);
    const MP_PatchLanes zero = MP_SplatLanes(0.0f), most = MP_SplatLanes(1073741824.0f);
    MP_PatchLanes m = l > zero ? l : zero;
    m = m < most ? m : most;
    const MP_PatchLaneInts idx = __builtin_convertvector(m, MP_PatchLaneInts) & 0xFFFF;
    const MP_PatchLanes v = MP_LookupLanes<Wide>(MP_splineLut, idx);
    const MP_PatchLanes two = MP_SplatLanes(2.0f), fifth = MP_SplatLanes(0.2f), one = MP_SplatLanes(1.0f);
    // MP_HDSharpenOutput(c, e, v, true) of each channel.
    auto out = [&](MP_PatchLanes c, MP_PatchLanes e) MP_LANES_ALWAYS {
        MP_PatchLanes res = two * c - e;
        res = res + fifth * (res - c);
        return res * v + c * (one - v);
    };
    if (!job.blendMask) {
        MP_StoreRGB48Lanes(job.frame.dst + at * 3, out(c0, er), out(c1, eg), out(c2, eb));
        return;
    }
    if (job.blendLanes) {
        // MP_MaskBlendPixel in 32-bit lanes: |m s| < 2^25, so |k| <= 2^15
        // and |(effect - source) k| < 2^31, and the arithmetic shifts are
        // the floors of the 64-bit form. The source pixel is its plane value
        // times 65535 rounded to the nearest integer, which gives every
        // 16-bit value back (MP_PatchPlaneValuesRoundTrip), so the source
        // image is not read again, and all eight pixels are written (those
        // before first again, with the same words).
        const MP_PatchLanes scale = MP_SplatLanes(65535.0f), half = MP_SplatLanes(0.5f);
        // blendLast[v] from its numbers: the quotient of the stretch as the
        // truncated double product (n + 1/2) / range (see
        // MP_BlurUnsignedShortRowsKernelSize), the same integer.
        typedef uint16_t MaskLanes __attribute__((vector_size(16)));
        MaskLanes raw;
        std::memcpy(&raw, job.blendMask + at, sizeof raw);
        MP_PatchLaneInts m = __builtin_convertvector(raw, MP_PatchLaneInts);
        const MP_DetailMaskLast &form = job.blendForm;
        if (form.range > 0) {
            const MP_PatchLaneDoubles n = __builtin_convertvector((m - form.from) * 16383, MP_PatchLaneDoubles);
            m = __builtin_convertvector((n + 0.5) * job.blendInv, MP_PatchLaneInts) * 4;
        }
        if (form.invert)
            m = 65535 - m;
        const MP_PatchLaneInts kk = (m * int32_t(job.blendScale)) >> 10;
        const MP_PatchLaneInts zero = {0, 0, 0, 0, 0, 0, 0, 0}, most = zero + 65535;
        auto mix = [&](MP_PatchLanes plane, MP_PatchLaneInts e) MP_LANES_ALWAYS {
            const MP_PatchLaneInts sv = __builtin_convertvector(plane * scale + half, MP_PatchLaneInts);
            MP_PatchLaneInts v = sv + (((e - sv) * kk) >> 14);
            v = v < zero ? zero : v;
            return v > most ? most : v;
        };
        const MP_PatchLaneInts vr = mix(c0, MP_ToU16ClampedLaneInts(out(c0, er))),
                               vg = mix(c1, MP_ToU16ClampedLaneInts(out(c1, eg))),
                               vb = mix(c2, MP_ToU16ClampedLaneInts(out(c2, eb)));
        uint16_t *d = job.frame.dst + at * 3;
        for (int k = 0; k < MP_PATCH_LANES; ++k) {
            d[3 * k] = uint16_t(vr[k]);
            d[3 * k + 1] = uint16_t(vg[k]);
            d[3 * k + 2] = uint16_t(vb[k]);
        }
        return;
    }
    int32_t c[3][MP_PATCH_LANES];
    MP_ToU16ClampedLanes(out(c0, er), c[0]);
    MP_ToU16ClampedLanes(out(c1, eg), c[1]);
    MP_ToU16ClampedLanes(out(c2, eb), c[2]);
    for (int k = first; k < MP_PATCH_LANES; ++k) {
        const uint16_t e[3] = {uint16_t(c[0][k]), uint16_t(c[1][k]), uint16_t(c[2][k])};
        storeLum(job, at + k, e);
    }
}

// The table weights of every offset after the window's centre over the
// tile of the plane (see MP_PatchTileOffsetWeights).
template <int N>
MP_LANES_INLINE void tileWeights(const HDJob &job, const float *plane, const MP_PatchTile<kTileMaxSearch> &tile,
                                 int ty0, int ty1, int tx0, int tx1)
{
    MP_PatchTileOffsetWeights<N, kTileCols + 2 * kTileMaxSearch>(
        plane, job.frame.width, job.L, job.K, job.window.n, tile.wx, tile.wy, tile.taps, job.wv, ty0, ty1, tx0, tx1,
        tile.squares, tile.SW, tile.weights, tile.planeSize, tile.WW, MP_workLut,
        [](MP_PatchLanes d) MP_LANES_ALWAYS { return tableIndex(d); });
}

// Direct: the tile's pixels are written (plain) instead of their estimates
// returned in est.
template <bool Wide, int N, bool Direct = false>
MP_LANES_INLINE void lumEstimateTile(const HDJob &job, int ty0, int ty1, int tx0, int tx1, float (*est)[3])
{
    const int TW = tx1 - tx0;
    MP_PatchLumTile<Wide, N, kTileMaxSearch, kTileCols>(
        job.planes, job.frame.width, job.L, job.K, job.window.n, job.wv, ty0, ty1, tx0, tx1, MP_workLut,
        [](MP_PatchLanes d) MP_LANES_ALWAYS { return tableIndex(d); },
        [&](int y, int x, int xs, MP_PatchLanes sw, MP_PatchLanes sr, MP_PatchLanes sg, MP_PatchLanes sb)
            MP_LANES_ALWAYS {
                const MP_PatchLanes f = MP_SplatLanes(1.0f) / sw;
                const MP_PatchLanes er = sr * f, eg = sg * f, eb = sb * f;
                if (Direct) {
                    writeLumLanes<Wide>(job, x, y, er, eg, eb, xs - x);
                    return;
                }
                float r[8], g[8], b[8];
                std::memcpy(r, &er, sizeof r);
                std::memcpy(g, &eg, sizeof g);
                std::memcpy(b, &eb, sizeof b);
                for (int k = 0; k < MP_PATCH_LANES; ++k) {
                    float *e = est[size_t(y - ty0) * TW + (x - tx0) + k];
                    e[0] = r[k];
                    e[1] = g[k];
                    e[2] = b[k];
                }
            });
}

// Output colour (0..1, unclamped) of (x, y) from the plane colour c0.
inline void lumResult(const HDJob &job, const float *c0, const float *est, float *out)
{
    const int idx = MP_TruncClamp(c0[3] * 65535.0f, 0, 1 << 30) & 0xFFFF;
    const float v = MP_splineLut[idx];
    for (int k = 0; k < 3; ++k)
        out[k] = MP_HDSharpenOutput(c0[k], est[k], v, true);
}

template <bool Masked>
MP_LANES_INLINE void writeLum(const HDJob &job, const Params *p, int x, int y, const float *est)
{
    const int W = job.frame.width, H = job.frame.height;
    const int64_t at = int64_t(y) * W + x;
    float c0[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    colourAt(job, at, c0);
    uint16_t d[3];
    float g = 1.0f;
    if (Masked && p->geometry_needed != 0)
        g = MP_calcGeometryMethodOpacity(x, y, W, H, job.areaRow, p);
    if (!(g > 0.0f)) {
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16Clamped(c0[k]);
        storeLum(job, at, d);
        return;
    }
    float out[3];
    lumResult(job, c0, est, out);
    if (Masked) {
        float c[3];
        MP_calcLayerMethodOpacity(c, c0[0], c0[1], c0[2], out[0], out[1], out[2], job.frame.blendMode,
                                  job.frame.opacity);
        for (int k = 0; k < 3; ++k)
            out[k] = c0[k] * (1.0f - g) + c[k] * g;
    }
    for (int k = 0; k < 3; ++k)
        d[k] = MP_ToU16Clamped(out[k]);
    storeLum(job, at, d);
}

// The blend mask under a tile and the target pixels it mixes into are
// touched once, when the tile's pixels are written, and nothing else brings
// them near: their rows are asked for before the estimates, which take long
// enough for the lines to arrive.
inline void prefetchBlendRows(const HDJob &job, int ty0, int ty1, int tx0, int tx1)
{
    if (!job.blendMask)
        return;
    for (int y = ty0; y < ty1; ++y) {
        const int64_t row = int64_t(y) * job.frame.width;
        MP_PrefetchSpan(job.blendMask + row + tx0, job.blendMask + row + tx1);
        MP_PrefetchSpan(job.frame.dst + (row + tx0) * 3, job.frame.dst + (row + tx1) * 3, true);
    }
}

// Column task: columns [i0, i1), rows [first, end), row by row. Interior
// pixels go in tiles, or eight at a time.
template <bool Masked, bool Wide, int N>
MP_LANES_INLINE void lumColumnsBody(TaskFuncParams t)
{
    const HDJob &job = *static_cast<const HDJob *>(t.work);
    const Params *p = t.params;
    const bool inner = g_interior.load(std::memory_order_relaxed);
    MP_PatchColumnTask<Masked, kTileRows, kTileCols>(
        t.i0, t.i1, t.first, t.end, job.frame.width, job.frame.height, job.K + job.L, inner && job.L <= kTileMaxSearch,
        inner,
        [&](int iy0, int iy1, int tx0, int tx1) MP_LANES_ALWAYS {
            prefetchBlendRows(job, iy0, iy1, tx0, tx1);
            lumEstimateTile<Wide, N, true>(job, iy0, iy1, tx0, tx1, nullptr);
        },
        [&](int iy0, int iy1, int tx0, int tx1, float (*est)[3]) MP_LANES_ALWAYS {
            lumEstimateTile<Wide, N>(job, iy0, iy1, tx0, tx1, est);
        },
        [&](int start, int y, float (*est)[3]) MP_LANES_ALWAYS { lumEstimateLanes<Wide, N>(job, start, y, est); },
        [&](int x, int y, float *est) MP_LANES_ALWAYS {
            if (interior(job, x, y))
                lumEstimateInterior(job, x, y, est);
            else
                lumEstimateGeneral(job, x, y, est);
        },
        [&](int x, int y, const float *est) MP_LANES_ALWAYS { writeLum<Masked>(job, p, x, y, est); });
}

MP_PATCH_LANE_ENTRY(lumColumns, lumColumnsBody, HDJob)

// The six workers by patch radius and variant (one body; the radius comes
// from the job).
void MP_calcHDLumSharpenPatch1_PlainWorker(TaskFuncParams t) { lumColumns<false>(t); }
void MP_calcHDLumSharpenPatch2_PlainWorker(TaskFuncParams t) { lumColumns<false>(t); }
void MP_calcHDLumSharpenPatch3_PlainWorker(TaskFuncParams t) { lumColumns<false>(t); }
void MP_calcHDLumSharpenPatch1_LayerWorker(TaskFuncParams t) { lumColumns<true>(t); }
void MP_calcHDLumSharpenPatch2_LayerWorker(TaskFuncParams t) { lumColumns<true>(t); }
void MP_calcHDLumSharpenPatch3_LayerWorker(TaskFuncParams t) { lumColumns<true>(t); }

// ---- Chrominance estimate (one weight per channel) ------------------------------

inline void rgbEstimateGeneral(const HDJob &job, int x, int y, float *est)
{
    const MP_PatchWindowChannelSums s = MP_SumPatchWindowChannelsPlanar(job.planes, job.frame.width,
                                                                        job.frame.height, x, y, job.K, job.L,
                                                                        MP_workLut);
    const float *sw = s.w, *sc = s.c;
    for (int c = 0; c < 3; ++c)
        est[c] = sc[c] * (1.0f / sw[c]);
}

inline void rgbEstimateInterior(const HDJob &job, int x, int y, float *est)
{
    const MP_PatchLaneTaps &patch = job.taps;
    const int64_t p0 = int64_t(y) * job.frame.width + x;
    float own[kMaxPatchPoints][3];
    for (int o = 0; o < patch.n; ++o)
        for (int c = 0; c < 3; ++c)
            own[o][c] = job.planes.c[c][p0 + patch.off[o]];
    float sw[3] = {0, 0, 0}, sc[3] = {0, 0, 0};
    for (int n = 0; n < job.window.n; ++n) {
        const int64_t cand = p0 + job.window.off[n];
        float d[3] = {0, 0, 0};
        for (int o = 0; o < patch.n; ++o)
            for (int c = 0; c < 3; ++c) {
                const float diff = job.planes.c[c][cand + patch.off[o]] - own[o][c];
                d[c] += job.wn[o] * (diff * diff);
            }
        for (int c = 0; c < 3; ++c) {
            const float cw = weightOf(d[c]);
            sw[c] += cw;
            sc[c] += cw * job.planes.c[c][cand];
        }
    }
    for (int c = 0; c < 3; ++c)
        est[c] = sc[c] * (1.0f / sw[c]);
}

// rgbEstimateInterior for eight pixels from (x, y) on, one per lane.
template <bool Wide, int N>
MP_LANES_INLINE void rgbEstimateLanes(const HDJob &job, int x, int y, float (*est)[3])
{
    const int64_t p0 = int64_t(y) * job.frame.width + x;
    const MP_PatchLaneTaps &taps = job.taps;
    MP_PatchLanes own[3][61];
    for (int c = 0; c < 3; ++c)
        MP_PatchLaneOwn(job.planes.c[c], p0, taps, own[c]);
    const MP_PatchLanes zero = MP_SplatLanes(0.0f);
    MP_PatchLanes sw[3] = {zero, zero, zero}, sc[3] = {zero, zero, zero};
    for (int n = 0; n < job.window.n; ++n) {
        const int64_t co = job.window.off[n];
        MP_PatchLanes d[3] = {zero, zero, zero};
        for (int o = 0; o < (N > 0 ? N : taps.n); ++o) {
            const MP_PatchLanes w = job.wv[o];
            for (int c = 0; c < 3; ++c) {
                const MP_PatchLanes diff = MP_LoadLanes(job.planes.c[c] + p0 + co + taps.off[o]) - own[c][o];
                d[c] = d[c] + w * (diff * diff);
            }
        }
        for (int c = 0; c < 3; ++c) {
            const MP_PatchLanes cw = MP_LookupLanes<Wide>(MP_workLut, tableIndex(d[c]));
            sw[c] = sw[c] + cw;
            sc[c] = sc[c] + cw * MP_LoadLanes(job.planes.c[c] + p0 + co);
        }
    }
    for (int c = 0; c < 3; ++c) {
        const MP_PatchLanes e = sc[c] * (MP_SplatLanes(1.0f) / sw[c]);
        float v[8];
        std::memcpy(v, &e, sizeof v);
        for (int k = 0; k < MP_PATCH_LANES; ++k)
            est[k][c] = v[k];
    }
}

// Tiles of interior pixels: the estimate of rgbEstimateLanes, channel by
// channel, with each offset pair weighed once (as lumEstimateTile, the
// channel's own distances for its weights). est: TW values a row. Direct:
// the tile's pixels are written (plain) instead, eight at a time, each lane
// with the operations of the one-by-one write.
template <bool Wide, int N, bool Direct = false>
MP_LANES_INLINE void rgbEstimateTile(const HDJob &job, const Params *p, int ty0, int ty1, int tx0, int tx1,
                                     float (*est)[3])
{
    float estC[3][kTileRows * kTileCols];
    const int W = job.frame.width;
    const int R = job.L, K = job.K;
    const int n = job.window.n, centre = n / 2;
    const int TW = tx1 - tx0;
    const MP_PatchTile<kTileMaxSearch> tile(R, K, n, ty0, ty1, tx0, tx1);
    const int WW = tile.WW;
    const size_t planeSize = tile.planeSize;
    const int *wx = tile.wx, *wy = tile.wy;
    const MP_PatchLanes zero = MP_SplatLanes(0.0f);
    // The pixel itself: distance 0.
    const MP_PatchLanes self = MP_LookupLanes<Wide>(MP_workLut, tableIndex(zero));
    for (int c = 0; c < 3; ++c) {
        const float *plane = job.planes.c[c];
        tileWeights<N>(job, plane, tile, ty0, ty1, tx0, tx1);
        for (int y = ty0; y < ty1; ++y)
            for (int xs = tx0; xs < tx1; xs += MP_PATCH_LANES) {
                const int x = std::min(xs, tx1 - MP_PATCH_LANES);
                const int64_t p0 = int64_t(y) * W + x;
                MP_PatchLanes sw = zero, sc = zero;
                for (int i = 0; i < n; ++i) {
                    MP_PatchLanes cw;
                    if (i == centre)
                        cw = self;
                    else if (i < centre)  // the weight of the offset -o at p + o
                        cw = MP_LoadLanes(tile.weights + size_t(n - 1 - i - centre - 1) * planeSize +
                                          size_t(y + wy[i] - (ty0 - R)) * WW + size_t(x + wx[i] - (tx0 - R)));
                    else
                        cw = MP_LoadLanes(tile.weights + size_t(i - centre - 1) * planeSize +
                                          size_t(y - (ty0 - R)) * WW + size_t(x - (tx0 - R)));
                    sw = sw + cw;
                    sc = sc + cw * MP_LoadLanes(plane + p0 + int64_t(wy[i]) * W + wx[i]);
                }
                const MP_PatchLanes e = sc * (MP_SplatLanes(1.0f) / sw);
                std::memcpy(estC[c] + size_t(y - ty0) * TW + (x - tx0), &e, sizeof e);
            }
    }
    if (Direct) {
        const MP_PatchLanes lr = MP_SplatLanes(p->lumr), lg = MP_SplatLanes(p->lumg), lb = MP_SplatLanes(p->lumb);
        const MP_PatchLanes most = MP_SplatLanes(1073741824.0f), scale = MP_SplatLanes(65535.0f);
        const MP_PatchLanes two = MP_SplatLanes(2.0f), one = MP_SplatLanes(1.0f);
        for (int y = ty0; y < ty1; ++y)
            for (int xs = tx0; xs < tx1; xs += MP_PATCH_LANES) {
                const int x = std::min(xs, tx1 - MP_PATCH_LANES);
                const int64_t at = int64_t(y) * W + x;
                const size_t k = size_t(y - ty0) * TW + size_t(x - tx0);
                MP_PatchLanes c[3], out[3];
                for (int ch = 0; ch < 3; ++ch)
                    c[ch] = MP_LoadLanes(job.planes.c[ch] + at);
                // MP_TruncClamp(lum0 65535, 0, 2^30) & 0xFFFF: NaN and values
                // at or below 0 give 0, values from 2^30 up 2^30.
                const MP_PatchLanes l = (lr * c[0] + lg * c[1] + lb * c[2]) * scale;
                MP_PatchLanes m = l > zero ? l : zero;
                m = m < most ? m : most;
                const MP_PatchLanes v =
                    MP_LookupLanes<Wide>(MP_splineLut, __builtin_convertvector(m, MP_PatchLaneInts) & 0xFFFF);
                // MP_HDSharpenOutput(c, e, v, false) of each channel.
                for (int ch = 0; ch < 3; ++ch) {
                    const MP_PatchLanes res = two * c[ch] - MP_LoadLanes(estC[ch] + k);
                    out[ch] = res * v + c[ch] * (one - v);
                }
                MP_StoreRGB48Lanes(job.frame.dst + at * 3, out[0], out[1], out[2]);
            }
        return;
    }
    for (int y = ty0; y < ty1; ++y)
        for (int x = tx0; x < tx1; ++x) {
            const size_t k = size_t(y - ty0) * TW + size_t(x - tx0);
            for (int ch = 0; ch < 3; ++ch)
                est[k][ch] = estC[ch][k];
        }
}

template <bool Masked, bool Wide, int N>
MP_LANES_INLINE void rgbRowsBody(TaskFuncParams t)
{
    const HDJob &job = *static_cast<const HDJob *>(t.work);
    const Params *p = t.params;
    const int W = job.frame.width, H = job.frame.height;
    const int reach = job.K + job.L;
    const int a = reach, b = W - reach;
    const bool inner = g_interior.load(std::memory_order_relaxed);
    // The pixel (x, y) from its estimate (null: made here when needed).
    auto write = [&](int x, int y, const float *given) MP_LANES_ALWAYS {
        const int64_t at = int64_t(y) * W + x;
        float c0[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        colourAt(job, at, c0);
        uint16_t *d = job.frame.dst + at * 3;
        float g = 1.0f;
        if (Masked && p->geometry_needed != 0)
            g = MP_calcGeometryMethodOpacity(x, y, W, H, job.areaRow, p);
        if (!(g > 0.0f)) {
            for (int k = 0; k < 3; ++k)
                d[k] = MP_ToU16Clamped(c0[k]);
            return;
        }
        float one[3], out[3];
        const float *est = given;
        if (!est) {
            if (interior(job, x, y))
                rgbEstimateInterior(job, x, y, one);
            else
                rgbEstimateGeneral(job, x, y, one);
            est = one;
        }
        const float lum0 = p->lumr * c0[0] + p->lumg * c0[1] + p->lumb * c0[2];
        const float v = MP_splineLut[MP_TruncClamp(lum0 * 65535.0f, 0, 1 << 30) & 0xFFFF];
        for (int k = 0; k < 3; ++k)
            out[k] = MP_HDSharpenOutput(c0[k], est[k], v, false);
        if (Masked) {
            float c[3];
            MP_calcLayerMethodOpacity(c, c0[0], c0[1], c0[2], out[0], out[1], out[2], job.frame.blendMode,
                                      job.frame.opacity);
            for (int k = 0; k < 3; ++k)
                out[k] = c0[k] * (1.0f - g) + c[k] * g;
        }
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16Clamped(out[k]);
    };
    // The interior columns in tiles, kTileRows rows at a time.
    MP_PatchTiledBands<Masked, kTileRows, kTileCols>(
        0, W, t.first, t.end, W, H, reach, inner && job.L <= kTileMaxSearch,
        [&](int iy0, int iy1, int tx0, int tx1) MP_LANES_ALWAYS {
            rgbEstimateTile<Wide, N, true>(job, p, iy0, iy1, tx0, tx1, nullptr);
        },
        [&](int iy0, int iy1, int tx0, int tx1, float (*est)[3]) MP_LANES_ALWAYS {
            rgbEstimateTile<Wide, N>(job, p, iy0, iy1, tx0, tx1, est);
        },
        write,
        [&](int y, bool rowTiled) MP_LANES_ALWAYS {
            const bool rowLanes = inner && y - reach >= 0 && y + reach < H && b - a >= MP_PATCH_LANES;
            int lanesFrom = W, lanesRes = 0;  // the pixels in lanes: [lanesFrom, lanesFrom + lanesRes)
            float lanes[MP_PATCH_LANES][3];
            for (int x = 0; x < W; ++x) {
                if (rowTiled && x >= a && x < b) {
                    x = b - 1;
                    continue;
                }
                if (rowLanes && x >= a && x < b) {
                    if (x < lanesFrom || x >= lanesFrom + lanesRes) {
                        lanesFrom = std::min(x, b - MP_PATCH_LANES);
                        lanesRes = MP_PATCH_LANES;
                        rgbEstimateLanes<Wide, N>(job, lanesFrom, y, lanes);
                    }
                    write(x, y, lanes[x - lanesFrom]);
                    continue;
                }
                write(x, y, nullptr);
            }
        });
}

MP_PATCH_LANE_ENTRY(rgbRows, rgbRowsBody, HDJob)

void MP_calcPixelHDSharpen_PlainWorker(TaskFuncParams t)
{
    rgbRows<false>(t);
}
void MP_calcPixelHDSharpen_LayerWorker(TaskFuncParams t)
{
    rgbRows<true>(t);
}

// ---- Drivers ---------------------------------------------------------------------

// h = (1 - (1 - psf)^0.5) (n factor) + 0.000001, n = p0^2 psf. A scale above 1
// would take the root of a negative number: limited to 0.
float rangeParameter(const Params *p, float factor)
{
    const float psf = p->previewscalingfactor;
    const float n = p->p[kHDSharpenRowStrength][0] * p->p[kHDSharpenRowStrength][0] * psf;
    return (1.0f - std::sqrt(std::max(1.0f - psf, 0.0f))) * (n * factor) + 0.000001f;
}

MP_TaskFunc tableWorker(const HDJob &job)
{
    return job.splineRow == kMaskHDRowMask ? MP_calcHDWeightLutRow7_Worker : MP_calcHDWeightLutRow2_Worker;
}

// The table and plane phases of the masked sharpening submitted into the
// mask build's phases (MP_DetailMaskCompanion); each notes that it ran.
struct LumCompanion
{
    TaskFuncParams tfp;
    int height = 0;
    bool planes = false, table = false;
};

// Submits worker over [0, total) in one piece a thread, without waiting.
void submitPieces(MP_TaskFunc worker, TaskFuncParams t, int total)
{
    const int n = std::max(1, MP_UI_GetThreadCount());
    for (int k = 0; k < n; ++k) {
        t.first = int(int64_t(total) * k / n);
        t.end = int(int64_t(total) * (k + 1) / n);
        if (t.end > t.first)
            MP_MT_SubmitTask(worker, t);
    }
}

void submitLumPlanes(void *context)
{
    LumCompanion &c = *static_cast<LumCompanion *>(context);
    submitPieces(MP_calcHDSharpenPlanes_Worker, c.tfp, c.height);
    c.planes = true;
}

void submitLumTable(void *context)
{
    LumCompanion &c = *static_cast<LumCompanion *>(context);
    submitPieces(tableWorker(*static_cast<const HDJob *>(c.tfp.work)), c.tfp, MP_TABLE_SIZE);
    c.table = true;
}

// The luminance sharpening of src into out with the plane given; the job's
// frame, K, L, h, rows already set. The table and the planes are made
// unless done (done: null, or what a companion did).
void runLumPhases(HDJob &job, int width, int height, Params *params, const LumCompanion *done = nullptr)
{
    const TaskFuncParams tfp = MP_OP_Task(params, &job);
    if (!done || !done->table)
        MP_OP_RunTable(tableWorker(job), tfp);
    prepareLanes(job, width);
    if (!done || !done->planes)
        MP_OP_RunRows(MP_calcHDSharpenPlanes_Worker, tfp, height);

    const bool masked = MP_OP_UseMasked(job.frame, params);
    const MP_TaskFunc plain[3] = {MP_calcHDLumSharpenPatch1_PlainWorker, MP_calcHDLumSharpenPatch2_PlainWorker,
                                  MP_calcHDLumSharpenPatch3_PlainWorker};
    const MP_TaskFunc layer[3] = {MP_calcHDLumSharpenPatch1_LayerWorker, MP_calcHDLumSharpenPatch2_LayerWorker,
                                  MP_calcHDLumSharpenPatch3_LayerWorker};
    const int slot = std::min(std::max(job.K, 1), 3) - 1;
    const MP_TaskFunc worker = masked ? layer[slot] : plain[slot];
    const int bands = std::max(1, width / (64 * MP_MT_ThreadCount()));
    // Every pixel depends on the planes only, so the cut does not change a
    // byte.
    MP_OP_RunColumnBands(worker, tfp, width, height, bands, kTileRows);
}

int runLumSharpen(const char *kernel, int width, int height, uint16_t *src, uint16_t *dst, Params *params)
{
    const MP_HDSharpenShape shape = MP_HDSharpenShapeOf(kernel, params->p[kHDSharpenRowQuality][0]);
    const size_t pixels = MP_PixelCount(width, height);
    float *plane = static_cast<float *>(MP_GetBuffer(uint64_t(pixels) * 16u));
    if (!plane)
        return MP_OUTOFMEMORY;
    HDJob job{};
    job.frame = MP_OP_PrepareFrame(width, height, src, dst, params, kHDSharpenRowCombo, kernel);
    job.planes = MP_PatchPlanes{{plane, plane + pixels, plane + 2 * pixels}, plane + 3 * pixels};
    job.K = std::min(std::max(shape.patchRadius, 0), kMaxPatch);
    job.L = std::min(std::max(shape.searchRadius, 0), kMaxSearch);
    job.h = rangeParameter(params, 0.09f);
    job.splineRow = kHDSharpenRowMask;
    job.areaRow = kHDSharpenRowAreas;
    runLumPhases(job, width, height, params);
    return MP_SUCCESS;
}

} // namespace

float MP_HDSharpenOutput(float c0, float estimate, float v, bool luminance)
{
    float res = 2.0f * c0 - estimate;
    if (luminance)
        res = res + 0.2f * (res - c0);
    return res * v + c0 * (1.0f - v);
}

void MP_HDSharpenUseInteriorPath(bool on)
{
    g_interior.store(on);
}

MP_HDSharpenShape MP_HDSharpenShapeOf(const char *kernelName, float qualitySlider)
{
    const int q = qualityIndex(qualitySlider);
    if (!kernelName)
        return MP_HDSharpenShape{0, 0};
    const std::string_view k(kernelName);
    if (k == KernelName::MP_calcPixelHDSharpen || k == KernelName::MP_calcPixelHDLumSharpen ||
        k == KernelName::MP_calcPixelMaskHDLumSharpen)
        return MP_HDSharpenShape{kHDPatch[q], q + 1};
    if (k == KernelName::MP_calcPixelUHDLumSharpen)
        return MP_HDSharpenShape{2, q + 11};
    return MP_HDSharpenShape{0, 0};
}

int MP_calcPixelHDSharpen(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    const size_t pixels = MP_PixelCount(width, height);
    float *plane = static_cast<float *>(MP_GetBuffer(uint64_t(pixels) * 12u));
    if (!plane)
        return MP_OUTOFMEMORY;
    HDJob job{};
    job.frame = MP_OP_PrepareFrame(width, height, src, dst, params, kHDSharpenRowCombo,
                                     KernelName::MP_calcPixelHDSharpen);
    const int q = qualityIndex(params->p[kHDSharpenRowQuality][0]);
    job.planes = MP_PatchPlanes{{plane, plane + pixels, plane + 2 * pixels}, nullptr};
    job.K = kHDPatch[q];
    job.L = q + 1;
    job.h = rangeParameter(params, 0.27f);
    job.splineRow = kHDSharpenRowMask;
    job.areaRow = kHDSharpenRowAreas;
    const TaskFuncParams tfp = MP_OP_Task(params, &job);
    MP_OP_RunTable(MP_calcHDWeightLutRow2_Worker, tfp);
    prepareLanes(job, width);
    MP_OP_RunRows(MP_calcHDSharpenPlanes_Worker, tfp, height);
    MP_OP_RunBandedRows(MP_OP_UseMasked(job.frame, params) ? MP_calcPixelHDSharpen_LayerWorker
                                                             : MP_calcPixelHDSharpen_PlainWorker,
                        tfp, height, q >= 5 ? MP_PROGRESS_EVERY_BAND : MP_PROGRESS_EVERY_4TH, 16);
    return MP_SUCCESS;
}

int MP_calcPixelHDLumSharpen(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runLumSharpen(KernelName::MP_calcPixelHDLumSharpen, width, height, src, dst, params);
}

int MP_calcPixelUHDLumSharpen(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runLumSharpen(KernelName::MP_calcPixelUHDLumSharpen, width, height, src, dst, params);
}

int MP_calcPixelMaskHDLumSharpen(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    const float psf = params->previewscalingfactor;
    const float boost = params->p[kMaskHDRowStrength][0] * 0.75f + 1.0f;
    const float detail = params->p[kMaskHDRowDetails][0];
    const float smooth = params->p[kMaskHDRowSmooth][0] * 50.0f * psf;
    const float a = params->p[kMaskHDRowAddLuminance][0] - 0.5f;
    const float bias = MP_sign(a) * ((2.0f * a) * (2.0f * a));
    const int invert = MP_TruncClamp(params->p[kMaskHDRowInvert][0] + 0.4f, -2, 2);
    const int show = MP_TruncClamp(params->p[kMaskHDRowShow][0] * 16384.0f, 0, 16384);

    // The engine's scratch block holds the float planes (16 bytes a pixel)
    // and after them the mask (2). Before the planes are made, their room
    // holds the pre-smoothing weights (6, from byte 0), the unblurred detail
    // map (2, from byte 8) and, where it is made as a plane, the luminance
    // (2, from byte 10); only when the mask is shown over the result, which
    // reads the luminance again, the luminance has 2 bytes of its own after
    // the mask. A block kept from an
    // earlier run is reused as it is, without faulting in fresh pages. The
    // mask is made from the unwritten source first; the sharpening then
    // mixes each pixel it writes straight into the target through the mask,
    // as MP_calcMaskBlend_Worker would from a sharpened image (each pixel
    // depends only on the planes, its own source pixel and its mask value,
    // so the target may be the source).
    const size_t pixels = MP_PixelCount(width, height);
    float *plane = static_cast<float *>(MP_GetBuffer(uint64_t(pixels) * (show > 2 ? 20u : 18u)));
    if (!plane)
        return MP_OUTOFMEMORY;
    uint16_t *mask = reinterpret_cast<uint16_t *>(plane + 4 * pixels);
    uint16_t *luminance = show > 2 ? mask + pixels : reinterpret_cast<uint16_t *>(plane) + 5 * pixels;
    uint16_t *weights = MP_UI_GetPreSmoothFlags() > 0 ? reinterpret_cast<uint16_t *>(plane) : nullptr;
    // The mask's last normalisation and inversion are a table that the
    // blend reads each value through.
    thread_local std::vector<uint16_t> last(65536);
    const MP_HDSharpenShape shape =
        MP_HDSharpenShapeOf(KernelName::MP_calcPixelMaskHDLumSharpen, params->p[kMaskHDRowQuality][0]);
    HDJob job{};
    job.frame = MP_OP_PrepareFrame(width, height, src, dst, params, kMaskHDRowCombo,
                                     KernelName::MP_calcPixelMaskHDLumSharpen);
    job.planes = MP_PatchPlanes{{plane, plane + pixels, plane + 2 * pixels}, plane + 3 * pixels};
    job.K = shape.patchRadius;
    job.L = shape.searchRadius;
    job.h = rangeParameter(params, 0.09f);
    job.splineRow = kMaskHDRowMask;
    job.areaRow = kMaskHDRowAreas;
    // A target apart from the source holds the unblurred detail map until
    // the sharpening writes it (every pixel); the planes then do not share
    // their room with the mask build, and their table and fill run in the
    // build's phases, filling the threads' idle ends.
    const bool apart = dst && dst != src;
    uint16_t *spare = apart ? dst : reinterpret_cast<uint16_t *>(plane) + 4 * pixels;
    LumCompanion companion;
    companion.tfp = MP_OP_Task(params, &job);
    companion.height = height;
    MP_DetailMaskCompanion alongside;
    alongside.withMap = submitLumPlanes;
    alongside.withBlur = submitLumTable;
    alongside.context = &companion;
    // Unless the luminance is read again (pre-smoothing weights, the mask
    // shown), the detail map's stripes make the rows they read themselves.
    MP_DetailMaskLast form;
    if (weights || show > 2 ||
        !MP_MT_BuildDetailMaskFromImageInBands(detail, bias, smooth, invert, width, height, src, spare, mask,
                                               last.data(), params, &form, apart ? &alongside : nullptr)) {
        if (weights)
            MP_calcPrecalcSmooth(params->p[kHDSharpenRowStrength][0], src, weights, width, height, 6, 6);
        MP_LuminanceWork lw{};
        lw.width = width;
        lw.height = height;
        lw.image = src;
        lw.luminance = luminance;
        lw.companion = weights;
        MP_OP_RunRows(MP_calcLuminanceMapWide_Worker, MP_OP_Task(params, &lw), height);
        MP_MT_BuildDetailMaskInBands(detail, bias, smooth, invert, width, height, luminance, spare, mask, last.data(),
                                     params, &form);
    }

    job.blendMask = mask;
    job.blendLast = last.data();
    job.blendSource = src;
    job.blendScale = MP_MaskBlendScale(boost);
    job.blendLanes = job.blendScale >= -512 && job.blendScale <= 512 && MP_PatchPlaneValuesRoundTrip();
    job.blendForm = form;
    job.blendInv = form.range > 0 ? 1.0 / double(form.range) : 0.0;
    runLumPhases(job, width, height, params, &companion);

    if (show > 2) {
        for (size_t i = 0; i < pixels; ++i)
            mask[i] = last[mask[i]];
        // MP_splineLut still holds the row-7 curve of the table phase.
        MP_LuminanceWork overlay{};
        overlay.width = width;
        overlay.height = height;
        overlay.image = dst;
        overlay.luminance = luminance;
        overlay.mask = mask;
        overlay.amount = show;
        overlay.geometryRow = kMaskHDRowAreas;
        MP_OP_RunRows(MP_calcAddLuminance_Worker, MP_OP_Task(params, &overlay), height);
    }
    return MP_SUCCESS;
}

MP_KernelRows MP_HDSharpenRows()
{
    // The packed kernels keep their quality level where the packing reads it.
    static_assert(int(kHDSharpenRowQuality) == MP_HDPackLevelRow, "quality level row");
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelHDSharpen).deviceDisabled(20).haloOf(MP_HaloConstant(80)).spline(kHDSharpenRowMask)
            .areas(kHDSharpenRowAreas).packs(MP_HDPack::ByLevel),
        MP_KERNEL_DECLARATION(MP_calcPixelHDLumSharpen).twin().runs(MP_CpuRule::StoredFlag).storedCpuFlag(7)
            .haloOf(MP_HaloConstant(80)).spline(kHDSharpenRowMask).areas(kHDSharpenRowAreas).packs(MP_HDPack::ByLevel),
        MP_KERNEL_DECLARATION(MP_calcPixelUHDLumSharpen).deviceDisabled(19).haloOf(MP_HaloConstant(80))
            .spline(kHDSharpenRowMask)
            .areas(kHDSharpenRowAreas).packs(MP_HDPack::Two),
        MP_KERNEL_DECLARATION(MP_calcPixelMaskHDLumSharpen).haloOf(MP_HaloConstant(80)).spline(kMaskHDRowMask)
            .areas(kMaskHDRowAreas),
    };
    return MP_DeclarationsOf(declarations);
}
