// The standard load of image files: format by signature or extension, the
// upright turn by the EXIF orientation, and files that declare giant sizes,
// end early, are empty or carry their resolution only in their own header.
#include <gtest/gtest.h>

#include <QFile>

#include <cstring>

#include "exposure/CExposure.h"
#include "exposure/CImageLoader.h"
#include "formats/declared_image_size.h"
#include "formats/image_data_extent.h"
#include "formats/qt_freeimage.h"
#include "tests/common/test_env.h"
#include "tests/support/bitmap_test_support.h"
#include "tests/exposure/exposure_test_support.h"

namespace {

// Runs image files through the checks that precede a load and then through the load itself: the
// format from QtFreeImage_GetFileType, the declared size from ReadDeclaredImageSize, the amount of
// data from CheckImageDataExtent, and the pixels from LoadImageToFiBitmap or CImageLoader. The
// tests write real, patched, hand-built or cut files into m_dir and compare the EImageLoadFailure
// and the recorded messages. A bitmap that comes back from a load is the test's to unload. The
// automatic rotation is a switch outside the fixture, so TearDown turns it off after each test.
class ImageFileAccess : public ::testing::Test
{
protected:
    void SetUp() override
    {
        exptest::initEngine();
        m_dir = TestEnv::makeTempDir("file-access");
    }
    void TearDown() override { SetAutoRotateByExif(false); }

