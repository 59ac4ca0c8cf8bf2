// The iterative tone mapping: step weights and soft-pass strengths, the mask
// against the source, the byte copy without blend, the progress slices and
// the abort status.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core_progress.h"
#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "operators/tone/soft_family.h"
#include "operators/tone/tm_core.h"
#include "operators/tone/tm_iterative.h"
#include "tests/operators/operator_test_support.h"
#include "tests/operators/tone_run_checks.h"

namespace {

const char *const kKernels[] = {"MP_calcPixelTMitercontrast", "MP_calcPixelTMiterbrillance"};

class TMIterativeTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { tonetest::ensureEngineTables(); }
    void SetUp() override
    {
        MP_InstallKernelTable();
        MP_SetThreadCountInternal(4);
        MP_UI_SetAbort(0);
    }
    void TearDown() override
    {
        MP_UI_SetAbort(0);
        MP_SetCoreServices(MP_CoreServices{});
    }

    // The catalogue defaults: radius 0, Intensität 0.501, Lichtkompression
    // 0.25, flat mask at `mask`, mode 0 at `opacity` %.
    static Params record(int w, int h, float mask = 1.0f, float opacity = 100.0f)
    {
        Params p = optest::makeRecord(w, h);
        p.p[kTMRowStrength][0] = 0.501f;
        p.p[kTMRowLightCompression][0] = 0.25f;
        tonetest::setFlatCurve(p, kTMRowMask, mask);
        tonetest::setCombo(p, kTMRowCombo, 0.0f, opacity);
        return p;
    }

    static std::vector<uint16_t> run(const char *kernel, const std::vector<uint16_t> &src, int w, int h, Params p,
                                     int *status = nullptr)
    {
        std::vector<uint16_t> in = src, out(src.size(), 0xABCD);
        const int s = optest::runDriver(kernel, w, h, in.data(), out.data(), &p);
        if (status)
            *status = s;
        return out;
    }
};

TEST_F(TMIterativeTest, StepWeightsAndSoftStrengthsAtTheDefaults)
{
    EXPECT_FLOAT_EQ(MP_TMiterStepWeight(false, 2), 0.8f);
    EXPECT_FLOAT_EQ(MP_TMiterStepWeight(true, 2), 0.5f);
    EXPECT_FLOAT_EQ(MP_TMiterStepWeight(false, 1), 1.0f);
    EXPECT_FLOAT_EQ(MP_TMiterSoftStrength(false, 0.501f, 2), 1.0f);
    EXPECT_NEAR(MP_TMiterSoftStrength(true, 0.501f, 2), 0.398802f, 1e-6f);
}

// The passes of the defaults (flat mask, mode 0, opacity 100, no areas) built
// by hand with the given soft-pass radius controls: two core passes mixed in
// at the step weight, each followed by the soft pass of the variant. The
// record is the one the driver ran with (completed by the run entry).
std::vector<uint16_t> iterateByHand(const std::vector<uint16_t> &src, int w, int h, const Params &op,
                                    bool brillance, const float (&radii)[2])
{
    const size_t pixels = size_t(w) * size_t(h);
    std::vector<uint16_t> in = src, work(pixels * 3), smoothing(pixels * 3);
    std::vector<int16_t> plane(pixels), scratch(pixels * 3);
    const float K = MP_TMiterStepWeight(brillance, 2);
    const float strength = MP_TMiterSoftStrength(brillance, op.p[kTMRowStrength][0], 2);
    const float softMask[2][6] = {{1.0f, 0.9f, 0.65f, 0.35f, 0.1f, 0.0f}, {0.0f, 0.8f, 1.0f, 1.0f, 0.8f, 0.0f}};
    for (int i = 0; i < 2; ++i) {
        Params p = op;
        tonetest::setFlatCurve(p, kTMRowMask, K);
        tonetest::setCombo(p, kTMRowCombo, 0.0f, 100.0f);
        std::fill(p.p[kTMRowAreas], p.p[kTMRowAreas] + MP_MAX_PARAMETERSETS, 0.0f);
        MP_calcPixelTMcore_WithBuffers(w, h, i == 0 ? in.data() : work.data(), work.data(), 6, 6, &p,
                                       reinterpret_cast<uint16_t *>(plane.data()), smoothing.data());
        // The soft contrast and the soft detail pass read the same rows.
        static_assert(int(kSoftDetailRowSmoothing) == int(kSoftContrastRowSmoothing) &&
                          int(kSoftDetailRowDetails) == int(kSoftContrastRowStrength) &&
                          int(kSoftDetailRowMask) == int(kSoftContrastRowMask) &&
                          int(kSoftDetailRowCombo) == int(kSoftContrastRowCombo) &&
                          int(kSoftDetailRowAreas) == int(kSoftContrastRowAreas),
                      "soft pass rows");
        p.p[kSoftContrastRowSmoothing][0] = radii[i];
        p.p[kSoftContrastRowStrength][0] = strength;
        for (int k = 0; k < 6; ++k) {
            p.p[kSoftContrastRowMask][2 * k] = 0.2f * float(k);
            p.p[kSoftContrastRowMask][2 * k + 1] = softMask[brillance ? 1 : 0][k];
        }
        tonetest::setCombo(p, kSoftContrastRowCombo, 0.0f, 100.0f);
        std::fill(p.p[kSoftContrastRowAreas], p.p[kSoftContrastRowAreas] + MP_MAX_PARAMETERSETS, 0.0f);
        if (brillance)
            MP_calcPixelSoftContrast_WithBuffers(w, h, work.data(), work.data(), 6, 6, &p, plane.data(),
                                                 smoothing.data(), scratch.data());
        else
            MP_calcPixelSoftDetail_WithBuffers(w, h, work.data(), work.data(), 6, 6, &p, plane.data(),
                                               smoothing.data(), scratch.data());
    }
    return work;
}

