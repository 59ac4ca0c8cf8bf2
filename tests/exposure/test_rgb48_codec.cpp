// The RGB48 buffer codec: the worked values of its format (the DC word of a
// constant block, strip layouts, the predictor row), lossless byte planes,
// and the quality of mode 8 on a real photograph.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/mp_types.h"
#include "exposure/rgb48_codec.h"
#include "tests/exposure/photo_support.h"
#include "tests/operators/operator_test_support.h"

namespace {

double psnr(const std::vector<uint16_t> &a, const std::vector<uint16_t> &b)
{
    double sum = 0.0;
    for (size_t i = 0; i < a.size(); ++i) {
        const double d = double(a[i]) - double(b[i]);
        sum += d * d;
    }
    const double mse = sum / double(a.size());
    return mse == 0.0 ? INFINITY : 10.0 * std::log10(65535.0 * 65535.0 / mse);
}

// The inverse transform of one plane written out plainly from the format's
// tables: integer horizontal sums, the vertical sums in double for v = 0..7,
// rounded to float, clamped and truncated.
std::vector<uint16_t> plainInverse(const std::vector<uint16_t> &coeff, int width, int height)
{
    const float pi = 3.1415927f, half = 0.70710677f;
    int T[106];
    float E[106];
    for (int k = 0; k < 106; ++k) {
        const float c = float(std::cos(double(k) * double(pi) / 16.0));
        T[k] = int(2048.0 * double(c));
        E[k] = float(double(c) * (1.0 / 2048.0) * 0.25 * 64.0);
    }
    const float e0 = float(double(E[0]) * double(half));
    std::vector<uint16_t> out(coeff.size(), 0);
    for (int by = 0; by + 8 <= height; by += 8)
        for (int bx = 0; bx + 8 <= width; bx += 8) {
            float tx[8][8];
            for (int v = 0; v < 8; ++v) {
                const uint16_t *in = coeff.data() + size_t(by + v) * size_t(width) + size_t(bx);
                for (int x = 0; x < 8; ++x) {
                    int32_t sum = 0;
                    for (int u = 1; u < 8; ++u)
                        sum += T[(2 * x + 1) * u] * (int(in[u]) - 32767);
                    tx[v][x] = float(double(half) * 2048.0 * double(int(in[0]) - 32767) + double(sum));
                }
            }
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) {
                    double sum = 0.0;
                    for (int v = 0; v < 8; ++v)
                        sum += (v == 0 ? double(e0) : double(E[(2 * y + 1) * v])) * double(tx[v][x]);
                    float g = float(sum);
                    g = g < 0.0f ? 0.0f : (g > 65535.0f ? 65535.0f : g);
                    out[size_t(by + y) * size_t(width) + size_t(bx + x)] = uint16_t(g);
                }
        }
    return out;
}

} // namespace

// The inverse transform may run several columns side by side; its words must
// be those of the plain sums, for the coefficients of a photograph and for
// arbitrary words that drive the results past both clamps.
TEST(RGB48Codec, InverseTransformGivesThePlainSums)
{
    exptest::Photo photo;
    ASSERT_TRUE(exptest::loadBracket(QStringLiteral("Flowers"), 2, photo));
    const int w = photo.width / 8 * 8, h = std::min(photo.height / 8 * 8, 256);
    std::vector<uint16_t> plane(size_t(w) * size_t(h)), coeff(plane.size());
    for (int c = 0; c < 3; ++c) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                plane[size_t(y) * size_t(w) + size_t(x)] =
                    photo.rgb[(size_t(y) * size_t(photo.width) + size_t(x)) * 3 + size_t(c)];
        MP_ForwardDCT8x8Plane(plane.data(), coeff.data(), w, h);
        std::vector<uint16_t> back(coeff.size(), 1);
        MP_InverseDCT8x8Plane(coeff.data(), back.data(), w, h);
        ASSERT_EQ(back, plainInverse(coeff, w, h)) << "channel " << c;
    }
    const int rw = 64, rh = 48;
    std::vector<uint16_t> words(size_t(rw) * rh);
    uint32_t state = 99u;
    for (uint16_t &v : words) {
        state = state * 1664525u + 1013904223u;
        v = uint16_t(state >> 16);
    }
    std::vector<uint16_t> back(words.size(), 1);
    MP_InverseDCT8x8Plane(words.data(), back.data(), rw, rh);
    EXPECT_EQ(back, plainInverse(words, rw, rh));
}

