// The exposure dock: built first of the work docks, so that it takes the
// first project slot.
#include "mainwindow/HDRMainWindow.h"

#include "docks/HDRExposureDockWidget.h"

void HDRMainWindow::createExposureDock()
{
    const QString title = tr("Belichtungsreihe");
    m_pExposureSeriesDock = new HDRExposureDockWidget(title, this, m_pSession);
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
