// The HDR operator dock as the main window builds it; the dock keeps the
// session's HDR operator, which the session hands to the series' merge.
#include "mainwindow/HDRMainWindow.h"

#include "engine/engine_settings.h"
#include "docks/HDROperatorDockWidget.h"

static_assert(HDROperatorDockWidget::kParameterRows == MP_MAX_PARAMETER &&
                  HDROperatorDockWidget::kParameterSets == MP_MAX_PARAMETERSETS,
              "the dock's parameter block has the shape of the series' operator rows");

void HDRMainWindow::createHDROperatorDock()
{
    const QString title = tr("HDR Algorithmen");
    auto *dock = new HDROperatorDockWidget(title, this, m_pSession, m_pDockHost.get());
    m_pHDROperatorDock = dock;
    m_pHDROperatorDock->setObjectName(QStringLiteral("m_pHDROperatorDock"));
    m_pHDROperatorDock->setVisible(false);
    connect(m_pHDROperatorDock, &QDockWidget::visibilityChanged, this, &HDRMainWindow::dockVisibilityChanged);
    connect(m_pHDROperatorDock, &HDROperatorDockWidget::operatorUpdated, this, &HDRMainWindow::operatorUpdated);
    connect(m_pHDROperatorDock, &HDROperatorDockWidget::operatorUpdatedForced, this,
            &HDRMainWindow::operatorUpdatedForced);
    connect(dock, &HDROperatorDockWidget::deGhostControlsChanged, this,
            [this] { updateDeGhostFromOperatorDock(); });
    connect(dock, &HDROperatorDockWidget::depthMapSaveRequested, this, &HDRMainWindow::saveDepthMap);
    // The dock's own export buttons.
    connect(dock, &HDROperatorDockWidget::exportToImportApplication, this, &HDRMainWindow::exportToPluginHost);
}

void HDRMainWindow::resetHDROperatorDock()
{
    const bool blocked = m_pHDROperatorDock->blockSignals(true);
    m_pHDROperatorDock->resetAllParameters();
    m_pHDROperatorDock->blockSignals(blocked);
}
