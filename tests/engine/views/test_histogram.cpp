// Histogram view: background and dotted grid, binning, smoothing, scaling,
// the grey ramp, colour tints and curves, and the line primitive.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <FreeImage.h>
#include <QString>

#include "engine/bitmap_conversion.h"
#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "engine/views/histogram.h"
#include "tests/common/test_env.h"
#include "tests/engine/engine_test_support.h"

namespace {

constexpr uint32_t kSentinel = 0x12345678u;
constexpr uint32_t kBack = 0xFF202020u;
constexpr uint32_t kDot = 0xFF606060u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

uint32_t grey(int k)
{
    return 0xFF000000u | uint32_t(k) * 0x010101u;
}

// A view of outW x outH in a buffer of the given pitch and one spare row,
// everything first set to the sentinel.
struct View
{
    int w, h, pitch;
    std::vector<uint32_t> buf;
    View(int w_, int h_, int pitch_ = 0) : w(w_), h(h_), pitch(pitch_ ? pitch_ : w_)
    {
        buf.assign(size_t(pitch) * (h + 1), kSentinel);
    }
    uint32_t at(int x, int y) const { return buf[size_t(y) * pitch + x]; }
    uint32_t *data() { return buf.data(); }
};

// Luminance = (R + 2G + B) / 4 for the duration of a test.
class Histogram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MP_UI_GetLuminanceWeights(&m_r, &m_g, &m_b);
        MP_UI_SetLuminanceWeights(0.25f, 0.5f, 0.25f);
    }
    void TearDown() override { MP_UI_SetLuminanceWeights(m_r, m_g, m_b); }
    float m_r = 0, m_g = 0, m_b = 0;
};

TEST_F(Histogram, NullBuffersAndEmptyAreas)
{
    const std::vector<uint16_t> img = flatImage(4, 4, 1, 2, 3);
    EXPECT_EQ(MP_UI_calcHistogram(img.data(), nullptr, 10, 4, 4, 10, 10, 1, 1, 1, 1, 0, 1), MP_ZEROPOINTER);

    // No area to draw into: nothing is written.
    for (const auto &c : {std::vector<int>{0, 5, 5}, {5, 0, 5}, {-3, 5, 5}, {5, 5, 4}}) {
        View v(6, 6, 6);
        EXPECT_EQ(MP_UI_calcHistogram(img.data(), v.data(), c[2], 4, 4, c[0], c[1], 1, 1, 1, 1, 0, 1),
                  MP_ZEROPOINTER)
            << c[0] << "x" << c[1] << " pitch " << c[2];
        for (uint32_t p : v.buf)
            ASSERT_EQ(p, kSentinel);
    }

    // No image (or an empty one): background and grid are still drawn.
    for (int variant = 0; variant < 3; ++variant) {
        View v(10, 10);
        const uint16_t *src = variant == 0 ? nullptr : img.data();
        const int iw = variant == 1 ? 0 : 4;
        const int ih = variant == 2 ? 0 : 4;
        EXPECT_EQ(MP_UI_calcHistogram(src, v.data(), 10, iw, ih, 10, 10, 1, 1, 1, 1, 0, 1), MP_ZEROPOINTER);
        EXPECT_EQ(v.at(0, 9), kDot);
        EXPECT_EQ(v.at(1, 8), kBack);
        EXPECT_EQ(v.at(0, 10), kSentinel);  // the spare row
    }
}

