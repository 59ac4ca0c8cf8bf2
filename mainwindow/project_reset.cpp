// Closing the shown series for a new project (see project_reset.h).
#include "mainwindow/project_reset.h"

#include <QAction>

#include <iostream>

#include "app/CSessionSettings.h"
#include "docks/HDRExposureDockWidget.h"
#include "docks/HDRHistoryView.h"
#include "docks/HDRInfoDockWidget.h"
#include "docks/HDROperatorDockWidget.h"
#include "docks/HDRPostProcessingDockWidget.h"
#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/kernel_footprint.h"
#include "gui/window_parts.h"
#include "mainwindow/texture_library.h"
#include "mainwindow/view_controller.h"
#include "painter/CStencilPainter.h"
#include "raw/CRawModule.h"
#include "session/session.h"
#include "tools/CCompareDockWidget.h"
#include "tools/CCropWindow.h"
#include "tools/CGeometryPainter.h"
#include "tools/CSequencePlayer.h"
#include "tools/HDRPanoramaView.h"
#include "tools/HDRTimelineDockWidget.h"

// Takes the window from a loaded series back to its start state. run() first closes the tool
// windows, then may ask about unsaved changes, and only after that clears the session, view, docks
// and actions through the references and callbacks in its parts. A false result means the user
// cancelled and the series is still loaded; true means the caller may go on. The order matters:
// the series is dropped before the views refresh, and the save and undo actions are disabled after
// the docks have been reset.
CProjectReset::CProjectReset(SProjectResetParts parts) : m_parts(std::move(parts)) {}

