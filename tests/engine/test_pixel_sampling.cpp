// Single-pixel samplers: 14-bit fixed-point bilinear reads, clamped, wrapped,
// wide and nearest edges, 8-bit textures and the zoom-table members.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/engine_init.h"
#include "engine/lookup_tables.h"
#include "engine/pixel_sampling.h"

namespace {

// 3 x 2 RGB48 image, pixel (x, y) at 3 * (y * 3 + x).
const uint16_t kImg[] = {
    1000, 2000, 3000, 5000, 6000, 7000, 9000, 100, 200,    // row 0
    3000, 4000, 5000, 7000, 8000, 9000, 11000, 300, 400,   // row 1
};
const int W = 3, H = 2;

struct Expect
{
    float x, y;
    int r, g, b;
};

void expectPixel(int x, int y, int r, int g, int b)
{
    const uint16_t *p = kImg + 3 * (y * W + x);
    EXPECT_EQ(r, p[0]);
    EXPECT_EQ(g, p[1]);
    EXPECT_EQ(b, p[2]);
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

} // namespace

// Values worked out by hand with the fixed-point rule: weights trunc(frac * 16384),
// vertical pair first, each product sum shifted right by 14.
TEST(PixelSampling, ClampedBilinearFixedPoint)
{
    const Expect cases[] = {
        {1.25f, 0.75f, 7500, 5687, 6462}, // interior, exact quarters
        {0.3f, 0.6f, 3398, 4398, 5398},   // weights 4915 / 9830: truncation shows (exact: 3400)
        {0.5f, 0.5f, 4000, 5000, 6000},
        {2.75f, 0.5f, 10000, 200, 300},   // right edge: both neighbours are the last column
        {1.5f, 1.9f, 9000, 4150, 4700},   // bottom edge: both neighbours are the last row
        {7.0f, -5.0f, 9000, 100, 200},    // outside: clamped to pixel (2, 0)
        {-0.5f, 0.0f, -1000, 0, 1000},    // (-1, 0): negative weight extrapolates from columns 0 and 1
    };
    for (const Expect &c : cases) {
        SCOPED_TRACE(testing::Message() << "x=" << c.x << " y=" << c.y);
        int r, g, b;
        MP_tex2D16intBilinearInt(c.x, c.y, W, H, kImg, &r, &g, &b);
        EXPECT_EQ(c.r, r);
        EXPECT_EQ(c.g, g);
        EXPECT_EQ(c.b, b);

        // Every other clamped form returns the same value in its own shape.
        MP_float3 f;
        EXPECT_EQ(&f, MP_tex2D16intBilinear(&f, c.x, c.y, W, H, kImg));
        EXPECT_EQ((float)c.r * (1.0f / 65535.0f), f.x);
        EXPECT_EQ((float)c.g * (1.0f / 65535.0f), f.y);
        EXPECT_EQ((float)c.b * (1.0f / 65535.0f), f.z);
        EXPECT_EQ(f.x, MP_tex2D16intBilinearR(c.x, c.y, W, H, kImg));
        EXPECT_EQ(f.y, MP_tex2D16intBilinearG(c.x, c.y, W, H, kImg));
        EXPECT_EQ(f.z, MP_tex2D16intBilinearB(c.x, c.y, W, H, kImg));
        EXPECT_EQ(c.g, MP_tex2D16intBilinearGInt(c.x, c.y, W, H, kImg));
        if (c.r >= 0) {
            uint16_t ur, ug, ub;
            MP_tex2D16intBilinearUShort(c.x, c.y, W, H, kImg, &ur, &ug, &ub);
            EXPECT_EQ(c.r, ur);
            EXPECT_EQ(c.g, ug);
            EXPECT_EQ(c.b, ub);
        }
    }
}

TEST(PixelSampling, IntegerPositionsReproducePixels)
{
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            int r, g, b;
            MP_tex2D16intBilinearInt((float)x, (float)y, W, H, kImg, &r, &g, &b);
            expectPixel(x, y, r, g, b);
            MP_tex2D16intBilinearSeemlessInt((float)x, (float)y, W, H, kImg, &r, &g, &b);
            expectPixel(x, y, r, g, b);
        }
}

