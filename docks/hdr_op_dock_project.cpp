// The HDR operator dock and the session's HDR operator: the dock's controls
// read out as the session's settings, shown from them, and a project's
// stored values taken the way the dock offers them (presets, steps, ranges).
#include "docks/HDROperatorDockWidget.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "gui/CComboBox.h"
#include "gui/HDRSlider.h"
#include "session/session.h"

namespace {

// Sets a slider to value, or to its default when unset.
void showValue(HDRSlider *slider, const std::optional<float> &value)
{
    if (value)
        slider->setValueRelative(*value);
    else
        slider->resetToDefault();
}

} // namespace

// Builds the settings from the controls alone. takeIntoSession stores the result,
// showSessionOperator compares it with the session's, and resolveStoredOperator returns it.
SHdrOperatorSettings HDROperatorDockWidget::hdrSettings() const
{
    SHdrOperatorSettings s;
    s.kernel = getCurrentOperatorKernel();
    // The buffer needs its full size first, because getOperatorParameters gets a bare pointer and
    // no length. Places it leaves alone stay 0.
    s.rows.assign(size_t(kParameterRows) * kParameterSets, 0.0f);
    getOperatorParameters(s.rows.data());
    s.preset = m_pPresetComboBox->currentIndex();
    s.row = m_pOperatorList->currentRow();
    // Keys are (operator, parameter row). A pair without a slider gets no entry.
    for (int i = 0; i < m_iOperatorCount; ++i)
        for (int j = 0; j < kParameterRows; ++j)
            if (const HDRSlider *slider = parameterSlider(i, j))
                s.parameters[{i, j}] = slider->getValueRelative();
    s.dynamics = m_pSigmoidSlider->getValueRelative();
    s.depthSmooth = m_pDepthSmoothSlider->getValueRelative();
    s.depthInverted = m_pDepthInvertButton->isChecked();
    s.deGhost = m_pDeGhostGroupBox->isChecked();
    s.deGhostLocal = m_pDeGhostLocalCheckBox->isChecked();
    s.deGhostMethod = m_pDeGhostLocalComboBox->currentIndex();
    s.deGhostBlend = m_pDeGhostBlendSlider->getValueRelative();
    s.deGhostStrength = m_pDeGhostSlider->getValueRelative();
    s.deGhostPanorama = m_pDeGhostPanoramaCheckBox->isChecked();
    s.fusion = m_pFusionComboBox->currentIndex();
    s.scenario = m_pScenarioComboBox->currentIndex();
    return s;
}

void HDROperatorDockWidget::takeIntoSession()
{
    // While showSessionOperator or resolveStoredOperator moves the controls, they hold a mix of
    // old and new values; the flag keeps that mix out of the session.
    if (m_pSession && !m_bShowingSession)
        m_pSession->setHdrOperatorSettings(hdrSettings());
}

void HDROperatorDockWidget::showSessionOperator()
{
    if (!m_pSession || m_bShowingSession)
        return;
    const SHdrOperatorSettings &s = m_pSession->hdrOperatorSettings();
    if (s == hdrSettings())
        return;
    // Shown as they stand: nothing is applied over them, nothing announced.
    m_bShowingSession = true;
    // This blocks the dock's own signals, not those of its child controls, hence the separate
    // blockers below. The former state is kept, so a block set by a caller outlives this method.
    const bool dockBlocked = blockSignals(true);
    for (const auto &p : s.parameters)
        if (HDRSlider *slider = parameterSlider(p.first.first, p.first.second)) {
            const QSignalBlocker blocker(slider);
            slider->setValueRelative(p.second);
        }
    // A row outside the list leaves the selection as it is, while resolveStoredOperator falls back
    // to row 0. The list has no blocker, so a changed row still reaches its slots.
    if (s.row >= 0 && s.row < m_iOperatorCount)
        m_pOperatorList->setCurrentRow(s.row);
    {
        const QSignalBlocker blocker(m_pPresetComboBox);
        m_pPresetComboBox->setCurrentIndex(s.preset >= -1 && s.preset < m_pPresetComboBox->count() ? s.preset : 0);
    }
    // The blocked preset combo tells nobody of its change, so this update is called directly.
    updateSmoothingCombo();
    {
        const QSignalBlocker b1(m_pSigmoidSlider), b2(m_pDepthSmoothSlider), b3(m_pDepthInvertButton);
        showValue(m_pSigmoidSlider, s.dynamics);
        showValue(m_pDepthSmoothSlider, s.depthSmooth);
        m_pDepthInvertButton->setChecked(s.depthInverted);
    }
    updateSigmoidCurve();
    {
        const QSignalBlocker b1(m_pScenarioComboBox), b2(m_pFusionComboBox);
        m_pScenarioComboBox->setCurrentIndex(s.scenario);
        m_pFusionComboBox->setCurrentIndex(s.fusion);
    }
    updateFusionModeButtons();
    // The controls are read again and the de-ghost fields compared one by one, so a difference in
    // another setting does not trigger the de-ghost update.
    const SHdrOperatorSettings shown = hdrSettings();
    const bool deGhostChanged = shown.deGhost != s.deGhost || shown.deGhostLocal != s.deGhostLocal ||
                                shown.deGhostMethod != s.deGhostMethod || shown.deGhostBlend != s.deGhostBlend ||
                                shown.deGhostStrength != s.deGhostStrength ||
                                shown.deGhostPanorama != s.deGhostPanorama;
    if (deGhostChanged) {
        showDeGhost(s);
        updateDeGhostFromOperatorDock();
    }
    blockSignals(dockBlocked);
    m_bShowingSession = false;
}

