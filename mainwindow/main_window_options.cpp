// The options window seen from the main window: the "Einstellungen..." slot
// and the option readers of the main window's own routines.
#include "mainwindow/HDRMainWindow.h"

#include <QAction>
#include <QString>

#include "app/HDRProgressThread.h"
#include "exposure/CExposureSeries.h"
#include "mainwindow/HDROptionsWindow.h"
#include "gui/window_parts.h"
#include "session/options_model.h"
#include "pipeline/CPostProcessing.h"

void HDRMainWindow::properties()
{
    statisticValue("m_iOptionsOpened", 1);
    // The presets' previews pause while the dialog runs, when a series is loaded.
    const bool pausePresets =
        exposureSeries() && postProcessingAct && postProcessingAct->isChecked() && m_pPresetsDockWidget;
    if (pausePresets)
        m_pPresetsDockWidget->stopPreviewCalculation();
    if (m_pOptionsWindow)
        m_pOptionsWindow->exec();
    if (!exposureSeries())
        return;
    if (m_pOptionsWindow && m_pOptionsWindow->wasApplied()) {
        checkUndoStorage(false);
        {
            HDRProgressThread progress(1, progressShowDelay());
            exposureSeries()->IsCalcStateChanged(true);
            exposureSeries()->CalcHDR(false);
        }
        if (isHdrStage()) {
            refreshHDRView(true, true, false);
        } else {
            reprocessCurrentForced();
        }
    }
    if (pausePresets)
        m_pPresetsDockWidget->refreshPresets(true);
}

QString HDRMainWindow::optionsFolder(const char *key) const
{
    return ProgramOptions().folderOf(key);
}

bool HDRMainWindow::optionsChecked(const char *key) const
{
    return ProgramOptions().checkedOf(key);
}
