// Kernel footprint and sampling step, the three shared tables with their
// rebuild rules, and the input pre-smoothing with its iterated box blur.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include <FreeImage.h>
#include <QByteArray>
#include <QtGlobal>

#include "engine/bitmap_conversion.h"
#include "engine/engine_settings.h"
#include "engine/kernel_footprint.h"
#include "engine/mp_types.h"
#include "tests/engine/engine_test_support.h"

namespace {

Params recordWithExponent(float e)
{
    Params p{};
    p.kernel_exponent = e;
    return p;
}

std::vector<uint16_t> noiseImage(int w, int h, unsigned seed)
{
    std::vector<uint16_t> img(size_t(w) * h * 3);
    unsigned s = seed;
    for (auto &v : img) {
        s = s * 1103515245u + 12345u;
        v = uint16_t(s >> 16);
    }
    return img;
}

} // namespace

// ---- Footprint ------------------------------------------------------------------------

struct FootprintCase
{
    float exponent;
    int radius;
    std::vector<int> halfWidths;  // dy = 0..radius
};

TEST(KernelFootprint, HalfWidthsOfSmallKernels)
{
    const std::vector<FootprintCase> cases = {
        {1.0f, 3, {3, 3, 3, 1}},  // disc
        {2.0f, 3, {3, 3, 1, 1}},  // diamond
        {6.0f, 0, {1}},           // radius 0 is one pixel
        {1.0f, 0, {1}},
    };
    for (const auto &c : cases) {
        Params p = recordWithExponent(c.exponent);
        for (auto &v : p.lx)
            v = 77;  // stale entries of an earlier, larger kernel
        MP_calcKernelWidths(c.radius, &p);
        int widest = 0;
        for (int dy = -500; dy <= 500; ++dy) {
            const int ady = dy < 0 ? -dy : dy;
            const int expected = ady <= c.radius ? c.halfWidths[size_t(ady)] : 0;
            EXPECT_EQ(p.lx[500 + dy], expected) << "e " << c.exponent << " r " << c.radius << " dy " << dy;
            widest = std::max(widest, expected);
        }
        EXPECT_EQ(p.lx_max, widest);
    }
}

TEST(KernelFootprint, LargestRadiusFillsTheTableAndBeyondLeavesItEmpty)
{
    for (float e : {0.5f, 1.0f, 2.0f, 6.0f}) {
        Params p = recordWithExponent(e);
        MP_calcKernelWidths(500, &p);
        for (int i = 0; i <= 1000; ++i) {
            EXPECT_GT(p.lx[i], 0) << "e " << e << " entry " << i;
            EXPECT_EQ(p.lx[i] % 2, 1);
            EXPECT_EQ(p.lx[i], p.lx[1000 - i]);
        }
        EXPECT_EQ(p.lx[500], 501);  // trunc(500) is even, so it grows by one
        EXPECT_EQ(p.lx_max, 501);

        MP_calcKernelWidths(501, &p);
        for (int i = 0; i <= 1000; ++i)
            EXPECT_EQ(p.lx[i], 0);
        EXPECT_EQ(p.lx_max, 501);
    }
}

TEST(KernelFootprint, ShapeFollowsTheExponent)
{
    // Below 1 the footprint approaches a square, above 2 a concave star: at
    // half the height the star is narrower than the diamond, the square wider.
    const int r = 40;
    auto widthAt = [&](float e, int dy) {
        Params p = recordWithExponent(e);
        MP_calcKernelWidths(r, &p);
        return int(p.lx[500 + dy]);
    };
    EXPECT_GT(widthAt(0.3f, 20), widthAt(1.0f, 20));
    EXPECT_GT(widthAt(1.0f, 20), widthAt(2.0f, 20));
    EXPECT_GT(widthAt(2.0f, 20), widthAt(6.0f, 20));
    EXPECT_GE(widthAt(0.3f, 30), 37);
}

