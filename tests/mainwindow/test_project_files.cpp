// Project files: names around the file, refused and incomplete projects, the
// atomic write (a failing participant keeps the old project), the undo copies
// that travel with a project, and the hostile timeline values.
#include <gtest/gtest.h>

#include <optional>

#include <QAction>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSettings>

#include <mutex>
#include <sys/stat.h>
#include <stdexcept>
#include <utility>
#include <vector>

#include "app/CSessionSettings.h"
#include "app/HDRProgressThread.h"
#include "dispatch/kernel_table.h"
#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "exposure/CExposureSeries.h"
#include "exposure/exposure_services.h"
#include "exposure/rgb48_codec.h"
#include "exposure/series_services.h"
#include "mainwindow/HDRMainWindow.h"
#include "docks/HDRExposureDockWidget.h"
#include "mainwindow/IProject.h"
#include "mainwindow/project_paths.h"
#include "session/session.h"
#include "tests/support/window_work_folder.h"
#include "tests/common/test_env.h"
#include "tests/support/quiet_window_services.h"
#include "tests/support/cpu_engine_once.h"

namespace {

// One message box as the window asked for it. The two button texts are not kept, as no test looks
// at them.
struct Box
{
    int icon;
    QString title, text;
};

// A participant whose write can be made to fail: by reporting it or by
// throwing. It writes a key and a file of its own.
class CTestParticipant : public IProject
{
public:
    // Report returns normally after flagging the failure, Throw leaves by an exception; a save has
    // to treat both as failed.
    enum class Mode { Ok, Report, Throw };
    void SaveProject(QSettings *project, const QString &dataFolder) override
    {
        // The key and the file are written before the failure is raised. A failing save has
        // therefore already produced new content, which must not reach the old project.
        project->setValue(QStringLiteral("Test/Value"), content);
        QFile f(dataFolder + QStringLiteral("/part.dat"));
        if (f.open(QIODevice::WriteOnly))
            f.write(content.toUtf8());
        if (mode == Mode::Report)
            IProject::ReportSaveFailure();
        else if (mode == Mode::Throw)
            throw std::runtime_error("disk full");
    }
    void LoadProject(QSettings *project, const QString &) override
    {
        loaded = project->value(QStringLiteral("Test/Value")).toString();
    }
    Mode mode = Mode::Ok;
    QString content = QStringLiteral("first");
    QString loaded;
};

// Every file below a folder with its bytes' hash, relative names sorted.
QStringList snapshot(const QString &folder)
{
    QStringList out;
    // Folders are listed as well as files, so an empty folder left behind changes the snapshot;
    // hidden entries are included because a save's temporaries begin with a dot.
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QString line = QDir(folder).relativeFilePath(path);
        // A folder contributes its name alone, a file its name and the SHA-1 of its bytes. A file
        // rewritten with equal bytes therefore counts as unchanged.
        if (it.fileInfo().isFile()) {
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            line += QLatin1Char(' ') + QString::fromLatin1(QCryptographicHash::hash(f.readAll(),
                                                                                   QCryptographicHash::Sha1)
                                                               .toHex());
        }
        out << line;
    }
    // QDirIterator promises no order, so two snapshots can be compared only after sorting.
    out.sort();
    return out;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A fatal check needs a void function and ends just this helper: the calling test records the
    // failure and carries on. The file is closed, and so flushed, when it goes out of scope.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class ProjectFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Stands in for the modal box, which would wait for a click. It notes the text and answers
        // false; it is set before a test builds its window, so messages from the constructor are
        // caught too.
        HDRMainWindow::s_messageBox = [this](int icon, const QString &title, const QString &text, const QString &,
                                             const QString &) {
            boxes.push_back({icon, title, text});
            return false;
        };
        m_folder = TestEnv::makeTempDir(QStringLiteral("projects"));
        // No progress window: an error line would wait for "Weiter".
        m_quiet.emplace();
        MP_UI_SetAskSaveProject(0);
        // The undo clean-up weighs the machine's free disk space against the
        // options' margin: no margin, so the undo copies stay whatever the
        // disk holds.
        HDRMainWindow::s_undoSafetyMarginGiB = [] { return 0.0; };
    }
    void TearDown() override
    {
        // The message hook captures this fixture, so it must not outlive it. The undo and ask
        // settings are global to the process and go back to fixed values, not to those found
        // before the test.
        HDRMainWindow::s_undoSafetyMarginGiB = nullptr;
        HDRMainWindow::s_messageBox = nullptr;
        MP_UI_SetUndoSave(0);
        m_quiet.reset();
        MP_UI_SetAskSaveProject(1);
    }

    // Must stay above m_work: members are initialised in the order of their declaration, and
    // m_work takes its path from this one.
    TestEnv::WindowWorkFolder m_workFolder{QStringLiteral("project-work")};
    const QString m_work = m_workFolder.path();
    QString m_folder;
    std::vector<Box> boxes;
    std::optional<TestEnv::QuietWindowServices> m_quiet;
};

