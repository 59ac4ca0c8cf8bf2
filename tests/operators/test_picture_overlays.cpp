// The texture overlays (glow, light frame, light leak, toning, cubes, dust,
// light, spot, firework, double exposure, film frame): missing or unfit
// textures refuse with the target untouched, the declared rows, the toning
// zoom, the cube grid, the dust extremes, thread count and in-place
// independence, the record the light texture leaves, the reduced copy of
// the double exposure, a large spot and wild presets; cubes and dust of a
// preview at its scale, and the shipped light leak on a photograph.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/kernel_declaration.h"
#include "engine/kernel_properties.h"
#include "engine/mp_types.h"
#include "engine/opencl/OpenCLManager.h"
#include "engine/pixel_math.h"
#include "operators/artistic/light_overlays.h"
#include "operators/artistic/picture_overlays.h"
#include "resources/textures/texture_pack.h"
#include "tests/operators/operator_test_support.h"
#include "tests/operators/overlay_textures.h"
#include "tests/operators/tone_mapping_checks.h"
#include "tests/operators/tone_run_checks.h"
#include "tests/support/opencl_test_support.h"
#include "tests/support/catalogue_defaults.h"

namespace {

const char *const kAll[] = {
    "MP_calcPixelStructureGlow", "MP_calcPixelLightBorder",  "MP_calcPixelFaultExposure",
    "MP_calcPixelStructureTone", "MP_calcPixelCubify",       "MP_calcPixelStructureDust",
    "MP_calcPixelStructureLight", "MP_calcPixelStructureSpot", "MP_calcPixelStructureFirework",
    "MP_calcPixelStructureDouble", "MP_calcPixelStructureFilmframe",
};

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

// The driver on separate buffers; the target starts as a sentinel.
std::vector<uint16_t> runOn(const char *kernel, const std::vector<uint16_t> &src, int w, int h, Params p,
                            int expect = 0)
{
    std::vector<uint16_t> in = src, out(src.size(), 0xABCD);
    EXPECT_EQ(expect, optest::runDriver(kernel, w, h, in.data(), out.data(), &p)) << kernel;
    return out;
}

// A curve flat at 1: the whole effect at every brightness.
void flatCurve(float *row)
{
    for (int k = 0; k < 6; ++k) {
        row[2 * k] = float(k) / 5.0f;
        row[2 * k + 1] = 1.0f;
    }
}

class PictureOverlays : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MP_UI_FreeAllTextures();
        overlaytest::installSyntheticOverlays();
    }
    void TearDown() override
    {
        MP_UI_FreeAllTextures();
        overlaytest::installSyntheticOverlays();
        MP_SetThreadCountInternal(4);
    }
    optest::KernelFixture fixture{4};
};

// Empty slots, slots of the other depth, a cube sheet narrower than 50 or
// lower than 498 and dust under 512 x 512 texels: -1, target untouched.
TEST_F(PictureOverlays, UnfitTexturesRefuseAndLeaveTheTarget)
{
    const int w = 33, h = 21;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 4);
    const std::vector<uint16_t> untouched(src.size(), 0xABCD);
    MP_UI_FreeAllTextures();
    for (const char *k : kAll)
        EXPECT_EQ(runOn(k, src, w, h, defaultsOf(k, w, h), MP_OUTOFMEMORY), untouched) << k;

    // Every slot with the other depth.
    const int firsts[] = {3, 61, 110, 140, 280, 300, 600, 630, 680, 720, 760};
    const int depths[] = {3, 3, 3, 3, 6, 6, 6, 6, 6, 6, 6};
    for (int i = 0; i < 11; ++i)
        MP_UI_AllocTexture(firsts[i], 600, 600, depths[i], 0);
    for (const char *k : kAll)
        EXPECT_EQ(runOn(k, src, w, h, defaultsOf(k, w, h), MP_OUTOFMEMORY), untouched) << k;

    struct Small
    {
        const char *kernel;
        int slot, tw, th;
    };
    for (const Small &s : {Small{"MP_calcPixelCubify", 3, 49, 512}, Small{"MP_calcPixelCubify", 3, 512, 497},
                           Small{"MP_calcPixelStructureDust", 61, 511, 512},
                           Small{"MP_calcPixelStructureDust", 61, 512, 511}}) {
        MP_UI_AllocTexture(s.slot, s.tw, s.th, 6, 0);
        std::memset(MP_WaitForTexture(s.slot).data, 0, size_t(s.tw) * s.th * 6);
        EXPECT_EQ(runOn(s.kernel, src, w, h, defaultsOf(s.kernel, w, h), MP_OUTOFMEMORY), untouched)
            << s.kernel << " " << s.tw << " x " << s.th;
    }
}

