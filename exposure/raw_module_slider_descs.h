// The descriptors of the 75 RAW adjustment sliders: every float value except
// the three white-balance colours, with its range, default, texts and groove.
#pragma once

#include "exposure/raw_module_value_desc.h"

// Rows in ascending descriptor id; built once with the module's value
// container, texts translated in the language active at that moment.
class CRawModuleSliderDescContainer : public CRawModuleDescContainer<SRawModuleSliderDesc>
{
    Q_OBJECT
public:
    CRawModuleSliderDescContainer();
};
