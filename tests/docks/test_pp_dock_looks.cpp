// The post-processing dock's fixed look panels under a fake main window that
// counts recompute requests: colour tone presets, enabling and colours, the
// grey conversion's colour filters, the light effect buttons and the loupe.
#include <gtest/gtest.h>

#include <QMainWindow>
#include <QPushButton>

#include <cmath>
#include <iostream>
#include <memory>
#include <sstream>

#include "docks/HDRPostProcessingDockWidget.h"
#include "engine/engine_settings.h"
#include "gui/HDRCollapsible.h"
#include "gui/HDRSlider.h"
#include "pipeline/CPostProcessing.h"
#include "tests/common/test_env.h"

namespace {

// Every test gets its own window, dock and chain. The tone mapping mode and the catalogue path are
// held outside the fixture, so SetUp remembers both and TearDown puts them back for later tests.
class PostProcessingLooksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // No catalogue: the look panels do not depend on it.
        m_savedCatalogue = HDRPostProcessingDockWidget::programCataloguePath();
        // The path has to be set before the dock is constructed. The file name points into a new
        // temporary folder where nothing has been written, so no catalogue can be found there.
        HDRPostProcessingDockWidget::SetProgramCataloguePath(TestEnv::makeTempDir(QStringLiteral("pp-looks")) +
                                                             QStringLiteral("/missing.xml"));
        m_savedMode = MP_UI_GetTonemappingMultipleMode();
        window = std::make_unique<QMainWindow>();
        // What the constructor prints to std::cout goes into a local buffer and stays out of the
        // test log. The old buffer must be back before captured goes out of scope, or std::cout
        // would write into a destroyed stream.
        std::ostringstream captured;
        std::streambuf *old = std::cout.rdbuf(captured.rdbuf());
        dock = new HDRPostProcessingDockWidget(QStringLiteral("Expertenmodus"), window.get());
        std::cout.rdbuf(old);
        QObject::connect(dock, &HDRPostProcessingDockWidget::updateCurrentPostProcessing, window.get(),
                         [this] { ++recomputes; });
        dock->setCurrentPostProcessing(&chain);
        // Requests made while the chain was being attached are dropped, so each test counts from
        // its own first action.
        recomputes = 0;
    }
    void TearDown() override
    {
        // The window goes first, while chain and recomputes still exist: the dock was given the
        // chain's address, and the connected lambda writes to recomputes.
        window.reset();
        HDRPostProcessingDockWidget::SetProgramCataloguePath(m_savedCatalogue);
        MP_UI_SetTonemappingMultipleMode(m_savedMode);
    }
    // Maps 0 to opacity, 1 to saturation and 2 to hue, so tests can loop over the three. There is
    // no range check, so k must stay within 0..2.
    HDRSlider *toneSlider(int k) const
    {
        HDRSlider *sliders[3] = {dock->colorTonesOpacitySlider(), dock->colorTonesSaturationSlider(),
                                 dock->colorTonesHueSlider()};
        return sliders[k];
    }

    std::unique_ptr<QMainWindow> window;
    HDRPostProcessingDockWidget *dock = nullptr;
    CPostProcessing chain;
    int recomputes = 0;

private:
    QString m_savedCatalogue;
    int m_savedMode = 0;
};

TEST_F(PostProcessingLooksTest, ToneSectionStartsWithoutToneAndShowsInFinishModeOnly)
{
    ASSERT_NE(dock->colorTonesSection(), nullptr);
    EXPECT_EQ(dock->GetColorTonesType(), 0);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(toneSlider(k)->getValueRelative(), 0.0f) << k;
        EXPECT_FALSE(toneSlider(k)->isEnabled()) << k;
        EXPECT_EQ(toneSlider(k)->innerSlider()->keyInterval(), 400.0) << k;
    }
    EXPECT_FALSE(dock->colorTonesResetButton()->isEnabled());
    // isHidden reports whether the widget itself was hidden, so it works although the window is
    // never shown; isVisible would be false throughout.
    EXPECT_FALSE(dock->colorTonesSection()->isHidden());
    dock->expertButton()->click();
    EXPECT_TRUE(dock->colorTonesSection()->isHidden());
    dock->finishButton()->click();
    EXPECT_FALSE(dock->colorTonesSection()->isHidden());
}

