// Stripe workers of the composite operators.
#include "operators/composite/composite_workers.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <vector>

int32_t MP_flattenWeightLut[65536];

namespace {

const SMTCompositeJob &jobOf(const TaskFuncParams &t)
{
    return *static_cast<const SMTCompositeJob *>(t.work);
}

void mergeRows(TaskFuncParams t)
{
    const SMTCompositeJob &job = jobOf(t);
    const SMTLaunchBlock &b = job.frame;
    const int w = b.width;
    for (int y = t.first; y < t.end; ++y) {
        const int64_t row = int64_t(y) * w * 3;
        const uint16_t *s = b.src + row;
        const uint16_t *l = job.layer + row;
        uint16_t *d = b.dst + row;
        for (int x = 0; x < w; ++x, s += 3, l += 3, d += 3) {
            // Both inputs are read before the output is written (in place).
            const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
            const float e[3] = {MP_ToFloat(l[0]), MP_ToFloat(l[1]), MP_ToFloat(l[2])};
            float c[3];
            MP_OP_ComposeMasked(c, o, e, x, y, b, t.params);
            for (int k = 0; k < 3; ++k)
                d[k] = MP_ToU16Clamped(c[k]);
        }
    }
}

} // namespace

void MP_calcLayerMergeRow2_Worker(TaskFuncParams t) { mergeRows(t); }
void MP_calcLayerMergeRow2B_Worker(TaskFuncParams t) { mergeRows(t); }
void MP_calcLayerMergeRow3_Worker(TaskFuncParams t) { mergeRows(t); }
void MP_calcLayerMergeRow4_Worker(TaskFuncParams t) { mergeRows(t); }
void MP_calcLayerMergeRow8_Worker(TaskFuncParams t) { mergeRows(t); }
void MP_calcLayerMergeRow9_Worker(TaskFuncParams t) { mergeRows(t); }
void MP_calcLayerMergeRow10_Worker(TaskFuncParams t) { mergeRows(t); }

void MP_calcWeightedMix_Worker(TaskFuncParams t)
{
    const SMTCompositeJob &job = jobOf(t);
    const SMTLaunchBlock &b = job.frame;
    const int64_t bw = MP_Weight14(b.opacity);
    const int64_t begin = int64_t(t.first) * b.width * 3, stop = int64_t(t.end) * b.width * 3;
    for (int64_t i = begin; i < stop; ++i) {
        const int64_t v = MP_ShiftRightFloor(bw * job.layer[i] + (16384 - bw) * b.src[i], 14);
        // Opacities outside 0..1 extrapolate: limited to the sample range.
        b.dst[i] = uint16_t(std::min<int64_t>(std::max<int64_t>(v, 0), 65535));
    }
}

void MP_calcChannelHistogram_Worker(TaskFuncParams t)
{
    const SMTCompositeJob &job = jobOf(t);
    if (t.i4 < 0 || t.i4 > 7)
        return;
    uint32_t *h = job.histograms + size_t(t.i4) * 65536;
    std::memset(h, 0, 65536 * sizeof(uint32_t));
    const int64_t begin = int64_t(t.first) * job.frame.width * 3, stop = int64_t(t.end) * job.frame.width * 3;
    for (int64_t i = begin; i < stop; ++i)
        ++h[job.frame.src[i]];
}

