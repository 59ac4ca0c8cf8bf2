// The sky effects: stars (repeatable, the sky darkens without stars, rows
// below the horizon kept), reflection (the mirror on a photograph, horizon at
// the bottom), rainbow (no band at radius 0, light only above the centre and
// only added) and polar light (repeatable, variants, no light at intensity 0,
// a separate target equals the run in place).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/pixel_math.h"
#include "operators/artistic/sky_effects.h"
#include "tests/operators/operator_test_support.h"
#include "tests/operators/tone_mapping_checks.h"
#include "tests/operators/tone_run_checks.h"
#include "tests/support/catalogue_defaults.h"

namespace {

const char *const kStars = "MP_calcPixelStars";
const char *const kReflection = "MP_calcPixelReflection";
const char *const kRainbow = "MP_calcPixelRegenbogen";
const char *const kPolar = "MP_calcPixelPolarLight";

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

// The source as the frame's float conversion stores it unchanged.
std::vector<uint16_t> throughFloat(std::vector<uint16_t> img)
{
    for (uint16_t &v : img)
        v = MP_ToU16(MP_ToFloat(v));
    return img;
}

// Rows [y0, y1) of an RGB48 image.
std::vector<uint16_t> rows(const std::vector<uint16_t> &img, int w, int y0, int y1)
{
    return std::vector<uint16_t>(img.begin() + size_t(y0) * w * 3, img.begin() + size_t(y1) * w * 3);
}

class SkyEffects : public ::testing::Test
{
protected:
    optest::KernelFixture fixture{4};
};

TEST_F(SkyEffects, StarsAreRepeatableAndLeaveRowsBelowTheHorizon)
{
    const int w = 120, h = 90;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 5);
    Params p = defaultsOf(kStars, w, h);
    p.p[kStarsRowDensity][0] = 0.5f;
    const std::vector<uint16_t> a = runOn(kStars, src, w, h, p);
    EXPECT_EQ(runOn(kStars, src, w, h, p), a);
    EXPECT_NE(rows(a, w, 0, h / 2), rows(throughFloat(src), w, 0, h / 2));
    EXPECT_EQ(rows(a, w, h / 2, h), rows(throughFloat(src), w, h / 2, h));
}

// "Dichte" 0 draws no star, but a pixel of the sky colour above the horizon
// still darkens by 1 - w; the farther above, the darker.
TEST_F(SkyEffects, StarsWithoutDensityStillDarkenTheSky)
{
    const int w = 8, h = 40;
    const uint16_t sky[3] = {13107, 19660, 32767};  // 0.2, 0.3, 0.5
    std::vector<uint16_t> src(size_t(w) * h * 3);
    for (size_t i = 0; i < src.size(); ++i)
        src[i] = sky[i % 3];
    Params p = defaultsOf(kStars, w, h);
    p.p[kStarsRowDensity][0] = 0.0f;
    const std::vector<uint16_t> out = runOn(kStars, src, w, h, p);
    const auto blue = [&](int y) { return out[(size_t(y) * w) * 3 + 2]; };
    EXPECT_LT(blue(0), blue(10));
    EXPECT_LT(blue(10), blue(19));
    EXPECT_LT(blue(19), MP_ToU16(MP_ToFloat(sky[2])));
    EXPECT_EQ(blue(20), MP_ToU16(MP_ToFloat(sky[2])));
}

// A star larger than the image wraps around it as often as needed.
TEST_F(SkyEffects, StarsLargerThanTheImageWrapAround)
{
    for (const auto &sz : {std::pair<int, int>{1, 1}, std::pair<int, int>{3, 2}, std::pair<int, int>{2, 5}}) {
        Params p = defaultsOf(kStars, sz.first, sz.second);
        p.p[kStarsRowDensity][0] = 1.0f;
        p.p[kStarsRowSize][0] = 1.0f;
        p.p[kStarsRowHorizon][1] = 1.0f;
        for (int k = 2; k < 5; ++k)  // a grey sky matches the black image fully
            p.p[kStarsRowSky][k] = 0.5f;
        const std::vector<uint16_t> src(size_t(sz.first) * sz.second * 3, 0);
        const std::vector<uint16_t> out = runOn(kStars, src, sz.first, sz.second, p);
        EXPECT_NE(out, src);
    }
}

