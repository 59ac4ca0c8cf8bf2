// Stencil painting: disc blending, the exclusion map, the best-match search
// and the variation view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/engine_settings.h"
#include "engine/stencil_color_table.h"
#include "operators/painting/stencil_paint.h"
#include "tests/operators/operator_test_support.h"
#include "tests/operators/tone_mapping_checks.h"

namespace {

// Tests here change the engine's worker count, which outlives a single test. TearDown therefore
// sets it to 8 again, so a test that says nothing about threads doesn't inherit a count of 1 or 40
// from the one before it.
class StencilTest : public ::testing::Test
{
protected:
    void SetUp() override { MP_StencilInitColorTable(); }
    void TearDown() override { MP_SetThreadCountInternal(8); }
    optest::KernelFixture fixture{4};
};

// Stencil arrays as the painter hands them over.
struct Stencils
{
    // Parallel arrays, one entry per stencil: target centre, radius and source centre. Positions
    // are relative to the image width and height, the radius to the shorter side. add() extends
    // all five together, so they keep one length and count() may read any one of them.
    std::vector<float> tx, ty, r, sx, sy;
    void add(float targetX, float targetY, float radius, float sourceX = 0.0f, float sourceY = 0.0f)
    {
        tx.push_back(targetX);
        ty.push_back(targetY);
        r.push_back(radius);
        sx.push_back(sourceX);
        sy.push_back(sourceY);
    }
    int count() const { return int(tx.size()); }
};

// The return code of a search with the relative position it wrote.
struct Match
{
    int result;
    float x, y;
};

Match find(const Stencils &s, int index, int w, int h, const std::vector<uint16_t> &img, float scale = 1.0f)
{
    // The outputs start at 7, which is neither a relative position nor the -1 of a failed search,
    // so a test can tell whether the search wrote them at all.
    Match m{0, 7.0f, 7.0f};
    m.result = MP_StencilFindBestMatch(scale, s.count(), index, s.tx.data(), s.ty.data(), s.r.data(), w, h,
                                       img.data(), &m.x, &m.y);
    return m;
}

std::vector<uint16_t> flat(int w, int h, uint16_t v)
{
    return std::vector<uint16_t>(size_t(w) * size_t(h) * 3, v);
}

// Reference to one channel of a pixel in a row-major image with three interleaved samples. Nothing
// checks the coordinates, so the caller must keep x and y inside the image.
uint16_t &at(std::vector<uint16_t> &img, int w, int x, int y, int c = 0)
{
    return img[(size_t(y) * size_t(w) + size_t(x)) * 3 + size_t(c)];
}

uint16_t val(const std::vector<uint16_t> &img, int w, int x, int y, int c = 0)
{
    return img[(size_t(y) * size_t(w) + size_t(x)) * 3 + size_t(c)];
}

// Copies the (2 half + 1)^2 block around (fx, fy) to around (tx, ty).
void plant(std::vector<uint16_t> &img, int w, int fx, int fy, int tx, int ty, int half)
{
    // The copy runs in place and without bounds checks. Both blocks must lie inside the image, and
    // they must not overlap, since a later read would then pick up pixels already overwritten.
    for (int dy = -half; dy <= half; ++dy)
        for (int dx = -half; dx <= half; ++dx)
            for (int c = 0; c < 3; ++c)
                at(img, w, tx + dx, ty + dy, c) = at(img, w, fx + dx, fy + dy, c);
}

// A smooth, coloured texture without repeats, so that exact ties are unlikely.
std::vector<uint16_t> waves(int w, int h)
{
    std::vector<uint16_t> img(size_t(w) * size_t(h) * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                // The product of sine and cosine stays within -1..1, so the samples lie between
                // 2767 and 62767 and neither clip nor wrap in 16 bits.
                const double v = std::sin(0.11 * x * (c + 1) + 0.07 * y) * std::cos(0.05 * y * (c + 2) - 0.013 * x * y);
                at(img, w, x, y, c) = uint16_t(32767.0 + 30000.0 * v);
            }
    return img;
}

// Pixel the engine maps a relative position to.
int px(float rel, int size)
{
    // The conversion truncates, so a relative 1 gives size itself, one past the last pixel. Tests
    // that aim at a pixel add half a pixel first: (24 + 0.5) / 96 lands on 24.5 and truncates to
    // 24 even with a little rounding error.
    return int(float(size) * rel);
}

TEST_F(StencilTest, InvalidTargetIsSkippedByPaintAndRefusedBySearch)
{
    const int w = 40, h = 30;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 3);
    // In order: x above 1, y below 0, x not a number, an index equal to the count, a negative
    // index. The last two carry a valid target, so only the search can refuse them.
    const struct { float x, y; int index, count; } cases[] = {
        {1.5f, 0.5f, 0, 1}, {0.5f, -0.1f, 0, 1}, {NAN, 0.5f, 0, 1}, {0.5f, 0.5f, 1, 1}, {0.5f, 0.5f, -1, 1}};
    for (const auto &c : cases) {
        Stencils s;
        s.add(c.x, c.y, 0.1f, 0.2f, 0.2f);
        std::vector<uint16_t> dst = src;
        MP_StencilPaint(c.count, s.tx.data(), s.ty.data(), s.r.data(), s.sx.data(), s.sy.data(), w, h, dst.data(),
                        src.data());
        // Painting takes no index. In the cases with a bad index the stencil itself is valid and
        // is painted, so the image is compared only where the target is at fault.
        if (c.index == 0) {
            EXPECT_EQ(dst, src) << c.x << ", " << c.y;
        }
        const Match m = find(s, c.index, w, h, src);
        EXPECT_EQ(m.result, -3) << c.x << ", " << c.y << " index " << c.index;
        // A refused search overwrites both outputs with -1, unlike a call with a null pointer,
        // which leaves them alone.
        EXPECT_EQ(m.x, -1.0f);
        EXPECT_EQ(m.y, -1.0f);
    }
    // A source outside 0..1 also skips the stencil.
    Stencils s;
    // The target is valid here, so the source y of 1.01 alone must stop the stencil.
    s.add(0.5f, 0.5f, 0.1f, 0.2f, 1.01f);
    std::vector<uint16_t> dst = src;
    MP_StencilPaint(1, s.tx.data(), s.ty.data(), s.r.data(), s.sx.data(), s.sy.data(), w, h, dst.data(), src.data());
    EXPECT_EQ(dst, src);
}

