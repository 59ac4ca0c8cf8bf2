// The window's project slots hand over to the project controller
// (project_controller.cpp), which runs the session's writer and reader; here
// the window hands it the parts it works with.
#include "mainwindow/HDRMainWindow.h"

#include "mainwindow/main_window_builder.h"
#include "mainwindow/project_controller.h"
#include "mainwindow/project_reset.h"

// Project work is split between a lasting project controller, which writes, reads, opens and
// saves, and a short-lived reset that newProject builds for one run. Two functions here list the
// window's parts for them: members to work on and callbacks for what stays the window's job, such
// as titles, dialogs and stage changes. The controller's list contains newProject, so opening a
// project can run the reset through the window. The project slots return the controller's result
// unchanged.
SProjectWindowParts ProjectWindowParts(HDRMainWindow &w)
{
    // Filled by position, in the order of the struct's fields. The lambdas hold the window by
    // reference, so whoever keeps this list must be gone before the window is.
    return SProjectWindowParts{
        &w,
        w.m_strSettingsPath,
        w.saveProjectAct,
        w.saveProjectAsAct,
        w.getUndoAct,
        w.postProcessingAct,
        w.example2Act,
        w.example3Act,
        w.m_pTimelineWindow,
        w.m_pPresetsDockWidget,
        w.m_strProjectOpenFilter,
        w.m_strProjectFilter,
        w.m_bExampleProject,
        [&w] {
            // True means refused, with the message already shown, so the caller has to stop; false
            // means it may go on.
            if (!w.isFilterPlugin())
                return false;
            w.showFilterPluginModeInfo(1);
            return true;
        },
        [&w] { return w.progressShowDelay(); },
        [&w](int icon, const QString &title, const QString &text, const QString &yes, const QString &no) {
            return w.showMessageBox(icon, title, text, yes, no);
        },
        [&w] { w.updateWindowTitle(); },
        [&w] { return w.newProject(); },
        [&w](bool fromProject, bool postProcessing) { w.prepareViewAfterLoad(fromProject, postProcessing); },
        [&w](const char *key) { return w.optionsFolder(key); },
        [&w](const QString &key) { return w.getLastDialogPath(key); },
        [&w](const QString &path, const QString &key, bool strip) { w.setLastDialogPath(path, key, strip); },
        [&w](const QString &wanted, const QString &fallback) { return w.dialogStartFolder(wanted, fallback); },
        [&w](const QString &key, int value) { w.addStatisticValue(key, value); },
        [&w](bool isProject) { w.addHistoryEntry(isProject); },
        [&w](bool ask) { w.checkUndoStorage(ask); },
    };
}

SProjectResetParts CMainWindowBuilder::projectResetParts(HDRMainWindow &w)
{
    // The order has to match SProjectResetParts exactly. Neighbours of the same type, such as the
    // path strings, could change places without a compile error, and the reset would then work on
    // the wrong one. m_pTextures.get() lends a plain pointer; the window's smart pointer stays the
    // owner, so the reset must not delete it.
    return SProjectResetParts{
        w.m_pSession,
        w.m_pTextures.get(),
        w.m_pView,
        w.m_pHistoryWindow,
        w.m_pAlgorithmBrowser,
        w.m_pSequencePlayer,
        w.m_pStencilPainter,
        w.m_pGeometryPainter,
        w.m_pRawModule,
        w.m_pCropWindow,
        w.m_pCropWindowES,
        w.m_pPanoramaWindow,
        w.m_pImagePreview,
        w.m_pExposureSeriesDock,
        w.m_pPresetsDockWidget,
        w.m_pPostProcessingDockWidget,
        w.m_pHDROperatorDock,
        w.m_pCompareDock,
        w.m_pTimelineWindow,
        w.m_pInfoDockWidget,
        w.m_pInfoDockWidgetStart,
        w.showFullscreenAct,
        w.saveProjectAct,
        w.saveProjectAsAct,
        w.postProcessingAct,
        w.setUndoAct,
        w.getUndoAct,
        w.timelineAct,
        w.showInfoAct,
        w.m_strInfoBackgroundHtml,
        w.m_bExampleProject,
        w.m_bFitPreviewPending,
        w.m_iMergeCount,
        w.m_strPluginType,
        w.m_strSourcePath,
        w.m_strExportImage,
        w.m_strImportPath,
        w.m_strExportPath,
        [&w] { return w.askDiscardChanges(); },
        [&w] { w.stopPresetPreviewTimer(); },
        [&w](const QString &application, const QString &type) { w.setImportApplication(application, type); },
        [&w] { w.editExposureLatitude(); },
        [&w](bool keep, bool show, bool refreshOnly) { w.refreshHDRView(keep, show, refreshOnly); },
        [&w] { w.resetHDROperatorDock(); },
        [&w](int level) { w.setUndoLevel(level); },
        [&w](bool full) { CMainWindowBuilder::fillMainToolBar(w, full); },
        [&w](int stage) { w.switchWorkStage(stage); },
        [&w] { w.updateWindowTitle(); },
    };
}

bool HDRMainWindow::writeProjectFile()
{
    return m_pProjectController->write();
}

bool HDRMainWindow::readProjectFile()
{
    return m_pProjectController->read();
}

bool HDRMainWindow::openProject(const QString &requestedPath)
{
    // The received-message parts call this slot by its name as text, with one QString and a bool
    // result. A new name or signature would still compile there but fail at run time, and the
    // message would be answered with false.
    return m_pProjectController->open(requestedPath);
}

bool HDRMainWindow::saveProjectTo(const QString &path)
{
    return m_pProjectController->saveTo(path);
}
