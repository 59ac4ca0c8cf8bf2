// Focus and tilt-shift blur. Both read windows of the source around every
// pixel, so the result goes to the engine's scratch block and is copied into
// the target at the end (the target may be the source).
//
// The windows are those of the weighted-window operators (rows -r..r, row
// half-widths from lx, every step-th offset, cut at the image edges, never
// wrapped). A window can only lose every sample through a broken half-width
// table; such a pixel keeps its source.
#include "operators/detail/focus_blur.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/engine_buffers.h"
#include "engine/gauss_kernel_table.h"
#include "engine/kernel_names.h"
#include "engine/lookup_tables.h"
#include "engine/mp_types.h"
#include "engine/pixel_math.h"
#include "operators/bilateral_window.h"
#include "operators/line_distance.h"
#include "operators/operator_frame.h"

namespace {

struct FreeDeleter
{
    void operator()(void *p) const { std::free(p); }
};

// Masked rows of a windowed effect: outside every area the source through
// the conversion (no window is read there); effect(x, y, o, e) fills the
// effect of a pixel on the 0..1 scale, or returns false when its window held
// no sample (the pixel keeps its exact source); else e is composed over o.
template <class EffectFn>
void maskedWindowRows(const TaskFuncParams &t, const SMTLaunchBlock &b, EffectFn &&effect)
{
    const Params *p = t.params;
    MP_OP_ForEachPixel(t, b, [&](int x, int y, const uint16_t *s, uint16_t *d) {
        const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
        if (p->geometry_needed != 0 && !(MP_calcGeometryMethodOpacity(x, y, b.width, b.height, 1, p) > 0.0f)) {
            for (int k = 0; k < 3; ++k)
                d[k] = MP_ToU16(o[k]);
            return;
        }
        float e[3], c[3];
        if (!effect(x, y, o, e)) {
            d[0] = s[0], d[1] = s[1], d[2] = s[2];
            return;
        }
        MP_OP_ComposeMasked(c, o, e, x, y, b, p);
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16Clamped(c[k]);
    });
}

// ---- Focus ------------------------------------------------------------------------

struct FocusJob
{
    SMTLaunchBlock frame;  // dst: the scratch image
    int radius, step;
    int widest;  // the window's widest half-width
    const uint16_t *luminance;
    float cx, cy;   // centre, fractions of the image
    float sx, sy;   // W / m and H / m: offsets in units of the shorter side
    float dz;       // height of the eye point above the centre
    MP_GaussKernelWork kernel;
};

FocusJob g_focus;

// Range weights with 0.25: a luminance step of the whole range still weighs
// a fifth of an equal neighbour.
void MP_calcPixelFocus_RangeWorker(TaskFuncParams t)
{
    MP_FillSignedRangeWeights(t.first, t.end, 0.25f);
}

// Weight of the sharp pixel: the fourth power of the cosine of the angle
// under which the pixel is seen from dz above the centre; 1 at the centre.
inline float focusAlpha(const FocusJob &j, int x, int y)
{
    const float dx = (float(x) / float(j.frame.width) - j.cx) * j.sx;
    const float dy = (float(y) / float(j.frame.height) - j.cy) * j.sy;
    const float c = j.dz / std::sqrt(dx * dx + dy * dy + j.dz * j.dz);
    const float c2 = c * c;
    return c2 * c2;
}

struct FocusSums
{
    float w = 0.0f, c[3] = {0.0f, 0.0f, 0.0f};
};

// Window sums of the n pixels x .. x + N - 1 of row y. N > 1 only where
// MP_WindowRunInside holds: each pixel then sums the same positions in the
// same order as alone, and the N share one walk (and its cache lines).
template <int N>
inline void focusSums(const FocusJob &j, const Params *p, int x, int y, FocusSums *s)
{
    const int w = j.frame.width;
    const uint16_t *centre = j.luminance + int64_t(y) * w + x;
    int l0[N];
    for (int k = 0; k < N; ++k)
        l0[k] = centre[k];
    MP_VisitBilateralWindow(x, y, w, j.frame.height, j.radius, j.step, p, false,
                            [&](const float *kernel, int kx, int col, int row) {
                                const int64_t i = int64_t(row) * w + col;
                                const uint16_t *l = j.luminance + i;
                                const uint16_t *c = j.frame.src + i * 3;
                                const float gk = kernel[kx];
                                for (int k = 0; k < N; ++k, c += 3) {
                                    const float g = gk * MP_SignedRangeWeight(int(l[k]) - l0[k]);
                                    s[k].w += g;
                                    s[k].c[0] += g * float(c[0]);
                                    s[k].c[1] += g * float(c[1]);
                                    s[k].c[2] += g * float(c[2]);
                                }
                            });
}

inline FocusSums focusSums(const FocusJob &j, const Params *p, int x, int y)
{
    FocusSums s;
    focusSums<1>(j, p, x, y, &s);
    return s;
}

// Pixels of one walk: 4 where their windows need no column clipping, else 1.
constexpr int kFocusRun = 4;

void MP_calcPixelFocus_Worker(TaskFuncParams t)
{
    const FocusJob &j = *static_cast<const FocusJob *>(t.work);
    const int w = j.frame.width;
    for (int y = t.first; y < t.end; ++y) {
        for (int x = 0; x < w;) {
            const int n = MP_WindowRunInside(x, kFocusRun, w, j.widest) ? kFocusRun : 1;
            const uint16_t *s = j.frame.src + (int64_t(y) * w + x) * 3;
            uint16_t *d = j.frame.dst + (int64_t(y) * w + x) * 3;
            FocusSums sums[kFocusRun];
            float alpha[kFocusRun];
            bool any = false;
            for (int k = 0; k < n; ++k) {
                alpha[k] = focusAlpha(j, x + k, y);
                any = any || alpha[k] < 1.0f;
            }
            if (any) {
                if (n == kFocusRun)
                    focusSums<kFocusRun>(j, t.params, x, y, sums);
                else
                    focusSums<1>(j, t.params, x, y, sums);
            }
            for (int k = 0; k < n; ++k, s += 3, d += 3) {
                if (!(alpha[k] < 1.0f) || !(sums[k].w > 0.0f)) {
                    d[0] = s[0], d[1] = s[1], d[2] = s[2];
                    continue;
                }
                const float inv = 1.0f / sums[k].w;
                for (int c = 0; c < 3; ++c)
                    d[c] = MP_UnitsToU16(float(s[c]) * alpha[k] + sums[k].c[c] * inv * (1.0f - alpha[k]));
            }
            x += n;
        }
    }
}

void MP_calcPixelFocus_LayerWorker(TaskFuncParams t)
{
    const FocusJob &j = *static_cast<const FocusJob *>(t.work);
    maskedWindowRows(t, j.frame, [&](int x, int y, const float *o, float *e) {
        const float alpha = focusAlpha(j, x, y);
        e[0] = o[0], e[1] = o[1], e[2] = o[2];
        if (!(alpha < 1.0f))
            return true;
        const FocusSums sums = focusSums(j, t.params, x, y);
        if (!(sums.w > 0.0f))
            return false;
        const float inv = MP_INV65535 / sums.w;
        for (int k = 0; k < 3; ++k)
            e[k] = o[k] * alpha + sums.c[k] * inv * (1.0f - alpha);
        return true;
    });
}

// ---- Tilt shift ---------------------------------------------------------------------

struct TiltShiftJob
{
    SMTLaunchBlock frame;  // dst: the scratch image
    int radius, step;
    MP_LineDistance line;
    float sigma;  // band mask exponent
    float ct;     // colour curve exponent
};

TiltShiftJob g_tilt;

// Band mask B[i] = (i / 65535)^sigma in the spline table, colour curve
// G[i] = (ln(1 + i / 65535) / ln 2)^ct in the work table, both in single
// precision (ct = 0 gives 1 everywhere, also at i = 0).
void MP_calcPixelTiltShift_LutWorker(TaskFuncParams t)
{
    const TiltShiftJob &j = *static_cast<const TiltShiftJob *>(t.work);
    const float ln2ct = std::pow(std::log(2.0f), j.ct);
    for (int i = t.first; i < t.end; ++i) {
        const float x = float(i) / 65535.0f;
        MP_splineLut[i] = std::pow(x, j.sigma);
        MP_workLut[i] = std::pow(std::log(1.0f + x), j.ct) / ln2ct;
    }
}

// The effect of one pixel on the 0..1 scale; false when its window held no
// sample (the pixel keeps its source).
inline bool tiltShiftEffect(const TiltShiftJob &j, const Params *p, int x, int y, const float *c0, float *out)
{
    const float t = std::min(2.0f * j.line(x, y), 1.0f);
    const float v = MP_splineLut[MP_ClampIndex(t * 65535.0f, 65535)];
    float c[3] = {c0[0], c0[1], c0[2]};
    // Close to the line the blur would hardly show: no window is read.
    if (v > 0.025f) {
        const int w = j.frame.width;
        float sum[3] = {0.0f, 0.0f, 0.0f};
        int n = 0;
        MP_VisitBilateralWindow(x, y, w, j.frame.height, j.radius, j.step, p, false,
                                [&](const float *, int, int col, int row) {
                                    const uint16_t *s = j.frame.src + (int64_t(row) * w + col) * 3;
                                    sum[0] += float(s[0]);
                                    sum[1] += float(s[1]);
                                    sum[2] += float(s[2]);
                                    ++n;
                                });
        if (n == 0)
            return false;
        const float inv = MP_INV65535 / float(n);
        // The mean mixed in three times: it carries 1 - (1 - v)^3.
        for (int k = 0; k < 3; ++k) {
            const float a = sum[k] * inv;
            for (int r = 0; r < 3; ++r)
                c[k] = v * a + (1.0f - v) * c[k];
        }
    }
    float g[3];
    for (int k = 0; k < 3; ++k)
        g[k] = MP_workLut[MP_ClampIndex(c[k] * 65535.0f, 65535)];
    const float gs = g[0] + g[1] + g[2];
    const float s = gs > 0.0f ? (c[0] + c[1] + c[2]) / gs : 1.0f;
    for (int k = 0; k < 3; ++k)
        out[k] = std::min(1.0f, g[k] * s);
    return true;
}

void MP_calcPixelTiltShift_Worker(TaskFuncParams t)
{
    const TiltShiftJob &j = *static_cast<const TiltShiftJob *>(t.work);
    MP_OP_ForEachPixel(t, j.frame, [&](int x, int y, const uint16_t *s, uint16_t *d) {
        const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
        float e[3];
        if (!tiltShiftEffect(j, t.params, x, y, o, e)) {
            d[0] = s[0], d[1] = s[1], d[2] = s[2];
            return;
        }
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16Clamped(e[k]);
    });
}

void MP_calcPixelTiltShift_LayerWorker(TaskFuncParams t)
{
    const TiltShiftJob &j = *static_cast<const TiltShiftJob *>(t.work);
    maskedWindowRows(t, j.frame, [&](int x, int y, const float *o, float *e) {
        return tiltShiftEffect(j, t.params, x, y, o, e);
    });
}

} // namespace

