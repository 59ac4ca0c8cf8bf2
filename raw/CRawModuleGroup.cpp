// One collapsible group of the RAW adjustment panel.
#include "raw/CRawModuleGroup.h"

CRawModuleGroup::CRawModuleGroup(QWidget *parent, int groupIndex) : HDRCollapsible(parent), m_iGroupIndex(groupIndex)
{
}

void CRawModuleGroup::SetGroupChanged(bool changed)
{
    m_bGroupChanged = changed;
    setChanged(changed);
}