TEST_F(Histogram, DottedGrid)
{
    // 10 x 10: rows 9, 7, 5, 3, 1 dotted at even columns; columns 0, 2, 4, 6, 8
    // dotted at even rows. Without the full grid only row 9 and column 0 (the
    // steps of 2 never reach row 0 or column 9).
    struct Case
    {
        int fullGrid, x, y;
        uint32_t expected;
    } cases[] = {
        {1, 0, 9, kDot},  {1, 2, 9, kDot},  {1, 1, 9, kBack}, {1, 4, 1, kDot}, {1, 0, 0, kDot},
        {1, 2, 0, kDot},  {1, 1, 0, kBack}, {1, 3, 3, kBack}, {1, 9, 9, kBack}, {1, 6, 4, kDot},
        {0, 0, 9, kDot},  {0, 8, 9, kDot},  {0, 9, 9, kBack}, {0, 0, 0, kDot}, {0, 0, 1, kBack},
        {0, 2, 0, kBack}, {0, 4, 1, kBack}, {0, 9, 0, kBack},
    };
    for (const Case &c : cases) {
        View v(10, 10);
        MP_UI_calcHistogram(nullptr, v.data(), 10, 0, 0, 10, 10, 1, 1, 1, 1, 0, c.fullGrid);
        EXPECT_EQ(v.at(c.x, c.y), c.expected) << "fullGrid " << c.fullGrid << " at " << c.x << "," << c.y;
    }

    // 11 x 6: row step 1 (every row from 5 down to 0), column step 2; without
    // the full grid the steps reach row 0 and column 10, which are drawn.
    View v(11, 6);
    MP_UI_calcHistogram(nullptr, v.data(), 11, 0, 0, 11, 6, 1, 1, 1, 1, 0, 0);
    EXPECT_EQ(v.at(10, 0), kDot);
    EXPECT_EQ(v.at(10, 4), kDot);
    EXPECT_EQ(v.at(10, 5), kDot);
    EXPECT_EQ(v.at(4, 0), kDot);
    EXPECT_EQ(v.at(4, 3), kBack);
    EXPECT_EQ(v.at(5, 0), kBack);
    EXPECT_EQ(v.at(1, 3), kBack);
}

TEST_F(Histogram, BlackImageOverflowsTheTopOfBinZero)
{
    // All samples in bin 0; the scale comes from bins 1..18, all 0, so M = 1 and
    // bin 0 reaches past the top: its grey ramp (K = 0) fills the whole column.
    // Frame only: grid row 9, and column 0 dotted at even rows over the ramp.
    const std::vector<uint16_t> img = flatImage(40, 30, 0, 0, 0);
    View v(20, 10);
    ASSERT_EQ(MP_UI_calcHistogram(img.data(), v.data(), 20, 40, 30, 20, 10, 1, 0, 0, 0, 0, 0), MP_SUCCESS);
    for (int y = 0; y < 10; ++y) {
        EXPECT_EQ(v.at(0, y), y % 2 == 0 || y == 9 ? kDot : grey(0)) << y;
        EXPECT_EQ(v.at(1, y), kBack) << y;
        EXPECT_EQ(v.at(19, y), kBack) << y;
    }
}

TEST_F(Histogram, GreyRampAndLuminanceCurve)
{
    // Mid grey lands in bin (20 * 32768) >> 16 = 10, which sets the scale.
    const std::vector<uint16_t> img = flatImage(9, 9, 32768, 32768, 32768);
    View v(20, 10);
    ASSERT_EQ(MP_UI_calcHistogram(img.data(), v.data(), 20, 9, 9, 20, 10, 1, 0, 0, 0, 0, 1), MP_SUCCESS);
    // The bar: K = trunc(10 / 20 * 255) = 127 from the top row down; the curve
    // point of a full bin is at row outH - trunc(outH - 0.9) = 1.
    EXPECT_EQ(v.at(10, 0), grey(127));
    for (int y = 1; y < 10; ++y) {
        EXPECT_EQ(v.at(10, y), y % 2 ? kDot : kWhite) << y;  // curve down the bar's column, dotted grid rows
        EXPECT_EQ(v.at(9, y), kWhite) << y;                  // the rise from the empty bin 9
        EXPECT_EQ(v.at(11, y), kBack) << y;
    }
    EXPECT_EQ(v.at(9, 0), kBack);
}

