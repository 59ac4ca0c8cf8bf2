// The shortcut list window: key names translated as whole names, the list
// built from what the manager recorded, its view size for the screen, and
// "shortcuts.html" for the browser.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QPushButton>
#include <QTextBrowser>
#include <QTranslator>
#include <QUrl>

#include <map>

#include "app/CShortcutManager.h"
#include "app/HDRShortcutWindow.h"
#include "gui/main_window_services.h"
#include "platform/url_opener.h"
#include "tests/common/test_env.h"

namespace {

// German key names, as a translation file would give them.
class KeyNameTranslator : public QTranslator
{
public:
    // A null QString counts as "not found", so Qt asks the next installed translator and finally
    // falls back to the source text itself. That is how "KEY_Home", which the table lacks, ends up
    // shown as "KEY_Home".
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        static const std::map<QString, QString> names = {
            {"KEY_Ctrl", "Strg"},         {"KEY_Shift", "Umschalt"},     {"KEY_Alt", "Alt"},
            {"KEY_PgD", "Bild ab"},       {"KEY_PgU", "Bild auf"},       {"KEY_Space", "Leertaste"},
            {"KEY_Left", "Pfeil links"},  {"KEY_Del", "Entf"},           {"Category [Menu]", "Hauptmenü"},
            {"[Menu]aboutAct", "Über"},
        };
        // Key names, headings and action titles are all looked up under this one context. Text
        // from other contexts passes through untranslated.
        if (QLatin1String(context) != QLatin1String("HDRShortcutWindow"))
            return QString();
        const auto it = names.find(QString::fromLatin1(source));
        return it == names.end() ? QString() : it->second;
    }
    // The base class calls itself empty while no translation file is loaded. This one answers from
    // its own table, so it must deny being empty, or installTranslator() would report a failure.
    bool isEmpty() const override { return false; }
};

class ShortcutWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Installed before a test body makes its window, so text translated during construction is
        // German as well.
        QCoreApplication::installTranslator(&translator);
        // This copy serves twice: useSettingsFolder() starts from it, and TearDown() puts it back.
        saved = GetMainWindowServices();
    }
    // Everything undone here is process-wide and would leak into later tests. The URL opener and
    // the failure hook also hold references to locals of the test body, which are gone by now, so
    // they must not stay installed.
    void TearDown() override
    {
        QCoreApplication::removeTranslator(&translator);
        SetMainWindowServices(saved);
        Helper::SetUrlOpener(nullptr);
        HDRShortcutWindow::s_reportWriteFailure = nullptr;
    }
    // The file is closed, and so fully written, when f goes out of scope at the return. A manager
    // made from the returned path therefore sees the whole text.
    QString writeIni(const QByteArray &text)
    {
        const QString path = TestEnv::makeTempDir("shortcut-window") + "/shortcuts.ini";
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return path;
    }
    // Replaces only the settings path and keeps the other services as saved. The lambda holds the
    // folder by value because it outlives this call. Callers pass a trailing slash, since the file
    // name is expected directly behind it.
    void useSettingsFolder(const QString &folder)
    {
        MainWindowServices services = saved;
        services.settingsPath = [folder] { return folder; };
        SetMainWindowServices(services);
    }

    KeyNameTranslator translator;
    MainWindowServices saved;
};

} // namespace

TEST_F(ShortcutWindowTest, KeyNamesAreTranslatedAsWholeNamesOnce)
{
    struct Case
    {
        QKeySequence sequence;
        const char *shown;
    };
    // Keys of one stroke are joined by a blank and strokes by a comma and a blank. "<" comes back
    // escaped because the text goes into HTML. F1 and Backspace have no table entry either, yet
    // they are expected without the "KEY_" prefix that Home keeps.
    const Case cases[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Z), "Strg Z"},
        {QKeySequence(Qt::CTRL | Qt::Key_Y), "Strg Y"},
        {QKeySequence(Qt::SHIFT | Qt::Key_PageDown), "Umschalt Bild ab"},
        {QKeySequence(Qt::CTRL | Qt::Key_Less), "Strg &lt;"},
        // Backspace is a key of its own, not "Back" and a space bar.
        {QKeySequence(Qt::Key_Backspace), "Backspace"},
        {QKeySequence(Qt::Key_Space), "Leertaste"},
        // "Umschalt" keeps its "alt".
        {QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_Left), "Alt Umschalt Pfeil links"},
        {QKeySequence(Qt::Key_Delete), "Entf"},
        {QKeySequence(Qt::Key_F1), "F1"},
        // Untranslated key names stay as their keys.
        {QKeySequence(Qt::Key_Home), "KEY_Home"},
        {QKeySequence(Qt::CTRL | Qt::Key_K, Qt::CTRL | Qt::Key_PageUp), "Strg K, Strg Bild auf"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(HDRShortcutWindow::keyText(c.sequence), QString::fromUtf8(c.shown))
            << c.sequence.toString().toStdString();
}

