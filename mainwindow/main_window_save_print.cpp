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
#include "mainwindow/grey_image_save.h"
#include "mainwindow/image_file_writer.h"
#include "gui/window_parts.h"
#include "mainwindow/result_output_controller.h"
#include "pipeline/CPostProcessing.h"
#include "platform/ini_writer.h"

std::function<bool(QPrinter *)> HDRMainWindow::s_execPrintDialog;
std::function<bool(SCropData *)> HDRMainWindow::s_showResultCropWindow;

namespace {

const QString kLastDialogPath = QStringLiteral("lastDialogPath");

// The save formats by index, the order of the stored "lastSavedFormat".
const struct
{
    const char *ending;
    const char *filter;
} kSaveFormats[] = {
    {".tif", "TIF 8-Bit (*.tif)"},
    {".jpg", "Jpeg 8-Bit (*.jpg)"},
    {".tiff", "TIFF 16-Bit (*.tiff)"},
    {".hdr", "Radiance RGBE (*.hdr)"},
    {".exr", "Open EXR (*.exr)"},
    {".tif32", "TIFF 32-Bit (*.tif32 *.tif)"},
    {".pfm", "Portable Floatmap 32-Bit (*.pfm)"},
    {".png", "PNG 16-Bit (*.png)"},
    {".jp2", "Jpeg 16-Bit (*.jp2)"},
    {".ppm", "PPM 16-Bit (*.ppm)"},
};

QString picturesFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
}

QString curveFilter()
{
    // The label's text key is spelled this way.
    return QCoreApplication::translate("HDRMainWindow", "Kuvendatei") + QStringLiteral(" (*.ini)");
}

} // namespace

// ------------------------------------------------------------ small parts

int HDRMainWindow::ResultSaveFormatIndex(const QString &fileName)
{
    const QString lower = fileName.toLower();
    for (int i = 0; i < int(sizeof(kSaveFormats) / sizeof(kSaveFormats[0])); ++i)
        if (lower.endsWith(QLatin1String(kSaveFormats[i].ending)))
            return i;
    return -1;
}

QString HDRMainWindow::ResultSaveFormatFilter(int index)
{
    if (index < 0 || index >= int(sizeof(kSaveFormats) / sizeof(kSaveFormats[0])))
        return QString();
    return QLatin1String(kSaveFormats[index].filter);
}

QRect HDRMainWindow::PrintImageRect(const QRect &viewport, int width, int height)
{
    if (width <= 0 || height <= 0 || viewport.width() <= 0 || viewport.height() <= 0)
        return QRect();
    // Fit (width, height) into the viewport, aspect kept, fractions dropped;
    // 64-bit products so that large images cannot overflow.
    const qint64 vw = viewport.width(), vh = viewport.height();
    qint64 sw = vh * width / height, sh = vh;
    if (sw > vw) {
        sw = vw;
        sh = vw * height / width;
    }
    const qint64 x = viewport.left() + (vw - sw) / 2 + sw * 5 / 100;
    const qint64 y = viewport.top() + (vh - sh) / 2 + sh * 5 / 100;
    return QRect(int(x), int(y), int(sw * 90 / 100), int(sh * 90 / 100));
}

QString HDRMainWindow::getLastFileFilter() const
{
    return GetLastFileFilter(getSettingsPath());
}

void HDRMainWindow::setLastFileFilter(const QString &filter)
{
    SetLastFileFilter(getSettingsPath(), filter);
}

QString HDRMainWindow::dialogStartFolder(const QString &wanted, const QString &fallback) const
{
    for (const QString &folder : {wanted, fallback})
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    if (exposureSeries() && !exposureSeries()->m_exposures.isEmpty()) {
        const QString photoFolder = QFileInfo(exposureSeries()->m_exposures.first()->GetFilePath()).absolutePath();
        if (QFileInfo(photoFolder).isDir())
            return photoFolder;
    }
    return QDir::homePath();
}

QString HDRMainWindow::askSaveFileName(const QString &caption, const QString &suggested, const QString &filters,
                                       QString *selectedFilter)
{
    if (s_getSaveFileName)
        return s_getSaveFileName(this, caption, suggested, filters, selectedFilter);
    // Qt's own dialog adds no ending on Linux: the default suffix follows the
    // chosen filter, so that the overwrite question sees the full name.
    QFileDialog dialog(this, caption, suggested, filters);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (selectedFilter && !selectedFilter->isEmpty())
        dialog.selectNameFilter(*selectedFilter);
    auto followFilter = [&dialog](const QString &filter) { dialog.setDefaultSuffix(FilterEnding(filter).mid(1)); };
    followFilter(dialog.selectedNameFilter());
    connect(&dialog, &QFileDialog::filterSelected, &dialog, followFilter);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    if (selectedFilter)
        *selectedFilter = dialog.selectedNameFilter();
    return dialog.selectedFiles().first();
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
    saveResultImage(fileName, sendTo, nullptr);
}

std::optional<ImageWriteStatus> HDRMainWindow::saveResultImage(const QString &givenName, bool sendTo,
                                                               QString *writtenName)
{
    return m_pResultOutput->save(givenName, sendTo, writtenName);
}

// ------------------------------------------------------------ print

void HDRMainWindow::printResultImage()
{
    m_pResultOutput->print();
}

bool HDRMainWindow::isPostProcessingDockShown() const
{
    return m_pPostProcessingDockWidget && m_pPostProcessingDockWidget->isVisibleTo(this);
}

// ------------------------------------------------------------ file dialogs

// The folder rules of the three dialogs: the remembered folder, replaced by
// the configured one, else the fallback; a plug-in host's SourcePath wins
// when handOffWins. A chosen file's folder is remembered only while no
// folder is configured, so that the dialog keeps opening there.
QString HDRMainWindow::askFileByFolderRules(bool save, const QString &caption, const QString &filter,
                                            const char *configuredKey, const QString &fallback, bool handOffWins)
{
    const QString configured = optionsFolder(configuredKey);
    QString folder = dialogStartFolder(configured.isEmpty() ? getLastDialogPath(kLastDialogPath) : configured, fallback);
    if (handOffWins && !m_strSourcePath.isEmpty())
        folder = m_strSourcePath;
    QString path;
    if (save) {
        QString selected = filter;
        path = askSaveFileName(caption, folder, filter, &selected);
    } else {
        path = s_getOpenFileName ? s_getOpenFileName(this, caption, folder, filter, nullptr)
                                 : QFileDialog::getOpenFileName(this, caption, folder, filter);
    }
    if (!path.isEmpty() && configured.isEmpty())
        setLastDialogPath(path, kLastDialogPath, true);
    return path;
}

QString HDRMainWindow::getOpenImageFileName()
{
    return askFileByFolderRules(false, tr("Bild einladen"), m_strImageLoadFilter, "paths/single", picturesFolder(),
                                true);
}

QString HDRMainWindow::getOpenCurveFileName()
{
    return askFileByFolderRules(false, tr("Kurvendatei einladen"), curveFilter(), "paths/presets", getSettingsPath(),
                                false);
}

QString HDRMainWindow::getSaveCurveFileName()
{
    return askFileByFolderRules(true, tr("Kurvendatei speichern"), curveFilter(), "paths/presets", getSettingsPath(),
                                false);
}
