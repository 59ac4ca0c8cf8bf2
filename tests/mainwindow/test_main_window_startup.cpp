// The main window's start-up and close steps: usage statistics, link file,
// family products, the welcome window's "ShowAlways", tool tips, the discard
// question, the shortcut manager lent to the tool windows, the downloads and
// the bulk buffer files.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTextBrowser>
#include <QTimer>
#include <QPointer>
#include <QSettings>

#include <cstring>
#include <functional>
#include <vector>

#include "app/HDRShortcutWindow.h"
#include "app/FileDownloader.h"
#include "app/HDRStatistic.h"
#include "app/HDRStatisticWindow.h"
#include "app/HDRWelcomeWindow.h"
#include "engine/engine_settings.h"
#include "gui/CComboBox.h"
#include "mainwindow/HDRMainWindow.h"
#include "raw/CRawModule.h"
#include "raw/HDRRawformatWindow.h"
#include "tests/common/test_env.h"

namespace {

// Fixture for the start-up tests. GoogleTest builds a new instance per test, and the tests create
// their main windows in the body, so SetUp has prepared the folders and settings before a window
// is constructed, and the windows are gone again before TearDown runs. Whatever a test wants a
// start to find must be written before it constructs the window.
class MainWindowStartupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_work = TestEnv::makeTempDir(QStringLiteral("work"));
        // Read before setCurrent() below changes it, otherwise TearDown would return to the
        // temporary folder.
        m_oldCurrent = QDir::currentPath();
        TestEnv::copySystemPresets(m_work);
        QDir::setCurrent(m_work);
        // Answers the recover question with no, so the start doesn't depend on someone at the
        // screen.
        HDRMainWindow::s_askRecoverProject = [](QWidget *) { return false; };
        // This folder lies under the home directory, not in the temporary one, so its files
        // outlive a test. Without the removal below, a ShowAlways=false or a start count left by
        // one test would be found by the next.
        QDir().mkpath(settingsPath());
        for (const char *file : {"statistic.ini", "welcome.ini", "options.ini", "selectedexternal.ini"})
            QFile::remove(settingsPath() + QString::fromLatin1(file));
        // Removed but not created again: tests start without family products unless they make the
        // folder themselves.
        QDir(familyFolder()).removeRecursively();
    }
    void TearDown() override
    {
        // Both hooks are static and outlast the window. The discard hook in particular can hold a
        // lambda that captures a test's locals by reference, so it must not stay set once that
        // test is over.
        HDRMainWindow::s_askRecoverProject = nullptr;
        HDRMainWindow::s_askDiscardChanges = nullptr;
        MP_UI_SetAskSaveProject(m_oldAsk);
        QDir::setCurrent(m_oldCurrent);
    }
    // The trailing slash matters: callers append the file name directly.
    static QString settingsPath() { return QDir::homePath() + QStringLiteral("/Tavorin Vantix 1/"); }
    static QString familyFolder() { return QDir::homePath() + QStringLiteral("/Vantix Series/"); }
    // Stores one key in an INI file. The QSettings object is destroyed on return, which writes the
    // change out, so a window constructed afterwards finds it.
    static void writeIni(const QString &path, const QString &key, const QVariant &value)
    {
        QSettings s(path, QSettings::IniFormat);
        s.setValue(key, value);
    }

    QString m_work, m_oldCurrent;
    // Initialised with the fixture object, ahead of SetUp and the test body, so it holds the value
    // from before the test's own MP_UI_SetAskSaveProject calls.
    int m_oldAsk = MP_UI_GetAskSaveProject();
};

// Counts the tool-tip events that reach it.
class ToolTipCounter : public QWidget
{
public:
    int count = 0;

protected:
    // Counts on delivery and then passes the event on. An event that a filter consumes earlier
    // doesn't get here, so a count of 0 means the tip was suppressed on its way.
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::ToolTip)
            ++count;
        return QWidget::event(e);
    }
};

