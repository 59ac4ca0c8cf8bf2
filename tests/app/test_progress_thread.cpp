// The staged progress reporter: stage weights and overall progress, the
// delayed window, the error form that waits for the user, and the single
// active run.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QtCore/qtestsupport_core.h>
#include <QTextEdit>
#include <QTimer>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "app/HDRProgressThread.h"
#include "engine/engine_settings.h"

namespace {

// Collects the overall progress of every report the active object sends.
struct OverallRecorder
{
    // Holds one entry for each report sent, in order, so size() also tells how many reports got
    // through and back() is the latest overall value.
    std::vector<float> values;
    void attach(HDRProgressThread &p)
    {
        // The direct connection runs the lambda inside the reporting call, so a test can read
        // values as soon as that call returns. It also runs in the reporting thread, and push_back
        // takes no lock, so the recorder suits reports from a single thread only.
        QObject::connect(&p, &HDRProgressThread::sendMessage, &p,
                         [this](SMessage, f32 overall) { values.push_back(overall); }, Qt::DirectConnection);
    }
};

// Counts Show events of a widget.
class ShowCounter : public QObject
{
public:
    int shows = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        // Counting the events catches a window that appears briefly and is hidden again, which a
        // later isVisible() check would miss.
        if (e->type() == QEvent::Show)
            ++shows;
        // Returning false passes the event on, so watching the widget does not change how it
        // behaves.
        return false;
    }
};

// A child counts as visible only when its window is shown too, so the result stays null while the
// progress window is hidden.
QPushButton *visibleButton(QWidget *w)
{
    for (QPushButton *b : w->findChildren<QPushButton *>())
        if (b->isVisible())
            return b;
    return nullptr;
}

class ProgressThreadTest : public ::testing::Test
{
protected:
    // The services are shared by the whole program. Clearing them keeps a display setting made by
    // one test, such as 0 or 3, out of the next one.
    void TearDown() override { SetProgressServices({}); }
};

} // namespace

TEST_F(ProgressThreadTest, StageWeights)
{
    // Stages 11 and 35 lie just outside the weighted ones, and -1 and 1000 show that an unknown
    // number gets weight 1 instead of failing.
    const struct
    {
        int stage;
        float weight;
    } cases[] = {{3, 0.5f}, {12, 0.5f}, {32, 0.5f}, {33, 1.5f}, {34, 3.0f}, {0, 1.0f},
                 {5, 1.0f}, {11, 1.0f}, {35, 1.0f}, {-1, 1.0f}, {1000, 1.0f}};
    for (const auto &c : cases)
        EXPECT_FLOAT_EQ(HDRProgressThread::stageWeight(c.stage), c.weight) << "stage " << c.stage;
}

TEST_F(ProgressThreadTest, WeightedStagesGiveOverallProgressAndBar)
{
    // The first argument is the expected number of stages, the second the delay before the window
    // shows. The long delay keeps the window hidden during the test, although the window object
    // already exists.
    HDRProgressThread p(1, 60000);
    OverallRecorder rec;
    rec.attach(p);
    HDRProgressThread::addStage(5, false);
    HDRProgressThread::addStage(32, false);
    HDRProgressThread::addStage(33, false);
    HDRProgressThread::reportProgress(5, 1.0f);
    HDRProgressThread::reportProgress(32, 1.0f);
    // A report of 0 is still sent. The three weights are 1, 0.5 and 1.5, so the divisor is 3 even
    // though only one stage was expected.
    HDRProgressThread::reportProgress(33, 0.0f);
    ASSERT_EQ(rec.values.size(), 3u);
    EXPECT_FLOAT_EQ(rec.values.back(), 0.5f); // (1 + 0.5) / 3
    // Pending events are handled first, so the check does not rely on the bar being updated inside
    // the reporting call.
    QCoreApplication::processEvents();
    ASSERT_NE(p.window(), nullptr);
    EXPECT_EQ(p.window()->findChild<QProgressBar *>()->value(), 50);
}

