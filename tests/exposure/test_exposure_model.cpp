// The exposure image model: sizes, buffers and maps, pictures, geometry and
// the size and name helpers.
#include <gtest/gtest.h>

#include <cmath>

#include <QStringList>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/engine_settings.h"
#include "engine/image_utils.h"
#include "engine/kernel_footprint.h"
#include "exposure/CExposure.h"
#include "exposure/CExposureBatch.h"
#include "exposure/exposure_utils.h"
#include "tests/exposure/exposure_test_support.h"

namespace {

class ExposureModel : public ::testing::Test
{
protected:
    void SetUp() override { exptest::initEngine(); }
};

// An exposure of the given sizes with allocated buffers; pixel (x, y) of the
// full image holds (x, y, 7) and of the preview (1000 + x, 1000 + y, 9).
void makeExposure(CExposure &e, int w, int h, int pw, int ph)
{
    e.m_iWidth = w;
    e.m_iHeight = h;
    e.m_iPreviewWidth = pw;
    e.m_iPreviewHeight = ph;
    ASSERT_TRUE(e.Allocate());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint16_t *p = e.m_pImage + (size_t(y) * w + x) * 3;
            p[0] = uint16_t(x);
            p[1] = uint16_t(y);
            p[2] = 7;
            e.m_pDeGhostMap[size_t(y) * w + x] = int16_t(x - 2 * y);
        }
    for (int y = 0; y < ph; ++y)
        for (int x = 0; x < pw; ++x) {
            uint16_t *p = e.m_pPreviewImage + (size_t(y) * pw + x) * 3;
            p[0] = uint16_t(1000 + x);
            p[1] = uint16_t(1000 + y);
            p[2] = 9;
        }
}

TEST_F(ExposureModel, FitSizeToBoxCases)
{
    struct Case { int bw, bh, sw, sh; bool result; int ow, oh; };
    const Case cases[] = {
        {0, 0, 800, 600, false, 800, 600},      // no box: the source size
        {1000, 300, 800, 600, true, 800, 600},  // box larger in one side: source size
        {400, 400, 800, 600, true, 400, 300},   // wider source: height shrinks
        {400, 200, 800, 600, true, 266, 200},   // narrower box aspect: width shrinks
        {800, 600, 800, 600, true, 800, 600},
        {-5, 100, 800, 600, true, 800, 600},
    };
    for (const Case &c : cases) {
        int w = c.bw, h = c.bh;
        EXPECT_EQ(FitSizeToBox(&w, &h, c.sw, c.sh), c.result) << c.bw << "x" << c.bh;
        EXPECT_EQ(w, c.ow) << c.bw << "x" << c.bh;
        EXPECT_EQ(h, c.oh) << c.bw << "x" << c.bh;
    }
}

TEST_F(ExposureModel, FitThumbnailSizeCases)
{
    int w = 0, h = 0;
    FitThumbnailSize(100, 80, &w, &h);
    EXPECT_EQ(w, 100);
    EXPECT_EQ(h, 80);
    FitThumbnailSize(1600, 1200, &w, &h);
    // The smallest 0.1 % step that still exceeds 160 x 120, truncated.
    EXPECT_EQ(w, 160);
    EXPECT_EQ(h, 120);
    FitThumbnailSize(3000, 1000, &w, &h);  // the height reaches 120 first
    EXPECT_EQ(h, 120);
    EXPECT_EQ(w, 360);
    FitThumbnailSize(1600, 1200, nullptr, &h);  // a null out pointer is skipped
    EXPECT_EQ(h, 120);
}

