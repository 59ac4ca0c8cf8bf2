// The view after a load in the started program: a photograph named on the
// command line opens in the post-processing stage with the first look
// computed; a project reopens in the stage it was saved in, saved and opened
// through the project keys. With TV_SCREENSHOT_DIR set, the stage is written
// there as a PNG picture.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QToolBar>
#include <QTest>

#include <cmath>
#include <iostream>
#include <memory>
#include <sstream>
#include <vector>

#include "app/startup.h"
#include "docks/HDRImagePreview.h"
#include "docks/HDRPresetGroupBox.h"
#include "docks/HDRPresetsDockWidget.h"
#include "docks/_QPreviewLabel.h"
#include "exposure/CExposureSeries.h"
#include "mainwindow/HDRMainWindow.h"
#include "docks/HDRPostProcessingDockWidget.h"
#include "docks/HDROperatorDockWidget.h"
#include "docks/HDRExposureDockWidget.h"
#include "gui/window_parts.h"
#include "tests/common/test_env.h"
#include "tests/program/program_stage.h"

namespace {

const char *const kPhoto = "/brackets/Flowers/Flowers2.jpg";

// The message main() builds from its arguments, started in folder.
QString commandLineMessage(const QString &folder, const QString &argument)
{
    QByteArray program("tavorin-vantix");
    QByteArray name = QFile::encodeName(argument);
    char *argv[] = {program.data(), name.data(), nullptr};
    return absoluteArgumentText(2, argv, folder);
}

struct LoadedProgram
{
    std::unique_ptr<HDRMainWindow> window;
    HDRImagePreview *preview = nullptr;
    std::vector<QString> saveDialogs, openDialogs;
    QString answer;  // what the file dialogs answer

    explicit LoadedProgram(const QString &startMessage)
    {
        ProgramStage::installQuietProgram();
        HDRMainWindow::s_askDiscardChanges = [](QWidget *) { return 1; };
        HDRMainWindow::s_getSaveFileName = [this](QWidget *, const QString &caption, const QString &, const QString &,
                                                  QString *) {
            saveDialogs.push_back(caption);
            return answer;
        };
        HDRMainWindow::s_getOpenFileName = [this](QWidget *, const QString &caption, const QString &,
                                                  const QString &, QString *) {
            openDialogs.push_back(caption);
            return answer;
        };
        std::ostringstream quiet;
        std::streambuf *old = std::cout.rdbuf(quiet.rdbuf());
        window = std::make_unique<HDRMainWindow>(0, startMessage, QStringLiteral("Linux"));
        std::cout.rdbuf(old);
        preview = qobject_cast<HDRImagePreview *>(window->imagePreview());
        window->resize(1500, 950);
        window->show();
        window->activateWindow();
        QApplication::processEvents();
    }
    ~LoadedProgram()
    {
        window.reset();
        HDRMainWindow::s_askDiscardChanges = nullptr;
        HDRMainWindow::s_getSaveFileName = nullptr;
        HDRMainWindow::s_getOpenFileName = nullptr;
        HDRMainWindow::s_askRecoverProject = nullptr;
    }

    bool shown(QWidget *dock) const { return dock && dock->isVisibleTo(window.get()); }
    bool postProcessingStage() const
    {
        return shown(window->presetsDock()) && shown(window->postProcessingDock()) &&
               !shown(window->exposureDock()) && !shown(window->hdrOperatorDock()) &&
               window->action("postProcessingAct")->isChecked();
    }
    bool hdrStage() const
    {
        return shown(window->exposureDock()) && shown(window->hdrOperatorDock()) &&
               !shown(window->presetsDock()) && !shown(window->postProcessingDock()) &&
               !window->action("postProcessingAct")->isChecked();
    }
    QImage picture() const
    {
        return preview->label()->pixmap().toImage().convertToFormat(QImage::Format_RGB888);
    }
    // A key combination as the user types it into the window, which is the
    // active one again once a progress display has closed.
    void type(QKeyCombination keys)
    {
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), keys.key(), keys.keyboardModifiers());
        QApplication::processEvents();
    }
};

// Mean absolute difference per channel of two pictures of the same size.
double meanDifference(const QImage &a, const QImage &b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        const uchar *p = a.constScanLine(y), *q = b.constScanLine(y);
        for (int x = 0; x < a.width() * 3; ++x)
            sum += std::abs(int(p[x]) - int(q[x]));
    }
    return sum / (double(a.width()) * a.height() * 3);
}

} // namespace

TEST(ViewAfterLoad, APhotographFromTheCommandLineOpensInThePostProcessingStageWithTheFirstLook)
{
    // Started elsewhere with a name relative to that folder; start-up then
    // works in the program folder (the test's working folder).
    const QString elsewhere = TestEnv::makeTempDir(QStringLiteral("started-here"));
    const QString photo = QFileInfo(TestEnv::testDataDir() + QLatin1String(kPhoto)).canonicalFilePath();
    ASSERT_FALSE(photo.isEmpty());
    const QString relative = QDir(elsewhere).relativeFilePath(photo);
    ASSERT_TRUE(relative.startsWith(QLatin1String("../")));
    LoadedProgram program(commandLineMessage(elsewhere, relative));
    HDRMainWindow &w = *program.window;
    ASSERT_NE(w.exposureSeries(), nullptr);
    ASSERT_EQ(w.exposureSeries()->m_exposures.size(), 1);

    EXPECT_TRUE(program.postProcessingStage());
    EXPECT_TRUE(w.windowTitle().contains(QStringLiteral("Flowers2.jpg"))) << w.windowTitle().toStdString();
    // The first preset is applied and its tile marked.
    auto *presets = qobject_cast<HDRPresetsDockWidget *>(w.presetsDock());
    ASSERT_NE(presets, nullptr);
    ASSERT_GT(presets->presetCount(), 0);
    EXPECT_TRUE(presets->getPresetGroupBox(0)->isApplied());
    // The project can be saved under a name; the undo point and timeline are offered.
    for (const char *name : {"saveProjectAsAct", "setUndoAct", "timelineAct", "showInfoAct"})
        EXPECT_TRUE(w.action(name)->isEnabled()) << name;
    EXPECT_TRUE(w.mainToolBar()->actions().contains(w.action("postProcessingAct")));
    ProgramStage::screenshot(&w, "view_after_load_post_processing.png");

    // The preview shows the look, not the plain photograph the HDR stage shows.
    const QImage look = program.picture();
    ASSERT_FALSE(look.isNull());
    w.action("postProcessingAct")->trigger();
    const QImage plain = program.picture();
    ASSERT_EQ(plain.size(), look.size());
    EXPECT_GT(meanDifference(look, plain), 2.0);
    EXPECT_TRUE(program.hdrStage());
}

