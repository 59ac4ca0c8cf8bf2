// The post-processing dock's quality measurement, its bars, the quality
// sliders and their trend arrows, and what the sliders make the chain's
// finishing stage run.
#include <gtest/gtest.h>

#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>

#include <cmath>
#include <iostream>
#include <memory>
#include <sstream>

#include "docks/HDRPostProcessingDockWidget.h"
#include "engine/engine_settings.h"
#include "gui/HDRSlider.h"
#include "operators/tone/luminance_equalise.h"
#include "pipeline/CPostProcessing.h"
#include "pipeline/pipeline_kernel_names.h"
#include "tests/common/test_env.h"
#include "tests/pipeline/pipeline_test_support.h"

namespace {

using Figures = HDRPostProcessingDockWidget::SQualityFigures;

// Feeds the dock scripted input through static hooks: s_Reach supplies an 8 by 8 image and
// s_qualityEstimates copies the figures member over whatever would be computed from it. A test
// changes figures, calls MeasureQuality and reads back icon names, trends and slider values. The
// hooks capture this fixture and outlive it unless cleared, so TearDown has to undo what SetUp
// installs.
class QualityTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pptest::initEngine();
        // The catalogue path is static state shared with other tests, so it is saved here and put
        // back in TearDown. It must point at the missing file before the dock is built.
        m_savedCatalogue = HDRPostProcessingDockWidget::programCataloguePath();
        HDRPostProcessingDockWidget::SetProgramCataloguePath(TestEnv::makeTempDir(QStringLiteral("pp-quality")) +
                                                             QStringLiteral("/missing.xml"));
        window = std::make_unique<QMainWindow>();
        std::ostringstream captured;
        // What the dock prints while it is built goes into a local stream. The old buffer has to
        // be back before that stream goes out of scope, or std::cout would write into a destroyed
        // buffer.
        std::streambuf *old = std::cout.rdbuf(captured.rdbuf());
        // The window is the parent and owns the dock, so the plain pointer is never deleted here
        // and dangles once the window is reset.
        dock = new HDRPostProcessingDockWidget(QStringLiteral("Expertenmodus"), window.get());
        std::cout.rdbuf(old);
        // The window is the context object, so the connection ends with it and the counter is not
        // touched afterwards.
        QObject::connect(dock, &HDRPostProcessingDockWidget::updateCurrentPostProcessing, window.get(),
                         [this] { ++recomputes; });
        dock->setCurrentPostProcessing(&chain);
        // Separate counters for the display and the HDR image let a test tell which of the two a
        // measurement fetched.
        HDRPostProcessingDockWidget::s_Reach.displayImage = [this](int *w, int *h) {
            ++displayFetches;
            *w = 8;
            *h = 8;
            return pixels;
        };
        HDRPostProcessingDockWidget::s_Reach.hdrImage = [this](int *w, int *h) {
            ++hdrFetches;
            *w = 8;
            *h = 8;
            return pixels;
        };
        // Size and pixels are ignored. The figures are read when the measurement runs, so a test
        // may change them at any time before calling MeasureQuality.
        HDRPostProcessingDockWidget::s_qualityEstimates = [this](int, int, const quint16 *, Figures *f) {
            *f = figures;
        };
        // Signals sent while the dock was being set up do not count towards a test's recomputes.
        recomputes = 0;
    }
    void TearDown() override
    {
        // These hooks go first, while the fixture they point into still exists and before the dock
        // is destroyed with its window.
        HDRPostProcessingDockWidget::s_Reach = HDRPostProcessingDockWidget::SMainWindowReach();
        HDRPostProcessingDockWidget::s_qualityEstimates = nullptr;
        window.reset();
        HDRPostProcessingDockWidget::SetProgramCataloguePath(m_savedCatalogue);
        MP_UI_SetDebugOutput(0);
    }

    // Raw figures that measure exactly the targets (after the square roots).
    static Figures onTarget()
    {
        Figures f;
        f.noise = 0.01f;
        f.gamma = 0.53f;
        f.median = 0.53f;
        f.spread = 0.32f;
        f.colour = 0.24f;
        // Details are given as a square: the root of 0.1225 is 0.35, the target that the trend of
        // row 4 is measured from.
        f.details = 0.1225f;
        f.sharpness = 0.09f;
        return f;
    }
    // Bars and arrows are compared by the name of their icon, which carries the fill level or the
    // arrow strength, so no pixels need to be looked at.
    QString bar(const QPushButton *button) const { return HDRPostProcessingDockWidget::iconName(button); }

    std::unique_ptr<QMainWindow> window;
    HDRPostProcessingDockWidget *dock = nullptr;
    CPostProcessing chain;
    int recomputes = 0;
    int displayFetches = 0;
    int hdrFetches = 0;
    // Three values per pixel of the 8 by 8 image. Their content has no effect, since the estimate
    // hook does not read them.
    quint16 pixels[8 * 8 * 3] = {};
    Figures figures = onTarget();

