// RGB transform and weighted channels. Both effects go into a private RGB48
// image; the layer merge (operators/composite_workers.h) puts it over the
// source on the masked path.
#include "operators/tone/rgb_levels.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "operators/composite_workers.h"
#include "operators/operator_frame.h"

namespace {

struct RGBTransformJob
{
    SMTLaunchBlock frame;  // dst: the private image (masked) or the target (plain)
    float black[3], gamma[3], white[3];
};

struct ChannelStretchJob
{
    SMTLaunchBlock frame;  // dst: the private image
    int channel;
    float low;
    float range;  // hi - lo, or 1 when not positive
};

RGBTransformJob g_transform;
ChannelStretchJob g_stretch;
SMTCompositeJob g_merge;

// One level's count per entry and channel, counted on the driver's thread.
uint32_t g_histogram[3][65536];

struct FreeDeleter
{
    void operator()(void *p) const { std::free(p); }
};
using PrivateImage = std::unique_ptr<uint16_t, FreeDeleter>;

PrivateImage allocImage(int width, int height)
{
    const size_t n = MP_PixelCount(width, height);
    return PrivateImage(static_cast<uint16_t *>(std::malloc(n ? n * 6 : 6)));
}


// The transform of every level, per channel: the worker is then one table
// read per sample (the same values as computing each sample).
uint16_t g_levels[3][65536];

void MP_calcRGBTransformLut_Worker(TaskFuncParams t)
{
    const RGBTransformJob &job = *static_cast<const RGBTransformJob *>(t.work);
    for (int k = 0; k < 3; ++k) {
        const float lo = job.black[k] * 0.975f;
        const float f = 1.0f / (job.white[k] - lo);
        for (int c = t.first; c < t.end; ++c) {
            const float v = MP_ClampUnit((float(c) * MP_INV65535 - lo) * f);
            // The power in single precision; exponents from presets beyond the
            // slider range can make it infinite, hence the clamped write.
            g_levels[k][c] = MP_ToU16Clamped(std::pow(v, job.gamma[k]));
        }
    }
}

void MP_calcRGBTransform_Worker(TaskFuncParams t)
{
    const RGBTransformJob &job = *static_cast<const RGBTransformJob *>(t.work);
    const int64_t begin = int64_t(t.first) * job.frame.width, stop = int64_t(t.end) * job.frame.width;
    const uint16_t *s = job.frame.src;
    uint16_t *d = job.frame.dst;
    for (int64_t i = begin; i < stop; ++i) {
        const uint16_t r = s[3 * i], g = s[3 * i + 1], b = s[3 * i + 2];
        d[3 * i] = g_levels[0][r];
        d[3 * i + 1] = g_levels[1][g];
        d[3 * i + 2] = g_levels[2][b];
    }
}

// The stretched value of every level of the current channel.
uint16_t g_stretchTable[65536];

void MP_calcChannelStretchLut_Worker(TaskFuncParams t)
{
    const ChannelStretchJob &job = *static_cast<const ChannelStretchJob *>(t.work);
    for (int c = t.first; c < t.end; ++c)
        g_stretchTable[c] = MP_ToU16(MP_ClampUnit((float(c) * MP_INV65535 - job.low) / job.range));
}

void MP_calcChannelStretch_Worker(TaskFuncParams t)
{
    const ChannelStretchJob &job = *static_cast<const ChannelStretchJob *>(t.work);
    const int c = job.channel;
    const int64_t begin = int64_t(t.first) * job.frame.width, stop = int64_t(t.end) * job.frame.width;
    for (int64_t i = begin; i < stop; ++i)
        job.frame.dst[3 * i + c] = g_stretchTable[job.frame.src[3 * i + c]];
}

// The effect image over the source on the masked path.
void mergePrivate(int width, int height, uint16_t *src, uint16_t *dst, const SMTLaunchBlock &head,
                  const uint16_t *layer, Params *params, MP_TaskFunc worker)
{
    g_merge = SMTCompositeJob{};
    g_merge.frame = SMTLaunchBlock{width, height, src, dst, head.blendMode, head.opacity};
    g_merge.layer = layer;
    MP_OP_RunBandedRows(worker, MP_OP_Task(params, &g_merge), height, MP_PROGRESS_NEVER);
}

} // namespace

float MP_RGBTransformGamma(float slider)
{
    const float b = (1.0f - slider) * 2.0f - 1.0f;
    return 1.0f + 0.99f * MP_sign(b) * std::pow(std::fabs(b), 1.5f);
}

