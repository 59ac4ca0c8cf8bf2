// Threshold maps: quantile levels of an RGB48 image, their box smoothing and
// the equal-byte counts used to judge how well two exposures line up.
#include "exposure/threshold_bitmaps.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/engine_settings.h"
#include "engine/pixel_math.h"
#include "engine/thread_pool.h"

namespace {

constexpr int kLumLevels = 16384;  // 14-bit luminance index
constexpr int kLastIndex = kLumLevels - 1;

struct LumWeights
{
    int64_t r, g, b;  // 14-bit fixed point, trunc(weight * 16384)
};

LumWeights fixedPointLuminanceWeights()
{
    float r = 0.0f, g = 0.0f, b = 0.0f;
    MP_UI_GetLuminanceWeights(&r, &g, &b);
    return {MP_Weight14(r), MP_Weight14(g), MP_Weight14(b)};
}

// (R*wr + G*wg + B*wb) >> 16: a 16-bit channel times a 14-bit weight leaves a
// 14-bit index. Weights that sum to at most 16384 keep the sum within 31 bits;
// it is taken in 64 bits (the same value there) so that weights stored
// unnormalised cannot overflow it, and the clamp keeps their index in range.
inline int luminanceIndex(const uint16_t *px, const LumWeights &w)
{
    const int64_t v = MP_ShiftRightFloor(int64_t(px[0]) * w.r + int64_t(px[1]) * w.g + int64_t(px[2]) * w.b, 16);
    return int(std::clamp<int64_t>(v, 0, kLastIndex));
}

// Quantile index -> fraction of full scale, single precision: index * 16385 / 2^28.
inline float indexToFraction(int index)
{
    return float(double(index) * 16385.0 / 268435456.0);
}

struct CompareWork
{
    const uint8_t *a;
    const uint8_t *b;
    int width;
    uint32_t *counters;  // one per band
};

} // namespace

void MP_CalcMTB(const uint16_t *image, uint8_t *map, int width, int height, float *q17, float *q50, float *q83)
{
    if (!image || !map || width <= 0 || height <= 0)
        return;
    const LumWeights w = fixedPointLuminanceWeights();
    const size_t rowValues = size_t(width) * 3;

    uint32_t histogram[kLumLevels];
    std::memset(histogram, 0, sizeof(histogram));
    const int xstep = std::max(1, width / 400);
    const int ystep = std::max(1, height / 400);
    int64_t n = 0;
    for (int y = 0; y < height; y += ystep) {
        const uint16_t *row = image + size_t(y) * rowValues;
        for (int x = 0; x < width; x += xstep) {
            ++histogram[luminanceIndex(row + size_t(x) * 3, w)];
            ++n;
        }
    }

    const int64_t t17 = n * 17 / 100;
    const int64_t t50 = n * 50 / 100;
    const int64_t t83 = n * 83 / 100;
    // One walk: each search continues where the previous one stopped, so the
    // indices never decrease. Bin 16383 is never a result of a search; a
    // search that runs out of bins gives 16383.
    int64_t running = 0;  // counts of the bins before i
    int i = 0;
    auto search = [&](int64_t target) {
        while (i < kLastIndex) {
            if (running + histogram[i] > target)
                return i;
            running += histogram[i];
            ++i;
        }
        return kLastIndex;
    };
    const int i17 = search(t17);
    const int i50 = search(t50);
    const int i83 = search(t83);

    const float f17 = indexToFraction(i17);
    const float f50 = indexToFraction(i50);
    const float f83 = indexToFraction(i83);
    const int b17 = int(f17 * 16383.0f);
    const int b50 = int(f50 * 16383.0f);
    const int b83 = int(f83 * 16383.0f);

    // A pixel's level is the number of boundaries its index reaches.
    uint8_t levels[kLumLevels];
    for (int e = 0; e < kLumLevels; ++e)
        levels[e] = uint8_t((e >= b17) + (e >= b50) + (e >= b83));

    for (int y = 0; y < height; ++y) {
        const uint16_t *src = image + size_t(y) * rowValues;
        uint8_t *dst = map + size_t(y) * size_t(width);
        int x = 0;
        for (; x + 4 <= width; x += 4) {
            dst[x] = levels[luminanceIndex(src + size_t(x) * 3, w)];
            dst[x + 1] = levels[luminanceIndex(src + size_t(x + 1) * 3, w)];
            dst[x + 2] = levels[luminanceIndex(src + size_t(x + 2) * 3, w)];
            dst[x + 3] = levels[luminanceIndex(src + size_t(x + 3) * 3, w)];
        }
        for (; x < width; ++x)
            dst[x] = levels[luminanceIndex(src + size_t(x) * 3, w)];
    }

    if (q17)
        *q17 = f17;
    if (q50)
        *q50 = f50;
    if (q83)
        *q83 = f83;
}

