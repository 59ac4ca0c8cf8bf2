// Labelled value control with snapping, default restore and radius scaling.
#include "gui/HDRSlider.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <cmath>
#include <iostream>

#include "engine/engine_settings.h"
#include "engine/helper_types.h"
#include "gui/main_window_services.h"
#include "gui/spin_boxes.h"
#include "gui/text_widths.h"
#include "gui/value_control_focus.h"
#include "gui/widget_clock.h"

namespace {

const char *const kArrowlessSpinBoxStyle =
    "QSpinBox::up-button { width: 0px; height: 0px; } QSpinBox::down-button { width: 0px; height: 0px; }";

// Longest gap between two presses on the handle that restores the default.
constexpr double kDoublePressMs = 200.0;

int automaticStep(int min, int max)
{
    const int d = int(std::trunc(double(qint64(max) - min) / 20.0 + 0.1));
    if (d < 2) return 1;
    if (d == 2) return 2;
    if (d < 8) return 5;
    if (d < 16) return 10;
    if (d < 37) return 25;
    if (d < 75) return 50;
    if (d < 175) return 100;
    if (d < 375) return 250;
    if (d < 750) return 500;
    return 1000;
}

// Relative positions are widened to double before the product, so that
// 0.35f * 100 truncates to 34 (the float product would round up to 35).
int truncProduct(qint64 span, float t)
{
    const double v = double(span) * double(t);
    if (!(v == v))
        return 0;
    if (v >= 2147483647.0)
        return INT_MAX;
    if (v <= -2147483648.0)
        return INT_MIN;
    return int(std::trunc(v));
}

int addClamped(int base, int offset)
{
    const qint64 v = qint64(base) + offset;
    return int(std::clamp<qint64>(v, INT_MIN, INT_MAX));
}

// The nearest multiple of the snap step, halves upward.
int snapped(int v, int snapStep)
{
    if (snapStep <= 1)
        return v;
    const qint64 n = qint64(v) + snapStep / 2;
    const qint64 q = n >= 0 ? n / snapStep : -((-n + snapStep - 1) / snapStep);
    return int(std::clamp<qint64>(q * snapStep, INT_MIN, INT_MAX));
}

// A range of a single value has no relative position: 0.
float relativeOf(int value, int min, int max)
{
    const qint64 d = qint64(max) - min;
    return d > 0 ? float(value - min) / float(d) : 0.0f;
}

} // namespace

_QSlider::_QSlider(Qt::Orientation orientation, QWidget *parent) : QSlider(orientation, parent) {}

void _QSlider::mousePressEvent(QMouseEvent *event)
{
    QSlider::mousePressEvent(event);
}

void _QSlider::mouseReleaseEvent(QMouseEvent *event)
{
    if (!isSliderDown() && width() > 0) {
        // A click on the groove: the left edge maps to min - 1 and the right
        // edge to max + 1 before the range clamps.
        const double x = event->position().x();
        const double v = x / double(width()) * double(qint64(maximum()) - minimum() + 2) + double(minimum() - 1.0);
        setValue(int(std::clamp(std::trunc(v), double(minimum()), double(maximum()))));
    }
    QSlider::mouseReleaseEvent(event);
}

void _QSlider::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt 6 delivers the second click's press before the double click, and the
    // two presses restore the default. QWidget's handler would press a third
    // time, onto the groove beside the moved handle, and leave the slider held.
    event->accept();
}

void _QSlider::wheelEvent(QWheelEvent *event)
{
    if (GUI::TakeWheel(this, event))
        QSlider::wheelEvent(event);
}

void _QSlider::keyPressEvent(QKeyEvent *event)
{
    const double now = GUI::WidgetClockMs();
    if (now - m_dLastKeyTime < m_dKeyInterval)
        return; // swallowed: a held key moves at most ten steps a second
    m_dLastKeyTime = now;
    QSlider::keyPressEvent(event);
}

HDRSlider::HDRSlider(QWidget *parent, const QString &prefixText, const QString &minText, const QString &maxText,
                     const QString &unitText, int min, int max, int singleStep, int snapStep, bool tracking,
                     const QString &grooveStops, bool centred)
    : QAbstractSlider(parent)
{
    init(prefixText, minText, maxText, unitText, min, max, singleStep, snapStep, tracking, grooveStops, centred,
         true);
}

