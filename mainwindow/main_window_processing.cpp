// Processing control: the work stages, the pause of the presets dock's
// thumbnails around post-processing updates, the progress display's delay and
// the slots that recompute and show the result after an edit.
#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>

#include <iostream>

#include "app/CSessionSettings.h"
#include "app/HDRProgressThread.h"
#include "engine/engine_settings.h"
#include "engine/image_utils.h"
#include "engine/progress_stages.h"
#include "exposure/CExposureSeries.h"
#include "exposure/series_services.h"
#include "gui/HDRMessageBox.h"
#include "gui/main_window_services.h"
#include "mainwindow/HDRMainWindow.h"
#include "tools/CGeometryPainter.h"
#include "tools/CCropWindow.h"
#include "docks/HDRPostProcessingDockWidget.h"
#include "docks/HDROperatorDockWidget.h"
#include "docks/HDRExifDockwidget.h"
#include "docks/HDRExposureDockWidget.h"
#include "mainwindow/IProject.h"
#include "gui/window_parts.h"
#include "pipeline/CPostProcessing.h"
#include "raw/HDRRAWDevelopmentWindow.h"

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
    explicit PostProcessingPause(HDRMainWindow *window) : m_window(window) { m_window->enterPostProcessingPause(); }
    ~PostProcessingPause() { m_window->releasePostProcessingPause(); }
    PostProcessingPause(const PostProcessingPause &) = delete;
    PostProcessingPause &operator=(const PostProcessingPause &) = delete;

private:
    HDRMainWindow *m_window;
};

// A post-processing run's progress display: the operators, the quality pre-step and the finishing.
void preparePostProcessingProgress()
{
    for (int stage : {MP_STAGE_POST_PROCESSING, MP_STAGE_QUALITY_PRE_STEP, MP_STAGE_QUALITY_FINISH})
        HDRProgressThread::addStage(stage, false);
    HDRProgressThread::reportText(MP_STAGE_POST_PROCESSING,
                                  QCoreApplication::translate("HDRMainWindow", "Berechne Post Processing"), 0);
    HDRProgressThread::setTitle(QCoreApplication::translate("ProgressWindowTitle", "Tonemapping Family_OSTREL"));
}

} // namespace

SProcessingWindowParts ProcessingWindowParts(HDRMainWindow &w)
{
    return SProcessingWindowParts{
        w.m_pImagePreview,
        w.m_pExposureSeriesDock,
        w.m_pHDROperatorDock,
        w.m_pPresetsDockWidget,
        w.m_pPostProcessingDockWidget,
        w.m_pRAWDevelopmentWindow,
        w.showFullscreenAct,
        w.postProcessingAct,
        [&w](bool keep, bool show, bool refreshOnly) { w.refreshHDRView(keep, show, refreshOnly); },
        [&w] { return w.progressShowDelay(); },
        [&w] { w.showResultImage(); },
        [&w](int stage) { w.switchWorkStage(stage); },
        [&w] { w.refreshCompareWindow(); },
        [&w] { w.refreshImportOptions(); },
        [&w](const char *key, double value) { w.statisticValue(key, value); },
        [&w] { return w.selectivePainterModel(); },
        [&w] { w.geometryClicked(); },
    };
}

// ------------------------------------------------------------ work stages

void HDRMainWindow::switchWorkStage(int stage)
{
    if (!m_pExposureSeriesDock || !m_pHDROperatorDock || !m_pPresetsDockWidget || !m_pPostProcessingDockWidget)
        return;
    if (!m_pSession->switchStage(stage))
        return;
    QDockWidget *const docks[] = {m_pExposureSeriesDock, m_pHDROperatorDock, m_pPresetsDockWidget,
                                  m_pPostProcessingDockWidget};
    bool blocked[4];
    for (int i = 0; i < 4; ++i)
        blocked[i] = docks[i]->blockSignals(true);
    const bool post = stage == 3 || stage == 4;
    showStageDocks(false);
    if (stage == 2)
        m_pHDROperatorDock->raise();
    // The docks' active mark, which their style sheets draw.
    m_pPresetsDockWidget->setProperty("active", stage == 3);
    m_pPostProcessingDockWidget->setProperty("active", stage == 4);
    if (stage == 3)
        m_pPresetsDockWidget->raise();
    else if (stage == 4)
        m_pPostProcessingDockWidget->raise();
    if (postProcessingAct)
        postProcessingAct->setChecked(post);
    for (int i = 0; i < 4; ++i)
        docks[i]->blockSignals(blocked[i]);
    m_pHDROperatorDock->updateDynamicRangeLabel();
}

