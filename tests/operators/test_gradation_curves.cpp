// Gradation curves by kernel name: the gain table S(x) / x at the pixel's
// luminance, the outer knots at -0.01 and 1.01, the squared (logarithmic)
// variants, the ten-point luminance curve and the per-channel curves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/engine_settings.h"
#include "engine/kernel_properties.h"
#include "operators/operator_frame.h"
#include "operators/tone/gradation_curves.h"
#include "tests/operators/operator_test_support.h"
#include "tests/operators/tone_run_checks.h"

namespace {

const char *const kLagrange = "MP_calcPixelGradationLagrange";
const char *const kLogLagrange = "MP_calcPixelLogGradationLagrange";
const char *const kAdjust = "MP_calcPixelAdjustLuminance";
const char *const kColour = "MP_calcPixelColorGradation";
const char *const kLogColour = "MP_calcPixelLogColorGradation";

const std::vector<float> kDiagonal = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
const float kAdjustDefaults[8] = {0.112f, 0.223f, 0.334f, 0.445f, 0.556f, 0.667f, 0.778f, 0.889f};

// The weights as the engine keeps them (divided by their sum): a grey of 1
// then has luminance 1.0000001, not 0.99999994 as with the rounded constants.
void engineWeights(Params &p)
{
    MP_UI_SetLuminanceWeights(0.2125f, 0.7154f, 0.0721f);
    MP_UI_GetLuminanceWeights(&p.lumr, &p.lumg, &p.lumb);
}

class GradationTest : public ::testing::Test
{
protected:
    optest::KernelFixture fixture{4};

    // The driver itself: a diagonal curve is neutral for the entry.
    std::vector<uint16_t> run(const char *kernel, const std::vector<uint16_t> &px, Params &p)
    {
        const int w = int(px.size() / 3);
        p.width = w;
        p.height = 1;
        std::vector<uint16_t> in = px, out(px.size(), 0xABCD);
        EXPECT_EQ(optest::runDriver(kernel, w, 1, in.data(), out.data(), &p), 0) << kernel;
        return out;
    }

    // A curve operator with a single curve row 0 and combo row 1.
    std::vector<uint16_t> runCurve(const char *kernel, const std::vector<uint16_t> &px,
                                   const std::vector<float> &ys)
    {
        Params p = optest::makeRecord(1, 1);
        engineWeights(p);
        tonetest::setCurve(p, kCurveRowCurve, ys);
        tonetest::setCombo(p, kCurveRowCombo, 0.0f, 100.0f);
        return run(kernel, px, p);
    }

    Params adjustRecord()
    {
        Params p = optest::makeRecord(1, 1);
        for (int k = 0; k < 8; ++k)
            p.p[kAdjustLuminanceRowFirstSlider + k][0] = kAdjustDefaults[k];
        tonetest::setCombo(p, kAdjustLuminanceRowCombo, 0.0f, 100.0f);
        return p;
    }

