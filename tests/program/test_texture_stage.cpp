// The started program with its shipped textures: the base package installs on
// the first start, the catalogue loads with the photo, and texture-driven
// effects picked from the post-processing dock change the picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

#include "docks/HDRPostProcessingDockWidget.h"
#include "docks/HDRPresetGroupBox.h"
#include "docks/HDRPresetsDockWidget.h"
#include "engine/engine_buffers.h"
#include "gui/CTextureSelector.h"
#include "gui/HDRSlider.h"
#include "mainwindow/HDRMainWindow.h"
#include "pipeline/CPostProcessing.h"
#include "tests/common/test_env.h"
#include "tests/program/program_stage.h"

namespace {

std::vector<quint16> resultCopy(HDRMainWindow &window)
{
    int w = 0, h = 0;
    const quint16 *p = window.getResultImageBuffer(&w, &h);
    if (!p || w <= 0 || h <= 0)
        return {};
    return std::vector<quint16>(p, p + size_t(w) * h * 3);
}

QListWidgetItem *findEffect(QListWidget *list, const QString &name)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == name)
            return list->item(i);
    return nullptr;
}

// Bokeh's texture button opens the main window's chooser with the shipped
// apertures; the pressed thumbnail becomes the slider's value.
void pickBokehTexture(HDRMainWindow *window, HDRPostProcessingDockWidget *dock)
{
    int k = 0;
    while (k < dock->catalogueSize() && dock->catalogueItem(k)->text() != QLatin1String("Bokeh"))
        ++k;
    ASSERT_LT(k, dock->catalogueSize());
    const SOperatorPage &page = dock->operatorPage(k);
    ASSERT_FALSE(page.textureButtons.empty());
    ASSERT_FALSE(page.sliders.empty());
    HDRSlider *slider = page.sliders[0];
    int pressed = -1;
    bool fromMainWindow = false;
    QTimer::singleShot(0, [&] {
        auto *selector = qobject_cast<CTextureSelector *>(QApplication::activeModalWidget());
        if (!selector)
            return;
        fromMainWindow = selector == window->textureSelector();
        ProgramStage::screenshot(selector, "texture_selector_bokeh.png");
        // The last enabled thumbnail other than the current value.
        QPushButton *target = nullptr;
        for (int r = 0; r < CTextureSelector::kRows; ++r)
            for (int c = 0; c < CTextureSelector::kColumns; ++c) {
                QPushButton *b = selector->button(r, c);
                if (b->isEnabled() && b->property("textureSlot").toInt() != slider->value())
                    target = b;
            }
        if (!target) {
            selector->reject();
            return;
        }
        pressed = target->property("textureSlot").toInt();
        QTest::mousePress(target, Qt::LeftButton);
    });
    page.textureButtons[0]->click();
    EXPECT_TRUE(fromMainWindow);
    ASSERT_GE(pressed, 0);
    EXPECT_EQ(slider->value(), pressed);
}

}  // namespace

TEST(TextureStage, BokehAndNebelFromTheDockChangeThePictureWithTheShippedTextures)
{
    ProgramStage::installQuietProgram();
    std::string printed;
    std::unique_ptr<HDRMainWindow> window = ProgramStage::makeWindow(&printed);
    const QString log = QString::fromStdString(printed);
    // A fresh per-user folder: the base package is installed and accepted.
    EXPECT_TRUE(log.contains(QStringLiteral(" Addon 'Tavorin Textures' accepted"))) << printed;
    ASSERT_TRUE(window->isAddonAccepted(0));

    auto *dock = qobject_cast<HDRPostProcessingDockWidget *>(window->postProcessingDock());
    ASSERT_NE(dock, nullptr);
    // Opened as the command line opens a photo.
    ASSERT_TRUE(window->InterpretReceivedMessage(
        TestEnv::testDataDir() + QStringLiteral("/brackets/OldHouse/OldHouse2.jpg"), true));
    ASSERT_TRUE(window->texturesLoaded());
    // The dock's texture sliders asked for the aperture and fog slots; with the
    // base package's groups on they hold the shipped pixels.
    for (int slot : {68, 520, 660, 900})
        EXPECT_NE(MP_WaitForTexture(slot).data, nullptr) << slot;

    auto *presets = qobject_cast<HDRPresetsDockWidget *>(window->presetsDock());
    ASSERT_NE(presets, nullptr);
    presets->stopPreviewCalculation();
    ASSERT_GT(presets->presetCount(), 0);
    HDRPresetGroupBox *tile = presets->getPresetGroupBox(0);
    window->updatePostProcessing(tile->preset(), tile);
    presets->stopPreviewCalculation();

    window->restoreDefaultWindowState();
    window->resize(1500, 950);
    window->show();
    dock->setVisible(true);
    dock->expertButton()->click();
    QApplication::processEvents();

    for (const char *name : {"Bokeh", "Nebel"}) {
        const std::vector<quint16> before = resultCopy(*window);
        ASSERT_FALSE(before.empty());
        QListWidgetItem *item = findEffect(dock->postProcessList(), QString::fromUtf8(name));
        ASSERT_NE(item, nullptr) << name;
        emit dock->postProcessList()->itemDoubleClicked(item);
        QApplication::processEvents();
        const std::vector<quint16> after = resultCopy(*window);
        ASSERT_EQ(after.size(), before.size()) << name;
        EXPECT_NE(after, before) << name << " left the picture unchanged";
        if (QLatin1String(name) == QLatin1String("Bokeh"))
            pickBokehTexture(window.get(), dock);
    }
    ProgramStage::screenshot(window.get(), "texture_effects_bokeh_nebel.png");
    window.reset();
    HDRMainWindow::s_askRecoverProject = nullptr;
}

