// Undo points in the window: the undo action's state and the preview size;
// setting, taking back and cleaning up hand over to the undo controller
// (undo_controller.cpp), here handed the window's parts.
#include <QGuiApplication>
#include <QScreen>

#include "gui/theme_icons.h"
#include "mainwindow/HDRMainWindow.h"
#include "mainwindow/main_window_builder.h"
#include "mainwindow/undo_controller.h"
#include "session/options_model.h"
#include "tools/HDRTimelineDockWidget.h"

// Connects the undo controller, the session, the timeline dock and the undo action. Saving a
// level, loading a given level and checking storage run in a temporary controller built from the
// window's parts, while setting and taking back the latest undo go to the session directly. The
// current level is kept by the session and read back from there; a negative level means that there
// is nothing to undo. Both static hooks override program options when they are set.
std::function<int()> HDRMainWindow::s_undoLevelLimit;
std::function<double()> HDRMainWindow::s_undoSafetyMarginGiB;

SUndoWindowParts CMainWindowBuilder::undoWindowParts(HDRMainWindow &w)
{
    // The struct is filled by position, so a new member needs its value at the matching place. The
    // callbacks refer to the window and rely on it outliving the controller.
    return SUndoWindowParts{
        *w.m_pSession,
        w.m_pTimelineWindow,
        w.saveProjectAct,
        w.m_strImportApplication,
        w.m_strPluginType,
        w.m_strSourcePath,
        w.m_strExportImage,
        w.m_strImportPath,
        w.m_strExportPath,
        [] { return HDRMainWindow::s_undoLevelLimit ? HDRMainWindow::s_undoLevelLimit() : ProgramOptions().maxUndoLevels(); },
        [] {
            // The hook is tested when the callback runs, not when the parts are built, so a hook
            // set or cleared in between takes effect.
            return HDRMainWindow::s_undoSafetyMarginGiB ? HDRMainWindow::s_undoSafetyMarginGiB()
                                                        : ProgramOptions().undoSafetyMarginGiB();
        },
        [&w](int *width, int *height) { return w.getDisplayImageBuffer(width, height); },
        [&w](int *width, int *height) { w.getUndoPreviewSize(width, height); },
        [&w](const QString &file, const quint16 *canvas, int width, int height) {
            w.writeImageFile(file, canvas, 98, false, width, height, QString(), nullptr);
        },
        [&w](int icon, const QString &title, const QString &text, const QString &yes, const QString &no) {
            return w.showMessageBox(icon, title, text, yes, no);
        },
        [&w](const QString &key, int value) { w.addStatisticValue(key, value); },
        [&w](int level) { w.setUndoLevel(level); },
        [&w] { w.updateWindowTitle(); },
        [&w] { w.newProject(); },
        [&w](const QString &path) { return w.openProject(path); },
        [&w](const QString &sourceApplication, const QString &pluginType) {
            w.setImportApplication(sourceApplication, pluginType);
        },
        [&w](const QString &path) { w.setProjectFileName(path); },
    };
}

// --------------------------------------------------------------- helpers

QString UndoIconName(int level)
{
    // Level 0 gives "UndoLaden01", level 9 gives "UndoLaden10", and level 10 or more shares
    // "UndoLaden10p".
    if (level < 0)
        return QStringLiteral("UndoLaden");
    if (level < 10)
        return QStringLiteral("UndoLaden%1").arg(level + 1, 2, 10, QLatin1Char('0'));
    return QStringLiteral("UndoLaden10p");
}

void HDRMainWindow::setUndoLevel(int level)
{
    m_pSession->setUndoLevel(level);
    // The action follows the session's signal; a level that did not change
    // still refreshes it.
    if (getUndoAct) {
        // The level is read back from the session and not taken from the argument, so the action
        // shows what the session really holds.
        getUndoAct->setEnabled(undoLevel() >= 0);
        getUndoAct->setIcon(GUI::ThemeIcon(UndoIconName(undoLevel())));
    }
}

void HDRMainWindow::getUndoPreviewSize(int *width, int *height) const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a primary screen a width of 1920 is assumed, which gives 1920 / 5 = 384 by 384 * 3 /
    // 4 = 288. Either pointer may be null when only one side is wanted.
    const int screenWidth = screen ? screen->geometry().width() : 1920;
    const int w = screenWidth / 5;
    if (width)
        *width = w;
    if (height)
        *height = w * 3 / 4;
}

// ---------------------------------------------------------- undo points

bool HDRMainWindow::saveUndoLevel()
{
    return CUndoController(CMainWindowBuilder::undoWindowParts(*this)).saveLevel();
}

bool HDRMainWindow::loadUndoLevel(int level)
{
    return CUndoController(CMainWindowBuilder::undoWindowParts(*this)).loadLevel(level);
}

void HDRMainWindow::setUndo()
{
    m_pSession->setUndo();
}

void HDRMainWindow::getUndo()
{
    if (undoLevel() < 0)
        return;
    // Kept in a local, so the entry deleted below is the one that was loaded even if the session's
    // level moves during the load.
    const int level = undoLevel();
    m_pTimelineWindow->setLoadingEntry(true);
    if (m_pSession->loadUndoLevel(level)) {
        m_pTimelineWindow->deleteEntry(level);
    } else {
        // A failed load keeps its timeline entry and takes the loading mark back.
        m_pTimelineWindow->setLoadingEntry(false);
    }
}

void HDRMainWindow::checkUndoStorage(bool ask)
{
    CUndoController(CMainWindowBuilder::undoWindowParts(*this)).checkStorage(ask);
}
