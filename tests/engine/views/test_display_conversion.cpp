// RGB48 -> ARGB32 display conversion: the high-byte rule, gamma views, the
// weight-map view, the post-processing dock's fixed views, and large views
// drawn when no thread can be started.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <vector>

#include "engine/engine_settings.h"
#include "engine/kernel_footprint.h"
#include "engine/views/display_conversion.h"
#include "tests/engine/engine_test_support.h"
#include "tests/support/without_threads.h"

namespace {

constexpr uint32_t kSentinel = 0x12345678u;

// An RGB48 image whose channels carry distinct low and high bytes.
std::vector<uint16_t> makeImage(int w, int h, uint16_t blue = 0x00FF)
{
    std::vector<uint16_t> img(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint16_t *p = &img[(size_t(y) * w + x) * 3];
            p[0] = uint16_t(((x & 0xFF) << 8) | 0xFF);  // high byte = x, low byte must not show
            p[1] = uint16_t(((y & 0xFF) << 8) | 0x80);
            p[2] = blue;
        }
    }
    return img;
}

uint32_t argb(int r, int g, int b)
{
    return 0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
}

class DisplayConversionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MP_SetSettingsInitValues();
        MP_UI_SetBackgroundColor(0x2E2E2E);
        MP_UI_SetLineColor(0x8F8F8F);
    }
    ThreadCountGuard threads_;
};

TEST_F(DisplayConversionTest, WholeImageConversionTakesTheHighByte)
{
    const struct { int w, h, threads; } cases[] = {{1, 1, 1}, {7, 5, 3}, {33, 129, 8}, {2, 3, 16}};
    for (const auto &c : cases) {
        MP_SetThreadCountInternal(c.threads);
        const auto img = makeImage(c.w, c.h, 0xFF00);
        std::vector<uint32_t> out(size_t(c.w) * c.h, kSentinel);
        std::vector<uint8_t> rgb(size_t(c.w) * c.h * 3, 0x5A);
        MP_UI_ConvertRGB48ToARGB32(c.w, c.h, img.data(), out.data());
        MP_UI_ConvertRGB48ToRGB24(c.w, c.h, img.data(), rgb.data());
        for (int y = 0; y < c.h; ++y) {
            for (int x = 0; x < c.w; ++x) {
                const size_t i = size_t(y) * c.w + x;
                ASSERT_EQ(out[i], argb(x & 0xFF, y & 0xFF, 0xFF)) << c.w << "x" << c.h << " at " << x << "," << y;
                ASSERT_EQ(rgb[i * 3 + 0], x & 0xFF);
                ASSERT_EQ(rgb[i * 3 + 1], y & 0xFF);
                ASSERT_EQ(rgb[i * 3 + 2], 0xFF);
            }
        }
    }
}

TEST_F(DisplayConversionTest, WholeImageConversionIgnoresNullAndEmpty)
{
    const auto img = makeImage(4, 4);
    std::vector<uint32_t> out(16, kSentinel);
    std::vector<uint8_t> rgb(48, 0x5A);
    MP_UI_ConvertRGB48ToARGB32(4, 4, nullptr, out.data());
    MP_UI_ConvertRGB48ToARGB32(0, 4, img.data(), out.data());
    MP_UI_ConvertRGB48ToARGB32(4, -1, img.data(), out.data());
    MP_UI_ConvertRGB48ToARGB32(4, 4, img.data(), nullptr);
    MP_UI_ConvertRGB48ToRGB24(4, 4, nullptr, rgb.data());
    MP_UI_ConvertRGB48ToRGB24(-2, 4, img.data(), rgb.data());
    for (uint32_t v : out)
        EXPECT_EQ(v, kSentinel);
    for (uint8_t v : rgb)
        EXPECT_EQ(v, 0x5A);
}

