// A check box of the RAW adjustment panel.
#include "raw/CRawModuleCheckBox.h"

#include "engine/engine_settings.h"
#include "gui/style_sheets.h"

// Sets the check box up from its descriptor: the default becomes the neutral state which, with
// marking switched on, IsAtDefault() compares the current state with.
CRawModuleCheckBox::CRawModuleCheckBox(QWidget *parent, const SRawModuleCheckBoxDesc &desc, int groupIndex)
    : CRawModuleControl(desc, groupIndex, parent)
{
    setText(desc.m_sLabel);
    SetColorMarking(true);
    SetNeutralState(desc.GetDefault());
    SetColor(QColor(QRgb(MP_UI_GetAccentColor())));
    setToolTip(GUI::ToolTipText(desc.m_sToolTip));
    UpdateStyle();
}
