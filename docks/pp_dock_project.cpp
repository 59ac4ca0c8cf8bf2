// The dock's view state in a project file and an undo point (open sections,
// category filters, radius display, radar, editing mode) under
// "PostProcessingDock/…", and the chain settings its panels show and edit,
// which the session keeps and writes into the same group.
#include "docks/HDRPostProcessingDockWidget.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSettings>

#include <algorithm>
#include <iterator>
#include <vector>

#include "docks/HDRPresetsDockWidget.h"
#include "engine/engine_settings.h"
#include "gui/CComboBox.h"
#include "gui/HDRCollapsible.h"
#include "gui/HDRSlider.h"
#include "gui/dock_host.h"
#include "session/session.h"

namespace {

// Keeps two kinds of state in step with the dock's controls: view state, moved to and from a
// QSettings store by key, and chain settings, exchanged with the session. For the second,
// chainSettingsShown collects the controls into one record, recordChainSettings hands it to the
// session and showChainSettings puts the session's record back on the controls. Two flags, one
// raised while recording and one while showing, keep either direction from starting the other.
// followChainSettingsEdits connects the signals that drive both, so it has to run once the panels
// and their own handlers exist.
const QString kGroup = QStringLiteral("PostProcessingDock/");

QString key(const char *name) { return kGroup + QString::fromLatin1(name); }

// A slider that was not built reports the fallback instead, so callers pass the value that should
// count as its neutral position, such as 0.5 for the quality targets.
float relative(const HDRSlider *slider, float without = 0.0f)
{
    return slider ? slider->getValueRelative() : without;
}

bool checked(const QAbstractButton *button) { return button && button->isChecked(); }

// On a missing key *out keeps what the caller put there, so the caller chooses the default; the
// return value tells a stored false from no entry at all.
bool readBool(const QSettings &settings, const QString &name, bool *out)
{
    if (!settings.contains(name))
        return false;
    *out = settings.value(name).toBool();
    return true;
}

// Sets a control without its signals; one that was not built is skipped.
template <typename Control, typename Value>
void setSilently(Control *control, void (Control::*set)(Value), Value value)
{
    if (!control)
        return;
    // blockSignals returns the earlier state, and that is what gets restored: a control the caller
    // had already blocked stays blocked afterwards.
    const bool blocked = control->blockSignals(true);
    (control->*set)(value);
    control->blockSignals(blocked);
}

void setRelativeSilently(HDRSlider *slider, float value) { setSilently(slider, &HDRSlider::setValueRelative, value); }

// Taking the base class pointer lets check boxes and push buttons share this. Handed straight to
// the template, a QCheckBox pointer would clash with the QAbstractButton setter when Control is
// deduced.
void setCheckedSilently(QAbstractButton *button, bool on) { setSilently(button, &QAbstractButton::setChecked, on); }

// The keys of category buttons 1..6, in the buttons' order.
const char *const kFilterKeys[6] = {"EnhanceButton", "GeometryButton", "ExposureButton",
                                    "ColorizeButton", "SmoothButton",   "ArtisticButton"};

} // namespace

// Writes view state only, and a section or button that was not built is stored as false. The key
// names have to match those LoadProject asks for.
void HDRPostProcessingDockWidget::SaveProject(QSettings *project, const QString &)
{
    if (!project)
        return;
    QSettings &s = *project;
    s.setValue(key("ToneMapping"), m_pTonemappingSection && m_pTonemappingSection->isExpanded());
    s.setValue(key("PostProcess"), m_pPostProcessSection && m_pPostProcessSection->isExpanded());
    s.setValue(key("Radar"), m_pRadarSection && m_pRadarSection->isExpanded());
    // The keys count from 0 and the buttons from 1: kFilterKeys[0], EnhanceButton, belongs to
    // m_pCategoryButtons[1]. Buttons 7 and 8 have their own keys below.
    for (int k = 0; k < 6; ++k)
        s.setValue(key(kFilterKeys[k]), checked(m_pCategoryButtons[k + 1]));
    s.setValue(key("MaskButton"), checked(m_pCategoryButtons[7]));
    s.setValue(key("PanoramaButton"), checked(m_pCategoryButtons[8]));
    s.setValue(key("RadiusDisplay"), checked(m_pRadiusDisplayButton));
    s.setValue(key("RadarActualX"), m_fRadarX);
    s.setValue(key("RadarActualY"), m_fRadarY);
    s.setValue(key("RadarMode"), m_iRadarMode);
    s.setValue(key("RadarLastX"), m_fRadarLastX);
    s.setValue(key("RadarLastY"), m_fRadarLastY);
    s.setValue(key("RadarLocked"), m_bRadarLocked);
}

