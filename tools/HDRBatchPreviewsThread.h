// Paces the batch window's preview pass: asks for the preview of each series
// in list order, one at a time; every calculation runs on the GUI thread in
// the slot that takes calculatePreview.
#pragma once

#include <QSemaphore>
#include <QThread>

#include <atomic>

class HDRBatchPreviewsThread : public QThread
{
    Q_OBJECT
public:
    explicit HDRBatchPreviewsThread(QObject *parent = nullptr);
    // A pass over count series widgets.
    explicit HDRBatchPreviewsThread(quint32 count, QObject *parent = nullptr);
    ~HDRBatchPreviewsThread() override;

    // Asks the pass to end; any thread. wait() then returns within a moment.
    // The GUI thread must ask before it waits: the pass waits for the GUI
    // thread to handle each request.
    void stop() { m_bStop = true; }

    // Number of series widgets when the pass started.
    quint32 m_uCount = 0;
    // Stop request; the pass asks for no further preview once it is set.
    std::atomic<bool> m_bStop{false};

signals:
    void calculatePreview(quint32 index);

protected:
    // Emits calculatePreview(i) for i = 0 .. m_uCount - 1 while no stop is
    // requested, each only after the GUI thread has handled the one before.
    void run() override;

private:
    QSemaphore m_handled;
};
