// Colour intensity and vibrance by kernel name: the lifted source, the
// log-power curve with the channel sum kept, the luminance mask, the
// vibrance weight by saturation and hue, blend and areas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/kernel_properties.h"
#include "operators/colour/color_intensity.h"
#include "operators/operator_frame.h"
#include "tests/operators/operator_test_support.h"
#include "tests/operators/tone_run_checks.h"

namespace {

const char *const kIntensity = "MP_calcPixelColorIntensity";
const char *const kVibrance = "MP_calcPixelColorVibrance";

// Source lifted to 0.001 + 0.999 x, as the operators see it.
float lifted(uint16_t v)
{
    return 0.001f + 0.999f * MP_ToFloat(v);
}

class ColorIntensityTest : public ::testing::Test
{
protected:
    optest::KernelFixture fixture{4};

    // Runs a kernel over the given pixels (one row) with strength s and a
    // flat mask curve, plus any further controls.
    std::vector<uint16_t> run(const char *kernel, const std::vector<uint16_t> &px, float s, float mask = 1.0f,
                              void (*more)(Params &) = nullptr)
    {
        const int w = int(px.size() / 3);
        Params p = optest::makeRecord(w, 1);
        p.p[kIntensityRowStrength][0] = s;
        tonetest::setFlatCurve(p, 1, mask);
        tonetest::setCombo(p, 2, 0.0f, 100.0f);
        if (more)
            more(p);
        std::vector<uint16_t> out(px.size(), 0xABCD);
        std::vector<uint16_t> in = px;
        EXPECT_EQ(optest::run(kernel, w, 1, in.data(), out.data(), &p), 0);
        return out;
    }
};

const std::vector<uint16_t> kColours = {
    0,     0,     0,      // black
    65535, 65535, 65535,  // white
    30000, 30000, 30000,  // grey
    50000, 20000, 8000,   // orange
    5000,  30000, 60000,  // blue-ish
    0,     0,     65535,  // pure blue
    65535, 0,     0,      // pure red
    1200,  800,   300,    // dark brown
};

TEST_F(ColorIntensityTest, MaskZeroGivesTheLiftedSource)
{
    for (const char *k : {kIntensity, kVibrance}) {
        for (float s : {0.0f, 0.4f, 0.5625f, 1.0f}) {
            const std::vector<uint16_t> out = run(k, kColours, s, 0.0f);
            for (size_t i = 0; i < kColours.size(); ++i) {
                const int want = int(lifted(kColours[i]) * 65535.0f);
                EXPECT_NEAR(out[i], want, 1) << k << " s=" << s << " sample " << i;
            }
        }
    }
}

TEST_F(ColorIntensityTest, ExponentOneIsLogCurveWithChannelSumKept)
{
    // Row 0 at 0.4: e = 1, each lifted channel becomes ln(1 + x) / ln 2, then
    // all three are scaled so that their sum stays.
    const std::vector<uint16_t> out = run(kIntensity, kColours, 0.4f);
    for (size_t px = 0; px < kColours.size() / 3; ++px) {
        double o[3], a[3], so = 0, sa = 0;
        for (int c = 0; c < 3; ++c) {
            o[c] = lifted(kColours[3 * px + c]);
            a[c] = std::log(1.0 + o[c]) / std::log(2.0);
            so += o[c];
            sa += a[c];
        }
        for (int c = 0; c < 3; ++c) {
            const double want = std::min(1.0, a[c] * so / sa) * 65535.0;
            EXPECT_NEAR(out[3 * px + c], want, 4) << "pixel " << px << " channel " << c;
        }
        if (kColours[3 * px] == kColours[3 * px + 1] && kColours[3 * px] == kColours[3 * px + 2]) {
            EXPECT_EQ(out[3 * px], out[3 * px + 1]);
            EXPECT_EQ(out[3 * px], out[3 * px + 2]);
        }
    }
}

TEST_F(ColorIntensityTest, ExponentZeroDesaturatesToTheChannelMean)
{
    const std::vector<uint16_t> out = run(kIntensity, kColours, 0.0f);
    for (size_t px = 0; px < kColours.size() / 3; ++px) {
        const double mean =
            (lifted(kColours[3 * px]) + lifted(kColours[3 * px + 1]) + lifted(kColours[3 * px + 2])) / 3.0;
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(out[3 * px + c], mean * 65535.0, 2) << "pixel " << px << " channel " << c;
    }
}

TEST_F(ColorIntensityTest, StrengthSpreadsOrDrawsTogetherTheChannels)
{
    // Channel spread (max - min) of the orange and blue-ish pixels: above
    // e = 1 it grows, below it shrinks; the channel sum stays.
    // (Moderate colours: no channel reaches the min(1, ...) limit.)
    const std::vector<uint16_t> px = {30000, 20000, 12000, 8000, 20000, 30000};
    const std::vector<uint16_t> neutral = run(kIntensity, px, 0.4f);
    const std::vector<uint16_t> strong = run(kIntensity, px, 0.55f);
    const std::vector<uint16_t> weak = run(kIntensity, px, 0.2f);
    for (int i = 0; i < 2; ++i) {
        auto spread = [&](const std::vector<uint16_t> &v) {
            return *std::max_element(v.begin() + 3 * i, v.begin() + 3 * i + 3) -
                   *std::min_element(v.begin() + 3 * i, v.begin() + 3 * i + 3);
        };
        auto sum = [&](const std::vector<uint16_t> &v) { return v[3 * i] + v[3 * i + 1] + v[3 * i + 2]; };
        EXPECT_GT(spread(strong), spread(neutral)) << i;
        EXPECT_LT(spread(weak), spread(neutral)) << i;
        EXPECT_NEAR(sum(strong), sum(neutral), 6) << i;
        EXPECT_NEAR(sum(weak), sum(neutral), 6) << i;
    }
}

TEST_F(ColorIntensityTest, MaskCurveSelectsByLuminance)
{
    // Mask about 0 in the shadows (the spline rings a little around 0), 1
    // in the highlights: compared with a full mask, the dark pixel keeps
    // practically its lifted value, the bright one gets the whole effect.
    auto shadowsOff = [](Params &p) { tonetest::setCurve(p, 1, {0, 0, 0, 1, 1, 1}); };
    const std::vector<uint16_t> px = {2000, 600, 300, 65000, 40000, 30000};
    const std::vector<uint16_t> out = run(kIntensity, px, 1.0f, 1.0f, shadowsOff);
    const std::vector<uint16_t> all = run(kIntensity, px, 1.0f, 1.0f);
    for (int c = 0; c < 3; ++c) {
        const int o = int(lifted(px[c]) * 65535.0f);
        EXPECT_LT(std::abs(int(out[c]) - o), std::abs(int(all[c]) - o) / 10 + 1) << c;
        EXPECT_NEAR(out[3 + c], all[3 + c], 1) << c;
    }
    EXPECT_GT(std::abs(int(out[4]) - int(lifted(px[4]) * 65535.0f)), 1000);
}

TEST_F(ColorIntensityTest, VibranceWeightsTheIntensityEffect)
{
    // The vibrance effect is w * intensity + (1 - w) * lifted source, with
    // w from saturation t and hue H of the lifted colour.
    struct Case
    {
        const char *what;
        std::vector<uint16_t> px;
        float s;
        double w;
    };
    auto sat = [](const std::vector<uint16_t> &v) {
        const float r = lifted(v[0]), g = lifted(v[1]), b = lifted(v[2]);
        return (std::max({r, g, b}) - std::min({r, g, b})) / std::max({r, g, b});
    };
    // A pale blue of hue 240 (pure blue is already saturated: the effect
    // would leave it as it is).
    const std::vector<uint16_t> blue = {20000, 20000, 60000};
    // H = 30 degrees: g - b is half of the span with red the largest.
    const std::vector<uint16_t> skin = {40000, 36000, 32000};
    const std::vector<uint16_t> orange = {50000, 20000, 8000};
    const Case cases[] = {
        // e >= 0.5: w = 1 - (sqrt(p) + t) / 2, p = |210 - H| / 180.
        {"blue", blue, 1.0f, 1.0 - (std::sqrt(30.0 / 180.0) + sat(blue)) / 2.0},
        {"skin tone", skin, 1.0f, (1.0 - sat(skin)) / 2.0},
        // e < 0.5 (s = 0.1 gives e = 0.25): w = 1 - (0.6 t^2 + 0.4 e).
        {"orange, weak", orange, 0.1f, 1.0 - (0.6 * sat(orange) * sat(orange) + 0.4 * 0.25)},
    };
    for (const Case &c : cases) {
        const std::vector<uint16_t> vib = run(kVibrance, c.px, c.s);
        const std::vector<uint16_t> inten = run(kIntensity, c.px, c.s);
        int measured = 0;
        for (int k = 0; k < 3; ++k) {
            const double o = lifted(c.px[k]) * 65535.0;
            const double want = c.w * inten[k] + (1.0 - c.w) * o;
            EXPECT_NEAR(vib[k], want, 3) << c.what << " channel " << k;
            measured += std::abs(int(inten[k]) - int(o)) > 500;
        }
        EXPECT_GT(measured, 0) << c.what << ": the intensity effect is too small to weigh";
    }
}

TEST_F(ColorIntensityTest, OpacityAndAreas)
{
    const std::vector<uint16_t> px = {50000, 20000, 8000};
    const std::vector<uint16_t> full = run(kIntensity, px, 1.0f);
    // Opacity 0 with mode 0: the masked worker returns the lifted source.
    const std::vector<uint16_t> none =
        run(kIntensity, px, 1.0f, 1.0f, [](Params &p) { tonetest::setCombo(p, 2, 0.0f, 0.0f); });
    const std::vector<uint16_t> half =
        run(kIntensity, px, 1.0f, 1.0f, [](Params &p) { tonetest::setCombo(p, 2, 0.0f, 50.0f); });
    for (int c = 0; c < 3; ++c) {
        const double o = lifted(px[c]) * 65535.0;
        EXPECT_NEAR(none[c], o, 1) << c;
        EXPECT_NEAR(half[c], (o + full[c]) / 2.0, 2) << c;
    }

    // An additive area in the right half: the left pixels are written as the
    // lifted source, the right ones get the effect.
    const int w = 20, h = 4;
    std::vector<uint16_t> img = optest::imageOf({{50000, 20000, 8000}}, w, h), out(img.size());
    Params p = optest::makeRecord(w, h);
    p.p[kIntensityRowStrength][0] = 1.0f;
    tonetest::setFlatCurve(p, 1, 1.0f);
    tonetest::setCombo(p, 2, 0.0f, 100.0f);
    tonetest::setArea(p, 3, 1.0f, 0.2f, 2.0f, 0.85f, 0.5f);
    ASSERT_EQ(optest::run(kIntensity, w, h, img.data(), out.data(), &p), 0);
    ASSERT_GT(p.geometry_needed, 0);
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(out[c], lifted(px[c]) * 65535.0, 1) << "left, channel " << c;
        const size_t right = (size_t(1) * w + 17) * 3 + c;
        EXPECT_NEAR(out[right], full[c], 1) << "right, channel " << c;
    }
}

