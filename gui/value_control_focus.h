// The focus rule of the value controls: they take the mouse wheel only while
// they have the keyboard focus, so scrolling a panel never changes a value
// under the pointer.
#pragma once

#include <QWidget>

class QWheelEvent;

namespace GUI {

// With the focus the control accepts wheel focus too; without it only click
// and tab focus.
inline void OnValueControlFocusIn(QWidget *w) { w->setFocusPolicy(Qt::WheelFocus); }
inline void OnValueControlFocusOut(QWidget *w) { w->setFocusPolicy(Qt::StrongFocus); }

// True when the control itself should handle the wheel event; otherwise the
// event has been ignored and travels to the parent.
bool TakeWheel(QWidget *w, QWheelEvent *event);

} // namespace GUI
