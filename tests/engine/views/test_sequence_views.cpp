// Sequence player views: the cut and the cross-fade, the weight modulation,
// nearest sampling at odd sizes, and the film strip with its perforations.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/kernel_footprint.h"
#include "engine/mp_types.h"
#include "engine/views/sequence_views.h"
#include "tests/engine/engine_test_support.h"

namespace {

// Checks the two-frame blend and the film strip against pixel values worked out separately in
// integer arithmetic. Source frames are mostly flat 16-bit colours, so an expected pixel follows
// from its frame and blend factor alone, whatever the output size. Frames and Strip own the inputs
// and make the successful calls. They add one sentinel pixel behind the output and check that it
// survives, which catches a write past the end. Calls that must fail go straight to the engine
// functions, and their buffers must keep the sentinel throughout.
constexpr uint32_t kSentinel = 0x12345678u;

// Channels are not masked: a value above 255 would spill into the next channel, so callers must
// keep each one within 0..255.
uint32_t argb(int r, int g, int b)
{
    return 0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
}

struct Frames
{
    int w, h;
    std::vector<uint16_t> a, b, wa, wb;
    std::vector<int16_t> da, db;
    Frames(int w_, int h_, uint16_t weight = 0x8000, int16_t deghost = 0)
        : w(w_), h(h_), a(flatImage(w_, h_, 0x1000, 0x2000, 0x3000)), b(flatImage(w_, h_, 0xA000, 0xB000, 0xC000)),
          wa(size_t(w_) * h_, weight), wb(size_t(w_) * h_, weight), da(size_t(w_) * h_, deghost),
          db(size_t(w_) * h_, deghost)
    {
    }
    // Frame A is flat 0x1000, 0x2000, 0x3000 and frame B flat 0xA000, 0xB000, 0xC000 unless a test
    // edits the samples first. The returned vector still holds the sentinel as its last element,
    // so it is one longer than the picture.
    std::vector<uint32_t> blend(int outW, int outH, float position, float weightView, int crossBlend)
    {
        std::vector<uint32_t> out(size_t(outW) * outH + 1, kSentinel);
        EXPECT_EQ(MP_UI_BlendSequenceFrames(w, h, a.data(), wa.data(), da.data(), b.data(), wb.data(), db.data(),
                                            outW, outH, out.data(), position, weightView, 1, crossBlend),
                  MP_SUCCESS);
        EXPECT_EQ(out.back(), kSentinel);
        return out;
    }
};

class SequenceViews : public ::testing::Test
{
protected:
    // Filled before each test because WeightModulation takes its expected values from the same
    // global table.
    void SetUp() override { MP_UI_CalcDifferenceCurveTable(1.0f); }
    ThreadCountGuard threads_{3};
};

TEST_F(SequenceViews, CutAndCrossFade)
{
    Frames f(4, 3);
    const uint32_t A = argb(0x10, 0x20, 0x30), B = argb(0xA0, 0xB0, 0xC0);
    struct Case
    {
        float position;
        int crossBlend;
        uint32_t expected;
    } cases[] = {
        {0.49f, 0, A},
        {0.5f, 0, B},
        {1.0f, 1, B},  // d = 256: frame B alone
        {0.0f, 1, A},
        // d = 64: (A * 192 + B * 64) >> 8 per channel, then the high byte.
        {0.25f, 1, argb((0x1000 * 192 + 0xA000 * 64) >> 16, (0x2000 * 192 + 0xB000 * 64) >> 16,
                        (0x3000 * 192 + 0xC000 * 64) >> 16)},
        {7.0f, 1, B},  // past 1: held at 1
        {-3.0f, 1, A},
    };
    for (const Case &c : cases) {
        const auto out = f.blend(5, 3, c.position, 0.0f, c.crossBlend);
        for (int i = 0; i < 15; ++i)
            ASSERT_EQ(out[size_t(i)], c.expected) << c.position << " " << c.crossBlend;
    }
}

TEST_F(SequenceViews, WeightModulation)
{
    // The table is indexed by the de-ghost value plus 32768, so this is the entry for the value 0
    // that every pixel of f carries.
    const int dt0 = MP_differenceCurveTable[32768];
    // weightView 1 (e = 255, t = 1) at position 0: w = ((256 * wA >> 16) * 3) >> 1.
    Frames f(2, 2, 0x6000, 0);
    // Twice the table entry is added to the pixel's weight, and a negative sum is held at 0. If
    // dt0 were 0, wA would be 24576 and w = (96 * 3) >> 1 = 144.
    const int wA = std::max(0, 0x6000 + 2 * dt0);
    const int w = (((256 * wA) >> 16) * 3) >> 1;
    // The sample is scaled by w / 256, multiplied by 255 and added to itself before the high part
    // is taken. With w = 144, X = 0x1000 gives 4096 + 255 * 2304 = 591616, and >> 16 leaves 9. The
    // cap at 255 stops a bright result from spilling into the next channel in argb.
    const auto channel = [w](int X) { return std::min(255, (X + 255 * ((X * w) >> 8)) >> 16); };
    auto out = f.blend(2, 2, 0.0f, 1.0f, 1);
    EXPECT_EQ(out[0], argb(channel(0x1000), channel(0x2000), channel(0x3000)));

    // A strongly negative de-ghost value: the weight sum counts as 0, black.
    const int16_t *dt = MP_differenceCurveTable;
    // Searching for the lowest entry keeps the test independent of the curve's exact shape.
    // Subtracting 32768 turns the index back into a de-ghost value that fits int16_t.
    const int darkest = int(std::min_element(dt, dt + 65536) - dt) - 32768;
    // Precondition of the black case: with the small weight 0x100 the entry must lie below -128,
    // otherwise the sum would not be negative and the test would prove nothing.
    ASSERT_LT(0x100 + 2 * int(dt[darkest + 32768]), 0);
    Frames g(2, 2, 0x100, int16_t(darkest));
    out = g.blend(3, 1, 0.0f, 1.0f, 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(out[size_t(i)], argb(0, 0, 0));
    // weightView 0 ignores the weights.
    out = g.blend(3, 1, 0.0f, 0.0f, 1);
    EXPECT_EQ(out[0], argb(0x10, 0x20, 0x30));
}

TEST_F(SequenceViews, NearestSamplingAtOddSizes)
{
    // Frame A carries its column in red and its row in green.
    Frames f(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            // The coordinate goes into the high byte because the output keeps only that byte of a
            // sample, so each output pixel names the source pixel it came from.
            f.a[(size_t(y) * 3 + x) * 3] = uint16_t(x << 8);
            f.a[(size_t(y) * 3 + x) * 3 + 1] = uint16_t(y << 8);
        }
    const auto out = f.blend(7, 5, 0.0f, 0.0f, 0);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            // The two axes round differently: x is multiplied by a ratio already rounded to float,
            // y is divided first and then scaled. Keep both forms, as a result close to a whole
            // number could otherwise truncate to a neighbouring pixel. For example x = 5 gives
            // 2.14, column 2, and y = 3 gives 1.2, row 1.
            const int sx = int(float(3.0 / 7.0) * float(x)), sy = int(2.0f * (float(y) / 5.0f));
            EXPECT_EQ(out[size_t(y) * 7 + x], argb(sx, sy, 0x30)) << x << "," << y;
        }
    }
    // 1 x 1 from 1 x 1.
    Frames one(1, 1);
    EXPECT_EQ(one.blend(1, 1, 0.0f, 0.0f, 0)[0], argb(0x10, 0x20, 0x30));

