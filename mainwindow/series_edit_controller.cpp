// Edits of the open series on the HDR stage (see series_edit_controller.h).
#include "mainwindow/series_edit_controller.h"

#include <QAction>
#include <QMessageBox>

#include "app/HDRProgressThread.h"
#include "docks/HDRExposureDockWidget.h"
#include "engine/engine_buffers.h"
#include "engine/progress_stages.h"
#include "exposure/CExposureSeries.h"
#include "exposure/exposure_services.h"
#include "gui/window_parts.h"
#include "mainwindow/HDROptionsWindow.h"
#include "mainwindow/crop_data.h"
#include "mainwindow/processing_controller.h"
#include "mainwindow/view_controller.h"
#include "raw/CRawModule.h"
#include "session/options_model.h"
#include "session/session.h"

// Carries out the edits of the open series: removing, re-exposing, weighting and cropping
// exposures, raw development and the options dialog. Edits of single exposures take the series
// from the session, change it, refresh or merge the view as needed and end on work stage 1, even
// when there was nothing to do. Crop and raw development report a geometry change instead. With
// real-time mode off, a changed exposure value is not merged at once; the preview is marked as
// changed. Long work runs under a progress window that lives as long as its block.
CSeriesEditController::CSeriesEditController(SSeriesEditParts parts) : m_parts(std::move(parts)) {}

void CSeriesEditController::deleteExposure(CExposure *exposure)
{
    SSeriesEditParts &w = m_parts;
    CExposureSeries *series = w.session.series();
    if (exposure && series) {
        {
            HDRProgressThread progress(1, w.progressShowDelay());
            // Re-merges itself.
            series->RemoveExposure(exposure, true, false);
        }
        // The view has to let go of the exposure before the refresh, as the series no longer holds
        // it.
        w.view->forgetRemovedExposure(exposure);
        w.refreshHDRView(false, true, false);
        w.markPreviewChanged(false);
    }
    w.switchWorkStage(1);
}

void CSeriesEditController::syntheticExposure(CExposure *exposure)
{
    SSeriesEditParts &w = m_parts;
    CExposureSeries *series = w.session.series();
    if (!series) {
        w.switchWorkStage(1);
        return;
    }
    // Compared with the count after the call, this tells an exposure converted in place from one
    // that was added or removed.
    const int countBefore = series->m_exposures.size();
    // A synthetic exposure with a source file becomes a loaded one again and
    // is prepared like one: more stages, shown at once.
    const bool reprepare = exposure && exposure->m_bSynthetic && !exposure->GetFileName().isEmpty();
    int stages = 1;
    int delay = w.progressShowDelay();
    if (reprepare) {
        const SImportOptions options = ExposureImportOptions();
        // Worked example: alignment on with rotation only, no optimising, de-ghosting on gives 2 +
        // 1 + 1 = 4 stages. Alignment with displacement, rotation and zoom all off adds none.
        stages = 2;
        if (options.bAlignment && (options.bAlignDisplacement || options.bAlignRotate || options.bAlignZoom))
            ++stages;
        if (options.bOptimize)
            ++stages;
        if (options.bDeGhost)
            ++stages;
        delay = 0;
    }
    {
        HDRProgressThread progress(stages, delay);
        // reprepare was settled before this call because the call can change the synthetic flag it
        // depends on.
        series->SyntheticExposure(exposure, -1.0f, false, true);
        // The series may no longer hold the exposure after the call, so membership is checked
        // before it is used again. The import options come before the merge, so that the merge
        // works on the prepared image.
        if (reprepare && series->m_exposures.contains(exposure)) {
            series->ApplyImportOptions(exposure);
            series->CalcHDR(false);
        }
    }
    const bool countUnchanged = series->m_exposures.size() == countBefore;
    w.refreshHDRView(countUnchanged, true, false);
    if (!RealTimeModeOn() && !countUnchanged)
        w.markPreviewChanged(true);
    w.switchWorkStage(1);
}