TEST_F(ExposureModel, ExtractFileNameAndCaseInsensitiveOrder)
{
    EXPECT_EQ(ExtractFileName("C:\\Bilder\\Serie\\IMG_0041.JPG"), "IMG_0041.JPG");
    EXPECT_EQ(ExtractFileName("/home/anna/Bilder/b 1.tif"), "b 1.tif");
    EXPECT_EQ(ExtractFileName("C:\\a\\long/x.jpg"), "x.jpg");       // shorter after "/"
    EXPECT_EQ(ExtractFileName("/data/dir\\y.png"), "y.png");        // shorter after "\"
    EXPECT_EQ(ExtractFileName("plain.jpg"), "plain.jpg");
    QStringList names = {"img_3.jpg", "IMG_1.jpg", "Img_2.jpg"};
    std::sort(names.begin(), names.end(), LessCaseInsensitive);
    EXPECT_EQ(names, (QStringList{"IMG_1.jpg", "Img_2.jpg", "img_3.jpg"}));
}

TEST_F(ExposureModel, ZoomPreviewMapAveragesWindowsFromTheSamplePosition)
{
    // Equal sizes copy the map (half windows of 0).
    std::vector<uint16_t> src(5 * 3);
    for (size_t i = 0; i < src.size(); ++i)
        src[i] = uint16_t(i * 1000);
    std::vector<uint16_t> dst(src.size(), 0);
    MP_UI_zoomPreviewMap(5, 3, 5, 5, 3, 0, 0, 5, 3, src.data(), dst.data());
    EXPECT_EQ(dst, src);

    // 4 x 4 -> 2 x 2: ratio 2, half window 1, windows start at the sample.
    std::vector<uint16_t> m = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150};
    std::vector<uint16_t> t(4, 0);
    MP_UI_zoomPreviewMap(2, 2, 2, 4, 4, 0, 0, 4, 4, m.data(), t.data());
    // target (0,0): rows 0..1, columns 0..1 -> (0+10+40+50)/4 = 25
    EXPECT_EQ(t[0], 25);
    // target (1,1): rows 1..3, columns 1..3 -> mean of 9 values = 100
    EXPECT_EQ(t[3], 100);
    // Target stride larger than the width leaves the gap alone.
    std::vector<uint16_t> strided(6, 7);
    MP_UI_zoomPreviewMap(2, 2, 3, 4, 4, 0, 0, 4, 4, m.data(), strided.data());
    EXPECT_EQ(strided[2], 7);
    EXPECT_EQ(strided[5], 7);
    // Nothing happens for a null buffer or an empty target.
    MP_UI_zoomPreviewMap(0, 2, 2, 4, 4, 0, 0, 4, 4, m.data(), t.data());
    MP_UI_zoomPreviewMap(2, 2, 2, 4, 4, 0, 0, 4, 4, static_cast<const uint16_t *>(nullptr), t.data());
    // Sizes and corners no int can hold (or NaN) map nothing instead of
    // reaching an undefined conversion.
    const float bad[] = {NAN, INFINITY, 3e9f, -3e9f};
    for (float v : bad) {
        std::vector<uint16_t> kept(4, 9);
        MP_UI_zoomPreviewMap(2, 2, 2, 4, 4, v, 0, 4, 4, m.data(), kept.data());
        MP_UI_zoomPreviewMap(2, 2, 2, 4, 4, 0, 0, 4, v, m.data(), kept.data());
        MP_UI_zoomPreviewMap(v, 2, 2, 4, 4, 0, 0, 4, 4, m.data(), kept.data());
        MP_UI_zoomPreviewMap(2, 2, 2, v, 4, 0, 0, 4, 4, m.data(), kept.data());
        EXPECT_EQ(kept, std::vector<uint16_t>(4, 9)) << v;
    }

    // De-ghost maps average their signed values.
    std::vector<int16_t> s = {-100, 100, -300, 300};
    std::vector<int16_t> st(1, 0);
    MP_UI_zoomPreviewMap(1, 1, 1, 2, 2, 0, 0, 2, 2, s.data(), st.data());
    EXPECT_EQ(st[0], 0);
    std::vector<int16_t> neg = {-5, -6, -7, -8};
    MP_UI_zoomPreviewMap(1, 1, 1, 2, 2, 0, 0, 2, 2, neg.data(), st.data());
    EXPECT_EQ(st[0], -6);  // -6.5 truncated toward zero
}

