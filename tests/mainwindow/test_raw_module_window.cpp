// The RAW adjustment dialog run from the main window on a real photograph:
// a moved slider, the profile saved, and the applied values develop the
// series exactly as the development chain does on a copy.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QSettings>
#include <QThread>
#include <QTimer>

#include <functional>
#include <vector>

#include "app/HDRStatistic.h"
#include "docks/HDRPostProcessingDockWidget.h"
#include "exposure/CExposure.h"
#include "exposure/CExposureSeries.h"
#include "gui/CPushButton.h"
#include "mainwindow/HDRMainWindow.h"
#include "raw/CRawModule.h"
#include "raw/CRawModuleControls.h"
#include "raw/CRawModuleLabel.h"
#include "raw/CRawModuleLowerControls.h"
#include "raw/CRawModuleProfileControls.h"
#include "raw/CRawModuleSlider.h"
#include "tests/common/test_env.h"
#include "tests/support/window_work_folder.h"

namespace {

// Descriptor id of the "Schatten" slider.
constexpr int kShadowsSlider = 28;

// Answers every question box with "Ja" while it lives.
class YesToEveryBox
{
public:
    // A modal box holds up the code that raised it, so the answer has to come from a timer running
    // in the box's own event loop. Boxes without a matching button are left open.
    YesToEveryBox()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                for (QAbstractButton *button : box->buttons())
                    if (button->text() == QStringLiteral("Ja"))
                        button->click();
        });
        m_timer.start(10);
    }

private:
    // The connection has no context object and ends with its sender. As a member, the timer stops
    // the clicking when the object goes out of scope.
    QTimer m_timer;
};

// Runs body once the dialog is open with no calculation under way.
void whenOpenAndIdle(CRawModule *module, std::function<void()> body)
{
    // Owned by the module and started before the dialog opens; it ticks without effect until the
    // dialog's event loop runs and the conditions below hold.
    auto *timer = new QTimer(module);
    // The lambda keeps its own copy of body, so a temporary may be passed in. Whatever body
    // captured by reference must outlive the dialog run.
    QObject::connect(timer, &QTimer::timeout, module, [module, timer, body] {
        // The module has to be the topmost modal widget: while a message box lies over it, body
        // keeps waiting.
        if (!module->isVisible() || QApplication::activeModalWidget() != module)
            return;
        // Waiting blocks the main thread, so events the calculation posted to it are delivered by
        // hand afterwards. The idle check is then made again on the next tick, as handling those
        // events could have started another calculation.
        if (QThread *thread = CRawModuleLabel::RunningThread()) {
            thread->wait();
            QCoreApplication::sendPostedEvents();
            return;
        }
        // Stopped before body runs, because body may click a button that opens a box with its own
        // event loop, in which a running timer would fire again and call body twice.
        timer->stop();
        timer->deleteLater();
        body();
    });
    timer->start(10);
}

class RawModuleInWindow : public ::testing::Test
{
protected:
    // The profile folder is emptied before and after each test, so a profile saved by one run
    // cannot be picked up by another.
    void SetUp() override { QDir(CRawModuleProfileControls::GetProfileFolder()).removeRecursively(); }
    void TearDown() override { QDir(CRawModuleProfileControls::GetProfileFolder()).removeRecursively(); }
    TestEnv::WindowWorkFolder m_workFolder{QStringLiteral("raw-module")};
};

} // namespace

