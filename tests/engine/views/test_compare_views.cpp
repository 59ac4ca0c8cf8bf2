// Compare views: split lines and their clamps, zones and hatching, gamma and
// grey, the luminance scale, and the super-resolution compare's modes.
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "engine/views/compare_views.h"
#include "tests/engine/engine_test_support.h"

namespace {

constexpr uint32_t kSentinel = 0x12345678u;
constexpr uint32_t kBg = 0xFF2E2E2Eu;

uint32_t argb(int r, int g, int b)
{
    return 0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
}

uint32_t grey(int g)
{
    return argb(g, g, g);
}

class CompareViews : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MP_UI_SetBackgroundColor(0x2E2E2E);
        m_gamma = MP_UI_GetGamma();
    }
    void TearDown() override { MP_UI_SetGamma(m_gamma); }
    ThreadCountGuard threads_{3};
    float m_gamma = 2.2f;
};

const uint32_t kA = argb(0x90, 0x10, 0x10), kB = argb(0x10, 0x10, 0x90);

// 8 x 8 view of two 8 x 8 images (the fit is the whole view); 'A' or 'B' per pixel.
std::vector<std::string> splitPicture(float x1, float y1, float x2, float y2, int swap = 0)
{
    const auto a = flatImage(8, 8, 0x9000, 0x1000, 0x1000), b = flatImage(8, 8, 0x1000, 0x1000, 0x9000);
    std::vector<uint32_t> out(64 + 1, kSentinel);
    EXPECT_EQ(MP_UI_CalcCompareView(8, 8, out.data(), 8, 8, a.data(), b.data(), 0, 0, x1, y1, x2, y2, swap, 0, 0, 0,
                                    1),
              1);
    EXPECT_EQ(out[64], kSentinel);
    std::vector<std::string> rows;
    for (int y = 0; y < 8; ++y) {
        std::string r;
        for (int x = 0; x < 8; ++x)
            r += out[size_t(y) * 8 + x] == kA ? 'A' : out[size_t(y) * 8 + x] == kB ? 'B' : '?';
        rows.push_back(r);
    }
    return rows;
}

TEST_F(CompareViews, SplitLines)
{
    // Vertical at 0.5: sx1 = trunc(0.5 * 7) = 3.
    EXPECT_EQ(splitPicture(0.5f, 0.0f, 0.5f, 1.0f), std::vector<std::string>(8, "AAABBBBB"));
    // Horizontal at 0.5: sy1 = 3. Rows above take the first image, except the
    // last column (the table's "right" is clamped to right - 1); below, the second.
    std::vector<std::string> h(3, "AAAAAAAB");
    h.resize(8, "BBBBBBBB");
    EXPECT_EQ(splitPicture(0.0f, 0.5f, 1.0f, 0.5f), h);
    // Diagonal from the top left to the bottom right: q = 1/6, split trunc(7 * y / 6).
    const std::vector<std::string> d = {"BBBBBBBB", "ABBBBBBB", "AABBBBBB", "AAABBBBB",
                                        "AAAABBBB", "AAAAABBB", "AAAAAAAB", "AAAAAAAB"};
    EXPECT_EQ(splitPicture(0.0f, 0.0f, 1.0f, 1.0f), d);
    // The same line given the other way round.
    EXPECT_EQ(splitPicture(1.0f, 1.0f, 0.0f, 0.0f), d);
    // Swap exchanges the images.
    EXPECT_EQ(splitPicture(0.5f, 0.0f, 0.5f, 1.0f, 1), std::vector<std::string>(8, "BBBAAAAA"));
    // A split left of the image: the whole row from the second image.
    EXPECT_EQ(splitPicture(-3.0f, 0.0f, -3.0f, 1.0f), std::vector<std::string>(8, "BBBBBBBB"));
}

