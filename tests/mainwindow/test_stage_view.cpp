// The stage view follows the session's stage: the docks of the stage shown,
// the active mark, the post-processing action; a dock the user brings up
// asks the session for its stage, once.
#include <gtest/gtest.h>

#include <QAction>
#include <QDockWidget>
#include <QMainWindow>
#include <QSignalSpy>
#include <QVariant>

#include "mainwindow/stage_view.h"
#include "session/session.h"

namespace {

// Wires a real session to the view the way a window would. A stage change in the session reaches
// the view and, separately, the counter stageSignals; a dock's visibilityChanged goes back to the
// view. The view holds callbacks into docks, act and shown, so it is declared after them and is
// destroyed before them.
struct StageViewFixture : ::testing::Test
{
    QMainWindow window;
    // The window owns the docks as their parent. They die after the view, whose end has already
    // cut the visibility connections.
    QDockWidget *docks[4] = {new QDockWidget(&window), new QDockWidget(&window), new QDockWidget(&window),
                             new QDockWidget(&window)};
    QAction act{&window};
    CSession session;
    int shown = 0;
    // Stages 1 to 4 map to docks[0] to docks[3]; a number outside that range, such as 0, gets a
    // null dock.
    CStageView view{SStageViewParts{[this](int stage) { return stage >= 1 && stage <= 4 ? docks[stage - 1] : nullptr; },
                                    [this] { return &act; }, [this] { ++shown; }},
                    session, nullptr};

    // Showing the window can itself emit visibilityChanged, so each test zeroes stageSignals
    // before the step it measures.
    StageViewFixture()
    {
        act.setCheckable(true);
        for (QDockWidget *d : docks)
            window.addDockWidget(Qt::RightDockWidgetArea, d);
        QObject::connect(&session, &CSession::stageChanged, [this] { ++stageSignals; });
        for (QDockWidget *d : docks)
            QObject::connect(d, &QDockWidget::visibilityChanged, &view,
                             [this, d](bool visible) { view.dockVisibilityChanged(d, visible); });
        window.show();
    }
    int stageSignals = 0;
};

} // namespace

TEST_F(StageViewFixture, SwitchingTheSessionsStageFiresOnceAndTheDocksShowIt)
{
    const struct
    {
        int stage;
        bool hdrDocks, postDocks, presetsActive, postActive;
    } rows[] = {
        {1, true, false, false, false}, {3, false, true, true, false}, {4, false, true, false, true},
        {2, true, false, false, false}, {0, false, false, false, false},
    };
    // Each row differs from the one before, so each switch is a real change. From 3 to 4 the same
    // two docks stay up and only the active mark moves.
    for (const auto &r : rows) {
        SCOPED_TRACE(r.stage);
        stageSignals = 0;
        shown = 0;
        ASSERT_TRUE(session.switchStage(r.stage));
        EXPECT_EQ(stageSignals, 1);
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(session.workStage(), r.stage);
        EXPECT_EQ(!docks[0]->isHidden(), r.hdrDocks);
        EXPECT_EQ(!docks[1]->isHidden(), r.hdrDocks);
        EXPECT_EQ(!docks[2]->isHidden(), r.postDocks);
        EXPECT_EQ(!docks[3]->isHidden(), r.postDocks);
        EXPECT_EQ(docks[2]->property("active").toBool(), r.presetsActive);
        EXPECT_EQ(docks[3]->property("active").toBool(), r.postActive);
        EXPECT_EQ(act.isChecked(), r.postDocks);
    }
}

TEST_F(StageViewFixture, TheSameStageAgainBringsItsDocksBackWithoutASignal)
{
    view.request(1);
    docks[0]->hide();
    stageSignals = 0;
    view.request(1);
    EXPECT_EQ(stageSignals, 0);
    EXPECT_FALSE(docks[0]->isHidden());
    // Out of range: nothing changes.
    view.request(7);
    EXPECT_EQ(session.workStage(), 1);
    EXPECT_EQ(stageSignals, 0);
}

TEST_F(StageViewFixture, ADockShownByTheUserAsksForItsStageOnce)
{
    view.request(1);
    stageSignals = 0;
    // Showing docks[3] makes the view bring up docks[2] as well. That second visibility change
    // must not be taken for the user's wish, or the stage would go to 3 or signal twice.
    docks[3]->show();
    EXPECT_EQ(session.workStage(), 4);
    EXPECT_EQ(stageSignals, 1);
    EXPECT_TRUE(docks[0]->isHidden());
    EXPECT_FALSE(docks[2]->isHidden());
    EXPECT_TRUE(docks[3]->property("active").toBool());
}
