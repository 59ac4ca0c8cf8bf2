// Program entry: start-up in its fixed order, the event loop, and the release
// of the process-wide objects at the end.
#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QSplashScreen>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "app/CGlobalState.h"
#include "app/CSessionSettings.h"
#include "app/HDRApplication.h"
#include "app/WindowsRegistryHelper.h"
#include "app/locale_guard.h"
#include "app/startup.h"
#include "formats/qt_freeimage.h"
#include "dispatch/kernel_table.h"
#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "engine/opencl/OpenCLManager.h"
#include "gui/text_file_utils.h"
#include "mainwindow/HDRMainWindow.h"
#include "mainwindow/texture_library.h"
#include "platform/url_opener.h"
#include "program/batch_mode.h"
#include "program/startup_hooks.h"

int main(int argc, char **argv)
{
    const double startTime = MP_GetTime();

    // The batch mode needs no display and no running instance: it is read
    // before the application object and the single-instance check.
    if (IsBatchModeCall(argc, argv)) {
        const int code = RunBatchMode(argc, argv);
        // Every file is written, synced and renamed by now and every report
        // line is out once the streams are flushed: the process ends without
        // taking the thread pool and the static objects down one by one.
        std::cout.flush();
        std::cerr.flush();
        std::fflush(nullptr);
        std::_Exit(code);
    }

    const QString key = singleInstanceKey();
    HDRApplication app(argc, argv, key);
    KeepNumericLocaleC();
    QCoreApplication::setOrganizationName(QStringLiteral("Holmgard"));

    writeFamilyRegistration();

    const QString programFolder = QCoreApplication::applicationDirPath();
    const bool installerMode = argc >= 2 && QString::fromLocal8Bit(argv[1]) == QLatin1String("-InitializeAndExit");
    if (argc < 2 || installerMode)
        writePluginFiles(programFolder, perUserFolder(), Helper::GetAppDataFolder());
    if (installerMode) {
        writeInstallerLanguage(argc, argv, perUserFolder());
        return 0;
    }

    // File names on the command line are the user's, relative to the folder
    // the program was started in; start-up moves into the program folder.
    const QString arguments = absoluteArgumentText(argc, argv, QDir::currentPath());

    redirectOutputToStartupLog();
    std::cout << "Programm-ID: " << key.toStdString() << std::endl;
    std::cout << "Programm-Version: " << programVersionText().toStdString() << std::endl;

    if (app.isRunning()) {
        std::cout << "Application already running: terminating" << std::endl;
        std::cout << "SendMessage: " << arguments.toStdString() << std::endl;
        if (app.sendMessage(arguments)) {
            restoreConsoleOutput();
            return 0;
        }
        // It closed before it took the text: this start opens it itself.
        std::cout << "Running instance closed before it took the message: starting" << std::endl;
    }

    // The start's photo decodes on a thread of its own while the window is
    // built; the open takes the bitmap. FreeImage's message handler is set
    // first: the decode installs the loads' own collector after it, as any
    // later load would.
    FreeImage_SetOutputMessage(freeImageMessageHandler);
    if (argc == 2 && QFileInfo(arguments).isFile())
        StartImageLoadAhead(arguments);

    QDir().mkpath(perUserFolder());
    QDir::setCurrent(programFolder);
    // Before anything can report progress or ask for the main window.
    InstallStartupHooks();

    openFirstStartPage(programFolder, perUserFolder(),
                       [](const QString &address) { return Helper::OpenUrl(QUrl(address)); });

    if (CSessionSettings *session = CSessionSettings::instance()) {
        session->chooseLanguage();
        session->installTranslators();
    }
    std::cout << std::endl;

    QPixmap splashPixmap(QDir::currentPath() + QStringLiteral("/images/") + QStringLiteral("ostrel") +
                         QStringLiteral("startup.png"));
    QSplashScreen splash(splashPixmap);
    splash.show();
    splash.showMessage(QCoreApplication::translate("SplashScreen", "Initialisiere System") + QStringLiteral("\r\n"),
                       Qt::AlignBottom | Qt::AlignHCenter, QColor(240, 240, 240, 255));
    QCoreApplication::processEvents();

    const QString operatingSystem = operatingSystemName();
    std::cout << operatingSystem.toStdString() << std::endl;
    // No Windows version on this system.
    std::cout << "QSysInfo::WindowsVersion: " << 0 << std::endl;

    MP_InstallKernelTable();
    MP_UI_Init((QDir::currentPath() + QStringLiteral("/textures/")).toLocal8Bit().constData(),
               QThread::idealThreadCount());
    std::cout << "Setting IdealThreadCount: " << MP_UI_GetThreadCount() << std::endl;

    const int errorFlag = checkCalculationMethods(QDir::currentPath() + QStringLiteral("/OpenCLCheck"));

    if (errorFlag == 0) {
        OpenCLManager *manager = OpenCLManager::instance();
        if (!manager->readKernelSettings()) {
            manager->compareKernelSpeeds();
            manager->writeKernelSettings();
        }
        manager->calcPixelPerKernelPack();
    }

    std::cout << "Argc: " << argc << " Argv: " << arguments.toStdString() << std::endl;

    registerFileTypes();

    // The start's photo opens from the event loop while the splash screen is
    // up; the window shows when both the splash time is over and the photo is
    // in, as it did when the photo opened inside the constructor.
    HDRMainWindow::s_queueStartOpen = true;
    HDRMainWindow::s_startTextureLoad = true;
    HDRMainWindow window(errorFlag, arguments, operatingSystem);
    QObject::connect(&app, &HDRApplication::messageAvailable, &window, &HDRMainWindow::receiveMessage);
    // From the accepted close on, a later start waits for this process to end.
    QObject::connect(&window, &HDRMainWindow::closing, &app, &HDRApplication::stopAcceptingMessages);

    // Until the window shows, the progress windows of the open close in the
    // running event loop: none of them may count as the last window.
    app.setQuitOnLastWindowClosed(false);
    bool startOpened = false, splashOver = false;
    const auto showWhenReady = [&] {
        if (!startOpened || !splashOver)
            return;
        window.show();
        splash.close();
        app.setQuitOnLastWindowClosed(true);
    };
    QObject::connect(&window, &HDRMainWindow::startOpenFinished, &window, [&] {
        // The start-up log holds everything up to and including the start's
        // open, as when the photo opened inside the constructor.
        std::cout << ruleLine() << std::endl;
        std::cout << "Starting..." << std::endl;
        restoreConsoleOutput();
        std::cout << "Startup-Time: " << static_cast<int>(MP_GetElapsedTime(startTime)) << " ms" << std::endl;
        // A load ahead the open did not take (another path) goes.
        DropImageLoadAhead();
        startOpened = true;
        showWhenReady();
    });
    QTimer::singleShot(2500, &window, [&] {
        splashOver = true;
        showWhenReady();
    });

    const int result = app.exec();
    // Quit before the start's open finished: the log still gets its name.
    restoreConsoleOutput();
    // Nothing may still fill the texture table or decode while the engine's
    // memory is released.
    window.textureLibrary()->stopLoading();
    DropImageLoadAhead();

    MP_UI_ReleaseAll();
    CSessionSettings::DeleteInstance();
    OpenCLManager::DeleteInstance();
    CGlobalState::Release();
    // The main window, the splash screen and its pixmap, then the application
    // object go as the stack unwinds, in that order.
    return result;
}
