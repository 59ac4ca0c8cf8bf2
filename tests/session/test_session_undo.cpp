// The session's undo operations and change count: each runs the window's
// form when one was handed over (the session's own otherwise) and announces
// itself once.
#include <gtest/gtest.h>

#include <QList>

#include <utility>

#include "exposure/CExposureSeries.h"
#include "session/session.h"

TEST(SessionUndo, ChangesCountAndMarkTheProjectModifiedWithOneSignalEach)
{
    CSession session;
    QList<int> marks;
    QObject::connect(&session, &CSession::projectChangeMarked, [&marks](int count) { marks << count; });
    session.markProjectChanged();
    session.markProjectChanged();
    // The signal carries the count after the change, so the first mark reports 1 and not 0.
    EXPECT_EQ(marks, (QList<int>{1, 2}));
    EXPECT_EQ(session.changeCount(), 2);
    EXPECT_TRUE(session.isModified());
    // The next mark counts on from the value set here and therefore reports 1, not 3.
    session.setChangeCount(0);
    session.markProjectChanged();
    EXPECT_EQ(marks.last(), 1);
}

TEST(SessionUndo, UndoOperationsRunTheHandedOverFormsAndAnnounceThemOnce)
{
    CSession session;
    session.setUndoLevel(3);
    struct Case
    {
        const char *what;
        bool written;
        bool loaded;
    };
    // The same session runs both cases; the second pass replaces the handlers, which refer to the
    // counters of their own pass.
    for (const Case c : {Case{"written", true, true}, Case{"refused", false, false}}) {
        SCOPED_TRACE(c.what);
        int saves = 0, storageChecks = 0;
        QList<int> restored, saved;
        QList<std::pair<int, bool>> loaded;
        CSession::SUndoHandlers handlers;
        handlers.save = [&] {
            ++saves;
            return c.written;
        };
        handlers.restore = [&](int level) {
            restored << level;
            return c.loaded;
        };
        handlers.checkStorage = [&] { ++storageChecks; };
        session.setUndoHandlers(std::move(handlers));
        // The connections end with this object at the end of each pass. Without it the second pass
        // would still call the first one's lambdas, whose lists are gone by then.
        QObject context;
        QObject::connect(&session, &CSession::undoPointSaved, &context, [&saved](int level) { saved << level; });
        QObject::connect(&session, &CSession::undoPointLoaded, &context,
                         [&loaded](int level, bool ok) { loaded << std::make_pair(level, ok); });
        // Any start other than 2 would do: it shows that the 2 expected below is set by the save.
        // The refused case expects it too.
        session.setChangeCount(7);

        EXPECT_EQ(session.saveUndoLevel(), c.written);
        EXPECT_EQ(saves, 1);
        EXPECT_EQ(storageChecks, 0);
        // A point stands for the changes before it.
        EXPECT_EQ(session.changeCount(), 2);
        // The signal names the level set before the loop, 3, and is not sent when the handler
        // refuses.
        EXPECT_EQ(saved, c.written ? QList<int>{3} : QList<int>{});

        // The user's undo point: saved, then the clean-up (also after a refusal).
        session.setUndo();
        EXPECT_EQ(saves, 2);
        EXPECT_EQ(storageChecks, 1);

        EXPECT_EQ(session.loadUndoLevel(1), c.loaded);
        EXPECT_EQ(restored, QList<int>{1});
        // Unlike saving, loading is announced after a failure too, with the outcome as the second
        // argument.
        EXPECT_EQ(loaded, (QList<std::pair<int, bool>>{{1, c.loaded}}));
    }
}

TEST(SessionUndo, WithoutAWindowAMissingUndoPointIsNotTakenBack)
{
    CSession session;
    int announced = 0;
    // Starts as true, so that the false expected at the end can come only from the signal.
    bool ok = true;
    QObject::connect(&session, &CSession::undoPointLoaded, [&](int, bool loaded) {
        ++announced;
        ok = loaded;
    });
    // No handlers are set, so the session's own form runs and looks in a folder that does not
    // exist.
    session.setUndoFolder(QStringLiteral("/nonexistent-undo-folder/"));
    EXPECT_FALSE(session.loadUndoLevel(0));
    EXPECT_EQ(announced, 1);
    EXPECT_FALSE(ok);
}

TEST(SessionUndo, DeGhostingChangesOnlyASeriesAndSaysSoOnce)
{
    CSession session;
    int changes = 0;
    QObject::connect(&session, &CSession::deGhostingChanged, [&changes] { ++changes; });
    // Without a series both calls return without a signal.
    session.clearDeGhosting();
    session.recalculateDeGhosting();
    EXPECT_EQ(changes, 0);
    CExposureSeries series;
    session.adoptSeries(&series, false);
    session.clearDeGhosting();
    EXPECT_EQ(changes, 1);
    // The series is a local declared after the session and so is destroyed before it; the session
    // has to let go of it first.
    session.adoptSeries(nullptr, false);
}
