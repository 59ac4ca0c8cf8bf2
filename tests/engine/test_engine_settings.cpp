// The engine's settings store: clamps, starting values, the calculation-mode
// rule, luminance weights, preview size limit, random streams, colours,
// progress and the small helpers.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include <sys/statvfs.h>

#include "engine/engine_settings.h"
#include "tests/engine/engine_test_support.h"

namespace {

// Restores the maximum allocation sizes and calc mode a test changes.
class CalcModeGuard
{
public:
    // Reads the four sizes and the mode at once, so the guard has to be created before the test
    // makes its first change.
    CalcModeGuard()
    {
        for (int m = 0; m < 4; ++m)
            m_sizes[m] = MP_UI_GetMaxMemAllocSize(m);
        m_mode = MP_UI_GetCalcMode();
    }
    // Restoring in the other order could lose the mode: with mode 3 saved and the size for mode 3
    // still at 0, the request for 3 would end as 2 or 1.
    ~CalcModeGuard()
    {
        for (int m = 0; m < 4; ++m)
            MP_UI_SetMaxMemAllocSize(m, m_sizes[m]);
        // The mode itself has no unchecked setter: restore through the rule
        // with the sizes already back.
        MP_UI_SetCalcMode(m_mode);
    }

private:
    // One size in bytes for each calculation mode, with the mode number 0..3 as the index.
    double m_sizes[4];
    int m_mode;
};

}  // namespace

// Calls the initialisation first because the settings are shared by the tests in this program; the
// checks then hold whatever ran before.
TEST(EngineSettings, InitValues)
{
    MP_SetSettingsInitValues();

    EXPECT_EQ(MP_UI_GetLoopstep(), 1);
    EXPECT_EQ(MP_UI_GetDebugOutput(), 1);
    EXPECT_FLOAT_EQ(MP_UI_GetPreviewMegapixelLimit(), 1.0f);
    float r = 0, g = 0, b = 0;
    MP_UI_GetLuminanceWeights(&r, &g, &b);
    EXPECT_FLOAT_EQ(r, 0.3333f);
    // Green carries the extra 0.0001 so that the three weights add up to exactly 0.3333 + 0.3334 +
    // 0.3333 = 1.
    EXPECT_FLOAT_EQ(g, 0.3334f);
    EXPECT_FLOAT_EQ(b, 0.3333f);
    EXPECT_FLOAT_EQ(MP_UI_GetOptimizeLatitudeExponent(), 1.7f);
    EXPECT_FLOAT_EQ(MP_UI_GetKernelExponent(), 6.0f);
    EXPECT_FLOAT_EQ(MP_UI_GetUnitKernelMultiplier(), 0.25f);
    EXPECT_FLOAT_EQ(MP_UI_GetLoopstepMultiplier(), 0.45f);
    EXPECT_FLOAT_EQ(MP_UI_GetGamma(), 2.2f);
    EXPECT_EQ(MP_UI_GetBackgroundColor(), 0x2E2E2E);
    EXPECT_EQ(MP_UI_GetPreviewDivisor(), 1);

    // A row of plain function pointers lets one loop check the int settings; the name is there
    // only to tell the rows apart in a failure message.
    struct Flag
    {
        const char *name;
        int (*get)();
        int expected;
    };
    const Flag flags[] = {
        {"PanoramaMode", MP_UI_GetPanoramaMode, 0},
        {"PreSmoothFlags", MP_UI_GetPreSmoothFlags, 0},
        {"SmoothPreview", MP_UI_GetSmoothPreview, 1},
        {"HeatmapMode", MP_UI_GetHeatmapMode, 0},
        {"DeGhostPreviewState", MP_UI_GetDeGhostPreviewState, 0},
        {"ExposureEditMode", MP_UI_GetExposureEditMode, 0},
        {"DeGhostLocal", MP_UI_GetDeGhostLocal, 1},
        {"DeGhostPanorama", MP_UI_GetDeGhostPanorama, 0},
        {"MultiThreading", MP_UI_GetMultiThreading, 1},
        {"CompressionLevel", MP_UI_GetCompressionLevel, 1},
        {"BufferCompression", MP_UI_GetBufferCompression, 1},
        {"RawDevOnImport", MP_UI_GetRawDevOnImport, 1},
        {"CommandLineLoad", MP_UI_GetCommandLineLoad, 0},
        {"Abort", MP_UI_GetAbort, 0},
        {"CalculationRunning", MP_UI_GetCalculationRunning, 0},
        {"BatchMode", MP_UI_GetBatchMode, 0},
        {"AskSaveProject", MP_UI_GetAskSaveProject, 1},
        {"HistoryRecording", MP_UI_GetHistoryRecording, 1},
        {"UndoSave", MP_UI_GetUndoSave, 0},
        {"FilmTypPrePost", MP_UI_GetFilmTypPrePost, 1},
        {"TM3d", MP_UI_GetTM3d, 0},
        {"TonemappingMultipleMode", MP_UI_GetTonemappingMultipleMode, 0},
        {"StencilActive", MP_UI_GetStencilActive, 1},
        {"SelectivePainterActive", MP_UI_GetSelectivePainterActive, 0},
        {"AnimMode", MP_UI_GetAnimMode, 0},
        {"ThumbnailState", MP_UI_GetThumbnailState, 0},
    };
    // EXPECT rather than ASSERT, so one wrong starting value does not hide the rows after it.
    for (const Flag &f : flags)
        EXPECT_EQ(f.get(), f.expected) << f.name;

    // The outputs start at -1, a value not expected for any of them. An output that the getter
    // forgot to write would otherwise pass wherever 0 is expected.
    int iterations = -1, weighting = -1;
    float multiplier = -1, exponent = -1;
    float factors[6] = {-1, -1, -1, -1, -1, -1};
    MP_GetTMiterSettings(&iterations, &multiplier, &exponent, &weighting, &factors[0], &factors[1],
                         &factors[2], &factors[3], &factors[4], &factors[5]);
    EXPECT_EQ(iterations, 2);
    EXPECT_FLOAT_EQ(multiplier, 3.0f);
    EXPECT_FLOAT_EQ(exponent, 1.0f);
    EXPECT_EQ(weighting, 0);
    // Exact comparison is fine here: the factors are expected to be plain zeros, not results of a
    // calculation.
    for (float f : factors)
        EXPECT_EQ(f, 0.0f);
    // Null pointers are skipped.
    MP_GetTMiterSettings(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr);

    int first = 0, second = 0;
    MP_GetKernelSharpenParams(&first, &second);
    EXPECT_EQ(first, 50);
    EXPECT_EQ(second, 53);
}

