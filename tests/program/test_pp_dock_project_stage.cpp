// The post-processing dock's panels in the started program: a saved project
// reopens with them, a new project empties the stencils, and an undo point
// brings back the quality sliders.
#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>

#include <memory>

#include "docks/HDRPostProcessingDockWidget.h"
#include "engine/engine_settings.h"
#include "exposure/CExposureSeries.h"
#include "gui/HDRSlider.h"
#include "session/session.h"
#include "gui/main_window_services.h"
#include "mainwindow/HDRMainWindow.h"
#include "painter/CStencilPainter.h"
#include "program/startup_hooks.h"
#include "tests/common/test_env.h"
#include "tests/gui/slider_by_hand.h"
#include "tests/program/program_stage.h"

namespace {

// Each of the first two tests builds a main window through the stage object, changes panel values
// and stencils by way of the window, and compares them after a project file or an undo point has
// been read back. The stage's destructor resets the process-wide switches, so the tests do not
// inherit them from one another. The last test needs no window and checks the slot rules of the
// stencil painter on an object of its own.
struct DockProjectStage
{
    std::unique_ptr<HDRMainWindow> window;
    HDRPostProcessingDockWidget *dock = nullptr;

    DockProjectStage()
    {
        ProgramStage::initEngineOnce();
        InstallStartupHooks();
        // Set before the window is made, so a recovery question during its start already gets the
        // answer no instead of waiting for a user.
        HDRMainWindow::s_askRecoverProject = [](QWidget *) { return false; };
        window = ProgramStage::makeWindow();
        dock = qobject_cast<HDRPostProcessingDockWidget *>(window->postProcessingDock());
        MP_UI_SetAskSaveProject(0);
    }
    ~DockProjectStage()
    {
        // Destroyed by hand because members outlive the destructor body: the window would
        // otherwise still exist while the hook and switches below are reset.
        window.reset();
        HDRMainWindow::s_askRecoverProject = nullptr;
        MP_UI_SetStencilActive(0);
        MP_UI_SetUndoSave(0);
    }
    bool load()
    {
        window->loadImage(TestEnv::testDataDir() + QStringLiteral("/brackets/Flowers/Flowers2.jpg"), true);
        return window->exposureSeries() && !window->exposureSeries()->m_exposures.isEmpty();
    }
    CStencilPainter *painter() const
    {
        return window->stencilPainter();
    }
};

TEST(DockProjectStage, ASavedProjectReopensWithTheChangedPanelsAndStencils)
{
    DockProjectStage stage;
    ASSERT_NE(stage.dock, nullptr);
    MP_UI_SetUndoSave(0);
    ASSERT_TRUE(stage.load());
    CPainterRecords *records = &stage.window->session()->painterRecords();
    SStencilData a;
    a.dSrcX = 0.25;
    a.dDstX = 0.75;
    a.fRadius = 0.04f;
    SStencilData b;
    b.bFindBestMatch = false;
    records->setStencil(0, a);
    records->setStencil(1, b);
    ASSERT_NE(stage.painter(), nullptr);
    // The records were written through the session and are counted through the window's painter,
    // so this also checks that the painter sees the session's data.
    EXPECT_EQ(stage.painter()->GetStencilCount(), 2);
    MoveSliderByHand(stage.dock->qualitySlider(3), 0.8f);  // colour
    MoveSliderByHand(stage.dock->qualitySlider(4), 0.3f);  // details
    // Read back instead of assuming 0.8, so the later comparison holds even if the slider settles
    // on a slightly different value.
    const float colour = stage.dock->qualitySlider(3)->getValueRelative();
    const float details = stage.dock->qualitySlider(4)->getValueRelative();
    stage.dock->categoryButton(2)->click();
    const bool geometry = stage.dock->categoryButton(2)->isChecked();
    const QString path =
        TestEnv::makeTempDir(QStringLiteral("pp-project-stage")) + QStringLiteral("/Panels.TavorinProject");
    ASSERT_TRUE(stage.window->saveProjectTo(path));

    ASSERT_TRUE(stage.window->newProject());
    EXPECT_EQ(stage.painter()->GetStencilCount(), 0);
    // Moves the panel away from the saved state; without this, reopening could pass without
    // restoring the button or the colour slider.
    stage.dock->categoryButton(2)->setChecked(!geometry);
    MoveSliderByHand(stage.dock->qualitySlider(3), 0.5f);

    ASSERT_TRUE(stage.window->openProject(path));
    EXPECT_FLOAT_EQ(stage.dock->qualitySlider(3)->getValueRelative(), colour);
    EXPECT_FLOAT_EQ(stage.dock->qualitySlider(4)->getValueRelative(), details);
    EXPECT_EQ(stage.dock->categoryButton(2)->isChecked(), geometry);
    ASSERT_EQ(stage.painter()->GetStencilCount(), 2);
    EXPECT_DOUBLE_EQ(stage.painter()->GetStencilData(0).dSrcX, 0.25);
    EXPECT_FLOAT_EQ(stage.painter()->GetStencilData(0).fRadius, 0.04f);
    EXPECT_FALSE(stage.painter()->GetStencilData(1).bFindBestMatch);
}

TEST(DockProjectStage, AnUndoPointKeepsTheColourQualitySlider)
{
    DockProjectStage stage;
    ASSERT_NE(stage.dock, nullptr);
    MP_UI_SetUndoSave(1);
    ASSERT_TRUE(stage.load());
    stage.window->action("saveProjectAct")->setEnabled(true);
    MoveSliderByHand(stage.dock->qualitySlider(3), 0.2f);
    const float colour = stage.dock->qualitySlider(3)->getValueRelative();
    // The undo point holds the reading taken after the move to 0.2; the move to 0.9 is what
    // getUndo() has to take back.
    stage.window->setUndo();
    MoveSliderByHand(stage.dock->qualitySlider(3), 0.9f);
    stage.window->getUndo();
    EXPECT_FLOAT_EQ(stage.dock->qualitySlider(3)->getValueRelative(), colour);
}

TEST(StencilPainterStore, SlotsHoldRecordsUntilCleared)
{
    ProgramStage::initEngineOnce();
    CStencilPainter painter;
    EXPECT_EQ(painter.GetStencilCount(), 0);
    SStencilData d;
    d.dDstY = 0.125;
    d.bFindBestMatch = false;
    for (int index : {-1, 200, 1000})
        painter.SetStencilData(index, d);
    // Indices outside 0 to 199 are ignored without an error, so three writes leave the count at 0.
    EXPECT_EQ(painter.GetStencilCount(), 0);
    painter.SetStencilData(0, d);
    painter.SetStencilData(199, d);
    // Writing a used slot again replaces its record: slots 0 and 199 count as 2, not 3.
    painter.SetStencilData(199, d);
    EXPECT_EQ(painter.GetStencilCount(), 2);
    EXPECT_DOUBLE_EQ(painter.GetStencilData(199).dDstY, 0.125);
    // A slot not in use, or no slot at all, answers with the default record.
    for (int index : {1, -3, 200})
        EXPECT_TRUE(painter.GetStencilData(index).bFindBestMatch) << index;
    // Slot 0 held 0.125 in dDstY; once cleared it answers with the default 0.5.
    painter.Clear();
    EXPECT_EQ(painter.GetStencilCount(), 0);
    EXPECT_DOUBLE_EQ(painter.GetStencilData(0).dDstY, 0.5);
}

} // namespace
