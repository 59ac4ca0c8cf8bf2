// The scratch block, the texture table and the post-processing mask buffers.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "engine/engine_buffers.h"
#include "engine/kept_block.h"
#include "tests/engine/engine_test_support.h"

TEST(EngineBuffers, ScratchBlockGrowsAndIsReused)
{
    MP_UI_FreeBuffer();
    EXPECT_EQ(MP_buffer_size, 0u);
    // Size 0 on an empty engine: nothing is allocated.
    EXPECT_EQ(MP_GetBuffer(0), nullptr);
    EXPECT_EQ(MP_buffer_size, 0u);

    void *first = MP_GetBuffer(100);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(MP_buffer_size, 100u);
    std::memset(first, 0xAB, 100);

    EXPECT_EQ(MP_GetBuffer(50), first);
    EXPECT_EQ(MP_GetBuffer(100), first);
    EXPECT_EQ(MP_GetBuffer(0), first);
    EXPECT_EQ(MP_buffer_size, 100u);

    void *larger = MP_GetBuffer(200);
    ASSERT_NE(larger, nullptr);
    EXPECT_EQ(MP_buffer_size, 200u);
    std::memset(larger, 0xCD, 200);
    EXPECT_EQ(MP_GetBuffer(150), larger);

    MP_UI_FreeBuffer();
    EXPECT_EQ(MP_buffer_size, 0u);
    EXPECT_EQ(MP_GetBuffer(0), nullptr);
}

// A kept block goes back to its slot after its run and is taken again by the
// next; freeing the scratch block empties the slot, also for a block that is
// out at the time and comes back later.
TEST(EngineBuffers, KeptBlocksAreReusedAndFreedWithTheScratchBlock)
{
    MP_KeptSlot slot;
    void *first = nullptr;
    {
        MP_KeptBlock<char> block = MP_TakeKeptBlock<char>(slot, 4096);
        ASSERT_NE(block.get(), nullptr);
        first = block.get();
        std::memset(first, 0x5A, 4096);
    }
    EXPECT_EQ(slot.block, first);
    {
        MP_KeptBlock<char> again = MP_TakeKeptBlock<char>(slot, 1000);
        EXPECT_EQ(again.get(), first);
        EXPECT_EQ(slot.block, nullptr);
    }
    MP_UI_FreeBuffer();
    EXPECT_EQ(slot.block, nullptr);
    EXPECT_EQ(slot.bytes, 0u);

    MP_KeptBlock<char> out = MP_TakeKeptBlock<char>(slot, 4096);
    ASSERT_NE(out.get(), nullptr);
    MP_UI_FreeBuffer();
    out.reset();
    EXPECT_NE(slot.block, nullptr);
    MP_UI_FreeBuffer();
    EXPECT_EQ(slot.block, nullptr);
}

TEST(EngineBuffers, FailedScratchAllocationIsRetried)
{
    if (!hugeAllocationsReturnNull())
        GTEST_SKIP() << "the sanitizer aborts on huge allocations";
    MP_UI_FreeBuffer();
    ASSERT_NE(MP_GetBuffer(100), nullptr);

    // Beyond the address space: fails without throwing, and the held block
    // is gone.
    EXPECT_EQ(MP_GetBuffer(uint64_t(1) << 62), nullptr);
    EXPECT_EQ(MP_buffer_size, 0u);
    EXPECT_EQ(MP_GetBuffer(UINT64_MAX), nullptr);
    EXPECT_EQ(MP_buffer_size, 0u);

    // The failed size is not recorded, so a smaller request allocates anew.
    void *retry = MP_GetBuffer(64);
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(MP_buffer_size, 64u);
    std::memset(retry, 0, 64);
    MP_UI_FreeBuffer();
}

namespace {

// Each test starts from an empty table.
class TextureTable : public testing::Test
{
protected:
    void SetUp() override { MP_InitTextureTable(); }
    void TearDown() override { MP_InitTextureTable(); }
};

}  // namespace

