// Blurred-plane, grain and smoothing operators and the drawn artistic
// effects (stars, curtains, flares, ornament, halftone) with every slider of a preset
// at -1, 2, 1e30 or NaN: no loop count, draw count, index or kernel size may
// follow such a value, so each run returns a status (and, in the sanitizer
// build, stays clean).
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "tests/operators/operator_test_support.h"
#include "tests/operators/overlay_textures.h"
#include "tests/operators/sweep_controls.h"

namespace {

// Runs each listed kernel eight times, with four out-of-range values on two image sizes, and
// checks nothing but the returned status. A name must also exist in the catalogue, because its
// entry tells which rows of the control record are sliders. The synthetic grain, particles and
// overlays are installed once before the loops and shared by all runs, whereas record and image
// are built anew for each.
const char *const kKernels[] = {
    "MP_calcPixelRGBTransform",    "MP_calcPixelWeighedRGB",      "MP_calcPixelAddGrain",
    "MP_calcPixelFractalGrain",    "MP_calcPixelAnalogGrain",     "MP_calcPixelSoftContrast",
    "MP_calcPixelLuminanceContrast", "MP_calcPixelSoftDetail",    "MP_calcPixelSoftContour",
    "MP_calcPixelSoftRGBContrast", "MP_calcPixelSoftBorderlight", "MP_calcPixelDeNoiseVariance",
    "MP_calcPixelDeNoiseIterative", "MP_calcPixelChannelSmooth",  "MP_calcPixelImageSmooth",
    "MP_calcPixelGaussSmooth",     "MP_calcPixelGaussAura",       "MP_calcPixelVeilingGlare",
    "MP_calcPixelBalanceChroma",
    "MP_calcPixelHalftone",        "MP_calcPixelStars",           "MP_calcPixelRegenbogen",
    "MP_calcPixelPolarLight",      "MP_calcPixelReflection",      "MP_calcPixelLensFlare",
    "MP_calcPixelLensGlow",        "MP_calcPixelOrnament",
    "MP_calcPixelKirlian",         "MP_calcPixelFire",            "MP_calcPixelSmoke",
    "MP_calcPixelSoftKirlian",     "MP_calcPixelFluidKirlian",    "MP_calcPixelRain",
    "MP_calcPixelHatching",        "MP_calcPixelSnow",            "MP_calcPixelAirBubbles",
    "MP_calcPixelSoapBubbles",
    "MP_calcPixelStructureCloth",  "MP_calcPixelStructureLinen",  "MP_calcPixelStructureCrack",
    "MP_calcPixelStructureStone",  "MP_calcPixelStructurePaper",  "MP_calcPixelStructureMetal",
    "MP_calcPixelStructureWave",   "MP_calcPixelStructureProjection", "MP_calcPixelStructureVignette",
    "MP_calcPixelStructurePuzzle", "MP_calcPixelFlags",           "MP_calcPixelMotiv",
    "MP_calcPixelHWMotiv",         "MP_calcPixelBlackWhite",      "MP_calcPixelMoon",
    "MP_calcPixelGlasStruct",
    "MP_calcPixelStructureGlow",   "MP_calcPixelLightBorder",     "MP_calcPixelFaultExposure",
    "MP_calcPixelStructureTone",   "MP_calcPixelCubify",          "MP_calcPixelStructureDust",
    "MP_calcPixelStructureLight",  "MP_calcPixelStructureSpot",   "MP_calcPixelStructureFirework",
    "MP_calcPixelStructureDouble", "MP_calcPixelStructureFilmframe",
};

TEST(PresetExtremes, EverySliderOutOfRange)
{
    MP_UI_Init("", 4);
    MP_UI_SetDebugOutput(0);
    optest::KernelFixture fixture{4};
    sweep::installSyntheticGrain();
    sweep::installSyntheticParticles();
    sweep::installSyntheticOverlays();
    // Same function name as the call above but from another namespace; both are needed here, and
    // this one runs last.
    overlaytest::installSyntheticOverlays();
    // 1e30 does not fit an int, so converting it unchecked is undefined behaviour. NaN makes every
    // ordered comparison false and slips through a limit written as two plain ifs.
    const float values[] = {-1.0f, 2.0f, 1e30f, std::numeric_limits<float>::quiet_NaN()};
    // At 1x1 a pixel has no neighbours, and a size halved in integers becomes 0.
    const struct { int w, h; } sizes[] = {{37, 23}, {1, 1}};
    for (const char *kernel : kKernels) {
        const catalogue::Entry *e = catalogue::find(sweep::entries(), kernel);
        // Stops the whole test, since the entry is dereferenced next.
        ASSERT_NE(e, nullptr) << kernel;
        const std::vector<catalogue::Control> rows = catalogue::rowOrder(*e);
        for (const float v : values) {
            for (const auto &sz : sizes) {
                SCOPED_TRACE(testing::Message() << kernel << " at " << v << " " << sz.w << "x" << sz.h);
                Params p = sweep::controls(kernel, 0, sz.w, sz.h);
                // The position in rows is also the row in the record. All sliders take the value
                // at once, while other kinds of control keep what the sweep gave them.
                for (size_t r = 0; r < rows.size(); ++r)
                    if (rows[r].kind == catalogue::Slider)
                        p.p[r][0] = v;
                // Regenerated with the same seed because the run below overwrites the image in
                // place.
                std::vector<uint16_t> img = optest::randomImage(sz.w, sz.h, 99u);
                const int status = optest::runDriver(kernel, sz.w, sz.h, img.data(), img.data(), &p);
                // Refusing the settings with -1 is as acceptable as finishing with 0; the pixels
                // are not judged.
                EXPECT_TRUE(status == 0 || status == -1) << status;
            }
        }
    }
}

} // namespace
