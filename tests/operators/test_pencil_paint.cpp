// The pencil drawing on the CPU (paper, lines at edges, the masking curve,
// in place) and its device twin on the OpenCL CPU device (PoCL).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "dispatch/kernel_table.h"
#include "engine/engine_settings.h"
#include "engine/kernel_dispatcher.h"
#include "engine/kernel_properties.h"
#include "engine/mp_types.h"
#include "engine/opencl/OpenCLManager.h"
#include "engine/spline_curves.h"
#include "operators/artistic/pencil_paint.h"
#include "tests/operators/opencl_twin_checks.h"
#include "tests/operators/operator_test_support.h"
#include "tests/operators/tone_mapping_checks.h"
#include "tests/operators/tone_run_checks.h"
#include "tests/support/opencl_test_support.h"

namespace {

const char *const kPencil = "MP_calcPixelPencilPaint";
const char *const kColourPencil = "MP_calcPixelColorPencilPaint";

// The flat mask value weighs the drawing against the source at every brightness, and the combo is
// set to mode 0 at full opacity, so a test sees the drawing unblended unless it changes the
// record.
Params pencilRecord(int w, int h, float mask)
{
    Params p = optest::makeRecord(w, h);
    p.p[kPencilRowWidth][0] = 0.75f;
    p.p[kPencilRowHardness][0] = 0.5f;
    tonetest::setFlatCurve(p, kPencilRowMask, mask);
    tonetest::setCombo(p, kPencilRowCombo, 0.0f, 100.0f);
    return p;
}

// The record is taken by reference because the driver may write derived values into it, which the
// device comparison then uses. EXPECT rather than ASSERT is needed here: a fatal assertion cannot
// be used in a function that returns a value.
std::vector<uint16_t> runCpu(const std::vector<uint16_t> &src, int w, int h, Params &p,
                             const char *kernel = kPencil)
{
    // The driver gets a copy, so src stays intact for comparison. The sentinel in the target shows
    // up any sample the driver fails to write.
    std::vector<uint16_t> in = src, out(src.size(), 0xABCD);
    EXPECT_EQ(0, optest::runDriver(kernel, w, h, in.data(), out.data(), &p));
    return out;
}

class PencilPaint : public ::testing::Test
{
protected:
    optest::KernelFixture fixture{4};
};

// A uniform image has no differences and so no lines. Mask 1 then gives bare paper, 65535, and
// mask 0 gives back the source grey, 30000.
TEST_F(PencilPaint, UniformImageIsPaperFadedByTheCurve)
{
    const int w = 9, h = 6;
    const std::vector<uint16_t> grey(size_t(w) * h * 3, 30000);
    struct Case
    {
        float mask;
        uint16_t want;
    } cases[] = {{1.0f, 65535}, {0.0f, 30000}};
    for (const char *kernel : {kPencil, kColourPencil})
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << kernel << " " << c.mask);
            Params p = pencilRecord(w, h, c.mask);
            for (uint16_t v : runCpu(grey, w, h, p, kernel))
                ASSERT_EQ(v, c.want);
        }
}

TEST_F(PencilPaint, ColourPencilLinesCarryThePixelsOwnColour)
{
    // Black left, yellow right: on the yellow side of the step red and green
    // stay full while blue darkens into the line.
    const int w = 120, h = 20;
    std::vector<uint16_t> src(size_t(w) * h * 3, 0);
    for (int y = 0; y < h; ++y)
        for (int x = w / 2; x < w; ++x)
            src[(size_t(y) * w + x) * 3] = src[(size_t(y) * w + x) * 3 + 1] = 65535;
    Params p = pencilRecord(w, h, 1.0f);
    const std::vector<uint16_t> out = runCpu(src, w, h, p, kColourPencil);
    // First yellow column in the middle row: (10 * 120 + 60) * 3 = 3780 is the index of its red
    // sample, with green and blue after it.
    const size_t edge = (size_t(h / 2) * w + w / 2) * 3;
    EXPECT_EQ(out[edge], 65535);
    EXPECT_EQ(out[edge + 1], 65535);
    EXPECT_LT(out[edge + 2], 60000);
    // Far from the step: white paper.
    const size_t far = (size_t(h / 2) * w + w - 3) * 3;
    EXPECT_EQ(out[far + 2], 65535);
}

