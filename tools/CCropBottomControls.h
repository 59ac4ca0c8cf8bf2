// The crop window's bottom row: Reset, accept and cancel.
#pragma once

#include "gui/section_frames.h"

// Gives callers access to three buttons that remain children of the row, so they must not be
// deleted from outside or used after the row is gone.
class CCropWindow;
class QPushButton;

class CCropBottomControls : public GUI::CGlobalSectionFrame
{
    Q_OBJECT
public:
    explicit CCropBottomControls(CCropWindow *window);

    QPushButton *ResetButton() const { return m_pReset; }
    QPushButton *AcceptButton() const { return m_pAccept; }
    QPushButton *CancelButton() const { return m_pCancel; }

private:
    QPushButton *m_pReset;
    QPushButton *m_pAccept;
    QPushButton *m_pCancel;
};
