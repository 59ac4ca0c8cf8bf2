// A walk through the started program's interface, for the tests that look at
// everything the user can see: a bracketed series open in every work stage,
// the post-processing stage with a preset's chain in expert mode (every dock
// shown, every section open, two undo points in the timeline, each
// operator's page in turn), then every tool
// window one after the other with each of its tabs. The visitor runs at each
// of those points, with the events handled.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDockWidget>
#include <QListWidget>
#include <QTabWidget>
#include <QTranslator>

#include <functional>
#include <memory>
#include <vector>

#include "docks/HDRPostProcessingDockWidget.h"
#include "docks/HDRPresetGroupBox.h"
#include "docks/HDRPresetsDockWidget.h"
#include "exposure/CExposureSeries.h"
#include "gui/CTextureSelector.h"
#include "gui/HDRCollapsible.h"
#include "mainwindow/HDRMainWindow.h"
#include "painter/CSelectivePainter.h"
#include "painter/CStencilPainter.h"
#include "tests/common/test_env.h"
#include "tests/program/program_stage.h"
#include "tools/CGeometryPainter.h"
#include "tools/CSRCompareWindow.h"
#include "tools/HDRTimelineDockWidget.h"

namespace InterfaceWalk {

// The released translation of a locale beside the test program, as
// QTranslator::load takes it.
inline QString qmBase(const QString &locale)
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/translations/vodavizad_") + locale;
}

using Visitor = std::function<void(HDRMainWindow *window)>;

struct SWalk
{
    std::unique_ptr<HDRMainWindow> window;

    void run(const Visitor &visitor)
    {
        const auto visit = [&] {
            QApplication::processEvents();
            visitor(window.get());
        };
        ProgramStage::installQuietProgram();
        window = ProgramStage::makeWindow();
        window->restoreDefaultWindowState();
        window->resize(1500, 950);
        window->show();
        auto *series = new CExposureSeries();
        // A bracketed series of three.
        VecSExp files(3);
        for (int i = 0; i < 3; ++i)
            files[size_t(i)].path =
                TestEnv::testDataDir() + QStringLiteral("/brackets/Flowers/Flowers%1.jpg").arg(i + 1);
        series->LoadExposures(files);
        window->adoptExposureSeries(series);
        ASSERT_FALSE(series->m_exposures.isEmpty());
        for (int stage = 0; stage <= 4; ++stage) {
            window->switchWorkStage(stage);
            visit();
        }
        auto *presets = qobject_cast<HDRPresetsDockWidget *>(window->presetsDock());
        ASSERT_NE(presets, nullptr);
        presets->stopPreviewCalculation();
        ASSERT_GT(presets->presetCount(), 0);
        window->updatePostProcessing(presets->getPresetGroupBox(0)->preset(), presets->getPresetGroupBox(0));
        presets->stopPreviewCalculation();
        for (QDockWidget *dock : window->findChildren<QDockWidget *>())
            dock->setVisible(true);
        auto *dock = qobject_cast<HDRPostProcessingDockWidget *>(window->postProcessingDock());
        ASSERT_NE(dock, nullptr);
        if (!dock->expertButton()->isChecked())
            dock->expertButton()->click();
        for (HDRCollapsible *section : window->findChildren<HDRCollapsible *>())
            section->setExpanded(true);
        // Two undo points: the timeline shows their cards, kept however full
        // the disk is.
        HDRMainWindow::s_undoSafetyMarginGiB = [] { return 0.0; };
        window->setUndo();
        window->setUndo();
        EXPECT_EQ(window->timelineDock()->entryCount(), 2);
        visit();
        ProgramStage::screenshot(window.get(), "interface_texts_docks.png");
        QListWidget *stack = dock->stackList();
        for (int row = 0; row < stack->count(); ++row) {
            stack->setCurrentRow(row);
            visit();
        }
        // Shown without a modal loop.
        std::vector<QWidget *> windows;
        for (QDialog *d : window->findChildren<QDialog *>(QString(), Qt::FindDirectChildrenOnly))
            windows.push_back(d);
        windows.push_back(new CTextureSelector(window.get()));
        windows.push_back(new CGeometryPainter(window.get()));
        windows.push_back(new CStencilPainter(window.get()));
        windows.push_back(new CSelectivePainter(window.get()));
        windows.push_back(new CSRCompareWindow(window.get()));
        for (QWidget *w : windows) {
            w->show();
            visit();
            const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                            : w->objectName();
            const QString picture = QStringLiteral("interface_") + name + QStringLiteral(".png");
            ProgramStage::screenshot(w, picture.toUtf8().constData());
            for (QTabWidget *tabs : w->findChildren<QTabWidget *>()) {
                for (int i = 0; i < tabs->count(); ++i) {
                    tabs->setCurrentIndex(i);
                    visit();
                }
            }
            w->hide();
        }
    }
    ~SWalk()
    {
        window.reset();
        HDRMainWindow::s_askRecoverProject = nullptr;
        HDRMainWindow::s_undoSafetyMarginGiB = nullptr;
    }
};

} // namespace InterfaceWalk
