// The post-processing dock's look tools in the started program: the automatic
// quality on a real photograph, the shipped film types reaching the chain, and
// the layer-mode browser of an operator page in the variant browser, chosen
// there by a double click.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <cmath>
#include <iostream>
#include <memory>
#include <sstream>

#include "docks/HDRAlgorithmBrowser.h"
#include "docks/HDRImagePreview.h"
#include "docks/HDRPostProcessingDockWidget.h"
#include "docks/_QPreviewLabel.h"
#include "docks/history_canvas.h"
#include "gui/CComboBox.h"
#include "gui/HDRSlider.h"
#include "mainwindow/HDRMainWindow.h"
#include "tests/common/test_env.h"
#include "tests/program/program_stage.h"

namespace {

// The program started on a photograph in the folder that holds the shipped
// program data (as start-up makes the program's folder current).
struct StartedOn
{
    std::unique_ptr<HDRMainWindow> window;
    HDRPostProcessingDockWidget *dock = nullptr;
    std::string printed;
    QString savedFolder = QDir::currentPath();

    explicit StartedOn(const QString &photo)
    {
        ProgramStage::installQuietProgram();
        HDRMainWindow::s_askDiscardChanges = [](QWidget *) { return 1; };
        QDir::setCurrent(QStringLiteral(TV_SOURCE_DIR "/resources/data"));
        std::ostringstream captured;
        std::streambuf *old = std::cout.rdbuf(captured.rdbuf());
        window = std::make_unique<HDRMainWindow>(0, photo, QStringLiteral("Linux"));
        std::cout.rdbuf(old);
        printed = captured.str();
        window->resize(1500, 950);
        window->show();
        QApplication::processEvents();
        dock = qobject_cast<HDRPostProcessingDockWidget *>(window->postProcessingDock());
    }
    ~StartedOn()
    {
        window.reset();
        QDir::setCurrent(savedFolder);
        HDRMainWindow::s_askDiscardChanges = nullptr;
        HDRMainWindow::s_askRecoverProject = nullptr;
    }
    QImage shown() const
    {
        auto *preview = qobject_cast<HDRImagePreview *>(window->imagePreview());
        return preview->label()->pixmap().toImage().convertToFormat(QImage::Format_RGB888);
    }
};

double meanDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size() || a.isNull())
        return -1.0;
    double sum = 0.0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width() * 3; ++x)
            sum += std::abs(int(a.constScanLine(y)[x]) - int(b.constScanLine(y)[x]));
    return sum / (double(a.width()) * a.height() * 3);
}

TEST(PostProcessingLooksStage, AutomaticQualityMovesTheBrightnessTowardItsTarget)
{
    StartedOn program(TestEnv::testDataDir() + QStringLiteral("/brackets/OldHouse/OldHouse1.jpg"));
    HDRPostProcessingDockWidget *dock = program.dock;
    ASSERT_NE(dock, nullptr);
    ASSERT_NE(dock->currentPostProcessing(), nullptr);
    // A trend is the target minus the measured value.
    const float before = dock->qualityTrend(1);
    ASSERT_GT(std::fabs(before), 0.005f) << "the photograph already meets the brightness target";
    ASSERT_TRUE(dock->qualityAutoButton()->isEnabled());
    dock->qualityAutoButton()->click();
    const float after = dock->qualityTrend(1);
    EXPECT_LT(std::fabs(after), std::fabs(before));
    const float moved = dock->qualitySlider(1)->getValueRelative() - 0.5f;
    EXPECT_GT(moved * before, 0.0f) << "the slider moves toward the target";
    EXPECT_FALSE(dock->qualityAutoButton()->isEnabled());
    ProgramStage::screenshot(program.window.get(), "pp_auto_quality_oldhouse.png");
}

