// TIFF files with an ICC profile and an EXIF directory in their main
// directory: the picture, the profile and the EXIF values load, in both byte
// orders and as BigTIFF, with and without the pixels.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstring>
#include <vector>

#include "formats/qt_freeimage.h"
#include "formats/tiff_icc_load.h"
#include "tests/support/bitmap_test_support.h"

namespace {

// Picks one variant of the test file. The test's cases fill it by position, so a new field belongs
// at the end, or each case needs changing.
struct STiffOptions
{
    bool little = true;
    bool big = false;
    bool exif = true;
    // Moves the profile's offset past the end of the file.
    bool profileOutside = false;
};

// A 2 x 2 RGB picture, uncompressed, with a 300-byte profile and an EXIF
// directory that holds ExifVersion.
class CTiffWriter
{
public:
    // Keeps a copy of the options. The bytes only come into being in build().
    explicit CTiffWriter(const STiffOptions &o) : m_o(o) {}

    // Lays the file out as header, main directory, bits-per-sample values, EXIF directory,
    // profile, pixels. The offsets are worked out first and the bytes appended afterwards, so the
    // two halves must agree on the order and size of every block.
    QByteArray build(const QByteArray &profile, const QByteArray &pixels)
    {
        // Classic TIFF has a 2-byte entry count, 12-byte entries and 4-byte value fields; BigTIFF
        // has 8, 20 and 8.
        const int count = m_o.big ? 8 : 2, entry = m_o.big ? 20 : 12, value = m_o.big ? 8 : 4;
        struct Entry
        {
            uint16_t tag, type;
            // Holds either the value itself or the file offset of the data; the write loop decides
            // which by tag, type and count.
            uint64_t count, value;
        };
        // TIFF wants the entries in ascending tag order, so a new one goes in its place by number.
        // The zeros for 258 and 273 are filled in once the offsets are known.
        std::vector<Entry> entries = {{256, 3, 1, 2}, {257, 3, 1, 2}, {258, 3, 3, 0}, {259, 3, 1, 1},
                                      {262, 3, 1, 2}, {273, 4, 1, 0}, {277, 3, 1, 3}, {278, 3, 1, 2},
                                      {279, 4, 1, uint64_t(pixels.size())}};
        // 34665, the pointer to the EXIF directory, has to come before 34675, the profile, to keep
        // the tags ascending.
        if (m_o.exif)
            entries.push_back({34665, 4, 1, 0});
        entries.push_back({34675, 7, uint64_t(profile.size()), 0});
        const int headerBytes = m_o.big ? 16 : 8;
        const int directoryBytes = count + int(entries.size()) * entry + value;
        const int exifBytes = count + entry + value;
        // For classic TIFF with EXIF and a 300-byte profile: 8 header bytes and a directory of 2 +
        // 11 * 12 + 4 = 138 put the bits at 146, EXIF at 152, the profile at 170 and the pixels at
        // 470.
        const uint64_t bitsAt = uint64_t(headerBytes + directoryBytes);
        const uint64_t exifAt = bitsAt + 6;
        const uint64_t profileAt = exifAt + uint64_t(exifBytes);
        const uint64_t pixelsAt = profileAt + uint64_t(profile.size());
        for (Entry &e : entries) {
            if (e.tag == 258)
                e.value = bitsAt;
            else if (e.tag == 273)
                e.value = pixelsAt;
            else if (e.tag == 34665)
                e.value = exifAt;
            else if (e.tag == 34675)
                e.value = m_o.profileOutside ? pixelsAt + 100000 : profileAt;
        }
        m_bytes.clear();
        m_bytes.append(m_o.little ? "II" : "MM");
        if (m_o.big) {
            // The BigTIFF header is version 43, the offset size 8, a zero and an 8-byte directory
            // offset: 16 bytes with the byte-order mark, as headerBytes says.
            put(43, 2);
            put(8, 2);
            put(0, 2);
            put(uint64_t(headerBytes), 8);
        } else {
            put(42, 2);
            put(uint64_t(headerBytes), 4);
        }
        put(entries.size(), count);
        for (const Entry &e : entries) {
            put(e.tag, 2);
            put(e.type, 2);
            put(e.count, value);
            // Values that fit sit at the start of the value field.
            const int typeBytes = e.type == 3 ? 2 : e.type == 4 ? 4 : 1;
            // Three 16-bit values take 6 bytes. They fit into BigTIFF's 8-byte field and are
            // stored there with 2 bytes of padding; in classic TIFF the 4-byte field holds their
            // offset instead.
            if (e.tag == 258 && 3 * typeBytes <= value) {
                for (int i = 0; i < 3; ++i)
                    put(8, 2);
                put(0, value - 6);
            } else if (e.count == 1 && e.type != 7) {
                // The padding follows the value in both byte orders: a big-endian 16-bit 2 in a
                // 4-byte field is 00 02 00 00, not 00 00 00 02.
                put(e.value, typeBytes);
                put(0, value - typeBytes);
            } else {
                // Type 7 comes here whatever its count, so the profile is stored by offset even if
                // it were a single byte.
                put(e.value, value);
            }
        }
        // A next-directory offset of zero ends the chain.
        put(0, value);
        // These 6 bytes are written for BigTIFF too, where no entry points to them, because exifAt
        // counts on them.
        for (int i = 0; i < 3; ++i)
            put(8, 2);
        // The EXIF directory: ExifVersion "0230".
        put(1, count);
        put(0x9000, 2);
        put(7, 2);
        // The four characters fit into the value field of both formats, so no offset is needed.
        // The directory is written even without the exif option; then only the pointer to it is
        // left out.
        put(4, value);
        m_bytes.append("0230");
        put(0, value - 4);
        put(0, value);
        m_bytes.append(profile);
        m_bytes.append(pixels);
        return m_bytes;
    }

private:
    // Appends the low bytes of v in the file's byte order: put(42, 2) gives 2a 00 for
    // little-endian and 00 2a for big-endian. A count of zero appends nothing, which the padding
    // calls rely on.
    void put(uint64_t v, int bytes)
    {
        for (int i = 0; i < bytes; ++i) {
            const int shift = 8 * (m_o.little ? i : bytes - 1 - i);
            m_bytes.append(char((v >> shift) & 0xff));
        }
    }

