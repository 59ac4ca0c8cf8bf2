// The system presets the program ships (resources/data/settings/), in one
// table: each file is what SavePreset writes for its chain, loads back into
// the same chain, follows its operators' catalogue entries, sits in one of the
// dock's six categories, and changes a real photograph visibly and repeatably,
// each in its own way, without an operator failing; together they use every
// operator family and every artistic operator that makes a look.
//
// TV_RECORD_SHIPPED_PRESETS=1 writes the files from the table (then check the
// diff): build/bin/test_pipeline --gtest_filter='ShippedPresets.*'
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/kernel_dispatcher.h"
#include "operators/artistic/black_white.h"
#include "operators/artistic/brush_strokes.h"
#include "operators/artistic/comic_paint.h"
#include "operators/artistic/generated_pictures.h"
#include "operators/artistic/lens_light.h"
#include "operators/artistic/light_overlays.h"
#include "operators/artistic/moon_glass.h"
#include "operators/artistic/mosaics.h"
#include "operators/artistic/painting_operators.h"
#include "operators/artistic/particle_effects.h"
#include "operators/artistic/patterns.h"
#include "operators/artistic/pencil_paint.h"
#include "operators/artistic/picture_overlays.h"
#include "operators/artistic/polygonize.h"
#include "operators/artistic/relief_operators.h"
#include "operators/artistic/sky_effects.h"
#include "operators/artistic/streak_operators.h"
#include "operators/artistic/surface_textures.h"
#include "operators/artistic/texture_overlays.h"
#include "operators/colour/bleach_bypass.h"
#include "operators/colour/channel_mixing.h"
#include "operators/colour/chroma_balance.h"
#include "operators/colour/chromatic_aberration.h"
#include "operators/colour/color_intensity.h"
#include "operators/colour/color_palette.h"
#include "operators/colour/color_space_conversion.h"
#include "operators/colour/color_temperature.h"
#include "operators/colour/color_tint.h"
#include "operators/colour/greyscale_filters.h"
#include "operators/colour/hue_bands.h"
#include "operators/colour/hue_saturation.h"
#include "operators/colour/lightning.h"
#include "operators/colour/local_whitebalance.h"
#include "operators/colour/neon_light.h"
#include "operators/colour/original_blend.h"
#include "operators/colour/popart.h"
#include "operators/colour/simple_looks.h"
#include "operators/colour/tilt_gradients.h"
#include "operators/composite/pass_effects.h"
#include "operators/composite/photo_styles.h"
#include "operators/composite/season_haze.h"
#include "operators/detail/bilateral_smooth.h"
#include "operators/detail/bokeh.h"
#include "operators/detail/color_smooth.h"
#include "operators/detail/denoise_average.h"
#include "operators/detail/denoise_color.h"
#include "operators/detail/denoise_detail.h"
#include "operators/detail/denoise_gapfill.h"
#include "operators/detail/denoise_hd.h"
#include "operators/detail/denoise_iterative.h"
#include "operators/detail/denoise_median.h"
#include "operators/detail/denoise_minmax.h"
#include "operators/detail/edge_enhance.h"
#include "operators/detail/error_diffusion.h"
#include "operators/detail/focus_blur.h"
#include "operators/detail/gauss_smooth.h"
#include "operators/detail/gradient_hd.h"
#include "operators/detail/gradient_sharpen.h"
#include "operators/detail/grain.h"
#include "operators/detail/hd_sharpen.h"
#include "operators/detail/image_bloom.h"
#include "operators/detail/kernel_deblur.h"
#include "operators/detail/local_contour.h"
#include "operators/detail/morphology.h"
#include "operators/detail/oil_paint.h"
#include "operators/detail/path_blur.h"
#include "operators/detail/sharpen.h"
#include "operators/geometry/keystone_mapping.h"
#include "operators/geometry/lens_mapping.h"
#include "operators/geometry/mirrors.h"
#include "operators/geometry/radial_distort.h"
#include "operators/geometry/raw_geometry.h"
#include "operators/geometry/rotation_mapping.h"
#include "operators/geometry/wave_warp.h"
#include "operators/tone/auto_levels.h"
#include "operators/tone/brightness_contrast.h"
#include "operators/tone/bw_points.h"
#include "operators/tone/combined_prepass.h"
#include "operators/tone/frame_vignette.h"
#include "operators/tone/gradation_curves.h"
#include "operators/tone/light_shadow.h"
#include "operators/tone/local_contrast.h"
#include "operators/tone/luminance_equalise.h"
#include "operators/tone/percentile_levels.h"
#include "operators/tone/reexposure.h"
#include "operators/tone/rgb_levels.h"
#include "operators/tone/soft_family.h"
#include "operators/tone/tm_fattal.h"
#include "operators/tone/tm_gradient_sigmoid.h"
#include "operators/tone/tm_intense_gradlum.h"
#include "operators/tone/tm_iterative.h"
#include "operators/tone/tm_local_mean.h"
#include "operators/tone/tm_retinex.h"
#include "operators/tone/tone_calibration.h"
#include "pipeline/mask_operators.h"
#include "tests/pipeline/pipeline_test_support.h"
#include "tests/support/catalogue_defaults.h"
#include "tests/support/preset_textures.h"

