// The post-processing dock's fixed look panels: the colour tones with their
// presets and colours (read by the chain's toning stage), the grey conversion
// with its colour filter presets, the light effect, the film-type slots and
// the optimizer type's recompute.
#include "docks/HDRPostProcessingDockWidget.h"
#include "session/session.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <iostream>

#include "docks/HDRPresetsDockWidget.h"
#include "engine/engine_settings.h"
#include "gui/CComboBox.h"
#include "gui/HDRCollapsible.h"
#include "gui/HDRSlider.h"
#include "gui/style_sheets.h"
#include "gui/dock_host.h"
#include "gui/style_theme.h"
#include "gui/theme_icons.h"
#include "pipeline/CPostProcessing.h"
#include "gui/window_parts.h"

namespace {

// Gives null without a host and also when the host's presets dock is missing or of another class.
// Callers test the result and simply skip the presets part.
HDRPresetsDockWidget *presetsDockOf(const IDockHost *host)
{
    return host ? qobject_cast<HDRPresetsDockWidget *>(host->presetsDock()) : nullptr;
}

// The six hue anchors of the tone colours; the floor component is 0.1.
constexpr float kToneAnchors[6][3] = {
    {1.0f, 0.1f, 0.1f}, {1.0f, 1.0f, 0.1f}, {0.1f, 1.0f, 0.1f},
    {0.1f, 1.0f, 1.0f}, {0.1f, 0.1f, 1.0f}, {1.0f, 0.1f, 1.0f},
};

// The colour at hue h (0..1) between the anchors, in single precision.
void toneColorAt(float h, float out[3])
{
    // Splits the hue circle into six segments. For h = 0.25, x is 1.5, so i = 1 and f = 0.5:
    // halfway between yellow and green, which gives 0.55, 1.0, 0.1.
    const float x = 6.0f * h;
    // floor and not a plain cast, so that f stays between 0 and 1 for a negative hue as well.
    const int i = int(std::floor(x));
    const float f = x - float(i);
    // The doubled modulo keeps the index within 0 to 5 even when i is negative. At h = 1, i is 6
    // and wraps to anchor 0 with f = 0, so both ends of the hue range give the same red.
    const float *a = kToneAnchors[((i % 6) + 6) % 6];
    const float *b = kToneAnchors[(((i + 1) % 6) + 6) % 6];
    for (int c = 0; c < 3; ++c)
        out[c] = f * b[c] + (1.0f - f) * a[c];
}

// Opacity, saturation and hue of the type presets 1..8 (relative values).
constexpr float kTonePresets[8][3] = {
    {0.5f, 0.5f, 0.0556f}, {0.75f, 0.75f, 0.65f}, {0.5f, 0.4f, 0.3f}, {0.5f, 0.6f, 0.5f},
    {0.4f, 0.6f, 0.4f},    {0.6f, 0.4f, 0.75f},   {0.5f, 0.4f, 0.16f}, {0.5f, 0.35f, 0.0f},
};

// Colour (relative hue) and saturation of the colour filter buttons: reset,
// white, red, orange, yellow, green, cyan, blue, purple. 0.333 is the stored
// constant, not a third.
constexpr float kColorFilters[9][2] = {
    {0.5f, 0.0f},         {0.5f, 0.0f},          {0.0f, 0.333f},        {1.0f / 12.0f, 0.333f}, {1.0f / 6.0f, 0.333f},
    {1.0f / 3.0f, 0.333f}, {0.5f, 0.333f},        {2.0f / 3.0f, 0.333f}, {5.0f / 6.0f, 0.333f},
};

} // namespace

// ------------------------------------------------------------ look changes

void HDRPostProcessingDockWidget::lookChanged()
{
    // Common last step of the handlers for tones, grey conversion, light effect and film type.
    // Preview calculation stops before the run is requested, and the presets are refreshed after
    // the request. Handlers must have stored their new values before they call this.
    HDRPresetsDockWidget *presets = presetsDockOf(m_pHost);
    if (presets)
        presets->stopPreviewCalculation();
    requestRun();
    if (presets)
        presets->refreshPresets(true);
}

// ------------------------------------------------------------ colour tones

