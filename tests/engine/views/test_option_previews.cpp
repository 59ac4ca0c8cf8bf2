// Option-window previews: colour wheel mappings and pictures, quality shape,
// optimisation curve, colour-temperature bar and the style colour field.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/image_utils.h"
#include "engine/views/option_previews.h"

namespace {

constexpr uint32_t kSentinel = 0x12345678u;
constexpr uint32_t kDark = 0xFF2E2E2Eu;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

uint32_t grey(int g)
{
    return 0xFF000000u | uint32_t(g) * 0x010101u;
}

TEST(ColorWheel, PositionToColour)
{
    const struct { float x, y, r, g, b; } cases[] = {
        {0.5f, 0.5f, 1.0f, 1.0f, 1.0f},     // centre: white
        {0.5f, 0.0f, 0.0f, 0.0f, 0.0f},     // top edge: V = 0
        {0.5f, 0.25f, 0.5f, 0.25f, 0.25f},  // hue 0 (red above), S = V = 0.5
        {0.75f, 0.5f, 0.375f, 0.5f, 0.25f}, // hue 90, S = V = 0.5
        {0.95f, 0.95f, 0.0f, 0.0f, 0.0f},   // outside the circle
        {0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
        {NAN, 0.5f, 0.0f, 0.0f, 0.0f},
    };
    for (const auto &c : cases) {
        float r = -1, g = -1, b = -1;
        MP_UI_ColorWheelPosToRGB(c.x, c.y, &r, &g, &b);
        EXPECT_NEAR(r, c.r, 1e-6) << c.x << "," << c.y;
        EXPECT_NEAR(g, c.g, 1e-6) << c.x << "," << c.y;
        EXPECT_NEAR(b, c.b, 1e-6) << c.x << "," << c.y;
    }
}

TEST(ColorWheel, ColourToPosition)
{
    float x = -1, y = -1;
    // Black: the first coarse candidate (0, 0) already matches exactly.
    MP_UI_ColorWheelRGBToPos(0, 0, 0, &x, &y);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);
    MP_UI_ColorWheelRGBToPos(1, 1, 1, &x, &y);
    EXPECT_EQ(x, 0.5f);
    EXPECT_EQ(y, 0.5f);
    MP_UI_ColorWheelRGBToPos(0.5f, 0.25f, 0.25f, &x, &y);
    EXPECT_EQ(x, 0.5f);
    EXPECT_EQ(y, 0.25f);
    // Off the coarse grid: the fine search finds the position again.
    for (const auto &p : {std::pair<float, float>{0.61f, 0.37f}, {0.3f, 0.72f}, {0.2f, 0.45f}}) {
        float r, g, b;
        MP_UI_ColorWheelPosToRGB(p.first, p.second, &r, &g, &b);
        MP_UI_ColorWheelRGBToPos(r, g, b, &x, &y);
        EXPECT_NEAR(x, p.first, 1.5 / 256) << p.first;
        EXPECT_NEAR(y, p.second, 1.5 / 256) << p.second;
    }
}

TEST(ColorWheel, Pictures)
{
    const int w = 40, h = 40;
    std::vector<uint32_t> out(w * h, kSentinel), lum(w * h, kSentinel);
    ASSERT_EQ(MP_UI_DrawColorWheel(out.data(), w, h, w), 0);
    EXPECT_EQ(out[20 * w + 20], kWhite);
    EXPECT_EQ(out[0], 0xFF000000u);
    EXPECT_EQ(out[10 * w + 20], 0xFF7F3F3Fu);  // (0.5, 0.25, 0.25) -> 127, 63, 63

    ASSERT_EQ(MP_UI_DrawColorWheelLuminance(lum.data(), w, h, w, 0.5f, 0.5f, 0.0f), 0);
    EXPECT_EQ(lum[10 * w + 20], grey(95));  // trunc(255 * (0.25 + 0.125))
    EXPECT_EQ(lum[20 * w + 20], grey(255));
    // Red-only weights give the red channel of the wheel.
    ASSERT_EQ(MP_UI_DrawColorWheelLuminance(lum.data(), w, h, w, 1.0f, 0.0f, 0.0f), 0);
    for (int i = 0; i < w * h; ++i)
        ASSERT_EQ(lum[i], grey((out[i] >> 16) & 0xFF)) << i;

    EXPECT_EQ(MP_UI_DrawColorWheel(nullptr, w, h, w), -2);
    EXPECT_EQ(MP_UI_DrawColorWheelLuminance(nullptr, w, h, w, 1, 0, 0), -2);
}

TEST(QualityPreview, SuperellipseOfExponentTwoOverQuality)
{
    const int w = 21, h = 20;
    std::vector<uint32_t> out(w * h, kSentinel);
    auto whiteSpan = [&](int row, int from, int to) {
        for (int x = 0; x < w; ++x) {
            const bool white = (x >= from && x <= to) || x == w / 2;
            EXPECT_EQ(out[row * w + x], white ? kWhite : kDark) << "row " << row << " x " << x;
        }
    };
    // Quality 2: exponent 1, a diamond. Row 5: t = 0.5, c = trunc(0.5 * 10.5) = 5.
    ASSERT_EQ(MP_UI_DrawQualityPreview(out.data(), w, h, w, 2.0f), 0);
    whiteSpan(5, 5, 14);
    whiteSpan(0, 1, 0);  // t = 1: only the vertical axis
    // Quality 1: exponent 2, an ellipse. Row 5: trunc(sqrt(0.75) * 10.5) = 9.
    ASSERT_EQ(MP_UI_DrawQualityPreview(out.data(), w, h, w, 1.0f), 0);
    whiteSpan(5, 1, 18);
    // The horizontal axis covers the first width - 1 pixels.
    whiteSpan(h / 2, 0, 19);

    // Small qualities fill towards a rectangle, large ones shrink to a cross.
    auto whiteCount = [&](float q) {
        MP_UI_DrawQualityPreview(out.data(), w, h, w, q);
        int n = 0;
        for (uint32_t v : out)
            n += v == kWhite;
        return n;
    };
    EXPECT_GT(whiteCount(0.1f), whiteCount(1.0f));
    EXPECT_GT(whiteCount(1.0f), whiteCount(2.0f));
    EXPECT_GT(whiteCount(2.0f), whiteCount(20.0f));
    // A negative quality makes the inner power NaN: those rows show only the axis.
    MP_UI_DrawQualityPreview(out.data(), w, h, w, -1.0f);
    whiteSpan(5, 1, 0);
    EXPECT_EQ(MP_UI_DrawQualityPreview(nullptr, w, h, w, 1.0f), -2);
}

TEST(OptimizeCurve, ExponentOneIsADiagonalRamp)
{
    const int w = 8, h = 8, pitch = 9;
    std::vector<uint32_t> out(pitch * h, kSentinel);
    ASSERT_EQ(MP_UI_DrawOptimizeCurve(out.data(), w, h, pitch, 1.0f), 0);
    for (int x = 0; x < w; ++x) {
        const int g = int(float(x) / 8.0f * 255.0f);
        for (int y = 0; y < h; ++y)
            EXPECT_EQ(out[y * pitch + x], y >= h - x ? grey(g) : kDark) << x << "," << y;
    }
    EXPECT_EQ(out[7 * pitch + 7], grey(223));  // trunc(7 / 8 * 255)
    EXPECT_EQ(out[8], kSentinel);
    // A negative exponent overshoots the view: whole columns from row 0.
    ASSERT_EQ(MP_UI_DrawOptimizeCurve(out.data(), w, h, pitch, -1.0f), 0);
    EXPECT_EQ(out[0 * pitch + 3], grey(int(3.0f / 8.0f * 255.0f)));
    EXPECT_EQ(MP_UI_DrawOptimizeCurve(nullptr, w, h, pitch, 1.0f), -2);
}

TEST(ColorTemperatureScale, MarkerInvertsAndTints)
{
    const int w = 50, h = 3;
    const float t0 = 2000, t1 = 12000;
    auto channels = [&](int j) {
        std::vector<float> c(3);
        GetRGBFromTemperatur(t0 + float(j) / float(w) * (t1 - t0), &c[0], &c[1], &c[2]);
        return c;
    };
    auto pixel = [](float r, float g, float b) {
        return 0xFF000000u | uint32_t(255.0f * r) << 16 | uint32_t(255.0f * g) << 8 | uint32_t(255.0f * b);
    };
    std::vector<uint32_t> out(w * h, kSentinel);

    EXPECT_EQ(MP_UI_DrawColorTemperatureScale(out.data(), w, h, w, t0, t1, 0.0f), 2000.0f);
    auto c = channels(0);
    EXPECT_EQ(out[0], pixel(1 - c[0], 1 - c[1], 1 - c[2]));
    c = channels(1);
    EXPECT_EQ(out[1], pixel((c[0] + 0.3f) * 0.5f, (c[1] + 0.3f) * 0.5f, (c[2] + 0.3f) * 0.5f));
    c = channels(10);
    EXPECT_EQ(out[2 * w + 10], pixel(c[0], c[1], c[2]));

    EXPECT_EQ(MP_UI_DrawColorTemperatureScale(out.data(), w, h, w, t0, t1, 1.0f), 12000.0f);
    c = channels(w - 1);
    EXPECT_EQ(out[w - 1], pixel(1 - c[0], 1 - c[1], 1 - c[2]));
    c = channels(w - 2);
    EXPECT_EQ(out[w + w - 2], pixel((c[0] + 0.7f) * 0.5f, (c[1] + 0.7f) * 0.5f, (c[2] + 0.7f) * 0.5f));

    EXPECT_EQ(MP_UI_DrawColorTemperatureScale(out.data(), w, h, w, t0, t1, 0.5f), 7000.0f);
    EXPECT_EQ(MP_UI_DrawColorTemperatureScale(nullptr, w, h, w, t0, t1, 0.5f), -2.0f);
}

TEST(StyleColorField, MarkerColourAndPlacement)
{
    const int w = 60, h = 40;
    std::vector<uint32_t> out(w * h, kSentinel);
    // Top-left: keys k0 = (100, 54, 54) / 256 -> bytes 99, 53, 53.
    EXPECT_EQ(MP_UI_DrawStyleColorField(out.data(), w, h, w, 0.0f, 0.0f, 0), 0x633535u);
    EXPECT_EQ(MP_UI_DrawStyleColorField(out.data(), w, h, w, 0.0f, 0.0f, 1), 0xBD6666u);  // x 1.9
    EXPECT_EQ(MP_UI_DrawStyleColorField(out.data(), w, h, w, 1.0f, 0.5f, 0), 0x5F5F5Fu);
    EXPECT_EQ(MP_UI_DrawStyleColorField(out.data(), w, h, w, 0.5f, -0.1f, 0), 0x5F5F5Fu);
    EXPECT_EQ(MP_UI_DrawStyleColorField(nullptr, w, h, w, 0.5f, 0.5f, 0), 0x5F5F5Fu);

    const uint32_t colour = MP_UI_DrawStyleColorField(out.data(), w, h, w, 0.25f, 0.5f, 0);
    // 7 x 7 marker at (15, 20): light 5 x 5 core, dark ring.
    EXPECT_EQ(out[20 * w + 15], grey(229));
    EXPECT_EQ(out[22 * w + 17], grey(229));
    EXPECT_EQ(out[20 * w + 18], grey(25));
    EXPECT_EQ(out[17 * w + 12], grey(25));
    EXPECT_NE(out[20 * w + 19], grey(25));
    // The bottom row fades towards grey 0.4.
    const uint32_t bottom = out[(h - 1) * w + 5];
    EXPECT_NEAR(int((bottom >> 16) & 0xFF), 102, 2);
    EXPECT_NEAR(int(bottom & 0xFF), 101, 2);

    float x = -1, y = -1;
    MP_UI_FindStyleColorPosition(w, h, colour, 0, &x, &y);
    EXPECT_NEAR(x, 0.25f, 2.0f / w);
    EXPECT_NEAR(y, 0.5f, 2.0f / h);
    // Nothing is written without both outputs.
    y = -1;
    MP_UI_FindStyleColorPosition(w, h, colour, 0, nullptr, &y);
    EXPECT_EQ(y, -1.0f);
}

} // namespace
