// The HDR operator dock's further groups: plug-in export buttons, fusion mode,
// de-ghosting (kept equal to the import options), depth map and HDR dynamics
// with its curve, its dynamic-range label and its optimisation.
#include "docks/HDROperatorDockWidget.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <cstdint>
#include <iostream>
#include <vector>

#include "app/CSessionSettings.h"
#include "docks/_QLabel.h"
#include "engine/engine_settings.h"
#include "engine/image_utils.h"
#include "exposure/CExposureSeries.h"
#include "exposure/exposure_services.h"
#include "exposure/hdr_fusion.h"
#include "gui/CComboBox.h"
#include "gui/HDRMessageBox.h"
#include "gui/HDRSlider.h"
#include "gui/main_window_services.h"
#include "exposure/exposure_services.h"
#include "gui/dock_host.h"
#include "gui/theme_icons.h"
#include "gui/window_parts.h"
#include "gui/SThreadSafePixmap.h"
#include "session/session.h"

namespace {

// Qt shows a tooltip that looks like HTML as rich text and wraps it, so a long translation does
// not become one wide line. The text goes in without escaping: a "<" or "&" in a translation is
// read as markup.
QString tooltipHtml(const QString &text)
{
    return QStringLiteral("<H4><p>") + text + QStringLiteral("</p></H4><p></p>");
}

// The single-character stop list that leaves the slider's own groove.
const QString kPlainGroove = QStringLiteral(" ");

// The curve label, the pixel buffer and the image over that buffer all take their size from these
// two values, so they have to change together. The dynamic-range label under the curve repeats the
// width as a literal 236.
constexpr int kCurveWidth = 236;
constexpr int kCurveHeight = 150;

// Gives false while there is no settings object, so callers then behave as if the preview size
// were off.
bool previewSizeOn()
{
    const CSessionSettings *session = CSessionSettings::instance();
    return session && session->previewMode;
}

} // namespace

// Index 0 is Lightroom, 1 Photoshop, 2 Photoshop Elements and 3 the cancel button; any other index
// gives null instead of reading past the array.
QPushButton *HDROperatorDockWidget::exportButton(int index) const
{
    return index >= 0 && index < 4 ? m_pExportButtons[index] : nullptr;
}

QLabel *HDROperatorDockWidget::scenarioLabel() const
{
    return m_pScenarioLabel;
}

QLabel *HDROperatorDockWidget::curveLabel() const
{
    return m_pCurveLabel;
}

// ------------------------------------------------------------ construction

void HDROperatorDockWidget::buildExportButtons()
{
    // One row per button. The texts stay untranslated literals here, marked so that the
    // translation tools find them, and go through tr() in the loop below.
    struct Button
    {
        const char *icon, *text, *tooltip;
        int height;
        void (HDROperatorDockWidget::*slot)();
    };
    // The row order is a contract: applyExportButtonStyles() colours 0 to 2 green and 3 red, and
    // setImportApplication() shows the buttons by the same indices.
    const Button buttons[4] = {
        {"PluginSendTo", QT_TRANSLATE_NOOP("HDROperatorDockWidget", "Export -> Lightroom"),
         QT_TRANSLATE_NOOP("HDROperatorDockWidget", "tooltip Abschließen and Export to LR"), 46,
         &HDROperatorDockWidget::exportLRButtonClicked},
        {"PluginSendTo", QT_TRANSLATE_NOOP("HDROperatorDockWidget", "Export -> Photoshop"),
         QT_TRANSLATE_NOOP("HDROperatorDockWidget", "tooltip Abschließen and Export to Photoshop"), 46,
         &HDROperatorDockWidget::exportPSButtonClicked},
        {"PluginSendTo", QT_TRANSLATE_NOOP("HDROperatorDockWidget", "Export -> Photoshop Elements"),
         QT_TRANSLATE_NOOP("HDROperatorDockWidget", "tooltip Abschließen and Export to Photoshop Elements"), 46,
         &HDROperatorDockWidget::exportPSEButtonClicked},
        {"PluginCancel", QT_TRANSLATE_NOOP("HDROperatorDockWidget", "Abbrechen"),
         QT_TRANSLATE_NOOP("HDROperatorDockWidget", "tooltip Export Abbrechen"), 36,
         &HDROperatorDockWidget::exportCancelButtonClicked},
    };
    for (int i = 0; i < 4; ++i) {
        auto *button = new QPushButton(GUI::ThemeIcon(buttons[i].icon),
                                       QStringLiteral("  ") + tr(buttons[i].text));
        button->setFlat(true);
        button->setToolTip(tooltipHtml(tr(buttons[i].tooltip)));
        button->setFixedHeight(buttons[i].height);
        // The buttons start hidden; setImportApplication() decides which of them appear.
        button->hide();
        connect(button, &QPushButton::clicked, this, buttons[i].slot);
        m_pExportButtons[i] = button;
        m_pContentLayout->addWidget(button);
    }
    // Has to follow the loop, because it styles all four array entries.
    applyExportButtonStyles();
}

