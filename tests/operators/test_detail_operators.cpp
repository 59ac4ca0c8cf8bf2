// Detail operators, part 2 (sharpening, the bilateral-window contrast and
// denoise operators, gradient sharpening, neon light, the HD sharpeners):
// the numbers of their descriptions, empty windows, tables refilled by every
// run, and the photograph checks of the HD family and detail restoration.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "engine/gauss_kernel_table.h"
#include "engine/kernel_names.h"
#include "engine/mp_types.h"
#include "engine/run_kernel.h"
#include "operators/detail/denoise_color.h"
#include "operators/detail/denoise_hd.h"
#include "operators/detail/gradient_hd.h"
#include "operators/detail/hd_sharpen.h"
#include "operators/detail/local_contour.h"
#include "operators/tone/local_contrast.h"
#include "operators/colour/neon_light.h"
#include "operators/operator_frame.h"
#include "operators/detail/sharpen.h"
#include "tests/operators/detail_photo.h"
#include "tests/operators/operator_test_support.h"
#include "tests/support/catalogue_defaults.h"

namespace {

const char *const kOwnKernels[] = {
    "MP_calcPixelSharpen",        "MP_calcPixelSubSharpen",         "MP_calcPixelColorSmooth",
    "MP_calcPixelSkySmooth",      "MP_calcPixelNeonLight",          "MP_calcPixelGradientHDSharpen",
    "MP_calcPixelGradientSoften", "MP_calcPixelLocalContour",       "MP_calcPixelColorContrast",
    "MP_calcPixelColorClouds",    "MP_calcPixelDeNoiseBanding",     "MP_calcPixelDeNoiseFlatten",
    "MP_calcPixelDeNoiseColor",   "MP_calcPixelDeNoiseRecover",     "MP_calcPixelHDSharpen",
    "MP_calcPixelHDLumSharpen",   "MP_calcPixelUHDLumSharpen",      "MP_calcPixelMaskHDLumSharpen"};

// The nine kernels whose windows are the bilateral window.
const char *const kWindowKernels[] = {
    "MP_calcPixelColorSmooth",  "MP_calcPixelSkySmooth",      "MP_calcPixelLocalContour",
    "MP_calcPixelColorContrast", "MP_calcPixelColorClouds",   "MP_calcPixelDeNoiseBanding",
    "MP_calcPixelDeNoiseFlatten", "MP_calcPixelDeNoiseColor", "MP_calcPixelDeNoiseRecover"};

Params defaults(const char *kernel, int w, int h)
{
    static const std::vector<catalogue::Entry> entries = catalogue::load();
    Params p = optest::makeRecord(w, h);
    if (const catalogue::Entry *e = catalogue::find(entries, kernel))
        catalogue::fillDefaults(*e, &p);
    else {  // the sub-step: strength, range weight
        p.p[kSubSharpenRowStrength][0] = 0.4f;
        p.p[kSubSharpenRowRange][0] = 0.5f;
    }
    return p;
}

// A curve row that is 1 everywhere.
void flatCurve(Params &p, int row)
{
    for (int k = 0; k < 6; ++k) {
        p.p[row][2 * k] = float(k) / 5.0f;
        p.p[row][2 * k + 1] = 1.0f;
    }
}

std::vector<uint16_t> runKernel(const char *kernel, const std::vector<uint16_t> &src, int w, int h, Params p,
                                const std::vector<uint16_t> *target = nullptr, int *status = nullptr)
{
    std::vector<uint16_t> in = src, out = target ? *target : src;
    const int s = optest::run(kernel, w, h, in.data(), out.data(), &p);
    if (status)
        *status = s;
    return out;
}

int worstDiff(const std::vector<uint16_t> &a, const std::vector<uint16_t> &b)
{
    int worst = 0;
    for (size_t i = 0; i < a.size(); ++i)
        worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
    return worst;
}

class DetailOperators : public ::testing::Test
{
protected:
    // The exponential table the spatial weights come from.
    static void SetUpTestSuite() { MP_UI_Init("", 8); }
    void SetUp() override { MP_UI_SetUnitKernelMultiplier(1.0f); }
    void TearDown() override
    {
        MP_UI_SetUnitKernelMultiplier(1.0f);
        MP_HDSharpenUseInteriorPath(true);
    }
    optest::KernelFixture fixture{8};
};

// ---- Frame: windows, tables, multipliers -------------------------------------------

TEST_F(DetailOperators, OnePixelWideImagesHaveEmptyWindowsAndKeepTheirPixels)
{
    // 1 x 700 at the defaults: the half-width of every row is odd and no
    // multiple of the loop step, so no column of any row is visited.
    const int w = 1, h = 700;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 5);
    for (const char *k : kWindowKernels) {
        int status = -9;
        const std::vector<uint16_t> out = runKernel(k, src, w, h, defaults(k, w, h), nullptr, &status);
        EXPECT_EQ(status, 0) << k;
        EXPECT_LE(worstDiff(out, src), 1) << k;
    }
}

