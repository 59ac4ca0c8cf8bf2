// The box blur family against a plain per-pixel window sum, flat areas that
// keep their level, the splits of the kernel size over the passes, borders,
// tiny images, thread-count independence and the failure paths.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/box_blur.h"
#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "tests/engine/engine_test_support.h"

namespace {

// Fills a vector from a linear congruential generator, so the same seed gives the same data on
// every run and a failure can be repeated. Both lo and hi can occur.
template <typename T>
std::vector<T> noise(size_t count, unsigned seed, int lo, int hi)
{
    std::vector<T> v(count);
    unsigned s = seed;
    for (auto &x : v) {
        // Unsigned arithmetic wraps modulo 2^32 by definition, which the generator depends on; a
        // signed state would overflow.
        s = s * 1664525u + 1013904223u;
        // The low 8 bits are dropped because they repeat with short periods. The span is computed
        // in 64 bits: lo = -200 and hi = 1000 give 1201 possible values, and -32768 to 32767 gives
        // 65536.
        x = T(lo + int64_t(s >> 8) % (int64_t(hi) - lo + 1));
    }
    return v;
}

// Maps a window position outside 0..n-1 back into the line, either to the opposite side or to the
// nearest edge. It works at any distance, so a window may be wider than the image; n must be at
// least 1.
int edgeIndex(int i, int n, bool wrap)
{
    // C++ keeps the sign of the dividend in %, hence the second step: with n = 5, i = -1 gives -1,
    // then 4, then 4.
    if (wrap)
        return ((i % n) + n) % n;
    return std::clamp(i, 0, n - 1);
}

// The window mean rounded to the nearest integer: floor((S + r) / (2r+1)),
// toward minus infinity for negative sums.
int64_t meanRule(int64_t s, int r)
{
    const int64_t d = 2 * int64_t(r) + 1;
    const int64_t n = s + r;
    // Integer division truncates toward zero, so negative numerators are rounded by hand. For s =
    // -2 and r = 1, n is -1 and d is 3, which gives -((1 + 2) / 3) = -1, where plain division
    // would give 0.
    return n >= 0 ? n / d : -((-n + d - 1) / d);
}

// One pass by direct window sums: horizontal into a temporary, then vertical.
// Channels outside mask keep the value of prior (the target before the call).
template <typename T>
std::vector<T> naivePass(const std::vector<T> &src, const std::vector<T> &prior, int w, int h, int stride,
                         unsigned mask, int r, bool wrap)
{
    // Starting out as a copy of prior is what preserves the channels outside mask; the loops never
    // write them.
    std::vector<T> tmp(src.size()), out = prior;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int ch = 0; ch < stride; ++ch) {
                // Bit ch of mask selects channel ch: 7 takes all three, 5 takes the first and
                // third, and 1 is the single channel of a plane.
                if (!((mask >> ch) & 1u))
                    continue;
                int64_t s = 0;
                // The window has 2r+1 terms even at a border, where edge samples count repeatedly
                // or come from the far side. That is why meanRule can use a fixed divisor.
                for (int k = -r; k <= r; ++k)
                    s += src[(size_t(y) * w + edgeIndex(x + k, w, wrap)) * stride + ch];
                // The horizontal mean is rounded to an integer before the vertical sum reads it.
                // Rounding once at the end would give other values, so the order of the two
                // directions and this step are part of the expected result.
                tmp[(size_t(y) * w + x) * stride + ch] = T(meanRule(s, r));
            }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int ch = 0; ch < stride; ++ch) {
                if (!((mask >> ch) & 1u))
                    continue;
                int64_t s = 0;
                for (int k = -r; k <= r; ++k)
                    s += tmp[(size_t(edgeIndex(y + k, h, wrap)) * w + x) * stride + ch];
                out[(size_t(y) * w + x) * stride + ch] = T(meanRule(s, r));
            }
    return out;
}

// Float form: horizontal scale hs, vertical scale vs, optional clamp at 0.
std::vector<float> naiveFloatPass(const std::vector<float> &src, int w, int h, int stride, int r, double hs,
                                  double vs, bool clampZero)
{
    // The intermediate stays in double and is narrowed once at the end, so the reference adds
    // hardly any rounding error of its own.
    std::vector<double> tmp(src.size());
    std::vector<float> out(src.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int ch = 0; ch < stride; ++ch) {
                double s = 0;
                for (int k = -r; k <= r; ++k)
                    s += src[(size_t(y) * w + edgeIndex(x + k, w, false)) * stride + ch];
                tmp[(size_t(y) * w + x) * stride + ch] = s * hs;
            }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int ch = 0; ch < stride; ++ch) {
                double s = 0;
                for (int k = -r; k <= r; ++k)
                    s += tmp[(size_t(edgeIndex(y + k, h, false)) * w + x) * stride + ch];
                double v = s * vs;
                // Clamping comes after the vertical sum, so negative intermediates still pull down
                // their neighbours; clamping tmp instead would brighten areas around negative
                // samples.
                if (clampZero && v < 0)
                    v = 0;
                out[(size_t(y) * w + x) * stride + ch] = float(v);
            }
    return out;
}