TEST_F(ColorIntensityTest, NoNeutralSetting)
{
    // Neither kernel has a neutral rule: even a mask of 0 lifts the image.
    for (const char *k : {kIntensity, kVibrance}) {
        Params p = optest::makeRecord(8, 8);
        p.p[kIntensityRowStrength][0] = 0.4f;
        tonetest::setFlatCurve(p, 1, 0.0f);
        EXPECT_EQ(MP_UI_KernelHasEffect(k, &p), 1) << k;
    }
}

TEST_F(ColorIntensityTest, LuminanceWeightsAboveOneStayInTheMaskTable)
{
    // Weights that sum to 3 would index the mask far past its end; the
    // index is held to the table's last entry.
    const std::vector<uint16_t> px = {65535, 65535, 65535, 60000, 50000, 40000};
    const std::vector<uint16_t> out = run(kIntensity, px, 1.0f, 1.0f, [](Params &p) {
        p.lumr = p.lumg = p.lumb = 1.0f;
    });
    const std::vector<uint16_t> ref = run(kIntensity, px, 1.0f, 1.0f);
    EXPECT_EQ(out, ref);
}

TEST_F(ColorIntensityTest, SurvivesWildControls)
{
    for (const char *k : {kIntensity, kVibrance})
        tonetest::expectSurvivesWildControls(
            k,
            [](Params &p) {
                p.p[kIntensityRowStrength][0] = 0.5625f;
                tonetest::setFlatCurve(p, 1, 1.0f);
                tonetest::setCombo(p, 2, 0.0f, 100.0f);
            },
            {0, 2}, {1});
}

TEST_F(ColorIntensityTest, ProgressAfterEvery8thBand)
{
    for (const char *k : {kIntensity, kVibrance})
        tonetest::expectEvery8thBand(k, [](Params &p) {
            p.p[kIntensityRowStrength][0] = 0.7f;
            tonetest::setFlatCurve(p, 1, 1.0f);
            tonetest::setCombo(p, 2, 0.0f, 100.0f);
        });
}

} // namespace
