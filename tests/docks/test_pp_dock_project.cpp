// The post-processing dock's group of a project file (the session's chain
// settings and the dock's view state): what a save writes, what a load
// restores, what it resets, and how it takes missing or broken values.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QMainWindow>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <vector>

#include "tests/common/settings_compare.h"
#include "tests/docks/pp_dock_test_support.h"
#include "tests/gui/slider_by_hand.h"
#include "engine/engine_settings.h"
#include "exposure/exposure_services.h"
#include "gui/CComboBox.h"
#include "gui/HDRCollapsible.h"
#include "gui/HDRSlider.h"
#include "session/session.h"
#include "tests/pipeline/pipeline_test_support.h"

namespace {

// A window whose session keeps the stencils as the stencil painter does.
class StencilHost : public IDockHost
{
public:
    StencilHost()
    {
        // The signal is counted because a stencil count of 0 alone cannot tell whether the list
        // was cleared or was empty all along.
        QObject::connect(&session.painterRecords(), &CPainterRecords::stencilsCleared, [this] { ++clears; });
    }
    CSession session;
    int clears = 0;

    int stencilCount() const { return session.painterRecords().stencilCount(); }
    SStencilData stencilData(int index) const { return session.painterRecords().stencil(index); }
    void setStencilData(int index, const SStencilData &data) { session.painterRecords().setStencil(index, data); }
};

// Each test has one dock attached to one session, and a project file in a temporary folder stands
// between saving and loading. save and load always treat both halves of the group, because the
// chain settings belong to the session and the view state to the dock.
class ProjectSectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pptest::initEngine();
        folder = TestEnv::makeTempDir(QStringLiteral("pp-project"));
        window = std::make_unique<QMainWindow>();
        dock = BuildDockQuietly(window.get(), nullptr, &host, &host.session);
        // These three values are engine state outside the fixture. They are set after the dock is
        // built, so the tests start from placement 1 with panorama and stencil off, whatever
        // building the dock or an earlier test left behind.
        MP_UI_SetFilmTypPrePost(1);
        MP_UI_SetPanoramaMode(0);
        MP_UI_SetStencilActive(0);
    }
    void TearDown() override
    {
        // The dock goes before the engine values are put back, so nothing it does while closing
        // can change them again for the next test.
        window.reset();
        MP_UI_SetFilmTypPrePost(1);
        MP_UI_SetPanoramaMode(0);
        MP_UI_SetStencilActive(0);
    }

    QString file(const char *name) const { return folder + QStringLiteral("/") + QLatin1String(name); }
    // The group as a project holds it: the session's chain settings and the
    // dock's view state, read back in the order a project is opened.
    void save(const QString &path)
    {
        QSettings settings(path, QSettings::IniFormat);
        host.session.writeChainProjectSection(&settings);
        dock->SaveProject(&settings, folder);
        // Written to disk at once, so that the next QSettings object on the same path finds the
        // values.
        settings.sync();
    }
    void load(const QString &path)
    {
        QSettings settings(path, QSettings::IniFormat);
        host.session.readChainProjectSection(&settings);
        dock->LoadProject(&settings, folder);
    }
    // Writes the pairs (keys after "PostProcessingDock/") into a fresh file.
    QString write(const char *name, const std::vector<std::pair<const char *, QVariant>> &pairs)
    {
        const QString path = file(name);
        QSettings settings(path, QSettings::IniFormat);
        for (const auto &p : pairs)
            settings.setValue(QStringLiteral("PostProcessingDock/") + QLatin1String(p.first), p.second);
        settings.sync();
        return path;
    }
    static float rel(const HDRSlider *slider) { return slider->getValueRelative(); }
    // Saves the whole group and reads one key back as a number. An absent key reads as 0, so an
    // expected value other than 0 also shows that the key was written.
    float written(const char *name)
    {
        save(file("written.tvp"));
        const QSettings settings(file("written.tvp"), QSettings::IniFormat);
        return settings.value(QStringLiteral("PostProcessingDock/") + QLatin1String(name)).toFloat();
    }

    QString folder;
    // Declared before the window, and so destroyed after it, because the dock is built with
    // pointers to this host and its session.
    StencilHost host;
    std::unique_ptr<QMainWindow> window;
    HDRPostProcessingDockWidget *dock = nullptr;
};

