// The selective painter's brush: stamps, paint kinds, overlays and the
// whole-mask operations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/box_blur.h"
#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "operators/painting/selective_brush.h"
#include "tests/operators/operator_test_support.h"

namespace {

// Fixture that starts the engine once for the suite and sets the thread count back to 8 after each
// test. The count is engine state that outlives a call, so a test that left it at 1 would change
// how the next one runs. TearDown also runs when a fatal ASSERT has ended the test body early.
class SelectiveBrushTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        MP_UI_Init("", 4);
        MP_UI_SetDebugOutput(0);
    }
    void TearDown() override { MP_SetThreadCountInternal(8); }
};

uint16_t stampAt(int dx, int dy)
{
    // Offsets count from the stamp's centre at column 512 of row 512. They are not checked, so 512
    // + dx and 512 + dy must both stay between 0 and kBrushSide - 1.
    return MP_UI_GetBrushBuffer()[(512 + dy) * kBrushSide + 512 + dx];
}

std::vector<uint16_t> stampCopy()
{
    const uint16_t *b = MP_UI_GetBrushBuffer();
    // MP_UI_CalcBrush takes no output argument and leaves its stamp in the engine's buffer, so a
    // stamp that is compared with a later one has to be copied first.
    return std::vector<uint16_t>(b, b + kBrushSide * kBrushSide);
}

// The expected values follow 65535 * (1 - d * d / (255 * 255)), truncated: at d = 100 that is
// 65535 * 0.84621 = 55456. Size 0.5 therefore means a radius of 255, the first offset at which the
// stamp is 0.
TEST_F(SelectiveBrushTest, FillStampIsAParaboloid)
{
    const std::vector<uint16_t> flat(size_t(800) * 600 * 3, 20000);
    ASSERT_EQ(MP_UI_CalcBrush(kBrushFill, 400, 300, 800, 600, flat.data(), 0.5f, 1.0f, 0.0f, 0.0f), 0);
    EXPECT_EQ(stampAt(0, 0), 65535);
    EXPECT_EQ(stampAt(100, 0), 55456);
    EXPECT_EQ(stampAt(0, -100), 55456);
    EXPECT_EQ(stampAt(255, 0), 0);
    EXPECT_EQ(stampAt(256, 0), 0);
    // One pixel inside the radius the curve still gives a little under 513, so the stamp must not
    // end early.
    EXPECT_GT(stampAt(254, 0), 0);
}

TEST_F(SelectiveBrushTest, FillStampStopsAtAnEdgeRing)
{
    const int w = 300, h = 300;
    std::vector<uint16_t> img(size_t(w) * h * 3, 5000);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double d = std::hypot(x - 150, y - 150);
            // The ring covers distances from 50 up to but not including 54. At that thickness it
            // has no gap through which a fill could step from one pixel to its neighbour.
            if (d >= 50 && d < 54)
                std::fill_n(img.begin() + (size_t(y) * w + x) * 3, 3, uint16_t(60000));
        }
    ASSERT_EQ(MP_UI_CalcBrush(kBrushFill, 150, 150, w, h, img.data(), 0.5f, 1.0f, 1.0f, 0.0f), 0);
    EXPECT_GT(stampAt(20, 0), 0);
    EXPECT_GT(stampAt(0, 30), 0);
    // On a flat picture a stamp of size 0.5 reaches out to 255, so the zeros at 60, 80 and 120 are
    // due to the ring. Offset 200 also falls outside the picture, since 150 + 200 lies past the
    // last column, 299.
    for (int d : {60, 80, 120, 200}) {
        EXPECT_EQ(stampAt(d, 0), 0) << d;
        EXPECT_EQ(stampAt(0, -d), 0) << d;
    }
}

TEST_F(SelectiveBrushTest, SmallestRayStampHitsTheCentreAndItsNeighbours)
{
    const std::vector<uint16_t> img = optest::randomImage(50, 40, 5);
    ASSERT_EQ(MP_UI_CalcBrush(kBrushRayCast, 10, 10, 50, 40, img.data(), 0.0f, 1.0f, 0.5f, 0.0f), 0);
    const std::vector<uint16_t> b = stampCopy();
    // Size 0 still paints something: the centre and its four direct neighbours. The count of 5
    // together with the five positions below proves that the rest of the buffer is zero.
    EXPECT_EQ(std::count_if(b.begin(), b.end(), [](uint16_t v) { return v != 0; }), 5);
    for (auto d : {std::pair<int, int>{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}})
        EXPECT_EQ(stampAt(d.first, d.second), 65535);
}

