// The relief operators. Phases of each: the luminance plane in the scratch
// buffer (the soft relief blurs a half-scale 16-bit plane first), the window
// weights (driver thread), the light power table (except the reflector, which
// takes its power per pixel), then the banded pixel phase straight into the
// target with progress after every band. Every output pixel reads only its
// own source pixel and the planes, so source and target may be one buffer.
#include "operators/artistic/relief_operators.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/box_blur.h"
#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/lookup_tables.h"
#include "engine/mp_types.h"
#include "engine/pixel_math.h"
#include "operators/artistic/relief_window.h"
#include "operators/lut_workers.h"
#include "operators/operator_frame.h"

namespace {

// The job shared by the operators below. A driver fills it through MP_ReliefBegin and then sets
// plane, radius and gain, plus colour or toning where its Op reads them, before runPixels starts
// the workers.
MP_ReliefJob g_relief;

// A slider, position or colour value as 0..1; NaN gives `nan`.
float unitValue(float v, float nan = 0.0f)
{
    // The fallback must be chosen before the range test, which would turn NaN into 0; positions
    // pass 0.5 here so that NaN means the centre.
    if (std::isnan(v))
        return nan;
    return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
}

// Light factor f of the light tuner, wax painting and foil: the table at the
// cosine of the lit normal.
inline float lightFactor(const MP_ReliefJob &job, float gx, float gy)
{
    // Reads the shared work table, so runPowerTable must have run with this operator's exponent
    // before the pixel phase.
    return MP_workLut[MP_ReliefIndex(MP_ReliefCosine(job, gx, gy))];
}

// Uses the record's own luminance weights; the result is on the same scale as v.
inline float lumOf(const Params *p, const float *v)
{
    return p->lumr * v[0] + p->lumg * v[1] + p->lumb * v[2];
}

// The rows of one relief worker. Op gives the centre luminance, the effect
// colour (masked path) and the plain write; the masked path takes the area
// weight first and leaves pixels outside every area as they were.
template <class Op, bool Masked>
void reliefRows(TaskFuncParams t)
{
    // Masked is a template argument, so the choice between the two paths is made once per run and
    // not per pixel. Op supplies the formulas; the slope and the area test are common to the
    // operators.
    const MP_ReliefJob &job = *static_cast<const MP_ReliefJob *>(t.work);
    const Params *p = t.params;
    const int w = job.frame.width, h = job.frame.height;
    MP_OP_ForEachPixel(t, job.frame, [&](int x, int y, const uint16_t *s, uint16_t *d) {
        const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
        if (Masked && p->geometry_needed != 0 &&
            !(MP_calcGeometryMethodOpacity(x, y, w, h, Op::kAreas, p) > 0.0f)) {
            // The source value is written out even though nothing changes, because the target may
            // be a separate buffer that does not hold the pixel yet.
            for (int k = 0; k < 3; ++k)
                d[k] = MP_ToU16(o[k]);
            return;
        }
        // The centre luminance is fetched first because both the slope and, in the reflector, the
        // strength of the light depend on it.
        const float l0 = Op::centre(job, p, int64_t(y) * w + x, o, Masked);
        float gx, gy;
        MP_ReliefSlope(job, p, x, y, l0, &gx, &gy);
        if (!Masked) {
            Op::plain(job, p, gx, gy, l0, s, o, d);
            return;
        }
        float e[3], c[3];
        Op::effect(job, p, gx, gy, l0, o, e);
        // The effect is computed at full strength in `e`; MP_OP_ComposeMasked then combines it
        // with the original `o` for this pixel.
        MP_OP_ComposeMasked(c, o, e, x, y, job.frame, p);
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16Clamped(c[k]);
    });
}

// ---- Light tuner and wax painting ---------------------------------------------------

template <bool FloatCentreWhenMasked>
struct LightOp
{
    static constexpr int kAreas = kReliefRowAreas;
    static float centre(const MP_ReliefJob &job, const Params *p, int64_t i, const float *o, bool masked)
    {
        // Wax painting takes the masked centre from the pixel's float colour; the light tuner and
        // the unmasked path read the prepared plane.
        return FloatCentreWhenMasked && masked ? lumOf(p, o) : job.plane[i];
    }
    // Multiplies the raw 16-bit values rather than the 0..1 colour: f = 0.5 on 40000 gives 20000.
    // The masked path needs the 0..1 form for composing, hence the separate effect().
    static void plain(const MP_ReliefJob &job, const Params *, float gx, float gy, float, const uint16_t *s,
                      const float *, uint16_t *d)
    {
        const float f = lightFactor(job, gx, gy);
        const float in[3] = {float(s[0]), float(s[1]), float(s[2])};
        for (int k = 0; k < 3; ++k)
            d[k] = MP_UnitsToU16(f * in[k]);
    }
    static void effect(const MP_ReliefJob &job, const Params *, float gx, float gy, float, const float *o, float *e)
    {
        const float f = lightFactor(job, gx, gy);
        for (int k = 0; k < 3; ++k)
            e[k] = f * o[k];
    }
};
using LightTunerOp = LightOp<false>;
using WaxPaintOp = LightOp<true>;

// ---- Foil --------------------------------------------------------------------------

struct PlasticsOp
{
    static constexpr int kAreas = kReliefRowAreas;
    static float centre(const MP_ReliefJob &job, const Params *, int64_t i, const float *, bool)
    {
        return job.plane[i];
    }
    static void effect(const MP_ReliefJob &job, const Params *, float gx, float gy, float, const float *o, float *e)
    {
        const float f = lightFactor(job, gx, gy);
        // The larger of colour and light wins in each channel, so the foil can brighten but not
        // darken. With f = 0.6 the colour (0.2, 0.7, 0.5) becomes (0.6, 0.7, 0.6).
        for (int k = 0; k < 3; ++k)
            e[k] = std::max(o[k], f);
    }
    // Goes through effect(), so a change to the formula reaches the masked and the plain path
    // alike.
    static void plain(const MP_ReliefJob &job, const Params *p, float gx, float gy, float l0, const uint16_t *,
                      const float *o, uint16_t *d)
    {
        float e[3];
        effect(job, p, gx, gy, l0, o, e);
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16Clamped(e[k]);
    }
};

// ---- Photo reflector ---------------------------------------------------------------

constexpr float kReflectorExponent = 4.001f;

// Adds coloured light to the pixel instead of multiplying it. The power is computed for each
// pixel, so this operator needs no table run beforehand.
struct ReflectorOp
{
    static constexpr int kAreas = kReflectorRowAreas;
    static float centre(const MP_ReliefJob &job, const Params *, int64_t i, const float *, bool)
    {
        return job.plane[i];
    }
    static void effect(const MP_ReliefJob &job, const Params *, float gx, float gy, float l0, const float *o,
                       float *e)
    {
        // The normal (gx, gy, 0.125).
        const float n = std::sqrt(gx * gx + gy * gy + 0.015625f);
        // The cosine between normal and light direction: their dot product over both lengths. The
        // 0.015625 in the length above is 0.125 squared, which also keeps n above zero on flat
        // ground.
        const float c = (gx * job.lightX + gy * job.lightY + 0.125f * job.lightZ) / (n * job.lightLength);
        // fabs keeps the base non-negative, as pow with a fractional exponent gives NaN below
        // zero. The factor l0 leaves black pixels unlit. On flat ground, with lightX = lightY = 0
        // and lightZ = lightLength = 0.15, c is 1 and a is about 0.428 * l0.
        const float a = job.lightLength * std::pow(std::fabs(c), kReflectorExponent) *
                        (1.0f + kReflectorExponent * 0.5f) * (0.95f * l0);
        for (int k = 0; k < 3; ++k)
            e[k] = o[k] + a * job.colour[k];
    }
    static void plain(const MP_ReliefJob &job, const Params *p, float gx, float gy, float l0, const uint16_t *,
                      const float *o, uint16_t *d)
    {
        float e[3];
        effect(job, p, gx, gy, l0, o, e);
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16Clamped(e[k]);
    }
};

// ---- Soft relief ------------------------------------------------------------------

// One toning pass from v: the direction of v + Q, scaled to the luminance of
// v, mixed with the shaded colour S by T.
inline void tonePass(const Params *p, const float *shaded, const float *v, const float *q, float t, float *out)
{
    // The luminance is taken from v before the tone is added, so adding q changes the direction of
    // the colour but not the brightness aimed at.
    const float y = lumOf(p, v);
    float u[3] = {v[0] + q[0], v[1] + q[1], v[2] + q[2]};
    const float len2 = u[0] * u[0] + u[1] * u[1] + u[2] * u[2];
    if (len2 > 0.0f) {
        const float len = std::sqrt(len2);
        for (int k = 0; k < 3; ++k)
            u[k] = u[k] / len;
    } else {
        // A zero vector has no direction, so an equal share per channel (about 1 / sqrt(3)) stands
        // in for it and gives a neutral grey.
        u[0] = u[1] = u[2] = 0.57734996f;
    }
    // Brings u to luminance y, weighted by t; the 0.001 keeps the divisor from being zero when u
    // has no luminance. With t = 0 the shaded colour comes back unchanged.
    const float scale = t * y / (lumOf(p, u) + 0.001f);
    for (int k = 0; k < 3; ++k)
        out[k] = shaded[k] * (1.0f - t) + u[k] * scale;
}

// Shades the pixel through the light table and then tones it. The slope gets a sharp centre
// luminance while the plane holds the blurred one.
struct SoftReliefOp
{
    static constexpr int kAreas = kSoftReliefRowAreas;
    // The unblurred pixel's own luminance.
    static float centre(const MP_ReliefJob &, const Params *p, int64_t, const float *o, bool)
    {
        return lumOf(p, o);
    }
    static void effect(const MP_ReliefJob &job, const Params *p, float gx, float gy, float, const float *o, float *e)
    {
        const float f = lightFactor(job, gx, gy);
        const float shaded[3] = {f * o[0], f * o[1], f * o[2]};
        float once[3];
        // The second pass starts from the first one's result but mixes with the same shaded colour
        // again, which turns the colour further towards the tone.
        tonePass(p, shaded, shaded, job.colour, job.toning, once);
        tonePass(p, shaded, once, job.colour, job.toning, e);
        // Limited here already, which is why plain() can store the values with MP_ToU16 instead of
        // the clamping variant.
        for (int k = 0; k < 3; ++k)
            e[k] = MP_ClampUnit(e[k]);
    }
    static void plain(const MP_ReliefJob &job, const Params *p, float gx, float gy, float l0, const uint16_t *,
                      const float *o, uint16_t *d)
    {
        float e[3];
        effect(job, p, gx, gy, l0, o, e);
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16(e[k]);
    }
};

// The soft relief's half-scale luminance (R wr + G wg + B wb) >> 15.
struct HalfLuminanceWork
{
    int width;
    const uint16_t *src;
    // Signed 16-bit values, kept within 0..32767; the box blur works on them in place before they
    // become floats.
    int16_t *half;
    float *plane;
};

// The shift by 15 removes the 14 weight bits and halves the value: with weights adding up to
// 16384, white gives (16384 * 65535) >> 15 = 32767.
void MP_calcSoftReliefHalfLuminance_Worker(TaskFuncParams t)
{
    const HalfLuminanceWork &work = *static_cast<const HalfLuminanceWork *>(t.work);
    const Params *p = t.params;
    const int64_t wr = MP_Weight14(p->lumr), wg = MP_Weight14(p->lumg), wb = MP_Weight14(p->lumb);
    for (int y = t.first; y < t.end; ++y)
        for (int x = 0; x < work.width; ++x) {
            const int64_t i = int64_t(y) * work.width + x;
            const uint16_t *s = work.src + i * 3;
            const int64_t l = MP_ShiftRightFloor(wr * s[0] + wg * s[1] + wb * s[2], 15);
            // Weights adding up to 16385 would already lift white to 32769, which wraps to a
            // negative number in int16_t; the clamp prevents that.
            work.half[i] = int16_t(std::clamp<int64_t>(l, 0, 32767));
        }
}

// The blurred half-scale plane as floats, value * 2^-15.
void MP_calcSoftReliefFloatPlane_Worker(TaskFuncParams t)
{
    const HalfLuminanceWork &work = *static_cast<const HalfLuminanceWork *>(t.work);
    for (int y = t.first; y < t.end; ++y)
        for (int x = 0; x < work.width; ++x) {
            const int64_t i = int64_t(y) * work.width + x;
            work.plane[i] = float(work.half[i]) * (1.0f / 32768.0f);
        }
}

// ---- Drivers ----------------------------------------------------------------------

bool validCall(int width, int height, const uint16_t *src, const uint16_t *dst, const Params *params)
{
    // Each driver calls this before it takes a buffer or changes the shared job, so a rejected
    // call leaves both as they were.
    return src && dst && params && width > 0 && height > 0;
}

// One float per pixel, with the size computed in 64 bits. The memory belongs to the engine's
// buffer and the drivers do not free it; null means it could not be had.
float *scratchPlane(int width, int height)
{
    return static_cast<float *>(MP_GetBuffer(uint64_t(width) * uint64_t(height) * 4));
}

// g_relief must be complete at this point: the frame decides between the masked and the plain
// rows, and the workers read the remaining fields.
template <class Op>
void runPixels(Params *params, int height)
{
    const TaskFuncParams tfp = MP_OP_Task(params, &g_relief);
    MP_OP_RunBandedRows(MP_OP_UseMasked(g_relief.frame, params) ? reliefRows<Op, true> : reliefRows<Op, false>, tfp,
                        height, MP_PROGRESS_EVERY_BAND);
}

void runPowerTable(Params *params, float exponent)
{
    // The fields sit on this function's stack, so the table has to be finished when MP_OP_RunTable
    // returns.
    SMTPowerLutFields fields{};
    fields.powExponent = exponent;
    MP_OP_RunTable(MP_calcLightPowLut_Worker, MP_OP_Task(params, &fields));
}

// Light tuner, wax painting and foil share their controls: radius, exponent
// p * 2 + 0.001, light position (times `spread` from the centre), lz 0.1.
template <class Op>
int runShading(int width, int height, uint16_t *src, uint16_t *dst, Params *params, const char *kernel,
               MP_ReliefWeights weights, float gain, float spread)
{
    if (!validCall(width, height, src, dst, params))
        return MP_ZEROPOINTER;
    float *plane = scratchPlane(width, height);
    if (!plane)
        return MP_OUTOFMEMORY;
    const float *pos = params->p[kReliefRowPosition];
    // A position of 0..1 becomes an offset from the centre: 0.8 with a spread of 0.5 gives 0.15.
    MP_ReliefBegin(g_relief, width, height, src, dst, params, kReliefRowCombo, kernel,
                   (unitValue(pos[0], 0.5f) - 0.5f) * spread, (unitValue(pos[1], 0.5f) - 0.5f) * spread, 0.1f);
    g_relief.plane = plane;
    g_relief.radius = MP_ReliefRadius(unitValue(params->p[kReliefRowRadius][0]), 50.0f, params);
    g_relief.gain = gain;
    // The plane must be complete before the pixel phase. Neighbours are read from it and not from
    // the source, whose pixels may already be overwritten when both buffers are one.
    MP_OP_FillUnitLuminancePlane(width, height, src, plane, params);
    MP_FillReliefWeights(weights, g_relief.radius, params);
    // The added 0.001 keeps the exponent above zero; the slider covers 0.001 to 2.001, and 0.5
    // gives 1.001.
    runPowerTable(params, unitValue(params->p[kReliefRowSharpness][0]) * 2.0f + 0.001f);
    runPixels<Op>(params, height);
    return MP_SUCCESS;
}

} // namespace

