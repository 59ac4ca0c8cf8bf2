// The parameter picker's pick on the real central preview, with the hooks as
// start-up installs them: the clicks travel the window system's path, so the
// application-wide capture sees the top-level window before the label.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <memory>

#include "app/CGlobalState.h"
#include "docks/_QPreviewLabel.h"
#include "gui/HDRPositionPicker.h"
#include "mainwindow/HDRMainWindow.h"
#include "gui/window_parts.h"
#include "program/startup_hooks.h"

namespace {

// A click on a widget of a shown top-level window, delivered to the window.
void windowClick(QWidget *w, QPoint pos)
{
    QWidget *top = w->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, w->mapTo(top, pos));
}

} // namespace

TEST(ParameterPickerPick, PipettePicksFromTheCentralPreviewUntilItsButtonIsClickedAgain)
{
    InstallStartupHooks();
    HDRMainWindow::s_askRecoverProject = [](QWidget *) { return false; };
    auto window = std::make_unique<HDRMainWindow>(0, QString(), QStringLiteral("Linux"));
    window->resize(900, 700);
    window->show();
    window->imagePreview()->show();  // the HDR stage's view
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_NE(g_pPreviewLabel, nullptr);
    QImage picture(320, 240, QImage::Format_RGB32);
    picture.fill(qRgb(200, 40, 90));
    window->imagePreview()->setImage(QPixmap::fromImage(picture));
    QApplication::processEvents();
    ASSERT_GT(g_pPreviewLabel->width(), 10);
    ASSERT_TRUE(g_pPreviewLabel->isVisible());

    HDRPositionPicker picker(HDRPositionPicker::kModeColor, QStringLiteral("Farbe"), nullptr, 0);
    picker.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
    windowClick(picker.pipetteButton(), QPoint(5, 5));
    ASSERT_EQ(CGlobalState::CurrentReceiver(), &picker);
    EXPECT_EQ(g_iPickMode, 4);

    windowClick(g_pPreviewLabel, QPoint(g_pPreviewLabel->width() / 2, g_pPreviewLabel->height() / 2));
    EXPECT_EQ(CGlobalState::CurrentReceiver(), &picker);
    f32 block[HDRPositionPicker::kFloats];
    picker.getValues(block);
    EXPECT_EQ(std::lround(block[2] * 255), 200);
    EXPECT_EQ(std::lround(block[3] * 255), 40);
    EXPECT_EQ(std::lround(block[4] * 255), 90);

    // The button's own click ends the pick and leaves it unchecked.
    windowClick(picker.pipetteButton(), QPoint(5, 5));
    EXPECT_EQ(CGlobalState::CurrentReceiver(), nullptr);
    EXPECT_FALSE(picker.pipetteButton()->isChecked());
    EXPECT_EQ(g_iPickMode, -1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    window.reset();
}