TEST_F(DetailOperators, EveryKernelRunsAtBothUnitMultipliers)
{
    // lx as the run-kernel entry fills it for 1 and 0.25; detail restoration
    // with its target pre-filled (a processed copy); 1 and 8 threads agree.
    const int w = 67, h = 45;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 9);
    std::vector<uint16_t> processed = src;
    for (uint16_t &v : processed)
        v = uint16_t(v / 2 + 1000);
    for (const float unit : {1.0f, 0.25f}) {
        MP_UI_SetUnitKernelMultiplier(unit);
        for (const char *k : kOwnKernels) {
            SCOPED_TRACE(testing::Message() << k << " unit " << unit);
            const bool recover = std::string(k) == "MP_calcPixelDeNoiseRecover";
            int s1 = -9, s8 = -9;
            MP_SetThreadCountInternal(1);
            const auto one = runKernel(k, src, w, h, defaults(k, w, h), recover ? &processed : nullptr, &s1);
            MP_SetThreadCountInternal(8);
            const auto eight = runKernel(k, src, w, h, defaults(k, w, h), recover ? &processed : nullptr, &s8);
            EXPECT_EQ(s1, 0);
            EXPECT_EQ(s8, 0);
            EXPECT_TRUE(one == eight);
        }
    }
}

TEST_F(DetailOperators, RunsDoNotDependOnTablesAnEarlierRunLeft)
{
    const int w = 61, h = 53;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 17);
    // The three kernels below keep their radius in the same row.
    constexpr int kRadiusRow = kLocalContourRowRadius;
    static_assert(int(kColorContrastRowRadius) == kRadiusRow && int(kGradientRowRadius) == kRadiusRow, "radius rows");
    auto at = [&](const char *k, float radius) {
        Params p = defaults(k, w, h);
        p.p[kRadiusRow][0] = radius;
        return runKernel(k, src, w, h, p);
    };
    // Colour contrast at radius 1.0 after local contour at 1.0, and after a
    // spatial weight table cleared to zero (a fresh start).
    at("MP_calcPixelLocalContour", 1.0f);
    const auto afterContour = at("MP_calcPixelColorContrast", 1.0f);
    std::memset(MP_gaussKernelTable, 0, sizeof MP_gaussKernelTable);
    EXPECT_TRUE(afterContour == at("MP_calcPixelColorContrast", 1.0f));
    // Gradient sharpening at 1.0 after itself and after the default radius.
    const auto first = at("MP_calcPixelGradientHDSharpen", 1.0f);
    EXPECT_TRUE(first == at("MP_calcPixelGradientHDSharpen", 1.0f));
    at("MP_calcPixelGradientHDSharpen", 0.125f);
    EXPECT_TRUE(first == at("MP_calcPixelGradientHDSharpen", 1.0f));
}

TEST_F(DetailOperators, FloatSplitGivesTheColumnStripesOfColourDenoise)
{
    const int want[4][2] = {{0, 2}, {2, 5}, {5, 7}, {7, 10}};
    for (int j = 0; j < 4; ++j) {
        int a, b;
        MP_OP_FloatSplit(10, 4, j, &a, &b);
        EXPECT_EQ(a, want[j][0]);
        EXPECT_EQ(b, want[j][1]);
    }
}

