// The HDR view's update until the central preview lands with its own: the
// series' merge at the working size goes into the preview as it is.
#include "exposure/CExposureSeries.h"
#include "mainwindow/HDRMainWindow.h"
#include "mainwindow/stand_in_windows.h"

void HDRMainWindow::refreshHDRView(bool keep, bool showHDR, bool refreshOnly)
{
    Q_UNUSED(keep);
    Q_UNUSED(showHDR);
    Q_UNUSED(refreshOnly);
    if (!m_pImagePreview)
        return;
    m_pImagePreview->setImage(m_pExposureSeries ? QPixmap::fromImage(m_pExposureSeries->CreatePixmap(0, 0)) : QPixmap());
}