void MP_UI_CalcMTB(const uint16_t *image, uint8_t *map, int width, int height, float *q17, float *q50, float *q83)
{
    MP_CalcMTB(image, map, width, height, q17, q50, q83);
}

void MP_SmoothMTBBox(int radius, int width, int height, uint8_t *map, uint8_t *scratch)
{
    if (!map || !scratch || width <= 0 || height <= 0 || radius <= 0)
        return;
    int r = radius;
    if (r >= width)
        r = width - 1;
    // A single column leaves no window to average over.
    if (r <= 0)
        return;
    // sum * floor(2^20 / 2r) >> 20: exact for powers of two, just short of the
    // quotient otherwise (a window of 3s gives 2 at radius 3).
    const int64_t scale = 1048576 / (2 * r);

    // Column sums of the vertical pass as whole integers: byte sums would
    // overflow beyond radius 42.
    int32_t *columnSums = new (std::nothrow) int32_t[size_t(width)];
    if (!columnSums)
        return;

    const size_t w = size_t(width);
    // Horizontal: map -> scratch. Window x - r + 1 .. x + r, clamped.
    for (int y = 0; y < height; ++y) {
        const uint8_t *src = map + size_t(y) * w;
        uint8_t *dst = scratch + size_t(y) * w;
        int32_t sum = (r + 1) * int32_t(src[0]);
        for (int k = 1; k <= r - 1; ++k)
            sum += src[std::min(k, width - 1)];
        for (int x = 0; x < width; ++x) {
            sum += src[std::min(x + r, width - 1)];
            sum -= src[std::max(x - r, 0)];
            dst[x] = uint8_t((int64_t(sum) * scale) >> 20);
        }
    }

    // Vertical: scratch -> map, rows y - r + 1 .. y + r, clamped.
    for (size_t x = 0; x < w; ++x)
        columnSums[x] = (r + 1) * int32_t(scratch[x]);
    for (int k = 1; k <= r - 1; ++k) {
        const uint8_t *row = scratch + size_t(std::min(k, height - 1)) * w;
        for (size_t x = 0; x < w; ++x)
            columnSums[x] += row[x];
    }
    for (int y = 0; y < height; ++y) {
        const uint8_t *entering = scratch + size_t(std::min(y + r, height - 1)) * w;
        const uint8_t *leaving = scratch + size_t(std::max(y - r, 0)) * w;
        uint8_t *dst = map + size_t(y) * w;
        for (size_t x = 0; x < w; ++x) {
            columnSums[x] += int32_t(entering[x]) - int32_t(leaving[x]);
            dst[x] = uint8_t((int64_t(columnSums[x]) * scale) >> 20);
        }
    }
    delete[] columnSums;
}

void MP_SmoothMTB2(int width, int height, uint8_t *map, uint8_t *scratch)
{
    if (width <= 4 || height <= 4) {
        MP_SmoothMTBBox(2, width, height, map, scratch);
        return;
    }
    if (!map || !scratch)
        return;
    const size_t w = size_t(width);
    // Window x - 1 .. x + 2, clamped; the mean of four is sum >> 2.
    for (int y = 0; y < height; ++y) {
        const uint8_t *s = map + size_t(y) * w;
        uint8_t *d = scratch + size_t(y) * w;
        d[0] = uint8_t((s[0] + s[0] + s[1] + s[2]) >> 2);
        for (int x = 1; x < width - 2; ++x)
            d[x] = uint8_t((s[x - 1] + s[x] + s[x + 1] + s[x + 2]) >> 2);
        d[width - 2] = uint8_t((s[width - 3] + s[width - 2] + s[width - 1] + s[width - 1]) >> 2);
        d[width - 1] = uint8_t((s[width - 2] + s[width - 1] + s[width - 1] + s[width - 1]) >> 2);
    }
    for (int y = 0; y < height; ++y) {
        const uint8_t *r0 = scratch + size_t(std::max(y - 1, 0)) * w;
        const uint8_t *r1 = scratch + size_t(y) * w;
        const uint8_t *r2 = scratch + size_t(std::min(y + 1, height - 1)) * w;
        const uint8_t *r3 = scratch + size_t(std::min(y + 2, height - 1)) * w;
        uint8_t *d = map + size_t(y) * w;
        for (size_t x = 0; x < w; ++x)
            d[x] = uint8_t((r0[x] + r1[x] + r2[x] + r3[x]) >> 2);
    }
}