TEST_F(DetailOperators, MergeWorkerBlendsTheSecondImage)
{
    // Mode 0, opacity 100 %, no areas: the second image through the 0..1
    // conversion; opacity 50 %: halfway between the two.
    const int w = 5, h = 4;
    const std::vector<uint16_t> a = optest::randomImage(w, h, 1), b = optest::randomImage(w, h, 2);
    std::vector<uint16_t> out(a.size());
    Params p = optest::makeRecord(w, h);
    for (const float opacity : {1.0f, 0.5f}) {
        MP_MergeWork work{SMTLaunchBlock{w, h, a.data(), out.data(), 0, opacity}, b.data(), 6};
        MP_OP_RunRows(MP_calcLayerMergeRow6_Worker, MP_OP_Task(&p, &work), h);
        for (size_t i = 0; i < a.size(); ++i) {
            const float want = opacity * MP_ToFloat(b[i]) + (1.0f - opacity) * MP_ToFloat(a[i]);
            ASSERT_NEAR(out[i], want * 65535.0f, 1.0) << i;
        }
    }
}

TEST_F(DetailOperators, QuarterRadiusRule)
{
    Params p = optest::makeRecord(1, 1);
    const struct { double scaled; int r, t; } cases[] = {
        {0.0, 1, 1}, {3.9, 1, 1}, {4.0, 4, 4}, {7.9, 4, 4}, {8.0, 8, 4}, {50.0, 48, 4}, {9000.0, 500, 4}};
    for (const auto &c : cases) {
        const MP_QuarterRadius q = MP_QuarterRadiusOf(c.scaled, &p);
        EXPECT_EQ(q.radius, c.r) << c.scaled;
        EXPECT_EQ(q.step, c.t) << c.scaled;
    }
}

// ---- Sharpen and the sub-step --------------------------------------------------------

TEST_F(DetailOperators, SharpenAndSubSharpenGains)
{
    const float s = 0.6f;
    // Luminance 0 beside brighter pixels: 1 - s q; q = 1 from a contrast of
    // 3277; a flat neighbourhood keeps the pixel.
    const float q = float(double(1000) * (20.0 / 65535.0));
    EXPECT_FLOAT_EQ(MP_SharpenGain(0, 0, 1000, s), 1.0f - s * q);
    EXPECT_FLOAT_EQ(MP_SharpenGain(0, 0, 3277, s), 1.0f - s);
    EXPECT_FLOAT_EQ(MP_SharpenGain(500, 500, 500, s), 1.0f);
    // Sub-step, k = 0: (1 - s) + s Y' / (Y' + 0.001), below 1 for dark pixels.
    for (const int y : {100, 20000, 65535}) {
        const float yn = float(y) * MP_INV65535;
        EXPECT_NEAR(MP_SubSharpenGain(y, 0, 65535, s, 0.0f), (1.0f - s) + s * yn / (yn + 0.001f), 1e-5f) << y;
    }
    // Strength above 1 would make the gain negative: clamped at 0.
    EXPECT_EQ(MP_SubSharpenGain(30000, 30000, 65535, 3.0f, 1.0f), 0.0f);
    EXPECT_GE(MP_SubSharpenGain(30000, 0, 65535, 0.9f, 1.0f), 0.1f - 1e-6f);
}

TEST_F(DetailOperators, SharpenLeavesFlatAreasAndZeroStrength)
{
    const int w = 9, h = 7;
    const std::vector<uint16_t> flat = optest::imageOf({{30000, 20000, 10000}}, w, h);
    EXPECT_LE(worstDiff(runKernel("MP_calcPixelSharpen", flat, w, h, defaults("MP_calcPixelSharpen", w, h)), flat), 1);
    const std::vector<uint16_t> noise = optest::randomImage(w, h, 3);
    Params p = defaults("MP_calcPixelSharpen", w, h);
    p.p[kSharpenRowStrength][0] = 0.0f;
    std::vector<uint16_t> in = noise, out(noise.size());
    ASSERT_EQ(optest::runDriver("MP_calcPixelSharpen", w, h, in.data(), out.data(), &p), 0);
    EXPECT_LE(worstDiff(out, noise), 1);
}