// Differs from wax painting in its Gaussian window, a gain of 1 instead of 10 and half the light
// travel.
int MP_calcPixelLightTuner(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runShading<LightTunerOp>(width, height, src, dst, params, KernelName::MP_calcPixelLightTuner,
                                    MP_ReliefWeights::Gaussian, 1.0f, 0.5f);
}

// Also run by Polygonize on its own render buffer, with source and target the same. Its inverse
// weights and gain of 10 must stay in step with the look expected there.
int MP_calcPixelWaxPaint(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runShading<WaxPaintOp>(width, height, src, dst, params, KernelName::MP_calcPixelWaxPaint,
                                  MP_ReliefWeights::Inverse, 10.0f, 1.0f);
}

// Takes the window, gain and light travel of wax painting; what sets it apart is the Op, which
// lays the light over the colour as a maximum.
int MP_calcPixelPlastics(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runShading<PlasticsOp>(width, height, src, dst, params, KernelName::MP_calcPixelPlastics,
                                  MP_ReliefWeights::Inverse, 10.0f, 1.0f);
}

int MP_calcPixelAddReflector(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    if (!validCall(width, height, src, dst, params))
        return MP_ZEROPOINTER;
    float *plane = scratchPlane(width, height);
    if (!plane)
        return MP_OUTOFMEMORY;
    const float *pos = params->p[kReflectorRowPosition];
    MP_ReliefBegin(g_relief, width, height, src, dst, params, kReflectorRowCombo, KernelName::MP_calcPixelAddReflector,
                   (unitValue(pos[0], 0.5f) - 0.5f) * 0.5f, (unitValue(pos[1], 0.5f) - 0.5f) * 0.5f, 0.15f);
    g_relief.plane = plane;
    // There is no radius slider here: the full control value 1.0 stands for kReflectorRadius, the
    // constant the kernel declaration uses for its halo too.
    g_relief.radius = MP_ReliefRadius(1.0f, kReflectorRadius, params);
    g_relief.gain = 1.0f;
    const float *colour = params->p[kReflectorRowColour];
    const float f[3] = {unitValue(colour[2]), unitValue(colour[3]), unitValue(colour[4])};
    // Scales the colour so that its largest channel comes close to 1, leaving its strength out of
    // the effect: (0.5, 0.25, 0) becomes about (0.998, 0.499, 0). The 0.001 avoids dividing by
    // zero for black, which then adds no light.
    const float largest = MP_fmax(MP_fmax(f[0], f[1]), f[2]) + 0.001f;
    for (int k = 0; k < 3; ++k)
        g_relief.colour[k] = f[k] / largest;
    MP_OP_FillUnitLuminancePlane(width, height, src, plane, params);
    MP_FillReliefWeights(MP_ReliefWeights::Gaussian, g_relief.radius, params);
    runPixels<ReflectorOp>(params, height);
    return MP_SUCCESS;
}