TEST_F(DisplayConversionTest, ScaledViewsSampleNearestInFixedPoint)
{
    const int sw = 8, sh = 6;
    const auto img = makeImage(sw, sh);
    // Half size over the whole image: every second pixel; pitch 5 leaves column 4.
    std::vector<uint32_t> out(5 * 3, kSentinel);
    MP_UI_CalcBenchmarkView(4, 3, 5, sw, sh, 0, 0, sw, sh, img.data(), out.data());
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(out[i * 5 + j], argb(2 * j, 2 * i, 0)) << i << "," << j;
        EXPECT_EQ(out[i * 5 + 4], kSentinel);
    }
    // A 1:1 exposure view without gamma equals the whole-image conversion.
    std::vector<uint32_t> view(sw * sh), full(sw * sh);
    MP_UI_CalcExposureView(sw, sh, sw, sw, sh, 0, 0, sw, sh, img.data(), view.data(), 0);
    MP_UI_ConvertRGB48ToARGB32(sw, sh, img.data(), full.data());
    EXPECT_EQ(view, full);
    // A sub-rectangle starting at (2.5, 1): columns 2, 3, 4 (floor of 2.5 + j).
    std::vector<uint32_t> sub(3, kSentinel);
    MP_UI_CalcExposureView(3, 1, 3, sw, sh, 2.5f, 1, 5.5f, 2, img.data(), sub.data(), 0);
    EXPECT_EQ(sub[0], argb(2, 1, 0));
    EXPECT_EQ(sub[1], argb(3, 1, 0));
    EXPECT_EQ(sub[2], argb(4, 1, 0));
}

TEST_F(DisplayConversionTest, ScaledViewsWriteNothingForBadArguments)
{
    const auto img = makeImage(4, 4);
    std::vector<uint32_t> out(16, kSentinel);
    std::vector<uint16_t> w(16, 1000);
    std::vector<int16_t> d(16, 0);
    MP_UI_CalcExposureView(0, 4, 4, 4, 4, 0, 0, 4, 4, img.data(), out.data(), 0);
    MP_UI_CalcExposureView(4, -1, 4, 4, 4, 0, 0, 4, 4, img.data(), out.data(), 1);
    MP_UI_CalcExposureView(4, 4, 4, 4, 4, 0, 0, 4, 4, nullptr, out.data(), 0);
    MP_UI_CalcBenchmarkView(4, 4, 4, 4, 4, 0, 0, 4, 4, img.data(), nullptr);
    MP_UI_CalcBenchmarkView(4, 4, 4, 4, 4, NAN, 0, 4, 4, img.data(), out.data());
    MP_UI_CalcMonoMapView(4, 4, 4, 4, 4, 0, 0, 4, 4, w.data(), nullptr, out.data());
    MP_UI_CalcMonoMapView(-4, 4, 4, 4, 4, 0, 0, 4, 4, w.data(), d.data(), out.data());
    for (uint32_t v : out)
        EXPECT_EQ(v, kSentinel);
}

TEST_F(DisplayConversionTest, NarrowViewsOfAWideImageStayDefined)
{
    // One row of a 60000-pixel-wide image; red carries the column's high bits.
    const int sw = 60000;
    std::vector<uint16_t> img(size_t(sw) * 3, 0);
    for (int x = 0; x < sw; ++x)
        img[size_t(x) * 3] = uint16_t((x / 256) << 8);
    // One pixel wide: the first column of the rectangle.
    std::vector<uint32_t> out(4, kSentinel);
    MP_UI_CalcExposureView(1, 1, 1, sw, 1, 30000, 0, 60000, 1, img.data(), out.data(), 0);
    EXPECT_EQ(out[0], argb(30000 / 256, 0, 0));
    EXPECT_EQ(out[1], kSentinel);
    // Narrower than a pixel, down to the smallest widths: the step would not
    // fit the fixed point; nothing is drawn and nothing goes wrong.
    for (float w : {0.5f, 1.0e-6f, 1.0e-30f, 1.0e-45f}) {
        SCOPED_TRACE(w);
        MP_UI_CalcExposureView(w, 1, 1, sw, 1, 0, 0, sw, 1, img.data(), out.data(), 0);
        MP_UI_CalcBenchmarkView(w, 1, 1, sw, 1, 0, 0, sw, 1, img.data(), out.data());
        EXPECT_EQ(out[0], argb(30000 / 256, 0, 0));
    }
}

TEST_F(DisplayConversionTest, SourceRectangleBeyondTheImageRepeatsTheEdge)
{
    const auto img = makeImage(4, 3);
    std::vector<uint32_t> out(6 * 5, kSentinel);
    // From (-2, -1) to (10, 9): the reads are held inside the 4 x 3 image.
    MP_UI_CalcBenchmarkView(6, 5, 6, 4, 3, -2, -1, 10, 9, img.data(), out.data());
    EXPECT_EQ(out[0], argb(0, 0, 0));
    EXPECT_EQ(out[4 * 6 + 5], argb(3, 2, 0));
    for (uint32_t v : out)
        EXPECT_NE(v, kSentinel);
}

