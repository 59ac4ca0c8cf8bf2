// Median denoise by kernel name: the 3 x 3 median network, strength mix,
// mask curve, edge replication and panorama wrap, and agreement with vips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/engine_settings.h"
#include "operators/detail/denoise_median.h"
#include "tests/operators/operator_test_support.h"
#include "tests/operators/photo_checks.h"
#include "tests/operators/tone_run_checks.h"

namespace {

// Runs the median kernel by name on small made-up images and on a photograph and compares the
// 16-bit results with expected levels. runMedian builds the parameter record, runs the kernel into
// a separate buffer and returns that buffer. The in-place check builds its own record instead,
// because source and target must be the same memory there. Panorama mode lives in the engine and
// outlasts a single run, so PanoramaGuard sets it for a scope and puts it back.
const char *const kMedian = "MP_calcPixelDeNoiseMedian";

struct PanoramaGuard
{
    // Member initialisers run before the constructor body, so this reads the old mode before the
    // new one is set. The destructor restores it even when a failed ASSERT leaves the test early.
    int saved = MP_UI_GetPanoramaMode();
    explicit PanoramaGuard(int mode) { MP_UI_SetPanoramaMode(mode); }
    ~PanoramaGuard() { MP_UI_SetPanoramaMode(saved); }
};

// Takes the image by value, so the caller's pixels stay as they were for later comparison. Opacity
// is in percent, while strength and mask use 1 for full effect.
std::vector<uint16_t> runMedian(std::vector<uint16_t> img, int w, int h, float s, float mask = 1.0f,
                                float opacity = 100.0f)
{
    Params p = optest::makeRecord(w, h);
    p.p[kMedianRowStrength][0] = s;
    tonetest::setFlatCurve(p, 1, mask);
    tonetest::setCombo(p, 2, 0.0f, opacity);
    // The filler value makes a pixel the kernel fails to write stand out instead of passing as
    // plain black.
    std::vector<uint16_t> out(img.size(), 0xABCD);
    // EXPECT rather than ASSERT, since a fatal gtest assertion cannot be used in a function that
    // returns a value.
    EXPECT_EQ(optest::run(kMedian, w, h, img.data(), out.data(), &p), 0);
    return out;
}

// Grey image from one level per pixel.
std::vector<uint16_t> greyImage(const std::vector<uint16_t> &levels)
{
    return optest::greys(levels);
}

struct MedianCase
{
    const char *what;
    int w, h, pano;
    std::vector<uint16_t> levels;  // one grey level per pixel
    float s, mask, opacity;
    int x, y;                      // pixel checked
    // Largest difference allowed from want, in 16-bit levels; 0 asks for the exact value.
    int want, tol;
};

TEST(DeNoiseMedian, EdgeCases)
{
    optest::KernelFixture fixture{4};
    std::vector<uint16_t> hot(25, 1000);
    hot[12] = 65535;
    std::vector<uint16_t> line(25, 2000);
    // A window centred on the line holds three samples of 40000 and six of 2000, so the median is
    // 2000. Repeating the top row at y = 0 keeps that ratio.
    for (int y = 0; y < 5; ++y)
        line[size_t(y) * 5 + 2] = 40000;
    // At strength 0.5 the hot pixel lands halfway: (65535 + 1000) / 2 = 33267.5, cut to 33267. In
    // the 3 x 1 image, pixel 0 sees 1000 six times without the wrap; with it, 1000, 9000 and 5000
    // come three times each and 5000 wins.
    const MedianCase cases[] = {
        {"hot pixel, s 1", 5, 5, 0, hot, 1.0f, 1.0f, 100.0f, 2, 2, 1000, 0},
        {"hot pixel, s 0.5", 5, 5, 0, hot, 0.5f, 1.0f, 100.0f, 2, 2, 33267, 0},
        {"hot pixel, mask 0 keeps it", 5, 5, 0, hot, 1.0f, 0.0f, 100.0f, 2, 2, 65535, 0},
        {"hot pixel, masked path at 50 % opacity", 5, 5, 0, hot, 1.0f, 1.0f, 50.0f, 2, 2, 33267, 1},
        {"one-pixel vertical line removed", 5, 5, 0, line, 1.0f, 1.0f, 100.0f, 2, 0, 2000, 0},
        // (0, 0) counts the corner 4 times, row and column neighbours twice,
        // the diagonal once: 500 x4 against 100 x5 -> 100; with the diagonal
        // at 900 the 500s win.
        {"corner weights, diagonal low", 2, 2, 0, {500, 100, 100, 100}, 1.0f, 1.0f, 100.0f, 0, 0, 100, 0},
        {"corner weights, diagonal high", 2, 2, 0, {500, 100, 100, 900}, 1.0f, 1.0f, 100.0f, 0, 0, 500, 0},
        {"height 1 without panorama", 3, 1, 0, {1000, 9000, 5000}, 1.0f, 1.0f, 100.0f, 0, 0, 1000, 0},
        {"height 1 with panorama", 3, 1, 1, {1000, 9000, 5000}, 1.0f, 1.0f, 100.0f, 0, 0, 5000, 0},
        {"panorama wraps the right edge", 3, 1, 1, {1000, 9000, 5000}, 1.0f, 1.0f, 100.0f, 2, 0, 5000, 0},
        {"width 1: median of the column", 1, 3, 0, {100, 900, 500}, 1.0f, 1.0f, 100.0f, 0, 1, 500, 0},
        {"1x1", 1, 1, 0, {4321}, 1.0f, 1.0f, 100.0f, 0, 0, 4321, 0},
    };
    for (const MedianCase &c : cases) {
        PanoramaGuard pano(c.pano);
        const std::vector<uint16_t> out = runMedian(greyImage(c.levels), c.w, c.h, c.s, c.mask, c.opacity);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(out[(size_t(c.y) * c.w + c.x) * 3 + k], c.want, c.tol) << c.what;
    }
}

TEST(DeNoiseMedian, ChannelsTakeTheirOwnMedianAndRunInPlace)
{
    optest::KernelFixture fixture{3};
    const int w = 17, h = 9;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 77);
    const std::vector<uint16_t> out = runMedian(src, w, h, 1.0f);
    // Interior pixel checked against a sort of each channel's nine samples.
    for (int y = 1; y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x)
            for (int c = 0; c < 3; ++c) {
                std::vector<uint16_t> v;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        v.push_back(src[(size_t(y + dy) * w + x + dx) * 3 + c]);
                // Index 4 of nine is the fifth smallest, the median; nth_element puts it in place
                // without sorting the rest.
                std::nth_element(v.begin(), v.begin() + 4, v.end());
                ASSERT_EQ(out[(size_t(y) * w + x) * 3 + c], v[4]) << x << "," << y << " ch " << c;
            }
    std::vector<uint16_t> inPlace = src;
    Params p = optest::makeRecord(w, h);
    // A partial strength and a sloped curve make the output depend on both source and median, so
    // reading neighbours already overwritten in place would show up in the comparison.
    p.p[kMedianRowStrength][0] = 0.7f;
    tonetest::setCurve(p, 1, {0.0f, 0.2f, 1.0f, 1.0f, 0.5f, 0.0f});
    tonetest::setCombo(p, 2, 0.0f, 100.0f);
    // Copied before either run, because the kernel gets a mutable record and both runs must start
    // from equal values.
    Params q = p;
    std::vector<uint16_t> separate(src.size());
    std::vector<uint16_t> in = src;
    ASSERT_EQ(optest::run(kMedian, w, h, in.data(), separate.data(), &p), 0);
    ASSERT_EQ(optest::run(kMedian, w, h, inPlace.data(), inPlace.data(), &q), 0);
    EXPECT_EQ(inPlace, separate);
}

