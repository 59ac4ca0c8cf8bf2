// The batch window's environment and its modal runs.
#include "mainwindow/batch_controller.h"

#include <QAction>

#include "docks/HDRInfoDockWidget.h"
#include "docks/HDRPostProcessingDockWidget.h"
#include "engine/engine_buffers.h"
#include "formats/image_file_writer.h"
#include "gui/dock_host.h"
#include "mainwindow/HDRMainWindow.h"
#include "session/options_model.h"

// Connects the batch window to the main window and runs it in the requested mode. The environment
// built here is a set of callbacks and pointers through which the batch window reaches docks,
// textures, folders and options. A run first gets past plug-in mode and an open project, then
// shows the window, and finally acts on the series list the window leaves behind.
SBatchWindowEnvironment CBatchController::environment()
{
    // The lambdas copy this pointer instead of capturing the controller, so they depend only on
    // the main window, which must outlive the environment.
    HDRMainWindow *w = &m_window;
    SBatchWindowEnvironment environment;
    environment.host = w->dockHost();
    environment.setLastDialogPath = [w](const QString &folder) {
        w->setLastDialogPath(folder, QStringLiteral("lastDialogPath"), false);
    };
    // The option folders are read at each call, so a change made after the environment was built
    // is seen.
    environment.exposureSeriesPath = [] { return ProgramOptions().folder(EOptionFolder::Series); };
    environment.resultPath = [] { return ProgramOptions().folder(EOptionFolder::Results); };
    environment.mainWindowHeight = [w] { return w->height(); };
    environment.ensureTexturesLoaded = [w] { w->loadTexturesIfNeeded(); };
    environment.freeAllTextures = [w] { w->FreeAllTextures(); };
    environment.structureType = [w] {
        // Without a post-processing dock the type reads as 0, and setting it does nothing.
        return w->postProcessingDock() ? w->postProcessingDock()->GetStructureTyp() : 0;
    };
    environment.setStructureType = [w](int type) {
        if (w->postProcessingDock())
            w->postProcessingDock()->SetStructureTyp(type);
    };
    // Fetched once, unlike the callbacks around it; a dock replaced later would not reach this
    // environment.
    environment.infoDock = w->infoDock();
    environment.showInfo = [w] { return w->isShowInfoChecked(); };
    environment.fileFormatOptions = [] { return ProgramOptions().fileFormatOptions(); };
    return environment;
}

void CBatchController::run(bool browser, bool hdr32)
{
    if (m_window.isFilterPlugin()) {
        m_window.showFilterPluginModeInfo(browser ? 3 : 2);
        return;
    }
    // When newProject() returns false the open series stays, and the batch window is not shown.
    if (m_window.exposureSeries() && !m_window.newProject())
        return;
    m_window.addStatisticValue(QString::fromLatin1(browser ? "m_iImageBrowserOpened" : "m_iBatchProcessingOpened"), 1);
    HDRBatchWindow *batch = m_window.batchWindow();
    if (!batch)
        return;
    batch->setBrowserMode(browser);
    batch->setHDR32Mode(hdr32);
    // The code below reads the series list, so this call must not return before the window is
    // finished.
    m_window.runInPreviewPause(batch);
    MP_UI_FreeBuffer();
    if (!batch->m_vSeriesToOpen.isEmpty()) {
        // Works on a copy, so loading does not depend on the batch window's own list staying
        // unchanged.
        VecSExp files = batch->m_vSeriesToOpen;
        m_window.loadExposureLatitudeVecSExp(files, true);
    } else {
        // With no series to open, the window goes back to an empty project. The action lookup may
        // give null, hence the test.
        if (QAction *save = m_window.action("saveProjectAct"))
            save->setEnabled(false);
        m_window.newProject();
    }
}