TEST(EngineSettings, StaticStartsLeftByInit)
{
    // Values the initialisation does not touch; the test program never sets them.
    EXPECT_EQ(MP_UI_GetMaxPixelPerKernelPack(), 8192);
    EXPECT_EQ(MP_UI_GetButtonColor(), 0x2E2E2E);
    EXPECT_EQ(MP_UI_GetButtonHighlightColor(), 0x5E5E5E);
    EXPECT_FLOAT_EQ(MP_UI_GetTMEdgeProtectExp(), 1.0f);
    EXPECT_FLOAT_EQ(MP_UI_GetTMEdgeProtectMul(), 0.0f);
}

// Each row sets a value and reads it back at once, so several rows can use the same setter without
// disturbing each other. Values outside the range are moved to the nearest limit, not rejected:
// gamma 12 becomes 9.99 and gamma 0 becomes 0.01.
TEST(EngineSettings, SettersClamp)
{
    struct FloatCase
    {
        const char *name;
        void (*set)(float);
        float (*get)();
        float in;
        float expected;
    };
    // The limits seen here are 0.01..9.99 for gamma, 0..1 for the scaling factor and 0..31 for the
    // curve sampling. The "inside" rows prove that a value within the limits is not altered,
    // fractions included.
    const FloatCase floatCases[] = {
        {"Gamma low", MP_UI_SetGamma, MP_UI_GetGamma, 0.0f, 0.01f},
        {"Gamma high", MP_UI_SetGamma, MP_UI_GetGamma, 12.0f, 9.99f},
        {"Gamma inside", MP_UI_SetGamma, MP_UI_GetGamma, 1.8f, 1.8f},
        {"ScalingFactor high", MP_UI_SetExposureSeriesScalingFactor, MP_UI_GetExposureSeriesScalingFactor, 1.5f,
         1.0f},
        {"ScalingFactor low", MP_UI_SetExposureSeriesScalingFactor, MP_UI_GetExposureSeriesScalingFactor, -0.5f,
         0.0f},
        {"ScalingFactor inside", MP_UI_SetExposureSeriesScalingFactor, MP_UI_GetExposureSeriesScalingFactor,
         0.5f, 0.5f},
        {"CurveSampling high", MP_UI_SetFusionCurveSampling, MP_GetFusionCurveSampling, 40.0f, 31.0f},
        {"CurveSampling low", MP_UI_SetFusionCurveSampling, MP_GetFusionCurveSampling, -1.0f, 0.0f},
        {"CurveSampling inside", MP_UI_SetFusionCurveSampling, MP_GetFusionCurveSampling, 2.5f, 2.5f},
    };
    for (const FloatCase &c : floatCases) {
        c.set(c.in);
        EXPECT_FLOAT_EQ(c.get(), c.expected) << c.name;
    }

    struct IntCase
    {
        const char *name;
        void (*set)(int);
        int (*get)();
        int in;
        int expected;
    };
    // Compression is held within 0..5, so 9 is stored as 5. For TM3d the rows show a lower limit
    // only: -20 becomes 0 while 40 stays 40.
    const IntCase intCases[] = {
        {"Compression low", MP_UI_SetCompressionLevel, MP_UI_GetCompressionLevel, -3, 0},
        {"Compression high", MP_UI_SetCompressionLevel, MP_UI_GetCompressionLevel, 9, 5},
        {"Compression inside", MP_UI_SetCompressionLevel, MP_UI_GetCompressionLevel, 3, 3},
        {"TM3d negative", MP_UI_SetTM3d, MP_UI_GetTM3d, -20, 0},
        {"TM3d positive", MP_UI_SetTM3d, MP_UI_GetTM3d, 40, 40},
        // Ranges without a clamp are stored as given.
        {"TonemappingMultipleMode", MP_UI_SetTonemappingMultipleMode, MP_UI_GetTonemappingMultipleMode, 7, 7},
    };
    for (const IntCase &c : intCases) {
        c.set(c.in);
        EXPECT_EQ(c.get(), c.expected) << c.name;
    }

    // The last row of each setter would otherwise stay in the store for later tests. The scaling
    // factor and the curve sampling are set to 1 by hand because InitValues does not cover them.
    MP_SetSettingsInitValues();
    MP_UI_SetExposureSeriesScalingFactor(1.0f);
    MP_UI_SetFusionCurveSampling(1.0f);
}

