// The post-processing dock in the started program: built by the main window
// through its factory from the shipped catalogue, a project participant, fed
// the chain the window makes current, editing it in expert mode with the
// window recomputing, and keeping its sections' states when the window closes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStackedWidget>

#include <iostream>
#include <memory>
#include <sstream>

#include "dispatch/kernel_table.h"
#include "docks/HDRPostProcessingDockWidget.h"
#include "docks/HDRPresetGroupBox.h"
#include "docks/HDRPresetsDockWidget.h"
#include "docks/_QPreviewLabel.h"
#include "gui/HDRPositionPicker.h"
#include "gui/HDRSlider.h"
#include "docks/HDRImagePreview.h"
#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "exposure/CExposureSeries.h"
#include "gui/HDRCollapsible.h"
#include "gui/main_window_services.h"
#include "mainwindow/HDRMainWindow.h"
#include "mainwindow/IProject.h"
#include "pipeline/CPostProcessing.h"
#include "program/startup_hooks.h"
#include "tests/common/test_env.h"
#include "tests/program/program_stage.h"

namespace {

struct PostProcessingStage
{
    std::unique_ptr<HDRMainWindow> window;
    HDRPostProcessingDockWidget *dock = nullptr;
    QString log;

    PostProcessingStage()
    {
        ProgramStage::installQuietProgram();
        std::string printed;
        window = ProgramStage::makeWindow(&printed);
        log = QString::fromStdString(printed);
        dock = qobject_cast<HDRPostProcessingDockWidget *>(window->postProcessingDock());
    }
    ~PostProcessingStage()
    {
        window.reset();
        HDRMainWindow::s_askRecoverProject = nullptr;
    }
    void screenshot(const char *name) { ProgramStage::screenshot(window.get(), name); }
    bool load(const char *relative)
    {
        auto *series = new CExposureSeries();
        VecSExp files(1);
        files[0].path = TestEnv::testDataDir() + QStringLiteral("/") + QString::fromLatin1(relative);
        series->LoadExposures(files);
        window->adoptExposureSeries(series);
        return !series->m_exposures.isEmpty() && series->m_pPreviewImage;
    }
    // Applies the first preset tile's chain (which the dock then shows);
    // null without a presets dock or a tile.
    CPostProcessing *applyFirstPreset()
    {
        auto *presets = qobject_cast<HDRPresetsDockWidget *>(window->presetsDock());
        if (!presets)
            return nullptr;
        presets->stopPreviewCalculation();
        if (presets->presetCount() <= 0)
            return nullptr;
        HDRPresetGroupBox *tile = presets->getPresetGroupBox(0);
        window->updatePostProcessing(tile->preset(), tile);
        presets->stopPreviewCalculation();
        return tile->preset();
    }
    // The window in its default layout, with the dock shown.
    void showWindow()
    {
        window->restoreDefaultWindowState();
        window->resize(1500, 950);
        window->show();
        dock->setVisible(true);
    }
};

// The shipped catalogue's visible operators.
int shippedOperatorCount()
{
    QFile f(QStringLiteral(TV_SOURCE_DIR "/resources/operators/PPOperators.xml"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QString text = QString::fromUtf8(f.readAll());
    return int(text.count(QRegularExpression(QStringLiteral("<operator\\s[^>]*visible=\"1\""))));
}

TEST(PostProcessingStage, TheWindowBuildsTheRealDockFromTheShippedCatalogue)
{
    PostProcessingStage stage;
    ASSERT_NE(stage.dock, nullptr);
    EXPECT_EQ(stage.dock->objectName(), QStringLiteral("m_pPostProcessingDockWidget"));
    EXPECT_TRUE(stage.dock->isHidden());
    EXPECT_EQ(stage.dock->settingsPath(), stage.window->getSettingsPath());
    EXPECT_EQ(IProject::Participant(0), static_cast<IProject *>(stage.dock));
    EXPECT_TRUE(stage.dock->finishButton()->isChecked());

    const int shipped = shippedOperatorCount();
    ASSERT_GT(shipped, 0);
    EXPECT_EQ(stage.dock->catalogueSize(), shipped);
    EXPECT_EQ(stage.dock->tonemappingList()->count() + stage.dock->postProcessList()->count(), shipped);
    // The builder's " base" line counts the same operators.
    static const QRegularExpression base(QStringLiteral("^ base +\\d+ ms \\((\\d+)\\)$"),
                                         QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = base.match(stage.log);
    ASSERT_TRUE(m.hasMatch());
    EXPECT_EQ(m.captured(1).toInt(), shipped);
    EXPECT_TRUE(stage.log.contains(QRegularExpression(QStringLiteral("\\n\\d+ ms - createPostProcessingDock\\n"))));
}

TEST(PostProcessingStage, TheCurrentChainIsEditedInExpertModeAndTheWindowRecomputes)
{
    PostProcessingStage stage;
    ASSERT_TRUE(stage.load("brackets/Flowers/Flowers2.jpg"));
    CPostProcessing *chain = stage.applyFirstPreset();
    ASSERT_NE(chain, nullptr);
    // The dock mirrors the chain the window made current.
    ASSERT_EQ(stage.dock->currentPostProcessing(), chain);
    ASSERT_EQ(size_t(stage.dock->stackList()->count()), chain->Operators().size());

    stage.showWindow();
    stage.screenshot("post_processing_finish_mode.png");
    stage.dock->expertButton()->click();
    EXPECT_FALSE(stage.dock->postProcessSection()->isHidden());
    const size_t before = chain->Operators().size();
    QListWidget *list = stage.dock->postProcessList();
    ASSERT_GT(list->count(), 0);
    emit list->itemDoubleClicked(list->item(0));
    ASSERT_EQ(chain->Operators().size(), before + 1);
    EXPECT_EQ(stage.dock->stackList()->count(), int(before + 1));
    EXPECT_EQ(chain->Operators().back().uiId, list->item(0)->data(Qt::UserRole).toUInt());
    // The page of the new last row is shown, and the window has run the chain.
    EXPECT_EQ(stage.dock->stackList()->currentRow(), int(before));
    EXPECT_FALSE(stage.dock->pageStack()->isHidden());
    EXPECT_EQ(stage.dock->pageStack()->currentIndex(),
              stage.dock->findOperatorIndex(chain->Operators().back().uiId));
    EXPECT_FALSE(chain->m_bChanged);
    stage.screenshot("post_processing_expert_added.png");
    if (!qEnvironmentVariableIsEmpty("TV_SCREENSHOT_DIR")) {
        // The dock on its own, tall enough for the lists, the stack and the page.
        stage.dock->setFloating(true);
        stage.dock->resize(282, 980);
        QApplication::processEvents();
        stage.dock->grab().save(QString::fromLocal8Bit(qgetenv("TV_SCREENSHOT_DIR")) +
                                QStringLiteral("/post_processing_dock_expert.png"));
        stage.dock->setFloating(false);
    }

    // Removing it again takes the element with it.
    stage.dock->removeOperator(stage.dock->stackList()->item(int(before)));
    EXPECT_EQ(chain->Operators().size(), before);
}

TEST(PostProcessingStage, ClosingTheWindowKeepsTheSectionsStates)
{
    PostProcessingStage stage;
    const QString ini = stage.window->getSettingsPath() + QStringLiteral("collapsibles.ini");
    QFile::remove(ini);
    // The loupe starts collapsed; opened, it stays open.
    EXPECT_FALSE(stage.dock->radarSection()->isExpanded());
    stage.dock->radarSection()->setExpanded(true);
    stage.window->close();
    QSettings settings(ini, QSettings::IniFormat);
    EXPECT_TRUE(settings.value(QStringLiteral("PostProcessingDock/Radar"), false).toBool());
    EXPECT_TRUE(settings.value(QStringLiteral("PostProcessingDock/ToneMapping"), false).toBool());

    // The next window starts with the loupe open.
    stage.window.reset();
    PostProcessingStage next;
    EXPECT_TRUE(next.dock->radarSection()->isExpanded());
    QFile::remove(ini);
}

TEST(PostProcessingStage, ASliderEditInExpertModeChangesThePreview)
{
    PostProcessingStage stage;
    ASSERT_TRUE(stage.load("brackets/Flowers/Flowers2.jpg"));
    CPostProcessing *chain = stage.applyFirstPreset();
    ASSERT_NE(chain, nullptr);
    stage.showWindow();
    stage.dock->expertButton()->click();

    // A brightness operator from the effects list, then its first slider
    // moved far from its default.
    const int k = stage.dock->findOperatorIndex(PPOperatorId(QStringLiteral("MP_calcPixelAdjustLuminance")));
    ASSERT_TRUE(stage.dock->hasCatalogueIndex(k));
    emit stage.dock->postProcessList()->itemDoubleClicked(stage.dock->catalogueItem(k));
    auto *preview = dynamic_cast<HDRImagePreview *>(stage.window->imagePreview());
    ASSERT_NE(preview, nullptr);
    const QImage before = preview->label()->pixmap().toImage();
    ASSERT_FALSE(before.isNull());
    QApplication::processEvents();
    preview->fitToScreenChecked();
    stage.screenshot("slider_edit_before.png");
    HDRSlider *slider = stage.dock->operatorPage(k).sliders.at(0);
    const int target = slider->value() < (slider->minimum() + slider->maximum()) / 2 ? slider->maximum()
                                                                                     : slider->minimum();
    slider->setValueSilently(target);
    emit slider->valueUpdated();
    const QImage after = preview->label()->pixmap().toImage();
    EXPECT_EQ(after.size(), before.size());
    EXPECT_NE(after, before);
    EXPECT_FALSE(chain->m_bChanged);
    stage.screenshot("slider_edit_after.png");
    const QByteArray folder = qgetenv("TV_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        before.save(QString::fromLocal8Bit(folder) + QStringLiteral("/slider_edit_preview_before.png"));
        after.save(QString::fromLocal8Bit(folder) + QStringLiteral("/slider_edit_preview_after.png"));
    }
}


// The chain's result as the window shows it (empty without one).
QByteArray resultPixels(HDRMainWindow *window, QSize *size)
{
    int w = 0, h = 0;
    const quint16 *pixels = window->getResultImageBuffer(&w, &h);
    *size = QSize(w, h);
    return pixels ? QByteArray(reinterpret_cast<const char *>(pixels), qsizetype(w) * h * 3 * 2) : QByteArray();
}

// A colour tone chosen for one photograph stays with it: after a new project
// the next photograph comes out as the untoned chain makes it, and the tone
// and grey conversion controls are back at their start.
TEST(PostProcessingStage, ANewProjectDropsTheColourToneOfThePreviousPhotograph)
{
    PostProcessingStage stage;
    ASSERT_TRUE(stage.load("brackets/Flowers/Flowers2.jpg"));
    ASSERT_NE(stage.applyFirstPreset(), nullptr);
    stage.showWindow();
    // The untoned picture as a photograph loaded into the shown window makes it.
    ASSERT_TRUE(stage.window->newProject());
    ASSERT_TRUE(stage.load("brackets/Flowers/Flowers2.jpg"));
    ASSERT_NE(stage.applyFirstPreset(), nullptr);
    QSize untonedSize;
    const QByteArray untoned = resultPixels(stage.window.get(), &untonedSize);
    ASSERT_FALSE(untoned.isEmpty());

    stage.dock->colorTonesButton(3)->click();
    ASSERT_EQ(stage.dock->GetColorTonesType(), 3);
    QSize tonedSize;
    ASSERT_NE(resultPixels(stage.window.get(), &tonedSize), untoned);
    // A colour filter of the grey conversion goes the same way.
    stage.dock->greyScaleColorSlider()->setValueRelative(0.25f);
    stage.dock->greyScaleIntensitySlider()->setValueRelative(0.333f);

    ASSERT_TRUE(stage.window->newProject());
    EXPECT_NEAR(stage.dock->greyScaleColorSlider()->getValueRelative(), 0.5f, 0.01f);
    EXPECT_EQ(stage.dock->greyScaleIntensitySlider()->getValueRelative(), 0.0f);
    EXPECT_EQ(stage.dock->GetColorTonesType(), 0);
    for (HDRSlider *slider : {stage.dock->colorTonesOpacitySlider(), stage.dock->colorTonesSaturationSlider(),
                              stage.dock->colorTonesHueSlider()}) {
        EXPECT_EQ(slider->getValueRelative(), 0.0f);
        EXPECT_FALSE(slider->isEnabled());
    }
    EXPECT_FALSE(stage.dock->colorTonesResetButton()->isEnabled());

    ASSERT_TRUE(stage.load("brackets/Flowers/Flowers2.jpg"));
    ASSERT_NE(stage.applyFirstPreset(), nullptr);
    QSize againSize;
    const QByteArray again = resultPixels(stage.window.get(), &againSize);
    EXPECT_EQ(againSize, untonedSize);
    EXPECT_TRUE(again == untoned);
}

} // namespace

// The sky, lens light and pattern operators picked from the effects list
// one after the other each change the preview.
TEST(PostProcessingStage, SkyLensAndPatternOperatorsFromTheDockChangeThePreview)
{
    PostProcessingStage stage;
    ASSERT_TRUE(stage.load("brackets/Flowers/Flowers2.jpg"));
    ASSERT_NE(stage.applyFirstPreset(), nullptr);
    stage.showWindow();
    stage.dock->expertButton()->click();
    auto *preview = dynamic_cast<HDRImagePreview *>(stage.window->imagePreview());
    ASSERT_NE(preview, nullptr);
    QImage last = preview->label()->pixmap().toImage();
    ASSERT_FALSE(last.isNull());
    for (const char *kernel : {"MP_calcPixelRegenbogen", "MP_calcPixelLensFlare", "MP_calcPixelOrnament",
                               "MP_calcPixelHalftone"}) {
        SCOPED_TRACE(kernel);
        const int k = stage.dock->findOperatorIndex(PPOperatorId(QString::fromLatin1(kernel)));
        ASSERT_TRUE(stage.dock->hasCatalogueIndex(k));
        emit stage.dock->postProcessList()->itemDoubleClicked(stage.dock->catalogueItem(k));
        QApplication::processEvents();
        const QImage now = preview->label()->pixmap().toImage();
        EXPECT_EQ(now.size(), last.size());
        EXPECT_NE(now, last);
        last = now;
        stage.screenshot(std::string(kernel).append(".png").c_str());
        const QByteArray folder = qgetenv("TV_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            now.save(QString::fromLocal8Bit(folder) + QStringLiteral("/") + QString::fromLatin1(kernel) +
                     QStringLiteral("_preview.png"));
    }
}

// The pencil drawing and the Mandelbrot from the effects list both change
// the preview; the Mandelbrot page shows its position picker.
TEST(PostProcessingStage, PencilDrawingAndMandelbrotFromTheDockChangeThePreview)
{
    PostProcessingStage stage;
    ASSERT_TRUE(stage.load("brackets/Flowers/Flowers2.jpg"));
    ASSERT_NE(stage.applyFirstPreset(), nullptr);
    stage.showWindow();
    stage.dock->expertButton()->click();
    auto *preview = dynamic_cast<HDRImagePreview *>(stage.window->imagePreview());
    ASSERT_NE(preview, nullptr);
    QImage last = preview->label()->pixmap().toImage();
    ASSERT_FALSE(last.isNull());
    for (const char *kernel : {"MP_calcPixelPencilPaint", "MP_calcPixelMandelbrot"}) {
        SCOPED_TRACE(kernel);
        const int k = stage.dock->findOperatorIndex(PPOperatorId(QString::fromLatin1(kernel)));
        ASSERT_TRUE(stage.dock->hasCatalogueIndex(k));
        emit stage.dock->postProcessList()->itemDoubleClicked(stage.dock->catalogueItem(k));
        QApplication::processEvents();
        const QImage now = preview->label()->pixmap().toImage();
        EXPECT_EQ(now.size(), last.size());
        EXPECT_NE(now, last);
        last = now;
        stage.screenshot(std::string(kernel).append(".png").c_str());
        const QByteArray folder = qgetenv("TV_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            now.save(QString::fromLocal8Bit(folder) + QStringLiteral("/") + QString::fromLatin1(kernel) +
                     QStringLiteral("_preview.png"));
    }
    // The Mandelbrot page's position picker draws the engine's picture of the set.
    const int k = stage.dock->findOperatorIndex(PPOperatorId(QStringLiteral("MP_calcPixelMandelbrot")));
    ASSERT_EQ(stage.dock->operatorPage(k).positionPickers.size(), 1u);
    HDRPositionPicker *picker = stage.dock->operatorPage(k).positionPickers[0];
    picker->resize(250, 200);
    const QImage drawn = picker->grab().toImage();
    EXPECT_FALSE(drawn.isNull());
    const QByteArray folder = qgetenv("TV_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        drawn.save(QString::fromLocal8Bit(folder) + QStringLiteral("/mandelbrot_picker.png"));
}
