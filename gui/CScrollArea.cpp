// Scroll area with optional themed border.
#include "gui/CScrollArea.h"

#include "gui/style_sheets.h"

namespace GUI {

CScrollArea::CScrollArea(QWidget *parent, bool border) : QScrollArea(parent)
{
    if (border)
        SetThemedStyleSheet(this, QStringLiteral("QScrollArea { border: 1px solid; border-color: #STYLE_BORDERCOLOR; }"));
}

} // namespace GUI
