// Everything the dock's image info, quality, export, launcher and optimizer
// areas take from outside the dock, in one place: each member of the reach
// answers when set (tests), else the session or the dock's host does.
#include "docks/HDRPostProcessingDockWidget.h"

#include <QLineEdit>

#include <algorithm>

#include "docks/HDRPresetsDockWidget.h"
#include "engine/engine_settings.h"
#include "gui/HDRSlider.h"
#include "gui/dock_host.h"
#include "session/session.h"
#include "gui/window_parts.h"

// Static, so one set of functions serves every instance of the dock. Each member is tested on its
// own, so a partly filled reach falls back to the session or host for the rest.
HDRPostProcessingDockWidget::SMainWindowReach HDRPostProcessingDockWidget::s_Reach;

CExposureSeries *HDRPostProcessingDockWidget::reachSeries() const
{
    if (s_Reach.exposureSeries)
        return s_Reach.exposureSeries();
    return m_pSession ? m_pSession->series() : nullptr;
}

// Returns the buffer of the processed image, or null without a host. The size is zeroed before the
// host is asked, so a caller reads 0 x 0 rather than leftovers when there is no host;
// MeasureQuality treats either sign as no image. A set reach function has to fill in the size
// itself.
const quint16 *HDRPostProcessingDockWidget::reachDisplayImage(int *width, int *height)
{
    if (s_Reach.displayImage)
        return s_Reach.displayImage(width, height);
    *width = 0;
    *height = 0;
    return m_pHost ? m_pHost->displayImageBuffer(width, height) : nullptr;
}

const quint16 *HDRPostProcessingDockWidget::reachHdrImage(int *width, int *height)
{
    if (s_Reach.hdrImage)
        return s_Reach.hdrImage(width, height);
    *width = 0;
    *height = 0;
    return m_pHost ? m_pHost->hdrImageBuffer(width, height) : nullptr;
}

bool HDRPostProcessingDockWidget::reachPostProcessingStage() const
{
    if (s_Reach.postProcessingStage)
        return s_Reach.postProcessingStage();
    return m_pSession && m_pSession->isPostProcessingStage();
}

// The cast gives null both without a host and when the host's dock is of another type, so callers
// must check the result.
HDRPresetsDockWidget *HDRPostProcessingDockWidget::reachPresets() const
{
    return m_pHost ? qobject_cast<HDRPresetsDockWidget *>(m_pHost->presetsDock()) : nullptr;
}

// A set reach function replaces the signal, so exactly one of the two happens per click. The PS
// and PSE buttons below share this route, and the receiver cannot tell which button was used.
void HDRPostProcessingDockWidget::exportLRButtonClicked()
{
    if (s_Reach.exportToImportApplication)
        s_Reach.exportToImportApplication();
    else
        emit exportToImportApplicationRequested();
}

void HDRPostProcessingDockWidget::exportPSButtonClicked() { exportLRButtonClicked(); }

void HDRPostProcessingDockWidget::exportPSEButtonClicked() { exportLRButtonClicked(); }

void HDRPostProcessingDockWidget::exportCancelButtonClicked()
{
    // Without the question the main window closes at once.
    MP_UI_SetAskSaveProject(0);
    // The setting above has to come first, since closing the window is what would raise the
    // question. It is changed even when a reach function does the closing.
    if (s_Reach.closeMainWindow)
        s_Reach.closeMainWindow();
    else if (QWidget *window = m_pHost ? m_pHost->hostWindow() : nullptr)
        window->close();
}

void HDRPostProcessingDockWidget::rawOpenButtonClicked()
{
    if (s_Reach.rawModule)
        s_Reach.rawModule();
    else
        emit rawModuleRequested();
}

namespace {

// Maps the slider linearly to a quality from 10 to 100: 0 gives 10, 0.5 gives 55 and 1 gives 100,
// with fractions cut off. Without a slider, 0.778 gives 80.02 and so 80.
int webAnimQuality(const HDRSlider *slider)
{
    const float relative = slider ? slider->getValueRelative() : 0.778f;
    return int(std::clamp(relative * 90.0f + 10.0f, 1.0f, 100.0f));
}

} // namespace

// Reads the fields at the moment of the click; a missing edit field counts as an empty text.
void HDRPostProcessingDockWidget::webAnimSaveButtonClicked()
{
    const int quality = webAnimQuality(m_pWebAnimQualitySlider);
    const QString author = m_pWebAnimAuthorEdit ? m_pWebAnimAuthorEdit->text() : QString();
    const QString title = m_pWebAnimTitleEdit ? m_pWebAnimTitleEdit->text() : QString();
    if (s_Reach.saveWebAnimation)
        s_Reach.saveWebAnimation(quality, author, title);
    else
        emit webAnimationRequested(quality, author, title);
}

// Uses the same quality, author and title fields as the web animation, so a change there affects
// both outputs.
void HDRPostProcessingDockWidget::webAnimVideoSaveButtonClicked()
{
    const int quality = webAnimQuality(m_pWebAnimQualitySlider);
    const QString author = m_pWebAnimAuthorEdit ? m_pWebAnimAuthorEdit->text() : QString();
    const QString title = m_pWebAnimTitleEdit ? m_pWebAnimTitleEdit->text() : QString();
    if (s_Reach.saveAnimationVideo)
        s_Reach.saveAnimationVideo(quality, author, title);
    else
        emit animationVideoRequested(quality, author, title);
}
