// The HDR operator dock in the started program: built through its factory as
// the second project participant, its preset merging the series, the
// de-ghosting switch with and without its question, the dynamics
// optimisation, and a project that reopens with the dock's choice.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QCryptographicHash>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QListWidget>
#include <QPushButton>

#include <iostream>
#include <memory>
#include <sstream>

#include "app/CSessionSettings.h"
#include "dispatch/kernel_table.h"
#include "docks/HDROperatorDockWidget.h"
#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "exposure/CExposureSeries.h"
#include "exposure/series_services.h"
#include "gui/CComboBox.h"
#include "gui/HDRSlider.h"
#include "gui/main_window_services.h"
#include "mainwindow/HDRMainWindow.h"
#include "mainwindow/IProject.h"
#include "program/startup_hooks.h"
#include "tests/common/test_env.h"
#include "tests/program/program_stage.h"

namespace {

// Each test builds one stage on its stack, and the stage wires counters into the program's
// replaceable hooks: a started merge adds to merges, a question adds to questions and gets the
// current value of answer. The tests then drive the dock's widgets directly and compare the
// counters with what the series, the dock and the import options hold. Merge counts are meaningful
// after load(), which sets the count back to 0 once the photograph is in. The hooks hold the
// stage's address, so the window that calls them is taken down first in the destructor.
struct HDROperatorStage
{
    std::unique_ptr<HDRMainWindow> window;
    HDROperatorDockWidget *dock = nullptr;
    int merges = 0;
    int questions = 0;
    bool answer = false;

    explicit HDROperatorStage(bool safetyQueries = false)
    {
        ProgramStage::initEngineOnce();
        InstallStartupHooks();
        // The set is read after the start-up hooks are installed, changed in one entry and written
        // back, so the other entries keep what was there.
        MainWindowServices services = GetMainWindowServices();
        // Captured by value: the window asks long after the constructor's argument is gone.
        services.alwaysShowSecurityQueries = [safetyQueries] { return safetyQueries; };
        SetMainWindowServices(services);
        // Set before the window is made, so that a recovery question raised while it is built is
        // already answered with no.
        HDRMainWindow::s_askRecoverProject = [](QWidget *) { return false; };
        // The answer is read at the time of the question, so a test can change it between two
        // clicks on the same stage.
        HDROperatorDockWidget::s_askQuestion = [this](const QString &, const QString &) {
            ++questions;
            return answer;
        };
        window = ProgramStage::makeWindow();
        // Null when the window has no such dock or one of another class. A constructor cannot use
        // ASSERT, so the check is left to the tests.
        dock = qobject_cast<HDROperatorDockWidget *>(window->hdrOperatorDock());
        SSeriesServices series = GetSeriesServices();
        series.mergeStarted = [this] { ++merges; };
        SetSeriesServices(series);
        MP_UI_SetAskSaveProject(0);
    }
    ~HDROperatorStage()
    {
        // The window goes while the hooks are still set, so a question raised as it closes still
        // finds its answer. Left to the member's own destruction, it would go after the hooks were
        // cleared.
        window.reset();
        HDRMainWindow::s_askRecoverProject = nullptr;
        HDROperatorDockWidget::s_askQuestion = nullptr;
    }
    void screenshot(const char *name) { ProgramStage::screenshot(window.get(), name); }
    bool load(const QString &path)
    {
        window->loadImage(path, true);
        // A fresh photograph opens in the post-processing stage; the HDR
        // stage is one click away on the tool bar.
        QAction *stageAction = window->action("postProcessingAct");
        // Triggering toggles the action, so an unchecked one must be left alone: a click on it
        // would switch the post-processing stage on.
        if (stageAction->isChecked())
            stageAction->trigger();
        // Merges begun by the load or by the change of stage are not the test's own; counting
        // starts here.
        merges = 0;
        // A missing series and one without exposures both count as a failed load.
        return window->exposureSeries() && !window->exposureSeries()->m_exposures.isEmpty();
    }
    static QString photo(const char *name)
    {
        return TestEnv::testDataDir() + QStringLiteral("/brackets/Flowers/") + QString::fromLatin1(name);
    }
};

// Fingerprint of the de-ghost maps, preview before full size, in the order of the exposures. A map
// that is null adds nothing, so clearing a map to zeros and dropping it both change the hash of a
// map that held values.
QByteArray deGhostHash(const CExposureSeries *series)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const CExposure *e : series->m_exposures) {
        // Maps hold two bytes per pixel: a 100 x 50 preview adds 10000 bytes. The width is widened
        // first so that the product is not formed in int.
        if (e->m_pPreviewDeGhostMap)
            hash.addData(QByteArrayView(reinterpret_cast<const char *>(e->m_pPreviewDeGhostMap),
                                        qsizetype(e->m_iPreviewWidth) * e->m_iPreviewHeight * 2));
        if (e->m_pDeGhostMap)
            hash.addData(QByteArrayView(reinterpret_cast<const char *>(e->m_pDeGhostMap),
                                        qsizetype(e->m_iWidth) * e->m_iHeight * 2));
    }
    return hash.result();
}

