// Bilateral window means. The luminance plane (heap) gives the range weights;
// the result goes to the engine's scratch block and is copied into the target
// at the end, because every worker reads source pixels of other rows.
#include "operators/detail/bilateral_smooth.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/gauss_kernel_table.h"
#include "engine/lookup_tables.h"
#include "engine/mp_types.h"
#include "operators/bilateral_window.h"
#include "operators/lut_workers.h"
#include "operators/operator_frame.h"

namespace {

// Smooths or sharpens pixels against an edge-aware window mean, in four variants that share one
// driver. An entry point turns its control rows into a radius, a step and a few job fields, then
// calls the driver with its kind and its table worker. The driver builds the luminance plane and
// the kernel table, runs the table worker, then the row workers, which sum a window per pixel and
// turn the sums into the effect. The job and the lookup tables are globals, so two runs must not
// overlap, and the tables must be complete before a row worker starts.
enum Kind { kChannel, kImage, kGlare, kVariance };

// One run's inputs to the workers. An entry point sets just the fields its own effect reads; the
// others keep what an earlier run left there, so a worker must not read a field its entry point
// does not set.
struct BilateralJob
{
    SMTLaunchBlock frame;  // dst: the scratch result
    int radius, step;
    const uint16_t *luminance;
    float shares[3];   // ChannelSmooth
    float exponent;    // edge exponent (ImageSmooth, variance)
    float strength;    // VeilingGlare k
    float rangeConstant;
    int splineRow;
    MP_GaussKernelWork kernel;
};

// Filled in two stages: the effect's own fields by the entry point, then frame, radius, step,
// luminance and kernel by runBilateral. The luminance pointer is valid only until that call
// returns, because the plane is freed there.
BilateralJob g_job;

// Edge values (a / 65535)^e of a signed luminance difference d, stored at
// d + 65536, with a = d, or -d - 1 below 0 (the range weights' rule,
// bilateral_window.h).
float g_edge[2 * MP_TABLE_SIZE];

inline float rangeWeight(int d) { return MP_SignedRangeWeight(d); }
inline float edgeValue(int d) { return g_edge[d + MP_TABLE_SIZE]; }

void fillRange(int first, int end, float constant)
{
    // The signed range weights are one table for all four effects, so each table worker refills it
    // with its own constant on every run.
    MP_FillSignedRangeWeights(first, end, constant);
}

void MP_calcPixelChannelSmooth_LutWorker(TaskFuncParams t)
{
    fillRange(t.first, t.end, 0.05f);
}

// Spline table of the job's row, edge table of its exponent, range weights with 0.05.
void MP_calcPixelImageSmooth_LutWorker(TaskFuncParams t)
{
    const BilateralJob &job = *static_cast<const BilateralJob *>(t.work);
    MP_SplineRowTable(t.params->p[job.splineRow], MP_splineLut, t.first, t.end);
    for (int i = t.first; i < t.end; ++i) {
        // Difference 0 gives 0 for a positive exponent, and 65535 gives 1. With exponent 2, a
        // difference of half the range gives about 0.25.
        const float e = std::pow(float(i) / 65535.0f, job.exponent);
        g_edge[i + MP_TABLE_SIZE] = e;
        g_edge[-1 - i + MP_TABLE_SIZE] = e;
    }
    fillRange(t.first, t.end, 0.05f);
}

void MP_calcPixelVeilingGlare_LutWorker(TaskFuncParams t)
{
    const BilateralJob &job = *static_cast<const BilateralJob *>(t.work);
    MP_SplineRowTable(t.params->p[job.splineRow], MP_splineLut, t.first, t.end);
    // Strength 0 gives exponent 1, which leaves a difference as it is; strength 1 gives 0.5, a
    // square root that raises small differences the most.
    const float e = 1.0f - job.strength / 2.0f;
    for (int i = t.first; i < t.end; ++i)
        MP_workLut[i] = std::pow(float(i) / 65535.0f, e);
    fillRange(t.first, t.end, 0.01f);
}

// Running totals of one window: the weights, the weighted colours in 16-bit units and the weighted
// edge values. The zero defaults matter: a window that was not read has w = 0, which the workers
// test before dividing.
struct Sums
{
    float w = 0.0f, c[3] = {0.0f, 0.0f, 0.0f}, e = 0.0f;
};

// Edge is false for the channel and glare effects. Their table workers do not fill g_edge, so
// reading it there would pick up values from another run.
template <bool Edge>
inline Sums windowSums(const BilateralJob &job, const Params *p, bool pano, int x, int y, int l0)
{
    const int w = job.frame.width;
    Sums s;
    const MP_BilateralColourSums sums =
        MP_SumBilateralColours(x, y, w, job.frame.height, job.radius, job.step, p, pano, job.luminance,
                               job.frame.src, l0, rangeWeight, [&](float g, int d) {
                                   if (Edge)
                                       s.e += edgeValue(d) * g;
                               });
    s.w = sums.w;
    s.c[0] = sums.c[0];
    s.c[1] = sums.c[1];
    s.c[2] = sums.c[2];
    return s;
}

// The effect of one pixel in 16-bit units (plain) or in 0..1 (masked: o and
// the result scaled by 1/65535), from its samples c and the window sums.
template <Kind K>
inline void effectUnits(const BilateralJob &job, const Sums &s, int l0, const float *c, float *out, float unit)
{
    // unit = 65535 on the plain path (c in 16-bit units), 1 on the masked one.
    const float inv = 1.0f / s.w;
    // K is a template argument, so each instance has one live case. The callers have already
    // checked s.w > 0, which the division for inv relies on.
    switch (K) {
    case kChannel:
        for (int k = 0; k < 3; ++k) {
            // The window mean. The sums are in 16-bit units, so the masked path scales the mean
            // down to match c in 0..1.
            const float a = s.c[k] * inv * (unit == 1.0f ? MP_INV65535 : 1.0f);
            // A share of 0 keeps the channel and 1 replaces it with the mean, independently of the
            // other two channels.
            out[k] = a * job.shares[k] + c[k] * (1.0f - job.shares[k]);
        }
        break;
    case kImage: {
        // The weighted mean of the edge values: 0 in a flat window, where the mean colour is taken
        // in full, and nearer 1 among strong differences, where the pixel keeps more of itself.
        const float t = s.e * inv;
        const float v = MP_splineLut[l0];
        for (int k = 0; k < 3; ++k) {
            const float a = s.c[k] * inv * (unit == 1.0f ? MP_INV65535 : 1.0f);
            if (unit == 1.0f) {
                const float e = a * (1.0f - t) + c[k] * t;
                out[k] = e * v + c[k] * (1.0f - v);
            } else {
                // The masked formula multiplied out. With t = 0.25, v = 0.5, c = 40000 and a =
                // 20000 it gives 40000 * 0.625 + 0.375 * 20000 = 32500. The two forms can round
                // differently, so swapping one for the other may change output.
                out[k] = c[k] * (t * v + 1.0f - v) + v * (1.0f - t) * a;
            }
        }
        break;
    }
    case kGlare: {
        const float v = MP_splineLut[l0];
        const float kk = job.strength;
        for (int k = 0; k < 3; ++k) {
            const float a = s.c[k] * inv * (unit == 1.0f ? MP_INV65535 : 1.0f);
            float e;
            if (unit == 1.0f) {
                // The distance from the mean is raised to a power below 1 and then added on the
                // pixel's own side of the mean. At strength 1, c = 0.51 and a = 0.50 look up about
                // 0.1, so e becomes about 0.61 before the limit.
                const float pw = MP_workLut[MP_ClampIndex(std::fabs(c[k] - a) * 65535.0f, 65535)];
                e = c[k] >= a ? c[k] + pw : c[k] - pw;
                e = MP_Limit(e * kk + c[k] * (1.0f - kk), 0.0f, 1.0f);
            } else {
                // Here c and a are already in 16-bit units, so their difference is the table index
                // directly, but the table holds 0..1 and its value is scaled back by 65535 below.
                const float pw = c[k] >= a ? MP_workLut[MP_ClampIndex(c[k] - a, 65535)]
                                           : MP_workLut[MP_ClampIndex(a - c[k], 65535)];
                e = c[k] >= a ? c[k] + 65535.0f * pw : c[k] - 65535.0f * pw;
                e = MP_Limit(e * kk + c[k] * (1.0f - kk), 0.0f, 65535.0f);
            }
            // The mask mix as c + v (e - c): with e = c (strength 0, a flat
            // image) it gives c exactly, where e v + c (1 - v) can round to
            // one level below.
            out[k] = c[k] + v * (e - c[k]);
        }
        break;
    }
    case kVariance: {
        const float t = inv * s.e;
        // The 1 / w is folded into f, so f multiplies the raw colour sum rather than the mean: f *
        // sc is (1 - t) times the mean. Scaling sc by the mean's factor as well would divide
        // twice.
        const float f = inv * (1.0f - t);
        const float z = MP_splineLut[l0];
        for (int k = 0; k < 3; ++k) {
            const float sc = unit == 1.0f ? s.c[k] * MP_INV65535 : s.c[k];
            const float v = t * c[k] + f * sc;
            out[k] = z * v + (1.0f - z) * c[k];
        }
        break;
    }
    }
}

// Row worker for runs that need no composition with the source. It stays in 16-bit units
// throughout, so effectUnits gets unit = 65535 and its result is converted without rescaling.
template <Kind K>
void plainWorker(TaskFuncParams t)
{
    const BilateralJob &job = *static_cast<const BilateralJob *>(t.work);
    const bool pano = MP_UI_GetPanoramaMode() != 0;
    const int w = job.frame.width;
    MP_OP_ForEachPixel(t, job.frame, [&](int x, int y, const uint16_t *s, uint16_t *d) {
        const int l0 = job.luminance[int64_t(y) * w + x];
        const Sums sums = windowSums<K == kImage || K == kVariance>(job, t.params, pano, x, y, l0);
        // Written as a negated comparison so that a NaN weight also takes this branch. The source
        // pixel is copied, and the division by the weight is never reached.
        if (!(sums.w > 0.0f)) {
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
            return;
        }
        const float c[3] = {float(s[0]), float(s[1]), float(s[2])};
        float out[3];
        effectUnits<K>(job, sums, l0, c, out, 65535.0f);
        for (int k = 0; k < 3; ++k)
            d[k] = MP_UnitsToU16(out[k]);
    });
}

// Row worker for runs that need composition. It works in 0..1, because MP_OP_ComposeMasked takes
// the original and the effect as floats on that scale, and leaves blending and area weights to
// that call.
template <Kind K>
void maskedWorker(TaskFuncParams t)
{
    const BilateralJob &job = *static_cast<const BilateralJob *>(t.work);
    const bool pano = MP_UI_GetPanoramaMode() != 0;
    const int w = job.frame.width;
    const Params *p = t.params;
    MP_OP_ForEachPixel(t, job.frame, [&](int x, int y, const uint16_t *s, uint16_t *d) {
        const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
        // Outside every area the pixel is the source: no window is read there.
        const bool inside = p->geometry_needed == 0 ||
                            MP_calcGeometryMethodOpacity(x, y, job.frame.width, job.frame.height, 1, p) > 0.0f;
        // Stays all zero when the pixel lies outside the areas, so it must not reach effectUnits
        // in that case; both early returns below ensure this.
        Sums sums;
        const int l0 = job.luminance[int64_t(y) * w + x];
        if (inside)
            sums = windowSums<K == kImage || K == kVariance>(job, p, pano, x, y, l0);
        // Variance is left out on purpose: it falls through to the next test, which copies the
        // source words directly instead of passing them through float and back.
        if (!inside && K != kVariance) {
            // The composition's answer outside the areas: o through the conversion.
            for (int k = 0; k < 3; ++k)
                d[k] = MP_ToU16(o[k]);
            return;
        }
        if (!inside || !(sums.w > 0.0f)) {
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
            return;
        }
        float e[3], c[3];
        effectUnits<K>(job, sums, l0, o, e, 1.0f);
        MP_OP_ComposeMasked(c, o, e, x, y, job.frame, p);
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16Clamped(c[k]);
    });
}

// Memory from malloc must go back through free, not delete. With this deleter the plane is
// released on every return path of the driver.
struct FreeDeleter
{
    void operator()(void *p) const { std::free(p); }
};

// The shared driver: plane, scratch, areas, kernel table, tables, luminance,
// banded rows with progress after every band, copy.
template <Kind K>
int runBilateral(int width, int height, uint16_t *src, uint16_t *dst, Params *params, int radius, int step,
                 int comboRow, const char *kernel, MP_TaskFunc lutWorker)
{
    const size_t pixels = MP_PixelCount(width, height);
    // At least one element is requested, since malloc(0) may return null and an empty image would
    // then be reported as out of memory.
    std::unique_ptr<uint16_t, FreeDeleter> plane(
        static_cast<uint16_t *>(std::malloc(std::max<size_t>(pixels, 1) * sizeof(uint16_t))));
    // Three 16-bit samples take 6 bytes per pixel, so 4000 x 3000 pixels need 72,000,000 bytes.
    // The block belongs to the engine and is not freed here.
    uint16_t *result = plane ? static_cast<uint16_t *>(MP_GetBuffer(uint64_t(pixels) * 6u)) : nullptr;
    // The target has not been written at this point, so a failed allocation leaves it as it was.
    if (!plane || !result)
        return MP_OUTOFMEMORY;
    // The frame's target is the scratch block, not dst, so the row workers never overwrite pixels
    // that a neighbouring window still has to read.
    const SMTLaunchBlock head = MP_OP_PrepareFrame(width, height, src, result, params, comboRow, kernel);
    g_job.frame = head;
    g_job.radius = radius;
    g_job.step = step;
    g_job.luminance = plane.get();

    MP_OP_FillLuminancePlane(width, height, src, plane.get(), params);
    // lx comes from the untrimmed halo and may reach past r: every column the
    // window reads is filled.
    g_job.kernel.radius = radius;
    // With radius 20 and lx_max 24 this gives 24 columns, provided the cap is not lower; the cap
    // applies last and so limits both values.
    g_job.kernel.columns = std::min(std::max<int>(params->lx_max, radius), MP_GAUSS_KERNEL_HALF);
    g_job.kernel.factor = MP_GaussKernelFactor(radius);
    MP_OP_RunKernelTable(MP_calcGaussKernelTable_Worker, MP_OP_Task(params, &g_job.kernel), radius);

    const TaskFuncParams tfp = MP_OP_Task(params, &g_job);
    // Must come before the rows: they read the range, edge, spline and work tables this fills. The
    // task carries the job, where the worker finds its exponent, strength and spline row.
    MP_OP_RunTable(lutWorker, tfp);
    MP_OP_RunBandedRows(MP_OP_UseMasked(head, params) ? maskedWorker<K> : plainWorker<K>, tfp, height,
                        MP_PROGRESS_EVERY_BAND);
    // The first write to dst. The source is no longer needed by now, which is why src and dst may
    // be the same image.
    std::memcpy(dst, result, pixels * 6);
    return MP_SUCCESS;
}

} // namespace

