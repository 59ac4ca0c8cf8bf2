// The selective painter's brush: edge map, fill and ray-cast stamps, the paint
// kinds, overlays and the whole-mask operations.
#include "operators/painting/selective_brush.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/box_blur.h"
#include "engine/engine_buffers.h"
#include "engine/engine_lock.h"
#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "engine/pixel_math.h"
#include "engine/thread_pool.h"

namespace {

// Turns the image around the cursor into a square stamp of weights, and blends the stamp computed
// last into 16-bit masks. MP_UI_CalcBrush copies a window of the image, smooths it, measures
// colour edges in it and then grows the stamp outwards from the centre until distance or edges
// stop it. The paint calls read that stamp from g_brush, so a stamp has to be computed before they
// have an effect. Window, edge map and stamp are static arrays shared by these calls under the
// engine lock. The overlay and the erode, dilate and blur operations work on a whole mask and do
// not use the stamp.
constexpr int kSide = kBrushSide;
// Window column i stands for image column x - 512 + i, so the window reaches 512 pixels to the
// left of the cursor and 511 to the right; rows work alike.
constexpr int kCentre = kSide / 2;
constexpr int64_t kArea = int64_t(kSide) * kSide;

// The engine's brush state; one brush operation at a time (engine lock).
uint16_t g_window[kArea * 3];
// Largest channel difference to nearby pixels. Outside the edge disc it stays 65535, which acts as
// a wall for any threshold T up to that value.
uint16_t g_edges[kArea];
uint16_t g_brush[kArea];
// 0 is open, 1 lies outside the disc, 2 has been taken by the fill.
uint8_t g_fillMap[kArea];
// What a ray loses at an edge, indexed by how far the edge exceeds the threshold.
uint16_t g_attenuation[65536];
// The exponent g_attenuation was built for. The start value -1 can't come out of a power of 0..1,
// so the first brush always builds the table.
float g_attenuationExponent = -1.0f;
std::vector<uint32_t> g_frontA, g_frontB;  // packed (x << 16) | y

float unitValue(float v)
{
    return MP_Limit(v, 0.0f, 1.0f);  // NaN gives 0
}

// Rays on different threads meet in the same pixels. Keeping the maximum makes the result
// independent of their order. A failed exchange reloads cur, so the loop ends once the stored
// value is at least v.
inline void atomicMax(uint16_t *p, uint16_t v)
{
    uint16_t cur = __atomic_load_n(p, __ATOMIC_RELAXED);
    while (cur < v && !__atomic_compare_exchange_n(p, &cur, v, true, __ATOMIC_RELAXED, __ATOMIC_RELAXED)) {
    }
}

void buildEdgeMap(float size)
{
    // At most 509, so the disc covers rows 3 to 1021 and the two-pixel neighbourhood below stays
    // within the window. It is slightly smaller than the brush: size 0.5 gives 254 here and a
    // brush radius of 255.
    const int R = std::max(1, int(size * 509.0f));
    MP_MT_RunRange(0, kSide, [&](int a, int b) {
        for (int j = a; j < b; ++j) {
            const int d = std::abs(j - kCentre);
            // Half the chord of the disc in this row. Rows beyond the disc get 0, so their loop
            // doesn't run and the whole row stays a wall.
            const int h = d <= R ? int(std::sqrt(float(R * R - d * d))) : 0;
            uint16_t *e = g_edges + int64_t(j) * kSide;
            std::fill(e, e + kSide, uint16_t(65535));
            for (int i = kCentre - h; i < kCentre + h; ++i) {
                const uint16_t *p = g_window + (int64_t(j) * kSide + i) * 3;
                int best = 0;
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx) {
                        // Steps of 1 or 2 in city-block distance leave 12 neighbours in a diamond;
                        // the pixel itself and the far corners drop out.
                        const int s = std::abs(dx) + std::abs(dy);
                        if (s < 1 || s > 2)
                            continue;
                        const int qj = std::min(kSide - 1, std::max(0, j + dy));
                        const int qi = std::min(kSide - 1, std::max(0, i + dx));
                        const uint16_t *q = g_window + (int64_t(qj) * kSide + qi) * 3;
                        for (int c = 0; c < 3; ++c)
                            best = std::max(best, std::abs(int(p[c]) - int(q[c])));
                    }
                e[i] = uint16_t(best);
            }
        }
    });
}

