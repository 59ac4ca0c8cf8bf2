// The panels around the RAW adjustment dialog's preview: the exposure strip
// and its thumbnails, the histogram, the zoom slider and the lower buttons.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPixmap>
#include <QScrollBar>
#include <QSignalSpy>

#include "gui/CPushButton.h"
#include "gui/CSlider.h"
#include "raw/CRawModuleExposure.h"
#include "raw/CRawModuleExposureLabel.h"
#include "raw/CRawModuleExposureSeries.h"
#include "raw/CRawModuleHistogramm.h"
#include "raw/CRawModuleImage.h"
#include "raw/CRawModuleLowerControls.h"
#include "raw/CRawModuleOptions.h"
#include "raw/CRawModuleTopControls.h"
#include "raw_module_test_support.h"

using namespace RawModuleTest;

// Exposure 2 of the four is synthetic, so the strip holds three entries for exposures 0, 1 and 3,
// and an entry's position stops matching its exposure index from the third entry on.
TEST(RawModuleExposureSeries, OneEntryPerLoadedExposureMasterSelected)
{
    Frame frame(MakeSeries(4, 200, 150, /*synthetic*/ 2, /*master*/ 1));
    CRawModuleExposureSeries strip;
    strip.Rebuild();
    ASSERT_EQ(strip.GetCount(), 3);
    EXPECT_EQ(strip.GetEntry(0)->GetExposureIndex(), 0);
    EXPECT_EQ(strip.GetEntry(1)->GetExposureIndex(), 1);
    EXPECT_EQ(strip.GetEntry(2)->GetExposureIndex(), 3);  // the synthetic one is left out
    // The selection starts on the master's entry, not on the first one.
    EXPECT_EQ(strip.GetSelectedIndex(), 1);
    EXPECT_TRUE(strip.GetEntry(1)->IsMaster());
    // A parentless Qt widget starts hidden and the test calls no show(), so the strip has made
    // itself visible.
    EXPECT_FALSE(strip.isHidden());
    EXPECT_EQ(strip.GetEntry(0)->GetLabel()->size(), QSize(160, 120));

    QSignalSpy updates(&strip, &CRawModuleExposureSeries::SigUpdate);
    // The 2 is a position in the strip: exposure 2 is the synthetic one and has no entry, so this
    // click selects the entry of exposure 3.
    strip.OnExposureClicked(2);
    EXPECT_EQ(strip.GetSelectedIndex(), 2);
    EXPECT_FALSE(strip.GetEntry(1)->IsSelected());
    // Clicking the selected entry again still asks for the preview.
    strip.OnExposureClicked(2);
    ASSERT_EQ(updates.count(), 2);
    // Row 1 is the second click's signal, the one sent without a change of selection.
    EXPECT_EQ(updates.at(1).at(0).toUInt(), 5u);

    strip.Clear();
    EXPECT_EQ(strip.GetCount(), 0);
    EXPECT_EQ(strip.GetSelectedIndex(), -1);
}

// The strip hides when there is no real choice to offer. The synthetic exposure does not count,
// yet the single entry is still built and selected, so code that asks for the selection gets 0 and
// not -1.
TEST(RawModuleExposureSeries, HiddenWithOneLoadedExposure)
{
    // One loaded exposure and a synthetic one derived from it.
    Frame frame(MakeSeries(2, 40, 30, /*synthetic*/ 1));
    CRawModuleExposureSeries strip;
    strip.Rebuild();
    EXPECT_EQ(strip.GetCount(), 1);
    EXPECT_TRUE(strip.isHidden());
    EXPECT_EQ(strip.GetSelectedIndex(), 0);
    // A hidden strip's thumbnail waits and never starts.
    SRawModuleData data;
    // Update(true) marks the thumbnails as out of date, Update(false) goes on with those still
    // waiting. Neither may start a calculation here.
    strip.Update(true, &data);
    strip.Update(false, &data);
    EXPECT_TRUE(strip.GetEntry(0)->GetLabel()->IsPending());
    EXPECT_FALSE(strip.GetEntry(0)->GetLabel()->IsThreadRunning());
    // The running thread is shared by the whole label class, so this also rules out a calculation
    // started by another label.
    EXPECT_EQ(CRawModuleLabel::RunningThread(), nullptr);
}

