// The window's processing slots: the parts handed to the processing
// controller and the stage view, and the slots that hand over to them.
#include <QAction>
#include <QMessageBox>

#include <iostream>

#include "exposure/CExposureSeries.h"
#include "gui/HDRMessageBox.h"
#include "mainwindow/HDRMainWindow.h"
#include "tools/CCropWindow.h"
#include "docks/HDROperatorDockWidget.h"
#include "docks/HDRPostProcessingDockWidget.h"
#include "docks/HDRExposureDockWidget.h"
#include "mainwindow/IProject.h"
#include "mainwindow/presets_controller.h"
#include "gui/window_parts.h"
#include "raw/HDRRAWDevelopmentWindow.h"

// Processing and stage changes run in two helpers, the processing controller and the stage view;
// the slots here mostly pass their calls on. Two functions hand over the docks, windows, actions
// and callbacks these helpers work with, and the callbacks lead back into the window, so a stage
// change asked for by the controller goes through switchWorkStage to the stage view. The window
// keeps the import application's name itself and passes it to the docks. The message box used
// across the window is also built here.
SProcessingWindowParts ProcessingWindowParts(HDRMainWindow &w)
{
    return SProcessingWindowParts{
        w.m_pImagePreview,
        w.m_pExposureSeriesDock,
        w.m_pHDROperatorDock,
        w.m_pPresetsDockWidget,
        w.m_pPostProcessingDockWidget,
        w.m_pRAWDevelopmentWindow,
        w.m_pExifDock,
        w.m_pCropWindow,
        w.m_pCropWindowES,
        w.showFullscreenAct,
        w.postProcessingAct,
        [&w](bool keep, bool show, bool refreshOnly) { w.refreshHDRView(keep, show, refreshOnly); },
        [&w] { w.showResultImage(); },
        [&w](int stage) { w.switchWorkStage(stage); },
        [&w] { w.refreshCompareWindow(); },
        [&w] { w.refreshImportOptions(); },
        [&w](const char *key, double value) { w.statisticValue(key, value); },
        [&w] { w.geometryClicked(); },
        [&w](int *width, int *height) { return w.getHDRImageBuffer(width, height); },
        [&w](CPostProcessing *preset, CPresetTileBase *tile, bool thumbnail, bool force) {
            // Tested at each call, so an update that arrives while there is no presets controller
            // is dropped.
            if (w.m_pPresetsController)
                w.m_pPresetsController->update(preset, tile, thumbnail, force);
        },
    };
}

SStageViewParts StageViewParts(HDRMainWindow &w)
{
    // The lambdas read the window's members when they are called, not when the list is built, so
    // docks and actions created later are still found.
    return SStageViewParts{
        [&w](int stage) -> QDockWidget * {
            // Stages 1 to 4 map to their docks, and any other number gives a null pointer the
            // caller must expect. The explicit return type is needed because the cases return
            // pointers to different dock classes.
            switch (stage) {
            case 1: return w.m_pExposureSeriesDock;
            case 2: return w.m_pHDROperatorDock;
            case 3: return w.m_pPresetsDockWidget;
            case 4: return w.m_pPostProcessingDockWidget;
            default: return nullptr;
            }
        },
        [&w] { return w.postProcessingAct; },
        [&w] {
            if (w.m_pHDROperatorDock)
                w.m_pHDROperatorDock->updateDynamicRangeLabel();
        },
    };
}

// ------------------------------------------------------------ work stages

void HDRMainWindow::switchWorkStage(int stage)
{
    m_pStageView->request(stage);
}

void HDRMainWindow::dockVisibilityChanged(bool visible)
{
    // sender() names the dock whose signal led here, which lets one slot serve several docks; it
    // works only when the call comes through a signal connection.
    m_pStageView->dockVisibilityChanged(sender(), visible);
}

void HDRMainWindow::highlightPresetsDockWidget()
{
    // Loading a project can trigger the same signals as a user's edit; without this test they
    // could switch the stage in the middle of the load.
    if (IProject::IsLoading())
        return;
    if (postProcessingAct && postProcessingAct->isChecked())
        switchWorkStage(3);
}

void HDRMainWindow::highlightPostProcessingDockWidget()
{
    if (IProject::IsLoading())
        return;
    if (isPostProcessingStage())
        switchWorkStage(4);
}

int HDRMainWindow::releasePostProcessingPause()
{
    return m_pProcessing->releasePostProcessingPause();
}

// ------------------------------------------------------- small services

int HDRMainWindow::progressShowDelay()
{
    return m_pProcessing->progressShowDelay();
}

void HDRMainWindow::setImportApplication(const QString &sourceApplication, const QString &pluginType)
{
    m_strImportApplication = sourceApplication;
    // Either dock may be missing, so both are tested; the name is stored in the window first and
    // is kept even then.
    if (m_pHDROperatorDock)
        m_pHDROperatorDock->setImportApplication(sourceApplication, pluginType);
    if (m_pPostProcessingDockWidget)
        m_pPostProcessingDockWidget->setImportApplication(sourceApplication, pluginType);
    std::cout << "Set ImportApplication: " << sourceApplication.toStdString() << std::endl;
}

bool ShowWindowMessageBox(QWidget *parent, int icon, const QString &title, const QString &text, const QString &yes,
                          const QString &no, Qt::TextFormat format)
{
    // The hook gets neither the parent nor the text format, and its answer stands in for the yes
    // button.
    if (HDRMainWindow::s_messageBox)
        return HDRMainWindow::s_messageBox(icon, title, text, yes, no);
    HDRMessageBox box(parent, QMessageBox::Icon(icon), title, text, yes, no);
    box.setTextFormat(format);
    box.setStyleSheet(QStringLiteral("QPushButton{min-width:50px; min-height: 20px}"));
    // The flag is added to the existing ones, since setWindowFlags replaces the whole set. It also
    // hides a visible window, so it has to come before exec().
    box.setWindowFlags(box.windowFlags() | Qt::WindowStaysOnTopHint);
    box.exec();
    return box.isYesClicked();
}

// ------------------------------------------------- post-processing slots

void HDRMainWindow::updateCurrentPostProcessing()
{
    m_pProcessing->updateCurrentPostProcessing();
}

void HDRMainWindow::updatePostProcessing(CPostProcessing *preset, CPresetTileBase *tile)
{
    m_pProcessing->updatePostProcessing(preset, tile);
}

void HDRMainWindow::postProcessing()
{
    // Clicked while in the post-processing stage: back to the exposure latitude.
    const bool back = sender() == postProcessingAct && postProcessingAct && !postProcessingAct->isChecked();
    // A checkable action changes its state before it signals, so a click that leaves the stage
    // arrives here unchecked and makes back true. A call with another sender gives false. If
    // sender and action are both null they compare equal, and the second null test then stops
    // isChecked() from being called on nothing.
    m_pProcessing->postProcessing(back);
}

void HDRMainWindow::previewModeToggled(bool on)
{
    m_pProcessing->previewModeToggled(on);
}

void HDRMainWindow::geometryClicked()
{
    m_pProcessing->geometryClicked();
}