// The same values fill in for keys that a stencil's group in a project file lacks, so a change
// here also changes how incomplete projects open.
TEST(StencilRecord, StartsWithTheDefaults)
{
    const SStencilData d;
    EXPECT_TRUE(d.bFindBestMatch);
    EXPECT_FLOAT_EQ(d.fRadius, 0.025f);
    EXPECT_FLOAT_EQ(d.fOpacity, 1.0f);
    EXPECT_DOUBLE_EQ(d.dDstX, 0.5);
    EXPECT_DOUBLE_EQ(d.dDstY, 0.5);
    EXPECT_DOUBLE_EQ(d.dSrcX, 0.5);
    EXPECT_DOUBLE_EQ(d.dSrcY, 0.5);
}

TEST_F(ProjectSectionTest, ChangedPanelsComeBackAfterSaveChangeAndLoad)
{
    dock->tonemappingSection()->setExpanded(true);
    dock->postProcessSection()->setExpanded(false);
    dock->categoryButton(1)->setChecked(false);  // enhance
    dock->categoryButton(5)->setChecked(false);  // smooth
    dock->categoryButton(8)->setChecked(true);   // panorama
    MoveSliderByHand(dock->greyScaleColorSlider(), 0.2f);
    MoveSliderByHand(dock->greyScaleIntensitySlider(), 0.7f);
    const float quality[6] = {0.3f, 0.6f, 0.4f, 0.8f, 0.25f, 0.9f};
    for (int row = 0; row < 6; ++row)
        MoveSliderByHand(dock->qualitySlider(row), quality[row]);
    dock->colorTonesButton(3)->setChecked(true);
    MoveSliderByHand(dock->colorTonesOpacitySlider(), 0.4f);
    MoveSliderByHand(dock->colorTonesHueSlider(), 0.75f);
    dock->stencilActiveButton()->setChecked(true);
    MP_UI_SetFilmTypPrePost(0);
    // Stencil a differs from the defaults in every field, so no field can pass by being left
    // alone. Its positions are binary fractions and can be compared exactly. Stencil b changes one
    // field only, to show that defaults survive the round trip too.
    SStencilData a;
    a.dSrcX = 0.125;
    a.dSrcY = 0.25;
    a.dDstX = 0.625;
    a.dDstY = 0.75;
    a.fRadius = 0.04f;
    a.fOpacity = 0.5f;
    a.bFindBestMatch = false;
    SStencilData b;
    b.dDstX = 0.375;
    host.setStencilData(0, a);
    host.setStencilData(1, b);

    // A slider rounds to its own steps, so what it shows can differ slightly from the number asked
    // for. The load is therefore compared with the values read back here, not with the constants
    // above.
    float saved[6];
    for (int row = 0; row < 6; ++row)
        saved[row] = rel(dock->qualitySlider(row));
    const float greyColour = rel(dock->greyScaleColorSlider());
    const float greyStrength = rel(dock->greyScaleIntensitySlider());
    const float tonesOpacity = rel(dock->colorTonesOpacitySlider());
    const float tonesHue = rel(dock->colorTonesHueSlider());
    save(file("round.tvp"));

    // Everything changed before the load.
    dock->tonemappingSection()->setExpanded(false);
    dock->postProcessSection()->setExpanded(true);
    for (int c = 1; c <= 7; ++c)
        dock->categoryButton(c)->setChecked(true);
    dock->categoryButton(8)->setChecked(false);
    MoveSliderByHand(dock->greyScaleColorSlider(), 0.9f);
    MoveSliderByHand(dock->greyScaleIntensitySlider(), 0.1f);
    for (int row = 0; row < 6; ++row)
        MoveSliderByHand(dock->qualitySlider(row), 0.5f);
    dock->colorTonesButton(3)->setChecked(false);
    MoveSliderByHand(dock->colorTonesOpacitySlider(), 1.0f);
    MoveSliderByHand(dock->colorTonesHueSlider(), 0.0f);
    dock->stencilActiveButton()->setChecked(false);
    MP_UI_SetFilmTypPrePost(1);
    host.session.painterRecords().clearStencils();
    host.setStencilData(0, SStencilData());
    // Slot 5 lies beyond the two stencils in the file. The count of 2 after the load shows that
    // the file's list replaces the current one and is not merged into it.
    host.setStencilData(5, SStencilData());

    load(file("round.tvp"));
    EXPECT_TRUE(dock->tonemappingSection()->isExpanded());
    EXPECT_FALSE(dock->postProcessSection()->isExpanded());
    // Entry 0 is a filler, so that the index equals the category number. Categories 1 and 5 were
    // saved unchecked and 8 checked; the others were saved in the state the dock was built with.
    const bool filters[9] = {false, false, true, true, true, false, true, true, true};
    for (int c = 1; c <= 8; ++c)
        EXPECT_EQ(dock->categoryButton(c)->isChecked(), filters[c]) << "category " << c;
    EXPECT_FLOAT_EQ(rel(dock->greyScaleColorSlider()), greyColour);
    EXPECT_FLOAT_EQ(rel(dock->greyScaleIntensitySlider()), greyStrength);
    for (int row = 0; row < 6; ++row)
        EXPECT_FLOAT_EQ(rel(dock->qualitySlider(row)), saved[row]) << "quality row " << row;
    EXPECT_TRUE(dock->colorTonesButton(3)->isChecked());
    EXPECT_FLOAT_EQ(rel(dock->colorTonesOpacitySlider()), tonesOpacity);
    EXPECT_FLOAT_EQ(rel(dock->colorTonesHueSlider()), tonesHue);
    EXPECT_TRUE(dock->stencilActiveButton()->isChecked());
    EXPECT_EQ(MP_UI_GetStencilActive(), 1);
    EXPECT_EQ(MP_UI_GetFilmTypPrePost(), 0);
    // The count must be right before single stencils are read, so a wrong count ends the test
    // here.
    ASSERT_EQ(host.stencilCount(), 2);
    const SStencilData ra = host.stencilData(0);
    EXPECT_FALSE(ra.bFindBestMatch);
    EXPECT_FLOAT_EQ(ra.fRadius, 0.04f);
    EXPECT_FLOAT_EQ(ra.fOpacity, 0.5f);
    EXPECT_DOUBLE_EQ(ra.dSrcX, 0.125);
    EXPECT_DOUBLE_EQ(ra.dSrcY, 0.25);
    EXPECT_DOUBLE_EQ(ra.dDstX, 0.625);
    EXPECT_DOUBLE_EQ(ra.dDstY, 0.75);
    EXPECT_DOUBLE_EQ(host.stencilData(1).dDstX, 0.375);
    EXPECT_TRUE(host.stencilData(1).bFindBestMatch);
}

