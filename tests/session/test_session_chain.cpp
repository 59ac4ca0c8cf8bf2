// The live chain's edits through the session: each changes the chain as
// asked, marks it for a run exactly when the result changes, and announces
// itself once.
#include <gtest/gtest.h>

#include <QList>

#include <functional>
#include <vector>

#include "pipeline/CPostProcessing.h"
#include "session/session.h"

namespace {

// One chainChanged signal as it was heard. A -1 for op or row means that the signal is not about a
// single operator or a single control. The comparison lets whole lists of them be checked at once.
struct Announcement
{
    CSession::ChainChange change;
    int op, row;
    bool operator==(const Announcement &o) const { return change == o.change && op == o.op && row == o.row; }
};

// Each operator gets the same two controls, a slider in row 0 and a position in row 1. The tests
// count on this: row 1 takes two values, and row 2 is already past the end.
SPPOperator instance(const char *kernel, bool active = true)
{
    SPPOperator op;
    op.kernel = QString::fromLatin1(kernel);
    op.bActive = active;
    op.parameters = {SPPParameter(eSLIDER), SPPParameter(ePOS)};
    return op;
}

// The chain is declared before the session and so outlives it, which matters because the session
// keeps a pointer to it. The slots fill heard and replaced, which the tests compare after each
// step.
class SessionChainTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // MP_B is off between two running operators, so the tests can tell an edit that alters the
        // result from one that does not. The chain is handed over before the signals are
        // connected, so this is not counted.
        chain.Operators() = {instance("MP_A"), instance("MP_B", false), instance("MP_C")};
        session.setPostProcessing(&chain);
        QObject::connect(&session, &CSession::chainChanged, [this](CSession::ChainChange c, int op, int row) {
            heard.push_back({c, op, row});
        });
        QObject::connect(&session, &CSession::postProcessingChanged, [this] { ++replaced; });
    }
    QStringList kernels() const
    {
        QStringList out;
        for (const SPPOperator &op : chain.Operators())
            out << op.kernel;
        return out;
    }
    // Runs an edit from a clean chain: what it announced and whether it
    // marked the chain.
    void edit(const std::function<void()> &step)
    {
        // Just the mark and the heard list are reset. The operators, the force flag and the
        // replaced counter carry over from one edit to the next.
        chain.m_bChanged = false;
        heard.clear();
        step();
    }
    CPostProcessing chain;
    CSession session;
    std::vector<Announcement> heard;
    int replaced = 0;
};

using C = CSession::ChainChange;

TEST_F(SessionChainTest, ControlEditsWriteThePayloadAndAskForARunOnlyWhenTheyShow)
{
    const float point[2] = {0.25f, 0.75f};
    struct Case
    {
        int op, row;
        bool significant, interactive;
        bool written, marked;
        std::vector<Announcement> heard;
    };
    // A written value and a marked chain are separate outcomes. Case {1, 1} stores the point in
    // the operator that is off, yet nothing is marked or heard; a refused index stores nothing at
    // all.
    const Case cases[] = {
        {0, 1, true, false, true, true, {{C::Control, 0, 1}}},
        {0, 1, false, false, true, false, {{C::Control, 0, 1}}},  // a step too small: announced, no run
        {2, 1, true, true, true, true, {{C::Control, 2, 1}}},    // a playback frame
        {1, 1, true, false, true, false, {}},                    // an operator that is off never asks
        {3, 0, true, false, false, false, {}},                   // past the chain
        {0, 2, true, false, false, false, {}},                   // past the operator's controls
    };
    for (const Case &c : cases) {
        // The position is set to zero before each case, so the 0.75 found afterwards was written
        // by that case and not by an earlier one.
        for (SPPOperator &op : chain.Operators())
            op.parameters[1].pfValues[0] = op.parameters[1].pfValues[1] = 0.0f;
        edit([&] { EXPECT_EQ(session.setOperatorControl(c.op, c.row, point, 2, c.significant, c.interactive), c.written); });
        // The index is used after a successful write alone, because the refused cases include
        // operator 3 of a chain of three.
        if (c.written)
            EXPECT_FLOAT_EQ(chain.Operators()[size_t(c.op)].parameters[1].pfValues[1], 0.75f) << c.op;
        EXPECT_EQ(chain.m_bChanged, c.marked) << c.op << c.row;
        EXPECT_EQ(heard, c.heard) << c.op << c.row;
    }
    // One value more than a parameter can hold. The refusal has to come before the values are
    // read, since point has just two.
    edit([&] { EXPECT_FALSE(session.setOperatorControl(0, 0, point, PP_PARAMETER_VALUES + 1, true)); });
    EXPECT_TRUE(heard.empty());
}

