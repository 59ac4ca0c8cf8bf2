// The main window with its real preview and viewing docks (as start-up
// installs them): a real photograph loaded into the series shows in the
// preview, pixel for pixel at 100 %, with zoom, pan and the right-button swap;
// the EXIF and histogram docks show its information. One run under Xvfb
// writes a screenshot.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>

#include <cstring>
#include <memory>

#include "app/CSessionSettings.h"
#include "docks/HDRExifDockwidget.h"
#include "docks/HDRHistogramDockWidget.h"
#include "docks/HDRImagePreview.h"
#include "docks/HDRInfoDockWidget.h"
#include "docks/_QLabel.h"
#include "docks/_QPreviewLabel.h"
#include "exposure/CExposureSeries.h"
#include "gui/HDRCollapsible.h"
#include "mainwindow/HDRMainWindow.h"
#include "program/startup_hooks.h"
#include "tests/common/test_env.h"

namespace {

// Start-up as the program does it, a window, and a series loaded from one file.
struct ViewFixture
{
    std::unique_ptr<HDRMainWindow> window;
    HDRImagePreview *preview = nullptr;

    explicit ViewFixture(bool previewMode)
    {
        InstallStartupHooks();
        HDRMainWindow::s_askRecoverProject = [](QWidget *) { return false; };
        CSessionSettings::instance()->previewMode = previewMode;
        window = std::make_unique<HDRMainWindow>(0, QString(), QStringLiteral("Linux"));
        preview = qobject_cast<HDRImagePreview *>(window->imagePreview());
    }
    ~ViewFixture()
    {
        window.reset();
        CSessionSettings::instance()->previewMode = true;
    }
    bool load(const QString &path)
    {
        auto *series = new CExposureSeries();
        VecSExp files(1);
        files[0].path = path;
        series->LoadExposures(files);
        window->adoptExposureSeries(series);
        if (series->m_exposures.isEmpty())
            return false;
        // What a load does to the view.
        window->refreshHDRView(false, true, false);
        window->exifDock()->updateExifInfo(series->m_pMaster);
        return true;
    }
    // The preview and its docks as the HDR stage shows them.
    void showView()
    {
        window->resize(1400, 900);
        window->show();
        preview->show();
        window->findChild<QToolBar *>(QStringLiteral("toolBarImage"))->show();
        window->action("showExifAct")->setChecked(true);
        window->showExifClicked();
        window->action("showHistogramAct")->setChecked(true);
        window->showHistogramClicked();
        QApplication::processEvents();
    }
};

QString bracketPhoto()
{
    return TestEnv::testDataDir() + QStringLiteral("/brackets/Flowers/Flowers2.jpg");
}

QImage labelPicture(HDRImagePreview *preview)
{
    return preview->label()->pixmap().toImage().convertToFormat(QImage::Format_RGB888);
}

} // namespace

TEST(MainWindowView, TheRealPartsAreBuiltFromTheInstalledFactories)
{
    ViewFixture f(true);
    ASSERT_NE(f.preview, nullptr);
    EXPECT_EQ(f.window->centralWidget(), f.preview);
    EXPECT_NE(qobject_cast<HDRExifDockwidget *>(f.window->exifDock()), nullptr);
    EXPECT_NE(qobject_cast<HDRHistogramDockWidget *>(f.window->histogramDock()), nullptr);
    EXPECT_NE(qobject_cast<HDRInfoDockWidget *>(f.window->infoDock()), nullptr);
    EXPECT_EQ(f.window->gradientWindow()->objectName(), QStringLiteral("gradient_window"));
    EXPECT_EQ(f.window->exifDock()->objectName(), QStringLiteral("m_pExifDock"));
    // The preview filled the image tool bar.
    EXPECT_GT(f.window->findChild<QToolBar *>(QStringLiteral("toolBarImage"))->actions().size(), 10);
}

TEST(MainWindowView, WithoutImagesTheViewIsClearedAndTheResultActionsOff)
{
    ViewFixture f(true);
    f.window->refreshHDRView(false, true, false);
    for (const char *name : {"saveResultImageAct", "showExifAct", "showHistogramAct", "postProcessingAct"})
        EXPECT_FALSE(f.window->action(name)->isEnabled()) << name;
    f.window->adoptExposureSeries(new CExposureSeries());
    f.window->refreshHDRView(false, true, false);
    EXPECT_TRUE(f.preview->label()->pixmap().isNull());
    EXPECT_FALSE(f.window->action("showFullscreenAct")->isEnabled());
    int w = -1, h = -1;
    EXPECT_EQ(f.window->getDisplayImageBuffer(&w, &h), nullptr);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
}

