// The image quality estimates: noise, mean level, tonal spread, colour, fine
// detail and sharpness on synthetic images and a real photograph.
#include <gtest/gtest.h>

#include <FreeImage.h>

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/bitmap_conversion.h"
#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "engine/quality_estimates.h"
#include "engine_test_support.h"

namespace {

class QualityEstimates : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static bool init = false;
        if (!init) {
            MP_UI_Init("", 4);
            init = true;
        }
        MP_UI_SetDebugOutput(0);
        MP_UI_SetAnimMode(0);
    }
    ThreadCountGuard m_threads{4};
};

struct Figures
{
    float noise = -1.0f, sharp = -1.0f, gamma = -1.0f, colour = -1.0f, details = -1.0f, range = -1.0f,
          median = -1.0f;
};

Figures measure(int w, int h, const uint16_t *img)
{
    Figures f;
    MP_UI_QualityEstimateDeNoiseSharpen(w, h, img, img, 3, true, &f.noise, &f.sharp, true);
    MP_UI_QualityEstimateBrillance(w, h, img, &f.range, &f.median);
    f.gamma = MP_UI_QualityEstimateGamma(w, h, img);
    f.colour = MP_UI_QualityEstimateColor(w, h, img);
    f.details = MP_UI_QualityEstimateDetails(w, h, img);
    return f;
}

// Captures what the estimates print while the debug output is on.
std::string captureStdout(const std::function<void()> &body)
{
    fflush(stdout);
    char path[] = "/tmp/tv_quality_XXXXXX";
    const int fd = mkstemp(path);
    const int saved = dup(fileno(stdout));
    dup2(fd, fileno(stdout));
    body();
    fflush(stdout);
    dup2(saved, fileno(stdout));
    close(saved);
    std::string text;
    if (FILE *f = std::fopen(path, "rb")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof(buffer), f)) > 0)
            text.append(buffer, n);
        std::fclose(f);
    }
    close(fd);
    std::remove(path);
    return text;
}

// The 14-bit luminance bin the quantiles use for one pixel.
int luminanceBin(uint16_t r, uint16_t g, uint16_t b)
{
    float lr, lg, lb;
    MP_UI_GetLuminanceWeights(&lr, &lg, &lb);
    const int64_t v = r * int64_t(16384.0f * lr) + g * int64_t(16384.0f * lg) + b * int64_t(16384.0f * lb);
    return int(std::clamp<int64_t>(v >> 16, 0, 16383));
}

TEST_F(QualityEstimates, SyntheticImagesGiveTheirKnownFigures)
{
    // Uniform grey: no noise, no sharpness, no colour, no spread; the median
    // is its luminance bin.
    {
        const auto img = flatImage(200, 150, 30000, 30000, 30000);
        const Figures f = measure(200, 150, img.data());
        EXPECT_EQ(f.noise, 0.0f);
        EXPECT_EQ(f.sharp, 0.0f);
        EXPECT_EQ(f.colour, 0.0f);
        EXPECT_EQ(f.range, 0.0f);
        EXPECT_FLOAT_EQ(f.median, float(luminanceBin(30000, 30000, 30000)) / 16384.0f);
        EXPECT_NEAR(f.gamma, 30000.0f / 65535.0f, 1e-4f);
        EXPECT_EQ(f.details, 0.0f);
    }
    // Black: the quantiles land in bin 0 and are reported as 1/16384.
    {
        const auto img = flatImage(100, 100, 0, 0, 0);
        const Figures f = measure(100, 100, img.data());
        EXPECT_FLOAT_EQ(f.median, 1.0f / 16384.0f);
        EXPECT_EQ(f.range, 0.0f);
        EXPECT_EQ(f.gamma, 0.0f);  // every weight 0, the floor keeps it finite
    }
    // Black and white pixels: black weighs nothing, so the level is white's.
    {
        std::vector<uint16_t> img(64 * 64 * 3);
        for (size_t i = 0; i < img.size() / 3; ++i)
            std::fill_n(img.begin() + long(i * 3), 3, uint16_t((i % 64) >= 32 ? 65535 : 0));
        EXPECT_NEAR(MP_UI_QualityEstimateGamma(64, 64, img.data()), 1.0f, 1e-4f);
    }
    // Pure red: the highest colourfulness.
    {
        const auto img = flatImage(80, 60, 65535, 0, 0);
        EXPECT_NEAR(MP_UI_QualityEstimateColor(80, 60, img.data()), 0.57735f, 1e-4f);
    }
}

