// The driver frame: stripe and slice rules of the phases, progress cadence,
// combo controls and the masked composition.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core_progress.h"
#include "engine/engine_settings.h"
#include "operators/operator_frame.h"
#include "tests/operators/operator_test_support.h"

namespace {

// Records every [first, end) a phase hands out.
std::mutex g_rangesMutex;
// Workers append from pool threads under g_rangesMutex, so the order of entries depends on
// scheduling. Tests therefore read the list through sortedRanges(), and clear it before each
// further run.
std::vector<std::pair<int, int>> g_ranges;

void recordRange(TaskFuncParams t)
{
    std::lock_guard<std::mutex> lock(g_rangesMutex);
    g_ranges.emplace_back(t.first, t.end);
}

// Reads g_ranges without the lock, so call it only once the run function under test has returned.
// Pairs sort by start, then by end.
std::vector<std::pair<int, int>> sortedRanges()
{
    std::vector<std::pair<int, int>> r = g_ranges;
    std::sort(r.begin(), r.end());
    return r;
}

// Has no mutex, unlike g_ranges: it relies on progress being reported from one thread, and its
// order is itself checked.
std::vector<std::pair<int, float>> g_reports;
void recordProgress(int stage, float fraction)
{
    g_reports.emplace_back(stage, fraction);
}

class OperatorFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_ranges.clear();
        g_reports.clear();
    }
    // Callback, progress range and thread count are process-wide. Left set, recordProgress would
    // go on collecting during later tests, and stripe counts there would depend on which test ran
    // before.
    void TearDown() override
    {
        MP_SetCoreServices({});
        MP_SetProgressRange(-1, 0.0f, 0.0f);
        MP_SetThreadCountInternal(4);
    }
    TaskFuncParams tfp{};
};

// Every row exactly once, no empty stripe submitted.
void expectCover(const std::vector<std::pair<int, int>> &r, int height)
{
    // The list must be sorted by start. next is the first row not yet covered: a gap or an overlap
    // shows as s.first != next, a missing tail as next != height.
    int next = 0;
    for (const auto &s : r) {
        EXPECT_EQ(s.first, next);
        EXPECT_LT(s.first, s.second);
        next = s.second;
    }
    EXPECT_EQ(next, height);
}

TEST_F(OperatorFrameTest, BandedRowsCoverEveryRowOnce)
{
    // The counts fit max(1, h / (64 T)) bands in whole numbers, each cut into T stripes, less the
    // empty ones. For T = 3, h = 1000 that is 1000 / 192 = 5 bands and 15 stripes; for T = 8, h =
    // 5 it is one band of 8 stripes, of which 5 hold a row.
    const struct { int threads, height; size_t stripes; } cases[] = {
        {1, 450, 7},      // 7 bands of one stripe, the last ending at 450
        {8, 5, 5},        // fewer rows than stripes: empty stripes skipped
        {8, 511, 8},      // below 64 T: one band
        {8, 513, 8 * 1},  // 64 T + 1: still one band
        {3, 1000, 15},    // 5 bands of 3
        {1, 1, 1},
    };
    for (const auto &c : cases) {
        // The thread count decides both the number of bands and the stripes in each, so it has to
        // be set before the run.
        MP_SetThreadCountInternal(c.threads);
        g_ranges.clear();
        MP_OP_RunBandedRows(recordRange, tfp, c.height, MP_PROGRESS_NEVER);
        const auto r = sortedRanges();
        SCOPED_TRACE(testing::Message() << "T=" << c.threads << " h=" << c.height);
        EXPECT_EQ(r.size(), c.stripes);
        expectCover(r, c.height);
    }
}

TEST_F(OperatorFrameTest, BandedStripeEndsFollowTheExactFormula)
{
    // T = 2, h = 300: B = 2, n = 2: ends floor(k * 300 / 4) = 75, 150, 225, 300.
    MP_SetThreadCountInternal(2);
    MP_OP_RunBandedRows(recordRange, tfp, 300, MP_PROGRESS_NEVER);
    const std::vector<std::pair<int, int>> want = {{0, 75}, {75, 150}, {150, 225}, {225, 300}};
    EXPECT_EQ(sortedRanges(), want);
}

