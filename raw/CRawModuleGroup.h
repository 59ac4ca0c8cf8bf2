// One collapsible group of the RAW adjustment panel.
#pragma once

#include "gui/HDRCollapsible.h"

class CRawModuleGroup : public HDRCollapsible
{
    Q_OBJECT
public:
    CRawModuleGroup(QWidget *parent, int groupIndex);

    int GetGroupIndex() const { return m_iGroupIndex; }
    // Whether one of the group's controls differs from its default; shown by
    // the header's arrows.
    void SetGroupChanged(bool changed);
    bool IsGroupChanged() const { return m_bGroupChanged; }

private:
    int m_iGroupIndex;
    bool m_bGroupChanged = false;
};