// CPU only, halo 0, areas on the row after the combo, the curve rows.
TEST_F(PictureOverlays, DeclarationsHoldTheRowsOfTheCatalogue)
{
    struct Facts
    {
        const char *kernel;
        int spline, areas;
    };
    const Facts facts[] = {
        {"MP_calcPixelStructureGlow", 7, 9},  {"MP_calcPixelLightBorder", 7, 9},
        {"MP_calcPixelFaultExposure", 7, 9},  {"MP_calcPixelStructureTone", 7, 9},
        {"MP_calcPixelCubify", 3, 5},         {"MP_calcPixelStructureDust", -1, 7},
        {"MP_calcPixelStructureLight", 5, 7}, {"MP_calcPixelStructureSpot", -1, 8},
        {"MP_calcPixelStructureFirework", -1, 9}, {"MP_calcPixelStructureDouble", 5, 7},
        {"MP_calcPixelStructureFilmframe", -1, 3},
    };
    static const std::vector<catalogue::Entry> entries = catalogue::load();
    for (const Facts &f : facts) {
        SCOPED_TRACE(f.kernel);
        const MP_KernelDeclaration *d = MP_FindKernelDeclaration(f.kernel);
        ASSERT_NE(d, nullptr);
        EXPECT_NE(d->driver, nullptr);
        EXPECT_EQ(d->deviceTwin, nullptr);
        EXPECT_EQ(d->splineRow, f.spline);
        EXPECT_EQ(d->areasRow, f.areas);
        const catalogue::Entry *e = catalogue::find(entries, f.kernel);
        ASSERT_NE(e, nullptr);
        const std::vector<catalogue::Control> rows = catalogue::rowOrder(*e);
        ASSERT_EQ(int(rows.size()), f.areas + 1);
        EXPECT_EQ(rows[f.areas - 1].kind, catalogue::Combo);
        if (f.spline >= 0) {
            EXPECT_EQ(rows[f.spline].kind, catalogue::Spline);
        }
    }
}

TEST(PictureOverlayNumbers, ToningZoomKeepsTheTurnedCornersOutside)
{
    struct Case
    {
        float rotation, zoom;
    };
    for (const Case &c : {Case{0.5f, 0.95f}, Case{0.0f, 0.95f}, Case{0.25f, 0.95f}, Case{0.75f, 0.95f},
                          Case{0.375f, 0.525f}, Case{0.625f, 0.525f}, Case{0.125f, 0.525f}, Case{0.4375f, 0.7375f}})
        EXPECT_NEAR(MP_ToneZoom(c.rotation), c.zoom, 1e-5f) << c.rotation;
}

