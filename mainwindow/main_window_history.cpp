// The window's history slots: the records are the session's, the progress
// display of the lists is here; adding, browsing and opening a record hand
// over to the history controller (history_controller.cpp).
#include "mainwindow/HDRMainWindow.h"

#include <QCoreApplication>

#include <memory>

#include "app/HDRProgressThread.h"
#include "engine/progress_stages.h"
#include "formats/image_file_writer.h"
#include "mainwindow/history_controller.h"
#include "mainwindow/main_window_builder.h"
#include "session/session.h"

// Gives the window's callers access to the history. Questions about a record go straight to the
// session's history, by index or by the record's file, and nothing is cached here. Building the
// lists adds an optional progress display. Adding, opening and showing records go through a
// history controller, made for each call from the window's parts, which reaches back into the
// window through callbacks.
bool HDRMainWindow::isHistoryEntryValid(int n) const
{
    return m_pSession->history().isEntryValid(n);
}

bool HDRMainWindow::isHistoryEntryValid(const QString &entryFile) const
{
    return m_pSession->history().isEntryValid(entryFile);
}

QString HDRMainWindow::getHistoryEntryDateTime(const QString &entryFile) const
{
    return m_pSession->history().entryDateTime(entryFile);
}

int HDRMainWindow::getHistoryEntryImageCount(const QString &entryFile) const
{
    return m_pSession->history().entryImageCount(entryFile);
}

int HDRMainWindow::getHistoryEntryDayNumber(const QString &entryFile) const
{
    return m_pSession->history().entryDayNumber(entryFile);
}

QString HDRMainWindow::getHistoryEntryCameraData(const QString &entryFile) const
{
    return m_pSession->history().entryCameraData(entryFile);
}

int HDRMainWindow::getHistoryEntryWidth(const QString &entryFile) const
{
    return m_pSession->history().entryWidth(entryFile);
}

int HDRMainWindow::getHistoryEntryHeight(const QString &entryFile) const
{
    return m_pSession->history().entryHeight(entryFile);
}

QString HDRMainWindow::getHistoryEntryProjectPath(const QString &entryFile) const
{
    return m_pSession->history().entryProjectPath(entryFile);
}

QStringList HDRMainWindow::getHistoryEntryImagePaths(const QString &entryFile) const
{
    return m_pSession->history().entryImagePaths(entryFile);
}

void HDRMainWindow::CreateHistoryLists(QStringList *projectRecords, QStringList *imageRecords, bool wantProjectRecords,
                                       bool wantImageRecords, bool showProgress)
{
    // Declared outside the if so that the progress display lives until the function returns;
    // inside the block it would be gone before createLists starts.
    std::unique_ptr<HDRProgressThread> progress;
    std::function<void(float)> report;
    if (showProgress) {
        progress = std::make_unique<HDRProgressThread>(1, 125);
        HDRProgressThread::setTitle(QCoreApplication::translate("ProgressWindowTitle", "Verlauf aktualisieren"));
        // Captures nothing, since progress is reported through a static method. The fraction goes
        // on unchanged under the history stage.
        report = [](float fraction) { HDRProgressThread::reportProgress(MP_STAGE_HISTORY_UPDATE, fraction); };
    }
    // Without showProgress, report is an empty std::function, which throws when called, so
    // createLists has to test it before use.
    m_pSession->history().createLists(projectRecords, imageRecords, wantProjectRecords, wantImageRecords, report);
}

void HDRMainWindow::clearHistory()
{
    m_pSession->history().clear();
}

SHistoryWindowParts CMainWindowBuilder::historyWindowParts(HDRMainWindow &w)
{
    // The values are given by position and have to follow the member order of SHistoryWindowParts.
    // The callbacks refer to the window, so the parts must not be used after it is gone.
    return SHistoryWindowParts{
        *w.m_pSession,
        w.m_pHistoryWindow,
        w.m_pPresetsDockWidget,
        w.postProcessingAct,
        w.m_bHistoryFailureReported,
        w.isFilterPlugin(),
        [&w](int *width, int *height) {
            // Without a series the result is null and width and height are left untouched, so the
            // receiver has to test the pointer before it reads the size.
            return w.exposureSeries() ? w.getDisplayImageBuffer(width, height) : nullptr;
        },
        [&w](const QString &file, const quint16 *image, int width, int height) {
            // The controller learns only whether the write ended with Ok; any other status arrives
            // as false.
            return w.writeImageFile(file, image, 100, false, width, height, QString(), nullptr) ==
                   ImageWriteStatus::Ok;
        },
        [&w](int icon, const QString &title, const QString &text, const QString &yes, const QString &no) {
            // Plain text keeps characters such as < or & in a path or message from being read as
            // markup. The box's answer isn't passed back, unlike in the series edits' parts.
            w.showMessageBox(icon, title, text, yes, no, Qt::PlainText);
        },
        [&w](int reason) { w.showFilterPluginModeInfo(reason); },
        [&w](const char *key, double value) { w.statisticValue(key, value); },
        [&w] { w.stopPresetPreviewTimer(); },
        [&w](const QString &projectPath) { w.openProject(projectPath); },
        [&w](const QStringList &imagePaths) { w.loadExposureLatitude(imagePaths, true); },
    };
}

void HDRMainWindow::addHistoryEntry(bool isProject)
{
    // The controller lasts only for this statement, so whatever has to survive until the next
    // entry must be kept in the session or the window.
    CHistoryController(CMainWindowBuilder::historyWindowParts(*this)).addEntry(isProject);
}

void HDRMainWindow::loadHistoryEntry(const QString &entryFile)
{
    CHistoryController(CMainWindowBuilder::historyWindowParts(*this)).openEntry(entryFile);
}

void HDRMainWindow::historyShow()
{
    // The parts are gathered afresh at each call, so the controller works with the window's
    // members as they are now, not as they were when the history was last shown.
    CHistoryController(CMainWindowBuilder::historyWindowParts(*this)).show();
}
