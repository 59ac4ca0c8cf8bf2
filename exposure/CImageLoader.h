// A batch of image files read on CLoadThread threads, two at a time; the
// results come back in the order the files were added.
#pragma once

#include <QString>
#include <QVector>

#include "formats/freeimage.h"

#include "exposure/CLoadThread.h"

class CImageLoader
{
public:
    CImageLoader();
    ~CImageLoader();
    CImageLoader(const CImageLoader &) = delete;
    CImageLoader &operator=(const CImageLoader &) = delete;

    void AddFile(const QString &path, bool loadPixels);
    // Files added after this call may come at scale's working size straight
    // away (see m_prescaledFrom).
    void SetPrescale(const SStreamedScale &scale);
    // Runs every thread, collects the results and deletes the threads. The
    // bitmaps then belong to the caller (FreeImage_Unload or pass them on).
    void Run();
    bool AllFinished() const;
    bool HasUnstartedThreads() const;
    // Progress of stage 1: the fraction of finished threads.
    void ReportProgress() const;

    int m_iMaxRunning = 2;
    QVector<CLoadThread *> m_threads;
    QVector<FIBITMAP *> m_bitmaps;   // one per file, null when not loaded
    QVector<bool> m_isImage;         // one per file: a readable image
    QVector<float> m_luminances;     // RAW preview luminances, -1 when not measured
    QVector<QSize> m_prescaledFrom;  // one per file: the picture's own size when it came resized, else 0 x 0
    bool m_bPrescale = false;
    SStreamedScale m_scale;
};

// Deletes every thread of the list, sets its entry null, empties the list.
// Threads that still run are waited for by their destructors.
template <typename T>
void DeleteThreads(QVector<T *> &threads)
{
    for (T *&thread : threads) {
        delete thread;
        thread = nullptr;
    }
    threads.clear();
}
