// Every kernel of the dispatch table, by name through the CPU dispatcher:
// odd and tiny sizes, the band boundary 64 T + 1, a large image; status 0;
// 1 and 8 threads give the same bytes, and so does a run in place. Kernels
// join as their rows are added.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "dispatch/kernel_table.h"
#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "engine/kernel_dispatcher.h"
#include "engine/kernel_footprint.h"
#include "engine/kernel_properties.h"
#include "tests/operators/operator_test_support.h"
#include "tests/operators/overlay_textures.h"
#include "tests/operators/sweep_controls.h"

namespace {

// The large size of the thread and in-place comparison: a megapixel-class
// image normally; a smaller one under AddressSanitizer, where each case
// would otherwise take minutes. The band boundary has its own size.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kLargeWidth = 203, kLargeHeight = 151;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int kLargeWidth = 203, kLargeHeight = 151;
#else
constexpr int kLargeWidth = 1001, kLargeHeight = 701;
#endif
#else
constexpr int kLargeWidth = 1001, kLargeHeight = 701;
#endif

std::vector<std::string> registeredKernels()
{
    MP_InstallKernelTable();
    int count = 0;
    const MP_KernelTableRow *rows = MP_GetKernelTable(&count);
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back(rows[i].name);
    return names;
}

class KernelSweep : public ::testing::TestWithParam<std::string>
{
protected:
    static void SetUpTestSuite()
    {
        MP_UI_Init("", 8);
        MP_InstallKernelTable();
        sweep::installSyntheticGrain();
        overlaytest::installSyntheticOverlays();
        sweep::installSyntheticFog();
        sweep::installSyntheticApertures();
        sweep::installSyntheticParticles();
        sweep::installSyntheticPaintingTextures();
        sweep::installSyntheticOverlays();
    }
    void TearDown() override { MP_SetThreadCountInternal(8); }

