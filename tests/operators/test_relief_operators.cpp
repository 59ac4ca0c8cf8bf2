// The relief operators (light tuner, wax painting, foil, photo reflector,
// soft relief) and the window they share: the lighting of a flat area, the
// light straight above, the foil's sheen level, the reflector's added light,
// the toning, in place and masked paths, panorama wrap and radii beyond the
// weight tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "dispatch/kernel_table.h"
#include "engine/engine_settings.h"
#include "engine/lookup_tables.h"
#include "engine/pixel_math.h"
#include "operators/artistic/relief_operators.h"
#include "operators/artistic/relief_window.h"
#include "operators/operator_frame.h"
#include "tests/operators/layer_checks.h"
#include "tests/operators/operator_test_support.h"
#include "tests/operators/sweep_controls.h"
#include "tests/operators/tone_run_checks.h"
#include "tests/support/catalogue_defaults.h"

namespace {

const char *const kLightTuner = "MP_calcPixelLightTuner";
const char *const kWax = "MP_calcPixelWaxPaint";
const char *const kPlastics = "MP_calcPixelPlastics";
const char *const kReflector = "MP_calcPixelAddReflector";
const char *const kSoftRelief = "MP_calcPixelSoftRelief";
const char *const kAll[] = {kLightTuner, kWax, kPlastics, kReflector, kSoftRelief};

Params defaultsOf(const char *kernel, int w, int h)
{
    Params p = optest::makeRecord(w, h);
    const std::vector<catalogue::Entry> entries = catalogue::load();
    const catalogue::Entry *e = catalogue::find(entries, kernel);
    EXPECT_NE(e, nullptr) << kernel;
    if (e)
        catalogue::fillDefaults(*e, &p);
    return p;
}

std::vector<uint16_t> runOn(const char *kernel, std::vector<uint16_t> src, int w, int h, Params p)
{
    std::vector<uint16_t> out(src.size(), 0xABCD);
    EXPECT_EQ(0, optest::runDriver(kernel, w, h, src.data(), out.data(), &p));
    return out;
}

std::vector<uint16_t> uniform(int w, int h, uint16_t r, uint16_t g, uint16_t b)
{
    std::vector<uint16_t> img(size_t(w) * h * 3);
    for (size_t i = 0; i < img.size(); i += 3)
        img[i] = r, img[i + 1] = g, img[i + 2] = b;
    return img;
}

int combo(const char *kernel)
{
    if (kernel == kReflector)
        return kReflectorRowCombo;
    if (kernel == kSoftRelief)
        return kSoftReliefRowCombo;
    return kReliefRowCombo;
}

class ReliefOperators : public ::testing::Test
{
protected:
    optest::KernelFixture fixture{4};
};

// A flat area at the catalogue defaults is lit at c = 0.1 / |L|: the light
// tuner, the wax painting and the soft relief (toning 0, away from the
// borders) scale every channel by a fixed factor.
TEST_F(ReliefOperators, FlatAreaIsScaledByTheLightFactorOfItsDefaults)
{
    const int w = 80, h = 70;
    struct Case
    {
        const char *kernel;
        float factor;
        int margin;  // rows and columns left out at each border
    } cases[] = {{kLightTuner, 1.2249f, 0}, {kWax, 0.8658f, 0}, {kSoftRelief, 0.8745f, 27}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kernel);
        Params p = defaultsOf(c.kernel, w, h);
        if (c.kernel == kSoftRelief)
            p.p[kSoftReliefRowToning][0] = 0.0f;
        const uint16_t in[3] = {30000, 20000, 45000};
        const std::vector<uint16_t> out = runOn(c.kernel, uniform(w, h, in[0], in[1], in[2]), w, h, p);
        for (int y = c.margin; y < h - c.margin; ++y)
            for (int x = c.margin; x < w - c.margin; ++x)
                for (int k = 0; k < 3; ++k)
                    ASSERT_NEAR(out[(size_t(y) * w + x) * 3 + k], in[k] * c.factor, in[k] * 0.0002 + 2)
                        << x << "," << y << " channel " << k;
    }
}

