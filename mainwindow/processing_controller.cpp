// The processing commands of the window: stage docks, thumbnail pause and the
// recomputation after the view's commands.
#include "mainwindow/processing_controller.h"

#include <QAction>
#include <QCheckBox>
#include <QDockWidget>

#include <QCoreApplication>
#include <QPixmap>

#include "app/CSessionSettings.h"
#include "app/HDRProgressThread.h"
#include "docks/HDRExifDockwidget.h"
#include "docks/HDROperatorDockWidget.h"
#include "docks/HDRPostProcessingDockWidget.h"
#include "docks/HDRExposureDockWidget.h"
#include "engine/engine_settings.h"
#include "engine/image_utils.h"
#include "engine/progress_stages.h"
#include "pipeline/CPostProcessing.h"
#include "tools/CCropWindow.h"
#include "exposure/CExposureSeries.h"
#include "gui/window_parts.h"
#include "raw/HDRRAWDevelopmentWindow.h"
#include "session/session.h"

// Post-processing updates in progress (GUI thread only).
int g_iPostProcessingNesting = 0;

namespace {

bool previewSizeMode()
{
    const CSessionSettings *session = CSessionSettings::instance();
    return session && session->previewMode;
}

// Holds the thumbnail pause for one post-processing update; every way out
// of the update releases it.
class PostProcessingPause
{
public:
    // Callers construct it ahead of their null checks, so that an early return passes through the
    // destructor too and the pause stays balanced.
    explicit PostProcessingPause(CProcessingController &controller) : m_controller(controller)
    {
        m_controller.enterPostProcessingPause();
    }
    ~PostProcessingPause() { m_controller.releasePostProcessingPause(); }
    PostProcessingPause(const PostProcessingPause &) = delete;
    PostProcessingPause &operator=(const PostProcessingPause &) = delete;

private:
    CProcessingController &m_controller;
};

// A post-processing run's progress display: the operators, the quality pre-step and the finishing.
void preparePostProcessingProgress()
{
    // Expects a living HDRProgressThread, which the callers create first. These three stages are
    // the 3 they pass to it, and three of the 4 in previewModeToggled.
    for (int stage : {MP_STAGE_POST_PROCESSING, MP_STAGE_QUALITY_PRE_STEP, MP_STAGE_QUALITY_FINISH})
        HDRProgressThread::addStage(stage, false);
    HDRProgressThread::reportText(MP_STAGE_POST_PROCESSING,
                                  QCoreApplication::translate("HDRMainWindow", "Berechne Post Processing"), 0);
    HDRProgressThread::setTitle(QCoreApplication::translate("ProgressWindowTitle", "Tonemapping Family_OSTREL"));
}

// Runs the live chain on the buffer (w x h) of the series and shows the result on the preview.
void runLiveChain(CSession &session, const quint16 *buffer, int w, int h)
{
    // Chain and series must both exist; the callers test that. The input is set through a static
    // call and not on one chain, so it is set again right before each run. buffer may be the
    // smaller preview picture, while Process still gets the full size of the series. The caller
    // fetches the picture with CreateResultPixmap.
    CExposureSeries *series = session.series();
    session.postProcessing()->SetExposureSeries(series);
    CPostProcessing::SetInputImage(buffer, w, h, w, h, false);
    session.postProcessing()->Process(series->m_iWidth, series->m_iHeight, false);
}

} // namespace

CProcessingController::CProcessingController(SProcessingWindowParts parts, CSession &session)
    : m_parts(std::move(parts)), m_session(session)
{
}

bool RealTimeModeOn()
{
    const CSessionSettings *session = CSessionSettings::instance();
    return !session || session->realTimeMode;
}

