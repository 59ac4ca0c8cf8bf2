// Opacity slider with click-to-position, double-click reset and marking.
#include "gui/COpacitySlider.h"

#include <QHoverEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>
#include <iostream>

#include "engine/helper_types.h"
#include "gui/style_sheets.h"
#include "gui/value_control_focus.h"

namespace GUI {

// Turns mouse, key and program input into a clamped value and announces each change against the
// last reported value. Changes by the base slider pass through ValueChanged, while SetValue blocks
// signals and does the comparison itself. Style sheets are rebuilt from the groove and handle
// parts, and for a hidden slider SetValue leaves that to showEvent. Mouse handling relies on flags
// carried from one click's release to the next press and double click.
COpacitySlider::COpacitySlider(int min, int max, QWidget *parent)
    : COpacityBase<QSlider>(parent),
      m_iResetValue((min + max) / 2),
      m_iNeutralValue((min + max) / 2),
      m_iLastReported((min + max) / 2)
{
    setOrientation(Qt::Horizontal);
    setRange(min, max);
    setValue((min + max) / 2);
    setSingleStep(1);
    setPageStep(0);
    m_KeyTimer.setParent(this);
    m_KeyTimer.setSingleShot(true);
    m_KeyTimer.setInterval(100);
    connect(this, &QSlider::valueChanged, this, &COpacitySlider::ValueChanged);
    connect(this, &QSlider::sliderReleased, this, &COpacitySlider::SliderReleased);
}

// A silent change still updates the last reported value: after a silent move from 50 to 70,
// dragging back to 50 is reported.
void COpacitySlider::SetValue(int v, bool silent)
{
    v = Helper::Clamp(v, minimum(), maximum());
    {
        const QSignalBlocker blocker(this);
        setValue(v);
    }
    if (value() != m_iLastReported) {
        m_iLastReported = value();
        if (!silent)
            emit SigValueChanged();
    }
    if (isVisible())
        UpdateStyle();
}

void COpacitySlider::ValueChanged()
{
    UpdateStyle();
    if (value() != m_iLastReported) {
        m_iLastReported = value();
        emit SigValueChanged();
    }
}

void COpacitySlider::SliderReleased()
{
    UpdateStyle();
    emit SigSliderReleased();
}

// At the minimum the clamped value stays the same, so nothing is announced.
void COpacitySlider::SingleStepMinus()
{
    if (!isEnabled())
        return;
    std::cout << "GUI::COpacitySlider::SingleStepMinus()" << std::endl;
    SetValue(value() - singleStep(), false);
}

void COpacitySlider::SingleStepPlus()
{
    if (!isEnabled())
        return;
    std::cout << "GUI::COpacitySlider::SingleStepPlus() -> Quantisation: "
              << (m_bQuantisedStepping ? "Enabled" : "Disabled") << std::endl;
    const int s = singleStep();
    int n = value() + s;
    // Aligns the first step off the minimum to a multiple of the step. With minimum 1 and step 5,
    // n is 6 and becomes 5, so the values run 1, 5, 10 and not 1, 6, 11. The test for zero guards
    // the division.
    if (m_bQuantisedStepping && s != 0 && value() == minimum() && n % s != 0) {
        n = s * (n / s);
        std::cout << "GUI::COpacitySlider::SingleStepPlus() -> New value has been quantised." << std::endl;
    }
    SetValue(n, false);
}

void COpacitySlider::SetGrooveStyle(const QString &stops)
{
    if (stops.isEmpty())
        m_sGrooveStyle.clear();
    else
        m_sGrooveStyle = QStringLiteral("QSlider::groove:horizontal { background: qlineargradient(x1:0, y1:0, "
                                        "x2:1, y2:0, ") +
                         stops + QStringLiteral("); }");
    if (isVisible())
        UpdateStyle();
}

QString COpacitySlider::BuildHandleStyle() const
{
    QString style = QStringLiteral("QSlider::handle:horizontal { background: COLOR_TAG0; }"
                                   "QSlider::handle:horizontal:hover { background: COLOR_TAG1; }");
    style.replace(QStringLiteral("COLOR_TAG0"), m_Color.name(QColor::HexRgb));
    // The hovered handle is 30 percent brighter than the marking colour.
    style.replace(QStringLiteral("COLOR_TAG1"), m_Color.lighter(130).name(QColor::HexRgb));
    return style;
}

// Builds the whole sheet anew, so the handle loses its colour once the value is back at neutral.
// The setters for colour, marking and neutral value do not call this.
void COpacitySlider::UpdateStyle()
{
    QString style = m_sGrooveStyle;
    if (m_bColorMarking && value() != m_iNeutralValue)
        style += BuildHandleStyle();
    SetStyleSheetIfChanged(this, style);
}

QRect COpacitySlider::handleRect() const
{
    QStyleOptionSlider option;
    // Fills in the current value and range, so the rectangle follows the handle.
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
}

bool COpacitySlider::IsOnHandle(const QPoint &p) const
{
    return handleRect().contains(p);
}

void COpacitySlider::UpdateHover(const QPoint &p)
{
    const int part = IsOnHandle(p) ? int(QStyle::SC_SliderHandle) : 0;
    // Repaints only when the pointer crosses the handle's edge, not on every move.
    if (part != m_iHoveredPart) {
        m_iHoveredPart = part;
        update();
    }
}

bool COpacitySlider::event(QEvent *e)
{
    switch (e->type()) {
    case QEvent::KeyPress: {
        // Left and Right step once per press, without the key-rate limit.
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_Left) {
            SingleStepMinus();
            e->accept();
            // Returning here keeps the key from keyPressEvent, and with it from the timer.
            return true;
        }
        if (key == Qt::Key_Right) {
            SingleStepPlus();
            e->accept();
            return true;
        }
        break;
    }
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
        UpdateHover(static_cast<QHoverEvent *>(e)->position().toPoint());
        break;
    default:
        break;
    }
    return QSlider::event(e);
}

