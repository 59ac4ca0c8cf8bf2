// The colour looks by kernel name: the known values of each operator as one
// table, the faults the drivers guard against (grey hues, percentile
// thresholds above 2^24 pixels, wild presets), blend and area composition.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/control_defaults.h"
#include "engine/kernel_properties.h"
#include "operators/colour/bleach_bypass.h"
#include "operators/colour/color_palette.h"
#include "operators/colour/color_tint.h"
#include "operators/colour/greyscale_filters.h"
#include "operators/colour/hue_bands.h"
#include "operators/colour/hue_saturation.h"
#include "operators/colour/original_blend.h"
#include "operators/tone/percentile_levels.h"
#include "operators/colour/popart.h"
#include "operators/colour/simple_looks.h"
#include "tests/support/catalogue_defaults.h"
#include "tests/operators/layer_checks.h"
#include "tests/operators/operator_test_support.h"
#include "tests/operators/sweep_controls.h"
#include "tests/operators/tone_run_checks.h"

namespace {

// Runs the colour operators by kernel name on small 16-bit RGB images and compares the samples
// with worked values, with a second run or with the source. Control records start from the
// catalogue defaults, and a test's own change is applied on top, so a case states just what
// differs. This list drives the two sweeps that every look must pass, wild slider values and
// stable runs; the other tests pick single kernels. Two tests call below the kernel-name level,
// one into the percentile search and one into the drivers whose scratch memory request fails.
const char *const kLooks[] = {
    "MP_calcPixelGreyscale",   "MP_calcPixelColorFilter",    "MP_calcPixelUnderWater",  "MP_calcPixelColorSolarize",
    "MP_calcPixelOriginalBlend", "MP_calcPixelColorMix",     "MP_calcPixelColorTint",   "MP_calcPixelRedEyes",
    "MP_calcPixelHSL",         "MP_calcPixelAdjustHSL",      "MP_calcPixelPopart",      "MP_calcPixelPsycho",
    "MP_calcPixelHueShift",    "MP_calcPixelHueExpose",      "MP_calcPixelpercentbwpoint", "MP_calcPixelWhitebalance",
    "MP_calcPixelBleachBypass", "MP_calcPixelSinCity",       "MP_calcPixelInvSinCity",  "MP_calcPixelNegative",
    "MP_calcPixelSepia",       "MP_calcPixelPosterize",      "MP_calcPixelSigmoidColor", "MP_calcPixelColorPalette",
    "MP_calcPixelColorSpectrum",
};

class ColorLooksTest : public ::testing::Test
{
protected:
    // GoogleTest builds a new test object for each test, so this fixture is set up before a test
    // body runs and torn down after it.
    optest::KernelFixture fixture{4};
};

// The catalogue defaults of a kernel (ColorSpectrum uses ColorPalette's rows).
void defaults(const std::string &kernel, Params &p)
{
    const std::string entry = kernel == "MP_calcPixelColorSpectrum" ? "MP_calcPixelColorPalette" : kernel;
    const catalogue::Entry *e = catalogue::find(sweep::entries(), entry.c_str());
    // ASSERT_NE leaves just this helper: a missing entry marks the test as failed, but the caller
    // carries on with the record unfilled.
    ASSERT_NE(e, nullptr) << kernel;
    catalogue::fillDefaults(*e, &p);
}

// Returns a setter that fills the defaults first and then applies the change, so the change wins
// where both write a control. An empty change gives the plain defaults. The kernel name is kept as
// a pointer and must outlive the setter, which string literals do.
std::function<void(Params &)> withDefaults(const char *kernel, std::function<void(Params &)> change = {})
{
    return [kernel, change](Params &p) {
        defaults(kernel, p);
        if (change)
            change(p);
    };
}

// A colour sits in columns 2 to 4 of its row; column 0, where sliders and the tests' other single
// values go, is left alone.
void setColour(Params &p, int row, float r, float g, float b)
{
    p.p[row][2] = r;
    p.p[row][3] = g;
    p.p[row][4] = b;
}

// Takes ints so that case tables can hold computed values such as greyMix without narrowing
// errors. Values must lie in 0 to 65535, since the cast wraps: 65536 would become 0.
std::vector<uint16_t> px(std::initializer_list<int> v)
{
    std::vector<uint16_t> out;
    for (int x : v)
        out.push_back(uint16_t(x));
    return out;
}

// The first slider of HSL, the hue bands and the palette.
constexpr int kFirstSliderRow = kHSLRowHue;
// effective() writes this one row for whichever neutral kernel it is given, so the build must stop
// if one of the three operators moves its first slider.
static_assert(int(kHueBandRowRed) == kFirstSliderRow && int(kPaletteRowRed) == kFirstSliderRow,
              "the three operators start with a slider in the same row");

// Catalogue defaults, moved off the neutral setting where the defaults are
// neutral (the run-kernel entry would skip the run).
std::function<void(Params &)> effective(const char *kernel)
{
    // Keeps the defaults when they already have an effect. Otherwise white balance gets a warm
    // colour, since its neutral state lies in a colour and not in a slider, and the other kernels
    // get 0.8 in their first slider. A new look that is neutral by default and starts with
    // something else needs its own branch here.
    return [kernel](Params &p) {
        defaults(kernel, p);
        if (MP_UI_KernelHasEffect(kernel, &p) != 0)
            return;
        if (std::string(kernel) == "MP_calcPixelWhitebalance")
            setColour(p, kWhitebalanceRowColour, 0.6f, 0.5f, 0.4f);
        else
            p.p[kFirstSliderRow][0] = 0.8f;
    };
}

// One row of pixels with the result expected from it. Both lists hold three samples per pixel and
// must be equally long, because the check indexes the expected list by output sample. The
// tolerance is in 16-bit levels; 0 pins the exact rounding.
struct ValueCase
{
    const char *what;
    const char *kernel;
    std::function<void(Params &)> controls;
    std::vector<uint16_t> in;   // pixels, RGB
    std::vector<uint16_t> out;  // expected
    int tol;
};

TEST_F(ColorLooksTest, KnownValues)
{
    const float lr = 0.2125f, lg = 0.7154f, lb = 0.0721f;  // the weights of optest::makeRecord
    auto lum = [&](int r, int g, int b) { return lr * r + lg * g + lb * b; };
    // The weighted sum is 4250 + 21462 + 2884 = 28596; divided by 1.001 and cut to a whole number
    // it gives 28567 for all three channels.
    const int greyMix = int(lum(20000, 30000, 40000) / (1.0f + 0.001f));
    const ValueCase cases[] = {
        {"greyscale at 0.5 gives the channel mean", "MP_calcPixelGreyscale", withDefaults("MP_calcPixelGreyscale"),
         px({30000, 20000, 10000, 20000, 20000, 20000, 0, 0, 0}),
         px({19998, 19998, 19998, 19998, 19998, 19998, 0, 0, 0}), 1},
        {"greyscale: red share 2 lifts a pure red by its saturation", "MP_calcPixelGreyscale",
         withDefaults("MP_calcPixelGreyscale", [](Params &p) { p.p[kGreyscaleRowRed][0] = 1.0f; }), px({60000, 0, 0}),
         px({39996, 39996, 39996}), 1},
        {"colour filter: red anchor, black and white", "MP_calcPixelColorFilter",
         withDefaults("MP_calcPixelColorFilter",
                      [](Params &p) {
                          p.p[kColorFilterRowHue][0] = 0.0f;
                          p.p[kColorFilterRowIntensity][0] = 0.25f;
                          p.p[kColorFilterRowBleach][0] = 1.0f;
                      }),
         px({30000, 20000, 10000}), px({27500, 27500, 27500}), 1},
        {"colour filter: a hue of exactly 1 wraps to the red anchor", "MP_calcPixelColorFilter",
         withDefaults("MP_calcPixelColorFilter",
                      [](Params &p) {
                          // The other two controls repeat the case before, so an equal result of
                          // 27500 shows the wrap alone.
                          p.p[kColorFilterRowHue][0] = 1.0f;
                          p.p[kColorFilterRowIntensity][0] = 0.25f;
                          p.p[kColorFilterRowBleach][0] = 1.0f;
                      }),
         px({30000, 20000, 10000}), px({27500, 27500, 27500}), 1},
        {"solarize at 0 relights to 0.999 of the luminance; black stays", "MP_calcPixelColorSolarize",
         withDefaults("MP_calcPixelColorSolarize", [](Params &p) { p.p[kSolarizeRowStrength][0] = 0.0f; }),
         px({32768, 32768, 32768, 0, 0, 0}), px({32735, 32735, 32735, 0, 0, 0}), 1},
        {"colour mix of white at full strength gives the luminance", "MP_calcPixelColorMix",
         withDefaults("MP_calcPixelColorMix",
                      [](Params &p) {
                          p.p[kColorMixRowStrength][0] = 1.0f;
                          setColour(p, kColorMixRowColour, 1.0f, 1.0f, 1.0f);
                      }),
         px({20000, 30000, 40000}), px({greyMix, greyMix, greyMix}), 1},
        {"colour tint 0 keeps the image", "MP_calcPixelColorTint",
         withDefaults("MP_calcPixelColorTint", [](Params &p) { p.p[kColorTintRowBleach][0] = 0.0f; }),
         px({1, 20000, 65535}), px({1, 20000, 65535}), 0},
        {"colour tint 1 with mask 1 bleaches to white", "MP_calcPixelColorTint",
         withDefaults("MP_calcPixelColorTint",
                      [](Params &p) {
                          p.p[kColorTintRowBleach][0] = 1.0f;
                          // A flat curve at 1 applies the whole effect at every luminance, so the
                          // expected value does not hang on the shape of the catalogue's default
                          // mask.
                          tonetest::setFlatCurve(p, kColorTintRowMask, 1.0f);
                      }),
         px({0, 20000, 65535}), px({65535, 65535, 65535}), 0},
        {"red eyes", "MP_calcPixelRedEyes", withDefaults("MP_calcPixelRedEyes"),
         px({30000, 6000, 6000, 9000, 4000, 4000, 300, 0, 0}), px({6000, 6000, 6000, 9000, 4000, 4000, 0, 0, 0}), 0},
        {"HSL +180 degrees on pure red", "MP_calcPixelHSL",
         withDefaults("MP_calcPixelHSL",
                      [](Params &p) {
                          // The slider's end stands for +180 degrees, which turns red into cyan.
                          // Blue comes out one level below green, and the tolerance of 0 holds the
                          // kernel to exactly that rounding.
                          p.p[kHSLRowHue][0] = 1.0f;
                          tonetest::setFlatCurve(p, kHSLRowMask, 1.0f);
                      }),
         px({65535, 0, 0}), px({0, 65535, 65534}), 0},
        {"HSL value +0.5 on black keeps the saturation floor", "MP_calcPixelHSL",
         withDefaults("MP_calcPixelHSL",
                      [](Params &p) {
                          // Slider 0.75 means +0.5 because 0.5 is the neutral middle. Black rises
                          // to half of 65535, which is 32767, while green and blue stop at 0.999
                          // of it, 32734: the small remaining saturation leaves a trace of red.
                          p.p[kHSLRowValue][0] = 0.75f;
                          tonetest::setFlatCurve(p, kHSLRowMask, 1.0f);
                      }),
         px({0, 0, 0}), px({32767, 32734, 32734}), 1},
        {"AdjustHSL leaves hues far from the target", "MP_calcPixelAdjustHSL",
         withDefaults("MP_calcPixelAdjustHSL",
                      [](Params &p) {
                          // Hue and value are both pushed to the end, so any weight leaking onto
                          // the pure green pixel would move it by far more than the tolerance of
                          // 1.
                          p.p[kAdjustHSLRowHue][0] = 1.0f;
                          p.p[kAdjustHSLRowValue][0] = 1.0f;
                      }),
         px({0, 40000, 0}), px({0, 40000, 0}), 1},
        {"HueShift with red moved keeps green, blue, greys and black", "MP_calcPixelHueShift",
         withDefaults("MP_calcPixelHueShift", [](Params &p) { p.p[kHueBandRowRed][0] = 0.9f; }),
         px({0, 65535, 0, 0, 0, 65535, 1000, 1000, 1000, 30000, 30000, 30000, 0, 0, 0}),
         px({0, 65535, 0, 0, 0, 65535, 1000, 1000, 1000, 30000, 30000, 30000, 0, 0, 0}), 1},
        {"HueExpose: greys take the factor of exposure 0", "MP_calcPixelHueExpose",
         withDefaults("MP_calcPixelHueExpose", [](Params &p) { p.p[kHueBandRowRed][0] = 1.0f; }),
         px({655, 655, 655, 65535, 65535, 65535}), px({595, 595, 595, 65469, 65469, 65469}), 2},
        {"HueExpose -1 turns a saturated band centre black", "MP_calcPixelHueExpose",
         withDefaults("MP_calcPixelHueExpose", [](Params &p) { p.p[kHueBandRowGreen][0] = 0.0f; }), px({0, 65535, 0}),
         px({0, 0, 0}), 0},
        {"white balance at white darkens a little", "MP_calcPixelWhitebalance",
         withDefaults("MP_calcPixelWhitebalance"), px({65535, 65535, 65535}), px({65533, 65533, 65533}), 1},
        {"white balance of a warm colour", "MP_calcPixelWhitebalance",
         withDefaults("MP_calcPixelWhitebalance",
                      [](Params &p) { setColour(p, kWhitebalanceRowColour, 0.6f, 0.5f, 0.4f); }),
         px({40000, 40000, 40000}), px({32400, 40000, 48400}), 3},
        {"Sin City with a flat curve at 0: black stays black", "MP_calcPixelSinCity",
         withDefaults("MP_calcPixelSinCity", [](Params &p) { tonetest::setFlatCurve(p, kSinCityRowCurve, 0.0f); }),
         px({0, 0, 0}), px({0, 0, 0}), 0},
        {"negative", "MP_calcPixelNegative", withDefaults("MP_calcPixelNegative"),
         px({0, 1, 65535, 12345, 32768, 65534}), px({65535, 65534, 0, 53190, 32767, 1}), 0},
        {"sepia with a grey tint and mask 1 gives the luminance", "MP_calcPixelSepia",
         withDefaults("MP_calcPixelSepia",
                      [](Params &p) {
                          tonetest::setFlatCurve(p, kSepiaRowMask, 1.0f);
                          // With equal tint channels no colour is added, so each channel is the
                          // weighted sum 4250 + 21462 + 2884 = 28596.
                          setColour(p, kSepiaRowTint, 0.5f, 0.5f, 0.5f);
                      }),
         px({20000, 30000, 40000}), px({28596, 28596, 28596}), 5},
        {"sepia with mask 0 keeps the image", "MP_calcPixelSepia",
         withDefaults("MP_calcPixelSepia", [](Params &p) { tonetest::setFlatCurve(p, kSepiaRowMask, 0.0f); }),
         px({20000, 30000, 40000}), px({20000, 30000, 40000}), 0},
        {"sepia clamps a tinted white", "MP_calcPixelSepia",
         withDefaults("MP_calcPixelSepia", [](Params &p) { tonetest::setFlatCurve(p, kSepiaRowMask, 1.0f); }),
         px({65535, 65535, 65535}), px({65535, 65535, 54603}), 0},
        // Weights whose 14-bit parts sum to 16384 keep white at level 65535.
        {"posterize default: white at 62394, dark levels near black", "MP_calcPixelPosterize",
         withDefaults("MP_calcPixelPosterize",
                      [](Params &p) {
                          // In 14-bit parts these are 4096 + 8192 + 4096 = 16384 exactly. The
                          // record's usual weights, cut to whole parts, would give 3481 + 11721 +
                          // 1181 = 16383 and put white just below the top level.
                          p.lumr = 0.25f;
                          p.lumg = 0.5f;
                          p.lumb = 0.25f;
                      }),
         px({65535, 65535, 65535, 10000, 10000, 10000}), px({62394, 62394, 62394, 50, 50, 50}), 1},
        {"sigmoid defaults are not neutral", "MP_calcPixelSigmoidColor", withDefaults("MP_calcPixelSigmoidColor"),
         px({16384, 32768, 65535}), px({15401, 32768, 65534}), 40},
        {"colour palette: red slider at 0 nearly greys pure red", "MP_calcPixelColorPalette",
         withDefaults("MP_calcPixelColorPalette", [](Params &p) { p.p[kPaletteRowRed][0] = 0.0f; }),
         px({65535, 0, 0, 0, 0, 0}), px({65535, 63962, 63962, 0, 0, 0}), 300},
        {"colour spectrum lifts black to 65", "MP_calcPixelColorSpectrum", withDefaults("MP_calcPixelColorSpectrum"),
         px({0, 0, 0}), px({65, 65, 65}), 0},
    };
    for (const ValueCase &c : cases) {
        const int n = int(c.in.size() / 3);
        // Each case runs as an image of n pixels by one row, so a look that depends on the row,
        // such as the under-water fade, needs a test of its own.
        const std::vector<uint16_t> out = tonetest::runControlled(c.kernel, c.in, n, 1, c.controls);
        for (size_t i = 0; i < out.size(); ++i)
            EXPECT_NEAR(int(out[i]), int(c.out[i]), c.tol) << c.what << ", sample " << i;
    }
}

TEST_F(ColorLooksTest, UnderWaterFadesRedTowardsTheBottom)
{
    const int h = 100;
    const std::vector<uint16_t> src = optest::imageOf({{40000, 40000, 40000}}, 1, h);
    const std::vector<uint16_t> out = tonetest::runControlled(
        "MP_calcPixelUnderWater", src, 1, h,
        withDefaults("MP_calcPixelUnderWater", [](Params &p) { p.p[kUnderWaterRowDepth][0] = 0.0f; }));
    // The fade grows with the row number, so row 0 has the full factor 16384 and keeps its red.
    EXPECT_EQ(out[0], 40000);
    // Mirrors the kernel's fixed-point steps. At row 99 of 100 the fade is 0.99 * 0.2 * 1.5 =
    // 0.297, or 4866 parts of 16384, which leaves 11518; red then goes from 40000 to 28120.
    const int bottomFactor = 16384 - int(float(99) / float(h) * 0.2f * 1.5f * 16384.0f);
    EXPECT_EQ(out[3 * 99], (bottomFactor * 40000) >> 14);
    // 11469 is 0.7 * 16384, the factor for a full depth of 1; the last row stops one step short of
    // it, hence the wide tolerance.
    EXPECT_NEAR(bottomFactor, 11469, 60);
    for (int y = 0; y < h; ++y) {
        EXPECT_EQ(out[3 * y + 1], 40000) << y;
        EXPECT_EQ(out[3 * y + 2], 40000) << y;
    }
}

// The target is an input here: it must hold the working image before the run, while the source
// holds the original that is blended back in.
TEST_F(ColorLooksTest, OriginalBlendReadsItsTarget)
{
    const int w = 9, h = 5;
    const std::vector<uint16_t> original = optest::randomImage(w, h, 5);
    const std::vector<uint16_t> working = optest::randomImage(w, h, 6);
    const struct { float strength; bool sameImage; int expect; } cases[] = {
        {0.5f, false, 0},  // g = 0: the working image stays
        {1.0f, false, 1},  // g = 1 with mask 1: the original comes back
        {0.0f, true, 2},   // source = target: kept whatever g is
        {0.8f, true, 2},
    };
    for (const auto &c : cases) {
        Params p = optest::makeRecord(w, h);
        defaults("MP_calcPixelOriginalBlend", p);
        p.p[kOriginalBlendRowStrength][0] = c.strength;
        tonetest::setFlatCurve(p, kOriginalBlendRowMask, 1.0f);
        std::vector<uint16_t> src = c.sameImage ? working : original;
        std::vector<uint16_t> dst = working;
        // For the same-image cases the target's own buffer is passed as source too, so this also
        // covers running in place.
        ASSERT_EQ(optest::run("MP_calcPixelOriginalBlend", w, h, c.sameImage ? dst.data() : src.data(), dst.data(), &p),
                  0);
        // Codes 0 and 2 both mean that the working image stays and differ just in the reason; code
        // 1 alone expects the original.
        EXPECT_EQ(dst, c.expect == 1 ? original : working) << "strength " << c.strength;
    }
}

TEST_F(ColorLooksTest, ColorMixBlackColourTakesTheNeutralColour)
{
    const std::vector<uint16_t> src = optest::randomImage(7, 3, 8);
    auto mixWith = [&](float r, float g, float b) {
        return tonetest::runControlled(
            "MP_calcPixelColorMix", src, 7, 3,
            withDefaults("MP_calcPixelColorMix", [=](Params &p) { setColour(p, kColorMixRowColour, r, g, b); }));
    };
    // The three equal values are about 1/sqrt(3), a grey vector of length close to 1. Both runs
    // must agree in every sample, so black has to take exactly this colour and not one merely near
    // it.
    EXPECT_EQ(mixWith(0.0f, 0.0f, 0.0f), mixWith(0.57734996f, 0.57734996f, 0.57734996f));
}

TEST_F(ColorLooksTest, HueShiftOnlyMovesItsBand)
{
    // Blue moved by 180 degrees: blue pixels change, the others do not.
    const std::vector<uint16_t> src = px({0, 0, 50000, 50000, 0, 0, 0, 50000, 0, 12000, 12000, 12000});
    const std::vector<uint16_t> out = tonetest::runControlled(
        "MP_calcPixelHueShift", src, 4, 1,
        withDefaults("MP_calcPixelHueShift", [](Params &p) { p.p[kHueBandRowBlue][0] = 1.0f; }));
    // The first pixel is the blue one; red, green and grey follow it and are checked below, with
    // one level allowed for rounding.
    EXPECT_NE(std::vector<uint16_t>(out.begin(), out.begin() + 3), std::vector<uint16_t>(src.begin(), src.begin() + 3));
    for (size_t i = 3; i < src.size(); ++i)
        EXPECT_NEAR(int(out[i]), int(src[i]), 1) << i;
}

TEST_F(ColorLooksTest, PercentileLevelsOfAGreyImage)
{
    // Defaults: lo = 0, mid and hi on the one bin just below v; every pixel
    // comes out at about v / (v + 0.001).
    const std::vector<uint16_t> src = optest::imageOf({{30000, 30000, 30000}}, 5, 5);
    const std::vector<uint16_t> out =
        tonetest::runControlled("MP_calcPixelpercentbwpoint", src, 5, 5, withDefaults("MP_calcPixelpercentbwpoint"));
    // v is about 0.4578, so v / (v + 0.001) is 0.9978 and the expected level is about 65392. The
    // tolerance of 40 leaves room for the bin lying just below v.
    const float v = 30000.0f / 65535.0f;
    for (uint16_t o : out)
        EXPECT_NEAR(int(o), int(v / (v + 0.001f) * 65535.0f), 40);

    // With the shadow slider up, the dark half of the image falls below lo
    // and turns black.
    const std::vector<uint16_t> two = optest::imageOf({{5000, 5000, 5000}, {50000, 50000, 50000}}, 4, 4);
    const std::vector<uint16_t> cut = tonetest::runControlled(
        "MP_calcPixelpercentbwpoint", two, 4, 4,
        withDefaults("MP_calcPixelpercentbwpoint", [](Params &p) {
            p.p[kPercentileRowShadows][0] = 1.0f;
            p.p[kPercentileRowMidtones][0] = 0.0f;
        }));
    // The two colours are taken to alternate pixel by pixel, so a step of 6 samples covers one
    // dark pixel at i and one bright pixel at i + 3. Just the red channel is looked at, which is
    // enough for grey input.
    for (size_t i = 0; i < cut.size(); i += 6) {
        EXPECT_LE(cut[i], 1);
        EXPECT_GT(cut[i + 3], 50000);
    }
}

TEST_F(ColorLooksTest, PercentileSearchAbove2To24Pixels)
{
    // 4097 x 4099 pixels: the float count rounds up to 16,793,604, one more
    // than the pixels; the brightest level must still be found.
    const uint64_t n = 4097ull * 4099ull;
    // These two assertions guard the premise. Floats above 2^24 lie 2 apart, so this odd count
    // falls halfway between two of them and rounds up; with another image size the case could pass
    // without testing anything.
    ASSERT_EQ(n, 16793603ull);
    ASSERT_GT(uint64_t(float(n)), n);
    // Nothing up to level 999, all but ten pixels from level 1000, and the full count from level
    // 50000. Each search result can therefore be just one of the steps 0, 1000 or 50000.
    std::vector<uint64_t> cumulative(65536, 0);
    for (int i = 0; i < 65536; ++i)
        cumulative[i] = i < 1000 ? 0 : (i < 50000 ? n - 10 : n);
    // A threshold taken from the rounded float count would be 16,793,604, which no entry reaches,
    // as the table ends at 16,793,603.
    EXPECT_EQ(MP_PercentileLevel(cumulative.data(), n, 1.0f), 50000);
    // Half of the pixels is about 8.4 million, already passed by the n - 10 pixels counted at
    // level 1000.
    EXPECT_EQ(MP_PercentileLevel(cumulative.data(), n, 0.5f), 1000);
    EXPECT_EQ(MP_PercentileLevel(cumulative.data(), n, 0.0f), 0);
    // Fractions above 1 act as 1, and NaN and negative ones act as 0, so a wild slider cannot lead
    // to a level outside the table.
    EXPECT_EQ(MP_PercentileLevel(cumulative.data(), n, 7.0f), 50000);
    EXPECT_EQ(MP_PercentileLevel(cumulative.data(), n, std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(MP_PercentileLevel(cumulative.data(), n, -1.0f), 0);
}

TEST_F(ColorLooksTest, PopartTileCountStaysWithinItsRange)
{
    const int w = 20, h = 10;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 12);
    auto popart = [&](float count) {
        return tonetest::runControlled(
            "MP_calcPixelPopart", src, w, h,
            withDefaults("MP_calcPixelPopart", [=](Params &p) { p.p[kPopartRowCount][0] = count; }));
    };
    EXPECT_EQ(popart(1e30f), popart(1.0f));
    EXPECT_EQ(popart(-5.0f), popart(0.0f));
    // A count that is no number runs as the catalogue's default count.
    EXPECT_EQ(popart(std::numeric_limits<float>::quiet_NaN()),
              popart(MP_KernelControlFallback("MP_calcPixelPopart", kPopartRowCount, 0)));
    // Without this check the equalities above would also hold if the count had no influence at
    // all.
    EXPECT_NE(popart(1.0f), popart(0.0f));
}

TEST_F(ColorLooksTest, ColorFilterHueWrapsOntoTheWheel)
{
    const std::vector<uint16_t> src = optest::randomImage(9, 4, 13);
    // A hue is a position on a circle, so whole turns drop out: 1.25 must give the same image as
    // 0.25, sample for sample. NaN has no position and runs as hue 0.
    auto filter = [&](float hue) {
        return tonetest::runControlled(
            "MP_calcPixelColorFilter", src, 9, 4,
            withDefaults("MP_calcPixelColorFilter", [=](Params &p) { p.p[kColorFilterRowHue][0] = hue; }));
    };
    EXPECT_EQ(filter(1.25f), filter(0.25f));
    EXPECT_EQ(filter(std::numeric_limits<float>::quiet_NaN()), filter(0.0f));
    // Shows that the hue does change this image, so the two equalities above carry meaning.
    EXPECT_NE(filter(0.25f), filter(0.0f));
}

// Every slider of the 25 looks at -1, 2 and NaN, plain and masked, in place:
// status 0 and no undefined conversion (checked by the sanitizer build).
TEST_F(ColorLooksTest, SlidersOutsideTheirRange)
{
    const float values[] = {-1.0f, 2.0f, std::numeric_limits<float>::quiet_NaN()};
    const int w = 13, h = 7;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 21);
    for (const char *kernel : kLooks) {
        const std::string entry =
            std::string(kernel) == "MP_calcPixelColorSpectrum" ? "MP_calcPixelColorPalette" : kernel;
        const catalogue::Entry *e = catalogue::find(sweep::entries(), entry.c_str());
        ASSERT_NE(e, nullptr) << kernel;
        // The position in this list is also the row number in the record, which is why r indexes
        // both below.
        const std::vector<catalogue::Control> rows = catalogue::rowOrder(*e);
        for (float v : values)
            for (int masked = 0; masked < 2; ++masked) {
                // A new record for each combination keeps the values of one round, and anything a
                // run writes to its record, out of the next.
                Params p = optest::makeRecord(w, h);
                catalogue::fillDefaults(*e, &p);
                for (size_t r = 0; r < rows.size(); ++r) {
                    if (rows[r].kind == catalogue::Slider)
                        p.p[r][0] = v;
                    if (rows[r].kind == catalogue::Colour)
                        setColour(p, int(r), v, v, v);
                    // Blend mode 3 at opacity 60 takes the run off the plain path; otherwise the
                    // combo keeps its default.
                    if (masked && rows[r].kind == catalogue::Combo)
                        tonetest::setCombo(p, int(r), 3.0f, 60.0f);
                }
                std::vector<uint16_t> img = src;
                // The results are not compared with anything, as there is no meaningful image for
                // such settings; the status and a clean finish are the test.
                EXPECT_EQ(optest::run(kernel, w, h, img.data(), img.data(), &p), 0) << kernel << " at " << v;
            }
    }
}

TEST_F(ColorLooksTest, StableRunsAndComposition)
{
    for (const char *kernel : kLooks) {
        // The last field is set for OriginalBlend alone, whose result depends on what the target
        // held before the run.
        tonetest::RunCase rc{kernel, effective(kernel), std::string(kernel) == "MP_calcPixelOriginalBlend"};
        tonetest::expectStableRuns(rc);
    }
    // The masked path composes the effect over the source (OriginalBlend over
    // its target, Popart from other pixels: both checked above instead).
    const struct { const char *kernel; int combo; std::function<void(Params &)> change; } layered[] = {
        {"MP_calcPixelGreyscale", kGreyscaleRowBlend, {}},
        {"MP_calcPixelHSL", kHSLRowBlend, [](Params &p) { p.p[kHSLRowHue][0] = 0.8f; }},
        {"MP_calcPixelBleachBypass", kBleachRowBlend, [](Params &p) { p.p[kBleachRowStrength][0] = 1.0f; }},
        {"MP_calcPixelColorPalette", kPaletteRowBlend, [](Params &p) { p.p[kPaletteRowGreen][0] = 1.0f; }},
        {"MP_calcPixelHueShift", kHueBandRowBlend, [](Params &p) { p.p[kHueBandRowGreen][0] = 0.9f; }},
    };
    // Where the defaults are neutral, as for HSL, the palette and HueShift, the change gives the
    // kernel an effect; without one the composition would compare the source with itself.
    for (const auto &l : layered)
        layertest::expectLayerComposition(layertest::LayerCase{l.kernel, l.combo, withDefaults(l.kernel, l.change)});
}

TEST_F(ColorLooksTest, NeutralRules)
{
    // The run-kernel entry skips these at neutral settings and blend mode 0.
    const struct { const char *kernel; std::function<void(Params &)> change; int effect; } cases[] = {
        {"MP_calcPixelHSL", {}, 0},
        {"MP_calcPixelHSL", [](Params &p) { p.p[kHSLRowHue][0] = 0.6f; }, 1},
        {"MP_calcPixelHueShift", {}, 0},
        {"MP_calcPixelHueExpose", [](Params &p) { p.p[kHueBandRowCyan][0] = 0.2f; }, 1},
        {"MP_calcPixelColorPalette", {}, 0},
        {"MP_calcPixelColorSpectrum", {}, 0},
        {"MP_calcPixelSigmoidColor", {}, 1},
        {"MP_calcPixelWhitebalance", {}, 0},  // a grey colour is skipped, although the kernel darkens slightly
        {"MP_calcPixelNegative", {}, 1},
    };
    // Asks for the decision alone, without running a kernel. White balance shows that the two can
    // differ: KnownValues expects 65533 for white at these same defaults, yet the rule here counts
    // them as having no effect.
    for (const auto &c : cases) {
        Params p = optest::makeRecord(4, 4);
        withDefaults(c.kernel, c.change)(p);
        EXPECT_EQ(MP_UI_KernelHasEffect(c.kernel, &p), c.effect) << c.kernel;
    }
}

TEST_F(ColorLooksTest, ProgressCadence)
{
    for (const char *kernel : {"MP_calcPixelNegative", "MP_calcPixelHueExpose", "MP_calcPixelSepia"})
        tonetest::expectEvery8thBand(kernel, effective(kernel));
    // Every 4th band: after bands 0, 4 and 8 of nine.
    const std::vector<float> f =
        tonetest::progressOf("MP_calcPixelPosterize", withDefaults("MP_calcPixelPosterize"), 9 * 64);
    // Nine bands of 64 rows give 576 rows. The second report follows band 4, when 5 * 64 = 320
    // rows are done: 320 / 576 * 0.25 + 0.5 is about 0.639.
    ASSERT_EQ(f.size(), 3u);
    EXPECT_FLOAT_EQ(f[1], 320.0f / 576.0f * 0.25f + 0.5f);
    // The percentile kernel sends no progress at all, even for an image of nine bands.
    EXPECT_TRUE(tonetest::progressOf("MP_calcPixelpercentbwpoint", withDefaults("MP_calcPixelpercentbwpoint"), 9 * 64)
                    .empty());
}

TEST_F(ColorLooksTest, PopartAndPsychoWithoutScratchMemory)
{
    // 2^20 x 2^20 pixels need 6 TB of scratch: the request fails, the drivers
    // report it and leave the target untouched (they return before reading).
    const int side = 1 << 20;
    // One pixel each is enough just because the drivers return before touching the images. A
    // driver that read or wrote first would run past these buffers, so the allocation check has to
    // stay ahead of any pixel access.
    std::vector<uint16_t> src(3, 1000), dst(3, 0xABCD);
    for (const char *kernel : {"MP_calcPixelPopart", "MP_calcPixelPsycho"}) {
        Params p = optest::makeRecord(side, side);
        defaults(kernel, p);
        // The drivers are called directly, with the huge size in both the arguments and the
        // record, so their own status of -1 can be checked.
        const int status = std::string(kernel) == "MP_calcPixelPopart"
                               ? MP_calcPixelPopart(side, side, src.data(), dst.data(), 6, 6, &p)
                               : MP_calcPixelPsycho(side, side, src.data(), dst.data(), 6, 6, &p);
        EXPECT_EQ(status, -1) << kernel;
        // The fill pattern must survive, which shows that a failed run leaves no half-written
        // target.
        EXPECT_EQ(dst, std::vector<uint16_t>(3, 0xABCD)) << kernel;
    }
}

} // namespace