// Builds the parameter block for the members that take size and pass count as floats. The value
// initialisation zeroes all other entries, so only these two rows carry a setting.
Params paramForm(float size, float passes)
{
    Params p{};
    p.p[kBlurRowSize][0] = size;
    p.p[kBlurRowPasses][0] = passes;
    return p;
}

struct Size
{
    int w, h;
};

// The list covers a single pixel, single rows and columns, and images long in one direction, so
// that windows overrun one or both sides.
const Size kSizes[] = {{1, 1}, {1, 7}, {7, 1}, {2, 3}, {13, 9}, {64, 5}, {5, 64}, {33, 17}};
// Radius 40 exceeds most of the sizes. On 64x5 it stays 40 and the vertical window of 81 rows
// covers the 5 rows many times over; on 33x17 it is cut to 32.
const int kRadii[] = {1, 2, 3, 6, 40};

} // namespace

// ---- Documented values ---------------------------------------------------------------------

TEST(BoxBlur, FlatAreasKeepTheirLevel)
{
    // Every member, several levels, radii and pass counts: nothing moves.
    const int w = 23, h = 17;
    // Both ends of the range are included, where a rounding error would leave the 16-bit range,
    // along with values on both sides of the signed midpoint.
    const uint16_t levels[] = {0, 1, 2, 127, 32768, 40000, 65534, 65535};
    const int radii[] = {1, 2, 5, 9, 40};
    for (uint16_t flat : levels) {
        for (int r : radii) {
            for (int passes : {1, 2, 3}) {
                SCOPED_TRACE(testing::Message() << "level " << flat << " radius " << r << " passes " << passes);
                // An exact multiple of the pass count makes the rounding-up and the truncating
                // splits agree on radius r for every pass, so one size serves all members.
                const int size = r * passes;
                std::vector<uint16_t> plane(size_t(w) * h, flat), rgb(size_t(w) * h * 3, flat);
                std::vector<uint16_t> temp(rgb.size());
                // The calls run in place on the same buffers one after another, so a drift caused
                // by any of them stays visible to the comparison after the last one.
                ASSERT_EQ(MP_MT_BlurUnsignedShortBufferKernelSize(size, passes, w, h, plane.data(), plane.data(), 2, 2), 0);
                ASSERT_EQ(MP_MT_BlurUnsignedShortBufferKernelSizeWithTemp(size, passes, w, h, plane.data(), plane.data(),
                                                                          2, 2, temp.data()),
                          0);
                ASSERT_EQ(MP_MT_BlurRGB48BufferKernelSize(size, passes, w, h, rgb.data(), rgb.data(), 6, 6), 0);
                ASSERT_EQ(MP_MT_BlurGradientBufferKernelSize(size, passes, w, h, rgb.data(), rgb.data(), 6, 6), 0);
                const Params form = paramForm(float(size), float(passes));
                ASSERT_EQ(MP_BlurUnsignedShortBufferSeamless(w, h, plane.data(), plane.data(), 2, 2, &form), 0);
                for (uint16_t v : plane)
                    ASSERT_EQ(v, flat);
                for (uint16_t v : rgb)
                    ASSERT_EQ(v, flat);

                // Shifts the level into the signed range: 0 becomes -32768, 32768 becomes 0 and
                // 65535 becomes 32767.
                const int16_t signedLevel = int16_t(int(flat) - 32768);
                std::vector<int16_t> s(size_t(w) * h, signedLevel), stemp(s.size());
                ASSERT_EQ(MP_MT_BlurShortBufferKernelSize(size, passes, w, h, s.data(), s.data(), 2, 2), 0);
                ASSERT_EQ(MP_MT_BlurShortBufferKernelSizeWithTemp(size, passes, w, h, s.data(), s.data(), 2, 2,
                                                                  stemp.data()),
                          0);
                ASSERT_EQ(MP_BlurShortBuffer(w, h, s.data(), s.data(), 0, 2, &form), 0);
                ASSERT_EQ(MP_BlurShortBufferSeamless(w, h, s.data(), s.data(), 0, 2, &form), 0);
                for (int16_t v : s)
                    ASSERT_EQ(v, signedLevel);
            }
        }
    }
}