TEST_F(Histogram, SmoothingWidensTheBarFromFiftyColumns)
{
    const std::vector<uint16_t> img = flatImage(16, 16, 32768, 32768, 32768);
    // 150 columns: radius 1, so bins 74..76 share the samples (scaled by 64).
    View v(150, 20);
    ASSERT_EQ(MP_UI_calcHistogram(img.data(), v.data(), 150, 16, 16, 150, 20, 1, 0, 0, 0, 0, 1), MP_SUCCESS);
    EXPECT_EQ(v.at(75, 0), grey(127));
    EXPECT_EQ(v.at(75, 1), kWhite);
    for (int y = 2; y < 20; ++y)
        EXPECT_EQ(v.at(75, y), grey(127)) << y;
    EXPECT_EQ(v.at(74, 0), grey(125));
    EXPECT_EQ(v.at(76, 0), grey(129));
    for (int y = 0; y < 20; ++y)
        EXPECT_EQ(v.at(77, y), kBack) << y;

    // 49 columns: no smoothing, one bar at bin (49 * 32768) >> 16 = 24.
    View n(49, 20);
    ASSERT_EQ(MP_UI_calcHistogram(img.data(), n.data(), 49, 16, 16, 49, 20, 1, 0, 0, 0, 0, 1), MP_SUCCESS);
    EXPECT_EQ(n.at(24, 0), grey(124));
    EXPECT_EQ(n.at(25, 2), kBack);
    EXPECT_EQ(n.at(25, 4), kBack);
}

TEST_F(Histogram, CumulativeFillsEverythingRightOfTheBar)
{
    const std::vector<uint16_t> img = flatImage(9, 9, 32768, 32768, 32768);
    View v(20, 10);
    ASSERT_EQ(MP_UI_calcHistogram(img.data(), v.data(), 20, 9, 9, 20, 10, 1, 0, 0, 0, 1, 1), MP_SUCCESS);
    // Column 15: K = trunc(0.75 * 255) = 191, the flat curve at row 1.
    EXPECT_EQ(v.at(15, 0), grey(191));
    EXPECT_EQ(v.at(15, 1), kWhite);
    for (int y = 2; y < 10; ++y)
        EXPECT_EQ(v.at(15, y), grey(191)) << y;
    EXPECT_EQ(v.at(19, 5), grey(242));
    EXPECT_EQ(v.at(5, 5), kBack);
}

TEST_F(Histogram, ColourTintsWithoutLuminanceRunToTheBottom)
{
    // Pure red: the red samples pile into the last bin, which the scale leaves
    // out (M = 1), so that column is tinted over its whole height: the
    // background's red byte + K (242) clamps at 255. The curve's rise to it is
    // drawn in column 18.
    const std::vector<uint16_t> img = flatImage(8, 8, 65535, 0, 0);
    View v(20, 10);
    ASSERT_EQ(MP_UI_calcHistogram(img.data(), v.data(), 20, 8, 8, 20, 10, 0, 1, 0, 0, 0, 1), MP_SUCCESS);
    for (int y = 0; y < 10; ++y) {
        EXPECT_EQ(v.at(19, y), 0xFFFF2020u) << y;
        EXPECT_EQ(v.at(18, y), y % 2 ? kDot : 0xFFFF0000u) << y;
        EXPECT_EQ(v.at(5, y), kBack) << y;
    }

    // Sampled rows alternate between yellow (65535, 65535, 0) and (0, 32768, 0):
    // green's bin 10 sets M = 2, so red and green in the last bin reach exactly
    // the top row. Both tints add up below it; the top row itself is untinted.
    std::vector<uint16_t> rg = flatImage(8, 8, 0, 32768, 0);
    for (int x = 0; x < 8; ++x) {
        rg[size_t(x) * 3] = 65535;
        rg[size_t(x) * 3 + 1] = 65535;
    }
    View w(20, 10);
    ASSERT_EQ(MP_UI_calcHistogram(rg.data(), w.data(), 20, 8, 8, 20, 10, 0, 1, 1, 1, 0, 1), MP_SUCCESS);
    EXPECT_EQ(w.at(19, 0), kBack);
    for (int y = 1; y < 10; ++y)
        EXPECT_EQ(w.at(19, y), 0xFFFFFF20u) << y;
}

TEST_F(Histogram, GreenTintBesideTheLuminanceBar)
{
    // Half the samples pure green, half black: the luminance bin of green is
    // (20 * 32767) >> 16 = 9, the green bin 19; black adds bin 0 everywhere.
    // Sampled pixels: (0,0), (4,0), (0,4), (4,4); row 0 is green, 2 of 4.
    std::vector<uint16_t> img = flatImage(8, 8, 0, 0, 0);
    for (int x = 0; x < 8; ++x)
        img[size_t(x) * 3 + 1] = 65535;
    View v(20, 10);
    ASSERT_EQ(MP_UI_calcHistogram(img.data(), v.data(), 20, 8, 8, 20, 10, 1, 0, 1, 0, 0, 1), MP_SUCCESS);
    // M = 2 (luminance bin 9). Column 9 is grey ramp (K = 114) from the top,
    // with the luminance curve falling from its top down the same column.
    EXPECT_EQ(v.at(9, 0), grey(114));
    EXPECT_EQ(v.at(9, 5), kWhite);
    // Column 19: green below its top row, no luminance: green byte 0x20 + 242.
    EXPECT_EQ(v.at(19, 0), kBack);
    EXPECT_EQ(v.at(19, 4), 0xFF20FF20u);
}

