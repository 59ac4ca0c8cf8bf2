// Undo points as the window shows them (see undo_controller.h).
#include "mainwindow/undo_controller.h"

#include <QAction>
#include <QMessageBox>

#include "app/HDRProgressThread.h"
#include "engine/engine_settings.h"
#include "engine/progress_stages.h"
#include "gui/main_window_services.h"
#include "platform/scope_restore.h"
#include "session/session.h"
#include "tools/HDRTimelineDockWidget.h"

// Sets, takes back and cleans up undo points by driving the window through the references,
// pointers and callbacks of one struct. To set a point, the shown picture goes to the session,
// whose returned level and thumbnail then go to the timeline. To take one back, the point's copy
// is opened as a project between saving and restoring the names and settings that belong to the
// user's work. The clean-up lets the timeline count the surplus entries, may ask the user, then
// removes the oldest.
CUndoController::CUndoController(SUndoWindowParts parts) : m_parts(std::move(parts)) {}

bool CUndoController::saveLevel()
{
    SUndoWindowParts &w = m_parts;
    // Read before the session writes the point and put back afterwards, so setting an undo point
    // does not change whether the project can be saved.
    const bool saveWasEnabled = w.saveProjectAct->isEnabled();
    CSession::SUndoPreview preview;
    preview.image = w.displayImage(&preview.width, &preview.height);
    w.previewSize(&preview.canvasWidth, &preview.canvasHeight);
    preview.background = unsigned(MP_UI_GetBackgroundColor());
    preview.writePreview = w.writePreview;
    CSession::SUndoPoint point;
    const bool written = w.session.setUndoPoint(preview, &point);
    // The session brings the project's name back; the save action and the
    // title follow it.
    w.saveProjectAct->setEnabled(saveWasEnabled);
    w.updateWindowTitle();
    // A failed write returns before the level, the timeline and the statistic are touched.
    if (!written)
        return false;
    w.setUndoLevel(point.level);
    // A point without a thumbnail still counts as written: the level moves on, but the timeline
    // gets no entry.
    if (!point.thumbnail.empty())
        w.timeline->addEntry(point.thumbnail.data(), CSession::kUndoThumbWidth, CSession::kUndoThumbHeight,
                             point.level, point.caption, true);
    w.addStatisticValue(QStringLiteral("m_iUndoSaved"), 1);
    return true;
}

bool CUndoController::loadLevel(int level)
{
    SUndoWindowParts &w = m_parts;
    // The copy is checked before the reset: a missing one keeps the work.
    if (!w.session.isUndoPointComplete(level)) {
        w.showMessageBox(int(QMessageBox::Warning), tr("Warnung"), tr("Projektdateien unvollständig."), QString(),
                         tr("Ok"));
        return false;
    }
    const QString file = w.session.undoPointFile(level);

    const QString projectFile = w.session.projectFileName();
    const bool saveWasEnabled = w.saveProjectAct->isEnabled();
    const int askSave = MP_UI_GetAskSaveProject();
    const int compression = MP_UI_GetBufferCompression();
    const int lastIndex = w.timeline->lastIndex();
    const int undoLevel = w.session.undoLevel();
    // Real copies, because the parts only refer to the window's strings and newProject works on
    // those same strings.
    const QString importApplication = w.importApplication, pluginType = w.pluginType, sourcePath = w.sourcePath,
                  exportImage = w.exportImage, importPath = w.importPath, exportPath = w.exportPath;
    bool opened = false;
    {
        // Runs when the block ends, whether or not openProject succeeded, so the temporary
        // settings below do not outlast it.
        CRestore restore([&]() {
            w.timeline->setLastIndex(lastIndex);
            w.setUndoLevel(undoLevel);
            MP_UI_SetBufferCompression(compression);
            MP_UI_SetAskSaveProject(askSave);
            w.saveProjectAct->setEnabled(saveWasEnabled);
        });
        MP_UI_SetAskSaveProject(0);
        MP_UI_SetBufferCompression(1);

        w.newProject();
        // Written after the reset and before the open, so the copy opens with the hand-off values
        // in place.
        w.sourcePath = sourcePath;
        w.exportImage = exportImage;
        w.importPath = importPath;
        w.exportPath = exportPath;
        w.setImportApplication(importApplication, pluginType);
        opened = w.openProject(file);
    }
    w.addStatisticValue(QStringLiteral("m_iUndoLoaded"), 1);
    // The opened file was the undo copy; the window goes back to naming the user's project, even
    // after a failed open.
    w.setProjectFileName(projectFile);
    w.updateWindowTitle();
    w.timeline->updateTitle();
    return opened;
}

void CUndoController::checkStorage(bool ask)
{
    SUndoWindowParts &w = m_parts;
    const double margin = w.undoSafetyMarginGiB();
    const int maximum = w.undoLevelLimit();
    const int k = w.timeline->entriesToRemove(maximum, margin);
    if (k <= 0)
        return;
    const MainWindowServices &services = GetMainWindowServices();
    // An unset callback counts as questions switched on. The box needs both this and ask;
    // otherwise the clean-up runs without asking.
    const bool safetyQueries = services.alwaysShowSecurityQueries ? services.alwaysShowSecurityQueries() : true;
    if (ask && safetyQueries &&
        !w.showMessageBox(int(QMessageBox::Question), tr("Undo-Speicherplatz"),
                          tr("Es steht nur noch wenig Speicher für weitere Undo-Punkte zur Verfügung. Wollen Sie "
                             "die Undo-Punkte automatisch bereinigen lassen?"),
                          tr("Ja"), tr("Nein")))
        return;
    HDRProgressThread progress(1, 0);
    HDRProgressThread::addStage(MP_STAGE_UNDO_CLEANUP, false);
    HDRProgressThread::setTitle(QCoreApplication::translate("ProgressWindowTitle", "Undo-Daten bereinigen"));
    w.timeline->removeOldestEntries(maximum, margin, k);
}