// A window mean halfway between two levels cannot occur (the window is odd);
// a third above rounds down, two thirds up, for either sign.
TEST(BoxBlur, MeansRoundToTheNearestLevel)
{
    // With radius 1 the rule is floor((sum + 1) / 3). The sums 1, 2, -1, -2 and 302 give 0, 1, 0,
    // -1 and 101.
    const struct
    {
        int16_t left, middle, right;
        int16_t expected;
    } cases[] = {{0, 0, 1, 0}, {0, 1, 1, 1}, {-1, 0, 0, 0}, {-1, -1, 0, -1}, {100, 100, 102, 101}};
    for (const auto &c : cases) {
        // One row of three, radius 1: the middle output sees exactly the three values.
        std::vector<int16_t> row = {c.left, c.middle, c.right};
        // The image has one row, so the vertical window holds three copies of the horizontal mean
        // and leaves it unchanged. The outer outputs are not compared because they include
        // repeated edge samples.
        std::vector<int16_t> out(3);
        ASSERT_EQ(MP_MT_BlurShortBufferKernelSize(1, 1, 3, 1, row.data(), out.data(), 2, 2), 0);
        EXPECT_EQ(out[1], c.expected) << c.left << " " << c.middle << " " << c.right;
        // Negative inputs would turn into large values as uint16_t. Testing left is enough, since
        // the rows of the table with a non-negative left have no negative value at all.
        if (c.left >= 0) {
            std::vector<uint16_t> u = {uint16_t(c.left), uint16_t(c.middle), uint16_t(c.right)}, uo(3);
            ASSERT_EQ(MP_MT_BlurUnsignedShortBufferKernelSize(1, 1, 3, 1, u.data(), uo.data(), 2, 2), 0);
            EXPECT_EQ(uo[1], uint16_t(c.expected));
        }
    }
}

// ---- Against direct window sums ----------------------------------------------------------

// The banded blur's single-precision rounding against the integer quotient
// over every sum it can meet.
TEST(BoxBlur, SinglePrecisionBandMeanIsExactForEverySum)
{
    // Radius 0 is included, where the divisor is 1 and each sum must come back unchanged. The
    // largest sum for a radius is a window full of 65535.
    for (int r = 0; r <= MP_BOX_BAND_SINGLE_RADIUS; ++r) {
        const int32_t d = 2 * r + 1;
        // Holds the first sum that differs, and -1 while there is none. The inner loop stops
        // there, so a failure reports one sum for each radius instead of thousands.
        int32_t bad = -1;
        for (int32_t s = 0; s <= 65535 * d && bad < 0; ++s)
            if (MP_BoxBandMeanSingle(s, r) != uint16_t((s + r) / d))
                bad = s;
        EXPECT_EQ(bad, -1) << "radius " << r;
    }
}