TEST(MainWindowView, PhotographAtHundredPercentShowsItsEightBitValuesAsImageMagickReadsThem)
{
    if (!TestEnv::haveProgram(QStringLiteral("convert")))
        GTEST_SKIP() << "ImageMagick is missing (scripts/setup installs it)";
    ViewFixture f(false);
    ASSERT_TRUE(f.load(bracketPhoto()));
    for (const char *name : {"saveResultImageAct", "showExifAct", "showHistogramAct", "showFullscreenAct"})
        EXPECT_TRUE(f.window->action(name)->isEnabled()) << name;
    int w = 0, h = 0;
    ASSERT_NE(f.window->getHDRImageBuffer(&w, &h), nullptr);
    EXPECT_EQ(QSize(w, h), QSize(1080, 720));

    f.preview->actualSizeClicked();
    EXPECT_EQ(f.preview->label()->size(), QSize(1080, 720));
    const QImage shown = labelPicture(f.preview);
    ASSERT_EQ(shown.size(), QSize(1080, 720));

    QProcess convert;
    convert.start(QStringLiteral("convert"), {bracketPhoto(), QStringLiteral("-depth"), QStringLiteral("8"),
                                               QStringLiteral("rgb:-")});
    ASSERT_TRUE(convert.waitForFinished(60000));
    const QByteArray reference = convert.readAllStandardOutput();
    ASSERT_EQ(reference.size(), 1080 * 720 * 3);
    int differing = 0;
    for (int y = 0; y < 720; ++y)
        differing += std::memcmp(shown.constScanLine(y), reference.constData() + size_t(y) * 1080 * 3, 1080 * 3) != 0;
    EXPECT_EQ(differing, 0) << "rows that differ from ImageMagick's conversion";
}

TEST(MainWindowView, DocksShowThePhotographsInformationAndFollowTheirBoxes)
{
    ViewFixture f(true);
    const QString photo = TestEnv::testDataDir() + QStringLiteral("/exif/gps/DSCN0010.jpg");
    ASSERT_TRUE(f.load(photo));
    auto *exif = qobject_cast<HDRExifDockwidget *>(f.window->exifDock());
    EXPECT_EQ(exif->windowTitle(), QStringLiteral("Exif-Informationen: DSCN0010.jpg"));
    EXPECT_FALSE(exif->section(0)->isHidden());
    EXPECT_FALSE(exif->section(2)->isHidden());  // GPS
    EXPECT_TRUE(exif->sectionBrowser(0)->toPlainText().contains(QStringLiteral("COOLPIX P6000")));

    auto *histogram = qobject_cast<HDRHistogramDockWidget *>(f.window->histogramDock());
    const QImage first = histogram->histogramLabel()->pixmap().toImage();
    ASSERT_EQ(first.size(), QSize(270, 160));
    // Only the cumulative curve changes the picture; the box asks for it.
    histogram->cumulativeBox()->setChecked(true);
    const QImage cumulative = histogram->histogramLabel()->pixmap().toImage();
    EXPECT_NE(first, cumulative);

    // The large view: the histogram at the display size in the preview, marked.
    QTest::mouseClick(histogram->histogramLabel(), Qt::LeftButton);
    EXPECT_TRUE(f.preview->isHistogramShown());
    f.window->showResultImage();
    EXPECT_FALSE(f.preview->isHistogramShown());

    // Closing the dock unchecks both of its actions.
    f.window->action("showHistogramAct")->setChecked(true);
    histogram->show();
    histogram->close();
    EXPECT_FALSE(f.window->action("showHistogramAct")->isChecked());
    EXPECT_FALSE(f.window->action("showHistogramMenuAct")->isChecked());
}

TEST(MainWindowView, RightButtonShowsTheSourceWhileHeldAndShownExposuresToggle)
{
    ViewFixture f(true);
    ASSERT_TRUE(f.load(bracketPhoto()));
    CExposureSeries *series = f.window->exposureSeries();
    const QImage merged = labelPicture(f.preview);
    const QImage source = f.window->createSourcePixmap().toImage().convertToFormat(QImage::Format_RGB888);
    ASSERT_FALSE(source.isNull());
    EXPECT_EQ(source.size(), merged.size());

    // With the exposure's weight map shown, the held right button shows the
    // master's colour picture and the release the weight map again.
    CExposure *e = series->m_exposures[0];
    f.window->displayExposureWeightmap(e);
    EXPECT_FALSE(f.window->isDisplayColour());
    const QImage weights = labelPicture(f.preview);
    ASSERT_NE(weights, source);
    QWidget *viewport = f.preview->scrollArea()->viewport();
    QTest::mousePress(viewport, Qt::RightButton, Qt::NoModifier, QPoint(20, 20));
    EXPECT_EQ(labelPicture(f.preview), source);
    QTest::mouseRelease(viewport, Qt::RightButton, Qt::NoModifier, QPoint(20, 20));
    EXPECT_EQ(labelPicture(f.preview), weights);
    // The same label again returns to the merged picture.
    f.window->displayExposureWeightmap(e);
    EXPECT_EQ(f.window->displayedExposure(), nullptr);
    EXPECT_EQ(labelPicture(f.preview), merged);

    // An exposure's colour label shows it alone; a second click returns to the merge.
    f.window->displayExposureColour(e);
    EXPECT_EQ(f.window->displayedExposure(), e);
    EXPECT_TRUE(f.window->isDisplayColour());
    f.window->displayExposureColour(e);
    EXPECT_EQ(f.window->displayedExposure(), nullptr);
    EXPECT_EQ(labelPicture(f.preview), merged);
}

