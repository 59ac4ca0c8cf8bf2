// The drawn patterns: the halftone screen (dot size on black, strength 0,
// missing scratch memory, in place with a merge) and the ornament (repeatable,
// mirror symmetric, empty at length 0, out-of-range presets).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/pixel_math.h"
#include "operators/artistic/patterns.h"
#include "tests/operators/operator_test_support.h"
#include "tests/operators/tone_run_checks.h"
#include "tests/support/catalogue_defaults.h"

namespace {

const char *const kHalftone = "MP_calcPixelHalftone";
const char *const kOrnament = "MP_calcPixelOrnament";

Params defaultsOf(const char *kernel, int w, int h)
{
    Params p = optest::makeRecord(w, h);
    const std::vector<catalogue::Entry> entries = catalogue::load();
    const catalogue::Entry *e = catalogue::find(entries, kernel);
    EXPECT_NE(e, nullptr) << kernel;
    if (e)
        catalogue::fillDefaults(*e, &p);
    return p;
}

std::vector<uint16_t> runOn(const char *kernel, std::vector<uint16_t> src, int w, int h, Params p)
{
    std::vector<uint16_t> out(src.size(), 0xABCD);
    EXPECT_EQ(0, optest::runDriver(kernel, w, h, src.data(), out.data(), &p));
    return out;
}

uint16_t at(const std::vector<uint16_t> &img, int w, int x, int y, int c = 0)
{
    return img[(size_t(y) * w + x) * 3 + c];
}

class Patterns : public ::testing::Test
{
protected:
    optest::KernelFixture fixture{4};
};

// One black sampling square on white: only the cell centred on it draws, a
// dot of radius 25.52 * 1.414 = 36.08 (J = 36) that darkens the white
// pixels with r^2 < 1302 and leaves those at 1302 and beyond.
TEST_F(Patterns, HalftoneBlackCellDrawsTheLargestDot)
{
    const int w = 240, h = 240, u = 100, v = 100, e = 25;
    std::vector<uint16_t> src(size_t(w) * h * 3, 65535);
    for (int y = v - e; y <= v + e; ++y)
        for (int x = u - e; x <= u + e; ++x)
            for (int c = 0; c < 3; ++c)
                src[(size_t(y) * w + x) * 3 + c] = 0;
    const std::vector<uint16_t> out = runOn(kHalftone, src, w, h, defaultsOf(kHalftone, w, h));
    const float cell = 0.49f * 48.0f * 1.0f + 2.0f;  // 25.52
    const float r = cell * 1.414f * std::pow(float(65535) * (1.0f / 65535.0f), 2.25f);
    ASSERT_EQ(int(r), 36);
    ASSERT_EQ(int(r * r), 1302);
    const float slope = 0.5f * 16384.0f / (r * r);
    struct Case
    {
        int dx, dy;
        bool touched;
    } cases[] = {
        {36, 2, true},    // r^2 = 1300, at the edge of the J square
        {25, 26, true},   // r^2 = 1301
        {-26, -25, true}, // r^2 = 1301
        {36, 3, false},   // r^2 = 1305
        {0, 37, false},   // beyond J
        {-37, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        const int r2 = c.dx * c.dx + c.dy * c.dy;
        const uint16_t got = at(out, w, u + c.dx, v + c.dy);
        if (c.touched)
            EXPECT_EQ(got, uint16_t((65535u * uint32_t(int(8192.0f + float(r2) * slope))) >> 14));
        else
            EXPECT_EQ(got, 65535);
    }
    EXPECT_EQ(at(out, w, u, v), 0);
    // Far from the black square the white image keeps its value.
    EXPECT_EQ(at(out, w, 5, 230), 65535);
}

TEST_F(Patterns, HalftoneWithoutStrengthKeepsTheSourceAndWhiteGetsNoDots)
{
    const int w = 77, h = 53;
    Params p = defaultsOf(kHalftone, w, h);
    p.p[kHalftoneRowIntensity][0] = 0.0f;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 31);
    EXPECT_EQ(runOn(kHalftone, src, w, h, p), src);
    p.p[kHalftoneRowIntensity][0] = 1.0f;
    const std::vector<uint16_t> white(size_t(w) * h * 3, 65535);
    EXPECT_EQ(runOn(kHalftone, white, w, h, p), white);
}

// Without the scratch buffer nothing is drawn and the driver says so.
TEST_F(Patterns, HalftoneWithoutScratchMemoryFailsAndLeavesTheTarget)
{
    const int side = 1 << 20;
    std::vector<uint16_t> src(3, 1000), dst(3, 0xABCD);
    Params p = defaultsOf(kHalftone, side, side);
    EXPECT_EQ(MP_calcPixelHalftone(side, side, src.data(), dst.data(), 6, 6, &p), -1);
    EXPECT_EQ(dst, std::vector<uint16_t>(3, 0xABCD));
}

// With a merge phase the dots are drawn apart from the source, so a run in
// place equals a run on two buffers.
TEST_F(Patterns, HalftoneInPlaceWithMergeEqualsTwoBuffers)
{
    const int w = 91, h = 67;
    Params p = defaultsOf(kHalftone, w, h);
    tonetest::setCombo(p, kHalftoneRowCombo, 0.0f, 80.0f);
    const std::vector<uint16_t> src = optest::randomImage(w, h, 8);
    const std::vector<uint16_t> two = runOn(kHalftone, src, w, h, p);
    std::vector<uint16_t> same = src;
    Params q = p;
    ASSERT_EQ(0, optest::runDriver(kHalftone, w, h, same.data(), same.data(), &q));
    EXPECT_EQ(same, two);
    EXPECT_NE(two, src);
}

TEST_F(Patterns, OrnamentIsRepeatableAndMirrorSymmetric)
{
    for (const auto &sz : {std::pair<int, int>{160, 110}, std::pair<int, int>{120, 120}}) {
        const int w = sz.first, h = sz.second;
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        const std::vector<uint16_t> grey(size_t(w) * h * 3, 12000);
        const Params p = defaultsOf(kOrnament, w, h);
        const std::vector<uint16_t> a = runOn(kOrnament, grey, w, h, p);
        EXPECT_EQ(runOn(kOrnament, grey, w, h, p), a);
        EXPECT_NE(a, grey);
        int asymmetric = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint16_t v = at(a, w, x, y, 1);
                asymmetric += v != at(a, w, w - 1 - x, y, 1);
                asymmetric += v != at(a, w, x, h - 1 - y, 1);
                if (w == h)
                    asymmetric += v != at(a, w, y, x, 1);
            }
        EXPECT_EQ(asymmetric, 0);
    }
}