// Runs each integer member with one pass over all sizes and radii and compares it with naivePass.
// One pass isolates the window arithmetic; how a size is divided over passes is tested in
// KernelSizeSplits.
TEST(BoxBlur, IntegerMembersMatchDirectWindowSums)
{
    for (const Size &s : kSizes) {
        for (int radius : kRadii) {
            const int w = s.w, h = s.h;
            const size_t n = size_t(w) * h;
            // The width alone limits the radius, for the vertical direction too. An image one
            // pixel wide gets r = 0 and is expected to come back as it was, however tall it is.
            const int r = std::min(radius, w - 1);
            const std::string where = std::to_string(w) + "x" + std::to_string(h) + " r" + std::to_string(radius);

            const auto u = noise<uint16_t>(n, 1 + w * h + radius, 0, 65535);
            const auto s16 = noise<int16_t>(n, 2 + w + radius, -32768, 32767);
            const auto rgb = noise<uint16_t>(n * 3, 3 + h + radius, 0, 65535);
            // Different noise from the source, so a target channel that should be kept cannot
            // match by having been copied from the source.
            const auto prior = noise<uint16_t>(n * 3, 4, 0, 65535);

            auto expectPlane = [&](const std::vector<uint16_t> &got, bool wrap, const char *what) {
                const auto want = r > 0 ? naivePass(u, u, w, h, 1, 1u, r, wrap) : u;
                EXPECT_EQ(got, want) << what << " " << where;
            };

            std::vector<uint16_t> out(n, 0), temp(n);
            // The target is reloaded before every call, because the members run in place and would
            // otherwise blur the previous result.
            out = u;
            EXPECT_EQ(MP_MT_BlurUnsignedShortBufferKernelSize(radius, 1, w, h, out.data(), out.data(), 2, 2), 0);
            expectPlane(out, false, "u16");
            out = u;
            EXPECT_EQ(MP_MT_BlurUnsignedShortBufferKernelSizeWithTemp(radius, 1, w, h, out.data(), out.data(), 2, 2,
                                                                      temp.data()),
                      0);
            expectPlane(out, false, "u16 temp");
            out = u;
            // The same block later drives both the clamped and the seamless signed members, so
            // only their border handling can make the results differ.
            const Params seam = paramForm(float(radius), 1.0f);
            EXPECT_EQ(MP_BlurUnsignedShortBufferSeamless(w, h, out.data(), out.data(), 2, 2, &seam), 0);
            expectPlane(out, true, "u16 seamless");

            const auto s16Want = r > 0 ? naivePass(s16, s16, w, h, 1, 1u, r, false) : s16;
            const auto s16Wrap = r > 0 ? naivePass(s16, s16, w, h, 1, 1u, r, true) : s16;
            std::vector<int16_t> sOut = s16, sTemp(n);
            EXPECT_EQ(MP_MT_BlurShortBufferKernelSize(radius, 1, w, h, sOut.data(), sOut.data(), 2, 2), 0);
            EXPECT_EQ(sOut, s16Want) << "s16 " << where;
            sOut = s16;
            EXPECT_EQ(MP_MT_BlurShortBufferKernelSizeWithTemp(radius, 1, w, h, sOut.data(), sOut.data(), 2, 2,
                                                              sTemp.data()),
                      0);
            EXPECT_EQ(sOut, s16Want) << "s16 temp " << where;
            sOut = s16;
            EXPECT_EQ(MP_BlurShortBuffer(w, h, sOut.data(), sOut.data(), 2, 2, &seam), 0);
            EXPECT_EQ(sOut, s16Want) << "s16 single " << where;
            sOut = s16;
            EXPECT_EQ(MP_BlurShortBufferSeamless(w, h, sOut.data(), sOut.data(), 2, 2, &seam), 0);
            EXPECT_EQ(sOut, s16Wrap) << "s16 seamless " << where;

            const auto rgbWant = r > 0 ? naivePass(rgb, rgb, w, h, 3, 7u, r, false) : rgb;
            // The target starts at zero and is separate from the source, so at radius 0 the test
            // sees whether the pixels were really copied.
            std::vector<uint16_t> rgbOut(n * 3, 0), rgbTemp(n * 3);
            EXPECT_EQ(MP_MT_BlurRGB48BufferKernelSize(radius, 1, w, h, rgb.data(), rgbOut.data(), 6, 6), 0);
            EXPECT_EQ(rgbOut, rgbWant) << "rgb48 " << where;
            rgbOut.assign(n * 3, 0);
            EXPECT_EQ(MP_MT_BlurRGB48BufferKernelSizeWithTemp(radius, 1, w, h, rgb.data(), rgbOut.data(), 6, 6,
                                                              rgbTemp.data()),
                      0);
            EXPECT_EQ(rgbOut, rgbWant) << "rgb48 temp " << where;

            // Gradient: components 1 and 3 blurred, the middle one of the target kept.
            std::vector<uint16_t> grad = prior;
            EXPECT_EQ(MP_MT_BlurGradientBufferKernelSize(radius, 1, w, h, rgb.data(), grad.data(), 6, 6), 0);
            // At radius 0 the outer components are left unchecked; the loop below still requires
            // the middle one to be kept.
            if (r > 0) {
                EXPECT_EQ(grad, naivePass(rgb, prior, w, h, 3, 5u, r, false)) << "gradient " << where;
            }
            for (size_t i = 1; i < grad.size(); i += 3)
                ASSERT_EQ(grad[i], prior[i]) << "gradient middle " << where;
        }
    }
}

