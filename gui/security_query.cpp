// Confirmation query.
#include "gui/security_query.h"

#include <QMessageBox>

#include <iostream>

#include "gui/HDRMessageBox.h"
#include "gui/main_window_services.h"

namespace GUI {

// Returns true at once when ask is false; otherwise shows a blocking two-button box, except that a
// suppressible query with queries switched off is answered yes and only noted on standard output.
bool SecurityQuery(QWidget *parent, const QString &title, const QString &text, const QString &yesCaption,
                   const QString &noCaption, bool ask, bool suppressible)
{
    if (!ask)
        return true;
    if (!suppressible || SafetyQueriesEnabled()) {
        HDRMessageBox box(parent, QMessageBox::Question, title, text, yesCaption, noCaption);
        box.exec();
        return box.isYesClicked();
    }
    std::cout << "GUI::SecurityQuery() -> Security query suppressed." << std::endl;
    return true;
}

} // namespace GUI
