// Season, polariser and haze composites.
#include "operators/composite/season_haze.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/image_utils.h"
#include "engine/kernel_names.h"
#include "engine/mp_types.h"
#include "operators/composite_runner.h"

namespace {

// Nodes at the start of the year, its quarters and its end (= the start).
const float kSeasons[10][5] = {
    {0.25f, 0.5f, 0.5f, 0.95f, 0.25f},  // palette "Rot"
    {0.46f, 0.5f, 0.5f, 0.47f, 0.46f},  // palette "Lila"
    {0.28f, 0.55f, 0.57f, 0.92f, 0.28f},  // palette "Orange"
    {0.4f, 0.5f, 0.5f, 0.5f, 0.4f},     // palette "Magenta"
    {0.4f, 0.85f, 0.58f, 0.65f, 0.4f},  // palette "Grün"
    {0.28f, 0.4f, 0.5f, 0.39f, 0.28f},  // colour temperature
    {0.5f, 0.5f, 0.5f, 0.42f, 0.5f},    // palette "Königsblau"
    {0.1f, 0.45f, 0.5f, 0.25f, 0.1f},   // highlight adjustment
    {0.5f, 0.55f, 0.5f, 0.43f, 0.5f},   // palette "Himmelblau"
    {0.3f, 0.8f, 0.62f, 0.8f, 0.3f},    // palette "Gelb"
};

// The runner gives successive steps the same record copy, so a row can still hold what an earlier
// step wrote. All four controls are therefore set here, and only the highlight amount differs
// between callers.
void lightShadowRows(MP_NamedControls &ctl, float highlights)
{
    ctl.value("Lichter abschneiden") = 1.0f;
    ctl.value("Schatten abschneiden") = 0.0f;
    ctl.value("Lichter anpassen") = highlights;
    ctl.value("Schatten anpassen") = 0.5f;
}

} // namespace

void MP_YeartimeSettings(float day, float out[10])
{
    // Days outside the year (presets) would read past the last node.
    const float x = MP_ClampUnit(day) * 4.0f * 0.9999f;
    // The factor 0.9999 keeps x at or below 3.9996, so i is at most 3 and node i + 1 still exists.
    // For day 0.125, x is about 0.5 and lies between nodes 0 and 1; the first row then gives 0.5 *
    // 0.5 + 0.5 * 0.25 = 0.375. Day 1 lands within 0.04 % of the way to the closing node.
    const int i = std::clamp(int(x), 0, 3);
    const float f = x - float(i);
    for (int r = 0; r < 10; ++r)
        out[r] = f * kSeasons[r][i + 1] + (1.0f - f) * kSeasons[r][i];
}

// One day value becomes ten settings, dealt out to three steps: eight to the palette, one to the
// temperature and one to the highlights. The step lambdas capture v and areas by reference, which
// holds because the runner calls them before this function returns.
int MP_calcPixelYeartime(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                         int dstBytesPerPixel, Params *params)
{
    float v[10];
    MP_YeartimeSettings(params->p[kYeartimeRowDay][0], v);
    // Every step is confined to the operator's own areas.
    std::vector<float> areas(std::begin(params->p[kYeartimeRowAreas]), std::end(params->p[kYeartimeRowAreas]));
    // The runner clears a step's geometry row just before its rows run, so each step has to write
    // the areas again.
    auto withAreas = [&](MP_NamedControls &ctl) { std::copy(areas.begin(), areas.end(), ctl.areas()); };
    std::vector<MP_CompositeStep> steps(3);
    steps[0].kernel = KernelName::MP_calcPixelColorPalette;
    steps[0].rows = [&](MP_NamedControls &ctl) {
        const char *const colours[8] = {"Rot", "Orange", "Gelb", "Grün", "Himmelblau", "Königsblau", "Lila", "Magenta"};
        // The indices look shuffled because v follows the season table while the names run round
        // the colour circle. The two entries left out, v[5] and v[7], feed the temperature and
        // highlight steps below. An entry moved in the table must be moved here too.
        const float palette[8] = {v[0], v[2], v[9], v[4], v[8], v[6], v[1], v[3]};
        for (int r = 0; r < 8; ++r)
            ctl.value(colours[r]) = palette[r];
        withAreas(ctl);
    };
    steps[1].kernel = KernelName::MP_calcPixelColorTemperature;
    steps[1].rows = [&](MP_NamedControls &ctl) {
        ctl.value("Temperatur") = v[5];
        MP_SetFlatCurve(ctl.row("Maskierung"));
        withAreas(ctl);
    };
    steps[2].kernel = KernelName::MP_calcPixelLightShadow;
    steps[2].rows = [&](MP_NamedControls &ctl) {
        lightShadowRows(ctl, v[7]);
        withAreas(ctl);
    };
    // With 0 shares the progress range stays undivided, so each step runs over the whole stored
    // range.
    const MP_CompositePlan plan{KernelName::MP_calcPixelYeartime, kYeartimeRowCombo, 0};
    return MP_RunComposite(width, height, src, dst, srcBytesPerPixel, dstBytesPerPixel, params, plan, steps);
}

