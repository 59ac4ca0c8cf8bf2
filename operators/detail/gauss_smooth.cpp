// Gaussian smoothing and aura.
#include "operators/detail/gauss_smooth.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/box_blur.h"
#include "engine/engine_settings.h"
#include "engine/image_utils.h"
#include "engine/lookup_tables.h"
#include "engine/mp_types.h"
#include "operators/lut_workers.h"
#include "operators/named_controls.h"
#include "operators/operator_frame.h"

namespace {

// One record serves both operators. The driver fills it before the rows start, and the workers get
// it through t.work and only read it.
struct GaussJob
{
    SMTLaunchBlock frame;
    // Borrowed RGB48 image of the frame's size, three samples per pixel without row padding. It
    // must stay allocated until the last band is done.
    const uint16_t *blurred;
    // At 0 the darkened pixel stays as it is, at 1 the full screen result replaces it. Smoothing
    // neither sets nor reads it.
    float intensity;         // aura a
    SMTPowerLutFields pow;   // aura darkening exponent
};

GaussJob g_job;

// Without a mask no pixel position matters, so the rows are walked as one flat run of samples.
void MP_calcPixelGaussSmooth_PlainWorker(TaskFuncParams t)
{
    // Sample range of the band: at width 100, rows 2 to 4 (first 2, end 5) are samples 600 to
    // 1499. The 64-bit products keep large images from overflowing the index.
    const GaussJob &job = *static_cast<const GaussJob *>(t.work);
    const int64_t begin = int64_t(t.first) * job.frame.width * 3, stop = int64_t(t.end) * job.frame.width * 3;
    for (int64_t i = begin; i < stop; ++i)
        job.frame.dst[i] = MP_ToU16(MP_ToFloat(job.blurred[i]));
}

// Takes the blurred pixel as the effect and lets MP_OP_ComposeMasked lay it over the source pixel,
// so blend settings and areas act on the finished blur and not on its input.
void MP_calcPixelGaussSmooth_MaskedWorker(TaskFuncParams t)
{
    const GaussJob &job = *static_cast<const GaussJob *>(t.work);
    const int w = job.frame.width;
    MP_OP_ForEachPixel(t, job.frame, [&](int x, int y, const uint16_t *s, uint16_t *d) {
        const uint16_t *b = job.blurred + (int64_t(y) * w + x) * 3;
        const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
        const float e[3] = {MP_ToFloat(b[0]), MP_ToFloat(b[1]), MP_ToFloat(b[2])};
        float c[3];
        MP_OP_ComposeMasked(c, o, e, x, y, job.frame, t.params);
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16Clamped(c[k]);
    });
}

inline float auraValue(float d, float b, float a)
{
    const float s = 1.0f - (1.0f - b) * (1.0f - d);
    return MP_ClampUnit(d + a * (s - d));
}

// Looks the darkened sample up by the raw 16-bit source value, so MP_workLut must be complete
// before the first band. Working in place is fine: each sample is read before it is written, and
// the neighbours went into the blur earlier.
void MP_calcPixelGaussAura_PlainWorker(TaskFuncParams t)
{
    const GaussJob &job = *static_cast<const GaussJob *>(t.work);
    const int64_t begin = int64_t(t.first) * job.frame.width * 3, stop = int64_t(t.end) * job.frame.width * 3;
    for (int64_t i = begin; i < stop; ++i)
        job.frame.dst[i] = MP_ToU16(auraValue(MP_workLut[job.frame.src[i]], MP_ToFloat(job.blurred[i]), job.intensity));
}

void MP_calcPixelGaussAura_MaskedWorker(TaskFuncParams t)
{
    const GaussJob &job = *static_cast<const GaussJob *>(t.work);
    const int w = job.frame.width;
    MP_OP_ForEachPixel(t, job.frame, [&](int x, int y, const uint16_t *s, uint16_t *d) {
        const uint16_t *b = job.blurred + (int64_t(y) * w + x) * 3;
        float o[3], e[3], c[3];
        for (int k = 0; k < 3; ++k) {
            o[k] = MP_ToFloat(s[k]);
            // The table index is won back from the float sample, and the clamp holds it within the
            // 65536 entries. The darkening goes into the effect only, so o stays the undarkened
            // source for the composition.
            e[k] = auraValue(MP_workLut[MP_ClampIndex(65535.0f * o[k], 65535)], MP_ToFloat(b[k]), job.intensity);
        }
        MP_OP_ComposeMasked(c, o, e, x, y, job.frame, t.params);
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16Clamped(c[k]);
    });
}

// Adapter for the shared power table worker, which gets the exponent fields as its work pointer
// and not the whole job. The copy keeps the table range of t and changes that pointer alone.
void MP_calcAuraPowLut_Worker(TaskFuncParams t)
{
    const GaussJob &job = *static_cast<const GaussJob *>(t.work);
    TaskFuncParams inner = t;
    inner.work = const_cast<SMTPowerLutFields *>(&job.pow);
    MP_calcPowLut_Worker(inner);
}

// The images come from malloc, so they have to go back through free and not through delete.
struct FreeDeleter
{
    void operator()(void *p) const { std::free(p); }
};
using Image = std::unique_ptr<uint16_t, FreeDeleter>;

// Six bytes per pixel. The minimum of one pixel keeps malloc from being asked for 0 bytes, where
// it may return null, so null here means that memory ran out.
Image allocImage(int width, int height)
{
    return Image(static_cast<uint16_t *>(std::malloc(std::max<size_t>(MP_PixelCount(width, height), 1) * 6)));
}

// The aura on a blurred image the caller has; temp null blurs without one.
int runAura(int passes, int width, int height, uint16_t *src, uint16_t *dst, int srcBytes, int dstBytes,
            Params *params, uint16_t *blurred, uint16_t *temp, bool withTemp)
{
    // Kept aside because the record's rows are cleared further down, while the black and white
    // point step still needs the caller's areas.
    float areas[12];
    std::memcpy(areas, params->p[kGaussAuraRowAreas], sizeof(areas));
    const int k = MP_GaussBlurSize(params->p[kGaussAuraRowRadius][0], width, height);
    // Blurred before anything touches the record: a failed blur (an
    // unfilled image would pass for a result) leaves target and record as they were.
    const int blur = withTemp
                         ? MP_MT_BlurRGB48BufferKernelSizeWithTemp(k, passes, width, height, src, blurred, 6, 6, temp)
                         : MP_MT_BlurRGB48BufferKernelSize(k, passes, width, height, src, blurred, 6, 6);
    if (blur != MP_SUCCESS)
        return MP_OUTOFMEMORY;

    // Has to come before the rows are cleared, since the combo row is read from the record here.
    const SMTLaunchBlock head =
        MP_OP_PrepareFrame(width, height, src, dst, params, kGaussAuraRowCombo, KernelName::MP_calcPixelGaussAura);
    g_job.frame = head;
    g_job.blurred = blurred;
    g_job.intensity = params->p[kGaussAuraRowIntensity][0];
    // A slider of 0..1 gives an exponent of 1..4, for example 0.5 gives 2.5. Exponent 1 means no
    // darkening.
    g_job.pow.powExponent = params->p[kGaussAuraRowDarken][0] * 3.0f + 1.0f;
    const TaskFuncParams tfp = MP_OP_Task(params, &g_job);
    MP_OP_RunTable(MP_calcAuraPowLut_Worker, tfp);
    MP_OP_RunBandedRows(MP_OP_UseMasked(head, params) ? MP_calcPixelGaussAura_MaskedWorker
                                                      : MP_calcPixelGaussAura_PlainWorker,
                        tfp, height, MP_PROGRESS_EVERY_4TH);

    // The record is reused for the next operator, whose rows have other meanings, so no aura value
    // may remain. The aura's own controls have all been used by now.
    for (int r = 0; r <= 10; ++r)
        std::memset(params->p[r], 0, sizeof(params->p[r]));
    MP_NamedControls stretch(*params, KernelName::MP_calcPixelautomaticbwpoint);
    stretch.combo()[1] = 100.0f;
    std::memcpy(stretch.areas(), areas, sizeof(areas));
    // Measured on the finished aura, before the next call stretches the same image in place.
    MP_UI_GetMinMaxLuminance(float(width), float(height), dst, &params->lummin, &params->lummax);
    MP_RunNamedDriver(stretch, width, height, dst, dst, srcBytes, dstBytes);
    return MP_SUCCESS;
}

} // namespace