TEST_F(StencilTest, NullPointersLeaveOutputsAndImageUntouched)
{
    const int w = 20, h = 20;
    const std::vector<uint16_t> img = optest::randomImage(w, h);
    float f[1] = {0.5f}, r[1] = {0.1f};
    // Each round replaces one of the six pointers by null: target x, target y, radius, image,
    // output x, output y. The code is -2 and the output that was passed keeps its 7.
    for (int which = 0; which < 6; ++which) {
        float ox = 7.0f, oy = 7.0f;
        const int result = MP_StencilFindBestMatch(1.0f, 1, 0, which == 0 ? nullptr : f, which == 1 ? nullptr : f,
                                                   which == 2 ? nullptr : r, w, h,
                                                   which == 3 ? nullptr : img.data(), which == 4 ? nullptr : &ox,
                                                   which == 5 ? nullptr : &oy);
        EXPECT_EQ(result, -2) << which;
        EXPECT_EQ(ox, 7.0f) << which;
        EXPECT_EQ(oy, 7.0f) << which;
    }
    std::vector<uint16_t> dst = img;
    // A missing source x array makes the whole paint call do nothing. It returns no code, so the
    // unchanged image is the only evidence.
    MP_StencilPaint(1, f, f, r, nullptr, f, w, h, dst.data(), img.data());
    EXPECT_EQ(dst, img);
    EXPECT_EQ(MP_StencilBlendDisc(0.5f, 0.5f, 0.1f, 0.2f, 0.2f, w, h, nullptr, img.data()), -2);
    EXPECT_EQ(MP_StencilBlendDisc(0.5f, 0.5f, 0.1f, 0.2f, 0.2f, w, h, dst.data(), nullptr), -2);
    EXPECT_EQ(MP_StencilMarkDisc(0.5f, 0.5f, 0.1f, w, h, nullptr), -2);
    MP_StencilCalcVariation(1.0f, w, h, nullptr, dst.data());
    EXPECT_EQ(dst, img);
    // With a null target there is nothing to compare; the call only has to return.
    MP_StencilCalcVariation(1.0f, w, h, img.data(), nullptr);
}