// Intensity 1, no ripple, angle 1:1, horizon in the middle of the 720 rows:
// row 360 + k is row 360 - k darkened by 1 - sqrt(k / 720).
TEST_F(SkyEffects, ReflectionMirrorsThePhotographBelowTheHorizon)
{
    std::vector<uint16_t> photo;
    int w = 0, h = 0;
    ASSERT_TRUE(tmtest::loadPhoto("Flowers/Flowers2.jpg", photo, w, h));
    ASSERT_EQ(h, 720);
    for (uint16_t &v : photo)
        v = uint16_t((v >> 8) * 257);
    Params p = defaultsOf(kReflection, w, h);
    p.p[kReflectionRowIntensity][0] = 1.0f;
    p.p[kReflectionRowRipple][0] = 0.0f;
    const std::vector<uint16_t> out = runOn(kReflection, photo, w, h, p);
    int worst = 0;
    for (int k = 0; k < 360; ++k) {
        const double fade = 1.0 - std::sqrt(k / 720.0);
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                const double want = fade * photo[(size_t(360 - k) * w + x) * 3 + c];
                worst = std::max(worst, int(std::lround(std::fabs(out[(size_t(360 + k) * w + x) * 3 + c] - want))));
            }
    }
    EXPECT_LE(worst, 2);
    EXPECT_EQ(rows(out, w, 0, 360), rows(throughFloat(photo), w, 0, 360));
}

TEST_F(SkyEffects, ReflectionWithTheHorizonAtTheBottomKeepsThePicture)
{
    const int w = 45, h = 31;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 9);
    Params p = defaultsOf(kReflection, w, h);
    p.p[kReflectionRowHorizon][1] = 1.0f;
    EXPECT_EQ(runOn(kReflection, src, w, h, p), throughFloat(src));
}

TEST_F(SkyEffects, RainbowAddsLightOnlyInItsUpperArc)
{
    const int w = 160, h = 120;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 4);
    const std::vector<uint16_t> kept = throughFloat(src);
    Params p = defaultsOf(kRainbow, w, h);
    p.p[kRainbowRowRadius][0] = 0.0f;
    EXPECT_EQ(runOn(kRainbow, src, w, h, p), kept);

    p = defaultsOf(kRainbow, w, h);
    p.p[kRainbowRowPosition][1] = 0.2f;  // centre row (0.2 + 0.3) * 120 = 60
    p.p[kRainbowRowLeft][0] = 0.0f;
    p.p[kRainbowRowRight][0] = 1.0f;
    const std::vector<uint16_t> out = runOn(kRainbow, src, w, h, p);
    int lit = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        ASSERT_GE(out[i], kept[i]) << i;
        const int y = int(i / (size_t(w) * 3));
        if (y > 60) {
            ASSERT_EQ(out[i], kept[i]) << "row " << y;
        }
        lit += out[i] > kept[i];
    }
    EXPECT_GT(lit, 1000);
}

TEST_F(SkyEffects, PolarLightIsRepeatableAndChangesWithTheVariant)
{
    const int w = 150, h = 100;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 6);
    Params p = defaultsOf(kPolar, w, h);
    const std::vector<uint16_t> a = runOn(kPolar, src, w, h, p);
    EXPECT_EQ(runOn(kPolar, src, w, h, p), a);
    EXPECT_NE(a, src);
    p.p[kPolarRowVariant][0] = 0.0f;
    const std::vector<uint16_t> v0 = runOn(kPolar, src, w, h, p);
    p.p[kPolarRowVariant][0] = 0.01f;
    EXPECT_NE(runOn(kPolar, src, w, h, p), v0);
}

// The light is added onto a copy of the source: a separate target (here
// filled with other bytes) gives the run in place; without intensity, or with
// the base line outside the picture, the target is the source.
TEST_F(SkyEffects, PolarLightOnASeparateTargetStartsFromTheSource)
{
    const int w = 90, h = 70;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 7);
    const Params p = defaultsOf(kPolar, w, h);
    std::vector<uint16_t> inPlace = src;
    Params q = p;
    ASSERT_EQ(0, optest::runDriver(kPolar, w, h, inPlace.data(), inPlace.data(), &q));
    EXPECT_EQ(runOn(kPolar, src, w, h, p), inPlace);

    Params dark = p;
    dark.p[kPolarRowIntensity][0] = 0.0f;
    EXPECT_EQ(runOn(kPolar, src, w, h, dark), src);
    Params outside = p;
    outside.p[kPolarRowLine][0] = 1.2f;
    outside.p[kPolarRowLine][2] = 1.9f;
    EXPECT_EQ(runOn(kPolar, src, w, h, outside), src);
}

// Damaged presets in every value of every row (positions and lines
// included) run to the end.
TEST_F(SkyEffects, ExtremePresetsInEveryRowRun)
{
    const int w = 21, h = 17;
    for (const char *kernel : {kStars, kReflection, kRainbow, kPolar}) {
        for (float v : {-1.0f, 2.0f, 1e30f, -1e30f, std::numeric_limits<float>::quiet_NaN()}) {
            SCOPED_TRACE(testing::Message() << kernel << " " << v);
            Params p = defaultsOf(kernel, w, h);
            for (int r = 0; r < 6; ++r)
                for (int k = 0; k < 5; ++k)
                    p.p[r][k] = v;
            const std::vector<uint16_t> out = runOn(kernel, optest::randomImage(w, h, 3), w, h, p);
            EXPECT_NE(out[0], 0xABCD);
        }
    }
}

} // namespace
