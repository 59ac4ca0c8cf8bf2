// The composite operators and photo styles: the numbers of their curves and
// levels, composites equal to their steps run one by one by name, failing
// steps, pass counts from extreme presets, the iterative effects, the
// mirrors against vips on a photograph.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/engine_init.h"
#include "engine/kernel_dispatcher.h"
#include "engine/mp_types.h"
#include "engine/run_kernel.h"
#include "operators/colour/color_intensity.h"
#include "operators/colour/color_tint.h"
#include "operators/detail/focus_blur.h"
#include "operators/detail/grain.h"
#include "operators/geometry/lens_mapping.h"
#include "operators/tone/auto_levels.h"
#include "operators/tone/frame_vignette.h"
#include "operators/tone/gradation_curves.h"
#include "operators/tone/light_shadow.h"
#include "operators/tone/local_contrast.h"
#include "operators/tone/luminance_equalise.h"
#include "operators/geometry/mirrors.h"
#include "operators/composite/pass_effects.h"
#include "operators/composite/photo_styles.h"
#include "operators/composite/season_haze.h"
#include "operators/composite_runner.h"
#include "operators/named_controls.h"
#include "operators/tone/tone_calibration.h"
#include "tests/operators/operator_test_support.h"
#include "tests/operators/photo_checks.h"
#include "tests/operators/sweep_controls.h"

namespace {

using Image = std::vector<uint16_t>;

// Shared base of the tests below. Most of them start from a default record, change a row or two,
// run a kernel through the driver helper and then compare pixels or read back what the driver
// wrote into the record. The composite tests go further: they replay the steps through step(), one
// kernel at a time in a private buffer, and demand bit equality with the composite's output. The
// kernel table and the abort flag are process-wide, so a test that changes one has to put it back
// before it ends.
class CompositeTest : public ::testing::Test
{
protected:
    // Runs once for the whole suite, while the fixture object below is built anew for each test.
    // State set through the UI calls therefore carries over from one test to the next.
    static void SetUpTestSuite()
    {
        MP_UI_Init("", 4);
        MP_UI_SetDebugOutput(0);
    }
    optest::KernelFixture m_fixture{4};

    static Params defaults(const char *kernel, int w, int h) { return sweep::controls(kernel, 0, w, h); }