// ---- Neon light and the gradient pair ------------------------------------------------

TEST_F(DetailOperators, NeonLightBlurSizeAndNeutralControls)
{
    EXPECT_EQ(MP_NeonLightBlurSize(100, 50, 0.025f), 2.0f);
    EXPECT_FLOAT_EQ(MP_NeonLightBlurSize(1000, 50, 0.125f), float(double(1000 * 0.125f) * 0.48) - 1.0f);
    const int w = 31, h = 17;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 4);
    Params p = defaults("MP_calcPixelNeonLight", w, h);
    p.p[kNeonRowStrength][0] = 0.0f;
    p.p[kNeonRowDarken][0] = 0.0f;  // D = 1
    EXPECT_LE(worstDiff(runKernel("MP_calcPixelNeonLight", src, w, h, p), src), 1);
}

TEST_F(DetailOperators, GradientPairOnAFlatImage)
{
    const int w = 23, h = 19;
    const std::vector<uint16_t> flat = optest::imageOf({{40000, 30000, 20000}}, w, h);
    // Sharpening: the weight is 0 everywhere, the source comes back bit-exact.
    EXPECT_TRUE(runKernel("MP_calcPixelGradientHDSharpen", flat, w, h,
                          defaults("MP_calcPixelGradientHDSharpen", w, h)) == flat);

    // Softening: weight 65535, so c = (trunc(0.75 * 16384) * 16383) >> 14 =
    // 12287 of the local-contrast image enters; the record comes back as it was.
    Params p = defaults("MP_calcPixelGradientSoften", w, h);
    std::vector<uint16_t> in = flat, out(flat.size());
    ASSERT_EQ(optest::run("MP_calcPixelGradientSoften", w, h, in.data(), out.data(), &p), 0);  // completes p
    Params before = p;
    std::vector<uint16_t> got(flat.size());
    ASSERT_EQ(MP_calcPixelGradientSoften(w, h, in.data(), got.data(), 6, 6, &p), 0);
    EXPECT_EQ(std::memcmp(&before, &p, sizeof(Params)), 0);

    Params lc = before;
    lc.p[kLocalContrastRowRadius][0] = 0.1f;
    lc.p[kLocalContrastRowStrength][0] = 0.0f;
    std::memcpy(lc.p[kLocalContrastRowMask], before.p[kGradientRowMask], sizeof lc.p[kLocalContrastRowMask]);
    std::memset(lc.p[kLocalContrastRowCombo], 0, sizeof lc.p[kLocalContrastRowCombo]);
    lc.p[kLocalContrastRowCombo][1] = 100.0f;
    std::memset(lc.p[kLocalContrastRowAreas], 0, sizeof lc.p[kLocalContrastRowAreas]);
    std::vector<uint16_t> contrast(flat.size());
    // The local contrast as the softening runs it: the record as it stands,
    // kernel widths for 50 rows.
    MP_RunOptions asGiven;
    asGiven.place = MP_RunPlace::CPU;
    asGiven.skipNeutral = false;
    asGiven.record = MP_RunRecord::AsGiven;
    asGiven.scaledWidths = 50;
    ASSERT_EQ(MP_RunKernel(KernelName::MP_calcPixelLocalContrast, w, h, in.data(), contrast.data(), 6, 6, &lc, -1,
                           0.0f, 0.0f, asGiven),
              0);
    for (size_t i = 0; i < flat.size(); ++i)
        ASSERT_EQ(got[i], (int64_t(contrast[i]) * 12287 + int64_t(flat[i]) * (16384 - 12287)) >> 14) << i;

    // An allocation that fails: -1, target and record untouched.
    uint16_t px[3] = {1, 2, 3}, tgt[3] = {7, 8, 9};
    Params huge = before;
    EXPECT_EQ(MP_calcPixelGradientSoften(1 << 30, 1 << 30, px, tgt, 6, 6, &huge), MP_OUTOFMEMORY);
    EXPECT_EQ(std::memcmp(&before, &huge, sizeof(Params)), 0);
    EXPECT_EQ(tgt[0], 7);
}

