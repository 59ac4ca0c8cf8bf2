// The sequence player's bottom row: back to the default settings, and close.
#pragma once

#include "gui/section_frames.h"

class CSequencePlayer;
class QPushButton;

class CSePlBottomControls : public GUI::CGlobalSectionFrame
{
    Q_OBJECT
public:
    explicit CSePlBottomControls(CSequencePlayer *player);

    QPushButton *DefaultButton() const { return m_pDefaultButton; }
    QPushButton *CloseButton() const { return m_pCloseButton; }

private:
    CSequencePlayer *m_pPlayer;
    QPushButton *m_pDefaultButton = nullptr;
    QPushButton *m_pCloseButton = nullptr;
};
