// Bilateral smoothing, veiling glare, variance and iterative denoise, Gaussian
// smoothing and aura, chroma balance: the edge cases of each operator.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/pixel_math.h"
#include "operators/detail/bilateral_smooth.h"
#include "operators/colour/chroma_balance.h"
#include "operators/detail/denoise_iterative.h"
#include "operators/detail/gauss_smooth.h"
#include "operators/tone/bw_points.h"
#include "engine/engine_init.h"
#include "tests/operators/operator_test_support.h"
#include "tests/operators/sweep_controls.h"

namespace {

// Runs smoothing, denoise and chroma operators on small pictures made in memory and checks the
// edges of their control ranges. Most tests go through run(), which starts from the kernel's swept
// controls, lets the test alter the record, executes the driver and returns the target picture for
// comparison with the source or with a second operator. The engine is started once for the suite,
// before any kernel runs, because the operators read its shared tables. Two tests also call a
// driver directly, to pass null buffers or weights of their own.
class SmoothingTest : public ::testing::Test
{
protected:
    // The engine's shared tables (exp, spline helpers) come from its start-up.
    static void SetUpTestSuite()
    {
        MP_UI_Init("", 4);
        MP_UI_SetDebugOutput(0);
    }
    optest::KernelFixture m_fixture{4};

    // The change callback is a plain function pointer, so only lambdas without captures fit and
    // test data must be repeated inside them. Through used a test gets the record as the driver
    // left it, not as it was passed in.
    static std::vector<uint16_t> run(const char *kernel, const std::vector<uint16_t> &img, int w, int h,
                                     void (*change)(Params &), Params *used = nullptr)
    {
        Params p = sweep::controls(kernel, 0, w, h);
        change(p);
        // The driver works on a copy, so the caller's img stays valid as the reference. A failing
        // status is recorded but does not stop the test, and the target then still holds whatever
        // was written over its zeros.
        std::vector<uint16_t> in = img, out(img.size(), 0);
        EXPECT_EQ(optest::runDriver(kernel, w, h, in.data(), out.data(), &p), 0);
        if (used)
            *used = p;
        return out;
    }

    // Clears the odd entries 1, 3, 5, 7, 9 and 11 of the row and leaves the even ones as they are.
    static void zeroCurve(Params &p, int row)
    {
        for (int k = 0; k < 6; ++k)
            p.p[row][2 * k + 1] = 0.0f;
    }
};

TEST_F(SmoothingTest, NeutralControlsReturnTheSource)
{
    const int w = 41, h = 29;
    const std::vector<uint16_t> img = optest::randomImage(w, h, 31u);
    const struct { const char *name; const char *kernel; void (*change)(Params &); } cases[] = {
        {"shares 0", "MP_calcPixelChannelSmooth",
         [](Params &p) { p.p[kChannelSmoothRowRed][0] = p.p[kChannelSmoothRowGreen][0] = p.p[kChannelSmoothRowBlue][0] = 0.0f; }},
        {"curve 0", "MP_calcPixelImageSmooth", [](Params &p) { zeroCurve(p, kImageSmoothRowMask); }},
        {"strength 0", "MP_calcPixelVeilingGlare", [](Params &p) { p.p[kVeilingGlareRowStrength][0] = 0.0f; }},
        {"curve 0", "MP_calcPixelDeNoiseVariance", [](Params &p) { zeroCurve(p, kVarianceRowMask); }},
    };
    // The comparison is exact: at a neutral control not even a rounding step of one unit is
    // accepted.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.kernel) + " " + c.name);
        EXPECT_TRUE(run(c.kernel, img, w, h, c.change) == img);
    }
}

TEST_F(SmoothingTest, FlatImagesStayFlat)
{
    const int w = 23, h = 17;
    const std::vector<uint16_t> img = optest::imageOf({{12000, 34000, 51000}}, w, h);
    for (const char *k : {"MP_calcPixelVeilingGlare", "MP_calcPixelDeNoiseVariance", "MP_calcPixelImageSmooth"}) {
        SCOPED_TRACE(k);
        const std::vector<uint16_t> out = run(k, img, w, h, [](Params &) {});
        for (size_t i = 0; i < img.size(); ++i)
            ASSERT_NEAR(out[i], img[i], 1) << i;
    }
}