TEST(PostProcessingLooksStage, ShippedFilmTypesReachTheShownResult)
{
    StartedOn program(TestEnv::testDataDir() + QStringLiteral("/brackets/OldHouse/OldHouse1.jpg"));
    HDRPostProcessingDockWidget *dock = program.dock;
    ASSERT_NE(dock, nullptr);
    EXPECT_NE(program.printed.find("filmtypes: Kein Filmtyp, "), std::string::npos);
    // The colourful photograph as loaded, without the first preset's look.
    dock->removeAllOperators();
    QApplication::processEvents();
    GUI::CComboBox *combo = dock->filmTypeComboBox();
    ASSERT_GE(combo->count(), 16);
    const QImage plain = program.shown();
    int row = 0;
    while (row < combo->count() && combo->itemText(row) != QStringLiteral("Schwarzweiß kontrastreich"))
        ++row;
    ASSERT_LT(row, combo->count());
    combo->setCurrentIndex(row);
    QApplication::processEvents();
    const QImage film = program.shown();
    EXPECT_GT(meanDifference(plain, film), 5.0);
    // Black and white: the channels of a pixel stay together.
    double spread = 0.0;
    for (int y = 0; y < film.height(); ++y)
        for (int x = 0; x < film.width(); ++x) {
            const uchar *p = film.constScanLine(y) + 3 * x;
            spread += std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]});
        }
    EXPECT_LT(spread / (double(film.width()) * film.height()), 6.0);
    ProgramStage::screenshot(program.window.get(), "pp_film_type_bw.png");
    dock->filmTypeResetButton()->click();
    QApplication::processEvents();
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_LT(meanDifference(plain, program.shown()), 0.5);
}

TEST(PostProcessingLooksStage, LayerModeBrowserOffersEveryBlendModeAndADoubleClickApplies)
{
    StartedOn program(TestEnv::testDataDir() + QStringLiteral("/brackets/OldHouse/OldHouse1.jpg"));
    HDRPostProcessingDockWidget *dock = program.dock;
    ASSERT_NE(dock, nullptr);
    dock->expertButton()->click();
    // The photograph as loaded, then one operator whose blend modes differ.
    dock->removeAllOperators();
    const int k = dock->findOperatorIndex(PPOperatorId(QStringLiteral("MP_calcPixelColorIntensity")));
    ASSERT_FALSE(dock->operatorPage(k).combos.empty());
    const int rows = dock->stackList()->count();
    dock->addNewOperator(dock->catalogueItem(k));
    ASSERT_EQ(dock->stackList()->count(), rows + 1);
    dock->stackList()->setCurrentRow(rows);
    dock->selectOperator(rows);
    // Strong enough to count: a neutral operator is left out of the run.
    HDRSlider *strength = dock->operatorPage(k).sliders.at(0);
    strength->setValueRelative(0.95f);
    emit strength->valueUpdated();
    QApplication::processEvents();
    GUI::CComboBox *combo = dock->operatorPage(k).combos.front();
    const int before = combo->currentIndex();
    QList<int> namedRows;
    for (int r = 0; r < combo->count(); ++r)
        if (!combo->itemText(r).isEmpty())
            namedRows << r;

    auto *browser = qobject_cast<HDRAlgorithmBrowser *>(program.window->algorithmBrowser());
    ASSERT_NE(browser, nullptr);
    int offered = 0, hovered = -1;
    // The variant loop runs pending events too: the browser is answered once
    // it is shown.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, browser, [&] {
        if (!browser->isVisible())
            return;
        poll.stop();
        offered = browser->variantCount();
        for (int i = 0; i < 20; ++i) {
            QApplication::processEvents();
            browser->calcView();
        }
        ProgramStage::screenshot(browser, "pp_layer_mode_browser.png");
        // Move the pointer down the middle of the grid until it is over a
        // variant other than the reference, then double-click there.
        algorithmviewQScrollArea *area = browser->scrollArea();
        const QSize view = browser->viewSize();
        for (int y = 5; y < view.height() && hovered < 0; y += 7) {
            area->m_iCurrentX = view.width() / 2 + 3;
            area->m_iCurrentY = y;
            browser->calcView();
            if (browser->hoveredIndex() > 0)
                hovered = browser->hoveredIndex();
        }
        browser->doubleClick();
        if (browser->isVisible())
            browser->reject();
    });
    poll.start();
    dock->layermodeTypBrowserButtonClicked();
    EXPECT_EQ(offered, namedRows.size()) << "one variant per blend mode";
    ASSERT_GT(hovered, 0);
    EXPECT_EQ(combo->currentIndex(), namedRows[hovered]);
    EXPECT_NE(combo->currentIndex(), before);
    EXPECT_EQ(MP_UI_GetThumbnailState(), 0);
    QApplication::processEvents();
    ProgramStage::screenshot(program.window.get(), "pp_layer_mode_applied.png");
}

} // namespace
