// Local white balance. The result is built in the engine's scratch block and
// copied into the target, so the driver runs in place. Tables: MP_workLut
// holds the square (i c)^2, the range weights below, the spatial weight table.
#include "operators/colour/local_whitebalance.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/gauss_kernel_table.h"
#include "engine/lookup_tables.h"
#include "engine/mp_types.h"
#include "engine/spline_curves.h"
#include "operators/bilateral_window.h"
#include "operators/operator_frame.h"

namespace {

struct LocalWBJob
{
    SMTLaunchBlock frame;  // dst = the scratch block
    int radius, step;
    float strength;        // s = slider * 0.45
    const uint16_t *luminance;
    MP_GaussKernelWork kernel;
};

LocalWBJob g_job;

// Range weight of a signed luminance difference d in -65536..65535, stored
// at d + 65536: 1 / (a c + 0.001) with a = d, or -d - 1 below 0 (the linear
// rule MP_LinearRangeWeight(d, kRangeOffset)).
const float kRangeOffset = 0.001f;
float g_rangeWeight[2 * MP_TABLE_SIZE];

const int kLast = MP_TABLE_SIZE - 1;

void MP_calcPixelLocalWhitebalance_LutWorker(TaskFuncParams t)
{
    for (int i = t.first; i < t.end; ++i) {
        const float x = float(i) * MP_INV65535;
        MP_workLut[i] = x * x;
        const float w = 1.0f / (x + kRangeOffset);
        g_rangeWeight[i + MP_TABLE_SIZE] = w;
        g_rangeWeight[-1 - i + MP_TABLE_SIZE] = w;
    }
}

// Effect colour of a pixel from its floats o and its window sums; false for
// an empty window (no weight at all), where the pixel stays as it is.
inline bool effect(const LocalWBJob &job, const MP_BilateralColourSums &sums, const float *o, float *e)
{
    const float sw = sums.w, sr = sums.c[0], sg = sums.c[1], sb = sums.c[2];
    if (!(sw > 0.0f))
        return false;
    const float inv = MP_INV65535 / sw;
    float a[3] = {MP_workLut[MP_ClampIndex(sr * inv * 65535.0f, kLast)],
                  MP_workLut[MP_ClampIndex(sg * inv * 65535.0f, kLast)],
                  MP_workLut[MP_ClampIndex(sb * inv * 65535.0f, kLast)]};
    const float v = std::max(a[0], std::max(a[1], a[2]));
    for (int k = 0; k < 3; ++k)
        a[k] = v > 0.0f ? a[k] / v : 0.0f;
    const float big = 1.0f + (a[0] + a[1] + a[2]) * 0.33333f;
    const float s = job.strength;
    for (int k = 0; k < 3; ++k) {
        const float q = big - a[k];
        e[k] = o[k] * (1.0f - s + s * (q * q));
    }
    return true;
}

// The window sums of a row come first (neighbouring pixels share one walk of
// the window), then each pixel from its own sums.
template <bool Masked>
void rows(TaskFuncParams t)
{
    const LocalWBJob &job = *static_cast<const LocalWBJob *>(t.work);
    const SMTLaunchBlock &b = job.frame;
    const Params *p = t.params;
    const bool pano = MP_UI_GetPanoramaMode() != 0;
    const int w = b.width;
    const int widest = MP_WindowMaxHalfWidth(job.radius, p);
    std::vector<MP_BilateralColourSums> sums(size_t(std::max(w, 0)));
    for (int y = t.first; y < t.end; ++y) {
        MP_SumLinearRangeColoursRow(y, w, b.height, job.radius, job.step, p, pano, job.luminance, b.src, widest,
                                    kRangeOffset, [](int d) { return g_rangeWeight[d + MP_TABLE_SIZE]; },
                                    sums.data());
        const uint16_t *s = b.src + int64_t(y) * w * 3;
        uint16_t *d = b.dst + int64_t(y) * w * 3;
        for (int x = 0; x < w; ++x, s += 3, d += 3) {
            const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
            float e[3], c[3];
            if (Masked && p->geometry_needed != 0 &&
                !(MP_calcGeometryMethodOpacity(x, y, w, b.height, 1, p) > 0.0f)) {
                for (int k = 0; k < 3; ++k)
                    d[k] = MP_ToU16(o[k]);
                continue;
            }
            if (!effect(job, sums[size_t(x)], o, e)) {
                d[0] = s[0];
                d[1] = s[1];
                d[2] = s[2];
                continue;
            }
            if (Masked) {
                MP_OP_ComposeMasked(c, o, e, x, y, b, p);
                for (int k = 0; k < 3; ++k)
                    d[k] = MP_ToU16Clamped(c[k]);
            } else {
                for (int k = 0; k < 3; ++k)
                    d[k] = MP_ToU16Clamped(e[k]);
            }
        }
    }
}

void MP_calcPixelLocalWhitebalance_Worker(TaskFuncParams t) { rows<false>(t); }
void MP_calcPixelLocalWhitebalance_LayerWorker(TaskFuncParams t) { rows<true>(t); }

} // namespace

