// Panorama view: the camera's centre and horizon, the exact path at the seam
// and the poles (against a per-pixel reference in double precision), thread
// count independence, odd sizes and bad arguments.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/mp_types.h"
#include "engine/views/panorama_view.h"
#include "tests/engine/engine_test_support.h"

namespace {

constexpr uint32_t kSentinel = 0x12345678u;
constexpr int kPanoW = 256, kPanoH = 128;

// Red high byte = panorama column, green high byte = row: a drawn pixel tells
// where it was read.
const std::vector<uint16_t> &codedPanorama()
{
    static const std::vector<uint16_t> pano = [] {
        std::vector<uint16_t> p(size_t(kPanoW) * kPanoH * 3);
        for (int y = 0; y < kPanoH; ++y) {
            for (int x = 0; x < kPanoW; ++x) {
                uint16_t *q = &p[(size_t(y) * kPanoW + x) * 3];
                q[0] = uint16_t(x << 8 | 0x80);
                q[1] = uint16_t(y << 8 | 0x80);
                q[2] = 0x4000;
            }
        }
        return p;
    }();
    return pano;
}

struct Frame
{
    int w, h, pitch;
    std::vector<uint32_t> buf;
    Frame(int w_, int h_, int pitch_) : w(w_), h(h_), pitch(pitch_), buf(size_t(pitch_) * (h_ + 1), kSentinel) {}
    uint32_t at(int x, int y) const { return buf[size_t(y) * pitch + x]; }
    int column(int x, int y) const { return int((at(x, y) >> 16) & 0xFF); }
    int row(int x, int y) const { return int((at(x, y) >> 8) & 0xFF); }
};

Frame render(float yaw, float pitch, float zoom, int w, int h, int pitchPx = 0)
{
    Frame f(w, h, pitchPx ? pitchPx : w);
    EXPECT_EQ(MP_UI_CalcPanoramaView(yaw, pitch, zoom, w, h, f.pitch, kPanoW, kPanoH, codedPanorama().data(),
                                     f.buf.data()),
              MP_SUCCESS);
    return f;
}

// The panorama position of view pixel (px, py), straight from the camera
// model in double precision.
void referenceUV(double yaw, double pitch, double zoom, int w, int h, int px, int py, double &u, double &v)
{
    const double sy = std::sin(yaw), cy = std::cos(yaw), sp = std::sin(pitch), cp = std::cos(pitch);
    const double hh = (-1.0 + 2.0 * px / w) / zoom, vv = (-0.5 + double(py) / h) / zoom;
    const double X = cy * hh + sp * sy * vv - 0.7 * cp * sy;
    const double Y = -cp * vv - 0.7 * sp;
    const double Z = sy * hh - cy * sp * vv + 0.7 * cp * cy;
    const double len = std::sqrt(X * X + Y * Y + Z * Z);
    u = kPanoW * (0.5 - std::atan2(Z, X) / (2 * M_PI));
    v = kPanoH * (0.5 - std::asin(Y / len) / M_PI);
}

double wrappedDistance(double a, double b, double period)
{
    double d = std::fmod(std::fabs(a - b), period);
    return std::min(d, period - d);
}

class PanoramaView : public ::testing::Test
{
protected:
    ThreadCountGuard threads_{4};
};

TEST_F(PanoramaView, CentreAndHorizonAtYawZero)
{
    const Frame f = render(0.0f, 0.0f, 1.0f, 64, 32);
    // The view centre looks along +Z: panorama position (0.25 * 256, 0.5 * 128).
    EXPECT_NEAR(f.column(32, 16), 64, 1);
    EXPECT_EQ(f.row(32, 16), 64);
    // The horizon lies on the middle row across the whole view.
    for (int x = 0; x < 64; ++x)
        EXPECT_EQ(f.row(x, 16), 64) << x;
    // Left of the centre shows smaller columns (the panorama runs left to right).
    EXPECT_LT(f.column(8, 16), f.column(56, 16));
    for (int x = 0; x < 64; ++x)
        EXPECT_EQ(f.at(x, 32), kSentinel);  // the spare row
}

TEST_F(PanoramaView, MatchesTheCameraModelAtSeamAndPoles)
{
    // yaw pi/2 puts the seam in the middle of the view; the pitches look
    // straight up and down, where every tile near the pole must be exact.
    // Inside a fast tile the linear steps stay within a few panorama pixels
    // of the model (the longitude bends most towards the poles); a tile that
    // smeared the seam or a pole would be off by up to half the panorama.
    const struct { float yaw, pitch, zoom; } cases[] = {
        {1.5707963f, 0.0f, 1.0f}, {0.3f, 1.5707963f, 1.0f}, {-2.0f, -1.5707963f, 1.0f},
        {3.0f, 0.7f, 2.5f},       {0.0f, 0.0f, 0.6f},
    };
    const int w = 512, h = 256;
    for (const auto &c : cases) {
        const Frame f = render(c.yaw, c.pitch, c.zoom, w, h);
        double worstU = 0, worstV = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                double u, v;
                referenceUV(c.yaw, c.pitch, c.zoom, w, h, x, y, u, v);
                // Near the poles the longitude means little.
                if (v > 0.1 * kPanoH && v < 0.9 * kPanoH)
                    worstU = std::max(worstU, wrappedDistance(f.column(x, y) + 0.5, u, kPanoW));
                worstV = std::max(worstV, wrappedDistance(f.row(x, y) + 0.5, v, kPanoH));
            }
        }
        EXPECT_LT(worstU, 4.0) << "yaw " << c.yaw << " pitch " << c.pitch;
        EXPECT_LT(worstV, 1.5) << "yaw " << c.yaw << " pitch " << c.pitch;
    }
}

