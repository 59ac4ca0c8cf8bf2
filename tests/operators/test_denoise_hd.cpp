// HD luminance denoise by kernel name: quality tables, the mask and strength
// limits, noise actually reduced, 1x1, in place, areas.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "operators/detail/denoise_hd.h"
#include "operators/operator_frame.h"
#include "tests/operators/operator_test_support.h"
#include "tests/operators/photo_checks.h"
#include "tests/operators/tone_run_checks.h"

namespace {

// Runs the HD denoise kernels by name and checks them against the source image, against each
// other's code paths and by how much noise remains. The record comes from hdRecord, which hides
// that the iterative kernel has one row more, and runHD passes it through the driver. Where no
// denoising may happen, the expected image is the source sent through the float conversion by
// throughFloat; where it must happen, spread measures the noise before and after. The last test
// switches a program-wide path setting and turns it back on after each case.
const char *const kLumHD = "MP_calcPixelDeNoiseLumHD";
const char *const kIterHD = "MP_calcPixelDeNoiseLumIterHD";
const char *const kUHD = "MP_calcPixelDeNoiseLumUHD";

TEST(DeNoiseLumHD, QualityTables)
{
    struct Case
    {
        const char *kernel;
        float quality;
        int K, R;
    } cases[] = {
        {kLumHD, 1.0f, 2, 10}, {kIterHD, 1.0f, 1, 10},  {kUHD, 1.0f, 2, 20},
        {kLumHD, 0.223f, 2, 3}, {kUHD, 0.5f, 2, 15},    {kLumHD, 0.0f, 1, 1},
        {kLumHD, 7.0f, 2, 10},  {kLumHD, -3.0f, 1, 1},
    };
    for (const Case &c : cases) {
        // Quality outside 0 to 1 gives the shape of the nearer end: 7.0 yields 2 and 10 like 1.0,
        // and -3.0 yields 1 and 1 like 0.0.
        const MP_HDDenoiseShape s = MP_DeNoiseLumHDShape(c.kernel, c.quality);
        EXPECT_EQ(s.patchRadius, c.K) << c.kernel << " " << c.quality;
        EXPECT_EQ(s.searchRadius, c.R) << c.kernel << " " << c.quality;
    }
}

// Rows: sharpness, quality, [iterations,] mask, combo, areas.
Params hdRecord(const char *kernel, int w, int h, float sharpness, float quality, float mask = 1.0f,
                float opacity = 100.0f)
{
    Params p = optest::makeRecord(w, h);
    // The names are compared as text, since comparing the pointers would depend on which constant
    // the caller passed.
    const bool iterative = std::string(kernel) == kIterHD;
    // The three share their first two rows (the header holds them together).
    static_assert(int(kLumIterHDRowSharpness) == int(kLumHDRowSharpness) &&
                      int(kLumIterHDRowQuality) == int(kLumHDRowQuality),
                  "sharpness and quality rows");
    p.p[kLumHDRowSharpness][0] = sharpness;
    p.p[kLumHDRowQuality][0] = quality;
    // Only the iterative kernel has this row. It pushes mask and combo one row down, from 2 and 3
    // to 3 and 4, so writing it for another kernel would land in that kernel's mask.
    if (iterative)
        p.p[kLumIterHDRowIterations][0] = 0.05f;
    tonetest::setFlatCurve(p, iterative ? int(kLumIterHDRowMask) : int(kLumHDRowMask), mask);
    tonetest::setCombo(p, iterative ? int(kLumIterHDRowCombo) : int(kLumHDRowCombo), 0.0f, opacity);
    return p;
}

std::vector<uint16_t> runHD(const char *kernel, std::vector<uint16_t> img, int w, int h, Params p)
{
    std::vector<uint16_t> out(img.size(), 0xABCD);
    EXPECT_EQ(optest::runDriver(kernel, w, h, img.data(), out.data(), &p), 0);
    return out;
}

// Expected image for pixels that pass through undenoised. The conversion to float and back may
// shift a value by a unit, so an exact comparison with the raw source could fail.
std::vector<uint16_t> throughFloat(const std::vector<uint16_t> &img)
{
    std::vector<uint16_t> out(img.size());
    for (size_t i = 0; i < img.size(); ++i)
        out[i] = MP_ToU16(MP_ToFloat(img[i]));
    return out;
}

TEST(DeNoiseLumHD, SourceComesBackWhereNothingIsSimilarOrMasked)
{
    optest::KernelFixture fixture{4};
    const int w = 19, h = 13;
    const std::vector<uint16_t> noise = optest::randomImage(w, h, 11);
    for (const char *k : {kLumHD, kIterHD, kUHD}) {
        // Mask curve 0: the float plane converted back.
        EXPECT_EQ(runHD(k, noise, w, h, hdRecord(k, w, h, 0.8f, 0.5f, 0.0f)), throughFloat(noise)) << k;
        // Strength 0: h = 1e-6, no other candidate of random noise comes close.
        EXPECT_EQ(runHD(k, noise, w, h, hdRecord(k, w, h, 0.0f, 0.5f)), throughFloat(noise)) << k;
        // 1x1: the pixel is its only candidate.
        const std::vector<uint16_t> one = {40000, 1234, 65535};
        tonetest::expectNear(runHD(k, one, 1, 1, hdRecord(k, 1, 1, 1.0f, 1.0f)), one, 1, k);
    }
}

// Standard deviation over all samples, the three channels taken together, as the root of the mean
// square less the squared mean. For 1 and 3 this is sqrt(5 - 4) = 1. The image must not be empty,
// because the sums are divided by its size.
double spread(const std::vector<uint16_t> &img)
{
    double sum = 0, sq = 0;
    for (uint16_t v : img) {
        sum += v;
        sq += double(v) * v;
    }
    const double n = double(img.size()), m = sum / n;
    return std::sqrt(sq / n - m * m);
}

TEST(DeNoiseLumHD, ReducesNoiseOnAFlatFieldAndRunsInPlace)
{
    optest::KernelFixture fixture{4};
    const int w = 40, h = 30;
    std::vector<uint16_t> img = optest::randomImage(w, h, 3);
    // Folds the random values into 30000 to 30599, a flat field with a deviation of about 173, so
    // the result has to come below about 139.
    for (uint16_t &v : img)
        v = uint16_t(30000 + v % 600);
    for (const char *k : {kLumHD, kIterHD, kUHD}) {
        const std::vector<uint16_t> out = runHD(k, img, w, h, hdRecord(k, w, h, 1.0f, 0.223f));
        EXPECT_LT(spread(out), 0.8 * spread(img)) << k;
        // The search reads neighbours around each pixel, so a kernel that read back its own output
        // would differ here from the run with separate buffers.
        std::vector<uint16_t> inPlace = img;
        Params p = hdRecord(k, w, h, 1.0f, 0.223f);
        ASSERT_EQ(optest::runDriver(k, w, h, inPlace.data(), inPlace.data(), &p), 0);
        EXPECT_EQ(inPlace, out) << k;
    }
}

TEST(DeNoiseLumHD, PixelsOutsideEveryAreaPassThroughTheFloatPlane)
{
    optest::KernelFixture fixture{4};
    const int w = 30, h = 20;
    std::vector<uint16_t> img = optest::randomImage(w, h, 5);
    Params p = hdRecord(kLumHD, w, h, 1.0f, 0.223f);
    // Row 4 holds the areas of kLumHD, after sharpness, quality, mask and combo; the iterative
    // kernel would need row 5. The checked pixel is the top left corner, which lies outside this
    // area.
    tonetest::setArea(p, 4, 1.0f, 0.05f, 0.05f, 0.5f, 0.5f);
    const std::vector<uint16_t> out = runHD(kLumHD, img, w, h, p);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(out[k], MP_ToU16(MP_ToFloat(img[k])));
}

} // namespace

