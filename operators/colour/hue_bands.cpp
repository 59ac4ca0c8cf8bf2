// HueShift (four power tables, then the banded row phase) and HueExpose (the
// row phase alone).
//
// An exact grey (r = g = b) has no hue: both operators give it saturation 0.
// Measured with the 0.001 floor of the span it would get 0.001 / v^2, which
// turned dark greys red under HueShift and let the red band's exposure
// multiply them.
#include "operators/colour/hue_bands.h"

#include <cmath>

#include "engine/lookup_tables.h"
#include "engine/kernel_names.h"
#include "engine/mp_types.h"
#include "operators/color_look_support.h"
#include "operators/operator_frame.h"

namespace {

struct HueBandJob
{
    SMTLaunchBlock frame;
    float band[6];  // HueShift: shift in degrees; HueExpose: exposure -1..1
};

// Shared by HueShift and HueExpose, which store different units in band. Each entry point refills
// it before launching, so the two must not run at the same time.
HueBandJob g_bands;

struct SquaredHS
{
    float h, s, v;  // v = the largest squared channel
    bool grey;
};

inline SquaredHS squaredHS(float r, float g, float b)
{
    // Squaring spreads the channels apart: (1, 0.5, 0.5) has saturation 0.75 here against 0.5 on
    // the plain values.
    const float R = r * r, G = g * g, B = b * b;
    const float mx = MP_OP_Max3(R, G, B);
    const float mn = MP_OP_Min3(R, G, B);
    // Tested on the unsquared inputs and before the span floor, so an exact grey never reaches it.
    if (r == g && g == b)
        return SquaredHS{0.0f, 0.0f, mx, true};
    float d = mx - mn;
    // Guards the divisions below should unequal channels square to the same float.
    if (!(d > 0.0f))
        d = 0.001f;
    // Channels small enough for their squares to underflow count as grey, which also avoids
    // dividing by 0 in the saturation.
    if (mx == 0.0f)
        return SquaredHS{0.0f, 0.0f, 0.0f, true};
    float h;
    if (R == mx)
        h = 60.0f * ((G - B) / d);
    else if (G == mx)
        h = 60.0f * ((B - R) / d + 2.0f);
    else
        h = 60.0f * ((R - G) / d + 4.0f);
    if (h < 0.0f)
        h += 360.0f;
    return SquaredHS{h, d / mx, mx, false};
}

// Band of a hue 0..360 and its distance from the band's centre (0..30).
inline int bandOf(float h, float *d)
{
    // The red band straddles the point where the hue wraps: 350 and 10 both give band 0 with
    // distance 10.
    if (h >= 330.0f || h < 30.0f) {
        *d = h < 30.0f ? h : 360.0f - h;
        return 0;
    }
    // Each band includes its lower edge and excludes its upper one: hue 90 belongs to green (k =
    // 2) with distance 30.
    const int k = h < 90.0f ? 1 : h < 150.0f ? 2 : h < 210.0f ? 3 : h < 270.0f ? 4 : 5;
    *d = std::fabs(h - 60.0f * float(k));
    return k;
}

// ---- HueShift -----------------------------------------------------------------------

// x^0.1 (saturation factor), x^0.6 (cyan, violet), x^0.8 (green), sqrt(x)
// (blue, and the way back from the squared channels).
void MP_calcPixelHueShift_LutWorker(TaskFuncParams t)
{
    // Overwrites four shared engine tables, so this pass has to finish before any row reads them.
    // Each index is written by itself, which lets the range be split freely; dividing by 65535
    // makes the last entry exactly 1.
    for (int i = t.first; i < t.end; ++i) {
        const double x = double(i) / 65535.0;
        MP_workLut[i] = float(std::pow(x, 0.1));
        MP_splineLut[i] = float(std::pow(x, 0.6));
        MP_powerLUT[i] = float(std::pow(x, 0.8));
        MP_auxLUT[i] = float(std::sqrt(x));
    }
}

// The new colour of one pixel in 16-bit units (out), or false when the pixel
// keeps its colour (a grey).
inline bool shiftPixel(const float *o, const HueBandJob &job, float *out)
{
    const SquaredHS hs = squaredHS(o[0], o[1], o[2]);
    if (hs.grey)
        return false;
    float d;
    const int k = bandOf(hs.h, &d);
    float w;
    // Red and yellow fall off in a straight line, from 1 at the band's centre to 0 at its edge.
    if (k <= 1) {
        w = 1.0f - d / 30.0f;
    } else {
        // The two null entries stand for red and yellow, which the branch above handles, so they
        // are never read.
        static const float *const tables[6] = {nullptr, nullptr, MP_powerLUT, MP_splineLut, MP_auxLUT, MP_splineLut};
        // 2184.5 is 65535 / 30, so the index runs from 65535 at the centre to 0 at the edge. Green
        // at distance 15 reads entry 32767, about 0.5^0.8 = 0.57. The weight reaches 0 at both
        // edges, so neighbouring bands with different shifts meet without a jump.
        w = tables[k][MP_ClampIndex(65535.0f - 2184.5f * d, MP_TABLE_SIZE - 1)];
    }
    // The shift is within -180..180 for controls in 0..1, so one correction in each direction is
    // enough: 350 + 30 = 380 becomes 20.
    float h = hs.h + job.band[k];
    if (h < 0.0f)
        h += 360.0f;
    if (h >= 360.0f)
        h -= 360.0f;
    const float s = MP_OP_LimitSaturation(hs.s);
    // The tenth root lets the shift act on weak colours too: saturation 0.001 still gets a factor
    // of about 0.5, and only at 0 does it vanish.
    const float wf = w * MP_workLut[MP_ClampIndex(s * 65535.0f, MP_TABLE_SIZE - 1)];
    float sq[3] = {o[0] * o[0], o[1] * o[1], o[2] * o[2]};
    // hs.v is a squared value, so the new colour comes back in squared channels; the square root
    // table below undoes that.
    MP_OP_FromHSV(sq, h, s, hs.v);
    // W and 65535 - W are the shares of the new and the old colour. As both colours are in 0..1,
    // the sum is in 16-bit units, and W = 0 gives the original back.
    const float W = 65535.0f * wf;
    for (int c = 0; c < 3; ++c)
        out[c] = W * MP_auxLUT[MP_ClampIndex(sq[c] * 65535.0f, MP_TABLE_SIZE - 1)] + (65535.0f - W) * o[c];
    return true;
}

void MP_calcPixelHueShift_Worker(TaskFuncParams t)
{
    const HueBandJob &job = *static_cast<const HueBandJob *>(t.work);
    MP_OP_ForEachPixel(t, job.frame, [&](int, int, const uint16_t *s, uint16_t *d) {
        const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
        float out[3];
        if (!shiftPixel(o, job, out)) {
            // Greys are copied as integers, so they stay bit-exact without a round trip through
            // floats.
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
            return;
        }
        for (int c = 0; c < 3; ++c)
            d[c] = MP_UnitsToU16(out[c]);
    });
}

void MP_calcPixelHueShift_LayerWorker(TaskFuncParams t)
{
    const HueBandJob &job = *static_cast<const HueBandJob *>(t.work);
    MP_OP_MaskedRows<MP_WRITE_TRUNC>(t, job.frame, [&](const uint16_t *, const float *o, float *e) {
        float out[3];
        if (!shiftPixel(o, job, out)) {
            // The original is handed on as the effect colour, so a grey has nothing to change when
            // it is blended.
            e[0] = o[0];
            e[1] = o[1];
            e[2] = o[2];
            return;
        }
        for (int c = 0; c < 3; ++c)
            e[c] = out[c] / 65535.0f;
    });
}

// ---- HueExpose ------------------------------------------------------------------------

inline void exposePixel(const float *o, const HueBandJob &job, const Params *p, float *e)
{
    const float y = p->lumr * o[0] + p->lumg * o[1] + p->lumb * o[2];
    const SquaredHS hs = squaredHS(o[0], o[1], o[2]);
    float d;
    const int k = bandOf(hs.h, &d);
    float w = 1.0f - d * 0.0333333015f;
    // Keeps the argument of the square root from going negative.
    if (w < 0.0f)
        w = 0.0f;
    // A grey takes the factor of exposure 0 (also when a control is NaN).
    const float lift = hs.grey ? 1.0f : 1.0f + job.band[k] * hs.s * std::sqrt(w);
    // lift runs from 0 (exposure -1) to 2 (exposure 1) for a fully saturated colour at a band's
    // centre. The luminance term is 0.998 at y = 0.5 but only 0.5 at y = 0.001, which holds down
    // the deepest shadows and keeps black at 0.
    const float q = lift * y / (y + 0.001f);
    for (int c = 0; c < 3; ++c)
        e[c] = MP_Limit(o[c] * q, 0.0f, 1.0f);
}

void MP_calcPixelHueExpose_Worker(TaskFuncParams t)
{
    const HueBandJob &job = *static_cast<const HueBandJob *>(t.work);
    MP_OP_PlainRows<MP_WRITE_TRUNC>(
        t, job.frame, [&](const uint16_t *, const float *o, float *e) { exposePixel(o, job, t.params, e); });
}

void MP_calcPixelHueExpose_LayerWorker(TaskFuncParams t)
{
    const HueBandJob &job = *static_cast<const HueBandJob *>(t.work);
    MP_OP_MaskedRows<MP_WRITE_TRUNC>(
        t, job.frame, [&](const uint16_t *, const float *o, float *e) { exposePixel(o, job, t.params, e); });
}

} // namespace

