// Preparation of loaded bitmaps into exposures: conversion and preview, the
// import corrections by kernel name, re-exposure, synthetic exposures, reload
// and the import rescaling.
#include <gtest/gtest.h>

#include <algorithm>

#include <malloc.h>

#include <QFile>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/engine_settings.h"
#include "engine/image_utils.h"
#include "engine/resampling.h"
#include "exposure/CExposure.h"
#include "exposure/CExposureBatch.h"
#include "formats/bitmap_to_rgb48.h"
#include "formats/qt_freeimage.h"
#include "exposure/rescale_bitmap.h"
#include "tests/common/test_env.h"
#include "tests/exposure/exposure_test_support.h"

namespace {

class ImagePreparation : public ::testing::Test
{
protected:
    void SetUp() override { exptest::initEngine(); }
};

// A smooth 16-bit RGB picture with a grey and a saturated red corner.
double gradient(int x, int y, int c)
{
    if (x < 4 && y < 4)
        return 30000;  // grey
    if (x >= 8 && x < 12 && y < 4)
        return c == 0 ? 50000 : 6000;  // red
    return (x * 37 + y * 53 + c * 9000) % 60000 + 1000;
}

FIBITMAP *makeImage(int w, int h) { return exptest::makeBitmap(FIT_RGB16, w, h, 48, gradient); }

std::vector<uint16_t> converted(int w, int h)
{
    FIBITMAP *dib = makeImage(w, h);
    std::vector<uint16_t> out(size_t(w) * h * 3);
    own_FreeImage_ConvertToRGB16(dib, out.data(), false);
    FreeImage_Unload(dib);
    return out;
}

// Re-exposure with equal values changes a channel by at most 1 (its table
// rounds i / 65535 in single precision).
void expectNearImage(const std::vector<uint16_t> &a, const std::vector<uint16_t> &b)
{
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
        ASSERT_NEAR(a[i], b[i], 1) << "value " << i;
}

// SetSizeFromBitmap + LoadFromBitmap as the series does it.
std::unique_ptr<CExposure> prepared(int w, int h, float rawLuminance = -1.0f)
{
    auto e = std::make_unique<CExposure>();
    FIBITMAP *dib = makeImage(w, h);
    if (!e->SetSizeFromBitmap("/pics/f.tif", dib) || !e->LoadFromBitmap(dib, rawLuminance))
        return nullptr;
    return e;
}

std::vector<uint16_t> fullOf(const CExposure &e)
{
    return std::vector<uint16_t>(e.m_pImage, e.m_pImage + size_t(e.m_iWidth) * e.m_iHeight * 3);
}

TEST_F(ImagePreparation, WithoutImportOptionsTheImageIsConvertedAndThePreviewBuilt)
{
    exptest::ServiceRecorder rec;
    const int w = 1500, h = 1000;  // 1.5 megapixels: the preview is smaller
    auto e = prepared(w, h);
    ASSERT_TRUE(e);
    EXPECT_EQ(fullOf(*e), converted(w, h));
    ASSERT_LT(e->m_iPreviewWidth, w);
    std::vector<uint16_t> preview(size_t(e->m_iPreviewWidth) * e->m_iPreviewHeight * 3);
    MP_UI_zoomPreviewPicture(float(e->m_iPreviewWidth), float(e->m_iPreviewHeight), float(e->m_iPreviewWidth),
                             float(w), float(h), 0, 0, float(w), float(h), e->m_pImage, preview.data());
    EXPECT_EQ(0, std::memcmp(preview.data(), e->m_pPreviewImage, preview.size() * 2));
    EXPECT_FLOAT_EQ(e->m_fAvgLuminance, MP_UI_GetAverageLuminance(float(w), float(h), e->m_pImage));
    EXPECT_TRUE(rec.texts(2).isEmpty());
    // Weight maps are allocated and zero.
    ASSERT_NE(e->m_pWeightMap, nullptr);
    EXPECT_EQ(e->m_pWeightMap[w * h - 1], 0);
}

// The full-size block comes uncleared for a bitmap the conversion fills; a
// conversion an abort cut short (its pool tasks do not run) leaves the image
// black, never what the block held before.
TEST_F(ImagePreparation, AnAbortedConversionLeavesABlackImage)
{
    const int w = 1500, h = 1000;  // 9 MB: a huge-page block
    auto e = std::make_unique<CExposure>();
    FIBITMAP *dib = makeImage(w, h);
    ASSERT_TRUE(e->SetSizeFromBitmap("/pics/f.tif", dib));
    // Fresh blocks come filled with a pattern, as reused ones would.
    mallopt(M_PERTURB, 0x5a);
    MP_UI_SetAbort(1);
    const bool loaded = e->LoadFromBitmap(dib, -1.0f);
    MP_UI_SetAbort(0);
    mallopt(M_PERTURB, 0);
    ASSERT_TRUE(loaded);
    const std::vector<uint16_t> image = fullOf(*e);
    EXPECT_TRUE(std::all_of(image.begin(), image.end(), [](uint16_t v) { return v == 0; }));
}

TEST_F(ImagePreparation, ColourSpaceOfTheFirstEntryRunsNothing)
{
    SImportOptions options;
    options.bColorspace = true;
    options.iColorspaceIndex = 0;
    exptest::ServiceRecorder rec(true, options);
    auto e = prepared(64, 48);
    ASSERT_TRUE(e);
    EXPECT_EQ(fullOf(*e), converted(64, 48));
}

TEST_F(ImagePreparation, AdobeRgbIsConvertedToSrgb)
{
    SImportOptions options;
    options.bColorspace = true;
    options.iColorspaceIndex = 1;
    exptest::ServiceRecorder rec(true, options);
    auto e = prepared(64, 48);
    ASSERT_TRUE(e);
    const std::vector<uint16_t> before = converted(64, 48);
    const std::vector<uint16_t> after = fullOf(*e);
    EXPECT_NE(after, before);
    // Grey stays grey; the wider gamut's red comes out more saturated.
    const uint16_t *grey = after.data() + (size_t(1) * 64 + 1) * 3;
    EXPECT_NEAR(grey[0], grey[1], 300);
    EXPECT_NEAR(grey[1], grey[2], 300);
    const uint16_t *red = after.data() + (size_t(1) * 64 + 9) * 3;
    EXPECT_GT(red[0] - red[1], 50000 - 6000);
    // The preview shows the converted image.
    EXPECT_EQ(e->m_pPreviewImage[(1 * 64 + 9) * 3], red[0]);
}

TEST_F(ImagePreparation, AlignmentOnLeavesThePreviewToTheAlignment)
{
    SImportOptions options;
    options.bAlignment = true;
    options.bAlignDisplacement = true;
    exptest::ServiceRecorder rec(true, options);
    auto e = prepared(64, 48);
    ASSERT_TRUE(e);
    for (size_t i = 0; i < size_t(64) * 48 * 3; ++i)
        ASSERT_EQ(e->m_pPreviewImage[i], 0);
    // The group alone, without one of the three boxes, builds the preview.
    options.bAlignDisplacement = false;
    rec.setOptions(options);
    auto f = prepared(64, 48);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->m_pPreviewImage[3], f->m_pImage[3]);
}

