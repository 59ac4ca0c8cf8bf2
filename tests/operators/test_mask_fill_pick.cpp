// Mask fill below a level and masks picked by colour or luminance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/create_mask_buffer.h"
#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "operators/painting/mask_fill_pick.h"
#include "tests/operators/operator_test_support.h"

namespace {

// Checks the mask flood fill and the colour or luminance pick against results that can be worked
// out independently. The fill cases run the engine on a copy of a mask and compare it with a
// simple queue-based fill or with values known from the geometry. The pick cases use synthetic RGB
// images and look at the mask, the return code and the engine's working copy. That copy, the
// thread count and the debug switch are engine state shared by the tests, so the suite initialises
// the engine once and each teardown resets them.
class MaskFillPickTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        MP_UI_Init("", 4);
        MP_UI_SetDebugOutput(0);
    }
    void TearDown() override
    {
        MP_UI_SetDebugOutput(0);
        // The pick keeps its working copy for a further image of the same size and mode, so
        // without this release a test could start on the copy of an earlier one.
        MP_UI_ReleaseCreateMaskBuffer();
        MP_SetThreadCountInternal(8);
    }
};

// Plain 4-connected flood fill: the seed and every pixel below the level
// connected to it become the level.
std::vector<uint16_t> referenceFill(std::vector<uint16_t> m, int w, int h, int x, int y, int level)
{
    std::vector<char> seen(m.size(), 0);
    std::deque<std::pair<int, int>> q{{x, y}};
    // The seed is marked before the loop and written without comparing it to the level, so it
    // changes even if it was brighter. Neighbours do have to pass the comparison.
    seen[size_t(y) * w + x] = 1;
    while (!q.empty()) {
        const auto [cx, cy] = q.front();
        q.pop_front();
        m[size_t(cy) * w + cx] = uint16_t(level);
        const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
        for (int k = 0; k < 4; ++k) {
            const int nx = cx + dx[k], ny = cy + dy[k];
            if (nx < 0 || ny < 0 || nx >= w || ny >= h)
                continue;
            const size_t i = size_t(ny) * w + nx;
            // Strictly below: a pixel already at the level stops the fill. Marking on push rather
            // than on pop keeps a pixel from being queued twice by two neighbours.
            if (!seen[i] && m[i] < level) {
                seen[i] = 1;
                q.push_back({nx, ny});
            }
        }
    }
    return m;
}

// Repeatable pseudo-random values from 0 to spread - 1; spread must not be 0. The upper 16 bits
// are taken because the low bits of such a generator repeat after short periods.
std::vector<uint16_t> randomMask(int w, int h, uint32_t seed, int spread)
{
    std::vector<uint16_t> m(size_t(w) * h);
    uint32_t s = seed;
    for (uint16_t &v : m) {
        s = s * 1664525u + 1013904223u;
        v = uint16_t((s >> 16) % uint32_t(spread));
    }
    return m;
}

TEST_F(MaskFillPickTest, LowOpacityOnlySetsTheSeed)
{
    // The fill level is the opacity less 192, held at 0 or above: 100 gives -92, hence 0. Nothing
    // lies below 0, so the fill can't spread from the seed.
    for (int opacity : {0, 100, 192}) {
        std::vector<uint16_t> m = randomMask(20, 10, 3, 60000);
        // Moves the values from 0..59999 to 1..60000. With no zero left, the seed's change to 0 is
        // certain to show, and so would any other pixel set to 0.
        for (uint16_t &v : m)
            v = uint16_t(v + 1);
        std::vector<uint16_t> want = m;
        want[4 * 20 + 7] = 0;
        MP_UI_FillMaskAtPos(7, 4, 20, 10, m.data(), uint16_t(opacity));
        EXPECT_EQ(m, want) << opacity;
    }
}

