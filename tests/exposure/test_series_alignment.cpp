// The series alignment driver: known moves of real photographs recovered with
// the master untouched, the stages a configuration runs, exclusion after a
// degenerate map, and a one-image series left byte-identical.
#include <gtest/gtest.h>

#include <QStringList>

#include <cstring>
#include <vector>

#include "engine/resampling.h"
#include "exposure/CExposureSeries.h"
#include "tests/exposure/photo_support.h"
#include "tests/exposure/series_test_support.h"

using exptest::Photo;

namespace {

// Builds a heap exposure from a photo, with a full image and a preview at a quarter of each side;
// the integer division drops any remainder, so a width of 1003 gives 250. The sizes are set before
// Allocate, and the full image is filled before the preview is made from it. The callers pass the
// raw pointer straight on to appendToSeries.
CExposure *exposureOf(const Photo &p, const QString &name, bool masterFlag)
{
    CExposure *e = new CExposure();
    e->m_iWidth = p.width;
    e->m_iHeight = p.height;
    e->m_iPreviewWidth = p.width / 4;
    e->m_iPreviewHeight = p.height / 4;
    // EXPECT and not ASSERT: the fatal gtest macros contain a plain return and do not compile in a
    // function that returns a value.
    EXPECT_TRUE(e->Allocate());
    // size() counts 16-bit samples while memcpy counts bytes, hence the factor 2.
    std::memcpy(e->m_pImage, p.rgb.data(), p.rgb.size() * 2);
    MP_UI_zoomPreviewPicture(float(e->m_iPreviewWidth), float(e->m_iPreviewHeight), float(e->m_iPreviewWidth),
                             float(p.width), float(p.height), 0, 0, float(p.width), float(p.height), e->m_pImage,
                             e->m_pPreviewImage);
    e->SetFilePath("/photos/" + name);
    e->m_bMaster = masterFlag;
    return e;
}

// Copies the pixels out, three samples each and rows without padding, so the result no longer
// depends on the exposure's buffer.
Photo photoOf(const CExposure *e)
{
    Photo p;
    p.width = e->m_iWidth;
    p.height = e->m_iHeight;
    p.rgb.assign(e->m_pImage, e->m_pImage + size_t(p.width) * p.height * 3);
    return p;
}

int countTexts(const QStringList &texts, const QString &part)
{
    int n = 0;
    // contains() gives a bool, so a text counts once however often the part occurs in it. The
    // search is case-sensitive.
    for (const QString &t : texts)
        n += t.contains(part);
    return n;
}

} // namespace

// Each moved frame is judged against its own unmoved photograph, not against the master, so
// differences between the bracket frames other than the move do not enter the result.
TEST(SeriesAlignment, RecoversMovedFramesAndLeavesTheMasterAlone)
{
    exptest::initEngine();
    exptest::ServiceRecorder recorder(false);
    Photo f1, f2, f3;
    ASSERT_TRUE(exptest::loadBracket("Flowers", 1, f1));
    ASSERT_TRUE(exptest::loadBracket("Flowers", 2, f2));
    ASSERT_TRUE(exptest::loadBracket("Flowers", 3, f3));
    const Photo moved1 = exptest::shifted(f1, 12, -7), turned3 = exptest::rotated(f3, 1.8);
    CExposureSeries series;
    seriestest::appendToSeries(series, exposureOf(moved1, "f1.jpg", false));
    seriestest::appendToSeries(series, exposureOf(f2, "f2.jpg", true));
    seriestest::appendToSeries(series, exposureOf(turned3, "f3.jpg", false));
    // The master is named twice, by the flag from exposureOf and by this pointer; both must mean
    // the exposure appended second.
    series.m_pMaster = series.m_exposures[1];
    series.AlignExposures(2, true, true, false, false, false, 1.0f, 1.0f, false, 1, true, nullptr);

    // Vector equality covers length and every sample, so even a slight resampling of the master
    // would fail here.
    EXPECT_TRUE(photoOf(series.m_exposures[1]).rgb == f2.rgb);
    // A border of 60 pixels stays out of the comparison, because content that the shift or the
    // turn pushed over the edge cannot be brought back.
    const int m = 60, w = f2.width, h = f2.height;
    const double before1 = exptest::meanDifference(moved1, f1, m, m, w - m, h - m);
    const double after1 = exptest::meanDifference(photoOf(series.m_exposures[0]), f1, m, m, w - m, h - m);
    const double before3 = exptest::meanDifference(turned3, f3, m, m, w - m, h - m);
    const double after3 = exptest::meanDifference(photoOf(series.m_exposures[2]), f3, m, m, w - m, h - m);
    // The bound is relative: a mean difference of 800 before alignment must fall to 200 or less.
    EXPECT_LE(after1, before1 / 4) << before1 << " -> " << after1;
    EXPECT_LE(after3, before3 / 4) << before3 << " -> " << after3;
}

