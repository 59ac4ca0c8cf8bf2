// Focus, tilt-shift, bokeh and lightning by kernel name: neutral and known
// settings, borders and tiny images, and the edge cases of their controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "engine/control_defaults.h"
#include "engine/engine_buffers.h"
#include "engine/pixel_math.h"
#include "engine/pixel_sampling.h"
#include "engine/resampling.h"
#include "operators/detail/bokeh.h"
#include "operators/detail/focus_blur.h"
#include "operators/colour/lightning.h"
#include "tests/operators/operator_test_support.h"
#include "tests/operators/sweep_controls.h"
#include "tests/operators/tone_run_checks.h"

namespace {

int runStatus(const char *kernel, const std::vector<uint16_t> &img, std::vector<uint16_t> *out, int w, int h,
              Params p)
{
    *out = std::vector<uint16_t>(img.size(), 0xABCD);
    std::vector<uint16_t> src = img;
    return optest::runDriver(kernel, w, h, src.data(), out->data(), &p);
}

std::vector<uint16_t> runOn(const char *kernel, const std::vector<uint16_t> &img, int w, int h, Params p)
{
    std::vector<uint16_t> out;
    EXPECT_EQ(runStatus(kernel, img, &out, w, h, p), 0);
    return out;
}

int maxDiff(const std::vector<uint16_t> &a, const std::vector<uint16_t> &b)
{
    int m = 0;
    for (size_t i = 0; i < a.size(); ++i)
        m = std::max(m, std::abs(int(a[i]) - int(b[i])));
    return m;
}

double meanDiff(const std::vector<uint16_t> &a, const std::vector<uint16_t> &b)
{
    double s = 0.0;
    for (size_t i = 0; i < a.size(); ++i)
        s += std::abs(int(a[i]) - int(b[i]));
    return s / double(a.size());
}

// A grey per pixel (r = g = b), random levels.
std::vector<uint16_t> randomGreys(int w, int h, uint32_t seed)
{
    std::vector<uint16_t> img = optest::randomImage(w, h, seed);
    for (size_t i = 0; i < img.size(); i += 3)
        img[i + 1] = img[i + 2] = img[i];
    return img;
}

// ---- Focus ------------------------------------------------------------------------

Params focus(int w, int h, float softness, float radius, float cx, float cy)
{
    Params p = optest::makeRecord(w, h);
    p.p[kFocusBlurRowSoftness][0] = softness;
    p.p[kFocusBlurRowRadius][0] = radius;
    p.p[kFocusBlurRowCentre][0] = cx;
    p.p[kFocusBlurRowCentre][1] = cy;
    tonetest::setCombo(p, kFocusBlurRowBlend, 0.0f, 100.0f);
    return p;
}

TEST(Focus, Cases)
{
    optest::KernelFixture fixture{4};
    tonetest::ensureEngineTables();
    const int w = 31, h = 21;
    const std::vector<uint16_t> img = optest::randomImage(w, h, 5);
    // The centre pixel is seen straight down: alpha = 1, it keeps its source.
    const int cx = 12, cy = 7;
    for (float radius : {0.0f, 0.5f, 1.0f}) {
        const std::vector<uint16_t> out =
            runOn("MP_calcPixelFocus", img, w, h, focus(w, h, 0.75f, radius, float(cx) / w, float(cy) / h));
        const size_t i = (size_t(cy) * w + cx) * 3;
        EXPECT_TRUE(std::equal(img.begin() + i, img.begin() + i + 3, out.begin() + i)) << radius;
    }
    // "Radius" 0 blurs almost everything, "Radius" 1 keeps most of it sharp.
    const double wide = meanDiff(img, runOn("MP_calcPixelFocus", img, w, h, focus(w, h, 0.75f, 0.0f, 0.5f, 0.5f)));
    const double sharp = meanDiff(img, runOn("MP_calcPixelFocus", img, w, h, focus(w, h, 0.75f, 1.0f, 0.5f, 0.5f)));
    EXPECT_GT(wide, 5000.0);
    EXPECT_LT(sharp, wide / 4.0);
    // A flat image stays flat (a mean of equal colours); also at the
    // smallest kernel, on one pixel and on one row.
    for (const auto &sz : {std::pair<int, int>{w, h}, {1, 1}, {17, 1}, {1, 9}}) {
        const std::vector<uint16_t> flat = optest::imageOf({{30000, 20000, 9000}}, sz.first, sz.second);
        for (float soft : {0.0f, 0.75f})
            EXPECT_LE(maxDiff(flat, runOn("MP_calcPixelFocus", flat, sz.first, sz.second,
                                          focus(sz.first, sz.second, soft, 0.0f, 0.3f, 0.6f))),
                      1);
    }
}

TEST(Focus, OutsideItsAreaThePixelIsTheSource)
{
    optest::KernelFixture fixture{4};
    tonetest::ensureEngineTables();
    const int w = 40, h = 30;
    const std::vector<uint16_t> img = optest::randomImage(w, h, 6);
    Params p = focus(w, h, 0.75f, 0.0f, 0.5f, 0.5f);
    tonetest::setArea(p, kFocusBlurRowAreas, 1.0f, 0.1f, 0.1f, 0.2f, 0.2f);
    const std::vector<uint16_t> out = runOn("MP_calcPixelFocus", img, w, h, p);
    const size_t far = (size_t(h - 2) * w + (w - 2)) * 3;  // bottom right, outside
    for (int k = 0; k < 3; ++k)
        EXPECT_LE(std::abs(int(out[far + k]) - int(img[far + k])), 1);
    const size_t in = (size_t(6) * w + 8) * 3;  // inside the area
    EXPECT_GT(std::abs(int(out[in]) - int(img[in])) + std::abs(int(out[in + 1]) - int(img[in + 1])), 2);
}

// ---- Tilt shift ---------------------------------------------------------------------

Params tiltShift(int w, int h, float width, float colour, float x1, float y1, float x2, float y2)
{
    Params p = optest::makeRecord(w, h);
    p.p[kTiltShiftRowRadius][0] = 0.35f;
    p.p[kTiltShiftRowWidth][0] = width;
    p.p[kTiltShiftRowColour][0] = colour;
    float *l = p.p[kTiltShiftRowLine];
    l[0] = x1, l[1] = y1, l[2] = x2, l[3] = y2;
    tonetest::setCombo(p, kTiltShiftRowBlend, 0.0f, 100.0f);
    return p;
}

TEST(TiltShift, Cases)
{
    optest::KernelFixture fixture{4};
    tonetest::ensureEngineTables();
    const int w = 23, h = 41;
    // Greys keep their level through the colour step, so only the blur shows.
    const std::vector<uint16_t> greys = randomGreys(w, h, 7);
    // On the line (the top row) nothing is blurred.
    const std::vector<uint16_t> out =
        runOn("MP_calcPixelTiltShift", greys, w, h, tiltShift(w, h, 0.5f, 0.5f, 0.0f, 0.0f, 1.0f, 0.0f));
    EXPECT_LE(maxDiff(std::vector<uint16_t>(greys.begin(), greys.begin() + 3 * w),
                      std::vector<uint16_t>(out.begin(), out.begin() + 3 * w)),
              1);
    // Half the height away and more, every pixel is the window mean.
    const std::vector<uint16_t> lower(greys.begin() + 3 * w * 30, greys.end());
    const std::vector<uint16_t> lowerOut(out.begin() + 3 * w * 30, out.end());
    EXPECT_GT(meanDiff(lower, lowerOut), 3000.0);
    // Both ends at one point: the distance from that point, no division by 0.
    const std::vector<uint16_t> point =
        runOn("MP_calcPixelTiltShift", greys, w, h, tiltShift(w, h, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f));
    const size_t mid = (size_t(h / 2) * w + w / 2) * 3;
    EXPECT_LE(std::abs(int(point[mid]) - int(greys[mid])), 1);
    // A flat colour and flat greys stay as they are at "Farbe" 0.5 / any.
    const std::vector<uint16_t> flat = optest::imageOf({{30000, 30000, 30000}}, w, h);
    EXPECT_LE(maxDiff(flat, runOn("MP_calcPixelTiltShift", flat, w, h,
                                  tiltShift(w, h, 0.2f, 0.9f, 0.0f, 0.3f, 1.0f, 0.7f))),
              1);
}

TEST(TiltShift, ColourZeroGivesTheMeanOfTheChannels)
{
    optest::KernelFixture fixture{4};
    tonetest::ensureEngineTables();
    for (const auto &sz : {std::pair<int, int>{15, 9}, {1, 1}, {1, 7}}) {
        const int w = sz.first, h = sz.second;
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        const std::vector<uint16_t> img = optest::randomImage(w, h, 8);
        // The line through the first row: that row is not blurred.
        const std::vector<uint16_t> out =
            runOn("MP_calcPixelTiltShift", img, w, h, tiltShift(w, h, 0.5f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f));
        for (size_t i = 0; i < out.size(); i += 3) {
            // In a column narrower than the window's step grid a window can
            // miss every column: such a pixel keeps its source.
            if (w == 1 && i >= 3 && std::equal(out.begin() + i, out.begin() + i + 3, img.begin() + i))
                continue;
            EXPECT_LE(std::abs(int(out[i]) - int(out[i + 1])), 1);
            EXPECT_LE(std::abs(int(out[i]) - int(out[i + 2])), 1);
        }
        for (int x = 0; x < w; ++x) {
            const uint16_t *s = &img[size_t(x) * 3];
            EXPECT_NEAR(out[size_t(x) * 3], (int(s[0]) + s[1] + s[2]) / 3.0, 1.5);
        }
    }
}

// ---- Bokeh ----------------------------------------------------------------------------

Params bokeh(int w, int h, float blur, float glow, float precision = 0.5f)
{
    Params p = optest::makeRecord(w, h);
    p.p[kBokehRowType][0] = 0.0f;  // the first slot
    p.p[kBokehRowBlur][0] = blur;
    p.p[kBokehRowAngle][0] = 0.5f;
    p.p[kBokehRowGlow][0] = glow;
    p.p[kBokehRowSaturation][0] = 0.5f;
    p.p[kBokehRowPrecision][0] = precision;
    tonetest::setCombo(p, kBokehRowBlend, 0.0f, 100.0f);
    return p;
}

// A tw x th aperture in the first slot of both ranges: lit disc, 16-bit or
// 8-bit samples; value 0 gives an all-dark shape.
struct ApertureSlots
{
    ApertureSlots(int tw, int th, int bytes, int value = 50000)
    {
        for (int slot : {kBokehFirstSlot, kBokehLightFirstSlot}) {
            MP_UI_AllocTexture(slot, tw, th, bytes, 0);
            void *t = MP_WaitForTexture(slot).data;
            for (int y = 0; y < th; ++y)
                for (int x = 0; x < tw; ++x) {
                    const float u = (x + 0.5f) / tw - 0.5f, v = (y + 0.5f) / th - 0.5f;
                    const int level = u * u + v * v < 0.25f ? value : 0;
                    for (int k = 0; k < 3; ++k) {
                        const size_t i = (size_t(y) * tw + x) * 3 + k;
                        if (bytes == 6)
                            static_cast<uint16_t *>(t)[i] = uint16_t(level);
                        else
                            static_cast<uint8_t *>(t)[i] = uint8_t(level >> 8);
                    }
                }
        }
    }
    ~ApertureSlots()
    {
        MP_UI_FreeTexture(kBokehFirstSlot);
        MP_UI_FreeTexture(kBokehLightFirstSlot);
    }
};

// The source scaled to F x E and read back bilinearly: what the bokeh
// operators give without a blur (saturation control at its neutral middle).
std::vector<uint16_t> scaledDownAndUp(const std::vector<uint16_t> &img, int w, int h, float s)
{
    const int F = int(float(w) * s), E = int(float(h) * s);
    std::vector<uint16_t> small(size_t(F) * E * 3);
    MP_UI_zoomPreviewPicture(float(F), float(E), float(F), float(w), float(h), 0, 0, float(w), float(h), img.data(),
                             small.data());
    std::vector<uint16_t> out(img.size());
    const float fx = float(F) / float(w), fy = float(E) / float(h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            MP_float3 b;
            MP_tex2D16intBilinear(&b, float(x) * fx, float(y) * fy, F, E, small.data());
            uint16_t *d = &out[(size_t(y) * w + x) * 3];
            d[0] = MP_ToU16Clamped(b.x), d[1] = MP_ToU16Clamped(b.y), d[2] = MP_ToU16Clamped(b.z);
        }
    return out;
}

TEST(Bokeh, Cases)
{
    optest::KernelFixture fixture{4};
    tonetest::ensureEngineTables();
    const ApertureSlots apertures(24, 24, 6);
    const int w = 61, h = 37;
    const std::vector<uint16_t> img = optest::randomImage(w, h, 9);
    // "Unschärfe" 0: D = 0, the source scaled down and back up.
    const std::vector<uint16_t> soft = scaledDownAndUp(img, w, h, 0.4f);
    EXPECT_LE(maxDiff(soft, runOn("MP_calcPixelBokehBlur", img, w, h, bokeh(w, h, 0.0f, 0.25f))), 1);
    // "Präzision" 1: scale 0.5; 0: scale 0.3.
    EXPECT_LE(maxDiff(scaledDownAndUp(img, w, h, 0.5f),
                      runOn("MP_calcPixelBokehBlur", img, w, h, bokeh(w, h, 0.0f, 0.25f, 1.0f))),
              1);
    EXPECT_LE(maxDiff(scaledDownAndUp(img, w, h, 0.3f),
                      runOn("MP_calcPixelBokehBlur", img, w, h, bokeh(w, h, 0.0f, 0.25f, 0.0f))),
              1);
    // "Leuchten" 0 gives the light operator no mix: the source.
    EXPECT_LE(maxDiff(img, runOn("MP_calcPixelBokehLight", img, w, h, bokeh(w, h, 1.0f, 0.0f))), 1);
    // A flat image stays flat: a weighted mean of equal colours.
    const std::vector<uint16_t> flat = optest::imageOf({{40000, 20000, 5000}}, w, h);
    EXPECT_LE(maxDiff(flat, runOn("MP_calcPixelBokehBlur", flat, w, h, bokeh(w, h, 1.0f, 1.0f))), 1);
}

// One highlight on black spreads into a disc of the aperture's shape: lit
// 20 pixels away with "Unschärfe" 1 (D = 48 small pixels, the disc's
// radius about 30 pixels here), dark there without the blur.
TEST(Bokeh, AHighlightSpreadsIntoADisc)
{
    optest::KernelFixture fixture{4};
    tonetest::ensureEngineTables();
    const ApertureSlots apertures(24, 24, 6);
    const int w = 101, h = 101;
    std::vector<uint16_t> img(size_t(w) * h * 3, 0);
    for (int y = 48; y <= 52; ++y)
        for (int x = 48; x <= 52; ++x)
            for (int k = 0; k < 3; ++k)
                img[(size_t(y) * w + x) * 3 + k] = 65535;
    const size_t side = (size_t(50) * w + 70) * 3, corner = (size_t(5) * w + 5) * 3;
    const std::vector<uint16_t> disc = runOn("MP_calcPixelBokehBlur", img, w, h, bokeh(w, h, 1.0f, 0.25f));
    EXPECT_GT(disc[side], 200);
    EXPECT_EQ(disc[corner], 0);
    EXPECT_EQ(runOn("MP_calcPixelBokehBlur", img, w, h, bokeh(w, h, 0.0f, 0.25f))[side], 0);
}

TEST(Bokeh, ADarkApertureGathersNothing)
{
    optest::KernelFixture fixture{4};
    tonetest::ensureEngineTables();
    const ApertureSlots apertures(20, 20, 6, 2000);  // every mask byte at most 8
    const int w = 40, h = 30;
    const std::vector<uint16_t> img = optest::randomImage(w, h, 10);
    // Each small pixel keeps its colour, through one more 16-bit conversion.
    EXPECT_LE(maxDiff(scaledDownAndUp(img, w, h, 0.4f),
                      runOn("MP_calcPixelBokehBlur", img, w, h, bokeh(w, h, 1.0f, 0.25f))),
              2);
}

TEST(Bokeh, TallNarrowAndEightBitTexturesStayInsideTheirBlocks)
{
    optest::KernelFixture fixture{4};
    tonetest::ensureEngineTables();
    const int w = 97, h = 65;
    const std::vector<uint16_t> img = optest::randomImage(w, h, 11);
    for (int bytes : {6, 3}) {
        // Taller than wide: the spans follow the mask rows, not a wider block.
        const ApertureSlots apertures(16, 40, bytes);
        for (const char *k : {"MP_calcPixelBokehBlur", "MP_calcPixelBokehLight"}) {
            const std::vector<uint16_t> out = runOn(k, img, w, h, bokeh(w, h, 1.0f, 0.6f));
            EXPECT_GT(meanDiff(img, out), 100.0) << k << " " << bytes;
        }
    }
}

TEST(Bokeh, RefusesWhatItCannotBlur)
{
    optest::KernelFixture fixture{4};
    tonetest::ensureEngineTables();
    const std::vector<uint16_t> img = optest::randomImage(3, 20, 12);
    std::vector<uint16_t> out;
    {
        const ApertureSlots apertures(24, 24, 6);
        // 3 pixels wide at scale 0.3: no small column; the target is untouched.
        EXPECT_EQ(runStatus("MP_calcPixelBokehBlur", img, &out, 3, 20, bokeh(3, 20, 0.5f, 0.25f, 0.0f)), -1);
        EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](uint16_t v) { return v == 0xABCD; }));
        // At scale 0.4 there is one.
        EXPECT_EQ(runStatus("MP_calcPixelBokehBlur", img, &out, 3, 20, bokeh(3, 20, 0.5f, 0.25f, 0.5f)), 0);
    }
    // An empty slot.
    EXPECT_EQ(runStatus("MP_calcPixelBokehLight", img, &out, 3, 20, bokeh(3, 20, 0.5f, 0.25f)), -1);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](uint16_t v) { return v == 0xABCD; }));
}

