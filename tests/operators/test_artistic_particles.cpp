// Rain, hatching, snow and bubbles: strokes of zero strength still darken by
// the 14-bit weight, rain wraps on narrow pictures, particles without their
// textures (or with unusable ones) leave the picture, the particles only add
// light, and all five give the same bytes twice and on 1 and 8 threads. On the
// photograph with the shipped pack, snow and bubbles change it visibly, and
// snow and soap bubbles cover the same share of a small, a large and a
// preview picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/pixel_math.h"
#include "engine/texture_catalogue.h"
#include "operators/artistic/particle_effects.h"
#include "resources/textures/texture_pack.h"
#include "tests/operators/detail_photo.h"
#include "tests/operators/operator_test_support.h"
#include "tests/operators/sweep_controls.h"
#include "tests/support/catalogue_defaults.h"

namespace {

const char *const kRain = "MP_calcPixelRain";
const char *const kHatching = "MP_calcPixelHatching";
const char *const kSnow = "MP_calcPixelSnow";
const char *const kAir = "MP_calcPixelAirBubbles";
const char *const kSoap = "MP_calcPixelSoapBubbles";
const char *const kParticles[] = {kSnow, kAir, kSoap};
const char *const kAll[] = {kRain, kHatching, kSnow, kAir, kSoap};

Params defaultsOf(const char *kernel, int w, int h)
{
    Params p = optest::makeRecord(w, h);
    static const std::vector<catalogue::Entry> entries = catalogue::load();
    const catalogue::Entry *e = catalogue::find(entries, kernel);
    EXPECT_NE(e, nullptr) << kernel;
    if (e)
        catalogue::fillDefaults(*e, &p);
    return p;
}

std::vector<uint16_t> run(const char *kernel, const std::vector<uint16_t> &src, int w, int h, Params p)
{
    std::vector<uint16_t> in = src, out(src.size(), 0x1234);
    EXPECT_EQ(0, optest::runDriver(kernel, w, h, in.data(), out.data(), &p)) << kernel;
    EXPECT_EQ(in, src) << kernel << ": the source changed";
    return out;
}

// The textures of the particle slots, saved and restored around a test that
// empties or replaces them.
class SlotGuard
{
public:
    SlotGuard()
    {
        for (int slot : particleSlots()) {
            Saved s{slot, MP_WaitForTexture(slot).width, MP_WaitForTexture(slot).height, MP_WaitForTexture(slot).bytesPerPixel, {}};
            if (const void *d = MP_WaitForTexture(slot).data) {
                const size_t n = size_t(s.w) * s.h * s.bpp;
                s.bytes.assign(static_cast<const uint8_t *>(d), static_cast<const uint8_t *>(d) + n);
            }
            m_saved.push_back(s);
        }
    }
    ~SlotGuard()
    {
        for (const Saved &s : m_saved) {
            MP_UI_FreeTexture(s.slot);
            if (s.bytes.empty())
                continue;
            MP_UI_AllocTexture(s.slot, s.w, s.h, s.bpp, 0);
            std::memcpy(MP_WaitForTexture(s.slot).data, s.bytes.data(), s.bytes.size());
        }
    }
    static std::vector<int> particleSlots() { return {32, 40, 41, 42, 43, 44, 45}; }

private:
    struct Saved
    {
        int slot, w, h, bpp;
        std::vector<uint8_t> bytes;
    };
    std::vector<Saved> m_saved;
};

class ParticleEffects : public ::testing::Test
{
protected:
    void SetUp() override { sweep::installSyntheticParticles(); }
    void TearDown() override { MP_SetThreadCountInternal(4); }
    optest::KernelFixture fixture{4};
};

// Zero strength ("Transparenz" 100 %, "Intensität" 0) gives weights 0: each
// touched channel becomes (c 16383) >> 14, a little darker, repeatedly where
// strokes cross; nothing else changes and some pixels are touched.
TEST_F(ParticleEffects, StrokesOfZeroStrengthDarkenByTheWeight)
{
    const int w = 60, h = 45;
    const uint16_t level = 40000;
    const std::vector<uint16_t> grey = optest::imageOf({{level, level, level}}, w, h);
    std::set<int> reachable;
    for (int c = level, k = 0; k < 4000; ++k, c = (c * 16383) >> 14)
        reachable.insert(c);
    const struct { const char *kernel; float strength; } cases[] = {{kRain, 1.0f}, {kHatching, 0.0f}};
    for (const auto &cs : cases) {
        SCOPED_TRACE(cs.kernel);
        Params p = defaultsOf(cs.kernel, w, h);
        p.p[kStrokeRowStrength][0] = cs.strength;
        const std::vector<uint16_t> out = run(cs.kernel, grey, w, h, p);
        int touched = 0;
        for (uint16_t v : out) {
            EXPECT_TRUE(reachable.count(v)) << v;
            touched += v != level;
        }
        EXPECT_GT(touched, 0);
    }
}

// Rain on a picture three pixels wide: the strokes wrap by modulo and stay in
// the picture (the sanitizer build checks every write).
TEST_F(ParticleEffects, RainOnANarrowPictureStaysInside)
{
    const int w = 3, h = 2000;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 5);
    Params p = defaultsOf(kRain, w, h);
    p.p[kStrokeRowDirection][0] = 1.0f;
    EXPECT_NE(run(kRain, src, w, h, p), src);
    p.p[kStrokeRowDirection][0] = 0.0f;
    EXPECT_NE(run(kRain, src, w, h, p), src);
}

