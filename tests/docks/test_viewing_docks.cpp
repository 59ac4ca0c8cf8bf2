// The viewing docks and the gradient chooser: the EXIF dock on real
// photographs, the info dock's sizing and links, the histogram dock's
// signals, the gradient window's choice.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QIcon>
#include <QScrollBar>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>

#include <FreeImage.h>

#include "docks/HDRExifDockwidget.h"
#include "docks/HDRGradientWindow.h"
#include "docks/HDRHistogramDockWidget.h"
#include "docks/HDRInfoDockWidget.h"
#include "docks/_QLabel.h"
#include "exposure/CExposure.h"
#include "gui/HDRCollapsible.h"
#include "platform/url_opener.h"
#include "tests/common/test_env.h"

namespace {

// The name carries its subfolder, so "gps/DSCN0010.jpg" becomes testDataDir() +
// "/exif/gps/DSCN0010.jpg".
QString exifPhoto(const char *name)
{
    return TestEnv::testDataDir() + QStringLiteral("/exif/") + QString::fromLatin1(name);
}

// What FreeImage itself reads: the tag count of each metadata model 1..8.
std::vector<int> metadataCounts(const QString &path)
{
    // Nine entries let the model number serve as the index; entry 0 stays 0. A file that fails to
    // load returns all zeros, so a caller has to rule that out before using the counts.
    std::vector<int> counts(9, 0);
    FIBITMAP *bitmap = FreeImage_Load(FIF_JPEG, path.toLocal8Bit().constData(), JPEG_DEFAULT);
    if (!bitmap)
        return counts;
    // These are FreeImage's own model numbers: 1 is the main Exif block, 2 the Exif details, 3
    // GPS, 4 the maker notes, 7 XMP. Model 0, plain comments, is left out.
    for (int model = 1; model <= 8; ++model)
        counts[size_t(model)] = int(FreeImage_GetMetadataCount(FREE_IMAGE_MDMODEL(model), bitmap));
    FreeImage_Unload(bitmap);
    return counts;
}

} // namespace

TEST(ExifDock, RealPhotographsShowTheSectionsAndRowsFreeImageReads)
{
    for (const char *name :
         {"camera/Canon_40D.jpg", "camera/Nikon_D70.jpg", "camera/Panasonic_DMC-FZ30.jpg", "gps/DSCN0010.jpg"}) {
        SCOPED_TRACE(name);
        const QString path = exifPhoto(name);
        ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
        const std::vector<int> counts = metadataCounts(path);
        // Without this check a photograph that failed to load would give only zeros, every section
        // would be expected hidden, and the loop below would compare nothing else.
        ASSERT_GT(counts[1], 0);

        CExposure exposure;
        exposure.SetFilePath(path);
        HDRExifDockwidget dock(QStringLiteral("Exif-Informationen"));
        dock.updateExifInfo(&exposure);
        EXPECT_EQ(dock.windowTitle(), QStringLiteral("Exif-Informationen: ") + exposure.GetFileName());

        int heights = 0;
        for (int i = 0; i < HDRExifDockwidget::kSections; ++i) {
            // Section i shows model i + 1, so section 3 holds the maker notes. The lookup in
            // counts stays in range only while kSections is at most 8.
            const int model = i + 1;
            // Model 7 (XMP) is never shown.
            const bool expected = counts[size_t(model)] > 0 && model != 7;
            EXPECT_EQ(!dock.section(i)->isHidden(), expected) << "model " << model;
            if (!expected)
                continue;
            const bool expanded = dock.section(i)->isExpanded();
            // Only the first two sections start expanded; the others start folded even when they
            // have rows.
            EXPECT_EQ(expanded, i < 2);
            // One table row per tag.
            const int h = expanded ? 17 * counts[size_t(model)] + 67 : 50;
            // An expanded section with 10 tags must be 17 * 10 + 67 = 237 high; a folded one is 50
            // whatever its tag count.
            EXPECT_EQ(dock.section(i)->height(), h) << "model " << model;
            EXPECT_EQ(dock.section(i)->width(), 580);
            // Hidden sections left the loop above, so they add no height to the content.
            heights += h;
        }
        // The content is 50 higher than its visible sections together. Sections with 10 and 20
        // tags and one folded section give 237 + 407 + 50 = 694, so the content is 744 high.
        EXPECT_EQ(dock.contentWidget()->size(), QSize(600, heights + 50));
        EXPECT_EQ(dock.maximumWidth(), 620);
        // The main section carries the camera's own texts.
        EXPECT_TRUE(dock.sectionBrowser(0)->toPlainText().contains(QStringLiteral("Make")));
    }
}

