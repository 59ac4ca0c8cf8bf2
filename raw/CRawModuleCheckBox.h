// A check box of the RAW adjustment panel, built from a check-box descriptor.
#pragma once

#include "gui/CCheckBox.h"
#include "raw/CRawModuleControl.h"

class CRawModuleCheckBox : public CRawModuleControl<GUI::CCheckBox, SRawModuleCheckBoxDesc>
{
public:
    CRawModuleCheckBox(QWidget *parent, const SRawModuleCheckBoxDesc &desc, int groupIndex);

    // Marking on and the state equal to the descriptor's default.
    bool IsAtDefault() const { return IsNeutral(); }
};
