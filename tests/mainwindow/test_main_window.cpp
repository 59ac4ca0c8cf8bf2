// The main window shell: command surface, icons, window state, shortcuts,
// recovery offer, participants, title and the display getters.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QToolBar>
#include <QToolButton>
#include <QDockWidget>
#include <QTimer>
#include <QPushButton>
#include <QWheelEvent>
#include <QApplication>
#include <QTest>
#include <QDialog>

#include <vector>

#include <iterator>
#include <memory>

#include "tests/common/test_env.h"
#include "exposure/series_services.h"
#include "gui/main_window_services.h"
#include "mainwindow/HDRMainWindow.h"
#include "docks/HDRPostProcessingDockWidget.h"
#include "docks/HDROperatorDockWidget.h"
#include "docks/HDRExposureDockWidget.h"
#include "tools/HDRTimelineDockWidget.h"
#include "mainwindow/IProject.h"
#include "docks/HDRImagePreview.h"
#include "docks/HDRInfoDockWidget.h"
#include "mainwindow/window_state_file.h"

namespace {

// A working folder of its own (shortcuts.ini lies below it) and no
// recovery question unless a test asks for one.
class MainWindowTest : public ::testing::Test
{
protected:
    // Moves the process into a fresh folder before a test builds its window, because the window
    // looks for its settings relative to the current folder. The old folder is remembered first,
    // as the change affects the whole process.
    void SetUp() override
    {
        m_work = TestEnv::makeTempDir(QStringLiteral("work"));
        m_oldCurrent = QDir::currentPath();
        TestEnv::copySystemPresets(m_work);
        QDir::setCurrent(m_work);
        // Counts the questions and answers from m_answerYes. The hook is static and holds this, so
        // TearDown has to clear it.
        HDRMainWindow::s_askRecoverProject = [this](QWidget *) {
            ++m_questions;
            return m_answerYes;
        };
    }
    void TearDown() override
    {
        HDRMainWindow::s_askRecoverProject = nullptr;
        QDir::setCurrent(m_oldCurrent);
    }
    // Call it before constructing the window, which reads the keys while it is built. The
    // assertion inside returns from this helper only, not from the calling test.
    void writeShortcuts(const QByteArray &text)
    {
        QDir(m_work).mkpath(QStringLiteral("settings"));
        QFile f(m_work + QStringLiteral("/settings/shortcuts.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // Lies below the home folder and not below m_work, so the change of folder in SetUp does not
    // move it. Tests that depend on a file here being absent or fresh remove it themselves.
    static QString settingsPath() { return QDir::homePath() + QStringLiteral("/Tavorin Vantix 1/"); }

    QString m_work, m_oldCurrent;
    int m_questions = 0;
    bool m_answerYes = false;
};

// Turns a menu into a list of object names with "sep" for separators, so one comparison covers
// content, order and grouping.
QStringList entries(const QList<QAction *> &actions)
{
    QStringList out;
    for (QAction *a : actions)
        out << (a->isSeparator() ? QStringLiteral("sep") : a->objectName());
    return out;
}

} // namespace

TEST_F(MainWindowTest, MenusToolBarsAndIcons)
{
    HDRMainWindow w(0, QString(), QStringLiteral("Linux"));
    // The window enters itself in the global pointer while it is being constructed.
    EXPECT_EQ(g_pMainWindow, &w);

    QStringList titles;
    for (QAction *a : w.menuBar()->actions())
        titles << a->text();
    // The order matters below as well, where the menus are fetched by position: 0 for Datei, 1 for
    // Bearbeiten, 2 for Ansicht.
    EXPECT_EQ(titles, QStringList({"Datei", "Bearbeiten", "Ansicht", "Extras", "Addons", "Information"}));
    QMenu *view = w.menuBar()->actions().at(2)->menu();
    EXPECT_EQ(entries(view->actions()), QStringList({"showFullscreenAct", "sep", "sep", "restoreDefaultWindowStateAct",
                                                     "sep", "compareWindowAct", "timelineAct", "panoramaViewAct"}));
    QMenu *edit = w.menuBar()->actions().at(1)->menu();
    EXPECT_EQ(entries(edit->actions()), QStringList({"rawModuleAct", "postProcessingAct", "setUndoAct", "getUndoAct"}));
    // The sequence player is built but offered in no menu.
    for (QAction *menu : w.menuBar()->actions())
        EXPECT_FALSE(menu->menu()->actions().contains(w.action("sequencePlayerAct"))) << menu->text().toStdString();
    QMenu *file = w.menuBar()->actions().at(0)->menu();
    EXPECT_EQ(entries(file->actions()),
              QStringList({"newProjectAct", "sep", "loadImageAct", "historyShowAct", "exposureSeriesBrowseAct",
                           "stackImagesAct", "batchProcessingAct", "batchProcessingHDR32Act", "sep",
                           "saveResultImageAct",
                           "sendResultImageToAct", "sep", "printResultImageAct", "sep", "exitAct"}));
    ASSERT_NE(w.action("sendResultImageToAct")->menu(), nullptr);
    EXPECT_EQ(w.action("sendResultImageToAct")->menu()->actions().size(), 4);

    // Start states and the theme's icons.
    EXPECT_FALSE(w.action("saveProjectAct")->isEnabled());
    EXPECT_TRUE(w.action("postProcessingAct")->isCheckable());
    EXPECT_FALSE(w.action("postProcessingAct")->isChecked());
    EXPECT_EQ(QIcon::themeName(), QString("silk"));
    // An icon whose theme file was not found has no sizes, so this checks that the pictures load
    // and not just that an icon was set. The unknown name further down shows that the check can
    // fail.
    for (const char *name : {"newProjectAct", "loadImageAct", "historyShowAct", "exitAct", "aboutAct", "addonInfoAct"})
        EXPECT_FALSE(w.action(name)->icon().availableSizes().isEmpty()) << name;
    EXPECT_TRUE(QIcon::hasThemeIcon(QStringLiteral("Holmgard")));
    EXPECT_TRUE(QIcon::hasThemeIcon(QStringLiteral("sendResultImageTo_menu")));
    EXPECT_TRUE(QIcon::fromTheme(QStringLiteral("NoSuchIcon")).availableSizes().isEmpty());

    // Start layout: the logo first; the full layout drops it; back again.
    QToolBar *bar = w.mainToolBar();
    // Describes the tool bar in the same form as entries(). The logo is told apart by its widget,
    // a QPushButton, while ordinary actions sit in a QToolButton and are listed by name.
    auto widgets = [bar] {
        QStringList out;
        for (QAction *a : bar->actions())
            out << (a->isSeparator() ? QStringLiteral("sep")
                    : bar->widgetForAction(a) && qobject_cast<QPushButton *>(bar->widgetForAction(a))
                        ? QStringLiteral("logo")
                        : a->objectName());
        return out;
    };
    EXPECT_EQ(widgets(), QStringList({"logo", "sep", "historyShowAct", "sep", "loadImageAct"}));
    // Refills the bar rather than appending: the full comparison would show a logo or an action
    // left from the start layout.
    w.fillMainToolBar(true);
    EXPECT_EQ(widgets(), QStringList({"newProjectAct", "sep", "historyShowAct", "sep", "loadImageAct", "sep",
                                      "postProcessingAct", "sep", "saveResultImageAct", "printResultImageAct", "sep",
                                      "sendResultImageToAct", "sep", "showHistogramAct"}));
    w.fillMainToolBar(false);
    EXPECT_EQ(widgets().first(), QString("logo"));
    EXPECT_EQ(bar->iconSize(), QSize(38, 38));

    // The window styles itself through the placeholders.
    EXPECT_FALSE(w.styleSheet().isEmpty());
    // A leftover STYLE_ would mean a placeholder without a replacement. The value for
    // STYLE_BACKGROUND below comes without a leading #, so the style sheet has to supply it.
    EXPECT_FALSE(w.styleSheet().contains(QStringLiteral("STYLE_")));
    EXPECT_EQ(w.replaceStyleSheetPlaceholders(QStringLiteral("STYLE_BACKGROUND")), QString("292c2f"));
}

// The send-to button's drop-down part shows the theme's light arrow on the
// tool bar's background, enabled and disabled, not a black block.
TEST_F(MainWindowTest, SendToDropDownShowsAnArrowOnTheToolBar)
{
    HDRMainWindow w(0, QString(), QStringLiteral("Linux"));
    w.resize(1200, 800);
    w.show();
    w.fillMainToolBar(true);
    // Lets the new buttons be laid out; their geometry is read further down.
    QApplication::processEvents();
    QAction *sendTo = w.action("sendResultImageToAct");
    auto *button = qobject_cast<QToolButton *>(w.mainToolBar()->widgetForAction(sendTo));
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(button->popupMode(), QToolButton::MenuButtonPopup);
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled ? "enabled" : "disabled");
        sendTo->setEnabled(enabled);
        QApplication::processEvents();
        // Filled in by hand because QToolButton's own initStyleOption() is protected. The style
        // works from this option and not from the button, so the popup feature has to be set for
        // it to report a separate menu part.
        QStyleOptionToolButton option;
        option.initFrom(button);
        option.subControls = QStyle::SC_ToolButton | QStyle::SC_ToolButtonMenu;
        option.features = QStyleOptionToolButton::MenuButtonPopup | QStyleOptionToolButton::HasMenu;
        option.toolButtonStyle = button->toolButtonStyle();
        option.iconSize = button->iconSize();
        const QRect part =
            button->style()->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButtonMenu, button);
        ASSERT_TRUE(part.isValid());
        // The menu part must be narrower than the button, otherwise the whole face would be
        // measured instead of the drop-down.
        ASSERT_LT(part.width(), button->width());
        // Grabs the tool bar and not the button, so the bar's background is in the picture. The
        // button's geometry is in bar coordinates, which puts the picture's origin at the button's
        // corner and lets the coordinates of part be used directly.
        const QImage face = w.mainToolBar()->grab(button->geometry()).toImage();
        int black = 0, light = 0;
        for (int y = part.top(); y <= part.bottom(); ++y)
            for (int x = part.left(); x <= part.right(); ++x) {
                // Two thresholds with a gap between them: a dark background such as 292c2f has the
                // grey value 43 and counts as neither black nor light. What remains are black
                // pixels, which must not occur, and the light ones of the arrow.
                const int grey = qGray(face.pixel(x, y));
                black += grey < 12;
                light += grey > 90;
            }
        EXPECT_EQ(black, 0);
        EXPECT_GT(light, 4);  // the arrow
    }
}

