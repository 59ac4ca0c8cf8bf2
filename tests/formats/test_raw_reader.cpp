// Camera RAW files through LibRaw: developed values of written DNGs, the
// orientation, a mosaiced photograph against the photograph and against
// dcraw, both kinds of preview, the camera's EXIF values, and files that
// are no (whole) RAW files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "formats/exif_metadata.h"
#include "formats/qt_freeimage.h"
#include "formats/raw_reader.h"
#include "tests/common/test_env.h"
#include "tests/support/bitmap_test_support.h"
#include "tests/support/synthetic_dng.h"

namespace {

// Gives every test a fresh temporary folder, so names such as x.dng can repeat from test to test;
// the folder and its files go when the fixture is destroyed.
class RawReader : public ::testing::Test
{
protected:
    void SetUp() override
    {
        exptest::initEngine();
        ASSERT_TRUE(m_dir.isValid());
    }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Writes under the default name unless told otherwise, so a test that needs two files at once
    // must name them. EXPECT is used because a fatal assertion cannot leave a function that
    // returns a value.
    QString write(const SSyntheticDng &dng, const QString &name = QStringLiteral("x.dng")) const
    {
        const QString p = path(name);
        EXPECT_TRUE(WriteSyntheticDng(dng, p));
        return p;
    }
    QTemporaryDir m_dir;
};

// A mosaic with one value in every place: interpolation between equal neighbours gives the value
// back, so what a test measures comes from the levels, the neutral or the orientation alone.
SSyntheticDng flatDng(int width, int height, uint16_t value)
{
    SSyntheticDng dng;
    dng.width = width;
    dng.height = height;
    dng.mosaic.assign(size_t(width) * height, value);
    return dng;
}

struct Pixel
{
    double r, g, b;
};

// Mean of the picture's pixels away from the border, where the
// interpolation has all its neighbours.
Pixel innerMean(FIBITMAP *dib)
{
    // The picture must be FIT_RGB16, as the scan lines are read as FIRGB16, and both sides must
    // exceed 8, or n stays 0 and the means are not numbers. A 64 x 48 picture leaves 56 x 40 =
    // 2240 pixels.
    const int w = int(FreeImage_GetWidth(dib)), h = int(FreeImage_GetHeight(dib));
    double r = 0, g = 0, b = 0;
    int n = 0;
    for (int y = 4; y < h - 4; ++y) {
        const FIRGB16 *line = reinterpret_cast<const FIRGB16 *>(FreeImage_GetScanLine(dib, y));
        for (int x = 4; x < w - 4; ++x, ++n) {
            r += line[x].red;
            g += line[x].green;
            b += line[x].blue;
        }
    }
    return {r / n, g / n, b / n};
}

// Empty when the picture lacks the tag, so a lost tag fails the caller's comparison instead of
// crashing it. The tag belongs to the bitmap and is not deleted here.
QString tagText(FIBITMAP *dib, FREE_IMAGE_MDMODEL model, const char *key)
{
    FITAG *tag = nullptr;
    if (!FreeImage_GetMetadata(model, dib, key, &tag) || !tag)
        return QString();
    return ExifTagText(model, tag);
}

// Mean absolute difference per channel value of two RGB16 pictures of one size.
double meanDifference(FIBITMAP *a, FIBITMAP *b)
{
    // The loop bounds come from a alone, so callers assert equal sizes first. Pixels that differ
    // by 300, 0 and 300 in their channels give 200.
    const int w = int(FreeImage_GetWidth(a)), h = int(FreeImage_GetHeight(a));
    double sum = 0;
    for (int y = 0; y < h; ++y) {
        const FIRGB16 *la = reinterpret_cast<const FIRGB16 *>(FreeImage_GetScanLine(a, y));
        const FIRGB16 *lb = reinterpret_cast<const FIRGB16 *>(FreeImage_GetScanLine(b, y));
        for (int x = 0; x < w; ++x)
            sum += std::abs(la[x].red - lb[x].red) + std::abs(la[x].green - lb[x].green) +
                   std::abs(la[x].blue - lb[x].blue);
    }
    return sum / (3.0 * w * h);
}

} // namespace