// An unchanged value skips the whole edit, including the merge, and only switches the stage.
void CSeriesEditController::setExposureValue(CExposure *exposure, float exposureValue)
{
    SSeriesEditParts &w = m_parts;
    CExposureSeries *series = w.session.series();
    if (exposure && series && exposure->m_fExposureValue != exposureValue) {
        // Has to run before the exposure is altered, so that the saved state is the one from
        // before the edit.
        series->SaveCalcState();
        {
            HDRProgressThread progress(1, w.progressShowDelay());
            if (exposure->m_bSynthetic) {
                // A synthetic exposure is made anew from the master at the new value.
                exposure->MakeSynthetic(series->m_pMaster, exposureValue);
            } else {
                exposure->ReExpose(exposureValue);
                // Synthetic exposures are derived from the master, so a re-exposed master would
                // leave them outdated without this update.
                if (exposure == series->m_pMaster)
                    series->UpdateSyntheticExposures();
            }
            // With real-time mode off the left side is already true: no merge runs and the view is
            // refreshed straight away. With it on, the view is refreshed only when the merge
            // succeeds.
            if (!RealTimeModeOn() || series->CalcHDR(false))
                w.refreshHDRView(true, true, true);
        }
        if (w.view->displayedExposure())
            w.updateHistogram();
        if (!RealTimeModeOn())
            w.markPreviewChanged(true);
    }
    w.switchWorkStage(1);
}

void CSeriesEditController::setWeight(CExposure *exposure, float weight)
{
    SSeriesEditParts &w = m_parts;
    CExposureSeries *series = w.session.series();
    if (exposure && series) {
        // A weight set by hand: the session leaves the preset ("custom").
        series->SaveCalcState();
        w.session.setExposureWeight(exposure, weight);
        // The preset is read back after the weight was set, since setting it can move the session
        // to another preset; the dock would otherwise show the old one.
        if (w.exposureDock)
            w.exposureDock->ResetPresetToIndex(w.session.weightPreset());
        // Compares with the state saved above, so setting the weight an exposure already has costs
        // no merge.
        if (series->IsCalcStateChanged(false))
            w.mergeAfterEdit(false, true, true);
    }
    w.switchWorkStage(1);
}

void CSeriesEditController::cropSources()
{
    SSeriesEditParts &w = m_parts;
    if (w.filterPlugin) {
        w.showFilterPluginModeInfo(0);
        return;
    }
    w.statisticValue("m_iOriginalImageCropOpened", 1);
    // Remembered before the crop window opens, so that a cancelled command restarts the preset
    // timer only if it was stopped here.
    const bool postStage = w.postProcessingAct && w.postProcessingAct->isChecked();
    if (postStage)
        w.stopPresetPreviewTimer();
    SCropData crop;
    // Without a series crop window the command is cancelled.
    if (!w.showSeriesCropWindow(&crop)) {
        if (postStage)
            w.startPresetPreviewTimer(20);
        return;
    }
    int result = 0;
    {
        HDRProgressThread progress(1, 0);
        HDRProgressThread::addStage(MP_STAGE_CROP, false);
        HDRProgressThread::setTitle(tr("Bilddaten werden zugeschnitten"));
        HDRProgressThread::reportProgress(MP_STAGE_CROP, 0.0f);
        // Only the status and the crop record matter here, so the four other outputs are null.
        const qint32 status = w.session.seriesCropRect(&crop, nullptr, nullptr, nullptr, nullptr);
        HDRProgressThread::reportProgress(MP_STAGE_CROP, 0.01f);
        // Status -9 only warns that the selection is below the minimum side; the crop is still
        // carried out.
        if (status == -9)
            w.showMessageBox(int(QMessageBox::Warning), tr("Warnung"),
                             tr("Gewählter Ausschnitt unterschreitet die Mindestgröße. Ausschnitt wird anpasst")
                                 .arg(CSession::kMinimumCropSide),
                             QString(), tr("Ok"));
        // The selective painter's masks follow the session's crop.
        result = w.session.cropSeries(&crop);
        HDRProgressThread::reportProgress(MP_STAGE_CROP, 0.5f);
        if (result == 0 && w.imagePreview)
            w.imagePreview->hidePreviewModeButton();
        HDRProgressThread::reportProgress(MP_STAGE_CROP, 1.0f);
    }
    // A failed crop was reported by the series; painter data and view stay.
    if (result == 0)
        w.geometryChanged();
}

