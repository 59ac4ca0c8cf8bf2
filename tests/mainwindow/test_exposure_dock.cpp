// The exposure dock on a series of three exposures built the way batch
// processing fills a series (prepared exposures taken directly): the plural
// title and content height, the panel's controls, the last active exposure,
// the master mark, silent refreshes, the thumbnail clicks through the main
// window, the weight presets applied through the window's session, and the
// project key.
#include <gtest/gtest.h>

#include <optional>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

#include "app/HDRProgressThread.h"
#include "docks/HDRExposureDockWidget.h"
#include "engine/engine_settings.h"
#include "docks/HDRExposureGroupBox.h"
#include "exposure/CExposureSeries.h"
#include "exposure/exposure_services.h"
#include "exposure/series_services.h"
#include "gui/CComboBox.h"
#include "gui/HDRExposureLabel.h"
#include "gui/HDRSlider.h"
#include "mainwindow/HDRMainWindow.h"
#include "session/session.h"
#include "tests/common/test_env.h"
#include "tests/support/quiet_window_services.h"
#include "tests/support/cpu_engine_once.h"

namespace {

// A prepared exposure of flat grey at the given level (0..1), 16 x 12 with a
// preview of 8 x 6.
CExposure *flatExposure(float level, const char *name)
{
    auto *e = new CExposure();
    e->m_iWidth = 16;
    e->m_iHeight = 12;
    e->m_iPreviewWidth = 8;
    e->m_iPreviewHeight = 6;
    // The sizes must be set before Allocate, which makes the buffers that the fills below cover
    // with 16 * 12 * 3 and 8 * 6 * 3 samples. A failed allocation gives a null pointer instead of
    // a half-built exposure.
    if (!e->Allocate()) {
        delete e;
        return nullptr;
    }
    // The product is truncated, so level 0.5 gives 32767.5 and is stored as 32767. Levels above 1
    // would not fit the 16 bits.
    const uint16_t v = uint16_t(level * 65535.0f);
    std::fill(e->m_pImage, e->m_pImage + 16 * 12 * 3, v);
    std::fill(e->m_pPreviewImage, e->m_pPreviewImage + 8 * 6 * 3, v);
    // With every sample equal, the average is the level itself and needs no pass over the pixels.
    e->m_fAvgLuminance = level;
    e->m_sFileName = QString::fromLatin1(name);
    return e;
}

// Gives each test silenced dialogs, a merge counter and, on request, a main window with its dock.
// Tests that call openWindow work through the window, the others build a dock of their own and
// leave window empty.
class ExposureDockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestEnv::initCpuEngineOnce();
        // QSignalSpy stores signal arguments as variants, so the exposure pointer type has to be
        // known to Qt's meta-type system before a spy records it.
        qRegisterMetaType<CExposure *>();
        // Both hooks are static and answer "no" at once, so that no modal question can stop an
        // unattended run.
        HDRMainWindow::s_askRecoverProject = [](QWidget *) { return false; };
        HDRMainWindow::s_messageBox = [](int, const QString &, const QString &, const QString &,
                                         const QString &) { return false; };
        MP_UI_SetAskSaveProject(0);
        m_quiet.emplace(true);
        // The current services are copied and one callback is replaced, which leaves the others as
        // they were. The callback captures the fixture and turns each started merge into a count
        // the tests can compare.
        SSeriesServices series = GetSeriesServices();
        series.mergeStarted = [this] { ++merges; };
        SetSeriesServices(series);
    }
    void TearDown() override
    {
        // The window goes first, while the hooks and the quiet services are still in place, so
        // anything it asks while closing is still answered. The static hooks are then cleared
        // because they would otherwise carry over into the next test.
        window.reset();
        HDRMainWindow::s_askRecoverProject = nullptr;
        HDRMainWindow::s_messageBox = nullptr;
        MP_UI_SetAskSaveProject(1);
        m_quiet.reset();
    }

    // Three exposures, darkest first; the middle one is the master.
    static CExposureSeries *threeExposures()
    {
        // Added as 0.8, 0.2, 0.5 on purpose: the order dark, mid, bright that the tests rely on
        // has to come from the series, not from the order of these calls.
        auto *series = new CExposureSeries();
        EXPECT_TRUE(series->AddExposureDirect(flatExposure(0.8f, "bright.jpg")));
        EXPECT_TRUE(series->AddExposureDirect(flatExposure(0.2f, "dark.jpg")));
        EXPECT_TRUE(series->AddExposureDirect(flatExposure(0.5f, "mid.jpg")));
        // The master is recorded twice, as the series' pointer and as the exposure's own flag.
        // Whoever changes one must change the other, as the test of the master mark does.
        series->m_pMaster = series->m_exposures[1];
        series->m_pMaster->m_bMaster = true;
        return series;
    }
    // The window first (the exposure dock takes the first project slot, as
    // in the program), then the series merged and shown, as after a load.
    void openWindow()
    {
        // The ASSERT below returns without a value, which is why this helper is void and hands its
        // results over in the members dock and box. Both point into the window and are valid only
        // as long as it lives.
        window = std::make_unique<HDRMainWindow>(0, QString(), QStringLiteral("Linux"));
        dock = dynamic_cast<HDRExposureDockWidget *>(window->exposureDock());
        ASSERT_NE(dock, nullptr);
        box = dock->groupBox();
    }
    void showSeries(CExposureSeries *series)
    {
        // The order matters: the window has to hold the series before it is merged, and the
        // refresh then shows the merged result in the view and the dock.
        window->adoptExposureSeries(series);
        ASSERT_TRUE(series->CalcHDR(true));
        window->refreshHDRView(false, true, false);
        // Merges counted while the series was being set up are dropped, so a test's numbers come
        // from its own steps alone.
        merges = 0;
    }
    CExposureSeries *openWithThreeExposures(const std::function<void(CExposureSeries *)> &adjust = {})
    {
        // The adjust callback runs before the window takes the series. Changed weights or active
        // flags are thus already there for the first merge and the first filling of the panel, and
        // cause no extra signals or merges later.
        openWindow();
        CExposureSeries *series = threeExposures();
        if (adjust)
            adjust(series);
        showSeries(series);
        return series;
    }

    // Merges started since showSeries last set it to zero.
    int merges = 0;
    std::unique_ptr<HDRMainWindow> window;
    HDRExposureDockWidget *dock = nullptr;
    HDRExposureGroupBox *box = nullptr;
    std::optional<TestEnv::QuietWindowServices> m_quiet;
};

} // namespace

