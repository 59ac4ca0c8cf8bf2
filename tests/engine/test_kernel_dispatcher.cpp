// The CPU dispatcher with a table of test drivers: progress range, null
// images, whole-string name matching, status pass-through, leading argument.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core_progress.h"
#include "engine/kernel_dispatcher.h"
#include "engine/mp_types.h"

namespace {

// Tests the dispatcher by installing a small table of fake drivers and running them by name on a 3
// x 2 image. Drivers are plain function pointers and cannot carry state, so they record their
// arguments in one global record that the tests read afterwards. SetUp installs the table and
// clears that record and the images before each test, and TearDown removes the table and resets
// the progress range.
struct DriverCall
{
    int calls = 0;
    int lead = 0;
    int width = 0, height = 0;
    uint16_t *src = nullptr, *dst = nullptr;
    int srcBpp = 0, dstBpp = 0;
    Params *params = nullptr;
};
DriverCall g_call;

int fillDriver(int width, int height, uint16_t *src, uint16_t *dst, int srcBpp, int dstBpp, Params *params)
{
    g_call.calls++;
    g_call.width = width;
    g_call.height = height;
    g_call.src = src;
    g_call.dst = dst;
    g_call.srcBpp = srcBpp;
    g_call.dstBpp = dstBpp;
    g_call.params = params;
    // The sizes are bytes per pixel, so halving gives 16-bit values: 3 * 2 * 6 / 2 = 18. The fill
    // value differs from the 7 set in SetUp, which makes a run visible.
    for (int i = 0; i < width * height * dstBpp / 2; ++i)
        dst[i] = 0x1234;
    return MP_SUCCESS;
}

int outOfMemoryDriver(int, int, uint16_t *, uint16_t *, int, int, Params *)
{
    g_call.calls++;
    return MP_OUTOFMEMORY;
}

// Leaves the counting to fillDriver, so one dispatch still adds one call.
int leadDriver(int lead, int width, int height, uint16_t *src, uint16_t *dst, int srcBpp, int dstBpp,
               Params *params)
{
    g_call.lead = lead;
    return fillDriver(width, height, src, dst, srcBpp, dstBpp, params);
}

// A row binds either a plain driver or one that takes a leading integer, whose value is the last
// column. The other pointer stays null.
const MP_KernelTableRow kTestRows[] = {
    {"MP_calcPixelAddFrame", fillDriver, nullptr, 0},
    {"MP_calcPixelNegative", outOfMemoryDriver, nullptr, 0},
    {"MP_calcPixelGaussAura", nullptr, leadDriver, 4},
};

class KernelDispatcherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The table is used in place, as MP_GetKernelTable returns this same pointer, so the rows
        // must outlive the test.
        MP_SetKernelTable(kTestRows, int(sizeof(kTestRows) / sizeof(kTestRows[0])));
        g_call = DriverCall();
        src.assign(3 * 2 * 3, 1000);
        dst.assign(3 * 2 * 3, 7);
    }
    void TearDown() override
    {
        MP_SetKernelTable(nullptr, 0);
        MP_SetProgressRange(-1, 0.0f, 0.0f);
    }
    int run(const char *name, uint16_t *s, uint16_t *d, int id = 5, float offset = 0.25f, float span = 0.5f)
    {
        return MP_UI_ExecuteKernelCPU(name, 3, 2, s, d, 6, 6, &params, id, offset, span);
    }
    Params params{};
    std::vector<uint16_t> src, dst;
};

// The progress range is stored before the images are checked, so it changes even when the call
// fails. The second call uses other values to show that they replace the first.
TEST_F(KernelDispatcherTest, NullImageGivesZeroPointerAndStillStoresTheProgressRange)
{
    EXPECT_EQ(run("MP_calcPixelAddFrame", src.data(), nullptr, 7, 0.125f, 0.75f), MP_ZEROPOINTER);
    EXPECT_EQ(MP_GetProgressId(), 7);
    EXPECT_EQ(MP_GetProgressOffset(), 0.125f);
    EXPECT_EQ(MP_GetProgressSpan(), 0.75f);

    EXPECT_EQ(run("MP_calcPixelAddFrame", nullptr, dst.data(), 3, 0.5f, 0.25f), MP_ZEROPOINTER);
    EXPECT_EQ(MP_GetProgressId(), 3);
    EXPECT_EQ(MP_GetProgressOffset(), 0.5f);
    EXPECT_EQ(MP_GetProgressSpan(), 0.25f);
    EXPECT_EQ(g_call.calls, 0);
    EXPECT_EQ(dst, std::vector<uint16_t>(18, 7));
}