int MP_calcPixelFocus(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    const size_t pixels = MP_PixelCount(width, height);
    std::unique_ptr<uint16_t, FreeDeleter> plane(
        static_cast<uint16_t *>(std::malloc(std::max<size_t>(pixels, 1) * sizeof(uint16_t))));
    uint16_t *scratch = plane ? static_cast<uint16_t *>(MP_GetBuffer(uint64_t(pixels) * 6u)) : nullptr;
    if (!plane || !scratch)
        return MP_OUTOFMEMORY;
    const MP_WindowRadius wr = MP_WindowRadiusOf(params->p[kFocusBlurRowSoftness][0], params);
    g_focus.frame =
        MP_OP_PrepareFrame(width, height, src, scratch, params, kFocusBlurRowBlend, KernelName::MP_calcPixelFocus);
    g_focus.radius = wr.radius;
    g_focus.step = wr.step;
    g_focus.luminance = plane.get();
    const float v = 1.99f * std::pow(1.0f - params->p[kFocusBlurRowRadius][0], 0.33f);
    g_focus.dz = 2.0f - std::fabs(v);
    g_focus.cx = params->p[kFocusBlurRowCentre][0];
    g_focus.cy = params->p[kFocusBlurRowCentre][1];
    const float m = float(std::min(width, height));
    g_focus.sx = float(width) / m;
    g_focus.sy = float(height) / m;

    MP_OP_FillLuminancePlane(width, height, src, plane.get(), params);
    MP_FillWindowKernel(wr.radius, params, &g_focus.kernel);
    g_focus.widest = MP_WindowMaxHalfWidth(wr.radius, params);
    const TaskFuncParams tfp = MP_OP_Task(params, &g_focus);
    MP_OP_RunTable(MP_calcPixelFocus_RangeWorker, tfp);
    MP_OP_RunBandedRows(MP_OP_UseMasked(g_focus.frame, params) ? MP_calcPixelFocus_LayerWorker
                                                              : MP_calcPixelFocus_Worker,
                        tfp, height, MP_PROGRESS_EVERY_BAND);
    std::memcpy(dst, scratch, pixels * 6);
    return MP_SUCCESS;
}