// The exponent above 1 gives finer control at small slider values. With slider 0.5 and a shorter
// side of 1000, 0.406 * 1000 * 0.48 is cut to 194; slider 1 gives about 480.
int MP_GaussBlurSize(float slider, int width, int height)
{
    const float p = float(std::pow(slider, 1.3f));
    return MP_TruncClamp(p * float(std::min(width, height)) * 0.48f, 0, 1 << 20);
}

int MP_calcPixelGaussSmooth(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    Image blurred = allocImage(width, height);
    if (!blurred)
        return MP_OUTOFMEMORY;
    const int k = MP_GaussBlurSize(params->p[kGaussSmoothRowRadius][0], width, height);
    const SMTLaunchBlock head =
        MP_OP_PrepareFrame(width, height, src, dst, params, kGaussSmoothRowCombo, KernelName::MP_calcPixelGaussSmooth);
    // An unfilled blurred image would pass for a result: a failed blur fails the run.
    if (MP_MT_BlurRGB48BufferKernelSize(k, 4, width, height, src, blurred.get(), 6, 6) != MP_SUCCESS)
        return MP_OUTOFMEMORY;
    g_job.frame = head;
    // Only lent to the job: the image is freed when this function returns, so the banded run has
    // to be finished by then, and the next run must set the pointer anew.
    g_job.blurred = blurred.get();
    MP_OP_RunBandedRows(MP_OP_UseMasked(head, params) ? MP_calcPixelGaussSmooth_MaskedWorker
                                                      : MP_calcPixelGaussSmooth_PlainWorker,
                        MP_OP_Task(params, &g_job), height, MP_PROGRESS_EVERY_BAND);
    return MP_SUCCESS;
}

