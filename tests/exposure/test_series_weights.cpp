// Global weight presets and the latitude optimisation of the series.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <functional>
#include <vector>

#include "engine/engine_settings.h"
#include "engine/image_utils.h"
#include "exposure/CExposureSeries.h"
#include "exposure/threshold_bitmaps.h"
#include "tests/exposure/series_test_support.h"

namespace {

// An exposure whose full and preview samples are value(x, y) in 0..1 (grey).
CExposure *greyExposure(int w, int h, int pw, int ph, const std::function<double(int, int, int, int)> &value)
{
    // The caller gets a raw pointer, which the tests below hand to appendToSeries. Both buffers
    // made here are overwritten completely by the loops that follow.
    CExposure *e = seriestest::makeExposure(1, w, h, pw, ph);
    // The callback must stay within 0..1, because the cast to 16 bits would wrap anything larger
    // instead of clipping it. For example, 0.5 gives 32767.5, which lround turns into 32768.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                e->m_pImage[(size_t(y) * w + x) * 3 + c] = uint16_t(std::lround(value(x, y, w, h) * 65535.0));
    // The preview is computed from the callback at its own coordinates and size, not scaled down
    // from the full image. A callback that works in absolute pixels therefore gives a matching
    // preview only when both sizes are equal, as in the congruence tests.
    for (int y = 0; y < ph; ++y)
        for (int x = 0; x < pw; ++x)
            for (int c = 0; c < 3; ++c)
                e->m_pPreviewImage[(size_t(y) * pw + x) * 3 + c] =
                    uint16_t(std::lround(value(x, y, pw, ph) * 65535.0));
    return e;
}

double flat(double v, int, int, int, int) { return v; }

// Blobs with structure at every scale of the threshold map.
double texture(int x, int y, int, int)
{
    // The two terms swing by 0.2 each around 0.5, so the result stays within 0.1 and 0.9 and needs
    // no clamping. It is defined for coordinates outside the picture too, which the mirrored half
    // below relies on.
    return 0.5 + 0.2 * std::sin(x * 0.37 + std::sin(y * 0.21) * 2.0) + 0.2 * std::cos(y * 0.43 + std::cos(x * 0.17) * 2.5);
}

} // namespace

TEST(SeriesWeights, LuminancePreset)
{
    exptest::initEngine();
    CExposureSeries series;
    for (double v : {0.4, 0.0, 1.0})
        seriestest::appendToSeries(series, greyExposure(16, 12, 8, 6, [v](int x, int y, int w, int h) {
                                       return flat(v, x, y, w, h);
                                   }));
    series.ApplyHDRWeightPreset(0);
    for (CExposure *e : series.m_exposures)
        EXPECT_EQ(e->m_fGlobalWeight, 0.5f);
    series.ApplyHDRWeightPreset(2);
    // The engine's mean luminance of a grey image is close to, not exactly,
    // its value; the rule is checked on the measured value and the table
    // values within what that allows.
    const float expected[3] = {1.0f, 0.3675f, 0.2254f};
    // With the nominal values, 0.0 gives 1 - sqrt(0.4) = 0.3675 and 1.0 gives 1 - sqrt(0.6) =
    // 0.2254. The first exposure sits at the root's steepest point, where a luminance error of
    // only 0.0025 already costs 0.05, hence its wider tolerance.
    for (int i = 0; i < 3; ++i) {
        const CExposure *e = series.m_exposures[i];
        const float L = MP_UI_GetAverageLuminance(8, 6, e->m_pPreviewImage);
        EXPECT_FLOAT_EQ(e->m_fGlobalWeight, std::clamp(1.0f - std::sqrt(std::fabs(0.4f - L)), 0.0f, 1.0f));
        EXPECT_NEAR(e->m_fGlobalWeight, expected[i], i == 0 ? 0.05 : 0.005) << i;
    }
    // Preset 2 has just left three different weights, so finding 0.5 everywhere shows that preset
    // 1 really writes them.
    series.ApplyHDRWeightPreset(1);
    for (CExposure *e : series.m_exposures)
        EXPECT_EQ(e->m_fGlobalWeight, 0.5f);
}