// Breadth-first flood from the centre through 4-connected pixels whose edge value is below T. The
// weight depends on straight distance, not on the path taken: with r2 = 10000 and opacity 1, a
// pixel 50 away gets 65535 * 0.75 = 49151.
void fillStamp(int r2, float opacity, int T)
{
    std::memset(g_brush, 0, sizeof(g_brush));
    std::memset(g_fillMap, 1, sizeof(g_fillMap));
    for (int j = 0; j < kSide; ++j)
        for (int i = 0; i < kSide; ++i) {
            const int di = i - kCentre, dj = j - kCentre;
            if (di * di + dj * dj <= r2)
                g_fillMap[int64_t(j) * kSide + i] = 0;
        }
    const int64_t c = int64_t(kCentre) * kSide + kCentre;
    // The centre is taken without an edge test, so a brush placed right on an edge still marks one
    // pixel.
    g_brush[c] = uint16_t(int(opacity * 65535.0f));
    g_fillMap[c] = 2;
    const float scale = opacity * 65535.0f / float(r2);
    std::vector<uint32_t> &cur = g_frontA, &next = g_frontB;
    cur.clear();
    cur.push_back(uint32_t(kCentre) << 16 | uint32_t(kCentre));
    static const int kDx[4] = {0, -1, 1, 0}, kDy[4] = {-1, 0, 0, 1};
    // Each further step needs at least one newly taken pixel and a pixel is taken once, so the
    // bound of one step per window pixel can't cut the fill short.
    for (int step = 0; step < 1048576 && !cur.empty(); ++step) {
        next.clear();
        for (uint32_t pos : cur) {
            const int x = int(pos >> 16), y = int(pos & 0xFFFFu);
            for (int k = 0; k < 4; ++k) {
                const int nx = x + kDx[k], ny = y + kDy[k];
                if (nx < 0 || ny < 0 || nx >= kSide || ny >= kSide)
                    continue;
                const int64_t n = int64_t(ny) * kSide + nx;
                if (g_fillMap[n] != 0 || int(g_edges[n]) >= T)
                    continue;
                // Marked before it is queued, otherwise two front pixels sharing this neighbour
                // would both queue it.
                g_fillMap[n] = 2;
                next.push_back(uint32_t(nx) << 16 | uint32_t(ny));
                const int dx = nx - kCentre, dy = ny - kCentre;
                g_brush[n] = uint16_t(MP_TruncClamp(scale * float(r2 - dx * dx - dy * dy), 0, 65535));
            }
        }
        // Exchanges the two vectors' storage, so the old front's capacity serves the next step.
        std::swap(cur, next);
    }
}

