// Run-kernel entry: whole-image and striped device runs on PoCL against the
// CPU twin, the fall-backs to the CPU dispatcher, abort and images kept on the
// device between runs.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core_progress.h"
#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "operators/tone/local_contrast.h"
#include "tests/support/opencl_test_support.h"

using cltest::EngineStateGuard;

namespace {

// The stripe test repeats this string as a literal at the start of the log line it searches for,
// so a change here has to be made there too.
constexpr const char *kName = "MP_calcPixelLocalContrast";

std::vector<uint16_t> cpuResult(const std::vector<uint16_t> &img, int w, int h, int reach)
{
    return cltest::cpuTwin(img, w, h, reach);
}

// Engine state for runs of the test kernel on the OpenCL CPU device: the test
// program in place, no GPU, unit kernel multiplier 1 (halo 100).
class OpenCLRun : public ::testing::Test
{
protected:
    // A skip returns before the program is swapped and leaves m null. GoogleTest still calls
    // TearDown after a skip, which is why TearDown tests m first.
    void SetUp() override
    {
        m = cltest::poclManager();
        if (!m)
            GTEST_SKIP() << "no OpenCL library on this machine";
        program = cltest::testProgram();
        ASSERT_NE(nullptr, program);
        // The swap hands back the program that was in place. It is kept so that TearDown can
        // restore it for later users of the same manager.
        previous = m->swapProgram(MP_CALCMODE_OPENCL_CPU, program);
        resetState();
    }
    // The state of SetUp again, for tests that try several cases in turn.
    void resetState()
    {
        // Settings are global to the engine and outlive a run, so each one a test here may change
        // is set again. The table and the call counter come first, so that cpuCalls() counts from
        // 0 for the next case.
        cltest::installTestCpuTable();
        cltest::resetCpuCalls();
        MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OPENCL_GPU, 0.0);
        MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OPENCL_CPU, cltest::poclLimit());
        MP_UI_SetCalcForceMode(MP_CALCMODE_NONE);
        MP_UI_SetUnitKernelMultiplier(1.0f);
        MP_UI_SetMaxPixelPerKernelPack(8192);
        MP_UI_SetAbort(0);
        MP_UI_SetDebugOutput(0);
    }
    // The earlier program goes back before the last run, so that run no longer uses the test
    // program. It both uploads and reads back a 1 x 1 image, the combination after which the
    // manager holds no image.
    void TearDown() override
    {
        if (m) {
            m->swapProgram(MP_CALCMODE_OPENCL_CPU, previous);
            // Leave no image on the device for the next test.
            std::vector<uint16_t> a(6), b(6);
            Params p = cltest::localContrastParams(0);
            m->executeKernel(kName, 1, 1, a.data(), b.data(), 6, 6, &p, -1, 0, 0, true, true);
        }
        // The progress callbacks installed by single tests are dropped here. Otherwise the one
        // that sets the abort flag would stop runs of a later test.
        MP_SetCoreServices({});
    }
    // Limit between one stripe and the whole image of a w x 1300 run.
    void forceStripes(int w)
    {
        // A stripe in mid-image has 100 halo rows, 500 kept rows and 100 halo rows, which is (100
        // + 250) * 2 = 700. For w = 19 a stripe needs 12 * 700 * 19 = 159600 and the whole image
        // 296400, so the limit becomes 228000: one stripe fits, the whole image does not. This
        // holds only for a halo of 100 and 1300 rows.
        const double stripe = 12.0 * (100 + 250) * 2 * w;
        const double whole = 12.0 * w * 1300;
        MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OPENCL_CPU, (stripe + whole) / 2);
    }
    // Shorthand for a run through the fixture's manager with progress range 0 to 1. With upload
    // false the input is the image left on the device and src is stale. With readBack false the
    // result stays on the device and dst is not written, unless the run ends on the CPU.
    int run(uint16_t *src, uint16_t *dst, int w, int h, int reach, bool upload = true, bool readBack = true,
            int progressId = -1)
    {
        Params p = cltest::localContrastParams(reach);
        return m->executeKernel(kName, w, h, src, dst, 6, 6, &p, progressId, 0.0f, 1.0f, upload, readBack);
    }

    // As a member, the guard is constructed before SetUp and destroyed after TearDown, so it spans
    // every change of engine state a test makes.
    EngineStateGuard guard;
    OpenCLManager *m = nullptr;
    // The test program, owned by the support code's caller chain for the whole test. Tests that
    // swap in another program compare against this handle before they release anything.
    cl_program program = nullptr;
    cl_program previous = nullptr;
};

} // namespace

