// Brightness/contrast/gamma, highlight recovery and highlight protection by
// kernel name: neutral settings, what each control does, the fixed-point
// recovery reading only the target, the passes of the protection.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/core_progress.h"
#include "engine/engine_settings.h"
#include "engine/kernel_properties.h"
#include "engine/spline_curves.h"
#include "operators/operator_frame.h"
#include "operators/tone/brightness_contrast.h"
#include "tests/operators/operator_test_support.h"
#include "tests/operators/tone_run_checks.h"

namespace {

const char *const kBasic = "MP_calcPixelBasicTools";
const char *const kRecover = "MP_calcPixelHighlightRecover";
const char *const kProtect = "MP_calcPixelHighlightProtect";

using optest::greys;

// v down to v - loss for every sample: unchanged but for the truncations of
// the float round trips (one per conversion back to 16 bits or to an index).
void expectRoundTrip(const std::vector<uint16_t> &in, const std::vector<uint16_t> &out, const char *what,
                     int loss = 1)
{
    ASSERT_EQ(in.size(), out.size());
    for (size_t i = 0; i < in.size(); ++i)
        ASSERT_TRUE(out[i] <= in[i] && int(out[i]) + loss >= int(in[i]))
            << what << " " << i << ": " << in[i] << " -> " << out[i];
}

class ToneOperatorTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { tonetest::ensureEngineTables(); }
    optest::KernelFixture fixture{4};

    std::vector<uint16_t> run(const char *kernel, const std::vector<uint16_t> &px, Params p, int w = 0, int h = 1)
    {
        if (w == 0)
            w = int(px.size() / 3);
        p.width = w;
        p.height = h;
        std::vector<uint16_t> in = px;
        // The recovery takes its input from the target: run every operator in place.
        EXPECT_EQ(optest::run(kernel, w, h, in.data(), in.data(), &p), 0) << kernel;
        return in;
    }

    static Params basic(float brightness, float contrast, float gamma, float mask = 1.0f)
    {
        Params p = optest::makeRecord(1, 1);
        p.p[kBasicToolsRowBrightness][0] = brightness;
        p.p[kBasicToolsRowContrast][0] = contrast;
        p.p[kBasicToolsRowGamma][0] = gamma;
        tonetest::setFlatCurve(p, kBasicToolsRowMask, mask);
        tonetest::setCombo(p, kBasicToolsRowCombo, 0.0f, 100.0f);
        return p;
    }

    static Params recover(float strength, float smoothing = 0.5f, float contrast = 1.0f)
    {
        Params p = optest::makeRecord(1, 1);
        p.p[kHighlightRecoverRowStrength][0] = strength;
        p.p[kHighlightRecoverRowSmoothing][0] = smoothing;
        p.p[kHighlightRecoverRowContrast][0] = contrast;
        tonetest::setCombo(p, kHighlightRecoverRowCombo, 0.0f, 100.0f);
        return p;
    }

    static Params protect(float iteration, float strength, float colour)
    {
        Params p = optest::makeRecord(1, 1);
        p.p[kHighlightProtectRowPasses][0] = iteration;
        p.p[kHighlightProtectRowStrength][0] = strength;
        p.p[kHighlightProtectRowColour][0] = colour;
        tonetest::setCombo(p, kHighlightProtectRowCombo, 0.0f, 100.0f);
        return p;
    }
};

// ---- Brightness, contrast, gamma ----------------------------------------------

TEST_F(ToneOperatorTest, BasicToolsNeutralSettings)
{
    const std::vector<uint16_t> img = optest::randomImage(97, 1);
    // Two truncations: the power table's index and the written value (and
    // 0.5 + (c - 0.5) need not give c back exactly).
    expectRoundTrip(img, run(kBasic, img, basic(0.5f, 0.5f, 0.5f)), "sliders at 0.5", 2);
    // A mask of 0 holds every control back.
    expectRoundTrip(img, run(kBasic, img, basic(0.9f, 0.1f, 0.2f, 0.0f)), "mask 0");

    Params p = basic(0.5f, 0.5f, 0.5f);
    EXPECT_EQ(MP_UI_KernelHasEffect(kBasic, &p), 0);
    p.p[kBasicToolsRowContrast][0] = 0.6f;
    EXPECT_EQ(MP_UI_KernelHasEffect(kBasic, &p), 1);
    p = basic(0.5f, 0.5f, 0.5f);
    p.p[kBasicToolsRowCombo][0] = 2.0f;
    EXPECT_EQ(MP_UI_KernelHasEffect(kBasic, &p), 1);
}

