// De-ghost threshold maps, block search and stamps.
#include "exposure/deghost_maps.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "engine/engine_settings.h"
#include "engine/pixel_math.h"

namespace {

// Builds coarse brightness maps of an exposure and compares them with a reference map to find
// regions that moved. Both map builders turn RGB into a weighted luminance and class each pixel as
// 0 darker, 1 brighter or 2 uncertain, one with thresholds for the whole picture, the other with
// thresholds for each pixel's neighbourhood. MP_CalcDeGhostMap picks a builder from the engine
// setting, searches blocks from large to small for mismatches and passes each hit to
// MP_DeGhostStamp. Stamps add up in the caller's preview and full-size maps, which are not cleared
// here. The luminance weights come from global engine settings, so they must stay unchanged while
// a map is built.
struct Weights
{
    int r, g, b;
};

Weights luminanceWeights()
{
    float r = 0, g = 0, b = 0;
    MP_UI_GetLuminanceWeights(&r, &g, &b);
    return {int(MP_Weight14(r)), int(MP_Weight14(g)), int(MP_Weight14(b))};
}

// (R*wr + G*wg + B*wb) >> shift; the sum fits 31 bits as the weights sum to <= 16384.
inline int lumSum(const uint16_t *px, const Weights &w)
{
    // The shift is left to the caller: white (65535 in each channel) with weights adding up to
    // 16384 gives 1073725440, which >> 16 makes 16383 (14 bits) and >> 22 makes 255 (8 bits).
    return int(px[0]) * w.r + int(px[1]) * w.g + int(px[2]) * w.b;
}

} // namespace

void MP_CalcDeGhostMTB(const uint16_t *image, uint8_t *map, int width, int height, float *lower, float *upper)
{
    if (!image || !map || width <= 0 || height <= 0)
        return;
    const Weights w = luminanceWeights();
    std::vector<int64_t> hist(16384, 0);
    // Integer division keeps the step at 1 up to 799 pixels; a width of 1000 gives step 2 and 500
    // sampled columns. Only the histogram is sampled, the map below covers every pixel.
    const int xstep = std::max(1, width / 400), ystep = std::max(1, height / 400);
    int64_t n = 0;
    for (int y = 0; y < height; y += ystep)
        for (int x = 0; x < width; x += xstep) {
            ++hist[size_t(std::clamp(lumSum(image + (size_t(y) * width + x) * 3, w) >> 16, 0, 16383))];
            ++n;
        }
    const int64_t t45 = n * 45 / 100, t55 = n * 55 / 100;
    float lo = 0.0f, hi = 1.0f;
    int64_t c = 0;
    for (int i = 0; i < 16383; ++i) {
        c += hist[size_t(i)];
        const int64_t next = c + hist[size_t(i) + 1];
        // The threshold is the bin just before the one where the running count reaches the
        // quantile: with n = 100, a count of 40 up to bin 5 and 60 up to bin 6, both thresholds
        // come from bin 5. If bin 0 alone reaches the quantile, the defaults 0 and 1 stay, and
        // MP_CalcDeGhostMap rejects those.
        if (c < t45 && t45 <= next)
            lo = float(i) / 16383.0f;
        if (c < t55 && t55 <= next)
            hi = float(i) / 16383.0f;
    }
    const int loIndex = int(lo * 16383.0f), hiIndex = int(hi * 16383.0f);
    const size_t total = size_t(width) * size_t(height);
    for (size_t i = 0; i < total; ++i) {
        const int v = std::clamp(lumSum(image + i * 3, w) >> 16, 0, 16383);
        map[i] = v < loIndex ? 0 : (v > hiIndex ? 1 : 2);
    }
    if (lower)
        *lower = lo;
    if (upper)
        *upper = hi;
}