// The soft passes take the radius controls 1.5 and 3.0 (multiplier 3 and
// exponent 1 of the engine's settings), not 0.125 and 1.0.
TEST_F(TMIterativeTest, SoftPassesUseTheRadiiOneAndAHalfAndThree)
{
    EXPECT_FLOAT_EQ(MP_TMiterSoftRadius(0), 1.5f);
    EXPECT_FLOAT_EQ(MP_TMiterSoftRadius(1), 3.0f);
    const int w = 64, h = 48;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 505u);
    for (const char *k : kKernels) {
        SCOPED_TRACE(k);
        const bool brillance = std::string(k) == "MP_calcPixelTMiterbrillance";
        Params p = record(w, h);
        int status = -99;
        const std::vector<uint16_t> out = run(k, src, w, h, p, &status);
        ASSERT_EQ(status, 0);
        // run() took a copy: complete this one the same way for the passes by hand.
        std::vector<uint16_t> scratchIn = src, scratchOut(src.size());
        optest::runDriver(k, w, h, scratchIn.data(), scratchOut.data(), &p);
        EXPECT_EQ(out, iterateByHand(src, w, h, p, brillance, {1.5f, 3.0f}));
        EXPECT_NE(out, iterateByHand(src, w, h, p, brillance, {0.125f, 1.0f}));
    }
}

// A mask curve with all points above 0.999 leaves the working image unmasked
// (the same bytes as the curve at 1); a curve at 0 returns the source.
TEST_F(TMIterativeTest, MaskAgainstTheSource)
{
    const int w = 31, h = 19;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 77u);
    for (const char *k : kKernels) {
        SCOPED_TRACE(k);
        int status = -99;
        const std::vector<uint16_t> full = run(k, src, w, h, record(w, h, 1.0f), &status);
        EXPECT_EQ(status, 0);
        EXPECT_NE(full, src);
        EXPECT_EQ(run(k, src, w, h, record(w, h, 0.9995f)), full);
        EXPECT_EQ(run(k, src, w, h, record(w, h, 0.0f)), src);
        const std::vector<uint16_t> half = run(k, src, w, h, record(w, h, 0.5f));
        EXPECT_NE(half, full);
        EXPECT_NE(half, src);
    }
}

// Opacity 0 blends the source back in full.
TEST_F(TMIterativeTest, ZeroOpacityReturnsTheSource)
{
    const int w = 17, h = 9;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 3u);
    for (const char *k : kKernels) {
        const std::vector<uint16_t> out = run(k, src, w, h, record(w, h, 1.0f, 0.0f));
        for (size_t i = 0; i < src.size(); ++i)
            ASSERT_NEAR(out[i], src[i], 1) << k << " sample " << i;
    }
}

// Two passes per iteration fill consecutive slices of the range the
// dispatcher stored; the span stays divided by 2 n afterwards.
TEST_F(TMIterativeTest, ProgressStaysInsideItsRange)
{
    const int w = 40, h = 30;
    std::vector<uint16_t> src = optest::randomImage(w, h), dst(src.size());
    std::vector<float> reports;
    MP_CoreServices services;
    services.reportProgress = [&](int, float f) { reports.push_back(f); };
    MP_SetCoreServices(services);
    Params p = record(w, h);
    MP_SetProgressRange(4, 0.2f, 0.4f);
    EXPECT_EQ(MP_calcPixelTMiterbrillance(w, h, src.data(), dst.data(), 6, 6, &p), 0);
    for (float f : reports) {
        EXPECT_GE(f, 0.2f - 1e-6f);
        EXPECT_LE(f, 0.6f + 1e-6f);
    }
    EXPECT_NEAR(MP_GetProgressSpan(), 0.1f, 1e-6f);
}

TEST_F(TMIterativeTest, AbortReturnsNonZeroAndLeavesTheTarget)
{
    const int w = 9, h = 7;
    std::vector<uint16_t> src = optest::randomImage(w, h), dst(src.size(), 0x2222);
    Params p = record(w, h);
    MP_UI_SetAbort(1);
    EXPECT_EQ(MP_calcPixelTMitercontrast(w, h, src.data(), dst.data(), 6, 6, &p), MP_ABORTED);
    EXPECT_TRUE(std::all_of(dst.begin(), dst.end(), [](uint16_t v) { return v == 0x2222; }));
}

} // namespace