TEST_F(OperatorFrameTest, EmptyImageRunsNoWorker)
{
    // With no rows the worker must not be called at all, not even with the range [0, 0), whichever
    // cadence is asked for.
    MP_OP_RunBandedRows(recordRange, tfp, 0, MP_PROGRESS_EVERY_BAND);
    MP_OP_RunRows(recordRange, tfp, 0);
    EXPECT_TRUE(g_ranges.empty());
}

TEST_F(OperatorFrameTest, RowsWithoutBandsUseOneStripePerThread)
{
    MP_SetThreadCountInternal(4);
    MP_OP_RunRows(recordRange, tfp, 10);  // ends trunc(k * 10 / 4) = 2, 5, 7, 10
    const std::vector<std::pair<int, int>> want = {{0, 2}, {2, 5}, {5, 7}, {7, 10}};
    EXPECT_EQ(sortedRanges(), want);
    g_ranges.clear();
    // The ends are trunc(k * 3 / 4) = 0, 1, 2, 3, so the first stripe [0, 0) is the one dropped.
    MP_OP_RunRows(recordRange, tfp, 3);   // one stripe is empty and skipped
    EXPECT_EQ(sortedRanges().size(), 3u);
    expectCover(sortedRanges(), 3);
}

TEST_F(OperatorFrameTest, TableSlicesMeetWithoutGaps)
{
    // Without a length argument the table has 65536 entries. The ends are trunc(k * 65536 / 3);
    // the last slice takes the remainder and is one entry longer than the others.
    MP_SetThreadCountInternal(3);
    MP_OP_RunTable(recordRange, tfp);
    const std::vector<std::pair<int, int>> want = {{0, 21845}, {21845, 43690}, {43690, 65536}};
    EXPECT_EQ(sortedRanges(), want);
}

TEST_F(OperatorFrameTest, TableSubmitsEverySliceEvenEmptyOnes)
{
    MP_SetThreadCountInternal(8);
    // Eight slices share three entries, so at least five are empty and still reach the worker,
    // which must accept first == end. expectCover() would reject those, hence the plain sum of
    // lengths.
    MP_OP_RunTable(recordRange, tfp, 3);
    const auto r = sortedRanges();
    EXPECT_EQ(r.size(), 8u);
    int covered = 0;
    for (const auto &s : r)
        covered += s.second - s.first;
    EXPECT_EQ(covered, 3);
}

TEST_F(OperatorFrameTest, KernelTableSlicesHoldEachRowOnce)
{
    // A kernel table runs from -m to m, 2m + 1 rows in all. The cases include a single row (m = 0)
    // and fewer rows than threads (m = 1 gives 3 rows for 8 threads).
    const struct { int threads, m; } cases[] = {{4, 10}, {8, 1}, {3, 0}, {1, 500}, {8, 500}};
    for (const auto &c : cases) {
        MP_SetThreadCountInternal(c.threads);
        g_ranges.clear();
        MP_OP_RunKernelTable(recordRange, tfp, c.m);
        const auto r = sortedRanges();
        SCOPED_TRACE(testing::Message() << "T=" << c.threads << " m=" << c.m);
        // Because the end belongs to the slice, the next one starts at end + 1 and a slice of one
        // row has first == end. An empty slice would have its end below its start and fail the
        // check. For m = 1 next runs from -1 up to 2.
        int next = -c.m;
        for (const auto &s : r) {  // both ends included
            EXPECT_EQ(s.first, next);
            EXPECT_LE(s.first, s.second);
            next = s.second + 1;
        }
        EXPECT_EQ(next, c.m + 1);
    }
}