TEST(SeriesAlignment, StagesAndExclusion)
{
    exptest::initEngine();
    exptest::ServiceRecorder recorder(false);
    Photo f2, f3;
    ASSERT_TRUE(exptest::loadBracket("SeaRock", 2, f2));
    ASSERT_TRUE(exptest::loadBracket("SeaRock", 3, f3));
    Photo black = f2;
    // Same size as the master, so only the missing content can make this exposure fail.
    std::fill(black.rgb.begin(), black.rgb.end(), 0);
    CExposureSeries series;
    seriestest::appendToSeries(series, exposureOf(black, "black.jpg", false));
    seriestest::appendToSeries(series, exposureOf(f2, "master.jpg", true));
    seriestest::appendToSeries(series, exposureOf(exptest::shifted(f3, 4, 3), "moved.jpg", false));
    series.m_pMaster = series.m_exposures[1];
    // Detail and micro-detail on, but without repeated passes they never run.
    series.AlignExposures(2, true, true, true, true, true, 1.0f, 1.0f, false, 1, false, nullptr);
    const QStringList info = recorder.texts(0), warnings = recorder.texts(1);
    EXPECT_EQ(countTexts(info, "Berechne Rotate-Bildausrichtung"), 1);
    EXPECT_EQ(countTexts(info, "Berechne Verschiebungs-Bildausrichtung"), 1);
    EXPECT_EQ(countTexts(info, "Berechne Zoom-Bildausrichtung"), 1);
    EXPECT_EQ(countTexts(info, "Detail-Bildausrichtung"), 0);
    // Needs its own search, since the capital D in the pattern above does not match the small d in
    // this word.
    EXPECT_EQ(countTexts(info, "Mikrodetail"), 0);
    // The black exposure fails the first stage and gets no later job.
    EXPECT_EQ(countTexts(warnings, "black.jpg enthält zu wenig Information"), 1);
    EXPECT_EQ(countTexts(info + warnings, "black.jpg "), 2); // its temporary re-exposure and the one result
    EXPECT_EQ(countTexts(info + warnings, "moved.jpg "), 3);
    EXPECT_GE(countTexts(info, "moved.jpg wurde erfolgreich ausgerichtet"), 1);
}

// The options travel through the recorder, as the call itself only receives nullptr. With a single
// exposure that is also the master there is nothing to align it to.
TEST(SeriesAlignment, OneImageSeriesKeepsItsImageWithEveryOptionOn)
{
    exptest::initEngine();
    SImportOptions options;
    options.bAlignment = true;
    options.bAlignDisplacement = options.bAlignRotate = options.bAlignZoom = true;
    options.bAlignDetail = options.bAlignMicroDetails = true;
    options.bAlignAutoCrop = true;
    options.bAlignGenetic = true;
    options.iAlignInterpolation = 1;
    exptest::ServiceRecorder recorder(false, options);
    Photo f2;
    ASSERT_TRUE(exptest::loadBracket("OldHouse", 2, f2));
    CExposureSeries series;
    seriestest::appendToSeries(series, exposureOf(f2, "only.jpg", true));
    series.m_pMaster = series.m_exposures[0];
    series.ApplyImportOptions(nullptr);
    ASSERT_EQ(series.m_exposures.size(), 1);
    // The pixel comparison below sees only a flat list of samples, so the width is checked
    // separately to catch a changed shape.
    EXPECT_EQ(series.m_iWidth, f2.width);
    EXPECT_TRUE(photoOf(series.m_exposures[0]).rgb == f2.rgb);
}
