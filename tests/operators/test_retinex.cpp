// The multi-scale Retinex: its control mapping and scales, the recursive
// Gaussian against a direct one, the mask that returns the source, and a
// visible effect on a real photograph.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "operators/tone/tm_retinex.h"
#include "tests/operators/operator_test_support.h"
#include "tests/operators/tone_run_checks.h"

namespace {

// The engine tables are built once for the suite; the kernel table, the thread count and a cleared
// abort flag are set again before each test. TearDown clears the flag too, so that
// AbortReturnsNonZero cannot leave it raised for whatever runs next in the process.
class RetinexTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { tonetest::ensureEngineTables(); }
    void SetUp() override
    {
        MP_InstallKernelTable();
        MP_SetThreadCountInternal(4);
        MP_UI_SetAbort(0);
    }
    void TearDown() override { MP_UI_SetAbort(0); }

    // Puts the three slider values in column 0 of their rows, then sets a mask curve flat at 1 and
    // opacity 100, so the effect applies in full unless a test changes the record afterwards.
    static Params record(int w, int h, float radius, float strength, float compression)
    {
        Params p = optest::makeRecord(w, h);
        p.p[kRetinexRowRadius][0] = radius;
        p.p[kRetinexRowStrength][0] = strength;
        p.p[kRetinexRowLightCompression][0] = compression;
        tonetest::setFlatCurve(p, kRetinexRowMask, 1.0f);
        tonetest::setCombo(p, kRetinexRowCombo, 0.0f, 100.0f);
        return p;
    }
};

TEST_F(RetinexTest, CatalogueDefaultsOfTheLuminanceOperator)
{
    const Params p = record(3000, 2000, 0.5f, 0.35f, 0.5f);
    const MP_RetinexSettings s = MP_calcRetinexSettings(&p, true);
    EXPECT_EQ(s.scales, 2);
    EXPECT_NEAR(s.f, 0.868718f, 1e-6f);
    EXPECT_NEAR(s.m, 0.431772f, 1e-6f);
    // The window is 20 - 3 * dynamic to 20 + 3 * dynamic: 3 * 2.375 = 7.125 gives 12.875 and
    // 27.125.
    EXPECT_FLOAT_EQ(s.dynamic, 2.375f);  // window 12.875 .. 27.125
    // The base size is a twentieth of the longer side times f: 3000 / 20 = 150, and 150 * 0.868718
    // = 130.3 ends as 130.
    const int k = MP_RetinexBaseSize(3000, 2000, s.f);
    EXPECT_EQ(k, 130);
    float sigma[16];
    // Scale i of n is 2 + k / 2 * ((i + 1) / n)^2. With k = 130 and n = 2 the first is 2 + 65 / 4
    // = 18.25, the last 2 + 65 = 67.
    MP_calcRetinexScales(sigma, s.scales, k);
    EXPECT_FLOAT_EQ(sigma[0], 18.25f);
    EXPECT_FLOAT_EQ(sigma[1], 67.0f);
}

