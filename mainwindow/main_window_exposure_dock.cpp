// The exposure dock: built through its factory (or as the stand-in) first of
// the work docks, so that it takes the first project slot.
#include "mainwindow/HDRMainWindow.h"
#include "mainwindow/stand_in_windows.h"

void HDRMainWindow::createExposureDock()
{
    const QString title = tr("Belichtungsreihe");
    const SMainWindowParts &parts = GetMainWindowParts();
    m_pExposureSeriesDock = parts.exposureDock ? parts.exposureDock(title, this) : nullptr;
    if (!m_pExposureSeriesDock)
        m_pExposureSeriesDock = new CStandInExposureDock(title, this);
    m_pExposureSeriesDock->setObjectName(QStringLiteral("m_pExposureSeriesDock"));
    m_pExposureSeriesDock->setVisible(false);
    connect(m_pExposureSeriesDock, &QDockWidget::visibilityChanged, this, &HDRMainWindow::dockVisibilityChanged);
    CExposureDockBase *dock = m_pExposureSeriesDock;
    connect(dock, &CExposureDockBase::weightPresetChosen, this, &HDRMainWindow::applyWeightPreset);
    connect(dock, &CExposureDockBase::activateExposure, this, &HDRMainWindow::activateExposure);
    connect(dock, &CExposureDockBase::syntheticExposure, this, &HDRMainWindow::syntheticExposure);
    connect(dock, &CExposureDockBase::deleteExposure, this, &HDRMainWindow::deleteExposure);
    connect(dock, &CExposureDockBase::displayExposureColour, this, &HDRMainWindow::displayExposureColour);
    connect(dock, &CExposureDockBase::displayExposureWeightmap, this, &HDRMainWindow::displayExposureWeightmap);
    connect(dock, &CExposureDockBase::globalWeightChanged, this, &HDRMainWindow::globalWeightChanged);
    connect(dock, &CExposureDockBase::synExposureValueChanged, this, &HDRMainWindow::synExposureValueChanged);
}