int MP_calcPixelChannelSmooth(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    const MP_WindowRadius wr = MP_WindowRadiusOf(params->p[kChannelSmoothRowRadius][0], params);
    // Relies on the red, green and blue control rows being consecutive, in the order of the
    // samples in a pixel.
    for (int k = 0; k < 3; ++k)
        g_job.shares[k] = params->p[kChannelSmoothRowRed + k][0];
    return runBilateral<kChannel>(width, height, src, dst, params, wr.radius, wr.step, kChannelSmoothRowCombo,
                                  KernelName::MP_calcPixelChannelSmooth, MP_calcPixelChannelSmooth_LutWorker);
}

int MP_calcPixelImageSmooth(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    const MP_WindowRadius wr = MP_WindowRadiusOf(params->p[kImageSmoothRowRadius][0], params);
    // Maps 0..1 to 0.002..2. The small offset keeps the exponent above 0, so a zero difference
    // still has edge value 0; pow(0, 0) would be 1.
    g_job.exponent = (params->p[kImageSmoothRowSharpness][0] * 0.999f + 0.001f) * 2.0f;
    g_job.splineRow = kImageSmoothRowMask;
    return runBilateral<kImage>(width, height, src, dst, params, wr.radius, wr.step, kImageSmoothRowCombo,
                                KernelName::MP_calcPixelImageSmooth, MP_calcPixelImageSmooth_LutWorker);
}