void HDRPostProcessingDockWidget::InitializeColorTones()
{
    // The three tone sliders differ in title, unit, range and groove colours alone. Sharing one
    // builder also gives them the same change handler.
    auto makeSlider = [this](const QString &title, const char *unit, int maximum, const char *stops) {
        auto *slider = new HDRSlider(this, title, tr("-"), tr("+"), QString::fromLatin1(unit), 0, maximum, 10, 1,
                                     false, QString::fromLatin1(stops), false);
        slider->setSpinBoxVisible(false);
        slider->setFontSizes(14, 0, 11, 11);
        slider->setValueRelative(0.0f);
        slider->innerSlider()->setKeyInterval(400.0);
        slider->setVisible(true);
        // Connected after the start value is set, so building the panel does not request a run.
        connect(slider, &HDRSlider::valueUpdated, this, &HDRPostProcessingDockWidget::ColorTonesChanged);
        return slider;
    };
    const char *grey = "stop:0.0 #3f3f3f, stop:1.0 #bfbfbf";
    m_pColorTonesOpacitySlider = makeSlider(tr("Deckkraft"), "%", 100, grey);
    m_pColorTonesOpacitySlider->setToolTip(GUI::ToolTipText(tr("tooltip ColorTones Deckkraft Slider")));
    m_pColorTonesSaturationSlider = makeSlider(tr("Sättigung"), "%", 100, grey);
    m_pColorTonesSaturationSlider->setToolTip(GUI::ToolTipText(tr("tooltip ColorTones Saturation Slider")));
    // The hue slider covers the full circle, so a relative value of 0.65 stands for 234°.
    m_pColorTonesHueSlider =
        makeSlider(tr("Farbton"), "°", 360,
                   "stop:0.0 #ff0000, stop:0.16 #ffff00, stop:0.33 #00ff00, stop:0.5 #00ffff, stop:0.66 #0000ff, "
                   "stop:0.83 #ff00ff, stop:1.0 #ff00ff");
    m_pColorTonesHueSlider->setToolTip(GUI::ToolTipText(tr("tooltip ColorTones Angle Slider")));

    m_pColorTonesSection = new HDRCollapsible(this);
    m_pMainLayout->addWidget(m_pColorTonesSection);
    m_pColorTonesSection->setTitle(tr("Farbtonungen"));
    m_pColorTonesSection->setFixedWidth(258);
    m_pColorTonesSection->setStyleSheet(QStringLiteral("padding-top: 0px;"));
    m_pColorTonesSection->setToolTip(GUI::ToolTipText(tr("tooltip Farbtonungen Groupbox")));
    // The tooltip must already be set at this point, as it is moved from the section to its
    // header.
    m_pColorTonesSection->moveToolTipToHeader();

    auto *row = new QHBoxLayout();
    m_pColorTonesSection->addLayout(row);
    auto makeButton = [this, row](const QString &icon, const QString &toolTip, bool checkable) {
        auto *button = new QPushButton(this);
        button->setIcon(GUI::ThemeIcon(icon));
        button->setFixedSize(18, 18);
        button->setCheckable(checkable);
        button->setToolTip(GUI::ToolTipText(toolTip));
        row->addWidget(button);
        m_pColorTonesSection->addHideWidget(button);
        // Reset and tone buttons share one slot, which tells them apart by sender. It listens to
        // clicked and not to toggled, because the slot changes the check states itself and would
        // otherwise trigger itself again.
        connect(button, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::colortonesButtonClicked);
        return button;
    };
    m_pColorTonesResetButton = makeButton(QStringLiteral("FarbfilterToDefault"), tr("Tooltip ColorTones Reset"), false);
    m_pColorTonesResetButton->setEnabled(false);
    static const char *const toneTips[8] = {
        QT_TR_NOOP("Tooltip Colortones 1"), QT_TR_NOOP("Tooltip Colortones 2"), QT_TR_NOOP("Tooltip Colortones 3"),
        QT_TR_NOOP("Tooltip Colortones 4"), QT_TR_NOOP("Tooltip Colortones 5"), QT_TR_NOOP("Tooltip Colortones 6"),
        QT_TR_NOOP("Tooltip Colortones 7"), QT_TR_NOOP("Tooltip Colortones 8")};
    for (int n = 1; n <= 8; ++n)
        m_pColorTonesButtons[n - 1] = makeButton(QStringLiteral("Farbtonung%1").arg(n), tr(toneTips[n - 1]), true);

    m_pColorTonesSection->addSpacing(8);
    m_pColorTonesSection->addWidget(m_pColorTonesHueSlider);
    m_pColorTonesSection->addSpacing(4);
    m_pColorTonesSection->addWidget(m_pColorTonesSaturationSlider);
    m_pColorTonesSection->addSpacing(4);
    m_pColorTonesSection->addWidget(m_pColorTonesOpacitySlider);
    // Comes last because it reads the buttons and changes the sliders and the section. With
    // nothing checked yet, it leaves the sliders and the reset button disabled.
    UpdateColorTonesControls();
}

