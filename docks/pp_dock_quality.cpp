// The quality measurement and its two sections: the bars of the original and
// the processed image, and the six quality sliders between their trend
// arrows that steer the chain's finishing stage.
#include "docks/HDRPostProcessingDockWidget.h"
#include "session/session.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <iostream>

#include "docks/HDRPresetsDockWidget.h"
#include "engine/engine_settings.h"
#include "engine/pixel_math.h"
#include "engine/quality_estimates.h"
#include "gui/CPushButton.h"
#include "gui/HDRCollapsible.h"
#include "gui/HDRMessageBox.h"
#include "gui/HDRSlider.h"
#include "gui/style_sheets.h"
#include "gui/theme_icons.h"
#include "pipeline/CPostProcessing.h"

namespace {

// Qt treats a tooltip that holds markup as rich text and wraps it to a readable width, so the tag
// frame matters as well as the translated words. The text goes in unescaped, so any markup in a
// translation takes effect.
QString wrapToolTip(const QString &text)
{
    return QStringLiteral("<H4><p>") + text + QStringLiteral("</p></H4><p></p>");
}

const char *const kTransparent = "QPushButton { border: 0px; background: transparent; }";

// Sets a theme icon and remembers its name (tests and the bars read it back).
void setNamedIcon(QPushButton *button, const QString &name)
{
    // A null button is skipped, so the bar and arrow updates may run before their buttons are
    // built.
    if (!button)
        return;
    button->setIcon(GUI::ThemeIcon(name));
    // The icon itself cannot be asked for its name, so iconName() reads this property instead.
    // Setting an icon without this helper leaves the property stale.
    button->setProperty("iconName", name);
}

// The bar index 0..steps of a similarity: (clamp(k s, 0, steps) / steps)^E,
// k = 20.5 for 20 steps and 25.75 for 25. A non-finite similarity counts as 0.
int barIndex(float s, float k, int steps, float exponent, float *shaped = nullptr)
{
    // A NaN would pass through the clamp and pow, and converting it to int is undefined, so it is
    // dropped first.
    if (!std::isfinite(s))
        s = 0.0f;
    // The clamp keeps the base of pow within 0 to 1. With the exponent 8 * 0.475 = 3.8 and 20
    // steps, a similarity of 0.9 gives 18.45 / 20 = 0.9225, which shapes to about 0.736 and so
    // index 14. A similarity of 0.5 shapes to about 0.079 and reaches only index 1. The bar is
    // full from about 0.976 upward, because k is slightly larger than the step count.
    const float y = std::pow(MP_clamp(k * s, 0.0f, float(steps)) / float(steps), exponent);
    // The caller gets the value before it is cut to a whole step, so two bars showing the same
    // icon can still be compared.
    if (shaped)
        *shaped = y;
    return std::clamp(int(y * float(steps)), 0, steps);
}

// The index is padded to two digits, so prefix "Bar1" and index 7 give "Bar1_07". The theme's icon
// names have to follow this pattern.
QString barName(const char *prefix, int index) { return QString::asprintf("%s_%02d", prefix, index); }

// Weighted mean of the six similarities. Noise and sharpness count 0.15 each and the four others 1
// each; the weights add up to 4.3, so six perfect similarities give exactly 1.
float totalOf(const float s[6])
{
    return (0.15f * s[0] + s[1] + s[2] + s[3] + s[4] + 0.15f * s[5]) / 4.3f;
}

// Fixed data of one measure. The row index is shared by the sliders, trend buttons, targets,
// weights, trends and measured values, so reordering the rows means reordering all of those arrays
// and the index tests for row 0.
struct SQualityRow
{
    // The three texts are translation keys. They are only marked here and looked up by tr() when
    // the widgets are built, so the context given in the table must stay the class name that tr()
    // uses.
    const char *title;
    const char *tooltip;
    const char *info;
    // Smallest distance from the target that shows a trend arrow. It is also the divisor that
    // turns a trend into the unit of the automatic run, so it must not be zero, and a smaller
    // threshold makes the automatic steps larger.
    float threshold;
    const char *grooveStops;
};

const SQualityRow kRows[6] = {
    {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Quality Entrauschen"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Quality Denoise Slider Tooltip"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Quality Info Denoise Message Text"), 0.005f,
     "stop:0 #3f3f3f, stop:0.05 #bfbfbf, stop:0.11 #3f3f3f, stop:0.18 #bfbfbf, stop:0.26 #3f3f3f, stop:0.35 "
     "#bfbfbf, stop:0.45 #3f3f3f, stop:0.56 #bfbfbf, stop:0.68 #3f3f3f, stop:0.82 #bfbfbf, stop:1 #3f3f3f"},
    {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Quality Brightness"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Quality Brightness Slider Tooltip"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Quality Info Brightness Message Text"), 0.01f,
     "stop:0 #1f1f1f, stop:1 #efefef"},
    {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Quality Brillanz"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Quality Brillanz Slider Tooltip"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Quality Info Brillance Message Text"), 0.01f,
     "stop:0 #7f7f7f, stop:1 #ffffff"},
    {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Quality Farbe"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Quality Farbe Slider Tooltip"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Quality Info Color Message Text"), 0.01f,
     "stop:0 #7f7f7f, stop:0.5 #7f7fdf, stop:0.75 #7fdf7f, stop:1 #df2f2f"},
    {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Quality Details"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Quality Details Slider Tooltip"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Quality Info Details Message Text"), 0.02f,
     "stop:0 #7f7f7f, stop:0.2 #7f7f7f, stop:0.201 #6f6f6f, stop:0.4 #6f6f6f, stop:0.401 #8f8f8f, stop:0.6 "
     "#8f8f8f, stop:0.601 #5f5f5f, stop:0.8 #5f5f5f, stop:0.801 #9f9f9f, stop:1.0 #9f9f9f"},
    {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Quality Sharpen"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Quality Sharpen Slider Tooltip"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Quality Info Sharpen Message Text"), 0.005f,
     "stop:0 #3f3f3f, stop:0.18 #bfbfbf, stop:0.32 #3f3f3f, stop:0.44 #bfbfbf, stop:0.55 #3f3f3f, stop:0.65 "
     "#bfbfbf, stop:0.74 #3f3f3f, stop:0.82 #bfbfbf, stop:0.89 #3f3f3f, stop:0.95 #bfbfbf, stop:1 #3f3f3f"},
};

const char *const kMeasureTexts[6] = {
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "QualityInfo Denoise Text"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "QualityInfo Brightness Text"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "QualityInfo Brillance Text"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "QualityInfo Color Text"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "QualityInfo Details Text"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "QualityInfo Sharpen Text"),
};