// The real photograph (8-bit levels times 257) agrees with `vips rank 3 3 4`
// byte for byte at strength 1 with a flat mask.
TEST(DeNoiseMedian, MatchesVipsRankOnAPhotograph)
{
    if (!phototest::haveVips())
        GTEST_SKIP() << "vips not installed";
    const std::string dir = ::testing::TempDir();
    int w = 0, h = 0;
    const std::vector<uint16_t> src = phototest::oldHouse257(dir, "median", &w, &h);
    ASSERT_FALSE(src.empty());
    const std::string ranked = dir + "/median_rank.v", rawRank = dir + "/median_rank.raw";
    // Rank index 4 counts from 0, so it picks the median of the nine. With && a failed rank step
    // also fails the whole command.
    const std::string cmd = "vips rank '" + dir + "/median_in.v' '" + ranked + "' 3 3 4 && vips rawsave '" + ranked +
                            "' '" + rawRank + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const std::vector<uint16_t> want = phototest::readRaw(rawRank, w, h);
    optest::KernelFixture fixture{8};
    // Without the wrap, the left and right columns repeat their own edge pixels instead of reading
    // the opposite side.
    PanoramaGuard pano(0);
    const std::vector<uint16_t> out = runMedian(src, w, h, 1.0f);
    // Counting mismatches reports how far off a failing run is, without one message per sample.
    size_t diffs = 0;
    for (size_t i = 0; i < out.size(); ++i)
        diffs += out[i] != want[i];
    EXPECT_EQ(diffs, 0u);
}

} // namespace
