// The shared device functions of the program resource against their CPU
// twins, run on PoCL through test kernels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include "engine/area_weighting.h"
#include "engine/blend_modes.h"
#include "engine/kernel_footprint.h"
#include "engine/spline_curves.h"
#include "tests/support/opencl_test_support.h"

using cltest::KernelRun;

namespace {

Params zeroParams()
{
    Params p;
    std::memset(&p, 0, sizeof(p));
    return p;
}

} // namespace

TEST(OpenCLDeviceHelpers, DeviceRecordHasTheHostLayout)
{
    TV_REQUIRE_POCL();
    Params p = zeroParams();
    p.y_offset = 400;
    p.p[MP_MAX_PARAMETER - 1][MP_MAX_PARAMETERSETS - 1] = 77.0f;  // the record's last control value
    p.lx[1000] = 1234;
    p.depthmapheight = -9;
    // The device declaration is 4 bytes longer; the buffer holds the host's
    // 13,760 bytes and room for the rest.
    std::vector<char> record(13764, 0);
    std::memcpy(record.data(), &p, sizeof(p));
    std::vector<int> out(16, -1);
    KernelRun k(m, cltest::testProgram(), "test_params_layout");
    k.argBuffer(0, record.data(), record.size());
    k.argBuffer(1, out.data(), out.size() * sizeof(int));
    k.run(1);
    const int expected[] = {
        int(offsetof(Params, lumr)),     int(offsetof(Params, panoramamode)), int(offsetof(Params, geometry_needed)),
        int(offsetof(Params, geometry_subam)), int(offsetof(Params, y_offset)), int(offsetof(Params, a)),
        int(offsetof(Params, xp)),       int(offsetof(Params, p)),            int(offsetof(Params, lx)),
        int(offsetof(Params, lx_max)),   int(offsetof(Params, depthmapheight)), 13764,
        400, 77, 1234, -9,
    };
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(expected[i], out[i]) << "entry " << i;
}

TEST(OpenCLDeviceHelpers, BlendModesMatchTheCpu)
{
    TV_REQUIRE_POCL();
    const float pairs[][6] = {
        {0.2f, 0.5f, 0.8f, 0.7f, 0.3f, 0.1f},
        {0.9f, 0.1f, 0.45f, 0.05f, 0.95f, 0.6f},
        {0.0f, 1.0f, 0.5f, 1.0f, 0.0f, 0.25f},
        {0.6f, 0.6f, 0.6f, 0.3f, 0.35f, 0.4f},
        {0.35f, 0.75f, 0.15f, -0.2f, 1.3f, 0.5f},  // effect outside 0..1
    };
    const float opacities[] = {1.0f, 0.6f, 0.0f};
    std::vector<float> in;
    for (int mode = -1; mode <= 48; ++mode)
        for (const auto &pair : pairs)
            for (float opacity : opacities) {
                in.insert(in.end(), pair, pair + 6);
                in.push_back(float(mode));
                in.push_back(opacity);
            }
    const size_t n = in.size() / 8;
    std::vector<float> out(n * 3, -1.0f);
    KernelRun k(m, cltest::testProgram(), "test_blend");
    k.argBuffer(0, in.data(), in.size() * sizeof(float));
    k.argBuffer(1, out.data(), out.size() * sizeof(float));
    k.run(n);
    for (size_t i = 0; i < n; ++i) {
        const float *v = &in[8 * i];
        const int mode = int(v[6]);
        const size_t pair = (i / 3) % 5;
        // Where the two sides are allowed to differ: hard mix rounds on the
        // device and thresholds on the CPU, which agree only for values in
        // 0..1; and the fourth root of mode 36 magnifies the different channel
        // averages (0.3333 / 0.333) of a grey original.
        if ((mode == 21 && pair == 4) || (mode == 36 && pair == 3))
            continue;
        float cpu[3];
        MP_calcLayerMethodOpacity(cpu, v[0], v[1], v[2], v[3], v[4], v[5], mode, v[7]);
        for (int c = 0; c < 3; ++c) {
            // The device averages with 0.3333 where the CPU uses 0.333, and
            // may fuse multiply-adds.
            EXPECT_NEAR(cpu[c], out[3 * i + c], 2e-3f) << "mode " << v[6] << " opacity " << v[7] << " item " << i;
        }
    }
}

