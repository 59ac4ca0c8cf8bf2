// The exposure series model: loading files up to the series' limit, the
// master, synthetic exposures, the calculation-state snapshot, the score
// against a candidate and the accessors.
#include <vector>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cstring>

#include "engine/engine_settings.h"
#include "formats/qt_freeimage.h"
#include "formats/bitmap_to_rgb48.h"
#include "exposure/rescale_bitmap.h"
#include "exposure/CExposureSeries.h"
#include "tests/common/test_env.h"
#include "tests/exposure/exposure_test_support.h"
#include "tests/exposure/series_test_support.h"

namespace {

using seriestest::makeExposure;

// Looked for among recorder.texts(1). The series gives this text as soon as it is full, even when
// no file was left out.
const char *kLimitText = "Die maximale Anzahl ladbarer Bilddateien ist erreicht.";
// Looked for among recorder.texts(2). It is expected when a load leaves files over, so one file
// gives the limit text alone and two files give both.
const char *kNotAllText = "Es konnten nicht alle Bilder geladen werden.";

// Google Test builds a new fixture and runs SetUp before each test body, so the engine is ready
// before a test constructs its first series.
class ExposureSeries : public ::testing::Test
{
protected:
    void SetUp() override
    {
        exptest::initEngine();
        MP_UI_SetDebugOutput(0);
    }
};

// The name is read as Latin-1 and appended to the brackets folder of the test data. Nothing checks
// that the file exists; a wrong name shows up later as a load that adds no exposure.
QString bracket(const char *name)
{
    return TestEnv::testDataDir() + QStringLiteral("/brackets/") + QString::fromLatin1(name);
}

// A grey-ramp 24-bit image file of the size in the folder.
QString writeImage(const QString &dir, const QString &name, int width, int height)
{
    const QString path = dir + QLatin1Char('/') + name;
    // The mask wraps the ramp at 256, so x = 200, y = 50 in channel 0 gives 300 & 0xFF = 44. The
    // 40 per channel keeps the three channels different.
    FIBITMAP *bitmap = exptest::makeBitmap(FIT_BITMAP, width, height, 24,
                                           [](int x, int y, int c) { return double((x + 2 * y + 40 * c) & 0xFF); });
    // A failed save is reported but does not stop the helper: the path is returned all the same,
    // and the test goes on to its own size checks.
    EXPECT_TRUE(exptest::saveBitmap(bitmap, FIF_PNG, path));
    return path;
}

// The constructor and the destructor maintain the global pointer to the current series, and the
// inner block is there to run the destructor before the last check.
TEST_F(ExposureSeries, ConstructorAndDestructorSetTheCurrentSeries)
{
    // This holds only if no earlier test in the process left a series alive, which is why the
    // tests keep their series as local objects.
    EXPECT_EQ(g_pExposureSeries, nullptr);
    {
        CExposureSeries series;
        EXPECT_EQ(g_pExposureSeries, &series);
        EXPECT_FLOAT_EQ(series.m_fDynamicRange, 1.0f);
        EXPECT_EQ(series.m_iDepthMapWidth, 0);
        EXPECT_EQ(series.m_pDepthMap, nullptr);
    }
    EXPECT_EQ(g_pExposureSeries, nullptr);
}

TEST_F(ExposureSeries, OneRealPhotographLoadsAndFillsTheSeries)
{
    // The order of these three objects matters: hooks needs the recorder, and locals are destroyed
    // in reverse order, so the series is torn down while the recorder and the hooks are still in
    // place.
    exptest::ServiceRecorder recorder(true);
    seriestest::SeriesHooks hooks(recorder);
    CExposureSeries series;
    VecSExp files(1);
    files[0].path = bracket("Flowers/Flowers2.jpg");
    series.LoadExposures(files);

    // An assertion rather than an expectation, because the next line reads element 0.
    ASSERT_EQ(series.m_exposures.size(), 1);
    CExposure *e = series.m_exposures[0];
    // 1080 x 720 has its short side above 500 and holds 777,600 pixels, so the picture keeps its
    // own size.
    EXPECT_EQ(series.m_iWidth, 1080);
    EXPECT_EQ(series.m_iHeight, 720);
    EXPECT_EQ(series.m_iPreviewWidth, e->m_iPreviewWidth);
    EXPECT_EQ(series.m_pMaster, e);
    EXPECT_TRUE(e->m_bMaster);
    EXPECT_GT(e->m_fAvgLuminance, 0.05f);
    EXPECT_LT(e->m_fAvgLuminance, 0.95f);
    // Full series: the limit warning, but every file was taken.
    EXPECT_TRUE(recorder.texts(1).contains(QString::fromUtf8(kLimitText)));
    EXPECT_FALSE(recorder.texts(2).contains(QString::fromUtf8(kNotAllText)));
    // The load ended in a merge: the working preview exists.
    EXPECT_NE(series.m_pPreviewImage, nullptr);
    // Exactly one merge belongs to one LoadExposures call, however the load gets to its end.
    EXPECT_EQ(hooks.mergesStarted, 1);
    // The reserve is given back.
    EXPECT_EQ(series.m_pMemoryReserve, nullptr);
    // The user count has to return to 0 along with the pointer: a count left above 0 would mean
    // that a taker of the reserve never gave it back.
    EXPECT_EQ(series.m_iMemoryReserveUsers, 0);
    // The count is asserted before the elements are read. The order is part of the check too: the
    // number of images is reported first, the size second.
    ASSERT_EQ(hooks.usageEvents.size(), 2u);
    EXPECT_EQ(hooks.usageEvents[0], QStringLiteral("0171_ImageAmount001"));
    EXPECT_EQ(hooks.usageEvents[1], QStringLiteral("0151_ImageSizeTo001MP"));
}

// Loading keeps the front of the list: the first file fills the series and the second is turned
// away with both texts. The refused file must not replace or disturb the one already there.
TEST_F(ExposureSeries, SecondFileIsRefusedWithTheLimitWarning)
{
    exptest::ServiceRecorder recorder(true);
    seriestest::SeriesHooks hooks(recorder);
    CExposureSeries series;
    VecSExp files(2);
    files[0].path = bracket("OldHouse/OldHouse1.jpg");
    files[1].path = bracket("OldHouse/OldHouse2.jpg");
    series.LoadExposures(files);

    ASSERT_EQ(series.m_exposures.size(), 1);
    EXPECT_EQ(series.m_exposures[0]->GetFileName(), QStringLiteral("OldHouse1.jpg"));
    EXPECT_TRUE(recorder.texts(1).contains(QString::fromUtf8(kLimitText)));
    EXPECT_TRUE(recorder.texts(2).contains(QString::fromUtf8(kNotAllText)));
    // The event counts the files asked for, not those taken: two were given, so it says 002
    // although one was loaded.
    EXPECT_EQ(hooks.usageEvents.front(), QStringLiteral("0172_ImageAmount002"));

    // A further load into the full series adds nothing.
    VecSExp more(1);
    more[0].path = bracket("OldHouse/OldHouse3.jpg");
    series.LoadExposures(more);
    // A full series survives another LoadExposures call with its content intact, so callers need
    // not check for room first.
    EXPECT_EQ(series.m_exposures.size(), 1);
}

// Calls AddExposure with a finished bitmap, so the scaling that LoadExposures does beforehand is
// not involved and the bare limit of 500 pixels per side shows.
TEST_F(ExposureSeries, AddExposureChecksTheFirstImageSize)
{
    struct Case
    {
        int width, height;
        bool accepted;
    };
    // The limit applies to each side by itself: 499 fails as width and as height, however long the
    // other side is, and 500 x 500 is the smallest size that passes.
    const Case cases[] = {{499, 2000, false}, {2000, 499, false}, {500, 500, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        exptest::ServiceRecorder recorder(true);
        CExposureSeries series;
        SExp file;
        // No file is read from this path, since the bitmap is supplied below. Its last part is the
        // name that the refusal text starts with.
        file.path = QStringLiteral("/nowhere/small.png");
        file.bitmap = exptest::makeBitmap(FIT_BITMAP, c.width, c.height, 24, [](int, int, int) { return 90.0; });
        // The result is true for the accepted image, which fills the series by itself, and false
        // for a refused one.
        const bool full = series.AddExposure(&file);
        // AddExposure sets the caller's pointer to null even when it refuses the image, so the
        // caller must not unload the bitmap afterwards.
        EXPECT_EQ(file.bitmap, nullptr);  // taken over in every case
        EXPECT_EQ(full, c.accepted);
        EXPECT_EQ(series.m_exposures.size(), c.accepted ? 1 : 0);
        const bool refused =
            recorder.texts(2).contains(QStringLiteral("small.png: Die geladene Bilddatei hat eine zu geringe Auflösung."));
        EXPECT_EQ(refused, !c.accepted);
        if (c.accepted) {
            EXPECT_EQ(series.m_iWidth, c.width);
            EXPECT_EQ(series.m_iHeight, c.height);
        }
    }
}

// The size that AddExposure refuses in the test above gets in through LoadExposures, because the
// load scales the picture up before it is added.
TEST_F(ExposureSeries, LoadRaisesANarrowImageToTheMinimumSize)
{
    exptest::ServiceRecorder recorder(true);
    seriestest::SeriesHooks hooks(recorder);
    const QString dir = TestEnv::makeTempDir(QStringLiteral("series-narrow"));
    CExposureSeries series;
    VecSExp files(1);
    files[0].path = writeImage(dir, QStringLiteral("narrow.png"), 499, 2000);
    series.LoadExposures(files);
    ASSERT_EQ(series.m_exposures.size(), 1);
    EXPECT_EQ(series.m_iWidth, 500);
    // The scale is 500 / 499, and 2000 * 500 / 499 = 2004.008; the expected height is the next
    // whole number up.
    EXPECT_EQ(series.m_iHeight, 2005);
}

// A JPEG file comes at the working size straight from the decoder; one that
// came at another size than the rescale asks for is loaded from its file
// again and rescaled, with the pixels a load and rescale of it give.
TEST_F(ExposureSeries, JpegPicturesComeAtTheWorkingSizeOrFromTheFileAgain)
{
    exptest::ServiceRecorder recorder(true);
    seriestest::SeriesHooks hooks(recorder);
    const QString dir = TestEnv::makeTempDir(QStringLiteral("series-jpeg-sizes"));
    const QString path = dir + QStringLiteral("/small.jpg");
    // The short side of 350 has to grow to 500, so the width becomes 480 * 500 / 350 = 685.7,
    // which gives 686.
    FIBITMAP *source = exptest::makeBitmap(FIT_BITMAP, 480, 350, 24, [](int x, int y, int c) {
        return double((x * 3 + y + 60 * c) & 0xFF);
    });
    ASSERT_TRUE(exptest::saveBitmap(source, FIF_JPEG, path));

    CExposureSeries series;
    VecSExp files(1);
    files[0].path = path;
    series.LoadExposures(files);
    ASSERT_EQ(series.m_exposures.size(), 1);
    EXPECT_EQ(series.m_iWidth, 686);
    EXPECT_EQ(series.m_iHeight, 500);

    // The reference takes the plain way, a full load followed by the rescale. The series must give
    // the same pixels, whichever way its decoder reached the size.
    FIBITMAP *expected = RescaleBitmap(QtFreeImage_Load(FIF_JPEG, path, JPEG_ACCURATE | JPEG_EXIFROTATE), -1.0f, 0, 0);
    ASSERT_TRUE(expected);
    // Stops the test before the conversion writes into a buffer that is sized for 686 x 500.
    ASSERT_EQ(FreeImage_GetWidth(expected), 686u);
    std::vector<uint16_t> rgb(size_t(686) * 500 * 3);
    own_FreeImage_ConvertToRGB16(expected, rgb.data(), false);
    // The length is in bytes, two for each 16-bit value. The comparison is exact, so a different
    // filter or a second rescale would fail here.
    EXPECT_EQ(std::memcmp(rgb.data(), series.m_exposures[0]->m_pImage, rgb.size() * 2), 0);

    // Stands for a decoder result of the wrong size: 10 x 10 is not the 686 x 500 that the rescale
    // works out from the file's 480 x 350.
    FIBITMAP *wrong = FreeImage_Allocate(10, 10, 24);
    FIBITMAP *again = RescalePrescaledBitmap(wrong, QSize(480, 350), FILTER_CATMULLROM, path, -1.0f, 0, 0);
    ASSERT_TRUE(again);
    std::vector<uint16_t> rgbAgain(rgb.size());
    ASSERT_EQ(FreeImage_GetWidth(again), 686u);
    own_FreeImage_ConvertToRGB16(again, rgbAgain.data(), false);
    // Had the 10 x 10 bitmap been scaled up instead of the file being loaded again, the pixels
    // would differ from the reference.
    EXPECT_EQ(rgbAgain, rgb);
    FreeImage_Unload(again);
    FreeImage_Unload(expected);
}

// Each exposure keeps the size its file has, upright, whether the import
// scaled it up or down, in the decoder or afterwards; turns and crops carry it
// along.
TEST_F(ExposureSeries, ExposuresKnowTheirFilesOwnSize)
{
    exptest::ServiceRecorder recorder(true);
    seriestest::SeriesHooks hooks(recorder);
    const QString dir = TestEnv::makeTempDir(QStringLiteral("series-file-size"));
    // Writes a JPEG of the given size and returns its path. JPEG matters here because it is the
    // format that can be scaled inside the decoder, unlike the PNG case.
    auto writeJpeg = [&](const char *name, int width, int height) {
        const QString path = dir + QLatin1Char('/') + QLatin1String(name);
        FIBITMAP *bitmap = exptest::makeBitmap(FIT_BITMAP, width, height, 24,
                                               [](int x, int y, int c) { return double((x + y + 50 * c) & 0xFF); });
        EXPECT_TRUE(exptest::saveBitmap(bitmap, FIF_JPEG, path));
        return path;
    };
    // The file size is the upright size stored in the exposure; the other pair is the working size
    // after the import.
    struct Case
    {
        QString path;
        int fileWidth, fileHeight, width, height;
    };
    // Small pictures grow until the short side is 500: 100 x 75 gives 100 * 500 / 75 = 666.7, so
    // 667. The large one shrinks by 0.704 to 4224 x 2816 = 11,894,784 pixels, just under 12
    // megapixels. The last one is turned upright first, so 450 is its short side and 600 * 500 /
    // 450 gives 667.
    const Case cases[] = {
        {TestEnv::testDataDir() + QStringLiteral("/exif/camera/Panasonic_DMC-FZ30.jpg"), 100, 75, 667, 500},
        {writeImage(dir, QStringLiteral("narrow.png"), 499, 2000), 499, 2000, 500, 2005},
        {writeJpeg("small.jpg", 480, 350), 480, 350, 686, 500},
        {writeJpeg("large.jpg", 6000, 4000), 6000, 4000, 4224, 2816},
        // Stored 600 x 450 with the orientation "right side, top".
        {TestEnv::testDataDir() + QStringLiteral("/exif/orientation/portrait_6.jpg"), 450, 600, 500, 667},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // A new series for each case, since a series takes a single file and would turn the next
        // one away.
        CExposureSeries series;
        VecSExp files(1);
        files[0].path = c.path;
        series.LoadExposures(files);
        ASSERT_EQ(series.m_exposures.size(), 1);
        const CExposure *e = series.m_exposures[0];
        EXPECT_EQ(series.m_iWidth, c.width);
        EXPECT_EQ(series.m_iHeight, c.height);
        EXPECT_EQ(e->m_iFileWidth, c.fileWidth);
        EXPECT_EQ(e->m_iFileHeight, c.fileHeight);
    }

    CExposureSeries series;
    VecSExp files(1);
    files[0].path = dir + QStringLiteral("/large.jpg");
    series.LoadExposures(files);
    ASSERT_EQ(series.m_exposures.size(), 1);
    CExposure *e = series.m_exposures[0];
    // The working size turns from 4224 x 2816 to 2816 x 4224, and the file size has to turn with
    // it or the crop below would be scaled along the wrong sides.
    series.RotateLeft();
    EXPECT_EQ(e->m_iFileWidth, 4000);
    EXPECT_EQ(e->m_iFileHeight, 6000);
    // Half the working width and a quarter of its height, in file pixels.
    ASSERT_EQ(series.Resize(0, 0, 1408, 1056, true), 0);
    // 4000 * 1408 / 2816 = 2000 and 6000 * 1056 / 4224 = 1500.
    EXPECT_EQ(e->m_iFileWidth, 2000);
    EXPECT_EQ(e->m_iFileHeight, 1500);
    // A synthetic copy of the master has the master's file size.
    CExposure copy;
    // The copy is never added to the series. It takes the file size as it stands after the turn
    // and the crop, not the 6000 x 4000 of the file on disk.
    ASSERT_TRUE(copy.MakeSynthetic(e, 0.2f));
    EXPECT_EQ(copy.m_iFileWidth, 2000);
    EXPECT_EQ(copy.m_iFileHeight, 1500);
}

// The base is 0.3 times the brightest plus 0.7 times the darkest luminance in range, which draws
// the choice towards the darker exposures.
TEST_F(ExposureSeries, MasterIsTheExposureNearestTheBaseLuminance)
{
    struct Case
    {
        float lum[3];
        int master;  // index in the sorted series
    };
    // In the second case 0.02 lies 0.23 from the base of 0.25 and 0.95 lies 0.70 away, so index 0
    // wins even though it is out of range. In the third the distances to 0.31 are 0.21, 0.19 and
    // 0.49, so index 1 wins narrowly.
    const Case cases[] = {
        {{0.05f, 0.4f, 0.95f}, 1},  // only 0.4 in range: base 0.4
        {{0.02f, 0.95f, 0.97f}, 0}, // none in range: base 0.25
        {{0.1f, 0.5f, 0.8f}, 1},    // base 0.3 * 0.8 + 0.7 * 0.1 = 0.31
        {{0.3f, 0.3f, 0.3f}, 0},    // ties: the first one
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.lum[0] << " " << c.lum[1] << " " << c.lum[2]);
        exptest::ServiceRecorder recorder(true);
        CExposureSeries series;
        // Added brightest first: the series sorts them darkest first.
        for (int i = 2; i >= 0; --i)
            ASSERT_TRUE(series.AddExposureDirect(makeExposure(i, 8, 6, 4, 3, c.lum[i])));
        // Comes after all three are added, because the base depends on the darkest and the
        // brightest of the whole list.
        series.UpdateMaster();
        ASSERT_EQ(series.m_exposures.size(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(series.m_exposures[i]->m_fAvgLuminance, c.lum[i]);
            EXPECT_EQ(series.m_exposures[i]->m_bMaster, i == c.master);
        }
        // The pointer and the flags are stored separately and must name the same exposure; the
        // loop above also makes sure that no second flag is set.
        EXPECT_EQ(series.m_pMaster, series.m_exposures[c.master]);
    }
}

// Direct adding allows three exposures where loading files stops at one, which lets these tests
// build longer series.
TEST_F(ExposureSeries, DirectAddingStopsAtThreeExposures)
{
    exptest::ServiceRecorder recorder(true);
    CExposureSeries series;
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(series.AddExposureDirect(makeExposure(i, 8, 6, 4, 3, 0.5f - 0.1f * i)));
    // The refusal leaves ownership with the caller, whereas an accepted exposure belongs to the
    // series.
    CExposure *fourth = makeExposure(3, 8, 6, 4, 3);
    EXPECT_FALSE(series.AddExposureDirect(fourth));
    EXPECT_EQ(series.m_exposures.size(), 3);
    delete fourth;  // stayed with the caller
    EXPECT_EQ(series.m_iWidth, 8);
    EXPECT_EQ(series.m_iPreviewHeight, 3);
    // The luminances were added as 0.5, 0.4 and 0.3, so the last one added now stands first.
    EXPECT_FLOAT_EQ(series.m_exposures[0]->m_fAvgLuminance, 0.3f);
}

TEST_F(ExposureSeries, SyntheticExposures)
{
    exptest::ServiceRecorder recorder(true);
    CExposureSeries series;
    CExposure *master = makeExposure(1, 8, 6, 4, 3, 0.4f);
    CExposure *other = makeExposure(2, 8, 6, 4, 3, 0.6f);
    series.AddExposureDirect(master);
    series.AddExposureDirect(other);
    series.UpdateMaster();
    // With 0.4 and 0.6 the base is 0.3 * 0.6 + 0.7 * 0.4 = 0.46, which is nearer to 0.4. The rest
    // of the test relies on this choice.
    ASSERT_EQ(series.m_pMaster, master);

    // The master is never turned into a synthetic exposure.
    series.SyntheticExposure(master, 0.5f, true, false);
    EXPECT_FALSE(master->m_bSynthetic);

    // A loaded exposure becomes a copy of the master at exposure value 0.5.
    series.SyntheticExposure(other, 0.9f, true, false);
    // The exposure is converted in place: the list keeps its length and the pointer stays valid
    // for the checks below.
    ASSERT_EQ(series.m_exposures.size(), 2);
    EXPECT_TRUE(other->m_bSynthetic);
    // The 0.9 passed in is not used when a loaded exposure is turned into a synthetic one.
    EXPECT_FLOAT_EQ(other->m_fExposureValue, 0.5f);
    // Exposure value 0.5 to 0.5 is the identity curve, up to the table's rounding.
    for (int i = 0; i < 4 * 3 * 3; ++i)
        EXPECT_NEAR(other->m_pPreviewImage[i], master->m_pPreviewImage[i], 1) << i;

    // Back to a loaded one: without a file to reload it is removed.
    series.SyntheticExposure(other, 0.5f, true, false);
    // The same call switches in both directions, depending on whether the exposure is synthetic at
    // the time.
    ASSERT_EQ(series.m_exposures.size(), 1);
    EXPECT_EQ(series.m_exposures[0], master);

    // A series limited to one image gains no new synthetic exposure.
    EXPECT_TRUE(series.SyntheticExposure(nullptr, 0.7f, true, false));
    // The call answered true although nothing was added, so its result does not tell whether the
    // list grew.
    EXPECT_EQ(series.m_exposures.size(), 1);
}

TEST_F(ExposureSeries, RemoveKeepsTheMasterUnlessAllowed)
{
    exptest::ServiceRecorder recorder(true);
    seriestest::SeriesHooks hooks(recorder);
    CExposureSeries series;
    // Base luminance 0.3 * 0.8 + 0.7 * 0.4 = 0.52: 0.4 is nearer.
    CExposure *bright = makeExposure(1, 8, 6, 4, 3, 0.8f);
    CExposure *master = makeExposure(2, 8, 6, 4, 3, 0.4f);
    series.AddExposureDirect(bright);
    series.AddExposureDirect(master);
    series.UpdateMaster();
    // The distances to 0.52 are 0.12 for the exposure at 0.4 and 0.28 for the one at 0.8.
    ASSERT_EQ(series.m_pMaster, master);

    series.RemoveExposure(master, true, false);
    // The last argument is the permission to remove the master; without it the call leaves the
    // series as it was.
    EXPECT_EQ(series.m_exposures.size(), 2);
    series.RemoveExposure(master, true, true);
    ASSERT_EQ(series.m_exposures.size(), 1);
    // The remaining exposure becomes the master and the series is merged.
    EXPECT_EQ(series.m_pMaster, bright);
    EXPECT_TRUE(bright->m_bMaster);
    // A count of 1 after two calls also shows that the refused removal started no merge.
    EXPECT_EQ(hooks.mergesStarted, 1);
}

TEST_F(ExposureSeries, CalcStateSnapshot)
{
    exptest::ServiceRecorder recorder(true);
    CExposureSeries series;
    // An empty series counts as unchanged.
    EXPECT_FALSE(series.IsCalcStateChanged(false));
    seriestest::appendToSeries(series, makeExposure(1, 8, 6, 4, 3));
    // Without a saved snapshot, a series that holds an exposure counts as changed.
    EXPECT_TRUE(series.IsCalcStateChanged(false));

    series.SaveCalcState();
    EXPECT_FALSE(series.IsCalcStateChanged(true));
    EXPECT_TRUE(series.IsCalcStateChanged(true));  // the first call cleared it

    // Every part of the snapshot counts.
    const std::function<void(CExposureSeries &)> changes[] = {
        [](CExposureSeries &s) { s.m_exposures[0]->m_fAvgLuminance += 0.01f; },
        [](CExposureSeries &s) { s.m_exposures[0]->m_fGlobalWeight += 0.01f; },
        [](CExposureSeries &s) { s.m_exposures[0]->m_bActive = !s.m_exposures[0]->m_bActive; },
        [](CExposureSeries &s) { s.m_exposures[0]->m_bMaster = !s.m_exposures[0]->m_bMaster; },
        [](CExposureSeries &s) { s.m_exposures[0]->m_bSynthetic = !s.m_exposures[0]->m_bSynthetic; },
        [](CExposureSeries &s) { s.m_exposures[0]->m_fExposureValue += 0.01f; },
        [](CExposureSeries &s) { s.m_sOperatorText += QStringLiteral("x"); },
        [](CExposureSeries &s) { s.m_afOperatorParams[10][255] += 1.0f; },
    };
    for (const auto &change : changes) {
        // The changes pile up in the same series, so the snapshot is renewed in each round.
        // Otherwise an earlier change would hide one that the comparison misses.
        series.SaveCalcState();
        // Passing false keeps the snapshot, so the check after the change compares with the same
        // saved state.
        EXPECT_FALSE(series.IsCalcStateChanged(false));
        change(series);
        EXPECT_TRUE(series.IsCalcStateChanged(false));
    }
}

TEST_F(ExposureSeries, IndexAccessorsClampAndAnswerAnEmptySeries)
{
    exptest::ServiceRecorder recorder(true);
    CExposureSeries series;
    // The value -1 marks an empty series. The getters below must turn it into null or an empty
    // name instead of using it as an index.
    EXPECT_EQ(series.ClampIndex(0), -1);
    EXPECT_EQ(series.GetExposure(0), nullptr);
    EXPECT_EQ(series.GetExposureBuffer(3), nullptr);
    EXPECT_EQ(series.GetExposureWeightMap(-1), nullptr);
    EXPECT_EQ(series.GetExposureDeGhostMap(0), nullptr);
    EXPECT_TRUE(series.GetExposureFileName(0).isEmpty());
    EXPECT_EQ(series.CountActiveExposures(), 0);

    for (int i = 0; i < 3; ++i)
        series.AddExposureDirect(makeExposure(i, 8, 6, 4, 3, 0.1f * (i + 1)));
    series.m_exposures[1]->m_bActive = false;
    // An inactive exposure drops out of this count but keeps its index, as the de-ghost map check
    // on index 1 shows.
    EXPECT_EQ(series.CountActiveExposures(), 2);
    const int count = series.m_exposures.size();
    // Preview mode: preview buffers; full mode: full buffers.
    EXPECT_EQ(series.GetExposureBuffer(-5), series.m_exposures[0]->m_pPreviewImage);
    // Index 6 is clamped to 2, the last exposure, just as -5 above is clamped to 0.
    EXPECT_EQ(series.GetExposureBuffer(count + 3), series.m_exposures[count - 1]->m_pPreviewImage);
    EXPECT_EQ(series.GetExposureDeGhostMap(1), series.m_exposures[1]->m_pPreviewDeGhostMap);
    // The mode is looked up at each call, so the same index gives the other buffer without any
    // change to the series.
    recorder.setPreviewMode(false);
    EXPECT_EQ(series.GetExposureBuffer(-5), series.m_exposures[0]->m_pImage);
    EXPECT_EQ(series.GetExposureWeightMap(99), series.m_exposures[count - 1]->m_pWeightMap);
}

TEST_F(ExposureSeries, MatchScoreOfACandidate)
{
    exptest::ServiceRecorder recorder(true);
    CExposureSeries series;
    CExposure *member = makeExposure(1, 64, 48, 32, 24);
    member->SetFilePath(QStringLiteral("/shots/a.jpg"));
    seriestest::appendToSeries(series, member);

    // The same picture under another name of the same type matches fully.
    CExposure *twin = makeExposure(1, 64, 48, 32, 24);
    twin->SetFilePath(QStringLiteral("/shots/b.jpg"));
    // Both exposures come from makeExposure with the same arguments, so nothing but the path
    // differs.
    EXPECT_NEAR(series.MatchScore(twin), 1.0f, 1e-6f);
    // Another file type or another size: no match.
    twin->SetFilePath(QStringLiteral("/shots/b.tif"));
    EXPECT_EQ(series.MatchScore(twin), 0.0f);
    // Differs by two rows, with the file type matching again, so the size alone rules it out.
    CExposure *other = makeExposure(1, 64, 50, 32, 25);
    other->SetFilePath(QStringLiteral("/shots/c.jpg"));
    EXPECT_EQ(series.MatchScore(other), 0.0f);
    EXPECT_EQ(series.MatchScore(nullptr), 0.0f);
    // MatchScore just looks at the candidate and does not take it over, so the test deletes both.
    delete twin;
    delete other;
}

TEST_F(ExposureSeries, MatchScoreFallsWithTheCaptureTimeDistance)
{
    exptest::ServiceRecorder recorder(true);
    CExposureSeries series;
    for (int i = 0; i < 3; ++i) {
        CExposure *e = makeExposure(1, 64, 48, 32, 24);
        e->SetFilePath(QStringLiteral("/shots/%1.jpg").arg(i));
        // The three members span the times 5000 to 5002, and the distance of a candidate is
        // measured from the nearer end of that range.
        e->m_iDateTime = 5000 + i;
        series.m_exposures.append(e);
    }
    // Appending to the list directly bypasses the add methods, so the sizes that a candidate is
    // compared with are set by hand.
    series.m_iWidth = 64;
    series.m_iHeight = 48;
    series.m_iPreviewWidth = 32;
    series.m_iPreviewHeight = 24;
    CExposure *candidate = makeExposure(1, 64, 48, 32, 24);
    candidate->SetFilePath(QStringLiteral("/shots/x.jpg"));
    struct Case
    {
        int64_t time;
        float score;
    };
    // 300 s after the range: p = 0.75, score sqrt(0.75).
    const Case cases[] = {{5001, 1.0f}, {-1, 1.0f}, {5002 + 300, 0.8660254f}, {5000 - 1200, 0.0f}};
    // A time inside the range costs nothing, and neither does -1, although it lies far outside.
    // The other two fit p = 1 - distance / 1200: 300 gives 0.75 and 1200 gives 0, after the range
    // as well as before it.
    for (const Case &c : cases) {
        candidate->m_iDateTime = c.time;
        EXPECT_NEAR(series.MatchScore(candidate), c.score, 1e-5f) << c.time;
    }
    delete candidate;
}

TEST_F(ExposureSeries, SortAndSwap)
{
    exptest::ServiceRecorder recorder(true);
    CExposureSeries series;
    const float lum[] = {0.5f, 0.2f, 0.5f};
    CExposure *e[3];
    for (int i = 0; i < 3; ++i) {
        e[i] = makeExposure(i, 4, 4, 2, 2, lum[i]);
        series.m_exposures.append(e[i]);
    }
    // The exposures were appended unsorted as 0.5, 0.2, 0.5, so the darkest has to move to the
    // front past an equal pair.
    series.SortByLuminance();
    EXPECT_EQ(series.m_exposures[0], e[1]);
    EXPECT_EQ(series.m_exposures[1], e[0]);  // equal values keep their order
    EXPECT_EQ(series.m_exposures[2], e[2]);
    series.SwapExposures(0, 2);
    // The middle one stays, so the order is now e[2], e[0], e[1] and no longer sorted by
    // luminance.
    EXPECT_EQ(series.m_exposures[0], e[2]);
    EXPECT_EQ(series.m_exposures[2], e[1]);
    // Index 3 is one past the end of a list of three. The second index has to be checked as well
    // as the first.
    series.SwapExposures(0, 3);  // outside the list: nothing happens
    EXPECT_EQ(series.m_exposures[0], e[2]);
}

TEST_F(ExposureSeries, NamesComeFromTheSeriesExposures)
{
    exptest::ServiceRecorder recorder(true);
    CExposureSeries series;
    EXPECT_TRUE(series.GetResultFileName(30).isEmpty());
    EXPECT_TRUE(series.GetCameraInfo(true).isEmpty());
    // Unlike the two getters above, the camera name of an empty series is a fixed word and not an
    // empty string.
    EXPECT_EQ(series.GetCameraName(false), QStringLiteral("Unknown"));
    for (int i = 0; i < 3; ++i) {
        CExposure *e = makeExposure(i, 4, 4, 2, 2, 0.2f + 0.1f * i);
        // The luminance rises with the number, so sorting keeps the files in the order 0041, 0042,
        // 0043.
        e->SetFilePath(QStringLiteral("/shots/IMG_004%1.JPG").arg(i + 1));
        series.AddExposureDirect(e);
    }
    // The first name is given in full without its extension; each further one adds just the part
    // that differs, here the last digit.
    EXPECT_EQ(series.GetResultFileName(30), QStringLiteral("IMG_0041_2_3"));
}

} // namespace
