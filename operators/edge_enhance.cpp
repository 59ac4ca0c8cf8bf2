// Edge enhancers. Tables of a run: the luminance plane (scratch block), the
// spatial weight table, the window range weights Inv(d) = 1 / (|d| / 65535 +
// 0.001), the signed difference curve of this file (-sign(d) sqrt(|d| /
// 65535) for Enhance, -sign(d) (|d| / 65535)^e for the other two), and
// MP_splineLut (Enhance's mask curve) or MP_workLut ((i / 65535)^24,
// ColorEnhance's hue weight).
#include "operators/edge_enhance.h"

#include <algorithm>
#include <cmath>

#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "operators/bilateral_window.h"
#include "operators/lut_workers.h"
#include "operators/operator_frame.h"

namespace {

// The workers and effect() are templates on this, so within one instance each test on K is a
// constant and costs nothing per pixel.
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
    MP_GaussKernelWork kernel;
};

// One job shared by the three operators. The entry points write their own parameters first,
// runEnhance fills the rest, and the workers only read it, so two runs must not overlap.
EnhanceJob g_job;

// The two difference tables side by side, indexed by |d|: the range weight
// Inv (the windowed operators' table, copied) and the magnitude of the signed
// curve (the sign is -sign(d)). One cache line per sample instead of two.
struct DiffEntry
{
    float inv, curve;
};
// 65536 entries cover the absolute difference of two 16-bit values, 0..65535. Entry 0 holds Inv =
// 1000 and curve 0: an equal sample weighs most but adds nothing to A.
DiffEntry g_diff[65536];

template <Kind K>
void MP_calcEnhanceLut_Worker(TaskFuncParams t)
{
    const EnhanceJob &job = *static_cast<const EnhanceJob *>(t.work);
    // Has to come before the loop, which reads these weights back for the same slice. Each task
    // writes only its own entries, first..end-1, so the tasks need no lock.
    MP_FillWindowRangeWeights(t.first, t.end, 0.001);
    for (int d = t.first; d < t.end; ++d) {
        const float x = float(d) * MP_INV65535;
        g_diff[d].inv = MP_WindowRangeWeight(d);
        // The curve stays within 0..1. With exponent 0.5 a quarter of the range (x = 0.25) gives
        // 0.5, so small differences are lifted more than large ones.
        g_diff[d].curve = K == kEnhance ? std::sqrt(x) : std::pow(x, job.exponent);
        if (K == kColor)
            MP_workLut[d] = std::pow(x, 24.0f);
    }
    if (K == kEnhance)
        MP_SplineRowTable(t.params->p[kEnhanceRowMask], MP_splineLut, t.first, t.end);
}

// Window sums A = sum w S(l1 - ref), B = b0 + sum w with w = W Inv(l1 - ref).
inline void windowSums(const EnhanceJob &job, const Params *p, int x, int y, int ref, float b0, float *A, float *B,
                       int *count)
{
    const int w = job.frame.width;
    float a = 0.0f, b = b0;
    int n = 0;
    MP_VisitBilateralWindow(x, y, w, job.frame.height, job.radius, job.step, p, job.pano,
                            [&](const float *kernel, int kx, int col, int row) {
                                // Both luminances are 16-bit, so d stays within -65535..65535 and
                                // |d| is a valid index. A caller passing its own ref must keep it
                                // in 0..65535.
                                const int d = job.luminance[int64_t(row) * w + col] - ref;
                                const DiffEntry &q = g_diff[d < 0 ? -d : d];
                                const float g = kernel[kx] * q.inv;
                                // A brighter neighbour pulls A down and a darker one pushes it up,
                                // so A / B is negative for a pixel below its surroundings, which
                                // the factor then darkens further.
                                a += g * (d > 0 ? -q.curve : q.curve);
                                b += g;
                                ++n;
                            });
    *A = a;
    *B = b;
    *count = n;
}

