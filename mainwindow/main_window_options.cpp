// The options window seen from the main window: the "Einstellungen..." slot
// and the option readers of the main window's own routines.
#include "mainwindow/HDRMainWindow.h"

#include <QAction>
#include <QString>

#include <cstring>

#include "app/HDRProgressThread.h"
#include "exposure/CExposureSeries.h"
#include "mainwindow/HDROptionsWindow.h"
#include "mainwindow/main_window_parts.h"
#include "mainwindow/stand_in_windows.h"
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
        if (m_pExposureSeriesDock && m_pExposureSeriesDock->isVisible()) {
            refreshHDRView(true, true, false);
        } else {
            reprocessCurrentForced();
        }
    }
    if (pausePresets)
        m_pPresetsDockWidget->refreshPresets(true);
}

// The folder options by their keys in "options.ini". None set, or a folder
// that no longer exists, reads as empty.
QString HDRMainWindow::optionsFolder(const char *key) const
{
    static const char *const kKeys[5] = {"paths/projects", "paths/series", "paths/single", "paths/results",
                                         "paths/presets"};
    if (!m_pOptionsWindow || !key)
        return QString();
    for (int kind = 0; kind < 5; ++kind)
        if (std::strcmp(key, kKeys[kind]) == 0)
            return m_pOptionsWindow->getDefaultPath(kind);
    return QString();
}

// The check boxes of the options the main window reads, by their keys.
bool HDRMainWindow::optionsChecked(const char *key) const
{
    if (!m_pOptionsWindow || !key)
        return false;
    const QLatin1String k(key);
    if (k == QLatin1String("automatics/m_pAutoSaveImageCropWindowCheckBox"))
        return m_pOptionsWindow->isAutoSaveImageCropWindow();
    if (k == QLatin1String("automatics/m_pAutoRawDevOnImportCheckBox"))
        return m_pOptionsWindow->isAutoRawDevOnImport();
    if (k == QLatin1String("automatics/m_pAutoUndoRAWCheckBox"))
        return m_pOptionsWindow->isAutoUndoRAW();
    if (k == QLatin1String("automatics/m_pAutoUndoStencilCheckBox"))
        return m_pOptionsWindow->isAutoUndoStencil();
    if (k == QLatin1String("automatics/m_pAutoUndoSelectivePaintCheckBox"))
        return m_pOptionsWindow->isAutoUndoSelectivePaint();
    if (k == QLatin1String("automatics/m_pAutoSafeBoxCheckBox"))
        return m_pOptionsWindow->isSafetyQueryEnabled();
    if (k == QLatin1String("external/useoriginalpath"))
        return m_pOptionsWindow->isUseOriginalPath();
    if (k == QLatin1String("gamma/view"))
        return m_pOptionsWindow->isGammaViewChecked();
    return false;
}