// Triggers one action and then the other, checking both after each step, so the mark has to travel
// in both directions.
TEST_F(MainWindowTest, HistogramActionsShareOneCheckMark)
{
    HDRMainWindow w(0, QString(), QString());
    QAction *bar = w.action("showHistogramAct");
    QAction *menu = w.action("showHistogramMenuAct");
    // trigger() does nothing on a disabled action, so both are enabled first.
    bar->setEnabled(true);
    menu->setEnabled(true);
    menu->trigger();
    EXPECT_TRUE(bar->isChecked());
    EXPECT_TRUE(menu->isChecked());
    bar->trigger();
    EXPECT_FALSE(bar->isChecked());
    EXPECT_FALSE(menu->isChecked());
}

TEST_F(MainWindowTest, TitleNamesTheRealBitness)
{
    HDRMainWindow w(0, QString(), QString());
    // The whole text is compared, version included, so a new version number needs a change here
    // too.
    EXPECT_EQ(w.windowTitle(), QString("Tavorin Vantix 1 (64-Bit) - V1.12.02741"));
}

// One window changes its state and closes, the file is read on its own, then a second window must
// come up the same way. The scopes make sure that the first window and the reading QSettings are
// gone before the second window starts.
TEST_F(MainWindowTest, WindowStateWrittenOnCloseAndRestored)
{
    const QString ini = settingsPath() + QStringLiteral("window.ini");
    QRect geometry;
    {
        HDRMainWindow w(0, QString(), QString());
        w.show();
        // Within the offscreen screen (800 x 600): a larger frame is kept on it.
        w.setGeometry(30, 40, 700, 500);
        // Read back instead of reusing the numbers above, since the window may have been adjusted.
        geometry = w.geometry();
        w.action("showExifAct")->setChecked(true);
        w.action("compareWindowAct")->setChecked(true);
        w.action("showHistogramAct")->setChecked(true);
        w.imagePreview()->setAdditionalChecked(false);
        // Closing is what writes the file; everything after this depends on it.
        ASSERT_TRUE(w.close());
    }
    ASSERT_TRUE(QFileInfo::exists(ini));
    {
        QSettings s(ini, QSettings::IniFormat);
        EXPECT_TRUE(s.value("exifact/checked").toBool());
        EXPECT_FALSE(s.value("imagepreview/additional/checked").toBool());
        EXPECT_FALSE(s.value("timelinewindowact/checked").toBool());
        EXPECT_FALSE(s.value("window/state").toByteArray().isEmpty());
    }

    // Not shown here: the expectations below hold for a window that was only constructed, so
    // restoring is part of the construction.
    HDRMainWindow again(0, QString(), QString());
    // Only the size is compared, not the position.
    EXPECT_EQ(again.geometry().size(), geometry.size());
    EXPECT_TRUE(again.action("showExifAct")->isChecked());
    EXPECT_TRUE(again.action("compareWindowAct")->isChecked());
    EXPECT_TRUE(again.action("showHistogramAct")->isChecked());
    // Was not set above; it follows showHistogramAct, with which it shares the check mark.
    EXPECT_TRUE(again.action("showHistogramMenuAct")->isChecked());
    EXPECT_FALSE(again.action("timelineAct")->isChecked());
    // Additional functions always start shown; nothing loaded: start page.
    EXPECT_TRUE(again.imagePreview()->isAdditionalChecked());
    // isHidden() and not isVisible(), because no child of a window that was never shown is
    // visible, whereas isHidden() still tells the two pages apart.
    EXPECT_FALSE(again.findChild<HDRInfoDockWidget *>("m_pInfoDockWidgetStart")->isHidden());
    EXPECT_TRUE(again.findChild<HDRInfoDockWidget *>("m_pInfoDockWidget")->isHidden());
}