TEST_F(ExposureDockTest, BuiltWithTheHiddenPresetSelectorAndAnEmptyPanel)
{
    // Built with neither a window nor a session, to show the state the dock has from its
    // constructor alone.
    HDRExposureDockWidget d(QStringLiteral("Belichtungsreihe"), nullptr);
    GUI::CComboBox *combo = d.presetComboBox();
    ASSERT_EQ(combo->count(), 5);
    EXPECT_EQ(combo->itemText(4), QStringLiteral("HDR WeightPreset LuminanceCongruence"));
    EXPECT_EQ(combo->currentIndex(), 1);
    // The dock is never shown here, so isVisible would be false for every child. isVisibleTo asks
    // whether the child would appear if the dock did, which is the point of this check.
    EXPECT_FALSE(combo->parentWidget()->isVisibleTo(&d));
    HDRExposureGroupBox *b = d.groupBox();
    EXPECT_FALSE(b->isCheckable());
    EXPECT_FALSE(b->isEnabled());
    EXPECT_FALSE(b->masterLabel()->isVisibleTo(b));
    EXPECT_FALSE(b->syntheticCheckBox()->isVisibleTo(b));
    EXPECT_EQ(d.storedTitle(), QStringLiteral("Belichtungsreihe"));
    QString help;
    d.getInfoText(&help);
    EXPECT_EQ(help, QStringLiteral("HDRExposureDockWidget ostrel"));
}

TEST_F(ExposureDockTest, ThreeExposuresShowTheFirstWithPluralTitleAndHeight)
{
    openWindow();
    EXPECT_EQ(dock->objectName(), QStringLiteral("m_pExposureSeriesDock"));
    // The session keeps the weight preset in a project: the dock takes no slot.
    for (int i = 0; i < IProject::kSlotCount; ++i)
        EXPECT_NE(dynamic_cast<QObject *>(IProject::Participant(i)), static_cast<QObject *>(dock)) << i;
    CExposureSeries *series = threeExposures();
    window->adoptExposureSeries(series);
    // Taken before the refresh, so the expected height is stated as a difference of 20 and does
    // not depend on the font or style of the machine.
    const int before = dock->groupBox()->height();
    window->refreshHDRView(false, true, false);

    EXPECT_EQ(dock->storedTitle(), QStringLiteral("Belichtungsreihe mit 3 Bild(ern)"));
    EXPECT_EQ(dock->contentWidget()->height(), before + 20);
    // The series holds three exposures, but the dock has one panel and fills it with the first,
    // the darkest. The title still counts all three.
    EXPECT_EQ(dock->shownExposures(), 1);
    EXPECT_EQ(box->exposure(), series->m_exposures.first());
    EXPECT_EQ(box->title(), QStringLiteral("dark.jpg"));
    EXPECT_TRUE(box->isCheckable());
    EXPECT_TRUE(box->isChecked());
    EXPECT_FALSE(box->imageLabel()->pixmap().isNull());
    EXPECT_FALSE(box->weightLabel()->pixmap().isNull());
    EXPECT_FALSE(box->syntheticCheckBox()->isVisibleTo(box));

    // No exposure left: the panel hides and the plain title returns.
    window->adoptExposureSeries(new CExposureSeries());
    // The refresh makes the dock notice the new series. Afterwards the panel must hold no
    // exposure, or it would keep a pointer into the series that was replaced.
    window->refreshHDRView(false, true, false);
    EXPECT_EQ(dock->storedTitle(), QStringLiteral("Belichtungsreihe"));
    EXPECT_FALSE(box->isVisibleTo(dock));
    EXPECT_EQ(box->exposure(), nullptr);
}

