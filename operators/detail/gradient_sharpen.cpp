// Adaptive gradient sharpening. The gradient window sums come from per-row
// column sums of the smoothed plane and their running totals: every sum is
// an integer below 2^24, so the totals equal the single-precision sums of the
// window cell by cell.
#include "operators/detail/gradient_sharpen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/area_weighting.h"
#include "engine/blend_modes.h"
#include "engine/box_blur.h"
#include "engine/engine_buffers.h"
#include "engine/mp_types.h"
#include "engine/pixel_sampling.h"
#include "operators/operator_frame.h"

namespace {

const int kMaxLineSamples = 256;
// 200 / 65535 in single precision.
const float kGradientScale = 0.0030518044f;

struct GradSharpJob
{
    SMTLaunchBlock frame;      // src: the source; dst: the scratch image
    const uint16_t *lum;       // L
    const uint16_t *smooth;    // Ls
    int radius;                // r
    int half;                  // hw
    float strength;            // K
    float artifacts, noise, colour;
};

GradSharpJob g_job;

// Per-row column sums of Ls above (up) and below (down) row y within hw rows,
// and the prefix totals over x of up, down and up + centre + down.
struct RowSums
{
    std::vector<int64_t> up, down, pu, pd, pt;

    void compute(const GradSharpJob &job, int y)
    {
        const int w = job.frame.width, h = job.frame.height, hw = job.half;
        up.assign(size_t(w), 0);
        down.assign(size_t(w), 0);
        for (int yy = std::max(0, y - hw); yy < y; ++yy) {
            const uint16_t *row = job.smooth + int64_t(yy) * w;
            for (int x = 0; x < w; ++x)
                up[x] += row[x];
        }
        for (int yy = y + 1; yy <= std::min(h - 1, y + hw); ++yy) {
            const uint16_t *row = job.smooth + int64_t(yy) * w;
            for (int x = 0; x < w; ++x)
                down[x] += row[x];
        }
        pu.resize(size_t(w) + 1);
        pd.resize(size_t(w) + 1);
        pt.resize(size_t(w) + 1);
        pu[0] = pd[0] = pt[0] = 0;
        const uint16_t *centre = job.smooth + int64_t(y) * w;
        for (int x = 0; x < w; ++x) {
            pu[x + 1] = pu[x] + up[x];
            pd[x + 1] = pd[x] + down[x];
            pt[x + 1] = pt[x] + up[x] + centre[x] + down[x];
        }
    }
};

inline float luminance(const Params *p, const float *c)
{
    return p->lumr * c[0] + p->lumg * c[1] + p->lumb * c[2];
}

// The clamped result colour out of pixel (x, y) with source colour c0.
inline void sharpenPixel(const GradSharpJob &job, const Params *p, const RowSums &rs, int x, int y, const float *c0,
                         float *out)
{
    const int w = job.frame.width, h = job.frame.height, hw = job.half;
    const int x0 = std::max(0, x - hw), x1 = std::min(w - 1, x + hw);
    const int nUp = y - std::max(0, y - hw), nDown = std::min(h - 1, y + hw) - y;
    const int64_t cols = x1 - x0 + 1, rows = nUp + nDown + 1;
    const int64_t bc = job.smooth[int64_t(y) * w + x];
    // Sums of (Bc - Ls) over the rows above minus those below, and over the
    // columns left minus those right.
    const int64_t gyUp = bc * nUp * cols - (rs.pu[x1 + 1] - rs.pu[x0]);
    const int64_t gyDown = bc * nDown * cols - (rs.pd[x1 + 1] - rs.pd[x0]);
    const int64_t gxLeft = bc * (x - x0) * rows - (rs.pt[x] - rs.pt[x0]);
    const int64_t gxRight = bc * (x1 - x) * rows - (rs.pt[x1 + 1] - rs.pt[x + 1]);
    const float gy = float(gyUp - gyDown), gx = float(gxLeft - gxRight);

    const float K = job.strength;
    const float f = kGradientScale / float(cols * rows) * float(job.radius) * K;
    const float ax = gx * f, ay = gy * f;
    const float lambda = std::sqrt((2.0f * ax) * (2.0f * ax) + (2.0f * ay) * (2.0f * ay));
    const int n = MP_GradientSharpenLineSamples(lambda);
    const float fx = float(x), fy = float(y);
    float p1x = fx - ax, p1y = fy - ay, p2x = fx - ay, p2y = fy + ax;
    const float s1x = ((fx + ax) - p1x) / float(n), s1y = ((fy + ay) - p1y) / float(n);
    const float s2x = ((fx + ay) - p2x) / float(n), s2y = ((fy - ax) - p2y) / float(n);
    int sr = 0, sg = 0, sb = 0;
    for (int k = 0; k <= n; ++k) {
        MP_tex2D16intBilinearAddInt(p1x, p1y, w, h, job.frame.src, &sr, &sg, &sb);
        MP_tex2D16intBilinearAddInt(p2x, p2y, w, h, job.frame.src, &sr, &sg, &sb);
        p1x += s1x;
        p1y += s1y;
        p2x += s2x;
        p2y += s2y;
    }
    const float count = float(2 * n + 2);
    const float mean[3] = {float(sr) / 65535.0f / count, float(sg) / 65535.0f / count,
                           float(sb) / 65535.0f / count};
    float sharp[3];
    for (int k = 0; k < 3; ++k)
        sharp[k] = c0[k] - K * (mean[k] - c0[k]);

    // Noise: mean absolute luminance difference over the 5 x 5 window.
    const int lc = job.lum[int64_t(y) * w + x];
    int64_t dsum = 0;
    int cells = 0;
    for (int v = std::max(0, y - 2); v <= std::min(h - 1, y + 2); ++v) {
        const uint16_t *row = job.lum + int64_t(v) * w;
        for (int u = std::max(0, x - 2); u <= std::min(w - 1, x + 2); ++u) {
            dsum += std::abs(lc - int(row[u]));
            ++cells;
        }
    }
    const float d = (float(dsum) / float(cells)) / 65535.0f;
    const float V = (std::sqrt(d) - 1.0f) * job.noise + 1.0f;
    float s1[3];
    for (int k = 0; k < 3; ++k)
        s1[k] = V * sharp[k] + (1.0f - V) * c0[k];

    const float beta = 1.0f - std::fabs(luminance(p, s1) - float(lc) / 65535.0f);
    const float a = beta * beta * beta * job.artifacts + (1.0f - job.artifacts);
    float s2[3];
    for (int k = 0; k < 3; ++k)
        s2[k] = a * s1[k] + (1.0f - a) * c0[k];

    const float norm2 = c0[0] * c0[0] + c0[1] * c0[1] + c0[2] * c0[2];
    float u[3] = {0.57735f, 0.57735f, 0.57735f};
    if (norm2 > 0.0f) {
        const float len = std::sqrt(norm2);
        for (int k = 0; k < 3; ++k)
            u[k] = c0[k] / len;
    }
    const float Ln = luminance(p, s2);
    float Lu = luminance(p, u);
    if (!(Lu > 0.0f))
        Lu = 0.001f;
    const float fc = job.colour;
    for (int k = 0; k < 3; ++k)
        out[k] = MP_Limit(u[k] * (Ln / Lu * fc) + s2[k] * (1.0f - fc), 0.0f, 1.0f);
}

template <bool Masked>
void gradientSharpenRows(TaskFuncParams t)
{
    const GradSharpJob &job = *static_cast<const GradSharpJob *>(t.work);
    const Params *p = t.params;
    const SMTLaunchBlock &b = job.frame;
    const int w = b.width;
    RowSums rs;
    for (int y = t.first; y < t.end; ++y) {
        rs.compute(job, y);
        const uint16_t *s = b.src + int64_t(y) * w * 3;
        uint16_t *d = b.dst + int64_t(y) * w * 3;
        for (int x = 0; x < w; ++x, s += 3, d += 3) {
            const float c0[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
            float wt = 1.0f;
            if (Masked && p->geometry_needed != 0) {
                wt = MP_calcGeometryMethodOpacity(x, y, b.width, b.height, kGradSharpRowAreas, p);
                if (!(wt > 0.0f)) {
                    for (int k = 0; k < 3; ++k)
                        d[k] = MP_ToU16(c0[k]);
                    continue;
                }
            }
            float out[3];
            sharpenPixel(job, p, rs, x, y, c0, out);
            if (Masked) {
                float c[3];
                MP_calcLayerMethodOpacity(c, c0[0], c0[1], c0[2], out[0], out[1], out[2], b.blendMode, b.opacity);
                if (wt < 1.0f)
                    for (int k = 0; k < 3; ++k)
                        c[k] = wt * c[k] + (1.0f - wt) * c0[k];
                for (int k = 0; k < 3; ++k)
                    d[k] = MP_ToU16Clamped(c[k]);
            } else {
                for (int k = 0; k < 3; ++k)
                    d[k] = MP_ToU16(out[k]);
            }
        }
    }
}

void MP_calcPixelGradientSharpen_PlainWorker(TaskFuncParams t) { gradientSharpenRows<false>(t); }
void MP_calcPixelGradientSharpen_LayerWorker(TaskFuncParams t) { gradientSharpenRows<true>(t); }

} // namespace

int MP_GradientSharpenRadius(float p, float previewScale)
{
    return 1 + MP_TruncClamp(24.0f * p * previewScale, 0, 24);
}

int MP_GradientSharpenSmoothSize(int width, float p)
{
    const int sp = MP_TruncClamp(p * 100.0f, 0, 100);
    return std::max(3, MP_TruncClamp(float(width) * 0.75f * float(sp) / 100.0f, 0, 1 << 30));
}

int MP_GradientSharpenLineSamples(float lambda)
{
    return MP_TruncClamp(MP_Limit(std::sqrt(lambda), 1.0f, float(kMaxLineSamples)), 1, kMaxLineSamples);
}

int MP_calcPixelGradientSharpen(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    const size_t pixels = MP_PixelCount(width, height);
    // Scratch image and the planes L and Ls in the engine's scratch block (10
    // bytes per pixel), which it keeps between runs.
    uint16_t *scratch = static_cast<uint16_t *>(MP_GetBuffer(uint64_t(pixels) * 10u));
    if (!scratch)
        return MP_OUTOFMEMORY;
    uint16_t *lum = scratch + pixels * 3u;
    uint16_t *smooth = lum + pixels;
    const SMTLaunchBlock frame = MP_OP_PrepareFrame(width, height, src, dst, params, kGradSharpRowCombo,
                                                    KernelName::MP_calcPixelGradientSharpen);
    MP_OP_FillLuminancePlane(width, height, src, lum, params);
    std::memcpy(smooth, lum, pixels * 2u);
    const int size = MP_GradientSharpenSmoothSize(width, params->p[kGradSharpRowSmoothing][0]);
    if (MP_MT_BlurUnsignedShortBufferKernelSize(size, 3, width, height, smooth, smooth, 2, 2) ==
        MP_OUTOFMEMORY)
        return MP_OUTOFMEMORY;

    g_job.frame = SMTLaunchBlock{width, height, src, scratch, frame.blendMode, frame.opacity};
    g_job.lum = lum;
    g_job.smooth = smooth;
    g_job.radius = MP_GradientSharpenRadius(params->p[kGradSharpRowRadius][0], params->previewscalingfactor);
    g_job.half = std::max(1, g_job.radius / 2);
    g_job.strength = 4.0f * std::sqrt(params->p[kGradSharpRowStrength][0]);
    g_job.artifacts = params->p[kGradSharpRowArtifacts][0];
    g_job.noise = params->p[kGradSharpRowNoise][0];
    g_job.colour = params->p[kGradSharpRowColor][0];
    MP_OP_RunBandedRows(MP_OP_UseMasked(frame, params) ? MP_calcPixelGradientSharpen_LayerWorker
                                                       : MP_calcPixelGradientSharpen_PlainWorker,
                        MP_OP_Task(params, &g_job), height, MP_PROGRESS_EVERY_BAND);
    std::memcpy(dst, scratch, pixels * 6u);
    return MP_SUCCESS;
}

MP_KernelRows MP_GradientSharpenRows()
{
    static constexpr MP_KernelControl kControlsGradientSharpen[] = {
        MP_Slider("Radius", 1, 100, 0.50f),
        MP_Slider("Stärke", 0, 200, 0.5f),
        MP_Slider("Glättung", 0, 100, 0.5f),
        MP_Slider("Artefakte", 0, 100, 0.75f),
        MP_Slider("Rauschreduktion", 0, 100, 0.75f),
        MP_Slider("Farbkorrektur", 0, 100, 0.5f),
        MP_Combo(),
        MP_Areas(),
    };
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelGradientSharpen).haloOf(MP_HaloConstant(25)).areas(kGradSharpRowAreas)
            .with(MP_KernelWholeImage).controls(kControlsGradientSharpen),
    };
    return MP_DeclarationsOf(declarations);
}