private:
    QString m_savedCatalogue;
};

TEST_F(QualityTest, ResultOnTargetFillsEveryBarAndLeavesNoTrend)
{
    // Built: every bar empty, the original image to be measured.
    EXPECT_EQ(bar(dock->globalQualityBar()), "Bar0_00");
    // The number after Bar tells the families apart: 0 is the global bar, 1 the processed result
    // and 2 the original. The digits after the underscore are the fill step.
    EXPECT_EQ(bar(dock->originalTotalBar()), "Bar2_00");
    EXPECT_TRUE(dock->qualityRemeasure());

    // Argument 0 measures the displayed result and 1 the original, as the two fetch counters show
    // here and in the test of the original.
    dock->MeasureQuality(0);
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(bar(dock->processedQualityBar(k)), "Bar1_20") << k;
        EXPECT_NEAR(dock->qualityTrend(k), 0.0f, 1e-6f) << k;
        EXPECT_EQ(bar(dock->qualityTrendButton(k, true)), "Quality_empty") << k;
    }
    EXPECT_EQ(bar(dock->processedTotalBar()), "Bar1_20");
    // The global bar has 25 steps where the row and total bars have 20, so a full one ends in 25.
    EXPECT_EQ(bar(dock->globalQualityBar()), "Bar0_25");
    EXPECT_EQ(displayFetches, 1);
    EXPECT_EQ(hdrFetches, 0);
}

// The similarity s is shaped as (min(20.5 s, 20) / 20) to the power 3.8, then multiplied by the
// number of steps and cut to a whole number. For 0.9 this is 0.9225 to the power 3.8, about 0.736:
// times 20 gives 14.7, so step 14. For 0.5 it is about 0.079, which gives 1.58 and step 1. A value
// that is not a number leaves the bar empty.
TEST_F(QualityTest, BarsFollowTheSimilarityShaping)
{
    struct Case
    {
        float s;
        const char *processed;
    };
    for (const Case &c : {Case{0.95f, "Bar1_18"}, Case{0.9f, "Bar1_14"}, Case{0.75f, "Bar1_07"},
                          Case{0.5f, "Bar1_01"}, Case{0.0f, "Bar1_00"}, Case{NAN, "Bar1_00"}}) {
        // The six rows get the same similarity, so looking at one of them is enough.
        const float s[6] = {c.s, c.s, c.s, c.s, c.s, c.s};
        dock->SetProcessedQualityBars(s);
        EXPECT_EQ(bar(dock->processedQualityBar(2)), c.processed) << c.s;
    }
    const float total[6] = {0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f};
    dock->SetProcessedQualityBars(total);
    // The same 0.736 on the 25 steps of the global bar gives 18.4, so step 18.
    EXPECT_EQ(bar(dock->globalQualityBar()), "Bar0_18");

    for (const auto &[s, name] : {std::pair<float, const char *>{0.0f, "Bar2_00"}, {0.5f, "Bar2_01"},
                                  {1.0f, "Bar2_20"}, {INFINITY, "Bar2_00"}}) {
        const float o[6] = {s, s, s, s, s, s};
        // The original's bars use the same shaping, 0.5 again giving step 1, and infinity is shown
        // as empty rather than full.
        dock->SetOriginalQualityBars(o);
        EXPECT_EQ(bar(dock->originalQualityBar(0)), name) << s;
        EXPECT_EQ(bar(dock->originalTotalBar()), name) << s;
    }
}

