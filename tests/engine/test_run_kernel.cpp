// The one run-kernel entry: the device path (OpenCLManager::executeKernel)
// and the CPU dispatcher (MP_UI_ExecuteKernelCPU) skip, complete the record
// and reach the driver the same way; nested runs from a driver keep working.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/engine_settings.h"
#include "engine/kernel_dispatcher.h"
#include "engine/kernel_footprint.h"
#include "engine/kernel_properties.h"
#include "engine/mp_types.h"
#include "engine/opencl/OpenCLManager.h"
#include "engine/run_kernel.h"
#include "engine/spline_curves.h"
#include "operators/colour/color_intensity.h"
#include "operators/detail/sharpen.h"

namespace {

// ColorIntensity: spline row 1, areas in row 3, no neutral rule, halo 0.
// Sharpen: neutral while rows 0 and 2 are at 0. StyleOrton runs ColorIntensity
// from its driver, as composite operators do.
constexpr const char *kCurve = KernelName::MP_calcPixelColorIntensity;
constexpr const char *kRuled = KernelName::MP_calcPixelSharpen;
constexpr const char *kComposite = KernelName::MP_calcPixelStyleOrton;

int g_calls = 0;
int g_calcMode = -1;
std::unique_ptr<Params> g_seen;

int captureDriver(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    ++g_calls;
    g_calcMode = MP_UI_GetCalcMode();
    *g_seen = *params;
    for (int i = 0; i < width * height * 3; ++i)
        dst[i] = uint16_t(src[i] + 1);
    return MP_SUCCESS;
}

int compositeDriver(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    Params inner = *params;
    inner.width = 0;
    const int status = MP_UI_ExecuteKernelCPU(kCurve, width, height, src, dst, 6, 6, &inner, -1, 0.0f, 0.0f);
    // The inner run completed its own record, not the caller's.
    return inner.width == width && params->width == width ? status : MP_ZEROPOINTER;
}

const MP_KernelTableRow kRows[] = {
    {kCurve, captureDriver, nullptr, 0},
    {kRuled, captureDriver, nullptr, 0},
    {kComposite, compositeDriver, nullptr, 0},
};

class RunKernelTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        table = MP_GetKernelTable(&tableCount);
        MP_SetKernelTable(kRows, 3);
        limits[0] = MP_UI_GetMaxMemAllocSize(MP_CALCMODE_OPENCL_CPU);
        limits[1] = MP_UI_GetMaxMemAllocSize(MP_CALCMODE_OPENCL_GPU);
        forceMode = MP_UI_GetCalcForceMode();
        debug = MP_UI_GetDebugOutput();
        // No device qualifies: the device path ends on the CPU driver.
        MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OPENCL_CPU, 0.0);
        MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OPENCL_GPU, 0.0);
        MP_UI_SetCalcForceMode(MP_CALCMODE_NONE);
        MP_UI_SetDebugOutput(0);
        MP_UI_SetAbort(0);
        g_calls = 0;
        g_seen = std::make_unique<Params>();
    }
    void TearDown() override
    {
        MP_SetKernelTable(table, tableCount);
        MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OPENCL_CPU, limits[0]);
        MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OPENCL_GPU, limits[1]);
        MP_UI_SetCalcForceMode(forceMode);
        MP_UI_SetDebugOutput(debug);
        MP_UI_SetAbort(0);
    }

    // A record with a mask curve, areas 0 and 2 in use in the areas row and
    // header values the entry must overwrite.
    static std::unique_ptr<Params> curveRecord()
    {
        auto p = std::make_unique<Params>();
        const float curve[12] = {0.0f, 0.0f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.6f, 0.8f, 0.9f, 1.0f, 1.0f};
        std::memcpy(p->p[kIntensityRowMask], curve, sizeof(curve));
        p->p[kIntensityRowStrength][0] = 0.7f;
        p->p[kIntensityRowAreas][0] = 1.0f;
        p->p[kIntensityRowAreas][16] = 2.0f;
        p->kernel_exponent = 1.0f;
        p->previewscalingfactor = 1.0f;
        p->width = 1;
        p->height = 1;
        p->unit_kernel_multiplier = 9.0f;
        p->cpu_loopstep_mulitplier = 3.0f;
        p->geometry_needed = 7;
        p->y_offset = 11;
        return p;
    }

    const MP_KernelTableRow *table = nullptr;
    int tableCount = 0;
    double limits[2] = {0.0, 0.0};
    int forceMode = 0;
    int debug = 0;
    OpenCLManager noDevice; // no library loaded: never a device
    std::vector<uint16_t> src = std::vector<uint16_t>(5 * 4 * 3, 100);
    std::vector<uint16_t> dst = std::vector<uint16_t>(5 * 4 * 3, 7);
};

} // namespace

