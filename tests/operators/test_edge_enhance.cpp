// The edge enhancers, oil paint and image bloom by kernel name: flat images,
// empty windows, the controls that switch an effect off, ColorEnhance's hue
// gate, oil paint's brightness decision, bloom's glow of a black pixel, and
// runs that must not depend on the spatial weights an earlier run left.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "engine/setting_guard.h"
#include "operators/detail/edge_enhance.h"
#include "operators/detail/image_bloom.h"
#include "operators/detail/oil_paint.h"
#include "tests/operators/operator_test_support.h"
#include "tests/support/catalogue_defaults.h"

namespace {

const char *const kEnhance = "MP_calcPixelEnhance";
const char *const kColorEnhance = "MP_calcPixelColorEnhance";
const char *const kArtwork = "MP_calcPixelArtworkEnhance";
const char *const kOilpaint = "MP_calcPixelOilpaint";
const char *const kBloom = "MP_calcPixelImageBloom";
const char *const kAll[] = {kEnhance, kColorEnhance, kArtwork, kOilpaint, kBloom};
// Every operator of the family keeps its radius in the first row.
constexpr int kRadiusRow = kEnhanceRowRadius;
static_assert(int(kColorEnhanceRowRadius) == kRadiusRow && int(kArtworkEnhanceRowRadius) == kRadiusRow &&
                  int(kOilpaintRowRadius) == kRadiusRow && int(kBloomRowRadius) == kRadiusRow,
              "radius rows");

Params defaults(const char *kernel, int w, int h)
{
    static const std::vector<catalogue::Entry> entries = catalogue::load();
    Params p = optest::makeRecord(w, h);
    if (const catalogue::Entry *e = catalogue::find(entries, kernel))
        catalogue::fillDefaults(*e, &p);
    return p;
}

void flatCurve(Params &p, int row, float y)
{
    for (int k = 0; k < 6; ++k) {
        p.p[row][2 * k] = float(k) / 5.0f;
        p.p[row][2 * k + 1] = y;
    }
}

std::vector<uint16_t> runOn(const char *kernel, const std::vector<uint16_t> &src, int w, int h, Params p,
                            int *status = nullptr)
{
    std::vector<uint16_t> in = src, out(src.size(), 0xABCD);
    const int s = optest::runDriver(kernel, w, h, in.data(), out.data(), &p);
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

class EdgeEnhance : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { MP_UI_Init("", 8); }
    void SetUp() override { MP_UI_SetUnitKernelMultiplier(1.0f); }
    void TearDown() override { MP_UI_SetUnitKernelMultiplier(1.0f); }
    optest::KernelFixture fixture{8};
};

TEST_F(EdgeEnhance, CatalogueEntriesLoadWithTheirDefaults)
{
    static const std::vector<catalogue::Entry> entries = catalogue::load();
    for (const char *k : kAll)
        EXPECT_NE(catalogue::find(entries, k), nullptr) << k;
    const Params p = defaults(kBloom, 4, 4);
    EXPECT_FLOAT_EQ(p.p[kBloomRowTemperature][0], 0.387097f);
    EXPECT_FLOAT_EQ(defaults(kEnhance, 4, 4).p[kEnhanceRowRadius][0], 0.7f);
    EXPECT_FLOAT_EQ(defaults(kOilpaint, 4, 4).p[kOilpaintRowRadius][0], 0.25f);
}

TEST_F(EdgeEnhance, FlatImagesStayFlat)
{
    // L = 0 for the enhancers, the window mean for oil paint; bloom at
    // strength 0 keeps every colour.
    const int w = 23, h = 19;
    const std::vector<uint16_t> src = optest::imageOf({{30000, 20000, 10000}}, w, h);
    for (const char *k : kAll) {
        Params p = defaults(k, w, h);
        if (k == kBloom)
            p.p[kBloomRowStrength][0] = 0.0f;
        int status = -9;
        const std::vector<uint16_t> out = runOn(k, src, w, h, p, &status);
        EXPECT_EQ(status, 0) << k;
        EXPECT_LE(worstDiff(out, src), 1) << k;
    }
}

// ArtworkEnhance pushes a pixel away from its window's mean: where the window
// is flat, or a ramp symmetric about the pixel, the mean is the pixel itself
// and nothing may move (a mean a hair below the level used to darken such
// areas by up to 6 %). The ramp is checked away from the borders, where the
// window is one-sided.
TEST_F(EdgeEnhance, ArtworkKeepsFlatAreasAndRamps)
{
    const int w = 48, h = 20, radius = 4;
    std::vector<std::vector<uint16_t>> images;
    for (uint16_t v : {uint16_t(0), uint16_t(1000), uint16_t(21845), uint16_t(40000), uint16_t(65535)})
        images.push_back(optest::imageOf({{v, v, v}}, w, h));
    std::vector<uint16_t> ramp(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                ramp[(size_t(y) * w + x) * 3 + c] = uint16_t(6000 + 1100 * x);
    images.push_back(ramp);
    for (float detail : {0.0f, 0.5f, 1.0f}) {
        for (size_t n = 0; n < images.size(); ++n) {
            SCOPED_TRACE(testing::Message() << "detail " << detail << " image " << n);
            Params p = defaults(kArtwork, w, h);
            p.p[kArtworkEnhanceRowRadius][0] = float(radius) / 500.0f;
            p.p[kArtworkEnhanceRowDetail][0] = detail;
            int status = -9;
            const bool isRamp = n + 1 == images.size();
            // At full detail the power is nearly a sign: the one-level roundings
            // of the ramp's luminance plane alone move it by a few levels.
            if (isRamp && detail > 0.5f)
                continue;
            const std::vector<uint16_t> &src = images[n];
            const std::vector<uint16_t> out = runOn(kArtwork, src, w, h, p, &status);
            ASSERT_EQ(status, 0);
            const int margin = isRamp ? radius + 1 : 0;
            int worst = 0;
            for (int y = 0; y < h; ++y)
                for (int x = margin; x < w - margin; ++x)
                    for (int c = 0; c < 3; ++c) {
                        const size_t i = (size_t(y) * w + x) * 3 + c;
                        worst = std::max(worst, std::abs(int(out[i]) - int(src[i])));
                    }
            EXPECT_LE(worst, 1);
        }
    }
}

TEST_F(EdgeEnhance, EmptyWindowsKeepTheSourcePixel)
{
    // 1 x 300 at the defaults: no half-width is a multiple of the loop step,
    // so no column is visited and every pixel keeps its exact value.
    const int w = 1, h = 300;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 5);
    for (const char *k : kAll) {
        const std::vector<uint16_t> out = runOn(k, src, w, h, defaults(k, w, h));
        EXPECT_EQ(out, src) << k;
    }
}

TEST_F(EdgeEnhance, ControlsThatSwitchTheEffectOff)
{
    const int w = 41, h = 29;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 11);
    struct Case
    {
        const char *what;
        const char *kernel;
        void (*set)(Params &);
    };
    const Case cases[] = {
        {"Enhance, macro detail 0", kEnhance, [](Params &p) { p.p[kEnhanceRowMacro][0] = 0.0f; }},
        {"Enhance, mask curve 0", kEnhance, [](Params &p) { flatCurve(p, kEnhanceRowMask, 0.0f); }},
        {"Bloom, strength 0", kBloom, [](Params &p) { p.p[kBloomRowStrength][0] = 0.0f; }},
        {"Bloom, mask curve 0", kBloom, [](Params &p) { flatCurve(p, kBloomRowMask, 0.0f); }},
    };
    for (const Case &c : cases) {
        Params p = defaults(c.kernel, w, h);
        c.set(p);
        EXPECT_LE(worstDiff(runOn(c.kernel, src, w, h, p), src), 1) << c.what;
        // The defaults do change the image.
        EXPECT_GT(worstDiff(runOn(c.kernel, src, w, h, defaults(c.kernel, w, h)), src), 1) << c.what;
    }
}

