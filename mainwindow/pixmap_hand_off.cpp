// The window's side of the pixmap hand-off (see pixmap_hand_off.h).
#include "mainwindow/pixmap_hand_off.h"

#include <QCoreApplication>
#include <QImage>
#include <QThread>

#include "engine/thread_pool.h"
#include "gui/SThreadSafePixmap.h"

CPixmapHandOff::CPixmapHandOff(std::function<void()> askGuiThread) : m_askGuiThread(std::move(askGuiThread)) {}

void CPixmapHandOff::request(SThreadSafePixmap *request)
{
    if (!request)
        return;
    if (QThread::currentThread() == qApp->thread()) {
        // Converted at once, without touching the pending request of a
        // worker that may be waiting at this moment.
        request->pixmap = request->pImage ? QPixmap::fromImage(*request->pImage) : QPixmap();
        return;
    }

    // One worker request at a time: a second one waits here until the first
    // has its pixmap.
    QMutexLocker serial(&m_mutexRequest);
    QMutexLocker lock(&m_mutex);
    // While the GUI thread waits for the engine's tasks it runs no events: a
    // task's request would never be served, so it is refused.
    if (MP_MT_GuiThreadWaitsForTasks())
        return;
    m_pPending = request;
    m_bDone = false;
    m_askGuiThread();
    while (!m_bDone) {
        m_wait.wait(&m_mutex, 5);
        if (!m_bDone && MP_MT_GuiThreadWaitsForTasks()) {
            // The queued call finds no request and does nothing.
            m_pPending = nullptr;
            return;
        }
    }
    m_pPending = nullptr;
}

void CPixmapHandOff::serve()
{
    QMutexLocker lock(&m_mutex);
    SThreadSafePixmap *request = m_pPending;
    if (!request || m_bDone)
        return;
    // Converted under the lock, so that a refused request cannot vanish
    // half-way (the requester leaves only holding the lock).
    request->pixmap = request->pImage ? QPixmap::fromImage(*request->pImage) : QPixmap();
    m_bDone = true;
    m_wait.wakeAll();
}
