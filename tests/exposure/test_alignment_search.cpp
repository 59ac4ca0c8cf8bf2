// Shift, rotation and zoom searches: result codes and the shift rendering on
// synthetic images, and recovery of known moves of real photographs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/engine_init.h"
#include "exposure/alignment_search.h"
#include "tests/exposure/exposure_test_support.h"
#include "tests/exposure/photo_support.h"

using exptest::Photo;

namespace {

// Smooth blobs of about 8 pixels: threshold maps with structure at every offset.
Photo texture(int w, int h)
{
    Photo p;
    p.width = w;
    p.height = h;
    p.rgb.resize(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The amplitudes 0.2, 0.2 and 0.05 around 0.5 keep v within 0.05 to 0.95, so samples
            // stay between about 3276 and 62258 and the clamp never cuts a peak flat. Each wave's
            // phase is bent by the other coordinate, which makes rows and columns differ from one
            // another.
            const double v = 0.5 + 0.2 * std::sin(x * 0.37 + std::sin(y * 0.21) * 2.0) +
                             0.2 * std::cos(y * 0.43 + std::cos(x * 0.17) * 2.5) + 0.05 * std::sin((x + y) * 0.9);
            // All three channels get the same value, so the scroll test can compare channel 0
            // alone.
            for (int c = 0; c < 3; ++c)
                p.rgb[(size_t(y) * w + x) * 3 + c] = uint16_t(std::clamp(v, 0.0, 1.0) * 65535.0);
        }
    return p;
}

// One byte per pixel, built from the master only. The map must come from the same master, at the
// same size, that is later handed to the search. The scratch buffer is needed just for this call.
std::vector<uint8_t> referenceOf(const Photo &master)
{
    std::vector<uint8_t> ref(size_t(master.width) * master.height), scratch(ref.size());
    BuildAlignReferenceMap(master.rgb.data(), master.width, master.height, ref.data(), scratch.data());
    return ref;
}

// Picks the function runSearch calls; failure messages print it as 0, 1 or 2.
enum Search
{
    SCROLL,
    ROTATE,
    ZOOM
};

// The scores start at -1 and the rectangle at zero; runSearch widens the rectangle to the whole
// image before searching. The result has no default because each case of the switch there assigns
// it.
struct Outcome
{
    int result;
    float before = -1, after = -1;
    int left = 0, top = 0, right = 0, bottom = 0;
};

// Runs one search at full size and gathers its outputs. The exposure is aligned in place, so
// callers pass a copy whenever they still need the unaligned pixels.
Outcome runSearch(Search search, const Photo &master, Photo &exposure, const std::vector<uint8_t> &ref,
                  bool ownScratch = true)
{
    Outcome o;
    // Presetting the rectangle to the full image means a search that writes no crop leaves (0, 0,
    // width, height), which the test of zooms below one relies on.
    o.right = exposure.width;
    o.bottom = exposure.height;
    // Without own scratch the vector stays empty and the search gets a null pointer; the result
    // code test expects the same codes either way.
    std::vector<uint8_t> scratch(ownScratch ? size_t(AlignScratchBytes(exposure.width, exposure.height)) : 0);
    uint8_t *s = ownScratch ? scratch.data() : nullptr;
    const int w = exposure.width, h = exposure.height;
    switch (search) {
    case SCROLL:
        o.result = AlignScroll(s, master.rgb.data(), exposure.rgb.data(), w, h, 0, 1.0f, &o.before, &o.after, &o.left,
                               &o.top, &o.right, &o.bottom, ref.data());
        break;
    case ROTATE:
        o.result = AlignRotate(0, s, master.rgb.data(), exposure.rgb.data(), w, h, 1, 0, 0, 0, &o.before, &o.after,
                               &o.left, &o.top, &o.right, &o.bottom, ref.data());
        break;
    case ZOOM:
        o.result = AlignZoom(0, s, master.rgb.data(), exposure.rgb.data(), w, h, 1, 0, 0, 0, &o.before, &o.after,
                             &o.left, &o.top, &o.right, &o.bottom, ref.data());
        break;
    }
    return o;
}

class AlignmentSearch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The engine is initialised first, then quality and zoom table are set again before each
        // test, so no test depends on what an earlier one left behind.
        exptest::initEngine();
        MP_UI_SetAlignQuality(1);
        MP_UI_CalcZoomTable(1);
    }
};

} // namespace