// Records the layout of a start without a saved file, then starts once for each kind of bad file
// and expects that same layout. Two counter-checks follow: an intact pair is restored, and a huge
// but valid geometry is fitted to the screen.
TEST_F(MainWindowTest, DamagedOrUnfinishedWindowStateStartsWithTheDefaultLayout)
{
    const QString ini = settingsPath() + QStringLiteral("window.ini");
    const QString data = QStringLiteral(TV_SOURCE_DIR "/tests/mainwindow/data/");
    // The folder has to exist for QFile::copy, which creates none and does not overwrite a file
    // either; hence also the remove in the loop.
    QDir().mkpath(settingsPath());
    QFile::remove(ini);
    QByteArray defaultState;
    {
        HDRMainWindow w(0, QString(), QString());
        w.show();
        // The 1 is the version given to saveState(). The comparisons below use the same number, as
        // it is part of the bytes.
        defaultState = w.saveState(1);
    }
    // A state with three changed bytes and a geometry that asks for a
    // 60000 x 61000 window (both from a real window.ini, see data/README.md),
    // the damaged state with a checksum that fits it, the intact state with
    // its first dock area numbered 64 and a checksum that fits (Qt uses the
    // number as an index into its table of four areas), then an intact file
    // whose last start did not finish.
    for (const char *fixture : {"window_damaged_state.ini", "window_damaged_geometry.ini", "checksum recomputed",
                                "dock area outside the table", "unfinished"}) {
        SCOPED_TRACE(fixture);
        QFile::remove(ini);
        // Three of the five names are cases and not files. They start from a copy of
        // window_damaged_state.ini and are changed below.
        const bool unfinished = QByteArray(fixture) == "unfinished";
        const bool recomputed = QByteArray(fixture) == "checksum recomputed";
        const bool outside = QByteArray(fixture) == "dock area outside the table";
        ASSERT_TRUE(QFile::copy(data + (unfinished || recomputed || outside ? "window_damaged_state.ini" : fixture), ini));
        // The copy takes over the fixture's permissions, which may be read-only, while the test
        // and the window both write to it.
        QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        if (recomputed || outside) {
            QSettings s(ini, QSettings::IniFormat);
            QByteArray state = s.value("window/state").toByteArray();
            if (outside) {
                // Each fixture is damaged in one half only, so the intact state comes from the
                // file with the damaged geometry.
                state = QSettings(data + "window_damaged_geometry.ini", QSettings::IniFormat)
                            .value("window/state")
                            .toByteArray();
                // Bytes 13 to 16 become 00 00 00 40, which is 64 as a big-endian number. Four
                // bytes replace four, so nothing behind them moves. The explicit length is needed
                // because the literal begins with a zero byte and would otherwise count as empty.
                state.replace(13, 4, QByteArray("\x00\x00\x00\x40", 4));
            }
            WriteSavedWindowState(s, {s.value("window/geometry").toByteArray(), state});
            // Makes sure the altered state now passes the reading step. Otherwise the case would
            // only repeat the checksum test, and the window's later checks would go untried.
            ASSERT_FALSE(ReadSavedWindowState(s).state.isEmpty());
        }
        if (unfinished) {
            // The intact geometry of the one fixture, the intact state of the other.
            const QSettings intactState(data + "window_damaged_geometry.ini", QSettings::IniFormat);
            QSettings s(ini, QSettings::IniFormat);
            WriteSavedWindowState(s, {s.value("window/geometry").toByteArray(),
                                      intactState.value("window/state").toByteArray()});
            // Geometry and state are both intact in this case, so the mark alone must keep them
            // from being restored. The settings object ends with this block and writes its values
            // out before the window reads the file.
            SetWindowStartPending(s, true);
        }
        HDRMainWindow w(0, QString(), QString());
        w.show();
        // The same bytes as a start without any file: nothing of the saved layout got through.
        EXPECT_EQ(w.saveState(1), defaultState);
        // Far below the 60000 asked for by the damaged geometry.
        EXPECT_LT(w.frameGeometry().width(), 2000);
        // The start is marked as running until it has finished.
        EXPECT_TRUE(IsWindowStartPending(QSettings(ini, QSettings::IniFormat)));
        ASSERT_TRUE(w.close());
        EXPECT_FALSE(IsWindowStartPending(QSettings(ini, QSettings::IniFormat)));
    }

    // The intact pair without the mark: restored (it is not the default).
    {
        // Puts together the two undamaged halves, the geometry of one fixture and the state of the
        // other.
        const QSettings intactState(data + "window_damaged_geometry.ini", QSettings::IniFormat);
        QSettings s(ini, QSettings::IniFormat);
        const SSavedWindowState saved{QSettings(data + "window_damaged_state.ini", QSettings::IniFormat)
                                          .value("window/geometry")
                                          .toByteArray(),
                                      intactState.value("window/state").toByteArray()};
        WriteSavedWindowState(s, saved);
        SetWindowStartPending(s, false);
    }
    {
        HDRMainWindow restored(0, QString(), QString());
        restored.show();
        // Shows that a good file does change the layout. Without this, the comparisons in the loop
        // would also hold for a window that never restores anything.
        EXPECT_NE(restored.saveState(1), defaultState);
        ASSERT_TRUE(restored.close());
    }

    // The same huge geometry with a checksum that fits it (a screen that is
    // gone, say): restored, but kept on the screen there is.
    QFile::remove(ini);
    ASSERT_TRUE(QFile::copy(data + "window_damaged_geometry.ini", ini));
    QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    {
        QSettings s(ini, QSettings::IniFormat);
        // Writes the values back as they were read, which renews the checksum but leaves the huge
        // geometry in place. It is therefore accepted this time, and only the fitting to the
        // screen can make it smaller.
        WriteSavedWindowState(s, {s.value("window/geometry").toByteArray(), s.value("window/state").toByteArray()});
    }
    HDRMainWindow w(0, QString(), QString());
    // Taken from the screen the window is on, so the limits follow the platform the test runs
    // under.
    const QRect screen = w.screen()->availableGeometry();
    EXPECT_LE(w.frameGeometry().width(), screen.width());
    EXPECT_LE(w.frameGeometry().height(), screen.height());
    EXPECT_TRUE(screen.contains(w.frameGeometry().topLeft()));
}