TEST_F(SessionChainTest, SwitchesAndListEditsChangeTheChainAndAnnounceOnce)
{
    struct Case
    {
        const char *what;
        std::function<void()> step;
        QStringList kernels;
        std::vector<bool> active;
        bool marked;
        std::vector<Announcement> heard;
    };
    // Each step starts from A on, B off, C on. The list {false, true} is shorter than the chain,
    // so A goes off, B goes on and C keeps its state. The order {1, 0, 2} moves B to the front but
    // leaves A before C, so the result is the same and nothing is marked or announced.
    const Case cases[] = {
        {"switch on", [this] { EXPECT_TRUE(session.setOperatorActive(1, true)); },
         {"MP_A", "MP_B", "MP_C"}, {true, true, true}, true, {{C::Switch, 1, -1}}},
        {"switch as it is", [this] { EXPECT_FALSE(session.setOperatorActive(0, true)); },
         {"MP_A", "MP_B", "MP_C"}, {true, false, true}, false, {}},
        {"all switches", [this] { session.setOperatorsActive({false, true}); },
         {"MP_A", "MP_B", "MP_C"}, {false, true, true}, true, {{C::Switch, -1, -1}}},
        {"add", [this] { EXPECT_EQ(session.addOperator(instance("MP_D")), 3); },
         {"MP_A", "MP_B", "MP_C", "MP_D"}, {true, false, true, true}, true, {{C::Operators, 3, -1}}},
        {"remove one that is off", [this] { EXPECT_TRUE(session.removeOperator(1)); },
         {"MP_A", "MP_C"}, {true, true}, false, {}},
        {"remove one that is on", [this] { EXPECT_TRUE(session.removeOperator(2)); },
         {"MP_A", "MP_B"}, {true, false}, true, {{C::Operators, 2, -1}}},
        {"remove past the chain", [this] { EXPECT_FALSE(session.removeOperator(3)); },
         {"MP_A", "MP_B", "MP_C"}, {true, false, true}, false, {}},
        {"remove all", [this] { session.removeAllOperators(); }, {}, {}, true, {{C::Operators, -1, -1}}},
        {"move the running ones", [this] { EXPECT_TRUE(session.reorderOperators({2, 1, 0})); },
         {"MP_C", "MP_B", "MP_A"}, {true, false, true}, true, {{C::Operators, -1, -1}}},
        {"move one that is off", [this] { EXPECT_TRUE(session.reorderOperators({1, 0, 2})); },
         {"MP_B", "MP_A", "MP_C"}, {false, true, true}, false, {}},
        {"not a permutation", [this] { EXPECT_FALSE(session.reorderOperators({0, 0, 2})); },
         {"MP_A", "MP_B", "MP_C"}, {true, false, true}, false, {}},
        {"look setting", [this] { session.changeChainSettings(); },
         {"MP_A", "MP_B", "MP_C"}, {true, false, true}, true, {{C::Settings, -1, -1}}},
    };
    for (const Case &c : cases) {
        // The chain is built anew for each case, so the indices in the table refer to the same
        // three operators whatever the previous step removed or moved.
        chain.Operators() = {instance("MP_A"), instance("MP_B", false), instance("MP_C")};
        edit(c.step);
        EXPECT_EQ(kernels(), c.kernels) << c.what;
        std::vector<bool> active;
        for (const SPPOperator &op : chain.Operators())
            active.push_back(op.bActive);
        EXPECT_EQ(active, c.active) << c.what;
        EXPECT_EQ(chain.m_bChanged, c.marked) << c.what;
        EXPECT_EQ(heard, c.heard) << c.what;
    }
    // Editing the live chain is never reported as a replacement of it, so not one of the cases may
    // have raised this counter.
    EXPECT_EQ(replaced, 0);
}

