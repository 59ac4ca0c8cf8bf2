// Whole-image utilities: mirror/flip against vips and by hand, border colour,
// luminance statistics, percentiles (also above 2^31 / 95 pixels), colour
// temperature gains, megapixel fit, adaptive weights and accumulation.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <algorithm>
#include <random>
#include <vector>

#include "engine/engine_settings.h"
#include "engine/image_utils.h"
#include "tests/common/test_env.h"
#include "tests/engine/engine_test_support.h"

namespace {

// Checks whole-image routines against answers known beforehand: output of the vips program, plain
// reference loops, or sums worked out by hand. A test typically builds a packed buffer of three
// 16-bit values per pixel, sets the engine-wide inputs it depends on (luminance weights, thread
// count, abort flag), calls a routine and compares the result with its reference. Those settings
// outlive a single test, so SetUp saves the weights and the scaling factor and TearDown puts them
// back. In-place routines work on a copy, because the source is still needed for the comparison.
class ImageUtilsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MP_UI_GetLuminanceWeights(&m_lr, &m_lg, &m_lb);
        m_scaling = MP_UI_GetExposureSeriesScalingFactor();
        MP_UI_SetAbort(0);
    }
    // Runs even when a fatal assertion ended the test early. The abort flag is cleared here too,
    // because mirror and flip do nothing while it is set and would spoil whatever runs next.
    void TearDown() override
    {
        MP_UI_SetAbort(0);
        MP_UI_SetLuminanceWeights(m_lr, m_lg, m_lb);
        MP_UI_SetExposureSeriesScalingFactor(m_scaling);
    }

private:
    // Tests change the thread count without putting it back, and TearDown does not touch it
    // either. As a member, this guard lives from before SetUp until after TearDown.
    ThreadCountGuard m_threads;
    float m_lr = 0, m_lg = 0, m_lb = 0;
    float m_scaling = 1;
};

// Gives the same noise for the same seed, since the sequence of mt19937 is fixed by the standard.
// A failing size or thread count can therefore be repeated exactly.
std::vector<uint16_t> randomRGB48(int w, int h, unsigned seed)
{
    std::mt19937 rng(seed);
    std::vector<uint16_t> img(size_t(w) * h * 3);
    for (auto &v : img)
        v = uint16_t(rng() & 0xFFFF);
    return img;
}

// Straightforward references for the in-place routines.
template <typename T>
std::vector<T> mirrorRef(const std::vector<T> &img, int w, int h, int channels)
{
    // Writes to a second buffer, so no pixel is overwritten before it is read. In a row of 5, x =
    // 1 takes x = 3 and the middle x = 2 keeps its place; the channel order inside a pixel is
    // unchanged.
    std::vector<T> out(img.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < channels; ++c)
                out[(size_t(y) * w + x) * channels + c] = img[(size_t(y) * w + (w - 1 - x)) * channels + c];
    return out;
}

template <typename T>
std::vector<T> flipRef(const std::vector<T> &img, int w, int h, int channels)
{
    // Copies whole rows, so the pixel order within a row stays as it was. With h = 5, row 0 comes
    // from row 4 and row 2 from itself.
    std::vector<T> out(img.size());
    const size_t row = size_t(w) * channels;
    for (int y = 0; y < h; ++y)
        std::memcpy(&out[y * row], &img[(h - 1 - y) * row], row * sizeof(T));
    return out;
}

bool runVips(const QStringList &args)
{
    QProcess p;
    p.start("vips", args);
    // A program that cannot be started, runs longer than a minute or crashes counts as a failure.
    // The exit status is tested before the exit code, because the code means nothing after a
    // crash.
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool readRaw(const QString &path, std::vector<uint16_t> &out, size_t values)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    // The raw file has no header, so its length is the one check on the format: 8-bit samples or
    // another number of channels would give a different size. On failure the output vector is left
    // as it was.
    if (size_t(bytes.size()) != values * 2)
        return false;
    out.resize(values);
    std::memcpy(out.data(), bytes.constData(), values * 2);
    return true;
}

} // namespace

// ---- Mirror and flip ------------------------------------------------------------------