    // Runs a kernel by name through the run-kernel entry with the record as it
    // stands, neutral or not (null row: nothing); widths > 0 has the entry
    // refill the kernel widths for that radius first.
    static int step(const char *kernel, int w, int h, const uint16_t *in, uint16_t *out, Params *p, int widths = 0)
    {
        // With neutral steps skipped, a step whose controls happen to be neutral would not write
        // its output, and the comparison with the composite would read a stale buffer.
        MP_RunOptions asGiven;
        asGiven.place = MP_RunPlace::CPU;
        asGiven.skipNeutral = false;
        asGiven.record = MP_RunRecord::AsGiven;
        asGiven.scaledWidths = widths;
        // The entry takes a non-const source pointer, hence the cast. Callers may pass the same
        // buffer as source and target, as the composite tests do from the second step on.
        return MP_RunKernel(kernel, w, h, const_cast<uint16_t *>(in), out, 6, 6, p, -1, 0.0f, 0.0f, asGiven);
    }
};

// A step's own combo row (0, 100) and cleared geometry row, as every step table asks.
void plainStep(Params &p, int comboRow)
{
    // Call this before filling the step's own rows: steps that need another mode or opacity
    // overwrite these two values afterwards.
    p.p[comboRow][0] = 0.0f;
    p.p[comboRow][1] = 100.0f;
    // The geometry row is taken to be the one directly after the combo row, so comboRow + 1 must
    // be a valid row of the record.
    std::fill(std::begin(p.p[comboRow + 1]), std::end(p.p[comboRow + 1]), 0.0f);
}

// Writes a six-node curve into one row as x, y pairs with x evenly spaced from 0 to 1. Node 3, for
// example, puts 0.6 into column 6 and y[3] into column 7. The vector must hold at least six
// values; nothing checks it.
void curveY(Params &p, int row, std::vector<float> y)
{
    for (int k = 0; k < 6; ++k) {
        p.p[row][2 * k] = 0.2f * float(k);
        p.p[row][2 * k + 1] = y[size_t(k)];
    }
}

// ---- Levels and curves -------------------------------------------------------------

TEST_F(CompositeTest, WeighedBWFindsTheLevelsOfAUniformImage)
{
    // Expected levels for a picture of one value v: white is v itself and black the level just
    // below, so 30000 gives 29999 and 30000 over 65535. At v = 0 black stays at 0 instead of
    // falling below the range.
    struct Case { uint16_t v; float black, white; };
    const Case cases[] = {
        {30000, 29999.0f / 65535.0f, 30000.0f / 65535.0f},
        {0, 0.0f, 0.0f},
        {65535, 65534.0f / 65535.0f, 1.0f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.v);
        Image img(100 * 100 * 3, c.v), out(img.size());
        Params p = defaults("MP_calcPixelWeighedBW", 100, 100);
        ASSERT_EQ(optest::runDriver("MP_calcPixelWeighedBW", 100, 100, img.data(), out.data(), &p), 0);
        // The driver returns the levels it found in the record itself, so p has to be fresh for
        // each case.
        EXPECT_FLOAT_EQ(p.lummin, c.black);
        EXPECT_FLOAT_EQ(p.lummax, c.white);
    }
}

TEST_F(CompositeTest, WeighedBWAtHalfOpacityIsTheFixedPointMix)
{
    // The same picture is run at full and at half opacity, and the half result is rebuilt from the
    // full one. Both records need the same spread, or the two runs would stretch differently.
    const int w = 37, h = 21;
    Image img = optest::randomImage(w, h), full(img.size()), half(img.size());
    Params p = defaults("MP_calcPixelWeighedBW", w, h);
    p.p[kWeighedBWRowSpread][0] = 0.6f;
    ASSERT_EQ(optest::runDriver("MP_calcPixelWeighedBW", w, h, img.data(), full.data(), &p), 0);
    Params q = defaults("MP_calcPixelWeighedBW", w, h);
    q.p[kWeighedBWRowSpread][0] = 0.6f;
    q.p[kWeighedBWRowCombo][1] = 50.0f;
    ASSERT_EQ(optest::runDriver("MP_calcPixelWeighedBW", w, h, img.data(), half.data(), &q), 0);
    // Opacity may only act on the final mix, not on the search for the levels.
    EXPECT_EQ(p.lummin, q.lummin);
    // An opacity of 50 % is 8192 of 16384, and the shift by 14 cuts the fraction off: a full value
    // of 30001 over a source of 30000 gives 30000. The largest sum, 8192 * 131070, still fits a
    // 32-bit int.
    for (size_t i = 0; i < img.size(); ++i)
        ASSERT_EQ(half[i], (8192 * full[i] + 8192 * img[i]) >> 14) << i;
}

TEST_F(CompositeTest, CurvesOfTheirWorkedExamples)
{
    float y[6];
    MP_DynamicLuminanceCurve(0.8f, 0.5f, y);
    const float bright[6] = {0.0f, 0.344f, 0.55f, 0.69f, 0.836f, 1.0f};
    MP_DynamicLuminanceCurve(0.2f, 0.5f, y + 0);
    float dark[6];
    std::copy(y, y + 6, dark);
    // The 0.8 curve is computed once more after the 0.2 curve has used the same buffer, so the
    // comparison also shows that nothing of the darker curve remains in y.
    MP_DynamicLuminanceCurve(0.8f, 0.5f, y);
    for (int k = 0; k < 6; ++k)
        EXPECT_NEAR(y[k], bright[k], 1e-6f) << k;
    // Below the middle brightness the inner nodes are pulled down, above it they are raised: node
    // 1 is 0.158 here against 0.344 in the bright curve. The end nodes stay at 0 and 1 in both.
    const float darkExpected[6] = {0.0f, 0.158f, 0.28f, 0.42f, 0.638f, 1.0f};
    for (int k = 0; k < 6; ++k)
        EXPECT_NEAR(dark[k], darkExpected[k], 1e-6f) << k;

    float x[6];
    MP_ToneCalibrateCurve(0.6f, 0.6f, 0.3f, x, y);
    // The expected nodes fit y = x + k * (1 - x). Nodes 2 and 3 have k = 0.5 * 0.6 * 0.6 = 0.18,
    // so 0.54 becomes 0.54 + 0.18 * 0.46 = 0.6228. Nodes 1 and 4 carry only 0.3 of that, k =
    // 0.054, so 0.324 becomes 0.360504.
    const float tx[6] = {0.0f, 0.324f, 0.54f, 0.64f, 0.784f, 1.0f};
    const float ty[6] = {0.0f, 0.360504f, 0.6228f, 0.7048f, 0.795664f, 1.0f};
    for (int k = 0; k < 6; ++k) {
        EXPECT_NEAR(x[k], tx[k], 1e-6f) << k;
        EXPECT_NEAR(y[k], ty[k], 1e-6f) << k;
    }
    // Reference 0.4: F = 0.4 for a raised, 0.6 for a lowered channel.
    MP_ToneCalibrateCurve(1.0f, 0.4f, 1.0f, x, y);
    // With F = 0.4 the raised node moves by F / 2 = 0.2 of its distance to white: x + 0.2 * (1 -
    // x) = 0.8 * x + 0.2.
    EXPECT_NEAR(y[2], 0.8f * x[2] + 0.2f, 1e-6f);
    MP_ToneCalibrateCurve(-1.0f, 0.4f, 1.0f, x, y);
    // Lowering scales towards black instead: with F = 0.6 the node keeps 1 - F / 2 = 0.7 of its
    // value.
    EXPECT_NEAR(y[2], 0.7f * x[2], 1e-6f);
}

TEST_F(CompositeTest, HistogramEqualizeWritesItsCurveIntoRowZero)
{
    const int w = 30, h = 30;
    // identity marks the cases that must give the straight line y = x, either because the
    // histogram has no counts to equalise or because the strength is zero.
    struct Case { const char *name; Image img; float strength; bool identity; };
    const Case cases[] = {
        {"black image, no counts", Image(w * h * 3, 0), 1.0f, true},
        {"white image, no counts", Image(w * h * 3, 65535), 1.0f, true},
        {"strength 0", optest::randomImage(w, h), 0.0f, true},
        {"random", optest::randomImage(w, h), 1.0f, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Image src = c.img, out(src.size());
        Params p = defaults("MP_calcPixelHistogramEqualize", w, h);
        p.p[kHistEqualRowStrength][0] = c.strength;
        ASSERT_EQ(optest::runDriver("MP_calcPixelHistogramEqualize", w, h, src.data(), out.data(), &p), 0);
        // The curve replaces the row that held the strength: column 0 now holds the x of node 0,
        // which is 0. A record that has been run can't be run again for the same effect without
        // setting the strength anew.
        for (int k = 0; k < 6; ++k) {
            EXPECT_FLOAT_EQ(p.p[kHistEqualRowStrength][2 * k], 0.2f * float(k));
            if (c.identity) {
                EXPECT_FLOAT_EQ(p.p[kHistEqualRowStrength][2 * k + 1], 0.2f * float(k));
            }
        }
        if (!c.identity) {
            // Column 3 is the y of node 1, which would be 0.2 on the straight line.
            EXPECT_NE(p.p[kHistEqualRowStrength][3], 0.2f);
        }
    }
}

TEST_F(CompositeTest, FlattenLuminanceWithoutStrengthReturnsTheSource)
{
    const int w = 33, h = 19;
    Image src = optest::randomImage(w, h, 13), out(src.size());
    Params p = defaults("MP_calcPixelFlattenLuminance", w, h);
    p.p[kFlattenRowStrength][0] = 0.0f;
    ASSERT_EQ(optest::runDriver("MP_calcPixelFlattenLuminance", w, h, src.data(), out.data(), &p), 0);
    EXPECT_EQ(out, src);
    // The second run, at the default strength, shows that the equality above comes from the zero
    // strength and not from a kernel that copies whatever it gets.
    p = defaults("MP_calcPixelFlattenLuminance", w, h);
    ASSERT_EQ(optest::runDriver("MP_calcPixelFlattenLuminance", w, h, src.data(), out.data(), &p), 0);
    EXPECT_NE(out, src);
}

TEST_F(CompositeTest, IndianSummerHueShift)
{
    // Each case is a 1 x 1 picture. The tolerance of 1 allows for rounding in pixels that go
    // through the hue conversion and back; copied pixels must match exactly.
    struct Case { std::vector<uint16_t> in, out; int tolerance; };
    // In the first case the hue is 60 * (2 + (10000 - 40000) / 40000) = 75 degrees. Afterwards it
    // is 60 * (35656 - 10000) / 40000 = 38.5, while the largest and smallest channel stay at 50000
    // and 10000: only the hue moves.
    const Case cases[] = {
        {{40000, 50000, 10000}, {50000, 35656, 10000}, 1},  // 75 degrees turned to about 38.5
        {{60000, 10000, 10000}, {60000, 10000, 10000}, 1},  // red: out of the band, converted back
        {{10000, 20000, 60000}, {10000, 20000, 60000}, 0},  // blue is largest: copied
        {{30000, 30000, 30000}, {30000, 30000, 30000}, 0},  // grey: copied
    };
    for (const Case &c : cases) {
        uint16_t out[3];
        MP_calcPixelStyleIndianSummer_HueShift(1.0f, 0.0f, 0.0f, 1, 1, c.in.data(), out);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(out[k], c.out[size_t(k)], c.tolerance) << c.in[0] << " channel " << k;
    }
}

TEST_F(CompositeTest, ExtremePresetsStayInRange)
{
    // Counts derived from presets have to stay bounded however far the preset lies outside 0 to 1.
    // NaN needs its own handling, since converting it to int is undefined in C++; it ends at the
    // lower bound.
    EXPECT_EQ(MP_PointilizePasses(1e9f, 1.0f), 50);
    EXPECT_EQ(MP_PointilizePasses(0.0f, 1.0f), 1);
    EXPECT_EQ(MP_PointilizePasses(NAN, 1.0f), 1);
    EXPECT_EQ(MP_DissolvePasses(1e9f, 1.0f), 50);
    // 0.505 * 50 is 25.25, which gives 25 passes.
    EXPECT_EQ(MP_DissolvePasses(0.505f, 1.0f), 25);
    EXPECT_EQ(MP_KaleidoskopFolds(1e9f), 16);
    EXPECT_EQ(MP_KaleidoskopFolds(0.25f), 6);
    EXPECT_EQ(MP_KaleidoskopFolds(-5.0f), 3);
    EXPECT_EQ(MP_KaleidoskopFolds(NAN), 3);
    EXPECT_EQ(MP_AutoRGBIterations(1e9f), 11);
    EXPECT_EQ(MP_AutoRGBIterations(0.0f), 5);
    EXPECT_EQ(MP_AutoRGBIterations(1.0f), 11);
    float a[10], b[10];
    // A day far past the end gives exactly the settings of day 1, compared without tolerance over
    // all ten values.
    MP_YeartimeSettings(1e9f, a);
    MP_YeartimeSettings(1.0f, b);
    for (int r = 0; r < 10; ++r)
        EXPECT_EQ(a[r], b[r]);
    // Day 0.5: node 2 (99.98 % of the way from node 1).
    MP_YeartimeSettings(0.5f, a);
    EXPECT_NEAR(a[0], 0.5f, 1e-4f);   // "Rot"
    EXPECT_NEAR(a[2], 0.57f, 1e-4f);  // "Orange"
    EXPECT_NEAR(a[9], 0.62f, 1e-3f);  // "Gelb"
    EXPECT_NEAR(a[4], 0.58f, 1e-3f);  // "Grün"
    EXPECT_NEAR(a[5], 0.5f, 1e-4f);   // temperature
    EXPECT_NEAR(a[7], 0.5f, 1e-4f);   // highlights
}

// ---- Composites equal their steps ---------------------------------------------------

TEST_F(CompositeTest, ReduceFogEqualsItsStepsByName)
{
    const int w = 41, h = 33;
    const Image src = optest::randomImage(w, h, 7);
    Image out(src.size());
    Params p = defaults("MP_calcPixelReduceFog", w, h);
    const float s = 0.6f;
    p.p[kReduceFogRowStrength][0] = s;
    ASSERT_EQ(optest::runDriver("MP_calcPixelReduceFog", w, h, const_cast<uint16_t *>(src.data()), out.data(), &p), 0);

    // One record serves all three steps. Rows written for one step remain until a later step
    // overwrites them, so each step sets its own rows again just before it runs.
    Params q = p;  // the record as the run entry completed it
    Image priv(src.size());
    plainStep(q, kWeighedBWRowCombo);
    // At s = 0.6 the spread is 0.15, and the opacity of 100 that plainStep has just set becomes
    // 100 * sqrt(0.6), about 77.5. The opacity line must therefore follow plainStep.
    q.p[kWeighedBWRowSpread][0] = 0.25f * s;
    q.p[kWeighedBWRowCombo][1] = 100.0f * std::sqrt(s);
    ASSERT_EQ(step("MP_calcPixelWeighedBW", w, h, src.data(), priv.data(), &q), 0);
    plainStep(q, kLightShadowRowCombo);
    q.p[kLightShadowRowHighlightClip][0] = 1.0f, q.p[kLightShadowRowShadowClip][0] = 0.0f, q.p[kLightShadowRowHighlights][0] = 0.5f - 0.5f * s, q.p[kLightShadowRowShadows][0] = 0.5f;
    // From here on the steps run in place: the private buffer is both source and target, and src
    // stays untouched.
    ASSERT_EQ(step("MP_calcPixelLightShadow", w, h, priv.data(), priv.data(), &q), 0);
    plainStep(q, kLocalContrastRowCombo);
    q.p[kLocalContrastRowRadius][0] = 0.5f;
    // At s = 0.6 the strength is 0.55; at s = 0 it would still be 0.25.
    q.p[kLocalContrastRowStrength][0] = 0.5f * s + 0.25f;
    // The mask is zero at black and white and highest in the midtones, so the extremes set by the
    // level step get no local contrast.
    curveY(q, kLocalContrastRowMask, {0.0f, 0.5f, 0.8f, 0.8f, 0.5f, 0.0f});
    // The 250 belongs to the radius of 0.5 set above, a factor of 500 that the steps of the
    // high-key test keep as well. Changing one without the other breaks the match.
    ASSERT_EQ(step("MP_calcPixelLocalContrast", w, h, priv.data(), priv.data(), &q, 250), 0);
    EXPECT_EQ(out, priv);
}

TEST_F(CompositeTest, HolgaEqualsItsStepsByName)
{
    const int w = 48, h = 36;
    const Image src = optest::randomImage(w, h, 9);
    Image out(src.size());
    Params p = defaults("MP_calcPixelStyleHolga", w, h);
    ASSERT_EQ(optest::runDriver("MP_calcPixelStyleHolga", w, h, const_cast<uint16_t *>(src.data()), out.data(), &p), 0);
    // The controls are read from the composite's own record after its run, so the steps below use
    // the values it really worked with.
    const float I = p.p[kCameraStyleRowIntensity][0], x = p.p[kCameraStyleRowCentre][0], y = p.p[kCameraStyleRowCentre][1];
    const float bright = p.p[kCameraStyleRowBrightness][0], grain = p.p[kCameraStyleRowGrain][0];

    // The steps are chained through in: the first one reads src, and after it has run, in points
    // at priv and the following ones work in place.
    Params q = p;
    Image priv(src.size());
    const uint16_t *in = src.data();
    auto run = [&](const char *kernel, int comboRow, const std::function<void(Params &)> &rows) {
        plainStep(q, comboRow);
        rows(q);
        // Returning before in is moved on makes the next step read the last picture that was
        // really produced.
        if (MP_FindKernel(kernel) == nullptr)
            return;  // a step whose operator is not built yet is left out by both
        // A fatal assertion inside a lambda leaves only the lambda. The test goes on after a
        // failed step, and the next one reads the same input as the failed one.
        ASSERT_EQ(step(kernel, w, h, in, priv.data(), &q), 0) << kernel;
        in = priv.data();
    };
    // The callback runs after plainStep, so the mode and opacity set here replace its 0 and 100.
    // Here and in the blur the intensity acts as opacity: 100 * I.
    run("MP_calcPixelChromaticMove", kChromMoveRowCombo, [&](Params &r) {
        r.p[kChromMoveRowDiffraction][0] = 1, r.p[kChromMoveRowRed][0] = 1, r.p[kChromMoveRowGreen][0] = 0, r.p[kChromMoveRowBlue][0] = 0;
        r.p[kChromMoveRowPosition][0] = x, r.p[kChromMoveRowPosition][1] = y;
        r.p[kChromMoveRowCombo][0] = 1, r.p[kChromMoveRowCombo][1] = 100 * I;
    });
    run("MP_calcPixelFocus", kFocusBlurRowBlend, [&](Params &r) {
        r.p[kFocusBlurRowSoftness][0] = 0.16f, r.p[kFocusBlurRowRadius][0] = 0.7f, r.p[kFocusBlurRowCentre][0] = x, r.p[kFocusBlurRowCentre][1] = y;
        r.p[kFocusBlurRowBlend][0] = 6, r.p[kFocusBlurRowBlend][1] = 100 * I;
    });
    // This step keeps full opacity; the intensity scales the shift instead. At I = 1 the
    // highlights go from 0.5 to 0.2 and the shadows from 0.5 to 0.75.
    run("MP_calcPixelLightShadow", kLightShadowRowCombo, [&](Params &r) {
        r.p[kLightShadowRowHighlightClip][0] = 1, r.p[kLightShadowRowShadowClip][0] = 0, r.p[kLightShadowRowHighlights][0] = 0.5f - 0.3f * I, r.p[kLightShadowRowShadows][0] = 0.5f + 0.25f * I;
    });
    run("MP_calcPixelCenterLight", kCenterLightRowBlend, [&](Params &r) {
        r.p[kCenterLightRowCentre][0] = 0.5f + 0.25f * I, r.p[kCenterLightRowEdges][0] = 0.5f - 0.4f * I, r.p[kCenterLightRowAspect][0] = 1;
        r.p[kCenterLightRowPosition][0] = x, r.p[kCenterLightRowPosition][1] = y;
    });
    run("MP_calcPixelDynamicLuminance", kDynLumRowCombo, [&](Params &r) { r.p[kDynLumRowIntensity][0] = bright, r.p[kDynLumRowCompression][0] = 0; });
    // Grain comes last and is spared at black and white by its mask. The bit equality below also
    // requires the grain to repeat for the same record and picture.
    run("MP_calcPixelAddGrain", kAddGrainRowCombo, [&](Params &r) {
        r.p[kAddGrainRowAmount][0] = grain, r.p[kAddGrainRowSmoothing][0] = 0.1f;
        curveY(r, kAddGrainRowMask, {0.0f, 0.8f, 1.0f, 1.0f, 0.8f, 0.0f});
    });
    EXPECT_EQ(out, priv);
}

TEST_F(CompositeTest, HighKeyEqualsItsStepsByName)
{
    const int w = 45, h = 31;
    const Image src = optest::randomImage(w, h, 11);
    Image out(src.size());
    Params p = defaults("MP_calcPixelStyleHighKey", w, h);
    p.p[kKeyStyleRowBleach][0] = 0.3f;  // "Bleichen"
    ASSERT_EQ(optest::runDriver("MP_calcPixelStyleHighKey", w, h, const_cast<uint16_t *>(src.data()), out.data(), &p), 0);
    // m falls from 0.25 to 0.05 as the smoothing goes from 0 to 1, and d rises from 0.25 to 0.75
    // with the details.
    const float I = p.p[kKeyStyleRowIntensity][0], m = 0.25f - 0.2f * p.p[kKeyStyleRowSmoothing][0], d = 0.25f + 0.5f * p.p[kKeyStyleRowDetails][0];
    // M grows towards the bright tones but drops to 0 at pure white, while F weighs all tones
    // alike.
    const std::vector<float> M = {0.0f, 0.1f, 0.25f, 0.65f, 1.0f, 0.0f}, F = {1, 1, 1, 1, 1, 1};
    // At I = 0 this is the straight line. At I = 1 it lifts the inner nodes to 0.28, 0.64, 0.82
    // and 0.93 with the ends fixed.
    const std::vector<float> T = {0.0f, 0.2f + 0.08f * I, 0.4f + 0.24f * I, 0.6f + 0.22f * I, 0.8f + 0.13f * I, 1.0f};

    Params q = p;
    Image priv(src.size());
    const uint16_t *in = src.data();
    // Unlike the Holga chain, a kernel that can't be found is a failure here, not a step to leave
    // out.
    auto run = [&](const char *kernel, int comboRow, int kw, const std::function<void(Params &)> &rows) {
        plainStep(q, comboRow);
        rows(q);
        ASSERT_EQ(step(kernel, w, h, in, priv.data(), &q, kw), 0) << kernel;
        in = priv.data();
    };
    // kw must be 500 times the radius for the widths to match: 25 for 0.05, up to 150 for 0.3.
    auto contrast = [&](int kw, float radius, float strength, const std::vector<float> &mask) {
        run("MP_calcPixelLocalContrast", kLocalContrastRowCombo, kw, [&](Params &r) {
            r.p[kLocalContrastRowRadius][0] = radius, r.p[kLocalContrastRowStrength][0] = strength;
            curveY(r, kLocalContrastRowMask, mask);
        });
    };
    auto tone = [&] { run("MP_calcPixelGradationLagrange", kCurveRowCombo, 0, [&](Params &r) { curveY(r, kCurveRowCurve, T); }); };
    run("MP_calcPixelColorIntensity", kIntensityRowCombo, 0, [&](Params &r) {
        r.p[kIntensityRowStrength][0] = 0.5f * p.p[kKeyStyleRowColour][0];
        curveY(r, kIntensityRowMask, F);
    });
    // Order matters to the bit: a flat contrast pass of strength m opens and closes the series,
    // and between them the radius grows with the tone curve applied after each pass. Each pass
    // works on the rounded result of the one before.
    contrast(25, 0.05f, m, F);
    contrast(50, 0.1f, d, M);
    tone();
    contrast(100, 0.2f, d, M);
    tone();
    contrast(150, 0.3f, d, M);
    tone();
    contrast(50, 0.1f, m, F);
    run("MP_calcPixelWeighedBW", kWeighedBWRowCombo, 0, [&](Params &r) { r.p[kWeighedBWRowSpread][0] = 0.0f; });
    run("MP_calcPixelColorTint", kColorTintRowBlend, 0, [&](Params &r) {
        r.p[kColorTintRowBleach][0] = 0.5f * 0.3f;
        curveY(r, kColorTintRowMask, F);
    });
    EXPECT_EQ(out, priv);
}

// ---- Failures ---------------------------------------------------------------------

int failingDriver(int, int, uint16_t *, uint16_t *, int, int, Params *)
{
    return -1;
}

TEST_F(CompositeTest, AFailingStepEndsTheRunWithTargetUntouched)
{
    int count = 0;
    const MP_KernelTableRow *rows = MP_GetKernelTable(&count);
    // The drivers are swapped in a copy, which leaves the installed rows as they were. The copy is
    // local, so the regular table has to be back before the function returns.
    std::vector<MP_KernelTableRow> table(rows, rows + count);
    for (MP_KernelTableRow &r : table)
        if (std::strcmp(r.name, "MP_calcPixelLightShadow") == 0 || std::strcmp(r.name, "MP_calcPixelGradationLagrange") == 0)
            r.driver = failingDriver;
    MP_SetKernelTable(table.data(), int(table.size()));
    const int w = 20, h = 15;
    const Image src = optest::randomImage(w, h, 3);
    for (const char *kernel : {"MP_calcPixelReduceFog", "MP_calcPixelYeartime", "MP_calcPixelStyleHolga",
                               "MP_calcPixelDynamicLuminance", "MP_calcPixelDoubleDynamicLuminance",
                               "MP_calcPixelPolfilter", "MP_calcPixelToneCalibrate", "MP_calcPixelStyleLowKey"}) {
        SCOPED_TRACE(kernel);
        // The target is filled with 4242 beforehand, so a single written value shows up in the
        // comparison below.
        Image in = src, out(src.size(), 4242);
        Params p = defaults(kernel, w, h);
        EXPECT_EQ(optest::runDriver(kernel, w, h, in.data(), out.data(), &p), -1);
        EXPECT_EQ(out, Image(src.size(), 4242));
        EXPECT_EQ(in, src);
    }
    // Later tests need the regular drivers. The loop uses EXPECT, which doesn't leave the
    // function; an ASSERT there could skip this call.
    MP_InstallKernelTable();
}

// A step cut short by the abort flag: it wrote nothing the composite could use.
int abortingDriver(int, int, uint16_t *, uint16_t *, int, int, Params *)
{
    // The driver raises the flag but reports success, so the composite can notice the abort only
    // by looking at the flag after the step, not from the status.
    MP_UI_SetAbort(1);
    return 0;
}

TEST_F(CompositeTest, AnAbortDuringAStepEndsTheRunWithTargetUntouched)
{
    int count = 0;
    const MP_KernelTableRow *rows = MP_GetKernelTable(&count);
    std::vector<MP_KernelTableRow> table(rows, rows + count);
    for (MP_KernelTableRow &r : table)
        if (std::strcmp(r.name, "MP_calcPixelLightShadow") == 0 || std::strcmp(r.name, "MP_calcPixelGradationLagrange") == 0)
            r.driver = abortingDriver;
    MP_SetKernelTable(table.data(), int(table.size()));
    const int w = 20, h = 15;
    const Image src = optest::randomImage(w, h, 3);
    for (const char *kernel : {"MP_calcPixelReduceFog", "MP_calcPixelYeartime", "MP_calcPixelStyleHolga",
                               "MP_calcPixelDynamicLuminance", "MP_calcPixelDoubleDynamicLuminance",
                               "MP_calcPixelPolfilter", "MP_calcPixelToneCalibrate", "MP_calcPixelStyleLowKey"}) {
        SCOPED_TRACE(kernel);
        // The previous kernel's run has left the flag raised. Without this reset the next
        // composite would start out aborted and its steps would not be tested.
        MP_UI_SetAbort(0);
        Image in = src, out(src.size(), 4242);
        Params p = defaults(kernel, w, h);
        EXPECT_EQ(optest::runDriver(kernel, w, h, in.data(), out.data(), &p), MP_ABORTED);
        EXPECT_EQ(out, Image(src.size(), 4242));
        EXPECT_EQ(in, src);
    }
    // The flag outlives the test, so it is lowered for whatever runs next.
    MP_UI_SetAbort(0);
    MP_InstallKernelTable();
}

// A step fills another kernel's record by the names of its controls: a name
// the kernel does not declare ends the run as a failing driver does.
TEST_F(CompositeTest, AStepNamingAnUndeclaredControlEndsTheRunWithTargetUntouched)
{
    const int w = 20, h = 15;
    const Image src = optest::randomImage(w, h, 3);
    struct Case
    {
        const char *control;
        int status;
    };
    // Names match exactly: neither another spelling of the umlaut nor a lower-case first letter
    // finds the control. A failed lookup is reported as MP_OUTOFMEMORY.
    const Case cases[] = {{"Stärke", MP_SUCCESS}, {"Staerke", MP_OUTOFMEMORY}, {"stärke", MP_OUTOFMEMORY},
                          {"", MP_OUTOFMEMORY}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.control);
        Image in = src, out(src.size(), 4242);
        Params p = defaults(KernelName::MP_calcPixelReduceFog, w, h);
        MP_CompositeStep st;
        st.kernel = KernelName::MP_calcPixelColorIntensity;
        // The callback holds c by reference, which is fine because the composite runs within the
        // same turn of the loop.
        st.rows = [&](MP_NamedControls &ctl) {
            // The assignment must be possible even for an undeclared name. The lookup failure is
            // remembered in the controls and surfaces only as the status of the run.
            ctl.value(c.control) = 0.9f;
            MP_SetFlatCurve(ctl.row("Maskierung"));
        };
        const MP_CompositePlan plan{KernelName::MP_calcPixelReduceFog, kReduceFogRowCombo, 0};
        EXPECT_EQ(MP_RunComposite(w, h, in.data(), out.data(), 6, 6, &p, plan, {st}), c.status);
        if (c.status == MP_SUCCESS)
            EXPECT_NE(out, src);
        else
            EXPECT_EQ(out, Image(src.size(), 4242));
        EXPECT_EQ(in, src);
    }
}

// An operator that runs another family's driver: the named record reaches
// the driver bound to the name, as a direct call with the same rows would; a
// name without a row or a kernel without a driver fails with the target
// untouched.
TEST_F(CompositeTest, ANamedDriverRunIsTheDirectCall)
{
    const int w = 9, h = 7;
    const Image src = optest::randomImage(w, h, 5);
    const char *kernel = KernelName::MP_calcPixelColorIntensity;
    Params direct = defaults(kernel, w, h);
    direct.p[kIntensityRowStrength][0] = 0.8f;
    Image in = src, expected(src.size(), 4242);
    ASSERT_NE(MP_DriverOf(kernel), nullptr);
    // The driver is called directly, without the run entry, and its output is the reference for
    // the named run.
    ASSERT_EQ(MP_DriverOf(kernel)(w, h, in.data(), expected.data(), 6, 6, &direct), MP_SUCCESS);

    Params named = defaults(kernel, w, h);
    MP_NamedControls controls(named, kernel);
    controls.value("Stärke") = 0.8f;
    Image out(src.size(), 4242);
    EXPECT_EQ(MP_RunNamedDriver(controls, w, h, in.data(), out.data(), 6, 6), MP_SUCCESS);
    EXPECT_EQ(out, expected);

    // One undeclared name makes the whole set incomplete. The run is refused although the strength
    // set earlier is still in the record.
    controls.value("Intensität") = 0.8f;
    EXPECT_FALSE(controls.complete());
    Image untouched(src.size(), 4242);
    EXPECT_EQ(MP_RunNamedDriver(controls, w, h, in.data(), untouched.data(), 6, 6), MP_OUTOFMEMORY);
    EXPECT_EQ(untouched, Image(src.size(), 4242));

    Params other = defaults(kernel, w, h);
    MP_NamedControls noDriver(other, KernelName::MP_calcPixel3dlight);  // declared, no CPU driver
    // Here the controls are untouched and the refusal comes from the missing driver alone. The
    // buffer still holds 4242 from the refused run above.
    EXPECT_EQ(MP_RunNamedDriver(noDriver, w, h, in.data(), untouched.data(), 6, 6), MP_OUTOFMEMORY);
    EXPECT_EQ(untouched, Image(src.size(), 4242));
    EXPECT_EQ(in, src);
}

TEST_F(CompositeTest, ToneCalibrateDisplayOnTinyImages)
{
    // 2 x 5 and 5 x 2 are each too small on one side only, and 3 x 3 is the smallest picture that
    // gets the plot.
    const int sizes[][2] = {{1, 1}, {2, 5}, {5, 2}, {3, 3}};
    for (const auto &s : sizes) {
        const int w = s[0], h = s[1];
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Image src = optest::randomImage(w, h, 5), on(src.size()), off(src.size());
        Params p = defaults("MP_calcPixelToneCalibrate", w, h);
        p.p[kToneCalRowDisplay][0] = 1.0f;
        ASSERT_EQ(optest::runDriver("MP_calcPixelToneCalibrate", w, h, src.data(), on.data(), &p), 0);
        Params q = defaults("MP_calcPixelToneCalibrate", w, h);
        ASSERT_EQ(optest::runDriver("MP_calcPixelToneCalibrate", w, h, src.data(), off.data(), &q), 0);
        // The plot needs 3 x 3 pixels; below that it is left out.
        if (w < 3 || h < 3)
            EXPECT_EQ(on, off);
        else
            EXPECT_NE(on, off);
    }
}

TEST_F(CompositeTest, BWcorrectionAtNeutralCopiesTheSource)
{
    const int w = 23, h = 17;
    Image src = optest::randomImage(w, h, 8), out(src.size());
    Params p = defaults("MP_calcPixelBWcorrection", w, h);
    // 0.5004 is only 0.0004 away from 0.5 and must still count as neutral, giving an exact copy;
    // 0.8 below must change the picture.
    p.p[kBWCorrRowWhite][0] = 0.5004f;
    ASSERT_EQ(optest::runDriver("MP_calcPixelBWcorrection", w, h, src.data(), out.data(), &p), 0);
    EXPECT_EQ(out, src);
    p.p[kBWCorrRowWhite][0] = 0.8f;
    ASSERT_EQ(optest::runDriver("MP_calcPixelBWcorrection", w, h, src.data(), out.data(), &p), 0);
    EXPECT_NE(out, src);
}

// ---- Iterative effects --------------------------------------------------------------

TEST_F(CompositeTest, PointilizeKeepsEqualPriorityAndNarrowPictures)
{
    struct Case { int w, h; bool uniform; };
    // In a uniform picture all pixels have equal priority, so none may win over another. One
    // column or two rows are too narrow for the effect, and even a random picture must come back
    // unchanged.
    const Case cases[] = {{17, 13, true}, {1, 9, false}, {9, 2, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Image src = c.uniform ? Image(size_t(c.w) * c.h * 3, 21000) : optest::randomImage(c.w, c.h, 4);
        Image out(src.size());
        Params p = defaults("MP_calcPixelPointilize", c.w, c.h);
        ASSERT_EQ(optest::runDriver("MP_calcPixelPointilize", c.w, c.h, src.data(), out.data(), &p), 0);
        EXPECT_EQ(out, src);
    }
}

TEST_F(CompositeTest, DissolveRepeatsAndTakesNearbyPixels)
{
    const int w = 40, h = 30;
    const Image src = optest::randomImage(w, h, 6);
    auto dissolve = [&](float radius, float random, float smoothing) {
        // Each call gets its own copy of the source, so a later call can't see what an earlier one
        // did to its buffers.
        Image in = src, out(src.size());
        Params p = defaults("MP_calcPixelDissolve", w, h);
        p.p[kDissolveRowRadius][0] = radius;
        p.p[kDissolveRowRandom][0] = random;
        p.p[kDissolveRowSmoothing][0] = smoothing;
        // ASSERT returns without a value on failure and would not compile in a lambda that returns
        // an image, so EXPECT is used.
        EXPECT_EQ(optest::runDriver("MP_calcPixelDissolve", w, h, in.data(), out.data(), &p), 0);
        return out;
    };
    EXPECT_EQ(dissolve(0.5f, 0.5f, 0.25f), dissolve(0.5f, 0.5f, 0.25f));
    // "Zufall" 0 does not depend on what an earlier call left.
    const Image first = dissolve(0.3f, 0.0f, 0.0f);
    // The result is dropped on purpose; the call only puts another random setting between the two
    // runs that are compared.
    dissolve(0.3f, 0.77f, 0.0f);
    EXPECT_EQ(dissolve(0.3f, 0.0f, 0.0f), first);
    // One pass without smoothing: every pixel copies one at most 3 away.
    const Image one = dissolve(0.0f, 0.5f, 0.0f);
    EXPECT_NE(one, src);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool found = false;
            for (int dy = -3; dy <= 3 && !found; ++dy)
                for (int dx = -3; dx <= 3 && !found; ++dx) {
                    // Positions beyond the border are clamped to the edge: at x = 0 an offset of
                    // -3 looks at column 0 again.
                    const int xs = std::clamp(x + dx, 0, w - 1), ys = std::clamp(y + dy, 0, h - 1);
                    // All three channels must come from the same source pixel; a mix of several
                    // neighbours would not count as a copy.
                    found = std::equal(&one[(size_t(y) * w + x) * 3], &one[(size_t(y) * w + x) * 3] + 3,
                                       &src[(size_t(ys) * w + xs) * 3]);
                }
            ASSERT_TRUE(found) << x << "," << y;
        }
}

// ---- Mirrors --------------------------------------------------------------------------

TEST_F(CompositeTest, MirrorsReflectAboutTheirAxis)
{
    const int w = 9, h = 7;
    const Image src = optest::randomImage(w, h, 2);
    struct Case { const char *kernel; float direction, position; };
    // With w = 9 and h = 7 the axes are column 4, row 3 for position 0.5, row 2 for 0.3 (2.1 cut
    // off) and column 9 for 1.0.
    const Case cases[] = {
        {"MP_calcPixelHorMirror", 1.0f, 0.5f}, {"MP_calcPixelHorMirror", 0.0f, 0.5f},
        {"MP_calcPixelVerMirror", 1.0f, 0.5f}, {"MP_calcPixelVerMirror", 0.0f, 0.3f},
        {"MP_calcPixelHorMirror", 0.0f, 1.0f},  // axis past the last column: nothing mirrored
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.kernel) + " " + std::to_string(c.direction));
        // Character 12 is the first one after "MP_calcPixel": H for the horizontal mirror, V for
        // the vertical one.
        const bool hor = c.kernel[12] == 'H';
        Image in = src, out(src.size());
        Params p = defaults(c.kernel, w, h);
        p.p[kMirrorRowDirection][0] = c.direction;
        // Both columns get the position, so the case doesn't depend on which of them the kernel
        // reads for its direction.
        p.p[kMirrorRowPosition][0] = p.p[kMirrorRowPosition][1] = c.position;
        ASSERT_EQ(optest::runDriver(c.kernel, w, h, in.data(), in.data(), &p), 0);  // in place
        const int axis = int(c.position * float(hor ? w : h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // m is the reflected position: with the axis at 4, column 6 takes column 2. The
                // axis line itself is never replaced.
                const int pos = hor ? x : y, m = 2 * axis - pos, size = hor ? w : h;
                // Direction 1 fills the side after the axis from the side before it, direction 0
                // the reverse. Positions whose reflection falls outside keep their own pixel; with
                // the axis at 9 every m is at least 10, so nothing changes.
                const bool mirrored = c.direction > 0.5f ? (pos > axis && m >= 0) : (pos < axis && m < size);
                const int sx = mirrored && hor ? m : x, sy = mirrored && !hor ? m : y;
                for (int k = 0; k < 3; ++k) {
                    const int want = src[(size_t(sy) * w + sx) * 3 + k], got = in[(size_t(y) * w + x) * 3 + k];
                    // A value may come out one lower than its source but never higher.
                    ASSERT_LE(want - got, 1) << x << "," << y;
                    ASSERT_GE(want - got, 0) << x << "," << y;
                }
            }
    }
}

