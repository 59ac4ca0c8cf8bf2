// The batch's own writers: a result is the image writer's file with the save
// options the run was given, a file is said to be saved only once it was
// written, every line names the file as it lies on disk, and a sink keeps
// the writers it brings.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <vector>

#include "batch/batch_image_output.h"
#include "tests/common/test_env.h"
#include "tests/support/cpu_engine_once.h"

namespace {

// Interleaved 16-bit RGB without row padding. Red rises with x, green with y, blue with both, each
// from 0 to 65535; at width 16 a step in x adds 65535 / 15 = 4369 to red. Both sides must be at
// least 2, as the divisors are width - 1 and height - 1.
std::vector<uint16_t> gradient(int width, int height)
{
    std::vector<uint16_t> pixels(size_t(width) * size_t(height) * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint16_t *p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 3];
            p[0] = uint16_t(x * 65535 / (width - 1));
            p[1] = uint16_t(y * 65535 / (height - 1));
            p[2] = uint16_t((x + y) * 65535 / (width + height - 2));
        }
    return pixels;
}

// A file that cannot be opened gives an empty array, and two such files would compare equal.
// Callers therefore first assert that the bytes are not empty or that the write succeeded.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Collects what a writer reports; texts and severities grow together, so the same index belongs to
// the same line.
struct Lines
{
    QStringList texts;
    std::vector<int> severities;
    BatchReport report()
    {
        // The callback holds a pointer to this object, so the object must stay alive and in place
        // as long as the callback is used.
        return [this](const QString &text, int severity) {
            texts << text;
            severities.push_back(severity);
        };
    }
};

// Begins with a slash because it is appended directly to the test data folder.
const QString kPhoto = QStringLiteral("/brackets/SeaRock/SeaRock2.jpg");

// ".tif32" becomes ".tif" in capitals too, and ".pn8" becomes ".png"; the folder part stays.
// "tif32" without a dot is a whole name and not an ending, so it is left alone, as is an unknown
// ending.
TEST(BatchImageOutput, TheDiskNameIsTheWritersOwn)
{
    const struct
    {
        const char *name, *disk;
    } cases[] = {{"a.tif32", "a.tif"},   {"/x/a.TIF32", "/x/a.tif"}, {"a.tiff", "a.tiff"},
                 {"a.tif", "a.tif"},     {"a.pn8", "a.png"},         {"a.jpg", "a.jpg"},
                 {"a.xyz", "a.xyz"},     {"tif32", "tif32"}};
    for (const auto &c : cases)
        EXPECT_EQ(BatchDiskFileName(QString::fromLatin1(c.name)), QString::fromLatin1(c.disk)) << c.name;
}

// The photograph's metadata and the master's resolution go in as the
// window's save puts them; the JPEG quality, the TIFF and PNG compression are
// the options'.
TEST(BatchImageOutput, AResultIsTheImageWritersFileWithTheOptionsGiven)
{
    TestEnv::initCpuEngineOnce();
    const int width = 64, height = 48;
    const std::vector<uint16_t> pixels = gradient(width, height);
    const QString source = TestEnv::testDataDir() + kPhoto;
    // Differs from the defaults for each of the formats below, so that one set of options serves
    // all four endings.
    SFileFormatOptions other;
    other.tifCompressionIndex = 0;
    other.pngCompressionIndex = 3;
    other.jpgQualityRelative = 0.25f;
    other.jpgProgressive = true;
    const QString folder = TestEnv::makeTempDir(QStringLiteral("batch_output_same"));
    for (const char *ending : {".tif", ".tiff", ".jpg", ".png"}) {
        // Holds the file of the round before. It is empty in the first round, where the comparison
        // below passes trivially; the second round compares the changed options with the defaults.
        QByteArray previous;
        for (const SFileFormatOptions &options : {SFileFormatOptions(), other}) {
            const QString e = QString::fromLatin1(ending);
            // Both rounds write to the same two paths, so a repeated save also has to replace the
            // earlier file.
            const QString byBatch = folder + QStringLiteral("/batch") + e;
            const QString direct = folder + QStringLiteral("/direct") + e;
            Lines lines;
            ASSERT_TRUE(WriteBatchImage(byBatch, pixels.data(), width, height, source, 240, options, lines.report()))
                << ending << lines.texts.join('\n').toStdString();
            // The same save made directly through the image writer: same pixels, metadata source
            // and options, and the 240 passed above as the master's resolution.
            ImageWriteRequest request;
            request.fileName = direct;
            request.buffer = pixels.data();
            request.width = width;
            request.height = height;
            request.jpegQuality = 100;
            request.metadataSourceFile = source;
            ImageWriterEnvironment environment;
            environment.options = options;
            environment.masterDpi = 240;
            environment.progress = ImageWriterProgress();
            ASSERT_EQ(WriteImageFile(request, environment), ImageWriteStatus::Ok) << ending;
            const QByteArray bytes = fileBytes(byBatch);
            ASSERT_FALSE(bytes.isEmpty()) << ending;
            // Compared inside EXPECT_TRUE, so that a difference does not print two whole files.
            EXPECT_TRUE(bytes == fileBytes(direct)) << ending;
            EXPECT_FALSE(bytes == previous) << ending << ": the options change the file";
            previous = bytes;
            EXPECT_TRUE(lines.texts.contains(QStringLiteral("Speichern erfolgreich")))
                << lines.texts.join('\n').toStdString();
        }
    }
}

