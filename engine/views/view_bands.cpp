// Row bands of the drawing routines.
#include "engine/views/view_bands.h"

#include <cstdint>

void MP_RunViewBands(MP_TaskFunc worker, void *work, int first, int end)
{
    if (!worker || end <= first)
        return;
    const int threads = MP_MT_ThreadCount();
    const int64_t rows = int64_t(end) - first;
    TaskFuncParams tfp{};
    tfp.work = work;
    int start = first;
    for (int k = 0; k < threads; ++k) {
        // 64-bit product: a tall view times many threads passes 2^31.
        const int bandEnd = k == threads - 1 ? end : int(first + (int64_t(k) + 1) * rows / threads);
        if (bandEnd > start) {
            tfp.first = start;
            tfp.end = bandEnd;
            MP_MT_SubmitTask(worker, tfp);
            start = bandEnd;
        }
    }
    MP_MT_WaitForTasks();
}
