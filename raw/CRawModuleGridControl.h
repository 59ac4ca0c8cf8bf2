// The grid control of the RAW adjustment panel: the switch of the preview's
// grid overlay and its size and opacity. Not part of the value record; reset
// each time the module opens.
#pragma once

#include "raw/CRawModuleCustomControl.h"

namespace GUI {
class CPushButton;
class CSlider;
}

class CRawModuleGridControl : public CRawModuleCustomControl
{
    Q_OBJECT
public:
    CRawModuleGridControl(CRawModuleControls *controls, int groupIndex);

    void Reset() override;
    void UpdateFromValues() override;

    bool IsGridEnabled() const { return m_bEnabled; }
    // Relative 0..1.
    float GetGridSize() const { return m_fSize; }
    float GetGridOpacity() const { return m_fOpacity; }

    GUI::CPushButton *GetGridButton() const { return m_pGridButton; }
    GUI::CSlider *GetSizeSlider() const { return m_pSizeSlider; }
    GUI::CSlider *GetOpacitySlider() const { return m_pOpacitySlider; }

signals:
    void SigUpdate(quint32 flags);

public slots:
    void OnGridEnable(bool on);
    void OnGridSize();
    void OnGridOpacity();

private:
    bool m_bEnabled = false;
    float m_fSize = 0.5f;
    float m_fOpacity = 0.5f;
    GUI::CPushButton *m_pGridButton = nullptr;
    GUI::CSlider *m_pSizeSlider = nullptr;
    GUI::CSlider *m_pOpacitySlider = nullptr;
};