TEST_F(ImageUtilsTest, MirrorAndFlipMatchVipsOnPhotograph)
{
    if (!TestEnv::haveProgram("vips"))
        GTEST_SKIP() << "vips not installed";
    const QString src = TestEnv::testDataDir() + "/brackets/Flowers/Flowers2.jpg";
    ASSERT_TRUE(QFile::exists(src)) << src.toStdString();
    const QString dir = TestEnv::makeTempDir("mirror");
    const QString full16 = dir + "/full16.v";
    // The photograph is widened to 16 bits per channel first, so that the raw files hold the
    // sample type the engine routines take.
    ASSERT_TRUE(runVips({"colourspace", src, full16, "rgb16"}));

    // An odd-sized crop of the 1080 x 720 picture, so that a middle column and
    // a middle row stay in place. Saving to ".raw" writes the bare samples.
    const int w = 1079, h = 719;
    const QString in = dir + "/in.v";
    ASSERT_TRUE(runVips({"extract_area", full16, in, "0", "0", QString::number(w), QString::number(h)}));
    ASSERT_TRUE(runVips({"rawsave", in, dir + "/in.raw"}));
    ASSERT_TRUE(runVips({"flip", in, dir + "/h.raw", "horizontal"}));
    ASSERT_TRUE(runVips({"flip", in, dir + "/v.raw", "vertical"}));

    const size_t values = size_t(w) * h * 3;
    std::vector<uint16_t> image, mirrored, flipped;
    ASSERT_TRUE(readRaw(dir + "/in.raw", image, values));
    ASSERT_TRUE(readRaw(dir + "/h.raw", mirrored, values));
    ASSERT_TRUE(readRaw(dir + "/v.raw", flipped, values));
    // If the picture were its own mirror image, a routine that did nothing would pass the mirror
    // comparison below.
    ASSERT_FALSE(image == mirrored);

    // 719 rows do not divide by 7 (7 * 102 = 714, 5 left over), so the threaded pass also covers
    // blocks of unequal size.
    for (int threads : {1, 7}) {
        MP_SetThreadCountInternal(threads);
        std::vector<uint16_t> m = image;
        MP_MT_MirrorRGB48Buffer(m.data(), w, h);
        EXPECT_TRUE(m == mirrored) << "mirror, threads " << threads;
        std::vector<uint16_t> f = image;
        MP_MT_FlipRGB48Buffer(f.data(), w, h);
        EXPECT_TRUE(f == flipped) << "flip, threads " << threads;
    }
}

TEST_F(ImageUtilsTest, MirrorAndFlipSmallAndOddSizes)
{
    struct Size
    {
        int w, h;
    };
    // One column makes the mirror an identity and one row does the same for the flip. The tallest
    // image has 7 rows, so 16 threads are more than there are rows to share out.
    for (const Size s : {Size{1, 1}, Size{1, 5}, Size{5, 1}, Size{2, 2}, Size{3, 3}, Size{7, 4}, Size{4, 7}}) {
        for (int threads : {1, 3, 16}) {
            SCOPED_TRACE(testing::Message() << s.w << "x" << s.h << " threads " << threads);
            MP_SetThreadCountInternal(threads);
            const std::vector<uint16_t> img = randomRGB48(s.w, s.h, unsigned(s.w * 31 + s.h));

            std::vector<uint16_t> m = img;
            MP_MT_MirrorRGB48Buffer(m.data(), s.w, s.h);
            EXPECT_EQ(m, mirrorRef(img, s.w, s.h, 3));
            std::vector<uint16_t> f = img;
            MP_MT_FlipRGB48Buffer(f.data(), s.w, s.h);
            EXPECT_EQ(f, flipRef(img, s.w, s.h, 3));

            std::vector<uint8_t> grey(size_t(s.w) * s.h);
            // Because 37 is odd, the values repeat only after 256 pixels. The largest image here
            // has 28, so each pixel is distinct and a misplaced one shows up.
            for (size_t i = 0; i < grey.size(); ++i)
                grey[i] = uint8_t(i * 37 + 11);
            std::vector<uint8_t> gm = grey;
            MP_MT_MirrorGrey8Buffer(gm.data(), s.w, s.h);
            EXPECT_EQ(gm, mirrorRef(grey, s.w, s.h, 1));
            std::vector<uint8_t> gf = grey;
            MP_MT_FlipGrey8Buffer(gf.data(), s.w, s.h);
            EXPECT_EQ(gf, flipRef(grey, s.w, s.h, 1));
        }
    }
}

// An abort must leave the buffer exactly as it was, not half mirrored.
TEST_F(ImageUtilsTest, MirrorAndFlipDoNothingWhileAborted)
{
    const std::vector<uint16_t> img = randomRGB48(9, 6, 5);
    std::vector<uint8_t> grey(9 * 6);
    for (size_t i = 0; i < grey.size(); ++i)
        grey[i] = uint8_t(i);
    const std::vector<uint8_t> greyIn = grey;
    // Mirror and flip run one after the other on the same buffer. If both took effect the image
    // would be rotated by half a turn, so they cannot cancel out and hide a change.
    std::vector<uint16_t> work = img;
    MP_UI_SetAbort(1);
    MP_MT_MirrorRGB48Buffer(work.data(), 9, 6);
    MP_MT_FlipRGB48Buffer(work.data(), 9, 6);
    MP_MT_MirrorGrey8Buffer(grey.data(), 9, 6);
    MP_MT_FlipGrey8Buffer(grey.data(), 9, 6);
    // The flag is engine-wide, so it is cleared before the comparisons.
    MP_UI_SetAbort(0);
    EXPECT_EQ(work, img);
    EXPECT_EQ(grey, greyIn);
}

TEST_F(ImageUtilsTest, MirrorAndFlipAcceptNullAndEmpty)
{
    MP_MT_MirrorRGB48Buffer(nullptr, 10, 10);
    MP_MT_FlipRGB48Buffer(nullptr, 10, 10);
    MP_MT_MirrorGrey8Buffer(nullptr, 10, 10);
    MP_MT_FlipGrey8Buffer(nullptr, 10, 10);
    // The buffer holds a single pixel, so a routine that trusted the non-zero dimension would read
    // or write past its end.
    uint16_t px[3] = {1, 2, 3};
    MP_MT_MirrorRGB48Buffer(px, 0, 5);
    MP_MT_FlipRGB48Buffer(px, 5, 0);
    EXPECT_EQ(px[0], 1);
    EXPECT_EQ(px[2], 3);
}

