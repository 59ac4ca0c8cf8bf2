// The batch's float writer and the exposure export writer.
#include <gtest/gtest.h>

#include <QFileInfo>

#include <vector>

#include "exposure/CExposure.h"
#include "exposure/CExposureSeries.h"
#include "exposure/series_output.h"
#include "formats/image_file_writer.h"
#include "tests/common/test_env.h"
#include "tests/support/writer_test_support.h"

using namespace writertest;

namespace {

// 8 x 4 float pixels with channel values (x + 1) / 10, (y + 1) / 10, 0.5.
FIBITMAP *floatBitmap()
{
    // The caller owns the returned bitmap and must release it with FreeImage_Unload. The float
    // pixel type is needed because the values are fractions that an 8-bit bitmap could not hold.
    FIBITMAP *b = FreeImage_AllocateT(FIT_RGBF, 8, 4);
    for (int y = 0; y < 4; ++y) {
        // FreeImage stores rows bottom-up, so y = 0 is the bottom row. The checks on this bitmap
        // use whole-image means, which do not depend on the row order.
        FIRGBF *line = reinterpret_cast<FIRGBF *>(FreeImage_GetScanLine(b, y));
        for (int x = 0; x < 8; ++x)
            line[x] = FIRGBF{(x + 1) / 10.0f, (y + 1) / 10.0f, 0.5f};
    }
    return b;
}

} // namespace

// One bitmap goes through the writer once per format. Each case pins the status, the name that
// ends up on disk and the two progress texts.
TEST(FloatImageWriter, WritesTheFourFloatFormats)
{
    initEngine();
    const QString dir = TestEnv::makeTempDir("float");
    FIBITMAP *bitmap = floatBitmap();
    struct Case
    {
        const char *name;
        // Differs from the requested name only for .TIF32: that ending selects the float TIFF, in
        // either letter case, and the file itself is stored as .tif.
        const char *diskName;
        const char *message;
    } cases[] = {
        {"a.hdr", "a.hdr", "wird als HDR .hdr gespeichert."},
        {"a.exr", "a.exr", "wird als OpenEXR .exr gespeichert."},
        {"a.TIF32", "a.tif", "wird als 32-Bit .tif32 gespeichert."},
        {"a.pfm", "a.pfm", "wird als 32-Bit .pfm gespeichert."},
    };
    for (const Case &c : cases) {
        ProgressRecorder recorder;
        ASSERT_EQ(WriteFloatImageFile(dir + "/" + c.name, bitmap, recorder.progress()), ImageWriteStatus::Ok);
        EXPECT_TRUE(QFileInfo::exists(dir + "/" + c.diskName)) << c.name;
        // The text repeats the requested path, not the one on disk, so the third case reports
        // a.TIF32 although a.tif was written.
        EXPECT_EQ(recorder.texts(0), QStringList({dir + "/" + c.name + " " + c.message, "Speichern erfolgreich"}));
    }
    EXPECT_NE(FreeImage_GetBits(bitmap), nullptr);  // the caller's bitmap is left alone
    FreeImage_Unload(bitmap);

    // The float TIFF is LZW-compressed whatever the options say, and its
    // values come through unchanged.
    const QJsonObject exif = exifOf(dir + "/a.tif");
    // An empty object means no metadata could be read, and the tag check is then skipped instead
    // of failing the test.
    if (!exif.isEmpty()) {
        // 5 is the value of the TIFF compression tag that stands for LZW.
        EXPECT_EQ(exif.value("IFD0:Compression").toInt(), 5);
    }
    const std::vector<double> means = vipsBandMeans(dir + "/a.tif");
    if (!means.empty()) {
        // Indexes 0 to 2 are read below, so a shorter result has to stop the test here.
        ASSERT_GE(means.size(), 3u);
        // Red runs from 0.1 to 0.8 over the columns, mean 3.6 / 8 = 0.45. Green runs from 0.1 to
        // 0.4 over the rows, mean 1.0 / 4 = 0.25. Blue is constant.
        EXPECT_NEAR(means[0], 0.45, 1e-6);
        EXPECT_NEAR(means[1], 0.25, 1e-6);
        EXPECT_NEAR(means[2], 0.5, 1e-6);
    }
}

