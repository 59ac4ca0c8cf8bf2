// Percentile levels: the histogram and the level search on the driver's
// thread, then one unbanded row phase. White balance: one banded row phase.
#include "operators/tone/percentile_levels.h"

#include <cmath>
#include <cstring>

#include "engine/kernel_names.h"
#include "engine/mp_types.h"
#include "engine/pixel_math.h"
#include "operators/color_look_support.h"
#include "operators/operator_frame.h"

// Sets black, middle and white points from shares of the luminance histogram, and balances white
// from a picked colour. The percentile entry counts the source, sums the counts, looks up three
// levels and leaves them in a shared job, from which the row workers bend each pixel's luminance
// and scale its channels alike. White balance turns the colour into three gains, applied through
// tables when there is no mask and computed per pixel when there is one. Both entries fill their
// job completely before any worker starts.
int MP_PercentileLevel(const uint64_t *cumulative, uint64_t count, float fraction)
{
    const float t = float(count) * fraction;
    uint64_t threshold = 0;
    if (t >= float(count))
        threshold = count;
    else if (t > 0.0f)
        threshold = uint64_t(t);  // NaN and negatives stay 0
    // A threshold of 0 is met by bin 0 at once, even if that bin is empty. With 10 pixels and a
    // fraction of 0.25 the product 2.5 is cut to 2, so the bin holding the second darkest pixel is
    // returned.
    for (int i = 0; i < 65536; ++i)
        if (cumulative[i] >= threshold)
            return i;
    return 65535;  // not reached: the last bin holds the count
}