TEST_F(ProjectSectionTest, SaveWritesEveryKeyInItsForm)
{
    // Some numbers in 0..10 have no button and give null, hence the check. With every existing
    // button unchecked, the save has to fall back on a type of its own, which is expected to be 0.
    for (int type = 0; type <= 10; ++type)
        if (dock->structureTypeButton(type))
            dock->structureTypeButton(type)->setChecked(false);
    save(file("keys.tvp"));
    QSettings s(file("keys.tvp"), QSettings::IniFormat);
    s.beginGroup(QStringLiteral("PostProcessingDock"));
    // The names are matched letter by letter and their spelling is part of the file format, so a
    // tidied name such as ParnoramaMode would no longer find the value in a saved project.
    // Numbered series are represented by single members, for example ColorTonesTyp8 and
    // ColorTonesSlider3.
    const char *expected[] = {"ToneMapping", "PostProcess", "Radar", "EnhanceButton", "GeometryButton",
                              "ExposureButton", "ColorizeButton", "SmoothButton", "ArtisticButton", "MaskButton",
                              "PanoramaButton", "ParnoramaMode", "RadiusDisplay", "GreyScaleColor",
                              "GreyScaleSaturation", "FilmTyp", "FilmTypPrePost", "FilmTypIntensitySlider",
                              "FilmTypGrainingSlider", "TonemappingMultipleMode", "TonemappingEdgeProtectExponent",
                              "StructureDetectionTyp", "StructureDetectionValueSmooth", "StructureDetectionValue4",
                              "StructureDetectionRecoverTyp10/Value4", "m_pOptimizeOpacitySlider",
                              "OptimizerSharpenChecked", "OptimizerDeNoiseTrend", "m_pQualityDenoiseSlider",
                              "m_pQualityBrillanceSlider", "m_pQualityColorSlider", "m_pQualitySharpenSlider",
                              "ColorTonesTyp8", "ColorTonesSlider3", "StencilAmount", "StencilActive",
                              "SelectivePainterActive", "RadarActualX", "RadarMode", "RadarLocked"};
    for (const char *k : expected)
        EXPECT_TRUE(s.contains(QLatin1String(k))) << k;
    // No stencils: the count 0 and no stencil group; no checked structure
    // type reads as the first one.
    EXPECT_EQ(s.value(QStringLiteral("StencilAmount")).toInt(), 0);
    EXPECT_FALSE(s.contains(QStringLiteral("Stencil0/srcx")));
    EXPECT_EQ(s.value(QStringLiteral("StructureDetectionTyp")).toInt(), 0);
    // The editing mode is taken from a project that holds it, as later tests show, but a save does
    // not write it.
    EXPECT_FALSE(s.contains(QStringLiteral("SplittedModeExpertChecked")));
}

