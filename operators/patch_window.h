// The non-local-means window that the HD denoise and the HD luminance
// sharpening share: a diamond of candidates around a pixel, each weighted by
// how similar the luminance patch around it is to the pixel's own patch.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/pixel_math.h"

// Patch radii up to 20 (the chrominance sharpening's limit; the luminance
// operators stop at 5): the tap table holds offsets -20..20 both ways.
constexpr int MP_PATCH_MAX_RADIUS = 20;

// Spatial weights exp(-(dx^2 + dy^2)) of the patch offsets (patch scale 1),
// indexed [dy + 20][dx + 20]; built once.
struct MP_PatchTapTable
{
    float w[2 * MP_PATCH_MAX_RADIUS + 1][2 * MP_PATCH_MAX_RADIUS + 1];
};
const MP_PatchTapTable &MP_PatchTaps();

inline float MP_PatchTap(int dx, int dy)
{
    return MP_PatchTaps().w[dy + MP_PATCH_MAX_RADIUS][dx + MP_PATCH_MAX_RADIUS];
}

// Weighted candidate sums of a pixel: the weights and the weighted colours.
struct MP_PatchWindowSums
{
    float w, r, g, b;
};

// Per-channel weighted sums of a pixel: each channel's weights and colours.
struct MP_PatchWindowChannelSums
{
    float w[3], c[3];
};

// ---- Planar planes and eight pixels side by side ---------------------------------

// An image as planes of W x H floats: the colours and, for the luminance
// operators, the luminance plane l (null for the per-channel operators).
struct MP_PatchPlanes
{
    const float *c[3];
    const float *l;
};

// The general (clipped) walk of pixel (x, y) over W x H planes, the
// luminance compared in plane l: the patch of radius K is clipped to the image, the diamond window of radius R trimmed so that every
// candidate's patch, with the same clipped offsets, lies inside it. A
// candidate's weight is similarity[min(trunc(65535 D / Wt), 65535)], D the
// tap-weighted sum of squared luminance differences and Wt the sum of the
// taps used; the pixel itself is a candidate (D = 0). The similarity table is
// the caller's: the denoise fills it with exp(-x^2 / h^2), the sharpening
// with exp(-c x^2), c = 1 / h^2, each as its operator is described, so the
// two tables may differ in the last bit. Their interior paths differ too and
// stay each operator's own: the denoise repeats these sums in this order,
// the sharpening uses patch weights normalised once per task.
inline MP_PatchWindowSums MP_SumPatchWindowPlanar(const MP_PatchPlanes &planes, int W, int H, int x, int y, int K,
                                                  int R, const float *similarity)
{
    const int kx0 = std::max(-K, -x), kx1 = std::min(K, W - 1 - x);
    const int ky0 = std::max(-K, -y), ky1 = std::min(K, H - 1 - y);
    const MP_PatchTapTable &taps = MP_PatchTaps();
    MP_PatchWindowSums s{0.0f, 0.0f, 0.0f, 0.0f};
    const int cy0 = std::max(y - R, -ky0), cy1 = std::min(y + R, H - 1 - ky1);
    for (int cy = cy0; cy <= cy1; ++cy) {
        const int l = R - std::abs(cy - y);
        const int cx0 = std::max(x - l, -kx0), cx1 = std::min(x + l, W - 1 - kx1);
        for (int cx = cx0; cx <= cx1; ++cx) {
            float d = 0.0f, wt = 0.0f;
            for (int dy = ky0; dy <= ky1; ++dy) {
                const int m = K - std::abs(dy);
                const int dx0 = std::max(kx0, -m), dx1 = std::min(kx1, m);
                const float *cand = planes.l + int64_t(cy + dy) * W + cx;
                const float *own = planes.l + int64_t(y + dy) * W + x;
                for (int dx = dx0; dx <= dx1; ++dx) {
                    const float w = taps.w[dy + MP_PATCH_MAX_RADIUS][dx + MP_PATCH_MAX_RADIUS];
                    const float diff = cand[dx] - own[dx];
                    d += w * (diff * diff);
                    wt += w;
                }
            }
            const float cw = similarity[MP_ClampIndex(65535.0f * d / wt, 65535)];
            const int64_t at = int64_t(cy) * W + cx;
            s.w += cw;
            s.r += cw * planes.c[0][at];
            s.g += cw * planes.c[1][at];
            s.b += cw * planes.c[2][at];
        }
    }
    return s;
}

