// The window's online information: the maker's web address; the online
// controller opens the links and reports the update check.
#include "mainwindow/HDRMainWindow.h"
#include "mainwindow/online_controller.h"

QString HDRMainWindow::getHomepageUrl() const { return m_pOnline->homepageUrl(); }