// Without a host the buttons keep their default look. The method reads the button array, so it may
// run only after buildExportButtons() has filled it.
void HDROperatorDockWidget::applyExportButtonStyles()
{
    if (!m_pHost)
        return;
    for (int i = 0; i < 3; ++i)
        m_pHost->setGreenButtonStyle(m_pExportButtons[i]);
    m_pHost->setRedButtonStyle(m_pExportButtons[3]);
}

// The fusion combo box holds the actual mode but stays hidden; the two picture buttons are its
// visible front. A click sets the combo index, and the combo's change signal then stores the mode
// and requests a new image.
void HDROperatorDockWidget::buildFusionGroup()
{
    m_pFusionGroupBox = new QGroupBox(tr("HDR Methode"));
    m_pFusionGroupBox->setToolTip(tooltipHtml(tr("tooltip HDRFusion Groupbox")));
    auto *layout = new QVBoxLayout(m_pFusionGroupBox);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    auto modeButton = [this](const char *icon, const char *tooltip, bool checked) {
        auto *button = new QPushButton(GUI::ThemeIcon(icon), QString());
        button->setToolTip(tooltipHtml(tr(tooltip)));
        button->setFixedSize(115, 32);
        button->setCheckable(true);
        button->setChecked(checked);
        // Both buttons share one slot, which tells them apart by sender(). clicked() is not raised
        // by setChecked(), so updateFusionModeButtons() can correct the check marks without
        // running the slot again.
        connect(button, &QPushButton::clicked, this, &HDROperatorDockWidget::hdrFusionButtonClicked);
        return button;
    };
    m_pModeButton1 = modeButton("HDRMode1", QT_TRANSLATE_NOOP("HDROperatorDockWidget", "tooltip 32-Bit HDR"), false);
    m_pModeButton2 =
        modeButton("HDRMode2", QT_TRANSLATE_NOOP("HDROperatorDockWidget", "tooltip 64-Bit ultra HDR"), true);
    auto *modeRow = new QHBoxLayout();
    modeRow->addWidget(m_pModeButton1);
    modeRow->addWidget(m_pModeButton2);
    layout->addLayout(modeRow);

    m_pScenarioLabel = new _QLabel();
    m_pScenarioLabel->setText(tr("Szenario"));
    m_pScenarioLabel->setFixedWidth(80);
    m_pScenarioLabel->hide();
    m_pScenarioComboBox = new GUI::CComboBox();
    for (const char *text : {QT_TRANSLATE_NOOP("HDROperatorDockWidget", "Metrik: Tageslicht"),
                             QT_TRANSLATE_NOOP("HDROperatorDockWidget", "Metrik: Landschaft"),
                             QT_TRANSLATE_NOOP("HDROperatorDockWidget", "Metrik: blaue Stunde"),
                             QT_TRANSLATE_NOOP("HDROperatorDockWidget", "Metrik: Architektur"),
                             QT_TRANSLATE_NOOP("HDROperatorDockWidget", "Metrik: Innenraum"),
                             QT_TRANSLATE_NOOP("HDROperatorDockWidget", "Metrik: Nachtaufnahme"),
                             QT_TRANSLATE_NOOP("HDROperatorDockWidget", "Metrik: Innen & Außen")})
        m_pScenarioComboBox->addItem(tr(text));
    m_pScenarioComboBox->setToolTip(tooltipHtml(tr("tooltip HDRFusion Metric Combobox")));
    m_pScenarioComboBox->setMaxVisibleItems(20);
    m_pScenarioComboBox->hide();
    // Connected after the items are added: the first item put into an empty combo box moves the
    // index from -1 to 0, which would otherwise run the slot in the middle of construction.
    connect(m_pScenarioComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &HDROperatorDockWidget::fusionMetricComboBoxIndexChanged);
    auto *scenarioRow = new QHBoxLayout();
    scenarioRow->addWidget(m_pScenarioLabel);
    scenarioRow->addWidget(m_pScenarioComboBox);
    layout->addLayout(scenarioRow);

    m_pFusionComboBox = new GUI::CComboBox();
    m_pFusionComboBox->addItem(tr("Diskrete Fusion (standard)"));
    m_pFusionComboBox->addItem(tr("Integrale Fusion (Ultra HDR)"));
    m_pFusionComboBox->setMinimumWidth(245);
    m_pFusionComboBox->setToolTip(tooltipHtml(tr("tooltip HDRFusion Combobox")));
    m_pFusionComboBox->setMaxVisibleItems(10);
    m_pFusionComboBox->hide();
    // As with the scenario box, connecting after filling keeps the first index change from
    // reaching the slot.
    connect(m_pFusionComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &HDROperatorDockWidget::fusionComboBoxIndexChanged);
    layout->addWidget(m_pFusionComboBox);
    m_pContentLayout->addWidget(m_pFusionGroupBox);
}