TEST_F(Patterns, OrnamentVariantChangesTheFigureAndEmptyLengthKeepsTheSource)
{
    const int w = 96, h = 80;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 12);
    Params p = defaultsOf(kOrnament, w, h);
    const std::vector<uint16_t> a = runOn(kOrnament, src, w, h, p);
    p.p[kOrnamentRowVariant][0] += 1.0f / 10000.0f;
    EXPECT_NE(runOn(kOrnament, src, w, h, p), a);
    for (int row : {kOrnamentRowLength, kOrnamentRowExtent}) {
        Params q = defaultsOf(kOrnament, w, h);
        q.p[row][0] = 0.0f;
        EXPECT_EQ(runOn(kOrnament, src, w, h, q), src) << row;
    }
}

// Length and extent beyond 1 would ask for more steps than the ray tables
// hold; such presets are limited and run like their largest setting.
TEST_F(Patterns, OrnamentLengthAndExtentBeyondOneStayWithinTheTables)
{
    const int w = 40, h = 30;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 2);
    Params top = defaultsOf(kOrnament, w, h);
    top.p[kOrnamentRowLength][0] = 1.0f;
    top.p[kOrnamentRowExtent][0] = 1.0f;
    const std::vector<uint16_t> want = runOn(kOrnament, src, w, h, top);
    for (float v : {2.0f, 1e30f}) {
        Params p = top;
        p.p[kOrnamentRowLength][0] = v;
        p.p[kOrnamentRowExtent][0] = v;
        EXPECT_EQ(runOn(kOrnament, src, w, h, p), want) << v;
    }
}

} // namespace
