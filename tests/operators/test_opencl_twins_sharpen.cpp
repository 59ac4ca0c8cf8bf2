// The device twins of colour clouds, banding and the HD luminance sharpener
// on the OpenCL CPU device (PoCL, calculation mode 2) against their CPU
// drivers, both run through the run-kernel entry so that both get the same
// completed record. The twins differ on purpose (Gaussian steepness, float
// luminances, curves computed, HD range constant and gain), so only flat
// images agree to a level; on a photograph the mean difference is pinned.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dispatch/kernel_table.h"
#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "engine/kernel_properties.h"
#include "engine/mp_types.h"
#include "engine/opencl/OpenCLManager.h"
#include "operators/detail/denoise_detail.h"
#include "tests/operators/detail_photo.h"
#include "tests/operators/operator_test_support.h"
#include "tests/support/catalogue_defaults.h"
#include "tests/support/opencl_test_support.h"

namespace {

const char *const kTwins[] = {"MP_calcPixelColorClouds", "MP_calcPixelDeNoiseBanding", "MP_calcPixelHDLumSharpen"};

Params defaults(const char *kernel, int w, int h)
{
    static const std::vector<catalogue::Entry> entries = catalogue::load();
    Params p = optest::makeRecord(w, h);
    const catalogue::Entry *e = catalogue::find(entries, kernel);
    EXPECT_NE(e, nullptr) << kernel;
    if (e)
        catalogue::fillDefaults(*e, &p);
    return p;
}

class OpenCLTwinsSharpen : public ::testing::Test
{
protected:
    // The exponential table the CPU drivers' spatial weights come from.
    static void SetUpTestSuite() { MP_UI_Init("", 8); }
    void SetUp() override
    {
        m = cltest::poclManager();
        if (!m)
            GTEST_SKIP() << "no OpenCL library on this machine";
        ASSERT_TRUE(m->programBuilt(MP_CALCMODE_OPENCL_CPU));
        MP_InstallKernelTable();
        MP_SetThreadCountInternal(4);
        MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OPENCL_GPU, 0.0);
        MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OPENCL_CPU, cltest::poclLimit());
        MP_UI_SetCalcForceMode(MP_CALCMODE_NONE);
        MP_UI_SetUnitKernelMultiplier(1.0f);
        MP_UI_SetKernelCPUOnlyFlag("MP_calcPixelHDLumSharpen", 0);
    }
    void TearDown() override
    {
        if (m)
            MP_InstallKernelTable();
    }
    std::vector<uint16_t> cpu(const char *kernel, const std::vector<uint16_t> &src, int w, int h)
    {
        Params p = record(kernel, w, h);
        std::vector<uint16_t> in = src, out(src.size(), 0);
        EXPECT_EQ(0, optest::run(kernel, w, h, in.data(), out.data(), &p));
        return out;
    }
    // Through the manager with an empty CPU table: a fall-back to the CPU
    // would leave the sentinel, so a result proves the device computed it.
    std::vector<uint16_t> device(const char *kernel, const std::vector<uint16_t> &src, int w, int h)
    {
        Params p = record(kernel, w, h);
        std::vector<uint16_t> in = src, out(src.size(), 12345);
        MP_SetKernelTable(nullptr, 0);
        EXPECT_EQ(0, m->executeKernel(kernel, w, h, in.data(), out.data(), 6, 6, &p, -1, 0.0f, 0.0f));
        MP_InstallKernelTable();
        return out;
    }
    Params record(const char *kernel, int w, int h)
    {
        Params p = defaults(kernel, w, h);
        if (bandingRadius > 0.0f && std::string(kernel) == "MP_calcPixelDeNoiseBanding")
            p.p[kDetailDenoiseRowRadius][0] = bandingRadius;
        return p;
    }
    cltest::EngineStateGuard guard;
    OpenCLManager *m = nullptr;
    float bandingRadius = 0.0f;  // > 0: replaces banding's default radius 1.0
};