TEST_F(CompareViews, MarginsGammaGreyAndZones)
{
    // 10 x 6 view, 4 x 4 images: fitted columns 2..7.
    const auto white = flatImage(4, 4, 65535, 65535, 65535);
    const auto mid = flatImage(4, 4, 0x8000, 0x8000, 0x8000);
    const auto colour = flatImage(4, 4, 0x3000, 0x6000, 0xF000);
    std::vector<uint32_t> out(60, kSentinel);
    // Zone mode 3 with low 0 and high 1: only luminance 0 and 65535 hatched.
    ASSERT_EQ(MP_UI_CalcCompareView(10, 6, out.data(), 4, 4, white.data(), mid.data(), 0, 0, 0.5f, 0, 0.5f, 1, 0,
                                    0.0f, 1.0f, 3, 1),
              1);
    for (int y = 0; y < 6; ++y) {
        for (int x : {0, 1, 8, 9})
            EXPECT_EQ(out[size_t(y) * 10 + x], kBg);
        // split at 2 + trunc(0.5 * 5) = 4: columns 2, 3 white (hatched), 4..7 mid grey.
        for (int x = 2; x < 4; ++x) {
            const bool hatch = (x & 3) == (y & 3) || ((x + y) & 3) == 2;
            EXPECT_EQ(out[size_t(y) * 10 + x], hatch ? grey(0) : grey(255)) << x << "," << y;
        }
        for (int x = 4; x < 8; ++x)
            EXPECT_EQ(out[size_t(y) * 10 + x], grey(0x80));
    }
    // Gamma 2 on the first image only: T[0x8000] = 16384 -> 64; grey mode:
    // (0x30 + 0x60 + 0xF0) / 3 = 0x80 for the second.
    MP_UI_SetGamma(2.0f);
    ASSERT_EQ(MP_UI_CalcCompareView(10, 6, out.data(), 4, 4, mid.data(), colour.data(), 1, 0, 0.5f, 0, 0.5f, 1, 0,
                                    0.0f, 1.0f, 0, 0),
              1);
    EXPECT_EQ(out[2], grey(64));
    EXPECT_EQ(out[7], grey(0x80));
    // Zone mode 2 (inclusive band) around mid grey, mode 1 (1/22 around low).
    for (int mode : {1, 2}) {
        ASSERT_EQ(MP_UI_CalcCompareView(10, 6, out.data(), 4, 4, mid.data(), white.data(), 0, 0, 0.5f, 0, 0.5f, 1,
                                        0, 0.5f, 0.6f, mode, 1),
                  1);
        EXPECT_EQ(out[size_t(0) * 10 + 2], grey(255 - 0x80)) << mode;  // (2 & 3) == ... ((2 + 0) & 3) == 2
        EXPECT_EQ(out[size_t(0) * 10 + 3], grey(0x80)) << mode;
        EXPECT_EQ(out[size_t(0) * 10 + 6], grey(255)) << mode;         // white lies outside both bands
    }

    // Null buffers, 1 x 1.
    EXPECT_EQ(MP_UI_CalcCompareView(10, 6, nullptr, 4, 4, mid.data(), mid.data(), 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 1), 0);
    EXPECT_EQ(MP_UI_CalcCompareView(10, 6, out.data(), 4, 4, nullptr, mid.data(), 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 1), 0);
    uint32_t one[2] = {kSentinel, kSentinel};
    const auto px = flatImage(1, 1, 0x4000, 0x4000, 0x4000);
    EXPECT_EQ(MP_UI_CalcCompareView(1, 1, one, 1, 1, px.data(), mid.data(), 0, 0, 0.3f, 0.2f, 0.7f, 0.9f, 0, 0, 1, 0,
                                    1),
              1);
    EXPECT_EQ(one[0], grey(0x80));  // the single column is the split column: the second image
    EXPECT_EQ(one[1], kSentinel);
}

TEST_F(CompareViews, SamplesTheFittedImage)
{
    // A 4 x 2 image in a 9 x 5 view: w = 10 > 9, so h = trunc(2 * 9 / 4) = 4
    // and the image fills rows 0..3: columns step by 4 / 9 of a pixel, rows
    // by 2 / 4. Red carries the column, green the row.
    std::vector<uint16_t> img(4 * 2 * 3, 0);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            img[(size_t(y) * 4 + x) * 3] = uint16_t((10 + x) << 8);
            img[(size_t(y) * 4 + x) * 3 + 1] = uint16_t((20 + y) << 8);
        }
    std::vector<uint32_t> out(9 * 5, kSentinel);
    // Split far right: the first image everywhere but the last column.
    ASSERT_EQ(MP_UI_CalcCompareView(9, 5, out.data(), 4, 2, img.data(), img.data(), 0, 0, 5.0f, 0, 5.0f, 1, 0, 0, 1,
                                    0, 1),
              1);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 9; ++x) {
            const int sx = int(float(4.0 / 9.0) * float(x)), sy = int(2.0f * (float(y) / 4.0f));
            EXPECT_EQ(out[size_t(y) * 9 + x], argb(10 + sx, 20 + sy, 0)) << x << "," << y;
        }
    }
    for (int x = 0; x < 9; ++x)
        EXPECT_EQ(out[size_t(4) * 9 + x], kBg);
}

