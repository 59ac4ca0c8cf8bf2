// Abstract painting and dissolve. Integer arithmetic only: 8-bit blend
// weights and shifts.
#include "operators/composite/pass_effects.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "engine/box_blur.h"
#include "engine/core_progress.h"
#include "engine/engine_settings.h"
#include "engine/kernel_names.h"
#include "engine/mp_types.h"
#include "engine/pixel_math.h"
#include "operators/composite/composite_runner.h"

namespace {

struct PassJob
{
    SMTLaunchBlock frame;  // src: the pass source (or the driver's source), dst: the pass target
    uint16_t *plane;       // Pointilize's priority plane
    uint8_t *choice;       // Pointilize's neighbour choice per pixel
    int wt;                // weight of the pixel's own colour, 0..256
    int lr, lg, lb;        // luminance weights, 14-bit
    int8_t *from;          // Pointilize: displacement (dx, dy) of a pixel's source pixel
    int8_t *step;          // Pointilize: displacement of the current power of the choice
    int8_t *next;          // Pointilize: the next power
};

PassJob g_pass;

// The dissolve's stripe states, one per stripe number; kept between calls.
int32_t g_dissolveStates[16];

void MP_calcPointilizePriority_Worker(TaskFuncParams t)
{
    const PassJob &j = *static_cast<const PassJob *>(t.work);
    const int w = j.frame.width;
    for (int y = t.first; y < t.end; ++y)
        for (int x = 0; x < w; ++x) {
            const int64_t i = int64_t(y) * w + x;
            const uint16_t *s = j.frame.src + i * 3;
            const int R = s[0], G = s[1], B = s[2];
            const int64_t lum = (int64_t(j.lb) * B + int64_t(j.lg) * G + int64_t(j.lr) * R) >> 15;
            const int spread = (std::max({R, G, B}) - std::min({R, G, B})) >> 1;
            j.plane[i] = uint16_t(std::clamp<int64_t>(lum + spread, 0, 65535));
        }
}

// The neighbours a pixel may take its colour from: itself first, then the
// eight around it in reading order.
const int kPointilizeOffsets[9][2] = {{0, 0}, {-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                      {1, 0}, {-1, 1},  {0, 1},  {1, 1}};

// The neighbour of highest priority of every pixel (the number in
// kPointilizeOffsets; 0 on the border): the plane does not change between
// passes, so every pass reads the same choice.
void MP_calcPointilizeChoice_Worker(TaskFuncParams t)
{
    const PassJob &j = *static_cast<const PassJob *>(t.work);
    const int w = j.frame.width, h = j.frame.height;
    for (int y = t.first; y < t.end; ++y)
        for (int x = 0; x < w; ++x) {
            const int64_t i = int64_t(y) * w + x;
            int best = 0;
            if (x > 0 && x < w - 1 && y > 0 && y < h - 1) {
                int top = j.plane[i];
                for (int k = 1; k < 9; ++k) {
                    const int64_t n = i + int64_t(kPointilizeOffsets[k][1]) * w + kPointilizeOffsets[k][0];
                    // Strictly greater: ties keep the earlier candidate.
                    if (j.plane[n] > top) {
                        top = j.plane[n];
                        best = k;
                    }
                }
            }
            j.choice[i] = uint8_t(best);
        }
}

void MP_calcPointilizePass_Worker(TaskFuncParams t)
{
    const PassJob &j = *static_cast<const PassJob *>(t.work);
    const int w = j.frame.width, wt = j.wt;
    int64_t step[9];
    for (int k = 0; k < 9; ++k)
        step[k] = (int64_t(kPointilizeOffsets[k][1]) * w + kPointilizeOffsets[k][0]) * 3;
    const uint16_t *src = j.frame.src;
    for (int y = t.first; y < t.end; ++y) {
        const int64_t row = int64_t(y) * w;
        const uint8_t *c = j.choice + row;
        const uint16_t *s = src + row * 3;
        uint16_t *d = j.frame.dst + row * 3;
        if (wt == 0) {
            // (256 b) >> 8 is b itself.
            for (int x = 0; x < w; ++x, s += 3, d += 3) {
                const uint16_t *b = s + step[c[x]];
                d[0] = b[0];
                d[1] = b[1];
                d[2] = b[2];
            }
            continue;
        }
        for (int x = 0; x < w; ++x, s += 3, d += 3) {
            const uint16_t *b = s + step[c[x]];
            for (int k = 0; k < 3; ++k)
                d[k] = uint16_t(((256 - wt) * int(b[k]) + wt * int(s[k])) >> 8);
        }
    }
}

// With no own colour in the blend a pass only copies the chosen neighbour, so
// K passes copy the pixel reached by following the choice K times: the
// displacements of powers of the choice (each at most 50 pixels, in int8
// pairs) composed by repeated doubling, then one gather of the source.
void MP_calcPointilizeStep_Worker(TaskFuncParams t)
{
    const PassJob &j = *static_cast<const PassJob *>(t.work);
    const int w = j.frame.width;
    for (int y = t.first; y < t.end; ++y)
        for (int x = 0; x < w; ++x) {
            const int64_t i = int64_t(y) * w + x;
            const int k = j.choice[i];
            j.step[2 * i] = int8_t(kPointilizeOffsets[k][0]);
            j.step[2 * i + 1] = int8_t(kPointilizeOffsets[k][1]);
        }
}

// next = step after step.
void MP_calcPointilizeDouble_Worker(TaskFuncParams t)
{
    const PassJob &j = *static_cast<const PassJob *>(t.work);
    const int w = j.frame.width;
    for (int y = t.first; y < t.end; ++y)
        for (int x = 0; x < w; ++x) {
            const int64_t i = int64_t(y) * w + x;
            const int dx = j.step[2 * i], dy = j.step[2 * i + 1];
            const int64_t n = i + int64_t(dy) * w + dx;
            j.next[2 * i] = int8_t(dx + j.step[2 * n]);
            j.next[2 * i + 1] = int8_t(dy + j.step[2 * n + 1]);
        }
}

// from = step after from, in place: every pixel writes its own entry only.
void MP_calcPointilizeFollow_Worker(TaskFuncParams t)
{
    const PassJob &j = *static_cast<const PassJob *>(t.work);
    const int w = j.frame.width;
    for (int y = t.first; y < t.end; ++y)
        for (int x = 0; x < w; ++x) {
            const int64_t i = int64_t(y) * w + x;
            const int dx = j.from[2 * i], dy = j.from[2 * i + 1];
            const int64_t n = i + int64_t(dy) * w + dx;
            j.from[2 * i] = int8_t(dx + j.step[2 * n]);
            j.from[2 * i + 1] = int8_t(dy + j.step[2 * n + 1]);
        }
}

void MP_calcPointilizeGather_Worker(TaskFuncParams t)
{
    const PassJob &j = *static_cast<const PassJob *>(t.work);
    const int w = j.frame.width;
    for (int y = t.first; y < t.end; ++y) {
        const int64_t row = int64_t(y) * w;
        const int8_t *f = j.from + 2 * row;
        const uint16_t *s = j.frame.src + row * 3;
        uint16_t *d = j.frame.dst + row * 3;
        for (int x = 0; x < w; ++x, s += 3, d += 3) {
            const uint16_t *b = s + (int64_t(f[2 * x + 1]) * w + f[2 * x]) * 3;
            d[0] = b[0];
            d[1] = b[1];
            d[2] = b[2];
        }
    }
}

void MP_calcDissolvePass_Worker(TaskFuncParams t)
{
    static const int kOffset[8] = {-3, -2, -1, 0, 0, 1, 2, 3};
    // Two steps of the generator s * 214013 + 2531011 at once (mod 2^32),
    // so that each pixel waits for one multiplication, not two.
    constexpr uint32_t kA = 214013u, kC = 2531011u;
    constexpr uint32_t kA2 = kA * kA, kC2 = kA * kC + kC;
    const PassJob &j = *static_cast<const PassJob *>(t.work);
    const int w = j.frame.width, h = j.frame.height, wt = j.wt;
    uint32_t s = uint32_t(g_dissolveStates[t.i4 & 15]);
    for (int y = t.first; y < t.end; ++y) {
        const uint16_t *o = j.frame.src + int64_t(y) * w * 3;
        uint16_t *d = j.frame.dst + int64_t(y) * w * 3;
        for (int x = 0; x < w; ++x, o += 3, d += 3) {
            const uint32_t s1 = s * kA + kC;
            s = s * kA2 + kC2;
            const int xs = std::clamp(x + kOffset[(s1 >> 16) & 7], 0, w - 1);
            const int ys = std::clamp(y + kOffset[(s >> 16) & 7], 0, h - 1);
            const uint16_t *p = j.frame.src + (int64_t(ys) * w + xs) * 3;
            if (wt == 0) {
                d[0] = p[0];
                d[1] = p[1];
                d[2] = p[2];
            } else {
                for (int k = 0; k < 3; ++k)
                    d[k] = uint16_t(((256 - wt) * int(p[k]) + wt * int(o[k])) >> 8);
            }
        }
    }
}

// Sixteen stripes, stripe k ending at trunc((k + 1) h / 16); empty ones skipped.
void runSixteenStripes(MP_TaskFunc worker, TaskFuncParams tfp, int height)
{
    int previous = 0;
    for (int k = 0; k < 16; ++k) {
        const int end = std::min(height, int(float(k + 1) * float(height) * 0.0625f));
        if (end > previous) {
            tfp.first = previous;
            tfp.end = end;
            tfp.i4 = k;
            MP_MT_SubmitTask(worker, tfp);
            previous = end;
        }
    }
    MP_MT_WaitForTasks();
}

int blendWeight(float u)
{
    return MP_TruncClamp(u * 256.0f, 0, 256);
}

} // namespace

int MP_PointilizePasses(float brush, float previewScale)
{
    // NaN truncates to 0: still one pass.
    return std::max(1, MP_TruncClamp(previewScale * previewScale * (brush * 49.0f) + 1.0f, 1, 50));
}

int MP_DissolvePasses(float radius, float previewScale)
{
    return std::max(1, MP_TruncClamp(radius * 49.0f * previewScale + 1.0f, 1, 50));
}

int MP_calcPixelPointilize(int width, int height, uint16_t *src, uint16_t *dst, int, int dstBytesPerPixel,
                           Params *params)
{
    const int K = MP_PointilizePasses(params->p[kPointilizeRowBrush][0], params->previewscalingfactor);
    const float u = std::pow(params->p[kPointilizeRowSmoothing][0], 0.9f) * 0.98f;
    std::unique_ptr<uint16_t, MP_FreeDeleter> plane(
        static_cast<uint16_t *>(std::malloc(std::max<size_t>(MP_PixelCount(width, height), 1) * 2)));
    std::unique_ptr<uint8_t, MP_FreeDeleter> choice(
        static_cast<uint8_t *>(std::malloc(std::max<size_t>(MP_PixelCount(width, height), 1))));
    MP_PrivateImage A = MP_AllocPrivateImage(width, height, dstBytesPerPixel);
    MP_PrivateImage B = MP_AllocPrivateImage(width, height, dstBytesPerPixel);
    if (!plane || !choice || !A || !B)
        return MP_OUTOFMEMORY;
    PassJob &j = g_pass;
    j = PassJob{};
    j.frame = MP_OP_PlainFrame(width, height, src, nullptr);
    j.plane = plane.get();
    j.wt = blendWeight(u);
    j.lr = int(MP_Weight14(params->lumr));
    j.lg = int(MP_Weight14(params->lumg));
    j.lb = int(MP_Weight14(params->lumb));
    const TaskFuncParams tfp = MP_OP_Task(params, &j);
    MP_OP_RunRows(MP_calcPointilizePriority_Worker, tfp, height);
    MP_MT_BlurUnsignedShortBufferKernelSize(2, 2, width, height, plane.get(), plane.get(), 0, 2);
    j.choice = choice.get();
    MP_OP_RunRows(MP_calcPointilizeChoice_Worker, tfp, height);
    if (j.wt == 0 && dstBytesPerPixel >= 6) {
        // Three displacement maps of two bytes per pixel fit into A.
        int8_t *maps = reinterpret_cast<int8_t *>(A.get());
        const size_t n = MP_PixelCount(width, height);
        j.from = maps;
        j.step = maps + 2 * n;
        j.next = maps + 4 * n;
        std::memset(j.from, 0, 2 * n);
        MP_OP_RunRows(MP_calcPointilizeStep_Worker, tfp, height);
        int rounds = 0;
        for (int k = K; k > 0; k >>= 1)
            ++rounds;
        for (int k = K, r = 0; k > 0; k >>= 1, ++r) {
            if (k & 1)
                MP_OP_RunRows(MP_calcPointilizeFollow_Worker, tfp, height);
            if (k > 1) {
                MP_OP_RunRows(MP_calcPointilizeDouble_Worker, tfp, height);
                std::swap(j.step, j.next);
            }
            MP_OP_ReportProgress(0.8f * float(r + 1), float(rounds));
        }
        j.frame = MP_OP_PlainFrame(width, height, src, B.get());
        MP_OP_RunRows(MP_calcPointilizeGather_Worker, tfp, height);
        MP_OP_ReportProgress(0.9f, 1.0f);
        MP_CompositeMergeOrCopy(width, height, src, dst, B.get(), dstBytesPerPixel, params,
                                KernelName::MP_calcPixelPointilize, kPointilizeRowCombo);
        MP_OP_ReportProgress(1.0f, 1.0f);
        return MP_SUCCESS;
    }
    const uint16_t *effect = MP_RunPingPong(K, src, A.get(), B.get(), [&](int i, const uint16_t *in, uint16_t *out) {
        j.frame = MP_OP_PlainFrame(width, height, in, out);
        MP_OP_RunRows(MP_calcPointilizePass_Worker, tfp, height);
        if (i % 8 == 0)
            MP_OP_ReportProgress(0.9f * float(i + 1), float(K));
    });
    MP_CompositeMergeOrCopy(width, height, src, dst, effect, dstBytesPerPixel, params,
                            KernelName::MP_calcPixelPointilize, kPointilizeRowCombo);
    MP_OP_ReportProgress(1.0f, 1.0f);
    return MP_SUCCESS;
}

int MP_calcPixelDissolve(int width, int height, uint16_t *src, uint16_t *dst, int, int dstBytesPerPixel,
                         Params *params)
{
    const int K = MP_DissolvePasses(params->p[kDissolveRowRadius][0], params->previewscalingfactor);
    const int advance = MP_TruncClamp(params->p[kDissolveRowRandom][0] * 100.0f, 0, 100);
    const float u = params->p[kDissolveRowSmoothing][0] * 0.25f;
    MP_PrivateImage A = MP_AllocPrivateImage(width, height, dstBytesPerPixel);
    MP_PrivateImage B = MP_AllocPrivateImage(width, height, dstBytesPerPixel);
    if (!A || !B)
        return MP_OUTOFMEMORY;
    PassJob &j = g_pass;
    j = PassJob{};
    j.wt = blendWeight(u);
    const TaskFuncParams tfp = MP_OP_Task(params, &j);
    MP_SetRandomSeed(0x12345678);
    const uint16_t *effect = MP_RunPingPong(K, src, A.get(), B.get(), [&](int i, const uint16_t *in, uint16_t *out) {
        for (int s = 0; s < 16; ++s) {
            const int a = MP_Random(), b = MP_Random();
            const int seed = ((a & 0x7FFF) << 16) + (b & 0x7FFF);
            MP_MT_SetRandomSeed(s, seed);
            // "Zufall" 0 draws nothing more: the fresh seed is the state, so
            // no call depends on an earlier one's states.
            g_dissolveStates[s] = seed;
            for (int k = 0; k < advance; ++k) {
                const int c = MP_MT_Random(s), d = MP_MT_Random(s);
                g_dissolveStates[s] = ((c & 0x7FFF) << 16) + (d & 0x7FFF);
            }
        }
        j.frame = MP_OP_PlainFrame(width, height, in, out);
        runSixteenStripes(MP_calcDissolvePass_Worker, tfp, height);
        MP_OP_ReportProgress(0.9f * float(i + 1), float(K));
    });
    MP_CompositeMergeOrCopy(width, height, src, dst, effect, dstBytesPerPixel, params,
                            KernelName::MP_calcPixelDissolve, kDissolveRowCombo);
    MP_OP_ReportProgress(1.0f, 1.0f);
    return MP_SUCCESS;
}

MP_KernelRows MP_PassEffectRows()
{
    static constexpr MP_KernelControl kControlsPointilize[] = {
        MP_Slider("Pinsel", 1, 100, 0.505f),
        MP_Slider("Glättung", 0, 100, 0.0f),
        MP_Combo(),
        MP_Areas(),
    };
    static constexpr MP_KernelControl kControlsDissolve[] = {
        MP_Slider("Radius", 1, 100, 0.505f),
        MP_Slider("Zufall", 0, 100, 0.50f),
        MP_Slider("Glättung", 0, 100, 0.25f),
        MP_Combo(),
        MP_Areas(),
    };
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelPointilize).haloOf(MP_HaloConstant(0)).areas(kPointilizeRowAreas)
            .with(MP_KernelWholeImage).controls(kControlsPointilize),
        MP_KERNEL_DECLARATION(MP_calcPixelDissolve).haloOf(MP_HaloConstant(0)).areas(kDissolveRowAreas)
            .with(MP_KernelWholeImage).controls(kControlsDissolve),
    };
    return MP_DeclarationsOf(declarations);
}
