// A spin box of the RAW adjustment panel (the white-balance colour), built
// from a spin-box descriptor.
#pragma once

#include "gui/spin_boxes.h"
#include "raw/CRawModuleControl.h"

class CRawModuleSpinBox : public CRawModuleControl<GUI::CSpinBoxExt, SRawModuleSpinBoxDesc>
{
public:
    CRawModuleSpinBox(QWidget *parent, const SRawModuleSpinBoxDesc &desc, int groupIndex);

    // Marking on and the value equal to the descriptor's default.
    bool IsAtDefault() const { return IsNeutral(); }
};
