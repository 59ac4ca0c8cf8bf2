// The look stages of the post-processing run beside the operator chain: the
// quality pre-step (denoise or sharpen), the film type, the colour tones
// (split toning) and the quality finishing. Each is a short fixed sequence of
// kernel runs with hand-built rows; rows not named stay zero ("no geometry").
// All mixing is in single precision, like the slider values it starts from.
#include "pipeline/CPostProcessing.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/engine_settings.h"
#include "engine/progress_stages.h"
#include "operators/tone/brightness_contrast.h"
#include "operators/tone/bw_points.h"
#include "operators/colour/color_intensity.h"
#include "operators/colour/color_palette.h"
#include "operators/colour/color_temperature.h"
#include "operators/detail/denoise_average.h"
#include "operators/detail/denoise_hd.h"
#include "operators/tone/frame_vignette.h"
#include "operators/detail/gauss_smooth.h"
#include "operators/tone/gradation_curves.h"
#include "operators/detail/grain.h"
#include "operators/detail/hd_sharpen.h"
#include "operators/colour/hue_bands.h"
#include "operators/tone/local_contrast.h"
#include "operators/tone/luminance_equalise.h"
#include "operators/colour/original_blend.h"
#include "operators/detail/sharpen.h"
#include "operators/colour/simple_looks.h"
#include "pipeline/params_rows.h"
#include "pipeline/pipeline_kernel_names.h"
#include "pipeline/post_processing_hooks.h"

namespace {

// Each stage turns user settings into slider values for image kernels and runs them one after
// another on the same image, so a later step works on the output of the earlier ones. The settings
// come from the hooks or the object's members. Steps whose value sits within about 0.001 of
// neutral are generally skipped. A step that runs fills its own fresh LookRun record and hands it
// to PPRun. The two quality stages run no kernel in animation mode 1 or for thumbnails, yet report
// their stage as complete; the film type and the tones have no such test and pass stage -1.
const int kStageQualityPre = MP_STAGE_QUALITY_PRE_STEP;
const int kStageQualityFinish = MP_STAGE_QUALITY_FINISH;

// Single hooks may be unset, so the callers test the function pointer before they call through it.
const SPostProcessingHooks &hooks()
{
    return GetPostProcessingHooks();
}

// Without a slider hook the stages work from a default-constructed SQualitySliders.
SQualitySliders qualitySliders()
{
    return hooks().qualitySliders ? hooks().qualitySliders() : SQualitySliders();
}

void reportProgress(int stage, float fraction)
{
    if (hooks().reportProgress)
        hooks().reportProgress(stage, fraction);
}

// A fresh record for one look run; the caller fills its rows.
struct LookRun
{
    // Rows are plain indices that different kernels use for different controls. A new record for
    // each run therefore keeps one kernel's values out of the next one's rows. The unique_ptr
    // makes the type non-copyable, which is why the run lambdas take it by reference.
    explicit LookRun(int fullWidth, int fullHeight, int width, int height) : p(new Params)
    {
        PPFreshRecord(p.get(), fullWidth, fullHeight, width, height);
    }
    Params *operator->() { return p.get(); }
    Params *get() { return p.get(); }
    std::unique_ptr<Params> p;
};

// Slider values are the result of float arithmetic, so an exact comparison with neutral would
// start needless runs. With neutral 0.5, a value of 0.5004 counts as neutral and 0.502 does not. A
// NaN compares false and counts as neutral too.
bool differs(float v, float neutral)
{
    return std::fabs(v - neutral) >= 0.001f;
}

} // namespace

