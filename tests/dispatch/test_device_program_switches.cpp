// The device program's switches, one per kernel declared as left out of it:
// put in front of the program text, and the kernels they name missing from
// the program built on PoCL.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/kernel_properties.h"
#include "engine/mp_types.h"
#include "tests/support/opencl_test_support.h"

TEST(DeviceProgramSwitches, ProgramSourceHasTheSwitchesInFrontInReverseOrder)
{
    // One switch per kernel the property tables mark as left out of the
    // device program, each put in front of the text so far, then the features.
    const std::vector<const char *> disabled = MP_DeviceDisabledKernelNames();
    ASSERT_FALSE(disabled.empty());
    std::string expected;
    for (const char *name : disabled) {
        const std::string n = name;
        ASSERT_EQ(0u, n.rfind("MP_calcPixel", 0)) << n;
        ASSERT_EQ(1, MP_UI_KernelIsDeviceDisabled(name)) << n;
        expected = "#define CL_DISABLE_" + n.substr(std::strlen("MP_calc")) + " \r\n" + expected;
    }
    expected += "#define FEATURE_FILTERLIST_GEOMETRY \r\n"
                "#define FEATURE_FILTERLIST_LAYEREFFECT_EXT2 \r\n"
                "#define FEATURE_FILTERLIST_LAYEREFFECT_EXT \r\n"
                "#define FEATURE_FILTERLIST_LAYEREFFECT \r\n";
    expected += "BODY";
    EXPECT_EQ(expected, OpenCLManager::programSource("BODY").toStdString());
}

TEST(DeviceProgramSwitches, DisabledKernelsAreMissingFromTheBuiltProgram)
{
    // A left-out kernel fails at kernel creation and so runs on the CPU;
    // the device kernels of the landed operators are in the program.
    TV_REQUIRE_POCL();
    cl_program program = m->swapProgram(MP_CALCMODE_OPENCL_CPU, nullptr);
    m->swapProgram(MP_CALCMODE_OPENCL_CPU, program);
    ASSERT_NE(nullptr, program);
    auto created = [&](const char *name) {
        cl_int err = CL_SUCCESS;
        cl_kernel k = m->api().clCreateKernel(program, name, &err);
        if (k)
            m->api().clReleaseKernel(k);
        return err == CL_SUCCESS;
    };
    for (const char *name : MP_DeviceDisabledKernelNames())
        EXPECT_FALSE(created(name)) << name;
    for (const char *name : {"MP_calcPixelReExposePicture", "MP_calcPixelColorSpaceConversion", "MP_calcPixelbwpoint"})
        EXPECT_TRUE(created(name)) << name;
}
