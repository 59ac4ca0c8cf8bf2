// Grow-only buffers: reuse of a larger allocation, fresh zeroed storage when
// growing, and size errors that leave the buffer as it was.
#include <gtest/gtest.h>

#include "engine/helper_buffers.h"

// Create returns true when it gave the buffer new storage and false when the old one was large
// enough. After false the count is still 100, not the 50 asked for, and the old contents are
// there.
TEST(HelperBuffers, GrowingBufferKeepsLargerAllocationAndContents)
{
    Helper::CGrowingBuffer<unsigned short> b;
    EXPECT_EQ(b.GetData(), nullptr);
    ASSERT_TRUE(b.Create(100));
    EXPECT_EQ(b.GetCount(), 100u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(b.GetData()[i], 0);
    b.GetData()[42] = 7;
    EXPECT_FALSE(b.Create(50));
    EXPECT_EQ(b.GetCount(), 100u);
    EXPECT_EQ(b.GetData()[42], 7);
    // Growing by one element is enough to get new zeroed storage. Contents are not carried over,
    // so the 7 at index 42 is gone.
    ASSERT_TRUE(b.Create(101));
    EXPECT_EQ(b.GetCount(), 101u);
    EXPECT_EQ(b.GetData()[42], 0);
    b.Destroy();
    b.Destroy();
    EXPECT_EQ(b.GetData(), nullptr);
    EXPECT_EQ(b.GetCount(), 0u);
}

TEST(HelperBuffers, ZeroCountGivesNoData)
{
    Helper::CGrowingBuffer<unsigned int> b;
    // True does not promise usable data: after a count of 0 the pointer is null.
    EXPECT_TRUE(b.Create(0));
    EXPECT_EQ(b.GetData(), nullptr);
}

TEST(HelperBuffers, ImageBufferReusesAllocationForSmallerImage)
{
    Helper::CMono16Buffer b;
    EXPECT_TRUE(b.Create(QSize(400, 300)));
    EXPECT_FALSE(b.Create(QSize(200, 100)));
    EXPECT_EQ(b.GetSize(), QSize(200, 100));
    // GetCount is the allocation, 400 x 300; ElementCount is the current image, 200 x 100.
    EXPECT_EQ(b.GetCount(), 120000u);
    EXPECT_EQ(b.ElementCount(), 20000u);

    Helper::CRGB48Buffer rgb;
    EXPECT_TRUE(rgb.Create(QSize(4, 3)));
    // Three values per pixel: 4 x 3 x 3 = 36.
    EXPECT_EQ(rgb.GetCount(), 36u);
}

TEST(HelperBuffers, NonPositiveSizeThrowsAndKeepsBuffer)
{
    Helper::CMono16Buffer b;
    b.Create(QSize(8, 4));
    // A marker that would be lost if a bad size were noticed only after the storage had been
    // replaced.
    b.GetData()[3] = 9;
    for (const QSize &bad : {QSize(0, 10), QSize(10, 0), QSize(-1, 5)}) {
        EXPECT_THROW(b.Create(bad), Helper::CExceptionInvalidParameter);
        EXPECT_EQ(b.GetSize(), QSize(8, 4));
        EXPECT_EQ(b.GetData()[3], 9);
    }
    EXPECT_STREQ(Helper::CExceptionInvalidParameter().what(), "Invalid parameter detected");
    EXPECT_STREQ(CSePa_ExceptionMasksNotAvailable().what(), "Masks are not available");
    EXPECT_STREQ(CSePa_ExceptionImagesNotAvailable().what(), "Images are not available");
}

TEST(HelperBuffers, ElementCountsDoNotWrapBeyondThirtyTwoBits)
{
    // 65536 x 65537 is 2^32 + 65536 elements: a 32-bit count would wrap to 65536.
    EXPECT_EQ(Helper::CMono16Buffer::ElementCount(QSize(65536, 65537)), std::size_t(65536) * 65537u);
    // The cast comes first so that the whole product is formed in size_t.
    EXPECT_EQ(Helper::CRGB48Buffer::ElementCount(QSize(65536, 65537)), std::size_t(65536) * 65537u * 3u);
}