// Stages 1 and 2 are the HDR stages; other numbers, 0 included, count as the post-processing side
// wherever callers test for the opposite.
bool CProcessingController::isHdrStage() const
{
    return m_session.workStage() == 1 || m_session.workStage() == 2;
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

// Nested updates share one pause: the depth going from 0 to 1 stops the timer, and from 1 to 2
// nothing more happens. The depth is a global, so it holds across controllers.
void CProcessingController::enterPostProcessingPause()
{
    if (g_iPostProcessingNesting == 0)
        stopPresetPreviewTimer();
    ++g_iPostProcessingNesting;
}

// Returns the depth that is left. Going from 2 to 1 keeps the pause, going from 1 to 0 starts the
// timer with 20 milliseconds. A release without an enter leaves the depth at 0 but starts the
// timer as well.
int CProcessingController::releasePostProcessingPause()
{
    if (g_iPostProcessingNesting > 0)
        --g_iPostProcessingNesting;
    if (g_iPostProcessingNesting == 0)
        startPresetPreviewTimer(20);
    return g_iPostProcessingNesting;
}

// ------------------------------------------------- post-processing

int CProcessingController::progressShowDelay() const
{
    // Small pictures get a delay, so that a short run need not show its progress; large ones get
    // none. With a limit of 20, a series of 4000 x 3000 has 12 megapixels and gives 500, one of
    // 8000 x 6000 has 48 and gives 0. In preview mode the preview's size counts.
    const CExposureSeries *series = m_session.series();
    if (!series)
        return 0;
    const bool preview = previewSizeMode();
    const double w = preview ? series->m_iPreviewWidth : series->m_iWidth;
    const double h = preview ? series->m_iPreviewHeight : series->m_iHeight;
    return w * h / 1000000.0 <= double(MP_UI_GetPreviewMegapixelLimit()) ? 500 : 0;
}

// Brings the main image up to date after an edit of the live chain: stage switch, thumbnail of the
// highlighted tile, run on the full or the preview picture, compare window, and last the session's
// end of the update. With real-time mode off it stops after the stage switch and marks the view as
// changed.
void CProcessingController::updateCurrentPostProcessing()
{
    PostProcessingPause pause(*this);
    CExposureSeries *series = m_session.series();
    if (!m_session.postProcessing() || !series)
        return;
    const bool preview = previewSizeMode();
    const quint16 *buffer = preview ? series->m_pPreviewImage : series->m_pImage;
    const int w = preview ? series->m_iPreviewWidth : series->m_iWidth;
    const int h = preview ? series->m_iPreviewHeight : series->m_iHeight;
    if (!buffer || !m_parts.preview)
        return;
    m_parts.switchWorkStage(4);
    if (!RealTimeModeOn()) {
        markPreviewChanged(true);
        return;
    }
    CPresetTileBase *tile = m_parts.presetsDock ? m_parts.presetsDock->getHighlightedPresetGroupBox() : nullptr;
    const bool unapplied = m_session.isForceUpdate() || m_session.isChainChanged();
    // The highlighted tile's thumbnail follows the edit, except during a playback.
    if (tile && !MP_UI_GetAnimMode() && unapplied && m_session.presets().calcThumbnail(m_session.postProcessing()))
        tile->updatePreviewPixmap();
    // The marks are read afresh: unapplied holds their state from before calcThumbnail, which may
    // have worked on the same chain in between.
    if (m_session.isForceUpdate() || m_session.isChainChanged()) {
        HDRProgressThread progress(3, progressShowDelay());
        preparePostProcessingProgress();
        runLiveChain(m_session, buffer, w, h);
        QPixmap result;
        if (CPostProcessing::CreateResultPixmap(&result, true, false))
            m_parts.preview->setImage(result);
    }
    m_parts.refreshCompareWindow();
    m_session.finishChainUpdate();
}

// A tile click (or the chain after an edit) applies a preset; the thumbnail
// requests and the tile marks go on in the presets controller.
void CProcessingController::updatePostProcessing(CPostProcessing *preset, CPresetTileBase *tile)
{
    PostProcessingPause pause(*this);
    m_parts.switchWorkStage(3);
    markPreviewChanged(false);
    if (!preset)
        return;
    HDRProgressThread progress(3, progressShowDelay());
    preparePostProcessingProgress();
    // With real-time mode off, edits may be waiting uncomputed, so the preset is then forced even
    // if it is already the live one.
    if (m_parts.updatePreset)
        m_parts.updatePreset(preset, tile, false, !RealTimeModeOn());
}

void CProcessingController::postProcessing(bool backToLatitude)
{
    if (backToLatitude) {
        // Clicked while in the post-processing stage: back to the HDR stage,
        // which a fresh photograph opens past.
        editExposureLatitude();
        return;
    }
    MP_UI_SetExposureEditMode(0);
    CExposureSeries *series = m_session.series();
    if (!RealTimeModeOn() && isHdrStage())
        refreshClicked();
    if (MP_UI_GetHeatmapMode() != 0 && series) {
        HDRProgressThread progress(1, progressShowDelay());
        series->IsCalcStateChanged(true);
        if (series->CalcHDR(true))
            m_parts.refreshHDRView(false, true, false);
    }
    HDRProgressThread progress(3, progressShowDelay());
    preparePostProcessingProgress();
    markPreviewChanged(false);
    showPresetsStage();
    if (m_parts.exifDock && series)
        m_parts.exifDock->updateExifInfo(series->m_pMaster);
    m_parts.refreshCompareWindow();
}

void CProcessingController::showPresetsStage()
{
    m_parts.switchWorkStage(3);
    if (m_parts.presetsDock) {
        m_parts.presetsDock->raise();
        m_parts.presetsDock->refreshPresets(true);
    }
}

void CProcessingController::previewModeToggled(bool on)
{
    PostProcessingPause pause(*this);
    // The choice is stored first, so that the progress delay below already works with the new
    // size. Without a series this is all that happens.
    if (CSessionSettings *session = CSessionSettings::instance())
        session->previewMode = on;
    CExposureSeries *series = m_session.series();
    if (!series || series->m_exposures.isEmpty())
        return;
    const bool post = m_session.postProcessing() && !isHdrStage();
    {
        // One stage for the merge plus the three that preparePostProcessingProgress adds.
        HDRProgressThread progress(post ? 4 : 1, progressShowDelay());
        series->IsCalcStateChanged(true);
        series->CalcHDR(false);
        if (post) {
            preparePostProcessingProgress();
            int w = 0, h = 0;
            // The chain's input is the merged image: the display buffer of
            // this stage is the chain's own last result.
            const quint16 *buffer = m_parts.hdrImageBuffer(&w, &h);
            runLiveChain(m_session, buffer, w, h);
            m_parts.refreshCompareWindow();
        }
    }
    if (post) {
        QPixmap result;
        if (m_parts.preview && CPostProcessing::CreateResultPixmap(&result, true, false))
            m_parts.preview->setImage(result);
    } else {
        m_parts.refreshHDRView(true, true, true);
    }
    markPreviewChanged(false);
    if (m_parts.preview)
        m_parts.preview->actualSizeClicked();
    if (m_parts.operatorDock)
        m_parts.operatorDock->updateDynamicRangeLabel();
}

// Follows a change of the image's geometry: the crop windows are reset, the series is merged
// again, the view is refreshed, and outside the HDR stages the chain is forced to update. The
// chain must come after the merge, whose image is its input.
void CProcessingController::geometryClicked()
{
    CExposureSeries *series = m_session.series();
    if (!series)
        return;
    for (CCropWindow *crop : {m_parts.cropWindow, m_parts.seriesCropWindow})
        if (crop)
            crop->Reset(true, true);
    {
        HDRProgressThread progress(1, progressShowDelay());
        series->IsCalcStateChanged(true);
        // The post-processing dock measures the quality anew after the merge.
        m_session.merge(true);
    }
    const bool hdrStage = isHdrStage();
    m_parts.refreshHDRView(true, hdrStage, true);
    if (!hdrStage) {
        reprocessCurrentForced();
        // The chain's run renews only the selected tile; every other tile
        // still shows the old picture and is made again by the timer.
        if (m_parts.presetsDock)
            m_parts.presetsDock->refreshPresets(true);
    }
    if (m_parts.postProcessingDock)
        m_parts.postProcessingDock->RecalcImageInfoArea();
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

// Computes what real-time mode off has left waiting. Since updateCurrentPostProcessing stops at
// the real-time test, the mode is switched on for the length of forceUpdate and then put back to
// its saved value.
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

// Switching on catches up at once with chain edits that were only marked; switching off computes
// nothing.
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
        // Set before the recalculation, so that the call below measures the quality anew.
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
        HDRProgressThread progress(1, progressShowDelay() / 2);
        series->IsCalcStateChanged(true);
        series->CalcHDR(false);
    }
    m_parts.refreshHDRView(true, isHdrStage() || (m_parts.fullscreenAct && m_parts.fullscreenAct->isChecked()), true);
}