namespace {

// One operator of a preset's chain, written as a table row. An empty colour, points or lines means
// "take the catalogue's value", and points and lines may also stop early. Sliders have no such
// shortcut: buildOp falls back for a missing one but then fails the test, because the count must
// match the catalogue entry exactly.
struct ShippedOp
{
    // The defaults let a row end after the colour, since few operators need more. The arguments
    // are positional, so a row that sets only the opacity still writes empty braces for points and
    // lines, as the MP_calcPixelThemeMosaik row does before its 40.0f. The kernel pointer is
    // stored without copying the text, so pass a string literal.
    ShippedOp(const char *k, std::vector<float> s, std::vector<float> c, std::vector<float> p = {},
              std::vector<float> l = {}, float o = 100.0f, int b = 0)
        : kernel(k), sliders(std::move(s)), colour(std::move(c)), points(std::move(p)), lines(std::move(l)),
          opacity(o), blend(b)
    {
    }
    // This is the key for everything else: buildOp looks the catalogue entry up by it, and the
    // coverage test collects it as a used kernel. It must match the catalogue's spelling exactly.
    const char *kernel;
    std::vector<float> sliders;  // relative 0..1, in catalogue order
    std::vector<float> colour;   // r, g, b; empty: the catalogue's colour
    // Values come in pairs. A lone x without its y is not used; the control it was meant for then
    // keeps both catalogue values.
    std::vector<float> points;   // x, y of each position in turn; empty: the catalogue's
    std::vector<float> lines;    // x1, y1, x2, y2 of each line in turn; empty: the catalogue's
    float opacity;               // of the combo, in percent
    int blend;                   // the combo's blend mode, 0 normal
};

// One preset, that is, one .ini file. The row's index in the table matters as well as its fields,
// because buildPreset adds it to kTimeStampBase to get the preset's time stamp.
struct ShippedPreset
{
    // The bare file name inside resources/data/settings. It has to be unique and fit the pattern
    // ostrelpp_v2_*.ini, because the first test counts the files by that pattern and compares the
    // count with the number of rows.
    const char *file;
    const char *name;       // German source text, translated in context "PPPreset"
    // One of the words in kCategories, spelled the same way: the comparison is exact, and a preset
    // with another word is missing from the sum over the dock's categories.
    const char *category;
    const char *searchTag;  // German source text, translated in context "PPPresetCategory"
    std::vector<ShippedOp> ops;
};

// The categories the presets dock shows beside "Alle" and "Benutzer".
const char *const kCategories[] = {"natural", "surreal", "landscape", "architecture", "portrait", "artistic"};

// Fixed time stamps: 2026-01-01 00:00 UTC plus the row number.
const uint32_t kTimeStampBase = 1767225600u;

// The table is built on the first call and then shared by all tests, so references to its rows
// stay valid for the whole run. Add new presets at the end: inserting or moving a row changes the
// index, hence the time stamp, of the rows after it, and their files would then no longer match
// byte for byte until they are recorded again.
const std::vector<ShippedPreset> &shippedPresets()
{
    // To read a row, take the operator's braces in order: sliders, colour, positions, lines,
    // opacity. In "Im Laternenlicht", for example, MP_calcPixelStructureSpot has five sliders, the
    // colour 1.0, 0.85, 0.6 and one position at x 0.45, y 0.3. Operators run in the order in which
    // they stand, so swapping two of them can change the picture.
    static const std::vector<ShippedPreset> presets = {
        {"ostrelpp_v2_natural_01.ini", "Natürlich klar", "natural", "Klarheit Alltag",
         {{"MP_calcPixelBasicTools", {0.52f, 0.56f, 0.5f}, {}},
          {"MP_calcPixelColorVibrance", {0.62f}, {}},
          {"MP_calcPixelLocalContrast", {0.3f, 0.58f}, {}}}},
        {"ostrelpp_v2_natural_02.ini", "Schatten sanft aufgehellt", "natural", "Schatten Gegenlicht",
         {{"MP_calcPixelLightShadow", {0.98f, 0.02f, 0.45f, 0.7f}, {}},
          {"MP_calcPixelColorIntensity", {0.56f}, {}}}},
        {"ostrelpp_v2_surreal_01.ini", "Traumfarben", "surreal", "Psychedelisch bunt",
         {{"MP_calcPixelPsycho", {0.62f, 0.8f, 0.35f}, {}},
          {"MP_calcPixelLocalContrast", {0.6f, 0.75f}, {}}}},
        {"ostrelpp_v2_surreal_02.ini", "Tiefsee", "surreal", "Wasser blau",
         {{"MP_calcPixelUnderWater", {0.5f}, {}},
          {"MP_calcPixelBasicTools", {0.56f, 0.6f, 0.56f}, {}}}},
        {"ostrelpp_v2_landscape_01.ini", "Warmes Abendlicht", "landscape", "Abend Sonne warm",
         {{"MP_calcPixelColorTemperature", {0.72f}, {}},
          {"MP_calcPixelColorVibrance", {0.66f}, {}},
          {"MP_calcPixelBasicTools", {0.5f, 0.58f, 0.5f}, {}}}},
        {"ostrelpp_v2_landscape_02.ini", "Kühle Weite mit Tiefe", "landscape", "kühl Weite",
         {{"MP_calcPixelColorTemperature", {0.12f}, {}},
          {"MP_calcPixelLocalContrast", {0.4f, 0.68f}, {}},
          {"MP_calcPixelColorIntensity", {0.56f}, {}}}},
        {"ostrelpp_v2_architecture_01.ini", "Klare Linien in Grau", "architecture", "Schwarzweiß Linien",
         {{"MP_calcPixelGreyscale", {0.6f, 0.5f, 0.45f, 0.5f, 0.4f, 0.5f}, {}},
          {"MP_calcPixelBasicTools", {0.55f, 0.6f, 0.55f}, {}},
          {"MP_calcPixelLocalContrast", {0.35f, 0.7f}, {}}}},
        {"ostrelpp_v2_architecture_02.ini", "Betonte Strukturen", "architecture", "Struktur Kontrast",
         {{"MP_calcPixelLocalContrast", {0.25f, 0.85f}, {}},
          {"MP_calcPixelBleachBypass", {0.35f, 0.45f}, {}}}},
        {"ostrelpp_v2_portrait_01.ini", "Weiche Hauttöne", "portrait", "Haut weich",
         {{"MP_calcPixelDeNoiseMedian", {0.3f}, {}},
          {"MP_calcPixelColorTemperature", {0.45f}, {}},
          {"MP_calcPixelBasicTools", {0.55f, 0.46f, 0.53f}, {}}}},
        {"ostrelpp_v2_portrait_02.ini", "Zarte Blässe", "portrait", "blass hell",
         {{"MP_calcPixelColorTint", {0.25f}, {}},
          {"MP_calcPixelBasicTools", {0.54f, 0.5f, 0.52f}, {}}}},
        {"ostrelpp_v2_artistic_01.ini", "Pop-Art Plakat", "artistic", "Pop-Art bunt",
         {{"MP_calcPixelPopart", {0.23f, 0.5f, 0.7f, 0.2f, 0.4f}, {}}}},
        {"ostrelpp_v2_artistic_02.ini", "Alte Erinnerung in Sepia", "artistic", "Sepia alt",
         {{"MP_calcPixelSepia", {}, {0.9f, 0.78f, 0.58f}},
          {"MP_calcPixelBleachBypass", {0.2f, 0.3f}, {}}}},
        {"ostrelpp_v2_artistic_03.ini", "Solarisiert", "artistic", "Solarisation",
         {{"MP_calcPixelColorSolarize", {0.3f}, {}}}},
        {"ostrelpp_v2_architecture_03.ini", "Bleistiftskizze", "architecture", "Zeichnung Bleistift",
         {{"MP_calcPixelPencilPaint", {0.3f, 0.5f}, {}},
          {"MP_calcPixelHatching", {1.0f, 0.4f, 0.28f, 1.0f}, {}}}},
        {"ostrelpp_v2_architecture_04.ini", "Buntstift-Entwurf", "architecture", "Zeichnung Buntstift",
         {{"MP_calcPixelColorPencilPaint", {0.6f, 0.5f}, {}},
          {"MP_calcPixelColorIntensity", {0.8f}, {}}}},
        {"ostrelpp_v2_architecture_05.ini", "Blaupause", "architecture", "Plan Zeichnung blau",
         {{"MP_calcPixelPencilPaint", {0.3f, 0.6f}, {}},
          {"MP_calcPixelSepia", {}, {0.9f, 0.6f, 0.2f}},
          {"MP_calcPixelNegative", {}, {}}}},
        {"ostrelpp_v2_architecture_06.ini", "Gerade Fluchten", "architecture", "Perspektive Linien",
         {{"MP_calcPixelPerspective", {0.62f, 0.5f, 0.15f}, {}},
          {"MP_calcPixelLocalContrast", {0.3f, 0.62f}, {}},
          {"MP_calcPixelGradientSharpen", {0.5f, 0.4f, 0.5f, 0.75f, 0.75f, 0.5f}, {}}}},
        {"ostrelpp_v2_architecture_07.ini", "Verwittertes Gemäuer", "architecture", "alt verwittert",
         {{"MP_calcPixelStructureCrack", {0.5f, 0.2f, 0.6f, 0.25f}, {}},
          {"MP_calcPixelBleachBypass", {0.3f, 0.5f}, {}},
          {"MP_calcPixelStructureStone", {0.2f, 0.3f, 0.4f, 0.25f, 0.0f}, {}}}},
        {"ostrelpp_v2_architecture_08.ini", "Polygonfassade", "architecture", "Polygone grafisch",
         {{"MP_calcPixelPolygonize", {0.1f, 0.5f, 0.5f, 1.0f, 0.25f, 0.0f, 0.0f}, {}}}},
        {"ostrelpp_v2_architecture_09.ini", "Würfelmosaik", "architecture", "Würfel Muster",
         {{"MP_calcPixelCubify", {0.3f, 0.4f, 0.125f}, {}}}},
        {"ostrelpp_v2_architecture_10.ini", "Grafisches Schwarzweiß", "architecture", "Schwarzweiß grafisch",
         {{"MP_calcPixelBlackWhite", {0.9f, 0.55f}, {}}}},
        {"ostrelpp_v2_architecture_11.ini", "Im Laternenlicht", "architecture", "Nacht Laterne Licht",
         {{"MP_calcPixelColorTemperature", {0.15f}, {}},
          {"MP_calcPixelBasicTools", {0.35f, 0.6f, 0.45f}, {}},
          {"MP_calcPixelStructureSpot", {0.0f, 0.5f, 0.5f, 0.7f, 0.2f}, {1.0f, 0.85f, 0.6f}, {0.45f, 0.3f}}}},
        {"ostrelpp_v2_architecture_12.ini", "Gehämmertes Metall", "architecture", "Metall Struktur",
         {{"MP_calcPixelStructureMetal", {0.3f, 0.2f, 0.4f, 0.25f}, {}},
          {"MP_calcPixelStyleDragan", {0.5f, 0.5f, 0.6f, 0.4f}, {}}}},
        {"ostrelpp_v2_architecture_13.ini", "Radierung in Sepia", "architecture", "Radierung Sepia",
         {{"MP_calcPixelGreyscale", {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, {}},
          {"MP_calcPixelLocalContrast", {0.2f, 0.8f}, {}},
          {"MP_calcPixelHatching", {0.7f, 0.3f, 0.8f, 0.6f}, {}},
          {"MP_calcPixelSepia", {}, {0.85f, 0.6f, 0.4f}}}},
        {"ostrelpp_v2_artistic_04.ini", "Barockes Ölgemälde", "artistic", "Gemälde Öl",
         {{"MP_calcPixelOelbild", {0.2f, 0.5f, 0.3f}, {}},
          {"MP_calcPixelStructureLinen", {0.0f, 0.2f, 0.4f, 0.25f}, {}}}},
        {"ostrelpp_v2_artistic_05.ini", "Pinselstriche", "artistic", "Malerei Pinsel",
         {{"MP_calcPixelPaintbrush", {0.0f, 0.7f, 0.25f, 0.7f, 0.5f, 0.7f}, {}},
          {"MP_calcPixelStructureCloth", {0.0f, 0.2f, 0.35f, 0.25f}, {}}}},
        {"ostrelpp_v2_artistic_06.ini", "Kreide auf Tafel", "artistic", "Kreide Tafel",
         {{"MP_calcPixelChalkPaint", {0.0f, 0.9f, 0.5f, 0.5f, 0.25f}, {}}}},
        {"ostrelpp_v2_artistic_07.ini", "Comic", "artistic", "Comic Zeichnung",
         {{"MP_calcPixelComicPaint", {0.5f, 0.15f, 0.0f, 0.6f}, {}},
          {"MP_calcPixelBasicTools", {0.56f, 0.5f, 0.55f}, {}}}},
        {"ostrelpp_v2_artistic_08.ini", "Heimcomputer-Pixel", "artistic", "Retro Pixel",
         {{"MP_calcPixelC64", {0.2222f}, {}}}},
        {"ostrelpp_v2_artistic_09.ini", "Mosaik", "artistic", "Mosaik",
         {{"MP_calcPixelDiduMosaik", {0.3f, 0.56f, 0.5f}, {}},
          {"MP_calcPixelThemeMosaik", {0.0f, 0.75f, 0.5f}, {}, {}, {}, 40.0f}}},
        {"ostrelpp_v2_artistic_10.ini", "Rasterpunkte", "artistic", "Raster Druck",
         {{"MP_calcPixelBubble", {0.25f, 0.5f}, {}},
          {"MP_calcPixelHalftone", {0.3f, 0.5f, 0.5f}, {}}}},
        {"ostrelpp_v2_artistic_11.ini", "Ornamentrahmen", "artistic", "Ornament Rahmen",
         {{"MP_calcPixelOrnament", {0.5f, 0.4f, 0.35f, 0.75f, 0.5f, 0.5f, 0.5f}, {}}}},
        {"ostrelpp_v2_artistic_12.ini", "Aquarell", "artistic", "Malerei Aquarell",
         {{"MP_calcPixelPainting", {0.5f, 0.5f}, {}},
          {"MP_calcPixelStructurePaper", {0.0f, 0.2f, 0.5f}, {}}}},
        {"ostrelpp_v2_artistic_13.ini", "Lichtzeichnung", "artistic", "Licht Linien",
         {{"MP_calcPixelLightPaint", {0.75f, 0.25f, 0.5f, 0.223f, 0.0f}, {}}}},
        {"ostrelpp_v2_artistic_14.ini", "Vergilbte Fotografie", "artistic", "alt Fotografie",
         {{"MP_calcPixelSepia", {}, {0.9f, 0.8f, 0.6f}},
          {"MP_calcPixelStructureDust", {0.0f, 0.4f, 0.25f, 0.9f, 0.5f}, {}},
          {"MP_calcPixelFaultExposure", {0.5f, 0.0f, 0.0f, 0.4f, 0.1f, 0.5f, 0.5f}, {}},
          {"MP_calcPixelStructureVignette", {0.0f, 0.75f, 0.0f}, {}}}},
        {"ostrelpp_v2_artistic_15.ini", "Kinoszene", "artistic", "Film Kino",
         {{"MP_calcPixelStructureFilmframe", {0.0f, 0.7f}, {}},
          {"MP_calcPixelStyleCross", {0.5f, 0.5f, 0.5f, 0.55f, 0.2f, 0.3f}, {}}}},
        {"ostrelpp_v2_artistic_16.ini", "Puzzle", "artistic", "Puzzle",
         {{"MP_calcPixelStructurePuzzle", {0.0f, 0.0f, 0.5f}, {}}}},
        {"ostrelpp_v2_artistic_17.ini", "Lith-Print", "artistic", "Lith Druck",
         {{"MP_calcPixelStyleLithPrint", {0.75f, 0.5f, 0.4f}, {}}}},
        {"ostrelpp_v2_artistic_18.ini", "Lomo", "artistic", "Lomo analog",
         {{"MP_calcPixelStyleLomo", {0.5f, 0.5f, 0.15f}, {}},
          {"MP_calcPixelStyleHolga", {0.4f, 0.5f, 0.25f}, {}}}},
        {"ostrelpp_v2_artistic_19.ini", "Folienprägung", "artistic", "Folie Relief",
         {{"MP_calcPixelPlastics", {0.5f, 0.6f}, {}}}},
        {"ostrelpp_v2_artistic_20.ini", "Zarte Farbtonung", "artistic", "Tonung Farbe",
         {{"MP_calcPixelStructureTone", {0.3f, 0.35f, 0.5f, 0.5f, 0.5f, 0.1f, 0.1f}, {}},
          {"MP_calcPixelStructureLight", {0.3f, 0.3f, 0.5f, 0.5f}, {}}}},
        {"ostrelpp_v2_artistic_21.ini", "Auf den Vorhang projiziert", "artistic", "Projektion Vorhang",
         {{"MP_calcPixelStructureProjection", {0.4f, 0.7f, 0.7f, 0.0f}, {}}}},
        {"ostrelpp_v2_artistic_22.ini", "Hinter Glas", "artistic", "Glas Scheibe",
         {{"MP_calcPixelGlasStruct", {0.5f, 0.7f}, {}},
          {"MP_calcPixelStructureWave", {0.3f, 0.1f, 0.5f}, {}, {}, {}, 25.0f}}},
        {"ostrelpp_v2_artistic_23.ini", "Fanmeile", "artistic", "Flagge Fußball Fan",
         {{"MP_calcPixelFlags", {0.0f, 0.2f}, {}},
          {"MP_calcPixelMotiv", {0.5f, 1.0f}, {}}}},
        {"ostrelpp_v2_artistic_24.ini", "Halloween-Nacht", "artistic", "Halloween Grusel",
         {{"MP_calcPixelBasicTools", {0.46f, 0.6f, 0.46f}, {}},
          {"MP_calcPixelColorMix", {0.6f}, {1.0f, 0.5f, 0.1f}},
          {"MP_calcPixelHWMotiv", {0.5f, 1.0f}, {}},
          {"MP_calcPixelVignette", {0.35f, 0.2f, 0.5f}, {}}}},
        {"ostrelpp_v2_artistic_25.ini", "Abstrakte Malerei", "artistic", "abstrakt Malerei",
         {{"MP_calcPixelPointilize", {0.3f, 0.5f}, {}},
          {"MP_calcPixelDissolve", {0.3f, 0.5f, 0.25f}, {}}}},
        {"ostrelpp_v2_artistic_26.ini", "Feuerwerk", "artistic", "Feuerwerk Nacht",
         {{"MP_calcPixelColorTemperature", {0.12f}, {}},
          {"MP_calcPixelBasicTools", {0.33f, 0.6f, 0.45f}, {}},
          {"MP_calcPixelStructureFirework", {0.3f, 0.7f, 0.5f, 1.0f, 0.5f, 0.5f, 0.5f}, {}, {0.3f, 0.2f}},
          {"MP_calcPixelStructureFirework", {0.7f, 0.5f, 0.5f, 1.0f, 0.2f, 0.5f, 0.3f}, {}, {0.75f, 0.3f}}}},
        {"ostrelpp_v2_artistic_27.ini", "Weich verwischt", "artistic", "verwischt weich",
         {{"MP_calcPixelSoftKirlian", {0.4f, 0.5f, 0.25f}, {}}}},
        {"ostrelpp_v2_artistic_28.ini", "Wachsrelief", "artistic", "Relief Wachs",
         {{"MP_calcPixelWaxPaint", {0.5f, 0.5f}, {}},
          {"MP_calcPixelSoftRelief", {0.3f, 0.5f, 0.35f, 0.5f}, {}}}},
        {"ostrelpp_v2_landscape_03.ini", "Sternennacht", "landscape", "Nacht Sterne Mond",
         {{"MP_calcPixelColorTemperature", {0.1f}, {}},
          {"MP_calcPixelBasicTools", {0.36f, 0.56f, 0.46f}, {}},
          {"MP_calcPixelHSL", {0.5f, 0.4f, 0.5f}, {}},
          {"MP_calcPixelStars", {0.8f, 0.5f, 0.45f}, {}},
          {"MP_calcPixelMoon", {0.2f, 0.3f, 1.0f, 0.2f, 0.4f}, {}, {0.78f, 0.2f}}}},
        {"ostrelpp_v2_landscape_04.ini", "Regenbogen nach dem Schauer", "landscape", "Regenbogen Regen",
         {{"MP_calcPixelRegenbogen", {0.5f, 0.6f, 0.4f, 0.1f, 0.9f}, {}},
          {"MP_calcPixelLocalContrast", {0.4f, 0.6f}, {}}}},
        {"ostrelpp_v2_landscape_05.ini", "Morgennebel", "landscape", "Nebel Morgen",
         {{"MP_calcPixelTiltFog", {0.3f, 0.6f, 0.7f, 0.5f}, {}, {}, {0.1f, 0.8f, 0.9f, 0.8f}},
          {"MP_calcPixelColorTemperature", {0.3f}, {}}}},
        {"ostrelpp_v2_landscape_06.ini", "Spiegelsee", "landscape", "Wasser Spiegelung",
         {{"MP_calcPixelReflection", {0.6f, 0.25f, 0.25f}, {}, {0.5f, 0.6f}},
          {"MP_calcPixelColorVibrance", {0.6f}, {}}}},
        {"ostrelpp_v2_landscape_07.ini", "Schneetreiben", "landscape", "Winter Schnee",
         {{"MP_calcPixelSnow", {0.0f, 0.2f, 0.5f}, {}},
          {"MP_calcPixelColorTemperature", {0.25f}, {}},
          {"MP_calcPixelBasicTools", {0.55f, 0.5f, 0.5f}, {}}}},
        {"ostrelpp_v2_landscape_08.ini", "Regentag", "landscape", "Regen grau",
         {{"MP_calcPixelRain", {0.4f, 0.6f, 0.35f, 0.3f}, {}},
          {"MP_calcPixelBleachBypass", {0.2f, 0.5f}, {}},
          {"MP_calcPixelBasicTools", {0.48f, 0.52f, 0.5f}, {}}}},
        {"ostrelpp_v2_landscape_09.ini", "Sonne im Gegenlicht", "landscape", "Sonne Gegenlicht",
         {{"MP_calcPixelLensFlare", {0.6f, 0.5f, 0.5f, 0.15f, 0.2f}, {}, {0.75f, 0.2f}},
          {"MP_calcPixelColorTemperature", {0.6f}, {}}}},
        {"ostrelpp_v2_landscape_10.ini", "Miniaturwelt", "landscape", "Tilt-Shift Miniatur",
         {{"MP_calcPixelTiltShift", {0.35f, 0.5f, 0.3f}, {}, {}, {0.1f, 0.55f, 0.9f, 0.65f}},
          {"MP_calcPixelColorIntensity", {0.6f}, {}}}},
        {"ostrelpp_v2_landscape_11.ini", "Herbstleuchten", "landscape", "Herbst Farben",
         {{"MP_calcPixelStyleIndianSummer", {0.6f, 0.55f, 0.65f, 0.0f, 0.1f}, {}},
          {"MP_calcPixelYeartime", {0.75f}, {}}}},
        {"ostrelpp_v2_landscape_12.ini", "Dramatischer Himmel", "landscape", "Himmel Drama",
         {{"MP_calcPixelTiltGamma", {0.15f, 0.5f}, {}, {}, {0.1f, 0.45f, 0.9f, 0.45f}},
          {"MP_calcPixelLocalContrast", {0.35f, 0.8f}, {}},
          {"MP_calcPixelColorBalance", {0.49f, 0.5f, 0.53f}, {}}}},
        {"ostrelpp_v2_natural_03.ini", "Ausgewogene Brillanz", "natural", "Tonemapping Brillanz",
         {{"MP_calcPixelTMiterbrillance", {0.2f, 0.5f, 0.35f, 0.2f, 0.2f}, {}},
          {"MP_calcPixelColorVibrance", {0.58f}, {}}}},
        {"ostrelpp_v2_natural_04.ini", "Dunst entfernt", "natural", "Dunst Fernsicht",
         {{"MP_calcPixelReduceFog", {0.3f}, {}},
          {"MP_calcPixelPolfilter", {0.5f, 0.7f, 0.75f}, {}}}},
        {"ostrelpp_v2_natural_05.ini", "Knackige Details", "natural", "Schärfe Details",
         {{"MP_calcPixelHDLumSharpen", {0.6f, 0.3f}, {}},
          {"MP_calcPixelLocalContour", {0.2f, 0.65f}, {}},
          {"MP_calcPixelColorVibrance", {0.55f}, {}}}},
        {"ostrelpp_v2_natural_06.ini", "Helle Tiefen", "natural", "Schatten Helligkeit",
         {{"MP_calcPixelDynamicLuminance", {0.7f, 0.3f}, {}},
          {"MP_calcPixelAdjustLuminance", {0.2f, 0.3f, 0.38f, 0.45f, 0.556f, 0.667f, 0.76f, 0.86f}, {}}}},
        {"ostrelpp_v2_natural_07.ini", "Ausgeglichenes Licht", "natural", "Retinex Kontrast",
         {{"MP_calcPixelLumRetinex", {0.3f, 0.3f, 0.6f, 0.0f, 0.1f}, {}},
          {"MP_calcPixelColorIntensity", {0.45f}, {}}}},
        {"ostrelpp_v2_natural_08.ini", "Leuchtendes Grün", "natural", "Natur Laub Farbe",
         {{"MP_calcPixelHueExpose", {0.5f, 0.65f, 0.75f, 0.6f, 0.5f, 0.5f}, {}},
          {"MP_calcPixelColorPalette", {0.5f, 0.5f, 0.6f, 0.78f, 0.55f, 0.5f, 0.5f, 0.5f}, {}},
          {"MP_calcPixelLightShadow", {1.0f, 0.0f, 0.5f, 0.62f}, {}}}},
        {"ostrelpp_v2_natural_09.ini", "Analoger Farbfilm", "natural", "Film Korn analog",
         {{"MP_calcPixelAnalogGrain", {0.3f, 0.35f, 0.5f, 0.5f}, {1.0f, 1.0f, 1.0f}},
          {"MP_calcPixelColorBalance", {0.54f, 0.48f, 0.44f}, {}},
          {"MP_calcPixelSigmoidColor", {0.5f, 0.05f, 0.5f, 0.03f, 0.5f, 0.02f}, {}},
          {"MP_calcPixelBasicTools", {0.52f, 0.5f, 0.52f}, {}}}},
        {"ostrelpp_v2_natural_10.ini", "Sanft und warm", "natural", "warm sanft",
         {{"MP_calcPixelColorTemperature", {0.5f}, {}},
          {"MP_calcPixelSoftDetail", {0.4f, 0.62f}, {}},
          {"MP_calcPixelColorIntensity", {0.5f}, {}}}},
        {"ostrelpp_v2_natural_11.ini", "Klare Luft am Meer", "natural", "Meer Himmel blau",
         {{"MP_calcPixelAutoRGBTransform", {0.15f, 0.5f}, {}, {}, {}, 60.0f},
          {"MP_calcPixelHueExpose", {0.5f, 0.5f, 0.5f, 0.6f, 0.6f, 0.5f}, {}},
          {"MP_calcPixelColorVibrance", {0.6f}, {}}}},
        {"ostrelpp_v2_portrait_03.ini", "Orton-Glanz", "portrait", "Glanz weich",
         {{"MP_calcPixelStyleOrton", {0.5f, 0.5f, 0.0f}, {}}}},
        {"ostrelpp_v2_portrait_04.ini", "Helles High-Key", "portrait", "hell High-Key",
         {{"MP_calcPixelStyleHighKey", {0.5f, 0.25f, 0.15f, 0.5f, 0.0f}, {}}}},
        {"ostrelpp_v2_portrait_05.ini", "Dunkles Low-Key", "portrait", "dunkel Low-Key",
         {{"MP_calcPixelStyleLowKey", {0.5f, 0.25f, 0.4f, 0.5f}, {}}}},
        {"ostrelpp_v2_portrait_06.ini", "Freigestellt mit Bokeh", "portrait", "Unschärfe Bokeh",
         {{"MP_calcPixelFocus", {0.3f, 0.6f}, {}},
          {"MP_calcPixelVignette", {0.4f, 0.2f, 0.5f}, {}},
          {"MP_calcPixelColorTemperature", {0.45f}, {}}}},
        {"ostrelpp_v2_portrait_07.ini", "Klassisches Schwarzweiß", "portrait", "Schwarzweiß klassisch",
         {{"MP_calcPixelGreyscale", {0.6f, 0.6f, 0.5f, 0.45f, 0.4f, 0.5f}, {}},
          {"MP_calcPixelSoftContour", {0.5f, 0.35f}, {}},
          {"MP_calcPixelVignette", {0.35f, 0.2f, 0.5f}, {}},
          {"MP_calcPixelFractalGrain", {0.06f, 0.5f, 0.5f}, {}}}},
        {"ostrelpp_v2_portrait_08.ini", "Sanfter Lichtschein", "portrait", "Licht Glühen",
         {{"MP_calcPixelLensGlow", {0.5f, 0.5f, 0.5f, 0.2f, 0.3f}, {}, {0.3f, 0.25f}},
          {"MP_calcPixelStructureGlow", {0.0f, 0.5f, 0.5f, 0.4f, 0.5f, 0.5f}, {}},
          {"MP_calcPixelColorTemperature", {0.55f}, {}}}},
        {"ostrelpp_v2_portrait_09.ini", "Heller Lichtrahmen", "portrait", "Rahmen Licht hell",
         {{"MP_calcPixelLightBorder", {0.5f, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f}, {}},
          {"MP_calcPixelSoftContrast", {0.6f, 0.55f}, {}}}},
        {"ostrelpp_v2_portrait_10.ini", "Buttercreme", "portrait", "pastell warm",
         {{"MP_calcPixelStyleButtercream", {0.5f, 0.5f, 0.1f}, {}}}},
        {"ostrelpp_v2_portrait_11.ini", "Lichtakzent", "portrait", "Licht Reflektor",
         {{"MP_calcPixelCenterLight", {0.6f, 0.4f, 0.5f}, {}},
          {"MP_calcPixelAddReflector", {}, {0.9f, 0.85f, 0.7f}},
          {"MP_calcPixelLightTuner", {0.5f, 0.5f}, {}}}},
        {"ostrelpp_v2_portrait_12.ini", "Holga-Porträt", "portrait", "Holga analog",
         {{"MP_calcPixelStyleHolga", {0.6f, 0.5f, 0.2f}, {}},
          {"MP_calcPixelColorTemperature", {0.45f}, {}}}},
        {"ostrelpp_v2_surreal_03.ini", "Infrarotlicht", "surreal", "Infrarot Schwarzweiß",
         {{"MP_calcPixelStyleInfrared", {0.7f, 0.7f, 0.1f}, {}},
          {"MP_calcPixelSoftRGBContrast", {0.5f, 0.35f}, {}}}},
        {"ostrelpp_v2_surreal_04.ini", "Kirlian-Aura", "surreal", "Leuchten Aura",
         {{"MP_calcPixelKirlian", {0.4f, 0.5f, 0.5f, 1.0f, 1.0f, 0.5f, 0.0f}, {}},
          {"MP_calcPixelBasicTools", {0.45f, 0.6f, 0.5f}, {}}}},
        {"ostrelpp_v2_surreal_05.ini", "Verflüssigte Welt", "surreal", "flüssig verzerrt",
         {{"MP_calcPixelFluidKirlian", {0.35f, 0.6f, 0.9f}, {}},
          {"MP_calcPixelColorVibrance", {0.7f}, {}}}},
        {"ostrelpp_v2_surreal_06.ini", "Feuersbrunst", "surreal", "Feuer Flammen",
         {{"MP_calcPixelFire", {0.25f, 0.45f, 0.35f, 0.45f, 0.5f, 0.5f, 0.0f}, {}},
          {"MP_calcPixelColorTemperature", {0.6f}, {}}}},
        {"ostrelpp_v2_surreal_07.ini", "Rauchschwaden", "surreal", "Rauch Nebel dunkel",
         {{"MP_calcPixelSmoke", {0.3f, 0.5f, 0.6f, 0.5f, 0.4f, 0.7f, 0.0f}, {0.15f, 0.15f, 0.15f}},
          {"MP_calcPixelBleachBypass", {0.3f, 0.4f}, {}}}},
        {"ostrelpp_v2_surreal_08.ini", "Kaleidoskop", "surreal", "Spiegel Muster",
         {{"MP_calcPixelKaleidoskop", {0.3f, 0.6f, 0.1f, 0.6f}, {}, {0.4f, 0.72f}},
          {"MP_calcPixelColorVibrance", {0.62f}, {}}}},
        {"ostrelpp_v2_surreal_09.ini", "Spiegelwelt", "surreal", "Spiegel Symmetrie",
         {{"MP_calcPixelHorMirror", {0.0f}, {}},
          {"MP_calcPixelTwirl", {0.5f, 0.7f, 0.0f}, {}}}},
        {"ostrelpp_v2_surreal_10.ini", "Doppelbelichtung mit Lichtkreisen", "surreal", "Doppelbelichtung Bokeh",
         {{"MP_calcPixelStructureDouble", {0.9f, 0.55f, 0.6f, 0.55f}, {}},
          {"MP_calcPixelSoftContrast", {0.6f, 0.6f}, {}}}},
        {"ostrelpp_v2_surreal_11.ini", "Seifenblasenwelt", "surreal", "Blasen verspielt",
         {{"MP_calcPixelSoapBubbles", {0.2f, 0.3f, 0.4f, 0.85f}, {}},
          {"MP_calcPixelAirBubbles", {0.4f, 0.3f, 0.3f, 0.2f}, {}, {0.3f, 0.9f}},
          {"MP_calcPixelColorIntensity", {0.62f}, {}}}},
        {"ostrelpp_v2_surreal_12.ini", "Polarlichtnacht", "surreal", "Nacht Polarlicht",
         {{"MP_calcPixelColorTemperature", {0.1f}, {}},
          {"MP_calcPixelBasicTools", {0.32f, 0.58f, 0.45f}, {}},
          {"MP_calcPixelPolarLight", {1.0f, 0.6f, 0.7f, 0.3f}, {}, {}, {0.0f, 0.1f, 1.0f, 0.3f}},
          {"MP_calcPixelStars", {0.5f, 0.4f, 0.5f}, {}}}},
    };
    return presets;
}

// Turns the catalogue's type word into the number kept in an operator's eType. The number is the
// word's place in the list below: "tonemapping" gives 0, "geometry" 2 and "mask" 7.
int typeCode(const QString &type)
{
    // The order is the numbering. The eType read back from each shipped file is compared with it,
    // so a word that moves here no longer agrees with the files.
    static const char *const kTypes[] = {"tonemapping", "enhance", "geometry", "exposure",
                                         "color",       "smooth",  "artwork",  "mask"};
    // The bound is the length of kTypes and has to grow with it, or a word added at the end would
    // not be found.
    for (int i = 0; i < 8; ++i)
        if (type == QLatin1String(kTypes[i]))
            return i;
    // An unknown word gets a value that no entry of the list can have.
    return -1;
}

// Reads the operator catalogue once and keeps it for the whole run. The vector is const and is not
// rebuilt, so entry pointers looked up in it stay usable across tests. A failed read would be kept
// as well, which is why SetUp checks for an empty result.
const std::vector<catalogue::Entry> &entries()
{
    // TV_SOURCE_DIR is joined to the path at compile time, so the catalogue of the source tree is
    // read whatever directory the test is started from.
    static const std::vector<catalogue::Entry> e =
        catalogue::load(QStringLiteral(TV_SOURCE_DIR "/resources/operators/PPOperators.xml"));
    return e;
}

// Gives the path in the source tree, not in a build or install directory. Recording mode writes
// through this same path, so it overwrites the files under version control.
QString shippedPath(const char *file)
{
    return QStringLiteral(TV_SOURCE_DIR "/resources/data/settings/") + QString::fromLatin1(file);
}

// The instance of a catalogue entry with the table's sliders and colour: the
// mask curves of the operators pass everything (flat at 1), a gradation curve
// is the diagonal, combo normal at 100 %, no areas.
SPPOperator buildOp(const ShippedOp &s)
{
    // The catalogue supplies the operator's flags and the list of its controls; the table supplies
    // only values. A change to the catalogue entry can therefore change the file that a row
    // produces.
    const catalogue::Entry *e = catalogue::find(entries(), s.kernel);
    // An EXPECT and not an ASSERT, because the ASSERT macros return without a value and cannot
    // stand in a function that returns one. The early return below then keeps the null pointer
    // from being used.
    EXPECT_NE(e, nullptr) << s.kernel;
    SPPOperator op;
    op.kernel = QString::fromLatin1(s.kernel);
    // The id is computed from the kernel name, so the name must be set first.
    op.uiId = PPOperatorId(op.kernel);
    if (!e)
        return op;
    // These fields are copied from the catalogue and not chosen per preset. The loading test
    // compares the type and the smoothing and black and white point flags in the shipped files
    // with the catalogue again, so a changed entry there calls for recording the files anew.
    op.eType = typeCode(e->typeWord);
    op.iprecalcSmooth = e->precalcSmooth;
    op.bReadBWPoint = e->readBWPoint;
    op.bCalcBW = e->calcBW;
    op.bCalcGradation = e->calcGradation;
    // Each kind of control has its own counter, which moves only when a control of that kind comes
    // up. The second slider value in the table thus reaches the second slider even when a colour
    // or a spline stands between the two.
    size_t slider = 0, point = 0, line = 0;
    // The parameters are appended in this order, one for each control. The loading test walks
    // rowOrder in the same way and expects parameter i to have the kind of row i, so both sides
    // must use the same ordering.
    for (const catalogue::Control &c : catalogue::rowOrder(*e)) {
        SPPParameter p(int32_t(c.kind));
        switch (c.kind) {
        case catalogue::Slider:
            // The catalogue default only keeps the index within the vector when the table is too
            // short. The counter still moves on, so the check after the loop sees the difference
            // and reports it.
            p.pfValues[0] = slider < s.sliders.size() ? s.sliders[slider] : c.defaultValue;
            ++slider;
            break;
        case catalogue::Position: {
            // Position number point needs 2 * (point + 1) values: the first needs 2, the second 4.
            // With {0.45, 0.3} the first position is taken from the table, while a second would
            // ask for 4 values, find 2 and use the catalogue's x and y.
            const bool given = s.points.size() >= 2 * (point + 1);
            p.pfValues[0] = given ? s.points[2 * point] : c.x;
            p.pfValues[1] = given ? s.points[2 * point + 1] : c.y;
            ++point;
            break;
        }
        case catalogue::Line: {
            const float catalogueLine[4] = {c.x1, c.y1, c.x2, c.y2};
            // The same rule with four values to a line. The first line of MP_calcPixelTiltFog
            // finds 4 values and takes 0.1, 0.8, 0.9, 0.8 as x1, y1, x2, y2; with fewer than 4 the
            // whole line would come from the catalogue, so table and catalogue are not mixed
            // within one line.
            const bool given = s.lines.size() >= 4 * (line + 1);
            for (int k = 0; k < 4; ++k)
                p.pfValues[k] = given ? s.lines[4 * line + size_t(k)] : catalogueLine[k];
            ++line;
            break;
        }
        case catalogue::Spline: {
            // Category 1 marks a mask curve. A mask curve has to be flat at 1 to let the effect
            // through at full strength, whereas the diagonal leaves a gradation curve without
            // influence, so the two kinds need different neutral shapes.
            const bool mask = c.category == 1;
            for (int k = 0; k < 6; ++k) {
                // Six curve points are stored as x, y pairs in slots 0 to 11, with x running from
                // 0 to 1 in steps of 0.2. For k = 3, slot 6 holds x = 0.6 and slot 7 holds y = 0.6
                // on the diagonal or 1.0 on a mask curve.
                p.pfValues[2 * k] = float(k) / 5.0f;
                p.pfValues[2 * k + 1] = mask ? 1.0f : float(k) / 5.0f;
            }
            break;
        }
        case catalogue::Colour: {
            // A colour occupies slots 2 to 4; slots 0 and 1 keep what the parameter's constructor
            // put there. The table's colour counts only with exactly three values. There is no
            // counter here, so an operator with several colour controls would get the same table
            // colour in each.
            const float catalogueColour[3] = {c.r, c.g, c.b};
            for (int k = 0; k < 3; ++k)
                p.pfValues[2 + k] = s.colour.size() == 3 ? s.colour[size_t(k)] : catalogueColour[k];
            break;
        }
        case catalogue::Combo:
            // Slot 0 is the blend mode and slot 1 the opacity in percent, not as a fraction: the
            // 40.0f of the mosaic preset means 40 %, while the sliders run from 0 to 1.
            p.pfValues[0] = float(s.blend);
            p.pfValues[1] = s.opacity;
            break;
        case catalogue::Geometry:
            // The table has no values for this kind, so the parameter stays as constructed. It is
            // still appended below, because leaving the row out would shift those after it and
            // make the parameter count differ from the catalogue's.
            break;
        }
        op.parameters.push_back(p);
    }
    // The counters now hold how many controls of each kind the entry has. Sliders must match
    // exactly, so a slider added to the catalogue shows up in each row that uses the operator.
    // Positions and lines may be fewer, as the catalogue fills the rest, but surplus values would
    // be dropped without notice and therefore fail.
    EXPECT_EQ(slider, s.sliders.size()) << s.kernel << ": the table gives another number of sliders";
    EXPECT_LE(s.points.size(), 2 * point) << s.kernel << ": the table gives more positions than it has";
    EXPECT_LE(s.lines.size(), 4 * line) << s.kernel << ": the table gives more lines than it has";
    return op;
}

// The header comes from a file that holds only the fixed time stamp (a
// preset's stamp is set by reading it), then the chain, name and category.
void buildPreset(const ShippedPreset &s, size_t row, CPostProcessing *pp)
{
    // The directory and the stamp file in it are removed when this function returns. That is early
    // enough, because the preset has read the file by then and is later saved under another path.
    QTemporaryDir dir;
    // A failing ASSERT leaves only this helper, not the test that called it. The failure is
    // recorded, but the caller goes on with a preset that is not fully built.
    ASSERT_TRUE(dir.isValid());
    const QString stampFile = dir.filePath(QStringLiteral("stamp.ini"));
    {
        // The inner block closes the file before the preset reads it. QFile buffers its writes, so
        // without the closing brace the stamp could still be in memory when LoadPreset opens the
        // file.
        QFile f(stampFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Row 0 writes TimeStamp=1767225600 and row 1 writes 1767225601. With fixed values the
        // saved file is the same on each run, which a clock reading would prevent.
        f.write(QByteArray("[General]\nTimeStamp=") + QByteArray::number(kTimeStampBase + uint32_t(row)) + "\n");
    }
    pp->SetFileName(stampFile);
    // The result is not tested here; the check on the next line, that the stamp arrived, stands in
    // for it. Loading comes before the chain, name and category are set, so that those come from
    // the table and not from the stamp file.
    pp->LoadPreset();
    ASSERT_EQ(pp->GetTimeStamp(), kTimeStampBase + uint32_t(row));
    for (const ShippedOp &o : s.ops)
        pp->Operators().push_back(buildOp(o));
    // Name and search tag hold umlauts and are converted from UTF-8. Reading them as Latin-1, as
    // is done for the plain ASCII category, would turn each umlaut into two wrong characters.
    pp->SetDisplayName(QString::fromUtf8(s.name));
    pp->SetCategory(QString::fromLatin1(s.category));
    pp->SetSearchTag(QString::fromUtf8(s.searchTag));
}

// Reads the raw bytes without text mode, so line endings count in the comparison too. A file that
// cannot be opened gives an empty array, and a missing shipped file therefore shows up as a
// mismatch with the freshly written one.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The common ground of the tests below. googletest creates a new fixture object and calls SetUp
// before each test, while the table, the catalogue and the engine's state are global and carry
// over from one test to the next.
class ShippedPresets : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pptest::initEngine(4);
        // A fatal failure in SetUp makes googletest skip the test body. Without the catalogue each
        // operator lookup would fail, and the one real cause would be buried under hundreds of
        // messages.
        ASSERT_FALSE(entries().empty());
    }
};

// Works from the table to the files: each row is built, saved to a temporary directory and
// compared byte by byte with the shipped file. In recording mode the same code writes straight to
// the shipped path, so the test that checks the files is also the tool that makes them.
TEST_F(ShippedPresets, FilesAreWhatSavePresetWritesForTheTable)
{
    // Only the presence of the variable counts, not its value: setting it to 0 also starts
    // recording. To compare again, it has to be unset.
    const bool record = std::getenv("TV_RECORD_SHIPPED_PRESETS") != nullptr;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (size_t row = 0; row < shippedPresets().size(); ++row) {
        const ShippedPreset &s = shippedPresets()[row];
        // A new object for each row, because buildPreset appends to the chain; a reused one could
        // carry operators over from the row before.
        CPostProcessing pp;
        buildPreset(s, row, &pp);
        const QString target = record ? shippedPath(s.file) : dir.filePath(QString::fromLatin1(s.file));
        ASSERT_TRUE(pp.SavePresetAs(target, false)) << s.file;
        // When recording, the target is the shipped file itself, and comparing it with itself
        // would say nothing.
        if (!record) {
            EXPECT_EQ(fileBytes(target), fileBytes(shippedPath(s.file))) << s.file;
        }
    }
    // Nothing shipped beyond the table.
    const QStringList shipped = QDir(QStringLiteral(TV_SOURCE_DIR "/resources/data/settings"))
                                    .entryList({QStringLiteral("ostrelpp_v2_*.ini")}, QDir::Files);
    // The loop above has shown that each row has its file, so equal counts mean that there is no
    // file left over, for instance after a preset was renamed or dropped from the table. Only
    // names that fit the pattern are counted.
    EXPECT_EQ(size_t(shipped.size()), shippedPresets().size());
}

// Works the other way round, from the shipped files: each is loaded as the program would load it
// and then held against the table, the catalogue and the engine's kernels. Matching bytes alone
// would not show that a file can be read back or that its operators exist and do something.
TEST_F(ShippedPresets, EachLoadsFollowsTheCatalogueAndCoversTheCategories)
{
    std::map<QString, int> categories;
    // Collects the stamps as a set, so that two presets with the same stamp make it smaller than
    // the table.
    QSet<uint32_t> stamps;
    for (size_t row = 0; row < shippedPresets().size(); ++row) {
        const ShippedPreset &s = shippedPresets()[row];
        SCOPED_TRACE(s.file);
        CPostProcessing pp;
        pp.SetFileName(shippedPath(s.file));
        // An ASSERT, because nothing after it makes sense for a chain that did not load. It ends
        // the whole test, so the presets after the first broken one are not looked at in that run.
        ASSERT_TRUE(pp.LoadPreset()) << pp.LoadProblems().join(QStringLiteral("; ")).toStdString();
        EXPECT_EQ(pp.GetDisplayName(), QString::fromUtf8(s.name));
        EXPECT_EQ(pp.GetCategory(), QString::fromLatin1(s.category));
        EXPECT_EQ(pp.GetSearchTag(), QString::fromUtf8(s.searchTag));
        // The comparisons above only show that file and table agree; a blank text in the table
        // would pass them. These two lines rule that out.
        EXPECT_FALSE(pp.GetDisplayName().trimmed().isEmpty());
        EXPECT_FALSE(pp.GetSearchTag().trimmed().isEmpty());
        ++categories[pp.GetCategory()];
        stamps.insert(pp.GetTimeStamp());
        // Checked against the table first; the limits after it then hold for the table as well.
        // The longest chain at present, "Sternennacht", has five operators, one below the upper
        // limit.
        ASSERT_EQ(pp.Operators().size(), s.ops.size());
        EXPECT_GE(pp.Operators().size(), size_t(1));
        EXPECT_LE(pp.Operators().size(), size_t(6));
        for (const SPPOperator &op : pp.Operators()) {
            // Kept in a variable because constData() points into it. The pointer from a temporary
            // array would be invalid after the statement that made it.
            const QByteArray kernel = op.kernel.toLatin1();
            const catalogue::Entry *e = catalogue::find(entries(), kernel.constData());
            ASSERT_NE(e, nullptr) << kernel.constData();
            // A catalogue entry only describes an operator. The engine must also know a kernel of
            // that name, or the chain would hold a step that nothing can run.
            EXPECT_NE(MP_FindKernel(kernel.constData()), nullptr) << kernel.constData() << " has no driver";
            // Catches an operator whose values amount to no change at all, such as one with its
            // controls left at neutral. It would load and save without complaint and add nothing
            // to the preset.
            EXPECT_TRUE(CPostProcessing::OperatorHasEffect(op)) << kernel.constData() << " runs as no change";
            EXPECT_EQ(op.eType, typeCode(e->typeWord));
            EXPECT_EQ(op.iprecalcSmooth, e->precalcSmooth);
            EXPECT_EQ(op.bReadBWPoint, e->readBWPoint);
            EXPECT_EQ(op.bCalcBW, e->calcBW);
            const std::vector<catalogue::Control> rows = catalogue::rowOrder(*e);
            // This must be an ASSERT: the loop below indexes the operator's parameters by the
            // catalogue's row count and would read past the end if the file held fewer.
            ASSERT_EQ(op.parameters.size(), rows.size()) << kernel.constData();
            for (size_t i = 0; i < rows.size(); ++i) {
                EXPECT_EQ(op.parameters[i].eType, int32_t(rows[i].kind)) << kernel.constData() << " row " << i;
                // The 0 to 1 range is checked for sliders only. Other kinds use slot 0 for
                // something else, for example a combo for its blend mode.
                if (rows[i].kind == catalogue::Slider) {
                    EXPECT_GE(op.parameters[i].pfValues[0], 0.0f);
                    EXPECT_LE(op.parameters[i].pfValues[0], 1.0f);
                }
            }
        }
    }
    EXPECT_EQ(int(stamps.size()), int(shippedPresets().size()));
    // The dock shows each of its six categories well filled, and no other.
    EXPECT_GE(shippedPresets().size(), size_t(60));
    // The sum over the six known categories must equal the number of presets. With 88 rows, one
    // preset filed under "Natural" instead of "natural" would give a sum of 87 and fail, although
    // each of the six might still hold enough.
    int inDock = 0;
    for (const char *c : kCategories) {
        // Indexing the map with a category that no preset has creates an entry with 0, so a
        // missing category fails this check instead of needing a separate one.
        EXPECT_GE(categories[QString::fromLatin1(c)], 6) << c;
        inDock += categories[QString::fromLatin1(c)];
    }
    EXPECT_EQ(inDock, int(shippedPresets().size())) << "a preset has a category the dock does not show";
}

// Mean absolute difference per sample, in units of 1/65535.
double meanDifference(const std::vector<uint16_t> &a, const std::vector<uint16_t> &b)
{
    // Images that cannot be compared give -1. The tests ask for a difference above a positive
    // threshold, so such a pair fails and is not mistaken for two equal pictures.
    if (a.size() != b.size() || a.empty())
        return -1.0;
    double sum = 0.0;
    // Goes over the single samples, with the colour channels side by side, so a change in one
    // channel is averaged over all three. For {100, 200} and {110, 180} the sum is 10 + 20 = 30
    // and the result 15.
    for (size_t i = 0; i < a.size(); ++i)
        sum += std::abs(int(a[i]) - int(b[i]));
    return sum / double(a.size());
}

// The share of samples at the very ends of the range (within 1 %).
double shareNear(const std::vector<uint16_t> &img, bool white)
{
    // Counts samples and not pixels: a pure red picture has two thirds of its samples at black and
    // one third at white. The 655 is 1 % of 65535, so black means 0 to 655 and white 64880 to
    // 65535.
    size_t n = 0;
    for (uint16_t v : img)
        n += white ? (v >= 65535 - 655) : (v <= 655);
    // An empty image gives 0 and would pass the limits in the test below, but meanDifference
    // returns -1 for it and fails there.
    return img.empty() ? 0.0 : double(n) / double(img.size());
}

// Runs each shipped preset twice on one photograph and judges the results by numbers: equal to
// each other, clearly different from the input, not plain black or white, and different from the
// result of each other preset.
TEST_F(ShippedPresets, EachChangesAPhotographVisiblyRepeatablyAndInItsOwnWay)
{
    int w = 0, h = 0;
    const std::vector<uint16_t> photo = pptest::loadPhoto("brackets/Flowers/Flowers2.jpg", &w, &h);
    ASSERT_FALSE(photo.empty()) << "test photograph not readable";
    // This first call only serves to get the unprocessed picture as the engine holds it. The later
    // calls pass the same size arguments, so that results and source have equally many samples,
    // which meanDifference requires.
    CPostProcessing::SetInputImage(photo.data(), w, h, 480, 480, false);
    const std::vector<uint16_t> source = pptest::mainImage();

    // Every kernel run goes to the engine; a status other than 0 is a failure.
    std::vector<std::string> failures;
    // The hook stands between the chain and the engine. It hands each call on, notes a failing
    // status and returns it unchanged, so the chain reacts as it would without the hook. The
    // lambda holds a reference to the local failures vector, which therefore lives outside the
    // preset loop, and the hook must be removed before this function ends.
    SPostProcessingHooks hooks;
    hooks.runKernel = [&failures](const SKernelCall &c) {
        const int status = PostProcessingRunKernel(c);
        if (status != 0)
            failures.push_back(std::string(c.kernel) + " returned " + std::to_string(status));
        return status;
    };
    SetPostProcessingHooks(hooks);

    // One result is added for each preset, in table order, so index i here is also the row number.
    // The messages of the final comparison rely on that to name the files.
    std::vector<std::vector<uint16_t>> results;
    for (const ShippedPreset &s : shippedPresets()) {
        SCOPED_TRACE(s.file);
        CPostProcessing pp;
        pp.SetFileName(shippedPath(s.file));
        ASSERT_TRUE(pp.LoadPreset());
        // The texture operators read the program's pack, painted here.
        EXPECT_TRUE(presettex::install(pp, entries()).empty()) << "a texture slot stays empty";
        // Emptied before the two runs, so that the failures reported further down belong to this
        // preset and not to an earlier one.
        failures.clear();
        std::vector<uint16_t> runs[2];
        for (auto &run : runs) {
            // The input has to be set again before each run, because the result of Process ends up
            // in the same main image. Without this the second run would start from the first one's
            // output, and the two would differ even for a repeatable chain.
            CPostProcessing::SetInputImage(photo.data(), w, h, 480, 480, false);
            pp.Process(w, h, false);
            run = pptest::mainImage();
        }
        // The hook only collects; reporting happens here, where the trace with the preset's file
        // name applies. The list covers both runs, so an operator that fails each time is reported
        // twice.
        for (const std::string &f : failures)
            ADD_FAILURE() << f;
        // Exact equality, without any tolerance: an operator that scatters things at random has to
        // scatter them the same way each time, and the split of the work over threads must not
        // show in the result.
        EXPECT_EQ(runs[0], runs[1]) << "two runs differ";
        // 1 % of the range on average: plainly visible.
        EXPECT_GT(meanDifference(runs[0], source), 655.0);
        // Neither black nor white all over.
        EXPECT_LT(shareNear(runs[0], false), 0.97);
        // The limit is high on purpose of the looks it has to admit: a drawing on light paper may
        // have most of its samples at white and still be a picture. Only a result that is white in
        // at least 97 % of its samples fails.
        EXPECT_LT(shareNear(runs[0], true), 0.97);
        results.push_back(runs[0]);
    }
    // Default hooks take the place of the lambda before the failures vector it refers to goes out
    // of scope. Otherwise a later test that processes a picture would call into a vector that no
    // longer exists.
    SetPostProcessingHooks(SPostProcessingHooks());
    // Compares each pair once, as j starts after i; 88 presets make 88 * 87 / 2 = 3828
    // comparisons. The limit of 330 is about 0.5 % of the range, half of what a preset must differ
    // from the source, since two looks may share part of their direction.
    for (size_t i = 0; i < results.size(); ++i)
        for (size_t j = i + 1; j < results.size(); ++j)
            EXPECT_GT(meanDifference(results[i], results[j]), 330.0)
                << shippedPresets()[i].file << " and " << shippedPresets()[j].file << " look alike";
    // The working buffers and the textures are shared state that outlives this function, so they
    // are released here and do not stay allocated for the tests that follow.
    CPostProcessing::FreeWorkingBuffers();
    MP_UI_FreeAllTextures();
}

// Red minus blue over the image, in units of 1/65535: above 0 warm, below cool.
double warmth(const std::vector<uint16_t> &img)
{
    // The samples lie as red, green, blue in turn, so i is red and i + 2 is blue; green plays no
    // part. A pixel of 40000, 30000, 20000 adds 20000. The condition i + 2 < size leaves out an
    // incomplete last pixel.
    double sum = 0.0;
    for (size_t i = 0; i + 2 < img.size(); i += 3)
        sum += double(img[i]) - double(img[i + 2]);
    // Dividing by the number of pixels, a third of the samples, makes the value independent of the
    // image size. An empty image counts as neutral.
    return img.empty() ? 0.0 : sum / double(img.size() / 3);
}

// The presets whose names promise a warmer or a cooler picture deliver it.
TEST_F(ShippedPresets, WarmNamesWarmAndCoolNamesCool)
{
    // The sign turns the change so that one comparison serves both directions. If the warmth falls
    // from 3000 to 1000 for a cooler preset, -1 * (1000 - 3000) gives 2000, which passes; the same
    // fall for a warmer one gives -2000 and fails.
    const struct {
        const char *file;
        int sign;  // +1 warmer, -1 cooler
    } cases[] = {
        {"ostrelpp_v2_landscape_01.ini", +1},  // Warmes Abendlicht
        {"ostrelpp_v2_landscape_02.ini", -1},  // Kühle Weite mit Tiefe
        {"ostrelpp_v2_natural_10.ini", +1},    // Sanft und warm
    };
    // Two photographs, so that a preset cannot pass merely because its shift happens to suit the
    // colours of one picture.
    for (const char *photoFile : {"brackets/OldHouse/OldHouse2.jpg", "brackets/Flowers/Flowers2.jpg"}) {
        int w = 0, h = 0;
        const std::vector<uint16_t> photo = pptest::loadPhoto(photoFile, &w, &h);
        ASSERT_FALSE(photo.empty()) << photoFile;
        CPostProcessing::SetInputImage(photo.data(), w, h, 480, 480, false);
        // Measured on the picture as the engine holds it before any operator has run. The test
        // looks at the change against this value, not at the absolute warmth, because a photograph
        // can be warm or cool to begin with.
        const double before = warmth(pptest::mainImage());
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.file) + " on " + photoFile);
            CPostProcessing pp;
            pp.SetFileName(shippedPath(c.file));
            ASSERT_TRUE(pp.LoadPreset());
            // Set again for each case, as the main image still holds the result of the preset
            // before it.
            CPostProcessing::SetInputImage(photo.data(), w, h, 480, 480, false);
            pp.Process(w, h, false);
            // 1 % of the range: a shift of colour one sees.
            EXPECT_GT(c.sign * (warmth(pptest::mainImage()) - before), 655.0);
        }
    }
    CPostProcessing::FreeWorkingBuffers();
}