    Params colourRecord(const std::vector<float> &r, const std::vector<float> &g, const std::vector<float> &b)
    {
        Params p = optest::makeRecord(1, 1);
        tonetest::setCurve(p, kColorCurveRowRed, r);
        tonetest::setCurve(p, kColorCurveRowGreen, g);
        tonetest::setCurve(p, kColorCurveRowBlue, b);
        tonetest::setCombo(p, kColorCurveRowCombo, 0.0f, 100.0f);
        return p;
    }
};

using optest::greys;

TEST_F(GradationTest, DiagonalCurveIsNotTheIdentity)
{
    // The outer knots sit at -0.01 and 1.01, so the curve passes about
    // 0.0094 at 0 and 0.9906 at 1.
    const struct
    {
        uint16_t in;
        int want, tol;
    } cases[] = {{1, 616, 4}, {100, 709, 4}, {1000, 1554, 4}, {32768, 32768, 40}, {65535, 64919, 4}};
    std::vector<uint16_t> levels;
    for (const auto &c : cases)
        levels.push_back(c.in);
    const std::vector<uint16_t> out = runCurve(kLagrange, greys(levels), kDiagonal);
    for (size_t i = 0; i < levels.size(); ++i)
        for (int ch = 0; ch < 3; ++ch)
            EXPECT_NEAR(out[3 * i + ch], cases[i].want, cases[i].tol) << "grey " << cases[i].in;
    // Squared, the diagonal stays a diagonal (with other knots): again the
    // ends are lifted and lowered.
    const std::vector<uint16_t> sq = runCurve(kLogLagrange, greys({1, 65535}), kDiagonal);
    EXPECT_GT(sq[0], 100);
    EXPECT_LT(sq[3], 65400);
}

TEST_F(GradationTest, DiagonalCurveIsSkippedByTheEngineOnlyWithoutBlendMode)
{
    // The property table skips the diagonal curve, although a direct run
    // changes the image (above); a blend mode makes it run.
    for (const char *k : {kLagrange, kLogLagrange}) {
        Params p = optest::makeRecord(4, 4);
        tonetest::setCurve(p, kCurveRowCurve, kDiagonal);
        tonetest::setCombo(p, kCurveRowCombo, 0.0f, 100.0f);
        EXPECT_EQ(MP_UI_KernelHasEffect(k, &p), 0) << k;
        p.p[kCurveRowCombo][0] = 1.0f;
        EXPECT_EQ(MP_UI_KernelHasEffect(k, &p), 1) << k;
        p.p[kCurveRowCombo][0] = 0.0f;
        p.p[kCurveRowCurve][5] = 0.5f;
        EXPECT_EQ(MP_UI_KernelHasEffect(k, &p), 1) << k;
    }
    for (const char *k : {kAdjust, kColour, kLogColour}) {
        Params p = optest::makeRecord(4, 4);
        EXPECT_EQ(MP_UI_KernelHasEffect(k, &p), 1) << k;
    }
}

TEST_F(GradationTest, LuminanceIndexZeroGivesBlack)
{
    // Luminance below one 16-bit unit: gain 0, whatever the curve does near 0.
    const std::vector<uint16_t> px = {0, 0, 0, 0, 0, 13, 4, 0, 0};
    const std::vector<float> lift = {0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f};
    for (const char *k : {kLagrange, kLogLagrange}) {
        const std::vector<uint16_t> out = runCurve(k, px, lift);
        for (uint16_t v : out)
            EXPECT_EQ(v, 0) << k;
    }
    Params p = colourRecord(lift, lift, lift);
    for (uint16_t v : run(kColour, px, p))
        EXPECT_EQ(v, 0);
}

TEST_F(GradationTest, LiftingDarkTonesClipsChannelsOneByOne)
{
    // A saturated dark pixel: all channels get the same large gain; red
    // reaches full scale and clips, green and blue keep their ratio.
    const std::vector<uint16_t> px = {20000, 1000, 500};
    const std::vector<uint16_t> out = runCurve(kLagrange, px, {0.3f, 0.6f, 0.75f, 0.85f, 0.93f, 1.0f});
    EXPECT_EQ(out[0], 65535);
    EXPECT_GT(out[1], 4 * 1000);
    EXPECT_NEAR(double(out[1]) / out[2], 2.0, 0.01);
}

TEST_F(GradationTest, OuterXValuesChangeNothing)
{
    const std::vector<uint16_t> px = optest::randomImage(50, 1);
    Params a = optest::makeRecord(1, 1);
    tonetest::setCurve(a, kCurveRowCurve, {0.05f, 0.3f, 0.45f, 0.7f, 0.8f, 0.95f});
    tonetest::setCombo(a, kCurveRowCombo, 0.0f, 100.0f);
    Params b = a;
    b.p[kCurveRowCurve][0] = 0.15f;
    b.p[kCurveRowCurve][10] = 0.9f;
    EXPECT_EQ(run(kLagrange, px, a), run(kLagrange, px, b));
}

TEST_F(GradationTest, LogVariantSquaresTheControlValuesInTheRecord)
{
    // (0.5, 0.7) becomes (0.25, 0.49): a grey at 0.25 comes out near 0.49.
    const std::vector<float> xs = {0.0f, 0.3f, 0.5f, 0.7f, 0.85f, 1.0f};
    const std::vector<float> ys = {0.0f, 0.3f, 0.7f, 0.75f, 0.88f, 1.0f};
    Params logRec = optest::makeRecord(1, 1), sq = optest::makeRecord(1, 1);
    for (int k = 0; k < 6; ++k) {
        logRec.p[kCurveRowCurve][2 * k] = xs[k];
        logRec.p[kCurveRowCurve][2 * k + 1] = ys[k];
        sq.p[kCurveRowCurve][2 * k] = xs[k] * xs[k];
        sq.p[kCurveRowCurve][2 * k + 1] = ys[k] * ys[k];
    }
    tonetest::setCombo(logRec, kCurveRowCombo, 0.0f, 100.0f);
    tonetest::setCombo(sq, kCurveRowCombo, 0.0f, 100.0f);
    std::vector<uint16_t> px = optest::randomImage(40, 1);
    px.insert(px.end(), {16384, 16384, 16384});
    const std::vector<uint16_t> viaLog = run(kLogLagrange, px, logRec);
    EXPECT_EQ(viaLog, run(kLagrange, px, sq));
    EXPECT_NEAR(viaLog[viaLog.size() - 1], 0.49 * 65535, 12);
    for (int k = 0; k < 12; ++k)
        EXPECT_FLOAT_EQ(logRec.p[kCurveRowCurve][k], sq.p[kCurveRowCurve][k]) << "element " << k;

    // The per-channel variant squares all three rows.
    Params logCol = colourRecord(ys, kDiagonal, ys), sqCol = colourRecord(ys, kDiagonal, ys);
    for (int row = 0; row < 3; ++row)
        for (int k = 0; k < 12; ++k)
            sqCol.p[row][k] = logCol.p[row][k] * logCol.p[row][k];
    EXPECT_EQ(run(kLogColour, px, logCol), run(kColour, px, sqCol));
    for (int row = 0; row < 3; ++row)
        for (int k = 0; k < 12; ++k)
            EXPECT_FLOAT_EQ(logCol.p[row][k], sqCol.p[row][k]) << row << "/" << k;
}

TEST_F(GradationTest, AdjustLuminanceDefaultsLiftSlightly)
{
    // The default points lie just above the diagonal: gain about 1.008 at
    // 1/9, about 1.0001 at 8/9; a grey at the knot lands on its height.
    const std::vector<uint16_t> levels = {7282, 14564, 29127, 58253};
    const double heights[] = {0.112, 0.223, 0.445, 0.889};
    Params p = adjustRecord();
    const std::vector<uint16_t> out = run(kAdjust, greys(levels), p);
    for (size_t i = 0; i < levels.size(); ++i) {
        EXPECT_GE(out[3 * i], levels[i]) << levels[i];
        EXPECT_NEAR(out[3 * i], heights[i] * 65535.0, 4) << levels[i];
    }
    EXPECT_NEAR(double(out[0]) / levels[0], 1.008, 0.0015);
    EXPECT_NEAR(double(out[9]) / levels[3], 1.0001, 0.0002);
}

TEST_F(GradationTest, AdjustLuminanceSliderAtZeroPullsItsBandToBlack)
{
    // "dunkle Mitteltöne" (4/9) at 0: greys around 4/9 turn (nearly) black;
    // where the spline dips below 0 the table holds 0, so nothing there
    // wraps round to bright. (Farther out the natural spline overshoots its
    // neighbours, which is the curve's own shape.)
    Params p = adjustRecord();
    p.p[kAdjustLuminanceRowFirstSlider + 3][0] = 0.0f;
    std::vector<uint16_t> levels;
    for (int v = 27000; v <= 31000; v += 100)
        levels.push_back(uint16_t(v));
    const std::vector<uint16_t> out = run(kAdjust, greys(levels), p);
    int black = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        EXPECT_LE(out[3 * i], levels[i] / 4) << levels[i];
        black += out[3 * i] == 0;
    }
    EXPECT_GT(black, 0);
}