TEST_F(PostProcessingLooksTest, TonePresetsSetTheirSlidersAndDefaultsAndRecompute)
{
    struct Preset
    {
        int button;
        float opacity, saturation, hue;
    };
    // Slider values land on the integer steps of 0..100 and 0..360.
    const Preset presets[] = {{2, 0.75f, 0.75f, 0.65f}, {8, 0.5f, 0.35f, 0.0f}, {3, 0.5f, 0.4f, 0.3f}};
    // The tolerances follow the slider steps. Opacity and saturation move in steps of 0.01, so
    // rounding is off by 0.005 at most and 0.006 covers it. Hue moves in steps of 1/360, about
    // 0.0028, and 0.65 is exactly step 234.
    for (const Preset &p : presets) {
        recomputes = 0;
        // Cleared in each round, because the flag left by the previous preset would otherwise hide
        // a click that does not mark the chain as changed.
        chain.m_bChanged = false;
        dock->colorTonesButton(p.button)->click();
        EXPECT_EQ(recomputes, 1) << p.button;
        EXPECT_TRUE(chain.m_bChanged);
        EXPECT_EQ(dock->GetColorTonesType(), p.button);
        for (int n = 1; n <= 8; ++n)
            EXPECT_EQ(dock->colorTonesButton(n)->isChecked(), n == p.button) << n;
        EXPECT_NEAR(dock->GetColorTonesOpacity(), p.opacity, 0.006f) << p.button;
        EXPECT_NEAR(dock->GetColorTonesSaturation(), p.saturation, 0.006f) << p.button;
        EXPECT_NEAR(toneSlider(2)->getValueRelative(), p.hue, 0.003f) << p.button;
        EXPECT_TRUE(toneSlider(0)->isEnabled());
        EXPECT_TRUE(dock->colorTonesResetButton()->isEnabled());
    }

    // The slider's own reset returns to the preset chosen, not to 0.
    dock->colorTonesButton(2)->click();
    toneSlider(0)->setValueRelative(0.1f);
    toneSlider(0)->resetToDefault();
    EXPECT_FLOAT_EQ(dock->GetColorTonesOpacity(), 0.75f);

    // A slider edit recomputes once.
    recomputes = 0;
    // The test emits valueUpdated itself in place of a user's edit. Setting the value and sending
    // the signal must together give one request, not two.
    toneSlider(1)->setValueRelative(0.2f);
    emit toneSlider(1)->valueUpdated();
    EXPECT_EQ(recomputes, 1);

    recomputes = 0;
    // One click moves three sliders and disables them, yet only one recompute may follow.
    dock->colorTonesResetButton()->click();
    EXPECT_EQ(recomputes, 1);
    EXPECT_EQ(dock->GetColorTonesType(), 0);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(toneSlider(k)->getValueRelative(), 0.0f) << k;
        EXPECT_FALSE(toneSlider(k)->isEnabled()) << k;
    }
    EXPECT_FALSE(dock->colorTonesResetButton()->isEnabled());
}

TEST_F(PostProcessingLooksTest, TheHighestCheckedToneButtonIsTheType)
{
    // setChecked emits no clicked signal, so the click handling that leaves a single button
    // checked does not run. With 3 and 6 both set, the type read is 6.
    dock->colorTonesButton(3)->setChecked(true);
    dock->colorTonesButton(6)->setChecked(true);
    EXPECT_EQ(dock->GetColorTonesType(), 6);
    // A loaded project with a type enables the sliders.
    dock->UpdateColorTonesControls();
    EXPECT_TRUE(toneSlider(2)->isEnabled());
}

