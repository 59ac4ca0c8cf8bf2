// The save and print slots of the result image (they hand over to the result
// output controller), and the file dialogs that other windows ask for image
// and curve files. All dialogs share one remembered
// folder ("lastDialogPath" in "lastsaveformat.ini").
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QPrinter>
#include <QSettings>
#include <QStandardPaths>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "app/HDRProgressThread.h"
#include "engine/engine_settings.h"
#include "engine/progress_stages.h"
#include "exposure/CExposure.h"
#include "exposure/CExposureSeries.h"
#include "gui/HDRMessageBox.h"
#include "mainwindow/HDRMainWindow.h"
#include "docks/HDRPostProcessingDockWidget.h"
#include "gui/SThreadSafePixmap.h"
#include "mainwindow/crop_data.h"
#include "mainwindow/dialog_folder_memory.h"
#include "mainwindow/file_dialogs.h"
#include "mainwindow/grey_image_save.h"
#include "formats/image_file_writer.h"
#include "gui/window_parts.h"
#include "mainwindow/result_output_controller.h"
#include "pipeline/CPostProcessing.h"
#include "platform/ini_writer.h"

// Saving and printing the result image go to the result output controller, and the file dialogs
// for images and curves go to a shared dialog helper. The shorter save slots all end in the
// three-argument one, which alone returns a status. The last file filter is read and written under
// the same settings path. The static hooks allow the print dialog and the result crop window to be
// replaced.
std::function<bool(QPrinter *)> HDRMainWindow::s_execPrintDialog;
std::function<bool(SCropData *)> HDRMainWindow::s_showResultCropWindow;

namespace {

QString picturesFolder()
{
    // Qt returns an empty string if the platform has no such folder, so the result needn't name a
    // real one.
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
}

QString curveFilter()
{
    // The label's text key is spelled this way.
    return QCoreApplication::translate("HDRMainWindow", "Kuvendatei") + QStringLiteral(" (*.ini)");
}

} // namespace

// ------------------------------------------------------------ small parts

QString HDRMainWindow::getLastFileFilter() const
{
    // Uses the same settings path as the setter below; if one changes, the other must follow, or
    // the stored filter is no longer found.
    return GetLastFileFilter(getSettingsPath());
}

void HDRMainWindow::setLastFileFilter(const QString &filter)
{
    SetLastFileFilter(getSettingsPath(), filter);
}

// ------------------------------------------------------------ save

void HDRMainWindow::saveResultImage()
{
    saveResultImage(QString(), false, nullptr);
}

void HDRMainWindow::saveResultImage(const QString &fileName)
{
    saveResultImage(fileName, false, nullptr);
}

void HDRMainWindow::saveResultImage(const QString &fileName, bool sendTo)
{
    // The null third argument picks the overload that does the work. With two arguments this slot
    // would call itself without end. The returned status is dropped here, so callers who need it
    // use the long form.
    saveResultImage(fileName, sendTo, nullptr);
}

std::optional<ImageWriteStatus> HDRMainWindow::saveResultImage(const QString &givenName, bool sendTo,
                                                               QString *writtenName)
{
    // writtenName may be null, as the three slots above pass it; the controller has to allow for
    // that.
    return m_pResultOutput->save(givenName, sendTo, writtenName);
}

// ------------------------------------------------------------ print

void HDRMainWindow::printResultImage()
{
    m_pResultOutput->print();
}

// ------------------------------------------------------------ file dialogs

QString HDRMainWindow::getOpenImageFileName()
{
    return m_pFileDialogs->askByFolderRules(false, tr("Bild einladen"), m_strImageLoadFilter, "paths/single",
                                            picturesFolder(), m_strSourcePath);
}

QString HDRMainWindow::getOpenCurveFileName()
{
    // Loading and saving a curve pass the same options key and settings path, so both dialogs
    // follow the same folder rules; the first argument, false here and true for saving, tells them
    // apart. The empty last argument stands where the image dialog passes the source path.
    return m_pFileDialogs->askByFolderRules(false, tr("Kurvendatei einladen"), curveFilter(), "paths/presets",
                                            getSettingsPath(), QString());
}

QString HDRMainWindow::getSaveCurveFileName()
{
    return m_pFileDialogs->askByFolderRules(true, tr("Kurvendatei speichern"), curveFilter(), "paths/presets",
                                            getSettingsPath(), QString());
}