TEST(OpenCLStripes, PlanOfTheStripes)
{
    struct Row
    {
        // A stripe uploads rowsUp image rows from firstRow on. Of its output, outRow rows are
        // skipped as halo and the next rowsOut rows are kept, landing at image row destRow.
        int firstRow, rowsUp, outRow, rowsOut, destRow;
    };
    struct Case
    {
        int height, halo;
        std::vector<Row> rows;
    };
    // With height 1300 and halo 100, the first stripe has no halo above and uploads 500 + 100
    // rows. The second starts at 500 - 100 = 400 and uploads 100 + 500 + 100 rows, and the third
    // starts at 900 and has only 400 rows left, of which 300 are kept. At height 1050 the second
    // stripe would end at 1100, so it uploads 650 rows instead of 700.
    const Case cases[] = {
        {1300, 100, {{0, 600, 0, 500, 0}, {400, 700, 100, 500, 500}, {900, 400, 100, 300, 1000}}},
        // Exactly halo + 500 rows: the last stripe is all halo and rest.
        {600, 100, {{0, 600, 0, 500, 0}, {400, 200, 100, 100, 500}}},
        // The middle stripe is cut at the image end.
        {1050, 100, {{0, 600, 0, 500, 0}, {400, 650, 100, 500, 500}, {900, 150, 100, 50, 1000}}},
        {1000, 1, {{0, 501, 0, 500, 0}, {499, 501, 1, 500, 500}}},
    };
    for (const Case &c : cases) {
        const std::vector<OpenCLStripe> plan = OpenCLManager::planStripes(c.height, c.halo);
        // The counts have to agree before the loop below, which indexes c.rows by the plan's size.
        ASSERT_EQ(c.rows.size(), plan.size()) << c.height;
        for (size_t i = 0; i < plan.size(); ++i) {
            EXPECT_EQ(c.rows[i].firstRow, plan[i].firstRow) << c.height << " stripe " << i;
            EXPECT_EQ(c.rows[i].rowsUp, plan[i].rowsUp) << c.height << " stripe " << i;
            EXPECT_EQ(c.rows[i].outRow, plan[i].outRow) << c.height << " stripe " << i;
            EXPECT_EQ(c.rows[i].rowsOut, plan[i].rowsOut) << c.height << " stripe " << i;
            EXPECT_EQ(c.rows[i].destRow, plan[i].destRow) << c.height << " stripe " << i;
            // Every kept row has its halo inside the upload, and no upload
            // reaches past the image.
            EXPECT_LE(plan[i].firstRow + plan[i].rowsUp, c.height);
            // Ties the two ways of counting together: local row outRow of the upload has to be
            // image row destRow, such as 400 + 100 = 500. An error here would shift a stripe in
            // the assembled image.
            EXPECT_EQ(plan[i].destRow, plan[i].firstRow + plan[i].outRow);
        }
    }
}

TEST_F(OpenCLRun, StripesAssembleTheCpuResult)
{
    const int w = 19, h = 1300;
    const std::vector<uint16_t> img = cltest::randomImage(w, h, 7);
    const std::vector<uint16_t> expected = cpuResult(img, w, h, 100);
    forceStripes(w);
    MP_UI_SetDebugOutput(1);
    // In place is the harder case. Rows 400 to 499 are output of the first stripe but also the
    // upper halo of the second, which must still be computed from their original values.
    for (bool inPlace : {false, true}) {
        std::vector<uint16_t> src = img;
        std::vector<uint16_t> dst(img.size(), 0);
        uint16_t *out = inPlace ? src.data() : dst.data();
        testing::internal::CaptureStdout();
        EXPECT_EQ(0, run(src.data(), out, w, h, 100));
        const std::string log = testing::internal::GetCapturedStdout();
        // The CPU would deliver the same pixels, so the log has to show that the device ran in
        // stripes. The two numbers match the halo of 100 and the 500 rows kept per stripe.
        EXPECT_NE(std::string::npos, log.find("MP_calcPixelLocalContrast/OCL_CPU/zerlegt(100,500),Err:0")) << log;
        EXPECT_TRUE(std::memcmp(expected.data(), out, expected.size() * 2) == 0) << "in place " << inPlace;
    }
    // A silent fall-back would pass the pixel comparison as well, so the counter shows that no run
    // ended on the CPU.
    EXPECT_EQ(0, cltest::cpuCalls());
}