TEST(EngineSettings, SettersThatReturnTheirArgument)
{
    // Saved and put back by hand. A failing EXPECT does not leave the test, so the restoring line
    // is still reached.
    const int oldForce = MP_UI_GetCalcForceMode();
    EXPECT_EQ(MP_UI_SetCalcForceMode(MP_CALCMODE_CPU), MP_CALCMODE_CPU);
    EXPECT_EQ(MP_UI_GetCalcForceMode(), MP_CALCMODE_CPU);
    MP_UI_SetCalcForceMode(oldForce);

    const int oldDebug = MP_UI_GetDebugOutput();
    EXPECT_EQ(MP_UI_SetDebugOutput(0), 0);
    EXPECT_EQ(MP_UI_GetDebugOutput(), 0);
    MP_UI_SetDebugOutput(oldDebug);

    // Has to stand before the size changes below, since it can only bring back what it read when
    // it was created.
    CalcModeGuard guard;
    EXPECT_EQ(MP_UI_SetMaxMemAllocSize(1, 1073741824.0), 1);
    EXPECT_DOUBLE_EQ(MP_UI_GetMaxMemAllocSize(1), 1073741824.0);
    // The megapixel figure is the size in bytes divided by 12 and then by a million: 1073741824
    // bytes give about 89.48.
    EXPECT_DOUBLE_EQ(MP_UI_GetMaxMegapixel(1), 1073741824.0 / 12.0 / 1000000.0);
    // Modes outside 0..3 store nothing and read 0.
    EXPECT_EQ(MP_UI_SetMaxMemAllocSize(4, 5.0), 4);
    // The argument comes back even when nothing was stored, so the return value says nothing about
    // success; only the getter shows it.
    EXPECT_EQ(MP_UI_SetMaxMemAllocSize(-1, 5.0), -1);
    EXPECT_EQ(MP_UI_GetMaxMemAllocSize(4), 0.0);
    EXPECT_EQ(MP_UI_GetMaxMemAllocSize(-1), 0.0);
}

// A request falls back downwards only. Mode 3 without its memory becomes 2, or 1 if mode 2 has
// none either; mode 2 without memory becomes 1 even when mode 3 would be available. Mode 1 needs
// no memory size at all.
TEST(EngineSettings, CalcModeFallsBackToAvailableDevices)
{
    CalcModeGuard guard;
    const double gib = 1073741824.0;
    struct Case
    {
        // A maximum allocation size of 0 means that the device cannot be used; one GiB stands for
        // a usable device.
        double openclCpu, gpu;
        int request;
        // The mode set before the request. It differs from the expected one in the rows with a
        // known request, so a setter that did nothing would fail there; in the rows with unknown
        // values it equals the expected one.
        int before;
        int expected;
    };
    const Case cases[] = {
        {gib, 0.0, 3, 1, 2},
        {0.0, 0.0, 3, 2, 1},
        {gib, gib, 3, 1, 3},
        {0.0, gib, 3, 1, 3},
        {0.0, gib, 2, 3, 1},
        {gib, 0.0, 2, 1, 2},
        {0.0, 0.0, 1, 3, 1},
        // Unknown values change nothing.
        {gib, gib, 7, 2, 2},
        {gib, gib, 0, 3, 3},
        {gib, gib, -1, 1, 1},
    };
    for (const Case &c : cases) {
        // Both devices are made available first. Otherwise the zeros left by the previous row
        // could turn the starting mode, for example 3, into a lower one.
        MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OPENCL_CPU, gib);
        MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OPENCL_GPU, gib);
        MP_UI_SetCalcMode(c.before);
        // ASSERT, because the row proves nothing if its starting mode was not reached. The guard
        // still restores everything when the test returns here.
        ASSERT_EQ(MP_UI_GetCalcMode(), c.before);
        MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OPENCL_CPU, c.openclCpu);
        MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OPENCL_GPU, c.gpu);
        MP_UI_SetCalcMode(c.request);
        EXPECT_EQ(MP_UI_GetCalcMode(), c.expected)
            << "request " << c.request << " cpu " << c.openclCpu << " gpu " << c.gpu;
    }
}

