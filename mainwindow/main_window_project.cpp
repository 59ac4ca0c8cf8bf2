// The window's project slots: they hand over to the project controller
// (project_controller.cpp), which runs the session's writer and reader.
#include "gui/theme_icons.h"
#include "mainwindow/HDRMainWindow.h"
#include "tools/HDRTimelineDockWidget.h"

#include <QAction>
#include <QIcon>

#include "gui/window_parts.h"
#include "mainwindow/project_controller.h"

// --------------------------------------------------- the project controller

void HDRMainWindow::connectSession()
{
    m_pProjectController->connectSession();
}

bool HDRMainWindow::writeProjectFile()
{
    return m_pProjectController->write();
}

bool HDRMainWindow::readProjectFile()
{
    return m_pProjectController->read();
}

void HDRMainWindow::restoreUndoPoints(const QString &dataFolder)
{
    m_pProjectController->restoreUndoPoints(dataFolder);
}

// ------------------------------------------- what the controller asks of it

void HDRMainWindow::showUndoLevel(int level)
{
    if (getUndoAct) {
        getUndoAct->setEnabled(level >= 0);
        getUndoAct->setIcon(GUI::ThemeIcon(UndoIconName(level)));
    }
}

void HDRMainWindow::showUndoPoints(const std::vector<CSession::SUndoPoint> &points, int current)
{
    if (postProcessingAct->isChecked() && m_pPresetsDockWidget)
        m_pPresetsDockWidget->stopPreviewCalculation();
    m_pTimelineWindow->clearEntries();
    for (const CSession::SUndoPoint &point : points)
        m_pTimelineWindow->addEntry(point.thumbnail.data(), CSession::kUndoThumbWidth, CSession::kUndoThumbHeight,
                                    point.level, point.caption, point.level == current);
    checkUndoStorage(false);
    if (postProcessingAct->isChecked() && m_pPresetsDockWidget)
        m_pPresetsDockWidget->refreshPresets(true);
}

void HDRMainWindow::markProjectSaved()
{
    saveProjectAct->setEnabled(false);
}

bool HDRMainWindow::canSaveProject() const
{
    return saveProjectAsAct && saveProjectAsAct->isEnabled();
}

QString HDRMainWindow::projectFileFilter(bool forOpening) const
{
    return forOpening ? m_strProjectOpenFilter : m_strProjectFilter;
}

// ------------------------------------------------------------------ slots

void HDRMainWindow::openProjectFromAction()
{
    if (isFilterPlugin()) {
        showFilterPluginModeInfo(1);
        return;
    }
    openProject(QString());
}

bool HDRMainWindow::openProject(const QString &requestedPath)
{
    return m_pProjectController->open(requestedPath);
}

void HDRMainWindow::saveProjectAs()
{
    m_pProjectController->saveAs();
}

void HDRMainWindow::saveProject()
{
    m_pProjectController->save();
}

void HDRMainWindow::saveProjectUndo()
{
    m_pProjectController->saveUndo();
}

bool HDRMainWindow::saveProjectTo(const QString &path)
{
    return m_pProjectController->saveTo(path);
}

void HDRMainWindow::exampleProject()
{
    if (isFilterPlugin()) {
        showFilterPluginModeInfo(1);
        return;
    }
    int number = 1;
    if (sender() == example2Act)
        number = 2;
    else if (sender() == example3Act)
        number = 3;
    m_pProjectController->openExample(number);
}

void HDRMainWindow::newProjectFromAction()
{
    if (isFilterPlugin()) {
        showFilterPluginModeInfo(1);
        return;
    }
    newProject();
}