TEST(Bokeh, OutsideItsAreaThePixelIsTheSource)
{
    optest::KernelFixture fixture{4};
    tonetest::ensureEngineTables();
    const ApertureSlots apertures(24, 24, 6);
    const int w = 50, h = 40;
    const std::vector<uint16_t> img = optest::randomImage(w, h, 13);
    Params p = bokeh(w, h, 1.0f, 0.25f);
    tonetest::setArea(p, kBokehRowAreas, 1.0f, 0.1f, 0.1f, 0.2f, 0.2f);
    const std::vector<uint16_t> out = runOn("MP_calcPixelBokehBlur", img, w, h, p);
    const size_t far = (size_t(h - 3) * w + (w - 3)) * 3;
    EXPECT_TRUE(std::equal(img.begin() + far, img.begin() + far + 3, out.begin() + far));
    const size_t in = (size_t(8) * w + 10) * 3;
    EXPECT_GT(std::abs(int(out[in]) - int(img[in])) + std::abs(int(out[in + 1]) - int(img[in + 1])), 2);
}

// ---- Lightning ----------------------------------------------------------------------------

Params flash(int w, int h, float energy, float aura, float variation = 0.0f)
{
    Params p = optest::makeRecord(w, h);
    p.p[kFlashRowWidth][0] = 0.25f;
    p.p[kFlashRowEnergy][0] = energy;
    p.p[kFlashRowBranching][0] = 0.2f;
    p.p[kFlashRowAura][0] = aura;
    p.p[kFlashRowDynamics][0] = 0.5f;
    p.p[kFlashRowVariation][0] = variation;
    float *l = p.p[kFlashRowLine];
    l[0] = 0.5f, l[1] = 0.1f, l[2] = 0.5f, l[3] = 0.8f;
    for (int k = 0; k < 3; ++k)
        p.p[kFlashRowTint][2 + k] = k == 2 ? 0.35f : 0.31f;
    tonetest::setCombo(p, kFlashRowBlend, 0.0f, 100.0f);
    return p;
}