// ---- Detail restoration ---------------------------------------------------------------

TEST_F(DetailOperators, RecoverMovesDetailedPixelsToTheUnprocessedLuminance)
{
    // Processed: a black/white checkerboard with a grey 0.5 centre, so the
    // detail saturates (I = 1 at strength 1); unprocessed centre twice as
    // bright (L = 2); curve 1: 0.5 becomes 0.5 * 0.5 + 0.5 * 1.0 = 0.75.
    const int w = 9, h = 9, cx = 4, cy = 4;
    std::vector<uint16_t> processed(w * h * 3), original(w * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                processed[(y * w + x) * 3 + c] = original[(y * w + x) * 3 + c] = (x + y) % 2 ? 65535 : 0;
    for (int c = 0; c < 3; ++c) {
        processed[(cy * w + cx) * 3 + c] = 32768;
        original[(cy * w + cx) * 3 + c] = 65535;
    }
    Params p = defaults("MP_calcPixelDeNoiseRecover", w, h);
    p.p[kRecoverRowRadius][0] = 0.05f;  // r0 = 2: radius 1, every pixel
    p.p[kRecoverRowStrength][0] = 1.0f;
    flatCurve(p, kRecoverRowMask);
    const auto out = runKernel("MP_calcPixelDeNoiseRecover", original, w, h, p, &processed);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(out[(cy * w + cx) * 3 + c], 0.75 * 65535, 3);
    // Strength 0 returns the processed image through the conversion.
    p.p[kRecoverRowStrength][0] = 0.0f;
    EXPECT_LE(worstDiff(runKernel("MP_calcPixelDeNoiseRecover", original, w, h, p, &processed), processed), 1);
}

// ---- HD sharpeners ------------------------------------------------------------------

TEST_F(DetailOperators, HDOutputFormulaAndShapes)
{
    EXPECT_NEAR(MP_HDSharpenOutput(0.5f, 0.4f, 1.0f, true), 0.62f, 1e-6f);
    EXPECT_NEAR(MP_HDSharpenOutput(0.5f, 0.4f, 1.0f, false), 0.6f, 1e-6f);
    EXPECT_EQ(MP_HDSharpenOutput(0.5f, 0.4f, 0.0f, true), 0.5f);
    const struct { const char *k; float q; int K, L; } shapes[] = {
        {"MP_calcPixelHDLumSharpen", 0.0f, 1, 1},  {"MP_calcPixelHDLumSharpen", 0.223f, 2, 3},
        {"MP_calcPixelHDLumSharpen", 1.0f, 2, 10}, {"MP_calcPixelUHDLumSharpen", 0.0f, 2, 11},
        {"MP_calcPixelUHDLumSharpen", 0.5f, 2, 15}, {"MP_calcPixelUHDLumSharpen", 1.0f, 2, 20},
        {"MP_calcPixelHDSharpen", 0.223f, 2, 3},   {"MP_calcPixelSharpen", 0.5f, 0, 0}};
    for (const auto &s : shapes) {
        const MP_HDSharpenShape sh = MP_HDSharpenShapeOf(s.k, s.q);
        EXPECT_EQ(sh.patchRadius, s.K) << s.k << " " << s.q;
        EXPECT_EQ(sh.searchRadius, s.L) << s.k << " " << s.q;
    }
}

TEST_F(DetailOperators, MaskShownAtFullStrengthIsGrey)
{
    const int w = 40, h = 30;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 8);
    Params p = defaults("MP_calcPixelMaskHDLumSharpen", w, h);
    p.p[kMaskHDRowShow][0] = 1.0f;
    const auto out = runKernel("MP_calcPixelMaskHDLumSharpen", src, w, h, p);
    for (size_t i = 0; i < out.size(); i += 3) {
        ASSERT_EQ(out[i], out[i + 1]) << i / 3;
        ASSERT_EQ(out[i], out[i + 2]) << i / 3;
    }
}

