// Colour space conversion (fixed point) by kernel name.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "operators/colour/color_space_conversion.h"
#include "tests/operators/operator_test_support.h"

namespace {

// Drives the colour space kernel with pairs of 3x3 matrices and compares its integer output with
// exact values. record() stores the pair; a pixel goes through the first matrix to XYZ and through
// the second to the output colour. The expected numbers depend on coefficients in steps of 1/1024,
// on a shift by 8 after the first stage and by 12 after the second, and on the final clamp to
// 0..65535.
const char *const kKernel = "MP_calcPixelColorSpaceConversion";

const float kXyzToSrgb[9] = {3.1338561f, -1.6168667f, -0.4906146f, -0.9787684f, 1.9161415f,
                             0.0334540f, 0.0719453f,  -0.2289914f, 1.4052427f};
// Matrices are stored row by row. The rows of both source matrices sum to 0.96422, 1 and 0.82521,
// the same white, which kXyzToSrgb maps back to about 1, 1, 1; that keeps neutral colours nearly
// neutral below.
const float kAdobeToXyz[9] = {0.6097559f, 0.2052401f, 0.1492240f, 0.3111242f, 0.6256560f,
                              0.0632197f, 0.0194811f, 0.0608902f, 0.7448387f};
const float kProPhotoToXyz[9] = {0.7976749f, 0.1351917f, 0.0313534f, 0.2880402f, 0.7118741f,
                                 0.0000857f, 0.0f,       0.0f,       0.8252100f};
const float kIdentity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
const float kZero[9] = {};

class ColorSpaceConversionTest : public ::testing::Test
{
protected:
    optest::KernelFixture fixture{4};

    // m1 is applied first, and both pointers must refer to nine values.
    Params record(int w, int h, const float *m1, const float *m2)
    {
        Params p = optest::makeRecord(w, h);
        for (int i = 0; i < 9; ++i) {
            p.p[kConversionRowToXYZ][i] = m1[i];
            p.p[kConversionRowFromXYZ][i] = m2[i];
        }
        return p;
    }
};

TEST_F(ColorSpaceConversionTest, IdentityIsExactAndZeroIsBlack)
{
    const int w = 53, h = 29;
    std::vector<uint16_t> src = optest::randomImage(w, h), dst(src.size());
    // Identity loses nothing: v * 1024 >> 8 = 4v, then 4v * 1024 >> 12 = v.
    Params p = record(w, h, kIdentity, kIdentity);
    ASSERT_EQ(optest::run(kKernel, w, h, src.data(), dst.data(), &p), 0);
    EXPECT_EQ(dst, src);
    p = record(w, h, kZero, kZero);
    // dst still holds the image from the first run, so the zeros must really be written.
    ASSERT_EQ(optest::run(kKernel, w, h, src.data(), dst.data(), &p), 0);
    EXPECT_EQ(dst, std::vector<uint16_t>(src.size(), 0));
}

TEST_F(ColorSpaceConversionTest, KnownConversions)
{
    // Whole 1/1024 steps explain the offsets. Adobe white gives row sums 986, 1022 and 843, so
    // green is (-1002 * 986 + 1962 * 1022 + 34 * 843) / 1024^2 = 0.9974, or 65364.
    const struct { const float *m1; std::vector<uint16_t> in, want; } cases[] = {
        {kAdobeToXyz, {65535, 65535, 65535}, {65535, 65364, 65315}},
        {kAdobeToXyz, {32768, 32768, 32768}, {32796, 32682, 32658}},
        {kAdobeToXyz, {65535, 0, 0}, {65535, 0, 0}},
        {kAdobeToXyz, {0, 0, 0}, {0, 0, 0}},
        {kProPhotoToXyz, {65535, 65535, 65535}, {65528, 65369, 65495}},  // white slightly below
        // Saturated colours leave sRGB (-4471, 69208, -3543 and 91327, 788,
        // 9641 before clamping) and are clamped channel by channel.
        {kProPhotoToXyz, {20000, 60000, 5000}, {0, 65535, 0}},
        {kProPhotoToXyz, {50000, 10000, 10000}, {65535, 788, 9641}},
    };
    for (const auto &c : cases) {
        Params p = record(1, 1, c.m1, kXyzToSrgb);
        std::vector<uint16_t> in = c.in, out(3);
        ASSERT_EQ(optest::run(kKernel, 1, 1, in.data(), out.data(), &p), 0);
        EXPECT_EQ(out, c.want) << c.in[0] << " " << c.in[1] << " " << c.in[2];
    }
}

TEST_F(ColorSpaceConversionTest, NegativeSumsRoundDown)
{
    // The shifts are floor divisions: Y = (-1 * 1) >> 8 = -1, where a
    // truncating division would give 0, and then -4096 * -1 >> 12 = 1.
    const float m1[9] = {-1.0f, 0, 0, -1.0f / 1024.0f, 0, 0, 0, 0, 0};
    const float m2[9] = {-1.0f, 0, 0, 0, -4.0f, 0, 0, 0, 0};
    Params p = record(1, 1, m1, m2);
    std::vector<uint16_t> in = {1, 0, 0}, out(3, 99);
    ASSERT_EQ(optest::run(kKernel, 1, 1, in.data(), out.data(), &p), 0);
    // -1024 / 256 is exact, so only out[1] tells floor from truncation.
    EXPECT_EQ(out[0], 1);  // X = -1024 >> 8 = -4; -1024 * -4 >> 12 = 1
    EXPECT_EQ(out[1], 1);
    EXPECT_EQ(out[2], 0);
}

TEST_F(ColorSpaceConversionTest, HugeOrNaNCoefficientsStayDefined)
{
    // Converting NaN or an out-of-range float to an integer is undefined in C++, and even 5000 *
    // 1024 * 65535 exceeds 32 bits. Only the return code is checked, not the pixels.
    const float big[9] = {1e30f, -1e30f, NAN, 5000.0f, 1, 1, -7000.0f, 0, 1};
    Params p = record(4, 4, big, big);
    std::vector<uint16_t> img = optest::randomImage(4, 4);
    EXPECT_EQ(optest::run(kKernel, 4, 4, img.data(), img.data(), &p), 0);
}

} // namespace