TEST_F(ExposureDockTest, TheMasterShowsItsMarkAndNoDeleteButton)
{
    CExposureSeries *series = openWithThreeExposures();
    window->show();
    dock->show();
    QApplication::processEvents();
    // The first exposure is not the master.
    EXPECT_FALSE(box->masterLabel()->isVisibleTo(box));
    EXPECT_TRUE(box->deleteButton()->isVisibleTo(box));

    // The flag leaves the old master before the new one gets it, so two exposures are never marked
    // at once. The dock is then given the same series again, which shows that the panel reads the
    // mark anew even though its exposure has not changed.
    series->m_exposures[1]->m_bMaster = false;
    series->m_pMaster = series->m_exposures[0];
    series->m_pMaster->m_bMaster = true;
    dock->setExposureSeries(series, false);
    EXPECT_TRUE(box->masterLabel()->isVisibleTo(box));
    EXPECT_FALSE(box->deleteButton()->isVisibleTo(box));
    EXPECT_TRUE(box->masterLabel()->styleSheet().contains(QLatin1String("font-weight: bold;")));
}

TEST_F(ExposureDockTest, TheLastActiveExposureStays)
{
    // Leaves exposure 0, the one in the panel, as the single active one.
    CExposureSeries *series = openWithThreeExposures([](CExposureSeries *s) {
        s->m_exposures[1]->m_bActive = false;
        s->m_exposures[2]->m_bActive = false;
    });
    QSignalSpy activations(box, &HDRExposureGroupBox::activateExposure);
    box->setChecked(false);  // what the user's click does before clicked(false)
    // In Qt, setChecked does not emit clicked, so the handler is called by hand. It must restore
    // the check mark, keep the signal back and leave the exposure active, since a merge needs at
    // least one.
    box->activateClicked(false);
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(activations.count(), 0);
    EXPECT_TRUE(series->m_exposures[0]->m_bActive);
    EXPECT_EQ(merges, 0);

    // With a second active exposure the switch goes through and merges.
    series->m_exposures[2]->m_bActive = true;
    box->setChecked(false);
    box->activateClicked(false);
    // The count is asserted before activations[0] is read, as indexing an empty spy would be
    // invalid. Argument 1 is the new state.
    ASSERT_EQ(activations.count(), 1);
    EXPECT_FALSE(activations[0][1].toBool());
    EXPECT_FALSE(series->m_exposures[0]->m_bActive);
    // The panel keeps showing the switched-off exposure, but its delete button and both sliders
    // are disabled.
    EXPECT_FALSE(box->deleteButton()->isEnabled());
    EXPECT_FALSE(box->weightSlider()->isEnabled());
    EXPECT_FALSE(box->exposureValueSlider()->isEnabled());
    EXPECT_EQ(merges, 1);
}

TEST_F(ExposureDockTest, RefreshingFromTheSeriesSetsTheSlidersSilently)
{
    CExposureSeries *series = openWithThreeExposures([](CExposureSeries *s) {
        s->m_exposures.first()->m_fGlobalWeight = 0.7f;
        s->m_exposures.first()->m_fExposureValue = 0.25f;
    });
    QSignalSpy weights(box, &HDRExposureGroupBox::globalWeightChanged);
    QSignalSpy values(box, &HDRExposureGroupBox::synExposureValueChanged);
    // Both values of the second argument are tried, because either kind of refresh must stay
    // silent. A signal from here would be taken for an edit by the user and could start a merge.
    dock->setExposureSeries(series, false);
    dock->setExposureSeries(series, true);
    // Weights are shown in hundredths, so 0.7 becomes 70. The exposure value has another scale, on
    // which 0.25 is -50.
    EXPECT_EQ(box->weightSlider()->value(), 70);
    EXPECT_EQ(box->exposureValueSlider()->value(), -50);
    EXPECT_EQ(weights.count(), 0);
    EXPECT_EQ(values.count(), 0);
    EXPECT_EQ(merges, 0);
}