TEST_F(MaskFillPickTest, DiagonalGapsHold)
{
    const int w = 8, h = 8;
    std::vector<uint16_t> m(size_t(w) * h, 0);
    for (int i = 0; i < 8; ++i)
        m[size_t(i) * w + (7 - i)] = 65535;  // anti-diagonal wall
    // The wall pixels touch only at their corners. A fill that also stepped diagonally would slip
    // from (3, 3) between (4, 3) and (3, 4) to (4, 4) and flood the far side.
    MP_UI_FillMaskAtPos(0, 0, w, h, m.data(), 60000);
    const int L = 60000 - 192;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint16_t v = m[size_t(y) * w + x];
            if (x + y < 7)
                EXPECT_EQ(v, L) << x << "," << y;
            else if (x + y == 7)
                EXPECT_EQ(v, 65535);
            else
                EXPECT_EQ(v, 0) << x << "," << y;
        }
}

TEST_F(MaskFillPickTest, EqualsAPlainFloodFill)
{
    // The cases cover seeds in corners and at ends, and images one pixel wide or high. In the
    // last, all values are 0 or 1 against a level of 65343, so the whole image fills.
    struct Case
    {
        int w, h, x, y, spread, opacity;
        uint32_t seed;
    } cases[] = {
        {64, 48, 10, 10, 65536, 40000, 1}, {64, 48, 63, 47, 65536, 30000, 2}, {1, 50, 0, 20, 65536, 33000, 3},
        {50, 1, 49, 0, 65536, 33000, 4},   {200, 150, 100, 75, 65536, 38000, 5}, {31, 17, 0, 0, 2, 65535, 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.seed);
        std::vector<uint16_t> m = randomMask(c.w, c.h, c.seed, c.spread);
        // Must come before the engine call, which fills m in place; the reference works on its own
        // copy.
        const std::vector<uint16_t> want = referenceFill(m, c.w, c.h, c.x, c.y, std::max(0, c.opacity - 192));
        MP_UI_FillMaskAtPos(c.x, c.y, c.w, c.h, m.data(), uint16_t(c.opacity));
        EXPECT_EQ(m, want);
    }
}

// Free (0) pixels of an H-tree in a blocked (65535) square: every branch of
// one level is reached in the same iteration, so the front holding the
// leaves is far longer than four times the sides.
void hTree(std::vector<uint16_t> &m, int n, int cx, int cy, int len, bool horizontal)
{
    // The length halves once per horizontal and vertical pair, which ends the recursion. From 64
    // at centre 128 the offsets add up to 64 + 32 + 16 + 8 + 4 + 2 = 126, so the tree stays within
    // 2..254 and needs no bounds check.
    if (len < 2)
        return;
    if (horizontal) {
        for (int x = cx - len; x <= cx + len; ++x)
            m[size_t(cy) * n + x] = 0;
        hTree(m, n, cx - len, cy, len, false);
        hTree(m, n, cx + len, cy, len, false);
    } else {
        for (int y = cy - len; y <= cy + len; ++y)
            m[size_t(y) * n + cx] = 0;
        hTree(m, n, cx, cy - len, len / 2, true);
        hTree(m, n, cx, cy + len, len / 2, true);
    }
}

TEST_F(MaskFillPickTest, FrontsLongerThanFourTimesTheSidesGrow)
{
    const int n = 256;
    std::vector<uint16_t> m(size_t(n) * n, 65535);
    // Six levels of four branches give 4^6 = 4096 tips, all 252 steps from the centre, against the
    // 4 * 513 = 2052 checked below.
    hTree(m, n, n / 2, n / 2, n / 4, true);
    const std::vector<uint16_t> want = referenceFill(m, n, n, n / 2, n / 2, 65535 - 192);
    // The front length is read from the fill's debug text, so output must be on before the capture
    // and the call.
    MP_UI_SetDebugOutput(1);
    testing::internal::CaptureStdout();
    MP_UI_FillMaskAtPos(n / 2, n / 2, n, n, m.data(), 65535);
    const std::string log = testing::internal::GetCapturedStdout();
    MP_UI_SetDebugOutput(0);
    EXPECT_EQ(m, want);
    const size_t at = log.find("MaxAm: ");
    // Has to stop the test here: npos + 7 would wrap round to 6 and the number would be parsed
    // from an unrelated place.
    ASSERT_NE(at, std::string::npos) << log;
    EXPECT_GT(std::stol(log.substr(at + 7)), 4 * (n + n + 1));
}

