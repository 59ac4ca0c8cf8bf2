// Morphology (erosion, dilation, doubling), error diffusion (artefact
// reduction, Floyd-Steinberg dithering), blur-kernel deblurring, the path
// blurs and adaptive gradient sharpening: the mappings of their controls,
// known values, neutral and flat cases, and preset values past the sliders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <set>
#include <vector>

#include "engine/core_progress.h"
#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "operators/detail/error_diffusion.h"
#include "operators/detail/gradient_sharpen.h"
#include "operators/detail/kernel_deblur.h"
#include "operators/detail/morphology.h"
#include "operators/detail/path_blur.h"
#include "tests/operators/layer_checks.h"
#include "tests/operators/operator_test_support.h"
#include "tests/operators/photo_checks.h"
#include "tests/operators/sweep_controls.h"

namespace {

// NaN fails every ordered comparison, so an ordinary range clamp can let it through. The mapping
// tests therefore list the result expected for it separately.
const float kNaN = std::numeric_limits<float>::quiet_NaN();

class PathDeblurTest : public ::testing::Test
{
protected:
    // Runs once for the whole suite, before its first test; the kernels need the engine
    // initialised.
    static void SetUpTestSuite()
    {
        MP_UI_Init("", 4);
        MP_UI_SetDebugOutput(0);
    }
    // Panorama mode is global and changes how the path blurs treat the image edges, so a test that
    // turns it on must not pass it to the next one.
    void TearDown() override { MP_UI_SetPanoramaMode(0); }
    optest::KernelFixture m_fixture{4};

    // The kernel at its catalogue defaults changed by `change`, run in place
    // on a copy of img.
    template <class ChangeFn>
    static std::vector<uint16_t> run(const char *kernel, const std::vector<uint16_t> &img, int w, int h,
                                     ChangeFn &&change, int *status = nullptr)
    {
        // The catalogue defaults come first and the caller's change second, so a test names only
        // the rows it cares about.
        Params p = sweep::controls(kernel, 0, w, h);
        change(p);
        std::vector<uint16_t> out = img;
        // Source and destination are the same buffer. A kernel that reads neighbours must
        // therefore not depend on pixels it has already overwritten.
        const int s = optest::runDriver(kernel, w, h, out.data(), out.data(), &p);
        // Given a status pointer, the caller judges the result itself; without one, anything but 0
        // fails the test here.
        if (status)
            *status = s;
        else
            EXPECT_EQ(s, 0) << kernel;
        return out;
    }
    static std::vector<uint16_t> run(const char *kernel, const std::vector<uint16_t> &img, int w, int h)
    {
        return run(kernel, img, w, h, [](Params &) {});
    }

    // Fills the curve row with six points (x, y) at x = 0, 0.2, ..., 1, all at the same height, so
    // the mask has one value for every input. Level 1 applies the effect everywhere, level 0
    // nowhere.
    static void flatMask(Params &p, int row, float level)
    {
        for (int k = 0; k < 6; ++k) {
            p.p[row][2 * k] = float(k) / 5.0f;
            p.p[row][2 * k + 1] = level;
        }
    }

    // Every sample kept as it is or up to `lower` units lower (each 0..1
    // round trip may lose one).
    static void expectKept(const std::vector<uint16_t> &in, const std::vector<uint16_t> &out, const char *what,
                           int lower = 1)
    {
        // The size check must be fatal, since the loop indexes both images. A fatal assertion
        // leaves only this helper; the calling test goes on.
        ASSERT_EQ(in.size(), out.size());
        for (size_t i = 0; i < in.size(); ++i)
            ASSERT_TRUE(out[i] <= in[i] && out[i] + lower >= in[i])
                << what << " sample " << i << ": " << in[i] << " -> " << out[i];
    }

    static std::vector<uint16_t> flat(int w, int h, uint16_t r, uint16_t g, uint16_t b)
    {
        return optest::imageOf({{r, g, b}}, w, h);
    }

    // levels needs one entry per pixel, row by row, each within 0..65535. The entry is written to
    // all three channels.
    static std::vector<uint16_t> grey(const std::vector<int> &levels, int w, int h)
    {
        std::vector<uint16_t> img(size_t(w) * h * 3);
        for (size_t i = 0; i < size_t(w) * h; ++i)
            for (int c = 0; c < 3; ++c)
                img[3 * i + c] = uint16_t(levels[i]);
        return img;
    }