// The operator families, each the declarations of some families' row tables;
// together they hold every kernel of the catalogue once.
struct Family
{
    const char *name;
    // Functions that each return one table of kernel declarations. Storing the functions instead
    // of the names lets the list follow the code: a kernel added to a known table is part of its
    // family at once.
    std::vector<MP_KernelRows (*)()> rows;
};

// When an operator file with its own row table is added, its function must go into exactly one of
// these lists. If it is left out, its catalogue kernels belong to 0 families, and if it is listed
// in two they belong to 2; the coverage test fails in both cases.
const std::vector<Family> &families()
{
    static const std::vector<Family> list = {
        {"Tone mapping and local contrast",
         {MP_ReExposureRows, MP_BWPointRows, MP_GradationCurveRows, MP_BrightnessContrastRows,
          MP_LightShadowRows, MP_PercentileLevelRows, MP_LocalContrastRows, MP_TMLocalMeanRows,
          MP_TMFattalRows, MP_TMIntenseGradLumRows, MP_TMGradientSigmoidRows, MP_TMRetinexRows,
          MP_TMIterativeRows, MP_LocalContourRows, MP_SoftFamilyRows, MP_RGBLevelRows, MP_AutoLevelRows,
          MP_LuminanceEqualiseRows, MP_ToneCalibrationRows, MP_CombinedPrePassRows}},
        {"Colour looks",
         {MP_ColorSpaceConversionRows, MP_ColorIntensityRows, MP_ChannelMixingRows, MP_ColorTemperatureRows,
          MP_GreyscaleFilterRows, MP_OriginalBlendRows, MP_ColorTintRows, MP_HueSaturationRows, MP_PopartRows,
          MP_HueBandRows, MP_BleachBypassRows, MP_SimpleLookRows, MP_ColorPaletteRows,
          MP_LocalWhitebalanceRows, MP_ChromaticAberrationRows, MP_BalanceChromaRows, MP_NeonLightRows}},
        {"Detail and sharpening",
         {MP_DeNoiseMedianRows, MP_DeNoiseAverageRows, MP_DeNoiseMinMaxRows, MP_DeNoiseLumHDRows,
          MP_DeNoiseGapfillRows, MP_SharpenRows, MP_ColorSmoothRows, MP_GradientHDRows, MP_DetailDenoiseRows,
          MP_DeNoiseColorRows, MP_HDSharpenRows, MP_DeNoiseIterativeRows, MP_EdgeEnhanceRows,
          MP_MorphologyRows, MP_ErrorDiffusionRows, MP_KernelDeblurRows, MP_GradientSharpenRows}},
        {"Blurred planes and grain",
         {MP_GaussSmoothRows, MP_BilateralSmoothRows, MP_GrainRows, MP_ImageBloomRows, MP_PathBlurRows,
          MP_FocusBlurRows, MP_BokehRows}},
        {"Position and geometry",
         {MP_LensMappingRows, MP_RotationMappingRows, MP_KeystoneMappingRows, MP_RadialDistortRows,
          MP_WaveWarpRows, MP_MirrorRows, MP_FrameVignetteRows, MP_TiltGradientRows, MP_RAWGeometryRows}},
        {"Composites and photo styles",
         {MP_PhotoStyleRows, MP_PassEffectRows, MP_SeasonHazeRows}},
        {"Drawing, painting and relief",
         {MP_PencilPaintRows, MP_ComicPaintRows, MP_ReliefRows, MP_PaintingRows, MP_BrushStrokeRows,
          MP_MosaicRows, MP_PolygonizeRows, MP_PatternRows, MP_GeneratedPictureRows, MP_OilpaintRows}},
        {"Light, streak and particle effects",
         {MP_LensLightRows, MP_StreakRows, MP_ParticleRows, MP_SkyEffectRows, MP_LightOverlayRows,
          MP_LightningRows}},
        {"Texture overlays",
         {MP_SurfaceTextureRows, MP_TextureOverlayRows, MP_PictureOverlayRows, MP_BlackWhiteRows,
          MP_MoonGlassRows}},
    };
    return list;
}

