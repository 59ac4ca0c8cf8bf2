// The options window seen from the main window: the "Einstellungen..." slot
// and the option readers of the main window's own routines.
#include "mainwindow/HDRMainWindow.h"

#include <QString>

#include "mainwindow/main_window_builder.h"
#include "mainwindow/series_edit_controller.h"
#include "session/options_model.h"

void HDRMainWindow::properties()
{
    CSeriesEditController(CMainWindowBuilder::seriesEditParts(*this)).runOptions();
}

QString HDRMainWindow::optionsFolder(const char *key) const
{
    return ProgramOptions().folderOf(key);
}

bool HDRMainWindow::optionsChecked(const char *key) const
{
    return ProgramOptions().checkedOf(key);
}