const char *const kLogLabels[6] = {"denoise:    ", "brightness: ", "brillance:  ",
                                   "color:      ", "details:    ", "sharpen:    "};
const char *const kTrendLabels[6] = {"denoise_trend:    ", "brightness_trend: ", "brillance_trend:  ",
                                     "color_trend:      ", "details_trend:    ", "sharpen_trend:    "};

// Applies to the measured values and trends; the timing of the automatic run checks the debug
// setting alone.
bool logLinesOn() { return MP_UI_GetDebugOutput() != 0 && MP_UI_GetAnimMode() != 1; }

} // namespace

// When set, this function supplies all the figures in place of the built-in estimators, while the
// weighting, clamping and bar logic after them still runs.
std::function<void(int, int, const quint16 *, HDRPostProcessingDockWidget::SQualityFigures *)>
    HDRPostProcessingDockWidget::s_qualityEstimates;

QString HDRPostProcessingDockWidget::iconName(const QPushButton *button)
{
    return button ? button->property("iconName").toString() : QString();
}

// ------------------------------------------------------------ quality info area

void HDRPostProcessingDockWidget::InitializeQualityInfoArea()
{
    m_pQualityInfoSection = new HDRCollapsible(this);
    m_pMainLayout->addWidget(m_pQualityInfoSection);
    m_pQualityInfoSection->setTitle(tr("QualityInfo Header"));
    m_pQualityInfoSection->setMinimumWidth(258);
    m_pQualityInfoSection->setMaximumWidth(258);
    m_pQualityInfoSection->setStyleSheet(QStringLiteral("padding-top: 0px;"));

    auto makeBar = [this](int height) {
        auto *bar = new QPushButton(this);
        bar->setFixedHeight(height);
        bar->setStyleSheet(QString::fromLatin1(kTransparent));
        bar->setIconSize(QSize(120, 6));
        return bar;
    };
    // The fixed size keeps the bars of all rows aligned, whatever the length of the translated
    // text.
    auto makeLabel = [this](const QString &text) {
        auto *label = new QLabel(text, this);
        GUI::SetWidgetFont(label, 11, false);
        label->setFixedSize(100, 22);
        label->setAlignment(Qt::AlignTop);
        return label;
    };
    // Counts the info buttons in the order they are created: 0 for the processed total, 1 for the
    // original total, then 2 to 7 for the six measures. qualityInfoButtonClicked finds its text by
    // these positions, so moving a makeInfo call changes which message a button shows.
    int infoIndex = 0;
    auto makeInfo = [this, &infoIndex] {
        auto *button = new GUI::CPushButton(this, false);
        button->SetToolTipEnabled(false);
        setNamedIcon(button, QStringLiteral("QualityInfo"));
        button->setFixedSize(22, 22);
        connect(button, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::qualityInfoButtonClicked);
        m_pQualityInfoButtons[infoIndex++] = button;
        return button;
    };
    auto hideAll = [this](std::initializer_list<QWidget *> widgets) {
        for (QWidget *w : widgets)
            m_pQualityInfoSection->addHideWidget(w);
    };

    auto *top = new QVBoxLayout();
    m_pQualityInfoSection->addLayout(top, true);
    m_pGlobalBar = makeBar(35);
    m_pGlobalBar->setIconSize(QSize(120, 6));
    m_pGlobalBar->setToolTip(wrapToolTip(tr("QualityInfo GlobalQuality")));
    top->addWidget(m_pGlobalBar);
    m_pQualityInfoSection->addSpacing(4, true, false);
    m_pQualityInfoSection->addSpacing(4, true, true);

    // The bar is passed as a reference to the member pointer, so the row stores its new button
    // straight into the dock.
    auto totalRow = [&](const QString &text, QPushButton *&bar, const char *prefix) {
        auto *row = new QHBoxLayout();
        row->setAlignment(Qt::AlignVCenter);
        m_pQualityInfoSection->addLayout(row, true);
        QLabel *label = makeLabel(text);
        label->setStyleSheet(QStringLiteral("color: #a8a8a8;"));
        bar = makeBar(6);
        setNamedIcon(bar, barName(prefix, 0));
        QPushButton *info = makeInfo();
        row->addWidget(label);
        row->addWidget(bar);
        row->addWidget(info);
        hideAll({label, bar, info});
    };
    totalRow(tr("QualityInfo Processed Text"), m_pProcessedTotalBar, "Bar1");
    totalRow(tr("QualityInfo Original Text"), m_pOriginalTotalBar, "Bar2");
    m_pQualityInfoSection->addSpacing(4);
    m_pQualityInfoSection->addSeparator(6);

    for (int k = 0; k < 6; ++k) {
        auto *row = new QHBoxLayout();
        row->setAlignment(Qt::AlignVCenter);
        m_pQualityInfoSection->addLayout(row, true);
        QLabel *label = makeLabel(tr(kMeasureTexts[k]));
        auto *bars = new QVBoxLayout();
        // The processed bar sits above the original bar, the same order as the two total rows.
        m_pProcessedBars[k] = makeBar(6);
        m_pOriginalBars[k] = makeBar(6);
        bars->addWidget(m_pProcessedBars[k]);
        bars->addWidget(m_pOriginalBars[k]);
        QPushButton *info = makeInfo();
        row->addWidget(label);
        row->addLayout(bars);
        row->addWidget(info);
        hideAll({label, m_pProcessedBars[k], m_pOriginalBars[k], info});
        if (k < 5)
            m_pQualityInfoSection->addSpacing(6);
    }

    // Targets on the 0 to 1 scale that MeasureQuality compares with. Those for noise, details and
    // sharpness apply after the square root, so the noise target 0.10 stands for a raw figure of
    // 0.01.
    const float targets[6] = {0.10f, 0.53f, 0.32f, 0.24f, 0.35f, 0.30f};
    // The weights scale only the slider steps of the automatic run; the bars and arrows do not use
    // them.
    const float weights[6] = {1.0f, 1.0f, 1.0f, 0.75f, 0.75f, 0.75f};
    std::copy(std::begin(targets), std::end(targets), m_fQualityTargets);
    std::copy(std::begin(weights), std::end(weights), m_fQualityAutoWeights);
    // Must be set before the reset below, because both bar setters derive their exponent from it.
    m_fBarExponentBase = 0.475f;
    // Determines the number of automatic rounds; this value leads to two, as worked out in
    // qualityAutoButtonClicked.
    m_fQualityAutoLevel = 0.11211111f;
    ResetQualityInfoArea();
}

