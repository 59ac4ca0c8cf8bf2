// Photo styles. Each style is its step table; the composite runner runs it.
#include "operators/composite/photo_styles.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/kernel_names.h"
#include "engine/mp_types.h"
#include "operators/composite_runner.h"

namespace {

using Rows = std::function<void(MP_NamedControls &)>;

// Fills slots 2 to 4 and leaves 0 and 1 of the row as they were. The styles read their tint from
// the same three slots of their own parameter row, so a colour passes across without any
// reordering.
void setColour(float *row, const float c[3])
{
    row[2] = c[0];
    row[3] = c[1];
    row[4] = c[2];
}

// Slots 0 and 1 are also where the styles read their centre from, so x and y are handed on
// unscaled.
void setPosition(float *row, float x, float y)
{
    row[0] = x;
    row[1] = y;
}

// Packs a kernel name and a callback into one table entry. The callback is only stored here and
// sets the controls later, when the runner works through the steps, so whatever it captures must
// still exist then; the callbacks passed in here capture by value for that reason. Where a style
// gives kernelWidths, the number is 500 times the radius of the step: 0.05 goes with 25, 0.3 with
// 150 and 1.0 with 500. Change the two together. Some steps that have a radius leave it at 0.
MP_CompositeStep step(const char *kernel, Rows rows, int kernelWidths = 0)
{
    MP_CompositeStep s;
    s.kernel = kernel;
    s.rows = std::move(rows);
    s.kernelWidths = kernelWidths;
    return s;
}

// H(v): the dynamic brightness with "Intensität" v and no compression.
MP_CompositeStep brightness(float v)
{
    return step(KernelName::MP_calcPixelDynamicLuminance, [v](MP_NamedControls &ctl) {
        ctl.value("Intensität") = v;
        ctl.value("Kompression") = 0.0f;
    });
}

// G(k): grain of amount k, smoothing 0.1, weighted by the bell curve.
MP_CompositeStep grain(float k)
{
    return step(KernelName::MP_calcPixelAddGrain, [k](MP_NamedControls &ctl) {
        ctl.value("Körnung") = k;
        ctl.value("Glättung") = 0.1f;
        MP_SetBellCurve(ctl.row("Maskierung"));
    });
}

// The callers write the strength as 0.25 plus or minus a share of a slider, so with that slider at
// 0 they all arrive at 0.25, whatever the radius. The bell flag picks between the two ready-made
// mask curves; localContrastCurve takes a mask of its own.
MP_CompositeStep localContrast(float radius, float strength, bool bell, int kernelWidths = 0)
{
    return step(
        KernelName::MP_calcPixelLocalContrast,
        [=](MP_NamedControls &ctl) {
            ctl.value("Radius") = radius;
            ctl.value("Stärke") = strength;
            if (bell)
                MP_SetBellCurve(ctl.row("Maskierung"));
            else
                MP_SetFlatCurve(ctl.row("Maskierung"));
        },
        kernelWidths);
}

// The curve needs at least six values, since they are indexed without a check. It is captured by
// value, so the step keeps its own copy and one vector can serve several steps.
MP_CompositeStep localContrastCurve(float radius, float strength, std::vector<float> curve, int kernelWidths)
{
    return step(
        KernelName::MP_calcPixelLocalContrast,
        [=](MP_NamedControls &ctl) {
            ctl.value("Radius") = radius;
            ctl.value("Stärke") = strength;
            MP_SetCurveY(ctl.row("Maskierung"), curve[0], curve[1], curve[2], curve[3], curve[4], curve[5]);
        },
        kernelWidths);
}

// The blur around the centre (x, y), exaggerated by blend mode 6 (input plus
// twice the difference) at opacity 100 I.
MP_CompositeStep focusStep(float radius, float x, float y, float I)
{
    return step(KernelName::MP_calcPixelFocus, [=](MP_NamedControls &ctl) {
        // The radius argument drives "Weichzeichnung", while the control that is called "Radius"
        // stays at 0.7. Keep the two apart when tuning a style.
        ctl.value("Weichzeichnung") = radius;
        ctl.value("Radius") = 0.7f;
        setPosition(ctl.row("Zentrum"), x, y);
        // Slot 0 of the combo row takes the blend mode and slot 1 the opacity in percent, so an
        // intensity of 0.4 gives 40. The intensity acts through the opacity alone; the blur itself
        // is the same at each setting.
        ctl.combo()[0] = 6.0f;
        ctl.combo()[1] = 100.0f * I;
    });
}

// Both callers start at 0.5 for centre and edge and move them in opposite directions as the
// intensity grows. At intensity 1 one style reaches 0.75 and 0.1, the other 0.65 and 0.0.
MP_CompositeStep centreLightStep(float exposure, float falloff, float x, float y)
{
    return step(KernelName::MP_calcPixelCenterLight, [=](MP_NamedControls &ctl) {
        ctl.value("Mitte") = exposure;
        ctl.value("Ränder") = falloff;
        ctl.value("Aspekt") = 1.0f;
        setPosition(ctl.row("Position"), x, y);
    });
}

// Takes exactly the first six values of y, unchecked, so a shorter list would be read past its
// end. The styles build them around 0, 0.2, 0.4, 0.6, 0.8, 1, the evenly spaced straight line, and
// add terms that vanish at intensity 0.
MP_CompositeStep toneCurve(std::vector<float> y)
{
    return step(KernelName::MP_calcPixelGradationLagrange,
                [=](MP_NamedControls &ctl) {
                    MP_SetCurveY(ctl.row("Gradationskurve"), y[0], y[1], y[2], y[3], y[4], y[5]);
                });
}

int runStyle(int width, int height, uint16_t *src, uint16_t *dst, int srcBpp, int dstBpp, Params *params,
             const char *kernel, int comboRow, const std::vector<MP_CompositeStep> &steps)
{
    // The step count comes from the vector itself, so a style may append steps before it calls
    // this. comboRow is the combo row of the style as a whole; the combo values that single steps
    // set through their controls are separate from it.
    const MP_CompositePlan plan{kernel, comboRow, int(steps.size())};
    return MP_RunComposite(width, height, src, dst, srcBpp, dstBpp, params, plan, steps);
}

// Shared body of the high key and low key styles. Both go through the same chain of steps, and the
// flag chooses the mask M, the tone curve T, the extra tint step and the kernel name with its
// combo row.
int keyStyle(bool high, int width, int height, uint16_t *src, uint16_t *dst, int srcBpp, int dstBpp,
             Params *params)
{
    // These row indices are used for both styles, so intensity, smoothing, details and colour must
    // sit at the same rows in both parameter layouts. The bleach row is read further down for high
    // key only.
    const float I = params->p[kKeyStyleRowIntensity][0];
    // m falls from 0.25 to 0.05 as smoothing goes from 0 to 1, while d rises from 0.25 to 0.75
    // with details. m feeds the first and last local contrast of the chain, d the three in
    // between.
    const float m = 0.25f - 0.2f * params->p[kKeyStyleRowSmoothing][0];
    const float d = 0.25f + 0.5f * params->p[kKeyStyleRowDetails][0];
    const float colour = params->p[kKeyStyleRowColour][0];
    // The two masks lean to opposite ends: high key has its full weight at the fifth point, low
    // key at the second. Both are 0 at the first and the last point.
    const std::vector<float> M = high ? std::vector<float>{0.0f, 0.1f, 0.25f, 0.65f, 1.0f, 0.0f}
                                      : std::vector<float>{0.0f, 1.0f, 0.35f, 0.1f, 0.05f, 0.0f};
    // At intensity 1 the high key curve is 0, 0.28, 0.64, 0.82, 0.93, 1 and the low key curve 0,
    // 0.07, 0.18, 0.36, 0.72, 1. At intensity 0 both are the straight line.
    const std::vector<float> T =
        high ? std::vector<float>{0.0f, 0.2f + 0.08f * I, 0.4f + 0.24f * I, 0.6f + 0.22f * I, 0.8f + 0.13f * I, 1.0f}
             : std::vector<float>{0.0f, 0.2f - 0.13f * I, 0.4f - 0.22f * I, 0.6f - 0.24f * I, 0.8f - 0.08f * I, 1.0f};
    // T follows each of the three masked contrast passes, whose radius grows from 0.1 to 0.3, so
    // its effect compounds: a high key tone of 0.4 leaves the first curve at 0.64 for intensity 1
    // and enters the next round from there. Small changes to T therefore show up about three times
    // over, and each pass applies M to tones the earlier curves have already moved.
    std::vector<MP_CompositeStep> steps = {
        step(KernelName::MP_calcPixelColorIntensity,
             [=](MP_NamedControls &ctl) {
                 ctl.value("Stärke") = 0.5f * colour;
                 MP_SetFlatCurve(ctl.row("Maskierung"));
             }),
        localContrast(0.05f, m, false, 25),
        localContrastCurve(0.1f, d, M, 50),
        toneCurve(T),
        localContrastCurve(0.2f, d, M, 100),
        toneCurve(T),
        localContrastCurve(0.3f, d, M, 150),
        toneCurve(T),
        localContrast(0.1f, m, false, 50),
        step(KernelName::MP_calcPixelWeighedBW, [](MP_NamedControls &ctl) { ctl.value("Spreizung") = 0.0f; }),
    };
    // High key gets an eleventh step, pushed before runStyle takes the count; low key runs the ten
    // above. Bleach is halved, so a slider at 1 sets 0.5.
    if (high) {
        const float bleach = params->p[kKeyStyleRowBleach][0];
        steps.push_back(step(KernelName::MP_calcPixelColorTint, [=](MP_NamedControls &ctl) {
            ctl.value("Bleichung") = 0.5f * bleach;
            MP_SetFlatCurve(ctl.row("Maskierung"));
        }));
        return runStyle(width, height, src, dst, srcBpp, dstBpp, params, KernelName::MP_calcPixelStyleHighKey,
                        kHighKeyRowCombo, steps);
    }
    return runStyle(width, height, src, dst, srcBpp, dstBpp, params, KernelName::MP_calcPixelStyleLowKey,
                    kLowKeyRowCombo, steps);
}

} // namespace