TEST_F(StencilTest, RadiusTooLargeForTheImageFindsNothing)
{
    const int w = 40, h = 30;
    const std::vector<uint16_t> img = optest::randomImage(w, h);
    // The source must keep (r + r) x side + 1 pixels from its own target. At radius 0.5 that is 31
    // pixels, while the corners of a 40 x 30 image are only 25 away from its middle, so no centre
    // qualifies. The radius 1e30 checks in addition that a value far beyond the int range is
    // handled.
    for (float radius : {0.5f, 0.8f, 1e30f}) {
        Stencils s;
        s.add(0.5f, 0.5f, radius);
        const Match m = find(s, 0, w, h, img);
        EXPECT_EQ(m.result, -3) << radius;
        EXPECT_EQ(m.x, -1.0f);
        EXPECT_EQ(m.y, -1.0f);
    }
}

TEST_F(StencilTest, PlantedCopyOfTheRimIsFoundAtItsExactPosition)
{
    const int w = 96, h = 80;  // radius 0.1: R = 8 pixels
    std::vector<uint16_t> img = optest::randomImage(w, h, 77);
    const struct { int tx, ty, px, py; } cases[] = {{24, 40, 70, 20}, {50, 60, 13, 14}, {80, 12, 30, 65}};
    for (const auto &c : cases) {
        std::vector<uint16_t> test = img;
        // Half size 8 equals the radius in pixels, so the copied block contains the whole rim. In
        // noise no other place resembles it, which makes the planted centre the one match with
        // error 0.
        plant(test, w, c.tx, c.ty, c.px, c.py, 8);
        Stencils s;
        s.add((float(c.tx) + 0.5f) / w, (float(c.ty) + 0.5f) / h, 0.1f);
        for (int threads : {1, 3, 8}) {
            MP_SetThreadCountInternal(threads);
            const Match m = find(s, 0, w, h, test);
            ASSERT_EQ(m.result, 0) << threads;
            EXPECT_EQ(px(m.x, w), c.px) << threads;
            EXPECT_EQ(px(m.y, h), c.py) << threads;
        }
    }
}

TEST_F(StencilTest, PhotoSearchFindsAPlantedRimAndIgnoresTheThreadCount)
{
    std::vector<uint16_t> photo;
    int w = 0, h = 0;
    if (!tmtest::loadPhoto("SeaRock/SeaRock2.jpg", photo, w, h, 200, 160))
        GTEST_SKIP() << "SeaRock2.jpg not readable";
    // Faint noise, as a sensor leaves it: the clipped and flat parts of the
    // photograph would otherwise match every rim exactly.
    const std::vector<uint16_t> noise = optest::randomImage(w, h, 21);
    // The shift leaves noise of 0 to 255. The sum is formed as an int and limited before the cast,
    // because a bright sample would otherwise wrap round to black.
    for (size_t i = 0; i < photo.size(); ++i)
        photo[i] = uint16_t(std::min(65535, photo[i] + (noise[i] >> 8)));
    // radius 0.05: R = 8 pixels at 160 rows
    const struct { float x, y; } targets[] = {{0.3f, 0.4f}, {0.8f, 0.75f}, {0.5f, 0.1f}};
    for (const auto &t : targets) {
        Stencils s;
        s.add(t.x, t.y, 0.05f);
        // The run with one worker is the reference, and the run with eight must return the same
        // floats, not merely the same pixel.
        MP_SetThreadCountInternal(1);
        const Match one = find(s, 0, w, h, photo);
        ASSERT_EQ(one.result, 0);
        MP_SetThreadCountInternal(8);
        const Match many = find(s, 0, w, h, photo);
        EXPECT_EQ(many.x, one.x);
        EXPECT_EQ(many.y, one.y);

        // The rim copied to a free spot is found there (its error is 0).
        std::vector<uint16_t> planted = photo;
        const int tx = px(t.x, w), ty = px(t.y, h);
        // The free spot lies across the middle on both axes, 30 pixels from the border, so the
        // block of half size 8 fits. For the target (0.5, 0.1), tx equals w / 2 and is not below
        // it, so the copy goes to column 30 and row h - 30.
        const int fx = tx < w / 2 ? w - 30 : 30, fy = ty < h / 2 ? h - 30 : 30;
        plant(planted, w, tx, ty, fx, fy, 8);
        const Match m = find(s, 0, w, h, planted);
        ASSERT_EQ(m.result, 0);
        EXPECT_EQ(px(m.x, w), fx);
        EXPECT_EQ(px(m.y, h), fy);
    }
}

