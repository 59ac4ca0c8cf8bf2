// Loads in the decoder process: pictures of the rarer formats come back as
// FreeImage loads them in the program, a decoder that cannot start is a failed
// load, and files that declare large pictures in a few bytes are refused
// before anything is allocated for them.
#include <gtest/gtest.h>

#include <QFile>

#include <sys/resource.h>

#include <cstdio>
#include <cstring>

#include "exposure/CImageLoader.h"
#include "formats/image_data_extent.h"
#include "formats/image_decoder_process.h"
#include "formats/qt_freeimage.h"
#include "tests/common/test_env.h"
#include "tests/exposure/exposure_test_support.h"
#include "tests/support/without_threads.h"

namespace {

// Loads picture files through LoadImageToFiBitmap and compares the outcome with FreeImage called
// directly, or with the refusal expected. Each test works in m_dir, which SetUp makes after
// initEngine, and hands paths, not bytes, to the loader. The checks balance each other: small
// whole pictures must still load, while files that are cut, or that declare far more than they
// hold, must fail with a reason. statusKilobytes and resetPeakMemory measure the memory of this
// process, getrusage that of the finished child processes.
class ImageDecoderProcess : public ::testing::Test
{
protected:
    void SetUp() override
    {
        exptest::initEngine();
        m_dir = TestEnv::makeTempDir("decoder-process");
    }

