// The scratch block, the texture table and the post-processing mask buffers.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <thread>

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
    ASSERT_NE(MP_WaitForTexture(1023).data, nullptr);

    const int invalid[] = {1024, -1, 2000, 5000, INT_MIN, INT_MAX};
    for (int index : invalid) {
        MP_UI_SetTextureRequested(index, 1);
        MP_UI_AllocTexture(index, 4, 4, 6, 1);
        MP_UI_FreeTexture(index);
        EXPECT_EQ(MP_WaitForTexture(index).data, nullptr) << index;
        EXPECT_EQ(MP_WaitForTexture(index).width, -1) << index;
        EXPECT_EQ(MP_WaitForTexture(index).height, -1) << index;
        EXPECT_EQ(MP_UI_GetTextureRequested(index), 0) << index;
        EXPECT_EQ(MP_WaitForTexture(index).bytesPerPixel, 0) << index;
        EXPECT_EQ(MP_WaitForTexture(index).extra, -1) << index;
    }
    void *block = std::malloc(16);
    MP_UI_SetTexture(1024, 2, 2, block, 4);
    std::free(block);

    // No valid slot changed, in particular none that an index wraps onto.
    for (int i = 0; i < MP_TEXTURE_SLOTS; ++i)
        ASSERT_EQ(MP_UI_GetTextureRequested(i), 0) << i;
    EXPECT_EQ(MP_WaitForTexture(1023).width, 2);
    EXPECT_EQ(MP_WaitForTexture(0).width, -1);
    EXPECT_EQ(MP_WaitForTexture(976).data, nullptr);  // 2000 - 1024
    EXPECT_DOUBLE_EQ(MP_UI_GetTextureMemory(), 12.0);
}

TEST_F(TextureTable, AllocAndFreeOneSlot)
{
    const int slot = MP_TEXTURE_SELECTIVE_FIRST;
    MP_UI_SetTextureRequested(slot, 1);
    EXPECT_EQ(MP_UI_GetTextureRequested(slot), 1);

    MP_UI_AllocTexture(slot, 1024, 1024, 6, 42);
    ASSERT_NE(MP_WaitForTexture(slot).data, nullptr);
    EXPECT_EQ(MP_WaitForTexture(slot).width, 1024);
    EXPECT_EQ(MP_WaitForTexture(slot).height, 1024);
    EXPECT_EQ(MP_WaitForTexture(slot).bytesPerPixel, 6);
    EXPECT_EQ(MP_WaitForTexture(slot).extra, 42);
    EXPECT_DOUBLE_EQ(MP_UI_GetTextureMemory(), 6291456.0);
    std::memset(MP_WaitForTexture(slot).data, 0x5A, 1024 * 1024 * 6);

    // Allocating again replaces the slot's block.
    MP_UI_AllocTexture(slot, 3, 5, 3, 9);
    EXPECT_EQ(MP_WaitForTexture(slot).width, 3);
    EXPECT_EQ(MP_WaitForTexture(slot).height, 5);
    EXPECT_EQ(MP_WaitForTexture(slot).extra, 9);
    EXPECT_DOUBLE_EQ(MP_UI_GetTextureMemory(), 45.0);

    MP_UI_FreeTexture(slot);
    EXPECT_EQ(MP_WaitForTexture(slot).data, nullptr);
    EXPECT_EQ(MP_WaitForTexture(slot).width, -1);
    EXPECT_EQ(MP_WaitForTexture(slot).height, -1);
    EXPECT_EQ(MP_WaitForTexture(slot).extra, -1);
    EXPECT_EQ(MP_WaitForTexture(slot).bytesPerPixel, 0);
    EXPECT_EQ(MP_UI_GetTextureRequested(slot), 1);
    EXPECT_DOUBLE_EQ(MP_UI_GetTextureMemory(), 0.0);
}

