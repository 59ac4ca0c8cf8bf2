// The window's project commands around the session's project writer and
// reader; the texts are the window's and keep its translations.
#include "mainwindow/project_controller.h"

#include <QAction>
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
#include "gui/theme_icons.h"
#include "gui/window_parts.h"
#include "mainwindow/project_paths.h"
#include "session/session.h"
#include "tools/HDRTimelineDockWidget.h"
#include "docks/HDRPresetsDockWidget.h"

namespace {

// Carries out opening, saving and restoring of projects for a window that it reaches through
// callbacks and references to the window's pointers. The session's project file name is the state
// the commands share: read() and write() take their path from it, so open(), saveAs() and saveTo()
// set it first. Opening runs from the file choice through newProject to read(), which turns the
// session's result into message boxes or a prepared view. A successful write() disables the save
// action and refreshes the title.
const QString kProjectExt = QStringLiteral(".TavorinProject");

} // namespace

CProjectController::CProjectController(SProjectWindowParts parts, CSession &session)
    : m_parts(std::move(parts)), m_session(session)
{
    // The argument has been moved from by now, so the body reads m_parts.
    m_session.setUndoFolder(m_parts.settingsPath);
    // The lambda below holds its own copy of the callback and not the controller, so the session
    // can keep it independently of this object.
    const std::function<int()> delay = m_parts.progressShowDelay;
    m_session.setProgressScope([delay](bool merge) -> std::shared_ptr<void> {
        // The shared_ptr<void> hides the type but still destroys an HDRProgressThread, so the
        // progress display lives as long as the session holds the handle. Only merges use the
        // configured delay; other work passes 0.
        return std::make_shared<HDRProgressThread>(1, merge ? delay() : 0);
    });
    m_undoLevelConnection = QObject::connect(&m_session, &CSession::undoLevelChanged, m_parts.window,
                                             [this](int level) { showUndoLevel(level); });
}

CProjectController::~CProjectController()
{
    // The connected lambda captures this, while its context object is the window. Without the
    // disconnect, a level change after this object is gone would call into freed memory.
    QObject::disconnect(m_undoLevelConnection);
}

// ------------------------------------------------- what the window shows

void CProjectController::showUndoLevel(int level)
{
    // The action is created after the controller, so the pointer can still be null when a level
    // arrives. Level 0 already counts as an undo point; only negative levels disable the action.
    if (QAction *undo = m_parts.undoAct) {
        undo->setEnabled(level >= 0);
        undo->setIcon(GUI::ThemeIcon(UndoIconName(level)));
    }
}

void CProjectController::showUndoPoints(const std::vector<CSession::SUndoPoint> &points, int current)
{
    // Thumbnails are calculated for the presets stage, so they need stopping only while that stage
    // is checked and its dock exists.
    const bool pauseThumbnails = m_parts.postProcessingAct->isChecked() && m_parts.presets;
    if (pauseThumbnails)
        m_parts.presets->stopPreviewCalculation();
    HDRTimelineDockWidget *timeline = m_parts.timeline;
    // The list is replaced, not extended. With levels 0, 1 and 2 and current 1, only the second
    // entry is marked as current.
    timeline->clearEntries();
    for (const CSession::SUndoPoint &point : points)
        timeline->addEntry(point.thumbnail.data(), CSession::kUndoThumbWidth, CSession::kUndoThumbHeight, point.level,
                           point.caption, point.level == current);
    m_parts.checkUndoStorage(false);
    if (m_parts.postProcessingAct->isChecked() && m_parts.presets)
        m_parts.presets->refreshPresets(true);
}

void CProjectController::markSaved()
{
    // CProjectReset::run takes an enabled save action as the sign of unsaved work, so disabling it
    // also prevents the question about discarding changes.
    m_parts.saveAct->setEnabled(false);
}

// --------------------------------------------------------- write and read

bool CProjectController::write()
{
    // On failure the save action and the title stay untouched and no box is shown here; callers
    // get only the false.
    if (!m_session.saveProject(m_session.projectFileName()))
        return false;
    markSaved();
    m_parts.updateWindowTitle();
    return true;
}

bool CProjectController::read()
{
    // The five results fall into three groups: the project is refused with a warning, the window
    // is reset to an empty one, or loading goes on below the switch.
    SProjectWindowParts &w = m_parts;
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
        // The ask setting is switched off around newProject so that its reset does not stop to ask
        // about a project that failed to load, then put back to the user's value. An Empty result
        // resets in the same way but without a warning.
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

    // markSaved follows the view preparation, so the save action ends up disabled whatever that
    // step did to it.
    w.prepareViewAfterLoad(true, m_session.openedInPostProcessingStage());
    markSaved();

    const QString dataFolder = ProjectPathsOf(m_session.projectFileName()).dataFolder;
    // Only a data folder with a timeline.ini brings undo points; without one the timeline is not
    // touched here.
    if (QFileInfo(dataFolder + QStringLiteral("/timeline.ini")).isFile())
        restoreUndoPoints(dataFolder);

    w.updateWindowTitle();
    return true;
}

void CProjectController::restoreUndoPoints(const QString &dataFolder)
{
    showUndoPoints(m_session.restoreUndoPoints(dataFolder), m_session.undoLevel());
}

// --------------------------------------------------------------- commands