TEST_F(SelectiveBrushTest, RayStampDoesNotDependOnThreads)
{
    const std::vector<uint16_t> img = optest::randomImage(700, 500, 17);
    std::vector<uint16_t> ref;
    for (int threads : {1, 2, 8}) {
        MP_SetThreadCountInternal(threads);
        // The centre lies 3 columns from the left edge and 10 rows from the bottom of a 700 x 500
        // picture, so the stamp is cut on two sides while the work is shared out among threads.
        ASSERT_EQ(MP_UI_CalcBrush(kBrushRayCast, 3, 490, 700, 500, img.data(), 0.4f, 0.8f, 0.6f, 0.3f), 0);
        if (ref.empty())
            ref = stampCopy();
        else
            EXPECT_EQ(stampCopy(), ref) << threads;
    }
    // Equal stamps alone would also pass if nothing had been painted at all.
    EXPECT_GT(*std::max_element(ref.begin(), ref.end()), 0);
}

TEST_F(SelectiveBrushTest, BadBrushInputIsRefused)
{
    // 30 values are exactly the 5 x 2 pixels of three channels that the calls below announce.
    const std::vector<uint16_t> img(30, 100);
    EXPECT_EQ(MP_UI_CalcBrush(kBrushFill, 0, 0, 5, 2, nullptr, 0.5f, 1.0f, 0.0f, 0.0f), MP_ZEROPOINTER);
    EXPECT_EQ(MP_UI_CalcBrush(kBrushFill, 0, 0, 0, 2, img.data(), 0.5f, 1.0f, 0.0f, 0.0f), MP_NORESOLUTION);
    // Odd parameters are not an error: a NaN size and values far outside the usual range still
    // give a stamp and return 0. Only a missing picture or an empty size is refused.
    EXPECT_EQ(MP_UI_CalcBrush(kBrushFill, 0, 0, 5, 2, img.data(), std::nanf(""), 9.0f, -1.0f, 5.0f), 0);
}

// Checks the pixel under the stamp's centre, where the stamp is 65535 and one blend weighs 8191 of
// 16384. The expected values fit two such blends per call: adding to 0 gives 32763 and then 49146,
// and subtracting from 65535 gives 32771 and then 16387.
TEST_F(SelectiveBrushTest, PaintKindsUnderAFullStamp)
{
    const std::vector<uint16_t> flat(size_t(64) * 64 * 3, 1000);
    ASSERT_EQ(MP_UI_CalcBrush(kBrushFill, 32, 32, 64, 64, flat.data(), 0.1f, 1.0f, 0.0f, 0.0f), 0);
    struct Case
    {
        const char *name;
        uint16_t before;
        int kind;  // 0 add, 1 sub, 2 add clip, 3 sub clip
        // Read by the two clip kinds only; the rows for plain add and sub leave it at 0.
        int level;
        uint16_t after;
    } cases[] = {
        {"add", 0, 0, 0, 49146},
        {"sub", 65535, 1, 0, 16387},
        {"add clip below", 10000, 2, 30000, uint16_t(((8193 * ((8193 * 10000 + 30000 * 8191) >> 14)) + 30000 * 8191) >> 14)},
        {"add clip never lowers", 40000, 2, 30000, 40000},
        {"sub clip never raises", 20000, 3, 30000, 20000},
    };
    // One stamp serves all the cases, while the mask is built afresh for each. For "add clip
    // below" the two blends towards 30000 go from 10000 to 19998 and then to 24998. A mask already
    // past the level on the far side, such as 40000 for add, must stay as it is.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint16_t> mask(size_t(64) * 64, c.before);
        switch (c.kind) {
        case 0: MP_UI_PaintAdd(32, 32, 64, 64, mask.data()); break;
        case 1: MP_UI_PaintSub(32, 32, 64, 64, mask.data()); break;
        case 2: MP_UI_PaintAddClip(32, 32, 64, 64, mask.data(), c.level); break;
        default: MP_UI_PaintSubClip(32, 32, 64, 64, mask.data(), c.level); break;
        }
        EXPECT_EQ(mask[32 * 64 + 32], c.after);
    }
}

