// Threshold maps: quantile levels, sampling of the histogram, box smoothing
// against a brute-force window mean, and the equal-byte comparisons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "engine/engine_settings.h"
#include "exposure/threshold_bitmaps.h"
#include "tests/exposure/exposure_test_support.h"

namespace {

using Image = std::vector<uint16_t>;
using Map = std::vector<uint8_t>;

// The callback runs three times per pixel, once for each channel. The pixel is therefore grey only
// if the callback depends on nothing but x and y; one that draws random numbers gives three
// different channels.
Image greyImage(int w, int h, const std::function<uint16_t(int x, int y)> &value)
{
    Image img(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                img[(size_t(y) * w + x) * 3 + c] = value(x, y);
    return img;
}

// The product is formed in double and narrowed once, because the tests compare quantiles with
// exact float equality. Index 16382 gives about 0.999939, while 16383 would give 1 - 2^-28, which
// rounds to 1.0f.
float fractionOfIndex(int index) { return float(double(index) * 16385.0 / 268435456.0); }

// The window of 2r samples x - r + 1 .. x + r per axis, clamped, scaled by
// floor(2^20 / 2r) and shifted down by 20, horizontal pass first.
Map referenceSmooth(const Map &in, int w, int h, int radius)
{
    // The width alone limits the radius, for the vertical pass as well. A map 4 wide and 100 high
    // with radius 4 is smoothed with 3 in both directions, and a map one column wide comes back
    // unchanged.
    const int r = std::min(radius, w - 1);
    if (r <= 0)
        return in;
    // The integer division is exact only when 2r is a power of two. For r = 2 it gives 262144, and
    // four samples of 3 return exactly 3. For r = 3 it gives 174762 instead of 174762.67, so six
    // samples of 3 sum to 18 * 174762 = 3145716, just under 3 * 2^20, and the shift yields 2.
    const int64_t scale = 1048576 / (2 * r);
    Map mid(in.size()), out(in.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The window reaches one sample further right than left. Clamping repeats the edge
            // sample, so the divisor stays 2r at the borders: with r = 2 and x = 0 the loop reads
            // columns 0, 0, 1 and 2.
            int64_t sum = 0;
            for (int k = x - r + 1; k <= x + r; ++k)
                sum += in[size_t(y) * w + std::clamp(k, 0, w - 1)];
            // The fraction is dropped here, before the vertical pass reads the value. Keeping it,
            // or swapping the passes, could change the final bytes.
            mid[size_t(y) * w + x] = uint8_t((sum * scale) >> 20);
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int64_t sum = 0;
            for (int k = y - r + 1; k <= y + r; ++k)
                sum += mid[size_t(std::clamp(k, 0, h - 1)) * w + x];
            out[size_t(y) * w + x] = uint8_t((sum * scale) >> 20);
        }
    return out;
}

// The values are the four map levels 0 to 3. The standard fixes the output sequence of mt19937, so
// a given seed yields the same map on every platform.
Map randomMap(int w, int h, unsigned seed)
{
    std::mt19937 rng(seed);
    Map m(size_t(w) * h);
    for (uint8_t &v : m)
        v = uint8_t(rng() % 4);
    return m;
}

// The luminance weights are engine-wide state that several tests overwrite. SetUp saves them once
// the engine is initialised and TearDown puts them back, so no test depends on which one ran
// before it.
class ThresholdMaps : public ::testing::Test
{
protected:
    void SetUp() override
    {
        exptest::initEngine();
        MP_UI_GetLuminanceWeights(&m_r, &m_g, &m_b);
    }
    void TearDown() override { MP_UI_SetLuminanceWeights(m_r, m_g, m_b); }
    float m_r = 0, m_g = 0, m_b = 0;
};

} // namespace

// Every sample falls into bin 0, so all three quantiles are 0. A pixel equal to a quantile counts
// as having reached it, which makes black level 3. The fill value 9 is no valid level and would
// expose a pixel that was not written.
TEST_F(ThresholdMaps, BlackImageIsLevelThreeEverywhere)
{
    const int w = 5, h = 3;
    const Image img(size_t(w) * h * 3, 0);
    Map map(size_t(w) * h, 9);
    float q17 = -1, q50 = -1, q83 = -1;
    MP_UI_CalcMTB(img.data(), map.data(), w, h, &q17, &q50, &q83);
    EXPECT_EQ(q17, 0.0f);
    EXPECT_EQ(q50, 0.0f);
    EXPECT_EQ(q83, 0.0f);
    EXPECT_EQ(map, Map(map.size(), 3));
}

// White is expected at index 16382, one below 65535 >> 2 = 16383. The distinction matters because
// index 16383 would come out as 1.0f and fail the check that the quantile stays below one.
TEST_F(ThresholdMaps, WhiteImageQuantilesJustBelowOne)
{
    MP_UI_SetLuminanceWeights(0.2125f, 0.7154f, 0.0721f);
    const int w = 3, h = 4;
    const Image img(size_t(w) * h * 3, 65535);
    Map map(size_t(w) * h, 9);
    float q[3] = {-1, -1, -1};
    MP_CalcMTB(img.data(), map.data(), w, h, &q[0], &q[1], &q[2]);
    for (float f : q) {
        EXPECT_EQ(f, fractionOfIndex(16382));
        EXPECT_LT(f, 1.0f);
    }
    EXPECT_EQ(map, Map(map.size(), 3));
    // Null outputs are allowed.
    MP_CalcMTB(img.data(), map.data(), w, h, nullptr, nullptr, nullptr);
}

// With weights 1/4, 1/2, 1/4 a grey value v has the luminance index v >> 2.
TEST_F(ThresholdMaps, QuantileNeedsStrictlyMoreThanTheTarget)
{
    // These weights are exact in binary and sum to 1, so the bins can be worked out by hand: 400,
    // 800 and 4000 land in 100, 200 and 1000.
    MP_UI_SetLuminanceWeights(0.25f, 0.5f, 0.25f);
    // 100 samples: 17 at index 100, one at 200, 82 at 1000. t17 = 17, so the
    // 17 % index is the first bin holding more than 17 in total: 200.
    const int w = 10, h = 10;
    const Image img = greyImage(w, h, [](int x, int y) -> uint16_t {
        const int i = y * 10 + x;
        return i < 17 ? 400 : i == 17 ? 800 : 4000;
    });
    Map map(size_t(w) * h);
    float q17, q50, q83;
    MP_CalcMTB(img.data(), map.data(), w, h, &q17, &q50, &q83);
    EXPECT_EQ(q17, fractionOfIndex(200));
    EXPECT_EQ(q50, fractionOfIndex(1000));
    EXPECT_EQ(q83, fractionOfIndex(1000));
    // A level is the number of quantiles the pixel reaches. Index 100 lies below all three, 200
    // equals only the lowest, and 1000 reaches the other two as well.
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(map[i], i < 17 ? 0 : i == 17 ? 1 : 3) << i;
}

TEST_F(ThresholdMaps, FourLevelsOfARamp)
{
    MP_UI_SetLuminanceWeights(0.25f, 0.5f, 0.25f);
    // 100 distinct values: index 40 * i for pixel i.
    const int w = 100, h = 1;
    // The largest value is 160 * 99 = 15840, so nothing wraps in 16 bits, and each pixel has a bin
    // to itself.
    const Image img = greyImage(w, h, [](int x, int) { return uint16_t(160 * x); });
    Map map(w);
    MP_CalcMTB(img.data(), map.data(), w, h, nullptr, nullptr, nullptr);
    // Running total at pixel i is i + 1: the quantiles sit at pixels 17, 50 and 83.
    for (int x = 0; x < w; ++x)
        EXPECT_EQ(map[x], (x >= 17) + (x >= 50) + (x >= 83)) << x;
}

// The sampling step depends on the length of each side, not on the number of pixels: 1 x 1200 is
// thinned to every third row, while 399 x 399 is read in full. The stripes are arranged so that a
// wrong step brings bright samples in and moves a quantile.
TEST_F(ThresholdMaps, LargeImagesSampleTheHistogram)
{
    MP_UI_SetLuminanceWeights(0.25f, 0.5f, 0.25f);
    // Even columns dark (index 100), odd columns bright (index 1000).
    auto stripes = [](int x, int) -> uint16_t { return x % 2 ? 4000 : 400; };
    {
        // 800 x 300: every second column of every row enters - only dark ones.
        const int w = 800, h = 300;
        const Image img = greyImage(w, h, stripes);
        Map map(size_t(w) * h);
        float q17, q50, q83;
        MP_CalcMTB(img.data(), map.data(), w, h, &q17, &q50, &q83);
        EXPECT_EQ(q17, fractionOfIndex(100));
        EXPECT_EQ(q83, fractionOfIndex(100));
        // Yet every pixel is mapped.
        EXPECT_EQ(map[0], 3);
        // All quantiles equal the dark index, so dark pixels reach them by equality and the bright
        // ones, which never entered the histogram, by exceeding them.
        EXPECT_EQ(map[1], 3);
    }
    {
        // 399 x 399: every pixel enters, so the upper quantiles are bright.
        const int w = 399, h = 399;
        const Image img = greyImage(w, h, stripes);
        Map map(size_t(w) * h);
        float q17, q50, q83;
        MP_CalcMTB(img.data(), map.data(), w, h, &q17, &q50, &q83);
        EXPECT_EQ(q17, fractionOfIndex(100));
        EXPECT_EQ(q83, fractionOfIndex(1000));
        // 200 of 399 columns are dark: the median is dark too.
        EXPECT_EQ(q50, fractionOfIndex(100));
        // Dark pixels reach the lower two quantiles but not the bright upper one, hence level 2.
        EXPECT_EQ(map[0], 2);
        EXPECT_EQ(map[1], 3);
    }
    {
        // 1 x 1200: one column, every third row (rows 0, 3, 6 ... all dark).
        const int w = 1, h = 1200;
        const Image img = greyImage(w, h, [](int, int y) -> uint16_t { return y % 3 ? 4000 : 400; });
        Map map(size_t(w) * h);
        float q83;
        MP_CalcMTB(img.data(), map.data(), w, h, nullptr, nullptr, &q83);
        EXPECT_EQ(q83, fractionOfIndex(100));
    }
}

// With a single sample every quantile is that pixel's own index, so it reaches all three whatever
// the weights are.
TEST_F(ThresholdMaps, OnePixelImage)
{
    const uint16_t px[3] = {1000, 2000, 3000};
    uint8_t level = 9;
    MP_CalcMTB(px, &level, 1, 1, nullptr, nullptr, nullptr);
    EXPECT_EQ(level, 3);
}

TEST_F(ThresholdMaps, SmoothingOfConstantMapsByRadius)
{
    // Radius 3 falls just short of the exact mean twice: 3 -> 2 -> 1. On a
    // map 4 wide radius 4 is cut to 3.
    const struct
    {
        // Radii that are powers of two keep the constant 3. Radius 6 loses it as radius 3 does:
        // 1048576 / 12 truncates to 87381, so 36 * 87381 shifts down to 2, and 24 * 87381 in the
        // second pass to 1.
        int radius, w, h;
        uint8_t expected;
    } cases[] = {{1, 7, 6, 3},   {2, 7, 6, 3},    {3, 7, 6, 1},   {4, 7, 6, 3},   {1, 4, 100, 3},
                 {2, 4, 100, 3}, {3, 4, 100, 1},  {4, 4, 100, 1}, {2, 16, 16, 3}, {3, 16, 16, 1},
                 {8, 16, 16, 3}, {32, 40, 40, 3}, {6, 40, 40, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "r=" << c.radius << " " << c.w << "x" << c.h);
        Map map(size_t(c.w) * c.h, 3), scratch(map.size());
        MP_UI_SmoothMTB(c.radius, c.w, c.h, map.data(), scratch.data());
        EXPECT_EQ(map, Map(map.size(), c.expected));
    }
}

TEST_F(ThresholdMaps, SmoothingMatchesTheWindowMean)
{
    // The sizes include maps narrower than the radius, lower than the radius and a single pixel,
    // so both the radius limit and the clamping at the edges are exercised.
    const int sizes[][2] = {{1, 1}, {2, 3}, {4, 100}, {100, 4}, {5, 5}, {7, 5}, {33, 17}, {64, 9}, {3, 50}};
    const int radii[] = {1, 2, 3, 5, 8, 16, 42, 60};
    unsigned seed = 1;
    for (auto &s : sizes) {
        const int w = s[0], h = s[1];
        for (int r : radii) {
            SCOPED_TRACE(testing::Message() << "r=" << r << " " << w << "x" << h);
            const Map in = randomMap(w, h, seed++);
            const Map expected = referenceSmooth(in, w, h, r);
            // Smoothing overwrites its map, so each entry point gets a fresh copy of the input.
            // The scratch buffer is deliberately shared: what an earlier call left in it must not
            // affect the next.
            Map a = in, b = in, scratch(in.size());
            MP_UI_SmoothMTB(r, w, h, a.data(), scratch.data());
            EXPECT_EQ(a, expected);
            MP_SmoothMTBBox(r, w, h, b.data(), scratch.data());
            EXPECT_EQ(b, expected);
            // This entry point takes no radius, yet it must follow the same width limit. On the
            // map 2 wide the reference uses radius 1, and on the 1 x 1 map it changes nothing.
            if (r == 2) {
                Map c = in;
                MP_SmoothMTB2(w, h, c.data(), scratch.data());
                EXPECT_EQ(c, expected);
            }
        }
    }
}

TEST_F(ThresholdMaps, SmoothingThatDoesNothing)
{
    const Map in = randomMap(6, 5, 7);
    Map scratch(in.size());
    for (int r : {0, -3}) {
        Map m = in;
        MP_UI_SmoothMTB(r, 6, 5, m.data(), scratch.data());
        EXPECT_EQ(m, in);
    }
    // One column: the radius clamps to width - 1 = 0, which leaves no window.
    const Map column = randomMap(1, 9, 8);
    Map m = column, s(column.size());
    MP_UI_SmoothMTB(4, 1, 9, m.data(), s.data());
    EXPECT_EQ(m, column);
    // Nothing can be compared after a null map; the call only has to return. With a null scratch
    // buffer the map must also stay as it was.
    MP_UI_SmoothMTB(2, 6, 5, nullptr, scratch.data());
    Map n = in;
    MP_UI_SmoothMTB(2, 6, 5, n.data(), nullptr);
    EXPECT_EQ(n, in);
}

TEST_F(ThresholdMaps, ComparingAMapWithItself)
{
    const struct
    {
        int w, h;
        // The count of sampled positions rounds up but the divisor does not, so equal maps can
        // score above 1. For 5 x 5 there are 2 * 2 = 4 samples over 25 / 16 = 1.5625, which gives
        // 2.56.
        float sampled;  // ceil(w/4) * ceil(h/4) / (w * h / 16)
    } cases[] = {{8, 8, 1.0f}, {2, 3, 8.0f / 3.0f}, {5, 5, 4.0f * 16.0f / 25.0f}, {1, 1, 16.0f}, {400, 3, 1.3333334f}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        const Map m = randomMap(c.w, c.h, 3);
        EXPECT_EQ(MP_CompareMTB(m.data(), m.data(), c.w, c.h), 1.0f);
        EXPECT_EQ(MP_UI_CompareMTB(m.data(), m.data(), c.w, c.h), 1.0f);
        EXPECT_FLOAT_EQ(MP_CompareMTBSampled(m.data(), m.data(), c.w, c.h), c.sampled);
    }
}

TEST_F(ThresholdMaps, ComparingCountsEqualBytes)
{
    // Heights below, at and above the thread count: bands that would be empty
    // are not run, and every row is counted once.
    for (auto [w, h] : {std::pair{7, 1}, std::pair{5, 3}, std::pair{3, 4}, std::pair{13, 7}, std::pair{64, 101}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        const Map a = randomMap(w, h, 11);
        const Map b = randomMap(w, h, 12);
        size_t equal = 0, equalSampled = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const size_t i = size_t(y) * w + x;
                equal += a[i] == b[i];
                // A position is sampled only if both coordinates are multiples of 4, starting at
                // 0, so even the smallest map has one sample.
                if (x % 4 == 0 && y % 4 == 0)
                    equalSampled += a[i] == b[i];
            }
        const float share = float(double(equal) / double(w * h));
        EXPECT_FLOAT_EQ(MP_CompareMTB(a.data(), b.data(), w, h), share);
        EXPECT_FLOAT_EQ(MP_UI_CompareMTB(a.data(), b.data(), w, h), share);
        // The divisor is the unrounded sixteenth of the area. A 7 x 1 map has samples at x = 0 and
        // 4 over 0.4375, so this result is not a share limited to 1.
        EXPECT_FLOAT_EQ(MP_CompareMTBSampled(a.data(), b.data(), w, h), float(equalSampled / (w * h * 0.0625)));
    }
}

// Each side is null in turn, so a check on just one of the two arguments would not pass.
TEST_F(ThresholdMaps, NullMapsCompareAsZero)
{
    const Map m(16, 1);
    EXPECT_EQ(MP_CompareMTB(nullptr, m.data(), 4, 4), 0.0f);
    EXPECT_EQ(MP_CompareMTB(m.data(), nullptr, 4, 4), 0.0f);
    EXPECT_EQ(MP_UI_CompareMTB(nullptr, m.data(), 4, 4), 0.0f);
    EXPECT_EQ(MP_UI_CompareMTB(m.data(), nullptr, 4, 4), 0.0f);
    EXPECT_EQ(MP_CompareMTBSampled(nullptr, m.data(), 4, 4), 0.0f);
    EXPECT_EQ(MP_CompareMTBSampled(m.data(), nullptr, 4, 4), 0.0f);
}

TEST_F(ThresholdMaps, MatchingAnImageAgainstAReference)
{
    MP_UI_SetLuminanceWeights(0.25f, 0.5f, 0.25f);
    const int w = 40, h = 30;
    std::mt19937 rng(5);
    // The generator advances for each channel, so the pixels are coloured noise on a ramp. The sum
    // can reach 81799 and wraps at 65536, which adds sharp edges.
    const Image img = greyImage(w, h, [&](int x, int y) { return uint16_t((x * 1500 + y * 700 + rng() % 3000) % 65536); });

    Map reference(size_t(w) * h), scratch(reference.size()), map(reference.size());
    MP_CalcMTB(img.data(), reference.data(), w, h, nullptr, nullptr, nullptr);
    // The match below equals 1.0 only if the image's own map is smoothed in the same way, so the
    // reference has to be smoothed with radius 2 too.
    MP_UI_SmoothMTB(2, w, h, reference.data(), scratch.data());
    EXPECT_EQ(MP_UI_MatchMTB(reference.data(), scratch.data(), map.data(), img.data(), w, h), 1.0f);
    EXPECT_EQ(map, reference);

    // A reference that differs in some bytes gives the share of the rest.
    Map other = reference;
    // Adding 1 modulo 4 changes any level and keeps it within 0 to 3, so each visited byte is a
    // certain mismatch.
    for (size_t i = 0; i < other.size(); i += 7)
        other[i] = uint8_t((other[i] + 1) % 4);
    // This counts indices 0, 7, 14 and so on, rounded up: for 1200 bytes the last is 1197, giving
    // 172 changed and a share of 1028 / 1200.
    const size_t changed = (other.size() + 6) / 7;
    EXPECT_FLOAT_EQ(MP_UI_MatchMTB(other.data(), scratch.data(), map.data(), img.data(), w, h),
                    float(double(other.size() - changed) / double(other.size())));
}