// Converts each pixel to hue, saturation and value, turns hues from 50 up to 130 degrees towards
// red, and converts back. Pixels outside that window keep their colour apart from rounding. Both
// buffers must hold width times height pixels of three packed 16-bit channels.
void MP_calcPixelStyleIndianSummer_HueShift(float intensity, float saturationOffset, float brightnessOffset,
                                            int width, int height, const uint16_t *src, uint16_t *dst)
{
    const size_t pixels = MP_PixelCount(width, height);
    for (size_t i = 0; i < pixels; ++i) {
        const uint16_t *s = src + 3 * i;
        uint16_t *d = dst + 3 * i;
        const float R = MP_ToFloat(s[0]), G = MP_ToFloat(s[1]), B = MP_ToFloat(s[2]);
        const float mx = std::max({R, G, B}), mn = std::min({R, G, B});
        // Pixels whose blue is the largest channel or ties for it, near-black pixels and
        // near-greys are copied as raw integers, so they stay bit-identical. The near-black test
        // also keeps the later division by mx away from zero.
        if (B >= mx || mx < 0.001f ||
            (std::fabs(R - G) < 0.05f && std::fabs(R - B) < 0.05f && std::fabs(G - B) < 0.05f)) {
            d[0] = s[0], d[1] = s[1], d[2] = s[2];
            continue;
        }
        float Id = mx - mn;
        if (!(Id > 0.0f))
            Id = 0.001f;
        float h;
        // Hue is first measured in sixths of the circle. Red is tested first, but a tie gives the
        // same hue either way: for R = G = 0.8 and B = 0.2 the red branch gives 0.6 / 0.6 = 1 and
        // the green branch -1 + 2 = 1, both 60 degrees.
        if (mx == R)
            h = (G - B) / Id;
        else if (mx != G)
            h = (R - G) / Id + 4.0f;
        else
            h = (B - R) / Id + 2.0f;
        h *= 60.0f;
        // A red maximum with more blue than green comes out negative: R 0.8, G 0.2, B 0.5 gives
        // -30 degrees, which becomes 330.
        if (h < 0.0f)
            h += 360.0f;
        float S = Id / mx, V = mx;
        if (S > 0.1f && h >= 50.0f && h < 130.0f) {
            // The shift fades in over the first 25 degrees of the window: the ramp is 0 at 50, 0.5
            // at 62.5 and 1 from 75 on. Without it, hues just above 50 would jump away from their
            // unshifted neighbours.
            const float ramp = h < 75.0f ? 1.0f - (75.0f - h) / 25.0f : 1.0f;
            // Darker pixels turn further, and a pixel with V = 1 does not turn at all. With
            // intensity 0.5, h = 100 and V = 0.75 the result is 100 - 0.5 * 100 * 1 * 0.5 = 75.
            // This must use V before the brightness offset is added below, or the brightness
            // slider would change the hue too.
            h = h - intensity * h * ramp * std::sqrt(1.0f - V);
            // fmod keeps the sign of its first argument, so a hue driven below zero still needs
            // the 360 added to fit the sector lookup.
            h = std::fmod(h, 360.0f);
            if (h < 0.0f)
                h += 360.0f;
            // The offsets apply only inside the hue window, so the saturation and brightness
            // sliders leave the other colours alone.
            V = MP_Limit(V + brightnessOffset, 0.0f, 1.0f);
            S = S + saturationOffset;
            if (S > 1.0f)
                S = 1.0f;
            // A negative offset can push S below zero: 0.15 - 0.2 is raised to 0.001. The pixel
            // then ends almost grey but still takes the sector path.
            if (S < 0.001f)
                S = 0.001f;
        }
        // Starts as the original colour, which survives if the sector falls outside the table. A
        // hue of exactly 360 would give sector 6, and the range test keeps it from reading past
        // the last row.
        float out[3] = {R, G, B};
        if (S == 0.0f) {
            out[0] = out[1] = out[2] = V;
        } else {
            const float sector = std::floor(h / 60.0f);
            const float f = h / 60.0f - sector;
            // For the yellow above, V = 0.8, S = 0.75 and h = 60 give sector 1 with f = 0, so p =
            // 0.2 and q = 0.8. Row 1 is q, V, p, which returns 0.8, 0.8, 0.2.
            const float p = V * (1.0f - S), q = V * (1.0f - S * f), t = V * (1.0f - S * (1.0f - f));
            const float table[6][3] = {{V, t, p}, {q, V, p}, {p, V, t}, {p, q, V}, {t, p, V}, {V, p, q}};
            if (sector >= 0.0f && sector <= 5.0f)
                std::copy(table[int(sector)], table[int(sector)] + 3, out);
        }
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16Clamped(out[k]);
    }
}