int changedPixels(const std::vector<uint16_t> &a, const std::vector<uint16_t> &b)
{
    int n = 0;
    for (size_t i = 0; i < a.size(); i += 3)
        n += (std::abs(int(a[i]) - int(b[i])) > 2) ? 1 : 0;
    return n;
}

TEST(Flash, Cases)
{
    optest::KernelFixture fixture{4};
    tonetest::ensureEngineTables();
    const int w = 80, h = 60;
    const std::vector<uint16_t> black(size_t(w) * h * 3, 0);
    // "Energie" 0: the root ends at once, no bolt.
    EXPECT_EQ(runOn("MP_calcPixelFlash", black, w, h, flash(w, h, 0.0f, 0.5f)), black);
    // A bolt down the middle column, without aura only near it.
    const std::vector<uint16_t> bolt = runOn("MP_calcPixelFlash", black, w, h, flash(w, h, 0.75f, 0.0f));
    // The bolt crosses the middle row near the middle column (it wanders).
    int brightest = 0, at = -1;
    for (int x = 0; x < w; ++x) {
        if (bolt[(size_t(h / 2) * w + x) * 3] > brightest)
            brightest = bolt[(size_t(h / 2) * w + x) * 3], at = x;
    }
    EXPECT_GT(brightest, 10000);
    EXPECT_NEAR(at, w / 2, 15);
    EXPECT_EQ(bolt[0], 0);
    const std::vector<uint16_t> glow = runOn("MP_calcPixelFlash", black, w, h, flash(w, h, 0.75f, 0.5f));
    EXPECT_GT(changedPixels(black, glow), changedPixels(black, bolt) + 100);
    // Pure white stays white.
    const std::vector<uint16_t> white(size_t(w) * h * 3, 65535);
    EXPECT_EQ(runOn("MP_calcPixelFlash", white, w, h, flash(w, h, 1.0f, 1.0f)), white);
    // "Variation": reproducible, and another setting another bolt.
    EXPECT_EQ(runOn("MP_calcPixelFlash", black, w, h, flash(w, h, 0.75f, 0.0f)), bolt);
    EXPECT_NE(runOn("MP_calcPixelFlash", black, w, h, flash(w, h, 0.75f, 0.0f, 0.003f)), bolt);
    // On one pixel and one row it runs and draws nothing outside.
    const std::vector<uint16_t> one(3, 1000);
    EXPECT_EQ(runOn("MP_calcPixelFlash", one, 1, 1, flash(1, 1, 0.75f, 0.5f)).size(), 3u);
}