int HDRPostProcessingDockWidget::GetColorTonesType() const
{
    // The checked button is itself the stored setting; there is no separate variable. The slot
    // checks one button at a time, so the downward scan would make a difference just if several
    // were checked, and then the highest number would win.
    for (int n = 8; n >= 1; --n)
        if (m_pColorTonesButtons[n - 1] && m_pColorTonesButtons[n - 1]->isChecked())
            return n;
    return 0;
}

float HDRPostProcessingDockWidget::GetColorTonesOpacity() const
{
    return m_pColorTonesOpacitySlider ? m_pColorTonesOpacitySlider->getValueRelative() : 0.0f;
}

float HDRPostProcessingDockWidget::GetColorTonesSaturation() const
{
    return m_pColorTonesSaturationSlider ? m_pColorTonesSaturationSlider->getValueRelative() : 0.0f;
}

// Returns the colour at the chosen hue and its counterpart half a circle away. Output pointers may
// be null for values the caller does not need.
void HDRPostProcessingDockWidget::GetColorTonesColors(float *r1, float *g1, float *b1, float *r2, float *g2,
                                                      float *b2) const
{
    const float h = m_pColorTonesHueSlider ? m_pColorTonesHueSlider->getValueRelative() : 0.0f;
    float h2 = h + 0.5f;
    // Brings the second hue back into 0 to 1: h = 0.65 gives 1.15 and so about 0.15. A sum of
    // exactly 1.0 is left alone, since toneColorAt maps it to the same red as 0.
    if (h2 > 1.0f)
        h2 -= 1.0f;
    float c1[3], c2[3];
    toneColorAt(h, c1);
    toneColorAt(h2, c2);
    float *outs[6] = {r1, g1, b1, r2, g2, b2};
    const float values[6] = {c1[0], c1[1], c1[2], c2[0], c2[1], c2[2]};
    for (int i = 0; i < 6; ++i)
        if (outs[i])
            *outs[i] = values[i];
}

void HDRPostProcessingDockWidget::NormalizeToneColor(float r, float g, float b, float saturation, float *outR,
                                                     float *outG, float *outB)
{
    // Saturation acts as an exponent. Near 0 it pulls all channels towards 1 and so towards grey,
    // near 1 it keeps their ratios. The added 0.01 keeps the exponent above zero: pow(0, 0) is 1,
    // which would turn black into white. Channels must not be negative, as pow has no real result
    // for them here.
    const float p = saturation + 0.01f;
    const float rp = std::pow(r, p), gp = std::pow(g, p), bp = std::pow(b, p);
    // The floor keeps black (and any colour of length 0) from dividing by zero.
    const float n = 1.0f / std::max(std::sqrt(rp * rp + gp * gp + bp * bp), 0.001f);
    if (outR)
        *outR = n * rp;
    if (outG)
        *outG = n * gp;
    if (outB)
        *outB = n * bp;
}

