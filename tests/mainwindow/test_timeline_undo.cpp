// Undo points through the main window with the real timeline dock: the files
// of a point, taking it back, the clean-up to the maximum count with
// renumbering, the dock's own counting, deletion and free-space figure, the
// View entries of the timeline and compare docks through undo loads, and a
// project that reopens without the session's points.
#include <gtest/gtest.h>

#include <optional>

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>

#include <mutex>

#include <sys/statvfs.h>

#include "app/HDRProgressThread.h"
#include "dispatch/kernel_table.h"
#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "exposure/CExposureSeries.h"
#include "exposure/exposure_services.h"
#include "exposure/series_services.h"
#include "mainwindow/HDRMainWindow.h"
#include "mainwindow/project_paths.h"
#include "tests/common/test_env.h"
#include "tests/support/quiet_window_services.h"
#include "tools/HDRTimelineDockWidget.h"
#include "tests/support/cpu_engine_once.h"

namespace {

QString photo(const char *name)
{
    return TestEnv::testDataDir() + QStringLiteral("/brackets/Flowers/") + QString::fromLatin1(name);
}

// Creates missing parent folders, since tests put files straight into undo folders that may not
// exist yet. WriteOnly by itself truncates a file that is already there.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A missing file reads as empty, so comparing it with expected content fails without a separate
// existence check.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs real windows with their questions answered by hooks. The hooks and the engine's flags are
// process-wide, so SetUp sets them before a window exists and TearDown puts them back.
class TimelineUndoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestEnv::initCpuEngineOnce();
        HDRMainWindow::s_askRecoverProject = [](QWidget *) { return false; };
        // Agrees to each question and keeps only its title, which lets a test check that the user
        // was asked and how often.
        HDRMainWindow::s_messageBox = [this](int, const QString &title, const QString &, const QString &,
                                             const QString &) {
            questions << title;
            return true;
        };
        // Reads m_limit when called, so a test can lower the limit just by assigning the member.
        HDRMainWindow::s_undoLevelLimit = [this] { return m_limit; };
        // With no margin to keep free, the clean-up depends less on how full the drive of the test
        // machine is.
        HDRMainWindow::s_undoSafetyMarginGiB = [] { return 0.0; };
        m_quiet.emplace();
        MP_UI_SetAskSaveProject(0);
    }
    void TearDown() override
    {
        HDRMainWindow::s_askRecoverProject = nullptr;
        HDRMainWindow::s_messageBox = nullptr;
        HDRMainWindow::s_undoLevelLimit = nullptr;
        HDRMainWindow::s_undoSafetyMarginGiB = nullptr;
        m_quiet.reset();
        MP_UI_SetAskSaveProject(1);
        // One test turns undo-save on and another requires it to be off at its start.
        MP_UI_SetUndoSave(0);
    }
    // Undo folders of an earlier test in this process's home go first.
    static void clearUndoFolders(const QString &settings)
    {
        // Removing a folder that does not exist does no harm, so temp0 to temp11 are tried without
        // looking first.
        for (int n = 0; n < 12; ++n)
            QDir(settings + QStringLiteral("temp%1").arg(n)).removeRecursively();
    }
    // Gives null when the dock is missing or of another type; tests that depend on it assert this
    // first.
    static HDRTimelineDockWidget *timeline(HDRMainWindow &w)
    {
        return dynamic_cast<HDRTimelineDockWidget *>(w.timelineDock());
    }

    // High enough that no clean-up starts unless a test lowers it.
    int m_limit = 134217727;
    QStringList questions;
    std::optional<TestEnv::QuietWindowServices> m_quiet;
};