TEST(EngineSettings, LuminanceWeights)
{
    struct Case
    {
        float r, g, b;
        float er, eg, eb;
    };
    const Case cases[] = {
        {2, 2, 4, 0.25f, 0.25f, 0.5f},
        {0, 0, 0, 0, 0, 0},
        {1, 0, 0, 1, 0, 0},
        // A sum that is not positive keeps the weights as given.
        {-1, 0.5f, 0.25f, -1, 0.5f, 0.25f},
    };
    for (const Case &c : cases) {
        MP_UI_SetLuminanceWeights(c.r, c.g, c.b);
        // -9 appears in no row, so an output that was not written is noticed.
        float r = -9, g = -9, b = -9;
        MP_UI_GetLuminanceWeights(&r, &g, &b);
        EXPECT_FLOAT_EQ(r, c.er);
        EXPECT_FLOAT_EQ(g, c.eg);
        EXPECT_FLOAT_EQ(b, c.eb);
    }
    MP_UI_SetLuminanceWeights(2, 2, 4);
    float g = -9;
    // Each output pointer may be null on its own; the remaining one must still receive its weight.
    MP_UI_GetLuminanceWeights(nullptr, &g, nullptr);
    EXPECT_FLOAT_EQ(g, 0.25f);

    // Back to the starting weights. They already add up to 1, so the division does not change
    // them.
    MP_UI_SetLuminanceWeights(0.3333f, 0.3334f, 0.3333f);
}

// A preset is only reported through the pointers, without the division by the sum that the setter
// does: preset 1 gives 0.3333 three times, which adds up to 0.9999. Its green therefore differs
// from the 0.3334 of the starting weights.
TEST(EngineSettings, LuminancePresets)
{
    struct Case
    {
        int preset;
        float r, g, b;
    };
    const Case cases[] = {
        {1, 0.3333f, 0.3333f, 0.3333f},
        {2, 0.2125f, 0.7154f, 0.0721f},
        {3, 0.299f, 0.587f, 0.114f},
    };
    for (const Case &c : cases) {
        float r = -1, g = -1, b = -1;
        MP_UI_GetLuminancePreset(c.preset, &r, &g, &b);
        EXPECT_FLOAT_EQ(r, c.r) << c.preset;
        EXPECT_FLOAT_EQ(g, c.g) << c.preset;
        EXPECT_FLOAT_EQ(b, c.b) << c.preset;
    }
    // Numbers just outside 1..3 must leave the outputs as they were. The caller gets no error, so
    // it has to initialise its variables itself.
    for (int preset : {0, 4, -1}) {
        float r = -1, g = -1, b = -1;
        MP_UI_GetLuminancePreset(preset, &r, &g, &b);
        EXPECT_EQ(r, -1.0f);
        EXPECT_EQ(g, -1.0f);
        EXPECT_EQ(b, -1.0f);
    }
    // There is nothing to compare: a known preset with three null pointers passes if the call
    // returns without writing through them.
    MP_UI_GetLuminancePreset(2, nullptr, nullptr, nullptr);
}

// Both sides are divided by the same power of two until neither exceeds 32767 and the area is at
// most 536870911. 70000 x 500 shows the doubling: a divisor of 3 would already give 23333, but the
// result is 4 and 17500 x 125.
TEST(EngineSettings, LimitPreviewSize)
{
    struct Case
    {
        int w, h;
        int ew, eh, divisor;
    };
    // Two rows sit on the border. 32767 x 16384 = 536854528 still fits and keeps divisor 1; 32768
    // x 16384 = 536870912 is one over the area limit and also one too wide, so it is halved. The
    // 500 x 400 row follows one with divisor 4 and shows that the divisor is set back to 1.
    const Case cases[] = {
        {40000, 30000, 20000, 15000, 2},
        // The area alone: 30000 x 30000 = 9e8 passes 536870911.
        {30000, 30000, 15000, 15000, 2},
        {70000, 500, 17500, 125, 4},
        {500, 400, 500, 400, 1},
        {32767, 16384, 32767, 16384, 1},
        {32768, 16384, 16384, 8192, 2},
        {6000, 4000, 6000, 4000, 1},
    };
    for (const Case &c : cases) {
        int w = -1, h = -1;
        MP_UI_LimitPreviewSize(c.w, c.h, &w, &h);
        EXPECT_EQ(w, c.ew) << c.w << "x" << c.h;
        EXPECT_EQ(h, c.eh) << c.w << "x" << c.h;
        // The divisor is kept in the settings store and belongs to the latest call, so it must be
        // read before the next size is limited.
        EXPECT_EQ(MP_UI_GetPreviewDivisor(), c.divisor) << c.w << "x" << c.h;
    }

    // Below 500 on both sides: returned unchanged, divisor left as it was.
    MP_UI_LimitPreviewSize(40000, 30000, nullptr, nullptr);
    // Null outputs are accepted and the divisor is still stored. It must be something other than 1
    // here, or the next checks could not tell "left as it was" from "reset".
    ASSERT_EQ(MP_UI_GetPreviewDivisor(), 2);
    int w = -1, h = -1;
    MP_UI_LimitPreviewSize(300, 200, &w, &h);
    EXPECT_EQ(w, 300);
    EXPECT_EQ(h, 200);
    EXPECT_EQ(MP_UI_GetPreviewDivisor(), 2);
    MP_UI_LimitPreviewSize(1, 1, &w, &h);
    EXPECT_EQ(w, 1);
    EXPECT_EQ(h, 1);
    EXPECT_EQ(MP_UI_GetPreviewDivisor(), 2);

    // The area test does not overflow at the largest sizes.
    MP_UI_LimitPreviewSize(INT_MAX, INT_MAX, &w, &h);
    // Only the limits are checked, not exact sizes. INT_MAX squared is about 4.6e18, which fits in
    // 64 bits but not in 32; a wrapped product could look small enough and end the halving too
    // early.
    EXPECT_LE(w, 32767);
    EXPECT_LE(h, 32767);
    // The cast makes this product 64 bits wide as well, so the check itself cannot overflow if the
    // sides come back too large.
    EXPECT_LE(static_cast<long long>(w) * h, 536870911LL);

    // Leaves the divisor at 1, its starting value, for the tests that follow.
    MP_UI_LimitPreviewSize(1000, 1000, nullptr, nullptr);
    EXPECT_EQ(MP_UI_GetPreviewDivisor(), 1);
}

