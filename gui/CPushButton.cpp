// Push button variants of the tool panels.
#include "gui/CPushButton.h"

#include <QContextMenuEvent>
#include <QToolTip>
#include <QWheelEvent>

#include "gui/style_sheets.h"

namespace GUI {

// Adapts push buttons to tool panels: one kind controls wheel, tooltip and border, the other turns
// a context menu request into a signal with an id. Both rely on intercepting events before or
// beside the base class.
CPushButton::CPushButton(QWidget *parent, bool wheelThrough) : QPushButton(parent), m_bWheelThrough(wheelThrough)
{
    init();
}

CPushButton::CPushButton(const QString &text, QWidget *parent, bool wheelThrough)
    : QPushButton(text, parent), m_bWheelThrough(wheelThrough)
{
    init();
}

void CPushButton::init()
{
    setDefault(false);
    // Inside a dialog, an auto-default button could be triggered by Enter pressed elsewhere.
    setAutoDefault(false);
}

bool CPushButton::event(QEvent *e)
{
    // The base button would swallow the wheel while disabled, so its event handler is bypassed.
    if (e->type() == QEvent::Wheel && !isEnabled() && m_bWheelThrough) {
        // QWidget's handler leaves the event unaccepted: the parent scrolls.
        wheelEvent(static_cast<QWheelEvent *>(e));
        return true;
    }
    if (e->type() == QEvent::ToolTip && !m_bToolTipsEnabled) {
        QToolTip::hideText();
        // Accepting stops the request from going on to the parent, whose tooltip could appear
        // instead.
        e->accept();
        return true;
    }
    return QPushButton::event(e);
}

void CPushButton::ShowColorBorder(bool on)
{
    QString style;
    if (on) {
        style = QStringLiteral("QPushButton { border: 2px solid COLOR_TAG; }");
        style.replace(QStringLiteral("COLOR_TAG"), m_Color.name(QColor::HexRgb));
    }
    // When off, the empty sheet removes the border.
    SetStyleSheetIfChanged(this, style);
}

CContextMenuPushButton::CContextMenuPushButton(QWidget *parent) : QPushButton(parent) {}

int CContextMenuPushButton::SetMenuId(int id)
{
    m_iMenuId = id;
    return m_iMenuId;
}

void CContextMenuPushButton::contextMenuEvent(QContextMenuEvent *event)
{
    // An id of -1 means no menu, and a button limited to its checked state stays quiet while
    // unchecked.
    if (isEnabled() && m_iMenuId != -1 && (!m_bCheckedOnly || isChecked()))
        emit SigContextMenu(m_iMenuId, event->globalPos());
    QPushButton::contextMenuEvent(event);
}

} // namespace GUI