// "Größe" 1 px and "Rand" 0: boxes of 6 x 6 pixels, rows of cubes 5 pixels
// apart, odd rows shifted by half a box. A flat sheet (43690 everywhere in
// the box) and "Transparenz" 0 show each cube's average, so the pixels of a
// cube are equal and neighbouring cubes of a ramp differ.
TEST_F(PictureOverlays, CubesAreSixPixelBoxesInRowsFiveApart)
{
    MP_UI_AllocTexture(kCubeSheetSlot, 64, 512, 6, 0);
    auto *sheet = static_cast<uint16_t *>(MP_WaitForTexture(kCubeSheetSlot).data);
    std::memset(sheet, 0, 64 * 512 * 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            for (int k = 0; k < 3; ++k)
                sheet[(y * 64 + x) * 3 + k] = 43690;
    EXPECT_EQ(MP_CubeHalfBox(1, 0), 3);
    const int w = 36, h = 31;
    std::vector<uint16_t> src(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < 3; ++k)
                src[(size_t(y) * w + x) * 3 + k] = uint16_t(1000 + 1500 * x + 300 * y);
    Params p = defaultsOf("MP_calcPixelCubify", w, h);
    p.p[kCubifyRowSize][0] = 0.0f;
    p.p[kCubifyRowGap][0] = 0.0f;
    flatCurve(p.p[kCubifyRowMask]);
    const std::vector<uint16_t> out = runOn("MP_calcPixelCubify", src, w, h, p);
    auto at = [&](int x, int y) { return out[(size_t(y) * w + x) * 3]; };
    // Cube row k has its centre at -6 + 5k and covers rows -9 + 5k .. -4 + 5k;
    // the next row covers the last of them. Even rows start their boxes at
    // columns 3 + 6m, odd rows at 6m.
    for (int k = 2; k <= 6; ++k) {
        const int top = -9 + 5 * k, first = k % 2 ? 0 : 3;
        for (int x0 = first; x0 + 6 <= w; x0 += 6) {
            for (int y = top; y < top + 5; ++y)
                for (int x = x0; x < x0 + 6; ++x)
                    ASSERT_EQ(at(x, y), at(x0, top)) << "cube row " << k << " at " << x << "," << y;
            if (x0 + 6 < w) {
                EXPECT_NE(at(x0 + 6, top), at(x0, top));
            }
        }
        EXPECT_NE(at(first, top + 5), at(first, top)) << "the next row starts 5 rows down";
    }
}

// The preview's size step and gap: the box nearest to the full box times the
// scale, the step the scaled one where it fits and at least 1; scale 1 keeps
// both.
TEST(PictureOverlayNumbers, CubeStepsFollowThePreviewScale)
{
    struct Case
    {
        int a, gap;
        float scale;
        int wantA, wantGap;
    };
    const Case cases[] = {
        {4, 1, 1.0f, 4, 1},  {8, 8, 1.0f, 8, 8}, {4, 1, 0.5f, 2, 0}, {8, 4, 0.5f, 4, 2}, {8, 8, 0.25f, 2, 1},
        {5, 0, 0.5f, 2, 1},  {3, 0, 0.5f, 1, 1}, {1, 0, 0.5f, 1, 0}, {8, 0, 0.1f, 1, 0},
    };
    for (const Case &c : cases) {
        int a = 0, gap = 0;
        MP_CubeStepsAtScale(c.a, c.gap, c.scale, &a, &gap);
        EXPECT_EQ(a, c.wantA) << c.a << " " << c.gap << " " << c.scale;
        EXPECT_EQ(gap, c.wantGap) << c.a << " " << c.gap << " " << c.scale;
    }
}

// A sheet whose every size step is a flat square sprite (43690, the colour
// unchanged), so each cube shows one colour.
void flatCubeSheet()
{
    MP_UI_AllocTexture(kCubeSheetSlot, 64, 512, 6, 0);
    auto *sheet = static_cast<uint16_t *>(MP_WaitForTexture(kCubeSheetSlot).data);
    std::memset(sheet, 0, 64 * 512 * 6);
    for (int a = 1; a <= 8; ++a)
        for (int y = 0; y < 4 * a + 2; ++y)
            for (int x = 0; x < 4 * a + 2; ++x)
                for (int k = 0; k < 3; ++k)
                    sheet[((64 * (a - 1) + y) * 64 + x) * 3 + k] = 43690;
}

// The same picture at w x h: red rises to the right, green downwards.
std::vector<uint16_t> rampPicture(int w, int h)
{
    std::vector<uint16_t> img(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint16_t *p = &img[(size_t(y) * w + x) * 3];
            p[0] = uint16_t(1000 + 48000 * x / w);
            p[1] = uint16_t(1000 + 48000 * y / h);
            p[2] = 20000;
        }
    return img;
}

// Cubes and dust are sized in pixels of the saved picture: a preview at half
// the size shows as many cubes (each of one colour on a ramp, so the colours
// count the cubes) and dust stamps of a quarter of the area.
TEST_F(PictureOverlays, CubesAndDustOfAPreviewAreTheSavedOnesAtItsScale)
{
    flatCubeSheet();
    auto cubesOn = [&](int w, int h, float psf, float size, float gap) {
        Params p = defaultsOf("MP_calcPixelCubify", w, h);
        p.previewscalingfactor = psf;
        p.p[kCubifyRowSize][0] = size;
        p.p[kCubifyRowGap][0] = gap;
        flatCurve(p.p[kCubifyRowMask]);
        const std::vector<uint16_t> out = runOn("MP_calcPixelCubify", rampPicture(w, h), w, h, p);
        std::set<std::pair<int, int>> colours;
        for (size_t i = 0; i < out.size(); i += 3)
            if (out[i] != 0)
                colours.insert({out[i], out[i + 1]});
        return double(colours.size());
    };
    struct Cubes
    {
        float size, gap;
    };
    // Boxes of 20, 40 and 20 pixels (steps 4, 8, 3 with gaps 1, 3, 3): of
    // whole halves, which the preview draws with steps 2, 4, 2.
    for (const Cubes &c : {Cubes{0.43f, 0.125f}, Cubes{1.0f, 0.375f}, Cubes{0.3f, 0.375f}}) {
        SCOPED_TRACE(testing::Message() << "Größe " << c.size << " Rand " << c.gap);
        const double saved = cubesOn(480, 320, 1.0f, c.size, c.gap);
        EXPECT_GT(saved, 50.0);
        EXPECT_NEAR(cubesOn(240, 160, 0.5f, c.size, c.gap) / saved, 1.0, 0.15);
    }

    MP_UI_AllocTexture(61, 512, 512, 6, 0);
    std::memset(MP_WaitForTexture(61).data, 0, 512 * 512 * 6);
    auto dustOn = [&](int w, int h, float psf, float size) {
        const std::vector<uint16_t> grey(size_t(w) * h * 3, 40000);
        Params p = defaultsOf("MP_calcPixelStructureDust", w, h);
        p.previewscalingfactor = psf;
        p.p[kDustRowSize][0] = size;
        const std::vector<uint16_t> out = runOn("MP_calcPixelStructureDust", grey, w, h, p);
        size_t stamped = 0;
        for (size_t i = 0; i < out.size(); i += 3)
            stamped += out[i] != 40000;
        return double(stamped);
    };
    for (float size : {0.25f, 0.1f}) {
        SCOPED_TRACE(testing::Message() << "Staub Größe " << size);
        const double saved = dustOn(640, 480, 1.0f, size);
        EXPECT_GT(saved, 1000.0);
        EXPECT_NEAR(4.0 * dustOn(320, 240, 0.5f, size) / saved, 1.0, 0.1);
    }
}

// "Belichtungsfehler" with the shipped light leaks at its defaults, its mask
// the window's default curve (full effect up to 60 %, none on white), on the
// whole mid-key photograph: "Typ" at its first, middle and last leak raises
// the mean luminance by several per cent, lowers no pixel, and burns a warm
// leak in: red rises by a tenth or more, and more than blue, on a good part
// of the picture.
TEST_F(PictureOverlays, LightLeakChangesAMidKeyPhotoVisibly)
{
    std::vector<uint16_t> photo;
    int w = 0, h = 0;
    ASSERT_TRUE(tmtest::loadPhoto("OldHouse/OldHouse2.jpg", photo, w, h));
    const float protectLight[6] = {1.0f, 1.0f, 1.0f, 1.0f, 0.8f, 0.0f};
    auto meanLuminance = [](const std::vector<uint16_t> &img) {
        double sum = 0.0;
        for (size_t i = 0; i < img.size(); i += 3)
            sum += 0.2125 * img[i] + 0.7154 * img[i + 1] + 0.0721 * img[i + 2];
        return sum / double(img.size() / 3);
    };
    for (const float type : {0.0f, 0.5f, 1.0f}) {
        const int slot = 680 + int(type * 9.0f + 0.05f);
        SCOPED_TRACE(testing::Message() << "Typ " << type << ", slot " << slot);
        ASSERT_TRUE(TexturePack::InstallSlot(slot));
        Params p = defaultsOf("MP_calcPixelFaultExposure", w, h);
        p.p[kLightFrameRowType][0] = type;
        for (int k = 0; k < 6; ++k)
            p.p[kLightFrameRowMask][2 * k + 1] = protectLight[k];
        std::vector<uint16_t> in = photo, out(photo.size(), 0);
        ASSERT_EQ(0, optest::run("MP_calcPixelFaultExposure", w, h, in.data(), out.data(), &p));
        EXPECT_GT(meanLuminance(out), 1.04 * meanLuminance(photo));
        size_t warm = 0;
        for (size_t i = 0; i < photo.size(); i += 3) {
            for (int k = 0; k < 3; ++k)
                ASSERT_GE(out[i + k] + 2, photo[i + k]) << i + k;
            const int red = out[i] - photo[i], blue = out[i + 2] - photo[i + 2];
            warm += red >= 6554 && red > blue;
        }
        EXPECT_GT(double(warm), 0.05 * double(photo.size() / 3));
    }
}

// "Intensität" at "schwarz" (s = 1) turns the pixels under a black texel
// black; at "weiß" (s = -1) it adds 65000, capped at 65535.
TEST_F(PictureOverlays, DustExtremesBlackenOrLiftByTheirFullAmount)
{
    MP_UI_AllocTexture(61, 512, 512, 6, 0);
    std::memset(MP_WaitForTexture(61).data, 0, 512 * 512 * 6);
    const int w = 40, h = 30;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 9);
    for (float intensity : {1.0f, 0.0f}) {
        Params p = defaultsOf("MP_calcPixelStructureDust", w, h);
        p.p[kDustRowType][0] = 0.0f;
        p.p[kDustRowIntensity][0] = intensity;
        p.p[kDustRowDensity][0] = 0.0f;
        p.p[kDustRowSize][0] = 0.5f;
        const std::vector<uint16_t> out = runOn("MP_calcPixelStructureDust", src, w, h, p);
        int changed = 0;
        for (size_t i = 0; i < src.size(); i += 3)
            if (out[i] != src[i] || out[i + 1] != src[i + 1] || out[i + 2] != src[i + 2]) {
                ++changed;
                for (int k = 0; k < 3; ++k)
                    ASSERT_EQ(out[i + k], intensity > 0.5f ? 0 : std::min(65535, src[i + k] + 65000)) << i;
            }
        EXPECT_GT(changed, 0) << intensity;
    }
}