TEST_F(TimelineUndoTest, UndoPointFilesAndTakingItBack)
{
    HDRMainWindow w(0, QString(), QStringLiteral("Linux"));
    const QString s = w.getSettingsPath();
    clearUndoFolders(s);
    // Set to a value other than the default so that the check after setUndo can tell whether the
    // flag was restored.
    MP_UI_SetUndoSave(1);
    w.loadImage(photo("Flowers2.jpg"), true);
    ASSERT_NE(w.exposureSeries(), nullptr);
    ASSERT_NE(timeline(w), nullptr);
    // Enabled by hand for the same purpose: saving the undo copy must not leave the action
    // disabled.
    w.action("saveProjectAct")->setEnabled(true);

    w.setUndo();
    // The level is the index of the newest point, so the first point gives 0 and -1 means there is
    // none.
    EXPECT_EQ(w.undoLevel(), 0);
    EXPECT_TRUE(w.action("getUndoAct")->isEnabled());
    EXPECT_EQ(timeline(w)->entryCount(), 1);
    EXPECT_TRUE(timeline(w)->isHighlighted(0));
    EXPECT_EQ(w.changeCount(), 2);
    // The flags and names swapped for the copy are back.
    EXPECT_EQ(MP_UI_GetUndoSave(), 1);
    EXPECT_TRUE(w.projectFileName().isEmpty());
    EXPECT_TRUE(w.action("saveProjectAct")->isEnabled());

    const QString folder = s + QStringLiteral("temp0/");
    // A preview of 160 by 120 pixels with three 16-bit channels: 160 * 120 * 3 * 2 = 115200 bytes.
    EXPECT_EQ(QFileInfo(folder + QStringLiteral("undo.dat")).size(), 115200);
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("undo.png")).isFile());
    EXPECT_FALSE(QSettings(folder + QStringLiteral("datetime.ini"), QSettings::IniFormat)
                     .value(QStringLiteral("datetime"))
                     .toString()
                     .isEmpty());
    EXPECT_TRUE(QSettings(folder + QStringLiteral("undo.TavorinProject"), QSettings::IniFormat)
                    .value(QStringLiteral("IsActualProjectUndo"))
                    .toBool());
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("undo.ostreldata/CMap0000.dat")).isFile());
    // The copy holds the picture data but no list of undo points, even with undo-save switched on.
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("undo.ostreldata/timeline.ini")));

    // Loads the copy back, then drops the point together with its folder and its timeline entry.
    w.getUndo();
    EXPECT_EQ(w.undoLevel(), -1);
    EXPECT_FALSE(w.action("getUndoAct")->isEnabled());
    EXPECT_FALSE(QFileInfo::exists(s + QStringLiteral("temp0")));
    EXPECT_EQ(timeline(w)->entryCount(), 0);
    // Fetched from the window again, because loading the copy may have replaced the series.
    ASSERT_NE(w.exposureSeries(), nullptr);
    EXPECT_EQ(w.exposureSeries()->m_exposures.size(), 1);
    // The work must not take over the name of the undo copy it was loaded from.
    EXPECT_TRUE(w.projectFileName().isEmpty());
}

// Undo points stay with the session: the program never turns undo-save on
// (the options' box is stored only), so a saved project brings none along
// and reopens with an empty timeline and nothing to take back.
TEST_F(TimelineUndoTest, AProjectIsReopenedWithoutTheSessionsUndoPoints)
{
    const QString path = TestEnv::makeTempDir(QStringLiteral("timeline")) + QStringLiteral("/Punkt.TavorinProject");
    {
        HDRMainWindow w(0, QString(), QStringLiteral("Linux"));
        clearUndoFolders(w.getSettingsPath());
        ASSERT_EQ(MP_UI_GetUndoSave(), 0);
        w.loadImage(photo("Flowers2.jpg"), true);
        w.setUndo();
        ASSERT_EQ(w.undoLevel(), 0);
        ASSERT_TRUE(w.saveProjectTo(path));
    }
    const QString data = ProjectPathsOf(path).dataFolder;
    // Neither the list of points nor the folder of the point made above was saved with the
    // project.
    EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("/timeline.ini")));
    EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("/temp0")));

    HDRMainWindow reopened(0, QString(), QStringLiteral("Linux"));
    ASSERT_TRUE(reopened.openProject(path));
    EXPECT_EQ(reopened.undoLevel(), -1);
    EXPECT_FALSE(reopened.action("getUndoAct")->isEnabled());
    EXPECT_EQ(timeline(reopened)->entryCount(), 0);
    EXPECT_TRUE(reopened.action("setUndoAct")->isEnabled());
    clearUndoFolders(reopened.getSettingsPath());
}

TEST_F(TimelineUndoTest, MissingUndoCopyKeepsTheWork)
{
    HDRMainWindow w(0, QString(), QStringLiteral("Linux"));
    clearUndoFolders(w.getSettingsPath());
    w.loadImage(photo("Flowers2.jpg"), true);
    w.setUndo();
    ASSERT_EQ(w.undoLevel(), 0);
    // Only the project file of the copy is removed; the folder and its preview stay, so the point
    // still looks complete in the timeline.
    QFile::remove(w.getSettingsPath() + QStringLiteral("temp0/undo.TavorinProject"));
    // Keeping the pointer allows an identity check: the same series afterwards means the failure
    // was noticed before the current work was discarded.
    CExposureSeries *series = w.exposureSeries();
    w.getUndo();
    EXPECT_EQ(w.exposureSeries(), series);  // not reset
    EXPECT_EQ(w.undoLevel(), 0);
    EXPECT_EQ(timeline(w)->entryCount(), 1);
    // The flag has to come down on failure too. Left set, it would make the next clearEntries keep
    // the entries, as the dock test below shows.
    EXPECT_FALSE(timeline(w)->isLoadingEntry());
}

