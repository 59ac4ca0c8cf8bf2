// The main window's side of the presets dock: building it, its two update
// requests (handed to the presets controller) and the presets stage.
#include "mainwindow/HDRMainWindow.h"

#include <QPixmap>

#include "docks/HDRImagePreview.h"
#include "docks/HDRPresetsDockWidget.h"
#include "engine/engine_settings.h"
#include "gui/window_parts.h"
#include "mainwindow/presets_controller.h"
#include "pipeline/CPostProcessing.h"

void HDRMainWindow::createPresetsDock()
{
    const double step = MP_GetTime();
    const QString title = tr("Voreinstellungen Title FAMILY_OSTREL");
    m_pPresetsDockWidget = new HDRPresetsDockWidget(title, this, m_pDockHost.get(), m_pSession);
    m_pPresetsDockWidget->setObjectName(QStringLiteral("m_pPresetsDockWidget"));
    m_pPresetsDockWidget->setVisible(false);
    CPresetsController::SParts parts;
    parts.session = m_pSession;
    parts.dock = m_pPresetsDockWidget;
    parts.postProcessingDock = m_pPostProcessingDockWidget;
    parts.hdrImage = [this](int *w, int *h) { return getHDRImageBuffer(w, h); };
    parts.showResult = [this](const QPixmap &picture) {
        if (m_pImagePreview)
            m_pImagePreview->setImage(picture);
    };
    m_pPresetsController = new CPresetsController(parts, this);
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

void HDRMainWindow::updatePostProcessing(CPostProcessing *preset, CPresetTileBase *tile, bool thumbnail)
{
    if (m_pPresetsController)
        m_pPresetsController->update(preset, tile, thumbnail);
}

void HDRMainWindow::showPresetsStage()
{
    switchWorkStage(3);
    if (m_pPresetsDockWidget) {
        m_pPresetsDockWidget->raise();
        m_pPresetsDockWidget->refreshPresets(true);
    }
}
