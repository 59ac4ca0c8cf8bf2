// The window's online slots: the logo, the homepage and order-page links and
// the update check; the online controller does the work.
#include "mainwindow/HDRMainWindow.h"
#include "mainwindow/online_controller.h"

QString HDRMainWindow::getHomepageUrl() const { return m_pOnline->homepageUrl(); }
void HDRMainWindow::holmgardLogo() { m_pOnline->openLogo(); }
void HDRMainWindow::orderpage() { m_pOnline->openOrderpage(); }

void HDRMainWindow::homepage()
{
    addStatisticValue(QStringLiteral("m_iHomepageOpened"), 1);
    m_pOnline->openHomepage();
}

void HDRMainWindow::updateCheckOnMenu()
{
    // Reports the check made at start-up; nothing is downloaded again.
    m_pOnline->showUpdateInformation(true);
}