int MP_calcPixelHueShift(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    g_bands.frame =
        MP_OP_PrepareFrame(width, height, src, dst, params, kHueBandRowBlend, KernelName::MP_calcPixelHueShift);
    // Needs the six band rows to be consecutive and in the order bandOf numbers them. 0 gives -180
    // degrees, 0.5 no shift and 1 gives 180.
    for (int k = 0; k < 6; ++k)
        g_bands.band[k] = params->p[kHueBandRowRed + k][0] * 360.0f - 180.0f;
    const TaskFuncParams tfp = MP_OP_Task(params, &g_bands);
    // The tables have to be complete before the rows start, because shiftPixel reads all four.
    MP_OP_RunTable(MP_calcPixelHueShift_LutWorker, tfp);
    MP_OP_RunLookRows(MP_calcPixelHueShift_Worker, MP_calcPixelHueShift_LayerWorker, tfp, g_bands.frame,
                      MP_PROGRESS_EVERY_8TH);
    return MP_SUCCESS;
}

int MP_calcPixelHueExpose(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    g_bands.frame =
        MP_OP_PrepareFrame(width, height, src, dst, params, kHueBandRowBlend, KernelName::MP_calcPixelHueExpose);
    // Maps 0..1 to -1..1, so 0.5 leaves the exposure alone. No table pass is needed here:
    // exposePixel takes its square root directly.
    for (int k = 0; k < 6; ++k)
        g_bands.band[k] = params->p[kHueBandRowRed + k][0] * 2.0f - 1.0f;
    MP_OP_RunLookRows(MP_calcPixelHueExpose_Worker, MP_calcPixelHueExpose_LayerWorker,
                      MP_OP_Task(params, &g_bands), g_bands.frame, MP_PROGRESS_EVERY_8TH);
    return MP_SUCCESS;
}

MP_KernelRows MP_HueBandRows()
{
    // The literal indices follow the row enum: 0 to 5 are the bands, 6 is the blend row. Both
    // operators can share the condition because a control of 0.5 means no change in each.
    static constexpr MP_NeutralCondition kNeutralHueShift[] = {
        MP_InRange(0, 5, 0.499f, 0.501f), MP_AtMost(6, 0.001f),
    };
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelHueShift).neutralWhen(kNeutralHueShift).haloOf(MP_HaloConstant(0))
            .areas(kHueBandRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelHueExpose).neutralWhen(kNeutralHueShift).haloOf(MP_HaloConstant(0))
            .areas(kHueBandRowAreas),
    };
    return MP_DeclarationsOf(declarations);
}