void HDRMainWindow::dockVisibilityChanged(bool visible)
{
    if (!visible)
        return;
    const QObject *dock = sender();
    int stage = 0;
    if (dock == m_pExposureSeriesDock)
        stage = 1;
    else if (dock == m_pHDROperatorDock)
        stage = 2;
    else if (dock == m_pPresetsDockWidget)
        stage = 3;
    else if (dock == m_pPostProcessingDockWidget)
        stage = 4;
    if (stage > 0)
        switchWorkStage(stage);
}

void HDRMainWindow::highlightPresetsDockWidget()
{
    if (IProject::IsLoading())
        return;
    if (postProcessingAct && postProcessingAct->isChecked())
        switchWorkStage(3);
}

void HDRMainWindow::highlightPostProcessingDockWidget()
{
    if (IProject::IsLoading())
        return;
    if (isPostProcessingStage())
        switchWorkStage(4);
}

int HDRMainWindow::releasePostProcessingPause()
{
    return m_pProcessing->releasePostProcessingPause();
}

// ------------------------------------------------------- small services

int HDRMainWindow::progressShowDelay()
{
    if (!exposureSeries())
        return 0;
    const bool preview = previewSizeMode();
    const double w = preview ? exposureSeries()->m_iPreviewWidth : exposureSeries()->m_iWidth;
    const double h = preview ? exposureSeries()->m_iPreviewHeight : exposureSeries()->m_iHeight;
    return w * h / 1000000.0 <= double(MP_UI_GetPreviewMegapixelLimit()) ? 500 : 0;
}

void HDRMainWindow::setImportApplication(const QString &sourceApplication, const QString &pluginType)
{
    m_strImportApplication = sourceApplication;
    if (m_pHDROperatorDock)
        m_pHDROperatorDock->setImportApplication(sourceApplication, pluginType);
    if (m_pPostProcessingDockWidget)
        m_pPostProcessingDockWidget->setImportApplication(sourceApplication, pluginType);
    std::cout << "Set ImportApplication: " << sourceApplication.toStdString() << std::endl;
}

bool ShowWindowMessageBox(QWidget *parent, int icon, const QString &title, const QString &text, const QString &yes,
                          const QString &no, Qt::TextFormat format)
{
    if (HDRMainWindow::s_messageBox)
        return HDRMainWindow::s_messageBox(icon, title, text, yes, no);
    HDRMessageBox box(parent, QMessageBox::Icon(icon), title, text, yes, no);
    box.setTextFormat(format);
    box.setStyleSheet(QStringLiteral("QPushButton{min-width:50px; min-height: 20px}"));
    box.setWindowFlags(box.windowFlags() | Qt::WindowStaysOnTopHint);
    box.exec();
    return box.isYesClicked();
}

// ------------------------------------------------- post-processing slots

void HDRMainWindow::updateCurrentPostProcessing()
{
    PostProcessingPause pause(this);
    if (!m_pSession->postProcessing() || !exposureSeries())
        return;
    int w = 0, h = 0;
    const quint16 *buffer = previewSizeMode() ? exposureSeries()->m_pPreviewImage : exposureSeries()->m_pImage;
    w = previewSizeMode() ? exposureSeries()->m_iPreviewWidth : exposureSeries()->m_iWidth;
    h = previewSizeMode() ? exposureSeries()->m_iPreviewHeight : exposureSeries()->m_iHeight;
    if (!buffer || !m_pImagePreview)
        return;
    switchWorkStage(4);
    CPresetTileBase *tile = m_pPresetsDockWidget ? m_pPresetsDockWidget->getHighlightedPresetGroupBox() : nullptr;
    // An edit made outside the look sliders marks the highlighted tile's preset as modified.
    auto markTileModified = [this, tile] {
        if (tile && !m_pSession->isInteractiveChange())
            m_pSession->presets().markEdited(tile->preset());
    };
    if (!RealTimeModeOn()) {
        markPreviewChanged(true);
        markTileModified();
        return;
    }
    // The highlighted tile's thumbnail follows the edit, except during a playback.
    if (tile && !MP_UI_GetAnimMode()) {
        if ((m_pSession->isForceUpdate() || m_pSession->isChainChanged()) &&
            m_pSession->presets().calcThumbnail(m_pSession->postProcessing()))
            tile->updatePreviewPixmap();
        if (m_pSession->isChainChanged())
            markTileModified();
    }
    if (m_pSession->isForceUpdate() || m_pSession->isChainChanged()) {
        HDRProgressThread progress(3, progressShowDelay());
        preparePostProcessingProgress();
        m_pSession->postProcessing()->SetExposureSeries(exposureSeries());
        CPostProcessing::SetInputImage(buffer, w, h, w, h, false);
        m_pSession->postProcessing()->Process(exposureSeries()->m_iWidth, exposureSeries()->m_iHeight, false);
        QPixmap result;
        if (CPostProcessing::CreateResultPixmap(&result, true, false))
            m_pImagePreview->setImage(result);
    }
    refreshCompareWindow();
    if (m_pPostProcessingDockWidget)
        m_pPostProcessingDockWidget->UpdateRadarLabel(-1.0f, -1.0f);
    // The geometry painter shows the operator's new weight over the new result.
    if (m_pGeometryPainter)
        m_pGeometryPainter->Refresh();
    m_pSession->finishChainUpdate();
}