TEST_F(TextureTable, InvalidIndexesAreIgnored)
{
    MP_UI_AllocTexture(1023, 2, 2, 3, 7);
    ASSERT_NE(MP_GetTextureData(1023), nullptr);

    const int invalid[] = {1024, -1, 2000, 5000, INT_MIN, INT_MAX};
    for (int index : invalid) {
        MP_UI_SetTextureRequested(index, 1);
        MP_UI_AllocTexture(index, 4, 4, 6, 1);
        MP_UI_FreeTexture(index);
        EXPECT_EQ(MP_GetTextureData(index), nullptr) << index;
        EXPECT_EQ(MP_GetTextureWidth(index), -1) << index;
        EXPECT_EQ(MP_GetTextureHeight(index), -1) << index;
        EXPECT_EQ(MP_UI_GetTextureRequested(index), 0) << index;
        EXPECT_EQ(MP_GetTextureBytesPerPixel(index), 0) << index;
        EXPECT_EQ(MP_GetTextureExtra(index), -1) << index;
    }
    void *block = std::malloc(16);
    MP_UI_SetTexture(1024, 2, 2, block, 4);
    std::free(block);

    // No valid slot changed, in particular none that an index wraps onto.
    for (int i = 0; i < MP_TEXTURE_SLOTS; ++i)
        ASSERT_EQ(MP_UI_GetTextureRequested(i), 0) << i;
    EXPECT_EQ(MP_GetTextureWidth(1023), 2);
    EXPECT_EQ(MP_GetTextureWidth(0), -1);
    EXPECT_EQ(MP_GetTextureData(976), nullptr);  // 2000 - 1024
    EXPECT_DOUBLE_EQ(MP_UI_GetTextureMemory(), 12.0);
}

TEST_F(TextureTable, AllocAndFreeOneSlot)
{
    const int slot = MP_TEXTURE_SELECTIVE_FIRST;
    MP_UI_SetTextureRequested(slot, 1);
    EXPECT_EQ(MP_UI_GetTextureRequested(slot), 1);

    MP_UI_AllocTexture(slot, 1024, 1024, 6, 42);
    ASSERT_NE(MP_GetTextureData(slot), nullptr);
    EXPECT_EQ(MP_GetTextureWidth(slot), 1024);
    EXPECT_EQ(MP_GetTextureHeight(slot), 1024);
    EXPECT_EQ(MP_GetTextureBytesPerPixel(slot), 6);
    EXPECT_EQ(MP_GetTextureExtra(slot), 42);
    EXPECT_DOUBLE_EQ(MP_UI_GetTextureMemory(), 6291456.0);
    std::memset(MP_GetTextureData(slot), 0x5A, 1024 * 1024 * 6);

    // Allocating again replaces the slot's block.
    MP_UI_AllocTexture(slot, 3, 5, 3, 9);
    EXPECT_EQ(MP_GetTextureWidth(slot), 3);
    EXPECT_EQ(MP_GetTextureHeight(slot), 5);
    EXPECT_EQ(MP_GetTextureExtra(slot), 9);
    EXPECT_DOUBLE_EQ(MP_UI_GetTextureMemory(), 45.0);

    MP_UI_FreeTexture(slot);
    EXPECT_EQ(MP_GetTextureData(slot), nullptr);
    EXPECT_EQ(MP_GetTextureWidth(slot), -1);
    EXPECT_EQ(MP_GetTextureHeight(slot), -1);
    EXPECT_EQ(MP_GetTextureExtra(slot), -1);
    EXPECT_EQ(MP_GetTextureBytesPerPixel(slot), 0);
    EXPECT_EQ(MP_UI_GetTextureRequested(slot), 1);
    EXPECT_DOUBLE_EQ(MP_UI_GetTextureMemory(), 0.0);
}