// Dropped keys do not restart the timer. With repeats every 30 ms, the one at 0 is handled, those
// at 30, 60 and 90 are dropped, and the one at 120 is handled.
void COpacitySlider::keyPressEvent(QKeyEvent *event)
{
    if (m_KeyTimer.isActive())
        return; // dropped: held keys move at most once per interval
    QSlider::keyPressEvent(event);
    m_KeyTimer.start();
}

void COpacitySlider::mousePressEvent(QMouseEvent *event)
{
    // Saves the earlier click's outcome before clearing it, as a double click arrives only after
    // its second press.
    m_bJumpedBeforePress = m_bJumped;
    m_bJumped = false;
    QSlider::mousePressEvent(event);
}

// Moves the handle's centre to a release beside it. With the groove from 0 to 110 and a handle 10
// wide, the travel is 0 to 100. A release at x = 54 less the half width 4 gives 50, which in a
// range of 10 to 20 is 5 + 10 = 15.
void COpacitySlider::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (!IsOnHandle(pos) && !m_bDoubleClickReset) {
        QStyleOptionSlider option;
        initStyleOption(&option);
        const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
        const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
        const int w = handle.right() - handle.left() + 1;
        const int a = groove.left();
        // The handle's left edge can go no further than this; max keeps the span from turning
        // negative in a narrow groove.
        const int e = std::max(a, groove.right() - w);
        const int span = e - a;
        // A groove no wider than the handle has no travel: the value stays.
        if (span > 0) {
            const int p = Helper::Clamp(pos.x() - ((handle.left() + handle.right()) / 2 - handle.left()), a, e);
            // The position's share of the travel in float, rounded halves away from zero.
            const int v = Helper::Round(float(qint64(maximum() - minimum()) * (p - a)) / float(span)) + minimum();
            SetValue(v, false);
            UpdateHover(pos);
            m_bJumped = true;
        }
    }
    // Cleared on every release, so a reset holds back just one jump.
    m_bDoubleClickReset = false;
    // Runs last, so a sliderReleased from the base class finds the final value in place.
    QSlider::mouseReleaseEvent(event);
}

void COpacitySlider::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // After a first click that jumped, the handle lies under the pointer, and without the flag the
    // second click would undo the jump.
    if (IsOnHandle(pos) && !m_bJumpedBeforePress) {
        setValue(m_iResetValue); // announced through ValueChanged()
        UpdateHover(pos);
        // The reset may have moved the handle away from the pointer, and the coming release would
        // otherwise jump back to it.
        m_bDoubleClickReset = true;
    }
    // Not passed on: QWidget's handler would press a second time (Qt 6 has
    // delivered this click's press already) and leave the slider held.
    event->accept();
}

void COpacitySlider::wheelEvent(QWheelEvent *event)
{
    if (TakeWheel(this, event))
        QSlider::wheelEvent(event);
}

void COpacitySlider::focusInEvent(QFocusEvent *event)
{
    OnValueControlFocusIn(this);
    QSlider::focusInEvent(event);
}

void COpacitySlider::focusOutEvent(QFocusEvent *event)
{
    OnValueControlFocusOut(this);
    QSlider::focusOutEvent(event);
}

void COpacitySlider::paintEvent(QPaintEvent *)
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    // Limits drawing to groove and handle, leaving out tick marks.
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    option.activeSubControls = QStyle::SubControls(m_iHoveredPart);
    QPainter painter(this);
    painter.setOpacity(m_fOpacity);
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
}

void COpacitySlider::showEvent(QShowEvent *event)
{
    // Catches up on value and groove changes made while the slider was hidden.
    UpdateStyle();
    QSlider::showEvent(event);
}

} // namespace GUI