// Without usable textures no particle is drawn: the picture comes back (through
// the blend with itself) and the status is 0. An atlas too small, a bubble
// slot of 8-bit depth or one smaller than the first count as empty.
TEST_F(ParticleEffects, UnusableTexturesDrawNothing)
{
    const int w = 50, h = 40;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 9);
    auto expectSource = [&](const char *kernel) {
        SCOPED_TRACE(kernel);
        EXPECT_EQ(run(kernel, src, w, h, defaultsOf(kernel, w, h)), src);
    };
    {
        SlotGuard guard;
        for (int slot : SlotGuard::particleSlots())
            MP_UI_FreeTexture(slot);
        for (const char *kernel : kParticles)
            expectSource(kernel);
    }
    {
        SlotGuard guard;
        MP_UI_FreeTexture(32);
        MP_UI_AllocTexture(32, 576, 639, 6, 0);
        std::memset(MP_WaitForTexture(32).data, 0xFF, size_t(576) * 639 * 6);
        expectSource(kSnow);
        MP_UI_FreeTexture(43);
        MP_UI_AllocTexture(43, 32, 32, 3, 0);
        std::memset(MP_WaitForTexture(43).data, 0xFF, size_t(32) * 32 * 3);
        expectSource(kAir);
        MP_UI_FreeTexture(43);
        MP_UI_AllocTexture(43, 31, 32, 6, 0);
        std::memset(MP_WaitForTexture(43).data, 0xFF, size_t(31) * 32 * 6);
        expectSource(kSoap);
    }
}

// Particles are light added to the picture: no channel goes down, and a
// drawn picture differs from the source.
TEST_F(ParticleEffects, ParticlesOnlyAddLight)
{
    const int w = 120, h = 90;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 21);
    for (const char *kernel : kParticles) {
        SCOPED_TRACE(kernel);
        const std::vector<uint16_t> out = run(kernel, src, w, h, defaultsOf(kernel, w, h));
        for (size_t i = 0; i < out.size(); ++i)
            ASSERT_GE(out[i], src[i]) << i;
        EXPECT_NE(out, src);
    }
}

// Random numbers come from the driver thread only and hatching always cuts
// four bands: 1 and 8 threads, twice, plain and masked, give the same bytes;
// in place equals a separate target.
TEST_F(ParticleEffects, RepeatableOnAnyThreadCountAndInPlace)
{
    const int w = 101, h = 77;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 33);
    for (const char *kernel : kAll) {
        for (const bool masked : {false, true}) {
            SCOPED_TRACE(testing::Message() << kernel << (masked ? " masked" : " plain"));
            Params p = defaultsOf(kernel, w, h);
            p.p[0][0] = 0.2f;  // "Dichte": fewer particles, the same paths
            if (masked) {
                const int combo = kernel == kSnow ? int(kSnowRowCombo)
                                                  : (kernel == kAir || kernel == kSoap ? int(kFloatBubbleRowCombo)
                                                                                       : int(kStrokeRowCombo));
                p.p[combo][0] = 3.0f;
                p.p[combo][1] = 70.0f;
                const float area[8] = {1.0f, 0.3f, 0.3f, 0.5f, 0.5f, 1.0f, 0.5f, 0.5f};
                std::copy(area, area + 8, p.p[combo + 1]);
            }
            MP_SetThreadCountInternal(1);
            const std::vector<uint16_t> one = run(kernel, src, w, h, p);
            MP_SetThreadCountInternal(8);
            EXPECT_EQ(run(kernel, src, w, h, p), one);
            EXPECT_EQ(run(kernel, src, w, h, p), one);
            std::vector<uint16_t> inPlace = src;
            Params q = p;
            ASSERT_EQ(0, optest::runDriver(kernel, w, h, inPlace.data(), inPlace.data(), &q));
            EXPECT_EQ(inPlace, one);
        }
    }
}

