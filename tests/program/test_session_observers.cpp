// The docks and tool windows that show what the session holds: each one,
// built with a session and no main window, listens to the session's signals
// of what it shows. The table names them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QObject>

#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <vector>

#include "docks/HDRExposureDockWidget.h"
#include "docks/HDROperatorDockWidget.h"
#include "docks/HDRPostProcessingDockWidget.h"
#include "docks/HDRPresetsDockWidget.h"
#include "exposure/CExposure.h"
#include "exposure/CExposureSeries.h"
#include "gui/CComboBox.h"
#include "session/session.h"
#include "tools/CCropWindow.h"
#include "tools/CGeometryPainter.h"
#include "tools/HDRTimelineDockWidget.h"

namespace {

// The number of connections to a signal of the session.
class ListenedSession : public CSession
{
public:
    // Counts the connections to a session signal before a view is built, while it lives and after
    // it is destroyed; the number has to rise and then return to where it was. The counting
    // function of QObject is protected, so a small subclass of CSession opens it to the tests. A
    // table pairs a factory for each view with the signals it should listen to. A second test
    // follows the exposure dock's preset box while weights change in the session.
    int listeners(const char *signal) const { return receivers(signal); }
};

struct SObserverCase
{
    const char *name;
    // Returns the view as a QObject, whose virtual destructor lets the loop destroy every kind of
    // view the same way.
    std::function<std::unique_ptr<QObject>(CSession *)> build;
    // A misspelt signature finds no receivers before or after, so its row fails instead of passing
    // unnoticed.
    std::vector<const char *> signalsShown;  // SIGNAL(...) forms
};

} // namespace

TEST(SessionObservers, EveryDockShowingSessionStateListensToItsSignals)
{
    const std::vector<SObserverCase> cases = {
        {"HDRExposureDockWidget",
         [](CSession *s) { return std::make_unique<HDRExposureDockWidget>(QStringLiteral("E"), nullptr, s); },
         {SIGNAL(weightsChanged())}},
        {"HDROperatorDockWidget",
         [](CSession *s) { return std::make_unique<HDROperatorDockWidget>(QStringLiteral("H"), nullptr, s); },
         {SIGNAL(hdrOperatorChanged())}},
        {"HDRPostProcessingDockWidget",
         [](CSession *s) { return std::make_unique<HDRPostProcessingDockWidget>(QStringLiteral("P"), nullptr, s); },
         {SIGNAL(postProcessingChanged()), SIGNAL(chainChanged(CSession::ChainChange, int, int)),
          SIGNAL(chainUpdated()), SIGNAL(merged()), SIGNAL(seriesChanged())}},
        {"HDRPresetsDockWidget",
         [](CSession *s) {
             return std::make_unique<HDRPresetsDockWidget>(QStringLiteral("Presets"), nullptr, nullptr, s);
         },
         {SIGNAL(postProcessingChanged())}},
        {"HDRTimelineDockWidget",
         [](CSession *s) { return std::make_unique<HDRTimelineDockWidget>(QStringLiteral("T"), nullptr, s); },
         {SIGNAL(projectChangeMarked(int))}},
        {"CCropWindow", [](CSession *s) { return std::make_unique<CCropWindow>(nullptr, 0, nullptr, s); },
         {SIGNAL(cropChanged())}},
        {"CGeometryPainter", [](CSession *s) { return std::make_unique<CGeometryPainter>(nullptr, s); },
         {SIGNAL(chainUpdated()), SIGNAL(chainChanged(CSession::ChainChange, int, int)),
          SIGNAL(postProcessingChanged())}},
    };
    for (const SObserverCase &c : cases) {
        // A new session for each row, so connections made by one view cannot count for the next.
        // It is declared before the view and so outlives it.
        ListenedSession session;
        std::vector<int> before;
        // The starting number is noted and not taken to be zero, since the session may have
        // connections of its own.
        for (const char *signal : c.signalsShown)
            before.push_back(session.listeners(signal));
        std::ostringstream quiet;
        std::streambuf *old = std::cout.rdbuf(quiet.rdbuf());
        std::unique_ptr<QObject> view = c.build(&session);
        std::cout.rdbuf(old);
        // More than before is enough, as a view may connect to the same signal several times.
        // After the reset the number must match exactly, so that one connection left behind is
        // noticed.
        for (size_t k = 0; k < c.signalsShown.size(); ++k)
            EXPECT_GT(session.listeners(c.signalsShown[k]), before[k]) << c.name << " " << c.signalsShown[k];
        // Gone with the view: nothing listens for it any longer.
        view.reset();
        for (size_t k = 0; k < c.signalsShown.size(); ++k)
            EXPECT_EQ(session.listeners(c.signalsShown[k]), before[k]) << c.name << " " << c.signalsShown[k];
    }
}

// The exposure dock's preset box names the preset the session applied; a
// weight set by hand leaves it naming that preset (a project stores it).
TEST(SessionObservers, TheExposureDockNamesThePresetTheSessionApplied)
{
    CSession session;
    auto *series = new CExposureSeries();
    auto *exposure = new CExposure();
    series->m_exposures.append(exposure);
    // The single exposure is both the list's entry and the master, which gives the presets
    // something to weight.
    series->m_pMaster = exposure;
    session.adoptSeries(series, true);
    std::ostringstream quiet;
    std::streambuf *old = std::cout.rdbuf(quiet.rdbuf());
    HDRExposureDockWidget dock(QStringLiteral("E"), nullptr, &session);
    std::cout.rdbuf(old);
    // The dock gets the same series as the session, so both work on the same exposure.
    dock.setExposureSeries(series, false);

    session.applyWeightPreset(CSession::WeightLuminance);
    // The box index is compared with the enum value itself, so the entries must keep the order of
    // the presets in CSession.
    EXPECT_EQ(dock.presetComboBox()->currentIndex(), int(CSession::WeightLuminance));
    session.applyWeightPreset(CSession::WeightCongruence);
    // A second preset shows that the box follows each change and did not just start on the right
    // entry.
    EXPECT_EQ(dock.presetComboBox()->currentIndex(), int(CSession::WeightCongruence));
    ASSERT_TRUE(session.setExposureWeight(exposure, 0.25f));
    // Here the session and the box part: the session no longer counts a preset as chosen, while
    // the box keeps its index.
    EXPECT_FALSE(session.isWeightPresetChosen());
    EXPECT_EQ(dock.presetComboBox()->currentIndex(), int(CSession::WeightCongruence));
}