TEST_F(SessionChainTest, ResetTakesTheDefaultsOfMatchingKindsOnly)
{
    // Copied from the operator itself, so the number and kinds of the parameters match and just
    // the changed slider value of 0.5 makes a difference.
    std::vector<SPPParameter> defaults = chain.Operators()[0].parameters;
    defaults[0].pfValues[0] = 0.5f;
    edit([&] { EXPECT_TRUE(session.resetOperator(0, defaults)); });
    EXPECT_FLOAT_EQ(chain.Operators()[0].parameters[0].pfValues[0], 0.5f);
    EXPECT_TRUE(chain.m_bChanged);
    EXPECT_EQ(heard, (std::vector<Announcement>{{C::Control, 0, -1}}));

    std::vector<SPPParameter> wrongKind = defaults;
    // The mismatch is in row 1, while row 0 carries a new 0.9. That the slider still reads 0.5
    // afterwards shows that the kinds are checked before anything is copied. A list that is too
    // short is refused too.
    wrongKind[1].eType = eCOMBO;
    wrongKind[0].pfValues[0] = 0.9f;
    edit([&] { EXPECT_FALSE(session.resetOperator(0, wrongKind)); });
    edit([&] { EXPECT_FALSE(session.resetOperator(0, {defaults[0]})); });
    EXPECT_FLOAT_EQ(chain.Operators()[0].parameters[0].pfValues[0], 0.5f);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(chain.m_bChanged);
}

TEST_F(SessionChainTest, ForcedRunHoldsTheForceFlagOnlyWhileItIsAnnounced)
{
    bool forcedWhileHeard = false;
    // The flag is read inside the handler, because it is down again by the time forceUpdate()
    // returns. A handler that looked later would miss it.
    QObject::connect(&session, &CSession::chainChanged, [&] { forcedWhileHeard = session.isForceUpdate(); });
    edit([&] { session.forceUpdate(); });
    EXPECT_TRUE(forcedWhileHeard);
    EXPECT_FALSE(chain.m_bForceUpdate);
    EXPECT_FALSE(chain.m_bChanged);
    EXPECT_EQ(heard, (std::vector<Announcement>{{C::Run, -1, -1}}));

    // A handler that lets go of the chain leaves it as it was.
    const QMetaObject::Connection letGo =
        QObject::connect(&session, &CSession::chainChanged, [&] { session.setPostProcessing(nullptr); });
    edit([&] { session.forceUpdate(); });
    // After the announcement the session no longer has this chain, so it does not lower the flag
    // on it. The test does that by hand.
    EXPECT_TRUE(chain.m_bForceUpdate);
    chain.m_bForceUpdate = false;
    // Left connected, this handler would take the chain away again at the next edit.
    QObject::disconnect(letGo);

    // The end of the run after the edit leaves the chain's mark to the run.
    session.setPostProcessing(&chain);
    edit([&] { session.changeChainSettings(); });
    // The edit marked the chain, and finishing the update must not wipe that mark, or the run it
    // asks for would be lost.
    session.finishChainUpdate();
    EXPECT_TRUE(session.isChainChanged());
}

TEST_F(SessionChainTest, WithoutALiveChainNothingIsAnnounced)
{
    session.setPostProcessing(nullptr);
    const float v = 1.0f;
    // All calls share one edit, so a single look at the heard list covers them. Each must cope
    // with a null chain and report failure where it returns something; addOperator does so with
    // -1.
    edit([&] {
        EXPECT_FALSE(session.setOperatorControl(0, 0, &v, 1, true));
        EXPECT_FALSE(session.setOperatorActive(0, false));
        session.setOperatorsActive({false});
        EXPECT_EQ(session.addOperator(instance("MP_D")), -1);
        EXPECT_FALSE(session.removeOperator(0));
        session.removeAllOperators();
        EXPECT_FALSE(session.reorderOperators({0}));
        session.changeChainSettings();
        session.forceUpdate();
        session.finishChainUpdate();
    });
    EXPECT_TRUE(heard.empty());
    // The detached chain still has its three operators: the session may not reach it once it has
    // been let go.
    EXPECT_EQ(chain.Operators().size(), 3u);
}

TEST_F(SessionChainTest, ReplacingTheChainAnnouncesItEvenForTheSameChain)
{
    replaced = 0;
    // The same chain counts as a replacement, since its content may have changed behind an
    // unchanged pointer.
    session.replacePostProcessing(&chain);
    EXPECT_EQ(replaced, 1);
    CPostProcessing other;
    session.replacePostProcessing(&other);
    EXPECT_EQ(session.postProcessing(), &other);
    EXPECT_EQ(replaced, 2);
    // Unlike applyPreset, this call leaves the force flag down, so a caller that needs a full run
    // has to ask for it separately.
    EXPECT_FALSE(other.m_bForceUpdate);
    EXPECT_TRUE(heard.empty());
}

} // namespace