void CPostProcessing::ProcessQualityDenoise(int fullWidth, int fullHeight, bool suppress, uint16_t *image, int w,
                                            int h)
{
    const float q = qualitySliders().denoise;
    // At q = 0.5 neither kernel runs. The caller's suppress flag stops this stage only;
    // ProcessQualityFinish has no such argument.
    if (differs(q, 0.5f) && !suppress && MP_UI_GetAnimMode() != 1 && MP_UI_GetThumbnailState() == 0) {
        LookRun run(fullWidth, fullHeight, w, h);
        const char *kernel;
        if (q >= 0.5f) {
            kernel = ppkernel::kDeNoiseLumHD;
            PPSlider(run.get(), kLumHDRowSharpness, (q - 0.5f) * 2.0f);
            PPSlider(run.get(), kLumHDRowQuality, 0.112f);
        } else {
            kernel = ppkernel::kHDLumSharpen;
            PPSlider(run.get(), kHDSharpenRowStrength, (0.5f - q) * 2.0f);
            PPSlider(run.get(), kHDSharpenRowQuality, 0.001f);
        }
        // The two calls below use the kLumHD row names for whichever kernel was chosen. If one
        // kernel's rows moved, the sharpening run would get its curve and blend in the wrong
        // place, so the build stops instead.
        static_assert(int(kLumHDRowMask) == int(kHDSharpenRowMask) &&
                          int(kLumHDRowCombo) == int(kHDSharpenRowCombo),
                      "both kernels take their curve and blend in the same rows");
        PPFlatSpline(run.get(), kLumHDRowMask);
        PPComboNormal(run.get(), kLumHDRowCombo);
        PPRun(kernel, image, w, h, run.get(), kStageQualityPre, 0.0f, 1.0f, true, true);
    }
    // Reported outside the condition, so that the stage also reaches 1.0 when no kernel ran.
    reportProgress(kStageQualityPre, 1.0f);
}

