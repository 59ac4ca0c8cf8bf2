// The window's project slots hand over to the project controller
// (project_controller.cpp), which runs the session's writer and reader; here
// the window hands it the parts it works with.
#include "mainwindow/HDRMainWindow.h"

#include "mainwindow/project_controller.h"

SProjectWindowParts ProjectWindowParts(HDRMainWindow &w)
{
    return SProjectWindowParts{
        &w,
        w.m_strSettingsPath,
        w.saveProjectAct,
        w.saveProjectAsAct,
        w.getUndoAct,
        w.postProcessingAct,
        w.example2Act,
        w.example3Act,
        w.m_pTimelineWindow,
        w.m_pPresetsDockWidget,
        w.m_strProjectOpenFilter,
        w.m_strProjectFilter,
        w.m_bExampleProject,
        [&w] {
            if (!w.isFilterPlugin())
                return false;
            w.showFilterPluginModeInfo(1);
            return true;
        },
        [&w] { return w.progressShowDelay(); },
        [&w](int icon, const QString &title, const QString &text, const QString &yes, const QString &no) {
            return w.showMessageBox(icon, title, text, yes, no);
        },
        [&w] { w.updateWindowTitle(); },
        [&w] { return w.newProject(); },
        [&w](bool fromProject, bool postProcessing) { w.prepareViewAfterLoad(fromProject, postProcessing); },
        [&w](const char *key) { return w.optionsFolder(key); },
        [&w](const QString &key) { return w.getLastDialogPath(key); },
        [&w](const QString &path, const QString &key, bool strip) { w.setLastDialogPath(path, key, strip); },
        [&w](const QString &wanted, const QString &fallback) { return w.dialogStartFolder(wanted, fallback); },
        [&w](const QString &key, int value) { w.addStatisticValue(key, value); },
        [&w](bool isProject) { w.addHistoryEntry(isProject); },
        [&w](bool ask) { w.checkUndoStorage(ask); },
    };
}

bool HDRMainWindow::writeProjectFile()
{
    return m_pProjectController->write();
}

bool HDRMainWindow::readProjectFile()
{
    return m_pProjectController->read();
}

bool HDRMainWindow::openProject(const QString &requestedPath)
{
    return m_pProjectController->open(requestedPath);
}

bool HDRMainWindow::saveProjectTo(const QString &path)
{
    return m_pProjectController->saveTo(path);
}
