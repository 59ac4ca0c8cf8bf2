// The decoder process's result block: a bitmap with everything FreeImage
// keeps beside its pixels comes back the same, a header alone stays a header,
// and a block cut anywhere builds nothing.
#include <gtest/gtest.h>

#include <FreeImage.h>

#include <cstring>
#include <string>
#include <vector>

#include "formats/decoded_bitmap_transfer.h"
#include "formats/freeimage.h"
#include "formats/metadata_tag.h"

using namespace decoder_process;

namespace {

// Packs FreeImage bitmaps into a byte block with WriteTransfer, rebuilds them with ReadTransfer
// and compares both sides. block() works in two steps: TransferSize measures the bitmap and its
// messages, then WriteTransfer fills a vector of that size, so the two have to agree on the
// layout. richBitmap() supplies the picture for the full round trip and for the cut blocks. The
// tests own the bitmap they send as well as the one they get back, and unload both; the bytes stay
// usable after the sent bitmap is gone.
std::vector<unsigned char> block(FIBITMAP *dib, const std::string &messages)
{
    std::vector<unsigned char> bytes(TransferSize(dib, messages));
    WriteTransfer(dib, messages, bytes.data(), bytes.size());
    return bytes;
}

// An 8-bit palette picture with a transparency table, a background colour,
// a resolution, an ICC profile and tags in two models.
FIBITMAP *richBitmap()
{
    // FreeImage pads rows to four bytes, so 13 one-byte pixels have a pitch of 16. The later
    // comparison of pitch * 5 = 80 bytes covers this padding too.
    FIBITMAP *dib = FreeImage_Allocate(13, 5, 8);
    for (unsigned y = 0; y < 5; ++y) {
        BYTE *line = FreeImage_GetScanLine(dib, int(y));
        // The last pixel of the top row reaches 12 * 19 + 4 * 7 = 256, which wraps to 0 in a BYTE.
        for (unsigned x = 0; x < 13; ++x)
            line[x] = BYTE(x * 19 + y * 7);
    }
    RGBQUAD *palette = FreeImage_GetPalette(dib);
    // The channels differ so that a swap would show: entry 10 is blue 10, green 245, red 5.
    for (int i = 0; i < 256; ++i)
        palette[i] = RGBQUAD{BYTE(i), BYTE(255 - i), BYTE(i / 2), 0};
    BYTE alpha[40];
    // 40 entries for 256 colours, so the count has to travel with the table.
    for (int i = 0; i < 40; ++i)
        alpha[i] = BYTE(i * 6);
    FreeImage_SetTransparencyTable(dib, alpha, 40);
    RGBQUAD background{1, 2, 3, 4};
    FreeImage_SetBackgroundColor(dib, &background);
    FreeImage_SetDotsPerMeterX(dib, 5906);
    FreeImage_SetDotsPerMeterY(dib, 2953);
    unsigned char profile[64];
    for (int i = 0; i < 64; ++i)
        profile[i] = static_cast<unsigned char>(i * 3);
    // The flags are set through the pointer to the bitmap's own profile, so the profile has to
    // exist first.
    FreeImage_CreateICCProfile(dib, profile, 64)->flags = FIICC_COLOR_IS_CMYK;
    // sizeof counts the terminating zero: 8 bytes for seven letters. The string comparison on the
    // received tag relies on that zero arriving.
    const char comment[] = "Tavorin";
    SetMetadataTag(dib, FIMD_COMMENTS, "Comment", 0, FIDT_ASCII, DWORD(sizeof comment), comment, DWORD(sizeof comment),
                   "from the test");
    const WORD orientation = 6;
    SetMetadataTag(dib, FIMD_EXIF_MAIN, "Orientation", 0x0112, FIDT_SHORT, 1, &orientation, 2, "from the test");
    return dib;
}

TEST(DecodedBitmapTransfer, ABitmapComesBackWithEverythingBesideItsPixels)
{
    FIBITMAP *sent = richBitmap();
    const std::vector<unsigned char> bytes = block(sent, "warned\n");
    FIBITMAP *got = nullptr;
    std::string messages;
    ASSERT_TRUE(ReadTransfer(bytes.data(), bytes.size(), &got, &messages));
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(messages, "warned\n");
    EXPECT_EQ(FreeImage_GetImageType(got), FIT_BITMAP);
    EXPECT_EQ(FreeImage_GetWidth(got), 13u);
    EXPECT_EQ(FreeImage_GetHeight(got), 5u);
    EXPECT_EQ(FreeImage_GetBPP(got), 8u);
    EXPECT_EQ(std::memcmp(FreeImage_GetBits(got), FreeImage_GetBits(sent), FreeImage_GetPitch(sent) * 5), 0);
    EXPECT_EQ(std::memcmp(FreeImage_GetPalette(got), FreeImage_GetPalette(sent), 256 * sizeof(RGBQUAD)), 0);
    // The count is asserted first, since the comparison below reads 40 entries from both tables.
    ASSERT_EQ(FreeImage_GetTransparencyCount(got), 40u);
    EXPECT_EQ(std::memcmp(FreeImage_GetTransparencyTable(got), FreeImage_GetTransparencyTable(sent), 40), 0);
    EXPECT_TRUE(FreeImage_IsTransparent(got));
    RGBQUAD background{};
    ASSERT_TRUE(FreeImage_GetBackgroundColor(got, &background));
    // The background was given as {1, 2, 3, 4} in the order blue, green, red, reserved, hence red
    // 3 and blue 1.
    EXPECT_EQ(background.rgbRed, 3);
    EXPECT_EQ(background.rgbBlue, 1);
    EXPECT_EQ(FreeImage_GetDotsPerMeterX(got), 5906u);
    EXPECT_EQ(FreeImage_GetDotsPerMeterY(got), 2953u);
    const FIICCPROFILE *icc = FreeImage_GetICCProfile(got);
    ASSERT_EQ(icc->size, 64);
    EXPECT_EQ(icc->flags, FIICC_COLOR_IS_CMYK);
    EXPECT_EQ(std::memcmp(icc->data, FreeImage_GetICCProfile(sent)->data, 64), 0);
    // The tag pointers found here belong to the received bitmap and end with its unload, so they
    // are not deleted.
    FITAG *tag = nullptr;
    ASSERT_TRUE(FreeImage_GetMetadata(FIMD_EXIF_MAIN, got, "Orientation", &tag));
    EXPECT_EQ(FreeImage_GetTagID(tag), 0x0112);
    EXPECT_EQ(FreeImage_GetTagType(tag), FIDT_SHORT);
    EXPECT_EQ(*static_cast<const WORD *>(FreeImage_GetTagValue(tag)), 6);
    EXPECT_STREQ(FreeImage_GetTagDescription(tag), "from the test");
    ASSERT_TRUE(FreeImage_GetMetadata(FIMD_COMMENTS, got, "Comment", &tag));
    EXPECT_STREQ(static_cast<const char *>(FreeImage_GetTagValue(tag)), "Tavorin");
    EXPECT_EQ(FreeImage_GetMetadataCount(FIMD_EXIF_MAIN, got), 1u);
    FreeImage_Unload(got);
    FreeImage_Unload(sent);
}

TEST(DecodedBitmapTransfer, FloatPixelsHeadersAndFailuresKeepTheirShape)
{
    // 32-bit float RGB rows, whose pitch the allocation must match.
    FIBITMAP *floats = FreeImage_AllocateT(FIT_RGBF, 7, 3);
    for (unsigned y = 0; y < 3; ++y) {
        // Fractions, values up to 2e6 and negative ones: a detour through integers or a clamp to
        // 0..1 would change the bytes.
        FIRGBF *line = reinterpret_cast<FIRGBF *>(FreeImage_GetScanLine(floats, int(y)));
        for (unsigned x = 0; x < 7; ++x)
            line[x] = FIRGBF{float(x) * 0.5f, float(y) * 1e6f, -1.0f / float(x + 1)};
    }
    std::vector<unsigned char> bytes = block(floats, std::string());
    FIBITMAP *got = nullptr;
    // Starts filled to show that ReadTransfer replaces the text instead of appending to it.
    std::string messages = "stale";
    ASSERT_TRUE(ReadTransfer(bytes.data(), bytes.size(), &got, &messages));
    ASSERT_NE(got, nullptr);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(FreeImage_GetImageType(got), FIT_RGBF);
    EXPECT_EQ(std::memcmp(FreeImage_GetBits(got), FreeImage_GetBits(floats), FreeImage_GetPitch(floats) * 3), 0);
    FreeImage_Unload(got);
    FreeImage_Unload(floats);

    // A header alone: the size of a giant picture and no pixels.
    FIBITMAP *header = FreeImage_AllocateHeaderT(TRUE, FIT_RGBA16, 60000, 40000, 64, 0, 0, 0);
    bytes = block(header, std::string());
    // With pixels the block would need 60000 * 40000 * 8 bytes, about 19 GB.
    EXPECT_LT(bytes.size(), 1000u);
    ASSERT_TRUE(ReadTransfer(bytes.data(), bytes.size(), &got, &messages));
    ASSERT_NE(got, nullptr);
    EXPECT_FALSE(FreeImage_HasPixels(got));
    EXPECT_EQ(FreeImage_GetImageType(got), FIT_RGBA16);
    EXPECT_EQ(FreeImage_GetWidth(got), 60000u);
    EXPECT_EQ(FreeImage_GetHeight(got), 40000u);
    FreeImage_Unload(got);
    FreeImage_Unload(header);

    // No bitmap: the decoder's words only.
    bytes = block(nullptr, "Imf: cannot read\n");
    // A non-null start value, so that the null checked below must have been written by
    // ReadTransfer. Its return value is still true: a block without a bitmap is a valid result.
    got = header;
    ASSERT_TRUE(ReadTransfer(bytes.data(), bytes.size(), &got, &messages));
    EXPECT_EQ(got, nullptr);
    EXPECT_EQ(messages, "Imf: cannot read\n");
}

TEST(DecodedBitmapTransfer, ABlockCutAnywhereOrOfAnotherKindBuildsNothing)
{
    FIBITMAP *sent = richBitmap();
    const std::vector<unsigned char> whole = block(sent, "m\n");
    FreeImage_Unload(sent);
    // Runs from an empty block to one byte short of the whole; the full length is left out because
    // it would succeed.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        FIBITMAP *got = nullptr;
        std::string messages;
        EXPECT_FALSE(ReadTransfer(whole.data(), size, &got, &messages)) << size;
        EXPECT_EQ(got, nullptr);
    }
    std::vector<unsigned char> other = whole;
    // The length stays right here, so the refusal has to come from the first byte.
    other[0] = 'X';
    FIBITMAP *got = nullptr;
    std::string messages;
    EXPECT_FALSE(ReadTransfer(other.data(), other.size(), &got, &messages));
    EXPECT_EQ(got, nullptr);
}

} // namespace
