// Task dispatch on the worker threads: the stripe and band rules cover every
// row exactly once, bands wait before their callback, the abort flag stops
// queuing, the in-order wait reports each finished task, the pending list
// holds any number of tasks, and the work still runs when no worker thread
// can be started.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QMutex>
#include <QMutexLocker>
#include <QSemaphore>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "engine/engine_settings.h"
#include "engine/thread_pool.h"
#include "tests/engine/engine_test_support.h"
#include "tests/support/without_threads.h"

namespace {

// What the recording worker writes: one counter per row and every piece.
struct Coverage
{
    explicit Coverage(int h) : rows(new std::atomic<int>[size_t(h > 0 ? h : 1)]), height(h)
    {
        for (int i = 0; i < (h > 0 ? h : 1); ++i)
            rows[i] = 0;
    }
    std::unique_ptr<std::atomic<int>[]> rows;
    int height;
    QMutex mutex;
    std::vector<std::pair<int, int>> pieces;
    std::vector<TaskFuncParams> records;
};

void recordRows(TaskFuncParams tfp)
{
    auto *c = static_cast<Coverage *>(tfp.work);
    for (int y = tfp.first; y < tfp.end; ++y)
        c->rows[y].fetch_add(1);
    QMutexLocker lock(&c->mutex);
    c->pieces.emplace_back(tfp.first, tfp.end);
    c->records.push_back(tfp);
}

class ThreadPoolTest : public ::testing::Test
{
protected:
    void SetUp() override { MP_UI_SetAbort(0); }
    void TearDown() override
    {
        MP_UI_SetAbort(0);
        MP_MT_WaitForTasks();
    }
    ThreadCountGuard m_savedThreads;
};

TaskFuncParams recordFor(Coverage &c)
{
    TaskFuncParams tfp{};
    tfp.i0 = 11;
    tfp.i1 = -3;
    tfp.i4 = 4;
    tfp.i5 = 5;
    tfp.work = &c;
    return tfp;
}

void expectEachRowOnce(const Coverage &c, const char *what)
{
    for (int y = 0; y < c.height; ++y)
        ASSERT_EQ(c.rows[y].load(), 1) << what << ": row " << y << " of " << c.height;
    for (const auto &p : c.pieces)
        EXPECT_LT(p.first, p.second) << what << ": an empty piece was queued";
}

// Band callback state: the coverage at the time of each call.
Coverage *g_bandCoverage = nullptr;
std::vector<std::pair<int, int>> g_bandCalls;
bool g_bandSawUnfinishedRow = false;
bool g_bandSawRowBeyondEnd = false;

void onBandCheck(int band, int end, int h)
{
    g_bandCalls.emplace_back(band, end);
    EXPECT_EQ(h, g_bandCoverage->height);
    // The band's wait comes before the callback: rows below end are done and
    // nothing beyond them has been touched.
    for (int y = 0; y < g_bandCoverage->height; ++y) {
        const int n = g_bandCoverage->rows[y].load();
        if (y < end && n != 1)
            g_bandSawUnfinishedRow = true;
        if (y >= end && n != 0)
            g_bandSawRowBeyondEnd = true;
    }
}

struct CoverCase
{
    int height;
    int threads;
    int bands;  // the band count the rule gives
};

class ThreadPoolCoverage : public ThreadPoolTest, public ::testing::WithParamInterface<CoverCase>
{
};

TEST_P(ThreadPoolCoverage, StripesCoverEveryRowOnce)
{
    const CoverCase tc = GetParam();
    MP_SetThreadCountInternal(tc.threads);
    Coverage c(tc.height);
    MP_MT_RunStripes(recordRows, recordFor(c), tc.height);
    EXPECT_EQ(MP_MT_PendingTaskCount(), 0);
    expectEachRowOnce(c, "stripes");
    EXPECT_LE(int(c.pieces.size()), tc.threads);
    if (tc.height == 0) {
        EXPECT_TRUE(c.pieces.empty());
    }
    // Every piece carries the launcher's other fields unchanged.
    for (const TaskFuncParams &r : c.records) {
        EXPECT_EQ(r.i0, 11);
        EXPECT_EQ(r.i1, -3);
        EXPECT_EQ(r.i4, 4);
        EXPECT_EQ(r.i5, 5);
        EXPECT_EQ(r.work, &c);
        EXPECT_EQ(r.params, nullptr);
    }
}

TEST_P(ThreadPoolCoverage, BandsCoverEveryRowOnceAndWaitPerBand)
{
    const CoverCase tc = GetParam();
    MP_SetThreadCountInternal(tc.threads);
    EXPECT_EQ(MP_MT_BandCount(tc.height), tc.bands);

    Coverage c(tc.height);
    g_bandCoverage = &c;
    g_bandCalls.clear();
    g_bandSawUnfinishedRow = false;
    g_bandSawRowBeyondEnd = false;
    MP_MT_RunBanded(recordRows, recordFor(c), tc.height, onBandCheck);
    g_bandCoverage = nullptr;

    EXPECT_EQ(MP_MT_PendingTaskCount(), 0);
    expectEachRowOnce(c, "bands");
    EXPECT_LE(int(c.pieces.size()), tc.threads * tc.bands);
    EXPECT_FALSE(g_bandSawUnfinishedRow);
    EXPECT_FALSE(g_bandSawRowBeyondEnd);
    ASSERT_EQ(int(g_bandCalls.size()), tc.bands);
    for (int j = 0; j < tc.bands; ++j) {
        EXPECT_EQ(g_bandCalls[j].first, j);
        if (j > 0) {
            EXPECT_GE(g_bandCalls[j].second, g_bandCalls[j - 1].second);
        }
    }
    EXPECT_EQ(g_bandCalls.back().second, tc.height);
}

// bands = max(1, h / (threads * 64))
INSTANTIATE_TEST_SUITE_P(HeightsAndThreads, ThreadPoolCoverage,
                         ::testing::Values(CoverCase{0, 1, 1}, CoverCase{0, 3, 1}, CoverCase{0, 8, 1},
                                           CoverCase{0, 32, 1}, CoverCase{1, 1, 1}, CoverCase{1, 3, 1},
                                           CoverCase{1, 8, 1}, CoverCase{1, 32, 1}, CoverCase{7, 1, 1},
                                           CoverCase{7, 3, 1}, CoverCase{7, 8, 1}, CoverCase{7, 32, 1},
                                           CoverCase{1301, 1, 20}, CoverCase{1301, 3, 6},
                                           CoverCase{1301, 8, 2}, CoverCase{1301, 32, 1}),
                         [](const ::testing::TestParamInfo<CoverCase> &info) {
                             return "h" + std::to_string(info.param.height) + "_threads" +
                                    std::to_string(info.param.threads);
                         });

TEST_F(ThreadPoolTest, EightThreadsThousandRowsIsOneBandOfEightStripes)
{
    MP_SetThreadCountInternal(8);
    EXPECT_EQ(MP_MT_BandCount(1000), 1);
    Coverage c(1000);
    MP_MT_RunBanded(recordRows, recordFor(c), 1000);
    std::vector<std::pair<int, int>> pieces = c.pieces;
    std::sort(pieces.begin(), pieces.end());
    ASSERT_EQ(pieces.size(), 8u);
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(pieces[k].first, 125 * k);
        EXPECT_EQ(pieces[k].second, 125 * (k + 1));
    }
}

