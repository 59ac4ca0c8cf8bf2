// The dock's section of a project file and of an undo point: the state of its
// panels under "PostProcessingDock/…" (the chain itself is stored by the
// window). Some values are written for every project but not read back; the
// load resets those controls instead.
#include "docks/HDRPostProcessingDockWidget.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSettings>

#include <algorithm>
#include <cmath>
#include <vector>

#include "docks/HDRPresetsDockWidget.h"
#include "engine/engine_settings.h"
#include "gui/CComboBox.h"
#include "gui/HDRCollapsible.h"
#include "gui/HDRSlider.h"
#include "gui/dock_host.h"
#include "session/session.h"

namespace {

const QString kGroup = QStringLiteral("PostProcessingDock/");

QString key(const char *name) { return kGroup + QString::fromLatin1(name); }

float relative(const HDRSlider *slider, float without = 0.0f)
{
    return slider ? slider->getValueRelative() : without;
}

bool checked(const QAbstractButton *button) { return button && button->isChecked(); }

// A number under the key; false when the key is missing or its value is no
// finite number (such a value counts as missing).
bool readNumber(const QSettings &settings, const QString &name, double *out)
{
    if (!settings.contains(name))
        return false;
    bool ok = false;
    const double value = settings.value(name).toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return false;
    *out = value;
    return true;
}

bool readBool(const QSettings &settings, const QString &name, bool *out)
{
    if (!settings.contains(name))
        return false;
    *out = settings.value(name).toBool();
    return true;
}

// Sets the slider from a relative value under the key when there is one.
void readSlider(const QSettings &settings, const char *name, HDRSlider *slider)
{
    double value = 0.0;
    if (slider && readNumber(settings, key(name), &value)) {
        const bool blocked = slider->blockSignals(true);
        slider->setValueRelative(float(value));
        slider->blockSignals(blocked);
    }
}

void setCheckedSilently(QAbstractButton *button, bool on)
{
    if (!button)
        return;
    const bool blocked = button->blockSignals(true);
    button->setChecked(on);
    button->blockSignals(blocked);
}

const char *const kColorTonesTypeKeys[8] = {"ColorTonesTyp1", "ColorTonesTyp2", "ColorTonesTyp3", "ColorTonesTyp4",
                                             "ColorTonesTyp5", "ColorTonesTyp6", "ColorTonesTyp7", "ColorTonesTyp8"};
// The keys of category buttons 1..6, in the buttons' order.
const char *const kFilterKeys[6] = {"EnhanceButton", "GeometryButton", "ExposureButton",
                                    "ColorizeButton", "SmoothButton",   "ArtisticButton"};

} // namespace

