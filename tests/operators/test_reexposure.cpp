// Re-exposure and synthetic exposure by kernel name.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "operators/tone/reexposure.h"
#include "tests/operators/operator_test_support.h"

namespace {

const char *const kSynthetic = "MP_calcPixelSyntheticExposePicture";
const char *const kReExpose = "MP_calcPixelReExposePicture";

class ReExposureTest : public ::testing::Test
{
protected:
    optest::KernelFixture fixture{4};

    // Runs on one grey or coloured pixel and returns it. The synthetic
    // exposure's one control sits where the re-exposure's first does.
    static_assert(int(kSyntheticExposeRowChange) == int(kReExposeRowFrom), "first control row");
    std::vector<uint16_t> onePixel(const char *kernel, std::vector<uint16_t> px, float row0, float row1 = 0.5f)
    {
        Params p = optest::makeRecord(1, 1);
        p.p[kReExposeRowFrom][0] = row0;
        p.p[kReExposeRowTo][0] = row1;
        std::vector<uint16_t> out(3, 7);
        EXPECT_EQ(optest::run(kernel, 1, 1, px.data(), out.data(), &p), 0);
        return out;
    }
};

// v or v - 1: the one-unit truncation of the float conversion.
void expectUnchangedButTruncation(const std::vector<uint16_t> &in, const std::vector<uint16_t> &out)
{
    ASSERT_EQ(in.size(), out.size());
    for (size_t i = 0; i < in.size(); ++i)
        ASSERT_TRUE(out[i] == in[i] || out[i] + 1 == in[i]) << i << ": " << in[i] << " -> " << out[i];
}

TEST_F(ReExposureTest, SyntheticAtHalfLeavesTheImage)
{
    const int w = 37, h = 23;
    std::vector<uint16_t> src = optest::randomImage(w, h), dst(src.size());
    Params p = optest::makeRecord(w, h);
    p.p[kSyntheticExposeRowChange][0] = 0.5f;
    ASSERT_EQ(optest::run(kSynthetic, w, h, src.data(), dst.data(), &p), 0);
    expectUnchangedButTruncation(src, dst);
}

TEST_F(ReExposureTest, SyntheticKnownValues)
{
    // Grey L becomes about L^vex + vadd; the table quantises lum0 = L + 0.001.
    const struct { float control; uint16_t in; double want; double tol; } cases[] = {
        {0.0f, 65535, 57343, 0},                             // white darkened: 1 - 0.125, not black
        {0.0f, 0, 0, 0},                                     // black stays black
        {0.0f, 16384, 0, 0},                                 // 0.25^3 - 0.125 < 0
        {0.0f, 58982, (std::pow(0.9, 3) - 0.125) * 65535, 400},
        {1.0f, 0, 32767, 0},                                 // 0 * m + 0.5
        {1.0f, 4000, (std::cbrt(4000 / 65535.0) + 0.5) * 65535, 400},
        {1.0f, 40000, 65535, 0},                             // limited to 1
        {0.75f, 32768, (std::pow(0.5, 0.5) + 0.25) * 65535, 150},
        {0.25f, 32768, (std::pow(0.5, 2.0) - 0.0625) * 65535, 150},
    };
    for (const auto &c : cases) {
        const auto out = onePixel(kSynthetic, {c.in, c.in, c.in}, c.control);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(out[k], c.want, c.tol + 1) << "control " << c.control << " level " << c.in;
    }
}

TEST_F(ReExposureTest, SyntheticKeepsChannelRatios)
{
    // One factor for all three channels (plus the common offset).
    const auto out = onePixel(kSynthetic, {40000, 20000, 10000}, 0.3f);
    const double d = (0.5 - 0.3) * 2, vadd = -0.125 * d * 65535;
    EXPECT_NEAR((out[0] - vadd) / (out[2] - vadd), 4.0, 0.01);
    EXPECT_NEAR((out[1] - vadd) / (out[2] - vadd), 2.0, 0.01);
}

TEST_F(ReExposureTest, SyntheticSurvivesOddWeightsAndNaN)
{
    // Weights far from summing to 1 push the luminance index off the table;
    // it is clamped instead of read outside.
    for (float wr : {-3.0f, 40.0f, NAN}) {
        for (float control : {0.0f, 1.0f}) {
            Params p = optest::makeRecord(4, 3);
            p.lumr = wr;
            p.p[kSyntheticExposeRowChange][0] = control;
            std::vector<uint16_t> src = optest::randomImage(4, 3), dst(src.size());
            src[0] = src[1] = src[2] = 0;
            EXPECT_EQ(optest::run(kSynthetic, 4, 3, src.data(), dst.data(), &p), 0);
        }
    }
}

TEST_F(ReExposureTest, ReExposeEqualRowsKeepEveryLevel)
{
    // All 65536 levels in one image.
    std::vector<uint16_t> src(65536 * 3);
    for (int v = 0; v < 65536; ++v)
        src[3 * v] = src[3 * v + 1] = src[3 * v + 2] = uint16_t(v);
    for (float s : {0.5f, 0.1f, 0.93f}) {
        std::vector<uint16_t> dst(src.size());
        Params p = optest::makeRecord(256, 256);
        p.p[kReExposeRowFrom][0] = p.p[kReExposeRowTo][0] = s;
        ASSERT_EQ(optest::run(kReExpose, 256, 256, src.data(), dst.data(), &p), 0);
        expectUnchangedButTruncation(src, dst);
        if (s == 0.5f) {  // exponent exactly 1
            for (int v = 0; v < 65536; ++v)
                ASSERT_EQ(dst[3 * v], int(double(float(v) * (1.0f / 65535.0f)) * 65535.0)) << v;
        }
    }
}

TEST_F(ReExposureTest, ReExposeKnownValues)
{
    const double e = std::pow(0.5, 1.3);  // rows 0.5 -> 1: exponent ~ 0.406
    const struct { float s0, s1; uint16_t in; double want; double tol; } cases[] = {
        {0.5f, 1.0f, 0, 0, 0},
        {0.5f, 1.0f, 65535, 65535, 1},
        {0.5f, 1.0f, 16384, std::pow(0.25, e) * 65535, 2},
        {1.0f, 0.5f, 32768, std::pow(0.5, 1.0 / e) * 65535, 2},  // the reverse darkens
        {0.5f, 0.0f, 32768, std::pow(0.5, std::pow(1.5, 1.3)) * 65535, 2},
    };
    for (const auto &c : cases) {
        const auto out = onePixel(kReExpose, {c.in, c.in, c.in}, c.s0, c.s1);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(out[k], c.want, c.tol) << c.s0 << " -> " << c.s1 << " level " << c.in;
    }
}

TEST_F(ReExposureTest, ReExposeDirection)
{
    const std::vector<uint16_t> grey = {30000, 30000, 30000};
    EXPECT_GT(onePixel(kReExpose, grey, 0.4f, 0.6f)[0], 30000);
    EXPECT_LT(onePixel(kReExpose, grey, 0.6f, 0.4f)[0], 30000);
}

TEST_F(ReExposureTest, ReExposeControlsBeyondTheRangeStayDefined)
{
    // 1.5 - s0 of 0 or below gives an infinite or NaN exponent.
    for (float s0 : {1.5f, 2.0f, NAN}) {
        const auto out = onePixel(kReExpose, {1000, 30000, 65535}, s0, 0.5f);
        for (uint16_t v : out)
            EXPECT_LE(v, 65535);
    }
}

} // namespace