TEST_F(TimelineUndoTest, MaximumFivePlusASixthLeavesFiveRenumbered)
{
    m_limit = 5;
    HDRMainWindow w(0, QString(), QStringLiteral("Linux"));
    const QString s = w.getSettingsPath();
    clearUndoFolders(s);
    w.loadImage(photo("Flowers2.jpg"), true);
    // Each point is marked with its number in the order of creation. The level is read after
    // setUndo, so the sixth marker goes into temp4, where the newest point ends up after the
    // clean-up.
    for (int k = 1; k <= 6; ++k) {
        w.setUndo();
        writeFile(s + QStringLiteral("temp%1/marker").arg(w.undoLevel()), QByteArray::number(k));
    }
    // Six points raise one question, so the first five fit the limit without asking.
    EXPECT_EQ(questions, QStringList{QStringLiteral("Undo-Speicherplatz")});
    EXPECT_EQ(w.undoLevel(), 4);
    EXPECT_EQ(timeline(w)->entryCount(), 5);
    EXPECT_EQ(timeline(w)->lastIndex(), 4);
    // Point 1 is gone and the others moved down by one: temp0 holds marker 2 and temp4 holds
    // marker 6.
    for (int n = 0; n <= 4; ++n)
        EXPECT_EQ(readFile(s + QStringLiteral("temp%1/marker").arg(n)), QByteArray::number(n + 2)) << n;
    EXPECT_FALSE(QFileInfo::exists(s + QStringLiteral("temp5")));
}

TEST_F(TimelineUndoTest, DockCountsDeletesAndKeepsEntriesDuringALoad)
{
    HDRMainWindow w(0, QString(), QStringLiteral("Linux"));
    const QString s = w.getSettingsPath();
    clearUndoFolders(s);
    HDRTimelineDockWidget *dock = timeline(w);
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(dock->windowTitle(), QStringLiteral("Timeline Window"));
    std::vector<unsigned short> thumb(160 * 120 * 3, 30000);
    // Makes 13 entries without going through setUndo. Each folder gets its own letter, 'a' for
    // temp0 up to 'm' for temp12, so that later moves can be traced.
    for (int n = 0; n <= 12; ++n) {
        writeFile(s + QStringLiteral("temp%1/undo.dat").arg(n), QByteArray(1000, char('a' + n)));
        dock->addEntry(thumb.data(), 160, 120, n, QStringLiteral("point %1").arg(n), true);
    }
    // The entries were added to the dock directly, so the window has to be told its level.
    w.setUndoLevel(12);
    // 13 entries with at most 10 allowed leave 3 to remove; below the limit the result is -1, not
    // 0.
    EXPECT_EQ(dock->entriesToRemove(10, 0.0), 3);
    EXPECT_EQ(dock->entriesToRemove(20, 0.0), -1);
    EXPECT_TRUE(dock->isHighlighted(12));
    EXPECT_FALSE(dock->isHighlighted(11));
    EXPECT_TRUE(dock->windowTitle().startsWith(QStringLiteral("Timeline Window - 13 Undo-Einträge")));
    // The free figure is the room this user has on the drive (f_bavail).
    const QRegularExpressionMatch free =
        QRegularExpression(QStringLiteral("\\(([0-9.]+) GB verfügbar\\)$")).match(dock->windowTitle());
    ASSERT_TRUE(free.hasMatch()) << dock->windowTitle().toStdString();
    struct statvfs volume = {};
    ASSERT_EQ(statvfs(QFile::encodeName(s).constData(), &volume), 0);
    // The tolerance allows for rounding in the title and for other programs using the drive
    // between the two measurements.
    EXPECT_NEAR(free.captured(1).toDouble(),
                double(volume.f_bavail) * double(volume.f_frsize) / (1024.0 * 1024.0 * 1024.0), 0.1);

    // Deleting the oldest entry removes folder 'a' and moves the rest down, so temp0 holds 'b' and
    // temp11 holds 'm'. The dock lowers the window's level from 12 to 11 as well.
    dock->deleteEntry(0);
    EXPECT_EQ(dock->entryCount(), 12);
    EXPECT_EQ(dock->lastIndex(), 11);
    EXPECT_EQ(w.undoLevel(), 11);
    EXPECT_EQ(readFile(s + QStringLiteral("temp0/undo.dat")), QByteArray(1000, 'b'));
    EXPECT_EQ(readFile(s + QStringLiteral("temp11/undo.dat")), QByteArray(1000, 'm'));
    EXPECT_FALSE(QFileInfo::exists(s + QStringLiteral("temp12")));
    // The caption moves with its entry and is not renumbered.
    EXPECT_EQ(dock->entryCaption(0), QStringLiteral("point 1"));

    // The oldest go until ten remain; the newest is never removed.
    dock->removeOldestEntries(10, 0.0, 2);
    EXPECT_EQ(dock->entryCount(), 10);
    EXPECT_EQ(readFile(s + QStringLiteral("temp0/undo.dat")), QByteArray(1000, 'd'));

    dock->setLoadingEntry(true);
    // While an entry is loading, clearing keeps the entries but resets the last index and uses up
    // the flag. This lets the timeline survive the reset inside an undo load; the second call
    // below then really empties it.
    dock->clearEntries();
    EXPECT_EQ(dock->entryCount(), 10);
    EXPECT_EQ(dock->lastIndex(), -1);
    EXPECT_FALSE(dock->isLoadingEntry());
    dock->clearEntries();
    EXPECT_EQ(dock->entryCount(), 0);
    EXPECT_EQ(dock->windowTitle(), QStringLiteral("Timeline Window"));
    clearUndoFolders(s);
}