void HDRPostProcessingDockWidget::colortonesButtonClicked()
{
    // Qt has already toggled a checkable button when clicked arrives. All buttons are therefore
    // cleared first and the chosen one is checked again below, so clicking the active tone keeps
    // it and sets its preset values anew.
    QObject *from = sender();
    for (QPushButton *button : m_pColorTonesButtons)
        if (button)
            button->setChecked(false);
    // The order opacity, saturation, hue has to match the columns of kTonePresets, as both are
    // read with the same index.
    HDRSlider *sliders[3] = {m_pColorTonesOpacitySlider, m_pColorTonesSaturationSlider, m_pColorTonesHueSlider};
    // Reset leaves no button checked, which makes the type 0, and sets all three sliders to 0.
    if (from && from == m_pColorTonesResetButton) {
        for (HDRSlider *slider : sliders)
            if (slider)
                slider->setValueRelative(0.0f);
    }
    for (int n = 1; n <= 8; ++n) {
        if (!from || from != m_pColorTonesButtons[n - 1])
            continue;
        // Type 2, for example, sets 75 % opacity, 75 % saturation and a hue of 0.65.
        for (int k = 0; k < 3; ++k)
            if (sliders[k])
                sliders[k]->setValueRelative(kTonePresets[n - 1][k]);
        m_pColorTonesButtons[n - 1]->setChecked(true);
    }
    // The slider's own reset returns to the preset chosen.
    for (HDRSlider *slider : sliders)
        if (slider)
            slider->setDefaultValueRelative(slider->getValueRelative());
    // Runs after buttons and sliders have their final state, because it derives both the enabled
    // state and the saturation groove from them.
    UpdateColorTonesControls();
    lookChanged();
}

void HDRPostProcessingDockWidget::ColorTonesChanged()
{
    // A moved slider keeps the chosen tone and its defaults. The controls still need the update,
    // since a new hue changes the colours of the saturation groove.
    UpdateColorTonesControls();
    lookChanged();
}

void HDRPostProcessingDockWidget::UpdateColorTonesControls()
{
    const bool any = GetColorTonesType() > 0;
    // The casts give the three pointers one common type, which the braced list needs.
    for (QWidget *w : {static_cast<QWidget *>(m_pColorTonesOpacitySlider),
                       static_cast<QWidget *>(m_pColorTonesSaturationSlider),
                       static_cast<QWidget *>(m_pColorTonesHueSlider)}) {
        if (!w)
            continue;
        // Inside the collapsible section the sliders stay in place and are just greyed out.
        // Without a section they are hidden altogether.
        if (m_pColorTonesSection)
            w->setEnabled(any);
        else
            w->setVisible(any);
    }
    if (m_pColorTonesResetButton) {
        if (m_pColorTonesSection)
            m_pColorTonesResetButton->setEnabled(any);
        else
            m_pColorTonesResetButton->setVisible(any);
    }
    // Done even when no tone is active, so the groove matches the hue slider at all times.
    UpdateColorTonesGradient();
}

void HDRPostProcessingDockWidget::UpdateColorTonesGradient()
{
    if (!m_pColorTonesSaturationSlider)
        return;
    float r = 0.0f, g = 0.0f, b = 0.0f;
    // The groove shows the first tone colour, so the counterpart is not asked for.
    GetColorTonesColors(&r, &g, &b, nullptr, nullptr, nullptr);
    float sat[3], grey[3];
    // The two ends of the groove are the same colour at saturation 1 and 0, calculated as
    // NormalizeToneColor does for other values. The slider thus previews what its range does to
    // the current hue.
    NormalizeToneColor(r, g, b, 1.0f, &sat[0], &sat[1], &sat[2]);
    NormalizeToneColor(r, g, b, 0.0f, &grey[0], &grey[1], &grey[2]);
    auto hex = [](const float c[3]) {
        // The channels have a length of 1 together, so none exceeds 1 and the products stay within
        // 0 to 255. At hue 0 the right end becomes 252, 24, 24 and the left end 149, 146, 146.
        return ScaledColorToHex(int(c[0] * 255.0f), int(c[1] * 255.0f), int(c[2] * 255.0f), 1.0f);
    };
    m_pColorTonesSaturationSlider->setGrooveGradient(QStringLiteral("stop:0.0 #") + hex(grey) +
                                                     QStringLiteral(", stop:1.0 #") + hex(sat));
}

void HDRPostProcessingDockWidget::optimizeTypComboBoxChanged(int)
{
    std::cout << "HDRPostProcessingDockWidget::optimizeTypComboBoxChanged()" << std::endl;
    // Requests the run directly and not through lookChanged, so the preset previews are neither
    // stopped nor refreshed here. The index argument is ignored.
    requestRun();
}

