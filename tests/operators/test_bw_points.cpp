// Black and white point stretches by kernel name.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/kernel_properties.h"
#include "operators/tone/bw_points.h"
#include "tests/operators/operator_test_support.h"

namespace {

// Feeds images to four level-stretch kernels, chosen by name, and compares the written 16-bit
// samples with the formula (v - lo) / (hi - lo), clipped to 0..1 and truncated. A test builds a
// parameter record, sets its levels or controls, and passes source, target and record to
// optest::run; mostly the source is a ramp in which pixel v has level v, so a sample index doubles
// as the input level. kBW and kAuto take lo and hi from lummin and lummax as the test sets them,
// while kManual and kRGB derive them from control rows and leave a pair in the record. That is why
// the record is also checked after some runs.
const char *const kBW = "MP_calcPixelbwpoint";
const char *const kManual = "MP_calcPixelmanualbwpoint";
const char *const kAuto = "MP_calcPixelautomaticbwpoint";
const char *const kRGB = "MP_calcPixelManualRGBpoint";

class BWPointsTest : public ::testing::Test
{
protected:
    optest::KernelFixture fixture{4};
};

// Every level once, as a grey ramp of 256 x 256 pixels.
std::vector<uint16_t> allLevels()
{
    // The counter is an int because a uint16_t would wrap at 65535 and the loop would never end.
    std::vector<uint16_t> img(65536 * 3);
    for (int v = 0; v < 65536; ++v)
        img[3 * v] = img[3 * v + 1] = img[3 * v + 2] = uint16_t(v);
    return img;
}

// Accepts the input level or one below it, the loss of a float round trip that truncates. The sum
// out + 1 is computed as int, so 65535 does not wrap round to match an input of 0. A channel of -1
// checks all three; 0 to 2 picks one of the interleaved samples. A failed ASSERT leaves only this
// helper, not the calling test.
void expectUnchangedButTruncation(const std::vector<uint16_t> &in, const std::vector<uint16_t> &out, int channel = -1)
{
    for (size_t i = 0; i < in.size(); ++i) {
        if (channel >= 0 && int(i % 3) != channel)
            continue;
        ASSERT_TRUE(out[i] == in[i] || out[i] + 1 == in[i]) << i << ": " << in[i] << " -> " << out[i];
    }
}

TEST_F(BWPointsTest, StretchBetweenLevels)
{
    std::vector<uint16_t> src = allLevels(), dst(src.size());
    Params p = optest::makeRecord(256, 256);
    p.lummin = 0.2f;
    p.lummax = 0.6f;
    ASSERT_EQ(optest::run(kBW, 256, 256, src.data(), dst.data(), &p), 0);
    // 0.2 and 0.6 lie at levels 13107 and 39321, and the slope is 1 / 0.4 = 2.5. Level 13108
    // therefore gives 2.5, truncated to 2. Level 39321 lands just under full scale in float and
    // truncates to 65534; the next level clips to 65535.
    const struct { int level, want; } cases[] = {
        {0, 0}, {13107, 0}, {13108, 2}, {39321, 65534}, {39322, 65535}, {65535, 65535}};
    for (const auto &c : cases)
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(dst[3 * c.level + k], c.want) << c.level;
    // A slope of 2.5 moves the output by at least 2 per level even after truncation, so equal
    // neighbours would mean lost precision.
    for (int v = 13108; v < 39322; ++v)
        ASSERT_GT(dst[3 * v], dst[3 * (v - 1)]) << v;  // strictly rising in between
}

TEST_F(BWPointsTest, EqualOrCrossedLevelsGiveIdentity)
{
    const struct { float lo, hi; } cases[] = {{0.4f, 0.4f}, {0.7f, 0.2f}};
    for (const auto &c : cases) {
        std::vector<uint16_t> src = allLevels(), dst(src.size());
        Params p = optest::makeRecord(256, 256);
        p.lummin = c.lo;
        p.lummax = c.hi;
        ASSERT_EQ(optest::run(kBW, 256, 256, src.data(), dst.data(), &p), 0);
        // The comparison is exact: unlike a neutral stretch, this case may not lose even one unit
        // to truncation.
        EXPECT_EQ(dst, src) << c.lo << " " << c.hi;
    }
}

TEST_F(BWPointsTest, ALevelThatIsNoNumberTakesTheEngineDefault)
{
    // A damaged record's NaN black point runs as black point 0.
    auto run = [](float lo) {
        std::vector<uint16_t> src = allLevels(), dst(src.size());
        Params p = optest::makeRecord(256, 256);
        p.lummin = lo;
        p.lummax = 0.5f;
        // EXPECT rather than ASSERT, because a gtest ASSERT returns without a value and this
        // lambda returns the image.
        EXPECT_EQ(optest::run(kBW, 256, 256, src.data(), dst.data(), &p), 0);
        return dst;
    };
    EXPECT_EQ(run(NAN), run(0.0f));
    // Guards the comparison above: two untouched images would also be equal, so the stretch to 0.5
    // has to change something.
    EXPECT_NE(run(0.0f), allLevels());
}

TEST_F(BWPointsTest, TinyLevelDistanceStaysDefined)
{
    // 1 / d overflows to infinity; the level equal to lummin gives inf * 0.
    std::vector<uint16_t> src = allLevels(), dst(src.size());
    Params p = optest::makeRecord(256, 256);
    p.lummin = 0.5f;
    p.lummax = 0.5f + 1e-39f;
    ASSERT_EQ(optest::run(kBW, 256, 256, src.data(), dst.data(), &p), 0);
    EXPECT_EQ(dst[0], 0);
    EXPECT_EQ(dst[3 * 65535], 65535);
}

TEST_F(BWPointsTest, ManualDefaultsAreNeutralForTheRunEntryOnly)
{
    Params p = optest::makeRecord(256, 256);
    p.p[kManualBWRowBlack][0] = 0.0f;
    p.p[kManualBWRowWhite][0] = 1.0f;
    p.p[kManualBWRowCombo][1] = 100.0f;
    EXPECT_EQ(MP_UI_KernelHasEffect(kManual, &p), 0);
    // Through the entry the run is skipped and the target keeps its values.
    std::vector<uint16_t> src = allLevels(), dst(src.size(), 7);
    // The fill value 7 shows whether the target was written at all. This call has to come before
    // the direct run, which overwrites it.
    ASSERT_EQ(optest::run(kManual, 256, 256, src.data(), dst.data(), &p), 0);
    EXPECT_EQ(dst, std::vector<uint16_t>(src.size(), 7));
    // Run directly, the defaults still lower about half the levels by one.
    ASSERT_EQ(optest::runDriver(kManual, 256, 256, src.data(), dst.data(), &p), 0);
    EXPECT_EQ(p.lummin, 0.0f);
    EXPECT_EQ(p.lummax, 1.0f);
    expectUnchangedButTruncation(src, dst);
    int lowered = 0;
    for (size_t i = 0; i < src.size(); ++i)
        lowered += dst[i] != src[i];
    // Of the 196608 samples, between a quarter and three quarters must differ, a wide band around
    // the expected half.
    EXPECT_GT(lowered, 65536 * 3 / 4);
    EXPECT_LT(lowered, 65536 * 3 * 3 / 4);
}

TEST_F(BWPointsTest, ManualWritesItsLevelsBack)
{
    // The levels follow lo = 0.499 * black and hi = 0.501 + 0.499 * white. With both controls at
    // 0.5 that is 0.2495 and 0.7505. For controls within 0..1 the levels cannot cross, since lo
    // ends at 0.499 and hi starts at 0.501.
    const struct { float black, white, lo, hi; } cases[] = {
        {1.0f, 0.0f, 0.499f, 0.501f}, {0.5f, 0.5f, 0.2495f, 0.7505f}, {0.0f, 1.0f, 0.0f, 1.0f}};
    for (const auto &c : cases) {
        Params p = optest::makeRecord(3, 2);
        p.p[kManualBWRowBlack][0] = c.black;
        p.p[kManualBWRowWhite][0] = c.white;
        p.p[kManualBWRowCombo][1] = 100.0f;
        std::vector<uint16_t> img = optest::randomImage(3, 2);
        ASSERT_EQ(optest::run(kManual, 3, 2, img.data(), img.data(), &p), 0);
        EXPECT_FLOAT_EQ(p.lummin, c.lo);
        EXPECT_FLOAT_EQ(p.lummax, c.hi);
    }
}

TEST_F(BWPointsTest, ManualBlackPointClipsShadows)
{
    Params p = optest::makeRecord(256, 256);
    p.p[kManualBWRowBlack][0] = 0.4f;  // black level 0.1996
    p.p[kManualBWRowWhite][0] = 1.0f;
    p.p[kManualBWRowCombo][1] = 100.0f;
    std::vector<uint16_t> src = allLevels(), dst(src.size());
    ASSERT_EQ(optest::run(kManual, 256, 256, src.data(), dst.data(), &p), 0);
    EXPECT_EQ(dst[3 * 13000], 0);
    // Level 40000 is 0.6104, and (0.6104 - 0.1996) / 0.8004 gives about 33632. Level 13000 is
    // 0.1984, below the black level, hence the 0 above.
    EXPECT_NEAR(dst[3 * 40000], (40000 / 65535.0 - 0.1996) / 0.8004 * 65535, 2);
    EXPECT_GE(dst[3 * 65535], 65534);
}

TEST_F(BWPointsTest, RGBPointStretchesOnlyItsChannel)
{
    Params p = optest::makeRecord(256, 256);
    p.p[kRGBPointRowRedDark][0] = 0.4f;  // "Dunkelrot"
    // Light controls of 1 put the upper levels at 1.0, so green and blue stay neutral and only
    // red's dark point acts.
    for (int c = 0; c < 3; ++c)
        p.p[kRGBPointRowLight(c)][0] = 1.0f;
    p.p[kRGBPointRowCombo][1] = 100.0f;
    std::vector<uint16_t> src = allLevels(), dst(src.size());
    ASSERT_EQ(optest::run(kRGB, 256, 256, src.data(), dst.data(), &p), 0);
    expectUnchangedButTruncation(src, dst, 1);
    expectUnchangedButTruncation(src, dst, 2);
    EXPECT_EQ(dst[3 * 13000], 0);
    EXPECT_NEAR(dst[3 * 40000], (40000 / 65535.0 - 0.1996) / 0.8004 * 65535, 2);
    // The caller sees the blue pair.
    EXPECT_EQ(p.lummin, 0.0f);
    // A lummin of 0 rules out red's pair, whose dark level is 0.1996; green and blue have the same
    // pair here.
    EXPECT_EQ(p.lummax, 1.0f);
}

TEST_F(BWPointsTest, RGBPointWithCrossedLevelsShifts)
{
    // A light point below the dark point (controls out of range) shifts the
    // channel by its dark point instead of keeping it.
    Params p = optest::makeRecord(256, 256);
    p.p[kRGBPointRowGreenDark][0] = 0.4f;   // green dark 0.1996
    p.p[kRGBPointRowGreenLight][0] = -1.0f;  // green light 0.002
    p.p[kRGBPointRowRedLight][0] = p.p[kRGBPointRowBlueLight][0] = 1.0f;
    p.p[kRGBPointRowCombo][1] = 100.0f;
    std::vector<uint16_t> src = allLevels(), dst(src.size());
    ASSERT_EQ(optest::run(kRGB, 256, 256, src.data(), dst.data(), &p), 0);
    // Full scale loses the dark point without any scaling: 1 - 0.1996 = 0.8004, about 52454. Level
    // 10000 is 0.1526, which falls below 0 and clips. kBW returns the source for crossed levels
    // instead.
    EXPECT_NEAR(dst[3 * 65535 + 1], (1.0 - 0.4 * 0.499) * 65535, 2);
    EXPECT_EQ(dst[3 * 10000 + 1], 0);
}

TEST_F(BWPointsTest, AutomaticOpacityMixesWithTheOriginal)
{
    const struct { float opacity; } cases[] = {{0.0f}, {50.0f}, {100.0f}};
    for (const auto &c : cases) {
        Params p = optest::makeRecord(256, 256);
        p.lummin = 0.25f;
        p.lummax = 0.75f;
        // Opacity is in percent. At 50, level 30000 stretches to about 27232 and mixes with itself
        // to about 28616.
        p.p[kAutoBWRowCombo][1] = c.opacity;
        std::vector<uint16_t> src = allLevels(), dst(src.size());
        ASSERT_EQ(optest::run(kAuto, 256, 256, src.data(), dst.data(), &p), 0);
        if (c.opacity == 0.0f) {
            expectUnchangedButTruncation(src, dst);
        } else {
            const double o = c.opacity / 100.0;
            for (int v : {0, 10000, 30000, 40000, 60000, 65535}) {
                double eff = (v / 65535.0 - 0.25) / 0.5;
                eff = eff < 0 ? 0 : (eff > 1 ? 1 : eff);
                EXPECT_NEAR(dst[3 * v], (o * eff + (1 - o) * v / 65535.0) * 65535, 2) << v;
            }
        }
    }
}

TEST_F(BWPointsTest, AutomaticOutsideItsAreaKeepsTheSource)
{
    const int w = 64, h = 48;
    Params p = optest::makeRecord(w, h);
    p.lummin = 0.3f;
    p.lummax = 0.9f;
    p.p[kAutoBWRowCombo][1] = 100.0f;
    // The same flat grey fills the image, so any difference between corner and centre comes from
    // the area weight alone.
    const float area[8] = {1.0f, 0.1f, 0.1f, 1.0f, 0.5f, 1.0f, 0.5f, 0.5f};  // additive, centre
    for (int k = 0; k < 8; ++k)
        p.p[kAutoBWRowAreas][k] = area[k];
    std::vector<uint16_t> src = optest::imageOf({{26000, 26000, 26000}}, w, h), dst(src.size());
    ASSERT_EQ(optest::run(kAuto, w, h, src.data(), dst.data(), &p), 0);
    EXPECT_GT(p.geometry_needed, 0);
    for (int k = 0; k < 3; ++k) {
        EXPECT_GE(dst[k], 25999);  // corner: weight 0
        EXPECT_LE(dst[k], 26000);
        // Index of the middle pixel in row-major order with three samples per pixel.
        const size_t centre = (size_t(h / 2) * w + w / 2) * 3 + k;
        EXPECT_LT(dst[centre], 12000);  // stretched: (0.397 - 0.3) / 0.6
    }
}

TEST_F(BWPointsTest, HalfAreaWeightGivesTheMean)
{
    // One hard area of strength 0.5 over the whole image: weight 0.5 inside,
    // so mode 0, opacity 100 gives the mean of source and stretch.
    const int w = 9, h = 7;
    Params p = optest::makeRecord(w, h);
    p.lummin = 0.25f;
    p.lummax = 0.75f;
    p.p[kAutoBWRowCombo][1] = 100.0f;
    const float area[8] = {1.0f, 1.0f, 1.0f, 1.0f, 0.5f, 0.5f, 0.5f, 0.5f};
    std::copy(area, area + 8, p.p[kAutoBWRowAreas]);
    std::vector<uint16_t> src = optest::imageOf({{30000, 50000, 10000}}, w, h), dst(src.size());
    ASSERT_EQ(optest::run(kAuto, w, h, src.data(), dst.data(), &p), 0);
    const size_t centre = (size_t(h / 2) * w + w / 2) * 3;
    const double in[3] = {30000, 50000, 10000};
    for (int k = 0; k < 3; ++k) {
        double eff = (in[k] / 65535.0 - 0.25) / 0.5;
        eff = eff < 0 ? 0 : (eff > 1 ? 1 : eff);
        // The three channels cover the three cases: 30000 stretches to about 27232 and averages to
        // 28616, 50000 clips to full scale and averages to about 57767, and 10000 clips to 0 and
        // averages to 5000.
        EXPECT_NEAR(dst[centre + k], (0.5 * eff + 0.5 * in[k] / 65535.0) * 65535, 3) << k;
    }
}

} // namespace
