// The engine's tests run with the kernel declarations start-up installs (the
// property index: neutral rules, halos, device switches, stored flags), so
// the engine behaves as in the program; the dispatcher rows are the tests'
// own.
#include <gtest/gtest.h>

#include "dispatch/kernel_table.h"
#include "engine/kernel_dispatcher.h"

namespace {

class InstalledDeclarations : public ::testing::Environment
{
public:
    void SetUp() override
    {
        MP_InstallKernelTable();
        MP_SetKernelTable(nullptr, 0); // the declarations stay, the driver rows go
    }
};

::testing::Environment *const kInstalled = ::testing::AddGlobalTestEnvironment(new InstalledDeclarations);

} // namespace
