// FreeImage <-> RGB48 converters on small files that FreeImage itself writes
// and reads back: row order, the 8-bit << 8 rule, the float range stretch and
// its handling of non-finite samples, the gamma export.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include <FreeImage.h>
#include <QString>

#include "engine/bitmap_conversion.h"
#include "engine/engine_settings.h"
#include "tests/common/test_env.h"
#include "tests/engine/engine_test_support.h"

namespace {

// Writes the bitmap to a file of the given format in a fresh folder and loads it back.
FIBITMAP *roundTrip(FIBITMAP *bmp, FREE_IMAGE_FORMAT fif, const char *name)
{
    const QByteArray path = (TestEnv::makeTempDir("bitmapconv") + "/" + name).toLocal8Bit();
    EXPECT_TRUE(FreeImage_Save(fif, bmp, path.constData(), 0)) << name;
    FreeImage_Unload(bmp);
    FIBITMAP *loaded = FreeImage_Load(fif, path.constData(), 0);
    EXPECT_NE(nullptr, loaded) << name;
    return loaded;
}

// Thread counts the converters are run with: one slice, more slices than rows.
const int kThreadCounts[] = {1, 7};

// The float stretch written out independently in double precision.
double stretched(double v, double mn, double mx, double gamma)
{
    const double diff = mx - mn;
    const double add = diff > 1.0 ? std::log(std::log(diff) + 1.0) : 0.0;
    const double t = std::pow((v - mn) / diff, 1.0 / (gamma + add)) * 65535.0;
    return t < 0 ? 0 : (t > 65535 ? 65535 : t);
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

} // namespace

TEST(BitmapConversion, RGB16FileComesOutTopRowFirst)
{
    const int w = 3, h = 5;
    FIBITMAP *bmp = FreeImage_AllocateT(FIT_RGB16, w, h);
    ASSERT_NE(nullptr, bmp);
    // Scan line y (bottom row first in FreeImage) holds values that name it.
    for (int y = 0; y < h; ++y) {
        FIRGB16 *line = reinterpret_cast<FIRGB16 *>(FreeImage_GetScanLine(bmp, y));
        for (int x = 0; x < w; ++x)
            line[x] = {(WORD)(1000 * y + x), (WORD)(30000 + y), (WORD)(65535 - x)};
    }
    FIBITMAP *loaded = roundTrip(bmp, FIF_PNG, "rgb16.png");
    ASSERT_NE(nullptr, loaded);
    ASSERT_EQ(FIT_RGB16, FreeImage_GetImageType(loaded));

    ThreadCountGuard guard;
    for (int threads : kThreadCounts) {
        MP_SetThreadCountInternal(threads);
        std::vector<uint16_t> rgb(w * h * 3, 1);
        MP_MT_CopyFreeImageRGB16ToRGB48(w, h, loaded, FreeImage_GetPitch(loaded), rgb.data());
        for (int r = 0; r < h; ++r) {
            const int y = h - 1 - r; // buffer row r is scan line h - 1 - r
            for (int x = 0; x < w; ++x) {
                const uint16_t *p = &rgb[(r * w + x) * 3];
                EXPECT_EQ(1000 * y + x, p[0]);
                EXPECT_EQ(30000 + y, p[1]);
                EXPECT_EQ(65535 - x, p[2]);
            }
        }
    }
    FreeImage_Unload(loaded);
}

// 24-bit, 32-bit (alpha ignored) and 8-bit grey (expanded to 24 bits as the
// image loader does before it calls the converter). Width 3 gives padded rows.
TEST(BitmapConversion, EightBitFilesShiftEachByteByEight)
{
    const int w = 3, h = 2;
    struct Case
    {
        const char *name;
        unsigned bpp;
        bool grey;
    } cases[] = {{"rgb24.png", 24, false}, {"rgba32.png", 32, false}, {"grey8.png", 8, true}};

    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FIBITMAP *bmp = FreeImage_Allocate(w, h, c.bpp);
        ASSERT_NE(nullptr, bmp);
        if (c.grey) {
            RGBQUAD *pal = FreeImage_GetPalette(bmp);
            for (int i = 0; i < 256; ++i)
                pal[i].rgbRed = pal[i].rgbGreen = pal[i].rgbBlue = (BYTE)i;
        }
        const int bytes = c.bpp / 8;
        // Bottom scan line: white, (10, 20, 30), (1, 2, 3); top: (255, 0, 128), ...
        const BYTE colours[2][3][3] = {{{255, 255, 255}, {10, 20, 30}, {1, 2, 3}},
                                       {{255, 0, 128}, {0, 0, 0}, {200, 100, 50}}};
        for (int y = 0; y < h; ++y) {
            BYTE *line = FreeImage_GetScanLine(bmp, y);
            for (int x = 0; x < w; ++x) {
                const BYTE *col = colours[y][x];
                if (c.grey) {
                    line[x] = col[1];
                } else {
                    line[x * bytes + FI_RGBA_RED] = col[0];
                    line[x * bytes + FI_RGBA_GREEN] = col[1];
                    line[x * bytes + FI_RGBA_BLUE] = col[2];
                    if (bytes == 4)
                        line[x * bytes + FI_RGBA_ALPHA] = 77;
                }
            }
        }
        FIBITMAP *loaded = roundTrip(bmp, FIF_PNG, c.name);
        ASSERT_NE(nullptr, loaded);
        ASSERT_EQ(c.bpp, FreeImage_GetBPP(loaded));
        FIBITMAP *src = loaded;
        if (c.grey) {
            src = FreeImage_ConvertTo24Bits(loaded);
            ASSERT_NE(nullptr, src);
        }
        std::vector<uint16_t> rgb(w * h * 3, 1);
        MP_MT_ConvertFreeImageBitmapToRGB48(w, h, src, FreeImage_GetPitch(src), rgb.data());
        for (int r = 0; r < h; ++r)
            for (int x = 0; x < w; ++x) {
                const BYTE *col = colours[h - 1 - r][x];
                const uint16_t *p = &rgb[(r * w + x) * 3];
                for (int ch = 0; ch < 3; ++ch)
                    EXPECT_EQ((c.grey ? col[1] : col[ch]) << 8, p[ch]) << r << "," << x << "," << ch;
            }
        // White is 65280, not 65535.
        EXPECT_EQ(65280, rgb[(1 * w + 0) * 3 + 1]);
        if (src != loaded)
            FreeImage_Unload(src);
        FreeImage_Unload(loaded);
    }
}

