// Row bands of the drawing routines: one band per worker thread over a range
// of view rows, each band one task on the global pool, then a wait.
#pragma once

#include "engine/thread_pool.h"

// Cuts rows first..end-1 into one band per thread (band k ends at
// first + trunc((k + 1) * (end - first) / threads)) and queues worker once per
// non-empty band with tfp.first / tfp.end set and tfp.work = work; returns
// after every band finished. The work block may live on the caller's stack.
void MP_RunViewBands(MP_TaskFunc worker, void *work, int first, int end);
