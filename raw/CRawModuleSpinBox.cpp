// A spin box of the RAW adjustment panel.
#include "raw/CRawModuleSpinBox.h"

#include "engine/engine_settings.h"
#include "gui/style_sheets.h"
#include "gui/text_widths.h"

// Turns a spin-box descriptor into a ready field that starts at its minimum, with the default as
// neutral value. The rules that shrink the arrow buttons to nothing follow the descriptor's style,
// so they win over equal selectors there.
CRawModuleSpinBox::CRawModuleSpinBox(QWidget *parent, const SRawModuleSpinBoxDesc &desc, int groupIndex)
    : CRawModuleControl(desc, groupIndex, parent, desc.m_iMin, desc.m_iMax)
{
    GUI::SetWidthForText(this, 34);
    SetColorMarking(true);
    SetNeutralValue(desc.m_iDefault);
    SetColor(QColor(QRgb(MP_UI_GetAccentColor())));
    SetValue(desc.m_iMin, true);
    SetBaseStyle(desc.m_sStyleSheet +
                 QStringLiteral("QSpinBox::up-button { width: 0px; height: 0px; } "
                                "QSpinBox::down-button { width: 0px; height: 0px; }"));
    setToolTip(GUI::ToolTipText(desc.m_sToolTip));
}