// Shows six similarities, where 1 means on target, as bars, totals and arrows. The arrows come
// from m_fQualityTrends and not from the argument, so the trends must be filled before this call,
// as MeasureQuality does.
void HDRPostProcessingDockWidget::SetProcessedQualityBars(const float similarity[6])
{
    const float e = 8.0f * m_fBarExponentBase;
    float shaped[6];
    for (int k = 0; k < 6; ++k) {
        const int index = barIndex(similarity[k], 20.5f, 20, e, &shaped[k]);
        setNamedIcon(m_pProcessedBars[k], barName("Bar1", index));
    }
    float total = totalOf(similarity);
    if (!std::isfinite(total))
        total = 0.0f;
    setNamedIcon(m_pProcessedTotalBar, barName("Bar1", barIndex(total, 20.5f, 20, e)));
    // The wide bar shows the same total in 25 steps instead of 20, with its own factor, so its
    // index differs from that of the processed total.
    setNamedIcon(m_pGlobalBar, barName("Bar0", barIndex(total, 25.75f, 25, e)));
    // This also enables the automatic button again, so a run has to mark itself done after its
    // last measurement.
    UpdateQualityTrendArrows();
    // Kept for the automatic run, which compares them with the original's values to decide on an
    // extra round.
    std::copy(shaped, shaped + 6, m_fProcessedBarValues);
}

