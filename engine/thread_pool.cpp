// Row-band task dispatch on the engine's worker threads: the pending-task
// list, queue/wait, and the stripe and band rules shared by every launcher.
#include "engine/thread_pool.h"

#include <QCoreApplication>
#include <QUnhandledException>
#include <QThread>
#include <QVarLengthArray>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/engine_settings.h"
#include "engine/thread_handover.h"
#include "engine/worker_jobs.h"

namespace {

// The tokens of the hand-overs: queued tasks start after the queuing, and
// the wait returns after every finished task.
char g_taskQueued;
char g_taskFinished;
// ... and the members of a band team start after the team was set up.
char g_teamStarted;

// The engine's worker threads: up to the machine's thread count, all started
// with the first job, each waiting for the next job when idle. A thread that
// cannot be created (no room for its stack, a process limit) is not counted:
// the jobs go to the threads that run, later jobs try again to start the
// missing ones, and while none runs start() refuses the job, which the
// caller then runs itself. The object is never destroyed, so a job queued
// while the program ends finds it still there.
class Workers
{
public:
    Workers() : m_limit(std::max(1, QThread::idealThreadCount())) { m_threads.reserve(size_t(m_limit)); }

    // The most jobs that run at once.
    int capacity() const { return m_limit; }

    bool idle()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_queue.empty() && m_idle == int(m_threads.size());
    }

    // Queues job for a worker thread, starting threads when none is free.
    // False, with job left to the caller, when no thread runs and none could
    // be started.
    bool start(std::function<void()> &job)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_idle <= int(m_queue.size())) {
            const int wanted = m_threads.empty() ? m_limit : int(m_threads.size()) + 1;
            while (int(m_threads.size()) < std::min(wanted, m_limit)) {
                try {
                    m_threads.emplace_back([this] { loop(); });
                } catch (const std::system_error &) {
                    break;
                } catch (const std::bad_alloc &) {
                    break;
                }
            }
        }
        if (m_threads.empty())
            return false;
        m_queue.push_back(std::move(job));
        lock.unlock();
        m_ready.notify_one();
        return true;
    }

private:
    void loop()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            ++m_idle;
            m_ready.wait(lock, [this] { return !m_queue.empty(); });
            --m_idle;
            std::function<void()> job = std::move(m_queue.front());
            m_queue.pop_front();
            lock.unlock();
            job();  // the engine's jobs catch their workers' exceptions
            job = nullptr;
            lock.lock();
        }
    }

    const int m_limit;
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::deque<std::function<void()>> m_queue;
    std::vector<std::thread> m_threads;  // never joined: they live as long as the process
    int m_idle = 0;                      // threads waiting for a job
};

Workers &workers()
{
    static Workers *w = new Workers;
    return *w;
}

// One task queued by MP_MT_SubmitTask, owned by the pending list until the
// wait. Its worker thread touches it last when it marks it done.
struct QueuedTask
{
    MP_TaskFunc worker;
    TaskFuncParams tfp;
    std::exception_ptr error;  // the worker's exception, as QtConcurrent::run would pass it
    std::atomic<bool> done{false};
};

// The wait for finished tasks: a worker marks its task done under the mutex,
// so the waiter cannot miss the notification between its check and its sleep.
// Both live as long as the process, like the workers: a worker may still be
// broadcasting a finished task while the process runs its exit destructors.
std::mutex &g_doneMutex = *new std::mutex;
std::condition_variable &g_doneChanged = *new std::condition_variable;

// Set while the waiter skips the tasks that have not started (see
// MP_MT_WaitForTasksInOrder); only the waiting thread changes it.
std::atomic<bool> g_skipQueued{false};

void runQueuedTask(QueuedTask *t)
{
    TV_TakeOver(&g_taskQueued);
    try {
        if (!g_skipQueued.load())
            t->worker(t->tfp);
    } catch (...) {
        t->error = std::make_exception_ptr(QUnhandledException(std::current_exception()));
    }
    TV_HandOver(&g_taskFinished);
    {
        std::lock_guard<std::mutex> lock(g_doneMutex);
        t->done.store(true);
    }
    g_doneChanged.notify_all();
}

