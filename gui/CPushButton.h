// Push buttons of the tool panels: one that can be framed in its colour, lets
// the wheel through while disabled and can switch off its tool tip, and one
// that reports right clicks with an id.
#pragma once

#include <QColor>
#include <QPoint>
#include <QPushButton>

namespace GUI {

class CPushButton : public QPushButton
{
    Q_OBJECT
public:
    // Never a default button: Return in a dialog does not press it.
    explicit CPushButton(QWidget *parent = nullptr, bool wheelThrough = false);
    CPushButton(const QString &text, QWidget *parent = nullptr, bool wheelThrough = false);

    void SetToolTipEnabled(bool enabled) { m_bToolTipsEnabled = enabled; }
    void SetColor(const QColor &colour) { m_Color = colour; }
    // A 2-pixel border in the colour, or no style.
    void ShowColorBorder(bool on);

protected:
    bool event(QEvent *event) override;

private:
    void init();

    bool m_bWheelThrough = false;
    bool m_bToolTipsEnabled = true;
    QColor m_Color = Qt::red;
};

class CContextMenuPushButton : public QPushButton
{
    Q_OBJECT
public:
    explicit CContextMenuPushButton(QWidget *parent = nullptr);

    int SetMenuId(int id);
    // Only a checked button reports its context menu.
    void SetCheckedOnly(bool on) { m_bCheckedOnly = on; }

signals:
    void SigContextMenu(int id, QPoint globalPos);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    int m_iMenuId = -1;
    bool m_bCheckedOnly = false;
};

} // namespace GUI