TEST_F(MainWindowStartupTest, StatisticsCountTheStartButNotItsOwnLayoutReset)
{
    // Starts from false, so the true expected after the reset can only come from the reset.
    writeIni(settingsPath() + "welcome.ini", "ShowAlways", false);
    HDRMainWindow window(0, QString(), QString());
    ASSERT_NE(window.usageStatistic(), nullptr);
    // SetUp removed statistic.ini, so counting begins at zero and this construction is the one
    // start.
    EXPECT_EQ(window.usageStatistic()->value("m_iProgramStarted"), 1);
    EXPECT_EQ(window.usageStatistic()->value("m_iWindowsResetted"), 0);
    EXPECT_FALSE(window.welcomeWindow()->isShowAlways());

    // "Fenster zurücksetzen": one reset counted, the welcome window shows again.
    window.action("restoreDefaultWindowStateAct")->trigger();
    EXPECT_EQ(window.usageStatistic()->value("m_iWindowsResetted"), 1);
    EXPECT_TRUE(window.welcomeWindow()->isShowAlways());
    // The results are checked twice, in the live objects and through separate QSettings objects,
    // so a change kept only in memory would fail.
    EXPECT_TRUE(QSettings(settingsPath() + "welcome.ini", QSettings::IniFormat).value("ShowAlways").toBool());
    EXPECT_EQ(QSettings(settingsPath() + "statistic.ini", QSettings::IniFormat).value("m_iWindowsResetted").toInt(), 1);
}

TEST_F(MainWindowStartupTest, LinkFileCaptionEndsTheTitle)
{
    {
        // The inner scope destroys this window before the link file is written; it shows the plain
        // title that the second window's title is compared with.
        HDRMainWindow window(0, QString(), QString());
        EXPECT_TRUE(window.captionSuffix().isEmpty());
        EXPECT_TRUE(window.windowTitle().endsWith("V1.12.02741")) << window.windowTitle().toStdString();
    }
    QDir(m_work).mkpath("settings");
    // The suffix is the caption with a separator in front: "Sonderedition" becomes " -
    // Sonderedition", placed directly behind the version number.
    writeIni(m_work + "/settings/link_ostrel.ini", "captiontext", "Sonderedition");
    HDRMainWindow window(0, QString(), QString());
    EXPECT_EQ(window.captionSuffix(), " - Sonderedition");
    EXPECT_TRUE(window.windowTitle().endsWith("V1.12.02741 - Sonderedition")) << window.windowTitle().toStdString();
}