QString CProjectController::dialogFolder(bool *fixed) const
{
    // A project folder set in the options overrides the last used one. The caller learns this
    // through fixed and then leaves the remembered path alone.
    const QString projectFolder = m_parts.optionsFolder("paths/projects");
    QString folder = m_parts.lastDialogPath(QStringLiteral("lastDialogPath"));
    if (!projectFolder.isEmpty())
        folder = projectFolder;
    *fixed = !projectFolder.isEmpty();
    return m_parts.dialogStartFolder(folder, QString());
}

bool CProjectController::open(const QString &requestedPath)
{
    SProjectWindowParts &w = m_parts;
    QString path = requestedPath;
    if (path.isEmpty()) {
        bool fixed = false;
        const QString folder = dialogFolder(&fixed);
        // When s_getOpenFileName is set, it is called in place of the Qt dialog; saveAs() does the
        // same with s_getSaveFileName.
        path = HDRMainWindow::s_getOpenFileName
                   ? HDRMainWindow::s_getOpenFileName(w.window, HDRMainWindow::tr("Projekt laden"), folder,
                                                      w.openFilter, nullptr)
                   : QFileDialog::getOpenFileName(w.window, HDRMainWindow::tr("Projekt laden"), folder,
                                                  w.openFilter);
        if (!path.isEmpty() && !fixed)
            w.setLastDialogPath(path, QStringLiteral("lastDialogPath"), true);
        w.addStatisticValue(QStringLiteral("m_iProjectsLoaded"), 1);
    }
    // A cancelled dialog ends here, before the shown series or the session's project name has
    // changed.
    if (path.isEmpty())
        return false;
    // The work on screen goes only for a chosen project.
    if (m_session.series() && !w.newProject())
        return false;
    // The name must be set after newProject, because the reset empties the session's project name
    // and read() needs the new one.
    m_session.setProjectFileName(QDir::fromNativeSeparators(path));
    return read();
}

void CProjectController::saveAs()
{
    SProjectWindowParts &w = m_parts;
    bool fixed = false;
    const QString folder = dialogFolder(&fixed);
    // The series proposes the file name; without a series, or with an empty proposal, the
    // translated default is used.
    QString proposed = m_session.series() ? m_session.series()->GetResultFileName(255) : QString();
    if (proposed.isEmpty())
        proposed = HDRMainWindow::tr("MyProject");
    const QString suggested = folder + QLatin1Char('/') + proposed;
    QString file = HDRMainWindow::s_getSaveFileName
                       ? HDRMainWindow::s_getSaveFileName(w.window, HDRMainWindow::tr("Projekt speichern"),
                                                          suggested, w.saveFilter, nullptr)
                       : QFileDialog::getSaveFileName(w.window, HDRMainWindow::tr("Projekt speichern"),
                                                      suggested, w.saveFilter);
    if (file.isEmpty())
        return;
    if (!fixed)
        w.setLastDialogPath(file, QStringLiteral("lastDialogPath"), true);
    file = QDir::fromNativeSeparators(file);
    // The comparison is case-sensitive. "work" becomes "work.TavorinProject", while a name that
    // already ends this way is kept.
    if (!file.endsWith(kProjectExt))
        file += kProjectExt;
    m_session.setProjectFileName(file);
    w.addStatisticValue(QStringLiteral("m_iProjectsSaved"), 1);
    // The history gets an entry only for a project that was really written.
    if (write())
        w.addHistoryEntry(true);
}

void CProjectController::save()
{
    if (m_session.projectFileName().isEmpty()) {
        saveAs();
        return;
    }
    // An example project skips write() altogether and gets the message below.
    if (!m_parts.exampleProject) {
        if (write())
            m_parts.addHistoryEntry(true);
        return;
    }
    m_parts.showMessageBox(int(QMessageBox::Information), HDRMainWindow::tr("Projekt überschreiben nicht nöglich"),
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
    // The save-as action stands for having something to save: the project reset disables it, so
    // nothing is written from an empty window.
    if (!m_parts.saveAsAct || !m_parts.saveAsAct->isEnabled())
        return false;
    // The emergency save writes even for an example project: it goes to the
    // recovery file, never over the example.
    m_session.setProjectFileName(path);
    // The given path stays the session's project name after the write.
    return write();
}

void CProjectController::openExample(int number)
{
    // Number 2 gives "examples/ostrel/2.TavorinProject" below the application's folder. As the
    // path is not empty, open() shows no dialog and leaves the remembered folder alone.
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/examples/") +
                         QStringLiteral("ostrel/") + QString::number(number) + kProjectExt;
    // Marked only when it opened: a failed open leaves nothing to protect.
    if (open(path))
        m_parts.exampleProject = true;
}

void CProjectController::openExampleFrom(const QObject *action)
{
    if (m_parts.refuseInFilterPlugin())
        return;
    // Any sender other than the second or third example action opens example 1.
    int number = 1;
    if (action == m_parts.example2Act)
        number = 2;
    else if (action == m_parts.example3Act)
        number = 3;
    openExample(number);
}

void CProjectController::openFromAction()
{
    // The empty path is what makes open() show the file dialog.
    if (!m_parts.refuseInFilterPlugin())
        open(QString());
}

void CProjectController::newFromAction()
{
    if (!m_parts.refuseInFilterPlugin())
        m_parts.newProject();
}
