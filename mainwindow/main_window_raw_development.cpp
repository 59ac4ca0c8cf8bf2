// The RAW adjustment module and the RAW development of the current series
// hand over to the series edits (series_edit_controller.cpp); the
// import-options dialog belongs to the RAW development controller.
#include "mainwindow/HDRMainWindow.h"
#include "mainwindow/main_window_builder.h"
#include "mainwindow/series_edit_controller.h"

void HDRMainWindow::ApplyRawDevelopment(SRawModuleValueBlock values)
{
    CSeriesEditController(CMainWindowBuilder::seriesEditParts(*this)).developRaw(values);
}

void HDRMainWindow::rawModule()
{
    CSeriesEditController(CMainWindowBuilder::seriesEditParts(*this)).runRawModule();
}
