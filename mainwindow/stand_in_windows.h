// Hidden stand-ins for the tool windows of subsystems the program does not
// hold yet (RAW import, batch processing and the RAW format list). Each
// carries the signals and slots the main window connects.
#pragma once

#include <QDialog>
#include <QString>

#include "mainwindow/IProject.h"

class CShortcutManager;

// A tool window that is created hidden and only stands in place.
class CStandInToolWindow : public QDialog
{
    Q_OBJECT
public:
    explicit CStandInToolWindow(QWidget *parent);

    // The shortcut manager lent at start-up: a tool window selects its group
    // and creates its shortcuts (a stand-in has none). Records the order in
    // which the windows were served.
    virtual void createShortcuts(CShortcutManager *manager);
    // 0 while not served, else the window's place in the serving order.
    int shortcutServeOrder() const { return m_iShortcutServeOrder; }

private:
    int m_iShortcutServeOrder = 0;
};

// A tool window that keeps its part of a project (the crop windows).
class CStandInProjectWindow : public CStandInToolWindow, public IProject
{
    Q_OBJECT
public:
    using CStandInToolWindow::CStandInToolWindow;
    void SaveProject(QSettings *, const QString &) override {}
    void LoadProject(QSettings *, const QString &) override {}
};