TEST_F(Histogram, WideViewsBinInSinglePrecision)
{
    // 40000 columns: outW * 65535 would not fit an int. White lands in the last
    // bin; smoothing (radius 266) spreads it over the last 267 columns, all
    // outside the scale range, so M = 1 and they fill their columns.
    const std::vector<uint16_t> img = flatImage(6, 6, 65535, 65535, 65535);
    View v(40000, 5);
    ASSERT_EQ(MP_UI_calcHistogram(img.data(), v.data(), 40000, 6, 6, 40000, 5, 1, 1, 1, 1, 0, 1), MP_SUCCESS);
    // (Columns 39733 and 39734 get 4 * 64 * n / 533 = 0 of it.)
    EXPECT_EQ(v.at(39999, 2), grey(254));
    EXPECT_EQ(v.at(39735, 3), grey(253));
    EXPECT_EQ(v.at(39733, 3), kBack);
    EXPECT_EQ(v.at(39701, 2), kBack);
    for (int x = 0; x < 40000; ++x)
        ASSERT_EQ(v.at(x, 5), kSentinel);

    // 16384 columns: mid grey in bin 8192, widened by radius 109 to 8083..8301.
    const std::vector<uint16_t> mid = flatImage(6, 6, 32768, 32768, 32768);
    View m(16384, 5);
    ASSERT_EQ(MP_UI_calcHistogram(mid.data(), m.data(), 16384, 6, 6, 16384, 5, 1, 0, 0, 0, 0, 1), MP_SUCCESS);
    EXPECT_EQ(m.at(8301, 0), grey(129));
    EXPECT_EQ(m.at(8083, 0), grey(125));
    EXPECT_EQ(m.at(8083, 3), grey(125));
    for (int y = 1; y < 5; ++y)
        EXPECT_EQ(m.at(8301, y), kWhite) << y;
    for (int y = 0; y < 5; ++y) {
        EXPECT_EQ(m.at(8303, y), kBack) << y;
        EXPECT_EQ(m.at(8081, y), kBack) << y;
    }
}

TEST_F(Histogram, LuminanceWeightsPastOneStayInside)
{
    // Weights of 2, -1, 0 (their sum is 1) take a red pixel's luminance to 2:
    // it is counted in the last bin instead of past the histogram.
    MP_UI_SetLuminanceWeights(2.0f, -1.0f, 0.0f);
    const std::vector<uint16_t> red = flatImage(8, 8, 65535, 0, 0);
    const std::vector<uint16_t> green = flatImage(8, 8, 0, 65535, 0);
    for (int outW : {20, 20000}) {
        View v(outW, 10);
        ASSERT_EQ(MP_UI_calcHistogram(red.data(), v.data(), outW, 8, 8, outW, 10, 1, 0, 0, 0, 0, 0), MP_SUCCESS);
        EXPECT_EQ(v.at(outW - 1, 3), grey(int(float(outW - 1) / float(outW) * 255.0f))) << outW;
        // A negative luminance is counted in bin 0.
        View g(outW, 10);
        ASSERT_EQ(MP_UI_calcHistogram(green.data(), g.data(), outW, 8, 8, outW, 10, 1, 0, 0, 0, 0, 0), MP_SUCCESS);
        EXPECT_EQ(g.at(0, 3), grey(0)) << outW;
        for (int x = 0; x < outW; ++x) {
            ASSERT_EQ(v.at(x, 10), kSentinel);
            ASSERT_EQ(g.at(x, 10), kSentinel);
        }
    }
}