// Mixes the film type's table values with neutral by the film intensity, then runs up to eleven
// kernels in a fixed order. All of them write to the same image, so moving a block changes the
// result.
void CPostProcessing::ProcessFilmType(int fullWidth, int fullHeight, uint16_t *image, int w, int h)
{
    // Film types count from 1; 0 or a negative index means no film look.
    if (m_iFilmType < 1)
        return;
    // The array starts uninitialised. Its values are used only after the hook has returned true,
    // so a hook that does so has to fill every value read below.
    float F[PP_FILMTYPE_VALUES];
    if (!hooks().filmTypeValues || !hooks().filmTypeValues(m_iFilmType, F))
        return;  // no film-type table for this index: nothing to mix
    const float I = m_fFilmIntensity;
    // Controls that are neutral at 0 are simply scaled by the intensity.
    auto fromZero = [&](int v) { return I * F[v]; };
    // Controls that are neutral at 0.5 are blended towards 0.5. With I = 0.5 and a table value of
    // 0.8 the result is 0.25 + 0.4 = 0.65; with I = 0 it is 0.5 and the step is skipped.
    auto fromHalf = [&](int v) { return 0.5f * (1.0f - I) + I * F[v]; };
    // The power 0.75 strengthens small palette shifts: at full intensity a table value of 0.5625
    // is 0.0625 off neutral, which becomes 0.125 and gives 0.625. The sign is taken off first and
    // put back, because a negative base with a fractional exponent would give NaN.
    auto palette = [&](int v) {
        const float m = fromHalf(v) - 0.5f;
        return MP_sign(m) * std::pow(std::fabs(m), 0.75f) + 0.5f;
    };

    const float gradation = fromZero(kFilmGradation);
    const float denoiseSharp = fromZero(kFilmDenoiseSharp);
    const float infrared = fromZero(kFilmInfrared);
    const float colorizeI = fromZero(kFilmColorizeI);
    const float aura = fromZero(kFilmAura);
    const float vignette = fromZero(kFilmVignette);
    const float brightness = fromHalf(kFilmBrightness);
    const float contrast = fromHalf(kFilmContrast);
    const float saturation = fromHalf(kFilmSaturation);
    // Temperature has its neutral point at 0.36, not 0.5, and the test before its run uses the
    // same number. With I = 0.5 and a table value of 0.5 it becomes 0.25 + 0.18 = 0.43.
    const float temperature = I * F[kFilmTemperature] + 0.36f * (1.0f - I);
    float pal[8];
    for (int i = 0; i < 8; ++i)
        pal[i] = palette(kFilmPalRed + i);
    // Grain strength is a setting of its own, and grain size and the black and white points are
    // taken from the table unmixed. These steps can therefore run even when the film intensity is
    // 0.
    const float grainStrength = m_fFilmGraining;
    const float grainSize = F[kFilmGrainSize];
    const float black = F[kFilmBlackPoint];
    const float white = F[kFilmWhitePoint];

    auto run = [&](const char *kernel, LookRun &r) { PPRun(kernel, image, w, h, r.get(), -1, 0.0f, 0.0f, true, true); };

    // Only positive values run this step. The six hue bands start from X, which falls from 0.5 to
    // 0 as infrared grows, and three of them are raised again. For infrared = 0.5 they are 0.25,
    // 0.45, 0.75, 0.3, 0.25 and 0.25. The loop needs the six band rows to be consecutive.
    if (infrared > 0.005f) {
        LookRun r(fullWidth, fullHeight, w, h);
        const float X = (1.0f - infrared) * 0.5f;
        const float s[6] = {X, X + 0.4f * infrared, X + infrared, X + 0.1f * infrared, X, X};
        for (int i = 0; i < 6; ++i)
            PPSlider(r.get(), kHueBandRowRed + i, s[i]);
        PPComboNormal(r.get(), kHueBandRowBlend);
        run(ppkernel::kHueExpose, r);
    }
    // One palette value off neutral is enough to run the kernel with all eight. The eight table
    // entries and the eight rows must be consecutive and in the same order.
    if (std::any_of(pal, pal + 8, [](float v) { return differs(v, 0.5f); })) {
        LookRun r(fullWidth, fullHeight, w, h);
        for (int i = 0; i < 8; ++i)
            PPSlider(r.get(), kPaletteRowRed + i, pal[i]);
        PPComboNormal(r.get(), kPaletteRowBlend);
        run(ppkernel::kColorPalette, r);
    }
    if (differs(colorizeI, 0.0f)) {
        LookRun r(fullWidth, fullHeight, w, h);
        PPSlider(r.get(), kColorMixRowStrength, colorizeI);
        PPColour(r.get(), kColorMixRowColour, F[kFilmColorizeR], F[kFilmColorizeG], F[kFilmColorizeB]);
        PPComboNormal(r.get(), kColorMixRowBlend);
        run(ppkernel::kColorMix, r);
    }
    if (differs(vignette, 0.0f)) {
        LookRun r(fullWidth, fullHeight, w, h);
        // Maps the signed vignette onto a slider that is neutral at 0.5: 0.4 gives 0.7 and -0.4
        // gives 0.3.
        PPSlider(r.get(), kVignetteRowIntensity, vignette * 0.5f + 0.5f);
        PPSlider(r.get(), kVignetteRowSharpness, 0.1f);
        PPSlider(r.get(), kVignetteRowAspect, 1.0f);
        PPPosition(r.get(), kVignetteRowPosition, 0.5f, 0.5f);
        PPColour(r.get(), kVignetteRowTint, 1.0f, 1.0f, 1.0f);
        PPComboNormal(r.get(), kVignetteRowBlend);
        run(ppkernel::kVignette, r);
    }
    if (differs(gradation, 0.0f)) {
        LookRun r(fullWidth, fullHeight, w, h);
        const float g = gradation;
        // With g = 0 the six points lie on the straight line y = x. A positive g pulls the lower
        // points down and the upper ones up, the outer pair twice as far as the inner: g = 0.1
        // gives 0, 0.1, 0.35, 0.65, 0.9, 1. A negative g flattens the curve.
        const float y[6] = {0.0f, 0.2f - g, 0.4f - g / 2.0f, 0.6f + g / 2.0f, 0.8f + g, 1.0f};
        PPSpline(r.get(), kCurveRowCurve, y);
        PPComboNormal(r.get(), kCurveRowCombo);
        run(ppkernel::kGradationLagrange, r);
    }
    // Both sliders belong to one kernel, so either one off neutral runs it and the other goes
    // along at its neutral value; gamma stays fixed at 0.5.
    if (differs(brightness, 0.5f) || differs(contrast, 0.5f)) {
        LookRun r(fullWidth, fullHeight, w, h);
        PPSlider(r.get(), kBasicToolsRowBrightness, brightness);
        PPSlider(r.get(), kBasicToolsRowContrast, contrast);
        PPSlider(r.get(), kBasicToolsRowGamma, 0.5f);
        PPFlatSpline(r.get(), kBasicToolsRowMask);
        PPComboNormal(r.get(), kBasicToolsRowCombo);
        run(ppkernel::kBasicTools, r);
    }
    if (differs(denoiseSharp, 0.0f)) {
        LookRun r(fullWidth, fullHeight, w, h);
        static_assert(int(kAverageRowSharpness) == int(kSharpenRowStrength) &&
                          int(kAverageRowMask) == int(kSharpenRowMask) &&
                          int(kAverageRowCombo) == int(kSharpenRowCombo),
                      "averaging and sharpening take the same rows");
        // The sign picks the kernel and the magnitude is the strength: -0.3 averages with 0.3 and
        // +0.3 sharpens with 0.3.
        PPSlider(r.get(), kSharpenRowStrength, std::fabs(denoiseSharp));
        PPFlatSpline(r.get(), kSharpenRowMask);
        PPComboNormal(r.get(), kSharpenRowCombo);
        run(denoiseSharp < 0.0f ? ppkernel::kDeNoiseAverage : ppkernel::kSharpen, r);
    }
    if (differs(saturation, 0.5f)) {
        LookRun r(fullWidth, fullHeight, w, h);
        PPSlider(r.get(), kIntensityRowStrength, saturation);
        PPFlatSpline(r.get(), kIntensityRowMask);
        PPComboNormal(r.get(), kIntensityRowCombo);
        run(ppkernel::kColorIntensity, r);
    }
    if (differs(temperature, 0.36f)) {
        LookRun r(fullWidth, fullHeight, w, h);
        PPSlider(r.get(), kTemperatureRowTemperature, temperature);
        PPFlatSpline(r.get(), kTemperatureRowMask);
        PPComboNormal(r.get(), kTemperatureRowCombo);
        run(ppkernel::kColorTemperature, r);
    }
    if (differs(grainStrength, 0.0f)) {
        LookRun r(fullWidth, fullHeight, w, h);
        PPSlider(r.get(), kAddGrainRowAmount, grainStrength);
        PPSlider(r.get(), kAddGrainRowSmoothing, grainSize);
        // The falling curve gives the grain full weight at the low end of the mask and 0.31 of it
        // at the high end.
        const float y[6] = {1.0f, 0.8f, 0.65f, 0.52f, 0.41f, 0.31f};
        PPSpline(r.get(), kAddGrainRowMask, y);
        PPComboNormal(r.get(), kAddGrainRowCombo);
        run(ppkernel::kAddGrain, r);
    }
    if (differs(aura, 0.0f)) {
        LookRun r(fullWidth, fullHeight, w, h);
        PPSlider(r.get(), kGaussAuraRowRadius, 0.2f);
        PPSlider(r.get(), kGaussAuraRowIntensity, aura);
        // The darkening follows the aura at a quarter of its strength, so 0.4 comes with 0.1.
        PPSlider(r.get(), kGaussAuraRowDarken, aura * 0.25f);
        PPComboNormal(r.get(), kGaussAuraRowCombo);
        run(ppkernel::kGaussAura, r);
    }
    // Neutral is black at 0 and white at 1; moving either point runs the kernel with both.
    if (differs(black, 0.0f) || differs(white, 1.0f)) {
        LookRun r(fullWidth, fullHeight, w, h);
        PPSlider(r.get(), kManualBWRowBlack, black);
        PPSlider(r.get(), kManualBWRowWhite, white);
        PPComboNormal(r.get(), kManualBWRowCombo);
        run(ppkernel::kManualBWPoint, r);
    }
}