TEST(KernelFootprint, ScaledWidthsTruncateScaleTimesRowsTimesMultiplier)
{
    struct Case { float scale, rows, multiplier; int radius; };
    const Case cases[] = {
        {1.0f, 250.0f, 1.0f, 250},
        {0.5f, 25.0f, 3.0f, 37},  // 37.5
        {0.3f, 10.0f, 1.0f, 3},
        {0.1f, 3.0f, 1.0f, 0},
        {1.0f, 600.0f, 1.0f, 600}, // beyond the table: empty, widest 501
    };
    for (const Case &c : cases) {
        Params p = recordWithExponent(2.0f);
        p.previewscalingfactor = c.scale;
        p.unit_kernel_multiplier = c.multiplier;
        Params expected = p;
        MP_calcKernelWidths(c.radius, &expected);
        MP_calcScaledKernelWidths(c.rows, &p);
        EXPECT_EQ(std::memcmp(expected.lx, p.lx, sizeof(p.lx)), 0) << c.rows << " x " << c.scale;
        EXPECT_EQ(expected.lx_max, p.lx_max) << c.rows << " x " << c.scale;
    }
    MP_calcScaledKernelWidths(5.0f, nullptr); // no record: nothing to fill
}

TEST(KernelFootprint, NonsenseExponentsStayWithinTheRadius)
{
    for (float e : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        Params p = recordWithExponent(e);
        MP_calcKernelWidths(9, &p);
        for (int dy = 0; dy <= 9; ++dy) {
            EXPECT_GE(p.lx[500 + dy], 1) << e;
            EXPECT_LE(p.lx[500 + dy], 9) << e;
            EXPECT_EQ(p.lx[500 + dy] % 2, 1);
        }
    }
}

TEST(KernelFootprint, Loopstep)
{
    struct Case
    {
        int loopstep;
        int kernelsize;
        float multiplier;
        int expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {1, 20, 7.875f, 1 + 20 / 7},
        {2, 6, 7.0f, 2},
        {4, 100, 17.5f, 4 + 100 / 17},
        {1, 20, 0.5f, 21},  // integer part 0 counts as 1
        {1, 20, 0.0f, 21},
        {1, 20, nan, 21},
        {0, 0, 7.0f, 1},    // a step of 0 would never advance
    };
    for (const auto &c : cases) {
        Params p{};
        p.cpu_loopstep_mulitplier = c.multiplier;
        EXPECT_EQ(MP_calcLoopstep(c.loopstep, c.kernelsize, &p), c.expected)
            << c.loopstep << " " << c.kernelsize << " " << c.multiplier;
    }
}

// ---- Shared tables ----------------------------------------------------------------------

TEST(SharedTables, PowerTableAndItsRebuildRule)
{
    MP_calcPowTable(0.123f);
    MP_calcPowTable(0.0f);  // exponent 1.001
    EXPECT_EQ(MP_powTable[0], 0.0f);
    EXPECT_FLOAT_EQ(MP_powTable[65535], 1.0f);
    EXPECT_NEAR(MP_powTable[32768], std::pow(32768.0 / 65535.0, 1.001), 1e-6);

    MP_powTable[100] = -5.0f;
    MP_calcPowTable(0.0f);  // same x: kept
    EXPECT_EQ(MP_powTable[100], -5.0f);

    MP_calcPowTable(0.5f);  // exponent 1.5005
    EXPECT_NEAR(MP_powTable[100], std::pow(100.0 / 65535.0, 1.5005), 1e-7);
    EXPECT_NEAR(MP_powTable[40000], std::pow(40000.0 / 65535.0, 1.5005), 1e-6);
}