TEST_F(PencilPaint, StepEdgeDrawsADarkLineOnPaper)
{
    // Left half black, right half white: far from the step the paper stays
    // white; at the step the mean difference draws a dark line.
    const int w = 120, h = 20;
    std::vector<uint16_t> src(size_t(w) * h * 3, 65535);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w / 2; ++x)
            for (int k = 0; k < 3; ++k)
                src[(size_t(y) * w + x) * 3 + k] = 0;
    Params p = pencilRecord(w, h, 1.0f);
    const std::vector<uint16_t> out = runCpu(src, w, h, p);
    // Index of the middle row's first sample, 10 * 120 * 3 = 3600; adding 3 * x reaches red in
    // column x.
    const size_t row = size_t(h / 2) * w * 3;
    EXPECT_EQ(out[row + 3 * 2], 65535);
    EXPECT_EQ(out[row + 3 * (w - 3)], 65535);
    // Darkest at the step, lighter further away on either side.
    EXPECT_LT(out[row + 3 * (w / 2)], 60000);
    EXPECT_LT(out[row + 3 * (w / 2 - 1)], 60000);
    // The two checks mirror each other: columns 60 and 59 touch the step, and columns 75 and 44
    // each lie 15 pixels further out on their own side.
    EXPECT_LT(out[row + 3 * (w / 2)], out[row + 3 * (w / 2 + 15)]);
    EXPECT_LT(out[row + 3 * (w / 2 - 1)], out[row + 3 * (w / 2 - 16)]);
}

TEST_F(PencilPaint, InPlaceAndMaskedAtFullWeightMatchTheTwoBufferPlainRun)
{
    const int w = 61, h = 47;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 21);
    Params p = pencilRecord(w, h, 0.7f);
    const std::vector<uint16_t> plain = runCpu(src, w, h, p);
    std::vector<uint16_t> inplace = src;
    // A fresh record, so that nothing the first run left in p can influence the in-place run.
    Params q = pencilRecord(w, h, 0.7f);
    ASSERT_EQ(0, optest::runDriver(kPencil, w, h, inplace.data(), inplace.data(), &q));
    EXPECT_EQ(inplace, plain);
    // Opacity 99.99 %: the masked worker, within a level or two of the plain one.
    Params m = pencilRecord(w, h, 0.7f);
    tonetest::setCombo(m, kPencilRowCombo, 0.0f, 99.999f);
    const std::vector<uint16_t> masked = runCpu(src, w, h, m);
    int worst = 0;
    for (size_t i = 0; i < src.size(); ++i)
        worst = std::max(worst, std::abs(int(masked[i]) - int(plain[i])));
    EXPECT_LE(worst, 2);
}

class PencilPaintTwin : public ::testing::Test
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
    }
    // Runs after a skip or a failed assertion too, hence the null check. It puts the kernel table
    // back if a test stopped while the table was empty.
    void TearDown() override
    {
        if (m)
            MP_InstallKernelTable();
    }
    OpenCLManager *m = nullptr;
    // As a member it is constructed before SetUp and destroyed after TearDown, so it spans every
    // change a test makes to the engine.
    cltest::EngineStateGuard guard;
};

// A masking curve that is neither flat nor the diagonal.
void setTestCurve(Params &p)
{
    tonetest::setCurve(p, kPencilRowMask, {0.2f, 0.5f, 0.9f, 1.0f, 0.8f, 0.6f});
    // The row holds x and y in turn, while the spline call takes the six x values first and then
    // the six y values. It reads the finished row, so it has to follow setCurve.
    const float *r = p.p[kPencilRowMask];
    MP_calcSplineCoefficients(r[0], r[2], r[4], r[6], r[8], r[10], r[1], r[3], r[5], r[7], r[9], r[11], &p);
}

