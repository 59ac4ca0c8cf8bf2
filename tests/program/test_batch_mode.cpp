// The program's batch mode: the nine shared photographs as single images
// become nine 16-bit TIFF files named as the batch window names them, a
// camera photograph with exposure tags in its main EXIF directory becomes an
// 8- and a 16-bit TIFF with its EXIF, a switch the program does not know
// ends it with exit code 2, a write that fails is never said to be saved, and
// the command line, the batch window and the window's save write the same
// bytes for the same photograph.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <FreeImage.h>

#include "app/CSessionSettings.h"
#include "batch/batch_command_line.h"
#include "docks/HDRPresetGroupBox.h"
#include "docks/HDRPresetsDockWidget.h"
#include "engine/engine_settings.h"
#include "gui/CComboBox.h"
#include "gui/QLineEditExt.h"
#include "formats/image_file_writer.h"
#include "pipeline/CPostProcessing.h"
#include "program/batch_mode.h"
#include "program/startup_hooks.h"
#include "tests/common/test_env.h"
#include "tests/program/program_stage.h"
#include "tools/HDRBatchWindow.h"

namespace {

// A source-tree path fixed when the tests are built, so the runs read the shipped data there
// whatever the working directory is. The preset comparison further down reads its settings
// subfolder.
const QString kProgramFolder = QStringLiteral(TV_SOURCE_DIR "/resources/data");

// A file that cannot be opened gives the same empty array as an empty file, and two failed reads
// would compare equal. A caller that compares bytes must therefore first assert that its reference
// is not empty.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The one file a folder holds.
QString onlyFile(const QString &folder)
{
    // Subfolders do not count. With no file or with several the result is an empty path, which
    // fileBytes turns into an empty array, so a run that wrote too much fails the comparison just
    // like one that wrote nothing.
    const QStringList names = QDir(folder).entryList(QDir::Files);
    return names.size() == 1 ? folder + QLatin1Char('/') + names.first() : QString();
}

// Copies three scenes of three photographs each into one flat folder, so that only the grouping
// switch keeps the bracketed shots apart, then checks the names of all results and the pixel
// format of one.
TEST(BatchMode, NinePhotographsAsSingleImagesBecomeNineTiffFiles)
{
    ProgramStage::initEngineOnce();
    const QString source = TestEnv::makeTempDir(QStringLiteral("batch_mode_in"));
    const QString target = TestEnv::makeTempDir(QStringLiteral("batch_mode_out"));
    QStringList expected;
    for (const char *scene : {"Flowers", "OldHouse", "SeaRock"})
        for (int n = 1; n <= 3; ++n) {
            // The scene fills %1 and the number %2, so "Flowers" and 2 give "Flowers2". The same
            // stem serves the copied .jpg and the expected .tiff.
            const QString name = QStringLiteral("%1%2").arg(QString::fromLatin1(scene)).arg(n);
            ASSERT_TRUE(QFile::copy(TestEnv::testDataDir() + QStringLiteral("/brackets/%1/%2.jpg")
                                                                 .arg(QString::fromLatin1(scene), name),
                                    source + QLatin1Char('/') + name + QStringLiteral(".jpg")));
            expected << name + QStringLiteral(".tiff");
        }
    QStringList lines;
    // The callback collects each reported line, so a wrong exit code shows the run's own messages
    // in the test's failure text.
    const int code = RunBatchModeArguments({QStringLiteral("-batch"), source, target, QStringLiteral("-grouping"),
                                            QStringLiteral("single"), QStringLiteral("-format"),
                                            QStringLiteral(".tiff")},
                                           QDir::currentPath(), kProgramFolder,
                                           [&](const QString &line) { lines << line; });
    // The tests share one process. Installing the hooks again right after the run lets later tests
    // start from the program's wiring, whatever the run left in place.
    InstallStartupHooks();
    EXPECT_EQ(code, 0) << lines.join('\n').toStdString();
    expected.sort();
    // Comparing whole sorted lists catches a missing file, a wrong name and a surplus file in one
    // check.
    EXPECT_EQ(QDir(target).entryList(QDir::Files, QDir::Name), expected);
    FIBITMAP *written = FreeImage_Load(FIF_TIFF, (target + QStringLiteral("/Flowers2.tiff")).toUtf8().constData(), 0);
    ASSERT_NE(written, nullptr);
    // FIT_RGB16 is FreeImage's type for three 16-bit channels; an 8-bit file would load as
    // FIT_BITMAP. The bitmap belongs to the test and has to be unloaded.
    EXPECT_EQ(FreeImage_GetImageType(written), FIT_RGB16);
    EXPECT_EQ(FreeImage_GetWidth(written), 1080u);
    EXPECT_EQ(FreeImage_GetHeight(written), 720u);
    FreeImage_Unload(written);
}

// The Pentax photograph (its CustomRendered, Contrast, ... in the main EXIF
// directory) enlarged to a size the batch takes, with the camera's EXIF
// segment as it was; empty when it cannot be made.
QByteArray enlargedPentaxJpeg()
{
    QFile file(TestEnv::testDataDir() + QStringLiteral("/exif/camera/Pentax_K10D.jpg"));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray original = file.readAll();
    QByteArray exif;
    // Walks the JPEG segments, starting behind the two-byte start marker. Each segment is 0xFF, a
    // marker byte and a length; the bound of eight bytes keeps the length and the four-letter
    // "Exif" signature inside the data. The walk ends at the first position without 0xFF.
    for (qsizetype at = 2; at + 8 <= original.size() && uchar(original[at]) == 0xFF;) {
        // The length is big-endian: bytes 0x12 and 0x34 give 4660. The casts matter because a
        // plain char may be signed, which would turn bytes from 0x80 up into negative numbers.
        const int length = (uchar(original[at + 2]) << 8) | uchar(original[at + 3]);
        if (uchar(original[at + 1]) == 0xE1 && original.mid(at + 4, 4) == "Exif") {
            // The stored length counts its own two bytes but not the two marker bytes, hence the 2
            // added here and in the step below. A segment at 2 with length 16 is followed by one
            // at 20.
            exif = original.mid(at, 2 + length);
            break;
        }
        at += 2 + length;
    }
    // The memory handle wraps the array's bytes without copying them, so the array must outlive
    // it. The const_cast only satisfies the signature, as the handle is just read from.
    FIMEMORY *in = FreeImage_OpenMemory(reinterpret_cast<BYTE *>(const_cast<char *>(original.constData())),
                                        DWORD(original.size()));
    FIBITMAP *small = FreeImage_LoadFromMemory(FIF_JPEG, in, 0);
    FreeImage_CloseMemory(in);
    // A failed decode passes through as null and ends in an empty result. The rescale returns a
    // new bitmap, so both bitmaps need their own unload.
    FIBITMAP *large = small ? FreeImage_Rescale(small, 700, 504, FILTER_BILINEAR) : nullptr;
    if (small)
        FreeImage_Unload(small);
    QByteArray jpeg;
    if (large) {
        // The rescale copies the metadata; the EXIF goes in as the camera wrote it.
        for (int model = FIMD_COMMENTS; model <= FIMD_EXIF_RAW; ++model)
            FreeImage_SetMetadata(FREE_IMAGE_MDMODEL(model), large, nullptr, nullptr);
        FIMEMORY *out = FreeImage_OpenMemory();
        BYTE *data = nullptr;
        DWORD size = 0;
        // FreeImage_AcquireMemory only lends a pointer into the stream's buffer. The QByteArray
        // copies the bytes, which has to happen before the stream is closed below. The 95 is the
        // JPEG quality.
        if (FreeImage_SaveToMemory(FIF_JPEG, large, out, 95) && FreeImage_AcquireMemory(out, &data, &size))
            jpeg = QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
        FreeImage_CloseMemory(out);
        FreeImage_Unload(large);
    }
    // Without the camera's segment the test would have no tags to follow, and the splice below
    // needs the two bytes of the start marker.
    if (exif.isEmpty() || jpeg.size() < 2)
        return QByteArray();
    // Start marker, camera EXIF, then the rest of the new file: the EXIF segment stands first,
    // where readers of the format look for it.
    return jpeg.left(2) + exif + jpeg.mid(2);
}

// exiftool -j -G1 of the file as one object; empty without exiftool.
QJsonObject exiftoolTags(const QString &path)
{
    QProcess process;
    // With -j exiftool prints an array with one object per file, and -G1 puts the directory before
    // each name, as in "IFD0:Make". That prefix lets the test tell the main directory from the
    // EXIF one.
    process.start(QStringLiteral("exiftool"), {QStringLiteral("-j"), QStringLiteral("-G1"), path});
    // The wait also returns false when exiftool could not be started, so a machine without it and
    // a run over 60 seconds both give the empty object.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QJsonObject();
    const QJsonArray array = QJsonDocument::fromJson(process.readAllStandardOutput()).array();
    return array.isEmpty() ? QJsonObject() : array.first().toObject();
}

TEST(BatchMode, CameraPhotographWithExposureTagsInItsMainDirectoryBecomesTiffInBothDepths)
{
    ProgramStage::initEngineOnce();
    const QByteArray jpeg = enlargedPentaxJpeg();
    ASSERT_FALSE(jpeg.isEmpty());
    const QString source = TestEnv::makeTempDir(QStringLiteral("batch_pentax_in"));
    {
        QFile file(source + QStringLiteral("/Pentax_K10D.jpg"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(jpeg);
    }
    const QJsonObject original = exiftoolTags(source + QStringLiteral("/Pentax_K10D.jpg"));
    if (!original.isEmpty()) {
        // Guards the test's premise: the spliced file really carries this tag in its main
        // directory. It can only be checked when exiftool answered.
        ASSERT_EQ(original.value(QStringLiteral("IFD0:CustomRendered")).toString(), QStringLiteral("Normal"));
    }
    for (const char *ending : {".tif", ".tiff"}) {
        SCOPED_TRACE(ending);
        // Requested inside the loop because the check below expects exactly one file in the
        // target, so the output of the other ending must not be there.
        const QString target = TestEnv::makeTempDir(QStringLiteral("batch_pentax_out"));
        QStringList lines;
        const int code = RunBatchModeArguments({QStringLiteral("-batch"), source, target, QStringLiteral("-grouping"),
                                                QStringLiteral("single"), QStringLiteral("-format"),
                                                QString::fromLatin1(ending)},
                                               QDir::currentPath(), kProgramFolder,
                                               [&](const QString &line) { lines << line; });
        InstallStartupHooks();
        EXPECT_EQ(code, 0) << lines.join('\n').toStdString();
        const QString written = target + QStringLiteral("/Pentax_K10D") + QString::fromLatin1(ending);
        EXPECT_EQ(QDir(target).entryList(QDir::Files), QStringList({QFileInfo(written).fileName()}));
        FIBITMAP *bitmap = FreeImage_Load(FIF_TIFF, QFile::encodeName(written).constData(), 0);
        ASSERT_NE(bitmap, nullptr);
        // Wrapping the ending in a QByteArray compares the characters, not the pointers. ".tif"
        // stands for 8 bits per channel, ".tiff" for 16.
        EXPECT_EQ(FreeImage_GetImageType(bitmap), QByteArray(ending) == ".tif" ? FIT_BITMAP : FIT_RGB16);
        EXPECT_EQ(FreeImage_GetWidth(bitmap), 700u);
        EXPECT_EQ(FreeImage_GetHeight(bitmap), 504u);
        FreeImage_Unload(bitmap);
        if (original.isEmpty())
            continue;  // no exiftool
        const QJsonObject tags = exiftoolTags(written);
        // The keys come from both directories, so a writer that drops one of them or moves a tag
        // to the other is noticed.
        for (const char *key : {"IFD0:Make", "IFD0:Model", "IFD0:CustomRendered", "IFD0:Contrast", "ExifIFD:FNumber",
                                "ExifIFD:ISO", "ExifIFD:DateTimeOriginal"})
            EXPECT_EQ(tags.value(QLatin1String(key)), original.value(QLatin1String(key))) << key;
    }
}

// The two folder names are never created here; the switch alone has to end the run. The output
// must name the rejected switch and also mention -grouping, a switch the program does know.
TEST(BatchMode, AnUnknownSwitchEndsWithExitCodeTwo)
{
    QStringList lines;
    const int code = RunBatchModeArguments({QStringLiteral("-batch"), QStringLiteral("a"), QStringLiteral("b"),
                                            QStringLiteral("-quick")},
                                           QDir::currentPath(), kProgramFolder,
                                           [&](const QString &line) { lines << line; });
    EXPECT_EQ(code, 2);
    EXPECT_TRUE(lines.join('\n').contains(QStringLiteral("-quick")));
    EXPECT_TRUE(lines.join('\n').contains(QStringLiteral("-grouping")));
}

// The disk refuses every file larger than 64 KiB.
TEST(BatchMode, AWriteThatFailsIsCountedAndNeverSaidToBeSaved)
{
    ProgramStage::initEngineOnce();
    const QString source = TestEnv::makeTempDir(QStringLiteral("batch_mode_full_in"));
    const QString target = TestEnv::makeTempDir(QStringLiteral("batch_mode_full_out"));
    for (const char *scene : {"Flowers", "OldHouse", "SeaRock"})
        for (int n = 1; n <= 3; ++n) {
            const QString name = QStringLiteral("%1%2.jpg").arg(QString::fromLatin1(scene)).arg(n);
            ASSERT_TRUE(QFile::copy(TestEnv::testDataDir() + QStringLiteral("/brackets/%1/%2")
                                                                 .arg(QString::fromLatin1(scene), name),
                                    source + QLatin1Char('/') + name));
        }
    QStringList lines;
    int code = 0;
    {
        // The limit lives only in this block: the source photographs are copied before it, and
        // later tests can write large files again. If it were not active, the run would simply
        // succeed, hence the assertion.
        TestEnv::FileSizeLimit limit(64 * 1024);
        ASSERT_TRUE(limit.active());
        code = RunBatchModeArguments({QStringLiteral("-batch"), source, target, QStringLiteral("-grouping"),
                                      QStringLiteral("single"), QStringLiteral("-format"), QStringLiteral(".tiff")},
                                     QDir::currentPath(), kProgramFolder,
                                     [&](const QString &line) { lines << line; });
    }
    InstallStartupHooks();
    const QString all = lines.join('\n');
    EXPECT_EQ(code, 1) << all.toStdString();
    // A failed write must not leave a truncated file behind either.
    EXPECT_TRUE(QDir(target).entryList(QDir::Files).isEmpty());
    // The filter keeps the lines containing the text, so this asks for one file error per
    // photograph.
    EXPECT_EQ(lines.filter(QStringLiteral("Dateifehler:")).size(), 9) << all.toStdString();
    EXPECT_TRUE(lines.filter(QStringLiteral("gespeichert")).isEmpty()) << all.toStdString();
    EXPECT_TRUE(lines.filter(QStringLiteral("Speichern erfolgreich")).isEmpty()) << all.toStdString();
    // A one-photo series is full without leaving anything out.
    EXPECT_TRUE(lines.filter(QStringLiteral("Die maximale Anzahl ladbarer Bilddateien")).isEmpty())
        << all.toStdString();
    // The closing summary has to account for all nine photographs: 0 written, 9 failed and 0
    // skipped.
    EXPECT_EQ(lines.last(), QStringLiteral("Geschrieben: 0, fehlgeschlagen: 9, übersprungen: 0"));
}

// One photograph, the first shipped preset: the command line, the batch
// window and the window's save (at full size, as the program starts) write
// the same file, byte for byte.
class BatchOutputs : public ::testing::TestWithParam<const char *>
{
};

// The command line's file is the reference; the other two ways are compared with it. That holds
// only if all three use the same photograph, preset, ending and image size, which the steps below
// set up or assert.
TEST_P(BatchOutputs, TheCommandLineTheBatchWindowAndTheSaveWriteTheSameBytes)
{
    const QString ending = QString::fromLatin1(GetParam());
    ProgramStage::installQuietProgram();
    const QString source = TestEnv::makeTempDir(QStringLiteral("same_in"));
    const QString photo = source + QStringLiteral("/SeaRock2.jpg");
    ASSERT_TRUE(QFile::copy(TestEnv::testDataDir() + QStringLiteral("/brackets/SeaRock/SeaRock2.jpg"), photo));

    // The command line first, with the luminance weights a fresh process
    // starts with (a window of an earlier test has set the options' ones).
    MP_UI_SetLuminanceWeights(0.3333f, 0.3334f, 0.3333f);
    const QString byCommand = TestEnv::makeTempDir(QStringLiteral("same_command"));
    QStringList lines;
    const int code = RunBatchModeArguments({QStringLiteral("-batch"), source, byCommand, QStringLiteral("-format"),
                                            ending},
                                           QDir::currentPath(), kProgramFolder,
                                           [&](const QString &line) { lines << line; });
    InstallStartupHooks();
    ASSERT_EQ(code, 0) << lines.join('\n').toStdString();
    // Taking the folder's only file spares the test from knowing the name the run chose.
    const QByteArray commandBytes = fileBytes(onlyFile(byCommand));
    ASSERT_FALSE(commandBytes.isEmpty());

    // Set before the window is built and the photograph loaded, since the settings object is
    // shared by the whole process and an earlier test may have changed it.
    CSessionSettings::instance()->previewMode = false;
    auto window = ProgramStage::makeWindow();
    HDRMainWindow::s_askDiscardChanges = [](QWidget *) { return 0; };
    window->show();
    window->loadImage(photo, true);
    window->showPresetsStage();
    auto *presets = qobject_cast<HDRPresetsDockWidget *>(window->presetsDock());
    ASSERT_NE(presets, nullptr);
    ASSERT_TRUE(presets->getPresetGroupBox(0)->isApplied());
    // The command line was given no preset, so the window must stand on the first entry of the
    // same preset list. Otherwise the bytes would differ for a reason that has nothing to do with
    // saving.
    ASSERT_EQ(presets->getPresetGroupBox(0)->preset()->GetTitle(),
              BatchPresetFiles(kProgramFolder + QStringLiteral("/settings/"), QString()).front().title);
    const QString bySave = TestEnv::makeTempDir(QStringLiteral("same_save")) + QStringLiteral("/SeaRock2") + ending;
    ASSERT_EQ(window->saveResultImage(bySave, false, nullptr), ImageWriteStatus::Ok);
    // A plain truth check on the comparison keeps a mismatch from printing two whole image files.
    EXPECT_TRUE(fileBytes(bySave) == commandBytes) << "the window's save";

    // The batch window as the menu opens it; it is driven from inside its
    // dialog loop.
    const QString byBatch = TestEnv::makeTempDir(QStringLiteral("same_batch"));
    // Queued before batchProcessing is called, because that call blocks until the dialog closes.
    // The zero timer fires once the event loop turns, and the captured locals are still alive
    // then.
    QTimer::singleShot(0, window.get(), [&] {
        HDRBatchWindow *batch = window->batchWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return batch->isVisible(); }, 30000));
        batch->sourceEdit()->setText(source);
        // Entering the source starts loading. Target, format and start wait until the previews are
        // done and nothing is loading any more, for at most five minutes.
        if (QTest::qWaitFor([&] { return batch->previewsDone() && !batch->isLoading(); }, 300000)) {
            batch->targetEdit()->setText(byBatch);
            // The entry is found by its stored data, the ending itself, and not by the label it
            // shows.
            batch->formatCombo()->setCurrentIndex(batch->formatCombo()->findData(ending));
            batch->startClicked();
            QTest::qWaitFor([&] { return !batch->isRunning(); }, 300000);
        }
        // Reached after a timeout as well, so the blocking call returns and the problem shows up
        // as a failed comparison instead of a hanging test.
        batch->reject();
    });
    window->batchProcessing();
    EXPECT_TRUE(fileBytes(onlyFile(byBatch)) == commandBytes) << "the batch window";
    // The window goes first, so that the hook still answers should closing it ask about unsaved
    // changes.
    window.reset();
    HDRMainWindow::s_askDiscardChanges = nullptr;
}

// Each value is used with its dot as the command line's format, as the tail of the saved name and
// as the key in the format box.
INSTANTIATE_TEST_SUITE_P(Formats, BatchOutputs, ::testing::Values(".tiff", ".tif", ".jpg"));

} // namespace