// The shipped pack's snow atlas and bubble pictures on the photograph: snow
// and both bubbles lower no channel and change at least 1 % of the samples.
TEST_F(ParticleEffects, ShippedPackOnThePhotograph)
{
    std::vector<uint16_t> photo;
    int w = 0, h = 0;
    if (!detailtest::loadOldHouse(photo, w, h, 900, 600))
        GTEST_SKIP() << "photograph not readable";
    SlotGuard guard;
    for (const TextureCatalogue::SEntry &e : TextureCatalogue::Entries()) {
        if (e.family != "snow" && e.family != "bubble")
            continue;
        const TexturePack::SCanvas c = TexturePack::MakeEntry(e);
        MP_UI_FreeTexture(e.slot);
        MP_UI_AllocTexture(e.slot, c.width, c.height, 6, 0);
        ASSERT_NE(MP_WaitForTexture(e.slot).data, nullptr);
        std::memcpy(MP_WaitForTexture(e.slot).data, c.rgb.data(), c.rgb.size() * 2);
    }
    for (const char *kernel : kParticles) {
        SCOPED_TRACE(kernel);
        const std::vector<uint16_t> out = run(kernel, photo, w, h, defaultsOf(kernel, w, h));
        size_t changed = 0;
        for (size_t i = 0; i < out.size(); ++i) {
            ASSERT_GE(out[i], photo[i]) << i;
            changed += out[i] != photo[i];
        }
        EXPECT_GE(double(changed), 0.01 * double(out.size()));
    }
}

// Snow and soap bubbles with the shipped pack at their defaults on a grey
// picture of 540 x 360 and one of 3000 x 2000 (the ratio of 1080 x 720 to
// 6000 x 4000), and on the preview of the large one at a fifth of its size:
// all three are lit on about the same share of their pixels, visibly, and
// none turns white.
TEST_F(ParticleEffects, SnowAndSoapBubblesCoverTheSameShareAtEverySize)
{
    SlotGuard guard;
    for (int slot : SlotGuard::particleSlots())
        ASSERT_TRUE(TexturePack::InstallSlot(slot));
    const uint16_t grey = 24000;
    struct Look
    {
        double lit, white;  // shares of the pixels lit by 2 % or more, and white
    };
    auto lookOf = [&](const char *kernel, int w, int h, float psf) {
        const std::vector<uint16_t> src = optest::imageOf({{grey, grey, grey}}, w, h);
        Params p = defaultsOf(kernel, w, h);
        p.previewscalingfactor = psf;
        const std::vector<uint16_t> out = run(kernel, src, w, h, p);
        size_t lit = 0, white = 0;
        for (size_t i = 0; i < out.size(); i += 3) {
            lit += out[i] + out[i + 1] + out[i + 2] >= 3 * grey + 3 * 1311;
            white += out[i] == 65535 && out[i + 1] == 65535 && out[i + 2] == 65535;
        }
        const double n = double(out.size() / 3);
        return Look{double(lit) / n, double(white) / n};
    };
    for (const char *kernel : {kSnow, kSoap}) {
        SCOPED_TRACE(kernel);
        const Look large = lookOf(kernel, 3000, 2000, 1.0f), small = lookOf(kernel, 540, 360, 1.0f);
        const Look preview = lookOf(kernel, 600, 400, 0.2f);
        for (const Look &l : {large, small, preview}) {
            EXPECT_GT(l.lit, 0.05);
            EXPECT_LT(l.lit, 0.75);
            EXPECT_LT(l.white, 0.01);
        }
        EXPECT_NEAR(small.lit / large.lit, 1.0, 0.3);
        EXPECT_NEAR(preview.lit / large.lit, 1.0, 0.3);
    }
}

} // namespace