TEST_F(StencilTest, SourceDiscKeepsClearOfEveryTargetDisc)
{
    const int w = 96, h = 80;
    std::vector<uint16_t> img = optest::randomImage(w, h, 5);
    // The perfect match of stencil 0's rim sits inside stencil 1's target disc.
    plant(img, w, 24, 40, 66, 40, 8);
    Stencils s;
    // Radius 0.15 is 12 pixels at 80 rows. The planted centre (66, 40) is 4 pixels from this
    // target at (70, 40), but the required distance is (0.1 + 0.15) x 80 + 1 = 21, so the search
    // has to pass over a match with error 0.
    s.add(24.5f / w, 40.5f / h, 0.1f);
    s.add(70.5f / w, 40.5f / h, 0.15f);
    const Match m = find(s, 0, w, h, img);
    ASSERT_EQ(m.result, 0);
    const float side = float(std::min(w, h));
    // The loop includes stencil 0 itself: its source must also stay clear of its own target, here
    // by (0.1 + 0.1) x 80 + 1 = 17 pixels.
    for (int i = 0; i < s.count(); ++i) {
        const float dx = float(px(m.x, w) - px(s.tx[i], w)), dy = float(px(m.y, h) - px(s.ty[i], h));
        EXPECT_GE(std::sqrt(dx * dx + dy * dy), (s.r[0] + s.r[i]) * side + 1.0f) << i;
    }
}

TEST_F(StencilTest, SearchDoesNotDependOnTheThreadCount)
{
    const int w = 101, h = 77;
    // The flat image ties at every candidate, so its result shows whether combining the workers'
    // results keeps a fixed order. The other two have distinct errors.
    const struct { const char *name; std::vector<uint16_t> img; } images[] = {
        {"waves", waves(w, h)}, {"flat", flat(w, h, 30000)}, {"random", optest::randomImage(w, h, 9)}};
    Stencils s;
    s.add(0.5f, 0.5f, 0.08f);
    s.add(1.0f, 1.0f, 0.05f);  // a target at relative 1 lies one past the last pixel
    s.add(0.0f, 0.3f, 0.05f);
    for (const auto &image : images) {
        for (int index = 0; index < s.count(); ++index) {
            MP_SetThreadCountInternal(1);
            const Match one = find(s, index, w, h, image.img);
            ASSERT_EQ(one.result, 0) << image.name << " " << index;
            // The upper bound is strict, so that px() turns the result into a pixel inside the
            // image.
            EXPECT_TRUE(one.x >= 0.0f && one.x < 1.0f && one.y >= 0.0f && one.y < 1.0f);
            // The 77 rows divide evenly by none of these counts.
            for (int threads : {2, 8, 32, 40}) {
                MP_SetThreadCountInternal(threads);
                const Match many = find(s, index, w, h, image.img);
                EXPECT_EQ(many.result, 0);
                EXPECT_EQ(many.x, one.x) << image.name << " " << index << " threads " << threads;
                EXPECT_EQ(many.y, one.y) << image.name << " " << index << " threads " << threads;
            }
        }
    }
}

