// Mesh alignment: a local move of a real photograph is undone, a grid without
// movable points changes nothing, and short images keep finite coordinates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/engine_init.h"
#include "exposure/CAlignmentThreadGroup.h"
#include "exposure/alignment_search.h"
#include "exposure/mesh_alignment.h"
#include "tests/exposure/exposure_test_support.h"
#include "tests/exposure/photo_support.h"

using exptest::Photo;

namespace {

std::vector<uint8_t> referenceOf(const Photo &master)
{
    std::vector<uint8_t> ref(size_t(master.width) * master.height), scratch(ref.size());
    BuildAlignReferenceMap(master.rgb.data(), master.width, master.height, ref.data(), scratch.data());
    return ref;
}

Photo stripes(int w, int h, int phase)
{
    Photo p;
    p.width = w;
    p.height = h;
    p.rgb.resize(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                p.rgb[(size_t(y) * w + x) * 3 + c] =
                    uint16_t(30000 + 25000 * std::sin((x + phase) * 0.3) * std::cos(y * 0.7 + x * 0.05));
    return p;
}

class MeshAlignment : public ::testing::Test
{
protected:
    void SetUp() override
    {
        exptest::initEngine();
        MP_UI_SetAlignQuality(1);
        MP_UI_CalcZoomTable(1);
    }
};

} // namespace

TEST_F(MeshAlignment, MicroStageUndoesASmallMoveOfARealPhotograph)
{
    // Against the unmoved frame itself: between different exposures few
    // patches reach the 90 % match, so the field stays partly unmoved.
    Photo frame3;
    ASSERT_TRUE(exptest::loadBracket("Flowers", 3, frame3));
    const Photo &master = frame3;
    const Photo moved = exptest::shifted(frame3, 2, -1);
    const std::vector<uint8_t> ref = referenceOf(master);
    for (int interpolation : {0, 1}) {
        Photo e = moved;
        CAlignmentThreadGroup group(1);
        CAlignmentThread *job = group.AddJob(JOB_ALIGN_MICRO);
        job->m_pImageA = const_cast<uint16_t *>(master.rgb.data());
        job->m_pImageB = e.rgb.data();
        job->m_iWidth = e.width;
        job->m_iHeight = e.height;
        job->m_iInterpolation = interpolation;
        job->m_pReferenceMap = const_cast<uint8_t *>(ref.data());
        group.Run();
        ASSERT_EQ(job->m_iResult, ALIGN_OK) << interpolation;
        EXPECT_GT(job->m_fScoreAfter, job->m_fScoreBefore);
        // Away from the border, where grid points cannot move across it. The
        // 18-sample diamonds of the fine stage also settle on near offsets in
        // weakly structured areas, so the gain is partial.
        const double before = exptest::meanDifference(moved, frame3, 40, 40, e.width - 40, e.height - 40);
        const double after = exptest::meanDifference(e, frame3, 40, 40, e.width - 40, e.height - 40);
        EXPECT_LE(after, before * 0.7) << interpolation << " " << before << " -> " << after;
    }
}

TEST_F(MeshAlignment, TwoByTwoGridRendersAnUnchangedCopy)
{
    // Smaller than the grid spacing of 64: only the four fixed corners.
    const Photo master = stripes(40, 30, 0);
    const Photo exposure = stripes(40, 30, 5);
    Photo e = exposure;
    float before = 0, after = 0;
    EXPECT_EQ(AlignDetail(nullptr, master.rgb.data(), e.rgb.data(), 40, 30, 1, 1.0f, 1.0f, 64, 0.9f, &before, &after,
                          referenceOf(master).data()),
              ALIGN_NO_IMPROVEMENT);
    EXPECT_FLOAT_EQ(before, after);
    EXPECT_EQ(e.rgb, exposure.rgb);
}

TEST_F(MeshAlignment, ShortImagesKeepFiniteCoordinates)
{
    // Under a hundred rows, grid rows repeat at the bottom (zero-height cells),
    // and every cell's T2 starts at a tip. Pixels must come from the image.
    for (int height : {5, 9, 23}) {
        const Photo master = stripes(600, height, 0);
        const Photo exposure = stripes(600, height, 3);
        for (int interpolation : {0, 1}) {
            Photo e = exposure;
            float before = 0, after = 0;
            const int result = AlignMikro(nullptr, master.rgb.data(), e.rgb.data(), 600, height, interpolation,
                                          &before, &after, referenceOf(master).data());
            EXPECT_TRUE(result == ALIGN_OK || result == ALIGN_NO_IMPROVEMENT) << result;
            const auto [lo, hi] = std::minmax_element(exposure.rgb.begin(), exposure.rgb.end());
            for (uint16_t v : e.rgb)
                ASSERT_TRUE(v >= *lo && v <= *hi) << height;
        }
    }
}