// The sizes keep their proportions, so width and height give the same ratio: 1000 / 4000 = 750 /
// 3000 = 0.25. Landscape and portrait must agree.
TEST(EngineSettings, PreviewScalingFactor)
{
    EXPECT_FLOAT_EQ(MP_UI_CalcPreviewScalingFactor(4000, 3000, 1000, 750), 0.25f);
    EXPECT_FLOAT_EQ(MP_UI_CalcPreviewScalingFactor(3000, 4000, 750, 1000), 0.25f);
    EXPECT_FLOAT_EQ(MP_UI_CalcPreviewScalingFactor(100, 100, 100, 100), 1.0f);
}

TEST(EngineSettings, ProgressNeverGoesBack)
{
    // Progress is shared state and raising cannot lower it, so a value left by earlier work has to
    // be cleared first.
    MP_UI_ResetProgress();
    EXPECT_EQ(MP_UI_GetProgress(), 0.0f);
    MP_UI_RaiseProgress(0.4f);
    // Lower than the 0.4 already reached, so it is ignored instead of moving the progress back.
    MP_UI_RaiseProgress(0.3f);
    EXPECT_FLOAT_EQ(MP_UI_GetProgress(), 0.4f);
    // Values above 1 are stored as 1.
    MP_UI_RaiseProgress(1.7f);
    EXPECT_FLOAT_EQ(MP_UI_GetProgress(), 1.0f);
    MP_UI_ResetProgress();
    EXPECT_EQ(MP_UI_GetProgress(), 0.0f);
    // A negative value is below the current 0 and is dropped by the same rule.
    MP_UI_RaiseProgress(-0.5f);
    EXPECT_EQ(MP_UI_GetProgress(), 0.0f);
}

// Each draw advances the state and returns its bits 16 to 30. After the fifth draw from seed 1 the
// state is 3403800452; shifted right by 16 that is 51937, and without the top bit 19169, the last
// value of the list.
TEST(EngineSettings, RandomGeneratorFollowsTheCongruentialStep)
{
    // Seed 1 gives the classic sequence of this generator.
    MP_SetRandomSeed(1);
    const int classic[] = {41, 18467, 6334, 26500, 19169};
    for (int expected : classic)
        EXPECT_EQ(MP_Random(), expected);
    // The state wraps as a signed 32-bit number: 3403800452 - 2^32.
    EXPECT_EQ(MP_GetRandomSeed(), -891166844);

    MP_SetRandomSeed(0x12345678);
    const int fromOperatorSeed[] = {13289, 23359, 19469, 24737, 23446};
    for (int expected : fromOperatorSeed)
        EXPECT_EQ(MP_Random(), expected);
    // Here the top bit is clear, so the state stays positive: 1536596111 / 65536 is 23446 without
    // the fraction, again the last value drawn.
    EXPECT_EQ(MP_GetRandomSeed(), 1536596111);

    // Same seed, same sequence; every value within 0..32767.
    std::vector<int> first, second;
    // Setting the seed replaces the whole state, so the draws made above have no influence on the
    // two runs.
    MP_SetRandomSeed(0x12345678);
    for (int i = 0; i < 10000; ++i)
        first.push_back(MP_Random());
    MP_SetRandomSeed(0x12345678);
    for (int i = 0; i < 10000; ++i)
        second.push_back(MP_Random());
    EXPECT_EQ(first, second);
    for (int v : first) {
        // ASSERT stops at the first value out of range instead of reporting up to 10000 of them.
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 32767);
    }
}

// Stepping draws one value and makes that value the new seed: from seed 1 the first draw is 41, so
// the seed becomes 41. Plain drawing would leave the full 32-bit state there instead.
TEST(EngineSettings, StepRandomSeedKeepsOneDrawnValue)
{
    MP_SetRandomSeed(1);
    MP_UI_StepRandomSeed();
    EXPECT_EQ(MP_GetRandomSeed(), 41);
    // A negative seed must also end within 0..32767, because what is stored is a drawn value.
    MP_SetRandomSeed(-1);
    MP_UI_StepRandomSeed();
    EXPECT_GE(MP_GetRandomSeed(), 0);
    EXPECT_LE(MP_GetRandomSeed(), 32767);
}

