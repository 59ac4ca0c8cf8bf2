// The soft family: neutral controls, the target as the input, the unblurred
// planes of small images (kernel size 0), the variants with caller buffers.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/pixel_math.h"
#include "operators/tone/soft_family.h"
#include "engine/engine_init.h"
#include "tests/operators/operator_test_support.h"
#include "tests/operators/sweep_controls.h"

namespace {

class SoftFamilyTest : public ::testing::Test
{
protected:
    // The engine's shared tables (exp, spline helpers) come from its start-up.
    static void SetUpTestSuite()
    {
        MP_UI_Init("", 4);
        MP_UI_SetDebugOutput(0);
    }
    optest::KernelFixture m_fixture{4};

    // Runs on a copy of img passed as source and target.
    static std::vector<uint16_t> run(const char *kernel, const std::vector<uint16_t> &img, int w, int h,
                                     void (*change)(Params &))
    {
        Params p = sweep::controls(kernel, 0, w, h);
        change(p);
        std::vector<uint16_t> out = img;
        EXPECT_EQ(optest::runDriver(kernel, w, h, out.data(), out.data(), &p), 0);
        return out;
    }

    static void flatMask(Params &p, int row)
    {
        for (int k = 0; k < 6; ++k) {
            p.p[row][2 * k] = float(k) / 5.0f;
            p.p[row][2 * k + 1] = 1.0f;
        }
    }
};

TEST_F(SoftFamilyTest, NeutralControlsLeaveTheImageBitForBit)
{
    const int w = 47, h = 31;
    const std::vector<uint16_t> img = optest::randomImage(w, h, 21u);
    EXPECT_TRUE(run("MP_calcPixelSoftContrast", img, w, h, [](Params &p) { p.p[kSoftContrastRowStrength][0] = 0.5f; }) ==
                img);
    EXPECT_TRUE(run("MP_calcPixelSoftDetail", img, w, h, [](Params &p) { p.p[kSoftDetailRowDetails][0] = 0.5f; }) ==
                img);
    // A mask curve of 0 everywhere.
    EXPECT_TRUE(run("MP_calcPixelSoftContrast", img, w, h, [](Params &p) {
                    for (int k = 0; k < 6; ++k)
                        p.p[kSoftContrastRowMask][2 * k + 1] = 0.0f;
                }) == img);
    // LuminanceContrast "Stärke" 0: the input colour through the float conversion.
    const std::vector<uint16_t> lc =
        run("MP_calcPixelLuminanceContrast", img, w, h, [](Params &p) { p.p[kLuminanceContrastRowStrength][0] = 0.0f; });
    for (size_t i = 0; i < img.size(); ++i)
        ASSERT_EQ(lc[i], MP_ToU16(MP_ToFloat(img[i])));
}

TEST_F(SoftFamilyTest, TheTargetIsTheInput)
{
    const int w = 40, h = 30;
    std::vector<uint16_t> src = optest::randomImage(w, h, 1u), target = optest::randomImage(w, h, 2u);
    const std::vector<uint16_t> fromTarget = run("MP_calcPixelSoftContrast", target, w, h, [](Params &) {});
    Params p = sweep::controls("MP_calcPixelSoftContrast", 0, w, h);
    ASSERT_EQ(optest::runDriver("MP_calcPixelSoftContrast", w, h, src.data(), target.data(), &p), 0);
    EXPECT_TRUE(target == fromTarget);
}

// The gain against a plane value w: the overlay rule with |s| (m = 1).
float gain(float t, float w, float s)
{
    const float o = t < 0.5f ? 2.0f * t * w : 1.0f - 2.0f * (1.0f - t) * (1.0f - w);
    return std::max(0.0f, (1.0f - std::fabs(s)) + std::fabs(s) * o / (t + 0.001f));
}

TEST_F(SoftFamilyTest, BorderlightAtHalfEdgesHasTheNeutralPlane)
{
    // 30 x 20: kernel size 2 trunc(30 f / 2) = 0 for every "Glättung", no
    // blur: the plane itself is read. Edge sliders 0.5 give 16383, inverted by
    // the default strength (s = -3.6) to 16384, the value of the interior.
    const int w = 30, h = 20;
    const std::vector<uint16_t> img = optest::randomImage(w, h, 5u);
    const std::vector<uint16_t> out = run("MP_calcPixelSoftBorderlight", img, w, h, [](Params &p) {
        for (int r = kBorderlightRowLeft; r <= kBorderlightRowBottom; ++r)
            p.p[r][0] = 0.5f;
        p.p[kBorderlightRowSmoothing][0] = 0.0f;
        for (int k = 0; k < 6; ++k) {
            p.p[kBorderlightRowMask][2 * k] = float(k) / 5.0f;
            p.p[kBorderlightRowMask][2 * k + 1] = 1.0f;
        }
    });
    const float s = 0.05f * 8.0f - 4.0f, wv = 16384.0f * (1.0f / 32767.0f);
    for (size_t i = 0; i < img.size(); i += 3) {
        const float t = float(int(img[i]) + int(img[i + 1]) + int(img[i + 2])) * 0.33333f * MP_INV65535;
        const float u = gain(t, wv, s);
        for (int k = 0; k < 3; ++k)
            ASSERT_EQ(out[i + k], MP_UnitsToU16(float(img[i + k]) * u)) << i;
    }
}

TEST_F(SoftFamilyTest, ContourOfAFlatImageIsTheMiddlePlane)
{
    const int w = 25, h = 17;  // kernel size 0 at "Glättung" 0 (f = 0.05)
    const std::vector<uint16_t> img = optest::imageOf({{20000, 30000, 40000}}, w, h);
    const std::vector<uint16_t> out = run("MP_calcPixelSoftContour", img, w, h, [](Params &p) {
        p.p[kSoftContourRowSmoothing][0] = 0.0f;
        p.p[kSoftContourRowStrength][0] = 1.0f;  // s = 3
        for (int k = 0; k < 6; ++k)
            p.p[kSoftContourRowMask][2 * k + 1] = 1.0f;
    });
    const float o[3] = {MP_ToFloat(20000), MP_ToFloat(30000), MP_ToFloat(40000)};
    const float t = (o[0] + 2.0f * o[1] + o[2]) * 0.25f;
    const float a = gain(t, 16384.0f * (1.0f / 32767.0f), 3.0f);
    for (size_t i = 0; i < out.size(); i += 3)
        for (int k = 0; k < 3; ++k)
            ASSERT_EQ(out[i + k], MP_ToU16(std::min(a * o[k], 1.0f))) << i;
}

TEST_F(SoftFamilyTest, VariantsWithBuffers)
{
    const int w = 33, h = 22;
    const std::vector<uint16_t> img = optest::randomImage(w, h, 6u);
    std::vector<int16_t> plane(size_t(w) * h), scratch(size_t(w) * h * 3);
    std::vector<uint16_t> second(size_t(w) * h * 3);
    Params p = sweep::controls("MP_calcPixelSoftContrast", 0, w, h);
    p.p[kSoftContrastRowSmoothing][0] = 1.0f;

    // The same result as the driver, in place.
    std::vector<uint16_t> a = img, b = img;
    Params q = p;
    ASSERT_EQ(optest::runDriver("MP_calcPixelSoftContrast", w, h, a.data(), a.data(), &q), 0);
    q = p;
    ASSERT_EQ(MP_calcPixelSoftContrast_WithBuffers(w, h, b.data(), b.data(), 6, 6, &q, plane.data(), second.data(),
                                                   scratch.data()),
              0);
    EXPECT_TRUE(a == b);

    // A null plane, second buffer or blur scratch: -1 with the image untouched.
    for (int missing = 0; missing < 3; ++missing) {
        std::vector<uint16_t> c = img;
        q = p;
        int16_t *pl = missing == 0 ? nullptr : plane.data();
        void *sec = missing == 1 ? nullptr : second.data();
        int16_t *scr = missing == 2 ? nullptr : scratch.data();
        EXPECT_EQ(MP_calcPixelSoftContrast_WithBuffers(w, h, c.data(), c.data(), 6, 6, &q, pl, sec, scr), -1);
        EXPECT_EQ(MP_calcPixelSoftDetail_WithBuffers(w, h, c.data(), c.data(), 6, 6, &q, pl, sec, scr), -1);
        EXPECT_TRUE(c == img) << missing;
    }
}

} // namespace
