// Position picker: the RGB48 line, marker and grid primitives, the curve plot
// and the picker view in each mode.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "engine/views/position_picker.h"
#include "tests/engine/engine_test_support.h"

namespace {

constexpr uint16_t kMark = 0x1111;

// A width x height RGB48 canvas (pitch = width) with one spare pixel, all kMark.
struct Canvas
{
    int w, h;
    std::vector<uint16_t> px;
    Canvas(int w_, int h_) : w(w_), h(h_), px(size_t(w_) * h_ * 3 + 3, kMark) {}
    const uint16_t *at(int x, int y) const { return &px[(size_t(y) * w + x) * 3]; }
    uint16_t *data() { return px.data(); }
    std::set<std::pair<int, int>> changed() const
    {
        std::set<std::pair<int, int>> s;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (at(x, y)[0] != kMark)
                    s.insert({x, y});
        return s;
    }
    bool spareUntouched() const { return px[px.size() - 1] == kMark && px[px.size() - 3] == kMark; }
};

TEST(PickerLines, OnePixelAndThickSteps)
{
    using P = std::set<std::pair<int, int>>;
    struct Case
    {
        const char *what;
        float x0, y0, x1, y1;
        bool thick;
        P drawn;
    } cases[] = {
        {"horizontal, no cap at the height", 0, 0, 5, 0, false, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},
        {"diagonal", 0, 0, 3, 3, false, {{0, 0}, {1, 1}, {2, 2}}},
        {"zero length sets its start", 3, 2, 3, 2, false, {{3, 2}}},
        {"shorter than a pixel", 1, 1, 1.5f, 1.5f, false, {}},
        {"far outside on both ends", -1.0e6f, 1, 1.0e6f, 1, false, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}},
        {"huge and non-finite", -1.0e30f, 2, INFINITY, 2, false, {}},
        {"NaN", NAN, 0, 2, 2, false, {}},
        {"thick", 1, 1, 3, 1, true, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1},
                                      {0, 2}, {1, 2}, {2, 2}, {3, 2}}},
        {"thick at the corner", -0.5f, -0.5f, -0.5f, 0.6f, true, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
    };
    for (const Case &c : cases) {
        Canvas cv(5, 4);
        const int rc = c.thick ? MP_UI_DrawThickLineRGB48(cv.data(), 5, 4, c.x0, c.y0, c.x1, c.y1, 7, 8, 9)
                               : MP_UI_DrawLineRGB48(cv.data(), 5, 4, c.x0, c.y0, c.x1, c.y1, 7, 8, 9);
        EXPECT_EQ(rc, MP_SUCCESS) << c.what;
        EXPECT_EQ(cv.changed(), c.drawn) << c.what;
        for (const auto &p : c.drawn)
            EXPECT_EQ(cv.at(p.first, p.second)[2], 9) << c.what;
        EXPECT_TRUE(cv.spareUntouched()) << c.what;
    }

    // Blend: trunc(0.4 * 65535 + 0.6 * old).
    Canvas cv(5, 4);
    for (auto &v : cv.px)
        v = 1000;
    EXPECT_EQ(MP_UI_DrawLineRGB48Blend(cv.data(), 5, 4, 0, 0.5f, 2, 0.5f, 0xFFFF, 0, 1000, 0.4f), MP_SUCCESS);
    EXPECT_EQ(cv.at(1, 0)[0], 26814);
    EXPECT_EQ(cv.at(1, 0)[1], 600);
    EXPECT_EQ(cv.at(1, 0)[2], 1000);
    EXPECT_EQ(cv.at(2, 0)[0], 1000);

    EXPECT_EQ(MP_UI_DrawLineRGB48(nullptr, 5, 4, 0, 0, 1, 1, 0, 0, 0), MP_ZEROPOINTER);
    EXPECT_EQ(MP_UI_DrawLineRGB48Blend(nullptr, 5, 4, 0, 0, 1, 1, 0, 0, 0, 0.5f), MP_ZEROPOINTER);
    EXPECT_EQ(MP_UI_DrawThickLineRGB48(nullptr, 5, 4, 0, 0, 1, 1, 0, 0, 0), MP_ZEROPOINTER);
}

