// The pacing thread of the batch window's preview pass.
#include "tools/HDRBatchPreviewsThread.h"

HDRBatchPreviewsThread::HDRBatchPreviewsThread(QObject *parent) : QThread(parent) {}

HDRBatchPreviewsThread::HDRBatchPreviewsThread(quint32 count, QObject *parent) : QThread(parent), m_uCount(count) {}

HDRBatchPreviewsThread::~HDRBatchPreviewsThread()
{
    m_bStop = true;
    wait();
}

void HDRBatchPreviewsThread::run()
{
    for (quint32 i = 0; i < m_uCount && !m_bStop.load(); ++i) {
        emit calculatePreview(i);
        // This object lives on the GUI thread: the call below is queued behind
        // the preview request, so it runs once that request has been handled.
        // Waiting for it keeps a single request in the queue, and a stop takes
        // effect before the next series.
        QMetaObject::invokeMethod(
            this, [this] { m_handled.release(); }, Qt::QueuedConnection);
        while (!m_bStop.load() && !m_handled.tryAcquire(1, 20)) {
        }
    }
}
