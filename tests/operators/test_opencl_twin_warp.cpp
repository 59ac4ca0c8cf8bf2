// Warp's OpenCL twin on PoCL against its CPU driver: the whole image in one
// run, also on 1,300 rows (more than one 500-row stripe).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dispatch/kernel_table.h"
#include "engine/engine_init.h"
#include "engine/kernel_dispatcher.h"
#include "engine/kernel_names.h"
#include "engine/kernel_properties.h"
#include "engine/opencl/OpenCLManager.h"
#include "operators/geometry/wave_warp.h"
#include "tests/operators/operator_test_support.h"
#include "tests/support/catalogue_defaults.h"
#include "tests/support/opencl_test_support.h"

namespace {

// Warps one image twice, through the CPU driver in the kernel table and through the OpenCL
// manager, and compares the mean difference per sample. Each path builds its own parameter record,
// so nothing a run writes to its record reaches the other. The kernel table is shared state: the
// CPU path needs it installed, while the device path empties it for a single call and then puts it
// back.
class OpenCLTwinWarp : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { MP_UI_Init("", 8); }
    void SetUp() override
    {
        // A missing library skips the test, but a library whose program did not build fails it.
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
    }
    void TearDown() override
    {
        // TearDown also runs after a skip in SetUp, when m is still null.
        if (m)
            MP_InstallKernelTable();
    }
    Params record(int w, int h, float length)
    {
        static const std::vector<catalogue::Entry> entries = catalogue::load();
        Params p = optest::makeRecord(w, h);
        const catalogue::Entry *e = catalogue::find(entries, KernelName::MP_calcPixelWarp);
        EXPECT_NE(e, nullptr);
        if (e)
            catalogue::fillDefaults(*e, &p);
        // Set after the catalogue defaults, which could otherwise overwrite the length under test.
        p.p[kWarpRowLength][0] = length;
        return p;
    }
    std::vector<uint16_t> cpu(const std::vector<uint16_t> &src, int w, int h, float length)
    {
        Params p = record(w, h, length);
        std::vector<uint16_t> in = src, out(src.size(), 0);
        EXPECT_EQ(0, optest::run(KernelName::MP_calcPixelWarp, w, h, in.data(), out.data(), &p));
        return out;
    }
    // With an empty CPU table a fall-back would leave the sentinel.
    std::vector<uint16_t> device(const std::vector<uint16_t> &src, int w, int h, float length)
    {
        Params p = record(w, h, length);
        std::vector<uint16_t> in = src, out(src.size(), 12345);
        MP_SetKernelTable(nullptr, 0);
        // EXPECT rather than ASSERT, so a failed run still reaches the reinstall below, which the
        // next cpu() call depends on.
        EXPECT_EQ(0, m->executeKernel(KernelName::MP_calcPixelWarp, w, h, in.data(), out.data(), 6, 6, &p, -1, 0.0f,
                                      0.0f));
        MP_InstallKernelTable();
        return out;
    }
    cltest::EngineStateGuard guard;
    OpenCLManager *m = nullptr;
};

// Expects b to be at least as long as a. Empty input gives 0 / 0, a NaN that fails the EXPECT_LT.
double meanAbs(const std::vector<uint16_t> &a, const std::vector<uint16_t> &b)
{
    double s = 0;
    for (size_t i = 0; i < a.size(); ++i)
        s += std::abs(int(a[i]) - int(b[i]));
    return s / double(a.size());
}

TEST_F(OpenCLTwinWarp, WarpMayLeaveTheCpuWithTheWholeImage)
{
    EXPECT_EQ(MP_UI_KernelIsCPUOnly(KernelName::MP_calcPixelWarp), 0);
    EXPECT_EQ(MP_UI_KernelNeedsWholeImage(KernelName::MP_calcPixelWarp), 1);
}

TEST_F(OpenCLTwinWarp, DeviceAgreesWithTheCpuDriver)
{
    // Smooth content: the nearest-pixel walk of both sides meets the same
    // pixels but for rounding at the pixel borders.
    struct Size { int w, h; };
    for (const Size s : {Size{61, 47}, Size{24, 1300}}) {
        std::vector<uint16_t> src(size_t(s.w) * s.h * 3);
        // Neighbours differ by 700 levels along a row but only 37 down a column. The small image
        // peaks at 61702; the tall one passes 65535 in its last channel and wraps.
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.w; ++x)
                for (int c = 0; c < 3; ++c)
                    src[(size_t(y) * s.w + x) * 3 + c] = uint16_t((x * 700 + y * 37 + c * 9000) % 65536);
        for (const float length : {0.0f, 0.5f, 1.0f}) {
            SCOPED_TRACE(testing::Message() << s.w << "x" << s.h << " length " << length);
            const std::vector<uint16_t> want = cpu(src, s.w, s.h, length), got = device(src, s.w, s.h, length);
            // At 61x47 the 8601 differences must sum to less than 8601, so about four pixels taken
            // from a horizontal neighbour (12 samples of 700) still pass.
            EXPECT_LT(meanAbs(want, got), 1.0);
        }
    }
}

} // namespace
