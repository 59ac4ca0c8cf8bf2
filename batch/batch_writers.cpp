// The installed batch image writers.
#include "batch/batch_writers.h"

namespace {
// Written once by the start-up installer (GUI thread, before any run), read
// by the run's thread.
SBatchWriterHooks g_batchWriters;
} // namespace

void SetBatchWriterHooks(const SBatchWriterHooks &writers) { g_batchWriters = writers; }

const SBatchWriterHooks &GetBatchWriterHooks() { return g_batchWriters; }