namespace {

// ---- Percentile levels --------------------------------------------------------

struct PercentileJob
{
    SMTLaunchBlock frame;
    float lo, mid, hi;  // levels as bin / 65536
};

PercentileJob g_levels;

// One driver runs at a time; 512 KB that would not belong on a stack.
uint64_t g_histogram[65536];

// Writes the result for pixel o to e. The luminance w follows an S-shaped curve a of two parabolas
// that meet near 0.5 at the middle level, and all channels are scaled by a / w, which keeps their
// ratios.
inline void levelPixel(const float *o, const PercentileJob &job, const Params *p, float k1, float k2, float *e)
{
    const float w = p->lumr * o[0] + p->lumg * o[1] + p->lumb * o[2];
    float a;
    if (w >= job.hi) {
        // d reduces to hi - w, so a is 1 at the white point and drops slightly above it: hi = 0.7
        // and w = 1 give 0.955.
        const float d = 1.0f - (w - job.hi + 1.0f);
        a = (1.0f - d * d) * 0.5f + 0.5f;
    } else if (w >= job.mid) {
        const float d = 1.0f - (w - job.mid) * k1;
        a = (1.0f - d * d) * 0.5f + 0.5f;
    } else if (w >= job.lo) {
        // Rises from 0 at lo to about 0.5 at mid. With lo = 0.1, mid = 0.5 and w = 0.3, d is about
        // 0.499 and a about 0.124.
        const float d = (w - job.lo) * k2;
        a = d * d * 0.5f;
    } else {
        // Below the black point everything is black. A NaN luminance ends here too, since it fails
        // all three comparisons.
        e[0] = e[1] = e[2] = 0.0f;
        return;
    }
    // The small addend keeps the division finite for a black pixel when lo is 0.
    const float g = a / (w + 0.001f);
    for (int c = 0; c < 3; ++c)
        e[c] = o[c] * g;
}

void MP_calcPixelpercentbwpoint_Worker(TaskFuncParams t)
{
    const PercentileJob &job = *static_cast<const PercentileJob *>(t.work);
    // Levels can coincide, for instance in an image of a single tone; the 0.001 then gives a
    // factor of 1000 instead of a division by zero.
    const float k1 = 1.0f / (job.hi - job.mid + 0.001f);
    const float k2 = 1.0f / (job.mid - job.lo + 0.001f);
    // Clamped, because the common factor can push a channel well above the luminance beyond 1.
    MP_OP_PlainRows<MP_WRITE_CLAMPED>(t, job.frame, [&](const uint16_t *, const float *o, float *e) {
        levelPixel(o, job, t.params, k1, k2, e);
    });
}

// Same curve for the masked case; only the row walker and the way of writing differ.
void MP_calcPixelpercentbwpoint_LayerWorker(TaskFuncParams t)
{
    const PercentileJob &job = *static_cast<const PercentileJob *>(t.work);
    const float k1 = 1.0f / (job.hi - job.mid + 0.001f);
    const float k2 = 1.0f / (job.mid - job.lo + 0.001f);
    MP_OP_MaskedRows<MP_WRITE_TRUNC>(t, job.frame, [&](const uint16_t *, const float *o, float *e) {
        levelPixel(o, job, t.params, k1, k2, e);
    });
}

// ---- White balance ------------------------------------------------------------------

struct WhitebalanceJob
{
    SMTLaunchBlock frame;
    float colour[3];
};

WhitebalanceJob g_white;

// Gain per channel is (1 + mean - channel) squared, so a channel stronger than the mean is lowered
// and a weaker one raised. A picked colour of 0.6, 0.5, 0.4 gives about 0.81, 1 and 1.21; a grey
// gives about 1 throughout.
inline void whiteGains(const WhitebalanceJob &job, float *gain)
{
    const float m = (job.colour[0] + job.colour[1] + job.colour[2]) * 0.33333f + 1.0f;
    for (int c = 0; c < 3; ++c) {
        const float d = m - job.colour[c];
        gain[c] = d * d;
    }
}

// The plain result of a sample depends on its level and channel only.
uint16_t g_whiteLevels[3][MP_TABLE_SIZE];

void MP_calcPixelWhitebalance_LutWorker(TaskFuncParams t)
{
    const WhitebalanceJob &job = *static_cast<const WhitebalanceJob *>(t.work);
    float gain[3];
    whiteGains(job, gain);
    // Each call writes only levels first to end of the three tables, so calls with separate ranges
    // need no lock.
    for (int c = 0; c < 3; ++c)
        for (int i = t.first; i < t.end; ++i)
            g_whiteLevels[c][i] = MP_ToU16Clamped(gain[c] * MP_ToFloat(uint16_t(i)));
}

void MP_calcPixelWhitebalance_Worker(TaskFuncParams t)
{
    const WhitebalanceJob &job = *static_cast<const WhitebalanceJob *>(t.work);
    MP_OP_ApplyChannelTables(job.frame, g_whiteLevels, t.first, t.end);
}

// Computes the gains itself and does not read the tables, which are not filled for a masked run.
void MP_calcPixelWhitebalance_LayerWorker(TaskFuncParams t)
{
    const WhitebalanceJob &job = *static_cast<const WhitebalanceJob *>(t.work);
    float gain[3];
    whiteGains(job, gain);
    MP_OP_MaskedRows<MP_WRITE_TRUNC>(t, job.frame, [&](const uint16_t *, const float *o, float *e) {
        for (int c = 0; c < 3; ++c)
            e[c] = gain[c] * o[c];
    });
}

} // namespace