// A short fingerprint of the merged image: size, then SHA-1 of the samples. It is empty when there
// is no image, so callers check for that before they compare two of them.
QByteArray mergedHash(HDRMainWindow &w)
{
    int width = 0, height = 0;
    const quint16 *image = w.getHDRImageBuffer(&width, &height);
    if (!image)
        return QByteArray();
    // Six bytes a pixel, three channels of 16 bits. The size in front keeps a 2 x 3 picture apart
    // from a 3 x 2 one with the same bytes.
    return QByteArray::number(width) + "x" + QByteArray::number(height) + " " +
           QCryptographicHash::hash(QByteArray(reinterpret_cast<const char *>(image), width * height * 6),
                                    QCryptographicHash::Sha1)
               .toHex();
}

QString photo(const char *name)
{
    return TestEnv::testDataDir() + QStringLiteral("/brackets/Flowers/") + QString::fromLatin1(name);
}

// False also for an unknown name, and for a dock whose window has not been shown, since
// isVisible() depends on the parents. Tests that use it call show() first.
bool dockVisible(HDRMainWindow &w, const char *name)
{
    const QWidget *dock = w.findChild<QWidget *>(QString::fromLatin1(name));
    return dock && dock->isVisible();
}

TEST(ProjectPaths, FolderBaseNameAndDataFolder)
{
    // Only the last suffix is taken off: "Ausflug.alt.TavorinProject" keeps "Ausflug.alt" as its
    // base name. A path without a suffix passes through whole, and the data folder always sits
    // beside the project file.
    const struct
    {
        const char *file, *folder, *base, *data;
    } cases[] = {
        {"/data/Bilder/Ausflug.TavorinProject", "/data/Bilder", "Ausflug", "/data/Bilder/Ausflug.ostreldata"},
        {"/data/Bilder/Ausflug.alt.TavorinProject", "/data/Bilder", "Ausflug.alt",
         "/data/Bilder/Ausflug.alt.ostreldata"},
        {"/data/Bilder/Berg", "/data/Bilder", "Berg", "/data/Bilder/Berg.ostreldata"},
    };
    for (const auto &c : cases) {
        const SProjectPaths p = ProjectPathsOf(QString::fromLatin1(c.file));
        EXPECT_EQ(p.folder, QString::fromLatin1(c.folder)) << c.file;
        EXPECT_EQ(p.baseName, QString::fromLatin1(c.base)) << c.file;
        EXPECT_EQ(p.dataFolder, QString::fromLatin1(c.data)) << c.file;
    }
}

TEST_F(ProjectFilesTest, RefusedAndIncompleteProjectsLeaveTheEditorEmpty)
{
    HDRMainWindow w(0, QString(), QStringLiteral("Linux"));
    // A newer version is refused, a project without its data folder is incomplete.
    const QString newer = m_folder + QStringLiteral("/Neu.TavorinProject");
    // This one gets a data folder, so the version 201 is the sole reason for refusing it. The
    // second has the accepted version 200 and lacks the folder, which separates the two messages.
    writeFile(newer, "[General]\nVersion=201\n");
    QDir().mkpath(m_folder + QStringLiteral("/Neu.ostreldata"));
    const QString lonely = m_folder + QStringLiteral("/Allein.TavorinProject");
    writeFile(lonely, "[General]\nVersion=200\n");

    const struct
    {
        QString path;
        const char *text;
    } cases[] = {{newer, "Projektdateien sind nicht kompatibel."}, {lonely, "Projektdateien unvollständig."}};
    for (const auto &c : cases) {
        // Emptied for each case, so that the count of one below belongs to this open alone.
        boxes.clear();
        EXPECT_FALSE(w.openProject(c.path));
        ASSERT_EQ(boxes.size(), 1u) << c.text;
        EXPECT_EQ(boxes[0].text, QString::fromUtf8(c.text));
        EXPECT_EQ(boxes[0].title, QStringLiteral("Warnung"));
        // A refused open must leave neither a file name nor a series, or a later save could go to
        // the refused project.
        EXPECT_TRUE(w.projectFileName().isEmpty());
        EXPECT_EQ(w.exposureSeries(), nullptr);
    }
}