TEST_F(TextureTable, FreeTextureLeavesAnEmptySlotAlone)
{
    // Bytes per pixel survive on a slot whose block went through FreeAll.
    MP_UI_AllocTexture(12, 2, 2, 6, 3);
    MP_UI_FreeAllTextures();
    ASSERT_EQ(MP_GetTextureData(12), nullptr);
    ASSERT_EQ(MP_GetTextureBytesPerPixel(12), 6);

    MP_UI_FreeTexture(12);
    EXPECT_EQ(MP_GetTextureBytesPerPixel(12), 6);
    EXPECT_EQ(MP_GetTextureExtra(12), 3);
}

TEST_F(TextureTable, FailedAllocationLeavesTheSlotEmpty)
{
    struct Case
    {
        int width, height, bpp;
    };
    const Case cases[] = {
        {1 << 30, 1 << 30, 4},    // 2^62 bytes: beyond the address space
        {INT_MAX, INT_MAX, 6},    // beyond 2^64
        {0, 10, 6},
        {10, -1, 6},
        {10, 10, 0},
    };
    for (const Case &c : cases) {
        if (c.width == (1 << 30) && !hugeAllocationsReturnNull())
            continue;
        MP_UI_AllocTexture(900, 8, 8, 6, 1);
        ASSERT_NE(MP_GetTextureData(900), nullptr);
        MP_UI_AllocTexture(900, c.width, c.height, c.bpp, 5);
        EXPECT_EQ(MP_GetTextureData(900), nullptr) << c.width << "x" << c.height << "x" << c.bpp;
        EXPECT_EQ(MP_GetTextureWidth(900), -1);
        EXPECT_EQ(MP_GetTextureHeight(900), -1);
        EXPECT_DOUBLE_EQ(MP_UI_GetTextureMemory(), 0.0);
    }
}

TEST_F(TextureTable, SetTextureTakesOwnership)
{
    void *block = std::malloc(4 * 3 * 3);
    ASSERT_NE(block, nullptr);
    MP_UI_SetTexture(7, 4, 3, block, 3);
    EXPECT_EQ(MP_GetTextureData(7), block);
    EXPECT_EQ(MP_GetTextureWidth(7), 4);
    EXPECT_EQ(MP_GetTextureHeight(7), 3);
    EXPECT_EQ(MP_GetTextureBytesPerPixel(7), 3);
    EXPECT_DOUBLE_EQ(MP_UI_GetTextureMemory(), 36.0);
    // Released by the table (a leak checker would notice otherwise).
    MP_UI_FreeTexture(7);
    EXPECT_EQ(MP_GetTextureData(7), nullptr);
}

TEST_F(TextureTable, FreeAllKeepsBytesPerPixelExtraAndRequests)
{
    MP_UI_SetTextureRequested(0, 1);
    MP_UI_SetTextureRequested(917, 1);
    MP_UI_AllocTexture(0, 16, 8, 3, 11);
    MP_UI_AllocTexture(917, 4, 4, 6, 22);
    EXPECT_DOUBLE_EQ(MP_UI_GetTextureMemory(), 16 * 8 * 3 + 4 * 4 * 6);

    MP_UI_FreeAllTextures();
    for (int slot : {0, 917}) {
        EXPECT_EQ(MP_GetTextureData(slot), nullptr);
        EXPECT_EQ(MP_GetTextureWidth(slot), -1);
        EXPECT_EQ(MP_GetTextureHeight(slot), -1);
        EXPECT_EQ(MP_UI_GetTextureRequested(slot), 1);
    }
    EXPECT_EQ(MP_GetTextureBytesPerPixel(0), 3);
    EXPECT_EQ(MP_GetTextureExtra(0), 11);
    EXPECT_EQ(MP_GetTextureBytesPerPixel(917), 6);
    EXPECT_EQ(MP_GetTextureExtra(917), 22);
    EXPECT_DOUBLE_EQ(MP_UI_GetTextureMemory(), 0.0);

    // Initialisation clears the requests too.
    MP_InitTextureTable();
    EXPECT_EQ(MP_UI_GetTextureRequested(0), 0);
    EXPECT_EQ(MP_UI_GetTextureRequested(917), 0);
}