HDRSlider::HDRSlider(QWidget *parent, const QString &prefixText, const QString &minText, const QString &maxText,
                     bool centred)
    : QAbstractSlider(parent)
{
    init(prefixText, minText, maxText, tr("%"), 0, 100, 5, 1, false, QString(), centred, true);
}

HDRSlider::HDRSlider(QWidget *parent, const QString &minText, const QString &maxText) : QAbstractSlider(parent)
{
    init(QStringLiteral("UNDEFINED"), minText, maxText, QStringLiteral("UNDEFINED"), 0, 100, 5, 1, false, QString(),
         false, false);
}

HDRSlider::~HDRSlider() = default;

void HDRSlider::init(const QString &prefixText, const QString &minText, const QString &maxText,
                     const QString &unitText, int min, int max, int singleStep, int snapStep, bool tracking,
                     const QString &grooveStops, bool centred, bool showValue)
{
    QAbstractSlider::setRange(min, max);
    m_dLastPressTime = 0.0;
    m_bCaptionStylesApplied = false;
    m_iLastReported = INT_MAX;
    m_iBaseMinimum = min;
    m_iBaseMaximum = max;
    m_bIsRadius = false;
    m_sPrefixText = prefixText;
    m_sUnitText = unitText;

    setSingleStep(singleStep == 5 ? automaticStep(min, max) : singleStep);
    setPageStep(0);
    setDefaultValueRelative(0.5f);
    m_iSnapStep = snapStep == 0 ? 1 : snapStep;
    m_bTracking = tracking;
    m_bPressResetEnabled = true;

    // The layout is filled first and given to the slider last: a layout that
    // belongs to its widget from the start posts a layout request at its first
    // change, and each post searches the whole queue of pending events, which
    // holds the polish request of every widget made since the last pass of
    // the event loop. Given last, it takes its state without a request; the
    // slider's first show lays it out as before.
    auto *mainLayout = new QVBoxLayout;
    mainLayout->setAlignment(Qt::AlignTop);
    mainLayout->setSpacing(0);
    mainLayout->setContentsMargins(0, 0, 0, 0);

    auto *captionRow = new QHBoxLayout();
    captionRow->setSpacing(0);
    captionRow->setContentsMargins(0, 0, 0, 0);
    m_pMinLabel = new QLabel(minText, this);
    m_pMaxLabel = new QLabel(maxText, this);
    m_pPrefixLabel = new QLabel(prefixText, this);
    m_pUnitLabel = new QLabel(unitText, this);
    m_pSpinBox = new GUI::CSpinBox(this);
    captionRow->addWidget(m_pMinLabel, 0, Qt::AlignLeft | Qt::AlignBottom);
    if (centred)
        buildCenteredValueRow(captionRow);
    else
        buildValueRow(captionRow);
    if (!showValue) {
        m_pPrefixLabel->hide();
        setSpinBoxVisible(false);
    }
    captionRow->addWidget(m_pMaxLabel, 0, Qt::AlignRight | Qt::AlignBottom);
    mainLayout->addLayout(captionRow);

    auto *sliderRow = new QHBoxLayout();
    sliderRow->setSpacing(0);
    sliderRow->setContentsMargins(0, 0, 0, 0);
    m_pSlider = new _QSlider(Qt::Horizontal, this);
    m_pSlider->setFixedHeight(14);
    m_pSlider->setRange(min, max);
    m_pSlider->setSingleStep(QAbstractSlider::singleStep());
    m_pSlider->setPageStep(0);
    m_pSlider->setTracking(true);
    sliderRow->addWidget(m_pSlider);
    mainLayout->addLayout(sliderRow);
    // Like the caption styles, the groove's colours take effect at the first
    // show: a dock builds hundreds of sliders on pages that may never show.
    if (grooveStops.size() > 1)
        m_sPendingGrooveStops = grooveStops;

    connect(m_pSlider, &QSlider::valueChanged, this, &HDRSlider::updateSpinBoxValue, Qt::DirectConnection);
    connect(m_pSlider, &QSlider::valueChanged, this, &HDRSlider::sliderUpdated, Qt::DirectConnection);
    connect(m_pSlider, &QSlider::sliderReleased, this, &HDRSlider::sliderUpdated, Qt::DirectConnection);
    connect(m_pSlider, &QSlider::sliderPressed, this, &HDRSlider::sliderClicked, Qt::DirectConnection);
    setLayout(mainLayout);
}

