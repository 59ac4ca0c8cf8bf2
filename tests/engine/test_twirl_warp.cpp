// Polar twirl warp: the identity turn, the quarter turn of rotation 0.75, the
// centre pixel, black or wrapped borders, in-place runs, odd sizes, thread
// counts, and the sine table it leaves behind.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/engine_settings.h"
#include "engine/lookup_tables.h"
#include "engine/twirl_warp.h"
#include "tests/engine/engine_test_support.h"

namespace {

class TwirlWarpTest : public ::testing::Test
{
protected:
    void SetUp() override { MP_UI_SetAbort(0); }
    void TearDown() override { MP_UI_SetAbort(0); }

private:
    ThreadCountGuard m_threads;
};

// A smooth ramp: red follows x, green follows y, blue is constant.
std::vector<uint16_t> ramp(int w, int h, int stepX = 1000, int stepY = 700)
{
    std::vector<uint16_t> img(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint16_t *p = &img[(size_t(y) * w + x) * 3];
            p[0] = uint16_t(1000 + stepX * x);
            p[1] = uint16_t(1000 + stepY * y);
            p[2] = 30000;
        }
    return img;
}

const uint16_t *pixel(const std::vector<uint16_t> &img, int w, int x, int y)
{
    return &img[(size_t(y) * w + x) * 3];
}

} // namespace

TEST_F(TwirlWarpTest, SineTableHoldsSinesOfAPeriodOf65535Entries)
{
    std::vector<uint16_t> img = ramp(4, 4);
    std::vector<uint16_t> out(img.size());
    ASSERT_EQ(MP_MT_PolarTwirlRGB48(4, 4, img.data(), out.data(), 0.5f, 0.5f, 0.0f, 0.5f, 0.5f, 0), 0);
    EXPECT_EQ(MP_workLut[0], 0.0f);
    for (int i : {1, 4000, 16384, 32767, 49151, 65535}) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(MP_workLut[i], std::sin(i / 65535.0 * 2 * M_PI), 2e-6);
    }
}

TEST_F(TwirlWarpTest, NeutralControlsKeepThePictureUpToTheRadiusFactor)
{
    // Rotation 0.5, strength 0.5 and zoom 0: no turn, no twist; each pixel
    // samples a point 0.05 % closer to the centre. The angle may be off by the
    // truncated table index and the table's 65535-entry period, together below
    // 2.2e-4 radians, which moves the sample by that times the radius.
    const int w = 41, h = 27;
    const std::vector<uint16_t> img = ramp(w, h);
    std::vector<uint16_t> out(img.size());
    ASSERT_EQ(MP_MT_PolarTwirlRGB48(w, h, img.data(), out.data(), 0.5f, 0.5f, 0.0f, 0.5f, 0.5f, 0), 0);
    const float cx = w * 0.5f, cy = h * 0.5f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint16_t *a = pixel(img, w, x, y);
            const uint16_t *b = pixel(out, w, x, y);
            // Expected shift towards the centre: 0.0005 of the offset.
            const double ex = a[0] - 1000.0 * 0.0005 * (x - cx);
            const double ey = a[1] - 700.0 * 0.0005 * (y - cy);
            const double r = std::hypot(x - cx, y - cy);
            ASSERT_NEAR(b[0], ex, 2.0 + 1000.0 * r * 2.2e-4) << x << "," << y;
            ASSERT_NEAR(b[1], ey, 2.0 + 700.0 * r * 2.2e-4) << x << "," << y;
            ASSERT_GE(b[2], 29999);
            ASSERT_LE(b[2], 30000);
        }
}