TEST_F(OperatorFrameTest, ProgressCadence)
{
    // One thread makes each band a single stripe, so the reported fraction depends on the band
    // ends alone.
    MP_SetThreadCountInternal(1);
    MP_SetCoreServices({recordProgress});
    // Stage 7, offset 0.25, span 0.5: a report is end / height * 0.5 + 0.25. Band 0 gives 64 / 450
    // * 0.5 + 0.25 = 0.321, the last band 0.75.
    MP_SetProgressRange(7, 0.25f, 0.5f);
    // h = 450, T = 1: 7 bands ending at floor(k * 450 / 7).
    const int ends[7] = {64, 128, 192, 257, 321, 385, 450};
    const struct { MP_ProgressCadence cadence; std::vector<int> bands; } cases[] = {
        {MP_PROGRESS_EVERY_BAND, {0, 1, 2, 3, 4, 5, 6}},
        {MP_PROGRESS_EVERY_4TH, {0, 4}},
        {MP_PROGRESS_EVERY_8TH, {0}},
        {MP_PROGRESS_NEVER, {}},
    };
    // The slower cadences count from band 0 and add no closing report: with every 4th band the
    // last value comes from band 4 (row 257 of 450), not from the end of the range.
    for (const auto &c : cases) {
        g_reports.clear();
        MP_OP_RunBandedRows(recordRange, tfp, 450, c.cadence);
        ASSERT_EQ(g_reports.size(), c.bands.size());
        for (size_t k = 0; k < c.bands.size(); ++k) {
            EXPECT_EQ(g_reports[k].first, 7);
            EXPECT_FLOAT_EQ(g_reports[k].second, float(ends[c.bands[k]]) / 450.0f * 0.5f + 0.25f);
        }
    }
}

// Column ranges travel in i0 / i1 and every worker takes all rows; the band
// count comes from the height, the ends from the width.
std::vector<std::pair<int, int>> g_columns;
// SetUp() does not clear g_columns, so a test that reads it has to clear it before its run.
void recordColumns(TaskFuncParams t)
{
    std::lock_guard<std::mutex> lock(g_rangesMutex);
    g_columns.emplace_back(t.i0, t.i1);
    EXPECT_EQ(t.first, 0);
    EXPECT_GT(t.end, 0);
}

TEST_F(OperatorFrameTest, BandedColumnsCoverEveryColumnOnce)
{
    // For 5 x 2000 with T = 8 the height gives 2000 / 512 = 3 bands, so 24 stripes share 5 columns
    // and 19 of them are skipped.
    const struct { int threads, width, height; size_t stripes; } cases[] = {
        {2, 300, 300, 4},   // B = 2: ends 75, 150, 225, 300
        {8, 5, 2000, 5},    // fewer columns than stripes: empty ones skipped
        {3, 1001, 1000, 15}, // 5 bands of 3
        {1, 1, 1, 1},
        {4, 997, 100, 4},    // one band
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "T=" << c.threads << " " << c.width << "x" << c.height);
        MP_SetThreadCountInternal(c.threads);
        g_columns.clear();
        MP_OP_RunBandedColumns(recordColumns, tfp, c.width, c.height, MP_PROGRESS_NEVER);
        std::vector<std::pair<int, int>> r = g_columns;
        std::sort(r.begin(), r.end());
        EXPECT_EQ(r.size(), c.stripes);
        expectCover(r, c.width);
    }
    MP_SetThreadCountInternal(2);
    g_columns.clear();
    MP_OP_RunBandedColumns(recordColumns, tfp, 300, 300, MP_PROGRESS_NEVER);
    std::sort(g_columns.begin(), g_columns.end());
    const std::vector<std::pair<int, int>> want = {{0, 75}, {75, 150}, {150, 225}, {225, 300}};
    EXPECT_EQ(g_columns, want);
}

TEST_F(OperatorFrameTest, BandedColumnsReportTheEndColumnOverTheWidth)
{
    MP_SetThreadCountInternal(1);
    MP_SetCoreServices({recordProgress});
    // Offset 0 and span 1 leave the fraction unscaled. Ten bands over 100 columns end at 10, 20,
    // ..., 100, so bands 0 and 8 report columns 10 and 90.
    MP_SetProgressRange(3, 0.0f, 1.0f);
    // h = 640, T = 1: 10 bands; every 8th reports (bands 0 and 8).
    MP_OP_RunBandedColumns(recordColumns, tfp, 100, 640, MP_PROGRESS_EVERY_8TH);
    ASSERT_EQ(g_reports.size(), 2u);
    EXPECT_FLOAT_EQ(g_reports[0].second, 10.0f / 100.0f);
    EXPECT_FLOAT_EQ(g_reports[1].second, 90.0f / 100.0f);
}