// The random operators and the cubes: one thread gives the bytes of eight,
// in place gives the bytes of two buffers, plain and masked.
TEST_F(PictureOverlays, ThreadsAndInPlaceDoNotChangeTheResult)
{
    const int w = 97, h = 300;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 21);
    for (const char *k : {"MP_calcPixelStructureDust", "MP_calcPixelStructureFirework", "MP_calcPixelCubify",
                          "MP_calcPixelStructureDouble", "MP_calcPixelStructureGlow"}) {
        for (bool masked : {false, true}) {
            SCOPED_TRACE(testing::Message() << k << (masked ? " masked" : " plain"));
            Params p = defaultsOf(k, w, h);
            if (masked) {
                const MP_KernelDeclaration *d = MP_FindKernelDeclaration(k);
                tonetest::setCombo(p, d->areasRow - 1, 2.0f, 60.0f);
                const float area[8] = {1.0f, 0.3f, 0.3f, 0.5f, 0.5f, 1.0f, 0.5f, 0.5f};
                std::copy(area, area + 8, p.p[d->areasRow]);
            }
            MP_SetThreadCountInternal(1);
            const std::vector<uint16_t> one = runOn(k, src, w, h, p);
            MP_SetThreadCountInternal(8);
            const std::vector<uint16_t> eight = runOn(k, src, w, h, p);
            EXPECT_EQ(one, eight);
            std::vector<uint16_t> same = src;
            Params q = p;
            ASSERT_EQ(0, optest::runDriver(k, w, h, same.data(), same.data(), &q));
            EXPECT_EQ(same, eight);
            EXPECT_NE(eight, src);
        }
    }
}