TEST(OpenCLDeviceHelpers, SplineFromCoefficientsMatchesTheCpuCurve)
{
    TV_REQUIRE_POCL();
    const float x[6] = {0.0f, 0.15f, 0.4f, 0.55f, 0.8f, 1.0f};
    const float y[6] = {0.05f, 0.3f, 0.35f, 0.7f, 0.75f, 1.2f};
    Params p = zeroParams();
    MP_calcSplineCoefficients(x[0], x[1], x[2], x[3], x[4], x[5], y[0], y[1], y[2], y[3], y[4], y[5], &p);
    std::vector<float> xs;
    for (int i = -5; i <= 105; ++i)
        xs.push_back(i * 0.01f);
    std::vector<float> out(xs.size(), -1.0f);
    KernelRun k(m, cltest::testProgram(), "test_spline");
    k.argBuffer(0, &p, sizeof(p));
    k.argBuffer(1, xs.data(), xs.size() * sizeof(float));
    k.argBuffer(2, out.data(), out.size() * sizeof(float));
    k.run(xs.size());
    for (size_t i = 0; i < xs.size(); ++i) {
        const float cpu = MP_cubicSpline(xs[i], x[0], x[1], x[2], x[3], x[4], x[5], y[0], y[1], y[2], y[3], y[4],
                                         y[5], 1);
        EXPECT_NEAR(cpu, out[i], 1e-5f) << "x " << xs[i];
    }
}

TEST(OpenCLDeviceHelpers, AreaWeights)
{
    TV_REQUIRE_POCL();
    const int w = 40, h = 30, row = 4;
    auto deviceWeights = [&](Params &p, int sizey) {
        std::vector<float> out(size_t(w) * sizey, -1.0f);
        KernelRun k(m, cltest::testProgram(), "test_geometry");
        k.argBuffer(0, &p, sizeof(p));
        k.argInt(1, row);
        k.argInt(2, w);
        k.argInt(3, sizey);
        k.argBuffer(4, out.data(), out.size() * sizeof(float));
        k.run(size_t(w), size_t(sizey));
        return out;
    };
    auto area = [&](Params &p, int k, float type, float strength) {
        const float v[8] = {type, 0.25f, 0.3f, 0.0f, 0.5f, strength, 0.5f, 0.5f};
        std::memcpy(&p.p[row][8 * k], v, sizeof(v));
        p.geometry_needed = k + 1;
    };
    Params p = zeroParams();
    p.width = w;
    p.height = h;

    // No area in use: weight 1 everywhere.
    for (float v : deviceWeights(p, h))
        EXPECT_EQ(1.0f, v);

    // One additive area: its strength at the centre, 0 in the corners.
    area(p, 0, 1.0f, 0.8f);
    std::vector<float> add = deviceWeights(p, h);
    EXPECT_NEAR(0.8f, add[15 * w + 20], 1e-6f);
    EXPECT_EQ(0.0f, add[0]);
    EXPECT_EQ(0.0f, add[size_t(h) * w - 1]);

    // The same through a stripe buffer that starts at image row 10.
    Params stripe = p;
    stripe.y_offset = 10;
    std::vector<float> part = deviceWeights(stripe, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < w; ++x)
            EXPECT_EQ(add[size_t(y + 10) * w + x], part[size_t(y) * w + x]) << x << "," << y;

    // The CPU's prepared tables give the same weights up to their
    // quantisation and radius mapping.
    Params cpu = p;
    ASSERT_EQ(0, MP_prepareGeometryMethod(w, h, row, &cpu));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            EXPECT_NEAR(MP_calcGeometryMethodOpacity(x, y, w, h, row, &cpu), add[size_t(y) * w + x], 0.03f)
                << x << "," << y;

    // Only a subtractive area: 1 outside, 1 - falloff inside.
    Params sub = zeroParams();
    sub.width = w;
    sub.height = h;
    area(sub, 2, 2.0f, 0.8f);
    std::vector<float> s = deviceWeights(sub, h);
    EXPECT_NEAR(0.2f, s[15 * w + 20], 1e-6f);
    EXPECT_EQ(1.0f, s[0]);
}