TEST_F(ShortcutWindowTest, TheListShowsWhatTheManagerRecorded)
{
    CShortcutManager manager(writeIni("[Menu]\naboutAct=F1\nshowExifAct=Ctrl+I\n"
                                      "[SelectivePainter]\nundo=Z\n[CropWindow]\nmoveLeft=Qt::Key_Left\n"));
    manager.setGroup("Menu");
    // Only sequences asked for here can reach the list, because it is built from the manager's
    // record and not from the file.
    manager.keySequence("aboutAct", 0);
    manager.keySequence("showExifAct", 0);
    manager.setGroup("SelectivePainter");
    // The file says Z. Kind 2 adds Ctrl and kind 1 adds Shift, and asking in the order 2, 1 must
    // give "Strg Z, Umschalt Z": the list keeps the order of the requests, not of the kinds.
    manager.keySequence("undo", 2);
    manager.keySequence("undo", 1);
    manager.setGroup("CropWindow");
    for (int kind = 0; kind < 3; ++kind)
        manager.keySequence("moveLeft", kind);

    HDRShortcutWindow window(nullptr);
    window.buildShortcutList(&manager);
    const QString html = window.listHtml();
    EXPECT_TRUE(html.startsWith("<center><p><font size=6><b>Shortcut Title</b></font></p></center>"));
    // The build number is padded to five digits in the title, so 2741 appears as 02741.
    EXPECT_TRUE(html.contains(" - V1.12.02741</font></p></center>"));
    // An action title is looked up as group and name together, "[Menu]aboutAct". Without a
    // translation that key itself is shown, as for "[SelectivePainter]undo" below.
    EXPECT_TRUE(html.contains("<br><center><p><font size=6><u>Hauptmenü</u></font></p></center>"
                              "<center><p><font size=5>Über</font><br><font size=4><b>F1</b></font></p></center>"));
    EXPECT_TRUE(html.contains("<center><p><font size=5>[SelectivePainter]undo</font><br><font size=4><b>"
                              "Strg Z, Umschalt Z</b></font></p></center>"));
    EXPECT_TRUE(html.contains("<b>Pfeil links, Umschalt Pfeil links, Strg Pfeil links</b>"));
    // Actions outside the list do not appear; headings without keys do.
    EXPECT_FALSE(html.contains("Strg I"));
    // The next group's break follows the heading at once, which shows that no action was listed
    // under StencilPainter.
    EXPECT_TRUE(html.contains("<u>Category [StencilPainter]</u></font></p></center><br><center>"));
    for (const char *group : {"Other", "RawModule", "HistoryViewer", "HDRAlgorithmBrowser", "SelectivePainter",
                              "StencilPainter", "CropWindow"})
        EXPECT_TRUE(html.contains(QStringLiteral("<u>Category [%1]</u>").arg(group))) << group;
    EXPECT_TRUE(html.endsWith("<br>"));
    EXPECT_TRUE(window.textView()->toPlainText().contains("Strg Z, Umschalt Z"));

    // A null manager empties the list and leaves the view alone.
    window.buildShortcutList(nullptr);
    EXPECT_TRUE(window.listHtml().isEmpty());
    EXPECT_TRUE(window.textView()->toPlainText().contains("Strg Z, Umschalt Z"));
}

TEST_F(ShortcutWindowTest, ViewSizeFollowsTheScreen)
{
    // The height is half the width, rounded down: 1343 gives 671. The width is one below 70% of
    // 1920, which is 1344. On 4000 by 1000 the same share would need a height of about 1400, so
    // the size shrinks until it fits, at 1999 by 999.
    EXPECT_EQ(HDRShortcutWindow::viewSize(1920, 1080), QSize(1343, 671));
    EXPECT_EQ(HDRShortcutWindow::viewSize(4000, 1000), QSize(1999, 999));
    // The factor never drops to 0.05 or below, however flat the screen.
    const QSize flat = HDRShortcutWindow::viewSize(4000, 10);
    EXPECT_GT(flat.width(), 0);
    EXPECT_GT(flat.height(), 0);
    HDRShortcutWindow window(nullptr);
    EXPECT_EQ(window.browserButton()->size(), QSize(126, 34));
    EXPECT_EQ(window.closeButton()->size(), QSize(126, 34));
}

TEST_F(ShortcutWindowTest, BrowserGetsOneUtf8PageEachPress)
{
    const QString folder = TestEnv::makeTempDir("shortcut-html") + "/";
    useSettingsFolder(folder);
    QList<QUrl> opened;
    Helper::SetUrlOpener([&opened](const QUrl &url) {
        opened << url;
        return true;
    });
    CShortcutManager manager(writeIni("[Menu]\naboutAct=Ctrl+<\n"));
    manager.setGroup("Menu");
    manager.keySequence("aboutAct", 0);
    HDRShortcutWindow window(nullptr);
    window.buildShortcutList(&manager);
    // Two presses in a row show that the second one replaces the page. Appending would make the
    // counts at the end 2 instead of 1.
    window.browserButton()->click();
    window.browserButton()->click();

    // Stops the test here on a wrong count, because the next line indexes the list.
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(folder + "shortcuts.html"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"shortcuts.html"});
    QFile file(folder + "shortcuts.html");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(page.contains("<meta charset=\"utf-8\">"));
    EXPECT_TRUE(page.contains("<font face=Arial,Verdana>"));
    EXPECT_EQ(page.count("<b>Strg &lt;</b>"), 1);
    EXPECT_EQ(page.count("Hauptmenü"), 1);
}

TEST_F(ShortcutWindowTest, AFailedWriteIsReportedAndOpensNothing)
{
    // Nobody creates the "missing" folder, so the page cannot be opened for writing.
    useSettingsFolder(TestEnv::makeTempDir("shortcut-html") + "/missing/");
    int openedCount = 0;
    Helper::SetUrlOpener([&openedCount](const QUrl &) {
        ++openedCount;
        return true;
    });
    QStringList reports;
    HDRShortcutWindow::s_reportWriteFailure = [&reports](QWidget *, const QString &reason) { reports << reason; };
    HDRShortcutWindow window(nullptr);
    window.browserButton()->click();
    EXPECT_EQ(openedCount, 0);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_FALSE(reports[0].isEmpty());
}
