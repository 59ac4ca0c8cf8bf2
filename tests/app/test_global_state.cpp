// The application-wide input capture.
#include <gtest/gtest.h>

#include "app/CGlobalState.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include <vector>

namespace {

// Tests the application-wide capture that CGlobalState starts and ends: mouse presses, mouse
// releases and key presses are offered to a receiver before the widget gets them. The receiver's
// filter returns false to swallow the event and stay active, or true to finish, which ends the
// capture and lets that event through. CountingWidget counts what arrives and Receiver counts what
// was offered, so the tests can compare both sides after each event. Because the capture outlives
// a test body, the fixture ends it after each test.
class CountingWidget : public QWidget
{
public:
    int presses = 0, releases = 0, keys = 0, resizes = 0, wheels = 0;

protected:
    void mousePressEvent(QMouseEvent *) override { ++presses; }
    void mouseReleaseEvent(QMouseEvent *) override { ++releases; }
    void keyPressEvent(QKeyEvent *) override { ++keys; }
    void resizeEvent(QResizeEvent *) override { ++resizes; }
    void wheelEvent(QWheelEvent *) override { ++wheels; }
};

// A receiver with a scripted answer. With a count of 2 it returns false for the first two events
// and true for the third; with -1 it returns false every time.
class Receiver : public IGlobalStateReceiver
{
public:
    // How many offered events it consumes before it finishes (-1: never).
    explicit Receiver(int consumeCount = -1) : m_consume(consumeCount) {}
    int begins = 0, ends = 0, offered = 0;
    // Runs inside the filter before the answer is chosen, so a test can start or release a capture
    // while an event is still being handled.
    std::function<void()> onOffer;

