// The crop window's top row: the aspect-ratio presets, the typed ratio A:B,
// the helper-line buttons, the centre mark and the spiral's flips.
#pragma once

#include <QList>

#include "gui/section_frames.h"
#include "session/crop_record.h"

class CCropWindow;
class QButtonGroup;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
namespace GUI {
class CComboBox;
class CPushButton;
}

class CCropTopControls : public GUI::CGlobalSectionFrame
{
    Q_OBJECT
public:
    explicit CCropTopControls(CCropWindow *window);

    void SetUpAspectRatios();
    void SetFromData(const SCropData &data);
    void UpdateState(bool moveFocus);
    // The preset list is filled again at the next show.
    void MarkAspectRatiosNotSetUp() { m_bAspectRatiosSetUp = false; }
    bool AreAspectRatiosSetUp() const { return m_bAspectRatiosSetUp; }
    // The helper button to None, the flag buttons unchecked (their slots run).
    void ResetButtons();

    GUI::CComboBox *ComboBox() const { return m_pComboBox; }
    QDoubleSpinBox *SpinBoxA() const { return m_pSpinA; }
    QDoubleSpinBox *SpinBoxB() const { return m_pSpinB; }
    QPushButton *ResetButton() const { return m_pResetButton; }
    QButtonGroup *HelperGroup() const { return m_pHelperGroup; }
    GUI::CPushButton *CenterButton() const { return m_pCenterButton; }
    GUI::CPushButton *FlipXButton() const { return m_pFlipXButton; }
    GUI::CPushButton *FlipYButton() const { return m_pFlipYButton; }

signals:
    void SigUpdate(quint32 flags);

public slots:
    void OnAspectSelected(int iIdx);
    void OnAspectValueChanged(int iIdx);
    void OnAspectReset();
    void OnHelperChanged(int iButtonId);
    void OnEnableCenter(bool bState);
    void OnHelperFlipX(bool bState);
    void OnHelperFlipY(bool bState);

private:
    CCropWindow *m_pWindow;
    QPushButton *m_pResetButton;
    GUI::CComboBox *m_pComboBox;
    QDoubleSpinBox *m_pSpinA;
    QLabel *m_pRatioLabel;
    QDoubleSpinBox *m_pSpinB;
    QButtonGroup *m_pHelperGroup;
    GUI::CPushButton *m_pCenterButton;
    GUI::CPushButton *m_pFlipXButton;
    GUI::CPushButton *m_pFlipYButton;
    QList<CAspectRatio::ERatios> m_aePresets;
    QList<int> m_aiComboIndex;
    bool m_bAspectRatiosSetUp = false;
};