// Tasks queued since the last wait. Used only by the thread that runs the
// current calculation (one at a time, under the engine lock), so it is not
// locked itself.
std::vector<std::unique_ptr<QueuedTask>> g_pending;

// One stripe per thread.
const int kStripesPerThread = 1;

// Set on a thread inside an MP_MT_InlineTasks scope.
thread_local bool t_inlineTasks = false;

} // namespace

int MP_MT_ThreadCount()
{
    return std::max(1, MP_UI_GetThreadCount());
}

namespace {

using RangeFn = std::function<void(int, int)>;

void rangeWorker(TaskFuncParams tfp)
{
    (*static_cast<const RangeFn *>(tfp.work))(tfp.first, tfp.end);
}

} // namespace

void MP_MT_SubmitRange(MP_TaskFunc worker, TaskFuncParams tfp, int a, int b)
{
    if (b <= a)
        return;
    const int n = MP_MT_ThreadCount();
    int start = a;
    for (int k = 1; k <= n; ++k) {
        const int end = std::min(b, int(a + int64_t(k) * (b - a) / n));
        if (end > start) {
            tfp.first = start;
            tfp.end = end;
            MP_MT_SubmitTask(worker, tfp);
            start = end;
        }
    }
}

void MP_MT_RunRange(int a, int b, const std::function<void(int first, int end)> &fn)
{
    if (b <= a)
        return;
    TaskFuncParams tfp{};
    tfp.work = const_cast<RangeFn *>(&fn);
    MP_MT_SubmitRange(rangeWorker, tfp, a, b);
    MP_MT_WaitForTasks();
}

void MP_MT_SubmitTask(MP_TaskFunc worker, const TaskFuncParams &tfp)
{
    if (MP_UI_GetAbort() != 0)
        return;
    // The record is copied into the task: launchers change first/end of their
    // one record between the pieces of a phase.
    g_pending.push_back(std::make_unique<QueuedTask>());
    QueuedTask *t = g_pending.back().get();
    t->worker = worker;
    t->tfp = tfp;
    TV_HandOver(&g_taskQueued);
    if (t_inlineTasks) {
        runQueuedTask(t);
        return;
    }
    std::function<void()> job = [t] { runQueuedTask(t); };
    // No worker thread could be started: the task runs here, now.
    if (!workers().start(job))
        runQueuedTask(t);
}

MP_MT_InlineTasks::MP_MT_InlineTasks(bool on) : m_previous(t_inlineTasks)
{
    t_inlineTasks = m_previous || on;
}

MP_MT_InlineTasks::~MP_MT_InlineTasks()
{
    t_inlineTasks = m_previous;
}

static std::atomic<bool> g_bGuiThreadWaits{false};

bool MP_MT_GuiThreadWaitsForTasks()
{
    return g_bGuiThreadWaits.load();
}

void MP_MT_WaitForTasks()
{
    MP_MT_WaitForTasksInOrder(nullptr, nullptr);
}