TEST_F(ProjectSectionTest, ProjectWithoutTheSectionGivesTheStartState)
{
    // Each value is first moved away from its start state, so the checks after the load can only
    // pass if the load itself resets it.
    dock->tonemappingSection()->setExpanded(true);
    dock->greyScaleColorSlider()->setValueRelative(0.1f);
    dock->greyScaleIntensitySlider()->setValueRelative(0.9f);
    dock->categoryButton(7)->setChecked(true);
    MP_UI_SetFilmTypPrePost(0);
    MP_UI_SetPanoramaMode(1);
    host.setStencilData(3, SStencilData());
    // Remembered because the quality sliders behave differently from the grey ones: without a key
    // they keep their value instead of returning to a default.
    const float details = rel(dock->qualitySlider(4));

    load(write("empty.tvp", {}));
    EXPECT_FALSE(dock->tonemappingSection()->isExpanded());
    EXPECT_FALSE(dock->postProcessSection()->isExpanded());
    for (int c = 1; c <= 6; ++c)
        EXPECT_FALSE(dock->categoryButton(c)->isChecked()) << "category " << c;
    EXPECT_TRUE(dock->categoryButton(7)->isChecked()) << "mask keeps its state without a key";
    EXPECT_FALSE(dock->categoryButton(8)->isChecked());
    EXPECT_EQ(MP_UI_GetPanoramaMode(), 0);
    // The start position is 180 of 360, which is 0.5. The tolerance leaves room for about one step
    // of a hundredth.
    EXPECT_NEAR(rel(dock->greyScaleColorSlider()), 0.5f, 0.011f);
    EXPECT_FLOAT_EQ(rel(dock->greyScaleIntensitySlider()), 0.0f);
    EXPECT_EQ(MP_UI_GetFilmTypPrePost(), 1);
    EXPECT_EQ(dock->currentFilmTypeId(), 0);
    EXPECT_EQ(host.stencilCount(), 0);
    // At least one clear is required rather than exactly one, so the load is free to clear the
    // stencils more than once.
    EXPECT_GE(host.clears, 1);
    EXPECT_FLOAT_EQ(rel(dock->qualitySlider(4)), details);
}

TEST_F(ProjectSectionTest, FiltersFollowTheFileWhateverTheyShowedBefore)
{
    const QString path = write("filters.tvp", {{"EnhanceButton", true},
                                               {"GeometryButton", false},
                                               {"ExposureButton", true},
                                               {"ColorizeButton", true},
                                               {"SmoothButton", true},
                                               {"ArtisticButton", false},
                                               {"MaskButton", false},
                                               {"PanoramaButton", false}});
    // Twice, from opposite states: the result must not depend on them.
    for (bool before : {false, true}) {
        for (int c = 1; c <= 7; ++c)
            dock->categoryButton(c)->setChecked(before);
        load(path);
        // Follows the key order above from entry 1 on: enhance, geometry, exposure, colorize,
        // smooth, artistic, mask. Entry 0 is a filler. Panorama is in the file, but category 8 is
        // not checked here.
        const bool expected[8] = {false, true, false, true, true, true, false, false};
        for (int c = 1; c <= 7; ++c)
            EXPECT_EQ(dock->categoryButton(c)->isChecked(), expected[c]) << "category " << c << " from " << before;
    }
}