// The streams use the same step as the global generator, so the known sequences for seed 1 and
// 0x12345678 serve as expected values. Draws are interleaved on purpose: a state shared between
// streams would break the sequences.
TEST(EngineSettings, PerJobStreamsAreIndependent)
{
    // A known global seed, so that any draw taken from the wrong generator shows up at the end.
    MP_SetRandomSeed(7);
    MP_MT_SetRandomSeed(0, 1);
    // 1023 is the last valid stream, 0 the first.
    MP_MT_SetRandomSeed(1023, 0x12345678);
    MP_MT_SetRandomSeed(5, 1);

    EXPECT_EQ(MP_MT_Random(0), 41);
    EXPECT_EQ(MP_MT_Random(1023), 13289);
    EXPECT_EQ(MP_MT_Random(0), 18467);
    // Stream 5 has its own state although seeded like stream 0.
    EXPECT_EQ(MP_MT_Random(5), 41);
    EXPECT_EQ(MP_MT_Random(1023), 23359);
    // The global generator was not stepped.
    EXPECT_EQ(MP_GetRandomSeed(), 7);

    // Indexes outside 0..1023 are ignored.
    MP_MT_SetRandomSeed(1024, 99);
    MP_MT_SetRandomSeed(-1, 99);
    // An invalid index returns 0, which is also a possible random value; the caller cannot
    // recognise the error from it.
    EXPECT_EQ(MP_MT_Random(1024), 0);
    EXPECT_EQ(MP_MT_Random(-1), 0);
    // The third value of stream 0. Had index 1024 wrapped round to 0, the seed 99 would have
    // replaced its state and 6334 would not come.
    EXPECT_EQ(MP_MT_Random(0), 6334);
}

// One setting drives two values: the multiplier is the setting itself, the exponent falls from 1
// at setting 0 to 0.3 at setting 1.
TEST(EngineSettings, TMEdgeProtect)
{
    MP_UI_SetTMEdgeProtect(1.0f);
    EXPECT_FLOAT_EQ(MP_UI_GetTMEdgeProtectMul(), 1.0f);
    EXPECT_FLOAT_EQ(MP_UI_GetTMEdgeProtectExp(), 0.3f);
    MP_UI_SetTMEdgeProtect(0.5f);
    EXPECT_FLOAT_EQ(MP_UI_GetTMEdgeProtectMul(), 0.5f);
    // The exponent does not fall in a straight line: halfway it is about 1 - 0.5305 = 0.4695,
    // where a linear course would give 0.65.
    EXPECT_FLOAT_EQ(MP_UI_GetTMEdgeProtectExp(), 1.0f - 0.7f * 0.757858283f);
    // Ending with 0 leaves multiplier 0 and exponent 1, the very values StaticStartsLeftByInit
    // expects, so the order of the two tests does not matter.
    MP_UI_SetTMEdgeProtect(0.0f);
    EXPECT_FLOAT_EQ(MP_UI_GetTMEdgeProtectMul(), 0.0f);
    EXPECT_FLOAT_EQ(MP_UI_GetTMEdgeProtectExp(), 1.0f);
}

// The kinds are shades of one stored colour: 0 is half of each channel, 2 is one and a half times,
// and 1 is the colour itself, as are the unknown kinds 4 and -1. For 0x8F = 143 that gives 71 =
// 0x47 and 214 = 0xD6, fractions cut off.
TEST(EngineSettings, LineColorKinds)
{
    const int old = 0x8F8F8F;
    MP_UI_SetLineColor(old);
    struct Case
    {
        int kind;
        int expected;
    };
    const Case cases[] = {
        {0, 0x474747}, {1, 0x8F8F8F}, {2, 0xD6D6D6}, {3, 0xFFFFFF}, {4, 0x8F8F8F}, {-1, 0x8F8F8F},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MP_UI_GetLineColor(c.kind), c.expected) << c.kind;

    // Channels are derived separately.
    MP_UI_SetLineColor(0x20A0FF);
    // Halved one by one: 0x20 to 0x10, 0xA0 to 0x50, 0xFF to 0x7F. Halving the packed number
    // instead would carry the odd bit of one channel into the next.
    EXPECT_EQ(MP_UI_GetLineColor(0), 0x10507F);
    // 0xFF times 1.5 is 382 and stops at 255; without that limit it would spill into the green
    // channel.
    EXPECT_EQ(MP_UI_GetLineColor(2), 0x30F0FF);
    MP_UI_SetLineColor(old);
}

