// Averaging denoise by kernel name: the weight curve of DeNoiseAverage and
// the window rules and range of SubDeNoiseAverage.
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine_settings.h"
#include "operators/detail/denoise_average.h"
#include "tests/operators/operator_test_support.h"
#include "tests/operators/tone_run_checks.h"

namespace {

const char *const kAverage = "MP_calcPixelDeNoiseAverage";
const char *const kSub = "MP_calcPixelSubDeNoiseAverage";

struct PanoramaGuard
{
    int saved = MP_UI_GetPanoramaMode();
    explicit PanoramaGuard(int mode) { MP_UI_SetPanoramaMode(mode); }
    ~PanoramaGuard() { MP_UI_SetPanoramaMode(saved); }
};

std::vector<uint16_t> runAverage(std::vector<uint16_t> img, int w, int h, float s)
{
    Params p = optest::makeRecord(w, h);
    p.p[kAverageRowSharpness][0] = s;
    tonetest::setFlatCurve(p, 1, 1.0f);
    tonetest::setCombo(p, 2, 0.0f, 100.0f);
    std::vector<uint16_t> out(img.size(), 0xABCD);
    EXPECT_EQ(optest::runDriver(kAverage, w, h, img.data(), out.data(), &p), 0);
    return out;
}

std::vector<uint16_t> runSub(std::vector<uint16_t> img, int w, int h, float strength, float meanWeight)
{
    Params p = optest::makeRecord(w, h);
    p.p[kSubAverageRowStrength][0] = strength;
    p.p[kSubAverageRowMeanWeight][0] = meanWeight;
    std::vector<uint16_t> out(img.size(), 0xABCD);
    EXPECT_EQ(optest::runDriver(kSub, w, h, img.data(), out.data(), &p), 0);
    return out;
}

TEST(DeNoiseAverage, FlatImagesComeBack)
{
    optest::KernelFixture fixture{4};
    for (uint16_t v : {uint16_t(0), uint16_t(1000), uint16_t(30000), uint16_t(65535)})
        for (float s : {0.0f, 0.1f, 1.0f}) {
            const std::vector<uint16_t> img = optest::imageOf({{v, v, v}}, 7, 5);
            tonetest::expectNear(runAverage(img, 7, 5, s), img, 1, "flat " + std::to_string(v));
        }
}

TEST(DeNoiseAverage, WeightCurveCases)
{
    optest::KernelFixture fixture{4};
    // s = 0: neighbours 100 levels away weigh about 0.97, so the pixel keeps
    // about 86 % of its own value against the window mean.
    std::vector<uint16_t> levels(9, 30100);
    levels[4] = 30000;
    const std::vector<uint16_t> out = runAverage(optest::greys(levels), 3, 3, 0.0f);
    const double mean = (30000.0 + 8 * 30100.0) / 9.0;
    const double keep = (out[4 * 3] - mean) / (30000.0 - mean);
    EXPECT_NEAR(keep, 0.86, 0.01);

    // Hard edge black | white at s = 0.1: a black pixel beside the edge has
    // three white neighbours of weight about 1, so K = 1/3 and it becomes
    // about 2/3 of 65535 / 3.
    const int w = 6, h = 4;
    std::vector<uint16_t> edge(size_t(w) * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 3; x < w; ++x)
            edge[size_t(y) * w + x] = 65535;
    const std::vector<uint16_t> e = runAverage(optest::greys(edge), w, h, 0.1f);
    EXPECT_NEAR(e[(size_t(1) * w + 2) * 3], 14563, 4);
    EXPECT_EQ(e[(size_t(1) * w + 0) * 3], 0);
}

struct SubCase
{
    const char *what;
    int w, h, pano;
    std::vector<uint16_t> levels;
    float strength, meanWeight;
    int x, y, want;
};

TEST(SubDeNoiseAverage, EdgeCases)
{
    optest::KernelFixture fixture{4};
    const std::vector<uint16_t> columns = {10000, 10600, 10600, 10000, 10600, 10600, 10000, 10600, 10600};
    const std::vector<uint16_t> rows = {10000, 10000, 10000, 10600, 10600, 10600, 10600, 10600, 10600};
    std::vector<uint16_t> darkCentre(9, 65535), brightCentre(9, 0);
    darkCentre[4] = 0;
    brightCentre[4] = 65535;
    const SubCase cases[] = {
        // Left column without panorama: the outside column is left out
        // (n = 6): Lc 9998, Lm 10298, D = 9998 - 10298 / 6 = 8282.
        {"left edge, n = 6", 3, 3, 0, columns, 1.0f, 1.0f, 0, 1, 10293},
        {"top edge in panorama mode, n = 6", 3, 3, 1, rows, 1.0f, 1.0f, 1, 0, 10293},
        {"w = 0 leaves the pixel", 3, 3, 0, columns, 0.0f, 1.0f, 0, 1, 10000},
        // u above 1 extrapolates past the window mean: the result is limited
        // to the 16-bit range instead of wrapping.
        {"u 1.43 above white", 3, 3, 0, darkCentre, 1.0f, 1.43f, 1, 1, 65535},
        {"u 1.43 below black", 3, 3, 0, brightCentre, 1.0f, 1.43f, 1, 1, 0},
    };
    for (const SubCase &c : cases) {
        PanoramaGuard pano(c.pano);
        const std::vector<uint16_t> out = runSub(optest::greys(c.levels), c.w, c.h, c.strength, c.meanWeight);
        EXPECT_NEAR(out[(size_t(c.y) * c.w + c.x) * 3], c.want, 1) << c.what;
    }
}

TEST(SubDeNoiseAverage, StrengthZeroKeepsEveryPixel)
{
    optest::KernelFixture fixture{4};
    const std::vector<uint16_t> img = optest::randomImage(9, 7, 3);
    EXPECT_EQ(runSub(img, 9, 7, 0.0f, 0.6f), img);
}

} // namespace
