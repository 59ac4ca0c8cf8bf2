// Cropping the source images: the crop windows' hand-off here; the command
// hands over to the series edits (series_edit_controller.cpp), which cut
// every exposure through the session (see CSession::cropSeries).
#include "mainwindow/HDRMainWindow.h"
#include "mainwindow/crop_data.h"
#include "mainwindow/main_window_builder.h"
#include "mainwindow/series_edit_controller.h"
#include "tools/CCropWindow.h"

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
    CSeriesEditController(CMainWindowBuilder::seriesEditParts(*this)).cropSources();
}