TEST(RawModuleExposureSeries, ThumbnailsDevelopTheScaledPreviewOneAfterAnother)
{
    Frame frame(MakeSeries(2, 400, 300));
    QWidget window;
    window.resize(400, 900);
    CRawModuleExposureSeries strip(&window);
    // Tall enough for both entries, so the second thumbnail is held back by the running
    // calculation and not by its position.
    strip.setFixedHeight(900);
    strip.Rebuild();
    // Shown before the first Update, because thumbnails out of sight are not started.
    window.show();
    SRawModuleData data;

    strip.Update(true, &data);
    CRawModuleExposureLabel *first = strip.GetEntry(0)->GetLabel();
    CRawModuleExposureLabel *second = strip.GetEntry(1)->GetLabel();
    EXPECT_TRUE(first->IsThreadRunning());
    EXPECT_TRUE(second->IsPending());
    EXPECT_FALSE(second->IsThreadRunning());
    // The thumbnail's size: just above 160 x 120.
    EXPECT_EQ(first->GetResult().m_iWidth, 160);
    EXPECT_EQ(first->GetResult().m_iHeight, 120);
    // Source and result share one pixel buffer: the small picture is developed in place.
    EXPECT_EQ(first->GetSource().m_pData, first->GetResult().m_pData);

    FinishCalculation();
    EXPECT_FALSE(first->IsPending());
    EXPECT_EQ(first->GetShownImage(), 2);
    // A pixmap may hand back its image in another pixel format, so it is converted before the
    // pixels are compared.
    EXPECT_EQ(first->pixmap().toImage().convertToFormat(QImage::Format_ARGB32), Displayed(first->GetResult()));
    // The completion's refresh starts the next pending thumbnail.
    strip.Update(false, &data);
    EXPECT_TRUE(second->IsThreadRunning());
    FinishCalculation();
    EXPECT_EQ(second->pixmap().toImage().convertToFormat(QImage::Format_ARGB32), Displayed(second->GetResult()));
    EXPECT_FALSE(strip.HasPending());
}

// Being visible is the second condition for a start, next to no other calculation running. A
// thumbnail outside the viewport stays pending until scrolling uncovers it.
TEST(RawModuleExposureSeries, ScrolledOutThumbnailsWaitUntilTheyComeIntoView)
{
    Frame frame(MakeSeries(3, 200, 150));
    QWidget window;
    window.resize(400, 300);
    CRawModuleExposureSeries strip(&window);
    strip.setFixedHeight(200);  // room for the first thumbnail only
    strip.Rebuild();
    window.show();
    SRawModuleData data;
    QSignalSpy updates(&strip, &CRawModuleExposureSeries::SigUpdate);

    strip.Update(true, &data);
    FinishCalculation();
    // With the round above this makes four rounds for three thumbnails. If the last one were
    // merely queued behind the others it would be done by now, so its waiting can only come from
    // being out of view.
    for (int i = 0; i < 3; ++i) {
        strip.Update(false, &data);
        FinishCalculation();
    }
    CRawModuleExposureLabel *last = strip.GetEntry(2)->GetLabel();
    EXPECT_FALSE(strip.GetEntry(0)->GetLabel()->IsPending());
    EXPECT_TRUE(last->IsPending());
    EXPECT_TRUE(last->visibleRegion().isEmpty());

    // Scrolling asks for a refresh while a thumbnail waits ...
    updates.clear();
    // The scroll bar signals its new value directly, so the request is in the spy when setValue
    // returns.
    strip.verticalScrollBar()->setValue(strip.verticalScrollBar()->maximum());
    ASSERT_GE(updates.count(), 1);
    EXPECT_EQ(updates.last().at(0).toUInt(), 4u);
    // ... which starts the thumbnail that came into view.
    EXPECT_FALSE(last->visibleRegion().isEmpty());
    // The middle thumbnail may have come into view too and take its turn first, hence up to three
    // rounds.
    for (int i = 0; i < 3 && last->IsPending(); ++i) {
        strip.Update(false, &data);
        FinishCalculation();
    }
    EXPECT_FALSE(last->IsPending());
    EXPECT_EQ(last->GetShownImage(), 2);
    // Once nothing waits, scrolling stays quiet.
    strip.verticalScrollBar()->setValue(strip.verticalScrollBar()->maximum() / 2);
    // Halfway down, the middle thumbnail gets its chance as well, which leaves nothing pending for
    // the check below.
    strip.Update(false, &data);
    FinishCalculation();
    // Stops the test here if something still waits, since scrolling would then rightly ask for a
    // refresh.
    ASSERT_FALSE(strip.HasPending());
    updates.clear();
    strip.verticalScrollBar()->setValue(0);
    EXPECT_EQ(updates.count(), 0);
}