TEST_F(ProjectFilesTest, FailingParticipantKeepsTheOldProjectByteForByte)
{
    HDRMainWindow w(0, QString(), QStringLiteral("Linux"));
    // Constructing it enters it in the participant table, so the window's saves call it without
    // further wiring.
    CTestParticipant participant;
    // No picture is loaded in this window, so the action is enabled by hand.
    w.action("saveProjectAsAct")->setEnabled(true);
    MP_UI_SetUndoSave(0);
    const QString path = m_folder + QStringLiteral("/Alt.TavorinProject");
    // The first save, with the participant's content "first", makes the project that the failing
    // saves must not touch.
    ASSERT_TRUE(w.saveProjectTo(path));
    // An undo copy of an earlier save, kept while undo-save is off.
    writeFile(m_folder + QStringLiteral("/Alt.ostreldata/temp0/undo.dat"), "thumb");
    writeFile(m_folder + QStringLiteral("/Alt.ostreldata/timeline.ini"), "[General]\nundolevel=0\n");
    // Taken after the undo files are planted, so that they too are covered by the comparison.
    const QStringList before = snapshot(m_folder);

    for (CTestParticipant::Mode mode : {CTestParticipant::Mode::Report, CTestParticipant::Mode::Throw}) {
        participant.mode = mode;
        participant.content = QStringLiteral("second");
        // Enabled before each attempt, so that the check at the end of the round shows a failed
        // save leaves the work marked as unsaved.
        w.action("saveProjectAct")->setEnabled(true);
        EXPECT_FALSE(w.saveProjectTo(path));
        EXPECT_TRUE(w.lastProjectError().startsWith(QStringLiteral("Dateifehler:"))) << w.lastProjectError().toStdString();
        // Names, hidden entries and bytes are compared at once: a changed file, a lost undo copy
        // or a temporary left behind would each show.
        EXPECT_EQ(snapshot(m_folder), before) << "old project changed or temporaries left behind";
        EXPECT_TRUE(w.action("saveProjectAct")->isEnabled());
    }

    // A good save replaces it and keeps the earlier undo copies.
    participant.mode = CTestParticipant::Mode::Ok;
    // The same window and path succeed after two failures, so a failure flagged in an earlier
    // attempt must not stick to the next one.
    ASSERT_TRUE(w.saveProjectTo(path));
    EXPECT_TRUE(w.lastProjectError().isEmpty());
    EXPECT_FALSE(w.action("saveProjectAct")->isEnabled());
    QFile part(m_folder + QStringLiteral("/Alt.ostreldata/part.dat"));
    ASSERT_TRUE(part.open(QIODevice::ReadOnly));
    EXPECT_EQ(part.readAll(), QByteArray("second"));
    EXPECT_TRUE(QFile::exists(m_folder + QStringLiteral("/Alt.ostreldata/temp0/undo.dat")));
    EXPECT_TRUE(QFile::exists(m_folder + QStringLiteral("/Alt.ostreldata/timeline.ini")));
    // Exactly the project file and its data folder may remain; hidden entries are listed, so a
    // temporary with a leading dot would fail this.
    EXPECT_EQ(QDir(m_folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{QStringLiteral("Alt.TavorinProject"), QStringLiteral("Alt.ostreldata")}));
    // Read back from the file itself, so the keys are checked as written and not as the window
    // remembers them.
    QSettings ini(path, QSettings::IniFormat);
    EXPECT_EQ(ini.value(QStringLiteral("Version")).toInt(), 200);
    EXPECT_EQ(ini.value(QStringLiteral("SaveMode")).toInt(), kProjectCodecMode);
    EXPECT_FALSE(ini.value(QStringLiteral("IsActualProjectUndo")).toBool());
    EXPECT_EQ(ini.value(QStringLiteral("Test/Value")).toString(), QStringLiteral("second"));
}

TEST_F(ProjectFilesTest, UndoSaveCopiesTheLevelsAndDropsStaleCopies)
{
    HDRMainWindow w(0, QString(), QStringLiteral("Linux"));
    w.action("saveProjectAsAct")->setEnabled(true);
    const QString user = w.getSettingsPath();
    // Each undo folder holds its own number as content, which later shows that level n was copied
    // to temp n and not merely that some file exists.
    for (int n = 0; n <= 2; ++n)
        writeFile(user + QStringLiteral("temp%1/undo.dat").arg(n), QByteArray::number(n));
    const QString path = m_folder + QStringLiteral("/Berg.TavorinProject");
    const QString data = m_folder + QStringLiteral("/Berg.ostreldata");
    MP_UI_SetUndoSave(0);
    ASSERT_TRUE(w.saveProjectTo(path));
    // Planted after the first save and above the level set below, so the second save has to drop
    // it instead of carrying it over.
    writeFile(data + QStringLiteral("/temp3/undo.dat"), "stale");

    MP_UI_SetUndoSave(1);
    // The level is the index of the newest point, counted from 0: level 2 stands for the three
    // folders temp0, temp1 and temp2.
    w.setUndoLevel(2);
    ASSERT_TRUE(w.saveProjectTo(path));
    for (int n = 0; n <= 2; ++n) {
        QFile f(data + QStringLiteral("/temp%1/undo.dat").arg(n));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << n;
        EXPECT_EQ(f.readAll(), QByteArray::number(n));
    }
    EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("/temp3")));
    EXPECT_EQ(QSettings(data + QStringLiteral("/timeline.ini"), QSettings::IniFormat)
                  .value(QStringLiteral("undolevel"))
                  .toInt(),
              2);

    // No undo point: "undolevel" -1 and no copies.
    w.setUndoLevel(-1);
    ASSERT_TRUE(w.saveProjectTo(path));
    // The previous save had put temp0 here, so its absence shows that copies are dropped once
    // there is no undo point.
    EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("/temp0")));
    EXPECT_EQ(QSettings(data + QStringLiteral("/timeline.ini"), QSettings::IniFormat)
                  .value(QStringLiteral("undolevel"))
                  .toInt(),
              -1);
}