TEST_F(TwirlWarpTest, RotationThreeQuartersIsAQuarterTurn)
{
    // With strength 0.5 and zoom 0 the picture turns by (rotation - 0.5) * 2pi:
    // at 0.75 the target point (c + d, c) takes the source at (c, c + 0.9995 d)
    // and (c, c + d) takes (c - 0.9995 d, c).
    const int w = 40, h = 40;
    const std::vector<uint16_t> img = ramp(w, h, 1000, 1000);
    std::vector<uint16_t> out(img.size());
    ASSERT_EQ(MP_MT_PolarTwirlRGB48(w, h, img.data(), out.data(), 0.75f, 0.5f, 0.0f, 0.5f, 0.5f, 0), 0);
    for (int d : {1, 7, 15, 19}) {
        SCOPED_TRACE(d);
        const uint16_t *right = pixel(out, w, 20 + d, 20);
        EXPECT_NEAR(right[0], 1000 + 1000 * 20, 3.0);
        EXPECT_NEAR(right[1], 1000 + 1000 * (20 + 0.9995 * d), 4.0);
        const uint16_t *below = pixel(out, w, 20, 20 + d);
        EXPECT_NEAR(below[0], 1000 + 1000 * (20 - 0.9995 * d), 4.0);
        EXPECT_NEAR(below[1], 1000 + 1000 * 20, 3.0);
    }
}

TEST_F(TwirlWarpTest, CentrePixelSamplesItself)
{
    // Centre (10, 10) lies on a pixel: dx = dy = 0 for any control values.
    const int w = 20, h = 20;
    const std::vector<uint16_t> img = ramp(w, h);
    struct Case
    {
        float rotation, strength, zoom;
    };
    for (const Case c : {Case{0.5f, 0.5f, 0.0f}, Case{0.1f, 0.9f, 3.0f}, Case{0.93f, 0.0f, -0.5f}}) {
        SCOPED_TRACE(testing::Message() << c.rotation << " " << c.strength << " " << c.zoom);
        std::vector<uint16_t> out(img.size());
        ASSERT_EQ(MP_MT_PolarTwirlRGB48(w, h, img.data(), out.data(), c.rotation, c.strength, c.zoom, 0.5f, 0.5f, 0),
                  0);
        for (int ch = 0; ch < 3; ++ch) {
            // The float round trip may truncate one unit below the sample.
            const int src = pixel(img, w, 10, 10)[ch];
            const int dst = pixel(out, w, 10, 10)[ch];
            EXPECT_TRUE(dst == src || dst == src - 1) << ch << ": " << dst << " vs " << src;
        }
    }
}

TEST_F(TwirlWarpTest, OutsidePositionsAreBlackUnlessSeamless)
{
    // Zoom -0.5 doubles every distance: the outer pixels sample beyond the image.
    const int w = 30, h = 20;
    const std::vector<uint16_t> flat(size_t(w) * h * 3, 40000);
    std::vector<uint16_t> clipped(flat.size()), wrapped(flat.size());
    ASSERT_EQ(MP_MT_PolarTwirlRGB48(w, h, flat.data(), clipped.data(), 0.5f, 0.5f, -0.5f, 0.5f, 0.5f, 0), 0);
    ASSERT_EQ(MP_MT_PolarTwirlRGB48(w, h, flat.data(), wrapped.data(), 0.5f, 0.5f, -0.5f, 0.5f, 0.5f, 1), 0);
    for (int x : {0, w - 1})
        for (int y : {0, h - 1})
            for (int ch = 0; ch < 3; ++ch)
                EXPECT_EQ(pixel(clipped, w, x, y)[ch], 0) << x << "," << y;
    // The middle still samples inside.
    EXPECT_GE(pixel(clipped, w, 15, 10)[0], 39999);
    // Wrapped: a flat tile gives its value everywhere.
    for (uint16_t v : wrapped) {
        ASSERT_GE(v, 39999);
        ASSERT_LE(v, 40000);
    }
}