// Compares the float members with naiveFloatPass within a tolerance, since single-precision sums
// need not round like the double reference. Images one pixel wide are skipped because their radius
// is 0.
TEST(BoxBlur, FloatMembersMatchDirectWindowSums)
{
    for (const Size &s : kSizes) {
        for (int radius : kRadii) {
            const int w = s.w, h = s.h;
            const size_t n = size_t(w) * h;
            const int r = std::min(radius, w - 1);
            if (r <= 0)
                continue;
            std::vector<float> plane(n), rgb(n * 3);
            // Scaled by 1/1000 this gives -0.2 to 1.0, so the plane has negative areas where the
            // clamp at zero takes effect.
            const auto a = noise<int>(n, 9 + radius, -200, 1000);
            const auto b = noise<int>(n * 3, 10 + radius, 0, 1000);
            for (size_t i = 0; i < n; ++i)
                plane[i] = a[i] / 1000.0f;
            for (size_t i = 0; i < n * 3; ++i)
                rgb[i] = b[i] / 1000.0f;
            const double k = 1.0 / (2 * r + 1);
            // The plane is scaled by k in each direction and clamped. The RGB reference sums
            // unscaled rows and applies k * k once at the end, without a clamp.
            const auto planeWant = naiveFloatPass(plane, w, h, 1, r, k, k, true);
            const auto rgbWant = naiveFloatPass(rgb, w, h, 3, r, 1.0, k * k, false);
            std::vector<float> out(n);
            ASSERT_EQ(MP_BlurFloatBufferKernelSize(radius, 1, w, h, plane.data(), out.data(), 4, 4), 0);
            for (size_t i = 0; i < n; ++i)
                ASSERT_NEAR(out[i], planeWant[i], 1e-4) << w << "x" << h << " r" << radius << " at " << i;
            std::vector<float> rgbOut(n * 3);
            ASSERT_EQ(MP_MT_BlurFloatRGBBufferKernelSize(radius, 1, w, h, rgb.data(), rgbOut.data(), 12, 12), 0);
            for (size_t i = 0; i < n * 3; ++i)
                ASSERT_NEAR(rgbOut[i], rgbWant[i], 1e-4) << w << "x" << h << " r" << radius << " at " << i;
        }
    }
}

// ---- Splitting the kernel size over the passes ------------------------------------------------

TEST(BoxBlur, KernelSizeSplits)
{
    const int w = 23, h = 19;
    const size_t n = size_t(w) * h;
    const auto u = noise<uint16_t>(n, 21, 0, 65535);
    const auto s16 = noise<int16_t>(n, 22, -32768, 32767);

    // Unsigned: e = ceil(10 / 3) = 4, so radii 4, 4, 2.
    std::vector<uint16_t> split = u, steps = u;
    // The remaining size is used up pass by pass: 10 leaves 6, then 2, and the last pass takes
    // only what is left. The equivalent single passes must run in the same order, as each one
    // rounds its output.
    ASSERT_EQ(MP_MT_BlurUnsignedShortBufferKernelSize(10, 3, w, h, split.data(), split.data(), 2, 2), 0);
    for (int r : {4, 4, 2})
        ASSERT_EQ(MP_MT_BlurUnsignedShortBufferKernelSize(r, 1, w, h, steps.data(), steps.data(), 2, 2), 0);
    EXPECT_EQ(split, steps);

    // Signed: 10 / 3 = 3 each.
    std::vector<int16_t> sSplit = s16, sSteps = s16;
    // Here the remainder of the division is dropped, so the radii add up to 9 and not 10.
    ASSERT_EQ(MP_MT_BlurShortBufferKernelSize(10, 3, w, h, sSplit.data(), sSplit.data(), 2, 2), 0);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(MP_MT_BlurShortBufferKernelSize(3, 1, w, h, sSteps.data(), sSteps.data(), 2, 2), 0);
    EXPECT_EQ(sSplit, sSteps);

    // Seamless unsigned: total 5 over 2 passes, at most (5 + 1) / 2 = 3 each: 3 and 2.
    split = u;
    steps = u;
    const Params total = paramForm(5.0f, 2.0f);
    ASSERT_EQ(MP_BlurUnsignedShortBufferSeamless(w, h, split.data(), split.data(), 2, 2, &total), 0);
    for (float r : {3.0f, 2.0f}) {
        // One pass of total T takes min(T, T + 1) = T.
        const Params one = paramForm(r, 1.0f);
        ASSERT_EQ(MP_BlurUnsignedShortBufferSeamless(w, h, steps.data(), steps.data(), 2, 2, &one), 0);
    }
    EXPECT_EQ(split, steps);

    // Parameter form: radius trunc(7 / 2) = 3, two passes.
    sSplit = s16;
    sSteps = s16;
    const Params form = paramForm(7.0f, 2.0f);
    ASSERT_EQ(MP_BlurShortBuffer(w, h, sSplit.data(), sSplit.data(), 2, 2, &form), 0);
    // Size 6 over 2 passes gives radius 3 twice, the same as the truncated 7 / 2, which ties the
    // parameter form to the kernel-size form.
    ASSERT_EQ(MP_MT_BlurShortBufferKernelSize(6, 2, w, h, sSteps.data(), sSteps.data(), 2, 2), 0);
    EXPECT_EQ(sSplit, sSteps);

    // Later passes read the target: separate buffers equal the in-place run.
    std::vector<uint16_t> inPlace = u, separate(n, 0);
    ASSERT_EQ(MP_MT_BlurUnsignedShortBufferKernelSize(10, 3, w, h, inPlace.data(), inPlace.data(), 2, 2), 0);
    // If a later pass read u again instead of the target, the earlier passes would be lost and
    // this result would differ from the in-place one.
    ASSERT_EQ(MP_MT_BlurUnsignedShortBufferKernelSize(10, 3, w, h, u.data(), separate.data(), 2, 2), 0);
    EXPECT_EQ(separate, inPlace);
}

