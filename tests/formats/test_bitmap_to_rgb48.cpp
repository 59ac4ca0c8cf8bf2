// Conversion of every FreeImage bitmap type into RGB48, from files written and
// read back through FreeImage.
#include <gtest/gtest.h>

#include <QDir>

#include <cmath>
#include <vector>

#include "engine/engine_settings.h"
#include "formats/bitmap_to_rgb48.h"
#include "formats/qt_freeimage.h"
#include "tests/common/test_env.h"
#include "tests/support/bitmap_test_support.h"

namespace {

// Width and height differ, so swapped axes show. Seven 24-bit pixels take 21 bytes, which
// FreeImage pads to 24, so code that ignores the pitch would shift each further row.
constexpr int kW = 7;
constexpr int kH = 5;

// Distinct per position and channel, so a flipped or shifted row shows.
int sample8(int x, int y, int c) { return (x * 31 + y * 57 + c * 80 + 3) % 256; }
// The values use both bytes of a sample, so a conversion that kept only the upper eight bits would
// be noticed.
int sample16(int x, int y, int c) { return (x * 7919 + y * 104729 + c * 21011 + 17) % 65536; }

// The output is tightly packed, three samples per pixel with no row padding. The bitmap stays the
// caller's to unload, but it may be changed: converting float images sets negative samples to 0 in
// place.
std::vector<uint16_t> convert(FIBITMAP *dib, bool multithreaded)
{
    std::vector<uint16_t> out(size_t(FreeImage_GetWidth(dib)) * FreeImage_GetHeight(dib) * 3, 0);
    EXPECT_TRUE(IsRGB48Convertible(dib));
    EXPECT_TRUE(own_FreeImage_ConvertToRGB16(dib, out.data(), multithreaded));
    return out;
}

// Callers pass a freshly made bitmap and do not touch it again; only the reloaded one is theirs to
// unload. Loading can fail and return null, so they assert on the result before using it.
FIBITMAP *roundTrip(FIBITMAP *dib, FREE_IMAGE_FORMAT fif, const QString &name, int saveFlags = 0)
{
    const QString path = TestEnv::makeTempDir("conv") + "/" + name;
    EXPECT_TRUE(exptest::saveBitmap(dib, fif, path, saveFlags)) << name.toStdString();
    return QtFreeImage_Load(fif, path, 0);
}

struct IntCase
{
    const char *name;
    FREE_IMAGE_FORMAT fif;
    FREE_IMAGE_TYPE type;
    int bpp;
    FREE_IMAGE_TYPE loadedType;  // as FreeImage reads it back
    // Expected 16-bit value of channel c at (x, y).
    int (*expected)(int x, int y, int c);
    // This fills the bitmap before saving and is also asked for alpha, as channel 3. The expected
    // function is asked only for the three colours, since alpha does not reach the output.
    double (*written)(int x, int y, int c);
};

// An 8-bit sample moves to the high byte and the low byte stays 0, so 255 becomes 65280 and not
// 65535.
int expect8(int x, int y, int c) { return sample8(x, y, c) << 8; }
// The channel argument is ignored because a grey sample is repeated in all three output channels.
int expectGrey8(int x, int y, int) { return sample8(x, y, 0) << 8; }
int expect16(int x, int y, int c) { return sample16(x, y, c); }
int expectGrey16(int x, int y, int) { return sample16(x, y, 0); }
// Alpha is a constant, unlike the colours, so a conversion that took it for a colour would show at
// once.
double write8(int x, int y, int c) { return c == 3 ? 77 : sample8(x, y, c); }
double write16(int x, int y, int c) { return c == 3 ? 1234 : sample16(x, y, c); }

class BitmapConversion : public ::testing::Test
{
protected:
    void SetUp() override { exptest::initEngine(); }
};

TEST_F(BitmapConversion, IntegerTypesFromFilesComeOutTopRowFirst)
{
    const IntCase cases[] = {
        {"rgb8.png", FIF_PNG, FIT_BITMAP, 24, FIT_BITMAP, expect8, write8},
        {"rgba8.png", FIF_PNG, FIT_BITMAP, 32, FIT_BITMAP, expect8, write8},
        {"rgb8.tif", FIF_TIFF, FIT_BITMAP, 24, FIT_BITMAP, expect8, write8},
        {"grey8.png", FIF_PNG, FIT_BITMAP, 8, FIT_BITMAP, expectGrey8, write8},
        {"rgb16.png", FIF_PNG, FIT_RGB16, 48, FIT_RGB16, expect16, write16},
        {"rgb16.tif", FIF_TIFF, FIT_RGB16, 48, FIT_RGB16, expect16, write16},
        {"rgba16.png", FIF_PNG, FIT_RGBA16, 64, FIT_RGBA16, expect16, write16},
        {"grey16.tif", FIF_TIFF, FIT_UINT16, 16, FIT_UINT16, expectGrey16, write16},
        {"grey16.png", FIF_PNG, FIT_UINT16, 16, FIT_UINT16, expectGrey16, write16},
    };
    for (const IntCase &k : cases) {
        for (bool mt : {false, true}) {
            SCOPED_TRACE(std::string(k.name) + (mt ? " multithreaded" : " single"));
            // The file is written and loaded anew for each threading mode, so neither conversion
            // sees a bitmap the other has handled.
            FIBITMAP *dib = roundTrip(exptest::makeBitmap(k.type, kW, kH, k.bpp, k.written), k.fif, k.name);
            ASSERT_NE(dib, nullptr);
            // This confirms the premise of the case: if the loader returned another type, a
            // different conversion path would be tested than the table claims.
            EXPECT_EQ(FreeImage_GetImageType(dib), k.loadedType);
            const std::vector<uint16_t> out = convert(dib, mt);
            FreeImage_Unload(dib);
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x)
                    for (int c = 0; c < 3; ++c)
                        ASSERT_EQ(out[(size_t(y) * kW + x) * 3 + c], k.expected(x, y, c))
                            << "x " << x << " y " << y << " c " << c;
        }
    }
}

