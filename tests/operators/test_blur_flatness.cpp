// The operators that soften through the engine's box blur keep a flat
// picture flat: a blur of a flat area is the area itself, so nothing may
// drift darker with the radius or the number of passes. (Operators that
// change a flat picture by design, such as NeonLight's darkening or the
// masks' luminance weights, are left to their own tests.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "operators/detail/gauss_smooth.h"
#include "operators/detail/gradient_sharpen.h"
#include "operators/detail/grain.h"
#include "tests/operators/operator_test_support.h"
#include "tests/operators/sweep_controls.h"

namespace {

struct BlurUser
{
    const char *kernel;
    const char *what;
    std::function<void(Params &)> controls;  // applied to the catalogue defaults
    // Pixels this far from a border are checked (a window reaching over a
    // border sees what the operator puts there).
    int margin;
    // Grain adds zero-mean noise: its mean level is checked, not every pixel.
    bool meanOnly;
};

const std::vector<BlurUser> &blurUsers()
{
    static const std::vector<BlurUser> users = {
        {"MP_calcPixelGaussSmooth", "largest radius", [](Params &p) { p.p[kGaussSmoothRowRadius][0] = 1.0f; }, 0,
         false},
        {"MP_calcPixelGaussSmooth", "middle radius", [](Params &p) { p.p[kGaussSmoothRowRadius][0] = 0.4f; }, 0,
         false},
        {"MP_calcPixelGradientSharpen", "defaults", [](Params &) {}, 0, false},
        {"MP_calcPixelAddGrain", "defaults", [](Params &) {}, 0, true},
        {"MP_calcPixelAddGrain", "soft grain",
         [](Params &p) { p.p[kAddGrainRowSmoothing][0] = 1.0f; }, 0, true},
        {"MP_calcPixelMaskHDLumSharpen", "defaults", [](Params &) {}, 0, false},
        {"MP_calcPixelFlattenLuminance", "defaults", [](Params &) {}, 0, false},
        {"MP_calcPixelPointilize", "defaults", [](Params &) {}, 0, false},
    };
    return users;
}

class BlurFlatness : public ::testing::TestWithParam<size_t>
{
protected:
    static void SetUpTestSuite()
    {
        MP_UI_Init("", 8);
        sweep::installSyntheticGrain();
    }
    optest::KernelFixture fixture{8};
};

TEST_P(BlurFlatness, FlatPictureStaysFlat)
{
    const BlurUser &u = blurUsers()[GetParam()];
    const int w = 160, h = 120;
    for (int level : {1000, 32768, 40000, 65535}) {
        SCOPED_TRACE(testing::Message() << u.kernel << " " << u.what << " level " << level);
        const std::vector<uint16_t> src(size_t(w) * h * 3, uint16_t(level));
        Params p = sweep::controls(u.kernel, 0, w, h);
        u.controls(p);
        std::vector<uint16_t> in = src, out = src;
        MP_SetRandomSeed(0x7F3DCB49);
        ASSERT_EQ(optest::run(u.kernel, w, h, in.data(), out.data(), &p), 0);
        if (u.meanOnly) {
            // Noise on white can only go down: the mean of clipped grain is lower.
            if (level == 65535)
                continue;
            double sum = 0.0;
            for (uint16_t v : out)
                sum += v;
            EXPECT_NEAR(sum / double(out.size()), double(level), 1.0);
            continue;
        }
        int lo = 65535, hi = 0;
        for (int y = u.margin; y < h - u.margin; ++y)
            for (int x = u.margin; x < w - u.margin; ++x)
                for (int c = 0; c < 3; ++c) {
                    const int v = out[(size_t(y) * w + x) * 3 + c];
                    lo = std::min(lo, v);
                    hi = std::max(hi, v);
                }
        EXPECT_GE(lo, level - 1);
        EXPECT_LE(hi, level + 1);
    }
}

std::string userName(const testing::TestParamInfo<size_t> &info)
{
    std::string n = std::string(blurUsers()[info.param].kernel).substr(12) + "_" + blurUsers()[info.param].what;
    for (char &c : n)
        if (!isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return n;
}

INSTANTIATE_TEST_SUITE_P(Users, BlurFlatness, ::testing::Range(size_t(0), blurUsers().size()), userName);

} // namespace