TEST_F(ImagePreparation, CorrectionsAreAnnouncedPerFileInOrder)
{
    SImportOptions options;
    options.bDenoise = true;
    options.iDenoiseQuality = 0;
    options.bDenoiseHotPixel = true;
    options.bOptimize = true;
    options.bOptimizeDarkGrey = true;
    options.bWhiteBalance = true;
    options.fWhiteBalanceTemperature = 5000.0f;
    exptest::ServiceRecorder rec(true, options);
    const int panorama = MP_UI_GetPanoramaMode();
    auto e = prepared(64, 48);
    ASSERT_TRUE(e);
    EXPECT_EQ(rec.texts(0), (QStringList{"f.tif: Hotpixel werden entfernt", "f.tif: dunkle Bereiche werden optimiert",
                                         "f.tif: Weißabgleich wird berechnet", "f.tif: Entrauschen wird berechnet"}));
    EXPECT_EQ(MP_UI_GetPanoramaMode(), panorama);  // restored after the runs
    // The luminance denoise (quality 1, 2) has no message of its own.
    options = SImportOptions();
    options.bDenoise = true;
    options.iDenoiseQuality = 2;
    rec.setOptions(options);
    auto f = prepared(64, 48);
    ASSERT_TRUE(f);
    EXPECT_EQ(rec.texts(0).size(), 4);
}

