// Image input: the standard load and upright turn of image files, the open
// dialogs for one image or a series, the file check before a series load,
// the load itself, the view after it and the project reset before it.
#include <QAction>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QToolBar>

#include <iostream>

#include "app/HDRProgressThread.h"
#include "engine/engine_settings.h"
#include "exposure/CImageLoader.h"
#include "exposure/qt_freeimage.h"
#include "mainwindow/HDRMainWindow.h"
#include "mainwindow/project_reset.h"
#include "mainwindow/view_controller.h"
#include "docks/HDRPostProcessingDockWidget.h"
#include "docks/HDROperatorDockWidget.h"
#include "docks/HDRHistogramDockWidget.h"
#include "docks/HDRExifDockwidget.h"
#include "docks/HDRInfoDockWidget.h"
#include "docks/HDRExposureDockWidget.h"
#include "tools/HDRTimelineDockWidget.h"
#include "gui/window_parts.h"
#include "tools/CCompareDockWidget.h"

std::function<QString(QWidget *, const QString &, const QString &, const QString &, QString *)>
    HDRMainWindow::s_getOpenFileName;
std::function<QStringList(QWidget *, const QString &, const QString &, const QString &, QString *)>
    HDRMainWindow::s_getOpenFileNames;
std::function<bool(int, const QString &, const QString &, const QString &, const QString &)>
    HDRMainWindow::s_messageBox;

namespace {

const char *const kLastDialogPath = "lastDialogPath";

QString picturesFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
}

} // namespace

FIBITMAP *HDRMainWindow::LoadImageToFiBitmap(const QString &path, float *averageLuminance)
{
    return ::LoadImageToFiBitmap(path, averageLuminance);
}

FIBITMAP *HDRMainWindow::autoRotateByExifOrientation(FIBITMAP *dib)
{
    return ::autoRotateByExifOrientation(dib);
}

// ------------------------------------------------------------ entry points

void HDRMainWindow::loadImageFromAction()
{
    loadImageFromAction(QString(), true);
}

void HDRMainWindow::loadImageFromAction(const QString &path, bool startNewProject)
{
    if (isFilterPlugin()) {
        showFilterPluginModeInfo(1);
        return;
    }
    loadImage(path, startNewProject);
}

void HDRMainWindow::loadExposureLatitudeFromAction(const QStringList &files, bool startNewProject)
{
    if (isFilterPlugin()) {
        showFilterPluginModeInfo(1);
        return;
    }
    loadExposureLatitude(files, startNewProject);
}

void HDRMainWindow::loadImage(const QString &givenPath, bool startNewProject)
{
    if (isFilterPlugin()) {
        showFilterPluginModeInfo(1);
        return;
    }
    QString path = givenPath;
    if (path.isEmpty()) {
        const QString singleImageFolder = optionsFolder("paths/single");
        QString folder = getLastDialogPath(QString::fromLatin1(kLastDialogPath));
        if (!singleImageFolder.isEmpty())
            folder = singleImageFolder;
        folder = dialogStartFolder(folder, picturesFolder());
        QString filter = getLastFileFilter();
        const QString caption = tr("ostrel vantix Einzelbild laden");
        path = s_getOpenFileName ? s_getOpenFileName(this, caption, folder, m_strImageLoadFilter, &filter)
                                 : QFileDialog::getOpenFileName(this, caption, folder, m_strImageLoadFilter, &filter);
        setLastFileFilter(filter);
        if (!path.isEmpty() && singleImageFolder.isEmpty())
            setLastDialogPath(path, QString::fromLatin1(kLastDialogPath), true);
    }
    if (path.isEmpty())
        return;
    statisticValue("m_iSingleImagesLoaded", 1);
    // The series load asks about the work on screen once the file is known.
    loadExposureLatitude(QStringList{path}, startNewProject);
}

void HDRMainWindow::loadExposureLatitude(const QStringList &givenFiles, bool startNewProject)
{
    QStringList files = givenFiles;
    if (files.isEmpty()) {
        const QString seriesFolder = optionsFolder("paths/series");
        QString folder = getLastDialogPath(QString::fromLatin1(kLastDialogPath));
        if (!seriesFolder.isEmpty())
            folder = seriesFolder;
        folder = dialogStartFolder(folder, picturesFolder());
        QString filter = getLastFileFilter();
        const QString caption = tr("Bildsequenz laden");
        files = s_getOpenFileNames ? s_getOpenFileNames(this, caption, folder, m_strImageLoadFilter, &filter)
                                   : QFileDialog::getOpenFileNames(this, caption, folder, m_strImageLoadFilter, &filter);
        setLastFileFilter(filter);
        if (!files.isEmpty()) {
            if (seriesFolder.isEmpty())
                setLastDialogPath(files.first(), QString::fromLatin1(kLastDialogPath), true);
            statisticValue("m_iExposureSeriesLoaded", 1);
            statisticValue("m_iExposureSeriesImagesLoaded", files.size());
            statisticValue("m_iSeriesHighestImageAmount", files.size());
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
    if (startNewProject && exposureSeries() && !newProject())
        return;
    loadExposureLatitudeVecSExp(entries, startNewProject);
}

void HDRMainWindow::loadExposureLatitudeVecSExp(VecSExp &files, bool startNewProject)
{
    Q_UNUSED(startNewProject);
    m_pHDROperatorDock->syncDeGhostSettings();
    if (!ensureExposureSeries()) {
        newProject();
        return;
    }
    {
        HDRProgressThread progress(3, 0);
        exposureSeries()->SaveCalcState();
        exposureSeries()->LoadExposures(files);
    }
    if (!exposureSeries()->m_exposures.isEmpty()) {
        // The image-type counter of the usage statistics reads RAW import's
        // options, which the program does not hold.
        prepareViewAfterLoad(false, false);
        addHistoryEntry(false);
    } else {
        m_pSession->adoptSeries(nullptr, false);
        m_pView->forgetDisplayedExposure();
    }
}

// --------------------------------------------------------- view after load

void HDRMainWindow::prepareViewAfterLoad(bool fromProject, bool postProcessingStage)
{
    m_pView->prepareViewAfterLoad(fromProject, postProcessingStage);
}

// ------------------------------------------------------------ project reset

bool HDRMainWindow::newProject()
{
    return CProjectReset(CMainWindowBuilder::projectResetParts(*this)).run();
}
