// Flood fill of a mask below a level and masks picked by colour or luminance.
#include "operators/painting/mask_fill_pick.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/create_mask_buffer.h"
#include "engine/engine_buffers.h"
#include "engine/engine_lock.h"
#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "engine/pixel_math.h"
#include "engine/thread_pool.h"

namespace {

double msSince(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// The format must hold exactly one double conversion, since the elapsed milliseconds are the only
// argument passed. The flush pushes the line out at once instead of leaving it in the stdout
// buffer.
void debugTime(const char *format, std::chrono::steady_clock::time_point t0)
{
    if (MP_UI_GetDebugOutput()) {
        std::printf(format, msSince(t0));
        std::fflush(stdout);
    }
}

// Mask value for each colour distance, rebuilt by every pick for its own tolerance. The entries
// therefore only fit the pick now running, which fills the table under the engine lock before its
// row workers read it.
int32_t g_toleranceTable[65536];

// Row loops of the fill, written so that the compiler runs several pixels at
// once (the default -O2 cost model of GCC leaves them scalar; same result).
#if defined(__GNUC__) && !defined(__clang__)
#define TV_VECTORIZED __attribute__((optimize("vect-cost-model=dynamic")))
#else
#define TV_VECTORIZED
#endif

// Barrier bytes of one mask row: 1 where the value is at or above the level.
TV_VECTORIZED void barrierRow(const uint16_t *__restrict m, uint8_t *__restrict row, int64_t n, int level)
{
    for (int64_t x = 0; x < n; ++x)
        row[x] = uint8_t(m[x] >= level);
}

// The level into every reached pixel of one mask row.
TV_VECTORIZED void reachedRow(const uint8_t *__restrict row, uint16_t *__restrict m, int64_t n, uint16_t level)
{
    // Every pixel is stored back, even an unchanged one, so the loop has no conditional write and
    // can run on several pixels at once. Bytes 0 and 1 keep the mask value; only 2 takes the
    // level.
    for (int64_t x = 0; x < n; ++x)
        m[x] = row[x] == 2 ? level : m[x];
}

struct FloodStats
{
    int64_t iterations = 0;
    // Starts at 1 because the first front, the seed alone, is never measured in the loop.
    size_t largest = 1;
};

// A front: positions as indices into the fill map, growing as needed (a front
// can hold far more than four times the sides of the mask).
template <class Index>
struct Front
{
    std::vector<Index> data;
    // Number of valid entries. data.size() serves as the capacity, so setting size to 0 empties a
    // front while its storage is kept for the next wave; entries past size are stale.
    size_t size = 0;
    void push(Index v)
    {
        // Growth starts at 1024 entries and then doubles. A failed resize throws bad_alloc, which
        // flood catches.
        if (size == data.size())
            data.resize(std::max<size_t>(1024, data.size() * 2));
        data[size++] = v;
    }
};

// The wave fill over the map from its seed (already 2): each front position
// marks and appends its free neighbours above and below and the free run to
// its left and right; the next front becomes current until none is left or
// the iterations reach the limit. False when memory runs out.
template <class Index>
bool flood(uint8_t *map, int64_t MW, int64_t seed, int64_t limit, FloodStats *stats)
{
    try {
        Front<Index> a, b;
        Front<Index> *current = &a, *next = &b;
        current->push(Index(seed));
        const Index up = Index(MW);
        // Positions are marked 2 when pushed, not when visited, so none is queued twice and every
        // front holds at least one new pixel. With a limit of W * H the fill thus ends by running
        // out of pixels, not by being cut short.
        while (current->size != 0 && stats->iterations < limit) {
            next->size = 0;
            for (size_t k = 0; k < current->size; ++k) {
                const Index p = current->data[k];
                // The border of 1 stops every walk inside the map.
                if (map[p - up] == 0) {
                    map[p - up] = 2;
                    next->push(p - up);
                }
                if (map[p + up] == 0) {
                    map[p + up] = 2;
                    next->push(p + up);
                }
                // The whole free run is taken in one wave, so a wave is not one step of distance:
                // a single free row of 5 pixels seeded at its left end queues the other 4 at once
                // and finishes after 2 iterations. The walk stops at a barrier or at a pixel
                // already reached.
                for (Index q = p - 1; map[q] == 0; --q) {
                    map[q] = 2;
                    next->push(q);
                }
                for (Index q = p + 1; map[q] == 0; ++q) {
                    map[q] = 2;
                    next->push(q);
                }
            }
            stats->largest = std::max(stats->largest, next->size);
            std::swap(current, next);
            ++stats->iterations;
        }
    } catch (const std::bad_alloc &) {
        return false;
    }
    return true;
}

// Shared body of both picks: builds the falloff table, takes the reference colour from the working
// copy, then turns each pixel's distance to it into a mask value. All failure returns come before
// the first mask write.
int pick(const SCreateMaskAtPosParams *p, bool byColor)
{
    MP_EngineLockGuard lock;
    const auto t0 = std::chrono::steady_clock::now();
    if (!p || !p->pMask || !p->pImage)
        return MP_ZEROPOINTER;
    const int W = p->iWidth, H = p->iHeight;
    if (W < 1 || H < 1 || p->iX < 0 || p->iY < 0 || p->iX >= W || p->iY >= H)
        return MP_NORESOLUTION;
    const uint64_t pixels = uint64_t(W) * uint64_t(H);
    // Room for three 16-bit channels per pixel, sized in 64 bits so that large images do not
    // overflow. Only success is checked here; the pointer is not kept.
    if (!MP_GetBuffer(pixels * 6u))
        return MP_OUTOFMEMORY;
    const float tol = MP_Limit(p->fTolerance, 0.0f, 1.0f);
    const float t = tol * tol;
    // Squaring gives finer control at the low end: tolerance 0.5 gives Hh 4095, 0.1 gives 163. The
    // minimum of 1 avoids a division by zero below and lets tolerance 0 still select pixels at
    // distance 0.
    const int64_t Hh = std::max<int64_t>(1, int64_t(t * 16383.0f));
    for (int64_t k = 0; k < 65536; ++k) {
        // Linear falloff from 65535 at distance 0 to 0 at Hh. With Hh 4095, distance 1000 gives
        // 3095 * 65535 / 4095 = 49531. Entries beyond Hh are negative, and for Hh 1 the last ones
        // would not fit 32 bits without the clamp.
        const int64_t v = (Hh * 65535 - k * 65535) / Hh;
        g_toleranceTable[k] = int32_t(std::max<int64_t>(INT32_MIN, v));
    }
    const uint16_t *copy = MP_UI_AllocCreateMaskBuffer(W, H, p->pImage, byColor ? 1 : 0);
    if (!copy)
        return MP_OUTOFMEMORY;
    int rr = 0, rg = 0, rb = 0;
    MP_GetAverageColorAtPos(p->iX, p->iY, W, H, copy, 3, &rr, &rg, &rb);
    const int refLum = (rr + 2 * rg + rb) >> 2;
    const bool overwrite = p->bOverwrite != 0;
    uint16_t *mask = p->pMask;
    MP_MT_RunRange(0, H, [&](int a, int b) {
        for (int64_t i = int64_t(a) * W; i < int64_t(b) * W; ++i) {
            const uint16_t *c = copy + i * 3;
            // Green counts double in both measures, and the shifts bring both to 0..16383, the
            // scale of Hh. Channel differences of 100, 50 and 20 give (100 + 100 + 20) >> 4 = 13.
            const int D = byColor ? (std::abs(c[0] - rr) + 2 * std::abs(c[1] - rg) + std::abs(c[2] - rb)) >> 4
                                  : std::abs(refLum - ((c[0] + 2 * c[1] + c[2]) >> 2)) >> 2;
            if (overwrite) {
                // D < Hh keeps the table value within 1..65535, so the narrowing cast loses
                // nothing.
                mask[i] = D < Hh ? uint16_t(g_toleranceTable[D]) : uint16_t(0);
            } else if (D < Hh && mask[i] < g_toleranceTable[D]) {
                mask[i] = uint16_t(g_toleranceTable[D]);
            }
        }
    });
    if (MP_UI_GetDebugOutput() == 1) {
        std::printf(byColor ? "MP_UI_CreateMaskAtPosFromColor %10.4f ms \r\n"
                            : "MP_UI_CreateMaskAtPosFromLuminance %10.4f ms \r\n",
                    msSince(t0));
        std::fflush(stdout);
    }
    return MP_SUCCESS;
}

} // namespace

void MP_UI_FillMaskAtPos(int ipx, int ipy, int isizex, int isizey, uint16_t *mask, uint16_t opacity)
{
    MP_EngineLockGuard lock;
    if (MP_UI_GetDebugOutput()) {
        std::printf("MP_UI_FillMaskAtPos(ipx=%d, ipy=%d, isizex=%d, isizey=%d, *mask=%lld, opacity=%d) \r\n", ipx,
                    ipy, isizex, isizey, static_cast<long long>(reinterpret_cast<intptr_t>(mask)), int(opacity));
        std::fflush(stdout);
    }
    auto t0 = std::chrono::steady_clock::now();
    if (!mask || isizex < 1 || isizey < 1 || ipx < 0 || ipy < 0 || ipx >= isizex || ipy >= isizey)
        return;
    // The map has a one-pixel border on each side, so mask pixel (x, y) lies at (y + 1) * MW + x +
    // 1.
    const int64_t W = isizex, H = isizey, MW = W + 2;
    uint8_t *map = static_cast<uint8_t *>(MP_GetBuffer(uint64_t(W + 2) * uint64_t(H + 2)));
    if (!map)
        return;
    // Opacity 1000 gives level 808. At 192 or less the level is 0, every pixel is a barrier, and
    // only the clicked pixel changes.
    const int L = std::max(0, int(opacity) - 192);
    MP_MT_RunRange(0, isizey, [&](int a, int b) {
        for (int64_t y = a; y < b; ++y) {
            barrierRow(mask + y * W, map + (y + 1) * MW + 1, W, L);
        }
    });
    // The barrier rows fill only the interior, so the border is set here. flood does no bounds
    // checks and would walk out of the map without it.
    std::memset(map, 1, size_t(MW));
    std::memset(map + (H + 1) * MW, 1, size_t(MW));
    for (int64_t y = 1; y <= H; ++y) {
        map[y * MW] = 1;
        map[y * MW + W + 1] = 1;
    }
    debugTime("Prepare Buffer.. %10.4f ms \r\n", t0);

    t0 = std::chrono::steady_clock::now();
    mask[int64_t(ipy) * W + ipx] = uint16_t(L);
    const int64_t seed = (int64_t(ipy) + 1) * MW + ipx + 1;
    // Set after the barrier pass so that it replaces a possible 1: a clicked pixel at or above the
    // level still spreads to lower neighbours.
    map[seed] = 2;
    FloodStats stats;
    // 32-bit indices halve the memory of the fronts whenever every map position fits them.
    const bool done = uint64_t(MW) * uint64_t(H + 2) <= uint64_t(UINT32_MAX)
                          ? flood<uint32_t>(map, MW, seed, W * H, &stats)
                          : flood<int64_t>(map, MW, seed, W * H, &stats);
    if (!done)
        return;  // out of memory: the mask keeps everything but its seed
    const int64_t iterations = stats.iterations;
    const size_t largest = stats.largest;
    if (MP_UI_GetDebugOutput()) {
        std::printf("Flood fill...... %10.4f ms - Iterations: %lld  MaxAm: %lld\r\n", msSince(t0),
                    static_cast<long long>(iterations), static_cast<long long>(largest));
        std::fflush(stdout);
    }

    t0 = std::chrono::steady_clock::now();
    MP_MT_RunRange(0, isizey, [&](int a, int b) {
        for (int64_t y = a; y < b; ++y) {
            reachedRow(map + (y + 1) * MW + 1, mask + y * W, W, uint16_t(L));
        }
    });
    debugTime("Finalize Buffer. %10.4f ms \r\n", t0);
    debugTime("Free Memory..... %10.4f ms \r\n", std::chrono::steady_clock::now());
}

int MP_UI_CreateMaskAtPosFromColor(const SCreateMaskAtPosParams *params)
{
    return pick(params, true);
}

int MP_UI_CreateMaskAtPosFromLuminance(const SCreateMaskAtPosParams *params)
{
    return pick(params, false);
}

int MP_UI_CreateMaskAtPos(int byColor, int apply, int x, int y, int width, int height, uint16_t *mask,
                          const uint16_t *image, float tolerance)
{
    if (byColor != 0 && byColor != 1)
        return -99;
    // Filled by position, so the order here must follow the fields of SCreateMaskAtPosParams.
    const SCreateMaskAtPosParams p{apply != 1 ? 1 : 0, x, y, width, height, mask, image, tolerance};
    return byColor == 1 ? MP_UI_CreateMaskAtPosFromColor(&p) : MP_UI_CreateMaskAtPosFromLuminance(&p);
}

void MP_GetAverageColorAtPos(int x, int y, int width, int height, const uint16_t *image, int d, int *red,
                             int *green, int *blue)
{
    int64_t s[3] = {0, 0, 0};
    // The cap keeps the window's side at 32769 or less, so sums and sample count stay well inside
    // 64 bits.
    d = std::max(0, std::min(d, 1 << 14));
    if (image && width > 0 && height > 0) {
        for (int64_t yy = int64_t(y) - d; yy <= int64_t(y) + d; ++yy) {
            const int64_t cy = std::min<int64_t>(height - 1, std::max<int64_t>(0, yy));
            for (int64_t xx = int64_t(x) - d; xx <= int64_t(x) + d; ++xx) {
                const int64_t cx = std::min<int64_t>(width - 1, std::max<int64_t>(0, xx));
                const uint16_t *p = image + (cy * width + cx) * 3;
                for (int c = 0; c < 3; ++c)
                    s[c] += p[c];
            }
        }
    }
    // Clamped coordinates repeat edge pixels instead of dropping them, so the divisor is always
    // the full window, 49 for d = 3, and never zero.
    const int64_t n = int64_t(2 * d + 1) * (2 * d + 1);
    if (red)
        *red = int(s[0] / n);
    if (green)
        *green = int(s[1] / n);
    if (blue)
        *blue = int(s[2] / n);
}