int MP_calcPixelpercentbwpoint(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    const Params *p = params;
    const float p0 = p->p[kPercentileRowShadows][0];
    const float p1 = p->p[kPercentileRowMidtones][0];
    const float p2 = p->p[kPercentileRowHighlights][0];
    // For controls in 0..1 the shares lie in 0 to 0.33, 0.335 to 0.665 and 0.67 to 1. They cannot
    // cross, so lo <= mid <= hi holds for the curve. The fourth power makes the shadow slider fine
    // at its low end: 0.5 gives a share of only about 0.02.
    const float fLo = p0 * p0 * p0 * p0 * 0.33f;
    const float fMid = (1.0f - p1) * 0.33f + 0.335f;
    const float fHi = std::pow(p2, 0.25f) * 0.33f + 0.67f;

    g_levels.frame = MP_OP_PrepareFrame(width, height, src, dst, params, kPercentileRowBlend,
                                        KernelName::MP_calcPixelpercentbwpoint);

    // Histogram of the integer luminance (weights of 16383, not 16384). Bins
    // are limited to 0..65535 for weights that do not sum to 1.
    std::memset(g_histogram, 0, sizeof(g_histogram));
    // NaN becomes 0 and the size is limited to 2^30, which keeps the conversion defined and the
    // sum of three products with 16-bit samples far inside 64 bits.
    const auto weight = [](float l) -> int64_t {
        const float v = l * 16383.0f;
        if (!(v == v))
            return 0;
        return v > 1073741824.0f ? 1073741824 : (v < -1073741824.0f ? -1073741824 : int64_t(v));
    };
    const int64_t kr = weight(p->lumr), kg = weight(p->lumg), kb = weight(p->lumb);
    const size_t n = MP_PixelCount(width, height);
    for (size_t i = 0; i < n; ++i) {
        const uint16_t *s = src + 3 * i;
        // The shift divides by 16384 while the weights were scaled by 16383, so with weights that
        // sum to 1 full white lands no higher than bin 65531.
        int64_t bin = MP_ShiftRightFloor(s[0] * kr + s[1] * kg + s[2] * kb, 14);
        bin = bin < 0 ? 0 : (bin > 65535 ? 65535 : bin);
        ++g_histogram[bin];
    }
    // Turns the counts into running sums in place; the last bin then holds all n pixels, as the
    // level search requires.
    for (int i = 0; i < 65535; ++i)
        g_histogram[i + 1] += g_histogram[i];
    const uint64_t count = n;
    g_levels.lo = float(MP_PercentileLevel(g_histogram, count, fLo)) * (1.0f / 65536.0f);
    g_levels.mid = float(MP_PercentileLevel(g_histogram, count, fMid)) * (1.0f / 65536.0f);
    g_levels.hi = float(MP_PercentileLevel(g_histogram, count, fHi)) * (1.0f / 65536.0f);

    const TaskFuncParams tfp = MP_OP_Task(params, &g_levels);
    MP_OP_RunRows(MP_OP_UseMasked(g_levels.frame, params) ? MP_calcPixelpercentbwpoint_LayerWorker
                                                           : MP_calcPixelpercentbwpoint_Worker,
                  tfp, height);
    return MP_SUCCESS;
}

int MP_calcPixelWhitebalance(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    g_white.frame = MP_OP_PrepareFrame(width, height, src, dst, params, kWhitebalanceRowBlend,
                                       KernelName::MP_calcPixelWhitebalance);
    // The channels of the picked colour start at entry 2 of the row.
    for (int c = 0; c < 3; ++c)
        g_white.colour[c] = params->p[kWhitebalanceRowColour][2 + c];
    const TaskFuncParams tfp = MP_OP_Task(params, &g_white);
    // Has to run before the row phase, whose plain worker only looks values up; a masked run skips
    // the cost.
    if (!MP_OP_UseMasked(g_white.frame, params))
        MP_OP_RunTable(MP_calcPixelWhitebalance_LutWorker, tfp);
    MP_OP_RunLookRows(MP_calcPixelWhitebalance_Worker, MP_calcPixelWhitebalance_LayerWorker, tfp, g_white.frame,
                      MP_PROGRESS_EVERY_8TH);
    return MP_SUCCESS;
}

MP_KernelRows MP_PercentileLevelRows()
{
    // The pairs compare the three channels of the picked colour: when they are equal the gains are
    // about 1 and the picture would hardly change.
    static constexpr MP_NeutralCondition kNeutralWhitebalance[] = {
        MP_PairNear(0, 2, 3, 0.001f), MP_PairNear(0, 2, 4, 0.001f), MP_PairNear(0, 3, 4, 0.001f),
        MP_AtMost(1, 0.001f),
    };
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelpercentbwpoint).haloOf(MP_HaloConstant(0)).areas(kPercentileRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelWhitebalance).neutralWhen(kNeutralWhitebalance).haloOf(MP_HaloConstant(0))
            .areas(kWhitebalanceRowAreas),
    };
    return MP_DeclarationsOf(declarations);
}