// Sends rays from the centre to a circle of radius r. A ray starts at 65535 and loses a fixed
// amount per pixel plus a penalty at edges, so without edges the stamp is a cone, and behind an
// edge it is darker or empty.
void rayStamp(int r, float opacity, int T)
{
    std::memset(g_brush, 0, sizeof(g_brush));
    // The circumference in pixels, about one ray per border pixel: r = 100 gives 628 rays.
    const int n = int(float(r) * 6.2831855f);
    const int64_t B = MP_Weight14(opacity);
    MP_MT_RunRange(0, n, [&](int a0, int a1) {
        for (int a = a0; a < a1; ++a) {
            const float theta = 2.0f * 3.1415927f * float(a) / float(n);
            const int ex = -int(std::sin(theta) * float(r));
            const int ey = -int(std::cos(theta) * float(r));
            // Truncation can shrink the end point to the centre for tiny radii. Such a ray only
            // marks the centre, which also avoids the division by L = 0.
            if (ex == 0 && ey == 0) {
                atomicMax(&g_brush[int64_t(kCentre) * kSide + kCentre], uint16_t((65535 * B) >> 14));
                continue;
            }
            const float L = std::sqrt(float(ex * ex + ey * ey));
            const int ux = int(float(ex) / L * 65536.0f), uy = int(float(ey) / L * 65536.0f);
            // Loss per step, chosen to use up the ray after about L steps. For an end point (-3,
            // -4), L = 5 and w = 13107, so A runs 65535, 52428, 39321, 26214, 13107 and stops at
            // 0. Truncation can add steps: L = 510 gives w = 128 and 512 steps.
            const int64_t w = int64_t(65536.0f / L);
            int64_t A = 65535;
            // Positions are 16.16 fixed point; the shift by 16 below rounds down for both
            // directions.
            int px = kCentre << 16, py = kCentre << 16;
            do {
                const uint16_t v = uint16_t((A * B) >> 14);
                const int cx = px >> 16, cy = py >> 16;
                if (cx < 0 || cy < 0 || cx >= kSide || cy >= kSide)
                    break;
                // Marks the pixel and its four direct neighbours with the same value, which closes
                // gaps between neighbouring rays near the rim.
                static const int kNx[5] = {0, -1, 1, 0, 0}, kNy[5] = {0, 0, 0, -1, 1};
                for (int k = 0; k < 5; ++k) {
                    const int qx = cx + kNx[k], qy = cy + kNy[k];
                    if (qx >= 0 && qy >= 0 && qx < kSide && qy < kSide)
                        atomicMax(&g_brush[int64_t(qy) * kSide + qx], v);
                }
                const int e = g_edges[int64_t(cy) * kSide + cx];
                // Only the excess over T costs anything, so an edge equal to T passes freely. T =
                // 65536 turns the penalty off, as no edge value exceeds it.
                if (e > T)
                    A -= g_attenuation[std::min(65535, e - T)];
                A -= w;
                px += ux;
                py += uy;
            } while (A > 0);
        }
    });
}

// The window of the stamp on a mask centred at (x, y): window columns
// [i0, i1) and rows [j0, j1); empty when the stamp misses the mask.
struct Window
{
    int i0, i1, j0, j1;
};

// For a mask 2000 wide and x = 100 the columns are 412 to 1023: column 412 falls on mask column 0,
// and the right side is limited by the stamp itself.
Window windowOn(int x, int y, int width, int height)
{
    Window w;
    w.i0 = int(std::max<int64_t>(0, int64_t(kCentre) - x));
    w.i1 = int(std::min<int64_t>(kSide, int64_t(width) - x + kCentre));
    w.j0 = int(std::max<int64_t>(0, int64_t(kCentre) - y));
    w.j1 = int(std::min<int64_t>(kSide, int64_t(height) - y + kCentre));
    return w;
}

// Moves mask values towards level in two passes. The weight s >> 3 is at most 8191 of 16384, so a
// pass covers just under half the distance: at a full stamp value and level 65535, a mask value of
// 0 becomes 32763, then 49146.
void applyStamp(int x, int y, int width, int height, uint16_t *mask, int64_t level, bool raise)
{
    MP_EngineLockGuard lock;
    if (!mask || width < 1 || height < 1)
        return;
    const Window w = windowOn(x, y, width, height);
    if (w.i1 <= w.i0 || w.j1 <= w.j0)
        return;
    for (int pass = 0; pass < 2; ++pass) {
        MP_MT_RunRange(w.j0, w.j1, [&](int a, int b) {
            for (int j = a; j < b; ++j) {
                // Offset so that window column i indexes its mask pixel directly; only columns
                // from w.i0 on are valid.
                uint16_t *m = mask + (int64_t(y) - kCentre + j) * width + (int64_t(x) - kCentre);
                const uint16_t *s = g_brush + int64_t(j) * kSide;
                for (int i = w.i0; i < w.i1; ++i) {
                    const int64_t f = s[i] >> 3, v = m[i];
                    // Values already at or beyond the level stay as they are, and a weighted mean
                    // never passes it, so repeated strokes approach the level without
                    // overshooting.
                    if (raise ? v < level : v > level)
                        m[i] = uint16_t(((16384 - f) * v + level * f) >> 14);
                }
            }
        });
    }
}

