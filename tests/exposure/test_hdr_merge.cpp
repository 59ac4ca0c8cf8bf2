// The merge of a series into its working images, the fusion record, the
// 32-bit float fusion and the dynamics curve.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <malloc.h>

#include "engine/engine_settings.h"
#include "engine/kernel_dispatcher.h"
#include "engine/kernel_footprint.h"
#include "engine/mp_types.h"
#include "exposure/CExposureSeries.h"
#include "exposure/hdr_fusion.h"
#include "formats/qt_freeimage.h"
#include "operators/detail/sharpen.h"
#include "tests/common/test_env.h"
#include "tests/exposure/exposure_test_support.h"
#include "tests/exposure/series_test_support.h"

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the sanitizer through a macro, Clang through __has_feature. The latter sits in a
// nested #if because a preprocessor that lacks it could not parse the call in the same condition.
#define TV_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TV_UNDER_ASAN 1
#endif
#endif

namespace {

using seriestest::makeExposure;

// Puts the engine's global switches into a known state before each test. They are process-wide, so
// a test that leaves one set would otherwise change the result of the next.
class HdrMerge : public ::testing::Test
{
protected:
    void SetUp() override
    {
        exptest::initEngine();
        MP_UI_SetDebugOutput(0);
        MP_UI_SetDeGhostPanorama(0);
        MP_UI_SetPanoramaMode(0);
    }
};

// The preview pass's sharpening, written out from its description: strength
// 0.4, the six-point mask, normal blending at 100 %.
std::vector<uint16_t> sharpenedCopy(const uint16_t *image, int width, int height, float previewScaling)
{
    // The kernel gets this copy as both source and destination, so the caller's image stays as it
    // was for later comparisons.
    std::vector<uint16_t> out(image, image + size_t(width) * height * 3);
    Params record;
    // Fields not set below must be zero, not stack contents, since the kernel receives the whole
    // record.
    std::memset(&record, 0, sizeof(record));
    record.loopstep = MP_UI_GetLoopstep();
    MP_UI_GetLuminanceWeights(&record.lumr, &record.lumg, &record.lumb);
    record.previewscalingfactor = previewScaling;
    record.kernel_exponent = MP_UI_GetKernelExponent();
    // The controls are a view into the record: assigning through the accessors changes the record
    // itself. They must therefore be set before the record is passed to the kernel.
    const MP_SharpenControls sharpen(record);
    sharpen.strength() = 0.4f;
    // Six x, y pairs: (0, 0), (0.2, 0.8), (0.4, 1), (0.6, 1), (0.8, 0.8) and (1, 0). The mask
    // rises from nothing, is full in the middle and falls back to nothing.
    const float mask[12] = {0, 0, 0.2f, 0.8f, 0.4f, 1.0f, 0.6f, 1.0f, 0.8f, 0.8f, 1.0f, 0};
    std::memcpy(sharpen.mask(), mask, sizeof(mask));
    // Sets the blending percentage; the entry before it keeps the zero from the memset.
    sharpen.combo()[1] = 100.0f;
    MP_UI_ExecuteKernelCPU("MP_calcPixelSharpen", width, height, out.data(), out.data(), 6, 6, &record, -1, 0.0f,
                           0.0f);
    return out;
}

std::vector<uint16_t> bufferOf(const uint16_t *image, int width, int height)
{
    return seriestest::copyRGB48(image, width, height);
}

// Full size 41 x 29 and preview 21 x 15 are unrelated enough that a pass using the wrong
// dimensions cannot produce the expected pixels. The full image must match the master byte for
// byte, the preview only after sharpening.
TEST_F(HdrMerge, FullSizeMergeCopiesTheMasterAndSharpensOnlyThePreview)
{
    exptest::ServiceRecorder recorder(false);
    seriestest::SeriesHooks hooks(recorder);
    CExposureSeries series;
    CExposure *master = makeExposure(3, 41, 29, 21, 15);
    seriestest::appendToSeries(series, master);
    series.UpdateMaster();

    ASSERT_TRUE(series.CalcHDR(true));
    ASSERT_NE(series.m_pImage, nullptr);
    ASSERT_NE(series.m_pPreviewImage, nullptr);
    // Six bytes per pixel: three channels of 16 bits.
    EXPECT_EQ(0, std::memcmp(series.m_pImage, master->m_pImage, size_t(41) * 29 * 6));
    EXPECT_EQ(bufferOf(series.m_pPreviewImage, 21, 15),
              sharpenedCopy(master->m_pPreviewImage, 21, 15, MP_UI_GetExposureSeriesScalingFactor()));

    // Preview pass, full-size pass, and the session's flag as it was.
    EXPECT_EQ(hooks.previewSwitches, (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(ExposurePreviewMode());
    EXPECT_EQ(hooks.mergesStarted, 1);
    EXPECT_EQ(hooks.mergesFinished, 1);
    EXPECT_EQ(MP_UI_GetCalculationRunning(), 0);

    // The stage texts go out once, in the last pass.
    const QStringList expected = {QStringLiteral("Berechne HDR-Bild"), QStringLiteral("Erzeuge Gewichtungsmaps"),
                                  QStringLiteral("Fusioniere Belichtungsreihe"),
                                  QStringLiteral("HDR-Berechnung abgeschlossen")};
    EXPECT_EQ(recorder.texts(0), expected);
    EXPECT_EQ(recorder.fractions(3), (std::vector<float>{0.0f, 0.01f, 0.7f, 1.0f}));
}

// A detached series must merge like any other without touching what belongs to the displayed
// series: the global pointer and the start and finish notifications.
TEST_F(HdrMerge, ASeriesOfItsOwnLeavesTheWindowHooksAlone)
{
    exptest::ServiceRecorder recorder(false);
    seriestest::SeriesHooks hooks(recorder);
    // Constructed first, and without the detached flag, so it registers itself as the global
    // series. The detached one that follows must not displace it.
    CExposureSeries shown;
    CExposureSeries own(CExposureSeries::Detached::Series);
    CExposure *master = makeExposure(6, 17, 11, 9, 6);
    seriestest::appendToSeries(own, master);
    own.UpdateMaster();

    ASSERT_TRUE(own.CalcHDR(true));
    EXPECT_EQ(0, std::memcmp(own.m_pImage, master->m_pImage, size_t(17) * 11 * 6));
    EXPECT_EQ(g_pExposureSeries, &shown);
    EXPECT_EQ(hooks.mergesStarted, 0);
    EXPECT_EQ(hooks.mergesFinished, 0);
}

// With the session in preview mode the full-size pass is left out, but the full-size buffer is
// still allocated and stays zero.
TEST_F(HdrMerge, PreviewModeWritesOnlyThePreview)
{
    exptest::ServiceRecorder recorder(true);
    seriestest::SeriesHooks hooks(recorder);
    CExposureSeries series;
    CExposure *master = makeExposure(4, 30, 20, 15, 10);
    seriestest::appendToSeries(series, master);
    series.UpdateMaster();

    ASSERT_TRUE(series.CalcHDR(true));
    EXPECT_EQ(bufferOf(series.m_pPreviewImage, 15, 10),
              sharpenedCopy(master->m_pPreviewImage, 15, 10, MP_UI_GetExposureSeriesScalingFactor()));
    ASSERT_NE(series.m_pImage, nullptr);
    EXPECT_EQ(bufferOf(series.m_pImage, 30, 20), std::vector<uint16_t>(size_t(30) * 20 * 3, 0));
    // The first switch is for the preview pass, the second restores the session's own flag. A
    // full-size pass would have put a false between them.
    EXPECT_EQ(hooks.previewSwitches, (std::vector<bool>{true, true}));
    // The preview pass is the last one here, so it is the one that reports the four stages.
    EXPECT_EQ(recorder.fractions(3).size(), 4u);
}

// An unforced merge compares the series with its saved snapshot and does nothing when they agree.
TEST_F(HdrMerge, UnforcedMergeRunsOnlyAfterAChange)
{
    exptest::ServiceRecorder recorder(true);
    seriestest::SeriesHooks hooks(recorder);
    CExposureSeries series;
    seriestest::appendToSeries(series, makeExposure(5, 12, 10, 6, 5));
    series.UpdateMaster();
    // Without this snapshot the first unforced call would find nothing to compare with and would
    // merge, as the second call below does.
    series.SaveCalcState();
    // Switched on after the snapshot to show two things: it does not count as a change of the
    // series, and an early return does not leave the panorama mode on.
    MP_UI_SetDeGhostPanorama(1);

    EXPECT_FALSE(series.CalcHDR(false));
    EXPECT_EQ(hooks.mergesStarted, 0);
    EXPECT_EQ(series.m_pPreviewImage, nullptr);
    EXPECT_EQ(MP_UI_GetPanoramaMode(), 0);
    // The first call cleared the snapshot.
    EXPECT_TRUE(series.CalcHDR(false));
    EXPECT_EQ(hooks.mergesStarted, 1);
    // The setting is global, so it is put back for whatever runs next.
    MP_UI_SetDeGhostPanorama(0);
}

TEST_F(HdrMerge, DeGhostPanoramaSwitchesThePanoramaModeForTheMerge)
{
    exptest::ServiceRecorder recorder(true);
    seriestest::SeriesHooks hooks(recorder);
    // -1 is neither off nor on, so a hook that never ran cannot pass for a valid reading.
    int panoramaDuring = -1;
    int runningDuring = -1;
    // Both values have to be sampled from inside the merge, because they are back to 0 by the time
    // CalcHDR returns.
    hooks.onMergeStarted = [&] {
        panoramaDuring = MP_UI_GetPanoramaMode();
        runningDuring = MP_UI_GetCalculationRunning();
    };
    CExposureSeries series;
    seriestest::appendToSeries(series, makeExposure(6, 12, 10, 6, 5));
    series.UpdateMaster();

    MP_UI_SetDeGhostPanorama(1);
    ASSERT_TRUE(series.CalcHDR(true));
    EXPECT_EQ(panoramaDuring, 1);
    EXPECT_EQ(runningDuring, 1);
    EXPECT_EQ(MP_UI_GetPanoramaMode(), 0);
    EXPECT_EQ(MP_UI_GetCalculationRunning(), 0);

    // The second merge overwrites the earlier 1 in panoramaDuring, which proves the mode follows
    // the setting each time.
    MP_UI_SetDeGhostPanorama(0);
    ASSERT_TRUE(series.CalcHDR(true));
    EXPECT_EQ(panoramaDuring, 0);
}

// A series of three still yields a fusion record with a single entry. The cases fix which exposure
// supplies it: the active master, otherwise the first active exposure.
TEST_F(HdrMerge, FusionRecordTakesTheMasterOfALargerBatchSeries)
{
    exptest::ServiceRecorder recorder(true);
    struct Case
    {
        // The last case has a master that is inactive: index 2 is passed over and exposure 0, the
        // first active one, is used.
        int master;           // index in the sorted series, -1 none
        bool active[3];
        int expectedEntry;    // exposure whose preview is the record's one entry
    };
    const Case cases[] = {
        {1, {true, true, true}, 1},    // the master takes the entry
        {2, {true, true, true}, 2},
        {-1, {true, true, true}, 0},   // no master: the first active exposure
        {-1, {false, true, true}, 1},
        {2, {true, true, false}, 0},   // an inactive master takes no entry
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "master " << c.master);
        CExposureSeries series;
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(series.AddExposureDirect(makeExposure(i, 10, 8, 5, 4, 0.2f + 0.25f * i)));
        // Flags and master pointer are set by hand, and in agreement with each other, because the
        // cases include states such as no master at all that UpdateMaster is not asked to produce
        // here.
        for (int i = 0; i < 3; ++i) {
            series.m_exposures[i]->m_bActive = c.active[i];
            series.m_exposures[i]->m_bMaster = i == c.master;
        }
        series.m_pMaster = c.master >= 0 ? series.m_exposures[c.master] : nullptr;
        SFusionData data;
        // True selects the preview buffers and the preview size, 5 x 4. The return value is the
        // number of entries filled.
        EXPECT_EQ(series.FillFusionData(&data, true), 1);
        const CExposure *e = series.m_exposures[c.expectedEntry];
        EXPECT_EQ(data.image[0], e->m_pPreviewImage);
        EXPECT_EQ(data.weightMap[0], e->m_pPreviewWeightMap);
        EXPECT_EQ(data.deghostMap[0], e->m_pPreviewDeGhostMap);
        EXPECT_EQ(data.reference, e->m_pPreviewImage);
        EXPECT_FLOAT_EQ(data.avgLuminance[0], e->m_fAvgLuminance);
        EXPECT_EQ(data.width, 5);
        EXPECT_EQ(data.height, 4);

        // The same record is filled again for the full-size pass: the reference moves to the full
        // image and the scaling becomes 1, since nothing is reduced.
        EXPECT_EQ(series.FillFusionData(&data, false), 1);
        EXPECT_EQ(data.reference, e->m_pImage);
        EXPECT_FLOAT_EQ(data.previewScaling, 1.0f);

        // The merge copies that exposure.
        recorder.setPreviewMode(false);
        ASSERT_TRUE(series.CalcHDR(true));
        EXPECT_EQ(0, std::memcmp(series.m_pImage, e->m_pImage, size_t(10) * 8 * 6));
        recorder.setPreviewMode(true);
    }
}

// A merge with nothing active must stop before it allocates buffers or notifies the window, and
// must say why.
TEST_F(HdrMerge, SeriesWithoutAnActiveExposureIsSkippedWithAReport)
{
    exptest::ServiceRecorder recorder(true);
    seriestest::SeriesHooks hooks(recorder);
    CExposureSeries series;
    CExposure *e = makeExposure(7, 12, 10, 6, 5);
    seriestest::appendToSeries(series, e);
    series.UpdateMaster();
    // Deactivated only after UpdateMaster, so the series has a master that cannot be used, not one
    // that is missing.
    e->m_bActive = false;

    EXPECT_FALSE(series.CalcHDR(true));
    EXPECT_EQ(series.m_pImage, nullptr);
    EXPECT_EQ(series.m_pPreviewImage, nullptr);
    EXPECT_EQ(hooks.mergesStarted, 0);
    EXPECT_EQ(recorder.texts(2), QStringList{QStringLiteral("Die Belichtungsreihe enthält kein aktives Bild.")});

    // An empty series too.
    CExposureSeries empty;
    EXPECT_FALSE(empty.CalcHDR(true));
}

// Each working buffer is checked for itself: one that exists is reused, one that is missing is
// allocated.
TEST_F(HdrMerge, EachMissingWorkingBufferIsAllocated)
{
    exptest::ServiceRecorder recorder(false);
    seriestest::SeriesHooks hooks(recorder);
    CExposureSeries series;
    CExposure *master = makeExposure(8, 16, 12, 8, 6);
    seriestest::appendToSeries(series, master);
    series.UpdateMaster();
    // A preview buffer exists, the full one does not.
    series.m_pPreviewImage = static_cast<uint16_t *>(std::calloc(size_t(8) * 6, 6));
    uint16_t *keptPreview = series.m_pPreviewImage;

    ASSERT_TRUE(series.CalcHDR(true));
    ASSERT_NE(series.m_pImage, nullptr);
    // The same address shows that the merge wrote into the existing block and did not replace it.
    EXPECT_EQ(series.m_pPreviewImage, keptPreview);
    EXPECT_EQ(0, std::memcmp(series.m_pImage, master->m_pImage, size_t(16) * 12 * 6));
}

// An owner that gives the exposures up: the full-size merge of a single
// exposure takes its image, the bytes a copy would have; a series of two
// copies as always and leaves every exposure its image.
TEST_F(HdrMerge, AGivenUpSingleExposureBecomesTheFullSizeImage)
{
    exptest::ServiceRecorder recorder(false);
    seriestest::SeriesHooks hooks(recorder);
    struct Case
    {
        const char *name;
        int exposures;
        bool givenUp;
        // True when the series is expected to take over the exposure's own block instead of
        // copying it.
        bool taken;
    };
    for (const Case &c : {Case{"single, given up", 1, true, true}, Case{"single, kept", 1, false, false},
                          Case{"two, given up", 2, true, false}}) {
        SCOPED_TRACE(c.name);
        CExposureSeries series(CExposureSeries::Detached::Series);
        for (int k = 0; k < c.exposures; ++k)
            seriestest::appendToSeries(series, makeExposure(10 + k, 19, 13, 10, 7));
        series.UpdateMaster();
        CExposure *master = series.m_pMaster;
        ASSERT_NE(master, nullptr);
        // Being given up is necessary but not sufficient: the third case sets it as well, and its
        // two exposures still force a copy.
        series.m_bMergeMayTakeExposure = c.givenUp;
        // Saved before the merge, because afterwards the master may no longer have an image to
        // compare with.
        const std::vector<uint16_t> pixels = bufferOf(master->m_pImage, 19, 13);
        // Remembering the address is the only way to tell a takeover from a copy, since the pixels
        // are equal in both.
        const uint16_t *own = master->m_pImage;

        ASSERT_TRUE(series.CalcHDR(true));
        ASSERT_NE(series.m_pImage, nullptr);
        EXPECT_EQ(bufferOf(series.m_pImage, 19, 13), pixels);
        EXPECT_EQ(series.m_pImage == own, c.taken);
        // After a takeover the exposure's pointer has to be null, so that the block has one owner
        // and not two.
        EXPECT_EQ(master->m_pImage, c.taken ? nullptr : own);
        // Only the full image is ever taken. The exposure keeps its preview, which is still
        // readable here and serves as the source of the expected result.
        EXPECT_EQ(bufferOf(series.m_pPreviewImage, 10, 7),
                  sharpenedCopy(master->m_pPreviewImage, 10, 7, MP_UI_GetExposureSeriesScalingFactor()));
    }
}

// The merge's fresh buffers come uncleared while its passes copy into every
// byte; a copy an abort kept from running (its pool tasks do not run) leaves
// them black, never what the blocks held before.
TEST_F(HdrMerge, AnAbortedCopyLeavesBlackBuffers)
{
    exptest::ServiceRecorder recorder(false);
    seriestest::SeriesHooks hooks(recorder);
    CExposureSeries series(CExposureSeries::Detached::Series);
    seriestest::appendToSeries(series, makeExposure(10, 19, 13, 10, 7));
    series.UpdateMaster();
    ASSERT_NE(series.m_pMaster, nullptr);
    // Fresh blocks come filled with a pattern, as reused ones would.
    mallopt(M_PERTURB, 0x5a);
    // Set before the merge starts, so the copy tasks find the abort already raised.
    MP_UI_SetAbort(1);
    series.CalcHDR(true);
    MP_UI_SetAbort(0);
    // Both the abort flag and the fill pattern act on the whole process and must be reset before
    // other tests allocate or calculate.
    mallopt(M_PERTURB, 0);
    const auto black = [](const std::vector<uint16_t> &v) {
        return std::all_of(v.begin(), v.end(), [](uint16_t x) { return x == 0; });
    };
    // An aborted merge may end with or without buffers. Only the contents of those that exist are
    // pinned.
    if (series.m_pImage)
        EXPECT_TRUE(black(bufferOf(series.m_pImage, 19, 13)));
    if (series.m_pPreviewImage)
        EXPECT_TRUE(black(bufferOf(series.m_pPreviewImage, 10, 7)));
}

TEST_F(HdrMerge, OutOfMemoryStopsTheMergeAndKeepsTheSeries)
{
#ifdef TV_UNDER_ASAN
    GTEST_SKIP() << "the sanitizer's allocator refuses impossible sizes by ending the process";
#endif
    exptest::ServiceRecorder recorder(false);
    seriestest::SeriesHooks hooks(recorder);
    CExposureSeries series;
    CExposure *master = makeExposure(9, 16, 12, 8, 6);
    seriestest::appendToSeries(series, master);
    series.UpdateMaster();
    // Taken before the failing merge to prove afterwards that the exposure's pixels were not
    // touched.
    const std::vector<uint16_t> before = bufferOf(master->m_pImage, 16, 12);
    // A full size no address space can hold.
    series.m_iWidth = 1 << 24;
    series.m_iHeight = 1 << 24;

    EXPECT_FALSE(series.CalcHDR(true));
    EXPECT_EQ(series.m_pImage, nullptr);
    EXPECT_TRUE(recorder.texts(2).contains(QStringLiteral("Es steht nicht genug Arbeitsspeicher zur Verfügung.")));
    ASSERT_EQ(series.m_exposures.size(), 1);
    EXPECT_EQ(bufferOf(master->m_pImage, 16, 12), before);
    // The failure path has to undo the same state as a successful merge: the preview flag is back
    // and no calculation is marked as running. Only the finish notification is left out.
    EXPECT_FALSE(ExposurePreviewMode());
    EXPECT_EQ(MP_UI_GetCalculationRunning(), 0);
    EXPECT_EQ(hooks.mergesFinished, 0);
}

// ---- Float fusion --------------------------------------------------------------------

class FloatFusion : public HdrMerge
{
protected:
    // Overriding hides the base version, so it is called explicitly, and first, because it
    // initialises the engine. The table computed next is global and is what the fusion uses to
    // turn a correction into a weight change.
    void SetUp() override
    {
        HdrMerge::SetUp();
        MP_UI_CalcDifferenceCurveTable(1.0f);
    }
};

// One uniform input for the single-entry fusion: the same weight for every pixel, and either a
// varied or a constant picture.
struct FloatCase
{
    const char *name;
    uint16_t weight;
    bool flat;
};

// Expected float image of one entry: the exposure / 65535 stretched between
// the darkest and brightest pixel mean, raised to the gamma.
std::vector<float> expectedFloat(const std::vector<uint16_t> &image, int pixels)
{
    std::vector<float> f(image.size());
    // Start values outside the possible range 0 to 1, so the first pixel mean replaces both.
    float lo = 100000.0f, hi = 0.0f;
    for (int i = 0; i < pixels; ++i) {
        float sum = 0.0f;
        for (int c = 0; c < 3; ++c) {
            f[3 * i + c] = float(image[3 * i + c]) / 65535.0f;
            sum += f[3 * i + c];
        }
        // The range comes from pixel means, not from single channels. A channel darker than the
        // darkest mean thus falls below 0 after the stretch, and one brighter than the brightest
        // mean can exceed 1.
        lo = std::min(lo, sum / 3.0f);
        hi = std::max(hi, sum / 3.0f);
    }
    const float gamma = MP_UI_GetGamma();
    for (float &v : f) {
        // With lo = 0.2 and hi = 0.6 a value of 0.3 becomes 0.25. A flat picture has hi equal to
        // lo; dividing would give no usable number, so its values stay unstretched.
        const float t = hi > lo ? (v - lo) / (hi - lo) : v;
        // Negative values are raised to 0 first, since a negative base with a fractional exponent
        // gives NaN.
        v = std::pow(std::max(t, 0.0f), gamma);
    }
    return f;
}

// With a single entry the weight cancels out, so the expected image is computed without it and
// must hold for weight 65535 and weight 0 alike.
TEST_F(FloatFusion, SingleEntryGivesTheStretchedExposure)
{
    // Index 32768 is the middle of the table and stands for a correction of 0, the value in all
    // the correction maps here.
    ASSERT_EQ(MP_differenceCurveTable[32768], 0);  // no correction adds nothing
    const int w = 5, h = 3;
    const FloatCase cases[] = {
        {"full weight", 65535, false},
        {"zero weight, as allocated", 0, false},  // counts as weight 1
        {"flat picture", 65535, true},           // no range to stretch
        {"flat picture, zero weight", 0, true},
    };
    for (const FloatCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint16_t> image(size_t(w) * h * 3);
        // A flat picture repeats 1000, 2000, 3000 in every pixel. Otherwise the values spread over
        // the 16-bit range and wrap: pixel 14, blue, is 14 * 4111 + 2 * 9001 = 75556, stored as
        // 10020.
        for (int i = 0; i < w * h; ++i)
            for (int k = 0; k < 3; ++k)
                image[3 * i + k] = c.flat ? uint16_t(1000 * (k + 1)) : uint16_t((i * 4111 + k * 9001) % 65536);
        std::vector<uint16_t> weight(size_t(w) * h, c.weight);
        std::vector<int16_t> deghost(size_t(w) * h, 0);
        SFusionData data;
        // Zeroing leaves the entries after the first with null pointers, so only entry 0 describes
        // an exposure.
        std::memset(&data, 0, sizeof(data));
        data.width = w;
        data.height = h;
        data.image[0] = image.data();
        data.weightMap[0] = weight.data();
        data.deghostMap[0] = deghost.data();
        data.floatImage = FreeImage_AllocateT(FIT_RGBF, w, h);
        ASSERT_EQ(MP_UI_CreateHDRFloatImage(&data, 0, h, -1), MP_SUCCESS);
        const std::vector<float> expected = expectedFloat(image, w * h);
        for (int y = 0; y < h; ++y) {
            const FIRGBF *line = reinterpret_cast<const FIRGBF *>(FreeImage_GetScanLine(data.floatImage, h - 1 - y));
            for (int x = 0; x < w; ++x) {
                const float got[3] = {line[x].red, line[x].green, line[x].blue};
                for (int k = 0; k < 3; ++k) {
                    // Catches a division by a zero weight sum or a zero range, whose result a
                    // tolerance check would report less clearly.
                    ASSERT_TRUE(std::isfinite(got[k]));
                    EXPECT_NEAR(got[k], expected[(size_t(y) * w + x) * 3 + k], 1e-5f) << x << "," << y << "," << k;
                }
            }
        }
        FreeImage_Unload(data.floatImage);
    }
}

// The fusion works on a range of rows, so a call must leave the rows outside its range alone.
TEST_F(FloatFusion, OnlyTheGivenRowsAreWritten)
{
    const int w = 4, h = 6;
    std::vector<uint16_t> image(size_t(w) * h * 3);
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = uint16_t(i * 997);
    std::vector<uint16_t> weight(size_t(w) * h, 0);
    std::vector<int16_t> deghost(size_t(w) * h, 0);
    SFusionData data;
    std::memset(&data, 0, sizeof(data));
    data.width = w;
    data.height = h;
    data.image[0] = image.data();
    data.weightMap[0] = weight.data();
    data.deghostMap[0] = deghost.data();
    data.floatImage = FreeImage_AllocateT(FIT_RGBF, w, h);
    for (int y = 0; y < h; ++y) {
        FIRGBF *line = reinterpret_cast<FIRGBF *>(FreeImage_GetScanLine(data.floatImage, h - 1 - y));
        // The marker is negative, which the fusion cannot produce because it raises values to at
        // least 0 before applying the gamma. A pixel that still holds it was not written.
        for (int x = 0; x < w; ++x)
            line[x].red = line[x].green = line[x].blue = -7.0f;
    }
    // The end row is exclusive: 2 and 4 select rows 2 and 3, counted from the top.
    ASSERT_EQ(MP_UI_CreateHDRFloatImage(&data, 2, 4, -1), MP_SUCCESS);
    for (int y = 0; y < h; ++y) {
        const FIRGBF *line = reinterpret_cast<const FIRGBF *>(FreeImage_GetScanLine(data.floatImage, h - 1 - y));
        const bool inside = y >= 2 && y < 4;
        for (int x = 0; x < w; ++x)
            EXPECT_EQ(line[x].red == -7.0f, !inside) << y;
    }
    FreeImage_Unload(data.floatImage);
}

// Every unusable input gets the same error code: no record, no float image, a bitmap of another
// type and a bitmap of another size.
TEST_F(FloatFusion, RefusesWhatItCannotFill)
{
    EXPECT_EQ(MP_UI_CreateHDRFloatImage(nullptr, 0, 1, -1), MP_ZEROPOINTER);
    SFusionData data;
    std::memset(&data, 0, sizeof(data));
    data.width = 4;
    data.height = 4;
    EXPECT_EQ(MP_UI_CreateHDRFloatImage(&data, 0, 4, -1), MP_ZEROPOINTER);  // no float image
    data.floatImage = FreeImage_Allocate(4, 4, 24);                          // not FIT_RGBF
    EXPECT_EQ(MP_UI_CreateHDRFloatImage(&data, 0, 4, -1), MP_ZEROPOINTER);
    FreeImage_Unload(data.floatImage);
    // The type is right this time, but the width is 3 where the record says 4.
    data.floatImage = FreeImage_AllocateT(FIT_RGBF, 3, 4);  // not the record's size
    EXPECT_EQ(MP_UI_CreateHDRFloatImage(&data, 0, 4, -1), MP_ZEROPOINTER);
    FreeImage_Unload(data.floatImage);
}

// `vips stats` of an image: per colour band (vips adds an alpha band to EXR
// files, which is left out) its minimum, maximum and mean.
struct BandStats
{
    double min, max, mean;
};
// Runs the tool with a file as its output and parses that file. Results are appended, so the
// vector must be empty on entry: the final check expects exactly three bands in it.
bool vipsColourStats(const QString &file, const QString &csv, std::vector<BandStats> *bands)
{
    QProcess p;
    p.start(QStringLiteral("vips"), {QStringLiteral("stats"), file, csv});
    // waitForFinished also returns false when the program could not be started, so a missing tool
    // and a timeout after 60 seconds both end here.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return false;
    QFile f(csv);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QStringList rows = QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Row 0 covers all bands, rows 1.. one band each: min, max, sum, sum2, mean, ...
    for (int r = 1; r <= 3 && r < rows.size(); ++r) {
        const QStringList cols = rows[r].split(QLatin1Char('\t'));
        // The mean is in column 4, so a row with fewer than five columns cannot be used.
        if (cols.size() < 5)
            return false;
        bands->push_back({cols[0].toDouble(), cols[1].toDouble(), cols[4].toDouble()});
    }
    return bands->size() == 3;
}

// Follows a photograph through loading, fusion, saving and reloading, then compares the reloaded
// pixels with the exposure they came from.
TEST_F(FloatFusion, RealPhotographBecomesAFiniteExrOfTheSamePicture)
{
    exptest::ServiceRecorder recorder(false);
    seriestest::SeriesHooks hooks(recorder);
    CExposureSeries series;
    VecSExp files(1);
    files[0].path = TestEnv::testDataDir() + QStringLiteral("/brackets/SeaRock/SeaRock2.jpg");
    series.LoadExposures(files);
    ASSERT_EQ(series.m_exposures.size(), 1);
    const CExposure *e = series.m_exposures[0];
    const int w = series.m_iWidth;
    const int h = series.m_iHeight;

    SFusionData data;
    // False asks for the full-size record, whose dimensions must match the float image allocated
    // next; another size would be refused.
    ASSERT_EQ(series.FillFusionData(&data, false), 1);
    data.floatImage = FreeImage_AllocateT(FIT_RGBF, w, h);
    ASSERT_NE(data.floatImage, nullptr);
    ASSERT_EQ(MP_UI_CreateHDRFloatImage(&data, 0, h, 4), MP_SUCCESS);

    const QString dir = TestEnv::makeTempDir(QStringLiteral("float-fusion"));
    const QString path = dir + QStringLiteral("/SeaRock2.exr");
    // EXR_FLOAT keeps full 32-bit values; by default FreeImage stores EXR channels as 16-bit half
    // floats.
    ASSERT_TRUE(QtFreeImage_Save(FIF_EXR, data.floatImage, path, EXR_FLOAT) != 0);
    FreeImage_Unload(data.floatImage);

    // The checks below read the saved file, not the image in memory, so they cover the round trip
    // as well as the fusion.
    FIBITMAP *back = QtFreeImage_Load(FIF_EXR, path, 0);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(FreeImage_GetImageType(back), FIT_RGBF);
    ASSERT_EQ(int(FreeImage_GetWidth(back)), w);
    ASSERT_EQ(int(FreeImage_GetHeight(back)), h);

    // Every value finite and in 0..1 after the stretch; the picture is the
    // photograph's: its linearised luminance follows the source's exactly.
    const float gamma = MP_UI_GetGamma();
    // Running sums for the correlation of source and result, gathered in one pass and in double
    // because squares are added over a whole photograph.
    double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    float lo = 1e9f, hi = -1e9f;
    for (int y = 0; y < h; ++y) {
        const FIRGBF *line = reinterpret_cast<const FIRGBF *>(FreeImage_GetScanLine(back, h - 1 - y));
        for (int x = 0; x < w; ++x) {
            const float v[3] = {line[x].red, line[x].green, line[x].blue};
            double fused = 0.0;
            for (int c = 0; c < 3; ++c) {
                ASSERT_TRUE(std::isfinite(v[c])) << x << "," << y;
                lo = std::min(lo, v[c]);
                hi = std::max(hi, v[c]);
                // The inverse exponent undoes the gamma and leaves the stretched value, which
                // depends linearly on the source. That is why a correlation close to 1 can be
                // expected at all.
                fused += std::pow(double(v[c]), 1.0 / gamma);
            }
            const uint16_t *p = e->m_pImage + (size_t(y) * w + x) * 3;
            const double source = double(p[0]) + double(p[1]) + double(p[2]);
            sx += source;
            sy += fused;
            sxx += source * source;
            syy += fused * fused;
            sxy += source * fused;
        }
    }
    FreeImage_Unload(back);
    EXPECT_GE(lo, 0.0f);
    // The stretch is based on pixel means, so a strongly coloured brightest pixel could push one
    // channel above 1. The bound relies on this photograph's highlights; another picture might
    // need a different one.
    EXPECT_LE(hi, 1.0001f);
    EXPECT_GT(hi, 0.5f);  // a real image, not black
    const double n = double(w) * h;
    // Pearson's correlation written with sums. It ignores offset and scale, so the stretch itself
    // does not lower it, while misplaced rows or mixed-up pixels would.
    const double corr = (n * sxy - sx * sy) / std::sqrt((n * sxx - sx * sx) * (n * syy - sy * sy));
    EXPECT_GT(corr, 0.9999);

    // Placed after the checks that need no external tool, so those run on every machine.
    if (!TestEnv::haveProgram(QStringLiteral("vips")))
        GTEST_SKIP() << "vips not installed";
    std::vector<BandStats> bands;
    ASSERT_TRUE(vipsColourStats(path, dir + QStringLiteral("/stats.csv"), &bands));
    for (const BandStats &b : bands) {
        EXPECT_TRUE(std::isfinite(b.min) && std::isfinite(b.max) && std::isfinite(b.mean));
        EXPECT_GE(b.min, 0.0);
        EXPECT_LE(b.max, 1.0001);
        // A mean well above 0 but below the maximum rules out an image that is black or uniform.
        EXPECT_GT(b.mean, 0.01);
        EXPECT_LT(b.mean, b.max);
    }
}

// ---- Dynamics curve ---------------------------------------------------------------------

TEST(SigmoidCurve, ParametersAtTheEndsAndTheMiddle)
{
    struct Case
    {
        float d, steepness, offset;
    };
    // The offset falls in a straight line as 1.732 - 1.722 * d, which gives 1.732, 0.871 and 0.01.
    // The steepness is the same at both ends and lowest in the middle.
    const Case cases[] = {{0.5f, 0.1f, 1.732f - 0.5f * 1.722f}, {0.0f, 0.8f, 1.732f}, {1.0f, 0.8f, 0.01f}};
    for (const Case &c : cases) {
        float a = 0, b = 0, lo = 0, hi = 0;
        MP_CalcSigmoidParameters(c.d, &a, &b, &lo, &hi);
        EXPECT_NEAR(a, c.steepness, 1e-6f) << c.d;
        EXPECT_NEAR(b, c.offset, 1e-6f) << c.d;
        // The two values are the sigmoid at -5 and +5. For d = 0.5, with steepness 0.1 and offset
        // 0.871, they are about 0.41 and 0.65, so the curve has to be rescaled to cover the full
        // height.
        EXPECT_NEAR(lo, 1.0f / (std::exp(5.0f * a) * b + 1.0f), 1e-6f);
        EXPECT_NEAR(hi, 1.0f / (std::exp(-5.0f * a) * b + 1.0f), 1e-6f);
        EXPECT_LT(lo, hi);
    }
    MP_CalcSigmoidParameters(0.3f, nullptr, nullptr, nullptr, nullptr);  // null outputs are skipped
}

// Measures the filled height of each column and checks that it never falls from left to right,
// from an empty first column to a full last one.
TEST(SigmoidCurve, FilledAreaRisesFromNothingToTheFullHeight)
{
    exptest::initEngine();
    const int background = MP_UI_GetBackgroundColor();
    // The channels of this colour differ, so it cannot be mistaken for one of the fill's greys.
    // The previous colour is global state and is restored after the loop.
    MP_UI_SetBackgroundColor(0x102030);
    // The stride is four pixels longer than the width, which leaves a gap at the end of each row
    // where stray writes can be detected.
    const int w = 236, h = 150, stride = 240;
    for (float d : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        SCOPED_TRACE(d);
        std::vector<uint32_t> argb(size_t(stride) * h, 0x12345678u);
        ASSERT_EQ(MP_UI_DrawSigmoidCurve(argb.data(), w, h, stride, d), 0);
        // Below any possible height, so an empty first column passes the comparison.
        int previous = -1;
        for (int k = 0; k < w; ++k) {
            // Each column has its own grey, growing with its position: column 118 of 236 gives
            // 127.5, cut to 127, so 0xFF7F7F7F.
            const uint32_t grey = 0xFF000000u | uint32_t(int(float(k) / float(w) * 255.0f)) * 0x010101u;
            int filled = 0;
            // Counts from the bottom row upwards and stops at the first pixel that is not this
            // column's grey.
            while (filled < h && argb[size_t(h - 1 - filled) * stride + k] == grey)
                ++filled;
            EXPECT_GE(filled, previous) << k;
            previous = filled;
        }
        EXPECT_EQ(previous, h);  // the right edge is full
        // The left edge holds no fill: background and grid only.
        for (int y = 0; y < h; ++y) {
            // The fill grey of column 0 would be pure black, 0xFF000000, so finding only these two
            // colours proves that nothing was filled.
            const uint32_t v = argb[size_t(y) * stride];
            EXPECT_TRUE(v == 0xFF102030u || v == 0xFF808080u) << y;
        }
        // Pixels between the rows stay as they were.
        for (int y = 0; y < h; ++y)
            for (int x = w; x < stride; ++x)
                ASSERT_EQ(argb[size_t(y) * stride + x], 0x12345678u);
    }
    MP_UI_SetBackgroundColor(background);
    EXPECT_EQ(MP_UI_DrawSigmoidCurve(nullptr, w, h, stride, 0.5f), MP_ZEROPOINTER);
    uint32_t one = 0;
    // The smallest possible image: width and height of 1 leave no distance between first and last
    // pixel, and the call must still succeed.
    EXPECT_EQ(MP_UI_DrawSigmoidCurve(&one, 1, 1, 1, 0.5f), 0);
}

} // namespace