TEST_F(ImagePreparation, AutomaticWhiteBalanceIsTheGreyWorldBalance)
{
    // The automatic preset reaches the preparation as a temperature just
    // above -1 K; it balances by the image itself, not by a fixed temperature.
    const auto balanced = [](float kelvin) {
        SImportOptions options;
        options.bWhiteBalance = true;
        options.fWhiteBalanceTemperature = kelvin;
        exptest::ServiceRecorder rec(true, options);
        auto e = prepared(64, 48);
        return e ? fullOf(*e) : std::vector<uint16_t>();
    };
    const std::vector<uint16_t> automatic = balanced(-0.99994f);
    ASSERT_FALSE(automatic.empty());
    EXPECT_EQ(automatic, balanced(-1.0f));
    EXPECT_EQ(automatic, balanced(999.0f));
    EXPECT_NE(automatic, balanced(5700.0f));
    const struct
    {
        float in, out;
    } cases[] = {{-0.99994f, -1.0f}, {-1.0f, -1.0f}, {999.9f, -1.0f}, {std::nanf(""), -1.0f},
                 {1000.0f, 16500.0f}, {16500.0f, 1000.0f}, {6484.7f, 6484.7f}};
    for (const auto &c : cases)
        EXPECT_NEAR(ImportWhiteBalanceKelvin(c.in), c.out, 0.5f) << c.in;
}

TEST_F(ImagePreparation, RawPreviewLuminanceMatch)
{
    exptest::ServiceRecorder rec;
    auto plain = prepared(64, 48, -1.0f);  // no measurement: nothing changes
    ASSERT_TRUE(plain);
    EXPECT_EQ(fullOf(*plain), converted(64, 48));

    const std::vector<uint16_t> img = converted(64, 48);
    const float L = MP_UI_GetAverageLuminanceFull(64, 48, img.data());
    auto same = prepared(64, 48, L);  // equal luminance: v = 0.5, the identity
    ASSERT_TRUE(same);
    expectNearImage(fullOf(*same), img);

    auto brighter = prepared(64, 48, std::min(1.0f, L + 0.3f));
    ASSERT_TRUE(brighter);
    EXPECT_GT(brighter->m_fAvgLuminance, plain->m_fAvgLuminance + 0.05f);
    EXPECT_FLOAT_EQ(brighter->m_fExposureValue, 0.5f);  // the match is part of the pixels
}

TEST_F(ImagePreparation, ReExposeAndSyntheticExposures)
{
    exptest::ServiceRecorder rec(false);
    auto master = prepared(64, 48);
    ASSERT_TRUE(master);
    const float base = master->m_fAvgLuminance;

    CExposure same;
    ASSERT_TRUE(same.MakeSynthetic(master.get(), 0.5f));
    EXPECT_TRUE(same.m_bSynthetic);
    EXPECT_FALSE(same.m_bSyntheticFromPreview);
    expectNearImage(fullOf(same), fullOf(*master));

    CExposure bright;
    ASSERT_TRUE(bright.MakeSynthetic(master.get(), 0.8f));
    EXPECT_GT(bright.m_fAvgLuminance, base);
    CExposure defaulted;
    ASSERT_TRUE(defaulted.MakeSynthetic(master.get(), -1.0f));
    EXPECT_FLOAT_EQ(defaulted.m_fExposureValue, 0.5f);

    master->ReExpose(0.3f);  // darker
    EXPECT_LT(master->m_fAvgLuminance, base);
    EXPECT_FLOAT_EQ(master->m_fExposureValue, 0.3f);
    master->ReExpose(0.5f);  // undone up to rounding
    EXPECT_NEAR(master->m_fAvgLuminance, base, 0.01f);

    // Without a source a synthetic exposure without a file cannot go back.
    EXPECT_FALSE(same.MakeSynthetic(nullptr, 0.5f));
}