TEST(BoxBlur, RadiusZeroAndTinyImages)
{
    const int w = 6, h = 4;
    const size_t n = size_t(w) * h;
    const auto rgb = noise<uint16_t>(n * 3, 31, 0, 65535);
    const auto u = noise<uint16_t>(n, 32, 0, 65535);

    // Kernel size below the pass count: radius 0. RGB48 copies, planes stay.
    std::vector<uint16_t> rgbOut(n * 3, 5), temp(n * 3);
    // Rounding 2 / 3 up would give a first radius of 1, but a size below the pass count must not
    // blur at all. The fill value 5 shows whether the target was copied to or left alone.
    EXPECT_EQ(MP_MT_BlurRGB48BufferKernelSize(2, 3, w, h, rgb.data(), rgbOut.data(), 6, 6), 0);
    EXPECT_EQ(rgbOut, rgb);
    rgbOut.assign(n * 3, 5);
    EXPECT_EQ(MP_MT_BlurRGB48BufferKernelSizeWithTemp(0, 1, w, h, rgb.data(), rgbOut.data(), 6, 6, temp.data()), 0);
    EXPECT_EQ(rgbOut, rgb);
    std::vector<uint16_t> plane(n, 5);
    EXPECT_EQ(MP_MT_BlurUnsignedShortBufferKernelSizeWithTemp(2, 3, w, h, u.data(), plane.data(), 2, 2,
                                                              temp.data()),
              0);
    EXPECT_EQ(plane, std::vector<uint16_t>(n, 5));
    // 0.9 truncates to radius 0, so the plane must keep its fill value.
    const Params tooSmall = paramForm(0.9f, 1.0f);
    std::vector<int16_t> sPlane(n, 5);
    EXPECT_EQ(MP_BlurShortBufferSeamless(w, h, sPlane.data(), sPlane.data(), 2, 2, &tooSmall), 0);
    EXPECT_EQ(sPlane, std::vector<int16_t>(n, 5));
    // A pass count of zero must return success and write nothing, although the size alone would
    // allow a blur.
    const Params noPasses = paramForm(4.0f, 0.0f);
    EXPECT_EQ(MP_BlurShortBuffer(w, h, sPlane.data(), sPlane.data(), 2, 2, &noPasses), 0);
    EXPECT_EQ(sPlane, std::vector<int16_t>(n, 5));

    // One pixel wide: the radius is limited to width - 1 = 0.
    const auto column = noise<uint16_t>(9 * 3, 33, 0, 65535);
    std::vector<uint16_t> colOut(column.size(), 0);
    // The height of 9 would allow a vertical blur, but the one radius serves both directions, so
    // the result is a plain copy.
    EXPECT_EQ(MP_MT_BlurRGB48BufferKernelSize(8, 1, 1, 9, column.data(), colOut.data(), 6, 6), 0);
    EXPECT_EQ(colOut, column);

    // A radius beyond the width counts as width - 1; beyond the height the
    // rows repeat.
    const auto wide = noise<uint16_t>(size_t(5) * 3 * 3, 34, 0, 65535);
    std::vector<uint16_t> big(wide.size()), limited(wide.size());
    // Radius 100 is cut to 4 for a width of 5. The vertical window then spans 9 rows of an image
    // with only 3, which exercises repeated rows on both sides at once.
    EXPECT_EQ(MP_MT_BlurRGB48BufferKernelSize(100, 1, 5, 3, wide.data(), big.data(), 6, 6), 0);
    EXPECT_EQ(MP_MT_BlurRGB48BufferKernelSize(4, 1, 5, 3, wide.data(), limited.data(), 6, 6), 0);
    EXPECT_EQ(big, limited);
}

TEST(BoxBlur, WrapAroundJoinsOppositeEdges)
{
    // A bright left column and top row: after a wrapped blur the last column
    // matches the second one and the last row the second row.
    const int w = 12, h = 10;
    // With radius 1, column 1 sees columns 0 to 2 and column 11 sees 10, 11 and 0, so each has one
    // bright sample: (60000 + 1000 + 1000 + 1) / 3 = 20667 away from the top row. With clamped
    // borders column 11 would stay at 1000 there.
    std::vector<uint16_t> u(size_t(w) * h, 1000);
    for (int y = 0; y < h; ++y)
        u[size_t(y) * w] = 60000;
    for (int x = 0; x < w; ++x)
        u[size_t(x)] = 60000;
    const Params p = paramForm(1.0f, 1.0f);
    ASSERT_EQ(MP_BlurUnsignedShortBufferSeamless(w, h, u.data(), u.data(), 2, 2, &p), 0);
    for (int y = 0; y < h; ++y)
        EXPECT_EQ(u[size_t(y) * w + 1], u[size_t(y) * w + w - 1]) << y;
    for (int x = 0; x < w; ++x)
        EXPECT_EQ(u[size_t(w) + x], u[size_t(h - 1) * w + x]) << x;
}