TEST(BitmapConversion, FloatFileStretchesItsRange)
{
    const int w = 4, h = 3;
    FIBITMAP *bmp = FreeImage_AllocateT(FIT_RGBF, w, h);
    ASSERT_NE(nullptr, bmp);
    // Values 0 .. 1000 plus a few in between; one negative sample.
    const float vals[] = {0.0f, 1000.0f, 5.0f, 250.0f, 0.5f, 999.0f, 17.25f, 60.0f, -3.0f, 1.0f, 500.0f, 42.0f};
    int k = 0;
    for (int y = 0; y < h; ++y) {
        FIRGBF *line = reinterpret_cast<FIRGBF *>(FreeImage_GetScanLine(bmp, y));
        for (int x = 0; x < w; ++x, ++k)
            line[x] = {vals[k % 12], vals[(k + 5) % 12], vals[(k + 7) % 12]};
    }
    FIBITMAP *loaded = roundTrip(bmp, FIF_PFM, "rgbf.pfm");
    ASSERT_NE(nullptr, loaded);
    ASSERT_EQ(FIT_RGBF, FreeImage_GetImageType(loaded));

    std::vector<uint16_t> rgb(w * h * 3, 1);
    MP_MT_ConvertFreeImageRGBFToRGB48(w, h, loaded, FreeImage_GetPitch(loaded), rgb.data());
    const double gamma = MP_UI_GetGamma();
    // add = ln(ln(1000) + 1) = 2.07..., exponent 1 / (2.2 + 2.07) = 0.234
    EXPECT_NEAR(0.234, 1.0 / (2.2 + std::log(std::log(1000.0) + 1.0)), 5e-4);
    k = 0;
    for (int y = 0; y < h; ++y) {
        const FIRGBF *line = reinterpret_cast<const FIRGBF *>(FreeImage_GetScanLine(loaded, y));
        for (int x = 0; x < w; ++x, ++k) {
            const float in[3] = {vals[k % 12], vals[(k + 5) % 12], vals[(k + 7) % 12]};
            const float stored[3] = {line[x].red, line[x].green, line[x].blue};
            const uint16_t *p = &rgb[((h - 1 - y) * w + x) * 3];
            for (int c = 0; c < 3; ++c) {
                // The negative sample was set to 0 in the bitmap itself.
                EXPECT_EQ(in[c] < 0 ? 0.0f : in[c], stored[c]);
                EXPECT_NEAR(stretched(in[c] < 0 ? 0.0 : in[c], 0.0, 1000.0, gamma), p[c], 1.0);
            }
        }
    }
    // Darkest to 0, brightest to 65535.
    EXPECT_EQ(0, rgb[((h - 1) * w + 0) * 3 + 0]);
    EXPECT_EQ(65535, rgb[((h - 1) * w + 1) * 3 + 0]);
    FreeImage_Unload(loaded);
}

TEST(BitmapConversion, FlatFloatImageBecomesBlack)
{
    // All 0.5: max becomes 0.501, the range stays below 1 (add = 0), and every
    // channel comes out 0 since every sample equals the minimum.
    FIBITMAP *bmp = FreeImage_AllocateT(FIT_RGBF, 2, 2);
    for (int y = 0; y < 2; ++y) {
        FIRGBF *line = reinterpret_cast<FIRGBF *>(FreeImage_GetScanLine(bmp, y));
        line[0] = line[1] = {0.5f, 0.5f, 0.5f};
    }
    std::vector<uint16_t> rgb(12, 7);
    MP_MT_ConvertFreeImageRGBFToRGB48(2, 2, bmp, FreeImage_GetPitch(bmp), rgb.data());
    for (uint16_t v : rgb)
        EXPECT_EQ(0, v);
    FreeImage_Unload(bmp);
}