// The return value has to be handed to resumePresets. True also tells that the presets dock
// exists, which is why resumePresets uses it without testing.
bool CSeriesEditController::pausePresets()
{
    SSeriesEditParts &w = m_parts;
    const bool pause = w.postProcessingAct && w.postProcessingAct->isChecked() && w.presetsDock;
    if (pause)
        w.presetsDock->stopPreviewCalculation();
    return pause;
}

void CSeriesEditController::resumePresets(bool paused)
{
    if (paused)
        m_parts.presetsDock->refreshPresets(true);
}

void CSeriesEditController::runRawModule()
{
    SSeriesEditParts &w = m_parts;
    // The undo state has to be taken before the module runs, as the module can change the series.
    if (ProgramOptions().autoUndoRaw())
        w.session.setUndo();
    w.statisticValue("m_iRawWindowOpened", 1);
    MP_UI_FreeBuffer();
    // Saving and restoring the view state must bracket Execute(), so that the user returns to the
    // same view.
    if (w.imagePreview)
        w.imagePreview->saveViewState();
    const bool paused = pausePresets();
    if (w.rawModule)
        w.rawModule->Execute();
    if (w.imagePreview)
        w.imagePreview->restoreViewState();
    resumePresets(paused);
}

void CSeriesEditController::developRaw(const SRawModuleValueBlock &values)
{
    SSeriesEditParts &w = m_parts;
    CExposureSeries *series = w.session.series();
    // Without a series nothing is developed and no geometry change is reported.
    if (!series)
        return;
    {
        HDRProgressThread progress(1, w.progressShowDelay());
        HDRProgressThread::setTitle(QCoreApplication::translate("ProgressWindowTitle", "RAW-Entwicklung"));
        HDRProgressThread::addStage(MP_STAGE_RAW_SERIES, false);
        HDRProgressThread::reportProgress(MP_STAGE_RAW_SERIES, 0.0f);
        series->CalcRAWAdjust(values);
        HDRProgressThread::reportProgress(MP_STAGE_RAW_SERIES, 1.0f);
    }
    w.geometryChanged();
}

void CSeriesEditController::runOptions()
{
    SSeriesEditParts &w = m_parts;
    w.statisticValue("m_iOptionsOpened", 1);
    // The presets' previews pause while the dialog runs, when a series is loaded.
    const bool paused = w.session.series() && pausePresets();
    if (w.optionsWindow)
        w.optionsWindow->exec();
    // Fetched again after the dialog instead of being kept from before, as the session's series
    // may differ by then.
    CExposureSeries *series = w.session.series();
    if (!series)
        return;
    // What counts is whether settings were applied, not how the dialog was closed. Without that,
    // the merge is skipped and only the previews resume.
    if (w.optionsWindow && w.optionsWindow->wasApplied()) {
        w.checkUndoStorage(false);
        {
            HDRProgressThread progress(1, w.progressShowDelay());
            series->IsCalcStateChanged(true);
            series->CalcHDR(false);
        }
        // The HDR stage shows the merge itself, so a refresh is enough; on another stage the
        // result has to be processed again from the new merge.
        if (w.isHdrStage())
            w.refreshHDRView(true, true, false);
        else
            w.reprocessCurrentForced();
    }
    resumePresets(paused);
}