TEST_F(MainWindowStartupTest, FamilyProductsFillTheComboBoxAndTheStoredChoiceIsSelected)
{
    QDir().mkpath(familyFolder());
    // Installed products: Path/Display_Name is an executable file.
    const QString install = TestEnv::makeTempDir(QStringLiteral("products"));
    for (const char *name : {"Alpha", "Beta"}) {
        QFile program(install + QStringLiteral("/") + QLatin1String(name));
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
        program.close();
        // The file is empty; only its existence and the owner's execute permission matter here.
        program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    auto product = [&](const char *file, const char *name) {
        writeIni(familyFolder() + QLatin1String(file), "Display_Name", QLatin1String(name));
        writeIni(familyFolder() + QLatin1String(file), "Path", install);
    };
    // B is written before A on purpose. The expected names follow the file names, not the order of
    // writing: A gives Alpha, B gives Beta, C drops out and D gives the second Beta.
    product("B product.ini", "Beta");
    product("A product.ini", "Alpha");
    writeIni(familyFolder() + "C product.ini", "Path", "/opt/c");  // registered, not installed
    product("D product.ini", "Beta");
    // "Beta" matches index 1 and index 2, which lets the test tell a first match from a last one.
    writeIni(settingsPath() + "selectedexternal.ini", "Selected", "Beta");
    HDRMainWindow window(0, QString(), QString());
    EXPECT_EQ(window.familyProductNames(), QStringList({"Alpha", "Beta", "Beta"}));
    ASSERT_EQ(window.familyComboBox()->count(), 3);
    EXPECT_EQ(window.familyComboBox()->currentIndex(), 2);  // the last match

    // Nothing stored, or a name that is not installed: the first product.
    writeIni(settingsPath() + "selectedexternal.ini", "Selected", "Gamma");
    // The changed selection is checked with a second window, since the first was constructed with
    // "Beta" stored.
    HDRMainWindow other(0, QString(), QString());
    EXPECT_EQ(other.familyComboBox()->currentIndex(), 0);
}

// A shown window torn down: the family combo box (in no tool bar) goes with
// it, and the docks hidden by the teardown reach no slot of the window (the
// sanitizer build checks the latter).
TEST_F(MainWindowStartupTest, TeardownTakesTheFamilyComboBoxAlong)
{
    // Created on the heap so that the teardown happens at the explicit delete, with the QPointer
    // still in scope to be checked afterwards.
    auto *window = new HDRMainWindow(0, QString(), QString());
    window->show();
    QApplication::processEvents();
    // QPointer turns null when its object is destroyed, so the check after the delete doesn't
    // touch freed memory.
    QPointer<QComboBox> box = window->familyComboBox();
    ASSERT_FALSE(box.isNull());
    delete window;
    EXPECT_TRUE(box.isNull());
}

TEST_F(MainWindowStartupTest, ToolTipsFollowTheOptionsBox)
{
    // The stored check state reads back as a boolean: any non-zero is on.
    for (const auto &[state, shown] : {std::pair{2, true}, std::pair{0, false}, std::pair{1, true}}) {
        writeIni(settingsPath() + "options.ini", "ToolTips/enabled", state);
        // The setting is written first and a new window constructed for each state, so each round
        // tests what a start reads. State 1 guards against a comparison with the checked value 2
        // alone.
        HDRMainWindow window(0, QString(), QString());
        ToolTipCounter widget;
        QHelpEvent help(QEvent::ToolTip, QPoint(1, 1), QPoint(1, 1));
        // sendEvent() delivers synchronously, so the count is final when it returns.
        QApplication::sendEvent(&widget, &help);
        EXPECT_EQ(widget.count, shown ? 1 : 0) << "state " << state;
    }
}

TEST_F(MainWindowStartupTest, DiscardQuestionOnCloseWithUnsavedChanges)
{
    int asked = 0;
    int answer = -1;
    // Captures answer by reference, so the test can change the reply between two closes without
    // setting the hook again. Here -1 keeps the window open and 1 lets it close.
    HDRMainWindow::s_askDiscardChanges = [&](QWidget *) {
        ++asked;
        return answer;
    };
    HDRMainWindow window(0, QString(), QString());
    // Only an accepted close tells the program to take no further files.
    int closings = 0;
    QObject::connect(&window, &HDRMainWindow::closing, [&closings] { ++closings; });
    window.show();
    // No changes yet (save action disabled): closed without a question.
    MP_UI_SetAskSaveProject(1);
    EXPECT_TRUE(window.close());
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(closings, 1);

    window.show();
    // From here a close has to ask. With answer at -1 the close is refused: asked goes from 0 to 1
    // and closings stays at 1. With answer at 1 it is accepted, and both counters reach 2.
    window.seriesMergeStarted();  // the project has changed
    EXPECT_FALSE(window.close());  // "Nein"
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(closings, 1);
    answer = 1;
    EXPECT_TRUE(window.close());
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(closings, 2);

    // The core's save question switched off: no question.
    window.show();
    MP_UI_SetAskSaveProject(0);
    EXPECT_TRUE(window.close());
    // Still 2 from the closes above, so this one went through without calling the hook.
    EXPECT_EQ(asked, 2);
}

TEST_F(MainWindowStartupTest, ShortcutManagerLentToTheToolWindowsListWindowLast)
{
    HDRMainWindow window(0, QString(), QString());
    const QStringList order = {"geometry_painter_window", "stencil_painter_window", "history_window",
                               "raw_adjust_window", "HDRalgorithmbrowser", "crop_window",
                               "crop_window_es", "selective_painter_window", "super_resolution_compare_window"};
    EXPECT_EQ(window.shortcutLendOrder(), order);
    // The camera list takes no shortcuts: it is built hidden and only runs
    // from its menu entry.
    EXPECT_EQ(window.getHomePath(), QDir::homePath());
    auto *rawformat = window.findChild<HDRRawformatWindow *>("Rawformat window");
    ASSERT_NE(rawformat, nullptr);
    EXPECT_FALSE(rawformat->isVisible());
    // As a child of the main window it is also destroyed with it.
    EXPECT_EQ(rawformat->parent(), &window);
    // The RAW adjustment module is the real one, built hidden.
    CRawModule *rawModule = window.findChild<CRawModule *>("raw_adjust_window");
    ASSERT_NE(rawModule, nullptr);
    // The lookup by object name and the accessor must lead to the same object, so a second module
    // under that name can't go unnoticed.
    EXPECT_EQ(rawModule, window.rawModuleWindow());
    EXPECT_FALSE(rawModule->isVisible());
    // The list is built from the manager before it goes: it holds the main
    // window's own keys.
    HDRShortcutWindow *list = window.shortcutWindow();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->objectName(), "shortcut_window");
    EXPECT_TRUE(list->listHtml().contains("[Menu]aboutAct") || list->listHtml().contains("Category [Menu]"));
    EXPECT_FALSE(list->listHtml().isEmpty());
}

