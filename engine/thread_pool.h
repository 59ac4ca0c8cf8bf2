// Row-band task dispatch on the engine's worker threads: the argument record
// of a worker call, queue/wait, and the stripe and band rules every launcher
// uses. When no worker thread can be started, the work runs on the calling
// thread, with the same results.
#pragma once

#include <functional>

#include "engine/params.h"

// Stays in memory only, so native pointer widths.
struct TaskFuncParams
{
    int i0;          // launcher-specific
    int i1;          // launcher-specific
    int first;       // first row (or table entry) of the piece
    int end;         // end of the piece, exclusive
    int i4;          // launcher-specific (piece or pass number)
    int i5;          // launcher-specific
    float *f6;       // launcher-specific
    float *f7;       // launcher-specific
    Params *params;  // operator parameter record, or null
    void *work;      // the launcher's work block
};

typedef void (*MP_TaskFunc)(TaskFuncParams);

// Queues worker(tfp) for a worker thread, or runs it at once on the calling
// thread when no worker thread runs and none can be started; queues nothing
// while the abort flag is set.
void MP_MT_SubmitTask(MP_TaskFunc worker, const TaskFuncParams &tfp);
// Waits for every task queued since the previous wait, in queue order.
void MP_MT_WaitForTasks();
// As MP_MT_WaitForTasks, with afterTask(k, context) called on the waiting
// thread once task k (counted from 0 in queue order) and every task before it
// have finished: a phase queued at once reports its progress without waiting
// between its parts. When afterTask returns false, the tasks that have not
// started yet are skipped (those running finish), as after an abort.
void MP_MT_WaitForTasksInOrder(bool (*afterTask)(int task, void *context), void *context);
// True while the GUI thread is inside MP_MT_WaitForTasks: a task that then
// waits for the GUI thread (the pixmap hand-off) would wait for ever.
bool MP_MT_GuiThreadWaitsForTasks();
// Number of tasks currently pending (for tests and diagnostics).
int MP_MT_PendingTaskCount();
// True when no worker thread holds a job or one is queued (for tests and
// diagnostics: a job's captures are freed by then).
bool MP_MT_WorkersIdle();

// While an object of this class with on = true lives on a thread, the tasks
// that thread queues run at once on it, in queue order, as they do when no
// worker thread runs (the same cut, the same results), and its banded phases
// take every piece themselves: for work too small to repay the hand-over to
// other threads. on = false leaves the thread as it was; scopes nest, each
// restoring what it found.
class MP_MT_InlineTasks
{
public:
    explicit MP_MT_InlineTasks(bool on);
    ~MP_MT_InlineTasks();
    MP_MT_InlineTasks(const MP_MT_InlineTasks &) = delete;
    MP_MT_InlineTasks &operator=(const MP_MT_InlineTasks &) = delete;

private:
    bool m_previous;
};

// Row stripes: cuts 0..count-1 into thread count pieces (empty ones skipped),
// queues one call per piece with fields first/end set, then waits.
void MP_MT_RunStripes(MP_TaskFunc worker, TaskFuncParams tfp, int count);

// Banded phase: max(1, h / (threads * 64)) bands of thread count pieces each,
// waiting after every band. After band j, onBand(j, end) is called when given
// (drivers report progress from it, see MP_ReportBandProgress).
typedef void (*MP_BandCallback)(int band, int end, int h);
void MP_MT_RunBanded(MP_TaskFunc worker, TaskFuncParams tfp, int h, MP_BandCallback onBand = nullptr);

// One piece of a banded phase: worker(tfp) with first/end set to these.
struct MP_RowPiece
{
    int first;
    int end;
};

// Runs the pieces band by band: pieces[bandStarts[j]] .. pieces[bandStarts[j + 1] - 1]
// form band j (bandStarts holds bands + 1 entries). Every piece of band j has
// finished before any piece of band j + 1 starts, and afterBand(j), when
// given, runs on the calling thread in between. One team of worker threads and
// the calling thread take the pieces of all bands; between bands they keep
// looking while pieces of the band still run (up to 2 ms), else briefly,
// before they sleep, so the wait the band rule requires costs little.
// A band that opens while the abort flag is set skips its pieces. A worker's
// exception ends the phase after its band (no afterBand for it) and is
// rethrown here.
void MP_MT_RunPieceBands(MP_TaskFunc worker, const TaskFuncParams &tfp, const MP_RowPiece *pieces,
                         const int *bandStarts, int bands, void (*afterBand)(int band, void *context),
                         void *context);
// The number of pieces the launchers cut a run into: the thread count of the
// settings store, at least 1 (a count below 1 would mean no pieces, or a
// division by zero).
int MP_MT_ThreadCount();

// Rows (or table entries) [a, b) in one piece per thread: piece k ends at
// a + trunc(k * (b - a) / n), empty pieces are skipped. Runs fn(first, end)
// for each piece on the worker threads, then waits.
void MP_MT_RunRange(int a, int b, const std::function<void(int first, int end)> &fn);
// The pieces of MP_MT_RunRange, each queued as worker(tfp) with first/end
// set, without waiting.
void MP_MT_SubmitRange(MP_TaskFunc worker, TaskFuncParams tfp, int a, int b);

// The band count MP_MT_RunBanded uses for height h.
int MP_MT_BandCount(int h);
