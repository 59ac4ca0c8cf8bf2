// Light and shadow: the clip levels, the highlight and shadow curves, the
// variant with caller-owned buffers, and the channel-sum keeping colouring of
// highlights and shadows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "engine/kernel_properties.h"
#include "operators/tone/light_shadow.h"
#include "tests/operators/layer_checks.h"
#include "tests/operators/operator_test_support.h"
#include "tests/operators/tone_run_checks.h"

namespace {

const char *const kLS = "MP_calcPixelLightShadow";
const char *const kCLS = "MP_calcPixelColorLightShadow";

class LightShadowTest : public ::testing::Test
{
protected:
    optest::KernelFixture fixture{4};
};

// Catalogue defaults: no clipping, both curves neutral, plain blend.
void lsDefaults(Params &p)
{
    p.p[kLightShadowRowHighlightClip][0] = 1.0f;
    p.p[kLightShadowRowShadowClip][0] = 0.0f;
    p.p[kLightShadowRowHighlights][0] = 0.5f;
    p.p[kLightShadowRowShadows][0] = 0.5f;
    tonetest::setCombo(p, kLightShadowRowCombo, 0.0f, 100.0f);
}

void clsDefaults(Params &p)
{
    p.p[kColorLightShadowRowHighlights][0] = 0.5f;
    p.p[kColorLightShadowRowShadows][0] = 0.5f;
    tonetest::setCombo(p, kColorLightShadowRowCombo, 0.0f, 100.0f);
}

using tonetest::runControlled;

std::vector<uint16_t> grey(uint16_t v, int n = 1)
{
    return optest::imageOf({{v, v, v}}, n, 1);
}

// Luminance 0..1 with the weights of optest::makeRecord.
double lum(const uint16_t *px)
{
    return (0.2125 * px[0] + 0.7154 * px[1] + 0.0721 * px[2]) / 65535.0;
}

TEST_F(LightShadowTest, DefaultsAreSkippedByTheRunEntryButLiftBlack)
{
    Params p = optest::makeRecord(4, 4);
    lsDefaults(p);
    EXPECT_EQ(MP_UI_KernelHasEffect(kLS, &p), 0);
    // Any control off its neutral value makes it run.
    for (int row : {0, 1, 2, 3}) {
        Params q = p;
        q.p[row][0] = row == 0 ? 0.9f : (row == 1 ? 0.1f : 0.6f);
        EXPECT_EQ(MP_UI_KernelHasEffect(kLS, &q), 1) << row;
    }
    // Through the entry the target keeps its values.
    std::vector<uint16_t> in = grey(0, 3), out(in.size(), 7);
    EXPECT_EQ(optest::run(kLS, 3, 1, in.data(), out.data(), &p), 0);
    EXPECT_EQ(out, std::vector<uint16_t>(in.size(), 7));
    // Called directly, the shadow table 0.999 x + 0.001 lifts black to
    // trunc(0.5 * 0.001 * 65535) = 32; brighter pixels rise by less.
    const std::vector<uint16_t> black = runControlled(kLS, grey(0, 3), 3, 1, lsDefaults);
    EXPECT_EQ(black, grey(32, 3));
    const struct { uint16_t level; int most; } cases[] = {{1000, 32}, {20000, 20}, {50000, 4}, {65000, 1}};
    for (const auto &c : cases) {
        const std::vector<uint16_t> out = runControlled(kLS, grey(c.level), 1, 1, lsDefaults);
        for (int k = 0; k < 3; ++k) {
            EXPECT_GE(out[k] + 1, c.level) << c.level;
            EXPECT_LE(out[k], c.level + c.most) << c.level;
        }
    }
}

TEST_F(LightShadowTest, ClipLevels)
{
    // "Lichter abschneiden" 0 scales every pixel brighter than 0.5 down to
    // luminance 0.5 (keeping its colour ratios); "Schatten abschneiden" 1
    // makes every pixel darker than 0.5 black, which the shadow curve then
    // lifts by t * S[0] with t = (1 - lum) / 2.
    const std::vector<uint16_t> bright = {60000, 60000, 60000, 65535, 40000, 20000};
    const std::vector<uint16_t> clippedHigh = runControlled(kLS, bright, 2, 1, [](Params &p) {
        lsDefaults(p);
        p.p[kLightShadowRowHighlightClip][0] = 0.0f;
    });
    for (int px = 0; px < 2; ++px) {
        EXPECT_NEAR(lum(&clippedHigh[3 * px]), 0.5, 0.0005) << px;
        const double ratio = double(bright[3 * px + 2]) / bright[3 * px];
        EXPECT_NEAR(double(clippedHigh[3 * px + 2]) / clippedHigh[3 * px], ratio, 0.002) << px;
    }

    const std::vector<uint16_t> dark = {20000, 20000, 20000, 5000, 30000, 1000, 40000, 40000, 40000};
    const std::vector<uint16_t> clippedLow = runControlled(kLS, dark, 3, 1, [](Params &p) {
        lsDefaults(p);
        p.p[kLightShadowRowShadowClip][0] = 1.0f;
    });
    for (int px = 0; px < 2; ++px) {
        const int lifted = int((1.0 - lum(&dark[3 * px])) * 0.5 * 0.001 * 65535.0);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(clippedLow[3 * px + k], lifted, 1) << px;
    }
    // Luminance above 0.5 is not clipped.
    for (int k = 6; k < 9; ++k) {
        EXPECT_GE(clippedLow[k], 40000);
        EXPECT_LE(clippedLow[k], 40020);
    }
}

TEST_F(LightShadowTest, HighlightAndShadowCurves)
{
    // Each curve acts by the pixel's luminance: highlights by lum^2, shadows by
    // (1 - lum) / 2. "heller" (1) brightens, "dunkler" (0) darkens.
    const struct { int row; float value; uint16_t level; int lo, hi; } cases[] = {
        {2, 1.0f, 50000, 58000, 60000},  // x^0.0025 on a bright pixel
        {2, 0.0f, 50000, 33500, 35500},  // x^3.8025
        {2, 1.0f, 3000, 3000, 3200},     // hardly reaches a dark pixel
        {2, 0.0f, 3000, 2950, 3040},  // about the shadow lift of the defaults
        {3, 1.0f, 3000, 27500, 29500},   // (0.999 x + 0.001)^0.05 on a dark pixel
        {3, 0.0f, 3000, 1550, 1750},     // (0.999 x + 0.001)^1.95
        {3, 1.0f, 62000, 62000, 62400},  // hardly reaches a bright pixel
    };
    for (const auto &c : cases) {
        const std::vector<uint16_t> out = runControlled(kLS, grey(c.level), 1, 1, [&](Params &p) {
            lsDefaults(p);
            p.p[c.row][0] = c.value;
        });
        for (int k = 0; k < 3; ++k) {
            EXPECT_GE(out[k], c.lo) << "row " << c.row << " = " << c.value << ", level " << c.level;
            EXPECT_LE(out[k], c.hi) << "row " << c.row << " = " << c.value << ", level " << c.level;
        }
    }
}

TEST_F(LightShadowTest, WithBuffersDoesNotClip)
{
    const int w = 13, h = 9;
    std::vector<uint16_t> src = optest::randomImage(w, h);
    for (uint16_t &v : src)
        v = uint16_t(v % 60001);  // no pixel of luminance 1: the clip test lum > 1 never fires
    const auto clipping = [](Params &p) {
        lsDefaults(p);
        p.p[kLightShadowRowHighlightClip][0] = 0.0f;
        p.p[kLightShadowRowShadowClip][0] = 1.0f;
        p.p[kLightShadowRowHighlights][0] = 0.3f;
        p.p[kLightShadowRowShadows][0] = 0.8f;
    };
    uint16_t scratch1 = 0x1111, scratch2 = 0x2222;
    for (float opacity : {100.0f, 60.0f}) {
        Params p = optest::makeRecord(w, h);
        clipping(p);
        p.p[kLightShadowRowCombo][1] = opacity;
        std::vector<uint16_t> in = src, out(src.size(), 0);
        ASSERT_EQ(MP_calcPixelLightShadow_WithBuffers(w, h, in.data(), out.data(), 6, 6, &p, &scratch1, &scratch2), 0);
        const std::vector<uint16_t> clipped = runControlled(kLS, src, w, h, [&](Params &q) {
            clipping(q);
            q.p[kLightShadowRowCombo][1] = opacity;
        });
        const std::vector<uint16_t> unclipped = runControlled(kLS, src, w, h, [&](Params &q) {
            clipping(q);
            q.p[kLightShadowRowHighlightClip][0] = 1.0f;
            q.p[kLightShadowRowShadowClip][0] = 0.0f;
            q.p[kLightShadowRowCombo][1] = opacity;
        });
        EXPECT_NE(out, clipped) << opacity;
        EXPECT_EQ(out, unclipped) << opacity;
    }
    // The scratch memory is only tested for null, never touched.
    EXPECT_EQ(scratch1, 0x1111);
    EXPECT_EQ(scratch2, 0x2222);
}

TEST_F(LightShadowTest, WithBuffersNullScratchWritesNothing)
{
    const int w = 5, h = 3;
    std::vector<uint16_t> src = optest::randomImage(w, h);
    uint16_t scratch = 0;
    const struct { uint16_t *a, *b; } cases[] = {{nullptr, &scratch}, {&scratch, nullptr}, {nullptr, nullptr}};
    for (const auto &c : cases) {
        Params p = optest::makeRecord(w, h);
        lsDefaults(p);
        p.p[kLightShadowRowHighlights][0] = 0.9f;
        std::vector<uint16_t> out(src.size(), 0xABCD);
        EXPECT_EQ(MP_calcPixelLightShadow_WithBuffers(w, h, src.data(), out.data(), 6, 6, &p, c.a, c.b), 0);
        EXPECT_EQ(out, std::vector<uint16_t>(src.size(), 0xABCD));
    }
}

TEST_F(LightShadowTest, WithBuffersStableAcrossSizesThreadsAndInPlace)
{
    uint16_t scratch1 = 0, scratch2 = 0;
    const int sizes[][2] = {{1, 1}, {2, 3}, {1, 41}, {41, 1}, {67, 257}};
    for (const auto &sz : sizes) {
        const int w = sz[0], h = sz[1];
        const std::vector<uint16_t> src = optest::randomImage(w, h, uint32_t(w * 31 + h));
        std::vector<std::vector<uint16_t>> results;
        for (int variant = 0; variant < 3; ++variant) {
            MP_SetThreadCountInternal(variant == 0 ? 1 : 8);
            Params p = optest::makeRecord(w, h);
            lsDefaults(p);
            p.p[kLightShadowRowHighlights][0] = 0.2f;
            p.p[kLightShadowRowShadows][0] = 0.9f;
            std::vector<uint16_t> in = src, out(src.size(), 0);
            uint16_t *dst = variant == 2 ? in.data() : out.data();
            EXPECT_EQ(MP_calcPixelLightShadow_WithBuffers(w, h, in.data(), dst, 6, 6, &p, &scratch1, &scratch2), 0);
            results.push_back(variant == 2 ? in : out);
        }
        MP_SetThreadCountInternal(4);
        EXPECT_EQ(results[0], results[1]) << w << "x" << h;
        EXPECT_EQ(results[1], results[2]) << w << "x" << h;
    }
}

TEST_F(LightShadowTest, ColorLightShadowKeepsGreyAndTheChannelSum)
{
    // All three table values of a grey pixel are equal and rescaled to its
    // channel sum: the grey comes back (up to rounding), whatever the sliders.
    std::vector<uint16_t> ramp;
    for (int v = 0; v < 65536; v += 257)
        for (int k = 0; k < 3; ++k)
            ramp.push_back(uint16_t(v));
    const int n = int(ramp.size() / 3);
    const float settings[][2] = {{0.0f, 0.0f}, {0.5f, 0.5f}, {1.0f, 0.2f}, {0.3f, 1.0f}};
    for (const auto &s : settings) {
        const std::vector<uint16_t> out = runControlled(kCLS, ramp, n, 1, [&](Params &p) {
            clsDefaults(p);
            p.p[kColorLightShadowRowHighlights][0] = s[0];
            p.p[kColorLightShadowRowShadows][0] = s[1];
        });
        tonetest::expectNear(out, ramp, 1, "grey ramp");
    }

    // Coloured pixels that no channel clamps: the sum of the channels stays.
    const std::vector<uint16_t> colours = {8000,  2000,  1000,  30000, 20000, 12000,
                                           40000, 34000, 30000, 20000, 30000, 26000};
    for (const auto &s : settings) {
        const std::vector<uint16_t> out = runControlled(kCLS, colours, 4, 1, [&](Params &p) {
            clsDefaults(p);
            p.p[kColorLightShadowRowHighlights][0] = s[0];
            p.p[kColorLightShadowRowShadows][0] = s[1];
        });
        for (int px = 0; px < 4; ++px) {
            const int before = colours[3 * px] + colours[3 * px + 1] + colours[3 * px + 2];
            const int after = out[3 * px] + out[3 * px + 1] + out[3 * px + 2];
            EXPECT_NEAR(after, before, 4) << "pixel " << px << " sliders " << s[0] << ", " << s[1];
        }
    }
}

TEST_F(LightShadowTest, ColorLightShadowSlidersMoveSaturation)
{
    const auto spread = [](const uint16_t *px) {
        return std::max({px[0], px[1], px[2]}) - std::min({px[0], px[1], px[2]});
    };
    // Dark pixel: shadow side, weight about 0.9. Bright pixel: highlight side.
    const std::vector<uint16_t> px = {8000, 2000, 1000, 65000, 56000, 50000};
    const struct { float high, shadow; int pixel; double lo, hi; } cases[] = {
        {0.5f, 0.0f, 0, 0.0, 0.25},   // shadows towards the channel mean
        {0.5f, 1.0f, 0, 1.3, 10.0},   // shadows more saturated
        {0.0f, 0.5f, 1, 0.0, 0.4},    // highlights towards the channel mean (weight about 0.75)
        {1.0f, 0.5f, 1, 1.3, 10.0},   // highlights more saturated
        {0.0f, 0.5f, 0, 0.9, 1.5},    // the highlight slider leaves shadows alone
        {0.5f, 0.0f, 1, 0.9, 1.5},    // and the shadow slider highlights
    };
    for (const auto &c : cases) {
        const std::vector<uint16_t> out = runControlled(kCLS, px, 2, 1, [&](Params &p) {
            clsDefaults(p);
            p.p[kColorLightShadowRowHighlights][0] = c.high;
            p.p[kColorLightShadowRowShadows][0] = c.shadow;
        });
        const std::vector<uint16_t> base = runControlled(kCLS, px, 2, 1, clsDefaults);
        const double ratio = double(spread(&out[3 * c.pixel])) / spread(&base[3 * c.pixel]);
        EXPECT_GE(ratio, c.lo) << c.high << " " << c.shadow << " pixel " << c.pixel;
        EXPECT_LE(ratio, c.hi) << c.high << " " << c.shadow << " pixel " << c.pixel;
    }
}

TEST_F(LightShadowTest, ColorLightShadowAtMidGreyLuminanceHardlyChanges)
{
    // Integer luminance 32767: the weight 2 (Y / 65535 - 0.5) is about 0.
    const std::vector<uint16_t> px = {50000, 26924, 40000};
    const std::vector<uint16_t> out = runControlled(kCLS, px, 1, 1, [](Params &p) {
        clsDefaults(p);
        p.p[kColorLightShadowRowHighlights][0] = 0.0f;
        p.p[kColorLightShadowRowShadows][0] = 0.0f;
    });
    tonetest::expectNear(out, px, 1, "mid-grey luminance");
}

TEST_F(LightShadowTest, ColorLightShadowDefaultsSkippedButNotNeutral)
{
    Params p = optest::makeRecord(4, 4);
    clsDefaults(p);
    EXPECT_EQ(MP_UI_KernelHasEffect(kCLS, &p), 0);
    Params q = p;
    q.p[kColorLightShadowRowCombo][0] = 1.0f;  // a blend mode
    EXPECT_EQ(MP_UI_KernelHasEffect(kCLS, &q), 1);
    // The driver applies e = 1.3 on both sides at these positions.
    const std::vector<uint16_t> src = {8000, 2000, 1000, 65000, 56000, 50000};
    const std::vector<uint16_t> out = runControlled(kCLS, src, 2, 1, clsDefaults);
    int changed = 0;
    for (size_t i = 0; i < src.size(); ++i)
        changed += std::abs(int(out[i]) - int(src[i])) > 1;
    EXPECT_GT(changed, 0);
}

TEST_F(LightShadowTest, LuminanceWeightsAboveOneStayInTheTables)
{
    // Weights that sum to 3 push the luminance to 3: the table indices stay in
    // the tables and every sample stays defined.
    const std::vector<uint16_t> src = optest::randomImage(16, 4);
    for (const char *k : {kLS, kCLS}) {
        for (float opacity : {100.0f, 70.0f}) {
            Params p = optest::makeRecord(16, 4);
            if (k == kLS) {
                lsDefaults(p);
                p.p[kLightShadowRowHighlights][0] = 0.2f;
                p.p[kLightShadowRowCombo][1] = opacity;
            } else {
                clsDefaults(p);
                p.p[kColorLightShadowRowCombo][1] = opacity;
            }
            p.lumr = p.lumg = p.lumb = 1.0f;
            std::vector<uint16_t> in = src, out(src.size());
            EXPECT_EQ(optest::run(k, 16, 4, in.data(), out.data(), &p), 0) << k;
        }
    }
}

TEST_F(LightShadowTest, BlendAndAreas)
{
    layertest::expectLayerComposition({kLS, kLightShadowRowCombo, [](Params &p) {
                                           lsDefaults(p);
                                           p.p[kLightShadowRowHighlightClip][0] = 0.3f;
                                           p.p[kLightShadowRowHighlights][0] = 0.1f;
                                           p.p[kLightShadowRowShadows][0] = 0.8f;
                                       }});
    layertest::expectLayerComposition({kCLS, kColorLightShadowRowCombo, [](Params &p) {
                                           p.p[kColorLightShadowRowHighlights][0] = 0.9f;
                                           p.p[kColorLightShadowRowShadows][0] = 0.1f;
                                       }});
}

} // namespace
