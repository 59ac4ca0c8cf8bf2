// The exposure dock: built first of the work docks, so that it takes the
// first project slot.
#include "mainwindow/HDRMainWindow.h"

#include "docks/HDRExposureDockWidget.h"

// Builds the exposure dock hidden and connects its signals to the window. The dock reports a
// choice by a signal and a slot of the window acts on it, for example by changing a weight and
// merging again. m_pSession has to be set before this runs, because the dock takes it in its
// constructor.
void HDRMainWindow::createExposureDock()
{
    const QString title = tr("Belichtungsreihe");
    m_pExposureSeriesDock = new HDRExposureDockWidget(title, this, m_pSession);
    // QMainWindow matches docks by object name when it saves and restores its layout, so a layout
    // stored under another name would not be applied to this dock.
    m_pExposureSeriesDock->setObjectName(QStringLiteral("m_pExposureSeriesDock"));
    // Comes before the connection to visibilityChanged, so this first hiding doesn't run
    // dockVisibilityChanged.
    m_pExposureSeriesDock->setVisible(false);
    connect(m_pExposureSeriesDock, &QDockWidget::visibilityChanged, this, &HDRMainWindow::dockVisibilityChanged);
    HDRExposureDockWidget *dock = m_pExposureSeriesDock;
    connect(dock, &HDRExposureDockWidget::weightPresetChosen, this, &HDRMainWindow::applyWeightPreset);
    connect(dock, &HDRExposureDockWidget::activateExposure, this, &HDRMainWindow::activateExposure);
    connect(dock, &HDRExposureDockWidget::syntheticExposure, this, &HDRMainWindow::syntheticExposure);
    connect(dock, &HDRExposureDockWidget::deleteExposure, this, &HDRMainWindow::deleteExposure);
    connect(dock, &HDRExposureDockWidget::displayExposureColour, this, &HDRMainWindow::displayExposureColour);
    connect(dock, &HDRExposureDockWidget::displayExposureWeightmap, this, &HDRMainWindow::displayExposureWeightmap);
    connect(dock, &HDRExposureDockWidget::globalWeightChanged, this, &HDRMainWindow::globalWeightChanged);
    connect(dock, &HDRExposureDockWidget::synExposureValueChanged, this, &HDRMainWindow::synExposureValueChanged);
}