void CPostProcessing::ProcessColorTones(int fullWidth, int fullHeight, uint16_t *image, int w, int h, int type,
                                        float a, float e)
{
    // y at x = 0, 0.2 .. 1.0 in units of the strength a; the first curve is
    // the run with the second colour (types 5 to 8 only).
    static const float kCurves[8][2][6] = {
        {{0}, {1, 1, 1, 1, 1, 1}},
        {{0}, {1, 0.9f, 0.7f, 0.3f, 0.1f, 0}},
        {{0}, {0, 0.1f, 0.3f, 0.7f, 0.9f, 1}},
        {{0}, {0, 0.5f, 0.9f, 0.9f, 0.5f, 0}},
        {{1, 0.9f, 0.7f, 0.3f, 0.1f, 0}, {0, 0.35f, 0.6f, 0.75f, 0.9f, 1}},
        {{1, 0.6f, 0.2f, 0.05f, 0.02f, 0}, {0, 0.05f, 0.1f, 0.3f, 0.8f, 1}},
        {{1, 0.9f, 0.65f, 0.36f, 0.09f, 0}, {0, 0.09f, 0.36f, 0.65f, 0.9f, 1}},
        {{1, 0.8f, 0.1f, 0.1f, 0.8f, 1}, {0, 0.14f, 0.85f, 0.85f, 0.14f, 0}},
    };
    // This range check also guards the table, which is indexed with type - 1.
    if (type < 1 || type > 8)
        return;
    // Both colours stay white when no hook supplies them.
    float c1[3] = {1.0f, 1.0f, 1.0f};
    float c2[3] = {1.0f, 1.0f, 1.0f};
    if (hooks().toneColors)
        hooks().toneColors(&c1[0], &c1[1], &c1[2], &c2[0], &c2[1], &c2[2]);
    // Both colours are normalised with the same e before either run; without the hook they are
    // used as they came.
    if (hooks().normalizeToneColor) {
        hooks().normalizeToneColor(c1[0], c1[1], c1[2], e, &c1[0], &c1[1], &c1[2]);
        hooks().normalizeToneColor(c2[0], c2[1], c2[2], e, &c2[0], &c2[1], &c2[2]);
    }
    // One toning pass: the curve scaled by the strength a becomes the mask for a single tint
    // colour. The last curve of type 5 with a = 0.5 becomes 0, 0.175, 0.3, 0.375, 0.45, 0.5.
    auto runSepia = [&](const float *curve, const float *colour) {
        LookRun r(fullWidth, fullHeight, w, h);
        float y[6];
        for (int i = 0; i < 6; ++i)
            y[i] = curve[i] * a;
        PPSpline(r.get(), kSepiaRowMask, y);
        PPColour(r.get(), kSepiaRowTint, colour[0], colour[1], colour[2]);
        PPComboNormal(r.get(), kSepiaRowBlend);
        PPRun(ppkernel::kSepia, image, w, h, r.get(), -1, 0.0f, 0.0f, true, true);
    };
    // The second colour goes first and the first colour is then applied over its result. Types 1
    // to 4 have only zeros as their first curve and skip this pass.
    if (type >= 5)
        runSepia(kCurves[type - 1][0], c2);
    runSepia(kCurves[type - 1][1], c1);
}