TEST(BoxBlur, IndependentOfThreadCountAndInPlace)
{
    // Neither 257 nor 131 is divisible by 2, 3, 8 or 13, so an even split of rows or columns among
    // these thread counts always leaves a remainder.
    const int w = 257, h = 131;
    const size_t n = size_t(w) * h;
    const auto rgb = noise<uint16_t>(n * 3, 41, 0, 65535);
    std::vector<float> frgb(n * 3);
    for (size_t i = 0; i < frgb.size(); ++i)
        frgb[i] = rgb[i] / 65535.0f;

    std::vector<uint16_t> ref(n * 3);
    std::vector<float> fref(n * 3);
    {
        // The references come from a single thread. The block ends this guard before the loop
        // below sets other counts.
        ThreadCountGuard g(1);
        ASSERT_EQ(MP_MT_BlurRGB48BufferKernelSize(21, 3, w, h, rgb.data(), ref.data(), 6, 6), 0);
        ASSERT_EQ(MP_MT_BlurFloatRGBBufferKernelSize(9, 2, w, h, frgb.data(), fref.data(), 12, 12), 0);
    }
    for (int threads : {2, 3, 8, 13}) {
        ThreadCountGuard g(threads);
        // The reference used separate buffers, so this one comparison covers both the thread count
        // and the in-place run.
        std::vector<uint16_t> inPlace = rgb;
        ASSERT_EQ(MP_MT_BlurRGB48BufferKernelSize(21, 3, w, h, inPlace.data(), inPlace.data(), 6, 6), 0);
        EXPECT_EQ(inPlace, ref) << threads << " threads";
        std::vector<float> fout(n * 3);
        ASSERT_EQ(MP_MT_BlurFloatRGBBufferKernelSize(9, 2, w, h, frgb.data(), fout.data(), 12, 12), 0);
        // Floats are compared for exact equality on purpose: the order of the additions must not
        // depend on how the work is divided among threads.
        EXPECT_EQ(fout, fref) << threads << " threads";
    }
}

// The sanitizer's allocator aborts on impossible requests instead of
// returning null, so the allocation-failure checks run only without it.
#if defined(__SANITIZE_ADDRESS__)
#define TV_NO_ADDRESS_LIMIT 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang announces the sanitizer through __has_feature. The check is nested because a compiler
// without that macro could not parse the call within the same condition.
#define TV_NO_ADDRESS_LIMIT 1
#endif
#endif

// ---- Failures -------------------------------------------------------------------------------

