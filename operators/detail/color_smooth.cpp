// Colour and sky smoothing. The main pass reads neighbouring source colours,
// so it writes the scratch image, copied to the target at the end. Tables:
// the difference power P in MP_workLut, the range weights 1 / (d / 65535 +
// 0.05) and the hue weight (i / 65535)^24 in MP_splineLut.
#include "operators/detail/color_smooth.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "operators/bilateral_window.h"
#include "operators/operator_frame.h"

namespace {

struct SmoothJob
{
    SMTLaunchBlock frame;
    int radius, step;
    float exponent;
    float target[3];  // unit vector of the target colour + 0.001
    const uint16_t *luminance;
    bool pano;
    MP_GaussKernelWork kernel;
};

SmoothJob g_job;

void MP_calcColorSmoothLut_Worker(TaskFuncParams t)
{
    const SmoothJob &job = *static_cast<const SmoothJob *>(t.work);
    MP_FillWindowRangeWeights(t.first, t.end, double(0.05f));
    for (int d = t.first; d < t.end; ++d) {
        const float x = float(double(d) * (1.0 / 65535.0));
        MP_workLut[d] = std::pow(x, job.exponent);
        MP_splineLut[d] = std::pow(x, 24.0f);
    }
}

// Effect colour of (x, y); sky selects the hue index of sky smoothing. False
// when the window is empty.
inline bool smoothEffect(const SmoothJob &job, const Params *p, int x, int y, const float *o, bool sky, float *e)
{
    const int w = job.frame.width;
    const uint16_t *src = job.frame.src;
    const int l0 = job.luminance[int64_t(y) * w + x];
    float sq = 0.0f;
    const MP_BilateralColourSums sums = MP_SumBilateralColours(
        x, y, w, job.frame.height, job.radius, job.step, p, job.pano, job.luminance, src, l0, MP_WindowRangeWeight,
        [&](float g, int dl) { sq += g * MP_workLut[dl < 0 ? -dl : dl]; });
    const float sg = sums.w;
    const float *a = sums.c;
    if (!(sg > 0.0f))
        return false;
    const float k = 1.0f / sg;
    const float dd = k * sq;  // share of the unsmoothed colour
    const float u = (k * MP_INV65535) * (1.0f - dd);
    const float ah[3] = {a[0] + 0.001f, a[1] + 0.001f, a[2] + 0.001f};
    const float il = 1.0f / std::sqrt(ah[0] * ah[0] + ah[1] * ah[1] + ah[2] * ah[2]);
    const float s = std::fabs(job.target[0] - ah[0] * il) + std::fabs(job.target[1] - ah[1] * il) +
                    std::fabs(job.target[2] - ah[2] * il);
    const int i = sky ? MP_TruncClamp((3.0f - s) * 21845.0f, -(1 << 30), 1 << 30)
                      : MP_TruncClamp((1.0f - s * 0.33333f) * 65535.0f, -(1 << 30), 1 << 30);
    const float h = MP_splineLut[i & 0xFFFF];
    for (int c = 0; c < 3; ++c) {
        const float cs = u * a[c] + dd * o[c];
        e[c] = cs * h + o[c] * (1.0f - h);
    }
    return true;
}

template <bool Sky>
void plainRows(TaskFuncParams t)
{
    const SmoothJob &job = *static_cast<const SmoothJob *>(t.work);
    MP_OP_ForEachPixel(t, job.frame, [&](int x, int y, const uint16_t *s, uint16_t *d) {
        const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
        float e[3];
        if (!smoothEffect(job, t.params, x, y, o, Sky, e)) {
            d[0] = s[0], d[1] = s[1], d[2] = s[2];
            return;
        }
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16Clamped(e[k]);
    });
}

void MP_calcPixelColorSmooth_PlainWorker(TaskFuncParams t) { plainRows<false>(t); }
void MP_calcPixelSkySmooth_PlainWorker(TaskFuncParams t) { plainRows<true>(t); }

// Shared by both operators: the hue index of colour smoothing.
void MP_calcPixelColorSmooth_LayerWorker(TaskFuncParams t)
{
    const SmoothJob &job = *static_cast<const SmoothJob *>(t.work);
    const Params *p = t.params;
    MP_OP_ForEachPixel(t, job.frame, [&](int x, int y, const uint16_t *s, uint16_t *d) {
        const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
        if (p->geometry_needed != 0 &&
            !(MP_calcGeometryMethodOpacity(x, y, job.frame.width, job.frame.height, kColorSmoothRowAreas, p) > 0.0f)) {
            for (int k = 0; k < 3; ++k)
                d[k] = MP_ToU16(o[k]);
            return;
        }
        float e[3], c[3];
        if (!smoothEffect(job, p, x, y, o, false, e)) {
            d[0] = s[0], d[1] = s[1], d[2] = s[2];
            return;
        }
        MP_OP_ComposeMasked(c, o, e, x, y, job.frame, p);
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16Clamped(c[k]);
    });
}

int runSmooth(const char *kernel, MP_TaskFunc plain, int width, int height, uint16_t *src, uint16_t *dst,
              Params *params)
{
    const MP_WindowRadius wr = MP_WindowRadiusOf(params->p[kColorSmoothRowRadius][0], params);
    const size_t pixels = MP_PixelCount(width, height);
    uint16_t *plane = static_cast<uint16_t *>(std::malloc(std::max<size_t>(pixels * 2u, 1)));
    uint16_t *scratch = plane ? static_cast<uint16_t *>(MP_GetBuffer(pixels * 6u)) : nullptr;
    if (!scratch) {
        std::free(plane);
        return MP_OUTOFMEMORY;
    }
    g_job.frame = MP_OP_PrepareFrame(width, height, src, scratch, params, kColorSmoothRowCombo, kernel);
    g_job.radius = wr.radius;
    g_job.step = wr.step;
    g_job.exponent = (params->p[kColorSmoothRowSharpness][0] * 0.999f + 0.001f) * 2.0f;
    const float *colour = params->p[kColorSmoothRowColor];
    float tr = colour[2] + 0.001f, tg = colour[3] + 0.001f, tb = colour[4] + 0.001f;
    MP_normalize3(tr, tg, tb);
    g_job.target[0] = tr;
    g_job.target[1] = tg;
    g_job.target[2] = tb;
    g_job.luminance = plane;
    g_job.pano = MP_UI_GetPanoramaMode() != 0;
    MP_FillWindowKernel(wr.radius, params, &g_job.kernel);
    const TaskFuncParams tfp = MP_OP_Task(params, &g_job);
    MP_OP_RunTable(MP_calcColorSmoothLut_Worker, tfp);
    MP_OP_FillLuminancePlane(width, height, src, plane, params);
    MP_OP_RunBandedRows(MP_OP_UseMasked(g_job.frame, params) ? MP_calcPixelColorSmooth_LayerWorker : plain, tfp,
                        height, MP_PROGRESS_EVERY_BAND);
    std::memcpy(dst, scratch, pixels * 6u);
    std::free(plane);
    return MP_SUCCESS;
}

} // namespace