TEST(ExifDock, MakerNotesAreTitledWithTheMakerAndSectionsFold)
{
    CExposure exposure;
    exposure.SetFilePath(exifPhoto("gps/DSCN0010.jpg"));
    HDRExifDockwidget dock(QStringLiteral("Exif"));
    // Before any exposure, folding changes nothing in the dock's size.
    const QSize before = dock.contentWidget()->size();
    dock.section(0)->setExpanded(false);
    EXPECT_EQ(dock.contentWidget()->size(), before);
    dock.resetSections();

    dock.updateExifInfo(&exposure);
    ASSERT_FALSE(dock.section(3)->isHidden());
    EXPECT_TRUE(dock.sectionBrowser(0)->toPlainText().contains(QStringLiteral("NIKON")));
    // Both maps are keyed by model number, not by section index: key 4 belongs to section 3. The
    // first map holds the titles, the second the table rows as HTML.
    const auto maps = exposure.GetExifMaps();
    EXPECT_EQ(maps.first.value(4), QStringLiteral("NIKON Makernote"));
    // The GPS section is there as well.
    EXPECT_FALSE(dock.section(2)->isHidden());
    // Expanding the maker notes gives 17 per row + 67; folding gives 50.
    const int rows = int(maps.second.value(4).count(QStringLiteral("<tr>"), Qt::CaseInsensitive));
    // The row count comes from the HTML itself, so the expected height follows the table the
    // exposure built and not a fixed number.
    dock.section(3)->setExpanded(true);
    EXPECT_EQ(dock.section(3)->height(), 17 * rows + 67);
    dock.section(3)->setExpanded(false);
    EXPECT_EQ(dock.section(3)->height(), 50);
    // The ten row tags differ in case, and all must count: 17 * 10 + 67 = 237. Counting only the
    // lower-case "<tr>" would find 8 and give 203.
    EXPECT_EQ(ExifSectionHeight(QStringLiteral("<TR><tr><Tr><tr><tr><tr><tr><tr><tr><tr>"), true), 237);
}

TEST(ExifDock, PhotographWithoutMetadataHidesEverySection)
{
    CExposure exposure;
    exposure.SetFilePath(TestEnv::testDataDir() + QStringLiteral("/brackets/Flowers/Flowers1.jpg"));
    HDRExifDockwidget dock(QStringLiteral("Exif"));
    dock.updateExifInfo(&exposure);
    for (int i = 0; i < HDRExifDockwidget::kSections; ++i)
        EXPECT_TRUE(dock.section(i)->isHidden()) << i;
    // A null exposure changes nothing.
    dock.updateExifInfo(nullptr);
    // The title still names the last photograph, so the null call did not clear it.
    EXPECT_TRUE(dock.windowTitle().endsWith(QStringLiteral("Flowers1.jpg")));
}

TEST(ExifDock, CloseReportsIt)
{
    HDRExifDockwidget dock(QStringLiteral("Exif"));
    QSignalSpy closed(&dock, &HDRExifDockwidget::closeClicked);
    dock.show();
    dock.close();
    // No events are processed after close(), so the signal has to be emitted within that call, and
    // only once.
    EXPECT_EQ(closed.count(), 1);
}

TEST(InfoDock, FixedSizeModeDockedAtTheBottomAndFloating)
{
    QMainWindow window;
    window.resize(1000, 800);
    // The window is the dock's parent and deletes it, so the test must not.
    auto *dock = new HDRInfoDockWidget(QStringLiteral("Informationen"), &window);
    window.addDockWidget(Qt::BottomDockWidgetArea, dock);
    window.show();
    dock->setFixedSizeMode(true);
    QApplication::processEvents();
    EXPECT_EQ(dock->height(), 188);
    EXPECT_EQ(dock->minimumHeight(), 188);

    dock->setFloating(true);
    // Hiding and showing sends the floating dock a fresh show event before its limits are read.
    dock->hide();
    dock->show();
    QApplication::processEvents();
    EXPECT_EQ(dock->minimumWidth(), 282);
    // QWIDGETSIZE_MAX is Qt's value for no limit: a floating dock has a least width but may grow
    // freely.
    EXPECT_EQ(dock->maximumWidth(), QWIDGETSIZE_MAX);
    // The requested width of 200 lies below the minimum of 282, so Qt must raise it.
    dock->resize(200, 300);
    EXPECT_GE(dock->width(), 282);

    dock->setFixedSizeMode(false);
    EXPECT_EQ(dock->minimumWidth(), 1);
    EXPECT_EQ(dock->maximumHeight(), QWIDGETSIZE_MAX);
    EXPECT_EQ(dock->sizeHint(), QSize(1, 1));
}

TEST(InfoDock, TextIsKeptAndLinksGoToTheOneOpener)
{
    std::vector<QUrl> opened;
    // The opener applies to the whole process and stands in for the real one, so no browser
    // starts. It records into the local vector by reference.
    Helper::SetUrlOpener([&opened](const QUrl &url) {
        opened.push_back(url);
        return true;
    });
    HDRInfoDockWidget dock(QStringLiteral("Informationen"));
    QSignalSpy closed(&dock, &HDRInfoDockWidget::closeClicked);
    const QString html = QStringLiteral("<p>Hilfe <a href=\"https://example.org/hilfe\">Seite</a></p>");
    dock.setInfoText(html);
    EXPECT_EQ(dock.storedText(), html);
    EXPECT_TRUE(dock.getInfoHtml().contains(QStringLiteral("https://example.org/hilfe")));
    // With this property on, QTextBrowser would open external links itself instead of emitting
    // anchorClicked, and they would bypass the opener.
    EXPECT_FALSE(dock.browser()->openExternalLinks());

    emit dock.browser()->anchorClicked(QUrl(QStringLiteral("https://example.org/hilfe")));
    emit dock.browser()->anchorClicked(QUrl(QStringLiteral("relative/page.html")));
    // Two links were clicked but only the absolute one may arrive. The assertion also protects the
    // access to opened[0] below.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl(QStringLiteral("https://example.org/hilfe")));
    // The helper itself refuses a relative link.
    EXPECT_FALSE(Helper::OpenUrl(QUrl(QStringLiteral("-n"))));
    // The opener refers to the local vector, so it is removed before that vector goes away.
    Helper::SetUrlOpener({});

    dock.show();
    dock.close();
    EXPECT_EQ(closed.count(), 1);
}

