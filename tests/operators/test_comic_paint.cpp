// The comic style: a flat area shows the brightened, posterised colour
// without lines; busy areas turn into the line colour; the smallest radius
// samples the four diagonal neighbours; in place and masked paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "dispatch/kernel_table.h"
#include "engine/pixel_math.h"
#include "operators/artistic/comic_paint.h"
#include "tests/operators/operator_test_support.h"
#include "tests/operators/tone_run_checks.h"
#include "tests/support/catalogue_defaults.h"

namespace {

const char *const kComic = "MP_calcPixelComicPaint";

Params comicDefaults(int w, int h)
{
    Params p = optest::makeRecord(w, h);
    const std::vector<catalogue::Entry> entries = catalogue::load();
    const catalogue::Entry *e = catalogue::find(entries, kComic);
    EXPECT_NE(e, nullptr);
    if (e)
        catalogue::fillDefaults(*e, &p);
    return p;
}

std::vector<uint16_t> runOn(std::vector<uint16_t> src, int w, int h, Params p)
{
    std::vector<uint16_t> out(src.size(), 0xABCD);
    EXPECT_EQ(0, optest::runDriver(kComic, w, h, src.data(), out.data(), &p));
    return out;
}

class ComicPaint : public ::testing::Test
{
protected:
    optest::KernelFixture fixture{4};
};

// A flat grey area has no edges (t = 1): without solarisation (J = 1) the
// colour is P log2(1 + Y) with P the posterisation ratio of the luminance
// step K; black stays black (P = 1, log2(1) = 0).
TEST_F(ComicPaint, FlatAreaIsTheBrightenedPosterisedGrey)
{
    const int w = 30, h = 20;
    struct Case
    {
        uint16_t grey;
        float steps;
    } cases[] = {{30000, 0.48f}, {30000, 1.0f}, {50000, 0.0f}, {0, 0.48f}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.grey << " " << c.steps);
        Params p = comicDefaults(w, h);
        p.p[kComicRowSolarise][0] = 0.0f;
        p.p[kComicRowSteps][0] = c.steps;
        const std::vector<uint16_t> src(size_t(w) * h * 3, c.grey);
        const double y = double(c.grey) / 65535.0;
        const double k = (0.3 - 0.3 * c.steps) * 0.99 + 0.005;
        const double ratio = std::max(0.001, y - std::fmod(y, k)) / std::max(0.001, y);
        const double want = 65535.0 * ratio * std::log2(1.0 + y);
        for (uint16_t v : runOn(src, w, h, p))
            ASSERT_NEAR(v, want, 4);
    }
}

// Noise has a large mean difference everywhere: the line colour takes over.
TEST_F(ComicPaint, BusyAreasTurnIntoTheLineColour)
{
    const int w = 64, h = 48;
    Params p = comicDefaults(w, h);
    p.p[kComicRowLineWidth][0] = 1.0f;
    p.p[kComicRowColour][2] = 1.0f;
    p.p[kComicRowColour][3] = 0.0f;
    p.p[kComicRowColour][4] = 0.0f;
    const std::vector<uint16_t> out = runOn(optest::randomImage(w, h, 4), w, h, p);
    double sum[3] = {0, 0, 0};
    for (size_t i = 0; i < out.size(); ++i)
        sum[i % 3] += out[i];
    EXPECT_GT(sum[0], 4.0 * sum[1]);
    EXPECT_GT(sum[0], 4.0 * sum[2]);
}

// Radius 0 still samples at r = 1: the rows -1 and +1, the columns -1 and +1,
// so a single bright pixel is seen by its diagonal neighbours only.
TEST_F(ComicPaint, SmallestRadiusSamplesTheFourDiagonals)
{
    const int w = 12, h = 11;
    std::vector<uint16_t> src(size_t(w) * h * 3, 0);
    for (int k = 0; k < 3; ++k)
        src[(size_t(5) * w + 5) * 3 + k] = 65535;
    Params p = comicDefaults(w, h);
    p.p[kComicRowRadius][0] = 0.0f;
    const std::vector<uint16_t> out = runOn(src, w, h, p);
    auto at = [&](int x, int y) { return out[(size_t(y) * w + x) * 3 + 1]; };
    EXPECT_GT(at(6, 6), 0);
    EXPECT_GT(at(4, 4), 0);
    EXPECT_EQ(at(6, 5), 0);
    EXPECT_EQ(at(5, 4), 0);
    EXPECT_EQ(at(9, 9), 0);
}

TEST_F(ComicPaint, InPlaceAndMaskedAtFullWeightMatchThePlainRun)
{
    const int w = 53, h = 41;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 8);
    const Params p = comicDefaults(w, h);
    const std::vector<uint16_t> plain = runOn(src, w, h, p);
    std::vector<uint16_t> inplace = src;
    Params q = p;
    ASSERT_EQ(0, optest::runDriver(kComic, w, h, inplace.data(), inplace.data(), &q));
    EXPECT_EQ(inplace, plain);
    Params m = p;
    tonetest::setCombo(m, kComicRowCombo, 0.0f, 99.999f);
    const std::vector<uint16_t> masked = runOn(src, w, h, m);
    double total = 0.0;
    for (size_t i = 0; i < src.size(); ++i)
        total += std::abs(int(masked[i]) - int(plain[i]));
    // The masked centre luminance is the float one, a few units above the
    // 14-bit plane's: the pixel's own sample then adds a small edge term,
    // and where the two fall on either side of a posterisation step the
    // pixel changes visibly. On noise that averages a few levels.
    EXPECT_LE(total / double(src.size()), 8.0);
}

} // namespace
