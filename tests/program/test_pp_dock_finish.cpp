// The post-processing dock's finish mode in the started program: a camera
// photograph shows its facts in the image info area, every run measures the
// quality bars, the brightness slider brightens the shown result, and a new
// project resets the areas; the main window's import application reaches the
// dock's export buttons.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTextDocument>

#include <iostream>
#include <memory>
#include <sstream>

#include "docks/HDRImagePreview.h"
#include "docks/HDRPostProcessingDockWidget.h"
#include "docks/_QPreviewLabel.h"
#include "gui/HDRCollapsible.h"
#include "gui/HDRSlider.h"
#include "mainwindow/HDRMainWindow.h"
#include "tests/common/test_env.h"
#include "tests/program/program_stage.h"

namespace {

struct StartedWith
{
    std::unique_ptr<HDRMainWindow> window;
    HDRPostProcessingDockWidget *dock = nullptr;

    explicit StartedWith(const QString &photo)
    {
        ProgramStage::installQuietProgram();
        HDRMainWindow::s_askDiscardChanges = [](QWidget *) { return 1; };
        std::ostringstream quiet;
        std::streambuf *old = std::cout.rdbuf(quiet.rdbuf());
        window = std::make_unique<HDRMainWindow>(0, photo, QStringLiteral("Linux"));
        std::cout.rdbuf(old);
        window->resize(1500, 950);
        window->show();
        QApplication::processEvents();
        dock = qobject_cast<HDRPostProcessingDockWidget *>(window->postProcessingDock());
    }
    ~StartedWith()
    {
        window.reset();
        HDRMainWindow::s_askDiscardChanges = nullptr;
        HDRMainWindow::s_askRecoverProject = nullptr;
    }
    double meanLevel() const
    {
        auto *preview = qobject_cast<HDRImagePreview *>(window->imagePreview());
        const QImage picture = preview->label()->pixmap().toImage().convertToFormat(QImage::Format_Grayscale8);
        double sum = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                sum += picture.constScanLine(y)[x];
        return picture.isNull() ? 0.0 : sum / (double(picture.width()) * picture.height());
    }
};

TEST(PostProcessingFinish, CameraPhotographShowsItsFactsAndItsQuality)
{
    StartedWith program(TestEnv::testDataDir() + QStringLiteral("/exif/camera/Panasonic_DMC-FZ30.jpg"));
    HDRPostProcessingDockWidget *dock = program.dock;
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(dock->imageInfoLabel(3)->text(), "1/30 sec");
    EXPECT_EQ(dock->imageInfoLabel(4)->text(), "ISO 100");
    EXPECT_EQ(dock->imageInfoLabel(1)->text(), "14.1 mm");
    // The file's 100 x 75, then the size the import scaled it to.
    QTextDocument dimensions;
    dimensions.setHtml(dock->imageInfoLabel(7)->text());
    const QStringList lines = dimensions.toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2) << dimensions.toPlainText().toStdString();
    EXPECT_TRUE(lines[0].startsWith("100 x 75 ")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains(" 667 x 500 ")) << lines[1].toStdString();
    EXPECT_TRUE(dock->imageInfoSection()->isVisibleTo(program.window.get()));
    // The first run measured the original image and the result.
    EXPECT_FALSE(dock->qualityRemeasure());
    EXPECT_NE(HDRPostProcessingDockWidget::iconName(dock->originalTotalBar()), "Bar2_00");
    ProgramStage::screenshot(program.window.get(), "pp_dock_finish_camera.png");

    // A new project: field names, empty bars, sliders at the centre.
    dock->qualitySlider(3)->setValueRelative(0.8f);
    ASSERT_TRUE(program.window->newProject());
    EXPECT_EQ(dock->imageInfoLabel(3)->text(), HDRPostProcessingDockWidget::tr("ImageInfo Belichtungszeit"));
    EXPECT_TRUE(dock->qualityRemeasure());
    EXPECT_EQ(HDRPostProcessingDockWidget::iconName(dock->originalTotalBar()), "Bar2_00");
    EXPECT_FLOAT_EQ(dock->GetQualityColor(), 0.5f);
    EXPECT_TRUE(dock->exportButton(0)->isHidden());

    // The import application of a plug-in request reaches the dock.
    program.window->setImportApplication(QStringLiteral("Lightroom"), QStringLiteral("FILTER"));
    EXPECT_FALSE(dock->exportButton(0)->isHidden());
    EXPECT_FALSE(dock->exportButton(3)->isHidden());
    EXPECT_TRUE(dock->exportButton(1)->isHidden());
}

TEST(PostProcessingFinish, BrightnessSliderBrightensTheResult)
{
    StartedWith program(TestEnv::testDataDir() + QStringLiteral("/brackets/Flowers/Flowers2.jpg"));
    HDRPostProcessingDockWidget *dock = program.dock;
    ASSERT_NE(dock, nullptr);
    const double before = program.meanLevel();
    ASSERT_GT(before, 0.0);
    _QSlider *inner = dock->qualitySlider(1)->innerSlider();
    inner->setSliderDown(true);
    inner->setValue(70);
    inner->setSliderDown(false);
    QApplication::processEvents();
    EXPECT_GT(program.meanLevel(), before + 2.0);
    ProgramStage::screenshot(program.window.get(), "pp_dock_finish_brightness70.png");
}

} // namespace