// The light straight above a flat area: c = 1, factor 1 + e / 2 (1.5005 at
// sharpness 0.5, 2.0005 at sharpness 1, where the channels saturate).
TEST_F(ReliefOperators, LightStraightAboveGivesOnePlusHalfTheExponent)
{
    const int w = 33, h = 21;
    struct Case
    {
        const char *kernel;
        float sharpness;
        uint16_t in, want;
    } cases[] = {{kLightTuner, 0.5f, 30000, 45015}, {kWax, 0.5f, 30000, 45015}, {kWax, 1.0f, 40000, 65535}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.kernel << " " << c.sharpness);
        Params p = defaultsOf(c.kernel, w, h);
        p.p[kReliefRowPosition][0] = p.p[kReliefRowPosition][1] = 0.5f;
        p.p[kReliefRowSharpness][0] = c.sharpness;
        for (uint16_t v : runOn(c.kernel, uniform(w, h, c.in, c.in, c.in), w, h, p))
            ASSERT_NEAR(v, c.want, 1);
    }
}

// The foil at its defaults: level |c|^e (1 + e/2) with e = 1.201 is about
// 0.3353, so channels below about 21975 are lifted to it and the others keep
// their value; with the light above, the flat area turns white.
TEST_F(ReliefOperators, FoilLiftsChannelsBelowItsSheenLevel)
{
    const int w = 40, h = 30;
    Params p = defaultsOf(kPlastics, w, h);
    std::vector<uint16_t> out = runOn(kPlastics, uniform(w, h, 10000, 21000, 40000), w, h, p);
    for (size_t i = 0; i < out.size(); i += 3) {
        ASSERT_NEAR(out[i], 21975, 3);
        ASSERT_NEAR(out[i + 1], 21975, 3);
        ASSERT_NEAR(out[i + 2], 40000, 1);
    }
    p.p[kReliefRowPosition][0] = p.p[kReliefRowPosition][1] = 0.5f;
    out = runOn(kPlastics, uniform(w, h, 10000, 21000, 40000), w, h, p);
    for (uint16_t v : out)
        ASSERT_EQ(v, 65535);
}

// The reflector adds a * Fn to every channel, a = 0.1158 lum0 at the default
// position and 0.4276 lum0 with the reflector at the centre; black gets
// nothing, a black reflector adds nothing.
TEST_F(ReliefOperators, ReflectorAddsLightInProportionToTheLuminance)
{
    const int w = 36, h = 24;
    const uint16_t grey = 30000;
    const float lum0 = float(grey) / 65535.0f;
    const float fn[3] = {0.9f / 0.901f, 0.9f / 0.901f, 0.6f / 0.901f};
    struct Case
    {
        float x, y, amount;
    } cases[] = {{0.25f, 0.25f, 0.1158f}, {0.5f, 0.5f, 0.4276f}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.amount);
        Params p = defaultsOf(kReflector, w, h);
        p.p[kReflectorRowPosition][0] = c.x;
        p.p[kReflectorRowPosition][1] = c.y;
        const std::vector<uint16_t> out = runOn(kReflector, uniform(w, h, grey, grey, grey), w, h, p);
        for (size_t i = 0; i < out.size(); ++i)
            ASSERT_NEAR(out[i], grey + 65535.0f * c.amount * lum0 * fn[i % 3], 12) << i;
    }
    Params p = defaultsOf(kReflector, w, h);
    EXPECT_EQ(runOn(kReflector, uniform(w, h, 0, 0, 0), w, h, p), uniform(w, h, 0, 0, 0));
    p.p[kReflectorRowColour][2] = p.p[kReflectorRowColour][3] = p.p[kReflectorRowColour][4] = 0.0f;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 5);
    const std::vector<uint16_t> out = runOn(kReflector, src, w, h, p);
    for (size_t i = 0; i < src.size(); ++i)
        ASSERT_NEAR(out[i], src[i], 1);
    // Never darker than the source.
    const std::vector<uint16_t> lit = runOn(kReflector, src, w, h, defaultsOf(kReflector, w, h));
    for (size_t i = 0; i < src.size(); ++i)
        ASSERT_GE(lit[i] + 1, src[i]);
}

