// The standard load of image files: format by signature or extension, the
// upright turn by the EXIF orientation, and files that declare giant sizes,
// end early, are empty or carry their resolution only in their own header.
#include <gtest/gtest.h>

#include <QFile>

#include <cstring>

#include "exposure/CExposure.h"
#include "exposure/CImageLoader.h"
#include "exposure/qt_freeimage.h"
#include "tests/common/test_env.h"
#include "tests/exposure/exposure_test_support.h"

namespace {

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

// Same size, type and pixels (every scan line's bytes).
bool samePixels(FIBITMAP *a, FIBITMAP *b)
{
    if (FreeImage_GetWidth(a) != FreeImage_GetWidth(b) || FreeImage_GetHeight(a) != FreeImage_GetHeight(b) ||
        FreeImage_GetBPP(a) != FreeImage_GetBPP(b))
        return false;
    const unsigned lineBytes = FreeImage_GetLine(a);
    for (unsigned y = 0; y < FreeImage_GetHeight(a); ++y)
        if (std::memcmp(FreeImage_GetScanLine(a, int(y)), FreeImage_GetScanLine(b, int(y)), lineBytes) != 0)
            return false;
    return true;
}

quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (char c : bytes) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void appendBig32(QByteArray &out, quint32 v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(char((v >> shift) & 0xFF));
}

// A PNG whose header says 65535 x 65535 RGB; its data are a few bytes.
QByteArray giantPng()
{
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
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
        FIBITMAP *reference = QtFreeImage_Load(FIF_JPEG, path, JPEG_ACCURATE | JPEG_EXIFROTATE);
        ASSERT_NE(reference, nullptr);

        // Box off: the bitmap comes back as loaded.
        SetAutoRotateByExif(false);
        FIBITMAP *asStored = QtFreeImage_Load(FIF_JPEG, path, JPEG_ACCURATE);
        ASSERT_NE(asStored, nullptr);
        EXPECT_EQ(autoRotateByExifOrientation(asStored), asStored);

        SetAutoRotateByExif(true);
        FIBITMAP *turned = autoRotateByExifOrientation(asStored);  // releases asStored when turned
        ASSERT_NE(turned, nullptr);
        EXPECT_NE(turned, asStored);
        EXPECT_TRUE(samePixels(turned, reference));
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
        CImageLoader loader;
        loader.AddFile(path, true);
        loader.Run();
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

TEST_F(ImageFileAccess, JpegDataThatEndEarlyAreRefusedWarningsAreTold)
{
    const QByteArray jpeg = readAll(TestEnv::testDataDir() + "/brackets/SeaRock/SeaRock2.jpg");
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
    ASSERT_EQ(rec.texts(1).size(), 1);
    EXPECT_TRUE(rec.texts(1).first().startsWith("stray.jpg: Bilddatei enthält Fehler"));
}

TEST_F(ImageFileAccess, ResolutionOfTheFilesOwnHeaderBeforeTheDefault)
{
    // 150 dpi in the bitmap: the JFIF density, the PNG's pHYs and the TIFF's
    // resolution carry it; none of these files has an EXIF resolution.
    const unsigned dpm = unsigned(150 / 0.0254 + 0.5);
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