void MP_MT_WaitForTasksInOrder(bool (*afterTask)(int task, void *context), void *context)
{
    const QCoreApplication *app = QCoreApplication::instance();
    const bool onGuiThread = app && QThread::currentThread() == app->thread();
    if (onGuiThread)
        g_bGuiThreadWaits.store(true);
    // Wait for every task even when one ended with an exception, so that no
    // task of this phase is still running when the list is emptied; the
    // first exception in queue order is rethrown.
    std::exception_ptr failure;
    for (size_t k = 0; k < g_pending.size(); ++k) {
        const QueuedTask *t = g_pending[k].get();
        if (!t->done.load()) {
            std::unique_lock<std::mutex> lock(g_doneMutex);
            g_doneChanged.wait(lock, [t] { return t->done.load(); });
        }
        if (t->error && !failure)
            failure = t->error;
        if (afterTask && !g_skipQueued.load()) {
            // A callback that throws ends the phase like a failed task: the
            // rest are skipped, the running ones waited for.
            bool more = false;
            try {
                more = afterTask(int(k), context);
            } catch (...) {
                if (!failure)
                    failure = std::current_exception();
            }
            if (!more)
                g_skipQueued.store(true);
        }
    }
    TV_TakeOver(&g_taskFinished);
    g_skipQueued.store(false);
    g_pending.clear(); // keeps the capacity
    if (onGuiThread)
        g_bGuiThreadWaits.store(false);
    if (failure)
        std::rethrow_exception(failure);
}

int MP_MT_PendingTaskCount()
{
    return int(g_pending.size());
}

bool MP_MT_StartJob(std::function<void()> &job)
{
    return workers().start(job);
}

bool MP_MT_WorkersIdle()
{
    return workers().idle();
}

// Queues rows start..end-1 and moves start to end; an empty piece is skipped.
static void submitPiece(MP_TaskFunc worker, TaskFuncParams &tfp, int &start, int end)
{
    if (start >= end)
        return;
    tfp.first = start;
    tfp.end = end;
    MP_MT_SubmitTask(worker, tfp);
    start = end;
}

void MP_MT_RunStripes(MP_TaskFunc worker, TaskFuncParams tfp, int count)
{
    const int s = MP_MT_ThreadCount() * kStripesPerThread;
    int start = 0;
    for (int k = 1; k <= s; ++k) {
        // In double: float loses rows once k * count passes 2^24.
        submitPiece(worker, tfp, start, std::min(int(double(k) * count / s), count));
    }
    MP_MT_WaitForTasks();
}

int MP_MT_BandCount(int h)
{
    return std::max(1, h / (MP_MT_ThreadCount() * 64));
}

namespace {

// How long a thread of a banded phase keeps looking for the next band (or, on
// the calling thread, for the band's last piece) before it sleeps. A band of
// a large image takes a fraction of a millisecond, so waking a sleeping
// thread for each one costs more than the work it then finds; a thread that
// is still looking picks the next band up at once.
const std::chrono::microseconds kBandSpin(100);
// While the band it waits on still has pieces running, a thread keeps
// looking for up to this long: the next band (or the band's end) is then
// due soon, and a thread woken from its sleep would start late on it.
const std::chrono::microseconds kBandBusySpin(2000);

inline void cpuRelax()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

// A wait that spins a little, yields for kBandSpin, then sleeps on a
// condition variable. The side that makes the condition true calls wake(),
// which touches the mutex only while someone sleeps. ready() reads atomics
// with the default (sequentially consistent) order, as do the sleeper count
// and the stores before wake(): either the sleeper sees the store, or wake()
// sees the sleeper.
class SpinThenSleep
{
public:
    template <typename Ready>
    void wait(Ready ready)
    {
        wait(ready, [] { return false; });
    }

    // As wait(ready), looking on past kBandSpin (up to kBandBusySpin) while
    // busy() holds.
    template <typename Ready, typename Busy>
    void wait(Ready ready, Busy busy)
    {
        // A few microseconds of pause instructions first.
        for (int i = 0; i < 256; ++i) {
            if (ready())
                return;
            cpuRelax();
        }
        // Then yield rather than spin: on a busy machine the thread that still
        // works on the band may be waiting for this very core.
        const auto start = std::chrono::steady_clock::now();
        for (;;) {
            if (ready())
                return;
            std::this_thread::yield();
            const auto waited = std::chrono::steady_clock::now() - start;
            if (waited >= kBandSpin && (waited >= kBandBusySpin || !busy()))
                break;
        }
        std::unique_lock<std::mutex> lock(m_mutex);
        m_sleepers.fetch_add(1);
        m_condition.wait(lock, ready);
        m_sleepers.fetch_sub(1);
    }