    // Mean absolute difference of horizontal neighbours (channel 0).
    static double edgeEnergy(const std::vector<uint16_t> &img, int w, int h)
    {
        // Each row has w - 1 pairs, so w must be at least 2. The row 0, 10, 10, 30 gives (10 + 0 +
        // 20) / 3 = 10.
        double s = 0.0;
        for (int y = 0; y < h; ++y)
            for (int x = 1; x < w; ++x)
                s += std::abs(int(img[(size_t(y) * w + x) * 3]) - int(img[(size_t(y) * w + x - 1) * 3]));
        return s / double(h * (w - 1));
    }
};

// ---- Erosion, dilation, doubling ---------------------------------------------------

TEST_F(PathDeblurTest, MorphologyQualityLevels)
{
    // The values fit 1 + trunc(9 p), held to 1..10: 0.112 gives 1 + trunc(1.008) = 2. NaN falls to
    // the lowest level.
    const struct { float p; int q; } cases[] = {
        {0.0f, 1}, {1.0f, 10}, {0.112f, 2}, {0.223f, 3}, {-1.0f, 1}, {1e30f, 10}, {kNaN, 1}};
    for (const auto &c : cases)
        EXPECT_EQ(MP_MorphologyQuality(c.p), c.q) << c.p;
}

TEST_F(PathDeblurTest, ErodeAndDilateGrowDarkAndBrightAreas)
{
    // A bright centre among dark pixels. One erosion step: the centre's plane
    // value (14-bit weights) lies below its float luminance, so the centre
    // counts itself beside its eight darker neighbours, weighted 1, edges
    // exp(-(2d + 1) / 2), corners exp(-(2d + 1)), d = 0.98 * 0.75. One
    // dilation step makes every pixel bright (each window holds the centre).
    std::vector<int> levels(9, 1000);
    levels[4] = 60000;
    const std::vector<uint16_t> img = grey(levels, 3, 3);
    // Quality 0 means a single step, which keeps the result computable by hand; mask level 1 lets
    // the whole step through.
    auto once = [](Params &p) {
        p.p[kMorphRowQuality][0] = 0.0f;
        p.p[kMorphRowSharpness][0] = 0.75f;
        flatMask(p, kMorphRowMask, 1.0f);
    };
    // With d = 0.735, k is 1.235: an edge neighbour weighs 0.291, a corner 0.085, all eight
    // together about 1.502. The centre becomes (60000 + 1502) / 2.502, about 24584.
    const double k = (2.0 * 0.98 * 0.75 + 1.0) / 2.0;
    const double around = 4.0 * std::exp(-k) + 4.0 * std::exp(-2.0 * k);
    const int centre = int((60000.0 + 1000.0 * around) / (1.0 + around));
    // The eight dark pixels stay at 1000: erosion takes in darker neighbours, so the bright centre
    // does not count for them, and the others equal their own value.
    std::vector<int> eroded(9, 1000);
    eroded[4] = centre;
    const std::vector<uint16_t> out = run("MP_calcPixelErode", img, 3, 3, once);
    for (size_t i = 0; i < out.size(); ++i)
        EXPECT_NEAR(out[i], grey(eroded, 3, 3)[i], 1) << i;
    const std::vector<uint16_t> dilated = run("MP_calcPixelDilate", img, 3, 3, once);
    EXPECT_EQ(dilated, grey(std::vector<int>(9, 60000), 3, 3));
}

TEST_F(PathDeblurTest, MorphologyKeepsFlatImagesAndMaskedOutPixels)
{
    const std::vector<uint16_t> flatImg = flat(17, 9, 20000, 31000, 9000);
    const std::vector<uint16_t> noise = optest::randomImage(17, 9, 5u);
    for (const char *k : {"MP_calcPixelErode", "MP_calcPixelDilate", "MP_calcPixelDoppler"}) {
        SCOPED_TRACE(k);
        expectKept(flatImg, run(k, flatImg, 17, 9), "flat");
        expectKept(noise, run(k, noise, 17, 9, [](Params &p) { flatMask(p, kMorphRowMask, 0.0f); }), "mask 0");
        // The counterpart to mask 0: with the mask fully open the noise must change. Otherwise the
        // checks above would also pass for a kernel that does nothing.
        EXPECT_NE(run(k, noise, 17, 9, [](Params &p) { flatMask(p, kMorphRowMask, 1.0f); }), noise);
    }
}

TEST_F(PathDeblurTest, ErodeReportsEveryStep)
{
    // A static can be used by the lambda without a capture. It keeps its value between runs of the
    // test, hence the reset on its own line.
    static int reports;
    reports = 0;
    MP_SetCoreServices({[](int, float) { ++reports; }});
    MP_SetProgressRange(3, 0.0f, 1.0f);
    const std::vector<uint16_t> img = optest::randomImage(9, 7, 3u);
    // Quality 1 maps to ten steps (see MorphologyQualityLevels), and each step reports once.
    run("MP_calcPixelErode", img, 9, 7, [](Params &p) { p.p[kMorphRowQuality][0] = 1.0f; });
    MP_SetCoreServices({});
    EXPECT_EQ(reports, 10);
}

TEST_F(PathDeblurTest, BlendOpacityAndAreas)
{
    // Returns the function that sets up a kernel's controls. The name is compared as text, not by
    // pointer, and the temporary vector lives until copy_n has finished.
    auto defaults = [](const char *kernel) {
        return [kernel](Params &p) {
            catalogue::fillDefaults(*catalogue::find(sweep::entries(), kernel), &p);
            if (std::string(kernel) == "MP_calcPixelDirBlur")  // a horizontal path
                std::copy_n(std::vector<float>{0.2f, 0.5f, 0.8f, 0.5f}.data(), 4, p.p[kDirRowLine]);
        };
    };
    layertest::expectLayerComposition({"MP_calcPixelErode", kMorphRowCombo, defaults("MP_calcPixelErode")});
    layertest::expectLayerComposition({"MP_calcPixelDoppler", kMorphRowCombo, defaults("MP_calcPixelDoppler")});
    layertest::expectLayerComposition({"MP_calcPixelDirBlur", kDirRowCombo, defaults("MP_calcPixelDirBlur")});
    layertest::expectLayerComposition(
        {"MP_calcPixelGradientSharpen", kGradSharpRowCombo, defaults("MP_calcPixelGradientSharpen")});
}

// ---- Artefact reduction, dithering ----------------------------------------------------

TEST_F(PathDeblurTest, DitherLevels)
{
    const struct { float p, span, L, tol; } cases[] = {
        {0.0f, 65503.0f, 65535.0f, 0.0f},  {1.0f, 65503.0f, 32.0f, 0.0f},  {0.5f, 65503.0f, 77.4f, 0.1f},
        {0.0f, 65521.0f, 65535.0f, 0.0f},  {1.0f, 65521.0f, 14.0f, 0.0f},  {0.5f, 65521.0f, 59.4f, 0.1f},
        {1e30f, 65503.0f, 32.0f, 0.0f},    {-1.0f, 65503.0f, 32.0f, 0.0f}, {kNaN, 65503.0f, 32.0f, 0.0f}};
    // The values fit 65535 - span * p^0.001, which explains the steep start: halfway along the
    // slider only about 77 levels are left. The span sets the coarsest result, 65535 - 65503 = 32
    // or 65535 - 65521 = 14. Values out of range and NaN land on the coarse end, not on 65535.
    for (const auto &c : cases)
        EXPECT_NEAR(MP_DitherLevels(c.p, c.span), c.L, c.tol) << c.p << " " << c.span;
}

TEST_F(PathDeblurTest, DitherAtFullIntensityGivesOnly33Levels)
{
    // Level l is stored as trunc(l * 65535 / 32), for example 30 as 61439 and 31 as 63487.
    std::set<int> allowed;
    for (int l = 0; l <= 32; ++l)
        allowed.insert(int(l * 2047.96875));
    const int w = 64, h = 48;
    const std::vector<uint16_t> img = optest::randomImage(w, h, 77u);
    const std::vector<uint16_t> out =
        run("MP_calcPixelDitherFS", img, w, h, [](Params &p) { p.p[kDitherRowIntensity][0] = 1.0f; });
    std::set<int> seen;
    for (uint16_t v : out) {
        ASSERT_TRUE(allowed.count(v)) << v;
        seen.insert(v);
    }
    // Membership alone would also hold for an all-black result; the noise has to reach most of the
    // 33 levels.
    EXPECT_GT(seen.size(), 20u);
}

TEST_F(PathDeblurTest, DitherDiffusesTheErrorRightAndDown)
{
    // 1000 quantises to level 0 with error 7 (of 512); 63000 alone is level 30,
    // with 7/16 or 5/16 of 63000 * 7 / 128 added it becomes level 31.
    const struct { int w, h; std::vector<int> in, out; } cases[] = {
        {2, 1, {1000, 63000}, {0, 63487}},
        {1, 2, {1000, 63000}, {0, 63487}},
        {1, 1, {63000}, {61439}},
        {2, 1, {65535, 0}, {65535, 0}},
    };
    // In numbers: 63000 * 7 / 128 is about 3445. To the right 7/16 of it gives 64507, below 5/16
    // gives 64077, both past the 63487 where level 31 begins. In the last case 65535 is exactly
    // level 32, leaves no error, and the black pixel beside it stays 0.
    for (const auto &c : cases) {
        const std::vector<uint16_t> out =
            run("MP_calcPixelDitherFS", grey(c.in, c.w, c.h), c.w, c.h,
                [](Params &p) { p.p[kDitherRowIntensity][0] = 1.0f; });
        EXPECT_EQ(out, grey(c.out, c.w, c.h)) << c.w << "x" << c.h << " " << c.in[0];
    }
}

TEST_F(PathDeblurTest, DitherPixelOutsideTheAreasPassesNoError)
{
    // Dark columns 0..15, bright 16..19; the area covers columns 16..18 only,
    // so column 15 passes no error to column 16, which stays level 30.
    const int w = 20;
    std::vector<int> levels(w, 1000);
    for (int x = 16; x < w; ++x)
        levels[x] = 63000;
    const std::vector<uint16_t> out = run("MP_calcPixelDitherFS", grey(levels, w, 1), w, 1, [](Params &p) {
        p.p[kDitherRowIntensity][0] = 1.0f;
        tonetest::setArea(p, kDitherRowAreas, 1.0f, 0.08f, 2.0f, 0.85f, 0.5f);
    });
    EXPECT_TRUE(out[15 * 3] == 1000 || out[15 * 3] == 999) << out[15 * 3];
    // Level 30 (61439), mixed by an area weight just below 1; level 31 would be 63487.
    EXPECT_NEAR(out[16 * 3], 61439, 2);
}

TEST_F(PathDeblurTest, ZeroIntensityAndFlatImagesKeepTheirValues)
{
    // Intensity 0 still quantises, but to 65535 levels, so each sample may lose up to two units
    // and never gains one.
    const std::vector<uint16_t> noise = optest::randomImage(23, 11, 8u);
    // Two round trips: the level trunc(s * 65535) and its value l / 65535.
    expectKept(noise, run("MP_calcPixelDitherFS", noise, 23, 11, [](Params &p) { p.p[kDitherRowIntensity][0] = 0; }),
               "DitherFS 0", 2);
    const std::vector<uint16_t> flatImg = flat(23, 11, 12345, 40000, 777);
    expectKept(flatImg, run("MP_calcPixelRemoveArtifacts", flatImg, 23, 11), "flat RemoveArtifacts", 2);
    // One pixel wide: only the level U = 0, so F is the input.
    const std::vector<uint16_t> column = optest::randomImage(1, 31, 9u);
    expectKept(column, run("MP_calcPixelRemoveArtifacts", column, 1, 31), "one column", 2);
}

TEST_F(PathDeblurTest, RemoveArtifactsSmoothsFlatNoise)
{
    // Small noise on a flat grey has a tiny variance: the multi-scale mean
    // replaces it, so the spread around the grey shrinks.
    const int w = 40, h = 30;
    std::vector<uint16_t> img(size_t(w) * h * 3);
    // A fixed seed makes the noise the same on every run; the unsigned product wraps by
    // definition. The top four bits give 0..15, so the samples lie in 29992..30007, drawn
    // separately for each channel.
    uint32_t s = 1u;
    for (uint16_t &v : img) {
        s = s * 1664525u + 1013904223u;
        v = uint16_t(30000 + int(s >> 28) - 8);
    }
    const std::vector<uint16_t> out =
        run("MP_calcPixelRemoveArtifacts", img, w, h, [](Params &p) { p.p[kArtifactRowCorrection][0] = 1.0f; });
    // Mean absolute deviation from the image's own mean (the requantisation
    // may lower every value by a level or two).
    auto spread = [](const std::vector<uint16_t> &v) {
        double m = 0.0, d = 0.0;
        for (uint16_t x : v)
            m += x;
        m /= double(v.size());
        for (uint16_t x : v)
            d += std::abs(double(x) - m);
        return d / double(v.size());
    };
    // The correction has to remove at least half of the deviation; a result that merely shifts all
    // values would leave the spread as it was.
    EXPECT_LT(spread(out), 0.5 * spread(img));
}

// ---- Blur-kernel deblurring ----------------------------------------------------------------

TEST_F(PathDeblurTest, DeblurRadii)
{
    // The first radius fits 50 * shake, held to 1..50: 0.5 gives 25, 3.0 stops at 50. A higher
    // fineness makes the radii fall more slowly and so adds passes, from 2 at fineness 0 to 12 at
    // 1. The list must keep falling for any input, or the deblurring would not end.
    const struct { float shake, fineness; std::vector<int> radii; } cases[] = {
        {0.5f, 0.499f, {25, 12, 6, 3, 1}},
        {0.0f, 0.499f, {1}},
        {0.5f, 0.0f, {25, 5}},
        {0.5f, 1.0f, {25, 20, 16, 13, 10, 8, 6, 5, 4, 3, 2, 1}},
        {3.0f, 0.499f, {50, 24, 12, 6, 3, 1}},                 // a preset's 3.0: the storage limit
        {0.5f, 2.0f, {25, 20, 16, 13, 10, 8, 6, 5, 4, 3, 2, 1}},  // "Feinheit" past 4/3 still ends
        {kNaN, kNaN, {1}},
        {-1.0f, -1.0f, {1}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MP_KernelSharpenRadii(c.shake, c.fineness, 1.0f), c.radii) << c.shake << " " << c.fineness;
    // A preview halves the first radius.
    EXPECT_EQ(MP_KernelSharpenRadii(0.5f, 0.499f, 0.5f).front(), 13);
}

TEST_F(PathDeblurTest, DeblurLeavesFlatTinyAndUnsharpenedImages)
{
    // These cases demand identical bytes, not the one unit of loss that expectKept() allows: where
    // there is nothing to sharpen, the image must not even pass through a 0..1 round trip.
    const std::vector<uint16_t> flatImg = flat(64, 48, 30000, 20000, 10000);
    const std::vector<uint16_t> noise = optest::randomImage(64, 48, 10u);
    // Three columns are too few for the kernel search, so the image has to come back unchanged.
    const std::vector<uint16_t> narrow = optest::randomImage(3, 40, 11u);
    for (const char *k : {"MP_calcPixelKernelSharpen", "MP_calcPixelKernelRGBSharpen"}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(run(k, flatImg, 64, 48), flatImg);
        EXPECT_EQ(run(k, noise, 64, 48, [](Params &p) { p.p[kDeblurRowStrength][0] = 0.0f; }), noise);
        EXPECT_EQ(run(k, narrow, 3, 40), narrow);
        // "Feinheit" 1: twelve passes over a flat image, nothing kept.
        EXPECT_EQ(run(k, flatImg, 64, 48, [](Params &p) { p.p[kDeblurRowFineness][0] = 1.0f; }), flatImg);
    }
}

TEST_F(PathDeblurTest, DeblurRaisesTheContrastOfABlurredEdge)
{
    // Vertical stripes blurred horizontally by a 5-pixel box: the kernel found
    // is horizontal, and the correction steepens the stripes' edges.
    const int w = 96, h = 64;
    std::vector<int> sharp(size_t(w) * h), blurred(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            sharp[size_t(y) * w + x] = (x / 12) % 2 ? 45000 : 15000;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int s = 0;
            // The clamp repeats the border columns. At the edge between columns 11 and 12 the step
            // from 15000 to 45000 turns into 15000, 21000, 27000, 33000, 39000, 45000 over columns
            // 9 to 14.
            for (int d = -2; d <= 2; ++d)
                s += sharp[size_t(y) * w + std::clamp(x + d, 0, w - 1)];
            blurred[size_t(y) * w + x] = s / 5;
        }
    const std::vector<uint16_t> img = grey(blurred, w, h);
    for (const char *k : {"MP_calcPixelKernelSharpen", "MP_calcPixelKernelRGBSharpen"}) {
        const std::vector<uint16_t> out = run(k, img, w, h);
        // A ramp and a step of the same height have the same sum of differences, so a steeper edge
        // alone does not raise edgeEnergy(). The 5 % gain needs added swings, such as values
        // passing the plateaus on either side of an edge.
        EXPECT_GT(edgeEnergy(out, w, h), 1.05 * edgeEnergy(img, w, h)) << k;
    }
}

// ---- Path blurs -------------------------------------------------------------------------

TEST_F(PathDeblurTest, PathSampleCounts)
{
    // The radial counts fit 200 * length * scale, at most 200. Here 0 samples is a valid answer
    // and leaves the pixel as it is, whereas a directional path has at least one sample, the pixel
    // itself.
    EXPECT_EQ(MP_RadialBlurSampleCount(0.3f, 1.0f), 60);
    EXPECT_EQ(MP_RadialBlurSampleCount(0.3f, 0.5f), 30);
    EXPECT_EQ(MP_RadialBlurSampleCount(1e30f, 1.0f), 200);
    EXPECT_EQ(MP_RadialBlurSampleCount(-1.0f, 1.0f), 0);
    EXPECT_EQ(MP_RadialBlurSampleCount(kNaN, 1.0f), 0);
    // The catalogue line on 3000 x 2000: a path of 158 samples, step 1.
    EXPECT_EQ(MP_DirPathSampleCount(158, 500), 158);
    EXPECT_EQ(MP_DirPathSampleCount(0, 500), 1);
    EXPECT_EQ(MP_DirPathSampleCount(900, 500), 500);
    EXPECT_EQ(MP_DirPathSampleCount(2750, 500), 250);  // step 2 from 1256 on
}

TEST_F(PathDeblurTest, DirBlurAveragesAlongTheLine)
{
    // Columns of value 100 x; a horizontal path 4 pixels long samples x - 2 ..
    // x + 1, whose mean is 100 x - 50.
    const int w = 80, h = 5;
    std::vector<int> ramp(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            ramp[size_t(y) * w + x] = 100 * x + 1000;
    // For x = 10 the samples are columns 8 to 11 with 1800, 1900, 2000 and 2100, mean 1950 = 100 *
    // 10 + 950. The four samples do not lie evenly around the pixel, hence the shift of -50.
    const std::vector<uint16_t> out = run("MP_calcPixelDirBlur", grey(ramp, w, h), w, h, [](Params &p) {
        p.p[kDirRowStrength][0] = 0.0f;
        std::copy_n(std::vector<float>{0.4f, 0.5f, 0.6f, 0.5f}.data(), 4, p.p[kDirRowLine]);
        flatMask(p, kDirRowMask, 1.0f);
    });
    for (int y = 0; y < h; ++y)
        for (int x = 2; x < w - 2; ++x)
            EXPECT_NEAR(out[(size_t(y) * w + x) * 3], 100 * x + 950, 1) << x << "," << y;
}

TEST_F(PathDeblurTest, PathBlurEdgeCases)
{
    const std::vector<uint16_t> noise = optest::randomImage(31, 17, 12u);
    // Both ends of the line are the same point, so any change in the output comes from the
    // strength row and not from the blur.
    auto zeroLine = [](float strength) {
        return [strength](Params &p) {
            p.p[kDirRowStrength][0] = strength;
            std::copy_n(std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f}.data(), 4, p.p[kDirRowLine]);
            flatMask(p, kDirRowMask, 1.0f);
        };
    };
    // A line of length 0: one sample, the pixel itself.
    expectKept(noise, run("MP_calcPixelDirSharpen", noise, 31, 17, zeroLine(1.0f)), "DirSharpen, no length");
    expectKept(noise, run("MP_calcPixelDirBlur", noise, 31, 17, zeroLine(0.0f)), "DirBlur, no length, no glow");
    // Glow 1 on a flat 0.5: gamma = 0.707 * 0.5.
    const std::vector<uint16_t> half = run("MP_calcPixelDirBlur", flat(9, 9, 32768, 32768, 32768), 9, 9,
                                           zeroLine(1.0f));
    // 0.3535 * 65535 is about 23167, well below the input of 32768, so an ignored glow would be
    // noticed.
    for (uint16_t v : half)
        ASSERT_NEAR(v, 0.3535 * 65535, 2);
    // "Länge" 0: no sample, every pixel keeps its colour.
    expectKept(noise, run("MP_calcPixelRadialBlur", noise, 31, 17, [](Params &p) { p.p[kRadialRowLength][0] = 0; }),
               "RadialBlur without samples");
    expectKept(flat(31, 17, 5000, 6000, 7000), run("MP_calcPixelRadialBlur", flat(31, 17, 5000, 6000, 7000), 31, 17),
               "RadialBlur, flat");
}

TEST_F(PathDeblurTest, PanoramaPathsWrapAroundTheWidth)
{
    // Bright right columns: in panorama mode the path of the left column
    // reaches them across the edge.
    const int w = 40, h = 3;
    std::vector<int> levels(size_t(w) * h, 1000);
    for (int y = 0; y < h; ++y)
        for (int x = w - 4; x < w; ++x)
            levels[size_t(y) * w + x] = 60000;
    auto controls = [](Params &p) {
        p.p[kDirRowStrength][0] = 0.0f;
        std::copy_n(std::vector<float>{0.4f, 0.5f, 0.6f, 0.5f}.data(), 4, p.p[kDirRowLine]);
        flatMask(p, kDirRowMask, 1.0f);
    };
    const std::vector<uint16_t> plain = run("MP_calcPixelDirBlur", grey(levels, w, h), w, h, controls);
    // Only the mode differs between the two runs. The plain one has to come first, as the mode
    // stays on until TearDown().
    MP_UI_SetPanoramaMode(1);
    const std::vector<uint16_t> pano = run("MP_calcPixelDirBlur", grey(levels, w, h), w, h, controls);
    // Without wrapping the left column sees dark pixels only; the one unit is lost in the 0..1
    // round trip.
    EXPECT_EQ(plain[0], 1000 - 1);
    EXPECT_GT(pano[0], 10000);
    // In the middle of the image the path never reaches an edge, so the mode must make no
    // difference there.
    EXPECT_EQ(pano[3 * (w / 2)], plain[3 * (w / 2)]);
}

// The shared sample offsets give the per-pixel walk's bytes on the
// photograph: the catalogue line, lines with fractional ends in other
// directions, a path longer than 1000 pixels (step 2), a shortened path
// (preview scale), and panorama wrapping.
TEST_F(PathDeblurTest, PathOffsetsGiveThePerPixelWalkBytesOnAPhotograph)
{
    // The photograph is prepared with vips; where that tool is absent the test is skipped instead
    // of failing.
    if (!phototest::haveVips())
        GTEST_SKIP() << "vips not installed";
    int w = 0, h = 0;
    const std::vector<uint16_t> src = phototest::oldHouse257(::testing::TempDir(), "dirpath", &w, &h);
    ASSERT_FALSE(src.empty());
    struct Case
    {
        float line[4];
        float psf;
        bool pano;
    };
    const Case cases[] = {{{0.4f, 0.55f, 0.6f, 0.45f}, 1.0f, false},   {{0.137f, 0.71f, 0.291f, 0.0333f}, 1.0f, false},
                          {{0.9f, 0.123f, 0.05f, 0.877f}, 1.0f, false}, {{-2.3f, 0.4f, 4.7f, 0.6f}, 1.0f, false},
                          {{0.31f, 0.52f, 0.67f, 0.41f}, 0.37f, false}, {{0.2f, 0.45f, 0.9f, 0.55f}, 1.0f, true},
                          {{0.5f, 0.1f, 0.5001f, 0.9f}, 1.0f, false}};
    for (const char *kernel : {"MP_calcPixelDirBlur", "MP_calcPixelDirSharpen"})
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << kernel << " line " << c.line[0] << " " << c.line[1] << " "
                                            << c.line[2] << " " << c.line[3] << " pano " << c.pano);
            MP_UI_SetPanoramaMode(c.pano ? 1 : 0);
            std::vector<uint16_t> results[2];
            for (int walk = 0; walk < 2; ++walk) {
                // Pass 0 uses the shared offsets, pass 1 the walk for each pixel. The switch is
                // global, so it is set back to true after the pair.
                MP_SetDirPathOffsets(walk == 0);
                Params p = sweep::controls(kernel, 0, w, h);
                std::copy_n(c.line, 4, p.p[kDirRowLine]);
                p.previewscalingfactor = c.psf;
                results[walk].assign(src.size(), 0);
                // Each pass gets its own copy of the photograph, so both start from the same bytes
                // whatever the driver does with its input buffer.
                std::vector<uint16_t> in = src;
                EXPECT_EQ(optest::runDriver(kernel, w, h, in.data(), results[walk].data(), &p), 0);
            }
            MP_SetDirPathOffsets(true);
            // No tolerance: an offset rounded differently from the walk would pick another pixel
            // and show up here.
            EXPECT_TRUE(results[0] == results[1]);
        }
}

