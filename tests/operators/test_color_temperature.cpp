// Colour temperature and time of day by kernel name.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/control_defaults.h"
#include "engine/image_utils.h"
#include "engine/kernel_properties.h"
#include "operators/colour/color_temperature.h"
#include "tests/operators/layer_checks.h"
#include "tests/operators/operator_test_support.h"
#include "tests/operators/tone_run_checks.h"

namespace {

const char *const kTemperature = "MP_calcPixelColorTemperature";
const char *const kDaytime = "MP_calcPixelDaytime";
const float kNeutral = 0.35385185f;

class ColorTemperatureTest : public ::testing::Test
{
protected:
    optest::KernelFixture fixture{4};
};

// Slider, flat mask curve, plain blend.
void controls(Params &p, float slider, float mask)
{
    p.p[kTemperatureRowTemperature][0] = slider;
    tonetest::setFlatCurve(p, kTemperatureRowMask, mask);
    tonetest::setCombo(p, kTemperatureRowCombo, 0.0f, 100.0f);
}

using tonetest::runControlled;

std::vector<uint16_t> greyLevels(const std::vector<int> &levels)
{
    std::vector<uint16_t> img;
    for (int v : levels)
        img.insert(img.end(), {uint16_t(v), uint16_t(v), uint16_t(v)});
    return img;
}

int powerLevel(int v, double e)
{
    const double x = double(v) * double(1.0f / 65535.0f);
    return int(float(std::pow(x, e)) * 65535.0f);
}

void expectSourceKept(const std::vector<uint16_t> &src, const std::vector<uint16_t> &out, const char *what)
{
    ASSERT_EQ(src.size(), out.size());
    for (size_t i = 0; i < src.size(); ++i)
        ASSERT_TRUE(out[i] == src[i] || out[i] + 1 == src[i]) << what << " sample " << i << ": " << src[i]
                                                                << " -> " << out[i];
}

TEST_F(ColorTemperatureTest, TemperatureExponents)
{
    // With the mask at 1 each channel is x^e: cooler settings darken red and
    // brighten blue, warmer ones the reverse.
    const struct { float slider; double e[3]; } cases[] = {
        {0.0f, {1.525, 1.0, 0.525}},
        {1.0f, {0.54, 0.83, 1.31}},
        {kNeutral / 2.0f, {1.2625, 1.0, 0.7625}},
        {kNeutral, {1.0, 1.0, 1.0}},
    };
    const std::vector<int> levels = {0, 1, 700, 6553, 20000, 32768, 50000, 65534, 65535};
    const std::vector<uint16_t> src = greyLevels(levels);
    const int n = int(levels.size());
    for (const auto &c : cases) {
        const std::vector<uint16_t> out = runControlled(kTemperature, src, n, 1,
                [&](Params &p) { controls(p, c.slider, 1.0f); });
        for (int i = 0; i < n; ++i)
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(out[3 * i + k], powerLevel(levels[i], c.e[k]), 2)
                    << "slider " << c.slider << " level " << levels[i] << " channel " << k;
    }
}

TEST_F(ColorTemperatureTest, NeutralTemperatureAndMask)
{
    std::vector<uint16_t> src(65536 * 3);
    for (int v = 0; v < 65536; ++v) {
        src[3 * v] = uint16_t(v);
        src[3 * v + 1] = uint16_t(65535 - v);
        src[3 * v + 2] = uint16_t(v * 7);
    }
    expectSourceKept(src, runControlled(kTemperature, src, 256, 256, [](Params &p) { controls(p, kNeutral, 1.0f); }),
                     "neutral temperature");
    expectSourceKept(src, runControlled(kTemperature, src, 256, 256, [](Params &p) { controls(p, 0.0f, 0.0f); }),
                     "mask 0");

    // Mask 0.5: half way between source and full effect.
    const std::vector<uint16_t> full = runControlled(kTemperature, src, 256, 256,
            [](Params &p) { controls(p, 0.9f, 1.0f); });
    const std::vector<uint16_t> half = runControlled(kTemperature, src, 256, 256,
            [](Params &p) { controls(p, 0.9f, 0.5f); });
    for (size_t i = 0; i < src.size(); ++i)
        ASSERT_LE(std::abs(2 * int(half[i]) - int(src[i]) - int(full[i])), 3) << i;
}

TEST_F(ColorTemperatureTest, NeutralRules)
{
    const struct { const char *kernel; float slider, mode; int effect; } cases[] = {
        {kTemperature, kNeutral, 0.0f, 0},
        {kTemperature, kNeutral + 0.0009f, 0.0f, 0},
        {kTemperature, 0.36f, 0.0f, 1},
        {kTemperature, kNeutral, 1.0f, 1},
        {kDaytime, 0.65f, 0.0f, 1},  // no neutral setting
    };
    for (const auto &c : cases) {
        Params p = optest::makeRecord(4, 4);
        controls(p, c.slider, 1.0f);
        p.p[kTemperatureRowCombo][0] = c.mode;
        EXPECT_EQ(MP_UI_KernelHasEffect(c.kernel, &p), c.effect) << c.kernel << " " << c.slider;
    }
}

TEST_F(ColorTemperatureTest, DaytimeEndsOfTheDay)
{
    // Hour 0 and hour 23.9976 (between the entries of 23 and 24) have the same
    // light and no brightness; sliders beyond 0..1 are held to the ends.
    const int w = 17, h = 5;
    const std::vector<uint16_t> src = optest::randomImage(w, h);
    const std::vector<uint16_t> midnight = runControlled(kDaytime, src, w, h,
            [](Params &p) { controls(p, 0.0f, 1.0f); });
    const struct { float slider; } same[] = {{1.0f}, {1.5f}, {-0.3f}};
    for (const auto &c : same)
        EXPECT_EQ(runControlled(kDaytime, src, w, h,
                [&](Params &p) { controls(p, c.slider, 1.0f); }), midnight) << c.slider;
    // An hour that is no number runs as the catalogue's default hour.
    const float hour = MP_KernelControlFallback(kDaytime, 0, 0);
    EXPECT_EQ(runControlled(kDaytime, src, w, h, [](Params &p) { controls(p, NAN, 1.0f); }),
              runControlled(kDaytime, src, w, h, [&](Params &p) { controls(p, hour, 1.0f); }));
}

TEST_F(ColorTemperatureTest, DaytimeMidnightDarkensWithTheComplementTint)
{
    // Brightness 0: the curve x^3.98 darkens strongly; the 4875 K light is
    // warm, so its complement raises blue over red.
    const std::vector<uint16_t> src = optest::imageOf({{40000, 40000, 40000}}, 4, 4);
    const std::vector<uint16_t> out = runControlled(kDaytime, src, 4, 4, [](Params &p) { controls(p, 0.0f, 1.0f); });
    for (size_t i = 0; i < out.size(); ++i)
        EXPECT_LT(out[i], 40000 / 3) << i;
    EXPECT_GT(out[2], out[0]);
}

TEST_F(ColorTemperatureTest, DaytimeNoonOnAMidGreyImageIsNearlyNeutral)
{
    // Noon: brightness about 1 (b about 1), light about 6484 K (gains almost
    // equal) and, at mean luminance about 0.5, a contrast exponent about 1.
    const std::vector<uint16_t> src = optest::imageOf({{32768, 32768, 32768}}, 8, 8);
    const std::vector<uint16_t> out = runControlled(kDaytime, src, 8, 8, [](Params &p) { controls(p, 0.5f, 1.0f); });
    tonetest::expectNear(out, src, 400, "noon");
}

TEST_F(ColorTemperatureTest, DaytimeContrastFollowsTheMeanLuminance)
{
    // Mask 0: only the contrast curve x^k, k = (t - 0.5) * 1.7 + 1 with t the
    // image's mean luminance; bright images get darker, dark ones brighter.
    const struct { uint16_t level; bool brighter; } cases[] = {{58000, false}, {8000, true}, {30000, true}};
    for (const auto &c : cases) {
        const std::vector<uint16_t> src = optest::imageOf({{c.level, c.level, c.level}}, 6, 6);
        const float t = MP_UI_GetAverageLuminance(6.0f, 6.0f, src.data());
        const double k = (double(t) - 0.5) * 1.7 + 1.0;
        const std::vector<uint16_t> out = runControlled(kDaytime, src, 6, 6,
                [](Params &p) { controls(p, 0.3f, 0.0f); });
        for (size_t i = 0; i < out.size(); ++i) {
            EXPECT_NEAR(out[i], powerLevel(c.level, k), 2) << c.level;  // mask 0 keeps 32767 / 32768 of it
            EXPECT_EQ(out[i] > c.level, c.brighter) << c.level;
        }
    }
}

TEST_F(ColorTemperatureTest, LuminanceWeightsAboveOneStayInTheMaskTables)
{
    // Weights that sum to 3 would index the mask tables past their end; the
    // index is held to the last entry, so a flat mask acts as with weights
    // that sum to 1.
    const std::vector<uint16_t> src = optest::randomImage(9, 4);
    for (const char *k : {kTemperature, kDaytime}) {
        const std::vector<uint16_t> normal = runControlled(k, src, 9, 4, [](Params &p) { controls(p, 0.8f, 1.0f); });
        const std::vector<uint16_t> heavy = runControlled(k, src, 9, 4, [](Params &p) {
            controls(p, 0.8f, 1.0f);
            p.lumr = p.lumg = p.lumb = 1.0f;
        });
        EXPECT_EQ(heavy, normal) << k;
    }
}

TEST_F(ColorTemperatureTest, BlendAndAreas)
{
    layertest::expectLayerComposition({kTemperature, kTemperatureRowCombo, [](Params &p) {
                                           p.p[kTemperatureRowTemperature][0] = 0.05f;
                                           tonetest::setCurve(p, kTemperatureRowMask, {0.2f, 0.5f, 0.8f, 1.0f, 1.0f, 1.0f});
                                       }});
    layertest::expectLayerComposition({kDaytime, kDaytimeRowCombo, [](Params &p) {
                                           p.p[kDaytimeRowHour][0] = 0.3f;
                                           tonetest::setFlatCurve(p, kDaytimeRowMask, 1.0f);
                                       }});
}

} // namespace