// The column bands of the patch operators: every pixel once, in pieces of
// whole tiles of rows; progress after each band, in order, on the calling
// thread; an abort runs nothing.
struct PixelCover
{
    int width = 0, height = 0, tileRows = 1;
    std::vector<std::atomic<int>> hits;
    // Set by the workers and checked after the run; atomic because several pieces may find a
    // violation at once.
    std::atomic<bool> splitTile{false}, wrongI4{false};
};
// Points to a local of the running test, the only way for the worker to reach it. Set it before
// the run and clear it before that local goes out of scope.
PixelCover *g_pixels = nullptr;

void coverPixels(TaskFuncParams t)
{
    PixelCover &c = *g_pixels;
    // A piece starts on a tile boundary and ends on one, or at the bottom of the image. With 37
    // rows and tiles of 16 it may end at 16, 32 or 37, but not at 24.
    if (t.first % c.tileRows != 0 || (t.end % c.tileRows != 0 && t.end != c.height))
        c.splitTile = true;
    if (t.i4 != 1)
        c.wrongI4 = true;
    // Counting instead of marking tells the two errors apart: a pixel left out stays 0, one handed
    // out twice becomes 2.
    for (int y = t.first; y < t.end; ++y)
        for (int x = t.i0; x < t.i1; ++x)
            c.hits[size_t(y) * size_t(c.width) + size_t(x)].fetch_add(1);
}

TEST_F(OperatorFrameTest, ColumnBandsCoverEveryPixelOnceInWholeTiles)
{
    const struct { int threads, width, height, bands, tileRows; } cases[] = {
        {4, 1000, 300, 3, 16},
        {8, 5, 37, 1, 16},     // fewer columns than runs, rows not a whole tile
        {3, 701, 9, 2, 4},     // fewer tiles than row pieces
        {1, 1, 1, 1, 16},
        {2, 130, 64, 7, 8},    // narrow bands
        {2, 3, 16, 5, 16},     // more bands than columns: empty ones report too
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "T=" << c.threads << " " << c.width << "x" << c.height << " B="
                                        << c.bands);
        MP_SetThreadCountInternal(c.threads);
        PixelCover cover;
        cover.width = c.width;
        cover.height = c.height;
        cover.tileRows = c.tileRows;
        // Atomics can be neither copied nor moved, so the vector cannot be resized; a new one with
        // zeroed counters is moved in whole.
        cover.hits = std::vector<std::atomic<int>>(size_t(c.width) * size_t(c.height));
        g_pixels = &cover;
        MP_SetCoreServices({recordProgress});
        MP_SetProgressRange(5, 0.0f, 1.0f);
        g_reports.clear();
        MP_OP_RunColumnBands(coverPixels, tfp, c.width, c.height, c.bands, c.tileRows);
        g_pixels = nullptr;
        for (size_t i = 0; i < cover.hits.size(); ++i)
            ASSERT_EQ(cover.hits[i].load(), 1) << "pixel " << i;
        EXPECT_FALSE(cover.splitTile.load());
        EXPECT_FALSE(cover.wrongI4.load());
        ASSERT_EQ(int(g_reports.size()), c.bands);
        // Progress counts finished bands here, not columns: three bands report 1/3, 2/3 and 1, and
        // a band without columns counts like the others.
        for (int b = 0; b < c.bands; ++b)
            EXPECT_FLOAT_EQ(g_reports[size_t(b)].second, float(b + 1) / float(c.bands));
    }

    MP_SetThreadCountInternal(4);
    PixelCover aborted;
    aborted.width = 64;
    aborted.height = 64;
    aborted.tileRows = 16;
    aborted.hits = std::vector<std::atomic<int>>(64 * 64);
    g_pixels = &aborted;
    MP_UI_SetAbort(1);
    MP_OP_RunColumnBands(coverPixels, tfp, 64, 64, 2, 16);
    // The abort flag is global and TearDown() does not touch it; left at 1 it would stop the runs
    // of later tests.
    MP_UI_SetAbort(0);
    g_pixels = nullptr;
    for (const std::atomic<int> &h : aborted.hits)
        ASSERT_EQ(h.load(), 0);
}