// ------------------------------------------------------------ new project

void HDRPostProcessingDockWidget::ResetLookSettings()
{
    // Colour tones as built: no tone, the sliders and their defaults at 0.
    for (QPushButton *button : m_pColorTonesButtons)
        if (button)
            button->setChecked(false);
    // Sets every look panel below back to its built state. lookChanged is not called on the way,
    // so this function does not ask for a preview refresh.
    for (HDRSlider *slider : {m_pColorTonesOpacitySlider, m_pColorTonesSaturationSlider, m_pColorTonesHueSlider})
        if (slider) {
            // The default goes back as well, since a tone button may have moved it to its preset.
            // Otherwise the slider's own reset would return to the old tone.
            slider->setDefaultValueRelative(0.0f);
            slider->setValueRelative(0.0f);
        }
    UpdateColorTonesControls();

    // Grey conversion neutral, as built.
    if (m_pGreyScaleColorSlider)
        m_pGreyScaleColorSlider->setValueRelative(0.5f);
    if (m_pGreyScaleIntensitySlider)
        m_pGreyScaleIntensitySlider->resetToDefault();
    UpdateGreyFilterResetButton();
    // The presets dock is told directly because GreyScaleChanged, which normally does so, would
    // also call lookChanged. The fallbacks 0.5 and 0 are the neutral values.
    if (HDRPresetsDockWidget *presets = presetsDockOf(m_pHost))
        presets->setGreyScale(m_pGreyScaleColorSlider ? m_pGreyScaleColorSlider->getValueRelative() : 0.5f,
                              m_pGreyScaleIntensitySlider ? m_pGreyScaleIntensitySlider->getValueRelative() : 0.0f);

    // No film type.
    if (m_pFilmTypeComboBox) {
        // Keeps the combo from reporting the change, which could otherwise lead to
        // filmTypIndexChanged and its lookChanged. The blocker ends with this block.
        const QSignalBlocker blocker(m_pFilmTypeComboBox);
        m_pFilmTypeComboBox->setCurrentIndex(0);
    }
    // Called explicitly because the signal was blocked, and also when row 0 was already current,
    // so that the film sliders return to their defaults in either case.
    handleFilmTypIndexChanged();
}

// ------------------------------------------------------------ grey conversion

