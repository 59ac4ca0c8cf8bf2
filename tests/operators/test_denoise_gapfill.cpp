// Gap-fill denoise by kernel name: the iteration count, the pixels it leaves
// alone (flat areas, edges, threshold 0), the median and mean repair, panorama
// columns, in place; and the row-5 merge worker alone.
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine_settings.h"
#include "engine/thread_pool.h"
#include "operators/composite_workers.h"
#include "operators/detail/denoise_gapfill.h"
#include "tests/operators/operator_test_support.h"
#include "tests/operators/tone_run_checks.h"

namespace {

// Runs the gap-fill kernel by name on tiny grey images whose medians and means can be worked out
// by hand. A record is built by gapRecord, runGap sends it through the driver into a fresh buffer,
// and the tests compare single pixels with the expected levels. The panorama mode is state shared
// by the whole program, so the test that changes it reads the old value first. The merge worker is
// called directly, without the driver.
const char *const kGapfill = "MP_calcPixelDeNoiseGapfill";

// Mask 1 and opacity 100 let the effect through in full, so a test sees the repair itself unless
// it overrides one of them afterwards.
Params gapRecord(int w, int h, float threshold, float iterations, float smooth)
{
    Params p = optest::makeRecord(w, h);
    p.p[kGapfillRowThreshold][0] = threshold;
    p.p[kGapfillRowIterations][0] = iterations;
    p.p[kGapfillRowSmooth][0] = smooth;
    tonetest::setFlatCurve(p, kGapfillRowMask, 1.0f);
    tonetest::setCombo(p, kGapfillRowCombo, 0.0f, 100.0f);
    return p;
}

// The record comes by value because the driver wants a mutable pointer; callers can reuse theirs.
// The 0xABCD fill makes pixels that were never written stand out.
std::vector<uint16_t> runGap(const std::vector<uint16_t> &src, int w, int h, Params p)
{
    std::vector<uint16_t> in = src, out(src.size(), 0xABCD);
    EXPECT_EQ(optest::runDriver(kGapfill, w, h, in.data(), out.data(), &p), 0);
    return out;
}

TEST(DeNoiseGapfill, IterationCount)
{
    // Setting 0 still gives one pass, which the cases below with iterations 0 rely on.
    EXPECT_EQ(MP_GapfillIterations(0.0f), 1);
    EXPECT_EQ(MP_GapfillIterations(0.3f), 3);
    EXPECT_EQ(MP_GapfillIterations(1.0f), 10);
}

// Expected levels are given for the centre and for its neighbours, since a mean repair also
// changes the field around the bright pixel.
struct GapCase
{
    const char *what;
    uint16_t centre, field;  // grey levels of a 3 x 3 image
    float threshold, iterations, smooth;
    uint16_t wantCentre, wantNeighbour;
};

TEST(DeNoiseGapfill, EdgeCases)
{
    optest::KernelFixture fixture{4};
    // Grey 4000 on 1000: spread 3000 / 65535 = 0.046, inside [0.02, t).
    // Every pixel of a 3 x 3 image sees the centre once in its window.
    const GapCase cases[] = {
        {"defaults: the median repairs the pixel", 4000, 1000, 0.25f, 0.3f, 0.0f, 1000, 1000},
        {"mean share 1: the window mean", 4000, 1000, 0.25f, 0.0f, 1.0f, 1333, 1333},
        {"threshold 0 changes nothing", 4000, 1000, 0.0f, 1.0f, 0.0f, 4000, 1000},
        {"spread below the lower bound: flat", 1100, 1000, 0.25f, 0.3f, 1.0f, 1100, 1000},
        {"a white pixel is an edge and stays", 65535, 1000, 0.25f, 0.3f, 0.0f, 65535, 1000},
        {"threshold below the spread: an edge", 4000, 1000, 0.04f, 0.0f, 0.0f, 4000, 1000},
    };
    for (const GapCase &c : cases) {
        std::vector<uint16_t> levels(9, c.field);
        levels[4] = c.centre;
        // With mean share 1 the expected level is (4000 + 8 * 1000) / 9 = 1333.
        const std::vector<uint16_t> out =
            runGap(optest::greys(levels), 3, 3, gapRecord(3, 3, c.threshold, c.iterations, c.smooth));
        // Unrepaired pixels pass through the float conversion once per
        // iteration and may come back a unit lower each time.
        EXPECT_NEAR(out[4 * 3], c.wantCentre, 3) << c.what;
        EXPECT_NEAR(out[0], c.wantNeighbour, 3) << c.what;
        EXPECT_NEAR(out[5 * 3 + 1], c.wantNeighbour, 3) << c.what;
    }
}

TEST(DeNoiseGapfill, PanoramaColumnZeroSeesTheRightEdgeAndInPlaceMatches)
{
    optest::KernelFixture fixture{4};
    const int w = 5, h = 3;
    std::vector<uint16_t> levels(w * h, 1000);
    // The bright pixel sits in the last column, so column 0 can meet it only by wrapping around;
    // column 3 touches it in either mode.
    levels[1 * w + 4] = 4000;
    const std::vector<uint16_t> src = optest::greys(levels);
    const Params p = gapRecord(w, h, 0.25f, 0.0f, 1.0f);
    const int saved = MP_UI_GetPanoramaMode();
    MP_UI_SetPanoramaMode(0);
    const std::vector<uint16_t> flat = runGap(src, w, h, p);
    MP_UI_SetPanoramaMode(1);
    const std::vector<uint16_t> pano = runGap(src, w, h, p);
    // Runs while panorama mode is still on, so it must equal pano and not flat.
    std::vector<uint16_t> inPlace = src;
    Params q = p;
    ASSERT_EQ(optest::runDriver(kGapfill, w, h, inPlace.data(), inPlace.data(), &q), 0);
    MP_UI_SetPanoramaMode(saved);
    EXPECT_NEAR(flat[(1 * w + 0) * 3], 1000, 1);
    EXPECT_NEAR(pano[(1 * w + 0) * 3], 1333, 1);
    EXPECT_NEAR(flat[(1 * w + 3) * 3], 1333, 1);
    EXPECT_EQ(inPlace, pano);
}

TEST(DeNoiseGapfill, OpacityMergesOnceAtTheEnd)
{
    optest::KernelFixture fixture{4};
    std::vector<uint16_t> levels(9, 1000);
    levels[4] = 4000;
    const std::vector<uint16_t> src = optest::greys(levels);
    Params p = gapRecord(3, 3, 0.25f, 0.3f, 0.0f);
    // Replaces the opacity of 100 set by gapRecord. The setting 0.3 means three passes; blending
    // after each would pull the centre further, to 2500 and then 1750.
    tonetest::setCombo(p, kGapfillRowCombo, 0.0f, 50.0f);
    const std::vector<uint16_t> out = runGap(src, 3, 3, p);
    // Half of the repair: (4000 + 1000) / 2 through the float conversions.
    EXPECT_NEAR(out[4 * 3], 2500, 1);
    EXPECT_NEAR(out[0], 1000, 1);
}

TEST(MergeRow5Worker, HalfOpacityIsTheMeanAndTheEffectMayBeTheTarget)
{
    const int w = 4, h = 3;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 5u);
    const std::vector<uint16_t> eff = optest::randomImage(w, h, 6u);
    Params p = optest::makeRecord(w, h);
    std::vector<uint16_t> separate(src.size());
    MP_MergeRow5Work work{w, h, src.data(), eff.data(), separate.data(), 0, 0.5f};
    // The range covers all rows in a single call, so no thread pool is involved.
    TaskFuncParams t{};
    t.first = 0;
    t.end = h;
    t.params = &p;
    t.work = &work;
    MP_calcLayerMergeRow5_Worker(t);
    for (size_t i = 0; i < src.size(); ++i)
        EXPECT_NEAR(separate[i], (int(src[i]) + int(eff[i])) / 2, 1) << i;
    // Effect and target now share one buffer, so each effect value must be read before it is
    // overwritten.
    std::vector<uint16_t> inEffect = eff;
    work.effect = inEffect.data();
    work.target = inEffect.data();
    MP_calcLayerMergeRow5_Worker(t);
    EXPECT_EQ(inEffect, separate);
}

} // namespace