int MP_calcPixelVeilingGlare(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    const MP_WindowRadius wr = MP_WindowRadiusOf(params->p[kVeilingGlareRowRadius][0], params);
    g_job.strength = params->p[kVeilingGlareRowStrength][0];
    g_job.splineRow = kVeilingGlareRowMask;
    return runBilateral<kGlare>(width, height, src, dst, params, wr.radius, wr.step, kVeilingGlareRowCombo,
                                KernelName::MP_calcPixelVeilingGlare, MP_calcPixelVeilingGlare_LutWorker);
}

// Scales the radius control to pixels at the current preview size and limits it to
// 1..MP_MAX_DN_KERNELSIZE. A control of 0 gives r = 0, which is raised to 1, so the window always
// has a positive radius.
int MP_DeNoiseVarianceRadius(const Params *p)
{
    const float r = p->p[kVarianceRowRadius][0] * float(MP_MAX_DN_KERNELSIZE) * p->previewscalingfactor *
                    p->unit_kernel_multiplier;
    // Preset values beyond the slider (or NaN) must not size the window.
    return std::max(1, MP_TruncClamp(r, 1, MP_MAX_DN_KERNELSIZE));  // NaN gives 0 there
}

int MP_calcPixelDeNoiseVariance(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    // The same mapping as in image smooth but without the doubling, so 0..1 becomes 0.001..1.
    g_job.exponent = params->p[kVarianceRowSharpness][0] * 0.999f + 0.001f;
    g_job.splineRow = kVarianceRowMask;
    // The window is read with step 1. The image smooth table worker is reused because this effect
    // needs the same three tables: spline, edge values and range weights with 0.05. A change to
    // that worker therefore affects both effects.
    return runBilateral<kVariance>(width, height, src, dst, params, MP_DeNoiseVarianceRadius(params), 1,
                                   kVarianceRowCombo, KernelName::MP_calcPixelDeNoiseVariance,
                                   MP_calcPixelImageSmooth_LutWorker);
}

MP_KernelRows MP_BilateralSmoothRows()
{
    static constexpr MP_NeutralCondition kNeutralImageSmooth[] = {MP_AtMost(1, 0.001f), MP_AtMost(3, 0.001f)};
    // Channel smooth declares no spline, in line with its table worker, which fills range weights
    // alone; the other three look up a mask value by luminance.
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelChannelSmooth).deviceDisabled(32).haloOf(MP_HaloScaledControl(500.0f))
            .areas(kChannelSmoothRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelImageSmooth).deviceDisabled(31).neutralWhen(kNeutralImageSmooth)
            .haloOf(MP_HaloScaledControl(500.0f)).spline(2).areas(kImageSmoothRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelVeilingGlare).deviceDisabled(30).haloOf(MP_HaloScaledControl(500.0f))
            .spline(2).areas(kVeilingGlareRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelDeNoiseVariance).deviceDisabled(37).haloOf(MP_HaloScaledControl(50.0f))
            .spline(2).areas(kVarianceRowAreas),
    };
    return MP_DeclarationsOf(declarations);
}