TEST(SharedTables, EdgeProtectionTableAndItsRebuildRule)
{
    MP_calcTMedgeprotectTable(3.0f, 0.25f);
    MP_calcTMedgeprotectTable(1.0f, 0.5f);
    EXPECT_FLOAT_EQ(MP_edgeProtectTable[0], 1.0f);
    EXPECT_FLOAT_EQ(MP_edgeProtectTable[65535], 0.5f);
    EXPECT_NEAR(MP_edgeProtectTable[13107], 1.0 - 0.5 * 0.2, 1e-6);

    MP_edgeProtectTable[7] = -3.0f;
    MP_calcTMedgeprotectTable(1.0f, 0.5f);  // same pair: kept
    EXPECT_EQ(MP_edgeProtectTable[7], -3.0f);

    // A multiplier below 0.001 keeps the previous table but is remembered...
    MP_calcTMedgeprotectTable(2.0f, 0.0009f);
    EXPECT_EQ(MP_edgeProtectTable[7], -3.0f);
    // ...so returning to the first pair counts as a change.
    MP_calcTMedgeprotectTable(1.0f, 0.5f);
    EXPECT_NEAR(MP_edgeProtectTable[7], 1.0 - 0.5 * 7.0 / 65535.0, 1e-6);

    MP_calcTMedgeprotectTable(2.0f, 1.0f);
    EXPECT_NEAR(MP_edgeProtectTable[32768], 1.0 - std::pow(32768.0 / 65535.0, 2.0), 1e-6);
}

TEST(SharedTables, DifferenceCurve)
{
    MP_UI_CalcDifferenceCurveTable(0.25f);  // s = 0.5: power curve
    EXPECT_EQ(MP_differenceCurveTable[0], -16383);
    EXPECT_EQ(MP_differenceCurveTable[32768], 0);
    EXPECT_EQ(MP_differenceCurveTable[65535], 16383);
    for (int i = 1; i < 65536; ++i)
        ASSERT_GE(MP_differenceCurveTable[i], MP_differenceCurveTable[i - 1]);

    MP_UI_CalcDifferenceCurveTable(0.5f);  // s = 1: the line d
    EXPECT_EQ(MP_differenceCurveTable[0], -32767);
    EXPECT_EQ(MP_differenceCurveTable[32768 + 16384], 16383);
    EXPECT_EQ(MP_differenceCurveTable[65535], 32766);

    MP_UI_CalcDifferenceCurveTable(2.0f);  // s = 4: steep line, clamped
    EXPECT_EQ(MP_differenceCurveTable[0], -32767);
    EXPECT_EQ(MP_differenceCurveTable[32768 + 4096], 16383);
    EXPECT_EQ(MP_differenceCurveTable[32768 + 8192], 32767);
    EXPECT_EQ(MP_differenceCurveTable[65535], 32767);

    MP_UI_CalcDifferenceCurveTable(std::numeric_limits<float>::quiet_NaN());
    for (int i = 0; i < 65536; i += 997)
        EXPECT_EQ(MP_differenceCurveTable[i], 0);
}

TEST(SharedTables, IndependentOfThreadCount)
{
    std::vector<int16_t> one;
    {
        ThreadCountGuard g(1);
        MP_UI_CalcDifferenceCurveTable(0.3f);
        one.assign(MP_differenceCurveTable, MP_differenceCurveTable + 65536);
    }
    ThreadCountGuard g(7);
    MP_UI_CalcDifferenceCurveTable(0.3f);
    EXPECT_EQ(one, std::vector<int16_t>(MP_differenceCurveTable, MP_differenceCurveTable + 65536));
}