// Builds the controls with start values only; syncDeGhostSettings() later loads the import options
// into them. Every control is connected after its start value is set, so building the group starts
// no recalculation.
void HDROperatorDockWidget::buildDeGhostGroup()
{
    m_pDeGhostGroupBox = new QGroupBox(tr("Geisterbildkorrektur"));
    m_pDeGhostGroupBox->setCheckable(true);
    m_pDeGhostGroupBox->setToolTip(tooltipHtml(tr("RAW DeGhost Groupbox")));
    auto *layout = new QVBoxLayout(m_pDeGhostGroupBox);
    layout->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    // clicked() comes from the user, not from setChecked(). That lets syncDeGhostSettings() and
    // the undo path in deGhostGroupBoxClicked() change the check mark without asking the question
    // again.
    connect(m_pDeGhostGroupBox, &QGroupBox::clicked, this, &HDROperatorDockWidget::deGhostGroupBoxClicked);

    m_pDeGhostLocalCheckBox = new QCheckBox(tr("use local MTB"));
    m_pDeGhostLocalCheckBox->setToolTip(tooltipHtml(tr("tooltip use local MTB")));
    connect(m_pDeGhostLocalCheckBox, &QCheckBox::clicked, this, &HDROperatorDockWidget::deGhostLocalCheckBoxClicked);
    m_pDeGhostLocalComboBox = new GUI::CComboBox();
    m_pDeGhostLocalComboBox->setFixedSize(130, 24);
    m_pDeGhostLocalComboBox->setToolTip(tooltipHtml(tr("LocalMTB Method")));
    for (const char *text : {QT_TRANSLATE_NOOP("HDROperatorDockWidget", "Landschaft/Himmel"),
                             QT_TRANSLATE_NOOP("HDROperatorDockWidget", "Straßen/Gebäude"),
                             QT_TRANSLATE_NOOP("HDROperatorDockWidget", "Menschen/Tiere"),
                             QT_TRANSLATE_NOOP("HDROperatorDockWidget", "Sportwagen/Feuer")})
        m_pDeGhostLocalComboBox->addItem(tr(text));
    m_pDeGhostLocalComboBox->setMaxVisibleItems(4);
    // Set before the connect below, because a change of index would run the slot and with it a
    // recalculation.
    m_pDeGhostLocalComboBox->setCurrentIndex(2);
    // Matches the unchecked local box; from then on updateDeGhostLocalComboState() decides whether
    // the list can be used.
    m_pDeGhostLocalComboBox->setEnabled(false);
    connect(m_pDeGhostLocalComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &HDROperatorDockWidget::deGhostLocalComboBoxIndexChanged);
    auto *localRow = new QHBoxLayout();
    localRow->addWidget(m_pDeGhostLocalCheckBox);
    localRow->addWidget(m_pDeGhostLocalComboBox, 0, Qt::AlignRight);
    layout->addLayout(localRow);

    m_pDeGhostBlendSlider = new HDRSlider(m_pDeGhostGroupBox, tr("Intensität"), tr("schwach"), tr("stark"),
                                          QStringLiteral("%"), 0, 200, 5, 1, false,
                                          QStringLiteral("stop:0 #3f3f3f, stop:1 #bfbfbf"), false);
    m_pDeGhostBlendSlider->setToolTip(tooltipHtml(tr("RAW DeGhost Slider Intensität")));
    m_pDeGhostBlendSlider->setDefaultValueRelative(0.5f);
    // Done before the connect, so whatever the slider emits while taking its default reaches no
    // slot of the dock.
    m_pDeGhostBlendSlider->resetToDefault();
    connect(m_pDeGhostBlendSlider, &HDRSlider::valueUpdated, this,
            &HDROperatorDockWidget::deGhostBlendSliderValueChanged);
    layout->addWidget(m_pDeGhostBlendSlider);

    m_pDeGhostSlider = new HDRSlider(
        m_pDeGhostGroupBox, tr("Schärfe"), tr("weich"), tr("scharf"), QStringLiteral("%"), 1, 100, 5, 1, false,
        QStringLiteral("stop:0 #3f3f3f, stop:0.17 #ffffff, stop:0.32 #3f3f3f, stop:0.44 #ffffff, stop:0.55 #3f3f3f, "
                       "stop:0.65 #ffffff, stop:0.74 #3f3f3f, stop:0.82 #ffffff, stop:0.89 #3f3f3f, "
                       "stop:0.95 #ffffff, stop:1.00 #3f3f3f"),
        false);
    m_pDeGhostSlider->setToolTip(tooltipHtml(tr("RAW DeGhost Slider Schärfe")));
    m_pDeGhostSlider->setDefaultValueRelative(0.5f);
    m_pDeGhostSlider->resetToDefault();
    connect(m_pDeGhostSlider, &HDRSlider::valueUpdated, this, &HDROperatorDockWidget::deGhostSliderValueChanged);
    layout->addWidget(m_pDeGhostSlider);

    m_pDeGhostPanoramaCheckBox = new QCheckBox(tr("panorama checkbox"));
    m_pDeGhostPanoramaCheckBox->setToolTip(tooltipHtml(tr("tooltip panorama checkbox")));
    connect(m_pDeGhostPanoramaCheckBox, &QCheckBox::clicked, this,
            &HDROperatorDockWidget::deGhostPanoramaCheckBoxClicked);
    layout->addWidget(m_pDeGhostPanoramaCheckBox);
    m_pContentLayout->addWidget(m_pDeGhostGroupBox);
}

