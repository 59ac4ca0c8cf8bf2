// The optimizer assistant: five trends (denoise, tone value, clarity, colour
// dynamics, sharpness), each a switch and a slider that shows the optimum and
// the user's deviation from it; built hidden, its state goes into projects.
#include "docks/HDRPostProcessingDockWidget.h"

#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QVBoxLayout>

#include <iostream>

#include "docks/HDRPresetsDockWidget.h"
#include "engine/engine_settings.h"
#include "gui/CComboBox.h"
#include "gui/HDRSlider.h"
#include "gui/theme_icons.h"
#include "pipeline/CPostProcessing.h"

namespace {

// Keeps five sliders in step with optima handed in by callers, while remembering how far the user
// has moved each one away. An optimum enters through a set...Trend method and ends in
// setOptimizerTrend, which puts the slider at optimum plus offset; a slider movement goes the
// other way and recomputes the offset from the stored optimum. The switch and slider handlers then
// call requestRun, which records the settings and notifies the session. One index from 0 to 4 ties
// table rows, switches and trend records together. InitializeOptimizerArea has to run first,
// because setOptimizerTrend ignores a trend without a slider.
QString wrapToolTip(const QString &text)
{
    return QStringLiteral("<H4><p>") + text + QStringLiteral("</p></H4><p></p>");
}

// Texts stay untranslated literals here and pass through tr() when the widgets are built, so the
// language in force at that moment applies. The slots must be accessible from outside the class,
// since their addresses are taken at namespace scope.
struct STrendRow
{
    const char *icon;
    const char *text;
    const char *tip;
    const char *left;
    const char *right;
    const char *sliderTip;
    // Neither slot type has a parameter, so a slot cannot be told its trend; that is why each
    // trend has its own pair of one-line slots with a fixed index. Qt drops signal arguments that
    // a slot does not take.
    void (HDRPostProcessingDockWidget::*buttonSlot)();
    void (HDRPostProcessingDockWidget::*sliderSlot)();
};

// The row position is the trend number and must match the index fixed in the slots and in the
// set...Trend methods. If a row moved alone, its slider would update the offset of another trend.
// The context given to QT_TRANSLATE_NOOP has to stay the class name, because the tr() calls of
// this class look the text up there.
const STrendRow kTrends[5] = {
    {"OptimizerEntrauschen", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "optimale Entrauschung"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip Entrauschen Optimal"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "schwächer"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "stärker"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip Entrauschen Slider"),
     &HDRPostProcessingDockWidget::optimizeDenoiseButtonClicked,
     &HDRPostProcessingDockWidget::optimizeDenoiseSliderChanged},
    {"OptimizerTonwert", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "optimaler Tonwert"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip Gamma Optimal"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "dunkel"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "hell"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip Gamma Slider"),
     &HDRPostProcessingDockWidget::optimizeGammaButtonClicked, &HDRPostProcessingDockWidget::optimizeGammaSliderChanged},
    {"OptimizerKlarheity", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "optimale Klarheit"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip Klarheit Optimal"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "schwach"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "stark"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip Klarheit Slider"),
     &HDRPostProcessingDockWidget::optimizeContrastButtonClicked,
     &HDRPostProcessingDockWidget::optimizeContrastSliderChanged},
    {"OptimizerColor", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "optimale Dynamik"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip Farbdynamik Optimal"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "gering"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "hoch"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip Farbdynamik Slider"),
     &HDRPostProcessingDockWidget::optimizeColorButtonClicked, &HDRPostProcessingDockWidget::optimizeColorSliderChanged},
    {"OptimizerScharf", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "optimale Schärfe"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip Schärfen Optimal"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "gering"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "hoch"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip Schärfen Slider"),
     &HDRPostProcessingDockWidget::optimizeSharpenButtonClicked,
     &HDRPostProcessingDockWidget::optimizeSharpenSliderChanged},
};

// The position in this list is the combo box index passed to the type handler, so a type inserted
// in the middle shifts the meaning of the indexes after it.
const char *const kOptimizerTypes[8] = {
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Optimierungstyp: natürlich"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Optimierungstyp: brillant"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Optimierungstyp: fein"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Optimierungstyp: weich"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Optimierungstyp: intensiv"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Optimierungstyp: gedeckte Farben"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Optimierungstyp: High Key"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Optimierungstyp: Low Key"),
};

} // namespace

