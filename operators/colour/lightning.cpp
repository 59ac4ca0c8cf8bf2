// Lightning. The bolt is a random walk drawn on the calling thread (every
// step draws from the one global random sequence, so the order of draws is
// the bolt), stamped into a float light buffer (three floats per pixel, the
// engine's scratch block); the composition passes and the aura blur run on
// the thread pool.
//
// Walk positions are pixel coordinates times sq = sqrt(previewscalingfactor):
// the walk takes the same number of steps at every preview size.
#include "operators/colour/lightning.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/area_weighting.h"
#include "engine/blend_modes.h"
#include "engine/box_blur.h"
#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/kernel_names.h"
#include "engine/mp_types.h"
#include "engine/pixel_math.h"
#include "operators/operator_frame.h"

namespace {

// Generator calls active at once; a call at this depth draws no branch.
constexpr int kMaxActiveBranches = 300;
// A walk ends when its energy falls to this.
constexpr float kMinEnergy = 0.001f;
// Line ends are limited to the image and as much again on every side: ends
// far outside would make a walk of endless steps.
constexpr float kLineEndLimit = 1.0f;

struct FlashJob
{
    int width, height;
    const uint16_t *src;
    uint16_t *dst;
    uint16_t *mid;   // the intermediate image
    float *light;    // three floats per pixel
    float sq;        // sqrt(previewscalingfactor)
    float branchIncrement;
    float colour[3];
    float auraGain;
    int blendMode;
    float opacity;
    int active;      // generator calls running (the recursion depth)
    const Params *params;
};

FlashJob g_flash;

// A walk coordinate to its pixel: trunc(v / sq), limited far outside the
// image (positions there stamp nothing) and 0 for NaN.
inline int64_t walkPixel(float v, float sq)
{
    return MP_TruncClamp(v / sq, -(1 << 30), 1 << 30);
}

void stamp(FlashJob &j, int64_t px, int64_t py, float R, float s)
{
    const int r = MP_TruncClamp(R, 0, 1 << 20);
    const int64_t u0 = std::max<int64_t>(0, px - r), u1 = std::min<int64_t>(j.width - 1, px + r);
    const int64_t v0 = std::max<int64_t>(0, py - r), v1 = std::min<int64_t>(j.height - 1, py + r);
    const float invR2 = 1.0f / (R * R);
    for (int64_t v = v0; v <= v1; ++v) {
        float *row = j.light + v * j.width * 3;
        const float dv = float(v - py);
        for (int64_t u = u0; u <= u1; ++u) {
            const float du = float(u - px);
            const float d = (dv * dv + du * du) * invR2;
            if (!(d < 1.0f))
                continue;
            float f = 1.0f - d;
            f = f * f;
            f = f * f;
            float *l = row + u * 3;
            l[0] += s * j.colour[0] * f;
            l[1] += s * j.colour[1] * f;
            l[2] += s * j.colour[2] * f;
        }
    }
}

inline float jitterDraw()
{
    return float((MP_Random() & 32767) - 16384) * (1.0f / 16384.0f);
}

// One branch: walks from (x, y) by (dx, dy) per step, stamping discs of
// radius c (times the area weight) with falling energy, bending at random
// and forking children depth first.
void MP_calcPixelFlash_Branch(FlashJob &j, bool root, float jitter, float c, float e, float decay, float q,
                              float x, float y, float dx, float dy)
{
    ++j.active;
    if (e < kMinEnergy) {
        --j.active;
        return;
    }
    const float e0 = e, q0 = q, dx0 = dx, dy0 = dy;
    const Params *p = j.params;
    const float sq = j.sq;
    for (;;) {
        const int64_t px = walkPixel(x, sq), py = walkPixel(y, sq);
        const bool inside = px >= 0 && py >= 0 && px < j.width && py < j.height;
        const float a = p->geometry_needed != 0 && inside
                            ? MP_calcGeometryMethodOpacity(int(px), int(py), j.width, j.height, kFlashRowAreas, p)
                            : 1.0f;
        const float R = c * a;
        // The root fades in over the first 5 % of its energy.
        float s = e;
        if (root && e > 0.95f * e0)
            s = e * (e0 - e) / (0.05f * e0);
        if (R >= 1.0f || c < 1.0f)
            stamp(j, px, py, R, s);
        x += dx;
        y += dy;
        const float k = 0.5f * e + 0.5f;
        dx = (dx + jitterDraw() * 0.5f * k * jitter * sq) * 0.875f + dx0 * 0.125f;
        dy = (dy + jitterDraw() * 0.5f * k * jitter * sq) * 0.875f + dy0 * 0.125f;
        e -= decay;
        q += j.branchIncrement;
        if (j.active < kMaxActiveBranches && (MP_Random() & 32767) < MP_TruncClamp(q * 32767.0f, 0, 32768)) {
            const float f = float(MP_Random() & 32767) / 32767.0f * 0.25f + 0.5f;
            MP_calcPixelFlash_Branch(j, false, jitter, c * f, e * f, 0.001f, q0, x, y, (dx + dx0) / 2.0f,
                                     (dy + dy0) / 2.0f);
        }
        if (!(e > kMinEnergy))
            break;
    }
    --j.active;
}

// intermediate = min(1, source + light) per channel. The samples are divided
// by 65535 (not multiplied by its rounded reciprocal): white stays white.
void MP_calcPixelFlash_AddWorker(TaskFuncParams t)
{
    const FlashJob &j = *static_cast<const FlashJob *>(t.work);
    for (int y = t.first; y < t.end; ++y) {
        const int64_t o = int64_t(y) * j.width * 3;
        for (int64_t i = o; i < o + int64_t(j.width) * 3; ++i)
            j.mid[i] = MP_ToU16Clamped(std::min(1.0f, float(j.src[i]) / 65535.0f + j.light[i]));
    }
}

// intermediate = min(1, intermediate + gain * blurred light), in place. The
// blur's running sums can leave -1e-9 where there was no light: the aura
// only ever adds.
void MP_calcPixelFlash_AuraWorker(TaskFuncParams t)
{
    const FlashJob &j = *static_cast<const FlashJob *>(t.work);
    for (int y = t.first; y < t.end; ++y) {
        const int64_t o = int64_t(y) * j.width * 3;
        for (int64_t i = o; i < o + int64_t(j.width) * 3; ++i)
            j.mid[i] = MP_ToU16Clamped(
                std::min(1.0f, float(j.mid[i]) / 65535.0f + j.auraGain * std::max(0.0f, j.light[i])));
    }
}

// target = blend of source and intermediate by mode and opacity (the areas
// already confined the bolt's stamps).
void MP_calcPixelFlash_BlendWorker(TaskFuncParams t)
{
    const FlashJob &j = *static_cast<const FlashJob *>(t.work);
    for (int y = t.first; y < t.end; ++y) {
        const int64_t o = int64_t(y) * j.width * 3;
        for (int x = 0; x < j.width; ++x) {
            const int64_t i = o + int64_t(x) * 3;
            float c[3];
            MP_calcLayerMethodOpacity(c, MP_ToFloat(j.src[i]), MP_ToFloat(j.src[i + 1]), MP_ToFloat(j.src[i + 2]),
                                      MP_ToFloat(j.mid[i]), MP_ToFloat(j.mid[i + 1]), MP_ToFloat(j.mid[i + 2]),
                                      j.blendMode, j.opacity);
            for (int k = 0; k < 3; ++k)
                j.dst[i + k] = MP_ToU16Clamped(c[k]);
        }
    }
}

struct FreeDeleter
{
    void operator()(void *p) const { std::free(p); }
};

// A line end coordinate: v 1.04 - 0.02 (ends on the border lie 2 % outside),
// limited to the image +-100 %.
inline float lineEnd(float v)
{
    return MP_Limit(v * 1.04f - 0.02f, -kLineEndLimit, 1.0f + kLineEndLimit);
}

} // namespace