// Inverting and smoothing go into the session and request a new image, while saving is passed on
// as a signal for others to carry out.
void HDROperatorDockWidget::buildDepthMapGroup()
{
    m_pDepthMapGroupBox = new QGroupBox(tr("Tiefenkarte"));
    auto *layout = new QVBoxLayout(m_pDepthMapGroupBox);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pDepthInvertButton = new QPushButton(tr("Tiefenkarte invertieren"));
    m_pDepthInvertButton->setToolTip(tooltipHtml(tr("tooltip Tiefenkarte invertieren checkbox")));
    m_pDepthInvertButton->setFixedHeight(24);
    m_pDepthInvertButton->setCheckable(true);
    connect(m_pDepthInvertButton, &QPushButton::clicked, this, &HDROperatorDockWidget::depthmapInvertButtonClicked);
    layout->addWidget(m_pDepthInvertButton);

    m_pDepthSmoothSlider = new HDRSlider(m_pDepthMapGroupBox, tr("Depthmap Glättung"), tr("-"), tr("+"),
                                         QStringLiteral("%"), 0, 100, 10, 1, false, kPlainGroove, false);
    m_pDepthSmoothSlider->setToolTip(tooltipHtml(tr("Tooltip Depthmap Smooth Slider")));
    // The start value equals the default set on the next line, so resetDepthMap() brings the
    // slider back to the position it was built with.
    m_pDepthSmoothSlider->setValueRelative(0.5f);
    m_pDepthSmoothSlider->setDefaultValueRelative(0.5f);
    connect(m_pDepthSmoothSlider, &HDRSlider::valueUpdated, this,
            &HDROperatorDockWidget::depthmapSmoothSliderValueChanged);
    layout->addWidget(m_pDepthSmoothSlider);

    m_pDepthSaveButton = new QPushButton(GUI::ThemeIcon(QStringLiteral("TiefenkarteSpeichern")),
                                         tr("Tiefenkarte speichern"));
    m_pDepthSaveButton->setToolTip(tooltipHtml(tr("tooltip Tiefenkarte speichern button")));
    m_pDepthSaveButton->setFixedHeight(30);
    connect(m_pDepthSaveButton, &QPushButton::clicked, this, &HDROperatorDockWidget::depthmapSaveButtonClicked);
    layout->addWidget(m_pDepthSaveButton);
    m_pContentLayout->addWidget(m_pDepthMapGroupBox);
}

// The slider holds the compression; the three buttons compute a value for it from the image
// through optimizeHDRDynamics(). The curve label stays empty until updateSigmoidCurve() runs, and
// the range label until updateDynamicRangeLabel() does.
void HDROperatorDockWidget::buildDynamicsGroup()
{
    m_pDynamicsGroupBox = new QGroupBox(tr("HDR-Dynamik"));
    auto *layout = new QVBoxLayout(m_pDynamicsGroupBox);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pSigmoidSlider = new HDRSlider(m_pDynamicsGroupBox, tr("Kompression"), tr("-"), tr("+"), QStringLiteral("%"),
                                     -100, 100, 10, 1, false, kPlainGroove, false);
    m_pSigmoidSlider->setToolTip(tooltipHtml(tr("HDR Dynamik Slider Tooltip")));
    m_pSigmoidSlider->setValueRelative(0.5f);
    m_pSigmoidSlider->setDefaultValueRelative(0.5f);
    connect(m_pSigmoidSlider, &HDRSlider::valueUpdated, this, &HDROperatorDockWidget::sigmoidSliderValueChanged);
    layout->addWidget(m_pSigmoidSlider);

    // The arrays for text, tooltip, handler and alignment are read with the same index, so a
    // button's entries must keep the same place in all four.
    const char *texts[3] = {QT_TRANSLATE_NOOP("HDROperatorDockWidget", "Hochkontrast"),
                            QT_TRANSLATE_NOOP("HDROperatorDockWidget", "Optimal"),
                            QT_TRANSLATE_NOOP("HDROperatorDockWidget", "Komprimiert")};
    const char *tips[3] = {QT_TRANSLATE_NOOP("HDROperatorDockWidget", "Tooltip Sigmoid Hochkontrast Button"),
                           QT_TRANSLATE_NOOP("HDROperatorDockWidget", "Tooltip Sigmoid Optimal Button"),
                           QT_TRANSLATE_NOOP("HDROperatorDockWidget", "Tooltip Sigmoid Komprimiert Button")};
    using Handler = void (HDROperatorDockWidget::*)();
    const Handler handlers[3] = {&HDROperatorDockWidget::sigmoidDarkButtonClicked,
                                                 &HDROperatorDockWidget::sigmoidOptimalButtonClicked,
                                                 &HDROperatorDockWidget::sigmoidBrightButtonClicked};
    const Qt::Alignment align[3] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    auto *row = new QHBoxLayout();
    for (int i = 0; i < 3; ++i) {
        m_pSigmoidButtons[i] = new QPushButton(tr(texts[i]));
        m_pSigmoidButtons[i]->setFixedSize(75, 20);
        m_pSigmoidButtons[i]->setToolTip(tooltipHtml(tr(tips[i])));
        connect(m_pSigmoidButtons[i], &QPushButton::clicked, this, handlers[i]);
        row->addWidget(m_pSigmoidButtons[i], 0, align[i]);
    }
    layout->addLayout(row);

    m_pCurveLabel = new _QLabel();
    m_pCurveLabel->setFixedSize(kCurveWidth, kCurveHeight);
    m_pCurveLabel->setToolTip(tooltipHtml(tr("tooltip HDR Dynamik Label Tooltip")));
    layout->addWidget(m_pCurveLabel);
    m_pDynamicRangeLabel = new QLabel();
    m_pDynamicRangeLabel->setFixedSize(236, 20);
    m_pDynamicRangeLabel->setToolTip(tooltipHtml(tr("tooltip HDR Dynamik anzeige")));
    layout->addWidget(m_pDynamicRangeLabel);
    m_pContentLayout->addWidget(m_pDynamicsGroupBox);
}

