// HDR-stage edits (exposure group boxes, HDR operator dock, de-ghosting) that
// re-run the merge of the current series, and the whole-image transforms;
// the exposure edits hand over to the series edits (series_edit_controller.cpp).
#include "engine/progress_stages.h"
#include "exposure/CExposureSeries.h"
#include "mainwindow/HDRMainWindow.h"
#include "mainwindow/crop_data.h"
#include "mainwindow/main_window_builder.h"
#include "mainwindow/series_edit_controller.h"
#include "mainwindow/view_controller.h"

// Turns edits of the exposures, the HDR operator and the de-ghosting into a new merge of the
// series, and starts the whole-image transforms. Weight, value, deletion and synthetic exposures
// go to a series edit controller, made for each call from the parts gathered here. Activation and
// operator changes are handled in the window: they save the calculation state first, make the
// change and then ask for the merge.
SSeriesEditParts CMainWindowBuilder::seriesEditParts(HDRMainWindow &w)
{
    // The values are given by position, so their order has to match the members of
    // SSeriesEditParts. isFilterPlugin() is read once, now, while the callbacks ask the window at
    // the time they are called. They hold a reference to the window and must not outlive it.
    return SSeriesEditParts{
        *w.m_pSession,
        w.m_pView,
        w.m_pExposureSeriesDock,
        w.m_pImagePreview,
        w.m_pPresetsDockWidget,
        w.m_pRawModule,
        w.m_pOptionsWindow,
        w.postProcessingAct,
        w.isFilterPlugin(),
        [&w](int stage) { w.switchWorkStage(stage); },
        [&w](bool keep, bool show, bool refreshOnly) { w.refreshHDRView(keep, show, refreshOnly); },
        [&w](bool force, bool keep, bool refreshOnly) { w.mergeAfterEdit(force, keep, refreshOnly); },
        [&w](bool changed) { w.markPreviewChanged(changed); },
        [&w] { w.updateHistogram(); },
        [&w] { return w.progressShowDelay(); },
        [&w](int reason) { w.showFilterPluginModeInfo(reason); },
        [&w](const char *key, double value) { w.statisticValue(key, value); },
        [&w] { w.stopPresetPreviewTimer(); },
        [&w](int milliseconds) { w.startPresetPreviewTimer(milliseconds); },
        [&w](SCropData *crop) { return w.showCropWindow(1, crop); },
        [&w](int icon, const QString &title, const QString &text, const QString &yes, const QString &no) {
            // The answer is returned, so the controller can act on the user's choice.
            return w.showMessageBox(icon, title, text, yes, no);
        },
        [&w] { w.geometryClicked(); },
        [&w] { return w.isHdrStage(); },
        [&w] { w.reprocessCurrentForced(); },
        [&w](bool ask) { w.checkUndoStorage(ask); },
    };
}

void HDRMainWindow::activateExposure(CExposure *exposure, bool active)
{
    if (exposure && exposureSeries()) {
        // Has to come before m_bActive changes, so that the saved state is the one from before the
        // edit.
        exposureSeries()->SaveCalcState();
        exposure->m_bActive = active;
        mergeAfterEdit(false, false, false);
    }
    // Runs even when there was no exposure or series to change.
    switchWorkStage(1);
}

void HDRMainWindow::globalWeightChanged(CExposure *exposure, float weight)
{
    // The controller is a temporary that ends with this statement, so nothing it holds itself
    // carries over to the next edit.
    CSeriesEditController(CMainWindowBuilder::seriesEditParts(*this)).setWeight(exposure, weight);
}

void HDRMainWindow::operatorUpdated()
{
    // Without a series the dock's choice waits for the next one.
    if (exposureSeries())
        exposureSeries()->SaveCalcState();
    // Compares with the state saved above, after ensureExposureSeries has run, and merges only if
    // something differs. The test of exposureSeries() comes first so that ensureExposureSeries
    // isn't called without a series.
    if (exposureSeries() && ensureExposureSeries() && exposureSeries()->IsCalcStateChanged(false))
        mergeAfterEdit(false, !m_pView->isDisplayColour(), true);
    switchWorkStage(2);
}

void HDRMainWindow::operatorUpdatedForced()
{
    if (exposureSeries())
        exposureSeries()->SaveCalcState();
    // Unlike operatorUpdated, this doesn't compare the states: the merge is asked for with force
    // set, even if no operator value has changed.
    if (exposureSeries() && ensureExposureSeries())
        mergeAfterEdit(true, !m_pView->isDisplayColour(), true);
    switchWorkStage(2);
}

void HDRMainWindow::deleteExposure(CExposure *exposure)
{
    CSeriesEditController(CMainWindowBuilder::seriesEditParts(*this)).deleteExposure(exposure);
}

void HDRMainWindow::syntheticExposure(CExposure *exposure)
{
    CSeriesEditController(CMainWindowBuilder::seriesEditParts(*this)).syntheticExposure(exposure);
}

void HDRMainWindow::synExposureValueChanged(CExposure *exposure, float exposureValue)
{
    CSeriesEditController(CMainWindowBuilder::seriesEditParts(*this)).setExposureValue(exposure, exposureValue);
}

void HDRMainWindow::recalculateDeGhosting(bool forceUpdate)
{
    if (!exposureSeries())
        return;
    m_pSession->recalculateDeGhosting();
    // With forceUpdate false only the session's de-ghosting is recalculated, and no merge is
    // started here. The same goes for clearDeGhosting.
    if (forceUpdate)
        operatorUpdatedForced();
}

void HDRMainWindow::clearDeGhosting(bool forceUpdate)
{
    if (!exposureSeries())
        return;
    m_pSession->clearDeGhosting();
    if (forceUpdate)
        operatorUpdatedForced();
}

void HDRMainWindow::forceHDRUpdate()
{
    // The test matters because operatorUpdatedForced switches to work stage 2 even without a
    // series; here nothing happens in that case.
    if (exposureSeries())
        operatorUpdatedForced();
}

// ---------------------------------------------------- whole-image transforms

void HDRMainWindow::Mirror()
{
    // The series method is passed as a member pointer, so all four transforms share runTransform
    // and differ only in stage, text, key and method.
    m_pProcessing->runTransform(MP_STAGE_MIRROR, tr("Bilddaten werden gespiegelt"), "m_iHMirrorClicked",
                                &CExposureSeries::Mirror);
}

void HDRMainWindow::Flip()
{
    m_pProcessing->runTransform(MP_STAGE_MIRROR, tr("Bilddaten werden gespiegelt"), "m_iVMirrorClicked",
                                &CExposureSeries::Flip);
}

void HDRMainWindow::RotateLeft()
{
    // Rotating is refused in a filter plug-in, with a notice to the user, whereas Mirror and Flip
    // run there too.
    if (isFilterPlugin()) {
        showFilterPluginModeInfo(0);
        return;
    }
    m_pProcessing->runTransform(MP_STAGE_ROTATE, tr("Bilddaten werden gedreht"), "m_iRotateLeftClicked",
                                &CExposureSeries::RotateLeft);
}

void HDRMainWindow::RotateRight()
{
    if (isFilterPlugin()) {
        showFilterPluginModeInfo(0);
        return;
    }
    m_pProcessing->runTransform(MP_STAGE_ROTATE, tr("Bilddaten werden gedreht"), "m_iRotateRightClicked",
                                &CExposureSeries::RotateRight);
}