TEST_F(PostProcessingLooksTest, ToneColoursFollowTheHueAndTheSaturationGroove)
{
    struct Case
    {
        float hue;
        float c1[3], c2[3];
    };
    // Hue 0.25 is 90 degrees, where pure red, green and blue are 0.5, 1 and 0. Lifted into the
    // range 0.1..1 this gives 0.1 + 0.9 * 0.5 = 0.55 for red. Colour 2 lies opposite at 270
    // degrees, so green and blue change places. Hue 1 wraps around to the same red as hue 0.
    const Case cases[] = {
        {0.25f, {0.55f, 1.0f, 0.1f}, {0.55f, 0.1f, 1.0f}},
        {1.0f, {1.0f, 0.1f, 0.1f}, {0.1f, 1.0f, 1.0f}},
        {0.0f, {1.0f, 0.1f, 0.1f}, {0.1f, 1.0f, 1.0f}},
    };
    for (const Case &c : cases) {
        toneSlider(2)->setValueRelative(c.hue);
        float v[6] = {};
        dock->GetColorTonesColors(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5]);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(v[i], c.c1[i], 1e-5f) << c.hue << " colour 1 component " << i;
            EXPECT_NEAR(v[3 + i], c.c2[i], 1e-5f) << c.hue << " colour 2 component " << i;
        }
    }
    // Null outputs are skipped.
    float g2 = -1.0f;
    // The fifth output is the green of colour 2. The hue is still 0 from the last case, so colour
    // 2 is cyan and its green is 1.
    dock->GetColorTonesColors(nullptr, nullptr, nullptr, nullptr, &g2, nullptr);
    EXPECT_NEAR(g2, 1.0f, 1e-5f);

    // Hue 0: from grey 149, 146, 146 to red 252, 24, 24.
    toneSlider(2)->setValueRelative(0.0f);
    dock->UpdateColorTonesGradient();
    // The expected text is the same pair in hexadecimal: 149 is 95, 146 is 92, 252 is fc and 24 is
    // 18. The comparison is literal, so the format of the stops matters too.
    EXPECT_TRUE(toneSlider(1)->innerSlider()->styleSheet().contains(
        QStringLiteral("stop:0.0 #959292, stop:1.0 #fc1818")))
        << toneSlider(1)->innerSlider()->styleSheet().toStdString();
}

TEST_F(PostProcessingLooksTest, NormalizedToneColoursHaveUnitLength)
{
    float r = -1, g = -1, b = -1;
    // Black has length 0 and must come back as black instead of being divided by its length. The
    // outputs start at -1, so a value that was not written would show.
    HDRPostProcessingDockWidget::NormalizeToneColor(0.0f, 0.0f, 0.0f, 0.5f, &r, &g, &b);
    EXPECT_EQ(r, 0.0f);
    EXPECT_EQ(g, 0.0f);
    EXPECT_EQ(b, 0.0f);
    HDRPostProcessingDockWidget::NormalizeToneColor(1.0f, 0.1f, 0.1f, 1.0f, &r, &g, &b);
    EXPECT_NEAR(std::sqrt(r * r + g * g + b * b), 1.0f, 1e-5f);
    // The input ratio of red to green is exactly 10, so full saturation must push the components
    // further apart than they came in.
    EXPECT_GT(r, 10.0f * g);
    // Saturation 0 pulls the components close together.
    HDRPostProcessingDockWidget::NormalizeToneColor(1.0f, 0.1f, 0.1f, 0.0f, &r, &g, &b);
    EXPECT_LT(r - g, 0.02f);
    HDRPostProcessingDockWidget::NormalizeToneColor(1.0f, 0.1f, 0.1f, 0.0f, nullptr, nullptr, &b);
}

