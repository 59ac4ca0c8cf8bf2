// The sequence player's top row: the cross-fade toggle and the weighting by
// the fusion maps.
#pragma once

#include "gui/section_frames.h"

class CSequencePlayer;
class QPushButton;
namespace GUI {
class CSlider;
}

class CSePlTopControls : public GUI::CGlobalSectionFrame
{
    Q_OBJECT
public:
    explicit CSePlTopControls(CSequencePlayer *player);

    QPushButton *BlendButton() const { return m_pBlendButton; }
    GUI::CSlider *WeightSlider() const { return m_pWeightSlider; }

signals:
    void SigUpdate(bool);
    void SigUpdateTimeline();

public slots:
    void OnEnableImageBlend(bool bState);
    void OnWeightBlendUpdated();

private:
    CSequencePlayer *m_pPlayer;
    QPushButton *m_pBlendButton = nullptr;
    GUI::CSlider *m_pWeightSlider = nullptr;
};