TEST_F(QualityTest, MeasurementJudgesEachFigureAgainstItsTarget)
{
    // Brightness 0.795 lies 0.265 above its target 0.53: 1 - 0.265 / 0.47.
    figures.gamma = 0.795f;
    // Both brightness figures move together so that row 1 reads 0.795. The test does not tell what
    // share each of them has.
    figures.median = 0.795f;
    // Details 1.44: the square root 1.2 is logged, 1.0 is used.
    figures.details = 1.44f;
    // The measurement prints its figures only for this check, so debug output is on just around
    // the call and std::cout is captured meanwhile.
    MP_UI_SetDebugOutput(1);
    std::ostringstream captured;
    std::streambuf *old = std::cout.rdbuf(captured.rdbuf());
    dock->MeasureQuality(0);
    std::cout.rdbuf(old);
    MP_UI_SetDebugOutput(0);
    const std::string log = captured.str();
    EXPECT_NE(log.find("details:    1.2\n"), std::string::npos) << log;
    // The log shows the root before it is limited, but the trend after it: 0.35 - 1.0 = -0.65.
    EXPECT_NE(log.find("details_trend:    -0.65"), std::string::npos) << log;

    // The divisor 0.47 is 1 - 0.53, the room between the target and the upper end of the range, so
    // a brightness of 1.0 would have similarity 0.
    const float similarity = 1.0f - 0.265f / 0.47f;
    EXPECT_NEAR(similarity, 0.436f, 0.001f);
    // With similarity 0.436 the base is 20.5 * 0.436 / 20, about 0.447, and the bar value about
    // 0.047. The factor 20.5 with its limit of 20 means that a similarity from about 0.976 upwards
    // already fills the bar.
    EXPECT_NEAR(dock->processedBarValue(1), std::pow(std::min(20.5f * similarity, 20.0f) / 20.0f, 3.8f), 1e-3f);
    // A trend is the target minus the measured value, so a negative one means there is too much of
    // the quantity.
    EXPECT_NEAR(dock->qualityTrend(1), 0.53f - 0.795f, 1e-5f);
    EXPECT_NEAR(dock->qualityTrend(4), 0.35f - 1.0f, 1e-5f);
    // Details at the limit of 1.0 lie 0.65 above 0.35, the whole room up to 1, so the similarity
    // is 0 and the bar is empty.
    EXPECT_EQ(bar(dock->processedQualityBar(4)), "Bar1_00");
}

TEST_F(QualityTest, OriginalIsMeasuredOncePerImageState)
{
    // The flag is up after construction, so the first call measures and clears it. Later calls
    // return early until something raises it again.
    dock->MeasureQuality(1);
    EXPECT_EQ(hdrFetches, 1);
    EXPECT_FALSE(dock->qualityRemeasure());
    EXPECT_EQ(bar(dock->originalTotalBar()), "Bar2_20");
    // Flag clear: not even the image is fetched.
    dock->MeasureQuality(1);
    EXPECT_EQ(hdrFetches, 1);
    dock->SetQualityRemeasure(true);
    dock->MeasureQuality(1);
    EXPECT_EQ(hdrFetches, 2);

    // No image: nothing changes, the flag stays.
    HDRPostProcessingDockWidget::s_Reach.hdrImage = [](int *w, int *h) {
        *w = *h = 0;
        return static_cast<const quint16 *>(nullptr);
    };
    // The failed fetch must neither fill the emptied bars nor clear the flag, so that a later call
    // with an image still measures.
    dock->ResetQualityInfoArea();
    dock->MeasureQuality(1);
    EXPECT_TRUE(dock->qualityRemeasure());
    EXPECT_EQ(bar(dock->originalTotalBar()), "Bar2_00");
}

