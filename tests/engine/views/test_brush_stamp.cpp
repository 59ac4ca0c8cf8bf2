// Preview brush stamp cache and loupe grid.
#include <gtest/gtest.h>

#include <vector>

#include "engine/views/brush_stamp.h"

namespace {

// Checks the brush stamp, a cached ARGB bitmap that one call builds and getters read back, and the
// loupe grid, which enlarges a small pixel block into framed cells in the caller's buffer. The
// stamp outlives the call that built it, so its tests share a fixture that frees it. The loupe
// tests prefill their output with kSentinel to show which pixels were left alone.
constexpr uint32_t kSentinel = 0x12345678u;

class BrushStampTest : public ::testing::Test
{
protected:
    // Without this, a stamp left by one test could satisfy the next test's request from the cache.
    void TearDown() override { MP_UI_FreePreviewOverlay(); }
};

TEST_F(BrushStampTest, StampOf129HasItsCentreAndRim)
{
    MP_UI_CalcPreviewOverlay(129, 129, 0x10, 0x20, 0x30, 1.0f);
    const uint32_t *s = MP_UI_GetPreviewOverlay();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(MP_UI_GetPreviewOverlayWidth(), 129);
    EXPECT_EQ(s[64 * 129 + 64], 31u << 24 | 0x102030u);  // d2 = 0.5
    EXPECT_EQ(s[0], 0u);
    EXPECT_EQ(s[128], 0u);
    EXPECT_EQ(s[128 * 129 + 128], 0u);
    // Every covered pixel has alpha 1..31, falling outwards along a row.
    int lastAlpha = 32;
    for (int x = 64; x < 129; ++x) {
        const uint32_t v = s[64 * 129 + x];
        if (v == 0)
            break;
        const int alpha = int(v >> 24);
        EXPECT_GE(alpha, 1);
        // Equal neighbours are allowed, since 31 levels are spread over about 64 pixels.
        EXPECT_LE(alpha, lastAlpha);
        EXPECT_EQ(v & 0xFFFFFFu, 0x102030u);
        lastAlpha = alpha;
    }
    // The fade must get down to 1 or 2 before the stamp ends. An empty centre fails here too, as
    // lastAlpha would still be 32.
    EXPECT_LE(lastAlpha, 2);
}

TEST_F(BrushStampTest, CacheIsKeptUntilAKeyChanges)
{
    MP_UI_CalcPreviewOverlay(33, 17, 200, 100, 50, 0.5f);
    uint32_t *s = const_cast<uint32_t *>(MP_UI_GetPreviewOverlay());
    ASSERT_NE(s, nullptr);
    // Centre (16, 8) -> alpha trunc(0.5 * n).
    EXPECT_EQ(s[8 * 33 + 16] >> 24, 15u);
    s[0] = 0xDEADBEEFu;  // a mark that only a rebuild removes
    MP_UI_CalcPreviewOverlay(33, 17, 200, 100, 50, 0.5f);
    // The surviving mark shows that identical arguments did not redraw the stamp.
    EXPECT_EQ(MP_UI_GetPreviewOverlay()[0], 0xDEADBEEFu);
    MP_UI_CalcPreviewOverlay(33, 17, 200, 100, 50, 0.75f);
    EXPECT_EQ(MP_UI_GetPreviewOverlay()[0], 0u);
    // With n = 31, 0.75 * 31 = 23.25 truncates to 23, as 15.5 gave 15 before.
    EXPECT_EQ(MP_UI_GetPreviewOverlay()[8 * 33 + 16] >> 24, 23u);
}

TEST_F(BrushStampTest, DegenerateArguments)
{
    MP_UI_CalcPreviewOverlay(0, 10, 1, 2, 3, 1.0f);
    EXPECT_EQ(MP_UI_GetPreviewOverlay(), nullptr);
    // Out-of-range colours and opacity never spill into other bytes.
    MP_UI_CalcPreviewOverlay(9, 9, 300, -5, 255, 100.0f);
    ASSERT_NE(MP_UI_GetPreviewOverlay(), nullptr);
    // Each channel is clamped on its own: 300 to FF, -5 to 00, and the oversized alpha to FF.
    EXPECT_EQ(MP_UI_GetPreviewOverlay()[4 * 9 + 4], 0xFFFF00FFu);
    MP_UI_CalcPreviewOverlay(9, 9, 1, 2, 3, -1.0f);
    // Negative opacity clamps alpha to 0 but keeps the colour bits, so this covered pixel still
    // differs from the plain 0 outside the brush.
    EXPECT_EQ(MP_UI_GetPreviewOverlay()[4 * 9 + 4], 0x00010203u);
    MP_UI_FreePreviewOverlay();
    EXPECT_EQ(MP_UI_GetPreviewOverlay(), nullptr);
    EXPECT_EQ(MP_UI_GetPreviewOverlayWidth(), 0);
}

TEST(LoupeGrid, SingleBlockPixelFillsTheLoupe)
{
    const uint32_t block = 0x00ABCDEFu;
    std::vector<uint32_t> out(5 * 4, kSentinel);
    MP_UI_CalcLoupeGrid(5, 4, 1, 1, &block, out.data());
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) {
            // A 1 x 1 block makes one 5 x 4 cell, which is both the centre cell and the loupe's
            // edge, so its whole frame is white.
            const bool border = x == 0 || y == 0 || x == 4 || y == 3;
            EXPECT_EQ(out[y * 5 + x], border ? 0xFFFFFFFFu : 0xFFABCDEFu) << x << "," << y;
        }
    }
}

