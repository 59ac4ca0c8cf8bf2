// The generated pictures: the Mandelbrot set (view, escape colouring, plain
// path ignores the source, the picker's picture) and the C64 colours
// (palette match, block layout, stored levels).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "dispatch/kernel_table.h"
#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "engine/lookup_tables.h"
#include "engine/pixel_math.h"
#include "operators/artistic/generated_pictures.h"
#include "tests/operators/operator_test_support.h"
#include "tests/operators/tone_run_checks.h"
#include "tests/support/catalogue_defaults.h"

namespace {

const char *const kMandel = "MP_calcPixelMandelbrot";
const char *const kC64 = "MP_calcPixelC64";

// Fills a fresh record from the catalogue entry of that name. A missing entry fails the test
// through EXPECT but does not stop it, so the caller then goes on with the bare record.
Params defaultsOf(const char *kernel, int w, int h)
{
    Params p = optest::makeRecord(w, h);
    const std::vector<catalogue::Entry> entries = catalogue::load();
    const catalogue::Entry *e = catalogue::find(entries, kernel);
    EXPECT_NE(e, nullptr) << kernel;
    if (e)
        catalogue::fillDefaults(*e, &p);
    return p;
}

// Source and settings come in by value, so whatever the driver does to them stays here and a
// caller can reuse its own for the next run. The output is prefilled with 0xABCD, which lets a
// test see that the kernel wrote to it.
std::vector<uint16_t> runOn(const char *kernel, std::vector<uint16_t> src, int w, int h, Params p)
{
    std::vector<uint16_t> out(src.size(), 0xABCD);
    EXPECT_EQ(0, optest::runDriver(kernel, w, h, src.data(), out.data(), &p));
    return out;
}

class GeneratedPictures : public ::testing::Test
{
protected:
    // gtest builds a new test object for each test, so every test starts with its own kernel
    // fixture.
    optest::KernelFixture fixture{4};
};

TEST_F(GeneratedPictures, MandelbrotPlainPathIgnoresTheSourceAndColoursByEscapeStep)
{
    const int w = 66, h = 53;
    const Params p = defaultsOf(kMandel, w, h);
    // Same settings, once over noise and once over black: equal results show that no source sample
    // reaches the picture.
    const std::vector<uint16_t> a = runOn(kMandel, optest::randomImage(w, h, 3), w, h, p);
    const std::vector<uint16_t> b = runOn(kMandel, std::vector<uint16_t>(size_t(w) * h * 3, 0), w, h, p);
    EXPECT_EQ(a, b);

    // Column 0 is c_re = -2.3: escaped after one step. The tint 0.5/0.7/0.7
    // (+0.001) normalised to its largest channel; brightness 1 - (1/256 + 0.5).
    const float tint[3] = {0.501f / 0.701f, 1.0f, 1.0f};
    // 1/256 is 0.00390625, so v is 0.49609375. Red is scaled by 0.501 / 0.701, about 0.715. The
    // comparison is exact, so the expectation has to stay in float like the values above.
    const float v = 1.0f - (0.00390625f + 0.5f);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(a[k], MP_ToU16(v * tint[k])) << k;
    // c = -0.5 + 0i lies inside the set: black. x = (c_re + 2.3) / (3.3 / w).
    const int x = int(std::lround(1.8 * w / 3.3));
    int axis = -1;
    for (int y = 0; y < h; ++y) {
        const float dy = 2.6f / float(h);
        if (std::fabs(float(y) * dy - 1.3f) < dy * 0.5f)
            axis = y;
    }
    // Must stop the test here: a row of -1 cast to size_t would index far outside the picture.
    ASSERT_GE(axis, 0);
    const size_t i = (size_t(axis) * w + x) * 3;
    EXPECT_EQ(a[i], 0);
    EXPECT_EQ(a[i + 1], 0);
    EXPECT_EQ(a[i + 2], 0);
}

TEST_F(GeneratedPictures, MandelbrotExtremeIterationAndZoomPresetsStayBounded)
{
    const int w = 9, h = 7;
    for (float v : {-1.0f, 2.0f, 1e30f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(v);
        Params p = defaultsOf(kMandel, w, h);
        for (int r = 0; r < 5; ++r)
            for (int k = 0; k < 5; ++k)
                p.p[r][k] = v;
        // Has to follow the loop, which writes v into rows 0 to 4 and would overwrite a combo row
        // among them.
        tonetest::setCombo(p, kMandelRowCombo, 0.0f, 100.0f);
        const std::vector<uint16_t> out = runOn(kMandel, optest::randomImage(w, h, 5), w, h, p);
        // Together with the status check in runOn this asks only that the run ends and writes its
        // first sample; the colours are not compared.
        EXPECT_NE(out[0], 0xABCD);
    }
}

TEST_F(GeneratedPictures, PickerPictureIsTheMandelbrotAtItsDefaults)
{
    MP_UI_Init("", 2);
    MP_InstallKernelTable();
    const int n = MP_MANDELBROT_SIZE;
    // A black source will do, since the plain path ignores it. The comparison below reads n * n *
    // 3 samples from MP_mandelbrotImage, so that buffer must hold at least as many.
    const std::vector<uint16_t> want = runOn(kMandel, std::vector<uint16_t>(size_t(n) * n * 3, 0), n, n,
                                             defaultsOf(kMandel, n, n));
    EXPECT_TRUE(std::equal(want.begin(), want.end(), MP_mandelbrotImage));
    MP_UI_ReleaseAll();
    MP_InstallKernelTable();
}

TEST_F(GeneratedPictures, C64PicksTheNearestPaletteEntryPerBlock)
{
    struct Case
    {
        uint16_t in;
        // 255 * 256 - 1 = 65279 and 108 * 256 - 1 = 27647; for black the formula would give -1,
        // and 0 is expected. The middle case is a close one: 128 is 20 away from 108 and 21 away
        // from 149.
        uint16_t out;  // v * 256 - 1 of the chosen entry
    } cases[] = {
        {65535, 65279},  // white, entry 1
        {32768, 27647},  // mean 128: entry 12 (108), not 15 (149)
        {0, 0},          // black
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.in);
        const int w = 8, h = 5;
        Params p = defaultsOf(kC64, w, h);
        const std::vector<uint16_t> out = runOn(kC64, std::vector<uint16_t>(size_t(w) * h * 3, c.in), w, h, p);
        for (uint16_t v : out)
            ASSERT_EQ(v, c.out);
    }
}

TEST_F(GeneratedPictures, C64BlocksAreTwiceAsWideAsHigh)
{
    // 7 px wide, d = 3: blocks of columns 0-5 and 6. Column 6 alone is black,
    // columns 0-5 white: neither mixes with the other.
    const int w = 7, h = 4;
    std::vector<uint16_t> src(size_t(w) * h * 3, 65535);
    for (int y = 0; y < h; ++y)
        for (int k = 0; k < 3; ++k)
            src[(size_t(y) * w + 6) * 3 + k] = 0;
    // Row 3 (the second band) of columns 0-5 mid grey: only that band changes.
    for (int x = 0; x < 6; ++x)
        for (int k = 0; k < 3; ++k)
            src[(size_t(3) * w + x) * 3 + k] = 32768;
    Params p = defaultsOf(kC64, w, h);
    const std::vector<uint16_t> out = runOn(kC64, src, w, h, p);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Only the first channel is compared, which is enough because all three expected
            // colours are grey. Row 3 is a band of its own, cut to one row by the picture's
            // height.
            const uint16_t want = x == 6 ? 0 : (y < 3 ? 65279 : 27647);
            EXPECT_EQ(out[(size_t(y) * w + x) * 3], want) << x << "," << y;
        }
    // In place: the same result.
    std::vector<uint16_t> inplace = src;
    // runOn worked on a copy of p, so this run starts from the same settings.
    ASSERT_EQ(0, optest::runDriver(kC64, w, h, inplace.data(), inplace.data(), &p));
    EXPECT_EQ(inplace, out);
}

TEST_F(GeneratedPictures, C64RasterPresetsOutsideTheRangeEnd)
{
    const int w = 13, h = 11;
    for (float v : {-1.0f, 0.0f, 2.0f, 1e30f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(v);
        Params p = defaultsOf(kC64, w, h);
        // Only the raster value is replaced; the other rows keep their defaults, so a failure
        // points at the block size derived from it.
        p.p[kC64RowRaster][0] = v;
        const std::vector<uint16_t> out = runOn(kC64, optest::randomImage(w, h, 9), w, h, p);
        EXPECT_NE(out[0], 0xABCD);
    }
}

} // namespace