TEST_F(Histogram, SmallAndOddSizesStayInTheirArea)
{
    // A 1 x 1 view of one white pixel: the luminance fills it (K = 0), the
    // grid dot is drawn over it.
    {
        const std::vector<uint16_t> img = flatImage(1, 1, 65535, 65535, 65535);
        View v(1, 1, 3);
        ASSERT_EQ(MP_UI_calcHistogram(img.data(), v.data(), 3, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1), MP_SUCCESS);
        EXPECT_EQ(v.at(0, 0), kDot);
        EXPECT_EQ(v.at(1, 0), kSentinel);
        EXPECT_EQ(v.at(2, 0), kSentinel);
    }

    // Every size and flag mix draws opaque pixels inside the area only.
    const int imageSizes[][2] = {{1, 1}, {3, 2}, {5, 7}, {1, 9}, {301, 151}, {757, 3}};
    const int viewSizes[][2] = {{1, 1}, {2, 1}, {1, 7}, {3, 5}, {7, 5}, {49, 13}, {50, 9}, {151, 33}, {301, 2}};
    for (const auto &is : imageSizes) {
        std::vector<uint16_t> img(size_t(is[0]) * is[1] * 3);
        for (size_t i = 0; i < img.size(); ++i)
            img[i] = uint16_t((i * 7919u) & 0xFFFF);
        for (const auto &vs : viewSizes) {
            for (int flags = 0; flags < 64; flags += 7) {
                const int pitch = vs[0] + 3;
                View v(vs[0], vs[1], pitch);
                ASSERT_EQ(MP_UI_calcHistogram(img.data(), v.data(), pitch, is[0], is[1], vs[0], vs[1], flags & 1,
                                              (flags >> 1) & 1, (flags >> 2) & 1, (flags >> 3) & 1,
                                              (flags >> 4) & 1, (flags >> 5) & 1),
                          MP_SUCCESS);
                for (int y = 0; y <= vs[1]; ++y) {
                    for (int x = 0; x < pitch; ++x) {
                        const uint32_t p = v.at(x, y);
                        if (x < vs[0] && y < vs[1])
                            ASSERT_EQ(p >> 24, 0xFFu) << x << "," << y;
                        else
                            ASSERT_EQ(p, kSentinel) << "image " << is[0] << "x" << is[1] << " view " << vs[0]
                                                    << "x" << vs[1] << " at " << x << "," << y;
                    }
                }
            }
        }
    }
}

// A real photograph as RGB48 (8-bit samples << 8, as the engine imports them).
bool loadBracket(const char *name, std::vector<uint16_t> &rgb, int &w, int &h)
{
#ifdef TV_TESTDATA_DIR
    const QString dir = QStringLiteral(TV_TESTDATA_DIR);
#else
    const QString dir = TestEnv::testDataDir();
#endif
    const QByteArray path = (dir + "/brackets/" + name).toLocal8Bit();
    FIBITMAP *bmp = FreeImage_Load(FIF_JPEG, path.constData(), 0);
    if (!bmp)
        return false;
    FIBITMAP *b24 = FreeImage_ConvertTo24Bits(bmp);
    FreeImage_Unload(bmp);
    if (!b24)
        return false;
    w = int(FreeImage_GetWidth(b24));
    h = int(FreeImage_GetHeight(b24));
    rgb.assign(size_t(w) * h * 3, 0);
    MP_MT_ConvertFreeImageBitmapToRGB48(w, h, b24, FreeImage_GetPitch(b24), rgb.data());
    FreeImage_Unload(b24);
    return true;
}