// The light texture leaves its record as the level stretch read it: row 0
// the combo (mode, opacity in per cent), row 1 the areas, the rest cleared,
// and the measured luminance range.
TEST_F(PictureOverlays, LightLeavesTheLevelStretchInTheRecord)
{
    const int w = 30, h = 20;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 2);
    Params p = defaultsOf("MP_calcPixelStructureLight", w, h);
    tonetest::setCombo(p, kLightRowCombo, 3.0f, 80.0f);
    const float area[8] = {1.0f, 0.2f, 0.2f, 0.6f, 0.6f, 1.0f, 0.5f, 0.5f};
    std::copy(area, area + 8, p.p[kLightRowAreas]);
    std::vector<uint16_t> in = src, out(src.size(), 0);
    ASSERT_EQ(0, optest::runDriver("MP_calcPixelStructureLight", w, h, in.data(), out.data(), &p));
    EXPECT_EQ(p.p[0][0], 3.0f);
    EXPECT_NEAR(p.p[0][1], 80.0f, 1e-4f);
    for (int r = 2; r < MP_MAX_PARAMETER; ++r)
        EXPECT_EQ(*std::max_element(p.p[r], p.p[r] + MP_MAX_PARAMETERSETS), 0.0f) << r;
    EXPECT_LE(p.lummin, p.lummax);
    EXPECT_GT(p.lummax, 0.0f);
}