TEST(PickerMarkers, SquaresAreHeldOffTheEdges)
{
    struct Case
    {
        int x, y, cx, cy;  // asked for, drawn around
    } cases[] = {{0, 0, 1, 1}, {7, 5, 7, 5}, {9, 6, 7, 5}, {-50, 3, 1, 3}, {1000, 1000, 7, 5}};
    for (const Case &c : cases) {
        Canvas cv(9, 7);
        MP_UI_DrawMarkerSquare(c.x, c.y, 9, 7, 9, 1, cv.data());
        for (int y = 0; y < 7; ++y) {
            for (int x = 0; x < 9; ++x) {
                const bool centre = x == c.cx && y == c.cy;
                const bool ring = std::abs(x - c.cx) <= 1 && std::abs(y - c.cy) <= 1 && !centre;
                const uint16_t expected = centre ? 0xFFFF : ring ? 0x3FFF : kMark;
                ASSERT_EQ(cv.at(x, y)[1], expected) << c.x << "," << c.y << " at " << x << "," << y;
            }
        }
    }
    // Blended with a = 128; the outline of a large square falls outside.
    Canvas cv(9, 7);
    MP_UI_DrawMarkerSquareBlend(4, 3, 9, 7, 9, 5, cv.data(), 0.5f);
    EXPECT_EQ(cv.at(0, 0)[0], (128 * 0xFFFF + kMark * 128) >> 8);
    EXPECT_EQ(cv.at(8, 6)[2], (128 * 0xFFFF + kMark * 128) >> 8);
    EXPECT_TRUE(cv.spareUntouched());
    MP_UI_DrawMarkerSquare(1, 1, 9, 7, 9, 1, nullptr);  // no crash
}

TEST(PickerGrid, DottedOuterAndLightenedInnerLines)
{
    Canvas cv(13, 9);
    for (auto &v : cv.px)
        v = 0;
    MP_UI_DrawPickerGrid(cv.data(), 13, 9, 13, 4);
    // Rows 8, 6, 4, 2, 0 dotted at even columns, then columns 0, 3, 6, 9, 12
    // dotted at even rows.
    EXPECT_EQ(cv.at(0, 0)[0], 0xBFFF);
    EXPECT_EQ(cv.at(4, 8)[1], 0xBFFF);
    EXPECT_EQ(cv.at(12, 4)[2], 0xBFFF);
    EXPECT_EQ(cv.at(4, 2)[0], 24575);  // inner row
    EXPECT_EQ(cv.at(3, 2)[0], 24575);  // inner column
    EXPECT_EQ(cv.at(6, 2)[0], 36863);  // both: 0 -> 24575 -> 36863
    EXPECT_EQ(cv.at(1, 2)[0], 0);
    EXPECT_EQ(cv.at(3, 3)[0], 0);
    // No divisions: nothing.
    Canvas none(4, 4);
    MP_UI_DrawPickerGrid(none.data(), 4, 4, 4, 0);
    EXPECT_TRUE(none.changed().empty());
}

TEST(PickerCurve, OverflowColoursAndKindTint)
{
    // All control values at -0.5 (blue, along the bottom) or 1.5 (orange,
    // along the top); markers sit on the points, so look between them.
    const int w = 60, h = 20;
    for (int kind : {0, 1}) {
        for (float level : {-0.5f, 1.5f}) {
            float pts[12];
            for (int k = 0; k < 6; ++k) {
                pts[2 * k] = float(k) / 5.0f;
                pts[2 * k + 1] = level;
            }
            Canvas cv(w, h);
            ASSERT_EQ(MP_UI_DrawCurveView(cv.data(), w, h, w, pts, kind), MP_SUCCESS);
            int r = level < 0 ? 16000 : 52000, g = level < 0 ? 16000 : 22000, b = level < 0 ? 52000 : 16000;
            if (kind == 1)
                g >>= 1, b >>= 1;
            const int rows[2] = {level < 0 ? h - 1 : 0, level < 0 ? h - 2 : 1};
            for (int y : rows) {
                const uint16_t *p = cv.at(18, y);
                EXPECT_EQ(p[0], r) << kind << " " << level << " row " << y;
                EXPECT_EQ(p[1], g);
                EXPECT_EQ(p[2], b);
            }
            EXPECT_NE(cv.at(18, level < 0 ? h - 3 : 2)[0], r);
        }
    }
    EXPECT_EQ(MP_UI_DrawCurveView(nullptr, w, h, w, nullptr, 0), MP_ZEROPOINTER);
}

uint32_t argb(int r, int g, int b)
{
    return 0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
}

uint32_t grey(int g)
{
    return argb(g, g, g);
}