    std::vector<uint32_t> o(4, kSentinel);
    // A missing de-ghost map is refused even for a plain cut at weightView 0, and before any pixel
    // is written, as the sentinel loop below confirms.
    EXPECT_EQ(MP_UI_BlendSequenceFrames(1, 1, one.a.data(), one.wa.data(), nullptr, one.b.data(), one.wb.data(),
                                        one.db.data(), 2, 2, o.data(), 0, 0, 1, 0),
              MP_ZEROPOINTER);
    EXPECT_EQ(MP_UI_BlendSequenceFrames(1, 1, one.a.data(), one.wa.data(), one.da.data(), one.b.data(),
                                        one.wb.data(), one.db.data(), 2, 2, nullptr, 0, 0, 1, 0),
              MP_ZEROPOINTER);
    for (uint32_t p : o)
        EXPECT_EQ(p, kSentinel);
}

// Film strips of flat frames 20 x 10 (thumbnails 40 x 20 in a 20-pixel strip).
struct Strip
{
    std::vector<std::vector<uint16_t>> frames;
    // These point into the buffers owned by frames, so a copied Strip would still refer to the
    // frames of the original.
    std::vector<const uint16_t *> ptrs;
    explicit Strip(int count)
    {
        // Only red changes with the index: 0x20, 0x50, 0x80 for frames 0 to 2. It fits a byte up
        // to frame 4 (0xE0); a longer series would wrap here and no longer match frameColour.
        for (int i = 0; i < count; ++i)
            frames.push_back(flatImage(20, 10, uint16_t((0x20 + 0x30 * i) << 8), 0x4000, 0x8000));
        for (const auto &f : frames)
            ptrs.push_back(f.data());
    }
    std::vector<uint32_t> draw(int stripW, int crossBlend)
    {
        std::vector<uint32_t> out(size_t(stripW) * 20 + 1, kSentinel);
        EXPECT_EQ(MP_UI_CalcSequenceTimelineView(20, 10, stripW, 20, int(ptrs.size()), ptrs.data(), out.data(),
                                                 crossBlend),
                  MP_SUCCESS);
        EXPECT_EQ(out.back(), kSentinel);
        return out;
    }
};

uint32_t frameColour(int i)
{
    return argb(0x20 + 0x30 * i, 0x40, 0x80);
}