TEST_F(QualityEstimates, SmallAndMissingImagesGiveZeroWithoutNaN)
{
    // 63 pixels wide: no scale of the detail estimate qualifies, so neither a
    // value nor the noise/sharpness timing line of a scale.
    {
        std::vector<uint16_t> img(63 * 200 * 3);
        for (size_t i = 0; i < img.size(); ++i)
            img[i] = uint16_t((i * 7919u) & 0xffff);
        MP_UI_SetDebugOutput(1);
        float details = -1.0f;
        const std::string out = captureStdout([&] { details = MP_UI_QualityEstimateDetails(63, 200, img.data()); });
        MP_UI_SetDebugOutput(0);
        EXPECT_EQ(details, 0.0f);
        EXPECT_EQ(out.find("Sharpen"), std::string::npos) << out;
        EXPECT_NE(out.find("Quality Estimate Details"), std::string::npos) << out;
    }
    // 1 x 1 and a null image: no noise, sharpness, detail or spread, nothing
    // undefined.
    const uint16_t one[3] = {1000, 2000, 3000};
    for (const uint16_t *img : {static_cast<const uint16_t *>(one), static_cast<const uint16_t *>(nullptr)}) {
        const Figures f = measure(1, 1, img);
        for (float v : {f.noise, f.sharp, f.details, f.range})
            EXPECT_EQ(v, 0.0f);
        EXPECT_FALSE(std::isnan(f.gamma));
        EXPECT_FALSE(std::isnan(f.median));
    }
    const Figures none = measure(0, 0, nullptr);
    EXPECT_EQ(none.gamma, 0.0f);
    EXPECT_EQ(none.median, 0.0f);
    // Null outputs are skipped; a step below 1 counts as 1.
    MP_UI_QualityEstimateBrillance(1, 1, one, nullptr, nullptr);
    MP_UI_QualityEstimateDeNoiseSharpen(1, 1, one, one, 0, true, nullptr, nullptr, false);
    float q = -1.0f;
    MP_GetLuminanceQuantiles(one, 1, 1, 0.5f, 0.5f, 0.5f, nullptr, &q, nullptr, 0);
    // One pixel: the threshold trunc(1 x 0.5) = 0 is reached in bin 0.
    EXPECT_FLOAT_EQ(q, 1.0f / 16384.0f);
}

TEST_F(QualityEstimates, MoreBandsThanRowsStillCoverTheImage)
{
    ThreadCountGuard eight(8);
    int start = 0, end = 0, covered = 0;
    for (int i = 0; i < 8; ++i) {
        MP_QualityBandRows(i, 8, 5, &start, &end);
        EXPECT_EQ(start, covered);
        covered = end;
    }
    EXPECT_EQ(covered, 5);
    const auto img = flatImage(40, 5, 20000, 10000, 5000);
    const Figures f = measure(40, 5, img.data());
    EXPECT_NEAR(f.gamma, MP_UI_QualityEstimateGamma(40, 5, img.data()), 0.0f);
    EXPECT_GT(f.colour, 0.0f);
    EXPECT_EQ(f.noise, 0.0f);
    // More than 32 threads still cut at most 32 bands.
    ThreadCountGuard many(64);
    EXPECT_EQ(MP_QualityBandCount(), MP_QUALITY_MAX_BANDS);
}

