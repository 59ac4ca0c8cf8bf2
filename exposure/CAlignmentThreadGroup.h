// A group of worker-thread jobs run in batches: add one job per exposure or
// file, fill its fields, Run (blocks until every job has finished), read the
// results, destroy the group. A group is used once.
#pragma once

#include <QVector>

#include "exposure/CAlignmentThread.h"

class CAlignmentThreadGroup
{
public:
    // At most min(n, 32) jobs at once when the engine's multithreading flag is
    // set, else one at a time; n <= 0 (with the flag set) imposes no limit.
    explicit CAlignmentThreadGroup(int n);
    // Deletes every job; a job still running is waited for first.
    ~CAlignmentThreadGroup();
    CAlignmentThreadGroup(const CAlignmentThreadGroup &) = delete;
    CAlignmentThreadGroup &operator=(const CAlignmentThreadGroup &) = delete;

    // A new, unstarted job of the code, owned by the group; the caller fills
    // its fields before Run.
    CAlignmentThread *AddJob(int code);
    // Starts the jobs in the order they were added, at most m_iMaxConcurrent
    // at a time, and waits for each batch to finish before the next starts.
    void Run();

    int m_iMaxConcurrent;                 // <= 0: no limit
    QVector<CAlignmentThread *> m_threads;  // owned
};