TEST_F(QualityTest, ThumbnailAndBatchRunsMeasureNothing)
{
    // The kernel hook reports 0 without computing anything, so this test is about when the chain
    // asks for a measurement, not about its result.
    SPostProcessingHooks hooks;
    int measured = 0;
    hooks.runKernel = [](const SKernelCall &) { return 0; };
    hooks.measureImageQuality = [&](bool) { ++measured; };
    SetPostProcessingHooks(hooks);
    std::vector<uint16_t> img = pptest::rampImage(16, 12);
    pptest::setMainImage(img, 16, 12);
    {
        CPostProcessing pp;
        // The third argument marks the run as a thumbnail, which must not replace the figures of
        // the full image.
        pp.Process(16, 12, true);  // thumbnail
    }
    EXPECT_EQ(measured, 0);
    // Batch mode is global. It is put back before the last run, which needs the normal mode to
    // show that the measurement hook is reached at all.
    const int batch = MP_UI_GetBatchMode();
    MP_UI_SetBatchMode(1);
    {
        CPostProcessing pp;
        pp.Process(16, 12, false);
    }
    MP_UI_SetBatchMode(batch);
    EXPECT_EQ(measured, 0);
    {
        CPostProcessing pp;
        pp.Process(16, 12, false);
    }
    EXPECT_EQ(measured, 2);  // the original and the result
    // The hooks capture the local counter by reference, so they are replaced before it goes out of
    // scope.
    SetPostProcessingHooks(SPostProcessingHooks());
    CPostProcessing::FreeWorkingBuffers();
}

TEST_F(QualityTest, TrendArrowsPointTowardsTheTarget)
{
    struct Case
    {
        int row;
        float trend;
        const char *left;
        const char *right;
    };
    // Row 0 works the other way round from rows 1 and 4: a positive trend means too little noise
    // and points left, towards less denoising. Within a row the larger deviation has the lower
    // icon number, as 0.05 gives right2 and -0.02 gives left3 on row 1.
    const Case cases[] = {
        {0, 0.06f, "Quality_left1", "Quality_empty"},   // denoise: more noise than wanted raises it
        {0, -0.03f, "Quality_empty", "Quality_right2"},
        {0, 0.005f, "Quality_empty", "Quality_empty"},  // exactly the threshold
        {1, 0.05f, "Quality_empty", "Quality_right2"},  // too dark: raise the brightness
        {1, -0.02f, "Quality_left3", "Quality_empty"},
        {4, -0.3f, "Quality_left1", "Quality_empty"},
    };
    for (const Case &c : cases) {
        dock->setQualityTrend(c.row, c.trend);
        // Setting a trend changes no icon by itself; the arrows follow at this call.
        dock->UpdateQualityTrendArrows();
        EXPECT_EQ(bar(dock->qualityTrendButton(c.row, true)), c.left) << c.row << " " << c.trend;
        EXPECT_EQ(bar(dock->qualityTrendButton(c.row, false)), c.right) << c.row << " " << c.trend;
    }
    // The last case left row 4 at -0.3. Its normalised trend is 50 times that, -0.3 / 0.02 = -15.
    EXPECT_FLOAT_EQ(dock->normalisedQualityTrend(4), -15.0f);
    // A trend update enables the automatic button again.
    dock->SetQualityAutoDone(true);
    EXPECT_FALSE(dock->qualityAutoButton()->isEnabled());
    dock->UpdateQualityTrendArrows();
    EXPECT_TRUE(dock->qualityAutoButton()->isEnabled());
    // Clearing empties the left arrow that the last case had set on row 4.
    dock->ClearQualityTrendArrows();
    EXPECT_EQ(bar(dock->qualityTrendButton(4, true)), "Quality_empty");
}

TEST_F(QualityTest, SliderRecomputesOncePerReleaseAndResetsToTheCentre)
{
    HDRSlider *brightness = dock->qualitySlider(1);
    EXPECT_FALSE(dock->qualityResetButton()->isEnabled());
    EXPECT_EQ(brightness->innerSlider()->keyInterval(), 400.0);
    _QSlider *inner = brightness->innerSlider();
    // Holding the slider down stands for a drag: three values arrive, but the costly recompute
    // waits for the release.
    inner->setSliderDown(true);
    inner->setValue(60);
    inner->setValue(70);
    inner->setValue(75);
    EXPECT_EQ(recomputes, 0);
    inner->setSliderDown(false);
    EXPECT_EQ(recomputes, 1);
    // The release also marks the chain as changed, along with sending the signal.
    EXPECT_TRUE(chain.m_bChanged);
    EXPECT_TRUE(dock->qualityResetButton()->isEnabled());
    // The inner slider counts from 0 to 100 and the getter returns the fraction, so 75 reads 0.75.
    EXPECT_FLOAT_EQ(dock->GetQualityBrightness(), 0.75f);

    dock->qualityResetButton()->click();
    // One click on reset causes one recompute, not one for each of the six sliders.
    EXPECT_EQ(recomputes, 2);
    EXPECT_FLOAT_EQ(dock->GetQualityBrightness(), 0.5f);
    EXPECT_FALSE(dock->qualityResetButton()->isEnabled());
}

