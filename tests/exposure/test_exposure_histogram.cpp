// Histogram pictures of exposures and RGB48 buffers: which buffer is drawn,
// the view size, the border colour and the debug timing line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/engine_settings.h"
#include "exposure/CExposure.h"
#include "engine/views/histogram.h"
#include "tests/exposure/exposure_test_support.h"

namespace {

class ExposureHistogram : public ::testing::Test
{
protected:
    void SetUp() override { exptest::initEngine(); }
};

// A 1200 x 1000 exposure, black at full size and white in its 600 x 500
// preview: a histogram of the full image fills its first column, one of the
// preview its last columns.
void makeBlackAndWhite(CExposure &e)
{
    e.m_iWidth = 1200;
    e.m_iHeight = 1000;
    e.m_iPreviewWidth = 600;
    e.m_iPreviewHeight = 500;
    ASSERT_TRUE(e.Allocate());
    std::fill(e.m_pImage, e.m_pImage + size_t(1200) * 1000 * 3, uint16_t(0));
    std::fill(e.m_pPreviewImage, e.m_pPreviewImage + size_t(600) * 500 * 3, uint16_t(65535));
}

// Red byte of the last column at a row that no grid line crosses: 254 for a
// white source (the grey ramp's end), 0x20 (background) for a black one.
int lastColumnRed(const QImage &picture)
{
    return qRed(picture.pixel(picture.width() - 1, picture.height() / 2 + 1));
}

TEST_F(ExposureHistogram, PreviewBufferBelow500PixelsElseTheWorkingBuffer)
{
    exptest::ServiceRecorder rec(false);  // full-size mode
    CExposure e;
    makeBlackAndWhite(e);

    // 499 wide: from the preview, the height limited to the preview's 500.
    const QImage small = e.CreateHistogramPixmap(499, 800, true, false, false, false, false);
    ASSERT_EQ(small.width(), 499);
    ASSERT_EQ(small.height(), 500);
    EXPECT_EQ(lastColumnRed(small), 254);

    const QImage large = e.CreateHistogramPixmap(600, 500, true, false, false, false, false);
    ASSERT_EQ(large.width(), 600);
    ASSERT_EQ(large.height(), 500);
    EXPECT_EQ(lastColumnRed(large), 0x20);

    // No box: the working size, here the full image.
    const QImage whole = e.CreateHistogramPixmap(-1, -1, true, false, false, false, false);
    EXPECT_EQ(whole.width(), 1200);
    EXPECT_EQ(whole.height(), 1000);
    EXPECT_EQ(lastColumnRed(whole), 0x20);

    // Preview mode: the working buffer is the preview, whatever the box.
    rec.setPreviewMode(true);
    const QImage previewLarge = e.CreateHistogramPixmap(600, 500, true, false, false, false, false);
    EXPECT_EQ(lastColumnRed(previewLarge), 254);
    const QImage previewWhole = e.CreateHistogramPixmap(-1, -1, true, false, false, false, false);
    EXPECT_EQ(previewWhole.width(), 600);
    EXPECT_EQ(previewWhole.height(), 500);

    // Only a box negative in both sides means "no box".
    EXPECT_TRUE(e.CreateHistogramPixmap(-1, 300, true, false, false, false, false).isNull());
}

TEST_F(ExposureHistogram, PictureIsTheFullGridHistogramOfTheClampedView)
{
    exptest::ServiceRecorder rec(false);
    std::vector<uint16_t> img(size_t(90) * 70 * 3);
    for (size_t i = 0; i < img.size(); ++i)
        img[i] = uint16_t((i * 2654435761u) >> 16);
    const struct
    {
        int viewW, viewH, w, h;
        bool lum, r, g, b, cumulative;
    } cases[] = {
        {60, 40, 60, 40, true, false, false, false, false},
        {60, 40, 60, 40, false, true, true, true, true},
        {300, 200, 90, 70, true, true, false, true, false},  // view limited to the source size
        {90, 10, 90, 10, false, false, true, false, true},
    };
    for (const auto &c : cases) {
        IExposure::s_rgbViewBorder[0] = IExposure::s_rgbViewBorder[1] = IExposure::s_rgbViewBorder[2] = 1;
        const QImage picture =
            CreateHistogramPixmapFromRGB48(img.data(), 90, 70, c.viewW, c.viewH, c.lum, c.r, c.g, c.b, c.cumulative);
        ASSERT_EQ(picture.width(), c.w);
        ASSERT_EQ(picture.height(), c.h);
        EXPECT_EQ(picture.format(), QImage::Format_ARGB32);
        std::vector<uint32_t> expected(size_t(c.w) * c.h);
        ASSERT_EQ(MP_UI_calcHistogram(img.data(), expected.data(), c.w, 90, 70, c.w, c.h, c.lum, c.r, c.g, c.b,
                                      c.cumulative, 1),
                  0);
        for (int y = 0; y < c.h; ++y)
            ASSERT_EQ(std::memcmp(picture.constScanLine(y), &expected[size_t(y) * c.w], size_t(c.w) * 4), 0)
                << "row " << y << " of " << c.viewW << "x" << c.viewH;
        EXPECT_EQ(IExposure::s_rgbViewBorder[0], 46);
        EXPECT_EQ(IExposure::s_rgbViewBorder[1], 46);
        EXPECT_EQ(IExposure::s_rgbViewBorder[2], 46);
    }
}

TEST_F(ExposureHistogram, NothingToDrawGivesANullPicture)
{
    exptest::ServiceRecorder rec(false);
    const std::vector<uint16_t> img(size_t(4) * 4 * 3, 100);
    IExposure::s_rgbViewBorder[0] = 7;
    EXPECT_TRUE(CreateHistogramPixmapFromRGB48(nullptr, 4, 4, 4, 4, true, true, true, true, false).isNull());
    EXPECT_TRUE(CreateHistogramPixmapFromRGB48(img.data(), 0, 4, 4, 4, true, true, true, true, false).isNull());
    EXPECT_TRUE(CreateHistogramPixmapFromRGB48(img.data(), 4, 4, 0, 4, true, true, true, true, false).isNull());
    EXPECT_TRUE(CreateHistogramPixmapFromRGB48(img.data(), 4, 4, 4, -2, true, true, true, true, false).isNull());
    EXPECT_EQ(IExposure::s_rgbViewBorder[0], 7);
    // An exposure without buffers.
    CExposure empty;
    EXPECT_TRUE(empty.CreateHistogramPixmap(-1, -1, true, true, true, true, false).isNull());
    // A 1 x 1 source makes a 1 x 1 picture.
    const QImage one = CreateHistogramPixmapFromRGB48(img.data(), 1, 1, 200, 100, true, true, true, true, false);
    EXPECT_EQ(one.size(), QSize(1, 1));
}

} // namespace
