// What the benchmarks that run the whole program's main window share: the
// working folder at the program's data, its start-up wiring, the progress
// display (off unless a benchmark times it with the step), and the engine on
// the CPU at every core with its kernel table.
#pragma once

#include <QDir>
#include <QString>
#include <QThread>

#include "app/HDRProgressThread.h"
#include "dispatch/kernel_table.h"
#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "program/startup_hooks.h"

namespace programbench {

inline void StartProgram(const QString &programDir, bool showProgress = false)
{
    // The program's data (presets, settings) lies beside the program.
    QDir::setCurrent(programDir);
    InstallStartupHooks();
    if (!showProgress) {
        SProgressServices progress;
        progress.displayChoice = [] { return 0; };
        SetProgressServices(progress);
    }
    MP_InstallKernelTable();
    MP_UI_Init("", QThread::idealThreadCount());
    MP_UI_SetCalcForceMode(MP_CALCMODE_CPU);
    MP_UI_SetDebugOutput(0);
}

} // namespace programbench