int MP_calcPixelFlash(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    const size_t pixels = MP_PixelCount(width, height);
    float *light = static_cast<float *>(MP_GetBuffer(uint64_t(pixels) * 12u));
    std::unique_ptr<uint16_t, FreeDeleter> mid(
        light ? static_cast<uint16_t *>(std::malloc(std::max<size_t>(pixels, 1) * 6)) : nullptr);
    if (!light || !mid) {
        MP_OP_ReportProgress(1.0f, 1.0f);
        return MP_OUTOFMEMORY;
    }
    MP_prepareGeometryMethod(width, height, kFlashRowAreas, params);

    FlashJob &j = g_flash;
    j.width = width;
    j.height = height;
    j.src = src;
    j.dst = dst;
    j.mid = mid.get();
    j.light = light;
    j.params = params;
    const float ps = params->previewscalingfactor;
    j.sq = std::sqrt(ps);
    const float *const pr[] = {params->p[kFlashRowWidth], params->p[kFlashRowEnergy], params->p[kFlashRowBranching],
                               params->p[kFlashRowAura], params->p[kFlashRowDynamics]};
    const float c = ps * (15.0f * pr[0][0] + 1.0f);
    // The energy sets the walk's length: limited to the slider's range.
    const float e0 = MP_Limit(pr[1][0], 0.0f, 1.0f);
    j.branchIncrement = std::pow(MP_Limit(pr[2][0], 0.0f, 1.0f), 1.5f) * 0.00007f;
    const float aura = pr[3][0];
    const int auraRadius = MP_TruncClamp(float(std::min(width, height)) * 0.45f * aura * ps, 0, 1 << 30);
    j.auraGain = 13.0f * aura;
    const float jitter = 2.0f * pr[4][0];
    for (int k = 0; k < 3; ++k)
        j.colour[k] = params->p[kFlashRowTint][2 + k];
    MP_OP_ReadCombo(params, kFlashRowBlend, &j.blendMode, &j.opacity);

    std::memset(light, 0, pixels * 12);

    MP_SetRandomSeed(0x12345678);
    // Rounds limited to the slider's 0..1000: every setting is one bolt.
    const int rounds = MP_TruncClamp(params->p[kFlashRowVariation][0] * 1000.0f, 0, 1000);
    for (int i = 0; i < rounds; ++i) {
        const int a = MP_Random() & 32767;
        const int b = MP_Random() & 32767;
        MP_SetRandomSeed((a << 16) + b);
    }

    const float *line = params->p[kFlashRowLine];
    const float x1 = lineEnd(line[0]), y1 = lineEnd(line[1]), x2 = lineEnd(line[2]), y2 = lineEnd(line[3]);
    const float W = float(width), H = float(height), sq = j.sq;
    const float dx = sq * (x2 - x1) * W, dy = sq * (y2 - y1) * H;
    const float len = std::sqrt(dx * dx + dy * dy);
    // Ends less than a pixel apart have no direction to walk in (a length of
    // 0 would make every step NaN): no bolt.
    if (len >= sq && len > 0.0f) {
        j.active = 0;
        const float k = (sq / std::sqrt(2.0f)) / len;
        MP_calcPixelFlash_Branch(j, true, jitter, c, e0, sq * 0.5f / len, 0.0f, sq * x1 * W, sq * y1 * H, dx * k,
                                 dy * k);
    }
    MP_OP_ReportProgress(0.1f, 1.0f);

    const TaskFuncParams tfp = MP_OP_Task(params, &g_flash);
    MP_OP_RunBandedRows(MP_calcPixelFlash_AddWorker, tfp, height, MP_PROGRESS_NEVER);
    MP_OP_ReportProgress(0.2f, 1.0f);
    MP_MT_BlurFloatRGBBufferKernelSize(auraRadius, 8, width, height, light, light, 0, 12);
    MP_OP_RunBandedRows(MP_calcPixelFlash_AuraWorker, tfp, height, MP_PROGRESS_NEVER);
    MP_OP_ReportProgress(0.9f, 1.0f);
    if (j.blendMode > 0 || j.opacity < 1.0f || params->geometry_needed != 0)
        MP_OP_RunBandedRows(MP_calcPixelFlash_BlendWorker, tfp, height, MP_PROGRESS_NEVER);
    else
        std::memcpy(dst, mid.get(), pixels * 6);
    MP_OP_ReportProgress(1.0f, 1.0f);
    return MP_SUCCESS;
}

MP_KernelRows MP_LightningRows()
{
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelFlash).haloOf(MP_HaloConstant(0)).areas(kFlashRowAreas)
            .with(MP_KernelWholeImage),
    };
    return MP_DeclarationsOf(declarations);
}
