// Button-less spin boxes of the value controls. CSpinBoxExt colours its text
// while the value differs from a neutral value and reports each distinct
// value once; CSpinBox and CDoubleSpinBox are the plain companions.
#pragma once

#include <QColor>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QString>

#include "gui/value_control_focus.h"

namespace GUI {

class CSpinBoxExt : public QSpinBox
{
    Q_OBJECT
public:
    // Range min..max, value (min + max) / 2, no arrows, keyboard tracking off
    // (a typed value counts only when editing ends).
    CSpinBoxExt(QWidget *parent, int min, int max);

    // v clamped; SigValueChanged() unless silent when it differs from the last
    // reported value.
    void SetValue(int v, bool silent);
    void Reset(bool silent);
    bool IsAtResetValue() const { return value() == m_iResetValue; }
    bool IsNeutral() const { return m_bColorMarking && value() == m_iNeutralValue; }
    void SetResetValue(int v);
    void SetNeutralValue(int v);
    void SetColorMarking(bool on) { m_bColorMarking = on; }
    void SetColor(const QColor &colour) { m_Color = colour; }
    void SetBaseStyle(const QString &style) { m_sBaseStyle = style; }
    QString BuildColorStyle() const;
    void UpdateStyle();

signals:
    void SigValueChanged();

public slots:
    void ValueChanged();

protected:
    void wheelEvent(QWheelEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void showEvent(QShowEvent *event) override;

    int m_iResetValue;
    int m_iNeutralValue;
    int m_iLastReported;
    bool m_bColorMarking = false;
    QColor m_Color = Qt::red;
    QString m_sBaseStyle;
};

// The plain spin boxes: no context menu, correct to the previous value, no
// keyboard tracking, click or tab focus; the wheel only with the focus.
template <typename T>
class CSpinBoxBase : public T
{
public:
    explicit CSpinBoxBase(QWidget *parent = nullptr) : T(parent)
    {
        this->setContextMenuPolicy(Qt::NoContextMenu);
        this->setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
        this->setKeyboardTracking(false);
        this->setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void wheelEvent(QWheelEvent *event) override
    {
        if (TakeWheel(this, event))
            T::wheelEvent(event);
    }
    void focusInEvent(QFocusEvent *event) override
    {
        OnValueControlFocusIn(this);
        T::focusInEvent(event);
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        OnValueControlFocusOut(this);
        T::focusOutEvent(event);
    }
};

class CSpinBox : public CSpinBoxBase<QSpinBox>
{
public:
    using CSpinBoxBase::CSpinBoxBase;
};

class CDoubleSpinBox : public CSpinBoxBase<QDoubleSpinBox>
{
public:
    using CSpinBoxBase::CSpinBoxBase;
};

} // namespace GUI