// A tile click (or the chain after an edit) applies a preset; the thumbnail
// requests and the tile marks go on in the presets file.
void HDRMainWindow::updatePostProcessing(CPostProcessing *preset, CPresetTileBase *tile)
{
    PostProcessingPause pause(this);
    switchWorkStage(3);
    markPreviewChanged(false);
    if (!preset)
        return;
    HDRProgressThread progress(3, progressShowDelay());
    preparePostProcessingProgress();
    if (!RealTimeModeOn())
        preset->m_bForceUpdate = true;
    updatePostProcessing(preset, tile, false);
}

void HDRMainWindow::postProcessing()
{
    if (sender() == postProcessingAct && postProcessingAct && !postProcessingAct->isChecked()) {
        // Clicked while in the post-processing stage: back to the HDR stage,
        // which a fresh photograph opens past.
        editExposureLatitude();
        return;
    }
    MP_UI_SetExposureEditMode(0);
    if (!RealTimeModeOn() && isHdrStage())
        refreshClicked();
    if (MP_UI_GetHeatmapMode() != 0 && exposureSeries()) {
        HDRProgressThread progress(1, progressShowDelay());
        exposureSeries()->IsCalcStateChanged(true);
        if (exposureSeries()->CalcHDR(true))
            refreshHDRView(false, true, false);
    }
    {
        HDRProgressThread progress(3, progressShowDelay());
        preparePostProcessingProgress();
        markPreviewChanged(false);
        switchWorkStage(3);
        showPresetsStage();
        if (m_pExifDock && exposureSeries())
            m_pExifDock->updateExifInfo(exposureSeries()->m_pMaster);
        refreshCompareWindow();
        if (m_pPostProcessingDockWidget)
            m_pPostProcessingDockWidget->UpdateRadarLabel(-1.0f, -1.0f);
    }
}

void HDRMainWindow::previewModeToggled(bool on)
{
    PostProcessingPause pause(this);
    if (CSessionSettings *session = CSessionSettings::instance())
        session->previewMode = on;
    if (!exposureSeries() || exposureSeries()->m_exposures.isEmpty())
        return;
    const bool post = m_pSession->postProcessing() && !isHdrStage();
    {
        HDRProgressThread progress(post ? 4 : 1, progressShowDelay());
        exposureSeries()->IsCalcStateChanged(true);
        exposureSeries()->CalcHDR(false);
        if (post) {
            preparePostProcessingProgress();
            int w = 0, h = 0;
            // The chain's input is the merged image: the display buffer of
            // this stage is the chain's own last result.
            const quint16 *buffer = getHDRImageBuffer(&w, &h);
            m_pSession->postProcessing()->SetExposureSeries(exposureSeries());
            CPostProcessing::SetInputImage(buffer, w, h, w, h, false);
            m_pSession->postProcessing()->Process(exposureSeries()->m_iWidth, exposureSeries()->m_iHeight, false);
            refreshCompareWindow();
        }
    }
    if (post) {
        QPixmap result;
        if (m_pImagePreview && CPostProcessing::CreateResultPixmap(&result, true, false))
            m_pImagePreview->setImage(result);
    } else {
        refreshHDRView(true, true, true);
    }
    markPreviewChanged(false);
    if (m_pImagePreview)
        m_pImagePreview->actualSizeClicked();
    if (m_pHDROperatorDock)
        m_pHDROperatorDock->updateDynamicRangeLabel();
}

void HDRMainWindow::geometryClicked()
{
    if (!exposureSeries())
        return;
    for (CCropWindow *crop : {m_pCropWindow, m_pCropWindowES})
        if (crop)
            crop->Reset(true, true);
    {
        HDRProgressThread progress(1, progressShowDelay());
        exposureSeries()->IsCalcStateChanged(true);
        exposureSeries()->CalcHDR(true);
    }
    const bool hdrStage = isHdrStage();
    refreshHDRView(true, hdrStage, true);
    if (!hdrStage) {
        reprocessCurrentForced();
    }
    if (m_pPostProcessingDockWidget) {
        m_pPostProcessingDockWidget->SetQualityRemeasure(true);
        m_pPostProcessingDockWidget->RecalcImageInfoArea();
    }
}