TEST_F(ImagePreparation, ReloadRestoresThePixelsFromTheFile)
{
    exptest::ServiceRecorder rec;
    const QString dir = TestEnv::makeTempDir("reload");
    const QString path = dir + "/serie 1.tif";
    ASSERT_TRUE(exptest::saveBitmap(makeImage(640, 520), FIF_TIFF, path));
    CExposure e;
    FIBITMAP *dib = QtFreeImage_Load(FIF_TIFF, path, 0);
    ASSERT_TRUE(e.SetSizeFromBitmap(path, dib));
    ASSERT_TRUE(e.LoadFromBitmap(dib, -1.0f));
    const std::vector<uint16_t> original = fullOf(e);
    int16_t *deghost = e.m_pDeGhostMap;
    std::fill(e.m_pImage, e.m_pImage + 3000, uint16_t(1));
    e.m_bExifLoaded = true;
    e.m_fExposureValue = 0.7f;
    ASSERT_TRUE(e.Reload());
    EXPECT_EQ(fullOf(e), original);
    EXPECT_FALSE(e.m_bExifLoaded);
    EXPECT_FLOAT_EQ(e.m_fExposureValue, 0.5f);
    EXPECT_EQ(e.m_pDeGhostMap, deghost);

    // A file of another size, and a missing file, are refused with reports.
    ASSERT_TRUE(exptest::saveBitmap(makeImage(700, 520), FIF_TIFF, path));
    EXPECT_FALSE(e.Reload());
    QFile::remove(path);
    EXPECT_FALSE(e.Reload());
    EXPECT_EQ(rec.texts(2), (QStringList{"serie 1.tif: Die neu geladene Bilddatei hat nicht die passene Auflösung",
                                         "serie 1.tif: Datei ist kein Bild",
                                         "serie 1.tif: Die Bilddatei konnte nicht neu geladen werden"}));
}

TEST_F(ImagePreparation, ABitmapOfAnotherSizeIsRefused)
{
    exptest::ServiceRecorder rec;
    CExposure e;
    FIBITMAP *small = makeImage(32, 16);
    ASSERT_TRUE(e.SetSizeFromBitmap("/pics/a.tif", small));
    FIBITMAP *other = makeImage(40, 16);
    EXPECT_FALSE(e.LoadFromBitmap(other, -1.0f));  // releases the bitmap
    EXPECT_EQ(e.m_pImage, nullptr);
    EXPECT_EQ(e.m_pPreviewImage, nullptr);
    EXPECT_EQ(e.m_pWeightMap, nullptr);
    FreeImage_Unload(small);
}

TEST_F(ImagePreparation, RescaleSizes)
{
    SImportOptions options;
    exptest::ServiceRecorder rec(true, options);
    float w = 0, h = 0;
    RescaleBitmapSize(400, 300, -1.0f, 0, 0, &w, &h);
    EXPECT_EQ(int(w), 667);
    EXPECT_EQ(int(h), 500);
    RescaleBitmapSize(6000, 4000, -1.0f, 0, 0, &w, &h);
    EXPECT_LE(w * h, 12.0e6f);
    EXPECT_GT(w * h, 12.0e6f * 0.99f * 0.99f);
    EXPECT_NEAR(w / h, 1.5f, 0.001f);
    RescaleBitmapSize(1000, 800, -1.0f, 0, 0, &w, &h);  // nothing to do
    EXPECT_EQ(w, 1000.0f);
    EXPECT_EQ(h, 800.0f);
    options.dScalePercent = 25.0;  // an area: half the sides
    rec.setOptions(options);
    RescaleBitmapSize(4000, 3000, -1.0f, 0, 0, &w, &h);
    EXPECT_EQ(w, 2000.0f);
    EXPECT_EQ(h, 1500.0f);
    RescaleBitmapSize(4000, 3000, 2.0f, 0, 0, &w, &h);  // a positive factor multiplies
    EXPECT_EQ(w, 4000.0f);
    RescaleBitmapSize(4000, 3000, -1.0f, 800, 600, &w, &h);  // a forced size wins
    EXPECT_EQ(w, 800.0f);
    EXPECT_EQ(h, 600.0f);
}