TEST_F(MainWindowStartupTest, DownloadsOnlyWithAServer)
{
    {
        HDRMainWindow window(0, QString(), QString());
        EXPECT_TRUE(window.findChildren<FileDownloader *>().isEmpty());
    }
    // A local port nobody listens on: the requests fail at once, off the network.
    qputenv("TV_DOWNLOAD_SERVER", "http://127.0.0.1:9/vantix/int/");
    {
        HDRMainWindow window(0, QString(), QString());
        // The downloaders are children of the window, so leaving the scope also ends the pending
        // requests' owners before the variable is changed back.
        EXPECT_EQ(window.findChildren<FileDownloader *>().size(), 3);
    }
    // The environment belongs to the whole process; left set, this address would also apply to
    // windows in later tests.
    qputenv("TV_DOWNLOAD_SERVER", "");
}

TEST_F(MainWindowStartupTest, BulkBufferFilesRoundTrip)
{
    HDRMainWindow window(0, QString(), QString());
    const QString dir = TestEnv::makeTempDir("buffers") + "/";
    // The compression setting is shared by the whole core, not held by the window, so the old
    // value is kept and put back at the end.
    const int oldCompression = MP_UI_GetBufferCompression();
    for (int compression : {0, 1}) {
        MP_UI_SetBufferCompression(compression);
        // A buffer takes width * height * bpp bytes, with bpp counted in bytes here: 7 * 5 * 6 =
        // 210 and 3 * 9 * 2 = 54. The sizes differ so that mixed-up entries show.
        std::vector<uint8_t> a(7 * 5 * 6), b(3 * 9 * 2);
        for (size_t i = 0; i < a.size(); ++i)
            a[i] = uint8_t(i * 7 + 1);
        for (size_t i = 0; i < b.size(); ++i)
            b[i] = uint8_t(i * 3 + 2);
        QString names[3] = {dir + "a.dat", dir + "skipped.dat", dir + "b.dat"};
        // A null entry in the middle is skipped: no file is made, the result is still 0, and the
        // entry after it must keep its own name and size.
        void *buffers[3] = {a.data(), nullptr, b.data()};
        int widths[3] = {7, 1, 3}, heights[3] = {5, 1, 9}, bpp[3] = {6, 6, 2};
        ASSERT_EQ(window.MT_SaveDataBuffer(3, names, buffers, widths, heights, bpp), 0);
        EXPECT_FALSE(QFile::exists(names[1]));
        // Compares two truth values. Uncompressed, the file must be exactly 210 bytes; compressed,
        // its size must differ from that.
        EXPECT_EQ(QFile(names[0]).size() == qint64(a.size()), compression == 0);

        // Prefilled with 0xEE so that a load that writes nothing can't pass as a match.
        std::vector<uint8_t> a2(a.size(), 0xEE), b2(b.size(), 0xEE);
        void *targets[3] = {a2.data(), nullptr, b2.data()};
        EXPECT_EQ(window.MT_LoadDataBuffer(3, names, targets, widths, heights, bpp), 0);
        EXPECT_EQ(a2, a) << "compression " << compression;
        EXPECT_EQ(b2, b) << "compression " << compression;
    }
    MP_UI_SetBufferCompression(oldCompression);
}