TEST_F(ExposureDockTest, ThumbnailClicksShowTheExposureThenTheResult)
{
    CExposureSeries *series = openWithThreeExposures();
    CExposure *first = series->m_exposures.first();
    HDRExposureLabel *image = box->imageLabel();
    HDRExposureLabel *weights = box->weightLabel();
    // A press without a release is enough, since the labels react to the press.
    auto click = [](HDRExposureLabel *l) { QTest::mousePress(l, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5)); };

    click(image);
    EXPECT_EQ(window->displayedExposure(), first);
    EXPECT_TRUE(window->isDisplayColour());
    EXPECT_TRUE(image->isHighlighted());
    EXPECT_FALSE(weights->isHighlighted());

    click(weights);
    // Both thumbnails show the same exposure, so the displayed pointer cannot tell them apart.
    // isDisplayColour does: true for the image, false for the weights.
    EXPECT_EQ(window->displayedExposure(), first);
    EXPECT_FALSE(window->isDisplayColour());
    EXPECT_FALSE(image->isHighlighted());
    EXPECT_TRUE(weights->isHighlighted());

    // The same thumbnail again: the merged result, nothing highlighted.
    click(weights);
    EXPECT_EQ(window->displayedExposure(), nullptr);
    EXPECT_FALSE(image->isHighlighted());
    EXPECT_FALSE(weights->isHighlighted());
}

TEST_F(ExposureDockTest, PresetsReachTheSeriesAndMergeWithoutLeavingTheMark)
{
    CExposureSeries *series = openWithThreeExposures([](CExposureSeries *s) {
        for (CExposure *e : s->m_exposures)
            e->m_fGlobalWeight = 0.9f;
    });
    GUI::CComboBox *combo = dock->presetComboBox();
    // Needed before the choice below: the selector starts on index 1, and a combo box reports
    // nothing when the current index is set again. ResetPresetToIndex moves it to 0 without
    // applying anything.
    dock->ResetPresetToIndex(0);
    EXPECT_EQ(merges, 0) << "selecting without applying";

    combo->setCurrentIndex(1);  // equal weights
    // Applying the preset also moves the weight slider. That must not count as a weight set by
    // hand, which would throw the selector back to 0.
    EXPECT_EQ(combo->currentIndex(), 1) << "the preset stays chosen";
    for (CExposure *e : series->m_exposures)
        EXPECT_FLOAT_EQ(e->m_fGlobalWeight, 0.5f);
    EXPECT_EQ(box->weightSlider()->value(), 50);
    // Three weights changed, yet one merge is started for all of them together.
    EXPECT_EQ(merges, 1);

    // A weight set by hand goes back to "custom".
    box->weightSlider()->setValueSilently(80);
    // The slider was set silently, so its handler is called by hand to stand for the user's move.
    // It turns 80 into the weight 0.8.
    box->sliderWeightValueChanged();
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_FLOAT_EQ(series->m_exposures.first()->m_fGlobalWeight, 0.8f);
    EXPECT_EQ(merges, 2);
}

TEST_F(ExposureDockTest, PresetIndexWithoutExposuresOrWithoutWindow)
{
    // No current series: nothing happens.
    HDRExposureDockWidget d(QStringLiteral("Belichtungsreihe"), nullptr);
    // The next call has to start without a current series, so one left behind by an earlier test
    // would make the check meaningless.
    ASSERT_EQ(g_pExposureSeries, nullptr);
    d.comboBoxIndexChanged(1);
    EXPECT_EQ(d.groupBox()->exposure(), nullptr);
    {
        // A current series without exposures: nothing either.
        CExposureSeries empty;
        // The inner block ends the life of the empty series before the next one is built.
        d.comboBoxIndexChanged(1);
        EXPECT_EQ(d.groupBox()->exposure(), nullptr);
    }
    // No window takes the marked weight: the slider's value stays in the exposure.
    std::unique_ptr<CExposureSeries> series(threeExposures());
    // The weights start at 0.9, a value no step below sets, so 0.5 can only come from the preset.
    // No window takes this series, hence the unique_ptr.
    for (CExposure *e : series->m_exposures)
        e->m_fGlobalWeight = 0.9f;
    d.setExposureSeries(series.get(), false);
    d.ResetPresetToIndex(0);
    d.presetComboBox()->setCurrentIndex(1);
    for (CExposure *e : series->m_exposures)
        EXPECT_FLOAT_EQ(e->m_fGlobalWeight, 0.5f);
    EXPECT_EQ(d.groupBox()->exposure(), series->m_exposures.first());
}