TEST_F(PanoramaView, SameFrameForAnyThreadCount)
{
    MP_SetThreadCountInternal(1);
    const Frame one = render(0.8f, -0.4f, 1.3f, 128, 96, 130);
    for (int n : {2, 3, 7}) {
        MP_SetThreadCountInternal(n);
        const Frame many = render(0.8f, -0.4f, 1.3f, 128, 96, 130);
        EXPECT_EQ(one.buf, many.buf) << n << " threads";
    }
}

TEST_F(PanoramaView, OddSizesStayInsideTheView)
{
    // Sizes the viewer never asks for (not multiples of 32) are drawn with
    // the tiles cut at the view's edges; the pitch padding stays untouched.
    const int sizes[][2] = {{1, 1}, {45, 21}, {17, 33}, {33, 17}};
    for (const auto &s : sizes) {
        for (int threads : {1, 3}) {
            MP_SetThreadCountInternal(threads);
            const Frame f = render(1.5707963f, 0.2f, 1.0f, s[0], s[1], s[0] + 3);
            for (int y = 0; y <= s[1]; ++y) {
                for (int x = 0; x < f.pitch; ++x) {
                    if (x < s[0] && y < s[1])
                        ASSERT_EQ(f.at(x, y) >> 24, 0xFFu) << s[0] << "x" << s[1] << " at " << x << "," << y;
                    else
                        ASSERT_EQ(f.at(x, y), kSentinel) << s[0] << "x" << s[1] << " at " << x << "," << y;
                }
            }
        }
    }
}

TEST_F(PanoramaView, BadArgumentsDrawNothing)
{
    const auto &pano = codedPanorama();
    std::vector<uint32_t> out(64 * 32, kSentinel);
    EXPECT_EQ(MP_UI_CalcPanoramaView(0, 0, 1, 64, 32, 64, kPanoW, kPanoH, nullptr, out.data()), MP_ZEROPOINTER);
    EXPECT_EQ(MP_UI_CalcPanoramaView(0, 0, 1, 64, 32, 64, kPanoW, kPanoH, pano.data(), nullptr), MP_ZEROPOINTER);
    EXPECT_EQ(MP_UI_CalcPanoramaView(0, 0, 1, 0, 32, 64, kPanoW, kPanoH, pano.data(), out.data()), MP_ZEROPOINTER);
    EXPECT_EQ(MP_UI_CalcPanoramaView(0, 0, 1, 64, 32, 63, kPanoW, kPanoH, pano.data(), out.data()), MP_ZEROPOINTER);
    EXPECT_EQ(MP_UI_CalcPanoramaView(0, 0, 1, 64, 32, 64, 0, kPanoH, pano.data(), out.data()), MP_ZEROPOINTER);
    for (uint32_t p : out)
        EXPECT_EQ(p, kSentinel);
    // A zoom of 0 or a NaN angle has no image plane: every pixel is still
    // drawn, from inside the panorama.
    EXPECT_EQ(MP_UI_CalcPanoramaView(0, NAN, 0, 64, 32, 64, kPanoW, kPanoH, pano.data(), out.data()), MP_SUCCESS);
    for (uint32_t p : out)
        EXPECT_EQ(p >> 24, 0xFFu);
}

} // namespace