TEST(RawModuleExposure, LongNamesShortenedInTheMiddle)
{
    Frame frame(MakeSeries(1, 40, 30));
    CExposureSeries *series = frame.Series();
    const QString longName = QStringLiteral("a_very_long_exposure_file_name_from_the_camera_0001_final.jpg");
    series->m_exposures.at(0)->m_sFileName = longName;
    CRawModuleExposure entry(nullptr);
    entry.SetExposureIndex(0);
    // The width comes before UpdateTitle, because the room for the title decides how much of the
    // name is cut.
    entry.resize(180, 160);
    entry.UpdateTitle();
    const QString title = entry.title();
    EXPECT_TRUE(title.contains(QStringLiteral("...")));
    EXPECT_TRUE(title.startsWith(QStringLiteral("a_")));
    EXPECT_TRUE(title.endsWith(QStringLiteral(".jpg")));
    // The tool tip carries the full name, so shortening the title loses nothing.
    EXPECT_TRUE(entry.toolTip().contains(longName));

    series->m_exposures.at(0)->m_sFileName = QStringLiteral("a.jpg");
    entry.UpdateTitle();
    EXPECT_EQ(entry.title(), QStringLiteral("a.jpg"));

    // Out of the series: the title stays.
    entry.SetExposureIndex(5);
    entry.UpdateTitle();
    EXPECT_EQ(entry.title(), QStringLiteral("a.jpg"));
    entry.Clear();
    EXPECT_EQ(entry.title(), QStringLiteral("___EMPTY___"));
    EXPECT_EQ(entry.GetExposureIndex(), -1);
}

TEST(RawModuleHistogramm, FollowsThePreviewsShownImage)
{
    CRawModuleTopControls top;
    CRawModuleHistogramm *histogram = top.GetHistogram();
    ASSERT_NE(histogram, nullptr);
    EXPECT_EQ(histogram->size(), QSize(316, 126));
    EXPECT_EQ(top.width(), 340);
    histogram->Clear();
    // Kept as the reference for an empty histogram, compared again at the end.
    const QImage empty = histogram->pixmap().toImage();
    ASSERT_EQ(empty.size(), QSize(316, 126));

    auto series = MakeSeries(1, 64, 48);
    CRawModuleImage img(nullptr);
    img.SetHistogram(histogram);
    // The test does not call the histogram itself: showing an image in the preview passes it on to
    // the histogram set above.
    img.ShowImage(SImageRef(series->m_exposures.at(0)->m_pImage, QSize(64, 48)));
    const QImage drawn = histogram->pixmap().toImage();
    ASSERT_EQ(drawn.size(), QSize(316, 126));
    EXPECT_NE(drawn, empty);

    // Nothing to draw: the picture stays.
    EXPECT_FALSE(histogram->SetImage(SImageRef()));
    EXPECT_EQ(histogram->pixmap().toImage(), drawn);
    histogram->Clear();
    EXPECT_EQ(histogram->pixmap().toImage(), empty);
}

TEST(RawModuleOptions, ZoomSliderDrivesAndFollowsThePreview)
{
    CRawModuleImage img(nullptr);
    img.resize(406, 306);
    img.Init();
    // Much larger than the preview, so there is something to zoom into.
    QPixmap pm(2000, 1500);
    pm.fill(Qt::gray);
    img.setPixmap(pm);
    CRawModuleOptions options(nullptr, &img);
    GUI::CSlider *slider = options.GetZoomSlider();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(options.width(), 340);
    EXPECT_FLOAT_EQ(slider->GetValueRelative(), 0.5f);

    QSignalSpy updates(&options, &CRawModuleOptions::SigUpdate);
    // The right end of the slider stands for the greatest zoom, the left end for zoom 1.0, as the
    // check further down shows.
    slider->SetValueRelative(1.0f, false);
    EXPECT_FLOAT_EQ(img.GetZoom(), img.GetMaxZoom());
    ASSERT_GE(updates.count(), 1);
    EXPECT_EQ(updates.last().at(0).toUInt(), 4u);

    img.SetZoom(1.0f);
    // Carries a zoom set on the preview itself back to the slider.
    options.UpdateZoomSlider();
    EXPECT_FLOAT_EQ(slider->GetValueRelative(), 0.0f);
    EXPECT_TRUE(slider->IsEnabled());

    // A tiny picture: nothing to zoom, the slider is disabled.
    QPixmap tiny(40, 30);
    tiny.fill(Qt::gray);
    img.setPixmap(tiny);
    options.UpdateZoomSlider();
    EXPECT_FALSE(slider->IsEnabled());
}

TEST(RawModuleLowerControls, ButtonsReachTheDialog)
{
    FakeFrame frame;
    CRawModuleLowerControls lower(&frame);
    EXPECT_EQ(lower.width(), 340);
    EXPECT_EQ(lower.GetApplyButton()->size(), QSize(152, 34));
    EXPECT_EQ(lower.GetCloseButton()->size(), QSize(152, 34));
    lower.SetApplyEnabled(false);
    EXPECT_FALSE(lower.GetApplyButton()->isEnabled());
    // Qt ignores click() on a disabled button, so the frame hears nothing.
    lower.GetApplyButton()->click();
    EXPECT_EQ(frame.finished, 0);
    lower.SetApplyEnabled(true);
    lower.GetApplyButton()->click();
    lower.GetCloseButton()->click();
    // One and one in total: the disabled click was not stored up, and closing does not count as
    // applying.
    EXPECT_EQ(frame.finished, 1);
    EXPECT_EQ(frame.closed, 1);
}