TEST_F(ProjectFilesTest, BothStagesReopenWithTheSameMergedImage)
{
    HDRMainWindow w(0, QString(), QStringLiteral("Linux"));
    // Shown because the stage is told from the visibility of the series dock, which stays false in
    // a hidden window.
    w.show();
    MP_UI_SetUndoSave(0);
    // Uncompressed pixel maps, so that both projects hold the same pixels.
    const int compression = MP_UI_GetBufferCompression();
    MP_UI_SetBufferCompression(0);
    w.loadImage(photo("Flowers2.jpg"), true);
    ASSERT_NE(w.exposureSeries(), nullptr);
    ASSERT_FALSE(mergedHash(w).isEmpty());
    QByteArray merged;  // of the first reopened project

    const QString hdr = m_folder + QStringLiteral("/Hdr.TavorinProject");
    const QString post = m_folder + QStringLiteral("/Post.TavorinProject");
    // The photograph opened in the post-processing stage.
    ASSERT_FALSE(dockVisible(w, "m_pExposureSeriesDock"));
    // The post-processing project is saved first, while the photograph is still in that stage; the
    // next call switches to the exposure stage for the second project.
    ASSERT_TRUE(w.saveProjectTo(post));
    w.editExposureLatitude();
    ASSERT_TRUE(dockVisible(w, "m_pExposureSeriesDock"));
    ASSERT_TRUE(w.saveProjectTo(hdr));

    for (const QString &path : {hdr, post}) {
        const bool postProcessingStage = path == post;
        // Emptied before each open, so the series and image found afterwards come from the project
        // and not from the round before.
        ASSERT_TRUE(w.newProject());
        ASSERT_EQ(w.exposureSeries(), nullptr);
        ASSERT_TRUE(w.openProject(path)) << postProcessingStage;
        ASSERT_NE(w.exposureSeries(), nullptr);
        EXPECT_EQ(w.exposureSeries()->m_exposures.size(), 1);
        // The first project reopened sets the reference and the second is measured against it. In
        // the first round the comparison is of a hash with itself, so the non-empty check is what
        // counts there.
        if (merged.isEmpty())
            merged = mergedHash(w);
        EXPECT_EQ(mergedHash(w), merged) << postProcessingStage;
        EXPECT_FALSE(merged.isEmpty());
        EXPECT_EQ(w.projectFileName(), path);
        EXPECT_FALSE(w.action("saveProjectAct")->isEnabled());
        // The dock, the checked action and the stored key must agree on the stage: the series dock
        // is visible exactly when the project was not saved in post-processing.
        EXPECT_EQ(dockVisible(w, "m_pExposureSeriesDock"), !postProcessingStage);
        EXPECT_EQ(w.action("postProcessingAct")->isChecked(), postProcessingStage);
        EXPECT_EQ(QSettings(path, QSettings::IniFormat).value(QStringLiteral("PostProcessing")).toBool(),
                  postProcessingStage);
    }
    MP_UI_SetBufferCompression(compression);
}

// The pictures as the window shows them: the merge and, in the
// post-processing stage, the result (empty while there is none).
struct SPictures
{
    QByteArray merged, result;
};

// Takes deep copies of both pictures, so the result stays valid after the window changes or is
// destroyed.
SPictures picturesOf(HDRMainWindow &w)
{
    const auto bytes = [](const quint16 *pixels, int width, int height) {
        // A null buffer becomes an empty array. The width is widened before multiplying: 20000 x
        // 20000 pixels of 6 bytes are 2,400,000,000 bytes, more than a 32-bit int holds.
        return pixels ? QByteArray::number(width) + "x" + QByteArray::number(height) + " " +
                            QByteArray(reinterpret_cast<const char *>(pixels), qsizetype(width) * height * 6)
                      : QByteArray();
    };
    int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
    const quint16 *merged = w.getHDRImageBuffer(&w1, &h1);
    const quint16 *result = w.getResultImageBuffer(&w2, &h2);
    return {bytes(merged, w1, h1), bytes(result, w2, h2)};
}