TEST_F(AlignmentSearch, ResultCodesOfEverySearch)
{
    const Photo master = texture(160, 120);
    const std::vector<uint8_t> ref = referenceOf(master);
    Photo black = master;
    std::fill(black.rgb.begin(), black.rgb.end(), 0);
    Photo white = master;
    std::fill(white.rgb.begin(), white.rgb.end(), 65535);
    struct Case
    {
        const char *name;
        Photo exposure;
        int expected;
    } cases[] = {{"identical", master, ALIGN_NOT_NEEDED}, {"black", black, ALIGN_NO_INFORMATION},
                 {"white", white, ALIGN_NO_INFORMATION}};
    for (Search search : {SCROLL, ROTATE, ZOOM})
        for (const Case &c : cases) {
            // Once with a caller's buffer and once with a null scratch pointer.
            for (bool own : {true, false}) {
                // A fresh copy for each run, so comparing it with the case's exposure afterwards
                // shows whether a search that reports no move touched a pixel.
                Photo e = c.exposure;
                const Outcome o = runSearch(search, master, e, ref, own);
                EXPECT_EQ(o.result, c.expected) << c.name << " search " << search;
                EXPECT_EQ(e.rgb, c.exposure.rgb) << c.name;
                // Only the identical pair has a known score: a perfect match is 1.0.
                if (c.expected == ALIGN_NOT_NEEDED) {
                    EXPECT_FLOAT_EQ(o.before, 1.0f);
                }
            }
        }
    // Null pointers and a missing reference map.
    Photo e = master;
    float before = 0, after = 0;
    // Left unset because the calls below only need addresses to write to; the test never reads
    // them.
    int l, t, r, b;
    // The first two calls lack the master and the exposure in turn. The third has both images but
    // no reference map, which gives a different code.
    EXPECT_EQ(AlignScroll(nullptr, nullptr, e.rgb.data(), 160, 120, 0, 1, &before, &after, &l, &t, &r, &b, ref.data()),
              ALIGN_NULL_POINTER);
    EXPECT_EQ(AlignZoom(0, nullptr, master.rgb.data(), nullptr, 160, 120, 1, 0, 0, 0, &before, &after, &l, &t, &r, &b,
                        ref.data()),
              ALIGN_NULL_POINTER);
    EXPECT_EQ(AlignRotate(0, nullptr, master.rgb.data(), e.rgb.data(), 160, 120, 1, 0, 0, 0, &before, &after, &l, &t,
                          &r, &b, nullptr),
              ALIGN_NO_MEMORY);
}

TEST_F(AlignmentSearch, ScrollFindsOffsetAndRepeatsEdges)
{
    const Photo master = texture(160, 120);
    const int w = master.width, h = master.height;
    // exposure(x + 5, y - 3) = master(x, y)
    const Photo exposure = exptest::shifted(master, 5, -3);
    // The shifted original is kept, since the expected edge pixels below are read from it.
    Photo e = exposure;
    const Outcome o = runSearch(SCROLL, master, e, referenceOf(master));
    ASSERT_EQ(o.result, ALIGN_OK);
    // The rectangle is the whole image moved by (-5, +3) and is not clipped: 160 x 120 gives left
    // -5, top 3, right 155, bottom 123. Its overlap with the image is the area where real content
    // landed.
    EXPECT_EQ(o.left, -5);
    EXPECT_EQ(o.top, 3);
    EXPECT_EQ(o.right, w - 5);
    EXPECT_EQ(o.bottom, h + 3);
    EXPECT_GT(o.after, o.before);
    auto px = [](const Photo &p, int x, int y) { return p.rgb[(size_t(y) * p.width + x) * 3]; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The aligned pixel (x, y) comes from exposure (x + 5, y - 3), which exists only for x
            // below 155 and y from 3 up; there it must equal the master exactly.
            if (x < w - 5 && y >= 3) {
                ASSERT_EQ(px(e, x, y), px(master, x, y)) << x << "," << y;
            } else {
                // Elsewhere the source coordinate is clamped to the border: (158, 1) would read
                // (163, -2) and so takes (159, 0).
                ASSERT_EQ(px(e, x, y), px(exposure, std::min(x + 5, w - 1), std::max(y - 3, 0))) << x << "," << y;
            }
        }
}

