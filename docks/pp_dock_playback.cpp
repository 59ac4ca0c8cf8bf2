// Real-time playback of a texture slider: the value runs from where it stands
// up to the end, down to the start and back, recomputing as often as the
// last computed frame's time allows, until the run ends or Escape stops it.
#include "docks/HDRPostProcessingDockWidget.h"
#include "session/session.h"

#include <QListWidgetItem>
#include <QPushButton>

#include "engine/engine_settings.h"
#include "engine/setting_guard.h"
#include "gui/HDRSlider.h"
#include "gui/dock_host.h"
#include "pipeline/CPostProcessing.h"
#include "gui/window_parts.h"

namespace {

constexpr int kFrames = 1500;
// The position advances by 1/750 a frame: over 1500 frames it covers the
// way up, down and back (2 units). Kept in double, so the last frame lands
// on the start value.
constexpr double kStep = 1.0 / 750.0;
// Milliseconds of frame time that one skipped frame uses up.
constexpr double kFrameBudgetMs = 3.5;
constexpr float kPlaybackMultiplier = 0.45f;
constexpr float kPlaybackMinExponent = 3.5f;

// The value shown at position t (s0 <= t <= s0 + 2).
double shownValue(double t)
{
    if (t <= 1.0)
        return t;
    if (t <= 2.0)
        return 2.0 - t;
    return t - 2.0;
}

// Clears the running mark however the slot ends.
struct RunningMark
{
    bool &flag;
    explicit RunningMark(bool &f) : flag(f) { flag = true; }
    ~RunningMark() { flag = false; }
};

} // namespace

void HDRPostProcessingDockWidget::sliderButtonPressed()
{
    // The loop processes events: a second press must not start a second run.
    if (m_bPlaybackRunning)
        return;
    // The slider is found before anything changes: a sender that is no
    // slider button of the current page leaves every setting alone.
    const SOperatorPage *page = currentPage();
    if (!page)
        return;
    int k = -1;
    for (size_t i = 0; i < page->textureButtons.size(); ++i)
        if (page->textureButtons[i] == sender())
            k = int(i);
    if (k < 0 || size_t(k) >= page->sliders.size())
        return;
    HDRSlider *slider = page->sliders[size_t(k)];
    RunningMark running(m_bPlaybackRunning);

    if (!previewModeOn()) {
        if (!askEditQuestion(tr("Titel Echtzeit-Wiedergabe"), tr("Message Echtzeit-Wiedergabe nur im Preview Mode")))
            return;
        togglePreviewMode();
    }
    if (m_pHost)
        m_pHost->addStatisticValue(QStringLiteral("m_iAnimModeUsed"), 1);

    MP_FloatSettingGuard multiplier(MP_UI_GetLoopstepMultiplier, MP_UI_SetLoopstepMultiplier, kPlaybackMultiplier);
    MP_FloatSettingGuard exponent(MP_UI_GetKernelExponent, MP_UI_SetKernelExponent);
    if (exponent.saved() < kPlaybackMinExponent)
        MP_UI_SetKernelExponent(kPlaybackMinExponent);

    CImagePreviewBase *preview = m_pHost ? m_pHost->imagePreview() : nullptr;
    if (preview)
        preview->markChanged(true);
    processPendingEvents();
    MP_UI_SetAnimMode(1);
    MP_UI_SetAnimStop(0);

    const float s0 = slider->getValueRelative();
    const int row = m_pStackList->currentRow();
    double t = s0;
    double budget = 0.0;
    for (int f = 0; f < kFrames; ++f) {
        const double start = clockMs();
        processPendingEvents();
        // The chain may have been edited meanwhile: the run ends on its row's
        // element or not at all.
        if (MP_UI_GetAnimStop() != 0 || MP_UI_GetAnimMode() == 0 || m_pStackList->currentRow() != row)
            f = kFrames - 1;
        t += kStep;
        slider->setValueRelative(float(shownValue(t)));
        const bool last = f == kFrames - 1;
        if (last) {
            // The last frame is computed at the full quality again.
            multiplier.restore();
            exponent.restore();
            MP_UI_SetAnimMode(0);
            if (MP_UI_GetAnimStop() == 0)
                slider->setValueRelative(s0);
            processPendingEvents();
        }
        if (budget < kFrameBudgetMs || last) {
            SPPOperator *element = m_pStackList->currentRow() == row ? currentElement() : nullptr;
            const float v = slider->getValueRelative();
            // Sliders stand first among the parameters: slider k is parameter k.
            if (element && size_t(k) < element->parameters.size() && element->parameters[size_t(k)].eType == eSLIDER)
                m_pSession->setOperatorControl(row, k, &v, 1, true, true);
            budget = clockMs() - start;
            MP_UI_SetAnimFrameTime(float(budget));
            const int shown = int(float(slider->minimum()) + v * float(slider->maximum() - slider->minimum()));
            const QString caption = slider->getPrefixText() + QStringLiteral(" %1").arg(shown) + slider->getUnitText();
            if (preview)
                preview->setPlaybackCaption(caption);
        } else {
            budget -= kFrameBudgetMs;
        }
    }
}
