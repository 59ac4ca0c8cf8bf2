// Abstract painting and dissolve. Integer arithmetic only: 8-bit blend
// weights and shifts.
#include "operators/composite/pass_effects.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
    // The generator s * 214013 + 2531011 (mod 2^32) takes two steps per
    // pixel: the first gives the column offset, the second the row offset
    // and the state of the next pixel. Four pixels' states are kept apart,
    // each advancing eight steps at once, so that no pixel waits for the
    // multiplication of the one before it: the same states as one step after
    // the other.
    constexpr uint32_t kA = 214013u, kC = 2531011u;
    constexpr uint32_t kA2 = kA * kA, kC2 = kA * kC + kC;
    constexpr uint32_t kA4 = kA2 * kA2, kC4 = kA2 * kC2 + kC2;
    constexpr uint32_t kA8 = kA4 * kA4, kC8 = kA4 * kC4 + kC4;
    constexpr int kRun = 64;
    const PassJob &j = *static_cast<const PassJob *>(t.work);
    const int w = j.frame.width, h = j.frame.height, wt = j.wt;
    const int keep = 256 - wt;
    uint32_t s = uint32_t(g_dissolveStates[t.i4 & 15]);
    // Sample displacement of every pair of offset numbers inside the image.
    int64_t inner[8][8];
    for (int a = 0; a < 8; ++a)
        for (int b = 0; b < 8; ++b)
            inner[a][b] = (int64_t(kOffset[b]) * w + kOffset[a]) * 3;
    uint8_t ca[kRun], cb[kRun];
    uint16_t picked[3 * kRun];
    for (int y = t.first; y < t.end; ++y) {
        const uint16_t *orow = j.frame.src + int64_t(y) * w * 3;
        uint16_t *drow = j.frame.dst + int64_t(y) * w * 3;
        const bool rowInside = y >= 3 && y < h - 3;
        for (int x0 = 0; x0 < w; x0 += kRun) {
            const int n = std::min(kRun, w - x0);
            // The offset numbers of the run.
            int i = 0;
            if (n >= 4) {
                uint32_t q[4];
                q[0] = s;
                q[1] = s * kA2 + kC2;
                q[2] = q[1] * kA2 + kC2;
                q[3] = q[2] * kA2 + kC2;
                for (; i + 4 <= n; i += 4)
                    for (int l = 0; l < 4; ++l) {
                        const uint32_t s1 = q[l] * kA + kC;
                        const uint32_t s2 = q[l] * kA2 + kC2;
                        ca[i + l] = uint8_t((s1 >> 16) & 7);
                        cb[i + l] = uint8_t((s2 >> 16) & 7);
                        q[l] = q[l] * kA8 + kC8;
                    }
                s = q[0];
            }
            for (; i < n; ++i) {
                const uint32_t s1 = s * kA + kC;
                s = s * kA2 + kC2;
                ca[i] = uint8_t((s1 >> 16) & 7);
                cb[i] = uint8_t((s >> 16) & 7);
            }
            // The picked pixels.
            const uint16_t *o = orow + int64_t(x0) * 3;
            if (rowInside && x0 >= 3 && x0 + n <= w - 3) {
                for (int k = 0; k < n; ++k) {
                    const uint16_t *p = o + 3 * k + inner[ca[k]][cb[k]];
                    picked[3 * k] = p[0];
                    picked[3 * k + 1] = p[1];
                    picked[3 * k + 2] = p[2];
                }
            } else {
                for (int k = 0; k < n; ++k) {
                    const int x = x0 + k;
                    const int xs = std::clamp(x + kOffset[ca[k]], 0, w - 1);
                    const int ys = std::clamp(y + kOffset[cb[k]], 0, h - 1);
                    const uint16_t *p = j.frame.src + (int64_t(ys) * w + xs) * 3;
                    picked[3 * k] = p[0];
                    picked[3 * k + 1] = p[1];
                    picked[3 * k + 2] = p[2];
                }
            }
            if (wt != 0) {
                // Blended in the local run (apart from the images, so the loop
                // vectorizes), then written.
                int k = 0;
#if defined(__SSE2__)
                // Eight samples at a time: the 32-bit products from their low
                // and high halves, the sum shifted, packed back unsigned.
                const __m128i kv = _mm_set1_epi16(short(keep)), wv = _mm_set1_epi16(short(wt));
                const __m128i bias32 = _mm_set1_epi32(32768), bias16 = _mm_set1_epi16(short(0x8000));
                for (; k + 8 <= 3 * n; k += 8) {
                    const __m128i pv = _mm_loadu_si128(reinterpret_cast<const __m128i *>(picked + k));
                    const __m128i ov = _mm_loadu_si128(reinterpret_cast<const __m128i *>(o + k));
                    const __m128i pl = _mm_mullo_epi16(pv, kv), ph = _mm_mulhi_epu16(pv, kv);
                    const __m128i ol = _mm_mullo_epi16(ov, wv), oh = _mm_mulhi_epu16(ov, wv);
                    const __m128i lo = _mm_srli_epi32(
                        _mm_add_epi32(_mm_unpacklo_epi16(pl, ph), _mm_unpacklo_epi16(ol, oh)), 8);
                    const __m128i hi = _mm_srli_epi32(
                        _mm_add_epi32(_mm_unpackhi_epi16(pl, ph), _mm_unpackhi_epi16(ol, oh)), 8);
                    const __m128i packed =
                        _mm_packs_epi32(_mm_sub_epi32(lo, bias32), _mm_sub_epi32(hi, bias32));
                    _mm_storeu_si128(reinterpret_cast<__m128i *>(picked + k), _mm_xor_si128(packed, bias16));
                }
#endif
                for (; k < 3 * n; ++k)
                    picked[k] = uint16_t((keep * int(picked[k]) + wt * int(o[k])) >> 8);
            }
            std::memcpy(drow + int64_t(x0) * 3, picked, size_t(n) * 6);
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

// True when the effect goes to the target as it is (no blend mode, full
// opacity, no areas) and the target shares no bytes with the source: then the
// last pass may write the target itself instead of a copy after it.
bool effectStraightToTarget(int width, int height, uint16_t *src, uint16_t *dst, int dstBytesPerPixel,
                            Params *params, int comboRow, const char *kernel)
{
    const SMTLaunchBlock head = MP_OP_PrepareFrame(width, height, src, dst, params, comboRow, kernel);
    return dstBytesPerPixel == 6 && !MP_OP_UseMasked(head, params) &&
           MP_OP_Apart(src, dst, MP_PixelCount(width, height) * 6u);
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
        const bool straight = effectStraightToTarget(width, height, src, dst, dstBytesPerPixel, params,
                                                     kPointilizeRowCombo, KernelName::MP_calcPixelPointilize);
        uint16_t *effect = straight ? dst : B.get();
        j.frame = MP_OP_PlainFrame(width, height, src, effect);
        MP_OP_RunRows(MP_calcPointilizeGather_Worker, tfp, height);
        MP_OP_ReportProgress(0.9f, 1.0f);
        MP_CompositeMergeOrCopy(width, height, src, dst, effect, dstBytesPerPixel, params,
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
    const bool straight = effectStraightToTarget(width, height, src, dst, dstBytesPerPixel, params,
                                                 kDissolveRowCombo, KernelName::MP_calcPixelDissolve);
    MP_SetRandomSeed(0x12345678);
    // The passes alternate between A and B; the last one writes the target
    // directly where the effect goes there unchanged.
    const uint16_t *effect = MP_RunPingPong(K, src, A.get(), B.get(), [&](int i, const uint16_t *in, uint16_t *out) {
        if (straight && i == K - 1)
            out = dst;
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
    MP_CompositeMergeOrCopy(width, height, src, dst, straight ? dst : effect, dstBytesPerPixel, params,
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