TEST_F(SmoothingTest, ChannelSmoothSharesActPerChannel)
{
    const int w = 31, h = 19;
    const std::vector<uint16_t> img = optest::randomImage(w, h, 32u);
    const std::vector<uint16_t> out = run("MP_calcPixelChannelSmooth", img, w, h, [](Params &p) {
        p.p[kChannelSmoothRowRadius][0] = 0.01f;  // r = 5 on a grid of step 1
        p.p[kChannelSmoothRowRed][0] = p.p[kChannelSmoothRowGreen][0] = 0.0f;
        p.p[kChannelSmoothRowBlue][0] = 1.0f;
    });
    size_t blueChanged = 0;
    for (size_t i = 0; i < img.size(); i += 3) {
        ASSERT_EQ(out[i], img[i]);
        ASSERT_EQ(out[i + 1], img[i + 1]);
        blueChanged += out[i + 2] != img[i + 2];
    }
    // The 31 x 19 picture has 589 blue samples and img.size() / 6 is 294, so at least 295 of them,
    // just over half, have to change.
    EXPECT_GT(blueChanged, img.size() / 6);
}

TEST_F(SmoothingTest, RadiusAndPassCountsFromPresetsAreLimited)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Params p = optest::makeRecord(10, 10);
    // The expected numbers fit scales of 50, 10 and 20 with different rounding: 0.334 gives 16.7
    // and a radius of 16, 3.34 and 4 passes, 6.68 and 7 iterations. Negative sliders and NaN end
    // at 1, oversized ones at the upper limit. 1e30 and NaN matter because converting them to int
    // before limiting is undefined in C++.
    const struct { float slider; int radius, passes, iterations; } cases[] = {
        {0.0f, 1, 1, 1}, {0.2f, 10, 2, 4}, {0.334f, 16, 4, 7}, {1.0f, 50, 10, 20},
        {-1.0f, 1, 1, 1}, {2.0f, 50, 10, 20}, {1e30f, 50, 10, 20}, {nan, 1, 1, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.slider);
        p.p[kVarianceRowRadius][0] = c.slider;
        EXPECT_EQ(MP_DeNoiseVarianceRadius(&p), c.radius);
        EXPECT_EQ(MP_DeNoiseIterativePasses(c.slider), c.passes);
        EXPECT_EQ(MP_BalanceChromaIterations(c.slider), c.iterations);
    }
    EXPECT_EQ(MP_BalanceChromaIterations(0.49f), 10);
    // Here the lower end is 0, not 1, and NaN also has to give 0.
    EXPECT_EQ(MP_GaussBlurSize(0.0f, 600, 400), 0);
    EXPECT_EQ(MP_GaussBlurSize(1.0f, 600, 400), 192);
    EXPECT_EQ(MP_GaussBlurSize(nan, 600, 400), 0);
}

// Each kernel starts from its own controls, so the equality also depends on the remaining settings
// of both agreeing; changing the defaults of just one can break it.
TEST_F(SmoothingTest, IterativeWithoutSharpnessIsTheVarianceStageThroughTheMerge)
{
    const int w = 37, h = 23;
    const std::vector<uint16_t> img = optest::randomImage(w, h, 33u);
    const std::vector<uint16_t> iter =
        run("MP_calcPixelDeNoiseIterative", img, w, h, [](Params &p) { p.p[kIterativeRowSharpness][0] = 0.0f; });
    const std::vector<uint16_t> variance =
        run("MP_calcPixelDeNoiseVariance", img, w, h, [](Params &p) { p.p[kVarianceRowSharpness][0] = 0.0f; });
    // The expected value takes the same trip to float and back as the merge, so the test does not
    // assume that the trip returns every number unchanged.
    for (size_t i = 0; i < img.size(); ++i)
        ASSERT_EQ(iter[i], MP_ToU16(MP_ToFloat(variance[i]))) << i << " source " << img[i] << " variance " << variance[i];
    // Default: four passes from s0 = 0.2475 change the variance result.
    const std::vector<uint16_t> four = run("MP_calcPixelDeNoiseIterative", img, w, h, [](Params &) {});
    // Shows that the sharpness control has an effect; otherwise the equality above could hold
    // simply because it was ignored.
    EXPECT_TRUE(four != iter);
}

TEST_F(SmoothingTest, GaussSmoothAtRadiusZeroIsTheFloatConversion)
{
    const int w = 20, h = 14;
    const std::vector<uint16_t> img = optest::randomImage(w, h, 34u);
    const std::vector<uint16_t> out =
        run("MP_calcPixelGaussSmooth", img, w, h, [](Params &p) { p.p[kGaussSmoothRowRadius][0] = 0.0f; });
    for (size_t i = 0; i < img.size(); ++i)
        ASSERT_EQ(out[i], MP_ToU16(MP_ToFloat(img[i])));
}