void HDRPostProcessingDockWidget::InitializeGreyConversion()
{
    auto *group = new QGroupBox(tr("Grauwandlung"), this);
    group->setMinimumWidth(258);
    group->setMaximumWidth(258);
    m_pMainLayout->addWidget(group);
    auto *groupLayout = new QVBoxLayout(group);
    auto *row = new QHBoxLayout();
    groupLayout->addLayout(row);
    m_pGreyConversionPanel = group;

    // Icons, tooltips and the rows of kColorFilters share one index, with the reset button at 0. A
    // new filter needs an entry in all three, and the fixed count of nine has to follow.
    const char *icons[9] = {"FarbfilterToDefault", "Farbfilter_weiss", "Farbfilter_rot",
                            "Farbfilter_orange",   "Farbfilter_gelb",  "Farbfilter_grun",
                            "Farbfilter_cyan",     "Farbfilter_blau",  "Farbfilter_violett"};
    const char *tips[9] = {QT_TR_NOOP("Tooltip Farbfilter Reset"), QT_TR_NOOP("Tooltip Farbfilter weiss"),
                           QT_TR_NOOP("Tooltip Farbfilter rot"),   QT_TR_NOOP("Tooltip Farbfilter orange"),
                           QT_TR_NOOP("Tooltip Farbfilter gelb"),  QT_TR_NOOP("Tooltip Farbfilter grun"),
                           QT_TR_NOOP("Tooltip Farbfilter cyan"),  QT_TR_NOOP("Tooltip Farbfilter blau"),
                           QT_TR_NOOP("Tooltip Farbfilter violett")};
    for (int i = 0; i < 9; ++i) {
        auto *button = new QPushButton(this);
        row->addWidget(button);
        button->setToolTip(GUI::ToolTipText(tr(tips[i])));
        button->setIcon(GUI::ThemeIcon(icons[i]));
        button->setFixedSize(18, 18);
        connect(button, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::farbfilterButtonClicked);
        m_pColorFilterButtons[i] = button;
    }
    m_pColorFilterButtons[0]->setCheckable(false);
    // The panel starts neutral, so there is nothing to reset. UpdateGreyFilterResetButton switches
    // the button from here on.
    m_pColorFilterButtons[0]->setEnabled(false);

    m_pGreyScaleColorSlider = new HDRSlider(
        this, tr("Farbton"), tr("-180°"), tr("180°"), QStringLiteral("°"), 0, 360, 10, 1, false,
        QStringLiteral("stop:0.0 #ff0000, stop:0.16 #ffff00, stop:0.33 #00ff00, stop:0.5 #00ffff, stop:0.66 #0000ff, "
                       "stop:0.83 #ff00ff, stop:1.0 #ff0000"),
        false);
    m_pGreyScaleColorSlider->setToolTip(GUI::ToolTipText(tr("tooltip Greyscale Farbton Slider")));
    // The neutral position is the middle of the range, labelled from -180° to 180°. It is set
    // before the signals are connected, so building the panel starts no run.
    m_pGreyScaleColorSlider->setValueRelative(0.5f);
    m_pGreyScaleColorSlider->innerSlider()->setKeyInterval(400.0);
    // The range reaches 300 %, so the 0.333 of the colour filters stands for 99.9 %, close to
    // normal strength.
    m_pGreyScaleIntensitySlider =
        new HDRSlider(this, tr("Intensität"), tr("schwach"), tr("stark"), QStringLiteral("%"), 0, 300, 10, 1, false,
                      QStringLiteral("stop:0 #7f7f7f, stop:1 #ffffff"), false);
    m_pGreyScaleIntensitySlider->setToolTip(GUI::ToolTipText(tr("tooltip Greyscale Intensity Slider")));
    // The default has to be set first, because resetToDefault copies it into the value.
    // ResetLookSettings relies on this default later.
    m_pGreyScaleIntensitySlider->setDefaultValueRelative(0.0f);
    m_pGreyScaleIntensitySlider->resetToDefault();
    m_pGreyScaleIntensitySlider->innerSlider()->setKeyInterval(400.0);
    connect(m_pGreyScaleColorSlider, &HDRSlider::valueUpdated, this,
            &HDRPostProcessingDockWidget::greyScaleColorSliderChanged);
    connect(m_pGreyScaleIntensitySlider, &HDRSlider::valueUpdated, this,
            &HDRPostProcessingDockWidget::greyScaleIntensitySliderChanged);
    groupLayout->addWidget(m_pGreyScaleColorSlider);
    groupLayout->addWidget(m_pGreyScaleIntensitySlider);
    // Built hidden; showing the panel is left to other code.
    group->hide();
}

void HDRPostProcessingDockWidget::farbfilterButtonClicked()
{
    QObject *from = sender();
    // Finds the button's index and sets both sliders from the table. Orange, index 3, gives a hue
    // of 1/12 of the circle, 30°, and an intensity of 0.333. Reset and white both set the neutral
    // pair.
    for (int i = 0; i < 9; ++i) {
        if (!from || from != m_pColorFilterButtons[i])
            continue;
        if (m_pGreyScaleColorSlider)
            m_pGreyScaleColorSlider->setValueRelative(kColorFilters[i][0]);
        if (m_pGreyScaleIntensitySlider)
            m_pGreyScaleIntensitySlider->setValueRelative(kColorFilters[i][1]);
        break;
    }
    // One call after both sliders are set, so hue and intensity reach the chain together. An
    // unknown sender changes no slider, but the current values are still passed on.
    GreyScaleChanged();
}

void HDRPostProcessingDockWidget::UpdateGreyFilterResetButton()
{
    if (!m_pColorFilterButtons[0] || !m_pGreyScaleColorSlider || !m_pGreyScaleIntensitySlider)
        return;
    // Slider values are floats and may miss the exact number slightly, hence the tolerance of
    // 0.001. Both must be neutral: a changed hue at intensity 0 still enables the reset.
    const bool neutral = std::fabs(m_pGreyScaleColorSlider->getValueRelative() - 0.5f) < 0.001f &&
                         std::fabs(m_pGreyScaleIntensitySlider->getValueRelative()) < 0.001f;
    m_pColorFilterButtons[0]->setEnabled(!neutral);
}

