// Slider and push-button hide capsules.
#include "gui/hide_capsules.h"

namespace GUI {

// Supplies the enabled-state hooks through which the base's ShowObject reads and switches its
// controls, forwarding to CSlider or QPushButton.
CSliderHideCapsule::CSliderHideCapsule(QWidget *parent) : CHideCapsuleBase<CSlider>(parent) {}

void CSliderHideCapsule::SetObjectEnabled(int index, bool enabled)
{
    m_Objects[index]->SetEnabled(enabled);
}

bool CSliderHideCapsule::IsObjectEnabled(int index)
{
    return m_Objects[index]->IsEnabled();
}

CPushButtonHideCapsule::CPushButtonHideCapsule(QWidget *parent) : CHideCapsuleBase<QPushButton>(parent) {}

// ShowObject calls this only for a control whose state has to change, with an index inside
// m_Objects.
void CPushButtonHideCapsule::SetObjectEnabled(int index, bool enabled)
{
    m_Objects[index]->setEnabled(enabled);
}

bool CPushButtonHideCapsule::IsObjectEnabled(int index)
{
    return m_Objects[index]->isEnabled();
}

} // namespace GUI
