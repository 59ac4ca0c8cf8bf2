// The post-processing dock's launchers and looks in the started program: the
// stand-in painters opened on a photograph larger than the preview limit (the
// stencil painter at preview size, the selective painter at full size), the
// compare window of the loupe, the loupe's redraws, and the colour tones
// recolouring the shown result. Painters and windows answer through their
// seams; only the second start's compare window runs modally.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QTimer>

#include <iostream>
#include <memory>
#include <sstream>
#include <vector>

#include "app/CSessionSettings.h"
#include "dispatch/kernel_table.h"
#include "docks/HDRPostProcessingDockWidget.h"
#include "docks/HDRPresetGroupBox.h"
#include "docks/HDRPresetsDockWidget.h"
#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "exposure/CExposureSeries.h"
#include "gui/main_window_services.h"
#include "session/options_model.h"
#include "mainwindow/HDRMainWindow.h"
#include "tools/HDRTimelineDockWidget.h"
#include "painter/CSelectivePainter.h"
#include "painter/CStencilPainter.h"
#include "pipeline/CPostProcessing.h"
#include "program/startup_hooks.h"
#include "tests/common/test_env.h"
#include "tests/program/program_stage.h"
#include "tools/CCompareDockWidget.h"
#include "tools/CCompareLabel.h"
#include "tools/CSRCompareWindow.h"

namespace {

struct LauncherStage
{
    std::unique_ptr<HDRMainWindow> window;
    HDRPostProcessingDockWidget *dock = nullptr;
    int fullWidth = 0;
    int fullHeight = 0;