void HDRPostProcessingDockWidget::GreyScaleChanged()
{
    UpdateGreyFilterResetButton();
    // Both sliders are read afresh, whichever one moved, which is why the two slider slots below
    // can share this method. A missing slider counts as neutral.
    const float colour = m_pGreyScaleColorSlider ? m_pGreyScaleColorSlider->getValueRelative() : 0.5f;
    const float saturation = m_pGreyScaleIntensitySlider ? m_pGreyScaleIntensitySlider->getValueRelative() : 0.0f;
    if (HDRPresetsDockWidget *presets = presetsDockOf(m_pHost))
        presets->setGreyScale(colour, saturation);
    // The chain receives the values before lookChanged requests the run, so that run can work with
    // them. Without a chain the presets dock is still informed.
    if (m_pCurrentPostProcessing) {
        m_pCurrentPostProcessing->SetGreyScaleColor(colour);
        m_pCurrentPostProcessing->SetGreyScaleSaturation(saturation);
    }
    lookChanged();
}

void HDRPostProcessingDockWidget::greyScaleColorSliderChanged() { GreyScaleChanged(); }

void HDRPostProcessingDockWidget::greyScaleIntensitySliderChanged() { GreyScaleChanged(); }

// ------------------------------------------------------------ light effect

void HDRPostProcessingDockWidget::InitializeMultipleTonemapping()
{
    auto *group = new QGroupBox(tr("Lichtwirkung"), this);
    group->setMinimumWidth(258);
    group->setMaximumWidth(258);
    group->setToolTip(GUI::ToolTipText(tr("tooltip Lichtwirkung im Tonemapping")));
    m_pMainLayout->addWidget(group);
    auto *groupLayout = new QVBoxLayout(group);
    auto *row = new QHBoxLayout();
    groupLayout->addLayout(row);
    m_pLightEffectPanel = group;

    const char *texts[3] = {QT_TR_NOOP("Tageslicht"), QT_TR_NOOP("Dämmerung"), QT_TR_NOOP("Nacht")};
    const char *tips[3] = {QT_TR_NOOP("tooltip Lichtwirkung Tageslicht"), QT_TR_NOOP("tooltip Lichtwirkung Dämmerung"),
                           QT_TR_NOOP("tooltip Lichtwirkung Nacht")};
    for (int i = 0; i < 3; ++i) {
        auto *button = new QPushButton(this);
        row->addWidget(button);
        button->setText(tr(texts[i]));
        button->setToolTip(GUI::ToolTipText(tr(tips[i])));
        button->setFixedHeight(20);
        button->setCheckable(true);
        // Daylight is active at the start. The buttons belong to no exclusive group;
        // tonemappingMultipleButtonClicked makes sure that one stays checked.
        button->setChecked(i == 0);
        connect(button, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::tonemappingMultipleButtonClicked);
        m_pLightEffectButtons[i] = button;
    }

    m_pEdgeProtectSlider = new HDRSlider(this, tr("Detailschutz"), tr("-"), tr("+"), QStringLiteral("%"), 0, 100, 10,
                                         1, false, QStringLiteral("stop:0 #7f7f7f, stop:1 #2f2f2f"), false);
    groupLayout->addWidget(m_pEdgeProtectSlider);
    m_pEdgeProtectSlider->setToolTip(GUI::ToolTipText(tr("tooltip TM Detailschutz Slider")));
    m_pEdgeProtectSlider->setDefaultValueRelative(0.0f);
    // The value is set before the slot is connected, so the engine hears nothing of it yet. The
    // calls at the end of this method make up for that.
    m_pEdgeProtectSlider->resetToDefault();
    m_pEdgeProtectSlider->innerSlider()->setKeyInterval(400.0);
    connect(m_pEdgeProtectSlider, &HDRSlider::valueUpdated, this,
            &HDRPostProcessingDockWidget::tonemappingEdgeProtectSliderClicked);

    // Passes the start state to the engine settings. The buttons must exist and be checked by now,
    // and the slider must have its value.
    ApplyTonemappingMultipleMode();
    MP_UI_SetTMEdgeProtect(m_pEdgeProtectSlider->getValueRelative());
    m_pEdgeProtectSlider->hide();
    group->hide();
}

