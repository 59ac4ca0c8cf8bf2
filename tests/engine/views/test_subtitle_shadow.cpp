// Subtitle shadow: the darkening factor of the 11 x 11 window, windows cut at
// the mask's edge, and the pass area held inside the limits.
#include <gtest/gtest.h>

#include <vector>

#include "engine/mp_types.h"
#include "engine/views/subtitle_shadow.h"
#include "tests/engine/engine_test_support.h"

namespace {

struct Scene
{
    int imageW, imageH, maskW, maskH;
    std::vector<uint16_t> image, mask;
    Scene(int iw, int ih, int mw, int mh)
        : imageW(iw), imageH(ih), maskW(mw), maskH(mh), image(flatImage(iw, ih, 0x8000, 0x4000, 0x2000)),
          mask(size_t(mw) * mh * 3, 0)
    {
    }
    void text(int mx, int my) { mask[(size_t(my) * maskW + mx) * 3] = 0xFFFF; }
    uint16_t red(int x, int y) const { return image[(size_t(y) * imageW + x) * 3]; }
};

class SubtitleShadow : public ::testing::Test
{
protected:
    ThreadCountGuard threads_{3};
};

TEST_F(SubtitleShadow, DarkensByTheShareOfText)
{
    // Everything text except the centre: f = trunc(1 / 121 * 256) = 2.
    Scene s(11, 11, 11, 11);
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 11; ++x)
            if (x != 5 || y != 5)
                s.text(x, y);
    ASSERT_EQ(MP_UI_RenderSubtitleRect(s.image.data(), s.mask.data(), 11, 11, 11, 0, 11, 0, 11, 0, 11, 0, 11),
              MP_SUCCESS);
    EXPECT_EQ(s.red(5, 5), (0x8000 * 2) >> 8);
    EXPECT_EQ(s.image[(5 * 11 + 5) * 3 + 2], (0x2000 * 2) >> 8);
    EXPECT_EQ(s.red(0, 0), 0x8000);  // text pixels stay

    // One text pixel at (10, 6) of a 30 x 13 image: 5 pixels away the window
    // holds it, 6 away it does not (f = 256).
    Scene t(30, 13, 30, 13);
    t.text(10, 6);
    ASSERT_EQ(MP_UI_RenderSubtitleRect(t.image.data(), t.mask.data(), 30, 30, 13, 10, 11, 6, 7, 0, 30, 0, 13),
              MP_SUCCESS);
    EXPECT_EQ(t.red(15, 6), (0x8000 * int(120.0 / 121.0 * 256.0)) >> 8);
    EXPECT_EQ(t.red(16, 6), 0x8000);
    EXPECT_EQ(t.red(10, 6), 0x8000);
    EXPECT_EQ(t.red(10, 1), (0x8000 * int(76.0 / 77.0 * 256.0)) >> 8);  // window rows 0..6: 77 pixels
}

TEST_F(SubtitleShadow, WindowsStopAtTheMaskAndTheLimits)
{
    // The mask covers image columns 3..8, rows 2..5; text at its corner.
    Scene s(12, 8, 6, 4);
    s.text(0, 0);
    ASSERT_EQ(MP_UI_RenderSubtitleRect(s.image.data(), s.mask.data(), 12, 6, 4, 3, 4, 2, 3, 3, 9, 2, 6),
              MP_SUCCESS);
    // Image (4, 2) = mask (1, 0): window columns 0..5, rows 0..3: 24 pixels, 1 text.
    EXPECT_EQ(s.red(4, 2), (0x8000 * int(23.0 / 24.0 * 256.0)) >> 8);
    EXPECT_EQ(s.red(8, 5), (0x8000 * int(23.0 / 24.0 * 256.0)) >> 8);
    // Outside the limits nothing changes, although the grown text rectangle reaches there.
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 12; ++x) {
            if (x < 3 || x >= 9 || y < 2 || y >= 6) {
                EXPECT_EQ(s.red(x, y), 0x8000) << x << "," << y;
            }
        }
    }

    // A text rectangle larger than the limits: the pass is the limits.
    Scene t(12, 8, 6, 4);
    t.text(2, 2);
    ASSERT_EQ(MP_UI_RenderSubtitleRect(t.image.data(), t.mask.data(), 12, 6, 4, -100, 100, -100, 100, 3, 9, 2, 6),
              MP_SUCCESS);
    EXPECT_NE(t.red(3, 2), 0x8000);
    EXPECT_EQ(t.red(2, 2), 0x8000);
    EXPECT_EQ(t.red(9, 5), 0x8000);

    // Limits wider than the mask: held to what the mask covers.
    Scene u(12, 8, 6, 4);
    u.text(5, 3);
    ASSERT_EQ(MP_UI_RenderSubtitleRect(u.image.data(), u.mask.data(), 12, 6, 4, 0, 12, 0, 8, 3, 12, 2, 8),
              MP_SUCCESS);
    EXPECT_NE(u.red(7, 5), 0x8000);
    EXPECT_EQ(u.red(9, 5), 0x8000);
    EXPECT_EQ(u.red(8, 6), 0x8000);

    EXPECT_EQ(MP_UI_RenderSubtitleRect(nullptr, u.mask.data(), 12, 6, 4, 0, 1, 0, 1, 0, 6, 0, 4), MP_ZEROPOINTER);
    EXPECT_EQ(MP_UI_RenderSubtitleRect(u.image.data(), nullptr, 12, 6, 4, 0, 1, 0, 1, 0, 6, 0, 4), MP_ZEROPOINTER);
}

} // namespace