TEST_F(ThreadPoolTest, BandCountFollowsSixtyFourRowsPerThread)
{
    struct Case { int threads, h, bands; };
    const Case cases[] = {{1, 0, 1}, {1, 63, 1}, {1, 64, 1}, {1, 128, 2}, {1, 1301, 20},
                          {8, 1000, 1}, {8, 1023, 1}, {8, 1024, 2}, {3, 383, 1}, {3, 384, 2}};
    for (const Case &tc : cases) {
        MP_SetThreadCountInternal(tc.threads);
        EXPECT_EQ(MP_MT_BandCount(tc.h), tc.bands) << tc.threads << " threads, h " << tc.h;
    }
}

TEST_F(ThreadPoolTest, StripesOfOddHeightsMatchTheTruncatedQuotient)
{
    // 3 threads over 7 rows: ends (int)(7/3) = 2, (int)(14/3) = 4, 7.
    MP_SetThreadCountInternal(3);
    Coverage c(7);
    MP_MT_RunStripes(recordRows, recordFor(c), 7);
    std::vector<std::pair<int, int>> pieces = c.pieces;
    std::sort(pieces.begin(), pieces.end());
    const std::vector<std::pair<int, int>> expected = {{0, 2}, {2, 4}, {4, 7}};
    EXPECT_EQ(pieces, expected);
}