TEST_F(AlignmentSearch, ImageSmallerThanTheGridIsLeftAlone)
{
    // 8 x 8 gives a search radius of 0: only (0, 0) is scored. The exposure
    // runs the other way so that it is far from matching.
    Photo master = texture(8, 8), exposure = master;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            for (int c = 0; c < 3; ++c) {
                // Overwrites the texture with a horizontal ramp, at most 7 * 8000 + 7 * 100 =
                // 56700, so nothing wraps in 16 bits.
                master.rgb[(size_t(y) * 8 + x) * 3 + c] = uint16_t(x * 8000 + y * 100);
                exposure.rgb[(size_t(y) * 8 + x) * 3 + c] = uint16_t((7 - x) * 8000 + y * 100);
            }
    Photo e = exposure;
    const Outcome o = runSearch(SCROLL, master, e, referenceOf(master));
    // The only candidate is the position the exposure already has, so nothing can score better,
    // however poor the match.
    EXPECT_EQ(o.result, ALIGN_NO_IMPROVEMENT);
    EXPECT_EQ(e.rgb, exposure.rgb);
}

TEST_F(AlignmentSearch, ZoomBelowOneWritesNoCropRectangle)
{
    const Photo master = texture(200, 160);
    Photo e = exptest::scaled(master, 0.95); // content smaller: undone by a scale below 1
    const Outcome o = runSearch(ZOOM, master, e, referenceOf(master));
    ASSERT_EQ(o.result, ALIGN_OK);
    // These are the values runSearch preset, unchanged although the search succeeded.
    EXPECT_EQ(o.left, 0);
    EXPECT_EQ(o.top, 0);
    EXPECT_EQ(o.right, 200);
    EXPECT_EQ(o.bottom, 160);
}

TEST_F(AlignmentSearch, ScrollRecoversKnownShiftOfRealPhotographs)
{
    for (const char *set : {"Flowers", "OldHouse", "SeaRock"}) {
        Photo master, frame3;
        ASSERT_TRUE(exptest::loadBracket(set, 2, master)) << set;
        ASSERT_TRUE(exptest::loadBracket(set, 3, frame3)) << set;
        Photo e = exptest::shifted(frame3, 12, -7);
        // The master is frame 2 while the shifted image is frame 3, so an exact answer of 12 and
        // -7 also requires the two frames to be registered to the pixel beforehand.
        const Outcome o = runSearch(SCROLL, master, e, referenceOf(master));
        ASSERT_EQ(o.result, ALIGN_OK) << set;
        // Found as dx = +12, dy = -7; the crop keeps the part with content.
        EXPECT_EQ(o.left, -12) << set;
        EXPECT_EQ(o.top, 7) << set;
        EXPECT_EQ(o.right, master.width - 12) << set;
        EXPECT_EQ(o.bottom, master.height + 7) << set;
    }
}

TEST_F(AlignmentSearch, RotationAndZoomUndoKnownMovesOfARealPhotograph)
{
    Photo master, frame3;
    ASSERT_TRUE(exptest::loadBracket("Flowers", 2, master));
    ASSERT_TRUE(exptest::loadBracket("Flowers", 3, frame3));
    struct Case
    {
        Search search;
        Photo moved;
    } cases[] = {{ROTATE, exptest::rotated(frame3, 1.8)}, {ZOOM, exptest::scaled(frame3, 0.96)}};
    for (Case &c : cases) {
        Photo e = c.moved;
        const Outcome o = runSearch(c.search, master, e, referenceOf(master));
        ASSERT_EQ(o.result, ALIGN_OK) << c.search;
        // Inside the crop, and away from the margins neither move keeps content in.
        const int l = std::max(o.left, 0) + 40, t = std::max(o.top, 0) + 40;
        const int r = std::min(o.right, master.width) - 40, b = std::min(o.bottom, master.height) - 40;
        // Both differences are taken against the unmoved frame 3, not the master, so they measure
        // the geometry and not the brightness gap between two frames.
        const double before = exptest::meanDifference(c.moved, frame3, l, t, r, b);
        const double after = exptest::meanDifference(e, frame3, l, t, r, b);
        EXPECT_LE(after, before / 4) << c.search << " before " << before << " after " << after;
    }
}

