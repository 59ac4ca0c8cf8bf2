// Saving and printing the result image for the main window: the file and
// crop questions, the preview-mode recomputation, the writer and the printer.
// The texts are the window's and keep its translations.
#include "mainwindow/result_output_controller.h"
#include "mainwindow/result_save_formats.h"

#include <QCoreApplication>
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
#include "gui/SThreadSafePixmap.h"
#include "mainwindow/crop_data.h"
#include "mainwindow/grey_image_save.h"
#include "gui/window_parts.h"
#include "pipeline/CPostProcessing.h"
#include "platform/ini_writer.h"

namespace {

// Writes the result image to a file or a printer. save settles the name and crop, offers to leave
// preview mode, and compares the buffer's size with the series' size before writing; print leaves
// preview mode without asking, converts the display image and paints it on the page. Both halt the
// preset thumbnails around the output and put preview mode back if they switched it. The switch
// goes through the preview's button and recomputes the result before it returns, so sizes and
// buffers have to be fetched after it.
const QString kLastDialogPath = QStringLiteral("lastDialogPath");
const QString kLastSavedFormat = QStringLiteral("lastSavedFormat");
const char *const kButtonStyle = "QPushButton{min-width:50px; min-height: 20px}";

QString picturesFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
}

// Without a session settings object the answer is false, so save then works with the full size.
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

// Pairs with the std::malloc in print: unique_ptr's default deleter would call delete on memory
// that did not come from new.
struct FreeDeleter
{
    void operator()(void *p) const { std::free(p); }
};

} // namespace

// Only a reference is kept, so the window has to outlive the controller.
CResultOutputController::CResultOutputController(IResultOutputWindow &window) : m_window(window) {}

// Flips whatever state the button is in, so a second call brings the first state back; save and
// print rely on that pairing. Without a preview it does nothing.
void CResultOutputController::togglePreviewModeButton()
{
    // The button's handlers switch the session's preview mode and compute
    // the shown result at the new size before this returns.
    if (CImagePreviewBase *preview = m_window.imagePreview())
        preview->setPreviewModeChecked(!preview->isPreviewModeChecked());
}

// Reports through stopped whether there was anything to halt. The caller keeps the value and hands
// it to restartThumbnailsAfterOutput, so that thumbnails are not started in a stage that had none
// running.
void CResultOutputController::stopThumbnailsForOutput(bool *stopped)
{
    *stopped = m_window.isPostProcessingStage() && m_window.presetsDock();
    if (*stopped)
        m_window.presetsDock()->stopPreviewCalculation();
}

void CResultOutputController::restartThumbnailsAfterOutput(bool stopped)
{
    // The dock is asked for again, because the flag only says that it was there when the
    // thumbnails were stopped.
    if (stopped && m_window.presetsDock())
        m_window.presetsDock()->refreshPresets(true);
}