int MP_calcPixelSoftRelief(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    if (!validCall(width, height, src, dst, params))
        return MP_ZEROPOINTER;
    float *plane = scratchPlane(width, height);
    // `half` is requested only when the plane was obtained, so the return below has no allocation
    // of its own to free.
    int16_t *half = plane ? static_cast<int16_t *>(std::malloc(MP_PixelCount(width, height) * 2)) : nullptr;
    if (!plane || !half)
        return MP_OUTOFMEMORY;
    const float *light = params->p[kSoftReliefRowLight];
    MP_ReliefBegin(g_relief, width, height, src, dst, params, kSoftReliefRowCombo, KernelName::MP_calcPixelSoftRelief,
                   (unitValue(light[0], 0.5f) - 0.5f) * 0.95f, (unitValue(light[1], 0.5f) - 0.5f) * 0.95f, 0.1f);
    g_relief.plane = plane;
    g_relief.radius = MP_ReliefRadius(unitValue(params->p[kSoftReliefRowRadius][0]), 50.0f, params);
    g_relief.gain = 40.0f;
    g_relief.toning = unitValue(params->p[kSoftReliefRowToning][0]);
    const float *tone = params->p[kSoftReliefRowTone];
    for (int k = 0; k < 3; ++k)
        g_relief.colour[k] = unitValue(tone[2 + k]);
    // The blur size as a share of the longer side, from 0.001 to 0.051, so it follows the
    // picture's dimensions.
    const float smoothing = unitValue(params->p[kSoftReliefRowSmoothing][0]) * 0.05f + 0.001f;

    HalfLuminanceWork work{width, src, half, plane};
    // The plane is built in three steps: 16-bit luminance into `half`, the blur there, then the
    // conversion to floats in `plane`.
    MP_OP_RunRows(MP_calcSoftReliefHalfLuminance_Worker, MP_OP_Task(params, &work), height);
    // Two wrapping box passes in place; without memory (or below radius 1)
    // the plane stays unblurred.
    Params *blur = static_cast<Params *>(std::calloc(1, sizeof(Params)));
    if (blur) {
        // Halving, truncating and doubling makes the size even: a longer side of 5900 with
        // smoothing 0.026 gives 76.7, so 76 and a size of 152. The separate zeroed record keeps
        // these blur settings out of the caller's controls.
        blur->p[kBlurRowSize][0] = float(2 * int(MP_fmax(float(width), float(height)) * smoothing * 0.5f));
        blur->p[kBlurRowPasses][0] = 2.0f;
        MP_BlurShortBufferSeamless(width, height, half, half, 2, 2, blur);
        std::free(blur);
    }
    MP_OP_RunRows(MP_calcSoftReliefFloatPlane_Worker, MP_OP_Task(params, &work), height);
    MP_FillReliefWeights(MP_ReliefWeights::Inverse, g_relief.radius, params);
    // A flatter range than in the other shading operators: 0.001 to 1.501.
    runPowerTable(params, unitValue(params->p[kSoftReliefRowSharpness][0]) * 1.5f + 0.001f);
    runPixels<SoftReliefOp>(params, height);
    std::free(half);
    return MP_SUCCESS;
}

MP_KernelRows MP_ReliefRows()
{
    // The halo factors repeat the radius limits of the drivers, 50 for those with a slider and
    // kReflectorRadius for the reflector. A changed radius has to be changed here as well.
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelLightTuner).deviceDisabled(16).haloOf(MP_HaloScaledControl(50.0f))
            .areas(kReliefRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelWaxPaint).deviceDisabled(15).haloOf(MP_HaloScaledControl(50.0f))
            .areas(kReliefRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelPlastics).deviceDisabled(14).haloOf(MP_HaloScaledControl(50.0f))
            .areas(kReliefRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelAddReflector).deviceDisabled(13).haloOf(MP_HaloScaled(kReflectorRadius))
            .areas(kReflectorRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelSoftRelief).haloOf(MP_HaloScaledControl(50.0f))
            .areas(kSoftReliefRowAreas),
    };
    return MP_DeclarationsOf(declarations);
}
