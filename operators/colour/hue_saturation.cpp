// HSL and AdjustHSL: one banded row phase each (HSL after its mask table).
// Results are written clamped: a mask curve may leave 0..1.
#include "operators/colour/hue_saturation.h"

#include <cmath>

#include "engine/engine_settings.h"
#include "engine/lookup_tables.h"
#include "engine/kernel_names.h"
#include "engine/mp_types.h"
#include "operators/color_look_support.h"
#include "operators/lut_workers.h"
#include "operators/operator_frame.h"

namespace {

struct HSLJob
{
    SMTLaunchBlock frame;
    float hue;         // row 0 - 0.5; the workers turn it into degrees
    float saturation;  // row 1 * 2 - 1
    float value;       // row 2 * 2 - 1
    float tolerance;   // AdjustHSL: 0.55 (soft) .. 0.95 (sharp)
    float target[3];   // AdjustHSL: the target colour
};

// Shared by HSL and AdjustHSL, so the two must not run at once. HSL sets neither tolerance nor
// target and does not read them.
HSLJob g_hsl;

// ---- HSL ----------------------------------------------------------------------------

inline void hslPixel(const float *o, const HSLJob &job, const Params *p, float *e)
{
    const float y = p->lumr * o[0] + p->lumg * o[1] + p->lumb * o[2];
    // The pixel's luminance looks up how strongly it is changed: 1 takes the adjusted colour, 0
    // keeps the original. The table is the one MP_calcPixelHSL builds before the rows.
    const float f = MP_splineLut[MP_OP_WrapIndex(y * 65535.0f)];
    const MP_HSV hsv = MP_OP_ToHSV(o[0], o[1], o[2]);
    // The shifts are added, not scaled: a value of 0.4 with a shift of 0.25 becomes 0.65, and the
    // limit catches anything past 0 or 1.
    const float v = MP_Limit(hsv.v + job.value, 0.0f, 1.0f);
    const float s = MP_OP_LimitSaturation(hsv.s + job.saturation);
    // Not wrapped here: a hue of 350 with the largest shift is passed to MP_OP_FromHSV as 530.
    const float h = hsv.h + job.hue * 360.0f;
    float c[3] = {o[0], o[1], o[2]};
    MP_OP_FromHSV(c, h, s, v);
    for (int k = 0; k < 3; ++k)
        e[k] = f * c[k] + (1.0f - f) * o[k];
}

void MP_calcPixelHSL_Worker(TaskFuncParams t)
{
    const HSLJob &job = *static_cast<const HSLJob *>(t.work);
    MP_OP_PlainRows<MP_WRITE_CLAMPED>(
        t, job.frame, [&](const uint16_t *, const float *o, float *e) { hslPixel(o, job, t.params, e); });
}

void MP_calcPixelHSL_LayerWorker(TaskFuncParams t)
{
    const HSLJob &job = *static_cast<const HSLJob *>(t.work);
    MP_OP_MaskedRows<MP_WRITE_TRUNC>(
        t, job.frame, [&](const uint16_t *, const float *o, float *e) { hslPixel(o, job, t.params, e); });
}

// ---- AdjustHSL --------------------------------------------------------------------

inline void adjustPixel(const float *o, const HSLJob &job, const MP_HSV &target, float *e)
{
    const MP_HSV hsv = MP_OP_ToHSV(o[0], o[1], o[2]);
    float d = std::fabs(target.h - hsv.h);
    // Takes the shorter way round the hue circle: 350 against 10 differs by 340, which becomes 20.
    d = MP_fmin(d, 360.0f - d);
    const float tau = job.tolerance;
    // Scaled so that an exact hue match gives 1. With tau = 0.95 the weight reaches 0 at a
    // distance of 18 degrees, with 0.55 at 162. tau must stay below 1 or the divisor vanishes.
    float w = MP_fmax(0.0f, (1.0f - d / 360.0f) - tau) / (1.0f - tau);
    // Hue alone is not enough: the weight also shrinks as saturation and value move away from the
    // target.
    w = w * (1.0f - std::fabs(target.s - hsv.s));
    w = w * (1.0f - std::fabs(target.v - hsv.v));
    // A full match with the largest shift moves the value by a quarter at most.
    const float v = MP_Limit(hsv.v + w * job.value * 0.25f, 0.0f, 1.0f);
    // Saturation is scaled rather than shifted, so a pixel with saturation 0 stays there. At w = 1
    // the largest shift triples it before the limit.
    const float s = MP_OP_LimitSaturation(hsv.s + hsv.s * (w * job.saturation) * 2.0f);
    const float h = hsv.h + w * (job.hue * 360.0f);
    e[0] = o[0];
    e[1] = o[1];
    e[2] = o[2];
    MP_OP_FromHSV(e, h, s, v);
}

void MP_calcPixelAdjustHSL_Worker(TaskFuncParams t)
{
    const HSLJob &job = *static_cast<const HSLJob *>(t.work);
    // The target is the same for all pixels, so it is converted once per task and not in the pixel
    // loop.
    const MP_HSV target = MP_OP_ToHSV(job.target[0], job.target[1], job.target[2]);
    MP_OP_PlainRows<MP_WRITE_CLAMPED>(
        t, job.frame, [&](const uint16_t *, const float *o, float *e) { adjustPixel(o, job, target, e); });
}

void MP_calcPixelAdjustHSL_LayerWorker(TaskFuncParams t)
{
    const HSLJob &job = *static_cast<const HSLJob *>(t.work);
    const MP_HSV target = MP_OP_ToHSV(job.target[0], job.target[1], job.target[2]);
    MP_OP_MaskedRows<MP_WRITE_TRUNC>(
        t, job.frame, [&](const uint16_t *, const float *o, float *e) { adjustPixel(o, job, target, e); });
}

void readShifts(const Params *p, int hueRow)
{
    g_hsl.hue = p->p[hueRow][0] - 0.5f;
    g_hsl.saturation = p->p[hueRow + 1][0] * 2.0f - 1.0f;
    g_hsl.value = p->p[hueRow + 2][0] * 2.0f - 1.0f;
}

} // namespace

