// The RAW development chain.
#include "exposure/raw_adjust_chain.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/engine_settings.h"
#include "engine/image_utils.h"
#include "engine/kernel_names.h"
#include "engine/mp_types.h"
#include "engine/params.h"
#include "engine/run_kernel.h"
#include "exposure/exposure_services.h"
#include "operators/colour/channel_mixing.h"
#include "operators/colour/chromatic_aberration.h"
#include "operators/colour/color_intensity.h"
#include "operators/colour/color_palette.h"
#include "operators/colour/color_temperature.h"
#include "operators/colour/simple_looks.h"
#include "operators/colour/tilt_gradients.h"
#include "operators/composite/season_haze.h"
#include "operators/detail/denoise_color.h"
#include "operators/detail/denoise_detail.h"
#include "operators/detail/denoise_hd.h"
#include "operators/detail/denoise_median.h"
#include "operators/detail/gauss_smooth.h"
#include "operators/detail/grain.h"
#include "operators/detail/hd_sharpen.h"
#include "operators/geometry/raw_geometry.h"
#include "operators/geometry/rotation_mapping.h"
#include "operators/tone/auto_levels.h"
#include "operators/tone/brightness_contrast.h"
#include "operators/tone/bw_points.h"
#include "operators/tone/frame_vignette.h"
#include "operators/tone/light_shadow.h"
#include "operators/tone/local_contrast.h"
#include "operators/tone/luminance_equalise.h"
#include "operators/tone/percentile_levels.h"
#include "operators/tone/tone_calibration.h"