TEST(RGB48Codec, ConstantBlockGivesTheDCWordAndDecodesTo999)
{
    for (int mode : {4, 8}) {
        std::vector<uint16_t> image(8 * 8 * 3, 1000);
        ASSERT_EQ(MP_EncodeRGB48Buffer(image.data(), 8, 8, mode), MP_SUCCESS);
        for (int c = 0; c < 3; ++c) {
            // With one block, zig-zag position 0 is the DC word in both modes.
            EXPECT_EQ(image[size_t(c) * 64], 32892) << "mode " << mode << " plane " << c;
            for (int k = 1; k < 64; ++k)
                ASSERT_EQ(image[size_t(c) * 64 + size_t(k)], 32767) << "mode " << mode << " plane " << c << " k " << k;
        }
        ASSERT_EQ(MP_DecodeRGB48Buffer(image.data(), 8, 8, mode), MP_SUCCESS);
        for (uint16_t v : image)
            ASSERT_EQ(v, 999) << "mode " << mode;
    }
}

TEST(RGB48Codec, PlaneTransformMatchesTheCosineSums)
{
    // A one-block plane with a horizontal ramp: only row 0 (v = 0) carries
    // coefficients; F(0,0) is the mean / 8 and odd u hold the ramp.
    std::vector<uint16_t> plane(64), coeff(64, 7), back(64, 7);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            plane[size_t(y * 8 + x)] = uint16_t(1000 * x + 2000);
    MP_ForwardDCT8x8Plane(plane.data(), coeff.data(), 8, 8);
    EXPECT_NEAR(int(coeff[0]) - 32767, (2000.0 + 3500.0) / 8.0, 1.0);
    for (int v = 1; v < 8; ++v)
        for (int u = 0; u < 8; ++u)
            EXPECT_EQ(coeff[size_t(v * 8 + u)], 32767) << u << "," << v;
    for (int u = 2; u < 8; u += 2)
        EXPECT_EQ(coeff[size_t(u)], 32767) << u;
    EXPECT_LT(coeff[1], 32767);  // rising ramp: negative first harmonic
    MP_InverseDCT8x8Plane(coeff.data(), back.data(), 8, 8);
    for (int i = 0; i < 64; ++i)
        EXPECT_NEAR(back[size_t(i)], plane[size_t(i)], 64.0) << i;
    // Planes below 8 in a side are left alone.
    std::vector<uint16_t> small(7 * 9, 5), out(7 * 9, 9);
    MP_ForwardDCT8x8Plane(small.data(), out.data(), 7, 9);
    EXPECT_EQ(out, std::vector<uint16_t>(7 * 9, 9));
}

TEST(RGB48Codec, StripLayoutsOfSmallImages)
{
    // 7 x 7: every sample lies in the bottom strip, so mode 8 only makes the
    // image planar, and decoding restores it exactly.
    {
        const std::vector<uint16_t> original = optest::randomImage(7, 7, 1);
        std::vector<uint16_t> image = original;
        ASSERT_EQ(MP_EncodeRGB48Buffer(image.data(), 7, 7, 8), MP_SUCCESS);
        for (int c = 0; c < 3; ++c)
            for (int i = 0; i < 49; ++i)
                ASSERT_EQ(image[size_t(c * 49 + i)], original[size_t(i * 3 + c)]) << c << " " << i;
        ASSERT_EQ(MP_DecodeRGB48Buffer(image.data(), 7, 7, 8), MP_SUCCESS);
        EXPECT_EQ(image, original);
    }
    // 10 x 9: per plane 64 coefficient words, then the right strip (8 rows x
    // 2 columns), then the bottom strip (1 row x 10); strips survive exactly.
    {
        const int w = 10, h = 9, n = w * h;
        const std::vector<uint16_t> original = optest::randomImage(w, h, 2);
        std::vector<uint16_t> image = original;
        ASSERT_EQ(MP_EncodeRGB48Buffer(image.data(), w, h, 8), MP_SUCCESS);
        auto sample = [&](int c, int x, int y) { return original[size_t((y * w + x) * 3 + c)]; };
        for (int c = 0; c < 3; ++c) {
            const uint16_t *plane = image.data() + size_t(c * n);
            int at = 64;
            for (int y = 0; y < 8; ++y)
                for (int x = 8; x < 10; ++x)
                    ASSERT_EQ(plane[at++], sample(c, x, y)) << "right strip " << c << " " << x << "," << y;
            for (int x = 0; x < 10; ++x)
                ASSERT_EQ(plane[at++], sample(c, x, 8)) << "bottom strip " << c << " " << x;
            EXPECT_EQ(at, n);
        }
        ASSERT_EQ(MP_DecodeRGB48Buffer(image.data(), w, h, 8), MP_SUCCESS);
        for (int c = 0; c < 3; ++c)
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const uint16_t got = image[size_t((y * w + x) * 3 + c)];
                    if (x >= 8 || y >= 8)
                        ASSERT_EQ(got, sample(c, x, y)) << c << " " << x << "," << y;
                    else
                        ASSERT_NEAR(got, sample(c, x, y), 300) << c << " " << x << "," << y;
                }
    }
}