TEST_F(OpenCLRun, WholeImageRunsEqualTheCpuResult)
{
    struct Size
    {
        int w, h;
    };
    // 1 x 1, a width that leaves right-hand columns, a short image and one
    // wider than a work group.
    const Size sizes[] = {{1, 1}, {300, 7}, {5, 599}, {1031, 3}};
    MP_UI_SetDebugOutput(1);
    for (const Size &s : sizes) {
        const std::vector<uint16_t> img = cltest::randomImage(s.w, s.h, 11);
        const std::vector<uint16_t> expected = cpuResult(img, s.w, s.h, 2);
        std::vector<uint16_t> src = img, dst(img.size(), 0);
        testing::internal::CaptureStdout();
        EXPECT_EQ(0, run(src.data(), dst.data(), s.w, s.h, 2));
        const std::string log = testing::internal::GetCapturedStdout();
        // Only the start of the entry is matched, since what follows the bracket may differ with
        // the image size. It tells a whole-image run from a striped one.
        EXPECT_NE(std::string::npos, log.find("/OCL_CPU/komplett(")) << log;
        EXPECT_EQ(expected, dst) << s.w << "x" << s.h;
    }
    EXPECT_EQ(0, cltest::cpuCalls());
}

TEST_F(OpenCLRun, FallsBackToTheCpuDispatcher)
{
    const int w = 8, h = 40;
    const std::vector<uint16_t> img = cltest::randomImage(w, h, 3);
    const std::vector<uint16_t> expected = cpuResult(img, w, h, 5);
    struct Case
    {
        const char *what;
        // A plain function pointer is enough because the lambdas capture nothing; what they need
        // beyond global settings comes in as the manager.
        void (*prepare)(OpenCLManager *);
    };
    const Case cases[] = {
        {"forced CPU mode", [](OpenCLManager *) { MP_UI_SetCalcForceMode(MP_CALCMODE_CPU); }},
        {"refused OpenCL 1.0 device",
         [](OpenCLManager *) {
             // The limit of 2^30 would be ample for an 8 x 40 image, so it is the version text
             // that has to cause the refusal. The cast keeps the shift in 64 bits.
             OpenCLManager::storeDeviceMemLimit(MP_CALCMODE_OPENCL_CPU, "OpenCL 1.0 old", cl_ulong(1) << 30);
         }},
        {"kernel not in the device program",
         [](OpenCLManager *mm) {
             // Swapped back and released after the case.
             mm->swapProgram(MP_CALCMODE_OPENCL_CPU, cltest::programWithoutTestKernel());
         }},
    };
    for (const Case &c : cases) {
        // The reset has to come before prepare, since it would undo the forced mode or the refused
        // limit that the case sets up.
        resetState();
        c.prepare(m);
        std::vector<uint16_t> src = img, dst(img.size(), 0);
        testing::internal::CaptureStdout();
        EXPECT_EQ(0, run(src.data(), dst.data(), w, h, 5)) << c.what;
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(1, cltest::cpuCalls()) << c.what;
        EXPECT_EQ(expected, dst) << c.what;
        // Puts the test program back and gets whatever the case left in place. In the first two
        // cases that is the fixture's own program, which must not be released; only the one
        // swapped in by the third case is.
        cl_program swapped = m->swapProgram(MP_CALCMODE_OPENCL_CPU, program);
        if (swapped != program)
            m->api().clReleaseProgram(swapped);
    }
}

TEST_F(OpenCLRun, RowWiderThanAPackRunsOnTheCpu)
{
    // One row of 600 pixels does not fit a pack of 256, so no split by rows can help and the image
    // goes to the CPU.
    const int w = 600, h = 3;
    MP_UI_SetMaxPixelPerKernelPack(1);  // packs of at most 256 pixels
    const std::vector<uint16_t> img = cltest::randomImage(w, h, 4);
    std::vector<uint16_t> src = img, dst(img.size(), 0);
    testing::internal::CaptureStdout();
    EXPECT_EQ(0, run(src.data(), dst.data(), w, h, 1));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(1, cltest::cpuCalls());
    EXPECT_EQ(cpuResult(img, w, h, 1), dst);
}