void HDRPostProcessingDockWidget::SaveProject(QSettings *project, const QString &)
{
    if (!project)
        return;
    QSettings &s = *project;
    s.setValue(key("ToneMapping"), m_pTonemappingSection && m_pTonemappingSection->isExpanded());
    s.setValue(key("PostProcess"), m_pPostProcessSection && m_pPostProcessSection->isExpanded());
    s.setValue(key("Radar"), m_pRadarSection && m_pRadarSection->isExpanded());
    for (int k = 0; k < 6; ++k)
        s.setValue(key(kFilterKeys[k]), checked(m_pCategoryButtons[k + 1]));
    s.setValue(key("MaskButton"), checked(m_pCategoryButtons[7]));
    s.setValue(key("PanoramaButton"), checked(m_pCategoryButtons[8]));
    s.setValue(key("ParnoramaMode"), checked(m_pPanoramaCheckBox));
    s.setValue(key("RadiusDisplay"), checked(m_pRadiusDisplayButton));
    s.setValue(key("GreyScaleColor"), relative(m_pGreyScaleColorSlider, 0.5f));
    s.setValue(key("GreyScaleSaturation"), relative(m_pGreyScaleIntensitySlider));
    s.setValue(key("FilmTyp"), m_pFilmTypeComboBox ? m_pFilmTypeComboBox->currentIndex() : 0);
    s.setValue(key("FilmTypPrePost"), MP_UI_GetFilmTypPrePost());
    s.setValue(key("FilmTypIntensitySlider"), relative(m_pFilmTypeIntensitySlider, 1.0f));
    s.setValue(key("FilmTypGrainingSlider"), relative(m_pFilmTypeGrainingSlider));
    s.setValue(key("TonemappingMultipleMode"), MP_UI_GetTonemappingMultipleMode());
    s.setValue(key("TonemappingEdgeProtectExponent"), relative(m_pEdgeProtectSlider));
    s.setValue(key("StructureDetectionTyp"), GetStructureTyp());
    s.setValue(key("StructureDetectionValueSmooth"), relative(m_pStructureSmoothingSlider));
    for (int i = 0; i < 4; ++i)
        s.setValue(kGroup + QStringLiteral("StructureDetectionValue%1").arg(i + 1),
                   relative(m_pStructureValueSliders[i]));
    for (int type = 0; type < 11; ++type)
        for (int i = 0; i < 4; ++i)
            s.setValue(kGroup + QStringLiteral("StructureDetectionRecoverTyp%1/Value%2").arg(type).arg(i + 1),
                       m_fStructureValues[type][i]);
    s.setValue(key("m_pOptimizeOpacitySlider"), relative(m_pOptimizerOpacitySlider));
    static const char *const optimizerNames[5] = {"DeNoise", "Gamma", "Contrast", "Color", "Sharpen"};
    for (int t = 0; t < 5; ++t)
        s.setValue(kGroup + QStringLiteral("Optimizer%1Checked").arg(QLatin1String(optimizerNames[t])),
                   checked(m_pOptimizerSwitches[t]));
    for (int t = 0; t < 5; ++t)
        s.setValue(kGroup + QStringLiteral("Optimizer%1Trend").arg(QLatin1String(optimizerNames[t])),
                   m_OptimizerTrends[t].offset);
    // Quality rows 0..5: denoise, brightness, brillance, colour, details, sharpen.
    s.setValue(key("m_pQualityDenoiseSlider"), relative(m_pQualitySliders[0], 0.5f));
    s.setValue(key("m_pQualityBrightnessSlider"), relative(m_pQualitySliders[1], 0.5f));
    s.setValue(key("m_pQualityBrillanceSlider"), relative(m_pQualitySliders[2], 0.5f));
    s.setValue(key("m_pQualityColorSlider"), relative(m_pQualitySliders[3], 0.5f));
    s.setValue(key("m_pQualityDetailsSlider"), relative(m_pQualitySliders[4], 0.5f));
    s.setValue(key("m_pQualitySharpenSlider"), relative(m_pQualitySliders[5], 0.5f));
    for (int n = 0; n < 8; ++n)
        s.setValue(key(kColorTonesTypeKeys[n]), checked(m_pColorTonesButtons[n]));
    s.setValue(key("ColorTonesSlider1"), relative(m_pColorTonesOpacitySlider));
    s.setValue(key("ColorTonesSlider2"), relative(m_pColorTonesSaturationSlider));
    s.setValue(key("ColorTonesSlider3"), relative(m_pColorTonesHueSlider));

    const std::vector<SStencilData> stencils =
        m_pSession ? m_pSession->painterRecords().stencils() : std::vector<SStencilData>();
    s.setValue(key("StencilAmount"), uint(stencils.size()));
    for (size_t i = 0; i < stencils.size(); ++i) {
        const SStencilData &d = stencils[i];
        const QString base = kGroup + QStringLiteral("Stencil%1/").arg(i);
        s.setValue(base + QStringLiteral("srcx"), d.dSrcX);
        s.setValue(base + QStringLiteral("srcy"), d.dSrcY);
        s.setValue(base + QStringLiteral("radius"), d.fRadius);
        s.setValue(base + QStringLiteral("opacity"), d.fOpacity);
        s.setValue(base + QStringLiteral("dstx"), d.dDstX);
        s.setValue(base + QStringLiteral("dsty"), d.dDstY);
        s.setValue(base + QStringLiteral("findbestmatch"), d.bFindBestMatch);
    }
    s.setValue(key("StencilActive"), checked(m_pStencilActiveButton));
    s.setValue(key("SelectivePainterActive"), checked(m_pSelectivePainterActiveButton));
    s.setValue(key("RadarActualX"), m_fRadarX);
    s.setValue(key("RadarActualY"), m_fRadarY);
    s.setValue(key("RadarMode"), m_iRadarMode);
    s.setValue(key("RadarLastX"), m_fRadarLastX);
    s.setValue(key("RadarLastY"), m_fRadarLastY);
    s.setValue(key("RadarLocked"), m_bRadarLocked);
}