int MP_calcPixelStyleIndianSummer(int width, int height, uint16_t *src, uint16_t *dst, int srcBpp, int dstBpp,
                                  Params *params)
{
    const float I = params->p[kIndianSummerRowIntensity][0];
    // Both offset sliders are centred on 0.5 and span -0.2 to 0.2, so 0.75 adds 0.1. Note the
    // crossed order: c is brightness and b is saturation, and the hue shift takes saturation
    // first.
    const float c = (params->p[kIndianSummerRowBrightness][0] - 0.5f) * 2.0f * 0.2f;
    const float b = (params->p[kIndianSummerRowSaturation][0] - 0.5f) * 2.0f * 0.2f;
    const float K = params->p[kIndianSummerRowGrain][0];
    const float L = params->p[kIndianSummerRowGlow][0];
    std::vector<MP_CompositeStep> steps(3);
    // A step with its own function in place of a kernel name. It captures the locals by reference,
    // so the steps must not be kept or run after this function returns.
    steps[0].custom = [&](const uint16_t *in, uint16_t *out, Params &) {
        MP_calcPixelStyleIndianSummer_HueShift(I, b, c, width, height, in, out);
        return MP_SUCCESS;
    };
    steps[1] = step(
        KernelName::MP_calcPixelImageBloom,
        [=](MP_NamedControls &ctl) {
            ctl.value("Radius") = 0.05f;
            ctl.value("Stärke") = 0.75f * L;
            ctl.value("Temperatur") = 0.348148f;
            MP_SetCurveY(ctl.row("Maskierung"), 0.0f, 0.6f, 1.0f, 1.0f, 0.6f, 0.0f);
        },
        25);
    // With the slider at or near 0 the step is switched off but stays in the vector, so the step
    // count in the plan is 3 either way.
    steps[1].enabled = L > 0.001f;
    // Written out because its mask keeps a weight of 0.3 at both ends, where the shared grain step
    // uses the bell curve.
    steps[2] = step(KernelName::MP_calcPixelAddGrain, [=](MP_NamedControls &ctl) {
        ctl.value("Körnung") = K;
        ctl.value("Glättung") = 0.1f;
        MP_SetCurveY(ctl.row("Maskierung"), 0.3f, 0.8f, 1.0f, 1.0f, 0.8f, 0.3f);
    });
    steps[2].enabled = K > 0.001f;
    return runStyle(width, height, src, dst, srcBpp, dstBpp, params, KernelName::MP_calcPixelStyleIndianSummer,
                    kIndianSummerRowCombo, steps);
}