TEST_F(GradationTest, AdjustLuminanceSlidersShapeTheirBands)
{
    // Raising "Lichter" (7/9) brightens the highlights and leaves deep
    // shadows practically as they are.
    Params base = adjustRecord(), raised = adjustRecord();
    raised.p[kAdjustLuminanceRowFirstSlider + 6][0] = 0.95f;
    const std::vector<uint16_t> px = greys({3000, 50972});
    const std::vector<uint16_t> a = run(kAdjust, px, base), b = run(kAdjust, px, raised);
    EXPECT_NEAR(b[0], a[0], 150);
    EXPECT_GT(b[3], a[3] + 5000);
}

TEST_F(GradationTest, ColourCurvesUseTheLuminanceForEveryChannel)
{
    const std::vector<float> up = {0.0f, 0.35f, 0.6f, 0.8f, 0.92f, 1.0f};
    Params p = colourRecord(up, kDiagonal, kDiagonal);
    // A grey pixel turns reddish.
    const std::vector<uint16_t> grey = run(kColour, greys({20000}), p);
    EXPECT_GT(grey[0], grey[1] + 5000);
    EXPECT_NEAR(grey[1], grey[2], 1);

    // Two pixels of the same luminance index but different red values get
    // the same red gain.
    const float wr = p.lumr, wg = p.lumg, wb = p.lumb;
    const uint16_t a[3] = {30000, 20000, 20000};
    const int indexA = int(wr * float(a[0]) + wg * float(a[1]) + wb * float(a[2]));
    uint16_t b[3] = {10000, 0, 20000};
    for (int g = 20000; g < 40000; ++g) {
        b[1] = uint16_t(g);
        if (int(wr * float(b[0]) + wg * float(b[1]) + wb * float(b[2])) == indexA)
            break;
    }
    const std::vector<uint16_t> out = run(kColour, {a[0], a[1], a[2], b[0], b[1], b[2]}, p);
    EXPECT_NEAR(double(out[0]) / a[0], double(out[3]) / b[0], 2e-4);
}