// Counterpart for the unprocessed image. It leaves the arrows and the automatic button alone,
// since the trends describe the processed image only.
void HDRPostProcessingDockWidget::SetOriginalQualityBars(const float similarity[6])
{
    const float e = 8.0f * m_fBarExponentBase;
    float shaped[6];
    for (int k = 0; k < 6; ++k) {
        const int index = barIndex(similarity[k], 20.5f, 20, e, &shaped[k]);
        setNamedIcon(m_pOriginalBars[k], barName("Bar2", index));
    }
    float total = totalOf(similarity);
    if (!std::isfinite(total))
        total = 0.0f;
    setNamedIcon(m_pOriginalTotalBar, barName("Bar2", barIndex(total, 20.5f, 20, e)));
    std::copy(shaped, shaped + 6, m_fOriginalBarValues);
}

// Empties all the bars and marks the original's figures as outdated, so the next call of
// MeasureQuality with mode 1 measures again.
void HDRPostProcessingDockWidget::ResetQualityInfoArea()
{
    const float zeros[6] = {};
    SetOriginalQualityBars(zeros);
    SetProcessedQualityBars(zeros);
    m_bQualityRemeasure = true;
}

// Mode 0 measures the display image and fills the processed bars and trends. Any other mode
// measures the HDR image for the original bars, and mode 1 does so only while m_bQualityRemeasure
// is set. Raw figures become six values from 0 to 1, and each value becomes a similarity to its
// target.
void HDRPostProcessingDockWidget::MeasureQuality(int mode)
{
    if (mode == 1 && !m_bQualityRemeasure)
        return;
    int w = 0, h = 0;
    const quint16 *image = mode == 0 ? reachDisplayImage(&w, &h) : reachHdrImage(&w, &h);
    // Without an image everything stays as it was, including the remeasure flag, so a later call
    // can still do the work.
    if (!image || w <= 0 || h <= 0)
        return;
    // Trends are cleared in both modes but only mode 0 fills them again. The automatic run is not
    // affected, as it reads the normalised copies, which change only in UpdateQualityTrendArrows.
    std::fill(std::begin(m_fQualityTrends), std::end(m_fQualityTrends), 0.0f);

    SQualityFigures f;
    if (s_qualityEstimates) {
        s_qualityEstimates(w, h, image, &f);
    } else {
        MP_UI_QualityEstimateDeNoiseSharpen(w, h, image, image, 3, true, &f.noise, &f.sharpness, true);
        MP_UI_QualityEstimateBrillance(w, h, image, &f.spread, &f.median);
        f.gamma = MP_UI_QualityEstimateGamma(w, h, image);
        f.colour = MP_UI_QualityEstimateColor(w, h, image);
        f.details = MP_UI_QualityEstimateDetails(w, h, image);
    }
    // The order matches kRows. Brightness mixes two figures: a gamma of 0.5 and a median of 0.6
    // give 0.35 + 0.18 = 0.53, exactly its target.
    float v[6] = {f.noise, 0.7f * f.gamma + 0.3f * f.median, f.spread, f.colour, f.details, f.sharpness};
    // The square root spreads out small figures, for example 0.01 to 0.1. Negative figures are
    // raised to zero first because their root would be NaN.
    for (int k : {0, 4, 5})
        v[k] = std::sqrt(std::max(v[k], 0.0f));

    // Logged before the clamp, so figures that are out of range or not finite remain visible here.
    if (logLinesOn())
        for (int k = 0; k < 6; ++k)
            std::cout << kLogLabels[k] << v[k] << std::endl;
    for (float &value : v)
        value = std::isfinite(value) ? MP_clamp(value, 0.0f, 1.0f) : 0.0f;
    // A positive trend means the measured value lies below its target, a negative one above it.
    if (mode == 0) {
        for (int k = 0; k < 6; ++k)
            m_fQualityTrends[k] = m_fQualityTargets[k] - v[k];
        if (logLinesOn())
            for (int k = 0; k < 6; ++k)
                std::cout << kTrendLabels[k] << m_fQualityTrends[k] << std::endl;
    }
    float similarity[6];
    for (int k = 0; k < 6; ++k) {
        const float t = m_fQualityTargets[k];
        // The distance is divided by the room on that side of the target, so the similarity falls
        // to 0 at either end of the scale. With the target 0.53, both 0.265 (0.265 / 0.53) and
        // 0.765 (0.235 / 0.47) give 0.5. If there is no room, the value sits on the target and
        // counts as 1.
        const float d = t >= v[k] ? t : 1.0f - t;
        similarity[k] = d > 0.0f ? 1.0f - std::fabs(t - v[k]) / d : 1.0f;
    }
    if (mode == 0) {
        SetProcessedQualityBars(similarity);
    } else {
        SetOriginalQualityBars(similarity);
        // Later calls with mode 1 now return early until ResetQualityInfoArea sets the flag again.
        m_bQualityRemeasure = false;
    }
}

