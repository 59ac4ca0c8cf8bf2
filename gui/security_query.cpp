// Confirmation query.
#include "gui/security_query.h"

#include <QMessageBox>

#include <iostream>

#include "gui/HDRMessageBox.h"
#include "gui/main_window_services.h"

namespace GUI {

namespace {

// While the options window does not exist its check box cannot say "skip",
// so the query is asked.
bool alwaysShowQueries()
{
    const MainWindowServices &services = GetMainWindowServices();
    if (!services.alwaysShowSecurityQueries)
        return true;
    return services.alwaysShowSecurityQueries();
}

} // namespace

bool SecurityQuery(QWidget *parent, const QString &title, const QString &text, const QString &yesCaption,
                   const QString &noCaption, bool ask, bool suppressible)
{
    if (!ask)
        return true;
    if (!suppressible || alwaysShowQueries()) {
        HDRMessageBox box(parent, QMessageBox::Question, title, text, yesCaption, noCaption);
        box.exec();
        return box.isYesClicked();
    }
    std::cout << "GUI::SecurityQuery() -> Security query suppressed." << std::endl;
    return true;
}

} // namespace GUI