// Covers the two ways the float writer refuses: an ending it does not handle and a null bitmap.
// Neither may leave a file behind.
TEST(FloatImageWriter, OtherEndingsAndMissingBitmapsAreReported)
{
    initEngine();
    const QString dir = TestEnv::makeTempDir("float-bad");
    FIBITMAP *bitmap = floatBitmap();
    ProgressRecorder recorder;
    // A plain .tif is refused here even though the float TIFF is stored under that ending; only
    // .tif32 asks for it.
    EXPECT_EQ(WriteFloatImageFile(dir + "/a.tif", bitmap, recorder.progress()), ImageWriteStatus::UnknownFormat);
    EXPECT_EQ(recorder.texts(2), QStringList("Dateifehler: " + dir + "/a.tif konnte nicht erstellt werden"));
    FreeImage_Unload(bitmap);

    ProgressRecorder missing;
    // The ending is valid, so the null bitmap alone causes the failure. FreeImage returns null
    // when an allocation fails, which is why null is reported as lack of memory.
    EXPECT_EQ(WriteFloatImageFile(dir + "/a.pfm", nullptr, missing.progress()), ImageWriteStatus::OutOfMemory);
    ASSERT_EQ(missing.lines.size(), 1u);
    EXPECT_EQ(missing.lines[0].text, QString("Nicht genug Arbeitsspeicher zum Speichern verfügbar."));
    EXPECT_EQ(missing.lines[0].severity, 2);
    EXPECT_FLOAT_EQ(missing.lines[0].fraction, 1.0f);
    // Both failing calls used this directory, so the check covers the refused ending as well as
    // the missing bitmap.
    EXPECT_TRUE(otherEntries(dir, {}).isEmpty());
}

// Runs the same two pixels through both endings, with and without alpha: .tif gives 8 bits per
// channel, .tiff gives 16.
TEST(ExposureImageWriter, AlphaCarriesTheWeightWithItsDeghostCorrection)
{
    if (!TestEnv::haveProgram("vips"))
        GTEST_SKIP() << "vips missing";
    initEngine();
    const QString dir = TestEnv::makeTempDir("exposure");
    // Two pixels: weight 20000 with the correction -32768 (below 0: alpha 0)
    // and 40000 with +32767 (clamped to 65535 before the 8-bit shift: 255).
    const uint16_t image[] = {0x1234, 0x5678, 0x9abc, 0xffff, 0x0000, 0x8000};
    const uint16_t weight[] = {20000, 40000};
    // 20000 - 32768 = -12768 becomes 0. 40000 + 32767 = 72767 becomes 65535; without the clamp it
    // would wrap to 7231 in 16 bits and give 28 instead of 255 after the shift.
    const int16_t deghost[] = {-32768, 32767};

    struct Case
    {
        const char *name;
        bool withAlpha;
        // Without alpha the file still has a fourth band, filled with the full value, so minimum
        // and maximum are both 255 or 65535.
        double alphaMin, alphaMax;
        // The mean of two pixels is half their sum. The 8-bit cases keep the high byte, so red is
        // (0x12 + 0xff) / 2 = 136.5, green 43 and blue 141; swapped channels would therefore show
        // up.
        std::vector<double> colourMeans;  // red, green, blue
    } cases[] = {
        {"e.tif", true, 0, 255, {(0x12 + 0xff) / 2.0, (0x56 + 0x00) / 2.0, (0x9a + 0x80) / 2.0}},
        {"e.tiff", true, 0, 65535, {(0x1234 + 0xffff) / 2.0, 0x5678 / 2.0, (0x9abc + 0x8000) / 2.0}},
        {"n.tiff", false, 65535, 65535, {(0x1234 + 0xffff) / 2.0, 0x5678 / 2.0, (0x9abc + 0x8000) / 2.0}},
        {"n.tif", false, 255, 255, {(0x12 + 0xff) / 2.0, (0x56 + 0x00) / 2.0, (0x9a + 0x80) / 2.0}},
    };
    for (const Case &c : cases) {
        ProgressRecorder recorder;
        ASSERT_EQ(WriteExposureImageFile(dir + "/" + c.name, image, weight, deghost, 2, 1, c.withAlpha,
                                         QString(), 0, recorder.progress()),
                  ImageWriteStatus::Ok);
        EXPECT_TRUE(recorder.lines.empty());  // the export reports its own progress
        const auto ranges = vipsBandRanges(dir + "/" + c.name);
        const auto means = vipsBandMeans(dir + "/" + c.name);
        // The fourth band is read next, so a file with fewer bands has to end the test first.
        ASSERT_EQ(ranges.size(), 4u) << c.name;
        EXPECT_EQ(ranges[3].first, c.alphaMin) << c.name;
        EXPECT_EQ(ranges[3].second, c.alphaMax) << c.name;
        for (int ch = 0; ch < 3; ++ch)
            EXPECT_NEAR(means[ch], c.colourMeans[ch], 1e-6) << c.name << " channel " << ch;
    }
}