TEST_F(PencilPaintTwin, DeviceMatchesTheCpuOnThePhoto)
{
    std::vector<uint16_t> photo;
    int w = 0, h = 0;
    ASSERT_TRUE(tmtest::loadPhoto("Flowers/Flowers2.jpg", photo, w, h, 320, 240));
    // Keeps the high byte and repeats it in the low byte, so 0x7A40 becomes 0x7A7A and 255 becomes
    // 65535: the levels an 8-bit picture can hold.
    for (uint16_t &v : photo)
        v = uint16_t((v >> 8) * 257);
    // The same photograph with a fixed +-128 dither.
    std::vector<uint16_t> dithered = photo;
    // The fixed seed and the wrapping 32-bit arithmetic give the same dither on every run. Bit 16
    // picks the sign, as the lowest bits of such a generator repeat quickly.
    uint32_t state = 99u;
    for (uint16_t &v : dithered) {
        state = state * 1664525u + 1013904223u;
        const int d = (state >> 16) & 1 ? 128 : -128;
        // Without the clamp, 0 - 128 would wrap to 65408 and turn black into near white.
        v = uint16_t(std::clamp(int(v) + d, 0, 65535));
    }
    for (const std::vector<uint16_t> *src : {&photo, &dithered}) {
        SCOPED_TRACE(src == &photo ? "photo" : "dithered");
        Params p = pencilRecord(w, h, 1.0f);
        setTestCurve(p);
        // The CPU run must come first, because the device run below receives this same p.
        const std::vector<uint16_t> want = runCpu(*src, w, h, p);  // fills the neighbourhood widths
        const std::vector<uint16_t> got = cltwin::runOnDevice(m, kPencil, *src, w, h, p);
        std::vector<int> diff(want.size());
        double sum = 0.0;
        for (size_t i = 0; i < want.size(); ++i) {
            diff[i] = std::abs(int(want[i]) - int(got[i]));
            sum += diff[i];
        }
        std::sort(diff.begin(), diff.end());
        EXPECT_LE(sum / double(diff.size()), 1.0);
        // After the ascending sort this is the 99th percentile. With 230400 samples the index is
        // 228096, so at most 2303 samples may differ by more than 2 levels.
        EXPECT_LE(diff[diff.size() * 99 / 100], 2);
    }
}

TEST_F(PencilPaintTwin, StripedDeviceRunEqualsTheWholeImage)
{
    const int w = 37, h = 1300;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 34);
    Params p = pencilRecord(w, h, 1.0f);
    setTestCurve(p);
    // The reference run works on its own copy, so p stays as it was before any driver touched it
    // and the striped run starts from that.
    Params whole = p;
    std::vector<uint16_t> scratch = src, ignored(src.size());
    // Run only for what the driver writes into the record; its picture is discarded, since both
    // results compared are device results.
    ASSERT_EQ(0, optest::runDriver(kPencil, w, h, scratch.data(), ignored.data(), &whole));
    const std::vector<uint16_t> once = cltwin::runOnDevice(m, kPencil, src, w, h, whole);

    MP_UI_SetCalcForceMode(MP_CALCMODE_OPENCL_CPU);
    // 37 * 1300 * 6 = 288600 bytes, exactly one image of three 16-bit channels. The limit is set
    // only after the reference run, which must not be affected by it.
    MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OPENCL_CPU, double(w) * h * 6.0);
    MP_SetKernelTable(nullptr, 0);  // no CPU fall-back can hide a device failure
    std::vector<uint16_t> in = src, out(src.size(), 12345);
    Params striped = p;
    EXPECT_EQ(0, m->executeKernel(kPencil, w, h, in.data(), out.data(), 6, 6, &striped, -1, 0.0f, 0.0f));
    MP_InstallKernelTable();
    // Exact equality, with no tolerance: a seam between stripes would show as a difference.
    EXPECT_TRUE(out == once);
}

} // namespace