TEST_F(StencilTest, EqualErrorsPickTheFirstCandidateInScanOrder)
{
    // Every candidate of a flat image matches exactly: the first free centre
    // of the first row wins, whatever the number of workers.
    const int w = 64, h = 48;  // radius 0.1: R = 4.8, margin 4
    // The first candidate (4, 4) is free: it is about 34 pixels from the target at (32, 24), and 2
    // x 4.8 + 1 = 10.6 are required. A tie decided by whichever worker finishes first would show
    // up as another position with 8 threads.
    for (int threads : {1, 8}) {
        MP_SetThreadCountInternal(threads);
        Stencils s;
        s.add(0.5f, 0.5f, 0.1f);
        const Match m = find(s, 0, w, h, flat(w, h, 12345));
        ASSERT_EQ(m.result, 0);
        EXPECT_EQ(px(m.x, w), 4) << threads;
        EXPECT_EQ(px(m.y, h), 4) << threads;
    }
}

TEST_F(StencilTest, ShrunkSearchStaysInsideAndClearOfTheTarget)
{
    const int w = 120, h = 90;
    const std::vector<uint16_t> img = waves(w, h);
    Stencils s;
    s.add(0.3f, 0.6f, 0.1f);
    // The scale 0.3 makes the search work on a reduced image, so the position it returns is
    // coarser than one pixel of the full image.
    const Match m = find(s, 0, w, h, img, 0.3f);
    ASSERT_EQ(m.result, 0);
    EXPECT_TRUE(m.x > 0.0f && m.x < 1.0f && m.y > 0.0f && m.y < 1.0f);
    const float dx = (m.x - s.tx[0]) * w, dy = (m.y - s.ty[0]) * h;
    // Two radii are 0.2 x 90 = 18 pixels; 2 are allowed for the coarser grid, which leaves a
    // minimum of 16.
    EXPECT_GE(std::sqrt(dx * dx + dy * dy), 2.0f * 0.1f * h - 2.0f);
}

TEST_F(StencilTest, BlendDiscWeightsRunFromSourceAtTheCentreToTargetAtTheRim)
{
    const int w = 64, h = 64;  // radius 0.125: rho = 8 pixels, centre (32, 32)
    const uint16_t S = 40000, T = 8000;
    const std::vector<uint16_t> src = flat(w, h, S);
    std::vector<uint16_t> dst = flat(w, h, T);
    ASSERT_EQ(MP_StencilBlendDisc(0.5f, 0.5f, 0.125f, 0.25f, 0.75f, w, h, dst.data(), src.data()), 0);
    // The expected values follow k = 4096 (1 - (d^2 / rho^2)^2) and T + (S - T) k / 4096. With
    // rho^2 = 64 this is k = 4096 - d^4, where d^4 is d^2 squared: for d^2 = 49, k = 4096 - 2401 =
    // 1695 and 8000 + 32000 x 1695 / 4096 = 21242 after truncation.
    const struct { int x, y, want; } cases[] = {
        {32, 32, S},      // k = 4096
        {36, 36, 32000},  // d^2 / rho^2 = 1/2: k = 3072
        {39, 32, 21242},  // d^2 = 49: k = 1695
        {40, 32, T},      // on the rim: outside the disc
        {26, 38, T}};     // d^2 = 72
    for (const auto &c : cases)
        for (int ch = 0; ch < 3; ++ch)
            EXPECT_EQ(at(dst, w, c.x, c.y, ch), c.want) << c.x << ", " << c.y;
    int changed = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            changed += at(dst, w, x, y) != T;
    // Even the outermost offsets, d^2 = 61 with k = 375, move the value by about 2929, so no pixel
    // of the disc is missed by the comparison with T.
    EXPECT_EQ(changed, 193);  // lattice points with dx^2 + dy^2 < 64
}