TEST(PixelSampling, AddIntAccumulatesWithoutClearing)
{
    int r = 1, g = 2, b = 3;
    MP_tex2D16intBilinearAddInt(1.25f, 0.75f, W, H, kImg, &r, &g, &b);
    MP_tex2D16intBilinearAddInt(0.0f, 0.0f, W, H, kImg, &r, &g, &b);
    EXPECT_EQ(1 + 7500 + 1000, r);
    EXPECT_EQ(2 + 5687 + 2000, g);
    EXPECT_EQ(3 + 6462 + 3000, b);
}

TEST(PixelSampling, WrappedBilinear)
{
    const Expect cases[] = {
        {2.75f, 0.0f, 3000, 1525, 2300},  // 0.25 of the last column + 0.75 of the first
        {-0.5f, 0.0f, 5000, 1050, 1600},  // read as width - 0.5
        {-3.5f, -1.5f, 6000, 1600, 2150}, // more than one tile to the left and above
        {4.25f, 3.5f, 7000, 5300, 6075},  // beyond the right and bottom edges, bottom row wraps to row 0
        {0.3f, 1.6f, 2999, 3999, 4999},
        {16777216.0f, 0.0f, 5000, 6000, 7000},  // 2^24 mod 3 = 1: column 1
        {-67108864.0f, 0.0f, 9000, 100, 200},   // -2^26 mod 3 = 2 (stepping by +3 would never move)
    };
    for (const Expect &c : cases) {
        SCOPED_TRACE(testing::Message() << "x=" << c.x << " y=" << c.y);
        int r, g, b;
        MP_tex2D16intBilinearSeemlessInt(c.x, c.y, W, H, kImg, &r, &g, &b);
        EXPECT_EQ(c.r, r);
        EXPECT_EQ(c.g, g);
        EXPECT_EQ(c.b, b);
        MP_float3 f;
        MP_tex2D16intBilinearSeemless(&f, c.x, c.y, W, H, kImg);
        EXPECT_EQ((float)c.r * (1.0f / 65535.0f), f.x);
        EXPECT_EQ((float)c.b * (1.0f / 65535.0f), f.z);
        EXPECT_EQ((float)c.g * (1.0f / 65535.0f), MP_tex2D16intBilinearSeemlessG(c.x, c.y, W, H, kImg));
    }
}

// Huge, infinite and NaN coordinates return promptly with a value inside the
// image's range, for every member that takes coordinates.
TEST(PixelSampling, NonFiniteAndHugeCoordinatesTerminate)
{
    const float coords[] = {kNaN, kInf, -kInf, 1e30f, -1e30f, 3.0e9f, -3.0e9f, 1e7f + 0.5f, -1e7f - 0.5f};
    std::vector<uint8_t> tex8(W * H * 3);
    for (size_t i = 0; i < tex8.size(); ++i)
        tex8[i] = (uint8_t)(kImg[i] >> 8);
    MP_UI_CalcZoomTable(1);
    for (float x : coords)
        for (float y : coords) {
            SCOPED_TRACE(testing::Message() << "x=" << x << " y=" << y);
            int r, g, b;
            MP_tex2D16intBilinearSeemlessInt(x, y, W, H, kImg, &r, &g, &b);
            EXPECT_GE(r, 0);
            EXPECT_LE(r, 11000);
            MP_tex2D16intBilinearInt(x, y, W, H, kImg, &r, &g, &b);
            EXPECT_GE(r, 0);
            EXPECT_LE(r, 11000);
            MP_tex2D16intBilinearIntWide(x, y, W, H, kImg, &r, &g, &b);
            EXPECT_GE(r, 0);
            EXPECT_LE(r, 11000);
            MP_tex2D16intClipInt(x, y, W, H, kImg, &r, &g, &b);
            MP_tex2D16intClipIntWide(x, y, W, H, kImg, &r, &g, &b);
            MP_float3 f;
            MP_tex2D16intForBilinearSeemless(&f, x, y, W, H, kImg);
            EXPECT_TRUE(std::isfinite(f.x));
            MP_tex2D8intBilinearSeemless(&f, x, y, W, H, tex8.data());
            EXPECT_TRUE(std::isfinite(f.x));
            uint16_t px[3];
            MP_tex2D16intBilinearZoomTable(x, y, W, H, kImg, px);
            EXPECT_LE(px[0], 11000);
        }
    // A row whose step is NaN keeps the untouched pixels of the no-clip form.
    uint16_t row[9] = {7, 7, 7, 7, 7, 7, 7, 7, 7};
    MP_tex2D16intBilinearZoomTableRowNoClip(kNaN, 1.0f, 0.0f, W, H, kImg, row);
    for (uint16_t v : row)
        EXPECT_EQ(7, v);
}

