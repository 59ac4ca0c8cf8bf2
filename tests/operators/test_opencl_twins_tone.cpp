// The OpenCL twins of re-exposure, synthetic exposure, colour space
// conversion and the black/white point on the OpenCL CPU device (PoCL,
// calculation mode 2) against their CPU drivers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "dispatch/kernel_table.h"
#include "engine/engine_settings.h"
#include "engine/kernel_dispatcher.h"
#include "engine/kernel_properties.h"
#include "engine/mp_types.h"
#include "engine/opencl/OpenCLManager.h"
#include "tests/operators/opencl_twin_checks.h"
#include "tests/operators/operator_test_support.h"
#include "tests/support/opencl_test_support.h"

namespace {

struct TwinCase
{
    const char *kernel;
    const char *what;
    float rows[5][9];  // rows 0..4 of p, elements 0..8
    float lummin, lummax;
    int tolerance;  // largest difference in levels per channel
    // The CPU driver reads its factor from a table at trunc(lum0 * 65535):
    // a relative factor error up to |vex - 1| / (65535 lum0) on top.
    bool luminanceTable = false;
};

const float kAdobe[9] = {0.6097559f, 0.2052401f, 0.1492240f, 0.3111242f, 0.6256560f,
                         0.0632197f, 0.0194811f, 0.0608902f, 0.7448387f};
const float kToSrgb[9] = {3.1338561f, -1.6168667f, -0.4906146f, -0.9787684f, 1.9161415f,
                          0.0334540f, 0.0719453f,  -0.2289914f, 1.4052427f};

std::vector<TwinCase> twinCases()
{
    std::vector<TwinCase> cases = {
        {"MP_calcPixelSyntheticExposePicture", "brighten", {{1.0f}}, 0, 1, 2, true},
        {"MP_calcPixelSyntheticExposePicture", "darken", {{0.0f}}, 0, 1, 2, true},
        {"MP_calcPixelSyntheticExposePicture", "neutral", {{0.5f}}, 0, 1, 1, true},
        // Per level the same power; float rounding of pow and of the product only.
        {"MP_calcPixelReExposePicture", "brighten", {{0.5f}, {1.0f}}, 0, 1, 2},
        {"MP_calcPixelReExposePicture", "darken", {{0.8f}, {0.1f}}, 0, 1, 2},
        {"MP_calcPixelbwpoint", "stretch", {{0.0f}}, 0.2f, 0.6f, 1},
        {"MP_calcPixelbwpoint", "flat", {{0.0f}}, 0.4f, 0.4f, 0},
    };
    // The CPU's coefficients are trunc(m * 1024) and its sums are floored:
    // white alone comes back 171 levels lower there (65364 against about
    // 65535 in floats), so the paths differ by up to a few hundred levels.
    TwinCase csc{"MP_calcPixelColorSpaceConversion", "Adobe RGB to sRGB", {}, 0, 1, 300};
    std::copy(kAdobe, kAdobe + 9, csc.rows[3]);
    std::copy(kToSrgb, kToSrgb + 9, csc.rows[4]);
    cases.push_back(csc);
    TwinCase identity{"MP_calcPixelColorSpaceConversion", "identity", {}, 0, 1, 1};
    identity.rows[3][0] = identity.rows[3][4] = identity.rows[3][8] = 1.0f;
    identity.rows[4][0] = identity.rows[4][4] = identity.rows[4][8] = 1.0f;
    cases.push_back(identity);
    return cases;
}

double bound(const TwinCase &c, const std::vector<uint16_t> &src, size_t i)
{
    if (!c.luminanceTable)
        return c.tolerance;
    const float s = c.rows[0][0];
    const double vex = s > 0.5f ? 1.0 / (1.0 + 2.0 * (s - 0.5) * 2.0) : 1.0 + 2.0 * (0.5 - s) * 2.0;
    const size_t px = i - i % 3;
    const Params p = optest::makeRecord(1, 1);
    const double lum0 = std::min(1.0, (src[px] * double(p.lumr) + src[px + 1] * double(p.lumg) +
                                       src[px + 2] * double(p.lumb)) / 65535.0 + 0.001);
    const double x = src[i] / 65535.0;
    const double scaled = x * std::pow(lum0, vex - 1.0);  // x * m
    return c.tolerance + std::fabs(vex - 1.0) * scaled / lum0;
}

// Every element within its bound; reports the first few that are not.
void expectWithin(const TwinCase &c, const std::vector<uint16_t> &src, const std::vector<uint16_t> &want,
                  const std::vector<uint16_t> &got)
{
    ASSERT_EQ(want.size(), got.size());
    int reported = 0;
    for (size_t i = 0; i < want.size() && reported < 5; ++i) {
        const double d = std::abs(int(want[i]) - int(got[i]));
        if (d > bound(c, src, i)) {
            ADD_FAILURE() << "element " << i << ": CPU " << want[i] << ", device " << got[i] << ", source "
                          << src[i];
            ++reported;
        }
    }
}

Params recordOf(const TwinCase &c, int w, int h)
{
    Params p = optest::makeRecord(w, h);
    for (int r = 0; r < 5; ++r)
        std::copy(c.rows[r], c.rows[r] + 9, p.p[r]);
    p.lummin = c.lummin;
    p.lummax = c.lummax;
    return p;
}

class OpenCLTwinsTone : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m = cltest::poclManager();
        if (!m)
            GTEST_SKIP() << "no OpenCL library on this machine";
        ASSERT_TRUE(m->programBuilt(MP_CALCMODE_OPENCL_CPU));
        MP_InstallKernelTable();
        MP_SetThreadCountInternal(4);
        savedForce = MP_UI_GetCalcForceMode();
        savedCpuLimit = MP_UI_GetMaxMemAllocSize(MP_CALCMODE_OPENCL_CPU);
        savedGpuLimit = MP_UI_GetMaxMemAllocSize(MP_CALCMODE_OPENCL_GPU);
        savedMode = MP_UI_GetCalcMode();
    }
    void TearDown() override
    {
        if (!m)
            return;
        MP_InstallKernelTable();
        MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OPENCL_CPU, savedCpuLimit);
        MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OPENCL_GPU, savedGpuLimit);
        MP_UI_SetCalcForceMode(savedForce);
        MP_UI_SetCalcMode(savedMode);
    }
    std::vector<uint16_t> cpu(const char *kernel, const std::vector<uint16_t> &src, int w, int h, Params p)
    {
        std::vector<uint16_t> in = src, out(src.size());
        EXPECT_EQ(0, optest::run(kernel, w, h, in.data(), out.data(), &p));
        return out;
    }
    OpenCLManager *m = nullptr;
    int savedForce = 0, savedMode = 0;
    double savedCpuLimit = 0, savedGpuLimit = 0;
};