void HDRSlider::buildValueRow(QHBoxLayout *row)
{
    m_pPrefixLabel->setMinimumWidth(90);
    m_pPrefixLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(m_pPrefixLabel);
    row->addSpacing(2);
    GUI::SetWidthForText(m_pSpinBox, 40);
    m_pSpinBox->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_pSpinBox->setRange(minimum(), maximum());
    m_pSpinBox->setContextMenuPolicy(Qt::NoContextMenu);
    m_pSpinBox->setKeyboardTracking(false);
    connect(m_pSpinBox, &QSpinBox::valueChanged, this, &HDRSlider::spinboxUpdated);
    row->addWidget(m_pSpinBox);
    row->addSpacing(2);
    m_pUnitLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    row->addWidget(m_pUnitLabel);
}

void HDRSlider::buildCenteredValueRow(QHBoxLayout *row)
{
    auto *inner = new QHBoxLayout();
    inner->addStretch(8);
    m_pPrefixLabel->setAlignment(Qt::AlignVCenter);
    inner->addWidget(m_pPrefixLabel);
    m_pSpacerLeft = new QSpacerItem(4, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    inner->addItem(m_pSpacerLeft);
    GUI::SetWidthForText(m_pSpinBox, 40);
    m_pSpinBox->setAlignment(Qt::AlignVCenter);
    m_pSpinBox->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_pSpinBox->setRange(minimum(), maximum());
    m_pSpinBox->setContextMenuPolicy(Qt::NoContextMenu);
    m_pSpinBox->setKeyboardTracking(false);
    connect(m_pSpinBox, &QSpinBox::valueChanged, this, &HDRSlider::spinboxUpdated);
    inner->addWidget(m_pSpinBox);
    m_pSpacerRight = new QSpacerItem(4, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    inner->addItem(m_pSpacerRight);
    m_pUnitLabel->setAlignment(Qt::AlignVCenter);
    inner->addWidget(m_pUnitLabel);
    inner->addStretch(8);
    row->addLayout(inner);
}

void HDRSlider::setValueSilently(int v)
{
    v = snapped(v, m_iSnapStep);
    {
        const QSignalBlocker blocker(this);
        QAbstractSlider::setValue(v);
    }
    // Until its first show a spin box leaves its line edit empty and fills it
    // from its value when it shows. So before the slider's first show a box
    // that holds v already is left alone: setting it would only write the
    // text now (a text change with its signals and accessibility notices).
    const bool unshownWithV = !m_bCaptionStylesApplied && m_pSpinBox && m_pSpinBox->value() == v &&
                              m_pSpinBox->text().isEmpty();
    if (m_pSpinBox && !unshownWithV) {
        const QSignalBlocker blocker(m_pSpinBox);
        m_pSpinBox->setValue(v);
    }
    if (m_pSlider) {
        const QSignalBlocker blocker(m_pSlider);
        m_pSlider->setValue(v);
    }
}

float HDRSlider::getValueRelative() const { return relativeOf(value(), minimum(), maximum()); }

void HDRSlider::setValueRelative(float t)
{
    setValueSilently(addClamped(minimum(), truncProduct(qint64(maximum()) - minimum() + 1, t)));
}

void HDRSlider::setValueRelativeReported(float t)
{
    setValueRelative(t);
    m_iLastReported = m_pSlider ? m_pSlider->value() : value();
}

void HDRSlider::setValueRelativeRounded(float t)
{
    const int v = addClamped(minimum(), Helper::Round(float(qint64(maximum()) - minimum()) * t));
    setValueSilently(Helper::Clamp(v, minimum(), maximum()));
}

float HDRSlider::getValueRelativeClamped() const
{
    const qint64 d = qint64(maximum()) - minimum();
    if (d <= 0)
        return 0.0f;
    return Helper::Clamp(float(value() - minimum()) / float(d), 0.0f, 1.0f);
}

void HDRSlider::setDefaultValue(int v)
{
    m_iDefaultValue = Helper::Clamp(v, minimum(), maximum());
}

float HDRSlider::getDefaultValueRelative() const
{
    const qint64 d = qint64(maximum()) - minimum();
    return d > 0 ? float(m_iDefaultValue - minimum()) / float(d) : 0.0f;
}

void HDRSlider::setDefaultValueRelative(float t)
{
    setDefaultValue(addClamped(minimum(), truncProduct(qint64(maximum()) - minimum(), t)));
}

void HDRSlider::setDefaultValueRelativeRounded(float t)
{
    setDefaultValue(addClamped(minimum(), Helper::Round(float(qint64(maximum()) - minimum()) * t)));
}

void HDRSlider::resetToDefault()
{
    setValueSilently(m_iDefaultValue);
    m_iLastReported = INT_MAX;
}

void HDRSlider::setEnabledSilently(bool enabled)
{
    {
        const QSignalBlocker blocker(this);
        QAbstractSlider::setEnabled(enabled);
    }
    updateSpinBoxStyle();
}

void HDRSlider::setFontSizes(int prefix, int unit, int minText, int maxText)
{
    if (!m_pSlider)
        return;
    if (prefix > 0)
        m_iPrefixFontSize = prefix;
    if (unit > 0)
        m_iUnitFontSize = unit;
    if (minText > 0)
        m_iMinFontSize = minText;
    if (maxText > 0)
        m_iMaxFontSize = maxText;
}

void HDRSlider::setGrooveGradient(const QString &stops)
{
    if (!m_pSlider || stops.size() <= 1)
        return;
    m_sPendingGrooveStops.clear();
    m_pSlider->setStyleSheet(
        QStringLiteral("QSlider::groove:horizontal { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, ") + stops +
        QStringLiteral("); }"));
}

void HDRSlider::setSpinBoxVisible(bool visible)
{
    if (m_pSpinBox && m_pUnitLabel) {
        m_pSpinBox->setVisible(visible);
        m_pUnitLabel->setVisible(visible);
    }
    if (m_pSpacerLeft && m_pSpacerRight) {
        const int w = visible ? 4 : 0;
        m_pSpacerLeft->changeSize(w, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
        m_pSpacerRight->changeSize(w, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
        if (layout())
            layout()->invalidate();
    }
}

void HDRSlider::setSpinBoxWidth(int width)
{
    if (m_pSpinBox)
        GUI::SetWidthForText(m_pSpinBox, width);
}

void HDRSlider::setPrefixText(const QString &text)
{
    m_sPrefixText = text;
    if (m_pPrefixLabel)
        m_pPrefixLabel->setText(text);
}

void HDRSlider::updateSpinBoxValue(int value)
{
    const QSignalBlocker blocker(m_pSpinBox);
    m_pSpinBox->setValue(value);
}

void HDRSlider::sliderUpdated()
{
    const bool down = m_pSlider->isSliderDown();
    if (!down || m_bTracking) {
        setValueSilently(m_pSlider->value());
        if (m_pSlider->value() != m_iLastReported) {
            m_iLastReported = m_pSlider->value();
            emit valueUpdated();
        }
    }
    if (!down)
        emit controlFinished();
    else if (m_bTracking)
        emit controlUpdated();
}

void HDRSlider::spinboxUpdated()
{
    setValueSilently(m_pSpinBox->value());
    const QSignalBlocker blocker(m_pSpinBox);
    if (m_pSlider->value() != m_iLastReported) {
        m_iLastReported = m_pSlider->value();
        emit valueUpdated();
    }
    emit controlFinished();
}

void HDRSlider::sliderClicked()
{
    const double now = GUI::WidgetClockMs();
    if (m_bPressResetEnabled && now - m_dLastPressTime <= kDoublePressMs) {
        // The release that follows reports the default.
        setValueSilently(m_iDefaultValue);
        m_iLastReported = INT_MAX;
    }
    m_dLastPressTime = now;
}

void HDRSlider::setValue(int value)
{
    QAbstractSlider::setValue(value);
}

void HDRSlider::setEnabled(bool enabled)
{
    QAbstractSlider::setEnabled(enabled);
}

void HDRSlider::wheelEvent(QWheelEvent *event)
{
    if (GUI::TakeWheel(this, event))
        QAbstractSlider::wheelEvent(event);
}

void HDRSlider::paintEvent(QPaintEvent *event)
{
    if (m_bIsRadius)
        followUnitKernelMultiplier();
    QAbstractSlider::paintEvent(event);
}

void HDRSlider::followUnitKernelMultiplier()
{
    const int current = maximum();
    const double scaled = std::trunc(double(MP_UI_GetUnitKernelMultiplier()) * m_iBaseMaximum * 2.0 + 0.5);
    const int m = int(std::clamp(scaled, double(INT_MIN), double(INT_MAX)));
    if (m != current) {
        std::cout << "SliderMax from " << current << " to " << m << std::endl;
        const QSignalBlocker b1(this);
        const QSignalBlocker b2(m_pSlider);
        const QSignalBlocker b3(m_pSpinBox);
        const float r = getValueRelative();
        const int d = m_iDefaultValue;
        QAbstractSlider::setRange(m_iBaseMinimum, m);
        if (current > 0)
            setDefaultValue(int(std::trunc(double(d - m_iBaseMinimum) * m / current + m_iBaseMinimum + 0.5)));
        m_pSlider->setRange(m_iBaseMinimum, m);
        m_pSpinBox->setRange(m_iBaseMinimum, m);
        setValueRelative(r);
    }
    const MainWindowServices &services = GetMainWindowServices();
    if (services.setPreviewRadiusText)
        services.setPreviewRadiusText(m_sPrefixText);
    const float r = getValueRelative();
    MP_UI_SetSliderValue(float(minimum()) + r * float(qint64(maximum()) - minimum()));
}

void HDRSlider::showEvent(QShowEvent *event)
{
    if (!m_bCaptionStylesApplied)
        applyCaptionStyles();
    QAbstractSlider::showEvent(event);
}

void HDRSlider::applyCaptionStyles()
{
    m_bCaptionStylesApplied = true;
    if (!m_pSlider)
        return;
    auto font = [](QLabel *label, int size) {
        if (label && size > 0)
            label->setStyleSheet(QString::asprintf("font: %dpx;", size));
    };
    font(m_pPrefixLabel, m_iPrefixFontSize);
    font(m_pUnitLabel, m_iUnitFontSize);
    font(m_pMinLabel, m_iMinFontSize);
    font(m_pMaxLabel, m_iMaxFontSize);
    m_pSpinBox->setStyleSheet(QString::fromLatin1(kArrowlessSpinBoxStyle));
    if (!m_sPendingGrooveStops.isEmpty()) {
        const QString stops = m_sPendingGrooveStops;  // setGrooveGradient clears it
        setGrooveGradient(stops);
    }
}

void HDRSlider::updateSpinBoxStyle()
{
    if (!m_pSpinBox)
        return;
    // Before the first show an enabled slider's box can wait: the first show
    // gives it exactly the arrow-less sheet (applyCaptionStyles). A widget's
    // first style sheet is costly (the sheet is parsed for that widget alone
    // and the box and its line edit are restyled), and a dock builds hundreds
    // of sliders on pages that may never show. A box that has a sheet already
    // takes the new one at once, as does a disabled box.
    if (!m_bCaptionStylesApplied && isEnabled() && m_pSpinBox->styleSheet().isEmpty())
        return;
    QString style = QString::fromLatin1(kArrowlessSpinBoxStyle);
    if (!isEnabled()) {
        // The number in the background colour: a disabled value is not shown.
        const QColor c = m_pSpinBox->palette().color(m_pSpinBox->backgroundRole());
        style += QStringLiteral(" ") + QString::asprintf("QSpinBox { color : rgba( %i, %i, %i, %i ); }", c.red(),
                                                         c.green(), c.blue(), c.alpha());
    }
    // Setting a sheet restyles the box even when it is the same one.
    if (m_pSpinBox->styleSheet() != style)
        m_pSpinBox->setStyleSheet(style);
}