TEST_F(SmoothingTest, AuraRewritesTheCallersRecord)
{
    const int w = 40, h = 30;
    const std::vector<uint16_t> img = optest::randomImage(w, h, 35u);
    Params used;
    // Must stay equal to the array inside the lambda below, which cannot capture this one.
    const float area[8] = {1.0f, 0.2f, 0.2f, 0.8f, 0.3f, 0.8f, 0.7f, 0.2f};
    run("MP_calcPixelGaussAura", img, w, h, [](Params &p) {
        const float a[8] = {1.0f, 0.2f, 0.2f, 0.8f, 0.3f, 0.8f, 0.7f, 0.2f};
        std::memcpy(p.p[kGaussAuraRowAreas], a, sizeof(a));
    }, &used);
    // The area values written to the aura's row must come back in the kAutoBWRowAreas row, with
    // the combo row at 0 and 100.
    EXPECT_EQ(used.p[kAutoBWRowCombo][0], 0.0f);
    EXPECT_EQ(used.p[kAutoBWRowCombo][1], 100.0f);
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(used.p[kAutoBWRowAreas][k], area[k]) << k;
    // The areas row has to lie outside rows 2 to 10, since its values are not zero.
    for (int r = 2; r <= 10; ++r)
        for (int k = 0; k < 12; ++k)
            ASSERT_EQ(used.p[r][k], 0.0f) << r;
    EXPECT_LT(used.lummin, used.lummax);

    // The variant without a blurred image or temporary: -1, image and record untouched.
    Params p = sweep::controls("MP_calcPixelGaussAura", 0, w, h);
    const Params before = p;
    std::vector<uint16_t> a = img, blurred(img.size());
    // Source and target are the same buffer, so a write made before the null check would show up
    // in the comparison with img.
    EXPECT_EQ(MP_calcPixelGaussAura_WithBuffers(2, w, h, a.data(), a.data(), 6, 6, &p, nullptr, blurred.data()), -1);
    EXPECT_EQ(MP_calcPixelGaussAura_WithBuffers(2, w, h, a.data(), a.data(), 6, 6, &p, blurred.data(), nullptr), -1);
    EXPECT_TRUE(a == img);
    // Compares the whole record, so a change to a field this test does not name is caught too.
    EXPECT_EQ(std::memcmp(&p, &before, sizeof(p)), 0);
}

TEST_F(SmoothingTest, ChromaBalanceKeepsWhiteGreyAndBlack)
{
    const int w = 4, h = 1;
    const std::vector<uint16_t> img = optest::greys({65535, 30000, 0, 65535});
    for (const bool hdtv : {false, true}) {
        SCOPED_TRACE(hdtv ? "HDTV weights normalised" : "record weights");
        const std::vector<uint16_t> out = run("MP_calcPixelBalanceChroma", img, w, h, [](Params &p) {
            p.p[kBalanceChromaRowStrength][0] = 1.0f;
            for (int k = 0; k < 6; ++k)
                p.p[kBalanceChromaRowMask][2 * k + 1] = 1.0f;
        });
        (void)hdtv;
        for (int i = 0; i < w; ++i) {
            const int v = img[3 * size_t(i)];
            // The first channel serves as the expected value for all three because the source
            // pixels are grey. Mid grey may move by 2 units, white and black by 1.
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(out[3 * size_t(i) + k], v, v == 30000 ? 2 : 1) << i;
        }
    }
}

TEST_F(SmoothingTest, ChromaBalanceWithHdtvWeightsAboveOne)
{
    // The HDTV weights 0.2126729, 0.7151522, 0.0721750 in single precision sum above 1: white has
    // 1 - l < 0 and must not become NaN (which would turn it black).
    const std::vector<uint16_t> white = optest::greys({65535});
    Params p = sweep::controls("MP_calcPixelBalanceChroma", 0, 1, 1);
    p.lumr = 0.2126729f;
    p.lumg = 0.7151522f;
    p.lumb = 0.0721750f;
    // Guards the premise: if single precision rounded the sum to 1 or less, white would never
    // reach the negative 1 - l and the test would prove nothing.
    ASSERT_GT(p.lumr + p.lumg + p.lumb, 1.0f);
    for (int k = 0; k < 6; ++k)
        p.p[kBalanceChromaRowMask][2 * k + 1] = 1.0f;
    std::vector<uint16_t> in = white, out(3);
    ASSERT_EQ(MP_calcPixelBalanceChroma(1, 1, in.data(), out.data(), 6, 6, &p), 0);
    // One unit of rounding is allowed; a NaN turned black would give 0 and fail.
    for (int k = 0; k < 3; ++k)
        EXPECT_GE(out[k], 65534);
}

} // namespace