TEST_F(ToneOperatorTest, BasicToolsKnownValues)
{
    struct Case
    {
        const char *what;
        float b, k, g;
        uint16_t in;
        double want, tol;
    };
    const Case cases[] = {
        {"contrast 0 gives mid grey", 0.5f, 0.0f, 0.5f, 3000, 32767, 1},
        {"contrast 0 gives mid grey", 0.5f, 0.0f, 0.5f, 64000, 32767, 1},
        {"brightness +50 %", 0.75f, 0.5f, 0.5f, 10000, 10000 + 32767.5, 2},
        {"brightness +50 % clips", 0.75f, 0.5f, 0.5f, 40000, 65535, 1},
        {"brightness -100 % is black", 0.0f, 0.5f, 0.5f, 50000, 0, 0},
        {"contrast doubled", 0.5f, 1.0f, 0.5f, 24000, (0.5 + 2 * (24000 / 65535.0 - 0.5)) * 65535, 3},
        {"contrast doubled clips", 0.5f, 1.0f, 0.5f, 60000, 65535, 1},
        {"gamma 0: exponent 1.995^2", 0.5f, 0.5f, 0.0f, 32768, std::pow(0.5, 1.995 * 1.995) * 65535, 3},
        {"gamma 1: exponent 0.005", 0.5f, 0.5f, 1.0f, 32768, std::pow(0.5, 0.005) * 65535, 3},
        {"gamma 0.25: exponent 0.9975^... below 1", 0.5f, 0.5f, 0.75f, 16384,
         std::pow(0.25, double(0.25f * 1.99f + 0.005f)) * 65535, 3},
    };
    for (const Case &c : cases) {
        const std::vector<uint16_t> out = run(kBasic, greys({c.in}), basic(c.b, c.k, c.g));
        for (int ch = 0; ch < 3; ++ch)
            EXPECT_NEAR(out[ch], c.want, c.tol) << c.what << " (" << c.in << ")";
    }
}

TEST_F(ToneOperatorTest, BasicToolsMaskCurveConfinesByLuminance)
{
    // Mask 0 in the shadows, 1 in the highlights, with brightness -50 %.
    // The mask value F enters three times: the offset F * beta, the mix
    // into c2 and the mix into c3, so a grey c becomes c - 0.5 F^3.
    Params p = basic(0.25f, 0.5f, 0.5f);
    tonetest::setCurve(p, kBasicToolsRowMask, {0, 0, 0, 1, 1, 1});
    const std::vector<uint16_t> px = greys({2000, 62000});
    const std::vector<uint16_t> out = run(kBasic, px, p);
    EXPECT_NEAR(out[0], 2000, 1);
    const float c = MP_ToFloat(62000);
    const float lum = p.lumr * c + p.lumg * c + p.lumb * c;
    const float *v = p.p[kBasicToolsRowMask];
    const double f = MP_cubicSpline(lum, v[0], v[2], v[4], v[6], v[8], v[10], v[1], v[3], v[5], v[7], v[9],
                                    v[11], 1);
    EXPECT_GT(f, 0.9);
    EXPECT_NEAR(out[3], (c - 0.5 * f * f * f) * 65535.0, 3);
}

TEST_F(ToneOperatorTest, BasicToolsMaskedPath)
{
    const std::vector<uint16_t> img = optest::randomImage(60, 1, 3);
    Params p = basic(0.7f, 0.6f, 0.4f);
    const std::vector<uint16_t> full = run(kBasic, img, p);
    tonetest::setCombo(p, kBasicToolsRowCombo, 0.0f, 0.0f);
    expectRoundTrip(img, run(kBasic, img, p), "opacity 0");
    tonetest::setCombo(p, kBasicToolsRowCombo, 0.0f, 50.0f);
    const std::vector<uint16_t> half = run(kBasic, img, p);
    for (size_t i = 0; i < img.size(); ++i)
        EXPECT_NEAR(half[i], (int(img[i]) + int(full[i])) / 2.0, 2) << i;
}

// ---- Highlight recovery ----------------------------------------------------------

TEST_F(ToneOperatorTest, HighlightRecoverStrengthZeroLeavesTheImage)
{
    const std::vector<uint16_t> img = optest::randomImage(31, 17, 8);
    EXPECT_EQ(run(kRecover, img, recover(0.0f), 31, 17), img);
    // Black stays black at full strength (blurred plane 0).
    const std::vector<uint16_t> black(31 * 17 * 3, 0);
    EXPECT_EQ(run(kRecover, black, recover(1.0f), 31, 17), black);
    // The operator has no neutral rule.
    Params p = recover(0.0f);
    EXPECT_EQ(MP_UI_KernelHasEffect(kRecover, &p), 1);
}