// Each pixel is ranked inside its own window of up to 41 pixels, so a brightness change across the
// picture does not shift the classes. The histogram is rebuilt for every pixel, which makes this
// much slower than the global map.
void MP_CalcDeGhostMTBLocal(const uint16_t *image, uint8_t *map, int width, int height, float *lower, float *upper)
{
    if (!image || !map || width <= 0 || height <= 0)
        return;
    const Weights w = luminanceWeights();
    const size_t total = size_t(width) * size_t(height);
    // The 8-bit plane is computed once; the fallback computes per window.
    std::unique_ptr<uint16_t[]> plane(new (std::nothrow) uint16_t[total]);
    if (plane)
        for (size_t i = 0; i < total; ++i)
            plane[i] = uint16_t(std::clamp(lumSum(image + i * 3, w) >> 22, 0, 255));
    auto lum8 = [&](int x, int y) {
        const size_t i = size_t(y) * width + x;
        return plane ? int(plane[i]) : std::clamp(lumSum(image + i * 3, w) >> 22, 0, 255);
    };
    int hist[256];
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::memset(hist, 0, sizeof(hist));
            int n = 0;
            for (int dy = -4; dy <= 4; ++dy) {
                const int yy = y + dy;
                if (yy < 0 || yy >= height)
                    continue;
                // Half the width of the diamond in this row: 9 pixels at dy = 0, a single one at
                // dy = -4 or 4.
                const int h = 4 - std::abs(dy);
                for (int xx = std::max(0, x - h); xx <= std::min(width - 1, x + h); ++xx) {
                    ++hist[lum8(xx, yy)];
                    ++n;
                }
            }
            // A full window of 41 gives 18 and 22, so lo is the 19th and hi the 23rd smallest
            // value. A corner window of 15 gives 6 and 8. Both limits are below n, so the loops
            // always find a bin.
            const int n45 = n * 45 / 100, n55 = n * 55 / 100;
            int lo = 255, hi = 255, c = 0;
            for (int bin = 0; bin < 256; ++bin) {
                c += hist[bin];
                if (c > n45) {
                    lo = bin;
                    break;
                }
            }
            // c holds the running total up to lo.
            for (int bin = lo; bin < 256; ++bin) {
                if (bin > lo)
                    c += hist[bin];
                // Bin lo is tested too: in a flat window lo and hi are the same value and the
                // pixel becomes uncertain.
                if (c > n55) {
                    hi = bin;
                    break;
                }
            }
            const int v = lum8(x, y);
            map[size_t(y) * width + x] = (v < lo && v > 8) ? 0 : (v > hi && v < 248) ? 1 : 2;
        }
    // Fixed values that pass the 0.02 to 0.98 check in MP_CalcDeGhostMap, so a local map is never
    // rejected there.
    if (lower)
        *lower = 0.45f;
    if (upper)
        *upper = 0.55f;
}

// Adds to what the map holds, so overlapping discs deepen each other. Centre and radius are
// truncated to whole pixels, and a null map or a disc wholly outside is ignored, which lets the
// block search call it without checks.
void MP_DeGhostStamp(int width, int height, float cx, float cy, int16_t *map, float radius, float amount)
{
    amount = std::clamp(amount, -1.0f, 1.0f);
    const int X = int(cx), Y = int(cy), R = int(radius);
    // A radius of 0 or below is no disc.
    if (!map || R <= 0 || X + R < 0 || Y + R < 0 || X - R >= width || Y - R >= height)
        return;
    // Scales R² - d² so that the centre gets the full amount. With R = 10 and amount -0.5, k is
    // -163.835: the centre gets -16383, a pixel 6 away -10485, the rim 0.
    const float k = amount * 32767.0f / float(R * R);
    for (int y = std::max(0, Y - R); y <= std::min(height - 1, Y + R); ++y) {
        const int dy = y - Y;
        const int h = int(std::sqrt(float(R * R - dy * dy)));
        int16_t *row = map + size_t(y) * width;
        for (int x = std::max(0, X - h); x <= std::min(width - 1, X + h); ++x) {
            const int dx = x - X;
            const int v = int(row[x]) + int(float(R * R - dx * dx - dy * dy) * k);
            // The sum is formed as int and then limited, since repeated stamps would otherwise
            // wrap around in 16 bits and flip the sign.
            row[x] = int16_t(std::clamp(v, -32767, 32767));
        }
    }
}