// The artistic effects that read the shipped pack's brush, light, cube, frame
// and snow pictures change the picture when picked from the dock; each adds to
// the chain, so the screenshots show them stacked (snow last: its flake count
// does not shrink with the picture, and on this small photo it covers nearly
// all of it).
TEST(TextureStage, ArtisticTextureEffectsFromTheDockChangeThePicture)
{
    ProgramStage::installQuietProgram();
    std::string printed;
    std::unique_ptr<HDRMainWindow> window = ProgramStage::makeWindow(&printed);
    ASSERT_TRUE(window->isAddonAccepted(0)) << printed;
    auto *dock = qobject_cast<HDRPostProcessingDockWidget *>(window->postProcessingDock());
    ASSERT_NE(dock, nullptr);
    ASSERT_TRUE(window->InterpretReceivedMessage(
        TestEnv::testDataDir() + QStringLiteral("/brackets/OldHouse/OldHouse2.jpg"), true));
    ASSERT_TRUE(window->texturesLoaded());

    auto *presets = qobject_cast<HDRPresetsDockWidget *>(window->presetsDock());
    ASSERT_NE(presets, nullptr);
    presets->stopPreviewCalculation();
    ASSERT_GT(presets->presetCount(), 1);
    HDRPresetGroupBox *tile = presets->getPresetGroupBox(1);
    window->updatePostProcessing(tile->preset(), tile);
    presets->stopPreviewCalculation();
    window->restoreDefaultWindowState();
    window->resize(1500, 950);
    window->show();
    dock->setVisible(true);
    dock->expertButton()->click();
    QApplication::processEvents();

    for (const char *name : {"Pinselstriche", "Struktur (Glow)", "Würfel", "Struktur (Filmrahmen)", "Schnee"}) {
        SCOPED_TRACE(name);
        const std::vector<quint16> before = resultCopy(*window);
        ASSERT_FALSE(before.empty());
        QListWidgetItem *item = findEffect(dock->postProcessList(), QString::fromUtf8(name));
        ASSERT_NE(item, nullptr);
        emit dock->postProcessList()->itemDoubleClicked(item);
        QApplication::processEvents();
        const std::vector<quint16> after = resultCopy(*window);
        ASSERT_EQ(after.size(), before.size());
        EXPECT_NE(after, before) << "the picture is unchanged";
        std::string shot = std::string("texture_effect_") + name + ".png";
        for (char &c : shot)
            if (c == ' ' || c == '(' || c == ')')
                c = '_';
        ProgramStage::screenshot(window.get(), shot.c_str());
    }
    window.reset();
    HDRMainWindow::s_askRecoverProject = nullptr;
}

// As the program starts: the catalogue loads while the window is built and
// its photo opens; an operator that reads a slot gets the shipped pixels
// whenever it asks. A window that goes while its textures still load leaves
// no slot waiting.
TEST(TextureStage, TheStartLoadsTheTexturesInTheBackground)
{
    ProgramStage::installQuietProgram();
    HDRMainWindow::s_startTextureLoad = true;
    for (bool open : {true, false}) {
        SCOPED_TRACE(open);
        MP_UI_FreeAllTextures();
        std::unique_ptr<HDRMainWindow> window = ProgramStage::makeWindow();
        ASSERT_TRUE(window->texturesLoaded());
        if (open) {
            ASSERT_TRUE(window->InterpretReceivedMessage(
                TestEnv::testDataDir() + QStringLiteral("/brackets/OldHouse/OldHouse2.jpg"), true));
            for (int slot : {68, 520, 660, 900})
                EXPECT_NE(MP_WaitForTexture(slot).data, nullptr) << slot;
        }
        window.reset();
        for (int slot = 0; slot < MP_TEXTURE_SLOTS; ++slot)
            MP_WaitForTexture(slot);
    }
    HDRMainWindow::s_startTextureLoad = false;
    HDRMainWindow::s_askRecoverProject = nullptr;
}
