// The control part of the RAW adjustment controls and their creation count.
#include "raw/CRawModuleControl.h"

#include <cstdio>

namespace {
// Creation numbers of every control and spacer; GUI thread only.
int g_iCreatedControls = 0;
} // namespace

CRawModuleControlBase::CRawModuleControlBase(int groupIndex) : m_iSerial(g_iCreatedControls++), m_iGroupIndex(groupIndex)
{
}

int CRawModuleControlBase::CreatedCount()
{
    return g_iCreatedControls;
}

void CRawModuleControlBase::LogHidden() const
{
    std::printf("CRawModuleControl::setVisible() -> Hide control %d since it's not active.\n", m_iSerial);
    std::fflush(stdout);
}