// Toning keeps the luminance: black stays black whatever the tone colour, and
// a black tone colour leaves the shaded colour as it is.
TEST_F(ReliefOperators, SoftReliefTonesAtTheShadedLuminance)
{
    const int w = 48, h = 40;
    Params p = defaultsOf(kSoftRelief, w, h);
    p.p[kSoftReliefRowToning][0] = 1.0f;
    EXPECT_EQ(runOn(kSoftRelief, uniform(w, h, 0, 0, 0), w, h, p), uniform(w, h, 0, 0, 0));

    const std::vector<uint16_t> src = optest::randomImage(w, h, 9);
    Params plain = defaultsOf(kSoftRelief, w, h);
    plain.p[kSoftReliefRowToning][0] = 0.0f;
    Params black = defaultsOf(kSoftRelief, w, h);
    black.p[kSoftReliefRowToning][0] = 0.8f;
    black.p[kSoftReliefRowTone][2] = black.p[kSoftReliefRowTone][3] = black.p[kSoftReliefRowTone][4] = 0.0f;
    const std::vector<uint16_t> a = runOn(kSoftRelief, src, w, h, plain);
    const std::vector<uint16_t> b = runOn(kSoftRelief, src, w, h, black);
    // Up to the 0.001 in the luminance ratio: at most 0.001 / (0.0721 +
    // 0.001) of the value, for a pure blue.
    for (size_t i = 0; i < a.size(); ++i)
        ASSERT_NEAR(b[i], a[i], 0.014 * a[i] + 2) << i;

    // A warm tone colour turns a grey area warm at about its luminance.
    Params warm = defaultsOf(kSoftRelief, w, h);
    warm.p[kSoftReliefRowToning][0] = 1.0f;
    const std::vector<uint16_t> toned = runOn(kSoftRelief, uniform(w, h, 30000, 30000, 30000), w, h, warm);
    const size_t mid = (size_t(h / 2) * w + w / 2) * 3;
    EXPECT_GT(toned[mid], toned[mid + 1]);
    EXPECT_GT(toned[mid + 1], toned[mid + 2]);
}

// In place equals two buffers; the masked path at (almost) full opacity
// equals the plain one within the 16-bit conversion.
TEST_F(ReliefOperators, InPlaceAndMaskedMatchThePlainTwoBufferRun)
{
    const int w = 57, h = 43;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 17);
    for (const char *kernel : kAll) {
        SCOPED_TRACE(kernel);
        const Params p = defaultsOf(kernel, w, h);
        const std::vector<uint16_t> plain = runOn(kernel, src, w, h, p);
        std::vector<uint16_t> inplace = src;
        Params q = p;
        ASSERT_EQ(0, optest::runDriver(kernel, w, h, inplace.data(), inplace.data(), &q));
        EXPECT_EQ(inplace, plain);
        Params m = p;
        tonetest::setCombo(m, combo(kernel), 0.0f, 99.999f);
        const std::vector<uint16_t> masked = runOn(kernel, src, w, h, m);
        int worst = 0;
        for (size_t i = 0; i < src.size(); ++i)
            worst = std::max(worst, std::abs(int(masked[i]) - int(plain[i])));
        // The wax painting's masked path takes the centre from the pixel's
        // float luminance instead of the 14-bit plane, ten times amplified.
        EXPECT_LE(worst, kernel == kWax ? 400 : 3);
    }
}

