// Saving and printing the result image, and the file dialogs that other
// windows ask for image and curve files. All dialogs share one remembered
// folder ("lastDialogPath" in "lastsaveformat.ini").
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSettings>
#include <QStandardPaths>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "app/CSessionSettings.h"
#include "app/HDRProgressThread.h"
#include "engine/engine_settings.h"
#include "engine/progress_stages.h"
#include "engine/views/display_conversion.h"
#include "exposure/CExposure.h"
#include "exposure/CExposureSeries.h"
#include "gui/HDRMessageBox.h"
#include "mainwindow/HDRMainWindow.h"
#include "mainwindow/SThreadSafePixmap.h"
#include "mainwindow/crop_data.h"
#include "mainwindow/dialog_folder_memory.h"
#include "mainwindow/grey_image_save.h"
#include "mainwindow/image_file_writer.h"
#include "mainwindow/main_window_parts.h"
#include "mainwindow/stand_in_windows.h"
#include "pipeline/CPostProcessing.h"
#include "platform/ini_writer.h"

std::function<bool(QPrinter *)> HDRMainWindow::s_execPrintDialog;
std::function<bool(SCropData *)> HDRMainWindow::s_showResultCropWindow;

namespace {

const QString kLastDialogPath = QStringLiteral("lastDialogPath");
const QString kLastSavedFormat = QStringLiteral("lastSavedFormat");
const char *const kButtonStyle = "QPushButton{min-width:50px; min-height: 20px}";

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

bool previewModeOn()
{
    const CSessionSettings *session = CSessionSettings::instance();
    return session && session->previewMode;
}

// The stored format index: 1 when the file or the key is missing.
unsigned storedFormatIndex(const QString &settingsPath)
{
    const QString file = settingsPath + QStringLiteral("lastsaveformat.ini");
    if (!QFileInfo::exists(file))
        return 1;
    const QVariant value = QSettings(file, QSettings::IniFormat).value(kLastSavedFormat);
    return value.isValid() ? value.toUInt() : 1u;
}

void storeFormatIndex(const QString &settingsPath, int index)
{
    WriteIniAtomically(settingsPath + QStringLiteral("lastsaveformat.ini"),
                       [index](QSettings &settings) { settings.setValue(kLastSavedFormat, unsigned(index)); });
}

struct FreeDeleter
{
    void operator()(void *p) const { std::free(p); }
};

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

void HDRMainWindow::togglePreviewModeButton()
{
    // The button's handlers switch the session's preview mode and compute
    // the shown result at the new size before this returns.
    if (m_pImagePreview)
        m_pImagePreview->setPreviewModeChecked(!m_pImagePreview->isPreviewModeChecked());
}

void HDRMainWindow::stopThumbnailsForOutput(bool *stopped)
{
    *stopped = isPostProcessingStage() && m_pPresetsDockWidget;
    if (*stopped)
        m_pPresetsDockWidget->stopPreviewCalculation();
}

void HDRMainWindow::restartThumbnailsAfterOutput(bool stopped)
{
    if (stopped && m_pPresetsDockWidget)
        m_pPresetsDockWidget->refreshPresets(true);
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
    if (writtenName)
        writtenName->clear();
    auto reportNothingToSave = [] {
        HDRProgressThread progress(1, 0);
        HDRProgressThread::addStage(MP_STAGE_WRITE_IMAGES, false);
        HDRProgressThread::reportText(MP_STAGE_WRITE_IMAGES, tr("Kein Ergebnisbild zum Speichern vorhanden."), 2);
    };
    if (!exposureSeries()) {
        reportNothingToSave();
        return ImageWriteStatus::InvalidImage;
    }

    bool thumbnailsStopped = false;
    stopThumbnailsForOutput(&thumbnailsStopped);
    // Every way out restarts the thumbnails.
    struct Restart
    {
        HDRMainWindow *window;
        const bool &stopped;
        ~Restart() { window->restartThumbnailsAfterOutput(stopped); }
    } restart{this, thumbnailsStopped};

    const unsigned formatIndex = storedFormatIndex(getSettingsPath());
    QString fileName = givenName;
    SCropData crop;
    bool useCrop = false;
    if (fileName.isEmpty()) {
        const bool postDockShown = m_pPostProcessingDockWidget && m_pPostProcessingDockWidget->isVisibleTo(this);
        if (postDockShown && optionsChecked("automatics/m_pAutoSaveImageCropWindowCheckBox")) {
            // Without the crop tool's window (s_showResultCropWindow unset)
            // the save goes ahead with no crop.
            const bool accepted = s_showResultCropWindow ? s_showResultCropWindow(&crop) : true;
            if (!accepted)
                return std::nullopt;
            useCrop = crop.bIsCropUsed || !crop.strText.isEmpty();
        }
        QString selectedFilter = ResultSaveFormatFilter(int(formatIndex));
        const QString resultFolder = optionsFolder("paths/results");
        const QString folder =
            dialogStartFolder(resultFolder.isEmpty() ? getLastDialogPath(kLastDialogPath) : resultFolder,
                              picturesFolder());
        QString baseName = exposureSeries()->GetResultFileName(30);
        if (baseName.isEmpty())
            baseName = tr("MyImage");
        fileName = askSaveFileName(tr("Ergebnisbild speichern"), folder + QStringLiteral("/") + baseName,
                                   m_strResultSaveFilter, &selectedFilter);
        if (!fileName.isEmpty() && resultFolder.isEmpty() && !sendTo)
            setLastDialogPath(fileName, kLastDialogPath, true);
        if (fileName.isEmpty())
            return std::nullopt;
        // A typed name without an ending would match no format: it takes the
        // chosen filter's ending.
        if (QFileInfo(fileName).suffix().isEmpty()) {
            QString ending = FilterEnding(selectedFilter);
            if (ending.isEmpty())
                ending = FilterEnding(ResultSaveFormatFilter(1));
            fileName += ending;
        }
    }
    if (!sendTo) {
        const int index = ResultSaveFormatIndex(fileName);
        if (index >= 0)
            storeFormatIndex(getSettingsPath(), index);
    }

    bool toggled = false;
    if (previewModeOn() && MP_UI_GetExposureSeriesScalingFactor() < 1.0f) {
        const QString title = tr("Warnung");
        const QString text = sendTo ? tr("Preview-Modus! Neu berechnen für SendTo?") : tr("Preview-Modus! Neu berechnen?");
        bool yes = false;
        if (s_messageBox) {
            yes = s_messageBox(QMessageBox::Question, title, text, tr("Ja"), tr("Nein"));
        } else {
            HDRMessageBox box(this, QMessageBox::Question, title, text, tr("Ja"), tr("Nein"));
            box.setStyleSheet(QLatin1String(kButtonStyle));
            box.setYesAsDefault();
            box.exec();
            yes = box.isYesClicked();
        }
        if (yes) {
            togglePreviewModeButton();
            toggled = true;
        }
    }
    // The recomputation after the toggle restarted the thumbnails.
    if (thumbnailsStopped && m_pPresetsDockWidget)
        m_pPresetsDockWidget->stopPreviewCalculation();

    // The size to write is the series' by the preview mode as it is now; a
    // buffer of any other size (a result not computed, freed, or computed at
    // the other size) is not written.
    const bool preview = previewModeOn();
    const int width = preview ? exposureSeries()->m_iPreviewWidth : exposureSeries()->m_iWidth;
    const int height = preview ? exposureSeries()->m_iPreviewHeight : exposureSeries()->m_iHeight;
    const bool hdrStage = m_pExposureSeriesDock && m_pExposureSeriesDock->isVisibleTo(this);
    const quint16 *buffer = nullptr;
    if (hdrStage) {
        int bw = 0, bh = 0;
        buffer = getHDRImageBuffer(&bw, &bh);
        if (bw != width || bh != height)
            buffer = nullptr;
    } else if (m_pSession->postProcessing()) {
        int rw = 0, rh = 0;
        CPostProcessing::GetResultSize(&rw, &rh);
        buffer = CPostProcessing::GetResultBuffer();
        if (rw != width || rh != height)
            buffer = nullptr;
    }
    if (width <= 0 || height <= 0)
        buffer = nullptr;

    ImageWriteStatus status = ImageWriteStatus::InvalidImage;
    {
        if (buffer)
            addStatisticValue(QStringLiteral("m_iImagesSaved"), 1);
        HDRProgressThread progress(1, 0);
        HDRProgressThread::addStage(MP_STAGE_WRITE_IMAGES, false);
        HDRProgressThread::reportText(MP_STAGE_WRITE_IMAGES, tr("Speichern wird vorbereitet."), 0);
        HDRProgressThread::setTitle(QCoreApplication::translate("ProgressWindowTitle", "Bild speichern"));
        if (!buffer) {
            HDRProgressThread::reportText(MP_STAGE_WRITE_IMAGES, tr("Kein Ergebnisbild zum Speichern vorhanden."), 2);
        } else {
            const QString master = exposureSeries()->m_pMaster ? exposureSeries()->m_pMaster->GetFilePath() : QString();
            status = writeImageFile(fileName, buffer, 100, hdrStage, width, height, master,
                                    useCrop ? &crop : nullptr);
            if (writtenName)
                *writtenName = fileName;
        }
    }
    if (toggled)
        togglePreviewModeButton();
    return status;
}

// ------------------------------------------------------------ print

void HDRMainWindow::printResultImage()
{
    const bool previewChecked = m_pImagePreview && m_pImagePreview->isPreviewModeChecked();
    if (m_pImagePreview)
        m_pImagePreview->saveViewState();
    // Printed at full size: a reduced working copy is computed again first.
    if (previewChecked)
        togglePreviewModeButton();
    bool thumbnailsStopped = false;
    stopThumbnailsForOutput(&thumbnailsStopped);

    QString failure;
    {
        // The printer keeps its own resolution: the layout below is in the
        // units of whatever resolution is active, and a tiny one would round
        // the margins away.
        QPrinter printer(QPrinter::ScreenResolution);
        int w = 0, h = 0;
        const quint16 *image = getDisplayImageBuffer(&w, &h);
        printer.setPageOrientation(h < w ? QPageLayout::Landscape : QPageLayout::Portrait);
        const size_t bytes = image ? size_t(w) * size_t(h) * 4 : 0;
        std::unique_ptr<uint32_t, FreeDeleter> argb(bytes ? static_cast<uint32_t *>(std::malloc(bytes)) : nullptr);

        bool accepted = false;
        if (s_execPrintDialog) {
            accepted = s_execPrintDialog(&printer);
        } else {
            QPrintDialog dialog(&printer, nullptr);
            accepted = dialog.exec() == QDialog::Accepted;
        }
        if (accepted) {
            if (!argb || !image) {
                failure = tr("Nicht genug Arbeitsspeicher vorhanden.");
            } else {
                HDRProgressThread progress(1, 0);
                HDRProgressThread::addStage(MP_STAGE_PRINT, false);
                HDRProgressThread::setTitle(
                    QCoreApplication::translate("ProgressWindowTitle", "Druck wird vorbereitet"));
                HDRProgressThread::reportProgress(MP_STAGE_PRINT, 0.0f);
                MP_UI_ConvertRGB48ToARGB32(w, h, image, argb.get());
                HDRProgressThread::reportProgress(MP_STAGE_PRINT, 0.05f);
                const QImage wrapped(reinterpret_cast<const uchar *>(argb.get()), w, h, qsizetype(w) * 4,
                                     QImage::Format_ARGB32);
                SThreadSafePixmap pixmap(&wrapped);
                HDRProgressThread::reportProgress(MP_STAGE_PRINT, 0.1f);
                QPainter painter;
                if (pixmap.pixmap.isNull()) {
                    failure = tr("Nicht genug Arbeitsspeicher vorhanden.");
                } else if (!painter.begin(&printer)) {
                    failure = tr("Der Drucker konnte nicht gestartet werden.");
                } else {
                    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
                    painter.setViewport(PrintImageRect(painter.viewport(), w, h));
                    painter.setWindow(0, 0, w, h);
                    HDRProgressThread::reportProgress(MP_STAGE_PRINT, 0.15f);
                    painter.drawPixmap(0, 0, pixmap.pixmap);
                    HDRProgressThread::reportProgress(MP_STAGE_PRINT, 0.95f);
                    const bool ended = painter.end();
                    if (!ended || printer.printerState() == QPrinter::Error)
                        failure = tr("Beim Drucken ist ein Fehler aufgetreten.");
                    HDRProgressThread::reportProgress(MP_STAGE_PRINT, 1.0f);
                }
            }
        }
    }
    if (!failure.isEmpty())
        showMessageBox(QMessageBox::Warning, tr("Warnung"), failure, QString(), tr("Ok"));

    if (previewChecked && m_pImagePreview && !m_pImagePreview->isPreviewModeChecked())
        togglePreviewModeButton();
    if (m_pImagePreview)
        m_pImagePreview->restoreViewState();
    restartThumbnailsAfterOutput(thumbnailsStopped);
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