TEST(PixelSampling, OnePixelImageGivesItsPixelEverywhere)
{
    const uint16_t one[3] = {12345, 0, 65535};
    const uint8_t one8[3] = {255, 1, 128};
    const float coords[] = {0.0f, 0.5f, 0.999f, 1.0f, 7.25f, -3.0f, 1e20f, kNaN};
    MP_UI_CalcZoomTable(1);
    for (float x : coords)
        for (float y : coords) {
            SCOPED_TRACE(testing::Message() << "x=" << x << " y=" << y);
            int r, g, b;
            if (x >= 0.0f && y >= 0.0f) { // clamped members extrapolate on (-1, 0)
                MP_tex2D16intBilinearInt(x, y, 1, 1, one, &r, &g, &b);
                EXPECT_EQ(12345, r);
                EXPECT_EQ(0, g);
                EXPECT_EQ(65535, b);
                EXPECT_EQ(256, MP_tex2D8intBilinearGInt(x, y, 1, 1, one8));
                uint16_t px[3];
                MP_tex2D16intBilinearZoomTable(x, y, 1, 1, one, px);
                EXPECT_EQ(12345, px[0]);
                EXPECT_EQ(65535, px[2]);
            }
            MP_tex2D16intBilinearSeemlessInt(x, y, 1, 1, one, &r, &g, &b);
            EXPECT_EQ(12345, r);
            EXPECT_EQ(65535, b);
            EXPECT_EQ(256, MP_tex2D8intBilinearSeemlessGInt(x, y, 1, 1, one8));
            MP_tex2D16intClipInt(x, y, 1, 1, one, &r, &g, &b);
            EXPECT_EQ(12345, r);
            MP_tex2D16intClipIntWide(x, y, 1, 1, one, &r, &g, &b);
            EXPECT_EQ(12345, r);
            MP_tex2D16intBilinearIntWide(x, y, 1, 1, one, &r, &g, &b);
            EXPECT_EQ(12345, r);
            EXPECT_EQ(65535, b);
            MP_float3 f;
            MP_tex2D16intForBilinearSeemless(&f, x, y, 1, 1, one);
            EXPECT_EQ(1.0f, f.z);
        }
}

