// Local contrast by kernel name: the luminance ratio on flat images, the
// black clamp of a strong push, panorama columns, in place, areas, and the
// spatial weight table filled for every column the window reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/engine_settings.h"
#include "engine/gauss_kernel_table.h"
#include "operators/tone/local_contrast.h"
#include "tests/operators/operator_test_support.h"
#include "tests/operators/tone_run_checks.h"

namespace {

const char *const kLocalContrast = "MP_calcPixelLocalContrast";

struct PanoramaGuard
{
    int saved = MP_UI_GetPanoramaMode();
    explicit PanoramaGuard(int mode) { MP_UI_SetPanoramaMode(mode); }
    ~PanoramaGuard() { MP_UI_SetPanoramaMode(saved); }
};

Params lcRecord(int w, int h, float radius, float strength, float opacity = 100.0f)
{
    Params p = optest::makeRecord(w, h);
    p.cpu_loopstep_mulitplier = 7.0f;
    p.p[kLocalContrastRowRadius][0] = radius;
    p.p[kLocalContrastRowStrength][0] = strength;
    tonetest::setFlatCurve(p, kLocalContrastRowMask, 1.0f);
    tonetest::setCombo(p, kLocalContrastRowCombo, 0.0f, opacity);
    return p;
}

std::vector<uint16_t> runLC(std::vector<uint16_t> img, int w, int h, Params p)
{
    std::vector<uint16_t> out(img.size(), 0xABCD);
    EXPECT_EQ(optest::runDriver(kLocalContrast, w, h, img.data(), out.data(), &p), 0);
    return out;
}

struct FlatCase
{
    const char *what;
    float radius, strength;
};

TEST(LocalContrast, FlatImageScalesByTheLuminanceRatio)
{
    optest::KernelFixture fixture{4};
    tonetest::ensureEngineTables();
    // Grey 30000: L0 = 29998, every channel times L0 / (L0 + 65.536).
    const int want = int(30000.0f * (29998.0f / (29998.0f + 65.536f)));
    const FlatCase cases[] = {
        {"strength 0", 0.1f, 0.25f},
        {"strength 300 %: mean = L0, no push", 0.1f, 1.0f},
        {"radius slider 0: r = 1", 0.0f, 0.75f},
    };
    for (const FlatCase &c : cases) {
        const std::vector<uint16_t> img = optest::imageOf({{30000, 30000, 30000}}, 9, 7);
        const std::vector<uint16_t> out = runLC(img, 9, 7, lcRecord(9, 7, c.radius, c.strength));
        for (uint16_t v : out)
            ASSERT_NEAR(v, want, 1) << c.what;
    }
}

TEST(LocalContrast, StrongPushBelowZeroIsBlackOnBothPaths)
{
    optest::KernelFixture fixture{4};
    tonetest::ensureEngineTables();
    const int w = 15, h = 15;
    std::vector<uint16_t> levels(size_t(w) * h, 60000);
    levels[size_t(7) * w + 7] = 1000;
    for (float opacity : {100.0f, 99.0f}) {
        const std::vector<uint16_t> out = runLC(optest::greys(levels), w, h, lcRecord(w, h, 0.01f, 1.0f, opacity));
        for (int k = 0; k < 3; ++k)
            EXPECT_LE(out[(size_t(7) * w + 7) * 3 + k], opacity < 100.0f ? 12 : 0) << opacity;
    }
}

TEST(LocalContrast, PanoramaWrapsColumnsOnly)
{
    optest::KernelFixture fixture{4};
    tonetest::ensureEngineTables();
    const int w = 24, h = 5;
    std::vector<uint16_t> levels(size_t(w) * h, 20000);
    for (int y = 0; y < h; ++y)
        levels[size_t(y) * w + w - 1] = 40000;
    std::vector<uint16_t> off, on;
    {
        PanoramaGuard pano(0);
        off = runLC(optest::greys(levels), w, h, lcRecord(w, h, 0.01f, 0.75f));
    }
    {
        PanoramaGuard pano(1);
        on = runLC(optest::greys(levels), w, h, lcRecord(w, h, 0.01f, 0.75f));
    }
    const size_t col0 = (size_t(2) * w + 0) * 3, col10 = (size_t(2) * w + 10) * 3;
    EXPECT_LT(on[col0], off[col0]);  // darker beside the bright right edge
    EXPECT_EQ(on[col10], off[col10]);
}

TEST(LocalContrast, InPlaceAndAreas)
{
    optest::KernelFixture fixture{4};
    tonetest::ensureEngineTables();
    const int w = 31, h = 23;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 9);
    std::vector<uint16_t> in = src, separate(src.size()), inPlace = src;
    Params a = lcRecord(w, h, 0.02f, 0.6f), b = a;
    ASSERT_EQ(optest::run(kLocalContrast, w, h, in.data(), separate.data(), &a), 0);
    ASSERT_EQ(optest::run(kLocalContrast, w, h, inPlace.data(), inPlace.data(), &b), 0);
    EXPECT_EQ(inPlace, separate);

    // One small area at the centre: pixels far outside it keep their value.
    Params m = lcRecord(w, h, 0.02f, 0.6f);
    tonetest::setArea(m, 4, 1.0f, 0.1f, 0.1f, 0.5f, 0.5f);
    const std::vector<uint16_t> out = runLC(src, w, h, m);
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(out[k], src[k], 1);
}

// The window's half-widths come from the untrimmed halo and reach past the
// trimmed radius (in panorama mode every column offset is read): what the
// table held before the run must not matter.
TEST(LocalContrast, StaleKernelColumnsDoNotLeakIn)
{
    optest::KernelFixture fixture{4};
    tonetest::ensureEngineTables();
    PanoramaGuard pano(1);
    const int w = 61, h = 47;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 21);
    std::fill(std::begin(MP_gaussKernelTable), std::end(MP_gaussKernelTable), 0.0f);
    const std::vector<uint16_t> fresh = runLC(src, w, h, lcRecord(w, h, 1.0f, 0.75f));
    std::fill(std::begin(MP_gaussKernelTable), std::end(MP_gaussKernelTable), 7.0f);
    const std::vector<uint16_t> stale = runLC(src, w, h, lcRecord(w, h, 1.0f, 0.75f));
    EXPECT_EQ(fresh, stale);
}

} // namespace