int MP_calcPixelStyleButtercream(int width, int height, uint16_t *src, uint16_t *dst, int srcBpp, int dstBpp,
                                 Params *params)
{
    const float I = params->p[kToneStyleRowIntensity][0];
    // The tint sits in slots 2 to 4 of its row. Being a real array, it is copied whole into the
    // callbacks that capture it by value.
    const float tint[3] = {params->p[kToneStyleRowTint][2], params->p[kToneStyleRowTint][3],
                           params->p[kToneStyleRowTint][4]};
    const std::vector<MP_CompositeStep> steps = {
        step(KernelName::MP_calcPixelLightShadow,
             [=](MP_NamedControls &ctl) {
                 ctl.value("Lichter abschneiden") = 1.0f;
                 ctl.value("Schatten abschneiden") = 0.0f;
                 // These two controls move in opposite directions from 0.5, reaching 0.25 and 0.75
                 // at intensity 1.
                 ctl.value("Lichter anpassen") = 0.5f - 0.25f * I;
                 ctl.value("Schatten anpassen") = 0.5f + 0.25f * I;
             }),
        step(KernelName::MP_calcPixelColorMix,
             [=](MP_NamedControls &ctl) {
                 ctl.value("Stärke") = 0.8f * I;
                 setColour(ctl.row("Farbton"), tint);
             }),
        step(KernelName::MP_calcPixelSepia,
             [=](MP_NamedControls &ctl) {
                 // The weights drop from 1.0 at the first point to 0 at the last, so the fixed
                 // blue acts mainly at the low end of the mask. Its opacity follows the intensity,
                 // while the tint chosen by the user enters in the step before.
                 MP_SetCurveY(ctl.row("Maskierung"), 1.0f, 0.8f, 0.2f, 0.04f, 0.02f, 0.0f);
                 const float blue[3] = {0.1f, 0.1f, 0.8f};
                 setColour(ctl.row("Farbton"), blue);
                 ctl.combo()[1] = 100.0f * I;
             }),
        localContrast(0.1f, 0.25f - 0.25f * I, true),
        step(KernelName::MP_calcPixelBasicTools,
             [=](MP_NamedControls &ctl) {
                 ctl.value("Helligkeit") = 0.5f;
                 ctl.value("Kontrast") = 0.5f;
                 ctl.value("Gamma Korrektur") = 0.5f + 0.25f * I;
                 MP_SetFlatCurve(ctl.row("Maskierung"));
             }),
        brightness(params->p[kToneStyleRowBrightness][0]),
        grain(params->p[kToneStyleRowGrain][0]),
    };
    return runStyle(width, height, src, dst, srcBpp, dstBpp, params, KernelName::MP_calcPixelStyleButtercream,
                    kToneStyleRowCombo, steps);
}