bool loadPhoto(const char *name, std::vector<uint16_t> &rgb, int &w, int &h)
{
    const std::string path = std::string(TV_TESTDATA_DIR) + "/brackets/" + name;
    FIBITMAP *bmp = FreeImage_Load(FIF_JPEG, path.c_str(), 0);
    if (!bmp)
        return false;
    FIBITMAP *b24 = FreeImage_ConvertTo24Bits(bmp);
    FreeImage_Unload(bmp);
    if (!b24)
        return false;
    w = int(FreeImage_GetWidth(b24));
    h = int(FreeImage_GetHeight(b24));
    rgb.assign(size_t(w) * h * 3, 0);
    MP_MT_ConvertFreeImageBitmapToRGB48(w, h, b24, FreeImage_GetPitch(b24), rgb.data());
    FreeImage_Unload(b24);
    return true;
}

// A separable box blur of the given radius, per channel (the test's own).
std::vector<uint16_t> boxBlur(const std::vector<uint16_t> &src, int w, int h, int r)
{
    std::vector<uint16_t> tmp(src.size()), out(src.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                int sum = 0, n = 0;
                for (int k = -r; k <= r; ++k) {
                    const int xx = std::clamp(x + k, 0, w - 1);
                    sum += src[(size_t(y) * w + xx) * 3 + c];
                    ++n;
                }
                tmp[(size_t(y) * w + x) * 3 + c] = uint16_t(sum / n);
            }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                int sum = 0, n = 0;
                for (int k = -r; k <= r; ++k) {
                    const int yy = std::clamp(y + k, 0, h - 1);
                    sum += tmp[(size_t(yy) * w + x) * 3 + c];
                    ++n;
                }
                out[(size_t(y) * w + x) * 3 + c] = uint16_t(sum / n);
            }
    return out;
}

TEST_F(QualityEstimates, PhotographFollowsBlurAndNoise)
{
    std::vector<uint16_t> img;
    int w = 0, h = 0;
    ASSERT_TRUE(loadPhoto("SeaRock/SeaRock2.jpg", img, w, h));

    // The spread and median follow the test's own count of every third pixel.
    std::vector<int> histogram(16384, 0);
    int count = 0;
    for (int y = 0; y < h; y += 3)
        for (int x = 0; x < w; x += 3) {
            const uint16_t *p = &img[(size_t(y) * w + x) * 3];
            ++histogram[size_t(luminanceBin(p[0], p[1], p[2]))];
            ++count;
        }
    float q[3] = {0, 0, 0};
    const float p[3] = {0.25f, 0.5f, 0.75f};
    int running = 0;
    for (int i = 0; i < 16384; ++i) {
        running += histogram[size_t(i)];
        for (int k = 0; k < 3; ++k)
            if (running >= int(float(count) * p[k]) && q[k] == 0.0f)
                q[k] = float(i) / 16384.0f;
    }
    float range = 0, median = 0;
    MP_UI_QualityEstimateBrillance(w, h, img.data(), &range, &median);
    EXPECT_FLOAT_EQ(median, q[1]);
    EXPECT_FLOAT_EQ(range, std::fabs(q[2] - q[0]));

    // Details and sharpness fall as the blur grows.
    const Figures sharp = measure(w, h, img.data());
    float lastDetails = sharp.details, lastSharp = sharp.sharp;
    for (int r : {1, 2, 4}) {
        const auto blurred = boxBlur(img, w, h, r);
        const Figures f = measure(w, h, blurred.data());
        EXPECT_LT(f.details, lastDetails) << "radius " << r;
        EXPECT_LT(f.sharp, lastSharp) << "radius " << r;
        lastDetails = f.details;
        lastSharp = f.sharp;
    }

    // Noise rises with added noise.
    float lastNoise = sharp.noise;
    uint32_t seed = 12345;
    for (int amplitude : {1000, 3000, 8000}) {
        std::vector<uint16_t> noisy = img;
        for (uint16_t &v : noisy) {
            seed = seed * 1664525u + 1013904223u;
            const int n = int(seed >> 16) % (2 * amplitude + 1) - amplitude;
            v = uint16_t(std::clamp(int(v) + n, 0, 65535));
        }
        const Figures f = measure(w, h, noisy.data());
        EXPECT_GT(f.noise, lastNoise) << "amplitude " << amplitude;
        lastNoise = f.noise;
    }
}

} // namespace