TEST_F(SelectiveBrushTest, StampsAtCornersStayInsideTheMask)
{
    const std::vector<uint16_t> img = optest::randomImage(90, 70, 9);
    // Two centres are the first and last pixel of the mask and two lie outside it, so the part of
    // the stamp that meets the mask has to be worked out for negative and for too large positions.
    // The mask values are not compared here.
    for (auto pos : {std::pair<int, int>{0, 0}, {89, 69}, {-600, 20}, {2000, 2000}}) {
        ASSERT_EQ(MP_UI_CalcBrush(kBrushRayCast, pos.first, pos.second, 90, 70, img.data(), 0.3f, 1.0f, 0.2f, 0.5f), 0);
        std::vector<uint16_t> mask(size_t(90) * 70, 30000);
        MP_UI_PaintAdd(pos.first, pos.second, 90, 70, mask.data());
        MP_UI_PaintSub(pos.first, pos.second, 90, 70, mask.data());
        MP_UI_PaintSmooth(pos.first, pos.second, 90, 70, mask.data());
    }
    // The paint calls return nothing, so the check is simply that a null mask or a zero width is
    // survived.
    MP_UI_PaintAdd(0, 0, 90, 70, nullptr);
    MP_UI_PaintSmooth(0, 0, 0, 70, nullptr);
}

TEST_F(SelectiveBrushTest, SmoothPullsTowardsTheLocalMean)
{
    const std::vector<uint16_t> flat(size_t(100) * 100 * 3, 1000);
    ASSERT_EQ(MP_UI_CalcBrush(kBrushFill, 50, 50, 100, 100, flat.data(), 0.05f, 1.0f, 0.0f, 0.0f), 0);
    std::vector<uint16_t> mask(size_t(100) * 100, 0);
    mask[50 * 100 + 50] = 65535;
    MP_UI_PaintSmooth(50, 50, 100, 100, mask.data());
    // Mean over 9 x 9 = 809, weight 8191: (809 * 8191 + 8193 * 65535) >> 14.
    EXPECT_EQ(mask[50 * 100 + 50], (809 * 8191 + 8193 * 65535) >> 14);
    // A constant mask has a mean equal to its own value, and the weights 8191 and 8193 add up to
    // 16384, so the shift by 14 gives back exactly 4242 with no rounding loss.
    const std::vector<uint16_t> constant(size_t(100) * 100, 4242);
    std::vector<uint16_t> m2 = constant;
    MP_UI_PaintSmooth(50, 50, 100, 100, m2.data());
    EXPECT_EQ(m2, constant);
}

TEST_F(SelectiveBrushTest, ErodeAndDilateOfALonePixel)
{
    const int w = 9, h = 7;
    std::vector<uint16_t> mask(size_t(w) * h, 0);
    mask[3 * w + 4] = 65535;
    std::vector<uint16_t> eroded = mask, dilated = mask;
    ASSERT_EQ(MP_MT_CalcSPGrey16Erode(1, w, h, eroded.data()), 0);
    ASSERT_EQ(MP_MT_CalcSPGrey16Dilate(1, w, h, dilated.data()), 0);
    // All eight neighbours are lower, so the weights are 1 + 4 * 16 + 4 * 8 = 97 and 65535 / 97
    // truncates to 675.
    EXPECT_EQ(eroded[3 * w + 4], 675);
    // A direct neighbour sees one higher pixel of weight 16 besides its own 0: 16 * 65535 / 17 =
    // 61680. A diagonal one has weight 8: 8 * 65535 / 9 = 58253. The lone pixel itself has no
    // higher neighbour and keeps its value.
    EXPECT_EQ(dilated[3 * w + 5], 61680);
    EXPECT_EQ(dilated[2 * w + 4], 61680);
    EXPECT_EQ(dilated[2 * w + 5], 58253);
    EXPECT_EQ(dilated[3 * w + 4], 65535);
    EXPECT_EQ(dilated[0], 0);

    // Where no neighbour is strictly lower or higher, nothing but the pixel itself enters the sum,
    // so a constant mask survives any number of passes, including at its borders.
    std::vector<uint16_t> constant(size_t(w) * h, 31000);
    for (int passes : {1, 2, 5}) {
        std::vector<uint16_t> m = constant;
        ASSERT_EQ(MP_MT_CalcSPGrey16Erode(passes, w, h, m.data()), 0);
        ASSERT_EQ(MP_MT_CalcSPGrey16Dilate(passes, w, h, m.data()), 0);
        EXPECT_EQ(m, constant);
    }
    // The pointer is tested before the size: with both wrong the answer is MP_ZEROPOINTER.
    EXPECT_EQ(MP_MT_CalcSPGrey16Erode(1, 0, 0, nullptr), MP_ZEROPOINTER);
    EXPECT_EQ(MP_MT_CalcSPGrey16Dilate(1, 0, h, mask.data()), MP_NORESOLUTION);
    EXPECT_EQ(MP_MT_CalcSPGrey16Blur(0, w, -1, mask.data()), MP_NORESOLUTION);
    EXPECT_EQ(MP_MT_CalcSPGrey16Blur(0, w, h, nullptr), MP_ZEROPOINTER);
}