// ------------------------------------------------------------ quality area

void HDRPostProcessingDockWidget::InitializeQualityArea()
{
    m_pQualitySection = new HDRCollapsible(this);
    m_pMainLayout->addWidget(m_pQualitySection);
    m_pQualitySection->setTitle(tr("Quality Header"));
    m_pQualitySection->setMinimumWidth(258);
    m_pQualitySection->setMaximumWidth(258);
    m_pQualitySection->setStyleSheet(QStringLiteral("padding-top: 0px;"));
    m_pQualitySection->setToolTip(wrapToolTip(tr("Quality Header Tooltip")));
    m_pQualitySection->moveToolTipToHeader();
    m_pQualitySection->addSpacing(8);

    m_pQualityAutoButton = new QPushButton(this);
    GUI::SetWidgetFontSize(m_pQualityAutoButton, 11);
    setNamedIcon(m_pQualityAutoButton, QStringLiteral("QualityAutoPlay"));
    m_pQualityAutoButton->setText(QStringLiteral("  ") + tr("Quality Auto Button"));
    m_pQualityAutoButton->setToolTip(wrapToolTip(tr("Quality Auto Button Tooltip")));
    m_pQualityAutoButton->setFixedHeight(30);
    connect(m_pQualityAutoButton, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::qualityAutoButtonClicked);
    m_pQualitySection->addWidget(m_pQualityAutoButton);
    m_pQualitySection->addSpacing(12);

    // Both arrows of a row always exist with a fixed size and get an empty icon when unused, so
    // the slider does not shift as arrows come and go.
    auto makeTrendButton = [this] {
        auto *button = new QPushButton(this);
        button->setFixedSize(16, 16);
        setNamedIcon(button, QStringLiteral("Quality_empty"));
        button->setStyleSheet(QString::fromLatin1(kTransparent));
        m_pQualitySection->addHideWidget(button);
        return button;
    };
    for (int k = 0; k < 6; ++k) {
        auto *row = new QHBoxLayout();
        row->setAlignment(Qt::AlignVCenter);
        m_pQualitySection->addLayout(row, true);
        QPushButton *left = makeTrendButton();
        auto *slider = new HDRSlider(this, tr(kRows[k].title), tr("-"), tr("+"), QStringLiteral("%"), 0, 100, 5, 1,
                                     false, QString::fromLatin1(kRows[k].grooveStops), true);
        slider->setSpinBoxVisible(false);
        slider->setFontSizes(14, 0, 11, 11);
        slider->setToolTip(wrapToolTip(tr(kRows[k].tooltip)));
        // The value and the default are set before the signal is connected, so building the area
        // does not start a recompute. The centre 0.5 is also what the getters return for a missing
        // slider.
        slider->setValueRelative(0.5f);
        slider->setDefaultValueRelative(0.5f);
        slider->innerSlider()->setKeyInterval(400.0);
        connect(slider, &HDRSlider::valueUpdated, this, &HDRPostProcessingDockWidget::qualitySliderChanged);
        m_pQualitySection->addHideWidget(slider);
        QPushButton *right = makeTrendButton();
        row->addWidget(left);
        row->addWidget(slider);
        row->addWidget(right);
        m_pQualitySliders[k] = slider;
        // Index 0 is the left arrow and 1 the right one; UpdateQualityTrendArrows relies on this.
        m_pQualityTrendButtons[k][0] = left;
        m_pQualityTrendButtons[k][1] = right;
        if (k < 5)
            m_pQualitySection->addSpacing(4);
    }
    m_pQualitySection->addSpacing(12);

    auto *reset = new GUI::CPushButton(this, true);
    GUI::SetWidgetFontSize(reset, 11);
    setNamedIcon(reset, QStringLiteral("ResetQualityArea"));
    reset->setText(QStringLiteral("  ") + tr("Quality Reset Button"));
    reset->setToolTip(wrapToolTip(tr("Quality Reset Button Tooltip")));
    reset->setFixedHeight(24);
    connect(reset, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::qualityResetButtonClicked);
    m_pQualitySection->addWidget(reset);
    m_pQualityResetButton = reset;

    for (auto &pair : m_pQualityTrendButtons)
        for (QPushButton *button : pair)
            button->setToolTip(wrapToolTip(tr("tooltip QualitySlider LR Button")));
    // Called last because it needs both the sliders and the reset button.
    UpdateQualityResetButton();
}

