// The lens flare and the lens glow: no light without size or intensity, a
// black tint gives white light, rays and shape change the picture, bright
// sums saturate, masked runs in place equal two buffers.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

#include "engine/pixel_math.h"
#include "operators/artistic/lens_light.h"
#include "tests/operators/operator_test_support.h"
#include "tests/operators/tone_run_checks.h"
#include "tests/support/catalogue_defaults.h"

namespace {

const char *const kFlare = "MP_calcPixelLensFlare";
const char *const kGlow = "MP_calcPixelLensGlow";

// Looks the kernel up in the catalogue and writes its defaults into a new record. An unknown name
// is reported but not fatal, and the record comes back without defaults.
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

// Takes copies of source and settings, so the callers' originals stay comparable afterwards. A
// non-zero status is reported, yet the output is still returned, holding 0xABCD wherever nothing
// was written.
std::vector<uint16_t> runOn(const char *kernel, std::vector<uint16_t> src, int w, int h, Params p)
{
    std::vector<uint16_t> out(src.size(), 0xABCD);
    EXPECT_EQ(0, optest::runDriver(kernel, w, h, src.data(), out.data(), &p));
    return out;
}

// Gives what an unlit picture should look like after the kernel: each sample converted to float
// and back. Comparing with the raw source instead would demand that this round trip loses nothing.
std::vector<uint16_t> throughFloat(std::vector<uint16_t> img)
{
    for (uint16_t &v : img)
        v = MP_ToU16(MP_ToFloat(v));
    return img;
}

// The parameter is the kernel's name. Both kernels are driven through the same kFlareRow indices,
// so their records must keep the same row layout for these tests to hold.
class LensLight : public ::testing::TestWithParam<const char *>
{
protected:
    optest::KernelFixture fixture{4};
};

TEST_P(LensLight, NoSizeOrNoIntensityKeepsTheSource)
{
    const int w = 64, h = 48;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 3);
    // One row is zeroed at a time while the other keeps its default, so each has to switch the
    // light off alone.
    for (int row : {kFlareRowSize, kFlareRowIntensity}) {
        Params p = defaultsOf(GetParam(), w, h);
        p.p[row][0] = 0.0f;
        EXPECT_EQ(runOn(GetParam(), src, w, h, p), throughFloat(src)) << row;
    }
}

// Light is only added, and a full-intensity run saturates near the source.
// A black tint lights like a white one (the +0.001 makes its three
// components equal).
TEST_P(LensLight, BlackTintLightsLikeAWhiteOneAndSaturates)
{
    const int w = 50, h = 40;
    const std::vector<uint16_t> grey(size_t(w) * h * 3, 20000);
    Params p = defaultsOf(GetParam(), w, h);
    p.p[kFlareRowIntensity][0] = 1.0f;
    // Copied after the intensity is raised, so the two records differ in nothing but the tint.
    Params white = p;
    // The tint's colour sits in columns 2 to 4 of its row.
    for (int k = 2; k < 5; ++k) {
        p.p[kFlareRowTint][k] = 0.0f;
        white.p[kFlareRowTint][k] = 1.0f;
    }
    const std::vector<uint16_t> out = runOn(GetParam(), grey, w, h, p);
    const std::vector<uint16_t> lit = runOn(GetParam(), grey, w, h, white);
    const uint16_t kept = MP_ToU16(MP_ToFloat(20000));
    int brighter = 0, saturated = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        // One step of difference is allowed for rounding, as the two tints reach equal components
        // from different numbers.
        ASSERT_LE(std::abs(int(out[i]) - int(lit[i])), 1) << i;
        ASSERT_GE(out[i], kept);
        brighter += out[i] > kept;
        saturated += out[i] == 65535;
    }
    // The picture has 50 * 40 * 3 = 6000 samples, and more than 2000 of them must be brighter than
    // the unlit value.
    EXPECT_GT(brighter, w * h);
    EXPECT_GT(saturated, 0);
}

TEST_P(LensLight, ShapeRaysAndStrengthChangeThePicture)
{
    const int w = 80, h = 60;
    const std::vector<uint16_t> src(size_t(w) * h * 3, 5000);
    const Params base = defaultsOf(GetParam(), w, h);
    const std::vector<uint16_t> a = runOn(GetParam(), src, w, h, base);
    // Repeatability comes first: if two equal runs differed, the inequalities below would prove
    // nothing.
    EXPECT_EQ(runOn(GetParam(), src, w, h, base), a);
    for (int row : {kFlareRowShape, kFlareRowRays, kFlareRowRayStrength}) {
        Params p = base;
        // Works only while none of these defaults is 0.9 itself; otherwise the picture would not
        // change and the check would fail.
        p.p[row][0] = 0.9f;
        EXPECT_NE(runOn(GetParam(), src, w, h, p), a) << row;
    }
}

TEST_P(LensLight, MaskedRunInPlaceEqualsTwoBuffers)
{
    const int w = 70, h = 45;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 11);
    Params p = defaultsOf(GetParam(), w, h);
    tonetest::setCombo(p, kFlareRowCombo, 2.0f, 60.0f);
    const std::vector<uint16_t> two = runOn(GetParam(), src, w, h, p);
    std::vector<uint16_t> same = src;
    Params q = p;
    // Here the target overwrites the source, yet the masked blend must still come out as if the
    // original samples were at hand.
    ASSERT_EQ(0, optest::runDriver(GetParam(), w, h, same.data(), same.data(), &q));
    EXPECT_EQ(same, two);
}

TEST_P(LensLight, ExtremePresetsInEveryRowRun)
{
    const int w = 19, h = 13;
    for (float v : {-1.0f, 2.0f, 1e30f, -1e30f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(v);
        Params p = defaultsOf(GetParam(), w, h);
        // Unlike the Mandelbrot test, nothing is set back after this loop, so any combo row among
        // rows 0 to 6 gets the extreme value too.
        for (int r = 0; r < 7; ++r)
            for (int k = 0; k < 5; ++k)
                p.p[r][k] = v;
        const std::vector<uint16_t> out = runOn(GetParam(), optest::randomImage(w, h, 3), w, h, p);
        EXPECT_NE(out[0], 0xABCD);
    }
}

INSTANTIATE_TEST_SUITE_P(FlareAndGlow, LensLight, ::testing::Values(kFlare, kGlow),
                         [](const testing::TestParamInfo<const char *> &info) {
                             // Compares the text, not the pointer. Every name other than kFlare
                             // becomes "Glow", so a third kernel needs its own branch: gtest
                             // refuses duplicate test names.
                             return std::string(info.param) == kFlare ? "Flare" : "Glow";
                         });

} // namespace
