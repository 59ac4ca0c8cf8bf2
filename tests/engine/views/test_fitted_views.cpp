// Fitted views: the integer and float fit, the crop view's dimming, the
// geometry view's area lighting and the texture thumbnails by kind.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/views/fitted_views.h"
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

class FittedViews : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MP_UI_SetBackgroundColor(0x2E2E2E);
        MP_UI_SetCalculationRunning(0);
    }
    ThreadCountGuard threads_{3};
};

TEST_F(FittedViews, IntegerAndFloatFit)
{
    struct Case
    {
        int viewW, viewH, imageW, imageH;
        int left, top, right, bottom;
    } cases[] = {
        {100, 50, 200, 100, 0, 0, 100, 50},  // exactly as wide at full height: full-height branch, left 0
        {100, 50, 100, 100, 25, 0, 75, 50},
        {100, 50, 400, 100, 0, 12, 100, 37}, // h = 25, top (50 - 25) / 2
        {7, 5, 3, 3, 1, 0, 6, 5},
        {5, 7, 3, 3, 0, 1, 5, 6},
        {1, 1, 1, 1, 0, 0, 1, 1},
        {9, 3, 1, 1000, 4, 0, 4, 3},         // w truncates to 0: an empty column in the middle
        {10, 10, 0, 5, 0, 0, 0, 0},          // an image without pixels fits nowhere
    };
    for (const Case &c : cases) {
        const MP_FitRect f = MP_FitImageIntoView(c.viewW, c.viewH, c.imageW, c.imageH);
        EXPECT_EQ(f.left, c.left) << c.viewW << "x" << c.viewH << " " << c.imageW << "x" << c.imageH;
        EXPECT_EQ(f.top, c.top);
        EXPECT_EQ(f.right, c.right);
        EXPECT_EQ(f.bottom, c.bottom);
        float l = -5, t = -5, r = -5, b = -5;
        EXPECT_EQ(MP_UI_CalcFitRect(c.viewW, c.viewH, c.imageW, c.imageH, &l, &t, &r, &b), 1);
        EXPECT_FLOAT_EQ(l, float(c.left) / float(c.viewW));
        EXPECT_FLOAT_EQ(t, float(c.top) / float(c.viewH));
        EXPECT_FLOAT_EQ(r, float(c.right) / float(c.viewW));
        EXPECT_FLOAT_EQ(b, float(c.bottom) / float(c.viewH));
    }
    // Null outputs are skipped.
    float r = -5;
    EXPECT_EQ(MP_UI_CalcFitRect(100, 50, 100, 100, nullptr, nullptr, &r, nullptr), 1);
    EXPECT_FLOAT_EQ(r, 0.75f);

    // The float fit keeps fractions: 7 x 5 view, 4 x 3 image -> w = 6.666..,
    // left 0.1666.. pixels.
    float l = 0, t = 0, b = 0;
    EXPECT_EQ(MP_UI_CalcFitRectF(7, 5, 4, 3, &l, &t, &r, &b), 1);
    EXPECT_NEAR(l, (7.0f - 20.0f / 3.0f) * 0.5f / 7.0f, 1e-6);
    EXPECT_NEAR(r, ((7.0f - 20.0f / 3.0f) * 0.5f + 20.0f / 3.0f) / 7.0f, 1e-6);
    EXPECT_FLOAT_EQ(t, 0.0f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_EQ(MP_UI_CalcFitRectF(100, 50, 400, 100, &l, &t, &r, &b), 1);
    EXPECT_FLOAT_EQ(t, 0.25f);
    EXPECT_FLOAT_EQ(b, 0.75f);
    EXPECT_FLOAT_EQ(l, 0.0f);
    EXPECT_FLOAT_EQ(r, 1.0f);
}

// An image whose high bytes are (40 + x, 100 + y, 200).
std::vector<uint16_t> rampImage(int w, int h)
{
    std::vector<uint16_t> img(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint16_t *p = &img[(size_t(y) * w + x) * 3];
            p[0] = uint16_t((40 + x) << 8 | 0x7F);
            p[1] = uint16_t((100 + y) << 8 | 0x7F);
            p[2] = uint16_t(200 << 8);
        }
    }
    return img;
}

uint32_t dimmed(int r, int g, int b)
{
    return grey((((b + 2 * g + r) >> 2) + 32) >> 1);
}