// The accent colour is 70 percent of a fixed colour plus 30 percent of the background, worked out
// per channel in integers. The scaled background is half the channel plus 30, times the
// percentage, held within 0..255.
TEST(EngineSettings, AccentAndScaledBackgroundColors)
{
    const int oldBackground = MP_UI_GetBackgroundColor();
    MP_UI_SetBackgroundColor(0x2E2E2E);
    // 0xFF*70+0x2E*30 = 19230 -> 192; 0x85*70+1380 = 10690 -> 106; 0x28*70+1380 = 4180 -> 41.
    EXPECT_EQ(MP_UI_GetAccentColor(), (192 << 16) | (106 << 8) | 41);
    MP_UI_SetBackgroundColor(0x000000);
    // Black removes the background's share and leaves the fixed part: 255 * 70 / 100 = 178, 133 *
    // 70 / 100 = 93, 40 * 70 / 100 = 28.
    EXPECT_EQ(MP_UI_GetAccentColor(), (178 << 16) | (93 << 8) | 28);

    MP_UI_SetBackgroundColor(0x2E2E2E);
    struct Case
    {
        int percent;
        int channel;
    };
    // (0x2E / 2 + 30) = 53 per channel.
    const Case cases[] = {
        {100, 53}, {0, 0}, {-50, 0}, {50, 26}, {200, 106}, {1000, 255}, {5000, 255},
    };
    // Multiplying by 0x010101 copies one channel value into all three: 53 becomes 0x353535.
    for (const Case &c : cases)
        EXPECT_EQ(MP_UI_GetScaledBackgroundColor(c.percent), c.channel * 0x010101) << c.percent;
    MP_UI_SetBackgroundColor(0xFF0080);
    // (127 + 30) * 150 / 100 = 235; 30 * 1.5 = 45; (64 + 30) * 1.5 = 141.
    EXPECT_EQ(MP_UI_GetScaledBackgroundColor(150), (235 << 16) | (45 << 8) | 141);

    MP_UI_SetBackgroundColor(oldBackground);
}

TEST(EngineSettings, ScalarHelpers)
{
    float x = 0, y = 0, z = 0;
    // The vector is changed in place. A zero vector has no direction and would divide by zero; it
    // becomes the diagonal with three equal parts, so the caller still gets a length of 1.
    MP_normalize3(x, y, z);
    EXPECT_FLOAT_EQ(x, 0.57735f);
    EXPECT_FLOAT_EQ(y, 0.57735f);
    EXPECT_FLOAT_EQ(z, 0.57735f);
    // Length 5, so the parts are 3 / 5 and -4 / 5; the signs are kept.
    x = 3, y = 0, z = -4;
    MP_normalize3(x, y, z);
    EXPECT_FLOAT_EQ(x, 0.6f);
    EXPECT_FLOAT_EQ(y, 0.0f);
    EXPECT_FLOAT_EQ(z, -0.8f);

    EXPECT_EQ(MP_sign(2.5f), 1.0f);
    EXPECT_EQ(MP_sign(-0.1f), -1.0f);
    EXPECT_EQ(MP_sign(0.0f), 0.0f);
    // Negative zero counts as zero, not as negative.
    EXPECT_EQ(MP_sign(-0.0f), 0.0f);

    struct ClampCase
    {
        float x, lo, hi, expected;
    };
    // The last two rows lie exactly on a bound and must come back unchanged.
    const ClampCase clamps[] = {{-1, 0, 1, 0}, {2, 0, 1, 1}, {0.5f, 0, 1, 0.5f}, {0, 0, 1, 0}, {1, 0, 1, 1}};
    for (const ClampCase &c : clamps)
        EXPECT_EQ(MP_clamp(c.x, c.lo, c.hi), c.expected);
    EXPECT_EQ(MP_clampi(-5, 0, 255), 0);
    EXPECT_EQ(MP_clampi(300, 0, 255), 255);
    EXPECT_EQ(MP_clampi(17, 0, 255), 17);

    // On equal values the first argument is returned (visible with signed zeros).
    EXPECT_TRUE(std::signbit(MP_fmin(-0.0f, 0.0f)));
    // signbit is needed because -0.0 == 0.0 is true; an equality check could not show which
    // argument was returned.
    EXPECT_FALSE(std::signbit(MP_fmin(0.0f, -0.0f)));
    EXPECT_TRUE(std::signbit(MP_fmax(-0.0f, 0.0f)));
    EXPECT_EQ(MP_fmin(1.0f, 2.0f), 1.0f);
    EXPECT_EQ(MP_fmax(1.0f, 2.0f), 2.0f);
    EXPECT_EQ(MP_min(-3, 2), -3);
    EXPECT_EQ(MP_max(-3, 2), 2);

    EXPECT_FLOAT_EQ(MP_log2(8.0f), 3.0f);
    EXPECT_FLOAT_EQ(MP_logb(1000.0f, 10.0f), 3.0f);
    EXPECT_FLOAT_EQ(MP_fabs(-2.5f), 2.5f);
    EXPECT_FLOAT_EQ(MP_pow(2.0f, 10.0f), 1024.0f);
}

TEST(EngineSettings, ThreadCountIsAtLeastOne)
{
    ThreadCountGuard threads;
    // Each pair is the requested count and the count that is read back; zero and negative requests
    // become 1.
    const int cases[][2] = {{8, 8}, {1, 1}, {0, 1}, {-4, 1}};
    for (const auto &c : cases) {
        MP_SetThreadCountInternal(c[0]);
        EXPECT_EQ(MP_UI_GetThreadCount(), c[1]) << c[0];
    }
}

TEST(EngineSettings, StopwatchCountsForward)
{
    // The timer starts before the stamp is taken, so both measurements cover the whole sleep.
    MP_UI_StartTimer();
    const double stamp = MP_GetTime();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Lower bounds only: a slow machine may take longer, never shorter.
    EXPECT_GE(MP_GetElapsedTime(stamp), 19.0);
    EXPECT_GE(MP_UI_StopTimer(), 19.0);
    EXPECT_GE(MP_GetTime(), stamp);
}