class DetailPhoto : public DetailOperators
{
protected:
    void SetUp() override
    {
        DetailOperators::SetUp();
        if (!detailtest::loadOldHouse(src, w, h, 200, 150))
            GTEST_SKIP() << "test photograph not readable";
    }
    std::vector<uint16_t> src;
    int w = 0, h = 0;
};

TEST_F(DetailPhoto, RecoverBringsBackWhatDenoisingTook)
{
    Params dn = defaults("MP_calcPixelDeNoiseLumHD", w, h);
    dn.p[kLumHDRowSharpness][0] = 0.8f;
    const auto denoised = runKernel("MP_calcPixelDeNoiseLumHD", src, w, h, dn);
    const auto recovered =
        runKernel("MP_calcPixelDeNoiseRecover", src, w, h, defaults("MP_calcPixelDeNoiseRecover", w, h), &denoised);
    const double before = detailtest::meanAbsDiff(denoised, src), after = detailtest::meanAbsDiff(recovered, src);
    EXPECT_GT(before, 0.0);
    EXPECT_LT(after, before);
}

TEST_F(DetailPhoto, LuminanceSharpenIsTheDenoiseEstimatePushedAway)
{
    // Same rows, curve 1: DeNoiseLumHD writes the estimate e, HDLumSharpen
    // c0 + 1.2 (c0 - e); within 2 levels where that is not clamped (both
    // results truncated: the middle of each level is compared).
    Params p = defaults("MP_calcPixelHDLumSharpen", w, h);
    flatCurve(p, kHDSharpenRowMask);
    const auto est = runKernel("MP_calcPixelDeNoiseLumHD", src, w, h, p);
    const auto sharp = runKernel("MP_calcPixelHDLumSharpen", src, w, h, p);
    int checked = 0;
    for (size_t i = 0; i < src.size(); ++i) {
        const double c0 = double(float(src[i]) * MP_INV65535) * 65535.0;
        const double want = c0 + 1.2 * (c0 - (double(est[i]) + 0.5));
        if (want < 4.0 || want > 65531.0)
            continue;
        ++checked;
        ASSERT_NEAR(double(sharp[i]) + 0.5, want, 2.0) << i;
    }
    EXPECT_GT(checked, int(src.size() / 2));
}

TEST_F(DetailPhoto, InteriorShortcutMatchesTheGeneralPath)
{
    for (const char *k : {"MP_calcPixelHDSharpen", "MP_calcPixelHDLumSharpen", "MP_calcPixelUHDLumSharpen"}) {
        const Params p = defaults(k, w, h);
        MP_HDSharpenUseInteriorPath(true);
        const auto fast = runKernel(k, src, w, h, p);
        MP_HDSharpenUseInteriorPath(false);
        const auto general = runKernel(k, src, w, h, p);
        EXPECT_LE(worstDiff(fast, general), 1) << k;
    }
}

// The masked sharpening keeps its detail map in a target apart from the
// source and fills its planes alongside the mask; in place it takes the
// steps one after another. Every way gives the same bytes, with any thread
// count.
TEST_F(DetailPhoto, ThreadsAndInPlaceDoNotChangeTheHDResult)
{
    for (const char *k : {"MP_calcPixelHDLumSharpen", "MP_calcPixelMaskHDLumSharpen"}) {
        MP_SetThreadCountInternal(1);
        const auto one = runKernel(k, src, w, h, defaults(k, w, h));
        MP_SetThreadCountInternal(8);
        const auto eight = runKernel(k, src, w, h, defaults(k, w, h));
        std::vector<uint16_t> img = src;
        Params p = defaults(k, w, h);
        ASSERT_EQ(optest::run(k, w, h, img.data(), img.data(), &p), 0) << k;
        EXPECT_TRUE(one == eight) << k;
        EXPECT_TRUE(img == eight) << k;
    }
}

} // namespace