TEST(SeriesWeights, CongruencePresets)
{
    exptest::initEngine();
    CExposureSeries series;
    const int w = 128, h = 96;
    CExposure *master = greyExposure(w, h, w, h, texture);
    master->m_bMaster = true;
    seriestest::appendToSeries(series, master);
    series.m_pMaster = master;
    // Same structure on the left half, mirrored structure on the right half.
    seriestest::appendToSeries(series, greyExposure(w, h, w, h, [](int x, int y, int ww, int hh) {
                                   // With a width of 128, column 64 reads the texture at 101 and
                                   // column 127 reads it at 38, while the rows run backwards from
                                   // 96. The left half equals the master sample for sample, so the
                                   // match is partial.
                                   return x < ww / 2 ? texture(x, y, ww, hh) : texture(ww + 37 - x, hh - y, ww, hh);
                               }));
    // Full congruence at luminance 0.5.
    seriestest::appendToSeries(series, greyExposure(w, h, w, h, texture));
    // This flat picture has none of the master's texture, yet preset 3 is expected to give it full
    // weight because it is synthetic. The flag must be set before the preset runs.
    CExposure *synthetic = greyExposure(w, h, w, h, [](int, int, int, int) { return 0.1; });
    synthetic->m_bSynthetic = true;
    seriestest::appendToSeries(series, synthetic);

    series.ApplyHDRWeightPreset(3);
    EXPECT_FLOAT_EQ(master->m_fGlobalWeight, 1.0f);
    EXPECT_FLOAT_EQ(synthetic->m_fGlobalWeight, 1.0f);
    {
        // The match is recomputed by hand from the previews: threshold bitmap, smoothing, then
        // sampled comparison. The bound of 0.9 makes sure the half-mirrored picture differs
        // clearly, so the squared match, such as 0.64 for 0.8, cannot be confused with a plain or
        // full weight.
        std::vector<uint8_t> a(size_t(w) * h), b(a.size()), scratch(a.size());
        MP_UI_CalcMTB(master->m_pPreviewImage, a.data(), w, h, nullptr, nullptr, nullptr);
        MP_UI_SmoothMTB(2, w, h, a.data(), scratch.data());
        MP_UI_CalcMTB(series.m_exposures[1]->m_pPreviewImage, b.data(), w, h, nullptr, nullptr, nullptr);
        MP_UI_SmoothMTB(2, w, h, b.data(), scratch.data());
        const float c = MP_CompareMTBSampled(a.data(), b.data(), w, h);
        EXPECT_LT(c, 0.9f);
        EXPECT_FLOAT_EQ(series.m_exposures[1]->m_fGlobalWeight, c * c);
    }
    EXPECT_FLOAT_EQ(series.m_exposures[2]->m_fGlobalWeight, 1.0f);
    series.ApplyHDRWeightPreset(4);
    EXPECT_FLOAT_EQ(master->m_fGlobalWeight, 1.0f);
    const float L = MP_UI_GetAverageLuminance(float(w), float(h), series.m_exposures[2]->m_pPreviewImage);
    // At full congruence only luminance counts: 0.5 gives the lowest weight, 0.5, and black or
    // white gives 1. The fourth root rises fast, so a luminance of 0.51 already gives about 0.69.
    EXPECT_NEAR(series.m_exposures[2]->m_fGlobalWeight, std::pow(2.0f * std::fabs(0.5f - L), 0.25f) * 0.5f + 0.5f,
                1e-5);
}

TEST(SeriesWeights, LuminanceHalfGivesHalfAndOddSizesStayAtOne)
{
    exptest::initEngine();
    {
        // Luminance 0.5 with full congruence: g = 0.5.
        CExposureSeries series;
        // Equal halves of 0.3 and 0.7 average 0.5 while still giving the bitmap an edge to match.
        CExposure *master = greyExposure(16, 16, 16, 16, [](int x, int, int, int) { return x < 8 ? 0.3 : 0.7; });
        master->m_bMaster = true;
        seriestest::appendToSeries(series, master);
        series.m_pMaster = master;
        seriestest::appendToSeries(series,
                                   greyExposure(16, 16, 16, 16, [](int x, int, int, int) { return x < 8 ? 0.3 : 0.7; }));
        series.ApplyHDRWeightPreset(4);
        const float L = MP_UI_GetAverageLuminance(16, 16, series.m_exposures[1]->m_pPreviewImage);
        EXPECT_NEAR(series.m_exposures[1]->m_fGlobalWeight,
                    std::pow(2.0f * std::fabs(0.5f - L), 0.25f) * 0.5f + 0.5f, 1e-5);
        // The tolerance of 0.15 lets the measured luminance stray from 0.5 by only about 0.004,
        // since the fourth root of 0.0081 is 0.3.
        EXPECT_NEAR(series.m_exposures[1]->m_fGlobalWeight, 0.5f, 0.15f);
    }
    {
        // 1082 x 722 is no multiple of 4: the sampled match of an identical
        // exposure exceeds 1, the weight does not.
        CExposureSeries series;
        CExposure *master = greyExposure(1082, 722, 1082, 722, texture);
        master->m_bMaster = true;
        seriestest::appendToSeries(series, master);
        series.m_pMaster = master;
        seriestest::appendToSeries(series, greyExposure(1082, 722, 1082, 722, texture));
        for (int preset : {3, 4}) {
            series.ApplyHDRWeightPreset(preset);
            EXPECT_LE(series.m_exposures[1]->m_fGlobalWeight, 1.0f) << preset;
        }
        // The loop ended with preset 4, whose weight also depends on luminance, so preset 3 runs
        // again before the exact value is checked.
        series.ApplyHDRWeightPreset(3);
        EXPECT_FLOAT_EQ(series.m_exposures[1]->m_fGlobalWeight, 1.0f);
    }
}

TEST(SeriesWeights, LatitudeOptimisationSpreadsANarrowSeries)
{
    exptest::initEngine();
    exptest::ServiceRecorder recorder(false);
    // The debug setting is global to the engine, so it is kept here and put back at the end for
    // later tests.
    const int previous = MP_UI_GetDebugOutput();
    MP_UI_SetDebugOutput(0);
    CExposureSeries series;
    for (double v : {0.30, 0.32, 0.35})
        seriestest::appendToSeries(series, greyExposure(80, 60, 40, 30, [v](int x, int y, int w, int h) {
                                       return flat(v, x, y, w, h);
                                   }));
    series.OptimizeLatitude();
    // The order is kept while the distance between darkest and brightest grows from 0.05 to about
    // 0.40. Preview and full image are measured separately because both must be adjusted alike.
    const float expected[3] = {0.1345f, 0.2570f, 0.5327f};
    for (int i = 0; i < 3; ++i) {
        const CExposure *e = series.m_exposures[i];
        EXPECT_NEAR(MP_UI_GetAverageLuminanceFull(40, 30, e->m_pPreviewImage), expected[i], 0.003) << i;
        EXPECT_NEAR(MP_UI_GetAverageLuminanceFull(80, 60, e->m_pImage), expected[i], 0.003) << i;
    }
    // The debug flag keeps the value it had.
    EXPECT_EQ(MP_UI_GetDebugOutput(), 0);
    MP_UI_SetDebugOutput(previous);
}
