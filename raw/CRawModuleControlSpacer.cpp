// A gap in a group of the RAW adjustment panel.
#include "raw/CRawModuleControlSpacer.h"

#include <cstdio>

#include "exposure/raw_module_content_registry.h"
#include "raw/CRawModuleControls.h"

// Builds the gap with a width of 0 and decides whether it is needed; the controls' active flags
// have to be set before SetActive() reads them.
CRawModuleControlSpacer::CRawModuleControlSpacer(QWidget *parent, int height, int groupIndex)
    : CRawModuleControl(SRawModuleSpacerDesc(kRawModuleSpacerId, -1), groupIndex, parent)
{
    setFixedSize(0, height);
}

void CRawModuleControlSpacer::SetActive(const CRawModuleControls &controls)
{
    m_bActive = true;
    // One inactive dependant is enough to drop the gap. Serials without a control are skipped, and
    // an empty list leaves it active.
    for (int serial : m_Dependants) {
        const CRawModuleControlBase *control = controls.FindControlBySerial(serial);
        if (control && !control->IsActive()) {
            m_bActive = false;
            std::printf("CRawModuleControlSpacer::SetActive -> Spacer %d is not needed.\n", m_iSerial);
            std::fflush(stdout);
            break;
        }
    }
}