// Buttons set silently here run none of their handlers, so each group is followed by the call that
// applies it: the list filter, the engine's radius display, the mode set-up.
void HDRPostProcessingDockWidget::LoadProject(QSettings *project, const QString &)
{
    if (!project)
        return;
    const QSettings &s = *project;
    // A missing key reads as false, so a project without these entries collapses the sections and
    // switches the filters off.
    auto flag = [&s](const char *name) { return s.value(key(name)).toBool(); };

    // Sections.
    if (m_pTonemappingSection)
        m_pTonemappingSection->setExpanded(flag("ToneMapping"));
    if (m_pPostProcessSection)
        m_pPostProcessSection->setExpanded(flag("PostProcess"));

    // Category filters take the stored state whatever they showed before,
    // then the list is filtered once. Mask keeps its state without a key.
    for (int k = 0; k < 6; ++k)
        setCheckedSilently(m_pCategoryButtons[k + 1], flag(kFilterKeys[k]));
    bool on = false;
    // With no key the button is not touched at all, unlike the filters read through flag.
    if (readBool(s, key("MaskButton"), &on))
        setCheckedSilently(m_pCategoryButtons[7], on);
    setCheckedSilently(m_pCategoryButtons[8], flag("PanoramaButton"));
    updateFilterList();

    // Radius display.
    on = false;
    // The variable was just cleared because it may still hold the mask state; without a key the
    // radius display is therefore switched off.
    readBool(s, key("RadiusDisplay"), &on);
    setCheckedSilently(m_pRadiusDisplayButton, on);
    MP_UI_SetRadiusDisplay(on ? 1 : 0);

    // Editing mode, when stored. The two buttons are one choice: a file that
    // names only one of them sets the other to its opposite, as a click
    // would, since the mode set-up applies the finish mode whenever its
    // button is checked. Keys that contradict each other (both on or both
    // off) give the finish mode, the dock's start mode.
    bool expertOn = false;
    bool finishOn = false;
    const bool hasExpert = readBool(s, key("SplittedModeExpertChecked"), &expertOn);
    const bool hasFinish = readBool(s, key("SplittedModeFinishChecked"), &finishOn);
    if ((hasExpert || hasFinish) && m_pExpertButton && m_pFinishButton) {
        // With both keys, only expert on and finish off gives expert. With one key the other is
        // inferred: finish stored as false gives expert, expert stored as false gives finish.
        const bool expert = hasExpert && hasFinish ? expertOn && !finishOn : hasExpert ? expertOn : !finishOn;
        m_pExpertButton->setChecked(expert);
        m_pFinishButton->setChecked(!expert);
    }
    // Runs even when no mode was stored, and after the buttons are set, because it works from
    // their checked state.
    SetupDockWidgetByMode();
}

// ----------------------------------------------------------- chain settings

SChainSettings HDRPostProcessingDockWidget::chainSettingsShown() const
{
    // Reads the controls and the dock's own members without changing anything. The fallbacks for
    // controls that were not built end up in the session like real values.
    SChainSettings c;
    c.panoramaMode = checked(m_pPanoramaCheckBox);
    c.greyColour = relative(m_pGreyScaleColorSlider, 0.5f);
    c.greySaturation = relative(m_pGreyScaleIntensitySlider);
    c.filmTypeRow = m_pFilmTypeComboBox ? m_pFilmTypeComboBox->currentIndex() : 0;
    c.filmIntensity = relative(m_pFilmTypeIntensitySlider, 1.0f);
    c.filmGrain = relative(m_pFilmTypeGrainingSlider);
    c.edgeProtect = relative(m_pEdgeProtectSlider);
    c.structureType = GetStructureTyp();
    c.structureSmooth = relative(m_pStructureSmoothingSlider);
    for (int i = 0; i < 4; ++i)
        c.structureValues[i] = relative(m_pStructureValueSliders[i]);
    // The values remembered for all 11 structure types are kept, not just those of the type now
    // shown. std::copy checks no lengths, so both arrays need rows of the same size.
    for (int type = 0; type < 11; ++type)
        std::copy(std::begin(m_fStructureValues[type]), std::end(m_fStructureValues[type]), c.structureMemory[type]);
    c.optimizerOpacity = relative(m_pOptimizerOpacitySlider);
    for (int t = 0; t < 5; ++t) {
        c.optimizerOn[t] = checked(m_pOptimizerSwitches[t]);
        // The offset comes from the trend record, not from its slider, so the slider's own handler
        // must have updated it before a recording.
        c.optimizerTrend[t] = m_OptimizerTrends[t].offset;
    }
    for (int row = 0; row < 6; ++row)
        c.quality[row] = relative(m_pQualitySliders[row], 0.5f);
    for (int n = 0; n < 8; ++n)
        c.colorTonesOn[n] = checked(m_pColorTonesButtons[n]);
    // The slots are opacity, saturation and hue, in that order; showChainSettings reads them back
    // by the same indices.
    c.colorTones[0] = relative(m_pColorTonesOpacitySlider);
    c.colorTones[1] = relative(m_pColorTonesSaturationSlider);
    c.colorTones[2] = relative(m_pColorTonesHueSlider);
    c.stencilActive = checked(m_pStencilActiveButton);
    c.selectivePainterActive = checked(m_pSelectivePainterActiveButton);
    return c;
}

