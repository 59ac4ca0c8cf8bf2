// Image input: the standard load and upright turn of image files and the
// series load; the open dialogs and the file check before a load are the
// image input controller's (image_input_controller.cpp), the view after it
// the view controller's, the reset before it the project reset's.
#include <QFileDialog>

#include "formats/qt_freeimage.h"
#include "mainwindow/HDRMainWindow.h"
#include "mainwindow/image_input_controller.h"
#include "mainwindow/main_window_builder.h"
#include "mainwindow/project_reset.h"
#include "mainwindow/view_controller.h"
#include "docks/HDROperatorDockWidget.h"

// Static hooks for the open dialogs and the message box come first, then the parts list that image
// loading works with, then the slots that start a load. The action slots refuse in filter-plug-in
// mode; otherwise a load builds a controller from imageInputParts, runs it and drops it. The
// controller reaches back into the window through the callbacks, for example for a project reset,
// the view after the load or a history entry. What has to outlive one load therefore belongs in
// the window or its session.
std::function<QString(QWidget *, const QString &, const QString &, const QString &, QString *)>
    HDRMainWindow::s_getOpenFileName;
std::function<QStringList(QWidget *, const QString &, const QString &, const QString &, QString *)>
    HDRMainWindow::s_getOpenFileNames;
std::function<bool(int, const QString &, const QString &, const QString &, const QString &)>
    HDRMainWindow::s_messageBox;

SImageInputParts CMainWindowBuilder::imageInputParts(HDRMainWindow &w)
{
    // The fields are filled by position, so a new or moved field in SImageInputParts needs the
    // same change here. The session is dereferenced at once and must exist. The lambdas hold the
    // window by reference, so the parts must not outlive it.
    return SImageInputParts{
        *w.m_pSession,
        w.m_strImageLoadFilter,
        [&w] {
            if (!w.isFilterPlugin())
                return false;
            w.showFilterPluginModeInfo(1);
            return true;
        },
        [&w](const char *key) { return w.optionsFolder(key); },
        [&w](const QString &key) { return w.getLastDialogPath(key); },
        [&w](const QString &path, const QString &key, bool strip) { w.setLastDialogPath(path, key, strip); },
        [&w](const QString &wanted, const QString &fallback) { return w.dialogStartFolder(wanted, fallback); },
        [&w] { return w.getLastFileFilter(); },
        [&w](const QString &filter) { w.setLastFileFilter(filter); },
        [&w](bool many, const QString &caption, const QString &folder, const QString &filter, QString *selected) {
            // A hook that is set replaces Qt's dialog, so a load can run without a user; an unset
            // std::function is false and leads to the real dialog.
            if (many)
                return HDRMainWindow::s_getOpenFileNames
                           ? HDRMainWindow::s_getOpenFileNames(&w, caption, folder, filter, selected)
                           : QFileDialog::getOpenFileNames(&w, caption, folder, filter, selected);
            const QString path = HDRMainWindow::s_getOpenFileName
                                     ? HDRMainWindow::s_getOpenFileName(&w, caption, folder, filter, selected)
                                     : QFileDialog::getOpenFileName(&w, caption, folder, filter, selected);
            // A cancelled dialog gives an empty path. Wrapped as it is, it would make a list of
            // one empty name; returning an empty list lets the caller test single and multiple
            // choice the same way.
            return path.isEmpty() ? QStringList() : QStringList{path};
        },
        [&w](const char *key, double value) { w.statisticValue(key, value); },
        [&w] { return w.newProject(); },
        [&w](VecSExp &files, bool startNewProject) { w.loadExposureLatitudeVecSExp(files, startNewProject); },
        [&w] { w.m_pHDROperatorDock->syncDeGhostSettings(); },
        [&w] { return w.ensureExposureSeries(); },
        [&w] { w.prepareViewAfterLoad(false, false); },
        [&w] { w.addHistoryEntry(false); },
        [&w] { w.m_pView->forgetDisplayedExposure(); },
    };
}

FIBITMAP *HDRMainWindow::LoadImageToFiBitmap(const QString &path, float *averageLuminance)
{
    // The leading :: picks the free function. Without it the name would resolve to this member,
    // which would call itself without end; the rotation below needs it for the same reason.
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
    // Reached outside plug-in mode only, since loadImage itself makes no such test before it
    // builds the controller.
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
    // The temporary controller lives until the end of this statement, so its callbacks into the
    // window stay valid for the whole call.
    CImageInputController(CMainWindowBuilder::imageInputParts(*this)).loadImage(givenPath, startNewProject);
}

void HDRMainWindow::loadExposureLatitude(const QStringList &givenFiles, bool startNewProject)
{
    CImageInputController(CMainWindowBuilder::imageInputParts(*this)).loadSeries(givenFiles, startNewProject);
}

void HDRMainWindow::loadExposureLatitudeVecSExp(VecSExp &files, bool startNewProject)
{
    Q_UNUSED(startNewProject);
    // Both values of startNewProject lead to this same call; a caller that wants a reset has to
    // run newProject itself.
    CImageInputController(CMainWindowBuilder::imageInputParts(*this)).openFiles(files);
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