TEST(Flash, EndsWithoutADirectionOrFarOutsideDrawNoEndlessWalk)
{
    optest::KernelFixture fixture{4};
    tonetest::ensureEngineTables();
    const int w = 40, h = 30;
    const std::vector<uint16_t> img = optest::randomImage(w, h, 14);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct { float x1, y1, x2, y2; bool bolt; } cases[] = {
        {0.3f, 0.3f, 0.3f, 0.3f, false},      // one point: no direction
        {0.3f, 0.3f, 0.301f, 0.3f, false},    // under a pixel apart
        {-1e30f, 0.5f, 1e30f, 0.5f, true},    // far outside: limited, a bolt across
        {0.5f, -1e9f, 0.5f, 1e9f, true},
    };
    for (const auto &c : cases) {
        Params p = flash(w, h, 1.0f, 0.0f);
        float *l = p.p[kFlashRowLine];
        l[0] = c.x1, l[1] = c.y1, l[2] = c.x2, l[3] = c.y2;
        const std::vector<uint16_t> out = runOn("MP_calcPixelFlash", img, w, h, p);
        if (c.bolt)
            EXPECT_GT(changedPixels(img, out), 10) << c.x1;
        else
            EXPECT_LE(maxDiff(img, out), 2) << c.x1;  // one conversion per addition
    }
    // Ends that are no numbers run as the catalogue's default line.
    Params broken = flash(w, h, 1.0f, 0.0f), fallback = broken;
    for (int i = 0; i < 4; ++i) {
        broken.p[kFlashRowLine][i] = nan;
        fallback.p[kFlashRowLine][i] = MP_KernelControlFallback("MP_calcPixelFlash", kFlashRowLine, i);
    }
    EXPECT_EQ(runOn("MP_calcPixelFlash", img, w, h, broken), runOn("MP_calcPixelFlash", img, w, h, fallback));
}

} // namespace