    // Runs the kernel on a fresh random image; false when the controls are
    // neutral and the run-kernel entry would skip it. The target starts as a
    // copy of the source (a few operators take their input from the target),
    // or is the source itself when inPlace is set.
    bool runOnce(int set, int w, int h, int threads, bool inPlace, std::vector<uint16_t> *out, int *status)
    {
        MP_SetThreadCountInternal(threads);
        Params p = sweep::controls(GetParam(), set, w, h);
        if (MP_UI_KernelHasEffect(GetParam().c_str(), &p) == 0)
            return false;
        std::vector<uint16_t> src = optest::randomImage(w, h, 2024u + set);
        *out = src;
        *status = optest::run(GetParam().c_str(), w, h, inPlace ? out->data() : src.data(), out->data(), &p);
        return true;
    }
};

TEST_P(KernelSweep, RunsAtEverySize)
{
    const int t = MP_UI_GetThreadCount();
    const struct { int w, h; } sizes[] = {{1, 1}, {2, 3}, {1, 97}, {97, 1}, {5, 64 * t + 1}, {3, 65}};
    int ran = 0;
    for (int set = 0; set < sweep::kControlSets; ++set) {
        for (const auto &sz : sizes) {
            SCOPED_TRACE(testing::Message() << "set " << set << " " << sz.w << "x" << sz.h);
            std::vector<uint16_t> out;
            int status = -99;
            if (!runOnce(set, sz.w, sz.h, t, false, &out, &status))
                continue;
            ++ran;
            EXPECT_EQ(status, sweep::expectedStatus(GetParam(), sz.w, sz.h));
        }
    }
    if (ran == 0)
        GTEST_SKIP() << "every control set is neutral for " << GetParam();
}

// One thread, eight threads and eight threads in place (source = target)
// give the same bytes, at odd sizes, a single row or column and the band
// boundary; also with off-centre sliders and bent curves.
TEST_P(KernelSweep, ThreadCountAndInPlaceDoNotChangeTheResult)
{
    const struct { int w, h; } sizes[] = {{kLargeWidth, kLargeHeight}, {7, 64 * 8 + 1}, {2, 3}, {1, 41}, {41, 1}};
    int ran = 0;
    for (int set = 0; set < sweep::kControlSetsWithBent; ++set) {
        for (const auto &sz : sizes) {
            SCOPED_TRACE(testing::Message() << "set " << set << " " << sz.w << "x" << sz.h);
            std::vector<uint16_t> one, eight, inPlace;
            int s1 = -99, s8 = -99, sIn = -99;
            if (!runOnce(set, sz.w, sz.h, 1, false, &one, &s1))
                continue;
            ASSERT_TRUE(runOnce(set, sz.w, sz.h, 8, false, &eight, &s8));
            ++ran;
            EXPECT_EQ(s1, sweep::expectedStatus(GetParam(), sz.w, sz.h));
            EXPECT_EQ(s8, s1);
            EXPECT_TRUE(one == eight) << "1 and 8 threads differ";
            if (!sweep::inPlaceAllowed(GetParam()))
                continue;
            ASSERT_TRUE(runOnce(set, sz.w, sz.h, 8, true, &inPlace, &sIn));
            EXPECT_EQ(sIn, s1);
            EXPECT_TRUE(eight == inPlace) << "separate buffers and in place differ";
        }
    }
    if (ran == 0)
        GTEST_SKIP() << "every control set is neutral for " << GetParam();
}

bool constantPicture(const std::vector<uint16_t> &img)
{
    for (size_t i = 3; i < img.size(); ++i)
        if (img[i] != img[i % 3])
            return false;
    return true;
}

// NaN and infinities in the controls (a damaged preset or project) run as
// the controls' defaults: sliders of the catalogue entry and the preview
// scaling give the bytes of the defaults exactly; with every value of every
// row damaged the picture is never constant where the defaults' is not.
TEST_P(KernelSweep, NonFiniteControlsRunAsTheirDefaults)
{
    const int w = 43, h = 37;
    const float bads[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()};
    const std::vector<uint16_t> src = optest::randomImage(w, h, 4242u);
    MP_SetThreadCountInternal(8);
    auto runWith = [&](Params p, int *status) {
        std::vector<uint16_t> in = src, out = src;
        MP_SetRandomSeed(0x7F3DCB49);  // the grain operators draw from it
        *status = optest::run(GetParam().c_str(), w, h, in.data(), out.data(), &p);
        return out;
    };
    int defaultStatus = -99;
    const std::vector<uint16_t> defaults = runWith(sweep::controls(GetParam(), 0, w, h), &defaultStatus);
    for (float bad : bads) {
        for (sweep::Damage damage : {sweep::Damage::Sliders, sweep::Damage::PreviewScaling,
                                     sweep::Damage::Everything}) {
            SCOPED_TRACE(testing::Message() << "value " << bad << " damage " << int(damage));
            Params p;
            if (!sweep::damaged(GetParam(), damage, bad, w, h, &p))
                continue;
            int status = -99;
            const std::vector<uint16_t> out = runWith(p, &status);
            EXPECT_EQ(status, 0);
            if (damage == sweep::Damage::Everything) {
                EXPECT_FALSE(constantPicture(out) && !constantPicture(defaults)) << "a constant picture";
            } else {
                EXPECT_EQ(status, defaultStatus);
                EXPECT_TRUE(out == defaults) << "differs from the defaults";
            }
        }
    }
}

std::string testName(const testing::TestParamInfo<std::string> &info)
{
    std::string n = info.param;
    const std::string prefix = "MP_calcPixel";
    if (n.compare(0, prefix.size(), prefix) == 0)
        n = n.substr(prefix.size());
    for (char &c : n)
        if (!isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return n;
}

// The areas row a kernel declares is the row its driver prepares its areas
// from. The run-kernel entry counts the areas of the declared row up to the
// last one in use (one area in slot 1 counts as 2); a driver's preparation
// then counts the areas in use of the row it reads: 1 for the declared row,
// 0 for any other. Kernels whose driver prepares no areas keep the entry's 2.
TEST_P(KernelSweep, DriverPreparesTheDeclaredAreasRow)
{
    const int row = MP_UI_GetKernelGeometryIndex(GetParam().c_str());
    if (row < 0)
        GTEST_SKIP() << GetParam() << " declares no areas row";
    constexpr int kW = 17, kH = 13;
    for (int set = 0; set < sweep::kControlSets; ++set) {
        Params p = sweep::controls(GetParam(), set, kW, kH);
        std::fill(std::begin(p.p[row]), std::end(p.p[row]), 0.0f);
        float *area = p.p[row] + 8 * 1;
        area[0] = 1.0f;  // additive
        area[1] = area[2] = 0.5f;
        area[5] = 1.0f;
        area[6] = area[7] = 0.5f;
        if (MP_UI_KernelHasEffect(GetParam().c_str(), &p) == 0)
            continue;
        std::vector<uint16_t> src = optest::randomImage(kW, kH, 77u + set);
        std::vector<uint16_t> dst = src;
        optest::run(GetParam().c_str(), kW, kH, src.data(), dst.data(), &p);
        if (p.geometry_needed == 2)
            GTEST_SKIP() << GetParam() << " prepares no areas";
        EXPECT_EQ(p.geometry_needed, 1) << GetParam() << " prepares another row than " << row;
        return;
    }
    GTEST_SKIP() << "every control set is neutral for " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Registered, KernelSweep, ::testing::ValuesIn(registeredKernels()), testName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(KernelSweep);

} // namespace