// The compare and timeline docks go with their View entries: the reset inside
// an undo load hides them, and the loaded work shows them again as checked,
// so that one click on an entry always changes its dock.
TEST_F(TimelineUndoTest, ViewEntriesStayInStepWithTheirDocksThroughUndoLoads)
{
    HDRMainWindow w(0, QString(), QStringLiteral("Linux"));
    clearUndoFolders(w.getSettingsPath());
    // A dock counts as visible only when its window is shown, so the checks below need this.
    w.show();
    w.loadImage(photo("Flowers2.jpg"), true);
    ASSERT_NE(w.exposureSeries(), nullptr);
    QDockWidget *compare = w.findChild<QDockWidget *>(QStringLiteral("compare_window"));
    ASSERT_NE(compare, nullptr);
    const struct
    {
        QAction *action;
        QDockWidget *dock;
    } views[] = {{w.action("compareWindowAct"), compare}, {w.action("timelineAct"), timeline(w)}};
    // Pending events are handled first so that delayed showing or hiding has taken effect. Action
    // and dock are then checked against the same value, which catches the two drifting apart.
    const auto expectShown = [&](bool shown, const char *when) {
        QApplication::processEvents();
        for (const auto &v : views) {
            EXPECT_EQ(v.action->isChecked(), shown) << when << " " << v.dock->objectName().toStdString();
            EXPECT_EQ(v.dock->isVisible(), shown) << when << " " << v.dock->objectName().toStdString();
        }
    };
    for (const auto &v : views)
        v.action->trigger();
    expectShown(true, "opened");
    // Two points are enough for three loads: loading from the dock keeps its entry, while each
    // getUndo uses one up.
    w.setUndo();
    w.setUndo();
    ASSERT_EQ(timeline(w)->entryCount(), 2);

    // Loading the older entry from the dock, then taking the newest back.
    timeline(w)->entryLoadButton(0)->click();
    ASSERT_EQ(timeline(w)->entryCount(), 2);
    expectShown(true, "entry loaded");
    w.getUndo();
    expectShown(true, "undo point taken back");

    // One click hides, the next shows again.
    for (const bool shown : {false, true}) {
        for (const auto &v : views)
            v.action->trigger();
        expectShown(shown, shown ? "shown again" : "hidden");
    }
    // Closed by its own button, a dock unchecks its entry.
    for (const auto &v : views)
        v.dock->close();
    expectShown(false, "closed");
    // Takes back the last point with both docks closed; the load must restore that state and not
    // open them.
    w.getUndo();
    expectShown(false, "undo point taken back while closed");
    clearUndoFolders(w.getSettingsPath());
}

} // namespace