void HDRPostProcessingDockWidget::LoadProject(QSettings *project, const QString &)
{
    if (!project)
        return;
    const QSettings &s = *project;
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
    if (readBool(s, key("MaskButton"), &on))
        setCheckedSilently(m_pCategoryButtons[7], on);
    setCheckedSilently(m_pCategoryButtons[8], flag("PanoramaButton"));
    updateFilterList();

    // Panorama mode and radius display.
    on = false;
    readBool(s, key("ParnoramaMode"), &on);
    setCheckedSilently(m_pPanoramaCheckBox, on);
    MP_UI_SetPanoramaMode(on ? 1 : 0);
    on = false;
    readBool(s, key("RadiusDisplay"), &on);
    setCheckedSilently(m_pRadiusDisplayButton, on);
    MP_UI_SetRadiusDisplay(on ? 1 : 0);

    // Grey conversion: both values or the neutral filter.
    double colour = 0.5, saturation = 0.0;
    double storedColour = 0.0, storedSaturation = 0.0;
    if (readNumber(s, key("GreyScaleColor"), &storedColour) &&
        readNumber(s, key("GreyScaleSaturation"), &storedSaturation)) {
        colour = storedColour;
        saturation = storedSaturation;
    }
    if (m_pGreyScaleColorSlider && m_pGreyScaleIntensitySlider) {
        const bool b1 = m_pGreyScaleColorSlider->blockSignals(true);
        const bool b2 = m_pGreyScaleIntensitySlider->blockSignals(true);
        m_pGreyScaleColorSlider->setValueRelative(float(colour));
        m_pGreyScaleIntensitySlider->setValueRelative(float(saturation));
        UpdateGreyFilterResetButton();
        m_pGreyScaleColorSlider->blockSignals(b1);
        m_pGreyScaleIntensitySlider->blockSignals(b2);
    }
    HDRPresetsDockWidget *presets = reachPresets();
    if (presets)
        presets->setGreyScale(relative(m_pGreyScaleColorSlider, float(colour)),
                              relative(m_pGreyScaleIntensitySlider, float(saturation)));

    // Film type: always none after a load; light effect and edge protection
    // back to their defaults.
    if (m_pFilmTypeComboBox) {
        const bool blocked = m_pFilmTypeComboBox->blockSignals(true);
        m_pFilmTypeComboBox->setCurrentIndex(0);
        m_pFilmTypeComboBox->blockSignals(blocked);
    }
    const int filmType = getFilmTypeIndex();
    if (presets)
        presets->setFilmType(filmType);
    if (m_pFilmTypeResetButton)
        m_pFilmTypeResetButton->setEnabled(filmType != 0);
    if (m_pFilmTypeGrainingSlider) {
        m_pFilmTypeGrainingSlider->setDefaultValueRelative(filmTypeGrainStrength(filmType));
        m_pFilmTypeGrainingSlider->resetToDefault();
    }
    MP_UI_SetTonemappingMultipleMode(0);
    if (m_pEdgeProtectSlider)
        m_pEdgeProtectSlider->resetToDefault();
    ShowTonemappingMultipleMode();
    if (m_pEdgeProtectSlider)
        MP_UI_SetTMEdgeProtect(m_pEdgeProtectSlider->getValueRelative());

    // Film-type placement: 0 before the chain, anything else after it.
    double placement = 1.0;
    readNumber(s, key("FilmTypPrePost"), &placement);
    const int prePost = placement == 0.0 ? 0 : 1;
    MP_UI_SetFilmTypPrePost(prePost);
    setCheckedSilently(m_pFilmTypePreButton, prePost == 0);
    setCheckedSilently(m_pFilmTypePostButton, prePost != 0);

    // Structure detection back to none.
    SetStructureTyp(0);
    SetStructureValues(0.25f, 1.0f, 1.0f, 1.0f, 1.0f);

    // Quality sliders (rows: denoise, brightness, brillance, colour, details,
    // sharpen); each only when stored.
    static const char *const qualityKeys[6] = {"m_pQualityDenoiseSlider", "m_pQualityBrightnessSlider",
                                               "m_pQualityBrillanceSlider", "m_pQualityColorSlider",
                                               "m_pQualityDetailsSlider", "m_pQualitySharpenSlider"};
    for (int row = 0; row < 6; ++row)
        readSlider(s, qualityKeys[row], m_pQualitySliders[row]);
    UpdateQualityResetButton();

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
        const bool expert = hasExpert && hasFinish ? expertOn && !finishOn : hasExpert ? expertOn : !finishOn;
        m_pExpertButton->setChecked(expert);
        m_pFinishButton->setChecked(!expert);
    }
    SetupDockWidgetByMode();

    // Colour tones.
    for (int n = 0; n < 8; ++n)
        if (readBool(s, key(kColorTonesTypeKeys[n]), &on))
            setCheckedSilently(m_pColorTonesButtons[n], on);
    readSlider(s, "ColorTonesSlider1", m_pColorTonesOpacitySlider);
    readSlider(s, "ColorTonesSlider2", m_pColorTonesSaturationSlider);
    readSlider(s, "ColorTonesSlider3", m_pColorTonesHueSlider);
    UpdateColorTonesControls();

    // Stencils: each one starts from the default record; at most the
    // painter's slots are read.
    if (m_pSession) {
        m_pSession->painterRecords().clearStencils();
        std::vector<SStencilData> stencils;
        double amount = 0.0;
        readNumber(s, key("StencilAmount"), &amount);
        const int count = int(std::clamp(amount, 0.0, double(kStencilSlots)));
        for (int i = 0; i < count; ++i) {
            const QString base = kGroup + QStringLiteral("Stencil%1/").arg(i);
            SStencilData d;
            double v = 0.0;
            if (readNumber(s, base + QStringLiteral("srcx"), &v))
                d.dSrcX = double(float(v));
            if (readNumber(s, base + QStringLiteral("srcy"), &v))
                d.dSrcY = double(float(v));
            if (readNumber(s, base + QStringLiteral("radius"), &v))
                d.fRadius = float(v);
            if (readNumber(s, base + QStringLiteral("opacity"), &v))
                d.fOpacity = float(v);
            if (readNumber(s, base + QStringLiteral("dstx"), &v))
                d.dDstX = double(float(v));
            if (readNumber(s, base + QStringLiteral("dsty"), &v))
                d.dDstY = double(float(v));
            readBool(s, base + QStringLiteral("findbestmatch"), &d.bFindBestMatch);
            stencils.push_back(d);
        }
        m_pSession->painterRecords().setStencils(stencils);
    }

    // Painter switches.
    if (readBool(s, key("StencilActive"), &on)) {
        setCheckedSilently(m_pStencilActiveButton, on);
        MP_UI_SetStencilActive(checked(m_pStencilActiveButton) ? 1 : 0);
    }
    if (readBool(s, key("SelectivePainterActive"), &on)) {
        setCheckedSilently(m_pSelectivePainterActiveButton, on);
        MP_UI_SetSelectivePainterActive(checked(m_pSelectivePainterActiveButton) ? 1 : 0);
    }
}
