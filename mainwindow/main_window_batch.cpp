// The batch window in its three modes: batch processing, batch processing
// into 32-bit HDR files, and the image data browser whose chosen series the
// window opens afterwards.
#include "mainwindow/HDRMainWindow.h"

#include <QAction>

#include "docks/HDRInfoDockWidget.h"
#include "docks/HDRPostProcessingDockWidget.h"
#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "gui/dock_host.h"
#include "mainwindow/HDROptionsWindow.h"
#include "tools/HDRBatchWindow.h"

SBatchWindowEnvironment HDRMainWindow::batchWindowEnvironment()
{
    SBatchWindowEnvironment environment;
    environment.host = m_pDockHost.get();
    environment.setLastDialogPath = [this](const QString &folder) {
        setLastDialogPath(folder, QStringLiteral("lastDialogPath"), false);
    };
    environment.exposureSeriesPath = [this] {
        return m_pOptionsWindow ? m_pOptionsWindow->getExposureSeriesPath() : QString();
    };
    environment.resultPath = [this] { return m_pOptionsWindow ? m_pOptionsWindow->getResultPath() : QString(); };
    environment.mainWindowHeight = [this] { return height(); };
    environment.ensureTexturesLoaded = [this] { loadTexturesIfNeeded(); };
    environment.freeAllTextures = [this] { FreeAllTextures(); };
    environment.structureType = [this] {
        return m_pPostProcessingDockWidget ? m_pPostProcessingDockWidget->GetStructureTyp() : 0;
    };
    environment.setStructureType = [this](int type) {
        if (m_pPostProcessingDockWidget)
            m_pPostProcessingDockWidget->SetStructureTyp(type);
    };
    environment.infoDock = m_pInfoDockWidget;
    environment.showInfo = [this] { return isShowInfoChecked(); };
    return environment;
}

void HDRMainWindow::runBatchWindow(bool browser, bool hdr32)
{
    if (isFilterPlugin()) {
        showFilterPluginModeInfo(browser ? 3 : 2);
        return;
    }
    if (exposureSeries() && !newProject())
        return;
    statisticValue(browser ? "m_iImageBrowserOpened" : "m_iBatchProcessingOpened", 1);
    if (!m_pBatchWindow)
        return;
    m_pBatchWindow->setBrowserMode(browser);
    m_pBatchWindow->setHDR32Mode(hdr32);
    runInPreviewPause(m_pBatchWindow);
    MP_UI_FreeBuffer();
    if (!m_pBatchWindow->m_vSeriesToOpen.isEmpty()) {
        VecSExp files = m_pBatchWindow->m_vSeriesToOpen;
        loadExposureLatitudeVecSExp(files, true);
    } else {
        if (saveProjectAct)
            saveProjectAct->setEnabled(false);
        newProject();
    }
}

void HDRMainWindow::batchProcessing() { runBatchWindow(false, false); }

void HDRMainWindow::batchProcessingHDR32() { runBatchWindow(false, true); }

void HDRMainWindow::exposureSeriesBrowse() { runBatchWindow(true, false); }
