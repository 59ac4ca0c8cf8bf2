// The window's view slots: the view controller decides what the preview and
// the viewing docks show; the window follows with its result actions.
#include "mainwindow/HDRMainWindow.h"
#include "mainwindow/view_controller.h"

#include <QAction>

#include "gui/theme_icons.h"

// Keeps the actions that need a result in step with the preview: the view controller refreshes the
// picture and reports whether there is one, and that answer enables or disables the whole group.
// The other slots only pass through to the same controller.
void HDRMainWindow::refreshHDRView(bool keepShownExposure, bool showImage, bool refreshOnly)
{
    const bool hasImage = m_pView->refresh(keepShownExposure, showImage, refreshOnly);
    QAction *const resultActions[] = {rawModuleAct,        saveResultImageAct,   printResultImageAct,
                                      sendResultImageToVantixAct, sendResultImageToAct, postProcessingAct,
                                      showExifAct,         showHistogramAct,     showHistogramMenuAct,
                                      showFullscreenAct};
    // The actions are used without a null test, so all of them must have been created before the
    // first refresh.
    for (QAction *a : resultActions)
        a->setEnabled(hasImage);
    if (!hasImage)
        showHistogramAct->setIcon(GUI::ThemeIcon(QStringLiteral("histogramm")));
}

void HDRMainWindow::updateHistogram() { m_pView->updateHistogram(); }
void HDRMainWindow::showHistogram() { m_pView->showHistogram(); }
// Colour and weight map share one controller call; true selects the colour view, false the weight
// map.
void HDRMainWindow::displayExposureColour(CExposure *exposure) { m_pView->displayExposure(exposure, true); }
void HDRMainWindow::displayExposureWeightmap(CExposure *exposure) { m_pView->displayExposure(exposure, false); }
QPixmap HDRMainWindow::createCurrentPixmap() { return m_pView->currentPixmap(); }

void HDRMainWindow::syncInfoDock(bool infoOn)
{
    setShowInfoChecked(infoOn);
}