// ---- Adaptive gradient sharpening ---------------------------------------------------------------

TEST_F(PathDeblurTest, GradientSharpenMappings)
{
    // The radius fits 25 p rounded up at the half (12.5 to 13) and is held to 1..25. Each of the
    // three mappings has a lower bound that also catches NaN; the upper bounds keep loops finite
    // for a preset value such as 1e30.
    EXPECT_EQ(MP_GradientSharpenRadius(0.5f, 1.0f), 13);
    EXPECT_EQ(MP_GradientSharpenRadius(-1.0f, 1.0f), 1);
    EXPECT_EQ(MP_GradientSharpenRadius(kNaN, 1.0f), 1);
    EXPECT_EQ(MP_GradientSharpenRadius(1e30f, 1.0f), 25);
    EXPECT_EQ(MP_GradientSharpenSmoothSize(3000, 0.5f), 1125);
    EXPECT_EQ(MP_GradientSharpenSmoothSize(3000, 0.0f), 3);
    EXPECT_EQ(MP_GradientSharpenSmoothSize(3000, kNaN), 3);
    EXPECT_EQ(MP_GradientSharpenLineSamples(16.0f), 4);
    EXPECT_EQ(MP_GradientSharpenLineSamples(0.0f), 1);
    EXPECT_EQ(MP_GradientSharpenLineSamples(1e30f), 256);
    EXPECT_EQ(MP_GradientSharpenLineSamples(kNaN), 1);
}

