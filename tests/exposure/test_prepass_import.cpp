// The combined pre-pass as the exposure preparation runs it: "dunkle
// Bereiche werden optimiert" darkens the shadows and leaves the light areas.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "exposure/CExposure.h"
#include "tests/exposure/exposure_test_support.h"

namespace {

// Left half dark (5000 .. 12000), right half light (45000 .. 52000).
double halves(int x, int y, int c)
{
    // The products scatter the values inside each half: pixel (31, 47), channel 0 gives 3007 +
    // 6157 = 9164, modulo 7000 is 2164, so 7164.
    const double base = x < 32 ? 5000 : 45000;
    return base + (x * 97 + y * 131 + c * 500) % 7000;
}

std::vector<uint16_t> preparedPixels(const SImportOptions &options)
{
    exptest::ServiceRecorder rec(true, options);
    auto e = std::make_unique<CExposure>();
    FIBITMAP *dib = exptest::makeBitmap(FIT_RGB16, 64, 48, 48, halves);
    // Loading is tried only once the size was accepted; a failure of either gives an empty vector,
    // which the size checks in the test catch.
    if (!e->SetSizeFromBitmap("/pics/dark.tif", dib) || !e->LoadFromBitmap(dib, -1.0f))
        return {};
    // Copied out, because the exposure is destroyed on return.
    return std::vector<uint16_t>(e->m_pImage, e->m_pImage + size_t(64) * 48 * 3);
}

TEST(PrePassImport, DarkAreaOptimisationDarkensTheShadowsOnly)
{
    exptest::initEngine();
    // Default options give the baseline, so the comparison shows only what the two extra options
    // change.
    const std::vector<uint16_t> plain = preparedPixels(SImportOptions());
    SImportOptions options;
    options.bOptimize = true;
    options.bOptimizeDarkGrey = true;
    const std::vector<uint16_t> dark = preparedPixels(options);
    ASSERT_EQ(plain.size(), size_t(64) * 48 * 3);
    ASSERT_EQ(dark.size(), plain.size());
    // Slot 0 sums the baseline, slot 1 the optimised pixels.
    double shadows[2] = {0, 0}, lights[2] = {0, 0};
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            for (int c = 0; c < 3; ++c) {
                const size_t i = (size_t(y) * 64 + x) * 3 + c;
                (x < 32 ? shadows : lights)[0] += plain[i];
                (x < 32 ? shadows : lights)[1] += dark[i];
            }
    EXPECT_LT(shadows[1], 0.8 * shadows[0]);
    EXPECT_NEAR(lights[1], lights[0], 0.01 * lights[0]);
}

} // namespace