TEST(HDROperatorStage, TheWindowBuildsTheDockAndItsPresetMergesTheSeries)
{
    HDROperatorStage stage;
    ASSERT_NE(stage.dock, nullptr);
    EXPECT_EQ(stage.dock->objectName(), QStringLiteral("m_pHDROperatorDock"));
    // The session keeps the dock's choice, and the project with it.
    EXPECT_TRUE(stage.window->session()->hdrOperatorSettings() == stage.dock->hdrSettings());
    EXPECT_EQ(g_pHDROperatorDock, stage.dock);
    EXPECT_EQ(stage.dock->windowTitle(), QStringLiteral("HDR Algorithmen"));

    stage.window->show();
    ASSERT_TRUE(stage.load(HDROperatorStage::photo("Flowers2.jpg")));
    EXPECT_TRUE(stage.dock->isVisible());
    CExposureSeries *series = stage.window->exposureSeries();
    // The series took the dock's choice with the load.
    EXPECT_EQ(series->m_sOperatorText, QStringLiteral("MP_calcPixelHDRaverage"));
    EXPECT_EQ(series->m_afOperatorParams[2][0], 0.0f);
    // An update with no changed choice must not start a merge.
    stage.window->operatorUpdated();
    EXPECT_EQ(stage.merges, 0);
    stage.screenshot("hdr_operator_dock.png");

    // Choosing the entry goes through the combo box's own signal, as a user's choice does, and
    // must merge exactly once.
    stage.dock->presetComboBox()->setCurrentIndex(0);
    EXPECT_EQ(stage.merges, 1);
    EXPECT_EQ(series->m_afOperatorParams[2][0], 0.2f);
    // The preset may touch one slot alone: of the 11 x 256 = 2816 slots, the other 2815 must still
    // be 0. ASSERT stops at the first wrong one instead of reporting thousands.
    for (int r = 0; r < 11; ++r)
        for (int c = 0; c < 256; ++c)
            if (r != 2 || c != 0) {
                ASSERT_EQ(series->m_afOperatorParams[r][c], 0.0f);
            }
    // The same choice again: nothing to merge.
    stage.dock->comboBoxIndexChanged(0);
    EXPECT_EQ(stage.merges, 1);
}

TEST(HDROperatorStage, ExportButtonsFollowTheWindowsImportApplication)
{
    HDROperatorStage stage;
    ASSERT_NE(stage.dock, nullptr);
    stage.window->setImportApplication(QStringLiteral("Lightroom"), QStringLiteral("FILTER"));
    // The window is not shown in this test, so isVisible() would be false for every button;
    // isHidden() tells the button's own state.
    EXPECT_FALSE(stage.dock->exportButton(0)->isHidden());
    EXPECT_FALSE(stage.dock->exportButton(3)->isHidden());
    stage.window->setImportApplication(QStringLiteral("none"), QString());
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(stage.dock->exportButton(i)->isHidden()) << i;
}

TEST(HDROperatorStage, DeGhostingWithoutTheQuestionRecalculatesAtOnce)
{
    HDROperatorStage stage(false);
    stage.window->show();
    ASSERT_TRUE(stage.load(HDROperatorStage::photo("Flowers2.jpg")));
    QGroupBox *group = stage.dock->deGhostGroupBox();
    group->show();
    ASSERT_TRUE(group->isVisible());
    group->setChecked(true);
    // setChecked() emits toggled() but not clicked(), so the click is emitted by hand, after the
    // state has changed, as with a real mouse click.
    emit group->clicked(true);
    EXPECT_EQ(stage.questions, 0);
    EXPECT_EQ(stage.merges, 1);
    EXPECT_TRUE(stage.window->importOptions().bDeGhost);
}