// Gathers the kernel names behind a family's tables. The set drops repeats, so a name counts once
// per family; a count above 1 in the coverage test thus means that the kernel appears in several
// families.
std::set<std::string> kernelsOf(const Family &f)
{
    std::set<std::string> names;
    for (MP_KernelRows (*rows)() : f.rows) {
        // The table knows its own length, and the loop has to respect it. The names are copied
        // into strings, so the result does not depend on the declarations.
        const MP_KernelRows r = rows();
        for (int i = 0; i < r.count; ++i)
            names.insert(r.declarations[i].name);
    }
    return names;
}

// The operators of operators/artistic/, each a look of its own.
std::set<std::string> artisticKernels()
{
    // A list of its own, because the families are grouped by effect and not by directory.
    // MP_OilpaintRows, for example, is in the drawing family but comes from operators/detail/, so
    // it is not listed here. A new table in operators/artistic/ must be added here as well as to a
    // family.
    const Family artistic = {"artistic",
                             {MP_BlackWhiteRows, MP_BrushStrokeRows, MP_ComicPaintRows, MP_GeneratedPictureRows,
                              MP_LensLightRows, MP_LightOverlayRows, MP_MoonGlassRows, MP_MosaicRows, MP_PaintingRows,
                              MP_ParticleRows, MP_PatternRows, MP_PencilPaintRows, MP_PictureOverlayRows,
                              MP_PolygonizeRows, MP_ReliefRows, MP_SkyEffectRows, MP_StreakRows, MP_SurfaceTextureRows,
                              MP_TextureOverlayRows}};
    return kernelsOf(artistic);
}

