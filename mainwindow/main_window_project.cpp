// The project's window side: the open, save and example slots, the recovery
// save, and the boxes and views around the session's project writer and
// reader.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>

#include <memory>
#include <vector>

#include "gui/HDRMessageBox.h"
#include "app/HDRProgressThread.h"
#include "engine/engine_settings.h"
#include "engine/progress_stages.h"
#include "mainwindow/HDRMainWindow.h"
#include "mainwindow/IProject.h"
#include "mainwindow/main_window_parts.h"
#include "mainwindow/project_paths.h"
#include "mainwindow/stand_in_windows.h"

namespace {

const QString kProjectExt = QStringLiteral(".TavorinProject");

} // namespace

// ------------------------------------------------------- session services

void HDRMainWindow::connectSession()
{
    m_pSession->setUndoFolder(m_strSettingsPath);
    m_pSession->setProgressScope([this](bool merge) -> std::shared_ptr<void> {
        return std::make_shared<HDRProgressThread>(1, merge ? progressShowDelay() : 0);
    });
    // The series takes the operator dock's kernel and parameters.
    m_pSession->setSeriesPreparation([this](CExposureSeries *) { takeOperatorIntoSeries(); });
    connect(m_pSession, &CSession::undoLevelChanged, this, [this](int level) {
        if (getUndoAct) {
            getUndoAct->setEnabled(level >= 0);
            getUndoAct->setIcon(QIcon::fromTheme(undoIconName(level)));
        }
    });
}

// --------------------------------------------------------- write and read

bool HDRMainWindow::writeProjectFile()
{
    if (!m_pSession->saveProject(projectFileName()))
        return false;
    saveProjectAct->setEnabled(false);
    updateWindowTitle();
    return true;
}

bool HDRMainWindow::readProjectFile()
{
    const auto warn = [this](const QString &text) {
        showMessageBox(int(QMessageBox::Warning), tr("Warnung"), text, QString(), tr("Ok"));
    };
    const CSession::ProjectOpen result = m_pSession->openProject(projectFileName(), false);
    switch (result) {
    case CSession::ProjectOpen::Incomplete:
        warn(tr("Projektdateien unvollständig."));
        updateWindowTitle();
        return false;
    case CSession::ProjectOpen::Incompatible:
        warn(tr("Projektdateien sind nicht kompatibel."));
        return false;
    case CSession::ProjectOpen::LoadFailed:
    case CSession::ProjectOpen::Empty: {
        const int ask = MP_UI_GetAskSaveProject();
        MP_UI_SetAskSaveProject(0);
        newProject();
        MP_UI_SetAskSaveProject(ask);
        if (result == CSession::ProjectOpen::LoadFailed)
            warn(tr("Projektdateien unvollständig."));
        return false;
    }
    case CSession::ProjectOpen::Opened:
        break;
    }

    prepareViewAfterLoad(true, m_pSession->openedInPostProcessingStage());
    saveProjectAct->setEnabled(false);

    const QString dataFolder = ProjectPathsOf(projectFileName()).dataFolder;
    if (QFileInfo(dataFolder + QStringLiteral("/timeline.ini")).isFile())
        restoreUndoPoints(dataFolder);

    updateWindowTitle();
    return true;
}