// Opacity 0 keeps the source, and pixels outside every area keep the source
// while those inside get the full effect (the kernels whose masked path takes
// the same centre luminance as the plain one). The soft relief, whose effect
// is clamped before it is composed, also mixes linearly at 50 %.
TEST_F(ReliefOperators, OpacityAndAreasComposeOverTheSource)
{
    const int w = 20, h = 3;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 4711u);
    for (const char *kernel : {kLightTuner, kPlastics, kReflector, kSoftRelief}) {
        SCOPED_TRACE(kernel);
        const layertest::LayerCase c{kernel, combo(kernel), [kernel](Params &p) {
                                         const Params d = defaultsOf(kernel, p.width, p.height);
                                         std::memcpy(p.p, d.p, sizeof p.p);
                                     }};
        if (kernel == kSoftRelief) {
            layertest::expectLayerComposition(c);
            continue;
        }
        const std::vector<uint16_t> full = layertest::runWith(c, src, w, h, 0.0f, 100.0f, false);
        EXPECT_NE(full, src);
        const std::vector<uint16_t> none = layertest::runWith(c, src, w, h, 0.0f, 0.0f, false);
        for (size_t i = 0; i < src.size(); ++i)
            layertest::expectSourceKept(src[i], none[i], "opacity 0", i);
        const std::vector<uint16_t> masked = layertest::runWith(c, src, w, h, 0.0f, 100.0f, true);
        for (int y = 0; y < h; ++y)
            for (int k = 0; k < 3; ++k) {
                const size_t left = (size_t(y) * w + 1) * 3 + k, right = (size_t(y) * w + 17) * 3 + k;
                layertest::expectSourceKept(src[left], masked[left], "outside the area", left);
                EXPECT_LE(std::abs(int(masked[right]) - int(full[right])), 2) << "inside the area " << right;
            }
    }
}

// Panorama mode: the window wraps horizontally, so shifting the image around
// the width shifts the result with it.
TEST_F(ReliefOperators, PanoramaWindowWrapsAroundTheWidth)
{
    const int w = 40, h = 23, shift = 13;
    const int saved = MP_UI_GetPanoramaMode();
    MP_UI_SetPanoramaMode(1);
    const std::vector<uint16_t> src = optest::randomImage(w, h, 31);
    std::vector<uint16_t> rolled(src.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < 3; ++k)
                rolled[(size_t(y) * w + (x + shift) % w) * 3 + k] = src[(size_t(y) * w + x) * 3 + k];
    for (const char *kernel : {kLightTuner, kPlastics}) {
        SCOPED_TRACE(kernel);
        const Params p = defaultsOf(kernel, w, h);
        const std::vector<uint16_t> a = runOn(kernel, src, w, h, p);
        const std::vector<uint16_t> b = runOn(kernel, rolled, w, h, p);
        int worst = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int k = 0; k < 3; ++k)
                    worst = std::max(worst, std::abs(int(a[(size_t(y) * w + x) * 3 + k]) -
                                                     int(b[(size_t(y) * w + (x + shift) % w) * 3 + k])));
        EXPECT_LE(worst, 2);
    }
    MP_UI_SetPanoramaMode(saved);
}

// Radii beyond the weight tables (multiplier 20 at full radius gives 1000)
// are held at 499; a flat area keeps its light factor up to the borders.
TEST_F(ReliefOperators, RadiusBeyondTheTablesIsHeldAtTheirSize)
{
    const int w = 23, h = 17;
    for (const char *kernel : {kLightTuner, kWax, kSoftRelief}) {
        SCOPED_TRACE(kernel);
        Params p = defaultsOf(kernel, w, h);
        p.p[0][0] = 1.0f;
        p.unit_kernel_multiplier = 20.0f;
        const std::vector<uint16_t> out = runOn(kernel, uniform(w, h, 30000, 30000, 30000), w, h, p);
        if (kernel == kWax) {
            for (uint16_t v : out)
                ASSERT_NEAR(v, 30000 * 0.8658f, 8);
        }
    }
    Params p = optest::makeRecord(8, 8);
    p.unit_kernel_multiplier = 20.0f;
    EXPECT_EQ(MP_ReliefRadius(1.0f, 50.0f, &p), kReliefMaxRadius);
    EXPECT_EQ(MP_ReliefRadius(std::numeric_limits<float>::quiet_NaN(), 50.0f, &p), 1);
    EXPECT_EQ(MP_ReliefRadius(0.0f, 50.0f, &p), 1);
}