TEST_F(ToneOperatorTest, HighlightRecoverDarkensHighlightsByStrength)
{
    const int w = 40, h = 30;
    const std::vector<uint16_t> img = optest::imageOf({{62000, 60000, 52000}, {61000, 59000, 54000}}, w, h);
    const std::vector<uint16_t> half = run(kRecover, img, recover(0.5f), w, h);
    const std::vector<uint16_t> full = run(kRecover, img, recover(1.0f), w, h);
    for (size_t i = 0; i < img.size(); ++i) {
        ASSERT_LT(half[i], img[i]) << i;
        ASSERT_LT(full[i], half[i]) << i;
    }
    // Shadows are left practically alone: h = sqrt of the pixel's brightness
    // and a follows the blurred luminance.
    const std::vector<uint16_t> dark = optest::imageOf({{1500, 1200, 900}}, w, h);
    // (At most one unit of truncation per pass.)
    tonetest::expectNear(run(kRecover, dark, recover(1.0f), w, h), dark, 4, "dark image");
}

TEST_F(ToneOperatorTest, HighlightRecoverSmoothingSpreadsTheSteering)
{
    // A bright block beside mid-grey: with more smoothing the blurred plane
    // reaches further into the grey, which then darkens more.
    const int w = 64, h = 16;
    std::vector<uint16_t> img(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                img[(size_t(y) * w + x) * 3 + c] = x < 32 ? 64000 : 40000;
    const std::vector<uint16_t> sharp = run(kRecover, img, recover(1.0f, 0.0f), w, h);
    const std::vector<uint16_t> soft = run(kRecover, img, recover(1.0f, 1.0f), w, h);
    const size_t nearEdge = (size_t(8) * w + 36) * 3;
    EXPECT_LT(soft[nearEdge], sharp[nearEdge]);
}

TEST_F(ToneOperatorTest, HighlightRecoverReadsOnlyTheTarget)
{
    const int w = 23, h = 19;
    const std::vector<uint16_t> img = optest::randomImage(w, h, 77);
    Params p = recover(0.8f, 0.3f);
    p.width = w;
    p.height = h;
    Params q = p;
    std::vector<uint16_t> inPlace = img, target = img;
    std::vector<uint16_t> garbage = optest::randomImage(w, h, 1234);
    ASSERT_EQ(optest::run(kRecover, w, h, inPlace.data(), inPlace.data(), &p), 0);
    ASSERT_EQ(optest::run(kRecover, w, h, garbage.data(), target.data(), &q), 0);
    EXPECT_EQ(inPlace, target);
    EXPECT_EQ(garbage, optest::randomImage(w, h, 1234));
}

std::vector<std::pair<int, float>> g_progress;
void recordProgress(int stage, float fraction)
{
    g_progress.emplace_back(stage, fraction);
}

TEST_F(ToneOperatorTest, HighlightRecoverReportsAQuarterPerPass)
{
    const int w = 20, h = 300;
    std::vector<uint16_t> img = optest::randomImage(w, h, 4);
    Params p = recover(0.6f);
    p.width = w;
    p.height = h;
    g_progress.clear();
    MP_SetCoreServices({recordProgress});
    const int st = MP_UI_ExecuteKernelCPU(kRecover, w, h, img.data(), img.data(), 6, 6, &p, 5, 0.2f, 0.4f);
    MP_SetCoreServices({});
    ASSERT_EQ(st, 0);
    ASSERT_EQ(g_progress.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(g_progress[k].first, 5);
        EXPECT_FLOAT_EQ(g_progress[k].second, 0.2f + 0.4f * 0.25f * float(k + 1));
    }
}

TEST_F(ToneOperatorTest, HighlightRecoverPanoramaWrapsTheBlur)
{
    // Bright columns at the left edge steer the right edge only when the
    // blur wraps around.
    const int w = 40, h = 12;
    std::vector<uint16_t> img(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                img[(size_t(y) * w + x) * 3 + c] = x < 4 ? 65000 : 42000;
    const int saved = MP_UI_GetPanoramaMode();
    MP_UI_SetPanoramaMode(0);
    const std::vector<uint16_t> flat = run(kRecover, img, recover(1.0f, 1.0f), w, h);
    MP_UI_SetPanoramaMode(1);
    const std::vector<uint16_t> pano = run(kRecover, img, recover(1.0f, 1.0f), w, h);
    tonetest::expectStableRuns({kRecover, [](Params &p) {
                                    p.p[kHighlightRecoverRowStrength][0] = 0.9f;
                                    p.p[kHighlightRecoverRowSmoothing][0] = 0.7f;
                                    p.p[kHighlightRecoverRowContrast][0] = 0.6f;
                                    tonetest::setCombo(p, kHighlightRecoverRowCombo, 0.0f, 100.0f);
                                },
                                true});
    MP_UI_SetPanoramaMode(saved);
    const size_t rightEdge = (size_t(6) * w + (w - 1)) * 3;
    EXPECT_LT(pano[rightEdge], flat[rightEdge]);
}

TEST_F(ToneOperatorTest, HighlightRecoverMaskedPath)
{
    const int w = 30, h = 10;
    const std::vector<uint16_t> img = optest::randomImage(w, h, 21);
    Params p = recover(1.0f);
    tonetest::setCombo(p, kHighlightRecoverRowCombo, 0.0f, 0.0f);
    expectRoundTrip(img, run(kRecover, img, p, w, h), "opacity 0");
    // An additive area at the right: the left column keeps its pixels.
    Params a = recover(1.0f);
    tonetest::setArea(a, kHighlightRecoverRowAreas, 1.0f, 0.2f, 2.0f, 0.9f, 0.5f);
    const std::vector<uint16_t> out = run(kRecover, img, a, w, h);
    const std::vector<uint16_t> full = run(kRecover, img, recover(1.0f), w, h);
    for (int y = 0; y < h; ++y)
        for (int c = 0; c < 3; ++c) {
            const size_t left = (size_t(y) * w) * 3 + c, right = (size_t(y) * w + 27) * 3 + c;
            EXPECT_NEAR(out[left], img[left], 1);
            EXPECT_NEAR(out[right], full[right], 1);
        }
}

// ---- Highlight protection ------------------------------------------------------

TEST_F(ToneOperatorTest, HighlightProtectLeavesBlackAndFullLuminance)
{
    // Y <= 0 and Y >= 1 go to the layer step unchanged.
    Params p = protect(0.0f, 2.0f, 1.0f);  // one pass: one round trip
    p.lumr = p.lumg = p.lumb = 0.5f;       // white then has Y = 1.5
    const std::vector<uint16_t> px = {0, 0, 0, 65535, 65535, 65535, 65535, 65535, 10000};
    const std::vector<uint16_t> out = run(kProtect, px, p);
    for (int i = 0; i < 9; ++i)
        EXPECT_TRUE(out[i] == px[i] || out[i] + 1 == px[i]) << i;
}

TEST_F(ToneOperatorTest, HighlightProtectStrengthZeroKeepsGreys)
{
    // Strength 0: A = 1, only the Y^3 share of the re-toned colour acts, and
    // for a grey the re-toned colour is the grey itself.
    const std::vector<uint16_t> px = greys({1000, 20000, 40000, 60000, 65000});
    tonetest::expectNear(run(kProtect, px, protect(0.0f, 0.0f, 1.0f)), px, 2, "greys");
}

TEST_F(ToneOperatorTest, HighlightProtectStrengthCompressesBrightColours)
{
    const std::vector<uint16_t> px = {62000, 50000, 20000};
    int last = -1;
    for (float s : {0.0f, 0.5f, 1.0f, 2.0f}) {
        const std::vector<uint16_t> out = run(kProtect, px, protect(0.0f, s, 1.0f));
        int diff = 0;
        for (int c = 0; c < 3; ++c)
            diff += std::abs(int(out[c]) - int(px[c]));
        EXPECT_GT(diff, last) << "strength " << s;
        last = diff;
    }
}

TEST_F(ToneOperatorTest, HighlightProtectIterationCountsPasses)
{
    // With "Farbe" at 0 the curve does not depend on the pass count, so n
    // passes equal n single-pass runs in place. "Iteration" 0 runs one pass,
    // 1 runs ten, the default 0.495 five.
    const int w = 17, h = 9;
    const std::vector<uint16_t> img = optest::randomImage(w, h, 55);
    const struct
    {
        float iteration;
        int passes;
    } cases[] = {{0.0f, 1}, {0.495f, 5}, {1.0f, 10}};
    for (const auto &c : cases) {
        std::vector<uint16_t> single = img;
        for (int k = 0; k < c.passes; ++k)
            single = run(kProtect, single, protect(0.0f, 0.8f, 0.0f), w, h);
        EXPECT_EQ(run(kProtect, img, protect(c.iteration, 0.8f, 0.0f), w, h), single) << c.passes;
        // Separate buffers give the in-place result: every pass after the
        // first works on the previous one.
        Params p = protect(c.iteration, 0.8f, 0.0f);
        p.width = w;
        p.height = h;
        std::vector<uint16_t> in = img, out(img.size());
        ASSERT_EQ(optest::run(kProtect, w, h, in.data(), out.data(), &p), 0);
        EXPECT_EQ(out, single) << c.passes;
        EXPECT_EQ(in, img);
    }
}

TEST_F(ToneOperatorTest, HighlightProtectFullScalePixelWithWeightsBelowOne)
{
    // White with weights summing to 0.9 has Y < 1 and no distance to full
    // scale (D = 0): it stays white instead of dividing by zero.
    Params p = protect(0.5f, 1.0f, 1.0f);
    p.lumr = p.lumg = p.lumb = 0.3f;
    const std::vector<uint16_t> out = run(kProtect, greys({65535}), p);
    for (int c = 0; c < 3; ++c)
        EXPECT_GE(out[c], 65534) << c;
}

TEST_F(ToneOperatorTest, HighlightProtectMaskedPath)
{
    const std::vector<uint16_t> img = optest::randomImage(50, 1, 9);
    Params p = protect(0.0f, 1.5f, 1.0f);
    tonetest::setCombo(p, kHighlightProtectRowCombo, 0.0f, 0.0f);
    expectRoundTrip(img, run(kProtect, img, p), "opacity 0");
    Params q = protect(0.3f, 1.0f, 1.0f);
    EXPECT_EQ(MP_UI_KernelHasEffect(kProtect, &q), 1);
}

TEST_F(ToneOperatorTest, SurvivesWildControls)
{
    tonetest::expectSurvivesWildControls(
        kBasic,
        [](Params &p) {
            p.p[kBasicToolsRowBrightness][0] = p.p[kBasicToolsRowContrast][0] = p.p[kBasicToolsRowGamma][0] = 0.5f;
            tonetest::setFlatCurve(p, kBasicToolsRowMask, 1.0f);
            tonetest::setCombo(p, kBasicToolsRowCombo, 0.0f, 100.0f);
        },
        {kBasicToolsRowBrightness, kBasicToolsRowContrast, kBasicToolsRowGamma, kBasicToolsRowCombo},
        {kBasicToolsRowMask});
    tonetest::expectSurvivesWildControls(
        kRecover,
        [](Params &p) {
            p.p[kHighlightRecoverRowStrength][0] = p.p[kHighlightRecoverRowSmoothing][0] = 0.5f;
            p.p[kHighlightRecoverRowContrast][0] = 1.0f;
            tonetest::setCombo(p, kHighlightRecoverRowCombo, 0.0f, 100.0f);
        },
        {kHighlightRecoverRowStrength, kHighlightRecoverRowSmoothing, kHighlightRecoverRowContrast, kHighlightRecoverRowCombo}, {});
    tonetest::expectSurvivesWildControls(
        kProtect,
        [](Params &p) {
            p.p[kHighlightProtectRowPasses][0] = 0.495f;
            p.p[kHighlightProtectRowStrength][0] = p.p[kHighlightProtectRowColour][0] = 0.5f;
            tonetest::setCombo(p, kHighlightProtectRowCombo, 0.0f, 100.0f);
        },
        {kHighlightProtectRowPasses, kHighlightProtectRowStrength, kHighlightProtectRowColour, kHighlightProtectRowCombo}, {});
}

TEST_F(ToneOperatorTest, ProgressCadences)
{
    tonetest::expectEvery8thBand(kBasic, [](Params &p) {
        p.p[kBasicToolsRowBrightness][0] = 0.6f;
        p.p[kBasicToolsRowContrast][0] = p.p[kBasicToolsRowGamma][0] = 0.5f;
        tonetest::setFlatCurve(p, kBasicToolsRowMask, 1.0f);
        tonetest::setCombo(p, kBasicToolsRowCombo, 0.0f, 100.0f);
    });
    // The protection reports nothing, whatever its passes.
    EXPECT_TRUE(tonetest::progressOf(kProtect,
                                     [](Params &p) {
                                         p.p[kHighlightProtectRowPasses][0] = 0.5f;
                                         p.p[kHighlightProtectRowStrength][0] = p.p[kHighlightProtectRowColour][0] = 0.5f;
                                         tonetest::setCombo(p, kHighlightProtectRowCombo, 0.0f, 100.0f);
                                     },
                                     9 * 64)
                    .empty());
}

} // namespace