TEST_F(ExposureModel, SizeFromBitmapAcceptsTwelveMegapixelsExactly)
{
    exptest::ServiceRecorder rec;
    FIBITMAP *ok = FreeImage_Allocate(4000, 3000, 8);
    FIBITMAP *big = FreeImage_Allocate(12000001, 1, 8);
    CExposure a;
    EXPECT_TRUE(a.SetSizeFromBitmap("/x/ok.tif", ok));
    EXPECT_EQ(a.m_iWidth, 4000);
    EXPECT_EQ(a.m_iHeight, 3000);
    // The preview fits the core's limit of 1 megapixel.
    EXPECT_LE(int64_t(a.m_iPreviewWidth) * a.m_iPreviewHeight, 1000000);
    EXPECT_GT(int64_t(a.m_iPreviewWidth) * a.m_iPreviewHeight, 990000);
    EXPECT_EQ(a.GetFileName(), "ok.tif");
    CExposure b;
    EXPECT_FALSE(b.SetSizeFromBitmap("/x/big.tif", big));
    CExposure c;
    EXPECT_FALSE(c.SetSizeFromBitmap("/x/none.tif", nullptr));
    EXPECT_EQ(rec.texts(2), (QStringList{"big.tif: Bilddatei übersteigt die Maximalgröße der 32-Bit Version.",
                                         "none.tif: Datei konnte nicht geladen werden."}));
    // The batch exposure refuses silently and makes 0.05-megapixel previews.
    CExposureBatch d;
    EXPECT_FALSE(d.SetSizeFromBitmap("/x/big.tif", big));
    EXPECT_FALSE(d.SetSizeFromBitmap("/x/none.tif", nullptr));
    EXPECT_TRUE(d.SetSizeFromBitmap("/x/ok.tif", ok));
    EXPECT_LE(int64_t(d.m_iPreviewWidth) * d.m_iPreviewHeight, 50000);
    EXPECT_GT(int64_t(d.m_iPreviewWidth) * d.m_iPreviewHeight, 49000);
    EXPECT_EQ(rec.texts(2).size(), 2);
    FreeImage_Unload(ok);
    FreeImage_Unload(big);
}

TEST_F(ExposureModel, DeGhostMapsAreClearedOnceAndSurviveReallocation)
{
    exptest::ServiceRecorder rec;
    CExposure e;
    makeExposure(e, 6, 4, 3, 2);
    EXPECT_TRUE(e.m_bDeGhostMapsCleared);
    int16_t *deghost = e.m_pDeGhostMap;
    e.m_pWeightMap[5] = 99;
    e.m_pPreviewDeGhostMap[1] = 42;
    e.Clear();
    EXPECT_EQ(e.m_pWeightMap[5], 0);
    EXPECT_EQ(e.m_pDeGhostMap[5], int16_t(5 - 2 * 0));  // not cleared again
    EXPECT_EQ(e.m_pPreviewDeGhostMap[1], 42);
    EXPECT_EQ(e.m_pImage[0], 0);
    // Allocate again: RGB48 and weight maps are new, the de-ghost maps stay.
    ASSERT_TRUE(e.Allocate());
    EXPECT_EQ(e.m_pDeGhostMap, deghost);
    EXPECT_EQ(e.m_pPreviewDeGhostMap[1], 42);
}

