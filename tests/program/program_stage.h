// What the window-level program tests share: the engine as the program's
// start sets it up (CPU drivers, no forced calculation mode), the main window
// built with its start-up lines kept off the console, and screenshots on
// request.
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QString>

#include <iostream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>

#include "dispatch/kernel_table.h"
#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "gui/main_window_services.h"
#include "mainwindow/HDRMainWindow.h"
#include "program/startup_hooks.h"

namespace ProgramStage {

inline void initEngineOnce()
{
    static std::once_flag once;
    std::call_once(once, [] {
        MP_InstallKernelTable();
        MP_UI_Init("", 4);
        MP_UI_SetDebugOutput(0);
    });
}

// The whole program's wiring with its questions answered: removals go ahead
// without asking and no project recovery is offered.
inline void installQuietProgram()
{
    initEngineOnce();
    InstallStartupHooks();
    MainWindowServices services = GetMainWindowServices();
    services.alwaysShowSecurityQueries = [] { return false; };
    SetMainWindowServices(services);
    HDRMainWindow::s_askRecoverProject = [](QWidget *) { return false; };
}

// The main window; what its construction printed goes to *printed when given.
inline std::unique_ptr<HDRMainWindow> makeWindow(std::string *printed = nullptr)
{
    std::ostringstream captured;
    std::streambuf *old = std::cout.rdbuf(captured.rdbuf());
    auto window = std::make_unique<HDRMainWindow>(0, QString(), QStringLiteral("Linux"));
    std::cout.rdbuf(old);
    if (printed)
        *printed = captured.str();
    return window;
}

// With TV_SCREENSHOT_DIR set, the widget is written there as a PNG picture.
inline void screenshot(QWidget *widget, const char *name)
{
    const QByteArray folder = qgetenv("TV_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QApplication::processEvents();
    widget->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/") + QString::fromLatin1(name));
}

} // namespace ProgramStage