// Brillance is used as it comes, with neutral at 0. The other four sliders are neutral at 0.5 and
// are spread to -1..1, so 0.75 becomes 0.5.
void CPostProcessing::ProcessQualityFinish(int fullWidth, int fullHeight, uint16_t *image, int w, int h)
{
    const SQualitySliders q = qualitySliders();
    const float b = q.brillance;
    const float brightness = 2.0f * q.brightness - 1.0f;
    const float colour = 2.0f * q.color - 1.0f;
    const float details = 2.0f * q.details - 1.0f;
    const float sharpen = 2.0f * q.sharpen - 1.0f;
    // Decided once, before any kernel runs, because the progress shares below need to know which
    // steps will take part.
    const bool runs[5] = {std::fabs(b) > 0.001f, std::fabs(brightness) > 0.001f, std::fabs(colour) > 0.001f,
                          std::fabs(details) > 0.001f, std::fabs(sharpen) > 0.001f};
    // Relative progress shares of the five steps, in the order of runs. If only the first and the
    // last are active the sum is 301: the first covers 0 to about 0.48 and the last the remaining
    // 0.52.
    const float weights[5] = {144.0f, 81.0f, 28.0f, 202.0f, 157.0f};
    float sum = 0.0f;
    for (int i = 0; i < 5; ++i)
        if (runs[i])
            sum += weights[i];
    const float total = std::max(sum, 0.001f);

    if (MP_UI_GetAnimMode() != 1 && MP_UI_GetThumbnailState() == 0) {
        float start = 0.0f;
        // Each step's progress begins where the previous one ended, so start advances only after
        // the run. The step number must be the index used in runs and weights, or the shares no
        // longer add up to 1.
        auto run = [&](int step, const char *kernel, LookRun &r) {
            const float span = weights[step] / total;
            PPRun(kernel, image, w, h, r.get(), kStageQualityFinish, start, span, true, true);
            start += span;
        };
        if (runs[0]) {
            LookRun r(fullWidth, fullHeight, w, h);
            // The same S shape as the film gradation with smaller shifts: b = 0.5 gives 0, 0.14,
            // 0.37, 0.63, 0.86, 1.
            const float y[6] = {0.0f, 0.2f - 0.12f * b, 0.4f - 0.06f * b, 0.6f + 0.06f * b, 0.8f + 0.12f * b, 1.0f};
            PPSpline(r.get(), kCurveRowCurve, y);
            PPComboNormal(r.get(), kCurveRowCombo);
            run(0, ppkernel::kGradationLagrange, r);
        }
        if (runs[1]) {
            LookRun r(fullWidth, fullHeight, w, h);
            // Undoes the spread to -1..1 after limiting it, so the kernel gets a value within 0..1
            // even for a slider outside its range.
            PPSlider(r.get(), kDynLumRowIntensity, MP_clamp(brightness, -1.0f, 1.0f) * 0.5f + 0.5f);
            PPSlider(r.get(), kDynLumRowCompression, 0.0f);
            PPComboNormal(r.get(), kDynLumRowCombo);
            run(1, ppkernel::kDoubleDynamicLuminance, r);
        }
        if (runs[2]) {
            LookRun r(fullWidth, fullHeight, w, h);
            PPSlider(r.get(), kIntensityRowStrength, colour * 0.5f + 0.5f);
            PPFlatSpline(r.get(), kIntensityRowMask);
            PPComboNormal(r.get(), kIntensityRowCombo);
            // More colour goes through the vibrance kernel and less through the intensity kernel.
            // Both receive the rows filled above, so their layouts have to stay alike.
            run(2, colour >= 0.0f ? ppkernel::kColorVibrance : ppkernel::kColorIntensity, r);
        }
        if (runs[3]) {
            LookRun r(fullWidth, fullHeight, w, h);
            PPSlider(r.get(), kLocalContrastRowRadius, 0.5f);
            // Both branches meet at 0.25 for details = 0, but the upper one is steeper: +1 gives
            // 1.5625 and -1 gives -0.25.
            PPSlider(r.get(), kLocalContrastRowStrength,
                     details > 0.0f ? 0.25f + 1.3125f * details : 0.25f + 0.5f * details);
            // The mask is 0 at both ends and full in the middle, which keeps the effect away from
            // the extremes.
            const float y[6] = {0.0f, 0.8f, 1.0f, 1.0f, 0.8f, 0.0f};
            PPSpline(r.get(), kLocalContrastRowMask, y);
            PPComboNormal(r.get(), kLocalContrastRowCombo);
            run(3, ppkernel::kLocalContrast, r);
        }
        if (runs[4]) {
            LookRun r(fullWidth, fullHeight, w, h);
            if (sharpen >= 0.0f) {
                // The values go into seven consecutive rows beginning with the radius, so their
                // order must match the row enum. The strength starts at 0.25 and reaches 1 at full
                // sharpening; 0.5 gives 0.625.
                const float s[7] = {0.02f, sharpen * 0.75f + 0.25f, 1.0f, 0.0f, 0.5f, 0.0f, 0.0f};
                for (int i = 0; i < 7; ++i)
                    PPSlider(r.get(), kMaskLocalContrastRowRadius + i, s[i]);
                PPFlatSpline(r.get(), kMaskLocalContrastRowMask);
                PPComboNormal(r.get(), kMaskLocalContrastRowCombo);
                run(4, ppkernel::kMaskLocalContrast, r);
            } else {
                // Below neutral the step softens instead, using the denoise kernel of the quality
                // pre-step with the magnitude as its strength.
                PPSlider(r.get(), kLumHDRowSharpness, std::fabs(sharpen));
                PPSlider(r.get(), kLumHDRowQuality, 0.001f);
                PPFlatSpline(r.get(), kLumHDRowMask);
                PPComboNormal(r.get(), kLumHDRowCombo);
                run(4, ppkernel::kDeNoiseLumHD, r);
            }
        }
    }
    reportProgress(kStageQualityFinish, 1.0f);
}
