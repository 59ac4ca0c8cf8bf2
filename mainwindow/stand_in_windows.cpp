// The stand-in docks and windows.
#include "mainwindow/stand_in_windows.h"

CStandInToolWindow::CStandInToolWindow(QWidget *parent) : QDialog(parent)
{
    setVisible(false);
}

namespace {
// The serving order across every stand-in. GUI thread only, like the
// start-up that lends the manager.
int g_servedWindows = 0;
} // namespace

void CStandInToolWindow::createShortcuts(CShortcutManager *manager)
{
    if (manager)
        m_iShortcutServeOrder = ++g_servedWindows;
}