// A cancelled build queues none of its slices: the next call with the same
// arguments builds the table instead of keeping the stale one.
TEST(SharedTables, CancelledBuildsAreRedone)
{
    MP_calcPowTable(0.7f);
    MP_calcTMedgeprotectTable(0.4f, 0.6f);
    MP_powTable[500] = -1.0f;
    MP_edgeProtectTable[500] = -1.0f;
    MP_UI_SetAbort(1);
    MP_calcPowTable(0.2f);
    MP_calcTMedgeprotectTable(0.9f, 0.3f);
    MP_UI_SetAbort(0);
    EXPECT_EQ(MP_powTable[500], -1.0f);
    MP_calcPowTable(0.2f);
    MP_calcTMedgeprotectTable(0.9f, 0.3f);
    EXPECT_NEAR(MP_powTable[500], std::pow(500.0 / 65535.0, 0.999 * 0.2 + 1.001), 1e-7);
    EXPECT_NEAR(MP_edgeProtectTable[500], 1.0 - 0.3 * std::pow(500.0 / 65535.0, 0.9), 1e-6);
}

// Spatial weights exp(-min(65535, trunc(c (kx² + ky²))) / 65535): with the
// scale 1/r² entry 1 inside the radius, exp(-1/65535) out to 2r², exp(-2/65535)
// at the corners; every row of a slice and only those.
TEST(SharedTables, GaussKernelTable)
{
    for (int i = 0; i < 3; ++i)
        MP_expTable[i] = std::exp(-float(i) / 65535.0f);
    MP_expTable[65535] = std::exp(-1.0f);
    const int r = 3;
    MP_GaussKernelWork work{r, r, 1.0f / 9.0f};
    TaskFuncParams t{};
    t.work = &work;
    MP_GaussKernelRow(-3)[0] = MP_GaussKernelRow(2)[1] = -1.0f;
    t.first = -2;
    t.end = 3;  // included
    MP_calcGaussKernelTable_Worker(t);
    EXPECT_EQ(MP_GaussKernelRow(-3)[0], -1.0f);
    EXPECT_EQ(MP_GaussKernelRow(0)[0], MP_expTable[0]);
    EXPECT_EQ(MP_GaussKernelRow(2)[1], MP_expTable[0]);      // 5 < 9
    EXPECT_EQ(MP_GaussKernelRow(-2)[-3], MP_expTable[1]);   // 13 in 9..17
    EXPECT_EQ(MP_GaussKernelRow(3)[3], MP_expTable[2]);     // 18 = 2r²
    work.factor = 1e9f;
    MP_calcGaussKernelTable_Worker(t);
    EXPECT_EQ(MP_GaussKernelRow(1)[1], MP_expTable[65535]);  // index limited to the table
}

// ---- Iterated box blur of the pre-smoothing ------------------------------------------------

TEST(PreSmoothBlur, WindowOfTwoRPixelsAndMeanRule)
{
    // One row, impulse at x = 4, r = 2: the window of output j is j-1..j+2.
    const int w = 8, h = 1;
    std::vector<uint16_t> src(size_t(w) * 3, 0), dst(src.size(), 9), scratch(src.size());
    for (int ch = 0; ch < 3; ++ch)
        src[4 * 3 + ch] = 65280;
    ASSERT_EQ(MP_calcPrecalcSmoothBlur(2, 1, src.data(), dst.data(), scratch.data(), w, h), MP_SUCCESS);
    // 65280 / 256 * (65536 / 4) >> 8 = 16320, both halves (the single row repeats).
    const uint16_t expected[w] = {0, 0, 16320, 16320, 16320, 16320, 0, 0};
    for (int x = 0; x < w; ++x)
        for (int ch = 0; ch < 3; ++ch)
            EXPECT_EQ(dst[size_t(x) * 3 + ch], expected[x]) << x;
}