TEST_F(PathDeblurTest, GradientSharpenFlatAndZeroStrength)
{
    const std::vector<uint16_t> flatImg = flat(21, 13, 20000, 40000, 60000);
    expectKept(flatImg, run("MP_calcPixelGradientSharpen", flatImg, 21, 13), "flat");
    // Black is the case where a ratio between colours has no value. It must come back as exact
    // zeros; the usual loss of one unit cannot occur below 0.
    const std::vector<uint16_t> black = flat(5, 5, 0, 0, 0);
    EXPECT_EQ(run("MP_calcPixelGradientSharpen", black, 5, 5), black);
    // Strength 0: sharp = c0 and the colour correction gives c0 back, up to
    // the rounding of its normalisation.
    const std::vector<uint16_t> noise = optest::randomImage(21, 13, 14u);
    const std::vector<uint16_t> out = run("MP_calcPixelGradientSharpen", noise, 21, 13,
                                          [](Params &p) { p.p[kGradSharpRowStrength][0] = 0.0f; });
    // The tolerance runs both ways, unlike in expectKept(), since the normalisation can also round
    // upwards.
    for (size_t i = 0; i < noise.size(); ++i)
        ASSERT_NEAR(out[i], noise[i], 2) << i;
}

// ---- Preset values past the sliders ------------------------------------------------------------------