// Turns the trends into arrows on the side the slider should move to and stores them in units of
// their threshold for the automatic run.
void HDRPostProcessingDockWidget::UpdateQualityTrendArrows()
{
    for (int k = 0; k < 6; ++k) {
        QPushButton *left = m_pQualityTrendButtons[k][0];
        QPushButton *right = m_pQualityTrendButtons[k][1];
        const float t = m_fQualityTrends[k];
        const float limit = kRows[k].threshold;
        if (left && right) {
            const float size = std::fabs(t);
            // Written as a negated comparison so that a NaN trend also ends up with empty arrows.
            if (!(size > limit)) {
                setNamedIcon(left, QStringLiteral("Quality_empty"));
                setNamedIcon(right, QStringLiteral("Quality_empty"));
            } else {
                // Below target normally means move right. Noise is reversed: a value under its
                // target means a cleaner image that needs less denoising, so the arrow points
                // left.
                const bool toLeft = k == 0 ? t > limit : t < -limit;
                // Strength "1" is the strongest and "3" the weakest. With the brightness threshold
                // 0.01, a trend of 0.03 gives "3", 0.06 gives "2" and 0.2 gives "1".
                const char *strength = size > 10.0f * limit ? "1" : size > 5.0f * limit ? "2" : "3";
                setNamedIcon(toLeft ? left : right,
                             QStringLiteral("Quality_") + (toLeft ? QStringLiteral("left") : QStringLiteral("right")) +
                                 QLatin1String(strength));
                setNamedIcon(toLeft ? right : left, QStringLiteral("Quality_empty"));
            }
        }
        // Stored even when the buttons are missing or the trend is too small for an arrow, so the
        // automatic run also corrects small deviations. A brightness trend of 0.2 becomes 20.
        m_fNormalisedTrends[k] = t / limit;
    }
    SetQualityAutoDone(false);
}

void HDRPostProcessingDockWidget::ClearQualityTrendArrows()
{
    for (auto &pair : m_pQualityTrendButtons)
        for (QPushButton *button : pair)
            setNamedIcon(button, QStringLiteral("Quality_empty"));
}

// The button is enabled only while some slider is at least 0.001 away from its default, which
// keeps float rounding from counting as a change.
void HDRPostProcessingDockWidget::UpdateQualityResetButton()
{
    if (!m_pQualityResetButton)
        return;
    bool away = false;
    for (HDRSlider *slider : m_pQualitySliders)
        if (slider && std::fabs(slider->getValueRelative() - slider->getDefaultValueRelative()) >= 0.001f)
            away = true;
    m_pQualityResetButton->setEnabled(away);
}