TEST_F(FittedViews, CropViewDimsOutsideTheCrop)
{
    // 8 x 4 view, 6 x 4 image: w = 6, fitted columns 1..6.
    const auto img = rampImage(6, 4);
    struct Case
    {
        float l, t, r, b;
        int cropL, cropT, cropR, cropB;  // view pixels, exclusive bounds of the bright part
    } cases[] = {
        // The whole image: the first and last fitted column and row stay dimmed.
        {0.0f, 0.0f, 1.0f, 1.0f, 1, 0, 6, 3},
        // 0.5 of 5 = 2.5 rounds to 3, minus 1; 0.5 of 3 = 1.5 -> 2, +1 on the far side.
        {0.5f, 0.0f, 0.5f, 0.5f, 1 + 2, 0, 1 + 3 + 1, 2 + 1},
        {0.2f, 0.34f, 0.8f, 0.9f, 1 + 1, 1, 1 + 4, 3},
    };
    for (const Case &c : cases) {
        std::vector<uint32_t> out(8 * 4 + 8, kSentinel);
        ASSERT_EQ(MP_UI_CalcCropView(8, 4, out.data(), 6, 4, img.data(), c.l, c.t, c.r, c.b, nullptr, nullptr,
                                     nullptr, nullptr),
                  1);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 8; ++x) {
                uint32_t expected = kBg;
                if (x >= 1 && x < 7) {
                    const int R = 40 + x - 1, G = 100 + y, B = 200;
                    const bool in = c.cropL < x && x < c.cropR && c.cropT < y && y < c.cropB;
                    expected = in ? argb(R, G, B) : dimmed(R, G, B);
                }
                EXPECT_EQ(out[size_t(y) * 8 + x], expected) << c.l << "," << c.t << " at " << x << "," << y;
            }
        }
        for (int i = 32; i < 40; ++i)
            EXPECT_EQ(out[size_t(i)], kSentinel);
    }
}