// Effect colour e of pixel (x, y) with colour o (0..1); false keeps the
// source pixel (an empty window, or a hue too far from ColorEnhance's tint).
template <Kind K>
inline bool effect(const EnhanceJob &job, const Params *p, int x, int y, const float *o, float *e)
{
    const int l0 = job.luminance[int64_t(y) * job.frame.width + x];
    const float n = std::sqrt(o[0] * o[0] + o[1] * o[1] + o[2] * o[2]);
    float A, B, F;
    int count;
    if (K == kEnhance) {
        windowSums(job, p, x, y, l0, 0.0f, &A, &B, &count);
        // The negated test also rejects NaN, and it guards the division below.
        if (count == 0 || !(B > 0.0f))
            return false;
        const float L = A / B;
        const float v = MP_splineLut[l0];
        const float D = job.macro, M = job.micro;
        // v = 0 or D = 0 gives F = 1, no change. With v = D = 1, M = 0 and L = -0.2 the factor is
        // 1 - 0.26 = 0.74. M moves towards the second form, which divides by the colour's length
        // n, so that the change added is about 5 L long whatever the brightness.
        F = (1.0f - v) + v * (D * ((1.0f + 1.3f * L) * (1.0f - M) + M * (1.0f + 5.0f * L / (n + 0.001f))) + (1.0f - D));
    } else if (K == kColor) {
        // Brings the colour to about unit length, so that only its hue and saturation are compared
        // with the tint; the 0.001 keeps black from dividing by zero.
        const float q = 1.0f / (n + 0.001f);
        const float dist = std::fabs(job.tint[0] - o[0] * q) + std::fabs(job.tint[1] - o[1] * q) +
                           std::fabs(job.tint[2] - o[2] * q);
        // Distance 0 gives (1 - 0.1) / 0.9 = 1. The table value falls to the cut of 0.1 at an
        // index near 0.908 * 65535, a distance of about 0.27; from there on the weight is not
        // positive.
        const float tw = (MP_workLut[MP_ClampIndex((1.0f - dist * 0.333333f) * 65535.0f, 65535)] - 0.1f) / 0.9f;
        // Tested before the window is visited, so pixels of another hue skip the expensive sums.
        if (!(tw > 0.0f))
            return false;
        // The start value 0.0001 keeps B above zero, which is why only the sample count is tested
        // afterwards.
        windowSums(job, p, x, y, l0, 0.0001f, &A, &B, &count);
        if (count == 0)
            return false;
        const float L = A / B;
        const float M = job.micro;
        // Blends the enhanced factor with 1 by the hue weight, so the effect fades out towards the
        // cut instead of ending in a visible edge.
        F = tw * ((1.0f - M) * (1.0f + L) + M * (1.0f + 5.0f * L * q)) + (1.0f - tw);
    } else {
        const int w = job.frame.width;
        float sl = 0.0f, sw = 0.0f;
        // First of two passes: a range-weighted mean luminance around l0. The second pass measures
        // the neighbours against this mean rather than against the pixel itself, so noise in the
        // single pixel matters less.
        MP_VisitBilateralWindow(x, y, w, job.frame.height, job.radius, job.step, p, job.pano,
                                [&](const float *kernel, int kx, int col, int row) {
                                    const int l1 = job.luminance[int64_t(row) * w + col];
                                    const int d = l1 - l0;
                                    const float g = kernel[kx] * g_diff[d < 0 ? -d : d].inv;
                                    sl += g * float(l1);
                                    sw += g;
                                });
        if (!(sw > 0.0f))
            return false;
        const float mean = (sl * MP_INV65535) / sw;
        // The mean becomes the reference of windowSums, so it is limited to the 16-bit range to
        // keep every difference inside the table.
        const int a = MP_ClampIndex(mean * 65535.0f, 65535);
        windowSums(job, p, x, y, a, 0.0f, &A, &B, &count);
        if (!(B > 0.0f))
            return false;
        // The curve never exceeds 1 for exponents of zero or more, so |A| <= B apart from rounding
        // and F lies in about 0..2.
        F = 1.0f + A / B;
    }
    // One factor for all three channels keeps their ratios. The result may leave 0..1, even below
    // zero, and the caller limits it.
    for (int k = 0; k < 3; ++k)
        e[k] = F * o[k];
    return true;
}

template <Kind K, bool Masked>
void enhanceRows(TaskFuncParams t)
{
    const EnhanceJob &job = *static_cast<const EnhanceJob *>(t.work);
    const Params *p = t.params;
    MP_OP_ForEachPixel(t, job.frame, [&](int x, int y, const uint16_t *s, uint16_t *d) {
        const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
        // Where the area weight is zero the window sums are skipped and the source colour is
        // written back.
        if (Masked && p->geometry_needed != 0 &&
            !(MP_calcGeometryMethodOpacity(x, y, job.frame.width, job.frame.height, job.areaRow, p) > 0.0f)) {
            for (int k = 0; k < 3; ++k)
                d[k] = MP_ToU16(o[k]);
            return;
        }
        float e[3];
        // Copies the 16-bit values as they are, in the masked worker too: blend mode and opacity
        // are not applied to a pixel without an effect.
        if (!effect<K>(job, p, x, y, o, e)) {
            d[0] = s[0], d[1] = s[1], d[2] = s[2];
            return;
        }
        if (Masked) {
            float c[3];
            MP_OP_ComposeMasked(c, o, e, x, y, job.frame, p);
            for (int k = 0; k < 3; ++k)
                e[k] = c[k];
        }
        // Limited only here, after composing, so that the blend still sees the unclamped effect.
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16Clamped(e[k]);
    });
}