TEST_F(ProjectSectionTest, BrokenValuesCountAsMissing)
{
    const float colour = 0.8f;
    MoveSliderByHand(dock->qualitySlider(3), colour);
    // Read back after rounding. A broken quality value must leave this slider where it was, not
    // move it to a default.
    const float kept = rel(dock->qualitySlider(3));
    MoveSliderByHand(dock->qualitySlider(1), 0.2f);
    const float brightness = rel(dock->qualitySlider(1));
    struct Case
    {
        const char *name;
        QVariant prePost;
        int expected;
    };
    // Only 0 and 1 are valid placements. Everything else, be it too large, negative or no number,
    // counts as missing and gives the default 1.
    const Case placements[] = {{"zero", 0, 0}, {"five", 5, 1}, {"minus", -1, 1}, {"nan", QStringLiteral("nan"), 1}};
    for (const Case &c : placements) {
        // The opposite placement is set first, so the load has to change it. For the case "zero",
        // which expects 0, it starts at 1; for the others it starts at 0.
        MP_UI_SetFilmTypPrePost(c.expected == 0 ? 1 : 0);
        load(write("placement.tvp", {{"FilmTypPrePost", c.prePost},
                                      {"m_pQualityColorSlider", QStringLiteral("nan")},
                                      {"m_pQualityBrightnessSlider", QStringLiteral("inf")},
                                      {"GreyScaleColor", QStringLiteral("nan")},
                                      {"GreyScaleSaturation", 0.8}}));
        EXPECT_EQ(MP_UI_GetFilmTypPrePost(), c.expected) << c.name;
        // The button may be absent, and then both sides are false and the check passes. If it
        // exists, it must be checked exactly when the placement is 1.
        EXPECT_EQ(dock->filmTypePostButton() && dock->filmTypePostButton()->isChecked(),
                  dock->filmTypePostButton() && c.expected == 1)
            << c.name;
        EXPECT_FLOAT_EQ(rel(dock->qualitySlider(3)), kept) << c.name;
        EXPECT_FLOAT_EQ(rel(dock->qualitySlider(1)), brightness) << c.name;
        // The saturation in the file is a valid 0.8, but the strength still ends at 0: the two
        // grey keys count as a pair, and a broken colour discards both.
        EXPECT_FLOAT_EQ(rel(dock->greyScaleIntensitySlider()), 0.0f) << c.name;
    }
}

TEST_F(ProjectSectionTest, StencilsAreReadAtMostToTheSlotsAndEachStartsFromTheDefaults)
{
    // A huge count stops at the slots; stencil 1 lacks every key but srcx,
    // and stencil 2 holds a value that is no number.
    load(write("stencils.tvp", {{"StencilAmount", 2147483647u},
                                {"Stencil0/srcx", 0.1},
                                {"Stencil0/radius", 0.03},
                                {"Stencil0/findbestmatch", false},
                                {"Stencil0/dstx", 0.9},
                                {"Stencil1/srcx", 0.2},
                                {"Stencil2/dsty", QStringLiteral("nan")}}));
    // The count alone decides how many stencils appear. Slots without a group in the file are
    // filled as well, so the list is full although only three stencils have keys.
    EXPECT_EQ(host.stencilCount(), kStencilSlots);
    const SStencilData first = host.stencilData(0);
    EXPECT_FALSE(first.bFindBestMatch);
    EXPECT_FLOAT_EQ(first.fRadius, 0.03f);
    const SStencilData second = host.stencilData(1);
    EXPECT_NEAR(second.dSrcX, 0.2, 1e-7);
    // Stencil 0 holds false for this key. If one record were reused for every stencil, that false
    // and the radius 0.03 would carry over to stencil 1.
    EXPECT_TRUE(second.bFindBestMatch) << "not the previous stencil's value";
    EXPECT_FLOAT_EQ(second.fRadius, 0.025f);
    EXPECT_DOUBLE_EQ(second.dDstX, 0.5);
    EXPECT_DOUBLE_EQ(host.stencilData(2).dDstY, 0.5);

    // A negative count and a text both give no stencils. The count 3 gives three, although this
    // file holds no values for any of them.
    for (const QVariant &amount : {QVariant(-4), QVariant(QStringLiteral("many")), QVariant(3)}) {
        load(write("count.tvp", {{"StencilAmount", amount}}));
        EXPECT_EQ(host.stencilCount(), amount == QVariant(3) ? 3 : 0) << amount.toString().toStdString();
    }
}

