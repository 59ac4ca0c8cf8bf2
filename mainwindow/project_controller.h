// The window's project commands: they ask for the file, run the session's
// project writer and reader, and show the outcome (message boxes, the view
// after an open, the timeline's undo points). The window's project slots
// hand over to it.
#pragma once

#include <QString>

#include <vector>

#include "session/session.h"

class QWidget;

// What the project commands need of the window that runs them.
class IProjectWindow
{
public:
    virtual ~IProjectWindow() = default;

    // The parent of the file dialogs and message boxes.
    virtual QWidget *projectWindow() = 0;
    // The per-user settings folder (ends with "/"); the undo folders live there.
    virtual QString getSettingsPath() const = 0;
    // The progress window's show delay of a merge, in ms.
    virtual int progressShowDelay() = 0;
    // The undo action follows the session's undo level (-1: none).
    virtual void showUndoLevel(int level) = 0;
    // The undo points a project brought onto the timeline (current: the
    // session's level), the presets' thumbnails paused meanwhile.
    virtual void showUndoPoints(const std::vector<CSession::SUndoPoint> &points, int current) = 0;
    virtual bool showMessageBox(int icon, const QString &title, const QString &text, const QString &yes,
                                const QString &no) = 0;
    virtual void updateWindowTitle() = 0;
    // The project on disk equals the one in memory: nothing left to save.
    virtual void markProjectSaved() = 0;
    // Whether a project can be saved at all now (the save-as action).
    virtual bool canSaveProject() const = 0;
    virtual bool newProject() = 0;
    virtual void prepareViewAfterLoad(bool fromProject, bool postProcessing) = 0;
    virtual bool openProject(const QString &path) = 0;
    // The file filters of the project dialogs.
    virtual QString projectFileFilter(bool forOpening) const = 0;
    virtual QString optionsFolder(const char *key) const = 0;
    virtual QString getLastDialogPath(const QString &key) const = 0;
    virtual void setLastDialogPath(const QString &path, const QString &key, bool stripFileName) = 0;
    virtual QString dialogStartFolder(const QString &wanted, const QString &fallback) const = 0;
    virtual void addStatisticValue(const QString &key, int value) = 0;
    virtual void addHistoryEntry(bool isProject) = 0;
    // A shipped example project is open (it is never overwritten).
    virtual bool isExampleProject() const = 0;
    virtual void setExampleProject(bool example) = 0;
};

class CProjectController
{
public:
    CProjectController(IProjectWindow &window, CSession &session);

    // Tells the session what the window adds: progress windows and the undo
    // folder.
    void connectSession();

    // An empty path asks for the file; true when a series was opened.
    bool open(const QString &requestedPath);
    void saveAs();
    // Asks for a name when the project has none; an example project is
    // never overwritten.
    void save();
    // Without history entry and example protection (the undo box's save).
    void saveUndo();
    // The recovery save: writes to path even for an example project.
    bool saveTo(const QString &path);
    // Opens the shipped example project 1..3.
    void openExample(int number);

    // The session's writer under the session's project name; the save
    // action and the title follow a success.
    bool write();
    // The session's reader on the session's project name, with the boxes of
    // what went wrong; true when a series was opened.
    bool read();
    // The undo points a project's data folder brought, onto the timeline.
    void restoreUndoPoints(const QString &dataFolder);

private:
    // The folder a project dialog starts in and whether it is the options'
    // fixed project folder (then the folder memory stays).
    QString dialogFolder(bool *fixed) const;

    IProjectWindow &m_window;
    CSession &m_session;
};