TEST(InfoDock, StartModeHidesTheScrollBars)
{
    // The braces matter: with parentheses, dock(QString()) would declare a function instead of a
    // widget.
    HDRInfoDockWidget dock{QString()};
    dock.setStartMode(true);
    QString page;
    // 200 paragraphs are far taller than the 300 pixel dock, which gives the hidden scroll bar a
    // range to be centred in.
    for (int i = 0; i < 200; ++i)
        page += QStringLiteral("<p>Zeile %1</p>").arg(i);
    dock.setInfoText(page);
    dock.resize(400, 300);
    dock.show();
    QApplication::processEvents();
    EXPECT_FALSE(dock.browser()->verticalScrollBar()->isVisible());
    EXPECT_EQ(dock.browser()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    const QScrollBar *bar = dock.browser()->verticalScrollBar();
    // The long page must rest at its middle even though no bar is visible. The tolerance of 1
    // absorbs integer halving: a maximum of 301 allows 149 to 151.
    EXPECT_NEAR(bar->value(), bar->maximum() / 2, 1);
}

TEST(HistogramDock, BoxesAskForOneRedrawEachAndTheLabelForTheLargeView)
{
    HDRHistogramDockWidget dock(QStringLiteral("HDR-Histogramm"));
    const SHistogramChannels initial = dock.channels();
    EXPECT_TRUE(initial.luminance && initial.red && initial.green && initial.blue);
    EXPECT_FALSE(initial.cumulative);
    EXPECT_EQ(dock.histogramSize(), QSize(270, 160));

    QSignalSpy update(&dock, &HDRHistogramDockWidget::updateHistogram);
    QSignalSpy show(&dock, &HDRHistogramDockWidget::showHistogram);
    QSignalSpy closed(&dock, &HDRHistogramDockWidget::closeClicked);
    int expected = 0;
    for (QCheckBox *box : {dock.luminanceBox(), dock.redBox(), dock.greenBox(), dock.blueBox(), dock.cumulativeBox()}) {
        box->toggle();
        // The running total is checked after each toggle, so a box that emits twice or not at all
        // fails at its own step.
        EXPECT_EQ(update.count(), ++expected);
    }
    const SHistogramChannels flipped = dock.channels();
    EXPECT_FALSE(flipped.luminance || flipped.red || flipped.green || flipped.blue);
    EXPECT_TRUE(flipped.cumulative);
    // Toggling boxes must not ask for the large view; only the click on the label below does.
    EXPECT_EQ(show.count(), 0);

    QTest::mouseClick(dock.histogramLabel(), Qt::LeftButton);
    EXPECT_EQ(show.count(), 1);
    QPixmap p(270, 160);
    p.fill(Qt::red);
    dock.setHistogramPixmap(p);
    EXPECT_EQ(dock.histogramLabel()->pixmap().size(), QSize(270, 160));

    dock.show();
    dock.close();
    EXPECT_EQ(closed.count(), 1);
}

TEST(GradientWindow, PressingAPresetRecordsItAndClosesShowingAgainResets)
{
    HDRGradientWindow window;
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Select a Gradient Preset"));
    // The 56 drawn gradients are in the program's icon theme.
    QIcon::setThemeSearchPaths(QStringList{QStringLiteral(":/icons")} + QIcon::themeSearchPaths());
    // The theme is looked up along the paths set above, the program's resources first. Both
    // settings belong to the whole process and outlive this test.
    QIcon::setThemeName(QStringLiteral("silk"));
    for (int i : {1, 9, 56})
        EXPECT_FALSE(QIcon::fromTheme(QString::asprintf("Gradient%02d", i)).isNull()) << i;
    window.show();
    EXPECT_EQ(window.chosenPreset(), -1);
    window.presetButton(8)->click();
    // The choice stays readable after the window has closed itself, until the next show() sets it
    // back to -1.
    EXPECT_EQ(window.chosenPreset(), 8);
    EXPECT_FALSE(window.isVisible());

    window.show();
    EXPECT_EQ(window.chosenPreset(), -1);
    window.closeButton()->click();
    EXPECT_FALSE(window.isVisible());
    // Closing without a choice leaves -1, so a caller can tell it from preset 0.
    EXPECT_EQ(window.chosenPreset(), -1);
    EXPECT_EQ(window.presetButton(55)->size(), QSize(72, 72));
}
