// Channel gamma, colour balance and channel mixing by kernel name.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/kernel_properties.h"
#include "engine/lookup_tables.h"
#include "operators/operator_frame.h"
#include "operators/colour/channel_mixing.h"
#include "tests/operators/layer_checks.h"
#include "tests/operators/operator_test_support.h"
#include "tests/operators/tone_run_checks.h"

namespace {

const char *const kGamma = "MP_calcPixelGammaColor";
const char *const kBalance = "MP_calcPixelColorBalance";
const char *const kExchange = "MP_calcPixelColorExchange";

class ChannelMixingTest : public ::testing::Test
{
protected:
    optest::KernelFixture fixture{4};
};

void sliders(Params &p, float a, float b, float c)
{
    p.p[kGammaColorRowRed][0] = a;
    p.p[kGammaColorRowGreen][0] = b;
    p.p[kGammaColorRowBlue][0] = c;
    tonetest::setCombo(p, 3, 0.0f, 100.0f);
}

using tonetest::runControlled;

// Every level once in each channel: red rises, green falls, blue rises from
// the middle (so the channels of one pixel differ).
std::vector<uint16_t> allLevels()
{
    std::vector<uint16_t> img(65536 * 3);
    for (int v = 0; v < 65536; ++v) {
        img[3 * v] = uint16_t(v);
        img[3 * v + 1] = uint16_t(65535 - v);
        img[3 * v + 2] = uint16_t((v + 32768) & 0xFFFF);
    }
    return img;
}

// trunc(x^e * 65535) with the tables' x = v * float(1 / 65535).
int powerLevel(int v, double e)
{
    const double x = double(v) * double(1.0f / 65535.0f);
    return int(float(std::pow(x, e)) * 65535.0f);
}

TEST_F(ChannelMixingTest, NeutralSliders)
{
    const std::vector<uint16_t> src = allLevels();
    // Exponent 1 everywhere: a level comes back or one unit lower.
    for (const char *k : {kGamma, kBalance}) {
        const std::vector<uint16_t> out = runControlled(k, src, 256, 256,
                [](Params &p) { sliders(p, 0.5f, 0.5f, 0.5f); });
        for (size_t i = 0; i < src.size(); ++i)
            ASSERT_TRUE(out[i] == src[i] || out[i] + 1 == src[i]) << k << " sample " << i;
    }
    // The mixer's plain path returns the source exactly.
    EXPECT_EQ(runControlled(kExchange, src, 256, 256, [](Params &p) { sliders(p, 0.0f, 0.0f, 0.0f); }), src);
}

TEST_F(ChannelMixingTest, NeutralRuleOnlyForColorBalance)
{
    const struct { const char *kernel; float s0, s1, s2, mode; int effect; } cases[] = {
        {kBalance, 0.5f, 0.5f, 0.5f, 0.0f, 0},
        {kBalance, 0.4995f, 0.5005f, 0.5f, 0.0f, 0},
        {kBalance, 0.5f, 0.502f, 0.5f, 0.0f, 1},
        {kBalance, 0.5f, 0.5f, 0.5f, 1.0f, 1},
        {kGamma, 0.5f, 0.5f, 0.5f, 0.0f, 1},
        {kExchange, 0.0f, 0.0f, 0.0f, 0.0f, 1},
    };
    for (const auto &c : cases) {
        Params p = optest::makeRecord(4, 4);
        sliders(p, c.s0, c.s1, c.s2);
        p.p[kGammaColorRowCombo][0] = c.mode;
        EXPECT_EQ(MP_UI_KernelHasEffect(c.kernel, &p), c.effect) << c.kernel << " " << c.s0 << " " << c.s1;
    }
}

TEST_F(ChannelMixingTest, PowerCurvesPerChannel)
{
    // Exponents: gamma (1 - s) * 1.99 + 0.005; the balance also lowers the
    // other channels by half of each slider's distance from 1, limited to 0..4.
    const struct { const char *kernel; float s[3]; double e[3]; } cases[] = {
        {kGamma, {0.0f, 0.5f, 0.5f}, {1.995, 1.0, 1.0}},       // red darkened
        {kGamma, {0.5f, 1.0f, 0.5f}, {1.0, 0.005, 1.0}},       // green almost white
        {kGamma, {0.5f, 0.5f, 0.25f}, {1.0, 1.0, 1.4975}},
        {kBalance, {1.0f, 0.5f, 0.5f}, {0.005, 0.5025, 0.5025}},  // all brighten, red most
        {kBalance, {0.5f, 0.0f, 0.5f}, {0.5025, 1.995, 0.5025}},
        {kBalance, {1.0f, 0.0f, 0.0f}, {0.0, 1.0, 1.0}},       // red below 0: limited to 0
        {kBalance, {0.0f, 0.0f, 0.0f}, {1.0, 1.0, 1.0}},        // 1.995 - 0.995 each
    };
    const int levels[] = {0, 1, 100, 6553, 16384, 32768, 50000, 65534, 65535};
    for (const auto &c : cases) {
        std::vector<uint16_t> src;
        for (int v : levels)
            src.insert(src.end(), {uint16_t(v), uint16_t(v), uint16_t(v)});
        const int n = int(sizeof(levels) / sizeof(levels[0]));
        const std::vector<uint16_t> out = runControlled(c.kernel, src, n, 1,
                [&](Params &p) { sliders(p, c.s[0], c.s[1], c.s[2]); });
        for (int i = 0; i < n; ++i)
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(out[3 * i + k], powerLevel(levels[i], c.e[k]), 2)
                    << c.kernel << " sliders " << c.s[0] << " " << c.s[1] << " " << c.s[2] << " level " << levels[i]
                    << " channel " << k;
    }
}

TEST_F(ChannelMixingTest, ZeroExponentMakesTheChannelWhite)
{
    // One slider at 1, the others at 0: red's exponent is limited to 0 and its
    // table is 1 everywhere, entry 0 included.
    const std::vector<uint16_t> src = optest::imageOf({{0, 0, 0}, {1, 30000, 65535}, {40000, 7, 1234}}, 3, 1);
    const std::vector<uint16_t> out = runControlled(kBalance, src, 3, 1,
            [](Params &p) { sliders(p, 1.0f, 0.0f, 0.0f); });
    for (int px = 0; px < 3; ++px)
        EXPECT_EQ(out[3 * px], 65535) << px;
}

TEST_F(ChannelMixingTest, SlidersBeyondTheirRangeStayDefined)
{
    // Slider 2 gives the gamma exponent -1.985: level 0 becomes infinite in the
    // table and is written as white, not as an undefined conversion.
    const std::vector<uint16_t> src = optest::imageOf({{0, 0, 0}, {65535, 65535, 65535}, {30000, 20000, 10000}}, 3, 1);
    for (float opacity : {100.0f, 50.0f}) {
        const std::vector<uint16_t> out = runControlled(kGamma, src, 3, 1, [&](Params &p) {
            sliders(p, 2.0f, NAN, -1.0f);
            p.p[kGammaColorRowCombo][1] = opacity;
        });
        if (opacity == 100.0f) {
            EXPECT_EQ(out[0], 65535);
            EXPECT_EQ(out[1], 0);  // NaN exponent
        }
    }
    const std::vector<uint16_t> mixed = runControlled(kExchange, src, 3, 1,
            [](Params &p) { sliders(p, 3.0f, -2.0f, NAN); });
    EXPECT_EQ(mixed.size(), src.size());
}

TEST_F(ChannelMixingTest, ChannelExchange)
{
    const std::vector<uint16_t> src = optest::randomImage(31, 7);
    const struct { float a, b, d; int from[3]; } swaps[] = {
        {1.0f, 0.0f, 0.0f, {1, 0, 2}},  // red and green swapped
        {0.0f, 1.0f, 0.0f, {2, 1, 0}},  // red and blue
        {0.0f, 0.0f, 1.0f, {0, 2, 1}},  // green and blue
        {1.0f, 1.0f, 1.0f, {2, 1, 0}},  // all three: red and blue
    };
    for (const auto &c : swaps) {
        const std::vector<uint16_t> out = runControlled(kExchange, src, 31, 7,
                [&](Params &p) { sliders(p, c.a, c.b, c.d); });
        for (size_t px = 0; px < src.size() / 3; ++px)
            for (int k = 0; k < 3; ++k)
                ASSERT_EQ(out[3 * px + k], src[3 * px + c.from[k]]) << c.a << c.b << c.d << " pixel " << px;
    }
    // a = 0.5: red and green both become their average.
    const std::vector<uint16_t> avg = runControlled(kExchange, src, 31, 7,
            [](Params &p) { sliders(p, 0.5f, 0.0f, 0.0f); });
    for (size_t px = 0; px < src.size() / 3; ++px) {
        const int mean = (int(src[3 * px]) + int(src[3 * px + 1])) / 2;
        ASSERT_EQ(avg[3 * px], mean) << px;
        ASSERT_EQ(avg[3 * px + 1], mean) << px;
        ASSERT_EQ(avg[3 * px + 2], src[3 * px + 2]) << px;
    }
}

TEST_F(ChannelMixingTest, BlendAndAreas)
{
    layertest::expectLayerComposition({kGamma, 3, [](Params &p) { sliders(p, 0.2f, 0.6f, 0.9f); }});
    layertest::expectLayerComposition({kBalance, 3, [](Params &p) { sliders(p, 0.7f, 0.4f, 0.5f); }});
    layertest::expectLayerComposition({kExchange, 3, [](Params &p) { sliders(p, 0.3f, 0.6f, 0.1f); }});
}

TEST_F(ChannelMixingTest, PowerTableWorkerEntries)
{
    // Entry 0 is 0 for a positive exponent and 1 for an exponent of 0.
    SMTChannelPowFields e{0.0f, 1.0f, 2.5f};
    TaskFuncParams t{};
    t.work = &e;
    t.first = 0;
    t.end = 65536;
    MP_calcChannelPowLut_Worker(t);
    EXPECT_EQ(MP_workLut[0], 1.0f);
    EXPECT_EQ(MP_workLut[40000], 1.0f);
    EXPECT_EQ(MP_splineLut[0], 0.0f);
    EXPECT_EQ(MP_splineLut[65535], float(65535.0 * double(1.0f / 65535.0f)));
    EXPECT_EQ(MP_powerLUT[0], 0.0f);
    EXPECT_FLOAT_EQ(MP_powerLUT[32768], float(std::pow(32768.0 * double(1.0f / 65535.0f), 2.5)));
}

} // namespace