int MP_calcPixelLocalWhitebalance(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    const MP_WindowRadius wr = MP_WindowRadiusOf(params->p[kLocalWBRowRadius][0], params);
    const size_t pixels = size_t(std::max(width, 0)) * size_t(std::max(height, 0));
    uint16_t *scratch = static_cast<uint16_t *>(MP_GetBuffer(uint64_t(pixels) * 6u));
    if (!scratch)
        return MP_OUTOFMEMORY;
    uint16_t *plane = new (std::nothrow) uint16_t[std::max<size_t>(pixels, 1)];
    if (!plane)
        return MP_OUTOFMEMORY;

    g_job.frame = MP_OP_PrepareFrame(width, height, src, scratch, params, kLocalWBRowCombo,
                                     KernelName::MP_calcPixelLocalWhitebalance);
    g_job.radius = wr.radius;
    g_job.step = wr.step;
    g_job.strength = params->p[kLocalWBRowStrength][0] * 0.45f;
    g_job.luminance = plane;

    MP_OP_FillLuminancePlane(width, height, src, plane, params);

    // lx comes from the untrimmed halo and may reach past the radius: the
    // table is filled for every column the window reads.
    g_job.kernel.radius = wr.radius;
    g_job.kernel.columns = std::min(std::max<int>(params->lx_max, wr.radius), MP_GAUSS_KERNEL_HALF);
    g_job.kernel.factor = MP_GaussKernelFactor(wr.radius);
    MP_OP_RunKernelTable(MP_calcGaussKernelTable_Worker, MP_OP_Task(params, &g_job.kernel), wr.radius);

    const TaskFuncParams tfp = MP_OP_Task(params, &g_job);
    MP_OP_RunTable(MP_calcPixelLocalWhitebalance_LutWorker, tfp);
    MP_OP_RunBandedRows(MP_OP_UseMasked(g_job.frame, params) ? MP_calcPixelLocalWhitebalance_LayerWorker
                                                             : MP_calcPixelLocalWhitebalance_Worker,
                        tfp, height, MP_PROGRESS_EVERY_BAND);
    if (pixels > 0)
        std::memcpy(dst, scratch, pixels * 6u);
    delete[] plane;
    return MP_SUCCESS;
}

MP_KernelRows MP_LocalWhitebalanceRows()
{
    static constexpr MP_NeutralCondition kNeutralLocalWhitebalance[] = {
        MP_AtMost(1, 0.001f), MP_AtMost(2, 0.001f),
    };
    static constexpr MP_KernelControl kControlsLocalWhitebalance[] = {
        MP_Slider("Radius", 1, 500, 0.5f),
        MP_Slider("Stärke", 0, 100, 0.5f),
        MP_Combo(),
        MP_Areas(),
    };
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelLocalWhitebalance).deviceDisabled(36).neutralWhen(kNeutralLocalWhitebalance)
            .haloOf(MP_HaloScaledControl(500.0f)).areas(kLocalWBRowAreas).controls(kControlsLocalWhitebalance),
    };
    return MP_DeclarationsOf(declarations);
}