TEST_F(DisplayConversionTest, GammaViewMapsThroughTheDisplayTable)
{
    const int n = 256;
    std::vector<uint16_t> img(n * 3);
    for (int i = 0; i < n; ++i) {
        img[i * 3 + 0] = uint16_t(i * 257);  // 0 .. 65535
        img[i * 3 + 1] = uint16_t(i << 8);   // multiples of 256: where truncation shows
        img[i * 3 + 2] = uint16_t(65535 - i * 100);
    }
    std::vector<uint32_t> plain(n), gamma(n);
    MP_UI_CalcExposureView(n, 1, n, n, 1, 0, 0, n, 1, img.data(), plain.data(), 0);

    // Gamma 1: the same picture up to the truncation in the table.
    MP_UI_SetGamma(1.0f);
    MP_UI_CalcExposureView(n, 1, n, n, 1, 0, 0, n, 1, img.data(), gamma.data(), 1);
    for (int i = 0; i < n; ++i) {
        for (int shift : {0, 8, 16}) {
            const int a = (plain[i] >> shift) & 0xFF, b = (gamma[i] >> shift) & 0xFF;
            EXPECT_LE(a - b, 1) << i;
            EXPECT_GE(a - b, 0) << i;
        }
        EXPECT_EQ(gamma[i] >> 24, 0xFFu);
    }

    // Gamma 2.2 (the default): independent evaluation of the table rule.
    MP_UI_SetGamma(2.2f);
    MP_UI_CalcExposureView(n, 1, n, n, 1, 0, 0, n, 1, img.data(), gamma.data(), 1);
    auto T = [](int v) {
        return int(float(std::pow(v / 65535.0, double(2.2f))) * 65535.0f) >> 8;
    };
    for (int i = 0; i < n; ++i) {
        const uint16_t *p = &img[i * 3];
        EXPECT_EQ(gamma[i], argb(T(p[0]), T(p[1]), T(p[2]))) << i;
    }
    EXPECT_EQ((gamma[0] >> 8) & 0xFFFF, 0u);  // red and green of a zero input
    EXPECT_EQ((gamma[255] >> 16) & 0xFF, 0xFFu);
    EXPECT_EQ(MP_BuildGammaDisplayTable()[65535], 65535);
}

TEST_F(DisplayConversionTest, WeightMapViewClampsTheSum)
{
    MP_UI_CalcDifferenceCurveTable(0.5f);  // s = 1: the clamped line
    const struct { uint16_t w; int16_t d; int grey; } cases[] = {
        {0x1234, 0, 0x12},          // DT at the middle is 0
        {0, -32768, 0},             // negative sum: black
        {100, -20000, 0},
        {65535, 32767, 255},        // above 65535: white
        {65535, 0, 255},
        {0xFF00, 0, 0xFF},
    };
    const int n = int(sizeof(cases) / sizeof(cases[0]));
    std::vector<uint16_t> w(n);
    std::vector<int16_t> d(n);
    for (int i = 0; i < n; ++i) {
        w[i] = cases[i].w;
        d[i] = cases[i].d;
    }
    std::vector<uint32_t> out(n, kSentinel);
    MP_UI_CalcMonoMapView(n, 1, n, n, 1, 0, 0, n, 1, w.data(), d.data(), out.data());
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(out[i], 0xFF000000u | uint32_t(cases[i].grey) * 0x010101u) << i;
}

TEST_F(DisplayConversionTest, EmptyViewHasTheBackgroundAndADivider)
{
    const int w = 9, h = 4, pitch = 11;
    std::vector<uint32_t> out(pitch * h, kSentinel);
    EXPECT_EQ(MP_UI_FillEmptyView(out.data(), w, h, pitch), 0);
    // Divider: (0x2E >> 1) + (min(255, 0x8F * 1.5) >> 1) = 23 + 107 = 0x82.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < pitch; ++x) {
            const uint32_t v = out[y * pitch + x];
            if (x >= w)
                EXPECT_EQ(v, kSentinel);
            else if (x == w >> 1)
                EXPECT_EQ(v, 0xFF828282u);
            else
                EXPECT_EQ(v, 0xFF2E2E2Eu);
        }
    }
    EXPECT_EQ(MP_UI_FillEmptyView(nullptr, w, h, pitch), -2);
}