int levelOf(int level)
{
    return std::min(65535, std::max(0, level));
}

// The weighted mean of one pixel with the neighbours it takes (dilate: the
// higher ones, erode: the lower ones); weight 16 direct, 8 diagonal. The
// division is done in float: sums stay below 2^23, and a quotient that is not
// a whole number lies at least 1/97 from the next one, far more than the
// rounding of one float division at these magnitudes, so it truncates exactly.
template <bool Dilate>
inline uint16_t greyMean(int c, int n, int s, int e, int w, int ne, int nw, int se, int sw)
{
    auto take = [c](int v) { return Dilate ? v > c : v < c; };
    // The pixel counts once, so the divisor is never 0 and a flat area keeps its value. Dilating 0
    // beside a single direct neighbour of 65535 gives 16 * 65535 / 17 = 61680.
    int sum = c, weights = 1;
    const int direct[4] = {n, s, e, w}, diagonal[4] = {ne, nw, se, sw};
    for (int v : direct) {
        const int t = take(v) ? 16 : 0;
        sum += t * v;
        weights += t;
    }
    for (int v : diagonal) {
        const int t = take(v) ? 8 : 0;
        sum += t * v;
        weights += t;
    }
    return uint16_t(int(float(sum) / float(weights)));
}

// Inner pixels 1 .. n of a row (out points at pixel 1), written without
// branches so that the compiler can run several pixels at once (the default
// -O2 cost model of GCC leaves this loop scalar; the result is the same).
template <bool Dilate>
#if defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("vect-cost-model=dynamic"), always_inline))
#endif
inline void greyRowBody(const uint16_t *__restrict up, const uint16_t *__restrict mid,
                        const uint16_t *__restrict down, uint16_t *__restrict out, int n)
{
    for (int i = 0; i < n; ++i) {
        const int x = i + 1;
        const int c = mid[x];
        int sum = c, weights = 1;
        auto add = [&](int v, int shift) {
            // All ones when the neighbour is taken, otherwise 0, so the two lines below add either
            // the full term or nothing.
            const int m = -int(Dilate ? v > c : v < c);
            sum += (v << shift) & m;
            weights += (1 << shift) & m;
        };
        // Shifts 4 and 3 are the weights 16 and 8 of greyMean. Both must stay equal, because a
        // pass uses greyMean for the border columns and this loop for the rest.
        add(up[x], 4);
        add(down[x], 4);
        add(mid[x + 1], 4);
        add(mid[x - 1], 4);
        add(up[x + 1], 3);
        add(up[x - 1], 3);
        add(down[x + 1], 3);
        add(down[x - 1], 3);
        out[i] = uint16_t(int(float(sum) / float(weights)));
    }
}

using GreyRow = void (*)(const uint16_t *, const uint16_t *, const uint16_t *, uint16_t *, int);

// The same loop compiled for the baseline and for wider vector units: the
// same integer sums and the same correctly rounded float division in every
// lane, so the same words.
template <bool Dilate>
#if defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("vect-cost-model=dynamic")))
#endif
void greyRow(const uint16_t *up, const uint16_t *mid, const uint16_t *down, uint16_t *out, int n)
{
    greyRowBody<Dilate>(up, mid, down, out, n);
}

#if defined(__GNUC__) && !defined(__clang__) && (defined(__x86_64__) || defined(__i386__))
template <bool Dilate>
__attribute__((target("avx2"), optimize("vect-cost-model=dynamic"))) void
greyRowAvx2(const uint16_t *up, const uint16_t *mid, const uint16_t *down, uint16_t *out, int n)
{
    greyRowBody<Dilate>(up, mid, down, out, n);
}

