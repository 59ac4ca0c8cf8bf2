// A slider of the RAW adjustment panel, built from a slider descriptor: its
// caption, end texts, unit, range, groove gradient and default marking.
#pragma once

#include "gui/CSlider.h"
#include "raw/CRawModuleControl.h"

class CRawModuleSlider : public CRawModuleControl<GUI::CSlider, SRawModuleSliderDesc>
{
public:
    CRawModuleSlider(QWidget *parent, const SRawModuleSliderDesc &desc, int groupIndex);

    // Marking on and the value equal to the descriptor's default.
    bool IsAtDefault() const { return IsNeutral(); }
};