// The neutral is the camera's answer to grey, so developing divides each channel by it: 16384 /
// 0.5 = 32768 for red and 16384 / 0.8 = 20480 for blue, while green with 1.0 keeps its value. The
// tolerance of 1 leaves room for rounding, as in the 16383.
TEST_F(RawReader, DevelopsLinearValuesWithTheCameraNeutral)
{
    struct Case
    {
        double neutral[3];
        double expected[3];
    } cases[] = {
        {{1.0, 1.0, 1.0}, {16384, 16384, 16384}},
        {{0.5, 1.0, 0.8}, {32768, 16383, 20480}},
    };
    for (const Case &c : cases) {
        SSyntheticDng dng = flatDng(64, 48, 16384);
        std::copy(std::begin(c.neutral), std::end(c.neutral), dng.neutral);
        const QString file = write(dng);
        SImageLoadResult result;
        // Starts at 0 so that the -1 checked below must come from the load.
        float luminance = 0.0f;
        FIBITMAP *dib = LoadImageToFiBitmap(file, &luminance, &result);
        ASSERT_NE(dib, nullptr) << result.warnings.toStdString();
        EXPECT_EQ(FreeImage_GetImageType(dib), FIT_RGB16);
        EXPECT_EQ(FreeImage_GetWidth(dib), 64u);
        EXPECT_EQ(FreeImage_GetHeight(dib), 48u);
        const Pixel mean = innerMean(dib);
        EXPECT_NEAR(mean.r, c.expected[0], 1.0);
        EXPECT_NEAR(mean.g, c.expected[1], 1.0);
        EXPECT_NEAR(mean.b, c.expected[2], 1.0);
        EXPECT_FLOAT_EQ(luminance, -1.0f);  // no preview
        FreeImage_Unload(dib);
    }
}

TEST_F(RawReader, TurnsThePictureUprightAndSaysSo)
{
    SSyntheticDng dng = flatDng(64, 48, 8000);
    // Orientation 6 asks for a quarter turn, so 64 x 48 becomes 48 x 64. The tag must then say top
    // left, or a later step that goes by the tag would turn the picture again.
    dng.orientation = 6;
    const QString file = write(dng);
    FIBITMAP *dib = LoadImageToFiBitmap(file, nullptr);
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(FreeImage_GetWidth(dib), 48u);
    EXPECT_EQ(FreeImage_GetHeight(dib), 64u);
    EXPECT_EQ(tagText(dib, FIMD_EXIF_MAIN, "Orientation"), QStringLiteral("top, left side"));
    // Automatic rotation by EXIF finds nothing left to turn.
    SetAutoRotateByExif(true);
    dib = autoRotateByExifOrientation(dib);
    // The switch is not part of the bitmap and outlives this call, so it goes back before other
    // loads see it.
    SetAutoRotateByExif(false);
    EXPECT_EQ(FreeImage_GetWidth(dib), 48u);
    FreeImage_Unload(dib);
    // The header-only load reports the upright size too.
    FIBITMAP *header = QtFreeImage_Load(FIF_RAW, file, FIF_LOAD_NOPIXELS);
    ASSERT_NE(header, nullptr);
    EXPECT_FALSE(FreeImage_HasPixels(header));
    EXPECT_EQ(FreeImage_GetWidth(header), 48u);
    EXPECT_EQ(FreeImage_GetHeight(header), 64u);
    FreeImage_Unload(header);
}

