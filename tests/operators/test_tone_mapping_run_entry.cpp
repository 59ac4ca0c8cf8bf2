// The ten tone-mapping kernels through the run-kernel entry: in CPU mode and
// with the OpenCL CPU device chosen (whose program leaves them out) each ends
// in its CPU driver, in place as the post-processing chain runs it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dispatch/kernel_table.h"
#include "engine/engine_settings.h"
#include "engine/kernel_dispatcher.h"
#include "engine/kernel_properties.h"
#include "engine/mp_types.h"
#include "engine/opencl/OpenCLManager.h"
#include "tests/operators/tone_mapping_checks.h"

namespace {

class ToneMappingRunEntry : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { tonetest::ensureEngineTables(); }
    void SetUp() override
    {
        MP_InstallKernelTable();
        MP_SetThreadCountInternal(4);
        forceMode = MP_UI_GetCalcForceMode();
        MP_UI_SetAbort(0);
    }
    void TearDown() override { MP_UI_SetCalcForceMode(forceMode); }

    // Runs every kernel in place through the entry and compares it with the
    // CPU dispatcher given the record the entry completed.
    void expectCpuDrivers(OpenCLManager *m)
    {
        const int w = 47, h = 29;
        const std::vector<uint16_t> src = optest::randomImage(w, h, 31u);
        for (const std::string &k : tmtest::kernels()) {
            SCOPED_TRACE(k);
            EXPECT_EQ(MP_UI_IsToneMappingKernel(k.c_str()), 1);
            Params p = optest::makeRecord(w, h);
            p.p[kTMRowRadius][0] = 0.05f;
            p.p[kTMRowStrength][0] = 0.6f;
            p.p[kTMRowLightCompression][0] = 0.3f;
            tonetest::setCurve(p, kTMRowMask, {0.0f, 0.3f, 0.6f, 0.9f, 1.0f, 1.0f});
            tonetest::setCombo(p, kTMRowCombo, 0.0f, 100.0f);
            std::vector<uint16_t> img = src;
            ASSERT_EQ(m->executeKernel(k.c_str(), w, h, img.data(), img.data(), 6, 6, &p, -1, 0.0f, 0.0f), 0);
            EXPECT_NE(img, src);
            // p now holds what the entry filled in (footprint, multipliers, ...).
            std::vector<uint16_t> in = src, want(src.size());
            ASSERT_EQ(optest::run(k.c_str(), w, h, in.data(), want.data(), &p), 0);
            EXPECT_EQ(img, want);
        }
    }
    int forceMode = 0;
};

TEST_F(ToneMappingRunEntry, CpuModeRunsTheDrivers)
{
    MP_UI_SetCalcForceMode(MP_CALCMODE_CPU);
    OpenCLManager m;
    expectCpuDrivers(&m);
}

TEST_F(ToneMappingRunEntry, TheDeviceProgramLacksThemSoTheCpuRunsThem)
{
    OpenCLManager m;
    if (!m.loadLibrary())
        GTEST_SKIP() << "no OpenCL library on this machine";
    const double gpu = MP_UI_GetMaxMemAllocSize(MP_CALCMODE_OPENCL_GPU);
    const double cpu = MP_UI_GetMaxMemAllocSize(MP_CALCMODE_OPENCL_CPU);
    if (m.setMaxMemAllocSize(MP_CALCMODE_OPENCL_CPU) != 0 || m.init(MP_CALCMODE_OPENCL_CPU) != 0)
        GTEST_SKIP() << "no OpenCL CPU device";
    MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OPENCL_GPU, 0.0);
    MP_UI_SetCalcForceMode(MP_CALCMODE_OPENCL_CPU);
    expectCpuDrivers(&m);
    MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OPENCL_GPU, gpu);
    MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OPENCL_CPU, cpu);
}

} // namespace