// ------------------------------------------------------------ operations

float HDROperatorDockWidget::getHDRDynamics() const
{
    return m_pSigmoidSlider->getValueRelative();
}

// Sets the compression from code. A NaN or infinite value is dropped before it can reach the
// slider, the curve or the session. The curve is redrawn from the slider, so the slider has to be
// set first.
void HDROperatorDockWidget::setHDRDynamics(float relative)
{
    if (!std::isfinite(relative))
        return;
    m_pSigmoidSlider->setValueRelative(relative);
    updateSigmoidCurve();
    takeIntoSession();
}

void HDROperatorDockWidget::resetDepthMap()
{
    m_pDepthSmoothSlider->resetToDefault();
    // setChecked() raises no clicked(), so depthmapInvertButtonClicked() does not run and the
    // state must be put into the session explicitly below.
    m_pDepthInvertButton->setChecked(false);
    takeIntoSession();
}

// The names are compared exactly, including case. At most one export button shows, and an unknown
// application hides all three; the cancel button depends on the mode alone. For example,
// "Photoshop" with "FILTER" shows the Photoshop and the cancel button.
void HDROperatorDockWidget::setImportApplication(const QString &application, const QString &mode)
{
    m_pExportButtons[0]->setVisible(application == QLatin1String("Lightroom"));
    m_pExportButtons[1]->setVisible(application == QLatin1String("Photoshop"));
    m_pExportButtons[2]->setVisible(application == QLatin1String("Photoshop Elements"));
    m_pExportButtons[3]->setVisible(mode == QLatin1String("FILTER"));
}

// Copies the import options into the controls and then into the session, without recalculating
// weights or emitting deGhostControlsChanged(), which would echo the options back to where they
// came from.
void HDROperatorDockWidget::syncDeGhostSettings()
{
    const SImportOptions o = ExposureImportOptions();
    // The blockers last until the method returns. Without them the combo box, for one, would start
    // a recalculation on a changed index. The group box needs none, as the dock listens to its
    // clicked() and setChecked() does not raise that.
    const QSignalBlocker b1(m_pDeGhostLocalCheckBox), b2(m_pDeGhostLocalComboBox), b3(m_pDeGhostBlendSlider),
        b4(m_pDeGhostSlider), b5(m_pDeGhostPanoramaCheckBox);
    m_pDeGhostGroupBox->setChecked(o.bDeGhost);
    m_pDeGhostLocalCheckBox->setChecked(o.bDeGhostLocal);
    // An index outside the list leaves the current choice alone; with the four entries built
    // above, 0 to 3 are accepted.
    if (o.iDeGhostLocalMethod >= 0 && o.iDeGhostLocalMethod < m_pDeGhostLocalComboBox->count())
        m_pDeGhostLocalComboBox->setCurrentIndex(o.iDeGhostLocalMethod);
    // Reads both check marks, so it comes after both have been set.
    updateDeGhostLocalComboState();
    // The stored blend counts only while de-ghosting is on and the number is finite; otherwise the
    // slider goes to 1.0. A stored 0.3 thus shows as 0.3 when on and as 1.0 when off.
    m_pDeGhostBlendSlider->setValueRelative(o.bDeGhost && std::isfinite(o.fDeGhostBlend) ? o.fDeGhostBlend : 1.0f);
    // A strength that is not finite keeps the slider where it is, unlike the blend above, which
    // falls back to 1.0.
    if (std::isfinite(o.fDeGhostStrength))
        m_pDeGhostSlider->setValueRelative(o.fDeGhostStrength);
    m_pDeGhostPanoramaCheckBox->setChecked(o.bDeGhostPanorama);
    takeIntoSession();
}