TEST(PixelSampling, EightBitTextures)
{
    // 2 x 2 texture, three bytes per pixel.
    const uint8_t tex[] = {0, 255, 10, 100, 50, 20,
                           200, 0, 30, 50, 100, 40};
    // A byte 255 is 255 * 256 on the 16-bit scale.
    EXPECT_EQ(65280, MP_tex2D8intBilinearGInt(0.0f, 0.0f, 2, 2, tex));
    MP_float3 f;
    MP_tex2D8intBilinear(&f, 0.0f, 0.0f, 2, 2, tex);
    EXPECT_NEAR(0.99611f, f.y, 1e-5f);
    EXPECT_EQ(10 * 256 * (1.0f / 65535.0f), f.z);

    // (0.5, 0.25): green left = 0.75 * 255 * 256 = 48960, right = (0.25*100 + 0.75*50) * 256
    // = 16000, mixed half and half = 32480.
    EXPECT_EQ(32480, MP_tex2D8intBilinearGInt(0.5f, 0.25f, 2, 2, tex));
    MP_float2 rg;
    MP_tex2D8intBilinearRG(&rg, 0.5f, 0.25f, 2, 2, tex);
    EXPECT_EQ(32480 * (1.0f / 65535.0f), rg.y);
    // red: left = 0.25*200*256 = 12800, right = (0.25*50 + 0.75*100)*256 = 22400 -> 17600
    EXPECT_EQ(17600 * (1.0f / 65535.0f), rg.x);

    // Wrap-around: x = 1.5 mixes column 1 and column 0.
    EXPECT_EQ((255 + 50) * 128, MP_tex2D8intBilinearSeemlessGInt(1.5f, 0.0f, 2, 2, tex));
    EXPECT_EQ((255 + 50) * 128 * (1.0f / 65535.0f), MP_tex2D8intBilinearSeemlessG(1.5f, 0.0f, 2, 2, tex));
    MP_tex2D8intBilinearSeemless(&f, -0.5f, 0.0f, 2, 2, tex);
    EXPECT_EQ((0 + 100) * 128 * (1.0f / 65535.0f), f.x);

    int r, g, b;
    MP_tex2D8intClipInt(1.9f, -4.0f, 2, 2, tex, &r, &g, &b);
    EXPECT_EQ(100 * 256, r);
    EXPECT_EQ(50 * 256, g);
    EXPECT_EQ(20 * 256, b);
}

TEST(PixelSampling, SeemlessPairLeavesMiddleElementOfSecondOutput)
{
    const uint8_t a[] = {0, 255, 10, 100, 50, 20, 200, 0, 30, 50, 100, 40};
    const uint8_t b[] = {8, 9, 16, 24, 25, 32, 40, 41, 48, 56, 57, 64};
    float out1[3], out2[3] = {-1.0f, -2.0f, -3.0f};
    MP_tex2D8intBilinearSeemlessPair(1.5f, 0.0f, 2, 2, a, b, out1, out2);
    MP_float3 f;
    MP_tex2D8intBilinearSeemless(&f, 1.5f, 0.0f, 2, 2, a);
    EXPECT_EQ(f.x, out1[0]);
    EXPECT_EQ(f.y, out1[1]);
    EXPECT_EQ(f.z, out1[2]);
    EXPECT_EQ((24 + 8) * 128 * (1.0f / 65535.0f), out2[0]);
    EXPECT_EQ(-2.0f, out2[1]);
    EXPECT_EQ((32 + 16) * 128 * (1.0f / 65535.0f), out2[2]);
}

TEST(PixelSampling, WideMembersReadLastColumnOutside)
{
    int r, g, b;
    MP_tex2D16intBilinearIntWide(-3.0f, 0.0f, W, H, kImg, &r, &g, &b);
    expectPixel(2, 0, r, g, b);
    MP_tex2D16intClipIntWide(-3.0f, 0.0f, W, H, kImg, &r, &g, &b);
    expectPixel(2, 0, r, g, b);
    MP_tex2D16intClipIntWide(5.0f, -1.0f, W, H, kImg, &r, &g, &b);
    expectPixel(2, 1, r, g, b);
    // Inside the image the wide read is the reference read.
    MP_tex2D16intBilinearIntWide(1.25f, 0.75f, W, H, kImg, &r, &g, &b);
    EXPECT_EQ(7500, r);
    EXPECT_EQ(5687, g);
    EXPECT_EQ(6462, b);
}

