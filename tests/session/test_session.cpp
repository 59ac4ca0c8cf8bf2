// The session driven without any window: each named operation changes what
// it names and announces it once.
#include <gtest/gtest.h>


#include <map>
#include <string>

#include "exposure/CExposureSeries.h"
#include "pipeline/CPostProcessing.h"
#include "session/session.h"
#include "tests/common/test_env.h"
#include "tests/support/cpu_engine_once.h"

namespace {

QString seaRock()
{
    return TestEnv::testDataDir() + QStringLiteral("/brackets/SeaRock/SeaRock2.jpg");
}

// Counts every change signal of a session by name.
class SignalCounter
{
public:
    explicit SignalCounter(CSession &s)
    {
        auto count = [this](const char *name) { return [this, name] { ++m_counts[name]; }; };
        QObject::connect(&s, &CSession::seriesChanged, count("series"));
        QObject::connect(&s, &CSession::merged, count("merged"));
        QObject::connect(&s, &CSession::hdrOperatorChanged, count("operator"));
        QObject::connect(&s, &CSession::weightsChanged, count("weights"));
        QObject::connect(&s, &CSession::postProcessingChanged, count("postProcessing"));
        QObject::connect(&s, &CSession::stageChanged, count("stage"));
        QObject::connect(&s, &CSession::projectChanged, count("project"));
        QObject::connect(&s, &CSession::modifiedChanged, count("modified"));
    }
    // The counts since the last call, then cleared.
    std::map<std::string, int> take()
    {
        std::map<std::string, int> out;
        out.swap(m_counts);
        return out;
    }

private:
    std::map<std::string, int> m_counts;
};

using Counts = std::map<std::string, int>;

class SessionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestEnv::initCpuEngineOnce();
        folder = TestEnv::makeTempDir(QStringLiteral("session"));
    }
    QString folder;
};

TEST_F(SessionTest, NamedOperationsChangeTheWorkAndAnnounceItOnce)
{
    CSession session;
    SignalCounter counter(session);

    ASSERT_TRUE(session.load({seaRock()}));
    ASSERT_NE(session.series(), nullptr);
    ASSERT_EQ(session.series()->m_exposures.size(), 1);
    EXPECT_EQ(counter.take(), (Counts{{"series", 1}, {"modified", 1}, {"stage", 1}}));
    EXPECT_EQ(session.workStage(), 1);
    EXPECT_EQ(session.weightPreset(), CSession::WeightEqual) << "a new series starts on equal weights";

    EXPECT_TRUE(session.merge(true));
    EXPECT_EQ(counter.take(), (Counts{{"merged", 1}}));

    CExposure *e = session.series()->m_exposures.first();
    e->m_fGlobalWeight = 0.9f;
    session.applyWeightPreset(CSession::WeightEqual);
    EXPECT_FLOAT_EQ(e->m_fGlobalWeight, 0.5f);
    EXPECT_TRUE(session.isWeightPresetChosen());
    EXPECT_EQ(counter.take(), (Counts{{"weights", 1}}));

    // A weight set by hand makes the preset custom; the same weight again
    // changes nothing.
    EXPECT_TRUE(session.setExposureWeight(e, 0.3f));
    EXPECT_FLOAT_EQ(e->m_fGlobalWeight, 0.3f);
    EXPECT_EQ(session.weightPreset(), CSession::WeightCustom);
    EXPECT_FALSE(session.isWeightPresetChosen());
    EXPECT_FALSE(session.setExposureWeight(e, 0.3f));
    EXPECT_EQ(counter.take(), (Counts{{"weights", 1}}));
    EXPECT_TRUE(session.merge(false));
    counter.take();

    EXPECT_TRUE(session.switchStage(3));
    EXPECT_TRUE(session.switchStage(3));
    EXPECT_TRUE(session.isPostProcessingStage());
    EXPECT_EQ(counter.take(), (Counts{{"stage", 1}}));

    CPostProcessing preset;
    session.applyPreset(&preset);
    EXPECT_EQ(session.postProcessing(), &preset);
    EXPECT_TRUE(session.isForceUpdate());
    EXPECT_EQ(counter.take(), (Counts{{"postProcessing", 1}}));
    session.setForceUpdate(false);
    EXPECT_FALSE(preset.m_bForceUpdate);

    // The project's name and its unsaved state.
    const QString project = folder + QStringLiteral("/W.TavorinProject");
    session.setProjectFileName(project);
    session.setProjectFileName(project);
    session.setModified(false);
    EXPECT_EQ(session.projectFileName(), project);
    EXPECT_FALSE(session.isModified());
    EXPECT_EQ(counter.take(), (Counts{{"project", 1}, {"modified", 1}}));
}

TEST_F(SessionTest, RefusedOperationsLeaveTheWorkAsItWas)
{
    CSession session;
    ASSERT_TRUE(session.load({seaRock()}));
    CExposureSeries *series = session.series();
    CExposure *e = series->m_exposures.first();
    session.setExposureWeight(e, 0.4f);
    SignalCounter counter(session);

    EXPECT_FALSE(session.load({folder + QStringLiteral("/missing.jpg")}));
    EXPECT_FALSE(session.load({}));
    EXPECT_EQ(session.series(), series);
    EXPECT_EQ(g_pExposureSeries, series) << "the kept series stays the current one";

    for (int stage : {-1, 5, 99})
        EXPECT_FALSE(session.switchStage(stage)) << stage;
    EXPECT_EQ(session.workStage(), 1);

    for (int preset : {-1, 5})
        session.applyWeightPreset(preset);
    EXPECT_FLOAT_EQ(e->m_fGlobalWeight, 0.4f);

    CExposure stranger;
    EXPECT_FALSE(session.setExposureWeight(&stranger, 0.1f));
    EXPECT_FALSE(session.setExposureWeight(nullptr, 0.1f));

    EXPECT_EQ(session.series(), series);
    EXPECT_EQ(g_pExposureSeries, series);
    EXPECT_EQ(counter.take(), Counts{});
}

} // namespace