TEST_F(ProgressThreadTest, OverallProgressCases)
{
    {
        // One expected stage, a heavy stage registered at one half.
        HDRProgressThread p(1, 60000);
        OverallRecorder rec;
        rec.attach(p);
        HDRProgressThread::addStage(34, false);
        // The weight stands above and below the line, 0.5 * 3 / 3, so a single stage gives its own
        // progress whatever it weighs.
        HDRProgressThread::reportProgress(34, 0.5f);
        ASSERT_EQ(rec.values.size(), 1u);
        EXPECT_FLOAT_EQ(rec.values[0], 0.5f);
    }
    {
        // Stages still to come count with weight 1 and no progress.
        HDRProgressThread p(3, 60000);
        OverallRecorder rec;
        rec.attach(p);
        HDRProgressThread::addStage(1, false);
        // One finished stage of weight 1 and two that are still to come give 1 / (1 + 2).
        HDRProgressThread::reportProgress(1, 1.0f);
        ASSERT_EQ(rec.values.size(), 1u);
        EXPECT_FLOAT_EQ(rec.values[0], 1.0f / 3.0f);
    }
    {
        // A stage's progress never goes back.
        HDRProgressThread p(1, 60000);
        OverallRecorder rec;
        rec.attach(p);
        HDRProgressThread::addStage(5, false);
        HDRProgressThread::reportProgress(5, 0.6f);
        // The lower value is still sent as a second report, but the overall progress in it stays
        // at 0.6.
        HDRProgressThread::reportProgress(5, 0.4f);
        ASSERT_EQ(rec.values.size(), 2u);
        EXPECT_FLOAT_EQ(rec.values[1], 0.6f);
    }
}

TEST_F(ProgressThreadTest, UnregisteredStagesAndLockedListAreDropped)
{
    HDRProgressThread p(1, 60000);
    OverallRecorder rec;
    rec.attach(p);
    // No stage registered: nothing is reported.
    HDRProgressThread::report(7, QStringLiteral("lost"), 0, 0.5f);
    EXPECT_TRUE(rec.values.empty());

    // The true locks the list once stage 11 has been added. Stage 4 then remains unknown, and a
    // report for it is dropped like one for stage 7 above.
    HDRProgressThread::addStage(11, true);
    HDRProgressThread::addStage(4, false); // the list is locked: not added
    HDRProgressThread::report(4, QStringLiteral("lost too"), 0, 1.0f);
    EXPECT_TRUE(rec.values.empty());
    HDRProgressThread::reportProgress(11, 0.25f);
    ASSERT_EQ(rec.values.size(), 1u);
    // The value equals the stage's own progress, so stage 4 has not added its weight to the
    // divisor.
    EXPECT_FLOAT_EQ(rec.values[0], 0.25f);

    QCoreApplication::processEvents();
    // The log must be empty as well: neither "lost" nor "lost too" may reach the window, even
    // after pending events have run.
    EXPECT_TRUE(p.window()->findChild<QTextEdit *>()->toPlainText().isEmpty());
}

TEST_F(ProgressThreadTest, LoadThreadsReportWhileStagesAreRegistered)
{
    // Load threads report into the stage list while the GUI thread still
    // registers stages; every report of a registered stage arrives.
    HDRProgressThread p(1, 60000);
    // Atomic because the direct connection increments it from four threads at once.
    std::atomic<int> delivered{0};
    QObject::connect(&p, &HDRProgressThread::sendMessage, &p, [&delivered](SMessage, f32) { ++delivered; },
                     Qt::DirectConnection);
    // Stage 1 has to be registered before the threads start, otherwise their first reports would
    // be dropped and the count would fall short.
    HDRProgressThread::addStage(1, false);
    const int threads = 4, reports = 500;
    std::vector<std::thread> loaders;
    for (int t = 0; t < threads; ++t)
        loaders.emplace_back([] {
            // Each thread climbs from 1/500 to 1, so the threads often report less than another
            // has already reached. Such reports count too, because only the stored progress is
            // kept from falling.
            for (int i = 1; i <= reports; ++i)
                HDRProgressThread::reportProgress(1, float(i) / reports);
        });
    for (int stage = 100; stage < 400; ++stage)
        HDRProgressThread::addStage(stage, false);
    // After the joins each direct call has finished, so the total of 4 * 500 = 2000 can be checked
    // without running events.
    for (std::thread &t : loaders)
        t.join();
    EXPECT_EQ(delivered.load(), threads * reports);
}

TEST_F(ProgressThreadTest, ReportWithoutChangeStillProcessesEvents)
{
    HDRProgressThread p(1, 60000);
    HDRProgressThread::addStage(2, false);
    bool ran = false;
    // A zero timer fires only when events are processed, so ran proves that the report call itself
    // did so.
    QTimer::singleShot(0, [&ran] { ran = true; });
    // An empty text and a negative progress carry no news. The bar staying at 0 shows that -1 is
    // not taken as a value.
    HDRProgressThread::report(2, QString(), 0, -1.0f);
    EXPECT_TRUE(ran);
    EXPECT_EQ(p.window()->findChild<QProgressBar *>()->value(), 0);
}