void MP_UI_SmoothMTB(int radius, int width, int height, uint8_t *map, uint8_t *scratch)
{
    if (radius == 2 && width > 4 && height > 4)
        MP_SmoothMTB2(width, height, map, scratch);
    else
        MP_SmoothMTBBox(radius, width, height, map, scratch);
}

float MP_CompareMTB(const uint8_t *a, const uint8_t *b, int width, int height)
{
    if (!a || !b || width <= 0 || height <= 0)
        return 0.0f;
    const size_t total = size_t(width) * size_t(height);
    uint64_t equal = 0;
    for (size_t i = 0; i < total; ++i)
        equal += a[i] == b[i];
    return float(double(equal) / double(total));
}

void MP_MT_CompareMTBRows(TaskFuncParams tfp)
{
    const CompareWork *work = static_cast<const CompareWork *>(tfp.work);
    const size_t w = size_t(work->width);
    const uint8_t *a = work->a + size_t(tfp.first) * w;
    const uint8_t *b = work->b + size_t(tfp.first) * w;
    const size_t count = size_t(tfp.end - tfp.first) * w;
    uint32_t equal = 0;
    for (size_t i = 0; i < count; ++i)
        equal += a[i] == b[i];
    work->counters[tfp.i4] = equal;
}

float MP_UI_CompareMTB(const uint8_t *a, const uint8_t *b, int width, int height)
{
    if (!a || !b || width <= 0 || height <= 0)
        return 0.0f;
    const int threads = MP_MT_ThreadCount();
    uint32_t *counters = new (std::nothrow) uint32_t[size_t(threads)];
    if (!counters)
        return 0.0f;
    std::fill(counters, counters + threads, 0u);

    CompareWork work{a, b, width, counters};
    TaskFuncParams tfp{};
    tfp.work = &work;
    int start = 0;
    for (int k = 0; k < threads; ++k) {
        const int end = std::min(height, int(double(k + 1) * double(height) / double(threads)));
        if (end <= start)
            continue;
        tfp.first = start;
        tfp.end = end;
        tfp.i4 = k;
        MP_MT_SubmitTask(MP_MT_CompareMTBRows, tfp);
        start = end;
    }
    MP_MT_WaitForTasks();

    uint64_t equal = 0;
    for (int k = 0; k < threads; ++k)
        equal += counters[k];
    delete[] counters;
    return float(double(equal) / (double(width) * double(height)));
}

float MP_CompareMTBSampled(const uint8_t *a, const uint8_t *b, int width, int height)
{
    if (!a || !b || width <= 0 || height <= 0)
        return 0.0f;
    const size_t w = size_t(width);
    uint64_t equal = 0;
    for (int y = 0; y < height; y += 4) {
        const uint8_t *ra = a + size_t(y) * w;
        const uint8_t *rb = b + size_t(y) * w;
        for (int x = 0; x < width; x += 4)
            equal += ra[x] == rb[x];
    }
    return float(double(equal) / (double(width) * double(height) * 0.0625));
}

float MP_UI_MatchMTB(const uint8_t *reference, uint8_t *scratch, uint8_t *map, const uint16_t *image, int width,
                     int height)
{
    MP_CalcMTB(image, map, width, height, nullptr, nullptr, nullptr);
    MP_UI_SmoothMTB(2, width, height, map, scratch);
    return MP_CompareMTB(reference, map, width, height);
}
