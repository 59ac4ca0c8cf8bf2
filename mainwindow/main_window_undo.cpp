// Undo points in the window: set and taken back through the session (which
// writes the project copy, its picture, thumbnail and time stamp), shown on
// the timeline and cleaned up against the options' limits.
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QTime>

#include <cmath>
#include <iostream>
#include <new>
#include <vector>

#include "app/HDRProgressThread.h"
#include "engine/engine_settings.h"
#include "engine/progress_stages.h"
#include "engine/resampling.h"
#include "gui/theme_icons.h"
#include "tools/HDRTimelineDockWidget.h"
#include "gui/main_window_services.h"
#include "mainwindow/HDRMainWindow.h"
#include "mainwindow/view_controller.h"
#include "mainwindow/HDROptionsWindow.h"
#include "formats/image_file_writer.h"
#include "mainwindow/ini_writer.h"
#include "gui/window_parts.h"
#include "mainwindow/project_paths.h"
#include "platform/atomic_file.h"

std::function<int()> HDRMainWindow::s_undoLevelLimit;
std::function<double()> HDRMainWindow::s_undoSafetyMarginGiB;

namespace {

// Runs a restoring step when the scope ends, on every path.
class CRestore
{
public:
    explicit CRestore(std::function<void()> step) : m_step(std::move(step)) {}
    ~CRestore() { m_step(); }
    CRestore(const CRestore &) = delete;
    CRestore &operator=(const CRestore &) = delete;

private:
    std::function<void()> m_step;
};

} // namespace

// --------------------------------------------------------------- helpers

QString UndoIconName(int level)
{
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
        getUndoAct->setEnabled(undoLevel() >= 0);
        getUndoAct->setIcon(GUI::ThemeIcon(UndoIconName(undoLevel())));
    }
}

void HDRMainWindow::getUndoPreviewSize(int *width, int *height) const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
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
    const bool saveWasEnabled = saveProjectAct->isEnabled();
    CSession::SUndoPreview preview;
    preview.image = getDisplayImageBuffer(&preview.width, &preview.height);
    getUndoPreviewSize(&preview.canvasWidth, &preview.canvasHeight);
    preview.background = unsigned(MP_UI_GetBackgroundColor());
    preview.writePreview = [this](const QString &file, const unsigned short *canvas, int width, int height) {
        writeImageFile(file, canvas, 98, false, width, height, QString(), nullptr);
    };
    CSession::SUndoPoint point;
    const bool written = m_pSession->setUndoPoint(preview, &point);
    // The session brings the project's name back; the save action and the
    // title follow it.
    saveProjectAct->setEnabled(saveWasEnabled);
    updateWindowTitle();
    if (!written)
        return false;
    setUndoLevel(point.level);
    if (!point.thumbnail.empty())
        m_pTimelineWindow->addEntry(point.thumbnail.data(), CSession::kUndoThumbWidth, CSession::kUndoThumbHeight,
                                    point.level, point.caption, true);
    addStatisticValue(QStringLiteral("m_iUndoSaved"), 1);
    return true;
}

bool HDRMainWindow::loadUndoLevel(int level)
{
    // The copy is checked before the reset: a missing one keeps the work.
    if (!m_pSession->isUndoPointComplete(level)) {
        showMessageBox(int(QMessageBox::Warning), tr("Warnung"), tr("Projektdateien unvollständig."), QString(),
                       tr("Ok"));
        return false;
    }
    const QString file = m_pSession->undoPointFile(level);

    const QString projectFile = projectFileName();
    const bool saveWasEnabled = saveProjectAct->isEnabled();
    const int askSave = MP_UI_GetAskSaveProject();
    const int compression = MP_UI_GetBufferCompression();
    const int lastIndex = m_pTimelineWindow->lastIndex();
    const int undoLevel = this->undoLevel();
    const QString importApplication = m_strImportApplication, pluginType = m_strPluginType,
                  sourcePath = m_strSourcePath, exportImage = m_strExportImage, importPath = m_strImportPath,
                  exportPath = m_strExportPath;
    bool opened = false;
    {
        CRestore restore([&]() {
            m_pTimelineWindow->setLastIndex(lastIndex);
            setUndoLevel(undoLevel);
            MP_UI_SetBufferCompression(compression);
            MP_UI_SetAskSaveProject(askSave);
            saveProjectAct->setEnabled(saveWasEnabled);
        });
        MP_UI_SetAskSaveProject(0);
        MP_UI_SetBufferCompression(1);

        newProject();
        m_strSourcePath = sourcePath;
        m_strExportImage = exportImage;
        m_strImportPath = importPath;
        m_strExportPath = exportPath;
        setImportApplication(importApplication, pluginType);
        opened = openProject(file);
    }
    addStatisticValue(QStringLiteral("m_iUndoLoaded"), 1);
    setProjectFileName(projectFile);
    updateWindowTitle();
    m_pTimelineWindow->updateTitle();
    return opened;
}

void HDRMainWindow::setUndo()
{
    m_pSession->setUndo();
}

void HDRMainWindow::getUndo()
{
    if (undoLevel() < 0)
        return;
    const int level = undoLevel();
    m_pTimelineWindow->setLoadingEntry(true);
    if (m_pSession->loadUndoLevel(level)) {
        m_pTimelineWindow->deleteEntry(level);
    } else {
        m_pTimelineWindow->setLoadingEntry(false);
    }
}

void HDRMainWindow::checkUndoStorage(bool ask)
{
    const double margin =
        s_undoSafetyMarginGiB ? s_undoSafetyMarginGiB() : (m_pOptionsWindow ? m_pOptionsWindow->getUndoSafetyMargin() : 0.0);
    const int maximum = s_undoLevelLimit ? s_undoLevelLimit()
                                         : (m_pOptionsWindow ? m_pOptionsWindow->getMaxUndoLevels() : 134217727);
    const int k = m_pTimelineWindow->entriesToRemove(maximum, margin);
    if (k <= 0)
        return;
    const MainWindowServices &services = GetMainWindowServices();
    const bool safetyQueries = services.alwaysShowSecurityQueries ? services.alwaysShowSecurityQueries() : true;
    if (ask && safetyQueries &&
        !showMessageBox(int(QMessageBox::Question), tr("Undo-Speicherplatz"),
                        tr("Es steht nur noch wenig Speicher für weitere Undo-Punkte zur Verfügung. Wollen Sie die "
                           "Undo-Punkte automatisch bereinigen lassen?"),
                        tr("Ja"), tr("Nein")))
        return;
    HDRProgressThread progress(1, 0);
    HDRProgressThread::addStage(MP_STAGE_UNDO_CLEANUP, false);
    HDRProgressThread::setTitle(QCoreApplication::translate("ProgressWindowTitle", "Undo-Daten bereinigen"));
    m_pTimelineWindow->removeOldestEntries(maximum, margin, k);
}

// ---------------------------------------------------------- timeline dock