TEST_F(OpenCLTwinsTone, DeviceKernelsMatchTheCpuDrivers)
{
    const int w = 211, h = 97;
    std::vector<uint16_t> src = optest::randomImage(w, h, 77);
    // Greys, black and white as well as random colours.
    const uint16_t fixed[][3] = {{0, 0, 0}, {65535, 65535, 65535}, {32768, 32768, 32768}, {65535, 0, 0}, {1, 1, 1}};
    for (size_t k = 0; k < 5; ++k)
        std::copy(fixed[k], fixed[k] + 3, src.begin() + 3 * k);
    for (const TwinCase &c : twinCases()) {
        SCOPED_TRACE(testing::Message() << c.kernel << " " << c.what);
        const Params p = recordOf(c, w, h);
        const std::vector<uint16_t> want = cpu(c.kernel, src, w, h, p);
        const std::vector<uint16_t> got = cltwin::runOnDevice(m, c.kernel, src, w, h, p);
        expectWithin(c, src, want, got);
    }
}

TEST_F(OpenCLTwinsTone, RunKernelEntryUsesTheDevice)
{
    // With an empty dispatch table a CPU fall-back would leave the sentinel in
    // dst, so a matching result proves that the device computed it.
    const int w = 64, h = 48;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 5);
    MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OPENCL_GPU, 0.0);
    MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OPENCL_CPU, cltest::poclLimit());
    MP_UI_SetCalcForceMode(MP_CALCMODE_OPENCL_CPU);
    for (const TwinCase &c : twinCases()) {
        if (std::string(c.kernel) == "MP_calcPixelbwpoint")
            continue;  // always on the CPU (see below)
        SCOPED_TRACE(testing::Message() << c.kernel << " " << c.what);
        Params p = recordOf(c, w, h);
        MP_InstallKernelTable();
        const std::vector<uint16_t> want = cpu(c.kernel, src, w, h, p);
        MP_SetKernelTable(nullptr, 0);
        std::vector<uint16_t> in = src, out(src.size(), 12345);
        EXPECT_EQ(0, m->executeKernel(c.kernel, w, h, in.data(), out.data(), 6, 6, &p, -1, 0.0f, 0.0f));
        expectWithin(c, src, want, out);
    }
}