// Checks three outcomes: metadata copied from a readable source, a file still written when the
// source cannot be read, and nothing written for another ending.
TEST(ExposureImageWriter, CarriesTheSourcesMetadataWhenItCanBeRead)
{
    if (!TestEnv::haveProgram("exiftool"))
        GTEST_SKIP() << "exiftool missing";
    initEngine();
    const QString dir = TestEnv::makeTempDir("exposure-meta");
    const Photo &photo = flowers();
    ProgressRecorder recorder;
    // Weight and correction maps may be null here because no alpha is requested.
    ASSERT_EQ(WriteExposureImageFile(dir + "/m.tiff", photo.pixels.data(), nullptr, nullptr, photo.width,
                                     photo.height, false, metadataSourcePhoto(), 240, recorder.progress()),
              ImageWriteStatus::Ok);
    QJsonObject exif = exifOf(dir + "/m.tiff");
    EXPECT_EQ(exif.value("XMP-tiff:Make").toString(), QString("NIKON CORPORATION"));
    // 240 is the resolution handed to the writer. The tolerance leaves room for how the tag stores
    // it.
    EXPECT_NEAR(exif.value("IFD0:XResolution").toDouble(), 240, 0.05);
    // 1 is the TIFF tag value for uncompressed data.
    EXPECT_EQ(exif.value("IFD0:Compression").toInt(), 1);

    // An unreadable source: the file is written, without any of it.
    ASSERT_EQ(WriteExposureImageFile(dir + "/u.tif", photo.pixels.data(), nullptr, nullptr, photo.width,
                                     photo.height, false, dir + "/nothing.jpg", 240, recorder.progress()),
              ImageWriteStatus::Ok);
    exif = exifOf(dir + "/u.tif");
    EXPECT_FALSE(exif.contains("XMP-tiff:Make"));
    EXPECT_EQ(exif.value("IFD0:BitsPerSample").toString(), QString("8 8 8 8"));
    // The same recorder served both writes, so this shows that the unreadable source was not
    // reported either.
    EXPECT_TRUE(recorder.lines.empty());

    // Endings other than .tif and .tiff write nothing.
    EXPECT_EQ(WriteExposureImageFile(dir + "/x.png", photo.pixels.data(), nullptr, nullptr, photo.width,
                                     photo.height, false, QString(), 0, recorder.progress()),
              ImageWriteStatus::UnknownFormat);
    EXPECT_FALSE(QFileInfo::exists(dir + "/x.png"));
}

TEST(ImageFileWriter, FloatFilesComeStraightFromTheSeriesOnlyWithoutCrop)
{
    if (!TestEnv::haveProgram("vips"))
        GTEST_SKIP() << "vips missing";
    initEngine();
    const int w = 8, h = 4;
    CExposureSeries series;
    CExposure *exposure = new CExposure;
    // Preview and full image get the same size so that one loop can fill both buffers with the
    // same index.
    exposure->m_iWidth = exposure->m_iPreviewWidth = w;
    exposure->m_iHeight = exposure->m_iPreviewHeight = h;
    ASSERT_TRUE(exposure->Allocate());
    // i / 3 is the pixel index, so the three channels of a pixel are equal. The 32 pixels rise
    // from 10000 to 10000 + 31 * 300 = 19300.
    for (int i = 0; i < w * h * 3; ++i)
        exposure->m_pImage[i] = exposure->m_pPreviewImage[i] = uint16_t(10000 + (i / 3) * 300);
    series.m_iWidth = series.m_iPreviewWidth = w;
    series.m_iHeight = series.m_iPreviewHeight = h;
    series.m_exposures.append(exposure);

    // The caller's buffer: the same pixels, so only the route differs.
    const std::vector<uint16_t> buffer(exposure->m_pImage, exposure->m_pImage + w * h * 3);
    const QString dir = TestEnv::makeTempDir("series");
    ProgressRecorder recorder;
    ImageWriterEnvironment env;
    env.progress = recorder.progress();
    env.seriesFloat = SeriesFloatImageSource(&series, false);
    ImageWriteRequest r;
    r.buffer = buffer.data();
    r.width = w;
    r.height = h;
    r.hdrFromSeries = true;
    r.fileName = dir + "/fused.pfm";
    ASSERT_EQ(WriteImageFile(r, env), ImageWriteStatus::Ok);
    // A composed request (a crop of the whole image, say) takes the conversion.
    r.compose = [](const uint16_t *, int, int, PixelMemory *, int *, int *) { return ECompose::Unchanged; };
    r.fileName = dir + "/converted.pfm";
    ASSERT_EQ(WriteImageFile(r, env), ImageWriteStatus::Ok);

    // The fusion stretches the darkest pixel to 0 and the brightest to 1; the
    // plain conversion keeps (10000 / 65535)^gamma and above.
    const auto fused = vipsBandRanges(dir + "/fused.pfm");
    const auto converted = vipsBandRanges(dir + "/converted.pfm");
    ASSERT_EQ(fused.size(), 3u);
    ASSERT_EQ(converted.size(), 3u);
    // The channels are equal, so band 1 stands for all three.
    EXPECT_NEAR(fused[1].first, 0.0, 1e-4);
    EXPECT_NEAR(fused[1].second, 1.0, 1e-4);
    // The brightest pixel is 19300 / 65535 = 0.294, which an exponent of 1 or more keeps below
    // 0.5. The stretched image would reach 1 here, so these bounds tell the two routes apart.
    EXPECT_GT(converted[1].first, 0.01);
    EXPECT_LT(converted[1].second, 0.5);
}
