// Chromatic aberration correction. The scratch block holds the luminance
// plane (width x height values) followed by the result image, which is
// copied into the target at the end, so the driver runs in place.
#include "operators/colour/chromatic_aberration.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/gauss_kernel_table.h"
#include "engine/lookup_tables.h"
#include "engine/mp_types.h"
#include "engine/spline_curves.h"
#include "operators/bilateral_window.h"
#include "operators/operator_frame.h"

namespace {

// Largest radius of the device twin; the slider maps 0..1 onto 0..30 pixels.
const int kMaxCAKernelSize = 30;

struct CAJob
{
    SMTLaunchBlock frame;  // dst = the result image in the scratch block
    int radius;
    float strength;        // k = slider * 20
    const uint16_t *luminance;
    MP_GaussKernelWork kernel;
};

CAJob g_job;

// Range weight of a signed luminance difference d in -65536..65535, stored
// at d + 65536: 1 / (a c + 0.05) with a = d, or -d - 1 below 0.
float g_rangeWeight[2 * MP_TABLE_SIZE];

void MP_calcPixelChromaticAberration_LutWorker(TaskFuncParams t)
{
    for (int i = t.first; i < t.end; ++i) {
        const float w = 1.0f / (float(i) * MP_INV65535 + 0.05f);
        g_rangeWeight[i + MP_TABLE_SIZE] = w;
        g_rangeWeight[-1 - i + MP_TABLE_SIZE] = w;
    }
}

// Share v (0..1) of the pixel's luminance in its result; -1 for an empty
// window, where the pixel stays.
inline float greyShare(const CAJob &job, const Params *p, bool pano, int x, int y, const uint16_t *c0)
{
    const SMTLaunchBlock &b = job.frame;
    const int w = b.width;
    const int l0 = job.luminance[int64_t(y) * w + x];
    float sd = 0.0f, sc = 0.0f;
    // Every offset (step 1); rows are clipped in both modes.
    MP_VisitBilateralWindow(x, y, w, b.height, job.radius, 1, p, pano,
                            [&](const float *kernel, int kx, int col, int row) {
                                const int64_t at = int64_t(row) * w + col;
                                const float d = kernel[kx] * g_rangeWeight[job.luminance[at] - l0 + MP_TABLE_SIZE];
                                const uint16_t *c1 = b.src + at * 3;
                                const int diff = std::abs(int(c1[0]) - int(c0[0])) + std::abs(int(c1[1]) - int(c0[1])) +
                                                 std::abs(int(c1[2]) - int(c0[2]));
                                sd += d;
                                sc += float(diff) * d;
                            });
    if (!(sd > 0.0f))
        return -1.0f;
    const float s = sc * (0.3333f / 65535.0f) / sd;
    return MP_Limit((s - 0.02f) * job.strength, 0.0f, 1.0f);
}

template <bool Masked>
void rows(TaskFuncParams t)
{
    const CAJob &job = *static_cast<const CAJob *>(t.work);
    const Params *p = t.params;
    const bool pano = MP_UI_GetPanoramaMode() != 0;
    MP_OP_ForEachPixel(t, job.frame, [&](int x, int y, const uint16_t *s, uint16_t *d) {
        const float l0 = float(job.luminance[int64_t(y) * job.frame.width + x]);
        if (!Masked) {
            const float v = greyShare(job, p, pano, x, y, s);
            if (v < 0.0f) {
                d[0] = s[0];
                d[1] = s[1];
                d[2] = s[2];
                return;
            }
            for (int k = 0; k < 3; ++k)
                d[k] = MP_UnitsToU16(float(s[k]) * (1.0f - v) + l0 * v);
            return;
        }
        const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
        float e[3] = {o[0], o[1], o[2]}, c[3];
        const bool inside = p->geometry_needed == 0 ||
                            MP_calcGeometryMethodOpacity(x, y, job.frame.width, job.frame.height, 1, p) > 0.0f;
        if (inside) {
            const float v = greyShare(job, p, pano, x, y, s);
            if (v >= 0.0f) {
                const float lf = l0 * MP_INV65535;
                for (int k = 0; k < 3; ++k)
                    e[k] = o[k] * (1.0f - v) + lf * v;
            }
        }
        MP_OP_ComposeMasked(c, o, e, x, y, job.frame, p);
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16Clamped(c[k]);
    });
}

void MP_calcPixelChromaticAberration_PlainWorker(TaskFuncParams t) { rows<false>(t); }
void MP_calcPixelChromaticAberration_MaskedWorker(TaskFuncParams t) { rows<true>(t); }

} // namespace

int MP_calcPixelChromaticAberration(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    const float mf = params->p[kCARowRadius][0] * float(kMaxCAKernelSize) * params->previewscalingfactor *
                     params->unit_kernel_multiplier;
    // At least 1, at most the 500 offsets of the spatial weight table and lx.
    const int m = std::max(1, int(MP_Limit(mf, 0.0f, float(MP_GAUSS_KERNEL_HALF))));
    const size_t pixels = size_t(std::max(width, 0)) * size_t(std::max(height, 0));
    uint16_t *scratch = static_cast<uint16_t *>(MP_GetBuffer(uint64_t(pixels) * 8u));
    if (!scratch)
        return MP_OUTOFMEMORY;
    uint16_t *plane = scratch;
    uint16_t *result = scratch + pixels;

    g_job.frame = MP_OP_PrepareFrame(width, height, src, result, params, kCARowCombo,
                                     KernelName::MP_calcPixelChromaticAberration);
    g_job.radius = m;
    g_job.strength = params->p[kCARowStrength][0] * 20.0f;
    g_job.luminance = plane;

    MP_OP_FillLuminancePlane(width, height, src, plane, params);

    // x = 65535 / (m m): about exp(-d^2 / m^2). The window reads every column
    // lx gives, which may reach past m.
    const float mm = float(m);
    g_job.kernel.radius = m;
    g_job.kernel.columns = std::min(std::max<int>(params->lx_max, m), MP_GAUSS_KERNEL_HALF);
    g_job.kernel.factor = 65535.0f / (mm * mm);
    MP_OP_RunKernelTable(MP_calcGaussKernelTable_Worker, MP_OP_Task(params, &g_job.kernel), m);

    const TaskFuncParams tfp = MP_OP_Task(params, &g_job);
    MP_OP_RunTable(MP_calcPixelChromaticAberration_LutWorker, tfp);
    MP_OP_RunBandedRows(MP_OP_UseMasked(g_job.frame, params) ? MP_calcPixelChromaticAberration_MaskedWorker
                                                             : MP_calcPixelChromaticAberration_PlainWorker,
                        tfp, height, MP_PROGRESS_EVERY_BAND);
    if (pixels > 0)
        std::memmove(dst, result, pixels * 6u);
    return MP_SUCCESS;
}

MP_KernelRows MP_ChromaticAberrationRows()
{
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelChromaticAberration).twin().runs(MP_CpuRule::Device)
            .haloOf(MP_HaloScaledControl(30.0f)).areas(kCARowAreas),
    };
    return MP_DeclarationsOf(declarations);
}