void HDRMainWindow::restoreUndoPoints(const QString &dataFolder)
{
    if (postProcessingAct->isChecked() && m_pPresetsDockWidget)
        m_pPresetsDockWidget->stopPreviewCalculation();

    const std::vector<CSession::SUndoPoint> points = m_pSession->restoreUndoPoints(dataFolder);
    m_pTimelineWindow->clearEntries();
    for (const CSession::SUndoPoint &point : points)
        m_pTimelineWindow->addEntry(point.thumbnail.data(), CSession::kUndoThumbWidth, CSession::kUndoThumbHeight,
                                    point.level, point.caption, point.level == m_pSession->undoLevel());
    checkUndoStorage(false);
    if (postProcessingAct->isChecked() && m_pPresetsDockWidget)
        m_pPresetsDockWidget->refreshPresets(true);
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
    if (exposureSeries() && !newProject())
        return false;
    QString path = requestedPath;
    if (path.isEmpty()) {
        const QString projectFolder = optionsFolder("paths/projects");
        QString folder = getLastDialogPath(QStringLiteral("lastDialogPath"));
        if (!projectFolder.isEmpty())
            folder = projectFolder;
        folder = dialogStartFolder(folder);
        path = s_getOpenFileName ? s_getOpenFileName(this, tr("Projekt laden"), folder, m_strProjectOpenFilter, nullptr)
                                 : QFileDialog::getOpenFileName(this, tr("Projekt laden"), folder, m_strProjectOpenFilter);
        if (!path.isEmpty() && projectFolder.isEmpty())
            setLastDialogPath(path, QStringLiteral("lastDialogPath"), true);
        addStatisticValue(QStringLiteral("m_iProjectsLoaded"), 1);
    }
    if (path.isEmpty())
        return false;
    setProjectFileName(QDir::fromNativeSeparators(path));
    return readProjectFile();
}

void HDRMainWindow::saveProjectAs()
{
    const QString projectFolder = optionsFolder("paths/projects");
    QString folder = getLastDialogPath(QStringLiteral("lastDialogPath"));
    if (!projectFolder.isEmpty())
        folder = projectFolder;
    folder = dialogStartFolder(folder);
    QString proposed = exposureSeries() ? exposureSeries()->GetResultFileName(255) : QString();
    if (proposed.isEmpty())
        proposed = tr("MyProject");
    const QString suggested = folder + QLatin1Char('/') + proposed;
    QString file = s_getSaveFileName ? s_getSaveFileName(this, tr("Projekt speichern"), suggested, m_strProjectFilter,
                                                         nullptr)
                                     : QFileDialog::getSaveFileName(this, tr("Projekt speichern"), suggested,
                                                                   m_strProjectFilter);
    if (file.isEmpty())
        return;
    if (projectFolder.isEmpty())
        setLastDialogPath(file, QStringLiteral("lastDialogPath"), true);
    file = QDir::fromNativeSeparators(file);
    if (!file.endsWith(kProjectExt))
        file += kProjectExt;
    setProjectFileName(file);
    addStatisticValue(QStringLiteral("m_iProjectsSaved"), 1);
    if (writeProjectFile())
        addHistoryEntry(true);
}

void HDRMainWindow::saveProject()
{
    if (projectFileName().isEmpty()) {
        saveProjectAs();
        return;
    }
    if (!m_bExampleProject) {
        if (writeProjectFile())
            addHistoryEntry(true);
        return;
    }
    showMessageBox(int(QMessageBox::Information), tr("Projekt überschreiben nicht nöglich"),
                   tr("Beispielprojekte können nicht überschrieben werden."), QString(), tr("Ok"));
}

void HDRMainWindow::saveProjectUndo()
{
    if (projectFileName().isEmpty())
        saveProjectAs();
    else
        writeProjectFile();
}

bool HDRMainWindow::saveProjectTo(const QString &path)
{
    if (!saveProjectAsAct || !saveProjectAsAct->isEnabled())
        return false;
    // The emergency save writes even for an example project: it goes to the
    // recovery file, never over the example.
    setProjectFileName(path);
    return writeProjectFile();
}

void HDRMainWindow::exampleProject()
{
    if (isFilterPlugin()) {
        showFilterPluginModeInfo(1);
        return;
    }
    QString number = QStringLiteral("1");
    if (sender() == example2Act)
        number = QStringLiteral("2");
    else if (sender() == example3Act)
        number = QStringLiteral("3");
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/examples/") +
                         QStringLiteral("ostrel/") + number + kProjectExt;
    // Marked only when it opened: a failed open leaves nothing to protect.
    if (openProject(path))
        m_bExampleProject = true;
}

void HDRMainWindow::newProjectFromAction()
{
    if (isFilterPlugin()) {
        showFilterPluginModeInfo(1);
        return;
    }
    newProject();
}