TEST_F(PathDeblurTest, PresetValuesPastTheSlidersReturn)
{
    struct Case
    {
        const char *kernel;
        // Written over the defaults into column 0 of each row, with no clamp on the way, just as a
        // preset can hold them.
        std::vector<std::pair<int, float>> rows;  // slider row, value
        bool pano;
    };
    const Case cases[] = {
        {"MP_calcPixelKernelSharpen", {{kDeblurRowShake, 3.0f}, {kDeblurRowFineness, 2.0f}}, false},
        {"MP_calcPixelKernelRGBSharpen", {{kDeblurRowShake, 3.0f}, {kDeblurRowFineness, 2.0f}}, false},
        {"MP_calcPixelRadialBlur", {{kRadialRowLength, 1e30f}}, false},
        {"MP_calcPixelGradientSharpen", {{kGradSharpRowRadius, -1.0f}, {kGradSharpRowStrength, -1.0f}}, false},
        {"MP_calcPixelGradientSharpen", {{kGradSharpRowRadius, kNaN}, {kGradSharpRowStrength, kNaN},
                                         {kGradSharpRowSmoothing, kNaN}}, false},
        {"MP_calcPixelGradientSharpen", {{kGradSharpRowStrength, 1e30f}, {kGradSharpRowSmoothing, 1e30f}}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kernel);
        const std::vector<uint16_t> img = optest::randomImage(211, 157, 15u);
        // The start value differs from 0, so the check below fails if run() never stores a status.
        // Only the return is tested; the pixels are not compared.
        int status = -99;
        run(c.kernel, img, 211, 157, [&](Params &p) {
            for (const auto &r : c.rows)
                p.p[r.first][0] = r.second;
        }, &status);
        EXPECT_EQ(status, 0);
    }
    // A panorama line spanning eleven widths.
    MP_UI_SetPanoramaMode(1);
    // The line runs from -5 to 6 widths, so sample columns must be wrapped by more than one width,
    // on the negative side too.
    for (const char *k : {"MP_calcPixelDirBlur", "MP_calcPixelDirSharpen"}) {
        const std::vector<uint16_t> img = optest::randomImage(97, 31, 16u);
        const std::vector<uint16_t> out = run(k, img, 97, 31, [](Params &p) {
            std::copy_n(std::vector<float>{-5.0f, 0.5f, 6.0f, 0.5f}.data(), 4, p.p[kDirRowLine]);
        });
        EXPECT_NE(out, img) << k;
    }
}

