// Composite slider control with quantisation and the two-signal protocol.
#include "gui/CSlider.h"

#include <QAbstractSlider>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <iostream>

#include "engine/helper_types.h"
#include "gui/COpacitySlider.h"
#include "gui/opacity_widgets.h"
#include "gui/spin_boxes.h"
#include "gui/text_widths.h"

namespace GUI {

// Couples a slider with captions and an optional spin box and keeps one value for them, m_iValue.
// User input enters through SliderUpdated or SpinBoxUpdated, calls from code through SetValue;
// ApplyValue then rounds and clamps the number and writes it back to both controls.
// m_iLastReported and m_bFinishPending decide what is sent: SigValueChanged when the value differs
// from the last reported one, SigControlFinished once after such a change. Both constructors run
// Init, which always creates the slider, while m_pSpinBox and m_pUnitLabel stay null in the form
// without a spin box.
CSlider::CSlider(QWidget *parent, const QString &title, const QString &minText, const QString &maxText)
    : QWidget(parent)
{
    Init(title, minText, maxText, QString(), 0, 100, false, -1);
}

CSlider::CSlider(QWidget *parent, const QString &title, const QString &minText, const QString &maxText,
                 const QString &unit, int min, int max, int spinWidth)
    : QWidget(parent)
{
    Init(title, minText, maxText, unit, min, max, true, spinWidth);
}

// The layout has no parent yet; it gets an owner when Init installs it or adds it to another
// layout.
QVBoxLayout *CSlider::NewVBoxLayout()
{
    auto *l = new QVBoxLayout();
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    return l;
}

QHBoxLayout *CSlider::NewHBoxLayout()
{
    auto *l = new QHBoxLayout();
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    return l;
}

QGridLayout *CSlider::NewGridLayout()
{
    auto *l = new QGridLayout();
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    return l;
}

void CSlider::Init(const QString &title, const QString &minText, const QString &maxText, const QString &unit,
                   int min, int max, bool withSpinBox, int spinWidth)
{
    m_iMin = min;
    m_iMax = max;
    m_iStep = 1;
    // Starting with both equal means that the initial middle value, 50 for 0..100, is not reported
    // as a change.
    m_iValue = m_iLastReported = (min + max) / 2;
    m_bWithSpinBox = withSpinBox;
    m_bTracking = false;
    m_bFinishPending = false;

    QVBoxLayout *main = NewVBoxLayout();
    setLayout(main);
    QGridLayout *grid = NewGridLayout();
    QHBoxLayout *columns[3] = {NewHBoxLayout(), NewHBoxLayout(), NewHBoxLayout()};
    for (int c = 0; c < 3; ++c)
        grid->addLayout(columns[c], 0, c);
    QHBoxLayout *sliderRow = NewHBoxLayout();
    main->addSpacing(4);
    main->addLayout(grid);
    main->addLayout(sliderRow);

    m_pMinLabel = new COpacityLabel(minText, this);
    m_pMinLabel->m_sPendingStyle = QStringLiteral("font: 9px;");
    m_pMaxLabel = new COpacityLabel(maxText, this);
    m_pMaxLabel->m_sPendingStyle = QStringLiteral("font: 9px;");
    m_pTitleLabel = new COpacityLabel(title, this);
    m_pTitleLabel->m_sPendingStyle = QStringLiteral("font: 10px;");

    columns[0]->addWidget(m_pMinLabel, 0, Qt::AlignLeft | Qt::AlignBottom);
    // A gap to the title beside it, which long words reach.
    columns[0]->addSpacing(4);
    columns[0]->addStretch();
    // With a spin box the title moves to the left column, next to the box; without one it has the
    // middle column to itself.
    if (withSpinBox) {
        columns[1]->addSpacing(2);
        m_pUnitLabel = new COpacityLabel(unit, this);
        m_pUnitLabel->m_sPendingStyle = QStringLiteral("font: 10px;");
        columns[0]->addWidget(m_pTitleLabel, 0, Qt::AlignRight | Qt::AlignVCenter);
        m_pSpinBox = new CSpinBoxExt(this, min, max);
        if (spinWidth > 0)
            GUI::SetWidthForText(m_pSpinBox, spinWidth);
        // Set before the connect below: SpinBoxUpdated goes through ApplyValue, which uses
        // m_pSlider, and that does not exist yet.
        m_pSpinBox->SetValue(m_iValue, true);
        columns[2]->addWidget(m_pSpinBox, 0, Qt::AlignLeft | Qt::AlignVCenter);
        columns[2]->addSpacing(2);
        columns[2]->addWidget(m_pUnitLabel, 0, Qt::AlignLeft | Qt::AlignVCenter);
        connect(m_pSpinBox, &CSpinBoxExt::SigValueChanged, this, &CSlider::SpinBoxUpdated);
    } else {
        columns[1]->addWidget(m_pTitleLabel, 0, Qt::AlignCenter);
    }
    columns[2]->addSpacing(4);
    columns[2]->addStretch();
    columns[2]->addWidget(m_pMaxLabel, 0, Qt::AlignRight | Qt::AlignBottom);

    m_pSlider = new COpacitySlider(min, max, this);
    m_pSlider->SetValue(m_iValue, true);
    sliderRow->addWidget(m_pSlider);
    connect(m_pSlider, &COpacitySlider::SigValueChanged, this, &CSlider::SliderUpdated);
    // The release shares the slot with value changes, because a drag without tracking has reported
    // nothing until then.
    connect(m_pSlider, &COpacitySlider::SigSliderReleased, this, &CSlider::SliderUpdated);

    // Affects only the slider's own single step, 5 for the range 0..100. The rounding in Quantise
    // uses m_iStep, which stays 1 here.
    m_pSlider->setSingleStep(Helper::Clamp(StepForRange(), 1, 1000));
    m_iStep = 1;
    SetOpacity(1.0f);
}

int CSlider::StepForRange() const
{
    // Taken in 64 bits, since the distance between two int bounds can exceed an int.
    const qint64 d = qint64(m_iMax) - m_iMin;
    if (d >= 15000) return 1000;
    if (d >= 7500) return 500;
    if (d >= 3000) return 250;
    if (d >= 1500) return 100;
    if (d >= 750) return 50;
    if (d >= 300) return 25;
    if (d >= 150) return 10;
    if (d >= 60) return 5;
    if (d >= 30) return 2;
    return 1;
}

int CSlider::Quantise(int v) const
{
    const int s = m_iStep;
    // Leaves the value alone for step 1 and keeps a step of 0 out of the divisions below.
    if (s < 2)
        return v;
    // c is the minimum rounded to whole steps, so adding it and taking it off again leaves the
    // grid where it is, but the quotient gets the sign of v and ties round away from zero. With
    // minimum -20 and step 10, c is -20, and -15 gives Round(-1.5) = -2 and so -20; without c it
    // would be Round(0.5) = 1 and so -10.
    const int c = s * Helper::Round(float(m_iMin) / float(s));
    return s * Helper::Round(float(v + c - m_iMin) / float(s)) + m_iMin - c;
}

void CSlider::ApplyValue(int v)
{
    // Clamping comes after rounding, because rounding can pass the maximum: in 0..25 with step 10,
    // 25 rounds to 30 and is brought back to 25. The maximum can therefore be a value off the
    // grid.
    const int q = Helper::Clamp(Quantise(v), m_iMin, m_iMax);
    m_pSlider->SetValue(q, true);
    if (m_pSpinBox)
        m_pSpinBox->SetValue(q, true);
    m_iValue = q;
}

// After a tracked drag the value has already been reported, so only SigControlFinished is left to
// send. A drag without tracking sends both signals here, or neither if the handle came back to
// where it started.
void CSlider::ReportFinished()
{
    if (m_iValue != m_iLastReported) {
        // Updated before the emit, so that a handler that calls SetValue with the same number does
        // not report it again.
        m_iLastReported = m_iValue;
        m_bFinishPending = true;
        emit SigValueChanged();
    }
    // Read again after the emit: a handler that called SetValue may already have sent the finish
    // and cleared the flag.
    if (m_bFinishPending) {
        m_bFinishPending = false;
        emit SigControlFinished();
    }
}

void CSlider::SliderUpdated()
{
    // Writes the rounded value back to the slider too, so the handle settles on the grid even
    // during a drag.
    ApplyValue(m_pSlider->value());
    if (m_pSlider->isSliderDown()) {
        if (m_bTracking && m_iValue != m_iLastReported) {
            m_iLastReported = m_iValue;
            m_bFinishPending = true;
            emit SigValueChanged();
        }
        // While the handle is held, the finish stays pending.
        return;
    }
    ReportFinished();
}

void CSlider::SpinBoxUpdated()
{
    ApplyValue(m_pSpinBox->value());
    ReportFinished();
}

void CSlider::SetValue(int v, bool silent)
{
    ApplyValue(v);
    if (m_iValue != m_iLastReported) {
        // Done for a silent call as well: the change counts as reported, and no later signal makes
        // up for it.
        m_iLastReported = m_iValue;
        m_bFinishPending = true;
        if (!silent)
            emit SigValueChanged();
    }
    if (m_bFinishPending) {
        m_bFinishPending = false;
        if (!silent)
            emit SigControlFinished();
    }
}

void CSlider::SetValueRelative(float t, bool silent)
{
    SetValue(Helper::FromRelative(m_iMin, m_iMax, t), silent);
}

float CSlider::GetValueRelative() const
{
    return Helper::ToRelative(m_iMin, m_iMax, m_iValue);
}

int CSlider::SetResetValueRelative(float t)
{
    // Clamped to the slider's bounds but not rounded to the step grid; the caller gets the value
    // that was actually set.
    const int r = Helper::Clamp(Helper::FromRelative(m_iMin, m_iMax, t), m_pSlider->minimum(), m_pSlider->maximum());
    m_pSlider->SetResetValue(r);
    return r;
}

void CSlider::SetNeutralValueRelative(float t)
{
    m_pSlider->SetNeutralValue(
        Helper::Clamp(Helper::FromRelative(m_iMin, m_iMax, t), m_pSlider->minimum(), m_pSlider->maximum()));
}

void CSlider::SetColorMarking(bool on)
{
    m_pSlider->SetColorMarking(on);
}

void CSlider::SetColor(const QColor &colour)
{
    m_pSlider->SetColor(colour);
}

void CSlider::SetQuantisedStepping(bool on)
{
    m_pSlider->SetQuantisedStepping(on);
}

bool CSlider::IsNeutral() const
{
    // Without colour marking the answer is false, even when the slider stands on its neutral
    // value.
    return m_pSlider->IsColorMarking() && m_pSlider->value() == m_pSlider->GetNeutralValue();
}

void CSlider::SetEnabled(bool enabled)
{
    // Switches only the inner controls; the captions and this widget keep their own enabled state.
    m_pSlider->setEnabled(enabled);
    if (m_pSpinBox)
        m_pSpinBox->setEnabled(enabled);
}

bool CSlider::IsEnabled() const
{
    return m_pSlider->isEnabled() || (m_pSpinBox && m_pSpinBox->isEnabled());
}

void CSlider::TriggerAction(int action)
{
    // The number must be one of the QAbstractSlider::SliderAction values, as it is cast unchecked.
    m_pSlider->triggerAction(QAbstractSlider::SliderAction(action));
}

void CSlider::SetGrooveGradient(const QString &stops)
{
    m_pSlider->SetGrooveStyle(stops);
}

void CSlider::SetOpacity(float opacity)
{
    if (m_bWithSpinBox)
        opacity = 1.0f;
    // A generic lambda, because labels and slider are different types that share only the member
    // name. The null test is for the unit label, which exists only with a spin box, and an
    // unchanged opacity causes no repaint.
    auto apply = [opacity](auto *widget) {
        if (widget && widget->m_fOpacity != opacity) {
            widget->m_fOpacity = opacity;
            widget->update();
        }
    };
    apply(m_pMinLabel);
    apply(m_pMaxLabel);
    apply(m_pTitleLabel);
    apply(m_pUnitLabel);
    apply(m_pSlider);
}

void CSlider::SingleStepMinus()
{
    m_pSlider->SingleStepMinus();
}

void CSlider::SingleStepPlus()
{
    m_pSlider->SingleStepPlus();
}

bool CSlider::event(QEvent *e)
{
    // Return and Enter are consumed here, whether or not the spin box has the focus, so they do
    // not reach a surrounding dialog and press its default button.
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (m_pSpinBox && m_pSpinBox->hasFocus()) {
                m_pSlider->setFocus();
                std::cout << "GUI::CSlider::event() -> Focus of spinbox removed." << std::endl;
            }
            e->accept();
            return true;
        }
        // Not handled: the key travels on to the parent.
        return false;
    }
    return QWidget::event(e);
}

} // namespace GUI