    void wake()
    {
        if (m_sleepers.load() == 0)
            return;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_condition.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_condition;
    std::atomic<int> m_sleepers{0};
};

// The shared state of one banded phase. The worker threads of the team hold
// it by shared pointer: one that starts only after the phase ended (no thread
// was free earlier) still reads the cursor, finds the phase over and leaves.
struct BandTeam
{
    MP_TaskFunc worker = nullptr;
    TaskFuncParams tfp{};
    std::vector<MP_RowPiece> pieces;
    std::vector<int> bandStarts;  // bands + 1 entries
    int bands = 0;

    // (band + 1) << 32 | index of the next piece to take; 0 before the first
    // band, band == bands once the phase is over. Taking a piece is a
    // compare-exchange on the whole word, so a thread that still holds the
    // previous band's value cannot take a piece of the next band by mistake.
    std::atomic<uint64_t> cursor{0};
    std::atomic<int> done{0};  // finished pieces, over all bands so far
    std::atomic<bool> failed{false};
    // The abort flag as the caller read it when it opened the current band:
    // queuing checks it on the calling thread, so the team does not read the
    // flag itself.
    std::atomic<bool> aborted{false};
    std::mutex errorMutex;
    std::exception_ptr error;  // the first worker exception, under errorMutex

    SpinThenSleep nextBand;   // the team waits here for the caller's next band
    SpinThenSleep bandDone;   // the caller waits here for the band's last piece

    static uint64_t position(int band, int index) { return (uint64_t(uint32_t(band + 1)) << 32) | uint32_t(index); }
    static int bandOf(uint64_t c) { return int(c >> 32) - 1; }
    static int indexOf(uint64_t c) { return int(uint32_t(c)); }

    // True while pieces of the current band have not finished.
    bool bandRunning() const
    {
        const int band = bandOf(cursor.load());
        return band >= 0 && band < bands && done.load() < bandStarts[size_t(band) + 1];
    }

    // Takes and runs pieces of the current band until none is left.
    void takePieces()
    {
        for (;;) {
            uint64_t c = cursor.load();
            const int band = bandOf(c);
            if (band < 0 || band >= bands)
                return;
            const int index = indexOf(c);
            const int bandEnd = bandStarts[size_t(band) + 1];
            if (index >= bandEnd)
                return;
            if (!cursor.compare_exchange_weak(c, c + 1))
                continue;
            runPiece(pieces[size_t(index)]);
            if (done.fetch_add(1) + 1 == bandEnd)
                bandDone.wake();
        }
    }

    void runPiece(const MP_RowPiece &piece)
    {
        // As when queuing: nothing starts while the abort flag is set, and
        // nothing after a worker failed.
        if (failed.load() || aborted.load())
            return;
        TaskFuncParams t = tfp;
        t.first = piece.first;
        t.end = piece.end;
        try {
            worker(t);
        } catch (...) {
            std::lock_guard<std::mutex> lock(errorMutex);
            if (!error)
                error = std::current_exception();
            failed.store(true);
        }
    }