TEST(PreSmoothBlur, FlatImagesAndRadiusLimits)
{
    const int w = 9, h = 5;
    std::vector<uint16_t> src(size_t(w) * h * 3, 65535), dst(src.size()), scratch(src.size());
    // r = 1: 2 * 65535 / 256 = 511, * 32768 >> 8 = 65408 in both halves.
    ASSERT_EQ(MP_calcPrecalcSmoothBlur(1, 1, src.data(), dst.data(), scratch.data(), w, h), MP_SUCCESS);
    for (uint16_t v : dst)
        ASSERT_EQ(v, 65408);

    // Radius below the iteration count: nothing to blur, the result is the source.
    std::vector<uint16_t> noise = noiseImage(w, h, 3), out(noise.size(), 1);
    ASSERT_EQ(MP_calcPrecalcSmoothBlur(2, 3, noise.data(), out.data(), scratch.data(), w, h), MP_SUCCESS);
    EXPECT_EQ(out, noise);
    // A one-pixel-wide image limits the radius to 0.
    std::vector<uint16_t> column = noiseImage(1, 6, 4), colOut(column.size(), 1), colScratch(column.size());
    ASSERT_EQ(MP_calcPrecalcSmoothBlur(5, 1, column.data(), colOut.data(), colScratch.data(), 1, 6), MP_SUCCESS);
    EXPECT_EQ(colOut, column);
}

TEST(PreSmoothBlur, IterationsInPlaceAndThreadCount)
{
    const int w = 37, h = 29;
    const std::vector<uint16_t> src = noiseImage(w, h, 11);
    std::vector<uint16_t> scratch(src.size());
    std::vector<uint16_t> ref(src.size());
    {
        ThreadCountGuard g(1);
        ASSERT_EQ(MP_calcPrecalcSmoothBlur(6, 2, src.data(), ref.data(), scratch.data(), w, h), MP_SUCCESS);
    }
    // Two iterations of r = 3 equal two single iterations of radius 3.
    std::vector<uint16_t> twice = src;
    ASSERT_EQ(MP_calcPrecalcSmoothBlur(3, 1, twice.data(), twice.data(), scratch.data(), w, h), MP_SUCCESS);
    ASSERT_EQ(MP_calcPrecalcSmoothBlur(3, 1, twice.data(), twice.data(), scratch.data(), w, h), MP_SUCCESS);
    EXPECT_EQ(twice, ref);

    ThreadCountGuard g(8);
    std::vector<uint16_t> inPlace = src;
    ASSERT_EQ(MP_calcPrecalcSmoothBlur(6, 2, inPlace.data(), inPlace.data(), scratch.data(), w, h), MP_SUCCESS);
    EXPECT_EQ(inPlace, ref);
}

// ---- Pre-smoothing --------------------------------------------------------------------------

TEST(PreSmooth, FlagsZeroWritesNothing)
{
    PreSmoothFlagsGuard flags(0);
    const std::vector<uint16_t> src = noiseImage(4, 3, 1);
    std::vector<uint16_t> dst(src.size(), 4242);
    EXPECT_EQ(MP_calcPrecalcSmooth(0.25f, src.data(), dst.data(), 4, 3, 6, 6), MP_SUCCESS);
    for (uint16_t v : dst)
        EXPECT_EQ(v, 4242);
}

TEST(PreSmooth, ChannelNormalisation)
{
    struct Case
    {
        int flags;
        uint16_t in[3];
        uint16_t out[3];
    };
    const Case cases[] = {
        // c = v / 65535 + 0.001; out = c^k * 32767 / (r^k + g^k + b^k)
        {0x100, {65535, 0, 0}, {32701, 32, 32}},
        {0x100, {1000, 1000, 1000}, {10922, 10922, 10922}},
        {0x200, {65535, 65535, 0}, {16383, 16383, 0}},
        {0x300, {65535, 65535, 0}, {16383, 16383, 0}},  // several powers: the highest one's result
        {0x800, {0, 0, 0}, {10922, 10922, 10922}},
    };
    for (const auto &c : cases) {
        PreSmoothFlagsGuard flags(c.flags);
        std::vector<uint16_t> src = {c.in[0], c.in[1], c.in[2], c.in[0], c.in[1], c.in[2]};
        std::vector<uint16_t> dst(6, 1);
        ASSERT_EQ(MP_calcPrecalcSmooth(0.25f, src.data(), dst.data(), 2, 1, 6, 6), MP_SUCCESS);
        for (int ch = 0; ch < 3; ++ch) {
            EXPECT_EQ(dst[size_t(ch)], c.out[ch]) << std::hex << c.flags << " channel " << ch;
            EXPECT_EQ(dst[size_t(3 + ch)], c.out[ch]);
        }
    }
}

