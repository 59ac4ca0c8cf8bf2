// Min-max denoise by kernel name: the luminance pull of the worked example,
// the pixels it leaves alone, and in place against separate buffers.
#include <gtest/gtest.h>

#include <vector>

#include "operators/detail/denoise_minmax.h"
#include "tests/operators/operator_test_support.h"
#include "tests/operators/tone_run_checks.h"

namespace {

// Runs the min-max kernel by name on 3 x 3 grey images whose centre differs from its eight equal
// neighbours, and checks how far the centre moves towards them. minMaxRecord supplies the record
// for each run, with a flat mask of 1 and full opacity, so strength is the only setting that
// varies. A larger random image then compares separate buffers with an in-place run.
const char *const kMinMax = "MP_calcPixelDeNoiseMinMax";

Params minMaxRecord(int w, int h, float strength)
{
    Params p = optest::makeRecord(w, h);
    p.p[kMinMaxRowStrength][0] = strength;
    tonetest::setFlatCurve(p, 1, 1.0f);
    tonetest::setCombo(p, 2, 0.0f, 100.0f);
    return p;
}

struct MinMaxCase
{
    const char *what;
    uint16_t centre, neighbours;  // grey levels of a 3 x 3 image
    float strength;
    // For the worked pixel S is 1000 + 8 x 1100 = 9800; its mean 1088.9 over the centre's 1000
    // gives the ratio 1.0889, and 1001 x 1.084 is about 1085.
    int want;
};

TEST(DeNoiseMinMax, EdgeCases)
{
    optest::KernelFixture fixture{4};
    // Grey 1001 has luminance 1000 and grey 1101 luminance 1100 under the
    // 14-bit weights: S = 9800, q 0.00946, ratio 1.0889, B about 1.084.
    const MinMaxCase cases[] = {
        {"worked pixel at the default", 1001, 1101, 0.5f, 1085},
        {"strength 0 keeps the pixel", 1001, 1101, 0.0f, 1001},
        {"black pixel keeps its value", 0, 1101, 0.5f, 0},
        {"flat window keeps its value", 20000, 20000, 1.0f, 20000},
        {"window range past 1/k: unchanged", 1001, 30000, 0.5f, 1001},
    };
    for (const MinMaxCase &c : cases) {
        std::vector<uint16_t> levels(9, c.neighbours);
        // Index 4 is the middle of the 3 x 3 image, the one pixel whose window needs no samples
        // from outside.
        levels[4] = c.centre;
        std::vector<uint16_t> img = optest::greys(levels), out(img.size());
        Params p = minMaxRecord(3, 3, c.strength);
        ASSERT_EQ(optest::runDriver(kMinMax, 3, 3, img.data(), out.data(), &p), 0);
        EXPECT_NEAR(out[4 * 3], c.want, 1) << c.what;
    }
}

TEST(DeNoiseMinMax, BrightPixelDarkensWithinRangeAndInPlaceMatches)
{
    optest::KernelFixture fixture{4};
    std::vector<uint16_t> levels(9, 60000);
    levels[4] = 65535;
    std::vector<uint16_t> img = optest::greys(levels), out(img.size());
    Params p = minMaxRecord(3, 3, 1.0f);
    ASSERT_EQ(optest::runDriver(kMinMax, 3, 3, img.data(), out.data(), &p), 0);
    // Both bounds are strict: the pixel has to move, yet must not reach its neighbours' level even
    // at strength 1.
    EXPECT_LT(out[4 * 3], 65535);
    EXPECT_GT(out[4 * 3], 60000);

    const int w = 13, h = 11;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 5);
    std::vector<uint16_t> in = src, separate(src.size()), inPlace = src;
    // b is copied before a is handed to the kernel, so both runs start from the same record.
    Params a = minMaxRecord(w, h, 0.8f), b = a;
    ASSERT_EQ(optest::run(kMinMax, w, h, in.data(), separate.data(), &a), 0);
    ASSERT_EQ(optest::run(kMinMax, w, h, inPlace.data(), inPlace.data(), &b), 0);
    EXPECT_EQ(inPlace, separate);
}

} // namespace
