// The OpenCL twins of the median, HD luminance denoise, local contrast and
// chromatic aberration on the OpenCL CPU device (PoCL, mode 2) against their
// CPU drivers, within the differences their descriptions allow; and a
// 1,300-row image in device stripes against the whole-image device run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "dispatch/kernel_table.h"
#include "engine/engine_settings.h"
#include "engine/kernel_dispatcher.h"
#include "engine/kernel_properties.h"
#include "engine/mp_types.h"
#include "engine/opencl/OpenCLManager.h"
#include "operators/colour/chromatic_aberration.h"
#include "operators/detail/denoise_hd.h"
#include "operators/detail/denoise_median.h"
#include "operators/tone/local_contrast.h"
#include "tests/operators/opencl_twin_checks.h"
#include "tests/operators/operator_test_support.h"
#include "tests/operators/tone_run_checks.h"
#include "tests/support/opencl_test_support.h"

namespace {

const char *const kMedian = "MP_calcPixelDeNoiseMedian";
const char *const kLumHD = "MP_calcPixelDeNoiseLumHD";
const char *const kLC = "MP_calcPixelLocalContrast";
const char *const kCA = "MP_calcPixelChromaticAberration";

// A gradient with noise and a few hard edges, as a photograph has.
std::vector<uint16_t> texture(int w, int h, uint32_t seed)
{
    std::vector<uint16_t> img = optest::randomImage(w, h, seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                uint16_t &v = img[(size_t(y) * w + x) * 3 + c];
                const int edge = ((x / 9 + y / 7) % 3 == 0) ? 15000 : 0;
                const int noise = 2500 * (int(v) - 32768) / 32768;
                v = uint16_t(std::clamp(9000 + 150 * x + 90 * y + 3000 * c + edge + noise, 0, 65535));
            }
    return img;
}

int largestDifference(const std::vector<uint16_t> &a, const std::vector<uint16_t> &b)
{
    int d = 0;
    for (size_t i = 0; i < a.size(); ++i)
        d = std::max(d, std::abs(int(a[i]) - int(b[i])));
    return d;
}

class OpenCLTwinsDetail : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m = cltest::poclManager();
        if (!m)
            GTEST_SKIP() << "no OpenCL library on this machine";
        ASSERT_TRUE(m->programBuilt(MP_CALCMODE_OPENCL_CPU));
        MP_InstallKernelTable();
        MP_SetThreadCountInternal(4);
        tonetest::ensureEngineTables();
    }
    // The CPU driver through the run-kernel entry; *p comes back completed
    // (spline coefficients, lx) as the device run needs it.
    std::vector<uint16_t> cpu(const char *kernel, const std::vector<uint16_t> &src, int w, int h, Params *p)
    {
        std::vector<uint16_t> in = src, out(src.size());
        EXPECT_EQ(0, optest::runDriver(kernel, w, h, in.data(), out.data(), p));
        return out;
    }
    std::vector<uint16_t> device(const char *kernel, const std::vector<uint16_t> &src, int w, int h, const Params &p)
    {
        return cltwin::runOnDevice(m, kernel, src, w, h, p);
    }
    OpenCLManager *m = nullptr;
    cltest::EngineStateGuard guard;
};

Params medianRecord(int w, int h, float s, float curve)
{
    Params p = optest::makeRecord(w, h);
    p.p[kMedianRowStrength][0] = s;
    tonetest::setFlatCurve(p, kMedianRowMask, curve);
    tonetest::setCombo(p, kMedianRowCombo, 0.0f, 100.0f);
    return p;
}

TEST_F(OpenCLTwinsDetail, MedianWithinOneLevelOnAFlatMask)
{
    const int w = 67, h = 41;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 31);
    for (float s : {1.0f, 0.5f}) {
        for (int pano : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "s " << s << " panorama " << pano);
            const int saved = MP_UI_GetPanoramaMode();
            MP_UI_SetPanoramaMode(pano);
            Params p = medianRecord(w, h, s, 1.0f);
            const std::vector<uint16_t> want = cpu(kMedian, src, w, h, &p);
            const std::vector<uint16_t> got = device(kMedian, src, w, h, p);
            MP_UI_SetPanoramaMode(saved);
            EXPECT_LE(largestDifference(want, got), 1);
        }
    }
}

TEST_F(OpenCLTwinsDetail, LumHDWithinTheWeightQuantisation)
{
    const int w = 45, h = 33;
    const std::vector<uint16_t> src = texture(w, h, 32);
    for (float quality : {0.0f, 0.223f, 1.0f}) {
        SCOPED_TRACE(testing::Message() << "quality " << quality);
        Params p = optest::makeRecord(w, h);
        p.p[kLumHDRowSharpness][0] = 0.5f;
        p.p[kLumHDRowQuality][0] = quality;
        tonetest::setFlatCurve(p, kLumHDRowMask, 1.0f);
        tonetest::setCombo(p, kLumHDRowCombo, 0.0f, 100.0f);
        const std::vector<uint16_t> want = cpu(kLumHD, src, w, h, &p);
        const std::vector<uint16_t> got = device(kLumHD, src, w, h, p);
        // The table index floor(65535 D / Wt) against exp of the exact ratio.
        EXPECT_LE(largestDifference(want, got), 4);
        EXPECT_GT(largestDifference(src, got), 100);
    }
}

