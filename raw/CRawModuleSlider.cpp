// A slider of the RAW adjustment panel.
#include "raw/CRawModuleSlider.h"

#include "engine/engine_settings.h"
#include "engine/helper_types.h"
#include "gui/style_sheets.h"

// Turns a slider descriptor into a ready slider. The descriptor's default, converted to a relative
// position within the range, becomes the neutral value that the colour marking and IsAtDefault()
// refer to, while the slider itself starts at relative position 0.
CRawModuleSlider::CRawModuleSlider(QWidget *parent, const SRawModuleSliderDesc &desc, int groupIndex)
    : CRawModuleControl(desc, groupIndex, parent, desc.m_sLabel, desc.m_sMinText, desc.m_sMaxText, desc.m_sUnit,
                        desc.m_iMin, desc.m_iMax, 40)
{
    SetGrooveGradient(desc.m_sGradient);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    SetValueRelative(0.0f, true);
    SetResetValueRelative(0.0f);
    SetColorMarking(true);
    SetNeutralValueRelative(Helper::ToRelative(desc.m_iMin, desc.m_iMax, desc.m_iDefault));
    SetColor(QColor(QRgb(MP_UI_GetAccentColor())));
    setToolTip(GUI::ToolTipText(desc.m_sToolTip));
}