TEST_F(OpenCLRun, MissingLibraryRunsOnTheCpu)
{
    // A manager of its own, so that the fixture's loaded library stays untouched. The run() helper
    // always uses m and cannot serve here.
    OpenCLManager none;
    testing::internal::CaptureStdout();
    ASSERT_FALSE(none.loadLibrary(QStringList{QStringLiteral("libTavorinNoSuchOpenCL.so.7")}));
    testing::internal::GetCapturedStdout();
    const int w = 6, h = 9;
    const std::vector<uint16_t> img = cltest::randomImage(w, h, 5);
    const std::vector<uint16_t> expected = cpuResult(img, w, h, 1);
    // As start-up leaves it (limits 0), and with a limit left over.
    for (double limit : {0.0, 1e9}) {
        MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OPENCL_CPU, limit);
        cltest::resetCpuCalls();
        std::vector<uint16_t> src = img, dst(img.size(), 0);
        Params p = cltest::localContrastParams(1);
        testing::internal::CaptureStdout();
        EXPECT_EQ(0, none.executeKernel(kName, w, h, src.data(), dst.data(), 6, 6, &p, -1, 0, 0));
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(1, cltest::cpuCalls());
        EXPECT_EQ(expected, dst);
    }
}

TEST_F(OpenCLRun, NeutralOperatorLeavesTheDestinationAlone)
{
    // The fill value 77 makes any write to the destination visible.
    std::vector<uint16_t> src = cltest::randomImage(4, 4, 1), dst(src.size(), 77);
    Params p = cltest::localContrastParams(1);
    p.p[kLocalContrastRowStrength][0] = 0.25f;  // neutral
    MP_UI_SetDebugOutput(1);
    testing::internal::CaptureStdout();
    EXPECT_EQ(0, m->executeKernel(kName, 4, 4, src.data(), dst.data(), 6, 6, &p, -1, 0, 0));
    // Debug output is on, so an empty capture means that no run was logged at all. Together with
    // the unchanged destination and the zero CPU count, it shows that a neutral operator ends the
    // call early, with success.
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
    EXPECT_EQ(std::vector<uint16_t>(src.size(), 77), dst);
    EXPECT_EQ(0, cltest::cpuCalls());
}

TEST_F(OpenCLRun, AbortBetweenStripesLeavesTheDestinationUntouched)
{
    const int w = 8, h = 1300;
    forceStripes(w);
    std::vector<uint16_t> src = cltest::randomImage(w, h, 9), dst(src.size(), 4242);
    // The first report comes after the first stripe, at 500 of 1300 rows, so the abort is raised
    // when part of the result exists. The destination must still hold 4242 in every element, which
    // means finished stripes may not be written to it before the run is complete.
    MP_SetCoreServices({[](int, float) { MP_UI_SetAbort(1); }});
    EXPECT_EQ(0, run(src.data(), dst.data(), w, h, 100, true, true, 3));
    MP_UI_SetAbort(0);
    EXPECT_EQ(std::vector<uint16_t>(src.size(), 4242), dst);
    // An abort is not a device failure and must not start the work again on the CPU.
    EXPECT_EQ(0, cltest::cpuCalls());
}

TEST_F(OpenCLRun, AbortedRunDoesNothing)
{
    std::vector<uint16_t> src = cltest::randomImage(4, 4, 1), dst(src.size(), 5);
    MP_UI_SetAbort(1);
    EXPECT_EQ(0, run(src.data(), dst.data(), 4, 4, 1));
    MP_UI_SetAbort(0);
    EXPECT_EQ(std::vector<uint16_t>(src.size(), 5), dst);
}

TEST_F(OpenCLRun, ImageKeptOnTheDeviceFeedsTheNextRun)
{
    const int w = 16, h = 20;
    const std::vector<uint16_t> img = cltest::randomImage(w, h, 21);
    const std::vector<uint16_t> once = cpuResult(img, w, h, 3);
    const std::vector<uint16_t> twice = cpuResult(once, w, h, 3);
    std::vector<uint16_t> src = img, dst(img.size(), 0);
    EXPECT_EQ(0, run(src.data(), dst.data(), w, h, 3, true, false));
    EXPECT_TRUE(m->deviceHoldsImage());
    EXPECT_EQ(std::vector<uint16_t>(img.size(), 0), dst);  // nothing read back yet
    // src still holds the original image. Had it been uploaded again, the result would equal once;
    // only the image kept on the device can give twice.
    EXPECT_EQ(0, run(src.data(), dst.data(), w, h, 3, false, true));
    EXPECT_EQ(twice, dst);
    EXPECT_FALSE(m->deviceHoldsImage());
    EXPECT_EQ(0, cltest::cpuCalls());
}

