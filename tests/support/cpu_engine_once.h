// The engine as the window and series tests need it, set up once per test
// program: four threads, the CPU kernel table, CPU mode and no diagnostic
// lines on the console.
#pragma once

#include <mutex>

#include "dispatch/kernel_table.h"
#include "engine/engine_init.h"
#include "engine/engine_settings.h"

namespace TestEnv {

inline void initCpuEngineOnce()
{
    static std::once_flag once;
    std::call_once(once, [] {
        MP_UI_Init("", 4);
        MP_InstallKernelTable();
        MP_UI_SetCalcForceMode(MP_CALCMODE_CPU);
        MP_UI_SetDebugOutput(0);
    });
}

} // namespace TestEnv