int MP_calcPixelHSL(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    g_hsl.frame = MP_OP_PrepareFrame(width, height, src, dst, params, kHSLRowBlend, KernelName::MP_calcPixelHSL);
    readShifts(params, kHSLRowHue);
    const TaskFuncParams tfp = MP_OP_Task(params, &g_hsl);
    // Has to come before the rows: hslPixel reads this table for every pixel.
    MP_OP_RunTable(MP_calcSplineLutRow3_Worker, tfp);
    MP_OP_RunLookRows(MP_calcPixelHSL_Worker, MP_calcPixelHSL_LayerWorker, tfp, g_hsl.frame, MP_PROGRESS_EVERY_8TH);
    return MP_SUCCESS;
}

int MP_calcPixelAdjustHSL(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    g_hsl.frame =
        MP_OP_PrepareFrame(width, height, src, dst, params, kAdjustHSLRowBlend, KernelName::MP_calcPixelAdjustHSL);
    readShifts(params, kAdjustHSLRowHue);
    // The tenth root makes the control rise steeply at its low end: 0 gives 0.55, 0.01 already
    // about 0.80, 0.5 about 0.92 and 1 gives 0.95. For controls in 0..1 the result stays below 1,
    // which adjustPixel divides by the distance to.
    g_hsl.tolerance = float(std::pow(params->p[kAdjustHSLRowTolerance][0], 0.1)) * 0.4f + 0.55f;
    // The target colour sits in columns 2 to 4 of its row.
    for (int c = 0; c < 3; ++c)
        g_hsl.target[c] = params->p[kAdjustHSLRowTarget][2 + c];
    MP_OP_RunLookRows(MP_calcPixelAdjustHSL_Worker, MP_calcPixelAdjustHSL_LayerWorker, MP_OP_Task(params, &g_hsl),
                      g_hsl.frame, MP_PROGRESS_EVERY_8TH);
    return MP_SUCCESS;
}

MP_KernelRows MP_HueSaturationRows()
{
    // Rows 0 to 2 are the shifts, neutral around 0.5. These literal indices, and the 3 given to
    // spline below, have to follow the order of the HSL rows.
    static constexpr MP_NeutralCondition kNeutralHSL[] = {
        MP_InRange(0, 2, 0.499f, 0.501f), MP_AtMost(4, 0.001f),
    };
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelHSL).neutralWhen(kNeutralHSL).haloOf(MP_HaloConstant(0)).spline(3)
            .areas(kHSLRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelAdjustHSL).haloOf(MP_HaloConstant(0)).areas(kAdjustHSLRowAreas),
    };
    return MP_DeclarationsOf(declarations);
}
