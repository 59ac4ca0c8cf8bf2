// Image bloom. The window weight is the spatial weight table with factor
// 1 / r^2, flat to within 3e-5, so the window sum is a plain mean of the
// luminance plane. The plane comes from the engine's luminance worker, which
// reads the pre-smoothing weights when the engine's flags ask for them. The
// result goes into the scratch image and is copied at the end when in place;
// with two buffers it is written straight into the target.
#include "operators/detail/image_bloom.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/image_utils.h"
#include "engine/kernel_footprint.h"
#include "engine/lookup_tables.h"
#include "engine/mp_types.h"
#include "engine/spline_curves.h"
#include "operators/bilateral_window.h"
#include "operators/lut_workers.h"
#include "operators/operator_frame.h"

namespace {

struct BloomJob
{
    SMTLaunchBlock frame;  // dst: the scratch image in place, else the target
    int radius, step;
    const uint16_t *luminance;
    bool pano;
    float strength;  // a
    float tint[3];   // kr, kg, kb
    int widest;      // widest half-width of the window
    MP_GaussKernelWork kernel;
};

BloomJob g_job;

void MP_calcImageBloomLut_Worker(TaskFuncParams t)
{
    MP_SplineRowTable(t.params->p[kBloomRowMask], MP_splineLut, t.first, t.end);
}

// Pixels of one walk: 4 where their windows need no column clipping, else 1.
constexpr int kRun = 4;

// Effect colours ce[j] of the N pixels x .. x + N - 1 of row y with colours
// c0[j]; ok[j] false when the window is empty. N > 1 only where
// MP_WindowRunInside holds: each pixel then sums the same positions in the
// same order as alone.
template <int N>
inline void bloomEffects(const BloomJob &job, const Params *p, int x, int y, const float (*c0)[3], float (*ce)[3],
                         bool *ok)
{
    const int w = job.frame.width;
    const uint16_t *centre = job.luminance + int64_t(y) * w + x;
    float A[N], G[N];
    for (int j = 0; j < N; ++j)
        A[j] = G[j] = 0.0f;
    MP_VisitBilateralWindow(x, y, w, job.frame.height, job.radius, job.step, p, job.pano,
                            [&](const float *kernel, int kx, int col, int row) {
                                const uint16_t *l = job.luminance + int64_t(row) * w + col;
                                const float g = kernel[kx];
                                for (int j = 0; j < N; ++j) {
                                    A[j] += g * float(l[j]);
                                    G[j] += g;
                                }
                            });
    const float a = job.strength;
    for (int j = 0; j < N; ++j) {
        ok[j] = G[j] > 0.0f;
        if (!ok[j])
            continue;
        const int l0 = centre[j];
        const float mu = (MP_INV65535 / G[j]) * A[j];
        const float s = MP_sqrtTable[l0];
        const float ln = float(l0) * MP_INV65535 + 0.001f;
        const float u = MP_splineLut[l0];
        for (int k = 0; k < 3; ++k) {
            const float b = mu * ((1.0f - s) + s * c0[j][k] / ln) * job.tint[k];
            const float e = a * 1.7f * (b * b) + (1.0f - a) * c0[j][k];
            ce[j][k] = u * e + (1.0f - u) * c0[j][k];
        }
    }
}

template <bool Masked>
void bloomRows(TaskFuncParams t)
{
    const BloomJob &job = *static_cast<const BloomJob *>(t.work);
    const Params *p = t.params;
    const int w = job.frame.width;
    for (int y = t.first; y < t.end; ++y) {
        for (int x = 0; x < w;) {
            const bool run = MP_WindowRunInside(x, kRun, w, job.widest);
            const int n = run ? kRun : 1;
            const uint16_t *s = job.frame.src + (int64_t(y) * w + x) * 3;
            uint16_t *d = job.frame.dst + (int64_t(y) * w + x) * 3;
            float o[kRun][3], e[kRun][3];
            bool ok[kRun];
            for (int j = 0; j < n; ++j)
                for (int k = 0; k < 3; ++k)
                    o[j][k] = MP_ToFloat(s[3 * j + k]);
            if (run)
                bloomEffects<kRun>(job, p, x, y, o, e, ok);
            else
                bloomEffects<1>(job, p, x, y, o, e, ok);
            // The 1.7 b^2 term can pass 1: capped when written.
            MP_OP_WriteWindowRun<Masked>(s, d, n, x, y, job.frame, kBloomRowAreas, p, o, e, ok);
            x += n;
        }
    }
}

} // namespace

