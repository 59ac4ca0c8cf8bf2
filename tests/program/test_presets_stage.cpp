// The presets dock in the started program: thumbnails of the shipped presets
// from a loaded photograph (order, two per tick, none without a series), a
// click that applies and highlights, a user copy that survives a restart. With
// TV_SCREENSHOT_DIR set, the stage is written there as PNG pictures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QTest>
#include <QScrollArea>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <memory>

#include "app/CSessionSettings.h"
#include "dispatch/kernel_table.h"
#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "docks/HDRPresetCombineWindow.h"
#include "docks/HDRPresetGroupBox.h"
#include "gui/CComboBox.h"
#include "gui/HDRExposureLabel.h"
#include "docks/HDRPresetsDockWidget.h"
#include "exposure/CExposureSeries.h"
#include "mainwindow/HDRMainWindow.h"
#include "pipeline/CPostProcessing.h"
#include "pipeline/post_processing_hooks.h"
#include "program/startup_hooks.h"
#include "tests/common/test_env.h"
#include "tests/program/program_stage.h"

namespace {

// Drives the presets dock in two ways: with its timer stopped and createOnePreview() called by
// hand, where the exact order matters, or with the event loop running until the thumbnails are
// done. Each test builds a stage object, which makes a window and keeps plain pointers into it;
// load() then hands the window a series of one photograph. ready() turns the state of the tiles
// into a list of indices that can be compared with an expected one. The last two tests put a stage
// in an inner scope, so its window is gone before a second one has to find the saved preset again.
struct PresetsStage
{
    std::unique_ptr<HDRMainWindow> window;
    HDRPresetsDockWidget *dock = nullptr;
    CExposureSeries *series = nullptr;  // owned by the window

    PresetsStage()
    {
        ProgramStage::initEngineOnce();
        InstallStartupHooks();
        HDRMainWindow::s_askRecoverProject = [](QWidget *) { return false; };
        window = ProgramStage::makeWindow();
        dock = qobject_cast<HDRPresetsDockWidget *>(window->presetsDock());
    }
    ~PresetsStage()
    {
        // Ends the window while the recovery hook is still installed. The series goes with it, so
        // the dock and series pointers must not be used after this.
        window.reset();
        HDRMainWindow::s_askRecoverProject = nullptr;
    }
    bool load(const char *relative)
    {
        auto *series = new CExposureSeries();
        VecSExp files(1);
        files[0].path = TestEnv::testDataDir() + QStringLiteral("/") + QString::fromLatin1(relative);
        series->LoadExposures(files);
        window->adoptExposureSeries(series);
        // The image input loads the texture pack before any chain runs.
        window->loadTexturesIfNeeded();
        // The local variable hides the member of the same name, hence the explicit this. The
        // pointer stays usable after the hand-over because the window keeps the series alive.
        this->series = series;
        // A series without exposures or without a preview image counts as a failed load, so tests
        // stop here rather than at a missing thumbnail.
        return !series->m_exposures.isEmpty() && series->m_pPreviewImage;
    }
    std::vector<int> ready() const
    {
        // The indices come out in ascending order, not in the order of computation, so expected
        // lists have to be sorted as well.
        std::vector<int> out;
        for (int i = 0; i < dock->presetCount(); ++i)
            if (dock->getPresetGroupBox(i)->isThumbnailReady())
                out.push_back(i);
        return out;
    }
    // Lets the thumbnail timer work until every tile has its thumbnail.
    bool waitForThumbnails(int milliseconds = 60000)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < milliseconds) {
            // Waiting this way keeps the event loop running, which the dock's timer needs to fire;
            // a plain sleep would block it until the time limit.
            QTest::qWait(20);
            if (int(ready().size()) == dock->presetCount())
                return true;
        }
        return false;
    }
    void screenshot(const char *name) { ProgramStage::screenshot(window.get(), name); }
};

const char *const kPhoto = "brackets/Flowers/Flowers2.jpg";