TEST(PreSmooth, StrengthBitsSmoothTheWeights)
{
    // Left half red, right half blue: the normalised weights step at the
    // middle and the smoothing softens the step; flat regions stay flat.
    const int w = 40, h = 12;
    std::vector<uint16_t> src(size_t(w) * h * 3, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            src[(size_t(y) * w + x) * 3 + (x < w / 2 ? 0 : 2)] = 65535;
    std::vector<uint16_t> normalised(src.size()), smoothed(src.size());
    {
        PreSmoothFlagsGuard flags(0x100);
        ASSERT_EQ(MP_calcPrecalcSmooth(1.0f, src.data(), normalised.data(), w, h, 6, 6), MP_SUCCESS);
    }
    {
        // Strength 0.1 of the short side 12 with slider 1: radius 1.
        PreSmoothFlagsGuard flags(0x100 | 0x8000);
        ASSERT_EQ(MP_calcPrecalcSmooth(1.0f, src.data(), smoothed.data(), w, h, 6, 6), MP_SUCCESS);
    }
    std::vector<uint16_t> expected = normalised, scratch(src.size());
    ASSERT_EQ(MP_calcPrecalcSmoothBlur(1, 1, normalised.data(), expected.data(), scratch.data(), w, h),
              MP_SUCCESS);
    EXPECT_EQ(smoothed, expected);
    EXPECT_NE(smoothed, normalised);

}

namespace {

// A real photograph as RGB48 (8-bit samples << 8), or empty when it is not
// there. The folder the test program was built with, unless the environment
// names another.
std::vector<uint16_t> loadPhoto(const char *relative, int *w, int *h)
{
    const QByteArray dir = qEnvironmentVariableIsSet("TV_TESTDATA_DIR") ? qgetenv("TV_TESTDATA_DIR")
                                                                         : QByteArray(TV_TESTDATA_DIR);
    FIBITMAP *bmp = FreeImage_Load(FIF_JPEG, (dir + "/" + relative).constData(), 0);
    FIBITMAP *b24 = bmp ? FreeImage_ConvertTo24Bits(bmp) : nullptr;
    if (bmp)
        FreeImage_Unload(bmp);
    if (!b24)
        return {};
    *w = int(FreeImage_GetWidth(b24));
    *h = int(FreeImage_GetHeight(b24));
    std::vector<uint16_t> rgb(size_t(*w) * size_t(*h) * 3);
    MP_MT_ConvertFreeImageBitmapToRGB48(*w, *h, b24, int(FreeImage_GetPitch(b24)), rgb.data());
    FreeImage_Unload(b24);
    return rgb;
}

std::vector<uint16_t> preSmoothed(int flags, const std::vector<uint16_t> &src, int w, int h)
{
    PreSmoothFlagsGuard guard(flags);
    std::vector<uint16_t> out(src.size());
    EXPECT_EQ(MP_calcPrecalcSmooth(1.0f, src.data(), out.data(), w, h, 6, 6), MP_SUCCESS) << std::hex << flags;
    return out;
}

// Mean absolute difference of two weight images over the marked pixels.
double meanDifference(const std::vector<uint16_t> &a, const std::vector<uint16_t> &b, const std::vector<char> &mark)
{
    double sum = 0.0;
    size_t n = 0;
    for (size_t i = 0; i < mark.size(); ++i)
        if (mark[i]) {
            for (int ch = 0; ch < 3; ++ch)
                sum += std::abs(int(a[i * 3 + ch]) - int(b[i * 3 + ch]));
            n += 3;
        }
    return n ? sum / double(n) : 0.0;
}

// Mean absolute difference of each marked pixel to its right neighbour: how
// rough the weights are there.
double roughness(const std::vector<uint16_t> &img, int w, const std::vector<char> &mark)
{
    double sum = 0.0;
    size_t n = 0;
    for (size_t i = 0; i < mark.size(); ++i)
        if (mark[i] && int(i % size_t(w)) < w - 1) {
            for (int ch = 0; ch < 3; ++ch)
                sum += std::abs(int(img[i * 3 + ch]) - int(img[(i + 1) * 3 + ch]));
            n += 3;
        }
    return n ? sum / double(n) : 0.0;
}

} // namespace

TEST(PreSmooth, TheDetailGuidedSmoothingFollowsTheEdgesOfAPhoto)
{
    int w = 0, h = 0;
    std::vector<uint16_t> photo = loadPhoto("brackets/Flowers/Flowers2.jpg", &w, &h);
    if (photo.empty())
        GTEST_SKIP() << "the test photograph is not there";
    // A little sensor-like noise, so that the flat areas have something to lose.
    unsigned seed = 12345u;
    for (uint16_t &v : photo) {
        seed = seed * 1103515245u + 12345u;
        v = uint16_t(std::clamp(int(v) + int((seed >> 16) % 2049u) - 1024, 0, 65535));
    }

    // The weights as normalised, blurred all over, and blurred where the
    // photo is flat (strength 0.05 and detail radius 0.025 of the short side).
    const std::vector<uint16_t> normalised = preSmoothed(0x100, photo, w, h);
    const std::vector<uint16_t> plain = preSmoothed(0x100 | 0x2000, photo, w, h);
    const std::vector<uint16_t> guided = preSmoothed(0x100 | 0x2000 | 0x10000, photo, w, h);
    ASSERT_NE(guided, plain);

    // Edge pixels: the strongest tenth of the luminance steps; flat pixels:
    // the weakest half.
    const size_t pixels = size_t(w) * size_t(h);
    std::vector<int> step(pixels, 0);
    for (int y = 0; y + 1 < h; ++y)
        for (int x = 0; x + 1 < w; ++x) {
            const size_t i = size_t(y) * w + x;
            auto lum = [&](size_t k) { return int(photo[k * 3]) + int(photo[k * 3 + 1]) + int(photo[k * 3 + 2]); };
            step[i] = std::abs(lum(i + 1) - lum(i)) + std::abs(lum(i + size_t(w)) - lum(i));
        }
    std::vector<int> sorted = step;
    std::sort(sorted.begin(), sorted.end());
    const int edgeFrom = sorted[pixels * 9 / 10];
    const int flatTo = sorted[pixels / 2];
    std::vector<char> edge(pixels), flat(pixels);
    for (size_t i = 0; i < pixels; ++i) {
        edge[i] = step[i] >= edgeFrom;
        flat[i] = step[i] <= flatTo;
    }

    // At the edges the guided weights stay clearly closer to the unsmoothed
    // ones than the plain blur does (about 0.6 of its change here: the detail
    // plane is itself blurred, so an edge's surroundings share its weight);
    // in the flat areas most of the roughness goes (about 0.12 is left).
    const double edgeGuided = meanDifference(guided, normalised, edge);
    const double edgePlain = meanDifference(plain, normalised, edge);
    const double flatGuided = roughness(guided, w, flat);
    const double flatPlain = roughness(plain, w, flat);
    const double flatBefore = roughness(normalised, w, flat);
    std::printf("edges: change %.1f guided, %.1f plain; flat roughness %.1f before, %.1f guided, %.1f plain; "
                "guided vs plain %.1f on average\n",
                edgeGuided, edgePlain, flatBefore, flatGuided, flatPlain,
                meanDifference(guided, plain, std::vector<char>(pixels, 1)));
    EXPECT_LT(edgeGuided, 0.75 * edgePlain);
    EXPECT_LT(flatGuided, 0.25 * flatBefore);
}