int MP_calcPixelPolfilter(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                          int dstBytesPerPixel, Params *params)
{
    const float d = params->p[kPolfilterRowDetails][0];
    const float l = params->p[kPolfilterRowLights][0];
    const float c = params->p[kPolfilterRowColour][0];
    std::vector<MP_CompositeStep> steps(6);
    // The local contrast keeps the footprint the engine filled for this run.
    steps[0].kernel = KernelName::MP_calcPixelLocalContrast;
    steps[0].rows = [&](MP_NamedControls &ctl) {
        ctl.value("Radius") = 1.0f;
        // The strength has a floor: d = 0 still gives 0.25 and d = 1 gives 1.0, so this step has
        // an effect even with the details control at zero.
        ctl.value("Stärke") = 0.75f * d + 0.25f;
        MP_SetBellCurve(ctl.row("Maskierung"));
    };
    steps[1].kernel = KernelName::MP_calcPixelSoftContrast;
    steps[1].rows = [&](MP_NamedControls &ctl) {
        ctl.value("Glättung") = 1.0f;
        // This setting runs against the one above: as d rises from 0 to 1 it falls from 0.5 to
        // 0.35.
        ctl.value("Stärke") = 0.5f - 0.15f * d;
        MP_SetBellCurve(ctl.row("Maskierung"));
    };
    steps[2].kernel = KernelName::MP_calcPixelLightShadow;
    steps[2].rows = [&](MP_NamedControls &ctl) { lightShadowRows(ctl, l); };
    steps[3].kernel = KernelName::MP_calcPixelColorLightShadow;
    steps[3].rows = [&](MP_NamedControls &ctl) {
        ctl.value("Lichter färben") = c;
        ctl.value("Schatten färben") = 0.5f;
    };
    steps[4].kernel = KernelName::MP_calcPixelGradationLagrange;
    steps[4].rows = [&](MP_NamedControls &ctl) {
        // At l = 0 the points lie on the straight line y = x. At l = 1, k is 0.6 and the inner
        // points drop to 0.12, 0.24, 0.36 and 0.48, while both ends stay at 0 and 1.
        const float k = 1.0f - 0.4f * l;
        MP_SetCurveY(ctl.row("Gradationskurve"), 0.0f, 0.2f * k, 0.4f * k, 0.6f * k, 0.8f * k, 1.0f);
    };
    // Stretched between its own darkest and brightest luminance.
    steps[5].kernel = KernelName::MP_calcPixelautomaticbwpoint;
    // This has to be a custom step because the limits are measured on the image as the five
    // earlier steps left it, which does not exist when the table is built. They go into the
    // runner's record copy, so the caller's lummin and lummax stay as they were.
    steps[5].custom = [&](const uint16_t *in, uint16_t *out, Params &p) {
        MP_UI_GetMinMaxLuminance(float(width), float(height), in, &p.lummin, &p.lummax);
        return MP_RunStepDriver(KernelName::MP_calcPixelautomaticbwpoint, width, height, in, out, srcBytesPerPixel,
                                dstBytesPerPixel, &p);
    };
    const MP_CompositePlan plan{KernelName::MP_calcPixelPolfilter, kPolfilterRowCombo, 0};
    return MP_RunComposite(width, height, src, dst, srcBytesPerPixel, dstBytesPerPixel, params, plan, steps);
}

int MP_calcPixelReduceFog(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                          int dstBytesPerPixel, Params *params)
{
    const float s = params->p[kReduceFogRowStrength][0];
    std::vector<MP_CompositeStep> steps(3);
    steps[0].kernel = KernelName::MP_calcPixelWeighedBW;
    steps[0].rows = [&](MP_NamedControls &ctl) {
        ctl.value("Spreizung") = 0.25f * s;
        // This overrides the opacity of 100 that the runner has just set. The root makes weak
        // strengths count for more: s = 0.25 already gives 50 %, s = 1 gives 100 %.
        ctl.combo()[1] = 100.0f * std::sqrt(s);
    };
    steps[1].kernel = KernelName::MP_calcPixelLightShadow;
    // The highlight value falls from 0.5 at s = 0 to 0 at s = 1.
    steps[1].rows = [&](MP_NamedControls &ctl) { lightShadowRows(ctl, 0.5f - 0.5f * s); };
    steps[2].kernel = KernelName::MP_calcPixelLocalContrast;
    // The strength below never drops under 0.25, so without this gate a strength of zero would
    // still add local contrast.
    steps[2].enabled = s >= 0.001f;
    steps[2].kernelWidths = 250;
    steps[2].rows = [&](MP_NamedControls &ctl) {
        ctl.value("Radius") = 0.5f;
        ctl.value("Stärke") = 0.5f * s + 0.25f;
        MP_SetCurveY(ctl.row("Maskierung"), 0.0f, 0.5f, 0.8f, 0.8f, 0.5f, 0.0f);
    };
    // The 3 must match the number of steps above, or the progress would stop short of its range or
    // run past it.
    const MP_CompositePlan plan{KernelName::MP_calcPixelReduceFog, kReduceFogRowCombo, 3};
    return MP_RunComposite(width, height, src, dst, srcBytesPerPixel, dstBytesPerPixel, params, plan, steps);
}

MP_KernelRows MP_SeasonHazeRows()
{
    // The season chain has no local contrast step and declares a halo of 0; the other two chains
    // contain one and declare a scaled halo.
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelYeartime).haloOf(MP_HaloConstant(0)).areas(kYeartimeRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelPolfilter).haloOf(MP_HaloScaledControl(500.0f)).areas(kPolfilterRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelReduceFog).haloOf(MP_HaloScaledControl(500.0f)).areas(kReduceFogRowAreas),
    };
    return MP_DeclarationsOf(declarations);
}