TEST(ViewAfterLoad, TheHDRStageIsOneClickAwayOnTheToolBar)
{
    LoadedProgram program(TestEnv::testDataDir() + QLatin1String(kPhoto));
    HDRMainWindow &w = *program.window;
    ASSERT_TRUE(program.postProcessingStage());
    QAction *stage = w.action("postProcessingAct");
    ASSERT_TRUE(w.mainToolBar()->actions().contains(stage));
    const QImage look = program.picture();
    // A click in the post-processing stage leads to the HDR stage, which shows
    // the merged photograph; the next click computes the look again.
    stage->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(program.hdrStage());
    const QImage plain = program.picture();
    ASSERT_EQ(plain.size(), look.size());
    EXPECT_GT(meanDifference(look, plain), 2.0);
    stage->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(program.postProcessingStage());
    EXPECT_EQ(meanDifference(look, program.picture()), 0.0);
}

TEST(ViewAfterLoad, HidingTheInterfaceHidesTheStageAndBringsItBack)
{
    LoadedProgram program(TestEnv::testDataDir() + QLatin1String(kPhoto));
    HDRMainWindow &w = *program.window;
    ASSERT_TRUE(program.postProcessingStage());
    QAction *hide = w.action("showFullscreenAct");
    ASSERT_TRUE(hide->isEnabled());
    hide->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(program.shown(w.presetsDock()));
    EXPECT_FALSE(program.shown(w.postProcessingDock()));
    EXPECT_FALSE(program.shown(w.mainToolBar()));
    EXPECT_TRUE(program.shown(w.imagePreview()));
    for (const char *name : {"postProcessingAct", "showInfoAct", "showExifAct", "showHistogramAct",
                             "restoreDefaultWindowStateAct"})
        EXPECT_FALSE(w.action(name)->isEnabled()) << name;
    hide->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(program.postProcessingStage());
    EXPECT_TRUE(program.shown(w.mainToolBar()));
    for (const char *name : {"postProcessingAct", "showInfoAct", "restoreDefaultWindowStateAct"})
        EXPECT_TRUE(w.action(name)->isEnabled()) << name;
}

TEST(ViewAfterLoad, ProjectsSavedAndOpenedByKeyReopenInTheirStage)
{
    LoadedProgram program(TestEnv::testDataDir() + QLatin1String(kPhoto));
    HDRMainWindow &w = *program.window;
    ASSERT_TRUE(program.postProcessingStage());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    const QString folder = TestEnv::makeTempDir(QStringLiteral("projects"));
    const QString lookProject = folder + QStringLiteral("/look.TavorinProject");
    const QString hdrProject = folder + QStringLiteral("/merge.TavorinProject");

    // Save as: the dialog names the file.
    program.answer = lookProject;
    program.type(Qt::CTRL | Qt::ALT | Qt::Key_S);
    ASSERT_EQ(program.saveDialogs.size(), 1u);
    EXPECT_EQ(program.saveDialogs[0], QStringLiteral("Projekt speichern"));
    ASSERT_TRUE(QFileInfo::exists(lookProject));
    EXPECT_EQ(w.projectFileName(), lookProject);
    // Save: after a change it writes the same file without asking.
    const QDateTime first = QFileInfo(lookProject).lastModified();
    QTest::qWait(1100);
    w.markProjectChanged();
    ASSERT_TRUE(w.action("saveProjectAct")->isEnabled());
    program.type(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    EXPECT_EQ(program.saveDialogs.size(), 1u);
    EXPECT_GT(QFileInfo(lookProject).lastModified(), first);

    // The HDR stage saved under a second name.
    w.action("postProcessingAct")->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(program.hdrStage());
    program.answer = hdrProject;
    program.type(Qt::CTRL | Qt::ALT | Qt::Key_S);
    ASSERT_TRUE(QFileInfo::exists(hdrProject));

    // Open: each reopens in its own stage.
    program.answer = lookProject;
    program.type(Qt::CTRL | Qt::SHIFT | Qt::Key_O);
    ASSERT_EQ(program.openDialogs.size(), 1u);
    EXPECT_EQ(program.openDialogs[0], QStringLiteral("Projekt laden"));
    EXPECT_EQ(w.projectFileName(), lookProject);
    ASSERT_NE(w.exposureSeries(), nullptr);
    EXPECT_TRUE(program.postProcessingStage());

    program.answer = hdrProject;
    program.type(Qt::CTRL | Qt::SHIFT | Qt::Key_O);
    EXPECT_EQ(w.projectFileName(), hdrProject);
    ASSERT_NE(w.exposureSeries(), nullptr);
    EXPECT_TRUE(program.hdrStage());
}