// Puts the sliders back without starting a recompute; the caller has to do that, as
// qualityResetButtonClicked does.
void HDRPostProcessingDockWidget::ResetQualitySliders()
{
    for (HDRSlider *slider : m_pQualitySliders)
        if (slider) {
            // Blocked signals keep each slider from starting a recompute of its own. The former
            // state is restored rather than simply unblocked, in case a caller had already blocked
            // the slider.
            const bool blocked = slider->blockSignals(true);
            slider->resetToDefault();
            slider->blockSignals(blocked);
        }
    // The slider signals were blocked, so the settings are recorded here, once, after all the
    // sliders are back.
    recordChainSettings();
    UpdateQualityResetButton();
    std::fill(std::begin(m_fQualityTrends), std::end(m_fQualityTrends), 0.0f);
}

// Done means disabled with the other icon and text. Every call of UpdateQualityTrendArrows reverts
// this, so the button becomes available again with new processed figures.
void HDRPostProcessingDockWidget::SetQualityAutoDone(bool done)
{
    if (!m_pQualityAutoButton)
        return;
    m_pQualityAutoButton->setEnabled(!done);
    setNamedIcon(m_pQualityAutoButton, done ? QStringLiteral("QualityAutoPlayDone") : QStringLiteral("QualityAutoPlay"));
    m_pQualityAutoButton->setText(done ? tr("Quality Auto Button Off") : tr("Quality Auto Button"));
}

namespace {

float relativeOf(const HDRSlider *slider) { return slider ? slider->getValueRelative() : 0.5f; }

} // namespace

float HDRPostProcessingDockWidget::GetQualityDenoise() const { return relativeOf(m_pQualitySliders[0]); }
float HDRPostProcessingDockWidget::GetQualityBrightness() const { return relativeOf(m_pQualitySliders[1]); }
float HDRPostProcessingDockWidget::GetQualityBrillance() const { return relativeOf(m_pQualitySliders[2]); }
float HDRPostProcessingDockWidget::GetQualityColor() const { return relativeOf(m_pQualitySliders[3]); }
float HDRPostProcessingDockWidget::GetQualityDetails() const { return relativeOf(m_pQualitySliders[4]); }
float HDRPostProcessingDockWidget::GetQualitySharpen() const { return relativeOf(m_pQualitySliders[5]); }

// Collects the slider positions for the finishing stage. All stay on the 0 to 1 scale except
// brillance, which is converted to a signed value.
SQualitySliders HDRPostProcessingDockWidget::qualitySliderValues() const
{
    SQualitySliders q;
    q.denoise = GetQualityDenoise();
    q.brightness = GetQualityBrightness();
    // The finishing stage reads the brillance centred at 0 (0.75 of the
    // steepening below the centre); the slider's centre is 0.5.
    const float b = 2.0f * GetQualityBrillance() - 1.0f;
    // Slider positions 0, 0.25, 0.5 and 1 give -0.75, -0.375, 0 and 1.
    q.brillance = b < 0.0f ? 0.75f * b : b;
    q.color = GetQualityColor();
    q.details = GetQualityDetails();
    q.sharpen = GetQualitySharpen();
    return q;
}

// The preview calculation is stopped before the new run, and the presets are refreshed only after
// the run has been requested. Without a presets dock just the run remains.
void HDRPostProcessingDockWidget::recomputeAfterQualityChange()
{
    HDRPresetsDockWidget *dock = reachPresets();
    if (dock)
        dock->stopPreviewCalculation();
    requestRun();
    if (dock)
        dock->refreshPresets(true);
}

void HDRPostProcessingDockWidget::qualitySliderChanged()
{
    UpdateQualityResetButton();
    recomputeAfterQualityChange();
}

void HDRPostProcessingDockWidget::qualityResetButtonClicked()
{
    ResetQualitySliders();
    recomputeAfterQualityChange();
}

