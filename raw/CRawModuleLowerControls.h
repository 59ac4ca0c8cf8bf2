// The buttons at the bottom of the RAW adjustment dialog: apply and close.
#pragma once

#include "gui/section_frames.h"

namespace GUI {
class CPushButton;
}

class CRawModuleLowerControls : public GUI::CGlobalSectionFrame
{
    Q_OBJECT
public:
    // frame: the dialog whose OnFinish() and OnClose() slots the buttons
    // reach; null leaves them unconnected.
    explicit CRawModuleLowerControls(QWidget *frame, QWidget *parent = nullptr);

    GUI::CPushButton *GetApplyButton() const { return m_pApply; }
    GUI::CPushButton *GetCloseButton() const { return m_pClose; }
    void SetApplyEnabled(bool on);

private:
    GUI::CPushButton *m_pApply = nullptr;
    GUI::CPushButton *m_pClose = nullptr;
};
