// The two detail-mask operators by kernel name: the masked HD luminance
// denoise as the plain denoise mixed in through the detail mask, the mask
// display and invert thresholds, the masked local contrast on flat images
// (mask 0 keeps the source, a full mask is the plain local contrast at the
// mapped strength), and the failure paths with the target untouched.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/mask_maps.h"
#include "engine/spline_curves.h"
#include "engine/thread_pool.h"
#include "operators/detail/denoise_hd.h"
#include "operators/tone/local_contrast.h"
#include "operators/mask_blend.h"
#include "tests/operators/operator_test_support.h"
#include "tests/operators/tone_run_checks.h"
#include "tests/support/without_threads.h"

namespace {

const char *const kMaskHD = "MP_calcPixelMaskDeNoiseLumHD";
const char *const kMaskLC = "MP_calcPixelMaskLocalContrast";

Params maskHDRecord(int w, int h)
{
    Params p = optest::makeRecord(w, h);
    p.p[kMaskLumHDRowSharpness][0] = 0.6f;
    p.p[kMaskLumHDRowQuality][0] = 0.223f;
    p.p[kMaskLumHDRowDetails][0] = 0.5f;
    p.p[kMaskLumHDRowSmooth][0] = 0.02f;  // 1 px
    p.p[kMaskLumHDRowAddLuminance][0] = 0.5f;
    p.p[kMaskLumHDRowInvert][0] = 1.0f;
    p.p[kMaskLumHDRowShow][0] = 0.0f;
    tonetest::setFlatCurve(p, kMaskLumHDRowMask, 1.0f);
    tonetest::setCombo(p, kMaskLumHDRowCombo, 0.0f, 100.0f);
    return p;
}

// A soft gradient with noise: flat and detailed parts for the mask.
std::vector<uint16_t> noisyGradient(int w, int h)
{
    std::vector<uint16_t> img = optest::randomImage(w, h, 77u);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                uint16_t &v = img[(size_t(y) * w + x) * 3 + c];
                const int noise = (x > w / 2 ? 6000 : 300) * (int(v) - 32768) / 32768;
                v = uint16_t(std::clamp(12000 + 800 * x + 300 * y + 1000 * c + noise, 0, 65535));
            }
    return img;
}

TEST(MaskDeNoiseLumHD, IsTheDenoiseMixedInThroughTheDetailMask)
{
    optest::KernelFixture fixture{4};
    tonetest::ensureEngineTables();
    const int w = 23, h = 17;
    const std::vector<uint16_t> src = noisyGradient(w, h);
    Params p = maskHDRecord(w, h);
    std::vector<uint16_t> out(src.size());
    std::vector<uint16_t> in = src;
    Params run = p;
    ASSERT_EQ(optest::runDriver(kMaskHD, w, h, in.data(), out.data(), &run), 0);

    // The same steps by hand: the plain denoise with the same controls, the
    // mask of the source luminance, the merge with boost 1 + 0.75 * 0.6.
    Params lum = optest::makeRecord(w, h);
    lum.p[kLumHDRowSharpness][0] = p.p[kMaskLumHDRowSharpness][0];
    lum.p[kLumHDRowQuality][0] = p.p[kMaskLumHDRowQuality][0];
    tonetest::setFlatCurve(lum, kLumHDRowMask, 1.0f);
    tonetest::setCombo(lum, kLumHDRowCombo, 0.0f, 100.0f);
    std::vector<uint16_t> effect(src.size()), copy = src;
    ASSERT_EQ(optest::runDriver("MP_calcPixelDeNoiseLumHD", w, h, copy.data(), effect.data(), &lum), 0);
    std::vector<uint16_t> plane(size_t(w) * h), mask(size_t(w) * h);
    Params q = optest::makeRecord(w, h);
    MP_MT_CalcLuminanceMap(src.data(), nullptr, plane.data(), w, h, &q);
    MP_MT_CalcDetailMap(0.5f, 0.0f, 1.0f, true, 4, w, h, plane.data(), mask.data(), &q);
    MP_MT_NormalizeUnsignedShortBuffer(mask.data(), w, h, &q);
    MP_BlurUnsignedShortBuffer(mask.data(), w, h, 1.0f);
    MP_MT_NormalizeUnsignedShortBuffer(mask.data(), w, h, &q);
    MP_MT_InvertUnsignedShortBuffer(mask.data(), w, h, 1, &q);
    std::vector<uint16_t> want(src.size());
    MP_MaskBlendWork blend{w, src.data(), want.data(), effect.data(), mask.data(), 0.6f * 0.75f + 1.0f};
    TaskFuncParams t{};
    t.first = 0;
    t.end = h;
    t.work = &blend;
    MP_calcMaskBlend_Worker(t);
    EXPECT_EQ(out, want);
    EXPECT_NE(out, src);

    // In place gives the same bytes.
    std::vector<uint16_t> inPlace = src;
    run = p;
    ASSERT_EQ(optest::runDriver(kMaskHD, w, h, inPlace.data(), inPlace.data(), &run), 0);
    EXPECT_EQ(inPlace, out);
}

