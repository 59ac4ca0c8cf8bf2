// The windowless batch mode of the program.
#include "program/batch_mode.h"

#include <QCoreApplication>
#include <QDir>
#include <QThread>

#include "formats/freeimage.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>

#include "app/CSessionSettings.h"
#include "app/locale_guard.h"
#include "app/startup.h"
#include "batch/batch_command_line.h"
#include "dispatch/kernel_table.h"
#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "exposure/exposure_services.h"
#include "formats/format_services.h"
#include "formats/qt_freeimage.h"
#include "pipeline/post_processing_hooks.h"
#include "program/startup_hooks.h"
#include "session/options_model.h"

namespace {

std::function<void(const QString &)> g_batchOutput;  // set before a run, GUI thread
bool g_bEngineStarted = false;  // by initEngine, GUI thread

void printLine(const QString &line)
{
    if (g_batchOutput)
        g_batchOutput(line);
}

// The core as start-up sets it up, on the CPU: a batch run needs no device.
void initEngine()
{
    MP_InstallKernelTable();
    MP_UI_Init((QDir::currentPath() + QStringLiteral("/textures/")).toLocal8Bit().constData(),
               QThread::idealThreadCount());
    MP_UI_SetCalcMode(MP_CALCMODE_CPU);
    MP_UI_SetMaxMemAllocSize(MP_CALCMODE_CPU, 1073741824.0);
    MP_UI_SetDebugOutput(0);
    g_bEngineStarted = true;
}

// The luminance weights the options window would hand the engine: without
// it the engine would keep its start values, and every result would differ
// a little from the same photograph's in the window.
void applyOptionsLuminanceWeights()
{
    float r = 0.0f, g = 0.0f, b = 0.0f;
    COptionsModel::defaultLuminanceWeights(&r, &g, &b);
    MP_UI_SetLuminanceWeights(r, g, b);
}

// The hooks of the whole program, with every report line of the layers
// below going to the batch output instead of a progress window.
void installBatchHooks()
{
    InstallStartupHooks();
    applyOptionsLuminanceWeights();
    SExposureServices exposure = GetExposureServices();
    exposure.applyLuminanceWeights = &applyOptionsLuminanceWeights;
    SFormatServices formats = GetFormatServices();
    formats.applyLuminanceWeights = &applyOptionsLuminanceWeights;
    SetFormatServices(formats);
    exposure.report = [](int, const QString &text, int severity, float) {
        if (severity > 0)
            printLine(text);
    };
    SetExposureServices(exposure);
    SPostProcessingHooks hooks = GetPostProcessingHooks();
    hooks.report = [](int, const QString &text, int severity, float) {
        if (severity > 0)
            printLine(text);
    };
    hooks.reportProgress = nullptr;
    hooks.applyLuminanceWeights = &applyOptionsLuminanceWeights;
    hooks.criticalOutOfMemory = [] {
        printLine(QCoreApplication::translate("IExposure", "Es steht nicht genug Arbeitsspeicher zur Verfügung."));
    };
    SetPostProcessingHooks(hooks);
}

// Runs step with the process's standard output sent nowhere: the start-up
// steps print diagnostic lines that are no report of the batch.
void withoutStandardOutput(const std::function<void()> &step)
{
    std::cout.flush();
    std::fflush(stdout);
    const int saved = ::dup(STDOUT_FILENO);
    const int nowhere = ::open("/dev/null", O_WRONLY);
    if (saved >= 0 && nowhere >= 0)
        ::dup2(nowhere, STDOUT_FILENO);
    step();
    std::cout.flush();
    std::fflush(stdout);
    if (saved >= 0 && nowhere >= 0)
        ::dup2(saved, STDOUT_FILENO);
    if (nowhere >= 0)
        ::close(nowhere);
    if (saved >= 0)
        ::close(saved);
}

} // namespace

bool IsBatchModeCall(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return IsBatchCommandLine(arguments);
}

int RunBatchModeArguments(const QStringList &arguments, const QString &workingFolder, const QString &programFolder,
                          const std::function<void(const QString &line)> &output,
                          const std::function<void()> &prepareEngine)
{
    g_batchOutput = output;
    SBatchCommandLine command;
    QString error;
    const EBatchCommand kind = ParseBatchCommandLine(arguments, workingFolder, &command, &error);
    const auto operators = BatchHdrOperators();
    const auto presets = BatchPresetFiles(programFolder + QStringLiteral("/settings/"), perUserFolder());
    int code = kBatchExitBadArguments;
    if (kind == EBatchCommand::Help) {
        printLine(BatchCommandLineHelp(operators, presets));
        code = kBatchExitWritten;
    } else if (kind != EBatchCommand::Run) {
        printLine(error);
        printLine(BatchCommandLineHelp(operators, presets));
    } else {
        if (prepareEngine)
            prepareEngine();
        installBatchHooks();
        SBatchCommandLineEnvironment environment;
        environment.output = output;
        environment.operators = operators;
        environment.presets = presets;
        code = RunBatchCommandLine(command, environment);
    }
    // What was started ahead for a run that refused before taking it.
    DropBatchCommandLinePrefetch();
    g_batchOutput = nullptr;
    return code;
}

int RunBatchMode(int argc, char **argv)
{
    // Never taken down: the process ends with _Exit once the run is over, and
    // the destructor would only wait for the thread pool's idle threads.
    static int s_argc = 0;
    s_argc = argc;
    new QCoreApplication(s_argc, argv);
    KeepNumericLocaleC();
    QCoreApplication::setOrganizationName(QStringLiteral("Holmgard"));
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    // Folders are the user's, relative to where the program was started; the
    // program works in its own folder (textures, settings, translations).
    const QString workingFolder = QDir::currentPath();
    const QString programFolder = QCoreApplication::applicationDirPath();
    FreeImage_SetOutputMessage(freeImageMessageHandler);
    // The first picture's load runs while the language, the presets and the
    // engine are set up; the run below takes it over (or drops it).
    {
        SBatchCommandLine command;
        if (ParseBatchCommandLine(arguments, workingFolder, &command, nullptr) == EBatchCommand::Run)
            StartBatchCommandLinePrefetch(command);
    }
    QDir().mkpath(perUserFolder());
    QDir::setCurrent(programFolder);
    withoutStandardOutput([] {
        if (CSessionSettings *session = CSessionSettings::instance()) {
            session->chooseLanguage();
            session->installTranslators();
        }
    });
    const int code = RunBatchModeArguments(
        arguments, workingFolder, programFolder,
        [](const QString &line) { std::cout << line.toStdString() << std::endl; },
        [] { withoutStandardOutput(&initEngine); });
    if (g_bEngineStarted)
        MP_UI_ReleaseAll();
    CSessionSettings::DeleteInstance();
    return code;
}
