// The subtitle shadow pass: the share of text pixels around a pixel darkens
// it; text pixels, pixels outside the grown box and the layer stay untouched.
#include <gtest/gtest.h>

#include <vector>

#include "engine/subtitle_shadow.h"

namespace {

struct Scene
{
    int width = 30, height = 20;
    std::vector<uint16_t> image = std::vector<uint16_t>(30 * 20 * 3, 40000);
    // The layer covers the crop 4..25 x 2..17 (21 x 15).
    int left = 4, top = 2, right = 25, bottom = 17;
    std::vector<uint16_t> layer = std::vector<uint16_t>(21 * 15 * 3, 0);

    void text(int x, int y)  // image coordinates
    {
        layer[(size_t(y - top) * 21 + (x - left)) * 3] = 65535;
    }
    uint16_t at(int x, int y, int c = 0) const { return image[(size_t(y) * width + x) * 3 + c]; }
};

} // namespace

TEST(SubtitleShadow, DarkensByTheShareOfTextInTheWindow)
{
    Scene s;
    s.text(14, 9);
    const std::vector<uint16_t> layerBefore = s.layer;
    MP_UI_RenderSubtitleRect(s.image.data(), s.layer.data(), s.width, 21, 15, 14, 14, 9, 9, s.left, s.right, s.top,
                             s.bottom);
    // One text pixel among the 121 of a full window: trunc(120 / 121 * 256) = 253.
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(s.at(15, 9, c), uint16_t((253u * 40000) >> 8));
        EXPECT_EQ(s.at(19, 14, c), uint16_t((253u * 40000) >> 8));
    }
    EXPECT_EQ(s.at(14, 9), 40000);  // under the text
    EXPECT_EQ(s.at(20, 9), 40000);  // six columns away
    EXPECT_EQ(s.at(14, 15), 40000);
    EXPECT_EQ(s.layer, layerBefore);
}

TEST(SubtitleShadow, WindowIsClippedToTheLayerAndTheBoxToTheCrop)
{
    Scene s;
    s.text(4, 2);  // the crop's corner
    MP_UI_RenderSubtitleRect(s.image.data(), s.layer.data(), s.width, 21, 15, 4, 4, 2, 2, s.left, s.right, s.top,
                             s.bottom);
    // At (5, 2) the window holds columns 0..6 and rows 0..5 of the layer: 42 pixels.
    EXPECT_EQ(s.at(5, 2), uint16_t((uint32_t(41.0f / 42.0f * 256.0f) * 40000) >> 8));
    // Outside the crop nothing changes, even within five pixels of the text.
    EXPECT_EQ(s.at(3, 2), 40000);
    EXPECT_EQ(s.at(5, 1), 40000);

    // An inverted box (a text that drew nothing) and null buffers do nothing.
    Scene t;
    MP_UI_RenderSubtitleRect(t.image.data(), t.layer.data(), t.width, 21, 15, t.right, t.left, t.bottom, t.top,
                             t.left, t.right, t.top, t.bottom);
    MP_UI_RenderSubtitleRect(nullptr, t.layer.data(), t.width, 21, 15, 4, 4, 2, 2, 4, 25, 2, 17);
    EXPECT_EQ(t.image, std::vector<uint16_t>(30 * 20 * 3, 40000));
}