int MP_calcPixelTiltShift(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    const size_t pixels = MP_PixelCount(width, height);
    uint16_t *scratch = static_cast<uint16_t *>(MP_GetBuffer(uint64_t(pixels) * 6u));
    if (!scratch)
        return MP_OUTOFMEMORY;
    const MP_WindowRadius wr = MP_WindowRadiusOf(params->p[kTiltShiftRowRadius][0], params);
    g_tilt.frame =
        MP_OP_PrepareFrame(width, height, src, scratch, params, kTiltShiftRowBlend, KernelName::MP_calcPixelTiltShift);
    g_tilt.radius = wr.radius;
    g_tilt.step = wr.step;
    g_tilt.line.set(width, height, params->p[kTiltShiftRowLine]);
    g_tilt.sigma = 3.99f * params->p[kTiltShiftRowWidth][0] + 0.001f;
    const float f = params->p[kTiltShiftRowColour][0];
    g_tilt.ct = 10.0f * (f < 0.5f ? f / 4.0f : f - 0.375f);

    const TaskFuncParams tfp = MP_OP_Task(params, &g_tilt);
    MP_OP_RunTable(MP_calcPixelTiltShift_LutWorker, tfp);
    MP_OP_RunBandedRows(MP_OP_UseMasked(g_tilt.frame, params) ? MP_calcPixelTiltShift_LayerWorker
                                                             : MP_calcPixelTiltShift_Worker,
                        tfp, height, MP_PROGRESS_EVERY_BAND);
    std::memcpy(dst, scratch, pixels * 6);
    return MP_SUCCESS;
}

MP_KernelRows MP_FocusBlurRows()
{
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelFocus).deviceDisabled(18).haloOf(MP_HaloScaledControl(500.0f))
            .areas(kFocusBlurRowAreas)
            .with(MP_KernelWholeImage),
        MP_KERNEL_DECLARATION(MP_calcPixelTiltShift).deviceDisabled(17).haloOf(MP_HaloScaledControl(500.0f))
            .areas(kTiltShiftRowAreas).with(MP_KernelWholeImage),
    };
    return MP_DeclarationsOf(declarations);
}
