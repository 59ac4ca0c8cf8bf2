// The movie and web animation commands of the main window.
#include "mainwindow/animation_export_controller.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileDialog>
#include <QMessageBox>
#include <QTime>
#include <QUrl>

#include "formats/freeimage.h"

#include "app/HDRProgressThread.h"
#include "engine/engine_buffers.h"
#include "engine/progress_stages.h"
#include "mainwindow/HDRMainWindow.h"
#include "mainwindow/HDROptionsWindow.h"
#include "mainwindow/before_after_export.h"
#include "mainwindow/image_writer_environment.h"
#include "pipeline/before_after_frames.h"
#include "platform/url_opener.h"

// Runs the two before-and-after exports from the main window. Both take the same path: fetch the
// image pair, check for a JPEG writer, ask for a destination, count the export, run the writer
// under a progress window, then open the result or show a warning box. The writers only return a
// status and an optional detail text; all dialogs and messages are handled here. The static
// function defined on this line starts out empty; once set, it replaces Qt's folder dialog in the
// web export.
std::function<QString(QWidget *, const QString &, const QString &)> HDRMainWindow::s_getExistingDirectory;

namespace {

// Without an installed translation, translate() returns the key itself, so callers can receive the
// raw key as text.
QString programText(const char *key) { return QCoreApplication::translate("Program", key); }

} // namespace

// SParts holds references to the output window and the session, so both must outlive this
// controller.
CAnimationExportController::CAnimationExportController(SParts parts) : m_parts(std::move(parts)) {}

QString CAnimationExportController::DefaultExportName(const QString &infix)
{
    // The default QTime text is HH:mm:ss; its colons are removed because Windows does not allow
    // them in file names. With infix "_html" on 5 March 2024 at 14:07:09 the result ends in
    // "_html_20240305_140709".
    return programText("VERSION_NAME OSTREL") + infix + QStringLiteral("_") +
           QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("_") +
           QTime::currentTime().toString().remove(QLatin1Char(':'));
}

void CAnimationExportController::warn(const QString &text)
{
    // The texts name files, folders and programs.
    ShowWindowMessageBox(m_parts.output.outputWindow(), int(QMessageBox::Warning), HDRMainWindow::tr("Warnung"), text,
                         QString(), HDRMainWindow::tr("Ok"), Qt::PlainText);
}

bool CAnimationExportController::jpegWriterAvailable()
{
    if (FreeImage_FIFSupportsWriting(FIF_JPEG))
        return true;
    warn(HDRMainWindow::tr(
        "Diese Installation kann keine JPEG-Dateien schreiben. Die Animation kann nicht erstellt werden."));
    return false;
}

// The two images may differ in size; the writers scale the source to the result's size, so both
// pairs of dimensions must be filled in.
bool CAnimationExportController::currentImages(SBeforeAfterImages *images)
{
    MP_UI_FreeBuffer();
    images->result = m_parts.output.getDisplayImageBuffer(&images->width, &images->height);
    images->source = m_parts.output.getHDRImageBuffer(&images->sourceWidth, &images->sourceHeight);
    return images->valid();
}

QString CAnimationExportController::startFolder()
{
    // The folder set in the options wins; the last dialog path serves only while that setting is
    // empty.
    const QString results = m_parts.optionsResultFolder();
    return results.isEmpty() ? m_parts.output.getLastDialogPath(QStringLiteral("lastDialogPath")) : results;
}

void CAnimationExportController::saveAnimationVideo(int quality, const QString &author, const QString &title)
{
    SBeforeAfterImages images;
    // Without images the export ends silently, and the JPEG check with its box is not reached.
    // Both checks come before the file dialog, so nobody picks a name for an export that cannot
    // start.
    if (!currentImages(&images) || !jpegWriterAvailable())
        return;
    QString selected;
    const QString suggested = startFolder() + QStringLiteral("/") + DefaultExportName(QString());
    const QString chosen = m_parts.output.askSaveFileName(HDRMainWindow::tr("Video speichern"), suggested,
                                                          QStringLiteral(";;Quicktime (*.mov)"), &selected);
    // A cancelled dialog returns before the statistic is raised, so only exports that go on to the
    // writer are counted, including those that fail there.
    if (chosen.isEmpty())
        return;
    m_parts.output.addStatisticValue(QStringLiteral("m_iVideoCreated"), 1);

    SCropData subtitle;
    // Reset() has to stay ahead of the assignments, which set only the fields that matter for a
    // subtitle at the bottom with a background. Unlike the web export, no crop window is shown
    // here.
    subtitle.Reset();
    subtitle.bIsCropUsed = true;
    subtitle.bIsBottom = true;
    subtitle.bHasBackground = true;
    subtitle.eTextSize = 0;
    subtitle.strText = BeforeAfterSubtitle(title, author);

    // The completed name is kept because writing and opening must use the same path: "clip" is
    // both written and opened as "clip.mov".
    const QString movie = BeforeAfterMovieFileName(chosen);
    QString detail;
    BeforeAfterExportStatus status;
    {
        // The inner block ends the progress object's life before the movie is opened or a warning
        // box appears.
        HDRProgressThread progress(1, 0);
        HDRProgressThread::addStage(MP_STAGE_VIDEO, false);
        HDRProgressThread::setTitle(QCoreApplication::translate("ProgressWindowTitle", "Video"));
        status = WriteBeforeAfterMovie(
            images, quality, subtitle, movie, CurrentImageWriterEnvironment(&m_parts.session),
            [](float f) { HDRProgressThread::reportProgress(MP_STAGE_VIDEO, f); }, &detail);
        // The writer's own reports stop at 0.995, so the stage is completed here, whatever the
        // status.
        HDRProgressThread::reportProgress(MP_STAGE_VIDEO, 1.0f);
    }
    if (status == BeforeAfterExportStatus::Ok) {
        Helper::OpenUrl(QUrl::fromLocalFile(movie));
        return;
    }
    // Images were already checked, so the general text covers failed frames and a failed
    // container. The writer sets no detail when memory runs out, and that box then shows the first
    // line alone.
    const QString text = status == BeforeAfterExportStatus::OutOfMemory
                             ? HDRMainWindow::tr("Nicht genug Arbeitsspeicher vorhanden.")
                             : HDRMainWindow::tr("Das Video konnte nicht erstellt werden.");
    warn(detail.isEmpty() ? text : text + QStringLiteral("\n") + detail);
}