TEST_F(RunKernelTest, CpuAndDevicePathsCompleteTheRecordAlike)
{
    auto p = curveRecord();
    ASSERT_EQ(MP_UI_ExecuteKernelCPU(kCurve, 5, 4, src.data(), dst.data(), 6, 6, p.get(), -1, 0.0f, 0.0f), 0);
    ASSERT_EQ(g_calls, 1);
    EXPECT_EQ(g_calcMode, MP_CALCMODE_CPU);
    const Params cpu = *g_seen;

    // What the entry owns, from the engine settings and the property tables.
    EXPECT_EQ(cpu.width, 5);
    EXPECT_EQ(cpu.height, 4);
    EXPECT_EQ(cpu.y_offset, 0);
    EXPECT_EQ(cpu.geometry_needed, 3); // area 2 is the last one in use
    EXPECT_EQ(cpu.unit_kernel_multiplier, MP_UI_GetUnitKernelMultiplier());
    EXPECT_EQ(cpu.cpu_loopstep_mulitplier, MP_UI_GetLoopstepMultiplier() * 17.5f);
    EXPECT_EQ(cpu.gpu_loopstep_mulitplier, cpu.cpu_loopstep_mulitplier);
    EXPECT_EQ(cpu.panoramamode, MP_UI_GetPanoramaMode());
    Params spline = *curveRecord();
    const float *q = spline.p[kIntensityRowMask];
    MP_calcSplineCoefficients(q[0], q[2], q[4], q[6], q[8], q[10], q[1], q[3], q[5], q[7], q[9], q[11], &spline);
    EXPECT_EQ(std::memcmp(spline.a, cpu.a, sizeof(cpu.a)), 0);
    EXPECT_EQ(std::memcmp(spline.d, cpu.d, sizeof(cpu.d)), 0);
    Params widths = cpu;
    EXPECT_EQ(MP_FillKernelFootprint(kCurve, &widths), 1); // halo 0 counts as 1 row
    EXPECT_EQ(std::memcmp(widths.lx, cpu.lx, sizeof(cpu.lx)), 0);
    EXPECT_EQ(widths.lx_max, cpu.lx_max);

    // The device path, ending on the CPU, hands the driver the same bytes.
    auto q2 = curveRecord();
    ASSERT_EQ(noDevice.executeKernel(kCurve, 5, 4, src.data(), dst.data(), 6, 6, q2.get(), -1, 0.0f, 0.0f), 0);
    ASSERT_EQ(g_calls, 2);
    EXPECT_EQ(std::memcmp(&cpu, g_seen.get(), sizeof(Params)), 0);
    EXPECT_EQ(dst, std::vector<uint16_t>(src.size(), 101));
}