std::vector<uint16_t> runWith(const char *kernel, const std::vector<uint16_t> &src, int w, int h, Params p)
{
    std::vector<uint16_t> in = src, out(src.size(), 0xABCD);
    EXPECT_EQ(optest::runDriver(kernel, w, h, in.data(), out.data(), &p), 0) << kernel;
    return out;
}

bool allGrey(const std::vector<uint16_t> &img)
{
    for (size_t i = 0; i < img.size(); i += 3)
        if (img[i] != img[i + 1] || img[i] != img[i + 2])
            return false;
    return true;
}

TEST(MaskDeNoiseLumHD, DisplayAndInvertThresholds)
{
    optest::KernelFixture fixture{4};
    tonetest::ensureEngineTables();
    const int w = 19, h = 11;
    const std::vector<uint16_t> src = noisyGradient(w, h);
    const Params base = maskHDRecord(w, h);
    auto with = [&](int row, float v) {
        Params p = base;
        p.p[row][0] = v;
        return runWith(kMaskHD, src, w, h, p);
    };
    const std::vector<uint16_t> plain = with(kMaskLumHDRowShow, 0.0f);
    // show = trunc(v * 16384): 2 draws nothing, 16384 only the grey mask.
    EXPECT_EQ(with(kMaskLumHDRowShow, 2.9f / 16384.0f), plain);
    EXPECT_NE(with(kMaskLumHDRowShow, 3.5f / 16384.0f), plain);
    EXPECT_TRUE(allGrey(with(kMaskLumHDRowShow, 1.0f)));
    EXPECT_FALSE(allGrey(plain));
    // Invert is on from 0.6.
    EXPECT_EQ(with(kMaskLumHDRowInvert, 0.59f), with(kMaskLumHDRowInvert, 0.0f));
    EXPECT_EQ(with(kMaskLumHDRowInvert, 0.6f), plain);
    EXPECT_NE(with(kMaskLumHDRowInvert, 0.0f), plain);
}

Params maskLCRecord(int w, int h, float strength, float invert)
{
    Params p = optest::makeRecord(w, h);
    p.cpu_loopstep_mulitplier = 7.0f;
    p.p[kMaskLocalContrastRowRadius][0] = 0.01f;
    p.p[kMaskLocalContrastRowStrength][0] = strength;
    p.p[kMaskLocalContrastRowDetails][0] = 0.5f;
    p.p[kMaskLocalContrastRowSmooth][0] = 0.0f;
    p.p[kMaskLocalContrastRowAddLuminance][0] = 0.5f;
    p.p[kMaskLocalContrastRowInvert][0] = invert;
    p.p[kMaskLocalContrastRowShow][0] = 0.0f;
    tonetest::setFlatCurve(p, kMaskLocalContrastRowMask, 1.0f);
    tonetest::setCombo(p, kMaskLocalContrastRowCombo, 0.0f, 100.0f);
    return p;
}

// The plain local contrast with strength slider 0.25 + k / 5 and a flat
// curve at y.
std::vector<uint16_t> plainLC(const std::vector<uint16_t> &src, int w, int h, float k, float y)
{
    Params p = optest::makeRecord(w, h);
    p.cpu_loopstep_mulitplier = 7.0f;
    p.p[kLocalContrastRowRadius][0] = 0.01f;
    p.p[kLocalContrastRowStrength][0] = k / 5.0f + 0.25f;
    tonetest::setFlatCurve(p, kLocalContrastRowMask, y);
    tonetest::setCombo(p, kLocalContrastRowCombo, 0.0f, 100.0f);
    return runWith("MP_calcPixelLocalContrast", src, w, h, p);
}

TEST(MaskLocalContrast, StrengthOfTheSlider)
{
    const struct
    {
        float slider, strength;
    } cases[] = {{0.25f, 0.0f}, {0.0f, -1.25f}, {1.0f, 15.0f}, {0.4f, 15.0f * std::pow(0.2f, 0.75f)}};
    for (const auto &c : cases)
        EXPECT_NEAR(MP_MaskLocalContrastStrength(c.slider), c.strength, 1e-5f) << c.slider;
}

TEST(MaskLocalContrast, OnAFlatImageTheMaskScalesTheCurveWeight)
{
    optest::KernelFixture fixture{4};
    tonetest::ensureEngineTables();
    const int w = 9, h = 7;
    const std::vector<uint16_t> src = optest::imageOf({{30000, 20000, 10000}}, w, h);
    // A flat image has a flat detail map m (normalising leaves it alone).
    std::vector<uint16_t> lum(size_t(w) * h), map(size_t(w) * h);
    Params q = optest::makeRecord(w, h);
    MP_MT_CalcLuminanceMap(src.data(), nullptr, lum.data(), w, h, &q);
    MP_MT_CalcDetailMap(0.5f, 0.0f, 1.0f, true, 4, w, h, lum.data(), map.data(), &q);
    const float m = float(map[0]) / 65535.0f;
    for (float invert : {0.0f, 0.59f, 0.6f}) {
        const float y = invert >= 0.6f ? 1.0f - m : m;
        const std::vector<uint16_t> got = runWith(kMaskLC, src, w, h, maskLCRecord(w, h, 0.8f, invert));
        const std::vector<uint16_t> want = plainLC(src, w, h, MP_MaskLocalContrastStrength(0.8f), y);
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i)
            ASSERT_NEAR(got[i], want[i], 1) << "invert " << invert << " at " << i;
    }
}