// The pixel maps are written compressed, as every save and undo point writes
// them: returning to an undo point after changes, and reopening the saved
// project in a fresh window, give back the very pictures the work showed.
TEST_F(ProjectFilesTest, UndoPointAndReopenedProjectGiveBackTheSamePictures)
{
    const int compression = MP_UI_GetBufferCompression();
    MP_UI_SetBufferCompression(1);
    // Full-size pictures, as the program's start leaves the session.
    if (CSessionSettings *session = CSessionSettings::instance())
        session->previewMode = false;
    const QString path = m_folder + QStringLiteral("/Same.TavorinProject");
    SPictures shown;
    {
        // This window lives in an inner block and is gone before the fresh one opens the project,
        // so what the second window shows was read from disk.
        HDRMainWindow w(0, QString(), QStringLiteral("Linux"));
        // Undo folders from earlier tests are removed, so that the point set below is the first
        // one, level 0.
        for (int n = 0; n < 2; ++n)
            QDir(w.getSettingsPath() + QStringLiteral("temp%1").arg(n)).removeRecursively();
        w.show();
        w.loadImage(photo("Flowers2.jpg"), true);
        ASSERT_NE(w.exposureSeries(), nullptr);
        shown = picturesOf(w);
        ASSERT_FALSE(shown.merged.isEmpty());

        w.setUndo();
        ASSERT_EQ(w.undoLevel(), 0);
        EXPECT_EQ(picturesOf(w).merged, shown.merged) << "setting the point leaves the picture";
        w.Mirror();
        // A fatal check: if mirroring left the picture alone, the comparison after the undo would
        // pass without proving anything.
        ASSERT_FALSE(picturesOf(w).merged == shown.merged) << "the change must show";

        w.getUndo();
        ASSERT_NE(w.exposureSeries(), nullptr);
        const SPictures back = picturesOf(w);
        // Compared with == inside EXPECT_TRUE, because EXPECT_EQ would print the pixel bytes of
        // both pictures on a failure.
        EXPECT_TRUE(back.merged == shown.merged);
        EXPECT_TRUE(back.result == shown.result);
        ASSERT_TRUE(w.saveProjectTo(path));
        EXPECT_TRUE(picturesOf(w).merged == shown.merged) << "saving leaves the picture";
        // Guards the result comparisons here and after the reopening: two empty arrays would be
        // equal as well.
        EXPECT_FALSE(shown.result.isEmpty());
    }
    HDRMainWindow fresh(0, QString(), QStringLiteral("Linux"));
    fresh.show();
    ASSERT_TRUE(fresh.openProject(path));
    const SPictures reopened = picturesOf(fresh);
    EXPECT_TRUE(reopened.merged == shown.merged);
    EXPECT_TRUE(reopened.result == shown.result);
    EXPECT_EQ(QSettings(path, QSettings::IniFormat).value(QStringLiteral("SaveMode")).toInt(), kProjectCodecMode);
    MP_UI_SetBufferCompression(compression);
}

TEST_F(ProjectFilesTest, HostileUndoLevelIsClampedToTheCopiesPresent)
{
    HDRMainWindow w(0, QString(), QStringLiteral("Linux"));
    // Saved without undo copies, so the two folders planted below are the ones the project has.
    MP_UI_SetUndoSave(0);
    w.loadImage(photo("Flowers2.jpg"), true);
    const QString path = m_folder + QStringLiteral("/Feind.TavorinProject");
    ASSERT_TRUE(w.saveProjectTo(path));
    const QString data = m_folder + QStringLiteral("/Feind.ostreldata");
    for (int n : {0, 1})
        writeFile(data + QStringLiteral("/temp%1/undo.dat").arg(n), QByteArray(10, 'x'));
    // The stored level claims a million and one copies while the data folder holds temp0 and
    // temp1.
    writeFile(data + QStringLiteral("/timeline.ini"), "[General]\nundolevel=1000000\n");
    ASSERT_TRUE(w.newProject());
    // The work folder's undo copies are cleared, so whatever is found there after the open was
    // brought by the project.
    for (int n = 0; n < 4; ++n)
        QDir(w.getSettingsPath() + QStringLiteral("temp%1").arg(n)).removeRecursively();

    ASSERT_TRUE(w.openProject(path));
    // Two copies present make 1 the highest usable level. Taken as it stands, the stored number
    // would lead an undo to folders that do not exist.
    EXPECT_EQ(w.undoLevel(), 1);
    EXPECT_TRUE(QFileInfo::exists(w.getSettingsPath() + QStringLiteral("temp1/undo.dat")));
    EXPECT_FALSE(QFileInfo::exists(w.getSettingsPath() + QStringLiteral("temp2")));
}

TEST_F(ProjectFilesTest, ExampleOpensIsNotOverwrittenButCrashSaveWrites)
{
    HDRMainWindow w(0, QString(), QStringLiteral("Linux"));
    const QString example = QCoreApplication::applicationDirPath() + QStringLiteral("/examples/ostrel/2.TavorinProject");
    ASSERT_TRUE(QFileInfo(example).isFile());
    // Covers the whole example folder, so a file written beside the example is noticed as well as
    // a change to it.
    const QStringList before = snapshot(QFileInfo(example).absolutePath());

    // Calls the action's slot by name, as a click in the menu would. The action belongs to this
    // thread, so the example is open when the call returns.
    QMetaObject::invokeMethod(w.action("example2Act"), "trigger");
    ASSERT_NE(w.exposureSeries(), nullptr);
    EXPECT_EQ(w.exposureSeries()->m_exposures.size(), 1);
    EXPECT_TRUE(w.isExampleProject());
    EXPECT_EQ(w.projectFileName(), example);

    w.saveProject();
    // One box, and the snapshot below unchanged: the refusal comes before anything is written.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Beispielprojekte können nicht überschrieben werden."));
    EXPECT_EQ(snapshot(QFileInfo(example).absolutePath()), before);

    // The emergency save goes to the recovery file even for an example.
    const QString recover = w.getSettingsPath() + QStringLiteral("Recover.TavorinProject");
    EXPECT_TRUE(w.saveProjectTo(recover));
    EXPECT_TRUE(QFileInfo(recover).isFile());
    EXPECT_TRUE(QFileInfo(w.getSettingsPath() + QStringLiteral("Recover.ostreldata/CMap0000.dat")).isFile());
    EXPECT_EQ(snapshot(QFileInfo(example).absolutePath()), before);
    // Removed here because a window offers to recover such a file when it is constructed, which
    // would disturb later tests.
    QFile::remove(recover);
    QDir(w.getSettingsPath() + QStringLiteral("Recover.ostreldata")).removeRecursively();
}

