// Wheel and focus rule of the value controls.
#include "gui/value_control_focus.h"

#include <QWheelEvent>

namespace GUI {

bool TakeWheel(QWidget *w, QWheelEvent *event)
{
    if (w->hasFocus())
        return true;
    event->ignore();
    return false;
}

} // namespace GUI
