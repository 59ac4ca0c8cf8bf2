// The selective painter's create-mask working copy: caching by size and mode,
// the two modes on uniform images, and the release.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/box_blur.h"
#include "engine/create_mask_buffer.h"
#include "engine/engine_settings.h"
#include "tests/engine/engine_test_support.h"

namespace {

class CreateMaskBufferTest : public ::testing::Test
{
protected:
    void SetUp() override { MP_UI_SetDebugOutput(0); }
    void TearDown() override
    {
        MP_UI_ReleaseCreateMaskBuffer();
        MP_UI_SetDebugOutput(1);
    }
};

// The copy's final step: two passes of the engine blur with kernel size 2
// (images under 3 megapixels), which rounds dark values down noticeably.
std::vector<uint16_t> blurred(std::vector<uint16_t> img, int w, int h)
{
    MP_MT_BlurRGB48BufferKernelSize(2, 2, w, h, img.data(), img.data(), 0, 6);
    return img;
}

TEST_F(CreateMaskBufferTest, CopyIsCachedBySizeAndMode)
{
    const int w = 13, h = 7;
    auto img = flatImage(w, h, 1000, 20000, 65535);
    uint16_t *copy = MP_UI_AllocCreateMaskBuffer(w, h, img.data(), 0);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(MP_GetCreateMaskBufferWidth(), w);
    EXPECT_EQ(MP_GetCreateMaskBufferHeight(), h);
    const auto expected = blurred(img, w, h);
    EXPECT_EQ(std::vector<uint16_t>(copy, copy + w * h * 3), expected);
    EXPECT_NEAR(copy[2], 65535, 400);  // bright values survive the blur closely
    // Same size and mode: the cached copy, not refreshed from the new content.
    img = flatImage(w, h, 0, 0, 0);
    EXPECT_EQ(MP_UI_AllocCreateMaskBuffer(w, h, img.data(), 0), copy);
    EXPECT_EQ(copy[0], expected[0]);
    // Another mode rebuilds it.
    uint16_t *other = MP_UI_AllocCreateMaskBuffer(w, h, img.data(), 1);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(MP_GetCreateMaskBuffer(), other);
}

TEST_F(CreateMaskBufferTest, ColourDirectionMode)
{
    const int w = 5, h = 4;
    const auto grey = flatImage(w, h, 65535, 65535, 65535);
    uint16_t *dir = MP_UI_AllocCreateMaskBuffer(w, h, grey.data(), 1);
    ASSERT_NE(dir, nullptr);
    // q = 1.001 in every channel: 65535 / sqrt(3) before the blur.
    const auto expected = blurred(flatImage(w, h, 37837, 37837, 37837), w, h);
    for (int i = 0; i < w * h * 3; ++i)
        ASSERT_NEAR(dir[i], expected[i], 1) << i;

    const auto red = flatImage(w, h, 65535, 0, 0);
    MP_UI_ReleaseCreateMaskBuffer();
    dir = MP_UI_AllocCreateMaskBuffer(w, h, red.data(), 1);
    ASSERT_NE(dir, nullptr);
    const double n = std::sqrt(1.001 * 1.001 + 2 * 0.001 * 0.001);
    const auto exp = blurred(flatImage(w, h, uint16_t(1.001 * 65535 / n), uint16_t(0.001 * 65535 / n),
                                     uint16_t(0.001 * 65535 / n)), w, h);
    EXPECT_NEAR(dir[0], exp[0], 1);
    EXPECT_NEAR(dir[1], exp[1], 1);
}

TEST_F(CreateMaskBufferTest, InvalidArgumentsAndRelease)
{
    EXPECT_EQ(MP_UI_AllocCreateMaskBuffer(4, 4, nullptr, 0), nullptr);
    const auto img = flatImage(4, 4, 1, 2, 3);
    EXPECT_EQ(MP_UI_AllocCreateMaskBuffer(0, 4, img.data(), 0), nullptr);
    ASSERT_NE(MP_UI_AllocCreateMaskBuffer(4, 4, img.data(), 0), nullptr);
    MP_UI_ReleaseCreateMaskBuffer();
    EXPECT_EQ(MP_GetCreateMaskBuffer(), nullptr);
    EXPECT_EQ(MP_GetCreateMaskBufferWidth(), 0);
    EXPECT_EQ(MP_GetCreateMaskBufferHeight(), -1);
    MP_UI_ReleaseCreateMaskBuffer();  // nothing held: still fine
    EXPECT_EQ(MP_GetCreateMaskBuffer(), nullptr);
}

} // namespace