TEST_F(BitmapConversion, SixteenBitStandardBitmapIsReadAsItsColours)
{
    // A 16-bit (565) bitmap calls itself RGB but holds no byte per channel.
    FIBITMAP *rgb = exptest::makeBitmap(FIT_BITMAP, kW, kH, 24, write8);
    FIBITMAP *packed = FreeImage_ConvertTo16Bits565(rgb);
    FreeImage_Unload(rgb);
    FIBITMAP *dib = roundTrip(packed, FIF_BMP, "rgb565.bmp");
    ASSERT_NE(dib, nullptr);
    // Without this check the test could pass on a bitmap that had been widened to 24 bits while
    // loading, and the packed layout would go untested.
    ASSERT_EQ(FreeImage_GetBPP(dib), 16u);
    // Packing to 565 discards low bits, so the original samples no longer apply. FreeImage's own
    // expansion of the same loaded bitmap serves as the expected result.
    FIBITMAP *reference = FreeImage_ConvertTo24Bits(dib);
    for (bool mt : {false, true}) {
        const std::vector<uint16_t> out = convert(dib, mt);
        for (int y = 0; y < kH; ++y) {
            // FreeImage stores the bottom row first, while the output starts with the top row, so
            // output row 0 is compared with scan line kH - 1.
            const BYTE *line = FreeImage_GetScanLine(reference, kH - 1 - y);
            for (int x = 0; x < kW; ++x) {
                const size_t i = (size_t(y) * kW + x) * 3;
                EXPECT_EQ(out[i + 0], line[x * 3 + FI_RGBA_RED] << 8);
                EXPECT_EQ(out[i + 1], line[x * 3 + FI_RGBA_GREEN] << 8);
                EXPECT_EQ(out[i + 2], line[x * 3 + FI_RGBA_BLUE] << 8);
            }
        }
    }
    FreeImage_Unload(reference);
    FreeImage_Unload(dib);
}