TEST_F(ProjectFilesTest, RecoveryProjectGoesAfterAnOpenOrANoButNotAfterAFailedOpen)
{
    QString settings;
    {
        // Built just to learn the settings path, and closed before any recovery project is
        // written.
        HDRMainWindow w(0, QString(), QStringLiteral("Linux"));
        settings = w.getSettingsPath();
    }
    const QString recover = settings + QStringLiteral("Recover.TavorinProject");
    const QString data = settings + QStringLiteral("Recover.ostreldata");
    // Leaves what a crash leaves: a saved recovery project and no window. The inner window is
    // destroyed when the lambda returns, before the window under test is built.
    const auto writeRecovery = [&] {
        HDRMainWindow w(0, QString(), QStringLiteral("Linux"));
        w.loadImage(photo("Flowers2.jpg"), true);
        ASSERT_TRUE(w.saveProjectTo(recover));
    };
    const struct
    {
        // The answer to the question, whether the data folder is taken away first, and whether the
        // recovery project must be gone afterwards. Only a yes followed by a failed open keeps it,
        // so the work can still be rescued.
        bool answer, breakData, gone;
    } cases[] = {{true, false, true}, {false, false, true}, {true, true, false}};
    for (const auto &c : cases) {
        writeRecovery();
        if (c.breakData)
            QDir(data).removeRecursively();
        // The question comes while the window is being constructed, so the hook has to be set
        // before that line.
        HDRMainWindow::s_askRecoverProject = [&c](QWidget *) { return c.answer; };
        HDRMainWindow w(0, QString(), QStringLiteral("Linux"));
        EXPECT_EQ(QFileInfo::exists(recover), !c.gone) << c.answer << c.breakData;
        // In the third case the folder is missing because the test itself removed it; in the first
        // two the window did.
        EXPECT_EQ(QFileInfo::exists(data), !c.gone && !c.breakData) << c.answer << c.breakData;
        EXPECT_EQ(w.exposureSeries() != nullptr, c.answer && !c.breakData);
        if (c.answer && !c.breakData) {
            // Recovered work has no project file of its own, so the next save has to ask for a
            // name instead of writing to the recovery file.
            EXPECT_TRUE(w.projectFileName().isEmpty());
            EXPECT_TRUE(w.action("saveProjectAct")->isEnabled());
        }
    }
    // The failed open of the last case leaves its recovery file behind, which is cleared by hand.
    QFile::remove(recover);
    QDir(data).removeRecursively();
    // The hook set in the loop refers to an entry of this function's table, so it is replaced
    // before that table goes away.
    HDRMainWindow::s_askRecoverProject = [](QWidget *) { return false; };
}

TEST(ProjectTimeline, UndoCopiesAreCountedByTheFoldersPresent)
{
    const QString data = TestEnv::makeTempDir(QStringLiteral("timeline"));
    for (int n : {0, 1, 3})
        QDir().mkpath(data + QStringLiteral("/temp%1").arg(n));
    // temp0 and temp1 count, temp2 is missing, and temp3 beyond the gap is not reached.
    EXPECT_EQ(CountUndoCopies(data, 1000000), 2);  // stops at the gap
    // The level also limits the count: at most level + 1 folders are taken, one for level 0 and
    // none for level -1, even though more are present.
    EXPECT_EQ(CountUndoCopies(data, 0), 1);
    EXPECT_EQ(CountUndoCopies(data, -1), 0);
}

TEST(ProjectTimeline, ShortOrMissingThumbnailIsBlank)
{
    const QString data = TestEnv::makeTempDir(QStringLiteral("thumbs"));
    // A whole thumbnail is 160 * 120 pixels of three 16-bit samples: 57600 samples or 115200
    // bytes. The short file below has 1000.
    std::vector<unsigned short> full(160 * 120 * 3, 0x1234);
    writeFile(data + QStringLiteral("/full.dat"),
              QByteArray(reinterpret_cast<const char *>(full.data()), int(full.size() * 2)));
    writeFile(data + QStringLiteral("/short.dat"), QByteArray(1000, '\x7f'));

    // Filled with a value found in none of the files, so samples left unwritten would show.
    std::vector<unsigned short> buffer(160 * 120 * 3, 0xffff);
    ReadUndoThumbnail(data + QStringLiteral("/full.dat"), buffer.data());
    EXPECT_EQ(buffer, full);
    // A FIFO under the name would block the read for ever.
    ASSERT_EQ(::mkfifo(QFile::encodeName(data + QStringLiteral("/fifo.dat")).constData(), 0600), 0);
    for (const char *name : {"/short.dat", "/missing.dat", "/fifo.dat"}) {
        // Refilled for each name, as the previous one has left zeros. The short file must not
        // leave its 1000 bytes at the start: the whole buffer is blank or the check fails.
        std::fill(buffer.begin(), buffer.end(), 0xffff);
        ReadUndoThumbnail(data + QString::fromLatin1(name), buffer.data());
        EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](unsigned short v) { return v == 0; })) << name;
    }
}