TEST_F(MainWindowTest, ShortcutsFromTheFileBoundToTheirActions)
{
    // Mixes the three notations (plain text, QKeySequence:: and Qt::) with names in groups where
    // they do not belong. zoomIn appears twice: Ctrl+9 under Menu must be ignored and Qt::Key_Plus
    // under Other must count. exitAct appears twice as well, both times outside Menu.
    writeShortcuts("[Menu]\nnewProjectAct=Ctrl+N\nloadImageAct=QKeySequence::Open\nzoomIn=Ctrl+9\n"
                   "[PaintToolBar]\nexitAct=Ctrl+Q\n"
                   "[Other]\nzoomIn=Qt::Key_Plus\nzoomActualSize=Ctrl+1\nexitAct=Ctrl+W\n");
    HDRMainWindow w(0, QString(), QString());
    EXPECT_EQ(w.action("newProjectAct")->shortcut(), QKeySequence("Ctrl+N"));
    EXPECT_EQ(w.action("loadImageAct")->shortcut(), QKeySequence(QKeySequence::Open));
    // Keys of other groups, or of the wrong group, bind nothing.
    EXPECT_TRUE(w.action("exitAct")->shortcut().isEmpty());
    EXPECT_TRUE(w.action("aboutAct")->shortcut().isEmpty());

    QList<QKeySequence> keys;
    // Direct children only: the selective painter's panels have Escape shortcuts of their own,
    // which would spoil the count of two.
    for (QShortcut *s : w.findChildren<QShortcut *>(QString(), Qt::FindDirectChildrenOnly))
        keys << s->key();
    EXPECT_EQ(keys.size(), 2);
    EXPECT_TRUE(keys.contains(QKeySequence(Qt::Key_Plus)));
    EXPECT_TRUE(keys.contains(QKeySequence("Ctrl+1")));
    // Each key reaches its zoom slot of the preview: one step in from 100 %,
    // and back to the actual size.
    CImagePreviewBase *preview = w.imagePreview();
    ASSERT_NE(qobject_cast<HDRImagePreview *>(preview), nullptr);
    ASSERT_EQ(preview->zoomPercent(), 100);
    // Emits the signal instead of pressing the key, so the connection to the preview is tested
    // without a shown and active window.
    for (QShortcut *s : w.findChildren<QShortcut *>(QString(), Qt::FindDirectChildrenOnly))
        if (s->key() == QKeySequence(Qt::Key_Plus))
            emit s->activated();
    EXPECT_EQ(preview->zoomPercent(), 125);
    for (QShortcut *s : w.findChildren<QShortcut *>(QString(), Qt::FindDirectChildrenOnly))
        if (s->key() == QKeySequence("Ctrl+1"))
            emit s->activated();
    EXPECT_EQ(preview->zoomPercent(), 100);
}