TEST_F(GradationTest, ColourCurvesAllEqualMatchTheSingleCurve)
{
    // Same curve on all three channels: the gains agree with the single
    // curve up to the reciprocal multiplication (one unit).
    const std::vector<float> ys = {0.05f, 0.3f, 0.45f, 0.7f, 0.8f, 0.95f};
    const std::vector<uint16_t> px = optest::randomImage(300, 1);
    Params c = colourRecord(ys, ys, ys);
    tonetest::expectNear(run(kColour, px, c), runCurve(kLagrange, px, ys), 1, "colour vs single");
}

TEST_F(GradationTest, MaskedPathOpacityAndAreas)
{
    const std::vector<float> ys = {0.1f, 0.45f, 0.65f, 0.8f, 0.9f, 1.0f};
    const std::vector<uint16_t> px = optest::randomImage(64, 1, 99);
    Params full = optest::makeRecord(1, 1);
    tonetest::setCurve(full, kCurveRowCurve, ys);
    tonetest::setCombo(full, kCurveRowCombo, 0.0f, 100.0f);
    const std::vector<uint16_t> effect = run(kLagrange, px, full);

    Params none = full, half = full;
    tonetest::setCombo(none, kCurveRowCombo, 0.0f, 0.0f);
    tonetest::setCombo(half, kCurveRowCombo, 0.0f, 50.0f);
    const std::vector<uint16_t> a = run(kLagrange, px, none), b = run(kLagrange, px, half);
    tonetest::expectNear(a, px, 1, "opacity 0");
    for (size_t i = 0; i < px.size(); ++i)
        EXPECT_NEAR(b[i], (int(px[i]) + int(effect[i])) / 2.0, 2) << i;

    // Subtractive area over the left half of a 2-row image holds the curve back there.
    const int w = 32, h = 2;
    std::vector<uint16_t> img = optest::randomImage(w, h, 5), out(img.size());
    Params p = full;
    tonetest::setArea(p, kCurveRowAreas, 2.0f, 0.25f, 4.0f, 0.0f, 0.5f);
    ASSERT_EQ(optest::run(kLagrange, w, h, img.data(), out.data(), &p), 0);
    std::vector<uint16_t> ref(img.size());
    Params q = full;
    ASSERT_EQ(optest::run(kLagrange, w, h, img.data(), ref.data(), &q), 0);
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(out[c], img[c], 1);                            // column 0: held back
        EXPECT_NEAR(out[(w - 1) * 3 + c], ref[(w - 1) * 3 + c], 1);  // last column: full effect
    }
}