// Two passes in one call must equal two calls of one pass, so the result has to end up in the
// caller's buffer whether the pass count is odd or even. The 693 mask values all differ, because
// 7919 is odd and so steps through 16-bit values without repeating.
TEST_F(SelectiveBrushTest, ErodeIsTheSameWithOddAndEvenPasses)
{
    const int w = 33, h = 21;
    std::vector<uint16_t> mask(size_t(w) * h);
    for (size_t i = 0; i < mask.size(); ++i)
        mask[i] = uint16_t((i * 7919u) % 65536u);
    std::vector<uint16_t> twice = mask, once = mask;
    ASSERT_EQ(MP_MT_CalcSPGrey16Erode(2, w, h, twice.data()), 0);
    ASSERT_EQ(MP_MT_CalcSPGrey16Erode(1, w, h, once.data()), 0);
    ASSERT_EQ(MP_MT_CalcSPGrey16Erode(1, w, h, once.data()), 0);
    EXPECT_EQ(twice, once);
}

// One erode or dilate pass pixel by pixel: the pixel and the neighbours
// below it (erode) or above it (dilate), weight 16 direct and 8 diagonal, at
// clamped coordinates, their weighted sum divided in integers.
std::vector<uint16_t> greyPassByPixel(const std::vector<uint16_t> &m, int w, int h, bool dilate)
{
    // A separate output keeps the neighbours at their values from before the pass; writing into
    // the input would feed finished pixels into later ones.
    std::vector<uint16_t> out(m.size());
    auto at = [&](int x, int y) {
        // Outside the mask the nearest edge pixel is repeated. In column 0 the pixel above is thus
        // met twice, once directly with weight 16 and once as a diagonal with weight 8.
        return int(m[size_t(std::clamp(y, 0, h - 1)) * size_t(w) + size_t(std::clamp(x, 0, w - 1))]);
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int c = at(x, y);
            // The pixel itself counts with weight 1, which also keeps the divisor from being 0.
            int sum = c, weights = 1;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int v = at(x + dx, y + dy);
                    // The comparison is strict, so neighbours of equal value, and a border pixel
                    // that clamping maps onto itself, add nothing.
                    if ((dx || dy) && (dilate ? v > c : v < c)) {
                        const int weight = dx && dy ? 8 : 16;
                        sum += weight * v;
                        weights += weight;
                    }
                }
            out[size_t(y) * size_t(w) + size_t(x)] = uint16_t(sum / weights);
        }
    return out;
}