namespace {

const char *const kChromaHD = "MP_calcPixelDeNoiseHD";

// The same pass-through and noise checks for the kernel that treats the channels separately. It
// uses the record layout without the iterations row.
TEST(DeNoiseHD, PassThroughCasesAndNoiseReduction)
{
    optest::KernelFixture fixture{4};
    const int w = 23, h = 17;
    const std::vector<uint16_t> noise = optest::randomImage(w, h, 13);
    EXPECT_EQ(runHD(kChromaHD, noise, w, h, hdRecord(kChromaHD, w, h, 0.8f, 0.5f, 0.0f)), throughFloat(noise));
    EXPECT_EQ(runHD(kChromaHD, noise, w, h, hdRecord(kChromaHD, w, h, 0.0f, 0.5f)), throughFloat(noise));
    const std::vector<uint16_t> one = {40000, 1234, 65535};
    tonetest::expectNear(runHD(kChromaHD, one, 1, 1, hdRecord(kChromaHD, 1, 1, 1.0f, 1.0f)), one, 1, "1x1");

    // Each channel averages by its own patch agreement: a flat, slightly
    // noisy channel is smoothed.
    std::vector<uint16_t> img = noise;
    // Only red is made nearly flat, from 30000 to 30399; green and blue stay fully random.
    for (size_t i = 0; i < img.size(); i += 3)
        img[i] = uint16_t(30000 + img[i] % 400);
    const std::vector<uint16_t> out = runHD(kChromaHD, img, w, h, hdRecord(kChromaHD, w, h, 1.0f, 0.6f));
    std::vector<uint16_t> redIn, redOut;
    // Red is measured alone, as the large spread of the other two channels would drown the change.
    for (size_t i = 0; i < img.size(); i += 3) {
        redIn.push_back(img[i]);
        redOut.push_back(out[i]);
    }
    EXPECT_LT(spread(redOut), 0.8 * spread(redIn));

    std::vector<uint16_t> inPlace = img;
    Params p = hdRecord(kChromaHD, w, h, 1.0f, 0.6f);
    ASSERT_EQ(optest::runDriver(kChromaHD, w, h, inPlace.data(), inPlace.data(), &p), 0);
    EXPECT_EQ(inPlace, out);
}

// The interior path gives the general path's bytes on the photograph, for the
// 5- and 13-tap patches and search radii 1 to 11, plain and masked.
TEST(DeNoiseLumHD, InteriorPathGivesTheGeneralPathBytesOnAPhotograph)
{
    if (!phototest::haveVips())
        GTEST_SKIP() << "vips not installed";
    int w = 0, h = 0;
    // The loader fills in the width and height, which size the records and buffers below.
    const std::vector<uint16_t> src = phototest::oldHouse257(::testing::TempDir(), "lumhd", &w, &h);
    ASSERT_FALSE(src.empty());
    optest::KernelFixture fixture{8};
    struct Case
    {
        const char *kernel;
        float sharpness, quality, opacity;
    };
    const Case cases[] = {{kLumHD, 0.3f, 0.0f, 100.0f},
                          {kLumHD, 0.5f, 0.223f, 100.0f},
                          {kLumHD, 0.8f, 1.0f, 70.0f},
                          {kIterHD, 0.3f, 0.5f, 100.0f},
                          {kUHD, 0.3f, 0.0f, 100.0f}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.kernel << " quality " << c.quality);
        std::vector<uint16_t> results[2];
        for (int general = 0; general < 2; ++general) {
            // Pass 0 takes the interior path and pass 1 the general one, with everything else
            // equal, so a difference can come only from this switch.
            MP_SetDeNoiseLumHDInteriorPath(general == 0);
            Params p = optest::makeRecord(w, h);
            p.p[kLumHDRowSharpness][0] = c.sharpness;
            p.p[kLumHDRowQuality][0] = c.quality;
            const bool iter = std::string(c.kernel) == kIterHD;
            // An uneven curve makes the mask vary with the pixel, so the masked blend is compared
            // as well.
            tonetest::setCurve(p, iter ? 3 : 2, {0.2f, 0.5f, 0.9f, 1.0f, 1.0f, 0.8f});
            tonetest::setCombo(p, iter ? 4 : 3, 0.0f, c.opacity);
            std::vector<uint16_t> in = src;
            results[general].assign(src.size(), 0);
            EXPECT_EQ(optest::runDriver(c.kernel, w, h, in.data(), results[general].data(), &p), 0);
        }
        // Turns the interior path on again, as the setting would otherwise carry over to later
        // tests.
        MP_SetDeNoiseLumHDInteriorPath(true);
        // Compared as a plain truth value, so a mismatch does not print two whole photographs.
        EXPECT_TRUE(results[0] == results[1]);
        // Two runs that both left the source unchanged would also be equal; this makes sure the
        // kernel did something.
        EXPECT_FALSE(results[0] == src);
    }
}

} // namespace