// Uses the shipped file instead of a made-up one, so a change to that file can fail this test.
TEST_F(MainWindowTest, TheShippedKeysReachTheProjectActionsAndNoTwoActionsShareAKey)
{
    QFile shipped(QStringLiteral(TV_SOURCE_DIR "/resources/data/settings/shortcuts.ini"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    writeShortcuts(shipped.readAll());
    HDRMainWindow w(0, QString(), QString());
    const struct
    {
        const char *action;
        const char *key;
    } keys[] = {
        {"openProjectAct", "Ctrl+Shift+O"},
        {"saveProjectAct", "Ctrl+Shift+S"},
        {"saveProjectAsAct", "Ctrl+Alt+S"},
        // The key a user presses first returns to the last undo point.
        {"getUndoAct", "Ctrl+Z"},
        {"setUndoAct", "Ctrl+Shift+Z"},
    };
    for (const auto &k : keys) {
        SCOPED_TRACE(k.action);
        QAction *a = w.action(k.action);
        EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(k.key)));
        // In no menu or tool bar: the window itself carries them, so the keys work.
        EXPECT_TRUE(w.actions().contains(a));
        // With this context a key works whenever the window is active, whichever of its children
        // has the focus.
        EXPECT_EQ(a->shortcutContext(), Qt::WindowShortcut);
    }
    // The EXIF dock's action is in no menu either.
    EXPECT_EQ(w.action("showExifAct")->shortcut(), QKeySequence(QStringLiteral("Ctrl+I")));
    EXPECT_TRUE(w.actions().contains(w.action("showExifAct")));
    // Every key of the window's actions and shortcuts is used once.
    QMap<QString, QString> owners;
    // Notes who holds each key and names both owners when one turns up twice. The portable text
    // makes the same key compare equal on each platform; actions without a key are skipped, as
    // they would all collide on the empty text.
    auto claim = [&owners](const QKeySequence &key, const QString &owner) {
        if (key.isEmpty())
            return;
        const QString text = key.toString(QKeySequence::PortableText);
        EXPECT_FALSE(owners.contains(text)) << text.toStdString() << ": " << owners.value(text).toStdString()
                                            << " and " << owner.toStdString();
        owners.insert(text, owner);
    };
    // Searches at every depth, since actions may belong to docks and panels. The shortcuts below
    // are limited to direct children, which leaves out the repeated Escape keys of the painter's
    // panels.
    for (QAction *a : w.findChildren<QAction *>())
        claim(a->shortcut(), a->objectName());
    for (QShortcut *s : w.findChildren<QShortcut *>(QString(), Qt::FindDirectChildrenOnly))
        claim(s->key(), s->objectName());
    // Guards against a pass with nothing to compare, for example when the key file was not read.
    EXPECT_GE(owners.size(), 20);
}

TEST_F(MainWindowTest, TheSendToMenuNamesTheOptionsEditors)
{
    HDRMainWindow w(0, QString(), QString());
    QStringList texts;
    // Collects the visible texts in menu order; the list fixes both the names and the sequence.
    for (QAction *a : w.action("sendResultImageToAct")->menu()->actions())
        texts << a->text();
    EXPECT_EQ(texts, QStringList({"Bildbearbeiter", "Bildbearbeiter CS6", "Bildbearbeiter LR4",
                                  "Bildbearbeiter ELE11"}));
}