// ---- Worker jobs ------------------------------------------------------------

#include "engine/engine_settings.h"
#include "exposure/CAlignmentThreadGroup.h"

TEST_F(AlignmentSearch, EightJobsAtOnceGiveTheBytesOfSingleThreadedRuns)
{
    Photo master, frame3;
    ASSERT_TRUE(exptest::loadBracket("Flowers", 2, master));
    ASSERT_TRUE(exptest::loadBracket("Flowers", 3, frame3));
    const std::vector<uint8_t> ref = referenceOf(master);
    const int codes[8] = {JOB_ALIGN_SCROLL, JOB_ALIGN_COMBINED, JOB_ALIGN_ROTATE, JOB_ALIGN_ZOOM,
                          JOB_ALIGN_SCROLL, JOB_ALIGN_COMBINED, JOB_ALIGN_ROTATE, JOB_ALIGN_ZOOM};
    std::vector<Photo> inputs;
    // The kind of move follows the job at the same index. Jobs 0, 1, 4 and 5 get shifts from (3,
    // -2) to (8, -7), jobs 2 and 6 rotations of 1.0 and 1.4, and jobs 3 and 7 the scale 0.97.
    for (int i = 0; i < 8; ++i)
        inputs.push_back(i % 4 == 2 ? exptest::rotated(frame3, 0.8 + i * 0.1)
                                    : i % 4 == 3 ? exptest::scaled(frame3, 0.97) : exptest::shifted(frame3, 3 + i, -2 - i));

    auto runAll = [&](bool parallel, std::vector<Photo> &images, std::vector<int> &results) {
        // The flag has to be set before the group is constructed, because the group fixes its
        // concurrency limit then; with the flag off it runs one job at a time despite the 8.
        const int previous = MP_UI_GetMultiThreading();
        MP_UI_SetMultiThreading(parallel ? 1 : 0);
        // Jobs align in place, so each run starts from new copies of the inputs.
        images = inputs;
        // One buffer per job, as jobs running together must not share working memory. Declared
        // outside the block so that the buffers outlive the group.
        std::vector<std::vector<uint8_t>> scratch(8);
        {
            CAlignmentThreadGroup group(8);
            for (int i = 0; i < 8; ++i) {
                CAlignmentThread *job = group.AddJob(codes[i]);
                scratch[i].resize(size_t(AlignScratchBytes(master.width, master.height)));
                job->m_pScratch = scratch[i].data();
                job->m_pImageA = master.rgb.data();
                job->m_pImageB = images[i].rgb.data();
                job->m_iWidth = master.width;
                job->m_iHeight = master.height;
                job->m_fRadius = 1.0f;
                job->m_iInterpolation = 1;
                // All eight jobs share this one map, so it must stay unmodified while they run;
                // the cast only satisfies the field's type.
                job->m_pReferenceMap = const_cast<uint8_t *>(ref.data());
            }
            group.Run();
            results.clear();
            for (CAlignmentThread *job : group.m_threads)
                results.push_back(job->m_iResult);
        }
        // The setting is engine-wide, so the earlier value is put back for other tests.
        MP_UI_SetMultiThreading(previous);
    };
    std::vector<Photo> serial, parallel;
    std::vector<int> serialResults, parallelResults;
    runAll(false, serial, serialResults);
    runAll(true, parallel, parallelResults);
    EXPECT_EQ(serialResults, parallelResults);
    for (int i = 0; i < 8; ++i) {
        // The combined job reports its last search (the zoom), which finds nothing to do.
        EXPECT_EQ(serialResults[i], codes[i] == JOB_ALIGN_COMBINED ? ALIGN_NO_IMPROVEMENT : ALIGN_OK) << i;
        // Comparing inside EXPECT_TRUE makes a mismatch report the job index instead of buffer
        // contents.
        EXPECT_TRUE(serial[i].rgb == parallel[i].rgb) << i;
    }
}
