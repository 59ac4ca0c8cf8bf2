// Everything the dock's image info, quality, export, launcher and optimizer
// areas take from the main window, in one place: each member of the reach
// answers when set (tests), else the main window does.
#include "docks/HDRPostProcessingDockWidget.h"

#include <QLineEdit>

#include <algorithm>

#include "docks/HDRPresetsDockWidget.h"
#include "engine/engine_settings.h"
#include "gui/HDRSlider.h"
#include "mainwindow/HDRMainWindow.h"

HDRPostProcessingDockWidget::SMainWindowReach HDRPostProcessingDockWidget::s_Reach;

CExposureSeries *HDRPostProcessingDockWidget::reachSeries()
{
    if (s_Reach.exposureSeries)
        return s_Reach.exposureSeries();
    return g_pMainWindow ? g_pMainWindow->exposureSeries() : nullptr;
}

const quint16 *HDRPostProcessingDockWidget::reachDisplayImage(int *width, int *height)
{
    if (s_Reach.displayImage)
        return s_Reach.displayImage(width, height);
    *width = 0;
    *height = 0;
    return g_pMainWindow ? g_pMainWindow->getDisplayImageBuffer(width, height) : nullptr;
}

const quint16 *HDRPostProcessingDockWidget::reachHdrImage(int *width, int *height)
{
    if (s_Reach.hdrImage)
        return s_Reach.hdrImage(width, height);
    *width = 0;
    *height = 0;
    return g_pMainWindow ? g_pMainWindow->getHDRImageBuffer(width, height) : nullptr;
}

bool HDRPostProcessingDockWidget::reachPostProcessingStage()
{
    if (s_Reach.postProcessingStage)
        return s_Reach.postProcessingStage();
    return g_pMainWindow && g_pMainWindow->isPostProcessingStage();
}

HDRPresetsDockWidget *HDRPostProcessingDockWidget::reachPresets()
{
    return g_pMainWindow ? qobject_cast<HDRPresetsDockWidget *>(g_pMainWindow->presetsDock()) : nullptr;
}

void HDRPostProcessingDockWidget::exportLRButtonClicked()
{
    if (s_Reach.exportToImportApplication)
        s_Reach.exportToImportApplication();
    else if (g_pMainWindow)
        g_pMainWindow->exportToImportApplication();
}

void HDRPostProcessingDockWidget::exportPSButtonClicked() { exportLRButtonClicked(); }

void HDRPostProcessingDockWidget::exportPSEButtonClicked() { exportLRButtonClicked(); }

void HDRPostProcessingDockWidget::exportCancelButtonClicked()
{
    // Without the question the main window closes at once.
    MP_UI_SetAskSaveProject(0);
    if (s_Reach.closeMainWindow)
        s_Reach.closeMainWindow();
    else if (g_pMainWindow)
        g_pMainWindow->close();
}

void HDRPostProcessingDockWidget::rawOpenButtonClicked()
{
    if (s_Reach.rawModule)
        s_Reach.rawModule();
    else if (g_pMainWindow)
        g_pMainWindow->rawModule();
}

namespace {

int webAnimQuality(const HDRSlider *slider)
{
    const float relative = slider ? slider->getValueRelative() : 0.778f;
    return int(std::clamp(relative * 90.0f + 10.0f, 1.0f, 100.0f));
}

} // namespace

void HDRPostProcessingDockWidget::webAnimSaveButtonClicked()
{
    const int quality = webAnimQuality(m_pWebAnimQualitySlider);
    const QString author = m_pWebAnimAuthorEdit ? m_pWebAnimAuthorEdit->text() : QString();
    const QString title = m_pWebAnimTitleEdit ? m_pWebAnimTitleEdit->text() : QString();
    if (s_Reach.saveWebAnimation)
        s_Reach.saveWebAnimation(quality, author, title);
    else if (g_pMainWindow)
        g_pMainWindow->saveWebAnimation(quality, author, title);
}

void HDRPostProcessingDockWidget::webAnimVideoSaveButtonClicked()
{
    const int quality = webAnimQuality(m_pWebAnimQualitySlider);
    const QString author = m_pWebAnimAuthorEdit ? m_pWebAnimAuthorEdit->text() : QString();
    const QString title = m_pWebAnimTitleEdit ? m_pWebAnimTitleEdit->text() : QString();
    if (s_Reach.saveAnimationVideo)
        s_Reach.saveAnimationVideo(quality, author, title);
    else if (g_pMainWindow)
        g_pMainWindow->saveAnimationVideo(quality, author, title);
}