// Goes back from the chain's result to editing the exposures. The stage is tested before
// switchWorkStage(1), because afterwards it would count as an HDR stage. With the chain set to
// null, updateCurrentPostProcessing returns early until a chain is set again.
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

// Returns false only when the import options were shown for a new series and not confirmed; with a
// series already in place it returns true.
bool CProcessingController::ensureExposureSeries()
{
    bool proceed = true;
    if (!m_session.series()) {
        // Adopted before the dialog runs, so the empty series stays with the session even without
        // a confirmation.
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
    // The series must exist; applyWeightPreset tests it beforehand. With real-time mode off the
    // edit is only marked and no merge is done.
    if (!RealTimeModeOn()) {
        markPreviewChanged(true);
        return;
    }
    bool merged = false;
    {
        HDRProgressThread progress(1, progressShowDelay());
        merged = m_session.series()->CalcHDR(force);
    }
    if (merged)
        m_parts.refreshHDRView(keep, true, refreshOnly);
}

// Forces the merge regardless of real-time mode and ignores its outcome: the view is refreshed and
// stage 1 entered whenever refreshView asks for it.
void CProcessingController::recalculateHDR(bool refreshView)
{
    if (!m_session.series())
        return;
    {
        HDRProgressThread progress(1, progressShowDelay());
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
    // Taken before the weights change, so that IsCalcStateChanged below has a state to compare
    // with: a preset that changes nothing then costs no merge.
    series->SaveCalcState();
    // The exposure dock follows the session's weightsChanged.
    m_session.applyWeightPreset(preset);
    if (series->IsCalcStateChanged(false))
        mergeAfterEdit(false, true, true);
    m_parts.switchWorkStage(1);
}

// Runs one geometry operation on the series, turns the masks the same way and hands over to the
// window's geometry handling. Without exposures the operation is skipped, but the masks and the
// handling still follow.
void CProcessingController::runTransform(int stage, const QString &title, const char *counter,
                                         int (CExposureSeries::*operation)())
{
    // Keeps the preview timer from starting thumbnails while the exposures are being turned; this
    // method does not restart it.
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
        CMaskRecords &masks = m_session.maskRecords();
        // The pointer itself tells which operation was asked for; one that is not listed leaves
        // the masks unturned.
        if (operation == &CExposureSeries::Mirror)
            masks.mirror();
        else if (operation == &CExposureSeries::Flip)
            masks.flip();
        else if (operation == &CExposureSeries::RotateLeft)
            masks.rotateLeft();
        else if (operation == &CExposureSeries::RotateRight)
            masks.rotateRight();
        HDRProgressThread::reportProgress(stage, 1.0f);
    }
    // Called after the block, so the transform's own progress display has ended first.
    m_parts.geometryClicked();
}