TEST_F(SequenceViews, FilmStripThumbnailsAndPerforations)
{
    const uint32_t bg = argb(0x2E, 0x2E, 0x2E);
    Strip s(3);
    // 100 wide: two thumbnails, at 0 and at 60; frames trunc(3 * x / 100) = 0 and 1.
    auto out = s.draw(100, 0);
    // Captures out by reference, so after the cross-blend call it reads the new strip. The row
    // stride of 100 is fixed, which is why the narrower and wider strips below are indexed by
    // hand.
    const auto at = [&](int x, int y) { return out[size_t(y) * 100 + x]; };
    EXPECT_EQ(at(10, 10), frameColour(0));
    EXPECT_EQ(at(70, 10), frameColour(1));
    EXPECT_EQ(at(50, 10), bg);
    // Perforation rows 0..6 and 13..19; holes in rows 3..5 (and 14..16) where (x & 7) is 2..5.
    EXPECT_EQ(at(10, 0), bg);
    EXPECT_EQ(at(10, 6), bg);
    EXPECT_EQ(at(10, 7), frameColour(0));
    EXPECT_EQ(at(10, 4), frameColour(0));
    EXPECT_EQ(at(13, 3), frameColour(0));
    EXPECT_EQ(at(8, 4), bg);
    EXPECT_EQ(at(14, 5), bg);
    EXPECT_EQ(at(10, 15), frameColour(0));
    EXPECT_EQ(at(10, 13), bg);
    EXPECT_EQ(at(10, 19), bg);

    // Cross-blend: at x = 60, t = 2 * 60 / 100 = 1.2, frames 1 and 2, f = 51.
    out = s.draw(100, 1);
    const int r1 = 0x50 << 8, r2 = 0x80 << 8;
    // Red is (51 * 32768 + 205 * 20480) >> 8 = 22928, whose high byte is 0x59. Green and blue are
    // the same in every frame and the factors add up to 256, so they come through unchanged.
    EXPECT_EQ(at(70, 10), argb(((51 * r2 + 205 * r1) >> 8) >> 8, 0x40, 0x80));
    EXPECT_EQ(at(10, 10), frameColour(0));

    // A strip narrower than one thumbnail: one, at 0, clipped.
    out = s.draw(30, 0);
    EXPECT_EQ(out[size_t(10) * 30 + 29], frameColour(0));

    // A series of one frame: every thumbnail shows it, with and without cross-blend.
    Strip single(1);
    // With cross-blend on there is no second frame to mix in, so the result must stay the pure
    // frame colour.
    for (int cb : {0, 1}) {
        out = single.draw(130, cb);
        for (int x = 0; x < 130; ++x) {
            const uint32_t p = out[size_t(10) * 130 + x];
            EXPECT_TRUE(p == frameColour(0) || p == bg) << x;
        }
        // The last column must belong to a thumbnail, so the row of thumbnails ends flush with the
        // strip's right edge and the background shows only between them.
        EXPECT_EQ(out[size_t(10) * 130 + 129], frameColour(0));
    }
}

TEST_F(SequenceViews, FilmStripBadArguments)
{
    Strip s(2);
    std::vector<uint32_t> out(40 * 20, kSentinel);
    EXPECT_EQ(MP_UI_CalcSequenceTimelineView(20, 10, 40, 20, 2, s.ptrs.data(), nullptr, 0), MP_ZEROPOINTER);
    EXPECT_EQ(MP_UI_CalcSequenceTimelineView(20, 10, 40, 20, 2, nullptr, out.data(), 0), MP_ZEROPOINTER);
    // The array itself is valid but its second entry is null, so each frame pointer has to be
    // checked before drawing starts.
    std::vector<const uint16_t *> holes = {s.ptrs[0], nullptr};
    EXPECT_EQ(MP_UI_CalcSequenceTimelineView(20, 10, 40, 20, 2, holes.data(), out.data(), 1), MP_ZEROPOINTER);
    EXPECT_EQ(MP_UI_CalcSequenceTimelineView(20, 10, 0, 20, 2, s.ptrs.data(), out.data(), 0), MP_ZEROPOINTER);
    for (uint32_t p : out)
        ASSERT_EQ(p, kSentinel);
    // No frames: the bare strip.
    EXPECT_EQ(MP_UI_CalcSequenceTimelineView(20, 10, 40, 20, 0, nullptr, out.data(), 0), MP_SUCCESS);
    for (uint32_t p : out)
        ASSERT_EQ(p, argb(0x2E, 0x2E, 0x2E));
    // 1 x 1 strip of a 1 x 1 frame: the perforation covers it.
    const auto px = flatImage(1, 1, 0xFFFF, 0, 0);
    const uint16_t *one = px.data();
    uint32_t o[2] = {kSentinel, kSentinel};
    EXPECT_EQ(MP_UI_CalcSequenceTimelineView(1, 1, 1, 1, 1, &one, o, 1), MP_SUCCESS);
    EXPECT_EQ(o[0], argb(0x2E, 0x2E, 0x2E));
    EXPECT_EQ(o[1], kSentinel);
}

} // namespace