TEST_F(MaskFillPickTest, FillOutsideOrOnNothingChangesNothing)
{
    std::vector<uint16_t> m = randomMask(10, 10, 8, 65536);
    const std::vector<uint16_t> keep = m;
    // Positions are zero-based, so y = 10 in the next call is the first row past the end. One
    // comparison after all four calls is enough, as any write would remain in m.
    MP_UI_FillMaskAtPos(-1, 3, 10, 10, m.data(), 60000);
    MP_UI_FillMaskAtPos(3, 10, 10, 10, m.data(), 60000);
    MP_UI_FillMaskAtPos(3, 3, 0, 10, m.data(), 60000);
    MP_UI_FillMaskAtPos(3, 3, 10, 10, nullptr, 60000);
    EXPECT_EQ(m, keep);
}

// Two colours side by side: left (40000, 20000, 10000), right grey 30000.
std::vector<uint16_t> twoColours(int w, int h)
{
    std::vector<uint16_t> img(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint16_t *p = img.data() + (size_t(y) * w + x) * 3;
            // For w = 40 the left colour takes columns 0 to 19. The halves differ in every
            // channel, and with weights 0.299, 0.587 and 0.114 the left luminance is 24840 against
            // 30000.
            if (x < w / 2) {
                p[0] = 40000;
                p[1] = 20000;
                p[2] = 10000;
            } else {
                p[0] = p[1] = p[2] = 30000;
            }
        }
    return img;
}

TEST_F(MaskFillPickTest, PickWithToleranceZeroSelectsOnlyTheSameColour)
{
    const int w = 40, h = 20;
    const std::vector<uint16_t> img = twoColours(w, h);
    for (int byColor : {1, 0}) {
        // 777 is neither of the expected results, so both checks prove that the pixel was written.
        std::vector<uint16_t> m(size_t(w) * h, 777);
        ASSERT_EQ(MP_UI_CreateMaskAtPos(byColor, 0, 5, 10, w, h, m.data(), img.data(), 0.0f), 0);
        EXPECT_EQ(m[size_t(10) * w + 2], 65535) << byColor;
        EXPECT_EQ(m[size_t(10) * w + 35], 0) << byColor;
    }
}

TEST_F(MaskFillPickTest, PreviewOverwritesAndApplyOnlyRaises)
{
    const int w = 40, h = 20;
    const std::vector<uint16_t> img = twoColours(w, h);
    std::vector<uint16_t> preview(size_t(w) * h, 5000), apply(size_t(w) * h, 5000);
    // A full pixel in the half that isn't picked: applying must not lower it, although the preview
    // there is below 65535.
    apply[size_t(3) * w + 3] = 65535;
    ASSERT_EQ(MP_UI_CreateMaskAtPos(1, 0, 35, 10, w, h, preview.data(), img.data(), 0.5f), 0);
    ASSERT_EQ(MP_UI_CreateMaskAtPos(1, 1, 35, 10, w, h, apply.data(), img.data(), 0.5f), 0);
    EXPECT_EQ(preview[size_t(10) * w + 2], 0);
    EXPECT_EQ(apply[size_t(10) * w + 2], 5000);
    EXPECT_EQ(preview[size_t(10) * w + 35], 65535);
    EXPECT_EQ(apply[size_t(10) * w + 35], 65535);
    EXPECT_EQ(apply[size_t(3) * w + 3], 65535);
    // Applying equals the maximum of the old mask and the preview, pixel by pixel, which also
    // covers partly selected pixels.
    for (size_t i = 0; i < apply.size(); ++i) {
        const uint16_t before = i == size_t(3) * w + 3 ? 65535 : 5000;
        ASSERT_EQ(apply[i], std::max(before, preview[i])) << i;
    }
}

