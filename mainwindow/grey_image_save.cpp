// The depth-map and mask save command and the main window's members for it.
#include "mainwindow/grey_image_save.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdlib>
#include <iostream>
#include <memory>

#include "app/HDRProgressThread.h"
#include "engine/pixel_math.h"
#include "engine/progress_stages.h"
#include "exposure/CExposureSeries.h"
#include "formats/grey_image.h"
#include "mainwindow/HDRMainWindow.h"
#include "mainwindow/dialog_folder_memory.h"

// Saves one channel of a depth map or mask as a grey image. SaveGreyImage holds the whole sequence
// of folder choice, file question, conversion and writing, and reaches its surroundings only
// through the callbacks of its context. windowContext fills these from the main window, and
// runGreyImageSave wraps the file question so that the progress window appears after a file is
// chosen. The two kinds differ in name suffix, texts and whether a plug-in's source folder counts.
const GreyImageKind kDepthMapImage = {"_depthmap", QT_TRANSLATE_NOOP("HDRMainWindow", "Tiefenkarte speichern"),
                                      QT_TRANSLATE_NOOP("HDRMainWindow", "Tiefenkarte wird gespeichert"), false};
const GreyImageKind kMaskImage = {"_mask", QT_TRANSLATE_NOOP("HDRMainWindow", "Maske speichern"),
                                  QT_TRANSLATE_NOOP("HDRMainWindow", "Maske wird gespeichert"), true};

// The captions are the progress window's titles too.
[[maybe_unused]] const char *const kProgressTitles[] = {
    QT_TRANSLATE_NOOP("ProgressWindowTitle", "Tiefenkarte speichern"),
    QT_TRANSLATE_NOOP("ProgressWindowTitle", "Maske speichern")};

namespace {

// The constants hold the untranslated source texts, so the translation is looked up at each use
// and follows the current language.
QString trText(const char *text)
{
    return QCoreApplication::translate("HDRMainWindow", text);
}

} // namespace

// An empty result means that no file was chosen; from then on a status is returned for success and
// failure alike. The source must hold width x height pixels of samplesPerPixel samples, with
// channel counted from 0.
std::optional<ImageWriteStatus> SaveGreyImage(const GreyImageKind &kind, const uint16_t *source,
                                              int samplesPerPixel, int channel, int width, int height,
                                              const GreyImageSaveContext &context)
{
    // Later choices override earlier ones: the remembered folder, then the results folder, then
    // the plug-in's source path for kinds that allow it.
    QString folder = context.rememberedFolder;
    if (!context.resultFolder.isEmpty())
        folder = context.resultFolder;
    if (kind.pluginSourceFolder && !context.pluginSourcePath.isEmpty())
        folder = context.pluginSourcePath;

    QString baseName = context.baseName;
    if (baseName.isEmpty())
        baseName = trText(QT_TRANSLATE_NOOP("HDRMainWindow", "MyImage"));
    // With folder "/photos" and no base name, a mask is suggested as "/photos/MyImage_mask" when
    // the default name is not translated.
    const QString suggested = folder + QStringLiteral("/") + baseName + QLatin1String(kind.suffix);

    // Goes in as the preselection and comes back as the user's choice, which the missing ending is
    // taken from further down.
    QString selectedFilter = GreyImagePreselectedFilter();
    QString fileName = context.askFileName ? context.askFileName(trText(kind.caption), suggested, GreyImageFilterList(),
                                                                 &selectedFilter)
                                           : QString();
    // The folder is remembered only while no results folder is set, as that one would override it
    // the next time anyway.
    if (!fileName.isEmpty() && context.resultFolder.isEmpty() && context.rememberFolder)
        context.rememberFolder(fileName);
    if (fileName.isEmpty())
        return std::nullopt;
    // A typed name without an ending would match no format: it takes the
    // chosen filter's ending.
    if (QFileInfo(fileName).suffix().isEmpty()) {
        // Only a name without any suffix is completed: "scan" gets the filter's ending, while
        // "scan.v2" already has the suffix "v2" and stays as typed. A filter that yields no ending
        // is replaced by the preselected one.
        QString ending = FilterEnding(selectedFilter);
        if (ending.isEmpty())
            ending = FilterEnding(GreyImagePreselectedFilter());
        fileName += ending;
    }

    if (context.progress.reportText)
        context.progress.reportText(trText(kind.progressLine), 0);
    HDRProgressThread::setTitle(QCoreApplication::translate("ProgressWindowTitle", kind.caption));
    if (context.progress.progress)
        context.progress.progress(0.0f);

    // Stays in force when no grey buffer is made, so a size below 1 is reported as OutOfMemory
    // too.
    ImageWriteStatus status = ImageWriteStatus::OutOfMemory;
    // Both sides are checked before they are multiplied into a pixel count.
    uint16_t *grey = width > 0 && height > 0
                         ? CreateGreyRGB48(source, MP_PixelCount(width, height), samplesPerPixel, channel)
                         : nullptr;
    if (!grey) {
        if (context.progress.reportText)
            context.progress.reportText(
                trText(QT_TRANSLATE_NOOP("HDRMainWindow", "Nicht genug RAM zum Speichern verfügbar.")), 0);
    } else {
        // The base name is no readable image, so in practice nothing is
        // carried over; the writer is asked as every caller asks it.
        status = context.write ? context.write(fileName, grey, width, height, baseName)
                               : ImageWriteStatus::FileError;
        // The buffer belongs to this function and is released only after the write callback has
        // returned, so the callback must not keep the pointer.
        std::free(grey);
    }
    // Reported after a failure as well, so that the progress always reaches its end.
    if (context.progress.progress)
        context.progress.progress(1.0f);
    return status;
}