TEST_F(ExposureModel, BatchExposureKeepsMapsOfTheWorkingSizeOnly)
{
    exptest::ServiceRecorder rec(true);
    CExposureBatch e;
    e.m_iWidth = 8;
    e.m_iHeight = 6;
    e.m_iPreviewWidth = 4;
    e.m_iPreviewHeight = 3;
    ASSERT_TRUE(e.Allocate());
    EXPECT_NE(e.m_pPreviewWeightMap, nullptr);
    EXPECT_NE(e.m_pPreviewDeGhostMap, nullptr);
    EXPECT_EQ(e.m_pWeightMap, nullptr);
    EXPECT_EQ(e.m_pDeGhostMap, nullptr);
    e.m_pPreviewDeGhostMap[0] = 5;
    e.Clear();
    EXPECT_EQ(e.m_pPreviewDeGhostMap[0], 0);  // cleared every time
    rec.setPreviewMode(false);
    CExposureBatch f;
    f.m_iWidth = 8;
    f.m_iHeight = 6;
    f.m_iPreviewWidth = 4;
    f.m_iPreviewHeight = 3;
    ASSERT_TRUE(f.Allocate());
    EXPECT_NE(f.m_pWeightMap, nullptr);
    EXPECT_EQ(f.m_pPreviewWeightMap, nullptr);
}

TEST_F(ExposureModel, SharedViewGrowsForLargerViewsAndGoesWithTheLastExposure)
{
    exptest::ServiceRecorder rec(false);
    const int before = IExposure::s_iInstanceCount;
    {
        CExposure small;
        makeExposure(small, 8, 6, 4, 3);
        EXPECT_GE(IExposure::s_uSharedViewBytes, size_t(8 * 6 * 4));
        CExposure large;
        makeExposure(large, 640, 520, 320, 260);
        // The view made for the small exposure grows for the large one.
        EXPECT_GE(IExposure::s_uSharedViewBytes, size_t(640 * 520 * 4));
        const QImage full = large.CreatePixmap(-1, -1);
        ASSERT_EQ(full.width(), 640);
        ASSERT_EQ(full.height(), 520);
        EXPECT_EQ(IExposure::s_iInstanceCount, before + 2);
    }
    EXPECT_EQ(IExposure::s_iInstanceCount, before);
    if (before == 0) {
        EXPECT_EQ(IExposure::s_pSharedView, nullptr);
    }
}

// The result picture at its own size, and the frame colour the preview gives
// it: the picture's border colour when asked for, else the dark grey.
TEST_F(ExposureModel, ResultPicturesSetTheViewBorderColour)
{
    exptest::ServiceRecorder rec(false);
    const int w = 40, h = 30;
    std::vector<uint16_t> rgb(size_t(w) * h * 3, uint16_t(0x2000));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (x < 2 || y < 2 || x >= w - 2 || y >= h - 2) {
                uint16_t *px = &rgb[(size_t(y) * w + x) * 3];
                px[0] = 0xC800;  // an orange frame
                px[1] = 0x6400;
                px[2] = 0x1000;
            }
    IExposure::s_rgbViewBorder[0] = IExposure::s_rgbViewBorder[1] = IExposure::s_rgbViewBorder[2] = 1;
    const QImage picture = CreateResultPicture(rgb.data(), w, h, true);
    ASSERT_EQ(picture.size(), QSize(w, h));
    uint8_t r = 0, g = 0, b = 0;
    MP_UI_GetAverageBorderColor(w, h, reinterpret_cast<const uint32_t *>(picture.constBits()), &r, &g, &b);
    EXPECT_EQ(IExposure::s_rgbViewBorder[0], r);
    EXPECT_EQ(IExposure::s_rgbViewBorder[1], g);
    EXPECT_EQ(IExposure::s_rgbViewBorder[2], b);
    EXPECT_GT(r, b);  // the frame's colour, not the grey
    EXPECT_EQ(CreatePixmapFromRGB48(rgb.data(), w, h, w, h), picture);

    EXPECT_FALSE(CreateResultPicture(rgb.data(), w, h, false).isNull());
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(IExposure::s_rgbViewBorder[c], 46);
    // Nothing to draw: the colour stays.
    IExposure::s_rgbViewBorder[0] = 7;
    EXPECT_TRUE(CreateResultPicture(nullptr, w, h, true).isNull());
    EXPECT_TRUE(CreateResultPicture(rgb.data(), 0, h, false).isNull());
    EXPECT_EQ(IExposure::s_rgbViewBorder[0], 7);
}