TEST_F(PathDeblurTest, EverySliderOutOfRangeReturnsAStatus)
{
    const char *const kernels[] = {
        "MP_calcPixelErode",         "MP_calcPixelDilate",          "MP_calcPixelDoppler",
        "MP_calcPixelRemoveArtifacts", "MP_calcPixelDitherFS",      "MP_calcPixelKernelSharpen",
        "MP_calcPixelKernelRGBSharpen", "MP_calcPixelDirBlur",      "MP_calcPixelDirSharpen",
        "MP_calcPixelRadialBlur",    "MP_calcPixelGradientSharpen"};
    const float values[] = {-1.0f, 2.0f, 1e30f, kNaN};
    for (const char *kernel : kernels) {
        // rowOrder() lists the controls in the order of the Params rows, so an index into this
        // list is also the row to write.
        const std::vector<catalogue::Control> rows =
            catalogue::rowOrder(*catalogue::find(sweep::entries(), kernel));
        for (const float v : values) {
            // The 1 x 1 image has no neighbours at all, which tests window, path and table sizes
            // at their smallest.
            for (const auto &sz : {std::pair<int, int>{37, 23}, {1, 1}}) {
                SCOPED_TRACE(testing::Message() << kernel << " at " << v << " " << sz.first << "x" << sz.second);
                int status = -99;
                run(kernel, optest::randomImage(sz.first, sz.second, 99u), sz.first, sz.second, [&](Params &p) {
                    // Sliders take one value and lines four coordinates. Combo, spline, colour and
                    // geometry rows keep their defaults, so each failure can be traced to a slider
                    // or a line.
                    for (size_t r = 0; r < rows.size(); ++r)
                        if (rows[r].kind == catalogue::Slider || rows[r].kind == catalogue::Line)
                            std::fill_n(p.p[r], rows[r].kind == catalogue::Line ? 4 : 1, v);
                }, &status);
                EXPECT_EQ(status, 0);
            }
        }
    }
}

} // namespace