TEST_F(RunKernelTest, ACompositeStepRunsWithTheRecordAsGiven)
{
    // A step of a composite: neutral or not, on the CPU, with the record as the
    // step table left it; only the kernel widths are refilled when asked.
    MP_RunOptions step;
    step.place = MP_RunPlace::CPU;
    step.skipNeutral = false;
    step.record = MP_RunRecord::AsGiven;
    for (int widths : {0, 40}) {
        SCOPED_TRACE(widths);
        g_calls = 0;
        auto given = curveRecord();
        given->lx_max = 123;  // stands for the composite's own widths
        step.scaledWidths = widths;
        const Params before = *given;
        ASSERT_EQ(MP_RunKernel(kCurve, 5, 4, src.data(), dst.data(), 6, 6, given.get(), -1, 0.0f, 0.0f, step), 0);
        ASSERT_EQ(g_calls, 1);
        Params expected = before;
        if (widths > 0)
            MP_calcScaledKernelWidths(float(widths), &expected);
        EXPECT_EQ(std::memcmp(&expected, g_seen.get(), sizeof(Params)), 0) << "nothing else completed";
        EXPECT_EQ(g_seen->width, 1);
        EXPECT_EQ(g_seen->geometry_needed, 7);
        EXPECT_EQ(g_seen->lx_max == 123, widths == 0);

        // Neutral controls run all the same.
        auto neutral = std::make_unique<Params>();
        ASSERT_EQ(MP_RunKernel(kRuled, 5, 4, src.data(), dst.data(), 6, 6, neutral.get(), -1, 0.0f, 0.0f, step), 0);
        EXPECT_EQ(g_calls, 2);
    }
    // The abort flag and missing images are honoured as for every run.
    MP_UI_SetAbort(1);
    auto p = curveRecord();
    EXPECT_EQ(MP_RunKernel(kCurve, 5, 4, src.data(), dst.data(), 6, 6, p.get(), -1, 0.0f, 0.0f, step), 0);
    MP_UI_SetAbort(0);
    EXPECT_EQ(MP_RunKernel(kCurve, 5, 4, src.data(), nullptr, 6, 6, p.get(), -1, 0.0f, 0.0f, step), MP_ZEROPOINTER);
    EXPECT_EQ(g_calls, 2);
}

TEST_F(RunKernelTest, SkipsAndRefusalsAreTheSameOnBothPaths)
{
    using Run = int (*)(RunKernelTest &, const char *, Params *, uint16_t *);
    const Run runs[] = {
        [](RunKernelTest &t, const char *k, Params *p, uint16_t *d) {
            return MP_UI_ExecuteKernelCPU(k, 5, 4, t.src.data(), d, 6, 6, p, -1, 0.0f, 0.0f);
        },
        [](RunKernelTest &t, const char *k, Params *p, uint16_t *d) {
            return t.noDevice.executeKernel(k, 5, 4, t.src.data(), d, 6, 6, p, -1, 0.0f, 0.0f);
        },
    };
    for (Run run : runs) {
        auto neutral = std::make_unique<Params>(); // Sharpen with rows 0 and 2 at 0
        EXPECT_EQ(run(*this, kRuled, neutral.get(), dst.data()), MP_SUCCESS);
        auto curve = curveRecord();
        MP_UI_SetAbort(1);
        EXPECT_EQ(run(*this, kCurve, curve.get(), dst.data()), MP_SUCCESS);
        MP_UI_SetAbort(0);
        EXPECT_EQ(run(*this, kCurve, nullptr, dst.data()), MP_ZEROPOINTER);
        EXPECT_EQ(run(*this, kCurve, curve.get(), nullptr), MP_ZEROPOINTER);
        EXPECT_EQ(g_calls, 0);
        EXPECT_EQ(dst, std::vector<uint16_t>(src.size(), 7));
        // Off its neutral values the ruled kernel runs.
        neutral->p[kSharpenRowStrength][0] = 0.5f;
        EXPECT_EQ(run(*this, kRuled, neutral.get(), dst.data()), MP_SUCCESS);
        EXPECT_EQ(g_calls, 1);
        g_calls = 0;
        dst.assign(dst.size(), 7);
    }
    // Benchmarks and driver checks may ask for the driver at neutral controls.
    MP_RunOptions always;
    always.place = MP_RunPlace::CPU;
    always.skipNeutral = false;
    auto neutral = std::make_unique<Params>();
    EXPECT_EQ(MP_RunKernel(kRuled, 5, 4, src.data(), dst.data(), 6, 6, neutral.get(), -1, 0.0f, 0.0f, always), 0);
    EXPECT_EQ(g_calls, 1);
    EXPECT_EQ(neutral->width, 5) << "completed all the same";
}