TEST(PresetsStage, ThumbnailsComeTwoPerTickInCatalogueOrderCheckedCategoryFirstAndNeverWithoutASeries)
{
    PresetsStage stage;
    ASSERT_NE(stage.dock, nullptr);
    ASSERT_GE(stage.dock->presetCount(), 6);
    stage.window->show();
    stage.dock->setVisible(true);
    ASSERT_TRUE(stage.dock->isVisible());
    // From here on a tick happens only when the test calls createOnePreview(), so the lists below
    // do not depend on timing.
    stage.dock->stopPreviewCalculation();

    // No series: nothing is computed, every tile stays pending.
    stage.dock->createOnePreview();
    EXPECT_TRUE(stage.ready().empty());

    ASSERT_TRUE(stage.load(kPhoto));
    stage.dock->createOnePreview();
    EXPECT_EQ(stage.ready(), (std::vector<int>{0, 1}));
    stage.dock->createOnePreview();
    EXPECT_EQ(stage.ready(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_FALSE(stage.dock->isCalculatingPreview());

    // "Landschaft" checked: its next pending tile, then the next of any category.
    int landscape = -1;
    for (int i = 0; i < stage.dock->filterButtonCount(); ++i)
        if (stage.dock->filterButton(i)->key() == QLatin1String("landscape"))
            landscape = i;
    // Fails both when no button has the key, which leaves -1, and when the landscape button is the
    // first one.
    ASSERT_GT(landscape, 0);
    for (int i = 0; i < stage.dock->filterButtonCount(); ++i)
        stage.dock->filterButton(i)->setChecked(i == landscape);
    std::vector<int> landscapeTiles;
    for (int i = 0; i < stage.dock->presetCount(); ++i)
        if (stage.dock->getPresetGroupBox(i)->preset()->GetCategory() == QLatin1String("landscape"))
            landscapeTiles.push_back(i);
    // The shipped order: architecture, artistic, landscape, ...: the landscape
    // tiles lie beyond the tiles the ticks take in catalogue order meanwhile.
    ASSERT_FALSE(landscapeTiles.empty());
    // With n landscape tiles, the loop below also takes tiles 4 to 3 + n, and the final tick takes
    // 4 + n. None of these may be a landscape tile, or it would be expected twice. For n = 3 the
    // ticks reach tile 7, so the first landscape tile must be 8 or later.
    ASSERT_GT(landscapeTiles.front(), 4 + int(landscapeTiles.size()));
    std::vector<int> expected = {0, 1, 2, 3};
    int next = 4;
    for (int tile : landscapeTiles) {
        stage.dock->createOnePreview();  // the next landscape tile, then the next pending one
        expected.push_back(tile);
        expected.push_back(next++);
        // Sorted to match ready(): if the first landscape tile were 12, the list after one pass
        // would be 0, 1, 2, 3, 4, 12.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(stage.ready(), expected) << "landscape tile " << tile;
    }
    stage.dock->createOnePreview();  // no landscape left: only the next pending one
    expected.push_back(next);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(stage.ready(), expected);
}

TEST(PresetsStage, EveryShippedPresetGetsItsOwnThumbnailAndAClickAppliesAndHighlights)
{
    PresetsStage stage;
    // Set before loading; the size check at the end of this test expects a result as large as the
    // series' preview.
    CSessionSettings::instance()->previewMode = true;
    ASSERT_TRUE(stage.load(kPhoto));
    stage.window->restoreDefaultWindowState();
    stage.window->resize(1500, 950);
    stage.window->show();
    stage.window->imagePreview()->show();
    stage.window->refreshHDRView(false, true, false);
    stage.window->showPresetsStage();
    ASSERT_TRUE(stage.dock->isVisible());
    // The timer is left running here, unlike in the order test, so the thumbnails arrive through
    // the dock's own ticks.
    ASSERT_TRUE(stage.waitForThumbnails());

    std::vector<QImage> thumbnails;
    for (int i = 0; i < stage.dock->presetCount(); ++i) {
        const QPixmap p = stage.dock->getPresetGroupBox(i)->previewLabel()->pixmap();
        ASSERT_FALSE(p.isNull()) << i;
        EXPECT_LE(p.width(), HDRPresetGroupBox::kPreviewWidth);
        EXPECT_LE(p.height(), HDRPresetGroupBox::kPreviewHeight);
        thumbnails.push_back(p.toImage());
    }
    // Compares each pair once. Two equal pictures would mean that a preset had no visible effect
    // of its own or that a tile received another tile's thumbnail.
    for (size_t i = 0; i < thumbnails.size(); ++i)
        for (size_t j = i + 1; j < thumbnails.size(); ++j)
            EXPECT_NE(thumbnails[i], thumbnails[j]) << i << " " << j;
    // The first shown tile was selected and applied when the stage opened.
    EXPECT_TRUE(stage.dock->getPresetGroupBox(0)->isHighlighted());
    EXPECT_TRUE(stage.dock->getPresetGroupBox(0)->isApplied());
    stage.screenshot("presets_stage.png");

    HDRPresetGroupBox *tile = stage.dock->getPresetGroupBox(4);
    // Scrolls the tile into view before the click, which goes to the picture inside the tile and
    // not to the tile itself.
    stage.dock->tileArea()->ensureWidgetVisible(tile);
    QTest::mouseClick(tile->previewLabel(), Qt::LeftButton);
    // Checks the other tiles too, because tile 0 was highlighted and applied before and has to
    // lose both marks.
    for (int i = 0; i < stage.dock->presetCount(); ++i) {
        EXPECT_EQ(stage.dock->getPresetGroupBox(i)->isHighlighted(), i == 4) << i;
        EXPECT_EQ(stage.dock->getPresetGroupBox(i)->isApplied(), i == 4) << i;
    }
    EXPECT_EQ(stage.dock->getHighlightedPresetGroupBox(), tile);
    // The main image is the tile's look: the result buffer holds the preset's run.
    int w = 0, h = 0;
    CPostProcessing::GetResultSize(&w, &h);
    EXPECT_EQ(w, stage.series->m_iPreviewWidth);
    EXPECT_EQ(h, stage.series->m_iPreviewHeight);
    stage.screenshot("presets_stage_clicked.png");
}

TEST(PresetsStage, InputIsSwallowedAndARequestArrivingDuringAThumbnailRunsAfterIt)
{
    PresetsStage stage;
    ASSERT_TRUE(stage.load(kPhoto));
    stage.window->show();
    stage.dock->setVisible(true);
    stage.dock->stopPreviewCalculation();
    HDRPresetGroupBox *other = stage.dock->getPresetGroupBox(5);

    // The first kernel of the thumbnail run stands for an event handled in
    // the middle of it: it asks the window to apply another tile's preset.
    int stateInside = -1;
    // Starts with the value the test rejects, as does the state of -1 above, so the expectations
    // fail if the hook is never entered during a thumbnail.
    bool appliedInside = true;
    int requests = 0;
    const SPostProcessingHooks saved = GetPostProcessingHooks();
    SPostProcessingHooks hooks = saved;
    hooks.runKernel = [&](const SKernelCall &call) {
        // The counter is touched only while a thumbnail is being calculated, and only the first
        // such kernel makes the request; later kernels pass straight through.
        if (stage.dock->isCalculatingPreview() && requests++ == 0) {
            stateInside = MP_UI_GetThumbnailState();
            stage.window->updatePostProcessing(other->preset(), other);
            appliedInside = other->isApplied();
        }
        // The real kernel still runs after the request, so the thumbnail in progress can be
        // completed.
        return PostProcessingRunKernel(call);
    };
    SetPostProcessingHooks(hooks);
    stage.dock->createOnePreview();
    // Restored straight after the tick, because the replacement refers to local variables of this
    // test and must not be called once they are gone.
    SetPostProcessingHooks(saved);

    EXPECT_EQ(stateInside, 1);  // the application's filter swallows input in this state
    EXPECT_EQ(MP_UI_GetThumbnailState(), 0);
    EXPECT_FALSE(appliedInside);
    EXPECT_FALSE(other->isApplied());
    // Both tiles of the tick are finished although the request came in between; the request itself
    // waits until the events are processed below.
    EXPECT_EQ(stage.ready(), (std::vector<int>{0, 1}));
    QApplication::processEvents();
    EXPECT_TRUE(other->isApplied());
}

TEST(PresetsStage, AUserCopyIsFileZeroInTheUserFolderAndReturnsAfterARestart)
{
    // Emptied before the window is made: a preset left by an earlier run would change the number
    // in the file name expected below.
    QDir(HDRPresetsDockWidget::userFolder()).removeRecursively();
    QString name;
    {
        PresetsStage stage;
        const int before = stage.dock->presetCount();
        stage.dock->copyPresetClicked(stage.dock->getPresetGroupBox(2), QStringLiteral("Meine Abendstimmung"));
        // The copy is appended, so the old count is the index of the new tile.
        ASSERT_EQ(stage.dock->presetCount(), before + 1);
        name = stage.dock->getPresetGroupBox(before)->preset()->GetFileName();
        EXPECT_EQ(name, HDRPresetsDockWidget::userFolder() + QStringLiteral("ostrelpp_vu_000000.ini"));
        EXPECT_EQ(name, stage.window->getSettingsPath() + QStringLiteral("ostrelpp_vu_000000.ini"));
    }
    PresetsStage restarted;
    const int last = restarted.dock->presetCount() - 1;
    EXPECT_EQ(restarted.dock->getPresetGroupBox(last)->preset()->GetFileName(), name);
    EXPECT_EQ(restarted.dock->getPresetGroupBox(last)->title(), QStringLiteral("Meine Abendstimmung"));
    EXPECT_TRUE(restarted.dock->getPresetGroupBox(last)->isUser());
    QDir(HDRPresetsDockWidget::userFolder()).removeRecursively();
}

TEST(PresetsStage, ACombinationFromTheDockIsATileThatReturnsAfterARestart)
{
    QDir(HDRPresetsDockWidget::userFolder()).removeRecursively();
    // Confirms the name question without touching the string, so the combination is saved without
    // a name typed by the test.
    HDRPresetCombineWindow::s_askName = [](QWidget *, QString *) { return true; };
    QString title;
    {
        PresetsStage stage;
        ASSERT_TRUE(stage.load(kPhoto));
        stage.dock->getPresetGroupBox(1)->setHighlighted(true);
        const int before = stage.dock->presetCount();
        // The dock's button runs the window modally; the user picks the
        // second preset for B and combines.
        QTimer::singleShot(0, [&title] {
            // Runs inside the modal window's own event loop, where that window is the active modal
            // widget. A failed assertion leaves just this function, not the test.
            auto *window = qobject_cast<HDRPresetCombineWindow *>(QApplication::activeModalWidget());
            ASSERT_NE(window, nullptr);
            // Row 2 is chosen, or the last row if the list has fewer than three entries.
            window->comboB()->setCurrentIndex(std::min(2, window->comboB()->count() - 1));
            title = window->resultTile()->title();
            ProgramStage::screenshot(window, "combine_window.png");
            window->combineButton()->click();
        });
        // Does not return until the modal window is closed, so the answer had to be queued
        // beforehand, and the new tile can be counted right after it.
        emit stage.dock->combineClicked();
        ASSERT_EQ(stage.dock->presetCount(), before + 1);
        EXPECT_TRUE(title.contains(QStringLiteral(" + "))) << title.toStdString();
        EXPECT_EQ(stage.dock->getPresetGroupBox(before)->title(), title);
    }
    PresetsStage restarted;
    CSessionSettings::instance()->previewMode = true;
    ASSERT_TRUE(restarted.load(kPhoto));
    restarted.window->restoreDefaultWindowState();
    restarted.window->resize(1500, 950);
    restarted.window->show();
    restarted.window->imagePreview()->show();
    restarted.window->refreshHDRView(false, true, false);
    restarted.window->showPresetsStage();
    const int last = restarted.dock->presetCount() - 1;
    EXPECT_EQ(restarted.dock->getPresetGroupBox(last)->title(), title);
    EXPECT_TRUE(restarted.dock->getPresetGroupBox(last)->isUser());
    restarted.dock->filterButton(1)->click();  // "Benutzer": the combination alone
    QElapsedTimer waited;
    waited.start();
    // Ends on success or after 30 seconds; the expectation that follows tells the two apart.
    while (!restarted.dock->getPresetGroupBox(last)->isThumbnailReady() && waited.elapsed() < 30000)
        QTest::qWait(20);
    EXPECT_TRUE(restarted.dock->getPresetGroupBox(last)->isThumbnailReady());
    restarted.screenshot("combination_after_restart.png");
    // The hook is static and outlives both windows, so it is cleared for the tests that follow.
    HDRPresetCombineWindow::s_askName = nullptr;
    QDir(HDRPresetsDockWidget::userFolder()).removeRecursively();
}

} // namespace
