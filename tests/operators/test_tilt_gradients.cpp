// Line gradients by kernel name: neutral settings, the line itself, far
// from it, and pure black under the strongest brightening.
#include <gtest/gtest.h>

#include <vector>

#include "operators/colour/tilt_gradients.h"
#include "tests/operators/operator_test_support.h"
#include "tests/operators/tone_run_checks.h"
#include "engine/engine_buffers.h"
#include "tests/operators/sweep_controls.h"
#include <algorithm>

namespace {

std::vector<uint16_t> runOn(const char *kernel, std::vector<uint16_t> img, int w, int h, Params p)
{
    std::vector<uint16_t> out(img.size(), 0xABCD);
    EXPECT_EQ(optest::runDriver(kernel, w, h, img.data(), out.data(), &p), 0);
    return out;
}

void setLine(Params &p, int row, float x1, float y1, float x2, float y2)
{
    p.p[row][0] = x1, p.p[row][1] = y1, p.p[row][2] = x2, p.p[row][3] = y2;
}

Params gamma(int w, int h, float brightness, float opacity = 100.0f)
{
    Params p = optest::makeRecord(w, h);
    p.p[kTiltGammaRowBrightness][0] = brightness;
    p.p[kTiltGammaRowSoftness][0] = 0.0f;
    setLine(p, kTiltGammaRowLine, 0.0f, 0.0f, 1.0f, 0.0f);  // the top row
    tonetest::setCombo(p, kTiltGammaRowBlend, 0.0f, opacity);
    return p;
}

TEST(TiltGamma, Cases)
{
    optest::KernelFixture fixture{4};
    const int w = 9, h = 31;
    const std::vector<uint16_t> img = optest::randomImage(w, h, 4);
    // "Helligkeit" 0.5: g = 1, unchanged (plain integer path).
    EXPECT_EQ(runOn("MP_calcPixelTiltGamma", img, w, h, gamma(w, h, 0.5f)), img);
    // On the line (the top row): unchanged for every setting.
    const std::vector<uint16_t> lit = runOn("MP_calcPixelTiltGamma", img, w, h, gamma(w, h, 1.0f));
    EXPECT_TRUE(std::equal(img.begin(), img.begin() + 3 * w, lit.begin()));
    // "Helligkeit" 1 far from the line (dist = 1 at the last row): black
    // becomes about 21600 plain and stays 0 masked.
    const std::vector<uint16_t> black(size_t(w) * 31 * 3, 0);
    Params pb = gamma(w, 31, 1.0f);
    setLine(pb, kTiltGammaRowLine, 0.0f, -1.0f / 31.0f, 1.0f, -1.0f / 31.0f);  // dist = 1 at row 30
    const std::vector<uint16_t> plain = runOn("MP_calcPixelTiltGamma", black, w, 31, pb);
    EXPECT_NEAR(plain[(30 * w) * 3], 21600, 100);
    Params pm = pb;
    tonetest::setCombo(pm, kTiltGammaRowBlend, 0.0f, 99.9f);
    EXPECT_EQ(runOn("MP_calcPixelTiltGamma", black, w, 31, pm)[(30 * w) * 3], 0);
}

Params color(int w, int h, float width, float intensity)
{
    Params p = optest::makeRecord(w, h);
    p.p[kTiltColorRowWidth][0] = width;
    p.p[kTiltColorRowIntensity][0] = intensity;
    setLine(p, kTiltColorRowLine, 0.0f, 0.0f, 1.0f, 0.0f);
    p.p[kTiltColorRowTint][2] = 1.0f;
    p.p[kTiltColorRowTint][3] = 0.5f;
    p.p[kTiltColorRowTint][4] = 0.0f;
    tonetest::setCombo(p, kTiltColorRowBlend, 0.0f, 100.0f);
    return p;
}

TEST(TiltColor, Cases)
{
    optest::KernelFixture fixture{4};
    const int w = 7, h = 20;
    const std::vector<uint16_t> img = optest::imageOf({{30000, 30000, 30000}, {0, 0, 0}}, w, h);
    const std::vector<uint16_t> out = runOn("MP_calcPixelTiltColor", img, w, h, color(w, h, 1.0f, 0.5f));
    // On the line: M = 0, only scaled by q just below 1; black stays black.
    EXPECT_NEAR(out[0], 29967, 1);  // q = 0.5 + 0.5 lum / (lum + 0.001)
    EXPECT_LE(out[0], 30000);
    EXPECT_EQ(out[3], 0);
    // Far from it (M = 1 from dist 0.25 on): the tinted grey, blue gone.
    const uint16_t *far = out.data() + (size_t(19) * w + 3) * 3;  // a grey pixel
    EXPECT_GT(far[0], far[1]);
    EXPECT_EQ(far[2], 0);
    // Both line points equal: the distance is taken from that point.
    Params pt = color(w, h, 1.0f, 0.0f);
    setLine(pt, kTiltColorRowLine, 0.0f, 0.0f, 0.0f, 0.0f);
    const std::vector<uint16_t> dot = runOn("MP_calcPixelTiltColor", img, w, h, pt);
    EXPECT_EQ(dot[0], 30000);
}

} // namespace

namespace {

Params fog(int w, int h, float width, float density)
{
    Params p = optest::makeRecord(w, h);
    p.p[kTiltFogRowType][0] = 0.0f;  // slot 520
    p.p[kTiltFogRowWidth][0] = width;
    p.p[kTiltFogRowDensity][0] = density;
    p.p[kTiltFogRowStructure][0] = 0.0f;
    setLine(p, kTiltFogRowLine, 0.0f, 0.5f, 1.0f, 0.5f);
    p.p[kTiltFogRowColour][2] = p.p[kTiltFogRowColour][3] = p.p[kTiltFogRowColour][4] = 1.0f;
    tonetest::setCombo(p, kTiltFogRowBlend, 0.0f, 100.0f);
    return p;
}

TEST(TiltFog, EmptySlotCopiesAndTexturesAreReadByTheirOwnSize)
{
    optest::KernelFixture fixture{4};
    const int w = 13, h = 11;
    const std::vector<uint16_t> img = optest::randomImage(w, h, 8);
    MP_UI_FreeTexture(kTiltFogFirstSlot);
    EXPECT_EQ(runOn("MP_calcPixelTiltFog", img, w, h, fog(w, h, 1.0f, 1.0f)), img);
    // A 16 x 40 texture of 16-bit pixels, all green 65535: an even full fog
    // at "Breite" 1 turns everything white, read within the 16-bit block.
    MP_UI_AllocTexture(kTiltFogFirstSlot, 16, 40, 6, 0);
    uint16_t *t = static_cast<uint16_t *>(MP_WaitForTexture(kTiltFogFirstSlot).data);
    ASSERT_NE(t, nullptr);
    std::fill(t, t + 16 * 40 * 3, uint16_t(65535));
    const std::vector<uint16_t> white = runOn("MP_calcPixelTiltFog", img, w, h, fog(w, h, 1.0f, 1.0f));
    for (uint16_t v : white)
        ASSERT_GE(v, 65534);
    // "Dichte" 0: unchanged.
    EXPECT_EQ(runOn("MP_calcPixelTiltFog", img, w, h, fog(w, h, 0.5f, 0.0f)), img);
    MP_UI_FreeTexture(kTiltFogFirstSlot);
    sweep::installSyntheticFog();  // as the other tests expect the slot
}

} // namespace