class PickerView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MP_UI_GetLuminanceWeights(&m_r, &m_g, &m_b);
        MP_UI_SetLuminanceWeights(0.25f, 0.5f, 0.25f);
    }
    void TearDown() override { MP_UI_SetLuminanceWeights(m_r, m_g, m_b); }

    // Draws a 41 x 41 view on black (nothing filled, no image).
    std::vector<uint32_t> draw(const float *values, int mode, int kind = 0, int size = 41)
    {
        std::vector<uint32_t> out(size_t(size) * size + 1, 0x12345678u);
        EXPECT_EQ(MP_UI_CalcPositionPickerView(0, 0, nullptr, size, size, out.data(), values, 0, 0, 0, 0, 0,
                                               mode == 0, mode == 1, mode == 2, mode == 3, mode == 4, kind, kind,
                                               0),
                  MP_SUCCESS);
        EXPECT_EQ(out.back(), 0x12345678u);
        return out;
    }
    float m_r = 0, m_g = 0, m_b = 0;
};

TEST_F(PickerView, PositionKinds)
{
    const float centre[2] = {0.5f, 0.5f};  // (20.5, 20.5)
    const auto at = [](const std::vector<uint32_t> &o, int x, int y) { return o[size_t(y) * 41 + x]; };

    // Crosshair and square; grid of 4 divisions (rows and columns 0, 10, 20, 30, 40).
    auto o = draw(centre, 0, 0);
    EXPECT_EQ(at(o, 20, 13), grey(255));  // crosshair arm
    EXPECT_EQ(at(o, 27, 20), grey(255));
    EXPECT_EQ(at(o, 16, 19), grey(0x3F)); // square outline
    EXPECT_EQ(at(o, 18, 18), grey(255));  // inside
    EXPECT_EQ(at(o, 2, 10), grey(0x5F));  // inner grid line
    EXPECT_EQ(at(o, 0, 0), grey(0xBF));   // outer grid line
    EXPECT_EQ(at(o, 3, 3), grey(0));

    // Sun: yellow spokes, no crosshair and no square.
    o = draw(centre, 0, 1);
    EXPECT_EQ(at(o, 20, 13), argb(255, 255, 0));
    EXPECT_EQ(at(o, 20, 29), argb(255, 255, 0));
    EXPECT_EQ(at(o, 12, 20), argb(255, 255, 0));

    // Kind 3: a thick grey line across the whole view at the point's row.
    o = draw(centre, 0, 3);
    for (int y = 19; y <= 21; ++y)
        EXPECT_EQ(at(o, 3, y), grey(52000 >> 8)) << y;
    EXPECT_EQ(at(o, 3, 18), grey(0));

    // Kind 2: the Mandelbrot picture hides the grid; crosshair on top.
    o = draw(centre, 0, 2);
    EXPECT_EQ(at(o, 20, 13), grey(255));
}

TEST_F(PickerView, LineModeExtendsTheLineAndSkipsEqualPoints)
{
    const auto at = [](const std::vector<uint32_t> &o, int x, int y) { return o[size_t(y) * 41 + x]; };
    const float line[4] = {0.25f, 0.5f, 0.75f, 0.5f};
    auto o = draw(line, 1);
    EXPECT_EQ(at(o, 1, 20), grey(52000 >> 8));   // extended 1000 pixels past both points
    EXPECT_EQ(at(o, 39, 21), grey(52000 >> 8));
    EXPECT_EQ(at(o, 10, 16), grey(0x3F));        // marker at (10, 20)

    // Two equal points: no line, only the markers (and the grid).
    const float same[4] = {0.5f, 0.25f, 0.5f, 0.25f};
    o = draw(same, 1);
    for (size_t i = 0; i + 1 < o.size(); ++i)
        ASSERT_NE(o[i], grey(52000 >> 8)) << i;
    EXPECT_EQ(at(o, 20, 10), grey(255));
    EXPECT_EQ(at(o, 16, 10), grey(0x3F));
}

TEST_F(PickerView, ThreePointsWithoutGrid)
{
    const auto at = [](const std::vector<uint32_t> &o, int x, int y) { return o[size_t(y) * 41 + x]; };
    const float tri[6] = {0.1f, 0.1f, 0.9f, 0.1f, 0.1f, 0.9f};
    auto o = draw(tri, 2);
    EXPECT_EQ(at(o, 20, 4), grey(52000 >> 8));  // p1 -> p2 along row 4
    EXPECT_EQ(at(o, 4, 20), grey(52000 >> 8));  // p3 -> p1 along column 4
    EXPECT_EQ(at(o, 2, 30), grey(0));           // no grid (row 30 would be one)
}