TEST(OpenCLDeviceHelpers, PixelReads)
{
    TV_REQUIRE_POCL();
    const int w = 3, h = 2;
    std::vector<uint16_t> img = {
        100, 200, 300,   400, 500, 600,   700, 800, 900,
        1000, 1100, 1200, 1300, 1400, 1500, 1600, 1700, 1800,
    };
    std::vector<float> out(32, -1.0f);
    KernelRun k(m, cltest::testProgram(), "test_tex");
    k.argBuffer(0, img.data(), img.size() * 2);
    k.argInt(1, w);
    k.argInt(2, h);
    k.argBuffer(3, out.data(), out.size() * sizeof(float));
    k.run(1);
    auto px = [&](int x, int y, int c) { return img[size_t(y * w + x) * 3 + c] / 65535.0f; };
    auto expectPixel = [&](int i, float r, float g, float b) {
        EXPECT_NEAR(r, out[4 * i], 1e-6f) << "read " << i;
        EXPECT_NEAR(g, out[4 * i + 1], 1e-6f) << "read " << i;
        EXPECT_NEAR(b, out[4 * i + 2], 1e-6f) << "read " << i;
        EXPECT_EQ(0.0f, out[4 * i + 3]) << "read " << i;
    };
    expectPixel(0, px(0, 0, 0), px(0, 0, 1), px(0, 0, 2));  // clamped to the corner
    expectPixel(1, px(2, 1, 0), px(2, 1, 1), px(2, 1, 2));
    expectPixel(2, px(1, 1, 0), px(1, 1, 1), px(1, 1, 2));
    expectPixel(3, -1200 / 65535.0f, -1200 / 65535.0f, -1200 / 65535.0f);  // signed difference
    expectPixel(4, px(2, 1, 0), px(2, 1, 1), px(2, 1, 2));  // wraps to the last column
    expectPixel(5, px(0, 1, 0), px(0, 1, 1), px(0, 1, 2));  // and to the first
    // (0.5, 0.25): a quarter down, halfway across.
    for (int c = 0; c < 3; ++c) {
        const float left = px(0, 0, c) + (px(0, 1, c) - px(0, 0, c)) * 0.25f;
        const float right = px(1, 0, c) + (px(1, 1, c) - px(1, 0, c)) * 0.25f;
        EXPECT_NEAR(left + (right - left) * 0.5f, out[4 * 6 + c], 1e-6f);
    }
    expectPixel(7, px(2, 0, 0), px(2, 0, 1), px(2, 0, 2));  // outside: the nearest corner
}

TEST(OpenCLDeviceHelpers, LoopstepMatchesTheCpu)
{
    TV_REQUIRE_POCL();
    const float cases[][3] = {{1, 10, 7.875f}, {2, 100, 7.9f}, {1, 0, 0.3f}, {0, 0, 1.0f}, {3, 499, 2.0f},
                              {4, 50, 0.0f}};
    const size_t n = sizeof(cases) / sizeof(cases[0]);
    std::vector<float> in(&cases[0][0], &cases[0][0] + n * 3);
    std::vector<int> out(n, -1);
    KernelRun k(m, cltest::testProgram(), "test_loopstep");
    k.argBuffer(0, in.data(), in.size() * sizeof(float));
    k.argBuffer(1, out.data(), out.size() * sizeof(int));
    k.run(n);
    for (size_t i = 0; i < n; ++i) {
        Params p = zeroParams();
        p.cpu_loopstep_mulitplier = cases[i][2];
        EXPECT_EQ(MP_calcLoopstep(int(cases[i][0]), int(cases[i][1]), &p), out[i]) << "case " << i;
    }
}