// "Interface ein/ausblenden" hides the tool bar and the docks; every key of
// the shipped "Menu" group still reaches its action, and F11 brings the bar
// back.
TEST_F(MainWindowTest, MenuKeysKeepWorkingWhileTheInterfaceIsHidden)
{
    QDir(m_work).mkpath(QStringLiteral("settings"));
    const QString shipped = QStringLiteral(TV_SOURCE_DIR "/resources/data/settings/shortcuts.ini");
    ASSERT_TRUE(QFile::copy(shipped, m_work + QStringLiteral("/settings/shortcuts.ini")));
    // Opened on the shipped file to learn which names its Menu group has, so a key added there is
    // tested without a change here.
    QSettings file(shipped, QSettings::IniFormat);
    file.beginGroup(QStringLiteral("Menu"));
    const QStringList names = file.childKeys();
    ASSERT_FALSE(names.isEmpty());

    HDRMainWindow w(0, QString(), QString());
    w.show();
    w.activateWindow();
    // Key presses lead to shortcuts only in the active window, so nothing below would arrive
    // without this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // Sends the first key combination of the action's shortcut to the window, as a user would. The
    // action must have a key; the loop skips those without one.
    auto press = [&w](QAction *a) {
        const QKeyCombination key = a->shortcut()[0];
        QTest::keyClick(&w, key.key(), key.keyboardModifiers());
    };

    QAction *hide = w.action("showFullscreenAct");
    hide->setEnabled(true);
    // Hides the interface through its own key, so the loop runs with tool bar and docks out of
    // sight.
    press(hide);
    EXPECT_FALSE(w.mainToolBar()->isVisible());

    for (const QString &name : names) {
        QAction *a = w.action(name.toLatin1().constData());
        ASSERT_NE(a, nullptr) << name.toStdString();
        // A standard key the platform binds to nothing ("QKeySequence::Quit"
        // under the offscreen platform) gives the action no key at all.
        if (a->shortcut().isEmpty()) {
            // A missing key is accepted only for a standard key name; a plain combination that
            // binds nothing is an error.
            EXPECT_TRUE(file.value(name).toString().startsWith(QStringLiteral("QKeySequence::"))) << name.toStdString();
            continue;
        }
        // Left connected, because its own work is needed after the loop to bring the interface
        // back.
        if (a == hide)
            continue;
        // Only the key's arrival counts: the action's own work (dialogs,
        // quitting) stays out of the test.
        a->disconnect(&w);
        // A disabled action does not answer to its shortcut.
        a->setEnabled(true);
        int triggered = 0;
        // The connection has no receiver object, so it is separate from the window's own
        // connections cut above. The counter belongs to this pass, and the action is pressed only
        // within it.
        QObject::connect(a, &QAction::triggered, [&triggered] { ++triggered; });
        press(a);
        // Exactly one: when two actions claim the same key, Qt reports it as ambiguous and
        // triggers neither, which would give 0.
        EXPECT_EQ(triggered, 1) << name.toStdString();
    }
    // The second press goes through the same action and restores what the first one hid.
    press(hide);
    EXPECT_TRUE(w.menuBar()->isVisible());
    EXPECT_TRUE(w.mainToolBar()->isVisible());
}

// Leaves out writeShortcuts(), so a key found here would have to be set in the code itself.
TEST_F(MainWindowTest, WithoutShortcutFileNoKeys)
{
    HDRMainWindow w(0, QString(), QString());
    for (QAction *a : w.findChildren<QAction *>())
        EXPECT_TRUE(a->shortcut().isEmpty()) << a->objectName().toStdString();
    // Only the fixed Escape keys of the selective painter's panels remain.
    for (QShortcut *s : w.findChildren<QShortcut *>())
        EXPECT_EQ(s->key(), QKeySequence(Qt::Key_Escape));
}

// Goes through four starts: with arguments, declined, accepted and with nothing to recover. The
// question comes during construction, so each window lives only for its own braces. m_questions
// counts on through the whole test.
TEST_F(MainWindowTest, RecoveryOffer)
{
    const QString recover = settingsPath() + QStringLiteral("Recover.TavorinProject");
    const QString data = settingsPath() + QStringLiteral("Recover.ostreldata");
    // Creates the project file and its data folder afresh, since a declined offer deletes both.
    // Making the data folder first also creates the settings folder that the file is written into.
    auto makeRecovery = [&] {
        QDir().mkpath(data);
        QFile f(recover);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[ExposureSeries]\n");
    };

    // Arguments given: no question, and the project stays.
    makeRecovery();
    { HDRMainWindow w(0, QStringLiteral("/tmp/some image.jpg"), QString()); }
    EXPECT_EQ(m_questions, 0);
    EXPECT_TRUE(QFileInfo::exists(recover));
    EXPECT_TRUE(QFileInfo::exists(data));

    // Declined: both go.
    m_answerYes = false;
    { HDRMainWindow w(0, QString(), QString()); }
    // One in total: the start with arguments did not ask.
    EXPECT_EQ(m_questions, 1);
    EXPECT_FALSE(QFileInfo::exists(recover));
    EXPECT_FALSE(QFileInfo::exists(data));

    // Accepted but not opened (this build opens no projects yet): kept for
    // another try rather than lost.
    makeRecovery();
    m_answerYes = true;
    { HDRMainWindow w(0, QString(), QString()); }
    // The second question of the test, this time answered with yes.
    EXPECT_EQ(m_questions, 2);
    EXPECT_TRUE(QFileInfo::exists(recover));

    // Nothing to recover: no question.
    QFile::remove(recover);
    { HDRMainWindow w(0, QString(), QString()); }
    // Only the project file was removed before this start, so its absence is enough to keep the
    // window from asking.
    EXPECT_EQ(m_questions, 2);
}

