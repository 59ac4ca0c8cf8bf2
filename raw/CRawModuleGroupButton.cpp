// A category button of the RAW adjustment module.
#include "raw/CRawModuleGroupButton.h"

CRawModuleGroupButton::CRawModuleGroupButton(QWidget *parent, int groupIndex)
    : GUI::CPushButton(parent), m_iGroupIndex(groupIndex)
{
}

void CRawModuleGroupButton::SetHighlighted(bool on)
{
    m_bHighlighted = on;
    ShowColorBorder(on);
}