TEST_F(OperatorFrameTest, ComboControls)
{
    Params p = optest::makeRecord(1, 1);
    const int comboRow = 4;  // any row the caller names
    // The mode is cut towards zero (3.9 to 3, -2.5 to -2) and the opacity is the control divided
    // by 100. Masked composition is chosen for a mode above 0, an opacity below 1, or areas. NaN
    // and 1e12 do not fit an int, so they must be caught before the cast and become mode 0.
    const struct { float m, o; int mode; float opacity; bool masked; } cases[] = {
        {0.0f, 100.0f, 0, 1.0f, false},
        {3.9f, 100.0f, 3, 1.0f, true},
        {0.0f, 50.0f, 0, 0.5f, true},
        {0.0f, 0.0f, 0, 0.0f, true},
        {0.0f, 150.0f, 0, 1.5f, false},  // above 1 with mode 0 and no areas: plain
        {-2.5f, 100.0f, -2, 1.0f, false},
        {NAN, 100.0f, 0, 1.0f, false},   // never reaches an undefined conversion
        {1e12f, 100.0f, 0, 1.0f, false},
    };
    for (const auto &c : cases) {
        p.p[comboRow][0] = c.m;
        p.p[comboRow][1] = c.o;
        // Neither start value is an expected result, so an output MP_OP_ReadCombo leaves unwritten
        // fails the checks.
        int mode = -99;
        float opacity = -1.0f;
        MP_OP_ReadCombo(&p, comboRow, &mode, &opacity);
        EXPECT_EQ(mode, c.mode) << c.m;
        EXPECT_FLOAT_EQ(opacity, c.opacity);
        EXPECT_EQ(MP_OP_UseMasked(mode, opacity, &p), c.masked) << c.m << " " << c.o;
    }
    p.p[comboRow][0] = 0.0f;
    p.p[comboRow][1] = 100.0f;
    // Areas alone are enough: mode 0 at full opacity was plain in the loop above and is masked
    // now.
    p.geometry_needed = 1;
    EXPECT_TRUE(MP_OP_UseMasked(0, 1.0f, &p));
}

TEST_F(OperatorFrameTest, MaskedCompositionMixesByOpacity)
{
    Params p = optest::makeRecord(2, 2);
    SMTLaunchBlock b{2, 2, nullptr, nullptr, 0, 1.0f};
    const float o[3] = {0.2f, 0.4f, 0.6f};
    // The second and third channels lie outside 0..1 on purpose, to show the clamp at both ends.
    const float e[3] = {0.8f, 1.4f, -0.2f};
    float c[3];
    MP_OP_ComposeMasked(c, o, e, 0, 0, b, &p);  // full effect, clamped
    EXPECT_FLOAT_EQ(c[0], 0.8f);
    EXPECT_FLOAT_EQ(c[1], 1.0f);
    EXPECT_FLOAT_EQ(c[2], 0.0f);
    b.opacity = 0.0f;  // the original
    MP_OP_ComposeMasked(c, o, e, 1, 1, b, &p);
    for (int k = 0; k < 3; ++k)
        EXPECT_FLOAT_EQ(c[k], o[k]);
    // Halfway between original and effect: 0.2 + (0.8 - 0.2) * 0.5 = 0.5.
    b.opacity = 0.5f;
    MP_OP_ComposeMasked(c, o, e, 1, 0, b, &p);
    EXPECT_FLOAT_EQ(c[0], 0.5f);
}

} // namespace