void HDRPostProcessingDockWidget::tonemappingMultipleButtonClicked()
{
    // The old mode is remembered so that a click without effect costs no run. Clicking the active
    // button is such a case: Qt unchecks it, the loop checks it again and the mode stays the same.
    const int before = MP_UI_GetTonemappingMultipleMode();
    QObject *from = sender();
    bool known = false;
    // Determined before any button is touched, because the next loop would uncheck all three for
    // an unknown sender.
    for (QPushButton *button : m_pLightEffectButtons)
        known = known || (from && from == button);
    // A sender that is none of the three leaves the buttons as they are.
    if (known)
        for (QPushButton *button : m_pLightEffectButtons)
            if (button)
                button->setChecked(button == from);
    // Must follow the update of the buttons; the comparison below then sees the new mode.
    ApplyTonemappingMultipleMode();
    if (MP_UI_GetTonemappingMultipleMode() == before)
        return;
    lookChanged();
}

// ------------------------------------------------------------ film type

void HDRPostProcessingDockWidget::filmTypResetButtonClicked()
{
    // Changes the combo alone and leaves the rest to its index signal. If row 0 is already
    // current, Qt reports no change and nothing happens.
    if (m_pFilmTypeComboBox)
        m_pFilmTypeComboBox->setCurrentIndex(0);
}

void HDRPostProcessingDockWidget::filmTypIndexChanged()
{
    // The settings are put in place before the run is requested. ResetLookSettings calls the first
    // step on its own, without lookChanged.
    handleFilmTypIndexChanged();
    lookChanged();
}

void HDRPostProcessingDockWidget::handleFilmTypIndexChanged()
{
    // Carries a newly chosen film type through the controls, the presets dock and the chain. Id 0
    // means no film type, and there is then nothing for the reset button to undo.
    const int id = currentFilmTypeId();
    if (m_pFilmTypeResetButton)
        m_pFilmTypeResetButton->setEnabled(id != 0);
    if (m_pFilmTypeIntensitySlider)
        m_pFilmTypeIntensitySlider->setValueRelative(1.0f);
    if (m_pFilmTypeGrainingSlider) {
        // Each film type has its own grain strength, which becomes the slider's default and then
        // its value. A grain value set by hand is replaced, and the slider's own reset returns to
        // the strength of the current type.
        m_pFilmTypeGrainingSlider->setDefaultValueRelative(filmTypeGrainStrength(id));
        m_pFilmTypeGrainingSlider->resetToDefault();
    }
    if (HDRPresetsDockWidget *presets = presetsDockOf(m_pHost))
        presets->setFilmType(id);
    if (m_pCurrentPostProcessing)
        m_pCurrentPostProcessing->SetFilmType(id);
    // The sliders were set silently.
    recordChainSettings();
}

// Does not go through handleFilmTypIndexChanged, which would put intensity and grain back to their
// defaults and so undo the movement just made.
void HDRPostProcessingDockWidget::filmTypIntensitySliderChanged() { lookChanged(); }

void HDRPostProcessingDockWidget::filmTypGrainingSliderChanged() { lookChanged(); }

// The two placement buttons always stand opposite.
void HDRPostProcessingDockWidget::filmTypPreButtonClicked()
{
    // Qt has already toggled the clicked button, so the other one takes the opposite state.
    // Clicking a checked Pre button unchecks it and thereby checks Post.
    if (m_pFilmTypePreButton && m_pFilmTypePostButton)
        m_pFilmTypePostButton->setChecked(!m_pFilmTypePreButton->isChecked());
    SetFilmTypPrePost();
}

void HDRPostProcessingDockWidget::filmTypPostButtonClicked()
{
    // The same in the other direction. setChecked does not emit clicked, so the two slots do not
    // call each other in a circle.
    if (m_pFilmTypePreButton && m_pFilmTypePostButton)
        m_pFilmTypePreButton->setChecked(!m_pFilmTypePostButton->isChecked());
    // Called once both buttons agree, so the new placement is applied from a consistent pair.
    SetFilmTypPrePost();
}