// "Typ" at its first entry writes the 8-bit reduction of the image into the
// slot's own block, no further (an even grey gives its high byte
// everywhere); with "Intensität" 0 the image stays as it was.
TEST_F(PictureOverlays, DoubleExposureFillsItsFirstSlotWithTheImage)
{
    const int w = 64, h = 40;
    const std::vector<uint16_t> grey(size_t(w) * h * 3, 0x7A40);
    Params p = defaultsOf("MP_calcPixelStructureDouble", w, h);
    runOn("MP_calcPixelStructureDouble", grey, w, h, p);
    const auto *block = static_cast<const uint8_t *>(MP_WaitForTexture(kDoubleSelfSlot).data);
    const size_t bytes = size_t(MP_WaitForTexture(kDoubleSelfSlot).width) * MP_WaitForTexture(kDoubleSelfSlot).height * 3;
    for (size_t i = 0; i < bytes; ++i)
        ASSERT_EQ(block[i], 0x7A) << i;
    p.p[kDoubleRowIntensity][0] = 0.0f;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 8);
    const std::vector<uint16_t> out = runOn("MP_calcPixelStructureDouble", src, w, h, p);
    for (size_t i = 0; i < src.size(); ++i)
        ASSERT_LE(std::abs(int(out[i]) - int(src[i])), 1) << i;
}

// A spot texture larger than the canvas fits is scaled into it; the lamp
// still lights the picture.
TEST_F(PictureOverlays, LargeSpotIsScaledIntoTheCanvas)
{
    MP_UI_FreeTexture(760);
    overlaytest::fillSlot(760, 1200, 1100, 3);
    const int w = 80, h = 60;
    const std::vector<uint16_t> src(size_t(w) * h * 3, 10000);
    Params p = defaultsOf("MP_calcPixelStructureSpot", w, h);
    p.p[kSpotRowPosition][1] = 0.5f;
    const std::vector<uint16_t> out = runOn("MP_calcPixelStructureSpot", src, w, h, p);
    EXPECT_GT(*std::max_element(out.begin(), out.end()), 10000);
    EXPECT_GE(*std::min_element(out.begin(), out.end()), MP_ToU16(MP_ToFloat(10000)));
}

// Wild presets (out of range, infinite, NaN, "Dichte" 2, "Größe" 2,
// "Zufall" 1e9) in every row still run to the end, quickly.
TEST_F(PictureOverlays, WildPresetsAreClampedAndRun)
{
    const int w = 23, h = 17;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 3);
    for (const char *k : kAll)
        for (float v : {-1.0f, 2.0f, 1e9f, -1e30f, std::numeric_limits<float>::infinity(),
                        std::numeric_limits<float>::quiet_NaN()}) {
            SCOPED_TRACE(testing::Message() << k << " " << v);
            Params p = defaultsOf(k, w, h);
            for (int r = 0; r < MP_FindKernelDeclaration(k)->areasRow - 1; ++r)
                for (int i = 0; i < 12; ++i)
                    p.p[r][i] = v;
            const std::vector<uint16_t> out = runOn(k, src, w, h, p);
            EXPECT_NE(out[0], 0xABCD);
        }
}

} // namespace

namespace {

// Each overlay runs by its name through the CPU entry and through the
// OpenCL manager's run-kernel entry (the device forced): being CPU only, both
// give the driver's bytes.
TEST_F(PictureOverlays, RunByNameThroughBothEntries)
{
    OpenCLManager *m = cltest::poclManager();
    const int w = 48, h = 36;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 12);
    const int savedForce = MP_UI_GetCalcForceMode();
    const double savedLimit = MP_UI_GetMaxMemAllocSize(MP_CALCMODE_OPENCL_CPU);
    for (const char *k : kAll) {
        SCOPED_TRACE(k);
        EXPECT_EQ(MP_UI_KernelIsCPUOnly(k), 1);
        const std::vector<uint16_t> want = runOn(k, src, w, h, defaultsOf(k, w, h));
        std::vector<uint16_t> in = src, out(src.size(), 0);
        Params p = defaultsOf(k, w, h);
        ASSERT_EQ(0, optest::run(k, w, h, in.data(), out.data(), &p));
        EXPECT_EQ(out, want);
        if (!m)
            continue;
        MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OPENCL_CPU, cltest::poclLimit());
        MP_UI_SetCalcForceMode(MP_CALCMODE_OPENCL_CPU);
        in = src;
        std::fill(out.begin(), out.end(), 0);
        p = defaultsOf(k, w, h);
        EXPECT_EQ(0, m->executeKernel(k, w, h, in.data(), out.data(), 6, 6, &p, -1, 0.0f, 0.0f));
        EXPECT_EQ(out, want);
        MP_UI_SetCalcForceMode(savedForce);
        MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OPENCL_CPU, savedLimit);
    }
}

} // namespace