TEST_F(ImagePreparation, RescaleBitmapReplacesTheSource)
{
    exptest::ServiceRecorder rec;
    FIBITMAP *dib = exptest::makeBitmap(FIT_BITMAP, 400, 300, 24, [](int, int, int) { return 128.0; });
    FreeImage_SetMetadataKeyValue(FIMD_COMMENTS, dib, "Comment", "kept");
    FIBITMAP *out = RescaleBitmap(dib, -1.0f, 0, 0);
    ASSERT_NE(out, dib);
    EXPECT_EQ(FreeImage_GetWidth(out), 667u);
    EXPECT_EQ(FreeImage_GetHeight(out), 500u);
    EXPECT_EQ(FreeImage_GetMetadataCount(FIMD_COMMENTS, out), 1u);
    FIBITMAP *same = RescaleBitmap(out, -1.0f, 0, 0);
    EXPECT_EQ(same, out);
    EXPECT_EQ(RescaleBitmap(nullptr, -1.0f, 0, 0), nullptr);
    FreeImage_Unload(out);
}

TEST_F(ImagePreparation, BatchExposureConvertsWithoutCorrections)
{
    SImportOptions options;
    options.bColorspace = true;  // ignored by the batch preparation
    exptest::ServiceRecorder rec(true, options);
    FIBITMAP *small = makeImage(400, 300);
    CExposureBatch tooSmall;
    ASSERT_TRUE(tooSmall.SetSizeFromBitmap("/b/s.tif", small));
    EXPECT_FALSE(tooSmall.LoadFromBitmap(small, -1.0f));
    FreeImage_Unload(small);  // the bitmap stays with the caller

    FIBITMAP *dib = makeImage(640, 520);
    CExposureBatch e;
    ASSERT_TRUE(e.SetSizeFromBitmap("/b/e.tif", dib));
    ASSERT_TRUE(e.LoadFromBitmap(dib, -1.0f));
    EXPECT_EQ(e.m_pImage, nullptr);  // the preview mode keeps only the preview
    ASSERT_NE(e.m_pPreviewImage, nullptr);
    EXPECT_GT(e.m_fAvgLuminance, 0.0f);
    EXPECT_TRUE(FreeImage_HasPixels(dib));
    FreeImage_Unload(dib);
}

} // namespace

namespace {

double hotPixelField(int x, int y, int)
{
    return x == 10 && y == 7 ? 65535 : 1000;
}

TEST_F(ImagePreparation, HotPixelRemovalTakesOutASinglePixel)
{
    SImportOptions options;
    options.bDenoise = true;  // the hot-pixel box belongs to the denoise group
    options.bDenoiseHotPixel = true;
    exptest::ServiceRecorder rec(true, options);
    auto e = std::make_unique<CExposure>();
    FIBITMAP *dib = exptest::makeBitmap(FIT_RGB16, 24, 16, 48, hotPixelField);
    ASSERT_TRUE(e->SetSizeFromBitmap("/pics/f.tif", dib));
    ASSERT_TRUE(e->LoadFromBitmap(dib, -1.0f));
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(e->m_pImage[(size_t(7) * 24 + 10) * 3 + c], 1000, 2);  // later steps may round
}

} // namespace