TEST_F(ThreadPoolTest, AbortFlagStopsQueuingAndTheWaitReturnsAtOnce)
{
    MP_SetThreadCountInternal(4);
    Coverage c(700);
    MP_UI_SetAbort(1);
    MP_MT_SubmitTask(recordRows, recordFor(c));
    EXPECT_EQ(MP_MT_PendingTaskCount(), 0);
    MP_MT_WaitForTasks();

    // Launchers still run through their phases (and their band callbacks).
    g_bandCoverage = &c;
    g_bandCalls.clear();
    g_bandSawUnfinishedRow = false;
    MP_MT_RunBanded(recordRows, recordFor(c), 700, onBandCheck);
    MP_MT_RunStripes(recordRows, recordFor(c), 700);
    g_bandCoverage = nullptr;
    EXPECT_EQ(int(g_bandCalls.size()), MP_MT_BandCount(700));
    EXPECT_TRUE(c.pieces.empty());
    for (int y = 0; y < 700; ++y)
        ASSERT_EQ(c.rows[y].load(), 0) << "row " << y;

    // Cleared again, queuing resumes.
    MP_UI_SetAbort(0);
    MP_MT_RunStripes(recordRows, recordFor(c), 700);
    expectEachRowOnce(c, "after abort cleared");
}

TEST_F(ThreadPoolTest, ManyBandsInARowCoverEveryRowOnceEachTime)
{
    // Short bands back to back, so that the team's threads cross from one
    // band (and one phase) to the next many times.
    for (const int threads : {2, 3, 8, 32}) {
        MP_SetThreadCountInternal(threads);
        for (int run = 0; run < 30; ++run) {
            const int h = 64 * threads * 9 + run;
            Coverage c(h);
            g_bandCoverage = &c;
            g_bandCalls.clear();
            g_bandSawUnfinishedRow = false;
            g_bandSawRowBeyondEnd = false;
            MP_MT_RunBanded(recordRows, recordFor(c), h, onBandCheck);
            g_bandCoverage = nullptr;
            expectEachRowOnce(c, "repeated bands");
            ASSERT_EQ(int(g_bandCalls.size()), MP_MT_BandCount(h));
            ASSERT_FALSE(g_bandSawUnfinishedRow) << threads << " threads, run " << run;
            ASSERT_FALSE(g_bandSawRowBeyondEnd) << threads << " threads, run " << run;
        }
    }
}

// Throws in the piece that contains row g_throwRow.
int g_throwRow = -1;
void throwAtRow(TaskFuncParams tfp)
{
    recordRows(tfp);
    if (tfp.first <= g_throwRow && g_throwRow < tfp.end)
        throw std::runtime_error("worker failed");
}