// Artistic operators no preset uses, with the reason.
const std::map<std::string, const char *> kNoLookOfItsOwn = {
    // It draws the Mandelbrot set in place of the photograph; through the
    // combo's blend modes it leaves a flat tint, a black silhouette of the set
    // or a seam a few pixels wide over it, never a look of the photograph.
    {"MP_calcPixelMandelbrot", "draws a picture of its own"},
};

// Checks the table as a whole: whether the families cover the catalogue without overlap, whether
// each family occurs in some preset, and whether each artistic operator is either used or excused.
// It runs no operators and reads the table, not the .ini files, whose agreement with it the first
// tests establish.
TEST_F(ShippedPresets, TogetherUseEveryOperatorFamilyAndEveryArtisticOperator)
{
    std::set<std::string> used;
    for (const ShippedPreset &s : shippedPresets())
        for (const ShippedOp &o : s.ops)
            used.insert(o.kernel);

    // The families split the catalogue: each kernel in exactly one. The mask
    // operators are the chain's own tools for confining an effect, not a look
    // of their own, and stand outside the families.
    std::map<std::string, int> familyCount;
    for (const Family &f : families())
        for (const std::string &k : kernelsOf(f))
            ++familyCount[k];
    // The mask kernels are wrapped in a family of their own only so that kernelsOf can list them.
    // They are then left out of the count, since they would otherwise show up as belonging to no
    // family.
    const std::set<std::string> masks = kernelsOf(Family{"Masks", {MP_MaskOperatorRows}});
    for (const catalogue::Entry &e : entries()) {
        const std::string k = e.kernel.toStdString();
        if (masks.count(k))
            continue;
        // Looking up a kernel that no family holds creates an entry with 0, so the check fails
        // with that number in its message. A new catalogue operator therefore cannot go unnoticed.
        EXPECT_EQ(familyCount[k], 1) << k << " belongs to " << familyCount[k] << " families";
    }

    for (const Family &f : families()) {
        // The text serves both as the printed report and as the test: it stays empty exactly when
        // no preset uses a kernel of this family.
        std::string list;
        for (const std::string &k : kernelsOf(f))
            if (used.count(k))
                list += (list.empty() ? "" : ", ") + k.substr(k.find("Pixel") + 5);  // without the common prefix
        std::cout << "[ family   ] " << f.name << ": " << list << std::endl;
        EXPECT_FALSE(list.empty()) << f.name << ": no preset uses this family";
    }
    int artisticUsed = 0;
    const std::set<std::string> artistic = artisticKernels();
    // The fixed number makes a change in the artistic tables visible. Whoever adds or removes an
    // operator there has to adjust it, and the loop below then asks for a preset or an exemption
    // for the new one.
    EXPECT_EQ(artistic.size(), size_t(64));
    for (const std::string &k : artistic) {
        const bool inPreset = used.count(k) > 0;
        // The exemption is looked up by the full kernel name, not by the shortened one that is
        // printed.
        const auto exempt = kNoLookOfItsOwn.find(k);
        // The printed name starts after "Pixel": in MP_calcPixelHatching the word begins at
        // position 7, so 7 + 5 = 12 leaves "Hatching".
        std::cout << "[ artistic ] " << k.substr(k.find("Pixel") + 5) << ": "
                  << (inPreset ? "used" : exempt != kNoLookOfItsOwn.end() ? exempt->second : "MISSING") << std::endl;
        artisticUsed += inPreset ? 1 : 0;
        // Exactly one of the two must hold. An operator that is neither used nor exempt fails, and
        // so does one that is both, which forces the exemption to be removed once a preset uses
        // the operator.
        EXPECT_TRUE(inPreset != (exempt != kNoLookOfItsOwn.end())) << k;
    }
    // With 64 operators and one exemption, a passing run prints 63 of 64.
    std::cout << "[ artistic ] " << artisticUsed << " of " << artistic.size() << " in presets" << std::endl;
}

} // namespace
