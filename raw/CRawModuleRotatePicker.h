// The horizon tool of the RAW adjustment panel: a button that starts drawing
// a horizon line on the preview, the rotation slider, and the switch of the
// allowed-range pie drawn around the line.
#pragma once

#include <QSize>

#include "raw/CRawModuleCustomControl.h"

class CRawModuleSlider;

// The descriptor id of the rotation slider the picker holds (minutes of arc).
constexpr int kRawModuleRotateSliderId = 59;

namespace GUI {
class CPushButton;
}

class CRawModuleRotatePicker : public CRawModuleCustomControl
{
    Q_OBJECT
public:
    CRawModuleRotatePicker(CRawModuleControls *controls, int groupIndex);

    void Reset() override;
    void UpdateFromValues() override;

    bool IsShowAngle() const { return m_bShowAngle; }
    // Width in pixels of the horizon line on the preview.
    int GetLineWidth() const { return m_iLineWidth; }
    // 3 on a screen larger than 1920 x 1080 in both directions, else 1.
    static int LineWidthForScreen(const QSize &screen);

    GUI::CPushButton *GetHorizonButton() const { return m_pHorizonButton; }
    GUI::CPushButton *GetShowAngleButton() const { return m_pShowAngleButton; }
    // The rotation slider; null when its descriptor is missing.
    CRawModuleSlider *GetRotateSlider() const { return m_pRotateSlider; }

signals:
    void SigUpdate(quint32 flags);
    void SigControlUpdate();
    void SigPickRotate(bool on);

public slots:
    void OnControlUpdated();
    void OnPickRotate(bool on);
    void OnSetRotate(int value);
    void OnRotateCircle(bool on);

private:
    bool m_bShowAngle = true;
    int m_iLineWidth = 1;
    GUI::CPushButton *m_pHorizonButton = nullptr;
    GUI::CPushButton *m_pShowAngleButton = nullptr;
    CRawModuleSlider *m_pRotateSlider = nullptr;
};
