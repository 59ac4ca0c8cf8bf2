// The window's side of the pixmap hand-off: a request from any thread is
// converted on the GUI thread, one request at a time. A worker's request
// waits for the GUI thread's queued call of serve(); it is refused (the
// pixmap stays empty) while the GUI thread waits for the engine's tasks.
#pragma once

#include <QMutex>
#include <QWaitCondition>

#include <functional>

struct SThreadSafePixmap;

class CPixmapHandOff
{
public:
    // askGuiThread: queues a call of serve() on the GUI thread.
    explicit CPixmapHandOff(std::function<void()> askGuiThread);

    // Any thread; a GUI-thread request is converted at once.
    void request(SThreadSafePixmap *request);
    // GUI thread: converts the pending request, if any.
    void serve();

private:
    std::function<void()> m_askGuiThread;
    // m_mutex guards m_pPending and m_bDone; m_mutexRequest is held for a
    // whole worker request, so that a second worker cannot overwrite the
    // pending one.
    SThreadSafePixmap *m_pPending = nullptr;
    QMutex m_mutex;
    QMutex m_mutexRequest;
    QWaitCondition m_wait;
    bool m_bDone = false;
};