TEST_F(ThreadPoolTest, WorkerExceptionEndsTheBandedPhaseAfterItsBand)
{
    MP_SetThreadCountInternal(4);
    const int h = 64 * 4 * 6;  // six bands of 256 rows
    ASSERT_EQ(MP_MT_BandCount(h), 6);
    Coverage c(h);
    g_bandCoverage = &c;
    g_bandCalls.clear();
    g_throwRow = 2 * 256 + 100;  // in band 2
    EXPECT_THROW(MP_MT_RunBanded(throwAtRow, recordFor(c), h, onBandCheck), std::runtime_error);
    g_bandCoverage = nullptr;
    // Bands 0 and 1 reported; band 2 ran (whatever its other pieces did), no
    // later band started.
    ASSERT_EQ(g_bandCalls.size(), 2u);
    for (int y = 0; y < 2 * 256; ++y)
        ASSERT_EQ(c.rows[y].load(), 1) << "row " << y;
    for (int y = 3 * 256; y < h; ++y)
        ASSERT_EQ(c.rows[y].load(), 0) << "row " << y;

    // The pool is usable afterwards.
    Coverage again(h);
    MP_MT_RunBanded(recordRows, recordFor(again), h);
    expectEachRowOnce(again, "after a failed phase");
}

std::atomic<int> g_finished{0};

void slowCount(TaskFuncParams tfp)
{
    // Some work per task so that many are still queued when the wait starts.
    volatile double x = 0.0;
    for (int i = 0; i < 20000; ++i)
        x = x + tfp.first * 0.5;
    g_finished.fetch_add(1);
}

TEST_F(ThreadPoolTest, MoreThanTheInlineCapacityBeforeOneWait)
{
    g_finished = 0;
    const int count = 1000;
    TaskFuncParams tfp{};
    for (int i = 0; i < count; ++i) {
        tfp.first = i;
        tfp.end = i + 1;
        MP_MT_SubmitTask(slowCount, tfp);
    }
    EXPECT_EQ(MP_MT_PendingTaskCount(), count);
    MP_MT_WaitForTasks();
    EXPECT_EQ(g_finished.load(), count);
    EXPECT_EQ(MP_MT_PendingTaskCount(), 0);

    // The emptied list takes a second round.
    g_finished = 0;
    for (int i = 0; i < 300; ++i)
        MP_MT_SubmitTask(slowCount, tfp);
    MP_MT_WaitForTasks();
    EXPECT_EQ(g_finished.load(), 300);
}

// The in-order wait: the callback of task k sees tasks 0..k finished; a
// false return skips what has not started; a throwing callback fails the
// wait after the running tasks finished; the pool then works as before.
struct OrderedWait
{
    Coverage *coverage = nullptr;
    std::vector<int> calls;
    bool sawUnfinished = false;
    int stopAfter = -1;     // returns false from this task on
    int throwAfter = -1;    // throws at this task
};

// Tasks from row `holdFrom` on wait until the callback stops the phase, then
// take a while, so that the waiter marks the rest skipped before a thread
// comes free for them.
std::atomic<int> g_holdFrom{-1};
std::atomic<bool> g_released{false};