TEST(UndoPreview, FitsAndCentresOnTheCanvas)
{
    // A screen 1920 pixels wide gives a 384 x 288 canvas.
    const struct
    {
        // Source size, fitted size and the offsets on the canvas. For 6000 x 4000 the smaller of
        // 384 / 6000 = 0.064 and 288 / 4000 = 0.072 decides: 384 x 256, with (288 - 256) / 2 = 16
        // above. A 300 x 200 picture is centred but not enlarged.
        int w, h, fw, fh, left, top;
    } cases[] = {
        {6000, 4000, 384, 256, 0, 16},
        {4000, 6000, 192, 288, 96, 0},
        {300, 200, 300, 200, 42, 44},
        {384, 288, 384, 288, 0, 0},
    };
    for (const auto &c : cases) {
        int fw = 0, fh = 0, left = 0, top = 0;
        HDRMainWindow::fitUndoPreview(c.w, c.h, 384, 288, &fw, &fh, &left, &top);
        EXPECT_EQ(fw, c.fw) << c.w << "x" << c.h;
        EXPECT_EQ(fh, c.fh) << c.w << "x" << c.h;
        EXPECT_EQ(left, c.left) << c.w << "x" << c.h;
        EXPECT_EQ(top, c.top) << c.w << "x" << c.h;
    }
}

TEST(UndoPreview, IconNamesFollowTheLevel)
{
    // The icon shows the number of points, one more than the level, in two digits: level 0 gives
    // 01 and level 9 gives 10. Level 10 would need 11 and gets "10p" instead; -1 has no number.
    EXPECT_EQ(UndoIconName(-1), QStringLiteral("UndoLaden"));
    EXPECT_EQ(UndoIconName(0), QStringLiteral("UndoLaden01"));
    EXPECT_EQ(UndoIconName(9), QStringLiteral("UndoLaden10"));
    EXPECT_EQ(UndoIconName(10), QStringLiteral("UndoLaden10p"));
}

} // namespace

// A save cut short by a kill between its renames: the old data folder stepped
// aside (".p.ostreldata.old.XXXXXX"), the fresh one (".p.ostreldata.XXXXXX")
// and the new keys (".p.XXXXXX") written beside the project.
TEST(ProjectRecovery, InterruptedSavesFinishAndLeaveNoTemporaries)
{
    // The state on disk when the save was cut, one flag for each rename in order, and what
    // recovery must make of it.
    struct Case
    {
        const char *name;
        bool dataAside;       // the first rename happened
        bool freshInPlace;    // the second rename happened
        bool keysInPlace;     // the third rename happened
        const char *keys;     // the project file afterwards
        const char *data;     // what the data folder holds afterwards
    };
    // The second rename decides the direction. Before it, recovery goes back to the old keys and
    // data; once the new data folder is in place, the new keys are moved in to match it, so old
    // and new are never mixed.
    const Case cases[] = {
        {"before the first rename", false, false, false, "[General]\nVersion=200\nold", "old data"},
        {"after the first rename", true, false, false, "[General]\nVersion=200\nold", "old data"},
        {"after the second rename", true, true, false, "[General]\nVersion=200\nnew", "new data"},
        {"after the last rename", true, true, true, "[General]\nVersion=200\nnew", "new data"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = TestEnv::makeTempDir(QStringLiteral("recovery"));
        const QString project = folder + QStringLiteral("/p.TavorinProject");
        const QString data = folder + QStringLiteral("/p.ostreldata");
        const QString aside = folder + QStringLiteral("/.p.ostreldata.old.Ab12Cd");
        const QString fresh = folder + QStringLiteral("/.p.ostreldata.Xy34Zw");
        const QString keys = folder + QStringLiteral("/.p.Qr56St");
        // The new keys lie either under the project's name or still under the temporary one; the
        // old project file exists only in the latter case.
        writeFile(c.keysInPlace ? project : keys, "[General]\nVersion=200\nnew");
        if (!c.keysInPlace)
            writeFile(project, "[General]\nVersion=200\nold");
        writeFile((c.freshInPlace ? data : fresh) + QStringLiteral("/CMap0000.dat"), "new data");
        // The old data is under the aside name once the first rename is done, otherwise still in
        // place. After the second rename both the old and the new folder exist.
        if (c.dataAside)
            writeFile(aside + QStringLiteral("/CMap0000.dat"), "old data");
        else
            writeFile(data + QStringLiteral("/CMap0000.dat"), "old data");
        // Someone else's hidden files stay, also one that fits the pattern.
        writeFile(folder + QStringLiteral("/.q.Qr56St"), "other");
        // "backup" has six characters like a save's random ending, so the name alone would match.
        // Its content is no project keys, and the file must stay.
        writeFile(folder + QStringLiteral("/.p.backup"), "my notes");

        RecoverInterruptedProjectSave(project);
        QFile keysFile(project), dataFile(data + QStringLiteral("/CMap0000.dat"));
        ASSERT_TRUE(keysFile.open(QIODevice::ReadOnly));
        ASSERT_TRUE(dataFile.open(QIODevice::ReadOnly));
        EXPECT_EQ(keysFile.readAll(), QByteArray(c.keys));
        EXPECT_EQ(dataFile.readAll(), QByteArray(c.data));
        // The aside folder, the fresh folder and the temporary keys must be gone, whichever way
        // the recovery went; the two foreign files remain.
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
                  QStringList({".p.backup", ".q.Qr56St", "p.TavorinProject", "p.ostreldata"}));
    }
}