TEST_F(ProjectSectionTest, ResetPanelsReturnToTheirDefaultsAndStoredModesApply)
{
    // Mode 2 is set and shown on the buttons before the load, so that the return to mode 0 is
    // visible both in the engine value and on the button.
    MP_UI_SetTonemappingMultipleMode(2);
    dock->ShowTonemappingMultipleMode();
    // The file mixes values that a load ignores with values it applies. Film type 7 and light mode
    // 2 are dropped in favour of 0, while the expert mode and the panorama mode take effect.
    load(write("modes.tvp", {{"FilmTyp", 7}, {"TonemappingMultipleMode", 2}, {"SplittedModeExpertChecked", true},
                             {"SplittedModeFinishChecked", false}, {"ParnoramaMode", true}, {"RadiusDisplay", true}}));
    EXPECT_EQ(dock->currentFilmTypeId(), 0);
    EXPECT_EQ(MP_UI_GetTonemappingMultipleMode(), 0);
    EXPECT_TRUE(dock->lightEffectButton(0)->isChecked());
    EXPECT_TRUE(dock->expertButton()->isChecked());
    EXPECT_FALSE(dock->finishButton()->isChecked());
    EXPECT_EQ(MP_UI_GetPanoramaMode(), 1);
    EXPECT_EQ(dock->GetStructureTyp(), 0);
}

} // namespace

// The two mode keys are one choice: whatever a file holds, one button ends up
// checked, and the sections follow it. The expert button itself stays hidden.
TEST_F(ProjectSectionTest, StoredEditingModeChoosesOneModeAndItsSections)
{
    struct Case {
        std::vector<std::pair<const char *, QVariant>> keys;
        bool expert;
    };
    // If both keys hold the same value, true or false, the result is the finish mode. Expert true
    // with finish false gives the expert mode.
    const Case cases[] = {
        {{{"SplittedModeExpertChecked", true}}, true},
        {{{"SplittedModeExpertChecked", true}, {"SplittedModeFinishChecked", false}}, true},
        {{{"SplittedModeFinishChecked", false}}, true},
        {{{"SplittedModeExpertChecked", false}}, false},
        {{{"SplittedModeFinishChecked", true}}, false},
        {{{"SplittedModeExpertChecked", true}, {"SplittedModeFinishChecked", true}}, false},
        {{{"SplittedModeExpertChecked", false}, {"SplittedModeFinishChecked", false}}, false},
        {{}, false},
    };
    int n = 0;
    for (const Case &c : cases) {
        // Adds the number of the case to each failure message, since the cases have no names.
        SCOPED_TRACE(n++);
        // Every round starts in finish mode, so an expert result can only come from the load.
        dock->finishModeButtonClicked();
        load(write("mode.tvp", c.keys));
        EXPECT_EQ(dock->expertButton()->isChecked(), c.expert);
        EXPECT_EQ(dock->finishButton()->isChecked(), !c.expert);
        EXPECT_EQ(dock->tonemappingSection()->isHidden(), !c.expert);
        EXPECT_EQ(dock->postProcessSection()->isHidden(), !c.expert);
        // The image info section is the counterpart of the other two: it shows in finish mode and
        // is hidden in expert mode.
        EXPECT_EQ(dock->imageInfoSection()->isHidden(), c.expert);
        EXPECT_TRUE(dock->expertButton()->isHidden());
    }

    // From expert mode a file naming only the finish mode goes back to it,
    // and a file naming neither keeps the mode.
    load(write("expert.tvp", {{"SplittedModeExpertChecked", true}}));
    load(write("none.tvp", {}));
    EXPECT_TRUE(dock->expertButton()->isChecked());
    EXPECT_FALSE(dock->tonemappingSection()->isHidden());
    load(write("finish.tvp", {{"SplittedModeFinishChecked", true}}));
    EXPECT_FALSE(dock->expertButton()->isChecked());
    EXPECT_TRUE(dock->tonemappingSection()->isHidden());
}