TEST_F(GradationTest, LuminanceWeightsAboveOneClampTheIndex)
{
    // Weights summing to 3 would run past the gain table (or wrap to a dark
    // gain); the index is held at the last entry, as for full white.
    const std::vector<uint16_t> px = {60000, 50000, 40000};
    Params p = optest::makeRecord(1, 1);
    tonetest::setCurve(p, kCurveRowCurve, {0.0f, 0.3f, 0.5f, 0.7f, 0.85f, 1.0f});
    tonetest::setCombo(p, kCurveRowCombo, 0.0f, 100.0f);
    p.lumr = p.lumg = p.lumb = 1.0f;
    Params white = p;
    white.lumr = 1.0f;
    white.lumg = white.lumb = 0.0f;
    const std::vector<uint16_t> out = run(kLagrange, px, p);
    const std::vector<uint16_t> atLast = run(kLagrange, {65535, 0, 0, 60000, 50000, 40000}, white);
    // Red 65535 with weight (1, 0, 0) indexes the last entry too; apply its
    // gain to the test pixel by hand.
    const double gain = atLast[0] / 65535.0;
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(out[c], std::min(65535.0, px[c] * gain), 2) << c;
}

TEST_F(GradationTest, SurvivesWildControls)
{
    const auto single = [](Params &p) {
        tonetest::setCurve(p, kCurveRowCurve, {0.05f, 0.3f, 0.45f, 0.7f, 0.8f, 0.95f});
        tonetest::setCombo(p, kCurveRowCombo, 0.0f, 100.0f);
    };
    tonetest::expectSurvivesWildControls(kLagrange, single, {1}, {0});
    tonetest::expectSurvivesWildControls(kLogLagrange, single, {1}, {0});
    tonetest::expectSurvivesWildControls(
        kAdjust,
        [](Params &p) {
            for (int k = 0; k < 8; ++k)
                p.p[kAdjustLuminanceRowFirstSlider + k][0] = kAdjustDefaults[k];
            tonetest::setCombo(p, kAdjustLuminanceRowCombo, 0.0f, 100.0f);
        },
        {0, 3, 7, 8}, {});
    const auto colour = [](Params &p) {
        for (int row = 0; row < 3; ++row)
            tonetest::setCurve(p, row, {0.05f, 0.3f, 0.45f, 0.7f, 0.8f, 0.95f});
        tonetest::setCombo(p, kColorCurveRowCombo, 0.0f, 100.0f);
    };
    tonetest::expectSurvivesWildControls(kColour, colour, {3}, {0, 1, 2});
    tonetest::expectSurvivesWildControls(kLogColour, colour, {3}, {0, 2});
}

TEST_F(GradationTest, ProgressAfterEvery8thBand)
{
    const auto single = [](Params &p) {
        tonetest::setCurve(p, kCurveRowCurve, {0.05f, 0.3f, 0.45f, 0.7f, 0.8f, 0.95f});
        tonetest::setCombo(p, kCurveRowCombo, 0.0f, 100.0f);
    };
    tonetest::expectEvery8thBand(kLagrange, single);
    tonetest::expectEvery8thBand(kLogLagrange, single);
    tonetest::expectEvery8thBand(kAdjust, [](Params &p) {
        for (int k = 0; k < 8; ++k)
            p.p[kAdjustLuminanceRowFirstSlider + k][0] = kAdjustDefaults[k];
        tonetest::setCombo(p, kAdjustLuminanceRowCombo, 0.0f, 100.0f);
    });
    const auto colour = [](Params &p) {
        for (int row = 0; row < 3; ++row)
            tonetest::setCurve(p, row, {0.05f, 0.3f, 0.45f, 0.7f, 0.8f, 0.95f});
        tonetest::setCombo(p, kColorCurveRowCombo, 2.0f, 100.0f);
    };
    tonetest::expectEvery8thBand(kColour, colour);
    tonetest::expectEvery8thBand(kLogColour, colour);
}

} // namespace