TEST_F(StencilTest, DiscsAreClippedToTheImage)
{
    const int w = 9, h = 7;
    // Target at a corner and source near the opposite one: only offsets that
    // keep both pixels inside are blended.
    const std::vector<uint16_t> src = optest::randomImage(w, h, 11);
    std::vector<uint16_t> dst = flat(w, h, 0);
    // The source centre maps to (9, 7), one past the last pixel. The target needs offsets of at
    // least 0 and the source offsets of at most -1, so none is left.
    ASSERT_EQ(MP_StencilBlendDisc(0.0f, 0.0f, 0.5f, 1.0f, 1.0f, w, h, dst.data(), src.data()), 0);
    EXPECT_EQ(dst, flat(w, h, 0));  // no offset keeps both inside
    ASSERT_EQ(MP_StencilBlendDisc(0.0f, 0.0f, 0.5f, 0.5f, 0.5f, w, h, dst.data(), src.data()), 0);
    // The source centre (0.5, 0.5) truncates to (4, 3), and the centre of the disc takes the
    // source at full weight.
    EXPECT_EQ(at(dst, w, 0, 0), val(src, w, 4, 3));

    // The call returns 0 even where nothing is marked, as for a centre far outside or not a
    // number. A radius far below one pixel still marks the centre pixel. The 13 are 4 + 4 + 3 + 2
    // pixels for dx = 0 to 3.
    const struct { float x, y, r; int marked; } cases[] = {
        {0.5f, 0.5f, 0.0001f, 1},
        {0.0f, 0.0f, 3.2f / 7.0f, 13},  // the quarter disc dx, dy >= 0, d^2 <= 10
        {0.5f, 0.5f, 1e30f, 63},        // everything, without looping over the radius
        {1e9f, 0.5f, 0.5f, 0},
        {NAN, 0.5f, 0.5f, 0}};
    for (const auto &c : cases) {
        std::vector<uint8_t> map(size_t(w) * h, 0);
        ASSERT_EQ(MP_StencilMarkDisc(c.x, c.y, c.r, w, h, map.data()), 0);
        int marked = 0;
        // Summing the bytes counts pixels only because a marked one holds exactly 1; any other
        // mark would break the expected totals as well.
        for (uint8_t b : map)
            marked += b;
        EXPECT_EQ(marked, c.marked) << c.x << ", " << c.y << " r " << c.r;
    }
}

TEST_F(StencilTest, PaintInPlaceLetsLaterStencilsCopyEarlierResults)
{
    const int w = 64, h = 64;
    std::vector<uint16_t> img = flat(w, h, 1000);
    // The patch reaches 10 pixels to each side of its centre and the disc radius is 6.4, so the
    // first stencil copies bright pixels only.
    for (int y = 6; y < 27; ++y)
        for (int x = 38; x < 59; ++x)
            for (int c = 0; c < 3; ++c)
                at(img, w, x, y, c) = 60000;  // the bright patch around (48, 16)
    Stencils s;
    s.add(0.25f, 0.25f, 0.1f, 0.75f, 0.25f);  // bright patch -> (16, 16)
    s.add(0.25f, 0.75f, 0.1f, 0.25f, 0.25f);  // (16, 16) -> (16, 48)
    std::vector<uint16_t> separate = img, inPlace = img;
    MP_StencilPaint(s.count(), s.tx.data(), s.ty.data(), s.r.data(), s.sx.data(), s.sy.data(), w, h,
                    separate.data(), img.data());
    // With one buffer as source and target, the second stencil reads (16, 16) after the first has
    // painted it. This fixes the order: stencils must be applied one after another in array order.
    MP_StencilPaint(s.count(), s.tx.data(), s.ty.data(), s.r.data(), s.sx.data(), s.sy.data(), w, h,
                    inPlace.data(), inPlace.data());
    EXPECT_EQ(at(separate, w, 16, 16), 60000);
    EXPECT_EQ(at(inPlace, w, 16, 16), 60000);
    EXPECT_EQ(at(separate, w, 16, 48), 1000);
    EXPECT_EQ(at(inPlace, w, 16, 48), 60000);
    EXPECT_EQ(at(inPlace, w, 48, 16), 60000);  // the source stays
}