TEST_F(PostProcessingLooksTest, ColourFilterButtonsSetTheGreyConversionAndTheChain)
{
    HDRSlider *colour = dock->greyScaleColorSlider();
    HDRSlider *intensity = dock->greyScaleIntensitySlider();
    ASSERT_TRUE(colour && intensity);
    EXPECT_EQ(colour->value(), 180);
    EXPECT_EQ(intensity->value(), 0);
    EXPECT_FALSE(dock->colorFilterButton(0)->isEnabled());
    EXPECT_TRUE(dock->greyConversionPanel()->isHidden());

    // Reset, white, red, orange, yellow, green, cyan, blue, purple.
    const int values[9][2] = {{180, 0},   {180, 0},   {0, 100},   {30, 100}, {60, 100},
                              {120, 100}, {180, 100}, {240, 100}, {300, 100}};
    // The colours come first and the two neutral buttons last, so white and reset have to move the
    // sliders back from a real filter instead of finding them neutral already.
    const int order[] = {2, 3, 4, 5, 6, 7, 8, 1, 0};
    for (int i : order) {
        recomputes = 0;
        // Reset is disabled once white has made the state neutral, and a click on a disabled
        // button does nothing. Enabling it first lets the reset run from there as well.
        dock->colorFilterButton(i)->setEnabled(true);
        dock->colorFilterButton(i)->click();
        EXPECT_EQ(colour->value(), values[i][0]) << i;
        EXPECT_EQ(intensity->value(), values[i][1]) << i;
        EXPECT_EQ(recomputes, 1) << i;
        EXPECT_FLOAT_EQ(chain.GetGreyScaleColor(), colour->getValueRelative()) << i;
        EXPECT_FLOAT_EQ(chain.GetGreyScaleSaturation(), intensity->getValueRelative()) << i;
        // Disabled exactly in the neutral state.
        EXPECT_EQ(dock->colorFilterButton(0)->isEnabled(), i >= 2) << i;
    }

    // A call from no filter button changes no slider but still recomputes.
    dock->colorFilterButton(2)->click();
    recomputes = 0;
    // Called directly, the slot has no sending button, so it cannot tell which filter is meant.
    // Red's 0 and 100 from the click above must survive.
    dock->farbfilterButtonClicked();
    EXPECT_EQ(colour->value(), 0);
    EXPECT_EQ(intensity->value(), 100);
    EXPECT_EQ(recomputes, 1);
}

TEST_F(PostProcessingLooksTest, OnlyAnotherLightButtonChangesTheModeAndRecomputes)
{
    ASSERT_NE(dock->lightEffectPanel(), nullptr);
    EXPECT_TRUE(dock->lightEffectPanel()->isHidden());
    EXPECT_TRUE(dock->lightEffectButton(0)->isChecked());
    EXPECT_EQ(MP_UI_GetTonemappingMultipleMode(), 0);

    // The checked button must stay down when clicked again, and since the mode is the same no
    // recompute is requested.
    dock->lightEffectButton(0)->click();
    EXPECT_TRUE(dock->lightEffectButton(0)->isChecked());
    EXPECT_EQ(recomputes, 0);

    dock->lightEffectButton(2)->click();
    EXPECT_EQ(recomputes, 1);
    EXPECT_EQ(MP_UI_GetTonemappingMultipleMode(), 2);
    EXPECT_FALSE(dock->lightEffectButton(0)->isChecked());
    EXPECT_TRUE(dock->lightEffectButton(2)->isChecked());

    dock->lightEffectButton(1)->click();
    // The counter is not cleared between the two clicks, so 2 is the total and each change of mode
    // added one.
    EXPECT_EQ(recomputes, 2);
    EXPECT_EQ(MP_UI_GetTonemappingMultipleMode(), 1);
}

TEST_F(PostProcessingLooksTest, LoupeStartsCollapsedWithItsWindowButtonShownAndClearsToAnEmptyView)
{
    EXPECT_FALSE(dock->radarSection()->isExpanded());
    // The window button stays when the section is collapsed, the view goes.
    EXPECT_FALSE(dock->radarWindowButton()->isHidden());
    EXPECT_TRUE(dock->radarLabel()->isHidden());
    EXPECT_EQ(dock->radarWindowButton()->text(), QStringLiteral(" RadarWindow Button"));


    // Clearing gives the label a pixmap of fixed size instead of removing it, even while the label
    // is hidden with its section.
    dock->ClearRadarLabel();
    ASSERT_FALSE(dock->radarLabel()->pixmap().isNull());
    EXPECT_EQ(dock->radarLabel()->pixmap().size(), QSize(230, 172));
}

TEST_F(PostProcessingLooksTest, OptimizerTypeAndFilmSlotsWithoutTheirPanelsOnlyRecompute)
{
    dock->optimizeTypComboBoxChanged(1);
    EXPECT_EQ(recomputes, 1);
    // The film-type panel is not built: placement "after", type 0.
    dock->filmTypPreButtonClicked();
    EXPECT_EQ(MP_UI_GetFilmTypPrePost(), 1);
    // Cleared so that requests from the placement slot above do not count towards the film type
    // change.
    recomputes = 0;
    dock->filmTypIndexChanged();
    EXPECT_EQ(recomputes, 1);
    EXPECT_EQ(chain.GetFilmType(), 0);
}

} // namespace