int MP_calcPixelStyleLithPrint(int width, int height, uint16_t *src, uint16_t *dst, int srcBpp, int dstBpp,
                               Params *params)
{
    const float I = params->p[kToneStyleRowIntensity][0];
    const float tint[3] = {params->p[kToneStyleRowTint][2], params->p[kToneStyleRowTint][3],
                           params->p[kToneStyleRowTint][4]};
    // At intensity 1 the opening curve is 0, 0.02, 0.28, 0.65, 0.9, 1. The two contrast passes
    // then pull apart: the strength at radius 0.1 falls from 0.25 to 0, while at radius 1.0 it
    // rises to 0.75.
    const std::vector<MP_CompositeStep> steps = {
        toneCurve({0.0f, 0.2f - 0.18f * I, 0.4f - 0.12f * I, 0.6f + 0.05f * I, 0.8f + 0.1f * I, 1.0f}),
        localContrast(0.1f, 0.25f - 0.25f * I, true, 50),
        localContrast(1.0f, 0.25f + 0.5f * I, true, 500),
        step(KernelName::MP_calcPixelSepia,
             [=](MP_NamedControls &ctl) {
                 // No opacity is set here, so the intensity slider does not reach the tint.
                 MP_SetFlatCurve(ctl.row("Maskierung"));
                 setColour(ctl.row("Farbton"), tint);
             }),
        step(
            KernelName::MP_calcPixelImageBloom,
            [=](MP_NamedControls &ctl) {
                ctl.value("Radius") = 0.15f;
                ctl.value("Stärke") = I;
                ctl.value("Temperatur") = 0.35385185f;
                MP_SetCurveY(ctl.row("Maskierung"), 0.0f, 0.04f, 0.1f, 0.6f, 0.8f, 1.0f);
            },
            75),
        brightness(params->p[kToneStyleRowBrightness][0]),
        grain(params->p[kToneStyleRowGrain][0]),
    };
    return runStyle(width, height, src, dst, srcBpp, dstBpp, params, KernelName::MP_calcPixelStyleLithPrint,
                    kToneStyleRowCombo, steps);
}

int MP_calcPixelStyleInfrared(int width, int height, uint16_t *src, uint16_t *dst, int srcBpp, int dstBpp,
                              Params *params)
{
    const float I = params->p[kPlainStyleRowIntensity][0];
    // Builds one colour filter step. The inner callback has to copy hue, intensity and bleach,
    // because they are parameters of this lambda and are gone by the time the step runs.
    auto filter = [](float hue, float intensity, float bleach) {
        return step(KernelName::MP_calcPixelColorFilter, [=](MP_NamedControls &ctl) {
            ctl.value("Farbton") = hue;
            ctl.value("Intensität") = intensity;
            ctl.value("Entfärbung") = bleach;
        });
    };
    // Brightness comes before the two filters, so the slider changes what they receive. The second
    // filter has "Entfärbung" at 1.0 whatever the intensity, so only its "Intensität" fades out
    // towards 0. Grain comes last, after the bloom, which therefore does not spread it.
    const std::vector<MP_CompositeStep> steps = {
        localContrast(0.1f, 0.25f - 0.25f * I, false, 50),
        brightness(params->p[kPlainStyleRowBrightness][0]),
        filter(0.0f, 0.5f * I, 0.0f),
        filter(0.291f, 0.95f * I, 1.0f),
        step(
            KernelName::MP_calcPixelImageBloom,
            [=](MP_NamedControls &ctl) {
                ctl.value("Radius") = 0.1f;
                ctl.value("Stärke") = 0.3f * I;
                ctl.value("Temperatur") = 0.348148f;
                MP_SetCurveY(ctl.row("Maskierung"), 0.0f, 0.6f, 1.0f, 1.0f, 0.6f, 0.0f);
            },
            50),
        grain(params->p[kPlainStyleRowGrain][0]),
    };
    return runStyle(width, height, src, dst, srcBpp, dstBpp, params, KernelName::MP_calcPixelStyleInfrared,
                    kPlainStyleRowCombo, steps);
}

