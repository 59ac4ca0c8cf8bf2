// HDR-stage edits (exposure group boxes, HDR operator dock, de-ghosting) that
// re-run the merge of the current series, and the whole-image transforms.
#include <QAction>
#include <QCoreApplication>

#include "app/CSessionSettings.h"
#include "app/HDRProgressThread.h"
#include "engine/progress_stages.h"
#include "exposure/CExposureSeries.h"
#include "exposure/exposure_services.h"
#include "mainwindow/HDRMainWindow.h"
#include "mainwindow/view_controller.h"
#include "docks/HDRExposureDockWidget.h"
#include "gui/window_parts.h"

void HDRMainWindow::activateExposure(CExposure *exposure, bool active)
{
    if (exposure && exposureSeries()) {
        exposureSeries()->SaveCalcState();
        exposure->m_bActive = active;
        mergeAfterEdit(false, false, false);
    }
    switchWorkStage(1);
}

void HDRMainWindow::globalWeightChanged(CExposure *exposure, float weight)
{
    if (exposure && exposureSeries()) {
        // A weight set by hand: the session leaves the preset ("custom").
        exposureSeries()->SaveCalcState();
        m_pSession->setExposureWeight(exposure, weight);
        if (m_pExposureSeriesDock)
            m_pExposureSeriesDock->ResetPresetToIndex(m_pSession->weightPreset());
        if (exposureSeries()->IsCalcStateChanged(false))
            mergeAfterEdit(false, true, true);
    }
    switchWorkStage(1);
}

void HDRMainWindow::operatorUpdated()
{
    // Without a series the dock's choice waits for the next one.
    if (exposureSeries())
        exposureSeries()->SaveCalcState();
    if (exposureSeries() && ensureExposureSeries() && exposureSeries()->IsCalcStateChanged(false))
        mergeAfterEdit(false, !m_pView->isDisplayColour(), true);
    switchWorkStage(2);
}

void HDRMainWindow::operatorUpdatedForced()
{
    if (exposureSeries())
        exposureSeries()->SaveCalcState();
    if (exposureSeries() && ensureExposureSeries())
        mergeAfterEdit(true, !m_pView->isDisplayColour(), true);
    switchWorkStage(2);
}

void HDRMainWindow::deleteExposure(CExposure *exposure)
{
    if (exposure && exposureSeries()) {
        {
            HDRProgressThread progress(1, progressShowDelay());
            // Re-merges itself.
            exposureSeries()->RemoveExposure(exposure, true, false);
        }
        m_pView->forgetRemovedExposure(exposure);
        refreshHDRView(false, true, false);
        markPreviewChanged(false);
    }
    switchWorkStage(1);
}

void HDRMainWindow::syntheticExposure(CExposure *exposure)
{
    if (!exposureSeries()) {
        switchWorkStage(1);
        return;
    }
    const int countBefore = exposureSeries()->m_exposures.size();
    // A synthetic exposure with a source file becomes a loaded one again and
    // is prepared like one: more stages, shown at once.
    const bool reprepare = exposure && exposure->m_bSynthetic && !exposure->GetFileName().isEmpty();
    int stages = 1;
    int delay = progressShowDelay();
    if (reprepare) {
        const SImportOptions options = ExposureImportOptions();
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
        exposureSeries()->SyntheticExposure(exposure, -1.0f, false, true);
        if (reprepare && exposureSeries()->m_exposures.contains(exposure)) {
            exposureSeries()->ApplyImportOptions(exposure);
            exposureSeries()->CalcHDR(false);
        }
    }
    const bool countUnchanged = exposureSeries()->m_exposures.size() == countBefore;
    refreshHDRView(countUnchanged, true, false);
    if (!RealTimeModeOn() && !countUnchanged)
        markPreviewChanged(true);
    switchWorkStage(1);
}

void HDRMainWindow::synExposureValueChanged(CExposure *exposure, float exposureValue)
{
    if (exposure && exposureSeries() && exposure->m_fExposureValue != exposureValue) {
        exposureSeries()->SaveCalcState();
        {
            HDRProgressThread progress(1, progressShowDelay());
            if (exposure->m_bSynthetic) {
                exposure->MakeSynthetic(exposureSeries()->m_pMaster, exposureValue);
            } else {
                exposure->ReExpose(exposureValue);
                if (exposure == exposureSeries()->m_pMaster)
                    exposureSeries()->UpdateSyntheticExposures();
            }
            if (!RealTimeModeOn() || exposureSeries()->CalcHDR(false))
                refreshHDRView(true, true, true);
        }
        if (m_pView->displayedExposure())
            updateHistogram();
        if (!RealTimeModeOn())
            markPreviewChanged(true);
    }
    switchWorkStage(1);
}

void HDRMainWindow::recalculateDeGhosting(bool forceUpdate)
{
    if (!exposureSeries())
        return;
    m_pSession->recalculateDeGhosting();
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
    if (exposureSeries())
        operatorUpdatedForced();
}

// ---------------------------------------------------- whole-image transforms

void HDRMainWindow::Mirror()
{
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