// Does nothing while showChainSettings is filling the controls: a recording then would store a mix
// of new and old values.
void HDRPostProcessingDockWidget::recordChainSettings()
{
    if (m_bShowingChainSettings)
        return;
    // If the session announces the change from within this call, showChainSettings sees the flag
    // and returns, so the control being edited is not written back to.
    m_bRecordingChainSettings = true;
    m_pSession->setChainSettings(chainSettingsShown());
    m_bRecordingChainSettings = false;
}

// With read set, as for a project read, graining and edge protection go to their defaults and the
// session's values for them are passed over; otherwise every stored value is shown.
void HDRPostProcessingDockWidget::showChainSettings(bool read)
{
    if (m_bRecordingChainSettings)
        return;
    // This is a reference into the session, used down to the end of the method. It keeps its
    // values because the showing flag holds back any recording that a control's signal would
    // start.
    const SChainSettings &c = m_pSession->chainSettings();
    m_bShowingChainSettings = true;

    setCheckedSilently(m_pPanoramaCheckBox, c.panoramaMode);

    // Grey conversion.
    if (m_pGreyScaleColorSlider && m_pGreyScaleIntensitySlider) {
        // Both sliders are blocked before either is set, so no handler runs with the new colour
        // and the old saturation. The reset button is updated by hand for the same reason.
        const bool b1 = m_pGreyScaleColorSlider->blockSignals(true);
        const bool b2 = m_pGreyScaleIntensitySlider->blockSignals(true);
        m_pGreyScaleColorSlider->setValueRelative(c.greyColour);
        m_pGreyScaleIntensitySlider->setValueRelative(c.greySaturation);
        UpdateGreyFilterResetButton();
        m_pGreyScaleColorSlider->blockSignals(b1);
        m_pGreyScaleIntensitySlider->blockSignals(b2);
    }
    HDRPresetsDockWidget *presets = reachPresets();
    // The values are read back from the sliders, so the presets dock gets what the sliders really
    // hold; the session's values serve only where a slider is missing.
    if (presets)
        presets->setGreyScale(relative(m_pGreyScaleColorSlider, c.greyColour),
                              relative(m_pGreyScaleIntensitySlider, c.greySaturation));

    // Film type. A project read brings the graining and edge protection
    // back to their defaults.
    if (m_pFilmTypeComboBox) {
        const bool blocked = m_pFilmTypeComboBox->blockSignals(true);
        m_pFilmTypeComboBox->setCurrentIndex(c.filmTypeRow);
        m_pFilmTypeComboBox->blockSignals(blocked);
    }
    // Asked for after the combo has its new row; the presets dock, the reset button and the grain
    // default below all depend on it.
    const int filmType = getFilmTypeIndex();
    if (presets)
        presets->setFilmType(filmType);
    if (m_pFilmTypeResetButton)
        m_pFilmTypeResetButton->setEnabled(filmType != 0);
    setRelativeSilently(m_pFilmTypeIntensitySlider, c.filmIntensity);
    if (m_pFilmTypeGrainingSlider) {
        // The default follows the film type and must be set first, since the reset below goes to
        // it.
        m_pFilmTypeGrainingSlider->setDefaultValueRelative(filmTypeGrainStrength(filmType));
        if (read)
            m_pFilmTypeGrainingSlider->resetToDefault();
        else
            setRelativeSilently(m_pFilmTypeGrainingSlider, c.filmGrain);
    }
    if (m_pEdgeProtectSlider) {
        if (read)
            m_pEdgeProtectSlider->resetToDefault();
        else
            setRelativeSilently(m_pEdgeProtectSlider, c.edgeProtect);
    }
    ShowTonemappingMultipleMode();
    // A silent change does not reach the engine through the slider's signal, so the value is
    // passed on here, after either branch above has settled it.
    if (m_pEdgeProtectSlider)
        MP_UI_SetTMEdgeProtect(m_pEdgeProtectSlider->getValueRelative());
    // This choice comes from the engine and is no part of the chain settings, so its two buttons
    // are shown here but never recorded.
    const int prePost = MP_UI_GetFilmTypPrePost();
    setCheckedSilently(m_pFilmTypePreButton, prePost == 0);
    setCheckedSilently(m_pFilmTypePostButton, prePost != 0);

    // Structure detection.
    SetStructureTyp(c.structureType);
    SetStructureValues(c.structureSmooth, c.structureValues[0], c.structureValues[1], c.structureValues[2],
                       c.structureValues[3]);
    // Copied after the two calls above, so the session's memory stands whatever they left in the
    // array.
    for (int type = 0; type < 11; ++type)
        std::copy(std::begin(c.structureMemory[type]), std::end(c.structureMemory[type]), m_fStructureValues[type]);

    // Optimizer.
    setRelativeSilently(m_pOptimizerOpacitySlider, c.optimizerOpacity);
    for (int t = 0; t < 5; ++t) {
        setCheckedSilently(m_pOptimizerSwitches[t], c.optimizerOn[t]);
        m_OptimizerTrends[t].offset = c.optimizerTrend[t];
    }

    // Quality targets.
    for (int row = 0; row < 6; ++row)
        setRelativeSilently(m_pQualitySliders[row], c.quality[row]);
    // The quality sliders were set without signals, so the reset button has to be brought up to
    // date here.
    UpdateQualityResetButton();

    // Colour tones.
    for (int n = 0; n < 8; ++n)
        setCheckedSilently(m_pColorTonesButtons[n], c.colorTonesOn[n]);
    setRelativeSilently(m_pColorTonesOpacitySlider, c.colorTones[0]);
    setRelativeSilently(m_pColorTonesSaturationSlider, c.colorTones[1]);
    setRelativeSilently(m_pColorTonesHueSlider, c.colorTones[2]);
    UpdateColorTonesControls();

    // Painter switches.
    setCheckedSilently(m_pStencilActiveButton, c.stencilActive);
    setCheckedSilently(m_pSelectivePainterActiveButton, c.selectivePainterActive);

    // Must be cleared before the recording that follows, which would otherwise return at once.
    // That recording also replaces the graining and edge protection passed over on a project read.
    m_bShowingChainSettings = false;
    // What the panels show now (a control may hold a value only in its steps).
    recordChainSettings();
}

