// Crop, mirror, flip and quarter turns of a whole series.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/engine_settings.h"
#include "engine/image_utils.h"
#include "engine/mp_types.h"
#include "exposure/CExposureSeries.h"
#include "tests/exposure/exposure_test_support.h"
#include "tests/exposure/series_test_support.h"

namespace {

using seriestest::fullSample;
using seriestest::makeExposure;
using seriestest::previewSample;

// gtest builds a new fixture for each test, so SetUp runs before every one of them and the engine
// initialisation is repeated each time.
class SeriesGeometry : public ::testing::Test
{
protected:
    void SetUp() override
    {
        exptest::initEngine();
        MP_UI_SetDebugOutput(0);
    }
};

// A series of `count` exposures of the sizes, with working buffers.
void fillSeries(CExposureSeries &series, int count, int w, int h, int pw, int ph)
{
    // The number 10 + i selects the sample pattern of an exposure. The tests recompute expected
    // values with the same number, so exposures that were mixed up would show as wrong samples.
    for (int i = 0; i < count; ++i)
        seriestest::appendToSeries(series, makeExposure(10 + i, w, h, pw, ph));
    // Six bytes hold one pixel of three 16-bit samples. The size_t cast comes first so that the
    // product is not formed in int.
    series.m_pImage = static_cast<uint16_t *>(std::calloc(size_t(w) * h, 6));
    series.m_pPreviewImage = static_cast<uint16_t *>(std::calloc(size_t(pw) * ph, 6));
}

// Where pixel (x, y) of a w x h source lands after the operation, as (x', y').
using Mapping = void (*)(int w, int h, int x, int y, int *nx, int *ny);
// With w = 7, column 0 goes to 6 and the middle column 3 stays where it is.
void mirrorMap(int w, int, int x, int y, int *nx, int *ny) { *nx = w - 1 - x, *ny = y; }
// With a single row, h - 1 - y is 0 and the image maps to itself.
void flipMap(int, int h, int x, int y, int *nx, int *ny) { *nx = x, *ny = h - 1 - y; }
// A quarter turn counter-clockwise: the top row becomes the left column, read upwards.
void leftMap(int w, int, int x, int y, int *nx, int *ny) { *nx = y, *ny = w - 1 - x; }
// The top row becomes the right column, read downwards: in a 7 x 5 source, (0, 0) lands at (4, 0)
// and (6, 0) at (4, 6).
void rightMap(int, int h, int x, int y, int *nx, int *ny) { *nx = h - 1 - y, *ny = x; }

// Walks the source pixels, sends each through the mapping and looks for its pattern value at the
// target. The mappings are one-to-one, so this also covers every target pixel without a second
// pass.
TEST_F(SeriesGeometry, TurnsAndMirrorsMoveEveryPixelOfEveryExposure)
{
    struct Case
    {
        const char *name;
        int (CExposureSeries::*op)();
        Mapping map;
        // True for the quarter turns, where width and height change places in both the full image
        // and the preview.
        bool turns;
    };
    const Case cases[] = {{"mirror", &CExposureSeries::Mirror, mirrorMap, false},
                          {"flip", &CExposureSeries::Flip, flipMap, false},
                          {"left", &CExposureSeries::RotateLeft, leftMap, true},
                          {"right", &CExposureSeries::RotateRight, rightMap, true}};
    // Odd sizes, a single row and a single pixel.
    const int sizes[][4] = {{7, 5, 3, 2}, {9, 1, 3, 1}, {1, 1, 1, 1}};
    for (const Case &c : cases)
        for (const auto &s : sizes) {
            SCOPED_TRACE(testing::Message() << c.name << " " << s[0] << "x" << s[1]);
            // Declared before the series, so it is destroyed after it and is still there while the
            // series is torn down.
            exptest::ServiceRecorder recorder(true);
            CExposureSeries series;
            const int w = s[0], h = s[1], pw = s[2], ph = s[3];
            fillSeries(series, 2, w, h, pw, ph);
            ASSERT_EQ((series.*c.op)(), 0);
            EXPECT_EQ(series.m_iWidth, c.turns ? h : w);
            EXPECT_EQ(series.m_iHeight, c.turns ? w : h);
            EXPECT_EQ(series.m_iPreviewWidth, c.turns ? ph : pw);
            EXPECT_EQ(series.m_iPreviewHeight, c.turns ? pw : ph);
            for (int i = 0; i < 2; ++i) {
                const CExposure *e = series.m_exposures[i];
                // Fatal on purpose: this width is the row length for the index below, and a wrong
                // one would send the reads to the wrong place.
                ASSERT_EQ(e->m_iWidth, series.m_iWidth);
                ASSERT_EQ(e->m_iPreviewHeight, series.m_iPreviewHeight);
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        int nx = 0, ny = 0;
                        c.map(w, h, x, y, &nx, &ny);
                        // The row length is the one after the operation. For a left turn of 7 x 5,
                        // pixel (0, 0) lands at (0, 6), and with the new width of 5 that is index
                        // 30.
                        const size_t at = size_t(ny) * e->m_iWidth + nx;
                        for (int k = 0; k < 3; ++k)
                            ASSERT_EQ(e->m_pImage[at * 3 + k], fullSample(10 + i, x, y, k)) << x << "," << y;
                        // The map has one signed value per pixel, so the index takes no factor 3.
                        // Its expected value comes from the source position, for example -4 at (0,
                        // 4), which shows that the map moved together with the image.
                        ASSERT_EQ(e->m_pDeGhostMap[at], int16_t(x - y));
                    }
                for (int y = 0; y < ph; ++y)
                    for (int x = 0; x < pw; ++x) {
                        int nx = 0, ny = 0;
                        // The preview is mapped with its own sizes, since its pixels move within
                        // its own grid and not within that of the full image.
                        c.map(pw, ph, x, y, &nx, &ny);
                        const size_t at = size_t(ny) * e->m_iPreviewWidth + nx;
                        ASSERT_EQ(e->m_pPreviewImage[at * 3 + 1], previewSample(10 + i, x, y, 1));
                    }
            }
        }
}