TEST_F(RunKernelTest, ADriverRunsAnotherKernelThroughTheEntry)
{
    // On both paths: the composite's driver runs the curve kernel with a record
    // of its own while the outer run holds the engine lock.
    auto p = curveRecord();
    EXPECT_EQ(MP_UI_ExecuteKernelCPU(kComposite, 5, 4, src.data(), dst.data(), 6, 6, p.get(), -1, 0.0f, 0.0f), 0);
    EXPECT_EQ(g_calls, 1);
    EXPECT_EQ(g_seen->width, 5);
    auto q = curveRecord();
    EXPECT_EQ(noDevice.executeKernel(kComposite, 5, 4, src.data(), dst.data(), 6, 6, q.get(), -1, 0.0f, 0.0f), 0);
    EXPECT_EQ(g_calls, 2);
    EXPECT_EQ(dst, std::vector<uint16_t>(src.size(), 101));
}

TEST_F(RunKernelTest, ACpuRunNeverUsesADevice)
{
    // A forced device mode is the device path's business; the CPU entry
    // calls the driver all the same.
    MP_UI_SetCalcForceMode(MP_CALCMODE_OPENCL_CPU);
    auto p = curveRecord();
    MP_RunOptions cpu;
    cpu.place = MP_RunPlace::CPU;
    EXPECT_EQ(MP_RunKernel(kCurve, 5, 4, src.data(), dst.data(), 6, 6, p.get(), -1, 0.0f, 0.0f, cpu), 0);
    EXPECT_EQ(g_calls, 1);
    EXPECT_EQ(g_calcMode, MP_CALCMODE_CPU);
    EXPECT_EQ(MP_ChooseCalcMode(KernelName::MP_calcPixelWarp, 5, 4, 1.0), MP_CALCMODE_OPENCL_CPU);
    EXPECT_EQ(MP_ChooseCalcMode(kCurve, 5, 4, 1.0), MP_CALCMODE_CPU) << "a CPU-only kernel ignores the forced mode";
}

TEST(KernelFootprintOfARun, HaloTimesTheUnitMultiplierAtLeastOneRow)
{
    // LocalContrast: halo trunc(p0 x 500 x previewscalingfactor); ColorIntensity: halo 0.
    struct Case { const char *kernel; float p0, scale, multiplier; int rows; };
    const Case cases[] = {
        {KernelName::MP_calcPixelLocalContrast, 0.1f, 1.0f, 1.0f, 50},
        {KernelName::MP_calcPixelLocalContrast, 0.1f, 0.5f, 2.5f, 62},   // trunc(25 x 2.5)
        {KernelName::MP_calcPixelLocalContrast, 0.0f, 1.0f, 3.0f, 3},    // halo 0 counts as 1 row, then scaled
        {KernelName::MP_calcPixelLocalContrast, 0.1f, 1.0f, 0.001f, 1},  // scaled below a row
        {KernelName::MP_calcPixelLocalContrast, 2.0f, 1.0f, 1.0f, 1000}, // beyond the table
        {kCurve, 0.7f, 1.0f, 4.0f, 4},
        {"NoSuchKernel", 0.0f, 1.0f, 1.0f, 500},
    };
    for (const Case &c : cases) {
        Params p{};
        p.kernel_exponent = 2.0f;
        p.p[MP_HaloControlRow][0] = c.p0;
        p.previewscalingfactor = c.scale;
        p.unit_kernel_multiplier = c.multiplier;
        Params expected = p;  // the footprint of c.rows rows at scale 1
        expected.previewscalingfactor = 1.0f;
        expected.unit_kernel_multiplier = 1.0f;
        MP_calcScaledKernelWidths(float(c.rows), &expected);
        EXPECT_EQ(MP_FillKernelFootprint(c.kernel, &p), c.rows) << c.kernel << " " << c.multiplier;
        EXPECT_EQ(std::memcmp(expected.lx, p.lx, sizeof(p.lx)), 0) << c.kernel << " " << c.multiplier;
        EXPECT_EQ(expected.lx_max, p.lx_max) << c.kernel;
    }
    EXPECT_EQ(MP_FillKernelFootprint(kCurve, nullptr), 1);
}