// Moves the sliders toward the targets in a few shrinking rounds. Each round uses the normalised
// trends as last stored by UpdateQualityTrendArrows, applies them to all sliders at once and
// requests one run.
void HDRPostProcessingDockWidget::qualityAutoButtonClicked()
{
    // Each round's recompute may pass events; a second click must not start
    // another run inside this one.
    if (m_bQualityAutoRunning)
        return;
    m_bQualityAutoRunning = true;
    // Starts from the default positions, so repeated runs do not add up. A disabled reset button
    // means the sliders are already there, which saves a run.
    if (m_pQualityResetButton && m_pQualityResetButton->isEnabled())
        qualityResetButtonClicked();
    HDRPresetsDockWidget *presets = reachPresets();
    // Needed even after the reset above, because that one ends by refreshing the presets.
    if (presets)
        presets->stopPreviewCalculation();

    // With the level 0.11211111 this is int(1.010 + 0.001) + 1 = 2 rounds. The small addend guards
    // against a product that lands just under a whole number.
    const int rounds = int(m_fQualityAutoLevel * 9.0f + 0.001f) + 1;
    // Largest step per round, 0.5 / 3 or about 0.167 for two rounds. Even with the extra round the
    // steps add up to at most 0.5, just enough to get from the centre to either end.
    const float limit = 0.5f / float(rounds + 1);
    float factor = 0.01f;
    const double start = MP_GetTime();
    int done = 0;
    bool originalAhead = false;
    // n rounds, and one more when the last one left an original measure
    // ahead of the processed one.
    while (done < rounds || (done == rounds && originalAhead)) {
        // The count stops at rounds + 1 even if the original is still ahead, so the loop always
        // ends.
        for (int k = 0; k < 6; ++k) {
            HDRSlider *slider = m_pQualitySliders[k];
            if (!slider)
                continue;
            const float v = slider->getValueRelative();
            // In the first round a normalised brightness trend of 20 gives 20 * 0.01 * 1 = 0.2,
            // which is cut to 0.167 and moves the slider from 0.5 to about 0.667.
            const float move =
                std::clamp(m_fNormalisedTrends[k] * factor * m_fQualityAutoWeights[k], -limit, limit);
            // Signals stay blocked so that the six moves lead to the single run below rather than
            // one run each.
            const bool blocked = slider->blockSignals(true);
            // A noisy image (negative trend) raises the noise slider.
            slider->setValueRelative(std::clamp(k == 0 ? v - move : v + move, 0.0f, 1.0f));
            slider->blockSignals(blocked);
        }
        UpdateQualityResetButton();
        requestRun();
        ++done;
        // Later rounds take smaller steps, with factors 0.01, 0.0075 and 0.005625, which dampens
        // overshooting.
        factor *= 0.75f;
        // Recomputed after every round, though the loop condition uses it only once the regular
        // rounds are finished. One measure ahead is enough for the extra round.
        originalAhead = false;
        for (int k = 0; k < 6; ++k)
            originalAhead = originalAhead || m_fOriginalBarValues[k] > m_fProcessedBarValues[k];
    }
    if (MP_UI_GetDebugOutput() != 0) {
        std::cout << "================================================" << std::endl;
        std::cout << "========> Automatic Calc Time: " << MP_GetElapsedTime(start) << " ms" << std::endl;
        std::cout << "================================================" << std::endl;
    }
    // Must follow the last run: a processed measurement draws the arrows and enables the button
    // again, which would undo both calls.
    ClearQualityTrendArrows();
    SetQualityAutoDone(true);
    if (presets)
        presets->refreshPresets(true);
    // Cleared only after the preset refresh, so a click arriving during it is still ignored.
    m_bQualityAutoRunning = false;
}

// One slot serves all eight info buttons and picks the text by the sender. It works only as a
// connected slot: called directly, sender() is null and the message stays empty.
void HDRPostProcessingDockWidget::qualityInfoButtonClicked()
{
    const QObject *from = sender();
    QString text;
    if (from && from == m_pQualityInfoButtons[0])
        text = tr("Quality Info Processed Message Text");
    else if (from && from == m_pQualityInfoButtons[1])
        text = tr("Quality Info Original Message Text");
    // The first two buttons belong to the totals, so measure k has button k + 2.
    for (int k = 0; k < 6; ++k)
        if (from && from == m_pQualityInfoButtons[k + 2])
            text = tr(kRows[k].info);
    HDRMessageBox box(this, QMessageBox::Information, tr("Quality Info Message Box Title"), text, QString(), tr("Ok"));
    box.setStyleSheet(QStringLiteral(
        "QMessageBox { background-color: #525960; } QPushButton {min-width:50px; min-height: 20px}"));
    box.setWindowFlags(box.windowFlags() | Qt::WindowStaysOnTopHint);
    // A set answer function receives the finished box in place of the modal exec(), which would
    // otherwise wait for the user.
    if (s_infoBoxAnswer)
        s_infoBoxAnswer(box);
    else
        box.exec();
}