TEST_F(ProgressThreadTest, SecondObjectStaysInactive)
{
    auto first = std::make_unique<HDRProgressThread>(1, 60000);
    OverallRecorder rec;
    rec.attach(*first);
    HDRProgressThread::addStage(9, false);
    {
        // With no delay this object would show its window at once if it became active. It gets
        // neither window nor thread, and its end at the closing brace must leave the first run
        // active.
        HDRProgressThread second(1, 0);
        EXPECT_EQ(second.window(), nullptr);
        EXPECT_FALSE(second.isRunning());
    }
    EXPECT_TRUE(HDRProgressThread::hasActiveRun());
    HDRProgressThread::reportProgress(9, 0.5f);
    ASSERT_EQ(rec.values.size(), 1u);
    first.reset();
    EXPECT_FALSE(HDRProgressThread::hasActiveRun());
}

TEST_F(ProgressThreadTest, DisplayNeverShowsNothingButCoreProgressIsKept)
{
    // The setting is in place before the object is built, because the constructor already decides
    // that there will be no window and no run.
    SetProgressServices({[] { return 0; }});
    // The core progress is kept outside the progress object, so a value left by an earlier test
    // has to be cleared.
    MP_UI_ResetProgress();
    HDRProgressThread p(1, 0);
    EXPECT_EQ(p.window(), nullptr);
    EXPECT_FALSE(p.isRunning());
    EXPECT_FALSE(HDRProgressThread::hasActiveRun());
    HDRProgressThread::addStage(5, false);
    HDRProgressThread::reportCoreProgress(5, 0.75f);
    EXPECT_FLOAT_EQ(MP_UI_GetProgress(), 0.75f);
}

TEST_F(ProgressThreadTest, CoreProgressWithNegativeStageOnlyStoresTheValue)
{
    HDRProgressThread p(1, 60000);
    OverallRecorder rec;
    rec.attach(p);
    HDRProgressThread::addStage(5, false);
    MP_UI_ResetProgress();
    HDRProgressThread::reportCoreProgress(-1, 0.4f);
    EXPECT_FLOAT_EQ(MP_UI_GetProgress(), 0.4f);
    EXPECT_TRUE(rec.values.empty());
    // With a registered stage the same call also sends a report, in contrast to the negative stage
    // above.
    HDRProgressThread::reportCoreProgress(5, 0.5f);
    ASSERT_EQ(rec.values.size(), 1u);
    EXPECT_FLOAT_EQ(rec.values[0], 0.5f);
}

TEST_F(ProgressThreadTest, AlwaysWithNoDelayShowsAtOnce)
{
    SetProgressServices({[] { return 3; }});
    HDRProgressThread p(1, 0);
    ASSERT_NE(p.window(), nullptr);
    EXPECT_TRUE(p.window()->isVisible());
}

TEST_F(ProgressThreadTest, WindowAppearsOnlyAfterTheDelay)
{
    auto p = std::make_unique<HDRProgressThread>(1, 300);
    HDRProgressWindow *w = p->window();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->isVisible());
    // The wait processes events and ends as soon as the window is visible. The 20000 is only an
    // upper limit for slow machines.
    EXPECT_TRUE(QTest::qWaitFor([w] { return w->isVisible(); }, 20000));
    p.reset();
}

TEST_F(ProgressThreadTest, RunEndingBeforeTheDelayShowsNoWindow)
{
    // Started before the object is built, so the time covers the whole run including the
    // destructor.
    QElapsedTimer clock;
    clock.start();
    auto p = std::make_unique<HDRProgressThread>(1, 60000);
    ShowCounter counter;
    p->window()->installEventFilter(&counter);
    HDRProgressThread::addStage(4, false);
    // Level 1 is a warning: unlike level 2 in the next test, it neither brings up the window nor
    // makes the destructor wait.
    HDRProgressThread::reportText(4, QStringLiteral("a warning"), 1);
    p.reset();
    EXPECT_EQ(counter.shows, 0);
    // Finishing wakes the thread; it does not sit out the delay.
    EXPECT_LT(clock.elapsed(), 30000);
}