template <Kind K>
int runEnhance(int width, int height, uint16_t *src, uint16_t *dst, Params *params, int radiusRow, int comboRow,
               int areaRow, const char *kernelName)
{
    const MP_WindowRadius wr = MP_WindowRadiusOf(params->p[radiusRow][0], params);
    // One 16-bit luminance per pixel. On failure the function returns before the target is
    // touched.
    uint16_t *plane = static_cast<uint16_t *>(MP_GetBuffer(uint64_t(MP_PixelCount(width, height)) * 2u));
    if (!plane)
        return MP_OUTOFMEMORY;
    g_job.frame = MP_OP_PrepareFrame(width, height, src, dst, params, comboRow, kernelName);
    g_job.radius = wr.radius;
    g_job.step = wr.step;
    g_job.luminance = plane;
    g_job.pano = MP_UI_GetPanoramaMode() != 0;
    g_job.areaRow = areaRow;
    // Must be complete before the rows start. Windows read neighbours from this plane alone and
    // colour only at the pixel itself, so rows already written to dst cannot disturb later ones,
    // even when src and dst are one buffer.
    MP_OP_FillLuminancePlane(width, height, src, plane, params);
    if (K == kArtwork) {
        // 1 / r^2: a flat weight inside the circle of radius r.
        const float r = float(wr.radius);
        g_job.kernel.radius = wr.radius;
        // At least the radius, more if lx_max asks for it, but never beyond the half size
        // MP_GAUSS_KERNEL_HALF.
        g_job.kernel.columns = std::min(std::max<int>(params->lx_max, wr.radius), MP_GAUSS_KERNEL_HALF);
        g_job.kernel.factor = 1.0f / (r * r);
        MP_OP_RunKernelTable(MP_calcGaussKernelTable_Worker, MP_OP_Task(params, &g_job.kernel), wr.radius);
    } else {
        MP_FillWindowKernel(wr.radius, params, &g_job.kernel);
    }
    const TaskFuncParams tfp = MP_OP_Task(params, &g_job);
    // The tables read the job's exponent and feed every pixel, so they are run after the job is
    // filled and before the rows.
    MP_OP_RunTable(MP_calcEnhanceLut_Worker<K>, tfp);
    MP_OP_RunBandedRows(MP_OP_UseMasked(g_job.frame, params) ? enhanceRows<K, true> : enhanceRows<K, false>, tfp,
                        height, MP_PROGRESS_EVERY_BAND);
    return MP_SUCCESS;
}

} // namespace

int MP_calcPixelEnhance(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    // Set before the call, because runEnhance does not fill these two fields.
    g_job.macro = params->p[kEnhanceRowMacro][0];
    g_job.micro = params->p[kEnhanceRowMicro][0];
    return runEnhance<kEnhance>(width, height, src, dst, params, kEnhanceRowRadius, kEnhanceRowCombo,
                                kEnhanceRowAreas, KernelName::MP_calcPixelEnhance);
}

int MP_calcPixelColorEnhance(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    // Macro 0 gives exponent 1, a linear curve; macro 1 gives 0.5, where a difference of 0.01
    // counts as 0.1.
    g_job.exponent = 1.0f - 0.5f * params->p[kColorEnhanceRowMacro][0];
    g_job.micro = params->p[kColorEnhanceRowMicro][0];
    const float *tint = params->p[kColorEnhanceRowTint];
    // The offset gives a black tint a direction: (0, 0, 0) normalises to about 0.577 in each
    // channel, a neutral grey.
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
    // Detail 0 gives 0.501 and detail 1 gives 0.001, where nearly every nonzero difference counts
    // almost fully. The 0.001 keeps the exponent above zero there, so that a zero difference still
    // gives 0 and not pow(0, 0) = 1.
    g_job.exponent = 0.5f - 0.5f * params->p[kArtworkEnhanceRowDetail][0] + 0.001f;
    return runEnhance<kArtwork>(width, height, src, dst, params, kArtworkEnhanceRowRadius, kArtworkEnhanceRowCombo,
                                kArtworkEnhanceRowAreas, KernelName::MP_calcPixelArtworkEnhance);
}

MP_KernelRows MP_EdgeEnhanceRows()
{
    static const MP_KernelTableRow rows[] = {
        MP_KERNEL_ROW(MP_calcPixelEnhance),
        MP_KERNEL_ROW(MP_calcPixelColorEnhance),
        MP_KERNEL_ROW(MP_calcPixelArtworkEnhance),
    };
    return MP_RowsOf(rows);
}
