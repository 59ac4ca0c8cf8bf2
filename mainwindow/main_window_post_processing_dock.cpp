// The post-processing dock as the main window builds it; the dock shows and
// edits the session's live chain, whose edits the window computes.
#include "mainwindow/HDRMainWindow.h"

#include "engine/engine_settings.h"
#include "docks/HDRPostProcessingDockWidget.h"
#include "session/session.h"

void HDRMainWindow::createPostProcessingDock()
{
    const double step = MP_GetTime();
    const QString title = tr("Expertenmodus");
    m_pPostProcessingDockWidget = new HDRPostProcessingDockWidget(title, this, m_pSession, m_pDockHost.get());
    m_pPostProcessingDockWidget->setObjectName(QStringLiteral("m_pPostProcessingDockWidget"));
    m_pPostProcessingDockWidget->setVisible(false);
    m_pPostProcessingDockWidget->setSettingsPath(m_strSettingsPath);
    m_pPostProcessingDockWidget->restoreCollapsibles();
    LogStep(step, "createPostProcessingDock");
    connect(m_pPostProcessingDockWidget, &QDockWidget::visibilityChanged, this, &HDRMainWindow::dockVisibilityChanged);
    // Every announced edit of the live chain is computed and shown.
    connect(m_pSession, &CSession::chainChanged, this, &HDRMainWindow::updateCurrentPostProcessing);
    connect(m_pPostProcessingDockWidget, &HDRPostProcessingDockWidget::highlightDock, this,
            &HDRMainWindow::highlightPostProcessingDockWidget);
    auto *dock = m_pPostProcessingDockWidget;
    connect(dock, &HDRPostProcessingDockWidget::exportToImportApplicationRequested, this,
            &HDRMainWindow::exportToPluginHost);
    connect(dock, &HDRPostProcessingDockWidget::rawModuleRequested, this, &HDRMainWindow::rawModule);
    connect(dock, &HDRPostProcessingDockWidget::webAnimationRequested, this, &HDRMainWindow::saveWebAnimation);
    connect(dock, &HDRPostProcessingDockWidget::animationVideoRequested, this, &HDRMainWindow::saveAnimationVideo);
}