// Runs only inside the Xvfb run below (TV_VIEW_SHOT names the screenshot).
TEST(MainWindowViewXvfb, Worker)
{
    const QByteArray shot = qgetenv("TV_VIEW_SHOT");
    if (shot.isEmpty())
        GTEST_SKIP() << "runs inside MainWindowViewXvfb.PhotographWithZoomPanAndSwap";
    ViewFixture f(true);
    ASSERT_TRUE(f.load(TestEnv::testDataDir() + QStringLiteral("/exif/gps/DSCN0010.jpg")));
    f.showView();
    QTest::qWait(500);
    ASSERT_TRUE(f.preview->isVisible());

    // Fit, then zoom in until the picture is larger than the view.
    f.preview->fitToScreenChecked();
    const int fitted = f.preview->zoomPercent();
    QWidget *viewport = f.preview->scrollArea()->viewport();
    for (int i = 0; i < 40 && f.preview->label()->width() < viewport->width() + 200; ++i)
        f.preview->zoomInClicked();
    EXPECT_GT(f.preview->zoomPercent(), fitted);
    QScrollBar *hBar = f.preview->scrollArea()->horizontalScrollBar();
    ASSERT_GT(hBar->maximum(), 0);

    // Pan with the left button (a real pointer on the X server).
    const int before = hBar->value();
    const QPoint centre(viewport->width() / 2, viewport->height() / 2);
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseMove(viewport, centre - QPoint(60, 0));
    // The X server delivers the move in its own time.
    for (int i = 0; i < 100 && hBar->value() == before; ++i)
        QTest::qWait(50);
    EXPECT_EQ(hBar->value(), std::min(hBar->maximum(), before + 60));
    // The navigator overview is painted while the large picture is dragged.
    f.preview->label()->repaint();
    EXPECT_TRUE(f.preview->label()->isNavigatorShown());
    QTest::qWait(200);
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, centre - QPoint(60, 0));

    // The swap while the right button is held, with the weight map shown.
    f.window->displayExposureWeightmap(f.window->exposureSeries()->m_exposures[0]);
    const QImage weights = labelPicture(f.preview);
    QTest::mousePress(viewport, Qt::RightButton, Qt::NoModifier, centre);
    EXPECT_NE(labelPicture(f.preview), weights);
    QTest::mouseRelease(viewport, Qt::RightButton, Qt::NoModifier, centre);
    EXPECT_EQ(labelPicture(f.preview), weights);
    f.window->showResultImage();

    ASSERT_TRUE(screen.save(QString::fromLocal8Bit(shot)));
}

TEST(MainWindowViewXvfb, PhotographWithZoomPanAndSwap)
{
    if (!qgetenv("TV_VIEW_SHOT").isEmpty())
        GTEST_SKIP() << "the worker's own run";
    if (!TestEnv::haveProgram(QStringLiteral("xvfb-run")))
        GTEST_SKIP() << "xvfb-run is missing (scripts/setup installs it)";
    const QString shot = TestEnv::makeTempDir(QStringLiteral("view_shot")) + QStringLiteral("/view.png");
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TV_VIEW_SHOT"), shot);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.remove(QStringLiteral("DISPLAY"));
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QStringLiteral("xvfb-run"),
              {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1600x1000x24"),
               QCoreApplication::applicationFilePath(), QStringLiteral("--gtest_filter=MainWindowViewXvfb.Worker")});
    ASSERT_TRUE(run.waitForFinished(180000));
    const QString out = QString::fromLocal8Bit(run.readAll());
    EXPECT_EQ(run.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("[  PASSED  ] 1 test"))) << out.toStdString();
    const QImage image(shot);
    ASSERT_FALSE(image.isNull()) << out.toStdString();
    EXPECT_EQ(image.size(), QSize(1600, 1000));
    // Keep the picture for a look (the private home goes at exit).
    const QString kept = QCoreApplication::applicationDirPath() + QStringLiteral("/main_window_view_xvfb.png");
    QFile::remove(kept);
    QFile::copy(shot, kept);
}