TEST_F(RawModuleInWindow, ShadowsAppliedDevelopLikeTheChainAndTheProfileKeepsThem)
{
    const QString photo = TestEnv::testDataDir() + QStringLiteral("/brackets/SeaRock/SeaRock2.jpg");
    HDRMainWindow w(0, photo, QStringLiteral("Linux"));
    CExposureSeries *series = w.exposureSeries();
    ASSERT_NE(series, nullptr);
    CExposure *exposure = series->m_exposures.value(0);
    ASSERT_NE(exposure, nullptr);
    const size_t values = size_t(exposure->m_iWidth) * size_t(exposure->m_iHeight) * 3u;
    // The pixels before any development; the chain is run on this copy later, to be compared with
    // what the dialog made of the exposure itself.
    std::vector<uint16_t> expected(exposure->m_pImage, exposure->m_pImage + values);

    CRawModule *module = w.rawModuleWindow();
    ASSERT_NE(module, nullptr);
    YesToEveryBox yes;
    // Stays at -1 if the callbacks do not run, which the later check against 0.5 then catches.
    float shadows = -1.0f;
    QString profileFile;
    SRawModuleData applied;
    SRawModuleData defaultsWithShadows;
    // Only queued here. It runs inside w.rawModule() below, which does not return until the dialog
    // is closed, so the locals captured by reference are still alive.
    whenOpenAndIdle(module, [&] {
        auto *slider = dynamic_cast<CRawModuleSlider *>(module->Controls()->FindControl(kShadowsSlider));
        ASSERT_NE(slider, nullptr);
        slider->SetValue(40, false);
        shadows = *module->Data().GetFloatValue(SRawModuleData::eEXPOSE_SHADOWS);
        // A second wait, so that a calculation set off by the moved slider is finished before the
        // buttons are used.
        whenOpenAndIdle(module, [&] {
            EXPECT_TRUE(module->LowerControls()->GetApplyButton()->isEnabled());
            module->ProfileControls()->GetSaveButton()->click();
            profileFile = CRawModuleProfileControls::GetProfileFolder() +
                          module->ProfileControls()->GetCurrentProfile().strFileName;
            // Both data sets are taken before the Apply click, since that click ends the dialog.
            applied = module->Data();
            defaultsWithShadows = module->DefaultData();
            defaultsWithShadows.SetFloatValue(SRawModuleData::eEXPOSE_SHADOWS, shadows);
            module->LowerControls()->GetApplyButton()->click();
        });
    });
    w.rawModule();
    EXPECT_FALSE(module->isVisible());
    ASSERT_GT(shadows, 0.5f);

    // The camera's fresh profile with "Schatten" moved, nothing else.
    EXPECT_TRUE(applied.IsEqual(defaultsWithShadows));
    // Source and target are the same buffer, so the copy is developed in place with the block the
    // dialog applied.
    series->CalcRAWAdjustOnBuffer(applied.block, exposure->m_iWidth, exposure->m_iHeight, expected.data(),
                                  expected.data(), -1, 0.0f, 1.0f, 1.0f);
    // The exposure object must not have been replaced, otherwise the pointer used for the pixel
    // comparison would be stale.
    ASSERT_EQ(series->m_exposures.value(0), exposure);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), exposure->m_pImage));

    ASSERT_TRUE(QFile::exists(profileFile)) << profileFile.toStdString();
    // Read back from the file through a new SRawModuleData, so the check covers what was stored
    // and not what the module still holds in memory.
    QSettings settings(profileFile, QSettings::IniFormat);
    SRawModuleData stored;
    stored.Restore(&settings, nullptr);
    EXPECT_FLOAT_EQ(*stored.GetFloatValue(SRawModuleData::eEXPOSE_SHADOWS), shadows);
}

TEST_F(RawModuleInWindow, ThePostProcessingDocksButtonReachesTheModule)
{
    HDRMainWindow w(0, QString(), QStringLiteral("Linux"));
    ASSERT_NE(w.postProcessingDock(), nullptr);
    ASSERT_NE(w.usageStatistic(), nullptr);
    // The counter may already hold a value, so the test compares with this reading and not with a
    // fixed number.
    const int before = w.usageStatistic()->value("m_iRawWindowOpened");
    // Without an image the module counts the request and shows nothing.
    w.postProcessingDock()->rawOpenButtonClicked();
    EXPECT_EQ(w.usageStatistic()->value("m_iRawWindowOpened"), before + 1);
    EXPECT_FALSE(w.rawModuleWindow()->isVisible());
    EXPECT_EQ(w.exposureSeries(), nullptr);
}
