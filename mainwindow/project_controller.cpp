// The window's project commands around the session's project writer and
// reader; the texts are the window's and keep its translations.
#include "mainwindow/project_controller.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include <memory>
#include <vector>

#include "app/HDRProgressThread.h"
#include "engine/engine_settings.h"
#include "mainwindow/HDRMainWindow.h"
#include "gui/window_parts.h"
#include "mainwindow/project_paths.h"
#include "session/session.h"

namespace {

const QString kProjectExt = QStringLiteral(".TavorinProject");

} // namespace

CProjectController::CProjectController(IProjectWindow &window, CSession &session) : m_window(window), m_session(session)
{
}

void CProjectController::connectSession()
{
    IProjectWindow &w = m_window;
    m_session.setUndoFolder(w.getSettingsPath());
    m_session.setProgressScope([&w](bool merge) -> std::shared_ptr<void> {
        return std::make_shared<HDRProgressThread>(1, merge ? w.progressShowDelay() : 0);
    });
    QObject::connect(&m_session, &CSession::undoLevelChanged, w.projectWindow(),
                     [&w](int level) { w.showUndoLevel(level); });
}

// --------------------------------------------------------- write and read

bool CProjectController::write()
{
    if (!m_session.saveProject(m_session.projectFileName()))
        return false;
    m_window.markProjectSaved();
    m_window.updateWindowTitle();
    return true;
}

bool CProjectController::read()
{
    IProjectWindow &w = m_window;
    const auto warn = [&w](const QString &text) {
        w.showMessageBox(int(QMessageBox::Warning), HDRMainWindow::tr("Warnung"), text, QString(), HDRMainWindow::tr("Ok"));
    };
    const CSession::ProjectOpen result = m_session.openProject(m_session.projectFileName(), false);
    switch (result) {
    case CSession::ProjectOpen::Incomplete:
        warn(HDRMainWindow::tr("Projektdateien unvollständig."));
        w.updateWindowTitle();
        return false;
    case CSession::ProjectOpen::Incompatible:
        warn(HDRMainWindow::tr("Projektdateien sind nicht kompatibel."));
        return false;
    case CSession::ProjectOpen::LoadFailed:
    case CSession::ProjectOpen::Empty: {
        const int ask = MP_UI_GetAskSaveProject();
        MP_UI_SetAskSaveProject(0);
        w.newProject();
        MP_UI_SetAskSaveProject(ask);
        if (result == CSession::ProjectOpen::LoadFailed)
            warn(HDRMainWindow::tr("Projektdateien unvollständig."));
        return false;
    }
    case CSession::ProjectOpen::Opened:
        break;
    }

    w.prepareViewAfterLoad(true, m_session.openedInPostProcessingStage());
    w.markProjectSaved();

    const QString dataFolder = ProjectPathsOf(m_session.projectFileName()).dataFolder;
    if (QFileInfo(dataFolder + QStringLiteral("/timeline.ini")).isFile())
        restoreUndoPoints(dataFolder);

    w.updateWindowTitle();
    return true;
}

void CProjectController::restoreUndoPoints(const QString &dataFolder)
{
    m_window.showUndoPoints(m_session.restoreUndoPoints(dataFolder), m_session.undoLevel());
}

// --------------------------------------------------------------- commands

QString CProjectController::dialogFolder(bool *fixed) const
{
    const QString projectFolder = m_window.optionsFolder("paths/projects");
    QString folder = m_window.getLastDialogPath(QStringLiteral("lastDialogPath"));
    if (!projectFolder.isEmpty())
        folder = projectFolder;
    *fixed = !projectFolder.isEmpty();
    return m_window.dialogStartFolder(folder, QString());
}

bool CProjectController::open(const QString &requestedPath)
{
    IProjectWindow &w = m_window;
    QString path = requestedPath;
    if (path.isEmpty()) {
        bool fixed = false;
        const QString folder = dialogFolder(&fixed);
        path = HDRMainWindow::s_getOpenFileName
                   ? HDRMainWindow::s_getOpenFileName(w.projectWindow(), HDRMainWindow::tr("Projekt laden"), folder,
                                                      w.projectFileFilter(true), nullptr)
                   : QFileDialog::getOpenFileName(w.projectWindow(), HDRMainWindow::tr("Projekt laden"), folder,
                                                  w.projectFileFilter(true));
        if (!path.isEmpty() && !fixed)
            w.setLastDialogPath(path, QStringLiteral("lastDialogPath"), true);
        w.addStatisticValue(QStringLiteral("m_iProjectsLoaded"), 1);
    }
    if (path.isEmpty())
        return false;
    // The work on screen goes only for a chosen project.
    if (m_session.series() && !w.newProject())
        return false;
    m_session.setProjectFileName(QDir::fromNativeSeparators(path));
    return read();
}

void CProjectController::saveAs()
{
    IProjectWindow &w = m_window;
    bool fixed = false;
    const QString folder = dialogFolder(&fixed);
    QString proposed = m_session.series() ? m_session.series()->GetResultFileName(255) : QString();
    if (proposed.isEmpty())
        proposed = HDRMainWindow::tr("MyProject");
    const QString suggested = folder + QLatin1Char('/') + proposed;
    QString file = HDRMainWindow::s_getSaveFileName
                       ? HDRMainWindow::s_getSaveFileName(w.projectWindow(), HDRMainWindow::tr("Projekt speichern"),
                                                          suggested, w.projectFileFilter(false), nullptr)
                       : QFileDialog::getSaveFileName(w.projectWindow(), HDRMainWindow::tr("Projekt speichern"),
                                                      suggested, w.projectFileFilter(false));
    if (file.isEmpty())
        return;
    if (!fixed)
        w.setLastDialogPath(file, QStringLiteral("lastDialogPath"), true);
    file = QDir::fromNativeSeparators(file);
    if (!file.endsWith(kProjectExt))
        file += kProjectExt;
    m_session.setProjectFileName(file);
    w.addStatisticValue(QStringLiteral("m_iProjectsSaved"), 1);
    if (write())
        w.addHistoryEntry(true);
}

void CProjectController::save()
{
    if (m_session.projectFileName().isEmpty()) {
        saveAs();
        return;
    }
    if (!m_window.isExampleProject()) {
        if (write())
            m_window.addHistoryEntry(true);
        return;
    }
    m_window.showMessageBox(int(QMessageBox::Information), HDRMainWindow::tr("Projekt überschreiben nicht nöglich"),
                            HDRMainWindow::tr("Beispielprojekte können nicht überschrieben werden."), QString(), HDRMainWindow::tr("Ok"));
}

void CProjectController::saveUndo()
{
    if (m_session.projectFileName().isEmpty())
        saveAs();
    else
        write();
}

bool CProjectController::saveTo(const QString &path)
{
    if (!m_window.canSaveProject())
        return false;
    // The emergency save writes even for an example project: it goes to the
    // recovery file, never over the example.
    m_session.setProjectFileName(path);
    return write();
}

void CProjectController::openExample(int number)
{
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/examples/") +
                         QStringLiteral("ostrel/") + QString::number(number) + kProjectExt;
    // Marked only when it opened: a failed open leaves nothing to protect.
    if (m_window.openProject(path))
        m_window.setExampleProject(true);
}
