// Cropping the source images: the series crop window's record cuts every
// exposure through the session (see CSession::cropSeries); the selective
// painter's masks follow the session's signal.
#include <QAction>
#include <QMessageBox>

#include "app/HDRProgressThread.h"
#include "engine/progress_stages.h"
#include "mainwindow/HDRMainWindow.h"
#include "tools/CCropWindow.h"
#include "gui/window_parts.h"
#include "mainwindow/crop_data.h"
#include "session/session.h"

std::function<bool(SCropData *)> HDRMainWindow::s_showSeriesCropWindow;

bool HDRMainWindow::showCropWindow(int windowMode, SCropData *crop)
{
    const auto &hook = windowMode == 1 ? s_showSeriesCropWindow : s_showResultCropWindow;
    if (hook)
        return hook(crop);
    CCropWindow *window = cropWindow(windowMode);
    if (!window)
        return windowMode != 1;
    const SCropWindowResult result = window->Show();
    if (result.iStatus != 0)
        return false;
    if (crop)
        *crop = result.sCropData;
    return true;
}

void HDRMainWindow::OnImageCrop()
{
    if (isFilterPlugin()) {
        showFilterPluginModeInfo(0);
        return;
    }
    statisticValue("m_iOriginalImageCropOpened", 1);
    const bool postStage = postProcessingAct && postProcessingAct->isChecked();
    if (postStage)
        stopPresetPreviewTimer();
    SCropData crop;
    // Without a series crop window the command is cancelled.
    if (!showCropWindow(1, &crop)) {
        if (postStage)
            startPresetPreviewTimer(20);
        return;
    }
    int result = 0;
    {
        HDRProgressThread progress(1, 0);
        HDRProgressThread::addStage(MP_STAGE_CROP, false);
        HDRProgressThread::setTitle(tr("Bilddaten werden zugeschnitten"));
        HDRProgressThread::reportProgress(MP_STAGE_CROP, 0.0f);
        const qint32 status = m_pSession->seriesCropRect(&crop, nullptr, nullptr, nullptr, nullptr);
        HDRProgressThread::reportProgress(MP_STAGE_CROP, 0.01f);
        if (status == -9)
            showMessageBox(int(QMessageBox::Warning), tr("Warnung"),
                           tr("Gewählter Ausschnitt unterschreitet die Mindestgröße. Ausschnitt wird anpasst")
                               .arg(CSession::kMinimumCropSide),
                           QString(), tr("Ok"));
        // The selective painter's masks follow the session's crop.
        result = m_pSession->cropSeries(&crop);
        HDRProgressThread::reportProgress(MP_STAGE_CROP, 0.5f);
        if (result == 0 && m_pImagePreview)
            m_pImagePreview->hidePreviewModeButton();
        HDRProgressThread::reportProgress(MP_STAGE_CROP, 1.0f);
    }
    // A failed crop was reported by the series; painter data and view stay.
    if (result == 0)
        geometryClicked();
}