// Expects m_pMainLayout to exist and is meant to run once: a second call would add another group
// and overwrite the member pointers to the first.
void HDRPostProcessingDockWidget::InitializeOptimizerArea()
{
    m_pOptimizerGroup = new QGroupBox(tr("Optimierungs-Assistent"), this);
    m_pOptimizerGroup->setMinimumWidth(258);
    m_pOptimizerGroup->setMaximumWidth(258);
    m_pMainLayout->addWidget(m_pOptimizerGroup);
    m_pOptimizerGroup->setToolTip(wrapToolTip(tr("tooltip Optimierungs-Assistent")));
    m_pOptimizerPanel = m_pOptimizerGroup;
    // The layout is installed on the group, so widgets created with the dock as parent become
    // children of the group once they are added, and show or hide with it.
    auto *layout = new QVBoxLayout(m_pOptimizerGroup);

    auto *row1 = new QHBoxLayout();
    layout->addLayout(row1);
    m_pOptimizerBrowserButton = new QPushButton(this);
    m_pOptimizerBrowserButton->setIcon(GUI::ThemeIcon("HDRBrowser"));
    m_pOptimizerBrowserButton->setFixedSize(32, 26);
    m_pOptimizerBrowserButton->setToolTip(wrapToolTip(tr("Tooltip OptimizerVarianten Browser Button")));
    connect(m_pOptimizerBrowserButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::optimizeTypBrowserButtonClicked);
    m_pOptimizerTypeCombo = new GUI::CComboBox(this);
    // Items and index are set before the signal is connected. Adding the first item to an empty
    // combo box already changes the current index and would otherwise call the handler while the
    // area is half built.
    for (const char *type : kOptimizerTypes)
        m_pOptimizerTypeCombo->addItem(tr(type));
    m_pOptimizerTypeCombo->setFixedHeight(26);
    m_pOptimizerTypeCombo->setCurrentIndex(0);
    m_pOptimizerTypeCombo->setMaxVisibleItems(20);
    m_pOptimizerTypeCombo->setToolTip(wrapToolTip(tr("Tooltip OptimizeType Combobox")));
    connect(m_pOptimizerTypeCombo, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &HDRPostProcessingDockWidget::optimizeTypComboBoxChanged);
    row1->addWidget(m_pOptimizerBrowserButton);
    row1->addWidget(m_pOptimizerTypeCombo);
    // An explicit hide() outlasts showing the group: these two, like the opacity and trend sliders
    // below, stay invisible until they are shown themselves.
    m_pOptimizerBrowserButton->hide();
    m_pOptimizerTypeCombo->hide();

    auto *row2 = new QHBoxLayout();
    layout->addLayout(row2);
    m_pOptimizerResetButton = new QPushButton(this);
    m_pOptimizerResetButton->setIcon(GUI::ThemeIcon("ResetOptimizer"));
    m_pOptimizerResetButton->setFixedSize(18, 18);
    m_pOptimizerResetButton->setEnabled(false);
    m_pOptimizerResetButton->setFlat(true);
    m_pOptimizerResetButton->setToolTip(wrapToolTip(tr("Tooltip Optimizer Reset")));
    connect(m_pOptimizerResetButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::optimizeResetButtonClicked);
    auto makeFlatToggle = [this](const QString &text, const QString &tip) {
        auto *button = new QPushButton(text, this);
        button->setToolTip(wrapToolTip(tip));
        button->setFixedHeight(20);
        button->setCheckable(true);
        button->setFlat(true);
        return button;
    };
    m_pOptimizerAllOnButton = makeFlatToggle(tr("Alle aktivieren"), tr("tooltip Optimize Alle aktivieren"));
    connect(m_pOptimizerAllOnButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::optimizeAllActiveButtonClicked);
    m_pOptimizerAllOffButton = makeFlatToggle(tr("Alle abschalten"), tr("tooltip Optimize Alles abschalten"));
    connect(m_pOptimizerAllOffButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::optimizeAllInActiveButtonClicked);
    row2->addWidget(m_pOptimizerResetButton);
    row2->addWidget(m_pOptimizerAllOnButton);
    row2->addWidget(m_pOptimizerAllOffButton);

    m_pOptimizerOpacitySlider =
        new HDRSlider(this, tr("Deckkraft"), QStringLiteral("-"), QStringLiteral("+"), QStringLiteral("%"), 0, 100,
                      10, 1, false, QStringLiteral("stop:0 #3f3f3f, stop:1 #bfbfbf"), false);
    m_pOptimizerOpacitySlider->setToolTip(wrapToolTip(tr("tooltip OptimizerOpacity Slider")));
    m_pOptimizerOpacitySlider->hide();
    // Relative values run from 0 to 1, so 1.0 is the right end, 100 on this scale. It is set
    // before the connect below so that building the dock requests no run.
    m_pOptimizerOpacitySlider->setValueRelative(1.0f);
    m_pOptimizerOpacitySlider->setDefaultValueRelative(1.0f);
    connect(m_pOptimizerOpacitySlider, &HDRSlider::valueUpdated, this,
            &HDRPostProcessingDockWidget::optimizeOpacitySliderChanged);
    layout->addWidget(m_pOptimizerOpacitySlider);
    layout->addSpacing(10);

    for (int i = 0; i < 5; ++i) {
        const STrendRow &row = kTrends[i];
        auto *button = new QPushButton(GUI::ThemeIcon(row.icon), tr(row.text), this);
        button->setToolTip(wrapToolTip(tr(row.tip)));
        button->setFixedHeight(32);
        button->setCheckable(true);
        // clicked comes from a user click and not from setChecked(), so code that sets a switch
        // neither restores the saved offset nor requests a run.
        connect(button, &QPushButton::clicked, this, row.buttonSlot);
        layout->addWidget(button);
        m_pOptimizerSwitches[i] = button;
        auto *slider = new HDRSlider(this, tr(row.left), tr(row.right));
        slider->setGrooveGradient(QStringLiteral("stop:0 #5f5f5f, stop:1 #5f5f5f"));
        slider->setToolTip(wrapToolTip(tr(row.sliderTip)));
        slider->hide();
        // A middle position until the first optimum arrives. Were the slider connected already, a
        // value signal from this call could be taken for a user deviation and stored as an offset.
        slider->setValueRelative(0.5f);
        slider->setDefaultValueRelative(0.5f);
        connect(slider, &HDRSlider::valueUpdated, this, row.sliderSlot);
        layout->addWidget(slider);
        // Until this pointer is set, setOptimizerTrend returns early for the trend and the slider
        // handler leaves the offset alone.
        m_OptimizerTrends[i].slider = slider;
    }
    m_pOptimizerGroup->hide();
}