// Every sequence adds up to no change. In the last one, two right turns make a half turn, and
// mirror plus flip make another.
TEST_F(SeriesGeometry, RepeatedOperationsReturnToTheStart)
{
    exptest::ServiceRecorder recorder(true);
    CExposureSeries series;
    fillSeries(series, 1, 11, 7, 5, 3);
    // A copy and not a pointer, because the operations change the pixels of this exposure.
    const std::vector<uint16_t> start = seriestest::copyRGB48(series.m_exposures[0]->m_pImage, 11, 7);
    const std::vector<std::vector<int (CExposureSeries::*)()>> sequences = {
        {&CExposureSeries::Mirror, &CExposureSeries::Mirror},
        {&CExposureSeries::Flip, &CExposureSeries::Flip},
        {&CExposureSeries::RotateLeft, &CExposureSeries::RotateRight},
        {&CExposureSeries::RotateLeft, &CExposureSeries::RotateLeft, &CExposureSeries::RotateLeft,
         &CExposureSeries::RotateLeft},
        {&CExposureSeries::RotateRight, &CExposureSeries::RotateRight, &CExposureSeries::Mirror,
         &CExposureSeries::Flip},
    };
    // The sequences share one series, so each starts from what the previous one left; after a
    // first failure the later ones may fail as a consequence.
    for (size_t i = 0; i < sequences.size(); ++i) {
        for (auto op : sequences[i])
            (series.*op)();
        EXPECT_EQ(series.m_iWidth, 11) << i;
        EXPECT_EQ(series.m_iPreviewWidth, 5) << i;
        EXPECT_EQ(seriestest::copyRGB48(series.m_exposures[0]->m_pImage, 11, 7), start) << i;
    }
}

TEST_F(SeriesGeometry, RotationSwapsTheSizesOfTheSeries)
{
    exptest::ServiceRecorder recorder(true);
    CExposureSeries series;
    fillSeries(series, 1, 400, 300, 200, 150);
    // A turn keeps the number of samples, 400 x 300 x 3 = 300 x 400 x 3 = 360000, so the same
    // block still fits.
    uint16_t *full = series.m_pImage;
    series.RotateLeft();
    EXPECT_EQ(series.m_iWidth, 300);
    EXPECT_EQ(series.m_iHeight, 400);
    EXPECT_EQ(series.m_iPreviewWidth, 150);
    EXPECT_EQ(series.m_iPreviewHeight, 200);
    EXPECT_EQ(series.m_pImage, full);  // the working buffers stay
    series.RotateLeft();
    EXPECT_EQ(series.m_iWidth, 400);
    EXPECT_EQ(series.m_iPreviewHeight, 150);
}