TEST_F(QualityTest, SlidersSteerTheFinishingStage)
{
    std::vector<uint16_t> img = pptest::rampImage(16, 12);
    pptest::setMainImage(img, 16, 12);
    // A fresh chain without operators is run, so a recorded kernel call can come only from the
    // finishing stage. The hook reads the dock when the chain asks, hence slider changes made
    // before run() take effect.
    auto run = [&] {
        pptest::Recorder rec;
        rec.hooks().qualitySliders = [this] { return dock->qualitySliderValues(); };
        rec.install();
        CPostProcessing pp;
        pp.Process(16, 12, false);
        return rec.calls;
    };
    // All six at 50: the finishing stage runs nothing.
    EXPECT_TRUE(run().empty());

    // Brightness 75: the dynamic luminance at 0.75.
    dock->qualitySlider(1)->setValueRelative(0.75f);
    auto calls = run();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kernel, std::string(ppkernel::kDoubleDynamicLuminance));
    EXPECT_FLOAT_EQ(calls[0].params.p[kDynLumRowIntensity][0], 0.75f);
    // Back to the centre, or the brightness step would show up in the next run as well.
    dock->qualitySlider(1)->setValueRelative(0.5f);

    // Brillance is centred for the chain, below the centre at 0.75.
    dock->qualitySlider(2)->setValueRelative(0.25f);
    // The distance from the centre is doubled, and below the centre also weighted by 0.75: (0.25 -
    // 0.5) * 2 * 0.75 = -0.375. Above it, (0.75 - 0.5) * 2 = 0.5.
    EXPECT_FLOAT_EQ(dock->qualitySliderValues().brillance, -0.375f);
    dock->qualitySlider(2)->setValueRelative(0.75f);
    EXPECT_FLOAT_EQ(dock->qualitySliderValues().brillance, 0.5f);
    calls = run();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kernel, std::string(ppkernel::kGradationLagrange));

    // A chain in show-detection mode skips both quality steps.
    dock->qualitySlider(0)->setValueRelative(0.8f);
    {
        pptest::Recorder rec;
        rec.hooks().qualitySliders = [this] { return dock->qualitySliderValues(); };
        rec.install();
        CPostProcessing pp;
        const float values[5] = {0.25f, 1, 1, 1, 1};
        const int colours[4] = {0, 0, 0, 0};
        // Brillance is still at 0.75, which ran a kernel just above, and denoise is now off centre
        // too. With the detection shown, neither may run.
        pp.SetStructure(1, values, true, colours);
        pp.Process(16, 12, false);
        EXPECT_TRUE(rec.calls.empty());
    }
    CPostProcessing::FreeWorkingBuffers();
}

TEST_F(QualityTest, InfoButtonsExplainTheirRow)
{
    QString text;
    HDRPostProcessingDockWidget::s_infoBoxAnswer = [&](QDialog &box) {
        // The hook takes the place of the user's answer. The cast relies on the info box being a
        // QMessageBox.
        text = static_cast<QMessageBox &>(box).text();
    };
    dock->qualityInfoButton(0)->click();
    EXPECT_EQ(text, HDRPostProcessingDockWidget::tr("Quality Info Processed Message Text"));
    // Info buttons have a numbering of their own: button 4 explains brillance, which is row 2
    // among the sliders.
    dock->qualityInfoButton(4)->click();
    EXPECT_EQ(text, HDRPostProcessingDockWidget::tr("Quality Info Brillance Message Text"));
    // Another sender: the message with an empty text.
    text = QStringLiteral("x");
    // Invoked by name, the slot has no button as its sender. The text was set to x before, so an
    // empty one proves that the box was reached.
    QMetaObject::invokeMethod(dock, "qualityInfoButtonClicked");
    EXPECT_TRUE(text.isEmpty());
    HDRPostProcessingDockWidget::s_infoBoxAnswer = nullptr;
}

} // namespace

// ---- automatic quality -----------------------------------------------------

