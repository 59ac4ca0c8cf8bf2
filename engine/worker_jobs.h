// Single jobs on the engine's worker threads for code outside a calculation
// (defined with the workers in thread_pool.cpp).
#pragma once

#include <functional>

// Hands job to a worker thread of the engine, outside the pending list of
// MP_MT_SubmitTask (so any thread may call it, also while a calculation
// runs). False, with job left to the caller to run itself, when no worker
// thread runs and none can be started. The caller waits for its jobs by its
// own means; a job must not wait for the tasks of a calculation.
bool MP_MT_StartJob(std::function<void()> &job);