TEST(EngineSettings, DiskSpace)
{
    // The directory is removed when the test ends; the checks only need some existing path on a
    // real volume.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    double total = 0, avail = 0;
    MP_UI_GetDiskSpace(dir.path().toLocal8Bit().constData(), &total, &avail);
    EXPECT_GT(total, 0.0);
    EXPECT_GE(avail, 0.0);
    EXPECT_LE(avail, total);
    // The free space is what this user may fill (f_bavail), not the free
    // blocks with root's reserve (f_bfree).
    struct statvfs volume = {};
    ASSERT_EQ(statvfs(dir.path().toLocal8Bit().constData(), &volume), 0);
    // Sizes are reported in GiB, so the block counts times the fragment size are divided by 1024
    // three times.
    const double gib = 1024.0 * 1024.0 * 1024.0;
    const double userFree = double(volume.f_bavail) * double(volume.f_frsize) / gib;
    // Other processes write meanwhile: a tenth of a GiB of slack.
    EXPECT_NEAR(avail, userFree, 0.1);
    EXPECT_NEAR(total, double(volume.f_blocks) * double(volume.f_frsize) / gib, 0.1);

    // Kept in a variable because constData() points into the array; the pointer must stay valid
    // until the call below.
    const QByteArray missing = (dir.path() + "/no/such/folder").toLocal8Bit();
    MP_UI_GetDiskSpace(missing.constData(), &total, &avail);
    EXPECT_EQ(total, -1.0);
    EXPECT_EQ(avail, -1.0);

    // Both are -1 from the call before. Without this reset the null path check would pass even if
    // nothing were written.
    total = avail = 0;
    MP_UI_GetDiskSpace(nullptr, &total, &avail);
    EXPECT_EQ(total, -1.0);
    EXPECT_EQ(avail, -1.0);
}

// The count stops at 32, which small images reach easily: one of 10 x 10 at 6 bytes per pixel
// needs only 600 bytes. An empty image also gives 32.
TEST(EngineSettings, CountAllocatableImages)
{
    EXPECT_EQ(MP_UI_CountAllocatableImages(10, 10, 6), 32);
    EXPECT_EQ(MP_UI_CountAllocatableImages(0, 0, 6), 32);
    // One image beyond 2^64 bytes, or beyond the address space: 1, never less.
    EXPECT_EQ(MP_UI_CountAllocatableImages(INT_MAX, INT_MAX, 6), 1);
    if (hugeAllocationsReturnNull()) {
        // 2^30 x 2^30 x 4 is 2^62 bytes: the product fits in 64 bits, so here the allocation
        // itself has to fail. That can only be tried where a huge request returns null.
        EXPECT_EQ(MP_UI_CountAllocatableImages(1 << 30, 1 << 30, 4), 1);
    }
    // A negative side gives the minimum of 1 as well.
    EXPECT_EQ(MP_UI_CountAllocatableImages(-10, 10, 6), 1);
}

TEST(EngineSettings, DeGhostLocalMethodIsStored)
{
    // 3 differs from the 0 stored at the end, so a second run of the test again sees a real
    // change.
    MP_UI_SetDeGhostLocalMethod(3);
    EXPECT_EQ(MP_GetDeGhostLocalMethod(), 3);
    MP_UI_SetDeGhostLocalMethod(0);
}

TEST(EngineSettings, SettingGuardPutsTheValueBackOnEveryExit)
{
    const int before = MP_UI_GetPanoramaMode();
    {
        // The temporary value is chosen to differ from the current one; otherwise a guard that
        // never set anything would pass.
        MP_SettingGuard guard(MP_UI_GetPanoramaMode, MP_UI_SetPanoramaMode, before == 1 ? 0 : 1);
        EXPECT_NE(MP_UI_GetPanoramaMode(), before);
    }
    EXPECT_EQ(MP_UI_GetPanoramaMode(), before);
    // A setter that returns its value, and a scope left by an exception.
    const int debug = MP_UI_GetDebugOutput();
    try {
        MP_SettingGuard guard(MP_UI_GetDebugOutput, MP_UI_SetDebugOutput, debug ? 0 : 1);
        // Leaving the block by an exception still runs the guard's destructor while the stack is
        // unwound.
        throw 1;
    } catch (int) {
    }
    EXPECT_EQ(MP_UI_GetDebugOutput(), debug);
}

TEST(EngineSettings, FloatSettingGuardKeepsTheValueAndCanRestoreEarly)
{
    const float before = MP_UI_GetKernelExponent();
    {
        MP_FloatSettingGuard guard(MP_UI_GetKernelExponent, MP_UI_SetKernelExponent, before + 1.5f);
        EXPECT_EQ(guard.saved(), before);
        EXPECT_EQ(MP_UI_GetKernelExponent(), before + 1.5f);
        guard.restore();
        EXPECT_EQ(MP_UI_GetKernelExponent(), before);
        // Changed again after the early restore, to show that the end of the scope puts the saved
        // value back once more. With a start of 6 the values run 6, 7.5, 6, 8.5, 6.
        MP_UI_SetKernelExponent(before + 2.5f);
    }
    EXPECT_EQ(MP_UI_GetKernelExponent(), before);
}