TEST_F(ProgressThreadTest, ErrorReportWaitsForContinue)
{
    auto p = std::make_unique<HDRProgressThread>(1, 60000);
    HDRProgressWindow *w = p->window();
    ASSERT_NE(w, nullptr);
    HDRProgressThread::addStage(10, false);
    // Level 2 makes the destructor show the window and wait for a click, although the delay is far
    // from over.
    HDRProgressThread::reportText(10, QStringLiteral("file could not be read"), 2);

    // While the destructor waits, the error form must be up; press continue.
    bool sawErrorForm = false;
    QString logText;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!w->isVisible())
            return;
        QTextEdit *log = w->findChild<QTextEdit *>();
        QPushButton *button = visibleButton(w);
        if (log && log->isVisible() && button) {
            sawErrorForm = true;
            // The text is copied here because the log belongs to the window, which must not be
            // touched after the reset.
            logText = log->toPlainText();
            // The timer stops before the click, since the click ends the wait and a later tick
            // could reach a window that is gone.
            poll.stop();
            button->click();
        }
    });
    // Must start before the reset: the reset returns only after the click, and the click comes
    // from this timer while the destructor processes events.
    poll.start(20);
    p.reset();
    EXPECT_TRUE(sawErrorForm);
    EXPECT_TRUE(logText.contains(QStringLiteral("file could not be read")));
    EXPECT_FALSE(HDRProgressThread::hasActiveRun());
}

// A red line from a worker thread may not have reached the window when the
// run ends: the window still shows it and stays open for the user.
TEST_F(ProgressThreadTest, ErrorFromAnotherThreadKeepsTheWindowOpen)
{
    auto p = std::make_unique<HDRProgressThread>(1, 60000);
    HDRProgressWindow *w = p->window();
    ASSERT_NE(w, nullptr);
    HDRProgressThread::addStage(10, false);
    std::thread worker([] { HDRProgressThread::reportText(10, QStringLiteral("band 3 failed"), 2); });
    // No events are run between the join and the reset. Running them would give the window the
    // line early and hide the case under test.
    worker.join();

    bool sawErrorForm = false;
    QString logText;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QTextEdit *log = w->findChild<QTextEdit *>();
        QPushButton *button = visibleButton(w);
        if (w->isVisible() && log && log->isVisible() && button) {
            sawErrorForm = true;
            logText = log->toPlainText();
            poll.stop();
            button->click();
        }
    });
    poll.start(20);
    p.reset();
    EXPECT_TRUE(sawErrorForm);
    EXPECT_TRUE(logText.contains(QStringLiteral("band 3 failed")));
}

// The window's symbols come from the program's icon theme; the button that
// ends the error form is named for assistive tools.
TEST_F(ProgressThreadTest, SymbolsHaveTheirPicturesAndTheCloseButtonItsName)
{
    const QString oldTheme = QIcon::themeName();
    const QStringList oldPaths = QIcon::themeSearchPaths();
    // Theme and paths are set before the window is built, so its symbols can be found. The old
    // paths stay behind the new one and are restored at the end.
    QIcon::setThemeSearchPaths(QStringList{QStringLiteral(":/icons")} + oldPaths);
    QIcon::setThemeName(QStringLiteral("silk"));
    {
        HDRProgressThread p(1, 60000);
        HDRProgressWindow *w = p.window();
        ASSERT_NE(w, nullptr);
        QPushButton *close = nullptr;
        QPushButton *stop = nullptr;
        for (QPushButton *b : w->findChildren<QPushButton *>()) {
            // The names are compared in German, so the match needs the untranslated texts.
            if (b->accessibleName() == QStringLiteral("Schließen"))
                close = b;
            else if (b->accessibleName() == QStringLiteral("Abbrechen"))
                stop = b;
        }
        ASSERT_NE(close, nullptr);
        ASSERT_NE(stop, nullptr);
        for (QPushButton *b : {close, stop})
            EXPECT_FALSE(b->icon().availableSizes().isEmpty()) << b->accessibleName().toStdString();
        // Takes the first label found, so the label with the picture has to come before other
        // labels in the window.
        QLabel *wait = w->findChild<QLabel *>();
        ASSERT_NE(wait, nullptr);
        EXPECT_FALSE(wait->pixmap().isNull());
        // The red error turns the window into its error form with that button.
        w->showErrorState();
        // isHidden() looks at the button's own state only, whereas isVisible() would also depend
        // on the window being shown.
        EXPECT_FALSE(close->isHidden());
    }
    QIcon::setThemeName(oldTheme);
    QIcon::setThemeSearchPaths(oldPaths);
}

TEST_F(ProgressThreadTest, TitleIsAddedToTheBaseTitle)
{
    HDRProgressThread p(1, 60000);
    // Read before setTitle, since the test expects the new text behind this one with a single
    // space between.
    const QString base = p.window()->windowTitle();
    HDRProgressThread::setTitle(QStringLiteral("Speichern"));
    QCoreApplication::processEvents();
    EXPECT_EQ(p.window()->windowTitle(), base + QStringLiteral(" Speichern"));
}