template <bool Dilate>
__attribute__((target("avx512f,avx512bw,avx512vl,avx512dq"), optimize("vect-cost-model=dynamic"))) void
greyRowAvx512(const uint16_t *up, const uint16_t *mid, const uint16_t *down, uint16_t *out, int n)
{
    greyRowBody<Dilate>(up, mid, down, out, n);
}
#endif

// The widest form the processor runs.
template <bool Dilate>
GreyRow pickGreyRow()
{
#if defined(__GNUC__) && !defined(__clang__) && (defined(__x86_64__) || defined(__i386__))
    static const GreyRow row = [] {
        // All four features are tested because the function is compiled for all four; a processor
        // lacking one could meet an instruction it doesn't know.
        if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
            __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512dq"))
            return GreyRow(&greyRowAvx512<Dilate>);
        if (__builtin_cpu_supports("avx2"))
            return GreyRow(&greyRowAvx2<Dilate>);
        return GreyRow(&greyRow<Dilate>);
    }();
    return row;
#else
    return &greyRow<Dilate>;
#endif
}

// One erode or dilate pass from src into dst; neighbour coordinates are
// clamped at the edges (a clamped neighbour equals the pixel and is not taken).
template <bool Dilate>
void greyPass(const uint16_t *src, uint16_t *dst, int width, int height)
{
    const GreyRow row = pickGreyRow<Dilate>();
    MP_MT_RunRange(0, height, [&](int a, int b) {
        for (int y = a; y < b; ++y) {
            // On the first row this is the row itself, so a side neighbour that is taken counts
            // again as a diagonal, with 16 + 8. The last row does the same with down.
            const uint16_t *up = src + int64_t(std::max(0, y - 1)) * width;
            const uint16_t *mid = src + int64_t(y) * width;
            const uint16_t *down = src + int64_t(std::min(height - 1, y + 1)) * width;
            uint16_t *out = dst + int64_t(y) * width;
            auto edge = [&](int x) {
                const int l = std::max(0, x - 1), r = std::min(width - 1, x + 1);
                out[x] = greyMean<Dilate>(mid[x], up[x], down[x], mid[r], mid[l], up[r], up[l], down[r], down[l]);
            };
            // Width 1 uses only this call and width 2 only the two border calls; the row function
            // needs at least one inner pixel.
            edge(0);
            if (width > 2)
                row(up, mid, down, out + 1, width - 2);
            if (width > 1)
                edge(width - 1);
        }
    });
}

int greyOperation(int passes, int width, int height, uint16_t *mask, bool dilate)
{
    MP_EngineLockGuard lock;
    // Taken after the lock is held, so the reported time excludes waiting for it.
    const auto t0 = std::chrono::steady_clock::now();
    if (!mask)
        return MP_ZEROPOINTER;
    if (width < 1 || height < 1)
        return MP_NORESOLUTION;
    const uint64_t count = uint64_t(width) * uint64_t(height);
    uint16_t *scratch = static_cast<uint16_t *>(MP_GetBuffer(count * 2u));
    if (!scratch)
        return MP_OUTOFMEMORY;
    // Passes alternate between mask and scratch, since a pass must read unchanged neighbours. With
    // passes at 0 or below nothing changes and success is returned.
    for (int p = 0; p < passes; ++p) {
        const uint16_t *from = p % 2 == 0 ? mask : scratch;
        uint16_t *to = p % 2 == 0 ? scratch : mask;
        if (dilate)
            greyPass<true>(from, to, width, height);
        else
            greyPass<false>(from, to, width, height);
    }
    // After an odd number of passes the result lies in scratch: three passes go mask, scratch,
    // mask, scratch.
    if (passes > 0 && passes % 2 == 1)
        std::memcpy(mask, scratch, count * 2u);
    if (MP_UI_GetDebugOutput()) {
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        std::printf(dilate ? "MP_MT_CalcSPGrey16Dilate: %11.4f ms \r\n" : "MP_MT_CalcSPGrey16Erode: %11.4f ms \r\n",
                    ms);
        std::fflush(stdout);
    }
    return MP_SUCCESS;
}

} // namespace