int MP_calcPixelColorSmooth(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runSmooth(KernelName::MP_calcPixelColorSmooth, MP_calcPixelColorSmooth_PlainWorker, width, height, src,
                     dst, params);
}

int MP_calcPixelSkySmooth(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runSmooth(KernelName::MP_calcPixelSkySmooth, MP_calcPixelSkySmooth_PlainWorker, width, height, src, dst,
                     params);
}

MP_KernelRows MP_ColorSmoothRows()
{
    static constexpr MP_KernelControl kControlsColorSmooth[] = {
        MP_Slider("Radius", 1, 500, 0.5f),
        MP_Slider("Schärfe", 0, 100, 0.5f),
        MP_Colour("Farbton", 1.0f, 1.0f, 1.0f),
        MP_Combo(),
        MP_Areas(),
    };
    static constexpr MP_KernelControl kControlsSkySmooth[] = {
        MP_Slider("Radius", 1, 500, 0.25f),
        MP_Slider("Schärfe", 0, 100, 0.5f),
        MP_Colour("Himmelfarbe", 0.39f, 0.50f, 0.74f),
        MP_Combo(),
        MP_Areas(),
    };
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelColorSmooth).deviceDisabled(24).haloOf(MP_HaloScaledControl(500.0f))
            .areas(kColorSmoothRowAreas).controls(kControlsColorSmooth),
        MP_KERNEL_DECLARATION(MP_calcPixelSkySmooth).deviceDisabled(23).haloOf(MP_HaloScaledControl(500.0f))
            .areas(kColorSmoothRowAreas)
            .controls(kControlsSkySmooth),
    };
    return MP_DeclarationsOf(declarations);
}