TEST_F(FittedViews, CropViewQueriesAndNullBuffers)
{
    const auto img = rampImage(6, 4);
    std::vector<uint32_t> out(8 * 4, kSentinel);
    // All four outputs: only where the image lies, nothing drawn.
    float l = 0, t = 0, r = 0, b = 0;
    EXPECT_EQ(MP_UI_CalcCropView(8, 4, out.data(), 6, 4, img.data(), 0, 0, 1, 1, &l, &t, &r, &b), 1);
    EXPECT_FLOAT_EQ(l, 1.0f / 8.0f);
    EXPECT_FLOAT_EQ(t, 0.0f);
    EXPECT_FLOAT_EQ(r, 7.0f / 8.0f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    for (uint32_t p : out)
        EXPECT_EQ(p, kSentinel);

    // Only outBottom: draws and writes it.
    b = -3;
    EXPECT_EQ(MP_UI_CalcCropView(8, 4, out.data(), 6, 4, img.data(), 0, 0, 1, 1, nullptr, nullptr, nullptr, &b),
              1);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_EQ(out[0], kBg);
    EXPECT_EQ(out[8 + 2], argb(41, 101, 200));

    // Null image or out: -1 to every given output, 0 returned.
    l = t = r = b = 0;
    EXPECT_EQ(MP_UI_CalcCropView(8, 4, out.data(), 6, 4, nullptr, 0, 0, 1, 1, &l, &t, nullptr, &b), 0);
    EXPECT_FLOAT_EQ(l, -1.0f);
    EXPECT_FLOAT_EQ(t, -1.0f);
    EXPECT_FLOAT_EQ(b, -1.0f);
    EXPECT_EQ(MP_UI_CalcCropView(8, 4, nullptr, 6, 4, img.data(), 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
              0);

    // 1 x 1 view of a 1 x 1 image: the single pixel lies on the crop border.
    const auto one = rampImage(1, 1);
    uint32_t px[2] = {kSentinel, kSentinel};
    EXPECT_EQ(MP_UI_CalcCropView(1, 1, px, 1, 1, one.data(), 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(px[0], dimmed(40, 100, 200));
    EXPECT_EQ(px[1], kSentinel);
}

// The view composed from the two layers is the view drawn from the image,
// for crops inside, across and beyond the fitted image, for images wider and
// taller than the view, one that leaves no fitted pixel, and a 1 x 1 view.
TEST_F(FittedViews, CropViewComposedFromLayersIsTheDrawnView)
{
    struct Size
    {
        int viewW, viewH, imageW, imageH;
    } sizes[] = {{31, 17, 60, 20}, {17, 29, 40, 61}, {40, 3, 5, 900}, {1, 1, 3, 2}};
    struct Crop
    {
        float l, t, r, b;
    } crops[] = {{0, 0, 1, 1},        {0.5f, 0.5f, 0.5f, 0.5f}, {0.2f, 0.34f, 0.8f, 0.9f}, {0.5f, 0, 1, 0.5f},
                 {-0.5f, -1, 2, 1.5f}, {0.9f, 0.1f, 0.1f, 0.9f}, {1, 1, 1, 1}};
    for (const Size &s : sizes) {
        std::vector<uint16_t> image(size_t(s.imageW) * s.imageH * 3);
        for (size_t i = 0; i < image.size(); ++i)
            image[i] = uint16_t((i * 2654435761u) >> 7);
        const size_t n = size_t(s.viewW) * s.viewH;
        std::vector<uint32_t> colour(n, kSentinel), greyLayer(n, kSentinel);
        ASSERT_EQ(MP_UI_CalcCropViewLayers(s.viewW, s.viewH, colour.data(), greyLayer.data(), s.imageW, s.imageH,
                                           image.data()),
                  1);
        for (const Crop &c : crops) {
            std::vector<uint32_t> drawn(n + 4, kSentinel), composed(n + 4, kSentinel);
            ASSERT_EQ(MP_UI_CalcCropView(s.viewW, s.viewH, drawn.data(), s.imageW, s.imageH, image.data(), c.l, c.t,
                                         c.r, c.b, nullptr, nullptr, nullptr, nullptr),
                      1);
            ASSERT_EQ(MP_UI_ComposeCropView(s.viewW, s.viewH, composed.data(), colour.data(), greyLayer.data(),
                                            s.imageW, s.imageH, c.l, c.t, c.r, c.b),
                      1);
            EXPECT_EQ(composed, drawn) << s.viewW << "x" << s.viewH << " crop " << c.l << "," << c.t << "," << c.r
                                       << "," << c.b;
        }
    }
    std::vector<uint32_t> px(4, kSentinel);
    const auto one = rampImage(1, 1);
    EXPECT_EQ(MP_UI_CalcCropViewLayers(1, 1, px.data(), nullptr, 1, 1, one.data()), 0);
    EXPECT_EQ(MP_UI_CalcCropViewLayers(1, 1, px.data(), px.data() + 1, 1, 1, nullptr), 0);
    EXPECT_EQ(MP_UI_CalcCropViewLayers(0, 1, px.data(), px.data() + 1, 1, 1, one.data()), 0);
    EXPECT_EQ(MP_UI_ComposeCropView(1, 1, px.data(), nullptr, px.data() + 1, 1, 1, 0, 0, 1, 1), 0);
    EXPECT_EQ(MP_UI_ComposeCropView(1, 0, px.data(), px.data() + 1, px.data() + 2, 1, 1, 0, 0, 1, 1), 0);
    EXPECT_EQ(px, std::vector<uint32_t>(4, kSentinel));
}

TEST_F(FittedViews, GeometryViewLightsTheAreas)
{
    // A black 9 x 9 image (and a mid-grey one) in an 11 x 9 view: fitted
    // columns 1..9.
    const auto black = flatImage(9, 9, 0, 0, 0);
    const auto mid = flatImage(9, 9, 0x8000, 0x8000, 0x8000);
    float areas[256] = {};
    // One subtractive area far outside the image: nothing is subtracted and
    // no additive area limits the weight, so it is 1 everywhere.
    const float farSub[8] = {2, 0.0f, 0.0f, 1.0f, 0.5f, 1.0f, 5.0f, 5.0f};
    // One additive area far outside: it covers nothing, weight 0.
    const float farAdd[8] = {1, 0.0f, 0.0f, 1.0f, 0.5f, 1.0f, 5.0f, 5.0f};
    struct Case
    {
        const char *what;
        const std::vector<uint16_t> *image;
        const float *area;  // first area, or null for no area list
        float opacity;
        uint32_t expected;
    } cases[] = {
        {"no areas: the image", &mid, nullptr, 1.0f, grey(0x80)},
        {"areas none in use: half, dimmed by the opacity", &mid, areas, 0.5f, grey(((256 - 128) * 0x8000) >> 17)},
        {"opacity 0: half brightness", &mid, farSub, 0.0f, grey(0x40)},
        {"opacity 1, weight 1: grey 127", &black, farSub, 1.0f, grey(127)},
        {"opacity 1, weight 0: black", &black, farAdd, 1.0f, grey(0)},
        {"opacity past 1 counts as 1", &black, farSub, 7.0f, grey(127)},
    };
    for (const Case &c : cases) {
        float list[256] = {};
        if (c.area && c.area != areas)
            std::memcpy(list, c.area, sizeof(float) * 8);
        std::vector<uint32_t> out(11 * 9, kSentinel);
        ASSERT_EQ(MP_UI_CalcGeometryView(11, 9, out.data(), 9, 9, c.image->data(), c.area ? list : nullptr, 256,
                                         c.opacity),
                  1)
            << c.what;
        for (int y = 0; y < 9; ++y) {
            EXPECT_EQ(out[size_t(y) * 11], kBg) << c.what;
            EXPECT_EQ(out[size_t(y) * 11 + 10], kBg) << c.what;
            for (int x = 1; x < 10; ++x)
                ASSERT_EQ(out[size_t(y) * 11 + x], c.expected) << c.what << " at " << x << "," << y;
        }
    }

    std::vector<uint32_t> out(11 * 9, kSentinel);
    {
        MP_SettingGuard running(MP_UI_GetCalculationRunning, MP_UI_SetCalculationRunning, 1);
        EXPECT_EQ(MP_UI_CalcGeometryView(11, 9, out.data(), 9, 9, mid.data(), nullptr, 0, 1.0f), 0);
    }
    EXPECT_EQ(MP_UI_CalcGeometryView(11, 9, out.data(), 9, 9, nullptr, nullptr, 0, 1.0f), 0);
    EXPECT_EQ(MP_UI_CalcGeometryView(11, 9, nullptr, 9, 9, mid.data(), nullptr, 0, 1.0f), 0);
    for (uint32_t p : out)
        EXPECT_EQ(p, kSentinel);
}

// Fills texture slot `slot` (8-bit when bpp is 3, else 16-bit) with one colour
// given on the 16-bit scale.
void makeTexture(int slot, int w, int h, int bpp, int kind, int r, int g, int b)
{
    MP_UI_AllocTexture(slot, w, h, bpp, kind);
    void *data = MP_WaitForTexture(slot).data;
    ASSERT_NE(data, nullptr);
    for (int i = 0; i < w * h; ++i) {
        if (bpp == 3) {
            uint8_t *p = static_cast<uint8_t *>(data) + i * 3;
            p[0] = uint8_t(r >> 8), p[1] = uint8_t(g >> 8), p[2] = uint8_t(b >> 8);
        } else {
            uint16_t *p = static_cast<uint16_t *>(data) + i * 3;
            p[0] = uint16_t(r), p[1] = uint16_t(g), p[2] = uint16_t(b);
        }
    }
}

TEST_F(FittedViews, TextureThumbnailByKind)
{
    const int slot = 700;
    struct Case
    {
        int bpp, kind, r, g, b;
        uint32_t expected;
    } cases[] = {
        {6, 1, 0x1234, 0x5678, 0x9ABC, argb(0x12, 0x56, 0x9A)},
        {3, 1, 0x1200, 0x5600, 0x9A00, argb(0x12, 0x56, 0x9A)},
        {6, 2, 0, 65535, 0x8000, argb(63, 191, (0x8000 + 32767) >> 9)},
        {6, 3, 0x4000, 0x8000, 0, grey((0x4000 + 0x8000) >> 9)},
        {6, 0, 0x1111, 0x7F00, 0x2222, grey(0x7F)},  // other kinds: the second channel, bilinear
        {3, 9, 0x1100, 0x3300, 0x2200, grey(0x33)},
    };
    for (const Case &c : cases) {
        makeTexture(slot, 5, 5, c.bpp, c.kind, c.r, c.g, c.b);
        std::vector<uint32_t> out(9 * 5 + 1, kSentinel);
        ASSERT_EQ(MP_UI_CalcTextureThumbnail(9, 5, out.data(), slot), 1);
        for (int y = 0; y < 5; ++y) {
            EXPECT_EQ(out[size_t(y) * 9 + 1], kBg);
            EXPECT_EQ(out[size_t(y) * 9 + 7], kBg);
            for (int x = 2; x < 7; ++x)
                ASSERT_EQ(out[size_t(y) * 9 + x], c.expected) << "kind " << c.kind << " bpp " << c.bpp;
        }
        EXPECT_EQ(out[45], kSentinel);
    }

    // Pure magenta in kind 1: an 8 x 8 checkerboard of view pixels.
    makeTexture(slot, 4, 4, 6, 1, 65535, 0, 65535);
    std::vector<uint32_t> out(32 * 32, kSentinel);
    ASSERT_EQ(MP_UI_CalcTextureThumbnail(32, 32, out.data(), slot), 1);
    EXPECT_EQ(out[0], grey(0x2F));
    EXPECT_EQ(out[8], grey(0x4F));
    EXPECT_EQ(out[8 * 32], grey(0x4F));
    EXPECT_EQ(out[8 * 32 + 8], grey(0x2F));
    EXPECT_EQ(out[31 * 32 + 20], grey(0x4F));

    // Slots above 1023 and empty slots leave the view untouched.
    std::vector<uint32_t> untouched(16, kSentinel);
    EXPECT_EQ(MP_UI_CalcTextureThumbnail(4, 4, untouched.data(), 1024u), 0);
    EXPECT_EQ(MP_UI_CalcTextureThumbnail(4, 4, untouched.data(), 0xFFFFFFFFu), 0);
    MP_UI_FreeTexture(slot);
    EXPECT_EQ(MP_UI_CalcTextureThumbnail(4, 4, untouched.data(), slot), 0);
    EXPECT_EQ(MP_UI_CalcTextureThumbnail(4, 4, nullptr, slot), 0);
    for (uint32_t p : untouched)
        EXPECT_EQ(p, kSentinel);
}

} // namespace