void CAnimationExportController::saveWebAnimation(int quality, const QString &author, const QString &title)
{
    SBeforeAfterImages images;
    if (!currentImages(&images) || !jpegWriterAvailable())
        return;
    const QString caption = HDRMainWindow::tr("Speicherpfad auswählen");
    // The replacement function gets the same window, caption and start folder as the Qt dialog,
    // and an empty answer means cancelled for either one.
    const QString folder =
        HDRMainWindow::s_getExistingDirectory
            ? HDRMainWindow::s_getExistingDirectory(m_parts.output.outputWindow(), caption, startFolder())
            : QFileDialog::getExistingDirectory(m_parts.output.outputWindow(), caption, startFolder(),
                                                QFileDialog::ShowDirsOnly);
    if (folder.isEmpty())
        return;
    SCropData crop;
    if (!m_parts.output.showCropWindow(0, &crop))
        return;
    // A text alone is enough to need the composer: with no crop but the text "Dawn", the settings
    // are still passed on. With neither, the writer gets a null pointer.
    const bool useCrop = crop.bIsCropUsed || !crop.strText.isEmpty();
    m_parts.output.addStatisticValue(QStringLiteral("m_iWebAnimCreated"), 1);

    SWebAnimationPageTexts texts;
    // The arg() call with several strings replaces all places in one pass, so a "%1" inside a
    // translated product text would stay as it is.
    texts.pageTitle = QStringLiteral("%1 %2 - %3")
                          .arg(programText("VERSION_NAME OSTREL"), programText("OSTREL VERSION_NORMAL"),
                               QStringLiteral("V1.12.02741"));
    texts.title = title;
    texts.author = author;
    texts.createdWith = HDRMainWindow::tr("Erstellt mit");
    // A homepage text that is no host name (an untranslated key) gives no link.
    const QString homepage = m_parts.homepageUrl();
    if (!homepage.contains(QLatin1Char(' ')))
        texts.homepage = homepage;
    texts.dateText = QDate::currentDate().toString();
    texts.timeText = QTime::currentTime().toString();

    // The export goes into a subfolder of the chosen folder, named with date and time, which the
    // writer creates. This keeps its page and frames apart from files already there.
    const QString target = folder + QStringLiteral("/") + DefaultExportName(QStringLiteral("_html"));
    QString detail;
    BeforeAfterExportStatus status;
    {
        HDRProgressThread progress(1, 0);
        HDRProgressThread::addStage(MP_STAGE_VIDEO, false);
        HDRProgressThread::setTitle(QCoreApplication::translate("ProgressWindowTitle", "Web-Animation"));
        status = WriteWebAnimation(
            images, quality, useCrop ? &crop : nullptr, target, texts,
            CurrentImageWriterEnvironment(&m_parts.session),
            [](float f) { HDRProgressThread::reportProgress(MP_STAGE_VIDEO, f); }, &detail);
        HDRProgressThread::reportProgress(MP_STAGE_VIDEO, 1.0f);
    }
    if (status == BeforeAfterExportStatus::Ok) {
        // The writer creates Web.html as its last step, so on Ok the page and its frames are all
        // in place.
        Helper::OpenUrl(QUrl::fromLocalFile(target + QStringLiteral("/Web.html")));
        return;
    }
    const QString text = status == BeforeAfterExportStatus::OutOfMemory
                             ? HDRMainWindow::tr("Nicht genug Arbeitsspeicher vorhanden.")
                             : HDRMainWindow::tr("Die Web-Animation konnte nicht erstellt werden.");
    warn(detail.isEmpty() ? text : text + QStringLiteral("\n") + detail);
}