void heldRecordRows(TaskFuncParams tfp)
{
    const int from = g_holdFrom.load();
    if (from >= 0 && tfp.first >= from) {
        while (!g_released.load())
            std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    recordRows(tfp);
}

bool onTaskDone(int task, void *context)
{
    auto *w = static_cast<OrderedWait *>(context);
    w->calls.push_back(task);
    if (task == w->stopAfter)
        g_released = true;
    for (int y = 0; y <= task; ++y)
        if (w->coverage->rows[y].load() != 1)
            w->sawUnfinished = true;
    if (task == w->throwAfter)
        throw std::runtime_error("callback failed");
    return w->stopAfter < 0 || task < w->stopAfter;
}

TEST_F(ThreadPoolTest, InOrderWaitCallsBackAfterEachTaskAndCanSkipTheRest)
{
    MP_SetThreadCountInternal(4);
    const int count = 400;
    auto queueRows = [](Coverage &c) {
        TaskFuncParams tfp = recordFor(c);
        for (int y = 0; y < c.height; ++y) {
            tfp.first = y;
            tfp.end = y + 1;
            MP_MT_SubmitTask(heldRecordRows, tfp);
        }
    };
    {
        Coverage c(count);
        OrderedWait w;
        w.coverage = &c;
        queueRows(c);
        MP_MT_WaitForTasksInOrder(onTaskDone, &w);
        EXPECT_FALSE(w.sawUnfinished);
        ASSERT_EQ(int(w.calls.size()), count);
        for (int k = 0; k < count; ++k)
            ASSERT_EQ(w.calls[size_t(k)], k);
        expectEachRowOnce(c, "in-order wait");
        EXPECT_EQ(MP_MT_PendingTaskCount(), 0);
    }
    {
        // Stopped after task 9: no callback after it, every row at most once,
        // the first ten done, and tasks queued behind the running ones skipped.
        Coverage c(count);
        OrderedWait w;
        w.coverage = &c;
        w.stopAfter = 9;
        g_holdFrom = 10;
        g_released = false;
        queueRows(c);
        MP_MT_WaitForTasksInOrder(onTaskDone, &w);
        g_holdFrom = -1;
        EXPECT_EQ(int(w.calls.size()), 10);
        int ran = 0;
        for (int y = 0; y < count; ++y) {
            ASSERT_LE(c.rows[y].load(), 1);
            ran += c.rows[y].load();
        }
        for (int y = 0; y < 10; ++y)
            EXPECT_EQ(c.rows[y].load(), 1);
        EXPECT_LT(ran, count);
    }
    {
        Coverage c(count);
        OrderedWait w;
        w.coverage = &c;
        w.throwAfter = 3;
        queueRows(c);
        EXPECT_THROW(MP_MT_WaitForTasksInOrder(onTaskDone, &w), std::runtime_error);
        EXPECT_EQ(int(w.calls.size()), 4);
        EXPECT_EQ(MP_MT_PendingTaskCount(), 0);
    }
    // Nothing is skipped in the next phase.
    Coverage again(count);
    queueRows(again);
    MP_MT_WaitForTasks();
    expectEachRowOnce(again, "after a stopped wait");
}

QSemaphore g_gate;
std::atomic<int> g_seenFirst{-1};

void gatedRecord(TaskFuncParams tfp)
{
    g_gate.acquire();
    g_seenFirst = tfp.first;
}

TEST_F(ThreadPoolTest, SubmitCopiesTheRecord)
{
    TaskFuncParams tfp{};
    tfp.first = 17;
    MP_MT_SubmitTask(gatedRecord, tfp);
    // The task cannot have run yet; launchers reuse their one record.
    tfp.first = 99;
    g_gate.release();
    MP_MT_WaitForTasks();
    EXPECT_EQ(g_seenFirst.load(), 17);
}

// The pieces a phase ran and the threads that ran them.
struct ThreadLog
{
    QMutex mutex;
    std::vector<std::thread::id> threads;
    std::atomic<int> rows{0};
};

void logThread(TaskFuncParams tfp)
{
    auto *log = static_cast<ThreadLog *>(tfp.work);
    log->rows.fetch_add(tfp.end - tfp.first);
    QMutexLocker lock(&log->mutex);
    log->threads.push_back(std::this_thread::get_id());
}

bool allOnThisThread(const ThreadLog &log)
{
    return !log.threads.empty() && std::all_of(log.threads.begin(), log.threads.end(),
                                               [](std::thread::id t) { return t == std::this_thread::get_id(); });
}

// Inside an inline scope every launcher runs its pieces on the calling
// thread, cut as on the workers; a scope with on = false, nested or not,
// changes nothing, and leaving a scope restores what it found.
TEST_F(ThreadPoolTest, InlineScopeRunsThePiecesOnTheCallingThread)
{
    ThreadCountGuard eight(8);
    auto stripesOnThisThread = [] {
        ThreadLog log;
        TaskFuncParams tfp{};
        tfp.work = &log;
        MP_MT_RunStripes(logThread, tfp, 1000);
        EXPECT_EQ(log.rows.load(), 1000);
        EXPECT_EQ(log.threads.size(), 8u);
        return allOnThisThread(log);
    };
    EXPECT_FALSE(stripesOnThisThread());
    {
        MP_MT_InlineTasks off(false);
        EXPECT_FALSE(stripesOnThisThread());
    }
    {
        MP_MT_InlineTasks on(true);
        EXPECT_TRUE(stripesOnThisThread());
        ThreadLog bands;
        TaskFuncParams tfp{};
        tfp.work = &bands;
        MP_MT_RunBanded(logThread, tfp, 5000);
        EXPECT_EQ(bands.rows.load(), 5000);
        EXPECT_EQ(int(bands.threads.size()), MP_MT_BandCount(5000) * 8);
        EXPECT_TRUE(allOnThisThread(bands));
        {
            MP_MT_InlineTasks nested(false);
            EXPECT_TRUE(stripesOnThisThread());
        }
        EXPECT_TRUE(stripesOnThisThread());
    }
    EXPECT_FALSE(stripesOnThisThread());
}

// The part of the test below that runs in a fresh copy of this program (no
// worker thread started yet): under an address-space limit that leaves no
// room for a thread's stack, every launcher runs its work on the calling
// thread; once the limit is lifted, the workers start after all. Exit codes:
// 0 passed, 3 the limit did not stop thread creation, 4-8 a check failed,
// 9 the limit could not be set.
[[noreturn]] void runWithoutThreads()
{
    ThreadCountGuard eight(8);
    rlimit saved{};
    without_threads::limitAddressSpace(1u << 20, &saved);

    ThreadLog stripes;
    TaskFuncParams tfp{};
    tfp.work = &stripes;
    MP_MT_RunStripes(logThread, tfp, 1000);
    if (stripes.rows.load() != 1000 || stripes.threads.size() != 8 || !allOnThisThread(stripes))
        _exit(4);

    ThreadLog bands;
    tfp.work = &bands;
    MP_MT_RunBanded(logThread, tfp, 5000);
    if (bands.rows.load() != 5000 || !allOnThisThread(bands))
        _exit(5);

    ThreadLog tasks;
    tfp.work = &tasks;
    for (int i = 0; i < 50; ++i) {
        tfp.first = i;
        tfp.end = i + 1;
        MP_MT_SubmitTask(logThread, tfp);
    }
    MP_MT_WaitForTasks();
    if (tasks.rows.load() != 50 || !allOnThisThread(tasks))
        _exit(6);

    std::atomic<int> range{0};
    MP_MT_RunRange(0, 777, [&range](int first, int end) { range.fetch_add(end - first); });
    if (range.load() != 777)
        _exit(7);

    // The threads that failed to start are not counted: with room again the
    // stripes run on worker threads (the caller only waits for them).
    setrlimit(RLIMIT_AS, &saved);
    ThreadLog later;
    tfp = TaskFuncParams{};
    tfp.work = &later;
    MP_MT_RunStripes(logThread, tfp, 1000);
    const bool onWorkers = std::none_of(later.threads.begin(), later.threads.end(),
                                        [](std::thread::id t) { return t == std::this_thread::get_id(); });
    _exit(later.rows.load() == 1000 && onWorkers ? 0 : 8);
}

const char *const kWithoutThreadsChild = "TV_TEST_POOL_WITHOUT_THREADS";

TEST(ThreadPoolWithoutThreads, WorkRunsOnTheCallingThreadWhenNoWorkerStarts)
{
    TV_RUN_WITHOUT_THREADS(kWithoutThreadsChild, runWithoutThreads,
                           "4 stripes, 5 bands, 6 tasks, 7 range, 8 no workers after the limit, 9 limit not set, "
                           "10 not started");
}

} // namespace