TEST_F(PickerView, CurveModeGreyImageBarAndPlot)
{
    // A flat curve at 0.5 over a mid-grey image: g = trunc(32767 * (0.45 +
    // 0.1 * 32768 / 65535)) = 16383 -> 63.
    const auto img = flatImage(5, 5, 0x8000, 0x8000, 0x8000);
    float pts[12];
    // Markers at columns 1, 4, 8, 32, 36 and 38 (half size 4) leave 13..27 free.
    const float xs[6] = {0.0f, 0.1f, 0.2f, 0.8f, 0.9f, 1.0f};
    for (int k = 0; k < 6; ++k) {
        pts[2 * k] = xs[k];
        pts[2 * k + 1] = 0.5f;
    }
    const auto at = [](const std::vector<uint32_t> &o, int x, int y) { return o[size_t(y) * 40 + x]; };
    for (int kind : {0, 5}) {
        std::vector<uint32_t> o(40 * 40);
        ASSERT_EQ(MP_UI_CalcPositionPickerView(5, 5, img.data(), 40, 40, o.data(), pts, 0, 0, 0, 0, 1, 0, 0, 0, 1,
                                               0, 0, kind, 0),
                  MP_SUCCESS);
        EXPECT_EQ(at(o, 10, 10), grey(63)) << kind;
        // The plot at row 40 - 20, kind 5 halving green and blue.
        EXPECT_EQ(at(o, 20, 20), kind == 0 ? grey(52000 >> 8) : argb(203, 101, 101)) << kind;
        if (kind == 0) {
            EXPECT_EQ(at(o, 12, 34), grey(76));   // v = 19660, white tint
            EXPECT_EQ(at(o, 14, 34), grey(107));  // tick column: (77823 - 22937) >> 1
            EXPECT_EQ(at(o, 12, 28), grey(113));  // first bar row
        } else {
            EXPECT_EQ(at(o, 12, 34), argb(22, 8, 5));  // square ramp, tint (255, 96, 64)
            EXPECT_NE(at(o, 14, 34), grey(107));       // no ticks
        }
    }
}

TEST_F(PickerView, ColourModeCornerTriangles)
{
    const float colour[5] = {0.5f, 0.5f, 1.0f, 0.5f, 0.0f};
    const uint32_t c = argb(255, 127, 0);
    const auto o = draw(colour, 4, 0, 80);
    const auto at = [&](int x, int y) { return o[size_t(y) * 80 + x]; };
    EXPECT_EQ(at(0, 0), c);
    EXPECT_EQ(at(30, 0), c);
    EXPECT_NE(at(31, 0), c);
    EXPECT_EQ(at(15, 15), c);
    EXPECT_NE(at(16, 15), c);
    EXPECT_EQ(at(79, 79), c);
    EXPECT_EQ(at(0, 79), c);
    EXPECT_EQ(at(79, 0), c);
    EXPECT_EQ(at(40, 33), grey(255));  // crosshair at the wheel position

    // A view smaller than the triangles: they overlap and are clipped.
    const auto small = draw(colour, 4, 0, 12);
    EXPECT_EQ(small[0], c);
    EXPECT_EQ(small[11], c);
    EXPECT_EQ(small[11 * 12 + 11], c);
}

TEST_F(PickerView, NullBuffersAndOddSizes)
{
    const float v[12] = {0.5f, 0.5f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f, 1.0f};
    std::vector<uint32_t> out(16, 0);
    EXPECT_EQ(MP_UI_CalcPositionPickerView(0, 0, nullptr, 4, 4, nullptr, v, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0),
              MP_ZEROPOINTER);
    EXPECT_EQ(MP_UI_CalcPositionPickerView(0, 0, nullptr, 4, 4, out.data(), nullptr, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0,
                                           0, 0, 0),
              MP_ZEROPOINTER);
    // Every mode on 1 x 1 and odd views (also under the bar's 12 rows) stays
    // inside the view.
    const auto img = flatImage(3, 5, 0x1234, 0x5678, 0x9ABC);
    for (const auto &s : {std::pair<int, int>{1, 1}, {3, 7}, {13, 5}, {31, 11}}) {
        for (int mode = 0; mode < 5; ++mode) {
            for (int kind : {0, 1, 2, 3, 6}) {
                std::vector<uint32_t> o(size_t(s.first) * s.second + 1, 0x12345678u);
                ASSERT_EQ(MP_UI_CalcPositionPickerView(3, 5, img.data(), s.first, s.second, o.data(), v, 100, 200,
                                                       300, 1, 1, mode == 0, mode == 1, mode == 2, mode == 3,
                                                       mode == 4, kind, kind, 1),
                          MP_SUCCESS);
                for (size_t i = 0; i + 1 < o.size(); ++i)
                    ASSERT_EQ(o[i] >> 24, 0xFFu);
                ASSERT_EQ(o.back(), 0x12345678u) << s.first << "x" << s.second << " mode " << mode;
            }
        }
    }
}

} // namespace
