// The window's side of the history records (the records themselves are the
// session's): the failure message, the progress display of the lists, the
// thumbnail writer and opening a record again.
#include "mainwindow/HDRMainWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QMessageBox>
#include <QSettings>

#include <iostream>
#include <memory>

#include "app/HDRProgressThread.h"
#include "docks/HDRAlgorithmBrowser.h"
#include "docks/HDRHistoryView.h"
#include "engine/engine_settings.h"
#include "engine/progress_stages.h"
#include "formats/image_file_writer.h"
#include "gui/window_parts.h"
#include "session/session.h"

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
    std::unique_ptr<HDRProgressThread> progress;
    std::function<void(float)> report;
    if (showProgress) {
        progress = std::make_unique<HDRProgressThread>(1, 125);
        HDRProgressThread::setTitle(QCoreApplication::translate("ProgressWindowTitle", "Verlauf aktualisieren"));
        report = [](float fraction) { HDRProgressThread::reportProgress(MP_STAGE_HISTORY_UPDATE, fraction); };
    }
    m_pSession->history().createLists(projectRecords, imageRecords, wantProjectRecords, wantImageRecords, report);
}

void HDRMainWindow::clearHistory()
{
    m_pSession->history().clear();
}

void HDRMainWindow::addHistoryEntry(bool isProject)
{
    int w = 0, h = 0;
    const quint16 *display = exposureSeries() ? getDisplayImageBuffer(&w, &h) : nullptr;
    const auto writeThumbnail = [this](const QString &file, const quint16 *image, int width, int height) {
        return writeImageFile(file, image, 100, false, width, height, QString(), nullptr) == ImageWriteStatus::Ok;
    };
    const CHistoryRecords::AddResult result = m_pSession->addHistoryEntry(isProject, display, w, h, writeThumbnail);
    if (result == CHistoryRecords::AddResult::Skipped)
        return;
    if (result == CHistoryRecords::AddResult::IndexWriteFailed || result == CHistoryRecords::AddResult::WriteFailed) {
        // A history file that could not be written: said once in a session.
        std::cout << "The history could not be written to " << m_pSession->history().folder().toStdString()
                  << std::endl;
        if (!m_bHistoryFailureReported) {
            m_bHistoryFailureReported = true;
            showMessageBox(int(QMessageBox::Warning), tr("Warnung"),
                           tr("Der Verlauf konnte nicht gespeichert werden: %1").arg(m_pSession->history().folder()),
                           QString(), tr("Ok"), Qt::PlainText);
        }
        if (result == CHistoryRecords::AddResult::IndexWriteFailed)
            return;
    }
    if (m_pHistoryWindow)
        m_pHistoryWindow->resetViewPosition(isProject);
}

void HDRMainWindow::loadHistoryEntry(const QString &entryFile)
{
    MP_UI_SetHistoryRecording(0);
    // Recording comes back on every path, also when a loader throws.
    struct RecordingBack
    {
        ~RecordingBack() { MP_UI_SetHistoryRecording(1); }
    } back;
    const QSettings record(entryFile, QSettings::IniFormat);
    if (record.value(QStringLiteral("IsProject"), false).toBool()) {
        // By name: the project reader is a slot of its own file.
        QMetaObject::invokeMethod(this, "openProject", Qt::DirectConnection,
                                  Q_ARG(QString, record.value(QStringLiteral("ProjectPath")).toString()));
    } else {
        loadExposureLatitude(getHistoryEntryImagePaths(entryFile), true);
    }
}

void HDRMainWindow::historyShow()
{
    if (isFilterPlugin()) {
        showFilterPluginModeInfo(3);
        return;
    }
    statisticValue("m_iHistoryBrowserOpened", 1);
    const bool postProcessing = postProcessingAct && postProcessingAct->isChecked();
    if (postProcessing)
        stopPresetPreviewTimer();
    QString chosen;
    if (m_pHistoryWindow) {
        m_pHistoryWindow->exec();
        chosen = m_pHistoryWindow->getSelectedEntry();
    }
    if (!chosen.isEmpty())
        loadHistoryEntry(chosen);
    else if (postProcessing && m_pPresetsDockWidget)
        m_pPresetsDockWidget->refreshPresets(true);
}