// Shared first step of the de-ghosting slots. The session is filled before the signal, so a
// receiver that reads the session finds the new values. It recalculates nothing; the slots do that
// afterwards where needed.
void HDROperatorDockWidget::updateDeGhostFromOperatorDock()
{
    takeIntoSession();
    emit deGhostControlsChanged();
}

// The method choice matters only with de-ghosting and its local variant both on. Call this after
// either check mark changes in code, since setChecked() does not run the click slots.
void HDROperatorDockWidget::updateDeGhostLocalComboState()
{
    m_pDeGhostLocalComboBox->setEnabled(m_pDeGhostGroupBox->isChecked() && m_pDeGhostLocalCheckBox->isChecked());
}

// Derives the buttons and the scenario row from the hidden combo box. The buttons are
// independently checkable, so a click on the active one would uncheck it; this sets exactly one of
// them again. Every index other than 0 counts as the second mode, and the scenario row shows in
// that mode alone.
void HDROperatorDockWidget::updateFusionModeButtons()
{
    const bool discrete = m_pFusionComboBox->currentIndex() == 0;
    m_pModeButton1->setChecked(discrete);
    m_pModeButton2->setChecked(!discrete);
    m_pScenarioLabel->setVisible(!discrete);
    m_pScenarioComboBox->setVisible(!discrete);
}

void HDROperatorDockWidget::updateSigmoidCurve()
{
    // Zero is fully transparent in ARGB32, so pixels the drawing call leaves untouched let the
    // label's background through. The buffer has 236 * 150 = 35400 pixels.
    std::vector<uint32_t> buffer(size_t(kCurveWidth) * kCurveHeight, 0u);
    MP_UI_DrawSigmoidCurve(buffer.data(), kCurveWidth, kCurveHeight, kCurveWidth, m_pSigmoidSlider->getValueRelative());
    // QImage does not copy this memory, so the vector must outlive the image; both end with this
    // method. A row takes 236 * 4 = 944 bytes.
    const QImage image(reinterpret_cast<const uchar *>(buffer.data()), kCurveWidth, kCurveHeight, kCurveWidth * 4,
                       QImage::Format_ARGB32);
    SThreadSafePixmap pixmap(&image);
    // Without the main window's hand-off (tests) the dock is on the GUI thread.
    m_pCurveLabel->setPixmap(pixmap.pixmap.isNull() ? QPixmap::fromImage(image) : pixmap.pixmap);
}

// Without a session or a series the method returns early and the label keeps its previous text.
void HDROperatorDockWidget::updateDynamicRangeLabel()
{
    const CExposureSeries *series = m_pSession ? m_pSession->series() : nullptr;
    if (!series)
        return;
    // At preview size the range is replaced by a hint that it is available in full-size mode only.
    // The hint also needs a host with an image preview; without one the number is shown.
    if (previewSizeOn() && m_pHost && m_pHost->imagePreview()) {
        m_pDynamicRangeLabel->setText(tr("Dynamik: nur im Vollbild-Modus"));
        return;
    }
    // asprintf formats with a point whatever LC_NUMERIC says.
    const double r = series->m_fDynamicRange;
    // Shows the ratio and its base-2 logarithm: a range of 4095 gives log2(4096) = 12 and so
    // "Dynamik: 4095:1 (12.00 EV)". Adding 1 keeps a range of 0 at 0.00 EV, where log2(0) would be
    // minus infinity.
    m_pDynamicRangeLabel->setText(QStringLiteral("Dynamik:") + QString::asprintf(" %.0lf:1 ", r) +
                                  QStringLiteral("(") + QString::asprintf("%5.2f", std::log2(r + 1.0)) +
                                  QStringLiteral(" EV)"));
}

bool HDROperatorDockWidget::ask(const QString &title, const QString &text)
{
    // A function set here answers in place of the dialog, so callers can run without a message
    // box.
    if (s_askQuestion)
        return s_askQuestion(title, text);
    HDRMessageBox box(this, QMessageBox::Question, title, text, tr("Ja"), tr("Nein"));
    box.setStyleSheet(QStringLiteral("QPushButton{min-width:50px; min-height: 20px}"));
    box.setModal(true);
    // Blocks in a nested event loop until the dialog closes, so other events of the application
    // are handled before the answer comes back.
    box.exec();
    return box.isYesClicked();
}

// Does nothing until a series is loaded. The signal follows the session's work, so the image it
// requests is built on the recalculated state.
void HDROperatorDockWidget::recalculateDeGhosting()
{
    if (m_pSession && m_pSession->series()) {
        m_pSession->recalculateDeGhosting();
        emit operatorUpdatedForced();
    }
}