TEST_F(StencilTest, VariationOfFlatImagesAndAnEdge)
{
    // Flat: no variation, so t = 0 and only (256 - u) / 256 of the image is
    // left; the stretch leaves a flat image as it is.
    const struct { float intensity; uint16_t in, want; } cases[] = {
        {1.0f, 65535, 0}, {0.0f, 65535, 2815}, {0.0f, 1000, 42}};
    for (const auto &c : cases)
        for (const auto &size : {std::pair<int, int>{1, 1}, {7, 1}, {1, 5}, {33, 17}}) {
            std::vector<uint16_t> img = flat(size.first, size.second, c.in);
            MP_StencilCalcVariation(c.intensity, size.first, size.second, img.data(), img.data());
            EXPECT_EQ(img, flat(size.first, size.second, c.want))
                << c.intensity << " " << size.first << "x" << size.second;
        }

    // A vertical edge: dark far from it, the edge stretched to white.
    const int w = 41, h = 23;
    std::vector<uint16_t> edge = flat(w, h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = w / 2; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                at(edge, w, x, y, c) = 65535;
    std::vector<uint16_t> out(edge.size());
    MP_StencilCalcVariation(1.0f, w, h, edge.data(), out.data());
    EXPECT_EQ(at(out, w, 2, 11), 0);
    EXPECT_EQ(at(out, w, w - 3, 11), 0);
    int peak = 0;
    for (int x = 1; x < w; ++x)
        if (at(out, w, x, 11) > at(out, w, peak, 11))
            peak = x;
    EXPECT_GE(at(out, w, peak, 11), 65534);
    // The bound admits peaks in columns 18 to 22: for 18 the term is 37 - 41 = -4, for 22 it is 45
    // - 41 = 4.
    EXPECT_LE(std::abs(2 * peak + 1 - w), 4) << peak;  // at the edge between columns 19 and 20

    // In place equals separate buffers, and the thread count does not matter.
    MP_SetThreadCountInternal(1);
    std::vector<uint16_t> inPlace = edge;
    MP_StencilCalcVariation(1.0f, w, h, inPlace.data(), inPlace.data());
    EXPECT_EQ(inPlace, out);
}

TEST_F(StencilTest, TinyAndOddImagesSurvive)
{
    for (const auto &size : {std::pair<int, int>{1, 1}, {1, 9}, {9, 1}, {7, 5}, {0, 5}}) {
        const int w = size.first, h = size.second;
        // For the width 0 the buffer is made one pixel wide, so its pointer is not null and the
        // call gets past the null check to the empty size.
        std::vector<uint16_t> img = optest::randomImage(std::max(w, 1), h);
        Stencils s;
        s.add(0.5f, 0.5f, 0.1f, 0.0f, 1.0f);
        s.add(1.0f, 1.0f, 0.3f, 1.0f, 0.0f);
        MP_StencilPaint(s.count(), s.tx.data(), s.ty.data(), s.r.data(), s.sx.data(), s.sy.data(), w, h, img.data(),
                        img.data());
        for (int index = 0; index < s.count(); ++index) {
            const Match m = find(s, index, w, h, img);
            // Whether such a small image has room for a source is left open. What counts is that
            // code and outputs agree: a position inside 0..1 with 0, or -1 twice with -3.
            EXPECT_TRUE(m.result == 0 || m.result == -3) << w << "x" << h;
            if (m.result == 0) {
                EXPECT_TRUE(m.x >= 0.0f && m.x < 1.0f && m.y >= 0.0f && m.y < 1.0f);
            } else {
                EXPECT_TRUE(m.x == -1.0f && m.y == -1.0f);
            }
        }
    }
}

} // namespace
