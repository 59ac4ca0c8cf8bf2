// The horizontal slider of the value controls: it fades with its opacity,
// jumps to the clicked position, returns to its reset value on a double click
// on the handle, colours its handle while the value differs from a neutral
// value, and takes held keys at most once per 100 ms.
#pragma once

#include <QColor>
#include <QString>
#include <QTimer>

#include "gui/opacity_widgets.h"

namespace GUI {

class COpacitySlider : public COpacityBase<QSlider>
{
    Q_OBJECT
public:
    // Range min..max, value (min + max) / 2, single step 1, page step 0 (a
    // click on the groove pages nothing).
    COpacitySlider(int min, int max, QWidget *parent = nullptr);

    // v clamped; SigValueChanged() unless silent when it differs from the last
    // reported value, which is updated either way.
    void SetValue(int v, bool silent);
    // Stops of a horizontal gradient ("stop:0 #..., stop:1 #..."); empty
    // clears the groove style.
    void SetGrooveStyle(const QString &stops);
    QString BuildHandleStyle() const;
    void UpdateStyle();
    bool IsOnHandle(const QPoint &p) const;
    void UpdateHover(const QPoint &p);

    void SetQuantisedStepping(bool on) { m_bQuantisedStepping = on; }
    void SetColorMarking(bool on) { m_bColorMarking = on; }
    bool IsColorMarking() const { return m_bColorMarking; }
    void SetColor(const QColor &colour) { m_Color = colour; }
    void SetResetValue(int v) { m_iResetValue = v; }
    int GetResetValue() const { return m_iResetValue; }
    void SetNeutralValue(int v) { m_iNeutralValue = v; }
    int GetNeutralValue() const { return m_iNeutralValue; }

signals:
    void SigValueChanged();
    void SigSliderReleased();

public slots:
    void SingleStepMinus();
    void SingleStepPlus();
    void ValueChanged();
    void SliderReleased();

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QRect handleRect() const;

    bool m_bQuantisedStepping = false;
    // Set by a double click on the handle: the release that follows does not jump.
    bool m_bDoubleClickReset = false;
    // Set when a release made the handle jump; cleared by the next press. A
    // double click whose first click jumped must not reset as well: Qt 6
    // delivers the second press before the double click, so the flag as it
    // was before that press decides.
    bool m_bJumped = false;
    bool m_bJumpedBeforePress = false;
    bool m_bColorMarking = false;
    int m_iResetValue;
    int m_iNeutralValue;
    int m_iLastReported;
    QTimer m_KeyTimer;
    // QStyle::SC_SliderHandle (2) while the pointer is over the handle, else 0.
    int m_iHoveredPart = 0;
    QColor m_Color = Qt::red;
    QString m_sGrooveStyle;
};

} // namespace GUI