// Counterpart of recalculateDeGhosting() with the same condition and order: the session clears
// first, then a new image is requested.
void HDROperatorDockWidget::clearDeGhosting()
{
    if (m_pSession && m_pSession->series()) {
        m_pSession->clearDeGhosting();
        emit operatorUpdatedForced();
    }
}

// Finds a compression value by iteration: measure the image's average luminance l, set the slider
// to (1 - l) to the power of the exponent, request a new image and measure again. A larger
// exponent gives a smaller value: for l = 0.5, exponent 6 gives about 0.016, 2.2 about 0.22 and
// 0.5 about 0.71.
void HDROperatorDockWidget::optimizeHDRDynamics(float exponent)
{
    CImagePreviewBase *preview = m_pHost ? m_pHost->imagePreview() : nullptr;
    // Pairs with restoreViewState() at the end. The loop leaves by break rather than return, so
    // that the restore and the preview reset below still run.
    if (preview)
        preview->saveViewState();
    // Remembers that this call switched the preview mode on; a mode the user had already chosen is
    // left on at the end.
    bool toggledPreview = false;
    // The question comes up only when the preview size is off and there is a preview to switch;
    // the order of the conditions keeps the dialog from opening otherwise.
    if (!previewSizeOn() && preview &&
        ask(tr("HDR-Dynamik Optimierung"), tr("Es wird empfohlen die HDR-Dynamik Optimierung im Vorschau-Modus "
                                              "durchzuführen. Soll dieser zwischenzeitlich aktiviert werden?"))) {
        preview->setPreviewModeChecked(true);
        toggledPreview = true;
    }
    // Lies outside the luminance range, so the first round cannot count as settled: even for l = 0
    // the difference is 1.
    float previous = -1.0f;
    // Ten rounds are the upper limit in case the luminance keeps swinging. Without a host no round
    // runs.
    for (int round = 0; round < 10 && m_pHost; ++round) {
        int w = 0, h = 0;
        // Fetched anew in each round, because the update requested at the end of the previous one
        // may have replaced the buffer or changed its size.
        const quint16 *image = m_pHost->hdrImageBuffer(&w, &h);
        if (!image || w <= 0 || h <= 0)
            break;
        const float l = MP_UI_GetAverageLuminanceFull(float(w), float(h), image);
        m_pSigmoidSlider->setValueRelative(std::pow(1.0f - l, exponent));
        updateSigmoidCurve();
        // Must come before the signal, so that the new image is computed with the value just set.
        takeIntoSession();
    emit operatorUpdatedForced();
        // Stops once two measurements differ by 0.01 or less, for example 0.42 after 0.425. This
        // relies on the signal having refreshed the image before the next round reads it; an
        // unchanged image gives the same l and ends the loop in the second round.
        if (std::fabs(previous - l) <= 0.01f)
            break;
        previous = l;
    }
    if (toggledPreview)
        preview->setPreviewModeChecked(false);
    if (preview)
        preview->restoreViewState();
}

// ------------------------------------------------------------ slots

void HDROperatorDockWidget::exportLRButtonClicked()
{
    // The three export slots emit the same signal, which does not say which button was pressed.
    // The receiver has to know the application itself, the one setImportApplication() was given.
    emit exportToImportApplication();
}

void HDROperatorDockWidget::exportPSButtonClicked()
{
    emit exportToImportApplication();
}

void HDROperatorDockWidget::exportPSEButtonClicked()
{
    emit exportToImportApplication();
}

void HDROperatorDockWidget::exportCancelButtonClicked()
{
    // Set before close(), because closing runs the window's close handling at once, before close()
    // returns.
    MP_UI_SetAskSaveProject(0);
    if (QWidget *window = m_pHost ? m_pHost->hostWindow() : nullptr)
        window->close();
}

void HDROperatorDockWidget::hdrFusionButtonClicked()
{
    // Setting a different index runs fusionComboBoxIndexChanged(), which requests the new image. A
    // click on the active mode changes no index and therefore causes no recomputation.
    if (sender() == m_pModeButton1)
        m_pFusionComboBox->setCurrentIndex(0);
    else if (sender() == m_pModeButton2)
        m_pFusionComboBox->setCurrentIndex(1);
    // Needed even when the index did not change, because the click has already toggled the
    // button's own check mark.
    updateFusionModeButtons();
    takeIntoSession();
}

// Runs for index changes made in code too, which is how the mode buttons reach it. The session
// takes the new mode before the signal asks for an image made with it.
void HDROperatorDockWidget::fusionComboBoxIndexChanged(int index)
{
    if (MP_UI_GetDebugOutput())
        std::cout << "fusionComboBoxIndexChanged: " << index << std::endl;
    takeIntoSession();
    emit operatorUpdatedForced();
}

void HDROperatorDockWidget::fusionMetricComboBoxIndexChanged(int index)
{
    if (MP_UI_GetDebugOutput())
        std::cout << "fusionMetricComboBoxIndexChanged: " << index << std::endl;
    takeIntoSession();
    emit operatorUpdatedForced();
}