TEST_F(TextureTable, FreeTextureLeavesAnEmptySlotAlone)
{
    // Bytes per pixel survive on a slot whose block went through FreeAll.
    MP_UI_AllocTexture(12, 2, 2, 6, 3);
    MP_UI_FreeAllTextures();
    ASSERT_EQ(MP_WaitForTexture(12).data, nullptr);
    ASSERT_EQ(MP_WaitForTexture(12).bytesPerPixel, 6);

    MP_UI_FreeTexture(12);
    EXPECT_EQ(MP_WaitForTexture(12).bytesPerPixel, 6);
    EXPECT_EQ(MP_WaitForTexture(12).extra, 3);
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
        ASSERT_NE(MP_WaitForTexture(900).data, nullptr);
        MP_UI_AllocTexture(900, c.width, c.height, c.bpp, 5);
        EXPECT_EQ(MP_WaitForTexture(900).data, nullptr) << c.width << "x" << c.height << "x" << c.bpp;
        EXPECT_EQ(MP_WaitForTexture(900).width, -1);
        EXPECT_EQ(MP_WaitForTexture(900).height, -1);
        EXPECT_DOUBLE_EQ(MP_UI_GetTextureMemory(), 0.0);
    }
}

TEST_F(TextureTable, SetTextureTakesOwnership)
{
    void *block = std::malloc(4 * 3 * 3);
    ASSERT_NE(block, nullptr);
    MP_UI_SetTexture(7, 4, 3, block, 3);
    EXPECT_EQ(MP_WaitForTexture(7).data, block);
    EXPECT_EQ(MP_WaitForTexture(7).width, 4);
    EXPECT_EQ(MP_WaitForTexture(7).height, 3);
    EXPECT_EQ(MP_WaitForTexture(7).bytesPerPixel, 3);
    EXPECT_DOUBLE_EQ(MP_UI_GetTextureMemory(), 36.0);
    // Released by the table (a leak checker would notice otherwise).
    MP_UI_FreeTexture(7);
    EXPECT_EQ(MP_WaitForTexture(7).data, nullptr);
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
        EXPECT_EQ(MP_WaitForTexture(slot).data, nullptr);
        EXPECT_EQ(MP_WaitForTexture(slot).width, -1);
        EXPECT_EQ(MP_WaitForTexture(slot).height, -1);
        EXPECT_EQ(MP_UI_GetTextureRequested(slot), 1);
    }
    EXPECT_EQ(MP_WaitForTexture(0).bytesPerPixel, 3);
    EXPECT_EQ(MP_WaitForTexture(0).extra, 11);
    EXPECT_EQ(MP_WaitForTexture(917).bytesPerPixel, 6);
    EXPECT_EQ(MP_WaitForTexture(917).extra, 22);
    EXPECT_DOUBLE_EQ(MP_UI_GetTextureMemory(), 0.0);

    // Initialisation clears the requests too.
    MP_InitTextureTable();
    EXPECT_EQ(MP_UI_GetTextureRequested(0), 0);
    EXPECT_EQ(MP_UI_GetTextureRequested(917), 0);
}

// A reader that waits in MP_WaitForTexture on its own thread; done() says
// whether it has come back, slot() what it saw.
class SlotReader
{
public:
    explicit SlotReader(int slot)
        : m_thread([this, slot] {
              m_seen = MP_WaitForTexture(slot);
              m_done = true;
          })
    {
    }
    ~SlotReader() { join(); }
    bool done() const { return m_done; }
    const MP_TextureSlot &slot()
    {
        join();
        return m_seen;
    }

private:
    void join()
    {
        if (m_thread.joinable())
            m_thread.join();
    }
    std::atomic<bool> m_done{false};
    MP_TextureSlot m_seen;
    std::thread m_thread;
};