// NaN and -Inf count as 0 (and are set to 0 in the bitmap like negatives);
// +Inf takes the brightest value and stays out of the range search, so the
// finite samples still spread over 0..65535.
TEST(BitmapConversion, NonFiniteFloatsTakeNearestFiniteValue)
{
    const int w = 3, h = 2;
    FIBITMAP *bmp = FreeImage_AllocateT(FIT_RGBF, w, h);
    ASSERT_NE(nullptr, bmp);
    const float in[h][w][3] = {{{0.0f, 0.25f, 1.0f}, {kNaN, kInf, -kInf}, {0.5f, kNaN, 0.75f}},
                               {{kInf, kInf, kInf}, {0.1f, 0.2f, 0.3f}, {-kInf, 1.0f, kNaN}}};
    for (int y = 0; y < h; ++y) {
        FIRGBF *line = reinterpret_cast<FIRGBF *>(FreeImage_GetScanLine(bmp, y));
        for (int x = 0; x < w; ++x)
            line[x] = {in[y][x][0], in[y][x][1], in[y][x][2]};
    }
    std::vector<uint16_t> rgb(w * h * 3, 7);
    MP_MT_ConvertFreeImageRGBFToRGB48(w, h, bmp, FreeImage_GetPitch(bmp), rgb.data());
    const double gamma = MP_UI_GetGamma();
    for (int y = 0; y < h; ++y) {
        const FIRGBF *line = reinterpret_cast<const FIRGBF *>(FreeImage_GetScanLine(bmp, y));
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                const float v = in[y][x][c];
                const float stored = c == 0 ? line[x].red : (c == 1 ? line[x].green : line[x].blue);
                const uint16_t out = rgb[((h - 1 - y) * w + x) * 3 + c];
                SCOPED_TRACE(testing::Message() << "sample " << v);
                if (v == kInf) {
                    EXPECT_EQ(kInf, stored);
                    EXPECT_EQ(65535, out);
                } else if (!(v >= 0.0f)) {
                    EXPECT_EQ(0.0f, stored);
                    EXPECT_EQ(0, out);
                } else {
                    EXPECT_NEAR(stretched(v, 0.0, 1.0, gamma), out, 1.0);
                }
            }
    }
    EXPECT_EQ(65535, rgb[(1 * w + 0) * 3 + 2]); // the finite maximum 1.0
    FreeImage_Unload(bmp);
}

TEST(BitmapConversion, AllNonFiniteFloatImageStaysDefined)
{
    FIBITMAP *bmp = FreeImage_AllocateT(FIT_RGBF, 2, 1);
    FIRGBF *line = reinterpret_cast<FIRGBF *>(FreeImage_GetScanLine(bmp, 0));
    line[0] = {kInf, kNaN, -kInf};
    line[1] = {kNaN, kInf, kNaN};
    std::vector<uint16_t> rgb(6, 7);
    MP_MT_ConvertFreeImageRGBFToRGB48(2, 1, bmp, FreeImage_GetPitch(bmp), rgb.data());
    const uint16_t expected[6] = {65535, 0, 0, 0, 65535, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(expected[i], rgb[i]) << i;
    FreeImage_Unload(bmp);
}

TEST(BitmapConversion, RGB48ToFloatAppliesGammaAndReversesRows)
{
    const int w = 2, h = 3;
    std::vector<uint16_t> rgb(w * h * 3);
    for (size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = (uint16_t)(i * 3000 + 500);
    const float savedGamma = MP_UI_GetGamma();
    for (float gamma : {2.2f, 1.0f}) {
        SCOPED_TRACE(gamma);
        MP_UI_SetGamma(gamma);
        FIBITMAP *bmp = FreeImage_AllocateT(FIT_RGBF, w, h);
        ASSERT_NE(nullptr, bmp);
        MP_MT_ConvertRGB48ToFreeImageRGBF(w, h, bmp, rgb.data());
        // The bitmap is a valid float image: it survives a file round trip.
        FIBITMAP *loaded = roundTrip(bmp, FIF_PFM, "export.pfm");
        ASSERT_NE(nullptr, loaded);
        for (int y = 0; y < h; ++y) {
            const FIRGBF *line = reinterpret_cast<const FIRGBF *>(FreeImage_GetScanLine(loaded, y));
            for (int x = 0; x < w; ++x) {
                const uint16_t *p = &rgb[((h - 1 - y) * w + x) * 3];
                EXPECT_NEAR(std::pow(p[0] / 65535.0, gamma), line[x].red, 1e-6);
                EXPECT_NEAR(std::pow(p[1] / 65535.0, gamma), line[x].green, 1e-6);
                EXPECT_NEAR(std::pow(p[2] / 65535.0, gamma), line[x].blue, 1e-6);
            }
        }
        FreeImage_Unload(loaded);
    }
    MP_UI_SetGamma(savedGamma);
}