int MP_calcPixelStyleCross(int width, int height, uint16_t *src, uint16_t *dst, int srcBpp, int dstBpp,
                           Params *params)
{
    float r[3], o[3];
    // Maps each slider from 0..1 to -0.5..0.5. The red, green and blue rows must follow one
    // another in the layout, since they are reached as kCrossRowRed + c.
    for (int c = 0; c < 3; ++c)
        r[c] = (2.0f * params->p[kCrossRowRed + c][0] - 1.0f) * 0.5f;
    // Each channel loses a quarter of the sum of the other two. Sliders at 1, 0.5, 0.5 give r =
    // 0.5, 0, 0 and so o = 0.5, -0.125, -0.125. Moving all three together does not cancel out: all
    // at 1 leaves 0.25 in each.
    for (int c = 0; c < 3; ++c)
        o[c] = r[c] - (r[(c + 1) % 3] + r[(c + 2) % 3]) / 4.0f;
    const float vignette = params->p[kCrossRowVignette][0];
    const std::vector<MP_CompositeStep> steps = {
        step(KernelName::MP_calcPixelColorGradation,
             [=](MP_NamedControls &ctl) {
                 const char *const curves[3] = {"Rot", "Grün", "Blau"};
                 // A positive o lifts the lower points and drops the upper ones, which flattens
                 // the curve; a negative o steepens it. For o = 0.5 the inner points are 0.2975,
                 // 0.4475, 0.5525 and 0.7025. With sliders in 0..1, o stays within 0.75 of zero
                 // and the points keep rising in order.
                 for (int c = 0; c < 3; ++c)
                     MP_SetCurveY(ctl.row(curves[c]), 0.0f, 0.2f + 0.195f * o[c], 0.4f + 0.095f * o[c],
                                  0.6f - 0.095f * o[c], 0.8f - 0.195f * o[c], 1.0f);
             }),
        brightness(params->p[kCrossRowBrightness][0]),
        grain(params->p[kCrossRowGrain][0]),
        step(KernelName::MP_calcPixelSoftBorderlight,
             [=](MP_NamedControls &ctl) {
                 ctl.value("Glättung") = 0.75f;
                 ctl.value("Stärke") = 0.05f;
                 // One slider drives all four edges. This step runs after the grain, so the border
                 // treatment covers the grain too.
                 for (const char *edge : {"Links", "Rechts", "Oben", "Unten"})
                     ctl.value(edge) = vignette;
                 MP_SetFlatCurve(ctl.row("Maskierung"));
             }),
    };
    return runStyle(width, height, src, dst, srcBpp, dstBpp, params, KernelName::MP_calcPixelStyleCross,
                    kCrossRowCombo, steps);
}

int MP_calcPixelStyleHolga(int width, int height, uint16_t *src, uint16_t *dst, int srcBpp, int dstBpp,
                           Params *params)
{
    const float I = params->p[kCameraStyleRowIntensity][0];
    // The colour shift, the blur and the centre light all use this one centre, so moving it moves
    // the three effects together.
    const float x = params->p[kCameraStyleRowCentre][0], y = params->p[kCameraStyleRowCentre][1];
    const std::vector<MP_CompositeStep> steps = {
        step(KernelName::MP_calcPixelChromaticMove,
             [=](MP_NamedControls &ctl) {
                 ctl.value("Beugung") = 1.0f;
                 ctl.value("Rot") = 1.0f;
                 ctl.value("Grün") = 0.0f;
                 ctl.value("Blau") = 0.0f;
                 setPosition(ctl.row("Position"), x, y);
                 ctl.combo()[0] = 1.0f;  // lighten
                 // The three channel amounts above are constants; the intensity enters this step
                 // through the opacity alone.
                 ctl.combo()[1] = 100.0f * I;
             }),
        focusStep(0.16f, x, y, I),
        step(KernelName::MP_calcPixelLightShadow,
             [=](MP_NamedControls &ctl) {
                 ctl.value("Lichter abschneiden") = 1.0f;
                 ctl.value("Schatten abschneiden") = 0.0f;
                 ctl.value("Lichter anpassen") = 0.5f - 0.3f * I;
                 ctl.value("Schatten anpassen") = 0.5f + 0.25f * I;
             }),
        centreLightStep(0.5f + 0.25f * I, 0.5f - 0.4f * I, x, y),
        brightness(params->p[kCameraStyleRowBrightness][0]),
        grain(params->p[kCameraStyleRowGrain][0]),
    };
    return runStyle(width, height, src, dst, srcBpp, dstBpp, params, KernelName::MP_calcPixelStyleHolga,
                    kCameraStyleRowCombo, steps);
}