const char *const kWithoutThreadsChild = "TV_TEST_SCALED_VIEW_WITHOUT_THREADS";

// The child part of the test below: a view large enough to be drawn in bands
// on threads of its own, drawn under an address-space limit that leaves no
// room for a thread's stack, then again with the limit lifted. Exit codes: 0
// passed, 4 a pixel was not drawn, 5 other words than with threads.
[[noreturn]] void drawWithoutThreads()
{
    MP_SetThreadCountInternal(8);
    const int sw = 1200, sh = 900, w = 1000, h = 750;
    const auto img = makeImage(sw, sh);
    std::vector<uint32_t> plain(size_t(w) * h, kSentinel), gamma(plain), threadedPlain(plain),
        threadedGamma(plain);
    rlimit saved{};
    without_threads::limitAddressSpace(1u << 20, &saved);
    MP_UI_CalcExposureView(w, h, w, sw, sh, 0, 0, sw, sh, img.data(), plain.data(), 0);
    MP_UI_CalcExposureView(w, h, w, sw, sh, 0, 0, sw, sh, img.data(), gamma.data(), 1);
    setrlimit(RLIMIT_AS, &saved);
    for (const std::vector<uint32_t> *out : {&plain, &gamma})
        for (uint32_t v : *out)
            if (v == kSentinel)
                _exit(4);
    MP_UI_CalcExposureView(w, h, w, sw, sh, 0, 0, sw, sh, img.data(), threadedPlain.data(), 0);
    MP_UI_CalcExposureView(w, h, w, sw, sh, 0, 0, sw, sh, img.data(), threadedGamma.data(), 1);
    _exit(plain == threadedPlain && gamma == threadedGamma ? 0 : 5);
}

TEST_F(DisplayConversionTest, LargeViewsAreDrawnOnTheCallingThreadWhenNoThreadStarts)
{
    TV_RUN_WITHOUT_THREADS(kWithoutThreadsChild, drawWithoutThreads,
                           "4 pixels not drawn, 5 other words, 9 limit not set, 10 not started");
}

// Before/after detail view of a 300 x 200 pair; red high byte = x & 0xFF,
// green high byte = y & 0xFF, blue 0 before and 0xFF after.
class DetailViewTest : public DisplayConversionTest
{
protected:
    static constexpr int IW = 300, IH = 200;
    std::vector<uint16_t> before_ = makeImage(IW, IH, 0x0000);
    std::vector<uint16_t> after_ = makeImage(IW, IH, 0xFFFF);
};

TEST_F(DetailViewTest, ContinuousWindowNearTheRightEdgeStaysInside)
{
    const int w = 10, h = 6;
    std::vector<uint32_t> out(w * h, kSentinel);
    ASSERT_EQ(MP_UI_CalcBeforeAfterDetailView(out.data(), w, h, w, 1.0f, 0.5f, IW, IH,
                                              before_.data(), after_.data(), 0, 0), 0);
    // left = 300 - 10 = 290, top = trunc(100 - 3) = 97.
    EXPECT_EQ(out[2 * w + 2], argb((290 + 2) & 0xFF, 99, 0));
    EXPECT_EQ(out[2 * w + 7], argb((290 + 7) & 0xFF, 99, 0xFF));
    // Border pixels halved; corners twice.
    EXPECT_EQ(out[0 * w + 2], argb(((290 + 2) & 0xFF) >> 1, 97 >> 1, 0));
    EXPECT_EQ(out[2 * w + 0], argb(((290) & 0xFF) >> 1, 99 >> 1, 0));
    EXPECT_EQ(out[0], argb((290 & 0xFF) >> 2, 97 >> 2, 0));
    EXPECT_EQ(out[(h - 1) * w + w - 1], argb(((290 + 9) & 0xFF) >> 2, (97 + 5) >> 2, 0xFF >> 2));
    // Divider at column 5 mixed with LC x 1.5 (0xD6): from the plain pixel in
    // the middle rows and from the already halved one in rows 0 and h - 1.
    auto mix = [](int c) { return (c >> 1) + (0xD6 >> 1); };
    EXPECT_EQ(out[2 * w + 5], argb(mix((290 + 5) & 0xFF), mix(99), mix(0xFF)));
    EXPECT_EQ(out[0 * w + 5], argb(mix(((290 + 5) & 0xFF) >> 1), mix(97 >> 1), mix(0xFF >> 1)));
}