TEST_F(EdgeEnhance, ColorEnhanceLeavesHuesFarFromItsTintAlone)
{
    // A red tint and a textured image of greens and blues: every hue distance
    // is above 0.2745, so every pixel keeps its exact value; a reddish
    // texture is changed.
    const int w = 33, h = 21;
    std::vector<uint16_t> cool = optest::randomImage(w, h, 8), warm = cool;
    for (size_t i = 0; i < cool.size(); i += 3) {
        cool[i] = uint16_t(cool[i] / 16);
        warm[i] = uint16_t(40000 + warm[i] / 4);
        warm[i + 1] = uint16_t(warm[i + 1] / 16);
        warm[i + 2] = uint16_t(warm[i + 2] / 16);
    }
    Params p = defaults(kColorEnhance, w, h);
    p.p[kColorEnhanceRowTint][2] = 1.0f;
    p.p[kColorEnhanceRowTint][3] = 0.0f;
    p.p[kColorEnhanceRowTint][4] = 0.0f;
    EXPECT_EQ(runOn(kColorEnhance, cool, w, h, p), cool);
    EXPECT_GT(worstDiff(runOn(kColorEnhance, warm, w, h, p), warm), 1);
}

TEST_F(EdgeEnhance, OilpaintReplacesOnlyPixelsAtTheEdgeOfTheirWindowsRange)
{
    // A 5 x 5 image at radius 0 (r = 1, step 1). The centre is brighter
    // than all its neighbours: it takes the mean. A centre in the middle of
    // the range keeps its colour.
    const int w = 5, h = 5;
    std::vector<uint16_t> src(size_t(w) * h * 3);
    for (int i = 0; i < w * h; ++i)
        for (int c = 0; c < 3; ++c)
            src[size_t(i) * 3 + c] = uint16_t(1000 * (i % 7) + 5000);
    const size_t centre = (size_t(2) * w + 2) * 3;
    Params p = defaults(kOilpaint, w, h);
    p.p[kOilpaintRowRadius][0] = 0.0f;
    std::vector<uint16_t> bright = src;
    for (int c = 0; c < 3; ++c)
        bright[centre + c] = 60000;
    const std::vector<uint16_t> out = runOn(kOilpaint, bright, w, h, p);
    EXPECT_LT(out[centre], 20000);
    EXPECT_GT(out[centre], 5000);
    // Centre 8000 among 5000..11000 neighbours: about half of them darker.
    std::vector<uint16_t> middle = src;
    for (int c = 0; c < 3; ++c)
        middle[centre + c] = 8000;
    const std::vector<uint16_t> kept = runOn(kOilpaint, middle, w, h, p);
    EXPECT_EQ(kept[centre], 8000);
}