// When a run that should continue from the image on the device ends on the
// CPU, the CPU computes from that image, not from the stale src.
TEST_F(OpenCLRun, CpuFallbackReadsTheDeviceImageFirst)
{
    const int w = 16, h = 20;
    const std::vector<uint16_t> img = cltest::randomImage(w, h, 22);
    const std::vector<uint16_t> once = cpuResult(img, w, h, 3);
    const std::vector<uint16_t> twice = cpuResult(once, w, h, 3);
    const std::vector<uint16_t> thrice = cpuResult(twice, w, h, 3);
    struct Case
    {
        const char *what;
        // The second argument receives a program the case created, so that the loop can release it
        // after swapping it out; it stays null when the case creates none.
        void (*fail)(OpenCLManager *, cl_program *);
    };
    const Case cases[] = {
        {"forced CPU mode", [](OpenCLManager *, cl_program *) { MP_UI_SetCalcForceMode(MP_CALCMODE_CPU); }},
        {"device failure",
         [](OpenCLManager *mm, cl_program *withoutKernel) {
             *withoutKernel = cltest::programWithoutTestKernel();
             mm->swapProgram(MP_CALCMODE_OPENCL_CPU, *withoutKernel);
         }},
    };
    for (const Case &c : cases) {
        resetState();
        std::vector<uint16_t> src = img, dst(img.size(), 0);
        ASSERT_EQ(0, run(src.data(), dst.data(), w, h, 3, true, false));
        cl_program withoutKernel = nullptr;
        c.fail(m, &withoutKernel);
        // Kept on the "device" side: the CPU result is put back on the device.
        EXPECT_EQ(0, run(src.data(), dst.data(), w, h, 3, false, false)) << c.what;
        EXPECT_EQ(1, cltest::cpuCalls()) << c.what;
        // Although no read-back was asked for, a run that ends on the CPU writes its result to
        // dst. The value twice shows that the input was fetched from the device, as src would have
        // given once.
        EXPECT_EQ(twice, dst) << c.what;
        EXPECT_TRUE(m->deviceHoldsImage()) << c.what;
        // Back on the device, the chain goes on from there.
        MP_UI_SetCalcForceMode(MP_CALCMODE_NONE);
        m->swapProgram(MP_CALCMODE_OPENCL_CPU, program);
        if (withoutKernel)
            m->api().clReleaseProgram(withoutKernel);
        // dst already holds twice from the CPU run. Clearing it makes sure that thrice comes from
        // the last device run.
        std::fill(dst.begin(), dst.end(), 0);
        EXPECT_EQ(0, run(src.data(), dst.data(), w, h, 3, false, true)) << c.what;
        EXPECT_EQ(thrice, dst) << c.what;
        cltest::resetCpuCalls();
    }
}

TEST_F(OpenCLRun, ProgressCoversTheRun)
{
    const int w = 8, h = 1300;
    forceStripes(w);
    // Static, because the callback is a lambda without captures and can reach only objects of
    // static storage. It outlives the test, hence the clear() for repeated runs.
    static std::vector<float> reports;
    reports.clear();
    MP_SetCoreServices({[](int stage, float f) {
        EXPECT_EQ(3, stage);
        reports.push_back(f);
    }});
    std::vector<uint16_t> src = cltest::randomImage(w, h, 2), dst(src.size());
    EXPECT_EQ(0, run(src.data(), dst.data(), w, h, 100, true, true, 3));
    // One report per stripe: 500, 1000 and then the last 300 rows. The count is asserted first
    // because the next lines index the vector.
    ASSERT_EQ(3u, reports.size());
    EXPECT_FLOAT_EQ(500.0f / 1300.0f, reports[0]);
    EXPECT_FLOAT_EQ(1000.0f / 1300.0f, reports[1]);
}