TEST(PixelSampling, NearestMembers)
{
    int r, g, b;
    MP_tex2D16intClipInt(2.9f, 1.9f, W, H, kImg, &r, &g, &b);
    expectPixel(2, 1, r, g, b);
    MP_tex2D16intClipInt(-5.0f, 9.0f, W, H, kImg, &r, &g, &b);
    expectPixel(0, 1, r, g, b);

    struct { float x, y; int px, py; } wraps[] = {
        {-0.5f, 0.0f, 0, 0},  // trunc first: column 0
        {-1.5f, 0.0f, 2, 0},
        {3.2f, 2.7f, 0, 0},
        {-7.0f, -3.0f, 2, 1},
    };
    for (const auto &c : wraps) {
        MP_float3 f;
        MP_tex2D16intForBilinearSeemless(&f, c.x, c.y, W, H, kImg);
        const uint16_t *p = kImg + 3 * (c.py * W + c.px);
        EXPECT_EQ(p[0] * (1.0f / 65535.0f), f.x) << c.x << "," << c.y;
        EXPECT_EQ(p[2] * (1.0f / 65535.0f), f.z) << c.x << "," << c.y;
    }
}

TEST(PixelSampling, ZoomTableMembers)
{
    MP_UI_CalcZoomTable(1);
    ASSERT_EQ(8191, MP_zoomTable[32767]);
    // (0.5, 0.5): table index 32767, weight 8191 of the far neighbour:
    // left = (8191*3000 + 8193*1000) >> 14 = 1999, right = 5999, v = 3998.
    uint16_t px[3];
    MP_tex2D16intBilinearZoomTable(0.5f, 0.5f, W, H, kImg, px);
    EXPECT_EQ(3998, px[0]);

    // Kind 0 (all weights 0) takes the pixel at the integer part.
    MP_UI_CalcZoomTable(0);
    MP_tex2D16intBilinearZoomTable(1.75f, 0.9f, W, H, kImg, px);
    expectPixel(1, 0, px[0], px[1], px[2]);

    MP_UI_CalcZoomTable(1);
    // A row: x = 0.5, 1.5, 2.5 at y = 1.25 equals three single reads.
    uint16_t row[9], single[3];
    MP_tex2D16intBilinearZoomTableRow(0.5f, 1.0f, 1.25f, W, H, kImg, row);
    for (int i = 0; i < 3; ++i) {
        MP_tex2D16intBilinearZoomTable(0.5f + i, 1.25f, W, H, kImg, single);
        EXPECT_EQ(single[0], row[i * 3]);
        EXPECT_EQ(single[1], row[i * 3 + 1]);
        EXPECT_EQ(single[2], row[i * 3 + 2]);
    }

    // No-clip row from x = -1.5: the first target pixel (trunc -1) is left alone;
    // x = -0.5 truncates to 0 and its fraction -0.5 wraps to table index 32769
    // (weight 8192), mixing columns 0 and 1 half and half.
    uint16_t nc[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    MP_tex2D16intBilinearZoomTableRowNoClip(-1.5f, 1.0f, 0.0f, W, H, kImg, nc);
    EXPECT_EQ(1, nc[0]);
    EXPECT_EQ(1, nc[2]);
    EXPECT_EQ(3000, nc[3]);
    EXPECT_EQ(4000, nc[4]);
    // x = 0.5: weight 8191
    EXPECT_EQ((8191 * 5000 + 8193 * 1000) >> 14, nc[6]);

    // Beyond the source row the clamping row repeats the last column, the no-clip row skips.
    uint16_t tail[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    MP_tex2D16intBilinearZoomTableRowNoClip(2.0f, 1.0f, 0.0f, W, H, kImg, tail);
    EXPECT_EQ(9000, tail[0]);
    EXPECT_EQ(1, tail[3]);
    MP_tex2D16intBilinearZoomTableRow(2.0f, 1.0f, 0.0f, W, H, kImg, tail);
    EXPECT_EQ(9000, tail[3]);
    EXPECT_EQ(9000, tail[6]);
}