// The near misses differ in case, a trailing space, or one character too few or too many. An
// unknown name returns success, so the status alone cannot tell a caller that nothing ran.
TEST_F(KernelDispatcherTest, NamesWithoutARowSucceedAndLeaveTheImageAlone)
{
    const char *names[] = {"MP_calcPixel3dlight", "MP_calcPixel3draytrace", "MP_calcPixelAddframe",
                           "mp_calcpixeladdframe", "MP_calcPixelAddFrame ", "MP_calcPixelAddFram",
                           "MP_calcPixelAddFrameX", "", nullptr};
    for (const char *name : names) {
        EXPECT_EQ(run(name, src.data(), dst.data()), MP_SUCCESS) << (name ? name : "(null)");
        EXPECT_EQ(dst, std::vector<uint16_t>(18, 7)) << (name ? name : "(null)");
    }
    EXPECT_EQ(g_call.calls, 0);
}

TEST_F(KernelDispatcherTest, RowReachesItsDriverWithTheCommonArguments)
{
    EXPECT_EQ(run("MP_calcPixelAddFrame", src.data(), dst.data(), -1, 0.0f, 0.0f), MP_SUCCESS);
    EXPECT_EQ(g_call.calls, 1);
    EXPECT_EQ(g_call.width, 3);
    EXPECT_EQ(g_call.height, 2);
    EXPECT_EQ(g_call.src, src.data());
    EXPECT_EQ(g_call.dst, dst.data());
    EXPECT_EQ(g_call.srcBpp, 6);
    EXPECT_EQ(g_call.dstBpp, 6);
    EXPECT_EQ(g_call.params, &params);
    EXPECT_EQ(dst, std::vector<uint16_t>(18, 0x1234));
    // An id of -1 is stored like any other and does not keep the previous one.
    EXPECT_EQ(MP_GetProgressId(), -1);
}

// A driver's failure code must reach the caller unchanged, since the dispatcher reports success
// for names it does not know.
TEST_F(KernelDispatcherTest, DriverStatusIsPassedThrough)
{
    EXPECT_EQ(run("MP_calcPixelNegative", src.data(), dst.data()), MP_OUTOFMEMORY);
    EXPECT_EQ(g_call.calls, 1);
}

TEST_F(KernelDispatcherTest, LeadingArgumentRowGetsFour)
{
    EXPECT_EQ(run("MP_calcPixelGaussAura", src.data(), dst.data()), MP_SUCCESS);
    EXPECT_EQ(g_call.lead, 4);
    EXPECT_EQ(g_call.width, 3);
    EXPECT_EQ(g_call.height, 2);
    EXPECT_EQ(g_call.src, src.data());
    EXPECT_EQ(g_call.params, &params);
    EXPECT_EQ(dst, std::vector<uint16_t>(18, 0x1234));
}

// A prefix of a name and a name with an extra character both give null, as does a null name.
TEST_F(KernelDispatcherTest, FindKernelComparesWholeNames)
{
    ASSERT_NE(MP_FindKernel("MP_calcPixelGaussAura"), nullptr);
    EXPECT_EQ(MP_FindKernel("MP_calcPixelGaussAura")->driverLead, leadDriver);
    EXPECT_EQ(MP_FindKernel("MP_calcPixelGauss"), nullptr);
    EXPECT_EQ(MP_FindKernel("MP_calcPixelGaussAura2"), nullptr);
    EXPECT_EQ(MP_FindKernel(nullptr), nullptr);
    int count = 0;
    EXPECT_EQ(MP_GetKernelTable(&count), kTestRows);
    EXPECT_EQ(count, 3);
}

// A row with a leading integer gives null here, because its driver has a different signature and
// could not be called through this pointer type. Callers have to check for null before using the
// result.
TEST_F(KernelDispatcherTest, DriverOfGivesTheBoundDriverOfAWholeName)
{
    struct Case
    {
        const char *name;
        MP_KernelDriver driver;
    };
    const Case cases[] = {
        {"MP_calcPixelAddFrame", fillDriver},  {"MP_calcPixelNegative", outOfMemoryDriver},
        {"MP_calcPixelGaussAura", nullptr},    // bound with a leading integer
        {"MP_calcPixelAddFram", nullptr},      {"MP_calcPixelAddFrame ", nullptr},
        {"", nullptr},                         {nullptr, nullptr},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MP_DriverOf(c.name), c.driver) << (c.name ? c.name : "(null)");
    // The driver it gives is the one a run by name calls, with nothing in
    // between.
    EXPECT_EQ(MP_DriverOf("MP_calcPixelAddFrame")(3, 2, src.data(), dst.data(), 6, 6, &params), MP_SUCCESS);
    EXPECT_EQ(g_call.calls, 1);
    EXPECT_EQ(g_call.params, &params);
    // The lookup follows the table installed at the time of the call, so the same name now gives
    // null.
    MP_SetKernelTable(nullptr, 0);
    EXPECT_EQ(MP_DriverOf("MP_calcPixelAddFrame"), nullptr);
}

// Without a table a run still reports success and the destination keeps its 7s.
TEST_F(KernelDispatcherTest, WithoutATableEveryNameIsANoOp)
{
    MP_SetKernelTable(nullptr, 0);
    EXPECT_EQ(run("MP_calcPixelAddFrame", src.data(), dst.data()), MP_SUCCESS);
    EXPECT_EQ(dst, std::vector<uint16_t>(18, 7));
}

} // namespace
