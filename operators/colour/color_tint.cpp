// Colour tint and red eyes: per-pixel operators in one banded row phase
// (colour tint after its mask-curve table).
#include "operators/colour/color_tint.h"

#include "engine/lookup_tables.h"
#include "engine/kernel_names.h"
#include "engine/mp_types.h"
#include "engine/pixel_math.h"
#include "operators/color_look_support.h"
#include "operators/lut_workers.h"
#include "operators/operator_frame.h"

namespace {

// ---- Colour tint ------------------------------------------------------------------

struct ColorTintJob
{
    SMTLaunchBlock frame;
    float amount;  // a, the bleach
};

ColorTintJob g_tint;

// The mask curve of row 1 into the curve table MP_workLut.
void MP_calcSplineLutRow1B_Worker(TaskFuncParams t)
{
    MP_SplineRowTable(t.params->p[kColorTintRowMask], MP_workLut, t.first, t.end);
}

void MP_calcPixelColorTint_Worker(TaskFuncParams t)
{
    const ColorTintJob &job = *static_cast<const ColorTintJob *>(t.work);
    const Params *p = t.params;
    const int64_t wr = MP_Weight14(p->lumr), wg = MP_Weight14(p->lumg), wb = MP_Weight14(p->lumb);
    const float a = job.amount;
    MP_OP_ForEachPixel(t, job.frame, [&](int, int, const uint16_t *s, uint16_t *d) {
        int64_t y = MP_ShiftRightFloor(s[0] * wr + s[1] * wg + s[2] * wb, 14);
        y = y < 0 ? 0 : (y > 65535 ? 65535 : y);  // weights that do not sum to 1
        const float m = MP_workLut[y];
        const float h = (a * 65535.0f) * m;
        const float sc = m * (1.0f - a) + (1.0f - m);
        for (int c = 0; c < 3; ++c)
            d[c] = MP_UnitsToU16(float(s[c]) * sc + h);
    });
}

void MP_calcPixelColorTint_LayerWorker(TaskFuncParams t)
{
    const ColorTintJob &job = *static_cast<const ColorTintJob *>(t.work);
    const Params *p = t.params;
    const float a = job.amount;
    MP_OP_MaskedRows<MP_WRITE_TRUNC>(t, job.frame, [&](const uint16_t *, const float *o, float *e) {
        const float lum = o[0] * p->lumr + o[1] * p->lumg + o[2] * p->lumb;
        const float m = MP_workLut[MP_ClampIndex(lum * 65535.0f, MP_TABLE_SIZE - 1)];
        for (int c = 0; c < 3; ++c)
            e[c] = m * (o[c] * (1.0f - a) + a) + (1.0f - m) * o[c];
    });
}

// ---- Red eyes -----------------------------------------------------------------------

struct RedEyesJob
{
    SMTLaunchBlock frame;
    float threshold;  // t = (1 - correction) * 5
};

RedEyesJob g_eyes;

// The corrected red, in the units of r, g, b (16-bit levels or fractions: the
// ratio is the same).
inline float correctedRed(float r, float g, float b, float threshold)
{
    float f = (b + g) * 0.5f;
    if (f <= 0.0f)
        f = 0.001f;
    const float ratio = r / f;
    if (ratio > threshold) {
        float h = (ratio - threshold) * 0.75f;
        if (h > 1.0f)
            h = 1.0f;
        r = r * (1.0f - h) + h * (b + g) * 0.5f;
    }
    return r;
}

void MP_calcPixelRedEyes_Worker(TaskFuncParams t)
{
    const RedEyesJob &job = *static_cast<const RedEyesJob *>(t.work);
    MP_OP_ForEachPixel(t, job.frame, [&](int, int, const uint16_t *s, uint16_t *d) {
        const uint16_t g = s[1], b = s[2];
        d[0] = MP_UnitsToU16(correctedRed(float(s[0]), float(g), float(b), job.threshold));
        d[1] = g;
        d[2] = b;
    });
}

void MP_calcPixelRedEyes_LayerWorker(TaskFuncParams t)
{
    const RedEyesJob &job = *static_cast<const RedEyesJob *>(t.work);
    MP_OP_MaskedRows<MP_WRITE_TRUNC>(t, job.frame, [&](const uint16_t *, const float *o, float *e) {
        e[0] = correctedRed(o[0], o[1], o[2], job.threshold);
        e[1] = o[1];
        e[2] = o[2];
    });
}

} // namespace

int MP_calcPixelColorTint(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    g_tint.frame =
        MP_OP_PrepareFrame(width, height, src, dst, params, kColorTintRowBlend, KernelName::MP_calcPixelColorTint);
    g_tint.amount = params->p[kColorTintRowBleach][0];
    const TaskFuncParams tfp = MP_OP_Task(params, &g_tint);
    MP_OP_RunTable(MP_calcSplineLutRow1B_Worker, tfp);
    MP_OP_RunLookRows(MP_calcPixelColorTint_Worker, MP_calcPixelColorTint_LayerWorker, tfp, g_tint.frame,
                      MP_PROGRESS_EVERY_8TH);
    return MP_SUCCESS;
}

int MP_calcPixelRedEyes(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    g_eyes.frame =
        MP_OP_PrepareFrame(width, height, src, dst, params, kRedEyesRowBlend, KernelName::MP_calcPixelRedEyes);
    g_eyes.threshold = (1.0f - params->p[kRedEyesRowCorrection][0]) * 5.0f;
    MP_OP_RunLookRows(MP_calcPixelRedEyes_Worker, MP_calcPixelRedEyes_LayerWorker, MP_OP_Task(params, &g_eyes),
                      g_eyes.frame, MP_PROGRESS_EVERY_8TH);
    return MP_SUCCESS;
}

MP_KernelRows MP_ColorTintRows()
{
    static constexpr MP_NeutralCondition kNeutralColorTint[] = {MP_AtMost(0, 0.001f), MP_AtMost(2, 0.001f)};
    static constexpr MP_NeutralCondition kNeutralRedEyes[] = {MP_AtMost(0, 0.001f), MP_AtMost(1, 0.001f)};
    static constexpr MP_KernelControl kControlsColorTint[] = {
        MP_Slider("Bleichung", 0, 100, 0.1f),
        MP_Curve("Maskierung", MP_CurveMasking),
        MP_Combo(),
        MP_Areas(),
    };
    static constexpr MP_KernelControl kControlsRedEyes[] = {
        MP_Slider("Korrektur", 0, 100, 0.5f),
        MP_Combo(),
        MP_Areas(),
    };
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelColorTint).neutralWhen(kNeutralColorTint).haloOf(MP_HaloConstant(0))
            .spline(1).areas(kColorTintRowAreas).controls(kControlsColorTint),
        MP_KERNEL_DECLARATION(MP_calcPixelRedEyes).neutralWhen(kNeutralRedEyes).haloOf(MP_HaloConstant(0))
            .areas(kRedEyesRowAreas).controls(kControlsRedEyes),
    };
    return MP_DeclarationsOf(declarations);
}