// ---- Border colour ---------------------------------------------------------------------------

TEST_F(ImageUtilsTest, BorderColorSamplesStripsAndCountsCornersTwice)
{
    // 25 x 25: one row and one column on each side; rows 0 and 24 give 7 samples
    // each (x = 0, 4, ... 24), columns 0 and 24 another 7 each: 28 samples, and
    // pixel (0, 0) is counted in its row and in its column.
    std::vector<uint32_t> argb(25 * 25, 0xFF000000u);
    // The row pass and the column pass both meet this pixel, so it adds 255 twice to the red sum.
    argb[0] = 0xFFFF0000u;           // red 255 in the corner
    argb[12 * 25 + 12] = 0xFFFFFFFFu; // interior pixels are never sampled
    argb[2] = 0xFF00FF00u;           // x = 2 is skipped by the step of 4
    // Starting at 1 shows that green and blue are really written as 0 and not just left alone.
    uint8_t r = 1, g = 1, b = 1;
    MP_UI_GetAverageBorderColor(25, 25, argb.data(), &r, &g, &b);
    // The sum 510 over 28 samples is 18.2, and the integer division drops the fraction to give 18.
    EXPECT_EQ(r, 510 / 28);
    EXPECT_EQ(g, 0);
    EXPECT_EQ(b, 0);
}

TEST_F(ImageUtilsTest, BorderColorOfNarrowPreviewUsesTopAndBottomOnly)
{
    // 20 x 50: width below 25, so no column strips; two rows at top and bottom.
    const int w = 20, h = 50;
    // Green and blue fill the interior so that a sample taken outside the two strips would lift
    // green above the expected 0.
    std::vector<uint32_t> argb(size_t(w) * h, 0xFF00FFFFu);  // interior: green+blue
    for (int x = 0; x < w; ++x) {
        for (int y : {0, 1})
            argb[y * w + x] = 0xFF000000u | (200u << 16);
        for (int y : {48, 49})
            argb[y * w + x] = 0xFF000000u | (100u << 16) | 30u;
    }
    uint8_t r = 0, g = 0, b = 0;
    MP_UI_GetAverageBorderColor(w, h, argb.data(), &r, &g, &b);
    // Each of the four rows gives 5 samples (x = 0, 4, 8, 12, 16). Red is (10 * 200 + 10 * 100) /
    // 20 = 150 and blue is 10 * 30 / 20 = 15.
    EXPECT_EQ(r, 150);
    EXPECT_EQ(g, 0);
    EXPECT_EQ(b, 15);
    // Null out-pointers are skipped.
    MP_UI_GetAverageBorderColor(w, h, argb.data(), nullptr, nullptr, &b);
    EXPECT_EQ(b, 15);
}

// Sides of 24 are one short of the 25 that yields a strip, so no sample is taken and the average
// must not divide by zero. The image is white, so an accidental sample would show as a bright
// colour.
TEST_F(ImageUtilsTest, BorderColorWithoutSamplesIsBlack)
{
    std::vector<uint32_t> argb(24 * 24, 0xFFFFFFFFu);
    struct Case
    {
        int w, h;
        const uint32_t *data;
    };
    for (const Case c : {Case{24, 24, argb.data()}, Case{1, 1, argb.data()}, Case{100, 100, nullptr},
                         Case{0, 0, argb.data()}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << (c.data ? "" : " null"));
        // A starting value of 77 proves that black is written to the outputs even when there is
        // nothing to average.
        uint8_t r = 77, g = 77, b = 77;
        MP_UI_GetAverageBorderColor(c.w, c.h, c.data, &r, &g, &b);
        EXPECT_EQ(r, 0);
        EXPECT_EQ(g, 0);
        EXPECT_EQ(b, 0);
    }
}

// ---- Luminance means -----------------------------------------------------------------------------

TEST_F(ImageUtilsTest, SampledMeanLuminanceReadsEveryFourthPixelWithByteWeights)
{
    // These weights become exactly 64, 128 and 64 in 256ths, so the expected value carries no
    // rounding error.
    MP_UI_SetLuminanceWeights(0.25f, 0.5f, 0.25f);
    // 5 x 5: samples at x, y in {0, 4}.
    std::vector<uint16_t> img(5 * 5 * 3, 0);
    // The other pixels stay at 0. Averaging over all 25 pixels would give 4 * 2000 / 25 = 320
    // instead of 2000.
    for (int y : {0, 4})
        for (int x : {0, 4}) {
            uint16_t *p = &img[(y * 5 + x) * 3];
            p[0] = 1000;
            p[1] = 2000;
            p[2] = 3000;
        }
    // (64 * 1000 + 128 * 2000 + 64 * 3000) >> 8 = 2000 at each sample.
    EXPECT_FLOAT_EQ(MP_UI_GetAverageLuminance(5, 5, img.data()), 2000.0f / 65536.0f);

    // The sampled mean divides by 65536 and not by 65535, so even pure white stays just below 1.
    // Code that uses the result as a fraction of a range can rely on that.
    std::vector<uint16_t> white(7 * 3 * 3, 65535);
    const float l = MP_UI_GetAverageLuminance(7, 3, white.data());
    EXPECT_LT(l, 1.0f);
    EXPECT_FLOAT_EQ(l, 65535.0f / 65536.0f);

    // A null image or a zero side returns 0 and never reaches the division by the sample count.
    EXPECT_EQ(MP_UI_GetAverageLuminance(5, 5, nullptr), 0.0f);
    EXPECT_EQ(MP_UI_GetAverageLuminance(0, 5, img.data()), 0.0f);
    EXPECT_EQ(MP_UI_GetAverageLuminance(5, 0, img.data()), 0.0f);
}