int MP_calcPixelRGBTransform(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    PrivateImage priv = allocImage(width, height);
    if (!priv) {
        MP_OP_ReportProgress(1.0f, 1.0f);
        return MP_OUTOFMEMORY;
    }
    const SMTLaunchBlock head =
        MP_OP_PrepareFrame(width, height, src, dst, params, kRGBTransformRowCombo, KernelName::MP_calcPixelRGBTransform);
    const bool masked = MP_OP_UseMasked(head, params);
    g_transform.frame = MP_OP_PlainFrame(width, height, src, masked ? priv.get() : dst);
    for (int k = 0; k < 3; ++k) {
        const float *row = params->p[kRGBTransformRowRedBlack + 3 * k];
        float black = row[0] * 0.999f;
        const float white = params->p[kRGBTransformRowRedWhite + 3 * k][0] * 0.999f + 0.001f;
        if (white < black)
            black = white - 0.001f;
        g_transform.black[k] = black;
        g_transform.white[k] = white;
        g_transform.gamma[k] = MP_RGBTransformGamma(params->p[kRGBTransformRowRedGamma + 3 * k][0]);
    }
    MP_OP_RunTable(MP_calcRGBTransformLut_Worker, MP_OP_Task(params, &g_transform));
    MP_OP_RunBandedRows(MP_calcRGBTransform_Worker, MP_OP_Task(params, &g_transform), height, MP_PROGRESS_EVERY_8TH);
    if (masked)
        mergePrivate(width, height, src, dst, head, priv.get(), params, MP_calcLayerMergeRow10_Worker);
    MP_OP_ReportProgress(1.0f, 1.0f);
    return MP_SUCCESS;
}

int MP_calcPixelWeighedRGB(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    PrivateImage priv = allocImage(width, height);
    if (!priv)
        return MP_OUTOFMEMORY;
    const size_t pixels = MP_PixelCount(width, height);
    const float inv = 1.0f / float(pixels);
    g_stretch.frame = MP_OP_PlainFrame(width, height, src, priv.get());
    // The three channel histograms in one pass over the image.
    std::memset(g_histogram, 0, sizeof(g_histogram));
    for (size_t i = 0; i < pixels; ++i) {
        ++g_histogram[0][src[3 * i]];
        ++g_histogram[1][src[3 * i + 1]];
        ++g_histogram[2][src[3 * i + 2]];
    }
    for (int c = 0; c < 3; ++c) {
        const float p = params->p[kWeighedRGBRowRed + c][0];
        const float q = std::pow(p, 1.5f) * 0.25f + 0.0001f;
        const uint32_t *histogram = g_histogram[c];
        float lo = 0.0f, hi = 1.0f;
        bool hiSet = false;
        uint64_t cumulative = 0;
        for (int level = 0; level < 65536; ++level) {
            cumulative += histogram[level];
            const float frac = float(cumulative) * inv;
            if (frac <= q)
                lo = float(level) * MP_INV65535;
            if (!hiSet && frac > 1.0f - q) {
                hi = float(level) * MP_INV65535;
                hiSet = true;
            }
        }
        g_stretch.channel = c;
        g_stretch.low = lo;
        // The levels through the samples' own conversion and a division by
        // hi - lo (not a product with its reciprocal): a sample at hi then
        // gives exactly 1, so the top level of a channel becomes 65535.
        g_stretch.range = hi - lo > 0.0f ? hi - lo : 1.0f;
        MP_OP_RunTable(MP_calcChannelStretchLut_Worker, MP_OP_Task(params, &g_stretch));
        MP_OP_RunRows(MP_calcChannelStretch_Worker, MP_OP_Task(params, &g_stretch), height);
    }
    MP_OP_ReportProgress(0.5f, 1.0f);
    const SMTLaunchBlock head =
        MP_OP_PrepareFrame(width, height, src, dst, params, kWeighedRGBRowCombo, KernelName::MP_calcPixelWeighedRGB);
    if (MP_OP_UseMasked(head, params))
        mergePrivate(width, height, src, dst, head, priv.get(), params, MP_calcLayerMergeRow4_Worker);
    else
        std::memcpy(dst, priv.get(), pixels * 6);
    MP_OP_ReportProgress(1.0f, 1.0f);
    return MP_SUCCESS;
}

MP_KernelRows MP_RGBLevelRows()
{
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelRGBTransform).haloOf(MP_HaloConstant(0)).areas(kRGBTransformRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelWeighedRGB).haloOf(MP_HaloConstant(0)).areas(kWeighedRGBRowAreas),
    };
    return MP_DeclarationsOf(declarations);
}
