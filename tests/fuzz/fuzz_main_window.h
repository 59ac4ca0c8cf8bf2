// One main window for the targets whose reader belongs to it: made once per
// process with every dialog and box answered "no" and no progress window.
#pragma once

#include <QDir>

#include "app/HDRProgressThread.h"
#include "engine/engine_settings.h"
#include "exposure/exposure_services.h"
#include "exposure/series_services.h"
#include "mainwindow/HDRMainWindow.h"
#include "tests/fuzz/fuzz_support.h"

namespace fuzz {

// The first call builds the window and later calls return the same one, so what an input leaves in
// it is still there for the next. It needs the sandbox that Init() sets up.
inline HDRMainWindow &MainWindow()
{
    // The pointer is never deleted: the window lives until the process ends and no destructor runs
    // at exit.
    static HDRMainWindow *window = [] {
        // Engine, services and dialog hooks are all set before the constructor runs, so anything
        // it asks for already meets the unattended answers.
        InitEngine();
        SProgressServices progress;
        progress.displayChoice = [] { return 0; };
        SetProgressServices(progress);
        SExposureServices exposure;
        exposure.previewMode = [] { return true; };
        SetExposureServices(exposure);
        SSeriesServices series;
        series.realtimeMode = [] { return true; };
        SetSeriesServices(series);
        HDRMainWindow::s_askRecoverProject = [](QWidget *) { return false; };
        HDRMainWindow::s_messageBox = [](int, const QString &, const QString &, const QString &,
                                         const QString &) { return false; };
        // An empty name or list stands for a cancelled file dialog.
        HDRMainWindow::s_getOpenFileName = [](QWidget *, const QString &, const QString &, const QString &,
                                              QString *) { return QString(); };
        HDRMainWindow::s_getOpenFileNames = [](QWidget *, const QString &, const QString &, const QString &,
                                               QString *) { return QStringList(); };
        HDRMainWindow::s_getSaveFileName = [](QWidget *, const QString &, const QString &, const QString &,
                                              QString *) { return QString(); };
        // Nothing here creates this folder, so only add-ons that came with the input can be found.
        HDRMainWindow::s_baseAddonFolder = [] { return Sandbox().root + QStringLiteral("/no-base-addon/"); };
        MP_UI_SetAskSaveProject(0);
        return new HDRMainWindow(0, QString(), QStringLiteral("Linux"));
    }();
    return *window;
}

// The usage counters ("statistic.ini"), which the window's actions count in.
inline QString UsageCounters()
{
    // The settings path already ends in a slash. The result names a single file, which CWriteGuard
    // accepts as well as a folder.
    return Sandbox().settings + QStringLiteral("statistic.ini");
}

} // namespace fuzz