TEST_F(DetailViewTest, SideBySideShowsTheSameArea)
{
    const int w = 10, h = 6;
    std::vector<uint32_t> out(w * h, kSentinel);
    ASSERT_EQ(MP_UI_CalcBeforeAfterDetailView(out.data(), w, h, w, 0.5f, 0.5f, IW, IH,
                                              before_.data(), after_.data(), 1, 0), 0);
    // left = trunc(150 - 2.5) = 147; column c and column c + 5 show x = 147 + c.
    for (int c = 1; c < 5; ++c) {
        EXPECT_EQ(out[3 * w + c], argb(147 + c, 100, 0)) << c;
        if (c + 5 < w - 1) {
            EXPECT_EQ(out[3 * w + c + 5], argb(147 + c, 100, 0xFF)) << c;
        }
    }
}

TEST_F(DetailViewTest, ImageNarrowerThanTheViewShowsBlack)
{
    const int w = 10, h = 6, iw = 6, ih = 20;
    const auto b = makeImage(iw, ih, 0), a = makeImage(iw, ih, 0xFFFF);
    std::vector<uint32_t> out(w * h, kSentinel);
    ASSERT_EQ(MP_UI_CalcBeforeAfterDetailView(out.data(), w, h, w, 0.5f, 0.0f, iw, ih,
                                              b.data(), a.data(), 0, 0), 0);
    // left = 6 - 10 = -4: columns 1..3 lie left of the image.
    for (int c = 1; c < 4; ++c)
        EXPECT_EQ(out[2 * w + c], 0xFF000000u) << c;
    EXPECT_EQ(out[2 * w + 4], argb(0, 2, 0));
    EXPECT_EQ(out[2 * w + 8], argb(4, 2, 0xFF));
}

TEST_F(DetailViewTest, FrameIsDashedAndOtherLayoutsDrawOnlyTheLines)
{
    const int w = 20, h = 12;
    std::vector<uint32_t> out(w * h, kSentinel);
    ASSERT_EQ(MP_UI_CalcBeforeAfterDetailView(out.data(), w, h, w, 0.5f, 0.5f, IW, IH,
                                              before_.data(), after_.data(), 0, 1), 0);
    const uint32_t lc3 = 0xFFFFFFFFu;  // min(255, 3 * 0x8F) per channel
    EXPECT_EQ(out[0], lc3);
    EXPECT_EQ(out[1 * w + 1], lc3);
    EXPECT_NE(out[0 * w + 4], lc3);   // (4 + 0) & 4: a gap of the dashes
    EXPECT_EQ(out[0 * w + 8], lc3);
    EXPECT_EQ(out[(h - 1) * w + 13], lc3);  // (13 + 11) & 4 == 0
    EXPECT_NE(out[6 * w + 8], lc3);   // interior: no frame
    EXPECT_NE(out[6 * w + 8], kSentinel);

    // Layout 2 draws no image: the untouched interior keeps its content.
    std::vector<uint32_t> other(w * h, 0xFF404040u);
    ASSERT_EQ(MP_UI_CalcBeforeAfterDetailView(other.data(), w, h, w, 0.5f, 0.5f, IW, IH,
                                              before_.data(), after_.data(), 2, 0), 0);
    EXPECT_EQ(other[6 * w + 3], 0xFF404040u);
    EXPECT_EQ(other[6 * w + 0], 0xFF202020u);
}

TEST_F(DetailViewTest, NullBuffersAndTinyViews)
{
    std::vector<uint32_t> out(4, kSentinel);
    EXPECT_EQ(MP_UI_CalcBeforeAfterDetailView(nullptr, 2, 2, 2, 0.5f, 0.5f, IW, IH,
                                              before_.data(), after_.data(), 0, 0), -2);
    EXPECT_EQ(MP_UI_CalcBeforeAfterDetailView(out.data(), 2, 2, 2, 0.5f, 0.5f, IW, IH,
                                              nullptr, after_.data(), 0, 0), -2);
    EXPECT_EQ(MP_UI_CalcBeforeAfterDetailView(out.data(), 1, 4, 1, 0.5f, 0.5f, IW, IH,
                                              before_.data(), after_.data(), 0, 0), 0);
    for (uint32_t v : out)
        EXPECT_EQ(v, kSentinel);
}

} // namespace
