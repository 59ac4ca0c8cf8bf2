// Every test of this program reads the kernel declarations as start-up
// installs them (the property index); tests that run drivers install the
// dispatcher's rows themselves.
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
