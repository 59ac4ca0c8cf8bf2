// Build-time tool: writes the three example projects shipped beside the
// program ("examples/ostrel/1|2|3.TavorinProject" with their data folders)
// through the program's own project writer, one picture each.
// Usage: make_example_projects <output folder> <picture 1> <picture 2> <picture 3>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QThread>

#include <iostream>

#include "dispatch/kernel_table.h"
#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "exposure/CExposureSeries.h"
#include "mainwindow/HDRMainWindow.h"
#include "program/startup_hooks.h"

int main(int argc, char **argv)
{
    if (argc != 5) {
        std::cerr << "usage: make_example_projects <output folder> <picture 1> <picture 2> <picture 3>" << std::endl;
        return 2;
    }
    // A private home: the window's per-user folder must not be the builder's.
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TV_DOWNLOAD_SERVER", "");

    QApplication app(argc, argv);
    const QString output = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QStringList pictures;
    for (int i = 2; i < 5; ++i)
        pictures << QDir(QString::fromLocal8Bit(argv[i])).absolutePath();

    // The program's data (presets, settings) lies beside the executable.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    InstallStartupHooks();
    MP_InstallKernelTable();
    MP_UI_Init("", QThread::idealThreadCount());
    MP_UI_SetCalcForceMode(MP_CALCMODE_CPU);
    MP_UI_SetDebugOutput(0);

    HDRMainWindow::s_askRecoverProject = [](QWidget *) { return false; };
    HDRMainWindow window(1, QString(), QStringLiteral("Linux"));
    MP_UI_SetAskSaveProject(0);
    MP_UI_SetUndoSave(0);
    QDir().mkpath(output);

    int failures = 0;
    for (int i = 0; i < pictures.size(); ++i) {
        window.loadImage(pictures[i], true);
        const QString project = output + QStringLiteral("/%1.TavorinProject").arg(i + 1);
        if (!window.exposureSeries() || !window.saveProjectTo(project)) {
            std::cerr << "make_example_projects: " << project.toStdString() << " not written" << std::endl;
            ++failures;
        }
    }
    MP_UI_ReleaseAll();
    return failures == 0 ? 0 : 1;
}