TEST(EngineBuffers, MaskBuffers)
{
    MP_UI_FreeMaskBuffers();
    MP_UI_AllocMaskBuffers(5, 3);
    ASSERT_NE(MP_UI_GetMaskImage(), nullptr);
    ASSERT_NE(MP_UI_GetMask(), nullptr);
    ASSERT_NE(MP_GetMaskTemp(), nullptr);
    EXPECT_EQ(MP_UI_GetMaskWidth(), 5);
    EXPECT_EQ(MP_UI_GetMaskHeight(), 3);
    for (int i = 0; i < 5 * 3; ++i)
        ASSERT_EQ(MP_UI_GetMask()[i], 0xFFFF) << i;
    // The whole snapshot and temporary plane are writable.
    std::memset(MP_UI_GetMaskImage(), 0, 5 * 3 * 6);
    std::memset(MP_GetMaskTemp(), 0, 5 * 3 * 2);

    // Existing buffers are kept whatever the size asked; callers compare sizes.
    uint16_t *mask = MP_UI_GetMask();
    mask[0] = 123;
    MP_UI_AllocMaskBuffers(5, 3);
    EXPECT_EQ(MP_UI_GetMask(), mask);
    EXPECT_EQ(MP_UI_GetMask()[0], 123);
    // Another size is never reused: fresh buffers, a full mask.
    MP_UI_AllocMaskBuffers(64, 64);
    ASSERT_NE(MP_UI_GetMask(), nullptr);
    EXPECT_EQ(MP_UI_GetMaskWidth(), 64);
    EXPECT_EQ(MP_UI_GetMaskHeight(), 64);
    for (int i = 0; i < 64 * 64; ++i)
        ASSERT_EQ(MP_UI_GetMask()[i], 0xFFFF) << i;

    MP_UI_FreeMaskBuffers();
    EXPECT_EQ(MP_UI_GetMaskImage(), nullptr);
    EXPECT_EQ(MP_UI_GetMask(), nullptr);
    EXPECT_EQ(MP_GetMaskTemp(), nullptr);
    EXPECT_EQ(MP_UI_GetMaskWidth(), 0);
    EXPECT_EQ(MP_UI_GetMaskHeight(), 0);
    // Freeing again is harmless.
    MP_UI_FreeMaskBuffers();
    EXPECT_EQ(MP_UI_GetMask(), nullptr);

    // 1 x 1 works.
    MP_UI_AllocMaskBuffers(1, 1);
    ASSERT_NE(MP_UI_GetMask(), nullptr);
    EXPECT_EQ(MP_UI_GetMask()[0], 0xFFFF);
    MP_UI_FreeMaskBuffers();
}

TEST(EngineBuffers, FailedMaskAllocationKeepsNothing)
{
    MP_UI_FreeMaskBuffers();
    const int sizes[][2] = {{1 << 30, 1 << 30}, {INT_MAX, INT_MAX}, {0, 10}, {10, -2}};
    for (const auto &s : sizes) {
        if (s[0] == (1 << 30) && !hugeAllocationsReturnNull())
            continue;
        MP_UI_AllocMaskBuffers(s[0], s[1]);
        EXPECT_EQ(MP_UI_GetMaskImage(), nullptr) << s[0] << "x" << s[1];
        EXPECT_EQ(MP_UI_GetMask(), nullptr);
        EXPECT_EQ(MP_GetMaskTemp(), nullptr);
        EXPECT_EQ(MP_UI_GetMaskWidth(), 0);
        EXPECT_EQ(MP_UI_GetMaskHeight(), 0);
    }
}