// On the pool the rows are summed apart and added in order: the same float
// bit for bit, at any thread count and for row counts that do not split evenly.
TEST_F(ImageUtilsTest, SampledMeanLuminanceOnThePoolIsTheSameFloat)
{
    MP_UI_SetLuminanceWeights(0.2125f, 0.7154f, 0.0721f);
    struct Size
    {
        int w, h;
    };
    // A 1 x 1 image has fewer rows than the larger thread counts. With 997 rows, 250 are sampled,
    // which neither 3 nor 8 divides.
    for (const int threads : {1, 3, 8})
        for (const Size s : {Size{1, 1}, Size{5, 5}, Size{37, 23}, Size{641, 997}}) {
            SCOPED_TRACE(testing::Message() << threads << " threads, " << s.w << "x" << s.h);
            ThreadCountGuard guard(threads);
            const std::vector<uint16_t> img = randomRGB48(s.w, s.h, unsigned(s.w * 7 + s.h));
            const float alone = MP_UI_GetAverageLuminance(float(s.w), float(s.h), img.data());
            const float pooled = MP_UI_GetAverageLuminance(float(s.w), float(s.h), img.data(), true);
            // Compares the bytes, since the order of float additions can change the last bit. The
            // pooled form has to add the row sums in the same order as the plain one, whichever
            // thread finishes first.
            EXPECT_EQ(std::memcmp(&alone, &pooled, sizeof(float)), 0) << alone << " against " << pooled;
        }
}

TEST_F(ImageUtilsTest, FullMeanLuminanceMatchesReference)
{
    MP_UI_SetLuminanceWeights(0.2125f, 0.7154f, 0.0721f);
    float lr, lg, lb;
    // The weights are read back so that the reference uses the values the engine holds, whatever
    // it made of the ones passed in.
    MP_UI_GetLuminanceWeights(&lr, &lg, &lb);
    struct Size
    {
        int w, h;
    };
    // 30001 columns take the float path of very wide rows.
    for (const Size s : {Size{1, 1}, Size{37, 23}, Size{640, 97}, Size{30001, 3}}) {
        SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
        const std::vector<uint16_t> img = randomRGB48(s.w, s.h, unsigned(s.w + s.h));
        double ref = 0;
        for (size_t i = 0; i < img.size(); i += 3)
            ref += lr * double(img[i]) + lg * double(img[i + 1]) + lb * double(img[i + 2]);
        // The divisor starts with a double, so the multiplication is not done in int. Unlike the
        // sampled mean, the full mean is scaled by 65535, and white gives 1.
        ref /= 65535.0 * s.w * s.h;
        // The tolerance of 2e-5 is about 1.3 steps of a 16-bit value, which leaves room for
        // fixed-point weights and float sums.
        EXPECT_NEAR(MP_UI_GetAverageLuminanceFull(float(s.w), float(s.h), img.data()), ref, 2e-5);
        for (int threads : {1, 5}) {
            MP_SetThreadCountInternal(threads);
            EXPECT_NEAR(MP_MT_GetAverageLuminance(float(s.w), float(s.h), img.data()), ref, 2e-5);
        }
    }
    std::vector<uint16_t> white(6 * 4 * 3, 65535);
    EXPECT_NEAR(MP_UI_GetAverageLuminanceFull(6, 4, white.data()), 1.0f, 1e-6);
    EXPECT_LE(MP_MT_GetAverageLuminance(6, 4, white.data()), 1.0f);
    EXPECT_EQ(MP_UI_GetAverageLuminanceFull(6, 4, nullptr), 0.0f);
    EXPECT_EQ(MP_MT_GetAverageLuminance(6, 4, nullptr), 0.0f);
}