// No value means that the user backed out of the crop window or the file dialog; InvalidImage also
// stands for a missing or wrongly sized result. A given name skips both dialogs, but the preview
// question can still appear. writtenName is filled once the writer has run, whatever status it
// returned, so callers have to check the status as well.
std::optional<ImageWriteStatus> CResultOutputController::save(const QString &givenName, bool sendTo,
                                                             QString *writtenName)
{
    if (writtenName)
        writtenName->clear();
    auto reportNothingToSave = [] {
        HDRProgressThread progress(1, 0);
        HDRProgressThread::addStage(MP_STAGE_WRITE_IMAGES, false);
        HDRProgressThread::reportText(MP_STAGE_WRITE_IMAGES, HDRMainWindow::tr("Kein Ergebnisbild zum Speichern vorhanden."), 2);
    };
    if (!m_window.exposureSeries()) {
        reportNothingToSave();
        return ImageWriteStatus::InvalidImage;
    }

    bool thumbnailsStopped = false;
    stopThumbnailsForOutput(&thumbnailsStopped);
    // Every way out restarts the thumbnails.
    struct Restart
    {
        CResultOutputController *output;
        const bool &stopped;
        // Runs on return, after preview mode has been put back, so the thumbnails start again from
        // the final state. On a cancelled dialog it runs too.
        ~Restart() { output->restartThumbnailsAfterOutput(stopped); }
    } restart{this, thumbnailsStopped};

    const unsigned formatIndex = storedFormatIndex(m_window.getSettingsPath());
    QString fileName = givenName;
    SCropData crop;
    bool useCrop = false;
    if (fileName.isEmpty()) {
        if (m_window.isPostProcessingDockShown() && m_window.optionsChecked("automatics/m_pAutoSaveImageCropWindowCheckBox")) {
            const bool accepted = m_window.showCropWindow(0, &crop);
            if (!accepted)
                return std::nullopt;
            // A text alone is enough to pass the crop data on. If the window was accepted with
            // neither an area nor a text, the writer gets a null pointer instead.
            useCrop = crop.bIsCropUsed || !crop.strText.isEmpty();
        }
        // Preselects the format of the last save. The dialog gets the variable's address and may
        // change it; the ending for a name typed without one is then taken from it.
        QString selectedFilter = ResultSaveFormatFilter(int(formatIndex));
        const QString resultFolder = m_window.optionsFolder("paths/results");
        const QString folder =
            m_window.dialogStartFolder(resultFolder.isEmpty() ? m_window.getLastDialogPath(kLastDialogPath) : resultFolder,
                              picturesFolder());
        QString baseName = m_window.exposureSeries()->GetResultFileName(30);
        if (baseName.isEmpty())
            baseName = HDRMainWindow::tr("MyImage");
        fileName = m_window.askSaveFileName(HDRMainWindow::tr("Ergebnisbild speichern"), folder + QStringLiteral("/") + baseName,
                                   m_window.resultFileFilter(), &selectedFilter);
        // The chosen folder is remembered only where the last one served as the starting point. A
        // result folder fixed in the options stays in charge, and a SendTo save leaves the
        // remembered folder alone.
        if (!fileName.isEmpty() && resultFolder.isEmpty() && !sendTo)
            m_window.setLastDialogPath(fileName, kLastDialogPath, true);
        if (fileName.isEmpty())
            return std::nullopt;
        // A typed name without an ending would match no format: it takes the
        // chosen filter's ending.
        if (QFileInfo(fileName).suffix().isEmpty()) {
            // With a filter ending of ".tif" the name "sunset" becomes "sunset.tif". If the filter
            // yields no ending, format 1 supplies it, the same one that storedFormatIndex falls
            // back to.
            QString ending = FilterEnding(selectedFilter);
            if (ending.isEmpty())
                ending = FilterEnding(ResultSaveFormatFilter(1));
            fileName += ending;
        }
    }
    if (!sendTo) {
        // A negative index means that the name fits no known format; the stored choice is then
        // kept. SendTo saves do not change it either.
        const int index = ResultSaveFormatIndex(fileName);
        if (index >= 0)
            storeFormatIndex(m_window.getSettingsPath(), index);
    }

    bool toggled = false;
    // Preview mode alone does not bring up the question; the scaling factor has to be below 1 as
    // well. After a No the image is still saved, at preview size, since the mode is read again
    // below.
    if (previewModeOn() && MP_UI_GetExposureSeriesScalingFactor() < 1.0f) {
        const QString title = HDRMainWindow::tr("Warnung");
        const QString text = sendTo ? HDRMainWindow::tr("Preview-Modus! Neu berechnen für SendTo?") : HDRMainWindow::tr("Preview-Modus! Neu berechnen?");
        bool yes = false;
        if (HDRMainWindow::s_messageBox) {
            yes = HDRMainWindow::s_messageBox(QMessageBox::Question, title, text, HDRMainWindow::tr("Ja"), HDRMainWindow::tr("Nein"));
        } else {
            HDRMessageBox box(m_window.outputWindow(), QMessageBox::Question, title, text, HDRMainWindow::tr("Ja"), HDRMainWindow::tr("Nein"));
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
    if (thumbnailsStopped && m_window.presetsDock())
        m_window.presetsDock()->stopPreviewCalculation();

    // The size to write is the series' by the preview mode as it is now; a
    // buffer of any other size (a result not computed, freed, or computed at
    // the other size) is not written.
    const bool preview = previewModeOn();
    // Take a series of 6000 x 4000 with a preview of 1500 x 1000: in preview mode a 6000 x 4000
    // buffer is refused, and with the mode off a 1500 x 1000 one is.
    const int width = preview ? m_window.exposureSeries()->m_iPreviewWidth : m_window.exposureSeries()->m_iWidth;
    const int height = preview ? m_window.exposureSeries()->m_iPreviewHeight : m_window.exposureSeries()->m_iHeight;
    const bool hdrStage = m_window.isHdrStage();
    const quint16 *buffer = nullptr;
    // The HDR stage writes the HDR image, other stages the post-processing result. With neither at
    // hand the buffer stays null and the save ends as InvalidImage.
    if (hdrStage) {
        int bw = 0, bh = 0;
        buffer = m_window.getHDRImageBuffer(&bw, &bh);
        if (bw != width || bh != height)
            buffer = nullptr;
    } else if (m_window.hasPostProcessing()) {
        int rw = 0, rh = 0;
        CPostProcessing::GetResultSize(&rw, &rh);
        buffer = CPostProcessing::GetResultBuffer();
        if (rw != width || rh != height)
            buffer = nullptr;
    }
    // A size of 0 x 0 on both sides passes the comparisons above, so an empty image has to be
    // caught here.
    if (width <= 0 || height <= 0)
        buffer = nullptr;

    ImageWriteStatus status = ImageWriteStatus::InvalidImage;
    {
        if (buffer)
            m_window.addStatisticValue(QStringLiteral("m_iImagesSaved"), 1);
        // The progress object lives only in this block. It is gone before preview mode is toggled
        // back, which computes the result once more.
        HDRProgressThread progress(1, 0);
        HDRProgressThread::addStage(MP_STAGE_WRITE_IMAGES, false);
        HDRProgressThread::reportText(MP_STAGE_WRITE_IMAGES, HDRMainWindow::tr("Speichern wird vorbereitet."), 0);
        HDRProgressThread::setTitle(QCoreApplication::translate("ProgressWindowTitle", "Bild speichern"));
        if (!buffer) {
            HDRProgressThread::reportText(MP_STAGE_WRITE_IMAGES, HDRMainWindow::tr("Kein Ergebnisbild zum Speichern vorhanden."), 2);
        } else {
            const QString master = m_window.exposureSeries()->m_pMaster ? m_window.exposureSeries()->m_pMaster->GetFilePath() : QString();
            status = m_window.writeImageFile(fileName, buffer, 100, hdrStage, width, height, master,
                                    useCrop ? &crop : nullptr);
            if (writtenName)
                *writtenName = fileName;
        }
    }
    // The buffer fetched above must not be used after this call, as the result is computed again
    // at the preview size.
    if (toggled)
        togglePreviewModeButton();
    return status;
}

void CResultOutputController::print()
{
    CImagePreviewBase *const viewPreview = m_window.imagePreview();
    const bool previewChecked = viewPreview && viewPreview->isPreviewModeChecked();
    // Taken before the toggle and restored after the toggle back, so that the view returns at the
    // size it was saved at.
    if (viewPreview)
        viewPreview->saveViewState();
    // Printed at full size: a reduced working copy is computed again first.
    if (previewChecked)
        togglePreviewModeButton();
    bool thumbnailsStopped = false;
    // Has to follow the toggle, whose recomputation starts the thumbnails again.
    stopThumbnailsForOutput(&thumbnailsStopped);

    // Collects the reason for a failure, which is shown once the printer and the progress object
    // are gone. A cancelled print dialog leaves it empty, so no message appears.
    QString failure;
    {
        // The printer keeps its own resolution: the layout below is in the
        // units of whatever resolution is active, and a tiny one would round
        // the margins away.
        QPrinter printer(QPrinter::ScreenResolution);
        int w = 0, h = 0;
        const quint16 *image = m_window.getDisplayImageBuffer(&w, &h);
        printer.setPageOrientation(h < w ? QPageLayout::Landscape : QPageLayout::Portrait);
        // Four bytes for each pixel: 6000 x 4000 needs 96,000,000. The casts come before the
        // multiplication, which would otherwise be done in int and could overflow. Without an
        // image nothing is allocated, and an accepted dialog then ends in the same message as a
        // failed allocation.
        const size_t bytes = image ? size_t(w) * size_t(h) * 4 : 0;
        std::unique_ptr<uint32_t, FreeDeleter> argb(bytes ? static_cast<uint32_t *>(std::malloc(bytes)) : nullptr);

        bool accepted = false;
        if (HDRMainWindow::s_execPrintDialog) {
            accepted = HDRMainWindow::s_execPrintDialog(&printer);
        } else {
            QPrintDialog dialog(&printer, nullptr);
            accepted = dialog.exec() == QDialog::Accepted;
        }
        if (accepted) {
            if (!argb || !image) {
                failure = HDRMainWindow::tr("Nicht genug Arbeitsspeicher vorhanden.");
            } else {
                HDRProgressThread progress(1, 0);
                HDRProgressThread::addStage(MP_STAGE_PRINT, false);
                HDRProgressThread::setTitle(
                    QCoreApplication::translate("ProgressWindowTitle", "Druck wird vorbereitet"));
                HDRProgressThread::reportProgress(MP_STAGE_PRINT, 0.0f);
                MP_UI_ConvertRGB48ToARGB32(w, h, image, argb.get());
                HDRProgressThread::reportProgress(MP_STAGE_PRINT, 0.05f);
                // The QImage wraps this memory without copying it, so argb has to live longer than
                // the image. Rows follow each other without padding, w * 4 bytes apart.
                const QImage wrapped(reinterpret_cast<const uchar *>(argb.get()), w, h, qsizetype(w) * 4,
                                     QImage::Format_ARGB32);
                SThreadSafePixmap pixmap(&wrapped);
                HDRProgressThread::reportProgress(MP_STAGE_PRINT, 0.1f);
                QPainter painter;
                if (pixmap.pixmap.isNull()) {
                    failure = HDRMainWindow::tr("Nicht genug Arbeitsspeicher vorhanden.");
                } else if (!painter.begin(&printer)) {
                    failure = HDRMainWindow::tr("Der Drucker konnte nicht gestartet werden.");
                } else {
                    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
                    // The viewport is the target rectangle on the page and the window below is the
                    // image in its own pixels. Drawing at 0, 0 in image size therefore fills
                    // exactly that rectangle, whatever the printer's resolution.
                    painter.setViewport(PrintImageRect(painter.viewport(), w, h));
                    painter.setWindow(0, 0, w, h);
                    HDRProgressThread::reportProgress(MP_STAGE_PRINT, 0.15f);
                    painter.drawPixmap(0, 0, pixmap.pixmap);
                    HDRProgressThread::reportProgress(MP_STAGE_PRINT, 0.95f);
                    // Ended by hand, since the destructor would swallow the result. The printer's
                    // state is read afterwards, so an error from closing the job counts too.
                    const bool ended = painter.end();
                    if (!ended || printer.printerState() == QPrinter::Error)
                        failure = HDRMainWindow::tr("Beim Drucken ist ein Fehler aufgetreten.");
                    HDRProgressThread::reportProgress(MP_STAGE_PRINT, 1.0f);
                }
            }
        }
    }
    if (!failure.isEmpty())
        m_window.showMessageBox(QMessageBox::Warning, HDRMainWindow::tr("Warnung"), failure, QString(), HDRMainWindow::tr("Ok"));

    // The state is checked again because the toggle flips it blindly: if preview mode had come
    // back on in the meantime, another flip would switch it off.
    if (previewChecked && viewPreview && !viewPreview->isPreviewModeChecked())
        togglePreviewModeButton();
    if (viewPreview)
        viewPreview->restoreViewState();
    restartThumbnailsAfterOutput(thumbnailsStopped);
}

