// Edge enhancers. Tables of a run: the luminance plane (scratch block), the
// spatial weight table, the window range weights Inv(d) = 1 / (|d| / 65535 +
// 0.001), the signed difference curve of this file (-sign(d) sqrt(|d| /
// 65535) for Enhance, -sign(d) (|d| / 65535)^e for the other two), and
// MP_splineLut (Enhance's mask curve) or MP_workLut ((i / 65535)^24,
// ColorEnhance's hue weight).
#include "operators/detail/edge_enhance.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "operators/bilateral_window.h"
#include "operators/lut_workers.h"
#include "operators/operator_frame.h"

namespace {

enum Kind { kEnhance, kColor, kArtwork };

struct EnhanceJob
{
    SMTLaunchBlock frame;
    int radius, step;
    const uint16_t *luminance;
    bool pano;
    int areaRow;
    float macro, micro;    // D, M (Enhance); M is also ColorEnhance's micro contrast
    float exponent;        // e of the signed power (ColorEnhance, ArtworkEnhance)
    float tint[3];         // ColorEnhance: unit tint direction
    int widest;            // widest half-width of the window
    MP_GaussKernelWork kernel;
};

EnhanceJob g_job;

// The two difference tables side by side, indexed by |d|: the range weight
// Inv (the windowed operators' table, copied) and the magnitude of the signed
// curve (the sign is -sign(d)). One cache line per sample instead of two.
struct DiffEntry
{
    float inv, curve;
};
DiffEntry g_diff[65536];

template <Kind K>
void MP_calcEnhanceLut_Worker(TaskFuncParams t)
{
    const EnhanceJob &job = *static_cast<const EnhanceJob *>(t.work);
    MP_FillWindowRangeWeights(t.first, t.end, 0.001);
    for (int d = t.first; d < t.end; ++d) {
        const float x = float(d) * MP_INV65535;
        g_diff[d].inv = MP_WindowRangeWeight(d);
        g_diff[d].curve = K == kEnhance ? std::sqrt(x) : std::pow(x, job.exponent);
        if (K == kColor)
            MP_workLut[d] = std::pow(x, 24.0f);
    }
    if (K == kEnhance)
        MP_SplineRowTable(t.params->p[kEnhanceRowMask], MP_splineLut, t.first, t.end);
}

// One position of Artwork's window for n pixels: the spatial weight and the
// luminance each pixel reads there.
template <int N>
struct WindowSample
{
    float weight;  // W(kx, ky)
    int luminance[N];
};

// Pixels of one walk: 4 where their windows need no column clipping, else 1.
constexpr int kRun = 4;

// Effect colours e[j] of the n = N pixels x .. x + N - 1 of row y with colours
// o[j] (0..1); ok[j] false keeps the source pixel (an empty window, or a hue
// too far from ColorEnhance's tint). N > 1 only where MP_WindowRunInside
// holds: each pixel then sums the same positions in the same order as alone.
template <Kind K, int N>
void effects(const EnhanceJob &job, const Params *p, int x, int y, const float (*o)[3], float (*e)[3], bool *ok)
{
    const int w = job.frame.width;
    const uint16_t *centre = job.luminance + int64_t(y) * w + x;
    int l0[N];
    float n[N], F[N];
    for (int j = 0; j < N; ++j) {
        l0[j] = centre[j];
        n[j] = std::sqrt(o[j][0] * o[j][0] + o[j][1] * o[j][1] + o[j][2] * o[j][2]);
        ok[j] = false;
        F[j] = 1.0f;
    }
    if constexpr (K == kEnhance) {
        float A[N], B[N];
        for (int j = 0; j < N; ++j)
            A[j] = B[j] = 0.0f;
        int count = 0;
        MP_VisitBilateralWindow(x, y, w, job.frame.height, job.radius, job.step, p, job.pano,
                                [&](const float *kernel, int kx, int col, int row) {
                                    const uint16_t *l = job.luminance + int64_t(row) * w + col;
                                    const float k = kernel[kx];
                                    for (int j = 0; j < N; ++j) {
                                        const int d = l[j] - l0[j];
                                        const DiffEntry &q = g_diff[d < 0 ? -d : d];
                                        const float g = k * q.inv;
                                        A[j] += g * (d > 0 ? -q.curve : q.curve);
                                        B[j] += g;
                                    }
                                    ++count;
                                });
        const float D = job.macro, M = job.micro;
        for (int j = 0; j < N; ++j) {
            ok[j] = count > 0 && B[j] > 0.0f;
            const float L = A[j] / B[j];
            const float v = MP_splineLut[l0[j]];
            F[j] = (1.0f - v) +
                   v * (D * ((1.0f + 1.3f * L) * (1.0f - M) + M * (1.0f + 5.0f * L / (n[j] + 0.001f))) + (1.0f - D));
        }
    } else if constexpr (K == kColor) {
        static_assert(N == 1, "ColorEnhance walks pixel by pixel");
        const float q = 1.0f / (n[0] + 0.001f);
        const float dist = std::fabs(job.tint[0] - o[0][0] * q) + std::fabs(job.tint[1] - o[0][1] * q) +
                           std::fabs(job.tint[2] - o[0][2] * q);
        const float tw = (MP_workLut[MP_ClampIndex((1.0f - dist * 0.333333f) * 65535.0f, 65535)] - 0.1f) / 0.9f;
        if (!(tw > 0.0f))
            return;
        float A = 0.0f, B = 0.0001f;
        int count = 0;
        MP_VisitBilateralWindow(x, y, w, job.frame.height, job.radius, job.step, p, job.pano,
                                [&](const float *kernel, int kx, int col, int row) {
                                    const int d = job.luminance[int64_t(row) * w + col] - l0[0];
                                    const DiffEntry &c = g_diff[d < 0 ? -d : d];
                                    const float g = kernel[kx] * c.inv;
                                    A += g * (d > 0 ? -c.curve : c.curve);
                                    B += g;
                                    ++count;
                                });
        if (count == 0)
            return;
        const float L = A / B;
        const float M = job.micro;
        F[0] = tw * ((1.0f - M) * (1.0f + L) + M * (1.0f + 5.0f * L * q)) + (1.0f - tw);
        ok[0] = true;
    } else {
        // The second sweep visits the same positions in the same order: the
        // first keeps their spatial weights and luminances.
        thread_local std::vector<WindowSample<N>> samples;
        samples.clear();
        float sl[N], sw[N];
        for (int j = 0; j < N; ++j)
            sl[j] = sw[j] = 0.0f;
        MP_VisitBilateralWindow(x, y, w, job.frame.height, job.radius, job.step, p, job.pano,
                                [&](const float *kernel, int kx, int col, int row) {
                                    const uint16_t *l = job.luminance + int64_t(row) * w + col;
                                    WindowSample<N> s;
                                    s.weight = kernel[kx];
                                    for (int j = 0; j < N; ++j) {
                                        const int l1 = l[j];
                                        const int d = l1 - l0[j];
                                        const float g = s.weight * g_diff[d < 0 ? -d : d].inv;
                                        sl[j] += g * float(l1);
                                        sw[j] += g;
                                        s.luminance[j] = l1;
                                    }
                                    samples.push_back(s);
                                });
        int a[N];
        float A[N], B[N];
        for (int j = 0; j < N; ++j) {
            // An empty first sweep leaves the pixel as it is (ok stays false).
            const float mean = sw[j] > 0.0f ? (sl[j] * MP_INV65535) / sw[j] : 0.0f;
            // Rounded, not truncated: a mean a hair below a flat window's
            // level would push every pixel of flat and smooth areas one
            // step away from it and darken them by up to 6 %.
            a[j] = MP_ClampIndex(mean * 65535.0f + 0.5f, 65535);
            A[j] = B[j] = 0.0f;
        }
        for (const WindowSample<N> &q : samples) {
            for (int j = 0; j < N; ++j) {
                const int d = q.luminance[j] - a[j];
                const DiffEntry &t = g_diff[d < 0 ? -d : d];
                const float g = q.weight * t.inv;
                A[j] += g * (d > 0 ? -t.curve : t.curve);
                B[j] += g;
            }
        }
        for (int j = 0; j < N; ++j) {
            ok[j] = sw[j] > 0.0f && B[j] > 0.0f;
            F[j] = 1.0f + A[j] / B[j];
        }
    }
    for (int j = 0; j < N; ++j)
        for (int k = 0; k < 3; ++k)
            e[j][k] = F[j] * o[j][k];
}

template <Kind K, bool Masked>
void enhanceRows(TaskFuncParams t)
{
    const EnhanceJob &job = *static_cast<const EnhanceJob *>(t.work);
    const Params *p = t.params;
    const int w = job.frame.width;
    for (int y = t.first; y < t.end; ++y) {
        for (int x = 0; x < w;) {
            const bool run = K != kColor && MP_WindowRunInside(x, kRun, w, job.widest);
            const int n = run ? kRun : 1;
            const uint16_t *s = job.frame.src + (int64_t(y) * w + x) * 3;
            uint16_t *d = job.frame.dst + (int64_t(y) * w + x) * 3;
            float o[kRun][3], e[kRun][3];
            bool ok[kRun];
            for (int j = 0; j < n; ++j)
                for (int k = 0; k < 3; ++k)
                    o[j][k] = MP_ToFloat(s[3 * j + k]);
            if constexpr (K != kColor) {
                if (run)
                    effects<K, kRun>(job, p, x, y, o, e, ok);
                else
                    effects<K, 1>(job, p, x, y, o, e, ok);
            } else
                effects<K, 1>(job, p, x, y, o, e, ok);
            MP_OP_WriteWindowRun<Masked>(s, d, n, x, y, job.frame, job.areaRow, p, o, e, ok);
            x += n;
        }
    }
}

template <Kind K>
int runEnhance(int width, int height, uint16_t *src, uint16_t *dst, Params *params, int radiusRow, int comboRow,
               int areaRow, const char *kernelName)
{
    const MP_WindowRadius wr = MP_WindowRadiusOf(params->p[radiusRow][0], params);
    uint16_t *plane = static_cast<uint16_t *>(MP_GetBuffer(uint64_t(MP_PixelCount(width, height)) * 2u));
    if (!plane)
        return MP_OUTOFMEMORY;
    g_job.frame = MP_OP_PrepareFrame(width, height, src, dst, params, comboRow, kernelName);
    g_job.radius = wr.radius;
    g_job.step = wr.step;
    g_job.luminance = plane;
    g_job.pano = MP_UI_GetPanoramaMode() != 0;
    g_job.areaRow = areaRow;
    g_job.widest = MP_WindowMaxHalfWidth(wr.radius, params);
    MP_OP_FillLuminancePlane(width, height, src, plane, params);
    if (K == kArtwork) {
        // 1 / r^2: a flat weight inside the circle of radius r.
        const float r = float(wr.radius);
        g_job.kernel.radius = wr.radius;
        g_job.kernel.columns = std::min(std::max<int>(params->lx_max, wr.radius), MP_GAUSS_KERNEL_HALF);
        g_job.kernel.factor = 1.0f / (r * r);
        MP_OP_RunKernelTable(MP_calcGaussKernelTable_Worker, MP_OP_Task(params, &g_job.kernel), wr.radius);
    } else {
        MP_FillWindowKernel(wr.radius, params, &g_job.kernel);
    }
    const TaskFuncParams tfp = MP_OP_Task(params, &g_job);
    MP_OP_RunTable(MP_calcEnhanceLut_Worker<K>, tfp);
    MP_OP_RunBandedRows(MP_OP_UseMasked(g_job.frame, params) ? enhanceRows<K, true> : enhanceRows<K, false>, tfp,
                        height, MP_PROGRESS_EVERY_BAND);
    return MP_SUCCESS;
}

} // namespace