int MP_UI_CalcBrush(int mode, int x, int y, int width, int height, const uint16_t *image, float size,
                    float opacity, float edgeDetect, float softness)
{
    MP_EngineLockGuard lock;
    if (!image)
        return MP_ZEROPOINTER;
    if (width < 1 || height < 1)
        return MP_NORESOLUTION;
    size = unitValue(size);
    opacity = unitValue(opacity);
    edgeDetect = unitValue(edgeDetect);
    softness = unitValue(softness);

    // 1 to 510, so the brush fits around the centre of the window.
    const int r = std::max(1, int(size * 510.0f));
    const int r2 = std::max(1, r * r);
    if (edgeDetect < 0.001f)
        edgeDetect = 0.0f;
    // The small exponent lifts weak settings: 0.01 becomes about 0.47. Since values below 0.001
    // were set to 0, s is either 0 or above 0.3.
    const float s = std::pow(edgeDetect, 0.166f);
    // The edge height at which the brush begins to stop: s = 1 gives 20, s = 0.5 gives 9226. With
    // s = 0 it is above every edge value, so edges are ignored.
    const int T = s < 0.001f ? 65536 : int((1.0f - s) * 16384.0f + (1.0f - 0.99f * s) * 2048.0f);
    // The table depends on s alone, so strokes with an unchanged edge setting skip its 65536
    // powers.
    if (s != g_attenuationExponent) {
        MP_MT_RunRange(0, 65536, [&](int a, int b) {
            for (int k = a; k < b; ++k)
                g_attenuation[k] = uint16_t(
                    int(std::min(65535.0f, s * 65535.0f * std::pow(float(k) / 65535.0f, 1.0f - 0.25f * s))));
        });
        g_attenuationExponent = s;
    }

    // Coordinates are clamped, so border pixels repeat beyond the image and no artificial edge
    // appears there.
    MP_MT_RunRange(0, kSide, [&](int a, int b) {
        for (int j = a; j < b; ++j) {
            const int64_t sy = std::min<int64_t>(height - 1, std::max<int64_t>(0, int64_t(y) - kCentre + j));
            const uint16_t *row = image + sy * width * 3;
            uint16_t *out = g_window + int64_t(j) * kSide * 3;
            for (int i = 0; i < kSide; ++i) {
                const int64_t sx = std::min<int64_t>(width - 1, std::max<int64_t>(0, int64_t(x) - kCentre + i));
                out[i * 3] = row[sx * 3];
                out[i * 3 + 1] = row[sx * 3 + 1];
                out[i * 3 + 2] = row[sx * 3 + 2];
            }
        }
    });
    // Smooths only a band of rows around the centre: r = 100 blurs rows 414 to 609. At r = 2 the
    // band would have no rows, hence the test.
    if (r > 2) {
        const int a = std::min(kCentre, 514 - r);
        uint16_t *rows = g_window + int64_t(a) * kSide * 3;
        MP_MT_BlurRGB48BufferKernelSize(4, 1, kSide, 2 * (kCentre - a), rows, rows, 0, 6);
    }
    // Has to follow the blur, so that fine noise counts less as an edge, and precede the stamps,
    // which read the map.
    buildEdgeMap(size);

    if (mode == kBrushFill)
        fillStamp(r2, opacity, T);
    else if (mode == kBrushRayCast)
        rayStamp(r, opacity, T);

    // Softening grows with brush size: size 0.5 and softness 0.5 give r = 255 and k = 9. Below 1
    // the stamp stays sharp, as for any r under 10.
    const int k = int(std::pow(softness, 1.5f) * float(r) * 0.1f);
    if (k == 1)
        MP_MT_BlurUnsignedShortBufferKernelSize(1, 1, kSide, kSide, g_brush, g_brush, 0, 2);
    else if (k >= 2)
        MP_MT_BlurUnsignedShortBufferKernelSize(k, 2, kSide, kSide, g_brush, g_brush, 0, 2);
    return MP_SUCCESS;
}