// A group as the landed program wrote it opens with the values that program
// showed, and is written again with the same keys and values; only the
// graining comes back as the default of the film type a load chooses (none).
TEST_F(ProjectSectionTest, OpensAGroupOfTheLandedFormat)
{
    // The path is built from the source folder given at compile time, so the test finds the file
    // whatever folder it is run from.
    const QString landed = QStringLiteral(TV_SOURCE_DIR "/tests/docks/data/landed_pp_dock.TavorinProject");
    load(landed);
    EXPECT_TRUE(dock->tonemappingSection()->isExpanded());
    EXPECT_FALSE(dock->categoryButton(1)->isChecked());
    EXPECT_TRUE(dock->categoryButton(8)->isChecked());
    EXPECT_FLOAT_EQ(rel(dock->greyScaleColorSlider()), 0.2f);
    EXPECT_FLOAT_EQ(rel(dock->greyScaleIntensitySlider()), 0.7f);
    EXPECT_FLOAT_EQ(rel(dock->qualitySlider(3)), 0.8f);
    EXPECT_TRUE(dock->colorTonesButton(6)->isChecked());
    EXPECT_FLOAT_EQ(rel(dock->colorTonesSaturationSlider()), 0.35f);
    EXPECT_TRUE(dock->stencilActiveButton()->isChecked());
    EXPECT_TRUE(dock->selectivePainterActiveButton()->isChecked());
    EXPECT_EQ(MP_UI_GetFilmTypPrePost(), 0);
    EXPECT_EQ(MP_UI_GetStencilActive(), 1);
    ASSERT_EQ(host.stencilCount(), 2);
    EXPECT_DOUBLE_EQ(host.stencilData(0).dDstY, 0.75);
    EXPECT_FALSE(host.stencilData(0).bFindBestMatch);
    // After a load, the session's record and the values the panels show must be equal as a whole.
    // This also covers fields that are not checked one by one above.
    EXPECT_TRUE(host.session.chainSettings() == dock->chainSettingsShown());

    save(file("again.tvp"));
    const QSettings before(landed, QSettings::IniFormat);
    const QSettings again(file("again.tvp"), QSettings::IniFormat);
    // Every key of the landed file is compared with the new one. The graining is left out because
    // a load replaces it, and it is checked by itself below.
    ExpectWrittenAgain(before, again, before.allKeys(), {QStringLiteral("PostProcessingDock/FilmTypGrainingSlider")});
    EXPECT_EQ(again.value(QStringLiteral("PostProcessingDock/FilmTypGrainingSlider")).toFloat(), 0.0f);
}

// What the panels show is what the session writes; a record the session is
// given shows in the panels.
TEST_F(ProjectSectionTest, PanelsAndTheSessionsRecordStayInStep)
{
    MoveSliderByHand(dock->qualitySlider(2), 0.75f);
    dock->colorTonesButton(2)->setChecked(true);
    // The spy is created after the two edits, so it counts only what happens from here on: none
    // for the write, then one for the new record.
    QSignalSpy changed(&host.session, &CSession::chainSettingsChanged);
    QSettings written(file("step.tvp"), QSettings::IniFormat);
    // Only the session writes here and the dock's SaveProject is not called, so the values found
    // can only come from the session's record. They are read through the same QSettings object,
    // which already knows them before they reach the disk.
    host.session.writeChainProjectSection(&written);
    EXPECT_EQ(changed.count(), 0) << "writing is no change";
    EXPECT_FLOAT_EQ(written.value("PostProcessingDock/m_pQualityBrillanceSlider").toFloat(),
                    rel(dock->qualitySlider(2)));
    EXPECT_TRUE(written.value("PostProcessingDock/ColorTonesTyp2").toBool());
    EXPECT_TRUE(host.session.chainSettings() == dock->chainSettingsShown());

    // Three fields are changed in a copy and handed over together, so one signal is expected for
    // all of them. The final comparison needs the sliders to show the values unrounded; 0.3 of the
    // 360 hue steps is exactly 108.
    SChainSettings given = host.session.chainSettings();
    given.greyColour = 0.3f;
    given.filmIntensity = 0.6f;
    given.structureValues[1] = 0.5f;
    host.session.setChainSettings(given);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FLOAT_EQ(rel(dock->greyScaleColorSlider()), 0.3f);
    EXPECT_FLOAT_EQ(rel(dock->filmTypeIntensitySlider()), 0.6f);
    EXPECT_FLOAT_EQ(rel(dock->structureValueSlider(1)), 0.5f);
    EXPECT_TRUE(host.session.chainSettings() == dock->chainSettingsShown());
}

