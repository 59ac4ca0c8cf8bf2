// The base of the RAW adjustment panel's composite controls.
#include "raw/CRawModuleCustomControl.h"

#include "raw/CRawModuleControls.h"

CRawModuleCustomControl::CRawModuleCustomControl(CRawModuleControls *controls, int id, int groupIndex)
    : CRawModuleCustomControlBase(SRawModuleCustomControlDesc(id, -1), groupIndex, controls), m_pControls(controls)
{
}