TEST_F(Histogram, BinsOfARealPhotographMatchADirectCount)
{
    // 40 columns: no smoothing, one bin per column. The drawn heights must
    // follow a direct count of every fourth (1080 / 150 = 7th) pixel of every
    // seventh row (720 / 150 = 4.8 -> 4th).
    for (const char *name : {"OldHouse/OldHouse2.jpg", "SeaRock/SeaRock1.jpg"}) {
        std::vector<uint16_t> img;
        int w = 0, h = 0;
        ASSERT_TRUE(loadBracket(name, img, w, h)) << name;
        ASSERT_EQ(w, 1080);
        ASSERT_EQ(h, 720);
        const int outW = 40, outH = 400;
        const int sx = 7, sy = 4;

        // channel 0..2: red, green, blue; 3: luminance with weights (1, 2, 1) / 4.
        for (int channel = 0; channel < 4; ++channel) {
            std::vector<int> bins(outW, 0);
            for (int y = 0; y < h; y += sy) {
                for (int x = 0; x < w; x += sx) {
                    const uint16_t *p = &img[(size_t(y) * w + x) * 3];
                    const int v = channel < 3 ? p[channel] : (64 * p[2] + 128 * p[1] + 64 * p[0]) >> 8;
                    ++bins[size_t((outW * v) >> 16)];
                }
            }
            int m = 1;
            for (int i = 1; i <= outW - 2; ++i)
                m = std::max(m, bins[size_t(i)]);

            View v(outW, outH);
            ASSERT_EQ(MP_UI_calcHistogram(img.data(), v.data(), outW, w, h, outW, outH, channel == 3, channel == 0,
                                          channel == 1, channel == 2, 0, 0),
                      MP_SUCCESS);
            // Column i is background above its bar; the bar (grey ramp for
            // the luminance, tint below the top row for a colour) starts at
            // outH - trunc(bin / M * outH). The curve may cover a few of its
            // top pixels, so: no background at or below the top, no bar above it.
            for (int i = 1; i < outW; ++i) {
                const int k = int(float(i) / float(outW) * 255.0f);
                uint32_t bar;
                int barTop = outH - int(float(bins[size_t(i)]) / float(m) * float(outH));
                if (channel == 3) {
                    bar = grey(k);
                } else {
                    const int shift = 16 - 8 * channel;
                    bar = (kBack & ~(0xFFu << shift)) | uint32_t(std::min(255, 0x20 + k)) << shift;
                    ++barTop;  // the tint starts below the top row
                }
                barTop = std::max(barTop, 0);
                int lastBackground = -1, firstBar = outH;
                for (int y = 0; y < outH - 1; ++y) {  // the bottom row is the dotted frame
                    if (v.at(i, y) == kBack)
                        lastBackground = y;
                    if (v.at(i, y) == bar && firstBar == outH)
                        firstBar = y;
                }
                EXPECT_LT(lastBackground, barTop) << name << " channel " << channel << " bin " << i;
                if (bins[size_t(i)] > 0 && barTop < outH - 1) {
                    EXPECT_GE(firstBar, barTop) << name << " channel " << channel << " bin " << i;
                }
            }
        }
    }
}

TEST(HistogramLine, Steps)
{
    struct Case
    {
        const char *what;
        float x0, y0, x1, y1;
        std::vector<std::pair<int, int>> drawn;
    } cases[] = {
        {"horizontal", 0, 0, 5, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},  // at most height (4) steps
        {"vertical", 2, 0, 2, 3, {{2, 0}, {2, 1}, {2, 2}}},
        {"diagonal", 0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},  // 4 steps of 0.71, two on (1, 1)
        {"shorter than a pixel", 1, 1, 1.5f, 1.5f, {}},
        {"zero length draws its start", 3, 2, 3, 2, {{3, 2}}},
        {"from the left of the area", -2, 1, 2, 1, {{0, 1}, {1, 1}}},  // -0.5 truncates to column 0
        {"outside", -10, -10, -5, -5, {}},
        {"upwards", 1, 3, 1, 0, {{1, 2}, {1, 1}, {1, 0}}},
        {"non-finite", 0, 0, NAN, 2, {}},
        {"infinite", 0, 1, INFINITY, 1, {}},
    };
    for (const Case &c : cases) {
        std::vector<uint32_t> buf(6 * 4, kSentinel);  // 5 x 4 area, pitch 6
        ASSERT_EQ(MP_UI_DrawLineARGB32(buf.data(), 6, 5, 4, c.x0, c.y0, c.x1, c.y1, 0x12, 0x34, 0x56), MP_SUCCESS)
            << c.what;
        std::vector<uint32_t> expected(6 * 4, kSentinel);
        for (const auto &p : c.drawn)
            expected[size_t(p.second) * 6 + p.first] = 0xFF123456u;
        EXPECT_EQ(buf, expected) << c.what;
    }
    EXPECT_EQ(MP_UI_DrawLineARGB32(nullptr, 6, 5, 4, 0, 0, 3, 3, 255, 255, 255), MP_ZEROPOINTER);
}

} // namespace
