// Grain operators: the hashed noise, the seed rule between the three
// operators, the edge cases of the fractal and analog grain, the mask curve.
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "operators/detail/grain.h"
#include "engine/engine_init.h"
#include "tests/operators/operator_test_support.h"
#include "tests/operators/sweep_controls.h"

namespace {

// Checks the grain kernels by running each one by name on small 16-bit images and comparing whole
// outputs exactly. The kernel tests build a parameter record from control set 0, change it where
// needed and hand it to the driver, mostly through run(). The engine's random seed and texture
// slots outlive a single run, so the order of calls within a test matters. SetUp reinstalls the
// grain textures before each test, while a test that depends on the seed sets it itself.
class GrainTest : public ::testing::Test
{
protected:
    // The engine's shared tables (exp, spline helpers) come from its start-up.
    static void SetUpTestSuite()
    {
        MP_UI_Init("", 4);
        MP_UI_SetDebugOutput(0);
    }
    void SetUp() override { sweep::installSyntheticGrain(); }

    // Without a status pointer the run must return 0; with one, the caller judges the result. The
    // target starts at zero, so a driver that writes nothing is recognisable. The change hook is a
    // plain function pointer, so only lambdas without captures fit.
    std::vector<uint16_t> run(const char *kernel, const std::vector<uint16_t> &src, int w, int h,
                              void (*change)(Params &) = nullptr, int *status = nullptr)
    {
        Params p = sweep::controls(kernel, 0, w, h);
        if (change)
            change(p);
        std::vector<uint16_t> in = src, out(src.size(), 0);
        const int s = optest::runDriver(kernel, w, h, in.data(), out.data(), &p);
        if (status)
            *status = s;
        else
            EXPECT_EQ(s, 0);
        return out;
    }

    optest::KernelFixture m_fixture{4};
};

TEST_F(GrainTest, AddGrainNoiseAtAmountZeroIsMinusOneOrZero)
{
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const int n = MP_AddGrainNoise(x, y, 1, 0x7F3DCB49u);
            ASSERT_TRUE(n == -1 || n == 0) << n;
        }
    // Large coordinates wrap in 32 bits instead of overflowing.
    const int n = MP_AddGrainNoise(46000, 46000, 32767, 0xFFFFFFFFu);
    // The range is half-open: minus the amount may occur, plus the amount may not, just as amount
    // 1 above gives -1 or 0.
    EXPECT_GE(n, -32767);
    EXPECT_LT(n, 32767);
}

TEST_F(GrainTest, AddGrainFollowsTheSeedTheOtherGrainsLeave)
{
    const int w = 61, h = 43;
    const std::vector<uint16_t> img = optest::randomImage(w, h, 17u);
    MP_SetRandomSeed(0x7F3DCB49);
    const std::vector<uint16_t> a = run("MP_calcPixelAddGrain", img, w, h);
    const std::vector<uint16_t> b = run("MP_calcPixelAddGrain", img, w, h);
    EXPECT_TRUE(a == b) << "AddGrain leaves the seed as it found it";
    EXPECT_TRUE(a != img);

    // Here draws is how many MP_Random() calls lead from seed 0x12345678 to the seed the kernel
    // leaves behind at this image size.
    const struct { const char *kernel; int draws; } cases[] = {{"MP_calcPixelFractalGrain", 17367},
                                                               {"MP_calcPixelAnalogGrain", 14}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kernel);
        run(c.kernel, img, w, h);
        // AddGrain serves as a probe, since its output depends on the current seed. The analog
        // case starts from whatever the fractal case left, yet must match 14 draws from the fixed
        // seed, so earlier seeds have no influence.
        const std::vector<uint16_t> after = run("MP_calcPixelAddGrain", img, w, h);
        MP_SetRandomSeed(0x12345678);
        for (int i = 0; i < c.draws; ++i)
            MP_Random();
        EXPECT_TRUE(after == run("MP_calcPixelAddGrain", img, w, h));
    }
}

TEST_F(GrainTest, FractalGrainNeedsSixteenPixels)
{
    // One short side is enough: width 15 stops the grain although the height is 40.
    const std::vector<uint16_t> img = optest::randomImage(15, 40, 3u);
    EXPECT_TRUE(run("MP_calcPixelFractalGrain", img, 15, 40) == img) << "no level runs: no grain";
    // "Iterationen" 0: one full-size level.
    const std::vector<uint16_t> big = optest::randomImage(16, 16, 4u);
    EXPECT_TRUE(run("MP_calcPixelFractalGrain", big, 16, 16, [](Params &p) {
                    p.p[kFractalGrainRowIterations][0] = 0.0f;
                }) != big);
}

TEST_F(GrainTest, AnalogGrainTintAndMissingTexture)
{
    const int w = 33, h = 21;
    const std::vector<uint16_t> grey = optest::imageOf({{30000, 30000, 30000}}, w, h);
    const std::vector<uint16_t> white = run("MP_calcPixelAnalogGrain", grey, w, h);
    EXPECT_TRUE(white != grey);
    for (size_t i = 0; i < white.size(); i += 3) {
        ASSERT_EQ(white[i], white[i + 1]) << "the white tint adds one grain to every channel";
        ASSERT_EQ(white[i], white[i + 2]);
    }
    const std::vector<uint16_t> halfGrey = run("MP_calcPixelAnalogGrain", grey, w, h, [](Params &p) {
        // Entries 2 to 4 hold the tint's channels; equal values of 0.5 must give the same bytes as
        // the default tint.
        for (int k = 2; k <= 4; ++k)
            p.p[kAnalogGrainRowTint][k] = 0.5f;
    });
    EXPECT_TRUE(halfGrey == white) << "a grey tint is scaled to white";

    // 1 x 1 and a few pixels wrap with a true modulo.
    const std::vector<uint16_t> one = optest::imageOf({{100, 200, 300}}, 1, 1);
    run("MP_calcPixelAnalogGrain", one, 1, 1);

    // No texture in the slot: -1, target untouched.
    const int slot = MP_GRAIN_TEXTURE_FIRST;
    MP_UI_FreeTexture(slot);
    int status = 0;
    const std::vector<uint16_t> out = run("MP_calcPixelAnalogGrain", grey, w, h, nullptr, &status);
    EXPECT_EQ(status, -1);
    EXPECT_TRUE(out == std::vector<uint16_t>(grey.size(), 0));
    // SetUp covers only this fixture, so the freed slot is refilled for whatever runs afterwards.
    sweep::installSyntheticGrain();
}

TEST_F(GrainTest, ZeroMaskCurveLeavesTheImage)
{
    const int w = 29, h = 19;
    const std::vector<uint16_t> img = optest::randomImage(w, h, 8u);
    const struct { const char *kernel; int row; } cases[] = {{"MP_calcPixelAddGrain", kAddGrainRowMask},
                                                             {"MP_calcPixelFractalGrain", kFractalGrainRowMask},
                                                             {"MP_calcPixelAnalogGrain", kAnalogGrainRowMask}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kernel);
        // Built by hand because the row varies per case and run()'s hook cannot capture it.
        Params p = sweep::controls(c.kernel, 0, w, h);
        // The curve row holds six points as pairs, so the odd entries 1, 3 up to 11 are the
        // heights set to zero.
        for (int k = 0; k < 6; ++k)
            p.p[c.row][2 * k + 1] = 0.0f;
        std::vector<uint16_t> in = img, out(img.size());
        ASSERT_EQ(optest::runDriver(c.kernel, w, h, in.data(), out.data(), &p), 0);
        EXPECT_TRUE(out == img);
    }
}

} // namespace