TEST(LoupeGrid, CellsFramesAndLeftovers)
{
    const int outW = 10, outH = 11;
    std::vector<uint32_t> block(9);
    for (int i = 0; i < 9; ++i)
        block[i] = 0x11000000u * uint32_t(i) + 0x010203u * uint32_t(i + 1);
    std::vector<uint32_t> out(outW * outH, kSentinel);
    MP_UI_CalcLoupeGrid(outW, outH, 3, 3, block.data(), out.data());
    // Cells of 3 x 3; column 9 and rows 9, 10 stay untouched.
    for (int y = 0; y < outH; ++y)
        EXPECT_EQ(out[y * outW + 9], kSentinel) << y;
    for (int x = 0; x < outW; ++x) {
        EXPECT_EQ(out[9 * outW + x], kSentinel) << x;
        EXPECT_EQ(out[10 * outW + x], kSentinel) << x;
    }
    // Interiors carry the block pixel, made opaque.
    EXPECT_EQ(out[1 * outW + 1], 0xFF000000u | (block[0] & 0xFFFFFF));
    // Cell (1, 1) spans pixels 3 to 5, so (4, 4) is its interior. block[4] is 0x44050A0F, and its
    // alpha 44 is replaced to give 0xFF050A0F.
    EXPECT_EQ(out[4 * outW + 4], 0xFF000000u | (block[4] & 0xFFFFFF));
    EXPECT_EQ(out[7 * outW + 7], 0xFF000000u | (block[8] & 0xFFFFFF));
    // Frames: outer edge white, centre cell white, other cells dark grey.
    EXPECT_EQ(out[0 * outW + 1], 0xFFFFFFFFu);
    EXPECT_EQ(out[1 * outW + 0], 0xFFFFFFFFu);
    EXPECT_EQ(out[2 * outW + 2], 0xFF2E2E2Eu);
    EXPECT_EQ(out[3 * outW + 3], 0xFFFFFFFFu);
    EXPECT_EQ(out[5 * outW + 4], 0xFFFFFFFFu);
    EXPECT_EQ(out[6 * outW + 7], 0xFF2E2E2Eu);
    // The last cell's frame is not on the loupe's edge (column 8 < outW - 1).
    EXPECT_EQ(out[8 * outW + 8], 0xFF2E2E2Eu);
}

TEST(LoupeGrid, NothingForNullOrEmptyBlocks)
{
    const uint32_t block = 0x123456u;
    std::vector<uint32_t> out(16, kSentinel);
    MP_UI_CalcLoupeGrid(4, 4, 1, 1, nullptr, out.data());
    MP_UI_CalcLoupeGrid(4, 4, 0, 1, &block, out.data());
    MP_UI_CalcLoupeGrid(4, 4, 1, -1, &block, out.data());
    // The block pointer covers a single pixel although 5 x 5 is asked for, so the null output has
    // to end the call before the block is read.
    MP_UI_CalcLoupeGrid(4, 4, 5, 5, &block, nullptr);
    for (uint32_t v : out)
        EXPECT_EQ(v, kSentinel);
}

} // namespace
