// The selective painter's bulk buffer files: a list of pixel buffers read or
// written in parallel, one worker job per buffer.
#include "mainwindow/HDRMainWindow.h"

#include <iostream>

#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "exposure/CAlignmentThread.h"
#include "exposure/CAlignmentThreadGroup.h"

namespace {

// job: JOB_READ_BUFFER_FILE or JOB_WRITE_BUFFER_FILE.
int runBufferJobs(const char *name, int job, int count, const QString *fileNames, void **buffers, int *widths,
                  int *heights, int *bytesPerPixel)
{
    const double start = MP_GetTime();
    std::cout << name;
    int result = 0;
    if (!fileNames || !buffers || !widths || !heights || !bytesPerPixel) {
        result = MP_ZEROPOINTER;
    } else {
        // As many jobs at once as images of the first buffer's size, 6 bytes a
        // pixel, can still be allocated (1 to 32).
        const int threads = count > 0 ? MP_UI_CountAllocatableImages(widths[0], heights[0], 6) : 1;
        std::cout << " - 32Bit Threads:" << threads;
        CAlignmentThreadGroup group(threads);
        for (int i = 0; i < count; ++i) {
            if (!buffers[i])
                continue;
            CAlignmentThread *t = group.AddJob(job);
            t->m_pScratch = static_cast<uint8_t *>(buffers[i]);
            t->m_sPath = fileNames[i];
            t->m_iWidth = widths[i];
            t->m_iHeight = heights[i];
            t->m_iBytesPerPixel = bytesPerPixel[i];
        }
        group.Run();
        // A write that failed, or a file that was missing or short when read
        // (its buffer is cleared where the file ended), makes the result
        // non-zero.
        for (CAlignmentThread *t : group.m_threads)
            result |= t->m_iResult;
    }
    std::cout << " - Error:" << result << " - Time: " << MP_GetElapsedTime(start) << " ms" << std::endl;
    return result;
}

} // namespace

int HDRMainWindow::MT_LoadDataBuffer(int count, const QString *fileNames, void **buffers, int *widths, int *heights,
                                     int *bytesPerPixel)
{
    return runBufferJobs("MT_LoadDataBuffer", JOB_READ_BUFFER_FILE, count, fileNames, buffers, widths, heights,
                         bytesPerPixel);
}

int HDRMainWindow::MT_SaveDataBuffer(int count, const QString *fileNames, void **buffers, int *widths, int *heights,
                                     int *bytesPerPixel)
{
    return runBufferJobs("MT_SaveDataBuffer", JOB_WRITE_BUFFER_FILE, count, fileNames, buffers, widths, heights,
                         bytesPerPixel);
}
