// Local and global section frames.
#include "gui/section_frames.h"

#include <QStyle>

#include "gui/style_sheets.h"

namespace GUI {

// Provides two named section frames: the local one sets a themed one-pixel border each time it is
// shown, the global one adds only its object name.
CLocalSectionFrame::CLocalSectionFrame(QWidget *parent) : QFrame(parent)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setFrameRect(QStyle::visualRect(layoutDirection(), rect(), rect()));
    // The sheet in showEvent selects by this name, so both must change together; child widgets
    // with other names get no border from it.
    setObjectName(QStringLiteral("LocalFrame"));
}

void CLocalSectionFrame::showEvent(QShowEvent *event)
{
    SetThemedStyleSheet(this, QStringLiteral("#LocalFrame { border: 1px solid; border-color: #STYLE_BORDERCOLOR; }"));
    QFrame::showEvent(event);
}

CGlobalSectionFrame::CGlobalSectionFrame(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("GlobalFrame"));
}

void CGlobalSectionFrame::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
}

} // namespace GUI