// The group box has already changed its check mark when this runs, so the new state is stored and
// announced before the user confirms it. A "no" therefore has to undo the check mark, the session
// and the announcement.
void HDROperatorDockWidget::deGhostGroupBoxClicked()
{
    updateDeGhostFromOperatorDock();
    updateDeGhostLocalComboState();
    // While the group is not visible, only the settings are passed on; no question appears and the
    // weights stay as they are.
    if (!m_pDeGhostGroupBox->isVisible())
        return;
    const bool on = m_pDeGhostGroupBox->isChecked();
    // With safety questions off, the weights are recalculated or cleared straight away.
    if (!SafetyQueriesEnabled()) {
        if (on)
            recalculateDeGhosting();
        else
            clearDeGhosting();
        return;
    }
    const bool yes =
        on ? ask(tr("automatische Geisterbildkorrektur aktivieren?"),
                 tr("Sollen die aktuellen Gewichte wirklich gelöscht und die automatische Geisterbildkorrektur "
                    "aktiviert werden?"))
           : ask(tr("automatische Geisterbildkorrektur deaktivieren?"),
                 tr("Sollen die aktuellen Gewichte wirklich gelöscht und die Geisterbildkorrektur deaktiviert "
                    "werden?"));
    if (yes) {
        if (on)
            recalculateDeGhosting();
        else
            clearDeGhosting();
        return;
    }
    // Puts back the state from before the click. setChecked() raises no clicked(), so this slot is
    // not entered again; the calls below then repeat the combo state, session and signal for the
    // old setting.
    m_pDeGhostGroupBox->setChecked(!on);
    updateDeGhostLocalComboState();
    updateDeGhostFromOperatorDock();
}

void HDROperatorDockWidget::deGhostLocalCheckBoxClicked()
{
    updateDeGhostFromOperatorDock();
    // The check box decides whether the method list can be used, so the list is updated before the
    // recalculation.
    updateDeGhostLocalComboState();
    recalculateDeGhosting();
}

// Reacts to changes from code as well as from the user, which is why syncDeGhostSettings() blocks
// this combo box while loading the options.
void HDROperatorDockWidget::deGhostLocalComboBoxIndexChanged(int)
{
    updateDeGhostFromOperatorDock();
    recalculateDeGhosting();
}

void HDROperatorDockWidget::deGhostPanoramaCheckBoxClicked()
{
    updateDeGhostFromOperatorDock();
    recalculateDeGhosting();
}

void HDROperatorDockWidget::deGhostSliderValueChanged()
{
    updateDeGhostFromOperatorDock();
    recalculateDeGhosting();
}

// Unlike the strength slider, the blend needs no new de-ghosting calculation: it is stored and a
// new image is requested, provided a series is loaded.
void HDROperatorDockWidget::deGhostBlendSliderValueChanged()
{
    updateDeGhostFromOperatorDock();
    if (m_pSession && m_pSession->series())
        emit operatorUpdatedForced();
}

void HDROperatorDockWidget::depthmapInvertButtonClicked()
{
    takeIntoSession();
    emit operatorUpdatedForced();
}

// Stores first and then requests the image, so the update works with the new smoothing; the invert
// button follows the same order.
void HDROperatorDockWidget::depthmapSmoothSliderValueChanged()
{
    takeIntoSession();
    emit operatorUpdatedForced();
}

void HDROperatorDockWidget::bwCheckBoxChanged()
{
    takeIntoSession();
    emit operatorUpdatedForced();
}

void HDROperatorDockWidget::depthmapSaveButtonClicked()
{
    emit depthMapSaveRequested();
}

// The curve is redrawn before the signal, so it already matches the slider when the image update
// starts.
void HDROperatorDockWidget::sigmoidSliderValueChanged()
{
    updateSigmoidCurve();
    takeIntoSession();
    emit operatorUpdatedForced();
}

void HDROperatorDockWidget::sigmoidDarkButtonClicked()
{
    // Counted at the click, whether or not the optimisation then finds an image to work on; the
    // other two buttons do the same.
    if (m_pHost)
        m_pHost->addStatisticValue(QStringLiteral("m_iHDRDynamicHighUsed"), 1);
    // The largest of the three exponents, so it gives the lowest slider value for a given
    // luminance between 0 and 1.
    optimizeHDRDynamics(6.0f);
}

void HDROperatorDockWidget::sigmoidOptimalButtonClicked()
{
    if (m_pHost)
        m_pHost->addStatisticValue(QStringLiteral("m_iHDRDynamicOptimalUsed"), 1);
    optimizeHDRDynamics(2.2f);
}

void HDROperatorDockWidget::sigmoidBrightButtonClicked()
{
    if (m_pHost)
        m_pHost->addStatisticValue(QStringLiteral("m_iHDRDynamicCompressedUsed"), 1);
    // An exponent below 1 lifts the value above 1 - l: for l = 0.75 the slider goes to 0.5 instead
    // of 0.25.
    optimizeHDRDynamics(0.5f);
}