    // A worker thread of the team: each band as the caller opens it, until the
    // phase is over.
    void member()
    {
        int seen = -1;
        for (;;) {
            nextBand.wait([this, seen] { return bandOf(cursor.load()) > seen; }, [this] { return bandRunning(); });
            const int band = bandOf(cursor.load());
            if (band >= bands)
                return;
            takePieces();
            seen = band;
        }
    }
};

} // namespace

void MP_MT_RunPieceBands(MP_TaskFunc worker, const TaskFuncParams &tfp, const MP_RowPiece *pieces,
                         const int *bandStarts, int bands, void (*afterBand)(int band, void *context),
                         void *context)
{
    if (bands <= 0)
        return;
    // Tasks queued before the phase finish first, as a band's wait would have
    // waited for them too.
    if (!g_pending.empty())
        MP_MT_WaitForTasks();

    auto team = std::make_shared<BandTeam>();
    team->worker = worker;
    team->tfp = tfp;
    team->bands = bands;
    team->bandStarts.assign(bandStarts, bandStarts + bands + 1);
    team->pieces.assign(pieces, pieces + bandStarts[bands]);
    int widest = 0;
    for (int j = 0; j < bands; ++j)
        widest = std::max(widest, bandStarts[j + 1] - bandStarts[j]);

    // The calling thread takes pieces too, so the team needs one thread less
    // than a band has pieces; more than the workers can run at once would
    // only start after the phase. Without worker threads the calling thread
    // takes every piece.
    const int members = t_inlineTasks ? 0 : std::min({widest, MP_MT_ThreadCount(), workers().capacity()}) - 1;
    for (int i = 0; i < members; ++i) {
        std::function<void()> task = [team] {
            TV_TakeOver(&g_teamStarted);
            team->member();
        };
        TV_HandOver(&g_teamStarted);
        if (!workers().start(task))
            break;
    }

    // As in MP_MT_WaitForTasks: while the GUI thread works on or waits for a
    // band, a task that waits for the GUI thread would wait for ever.
    const QCoreApplication *app = QCoreApplication::instance();
    const bool onGuiThread = app && QThread::currentThread() == app->thread();
    for (int j = 0; j < bands; ++j) {
        const int bandEnd = team->bandStarts[size_t(j) + 1];
        if (onGuiThread)
            g_bGuiThreadWaits.store(true);
        if (team->bandStarts[size_t(j)] < bandEnd) {
            team->aborted.store(MP_UI_GetAbort() != 0);
            team->cursor.store(BandTeam::position(j, team->bandStarts[size_t(j)]));
            team->nextBand.wake();
            team->takePieces();
            BandTeam *t = team.get();
            team->bandDone.wait([t, bandEnd] { return t->done.load() >= bandEnd; }, [] { return true; });
        }
        if (onGuiThread)
            g_bGuiThreadWaits.store(false);
        if (team->failed.load())
            break;
        if (afterBand)
            afterBand(j, context);
    }
    team->cursor.store(BandTeam::position(bands, 0));
    team->nextBand.wake();
    if (team->failed.load()) {
        std::lock_guard<std::mutex> lock(team->errorMutex);
        std::rethrow_exception(team->error);
    }
}

void MP_MT_RunBanded(MP_TaskFunc worker, TaskFuncParams tfp, int h, MP_BandCallback onBand)
{
    const int s = MP_MT_ThreadCount() * kStripesPerThread;
    const int bands = MP_MT_BandCount(h);
    QVarLengthArray<MP_RowPiece, 256> pieces;
    QVarLengthArray<int, 64> bandStarts;
    QVarLengthArray<int, 64> bandEnds;  // the row each band ends at
    int start = 0;
    for (int j = 0; j < bands; ++j) {
        bandStarts.append(int(pieces.size()));
        for (int k = 1; k <= s; ++k) {
            // In double, as above: with float the last band can end short of h.
            const int end = std::min(int(double(k) * h / (double(s) * bands) + double(j) * h / bands), h);
            // An empty piece is skipped.
            if (start < end) {
                pieces.append(MP_RowPiece{start, end});
                start = end;
            }
        }
        bandEnds.append(start);
    }
    bandStarts.append(int(pieces.size()));

    struct Report
    {
        MP_BandCallback onBand;
        const int *bandEnds;
        int h;
    } report{onBand, bandEnds.data(), h};
    auto afterBand = [](int band, void *context) {
        const auto *r = static_cast<const Report *>(context);
        r->onBand(band, r->bandEnds[band], r->h);
    };
    MP_MT_RunPieceBands(worker, tfp, pieces.data(), bandStarts.data(), bands, onBand ? +afterBand : nullptr,
                        &report);
}