TEST_F(TwirlWarpTest, InPlaceEqualsSeparateBuffersAndThreadCountsAgree)
{
    const int w = 53, h = 131;  // more rows than one band of 64 per thread at 1 thread
    const std::vector<uint16_t> img = ramp(w, h, 600, 400);
    std::vector<uint16_t> reference(img.size());
    MP_SetThreadCountInternal(1);
    ASSERT_EQ(MP_MT_PolarTwirlRGB48(w, h, img.data(), reference.data(), 0.3f, 0.1f, 0.4f, 0.4f, 0.6f, 0), 0);
    for (int threads : {1, 8}) {
        SCOPED_TRACE(threads);
        MP_SetThreadCountInternal(threads);
        std::vector<uint16_t> separate(img.size());
        ASSERT_EQ(MP_MT_PolarTwirlRGB48(w, h, img.data(), separate.data(), 0.3f, 0.1f, 0.4f, 0.4f, 0.6f, 0), 0);
        EXPECT_EQ(separate, reference);
        std::vector<uint16_t> inPlace = img;
        ASSERT_EQ(MP_MT_PolarTwirlRGB48(w, h, inPlace.data(), inPlace.data(), 0.3f, 0.1f, 0.4f, 0.4f, 0.6f, 0), 0);
        EXPECT_EQ(inPlace, reference);
    }
    EXPECT_NE(reference, img);
}

TEST_F(TwirlWarpTest, OddAndTinySizes)
{
    struct Size
    {
        int w, h;
    };
    for (const Size s : {Size{1, 1}, Size{1, 9}, Size{9, 1}, Size{3, 5}, Size{17, 2}}) {
        for (int seamless : {0, 1}) {
            SCOPED_TRACE(testing::Message() << s.w << "x" << s.h << " seamless " << seamless);
            const std::vector<uint16_t> img(size_t(s.w) * s.h * 3, 12345);
            std::vector<uint16_t> out(img.size(), 7);
            // Centre on pixel (0, 0): that pixel samples itself.
            ASSERT_EQ(MP_MT_PolarTwirlRGB48(s.w, s.h, img.data(), out.data(), 0.2f, 0.3f, 0.0f, 0.0f, 0.0f, seamless),
                      0);
            EXPECT_GE(out[0], 12344);
            EXPECT_LE(out[0], 12345);
            for (uint16_t v : out)
                ASSERT_TRUE(v == 0 || v == 12344 || v == 12345) << v;
        }
    }
}

TEST_F(TwirlWarpTest, DegenerateInputsLeaveTargetDefined)
{
    const std::vector<uint16_t> img(6 * 4 * 3, 20000);
    std::vector<uint16_t> out(img.size(), 7);
    EXPECT_EQ(MP_MT_PolarTwirlRGB48(6, 4, nullptr, out.data(), 0.5f, 0.5f, 0.0f, 0.5f, 0.5f, 0), -2);
    EXPECT_EQ(MP_MT_PolarTwirlRGB48(6, 4, img.data(), nullptr, 0.5f, 0.5f, 0.0f, 0.5f, 0.5f, 0), -2);
    EXPECT_EQ(MP_MT_PolarTwirlRGB48(0, 4, img.data(), out.data(), 0.5f, 0.5f, 0.0f, 0.5f, 0.5f, 0), 0);
    EXPECT_EQ(out, std::vector<uint16_t>(img.size(), 7));

    // Zoom -1 makes the radius factor infinite: every position is outside or
    // undefined, which gives black without the seamless flag.
    ASSERT_EQ(MP_MT_PolarTwirlRGB48(6, 4, img.data(), out.data(), 0.5f, 0.5f, -1.0f, 0.5f, 0.5f, 0), 0);
    for (uint16_t v : out)
        ASSERT_EQ(v, 0);
    // The seamless form must not fail on such positions either.
    ASSERT_EQ(MP_MT_PolarTwirlRGB48(6, 4, img.data(), out.data(), 0.5f, 0.5f, -1.0f, 0.5f, 0.5f, 1), 0);

    // While aborted nothing is rendered, and the target keeps its pixels.
    std::vector<uint16_t> kept(img.size(), 9);
    MP_UI_SetAbort(1);
    EXPECT_EQ(MP_MT_PolarTwirlRGB48(6, 4, img.data(), kept.data(), 0.5f, 0.5f, 0.0f, 0.5f, 0.5f, 0), 0);
    MP_UI_SetAbort(0);
    EXPECT_EQ(kept, std::vector<uint16_t>(img.size(), 9));
}