TEST_F(ImageUtilsTest, MinMaxLuminance)
{
    MP_UI_SetLuminanceWeights(1.0f, 0.0f, 0.0f);
    // With the weights (1, 0, 0) just the reds 100, 65535 and 5000 count. The high green and blue
    // of the third pixel would disturb the result if they leaked in.
    std::vector<uint16_t> img = {100, 9, 9, 65535, 0, 0, 5000, 65535, 65535};
    float lo = -1, hi = -1;
    MP_UI_GetMinMaxLuminance(3, 1, img.data(), &lo, &hi);
    // A weight of 1 is 16384 in fixed point, and 65535 * 16384 = 1073725440 is the value of full
    // white. The minimum is thus 100 / 65535, about 0.0015.
    EXPECT_FLOAT_EQ(lo, float(100.0 * 16384 / 1073725440.0));
    EXPECT_FLOAT_EQ(hi, 1.0f);
    MP_UI_GetMinMaxLuminance(3, 1, img.data(), nullptr, &hi);  // null out-pointer skipped
    // A null image converts the start values.
    MP_UI_GetMinMaxLuminance(3, 1, nullptr, &lo, &hi);
    // The minimum starts at the largest int and the maximum at 0. A null image therefore reports a
    // minimum of about 2.0, above its maximum, and a caller cannot treat the pair as a valid
    // range.
    EXPECT_FLOAT_EQ(lo, float(2147483647.0 / 1073725440.0));
    EXPECT_EQ(hi, 0.0f);
}

// ---- Colour -------------------------------------------------------------------------------------------

TEST_F(ImageUtilsTest, ColourTemperatureGains)
{
    struct Case
    {
        float kelvin, r, g, b;
    };
    // Hand-computed from the formulas (clamped to 0..255, /255, squared).
    const Case cases[] = {
        {6500.0f, 1.0f, 0.9977027f, 1.0f},     // exactly 6500 K: logarithmic green
        {6501.0f, 1.0f, 0.9702f, 1.0f},        // above: the power-law green
        {2000.0f, 1.0f, 0.2877766f, 0.0114979f},
        {10000.0f, 0.6406276f, 0.7389256f, 1.0f},
        {700.0f, 0.0f, 0.0155223f, 0.0f},      // below 800 K: logarithmic red
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kelvin);
        // Gains lie between 0 and 1, so -1 exposes an output that was not written.
        float r = -1, g = -1, b = -1;
        GetRGBFromTemperatur(c.kelvin, &r, &g, &b);
        EXPECT_NEAR(r, c.r, 2e-4);
        EXPECT_NEAR(g, c.g, 2e-4);
        EXPECT_NEAR(b, c.b, 2e-4);
    }
    // Non-positive temperatures give defined gains, and null pointers are skipped.
    float r = -1, g = -1, b = -1;
    GetRGBFromTemperatur(0.0f, &r, &g, &b);
    // Only red is overwritten here, so the checks below see the red for -5 K and the green and
    // blue for 0 K.
    GetRGBFromTemperatur(-5.0f, &r, nullptr, nullptr);
    EXPECT_TRUE(std::isfinite(r) && std::isfinite(g) && std::isfinite(b));
    EXPECT_TRUE(r >= 0.0f && r <= 1.0f);
}

TEST_F(ImageUtilsTest, AverageColourOfSampledPixels)
{
    // 6 x 5: samples at x in {0, 4}, y in {0, 4}.
    std::vector<uint16_t> img(6 * 5 * 3, 65535);
    const uint16_t values[4][3] = {{0, 6553, 65535}, {13107, 6553, 0}, {0, 6553, 0}, {26214, 6553, 0}};
    int k = 0;
    for (int y : {0, 4})
        for (int x : {0, 4}) {
            std::memcpy(&img[(y * 6 + x) * 3], values[k++], 6);
        }
    float r = -1, g = -1, b = -1;
    MP_GetAverageColor(6, 5, img.data(), &r, &g, &b);
    // The reds add up to 39321, and 39321 / 4 / 65535 = 0.15. Green is 6553 / 65535 = 0.09999,
    // which is why its tolerance is wider.
    EXPECT_NEAR(r, 0.15f, 1e-6);
    EXPECT_NEAR(g, 0.1f, 1e-5);
    EXPECT_NEAR(b, 0.25f, 1e-6);

    r = g = b = -1;
    MP_GetAverageColor(6, 5, nullptr, &r, &g, &b);
    EXPECT_EQ(r, 0.0f);
    EXPECT_EQ(g, 0.0f);
    EXPECT_EQ(b, 0.0f);
    MP_GetAverageColor(6, 5, img.data(), nullptr, nullptr, nullptr);
}

// ---- Megapixel fit -----------------------------------------------------------------------------------

TEST_F(ImageUtilsTest, MegapixelFitWithinLimitKeepsSize)
{
    // The factor starts at 0.5 to prove that an image within the limit resets the engine-wide
    // value to 1. The size is exactly 12 million pixels, so the limit itself still counts as
    // fitting.
    MP_UI_SetExposureSeriesScalingFactor(0.5f);
    float w = 0, h = 0, q = 0;
    MP_UI_CalcMaxMegapixelSize(4000, 3000, 12.0f, &w, &h, &q);
    EXPECT_EQ(w, 4000.0f);
    EXPECT_EQ(h, 3000.0f);
    EXPECT_EQ(q, 1.0f);
    EXPECT_EQ(MP_UI_GetExposureSeriesScalingFactor(), 1.0f);
}