TEST_F(MainWindowStartupTest, BulkBufferFilesFailures)
{
    HDRMainWindow window(0, QString(), QString());
    const QString dir = TestEnv::makeTempDir("buffers") + "/";
    std::vector<uint8_t> data(4 * 4 * 6, 9);
    QString names[2] = {dir + "missing-folder/a.dat", dir + "ok.dat"};
    void *buffers[2] = {data.data(), data.data()};
    int widths[2] = {4, 4}, heights[2] = {4, 4}, bpp[2] = {6, 6};
    // A missing argument array is reported as -2, for saving as well as for loading, unlike a null
    // entry inside the buffers array, which is no error.
    EXPECT_EQ(window.MT_SaveDataBuffer(2, nullptr, buffers, widths, heights, bpp), -2);
    EXPECT_EQ(window.MT_LoadDataBuffer(2, names, buffers, nullptr, heights, bpp), -2);
    // The first write fails: the result says so, the second file is written.
    EXPECT_NE(window.MT_SaveDataBuffer(2, names, buffers, widths, heights, bpp), 0);
    EXPECT_TRUE(QFile::exists(names[1]));

    // A short file fills what it has and clears the rest; a missing one clears all.
    {
        QFile f(dir + "short.dat");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(10, char(5)));
    }
    // short.dat holds plain bytes, so it has to be read with compression off.
    MP_UI_SetBufferCompression(0);
    std::vector<uint8_t> target(data.size(), 0xEE), missing(data.size(), 0xEE);
    QString readNames[2] = {dir + "short.dat", dir + "none.dat"};
    void *targets[2] = {target.data(), missing.data()};
    EXPECT_NE(window.MT_LoadDataBuffer(2, readNames, targets, widths, heights, bpp), 0);
    // The target takes 4 * 4 * 6 = 96 bytes and the file has 10. Index 9 is the last byte from the
    // file, index 10 the first cleared one, and back() is index 95. The 0xEE prefill proves that
    // the zeros were written.
    EXPECT_EQ(target[9], 5);
    EXPECT_EQ(target[10], 0);
    EXPECT_EQ(target.back(), 0);
    EXPECT_EQ(missing.front(), 0);
}

} // namespace

TEST_F(MainWindowStartupTest, InformationMenuOpensTheAboutBoxTheShortcutListAndTheReport)
{
    // The shipped keys beside the program.
    QDir().mkpath(m_work + "/settings");
    // Copied before the window is constructed, so the keys are in place at the start.
    ASSERT_TRUE(QFile::copy(QStringLiteral(TV_SOURCE_DIR "/resources/data/settings/shortcuts.ini"),
                            m_work + "/settings/shortcuts.ini"));
    HDRMainWindow window(0, QString(), QString());
    QMenu *info = nullptr;
    for (QAction *a : window.menuBar()->actions())
        if (a->menu() && a->text() == "Information")
            info = a->menu();
    ASSERT_NE(info, nullptr);
    // Finds an entry by object name, which doesn't depend on the visible text, and returns null if
    // there is none, so the assertions can name the missing one.
    const auto action = [info](const char *name) -> QAction * {
        for (QAction *a : info->actions())
            if (a->objectName() == QLatin1String(name))
                return a;
        return nullptr;
    };
    for (const char *name : {"aboutAct", "shortcutAct", "statisticAct"})
        ASSERT_NE(action(name), nullptr) << name;

    // Each action runs its window modally; the test reads it and closes it.
    QString shown;
    // Must be called before trigger(), which doesn't return until the modal window closes. The
    // zero timer fires inside that window's own event loop, reads the text into shown and closes
    // the window, which lets trigger() return. read is captured by value because the timer runs
    // after this call has ended.
    const auto closeModal = [&shown](std::function<QString(QWidget *)> read) {
        QTimer::singleShot(0, [&shown, read] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            shown = read(modal);
            modal->close();
        });
    };
    // Compared as a difference, so the check doesn't depend on the count the window starts with.
    const int aboutBefore = window.usageStatistic()->value("m_iAboutOpened");
    closeModal([](QWidget *w) { return w->objectName(); });
    action("aboutAct")->trigger();
    EXPECT_EQ(shown, "about_window");
    EXPECT_EQ(window.usageStatistic()->value("m_iAboutOpened"), aboutBefore + 1);

    closeModal([](QWidget *w) {
        auto *list = qobject_cast<HDRShortcutWindow *>(w);
        // A window of another type gives an empty string, which overwrites the previous text and
        // makes the following contains() check fail.
        return list ? list->textView()->toPlainText() : QString();
    });
    action("shortcutAct")->trigger();
    EXPECT_TRUE(shown.contains("F1")) << shown.toStdString();

    closeModal([](QWidget *w) {
        auto *report = qobject_cast<HDRStatisticWindow *>(w);
        return report ? report->textView()->toPlainText() : QString();
    });
    action("statisticAct")->trigger();
    // SetUp cleared the statistics and this test constructs one window, hence one start in the
    // report.
    EXPECT_TRUE(shown.contains("Programmstarts: 1")) << shown.toStdString();

    ASSERT_NE(action("rawformatAct"), nullptr);
    closeModal([](QWidget *w) {
        auto *list = qobject_cast<HDRRawformatWindow *>(w);
        return list ? list->textBrowser()->toPlainText() : QString();
    });
    action("rawformatAct")->trigger();
    EXPECT_TRUE(shown.contains("(957)")) << shown.toStdString();
}