    QString write(const QString &name, const QByteArray &bytes)
    {
        QFile f(m_dir + "/" + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return m_dir + "/" + name;
    }

    static QByteArray readAll(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QString m_dir;
};

// PNG's checksum, bit by bit: start with all ones, shift right, fold in the polynomial whenever a
// one drops out, and invert at the end. The built PNG carries right checksums so that its size,
// not damage, is the reason for the refusal.
quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (char c : bytes) {
        // Where char is signed, quint8 keeps a byte such as 0x9C from being widened to 0xFFFFFF9C,
        // which would disturb the upper 24 bits.
        crc ^= quint8(c);
        // 0u - (crc & 1u) is a mask: all ones when the lowest bit is set, otherwise 0, so the
        // polynomial is applied without a branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// High byte first: 65535 is written as 00 00 FF FF.
void appendBig32(QByteArray &out, quint32 v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(char((v >> shift) & 0xFF));
}

// A PNG whose header says 65535 x 65535 RGB; its data are a few bytes.
QByteArray giantPng()
{
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    // The length counts the data alone, while the checksum covers type and data, which is what
    // body holds. An empty chunk such as IEND still gets its length 0 and a checksum over its four
    // letters.
    auto chunk = [&png](const char *type, const QByteArray &data) {
        appendBig32(png, quint32(data.size()));
        QByteArray body(type, 4);
        body += data;
        png += body;
        appendBig32(png, crc32(body));
    };
    QByteArray ihdr;
    appendBig32(ihdr, 65535);
    appendBig32(ihdr, 65535);
    ihdr += QByteArray("\x08\x02\x00\x00\x00", 5);
    chunk("IHDR", ihdr);
    chunk("IDAT", QByteArray("\x78\x9c\x03\x00\x00\x00\x00\x01", 8));
    chunk("IEND", QByteArray());
    return png;
}

// A little-endian grey TIFF whose one strip claims 65535 x 65535 pixels.
QByteArray giantTiff()
{
    QByteArray t("II*\0\x08\0\0\0", 8);
    auto le16 = [&t](quint16 v) { t.append(char(v & 0xFF)).append(char(v >> 8)); };
    auto le32 = [&t](quint32 v) {
        for (int i = 0; i < 4; ++i)
            t.append(char((v >> (8 * i)) & 0xFF));
    };
    // Tags have to ascend in a TIFF directory. The strip's claimed length, 65535 x 65535 =
    // 4294836225, still fits 32 unsigned bits. Its offset 200 lies among the zeros at the end: the
    // directory takes 2 + 9 x 12 + 4 = 114 bytes from offset 8 on, so the zeros run from 122 to
    // 377.
    const struct
    {
        quint16 tag, type;
        quint32 value;
    } entries[] = {{256, 4, 65535}, {257, 4, 65535}, {258, 3, 8},    {259, 3, 1},         {262, 3, 1},
                   {273, 4, 200},   {277, 3, 1},     {278, 4, 65535}, {279, 4, 4294836225u}};
    le16(quint16(std::size(entries)));
    for (const auto &e : entries) {
        le16(e.tag);
        le16(e.type);
        le32(1);
        // Type 3 is a 16-bit value. It stands at the front of the 4-byte field and is filled up
        // with zeros, so that each entry stays 12 bytes long.
        if (e.type == 3) {
            le16(quint16(e.value));
            le16(0);
        } else {
            le32(e.value);
        }
    }
    le32(0);
    t.append(QByteArray(256, '\0'));
    return t;
}

TEST_F(ImageFileAccess, FormatBySignatureThenExtension)
{
    const QString jpeg = TestEnv::testDataDir() + "/brackets/Flowers/Flowers1.jpg";
    // A JPEG under a PNG name: the signature decides.
    const QString disguised = write("photo.png", readAll(jpeg));
    // WBMP has no signature FreeImage knows: the extension decides.
    const QString wbmp = m_dir + "/mark.wbmp";
    {
        FIBITMAP *colour = exptest::makeBitmap(FIT_BITMAP, 5, 4, 24, [](int x, int, int) { return x * 60.0; });
        FIBITMAP *mono = FreeImage_Threshold(colour, 128);
        FreeImage_Unload(colour);
        ASSERT_TRUE(exptest::saveBitmap(mono, FIF_WBMP, wbmp));
    }
    // The files are written while this table is built, so they exist before the loop; missing.jpg
    // is only named, never written.
    const struct
    {
        QString path;
        unsigned width;  // 0: no bitmap
        EImageLoadFailure failure;
    } cases[] = {
        {disguised, 1080, EImageLoadFailure::None},
        {wbmp, 5, EImageLoadFailure::None},
        {write("notes.txt", "Nur Text, kein Bild.\n"), 0, EImageLoadFailure::NotAnImage},
        {write("empty.jpg", QByteArray()), 0, EImageLoadFailure::NotAnImage},
        {m_dir + "/missing.jpg", 0, EImageLoadFailure::NotAnImage},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // A start value other than -1 shows that the load sets the luminance even when it fails.
        float luminance = 0.5f;
        SImageLoadResult result;
        FIBITMAP *dib = LoadImageToFiBitmap(c.path, &luminance, &result);
        EXPECT_EQ(luminance, -1.0f);  // no RAW preview to measure
        EXPECT_EQ(result.failure, c.failure);
        if (c.width == 0) {
            EXPECT_EQ(dib, nullptr);
            continue;
        }
        ASSERT_NE(dib, nullptr);
        EXPECT_EQ(FreeImage_GetWidth(dib), c.width);
        FreeImage_Unload(dib);
    }
    EXPECT_EQ(QtFreeImage_GetFileType(disguised), FIF_JPEG);
    // A null luminance pointer is allowed.
    FIBITMAP *dib = LoadImageToFiBitmap(disguised, nullptr);
    ASSERT_NE(dib, nullptr);
    FreeImage_Unload(dib);
}

TEST_F(ImageFileAccess, ExifOrientationTurnsLikeFreeImagesOwnRotation)
{
    const QString dir = TestEnv::testDataDir() + "/exif/orientation/";
    for (const char *name : {"landscape_3", "landscape_6", "landscape_8", "portrait_3", "portrait_6", "portrait_8"}) {
        SCOPED_TRACE(name);
        const QString path = dir + name + ".jpg";
        // Both loads use JPEG_ACCURATE, so the decoded pixels agree and the turn is the only
        // difference left to compare.
        FIBITMAP *reference = QtFreeImage_Load(FIF_JPEG, path, JPEG_ACCURATE | JPEG_EXIFROTATE);
        ASSERT_NE(reference, nullptr);

        // Box off: the bitmap comes back as loaded.
        SetAutoRotateByExif(false);
        FIBITMAP *asStored = QtFreeImage_Load(FIF_JPEG, path, JPEG_ACCURATE);
        ASSERT_NE(asStored, nullptr);
        // The same pointer back means that asStored was not released, so it can be passed in again
        // with the switch on.
        EXPECT_EQ(autoRotateByExifOrientation(asStored), asStored);

        SetAutoRotateByExif(true);
        FIBITMAP *turned = autoRotateByExifOrientation(asStored);  // releases asStored when turned
        ASSERT_NE(turned, nullptr);
        EXPECT_NE(turned, asStored);
        EXPECT_TRUE(exptest::samePixels(turned, reference));
        FreeImage_Unload(turned);
        FreeImage_Unload(reference);
    }
}

TEST_F(ImageFileAccess, MirroredOrientationStaysAsLoaded)
{
    SetAutoRotateByExif(true);
    FIBITMAP *dib = exptest::makeBitmap(FIT_BITMAP, 6, 4, 24, [](int x, int, int) { return x * 10.0; });
    FITAG *tag = FreeImage_CreateTag();
    WORD two = 2;  // "top, right side": mirrored
    FreeImage_SetTagKey(tag, "Orientation");
    FreeImage_SetTagID(tag, 0x0112);
    // FreeImage needs type, count and length before the value, because it checks and copies the
    // value by them: one SHORT is 2 bytes. SetMetadata stores its own copy of the tag, which is
    // why the tag can be deleted before the bitmap is used.
    FreeImage_SetTagType(tag, FIDT_SHORT);
    FreeImage_SetTagCount(tag, 1);
    FreeImage_SetTagLength(tag, 2);
    FreeImage_SetTagValue(tag, &two);
    FreeImage_SetMetadata(FIMD_EXIF_MAIN, dib, "Orientation", tag);
    FreeImage_DeleteTag(tag);
    EXPECT_EQ(autoRotateByExifOrientation(dib), dib);
    EXPECT_EQ(FreeImage_GetWidth(dib), 6u);
    FreeImage_Unload(dib);
}

TEST_F(ImageFileAccess, GiantDeclaredSizesAreRefusedFromTheHeader)
{
    for (const QString &path : {write("giant.png", giantPng()), write("giant.tif", giantTiff())}) {
        SCOPED_TRACE(path.toStdString());
        EImageLoadFailure failure = EImageLoadFailure::None;
        EXPECT_EQ(CheckImageFile(path, &failure), FIF_UNKNOWN);
        EXPECT_EQ(failure, EImageLoadFailure::TooLarge);
        SImageLoadResult result;
        EXPECT_EQ(LoadImageToFiBitmap(path, nullptr, &result), nullptr);
        EXPECT_EQ(result.failure, EImageLoadFailure::TooLarge);

        // The loader says so; the metadata reader takes the header only.
        exptest::ServiceRecorder rec;
        // The recorder and the loader are made anew for each file, so the messages searched below
        // belong to this file alone.
        CImageLoader loader;
        loader.AddFile(path, true);
        loader.Run();
        // value(0) gives null for an empty list as well, where an index would be out of range.
        EXPECT_EQ(loader.m_bitmaps.value(0), nullptr);
        const QString name = path.section('/', -1);
        EXPECT_TRUE(rec.texts(2).contains(name + ": Bilddatei übersteigt die Maximalgröße"))
            << rec.texts(2).join(" | ").toStdString();
        CExposure e;
        e.SetFilePath(path);
        e.LoadExif();
        EXPECT_TRUE(e.m_bExifLoaded);
    }
}

namespace {

QByteArray fixture(const char *name)
{
    QFile f(QStringLiteral(TV_SOURCE_DIR "/tests/exposure/data/formats/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Big- or little-endian fields written into the bytes at offset.
QByteArray patched(QByteArray bytes, int offset, const QByteArray &field)
{
    // Works on its own copy. A field that would not fit leaves the bytes as they are; such a
    // picture would still declare 16 x 12 and fail the size check for the giant files.
    if (offset >= 0 && offset + field.size() <= bytes.size())
        bytes.replace(offset, field.size(), field);
    return bytes;
}

QByteArray big32(quint32 v)
{
    QByteArray out;
    appendBig32(out, v);
    return out;
}

struct DeclaredCase
{
    const char *name;  // fixture, and the ending of the file written
    FREE_IMAGE_FORMAT fif;
    QByteArray giant;  // the same format declaring 65535 x 65535 (PICT: 65535 x 65535 from -32768)
};

std::vector<DeclaredCase> declaredCases()
{
    const QByteArray ffff("\xFF\xFF", 2);
    const QByteArray jp2 = fixture("small.jp2");
    // JP2 states the size twice, in the ihdr box and in the codestream the file wraps, so both
    // places are patched. In the codestream 4 marker bytes and 4 more precede the width, hence + 8
    // in the next line; the bare J2K file begins with those markers and is patched at 8 directly.
    const int ihdr = int(jp2.indexOf("ihdr")) + 4;
    const int siz = int(jp2.indexOf(QByteArray("\xFF\x4F\xFF\x51", 4))) + 8;
    // GIF also states the size twice, for the screen and for the image, and both say 65535 here.
    QByteArray gif("GIF89a\xFF\xFF\xFF\xFF\x00\x00\x00", 13);
    gif += QByteArray("\x2C\x00\x00\x00\x00\xFF\xFF\xFF\xFF\x00\x02\x02\x44\x01\x00\x3B", 16);
    QByteArray mng("\x8aMNG\r\n\x1a\n", 8);
    // Seven fields of 4 bytes make up the 28 announced in front of MHDR. Its checksums are left
    // zero, unlike those of the PNG.
    QByteArray mhdr = big32(65535) + big32(65535) + big32(1) + big32(0) + big32(0) + big32(0) + big32(0);
    mng += big32(28) + QByteArray("MHDR") + mhdr + big32(0) + big32(0) + QByteArray("MEND") + big32(0);
    // WBMP packs 7 bits into a byte, with the top bit saying that more follow: 83 FF 7F is 3 x
    // 16384 + 127 x 128 + 127 = 65535. PICT gives corners instead of sides: 32767 - (-32768) =
    // 65535.
    return {
        {"small.gif", FIF_GIF, gif},
        {"small.dds", FIF_DDS, patched(fixture("small.dds"), 12, QByteArray("\xFF\xFF\x00\x00\xFF\xFF\x00\x00", 8))},
        {"small.sgi", FIF_SGI, patched(patched(fixture("small.sgi"), 6, ffff), 8, ffff)},
        {"small.wbmp", FIF_WBMP, QByteArray("\x00\x00\x83\xFF\x7F\x83\xFF\x7F\x00", 9)},
        {"small.iff", FIF_IFF, patched(fixture("small.iff"), 20, ffff + ffff)},
        {"small.pict", FIF_PICT, patched(fixture("small.pict"), 514, QByteArray("\x80\x00\x80\x00\x7F\xFF\x7F\xFF", 8))},
        {"small.xbm", FIF_XBM, QByteArray("#define g_width 65535\n#define g_height 65535\nstatic char g_bits[] = {0x00};\n")},
        {"small.mng", FIF_MNG, mng},
        {"small.j2k", FIF_J2K, patched(patched(fixture("small.j2k"), 8, big32(65535)), 12, big32(65535))},
        {"small.jp2", FIF_JP2, patched(patched(patched(jp2, ihdr, big32(65535) + big32(65535)), siz, big32(65535)), siz + 4, big32(65535))},
    };
}

} // namespace

TEST_F(ImageFileAccess, FormatsWithoutHeaderOnlyLoadingHaveTheirSizeChecked)
{
    for (const DeclaredCase &c : declaredCases()) {
        SCOPED_TRACE(c.name);
        // The real small picture: our header reader finds its size, and it loads.
        const QByteArray small = fixture(c.name);
        ASSERT_FALSE(small.isEmpty());
        const QString smallPath = write(c.name, small);
        double w = 0, h = 0;
        EXPECT_EQ(ReadDeclaredImageSize(c.fif, smallPath, &w, &h), EDeclaredSize::Read);
        // The sides differ, so a reader that swapped width and height would be noticed.
        EXPECT_EQ(w, 16.0);
        EXPECT_EQ(h, 12.0);
        SImageLoadResult result;
        FIBITMAP *dib = LoadImageToFiBitmap(smallPath, nullptr, &result);
        ASSERT_NE(dib, nullptr);
        EXPECT_EQ(FreeImage_GetWidth(dib), 16u);
        FreeImage_Unload(dib);

        // The same format declaring 65535 x 65535: refused from the header,
        // before the decoder allocates anything.
        const QString giant = write(QStringLiteral("giant.") + QString(c.name).section('.', -1), c.giant);
        EXPECT_EQ(ReadDeclaredImageSize(c.fif, giant, &w, &h), EDeclaredSize::Read);
        // The product is formed in double, as 4294836225 does not fit a signed 32-bit int.
        EXPECT_GE(w * h, 65535.0 * 65535.0);
        EImageLoadFailure failure = EImageLoadFailure::None;
        EXPECT_EQ(CheckImageFile(giant, &failure), FIF_UNKNOWN);
        EXPECT_EQ(failure, EImageLoadFailure::TooLarge);
        EXPECT_EQ(LoadImageToFiBitmap(giant, nullptr, &result), nullptr);
        EXPECT_EQ(result.failure, EImageLoadFailure::TooLarge);

        // Cut inside its header: no size, no load.
        const QString cut = write(QStringLiteral("cut.") + QString(c.name).section('.', -1), c.giant.left(5));
        // Five bytes are too few even for the short WBMP header: 00 00 83 FF 7F completes the
        // width but leaves no height.
        EXPECT_EQ(ReadDeclaredImageSize(c.fif, cut, &w, &h), EDeclaredSize::Unreadable);
        EXPECT_EQ(LoadImageToFiBitmap(cut, nullptr, &result), nullptr);
        EXPECT_NE(result.failure, EImageLoadFailure::None);
    }
    double w = 0, h = 0;
    EXPECT_EQ(ReadDeclaredImageSize(FIF_KOALA, write("any.koa", QByteArray(10003, '\0')), &w, &h), EDeclaredSize::Fixed);
    // NotCovered is not a refusal and says nothing about the size: this same giant PNG is turned
    // away by CheckImageFile in the test before.
    EXPECT_EQ(ReadDeclaredImageSize(FIF_PNG, write("any.png", giantPng()), &w, &h), EDeclaredSize::NotCovered);
}

TEST_F(ImageFileAccess, TargaPsdAndPcxWhoseDataEndEarlyAreRefused)
{
    // Their decoders call a short file a success (PCX with uninitialised
    // memory where the data are missing).
    for (const char *name : {"whole.tga", "whole_rle.tga", "whole.psd", "whole_rle.psd", "whole.pcx", "whole8.pcx"}) {
        SCOPED_TRACE(name);
        const QByteArray whole = fixture(name);
        ASSERT_FALSE(whole.isEmpty());
        const QString ending = QString(name).section('.', -1);
        const FREE_IMAGE_FORMAT fif = QtFreeImage_GetFileType(write(name, whole));
        EXPECT_EQ(CheckImageDataExtent(fif, m_dir + "/" + name), EDataExtent::Complete);
        SImageLoadResult result;
        FIBITMAP *dib = LoadImageToFiBitmap(m_dir + "/" + name, nullptr, &result);
        ASSERT_NE(dib, nullptr);
        EXPECT_EQ(FreeImage_GetWidth(dib), 64u);
        EXPECT_TRUE(result.warnings.isEmpty()) << result.warnings.toStdString();
        FreeImage_Unload(dib);

        // Cut at two thirds: refused as damaged, and the loader says so.
        const QString cut = write(QStringLiteral("cut.") + ending, whole.left(whole.size() * 2 / 3));
        // Both TGA files are cut to the name cut.tga, and likewise for PSD and PCX. Opening for
        // writing empties the old file, so each check sees its own bytes.
        EXPECT_EQ(CheckImageDataExtent(fif, cut), EDataExtent::Short);
        EXPECT_EQ(LoadImageToFiBitmap(cut, nullptr, &result), nullptr);
        EXPECT_EQ(result.failure, EImageLoadFailure::Damaged);
    }

    // A flipped bit in a PCX run count (a run 16 longer): the runs no longer
    // end where the palette begins. The picture still loads, with a warning.
    QByteArray flipped = fixture("whole8.pcx");
    int run = 128;
    // Starts behind the 128-byte PCX header and finds the first run whose count has bit 0x10
    // clear. A byte with both top bits set is a count followed by its value, so the step is 2;
    // otherwise the value could be taken for a count. Any other byte is a single pixel value and
    // is stepped over by 1.
    while (run < flipped.size() && ((quint8(flipped[run]) & 0xC0) != 0xC0 || (quint8(flipped[run]) & 0x10) != 0))
        run += (quint8(flipped[run]) & 0xC0) == 0xC0 ? 2 : 1;
    // The last 769 bytes are the palette, 256 x 3 with one marker byte in front, so the changed
    // byte has to lie before them. A missing fixture, with size 0, stops here as well.
    ASSERT_LT(run, flipped.size() - 769);
    // Setting the clear bit adds exactly 16: 0xC5, a run of 5, becomes 0xD5, a run of 21.
    flipped[run] = char(quint8(flipped[run]) | 0x10);
    const QString path = write("flipped.pcx", flipped);
    EXPECT_EQ(CheckImageDataExtent(FIF_PCX, path), EDataExtent::Irregular);
    SImageLoadResult result;
    FIBITMAP *dib = LoadImageToFiBitmap(path, nullptr, &result);
    ASSERT_NE(dib, nullptr);
    FreeImage_Unload(dib);
    EXPECT_FALSE(result.warnings.isEmpty());
    exptest::ServiceRecorder rec;
    CImageLoader loader;
    loader.AddFile(path, true);
    loader.Run();
    ASSERT_NE(loader.m_bitmaps.value(0), nullptr);
    FreeImage_Unload(loader.m_bitmaps[0]);
    ASSERT_EQ(rec.texts(1).size(), 1);
    EXPECT_TRUE(rec.texts(1).first().startsWith("flipped.pcx: Bilddatei enthält Fehler"));
}

TEST_F(ImageFileAccess, JpegDataThatEndEarlyAreRefusedWarningsAreTold)
{
    const QByteArray jpeg = readAll(TestEnv::testDataDir() + "/brackets/SeaRock/SeaRock2.jpg");
    // FF DA opens the scan, and half of what follows is kept: with the scan at 1000 in a file of
    // 101000 bytes, the cut comes after 1000 + 50000 bytes.
    const int scan = int(jpeg.indexOf(QByteArray("\xFF\xDA", 2)));
    ASSERT_GT(scan, 0);
    // The entropy data stop half-way, but the file still closes with its
    // end marker: the decoder fills grey rows and calls it a success.
    const QString cut = write("cut.jpg", jpeg.left(scan + (jpeg.size() - scan) / 2) + QByteArray("\xFF\xD9", 2));
    // Stray bytes before the end marker: only a warning; the picture is whole.
    const QString stray =
        write("stray.jpg", jpeg.left(jpeg.size() - 2) + QByteArray("junk", 4) + QByteArray("\xFF\xD9", 2));

    SImageLoadResult result;
    EXPECT_EQ(LoadImageToFiBitmap(cut, nullptr, &result), nullptr);
    EXPECT_EQ(result.failure, EImageLoadFailure::Damaged);

    FIBITMAP *dib = LoadImageToFiBitmap(stray, nullptr, &result);
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(result.failure, EImageLoadFailure::None);
    EXPECT_FALSE(result.warnings.isEmpty());
    FreeImage_Unload(dib);

    exptest::ServiceRecorder rec;
    CImageLoader loader;
    loader.AddFile(cut, true);
    loader.AddFile(stray, true);
    loader.Run();
    EXPECT_EQ(loader.m_bitmaps.value(0), nullptr);
    ASSERT_NE(loader.m_bitmaps.value(1), nullptr);
    FreeImage_Unload(loader.m_bitmaps[1]);
    // Exactly one warning: the stray file's. The cut file failed instead, and its null keeps place
    // 0, so place 1 still belongs to the second file added.
    ASSERT_EQ(rec.texts(1).size(), 1);
    EXPECT_TRUE(rec.texts(1).first().startsWith("stray.jpg: Bilddatei enthält Fehler"));
}

TEST_F(ImageFileAccess, ResolutionOfTheFilesOwnHeaderBeforeTheDefault)
{
    // 150 dpi in the bitmap: the JFIF density, the PNG's pHYs and the TIFF's
    // resolution carry it; none of these files has an EXIF resolution.
    const unsigned dpm = unsigned(150 / 0.0254 + 0.5);
    // dpm is 150 / 0.0254 = 5905.51, rounded by the added 0.5 to 5906, which is 150.01 dpi when
    // turned back. Cut off at 5905 it would be 149.99, and 149 as a truncated integer.
    for (auto [fif, name] : {std::pair{FIF_JPEG, "dpi.jpg"}, std::pair{FIF_PNG, "dpi.png"},
                             std::pair{FIF_TIFF, "dpi.tif"}}) {
        SCOPED_TRACE(name);
        FIBITMAP *dib = exptest::makeBitmap(FIT_BITMAP, 8, 8, 24, [](int, int, int) { return 90.0; });
        FreeImage_SetDotsPerMeterX(dib, dpm);
        FreeImage_SetDotsPerMeterY(dib, dpm);
        ASSERT_TRUE(exptest::saveBitmap(dib, fif, m_dir + "/" + name));
        CExposure e;
        e.SetFilePath(m_dir + "/" + name);
        e.LoadExif();
        EXPECT_EQ(e.m_iResolutionX, 150);
        EXPECT_EQ(e.m_iResolutionY, 150);
    }
}

} // namespace