TEST_F(ImageUtilsTest, MegapixelFitShrinksInStepsOfOneTenThousandth)
{
    float w = 0, h = 0, q = 0;
    // The first call passes no factor pointer but still stores its factor in the engine. The
    // second call starts from that state and must reach the same reduction, not shrink the image
    // further.
    MP_UI_CalcMaxMegapixelSize(6000, 4000, 12.0f, &w, &h, nullptr);
    MP_UI_CalcMaxMegapixelSize(6000, 4000, 12.0f, &w, &h, &q);
    EXPECT_LE(double(w) * h, 12e6);
    // sqrt(1/2) within one step of the factor.
    EXPECT_NEAR(q, 0.70711, 1.5e-4);
    EXPECT_LE(q * q * 24e6, 12e6 * 1.0001);
    EXPECT_EQ(w, std::trunc(w));
    // The width is cut down to a whole pixel, never rounded up, since rounding up could push the
    // area over the limit. A factor of 0.7071 gives 4242.6 and so 4242.
    EXPECT_LE(w, q * 6000.0f);
    EXPECT_GT(w, q * 6000.0f - 1.0f);
    // Two steps more would break the limit: 0.7073 * 0.7073 * 24 million is about 12.007 million.
    // The factor is therefore close to the largest one that fits.
    EXPECT_GT((q + 0.0002f) * 6000.0f * (q + 0.0002f) * 4000.0f, 12e6f);
    EXPECT_EQ(MP_UI_GetExposureSeriesScalingFactor(), q);
}

// ---- Percentiles --------------------------------------------------------------------------------------

namespace {

// With the weights (1, 0, 0) a pixel's bin is R >> 2.
void fillBin(uint16_t *p, int bin)
{
    // Bin 10 is stored as 40, and 40 >> 2 is 10 again. Bins up to 16383 fit, as 16383 * 4 = 65532.
    // The large green and blue would move the bin if their weights were not zero.
    p[0] = uint16_t(bin * 4);
    p[1] = 60000;
    p[2] = 60000;
}

} // namespace

TEST_F(ImageUtilsTest, PercentilesOfKnownHistogram)
{
    MP_UI_SetLuminanceWeights(1.0f, 0.0f, 0.0f);
    // 100 pixels: 17 in bin 10, 33 in bin 20, 45 in bin 30, 5 in bin 40. The
    // cumulative counts equal the thresholds 17, 50 and 95 exactly at bins 10,
    // 20 and 30, and a percentile needs a count that exceeds its threshold.
    std::vector<uint16_t> img(100 * 3);
    std::vector<int> bins;
    for (int i = 0; i < 100; ++i)
        bins.push_back(i < 17 ? 10 : i < 50 ? 20 : i < 95 ? 30 : 40);
    std::mt19937 rng(3);
    // Shuffling makes the answer depend on the counts and not on where the pixels lie. The
    // expected bitmap is read from the shuffled list, so the exact permutation does not matter.
    std::shuffle(bins.begin(), bins.end(), rng);
    for (int i = 0; i < 100; ++i)
        fillBin(&img[i * 3], bins[i]);
    std::vector<uint8_t> bitmap(100, 9);
    float p17 = -1, p50 = -1, p95 = -1;
    MP_UI_CalcLuminancePercentileBitmap(img.data(), bitmap.data(), 10, 10, &p17, &p50, &p95);
    // At bin 10 the cumulative count is 17, which equals the threshold but does not exceed it, so
    // the search moves on to bin 20. The other two percentiles move up one bin in the same way.
    EXPECT_EQ(p17, 20.0f * 6.103888e-5f);
    EXPECT_EQ(p50, 30.0f * 6.103888e-5f);
    EXPECT_EQ(p95, 40.0f * 6.103888e-5f);
    // The bitmap marks pixels at or above the 95 % bin with 1. Its initial 9 would reveal a byte
    // that was not written.
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(bitmap[i], bins[i] == 40 ? 1 : 0) << i;

    // Null percentile pointers are skipped.
    MP_UI_CalcLuminancePercentileBitmap(img.data(), bitmap.data(), 10, 10, nullptr, nullptr, &p95);
    EXPECT_EQ(p95, 40.0f * 6.103888e-5f);
}