// A failed write says why and nothing else; the float TIFF is named ".tif"
// in every line, as it lies on disk.
TEST(BatchImageOutput, LinesFollowTheWriteAndNameTheFileOnDisk)
{
    TestEnv::initCpuEngineOnce();
    const QString folder = TestEnv::makeTempDir(QStringLiteral("batch_output_lines"));
    const std::vector<uint16_t> pixels = gradient(16, 16);
    {
        Lines lines;
        // The folder "missing" does not exist and is not created by the writer, so the write fails
        // although the ending is valid.
        EXPECT_FALSE(WriteBatchImage(folder + QStringLiteral("/missing/x.tiff"), pixels.data(), 16, 16, QString(), 0,
                                     SFileFormatOptions(), lines.report()));
        ASSERT_FALSE(lines.texts.isEmpty());
        // Every line of a failed write must carry a severity above 0, so no plain message may slip
        // in between.
        for (size_t i = 0; i < lines.severities.size(); ++i)
            EXPECT_GT(lines.severities[i], 0) << lines.texts[int(i)].toStdString();
        EXPECT_TRUE(lines.texts.filter(QStringLiteral("gespeichert")).isEmpty());
    }
    {
        Lines lines;
        EXPECT_FALSE(WriteBatchImage(folder + QStringLiteral("/x.xyz"), pixels.data(), 16, 16, QString(), 0,
                                     SFileFormatOptions(), lines.report()));
        ASSERT_FALSE(lines.texts.isEmpty());
        // An ending without a format must end with a severity 2 line and leave no file behind.
        EXPECT_EQ(lines.severities.back(), 2);
        EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/x.xyz")));
    }
    // Shared by the two blocks that follow and freed after them.
    FIBITMAP *floatImage = FreeImage_AllocateT(FIT_RGBF, 8, 8);
    ASSERT_NE(floatImage, nullptr);
    {
        Lines lines;
        EXPECT_TRUE(WriteBatchFloatImage(folder + QStringLiteral("/f.tif32"), floatImage, lines.report()));
        EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/f.tif")));
        EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/f.tif32")));
        EXPECT_TRUE(lines.texts.contains(QStringLiteral("Speichern erfolgreich")));
        // The full path with ".tif32" must not appear in any line, since no such file exists on
        // disk.
        EXPECT_TRUE(lines.texts.filter(folder + QStringLiteral("/f.tif32")).isEmpty())
            << lines.texts.join('\n').toStdString();
        // The blank after ".tif" matters: without it the search would also match the start of
        // ".tif32".
        EXPECT_FALSE(lines.texts.filter(folder + QStringLiteral("/f.tif ")).isEmpty())
            << lines.texts.join('\n').toStdString();
    }
    {
        Lines lines;
        EXPECT_FALSE(
            WriteBatchFloatImage(folder + QStringLiteral("/missing/f.exr"), floatImage, lines.report()));
        ASSERT_FALSE(lines.texts.isEmpty());
        for (size_t i = 0; i < lines.severities.size(); ++i)
            EXPECT_GT(lines.severities[i], 0) << lines.texts[int(i)].toStdString();
    }
    FreeImage_Unload(floatImage);
}

// A sink's own writers are kept; what it leaves empty writes through the
// image writer, with the options given.
TEST(BatchImageOutput, ASinkKeepsItsWritersAndFillsTheRest)
{
    TestEnv::initCpuEngineOnce();
    const QString folder = TestEnv::makeTempDir(QStringLiteral("batch_output_sink"));
    QStringList called;
    SBatchImageSink own;
    // Notes the path and claims success without writing, so a file on disk would mean that another
    // writer had run.
    own.writeImage = [&called](const QString &path, const uint16_t *, int, int, const QString &, int,
                               const BatchReport &) {
        called << path;
        return true;
    };
    SFileFormatOptions options;
    // The lowest relative quality, to make the JPEG differ from one written with the defaults at
    // the end of this test.
    options.jpgQualityRelative = 0.0f;
    const SBatchImageSink sink = CompleteBatchImageSink(own, options);
    const std::vector<uint16_t> pixels = gradient(16, 16);
    // The first was brought along, the second filled in; both are checked before either is called.
    ASSERT_TRUE(sink.writeImage && sink.writeFloatImage);
    // The empty braces pass no report callback; the filled-in writers below get none either and
    // must manage without it.
    EXPECT_TRUE(sink.writeImage(folder + QStringLiteral("/own.tif"), pixels.data(), 16, 16, QString(), 0, {}));
    EXPECT_EQ(called, QStringList({folder + QStringLiteral("/own.tif")}));
    // The sink's own writer stands in place of the image writer and is not called in addition to
    // it.
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/own.tif")));
    FIBITMAP *floatImage = FreeImage_AllocateT(FIT_RGBF, 8, 8);
    ASSERT_NE(floatImage, nullptr);
    EXPECT_TRUE(sink.writeFloatImage(folder + QStringLiteral("/f.pfm"), floatImage, {}));
    FreeImage_Unload(floatImage);
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/f.pfm")));

    // An empty sink gets both writers filled in. Its JPEG must equal a direct save with the same
    // options and differ from one with the defaults, which shows that the options reach the
    // filled-in writer.
    const SBatchImageSink formats = CompleteBatchImageSink(SBatchImageSink(), options);
    const QString low = folder + QStringLiteral("/low.jpg");
    ASSERT_TRUE(formats.writeImage(low, pixels.data(), 16, 16, QString(), 0, {}));
    const QString direct = folder + QStringLiteral("/direct.jpg");
    ASSERT_TRUE(WriteBatchImage(direct, pixels.data(), 16, 16, QString(), 0, options, {}));
    EXPECT_TRUE(fileBytes(low) == fileBytes(direct));
    const QString usual = folder + QStringLiteral("/usual.jpg");
    ASSERT_TRUE(WriteBatchImage(usual, pixels.data(), 16, 16, QString(), 0, SFileFormatOptions(), {}));
    EXPECT_FALSE(fileBytes(low) == fileBytes(usual));
}

} // namespace
