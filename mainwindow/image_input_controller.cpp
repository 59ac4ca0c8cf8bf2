// Opening photographs (see image_input_controller.h).
#include "mainwindow/image_input_controller.h"

#include <QStandardPaths>

#include "app/HDRProgressThread.h"
#include "exposure/CImageLoader.h"
#include "session/session.h"

namespace {

const char *const kLastDialogPath = "lastDialogPath";

QString picturesFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
}

} // namespace

CImageInputController::CImageInputController(SImageInputParts parts) : m_parts(std::move(parts)) {}

QStringList CImageInputController::askFiles(bool many, const char *folderKey, const QString &caption)
{
    const QString optionsFolder = m_parts.optionsFolder(folderKey);
    QString folder = m_parts.lastDialogPath(QString::fromLatin1(kLastDialogPath));
    if (!optionsFolder.isEmpty())
        folder = optionsFolder;
    folder = m_parts.dialogStartFolder(folder, picturesFolder());
    QString filter = m_parts.lastFileFilter();
    QStringList files = m_parts.getOpenFileNames(many, caption, folder, m_parts.imageLoadFilter, &filter);
    m_parts.setLastFileFilter(filter);
    if (!files.isEmpty() && optionsFolder.isEmpty())
        m_parts.setLastDialogPath(files.first(), QString::fromLatin1(kLastDialogPath), true);
    return files;
}

void CImageInputController::loadImage(const QString &givenPath, bool startNewProject)
{
    if (m_parts.refuseInFilterPlugin())
        return;
    const QString path = givenPath.isEmpty()
                             ? askFiles(false, "paths/single", tr("ostrel vantix Einzelbild laden")).value(0)
                             : givenPath;
    if (path.isEmpty())
        return;
    m_parts.statisticValue("m_iSingleImagesLoaded", 1);
    // The series load asks about the work on screen once the file is known.
    loadSeries(QStringList{path}, startNewProject);
}

void CImageInputController::loadSeries(const QStringList &givenFiles, bool startNewProject)
{
    QStringList files = givenFiles;
    if (files.isEmpty()) {
        files = askFiles(true, "paths/series", tr("Bildsequenz laden"));
        if (!files.isEmpty()) {
            m_parts.statisticValue("m_iExposureSeriesLoaded", 1);
            m_parts.statisticValue("m_iExposureSeriesImagesLoaded", files.size());
            m_parts.statisticValue("m_iSeriesHighestImageAmount", files.size());
        }
    }
    if (files.isEmpty())
        return;

    VecSExp entries;
    {
        HDRProgressThread progress(1, 1000);
        // Each file is checked for a readable image format without decoding
        // it; the loader reports every file that is none.
        CImageLoader checker;
        for (const QString &file : files)
            checker.AddFile(file, false);
        checker.Run();
        for (int i = 0; i < files.size(); ++i) {
            if (!checker.m_isImage.value(i))
                continue;
            SExp entry;
            entry.path = files[i];
            entries.append(entry);
        }
    }
    if (entries.isEmpty())
        return;
    // Only now, with files that will load, is the work on screen given up
    // (after the question when it has unsaved changes): a cancelled dialog
    // or files that are no images leave it as it was.
    if (startNewProject && m_parts.session.series() && !m_parts.newProject())
        return;
    m_parts.loadFiles(entries, startNewProject);
}

void CImageInputController::openFiles(VecSExp &files)
{
    SImageInputParts &w = m_parts;
    w.syncDeGhostSettings();
    if (!w.ensureSeries()) {
        w.newProject();
        return;
    }
    CExposureSeries *series = w.session.series();
    {
        HDRProgressThread progress(3, 0);
        series->SaveCalcState();
        series->LoadExposures(files);
    }
    if (!series->m_exposures.isEmpty()) {
        // The image-type counter of the usage statistics reads RAW import's
        // options, which the program does not hold.
        w.prepareViewAfterLoad();
        w.addImagesToHistory();
    } else {
        w.session.adoptSeries(nullptr, false);
        w.forgetDisplayedExposure();
    }
}
