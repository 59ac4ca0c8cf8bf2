// Row-band task dispatch on Qt's global thread pool: the pending-task list,
// queue/wait, and the stripe and band rules shared by every launcher.
#include "engine/thread_pool.h"

#include <QCoreApplication>
#include <QFuture>
#include <QThread>
#include <QThreadPool>
#include <QVarLengthArray>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <atomic>
#include <exception>

#include "engine/engine_settings.h"

namespace {

// Futures of the tasks queued since the last wait. Used only by the thread
// that runs the current calculation (one at a time, under the engine lock),
// so it is not locked itself. 256 entries live inline; beyond that it grows.
QVarLengthArray<QFuture<void>, 256> g_pending;

// One stripe per thread.
const int kStripesPerThread = 1;

} // namespace

int MP_MT_ThreadCount()
{
    return std::max(1, MP_UI_GetThreadCount());
}

void MP_MT_SubmitTask(MP_TaskFunc worker, const TaskFuncParams &tfp)
{
    if (MP_UI_GetAbort() != 0)
        return;
    // The record is copied into the task: launchers change first/end of their
    // one record between the pieces of a phase.
    g_pending.append(QtConcurrent::run(QThreadPool::globalInstance(), worker, tfp));
}

static std::atomic<bool> g_bGuiThreadWaits{false};

bool MP_MT_GuiThreadWaitsForTasks()
{
    return g_bGuiThreadWaits.load();
}

void MP_MT_WaitForTasks()
{
    const QCoreApplication *app = QCoreApplication::instance();
    const bool onGuiThread = app && QThread::currentThread() == app->thread();
    if (onGuiThread)
        g_bGuiThreadWaits.store(true);
    // Wait for every future even when one rethrows a worker's exception, so
    // that no task of this phase is still running when the list is emptied.
    std::exception_ptr failure;
    for (QFuture<void> &f : g_pending) {
        try {
            f.waitForFinished();
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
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

void MP_MT_RunBanded(MP_TaskFunc worker, TaskFuncParams tfp, int h, MP_BandCallback onBand)
{
    const int s = MP_MT_ThreadCount() * kStripesPerThread;
    const int bands = MP_MT_BandCount(h);
    int start = 0;
    for (int j = 0; j < bands; ++j) {
        for (int k = 1; k <= s; ++k) {
            // In double, as above: with float the last band can end short of h.
            const int end = int(double(k) * h / (double(s) * bands) + double(j) * h / bands);
            submitPiece(worker, tfp, start, std::min(end, h));
        }
        MP_MT_WaitForTasks();
        if (onBand)
            onBand(j, start, h);
    }
}