// Without a window: the session writes the preset the dock names and reads
// it back from a project, and the dock shows what it read; no weight changes.
TEST_F(ExposureDockTest, TheSessionKeepsThePresetInAProjectAndTheDockShowsItWithoutAWindow)
{
    const QString folder = TestEnv::makeTempDir(QStringLiteral("exposure-dock"));
    const QString path = folder + QStringLiteral("/p.ini");
    CSession session;
    HDRExposureDockWidget d(QStringLiteral("Belichtungsreihe"), nullptr, &session);
    std::unique_ptr<CExposureSeries> series(threeExposures());
    for (CExposure *e : series->m_exposures)
        e->m_fGlobalWeight = 0.9f;
    d.setExposureSeries(series.get(), false);
    // Moving the selector this way applies no weights but does reach the session, which writes the
    // 3 below.
    d.ResetPresetToIndex(3);
    {
        QSettings s(path, QSettings::IniFormat);
        s.clear();
        ASSERT_TRUE(session.writePresetsRecord(&s, folder));
        // The whole key list is compared, so an additional or renamed key in the project file is
        // noticed too.
        EXPECT_EQ(s.allKeys(),
                  QStringList({QStringLiteral("ExposureDock/Preset"), QStringLiteral("PresetsDock/Selected")}));
        EXPECT_EQ(s.value(QStringLiteral("ExposureDock/Preset")).toInt(), 3);
    }
    struct Case
    {
        const char *value;  // null: key missing
        int expected;
    };
    // Five presets make 0 to 4 the valid range, with "4" as its upper end. A missing key, 9, -1
    // and a word that is no number all fall back to 0, the custom setting.
    const Case cases[] = {{"4", 4}, {nullptr, 0}, {"9", 0}, {"-1", 0}, {"zwei", 0}, {"2", 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value ? c.value : "missing");
        // No case expects 1, so every pass proves that the reading itself moved the selector.
        d.ResetPresetToIndex(1);
        QSettings s(path, QSettings::IniFormat);
        s.clear();
        if (c.value)
            s.setValue(QStringLiteral("ExposureDock/Preset"), QString::fromLatin1(c.value));
        session.readPresetsRecord(&s, folder);
        EXPECT_EQ(d.presetComboBox()->currentIndex(), c.expected);
        EXPECT_EQ(session.weightPreset(), c.expected);
    }
    // Presets 4 and 2 were read from the file, and still no weight was recalculated.
    for (CExposure *e : series->m_exposures)
        EXPECT_FLOAT_EQ(e->m_fGlobalWeight, 0.9f);
}

TEST_F(ExposureDockTest, ASavedProjectReopensWithTheSameWeightAndPreset)
{
    openWindow();
    window->loadImage(TestEnv::testDataDir() + QStringLiteral("/brackets/Flowers/Flowers2.jpg"), true);
    CExposureSeries *series = window->exposureSeries();
    ASSERT_NE(series, nullptr);
    ASSERT_EQ(box->exposure(), series->m_exposures.first());
    box->weightSlider()->setValueSilently(30);
    box->sliderWeightValueChanged();
    // A weight set by hand gives preset 0, which differs from the 1 of a new project. The check
    // after reopening can therefore tell a restored preset from a default one.
    ASSERT_EQ(dock->presetComboBox()->currentIndex(), 0);

    const QString path = TestEnv::makeTempDir(QStringLiteral("exposure-project")) + QStringLiteral("/W.TavorinProject");
    ASSERT_TRUE(window->saveProjectTo(path));
    ASSERT_TRUE(window->newProject());
    EXPECT_EQ(dock->presetComboBox()->currentIndex(), 1) << "a new project starts on equal weights";
    EXPECT_EQ(box->exposure(), nullptr);
    ASSERT_TRUE(window->openProject(path));
    // The series is fetched from the window again, because the pointer taken before newProject
    // belongs to the project that was closed.
    ASSERT_NE(window->exposureSeries(), nullptr);
    // The weight set by hand comes back as 0.3, so restoring the preset must not apply equal
    // weights over it.
    EXPECT_FLOAT_EQ(window->exposureSeries()->m_exposures.first()->m_fGlobalWeight, 0.3f);
    EXPECT_EQ(box->weightSlider()->value(), 30);
    EXPECT_EQ(dock->presetComboBox()->currentIndex(), 0);
}
