// The local contour's masked stripe worker alone, on tables filled as its
// driver fills them: strength 0 and flat windows keep the pixel, black stays
// black, an edge pixel brightens for k > 0 and darkens for k < 0, area weight
// 0 keeps the pixel, in place equals separate buffers.
#include <gtest/gtest.h>

#include <vector>

#include "engine/gauss_kernel_table.h"
#include "engine/lookup_tables.h"
#include "operators/contrast_window.h"
#include "operators/detail/local_contour.h"
#include "operators/operator_frame.h"
#include "tests/operators/operator_test_support.h"
#include "tests/operators/tone_run_checks.h"

namespace {

struct ContourRun
{
    int w, h;
    std::vector<uint16_t> src;
    float k = 0.0f;
    int mode = 0;
    float opacity = 1.0f;
    bool inPlace = false;

    std::vector<uint16_t> run(Params *p) const
    {
        const int r = 2;
        std::vector<uint16_t> lum(size_t(w) * h);
        std::vector<uint16_t> img = src, out(src.size(), 0xABCD);
        MP_OP_FillLuminancePlane(w, h, img.data(), lum.data(), p);
        for (int ky = -MP_GAUSS_KERNEL_HALF; ky <= MP_GAUSS_KERNEL_HALF; ++ky)
            p->lx[MP_GAUSS_KERNEL_HALF + ky] = std::abs(ky) <= r ? r : 0;
        p->lx_max = r;
        MP_GaussKernelWork kernel{r, r, MP_GaussKernelFactor(r)};
        MP_OP_RunKernelTable(MP_calcGaussKernelTable_Worker, MP_OP_Task(p, &kernel), r);
        MP_calcLocalContrastRangeWeights(0, MP_TABLE_SIZE);
        for (int i = 0; i < MP_TABLE_SIZE; ++i)
            MP_splineLut[i] = 1.0f;
        MP_LocalContourJob job{};
        job.frame = SMTLaunchBlock{w, h, img.data(), inPlace ? img.data() : out.data(), mode, opacity};
        job.radius = r;
        job.step = 1;
        job.strength = k;
        job.luminance = lum.data();
        job.areaRow = 4;
        TaskFuncParams t = MP_OP_Task(p, &job);
        t.first = 0;
        t.end = h;
        MP_calcPixelLocalContour_MaskedWorker(t);
        return inPlace ? img : out;
    }
};

// A 7 x 5 grey field of 40000 with a 20000 pixel in the middle.
ContourRun edgeImage(float k)
{
    ContourRun c;
    c.w = 7;
    c.h = 5;
    std::vector<uint16_t> levels(35, 40000);
    levels[2 * 7 + 3] = 20000;
    levels[0] = 0;
    c.src = optest::greys(levels);
    c.k = k;
    return c;
}

TEST(LocalContourMaskedWorker, Cases)
{
    optest::KernelFixture fixture{4};
    tonetest::ensureEngineTables();
    Params p = optest::makeRecord(7, 5);
    const size_t centre = (2 * 7 + 3) * 3;
    // k = 0: the source through the float conversion (at most one unit lower).
    const std::vector<uint16_t> zero = edgeImage(0.0f).run(&p);
    const std::vector<uint16_t> src = edgeImage(0.0f).src;
    for (size_t i = 0; i < src.size(); ++i)
        EXPECT_NEAR(zero[i], src[i], 1) << i;
    const std::vector<uint16_t> up = edgeImage(1.5f).run(&p);
    const std::vector<uint16_t> down = edgeImage(-1.5f).run(&p);
    EXPECT_GT(up[centre], 20000 + 1000);
    EXPECT_LT(down[centre], 20000 - 1000);
    // Black stays black for any k.
    EXPECT_EQ(up[0], 0);
    EXPECT_EQ(down[0], 0);
    // A flat window far from both: f = 0.
    EXPECT_NEAR(up[(4 * 7 + 6) * 3], 40000, 1);

    ContourRun inPlace = edgeImage(1.5f);
    inPlace.inPlace = true;
    EXPECT_EQ(inPlace.run(&p), up);

    // Blend mode 0 at 50 % opacity: half of the change.
    ContourRun half = edgeImage(1.5f);
    half.opacity = 0.5f;
    EXPECT_NEAR(half.run(&p)[centre], (int(up[centre]) + 20000) / 2, 1);
}

TEST(LocalContourMaskedWorker, PixelsOutsideEveryAreaStay)
{
    optest::KernelFixture fixture{4};
    tonetest::ensureEngineTables();
    Params p = optest::makeRecord(7, 5);
    // A small additive area in the top-left corner.
    tonetest::setArea(p, 4, 1.0f, 0.1f, 0.1f, 0.05f, 0.05f);
    MP_prepareGeometryMethod(7, 5, 4, &p);
    p.geometry_needed = 1;
    const std::vector<uint16_t> out = edgeImage(1.5f).run(&p);
    const std::vector<uint16_t> src = edgeImage(1.5f).src;
    const size_t centre = (2 * 7 + 3) * 3;
    EXPECT_NEAR(out[centre], src[centre], 1);
}

} // namespace