// ---- The main window's commands ----------------------------------------------------

namespace {

// The window's folder memory, results folder, plug-in source path and save
// dialog, the series' result name and the window's image writer.
GreyImageSaveContext windowContext(HDRMainWindow *window)
{
    GreyImageSaveContext c;
    IResultOutputWindow *output = window;
    c.resultFolder = output->optionsFolder("paths/results");
    // value(0) gives an empty entry when the list is empty, which SaveGreyImage takes as "no
    // plug-in path".
    c.pluginSourcePath = window->handOffValues().value(0);
    c.askFileName = [output](const QString &caption, const QString &suggested, const QString &filters,
                             QString *selected) {
        return output->askSaveFileName(caption, suggested, filters, selected);
    };
    c.rememberedFolder = window->dialogStartFolder(window->getLastDialogPath(QStringLiteral("lastDialogPath")));
    const CExposureSeries *series = window->session()->series();
    // Without a series the name stays empty, and SaveGreyImage puts its default name in place.
    c.baseName = series ? series->GetResultFileName(30) : QString();
    // The dialog returns a full file path; the last argument cuts off the file name so that only
    // the folder is stored.
    c.rememberFolder = [window](const QString &file) {
        window->setLastDialogPath(file, QStringLiteral("lastDialogPath"), true);
    };
    c.write = [window](const QString &file, const uint16_t *grey, int width, int height, const QString &source) {
        return window->writeImageFile(file, grey, 100, false, width, height, source, nullptr);
    };
    // The callbacks hold the bare window pointer, so the context must not be used after the window
    // is gone.
    return c;
}

// The context is taken by value because its file question is replaced below.
void runGreyImageSave(GreyImageSaveContext context, const GreyImageKind &kind, const uint16_t *source,
                      int samplesPerPixel, int channel, int width, int height)
{
    // The progress window comes up only once a file was chosen.
    std::unique_ptr<HDRProgressThread> progress;
    // The original question is saved first; a wrapper that called context.askFileName would call
    // itself.
    auto ask = context.askFileName;
    context.askFileName = [&](const QString &caption, const QString &suggested, const QString &filters,
                              QString *selected) {
        const QString file = ask(caption, suggested, filters, selected);
        if (!file.isEmpty()) {
            // Created inside the question, so the window exists before SaveGreyImage sets the
            // title and starts the conversion. The pointer belongs to the enclosing function,
            // which keeps the window up until the save has returned; after a cancel it is never
            // made.
            progress = std::make_unique<HDRProgressThread>(1, 0);
            HDRProgressThread::addStage(MP_STAGE_WRITE_IMAGES, false);
        }
        return file;
    };
    SaveGreyImage(kind, source, samplesPerPixel, channel, width, height, context);
}

} // namespace

void HDRMainWindow::saveDepthMap()
{
    // Without a series or a depth map there is nothing to save.
    const CExposureSeries *series = exposureSeries();
    // Checked before any dialog opens, so the user is not asked for a name that could not be used.
    if (!series || !series->m_pDepthMap || series->m_iDepthMapWidth < 1 || series->m_iDepthMapHeight < 1) {
        std::cout << "saveDepthMap: no depth map" << std::endl;
        return;
    }
    // Grey from the depth map's green channel.
    runGreyImageSave(windowContext(this), kDepthMapImage, series->m_pDepthMap, 3, 1, series->m_iDepthMapWidth,
                     series->m_iDepthMapHeight);
}

void HDRMainWindow::SaveMaskImage(int width, int height, const quint16 *mask)
{
    // A mask has one sample per pixel, so width x height samples are expected behind the pointer.
    if (!mask || width < 1 || height < 1)
        return;
    runGreyImageSave(windowContext(this), kMaskImage, mask, 1, 0, width, height);
}

QString HDRMainWindow::getLastDialogPath(const QString &key) const
{
    return GetLastDialogPath(getSettingsPath(), key);
}

void HDRMainWindow::setLastDialogPath(const QString &path, const QString &key, bool stripFileName)
{
    SetLastDialogPath(getSettingsPath(), path, key, stripFileName);
}