// Returns the colour stops of the groove: grey throughout, with a lighter band between optimum and
// value. Steps of 0.001 beside the band give it hard edges instead of a fade. Both arguments must
// keep at least that distance from 0 and 1, or the stops would leave the range or fall out of
// ascending order.
QString HDRPostProcessingDockWidget::buildTrendGradient(float optimum, float value)
{
    auto stop = [](float at, const char *colour) {
        return QString::asprintf(", stop:%f #%s", double(at), colour);
    };
    QString g = QStringLiteral("stop:0 #5f5f5f");
    // With no deviation the band shrinks to a thin mark: 0.5 gives grey at 0.499, light at 0.5 and
    // grey at 0.501. The caller's clamping can also lead here, as with optimum 0.995 and slider
    // 1.0, which both become 0.99.
    if (value == optimum) {
        g += stop(optimum - 0.001f, "5f5f5f") + stop(optimum, "bfbfbf") + stop(value + 0.001f, "5f5f5f");
    } else if (value > optimum) {
        // Optimum 0.4 and value 0.7 give grey at 0.399, light from 0.4 to 0.7 and grey again at
        // 0.701.
        g += stop(optimum - 0.001f, "5f5f5f") + stop(optimum, "bfbfbf") + stop(value, "bfbfbf") +
             stop(value + 0.001f, "5f5f5f");
    } else {
        // Below the optimum the band starts at the value and is darker: optimum 0.5 and value 0.2
        // colour 0.2 to 0.5 in 9f9f9f.
        g += stop(value - 0.001f, "5f5f5f") + stop(value, "9f9f9f") + stop(optimum, "9f9f9f") +
             stop(optimum + 0.001f, "5f5f5f");
    }
    return g + QStringLiteral(", stop:1 #5f5f5f");
}

void HDRPostProcessingDockWidget::setOptimizerTrend(int trend, float optimum)
{
    SOptimizerTrend &t = m_OptimizerTrends[trend];
    if (!t.slider)
        return;
    // Stored before the slider moves, because optimizerSliderChanged subtracts this value; a
    // signal raised by the move must not be measured against the previous optimum.
    t.value = optimum;
    t.slider->setValueRelative(MP_clamp(optimum + t.offset, 0.0f, 1.0f));
    t.slider->setDefaultValueRelative(optimum);
    // Limiting both to 0.01 to 0.99 leaves room for the 0.001 edges. The slider is read back, so
    // the band ends where the handle really stands.
    t.slider->setGrooveGradient(buildTrendGradient(MP_clamp(optimum, 0.01f, 0.99f),
                                                   MP_clamp(t.slider->getValueRelative(), 0.01f, 0.99f)));
}