// The same walk with every colour plane compared on its own: each channel has its own distance, table weight and
// sums, so a candidate may count for one channel and not for another.
inline MP_PatchWindowChannelSums MP_SumPatchWindowChannelsPlanar(const MP_PatchPlanes &planes, int W, int H, int x,
                                                                 int y, int K, int R, const float *similarity)
{
    const int kx0 = std::max(-K, -x), kx1 = std::min(K, W - 1 - x);
    const int ky0 = std::max(-K, -y), ky1 = std::min(K, H - 1 - y);
    const MP_PatchTapTable &taps = MP_PatchTaps();
    MP_PatchWindowChannelSums s{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};
    const int cy0 = std::max(y - R, -ky0), cy1 = std::min(y + R, H - 1 - ky1);
    for (int cy = cy0; cy <= cy1; ++cy) {
        const int l = R - std::abs(cy - y);
        const int cx0 = std::max(x - l, -kx0), cx1 = std::min(x + l, W - 1 - kx1);
        for (int cx = cx0; cx <= cx1; ++cx) {
            float d[3] = {0.0f, 0.0f, 0.0f}, wt = 0.0f;
            for (int dy = ky0; dy <= ky1; ++dy) {
                const int m = K - std::abs(dy);
                const int dx0 = std::max(kx0, -m), dx1 = std::min(kx1, m);
                const int64_t cand = int64_t(cy + dy) * W + cx;
                const int64_t own = int64_t(y + dy) * W + x;
                for (int dx = dx0; dx <= dx1; ++dx) {
                    const float w = taps.w[dy + MP_PATCH_MAX_RADIUS][dx + MP_PATCH_MAX_RADIUS];
                    for (int c = 0; c < 3; ++c) {
                        const float diff = planes.c[c][cand + dx] - planes.c[c][own + dx];
                        d[c] += w * (diff * diff);
                    }
                    wt += w;
                }
            }
            const int64_t at = int64_t(cy) * W + cx;
            for (int c = 0; c < 3; ++c) {
                const float cw = similarity[MP_ClampIndex(65535.0f * d[c] / wt, 65535)];
                s.w[c] += cw;
                s.c[c] += cw * planes.c[c][at];
            }
        }
    }
    return s;
}

// Eight neighbouring pixels of a row side by side, one per lane. Each lane
// adds exactly the terms of its own pixel in that pixel's order (separate
// multiply and add, the build never fuses them), so a lane gives the bytes
// of the one-pixel walk whatever the vector width the machine runs.
// The lane helpers are always inlined, so their vectors never cross a call
// and the 256-bit argument ABI note does not apply.
#pragma GCC diagnostic ignored "-Wpsabi"
#define MP_LANES_INLINE inline __attribute__((always_inline))
// The same for a lambda inside a lane body (a lambda's call operator does
// not take the target of the function it is written in unless inlined).
#define MP_LANES_ALWAYS __attribute__((always_inline))
constexpr int MP_PATCH_LANES = 8;
typedef float MP_PatchLanes __attribute__((vector_size(32)));
typedef int32_t MP_PatchLaneInts __attribute__((vector_size(32)));