// A slot marked as loading holds its readers until its load ends: with the
// whole new block put in, with the load given up (the slot as it was), or
// with the table released. Other slots read at once meanwhile.
TEST_F(TextureTable, ReadersOfALoadingSlotWaitForItsWholeBlock)
{
    enum class End
    {
        Put,
        GiveUp,
        FreeAll,
    };
    for (End end : {End::Put, End::GiveUp, End::FreeAll}) {
        SCOPED_TRACE(int(end));
        MP_UI_AllocTexture(40, 2, 2, 6, 1);
        void *before = MP_WaitForTexture(40).data;
        MP_UI_AllocTexture(41, 3, 3, 3, 2);
        MP_UI_MarkTextureLoading(40);
        SlotReader reader(40);
        // Another slot does not wait.
        EXPECT_EQ(MP_WaitForTexture(41).width, 3);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(reader.done());

        auto *block = static_cast<unsigned char *>(std::malloc(8 * 4 * 3));
        std::memset(block, 0x7E, 8 * 4 * 3);
        switch (end) {
        case End::Put:
            MP_UI_PutTexture(40, 8, 4, 3, 5, block);
            EXPECT_EQ(reader.slot().data, block);
            EXPECT_EQ(reader.slot().width, 8);
            EXPECT_EQ(reader.slot().height, 4);
            EXPECT_EQ(reader.slot().bytesPerPixel, 3);
            EXPECT_EQ(reader.slot().extra, 5);
            EXPECT_DOUBLE_EQ(MP_UI_GetTextureMemory(), 8 * 4 * 3 + 3 * 3 * 3);
            break;
        case End::GiveUp:
            std::free(block);
            MP_UI_EndTextureLoading(40);
            EXPECT_EQ(reader.slot().data, before);
            EXPECT_EQ(reader.slot().width, 2);
            EXPECT_EQ(reader.slot().extra, 1);
            break;
        case End::FreeAll:
            std::free(block);
            MP_UI_FreeAllTextures();
            EXPECT_EQ(reader.slot().data, nullptr);
            EXPECT_EQ(reader.slot().width, -1);
            break;
        }
        // Nothing waits afterwards.
        SlotReader later(40);
        later.slot();
        MP_InitTextureTable();
    }
}

// The slot a reader waits for is named to the load once, and only while it
// is still marked; the table's release forgets the wish.
TEST_F(TextureTable, AWaitedSlotIsNamedToTheLoad)
{
    for (int slot : {40, 41, 42})
        MP_UI_MarkTextureLoading(slot);
    EXPECT_EQ(MP_UI_NextWantedTexture(), -1);
    {
        SlotReader reader(42);
        int wanted = -1;
        for (int i = 0; i < 5000 && wanted < 0; ++i) {
            wanted = MP_UI_NextWantedTexture();
            if (wanted < 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(wanted, 42);
        EXPECT_EQ(MP_UI_NextWantedTexture(), -1);
        MP_UI_EndTextureLoading(42);
    }
    {
        // Its load ended before anyone took the wish.
        SlotReader reader(41);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        MP_UI_EndTextureLoading(41);
        reader.slot();
        EXPECT_EQ(MP_UI_NextWantedTexture(), -1);
    }
    {
        SlotReader reader(40);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        MP_UI_FreeAllTextures();
        reader.slot();
        EXPECT_EQ(MP_UI_NextWantedTexture(), -1);
    }
}

// Putting in a block replaces the one before; null empties the slot as a
// release does; a block for an invalid index is taken and freed.
TEST_F(TextureTable, PutTextureReplacesTheSlotInOneStep)
{
    MP_UI_AllocTexture(5, 4, 4, 6, 9);
    void *block = std::malloc(2 * 2 * 6);
    MP_UI_PutTexture(5, 2, 2, 6, 3, block);
    EXPECT_EQ(MP_WaitForTexture(5).data, block);
    EXPECT_EQ(MP_WaitForTexture(5).extra, 3);
    EXPECT_DOUBLE_EQ(MP_UI_GetTextureMemory(), 24.0);

    MP_UI_PutTexture(5, 2, 2, 6, 3, nullptr);
    EXPECT_EQ(MP_WaitForTexture(5).data, nullptr);
    EXPECT_EQ(MP_WaitForTexture(5).width, -1);
    EXPECT_EQ(MP_WaitForTexture(5).bytesPerPixel, 0);
    EXPECT_EQ(MP_WaitForTexture(5).extra, -1);

    MP_UI_PutTexture(1024, 2, 2, 6, 3, std::malloc(24));
    MP_UI_PutTexture(-1, 2, 2, 6, 3, std::malloc(24));
    EXPECT_DOUBLE_EQ(MP_UI_GetTextureMemory(), 0.0);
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