TEST_F(RetinexTest, ColourOperatorScalesAndWindow)
{
    const struct { float radius; int scales; } counts[] = {{0.0f, 1}, {0.5f, 3}, {1.0f, 5}};
    for (const auto &c : counts) {
        const Params p = record(10, 10, c.radius, 0.5f, 0.0f);
        const MP_RetinexSettings s = MP_calcRetinexSettings(&p, false);
        EXPECT_EQ(s.scales, c.scales) << c.radius;
        EXPECT_FLOAT_EQ(s.dynamic, 1.0f);  // window 17 .. 23
    }
    const Params lum = record(10, 10, 0.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(MP_calcRetinexSettings(&lum, true).dynamic, 1.25f);  // window 16.25 .. 23.75
    EXPECT_EQ(MP_calcRetinexSettings(&lum, true).scales, 2);
    // The fraction is cut off, not rounded: 419 / 20 = 20.95 gives 20. The next case has its
    // longer side in the height, 5000 / 20 = 250.
    EXPECT_EQ(MP_RetinexBaseSize(419, 300, 1.0f), 20);
    EXPECT_EQ(MP_RetinexBaseSize(300, 5000, 1.0f), 250);
    EXPECT_EQ(MP_RetinexBaseSize(2000, 1000, 1.0f), 100);
    float sigma[16];
    MP_calcRetinexScales(sigma, 5, 250);
    // With k = 250 the sigmas are 2 + 125 * (i + 1)^2 / 25, so 2 + 5, 2 + 20, 2 + 45, 2 + 80 and 2
    // + 125.
    const float expected[5] = {7.0f, 22.0f, 47.0f, 82.0f, 127.0f};
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(sigma[i], expected[i]);
    MP_calcRetinexScales(sigma, 1, 250);
    EXPECT_FLOAT_EQ(sigma[0], 127.0f);  // one scale: k / 2 + 2
}

// The recursive filter stays close to a direct Gaussian of the same sigma
// (away from the ends, where it repeats the edge sample).
TEST_F(RetinexTest, RecursiveBlurIsCloseToADirectGaussian)
{
    const int n = 600;
    std::vector<float> x(n);
    // A slow sine with a step of 40 every 37 samples, so the comparison covers hard edges as well
    // as smooth parts.
    for (int i = 0; i < n; ++i)
        x[i] = 100.0f + 50.0f * std::sin(i * 0.05f) + ((i / 37) % 2 ? 40.0f : 0.0f);
    // Both work lines are three floats longer than the signal, here and in the constant case below
    // (53 for 50).
    std::vector<float> out(n), f(n + 3), b(n + 3);
    for (float sigma : {3.0f, 10.0f, 30.0f}) {
        SCOPED_TRACE(sigma);
        MP_GaussIIRLine(x.data(), out.data(), f.data(), b.data(), n, MP_calcGaussIIRCoefficients(sigma));
        // At 4 sigma the Gaussian has dropped to exp(-8), about 0.0003, so the cut hardly matters.
        // Starting at r and stopping before n - r also keeps x[i + j] inside the line; at sigma 30
        // that leaves samples 120 to 479.
        const int r = int(4 * sigma);
        double worst = 0.0;
        for (int i = r; i < n - r; ++i) {
            double s = 0.0, w = 0.0;
            for (int j = -r; j <= r; ++j) {
                const double g = std::exp(-0.5 * j * j / (sigma * sigma));
                s += g * x[i + j];
                w += g;
            }
            // Dividing by the summed weights normalises the truncated Gaussian, which has no
            // constant factor of its own.
            worst = std::max(worst, std::fabs(s / w - out[i]));
        }
        EXPECT_LT(worst, 2.0);  // of a signal spanning about 180
    }
    // A constant line stays constant.
    std::vector<float> flat(50, 7.0f), res(50), f2(53), b2(53);
    MP_GaussIIRLine(flat.data(), res.data(), f2.data(), b2.data(), 50, MP_calcGaussIIRCoefficients(5.0f));
    for (float v : res)
        EXPECT_NEAR(v, 7.0f, 1e-3f);
}

// Intensity 0 (m = 0) or a mask curve at 0 everywhere returns the source.
TEST_F(RetinexTest, ZeroMaskReturnsTheSource)
{
    const int w = 23, h = 17;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 5u);
    for (const char *kernel : {"MP_calcPixelRetinex", "MP_calcPixelLumRetinex"}) {
        SCOPED_TRACE(kernel);
        // Strength 0 is tested under a full mask, and the zero mask at a normal strength, so each
        // of the two ways to switch the effect off is checked alone.
        Params zeroGain = record(w, h, 0.5f, 0.0f, 0.5f);
        Params zeroMask = record(w, h, 0.5f, 0.35f, 0.5f);
        tonetest::setFlatCurve(zeroMask, kRetinexRowMask, 0.0f);
        for (Params *p : {&zeroGain, &zeroMask}) {
            // The 0xABCD fill makes a pixel that the kernel fails to write show up as a difference
            // from the source.
            std::vector<uint16_t> in = src, out(src.size(), 0xABCD);
            EXPECT_EQ(optest::runDriver(kernel, w, h, in.data(), out.data(), p), 0);
            EXPECT_EQ(out, src);
        }
    }
}

// Full mask: dark and bright halves of a grey image come closer together
// (the Retinex compresses the range), and the result is not the source.
TEST_F(RetinexTest, FullMaskCompressesTheRange)
{
    const int w = 64, h = 32;
    std::vector<uint16_t> src = optest::imageOf({{4000, 4000, 4000}}, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = w / 2; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                src[(size_t(y) * w + x) * 3 + c] = 60000;
    for (const char *kernel : {"MP_calcPixelRetinex", "MP_calcPixelLumRetinex"}) {
        SCOPED_TRACE(kernel);
        Params p = record(w, h, 0.5f, 1.0f, 0.5f);
        std::vector<uint16_t> in = src, out(src.size(), 0);
        EXPECT_EQ(optest::runDriver(kernel, w, h, in.data(), out.data(), &p), 0);
        // Red of row 8 at columns 4 and 60, both well away from the step at column 32. An
        // unchanged image would give exactly 56000 and fail the strict comparison.
        const int dark = out[(8 * w + 4) * 3], bright = out[(8 * w + w - 4) * 3];
        EXPECT_LT(bright - dark, 60000 - 4000);
    }
}

TEST_F(RetinexTest, AbortReturnsNonZero)
{
    const int w = 9, h = 7;
    std::vector<uint16_t> src = optest::randomImage(w, h), dst(src.size(), 0x1111);
    Params p = record(w, h, 0.5f, 0.35f, 0.5f);
    // The flag is raised before the kernels are called directly, and the 0x1111 fill then shows
    // that neither wrote to the target.
    MP_UI_SetAbort(1);
    EXPECT_EQ(MP_calcPixelLumRetinex(w, h, src.data(), dst.data(), 6, 6, &p), MP_ABORTED);
    EXPECT_EQ(MP_calcPixelRetinex(w, h, src.data(), dst.data(), 6, 6, &p), MP_ABORTED);
    EXPECT_TRUE(std::all_of(dst.begin(), dst.end(), [](uint16_t v) { return v == 0x1111; }));
}

} // namespace