TEST_F(ExposureModel, PicturesRenderThePreviewBelow500Pixels)
{
    exptest::ServiceRecorder rec(false);  // full-size mode
    CExposure e;
    makeExposure(e, 1200, 1000, 600, 500);
    std::fill(e.m_pImage, e.m_pImage + size_t(1200) * 1000 * 3, uint16_t(0xAA00));
    std::fill(e.m_pPreviewImage, e.m_pPreviewImage + size_t(600) * 500 * 3, uint16_t(0x3300));
    const QImage small = e.CreatePixmap(499, 800);  // fitted box 499 wide: the preview
    ASSERT_FALSE(small.isNull());
    EXPECT_EQ(small.width(), 499);
    EXPECT_EQ(qRed(small.pixel(10, 10)), 0x33);
    const QImage large = e.CreatePixmap(600, 500);  // fitted 600 x 500: the full image
    ASSERT_FALSE(large.isNull());
    EXPECT_EQ(qRed(large.pixel(10, 10)), 0xAA);
    // Without a box the border colour of the view is kept for the preview.
    e.CreatePixmap(0, 0);
    EXPECT_EQ(IExposure::s_rgbViewBorder[0], 0xAA);
    int w = -1, h = -1;
    EXPECT_FALSE(e.GetViewSize(&w, &h));
    EXPECT_EQ(w, 1200);
    rec.setPreviewMode(true);
    w = -1;
    h = -1;
    e.GetViewSize(&w, &h);
    EXPECT_EQ(w, 600);
    EXPECT_EQ(qRed(e.CreatePixmap(600, 500).pixel(3, 3)), 0x33);
    // Pictures are independent copies of the shared view.
    const QImage again = e.CreatePixmap(100, 100);
    EXPECT_EQ(qRed(small.pixel(10, 10)), 0x33);
    (void)again;
}

TEST_F(ExposureModel, WeightMapPictureShowsWeightsAndDeGhostCorrections)
{
    exptest::ServiceRecorder rec(true);
    MP_UI_CalcDifferenceCurveTable(0.5f);
    CExposure e;
    makeExposure(e, 8, 6, 4, 2);
    std::fill(e.m_pPreviewWeightMap, e.m_pPreviewWeightMap + 8, uint16_t(0x8000));
    std::fill(e.m_pPreviewDeGhostMap, e.m_pPreviewDeGhostMap + 8, int16_t(0));
    const QImage grey = e.CreateWeightMapPixmap(4, 2);
    ASSERT_EQ(grey.width(), 4);
    EXPECT_EQ(qRed(grey.pixel(1, 1)), 0x80);
    EXPECT_EQ(qGreen(grey.pixel(1, 1)), 0x80);
}

TEST_F(ExposureModel, CropMovesRowsAndClampsTheRectangle)
{
    exptest::ServiceRecorder rec;
    CExposure e;
    makeExposure(e, 9, 7, 5, 4);
    e.Crop(2, 1, 7, 5, true);
    ASSERT_EQ(e.m_iWidth, 5);
    ASSERT_EQ(e.m_iHeight, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) {
            const uint16_t *p = e.m_pImage + (size_t(y) * 5 + x) * 3;
            ASSERT_EQ(p[0], x + 2);
            ASSERT_EQ(p[1], y + 1);
            ASSERT_EQ(e.m_pDeGhostMap[size_t(y) * 5 + x], int16_t((x + 2) - 2 * (y + 1)));
        }
    // Small images keep their full size as preview; the preview is rebuilt.
    EXPECT_EQ(e.m_iPreviewWidth, 5);
    EXPECT_EQ(e.m_iPreviewHeight, 4);
    EXPECT_EQ(e.m_pPreviewImage[0], 2);
    EXPECT_EQ(e.m_pPreviewDeGhostMap[1], e.m_pDeGhostMap[1]);

    // A rectangle reaching outside the image is clamped to it.
    e.Crop(-10, 2, 100, 40, false);
    EXPECT_EQ(e.m_iWidth, 5);
    EXPECT_EQ(e.m_iHeight, 2);
    EXPECT_EQ(e.m_pImage[1], 3);  // old row 2 is the new top row
    // An empty rectangle changes nothing.
    e.Crop(4, 1, 4, 2, true);
    EXPECT_EQ(e.m_iWidth, 5);
    EXPECT_EQ(e.m_iHeight, 2);
}