TEST_F(CompareViews, LuminanceScale)
{
    const int w = 256, h = 12;
    std::vector<uint32_t> out(size_t(w) * h + 1, kSentinel);
    const auto at = [&](int x, int y) { return out[size_t(y) * w + x]; };
    // Mode 0: a dark ramp 63..126 with ticks, no hatching (the tick columns
    // are broken where the hatch pattern falls).
    ASSERT_EQ(MP_UI_DrawLuminanceScale(w, h, out.data(), 0.2f, 0.8f, 0, 2), 1);
    EXPECT_EQ(at(0, 0), grey(63));
    EXPECT_EQ(at(255, 5), grey(126));
    // Tick 23 (t = 22): (303 - 22) >> 1 = 140 except on the pattern, where the ramp shows.
    int ticks = 0, ramp = 0;
    for (int y = 0; y < h; ++y) {
        ticks += at(23, y) == grey(140);
        ramp += at(23, y) == grey((22 >> 2) + 63);
    }
    EXPECT_EQ(ticks + ramp, h);
    EXPECT_GT(ticks, 0);
    EXPECT_GT(ramp, 0);
    // Mode 2 from 0.25 to 0.5: column 101 (t = 100) hatched with
    // (100 * 176 + 155 * 80) >> 8 = 117 on rows where (2 + k) mod 6 = 5.
    ASSERT_EQ(MP_UI_DrawLuminanceScale(w, h, out.data(), 0.25f, 0.5f, 2, 2), 1);
    for (int y = 0; y < h; ++y)
        EXPECT_EQ(at(101, y), grey((2 + y) % 6 == 5 ? 117 : 100)) << y;
    EXPECT_EQ(at(200, 3), grey(199));  // t = 199: outside the band
    // Mode 3 with 0 and 1: only grey level 255 would be hatched, which the
    // ramp never reaches.
    ASSERT_EQ(MP_UI_DrawLuminanceScale(w, h, out.data(), 0.0f, 1.0f, 3, 2), 1);
    for (int y = 0; y < h; ++y)
        EXPECT_EQ(at(255, y), grey(254));
    EXPECT_EQ(out.back(), kSentinel);

    EXPECT_EQ(MP_UI_DrawLuminanceScale(w, h, nullptr, 0, 1, 0, 2), 0);
    EXPECT_EQ(MP_UI_DrawLuminanceScale(0, h, out.data(), 0, 1, 0, 2), 0);
    uint32_t one[2] = {kSentinel, kSentinel};
    EXPECT_EQ(MP_UI_DrawLuminanceScale(1, 1, one, 0, 1, 2, -5), 1);
    EXPECT_EQ(one[1], kSentinel);
}

// Images whose red high byte is the column and green the row, blue tells them apart.
std::vector<uint16_t> coded(int w, int h, int blue)
{
    std::vector<uint16_t> img(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint16_t *p = &img[(size_t(y) * w + x) * 3];
            p[0] = uint16_t(x << 8), p[1] = uint16_t(y << 8), p[2] = uint16_t(blue << 8);
        }
    return img;
}

TEST_F(CompareViews, SuperResolutionModes)
{
    const auto first = coded(4, 4, 1), second = coded(8, 8, 2);
    std::vector<uint32_t> out(8 * 4 + 1, kSentinel);
    SRCompareViewRecord r{};
    r.image1 = first.data(), r.width1 = 4, r.height1 = 4;
    r.image2 = second.data(), r.width2 = 8, r.height2 = 8;
    r.out = out.data(), r.outW = 8, r.outH = 4;
    r.split = 4;
    r.y0 = 0, r.x0 = 0, r.y1 = 1, r.x1 = 1;
    r.interpolation = 0;
    for (int mode = 0; mode < 4; ++mode) {
        r.mode = mode;
        ASSERT_EQ(MP_UI_CalcSRCompareView(&r), MP_SUCCESS);
        const bool secondLeft = mode == 0 || mode == 2;
        for (int row = 0; row < 4; ++row) {
            for (int i = 0; i < 8; ++i) {
                const bool left = i < 4;
                const int n = (left || mode < 2) ? i : i - 4;
                const uint32_t expected = left == secondLeft ? argb(n, 2 * row, 2)        // 8 x 8: column n
                                                             : argb(n / 2, row, 1);        // 4 x 4: column n / 2
                EXPECT_EQ(out[size_t(row) * 8 + i], expected) << "mode " << mode << " at " << i << "," << row;
            }
        }
    }
    EXPECT_EQ(out.back(), kSentinel);

    // Bilinear on the first image extrapolates at the region's edge: the
    // value is held at 0 instead of wrapping into a bright channel.
    std::vector<uint16_t> ramp = {0, 0, 0, 65535, 0, 0};
    r.image1 = ramp.data(), r.width1 = 2, r.height1 = 1;
    r.mode = 1, r.split = 8, r.interpolation = 1;
    ASSERT_EQ(MP_UI_CalcSRCompareView(&r), MP_SUCCESS);
    EXPECT_EQ(out[0], argb(0, 0, 0));

    r.image2 = nullptr;
    EXPECT_EQ(MP_UI_CalcSRCompareView(&r), MP_ZEROPOINTER);
    EXPECT_EQ(MP_UI_CalcSRCompareView(nullptr), MP_ZEROPOINTER);
}

} // namespace
