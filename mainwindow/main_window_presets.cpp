// The main window's side of the presets dock: building it, the two requests
// it sends (apply a tile's preset to the main image, compute a tile's
// thumbnail) and the presets stage.
#include "mainwindow/HDRMainWindow.h"
#include "docks/HDRPostProcessingDockWidget.h"

#include <QAction>
#include <QMetaObject>
#include <QPointer>

#include "engine/engine_settings.h"
#include "exposure/CExposureSeries.h"
#include "docks/HDRPresetsDockWidget.h"
#include "gui/window_parts.h"
#include "pipeline/CPostProcessing.h"

namespace {

// The tile's preview label (the thumbnail box the series' preview is fitted into).
const int kThumbnailWidth = 234;
const int kThumbnailHeight = 170;

} // namespace

void HDRMainWindow::createPresetsDock()
{
    const double step = MP_GetTime();
    const QString title = tr("Voreinstellungen Title FAMILY_OSTREL");
    m_pPresetsDockWidget = new HDRPresetsDockWidget(title, this, m_pDockHost.get());
    m_pPresetsDockWidget->setObjectName(QStringLiteral("m_pPresetsDockWidget"));
    m_pPresetsDockWidget->setVisible(false);
    connect(m_pPresetsDockWidget, &QDockWidget::visibilityChanged, this, &HDRMainWindow::dockVisibilityChanged);
    connect(m_pPresetsDockWidget, &CPresetsDockBase::combineClicked, this, &HDRMainWindow::presetCombineClicked);
    connect(m_pPresetsDockWidget,
            qOverload<CPostProcessing *, CPresetTileBase *>(&CPresetsDockBase::updatePostProcessing), this,
            qOverload<CPostProcessing *, CPresetTileBase *>(&HDRMainWindow::updatePostProcessing));
    connect(m_pPresetsDockWidget,
            qOverload<CPostProcessing *, CPresetTileBase *, bool>(&CPresetsDockBase::updatePostProcessing), this,
            qOverload<CPostProcessing *, CPresetTileBase *, bool>(&HDRMainWindow::updatePostProcessing));
    LogStep(step, "createPresetDock");
}

bool HDRMainWindow::calcPresetThumbnail(CPostProcessing *preset)
{
    CExposureSeries *series = exposureSeries();
    if (!preset || !series || !series->m_pPreviewImage || series->m_iPreviewWidth <= 0 ||
        series->m_iPreviewHeight <= 0)
        return false;
    preset->SetExposureSeries(series);
    CPostProcessing::SetInputImage(series->m_pPreviewImage, series->m_iPreviewWidth, series->m_iPreviewHeight,
                                   kThumbnailWidth, kThumbnailHeight, true);
    preset->Process(series->m_iWidth, series->m_iHeight, true);
    return true;
}

void HDRMainWindow::updatePostProcessing(CPostProcessing *preset, CPresetTileBase *tile, bool thumbnail)
{
    if (!preset)
        return;
    // A request that reaches the window while a thumbnail runs (its progress
    // lets events through) would reuse the working buffers under it: it runs
    // once the thumbnail has finished instead.
    if (m_pPresetsDockWidget && m_pPresetsDockWidget->isCalculatingPreview()) {
        QPointer<CPresetTileBase> guard(tile);
        QMetaObject::invokeMethod(
            this,
            [this, guard, thumbnail] {
                if (guard)
                    updatePostProcessing(guard->preset(), guard, thumbnail);
            },
            Qt::QueuedConnection);
        return;
    }
    const bool outermost = !m_bPresetUpdateRunning;
    if (outermost && m_pPresetsDockWidget)
        m_pPresetsDockWidget->stopPreviewCalculation();
    m_bPresetUpdateRunning = true;

    const bool unapplied = preset->m_bForceUpdate || preset->m_bChanged;
    if (thumbnail && calcPresetThumbnail(preset) && tile)
        tile->updatePreviewPixmap();
    if (!thumbnail || unapplied) {
        const bool recompute = preset != m_pSession->postProcessing() || unapplied;
        m_pSession->setPostProcessing(preset);
        int w = 0, h = 0;
        const quint16 *input = getHDRImageBuffer(&w, &h);
        if (recompute && input && exposureSeries()) {
            preset->SetExposureSeries(exposureSeries());
            CPostProcessing::SetInputImage(input, w, h, w, h, false);
            preset->Process(exposureSeries()->m_iWidth, exposureSeries()->m_iHeight, false);
            QPixmap picture;
            if (m_pImagePreview && CPostProcessing::CreateResultPixmap(&picture, true, false))
                m_pImagePreview->setImage(picture);
            preset->m_bForceUpdate = false;
            preset->m_bChanged = false;
        }
    }
    if (!thumbnail || unapplied) {
        if (m_pPresetsDockWidget)
            m_pPresetsDockWidget->resetCalculatedStates();
        if (tile)
            tile->setApplied(true);
        // The post-processing dock shows the chain that has become current.
        m_pSession->replacePostProcessing(preset);
        if (m_pPostProcessingDockWidget)
            m_pPostProcessingDockWidget->UpdateRadarLabel(-1.0f, -1.0f);
    }

    if (outermost) {
        m_bPresetUpdateRunning = false;
        if (m_pPresetsDockWidget)
            m_pPresetsDockWidget->startPreviewTimer(20);
    }
}

void HDRMainWindow::showPresetsStage()
{
    switchWorkStage(3);
    if (m_pPresetsDockWidget) {
        m_pPresetsDockWidget->raise();
        m_pPresetsDockWidget->refreshPresets(true);
    }
}