void HDROperatorDockWidget::showDeGhost(const SHdrOperatorSettings &s)
{
    // The group box is left out of the blockers, so switching it still emits its signal; the other
    // five controls stay silent until the method returns.
    const QSignalBlocker b1(m_pDeGhostLocalCheckBox), b2(m_pDeGhostLocalComboBox),
        b3(m_pDeGhostBlendSlider), b4(m_pDeGhostSlider), b5(m_pDeGhostPanoramaCheckBox);
    m_pDeGhostGroupBox->setChecked(s.deGhost);
    m_pDeGhostLocalCheckBox->setChecked(s.deGhostLocal);
    // The fallback is entry 2, and -1 is not accepted as it is for the preset: with three entries,
    // both -1 and 3 select entry 2.
    m_pDeGhostLocalComboBox->setCurrentIndex(
        s.deGhostMethod >= 0 && s.deGhostMethod < m_pDeGhostLocalComboBox->count() ? s.deGhostMethod : 2);
    showValue(m_pDeGhostBlendSlider, s.deGhostBlend);
    showValue(m_pDeGhostSlider, s.deGhostStrength);
    m_pDeGhostPanoramaCheckBox->setChecked(s.deGhostPanorama);
    updateDeGhostLocalComboState();
}

SHdrOperatorSettings HDROperatorDockWidget::resolveStoredOperator(const SHdrOperatorSettings &stored)
{
    // The stored values go through the controls as the user would set them
    // (the sliders' steps, the preset applied when it is another entry),
    // silently; the session takes what the controls then show.
    m_bShowingSession = true;
    const bool dockBlocked = blockSignals(true);

    // Each existing slider is written, with 0 where the project has no entry, so no earlier value
    // stays behind. This comes before the preset, whose change may run over these values.
    for (int i = 0; i < m_iOperatorCount; ++i)
        for (int j = 0; j < kParameterRows; ++j)
            if (HDRSlider *slider = parameterSlider(i, j)) {
                const auto found = stored.parameters.find({i, j});
                slider->setValueRelative(found != stored.parameters.end() ? found->second : 0.0f);
            }

    // A row outside the list reads as row 0.
    if (m_iOperatorCount > 0)
        m_pOperatorList->setCurrentRow(stored.row >= 0 && stored.row < m_iOperatorCount ? stored.row : 0);

    // -1 is the empty combo; an index beyond the entries counts as missing.
    m_pPresetComboBox->setCurrentIndex(
        stored.preset >= -1 && stored.preset < m_pPresetComboBox->count() ? stored.preset : 0);

    showValue(m_pSigmoidSlider, stored.dynamics);
    updateSigmoidCurve();
    showValue(m_pDepthSmoothSlider, stored.depthSmooth);
    m_pDepthInvertButton->setChecked(stored.depthInverted);

    {
        // Scenario and fusion go back to entry 0 whatever stored holds for them;
        // showSessionOperator, in contrast, shows both values.
        const QSignalBlocker b1(m_pScenarioComboBox), b2(m_pFusionComboBox);
        m_pScenarioComboBox->setCurrentIndex(0);
        m_pFusionComboBox->setCurrentIndex(0);
    }
    updateFusionModeButtons();

    showDeGhost(stored);
    updateDeGhostFromOperatorDock();
    blockSignals(dockBlocked);
    m_bShowingSession = false;
    // Kernel, rows and slider values are read from the controls, so the result can differ from
    // stored. The session itself is not written here.
    return hdrSettings();
}