    STiffOptions m_o;
    QByteArray m_bytes;
};

// A byte pattern (3, 10, 17, ...) rather than a real colour profile. It repeats only after 256
// bytes, so a copy taken a few bytes off its place fails the comparison.
QByteArray profileBytes()
{
    QByteArray p(300, '\0');
    for (int i = 0; i < p.size(); ++i)
        p[i] = char((i * 7 + 3) & 0xff);
    return p;
}

// Gives a null string when the tag is missing, which fails the comparison with "0230". The tag's
// length is passed on because ExifVersion is four characters without a terminating zero.
QString exifVersion(FIBITMAP *dib)
{
    FITAG *tag = nullptr;
    if (!FreeImage_GetMetadata(FIMD_EXIF_EXIF, dib, "ExifVersion", &tag) || !tag)
        return QString();
    return QString::fromLatin1(static_cast<const char *>(FreeImage_GetTagValue(tag)),
                               int(FreeImage_GetTagLength(tag)));
}

} // namespace

TEST(TiffIccLoad, ProfileAndExifOfTheMainDirectoryLoadWithThePicture)
{
    exptest::initEngine();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray profile = profileBytes();
    // Top row red, green; bottom row blue, white.
    const QByteArray pixels("\xff\x00\x00\x00\xff\x00\x00\x00\xff\xff\xff\xff", 12);
    struct Case
    {
        const char *name;
        STiffOptions options;
        bool profileKept;
    } cases[] = {
        {"little.tif", {true, false, true, false}, true},
        {"big-endian.tif", {false, false, true, false}, true},
        {"bigtiff.tif", {true, true, true, false}, true},
        {"bigtiff-big-endian.tif", {false, true, true, false}, true},
        {"no-exif.tif", {true, false, false, false}, true},
        // A profile the file does not hold: the picture loads without one.
        {"profile-outside.tif", {true, false, true, true}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        {
            // The inner scope closes the file, so all bytes are on disk before the readers open it
            // by path.
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(CTiffWriter(c.options).build(profile, pixels));
        }
        const STiffIccEntry entry = FindTiffIccEntry(path);
        // The expected result follows the EXIF directory, not the profile: no-exif.tif has a good
        // profile and expects false, profile-outside.tif has an unreachable one and expects true.
        EXPECT_EQ(entry.found, c.options.exif);
        // The second pass loads the header only. Size, profile and EXIF must be there all the
        // same; the colours are checked only when flags is 0.
        for (const int flags : {0, int(FIF_LOAD_NOPIXELS)}) {
            SCOPED_TRACE(flags);
            FIBITMAP *dib = QtFreeImage_Load(FIF_TIFF, path, flags);
            ASSERT_NE(dib, nullptr);
            EXPECT_EQ(FreeImage_GetWidth(dib), 2u);
            EXPECT_EQ(FreeImage_GetHeight(dib), 2u);
            const FIICCPROFILE *icc = FreeImage_GetICCProfile(dib);
            if (c.profileKept) {
                // A wrong size ends the test here, so memcmp never reads past the loaded profile.
                ASSERT_EQ(icc->size, unsigned(profile.size()));
                EXPECT_EQ(std::memcmp(icc->data, profile.constData(), size_t(profile.size())), 0);
            } else if (c.options.exif) {
                EXPECT_EQ(icc->size, 0u);
            }
            if (c.options.exif) {
                EXPECT_EQ(exifVersion(dib), QStringLiteral("0230"));
            }
            if (flags == 0) {
                // FreeImage's row 0 is the bottom row: blue, white.
                RGBQUAD colour;
                // Pixel (0, 0) is the blue one at the bottom left and (1, 1) the green one at the
                // top right. A picture loaded upside down or with red and blue swapped would give
                // red at (0, 0).
                ASSERT_TRUE(FreeImage_GetPixelColor(dib, 0, 0, &colour));
                EXPECT_EQ(colour.rgbBlue, 255);
                EXPECT_EQ(colour.rgbRed, 0);
                ASSERT_TRUE(FreeImage_GetPixelColor(dib, 1, 1, &colour));
                EXPECT_EQ(colour.rgbGreen, 255);
                EXPECT_EQ(colour.rgbRed, 0);
            }
            FreeImage_Unload(dib);
        }
    }
}