// Random masks (full range, a few values with plateaus, rows that end past
// and short of the vector widths) through the whole-mask operations, against
// the pixel-by-pixel passes.
TEST_F(SelectiveBrushTest, ErodeAndDilateMatchThePassesPixelByPixelOnRandomMasks)
{
    const struct {
        int w, h, passes;
        unsigned levels;  // 0: the full range
    } cases[] = {{1, 1, 1, 0},  {2, 3, 1, 0},   {3, 2, 2, 0},   {17, 5, 1, 0},   {31, 9, 1, 4},
                 {33, 7, 3, 0}, {64, 16, 1, 0}, {65, 11, 2, 3}, {130, 40, 1, 0}, {509, 37, 5, 0},
                 {1000, 3, 1, 2}};
    uint32_t seed = 20261219u;
    auto next = [&seed] {
        // The low bits of such a generator repeat after short cycles, so the lowest 8 are dropped.
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (const auto &c : cases) {
        std::vector<uint16_t> mask(size_t(c.w) * size_t(c.h));
        // With levels set, the values are evenly spaced plateaus: 4 levels step by 21845 and give
        // 0, 21845, 43690 and 65535. A level count of 1 would divide by zero.
        for (uint16_t &v : mask)
            v = c.levels ? uint16_t((next() % c.levels) * (65535u / (c.levels - 1)))
                         : uint16_t(next() & 0xFFFFu);
        for (const bool dilate : {false, true}) {
            SCOPED_TRACE(::testing::Message() << c.w << " x " << c.h << ", " << c.passes << " passes, "
                                              << (dilate ? "dilate" : "erode"));
            std::vector<uint16_t> want = mask;
            for (int p = 0; p < c.passes; ++p)
                want = greyPassByPixel(want, c.w, c.h, dilate);
            std::vector<uint16_t> got = mask;
            ASSERT_EQ(dilate ? MP_MT_CalcSPGrey16Dilate(c.passes, c.w, c.h, got.data())
                             : MP_MT_CalcSPGrey16Erode(c.passes, c.w, c.h, got.data()),
                      0);
            EXPECT_EQ(got, want);
        }
    }
}

TEST_F(SelectiveBrushTest, MaskBlurIsTheBoxBlurOfItsSize)
{
    const int w = 2100, h = 1000;
    std::vector<uint16_t> mask(size_t(w) * h);
    // Takes bits 16 to 31 of the product, which vary from one pixel to the next.
    for (size_t i = 0; i < mask.size(); ++i)
        mask[i] = uint16_t((i * 2654435761u) >> 16);
    for (int strong : {0, 1}) {
        std::vector<uint16_t> got = mask, want = mask;
        ASSERT_EQ(MP_MT_CalcSPGrey16Blur(strong, w, h, got.data()), 0);
        // The reference call works in place with 10 and 2 for the normal blur and 30 and 3 for the
        // strong one. Changing either pair inside the mask blur must be matched here.
        ASSERT_EQ(MP_MT_BlurUnsignedShortBufferKernelSize(strong ? 30 : 10, strong ? 3 : 2, w, h, want.data(),
                                                          want.data(), 0, 2),
                  0);
        EXPECT_EQ(got, want) << strong;
    }
}

TEST_F(SelectiveBrushTest, OverlayTintsAndClips)
{
    const int mw = 10, mh = 6;
    std::vector<uint16_t> mask(size_t(mw) * mh, 65535);
    mask[1 * mw + 2] = 32768;
    mask[1 * mw + 3] = 0;
    // Output of 4 x 2 pixels inside a guard of 0xEEEEEEEE.
    std::vector<uint32_t> out(64, 0xEEEEEEEEu);
    uint32_t *o = out.data() + 16;
    // The rectangle starts at mask column 1, row 0, and its far corner (50, 50) lies beyond both
    // the 10 x 6 mask and the 4 x 2 output, so it has to be clipped to both.
    MP_UI_RenderMaskOverlay(mw, mh, 1, 0, 50, 50, 4, 2, mask.data(), o, 1, 1.0f, 224, 224, 32);
    EXPECT_EQ(o[0], 0xFFDFDF1Fu);
    // Output (1, 1) shows mask (2, 1) = 32768, whose high byte is 128. Red and green are 128 * 224
    // / 256 = 112 (0x70), blue is 128 * 32 / 256 = 16 (0x10), and the alpha byte is 128 itself.
    EXPECT_EQ(o[4 + 1], 0x80707010u);
    EXPECT_EQ(o[4 + 2], 0x00000000u);
    for (size_t i = 0; i < out.size(); ++i) {
        if (i < 16 || i >= 24) {
            EXPECT_EQ(out[i], 0xEEEEEEEEu) << i;
        }
    }
    // Opaque grey without alpha from the value.
    MP_UI_RenderMaskOverlay(mw, mh, 0, 1, 4, 2, 4, 1, mask.data(), o, 0, 1.0f, 255, 255, 255);
    // Tints divide by 256, not 255, so even a full tint of 255 turns 128 into 127 (0x7F).
    EXPECT_EQ(o[2], 0xFF7F7F7Fu);
    EXPECT_EQ(o[3], 0xFF000000u);
}

// Random masks rendered by bands of rows on 8 threads, on one thread, and by
// the ramp pixel by pixel give the same words; the large case is rendered
// past the caches, starting off the 16-byte grid of the output.
TEST_F(SelectiveBrushTest, OverlayOfRandomMasksMatchesTheRampPixelByPixel)
{
    const struct
    {
        // The stride counts output words per row and may exceed right - left; the words in between
        // belong to the caller.
        int mw, mh, left, top, right, bottom, stride, alpha;
        float gamma;
    } cases[] = {{37, 23, 3, 2, 30, 21, 29, 1, 1.0f},
                 {64, 16, 0, 0, 64, 16, 64, 0, 2.2f},
                 {2053, 2049, 1, 3, 2052, 2049, 2055, 1, 1.0f},
                 {2050, 2100, 0, 0, 2050, 2100, 2050, 0, 0.45f}};
    uint32_t seed = 12345;
    for (const auto &c : cases) {
        std::vector<uint16_t> mask(size_t(c.mw) * c.mh);
        for (uint16_t &v : mask) {
            seed = seed * 1664525u + 1013904223u;
            v = uint16_t(seed >> 16);
        }
        const int rows = c.bottom - c.top, cols = c.right - c.left;
        // One guard word in front puts the rendered words off the 16-byte grid.
        std::vector<uint32_t> many(size_t(c.stride) * rows + 1, 0xEEEEEEEEu), one(many);
        MP_SetThreadCountInternal(8);
        MP_UI_RenderMaskOverlay(c.mw, c.mh, c.left, c.top, c.right, c.bottom, c.stride, rows, mask.data(),
                                many.data() + 1, c.alpha, c.gamma, 224, 200, 32);
        MP_SetThreadCountInternal(1);
        MP_UI_RenderMaskOverlay(c.mw, c.mh, c.left, c.top, c.right, c.bottom, c.stride, rows, mask.data(),
                                one.data() + 1, c.alpha, c.gamma, 224, 200, 32);
        // Compares the whole buffers, guard words included, so a band that writes past its rows
        // would show here.
        EXPECT_EQ(many, one) << c.mw << " x " << c.mh;
        // Mismatches are counted and checked once, because the large cases have over four million
        // pixels.
        size_t wrong = 0;
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < c.stride; ++x) {
                uint32_t want = 0xEEEEEEEEu;
                if (x < cols) {
                    // Only the high byte of the mask enters the ramp, and the result is truncated.
                    // With gamma 2.2 a high byte of 128 gives 55, which the tint 224, 200, 32
                    // turns into 48, 42 and 6.
                    const int v = int(255.0f * std::pow(float(mask[size_t(c.top + y) * c.mw + c.left + x] >> 8) /
                                                            255.0f,
                                                        c.gamma));
                    want = uint32_t(c.alpha ? v : 255) << 24 | uint32_t(v * 224 / 256) << 16 |
                           uint32_t(v * 200 / 256) << 8 | uint32_t(v * 32 / 256);
                }
                wrong += one[1 + size_t(y) * c.stride + x] != want;
            }
        EXPECT_EQ(wrong, 0u) << c.mw << " x " << c.mh;
        EXPECT_EQ(one[0], 0xEEEEEEEEu);
    }
}

TEST_F(SelectiveBrushTest, BrushSizeScalesWithTheImage)
{
    EXPECT_FLOAT_EQ(MP_UI_ScaleBrushSize(1.0f, 6000, 4000), 1.0f);
    // The factor stops at 1: a picture with sides twice as long does not enlarge the brush.
    EXPECT_FLOAT_EQ(MP_UI_ScaleBrushSize(1.0f, 12000, 8000), 1.0f);
    // Sides ten times shorter than 6000 x 4000 shrink the brush ten times, so the factor follows
    // length and not area.
    EXPECT_NEAR(MP_UI_ScaleBrushSize(0.5f, 600, 400), 0.05f, 1e-6f);
}

} // namespace
