// Pop-art and psychedelic: a table phase (posterise factors or the mask
// curve), then one banded row phase into the scratch block, then the copy.
#include "operators/colour/popart.h"

#include <cmath>
#include <cstring>

#include "engine/engine_buffers.h"
#include "engine/lookup_tables.h"
#include "engine/kernel_names.h"
#include "engine/mp_types.h"
#include "engine/pixel_sampling.h"
#include "operators/color_look_support.h"
#include "operators/lut_workers.h"
#include "operators/operator_frame.h"

void MP_calcPosterizeLut_Worker(TaskFuncParams t)
{
    const float u = *static_cast<const float *>(t.work);
    for (int i = t.first; i < t.end; ++i) {
        if (i == 0) {
            MP_workLut[0] = 0.0f;
            continue;
        }
        const double c = double(i) / 65535.0;
        const float r = float(std::fmod(c, double(u)));
        MP_workLut[i] = float(((c - double(r)) / c) * 0.99 + 0.005);
    }
}

namespace {

struct PopartJob
{
    SMTLaunchBlock frame;  // dst = the scratch image
    int tiles;             // N per side, 1..10
    float hue;             // row - 0.5; degrees in the workers
    float saturation;      // row * 2 - 1
    float spread;          // Popart: B = row * 10 + 1; Psycho: kappa = row * 10
    float step;            // Popart: posterise step u
};

PopartJob g_pop;

// Tiles per side from the count control: (int)(p * 9.01 + 1), kept within
// 1..10 whatever the control holds (NaN gives 1).
int tileCount(float p)
{
    const float n = p * 9.01f + 1.0f;
    if (!(n >= 1.0f))
        return 1;
    if (n >= 10.0f)
        return 10;
    return int(n);
}

// HSV with the value limited to 0..1, the saturation shifted and limited, the
// hue turned by dh and brought into 0..360.
inline void rotate(const float *o, float dh, float ds, float *c)
{
    const MP_HSV hsv = MP_OP_ToHSV(o[0], o[1], o[2]);
    const float v = MP_Limit(hsv.v, 0.0f, 1.0f);
    const float s = MP_OP_LimitSaturation(hsv.s + ds);
    const float h = MP_OP_WrapHueLoop(hsv.h + dh);
    c[0] = o[0];
    c[1] = o[1];
    c[2] = o[2];
    MP_OP_FromHSV(c, h, s, v);
}

// Effect of scratch pixel (x, y): the bilinear wrap-around sample of tile
// (i, j), hue-turned by the tile's offset, times its posterise factor.
inline void popartPixel(int x, int y, const PopartJob &job, const Params *p, float *e)
{
    const int w = job.frame.width, h = job.frame.height, n = job.tiles;
    int i = 0, j = 0;
    for (int k = 1; k <= 9; ++k) {
        i += int64_t(k) * w <= int64_t(x) * n;
        j += int64_t(k) * h <= int64_t(y) * n;
    }
    const int tile = i + n * j;
    const float delta = (float(tile) * (0.8f * job.spread / float(n * n)) - 0.4f) * 360.0f;
    // x N is below N w, so at most nine steps back onto the image; a position
    // of exactly w (or h) reads the first column (row), as the wrap-around
    // sampler does. The positions are whole pixels, where the bilinear
    // sampler returns the pixel itself, so the pixel is read directly.
    int xs = x * n, ys = y * n;
    while (xs > w)
        xs -= w;
    while (ys > h)
        ys -= h;
    if (xs == w)
        xs = 0;
    if (ys == h)
        ys = 0;
    const uint16_t *sp = job.frame.src + (int64_t(ys) * w + xs) * 3;
    const MP_float3 sample = {float(sp[0]) * mp_sampling::kInv65535, float(sp[1]) * mp_sampling::kInv65535,
                              float(sp[2]) * mp_sampling::kInv65535};
    const float o[3] = {sample.x, sample.y, sample.z};
    const float lum = p->lumr * o[0] + p->lumg * o[1] + p->lumb * o[2];
    const float z = MP_workLut[MP_OP_WrapIndex(lum * 65535.0f)];
    float c[3];
    rotate(o, delta + job.hue * 360.0f, job.saturation, c);
    for (int k = 0; k < 3; ++k) {
        const float v = z * c[k];
        e[k] = v < 1.0f ? v : 1.0f;
    }
}

void MP_calcPixelPopart_Worker(TaskFuncParams t)
{
    const PopartJob &job = *static_cast<const PopartJob *>(t.work);
    MP_OP_ForEachPixel(t, job.frame, [&](int x, int y, const uint16_t *, uint16_t *d) {
        float e[3];
        popartPixel(x, y, job, t.params, e);
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16Clamped(e[k]);
    });
}

void MP_calcPixelPopart_LayerWorker(TaskFuncParams t)
{
    const PopartJob &job = *static_cast<const PopartJob *>(t.work);
    MP_OP_ForEachPixel(t, job.frame, [&](int x, int y, const uint16_t *s, uint16_t *d) {
        const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
        float e[3], c[3];
        popartPixel(x, y, job, t.params, e);
        MP_OP_ComposeMasked(c, o, e, x, y, job.frame, t.params);
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16(c[k]);
    });
}

inline void psychoPixel(const float *o, const PopartJob &job, const Params *p, float *e)
{
    const float lum = p->lumr * o[0] + p->lumg * o[1] + p->lumb * o[2];
    const float turn = (lum - 0.5f) * job.spread * 360.0f;
    float c[3];
    rotate(o, turn + job.hue * 360.0f, job.saturation, c);
    const float f = MP_splineLut[MP_OP_WrapIndex(lum * 65535.0f)];
    for (int k = 0; k < 3; ++k)
        e[k] = f * c[k] + (1.0f - f) * o[k];
}

void MP_calcPixelPsycho_Worker(TaskFuncParams t)
{
    const PopartJob &job = *static_cast<const PopartJob *>(t.work);
    MP_OP_PlainRows<MP_WRITE_CLAMPED>(
        t, job.frame, [&](const uint16_t *, const float *o, float *e) { psychoPixel(o, job, t.params, e); });
}

void MP_calcPixelPsycho_LayerWorker(TaskFuncParams t)
{
    const PopartJob &job = *static_cast<const PopartJob *>(t.work);
    MP_OP_MaskedRows<MP_WRITE_TRUNC>(
        t, job.frame, [&](const uint16_t *, const float *o, float *e) { psychoPixel(o, job, t.params, e); });
}

// The scratch image for one run: RGB48, width x height.
uint16_t *scratchImage(int width, int height)
{
    return static_cast<uint16_t *>(MP_GetBuffer(uint64_t(MP_PixelCount(width, height)) * 6u));
}

} // namespace

