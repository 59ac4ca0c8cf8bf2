// The processing commands of the window: stage docks, thumbnail pause and the
// recomputation after the view's commands.
#include "mainwindow/processing_controller.h"

#include <QAction>
#include <QCheckBox>
#include <QDockWidget>

#include "app/CSessionSettings.h"
#include "app/HDRProgressThread.h"
#include "docks/HDROperatorDockWidget.h"
#include "docks/HDRPostProcessingDockWidget.h"
#include "docks/HDRExposureDockWidget.h"
#include "engine/engine_settings.h"
#include "exposure/CExposureSeries.h"
#include "gui/window_parts.h"
#include "raw/HDRRAWDevelopmentWindow.h"
#include "session/session.h"

// Post-processing updates in progress (GUI thread only).
int g_iPostProcessingNesting = 0;

CProcessingController::CProcessingController(SProcessingWindowParts parts, CSession &session)
    : m_parts(std::move(parts)), m_session(session)
{
}

bool RealTimeModeOn()
{
    const CSessionSettings *session = CSessionSettings::instance();
    return !session || session->realTimeMode;
}

bool CProcessingController::isHdrStage() const
{
    return m_session.workStage() == 1 || m_session.workStage() == 2;
}

// ------------------------------------------------------------ work stages

void CProcessingController::showStageDocks(bool silent)
{
    if (!m_parts.exposureDock || !m_parts.operatorDock || !m_parts.presetsDock || !m_parts.postProcessingDock)
        return;
    QDockWidget *const docks[] = {m_parts.exposureDock, m_parts.operatorDock, m_parts.presetsDock,
                                  m_parts.postProcessingDock};
    bool blocked[4];
    if (silent)
        for (int i = 0; i < 4; ++i)
            blocked[i] = docks[i]->blockSignals(true);
    const int stage = m_session.workStage();
    const bool hdr = stage == 1 || stage == 2;
    const bool post = stage == 3 || stage == 4;
    m_parts.exposureDock->setVisible(hdr);
    m_parts.operatorDock->setVisible(hdr);
    m_parts.presetsDock->setVisible(post);
    m_parts.postProcessingDock->setVisible(post);
    if (silent)
        for (int i = 0; i < 4; ++i)
            docks[i]->blockSignals(blocked[i]);
}

// ------------------------------------------------------- thumbnail pause

void CProcessingController::stopPresetPreviewTimer()
{
    ++m_presetTimerStops;
    if (m_parts.presetsDock)
        m_parts.presetsDock->stopPreviewCalculation();
}

void CProcessingController::startPresetPreviewTimer(int milliseconds)
{
    ++m_presetTimerStarts;
    if (m_parts.presetsDock)
        m_parts.presetsDock->startPreviewTimer(milliseconds);
}

void CProcessingController::enterPostProcessingPause()
{
    if (g_iPostProcessingNesting == 0)
        stopPresetPreviewTimer();
    ++g_iPostProcessingNesting;
}

int CProcessingController::releasePostProcessingPause()
{
    if (g_iPostProcessingNesting > 0)
        --g_iPostProcessingNesting;
    if (g_iPostProcessingNesting == 0)
        startPresetPreviewTimer(20);
    return g_iPostProcessingNesting;
}

// ------------------------------------------------- the view's commands

void CProcessingController::markPreviewChanged(bool changed)
{
    if (m_parts.preview)
        m_parts.preview->markChanged(changed);
}

void CProcessingController::reprocessCurrentForced()
{
    m_session.forceUpdate();
    markPreviewChanged(false);
}

void CProcessingController::refreshClicked()
{
    const bool postStage = !isHdrStage();
    if (postStage && m_session.postProcessing()) {
        CSessionSettings *session = CSessionSettings::instance();
        const bool saved = session ? session->realTimeMode : true;
        if (session)
            session->realTimeMode = true;
        m_session.forceUpdate();
        if (session)
            session->realTimeMode = saved;
    }
    if (m_parts.preview)
        m_parts.preview->setRefreshPending(false);
    markPreviewChanged(false);
}

void CProcessingController::realTimeModeToggled(bool on)
{
    if (CSessionSettings *session = CSessionSettings::instance())
        session->realTimeMode = on;
    if (on)
        refreshClicked();
    else
        markPreviewChanged(false);
}

