// Frame, vignette and centre exposure by kernel name: the neutral settings,
// the centre and the far edge.
#include <gtest/gtest.h>

#include <vector>

#include "operators/tone/frame_vignette.h"
#include "tests/operators/operator_test_support.h"
#include "tests/operators/tone_run_checks.h"

namespace {

std::vector<uint16_t> runOn(const char *kernel, std::vector<uint16_t> img, int w, int h, Params p)
{
    std::vector<uint16_t> out(img.size(), 0xABCD);
    EXPECT_EQ(optest::runDriver(kernel, w, h, img.data(), out.data(), &p), 0);
    return out;
}

const uint16_t *px(const std::vector<uint16_t> &img, int w, int x, int y)
{
    return img.data() + (size_t(y) * w + x) * 3;
}

Params vignette(int w, int h, float intensity, float sharpness, float tr = 1, float tg = 1, float tb = 1)
{
    Params p = optest::makeRecord(w, h);
    p.p[kVignetteRowIntensity][0] = intensity;
    p.p[kVignetteRowSharpness][0] = sharpness;
    p.p[kVignetteRowAspect][0] = 0.5f;
    p.p[kVignetteRowPosition][0] = 0.5f;
    p.p[kVignetteRowPosition][1] = 0.5f;
    p.p[kVignetteRowTint][2] = tr;
    p.p[kVignetteRowTint][3] = tg;
    p.p[kVignetteRowTint][4] = tb;
    tonetest::setCombo(p, kVignetteRowBlend, 0.0f, 100.0f);
    return p;
}

TEST(Vignette, Cases)
{
    optest::KernelFixture fixture{4};
    const int w = 20, h = 14;  // pixel (10, 7) lies at the position itself
    std::vector<uint16_t> img = optest::randomImage(w, h, 3);
    img[0] = 0;
    img[4] = 0;
    // Intensity 0.5: the source, with 0 raised to 1.
    std::vector<uint16_t> want = img;
    want[0] = 1;
    want[4] = 1;
    EXPECT_EQ(runOn("MP_calcPixelVignette", img, w, h, vignette(w, h, 0.5f, 0.3f)), want);
    // A grey tint acts as white.
    EXPECT_EQ(runOn("MP_calcPixelVignette", img, w, h, vignette(w, h, 0.1f, 0.3f, 0.4f, 0.4f, 0.4f)),
              runOn("MP_calcPixelVignette", img, w, h, vignette(w, h, 0.1f, 0.3f)));
    // Darkest: the corner goes nearly black, the centre pixel keeps its colour.
    const std::vector<uint16_t> grey = optest::imageOf({{40000, 30000, 20000}}, w, h);
    const std::vector<uint16_t> dark = runOn("MP_calcPixelVignette", grey, w, h, vignette(w, h, 0.0f, 1.0f));
    EXPECT_LT(px(dark, w, 0, 0)[0], 4000);
    EXPECT_NEAR(px(dark, w, 10, 7)[0], 40000, 2);
    // Brightest at the steepest falloff: the far table values are 0, which
    // gives white, never a NaN level of 0, on both workers.
    const std::vector<uint16_t> bright = runOn("MP_calcPixelVignette", grey, w, h, vignette(w, h, 1.0f, 1.0f));
    EXPECT_EQ(px(bright, w, 0, 0)[0], 65535);
    Params masked = vignette(w, h, 1.0f, 1.0f);
    tonetest::setCombo(masked, kVignetteRowBlend, 0.0f, 99.0f);
    const std::vector<uint16_t> mb = runOn("MP_calcPixelVignette", grey, w, h, masked);
    EXPECT_GT(px(mb, w, 0, 0)[0], 60000);
}

Params centre(int w, int h, float mid, float edges, float aspect)
{
    Params p = optest::makeRecord(w, h);
    p.p[kCenterLightRowCentre][0] = mid;
    p.p[kCenterLightRowEdges][0] = edges;
    p.p[kCenterLightRowAspect][0] = aspect;
    p.p[kCenterLightRowPosition][0] = 0.5f;
    p.p[kCenterLightRowPosition][1] = 0.5f;
    tonetest::setCombo(p, kCenterLightRowBlend, 0.0f, 100.0f);
    return p;
}

TEST(CenterLight, Cases)
{
    optest::KernelFixture fixture{4};
    const int w = 40, h = 20;
    const std::vector<uint16_t> img = optest::randomImage(w, h, 5);
    // 0.5 / 0.5: e = 1 everywhere, each level comes back as itself or one lower.
    const std::vector<uint16_t> same = runOn("MP_calcPixelCenterLight", img, w, h, centre(w, h, 0.5f, 0.5f, 0.0f));
    for (size_t i = 0; i < img.size(); ++i)
        ASSERT_LE(img[i] - same[i], 1) << i;
    // "Mitte" 1: the centre pixel turns white.
    const std::vector<uint16_t> lit = runOn("MP_calcPixelCenterLight", img, w, h, centre(w, h, 1.0f, 0.5f, 0.0f));
    EXPECT_EQ(px(lit, w, 20, 10)[0], 65535);
    // Aspect 0 on a 2:1 image: the centre zone is a circle of half the height,
    // so (20 + 12, 10) lies outside it (unchanged), at aspect 1 inside.
    const std::vector<uint16_t> grey = optest::imageOf({{30000, 30000, 30000}}, w, h);
    EXPECT_NEAR(px(runOn("MP_calcPixelCenterLight", grey, w, h, centre(w, h, 1.0f, 0.5f, 0.0f)), w, 32, 10)[0],
                30000, 1);
    EXPECT_GT(px(runOn("MP_calcPixelCenterLight", grey, w, h, centre(w, h, 1.0f, 0.5f, 1.0f)), w, 32, 10)[0],
              30000);
}

Params border(int w, int h, float rounding, float width)
{
    Params p = optest::makeRecord(w, h);
    p.p[kBorderRowRounding][0] = rounding;
    p.p[kBorderRowWidth][0] = width;
    p.p[kBorderRowColour][2] = 1.0f;
    p.p[kBorderRowColour][3] = 0.5f;
    p.p[kBorderRowColour][4] = 0.0f;
    tonetest::setCombo(p, kBorderRowBlend, 0.0f, 100.0f);
    return p;
}

TEST(Border, Cases)
{
    optest::KernelFixture fixture{4};
    const int w = 50, h = 50;
    const std::vector<uint16_t> img = optest::randomImage(w, h, 7);
    // "Rundung" 0: square corners, the inside copied bit for bit.
    const std::vector<uint16_t> sq = runOn("MP_calcPixelBorder", img, w, h, border(w, h, 0.0f, 0.3f));
    const uint16_t frame[3] = {65535, 32767, 0};
    int inside = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint16_t *o = px(sq, w, x, y);
            const bool isFrame = o[0] == frame[0] && o[1] == frame[1] && o[2] == frame[2];
            if (!isFrame) {
                ASSERT_TRUE(std::equal(o, o + 3, px(img, w, x, y))) << x << "," << y;
                ++inside;
            }
        }
    EXPECT_GT(inside, 0);
    EXPECT_TRUE(std::equal(frame, frame + 3, px(sq, w, 0, 0)));
    // "Breite" 1 on a 2:1 image: all frame colour.
    const std::vector<uint16_t> wide = optest::randomImage(40, 20, 9);
    const std::vector<uint16_t> all = runOn("MP_calcPixelBorder", wide, 40, 20, border(40, 20, 0.4f, 1.0f));
    for (size_t i = 0; i < all.size(); i += 3)
        ASSERT_TRUE(std::equal(frame, frame + 3, all.data() + i)) << i;
    // Rounded corners: the inner corner blends towards the frame colour, the
    // middle stays the source.
    const std::vector<uint16_t> round = runOn("MP_calcPixelBorder", img, w, h, border(w, h, 1.0f, 0.1f));
    EXPECT_TRUE(std::equal(px(round, w, 25, 25), px(round, w, 25, 25) + 3, px(img, w, 25, 25)));
}

} // namespace