namespace {

// Scripted measurement after every recompute: the trends stay as given, the
// original bars stay ahead of the processed ones when asked.
class AutoQualityTest : public QualityTest
{
protected:
    // The base connects its counter first, and slots run in the order of connection, so a
    // recompute is counted before this one records and measures. Positions are stored ahead of the
    // new measurement and show what the round itself ran with.
    void SetUp() override
    {
        QualityTest::SetUp();
        QObject::connect(dock, &HDRPostProcessingDockWidget::updateCurrentPostProcessing, window.get(), [this] {
            for (int k = 0; k < 6; ++k)
                positions[k].push_back(dock->qualitySlider(k)->value());
            // This call lands in the middle of a running round, where the button's handler has to
            // ignore it.
            if (reenter)
                dock->qualityAutoButtonClicked();
            measure();
        });
    }
    // Plays the part of a finished measurement: trends, arrows, then both sets of bars. Updating
    // the arrows also enables the automatic button again, as a real measurement would.
    void measure()
    {
        for (int k = 0; k < 6; ++k)
            dock->setQualityTrend(k, trends[k]);
        dock->UpdateQualityTrendArrows();
        const float zeros[6] = {};
        const float ones[6] = {1, 1, 1, 1, 1, 1};
        dock->SetProcessedQualityBars(zeros);
        dock->SetOriginalQualityBars(originalAhead ? ones : zeros);
    }

    float trends[6] = {-0.10f, 0.05f, 0.0f, 0.0f, 0.20f, 0.0f};
    bool originalAhead = false;
    bool reenter = false;
    // One list per slider with one entry per recompute, so positions[1][0] is the brightness in
    // the first run.
    std::vector<int> positions[6];
};

TEST_F(AutoQualityTest, TwoDampedRoundsMoveEachSliderTowardItsTarget)
{
    // The automatic needs trends to work from, so one measurement comes before the click.
    measure();
    reenter = true;  // a click during a round starts nothing
    dock->qualityAutoButtonClicked();
    // Had the clicks from within the rounds been accepted, there would be more than two
    // recomputes.
    EXPECT_EQ(recomputes, 2);
    ASSERT_EQ(positions[1].size(), 2u);
    // Brightness +0.05, then +0.0375; noise (negative trend) up by the limit
    // 1/6; details +0.075; brillance without a trend stays.
    EXPECT_EQ(positions[1][0], 55);
    // The second step is damped to three quarters: 0.05 * 0.75 = 0.0375, so 0.55 becomes 0.5875,
    // shown as 59.
    EXPECT_EQ(positions[1][1], 59);
    EXPECT_EQ(positions[0][0], 67);
    // Details move by 0.20 * 0.375 = 0.075, and 57.5 is shown as 58.
    EXPECT_EQ(positions[4][0], 58);
    EXPECT_EQ(positions[2][1], 50);
    // The measurement in the last round enabled the button and set arrows, so both must be cleared
    // after the rounds, not before.
    EXPECT_FALSE(dock->qualityAutoButton()->isEnabled());
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(bar(dock->qualityTrendButton(k, true)), QStringLiteral("Quality_empty"));
}

TEST_F(AutoQualityTest, AnOriginalAheadAfterTheLastRoundAddsExactlyOneRound)
{
    // The original stays ahead after the extra round too. The count of 3 shows that the rounds end
    // there instead of going on.
    originalAhead = true;
    measure();
    dock->qualityAutoButtonClicked();
    EXPECT_EQ(recomputes, 3);
}

TEST_F(AutoQualityTest, SlidersAwayFromTheirDefaultsAreResetFirst)
{
    dock->qualitySlider(1)->setValueRelative(0.9f);
    // The position was set from code, so the reset button is brought up to date by hand before the
    // check.
    dock->UpdateQualityResetButton();
    ASSERT_TRUE(dock->qualityResetButton()->isEnabled());
    measure();
    dock->qualityAutoButtonClicked();
    EXPECT_EQ(recomputes, 3);
    ASSERT_EQ(positions[1].size(), 3u);
    EXPECT_EQ(positions[1][0], 50) << "the reset run";
    // The first step starts from the default, 50 + 5 = 55. Without the reset it would have started
    // from 90.
    EXPECT_EQ(positions[1][1], 55);
}

} // namespace