TEST_F(RawReader, CarriesTheCameraValuesAsExif)
{
    SSyntheticDng dng = flatDng(32, 32, 1000);
    dng.make = QStringLiteral("Tavorin");
    dng.model = QStringLiteral("Test Body");
    dng.iso = 800;
    dng.exposureNum = 1;
    dng.exposureDen = 250;
    const QString file = write(dng);
    for (int flags : {0, int(FIF_LOAD_NOPIXELS)}) {
        FIBITMAP *dib = QtFreeImage_Load(FIF_RAW, file, flags);
        ASSERT_NE(dib, nullptr);
        EXPECT_EQ(tagText(dib, FIMD_EXIF_MAIN, "Make"), QStringLiteral("Tavorin"));
        EXPECT_EQ(tagText(dib, FIMD_EXIF_MAIN, "Model"), QStringLiteral("Test Body"));
        EXPECT_EQ(tagText(dib, FIMD_EXIF_EXIF, "ISOSpeedRatings").toInt(), 800);
        EXPECT_EQ(ParseExifExposureTime(tagText(dib, FIMD_EXIF_EXIF, "ExposureTime")).sDisplay,
                  QStringLiteral("1/250 sec"));
        EXPECT_TRUE(tagText(dib, FIMD_EXIF_EXIF, "FNumber").contains(QStringLiteral("5.6")));
        EXPECT_TRUE(tagText(dib, FIMD_EXIF_EXIF, "FocalLength").startsWith(QStringLiteral("35")));
        EXPECT_EQ(tagText(dib, FIMD_EXIF_EXIF, "DateTimeOriginal"), QStringLiteral("2024:05:17 10:30:00"));
        FreeImage_Unload(dib);
    }
}

TEST_F(RawReader, ReadsBothKindsOfPreview)
{
    // An 8-bit bitmap preview of mid grey, and a JPEG one.
    SSyntheticDng bitmap = flatDng(64, 48, 16384);
    bitmap.preview = SSyntheticDng::EPreview::Bitmap;
    bitmap.previewWidth = 16;
    bitmap.previewHeight = 12;
    // Three bytes for each of the 192 pixels, 576 in all; with one grey throughout, the channel
    // order does not matter.
    bitmap.previewRgb.assign(16 * 12 * 3, 128);
    const QString bitmapFile = write(bitmap, QStringLiteral("bitmap.dng"));

    SSyntheticDng jpeg = flatDng(64, 48, 16384);
    {
        FIBITMAP *grey = FreeImage_Allocate(20, 16, 24);
        ASSERT_NE(grey, nullptr);
        for (unsigned y = 0; y < 16; ++y)
            std::memset(FreeImage_GetScanLine(grey, int(y)), 200, FreeImage_GetPitch(grey));
        FIMEMORY *memory = FreeImage_OpenMemory();
        ASSERT_TRUE(FreeImage_SaveToMemory(FIF_JPEG, grey, memory, 95));
        BYTE *data = nullptr;
        DWORD size = 0;
        FreeImage_AcquireMemory(memory, &data, &size);
        // Copied out at once, because data points into the memory stream's own buffer, which
        // FreeImage_CloseMemory frees.
        jpeg.previewJpeg = QByteArray(reinterpret_cast<const char *>(data), int(size));
        FreeImage_CloseMemory(memory);
        FreeImage_Unload(grey);
    }
    jpeg.preview = SSyntheticDng::EPreview::Jpeg;
    jpeg.previewWidth = 20;
    jpeg.previewHeight = 16;
    const QString jpegFile = write(jpeg, QStringLiteral("jpeg.dng"));

    struct Case
    {
        QString file;
        unsigned width, height;
        int value;
    } cases[] = {{bitmapFile, 16, 12, 128}, {jpegFile, 20, 16, 200}};
    for (const Case &c : cases) {
        FIBITMAP *preview = QtFreeImage_Load(FIF_RAW, c.file, RAW_PREVIEW);
        ASSERT_NE(preview, nullptr) << c.file.toStdString();
        EXPECT_EQ(FreeImage_GetWidth(preview), c.width);
        EXPECT_EQ(FreeImage_GetHeight(preview), c.height);
        RGBQUAD pixel;
        ASSERT_TRUE(FreeImage_GetPixelColor(preview, 3, 3, &pixel));
        EXPECT_NEAR(pixel.rgbGreen, c.value, 2);
        EXPECT_EQ(tagText(preview, FIMD_EXIF_MAIN, "Make"), QStringLiteral("Tavorin"));
        FreeImage_Unload(preview);
        // The standard load measures the preview's luminance first.
        float luminance = -1.0f;
        FIBITMAP *full = LoadImageToFiBitmap(c.file, &luminance);
        ASSERT_NE(full, nullptr);
        // 128 / 255 is about 0.50 and 200 / 255 about 0.78, so a tolerance of 0.05 still tells the
        // two previews apart, and both from the starting -1.
        EXPECT_NEAR(luminance, c.value / 255.0f, 0.05f);
        // 64 is the raw picture's width; the previews are 16 and 20 wide, so neither was returned
        // in its place.
        EXPECT_EQ(FreeImage_GetWidth(full), 64u);
        FreeImage_Unload(full);
    }
    // No preview: none.
    const QString bare = write(flatDng(32, 32, 100), QStringLiteral("bare.dng"));
    SRawLoadResult result;
    // Asking for a preview must report its absence rather than develop the raw data instead.
    EXPECT_EQ(LoadRawImage(bare, RAW_PREVIEW, &result), nullptr);
    EXPECT_EQ(result.failure, ERawLoadFailure::NoPreview);
}