MP_LANES_INLINE MP_PatchLanes MP_LoadLanes(const float *p)
{
    MP_PatchLanes v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

MP_LANES_INLINE MP_PatchLanes MP_SplatLanes(float f)
{
    return MP_PatchLanes{f, f, f, f, f, f, f, f};
}

// The unclipped diamond patch of radius K (at most 5) in a plane of width W:
// offsets dy W + dx and taps w in walk order, and Wt, their sum in that
// order. scale multiplies every tap (1, or the sharpening's 65535 / Wt).
struct MP_PatchLaneTaps
{
    int n = 0;
    int64_t off[61];
    float w[61];
    float sum = 0.0f;
};

inline MP_PatchLaneTaps MP_PatchLaneTapsOf(int K, int W)
{
    MP_PatchLaneTaps t;
    const MP_PatchTapTable &taps = MP_PatchTaps();
    for (int dy = -K; dy <= K; ++dy) {
        const int m = K - std::abs(dy);
        for (int dx = -m; dx <= m; ++dx, ++t.n) {
            t.off[t.n] = int64_t(dy) * W + dx;
            t.w[t.n] = taps.w[dy + MP_PATCH_MAX_RADIUS][dx + MP_PATCH_MAX_RADIUS];
            t.sum += t.w[t.n];
        }
    }
    return t;
}

// The diamond window of radius R as offsets dy W + dx, in walk order.
struct MP_PatchLaneWindow
{
    int n = 0;
    int64_t off[(2 * 40 + 1) * (2 * 40 + 1)];
};

inline void MP_PatchLaneWindowOf(int R, int W, MP_PatchLaneWindow &win)
{
    win.n = 0;
    for (int sy = -R; sy <= R; ++sy) {
        const int l = R - std::abs(sy);
        for (int sx = -l; sx <= l; ++sx)
            win.off[win.n++] = int64_t(sy) * W + sx;
    }
}

// The diamond window of radius R as its offsets (wx[i], wy[i]), in walk order.
inline void MP_PatchDiamondOffsets(int R, int *wx, int *wy)
{
    int i = 0;
    for (int sy = -R; sy <= R; ++sy) {
        const int l = R - std::abs(sy);
        for (int sx = -l; sx <= l; ++sx, ++i) {
            wx[i] = sx;
            wy[i] = sy;
        }
    }
}

// Squared differences between the plane (width W) and itself moved by the
// offset co, for rows [y0, y1) and columns [x0, x1) in steps of eight (the
// last eight ending at x1): (y, x) goes to squares[(y - sy0) SW + x - sx0].
MP_LANES_INLINE void MP_PatchLaneSquares(const float *plane, int W, int64_t co, int y0, int y1, int x0, int x1,
                                         float *squares, int SW, int sy0, int sx0)
{
    for (int y = y0; y < y1; ++y) {
        float *srow = squares + size_t(y - sy0) * SW;
        const float *prow = plane + int64_t(y) * W;
        for (int xs = x0; xs < x1; xs += MP_PATCH_LANES) {
            const int x = std::min(xs, x1 - MP_PATCH_LANES);
            const MP_PatchLanes diff = MP_LoadLanes(prow + x + co) - MP_LoadLanes(prow + x);
            const MP_PatchLanes sq = diff * diff;
            std::memcpy(srow + (x - sx0), &sq, sizeof sq);
        }
    }
}

// A tile's weights of one pass over a diamond window of n offsets (wx, wy)
// with the centre at index centre: for each later offset i a plane (WW wide,
// its origin at (x0, y0)) holding the weight of the offset at every pixel;
// an earlier offset o at p takes the weight of -o at p + o.
struct MP_PatchLaneTileWeights
{
    const float *weights;
    size_t planeSize;
    int WW, n, centre;
    const int *wx, *wy;
    int x0, y0;
};

// The sums of the weights and of the weighted R, G and B samples of the
// eight pixels from (x, y) on over the window, in window order; self is the
// weight of the centre.
MP_LANES_INLINE void MP_PatchLaneTileSums(const MP_PatchLaneTileWeights &tw, const MP_PatchPlanes &planes, int W,
                                          int y, int x, MP_PatchLanes self, MP_PatchLanes &sw, MP_PatchLanes &sr,
                                          MP_PatchLanes &sg, MP_PatchLanes &sb)
{
    const int64_t p0 = int64_t(y) * W + x;
    const MP_PatchLanes zero = MP_SplatLanes(0.0f);
    sw = zero, sr = zero, sg = zero, sb = zero;
    const int n = tw.n, centre = tw.centre;
    for (int i = 0; i < n; ++i) {
        const int64_t at = p0 + int64_t(tw.wy[i]) * W + tw.wx[i];
        MP_PatchLanes cw;
        if (i == centre)
            cw = self;
        else if (i < centre)  // the weight of the offset -o at p + o
            cw = MP_LoadLanes(tw.weights + size_t(n - 1 - i - centre - 1) * tw.planeSize +
                              size_t(y + tw.wy[i] - tw.y0) * tw.WW + size_t(x + tw.wx[i] - tw.x0));
        else
            cw = MP_LoadLanes(tw.weights + size_t(i - centre - 1) * tw.planeSize + size_t(y - tw.y0) * tw.WW +
                              size_t(x - tw.x0));
        sw = sw + cw;
        sr = sr + cw * MP_LoadLanes(planes.c[0] + at);
        sg = sg + cw * MP_LoadLanes(planes.c[1] + at);
        sb = sb + cw * MP_LoadLanes(planes.c[2] + at);
    }
}

// The own patches of the eight pixels from p0 on (plane index), one vector
// per tap.
MP_LANES_INLINE void MP_PatchLaneOwn(const float *plane, int64_t p0, const MP_PatchLaneTaps &taps,
                                     MP_PatchLanes *own)
{
    for (int t = 0; t < taps.n; ++t)
        own[t] = MP_LoadLanes(plane + p0 + taps.off[t]);
}

// Sum over the taps of w (cand - own)^2, tap by tap, of the candidate at
// offset co of the eight pixels from p0 on; w holds each tap's weight in
// every lane. N > 0 is the tap count known when compiling (taps.n).
template <int N>
MP_LANES_INLINE MP_PatchLanes MP_PatchLaneDistance(const float *plane, int64_t p0, int64_t co,
                                                   const MP_PatchLaneTaps &taps, const MP_PatchLanes *w,
                                                   const MP_PatchLanes *own)
{
    MP_PatchLanes d = MP_SplatLanes(0.0f);
    const float *cand = plane + p0 + co;
    const int n = N > 0 ? N : taps.n;
    for (int t = 0; t < n; ++t) {
        const MP_PatchLanes diff = MP_LoadLanes(cand + taps.off[t]) - own[t];
        d = d + w[t] * (diff * diff);
    }
    return d;
}

// Table weights of eight indices (Wide: the caller runs the 256-bit form).
template <bool Wide>
MP_LANES_INLINE MP_PatchLanes MP_LookupLanes(const float *table, MP_PatchLaneInts index)
{
    int32_t i[MP_PATCH_LANES];
    std::memcpy(i, &index, sizeof i);
    float v[MP_PATCH_LANES];
    for (int k = 0; k < MP_PATCH_LANES; ++k)
        v[k] = table[i[k]];
    return MP_LoadLanes(v);
}

// MP_Limit(x, lo, hi) in every lane: NaN and everything at or below lo give
// lo, everything from hi up gives hi.
MP_LANES_INLINE MP_PatchLanes MP_LimitLanes(MP_PatchLanes x, float lo, float hi)
{
    const MP_PatchLanes l = MP_SplatLanes(lo), h = MP_SplatLanes(hi);
    const MP_PatchLanes a = x > l ? x : l;
    return a < h ? a : h;
}

// MP_ClampIndex(x, last) in every lane.
MP_LANES_INLINE MP_PatchLaneInts MP_ClampIndexLanes(MP_PatchLanes x, int last)
{
    return __builtin_convertvector(MP_LimitLanes(x, 0.0f, float(last)), MP_PatchLaneInts);
}

// MP_ToU16Clamped of every lane: limited to 0..1, times 65535 in double
// precision, truncated.
typedef double MP_PatchLaneDoubles __attribute__((vector_size(64)));
MP_LANES_INLINE MP_PatchLaneInts MP_ToU16ClampedLaneInts(MP_PatchLanes x)
{
    const double k = 65535.0;
    const MP_PatchLaneDoubles scaled =
        __builtin_convertvector(MP_LimitLanes(x, 0.0f, 1.0f), MP_PatchLaneDoubles) *
        MP_PatchLaneDoubles{k, k, k, k, k, k, k, k};
    return __builtin_convertvector(scaled, MP_PatchLaneInts);
}
MP_LANES_INLINE void MP_ToU16ClampedLanes(MP_PatchLanes x, int32_t *out)
{
    const MP_PatchLaneInts v = MP_ToU16ClampedLaneInts(x);
    std::memcpy(out, &v, sizeof v);
}

// Writes the three channels of eight neighbouring RGB48 pixels from d on,
// each MP_ToU16Clamped of its lane.
MP_LANES_INLINE void MP_StoreRGB48Lanes(uint16_t *d, MP_PatchLanes r, MP_PatchLanes g, MP_PatchLanes b)
{
    int32_t c[3][MP_PATCH_LANES];
    MP_ToU16ClampedLanes(r, c[0]);
    MP_ToU16ClampedLanes(g, c[1]);
    MP_ToU16ClampedLanes(b, c[2]);
    for (int k = 0; k < MP_PATCH_LANES; ++k) {
        d[3 * k] = uint16_t(c[0][k]);
        d[3 * k + 1] = uint16_t(c[1][k]);
        d[3 * k + 2] = uint16_t(c[2][k]);
    }
}

// One row of a column task, columns [i0, i1): the columns [ta, tb) are
// skipped when tiled (their tiles wrote them); with lanesInside, the columns
// [a, b) go eight at a time through lanes(start, est), a run's last few
// taking the eight that end at b (any lane gives its pixel's bytes); the
// rest one by one through one(x, est). write(x, est) writes each pixel once.
// The callables are to be marked MP_LANES_ALWAYS.
template <class Lanes, class One, class Write>
MP_LANES_INLINE void MP_PatchRowWalk(int i0, int i1, bool tiled, int ta, int tb, bool lanesInside, int a, int b,
                                     Lanes &&lanes, One &&one, Write &&write)
{
    int x = i0;
    while (x < i1) {
        if (tiled && x >= ta && x < tb) {
            x = tb;
            continue;
        }
        if (lanesInside && x >= a && x < b) {
            const int n = std::min(i1, b) - x;
            const int start = n >= MP_PATCH_LANES ? x : std::max(a, std::min(x, b - MP_PATCH_LANES));
            float est[MP_PATCH_LANES][3];
            lanes(start, est);
            const int done = std::min(n, MP_PATCH_LANES);
            for (int k = 0; k < done; ++k)
                write(x + k, est[x + k - start]);
            x += done;
            continue;
        }
        float est[3];
        one(x, est);
        write(x, est);
        ++x;
    }
}

// Whether this machine runs the 256-bit form of the lane walks.
bool MP_PatchLanesWide();

// out[i] = table[index[i]] for i < n, eight at a time by the 256-bit gather
// where the machine has it (the same entries either way).
void MP_GatherTable(const float *table, const int32_t *index, float *out, int n);

// ---- Tiles: each offset pair of the window weighed once --------------------------
// The distance of the offset o at p equals that of -o at p + o (the
// differences are each other's negatives, their squares equal, the taps
// added in the same order), so a tile computes the table weights of the
// offsets after the window's centre only, over the tile and the tile moved
// back by the offset, squaring the differences once per offset before
// summing them tap by tap; the earlier offsets take their weights at p + o.
// Every lane adds the terms of the lane walk in its order. A tile reads the
// planes (W wide) with the patch radius K and the diamond window (wx, wy) of
// radius R and n offsets; wv holds the patch's taps, each in every lane.

// The table weights of every offset after the window's centre over the tile
// [ty0, ty1) x [tx0, tx1) of the plane: one plane per offset (planeSize
// apart), WW wide, from (tx0 - R, ty0 - R) on. The squared differences go to
// squares (SW wide, K more on every side; taps: the patch in its rows); four
// runs of eight side by side (their sums are apart), then eight at a time,
// the last eight ending at the row's end. index(d) gives the table indices of
// eight distances, table the weights. MaxRow: the widest row of a tile's
// weights. N > 0 is the tap count known when compiling.
template <int N, int MaxRow, class Index>
MP_LANES_INLINE void MP_PatchTileOffsetWeights(const float *plane, int W, int R, int K, int n, const int *wx,
                                               const int *wy, const MP_PatchLaneTaps &taps, const MP_PatchLanes *wv,
                                               int ty0, int ty1, int tx0, int tx1, float *squares, int SW,
                                               float *weights, size_t planeSize, int WW, const float *table,
                                               Index &&index)
{
    const int centre = n / 2;
    const int nt = N > 0 ? N : taps.n;
    int32_t rowIndex[MaxRow];
    for (int i = centre + 1; i < n; ++i) {
        const int sx = wx[i], sy = wy[i];
        const int ry0 = ty0 - sy, ry1 = ty1;
        const int rx0 = tx0 - std::max(sx, 0), rx1 = tx1 - std::min(sx, 0);
        const int64_t co = int64_t(sy) * W + sx;
        MP_PatchLaneSquares(plane, W, co, ry0 - K, ry1 + K, rx0 - K, rx1 + K, squares, SW, ty0 - R - K,
                            tx0 - R - K);
        float *wplane = weights + size_t(i - centre - 1) * planeSize;
        for (int y = ry0; y < ry1; ++y) {
            const float *srow = squares + size_t(y - (ty0 - R - K)) * SW;
            float *wrow = wplane + size_t(y - (ty0 - R)) * WW;
            int xs = rx0;
            for (; xs + 4 * MP_PATCH_LANES <= rx1; xs += 4 * MP_PATCH_LANES) {
                const float *sq = srow + (xs - (tx0 - R - K));
                MP_PatchLanes d0 = MP_SplatLanes(0.0f), d1 = d0, d2 = d0, d3 = d0;
#pragma GCC unroll 16
                for (int t = 0; t < nt; ++t) {
                    const float *q = sq + taps.off[t];
                    const MP_PatchLanes w = wv[t];
                    d0 = d0 + w * MP_LoadLanes(q);
                    d1 = d1 + w * MP_LoadLanes(q + 8);
                    d2 = d2 + w * MP_LoadLanes(q + 16);
                    d3 = d3 + w * MP_LoadLanes(q + 24);
                }
                const MP_PatchLanes ds[4] = {d0, d1, d2, d3};
                for (int r = 0; r < 4; ++r) {
                    const MP_PatchLaneInts k = index(ds[r]);
                    std::memcpy(rowIndex + (xs + 8 * r - rx0), &k, sizeof k);
                }
            }
            for (; xs < rx1; xs += MP_PATCH_LANES) {
                const int x = std::max(rx0, std::min(xs, rx1 - MP_PATCH_LANES));
                const float *sq = srow + (x - (tx0 - R - K));
                MP_PatchLanes d = MP_SplatLanes(0.0f);
#pragma GCC unroll 16
                for (int t = 0; t < nt; ++t)
                    d = d + wv[t] * MP_LoadLanes(sq + taps.off[t]);
                const MP_PatchLaneInts k = index(d);
                std::memcpy(rowIndex + (x - rx0), &k, sizeof k);
            }
            MP_GatherTable(table, rowIndex, wrow + (rx0 - (tx0 - R)), rx1 - rx0);
        }
    }
}

// The scratch of a tile [ty0, ty1) x [tx0, tx1) for a window of radius R
// (at most MaxSearch) and n offsets and a patch of radius K: the weight planes
// of the offsets after the centre (planeSize apart, WW wide, from (tx0 - R,
// ty0 - R) on), the squared differences (SW wide, K more on every side), the
// patch's taps in the squares' rows and the window's offsets (wx, wy). The
// planes are the calling thread's own, kept from tile to tile.
template <int MaxSearch>
struct MP_PatchTile
{
    int centre, WW, SW;
    size_t planeSize;
    float *weights, *squares;
    MP_PatchLaneTaps taps;
    int wx[(2 * MaxSearch + 1) * (2 * MaxSearch + 1)], wy[(2 * MaxSearch + 1) * (2 * MaxSearch + 1)];

    MP_PatchTile(int R, int K, int n, int ty0, int ty1, int tx0, int tx1)
    {
        centre = n / 2;
        const int WH = ty1 - ty0 + R;
        WW = tx1 - tx0 + 2 * R;
        const int SH = WH + 2 * K;
        SW = WW + 2 * K;
        planeSize = size_t(WH) * WW;
        thread_local std::vector<float> weightPlanes, squarePlane;
        weightPlanes.resize(size_t(n - centre - 1) * planeSize);
        squarePlane.resize(size_t(SH) * SW);
        weights = weightPlanes.data();
        squares = squarePlane.data();
        taps = MP_PatchLaneTapsOf(K, SW);
        MP_PatchDiamondOffsets(R, wx, wy);
    }
};

// The luminance walk over the tile [ty0, ty1) x [tx0, tx1): one distance
// per candidate in the plane l, weighing all three colours. Per row eight
// pixels at a time, the last eight ending at tx1: out(y, x, xs, sw, sr, sg,
// sb) takes the sums of the eight from (x, y) on (xs where they would have
// started, so lanes before xs - x were given already). index and table as
// for MP_PatchTileOffsetWeights; MaxSearch: the largest R the tile takes.
template <bool Wide, int N, int MaxSearch, int TileCols, class Index, class Out>
MP_LANES_INLINE void MP_PatchLumTile(const MP_PatchPlanes &planes, int W, int R, int K, int n,
                                     const MP_PatchLanes *wv, int ty0, int ty1, int tx0, int tx1,
                                     const float *table, Index &&index, Out &&out)
{
    const MP_PatchTile<MaxSearch> tile(R, K, n, ty0, ty1, tx0, tx1);
    MP_PatchTileOffsetWeights<N, TileCols + 2 * MaxSearch>(planes.l, W, R, K, n, tile.wx, tile.wy, tile.taps, wv,
                                                           ty0, ty1, tx0, tx1, tile.squares, tile.SW, tile.weights,
                                                           tile.planeSize, tile.WW, table, index);
    // The pixel itself: distance 0.
    const MP_PatchLanes self = MP_LookupLanes<Wide>(table, index(MP_SplatLanes(0.0f)));
    const MP_PatchLaneTileWeights tw{tile.weights, tile.planeSize, tile.WW, n, tile.centre, tile.wx, tile.wy,
                                     tx0 - R, ty0 - R};
    for (int y = ty0; y < ty1; ++y)
        for (int xs = tx0; xs < tx1; xs += MP_PATCH_LANES) {
            const int x = std::min(xs, tx1 - MP_PATCH_LANES);
            MP_PatchLanes sw, sr, sg, sb;
            MP_PatchLaneTileSums(tw, planes, W, y, x, self, sw, sr, sg, sb);
            out(y, x, xs, sw, sr, sg, sb);
        }
}

// Rows [first, end) of the columns [i0, i1) of a W x H image (reach = K + R)
// in bands of TileRows rows. With tilesOn, each band's interior columns
// [max(i0, reach), min(i1, W - reach)) go first in tiles of up to TileCols
// columns of nearly equal width (each at least eight): plain (not Masked),
// tileDirect(iy0, iy1, tx0, tx1) writes a tile; Masked, tileInto(iy0, iy1,
// tx0, tx1, res) gives its results (tx1 - tx0 a row) and write(x, y, res)
// writes each pixel. Then row(y, tiled) takes the band's rows, tiled where
// the tiles wrote the row's interior columns. The callables are to be marked
// MP_LANES_ALWAYS.
template <bool Masked, int TileRows, int TileCols, class TileDirect, class TileInto, class Write, class Row>
MP_LANES_INLINE void MP_PatchTiledBands(int i0, int i1, int first, int end, int W, int H, int reach, bool tilesOn,
                                        TileDirect &&tileDirect, TileInto &&tileInto, Write &&write, Row &&row)
{
    // Columns whose whole window lies inside the image.
    const int a = reach, b = W - reach;
    const int ta = std::max(i0, a), tb = std::min(i1, b);
    const int tiles = tilesOn && b - a >= MP_PATCH_LANES && tb - ta >= MP_PATCH_LANES
                          ? (tb - ta + TileCols - 1) / TileCols
                          : 0;
    thread_local std::vector<float> tileRes;
    tileRes.resize(size_t(TileRows) * TileCols * 3);
    float(*tres)[3] = reinterpret_cast<float(*)[3]>(tileRes.data());
    for (int y0 = first; y0 < end; y0 += TileRows) {
        const int y1 = std::min(end, y0 + TileRows);
        const int iy0 = std::max(y0, reach), iy1 = std::min(y1, H - reach);
        const bool tiled = tiles > 0 && iy1 > iy0;
        if (tiled)
            for (int k = 0; k < tiles; ++k) {
                const int tx0 = ta + int(int64_t(tb - ta) * k / tiles);
                const int tx1 = ta + int(int64_t(tb - ta) * (k + 1) / tiles);
                if (!Masked) {  // written in lanes
                    tileDirect(iy0, iy1, tx0, tx1);
                    continue;
                }
                tileInto(iy0, iy1, tx0, tx1, tres);
                for (int y = iy0; y < iy1; ++y)
                    for (int x = tx0; x < tx1; ++x)
                        write(x, y, tres[size_t(y - iy0) * (tx1 - tx0) + (x - tx0)]);
            }
        for (int y = y0; y < y1; ++y)
            row(y, tiled && y >= iy0 && y < iy1);
    }
}

// A column task of the luminance walks: MP_PatchTiledBands, each row through
// MP_PatchRowWalk (the columns the tiles wrote skipped): with inner, the
// interior ones through lanes(start, y, res), the rest through one(x, y,
// res), each pixel written by write(x, y, res).
template <bool Masked, int TileRows, int TileCols, class TileDirect, class TileInto, class Lanes, class One,
          class Write>
MP_LANES_INLINE void MP_PatchColumnTask(int i0, int i1, int first, int end, int W, int H, int reach, bool tilesOn,
                                        bool inner, TileDirect &&tileDirect, TileInto &&tileInto, Lanes &&lanes,
                                        One &&one, Write &&write)
{
    const int a = reach, b = W - reach;
    const int ta = std::max(i0, a), tb = std::min(i1, b);
    MP_PatchTiledBands<Masked, TileRows, TileCols>(
        i0, i1, first, end, W, H, reach, tilesOn, tileDirect, tileInto, write,
        [&](int y, bool rowTiled) MP_LANES_ALWAYS {
            const bool rowInside = inner && y - reach >= 0 && y + reach < H && b - a >= MP_PATCH_LANES;
            MP_PatchRowWalk(
                i0, i1, rowTiled, ta, tb, rowInside, a, b,
                [&](int start, float (*res)[3]) MP_LANES_ALWAYS { lanes(start, y, res); },
                [&](int x, float *res) MP_LANES_ALWAYS { one(x, y, res); },
                [&](int x, const float *res) MP_LANES_ALWAYS { write(x, y, res); });
        });
}

// For a lane body Body<Masked, Wide, N>(TaskFuncParams) over a job with the
// patch's taps, N their count known when compiling (0: any), defines
// Name<Masked>(t): the 256-bit form on processors that have it, the 128-bit
// one elsewhere, the luminance operators' patches (5 and 13 taps) unrolled.
// A macro, not a template taking the body: the body has to be inlined into
// the AVX2 entry, and a lambda would not carry that entry's target.
#define MP_PATCH_LANE_ENTRY(Name, Body, Job)                                                                       \
    template <bool Masked, bool Wide>                                                                             \
    MP_LANES_INLINE void Name##ByTaps(TaskFuncParams t)                                                           \
    {                                                                                                             \
        switch (static_cast<const Job *>(t.work)->taps.n) {                                                       \
        case 5:                                                                                                   \
            Body<Masked, Wide, 5>(t);                                                                             \
            break;                                                                                                \
        case 13:                                                                                                  \
            Body<Masked, Wide, 13>(t);                                                                            \
            break;                                                                                                \
        default:                                                                                                  \
            Body<Masked, Wide, 0>(t);                                                                             \
        }                                                                                                         \
    }                                                                                                             \
    template <bool Masked>                                                                                        \
    void Name##Narrow(TaskFuncParams t)                                                                           \
    {                                                                                                             \
        Name##ByTaps<Masked, false>(t);                                                                           \
    }                                                                                                             \
    template <bool Masked>                                                                                        \
    __attribute__((target("avx2"))) void Name##Wide(TaskFuncParams t)                                            \
    {                                                                                                             \
        Name##ByTaps<Masked, true>(t);                                                                            \
    }                                                                                                             \
    template <bool Masked>                                                                                        \
    void Name(TaskFuncParams t)                                                                                   \
    {                                                                                                             \
        MP_PatchLanesWide() ? Name##Wide<Masked>(t) : Name##Narrow<Masked>(t);                                    \
    }

// Builds R, G, B and L planes (L null: colours only) of rows [first, end) of
// an RGB48 image with the values of the engine's float planes: v / 65535 as
// 1.5259021893e-5f v, L = lumr R + lumg G + lumb B.
struct MP_PatchPlaneWork
{
    int width;
    const uint16_t *image;
    float *c[3];
    float *l;
    float lumr, lumg, lumb;
};
void MP_FillPatchPlanes(const MP_PatchPlaneWork &work, int first, int end);
// Whether every 16-bit value v comes back from its plane value as
// trunc(plane * 65535 + 0.5) in single precision (checked once, over all
// 65536 values), so that a worker may take the source pixel from the planes.
bool MP_PatchPlaneValuesRoundTrip();