// Points at the static stamp itself: its contents change with the next brush calculation, and it
// must not be freed.
uint16_t *MP_UI_GetBrushBuffer()
{
    return g_brush;
}

// The four level paints share applyStamp and differ only in the target level and in the direction
// they may move a value.
void MP_UI_PaintAdd(int x, int y, int width, int height, uint16_t *mask)
{
    applyStamp(x, y, width, height, mask, 65535, true);
}

void MP_UI_PaintSub(int x, int y, int width, int height, uint16_t *mask)
{
    applyStamp(x, y, width, height, mask, 0, false);
}

void MP_UI_PaintAddClip(int x, int y, int width, int height, uint16_t *mask, int level)
{
    applyStamp(x, y, width, height, mask, levelOf(level), true);
}

void MP_UI_PaintSubClip(int x, int y, int width, int height, uint16_t *mask, int level)
{
    applyStamp(x, y, width, height, mask, levelOf(level), false);
}

void MP_UI_PaintSmooth(int x, int y, int width, int height, uint16_t *mask)
{
    MP_EngineLockGuard lock;
    if (!mask || width < 1 || height < 1)
        return;
    const Window w = windowOn(x, y, width, height);
    if (w.i1 <= w.i0 || w.j1 <= w.j0)
        return;
    const double megapixels = double(width) * double(height) / 1000000.0;
    // Reach of the averaging square, growing with mask size: 9, 11 or 13 pixels a side.
    const int d = megapixels < 8.0 ? 4 : (megapixels < 33.0 ? 5 : 6);
    uint16_t *copy = static_cast<uint16_t *>(MP_GetBuffer(uint64_t(width) * uint64_t(height) * 2u));
    if (!copy)
        return;
    // Copies only the stamp's square widened by d, at the same indices as in the mask. The copy is
    // needed because the mask is rewritten while neighbours are still being averaged.
    const int64_t cx0 = std::max<int64_t>(0, int64_t(x) - d - kCentre);
    const int64_t cx1 = std::min<int64_t>(width, int64_t(x) + d + kCentre);
    const int64_t cy0 = std::max<int64_t>(0, int64_t(y) - d - kCentre);
    const int64_t cy1 = std::min<int64_t>(height, int64_t(y) + d + kCentre);
    for (int64_t yy = cy0; yy < cy1; ++yy)
        std::memcpy(copy + yy * width + cx0, mask + yy * width + cx0, size_t(cx1 - cx0) * 2u);
    MP_MT_RunRange(w.j0, w.j1, [&](int a, int b) {
        for (int j = a; j < b; ++j) {
            const int64_t Y = int64_t(y) - kCentre + j;
            const int64_t ya = std::max<int64_t>(0, Y - d), yb = std::min<int64_t>(height - 1, Y + d);
            for (int i = w.i0; i < w.i1; ++i) {
                const int t = g_brush[int64_t(j) * kSide + i];
                // Such values give a weight of 0 after the shift by 3, so the costly sum is
                // skipped.
                if (t <= 7)
                    continue;
                const int64_t X = int64_t(x) - kCentre + i;
                const int64_t xa = std::max<int64_t>(0, X - d), xb = std::min<int64_t>(width - 1, X + d);
                int64_t sum = 0;
                for (int64_t yy = ya; yy <= yb; ++yy)
                    for (int64_t xx = xa; xx <= xb; ++xx)
                        sum += copy[yy * width + xx];
                // Divides by the pixels really summed: at a mask corner with d = 4 that is 25, not
                // 81.
                const int64_t mean = sum / ((yb - ya + 1) * (xb - xa + 1));
                const int64_t f = t >> 3;
                uint16_t &m = mask[Y * width + X];
                m = uint16_t((mean * f + (16384 - f) * m) >> 14);
            }
        }
    });
}