namespace {

// The sums R + G + B of rows [y0, y1] of the image, a row of width values
// each.
void channelSums(const uint16_t *src, int w, int y0, int y1, int32_t *out)
{
    for (int y = y0; y <= y1; ++y) {
        const uint16_t *p = src + int64_t(y) * w * 3;
        int32_t *o = out + int64_t(y - y0) * w;
        for (int x = 0; x < w; ++x, p += 3)
            o[x] = int32_t(p[0]) + int32_t(p[1]) + int32_t(p[2]);
    }
}

// The flatness weight and the grey value of a pixel from its window sum of
// |S - s| (sum) over n positions.
inline void flatnessOf(int64_t sum, int n, int s, uint16_t *weight, uint16_t *grey)
{
    // (sum / 3) an integer division, / n a float one; n >= 1 (the pixel itself).
    float m = ((float(sum / 3) / float(n)) * MP_INV65535 - 0.025f) / 0.975f;
    m = MP_ClampUnit(m);
    const float v = MP_ClampUnit(2.0f * std::sqrt(m));
    *weight = MP_ToU16(1.0f - v);
    *grey = uint16_t(s / 3);
}

typedef int32_t FlatLanes __attribute__((vector_size(32)));

// The rows [first, end): the sums of the rows they read first (integers, so
// any order gives the same), then eight pixels at a time whose 7 columns lie
// inside the row, one per lane.
__attribute__((always_inline)) inline void flatnessRows(const SMTCompositeJob &job, int first, int end)
{
    const int w = job.frame.width, h = job.frame.height;
    const int r0 = std::max(0, first - 3), r1 = std::min(h - 1, end - 1 + 3);
    if (first >= end || w <= 0)
        return;
    // Each pool thread keeps its row sums between tasks: a fresh block of
    // this size would come as fresh pages every time.
    thread_local std::vector<int32_t> sums;
    sums.resize(std::max(sums.size(), size_t(r1 - r0 + 1) * size_t(w)));
    channelSums(job.frame.src, w, r0, r1, sums.data());
    for (int y = first; y < end; ++y) {
        const int y0 = std::max(0, y - 3), y1 = std::min(h - 1, y + 3);
        const int32_t *row = sums.data() + int64_t(y - r0) * w;
        const int64_t at = int64_t(y) * w;
        int x = 0;
        auto single = [&](int px) {
            const int s = row[px];
            int64_t sum = 0;
            int n = 0;
            for (int yy = y0; yy <= y1; ++yy) {
                const int32_t *q = sums.data() + int64_t(yy - r0) * w;
                for (int xx = std::max(0, px - 3); xx <= std::min(w - 1, px + 3); ++xx) {
                    sum += std::abs(q[xx] - s);
                    ++n;
                }
            }
            flatnessOf(sum, n, s, job.frame.dst + at + px, job.grey + at + px);
        };
        for (; x < std::min(3, w); ++x)
            single(x);
        const int n = 7 * (y1 - y0 + 1);
        // Each lane's sum is at most 49 * 3 * 65535: no overflow.
        for (; x + 8 + 3 <= w; x += 8) {
            FlatLanes s;
            std::memcpy(&s, row + x, sizeof s);
            FlatLanes acc = s - s;
            for (int yy = y0; yy <= y1; ++yy) {
                const int32_t *q = sums.data() + int64_t(yy - r0) * w + x - 3;
                for (int k = 0; k < 7; ++k) {
                    FlatLanes v;
                    std::memcpy(&v, q + k, sizeof v);
                    const FlatLanes d = v - s;
                    acc += d < 0 ? -d : d;
                }
            }
            int32_t a[8], c[8];
            std::memcpy(a, &acc, sizeof a);
            std::memcpy(c, &s, sizeof c);
            for (int k = 0; k < 8; ++k)
                flatnessOf(a[k], n, c[k], job.frame.dst + at + x + k, job.grey + at + x + k);
        }
        for (; x < w; ++x)
            single(x);
    }
}

__attribute__((target("avx2"))) void flatnessRowsWide(const SMTCompositeJob &job, int first, int end)
{
    flatnessRows(job, first, end);
}

void flatnessRowsBase(const SMTCompositeJob &job, int first, int end)
{
    flatnessRows(job, first, end);
}

// pow(v / 65535, ex) * 65535 truncated to 0..65535 for every 16-bit v: the
// mix's per-sample value, built once per exponent.
struct PowTable
{
    std::mutex lock;
    std::atomic<uint64_t> key{0};  // 2^32 + the exponent's bits once filled
    int32_t v[65536];
};

const int32_t *powTableOf(float ex)
{
    static PowTable table;
    uint32_t bits;
    std::memcpy(&bits, &ex, sizeof bits);
    const uint64_t key = (uint64_t(1) << 32) | bits;
    if (table.key.load(std::memory_order_acquire) == key)
        return table.v;
    std::lock_guard<std::mutex> guard(table.lock);
    if (table.key.load(std::memory_order_relaxed) != key) {
        for (int i = 0; i < 65536; ++i)
            table.v[i] = MP_TruncClamp(std::pow(float(i) / 65535.0f, ex) * 65535.0f, 0, 65535);
        table.key.store(key, std::memory_order_release);
    }
    return table.v;
}

} // namespace

void MP_calcFlattenLuminanceFlatness_Worker(TaskFuncParams t)
{
    const SMTCompositeJob &job = jobOf(t);
#if defined(__x86_64__) || defined(__i386__)
    static const bool wide = __builtin_cpu_supports("avx2");
#else
    const bool wide = false;
#endif
    wide ? flatnessRowsWide(job, t.first, t.end) : flatnessRowsBase(job, t.first, t.end);
}

void MP_calcPixelFlattenLuminance_WeightLut(float baseLuminance, float strength, float smoothing)
{
    const float w0 = 0.1f + 0.15f * smoothing;
    for (int i = 0; i < 65536; ++i) {
        const float d = std::min(std::fabs(baseLuminance - float(i) / 65535.0f), w0);
        const float q = w0 != 0.0f ? 1.0f - d / w0 : 0.0f;
        const float v = 16383.0f * MP_ClampUnit(std::sqrt(std::max(q, 0.0f))) * strength;
        MP_flattenWeightLut[i] = MP_TruncClamp(v, 0, 16383);
    }
}

void MP_calcFlattenLuminanceMix_Worker(TaskFuncParams t)
{
    const SMTCompositeJob &job = jobOf(t);
    const int w = job.frame.width;
    const int32_t *power = powTableOf(job.mixExponent);
    for (int y = t.first; y < t.end; ++y) {
        for (int x = 0; x < w; ++x) {
            const int64_t i = int64_t(y) * w + x;
            const int l = job.layer[i] >> 2, o = 16384 - l;
            const int h = MP_flattenWeightLut[job.grey[i]], m = 16384 - h;
            const uint16_t *a = job.frame.src + i * 3;
            uint16_t *bp = job.frame.dst + i * 3;
            for (int k = 0; k < 3; ++k) {
                const int p = power[bp[k]];
                const int inner = MP_ShiftRightFloor(o * int(a[k]) + l * p, 14);
                bp[k] = uint16_t(MP_ShiftRightFloor(m * int(a[k]) + h * inner, 14));
            }
        }
    }
}