// What a save cut at any other point leaves: key files that QSettings had not
// filled yet, its lock and its own temporary beside them, and the keys of a
// first save that had renamed its data folder into place. Files of the user's
// and of other projects stay, also those that fit a pattern.
TEST(ProjectRecovery, LeftoversOfEveryStepAreSweptAndOtherFilesStay)
{
    // The files a cut save left, the state of the project file beside them, and the keys expected
    // afterwards. The data folder itself is present in each case.
    struct Case
    {
        const char *name;
        std::vector<std::pair<const char *, const char *>> files;  // left by the cut save
        bool projectThere;
        bool keysOlderThanProject;
        const char *keys;  // the project file afterwards, nullptr: none
    };
    const char *oldKeys = "[General]\nVersion=200\nold";
    const char *newKeys = "[General]\nVersion=200\nnew";
    // A complete key file is not enough to be taken over. With a fresh data folder still waiting,
    // or with a project file newer than it, the old keys stay; where no project file exists and
    // the data folder is in place, it becomes the project file.
    const std::vector<Case> cases = {
        {"the key file made, nothing else", {{".p.Ab12Cd", ""}}, true, false, oldKeys},
        {"QSettings cut before its rename",
         {{".p.Ab12Cd", ""}, {".p.Ab12Cd.lock", "4242\napp\nhost\n"}, {".p.Ab12Cd.Xy34Zw", "[General]\nIs"},
          {".p.ostreldata.Ef56Gh/CMap0000.dat", "new data"}},
         true, false, oldKeys},
        {"QSettings cut before unlocking",
         {{".p.Ab12Cd", newKeys}, {".p.Ab12Cd.lock", "4242\napp\nhost\n"},
          {".p.ostreldata.Ef56Gh/CMap0000.dat", "new data"}},
         true, false, oldKeys},
        {"a lock left by an earlier recovery", {{".p.Ab12Cd.lock", "4242\napp\nhost\n"}}, true, false, oldKeys},
        {"a first save cut before its keys' rename", {{".p.Ab12Cd", newKeys}}, false, false, newKeys},
        {"keys a later save outdated", {{".p.Ab12Cd", newKeys}}, true, true, oldKeys},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = TestEnv::makeTempDir(QStringLiteral("leftovers"));
        const QString project = folder + QStringLiteral("/p.TavorinProject");
        writeFile(folder + QStringLiteral("/p.ostreldata/CMap0000.dat"), "data");
        if (c.projectThere)
            writeFile(project, oldKeys);
        for (const auto &[name, bytes] : c.files)
            writeFile(folder + QLatin1Char('/') + QLatin1String(name), bytes);
        // Set back by a day after the project file was written, so the order of the two times is
        // clear whatever the file system's resolution. Qt sets file times on an open file only.
        if (c.keysOlderThanProject) {
            QFile keys(folder + QStringLiteral("/.p.Ab12Cd"));
            ASSERT_TRUE(keys.open(QIODevice::ReadWrite));
            ASSERT_TRUE(keys.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
        }
        // Not the save's: the user's files, one of them named like a key
        // file, and another project's key file with its temporary.
        writeFile(folder + QStringLiteral("/.p.backup"), "my notes");
        // Fits the key file's name pattern exactly, but holds notes instead of keys: the name
        // alone must not condemn a file.
        writeFile(folder + QStringLiteral("/.p.Mn78Op"), "my notes too");
        // Key file of a project called "p.backup". Read from the side of "p", the second name
        // looks like the temporary that QSettings makes beside the key file ".p.backup", yet both
        // must survive.
        writeFile(folder + QStringLiteral("/.p.backup.Qr56St"), newKeys);
        writeFile(folder + QStringLiteral("/.p.backup.Qr56St.Uv90Wx"), newKeys);

        RecoverInterruptedProjectSave(project);
        // In the order of the listing: the names with a leading dot first, then the project's own.
        // Index 4 puts the project file before the data folder, since a capital T sorts ahead of a
        // small o.
        QStringList expected = {".p.Mn78Op", ".p.backup", ".p.backup.Qr56St", ".p.backup.Qr56St.Uv90Wx",
                                "p.ostreldata"};
        if (c.keys)
            expected.insert(4, "p.TavorinProject");
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
                  expected);
        QFile keysFile(project);
        if (c.keys) {
            ASSERT_TRUE(keysFile.open(QIODevice::ReadOnly));
            EXPECT_EQ(keysFile.readAll(), QByteArray(c.keys));
        }
    }
}