void MP_UI_RenderMaskOverlay(int maskWidth, int maskHeight, int left, int top, int right, int bottom,
                             int outputStride, int outputHeight, const uint16_t *mask, uint32_t *output,
                             int alphaFromValue, float gamma, int red, int green, int blue)
{
    MP_EngineLockGuard lock;
    if (!mask || !output || maskWidth <= 0 || maskHeight <= 0 || outputStride <= 0 || outputHeight <= 0)
        return;
    // The lower limit keeps the power of 0 at 0, so an unselected pixel has no colour; NaN means a
    // linear ramp.
    gamma = std::isnan(gamma) ? 1.0f : std::min(1.0e9f, std::max(0.001f, gamma));
    const int fr = std::min(255, std::max(0, red)), fg = std::min(255, std::max(0, green)),
              fb = std::min(255, std::max(0, blue));
    uint32_t ramp[256];
    for (int i = 0; i < 256; ++i) {
        const int v = int(255.0f * std::pow(float(i) / 255.0f, gamma));
        const uint32_t alpha = alphaFromValue != 0 ? uint32_t(v) : 255u;
        // The tint is divided by 256, so the brightest entry with a tint of 255 holds 254. With
        // alphaFromValue the colour still carries the value as well as the alpha.
        ramp[i] = alpha << 24 | uint32_t(v * fr / 256) << 16 | uint32_t(v * fg / 256) << 8 | uint32_t(v * fb / 256);
    }
    // Clipping comes before the output offset is taken: a negative left becomes 0, and output
    // column 0 then shows mask column 0.
    left = std::min(maskWidth, std::max(0, left));
    right = std::min(maskWidth, std::max(0, right));
    top = std::min(maskHeight, std::max(0, top));
    bottom = std::min(maskHeight, std::max(0, bottom));
    right = int(std::min<int64_t>(right, int64_t(left) + outputStride));
    bottom = int(std::min<int64_t>(bottom, int64_t(top) + outputHeight));
    if (right <= left)
        return;
    MP_MT_RunRange(top, bottom, [&](int a, int b) {
        for (int Y = a; Y < b; ++Y) {
            const uint16_t *m = mask + int64_t(Y) * maskWidth;
            // Shifted back by left, so that the loop can index both rows by the mask column.
            uint32_t *out = output + int64_t(Y - top) * outputStride - left;
            for (int X = left; X < right; ++X)
                out[X] = ramp[m[X] >> 8];
        }
    });
}

// Sizes shrink with the side length of images below 24 million pixels: 6 million give half the
// size; larger images leave it unchanged.
float MP_UI_ScaleBrushSize(float size, int width, int height)
{
    return size * std::min(1.0f, std::sqrt(float(width) * float(height) / 24000000.0f));
}

int MP_MT_CalcSPGrey16Erode(int passes, int width, int height, uint16_t *mask)
{
    return greyOperation(passes, width, height, mask, false);
}

int MP_MT_CalcSPGrey16Dilate(int passes, int width, int height, uint16_t *mask)
{
    return greyOperation(passes, width, height, mask, true);
}

int MP_MT_CalcSPGrey16Blur(int strong, int width, int height, uint16_t *mask)
{
    MP_EngineLockGuard lock;
    if (width <= 0 || height <= 0)
        return MP_NORESOLUTION;
    if (!mask)
        return MP_ZEROPOINTER;
    // Kernels follow the longer side: 7000 pixels give 100 for strong and 33 for normal. The
    // minimums of 18 and 6 apply below 1260 pixels.
    const int m = std::max(width, height);
    if (strong)
        return MP_MT_BlurUnsignedShortBufferKernelSize(std::max(18, m / 70), 3, width, height, mask, mask, 0, 2);
    return MP_MT_BlurUnsignedShortBufferKernelSize(std::max(6, m / 210), 2, width, height, mask, mask, 0, 2);
}