int MP_CalcDeGhostMap(int width, int height, int fullWidth, int fullHeight, const uint16_t *image,
                      const uint8_t *referenceMap, int16_t *previewMap, int16_t *fullMap, float strength)
{
    if (!image || !referenceMap || width <= 0 || height <= 0)
        return 0;
    const size_t total = size_t(width) * size_t(height);
    std::unique_ptr<uint8_t[]> map(new (std::nothrow) uint8_t[total]);
    std::unique_ptr<uint8_t[]> unused(new (std::nothrow) uint8_t[total]);
    if (!map || !unused)
        return -1;
    const bool local = MP_UI_GetDeGhostLocal() != 0;
    float lower = 0, upper = 1;
    if (local)
        MP_CalcDeGhostMTBLocal(image, map.get(), width, height, &lower, &upper);
    else
        MP_CalcDeGhostMTB(image, map.get(), width, height, &lower, &upper);
    // The share of mismatching pixels a block must exceed. More strength lowers it: at 0.5 it is
    // 0.11 for the global map and 0.15 for the local one.
    const float minError = (local ? 0.18f : 0.14f) - 0.06f * strength;
    std::printf("DeGhost MinError: %f - mtb45: %f / mtb55: %f \r\n", double(minError), double(lower), double(upper));
    // Quantiles this close to black or white leave too little tone to compare, so nothing is
    // stamped.
    if (lower <= 0.02f || lower >= 0.98f || upper <= 0.02f || upper >= 0.98f)
        return 0;
    const bool panorama = MP_UI_GetDeGhostPanorama() == 1;
    const float s = MP_UI_GetExposureSeriesScalingFactor();
    int result = 0;
    static const int sizes[7] = {16, 14, 12, 10, 8, 6, 4};
    for (int B : sizes) {
        // The disc is far wider than its block, so neighbouring hits merge softly: radius 66 for
        // blocks of 16, about 38 for 8 and about 22 for 4.
        const float r = 66.0f * std::pow(float(B) / 16.0f, 0.8f);
        for (int y0 = 0; y0 < height; y0 += B)
            for (int x0 = 0; x0 < width; x0 += B) {
                const int x1 = std::min(x0 + B, width), y1 = std::min(y0 + B, height);
                int mismatches = 0, uncertain = 0;
                for (int y = y0; y < y1; ++y)
                    for (int x = x0; x < x1; ++x) {
                        const uint8_t a = referenceMap[size_t(y) * width + x], m = map[size_t(y) * width + x];
                        if (a == 2 || m == 2)
                            ++uncertain;
                        else if (a != m)
                            ++mismatches;
                    }
                const float blockTotal = float((x1 - x0) * (y1 - y0));
                const float e = float(mismatches) / blockTotal;
                // Uncertain pixels are no mismatch but count in the block's area. In a 16 x 16
                // block, 40 mismatches (0.156) and 100 uncertain pixels (0.39) pass at a global
                // strength of 0.5, and the amount becomes about -0.31.
                if (!(e > minError && float(uncertain) / blockTotal < 0.65f))
                    continue;
                result = 1;
                // Marks the block as uncertain in the working map so that smaller block sizes do
                // not stamp the same pixels again.
                for (int y = y0; y < y1; ++y)
                    std::memset(map.get() + size_t(y) * width + x0, 2, size_t(x1 - x0));
                const float amount = -strength * std::sqrt(std::sqrt(e));
                const float cx = float(x0 + B / 2), cy = float(y0 + B / 2);
                MP_DeGhostStamp(width, height, cx, cy, previewMap, r, amount);
                // The left and right edges of a panorama meet, so the disc is repeated one width
                // to each side. At width 1000, a disc of radius 66 at x = 8 also darkens columns
                // 942 to 999 through its copy at 1008.
                if (panorama) {
                    MP_DeGhostStamp(width, height, cx + float(width), cy, previewMap, r, amount);
                    MP_DeGhostStamp(width, height, cx - float(width), cy, previewMap, r, amount);
                }
                // s is preview size over full size, so dividing by it gives full-size positions:
                // at 0.25 a centre of 8 becomes 32 and a radius of 66 becomes 264. Without a
                // positive factor only the preview map is stamped.
                if (s > 0.0f) {
                    MP_DeGhostStamp(fullWidth, fullHeight, cx / s, cy / s, fullMap, r / s, amount);
                    if (panorama) {
                        MP_DeGhostStamp(fullWidth, fullHeight, cx / s + float(fullWidth), cy / s, fullMap, r / s,
                                        amount);
                        MP_DeGhostStamp(fullWidth, fullHeight, cx / s - float(fullWidth), cy / s, fullMap, r / s,
                                        amount);
                    }
                }
            }
    }
    return result;
}
