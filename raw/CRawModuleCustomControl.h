// The base of the RAW adjustment controls that combine buttons and standard
// controls (colour picker, grid control, rotation picker): a widget with a
// value-less descriptor, prepared anew each time the module opens and
// refreshed from the value record with the panel.
#pragma once

#include "raw/CRawModuleControl.h"

class CRawModuleControls;

using CRawModuleCustomControlBase = CRawModuleControl<QWidget, SRawModuleCustomControlDesc>;

class CRawModuleCustomControl : public CRawModuleCustomControlBase
{
    Q_OBJECT
public:
    CRawModuleCustomControl(CRawModuleControls *controls, int id, int groupIndex);

    // The state for a newly opened module.
    virtual void Reset() {}
    // Shows the record's values.
    virtual void UpdateFromValues() {}

protected:
    CRawModuleControls *m_pControls;
};