TEST(RGB48Codec, PredictorRowAndLosslessBytePlanes)
{
    // Mode 3 on R = 1001, 1003, 1004: step 2 stores 1001, 32769, 32769 and
    // the low bit of every sample becomes the row's first one.
    {
        std::vector<uint16_t> row = {1001, 10, 20, 1003, 11, 21, 1004, 12, 22};
        std::vector<uint16_t> predicted = row;
        ASSERT_EQ(MP_EncodeRGB48Buffer(predicted.data(), 3, 1, 2), MP_SUCCESS);
        EXPECT_EQ(predicted[0], 1001);
        EXPECT_EQ(predicted[3], 32769);
        EXPECT_EQ(predicted[6], 32769);
        std::vector<uint16_t> image = row;
        ASSERT_EQ(MP_EncodeRGB48Buffer(image.data(), 3, 1, 3), MP_SUCCESS);
        ASSERT_EQ(MP_DecodeRGB48Buffer(image.data(), 3, 1, 3), MP_SUCCESS);
        EXPECT_EQ(image[0], 1001);
        EXPECT_EQ(image[3], 1003);
        EXPECT_EQ(image[6], 1005);
        EXPECT_EQ(image[1], 10);  // G starts even: 11 -> 10
        EXPECT_EQ(image[4], 10);
    }
    // Mode 1 alone is lossless; so is mode 0, which does nothing at all.
    for (int mode : {0, 1}) {
        const std::vector<uint16_t> original = optest::randomImage(13, 5, 3);
        std::vector<uint16_t> image = original;
        ASSERT_EQ(MP_EncodeRGB48Buffer(image.data(), 13, 5, mode), MP_SUCCESS);
        if (mode == 1) {
            EXPECT_NE(image, original);
            EXPECT_EQ(reinterpret_cast<const uint8_t *>(image.data())[0], uint8_t(original[0] & 0xFF));
            EXPECT_EQ(reinterpret_cast<const uint8_t *>(image.data())[65 * 3], uint8_t(original[0] >> 8));
        } else {
            EXPECT_EQ(image, original);
        }
        ASSERT_EQ(MP_DecodeRGB48Buffer(image.data(), 13, 5, mode), MP_SUCCESS);
        EXPECT_EQ(image, original) << "mode " << mode;
    }
    // Bad arguments leave the buffer as it was.
    std::vector<uint16_t> image = optest::randomImage(4, 4, 4);
    const std::vector<uint16_t> before = image;
    EXPECT_EQ(MP_EncodeRGB48Buffer(nullptr, 4, 4, 8), MP_ZEROPOINTER);
    EXPECT_EQ(MP_EncodeRGB48Buffer(image.data(), 0, 4, 8), MP_NORESOLUTION);
    EXPECT_EQ(MP_DecodeRGB48Buffer(image.data(), 4, -1, 8), MP_NORESOLUTION);
    EXPECT_EQ(image, before);
}

TEST(RGB48Codec, Mode8KeepsAPhotographAbove55dB)
{
    exptest::Photo photo;
    ASSERT_TRUE(exptest::loadBracket(QStringLiteral("Flowers"), 2, photo));
    // Odd sides: both strips take part.
    const int w = photo.width - 3, h = photo.height - 5;
    std::vector<uint16_t> original(size_t(w) * size_t(h) * 3);
    for (int y = 0; y < h; ++y)
        std::copy_n(photo.rgb.data() + size_t(y) * size_t(photo.width) * 3, size_t(w) * 3,
                    original.data() + size_t(y) * size_t(w) * 3);
    std::vector<uint16_t> image = original;
    ASSERT_EQ(MP_EncodeRGB48Buffer(image.data(), w, h, 8), MP_SUCCESS);
    ASSERT_EQ(MP_DecodeRGB48Buffer(image.data(), w, h, 8), MP_SUCCESS);
    const double db = psnr(original, image);
    EXPECT_GT(db, 55.0);
    // Decoding in another mode gives another image.
    std::vector<uint16_t> wrong = original;
    ASSERT_EQ(MP_EncodeRGB48Buffer(wrong.data(), w, h, 8), MP_SUCCESS);
    ASSERT_EQ(MP_DecodeRGB48Buffer(wrong.data(), w, h, 3), MP_SUCCESS);
    EXPECT_LT(psnr(original, wrong), 30.0);
}