TEST_F(OpenCLTwinsDetail, LocalContrastOnAFlatImage)
{
    // The device's spatial kernel is half as wide by design, so only a flat
    // image, where every weighting gives the same mean, compares the pixel
    // formula: c * L0 / (L0 + eps) on both paths, with its own epsilon each.
    const int w = 31, h = 23;
    const std::vector<uint16_t> src = optest::imageOf({{30000, 20000, 10000}, {30000, 20000, 10000}}, w, h);
    for (float strength : {0.25f, 0.8f}) {
        Params p = optest::makeRecord(w, h);
        p.cpu_loopstep_mulitplier = 7.0f;
        p.gpu_loopstep_mulitplier = 7.0f;
        p.p[kLocalContrastRowRadius][0] = 0.02f;
        p.p[kLocalContrastRowStrength][0] = strength;
        tonetest::setFlatCurve(p, kLocalContrastRowMask, 1.0f);
        tonetest::setCombo(p, kLocalContrastRowCombo, 0.0f, 100.0f);
        const std::vector<uint16_t> want = cpu(kLC, src, w, h, &p);
        const std::vector<uint16_t> got = device(kLC, src, w, h, p);
        EXPECT_LE(largestDifference(want, got), 1) << strength;
    }
}

TEST_F(OpenCLTwinsDetail, ChromaticAberrationWithinTheTableRounding)
{
    const int w = 53, h = 37;
    std::vector<uint16_t> src = texture(w, h, 33);
    // A saturated red line: the fringe the operator greys.
    for (int x = 0; x < w; ++x) {
        uint16_t *px = &src[(size_t(18) * w + x) * 3];
        px[0] = 60000;
        px[1] = px[2] = 2000;
    }
    Params p = optest::makeRecord(w, h);
    // The CPU's distance table caps the exponent at 1 (exp(-1) at least),
    // which at radius 1 weighs the corners e times more than the device;
    // from radius 7 the capped offsets lie outside the window.
    p.p[kCARowRadius][0] = 1.0f;
    p.p[kCARowStrength][0] = 0.5f;
    tonetest::setCombo(p, kCARowCombo, 0.0f, 100.0f);
    const std::vector<uint16_t> want = cpu(kCA, src, w, h, &p);
    const std::vector<uint16_t> got = device(kCA, src, w, h, p);
    EXPECT_GT(largestDifference(src, want), 1000);
    // The grey share v = (s - 0.02) k moves with the 14-bit luminance and the
    // quantised weights; k = 10 magnifies a rounding of s.
    EXPECT_LE(largestDifference(want, got), 40);
}

TEST_F(OpenCLTwinsDetail, StripesGiveTheWholeImageResult)
{
    const int w = 37, h = 1300;
    const std::vector<uint16_t> src = texture(w, h, 34);
    struct Case
    {
        const char *kernel;
        std::vector<std::pair<int, float>> sliders;  // row, value
    };
    const Case cases[] = {
        {kMedian, {{kMedianRowStrength, 1.0f}}},
        {kLumHD, {{kLumHDRowSharpness, 0.5f}, {kLumHDRowQuality, 0.223f}}},
        {kLC, {{kLocalContrastRowRadius, 0.05f}, {kLocalContrastRowStrength, 0.8f}}},
        {kCA, {{kCARowRadius, 0.4f}, {kCARowStrength, 0.5f}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kernel);
        Params p = optest::makeRecord(w, h);
        p.cpu_loopstep_mulitplier = 7.0f;
        p.gpu_loopstep_mulitplier = 7.0f;
        for (const auto &[row, value] : c.sliders)
            p.p[row][0] = value;
        const int curveRow = MP_UI_GetKernelSplineIndex(c.kernel);
        if (curveRow >= 0)
            tonetest::setFlatCurve(p, curveRow, 1.0f);
        // Combo rows: median 2, HD 3, local contrast 3, chromatic aberration 2.
        const int combo = MP_UI_GetKernelGeometryIndex(c.kernel) - 1;
        tonetest::setCombo(p, combo, 0.0f, 100.0f);
        Params whole = p;
        std::vector<uint16_t> scratch = src, ignored(src.size());
        ASSERT_EQ(0, optest::runDriver(c.kernel, w, h, scratch.data(), ignored.data(), &whole));
        const std::vector<uint16_t> once = device(c.kernel, src, w, h, whole);

        // A device limit below the whole image's bytes: the manager stripes.
        MP_UI_SetCalcForceMode(MP_CALCMODE_OPENCL_CPU);
        MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OPENCL_CPU, double(w) * h * 6.0);
        MP_SetKernelTable(nullptr, 0);  // no CPU fall-back can hide a device failure
        std::vector<uint16_t> in = src, out(src.size(), 12345);
        Params striped = p;
        EXPECT_EQ(0, m->executeKernel(c.kernel, w, h, in.data(), out.data(), 6, 6, &striped, -1, 0.0f, 0.0f));
        MP_InstallKernelTable();
        EXPECT_TRUE(out == once) << "largest difference " << largestDifference(out, once);
    }
}

} // namespace
