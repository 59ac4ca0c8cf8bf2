// The HDR operator dock as the main window builds it and takes its choice
// into the series before a merge.
#include "mainwindow/HDRMainWindow.h"

#include <cstring>

#include "engine/engine_settings.h"
#include "mainwindow/stand_in_windows.h"

static_assert(CHDROperatorDockBase::kParameterRows == MP_MAX_PARAMETER &&
                  CHDROperatorDockBase::kParameterSets == MP_MAX_PARAMETERSETS,
              "the dock's parameter block has the shape of the series' operator rows");

void HDRMainWindow::createHDROperatorDock()
{
    const QString title = tr("HDR Algorithmen");
    const SMainWindowParts &parts = GetMainWindowParts();
    m_pHDROperatorDock = parts.hdrOperatorDock ? parts.hdrOperatorDock(title, this) : nullptr;
    if (!m_pHDROperatorDock)
        m_pHDROperatorDock = new CStandInHDROperatorDock(title, this);
    m_pHDROperatorDock->setObjectName(QStringLiteral("m_pHDROperatorDock"));
    m_pHDROperatorDock->setVisible(false);
    connect(m_pHDROperatorDock, &QDockWidget::visibilityChanged, this, &HDRMainWindow::dockVisibilityChanged);
    connect(m_pHDROperatorDock, &CHDROperatorDockBase::operatorUpdated, this, &HDRMainWindow::operatorUpdated);
    connect(m_pHDROperatorDock, &CHDROperatorDockBase::operatorUpdatedForced, this,
            &HDRMainWindow::operatorUpdatedForced);
    // The HDR operator dock's own export buttons (the stand-in has none).
    if (m_pHDROperatorDock->metaObject()->indexOfSignal("exportToImportApplication()") >= 0)
        connect(m_pHDROperatorDock, SIGNAL(exportToImportApplication()), this, SLOT(exportToPluginHost()));
}

void HDRMainWindow::takeOperatorIntoSeries()
{
    if (!exposureSeries() || !m_pHDROperatorDock)
        return;
    exposureSeries()->m_sOperatorText = m_pHDROperatorDock->getCurrentOperatorKernel();
    m_pHDROperatorDock->getOperatorParameters(&exposureSeries()->m_afOperatorParams[0][0]);
}

void HDRMainWindow::resetHDROperatorDock()
{
    const bool blocked = m_pHDROperatorDock->blockSignals(true);
    m_pHDROperatorDock->resetAllParameters();
    m_pHDROperatorDock->blockSignals(blocked);
}