TEST(MaskLocalContrast, DisplayShowsTheGreyMaskAndInPlaceMatches)
{
    optest::KernelFixture fixture{4};
    tonetest::ensureEngineTables();
    const int w = 21, h = 13;
    const std::vector<uint16_t> src = noisyGradient(w, h);
    Params p = maskLCRecord(w, h, 0.7f, 0.0f);
    p.p[kMaskLocalContrastRowSmooth][0] = 0.04f;
    const std::vector<uint16_t> out = runWith(kMaskLC, src, w, h, p);
    EXPECT_NE(out, src);
    std::vector<uint16_t> inPlace = src;
    Params q = p;
    ASSERT_EQ(optest::runDriver(kMaskLC, w, h, inPlace.data(), inPlace.data(), &q), 0);
    EXPECT_EQ(inPlace, out);
    p.p[kMaskLocalContrastRowShow][0] = 1.0f;
    EXPECT_TRUE(allGrey(runWith(kMaskLC, src, w, h, p)));
}

TEST(MaskDetailOperators, BuffersThatCannotBeHadLeaveTheTargetUntouched)
{
    optest::KernelFixture fixture{4};
    tonetest::ensureEngineTables();
    // Terabytes: each driver asks for its buffers before it touches a pixel.
    const int w = 1 << 20, h = 1 << 20;
    for (const char *k : {kMaskHD, kMaskLC}) {
        Params p = k == kMaskHD ? maskHDRecord(4, 4) : maskLCRecord(4, 4, 0.7f, 1.0f);
        std::vector<uint16_t> src(12, 1000), dst(12, 0xABCD);
        EXPECT_EQ(optest::runDriver(k, w, h, src.data(), dst.data(), &p), MP_OUTOFMEMORY) << k;
        EXPECT_EQ(dst, std::vector<uint16_t>(12, 0xABCD)) << k;
    }
}

const char *const kFailedMinMaxChild = "TV_TEST_MASK_LC_FAILED_MIN_MAX";

// The child part of the test below, in a fresh copy of the test program:
// virtual memory limited so that the operator's own mask and copy fit but the
// min-max step's plane does not. (No task runs before that step, so the
// thread pool needs no new thread stacks.) In the same process as other
// tests the limit would not decide what fails: address space they left
// reserved (freed heap, the arenas of worker threads) takes allocations
// without growing the process. Exit codes: 0 passed, 4 not -1, 5 the target
// changed, 6 the address space is limited already, 7 no limit could be set.
[[noreturn]] void runWithFailingMinMaxStep()
{
    optest::KernelFixture fixture{4};
    tonetest::ensureEngineTables();
    const int w = 4096, h = 2048;
    const size_t pixels = size_t(w) * h;
    std::vector<uint16_t> img(pixels * 3, 20000);
    const std::vector<uint16_t> before = img;
    Params p = maskLCRecord(w, h, 0.7f, 1.0f);
    MP_UI_FreeBuffer();

    rlimit saved{};
    unsigned long pages = 0;
    FILE *f = std::fopen("/proc/self/statm", "r");
    const bool read = f && std::fscanf(f, "%lu", &pages) == 1;
    if (f)
        std::fclose(f);
    if (!read || getrlimit(RLIMIT_AS, &saved) != 0)
        _exit(7);
    const size_t now = size_t(pages) * size_t(sysconf(_SC_PAGESIZE));
    // The mask and the copy (8 bytes a pixel) and some slack fit; the min-max
    // plane (2 bytes a pixel) does not.
    rlimit tight = saved;
    tight.rlim_cur = now + pixels * 8 + pixels / 2;
    if (saved.rlim_cur != RLIM_INFINITY && saved.rlim_cur < tight.rlim_cur)
        _exit(6);
    if (setrlimit(RLIMIT_AS, &tight) != 0)
        _exit(7);
    const int status = optest::runDriver(kMaskLC, w, h, img.data(), img.data(), &p);
    setrlimit(RLIMIT_AS, &saved);
    MP_UI_FreeBuffer();
    if (status != MP_OUTOFMEMORY)
        _exit(4);
    _exit(img == before ? 0 : 5);
}

TEST(MaskLocalContrast, FailedMinMaxStepLeavesTheTargetUntouched)
{
    if (without_threads::inChild(kFailedMinMaxChild))
        runWithFailingMinMaxStep();
    const int code = without_threads::rerunCurrentTest(kFailedMinMaxChild);
    ASSERT_GE(code, 0) << "the child hung or crashed: signal " << -code;
    if (code == 6)
        GTEST_SKIP() << "address space limited already";
    EXPECT_EQ(code, 0) << "4 not -1, 5 the target changed, 7 no limit set, 10 not started";
}

} // namespace
