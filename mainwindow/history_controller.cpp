// The window's side of the history records (see history_controller.h).
#include "mainwindow/history_controller.h"

#include <QAction>
#include <QMessageBox>

#include <iostream>

#include "docks/HDRHistoryView.h"
#include "gui/window_parts.h"
#include "session/session.h"

CHistoryController::CHistoryController(SHistoryWindowParts parts) : m_parts(std::move(parts)) {}

// Hands the shown picture and the thumbnail writer to the session's history, then acts on the
// answer. Skipped ends without a word; the index failure ends after its report; a plain
// WriteFailed is reported too but goes on, like success, to reset the history window's view.
void CHistoryController::addEntry(bool isProject)
{
    SHistoryWindowParts &w = m_parts;
    int width = 0, height = 0;
    const quint16 *display = w.displayImage(&width, &height);
    const CHistoryRecords::AddResult result =
        w.session.addHistoryEntry(isProject, display, width, height, w.writeThumbnail);
    if (result == CHistoryRecords::AddResult::Skipped)
        return;
    if (result == CHistoryRecords::AddResult::IndexWriteFailed || result == CHistoryRecords::AddResult::WriteFailed) {
        // A history file that could not be written: said once in a session.
        std::cout << "The history could not be written to " << w.session.history().folder().toStdString()
                  << std::endl;
        // The flag is a reference to a value held outside this controller, so the box stays silent
        // for another controller built on the same flag. The console line above is still printed
        // at each failure.
        if (!w.failureReported) {
            w.failureReported = true;
            w.showMessageBox(int(QMessageBox::Warning), tr("Warnung"),
                             tr("Der Verlauf konnte nicht gespeichert werden: %1").arg(w.session.history().folder()),
                             QString(), tr("Ok"));
        }
        if (result == CHistoryRecords::AddResult::IndexWriteFailed)
            return;
    }
    if (w.historyWindow)
        w.historyWindow->resetViewPosition(isProject);
}

void CHistoryController::openEntry(const QString &entryFile)
{
    m_parts.session.openHistoryEntry(entryFile, m_parts.openProject, m_parts.openImages);
}

void CHistoryController::show()
{
    // A plug-in run gets only the notice: nothing is counted and no browser opens.
    SHistoryWindowParts &w = m_parts;
    if (w.filterPlugin) {
        w.showFilterPluginModeInfo(3);
        return;
    }
    w.statisticValue("m_iHistoryBrowserOpened", 1);
    // Read once before the modal browser, so that stopping the timer and the later refresh go by
    // the same state. The refresh also comes when there is no history window, because chosen then
    // stays empty.
    const bool postProcessing = w.postProcessingAct && w.postProcessingAct->isChecked();
    if (postProcessing)
        w.stopPresetPreviewTimer();
    QString chosen;
    if (w.historyWindow) {
        w.historyWindow->exec();
        chosen = w.historyWindow->getSelectedEntry();
    }
    if (!chosen.isEmpty())
        openEntry(chosen);
    else if (postProcessing && w.presetsDock)
        w.presetsDock->refreshPresets(true);
}