int MP_calcPixelImageBloom(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    const MP_WindowRadius wr = MP_WindowRadiusOf(params->p[kBloomRowRadius][0], params);
    const size_t pixels = MP_PixelCount(width, height);
    // In place: the scratch image followed by the luminance plane; else the
    // plane only.
    const bool inPlace = src == dst;
    uint16_t *block = static_cast<uint16_t *>(MP_GetBuffer(uint64_t(pixels) * (inPlace ? 8u : 2u)));
    // The pre-smoothing weights are only read while the engine's flags are
    // set, so the private buffer is only taken then.
    const bool preSmooth = MP_UI_GetPreSmoothFlags() > 0;
    uint16_t *weights = preSmooth ? static_cast<uint16_t *>(std::malloc(std::max<size_t>(pixels * 6u, 1))) : nullptr;
    if (!block || (preSmooth && !weights)) {
        std::free(weights);
        return MP_OUTOFMEMORY;
    }
    uint16_t *scratch = inPlace ? block : dst;
    uint16_t *plane = inPlace ? block + pixels * 3 : block;
    if (preSmooth)
        MP_calcPrecalcSmooth(params->p[kBloomRowRadius][0], src, weights, width, height, 6, 6);
    g_job.frame = MP_OP_PrepareFrame(width, height, src, scratch, params, kBloomRowCombo,
                                     KernelName::MP_calcPixelImageBloom);
    g_job.radius = wr.radius;
    g_job.step = wr.step;
    g_job.luminance = plane;
    g_job.pano = MP_UI_GetPanoramaMode() != 0;
    g_job.widest = MP_WindowMaxHalfWidth(wr.radius, params);
    g_job.strength = params->p[kBloomRowStrength][0] * 0.5f;
    const float r = float(wr.radius);
    g_job.kernel.radius = wr.radius;
    g_job.kernel.columns = std::min(std::max<int>(params->lx_max, wr.radius), MP_GAUSS_KERNEL_HALF);
    g_job.kernel.factor = 1.0f / (r * r);
    MP_OP_RunKernelTable(MP_calcGaussKernelTable_Worker, MP_OP_Task(params, &g_job.kernel), wr.radius);
    const TaskFuncParams tfp = MP_OP_Task(params, &g_job);
    MP_OP_RunTable(MP_calcImageBloomLut_Worker, tfp);
    // The smoothed luminance plane: the engine's luminance worker with the
    // pre-smoothing weights as its companion.
    MP_LuminanceWork lw{};
    lw.width = width;
    lw.height = height;
    lw.image = src;
    lw.luminance = plane;
    lw.companion = weights;
    MP_OP_RunRows(MP_calcLuminanceMap_Worker, MP_OP_Task(params, &lw), height);

    const float T = params->p[kBloomRowTemperature][0] * 15500.0f + 1000.0f;
    float cr = 1.0f, cg = 1.0f, cb = 1.0f;
    GetRGBFromTemperatur(T, &cr, &cg, &cb);
    const float v = 1.0f + (cr + cg + cb) * 0.33333f;
    g_job.tint[0] = v - cr;
    g_job.tint[1] = v - cg;
    g_job.tint[2] = v - cb;
    MP_OP_RunBandedRows(MP_OP_UseMasked(g_job.frame, params) ? bloomRows<true> : bloomRows<false>, tfp, height,
                        MP_PROGRESS_EVERY_BAND);
    if (inPlace)
        std::memcpy(dst, scratch, pixels * 6u);
    std::free(weights);
    return MP_SUCCESS;
}

MP_KernelRows MP_ImageBloomRows()
{
    static constexpr MP_NeutralCondition kNeutralImageBloom[] = {MP_AtMost(1, 0.001f), MP_AtMost(4, 0.001f)};
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelImageBloom).deviceDisabled(22).neutralWhen(kNeutralImageBloom)
            .haloOf(MP_HaloScaledControl(500.0f)).spline(3).areas(kBloomRowAreas),
    };
    return MP_DeclarationsOf(declarations);
}
