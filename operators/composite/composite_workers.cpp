// Stripe workers of the composite operators.
#include "operators/composite/composite_workers.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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

void MP_calcFlattenLuminanceFlatness_Worker(TaskFuncParams t)
{
    const SMTCompositeJob &job = jobOf(t);
    const int w = job.frame.width, h = job.frame.height;
    const uint16_t *src = job.frame.src;
    auto sumAt = [&](int x, int y) {
        const uint16_t *p = src + (int64_t(y) * w + x) * 3;
        return int(p[0]) + int(p[1]) + int(p[2]);
    };
    for (int y = t.first; y < t.end; ++y) {
        for (int x = 0; x < w; ++x) {
            const int s = sumAt(x, y);
            int64_t sum = 0;
            int n = 0;
            for (int yy = std::max(0, y - 3); yy <= std::min(h - 1, y + 3); ++yy)
                for (int xx = std::max(0, x - 3); xx <= std::min(w - 1, x + 3); ++xx) {
                    sum += std::abs(sumAt(xx, yy) - s);
                    ++n;
                }
            // (sum / 3) an integer division, / n a float one; n >= 1 (the pixel itself).
            float m = ((float(sum / 3) / float(n)) * MP_INV65535 - 0.025f) / 0.975f;
            m = MP_ClampUnit(m);
            const float v = MP_ClampUnit(2.0f * std::sqrt(m));
            const int64_t i = int64_t(y) * w + x;
            job.frame.dst[i] = MP_ToU16(1.0f - v);
            job.grey[i] = uint16_t(s / 3);
        }
    }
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
    const float ex = job.mixExponent;
    for (int y = t.first; y < t.end; ++y) {
        for (int x = 0; x < w; ++x) {
            const int64_t i = int64_t(y) * w + x;
            const int l = job.layer[i] >> 2, o = 16384 - l;
            const int h = MP_flattenWeightLut[job.grey[i]], m = 16384 - h;
            const uint16_t *a = job.frame.src + i * 3;
            uint16_t *bp = job.frame.dst + i * 3;
            for (int k = 0; k < 3; ++k) {
                const int p = MP_TruncClamp(std::pow(float(bp[k]) / 65535.0f, ex) * 65535.0f, 0, 65535);
                const int inner = MP_ShiftRightFloor(o * int(a[k]) + l * p, 14);
                bp[k] = uint16_t(MP_ShiftRightFloor(m * int(a[k]) + h * inner, 14));
            }
        }
    }
}