TEST_F(EdgeEnhance, BloomMakesABlackPixelGlowWithItsSurroundings)
{
    const int w = 15, h = 15;
    std::vector<uint16_t> src = optest::imageOf({{40000, 40000, 40000}}, w, h);
    const size_t centre = (size_t(7) * w + 7) * 3;
    src[centre] = src[centre + 1] = src[centre + 2] = 0;
    Params p = defaults(kBloom, w, h);
    p.p[kBloomRowRadius][0] = 0.01f;  // r = 5: every window position lies in the image
    flatCurve(p, kBloomRowMask, 1.0f);
    const std::vector<uint16_t> out = runOn(kBloom, src, w, h, p);
    EXPECT_GT(out[centre + 1], 5000);  // b = the mean luminance of the window
    p.p[kBloomRowStrength][0] = 0.0f;
    EXPECT_EQ(runOn(kBloom, src, w, h, p)[centre + 1], 0);
}

TEST_F(EdgeEnhance, RunsDoNotDependOnSpatialWeightsAnEarlierRunLeft)
{
    // Enhance at radius 0.7 trims r to a multiple of its step while lx comes
    // from the untrimmed radius: the columns past r must be filled by this
    // run. In between, runs with other factors (flat weights) and radii
    // overwrite the shared table.
    const int w = 420, h = 7;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 21);
    for (const char *k : {kEnhance, kColorEnhance, kArtwork, kBloom}) {
        SCOPED_TRACE(k);
        const Params p = defaults(k, w, h);
        const std::vector<uint16_t> first = runOn(k, src, w, h, p);
        for (const char *other : {kArtwork, kEnhance, kBloom}) {
            Params q = defaults(other, w, h);
            q.p[kRadiusRow][0] = other == k ? 0.1f : 1.0f;
            runOn(other, src, w, h, q);
            EXPECT_EQ(runOn(k, src, w, h, p), first) << "after " << other;
        }
    }
}

TEST_F(EdgeEnhance, PanoramaModeWrapsTheWindowAcrossTheEdges)
{
    // A bright right edge changes the left edge only with the wrap (bloom
    // changes flat areas too, so the left edge is compared with the middle).
    const int w = 60, h = 9;
    std::vector<uint16_t> src = optest::imageOf({{20000, 20000, 20000}}, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = w - 4; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                src[(size_t(y) * w + x) * 3 + c] = 50000;
    for (const char *k : {kEnhance, kArtwork, kOilpaint, kBloom}) {
        Params p = defaults(k, w, h);
        p.p[kRadiusRow][0] = 0.02f;  // r = 10
        std::vector<uint16_t> edge[2];
        for (const int pano : {0, 1}) {
            MP_SettingGuard guard(MP_UI_GetPanoramaMode, MP_UI_SetPanoramaMode, pano);
            edge[pano] = runOn(k, src, w, h, p);
        }
        // Without the wrap the left edge looks like the flat middle.
        const size_t left = size_t(4) * w * 3, middle = (size_t(4) * w + 20) * 3;
        EXPECT_EQ(edge[0][left], edge[0][middle]) << k;
        EXPECT_GT(std::abs(int(edge[1][left]) - int(edge[0][left])), 1) << k;
    }
}

} // namespace