// Meant to run once: a second call would connect everything again and record each edit twice.
void HDRPostProcessingDockWidget::followChainSettingsEdits()
{
    // Every control whose value the session keeps records it when it
    // changes. Connected after the panels' own handlers, so what those set
    // beside the control is recorded with it.
    std::vector<HDRSlider *> sliders = {m_pGreyScaleColorSlider,      m_pGreyScaleIntensitySlider,
                                        m_pFilmTypeIntensitySlider,   m_pFilmTypeGrainingSlider,
                                        m_pEdgeProtectSlider,         m_pStructureSmoothingSlider,
                                        m_pOptimizerOpacitySlider,    m_pColorTonesOpacitySlider,
                                        m_pColorTonesSaturationSlider, m_pColorTonesHueSlider};
    sliders.insert(sliders.end(), std::begin(m_pStructureValueSliders), std::end(m_pStructureValueSliders));
    sliders.insert(sliders.end(), std::begin(m_pQualitySliders), std::end(m_pQualitySliders));
    // Qt calls slots in the order they were connected, so the trend's own handler has stored the
    // new offset by the time it is recorded.
    for (const SOptimizerTrend &trend : m_OptimizerTrends)
        sliders.push_back(trend.slider);
    std::vector<QAbstractButton *> buttons = {m_pPanoramaCheckBox, m_pStencilActiveButton,
                                              m_pSelectivePainterActiveButton};
    buttons.insert(buttons.end(), std::begin(m_pOptimizerSwitches), std::end(m_pOptimizerSwitches));
    buttons.insert(buttons.end(), std::begin(m_pColorTonesButtons), std::end(m_pColorTonesButtons));
    buttons.insert(buttons.end(), std::begin(m_pStructureTypeButtons), std::end(m_pStructureTypeButtons));
    auto record = [this] { recordChainSettings(); };
    // The lists may hold null pointers for controls that were not built; they are dropped here and
    // in the button loop below.
    for (HDRSlider *slider : sliders)
        if (slider)
            connect(slider, &HDRSlider::valueUpdated, this, record);
    for (QAbstractButton *button : buttons)
        if (button)
            connect(button, &QAbstractButton::toggled, this, record);
    if (m_pFilmTypeComboBox)
        connect(m_pFilmTypeComboBox, &QComboBox::currentIndexChanged, this, record);
    // Changes made elsewhere in the session reach the panels this way. The recording that follows
    // gives the session the controls' starting values, and its flag keeps that from coming back as
    // a change to show.
    connect(m_pSession, &CSession::chainSettingsChanged, this, &HDRPostProcessingDockWidget::showChainSettings);
    recordChainSettings();
}
