// The areas that confine an operator, read and written through the session:
// only a geometry control takes them, each write announces itself once, and
// the chain is marked for a run when the areas of an operator that is on
// change.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "pipeline/CPostProcessing.h"
#include "session/session.h"

namespace {

constexpr int kValues = CSession::kGeometryAreas * CSession::kGeometryAreaValues;

SPPOperator instance(bool active)
{
    SPPOperator op;
    op.kernel = QStringLiteral("MP_Area");
    op.bActive = active;
    op.parameters = {SPPParameter(eSLIDER), SPPParameter(eGEO)};
    return op;
}

// One positive area in slot slot, the rest unused.
std::vector<float> oneArea(int slot, float centreX)
{
    std::vector<float> areas(kValues, 0.0f);
    const float area[8] = {1.0f, 0.25f, 0.25f, 0.5f, 0.5f, 1.0f, centreX, 0.5f};
    std::copy(area, area + 8, areas.begin() + 8 * slot);
    return areas;
}

class SessionGeometryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        chain.Operators() = {instance(true), instance(false)};
        session.setPostProcessing(&chain);
        QObject::connect(&session, &CSession::chainChanged, [this](CSession::ChainChange change, int op, int row) {
            heard.push_back({change, op, row});
        });
        QObject::connect(&session, &CSession::chainUpdated, [this] { ++updates; });
    }
    struct Announcement
    {
        CSession::ChainChange change;
        int op, row;
        bool operator==(const Announcement &o) const { return change == o.change && op == o.op && row == o.row; }
    };
    const float *stored(int op) const { return chain.Operators()[size_t(op)].parameters[1].pfValues; }

    CPostProcessing chain;
    CSession session;
    std::vector<Announcement> heard;
    int updates = 0;
};

TEST_F(SessionGeometryTest, AWriteReachesTheControlAndAnnouncesOnce)
{
    struct Case
    {
        int op;
        float centreX;
        bool marked;  // the operator is on and its areas changed
    };
    const Case cases[] = {
        {0, 0.3f, true},
        {0, 0.3f, false},  // the same areas again: announced, no run
        {0, 0.6f, true},
        {1, 0.3f, false},  // an operator that is off: its page follows, no run
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.op);
        chain.m_bChanged = false;
        heard.clear();
        const std::vector<float> areas = oneArea(4, c.centreX);
        ASSERT_TRUE(session.setOperatorGeometry(c.op, 1, areas.data()));
        EXPECT_EQ(heard, (std::vector<Announcement>{{CSession::ChainChange::Control, c.op, 1}}));
        EXPECT_EQ(chain.m_bChanged, c.marked);
        EXPECT_TRUE(std::equal(areas.begin(), areas.end(), stored(c.op)));

        std::vector<float> back(kValues, -1.0f);
        ASSERT_TRUE(session.operatorGeometry(c.op, 1, back.data()));
        EXPECT_EQ(back, areas);
    }
}

TEST_F(SessionGeometryTest, OnlyAGeometryControlTakesAreas)
{
    const std::vector<float> areas = oneArea(0, 0.5f);
    const struct
    {
        int op, row;
    } refused[] = {{0, 0}, {0, 2}, {0, -1}, {2, 1}, {-1, 1}};
    for (const auto &c : refused) {
        EXPECT_FALSE(session.isOperatorGeometry(c.op, c.row)) << c.op << c.row;
        EXPECT_FALSE(session.setOperatorGeometry(c.op, c.row, areas.data())) << c.op << c.row;
        std::vector<float> back(kValues, -1.0f);
        EXPECT_FALSE(session.operatorGeometry(c.op, c.row, back.data()));
        EXPECT_EQ(back, std::vector<float>(kValues, -1.0f));
    }
    EXPECT_TRUE(session.isOperatorGeometry(0, 1));
    EXPECT_FALSE(session.setOperatorGeometry(0, 1, nullptr));
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(chain.Operators()[0].parameters[0].pfValues[0], 0.0f);
    EXPECT_FALSE(chain.m_bChanged);

    // Without a live chain nothing is there.
    session.setPostProcessing(nullptr);
    EXPECT_FALSE(session.isOperatorGeometry(0, 1));
    EXPECT_FALSE(session.setOperatorGeometry(0, 1, areas.data()));
}

TEST_F(SessionGeometryTest, TheEndOfARunIsAnnounced)
{
    session.finishChainUpdate();
    EXPECT_EQ(updates, 1);
}

} // namespace