bool CProjectReset::run()
{
    SProjectResetParts &w = m_parts;
    const double start = MP_GetTime();
    // Tool windows close with their subsystems; the hidden interface comes back.
    if (w.historyWindow && w.historyWindow->isVisible())
        w.historyWindow->reject();
    if (w.algorithmBrowser && w.algorithmBrowser->isVisible())
        w.algorithmBrowser->closeForNewProject();
    // The painters close under control: their callers then change nothing.
    if (w.sequencePlayer && w.sequencePlayer->isVisible())
        w.sequencePlayer->CloseControlled();
    if (w.stencilPainter && w.stencilPainter->isVisible())
        w.stencilPainter->CloseControlled();
    if (w.geometryPainter && w.geometryPainter->isVisible())
        w.geometryPainter->CloseControlled();
    if (w.rawModule && w.rawModule->isVisible())
        w.rawModule->CloseControlled();
    // Triggering the action, instead of only unchecking it, also runs whatever is connected to its
    // triggered signal.
    if (w.showFullscreenAct && w.showFullscreenAct->isChecked())
        w.showFullscreenAct->trigger();
    // With no series there is nothing to discard, so the tool windows are closed but the remaining
    // state is left alone, and the caller may proceed.
    if (!w.session->series())
        return true;
    MP_UI_SetExposureEditMode(0);
    // The question comes only when the setting asks for it and the save action is enabled. An
    // answer of -1 cancels before any project data is cleared.
    if (MP_UI_GetAskSaveProject() && w.saveAct->isEnabled() && w.askDiscardChanges() == -1)
        return false;
    // Stopped only after the question, so a cancelled reset leaves the thumbnail calculation
    // running.
    if (w.postProcessingAct->isChecked())
        w.stopPresetPreviewTimer();

    // Clearing this flag ends the overwrite protection of an example;
    // CProjectController::openExample sets it again after its open succeeds.
    w.exampleProject = false;
    w.pluginType.clear();
    w.sourcePath.clear();
    w.exportImage.clear();
    w.importPath.clear();
    w.exportPath.clear();
    w.setImportApplication(QStringLiteral("none"), QString());

    w.fitPreviewPending = true;
    for (CCropWindow *crop : {w.cropWindow, w.seriesCropWindow})
        if (crop)
            crop->Reset(true, true);
    w.session->maskRecords().clear();
    if (w.stencilPainter)
        w.stencilPainter->Clear();
    // The texture table stays for the next photo or project, which reloads
    // it only when the files or switches it came from have changed.
    w.textures->keepForNextLoad();
    w.view->resetExposureDisplayFlag();
    // From here on the session has no series, so the view must also forget the exposure it
    // displayed from the old one.
    w.session->adoptSeries(nullptr, false);
    w.view->forgetDisplayedExposure();
    w.mergeCount = 0;

    w.editExposureLatitude();
    w.refreshHDRView(false, true, false);
    w.view->enterStartState();
    // The engine's buffers are freed only after the view has been refreshed without a series and
    // put into its start state.
    MP_UI_FreeBuffer();
    MP_UI_FreePrecalcSmoothCache();
    if (CSessionSettings *session = CSessionSettings::instance()) {
        // Preview mode follows batch mode, on for any nonzero value, while real-time mode is
        // switched on regardless of what the user had chosen.
        session->previewMode = MP_UI_GetBatchMode() != 0;
        session->realTimeMode = true;
    }
    if (w.imagePreview)
        w.imagePreview->resetPreviewModeButton();
    w.session->selectWeightPreset(CSession::WeightEqual);
    // The dock takes the index back from the session, so both agree on the preset selected above.
    if (w.exposureDock)
        w.exposureDock->ResetPresetToIndex(w.session->weightPreset());
    if (w.presetsDock) {
        const double presetsStart = MP_GetTime();
        w.presetsDock->ResetAllPresets();
        std::cout << "m_pPresetsDockWidget->ResetAllPresets() -> " << int(MP_GetElapsedTime(presetsStart)) << " ms"
                  << std::endl;
        w.presetsDock->clearPreviews();
    }
    // The optional docks are checked for null, while the operator, compare and timeline docks
    // further down are used directly and must exist by the time a series can be closed.
    if (w.postProcessingDock) {
        w.postProcessingDock->ClearRadarLabel();
        w.postProcessingDock->ResetLookSettings();
        w.postProcessingDock->ClearImageInfoArea();
        w.postProcessingDock->resetOptimizer();
        w.postProcessingDock->ResetQualitySliders();
        w.postProcessingDock->UpdateQualityTrendArrows();
        w.postProcessingDock->ResetQualityInfoArea();
        w.postProcessingDock->CheckSelectivePainterSwitch();
    }
    w.session->painterRecords().clearStencils();
    w.resetHDROperatorDock();
    w.operatorDock->resetDepthMap();
    w.operatorDock->ResetPreset();
    w.operatorDock->syncDeGhostSettings();
    w.compareDock->Reset();
    w.timeline->clearEntries();
    if (w.panoramaWindow)
        w.panoramaWindow->resetClicked();
    if (w.sequencePlayer)
        w.sequencePlayer->Reset();

    // Disabled after the dock resets, so nothing they trigger can leave the empty project marked
    // as unsaved.
    w.saveAct->setEnabled(false);
    w.saveAsAct->setEnabled(false);
    // With an empty name, the next CProjectController::save() goes through saveAs(). An open must
    // therefore set its own name after this reset.
    w.session->setProjectFileName(QString());
    // -1 stands for no undo point; level 0 would already enable the undo action.
    w.setUndoLevel(-1);
    w.setUndoAct->setEnabled(false);
    w.session->setChangeCount(0);
    w.getUndoAct->setEnabled(false);
    w.timelineAct->setEnabled(false);

    w.fillMainToolBar(false);
    w.switchWorkStage(0);
    w.infoDock->setFixedSizeMode(false);
    // The info dock gives way to the start info dock, and both receive the background text so that
    // no details of the closed series remain.
    w.infoDock->setVisible(false);
    w.infoDock->setInfoText(w.infoBackgroundHtml);
    w.showInfoAct->setEnabled(false);
    w.startInfoDock->setInfoText(w.infoBackgroundHtml);
    w.startInfoDock->setVisible(true);
    w.updateWindowTitle();
    if (MP_UI_GetDebugOutput())
        std::cout << "newProject() - " << int(MP_GetElapsedTime(start)) << " ms" << std::endl;
    return true;
}
