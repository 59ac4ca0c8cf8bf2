// The post-processing dock observing a session without any main window: it
// shows the chain the session makes live and edits it through the session.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QSignalSpy>

#include <iostream>
#include <memory>
#include <sstream>
#include <utility>

#include "docks/HDRPostProcessingDockWidget.h"
#include "gui/HDRSlider.h"
#include "gui/main_window_services.h"
#include "pipeline/CPostProcessing.h"
#include "session/session.h"
#include "tests/docks/pp_dock_test_support.h"

namespace {

// Two of the program's kernels under names of their own.
const char *const kAlpha = "MP_calcPixelMaskDetail";
// Operators are looked up by these kernel names, while the list shows the catalogue names Alpha
// and Beta.
const char *const kBeta = "MP_calcPixelMaskLuminance";

// Builds a catalogue with two visible operators that have one slider each, from 0 to 100 with the
// default 0.5. Being so small, it fixes the operator count that SetUp checks and the values on the
// pages.
QByteArray twoOperatorCatalogue()
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<operators>\n";
    const std::pair<const char *, const char *> ops[] = {{"Alpha", kAlpha}, {"Beta", kBeta}};
    for (const auto &[name, kernel] : ops)
        xml += QByteArray("<operator visible=\"1\" version=\"14\" name=\"") + name + "\" kernel=\"" + kernel +
               "\" type=\"enhance\" pano=\"0\">\n<slider visible=\"1\" name=\"S\" min=\"0\" max=\"100\" "
               "default=\"0.5\"/>\n</operator>\n";
    return xml + "</operators>\n";
}

// Connects a dock to a session and nothing else. Tests change the chain on one side, through the
// session or through the dock's list, and check the other side by rows(), signal counts and flags.
// The catalogue is installed before the dock is built and the dock goes before the session.
class PPDockSessionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        catalogue = std::make_unique<ScopedProgramCatalogue>(twoOperatorCatalogue(), QStringLiteral("pp-session"));
        // A failed assertion in SetUp keeps the test body from running, so tests may rely on both
        // operators being there.
        ASSERT_TRUE(catalogue->ok());
        // Removals go ahead without a question.
        m_savedServices = GetMainWindowServices();
        MainWindowServices services = m_savedServices;
        // Without this, removing an operator could wait for an answer that nobody gives. The
        // services are global, so the saved copy returns in TearDown.
        services.alwaysShowSecurityQueries = [] { return false; };
        SetMainWindowServices(services);
        std::ostringstream captured;
        std::streambuf *old = std::cout.rdbuf(captured.rdbuf());
        // There is no parent, so the unique_ptr is the sole owner, and the session arrives as the
        // third argument.
        dock = std::make_unique<HDRPostProcessingDockWidget>(QStringLiteral("Expertenmodus"), nullptr, &session);
        std::cout.rdbuf(old);
        ASSERT_EQ(dock->catalogueSize(), 2);
    }
    void TearDown() override
    {
        // The dock is destroyed while its session, the catalogue and the replaced services are
        // still in place.
        dock.reset();
        SetMainWindowServices(m_savedServices);
    }
    // Writes straight into the preset's operators, past the session, so no chain signal is sent.
    // The numbers in off are positions in the finished list and must be lower than its length,
    // since they are not checked.
    void fill(CPostProcessing *preset, std::initializer_list<const char *> kernels, std::initializer_list<int> off = {})
    {
        for (const char *k : kernels)
            preset->Operators().push_back(dock->newOperatorInstance(dock->findOperatorIndex(PPOperatorId(k))));
        for (int i : off)
            preset->Operators()[size_t(i)].bActive = false;
    }
    // Reads the widget and not the chain, so a list that was not refreshed shows up as a
    // difference. An unchecked row gets the suffix (off).
    QStringList rows() const
    {
        QStringList out;
        for (int r = 0; r < dock->stackList()->count(); ++r)
            out << dock->stackList()->item(r)->text() +
                       (dock->stackList()->item(r)->checkState() == Qt::Checked ? "" : " (off)");
        return out;
    }
    std::unique_ptr<ScopedProgramCatalogue> catalogue;
    CSession session;
    std::unique_ptr<HDRPostProcessingDockWidget> dock;
    MainWindowServices m_savedServices;
};

TEST_F(PPDockSessionTest, ShowsEachPresetTheSessionApplies)
{
    // No chain is live yet, and the dock has to cope with that by showing an empty list.
    EXPECT_TRUE(rows().isEmpty());
    CPostProcessing first, second;
    fill(&first, {kBeta, kAlpha}, {1});
    fill(&second, {kAlpha});

    session.applyPreset(&first);
    EXPECT_EQ(dock->currentPostProcessing(), &first);
    EXPECT_EQ(rows(), (QStringList{"Beta", "Alpha (off)"}));

    session.applyPreset(&second);
    EXPECT_EQ(rows(), (QStringList{"Alpha"}));

    // The same preset read again shows its new content.
    second.Operators().push_back(second.Operators().front());
    // The pointer is the same as before. A dock that skipped the update for an unchanged pointer
    // would still show one row.
    session.applyPreset(&second);
    EXPECT_EQ(rows(), (QStringList{"Alpha", "Alpha"}));

    // The session lets go of the chain: so does the dock.
    session.setPostProcessing(nullptr);
    EXPECT_EQ(dock->currentPostProcessing(), nullptr);
    EXPECT_TRUE(rows().isEmpty());
}