TEST(HDROperatorStage, AnsweringNoRestoresTheGroupTheMapsAndTheImportOptions)
{
    HDROperatorStage stage(true);
    stage.window->show();
    ASSERT_TRUE(stage.load(HDROperatorStage::photo("Flowers2.jpg")));
    CExposureSeries *series = stage.window->exposureSeries();
    // Some de-ghost correction in place.
    CExposure *e = series->m_exposures[0];
    ASSERT_NE(e->m_pPreviewDeGhostMap, nullptr);
    // Every seventh pixel gets a value from 0 to 299: pixel 7 gets 7, pixel 301 gets 1. The
    // pattern makes a cleared map show in the hash.
    for (int i = 0; i < e->m_iPreviewWidth * e->m_iPreviewHeight; i += 7)
        e->m_pPreviewDeGhostMap[i] = int16_t(i % 300);
    SImportOptions options = stage.window->importOptions();
    options.bDeGhost = true;
    options.fDeGhostBlend = 0.4f;
    stage.window->setImportOptions(options);
    // The options were set behind the dock's back; without this call the group need not be
    // checked, which the test relies on below.
    stage.dock->syncDeGhostSettings();
    const QByteArray before = deGhostHash(series);

    QGroupBox *group = stage.dock->deGhostGroupBox();
    group->show();
    ASSERT_TRUE(group->isChecked());
    stage.answer = false;
    group->setChecked(false);
    emit group->clicked(false);
    // The box was already unchecked when the question came, so a no has to put it back as well as
    // leave options and maps alone.
    EXPECT_EQ(stage.questions, 1);
    EXPECT_TRUE(group->isChecked());
    EXPECT_TRUE(stage.window->importOptions().bDeGhost);
    EXPECT_EQ(deGhostHash(series), before);
    EXPECT_EQ(stage.merges, 0);

    // "Ja" clears the maps and merges.
    stage.answer = true;
    group->setChecked(false);
    emit group->clicked(false);
    // The counter runs on from the first click: 2 means one more question.
    EXPECT_EQ(stage.questions, 2);
    EXPECT_FALSE(stage.window->importOptions().bDeGhost);
    EXPECT_NE(deGhostHash(series), before);
    EXPECT_EQ(stage.merges, 1);
}

TEST(HDROperatorStage, HighContrastOnFlatMidGreySettlesAfterTwoMerges)
{
    const QString folder = TestEnv::makeTempDir(QStringLiteral("hdr-grey"));
    const QString path = folder + QStringLiteral("/grey.png");
    QImage grey(96, 64, QImage::Format_RGB888);
    // One grey everywhere, so the result rests on a single brightness, 128 of 255 or about 0.5.
    grey.fill(QColor(128, 128, 128));
    ASSERT_TRUE(grey.save(path));

    HDROperatorStage stage;
    stage.window->show();
    ASSERT_TRUE(stage.load(path));
    if (CSessionSettings *session = CSessionSettings::instance())
        session->previewMode = true;
    stage.dock->optimizeHDRDynamics(6.0f);
    EXPECT_EQ(stage.questions, 0);
    EXPECT_EQ(stage.merges, 2);
    // (1 - 0.5)^6 = 0.015625: -100 + trunc(201 x 0.0156) = -97.
    EXPECT_EQ(stage.dock->sigmoidSlider()->value(), -97);
}

TEST(HDROperatorStage, ASavedProjectReopensWithTheDocksChoice)
{
    HDROperatorStage stage;
    stage.window->show();
    MP_UI_SetUndoSave(0);
    ASSERT_TRUE(stage.load(HDROperatorStage::photo("Flowers2.jpg")));
    stage.dock->presetComboBox()->setCurrentIndex(0);
    // The dynamics as the dock sets them (-40 on -100..100): the session
    // takes them, and the project with it.
    stage.dock->setHDRDynamics(0.3f);
    // 0.3 of the slider's span lies 60 steps above -100. Asserted before saving, so that a wrong
    // start value is not taken for a fault of the project file.
    ASSERT_EQ(stage.dock->sigmoidSlider()->value(), -40);
    const QString path =
        TestEnv::makeTempDir(QStringLiteral("hdr-op-project")) + QStringLiteral("/Operator.TavorinProject");
    ASSERT_TRUE(stage.window->saveProjectTo(path));

    ASSERT_TRUE(stage.window->newProject());
    // The new project must clear the dock first; otherwise the values checked after reopening
    // could be leftovers of the first half.
    EXPECT_EQ(stage.dock->presetComboBox()->currentIndex(), -1);
    EXPECT_EQ(stage.dock->parameterSlider(0, 2)->value(), 0);
    EXPECT_EQ(stage.dock->sigmoidSlider()->value(), 0);

    ASSERT_TRUE(stage.window->openProject(path));
    EXPECT_EQ(stage.dock->presetComboBox()->currentIndex(), 0);
    // The slider counts in hundredths: 20 here is the 0.2 in the series' parameters.
    EXPECT_EQ(stage.dock->parameterSlider(0, 2)->value(), 20);
    EXPECT_EQ(stage.dock->sigmoidSlider()->value(), -40);
    EXPECT_EQ(stage.window->exposureSeries()->m_afOperatorParams[2][0], 0.2f);
}

} // namespace