// A change of a value the panels show reaches the session at once, also when
// it is no control's own edit (a memory, an offset, a silent set or reset),
// and a project written right after it holds the new value.
TEST_F(ProjectSectionTest, EachChangeOfAShownValueReachesTheSession)
{
    struct Case
    {
        const char *what;
        std::function<void()> before;  // sets the scene (may leave the session behind)
        std::function<void()> change;
        const char *key;
        float expected;
    };
    // A local copy of the pointer, so the lambdas can capture it by value without capturing the
    // fixture.
    HDRPostProcessingDockWidget *d = dock;
    // With at least two rows, the last one differs from row 0, and choosing it is a real change.
    ASSERT_GT(dock->filmTypeComboBox()->count(), 1);
    const int lastFilmRow = dock->filmTypeComboBox()->count() - 1;
    // All cases run in order on the same dock and see what earlier ones left, so each prepares its
    // own starting point. The optimizer saves offsets from the slider's middle: position 0.9 gives
    // 0.9 - 0.5 = 0.4, and a reset gives 0. The quality sliders save the position itself, so their
    // reset gives 0.5. In the call with five structure values, Value1 is expected as 0.3, so the
    // leading 0.25 is not that value.
    const std::vector<Case> cases = {
        {"structure memory, by switching the type",
         [d] {
             // Type 1 is made current first, so that 0.25 belongs to it. Switching to type 5 must
             // then store the value in the memory of type 1. The slider index starts at 0 and the
             // key at Value1, so slider 0 is saved as Value1.
             d->structureTypeButton(1)->click();
             d->structureValueSlider(0)->setValueRelative(0.25f);
         },
         [d] { d->structureTypeButton(5)->click(); }, "StructureDetectionRecoverTyp1/Value1", 0.25f},
        {"structure values set from outside", [] {}, [d] { d->SetStructureValues(0.25f, 0.3f, 0.3f, 0.3f, 0.3f); },
         "StructureDetectionValue1", 0.3f},
        {"optimizer offset, from its slider", [] {}, [d] { MoveSliderByHand(d->optimizerSlider(3), 0.9f); },
         "OptimizerColorTrend", 0.4f},
        {"optimizer offset, restored by its switch", [d] { d->setOptimizerSavedTrend(1, 0.2f); },
         [d] { d->optimizerSwitch(1)->click(); }, "OptimizerGammaTrend", 0.2f},
        {"optimizer offsets, reset", [d] { MoveSliderByHand(d->optimizerSlider(3), 0.9f); },
         [d] { d->resetOptimizer(); }, "OptimizerColorTrend", 0.0f},
        {"quality targets, reset silently", [d] { MoveSliderByHand(d->qualitySlider(2), 0.75f); },
         [d] { d->ResetQualitySliders(); }, "m_pQualityBrillanceSlider", 0.5f},
        {"colour tones, reset for a new project", [d] { d->colorTonesButton(3)->click(); },
         [d] { d->ResetLookSettings(); }, "ColorTonesSlider1", 0.0f},
        {"painter switch, turned on silently", [d] { d->selectivePainterActiveButton()->click(); },
         [d] { d->CheckSelectivePainterSwitch(); }, "SelectivePainterActive", 1.0f},
        {"film type, chosen", [] {}, [d, lastFilmRow] { d->filmTypeComboBox()->setCurrentIndex(lastFilmRow); },
         "FilmTyp", float(lastFilmRow)},
    };
    for (const Case &c : cases) {
        c.before();
        // The copy is taken between the two steps, so only the tested change can make the record
        // differ from it, not the preparation.
        const SChainSettings was = host.session.chainSettings();
        c.change();
        EXPECT_FALSE(host.session.chainSettings() == was) << c.what;
        // Differing from the old record is not enough, because the session must also match
        // everything the panels show now.
        EXPECT_TRUE(host.session.chainSettings() == dock->chainSettingsShown()) << c.what;
        // Saves a project directly after the change, with no other event in between that could
        // bring the session up to date. The tolerance of 0.01 allows for the rounding of slider
        // positions.
        EXPECT_NEAR(written(c.key), c.expected, 0.01f) << c.what;
    }
}