TEST_F(MaskFillPickTest, PickRefusalsLeaveTheMask)
{
    const int w = 8, h = 6;
    const std::vector<uint16_t> img = optest::randomImage(w, h, 2);
    std::vector<uint16_t> m(size_t(w) * h, 1234);
    const std::vector<uint16_t> keep = m;
    // Mode 2 is neither colour (1) nor luminance (0) and has its own code, -99. The calls after it
    // cover null pointers, positions outside the image and a zero width.
    EXPECT_EQ(MP_UI_CreateMaskAtPos(2, 0, 1, 1, w, h, m.data(), img.data(), 0.5f), -99);
    EXPECT_EQ(MP_UI_CreateMaskAtPos(1, 0, 1, 1, w, h, nullptr, img.data(), 0.5f), MP_ZEROPOINTER);
    EXPECT_EQ(MP_UI_CreateMaskAtPos(1, 0, 1, 1, w, h, m.data(), nullptr, 0.5f), MP_ZEROPOINTER);
    EXPECT_EQ(MP_UI_CreateMaskAtPos(1, 0, 8, 1, w, h, m.data(), img.data(), 0.5f), MP_NORESOLUTION);
    EXPECT_EQ(MP_UI_CreateMaskAtPos(0, 0, 1, -1, w, h, m.data(), img.data(), 0.5f), MP_NORESOLUTION);
    EXPECT_EQ(MP_UI_CreateMaskAtPos(0, 1, 0, 0, 0, h, m.data(), img.data(), 0.5f), MP_NORESOLUTION);
    EXPECT_EQ(m, keep);
}

TEST_F(MaskFillPickTest, PicksReuseTheWorkingCopyPerMode)
{
    const int w = 16, h = 12;
    const std::vector<uint16_t> img = optest::randomImage(w, h, 4);
    std::vector<uint16_t> m(size_t(w) * h, 0);
    ASSERT_EQ(MP_UI_CreateMaskAtPos(1, 0, 3, 3, w, h, m.data(), img.data(), 0.3f), 0);
    const uint16_t *first = MP_GetCreateMaskBuffer();
    ASSERT_NE(first, nullptr);
    // Copies the values, since the pointer refers to the engine's buffer, which later picks may
    // refill or replace. That is also why the pointer is fetched again for each comparison.
    const std::vector<uint16_t> copy(first, first + size_t(w) * h * 3);
    // A changed image of the same size and mode keeps the copy.
    const std::vector<uint16_t> other = optest::randomImage(w, h, 5);
    ASSERT_EQ(MP_UI_CreateMaskAtPos(1, 0, 3, 3, w, h, m.data(), other.data(), 0.3f), 0);
    EXPECT_TRUE(std::equal(copy.begin(), copy.end(), MP_GetCreateMaskBuffer()));
    ASSERT_EQ(MP_UI_CreateMaskAtPos(0, 0, 3, 3, w, h, m.data(), img.data(), 0.3f), 0);
    EXPECT_FALSE(std::equal(copy.begin(), copy.end(), MP_GetCreateMaskBuffer()));
}

TEST_F(MaskFillPickTest, AverageColourRepeatsTheEdges)
{
    const int w = 5, h = 4;
    std::vector<uint16_t> img(size_t(w) * h * 3, 0);
    // 4900 is a multiple of 49, so the mean is exact: offsets -3 to 0 all clamp to the corner, 4 *
    // 4 = 16 hits, and 4900 * 16 / 49 = 1600.
    img[0] = 4900;  // red of the corner pixel
    int r = -1, g = -1, b = -1;
    // At the corner the window of 7 x 7 holds the corner pixel 16 times.
    MP_GetAverageColorAtPos(0, 0, w, h, img.data(), 3, &r, &g, &b);
    EXPECT_EQ(r, 4900 * 16 / 49);
    EXPECT_EQ(g, 0);
    // Without an image the outputs are set to 0 rather than left alone: r still held 1600. A null
    // output pointer is accepted and skipped.
    MP_GetAverageColorAtPos(0, 0, w, h, nullptr, 3, &r, nullptr, &b);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(b, 0);
}

} // namespace