TEST_F(CompositeTest, MirrorsAgreeWithVipsFlipOnAPhotograph)
{
    if (!phototest::haveVips())
        GTEST_SKIP() << "vips not installed";
    // The directory and the files written by vips are removed when dir goes out of scope.
    QTemporaryDir dir;
    const std::string d = dir.path().toStdString();
    int w = 0, h = 0;
    Image src = phototest::oldHouse257(d, "mirror", &w, &h);
    ASSERT_FALSE(src.empty());
    struct Case { const char *kernel; std::string area, flip; };
    const int ax = int(0.5f * float(w)), ay = int(0.5f * float(h));
    // The area is left, top, width, height. It covers columns 1 to ax - 1, which reflect onto 2 *
    // ax - 1 down to ax + 1. Column 0 would land on 2 * ax, which lies outside a picture of even
    // width, so it is left out; rows are treated alike.
    const Case cases[] = {
        {"MP_calcPixelHorMirror", "1 0 " + std::to_string(ax - 1) + " " + std::to_string(h), "horizontal"},
        {"MP_calcPixelVerMirror", "0 1 " + std::to_string(w) + " " + std::to_string(ay - 1), "vertical"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kernel);
        // The commands are joined with &&, so the first failure stops the chain and shows in the
        // exit status.
        const std::string cmd = "vips extract_area '" + d + "/mirror_in.v' '" + d + "/a.v' " + c.area + " && vips flip '" +
                                d + "/a.v' '" + d + "/b.v' " + c.flip + " && vips rawsave '" + d + "/b.v' '" + d + "/b.raw'";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        const bool hor = c.flip == "horizontal";
        const int rw = hor ? ax - 1 : w, rh = hor ? h : ay - 1;
        // The size comes from the extracted area, not from the photograph, and must agree with the
        // area string above.
        const Image ref = phototest::readRaw(d + "/b.raw", rw, rh);
        Image out(src.size());
        Params p = defaults(c.kernel, w, h);
        // Only the direction is set. The position stays at its default, which has to be 0.5 for
        // the kernel's axis to agree with ax and ay.
        p.p[kMirrorRowDirection][0] = 1.0f;
        ASSERT_EQ(optest::runDriver(c.kernel, w, h, src.data(), out.data(), &p), 0);
        int worst = 0;
        for (int y = 0; y < rh; ++y)
            for (int x = 0; x < rw; ++x)
                for (int k = 0; k < 3; ++k) {
                    // The first flipped column is source column ax - 1 and belongs directly behind
                    // the axis, at ax + 1; the row case works the same way.
                    const int ox = hor ? ax + 1 + x : x, oy = hor ? y : ay + 1 + y;
                    worst = std::max(worst, std::abs(int(out[(size_t(oy) * w + ox) * 3 + k]) -
                                                     int(ref[(size_t(y) * rw + x) * 3 + k])));
                }
        EXPECT_LE(worst, 1);
    }
}

TEST_F(CompositeTest, KaleidoskopInPlaceEqualsSeparateBuffers)
{
    const int w = 31, h = 23;
    const Image src = optest::randomImage(w, h, 12);
    Image in = src, out(src.size());
    Params p = defaults("MP_calcPixelKaleidoskop", w, h);
    ASSERT_EQ(optest::runDriver("MP_calcPixelKaleidoskop", w, h, in.data(), out.data(), &p), 0);
    Params q = defaults("MP_calcPixelKaleidoskop", w, h);
    // The in-place run has to come second because it overwrites in, which the separate run still
    // needs as its source.
    ASSERT_EQ(optest::runDriver("MP_calcPixelKaleidoskop", w, h, in.data(), in.data(), &q), 0);
    EXPECT_EQ(in, out);
    // Guards against both runs agreeing merely because the kernel copied the picture.
    EXPECT_NE(out, src);
}

} // namespace
