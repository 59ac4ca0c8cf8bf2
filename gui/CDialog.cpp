// Modal dialog base with controlled close.
#include "gui/CDialog.h"

#include <iostream>

namespace GUI {

// Runs a modal window and turns its exec code into a result, with a flag separating closes made by
// the program from the user's. Show clears the flag and blocks in exec; CloseControlled, called
// meanwhile, sets it and rejects.
CDialog::CDialog(QWidget *parent) : QDialog(parent) {}

CDialog::~CDialog() = default;

CDialog::EReturnValue CDialog::Show()
{
    m_bControlledClose = false;
    const int code = exec();
    EReturnValue result = eCONTROLLED_CLOSED;
    // Checked before the code, since a controlled close also ends with Rejected.
    if (!m_bControlledClose) {
        if (code == QDialog::Accepted)
            result = eACCEPTED;
        else if (code == QDialog::Rejected)
            result = eREJECTED;
    }
    QString text = QStringLiteral("Unknown");
    switch (result) {
    case eACCEPTED: text = QStringLiteral("eACCEPTED"); break;
    case eREJECTED: text = QStringLiteral("eREJECTED"); break;
    case eCONTROLLED_CLOSED: text = QStringLiteral("eCONTROLLED_CLOSED"); break;
    }
    std::cout << QStringLiteral("GUI::CDialog::Show() -> Return value: %1").arg(text).toStdString() << std::endl;
    return result;
}

void CDialog::CloseControlled()
{
    if (!isVisible())
        return;
    // Set before reject, so an override of reject can already see who is closing.
    m_bControlledClose = true;
    reject();
    std::cout << "GUI::CDialog::CloseControlled() -> Window closed." << std::endl;
}

} // namespace GUI
