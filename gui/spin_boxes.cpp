// Colour-marked button-less spin box.
#include "gui/spin_boxes.h"

#include <QSignalBlocker>

#include "engine/helper_types.h"
#include "gui/style_sheets.h"

namespace GUI {

// Keeps a number box that reports a value once by comparing it with m_iLastReported, which both
// the user's path (ValueChanged) and the program's path (SetValue) update. SetValue blocks Qt's
// own signals, so it does the reporting and restyling itself. The style is rebuilt only while the
// box is visible, and showEvent catches up on changes made while it was hidden.
CSpinBoxExt::CSpinBoxExt(QWidget *parent, int min, int max)
    : QSpinBox(parent),
      m_iResetValue((min + max) / 2),
      m_iNeutralValue((min + max) / 2),
      m_iLastReported((min + max) / 2),
      m_sBaseStyle(QStringLiteral(
          "QSpinBox::up-button { width: 0px; height: 0px; } QSpinBox::down-button { width: 0px; height: 0px; }"))
{
    // The range must come first: under QSpinBox's default range 0..99 the middle of 0..1000, 500,
    // would be cut to 99.
    setRange(min, max);
    setValue((min + max) / 2);
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    setContextMenuPolicy(Qt::NoContextMenu);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setKeyboardTracking(false);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QSpinBox::valueChanged, this, &CSpinBoxExt::ValueChanged);
}

void CSpinBoxExt::ValueChanged()
{
    if (isVisible())
        UpdateStyle();
    if (value() != m_iLastReported) {
        m_iLastReported = value();
        emit SigValueChanged();
    }
}

void CSpinBoxExt::SetValue(int v, bool silent)
{
    v = Helper::Clamp(v, minimum(), maximum());
    {
        // Blocks valueChanged for outside listeners too, not just for ValueChanged().
        const QSignalBlocker blocker(this);
        setValue(v);
    }
    // A silent call still moves m_iLastReported, so a later change back to the earlier value is
    // reported.
    if (value() != m_iLastReported) {
        m_iLastReported = value();
        if (!silent)
            emit SigValueChanged();
    }
    if (isVisible())
        UpdateStyle();
}

void CSpinBoxExt::Reset(bool silent)
{
    if (value() != m_iResetValue)
        SetValue(m_iResetValue, silent);
}

void CSpinBoxExt::SetResetValue(int v)
{
    // Clamped to the range of this moment; a later setRange() leaves the stored value as it is.
    m_iResetValue = Helper::Clamp(v, minimum(), maximum());
}

void CSpinBoxExt::SetNeutralValue(int v)
{
    m_iNeutralValue = Helper::Clamp(v, minimum(), maximum());
}

QString CSpinBoxExt::BuildColorStyle() const
{
    QString style = QStringLiteral("QSpinBox { color: COLOR_TAG; }");
    return style.replace(QStringLiteral("COLOR_TAG"), m_Color.name(QColor::HexRgb));
}

void CSpinBoxExt::UpdateStyle()
{
    QString style = m_sBaseStyle;
    // Otherwise the base style stands alone, which takes an earlier colour away.
    if (m_bColorMarking && value() != m_iNeutralValue)
        style += BuildColorStyle();
    SetStyleSheetIfChanged(this, style);
}

void CSpinBoxExt::wheelEvent(QWheelEvent *event)
{
    if (TakeWheel(this, event))
        QSpinBox::wheelEvent(event);
}

void CSpinBoxExt::focusInEvent(QFocusEvent *event)
{
    OnValueControlFocusIn(this);
    QSpinBox::focusInEvent(event);
}

void CSpinBoxExt::focusOutEvent(QFocusEvent *event)
{
    OnValueControlFocusOut(this);
    QSpinBox::focusOutEvent(event);
}

void CSpinBoxExt::showEvent(QShowEvent *event)
{
    UpdateStyle();
    QSpinBox::showEvent(event);
}

} // namespace GUI
