// Local white balance by kernel name: grey stays grey, a cast is pulled
// toward neutral, panorama columns, tiny radius, and local contrast after it
// equals local contrast after a fresh start.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/engine_settings.h"
#include "engine/gauss_kernel_table.h"
#include "operators/colour/local_whitebalance.h"
#include "tests/operators/operator_test_support.h"
#include "tests/operators/tone_run_checks.h"

namespace {

// Runs the local white balance and local contrast kernels by name on small synthetic 16-bit RGB
// images and checks the pixels they return. Parameter records come from wbRecord, and runKernel
// turns a record and an image into an output buffer. Panorama mode and the Gauss kernel table are
// state shared by all tests, so the tests set them explicitly around the runs that depend on them.
const char *const kLocalWB = "MP_calcPixelLocalWhitebalance";
const char *const kLocalContrast = "MP_calcPixelLocalContrast";

// Sets the global panorama mode for one scope and puts the old one back in the destructor, so a
// failed ASSERT that returns early cannot leak the mode into later tests.
struct PanoramaGuard
{
    // Member initialisers run before the constructor body, so this still reads the mode from
    // before the change.
    int saved = MP_UI_GetPanoramaMode();
    explicit PanoramaGuard(int mode) { MP_UI_SetPanoramaMode(mode); }
    ~PanoramaGuard() { MP_UI_SetPanoramaMode(saved); }
};

Params wbRecord(int w, int h, float radius, float strength)
{
    Params p = optest::makeRecord(w, h);
    p.cpu_loopstep_mulitplier = 7.875f;
    p.p[kLocalWBRowRadius][0] = radius;
    p.p[kLocalWBRowStrength][0] = strength;
    tonetest::setCombo(p, kLocalWBRowCombo, 0.0f, 100.0f);
    return p;
}

// Image and record are taken by value because the driver gets writable pointers to both; callers
// can reuse theirs. The 0xABCD fill makes pixels the kernel failed to write stand out.
std::vector<uint16_t> runKernel(const char *kernel, std::vector<uint16_t> img, int w, int h, Params p)
{
    std::vector<uint16_t> out(img.size(), 0xABCD);
    EXPECT_EQ(optest::runDriver(kernel, w, h, img.data(), out.data(), &p), 0);
    return out;
}

TEST(LocalWhitebalance, GreyStaysAndACastIsPulledToNeutral)
{
    optest::KernelFixture fixture{4};
    tonetest::ensureEngineTables();
    struct Case
    {
        const char *what;
        float radius;
    } cases[] = {{"radius 0.05", 0.05f}, {"radius slider 0: m = 1", 0.0f}};
    for (const Case &c : cases) {
        // Grey: V = 1.99999, the effect is o (1 - s + s 0.99998^2).
        const std::vector<uint16_t> grey = optest::imageOf({{30000, 30000, 30000}}, 11, 9);
        // With s = 0.45 a grey of 30000 comes out near 29999.5, hence the tolerance of 2 levels.
        tonetest::expectNear(runKernel(kLocalWB, grey, 11, 9, wbRecord(11, 9, c.radius, 1.0f)), grey, 2, c.what);

        // Orange cast: a = (1, 0.36, 0.16), V = 1.5067: red scaled by
        // 1 - s + 0.2567 s, blue by 1 - s + 1.8135 s (s = 0.45).
        const std::vector<uint16_t> orange = optest::imageOf({{50000, 30000, 20000}}, 11, 9);
        const std::vector<uint16_t> out = runKernel(kLocalWB, orange, 11, 9, wbRecord(11, 9, c.radius, 1.0f));
        // Red falls from 50000 to about 33276 and blue rises from 20000 to about 27322, so their
        // gap shrinks from 30000 to about 5950.
        EXPECT_NEAR(out[0], 50000 * (0.55 + 0.45 * 0.2567), 60) << c.what;
        EXPECT_NEAR(out[2], 20000 * (0.55 + 0.45 * 1.8135), 60) << c.what;
    }
}

TEST(LocalWhitebalance, PanoramaColumnZeroSeesTheRightEdgeAndInPlaceMatches)
{
    optest::KernelFixture fixture{4};
    tonetest::ensureEngineTables();
    const int w = 24, h = 5;
    std::vector<uint16_t> img = optest::imageOf({{30000, 30000, 30000}}, w, h);
    for (int y = 0; y < h; ++y) {
        uint16_t *px = &img[(size_t(y) * w + w - 1) * 3];
        px[0] = 40000;
        px[2] = 10000;
    }
    std::vector<uint16_t> off, on;
    {
        PanoramaGuard pano(0);
        off = runKernel(kLocalWB, img, w, h, wbRecord(w, h, 0.01f, 1.0f));
    }
    {
        PanoramaGuard pano(1);
        on = runKernel(kLocalWB, img, w, h, wbRecord(w, h, 0.01f, 1.0f));
    }
    // Both samples lie in the middle row. Column 0 is one step from the tinted last column once
    // the image wraps; column 10 is 13 columns away directly and 11 around the wrap, so the small
    // radius must not reach it.
    const size_t col0 = (size_t(2) * w) * 3, col10 = (size_t(2) * w + 10) * 3;
    EXPECT_NE(on[col0 + 2], off[col0 + 2]);
    EXPECT_EQ(on[col10 + 2], off[col10 + 2]);

    const std::vector<uint16_t> src = optest::randomImage(w, h, 4);
    std::vector<uint16_t> in = src, separate(src.size()), inPlace = src;
    // Each run gets its own copy of the record, so nothing the first run writes there can affect
    // the second.
    Params a = wbRecord(w, h, 0.03f, 0.7f), b = a;
    ASSERT_EQ(optest::run(kLocalWB, w, h, in.data(), separate.data(), &a), 0);
    ASSERT_EQ(optest::run(kLocalWB, w, h, inPlace.data(), inPlace.data(), &b), 0);
    EXPECT_EQ(inPlace, separate);
}

TEST(LocalWhitebalance, LocalContrastAfterItEqualsAFreshStart)
{
    optest::KernelFixture fixture{4};
    tonetest::ensureEngineTables();
    PanoramaGuard pano(1);
    const int w = 61, h = 47;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 8);
    Params lc = wbRecord(w, h, 1.0f, 0.75f);
    tonetest::setFlatCurve(lc, 2, 1.0f);
    tonetest::setCombo(lc, 3, 0.0f, 100.0f);
    // Clears the shared table so the reference run cannot profit from weights an earlier test left
    // behind.
    std::fill(std::begin(MP_gaussKernelTable), std::end(MP_gaussKernelTable), 0.0f);
    const std::vector<uint16_t> fresh = runKernel(kLocalContrast, src, w, h, lc);
    // The picture is dropped: this run matters only for the shared state it leaves, made with
    // another radius than the contrast runs use.
    runKernel(kLocalWB, src, w, h, wbRecord(w, h, 0.7f, 0.5f));
    EXPECT_EQ(runKernel(kLocalContrast, src, w, h, lc), fresh);
}

} // namespace
