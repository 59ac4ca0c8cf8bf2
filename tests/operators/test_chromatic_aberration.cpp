// Chromatic aberration correction by kernel name: uniform images and
// strength 0 unchanged, a saturated line greyed near it and left far away.
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine_settings.h"
#include "operators/colour/chromatic_aberration.h"
#include "tests/operators/operator_test_support.h"
#include "tests/operators/tone_run_checks.h"

namespace {

// Each test brings up the kernel fixture and the engine tables first, then builds a control record
// with caRecord and runs the kernel by name on 16-bit RGB samples. Images that must not change are
// compared sample for sample, while the red line is judged by bounds at chosen pixels. The
// panorama mode is state shared with the engine, so the test that changes it also sets it back.
const char *const kCA = "MP_calcPixelChromaticAberration";

Params caRecord(int w, int h, float radius, float strength)
{
    Params p = optest::makeRecord(w, h);
    p.p[kCARowRadius][0] = radius;
    p.p[kCARowStrength][0] = strength;
    tonetest::setCombo(p, 2, 0.0f, 100.0f);
    return p;
}

std::vector<uint16_t> runCA(std::vector<uint16_t> img, int w, int h, Params p)
{
    // The 0xABCD fill makes samples the kernel does not write show up as differences.
    std::vector<uint16_t> out(img.size(), 0xABCD);
    EXPECT_EQ(optest::run(kCA, w, h, img.data(), out.data(), &p), 0);
    return out;
}

TEST(ChromaticAberration, UnchangedCases)
{
    optest::KernelFixture fixture{4};
    tonetest::ensureEngineTables();
    const std::vector<uint16_t> uniform = optest::imageOf({{50000, 20000, 9000}}, 13, 9);
    EXPECT_EQ(runCA(uniform, 13, 9, caRecord(13, 9, 0.4f, 1.0f)), uniform);
    const std::vector<uint16_t> noise = optest::randomImage(13, 9, 2);
    EXPECT_EQ(runCA(noise, 13, 9, caRecord(13, 9, 0.4f, 0.0f)), noise);
    const std::vector<uint16_t> one = {40000, 1000, 500};
    EXPECT_EQ(runCA(one, 1, 1, caRecord(1, 1, 0.0f, 1.0f)), one);
}

TEST(ChromaticAberration, RedLineTurnsGreyNearItOnly)
{
    optest::KernelFixture fixture{4};
    tonetest::ensureEngineTables();
    const int w = 40, h = 12;
    std::vector<uint16_t> img = optest::imageOf({{30000, 30000, 30000}}, w, h);
    for (int y = 0; y < h; ++y) {
        uint16_t *px = &img[(size_t(y) * w + 5) * 3];
        px[0] = 65535;
        px[1] = 0;
        px[2] = 0;
    }
    for (int pano : {0, 1}) {
        // The mode outlives a single run, so it is set back to 0 before the checks and later tests
        // start from the same state.
        tonetest::ensureEngineTables();
        MP_UI_SetPanoramaMode(pano);
        // Radius 0.1: m = 3.
        const std::vector<uint16_t> out = runCA(img, w, h, caRecord(w, h, 0.1f, 1.0f));
        MP_UI_SetPanoramaMode(0);
        const uint16_t *line = &out[(size_t(0) * w + 5) * 3];  // top row too
        // The source line has red minus green at 65535; the result must be below 16383, about a
        // quarter of that.
        EXPECT_LT(line[0] - line[1], 65535 / 4) << pano;        // much greyer
        // Column 20 lies 15 columns from the line, well beyond m = 3, so its grey must come back
        // exactly.
        const uint16_t *far = &out[(size_t(6) * w + 20) * 3];
        EXPECT_EQ(far[0], 30000);
        EXPECT_EQ(far[2], 30000);
    }
}

TEST(ChromaticAberration, InPlaceMatchesSeparateBuffers)
{
    optest::KernelFixture fixture{4};
    tonetest::ensureEngineTables();
    const int w = 21, h = 17;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 6);
    std::vector<uint16_t> in = src, separate(src.size()), inPlace = src;
    // Each run gets its own record, so nothing written to the first can reach the second.
    Params a = caRecord(w, h, 0.4f, 0.5f), b = a;
    ASSERT_EQ(optest::run(kCA, w, h, in.data(), separate.data(), &a), 0);
    ASSERT_EQ(optest::run(kCA, w, h, inPlace.data(), inPlace.data(), &b), 0);
    EXPECT_EQ(inPlace, separate);
}

} // namespace
