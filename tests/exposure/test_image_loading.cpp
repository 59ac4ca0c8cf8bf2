// Image files into exposures: the loader threads with progress, the real
// photographs, file names with blanks and umlauts, and files that are not
// (whole) images.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <algorithm>
#include <memory>

#include "exposure/CExposure.h"
#include "exposure/CImageLoader.h"
#include "formats/qt_freeimage.h"
#include "tests/common/test_env.h"
#include "tests/exposure/exposure_test_support.h"

namespace {

// Follows files from CImageLoader into a CExposure and checks what is reported on the way.
// loadExposure is the common path: AddFile and Run decode the file, SetSizeFromBitmap takes the
// size, then LoadFromBitmap takes the pixels. A ServiceRecorder made before the load collects the
// messages and progress reports that the tests compare, and can supply import options. The last
// tests use the loader alone, for its order of work, its check without pixels and the empty case.
class ImageLoading : public ::testing::Test
{
protected:
    void SetUp() override { exptest::initEngine(); }
};

// The series' way from a file to an exposure; null (and nothing left behind)
// when any step fails.
std::unique_ptr<CExposure> loadExposure(const QString &path)
{
    CImageLoader loader;
    loader.AddFile(path, true);
    loader.Run();
    FIBITMAP *dib = loader.m_bitmaps.value(0);
    auto e = std::make_unique<CExposure>();
    // dib is null when the file did not load, so the release below is guarded. If the size is not
    // accepted the bitmap is released here; once LoadFromBitmap has been called it no longer is,
    // whatever that call returns.
    if (!e->SetSizeFromBitmap(path, dib)) {
        if (dib)
            FreeImage_Unload(dib);
        return nullptr;
    }
    if (!e->LoadFromBitmap(dib, loader.m_luminances.value(0)))
        return nullptr;
    return e;
}

QStringList photographs()
{
    QStringList out;
    for (const QString &sub : {QStringLiteral("brackets"), QStringLiteral("exif")}) {
        QDirIterator it(TestEnv::testDataDir() + "/" + sub, {"*.jpg", "*.JPG"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            out << it.next();
    }
    // A directory walk has no defined order; sorted, the files and any failures come in the same
    // order on each run.
    out.sort();
    return out;
}

// One value other than 0 is enough: this tells a filled preview from one left black and says
// nothing about its contents.
bool hasPicture(const uint16_t *image, size_t values)
{
    return std::any_of(image, image + values, [](uint16_t v) { return v != 0; });
}

TEST_F(ImageLoading, RealPhotographsLoadAsExposuresWithPreview)
{
    exptest::ServiceRecorder rec;
    const QStringList files = photographs();
    // Without this, a missing data directory would let the loop run zero times and the test pass.
    ASSERT_GE(files.size(), 20);
    for (const QString &path : files) {
        SCOPED_TRACE(path.toStdString());
        auto e = loadExposure(path);
        ASSERT_TRUE(e);
        EXPECT_GT(e->m_iWidth, 0);
        EXPECT_EQ(e->GetFilePath(), path);
        ASSERT_NE(e->m_pPreviewImage, nullptr);
        // The preview has three 16-bit values per pixel. The cast comes first so that the whole
        // product is computed as size_t.
        EXPECT_TRUE(hasPicture(e->m_pPreviewImage, size_t(e->m_iPreviewWidth) * e->m_iPreviewHeight * 3));
        EXPECT_GT(e->m_fAvgLuminance, 0.0f);
        EXPECT_LE(e->m_fAvgLuminance, 1.0f);
        if (path.contains("/brackets/")) {
            EXPECT_EQ(e->m_iWidth, 1080);
            EXPECT_EQ(e->m_iHeight, 720);
        }
    }
    EXPECT_TRUE(rec.texts(2).isEmpty()) << rec.texts(2).join("\n").toStdString();
}

TEST_F(ImageLoading, CameraOrientationIsAppliedOnce)
{
    // JPEGs are loaded upright; the automatic rotation must not turn them again.
    for (bool autoRotate : {false, true}) {
        SImportOptions options;
        options.bAutoRotate = autoRotate;
        exptest::ServiceRecorder rec(true, options);
        for (const char *name : {"landscape_1", "landscape_3", "landscape_6", "landscape_8", "portrait_1",
                                 "portrait_3", "portrait_6", "portrait_8"}) {
            SCOPED_TRACE(std::string(name) + (autoRotate ? " auto" : ""));
            auto e = loadExposure(TestEnv::testDataDir() + "/exif/orientation/" + name + ".jpg");
            ASSERT_TRUE(e);
            // A second quarter turn would swap the sides, and a landscape picture would come out
            // higher than wide.
            if (QByteArray(name).startsWith("landscape"))
                EXPECT_GT(e->m_iWidth, e->m_iHeight);
            else
                EXPECT_LT(e->m_iWidth, e->m_iHeight);
        }
    }
}

TEST_F(ImageLoading, AutomaticRotationTurnsByTheOrientationTag)
{
    SImportOptions options;
    options.bAutoRotate = true;
    exptest::ServiceRecorder rec(true, options);
    // A TIFF keeps its pixels as stored; the tag "right side, top" turns it.
    const QString path = TestEnv::makeTempDir("rotate") + "/tagged.tif";
    FIBITMAP *dib = exptest::makeBitmap(FIT_BITMAP, 6, 4, 24, [](int, int, int) { return 50.0; });
    FITAG *tag = FreeImage_CreateTag();
    WORD six = 6;
    FreeImage_SetTagKey(tag, "Orientation");
    FreeImage_SetTagID(tag, 0x0112);
    // Type, count and length go before the value, because FreeImage reads the value by them.
    FreeImage_SetTagType(tag, FIDT_SHORT);
    FreeImage_SetTagCount(tag, 1);
    FreeImage_SetTagLength(tag, 2);
    FreeImage_SetTagValue(tag, &six);
    FreeImage_SetMetadata(FIMD_EXIF_MAIN, dib, "Orientation", tag);
    FreeImage_DeleteTag(tag);
    // No loader runs here, so this call stands between setting the option and the turn.
    ExposureRefreshAutoRotate();
    FIBITMAP *turned = autoRotateByExifOrientation(dib);  // releases dib
    ASSERT_NE(turned, nullptr);
    // Orientation 6 is a quarter turn: 6 x 4 becomes 4 x 6.
    EXPECT_EQ(FreeImage_GetWidth(turned), 4u);
    EXPECT_EQ(FreeImage_GetHeight(turned), 6u);
    FreeImage_Unload(turned);
    (void)path;
}

TEST_F(ImageLoading, FileNamesWithBlanksAndUmlautsLoad)
{
    exptest::ServiceRecorder rec;
    const QString dir = TestEnv::makeTempDir("Ordner mit Leerzeichen äöü");
    const QString path = dir + "/Blumen über Öl & Ästen ß 1.jpg";
    ASSERT_TRUE(QFile::copy(TestEnv::testDataDir() + "/brackets/Flowers/Flowers1.jpg", path));
    auto e = loadExposure(path);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->m_iWidth, 1080);
    EXPECT_EQ(e->GetFileName(), "Blumen über Öl & Ästen ß 1.jpg");
    EXPECT_EQ(QtFreeImage_GetFileType(path), FIF_JPEG);
    EXPECT_EQ(QtFreeImage_GetFIFFromFilename(path), FIF_JPEG);
    // Saving under such a name works as well.
    FIBITMAP *dib = exptest::makeBitmap(FIT_BITMAP, 3, 2, 24, [](int, int, int) { return 9.0; });
    EXPECT_TRUE(exptest::saveBitmap(dib, FIF_PNG, dir + "/Ergebnis ä.png"));
    EXPECT_TRUE(QFile::exists(dir + "/Ergebnis ä.png"));
}

TEST_F(ImageLoading, BrokenFilesGiveAClearErrorAndNoExposure)
{
    const QString dir = TestEnv::makeTempDir("broken");
    QFile source(TestEnv::testDataDir() + "/brackets/SeaRock/SeaRock2.jpg");
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray jpeg = source.readAll();
    auto write = [&](const QString &name, const QByteArray &bytes) {
        QFile f(dir + "/" + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return dir + "/" + name;
    };
    QByteArray corrupt = jpeg;
    // The first 600 and the last 100 bytes stay, so the file still begins as a JPEG; between them
    // every seventh byte changes. x * 31 + 7 never gives x again: 30 * x + 7 would have to be a
    // multiple of 256, but it is odd.
    for (int i = 600; i < corrupt.size() - 100; i += 7)
        corrupt[i] = char(corrupt[i] * 31 + 7);
    // Two kinds of message are told apart: a file that begins as a JPEG but fails to decode could
    // not be loaded, while text or an empty file is no picture, even when it is named .jpg.
    const struct
    {
        QString path;
        QString message;
    } cases[] = {
        {write("truncated.jpg", jpeg.left(jpeg.size() / 2)), "truncated.jpg: Datei konnte nicht geladen werden."},
        {write("header only.jpg", jpeg.left(200)), "header only.jpg: Datei konnte nicht geladen werden."},
        {write("corrupt.jpg", corrupt), "corrupt.jpg: Datei konnte nicht geladen werden."},
        {write("notes.jpg", "Dies ist kein Bild, nur Text.\n"), "notes.jpg: Datei ist kein Bild"},
        {write("empty.jpg", QByteArray()), "empty.jpg: Datei ist kein Bild"},
        {write("readme.txt", "text"), "readme.txt: Datei ist kein Bild"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        exptest::ServiceRecorder rec;
        // Taken before the load, so that an exposure left behind on the failing path shows as a
        // higher count.
        const int live = IExposure::s_iInstanceCount;
        EXPECT_FALSE(loadExposure(c.path));
        EXPECT_EQ(IExposure::s_iInstanceCount, live);
        EXPECT_TRUE(rec.texts(2).contains(c.message)) << rec.texts(2).join(" | ").toStdString();
    }
}

TEST_F(ImageLoading, LoaderRunsTwoThreadsAtATimeAndKeepsTheOrder)
{
    exptest::ServiceRecorder rec;
    const QString dir = TestEnv::makeTempDir("loader");
    QFile text(dir + "/text.png");
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("kein Bild");
    // Closed by hand because the loader reads the file while text is still in scope, and until
    // then the bytes may sit in QFile's buffer.
    text.close();
    const QString data = TestEnv::testDataDir() + "/brackets/";
    CImageLoader loader;
    loader.AddFile(data + "OldHouse/OldHouse1.jpg", true);
    loader.AddFile(dir + "/text.png", true);
    loader.AddFile(data + "OldHouse/OldHouse3.jpg", true);
    EXPECT_TRUE(loader.HasUnstartedThreads());
    loader.Run();
    // The failed file keeps its place with a null bitmap, so index 2 is still the third file
    // added.
    ASSERT_EQ(loader.m_bitmaps.size(), 3);
    EXPECT_NE(loader.m_bitmaps[0], nullptr);
    EXPECT_EQ(loader.m_bitmaps[1], nullptr);
    EXPECT_NE(loader.m_bitmaps[2], nullptr);
    EXPECT_EQ(loader.m_luminances, (QVector<float>{-1.0f, -1.0f, -1.0f}));
    EXPECT_TRUE(loader.m_threads.isEmpty());
    for (FIBITMAP *b : loader.m_bitmaps)
        if (b)
            FreeImage_Unload(b);

    // Announcements: the first pass starts files 1 and 2 and waits for both
    // (a progress report after each wait), then the second pass starts file 3.
    QStringList sequence;
    std::vector<float> fractions;
    // A report without text counts as progress, and only those reports add to fractions.
    for (const exptest::Report &r : rec.reports()) {
        if (r.text.isEmpty()) {
            sequence << "progress";
            fractions.push_back(r.fraction);
        } else {
            sequence << r.text;
        }
    }
    sequence.removeAll("text.png: Datei ist kein Bild");  // reported by its thread, at any moment
    EXPECT_EQ(sequence, (QStringList{"Ladevorgang", "Lade Bild: OldHouse1.jpg", "Lade Bild: text.png", "progress",
                                     "progress", "Lade Bild: OldHouse3.jpg", "progress"}));
    EXPECT_TRUE(rec.texts(2).contains("text.png: Datei ist kein Bild"));
    ASSERT_EQ(fractions.size(), 3u);
    // After the first wait the other thread may or may not be done, so fractions[0] has no fixed
    // value and is checked only by the order.
    EXPECT_TRUE(std::is_sorted(fractions.begin(), fractions.end()));
    EXPECT_FLOAT_EQ(fractions[1], 2.0f / 3.0f);  // both threads of the first pass are done
    EXPECT_FLOAT_EQ(fractions[2], 1.0f);
}

TEST_F(ImageLoading, CheckOnlyLoadsNoPixels)
{
    exptest::ServiceRecorder rec;
    const QString dir = TestEnv::makeTempDir("check");
    QFile text(dir + "/fake.jpg");
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("nur Text");
    text.close();
    CImageLoader loader;
    // With false the file is only checked; the answer stands in m_isImage at the index in which
    // the file was added.
    loader.AddFile(TestEnv::testDataDir() + "/brackets/Flowers/Flowers2.jpg", false);
    loader.AddFile(dir + "/fake.jpg", false);
    loader.Run();
    // A readable image is a flag, never a bitmap: nothing to release.
    EXPECT_EQ(loader.m_bitmaps, (QVector<FIBITMAP *>{nullptr, nullptr}));
    EXPECT_EQ(loader.m_isImage, (QVector<bool>{true, false}));
    // mid(1, 1) takes the second message as a list, which is simply empty when there is none, so
    // the comparison fails instead of reading past the end.
    EXPECT_EQ(rec.texts(0).mid(1, 1), QStringList{"Prüfe Datei: Flowers2.jpg"});
    EXPECT_EQ(rec.texts(2), QStringList{"fake.jpg: Datei ist kein Bild"});
}

TEST_F(ImageLoading, EmptyLoaderFinishesAtOnce)
{
    exptest::ServiceRecorder rec;
    CImageLoader loader;
    // With no file added there is nothing to start or wait for: the loader counts as finished even
    // before Run, and Run has to return with the list still empty.
    EXPECT_TRUE(loader.AllFinished());
    loader.Run();
    EXPECT_TRUE(loader.m_bitmaps.isEmpty());
}

} // namespace