// Slots are handed out in the order of construction, so the window's own participants come first
// and a series created later takes the next free one.
TEST_F(MainWindowTest, WindowParticipantsTakeTheFirstSlots)
{
    // The smallest possible participant: it saves and loads nothing and takes its slot merely by
    // being constructed.
    struct Series : IProject
    {
        void SaveProject(QSettings *, const QString &) override {}
        void LoadProject(QSettings *, const QString &) override {}
    };
    HDRMainWindow w(0, QString(), QString());
    // The order is the slot order. A further participant in the window has to be added here,
    // because the end of this list is also where the first free slot is expected.
    const char *names[] = {"m_pPostProcessingDockWidget", "m_pPresetsDockWidget"};
    const int count = int(std::size(names));
    for (int i = 0; i < count; ++i) {
        // A cast across to the QObject side of the same object. It yields null for an empty slot
        // as well, so the assertion covers both cases.
        auto *object = dynamic_cast<QObject *>(IProject::Participant(i));
        ASSERT_NE(object, nullptr) << i;
        EXPECT_EQ(object->objectName(), QString(names[i]));
    }
    // The crop record, the HDR operator, the weight preset and the selective
    // painter's masks are the session's: the crop windows, the operator dock,
    // the exposure dock and the painter window write no project.
    EXPECT_EQ(IProject::Participant(count), nullptr);
    // Held by a unique_ptr so that the test decides when it goes: the slot must be filled by
    // construction and be empty again after reset().
    auto series = std::make_unique<Series>();
    EXPECT_EQ(IProject::Participant(count), series.get());
    series.reset();
    EXPECT_EQ(IProject::Participant(count), nullptr);
}

TEST_F(MainWindowTest, DisplayGettersWithoutSeries)
{
    HDRMainWindow w(0, QString(), QString());
    using Getter = const quint16 *(HDRMainWindow::*)(int *, int *);
    // Runs the same check over four getters through pointers to members; they share one signature.
    for (Getter g : {&HDRMainWindow::getDisplayImageBuffer, &HDRMainWindow::getHDRImageBuffer,
                     &HDRMainWindow::getMasterImageBuffer, &HDRMainWindow::getResultImageBuffer}) {
        // Starts from values other than 0, so the zeros below prove that the getters write both
        // sizes even when they return null. Callers can therefore rely on the sizes.
        int width = 7, height = 9;
        EXPECT_EQ((w.*g)(&width, &height), nullptr);
        EXPECT_EQ(width, 0);
        EXPECT_EQ(height, 0);
    }
}

// The box is not a child of the window, so the swallowing has to work for the whole application
// and not just for the window's own widgets.
TEST_F(MainWindowTest, WheelOverPlainComboBoxSwallowed)
{
    HDRMainWindow w(0, QString(), QString());
    QComboBox box;
    box.addItems({"a", "b", "c"});
    // The middle entry leaves room in both directions. An angle of -120 is one notch down, which
    // would take an ordinary combo box from 1 to 2.
    box.setCurrentIndex(1);
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&box, &wheel);
    EXPECT_EQ(box.currentIndex(), 1);
}

TEST_F(MainWindowTest, MergeBookkeepingOfTheWindow)
{
    HDRMainWindow w(0, QString(), QString());
    EXPECT_FALSE(w.action("saveProjectAct")->isEnabled());
    // The start of a merge is what makes the project worth saving; until then the action stays
    // disabled.
    w.seriesMergeStarted();
    EXPECT_TRUE(w.action("saveProjectAct")->isEnabled());
    // The preview is fitted once only.
    w.fitPreviewToScreenOnce();
    EXPECT_TRUE(w.imagePreview()->isFitChecked());
    w.imagePreview()->setFitChecked(false);
    // The fit was switched off by hand after the first call. The second call must respect that, so
    // later images do not undo the user's zoom.
    w.fitPreviewToScreenOnce();
    EXPECT_FALSE(w.imagePreview()->isFitChecked());
}

// The program's own counter, declared here at global scope so that it refers to that variable;
// inside the unnamed namespace it would be a different one.
extern int g_iPostProcessingNesting;

TEST_F(MainWindowTest, HidingTheInterfaceTwiceRestoresTheLayout)
{
    HDRMainWindow w(0, QString(), QString());
    w.show();
    QApplication::processEvents();
    QAction *hide = w.action("showFullscreenAct");
    hide->setEnabled(true);
    // The docks attached directly to the window; docks nested deeper are not part of the
    // comparison.
    const QList<QDockWidget *> docks = w.findChildren<QDockWidget *>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_FALSE(docks.isEmpty());
    // One dock the user closed stays closed; the timeline keeps its own state.
    docks.first()->hide();
    if (w.timelineDock())
        w.timelineDock()->show();
    QApplication::processEvents();
    // Takes a snapshot by object name, with the tool bar as one more entry, so a single comparison
    // tells whether everything came back.
    auto visibility = [&] {
        QMap<QString, bool> out;
        for (QDockWidget *d : docks)
            out[d->objectName()] = d->isVisible();
        out[QStringLiteral("toolBar")] = w.mainToolBar()->isVisible();
        return out;
    };

    // The same window goes through both rounds, so the second also shows that the first left no
    // stale memory of the layout.
    for (const bool maximized : {false, true}) {
        SCOPED_TRACE(maximized);
        if (maximized)
            w.showMaximized();
        else
            w.showNormal();
        QApplication::processEvents();
        // The three values to return to, taken after the events have settled and before the
        // interface is hidden.
        const QMap<QString, bool> before = visibility();
        const QRect geometry = w.geometry();
        const bool wasMaximized = w.isMaximized();

        hide->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(w.isFullScreen());
        EXPECT_FALSE(w.mainToolBar()->isVisible());
        // The default layout cannot be asked for while the interface is hidden, as it would mix
        // with the layout remembered for the way back.
        EXPECT_FALSE(w.action("restoreDefaultWindowStateAct")->isEnabled());
        if (w.timelineDock()) {
            // The timeline is the one dock checked to stay visible in full screen.
            EXPECT_TRUE(w.timelineDock()->isVisible());
        }

        hide->trigger();
        QApplication::processEvents();
        EXPECT_FALSE(w.isFullScreen());
        // A window that was maximized must come back maximized and not at its normal size; its
        // geometry is compared in the normal round only.
        EXPECT_EQ(w.isMaximized(), wasMaximized);
        if (!wasMaximized) {
            EXPECT_EQ(w.geometry(), geometry);
        }
        // Includes the dock closed at the start, which must not be opened again by the way back.
        EXPECT_EQ(visibility(), before);
        EXPECT_TRUE(w.action("restoreDefaultWindowStateAct")->isEnabled());
    }
}