TEST_F(OpenCLTwinsTone, BlackWhitePointStaysOnTheCpu)
{
    EXPECT_EQ(MP_UI_KernelIsCPUOnly("MP_calcPixelbwpoint"), 1);
    const int w = 16, h = 9;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 6);
    MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OPENCL_CPU, cltest::poclLimit());
    MP_UI_SetCalcForceMode(MP_CALCMODE_OPENCL_CPU);
    Params p = optest::makeRecord(w, h);
    p.lummin = 0.1f;
    p.lummax = 0.9f;
    const std::vector<uint16_t> want = cpu("MP_calcPixelbwpoint", src, w, h, p);
    std::vector<uint16_t> in = src, out(src.size(), 0);
    EXPECT_EQ(0, m->executeKernel("MP_calcPixelbwpoint", w, h, in.data(), out.data(), 6, 6, &p, -1, 0.0f, 0.0f));
    EXPECT_EQ(out, want);  // bit for bit: the CPU driver ran
}

TEST_F(OpenCLTwinsTone, ColourLooksRunTheirCpuDriversThroughTheManager)
{
    // None of the colour looks has a device kernel: with the device forced,
    // the manager still gives the CPU driver's bytes.
    const char *const looks[] = {
        "MP_calcPixelGreyscale", "MP_calcPixelColorFilter", "MP_calcPixelUnderWater", "MP_calcPixelColorSolarize",
        "MP_calcPixelOriginalBlend", "MP_calcPixelColorMix", "MP_calcPixelColorTint", "MP_calcPixelRedEyes",
        "MP_calcPixelHSL", "MP_calcPixelAdjustHSL", "MP_calcPixelPopart", "MP_calcPixelPsycho",
        "MP_calcPixelHueShift", "MP_calcPixelHueExpose", "MP_calcPixelpercentbwpoint", "MP_calcPixelWhitebalance",
        "MP_calcPixelBleachBypass", "MP_calcPixelSinCity", "MP_calcPixelInvSinCity", "MP_calcPixelNegative",
        "MP_calcPixelSepia", "MP_calcPixelPosterize", "MP_calcPixelSigmoidColor", "MP_calcPixelColorPalette",
        "MP_calcPixelColorSpectrum"};
    const int w = 23, h = 11;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 7);
    MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OPENCL_CPU, cltest::poclLimit());
    MP_UI_SetCalcForceMode(MP_CALCMODE_OPENCL_CPU);
    for (const char *kernel : looks) {
        Params p = optest::makeRecord(w, h);
        for (int r = 0; r < 10; ++r) {
            p.p[r][0] = 0.3f + 0.04f * float(r);
            for (int k = 1; k < 12; ++k)
                p.p[r][k] = 0.08f * float(k);
        }
        // Combo rows of the looks lie within rows 0..8: mode 0, opacity 100.
        const std::vector<uint16_t> want = cpu(kernel, src, w, h, p);
        std::vector<uint16_t> in = src, out(src.size(), 0);
        EXPECT_EQ(0, m->executeKernel(kernel, w, h, in.data(), out.data(), 6, 6, &p, -1, 0.0f, 0.0f)) << kernel;
        EXPECT_EQ(out, want) << kernel;
    }
}

} // namespace