int MP_calcPixelPopart(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    if (width <= 0 || height <= 0)
        return MP_SUCCESS;
    uint16_t *scratch = scratchImage(width, height);
    if (!scratch)
        return MP_OUTOFMEMORY;
    g_pop.frame =
        MP_OP_PrepareFrame(width, height, src, scratch, params, kPopartRowBlend, KernelName::MP_calcPixelPopart);
    const Params *p = params;
    g_pop.tiles = tileCount(p->p[kPopartRowCount][0]);
    g_pop.hue = p->p[kPopartRowHue][0] - 0.5f;
    g_pop.saturation = p->p[kPopartRowSaturation][0] * 2.0f - 1.0f;
    g_pop.spread = p->p[kPopartRowSpread][0] * 10.0f + 1.0f;
    g_pop.step = (0.5f - p->p[kPopartRowSteps][0] * 0.5f) * 0.99f + 0.005f;
    const TaskFuncParams tfp = MP_OP_Task(params, &g_pop);
    MP_OP_RunTable(MP_calcPosterizeLut_Worker, MP_OP_Task(params, &g_pop.step));
    MP_OP_RunLookRows(MP_calcPixelPopart_Worker, MP_calcPixelPopart_LayerWorker, tfp, g_pop.frame,
                      MP_PROGRESS_EVERY_8TH);
    std::memcpy(dst, scratch, MP_PixelCount(width, height) * 6u);
    return MP_SUCCESS;
}

int MP_calcPixelPsycho(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    if (width <= 0 || height <= 0)
        return MP_SUCCESS;
    uint16_t *scratch = scratchImage(width, height);
    if (!scratch)
        return MP_OUTOFMEMORY;
    g_pop.frame =
        MP_OP_PrepareFrame(width, height, src, scratch, params, kPsychoRowBlend, KernelName::MP_calcPixelPsycho);
    const Params *p = params;
    g_pop.hue = p->p[kPsychoRowHue][0] - 0.5f;
    g_pop.saturation = p->p[kPsychoRowSaturation][0] * 2.0f - 1.0f;
    g_pop.spread = p->p[kPsychoRowSpread][0] * 10.0f;
    const TaskFuncParams tfp = MP_OP_Task(params, &g_pop);
    MP_OP_RunTable(MP_calcSplineLutRow3_Worker, tfp);
    MP_OP_RunLookRows(MP_calcPixelPsycho_Worker, MP_calcPixelPsycho_LayerWorker, tfp, g_pop.frame,
                      MP_PROGRESS_EVERY_8TH);
    std::memcpy(dst, scratch, MP_PixelCount(width, height) * 6u);
    return MP_SUCCESS;
}

MP_KernelRows MP_PopartRows()
{
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelPopart).haloOf(MP_HaloConstant(0)).areas(kPopartRowAreas)
            .with(MP_KernelWholeImage),
        MP_KERNEL_DECLARATION(MP_calcPixelPsycho).haloOf(MP_HaloConstant(0)).spline(3).areas(kPsychoRowAreas),
    };
    return MP_DeclarationsOf(declarations);
}