TEST_F(OpenCLTwinsSharpen, TheTwinsMayLeaveTheCpu)
{
    for (const char *k : kTwins)
        EXPECT_EQ(MP_UI_KernelIsCPUOnly(k), 0) << k;
    EXPECT_EQ(MP_UI_KernelNeedsWholeImage("MP_calcPixelColorClouds"), 0);
    EXPECT_EQ(MP_UI_KernelNeedsWholeImage("MP_calcPixelDeNoiseBanding"), 0);
}

TEST_F(OpenCLTwinsSharpen, FlatImagesAgreeWithinALevel)
{
    // Colour clouds rescales by the 16-bit plane luminance on the CPU, whose
    // 14-bit weights sum to a little less than 1 (up to 3 / 16384): a flat
    // pixel of level v may come back up to v / 16384 lower there.
    const int w = 37, h = 23;
    for (const uint16_t v : {uint16_t(0), uint16_t(9000), uint16_t(40000), uint16_t(65535)}) {
        const std::vector<uint16_t> src = optest::imageOf({{v, uint16_t(v / 2), uint16_t(v / 3)}}, w, h);
        for (const char *k : kTwins) {
            SCOPED_TRACE(testing::Message() << k << " level " << v);
            const std::vector<uint16_t> want = cpu(k, src, w, h), got = device(k, src, w, h);
            const bool clouds = std::string(k) == "MP_calcPixelColorClouds";
            for (size_t i = 0; i < want.size(); ++i) {
                const double bound = 1.0 + (clouds ? got[i] / 16384.0 : 0.0);
                ASSERT_LE(std::abs(int(want[i]) - int(got[i])), bound) << i;
            }
        }
    }
}

TEST_F(OpenCLTwinsSharpen, StripesGiveTheWholeImage)
{
    // 1,300 rows: three device stripes of 500 rows with the halo around them
    // when the allocation limit lies between one stripe and the whole image.
    const int w = 12, h = 1300;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 31);
    // Banding's default radius has a 500-row halo, whose stripes would not
    // fit 1,300 rows better than the whole image.
    bandingRadius = 0.5f;
    for (const char *k : kTwins) {
        SCOPED_TRACE(k);
        Params probe = record(k, w, h);
        const int halo = std::max(1, MP_UI_GetKernelHalo(k, &probe));
        const std::vector<uint16_t> whole = device(k, src, w, h);
        const double stripe = 12.0 * (halo + 250) * 2 * w, all = 12.0 * w * h;
        ASSERT_LT(stripe, all);
        MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OPENCL_CPU, (stripe + all) / 2);
        const std::vector<uint16_t> striped = device(k, src, w, h);
        MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OPENCL_CPU, cltest::poclLimit());
        EXPECT_TRUE(whole == striped);
    }
}

TEST_F(OpenCLTwinsSharpen, PhotographDifferenceIsPinned)
{
    std::vector<uint16_t> src;
    int w = 0, h = 0;
    if (!detailtest::loadOldHouse(src, w, h, 160, 120))
        GTEST_SKIP() << "test photograph not readable";
    // Mean |CPU - device| per sample in levels, measured on PoCL; the bounds
    // leave about a fifth of room for other OpenCL compilers' rounding.
    const struct { const char *kernel; double low, high; } pins[] = {
        {"MP_calcPixelColorClouds", 2.9, 4.4},    // measured 3.65
        {"MP_calcPixelDeNoiseBanding", 0.75, 1.2}, // measured 0.97
        {"MP_calcPixelHDLumSharpen", 64.5, 97.0},  // measured 80.7
    };
    for (const auto &pin : pins) {
        const double d = detailtest::meanAbsDiff(cpu(pin.kernel, src, w, h), device(pin.kernel, src, w, h));
        EXPECT_GE(d, pin.low) << pin.kernel;
        EXPECT_LE(d, pin.high) << pin.kernel;
    }
}

} // namespace