// Supplies and frees the blurred image itself and has the blur run without a caller's temporary.
int MP_calcPixelGaussAura(int passes, int width, int height, uint16_t *src, uint16_t *dst, int srcBytes,
                          int dstBytes, Params *params)
{
    Image blurred = allocImage(width, height);
    if (!blurred)
        return MP_OUTOFMEMORY;
    return runAura(passes, width, height, src, dst, srcBytes, dstBytes, params, blurred.get(), nullptr, false);
}

// Lets a caller reuse its buffers over several runs. Both stay the caller's property, and blurred
// is overwritten.
int MP_calcPixelGaussAura_WithBuffers(int passes, int width, int height, uint16_t *src, uint16_t *dst, int srcBytes,
                                      int dstBytes, Params *params, uint16_t *blurred, uint16_t *temp)
{
    if (!blurred || !temp)
        return MP_OUTOFMEMORY;
    return runAura(passes, width, height, src, dst, srcBytes, dstBytes, params, blurred, temp, true);
}

// Both need the whole image because the blur size comes from its shorter side; a stripe would get
// another size. The aura also measures its luminance range over all pixels.
MP_KernelRows MP_GaussSmoothRows()
{
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelGaussSmooth).haloOf(MP_HaloConstant(0)).areas(kGaussSmoothRowAreas)
            .with(MP_KernelWholeImage),
        MP_KERNEL_DECLARATION_LEAD(MP_calcPixelGaussAura, 4).haloOf(MP_HaloConstant(0)).areas(kGaussAuraRowAreas)
            .with(MP_KernelWholeImage),
    };
    return MP_DeclarationsOf(declarations);
}
