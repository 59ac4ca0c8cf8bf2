// The pixmap hand-off: direct on the GUI thread, served for worker threads
// while the GUI thread runs its loop, one request at a time, and refused for
// the engine's tasks while the GUI thread waits for them.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QThread>

#include <atomic>
#include <memory>
#include <vector>

#include "engine/thread_pool.h"
#include "mainwindow/HDRMainWindow.h"
#include "gui/SThreadSafePixmap.h"

namespace {

QImage testImage(int w, int h, int seed)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb((x * 7 + seed) & 255, (y * 13 + seed) & 255, (x + y + seed) & 255));
    return image;
}

bool runEventsUntil(const std::function<bool()> &done, int timeoutMs = 20000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

struct Window
{
    Window() { HDRMainWindow::s_askRecoverProject = [](QWidget *) { return false; }; }
    ~Window() { HDRMainWindow::s_askRecoverProject = nullptr; }
    HDRMainWindow w{0, QString(), QString()};
};

} // namespace

TEST(PixmapHandOff, GuiThreadConvertsAtOnce)
{
    Window window;
    const QImage image = testImage(5, 3, 1);
    SThreadSafePixmap p(&image);
    EXPECT_EQ(p.pImage, &image);
    EXPECT_EQ(p.pixmap.toImage().convertToFormat(QImage::Format_RGB32), image);
}

TEST(PixmapHandOff, WorkerRequestsServedWhileTheGuiLoopRuns)
{
    Window window;
    constexpr int kThreads = 4;
    std::vector<QImage> images;
    for (int i = 0; i < kThreads; ++i)
        images.push_back(testImage(7 + i, 4 + i, 10 * i));
    std::vector<std::unique_ptr<SThreadSafePixmap>> results(kThreads);
    std::atomic<int> finished{0};
    std::vector<QThread *> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.push_back(QThread::create([&, i] {
            for (int round = 0; round < 5; ++round)
                results[i] = std::make_unique<SThreadSafePixmap>(&images[i]);
            ++finished;
        }));
        threads.back()->start();
    }
    ASSERT_TRUE(runEventsUntil([&] { return finished.load() == kThreads; }));
    for (QThread *t : threads) {
        t->wait();
        delete t;
    }
    // Each thread got its own image back: no request overwrote another.
    for (int i = 0; i < kThreads; ++i)
        EXPECT_EQ(results[i]->pixmap.toImage().convertToFormat(QImage::Format_RGB32), images[i]) << i;
}

namespace {
const QImage *g_taskImage = nullptr;
std::atomic<bool> g_taskStarted{false};
std::atomic<bool> g_taskDone{false};
bool g_taskPixmapEmpty = false;
void requestFromTask(TaskFuncParams)
{
    g_taskStarted = true;
    SThreadSafePixmap p(g_taskImage);
    g_taskPixmapEmpty = p.pixmap.isNull();
    g_taskDone = true;
}
} // namespace

TEST(PixmapHandOff, TaskRequestRefusedWhileTheGuiThreadWaitsForTasks)
{
    Window window;
    const QImage image = testImage(6, 6, 3);
    g_taskImage = &image;
    g_taskDone = false;
    g_taskStarted = false;
    TaskFuncParams tfp{};
    MP_MT_SubmitTask(requestFromTask, tfp);
    // Started on a pool thread: a task not yet started would be run by the
    // waiting thread itself (and then be served directly).
    while (!g_taskStarted)
        QThread::yieldCurrentThread();
    // Would wait for ever if the task's request waited for this thread.
    MP_MT_WaitForTasks();
    EXPECT_TRUE(g_taskDone);
    EXPECT_TRUE(g_taskPixmapEmpty);
    EXPECT_FALSE(MP_MT_GuiThreadWaitsForTasks());
}