int MP_calcPixelStyleLomo(int width, int height, uint16_t *src, uint16_t *dst, int srcBpp, int dstBpp,
                          Params *params)
{
    const float I = params->p[kCameraStyleRowIntensity][0];
    const float x = params->p[kCameraStyleRowCentre][0], y = params->p[kCameraStyleRowCentre][1];
    // The centre light runs first here, so the contrast, blur and colour steps work on its result.
    // In the Holga style it comes after the blur and the light and shadow step.
    const std::vector<MP_CompositeStep> steps = {
        centreLightStep(0.5f + 0.15f * I, 0.5f - 0.5f * I, x, y),
        step(KernelName::MP_calcPixelBasicTools,
             [=](MP_NamedControls &ctl) {
                 ctl.value("Helligkeit") = 0.5f - 0.05f * I;
                 ctl.value("Kontrast") = 0.5f + 0.25f * I;
                 ctl.value("Gamma Korrektur") = 0.5f;
                 MP_SetBellCurve(ctl.row("Maskierung"));
             }),
        focusStep(0.2f, x, y, I),
        step(KernelName::MP_calcPixelGammaColor,
             [=](MP_NamedControls &ctl) {
                 // The three gammas start equal at 0.5 and separate with intensity, reaching 0.65,
                 // 0.6 and 0.425 at intensity 1. The tone curve after them moves only its second
                 // and third points, to 0.24 and 0.43.
                 ctl.value("Gamma Rotanteil") = 0.5f + 0.15f * I;
                 ctl.value("Gamma Grünanteil") = 0.5f + 0.1f * I;
                 ctl.value("Gamma Blauanteil") = 0.5f - 0.075f * I;
             }),
        toneCurve({0.0f, 0.2f + 0.04f * I, 0.4f + 0.03f * I, 0.6f, 0.8f, 1.0f}),
        brightness(params->p[kCameraStyleRowBrightness][0]),
        grain(params->p[kCameraStyleRowGrain][0]),
    };
    return runStyle(width, height, src, dst, srcBpp, dstBpp, params, KernelName::MP_calcPixelStyleLomo,
                    kCameraStyleRowCombo, steps);
}

int MP_calcPixelStyleOrton(int width, int height, uint16_t *src, uint16_t *dst, int srcBpp, int dstBpp,
                           Params *params)
{
    const float I = params->p[kPlainStyleRowIntensity][0];
    const std::vector<MP_CompositeStep> steps = {
        step(KernelName::MP_calcPixelBasicTools,
             [=](MP_NamedControls &ctl) {
                 ctl.value("Helligkeit") = 0.5f;
                 ctl.value("Kontrast") = 0.5f;
                 ctl.value("Gamma Korrektur") = 0.5f + 0.1f * I;
                 MP_SetBellCurve(ctl.row("Maskierung"));
             }),
        step(KernelName::MP_calcPixelImageSmooth,
             [=](MP_NamedControls &ctl) {
                 ctl.value("Radius") = 0.2f;
                 ctl.value("Schärfe") = 0.5f;
                 MP_SetBellCurve(ctl.row("Maskierung"));
                 // Radius and "Schärfe" are fixed, so the intensity sets how much of the smoothed
                 // image is mixed in, not how wide the smoothing is.
                 ctl.combo()[1] = 100.0f * I;
             }),
        localContrast(0.2f, 0.25f + 0.5f * I, true),
        step(KernelName::MP_calcPixelSoftRGBContrast,
             [=](MP_NamedControls &ctl) {
                 ctl.value("Glättung") = 0.5f;
                 ctl.value("Leuchten") = I;
                 MP_SetCurveY(ctl.row("Maskierung"), 0.0f, 0.8f, 1.0f, 0.9f, 0.5f, 0.0f);
             }),
        brightness(params->p[kPlainStyleRowBrightness][0]),
        grain(params->p[kPlainStyleRowGrain][0]),
    };
    return runStyle(width, height, src, dst, srcBpp, dstBpp, params, KernelName::MP_calcPixelStyleOrton,
                    kPlainStyleRowCombo, steps);
}