int MP_calcPixelEnhance(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    g_job.macro = params->p[kEnhanceRowMacro][0];
    g_job.micro = params->p[kEnhanceRowMicro][0];
    return runEnhance<kEnhance>(width, height, src, dst, params, kEnhanceRowRadius, kEnhanceRowCombo,
                                kEnhanceRowAreas, KernelName::MP_calcPixelEnhance);
}

int MP_calcPixelColorEnhance(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    g_job.exponent = 1.0f - 0.5f * params->p[kColorEnhanceRowMacro][0];
    g_job.micro = params->p[kColorEnhanceRowMicro][0];
    const float *tint = params->p[kColorEnhanceRowTint];
    float r = tint[2] + 0.001f, g = tint[3] + 0.001f, b = tint[4] + 0.001f;
    MP_normalize3(r, g, b);
    g_job.tint[0] = r;
    g_job.tint[1] = g;
    g_job.tint[2] = b;
    return runEnhance<kColor>(width, height, src, dst, params, kColorEnhanceRowRadius, kColorEnhanceRowCombo,
                              kColorEnhanceRowAreas, KernelName::MP_calcPixelColorEnhance);
}

int MP_calcPixelArtworkEnhance(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    g_job.exponent = 0.5f - 0.5f * params->p[kArtworkEnhanceRowDetail][0] + 0.001f;
    return runEnhance<kArtwork>(width, height, src, dst, params, kArtworkEnhanceRowRadius, kArtworkEnhanceRowCombo,
                                kArtworkEnhanceRowAreas, KernelName::MP_calcPixelArtworkEnhance);
}

MP_KernelRows MP_EdgeEnhanceRows()
{
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelEnhance).deviceDisabled(44).haloOf(MP_HaloScaledControl(500.0f)).spline(3)
            .areas(kEnhanceRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelColorEnhance).deviceDisabled(43).haloOf(MP_HaloScaledControl(500.0f))
            .areas(kColorEnhanceRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelArtworkEnhance).deviceDisabled(42).haloOf(MP_HaloScaledControl(500.0f))
            .areas(kArtworkEnhanceRowAreas),
    };
    return MP_DeclarationsOf(declarations);
}