// When a single bin holds the whole image, the three percentiles meet in it. Pixels equal to the
// 95 % level are marked, so the bitmap is 1 throughout.
TEST_F(ImageUtilsTest, PercentilesOfFlatAndSinglePixelImages)
{
    MP_UI_SetLuminanceWeights(1.0f, 0.0f, 0.0f);
    struct Case
    {
        int w, h, bin;
    };
    for (const Case c : {Case{1, 1, 0}, Case{1, 1, 16383}, Case{13, 7, 5000}, Case{3, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " bin " << c.bin);
        std::vector<uint16_t> img(size_t(c.w) * c.h * 3);
        for (size_t i = 0; i < img.size(); i += 3)
            fillBin(&img[i], c.bin);
        // Uses the top value of the last bin, as 65535 >> 2 is also 16383, so the histogram is
        // exercised up to its final entry.
        if (c.bin == 16383)
            img[0] = 65535;
        std::vector<uint8_t> bitmap(size_t(c.w) * c.h, 9);
        float p17 = -1, p50 = -1, p95 = -1;
        MP_UI_CalcLuminancePercentileBitmap(img.data(), bitmap.data(), c.w, c.h, &p17, &p50, &p95);
        const float expected = float(c.bin) * 6.103888e-5f;
        EXPECT_EQ(p17, expected);
        EXPECT_EQ(p50, expected);
        EXPECT_EQ(p95, expected);
        for (uint8_t v : bitmap)
            EXPECT_EQ(v, 1);
    }
}

TEST_F(ImageUtilsTest, PercentilesAbove22Point6Megapixels)
{
    // 5000 x 4600 = 23 million pixels: N * 95 no longer fits 32 bits. 90 % of
    // the pixels lie in bin 100 and 10 % in bin 200, so the 95 % threshold
    // (21.85 million) is passed only in bin 200.
    MP_UI_SetLuminanceWeights(1.0f, 0.0f, 0.0f);
    const int w = 5000, h = 4600;
    const int64_t n = int64_t(w) * h;
    // Takes 138 million bytes for the image, plus 23 million for the bitmap below.
    std::vector<uint16_t> img(size_t(n) * 3);
    // There are 20.7 million dark pixels. The 17 % and 50 % thresholds, 3.91 and 11.5 million, are
    // both passed in bin 100.
    const int64_t darkPixels = n * 9 / 10;
    for (int64_t i = 0; i < n; ++i)
        fillBin(&img[size_t(i) * 3], i < darkPixels ? 100 : 200);
    std::vector<uint8_t> bitmap(size_t(n), 9);
    float p17 = -1, p50 = -1, p95 = -1;
    MP_UI_CalcLuminancePercentileBitmap(img.data(), bitmap.data(), w, h, &p17, &p50, &p95);
    EXPECT_EQ(p17, 100.0f * 6.103888e-5f);
    EXPECT_EQ(p50, 100.0f * 6.103888e-5f);
    EXPECT_EQ(p95, 200.0f * 6.103888e-5f);
    int64_t ones = 0;
    for (uint8_t v : bitmap)
        ones += v;
    EXPECT_EQ(ones, n - darkPixels);
    // The last dark and the first bright pixel are checked separately, since the total alone would
    // not show where the marks lie.
    EXPECT_EQ(bitmap[size_t(darkPixels) - 1], 0);
    EXPECT_EQ(bitmap[size_t(darkPixels)], 1);
}

// ---- Adaptive luminance weights ---------------------------------------------------------------------

TEST_F(ImageUtilsTest, AdaptiveWeightsFallBackToThirds)
{
    struct Case
    {
        uint16_t value;
        bool null;
    };
    for (const Case c : {Case{0, true}, Case{0, false}, Case{65535, false}, Case{32768, false}}) {
        for (int mt : {0, 1}) {
            SCOPED_TRACE(testing::Message() << c.value << (c.null ? " null" : "") << " mt " << mt);
            // Uneven weights are set before each run, so the thirds must come from the call and
            // cannot be left over from the previous case.
            MP_UI_SetLuminanceWeights(0.2f, 0.7f, 0.1f);
            std::vector<uint16_t> img(9 * 7 * 3, c.value);
            MP_UI_SetAdaptiveLuminanceWeights(c.null ? nullptr : img.data(), 9, 7, mt);
            float r, g, b;
            MP_UI_GetLuminanceWeights(&r, &g, &b);
            EXPECT_NEAR(r, 1.0f / 3, 1e-6);
            EXPECT_NEAR(g, 1.0f / 3, 1e-6);
            EXPECT_NEAR(b, 1.0f / 3, 1e-6);
        }
    }
}

TEST_F(ImageUtilsTest, AdaptiveWeightsFollowMidToneColour)
{
    // A uniform reddish mid-tone image: both forms see the same means. The
    // normalised means 4:3:2 are sharpened by powers of 1.01 until blue falls to
    // 0.2 or below.
    std::vector<uint16_t> img(33 * 17 * 3);
    for (size_t i = 0; i < img.size(); i += 3) {
        img[i] = 40000;
        img[i + 1] = 30000;
        img[i + 2] = 20000;
    }
    float single[3], multi[3];
    MP_UI_SetAdaptiveLuminanceWeights(img.data(), 33, 17, 0);
    MP_UI_GetLuminanceWeights(&single[0], &single[1], &single[2]);
    // 17 rows cannot be shared evenly among 6 threads, so the threaded form has to combine partial
    // sums of different sizes.
    MP_SetThreadCountInternal(6);
    MP_UI_SetAdaptiveLuminanceWeights(img.data(), 33, 17, 1);
    MP_UI_GetLuminanceWeights(&multi[0], &multi[1], &multi[2]);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(single[c], multi[c], 1e-6);
    EXPECT_NEAR(single[0] + single[1] + single[2], 1.0f, 1e-6);
    EXPECT_GT(single[0], single[1]);
    EXPECT_GT(single[1], single[2]);
    // Blue starts at 2/9, about 0.222. Staying above 0.195 shows that the sharpening stops soon
    // after it passes 0.2, and red has to gain on its initial 4/9.
    EXPECT_LE(single[2], 0.2f);
    EXPECT_GT(single[2], 0.195f);
    EXPECT_GT(single[0], 4.0f / 9);
}

// ---- Accumulation --------------------------------------------------------------------------------------

TEST_F(ImageUtilsTest, AccumulateAddsFrames)
{
    for (int threads : {1, 4}) {
        MP_SetThreadCountInternal(threads);
        const int w = 7, h = 5;
        const std::vector<uint16_t> a = randomRGB48(w, h, 11);
        const std::vector<uint16_t> b = randomRGB48(w, h, 12);
        // Starting at -3 shows that frames are added to what the buffer holds. A caller must clear
        // the sums before the first frame.
        std::vector<int32_t> sums(a.size(), -3);
        EXPECT_EQ(MP_MT_AccumulateRGB48Frame(w, h, sums.data(), a.data()), 0);
        EXPECT_EQ(MP_MT_AccumulateRGB48Frame(w, h, sums.data(), b.data()), 0);
        for (size_t i = 0; i < sums.size(); ++i)
            ASSERT_EQ(sums[i], int32_t(a[i]) + int32_t(b[i]) - 3) << i;
    }
    std::vector<int32_t> one(3, 0);
    // Read as a signed 16-bit number, 65535 would add -1.
    const uint16_t px[3] = {65535, 1, 2};
    EXPECT_EQ(MP_MT_AccumulateRGB48Frame(1, 1, one.data(), px), 0);
    EXPECT_EQ(one, (std::vector<int32_t>{65535, 1, 2}));
    EXPECT_EQ(MP_MT_AccumulateRGB48Frame(1, 1, nullptr, px), -2);
}

TEST_F(ImageUtilsTest, AccumulateReadsRowsAnyStepApart)
{
    // Rows of 7 pixels in a pitch of 48 bytes, read top down and bottom up.
    const int w = 7, h = 5, pitch = 48;
    // The buffer is 8 pixels wide but 7 are used. The eighth holds noise, so treating the rows as
    // packed would bring wrong values into the sums.
    const std::vector<uint16_t> image = randomRGB48(pitch / 6, h, 21);
    const auto *bytes = reinterpret_cast<const unsigned char *>(image.data());
    for (int threads : {1, 4}) {
        MP_SetThreadCountInternal(threads);
        for (bool bottomUp : {false, true}) {
            std::vector<int32_t> sums(size_t(w) * h * 3, 5);
            // For bottom-up reading the pointer starts at the last row, 4 * 48 = 192 bytes in, and
            // the step is negative. The step counts bytes, not samples, and the output rows are
            // packed in reading order.
            const unsigned char *first = bytes + (bottomUp ? (h - 1) * pitch : 0);
            EXPECT_EQ(MP_MT_AccumulateRGB48Rows(w, h, sums.data(), reinterpret_cast<const uint16_t *>(first),
                                                bottomUp ? -pitch : pitch),
                      0);
            for (int y = 0; y < h; ++y) {
                const int source = bottomUp ? h - 1 - y : y;
                const auto *row = reinterpret_cast<const uint16_t *>(bytes + source * pitch);
                for (int i = 0; i < w * 3; ++i)
                    ASSERT_EQ(sums[size_t(y) * w * 3 + i], int32_t(row[i]) + 5) << y << " " << i;
            }
        }
    }
    std::vector<int32_t> one(3, 0);
    EXPECT_EQ(MP_MT_AccumulateRGB48Rows(1, 1, one.data(), nullptr, 6), -2);
}

TEST_F(ImageUtilsTest, MeanOfSumsTruncatesUnsigned)
{
    for (int threads : {1, 4}) {
        MP_SetThreadCountInternal(threads);
        const int w = 3, h = 6;
        std::vector<int32_t> sums(size_t(w) * h * 3);
        for (size_t i = 0; i < sums.size(); ++i)
            sums[i] = int32_t(i * 7919u + 3u);
        // 30,000 frames of 65,535 pass the signed range.
        sums[4] = int32_t(uint32_t(30000u * 65535u));
        std::vector<uint16_t> mean(sums.size(), 1);
        // The quotient is cut to its low 16 bits, not clamped. Element 4 divided by 3 gives
        // 655350000, which leaves 55536, so callers must pass the true number of frames.
        EXPECT_EQ(MP_MT_MeanOfRGB48Sums(w, h, sums.data(), 3, mean.data()), 0);
        for (size_t i = 0; i < sums.size(); ++i)
            ASSERT_EQ(mean[i], uint16_t(uint32_t(sums[i]) / 3u)) << i;
        EXPECT_EQ(MP_MT_MeanOfRGB48Sums(w, h, sums.data(), 30000, mean.data()), 0);
        // With the matching count, 1966050000 / 30000 gives back exactly 65535.
        EXPECT_EQ(mean[4], 65535);
    }
    std::vector<uint16_t> untouched(3, 9);
    const int32_t sum[3] = {3, 6, 9};
    // A count of 0 reports success but writes nothing, so the status does not tell a caller that
    // the output was filled.
    EXPECT_EQ(MP_MT_MeanOfRGB48Sums(1, 1, sum, 0, untouched.data()), 0);
    EXPECT_EQ(untouched, (std::vector<uint16_t>(3, 9)));
    EXPECT_EQ(MP_MT_MeanOfRGB48Sums(1, 1, nullptr, 1, untouched.data()), -2);
    EXPECT_EQ(MP_MT_MeanOfRGB48Sums(1, 1, sum, 1, nullptr), -2);
}
