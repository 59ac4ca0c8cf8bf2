// Batch scheduling of worker-thread jobs.
#include "exposure/CAlignmentThreadGroup.h"

#include <algorithm>
#include <cstdio>

#include "engine/engine_settings.h"
#include "exposure/CImageLoader.h"

namespace {

const int kMaxConcurrentJobs = 32;

} // namespace

// With multithreading on, n = 100 becomes 32, while 0 or a negative n passes through min and later
// means no limit.
CAlignmentThreadGroup::CAlignmentThreadGroup(int n)
    : m_iMaxConcurrent(MP_UI_GetMultiThreading() ? std::min(n, kMaxConcurrentJobs) : 1)
{
}

CAlignmentThreadGroup::~CAlignmentThreadGroup() { DeleteThreads(m_threads); }

CAlignmentThread *CAlignmentThreadGroup::AddJob(int code)
{
    CAlignmentThread *thread = new CAlignmentThread();
    thread->m_iJob = code;
    m_threads.append(thread);
    return thread;
}

void CAlignmentThreadGroup::Run()
{
    // Each pass starts one batch and waits for it: 70 jobs with a limit of 32 run as 32, 32 and 6.
    for (;;) {
        bool allFinished = true;
        for (const CAlignmentThread *thread : m_threads)
            if (thread && !thread->isFinished()) {
                allFinished = false;
                break;
            }
        if (allFinished)
            return;

        int started = 0;
        bool anyStarted = false;
        for (CAlignmentThread *thread : m_threads) {
            // Skipping finished jobs matters because a QThread can be started again and would run
            // its job twice.
            if (!thread || thread->isRunning() || thread->isFinished())
                continue;
            thread->start(QThread::InheritPriority);
            // start() returns nothing; a refused thread shows up as neither running nor finished.
            // Both states are tested because a short job may already be over.
            anyStarted = anyStarted || thread->isRunning() || thread->isFinished();
            ++started;
            if (m_iMaxConcurrent > 0 && started >= m_iMaxConcurrent)
                break;
        }
        // The system refused every new thread of this pass: trying again would
        // spin forever, so the remaining jobs stay undone.
        if (!anyStarted) {
            printf("CAlignmentThreadGroup: no thread could be started\n");
            fflush(stdout);
            return;
        }
        // Waiting for the whole batch keeps the limit: the next pass starts with none of these
        // threads running.
        for (CAlignmentThread *thread : m_threads)
            if (thread && thread->isRunning())
                thread->wait();
    }
}
