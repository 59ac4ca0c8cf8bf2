// The image file writer: every format written from a real photograph and read
// back by outside tools; every camera photograph as TIFF in every depth;
// format choice and save flags; failed writes; the
// JPEG from the rows also when no thread can be started.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/bitmap_conversion.h"
#include "engine/engine_settings.h"
#include "formats/bitmap_to_rgb48.h"
#include "formats/qt_freeimage.h"
#include "formats/image_file_writer.h"
#include "tests/common/test_env.h"
#include "tests/support/writer_test_support.h"
#include "tests/support/without_threads.h"

using namespace writertest;

namespace {

enum class Pixels { High8, Exact16, Float };
enum class MeanTool { Vips, Identify };

struct FormatCase
{
    const char *name;          // as handed to the writer
    const char *diskName;      // as found on disk
    const char *header;        // what vipsheader says after the size
    Pixels pixels;
    MeanTool meanTool;
    double tolerance;          // of the per-channel means, in the file's own units
    const char *makeKey;       // exiftool -G1 key of the camera make; null: no metadata expected
    const char *resolutionKey; // null: no resolution expected
    double resolution;
    const char *thumbnailKey;  // null: no thumbnail expected
};

// The metadata source is a Nikon JPEG: its EXIF travels as EXIF in JPEG and
// JPEG 2000 and as its XMP packet in TIFF and PNG (their EXIF is checked by
// CameraMetadataOfTheSourceReachesEveryFormat); the PPM and the float files
// other than TIFF carry none. No file gets an ICC profile.
const FormatCase kFormats[] = {
    {"result.tif", "result.tif", " uchar, 3 bands,", Pixels::High8, MeanTool::Vips, 1e-4, "XMP-tiff:Make",
     "IFD0:XResolution", 300, "SubIFD:ImageWidth"},
    {"undo.pn8", "undo.png", " uchar, 3 bands,", Pixels::High8, MeanTool::Vips, 1e-4, "XMP-tiff:Make",
     "PNG-pHYs:PixelsPerUnitX", 11811, nullptr},
    {"result.jpg", "result.jpg", " uchar, 3 bands,", Pixels::High8, MeanTool::Vips, 1.5, "IFD0:Make",
     "JFIF:XResolution", 300, "JFXX:ThumbnailImage"},
    {"result.tiff", "result.tiff", " ushort, 3 bands,", Pixels::Exact16, MeanTool::Vips, 1e-3, "XMP-tiff:Make",
     "IFD0:XResolution", 300, "SubIFD:ImageWidth"},
    {"result.png", "result.png", " ushort, 3 bands,", Pixels::Exact16, MeanTool::Vips, 1e-3, "XMP-tiff:Make",
     "PNG-pHYs:PixelsPerUnitX", 11811, nullptr},
    {"result.jp2", "result.jp2", " ushort, 3 bands,", Pixels::Exact16, MeanTool::Vips, 150, "IFD0:Make", nullptr, 0,
     nullptr},
    {"result.ppm", "result.ppm", " ushort, 3 bands,", Pixels::Exact16, MeanTool::Vips, 1e-3, nullptr, nullptr, 0,
     nullptr},
    {"result.hdr", "result.hdr", ", rad,", Pixels::Float, MeanTool::Identify, 3e-3, nullptr, nullptr, 0,
     nullptr},
    {"result.exr", "result.exr", " float, 4 bands,", Pixels::Float, MeanTool::Vips, 2e-3, nullptr, nullptr, 0,
     nullptr},
    {"result.tif32", "result.tif", " float, 3 bands,", Pixels::Float, MeanTool::Vips, 1e-5, "XMP-tiff:Make",
     "IFD0:XResolution", 300, nullptr},
    {"result.pfm", "result.pfm", " float, 3 bands,", Pixels::Float, MeanTool::Vips, 1e-5, nullptr, nullptr, 0,
     nullptr},
};

void PrintTo(const FormatCase &c, std::ostream *os)
{
    *os << c.name;
}

// The per-channel means the file should hold, in its own units.
std::vector<double> expectedMeans(const Photo &photo, Pixels kind)
{
    const float gamma = MP_UI_GetGamma();
    std::vector<double> sums(3, 0.0);
    for (size_t i = 0; i < photo.pixels.size(); ++i) {
        const uint16_t v = photo.pixels[i];
        double value = v;
        if (kind == Pixels::High8)
            value = v >> 8;
        else if (kind == Pixels::Float)
            value = std::pow(double(v) / 65535.0, double(gamma));
        sums[i % 3] += value;
    }
    const double n = double(photo.pixels.size() / 3);
    return {sums[0] / n, sums[1] / n, sums[2] / n};
}

std::vector<double> identifyMeans(const QString &path)
{
    const QString out = runTool("identify", {"-format", "%[fx:mean.r] %[fx:mean.g] %[fx:mean.b]", path + "[0]"});
    std::vector<double> means;
    for (const QString &v : out.split(' ', Qt::SkipEmptyParts))
        means.push_back(v.toDouble());
    return means;
}

ImageWriteRequest photoRequest(const QString &fileName)
{
    const Photo &photo = flowers();
    ImageWriteRequest r;
    r.fileName = fileName;
    r.buffer = photo.pixels.data();
    r.width = photo.width;
    r.height = photo.height;
    r.metadataSourceFile = metadataSourcePhoto();
    return r;
}

ImageWriterEnvironment quietEnvironment(ProgressRecorder &recorder)
{
    ImageWriterEnvironment env;
    env.progress = recorder.progress();
    return env;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class ImageFileWriterFormats : public ::testing::TestWithParam<FormatCase>
{
};

TEST_P(ImageFileWriterFormats, WritesThePhotographReadableByOutsideTools)
{
    initEngine();
    const FormatCase &c = GetParam();
    const Photo &photo = flowers();
    ASSERT_GT(photo.width, 0) << "test photograph missing";
    const QString dir = TestEnv::makeTempDir("formats");
    const QString path = dir + "/" + c.diskName;

    ProgressRecorder recorder;
    ASSERT_EQ(WriteImageFile(photoRequest(dir + "/" + c.name), quietEnvironment(recorder)), ImageWriteStatus::Ok);
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_TRUE(otherEntries(dir, {c.diskName}).isEmpty()) << otherEntries(dir, {c.diskName}).join(",").toStdString();
    EXPECT_TRUE(recorder.texts(2).isEmpty());
    ASSERT_EQ(recorder.texts(0).size(), 2);
    EXPECT_TRUE(recorder.texts(0)[0].startsWith(dir + "/" + c.name + " wird als "));
    EXPECT_EQ(recorder.texts(0)[1], QString("Speichern erfolgreich"));

    // Size and sample format as vips reads them ("1080x720 ushort, 3 bands, ..."; an
    // OpenEXR file comes with an alpha band, a Radiance file as coded RGBE).
    if (TestEnv::haveProgram("vipsheader")) {
        const QString header = runTool("vipsheader", {path});
        EXPECT_TRUE(header.contains(QString(": %1x%2%3").arg(photo.width).arg(photo.height).arg(c.header)))
            << header.toStdString();
    }

    // Pixel values: the per-channel means.
    const bool haveTool = TestEnv::haveProgram(c.meanTool == MeanTool::Vips ? "vips" : "identify");
    if (haveTool) {
        std::vector<double> means = c.meanTool == MeanTool::Vips ? vipsBandMeans(path) : identifyMeans(path);
        const std::vector<double> expected = expectedMeans(photo, c.pixels);
        ASSERT_GE(means.size(), 3u);
        for (int ch = 0; ch < 3; ++ch)
            EXPECT_NEAR(means[ch], expected[ch], c.tolerance)
                << "channel " << ch;
    }

    // Metadata, resolution, thumbnail; never an ICC profile.
    const QJsonObject exif = exifOf(path);
    if (!exif.isEmpty()) {
        if (c.makeKey) {
            EXPECT_EQ(exif.value(c.makeKey).toString(), QString("NIKON CORPORATION"));
        } else {
            for (const QString &key : exif.keys())
                EXPECT_FALSE(key.endsWith(":Make")) << key.toStdString();
        }
        if (c.resolutionKey) {
            EXPECT_NEAR(exif.value(c.resolutionKey).toDouble(), c.resolution, 0.01);
        }
        if (c.thumbnailKey) {
            EXPECT_TRUE(exif.contains(c.thumbnailKey));
        }
        for (const QString &key : exif.keys())
            EXPECT_FALSE(key.startsWith("ICC")) << key.toStdString();
        // JPEG through FreeImage, TIFF through exiv2 (FreeImage would write a
        // quarter of the block under the full count).
        if (QString(c.diskName).endsWith(".jpg") || QString(c.diskName).contains(".tif")) {
            EXPECT_EQ(exif.value("IPTC:OriginatingProgram").toString(), QString("VERSION_NAME OSTREL"));
            EXPECT_EQ(exif.value("IPTC:ProgramVersion").toString(), QString("OSTREL VERSION_NORMAL V1.12.02741"));
        }
        // One IPTC block, in the main directory: the thumbnail's directory
        // carries none (exiftool names a second block's group IPTC2).
        for (const QString &key : exif.keys())
            EXPECT_FALSE(key.startsWith("IPTC2:")) << key.toStdString();
    }
}

TEST_P(ImageFileWriterFormats, FullDiskFailsAndKeepsTheOldFile)
{
    // The bitmap as the writer hands it to the save (metadata and thumbnail
    // included) is made here; the save runs in a child process whose files
    // cannot grow past 16 kB, so that a crash in the image library fails this
    // case only.
    initEngine();
    const FormatCase &c = GetParam();
    const ImageFileFormat *format = FindImageFileFormat(c.name);
    ASSERT_NE(format, nullptr);
    const Photo &photo = flowers();
    ASSERT_GT(photo.width, 0) << "test photograph missing";
    FIBITMAP *bitmap = nullptr;
    if (format->bits == 32) {
        bitmap = FreeImage_AllocateT(FIT_RGBF, photo.width, photo.height);
        ASSERT_NE(bitmap, nullptr);
        MP_MT_ConvertRGB48ToFreeImageRGBF(photo.width, photo.height, bitmap, photo.pixels.data());
    } else {
        bitmap = CreateBitmapFromRGB48(photo.pixels.data(), photo.width, photo.height, format->bits, nullptr);
    }
    ASSERT_NE(bitmap, nullptr);
    FIBITMAP *source = format->metadata ? LoadMetadataSource(metadataSourcePhoto()) : nullptr;
    ApplyOutputMetadata(bitmap, source, 0);
    if (format->thumbnail) {
        FIBITMAP *thumbnail = MakeWriterThumbnail(bitmap);
        FreeImage_SetThumbnail(bitmap, thumbnail);
        FreeImage_Unload(thumbnail);
    }
    const int flags = ImageSaveFlags(*format, SFileFormatOptions(), 100, 0);

    const QString dir = TestEnv::makeTempDir("full-disk");
    const QString path = dir + "/" + c.diskName;
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the previous picture");
    }
    const int result = TestEnv::runWithFileSizeLimit(16 * 1024, [&] {
        QString why;
        return SaveBitmapAtomically(format->fif, bitmap, path, flags, &why) ? 0 : why.isEmpty() ? 2 : 1;
    });
    FreeImage_Unload(bitmap);
    if (source)
        FreeImage_Unload(source);
    EXPECT_EQ(result, 1) << "0: reported as success, 2: no reason given, -1: the child died";
    EXPECT_EQ(readAll(path), QByteArray("the previous picture"));
    EXPECT_TRUE(otherEntries(dir, {c.diskName}).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(AllFormats, ImageFileWriterFormats, ::testing::ValuesIn(kFormats),
                         [](const ::testing::TestParamInfo<FormatCase> &info) {
                             QString n = QString(info.param.name).replace('.', '_');
                             return n.toStdString();
                         });

// The camera's EXIF as exiftool reads it (group 0 "EXIF" only, so that an XMP
// copy does not stand in for it): make, model, time of exposure, position
// and orientation.
static QJsonObject cameraExifOf(const QString &path)
{
    const QString out = runTool("exiftool", {"-j", "-n", "-G0", "-EXIF:Make", "-EXIF:Model", "-EXIF:DateTimeOriginal",
                                             "-EXIF:GPSLatitude", "-EXIF:GPSLongitude", "-EXIF:Orientation", path});
    const QJsonArray array = QJsonDocument::fromJson(out.toUtf8()).array();
    QJsonObject tags = array.isEmpty() ? QJsonObject() : array.first().toObject();
    tags.remove("SourceFile");
    return tags;
}

// Every format that carries metadata gets the source photograph's EXIF, the
// 16-bit TIFF and PNG as much as the JPEG; the pixels are written upright, so
// an orientation tag says 1. A source with broken EXIF still gives the picture.
TEST(ImageFileWriter, CameraMetadataOfTheSourceReachesEveryFormat)
{
    if (!TestEnv::haveProgram("exiftool"))
        GTEST_SKIP() << "exiftool missing";
    initEngine();
    const char *formats[][2] = {{"result.jpg", "result.jpg"},   {"result.tif", "result.tif"},
                                {"result.tiff", "result.tiff"}, {"result.png", "result.png"},
                                {"undo.pn8", "undo.png"},       {"result.jp2", "result.jp2"},
                                {"result.tif32", "result.tif"}};
    const char *sources[] = {"camera/Canon_40D.jpg", "gps/DSCN0010.jpg", "orientation/portrait_6.jpg"};
    // A small picture of its own: the metadata, not the pixels, are tested here.
    const int width = 48, height = 32;
    std::vector<uint16_t> pixels(size_t(width) * height * 3);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = uint16_t((i * 997) % 65536);

    for (const char *sourceName : sources) {
        const QString source = TestEnv::testDataDir() + "/exif/" + sourceName;
        ASSERT_TRUE(QFileInfo::exists(source)) << sourceName;
        QJsonObject expected = cameraExifOf(source);
        ASSERT_FALSE(expected.isEmpty()) << sourceName;
        if (expected.contains("EXIF:Orientation"))
            expected.insert("EXIF:Orientation", 1);
        for (const auto &format : formats) {
            const QString dir = TestEnv::makeTempDir("camera-metadata");
            ImageWriteRequest r;
            r.fileName = dir + "/" + format[0];
            r.buffer = pixels.data();
            r.width = width;
            r.height = height;
            r.metadataSourceFile = source;
            ProgressRecorder recorder;
            ASSERT_EQ(WriteImageFile(r, quietEnvironment(recorder)), ImageWriteStatus::Ok)
                << sourceName << " " << format[0];
            const QString written = dir + "/" + format[1];
            EXPECT_EQ(cameraExifOf(written), expected) << sourceName << " " << format[0] << "\n"
                                                       << runTool("exiftool", {"-G0", "-EXIF:all", written}).toStdString();
            EXPECT_TRUE(otherEntries(dir, {format[1]}).isEmpty()) << sourceName << " " << format[0];
        }
    }

    // Broken EXIF in the source: the picture is written all the same.
    const QString dir = TestEnv::makeTempDir("camera-metadata");
    for (const char *broken : {"invalid/image01137.jpg", "invalid/image01551.jpg"}) {
        for (const auto &format : formats) {
            ImageWriteRequest r;
            r.fileName = dir + "/" + format[0];
            r.buffer = pixels.data();
            r.width = width;
            r.height = height;
            r.metadataSourceFile = TestEnv::testDataDir() + "/exif/" + broken;
            ProgressRecorder recorder;
            EXPECT_EQ(WriteImageFile(r, quietEnvironment(recorder)), ImageWriteStatus::Ok) << broken << " " << format[0];
            EXPECT_FALSE(runTool("exiftool", {"-j", dir + "/" + format[1]}).isEmpty()) << broken << " " << format[0];
        }
    }
}

TEST(ImageFileWriter, ChoosesTheFormatByTheNamesEnding)
{
    struct Case
    {
        const char *name;
        int bits;  // 0: not known
        FREE_IMAGE_FORMAT fif;
        const char *diskName;
    } cases[] = {
        {"a.TIF", 8, FIF_TIFF, "a.TIF"},          {"a.tiff", 16, FIF_TIFF, "a.tiff"},
        {"a.TIF32", 32, FIF_TIFF, "a.tif"},       {"undo.Pn8", 8, FIF_PNG, "undo.png"},
        {"a.png", 16, FIF_PNG, "a.png"},          {"a.jpg", 8, FIF_JPEG, "a.jpg"},
        {"a.jp2", 16, FIF_JP2, "a.jp2"},          {"a.ppm", 16, FIF_PPMRAW, "a.ppm"},
        {"a.HDR", 32, FIF_HDR, "a.HDR"},          {"a.exr", 32, FIF_EXR, "a.exr"},
        {"a.pfm", 32, FIF_PFM, "a.pfm"},          {"a.jpeg", 0, FIF_UNKNOWN, ""},
        {"a.bmp", 0, FIF_UNKNOWN, ""},            {"noending", 0, FIF_UNKNOWN, ""},
        {"dir.tif/name", 0, FIF_UNKNOWN, ""},
    };
    for (const Case &c : cases) {
        const ImageFileFormat *f = FindImageFileFormat(c.name);
        if (c.bits == 0) {
            EXPECT_EQ(f, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(f, nullptr) << c.name;
        EXPECT_EQ(f->bits, c.bits) << c.name;
        EXPECT_EQ(f->fif, c.fif) << c.name;
        EXPECT_EQ(ImageDiskFileName(c.name, *f), QString(c.diskName)) << c.name;
    }
}

TEST(ImageFileWriter, SaveFlagsFollowTheOptions)
{
    SFileFormatOptions o;
    EXPECT_EQ(JpegQuality(99, 0.0f), 99);
    EXPECT_EQ(JpegQuality(1, 1.0f), 1);
    EXPECT_EQ(JpegQuality(100, 0.0f), 10);  // the slider's minimum
    EXPECT_EQ(JpegQuality(0, 1.0f), 100);   // its maximum
    EXPECT_EQ(JpegQuality(-5, o.jpgQualityRelative), 95);  // its default position
    EXPECT_EQ(JpegQuality(100, 2.0f), 100);

    const ImageFileFormat &jpg = *FindImageFileFormat("a.jpg");
    o.jpgOptimize = true;
    o.jpgProgressive = true;
    EXPECT_EQ(ImageSaveFlags(jpg, o, 80, 0), 80 | JPEG_OPTIMIZE | JPEG_PROGRESSIVE);

    const int tiff[] = {TIFF_NONE, TIFF_PACKBITS, TIFF_DEFLATE, TIFF_LZW, 0};
    for (int i = 0; i < 5; ++i) {
        o.tifCompressionIndex = i;
        EXPECT_EQ(ImageSaveFlags(*FindImageFileFormat("a.tif"), o, 100, 0), tiff[i]);
        EXPECT_EQ(ImageSaveFlags(*FindImageFileFormat("a.tif32"), o, 100, 0), tiff[i]);
    }
    const int png[] = {PNG_Z_NO_COMPRESSION, PNG_Z_BEST_SPEED, PNG_Z_DEFAULT_COMPRESSION, PNG_Z_BEST_COMPRESSION, 0};
    o.pngInterlaced = true;
    for (int i = 0; i < 5; ++i) {
        o.pngCompressionIndex = i;
        EXPECT_EQ(ImageSaveFlags(*FindImageFileFormat("a.png"), o, 100, 1), png[i] | PNG_INTERLACED);
        EXPECT_EQ(ImageSaveFlags(*FindImageFileFormat("a.pn8"), o, 100, 0), png[i] | PNG_INTERLACED);
        // While thumbnails are being computed the 8-bit PNG is written uncompressed.
        EXPECT_EQ(ImageSaveFlags(*FindImageFileFormat("a.pn8"), o, 100, 1), PNG_Z_NO_COMPRESSION);
    }
    EXPECT_EQ(ImageSaveFlags(*FindImageFileFormat("a.exr"), o, 100, 0), EXR_NONE);
    EXPECT_EQ(ImageSaveFlags(*FindImageFileFormat("a.jp2"), o, 100, 0), 0);
}

TEST(ImageFileWriter, MetadataSourceIsCheckedAndReadWithoutItsPixels)
{
    initEngine();
    FIBITMAP *source = LoadMetadataSource(metadataSourcePhoto());
    ASSERT_NE(source, nullptr);
    EXPECT_FALSE(FreeImage_HasPixels(source));
    FITAG *make = nullptr;
    EXPECT_TRUE(FreeImage_GetMetadata(FIMD_EXIF_MAIN, source, "Make", &make));
    FreeImage_Unload(source);

    // A 29-byte GIF declaring 65535 x 65535 (4.2 GB once decoded), an empty
    // file and a FIFO: no metadata, nothing decoded, nothing waited for.
    const QString dir = TestEnv::makeTempDir("metadata-source");
    QByteArray gif("GIF89a\xFF\xFF\xFF\xFF\x00\x00\x00", 13);
    gif += QByteArray("\x2C\x00\x00\x00\x00\xFF\xFF\xFF\xFF\x00\x02\x02\x44\x01\x00\x3B", 16);
    for (const auto &[name, bytes] : {std::pair<const char *, QByteArray>{"giant.gif", gif}, {"empty.jpg", QByteArray()}}) {
        QFile f(dir + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        EXPECT_EQ(LoadMetadataSource(dir + "/" + name), nullptr) << name;
    }
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir + "/fifo.jpg").constData(), 0600), 0);
    EXPECT_EQ(LoadMetadataSource(dir + "/fifo.jpg"), nullptr);
}

TEST(ImageFileWriter, OptionsAndMasterResolutionReachTheFile)
{
    if (!TestEnv::haveProgram("exiftool"))
        GTEST_SKIP() << "exiftool missing";
    initEngine();
    const QString dir = TestEnv::makeTempDir("options");
    ProgressRecorder recorder;
    ImageWriterEnvironment env = quietEnvironment(recorder);
    env.options.tifCompressionIndex = 0;
    env.masterDpi = 72;
    ASSERT_EQ(WriteImageFile(photoRequest(dir + "/a.tiff"), env), ImageWriteStatus::Ok);
    const QJsonObject tiff = exifOf(dir + "/a.tiff");
    EXPECT_EQ(tiff.value("IFD0:Compression").toInt(), 1);  // none
    // 72 dpi is stored as 2834 dots per metre.
    EXPECT_NEAR(tiff.value("IFD0:XResolution").toDouble(), 72, 0.05);

    env.options.jpgProgressive = true;
    ASSERT_EQ(WriteImageFile(photoRequest(dir + "/a.jpg"), env), ImageWriteStatus::Ok);
    EXPECT_EQ(exifOf(dir + "/a.jpg").value("File:EncodingProcess").toInt(), 2);  // progressive

    // Without a readable source nothing is carried over, not even the program tags.
    ImageWriteRequest noSource = photoRequest(dir + "/b.jpg");
    noSource.metadataSourceFile = dir + "/missing.jpg";
    ASSERT_EQ(WriteImageFile(noSource, env), ImageWriteStatus::Ok);
    const QJsonObject bare = exifOf(dir + "/b.jpg");
    EXPECT_FALSE(bare.contains("IFD0:Make"));
    EXPECT_FALSE(bare.contains("IPTC:OriginatingProgram"));
}

TEST(ImageFileWriter, UnknownEndingOrMissingPixelsAreReportedAndWriteNothing)
{
    initEngine();
    const QString dir = TestEnv::makeTempDir("unknown");
    for (const char *name : {"a.jpeg", "a.bmp", "noending"}) {
        ProgressRecorder recorder;
        EXPECT_EQ(WriteImageFile(photoRequest(dir + "/" + name), quietEnvironment(recorder)),
                  ImageWriteStatus::UnknownFormat);
        ASSERT_EQ(recorder.texts(2).size(), 1);
        EXPECT_EQ(recorder.texts(2)[0], "Dateifehler: " + dir + "/" + name + " konnte nicht erstellt werden");
    }
    ProgressRecorder recorder;
    ImageWriteRequest empty = photoRequest(dir + "/a.tif");
    empty.buffer = nullptr;
    EXPECT_EQ(WriteImageFile(empty, quietEnvironment(recorder)), ImageWriteStatus::InvalidImage);
    EXPECT_EQ(recorder.texts(2).size(), 1);
    EXPECT_TRUE(otherEntries(dir, {}).isEmpty());
}

TEST(ImageFileWriter, FailedWritesReportKeepTheOldFileAndLeaveNoTemporary)
{
    initEngine();
    const QString dir = TestEnv::makeTempDir("failing");

    // A folder that does not exist.
    {
        ProgressRecorder recorder;
        EXPECT_EQ(WriteImageFile(photoRequest(dir + "/missing/a.tiff"), quietEnvironment(recorder)),
                  ImageWriteStatus::FileError);
        ASSERT_EQ(recorder.texts(2).size(), 1);
        EXPECT_EQ(recorder.texts(2)[0], "Dateifehler: " + dir + "/missing/a.tiff konnte nicht erstellt werden");
        EXPECT_FALSE(recorder.texts(0).contains("Speichern erfolgreich"));
        EXPECT_TRUE(otherEntries(dir, {}).isEmpty());
    }

    // The disk fills up part-way (a file-size limit stands in for it: it
    // stops root as well as everyone else). The old file survives; the
    // failure names the file as it was asked for.
    for (const char *name : {"undo.pn8", "result.tiff", "result.jpg"}) {
        SCOPED_TRACE(name);
        const QString asked = dir + "/" + name;
        const QString old = ImageDiskFileName(asked, *FindImageFileFormat(asked));
        {
            QFile f(old);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("the previous picture");
        }
        ProgressRecorder recorder;
        ImageWriterEnvironment env = quietEnvironment(recorder);
        env.options.pngCompressionIndex = 0;
        env.options.tifCompressionIndex = 0;
        ImageWriteStatus status = ImageWriteStatus::Ok;
        {
            TestEnv::FileSizeLimit limit(64 * 1024);
            ASSERT_TRUE(limit.active());
            status = WriteImageFile(photoRequest(asked), env);
        }
        EXPECT_EQ(status, ImageWriteStatus::FileError);
        ASSERT_EQ(recorder.texts(2).size(), 1);
        EXPECT_EQ(recorder.texts(2)[0], "Dateifehler: " + asked + " konnte nicht erstellt werden");
        EXPECT_EQ(readAll(old), QByteArray("the previous picture"));
        QFile::remove(old);
        EXPECT_TRUE(otherEntries(dir, {}).isEmpty());
    }

    // A folder without write permission (not for root, whom permissions do
    // not stop).
    const QString locked = dir + "/locked";
    QDir().mkpath(locked);
    const QString lockedFile = locked + "/a.jpg";
    {
        QFile f(lockedFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool permissionsHold = geteuid() != 0;
    if (permissionsHold) {
        ProgressRecorder recorder;
        EXPECT_EQ(WriteImageFile(photoRequest(lockedFile), quietEnvironment(recorder)), ImageWriteStatus::FileError);
        EXPECT_EQ(recorder.texts(2).size(), 1);
        EXPECT_EQ(readAll(lockedFile), QByteArray("old"));
        EXPECT_TRUE(otherEntries(locked, {"a.jpg"}).isEmpty());
    }
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(ImageFileWriter, ReplacesAnExistingFileAndKeepsItsPermissions)
{
    initEngine();
    const QString dir = TestEnv::makeTempDir("replace");
    const QString path = dir + "/a.ppm";
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    ProgressRecorder recorder;
    ASSERT_EQ(WriteImageFile(photoRequest(path), quietEnvironment(recorder)), ImageWriteStatus::Ok);
    EXPECT_TRUE(readAll(path).startsWith("P6"));
    EXPECT_EQ(QFileInfo(path).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup | QFileDevice::WriteGroup),
              QFileDevice::ReadGroup);
    EXPECT_TRUE(otherEntries(dir, {"a.ppm"}).isEmpty());
}

TEST(ImageFileWriter, ReportsProgressAboutTwentyTimesBeforeTheSave)
{
    initEngine();
    const QString dir = TestEnv::makeTempDir("progress");
    ProgressRecorder recorder;
    ASSERT_EQ(WriteImageFile(photoRequest(dir + "/a.tiff"), quietEnvironment(recorder)), ImageWriteStatus::Ok);
    // 720 rows, a call every 720 / 20 + 1 = 37 rows.
    ASSERT_EQ(recorder.fractions.size(), 20u);
    EXPECT_FLOAT_EQ(recorder.fractions[0], 0.0f);
    EXPECT_FLOAT_EQ(recorder.fractions[1], 37.0f / 720.0f * 0.5f);
    EXPECT_LT(recorder.fractions.back(), 0.5f);
    EXPECT_FLOAT_EQ(recorder.lines[0].fraction, 0.5f);
    EXPECT_FLOAT_EQ(recorder.lines[1].fraction, 1.0f);
}

TEST(ImageFileWriter, ThumbnailOfALargeBitmapMatchesFreeImagesOwn)
{
    initEngine();
    for (const int bits : {8, 16}) {
        const int w = 2400, h = 1601;
        std::vector<uint16_t> image(size_t(w) * h * 3);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c)
                    image[(size_t(y) * w + x) * 3 + c] = uint16_t((x * 27 + y * 11 + c * 9000) % 65536);
        FIBITMAP *bitmap = CreateBitmapFromRGB48(image.data(), w, h, bits, nullptr);
        ASSERT_NE(bitmap, nullptr);
        FIBITMAP *ours = MakeWriterThumbnail(bitmap);
        FIBITMAP *theirs = FreeImage_MakeThumbnail(bitmap, 100, TRUE);
        ASSERT_NE(ours, nullptr);
        ASSERT_NE(theirs, nullptr);
        EXPECT_EQ(FreeImage_GetWidth(ours), FreeImage_GetWidth(theirs));
        EXPECT_EQ(FreeImage_GetHeight(ours), FreeImage_GetHeight(theirs));
        EXPECT_EQ(FreeImage_GetBPP(ours), 24u);
        // The same picture: the mean of every channel within a few levels.
        double diff = 0;
        const unsigned tw = FreeImage_GetWidth(ours), th = FreeImage_GetHeight(ours);
        for (unsigned y = 0; y < th; ++y) {
            const BYTE *a = FreeImage_GetScanLine(ours, y);
            const BYTE *b = FreeImage_GetScanLine(theirs, y);
            for (unsigned i = 0; i < tw * 3; ++i)
                diff += std::abs(int(a[i]) - int(b[i]));
        }
        EXPECT_LT(diff / (tw * th * 3), 3.0) << bits << "-bit";
        FreeImage_Unload(ours);
        FreeImage_Unload(theirs);
        FreeImage_Unload(bitmap);
    }
}

// The writer encodes a JPEG straight from the 16-bit rows: the file is byte
// for byte FreeImage's save of the converted bitmap with the writer's
// metadata and thumbnail, for the photograph with its camera's metadata and
// for a picture whose height the thumbnail's box reduction does not divide
// (nor the encoder's MCUs and bands), baseline at two qualities, optimised,
// progressive and both.
TEST(ImageFileWriter, JpegFromTheRowsIsFreeImagesFileOfTheBitmap)
{
    initEngine();
    const QString dir = TestEnv::makeTempDir("jpeg-rows");
    const Photo &photo = flowers();
    std::vector<uint16_t> odd(size_t(2401) * 1603 * 3);
    for (size_t i = 0; i < odd.size(); ++i)
        odd[i] = uint16_t((i * 2654435761u) >> 7);
    struct Picture
    {
        const uint16_t *pixels;
        int width, height;
        QString source;
    };
    const Picture pictures[] = {{photo.pixels.data(), photo.width, photo.height, metadataSourcePhoto()},
                                {odd.data(), 2401, 1603, QString()}};
    for (const Picture &picture : pictures) {
        for (const int variant : {0, 1, 2, 3, 4}) {
            ImageWriterEnvironment env;
            env.progress = ImageWriterProgress();
            env.options.jpgOptimize = (variant & 1) != 0;
            env.options.jpgProgressive = (variant & 2) != 0;
            ImageWriteRequest request;
            request.fileName = dir + "/rows.jpg";
            request.buffer = picture.pixels;
            request.width = picture.width;
            request.height = picture.height;
            request.jpegQuality = variant >= 3 ? 80 : 100;
            request.metadataSourceFile = picture.source;
            ASSERT_EQ(WriteImageFile(request, env), ImageWriteStatus::Ok);

            FIBITMAP *bitmap = CreateBitmapFromRGB48(picture.pixels, picture.width, picture.height, 8, nullptr);
            ASSERT_NE(bitmap, nullptr);
            FIBITMAP *source = LoadMetadataSource(picture.source);
            ApplyOutputMetadata(bitmap, source, 0);
            FIBITMAP *thumbnail = MakeWriterThumbnail(bitmap);
            FreeImage_SetThumbnail(bitmap, thumbnail);
            FreeImage_Unload(thumbnail);
            const int flags = ImageSaveFlags(*FindImageFileFormat("a.jpg"), env.options, request.jpegQuality, 0);
            ASSERT_TRUE(SaveBitmapAtomically(FIF_JPEG, bitmap, dir + "/bitmap.jpg", flags, nullptr,
                                             source ? picture.source : QString()));
            FreeImage_Unload(bitmap);
            if (source)
                FreeImage_Unload(source);
            const QByteArray rows = readAll(dir + "/rows.jpg");
            EXPECT_GT(rows.size(), 1000);
            const QByteArray expected = readAll(dir + "/bitmap.jpg");
            qsizetype differs = 0;
            while (differs < std::min(rows.size(), expected.size()) && rows[differs] == expected[differs])
                ++differs;
            EXPECT_TRUE(rows == expected) << picture.width << " variant " << variant << ": " << rows.size()
                                          << " bytes against " << expected.size() << ", the first difference at "
                                          << differs;
        }
    }
}

namespace {

const char *const kJpegWithoutThreadsChild = "TV_TEST_JPEG_ROWS_WITHOUT_THREADS";

// The child part of the test below: the JPEG encoded from the rows under an
// address-space limit that leaves no room for a thread's stack (the rows are
// converted on the encoder's own thread), then again with the limit lifted.
// Exit codes: 0 passed, 4 not encoded, 5 other bytes than with the thread.
[[noreturn]] void encodeWithoutThreads()
{
    initEngine();
    const int w = 901, h = 617;  // large enough for the box-reduced thumbnail
    std::vector<uint16_t> image(size_t(w) * h * 3);
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = uint16_t((i * 2654435761u) >> 9);
    FIBITMAP *markers = FreeImage_AllocateT(FIT_BITMAP, 8, 8, 24);
    ApplyOutputMetadata(markers, nullptr, 0);
    // The image library's JPEG writer set up before the limit.
    FIMEMORY *warm = FreeImage_OpenMemory();
    FreeImage_SaveToMemory(FIF_JPEG, markers, warm, 90);
    FreeImage_CloseMemory(warm);
    rlimit saved{};
    without_threads::limitAddressSpace(4u << 20, &saved);
    const auto into = [](QByteArray *bytes) {
        return [bytes](const char *data, size_t size) {
            bytes->append(data, qsizetype(size));
            return true;
        };
    };
    QByteArray alone;
    alone.reserve(1 << 20);
    const bool encoded = EncodeRGB48AsJpeg(image.data(), w, h, markers, true, 90, into(&alone));
    setrlimit(RLIMIT_AS, &saved);
    if (!encoded)
        _exit(4);
    QByteArray threaded;
    if (!EncodeRGB48AsJpeg(image.data(), w, h, markers, true, 90, into(&threaded)))
        _exit(6);
    _exit(alone == threaded ? 0 : 5);
}

} // namespace

TEST(ImageFileWriter, JpegFromTheRowsIsEncodedWhenNoThreadStarts)
{
    TV_RUN_WITHOUT_THREADS(kJpegWithoutThreadsChild, encodeWithoutThreads,
                           "4 not encoded, 5 other bytes, 6 not encoded with the thread, 9 limit not set, "
                           "10 not started");
}


namespace {

struct TiffDepth
{
    const char *name;      // as handed to the writer
    const char *diskName;  // as found on disk
    FREE_IMAGE_TYPE type;  // as FreeImage reads it back
};

const TiffDepth kTiffDepths[] = {
    {"result.tif", "result.tif", FIT_BITMAP},
    {"result.tiff", "result.tiff", FIT_RGB16},
    {"result.tif32", "result.tif", FIT_RGBF},
};

// A photograph as the window opens it, as RGB48.
Photo loadPhoto(const QString &path)
{
    Photo photo;
    float luminance = 0.0f;
    FIBITMAP *bitmap = LoadImageToFiBitmap(path, &luminance);
    if (!bitmap)
        return photo;
    photo.width = int(FreeImage_GetWidth(bitmap));
    photo.height = int(FreeImage_GetHeight(bitmap));
    photo.pixels.resize(size_t(photo.width) * size_t(photo.height) * 3);
    own_FreeImage_ConvertToRGB16(bitmap, photo.pixels.data(), false);
    FreeImage_Unload(bitmap);
    return photo;
}

// Pixels of the written TIFF that differ from what the writer was given (8
// bits: the high byte; 16 bits: the value; float: the linearised value); an
// alpha channel beside them is opaque. -1 when the file does not read back as
// a picture of the type and the photograph's size.
int differingPixels(const QString &path, const Photo &photo, FREE_IMAGE_TYPE type, bool alpha = false)
{
    FIBITMAP *written = FreeImage_Load(FIF_TIFF, QFile::encodeName(path).constData(), 0);
    if (!written)
        return -1;
    const bool shape = FreeImage_GetImageType(written) == type && int(FreeImage_GetWidth(written)) == photo.width &&
                       int(FreeImage_GetHeight(written)) == photo.height &&
                       (type != FIT_BITMAP || FreeImage_GetBPP(written) == (alpha ? 32u : 24u));
    int differing = shape ? 0 : -1;
    const float gamma = MP_UI_GetGamma();
    const auto linear = [gamma](uint16_t value) { return std::pow(float(value) / 65535.0f, gamma); };
    for (int y = 0; shape && y < photo.height; ++y) {
        const BYTE *line = FreeImage_GetScanLine(written, photo.height - 1 - y);
        for (int x = 0; x < photo.width; ++x) {
            const uint16_t *v = &photo.pixels[(size_t(y) * photo.width + x) * 3];
            bool same = true;
            if (type == FIT_BITMAP) {
                const BYTE *p = line + x * (alpha ? 4 : 3);
                same = p[FI_RGBA_RED] == v[0] >> 8 && p[FI_RGBA_GREEN] == v[1] >> 8 && p[FI_RGBA_BLUE] == v[2] >> 8 &&
                       (!alpha || p[FI_RGBA_ALPHA] == 255);
            } else if (type == FIT_RGB16) {
                const FIRGB16 &p = reinterpret_cast<const FIRGB16 *>(line)[x];
                same = p.red == v[0] && p.green == v[1] && p.blue == v[2];
            } else if (type == FIT_RGBA16) {
                const FIRGBA16 &p = reinterpret_cast<const FIRGBA16 *>(line)[x];
                same = p.red == v[0] && p.green == v[1] && p.blue == v[2] && p.alpha == 65535;
            } else {
                const FIRGBF &p = reinterpret_cast<const FIRGBF *>(line)[x];
                same = p.red == linear(v[0]) && p.green == linear(v[1]) && p.blue == linear(v[2]);
            }
            differing += same ? 0 : 1;
        }
    }
    FreeImage_Unload(written);
    return differing;
}

// The EXIF and maker-note tags as exiftool reads them, without the camera's
// thumbnail (IFD1).
QJsonObject exifAndMakerNotesOf(const QString &path)
{
    const QString out = runTool("exiftool", {"-j", "-n", "-a", "-G1", "-EXIF:all", "-MakerNotes:all", path});
    const QJsonArray array = QJsonDocument::fromJson(out.toUtf8()).array();
    QJsonObject tags = array.isEmpty() ? QJsonObject() : array.first().toObject();
    for (const QString &key : tags.keys())
        if (key == "SourceFile" || key.startsWith("IFD1:"))
            tags.remove(key);
    return tags;
}

} // namespace

// Every camera photograph in every TIFF depth, as the window and the batch
// save it with the photograph as metadata source, and as the window exports
// a series' frames (8 and 16 bits with alpha): the pixels come back as
// written, and the camera's EXIF and maker notes are in the file, tags that
// belong in the EXIF sub-directory but sit in the main one (the Pentax's) as
// well. The writer gives the file its own resolution (300 dpi), upright
// orientation and pixel layout.
TEST(ImageFileWriter, EveryCameraPhotographSavesAsTiffInEveryDepthWithItsExif)
{
    if (!TestEnv::haveProgram("exiftool"))
        GTEST_SKIP() << "exiftool missing";
    initEngine();
    const QString folder = TestEnv::testDataDir() + "/exif/camera";
    const QStringList photos = QDir(folder).entryList(QDir::Files, QDir::Name);
    ASSERT_GE(photos.size(), 6);
    ASSERT_TRUE(photos.contains("Pentax_K10D.jpg"));
    struct Frame
    {
        const char *name;
        FREE_IMAGE_TYPE type;
    };
    const Frame frames[] = {{"frame.tif", FIT_BITMAP}, {"frame.tiff", FIT_RGBA16}};
    for (const QString &name : photos) {
        const QString source = folder + "/" + name;
        const Photo photo = loadPhoto(source);
        ASSERT_GT(photo.width, 0) << name.toStdString();
        QJsonObject expected = exifAndMakerNotesOf(source);
        ASSERT_TRUE(expected.contains("IFD0:Make")) << name.toStdString();
        for (const char *key : {"IFD0:YCbCrPositioning", "ExifIFD:ExifImageWidth", "ExifIFD:ExifImageHeight"})
            expected.remove(key);
        expected.insert("IFD0:XResolution", 300);
        expected.insert("IFD0:YResolution", 300);
        expected.insert("IFD0:ResolutionUnit", 2);
        if (expected.contains("IFD0:Orientation"))
            expected.insert("IFD0:Orientation", 1);
        const auto expectExif = [&expected](const QString &path) {
            const QJsonObject written = exifAndMakerNotesOf(path);
            for (const QString &key : expected.keys())
                EXPECT_EQ(written.value(key), expected.value(key)) << key.toStdString();
        };
        for (const TiffDepth &depth : kTiffDepths) {
            SCOPED_TRACE(name.toStdString() + " as " + depth.name);
            const QString dir = TestEnv::makeTempDir("camera-tiff");
            ImageWriteRequest request;
            request.fileName = dir + "/" + depth.name;
            request.buffer = photo.pixels.data();
            request.width = photo.width;
            request.height = photo.height;
            request.metadataSourceFile = source;
            ProgressRecorder recorder;
            ASSERT_EQ(WriteImageFile(request, quietEnvironment(recorder)), ImageWriteStatus::Ok);
            const QString path = dir + "/" + depth.diskName;
            EXPECT_TRUE(otherEntries(dir, {depth.diskName}).isEmpty());
            EXPECT_EQ(differingPixels(path, photo, depth.type), 0);
            expectExif(path);
        }
        for (const Frame &frame : frames) {
            SCOPED_TRACE(name.toStdString() + " as " + frame.name);
            const QString dir = TestEnv::makeTempDir("camera-frame");
            const QString path = dir + "/" + frame.name;
            ProgressRecorder recorder;
            ASSERT_EQ(WriteExposureImageFile(path, photo.pixels.data(), nullptr, nullptr, photo.width, photo.height,
                                             true, source, 0, recorder.progress()),
                      ImageWriteStatus::Ok);
            EXPECT_TRUE(otherEntries(dir, {frame.name}).isEmpty());
            EXPECT_EQ(differingPixels(path, photo, frame.type, true), 0);
            expectExif(path);
        }
    }
}

// The TIFF in every depth is the same file FreeImage writes to the disk for
// the bitmap, byte for byte: the bytes libtiff seeks over (one before each
// directory or value it puts at an even offset) are zero there, as a file's
// holes read, never what the heap held before. The heap is filled with a
// pattern while the writer encodes, so that such bytes would show. Pictures
// of odd widths and two kinds of content give data of odd lengths in every
// depth.
TEST(ImageFileWriter, TiffHoldsNoBytesTheEncoderDidNotWrite)
{
    initEngine();
    const QString dir = TestEnv::makeTempDir("tiff-bytes");
    struct Picture
    {
        int width, height;
        uint32_t step;  // sample i is (i * step) >> shift
        int shift;
    };
    const Picture pictures[] = {{101, 37, 2654435761u, 9}, {101, 37, 977, 0}, {77, 52, 40503, 3}};
    for (const Picture &picture : pictures) {
        std::vector<uint16_t> pixels(size_t(picture.width) * picture.height * 3);
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = uint16_t((uint32_t(i) * picture.step) >> picture.shift);
        for (const TiffDepth &depth : kTiffDepths) {
            SCOPED_TRACE(QString("%1 of %2 x %3, step %4")
                             .arg(depth.name)
                             .arg(picture.width)
                             .arg(picture.height)
                             .arg(picture.step)
                             .toStdString());
            const ImageFileFormat *format = FindImageFileFormat(depth.name);
            ASSERT_NE(format, nullptr);
            FIBITMAP *bitmap = nullptr;
            if (format->bits == 32) {
                bitmap = FreeImage_AllocateT(FIT_RGBF, picture.width, picture.height);
                ASSERT_NE(bitmap, nullptr);
                MP_MT_ConvertRGB48ToFreeImageRGBF(picture.width, picture.height, bitmap, pixels.data());
            } else {
                bitmap = CreateBitmapFromRGB48(pixels.data(), picture.width, picture.height, format->bits, nullptr);
            }
            ASSERT_NE(bitmap, nullptr);
            if (format->thumbnail) {
                FIBITMAP *thumbnail = MakeWriterThumbnail(bitmap);
                FreeImage_SetThumbnail(bitmap, thumbnail);
                FreeImage_Unload(thumbnail);
            }
            const int flags = ImageSaveFlags(*format, SFileFormatOptions(), 100, 0);
            const QString ours = dir + "/ours.tif";
            const QString theirs = dir + "/theirs.tif";
            ASSERT_TRUE(FreeImage_Save(format->fif, bitmap, QFile::encodeName(theirs).constData(), flags));
            const QByteArray expected = readAll(theirs);
            for (const int pattern : {0x5a, 0xa5}) {
                mallopt(M_PERTURB, pattern);
                QString why;
                const bool saved = SaveBitmapAtomically(format->fif, bitmap, ours, flags, &why);
                mallopt(M_PERTURB, 0);
                ASSERT_TRUE(saved) << why.toStdString();
                const QByteArray written = readAll(ours);
                qsizetype first = 0;
                while (first < std::min(written.size(), expected.size()) && written[first] == expected[first])
                    ++first;
                EXPECT_TRUE(written == expected) << written.size() << " bytes against " << expected.size()
                                                 << ", the first difference at " << first;
            }
            FreeImage_Unload(bitmap);
        }
    }
}