// The stretch of float images: negative samples count as 0; min .. max of the
// colour samples map to 0 .. 65535 with the exponent 1 / (gamma + add).
int stretched(float v, float mn, float mx)
{
    // Written as a negated comparison, the test also catches NaN, which compares false with
    // everything and becomes 0 too.
    if (!(v >= 0.0f))
        v = 0.0f;
    const float range = mx - mn;
    // The extra exponent term starts at 0 for a range of 1 and grows slowly: a range of 10.25
    // gives log(2.327 + 1), about 1.2. Ranges up to 1 use the plain gamma.
    const float add = range > 1.0f ? std::log(std::log(range) + 1.0f) : 0.0f;
    const double q = (double(v) - mn) / range;
    // The minimum itself gives q = 0 and maps to black without calling pow.
    const double t = q > 0.0 ? std::pow(q, 1.0 / (MP_UI_GetGamma() + add)) * 65535.0 : 0.0;
    return int(std::min(t, 65535.0));
}

// One pixel, at x 2 and y 1, is negative in all its colours. After clamping it supplies the
// minimum 0, while without it the minimum would be 0.05.
double floatSample(int x, int y, int c) { return c == 3 ? 0.25 : (x == 2 && y == 1 ? -3.0 : 0.05 + x * 0.7 + y * 1.3 + c * 0.4); }

struct FloatCase
{
    const char *name;
    FREE_IMAGE_FORMAT fif;
    FREE_IMAGE_TYPE type;
    int channels;  // samples per pixel in the bitmap
};

TEST_F(BitmapConversion, FloatTypesAreStretchedFromMinimumToMaximum)
{
    const FloatCase cases[] = {
        {"grey.pfm", FIF_PFM, FIT_FLOAT, 1},
        {"grey.tif", FIF_TIFF, FIT_FLOAT, 1},
        {"rgb.pfm", FIF_PFM, FIT_RGBF, 3},
        {"rgb.tif", FIF_TIFF, FIT_RGBF, 3},
        {"rgba.tif", FIF_TIFF, FIT_RGBAF, 4},
        {"rgba.exr", FIF_EXR, FIT_RGBAF, 4},
    };
    for (const FloatCase &k : cases) {
        SCOPED_TRACE(k.name);
        // FreeImage writes EXR samples as 16-bit halves by default. The flag keeps full floats, so
        // the expected values can be computed from the original samples.
        FIBITMAP *dib = roundTrip(exptest::makeBitmap(k.type, kW, kH, 0, floatSample), k.fif, k.name,
                                  k.fif == FIF_EXR ? EXR_FLOAT : 0);
        ASSERT_NE(dib, nullptr);
        // The stored row is later read as floats with this type's channel count, so a different
        // type has to stop the test.
        ASSERT_EQ(FreeImage_GetImageType(dib), k.type);
        // The values as stored (EXR and TIFF keep floats exactly).
        float mn = 1e8f, mx = 0.0f;
        // Alpha is left out of the minimum and maximum. Its constant 0.25 must not influence how
        // the colours are stretched.
        const int colour = k.channels == 1 ? 1 : 3;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                for (int c = 0; c < colour; ++c) {
                    float v = float(floatSample(x, y, c));
                    v = v < 0.0f ? 0.0f : v;
                    mn = std::min(mn, v);
                    mx = std::max(mx, v);
                }
        // FIT_RGBF is stretched only by the multithreaded conversion.
        const std::vector<uint16_t> out = convert(dib, true);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                for (int c = 0; c < 3; ++c) {
                    const int want = stretched(float(floatSample(x, y, colour == 1 ? 0 : c)), mn, mx);
                    // A tolerance of one step allows for different rounding in the float
                    // arithmetic of the two calculations.
                    EXPECT_NEAR(out[(size_t(y) * kW + x) * 3 + c], want, 1) << "x " << x << " y " << y << " c " << c;
                }
        // Negative samples are set to 0 in the bitmap itself.
        const float *row = reinterpret_cast<const float *>(FreeImage_GetScanLine(dib, kH - 1 - 1));
        // Row 1 from the top is scan line kH - 2, and the offset selects the first sample of pixel
        // 2, which was written as -3.
        EXPECT_EQ(row[2 * k.channels], 0.0f);
        FreeImage_Unload(dib);
    }
}