TEST_F(SeriesGeometry, ResizeCropsEveryExposureAndRenewsTheWorkingBuffers)
{
    struct Case
    {
        // Right and bottom are exclusive: 10 to 110 gives a width of 100.
        int left, top, right, bottom;
        // Both values occur in the cases, and the same checks must hold for either.
        bool rebuild;
        int x0, y0, w, h;  // the rectangle that results
    };
    const Case cases[] = {
        {10, 20, 110, 220, false, 10, 20, 100, 200},
        {1, 3, 398, 298, true, 1, 3, 397, 295},          // odd sizes
        {0, 0, 400, 300, false, 0, 0, 400, 300},         // the whole image
        {-5, -9, 405, 309, true, 0, 0, 400, 300},        // clamped to the image
        {399, 299, 400, 300, false, 399, 299, 1, 1},     // the last pixel
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << "," << c.top << " - " << c.right << "," << c.bottom);
        exptest::ServiceRecorder recorder(true);
        CExposureSeries series;
        fillSeries(series, 2, 400, 300, 200, 150);
        ASSERT_EQ(series.Resize(c.left, c.top, c.right, c.bottom, c.rebuild), 0);
        EXPECT_EQ(series.m_iWidth, c.w);
        EXPECT_EQ(series.m_iHeight, c.h);
        float pw = 0, ph = 0;
        // The expected preview size comes from the engine's own calculation and current limit, cut
        // to whole pixels, so the test holds no fixed preview sizes.
        MP_UI_CalcMaxMegapixelSize(float(c.w), float(c.h), MP_UI_GetPreviewMegapixelLimit(), &pw, &ph, nullptr);
        EXPECT_EQ(series.m_iPreviewWidth, int(pw));
        EXPECT_EQ(series.m_iPreviewHeight, int(ph));
        ASSERT_NE(series.m_pImage, nullptr);
        ASSERT_NE(series.m_pPreviewImage, nullptr);
        // The new working buffers have the new sizes (the last byte is addressable and zero).
        EXPECT_EQ(series.m_pImage[size_t(c.w) * c.h * 3 - 1], 0);
        EXPECT_EQ(series.m_pPreviewImage[size_t(int(pw)) * int(ph) * 3 - 1], 0);
        for (int i = 0; i < 2; ++i) {
            const CExposure *e = series.m_exposures[i];
            ASSERT_EQ(e->m_iWidth, c.w);
            ASSERT_EQ(e->m_iHeight, c.h);
            EXPECT_EQ(e->m_iPreviewWidth, series.m_iPreviewWidth);
            EXPECT_EQ(e->m_iPreviewHeight, series.m_iPreviewHeight);
            // Nine positions stand for the whole image: the corners, and points on the edges and
            // inside. A width of 100 gives columns 0, 33 and 99; in the 1 x 1 case they all fall
            // on pixel 0.
            for (int y : {0, c.h / 2, c.h - 1})
                for (int x : {0, c.w / 3, c.w - 1}) {
                    const uint16_t *p = e->m_pImage + (size_t(y) * c.w + x) * 3;
                    // The pattern is read at the source position, so in the first case pixel (0,
                    // 0) of the result must hold what was at (10, 20).
                    for (int k = 0; k < 3; ++k)
                        ASSERT_EQ(p[k], fullSample(10 + i, c.x0 + x, c.y0 + y, k)) << x << "," << y;
                }
        }
    }
}

// The rectangles have a width of 0 and of -20. Both must be refused before any size, buffer or
// exposure is touched, which the unchanged pointer and sizes confirm.
TEST_F(SeriesGeometry, ResizeToAnEmptyRectangleChangesNothing)
{
    exptest::ServiceRecorder recorder(true);
    CExposureSeries series;
    fillSeries(series, 1, 40, 30, 20, 15);
    uint16_t *full = series.m_pImage;
    EXPECT_EQ(series.Resize(5, 5, 5, 20, false), MP_NORESOLUTION);
    EXPECT_EQ(series.Resize(30, 10, 10, 20, false), MP_NORESOLUTION);
    EXPECT_EQ(series.m_iWidth, 40);
    EXPECT_EQ(series.m_iHeight, 30);
    EXPECT_EQ(series.m_pImage, full);
    EXPECT_EQ(series.m_exposures[0]->m_iWidth, 40);
}

// No exposure is appended and the sizes are set by hand, so the operations have only the numbers
// of the series to work on and must still report success.
TEST_F(SeriesGeometry, AnEmptySeriesStillChangesItsSizes)
{
    exptest::ServiceRecorder recorder(true);
    CExposureSeries series;
    series.m_iWidth = 400;
    series.m_iHeight = 300;
    series.m_iPreviewWidth = 200;
    series.m_iPreviewHeight = 150;
    EXPECT_EQ(series.RotateRight(), 0);
    EXPECT_EQ(series.m_iWidth, 300);
    // The preview turns as well: its former width of 200 is now its height.
    EXPECT_EQ(series.m_iPreviewHeight, 200);
    EXPECT_EQ(series.Mirror(), 0);
    // Applies to the turned size of 300 x 400, in which the rectangle of 100 x 200 lies
    // completely, so nothing is clamped.
    EXPECT_EQ(series.Resize(10, 20, 110, 220, false), 0);
    EXPECT_EQ(series.m_iWidth, 100);
    EXPECT_EQ(series.m_iHeight, 200);
    EXPECT_EQ(series.m_pImage, nullptr);  // no working buffer before, none after
}

} // namespace