    LauncherStage()
    {
        ProgramStage::initEngineOnce();
        InstallStartupHooks();
        HDRMainWindow::s_askRecoverProject = [](QWidget *) { return false; };
        window = ProgramStage::makeWindow();
        dock = qobject_cast<HDRPostProcessingDockWidget *>(window->postProcessingDock());
        MP_UI_SetStencilActive(0);
        MP_UI_SetSelectivePainterActive(0);
    }
    ~LauncherStage()
    {
        CStencilPainter::s_modalAnswer = nullptr;
        CSelectivePainter::s_modalAnswer = nullptr;
        CSRCompareWindow::s_modalAnswer = nullptr;
        window.reset();
        HDRMainWindow::s_askRecoverProject = nullptr;
        MP_UI_SetStencilActive(0);
        MP_UI_SetSelectivePainterActive(0);
        CSessionSettings::instance()->previewMode = true;
        InstallStartupHooks();
    }
    // A bracket photograph enlarged to 1600 pixels wide (past the 1 MP preview
    // limit), loaded, with the first preset's chain made current.
    bool loadLargePhoto()
    {
        const QImage photo(TestEnv::testDataDir() + QStringLiteral("/brackets/Flowers/Flowers2.jpg"));
        if (photo.isNull())
            return false;
        const QString path = TestEnv::makeTempDir(QStringLiteral("launchers")) + QStringLiteral("/large.png");
        if (!photo.scaledToWidth(1600, Qt::SmoothTransformation).save(path))
            return false;
        auto *series = new CExposureSeries();
        VecSExp files(1);
        files[0].path = path;
        series->LoadExposures(files);
        window->adoptExposureSeries(series);
        if (series->m_exposures.isEmpty())
            return false;
        fullWidth = series->m_iWidth;
        fullHeight = series->m_iHeight;
        auto *presets = qobject_cast<HDRPresetsDockWidget *>(window->presetsDock());
        if (!presets || presets->presetCount() == 0)
            return false;
        presets->stopPreviewCalculation();
        HDRPresetGroupBox *tile = presets->getPresetGroupBox(0);
        window->updatePostProcessing(tile->preset(), tile);
        presets->stopPreviewCalculation();
        return dock->currentPostProcessing() == tile->preset();
    }
    void setPreviewMode(bool on)
    {
        window->imagePreview()->setPreviewModeChecked(on);
        ASSERT_EQ(CSessionSettings::instance()->previewMode, on);
    }
    QSize resultSize()
    {
        int w = 0, h = 0;
        window->getResultImageBuffer(&w, &h);
        return QSize(w, h);
    }
    std::vector<quint16> result()
    {
        int w = 0, h = 0;
        const quint16 *p = window->getResultImageBuffer(&w, &h);
        return p ? std::vector<quint16>(p, p + size_t(w) * size_t(h) * 3) : std::vector<quint16>();
    }
};

TEST(PostProcessingLaunchers, StencilPainterGetsThePreviewSizeAndSelectivePainterTheFullSize)
{
    LauncherStage stage;
    ASSERT_NE(stage.dock, nullptr);
    ASSERT_TRUE(stage.loadLargePhoto());
    ASSERT_GT(qint64(stage.fullWidth) * stage.fullHeight, 1000000);

    QSize painted;
    // Only a close under control counts as cancelled: a painter closed by its
    // window button keeps its stencils like one finished.
    GUI::CDialog::EReturnValue answer = GUI::CDialog::eCONTROLLED_CLOSED;
    CStencilPainter::s_modalAnswer = [&](CStencilPainter &p) {
        painted = QSize(p.imageWidth(), p.imageHeight());
        return answer;
    };
    CSelectivePainter::s_modalAnswer = [&](CSelectivePainter &p) {
        painted = QSize(p.imageWidth(), p.imageHeight());
        return answer;
    };

    // Stencil from full size: the preview mode goes on for the painter; a
    // painter closed under control leaves it on, and the stencil stage is on either way.
    stage.setPreviewMode(false);
    ASSERT_EQ(stage.resultSize(), QSize(stage.fullWidth, stage.fullHeight));
    stage.dock->stencilOpenButtonClicked();
    EXPECT_LT(painted.width(), stage.fullWidth);
    EXPECT_LE(qint64(painted.width()) * painted.height(), 1000000);
    EXPECT_GT(painted.width(), 0);
    EXPECT_TRUE(CSessionSettings::instance()->previewMode);
    EXPECT_EQ(MP_UI_GetStencilActive(), 1);

    // Closed with the window button, the preview mode returns to full size.
    stage.setPreviewMode(false);
    answer = GUI::CDialog::eREJECTED;
    const QSize previewSize = painted;
    stage.dock->stencilOpenButtonClicked();
    EXPECT_EQ(painted, previewSize);
    EXPECT_FALSE(CSessionSettings::instance()->previewMode);
    EXPECT_EQ(stage.resultSize(), QSize(stage.fullWidth, stage.fullHeight));

    // Selective from preview size, with the stencil stage off: the painter
    // sees the full size; afterwards the selective stage is on, the stencil
    // stage still off and the preview mode back on.
    answer = GUI::CDialog::eACCEPTED;
    MP_UI_SetStencilActive(0);
    stage.setPreviewMode(true);
    stage.dock->selectivePainterOpenButtonClicked();
    EXPECT_EQ(painted, QSize(stage.fullWidth, stage.fullHeight));
    EXPECT_EQ(MP_UI_GetSelectivePainterActive(), 1);
    EXPECT_EQ(MP_UI_GetStencilActive(), 0);
    EXPECT_TRUE(CSessionSettings::instance()->previewMode);
}

TEST(PostProcessingLaunchers, AutoUndoBoxSetsAnUndoPointAndAnOpenPainterBlocksAnotherLaunch)
{
    LauncherStage stage;
    ASSERT_TRUE(stage.loadLargePhoto());
    // A click that reaches the dock while the painter is open starts no second one.
    int opened = 0;
    CStencilPainter::s_modalAnswer = [&](CStencilPainter &) {
        ++opened;
        stage.dock->stencilOpenButtonClicked();
        stage.dock->selectivePainterOpenButtonClicked();
        return GUI::CDialog::eREJECTED;
    };
    const int before = stage.window->timelineDock()->lastIndex();
    // Off by default: no undo point.
    stage.dock->stencilOpenButtonClicked();
    EXPECT_EQ(stage.window->timelineDock()->lastIndex(), before);
    ProgramOptions().setValue("automatics/m_pAutoUndoStencilCheckBox", true);
    stage.dock->stencilOpenButtonClicked();
    ProgramOptions().setValue("automatics/m_pAutoUndoStencilCheckBox", false);
    EXPECT_NE(stage.window->timelineDock()->lastIndex(), before);
    EXPECT_EQ(opened, 2);
}

TEST(PostProcessingLaunchers, WithoutAResultTheStencilPainterDoesNotOpen)
{
    LauncherStage stage;
    int opened = 0;
    CStencilPainter::s_modalAnswer = [&](CStencilPainter &) {
        ++opened;
        return GUI::CDialog::eACCEPTED;
    };
    stage.dock->stencilOpenButtonClicked();
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(MP_UI_GetStencilActive(), 1);
}

TEST(PostProcessingLaunchers, LoupeRedrawsAtItsCentreAndOpensTheCompareWindow)
{
    LauncherStage stage;
    ASSERT_TRUE(stage.loadLargePhoto());
    QLabel *view = stage.dock->radarLabel();
    stage.dock->UpdateRadarLabel(-1.0f, -1.0f);
    qint64 key = view->pixmap().cacheKey();
    ASSERT_FALSE(view->pixmap().isNull());
    for (int click = 1; click <= 2; ++click) {
        stage.dock->RadarLabelClicked();
        EXPECT_EQ(stage.dock->radarMode(), click % 2);
        EXPECT_NE(view->pixmap().cacheKey(), key) << click;
        key = view->pixmap().cacheKey();
    }
    EXPECT_FLOAT_EQ(stage.dock->radarX(), 0.5f);
    EXPECT_FLOAT_EQ(stage.dock->radarY(), 0.5f);

    SSRCompareData seen;
    QString title;
    CSRCompareWindow::s_modalAnswer = [&](CSRCompareWindow &w) {
        seen = w.data();
        title = w.windowTitle();
        return GUI::CDialog::eACCEPTED;
    };
    stage.dock->radarWindowButton()->click();
    EXPECT_EQ(title, QStringLiteral("Vergleichsansicht"));
    EXPECT_EQ(QSize(seen.iProcessedWidth, seen.iProcessedHeight), stage.resultSize());
    EXPECT_GT(seen.iOriginalWidth, 0);
    EXPECT_FLOAT_EQ(seen.fCentreX, 0.5f);

    // A new project empties the view.
    stage.dock->ClearRadarLabel();
    EXPECT_NE(view->pixmap().cacheKey(), key);
}

TEST(PostProcessingLaunchers, ASecondStartDuringTheCompareWindowOpensItsPhotoAfterItCloses)
{
    LauncherStage stage;
    ASSERT_TRUE(stage.loadLargePhoto());
    QStringList opened;
    HDRMainWindow::s_messageTarget = [&](const char *target, const QStringList &args) {
        opened << QString::fromLatin1(target) + QStringLiteral(":") + args.join(QLatin1Char('|'));
        return true;
    };
    const QString photo = TestEnv::testDataDir() + QStringLiteral("/brackets/Flowers/Flowers3.jpg");
    const CExposureSeries *series = stage.window->exposureSeries();
    int heldWhileOpen = -1;
    bool seriesKept = false, imagesKept = false;
    CSRCompareWindow::s_modalAnswer = [&](CSRCompareWindow &w) {
        QTimer::singleShot(0, &w, [&] {
            const quint16 *original = w.data().pOriginal;
            stage.window->receiveMessage(photo);
            heldWhileOpen = int(stage.window->heldMessages().size());
            seriesKept = stage.window->exposureSeries() == series && opened.isEmpty();
            int width = 0, height = 0;
            imagesKept = original && stage.window->getHDRImageBuffer(&width, &height) == original;
            w.OnAccept();
        });
        // The window's own modal run.
        return w.GUI::CDialog::Show();
    };
    stage.dock->radarWindowButton()->click();
    EXPECT_EQ(heldWhileOpen, 1);
    EXPECT_TRUE(seriesKept);
    EXPECT_TRUE(imagesKept);
    QCoreApplication::processEvents();
    HDRMainWindow::s_messageTarget = nullptr;
    EXPECT_EQ(opened, QStringList{QStringLiteral("loadImage:") + photo});
    EXPECT_TRUE(stage.window->heldMessages().isEmpty());
}

TEST(PostProcessingLaunchers, TheViewMenusCompareWindowSplitsMergeAndResult)
{
    LauncherStage stage;
    ASSERT_TRUE(stage.loadLargePhoto());
    auto *compare = stage.window->findChild<CCompareDockWidget *>(QStringLiteral("compare_window"));
    ASSERT_NE(compare, nullptr);
    EXPECT_FALSE(compare->isVisible());
    stage.window->show();
    stage.window->action("compareWindowAct")->trigger();
    ASSERT_TRUE(compare->isVisible());
    QCoreApplication::processEvents();
    compare->OnUpdate();
    // The post-processing stage: the merge on one side, the result on the other.
    SComparePair pair;
    ASSERT_TRUE(compare->ComparePair(&pair));
    EXPECT_TRUE(pair.bPostProcessing);
    EXPECT_EQ(QSize(pair.iWidth, pair.iHeight), stage.resultSize());
    EXPECT_FALSE(compare->CompareLabel()->pixmap().isNull());
    EXPECT_FALSE(compare->CompareLabel()->SplitLine().IsAreaEmpty());
    // A new project puts the line back and the zones off.
    compare->CompareLabel()->SplitLine().SetPosition(0.2f);
    compare->LuminanceButton()->click();
    HDRMainWindow::s_askDiscardChanges = [](QWidget *) { return 0; };
    stage.window->newProject();
    HDRMainWindow::s_askDiscardChanges = nullptr;
    EXPECT_FLOAT_EQ(compare->CompareLabel()->SplitLine().Position(), 0.5f);
    EXPECT_EQ(compare->ViewMode(), 0);
    stage.window->hide();
}

TEST(PostProcessingLaunchers, ColourTonePresetsRecolourTheShownResult)
{
    LauncherStage stage;
    ASSERT_TRUE(stage.loadLargePhoto());
    ASSERT_TRUE(stage.dock->finishButton()->isChecked());
    const std::vector<quint16> plain = stage.result();
    ASSERT_FALSE(plain.empty());
    stage.dock->colorTonesButton(2)->click();
    const std::vector<quint16> toned = stage.result();
    ASSERT_EQ(toned.size(), plain.size());
    EXPECT_NE(toned, plain);
    // Another preset, another tint; the reset returns the untoned result.
    stage.dock->colorTonesButton(7)->click();
    EXPECT_NE(stage.result(), toned);
    if (!qEnvironmentVariableIsEmpty("TV_SCREENSHOT_DIR")) {
        stage.window->restoreDefaultWindowState();
        stage.window->resize(1500, 950);
        stage.window->show();
        stage.dock->setVisible(true);
        QApplication::processEvents();
        stage.window->grab().save(QString::fromLocal8Bit(qgetenv("TV_SCREENSHOT_DIR")) +
                                  QStringLiteral("/post_processing_colour_tones.png"));
    }
    stage.dock->colorTonesResetButton()->click();
    EXPECT_EQ(stage.result(), plain);
}

} // namespace