TEST_F(ExposureModel, RotationsMirrorAndFlipMovePixelsAndMaps)
{
    exptest::ServiceRecorder rec;
    const int w = 5, h = 3;
    CExposure e;
    makeExposure(e, w, h, 3, 2);
    auto px = [&](int x, int y) { return e.m_pImage + (size_t(y) * e.m_iWidth + x) * 3; };

    e.RotateLeft();
    ASSERT_EQ(e.m_iWidth, h);
    ASSERT_EQ(e.m_iHeight, w);
    EXPECT_EQ(e.m_iPreviewWidth, 2);
    EXPECT_EQ(e.m_iPreviewHeight, 3);
    // Source (x, y) is now at (y, w - 1 - x).
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            ASSERT_EQ(px(y, w - 1 - x)[0], x);
            ASSERT_EQ(px(y, w - 1 - x)[1], y);
            ASSERT_EQ(e.m_pDeGhostMap[size_t(w - 1 - x) * h + y], int16_t(x - 2 * y));
        }
    e.RotateRight();
    ASSERT_EQ(e.m_iWidth, w);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            ASSERT_EQ(px(x, y)[0], x);

    e.RotateRight();  // source (x, y) -> (h - 1 - y, x)
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            ASSERT_EQ(px(h - 1 - y, x)[1], y);
    e.RotateLeft();

    e.Mirror();
    EXPECT_EQ(px(0, 0)[0], w - 1);
    EXPECT_EQ(e.m_pPreviewImage[0], 1000 + 2);
    e.Flip();
    EXPECT_EQ(px(0, 0)[1], h - 1);
    EXPECT_EQ(e.m_pDeGhostMap[0], int16_t((w - 1) - 2 * (h - 1)));
}

TEST_F(ExposureModel, RotationOfALargeExposureExchangesBothSizes)
{
    exptest::ServiceRecorder rec;
    CExposure e;
    FIBITMAP *header = FreeImage_Allocate(4000, 3000, 8);
    ASSERT_TRUE(e.SetSizeFromBitmap("/x/big.jpg", header));
    FreeImage_Unload(header);
    ASSERT_TRUE(e.Allocate());
    const int pw = e.m_iPreviewWidth, ph = e.m_iPreviewHeight;
    e.m_pImage[0] = 123;  // top-left goes to the bottom-left
    e.RotateLeft();
    EXPECT_EQ(e.m_iWidth, 3000);
    EXPECT_EQ(e.m_iHeight, 4000);
    EXPECT_EQ(e.m_iPreviewWidth, ph);
    EXPECT_EQ(e.m_iPreviewHeight, pw);
    EXPECT_EQ(e.m_pImage[size_t(3999) * 3000 * 3], 123);
}

TEST_F(ExposureModel, ReleaseFullBufferOnlyInThePreviewMode)
{
    exptest::ServiceRecorder rec(false);
    CExposure e;
    makeExposure(e, 4, 4, 2, 2);
    e.ReleaseFullBuffer();
    EXPECT_NE(e.m_pImage, nullptr);
    rec.setPreviewMode(true);
    e.ReleaseFullBuffer();
    EXPECT_EQ(e.m_pImage, nullptr);
    EXPECT_NE(e.m_pPreviewImage, nullptr);
}

} // namespace