// Two references with different limits: the photograph the mosaic was made from can only be
// approached, as interpolation has to fill in two of three channels per pixel; dcraw develops the
// same file with matching settings, so it must agree almost exactly.
TEST_F(RawReader, MosaicedPhotographDevelopsLikeThePhotographAndLikeDcraw)
{
    const QString photo = TestEnv::testDataDir() + QStringLiteral("/brackets/OldHouse/OldHouse2.jpg");
    const QByteArray bytes = SyntheticDngFromPhoto(photo);
    ASSERT_FALSE(bytes.isEmpty());
    const QString file = path(QStringLiteral("OldHouse2.dng"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_EQ(out.write(bytes), bytes.size());
    }
    FIBITMAP *developed = LoadImageToFiBitmap(file, nullptr);
    ASSERT_NE(developed, nullptr);

    FIBITMAP *jpeg = QtFreeImage_Load(FIF_JPEG, photo, JPEG_ACCURATE);
    ASSERT_NE(jpeg, nullptr);
    FIBITMAP *photo16 = FreeImage_ConvertToRGB16(jpeg);
    FreeImage_Unload(jpeg);
    ASSERT_NE(photo16, nullptr);
    ASSERT_EQ(FreeImage_GetWidth(developed), FreeImage_GetWidth(photo16));
    ASSERT_EQ(FreeImage_GetHeight(developed), FreeImage_GetHeight(photo16));
    EXPECT_LE(meanDifference(developed, photo16), 400.0);
    FreeImage_Unload(photo16);

    const QString dcraw = QStandardPaths::findExecutable(QStringLiteral("dcraw"));
    if (dcraw.isEmpty()) {
        // GTEST_SKIP returns from the test, so the bitmap goes first. The comparison with the
        // photograph has already run by then.
        FreeImage_Unload(developed);
        GTEST_SKIP() << "dcraw is not installed";
    }
    QProcess process;
    // Options for a comparable result: linear 16-bit output, the camera's white balance, sRGB
    // primaries, adaptive homogeneity-directed interpolation and a TIFF file, which dcraw writes
    // beside its input with the ending changed.
    process.start(dcraw, {QStringLiteral("-4"), QStringLiteral("-w"), QStringLiteral("-o"), QStringLiteral("1"),
                          QStringLiteral("-q"), QStringLiteral("3"), QStringLiteral("-T"), file});
    ASSERT_TRUE(process.waitForFinished(120000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QString tiff = path(QStringLiteral("OldHouse2.tiff"));
    FIBITMAP *reference = QtFreeImage_Load(FIF_TIFF, tiff, 0);
    ASSERT_NE(reference, nullptr);
    // meanDifference casts the scan lines to FIRGB16, so another type would be misread.
    ASSERT_EQ(FreeImage_GetImageType(reference), FIT_RGB16);
    ASSERT_EQ(FreeImage_GetWidth(reference), FreeImage_GetWidth(developed));
    EXPECT_LE(meanDifference(developed, reference), 2.0);
    FreeImage_Unload(reference);
    FreeImage_Unload(developed);
}

TEST_F(RawReader, RefusesFilesThatAreNoWholeRawFile)
{
    const QByteArray good = BuildSyntheticDng(flatDng(64, 48, 16384));
    SSyntheticDng declared = flatDng(64, 48, 100);
    // Only the stated size grows, to 20000 x 20000 or 400 million pixels; the mosaic stays at 64 x
    // 48, so the refusal has to come from the header's claim.
    declared.declaredWidth = declared.declaredHeight = 20000;
    SSyntheticDng giant = flatDng(64, 48, 100);
    giant.declaredWidth = giant.declaredHeight = 65000;
    // The preview is there as a temptation: a load that fell back to it would return an 8 x 8
    // picture instead of null.
    giant.preview = SSyntheticDng::EPreview::Bitmap;
    giant.previewWidth = 8;
    giant.previewHeight = 8;
    giant.previewRgb.assign(8 * 8 * 3, 90);
    SSyntheticDng levels = flatDng(64, 48, 100);
    // Black above white leaves no range to scale the values into.
    levels.blackLevel = 60000;
    levels.whiteLevel = 100;

    // The decoder refuses a raw image side above 64000 as a kind it does not
    // know; the preview of such a file is never taken for the picture.
    struct Case
    {
        const char *name;
        QByteArray bytes;
        EImageLoadFailure failure;
    } cases[] = {
        {"cut.dng", good.left(good.size() - 3000), EImageLoadFailure::Damaged},
        {"declared.dng", BuildSyntheticDng(declared), EImageLoadFailure::TooLarge},
        {"giant.dng", BuildSyntheticDng(giant), EImageLoadFailure::Unsupported},
        {"levels.dng", BuildSyntheticDng(levels), EImageLoadFailure::Damaged},
        {"text.cr2", QByteArray("This is no camera file, only some words.\n").repeated(20),
         EImageLoadFailure::NotAnImage},
        {"empty.dng", QByteArray(), EImageLoadFailure::NotAnImage},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // These two are also read through LoadRawImage, whose result carries the decoder's
        // messages; the load further down only shows how the failure is passed on.
        if (std::strcmp(c.name, "cut.dng") == 0 || std::strcmp(c.name, "levels.dng") == 0) {
            // The header reads; the pixels do not, and the decoder says why.
            SRawLoadResult raw;
            const QString file = path(QString::fromLatin1(c.name));
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(c.bytes);
            out.close();
            EXPECT_EQ(LoadRawImage(file, 0, &raw), nullptr);
            EXPECT_EQ(raw.failure, ERawLoadFailure::Damaged);
            EXPECT_FALSE(raw.messages.isEmpty());
        }
        const QString file = path(QString::fromLatin1(c.name));
        {
            // The inner block ends the life of out, which flushes and closes the file before it is
            // loaded.
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(c.bytes);
        }
        SImageLoadResult result;
        float luminance = 0.0f;
        FIBITMAP *dib = LoadImageToFiBitmap(file, &luminance, &result);
        // Not fatal, so that a bitmap returned by mistake is still unloaded and the remaining
        // cases run.
        EXPECT_EQ(dib, nullptr);
        if (dib)
            FreeImage_Unload(dib);
        EXPECT_EQ(result.failure, c.failure);
    }
}

TEST_F(RawReader, NamesDecideOnlyWhereTheSignatureDoesNot)
{
    // A JPEG named like a RAW file is a JPEG.
    const QString photo = TestEnv::testDataDir() + QStringLiteral("/brackets/OldHouse/OldHouse2.jpg");
    const QString nef = path(QStringLiteral("photo.nef"));
    ASSERT_TRUE(QFile::copy(photo, nef));
    EXPECT_EQ(CheckImageFile(nef, nullptr), FIF_JPEG);
    FIBITMAP *dib = LoadImageToFiBitmap(nef, nullptr);
    ASSERT_NE(dib, nullptr);
    // A developed RAW file would be FIT_RGB16, as in the first test, so the plain type shows that
    // the picture was loaded as a JPEG.
    EXPECT_EQ(FreeImage_GetImageType(dib), FIT_BITMAP);
    EXPECT_EQ(FreeImage_GetWidth(dib), 1080u);
    FreeImage_Unload(dib);
    // A DNG is a TIFF by its signature and a RAW file by its name.
    const QString dng = write(flatDng(32, 32, 500));
    EXPECT_EQ(CheckImageFile(dng, nullptr), FIF_RAW);
}