    QString write(const QString &name, const QByteArray &bytes)
    {
        QFile f(m_dir + "/" + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return m_dir + "/" + name;
    }

    QString m_dir;
};

// An unreadable fixture gives an empty array, not a failure here; the loop that uses it asserts
// that there are bytes.
QByteArray damagedFixture(const char *name)
{
    QFile f(QStringLiteral(TV_SOURCE_DIR "/tests/exposure/data/damaged/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Kilobytes of /proc/self/status's field (VmRSS, VmHWM).
long statusKilobytes(const char *field)
{
    // Stays -1 when the status file cannot be opened or has no such field.
    long value = -1;
    if (std::FILE *f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        const std::size_t n = std::strlen(field);
        // The colon must follow directly, so a field whose name merely begins with the wanted one
        // is passed over. atol skips the blanks and stops at the unit: "VmRSS:  5120 kB" gives
        // 5120.
        while (std::fgets(line, sizeof line, f))
            if (std::strncmp(line, field, n) == 0 && line[n] == ':')
                value = std::atol(line + n + 1);
        std::fclose(f);
    }
    return value;
}

// Starts a new peak of the resident memory at what the process holds now.
bool resetPeakMemory()
{
    std::FILE *f = std::fopen("/proc/self/clear_refs", "w");
    if (!f)
        return false;
    // fputs may only fill the stream's buffer, and the real write can come as late as fclose, so
    // both results count. fclose stands first in the return so that the file is closed even when
    // ok is false.
    const bool ok = std::fputs("5", f) >= 0;
    return std::fclose(f) == 0 && ok;
}

TEST_F(ImageDecoderProcess, PicturesComeBackAsFreeImageLoadsThemInTheProgram)
{
    // Width 37 gives rows with padding: 37 x 3 = 111 bytes at 24 bits, which FreeImage pads to a
    // pitch of 112.
    FIBITMAP *colour = exptest::makeBitmap(FIT_BITMAP, 37, 23, 24,
                                           [](int x, int y, int c) { return double((x * 7 + y * 13 + c * 50) % 256); });
    FIBITMAP *floats = FreeImage_ConvertToRGBF(colour);
    FIBITMAP *palette = FreeImage_ColorQuantize(colour, FIQ_WUQUANT);
    FIBITMAP *rgba = FreeImage_ConvertTo32Bits(colour);
    FIBITMAP *wide = FreeImage_ConvertToType(colour, FIT_RGB16);
    const struct
    {
        const char *name;
        FREE_IMAGE_FORMAT fif;
        FIBITMAP *dib;
        int flags;
    } cases[] = {
        {"float.exr", FIF_EXR, floats, EXR_ZIP}, {"float.hdr", FIF_HDR, floats, 0},
        {"palette.bmp", FIF_BMP, palette, 0},    {"alpha.tga", FIF_TARGA, rgba, 0},
        {"wide.ppm", FIF_PPMRAW, wide, 0},       {"colour.webp", FIF_WEBP, colour, WEBP_LOSSLESS},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = m_dir + "/" + c.name;
        // A loss in saving does not matter: both loads read this same file and are compared with
        // each other, not with c.dib.
        ASSERT_TRUE(FreeImage_Save(c.fif, c.dib, QFile::encodeName(path).constData(), c.flags));
        EXPECT_FALSE(DecodesInProgram(c.fif));
        FIBITMAP *here = FreeImage_Load(c.fif, QFile::encodeName(path).constData(), 0);
        ASSERT_NE(here, nullptr);
        SImageLoadResult result;
        FIBITMAP *there = LoadImageToFiBitmap(path, nullptr, &result);
        ASSERT_NE(there, nullptr) << result.warnings.toStdString();
        EXPECT_EQ(FreeImage_GetImageType(there), FreeImage_GetImageType(here));
        EXPECT_EQ(FreeImage_GetBPP(there), FreeImage_GetBPP(here));
        // Size and pitch are asserted, not just expected, because the memcmp below reads pitch x
        // 23 bytes from both bitmaps. That includes the row padding, which has to come back equal
        // too.
        ASSERT_EQ(FreeImage_GetWidth(there), 37u);
        ASSERT_EQ(FreeImage_GetHeight(there), 23u);
        ASSERT_EQ(FreeImage_GetPitch(there), FreeImage_GetPitch(here));
        EXPECT_EQ(std::memcmp(FreeImage_GetBits(there), FreeImage_GetBits(here), FreeImage_GetPitch(here) * 23), 0);
        if (FreeImage_GetPalette(here)) {
            EXPECT_EQ(std::memcmp(FreeImage_GetPalette(there), FreeImage_GetPalette(here),
                                  FreeImage_GetColorsUsed(here) * sizeof(RGBQUAD)),
                      0);
        }
        FreeImage_Unload(there);
        FreeImage_Unload(here);
    }
    for (FIBITMAP *dib : {colour, floats, palette, rgba, wide})
        FreeImage_Unload(dib);
    for (FREE_IMAGE_FORMAT fif : {FIF_JPEG, FIF_TIFF, FIF_PNG})
        EXPECT_TRUE(DecodesInProgram(fif));
}

TEST_F(ImageDecoderProcess, ADecoderThatCannotStartIsAFailedLoad)
{
    FIBITMAP *colour = exptest::makeBitmap(FIT_BITMAP, 8, 8, 24, [](int, int, int) { return 90.0; });
    const QString path = m_dir + "/grey.tga";
    ASSERT_TRUE(exptest::saveBitmap(colour, FIF_TARGA, path));
    // No file has this name, so the start itself fails. TGA serves here because the first test
    // finds it among the formats not decoded in the program.
    SetDecoderProgram(m_dir + "/no such decoder");
    SImageLoadResult result;
    EXPECT_EQ(LoadImageToFiBitmap(path, nullptr, &result), nullptr);
    EXPECT_EQ(result.failure, EImageLoadFailure::Stopped);
    EXPECT_TRUE(QtFreeImage_LastLoadMessages().contains("could not be started"))
        << QtFreeImage_LastLoadMessages().toStdString();
    // Only EXPECTs stand between the two settings, so this line is reached even if they fail, and
    // later tests do not inherit the bad path. Loading the same file again shows that only the
    // program was the obstacle.
    SetDecoderProgram(QString());
    FIBITMAP *dib = LoadImageToFiBitmap(path, nullptr, &result);
    ASSERT_NE(dib, nullptr);
    FreeImage_Unload(dib);
}

TEST_F(ImageDecoderProcess, FewBytesDeclaringLargePicturesAreRefusedWithLittleMemory)
{
    // 15800 x 15800 (250 megapixels less a little), each with a few bytes
    // of data: as RGB 8 bits that would be 749 MB.
    QByteArray bmp("BM", 2);
    // The explicit lengths keep the zero bytes, at which a plain C string would end. 15800 is
    // 0x3DB8, stored low byte first here and high byte first in the RAS header below. The BMP
    // header comes to 2 + 16 + 12 + 24 = 54 bytes, followed by 64 bytes of pixel data.
    bmp += QByteArray("\x00\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00\x28\x00\x00\x00", 16);
    bmp += QByteArray("\xb8\x3d\x00\x00\xb8\x3d\x00\x00\x01\x00\x18\x00", 12) + QByteArray(24, '\0') + QByteArray(64, '\x40');
    QByteArray ras("\x59\xa6\x6a\x95\x00\x00\x3d\xb8\x00\x00\x3d\xb8\x00\x00\x00\x18", 16);
    ras += QByteArray(4, '\0') + QByteArray("\x00\x00\x00\x01", 4) + QByteArray(8, '\0') + QByteArray(64, '\x40');
    // A small uncompressed EXR whose data window now ends at 15799, 15799.
    FIBITMAP *floats = FreeImage_AllocateT(FIT_RGBF, 4, 4);
    const QString small = m_dir + "/small.exr";
    ASSERT_TRUE(exptest::saveBitmap(floats, FIF_EXR, small, EXR_NONE));
    QFile smallFile(small);
    ASSERT_TRUE(smallFile.open(QIODevice::ReadOnly));
    QByteArray exr = smallFile.readAll();
    // Skips the attribute's name and type with their zero bytes (11 + 6 = 17) and its 4-byte
    // length. Without a match indexOf gives -1 and window becomes 20, which the assertion below
    // catches.
    const int window = int(exr.indexOf(QByteArray("dataWindow\0box2i\0", 17))) + 17 + 4;
    ASSERT_GT(window, 21);
    // The window's first corner takes 8 bytes, then comes the last one. Corners are inclusive,
    // hence 15799 (0x3DB7) for 15800 columns counted from 0.
    exr.replace(window + 8, 8, QByteArray("\xb7\x3d\x00\x00\xb7\x3d\x00\x00", 8));
    // A 16 x 16 icon whose bitmap now says 15800 x 15800 (its height counts
    // the mask's rows too).
    const QString icon = m_dir + "/small.ico";
    ASSERT_TRUE(exptest::saveBitmap(FreeImage_Allocate(16, 16, 24), FIF_ICO, icon));
    QFile iconFile(icon);
    ASSERT_TRUE(iconFile.open(QIODevice::ReadOnly));
    QByteArray ico = iconFile.readAll();
    // The bitmap's offset from the icon's directory, low byte first; its lower 16 bits are enough
    // for so small a file. Width and height follow a 4-byte size there, and the height written,
    // 0x7B70, is 31600 = 2 x 15800.
    const int bitmap = int(quint8(ico[18])) | int(quint8(ico[19])) << 8;
    ico.replace(bitmap + 4, 8, QByteArray("\xb8\x3d\x00\x00\x70\x7b\x00\x00", 8));
    const struct
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"declares_15800.dds", damagedFixture("declares_15800.dds")},
        {"declares_15800.sgi", damagedFixture("declares_15800.sgi")},
        {"giant_attribute.exr", damagedFixture("giant_attribute.exr")},
        {"declares_15800.ppm", QByteArray("P6\n15800 15800\n255\n") + QByteArray(64, '\x40')},
        {"declares_15800.pgm", QByteArray("P2\n# text\n15800 15800 255\n") + QByteArray(64, '1')},
        {"declares_15800.pfm", QByteArray("PF\n15800 15800\n-1.0\n") + QByteArray(64, '\0')},
        {"declares_15800.bmp", bmp},
        {"declares_15800.ras", ras},
        {"declares_15800.exr", exr},
        {"declares_15800.ico", ico},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.isEmpty());
        const QString path = write(c.name, c.bytes);
        // Read before the reset, so that the later peak minus this value is what the loads added.
        // The peak is not reset between the two loads, so the second check covers both. The limit
        // of 102400 KB lies far below the 749 MB of the declared RGB picture.
        const long before = statusKilobytes("VmRSS");
        ASSERT_TRUE(resetPeakMemory());
        SImageLoadResult result;
        EXPECT_EQ(LoadImageToFiBitmap(path, nullptr, &result), nullptr);
        EXPECT_NE(result.failure, EImageLoadFailure::None);
        EXPECT_LT(statusKilobytes("VmHWM") - before, 100 * 1024);
        // The batch's load goes the same way.
        EXPECT_EQ(QtFreeImage_Load(QtFreeImage_GetFileType(path), path, 0), nullptr);
        EXPECT_LT(statusKilobytes("VmHWM") - before, 100 * 1024);
    }
    // Nor did any decoder process grow large: its address-space limit stops
    // the allocation of the declared picture. The sanitizer builds' decoder
    // sets none (their shadow memory takes terabytes of address space) and
    // allocates what the header declares.
#ifndef TV_NO_ADDRESS_LIMIT
    rusage children{};
    ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &children), 0);
    // On Linux ru_maxrss is in kilobytes and, for children, is that of the largest one waited for
    // so far: a single large decoder run is enough to fail.
    EXPECT_LT(children.ru_maxrss, 100 * 1024);
#endif
}