int MP_calcPixelStyleDragan(int width, int height, uint16_t *src, uint16_t *dst, int srcBpp, int dstBpp,
                            Params *params)
{
    const float I = params->p[kDraganRowIntensity][0];
    const float D = params->p[kDraganRowDetail][0];
    const float K = params->p[kDraganRowColour][0];
    // Sharpening and the averaging denoise: the strength (named as each
    // names it) and a flat mask.
    auto sharpen = [=](const char *kernel, const char *strength) {
        // The strength name is captured as a bare pointer, which is fine for the string literals
        // passed below; a temporary string would be gone before the step runs.
        return step(kernel, [=](MP_NamedControls &ctl) {
            ctl.value(strength) = I;
            MP_SetFlatCurve(ctl.row("Maskierung"));
        });
    };
    // The averaging denoise sits between two identical sharpening steps, and all three take the
    // plain intensity as their strength. Before them, the local contrast falls at radius 0.1 and
    // rises at 0.3 and 1.0.
    const std::vector<MP_CompositeStep> steps = {
        step(KernelName::MP_calcPixelBleachBypass,
             [=](MP_NamedControls &ctl) {
                 ctl.value("Stärke") = 0.3f * I;
                 // Inverted: a colour slider at 1 sets 0, and a slider at 0 sets 1.
                 ctl.value("Entfärbung") = 1.0f - K;
                 MP_SetBellCurve(ctl.row("Maskierung"));
             }),
        localContrast(0.1f, 0.25f - 0.125f * I, false, 50),
        step(
            KernelName::MP_calcPixelEnhance,
            [=](MP_NamedControls &ctl) {
                ctl.value("Radius") = 0.1f;
                // Detail and intensity add up to at most 0.6 for sliders in 0..1, and detail alone
                // still has an effect at intensity 0.
                ctl.value("Makrodetail") = 0.5f * D + 0.1f * I;
                ctl.value("Mikrodetail") = I;
                MP_SetFlatCurve(ctl.row("Maskierung"));
            },
            50),
        localContrast(0.3f, 0.25f + 0.5f * I, true, 150),
        localContrast(1.0f, 0.25f + 0.5f * I, true, 500),
        sharpen(KernelName::MP_calcPixelSharpen, "Stärke"),
        sharpen(KernelName::MP_calcPixelDeNoiseAverage, "Schärfe"),
        sharpen(KernelName::MP_calcPixelSharpen, "Stärke"),
        brightness(params->p[kDraganRowBrightness][0]),
    };
    return runStyle(width, height, src, dst, srcBpp, dstBpp, params, KernelName::MP_calcPixelStyleDragan,
                    kDraganRowCombo, steps);
}

int MP_calcPixelStyleHighKey(int width, int height, uint16_t *src, uint16_t *dst, int srcBpp, int dstBpp,
                             Params *params)
{
    return keyStyle(true, width, height, src, dst, srcBpp, dstBpp, params);
}

int MP_calcPixelStyleLowKey(int width, int height, uint16_t *src, uint16_t *dst, int srcBpp, int dstBpp,
                            Params *params)
{
    return keyStyle(false, width, height, src, dst, srcBpp, dstBpp, params);
}

MP_KernelRows MP_PhotoStyleRows()
{
    // Several halos are 500 times the widest radius a style uses: Buttercream 0.1 gives 50, Holga
    // 0.16 gives 80, Lomo and Orton 0.2 give 100, and Lith Print and Dragan 1.0 give 500. Raising
    // a radius in a style means checking its halo here. The areas row must come from the same
    // layout the style reads its sliders from, which is why Buttercream and Lith Print share one.
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelStyleIndianSummer).haloOf(MP_HaloScaled(500.0f))
            .areas(kIndianSummerRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelStyleButtercream).haloOf(MP_HaloScaled(50.0f)).areas(kToneStyleRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelStyleLithPrint).haloOf(MP_HaloScaled(500.0f)).areas(kToneStyleRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelStyleInfrared).haloOf(MP_HaloScaled(500.0f)).areas(kPlainStyleRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelStyleCross).haloOf(MP_HaloScaled(500.0f)).areas(kCrossRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelStyleHolga).haloOf(MP_HaloScaled(80.0f)).areas(kCameraStyleRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelStyleLomo).haloOf(MP_HaloScaled(100.0f)).areas(kCameraStyleRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelStyleOrton).haloOf(MP_HaloScaled(100.0f)).areas(kPlainStyleRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelStyleDragan).haloOf(MP_HaloScaled(500.0f)).areas(kDraganRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelStyleHighKey).haloOf(MP_HaloScaled(500.0f)).areas(kHighKeyRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelStyleLowKey).haloOf(MP_HaloScaled(500.0f)).areas(kLowKeyRowAreas),
    };
    return MP_DeclarationsOf(declarations);
}