void CProcessingController::showLimitsClicked()
{
    if (!m_session.series())
        return;
    const bool hdrStage = isHdrStage();
    m_parts.refreshHDRView(true, hdrStage, false);
    if (!hdrStage) {
        reprocessCurrentForced();
    }
    if (m_parts.postProcessingDock) {
        m_parts.postProcessingDock->SetQualityRemeasure(true);
        m_parts.postProcessingDock->RecalcImageInfoArea();
    }
}

void CProcessingController::showHeatmapClicked()
{
    CExposureSeries *series = m_session.series();
    if (!series)
        return;
    {
        HDRProgressThread progress(1, m_parts.progressShowDelay() / 2);
        series->IsCalcStateChanged(true);
        series->CalcHDR(false);
    }
    m_parts.refreshHDRView(true, isHdrStage() || (m_parts.fullscreenAct && m_parts.fullscreenAct->isChecked()), true);
}

void CProcessingController::editExposureLatitude()
{
    MP_UI_SetExposureEditMode(1);
    m_parts.refreshHDRView(false, true, false);
    if (!isHdrStage())
        m_parts.showResultImage();
    m_session.setPostProcessing(nullptr);
    m_parts.switchWorkStage(1);
    m_parts.refreshCompareWindow();
}

bool CProcessingController::ensureExposureSeries()
{
    bool proceed = true;
    if (!m_session.series()) {
        m_session.adoptSeries(new CExposureSeries(), true);
        // With RAW development on import and "Fenster immer anzeigen" the
        // import options are shown first; only a confirmation goes on.
        HDRRAWDevelopmentWindow *raw = m_parts.rawDevelopmentWindow;
        if (MP_UI_GetRawDevOnImport() == 1 && raw && raw->m_pShowAgainCheckBox->isChecked()) {
            raw->exec();
            proceed = raw->m_bConfirmed;
            m_parts.refreshImportOptions();
        }
    }
    m_session.takeHdrOperatorIntoSeries();
    return proceed;
}

// --------------------------------------------------------- HDR-stage edits

void CProcessingController::mergeAfterEdit(bool force, bool keep, bool refreshOnly)
{
    if (!RealTimeModeOn()) {
        markPreviewChanged(true);
        return;
    }
    bool merged = false;
    {
        HDRProgressThread progress(1, m_parts.progressShowDelay());
        merged = m_session.series()->CalcHDR(force);
    }
    if (merged)
        m_parts.refreshHDRView(keep, true, refreshOnly);
}

void CProcessingController::recalculateHDR(bool refreshView)
{
    if (!m_session.series())
        return;
    {
        HDRProgressThread progress(1, m_parts.progressShowDelay());
        m_session.series()->CalcHDR(true);
    }
    if (refreshView) {
        m_parts.refreshHDRView(false, true, false);
        m_parts.switchWorkStage(1);
    }
}

void CProcessingController::applyWeightPreset(int preset)
{
    CExposureSeries *series = m_session.series();
    if (!series || series->m_exposures.isEmpty()) {
        // Nothing to weigh: the choice waits for the next series.
        m_session.selectWeightPreset(preset);
        return;
    }
    series->SaveCalcState();
    // The exposure dock follows the session's weightsChanged.
    m_session.applyWeightPreset(preset);
    if (series->IsCalcStateChanged(false))
        mergeAfterEdit(false, true, true);
    m_parts.switchWorkStage(1);
}

void CProcessingController::runTransform(int stage, const QString &title, const char *counter,
                                         int (CExposureSeries::*operation)())
{
    if (m_parts.postProcessingAct && m_parts.postProcessingAct->isChecked())
        stopPresetPreviewTimer();
    {
        HDRProgressThread progress(1, 0);
        HDRProgressThread::addStage(stage, false);
        HDRProgressThread::setTitle(title);
        HDRProgressThread::reportProgress(stage, 0.01f);
        m_parts.statisticValue(counter, 1);
        CExposureSeries *series = m_session.series();
        if (series && !series->m_exposures.isEmpty())
            (series->*operation)();
        HDRProgressThread::reportProgress(stage, 0.5f);
        // The painter's masks turn with the image.
        if (ISelectivePainterModel *painter = m_parts.selectivePainter()) {
            if (operation == &CExposureSeries::Mirror)
                painter->Mirror();
            else if (operation == &CExposureSeries::Flip)
                painter->Flip();
            else if (operation == &CExposureSeries::RotateLeft)
                painter->RotateLeft();
            else if (operation == &CExposureSeries::RotateRight)
                painter->RotateRight();
        }
        HDRProgressThread::reportProgress(stage, 1.0f);
    }
    m_parts.geometryClicked();
}