TEST_F(ImageDecoderProcess, WholeFilesOfTheSizeCheckedFormatsLoad)
{
    // Even sides: EXR's luminance and chroma channels take every second pixel.
    FIBITMAP *colour = exptest::makeBitmap(FIT_BITMAP, 22, 10, 24, [](int x, int y, int c) { return x * 11.0 + y + c; });
    FIBITMAP *grey = FreeImage_ConvertToGreyscale(colour);
    FIBITMAP *bits = FreeImage_Threshold(grey, 100);
    FIBITMAP *floats = FreeImage_ConvertToRGBF(colour);
    FIBITMAP *square = FreeImage_Rescale(colour, 22, 22);  // icons are square
    // Text and compressed data only have a least size: a cut there may still
    // leave data enough.
    const struct
    {
        const char *name;
        FREE_IMAGE_FORMAT fif;
        FIBITMAP *dib;
        int flags;
        bool exact;
    } cases[] = {
        {"raw.ppm", FIF_PPMRAW, colour, 0, true},
        {"text.ppm", FIF_PPM, colour, 0, false},
        {"raw.pgm", FIF_PGMRAW, grey, 0, true},
        {"text.pgm", FIF_PGM, grey, 0, false},
        {"raw.pbm", FIF_PBMRAW, bits, 0, true},
        {"text.pbm", FIF_PBM, bits, 0, false},
        {"float.pfm", FIF_PFM, floats, 0, true},
        {"colour.bmp", FIF_BMP, colour, 0, true},
        {"bits.bmp", FIF_BMP, bits, 0, true},
        {"float.exr", FIF_EXR, floats, EXR_NONE | EXR_FLOAT, true},
        {"half.exr", FIF_EXR, floats, EXR_NONE, true},
        {"zip.exr", FIF_EXR, floats, EXR_ZIP, false},
        {"piz.exr", FIF_EXR, floats, EXR_PIZ, false},
        {"b44.exr", FIF_EXR, floats, EXR_B44, false},
        {"chroma.exr", FIF_EXR, floats, EXR_LC | EXR_ZIP, false},
        {"square.ico", FIF_ICO, square, 0, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = m_dir + "/" + c.name;
        ASSERT_TRUE(FreeImage_Save(c.fif, c.dib, QFile::encodeName(path).constData(), c.flags));
        // A check that asked for too many bytes would refuse whole files here. Row rounding
        // counts: in bits.bmp 22 pixels of 1 bit take 3 bytes, padded to 4.
        EXPECT_EQ(CheckImageDataExtent(QtFreeImage_GetFileType(path), path), EDataExtent::Complete);
        FIBITMAP *dib = LoadImageToFiBitmap(path, nullptr);
        ASSERT_NE(dib, nullptr);
        EXPECT_EQ(FreeImage_GetWidth(dib), 22u);
        FreeImage_Unload(dib);
        if (!c.exact)
            continue;
        // Cut to two thirds: refused before the decoder runs.
        QFile whole(path);
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
        const QByteArray bytes = whole.readAll();
        // For these files the header fixes the length of the data. raw.ppm needs 22 x 10 x 3 = 660
        // bytes after its header, and the cut takes away at least 220 of them.
        const QString cut = write(QStringLiteral("cut_") + c.name, bytes.left(bytes.size() * 2 / 3));
        EXPECT_EQ(CheckImageDataExtent(QtFreeImage_GetFileType(path), cut), EDataExtent::Short);
        SImageLoadResult result;
        EXPECT_EQ(LoadImageToFiBitmap(cut, nullptr, &result), nullptr);
        EXPECT_EQ(result.failure, EImageLoadFailure::Damaged);
    }
    for (FIBITMAP *dib : {colour, grey, bits, floats, square})
        FreeImage_Unload(dib);
}

} // namespace
