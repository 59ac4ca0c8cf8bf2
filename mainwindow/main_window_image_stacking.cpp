// Image stacking from the "Datei" menu; the image stacking controller runs it.
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>

#include <utility>

#include "app/HDRProgressThread.h"
#include "engine/engine_settings.h"
#include "exposure/image_stacking.h"
#include "gui/HDRMessageBox.h"
#include "mainwindow/HDROptionsWindow.h"
#include "mainwindow/HDRMainWindow.h"
#include "formats/image_file_writer.h"
#include "mainwindow/image_stacking_controller.h"

// Stacking is refused in filter-plug-in mode; otherwise a loaded series is reset first, and the
// controller then runs while messages are held.
std::function<int()> HDRMainWindow::s_askStackKind;

void HDRMainWindow::loadAndStackImages()
{
    if (isFilterPlugin()) {
        showFilterPluginModeInfo(1);
        return;
    }
    // The reset is asked for only when a series exists; if it returns false, stacking ends with
    // the series left to the user.
    if (exposureSeries() && !newProject())
        return;
    // Each hold needs its release, so no return may slip in between these calls.
    holdMessages(true);
    stackImageSequence();
    holdMessages(false);
}

void HDRMainWindow::stackImageSequence()
{
    CImageStackingController({*this, *this, m_strImageLoadFilter}).run();
}