TEST_F(MainWindowTest, PresetCombinationPausesThePresetThumbnailsOnlyAtTheOutermostLevel)
{
    HDRMainWindow w(0, QString(), QString());
    // Whatever window runs is closed at once; the counter is read while it runs.
    int inside = -1;
    QTimer closer;
    // presetCombineClicked() may block in a modal window, so a timer notes the counter and closes
    // that window from within its event loop.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            inside = g_iPostProcessingNesting;
            modal->close();
        }
    });
    closer.start(10);
    // Level 1 stands for a call from inside another post-processing run, where the counter is
    // already raised.
    for (const int level : {0, 1}) {
        g_iPostProcessingNesting = level;
        inside = -1;
        w.presetCombineClicked();
        // Whatever the call does to the counter, it has to hand it back at the level it found.
        EXPECT_EQ(g_iPostProcessingNesting, level);
        // inside stays -1 when no modal window came up; then only the balance above is checked.
        if (inside >= 0) {
            EXPECT_EQ(inside, level + 1);
        }
    }
    // Puts the global counter back for the tests that follow, since the last round left it at 1.
    g_iPostProcessingNesting = 0;
}

TEST_F(MainWindowTest, TimelineActionShowsTheDockAndTheThirdChangeClearsItsHighlight)
{
    HDRMainWindow w(0, QString(), QStringLiteral("Linux"));
    w.show();
    HDRTimelineDockWidget *dock = w.timelineDock();
    QAction *timeline = w.action("timelineAct");
    // Enabled by hand because no image is loaded and trigger() ignores a disabled action.
    timeline->setEnabled(true);
    timeline->trigger();
    EXPECT_TRUE(timeline->isChecked());
    EXPECT_TRUE(dock->isVisible());
    timeline->trigger();
    EXPECT_FALSE(dock->isVisible());

    // Three 16-bit values for each pixel, 160 * 120 * 3 = 57600 in all. The content is a plain
    // grey, as only the entry itself matters.
    const std::vector<unsigned short> thumbnail(160 * 120 * 3, 0x4000);
    // The last argument asks for the highlight, and the new entry is the first, hence index 0
    // below.
    dock->addEntry(thumbnail.data(), 160, 120, 0, QStringLiteral("Punkt"), true);
    ASSERT_TRUE(dock->isHighlighted(0));
    // Two changes leave the highlight on and the third removes it, so the entry stays marked for a
    // short while after it was made.
    w.markProjectChanged();
    w.markProjectChanged();
    EXPECT_TRUE(dock->isHighlighted(0));
    w.markProjectChanged();
    EXPECT_FALSE(dock->isHighlighted(0));
}

TEST_F(MainWindowTest, ASecondStartWaitsWhileTheSequencePlayerOrPanoramaViewerIsOpen)
{
    QStringList delivered;
    // Holds a reference to the local list, so the hook is cleared at the end of the test. The
    // inner scope ends the window first, while the hook is still valid.
    HDRMainWindow::s_messageTarget = [&delivered](const char *, const QStringList &args) {
        delivered << args;
        return true;
    };
    {
        HDRMainWindow w(0, QString(), QStringLiteral("Linux"));
        for (const char *name : {"sequence_player_window", "panorama_window"}) {
            SCOPED_TRACE(name);
            // Starts each round empty, so a message of the first window cannot pass for one of the
            // second.
            delivered.clear();
            auto *window = w.findChild<QDialog *>(QString::fromLatin1(name));
            ASSERT_NE(window, nullptr);
            // show() and not exec(): the call returns at once and the message can be sent from
            // here without a timer.
            window->show();
            w.receiveMessage(QStringLiteral("/photos/a.jpg"));
            // Gives the window a chance to deliver, so the empty list means the message is held
            // and not just queued.
            QApplication::processEvents();
            EXPECT_TRUE(delivered.isEmpty());
            // Closing releases the message, and the events processed next carry it out.
            window->done(0);
            QApplication::processEvents();
            EXPECT_EQ(delivered, QStringList{QStringLiteral("/photos/a.jpg")});
        }
        // With both closed a message goes through at once.
        delivered.clear();
        // No events are processed before the check: without an open window the message is
        // delivered within the call.
        w.receiveMessage(QStringLiteral("/photos/b.jpg"));
        EXPECT_EQ(delivered, QStringList{QStringLiteral("/photos/b.jpg")});
    }
    HDRMainWindow::s_messageTarget = nullptr;
}
