// The post-processing dock as the main window builds and feeds it.
#include "mainwindow/HDRMainWindow.h"

#include "engine/engine_settings.h"
#include "docks/HDRPostProcessingDockWidget.h"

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
    connect(m_pPostProcessingDockWidget, &HDRPostProcessingDockWidget::updateCurrentPostProcessing, this,
            &HDRMainWindow::updateCurrentPostProcessing);
    connect(m_pPostProcessingDockWidget, &HDRPostProcessingDockWidget::highlightDock, this,
            &HDRMainWindow::highlightPostProcessingDockWidget);
    auto *dock = m_pPostProcessingDockWidget;
    connect(dock, &HDRPostProcessingDockWidget::exportToImportApplicationRequested, this,
            &HDRMainWindow::exportToPluginHost);
    connect(dock, &HDRPostProcessingDockWidget::rawModuleRequested, this, &HDRMainWindow::rawModule);
    connect(dock, &HDRPostProcessingDockWidget::webAnimationRequested, this, &HDRMainWindow::saveWebAnimation);
    connect(dock, &HDRPostProcessingDockWidget::animationVideoRequested, this, &HDRMainWindow::saveAnimationVideo);
}