TEST_F(PPDockSessionTest, EditsGoThroughTheSessionOnce)
{
    CPostProcessing preset;
    fill(&preset, {kAlpha, kBeta});
    session.applyPreset(&preset);
    preset.m_bForceUpdate = false;
    // Both spies start after the preset was applied, so they count the edits alone.
    QSignalSpy heard(&session, &CSession::chainChanged);
    QSignalSpy relayed(dock.get(), &HDRPostProcessingDockWidget::updateCurrentPostProcessing);

    // Changing the check state of the item has the effect of the user's click on its box.
    dock->stackList()->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(preset.Operators()[1].bActive);
    EXPECT_TRUE(preset.m_bChanged);
    ASSERT_EQ(heard.count(), 1);
    // takeFirst also empties the spy, so the count of 1 further down belongs to the removal alone,
    // while relayed keeps adding up to 2.
    EXPECT_EQ(heard.takeFirst().at(0).value<CSession::ChainChange>(), CSession::ChainChange::Switch);
    EXPECT_EQ(relayed.count(), 1);

    // Cleared so that the flag found afterwards can come only from the removal.
    preset.m_bChanged = false;
    dock->removeOperator(dock->stackList()->item(0));
    EXPECT_EQ(preset.Operators().size(), 1u);
    EXPECT_EQ(rows(), (QStringList{"Beta (off)"}));
    EXPECT_TRUE(preset.m_bChanged);
    EXPECT_EQ(heard.count(), 1);
    EXPECT_EQ(relayed.count(), 2);
}

// Edits made through the session by anyone else show in the list; the dock's
// own edits and control changes (a slider moving) rebuild nothing.
TEST_F(PPDockSessionTest, FollowsListEditsMadeThroughTheSession)
{
    CPostProcessing preset;
    fill(&preset, {kAlpha});
    session.applyPreset(&preset);
    // Rebuilding the list clears it, which resets its model. Counting resets therefore tells a
    // full rebuild from a change to one row.
    QSignalSpy rebuilt(dock->stackList()->model(), &QAbstractItemModel::modelReset);

    ASSERT_EQ(session.addOperator(dock->newOperatorInstance(dock->findOperatorIndex(PPOperatorId(kBeta)))), 1);
    EXPECT_EQ(rows(), (QStringList{"Alpha", "Beta"}));
    ASSERT_TRUE(session.reorderOperators({1, 0}));
    EXPECT_EQ(rows(), (QStringList{"Beta", "Alpha"}));
    ASSERT_TRUE(session.setOperatorActive(1, false));
    EXPECT_EQ(rows(), (QStringList{"Beta", "Alpha (off)"}));
    // Three edits from outside, three rebuilds: none is missed and none is done twice.
    EXPECT_EQ(rebuilt.count(), 3);

    rebuilt.clear();
    const float value = 0.25f;
    ASSERT_TRUE(session.setOperatorControl(0, 0, &value, 1, true));
    // Alpha is in row 1 after the reordering and goes on again, then Beta in row 0 is removed,
    // which leaves Alpha without a suffix.
    dock->stackList()->item(1)->setCheckState(Qt::Checked);
    dock->removeOperator(dock->stackList()->item(0));
    EXPECT_EQ(rows(), (QStringList{"Alpha"}));
    // A rebuild in answer to its own edit would replace the items while the dock is still handling
    // a change to one of them.
    EXPECT_EQ(rebuilt.count(), 0) << "the dock's own edits and a control change leave the list alone";

    // After its own edits the dock must still listen, so a removal from outside follows.
    session.removeOperator(0);
    EXPECT_TRUE(rows().isEmpty());
}

// An operator reset through the session elsewhere shows its values on its page.
TEST_F(PPDockSessionTest, AResetMadeThroughTheSessionShowsOnTheOperatorsPage)
{
    CPostProcessing preset;
    fill(&preset, {kAlpha});
    session.applyPreset(&preset);
    // This is a copy: changing it leaves the chain alone until resetOperator hands the values
    // over.
    std::vector<SPPParameter> parameters = preset.Operators()[0].parameters;
    ASSERT_FALSE(parameters.empty());
    parameters[0].pfValues[0] = 0.9f;
    ASSERT_TRUE(session.resetOperator(0, parameters));
    // Pages belong to the catalogue's operators, not to rows of the list, hence the lookup by
    // kernel.
    const SOperatorPage &page = dock->operatorPage(dock->findOperatorIndex(PPOperatorId(kAlpha)));
    ASSERT_FALSE(page.sliders.empty());
    // The value passes through a slider from 0 to 100, so one step of that range is allowed as a
    // difference.
    EXPECT_NEAR(page.sliders[0]->getValueRelative(), 0.9f, 0.01f);
}

// A new series or a merge has the original's quality measured again.
TEST_F(PPDockSessionTest, QualityIsMeasuredAgainAfterANewSeriesOrMerge)
{
    // The two signals have the same type, so one loop serves both. The flag is cleared in each
    // pass, or the second signal would pass on the first one's effect.
    for (auto signal : {&CSession::merged, &CSession::seriesChanged}) {
        dock->SetQualityRemeasure(false);
        // Qt signals are public member functions, so the test can send them without a real merge
        // or series.
        emit(session.*signal)();
        EXPECT_TRUE(dock->qualityRemeasure());
    }
}

} // namespace