namespace {

using D = SRawModuleData;

// Develops a 16-bit RGB picture by running a fixed table of kernels in place on the target buffer,
// each fed by slider values from one value block. A first pass over the table keeps the steps
// whose values are off neutral and adds up their weights; a second pass fills the shared parameter
// block for one step, runs its kernel and moves the progress on. Because every kernel reads what
// the previous one left, the table's order is part of the result. Engine-wide settings (debug
// output, panorama mode, luminance weights) are changed during a run; the first two are put back
// at its end.
constexpr float kNeutralTolerance = 0.001f;
// The temperature slider rests here and not at 0.5, so its step passes this value to off(); with
// the default neutral an untouched slider would run the kernel.
constexpr float kTemperatureNeutral = 0.34814814f;

bool onGuiThread()
{
    // Without an application object there is no GUI thread to compare with, so the answer is false
    // and applyWeights falls back to the captured weights.
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// The engine's luminance weights for the chain's runs.
void applyWeights(const SRawChainWeights *weights)
{
    // The GUI thread applies the weights through the exposure service; any other thread takes the
    // figures captured beforehand. With a null pointer or an uncaptured set on such a thread, the
    // engine keeps the weights it has.
    if (onGuiThread())
        ExposureApplyLuminanceWeights();
    else if (weights && weights->bCaptured)
        MP_UI_SetLuminanceWeights(weights->r, weights->g, weights->b);
}

// Read access to one copied value block. A value the module data cannot give reads as 0 or false,
// which counts as neutral for steps resting at 0 but as far off for those resting at 0.5.
class Values
{
public:
    explicit Values(const SRawModuleValueBlock &block) { m_data.block = block; }
    float operator()(D::EValueFloat value) const { return m_data.GetFloatValue(value).value_or(0.0f); }
    bool flag(D::EValueBool value) const { return m_data.GetBoolValue(value).value_or(false); }
    bool off(D::EValueFloat value, float neutral = 0.5f) const
    {
        // The tolerance absorbs rounding in stored sliders: 0.5005 against 0.5 is still neutral,
        // 0.502 runs the step. A step that rests elsewhere must name its own neutral, as the
        // denoise steps do with 0.
        return std::fabs((*this)(value) - neutral) >= kNeutralTolerance;
    }

private:
    D m_data;
};

// Whole rows written through a kernel's view: curve points, blending,
// colours, pairs and lines.
void curve(float *row, const float y[6])
{
    // The six points lie at x = 0, 0.2 .. 1.0, stored as x, y pairs, so the row must hold at least
    // 12 floats.
    for (int i = 0; i < 6; ++i) {
        row[2 * i] = 0.2f * float(i);
        row[2 * i + 1] = y[i];
    }
}
void flatCurve(float *row)
{
    const float ones[6] = {1, 1, 1, 1, 1, 1};
    curve(row, ones);
}
// Normal blending at an opacity in percent.
void blend(float *row, float opacity = 100.0f)
{
    row[0] = 0.0f;
    row[1] = opacity;
}
// Writes MP_MAX_PARAMETERSETS floats, so the row passed in must be that long. The steps share one
// parameter block; without the clearing, a kernel would read what an earlier step put there.
void cleared(float *row) { std::fill(row, row + MP_MAX_PARAMETERSETS, 0.0f); }
void colour(float *row, float r, float g, float b)
{
    // The colour starts at index 2; the first two floats of the row are left as they are.
    row[2] = r;
    row[3] = g;
    row[4] = b;
}
void pair(float *row, float a, float b)
{
    row[0] = a;
    row[1] = b;
}
void line(float *row, float x1, float y1, float x2, float y2)
{
    row[0] = x1;
    row[1] = y1;
    row[2] = x2;
    row[3] = y2;
}

// Clarity and micro detail: above 0.25 the strength rises twice as fast
// from 0, below it is the value itself.
float detailStrength(float c) { return c > 0.25f ? (c - 0.25f) * 2.0f : c; }

void toneCurve(float *row, float s, float m, float l)
{
    // Each inner point takes one region's value plus a quarter of a neighbour's, which rounds the
    // change between them. Shadows 0, midtones 1 and lights 0 give 0, 0.25, 1, 1, 0.25, 0. The
    // sums can pass 1 (shadows 1 and midtones 1 give 1.25), hence the clamp before the row is
    // written.
    const float y[6] = {s, s + m / 4.0f, m + s / 4.0f, m + l / 4.0f, l + m / 4.0f, l};
    float clampedY[6];
    for (int i = 0; i < 6; ++i)
        clampedY[i] = y[i] < 0.0f ? 0.0f : (y[i] > 1.0f ? 1.0f : y[i]);
    curve(row, clampedY);
}

// The geometry sliders tested with the common tolerance around 0.5. A new one must be added here
// as well as in fillGeometry, or moving it alone would not start the geometry step.
constexpr D::EValueFloat kGeometryValues[] = {
    D::eDISTORTION_VERTICAL, D::eDISTORTION_HORIZONTAL, D::eDISTORTION_ZOOM,    D::eDISTORTION_TRAPEZH,
    D::eDISTORTION_TRAPEZV,  D::eDISTORTION_STRETCHV,   D::eDISTORTION_STRETCHH, D::eDISTORTION_ASPECT,
    D::eDISTORTION_SCROLLH,  D::eDISTORTION_SCROLLV};

bool geometryActive(const Values &v)
{
    // Lens and rotation use a tolerance ten times finer than the rest: a rotation of 0.5005
    // already runs the step, while a zoom of 0.5005 does not.
    return std::fabs(v(D::eDISTORTION_LENS) - 0.5f) >= 0.0001f ||
           std::fabs(v(D::eDISTORTION_ROTATE) - 0.5f) >= 0.0001f ||
           std::any_of(std::begin(kGeometryValues), std::end(kGeometryValues),
                       [&v](D::EValueFloat e) { return v.off(e); });
}

// Shared by the chain and FillRAWGeometryRows, so both hand over the same rows for the same
// values.
void fillGeometry(const Values &v, Params &p)
{
    const MP_RawGeometryControls c(p);
    c.lens() = v(D::eDISTORTION_LENS);
    c.vertical() = v(D::eDISTORTION_VERTICAL);
    c.horizontal() = v(D::eDISTORTION_HORIZONTAL);
    c.rotation() = v(D::eDISTORTION_ROTATE);
    // The zoom row is centred on 0 while the other sliders stay centred on 0.5: a slider at 0.75
    // is written as 0.25.
    c.zoom() = v(D::eDISTORTION_ZOOM) - 0.5f;
    c.aspect() = v(D::eDISTORTION_ASPECT);
    pair(c.shift(), v(D::eDISTORTION_SCROLLH), v(D::eDISTORTION_SCROLLV));
    pair(c.centre(), 0.5f, 0.5f);
    c.autoZoom() = v.flag(D::eDISTORTION_AUTOFIT) ? 1.0f : 0.0f;
    float *keystone = c.keystone();
    // The four keystone sliders are written mirrored around 0.5: 0.7 becomes 0.3, and the resting
    // 0.5 stays 0.5.
    keystone[0] = 1.0f - v(D::eDISTORTION_TRAPEZH);
    keystone[1] = 1.0f - v(D::eDISTORTION_TRAPEZV);
    keystone[2] = 1.0f - v(D::eDISTORTION_STRETCHV);
    keystone[3] = 1.0f - v(D::eDISTORTION_STRETCHH);
}

// What a step's rows read besides the values: the figures of the run and
// the buffer as the steps before left it.
struct Run
{
    const Values &v;
    float psf;      // preview scaling factor
    float quality;  // of the HD denoise and the HD sharpening
    int width, height;
    // This is the live buffer the kernels overwrite. The brilliance step measures it while filling
    // its rows, so a step's fill has to run right before its own kernel and not for all steps in
    // advance.
    const uint16_t *target;
};

// The values are single bits, so a step can combine several with a bitwise or.
enum StepFlag : unsigned {
    kQualityWeighted = 1u, // the progress weight grows with the denoise quality
    kBrilliance = 2u,      // the result blends into the buffer by the root of the brilliance
    kWeightsAfter = 4u,    // the engine's weights are applied again after this place, run or not
    kHalfSpan = 8u,        // the kernel reports progress over half the span its weight gives
};

// One step of the chain, in the order of the table's columns: its kernel,
// its weight in the progress estimate, when it runs (from the values and the
// step's argument) and how it fills the kernel's rows, through the kernel's
// view; then its flags, the argument (the pass or the ND gradient) and the
// share of the weight a pass takes.
struct Step
{
    const char *kernel;
    float weight;
    // A plain function pointer, so the lambdas in the table cannot capture anything. The test runs
    // before any kernel has started and therefore has only the values and the argument to decide
    // by.
    bool (*active)(const Values &v, int arg);
    void (*fill)(const Run &run, int arg, Params &p);
    unsigned flags = 0;
    int arg = 0;
    // Where a kernel runs in two passes, the shares add up to 1 (0.75 + 0.25, or 0.5 + 0.5), so
    // that both passes together count once in the progress estimate.
    float share = 1.0f;
};

// The ND gradients: the value and the gradient's line.
struct NdGradient
{
    D::EValueFloat value;
    float x1, y1, x2, y2;
};
// The step's argument indexes this array, so its size and order must agree with the arguments 0 to
// 3 of the tilt gamma steps in the chain.
constexpr NdGradient kNdGradients[4] = {{D::eFX_ND_TOP, 0.25f, 1.0f, 0.75f, 1.0f},
                                        {D::eFX_ND_BOTTOM, 0.25f, 0.0f, 0.75f, 0.0f},
                                        {D::eFX_ND_LEFT, 1.0f, 0.25f, 1.0f, 0.75f},
                                        {D::eFX_ND_RIGHT, 0.0f, 0.25f, 0.0f, 0.75f}};

// A slider row of a view that takes a value as it stands.
template <class View>
struct SliderValue
{
    D::EValueFloat value;
    // A pointer to the view's accessor. It returns a reference into the parameter block, which
    // lets fillSliders assign through it.
    float &(View::*row)() const;
};

template <class View, size_t N>
bool anyOff(const Values &v, const SliderValue<View> (&sliders)[N])
{
    // Compares with the default neutral of 0.5, so a slider that rests elsewhere does not belong
    // in such a table.
    return std::any_of(sliders, sliders + N, [&v](const SliderValue<View> &s) { return v.off(s.value); });
}

template <class View, size_t N>
void fillSliders(const Values &v, const SliderValue<View> (&sliders)[N], Params &p)
{
    // The view is a const object, yet its accessors return writable references into p, so the
    // assignments below land in the block the kernel gets.
    const View c(p);
    for (const SliderValue<View> &s : sliders)
        (c.*s.row)() = v(s.value);
    blend(c.combo()), cleared(c.areas());
}

using BW = MP_BWCorrectionControls;
// One table serves both the step's activity test and its fill, so a slider added here is tested
// and passed on without further changes.
constexpr SliderValue<BW> kBWCorrection[] = {
    {D::eCOLORBALANCE_WHITE, &BW::white},          {D::eCOLORBALANCE_WHITE_CR, &BW::whiteCyan},
    {D::eCOLORBALANCE_WHITE_MG, &BW::whiteMagenta}, {D::eCOLORBALANCE_WHITE_YB, &BW::whiteYellow},
    {D::eCOLORBALANCE_BLACK, &BW::black},          {D::eCOLORBALANCE_BLACK_CR, &BW::blackCyan},
    {D::eCOLORBALANCE_BLACK_MG, &BW::blackMagenta}, {D::eCOLORBALANCE_BLACK_YB, &BW::blackYellow}};
using Palette = MP_ColorPaletteControls;
constexpr SliderValue<Palette> kPalette[] = {
    {D::ePALETTE_RED, &Palette::red},      {D::ePALETTE_ORANGE, &Palette::orange},
    {D::ePALETTE_YELLOW, &Palette::yellow}, {D::ePALETTE_GREEN, &Palette::green},
    {D::ePALETTE_CYAN, &Palette::skyBlue},  {D::ePALETTE_BLUE, &Palette::royalBlue},
    {D::ePALETTE_PURPLE, &Palette::purple}, {D::ePALETTE_MAGENTA, &Palette::magenta}};

bool lumHDActive(const Values &v, int) { return v.off(D::eDENOISE_NOISE, 0.0f); }
void fillLumHD(const Run &r, int pass, Params &p)
{
    const MP_LumHDControls c(p);
    // The preview scaling factor enters by its root: at a slider value of 1, a factor of 0.25
    // gives a strength of 0.5. The second pass then works with about 0.167 and half the quality.
    const float strength = std::pow(r.v(D::eDENOISE_NOISE), 1.2f) * std::sqrt(r.psf);
    c.sharpness() = pass == 0 ? strength : strength * 0.33333f;
    c.quality() = pass == 0 ? r.quality : r.quality * 0.5f;
    flatCurve(c.mask()), blend(c.combo()), cleared(c.areas());
}

bool smoothActive(const Values &v, int) { return v.off(D::eDENOISE_SMOOTH, 0.0f); }
void fillSmooth(const Run &r, int, Params &p)
{
    const MP_LocalContrastControls c(p);
    c.radius() = 0.1f;
    // The slider lowers the strength from 0.25 at 0 to 0.0625 at 1. The clarity and micro detail
    // steps use the same kernel and take 0.25 as their neutral, so smoothing works on the other
    // side of that point. Both passes get identical rows, the second working on the first one's
    // result.
    c.strength() = 0.25f - 0.1875f * std::pow(r.v(D::eDENOISE_SMOOTH), 0.75f);
    flatCurve(c.mask()), blend(c.combo()), cleared(c.areas());
}

// Clarity (radius 1) and micro detail (radius 0.1): local contrast with a
// tone curve from the value's shadows, midtones and lights.
void fillDetail(Params &p, float radius, const Values &v, D::EValueFloat strength, D::EValueFloat shadows,
                D::EValueFloat midtones, D::EValueFloat lights)
{
    const MP_LocalContrastControls c(p);
    c.radius() = radius;
    c.strength() = detailStrength(v(strength));
    toneCurve(c.mask(), v(shadows), v(midtones), v(lights));
    blend(c.combo()), cleared(c.areas());
}

// The colour intensity and the vibrance share their rows.
void fillIntensity(Params &p, float strength)
{
    const MP_ColorIntensityControls c(p);
    c.strength() = strength;
    flatCurve(c.mask()), blend(c.combo()), cleared(c.areas());
}

// The argument picks the gradient, so each of the four directions is switched on by its own
// slider.
bool ndActive(const Values &v, int gradient) { return v.off(kNdGradients[gradient].value); }
void fillNd(const Run &r, int gradient, Params &p)
{
    const NdGradient &g = kNdGradients[gradient];
    const MP_TiltGammaControls c(p);
    c.brightness() = r.v(g.value);
    c.softness() = 0.0f;
    line(c.line(), g.x1, g.y1, g.x2, g.y2);
    blend(c.combo()), cleared(c.areas());
}

// The chain, in its order; a step runs while its values are off neutral.
constexpr Step kChain[] = {
    {KernelName::MP_calcPixelDeNoiseColor, 341.2f, [](const Values &v, int) { return v.off(D::eDENOISE_COLOR, 0.0f); },
     [](const Run &r, int, Params &p) {
         const MP_DeNoiseColorControls c(p);
         c.radius() = 1.0f;
         c.strength() = r.v(D::eDENOISE_COLOR);
         flatCurve(c.mask()), blend(c.combo()), cleared(c.areas());
     }},
    {KernelName::MP_calcPixelDeNoiseLumHD, 995.8f, lumHDActive, fillLumHD, kQualityWeighted, 0, 0.75f},
    {KernelName::MP_calcPixelDeNoiseLumHD, 995.8f, lumHDActive, fillLumHD, kQualityWeighted, 1, 0.25f},
    {KernelName::MP_calcPixelColorClouds, 1285.4f,
     [](const Values &v, int) { return v.off(D::eDENOISE_COLORCLOUDS, 0.0f); },
     [](const Run &r, int, Params &p) {
         const MP_DetailDenoiseControls c(p);
         c.radius() = 0.5f;
         c.strength() = r.v(D::eDENOISE_COLORCLOUDS);
         flatCurve(c.mask()), blend(c.combo()), cleared(c.areas());
     }},
    {KernelName::MP_calcPixelDeNoiseBanding, 1360.8f,
     [](const Values &v, int) { return v.off(D::eDENOISE_BANDING, 0.0f); },
     [](const Run &r, int, Params &p) {
         const MP_DetailDenoiseControls c(p);
         c.radius() = 1.0f;
         c.strength() = r.v(D::eDENOISE_BANDING);
         flatCurve(c.mask()), blend(c.combo()), cleared(c.areas());
     }},
    {KernelName::MP_calcPixelLocalContrast, 1050.1f, smoothActive, fillSmooth, 0, 0, 0.5f},
    {KernelName::MP_calcPixelLocalContrast, 1050.1f, smoothActive, fillSmooth, 0, 1, 0.5f},
    {KernelName::MP_calcPixelDeNoiseMedian, 208.7f,
     [](const Values &v, int) { return v.off(D::eDENOISE_HOTPIXEL, 0.0f); },
     [](const Run &r, int, Params &p) {
         const MP_DeNoiseMedianControls c(p);
         c.strength() = r.v(D::eDENOISE_HOTPIXEL);
         // The mask is 0 at both ends of the curve and 1 at its two middle points, unlike the flat
         // curve that most masked steps use.
         const float y[6] = {0.0f, 0.8f, 1.0f, 1.0f, 0.8f, 0.0f};
         curve(c.mask(), y), blend(c.combo()), cleared(c.areas());
     }},
    {KernelName::MP_calcPixelColorTemperature, 24.7f,
     [](const Values &v, int) { return v.off(D::eWHITEBALANCE_TEMPERATURE, kTemperatureNeutral); },
     [](const Run &r, int, Params &p) {
         const MP_ColorTemperatureControls c(p);
         c.temperature() = r.v(D::eWHITEBALANCE_TEMPERATURE);
         flatCurve(c.mask()), blend(c.combo()), cleared(c.areas());
     }},
    {KernelName::MP_calcPixelWhitebalance, 14.5f,
     [](const Values &v, int) {
         // Neutral means equal, not 0.5: three sliders at 0.7 leave the step out, while 0.5, 0.5,
         // 0.6 run it. All three pairs are compared because two differences may each stay within
         // the tolerance while the third exceeds it.
         const float r = v(D::eWHITEBALANCE_RED), g = v(D::eWHITEBALANCE_GREEN), b = v(D::eWHITEBALANCE_BLUE);
         return std::fabs(r - g) >= kNeutralTolerance || std::fabs(r - b) >= kNeutralTolerance ||
                std::fabs(g - b) >= kNeutralTolerance;
     },
     [](const Run &r, int, Params &p) {
         const MP_WhitebalanceControls c(p);
         colour(c.colour(), r.v(D::eWHITEBALANCE_RED), r.v(D::eWHITEBALANCE_GREEN), r.v(D::eWHITEBALANCE_BLUE));
         blend(c.combo()), cleared(c.areas());
     }},
    {KernelName::MP_calcPixelChromaticZoom, 130.0f,
     [](const Values &v, int) {
         return v.off(D::eCOLOR_CA_GREEN) || v.off(D::eCOLOR_CA_BLUE) || v.off(D::eCOLOR_CA_RED);
     },
     [](const Run &r, int, Params &p) {
         const MP_ChromaticZoomControls c(p);
         c.green() = r.v(D::eCOLOR_CA_GREEN);
         c.blue() = r.v(D::eCOLOR_CA_BLUE);
         c.red() = r.v(D::eCOLOR_CA_RED);
         c.zoom() = 0.0f;
         pair(c.centre(), 0.5f, 0.5f);
         blend(c.combo()), cleared(c.areas());
     }},
    {KernelName::MP_calcPixelChromaticAberration, 660.1f,
     [](const Values &v, int) { return v.off(D::eCOLOR_ABERRATION, 0.0f); },
     [](const Run &r, int, Params &p) {
         const MP_ChromaticAberrationControls c(p);
         c.radius() = 0.4f;
         c.strength() = r.v(D::eCOLOR_ABERRATION);
         blend(c.combo()), cleared(c.areas());
     }},
    {KernelName::MP_calcPixelColorBalance, 17.7f,
     [](const Values &v, int) {
         return v.off(D::eCOLORBALANCE_CR) || v.off(D::eCOLORBALANCE_MG) || v.off(D::eCOLORBALANCE_YB);
     },
     [](const Run &r, int, Params &p) {
         const MP_ColorBalanceControls c(p);
         // Halves the slider's reach around the middle: 1.0 is written as 0.75, 0.0 as 0.25, and
         // 0.5 stays. The activity test uses the unhalved value.
         c.cyanRed() = (r.v(D::eCOLORBALANCE_CR) - 0.5f) * 0.5f + 0.5f;
         c.magentaGreen() = (r.v(D::eCOLORBALANCE_MG) - 0.5f) * 0.5f + 0.5f;
         c.yellowBlue() = (r.v(D::eCOLORBALANCE_YB) - 0.5f) * 0.5f + 0.5f;
         blend(c.combo()), cleared(c.areas());
     }},
    {KernelName::MP_calcPixelBWcorrection, 138.6f, [](const Values &v, int) { return anyOff(v, kBWCorrection); },
     [](const Run &r, int, Params &p) { fillSliders(r.v, kBWCorrection, p); }},
    {KernelName::MP_calcPixelWeighedBW, 16.8f,
     [](const Values &v, int) { return v.off(D::eEXPOSE_BRILLIANCE, 0.0f); },
     [](const Run &r, int, Params &p) {
         const MP_WeighedBWControls c(p);
         // Measured on the buffer after the earlier steps, so denoising or white balance before it
         // can change the spread. At an average of 0.25 the slider's value is multiplied by 0.125;
         // at 1 it is taken whole.
         const float l = MP_UI_GetAverageLuminance(float(r.width), float(r.height), r.target);
         c.spread() = r.v(D::eEXPOSE_BRILLIANCE) * std::pow(l, 1.5f);
         blend(c.combo()), cleared(c.areas());
     },
     kBrilliance},
    {KernelName::MP_calcPixelHighlightRecover, 131.0f,
     [](const Values &v, int) { return v.off(D::eFX_HIGHLIGHTS, 0.0f); },
     [](const Run &r, int, Params &p) {
         const MP_HighlightRecoverControls c(p);
         c.strength() = r.v(D::eFX_HIGHLIGHTS);
         c.smoothing() = 1.0f;
         c.contrast() = 1.0f;
         blend(c.combo()), cleared(c.areas());
     }},
    {KernelName::MP_calcPixelBasicTools, 72.9f,
     [](const Values &v, int) { return v.off(D::eEXPOSE_GAMMA) || v.off(D::eEXPOSE_CONTRAST); },
     [](const Run &r, int, Params &p) {
         const MP_BasicToolsControls c(p);
         // This kernel also has a brightness row; the chain has no slider for it here and holds it
         // at 0.5.
         c.brightness() = 0.5f;
         c.contrast() = r.v(D::eEXPOSE_CONTRAST);
         // Gamma gets half the slider's reach around 0.5, while contrast is passed on unchanged.
         c.gamma() = (r.v(D::eEXPOSE_GAMMA) - 0.5f) * 0.5f + 0.5f;
         flatCurve(c.mask()), blend(c.combo()), cleared(c.areas());
     }},
    {KernelName::MP_calcPixelDynamicLuminance, 110.5f,
     [](const Values &v, int) { return v.off(D::eEXPOSE_DYN_BRIGHTNESS); },
     [](const Run &r, int, Params &p) {
         const MP_DynamicLuminanceControls c(p);
         c.intensity() = r.v(D::eEXPOSE_DYN_BRIGHTNESS);
         c.compression() = 0.0f;
         // The opacity grows with the distance from the middle: 0.5 gives 0 %, 0.75 gives 50 %,
         // and both 0 and 1 give 100 %. The effect therefore fades in from nothing as the slider
         // leaves neutral.
         blend(c.combo(), std::fabs(r.v(D::eEXPOSE_DYN_BRIGHTNESS) - 0.5f) * 200.0f);
         cleared(c.areas());
     }},
    {KernelName::MP_calcPixelLightShadow, 62.4f,
     [](const Values &v, int) { return v.off(D::eEXPOSE_LIGHTS) || v.off(D::eEXPOSE_SHADOWS); },
     [](const Run &r, int, Params &p) {
         const MP_LightShadowControls c(p);
         c.highlightClip() = 1.0f;
         c.shadowClip() = 0.0f;
         c.highlights() = r.v(D::eEXPOSE_LIGHTS);
         c.shadows() = r.v(D::eEXPOSE_SHADOWS);
         blend(c.combo()), cleared(c.areas());
     }},
    {KernelName::MP_calcPixelmanualbwpoint, 9.4f,
     [](const Values &v, int) { return v.off(D::eEXPOSE_BLACKPOINT, 0.0f) || v.off(D::eEXPOSE_WHITEPOINT, 1.0f); },
     [](const Run &r, int, Params &p) {
         // The two points rest at opposite ends, black at 0 and white at 1, so the activity test
         // names both neutrals.
         const MP_ManualBWPointControls c(p);
         c.black() = r.v(D::eEXPOSE_BLACKPOINT);
         c.white() = r.v(D::eEXPOSE_WHITEPOINT);
         blend(c.combo()), cleared(c.areas());
     },
     kWeightsAfter},
    {KernelName::MP_calcPixelLocalContrast, 845.1f,
     [](const Values &v, int) { return v.off(D::eDETAIL_CLARITY, 0.25f); },
     [](const Run &r, int, Params &p) {
         // The clarity strength alone decides whether this step runs; its shadows, midtones and
         // lights merely shape the mask and have no effect while the strength is neutral. Micro
         // detail works the same way.
         fillDetail(p, 1.0f, r.v, D::eDETAIL_CLARITY, D::eDETAIL_CLARITY_SHADOWS, D::eDETAIL_CLARITY_MIDTONES,
                    D::eDETAIL_CLARITY_LIGHTS);
     }},
    {KernelName::MP_calcPixelLocalContrast, 496.2f,
     [](const Values &v, int) { return v.off(D::eDETAIL_MICRODETAIL, 0.25f); },
     [](const Run &r, int, Params &p) {
         fillDetail(p, 0.1f, r.v, D::eDETAIL_MICRODETAIL, D::eDETAIL_MICRODETAIL_SHADOWS,
                    D::eDETAIL_MICRODETAIL_MIDTONES, D::eDETAIL_MICRODETAIL_LIGHTS);
     }},
    {KernelName::MP_calcPixelColorVibrance, 65.8f, [](const Values &v, int) { return v.off(D::eCOLOR_DYNAMIC); },
     [](const Run &r, int, Params &p) { fillIntensity(p, r.v(D::eCOLOR_DYNAMIC)); }},
    {KernelName::MP_calcPixelColorIntensity, 35.4f, [](const Values &v, int) { return v.off(D::eCOLOR_INTENSITY); },
     [](const Run &r, int, Params &p) { fillIntensity(p, r.v(D::eCOLOR_INTENSITY)); }},
    {KernelName::MP_calcPixelColorPalette, 149.1f, [](const Values &v, int) { return anyOff(v, kPalette); },
     [](const Run &r, int, Params &p) { fillSliders(r.v, kPalette, p); }},
    {KernelName::MP_calcPixelColorLightShadow, 32.8f,
     [](const Values &v, int) { return v.off(D::eCOLOR_LIGHTS) || v.off(D::eCOLOR_SHADOWS); },
     [](const Run &r, int, Params &p) {
         const MP_ColorLightShadowControls c(p);
         c.highlights() = r.v(D::eCOLOR_LIGHTS);
         c.shadows() = r.v(D::eCOLOR_SHADOWS);
         blend(c.combo()), cleared(c.areas());
     }},
    {KernelName::MP_calcPixelVignette, 68.4f, [](const Values &v, int) { return v.off(D::eDISTORTION_VIGNETTE); },
     [](const Run &r, int, Params &p) {
         const MP_VignetteControls c(p);
         // The slider becomes a signed figure from -1 to 1. The power is taken of its magnitude
         // and the sign put back, since a negative base with the exponent 1.5 would give NaN. A
         // slider at 0.75 gives x = 0.5 and an intensity of about 0.624; the ends give 0.15 and
         // 0.85.
         const float x = 2.0f * (r.v(D::eDISTORTION_VIGNETTE) - 0.5f);
         const float sign = x < 0.0f ? -1.0f : (x > 0.0f ? 1.0f : 0.0f);
         c.intensity() = 0.5f + 0.35f * sign * std::pow(std::fabs(x), 1.5f);
         c.sharpness() = 0.0f;
         c.aspect() = 1.0f;
         pair(c.position(), 0.5f, 0.5f);
         colour(c.tint(), 1.0f, 1.0f, 1.0f);
         blend(c.combo()), cleared(c.areas());
     }},
    {KernelName::MP_calcPixelRAWGeometry, 361.2f, [](const Values &v, int) { return geometryActive(v); },
     [](const Run &r, int, Params &p) { fillGeometry(r.v, p); }},
    {KernelName::MP_calcPixelReduceFog, 219.5f, [](const Values &v, int) { return v.off(D::eFX_FOG, 0.0f); },
     [](const Run &r, int, Params &p) {
         const MP_ReduceFogControls c(p);
         c.strength() = r.v(D::eFX_FOG);
         blend(c.combo()), cleared(c.areas());
     }},
    {KernelName::MP_calcPixelGaussSmooth, 181.7f,
     [](const Values &v, int) { return v.off(D::eFX_GAUSS_BLUR, 0.0f); },
     [](const Run &r, int, Params &p) {
         const MP_GaussSmoothControls c(p);
         // The slider drives radius and opacity together: 0.25 gives a radius of 0.125 at 25 %
         // opacity, so small values stay faint as well as narrow.
         c.radius() = std::pow(r.v(D::eFX_GAUSS_BLUR), 1.5f);
         blend(c.combo(), r.v(D::eFX_GAUSS_BLUR) * 100.0f);
         cleared(c.areas());
     },
     kHalfSpan},
    {KernelName::MP_calcPixelGaussAura, 211.5f, [](const Values &v, int) { return v.off(D::eFX_AURA, 0.0f); },
     [](const Run &r, int, Params &p) {
         const MP_GaussAuraControls c(p);
         c.radius() = 0.2f;
         c.intensity() = r.v(D::eFX_AURA);
         c.darken() = 0.2f * r.v(D::eFX_AURA);
         blend(c.combo()), cleared(c.areas());
     },
     kHalfSpan},
    {KernelName::MP_calcPixelSepia, 10.2f, [](const Values &v, int) { return v.off(D::eFX_SEPIA, 0.0f); },
     [](const Run &r, int, Params &p) {
         const MP_SepiaControls c(p);
         const float s = r.v(D::eFX_SEPIA);
         // The sepia amount travels in the mask: all six points take the slider's value, and no
         // separate strength is written.
         const float y[6] = {s, s, s, s, s, s};
         curve(c.mask(), y);
         colour(c.tint(), 237.0f / 255.0f, 192.0f / 255.0f, 120.0f / 255.0f);
         blend(c.combo()), cleared(c.areas());
     }},
    {KernelName::MP_calcPixelAddGrain, 41.9f, [](const Values &v, int) { return v.off(D::eFX_GRAIN, 0.0f); },
     [](const Run &r, int, Params &p) {
         const MP_AddGrainControls c(p);
         c.amount() = r.v(D::eFX_GRAIN);
         c.smoothing() = 0.0f;
         flatCurve(c.mask()), blend(c.combo()), cleared(c.areas());
     }},
    {KernelName::MP_calcPixelTiltGamma, 37.3f, ndActive, fillNd, 0, 0},
    {KernelName::MP_calcPixelTiltGamma, 37.3f, ndActive, fillNd, 0, 1},
    {KernelName::MP_calcPixelTiltGamma, 37.3f, ndActive, fillNd, 0, 2},
    {KernelName::MP_calcPixelTiltGamma, 37.3f, ndActive, fillNd, kWeightsAfter, 3},
    {KernelName::MP_calcPixelHDLumSharpen, 678.6f,
     [](const Values &v, int) { return v.off(D::eDENOISE_SHARPEN, 0.0f); },
     [](const Run &r, int, Params &p) {
         const MP_HDSharpenControls c(p);
         // Scaled by the root of the preview factor, as in the HD denoise, so that both follow the
         // preview size alike.
         c.strength() = r.v(D::eDENOISE_SHARPEN) * std::sqrt(r.psf);
         c.quality() = r.quality;
         flatCurve(c.mask()), blend(c.combo()), cleared(c.areas());
     },
     kQualityWeighted},
};

// A step of the table that runs, with its weight and whether the engine's
// weights are applied again after it.
struct Planned
{
    // Points into the constant table, which lives as long as the program, so the plan owns
    // nothing.
    const Step *step;
    // Already includes the quality factor and the pass's share; the run loop uses it as it stands.
    float weight;
    bool weightsAfter;
};

} // namespace

SRawChainWeights SRawChainWeights::Capture()
{
    SRawChainWeights w;
    // Goes through the exposure service without a thread check, while applyWeights keeps that call
    // to the GUI thread; capture there and hand the result to the worker. The engine's current
    // weights are replaced on the way.
    ExposureApplyLuminanceWeights();
    MP_UI_GetLuminanceWeights(&w.r, &w.g, &w.b);
    w.bCaptured = true;
    return w;
}

// Uses the chain's own test, so the answer agrees with whether the geometry step would run for
// this block.
bool IsRAWGeometryActive(const SRawModuleValueBlock &block) { return geometryActive(Values(block)); }

// Writes the geometry rows and leaves the rest of the block alone; p must not be null.
void FillRAWGeometryRows(const SRawModuleValueBlock &block, Params *p) { fillGeometry(Values(block), *p); }

int CalcRAWAdjustOnBuffer(SRawModuleValueBlock block, int seriesWidth, int seriesHeight, int width, int height,
                          const uint16_t *source, uint16_t *target, int progressStage, float progressBase,
                          float progressSpan, float progressTotal, const SRawChainWeights *weights)
{
    // Progress is reset even for arguments that are then refused. Such a call returns 0, the same
    // count as a run in which no kernel failed.
    MP_UI_ResetProgress();
    if (!source || !target || width <= 0 || height <= 0)
        return 0;
    const double stamp = MP_GetTime();
    const int debug = MP_UI_GetDebugOutput();
    // Debug output stays off while the kernels run and is restored at the end, so a new early
    // return below this line would have to restore it too.
    MP_UI_SetDebugOutput(0);
    // Three 16-bit channels make 6 bytes per pixel. The casts come before the products, so large
    // pictures do not overflow int.
    const size_t bytes = size_t(width) * size_t(height) * 6u;
    // Source and target may be the same buffer; then the chain works in place and the copy,
    // undefined for overlapping memory, is left out.
    if (source != target)
        std::memcpy(target, source, bytes);
    const Values v(block);
    const int panorama = MP_UI_GetPanoramaMode();
    // An engine-wide mode, set from the block for this run and returned to the caller's value
    // before leaving.
    MP_UI_SetPanoramaMode(v.flag(D::ePANORAMA_MODE) ? 1 : 0);

    // The preview scaling factor: the buffer's larger side against the series'.
    const float psf = MP_UI_CalcPreviewScalingFactor(seriesWidth, seriesHeight, width, height);
    const float q = v(D::eDENOISE_QUALITY);
    // Makes the HD steps count for more as quality rises. At q = 0.5 the factor is 1.6, so the
    // first denoise pass weighs 995.8 x 1.6 x 0.75, about 1195.
    const float qualityWeight = 3.0f * q + 0.1f;
    // The small addition keeps the quality above 0 for a slider at 0, and the minimum keeps it
    // from passing 1.
    const Run run{v, psf, std::min(q + 0.001f, 1.0f), width, height, target};

    // The steps whose values are off neutral, in the order of the chain.
    std::vector<Planned> steps;
    float total = 0.0f;
    // Planning comes first because each step's part of the progress is its weight divided by the
    // total, which must be known before the first kernel starts.
    for (const Step &s : kChain) {
        if (s.active(v, s.arg)) {
            const float weight = (s.flags & kQualityWeighted ? qualityWeight * s.weight : s.weight) * s.share;
            steps.push_back({&s, weight, (s.flags & kWeightsAfter) != 0});
            total += weight;
        } else if ((s.flags & kWeightsAfter) && !steps.empty()) {
            // A flagged place that is skipped passes its duty to the last planned step, so the
            // weights are still applied again before the next kernel. With nothing planned yet
            // this is not needed, as they are applied before the run loop anyway.
            steps.back().weightsAfter = true;
        }
    }

    int failed = 0;
    if (!steps.empty()) {
        std::unique_ptr<Params> params(new Params);
        // One zeroed block serves all steps and is not cleared between them. A fill must therefore
        // write every row its kernel reads, or it inherits figures from the step before.
        std::memset(params.get(), 0, sizeof(Params));
        params->loopstep = MP_UI_GetLoopstep();
        MP_UI_GetLuminanceWeights(&params->lumr, &params->lumg, &params->lumb);
        params->previewscalingfactor = psf;
        params->kernel_exponent = MP_UI_GetKernelExponent();
        applyWeights(weights);
        // A total of 0 counts as 1, so the offsets below do not divide by zero.
        const float divisor = progressTotal != 0.0f ? progressTotal : 1.0f;
        float done = 0.0f;
        for (const Planned &planned : steps) {
            const Step &s = *planned.step;
            s.fill(run, s.arg, *params);
            // Two steps of weight 100 and 300, with base 0, span 0.5 and total 2, start at 0 and
            // 0.125 and cover 0.125 and 0.375, ending at 0.5. Offset and span meet without gaps
            // when the span is the inverse of the total.
            const float offset = progressBase + done / total / divisor;
            const float span = planned.weight / total * progressSpan * (s.flags & kHalfSpan ? 0.5f : 1.0f);
            uint16_t *before = nullptr;
            // The brilliance step needs the pixels from before its kernel. If the memory cannot be
            // had, the blend is skipped and the kernel's full result stays.
            if (s.flags & kBrilliance)
                before = static_cast<uint16_t *>(std::malloc(bytes));
            if (before)
                std::memcpy(before, target, bytes);
            // Input and output are the same buffer, which is how each result reaches the next
            // step.
            const int status = MP_RunKernel(s.kernel, width, height, target, target, 6, 6, params.get(),
                                            progressStage, offset, span);
            // A failure is counted and reported but does not stop the chain; the later steps go on
            // with whatever the buffer holds.
            if (status != MP_SUCCESS) {
                ++failed;
                std::printf("CalcRAWAdjustOnBuffer: kernel %s failed with status %d\n", s.kernel, status);
            }
            if (before) {
                // The brilliance result blends in by the root of its value.
                const uint32_t a = uint32_t(std::sqrt(v(D::eEXPOSE_BRILLIANCE)) * 16384.0f);
                const size_t count = size_t(width) * size_t(height) * 3u;
                // Blends in 14-bit fixed point. A brilliance of 0.25 has the root 0.5 and a =
                // 8192, so 1000 before and 3000 after give 2000. The largest sum, 65535 x 16384,
                // fits 32 bits as long as the brilliance is at most 1; above that, 16384 - a would
                // wrap around.
                for (size_t i = 0; i < count; ++i)
                    target[i] = uint16_t((uint32_t(before[i]) * (16384u - a) + uint32_t(target[i]) * a) >> 14);
                std::free(before);
            }
            // Failed steps count too, so the following offsets stay in place.
            done += planned.weight;
            if (planned.weightsAfter)
                applyWeights(weights);
        }
    }

    // Reached also when no step was active, so a neutral block still ends at full progress.
    MP_UI_RaiseProgress(1.0f);
    MP_UI_SetDebugOutput(debug);
    if (debug)
        std::printf("CalcRAWAdjustOnBuffer: %.4f ms\n", MP_GetElapsedTime(stamp));
    MP_UI_SetPanoramaMode(panorama);
    return failed;
}