TEST(BoxBlur, FailuresLeaveTheTargetUntouched)
{
    // The 12 samples serve both as a 2x2 RGB image and as a 3x4 plane. The target's 7 differs from
    // the source's 100, so any write to it shows.
    std::vector<uint16_t> src(12, 100), dst(12, 7);
    EXPECT_EQ(MP_MT_BlurRGB48BufferKernelSize(3, 1, 0, 2, src.data(), dst.data(), 6, 6), MP_BLUR_INVALIDSIZE);
    EXPECT_EQ(MP_MT_BlurRGB48BufferKernelSize(3, 1, 2, -1, src.data(), dst.data(), 6, 6), MP_BLUR_INVALIDSIZE);
    // The size is wrong and the temporary is missing as well; the size error must be the one
    // reported.
    EXPECT_EQ(MP_MT_BlurRGB48BufferKernelSizeWithTemp(3, 1, 0, 0, src.data(), dst.data(), 6, 6, nullptr),
              MP_BLUR_INVALIDSIZE);
    // A missing caller temporary.
    EXPECT_EQ(MP_MT_BlurRGB48BufferKernelSizeWithTemp(1, 1, 2, 2, src.data(), dst.data(), 6, 6, nullptr),
              MP_OUTOFMEMORY);
    EXPECT_EQ(MP_MT_BlurUnsignedShortBufferKernelSizeWithTemp(1, 1, 3, 4, src.data(), dst.data(), 2, 2, nullptr),
              MP_OUTOFMEMORY);
    std::vector<int16_t> s(12, 3);
    EXPECT_EQ(MP_MT_BlurShortBufferKernelSizeWithTemp(1, 1, 3, 4, s.data(), s.data(), 2, 2, nullptr),
              MP_OUTOFMEMORY);
    EXPECT_EQ(s, std::vector<int16_t>(12, 3));
    // Null images.
    EXPECT_EQ(MP_MT_BlurUnsignedShortBufferKernelSize(1, 1, 3, 4, nullptr, dst.data(), 2, 2), MP_ZEROPOINTER);
    // The parameter block is null too, so the call has to return before it reads any settings.
    EXPECT_EQ(MP_BlurShortBuffer(3, 4, s.data(), nullptr, 2, 2, nullptr), MP_ZEROPOINTER);
    EXPECT_EQ(dst, std::vector<uint16_t>(12, 7));

#ifndef TV_NO_ADDRESS_LIMIT
    // A temporary that cannot exist (2^31 x 2^31 pixels): refused before any
    // pixel is read or written.
    const int huge = 0x7FFFFFFF;
    // At 6 bytes a pixel the byte count exceeds 2^64, so a size computed in 64 bits without a
    // check would wrap. The plane below needs about 2^63 bytes, which still fits the type but
    // cannot be allocated. The real buffers hold 12 samples, so touching pixels first would run
    // out of bounds.
    EXPECT_EQ(MP_MT_BlurRGB48BufferKernelSize(3, 1, huge, huge, src.data(), dst.data(), 6, 6), MP_OUTOFMEMORY);
    EXPECT_EQ(MP_MT_BlurUnsignedShortBufferKernelSize(3, 1, huge, huge, src.data(), dst.data(), 2, 2),
              MP_OUTOFMEMORY);
    std::vector<float> f(12, 0.5f);
    EXPECT_EQ(MP_BlurFloatBufferKernelSize(3, 1, huge, huge, f.data(), f.data(), 4, 4), MP_OUTOFMEMORY);
    EXPECT_EQ(f, std::vector<float>(12, 0.5f));
    EXPECT_EQ(dst, std::vector<uint16_t>(12, 7));
#endif
}

TEST(BoxBlur, ColumnBufferFailureReturnsOutOfMemory)
{
#ifdef TV_NO_ADDRESS_LIMIT
    GTEST_SKIP() << "the sanitizer's allocator does not return null under an address-space limit";
#else
    // The caller's temporary exists, but the column sums (8 bytes per column)
    // cannot be had: run in a child process whose address space is capped just
    // above what it already uses. The row is long enough (160 MB of column
    // sums) that no free block left in the heap by earlier tests can serve it.
    const int w = 20000000, h = 1;
    // Flushes pending output before the fork, so the child does not inherit a second copy of it in
    // its stdio buffers.
    fflush(nullptr);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        alarm(20);  // never hang on a thread pool that did not survive the fork
        const size_t n = static_cast<size_t>(w) * h;
        std::vector<uint16_t> src(n, 1000), dst(n, 7), temp(n);
        src[10] = 60000;
        long pages = 0;
        // The first field of statm is the total size of the address space in pages. It is read
        // after the three images exist, so the cap derived from it already includes them.
        if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%ld", &pages) != 1)
                pages = 0;
            std::fclose(statm);
        }
        if (pages <= 0)
            _exit(8);
        rlimit lim{};
        // Leaves 1 MiB of headroom for small allocations, far below the 160 MB of column sums. The
        // limit applies to the child alone, so the other tests keep their address space.
        lim.rlim_cur = lim.rlim_max = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + (1u << 20);
        if (setrlimit(RLIMIT_AS, &lim) != 0)
            _exit(9);
        // Take any free block that could still serve the column sums (the
        // child ends without freeing them).
        const size_t columnBytes = n * sizeof(int64_t);
        // Stops at the first null result. The bound of 1000 only ends the loop if the limit does
        // not take effect.
        for (int i = 0; i < 1000 && std::malloc(columnBytes); ++i) {
        }
        const int rc = MP_MT_BlurUnsignedShortBufferKernelSizeWithTemp(2, 1, w, h, src.data(), dst.data(), 2, 2,
                                                                       temp.data());
        const bool untouched = std::all_of(dst.begin(), dst.end(), [](uint16_t v) { return v == 7; });
        // Bit 0 reports a wrong return code and bit 1 a changed target, so 3 means both; 8 and 9
        // are failures of the setup above. _exit skips the exit handlers and the test framework's
        // own shutdown, which belong to the parent.
        _exit((rc == MP_OUTOFMEMORY ? 0 : 1) | (untouched ? 0 : 2));
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // A child stopped by its alarm or by a crash ends through a signal and has no exit code, so
    // this must hold before WEXITSTATUS is read.
    ASSERT_TRUE(WIFEXITED(status)) << "child ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
#endif
}