void HDRPostProcessingDockWidget::setDeNoiseTrend(float optimum) { setOptimizerTrend(0, optimum); }
void HDRPostProcessingDockWidget::setGammaTrend(float optimum) { setOptimizerTrend(1, optimum); }
void HDRPostProcessingDockWidget::setContrastTrend(float optimum) { setOptimizerTrend(2, optimum); }
void HDRPostProcessingDockWidget::setColorTrend(float optimum) { setOptimizerTrend(3, optimum); }
void HDRPostProcessingDockWidget::setSharpenTrend(float optimum) { setOptimizerTrend(4, optimum); }

void HDRPostProcessingDockWidget::optimizeResetButtonClicked()
{
    // The question is put only when confirmRemovals() is true; otherwise the reset goes ahead at
    // once.
    if (confirmRemovals() &&
        !askEditQuestion(tr("Alle Trends löschen?"), tr("Sollen alle Trends gelöscht werden?")))
        return;
    resetOptimizer();
}

// Drops all deviations and brings each slider back to its last known optimum; the optima
// themselves and the switches stay as they are.
void HDRPostProcessingDockWidget::resetOptimizer()
{
    // With an empty path the bare file name would point into the current working directory, so
    // nothing is deleted then. The name is appended directly, so the path has to bring its own
    // trailing separator.
    if (!m_sSettingsPath.isEmpty()) {
        const QString file = m_sSettingsPath + QStringLiteral("optimizer.ini");
        if (QFile::exists(file))
            QFile::remove(file);
    }
    // The saved offset has to go too, or the next click that turns a switch on would bring the old
    // deviation back.
    for (SOptimizerTrend &t : m_OptimizerTrends) {
        t.offset = 0.0f;
        t.savedOffset = 0.0f;
    }
    recordChainSettings();
    for (int i = 0; i < 5; ++i)
        setOptimizerTrend(i, m_OptimizerTrends[i].value);
    // Without a reachable stage only the widgets and the recorded settings change. Otherwise the
    // preset previews are stopped before the new run is requested and refreshed after it, as they
    // were calculated with the old offsets.
    if (reachPostProcessingStage()) {
        HDRPresetsDockWidget *presets = reachPresets();
        if (presets)
            presets->stopPreviewCalculation();
        requestRun();
        if (presets)
            presets->refreshPresets(true);
    }
}

void HDRPostProcessingDockWidget::optimizeAllActiveButtonClicked()
{
    if (m_pOptimizerGroup && m_pOptimizerGroup->isVisible())
        m_pOptimizerGroup->adjustSize();
    requestRun();
}

void HDRPostProcessingDockWidget::optimizeAllInActiveButtonClicked()
{
    if (m_pOptimizerGroup && m_pOptimizerGroup->isVisible())
        m_pOptimizerGroup->adjustSize();
    requestRun();
}

void HDRPostProcessingDockWidget::optimizeOpacitySliderChanged() { requestRun(); }

// Turning a switch on replaces the current offset with the saved one; turning it off leaves the
// offset untouched. Either way a run is requested.
void HDRPostProcessingDockWidget::optimizerSwitchClicked(int trend)
{
    SOptimizerTrend &t = m_OptimizerTrends[trend];
    if (m_pOptimizerSwitches[trend] && m_pOptimizerSwitches[trend]->isChecked())
        t.offset = t.savedOffset;
    requestRun();
}

// The inverse of setOptimizerTrend: with a stored optimum of 0.4, a slider dragged to 0.55 yields
// the offset 0.15, and a position below the optimum yields a negative one.
void HDRPostProcessingDockWidget::optimizerSliderChanged(int trend)
{
    SOptimizerTrend &t = m_OptimizerTrends[trend];
    if (t.slider)
        t.offset = t.slider->getValueRelative() - t.value;
    requestRun();
}

void HDRPostProcessingDockWidget::optimizeDenoiseButtonClicked() { optimizerSwitchClicked(0); }
void HDRPostProcessingDockWidget::optimizeGammaButtonClicked() { optimizerSwitchClicked(1); }
void HDRPostProcessingDockWidget::optimizeContrastButtonClicked() { optimizerSwitchClicked(2); }
void HDRPostProcessingDockWidget::optimizeColorButtonClicked() { optimizerSwitchClicked(3); }
void HDRPostProcessingDockWidget::optimizeSharpenButtonClicked() { optimizerSwitchClicked(4); }
void HDRPostProcessingDockWidget::optimizeDenoiseSliderChanged() { optimizerSliderChanged(0); }
void HDRPostProcessingDockWidget::optimizeGammaSliderChanged() { optimizerSliderChanged(1); }
void HDRPostProcessingDockWidget::optimizeContrastSliderChanged() { optimizerSliderChanged(2); }
void HDRPostProcessingDockWidget::optimizeColorSliderChanged() { optimizerSliderChanged(3); }
void HDRPostProcessingDockWidget::optimizeSharpenSliderChanged() { optimizerSliderChanged(4); }