TEST_F(BitmapConversion, SingleThreadedRgbFloatKeepsAbsoluteValuesWithGamma)
{
    // The largest colour value is 34 / 35 + 0.02, about 0.991. It lies below 1, so the absolute
    // conversion stays short of white, and the range is below 1 too, so the stretch adds nothing
    // to the gamma.
    auto value = [](int x, int y, int c) { return c == 3 ? 1.0 : (x + y * kW) / double(kW * kH) + c * 0.01; };
    FIBITMAP *dib = roundTrip(exptest::makeBitmap(FIT_RGBF, kW, kH, 0, value), FIF_PFM, "abs.pfm");
    ASSERT_NE(dib, nullptr);
    const std::vector<uint16_t> single = convert(dib, false);
    // The same bitmap can be converted twice because none of its samples is negative, so the first
    // pass has nothing to clamp.
    const std::vector<uint16_t> stretchedOut = convert(dib, true);
    const double g = 1.0 / MP_UI_GetGamma();
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            for (int c = 0; c < 3; ++c) {
                // The value is narrowed to float first because that is the precision the file
                // holds.
                const double want = std::min(65535.0, std::pow(float(value(x, y, c)), g) * 65535.0);
                EXPECT_NEAR(single[(size_t(y) * kW + x) * 3 + c], want, 1.0);
            }
    // The stretched conversion reaches full white; the absolute one does not.
    EXPECT_EQ(*std::max_element(stretchedOut.begin(), stretchedOut.end()), 65535);
    EXPECT_LT(*std::max_element(single.begin(), single.end()), 65535);
    FreeImage_Unload(dib);
}

// Minimum and maximum coincide, so the range is 0 and the stretch has nothing to divide by. The
// expected result is black, not the grey that 0.75 would suggest.
TEST_F(BitmapConversion, FloatImageOfOneValueBecomesBlack)
{
    FIBITMAP *dib = exptest::makeBitmap(FIT_FLOAT, kW, kH, 0, [](int, int, int) { return 0.75; });
    const std::vector<uint16_t> out = convert(dib, true);
    FreeImage_Unload(dib);
    for (uint16_t v : out)
        ASSERT_EQ(v, 0);
}

TEST_F(BitmapConversion, UnsupportedTypesAndEmptyBitmapsLeaveTheTarget)
{
    // The fill value makes any write visible. The buffer is shared by all the refused conversions
    // and checked once at the end.
    std::vector<uint16_t> out(size_t(kW) * kH * 3, 4242);
    for (FREE_IMAGE_TYPE type : {FIT_COMPLEX, FIT_INT16, FIT_UINT32, FIT_INT32, FIT_DOUBLE}) {
        FIBITMAP *other = FreeImage_AllocateT(type, kW, kH);
        EXPECT_FALSE(IsRGB48Convertible(other)) << type;
        EXPECT_FALSE(own_FreeImage_ConvertToRGB16(other, out.data(), true)) << type;
        FreeImage_Unload(other);
    }
    const QString path = TestEnv::makeTempDir("header") + "/h.png";
    ASSERT_TRUE(exptest::saveBitmap(exptest::makeBitmap(FIT_BITMAP, kW, kH, 24, write8), FIF_PNG, path));
    // Loading only the header gives a bitmap with a supported type and valid dimensions but no
    // pixel data, so checking the type alone would not be enough to refuse it.
    FIBITMAP *header = QtFreeImage_Load(FIF_PNG, path, FIF_LOAD_NOPIXELS);
    ASSERT_NE(header, nullptr);
    ASSERT_FALSE(FreeImage_HasPixels(header));
    EXPECT_FALSE(IsRGB48Convertible(header));
    EXPECT_FALSE(own_FreeImage_ConvertToRGB16(header, out.data(), true));
    FreeImage_Unload(header);
    EXPECT_FALSE(IsRGB48Convertible(nullptr));
    for (uint16_t v : out)
        ASSERT_EQ(v, 4242);
}

// A single row cannot be divided among threads, and its 3 bytes sit in a padded 4-byte scan line.
// Three different channel values also reveal a swap of red and blue.
TEST_F(BitmapConversion, OnePixelImages)
{
    FIBITMAP *dib = exptest::makeBitmap(FIT_BITMAP, 1, 1, 24, [](int, int, int c) { return 10.0 + c; });
    for (bool mt : {false, true}) {
        const std::vector<uint16_t> out = convert(dib, mt);
        EXPECT_EQ(out, (std::vector<uint16_t>{10 << 8, 11 << 8, 12 << 8}));
    }
    FreeImage_Unload(dib);
}

} // namespace
