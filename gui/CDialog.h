// The base of the modal tool windows: runs the window and tells whether the
// user accepted, rejected, or the program itself closed it.
#pragma once

#include <QDialog>

namespace GUI {

class CDialog : public QDialog
{
    Q_OBJECT
public:
    enum EReturnValue { eACCEPTED = 0, eREJECTED = 1, eCONTROLLED_CLOSED = 2 };

    explicit CDialog(QWidget *parent = nullptr);
    ~CDialog() override;

    // Runs the dialog modally. Any exec code other than accepted or rejected,
    // and every close through CloseControlled, gives eCONTROLLED_CLOSED.
    EReturnValue Show();
    // Closes a visible dialog from program code (through the virtual reject,
    // so a subclass's own handling runs); a hidden one is left alone.
    void CloseControlled();

protected:
    // True from a CloseControlled until the next Show: the program closes,
    // whatever the window would refuse to the user.
    bool IsControlledClose() const { return m_bControlledClose; }

private:
    // Lives from the start of one Show to its end.
    bool m_bControlledClose = false;
};

} // namespace GUI
