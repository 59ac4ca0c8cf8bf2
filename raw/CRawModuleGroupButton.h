// A category button of the RAW adjustment module: selects one group, or all
// groups with index -1.
#pragma once

#include "gui/CPushButton.h"

class CRawModuleGroupButton : public GUI::CPushButton
{
    Q_OBJECT
public:
    CRawModuleGroupButton(QWidget *parent, int groupIndex);

    int GetGroupIndex() const { return m_iGroupIndex; }
    // A frame in the button's colour, or none; the style is replaced only
    // when it changes.
    void SetHighlighted(bool on);
    bool IsHighlighted() const { return m_bHighlighted; }

private:
    int m_iGroupIndex;
    bool m_bHighlighted = false;
};