// The weights cover every offset the window reads: max(ks + 1, lx_max), and
// nothing beyond.
TEST_F(ReliefOperators, WeightsCoverEveryOffsetTheWindowReads)
{
    Params p = optest::makeRecord(8, 8);
    struct Case
    {
        int radius, lxMax, last;
    } cases[] = {{10, 4, 11}, {10, 40, 40}, {499, 500, 500}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.radius);
        p.lx_max = int16_t(c.lxMax);
        MP_FillReliefWeights(MP_ReliefWeights::Inverse, c.radius, &p);
        EXPECT_FLOAT_EQ(MP_KernelWeight(c.last), float(c.radius) / float(c.last + 1));
        EXPECT_FLOAT_EQ(MP_KernelWeight(-c.last), -float(c.radius) / float(c.last + 1));
        EXPECT_FLOAT_EQ(MP_KernelAbsWeight(-c.last), float(c.radius) / float(c.last + 1));
        EXPECT_EQ(MP_KernelWeight(0), 0.0f);
        if (c.last < MP_KERNEL_WEIGHT_HALF) {
            EXPECT_EQ(MP_KernelWeight(c.last + 1), 0.0f);
        }
    }
    // Gaussian: sign(i) exp(-i^2 / ks^2) / (pi ks^2).
    p.lx_max = 0;
    MP_FillReliefWeights(MP_ReliefWeights::Gaussian, 5, &p);
    EXPECT_NEAR(MP_KernelWeight(3), std::exp(-9.0 / 25.0) / (3.1415927 * 25.0), 1e-8);
    EXPECT_NEAR(MP_KernelWeight(-6), -std::exp(-36.0 / 25.0) / (3.1415927 * 25.0), 1e-8);
}

// The unit luminance worker: a white pixel with shares 0.299, 0.587, 0.114
// has the 14-bit weights 4898, 9617, 1867 (sum 16382): 65527 / 65535.
TEST_F(ReliefOperators, UnitLuminanceOfWhiteIsJustUnderOne)
{
    Params p = optest::makeRecord(2, 1);
    p.lumr = 0.299f;
    p.lumg = 0.587f;
    p.lumb = 0.114f;
    const uint16_t img[6] = {65535, 65535, 65535, 0, 0, 0};
    float plane[2] = {-1.0f, -1.0f};
    MP_OP_FillUnitLuminancePlane(2, 1, img, plane, &p);
    EXPECT_EQ(plane[0], 65527.0f * MP_INV65535);
    EXPECT_EQ(plane[1], 0.0f);
}

// Every slider, position and colour value of a preset at -1, 2, 1e30 or NaN
// (also the comic style): each run returns a status and, in the sanitizer
// build, stays clean.
TEST_F(ReliefOperators, PresetExtremesOfEveryControlStayBounded)
{
    const float values[] = {-1.0f, 2.0f, 1e30f, std::numeric_limits<float>::quiet_NaN()};
    const struct { int w, h; } sizes[] = {{37, 23}, {1, 1}};
    std::vector<const char *> kernels(std::begin(kAll), std::end(kAll));
    kernels.push_back("MP_calcPixelComicPaint");
    for (const char *kernel : kernels) {
        const catalogue::Entry *e = catalogue::find(sweep::entries(), kernel);
        ASSERT_NE(e, nullptr) << kernel;
        const std::vector<catalogue::Control> rows = catalogue::rowOrder(*e);
        for (const float v : values)
            for (const auto &sz : sizes) {
                SCOPED_TRACE(testing::Message() << kernel << " at " << v << " " << sz.w << "x" << sz.h);
                Params p = sweep::controls(kernel, 0, sz.w, sz.h);
                for (size_t r = 0; r < rows.size(); ++r) {
                    if (rows[r].kind == catalogue::Slider || rows[r].kind == catalogue::Position)
                        p.p[r][0] = p.p[r][1] = v;
                    else if (rows[r].kind == catalogue::Colour)
                        p.p[r][2] = p.p[r][3] = p.p[r][4] = v;
                }
                std::vector<uint16_t> img = optest::randomImage(sz.w, sz.h, 99u);
                EXPECT_EQ(0, optest::runDriver(kernel, sz.w, sz.h, img.data(), img.data(), &p));
            }
    }
}

} // namespace