    void OnGlobalStateBegin() override { ++begins; }
    void OnGlobalStateEnd() override { ++ends; }
    bool GlobalEventFilter(QObject *, QEvent *) override
    {
        ++offered;
        if (onOffer)
            onOffer();
        if (m_consume < 0)
            return false;
        if (m_consume == 0)
            return true;
        --m_consume;
        return false;
    }

private:
    // Events still to swallow. It stops at 0, where each further offer returns true; a negative
    // value is never changed.
    int m_consume;
};

// sendEvent delivers synchronously and passes the application's event filters, so the counters are
// up to date on return. The widget needn't be shown.
void press(QWidget &w)
{
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(5, 5), w.mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

void release(QWidget &w)
{
    // The first button value names the one that changed, the second those still held, which after
    // a release is none.
    QMouseEvent e(QEvent::MouseButtonRelease, QPointF(5, 5), w.mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                  Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

void key(QWidget &w)
{
    QKeyEvent e(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(&w, &e);
}

void resize(QWidget &w)
{
    // Only the event is sent; the widget's real size doesn't change.
    QResizeEvent e(QSize(40, 30), QSize(20, 20));
    QApplication::sendEvent(&w, &e);
}

void wheel(QWidget &w)
{
    QWheelEvent e(QPointF(5, 5), w.mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&w, &e);
}

class GlobalStateTest : public ::testing::Test
{
protected:
    // The receivers are locals of the test body and already destroyed here, so a capture left
    // running would point to a dead object in the next test. No event loop runs between tests, so
    // deferred deletions are carried out by hand.
    void TearDown() override
    {
        CGlobalState::Release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

} // namespace

TEST_F(GlobalStateTest, ConsumingReceiverSwallowsInputButNotOtherEvents)
{
    CountingWidget w;
    Receiver r;
    CGlobalState::Start(&r);
    EXPECT_EQ(r.begins, 1);
    press(w);
    release(w);
    key(w);
    resize(w);
    wheel(w);
    EXPECT_EQ(w.presses, 0);
    EXPECT_EQ(w.releases, 0);
    EXPECT_EQ(w.keys, 0);
    EXPECT_EQ(w.resizes, 1);
    EXPECT_EQ(w.wheels, 1);
    // Five events were sent, but resize and wheel went to the widget without being offered.
    EXPECT_EQ(r.offered, 3);

    CGlobalState::Release();
    press(w);
    key(w);
    EXPECT_EQ(w.presses, 1);
    EXPECT_EQ(w.keys, 1);
    // Release ends the capture without calling the end hook; that hook belongs to a filter that
    // returns true.
    EXPECT_EQ(r.ends, 0);
}

TEST_F(GlobalStateTest, FinishingEventIsDeliveredAndCaptureEnds)
{
    CountingWidget w;
    Receiver r(0);
    CGlobalState::Start(&r);
    press(w);
    EXPECT_EQ(r.begins, 1);
    EXPECT_EQ(r.ends, 1);
    EXPECT_EQ(w.presses, 1);
    press(w);
    EXPECT_EQ(r.offered, 1);
    EXPECT_EQ(w.presses, 2);
}

TEST_F(GlobalStateTest, ConsumesThenFinishes)
{
    CountingWidget w;
    // The press lowers the count to 1, the release to 0, and both are swallowed. The second press
    // meets 0, ends the capture and is delivered, which gives one press and no release.
    Receiver r(2);
    CGlobalState::Start(&r);
    press(w);
    release(w);
    press(w);
    EXPECT_EQ(w.presses, 1);
    EXPECT_EQ(w.releases, 0);
    EXPECT_EQ(r.ends, 1);
}

TEST_F(GlobalStateTest, SecondStartReplacesFirstWithoutItsEndHook)
{
    CountingWidget w;
    Receiver first, second;
    CGlobalState::Start(&first);
    CGlobalState::Start(&second);
    press(w);
    EXPECT_EQ(first.offered, 0);
    EXPECT_EQ(first.ends, 0);
    EXPECT_EQ(second.begins, 1);
    EXPECT_EQ(second.offered, 1);
    EXPECT_EQ(w.presses, 0);
}

TEST_F(GlobalStateTest, ReleaseWithoutCaptureAndNullReceiver)
{
    CGlobalState::Release();
    CGlobalState::Release();
    CountingWidget w;
    Receiver r;
    CGlobalState::Start(&r);
    CGlobalState::Start(nullptr);  // ends the capture, starts none
    press(w);
    EXPECT_EQ(r.offered, 0);
    EXPECT_EQ(w.presses, 1);
}

TEST_F(GlobalStateTest, ReceiverMayRestartOrReleaseFromInsideItsFilter)
{
    CountingWidget w;
    Receiver next;
    Receiver restarting;
    restarting.onOffer = [&] { CGlobalState::Start(&next); };
    CGlobalState::Start(&restarting);
    press(w);  // consumed by the old receiver while it hands over
    EXPECT_EQ(restarting.offered, 1);
    EXPECT_EQ(w.presses, 0);
    // Runs pending deletions before the next press, to show that the new capture survives the
    // clean-up of the old one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    press(w);
    EXPECT_EQ(restarting.offered, 1);
    EXPECT_EQ(next.offered, 1);

    Receiver releasing;
    releasing.onOffer = [] { CGlobalState::Release(); };
    CGlobalState::Start(&releasing);
    press(w);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    press(w);
    EXPECT_EQ(releasing.offered, 1);
    // The filter still returned false after releasing, so the first press was swallowed. Only the
    // second one, sent with no capture active, is counted.
    EXPECT_EQ(w.presses, 1);
}

// Input from the window system reaches the application's filters twice:
// first for the top-level window object, then for the widget under the
// pointer. Only the widget's delivery is offered, so the receiver sees the
// widget the user pressed on.
TEST_F(GlobalStateTest, WindowSystemInputIsOfferedForTheWidgetOnly)
{
    CountingWidget w;
    w.resize(60, 40);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Records which object each event was meant for, and swallows everything.
    struct Watching : IGlobalStateReceiver
    {
        std::vector<QObject *> watched;
        bool GlobalEventFilter(QObject *object, QEvent *) override
        {
            watched.push_back(object);
            return false;
        }
    } r;
    CGlobalState::Start(&r);
    // Unlike the helpers above, this sends input to the native window, which exists only once the
    // widget has been shown.
    QTest::mousePress(w.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseRelease(w.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // This must stop the test on failure, because the next lines index both entries.
    ASSERT_EQ(r.watched.size(), 2u);
    EXPECT_EQ(r.watched[0], &w);
    EXPECT_EQ(r.watched[1], &w);
    EXPECT_EQ(w.presses, 0);
    EXPECT_EQ(w.releases, 0);
}
